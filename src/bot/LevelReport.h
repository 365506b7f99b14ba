#pragma once

#include <cstdint>
#include <string>

// One finished level as the bot prints it: the build index, the level number shown, how it ended, the
// frames it ran (from its scene's first frame), the blocks each character captured and those left free.
struct LevelReport {
    int level = 0;
    int shown = 0;
    bool won = false;
    std::uint64_t frames = 0;
    int player = 0;
    int rival = 0;
    int free = 0;

    std::string Json() const;  // {"level":1,"shown":1,"result":"win","frames":1234,"player":300,"rival":120,"free":20}
};
