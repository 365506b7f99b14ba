#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class SettingsMenuItem;

// An expandable menu: the first child is the main button, the other children are the items, which fan out
// from it by `spacing` per step and fade in, and fold back under it. Positions are canvas units of the
// elements' pivots (their RectTransforms). Item 0 toggles the sound effects and item 1 the music: both
// really mute (the audio mixer's channels) and are kept in the preferences store (AudioSettings), so a
// run starts with the player's last choice. The optional `panel` is what the open items sit on (their
// labels, a background that reads on any level): it fades in and out with them and takes no press while
// the menu is shut. Game singleton.
class SettingsMenu : public platform::Component {
public:
    static platform::Ref<SettingsMenu> instance;

    platform::Vec2 spacing;  // from the main button to item 0, and from each item to the next
    bool enableRotation = false;
    float rotationDuration = 0.0f;
    platform::Ease rotationEase = platform::Ease::Linear;
    float expandDuration = 0.0f;
    float collapseDuration = 0.0f;
    platform::Ease expandEase = platform::Ease::Linear;
    platform::Ease collapseEase = platform::Ease::Linear;
    float expandFadeDuration = 0.0f;
    float collapseFadeDuration = 0.0f;
    platform::Ref<platform::CanvasGroup> panel;

    platform::Ref<platform::Button> mainButton;
    std::vector<platform::Ref<SettingsMenuItem>> menuItems;  // children 1.., in child order
    bool isExpanded = false;
    platform::Vec2 mainButtonPosition;  // canvas units, taken on start
    int itemsCount = 0;

    bool Mute() const { return mute; }  // sound effects muted
    void SetMute(bool value);           // mutes the mixer's sound channel and saves the choice
    bool MuteMusic() const { return muteMusic; }
    void SetMuteMusic(bool value);      // likewise for the music channel

    void ToggleMenu();             // the main button's click
    void OnItemClick(int index);   // 0 flips the sound, 1 the music; other items have no effect here
    void SetSound();               // flips the sound
    void SetMusic();               // flips the music
    void SetVibration() {}         // the game has no vibration

    void Start() override;

private:
    void CollectItems();
    void BindMainButton();
    void RestoreSavedChoices();
    void ResetPositions();
    void Expand();
    void Collapse();
    void TurnMainButton() const;
    void FadePanel(float alpha, float duration) const;

    bool mute = false;
    bool muteMusic = false;
};
