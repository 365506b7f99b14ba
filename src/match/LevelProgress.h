#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
}

// The menu's level-group bar: a row of numbered holders, the reached ones unlocked, and a fill that grows
// by a fixed step per level won. When the row is full the group moves on: the numbers advance by the
// number of holders, the holders lock again but the first, and the bar empties. Keeps its own count in
// the store (not the match controller's). The drawn fill is held to 0..1 (six or more holders step past
// 1); the stored value is kept as counted. Game singleton.
class LevelProgress : public platform::Component {
  public:
    static constexpr std::string_view FLIG = "FirstLevelInGroup";  // int: first level number of the group
    static constexpr std::string_view RL = "ReachLevelInGroup";    // int: holders unlocked in the group
    static constexpr std::string_view PROGRESS = "progress";       // float: the bar's fill amount
    static platform::Ref<LevelProgress> instance;

    // Scene-set.
    platform::Ref<platform::Image> progressBar;
    std::string unlockSprite;
    std::string lockSprite;
    std::vector<platform::Ref<platform::Image>> LevelHolders;  // in display order, each with a number label

    void SetLevelProgress();  // one level further

    std::int32_t FirstLevelInGroup() const { return m_FirstLevelInGroup; }
    std::int32_t ReachLevelInGroup() const { return m_ReachLevelInGroup; }
    float Progress() const { return m_Progress; }

    void Awake() override;
    void OnApplicationQuit() override { Save(); }

  private:
    void Load();
    void Save();
    void SetLevelsNumber();
    void SetLevelsHolder();
    void ResetProgressBar();
    void ShowProgress(float _fill);
    int HolderCount() const { return static_cast<int>(LevelHolders.size()); }

    const float m_Interval = 0.25f;  // the bar's growth per level, whatever the number of holders
    std::int32_t m_FirstLevelInGroup = 1;
    std::int32_t m_ReachLevelInGroup = 1;
    float m_Progress = 0.0f;
};
