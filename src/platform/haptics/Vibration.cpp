#include "platform/haptics/Vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void Vibration::Vibrate(const int milliseconds) {
    if (muted_ || milliseconds <= 0) return;
    ++count_;
    lastMilliseconds_ = milliseconds;
#ifdef __EMSCRIPTEN__
    // Browsers without it (desktops, iOS) have no navigator.vibrate, and one may refuse before the first tap.
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate($0);
    }, milliseconds);
#endif
}

}  // namespace platform
