/*
 * Shows how far the player has come in a group of levels and keeps that state in the preferences
 * store. Awake loads the group's first number, the unlocked count and the fill, then draws labels,
 * sprites and bar from them. SetLevelProgress takes one step: it raises count and fill, starts a
 * new group once the count passes the holders, redraws and saves.
 */
#include "match/LevelProgress.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

platform::Ref<LevelProgress> LevelProgress::instance;

namespace {

// The stored counts are outside input: grow them without passing the integer's limit.
std::int32_t Grown(const std::int32_t value, const int by) {
    // Added in 64 bits, so INT32_MAX plus 1 is cut back to INT32_MAX instead of overflowing.
    return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(value) + by, INT32_MAX));
}

}  // namespace

void LevelProgress::Awake() {
    platform::ClaimGameSingleton(instance, *this);
    Load();
    SetLevelsNumber();
    SetLevelsHolder();
    ShowProgress(m_Progress);
}

void LevelProgress::Load() {
    const platform::Prefs& prefs = engine().Get<platform::Prefs>();
    m_FirstLevelInGroup = prefs.GetInt(FLIG, 1);
    m_ReachLevelInGroup = prefs.GetInt(RL, 1);
    m_Progress = prefs.GetFloat(PROGRESS, 0.0f);
}

void LevelProgress::Save() {
    platform::Prefs& prefs = engine().Get<platform::Prefs>();
    prefs.SetInt(FLIG, m_FirstLevelInGroup);
    prefs.SetInt(RL, m_ReachLevelInGroup);
    prefs.SetFloat(PROGRESS, m_Progress);
}

void LevelProgress::SetLevelsNumber() {
    for (int k = 0; k < HolderCount(); ++k) {
        const platform::Image* holder = LevelHolders[static_cast<std::size_t>(k)].Get();
        if (!holder) continue;
        const std::vector<platform::Text*> labels = holder->gameObject().GetComponentsInChildren<platform::Text>(true);
        // Numbers past the integer's range are not shown as wrapped negatives.
        const std::int64_t number = static_cast<std::int64_t>(m_FirstLevelInGroup) + k;
        // Only the first label found under a holder gets the number; a holder without one is left
        // as it is.
        if (!labels.empty()) labels.front()->text = std::to_string(number);
    }
}

void LevelProgress::SetLevelsHolder() {
    // A stored count above the holders (the scene lost holders since) unlocks up to the last one.
    const int unlocked = std::min(m_ReachLevelInGroup, HolderCount());
    // A count of zero or less unlocks nothing. This loop never locks a holder; only
    // ResetProgressBar does.
    for (int k = 0; k < unlocked; ++k)
        if (platform::Image* holder = LevelHolders[static_cast<std::size_t>(k)].Get()) holder->sprite = unlockSprite;
}

void LevelProgress::SetLevelProgress() {
    m_ReachLevelInGroup = Grown(m_ReachLevelInGroup, 1);
    // The fill does not depend on the holders: with five of them it reaches 1.0 at count 5, and
    // the next step empties it.
    m_Progress += m_Interval;
    // With four holders, the step that makes the count 5 moves the first number from 1 to 5. The
    // number must advance before SetLevelsNumber, which reads it.
    if (m_ReachLevelInGroup > HolderCount()) {
        m_FirstLevelInGroup = Grown(m_FirstLevelInGroup, HolderCount());
        ResetProgressBar();
        SetLevelsNumber();
    }
    SetLevelsHolder();
    ShowProgress(m_Progress);
    Save();
}

void LevelProgress::ResetProgressBar() {
    platform::Prefs& prefs = engine().Get<platform::Prefs>();
    // Absent keys load as 1 and 0, the same values the Save() at the end of SetLevelProgress
    // writes back.
    prefs.DeleteKey(RL);
    prefs.DeleteKey(PROGRESS);
    m_ReachLevelInGroup = 1;
    m_Progress = 0.0f;
    // Starts at 1 because the new group's first holder counts as reached and keeps its unlocked
    // sprite.
    for (int k = 1; k < HolderCount(); ++k)
        if (platform::Image* holder = LevelHolders[static_cast<std::size_t>(k)].Get()) holder->sprite = lockSprite;
    ShowProgress(0.0f);
}

void LevelProgress::ShowProgress(const float _fill) {
    if (platform::Image* bar = progressBar.Get()) bar->fillAmount = std::clamp(_fill, 0.0f, 1.0f);
}

BOARDCUT_REGISTER_COMPONENT(LevelProgress, "LevelProgress") {
    type.Field("progressBar", &LevelProgress::progressBar)
        .Field("unlockSprite", &LevelProgress::unlockSprite)
        .Field("lockSprite", &LevelProgress::lockSprite)
        .Field("LevelHolders", &LevelProgress::LevelHolders)
        .Method("SetLevelProgress", &LevelProgress::SetLevelProgress);
}
