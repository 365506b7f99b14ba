#pragma once

#include "platform/tween/Ease.h"

// Tuning of the captured blocks' sweep, a shared asset referenced by the blocks manager. Values come
// with the scenes; none is given in code.
struct BlocksMovmentData {
    float delay = 0.0f;             // seconds between the starts of two rows
    float rowDelay = 0.0f;          // seconds between the starts of two blocks of one row
    platform::Ease ease = platform::Ease::Linear;  // easing of both block movements
    float moveDownDuration = 0.0f;  // seconds of the fall
    float downHight = 0.0f;         // world height (Y) at which the fall ends
    float tileDuration = 0.0f;      // seconds of the rise
    float upHight = 0.0f;           // height of the rise above the block's position
};

#include <memory>
#include <string>

#include "platform/data/FieldCodec.h"

// The asset as a field of the blocks manager: an object with the seven values, read once per file and
// shared by whatever the file builds from it.
template <>
struct platform::FieldCodec<std::shared_ptr<const BlocksMovmentData>> {
    static std::string Name() { return "blocks movement data"; }
    static Decoder<std::shared_ptr<const BlocksMovmentData>> Decode(const DataNode& node, DecodeContext& context);
};
