#pragma once

#include <cstdint>
#include <string>

#include "bot/LevelReport.h"

// The totals of an autoplay run, printed as its last line.
struct RunSummary {
    int levels = 0;
    int wins = 0;
    int losses = 0;
    std::uint64_t frames = 0;  // every frame of the run, menus and loading included
    double seconds = 0.0;      // wall clock

    void Add(const LevelReport& level);
    std::string Json() const;  // {"summary":{"levels":N,"wins":W,"losses":L,"frames":F,"seconds":S}}
};
