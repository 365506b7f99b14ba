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

    // Calls frame() until it returns false, then finished() once, which answers the exit code. Natively
    // this returns that code after finished(). In a browser it never returns: the page calls the frames,
    // and the caller's stack is not to be relied on from then on (an exception's unwinding may reuse it),
    // so whatever the frames use lives on the heap, owned by the two functions; a code other than 0 ends
    // the program there, so that the page hears that it stopped (and shows its last error line).
    static int Run(std::function<bool()> frame, std::function<int()> finished);
};

}  // namespace platform
