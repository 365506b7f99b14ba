/*
 * Checks vectors, colours, references and templates read from a data node and turns each accepted
 * value into a decoder, a function run later with a Resolver. Plain values are captured at once by
 * ConstantDecoder; references keep a slot and look up their object only when the decoder runs,
 * since the objects are not built while the file is read. A refused value ends as an empty
 * decoder, and the helpers signal it with false or null so that callers stop there.
 */
#include "platform/data/FieldCodec.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/scene/SceneObject.h"

namespace platform {

// Whole numbers go through int64 because the stream keeps six significant digits: 1048576 would
// come out as "1.04858e+06". The 1e15 limit keeps the cast within int64 and sends infinity to the
// stream.
std::string FormatBound(const double value) {
    if (std::nearbyint(value) == value && std::abs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

bool ReadNumbers(const DataNode& node, DecodeContext& context, const std::size_t minCount,
                 const std::size_t maxCount, std::vector<float>& out) {
    const std::string count =
        minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " or " + std::to_string(maxCount);
    if (!node.IsArray() || node.Size() < minCount || node.Size() > maxCount) {
        context.Fail(node, "expected an array of " + count + " numbers");
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < node.Size(); ++i) {
        // The float codec is run only for its checks, so a bad element is reported at its own
        // node. The number is then read again from the node, because a decoder yields its value
        // only when given a Resolver.
        Decoder<float> item = FieldCodec<float>::Decode(node.At(i), context);
        if (!item) return false;
        out.push_back(static_cast<float>(node.At(i).AsNumber()));
    }
    return true;
}

Decoder<Vec2> FieldCodec<Vec2>::Decode(const DataNode& node, DecodeContext& context) {
    std::vector<float> v;
    if (!ReadNumbers(node, context, 2, 2, v)) return {};
    return ConstantDecoder(Vec2{v[0], v[1]});
}

Decoder<Vec3> FieldCodec<Vec3>::Decode(const DataNode& node, DecodeContext& context) {
    std::vector<float> v;
    if (!ReadNumbers(node, context, 3, 3, v)) return {};
    return ConstantDecoder(Vec3{v[0], v[1], v[2]});
}

namespace {

// Gives 0 to 15, or -1 for any other character, as 0 is itself a digit. The unsigned char cast
// matters because tolower is undefined for negative values other than EOF.
int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColour(const std::string& text, Rgba& out) {
    // Both accepted lengths are odd, so after the '#' the digits pair up and text[i + 1] below
    // stays in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#ff8000" the second pair gives 8 * 16 + 0 = 128, stored as about 0.502; the fourth
        // channel keeps its initial 1 when only six digits are written.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Rgba(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

Decoder<Rgba> FieldCodec<Rgba>::Decode(const DataNode& node, DecodeContext& context) {
    if (node.IsString()) {
        Rgba colour;
        if (!ParseHexColour(node.AsString(), colour)) {
            context.Fail(node, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return {};
        }
        return ConstantDecoder(colour);
    }
    std::vector<float> v;
    if (!ReadNumbers(node, context, 3, 4, v)) return {};
    // Array channels are taken as written, not divided by 255: [1, 0.5, 0] is close to "#ff8000".
    return ConstantDecoder(Rgba(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f));
}

std::shared_ptr<const ReferenceSlot> ReadReference(const DataNode& node, DecodeContext& context,
                                                   const ComponentFilter filter) {
    if (node.IsString()) return context.Refer(node, std::nullopt, filter);
    if (!node.IsObject()) {
        context.Fail(node, "expected an object path or {\"object\": path, \"component\": type}");
        return nullptr;
    }
    // Unknown keys are refused at their own value, so a misspelt "component" is reported instead
    // of being ignored.
    for (const std::string& key : node.Keys())
        if (key != "object" && key != "component") {
            context.Fail(*node.Member(key), "unknown key \"" + key + "\"");
            return nullptr;
        }
    const std::optional<DataNode> path = node.Member("object");
    if (!path) {
        context.Fail(node, "missing \"object\"");
        return nullptr;
    }
    const std::optional<DataNode> component = node.Member("component");
    // A null filter marks an object or transform reference, for which a component name has no
    // meaning.
    if (component && !filter) {
        context.Fail(*component, "an object reference names no component");
        return nullptr;
    }
    return context.Refer(*path, component, filter);
}

Decoder<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::Decode(const DataNode& node, DecodeContext& context) {
    return DecodeReference<Ref<SceneObject>>(node, context, nullptr, [](const Resolver& r, const ReferenceSlot& s) {
        return Ref<SceneObject>(r.Object(s));
    });
}

Decoder<SceneObject*> FieldCodec<SceneObject*>::Decode(const DataNode& node, DecodeContext& context) {
    return DecodeReference<SceneObject*>(node, context, nullptr,
                                         [](const Resolver& r, const ReferenceSlot& s) { return r.Object(s); });
}

Decoder<Transform*> FieldCodec<Transform*>::Decode(const DataNode& node, DecodeContext& context) {
    return DecodeReference<Transform*>(node, context, nullptr, [](const Resolver& r, const ReferenceSlot& s) {
        SceneObject* object = r.Object(s);
        // An object that did not resolve gives a null transform instead of being dereferenced.
        return object ? &object->transform() : nullptr;
    });
}

Decoder<std::shared_ptr<const Prefab>> FieldCodec<std::shared_ptr<const Prefab>>::Decode(const DataNode& node,
                                                                                        DecodeContext& context) {
    // A written null is accepted and yields an empty pointer; the empty decoder returned below
    // means refusal, so the two must stay distinct.
    if (node.IsNull()) return ConstantDecoder(std::shared_ptr<const Prefab>());
    std::shared_ptr<const Prefab> prefab = context.Template(node);
    if (!prefab) return {};
    return ConstantDecoder(std::move(prefab));
}

}  // namespace platform
