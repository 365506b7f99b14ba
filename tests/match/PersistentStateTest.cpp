#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/audio/AudioSettings.h"
#include "core/data/DataController.h"
#include "match/GameDataManager.h"
#include "match/Key.h"
#include "match/LevelProgress.h"
#include "match/PersistentKeys.h"
#include "match/ShopData.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/serial/BinaryObjectFile.h"

// The tests' way into the private record keeper.
struct GameDataManagerProbe {
    static PlayerData& Data() { return GameDataManager::playerData(); }
    static void Load() { GameDataManager::LoadPlayerData(); }
    static void Save() { GameDataManager::SavePlayerData(); }
};

namespace {

using KilnCore::Data::DataController;
using platform::Prefs;
using platform::PrefsValue;

struct Expected {
    const char* name;
    PrefsValue defaultValue;
    const char* holder;  // the source file that names it
};

// The saved keys as the game documents them: name, type (of the default) and default when absent.
const std::vector<Expected> kExpected = {
    {"coins", std::int32_t{0}, "match/Key.h"},
    {"nextLevel", std::int32_t{1}, "match/Key.h"},
    {"levelUi", std::int32_t{1}, "match/Key.h"},
    {"score", std::int32_t{0}, "core/data/DataController.h"},
    {"highscore", std::int32_t{0}, "core/data/DataController.h"},
    {"FirstLevelInGroup", std::int32_t{1}, "match/LevelProgress.h"},
    {"ReachLevelInGroup", std::int32_t{1}, "match/LevelProgress.h"},
    {"progress", 0.0f, "match/LevelProgress.h"},
    {"soundMute", std::int32_t{0}, "core/audio/AudioSettings.h"},
    {"musicMute", std::int32_t{0}, "core/audio/AudioSettings.h"},
};

TEST(PersistentKeysTest, HoldersNameEveryKeyOfTheTable) {
    EXPECT_EQ(Key::Coins, "coins");
    EXPECT_EQ(Key::NextLevel, "nextLevel");
    EXPECT_EQ(Key::LevelUI, "levelUi");
    EXPECT_EQ(DataController::DATA_SCORE, "score");
    EXPECT_EQ(DataController::DATA_HIGHSCORE, "highscore");
    EXPECT_EQ(DataController::DEFAULT_INT, 0);
    EXPECT_EQ(LevelProgress::FLIG, "FirstLevelInGroup");
    EXPECT_EQ(LevelProgress::RL, "ReachLevelInGroup");
    EXPECT_EQ(LevelProgress::PROGRESS, "progress");
    EXPECT_EQ(KilnCore::Audio::AudioSettings::SOUND_MUTE, "soundMute");
    EXPECT_EQ(KilnCore::Audio::AudioSettings::MUSIC_MUTE, "musicMute");
}

TEST(PersistentKeysTest, TheTableHoldsEveryKeyWithItsTypeAndDefault) {
    const auto all = PersistentKeys::All();
    ASSERT_EQ(all.size(), kExpected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kExpected[i].name);
        EXPECT_EQ(all[i].name, kExpected[i].name);
        EXPECT_EQ(all[i].defaultValue, kExpected[i].defaultValue);  // type and value
        EXPECT_EQ(PersistentKeys::Find(kExpected[i].name), &all[i]);
    }
    EXPECT_EQ(PersistentKeys::Find("Coins"), nullptr);
}

class PersistentStateTest : public ::testing::Test {
  protected:
    platform::testing::TempDataFolder folder;
    platform::LogCapture log;
};

// A fresh install: build index 1, shown as level 1, no coins, the first level group, an empty bar.
TEST_F(PersistentStateTest, AFreshStoreReadsEveryKeyAtItsDefault) {
    platform::Engine engine;
    const Prefs& prefs = engine.Get<Prefs>();
    for (const Expected& key : kExpected) {
        SCOPED_TRACE(key.name);
        EXPECT_FALSE(prefs.HasKey(key.name));
        if (const auto* whole = std::get_if<std::int32_t>(&key.defaultValue)) {
            EXPECT_EQ(prefs.GetInt(key.name, *whole), *whole);
        } else {
            EXPECT_EQ(prefs.GetFloat(key.name), std::get<float>(key.defaultValue));  // the float default is 0
        }
    }
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PersistentStateTest, EveryKeyKeepsAWrittenValueOfItsTypeAcrossRuns) {
    {
        platform::Engine engine;
        Prefs& prefs = engine.Get<Prefs>();
        for (const PersistentKey& key : PersistentKeys::All()) {
            if (std::holds_alternative<std::int32_t>(key.defaultValue))
                prefs.SetInt(key.name, -3);
            else
                prefs.SetFloat(key.name, 0.375f);
        }
        prefs.DeleteKey(LevelProgress::RL);  // the bar's reset deletes and writes again at once
        prefs.SetInt(LevelProgress::RL, 1);
    }
    platform::Engine nextRun;
    const Prefs& prefs = nextRun.Get<Prefs>();
    for (const PersistentKey& key : PersistentKeys::All()) {
        SCOPED_TRACE(std::string(key.name));
        if (key.name == LevelProgress::RL) {
            EXPECT_EQ(prefs.GetInt(key.name, 0), 1);
        } else if (std::holds_alternative<std::int32_t>(key.defaultValue)) {
            EXPECT_EQ(prefs.GetInt(key.name, 0), -3);
        } else {
            EXPECT_EQ(prefs.GetFloat(key.name), 0.375f);
        }
    }
}

