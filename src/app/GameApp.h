#pragma once

#include "app/CommandLine.h"

namespace app {

// Builds the engine for the options, loads the start scene and runs until the frame budget, the bot's
// levels or the window end. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
