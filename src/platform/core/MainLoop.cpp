#include "platform/core/MainLoop.h"

#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finished;
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* state) {
    auto* loop = static_cast<Loop*>(state);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    if (const int code = loop->finished(); code != 0) std::exit(code);
}
#endif

}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> finished) {
#ifdef __EMSCRIPTEN__
    // Lives as long as the page: the loop's last frame is the page's last word.
    static Loop loop;
    loop = Loop{std::move(frame), std::move(finished)};
    // Frame rate 0: one frame per animation frame of the page; true: this call does not return.
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, true);
    return 0;  // not reached
#else
    while (frame()) {
    }
    return finished();
#endif
}

}  // namespace platform
