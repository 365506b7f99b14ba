#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Settings for a whole UI subtree: its alpha multiplies the alpha of everything drawn below it (pages
// fade with it); without interactable nothing below it is clicked; without blocksRaycasts the pointer
// passes through everything below it to what lies underneath. Nested groups multiply and combine.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
