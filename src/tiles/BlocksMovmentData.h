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
