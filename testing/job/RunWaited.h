// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting one of the suite's programs from a test and waiting for it, without a shell.
#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tav::test {

/// Runs the program argv[0] (a path) with the arguments argv and waits for it, its output and
/// errors written to the file `output` (made empty first), and TAVRINO_HOME set to `home` when it
/// is not empty; the other variables are this program's. The wait status, as std::system gives
/// it, or -1 when the program could not be started. Started without a shell and without copying
/// this large test program's memory, as a job's many runs otherwise spend much of their time
/// there.
inline int runWaited(const std::vector<std::string>& argv,
                     const std::string& output,
                     const std::string& home = {})
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string homeVariable = "TAVRINO_HOME=" + home;
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (home.empty() || std::strncmp(*e, "TAVRINO_HOME=", 13) != 0)
            env.push_back(*e);
    if (!home.empty())
        env.push_back(const_cast<char*>(homeVariable.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, args[0], &files, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (started != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

} // namespace tav::test
