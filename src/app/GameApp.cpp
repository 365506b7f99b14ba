/*
 * Starts a RunningGame and, if that gives 0, lets the main loop drive it through two callbacks
 * that share its ownership.
 */
#include "app/GameApp.h"

#include <memory>

#include "app/RunningGame.h"
#include "platform/core/MainLoop.h"

namespace app {

int RunGame(const Options& options) {
    const auto game = std::make_shared<RunningGame>(options);
    if (const int code = game->Start(); code != 0) return code;
    return platform::MainLoop::Run([game] { return game->Frame(); }, [game] { return game->Finish(); });
}

}  // namespace app
