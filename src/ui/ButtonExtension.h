#pragma once

#include <functional>
#include <type_traits>

#include "platform/ui/Button.h"

// Binds a click handler that takes a value to a button: each click calls _OnClick(_param).
class ButtonExtension {
public:
    ButtonExtension() = delete;

    template <class T>
    static void AddEventListener(platform::Button& _button, T _param,
                                 std::type_identity_t<std::function<void(T)>> _OnClick) {
        _button.onClick.Add([param = std::move(_param), onClick = std::move(_OnClick)] { onClick(param); });
    }
};
