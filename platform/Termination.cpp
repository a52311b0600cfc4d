// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system's request to end the program.
#include "platform/Termination.h"

#include <csignal>
#include <initializer_list>

namespace tav {

namespace {

volatile std::sig_atomic_t s_requested = 0;

extern "C" void noteTermination(int signal)
{
    // A second request ends the program at once, as without the handler: one that no longer
    // answers can still be ended.
    if (s_requested != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    s_requested = 1;
}

} // namespace

void catchTerminationRequests()
{
    static const bool installed = [] {
        struct sigaction action
        {
        };
        action.sa_handler = noteTermination;
        sigemptyset(&action.sa_mask);
        // A system call that the signal interrupts goes on: the program ends at its own pace.
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT})
            ::sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool terminationRequested()
{
    return s_requested != 0;
}

void forgetTerminationRequest()
{
    s_requested = 0;
}

} // namespace tav
