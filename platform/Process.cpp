// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Programs started by posix_spawnp and reaped by waitpid.
#include "platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tav {

namespace {

void reap(pid_t pid)
{
    int result = 0;
    while (::waitpid(pid, &result, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int startProgram(const std::vector<std::string>& argv, bool wait)
{
    if (argv.empty() || argv[0].empty())
        return EINVAL;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int status = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (status != 0)
        return status;
    if (wait)
        reap(pid);
    else
        std::thread([pid] { reap(pid); }).detach();
    return 0;
}

} // namespace tav
