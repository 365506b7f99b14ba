#pragma once

#include <memory>
#include <string>

#include "platform/data/FieldCodec.h"
#include "platform/render/Material.h"

namespace platform {

// Material fields in scene and template files: a plain material name ("tile_blue" reads
// assets/materials/tile_blue.json), or null for none.
template <>
struct FieldCodec<MaterialRef> {
    static std::string Name() { return "material"; }
    static Decoder<MaterialRef> Decode(const DataNode& node, DecodeContext& context) {
        if (node.IsNull()) return ConstantDecoder(MaterialRef());
        if (!node.IsString()) {
            context.Fail(node, "expected a material name");
            return {};
        }
        MaterialRef material = context.MaterialNamed(node);
        if (!material) return {};
        return ConstantDecoder(std::move(material));
    }
};

}  // namespace platform
