#pragma once

#include <cstdint>
#include <string>

// One finished level as the bot prints it: the build index, the level number shown, how it ended and why
// (the cause's name, match/EndCause.h), the frames it ran (from its scene's first frame), the frames of
// play among them (from the first frame the player's character was in play to the level's end: what a
// player plays, without the loading page and the menu), the blocks each character captured and those
// left free.
struct LevelReport {
    int level = 0;
    int shown = 0;
    bool won = false;
    std::string cause;
    std::uint64_t frames = 0;
    std::uint64_t play = 0;
    int player = 0;
    int rival = 0;
    int free = 0;

    // {"level":1,"shown":1,"result":"win","cause":"share","frames":1234,"play":1150,"player":300,"rival":120,"free":20}
    std::string Json() const;
};
