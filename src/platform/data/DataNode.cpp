/*
 * Reads values out of a parsed JSON tree through an untyped pointer, so that the library's types
 * stay within this file. Each view also carries its JSON pointer, which At and Member extend by
 * one token as they step down. The As methods check the kind first and answer a neutral value on a
 * mismatch, where the library would throw.
 */
#include "platform/data/DataNode.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// The pointer must come from this very Json type, ordered_json; the cast cannot check it.
const Json& J(const void* raw) { return *static_cast<const Json*>(raw); }

// Static, so that views of a missing element point at something that outlives them.
const Json& NullJson() {
    static const Json null;
    return null;
}

// "~" and "/" have a meaning in a JSON pointer, so a key "a/b~c" becomes "a~1b~0c". Going
// character by character keeps a "~" just written from being escaped again.
std::string EscapePointerToken(const std::string_view key) {
    std::string out;
    for (const char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace

DataNode::Kind DataNode::GetKind() const {
    const Json& j = J(json_);
    switch (j.type()) {
        case Json::value_t::boolean: return Kind::Bool;
        // The library stores integers as signed or unsigned; both count as Integer here.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return Kind::Integer;
        case Json::value_t::number_float: return Kind::Number;
        case Json::value_t::string: return Kind::String;
        case Json::value_t::array: return Kind::Array;
        case Json::value_t::object: return Kind::Object;
        default: return Kind::Null;
    }
}

bool DataNode::IsNumber() const {
    const Kind k = GetKind();
    return k == Kind::Integer || k == Kind::Number;
}

bool DataNode::AsBool() const { return IsBool() && J(json_).get<bool>(); }

double DataNode::AsNumber() const { return IsNumber() ? J(json_).get<double>() : 0.0; }

std::int64_t DataNode::AsInteger() const {
    const Json& j = J(json_);
    // Has to come first: is_number_integer is also true for unsigned values, and reading 2^63 as
    // signed would turn it negative instead of capping it at INT64_MAX.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    }
    return j.is_number_integer() ? j.get<std::int64_t>() : 0;
}

std::string DataNode::AsString() const { return IsString() ? J(json_).get<std::string>() : std::string(); }

std::size_t DataNode::Size() const {
    const Json& j = J(json_);
    // The library's size() is 1 for a plain value such as a number, hence the check.
    return j.is_array() || j.is_object() ? j.size() : 0;
}

DataNode DataNode::At(const std::size_t index) const {
    const Json& j = J(json_);
    // Built before the range check, so that even a null view names the place that was asked for,
    // such as "/items/7".
    const std::string pointer = pointer_ + "/" + std::to_string(index);
    if (!j.is_array() || index >= j.size()) return DataNode(&NullJson(), pointer);
    return DataNode(&j[index], pointer);
}

// A member written as null is present and gives a view of kind Null; only a missing key, or a
// value that is no object, gives nullopt.
std::optional<DataNode> DataNode::Member(const std::string_view key) const {
    const Json& j = J(json_);
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find(std::string(key));
    if (it == j.end()) return std::nullopt;
    return DataNode(&*it, pointer_ + "/" + EscapePointerToken(key));
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    const Json& j = J(json_);
    if (!j.is_object()) return keys;
    // ordered_json keeps members in the order they were inserted; the library's default type would
    // sort them.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DataNode::Dump() const { return J(json_).dump(); }

std::string DescribeKind(const DataNode::Kind kind) {
    switch (kind) {
        case DataNode::Kind::Null: return "null";
        case DataNode::Kind::Bool: return "a bool";
        case DataNode::Kind::Integer:
        // Integers and fractions share one wording, so a message does not tell them apart.
        case DataNode::Kind::Number: return "a number";
        case DataNode::Kind::String: return "a string";
        case DataNode::Kind::Array: return "an array";
        case DataNode::Kind::Object: return "an object";
    }
    // Reached only by a value outside the enumeration.
    return "a value";
}

}  // namespace platform
