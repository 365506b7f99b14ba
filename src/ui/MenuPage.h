#pragma once

// ui/: the game's screens and menu widgets, and the rival's arrow. Includes platform/, core/ (pages,
// scenes, audio settings), match/ (the match controller and coins they drive) and characters/ (the rival
// and the board's projection, for the arrow).

#include <cstdint>

#include "core/menu/Page.h"
#include "platform/scene/Ref.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

// The level's main menu: shows "LEVEL " and the saved level number each time it comes on; its play
// button starts the level.
class MenuPage : public KilnCore::Menu::Page {
public:
    platform::Ref<platform::Text> LevelText;  // scene-set
    std::int32_t level = 1;                   // the number last read from the store

    void Play();                                           // the play button
    void OpenShopMenu(platform::Ref<platform::RectTransform> _ShopMenu);  // the shop button: no shop yet

    void OnEnable() override;  // replaces the page's own enable step
};
