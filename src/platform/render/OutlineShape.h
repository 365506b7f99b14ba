/*
 * Decodes an outline from scene data in two stages: the node's form is checked at once, and the
 * points are produced when the returned decoder runs with a resolver.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/math/Vec3.h"

namespace platform {

// One outline for the shape-to-mesh tool, as scene files write it: {"points": [[x, y, z], ...]}.
struct OutlineShape {
    std::vector<Vec3> points;
};

template <>
struct FieldCodec<OutlineShape> {
    static std::string Name() { return "outline shape"; }
    static Decoder<OutlineShape> Decode(const DataNode& node, DecodeContext& context) {
        const std::optional<DataNode> points = node.IsObject() ? node.Member("points") : std::nullopt;
        // The size test refuses extra keys beside "points"; a node that is not an object fails
        // too.
        if (!points || node.Size() != 1) {
            context.Fail(node, "expected an outline shape {\"points\": [...]}");
            return {};
        }
        Decoder<std::vector<Vec3>> list = FieldCodec<std::vector<Vec3>>::Decode(*points, context);
        if (!list) return {};
        // The list decoder is captured by value because the lambda outlives this call.
        return [list](const Resolver& r) { return OutlineShape{list(r)}; };
    }
};

}  // namespace platform
