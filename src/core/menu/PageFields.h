#pragma once

#include "core/menu/Page.h"
#include "platform/data/Registration.h"

namespace KilnCore::Menu {

// The scene fields every page has; a screen's registration starts with them.
template <class T>
platform::TypeBuilder<T>& DescribePageFields(platform::TypeBuilder<T>& type) {
    return type.Field("type", &Page::type).Field("useAnimation", &Page::useAnimation);
}

}  // namespace KilnCore::Menu
