/*
 * Each poll lets the bot script the finger before it is read, then takes quit and keys from the
 * window.
 */
#include "bot/AutoplayInput.h"

platform::InputFrame AutoplayInput::Poll() {
    bot_->Think(finger_);
    platform::InputFrame frame = finger_.Poll();
    if (window_) {
        const platform::InputFrame outside = window_->Poll();
        frame.quit = outside.quit;
        frame.keysDown = outside.keysDown;
        frame.keysHeld = outside.keysHeld;
    }
    return frame;
}
