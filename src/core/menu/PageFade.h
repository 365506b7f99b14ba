#pragma once

#include "platform/scene/Component.h"

namespace KilnCore::Menu {

// Shows an animated page's transition: the alpha of the page's CanvasGroup follows the animator of its
// object, rising through "On" and falling through "Off". Put it after the Animator on the page's object,
// so that it reads the state the animator has just evaluated.
class PageFade : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace KilnCore::Menu
