/*
 * Holds keyframes as scene data and decodes them in two stages. Decode first checks the node's
 * shape, reporting the first fault to the context and returning an empty decoder. A good node
 * gives a closure that builds the keyframe later, when a resolver is passed in. The value itself
 * is left to the codec of T, so one template serves colours, floats and vectors.
 */
#pragma once

#include <string>

#include "platform/data/FieldCodec.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

namespace Tween {

// A keyframe as a scene stores it on a tween component: {"value": ..., "nTime": 0.5}, with nTime
// from 0 to 1.
template <class T>
struct EditableKeyframe {
    T value{};
    float nTime = 0.0f;
};

using ColorKeyframe = EditableKeyframe<platform::Rgba>;
using FloatKeyframe = EditableKeyframe<float>;
using Vec3Keyframe = EditableKeyframe<platform::Vec3>;

}  // namespace Tween

template <platform::Decodable T>
struct platform::FieldCodec<Tween::EditableKeyframe<T>> {
    static std::string Name() { return "keyframe of " + FieldCodec<T>::Name(); }
    static Decoder<Tween::EditableKeyframe<T>> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsObject()) {
            context.Fail(node, "expected a keyframe {\"value\": ..., \"nTime\": 0..1}");
            return {};
        }
        // Other keys are refused, so a misspelt "ntime" is reported instead of silently leaving
        // the time at 0.
        for (const std::string& key : node.Keys()) {
            if (key != "value" && key != "nTime") {
                context.Fail(*node.Member(key), "a keyframe holds only \"value\" and \"nTime\"");
                return {};
            }
        }
        const std::optional<DataNode> valueNode = node.Member("value");
        if (!valueNode) {
            context.Fail(node, "the keyframe has no \"value\"");
            return {};
        }
        Decoder<T> value = FieldCodec<T>::Decode(*valueNode, context);
        if (!value) return {};
        float nTime = 0.0f;
        if (const std::optional<DataNode> timeNode = node.Member("nTime")) {
            // The negated range test also refuses NaN, which fails both comparisons; 0 and 1
            // themselves pass.
            if (!timeNode->IsNumber() || !(timeNode->AsNumber() >= 0.0 && timeNode->AsNumber() <= 1.0)) {
                context.Fail(*timeNode, "expected a number from 0 to 1");
                return {};
            }
            nTime = static_cast<float>(timeNode->AsNumber());
        }
        // The closure takes the value decoder by move because it runs after this function has
        // returned.
        return [value = std::move(value), nTime](const Resolver& resolver) {
            return Tween::EditableKeyframe<T>{value(resolver), nTime};
        };
    }
};
