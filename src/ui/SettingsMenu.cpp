/*
 * Fans menu items out from a main button, folds them back, and turns clicks on two of them into
 * sound and music mutes. The order in Start matters: items are collected before saved choices are
 * shown on them, and the button's position is taken before items are stacked there. From then on
 * ToggleMenu flips isExpanded and runs Expand or Collapse, which both move the items relative to
 * that recorded position. Without a usable main button the menu stays shut.
 */
#include "ui/SettingsMenu.h"

#include <string>

#include "core/audio/AudioSettings.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/SettingsMenuItem.h"

platform::Ref<SettingsMenu> SettingsMenu::instance;

namespace {

// Null both when the item is gone and when it has no RectTransform, so a caller needs only one
// check.
platform::RectTransform* RectOf(const platform::Ref<SettingsMenuItem>& item) {
    SettingsMenuItem* i = item.Get();
    return i ? i->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void SettingsMenu::Start() {
    platform::ClaimGameSingleton(instance, *this);
    CollectItems();
    BindMainButton();
    RestoreSavedChoices();
    ResetPositions();
    // Matches isExpanded starting as false: the panel is invisible and lets presses through until
    // the first toggle.
    if (platform::CanvasGroup* group = panel.Get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

// Children 1.. are the items; one without an item component or a RectTransform is left out, with a warning.
void SettingsMenu::CollectItems() {
    const std::size_t children = transform().ChildCount();
    // Counts each child after the first, including those left out below, so it can be larger than
    // menuItems.size().
    itemsCount = children > 0 ? static_cast<int>(children) - 1 : 0;
    menuItems.clear();
    for (std::size_t i = 1; i < children; ++i) {
        const platform::Transform* childTransform = transform().GetChild(i);
        if (!childTransform) continue;
        platform::SceneObject& child = childTransform->gameObject();
        auto* item = child.GetComponent<SettingsMenuItem>();
        if (!item || !child.GetComponent<platform::RectTransform>()) {
            platform::Log::Warning("SettingsMenu: \"" + child.Name() +
                                   "\" has no SettingsMenuItem and RectTransform; it is not an item");
            continue;
        }
        menuItems.emplace_back(*item);
    }
}

void SettingsMenu::BindMainButton() {
    platform::Transform* first = transform().GetChild(0);
    auto* button = first ? first->gameObject().GetComponent<platform::Button>() : nullptr;
    // A null first child also leaves button null, so the second test never dereferences a missing
    // child.
    if (!button || !first->gameObject().GetComponent<platform::RectTransform>()) {
        platform::Log::Warning("SettingsMenu: the first child is not a UI button; the menu does not open");
        return;
    }
    // Setting this marks the menu as usable: ResetPositions and ToggleMenu do nothing while it is
    // unset.
    mainButton = platform::Ref<platform::Button>(*button);
    // Bound to this menu: once it is destroyed the button no longer calls it.
    button->onClick.AddBound(platform::Ref<platform::Component>(*this),
                             [](platform::Component& menu) { static_cast<SettingsMenu&>(menu).ToggleMenu(); });
    // This moves the button from first child to last and shifts the items' child indexes down by
    // one. CollectItems, which looks for items from child 1 on, must therefore have run already.
    first->SetAsLastSibling();  // drawn over the items stacked under it
    mainButtonPosition = button->GetComponent<platform::RectTransform>()->CanvasPosition();
}

// The items of the two settings show what was saved: `off` for a muted channel.
void SettingsMenu::RestoreSavedChoices() {
    using KilnCore::Audio::AudioSettings;
    AudioSettings::Restore(engine());
    // SetSound and SetMusic flip these copies, so they have to agree with the audio settings
    // before the first click.
    mute = AudioSettings::IsMuted(engine(), platform::AudioChannel::Sound);
    muteMusic = AudioSettings::IsMuted(engine(), platform::AudioChannel::Music);
    for (const auto& ref : menuItems) {
        SettingsMenuItem* item = ref.Get();
        // Goes by the item's own index, not its place in menuItems; 0 and 1 mean the same here as
        // in OnItemClick.
        if (item && item->index == 0) item->ShowOff(mute);
        if (item && item->index == 1) item->ShowOff(muteMusic);
    }
}

void SettingsMenu::ResetPositions() {
    // Without a button, mainButtonPosition was never measured, so the items stay where the scene
    // put them.
    if (!mainButton) return;
    for (const auto& item : menuItems)
        if (platform::RectTransform* rect = RectOf(item)) rect->SetCanvasPosition(mainButtonPosition);
}

void SettingsMenu::SetMute(const bool value) {
    mute = value;
    KilnCore::Audio::AudioSettings::SetMuted(engine(), platform::AudioChannel::Sound, mute);
}

void SettingsMenu::SetMuteMusic(const bool value) {
    muteMusic = value;
    KilnCore::Audio::AudioSettings::SetMuted(engine(), platform::AudioChannel::Music, muteMusic);
}

void SettingsMenu::ToggleMenu() {
    if (!mainButton) return;
    isExpanded = !isExpanded;
    if (isExpanded)
        Expand();
    else
        Collapse();
    if (enableRotation) TurnMainButton();
}

// A toggle while the items move starts from wherever they are: the running moves and fades end first,
// so two tweens never fight over one item.
void SettingsMenu::Expand() {
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        SettingsMenuItem* item = menuItems[i].Get();
        platform::RectTransform* rect = item ? item->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        platform::KillTweens(rect->gameObject());
        // The item at i stops i + 1 steps from the button. With the button at (50, 400) and
        // spacing (0, -100), item 0 goes to (50, 300) and item 2 to (50, 100). A child left out by
        // CollectItems leaves no gap, because i counts entries in menuItems.
        const float steps = static_cast<float>(i + 1);
        platform::TweenCanvasPosition(*rect, mainButtonPosition + platform::Vec2{spacing.x * steps, spacing.y * steps},
                                      expandDuration)
            .SetEase(expandEase);
        if (platform::Image* image = item->img.Get()) {
            // The move is ended through the scene object and the fade through the image, so each
            // needs its own kill.
            platform::KillTweens(*image);
            // Unlike the move, the fade restarts from fully transparent even when it interrupts a
            // collapse.
            image->color.a = 0.0f;
            platform::TweenAlpha(*image, 1.0f, expandFadeDuration);
        }
    }
    FadePanel(1.0f, expandFadeDuration);
}

void SettingsMenu::Collapse() {
    for (const auto& held : menuItems) {
        SettingsMenuItem* item = held.Get();
        platform::RectTransform* rect = item ? item->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        platform::KillTweens(rect->gameObject());
        platform::TweenCanvasPosition(*rect, mainButtonPosition, collapseDuration).SetEase(collapseEase);
        if (platform::Image* image = item->img.Get()) {
            platform::KillTweens(*image);
            // Fades from the current alpha, so shutting a half-open menu does not flash the items
            // to full first. The items' objects stay active; they end up transparent and stacked
            // at the button.
            platform::TweenAlpha(*image, 0.0f, collapseFadeDuration);
        }
    }
    FadePanel(0.0f, collapseFadeDuration);
}

// Open, the panel takes presses at once; shut, it lets them through at once, while it fades.
void SettingsMenu::FadePanel(const float alpha, const float duration) const {
    platform::CanvasGroup* group = panel.Get();
    if (!group) return;
    platform::KillTweens(*group);
    // The target alpha doubles as the open or shut flag: 1 blocks raycasts and 0 does not.
    group->blocksRaycasts = alpha > 0.0f;
    platform::TweenFloat(  // keyed by the group: its destruction ends the tween first
        *group, [group] { return group->alpha; }, [group](const float a) { group->alpha = a; }, alpha,
        duration);
}

// Every toggle turns the main button half a turn, from upright.
void SettingsMenu::TurnMainButton() const {
    // Get is used unchecked because ToggleMenu, the caller, has already returned if there is no
    // main button.
    platform::Transform& t = mainButton.Get()->transform();
    platform::KillTweens(t);
    // Without this reset, a second toggle would start at the 180 degrees the first one ended on
    // and show no turn.
    t.SetEulerAngles({0.0f, 0.0f, 0.0f});
    platform::TweenRotation(t, {0.0f, 0.0f, 180.0f}, rotationDuration, platform::RotateMode::Shortest)
        .SetEase(rotationEase);
}

void SettingsMenu::OnItemClick(const int index) {
    if (index == 0) SetSound();
    if (index == 1) SetMusic();
}

// Goes through SetMute, as SetMusic does through SetMuteMusic, so a flip reaches the audio
// settings as well as the flag.
void SettingsMenu::SetSound() { SetMute(!mute); }

void SettingsMenu::SetMusic() { SetMuteMusic(!muteMusic); }

// mainButton, menuItems and mainButtonPosition are not registered as fields: Start derives them
// from the children.
BOARDCUT_REGISTER_COMPONENT(SettingsMenu, "SettingsMenu") {
    type.Field("spacing", &SettingsMenu::spacing)
        .Field("enableRotation", &SettingsMenu::enableRotation)
        .Field("rotationDuration", &SettingsMenu::rotationDuration)
        .Field("rotationEase", &SettingsMenu::rotationEase)
        .Field("expandDuration", &SettingsMenu::expandDuration)
        .Field("collapseDuration", &SettingsMenu::collapseDuration)
        .Field("expandEase", &SettingsMenu::expandEase)
        .Field("collapseEase", &SettingsMenu::collapseEase)
        .Field("expandFadeDuration", &SettingsMenu::expandFadeDuration)
        .Field("collapseFadeDuration", &SettingsMenu::collapseFadeDuration)
        .Field("panel", &SettingsMenu::panel)
        .Method("ToggleMenu", &SettingsMenu::ToggleMenu)
        .Method("OnItemClick", &SettingsMenu::OnItemClick)
        .Method("SetSound", &SettingsMenu::SetSound)
        .Method("SetMusic", &SettingsMenu::SetMusic)
        .Method("SetVibration", &SettingsMenu::SetVibration);
}
