#include "app/ProcessSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t quitSignal = 0;

void NoteQuit(const int signal) {
    quitSignal = signal;
}

}  // namespace

void SetProcessSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction quit {};
    quit.sa_handler = NoteQuit;
    quit.sa_flags = SA_RESETHAND;  // the next one has the default action: the end, at once
    sigemptyset(&quit.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) ::sigaction(signal, &quit, nullptr);
    }
}

int QuitSignal() {
    return quitSignal;
}

}  // namespace app
