/*
 * Holds one player record in memory, filled from its file on first use and written back only by an
 * explicit save.
 */
#include "match/GameDataManager.h"

#include <optional>

#include "platform/serial/BinaryObjectFile.h"

PlayerData& GameDataManager::Storage() {
    static PlayerData record;
    return record;
}

PlayerData& GameDataManager::playerData() {
    // LoadPlayerData must go through Storage(): calling playerData() there would re-enter this
    // one-time initialization.
    static const bool loaded = [] {
        Storage() = PlayerData{};
        LoadPlayerData();
        return true;
    }();
    static_cast<void>(loaded);
    return Storage();
}

void GameDataManager::LoadPlayerData() {
    std::optional<PlayerData> saved = platform::BinaryObjectFile::Load<PlayerData>(kFileName);
    Storage() = saved ? *saved : PlayerData{};
}

void GameDataManager::SavePlayerData() {
    platform::BinaryObjectFile::Save(kFileName, playerData());
}
