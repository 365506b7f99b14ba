#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A read-only view of one value of a scene or template file, with its JSON pointer ("" is the whole
// file). It hides the JSON library from component code; a view lives no longer than its file's text.
class DataNode {
public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };

    DataNode(const void* json, std::string pointer) : json_(json), pointer_(std::move(pointer)) {}

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }  // written without fraction or exponent
    bool IsNumber() const;                                          // any number, integers included
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;              // false unless IsBool
    double AsNumber() const;          // 0 unless IsNumber
    std::int64_t AsInteger() const;   // 0 unless IsInteger; values beyond int64 read as its greatest, so
                                      // that every range check refuses them
    std::string AsString() const;     // empty unless IsString

    std::size_t Size() const;                            // array elements or object members, else 0
    DataNode At(std::size_t index) const;                // array element; a null view when out of range
    std::optional<DataNode> Member(std::string_view key) const;  // object member, if present
    std::vector<std::string> Keys() const;               // object keys in file order
    std::string Dump() const;                            // the value as compact JSON text

    const std::string& Pointer() const { return pointer_; }  // JSON pointer of this value
    const void* Raw() const { return json_; }                // the library's value, for platform/data only

private:
    const void* json_;
    std::string pointer_;
};

std::string DescribeKind(DataNode::Kind kind);  // "a number", "an array", ... for error messages

}  // namespace platform
