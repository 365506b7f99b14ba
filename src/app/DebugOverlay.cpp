/*
 * Creates the overlay object from its template on demand and destroys it again, with a reference
 * to the live object as the only record of whether it is shown. AfterFrame polls F3 and calls Show
 * or Hide.
 */
#include "app/DebugOverlay.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/data/SceneAssets.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace app {

bool DebugOverlay::Show() {
    // Calling Show twice must not create a second overlay, since overlay_ could track only one of
    // them.
    if (Shown()) return true;
    platform::SceneAssets* assets = engine_.Get<platform::SceneManager>().Assets();
    if (!assets) {
        error_ = "the debug overlay needs the assets folder";
        return false;
    }
    const platform::ReadResult<platform::JsonPrefab> prefab = assets->LoadTemplate(kTemplate);
    if (!prefab.value) {
        error_ = prefab.error;
        return false;
    }
    platform::SceneObject& overlay = engine_.Instantiate(*prefab.value);
    overlay.MarkSurviveLoads();
    overlay_ = platform::Ref<platform::SceneObject>(overlay);
    return true;
}

void DebugOverlay::Hide() {
    if (platform::SceneObject* overlay = overlay_.Get()) engine_.Destroy(*overlay);
    // Dropping the reference makes Shown() false, so the next Show() builds a new overlay.
    overlay_ = {};
}

void DebugOverlay::AfterFrame() {
    if (!engine_.Get<platform::Input>().GetKeyDown(platform::Key::F3)) return;
    if (Shown()) {
        Hide();
    } else if (!Show()) {
        std::fprintf(stderr, "boardcut: no debug overlay: %s\n", error_.c_str());  // a developer's aid: play on
    }
}

}  // namespace app
