/*
 * Decodes the sweep's tuning from a data node into one shared, read-only object. The keys present
 * in the node drive the work: ease has its own codec, and the others are looked up in a table of
 * float members. Any failure returns an empty decoder and drops the half-filled object.
 */
#include "tiles/BlocksMovmentData.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using NumberField = float BlocksMovmentData::*;

// Plain values ignore the resolver; the asset is read whole while the file is read.
class NoReferences final : public platform::Resolver {
public:
    platform::SceneObject* Object(const platform::ReferenceSlot&) const override { return nullptr; }
    platform::Component* ComponentOf(const platform::ReferenceSlot&) const override { return nullptr; }
};

// Maps data keys to members. A new float field needs an entry here and a larger array size, or its
// key is rejected as unknown.
constexpr std::array<std::pair<std::string_view, NumberField>, 6> kNumbers{{
    {"delay", &BlocksMovmentData::delay},
    {"rowDelay", &BlocksMovmentData::rowDelay},
    {"moveDownDuration", &BlocksMovmentData::moveDownDuration},
    {"downHight", &BlocksMovmentData::downHight},
    {"tileDuration", &BlocksMovmentData::tileDuration},
    {"upHight", &BlocksMovmentData::upHight},
}};

}  // namespace

platform::Decoder<std::shared_ptr<const BlocksMovmentData>> platform::FieldCodec<
    std::shared_ptr<const BlocksMovmentData>>::Decode(const DataNode& node, DecodeContext& context) {
    // Null is valid and gives an empty pointer, which BlocksManager warns about on start.
    if (node.IsNull()) return ConstantDecoder(std::shared_ptr<const BlocksMovmentData>());
    if (!node.IsObject()) {
        context.Fail(node, "expected an object of blocks movement data");
        return {};
    }
    auto data = std::make_shared<BlocksMovmentData>();
    // A field missing from the node is not an error: it keeps the struct's default, such as 0 for
    // delay.
    for (const std::string& key : node.Keys()) {
        const DataNode value = *node.Member(key);
        if (key == "ease") {
            const Decoder<Ease> ease = FieldCodec<Ease>::Decode(value, context);
            if (!ease) return {};
            // The decoder is run at once, because the value is needed now and depends on no scene
            // object.
            data->ease = ease(NoReferences());
            continue;
        }
        const auto field = std::find_if(kNumbers.begin(), kNumbers.end(), [&](const auto& f) { return f.first == key; });
        if (field == kNumbers.end()) {
            context.Fail(value, "unknown field of blocks movement data");
            return {};
        }
        const Decoder<float> number = FieldCodec<float>::Decode(value, context);
        if (!number) return {};
        (*data).*(field->second) = number(NoReferences());
    }
    return ConstantDecoder(std::shared_ptr<const BlocksMovmentData>(std::move(data)));
}
