#pragma once

#include <cstdint>
#include <string>

#include "platform/data/EnumNames.h"

namespace KilnCore::Menu {

// The game's full-screen pages. A type's name is what log lines print in brackets.
enum class PageType : std::int32_t {
    None = 0,          // no page: turning it on or off does nothing
    Loading = 1,       // shown while a scene loads
    PlayPage = 2,      // in-play overlay
    MainMenuPage = 3,  // main menu
    LosePage = 4,      // lose screen
    WiningPage = 5,    // win screen
};

BOARDCUT_ENUM_NAMES(PageType, {PageType::None, "None"}, {PageType::Loading, "Loading"},
                    {PageType::PlayPage, "PlayPage"}, {PageType::MainMenuPage, "MainMenuPage"},
                    {PageType::LosePage, "LosePage"}, {PageType::WiningPage, "WiningPage"})

// The type's name, or its number for a value without one (messages only).
std::string PageTypeName(PageType _type);

}  // namespace KilnCore::Menu
