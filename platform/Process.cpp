// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Programs started by posix_spawnp and reaped by waitpid.
#include "platform/Process.h"

#include "platform/FileHandles.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts other programs as child processes and collects their ends with waitpid, so that they do
// not stay behind as zombies. The start functions use posix_spawnp through one helper, except the
// detached start, which forks so that it can make a new session and redirect the standard streams
// before execv. Its process id is the handle the caller then passes on for polling, ending or
// collecting. An end can be collected once, so an id must not be used again after that. The signal
// setters act on the whole process.
extern char** environ;

namespace tav {

namespace {

void reap(pid_t pid)
{
    int result = 0;
    while (::waitpid(pid, &result, 0) < 0 && errno == EINTR) {
    }
}

/// Starts the program of argv[0] (searched on the path) with the arguments of argv; 0 and its
/// process id, or the error number.
int spawn(const std::vector<std::string>& argv, pid_t& pid)
{
    if (argv.empty() || argv[0].empty())
        return EINVAL;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer. The others point into
    // argv, which outlives the call.
    args.push_back(nullptr);
    pid = 0;
    return ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
}

} // namespace

int startProgram(const std::vector<std::string>& argv, bool wait)
{
    pid_t pid = 0;
    const int status = spawn(argv, pid);
    if (status != 0)
        return status;
    if (wait)
        reap(pid);
    else
        std::thread([pid] { reap(pid); }).detach();
    return 0;
}

int startProgramWatched(const std::vector<std::string>& argv, int milliseconds, int& exitCode)
{
    exitCode = 0;
    pid_t pid = 0;
    const int status = spawn(argv, pid);
    if (status != 0)
        return status;
    // Looks first and sleeps after: 50 ms gives looks at 0, 20 and 40, and about 60 ms in all
    // before a thread takes over.
    for (int waited = 0; waited <= milliseconds; waited += 20) {
        int result = 0;
        const pid_t ended = ::waitpid(pid, &result, WNOHANG);
        if (ended == pid) {
            exitCode = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
            return 0;
        }
        if (ended < 0 && errno != EINTR)
            return 0;
        ::usleep(20000);
    }
    std::thread([pid] { reap(pid); }).detach();
    return 0;
}

long startDetachedProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> own = args;
    const pid_t pid = ::fork();
    if (pid < 0)
        return -errno;
    if (pid == 0) {
        ::setsid();
        const int null = fileOpen("/dev/null", OpenReadWrite);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        std::vector<char*> argv;
        for (std::string& a : own)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // A failed execv is not seen here: the child then ends with code 127, which checkProgram
    // reports.
    return pid;
}

int checkProgram(long pid, int& exitCode)
{
    int status = 0;
    const pid_t done = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (done == 0)
        return 1;
    if (done != static_cast<pid_t>(pid))
        return -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return 0;
}

void endDetachedProgram(long pid, int milliseconds)
{
    // A failed start gives a negative number. Negated for kill, such a value would name another
    // process, and 0 the caller's own group.
    if (pid <= 0)
        return;
    int exitCode = 0;
    const auto waitFor = [&](int ms) {
        for (int waited = 0; waited < ms; waited += 20) {
            if (checkProgram(pid, exitCode) != 1)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One more look after the last sleep; with ms 0 it is the only one.
        return checkProgram(pid, exitCode) != 1;
    };
    if (waitFor(milliseconds))
        return;
    // Its session's id is its own process id (it was started in a session of its own).
    ::kill(-static_cast<pid_t>(pid), SIGTERM);
    if (waitFor(2000))
        return;
    ::kill(-static_cast<pid_t>(pid), SIGKILL);
    reap(static_cast<pid_t>(pid));
}

void collectProgram(long pid)
{
    if (pid > 0)
        std::thread([pid] { reap(static_cast<pid_t>(pid)); }).detach();
}

void ignoreBrokenPipes()
{
    struct sigaction previous
    {
    };
    // A handler set elsewhere, or SIG_IGN, is left in place.
    if (::sigaction(SIGPIPE, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

long userId()
{
    return static_cast<long>(::getuid());
}

} // namespace tav
