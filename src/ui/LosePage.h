#pragma once

#include "core/menu/Page.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

// The lose screen: tells in a sentence why the level was lost; retry reloads the same level behind the
// loading page; skip returns to play, whose own skip then wins the level as skipped.
class LosePage : public KilnCore::Menu::Page {
public:
    platform::Ref<platform::Text> messageText;  // scene-set: the cause of the loss, in a sentence

    void Retry();  // the retry button
    void Skip();   // the skip button: back to the play page, nothing else changes

    void OnEnable() override;  // the page's own enable step, then the sentence
};
