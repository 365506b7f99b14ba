#pragma once

#include "core/menu/PageController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Menu {

// Holds a page controller for a developer's test scene; no behaviour of its own.
class TestMenu : public platform::Component {
  public:
    platform::Ref<PageController> pageController;  // scene-set
};

}  // namespace KilnCore::Menu
