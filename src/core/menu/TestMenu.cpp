/*
 * Registers the component with its one field, through which a scene sets it.
 */
#include "core/menu/TestMenu.h"

#include "platform/data/Registration.h"

namespace KilnCore::Menu {

BOARDCUT_REGISTER_COMPONENT(TestMenu, "TestMenu") { type.Field("pageController", &TestMenu::pageController); }

}  // namespace KilnCore::Menu
