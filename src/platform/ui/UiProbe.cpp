/*
 * Describes a UI object as JSON and, in a browser build, puts a function on the page's Module that
 * asks for it. A call from the page passes the stored UI system address and a path to the exported
 * C function, which returns Describe's text for the page to parse.
 */
#include "platform/ui/UiProbe.h"

#include <nlohmann/json.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's way in: the probe hands the page this UI system's address with the function below.
extern "C" EMSCRIPTEN_KEEPALIVE const char* boardcut_ui_probe(const platform::UiSystem* ui, const char* path) {
    static std::string answer;  // read by the caller before the next call
    answer = platform::UiProbe::Describe(*ui, path);
    return answer.c_str();
}
#endif

namespace platform {

// The page keeps only the raw address of ui, so the UI system must outlive this probe.
UiProbe::UiProbe(const UiSystem& ui) {
#ifdef __EMSCRIPTEN__
    // clang-format off
    EM_ASM({
        var ui = $0;
        Module['boardcutUi'] = function(path) {
            return JSON.parse(Module['ccall']('boardcut_ui_probe', 'string', ['number', 'string'], [ui, path]));
        };
    }, &ui);
    // clang-format on
#else
    static_cast<void>(ui);
#endif
}

UiProbe::~UiProbe() {
#ifdef __EMSCRIPTEN__
    // Removes the page's function so that it cannot be called later with an address that may be
    // gone.
    EM_ASM({ delete Module['boardcutUi']; });
#endif
}

std::string UiProbe::Describe(const UiSystem& ui, const std::string_view path) {
    const SceneObject* object = ui.FindObject(path);
    if (!object) return "null";
    const bool shown = object->ActiveInHierarchy();
    nlohmann::json out{{"shown", shown}, {"reachable", false}};
    if (const auto* element = object->GetComponent<RectTransform>()) {
        const Rect rect = element->ScreenRect();
        out["x"] = rect.min.x;
        // Flips the y axis, as the rectangle counts from the bottom: on a screen 600 high, a top
        // edge at 500 gives y = 100.
        out["y"] = ui.ScreenSize().y - rect.Max().y;
        out["w"] = rect.size.x;
        out["h"] = rect.size.y;
        out["reachable"] = shown && ui.TapReaches(rect.Center(), *object);
    }
    if (const auto* text = object->GetComponent<Text>()) out["text"] = text->text;
    // Invalid UTF-8 in a label is replaced instead of making dump throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