TEST_F(PersistentStateTest, ACorruptStoreLeavesTheGameOnItsDefaults) {
    platform::testing::WriteBytes(folder / Prefs::kFileName, std::string(8192, '\x7f'));
    platform::Engine engine;
    const Prefs& prefs = engine.Get<Prefs>();
    for (const PersistentKey& key : PersistentKeys::All()) {
        if (const auto* whole = std::get_if<std::int32_t>(&key.defaultValue)) {
            EXPECT_EQ(prefs.GetInt(key.name, *whole), *whole);
        }
    }
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(folder.Starting("prefs.sqlite.corrupt-").size(), 1u);
}

// Whether a store call takes a literal as its key: `SetInt ( "x"`.
bool NamesAKeyByALiteral(const std::string& text) {
    for (const std::string call : {"GetInt", "GetFloat", "SetInt", "SetFloat", "DeleteKey", "HasKey"}) {
        for (auto at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            auto next = text.find_first_not_of(" \t\n", at + call.size());
            if (next == std::string::npos || text[next] != '(') continue;
            next = text.find_first_not_of(" \t\n", next + 1);
            if (next != std::string::npos && text[next] == '"') return true;
        }
    }
    return false;
}

// Writes that cannot reach the disk (here the data folder cannot even be made) leave the game
// running: defaults at first, then every change held in memory for the rest of the run.
TEST_F(PersistentStateTest, AnUnwritableDataFolderLeavesTheGameRunningOnDefaults) {
    platform::testing::WriteBytes(folder / "file", "x");
    platform::DataFolder::Use(folder / "file" / "boardcut");
    platform::Engine engine;
    Prefs& prefs = engine.Get<Prefs>();
    EXPECT_EQ(prefs.GetInt(Key::NextLevel, 1), 1);
    EXPECT_EQ(prefs.GetInt(Key::Coins, 0), 0);
    prefs.SetInt(Key::Coins, 25);
    prefs.SetInt(Key::NextLevel, 2);
    engine.RunFrames(3);
    EXPECT_EQ(prefs.GetInt(Key::Coins, 0), 25);
    EXPECT_EQ(prefs.GetInt(Key::NextLevel, 1), 2);
    EXPECT_FALSE(log.Warnings().empty());
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every saved key name is defined once in the game's code, in its holder (`= "coins"`), and no store
// call names a key by a literal: the keys of the table are the only ones the game can reach. The same
// words elsewhere (a report field "score") are not key definitions and do not count.
TEST(PersistentKeysTest, KeyNamesAppearOnceInTheCodeInTheirHolders) {
    const std::filesystem::path src = std::filesystem::path(BOARDCUT_SOURCE_DIR) / "src";
    std::map<std::string, std::vector<std::string>> where;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string text = Slurp(entry.path());
        const std::string relative = std::filesystem::relative(entry.path(), src).string();
        EXPECT_FALSE(NamesAKeyByALiteral(text)) << relative << " names a saved key by a literal";
        for (const Expected& key : kExpected) {
            const std::string quoted = std::string("= \"") + key.name + "\"";
            for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1))
                where[key.name].push_back(relative);
        }
    }
    for (const Expected& key : kExpected)
        EXPECT_EQ(where[key.name], std::vector<std::string>{key.holder}) << key.name;
}

TEST(ShopDataTest, StartsEmptyAndKeepsItsList) {
    const platform::testing::TempDataFolder folder;
    EXPECT_TRUE(ShopData{}.purchasedItemsIndexes.empty());
    ShopData shop;
    shop.purchasedItemsIndexes = {0, 3, 4};
    ASSERT_TRUE(platform::BinaryObjectFile::Save("shop", shop));
    EXPECT_EQ(platform::BinaryObjectFile::Load<ShopData>("shop")->purchasedItemsIndexes,
              shop.purchasedItemsIndexes);
}

// The record keeper's whole life in one test: its first use happens once per process.
TEST_F(PersistentStateTest, ThePlayerDataFileRoundTripsAndABadFileGivesAFreshRecord) {
    const std::filesystem::path file = folder / "playerdata.txt";
    PlayerData saved;
    saved.selectedItemIndex = 7;
    ASSERT_TRUE(platform::BinaryObjectFile::Save("playerdata.txt", saved));

    EXPECT_EQ(GameDataManagerProbe::Data().selectedItemIndex, 7);  // first use loads the file

    GameDataManagerProbe::Data().selectedItemIndex = 9;
    GameDataManagerProbe::Save();
    GameDataManagerProbe::Data().selectedItemIndex = 0;
    GameDataManagerProbe::Load();
    EXPECT_EQ(GameDataManagerProbe::Data().selectedItemIndex, 9);
    EXPECT_TRUE(log.Warnings().empty());

    platform::testing::WriteBytes(file, "not a record");
    GameDataManagerProbe::Load();
    EXPECT_EQ(GameDataManagerProbe::Data().selectedItemIndex, 0);
    EXPECT_EQ(log.Warnings().size(), 1u);
    const auto aside = folder.Starting("playerdata.txt.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(platform::testing::ReadBytes(folder / aside[0]), "not a record");

    GameDataManagerProbe::Data().selectedItemIndex = 4;  // no file now: a load gives a new record
    GameDataManagerProbe::Load();
    EXPECT_EQ(GameDataManagerProbe::Data().selectedItemIndex, 0);
}

}  // namespace
