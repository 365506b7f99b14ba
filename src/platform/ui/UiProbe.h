#pragma once

#include <string>
#include <string_view>

#include "platform/core/Service.h"

namespace platform {

class UiSystem;

// The UI as a page around the game sees it: where an object is on the screen, whether it is on show,
// whether a tap at its centre reaches it, and its label. The web page's test taps the buttons and tells
// the pages apart through it, wherever the layout (the safe area, the screen's shape) puts them. In a
// browser, while the probe lives, the page's Module.boardcutUi(path) returns Describe(path) as an object;
// elsewhere the probe does nothing but Describe.
class UiProbe : public Service {
public:
    explicit UiProbe(const UiSystem& ui);
    ~UiProbe() override;
    UiProbe(const UiProbe&) = delete;
    UiProbe& operator=(const UiProbe&) = delete;

    // One JSON object: "shown" (active in the hierarchy), "reachable" (a tap at its centre lands on it or
    // inside it), "x", "y", "w", "h" (window pixels from the top left, as a page counts them; objects with
    // a RectTransform) and "text" (objects with a Text). "null" when the path names no object. The path is
    // UiSystem::FindObject's: names from a root object, "Framework/Canvas/Menu/Play".
    static std::string Describe(const UiSystem& ui, std::string_view path);
};

}  // namespace platform
