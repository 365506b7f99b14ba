#pragma once

#include <string_view>

// The menu's level-group progress bar. For now it holds the names of its saved state; the bar itself
// (holders, lock sprites, fill) joins this class.
class LevelProgress {
  public:
    static constexpr std::string_view FLIG = "FirstLevelInGroup";  // int: first level number of the group
    static constexpr std::string_view RL = "ReachLevelInGroup";    // int: holders unlocked in the group
    static constexpr std::string_view PROGRESS = "progress";       // float: the bar's fill amount
};
