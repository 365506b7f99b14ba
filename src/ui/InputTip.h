#pragma once

#include <string>

#include "platform/input/InputFrame.h"
#include "platform/scene/Component.h"

// A label that tells the player how to steer with what they are using: while it follows the input it
// shows `touch`, `mouse` or `keys` after the input device in use (platform::Input::Device), switching as
// soon as the player does. Put it beside a Text. Another tab's tip (ShowText) stops the following;
// Follow starts it again.
class InputTip : public platform::Component {
public:
    std::string touch;
    std::string mouse;
    std::string keys;
    bool following = true;

    const std::string& TipFor(platform::InputDevice device) const;
    void Follow();                           // shows the tip for the device in use, and follows it
    void ShowText(const std::string& _text);  // shows that text instead, and stops following

    void OnEnable() override;
    void Update() override;

private:
    void Show(const std::string& text) const;  // only a change touches the label
};
