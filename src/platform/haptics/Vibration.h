#pragma once

#include "platform/core/Service.h"

namespace platform {

// The phone's vibration, where the browser offers it (navigator.vibrate); on the desktop and headless
// there is none, and a buzz is only counted, so tests and tools see what a phone would have felt. The
// game mutes it with the sound effects.
class Vibration : public Service {
public:
    void Vibrate(int milliseconds);  // one short buzz; nothing while muted, nothing for 0 or less
    void SetMuted(bool muted) { muted_ = muted; }
    bool IsMuted() const { return muted_; }

    int Count() const { return count_; }                      // buzzes made since the start
    int LastMilliseconds() const { return lastMilliseconds_; }  // the last one's length, 0 before any

private:
    bool muted_ = false;
    int count_ = 0;
    int lastMilliseconds_ = 0;
};

}  // namespace platform
