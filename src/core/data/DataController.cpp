/*
 * Keeps the score and high score in the preferences by key; since no field caches them, each read
 * goes to the store.
 */
#include "core/data/DataController.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Singleton.h"

namespace KilnCore::Data {

platform::Ref<DataController> DataController::instance;

void DataController::Awake() { platform::ClaimGameSingleton(instance, *this); }

std::int32_t DataController::Score() const { return GetInt(DATA_SCORE); }

std::int32_t DataController::Highscore() const { return GetInt(DATA_HIGHSCORE); }

// With a high score of 50, setting 70 stores 70 under both keys, while setting -5 stores 0 and
// leaves the 50. The comparison uses the score read back, so it sees the value after the clamp.
void DataController::SetScore(const std::int32_t _value) {
    SaveInt(DATA_SCORE, _value < 0 ? 0 : _value);
    if (const std::int32_t score = Score(); score > Highscore()) SaveInt(DATA_HIGHSCORE, score);
}

void DataController::SetHighscore(const std::int32_t _value) { SaveInt(DATA_HIGHSCORE, _value); }

void DataController::SaveInt(const std::string_view _data, const std::int32_t _value) {
    engine().Get<platform::Prefs>().SetInt(_data, _value);
}

std::int32_t DataController::GetInt(const std::string_view _data) const {
    return engine().Get<platform::Prefs>().GetInt(_data, DEFAULT_INT);
}

BOARDCUT_REGISTER_COMPONENT(DataController, "DataController") {}

}  // namespace KilnCore::Data
