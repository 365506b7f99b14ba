#pragma once

#include <cstdint>

// Where a character stands with respect to the board's outline, as its area tracker sees it.
enum class PlayerState : std::int32_t {
    OnEdge = 0,     // on the outline, or not tracking an excursion
    ExitEdge = 1,   // off the outline on an excursion that started at a recorded exit point
    EnterEdge = 2,  // just came back: the frame of the capture; left at the next frame
};
