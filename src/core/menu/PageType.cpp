/*
 * Names page types for messages: a value outside the table, say 9, gives "9".
 */
#include "core/menu/PageType.h"

namespace KilnCore::Menu {

std::string PageTypeName(const PageType _type) {
    const std::string_view name = platform::EnumToName(_type);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(_type)) : std::string(name);
}

}  // namespace KilnCore::Menu
