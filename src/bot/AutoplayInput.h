#pragma once

#include <memory>

#include "bot/AutoplayBot.h"
#include "platform/input/InputFrame.h"
#include "platform/input/ScriptedInput.h"

// The input source of an autoplay run: the bot's own finger, and from the window (if any) only what is
// not the pointer (closing it, keys), so that the window stays an attract mode one can quit.
class AutoplayInput : public platform::InputSource {
public:
    AutoplayInput(std::unique_ptr<AutoplayBot> bot, std::unique_ptr<platform::InputSource> window)
        : bot_(std::move(bot)), window_(std::move(window)) {
        finger_.Use(platform::InputDevice::Touch);
    }

    AutoplayBot& Bot() { return *bot_; }
    platform::InputFrame Poll() override;

private:
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<platform::InputSource> window_;
    platform::ScriptedInput finger_;
};
