#pragma once

#include <functional>

namespace platform {

// Who runs the frames. On the desktop and headless the program does, in a loop of its own; in a browser
// the page does, once per animation frame, and the program's own call stack has to give way to it.
class MainLoop {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kInBrowser = true;
#else
    static constexpr bool kInBrowser = false;
#endif

    // Calls frame() until it returns false, then finished() once. Natively this returns after finished();
    // in a browser it never returns: the page calls the frames, and what the caller keeps on its stack
    // stays valid because that stack is never unwound.
    static void Run(std::function<bool()> frame, std::function<void()> finished);
};

}  // namespace platform
