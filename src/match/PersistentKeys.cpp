/*
 * Keeps the saved keys and their defaults in one constant table, handed out whole as a read-only
 * view or searched by exact name.
 */
#include "match/PersistentKeys.h"

#include <array>
#include <cstdint>

#include "core/audio/AudioSettings.h"
#include "core/data/DataController.h"
#include "match/Key.h"
#include "match/LevelProgress.h"

namespace {

using KilnCore::Data::DataController;

// Keep each default equal to the one its reader passes, such as 1 for FLIG in LevelProgress::Load.
// The array size must match the rows: a larger one would add entries with empty names.
const std::array<PersistentKey, 10> kKeys = {{
    {Key::Coins, std::int32_t{0}},
    {Key::NextLevel, std::int32_t{1}},
    {Key::LevelUI, std::int32_t{1}},
    {DataController::DATA_SCORE, DataController::DEFAULT_INT},
    {DataController::DATA_HIGHSCORE, DataController::DEFAULT_INT},
    {LevelProgress::FLIG, std::int32_t{1}},
    {LevelProgress::RL, std::int32_t{1}},
    {LevelProgress::PROGRESS, 0.0f},
    {KilnCore::Audio::AudioSettings::SOUND_MUTE, std::int32_t{0}},
    {KilnCore::Audio::AudioSettings::MUSIC_MUTE, std::int32_t{0}},
}};

}  // namespace

std::span<const PersistentKey> PersistentKeys::All() {
    return kKeys;
}

const PersistentKey* PersistentKeys::Find(const std::string_view name) {
    for (const PersistentKey& key : kKeys)
        if (key.name == name) return &key;
    return nullptr;
}
