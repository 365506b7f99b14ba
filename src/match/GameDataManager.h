#pragma once

#include <string_view>

#include "match/PlayerData.h"

// Keeper of the player record and its file, "playerdata.txt" in the data folder (a static class, all
// private). Declared for the shop to come: nothing in play reads or writes the record.
class GameDataManager {
    GameDataManager() = delete;

    // On first use: a new record, then LoadPlayerData(). Until a file is saved the record stays new.
    static PlayerData& playerData();
    static void LoadPlayerData();  // the saved record, or a new one when none was saved or it is unreadable
    static void SavePlayerData();  // warns and keeps the record in memory when the file cannot be written

    static PlayerData& Storage();

    static constexpr std::string_view kFileName = "playerdata.txt";

    friend struct GameDataManagerProbe;  // the tests' way in
};
