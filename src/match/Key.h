#pragma once

#include <string_view>

// Names of the saved keys of the coin balance and the level counters; a holder of names and nothing else.
// Every saved key name is written once, in its holder: here, in LevelProgress and in DataController.
class Key {
  public:
    Key() = delete;

    static constexpr std::string_view Coins = "coins";          // int: the coin balance, may go negative
    static constexpr std::string_view NextLevel = "nextLevel";  // int: build index of the level to load
    static constexpr std::string_view LevelUI = "levelUi";      // int: level number shown on the menu
};
