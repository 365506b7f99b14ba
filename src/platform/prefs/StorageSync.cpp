#include "platform/prefs/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void StorageSync::Written() {
#ifdef __EMSCRIPTEN__
    // The page mounts the data folder and owns the mirroring (web/pre.js): one mirror at a time, and one
    // more after it when writes came in meanwhile.
    EM_ASM({
        if (Module.persistDataFolder) Module.persistDataFolder();
    });
#endif
}

}  // namespace platform
