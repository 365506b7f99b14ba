#pragma once

#include "core/menu/Page.h"

// The lose screen: retry reloads the same level behind the loading page; skip returns to play.
class LosePage : public KilnCore::Menu::Page {
public:
    void Retry();  // the retry button
    void Skip();   // the skip button: back to the play page, nothing else changes
};
