#pragma once

namespace app {

// Signal dispositions the game sets for its whole process before anything runs.
//   SIGXFSZ (a write beyond the file-size limit) would kill the process by default; ignored, the
//   write fails with EFBIG instead, and the stores turn that into a warning: saving never stops the game.
void SetProcessSignals();

}  // namespace app
