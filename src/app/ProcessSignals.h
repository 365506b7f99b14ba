#pragma once

namespace app {

// Signal dispositions the game sets for its whole process before anything runs.
//   SIGXFSZ (a write beyond the file-size limit) would kill the process by default; ignored, the
//   write fails with EFBIG instead, and the stores turn that into a warning: saving never stops the game.
//   SIGINT and SIGTERM (Ctrl-C in a terminal, a service stop) are noted, so that the run ends at the end
//   of its frame as an application quit and what saves on quit is saved; the handler is taken back as
//   it runs, so a second one ends the process at once. One ignored when the game starts (a background
//   job's SIGINT) stays ignored.
void SetProcessSignals();
int QuitSignal();  // the SIGINT or SIGTERM that asked the run to end; 0 while none has come

}  // namespace app
