#include "app/ProcessSignals.h"

#include <csignal>

namespace app {

void SetProcessSignals() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace app
