// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Other programs started by the suite (viewers, editors, the calculator), with their arguments
/// passed as they are: no shell sees them.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// Starts the program argv[0], looked for on the search path, with the arguments argv. With wait
/// the call returns once the program has ended; otherwise a thread collects its end, so that no
/// finished process is left behind. Returns 0, or the error number of the failed start (an empty
/// program name included).
int startProgram(const std::vector<std::string>& argv, bool wait);

/// startProgram without waiting, watching the program for its first milliseconds: a program that
/// ends within them has its exit code in exitCode (-1 when a signal ended it), one still running
/// leaves exitCode 0 and is collected by a thread when it ends. Returns as startProgram does.
/// For programs that hand their work on and end at once, failing when they cannot (a file
/// opener without a program for the file).
int startProgramWatched(const std::vector<std::string>& argv, int milliseconds, int& exitCode);

/// Starts program (a path) with the arguments args (args[0] its name) in a session of its own,
/// its standard streams on the null device, not waited for; the process id, or minus the error
/// number of the failed start.
long startDetachedProgram(const std::string& program, const std::vector<std::string>& args);

/// Looks, without waiting, at a program started by startDetachedProgram: 1 while it runs; 0 once
/// it has ended (collected now), with its exit code in exitCode (-1 when a signal ended it); -1
/// when it is no process of this one.
int checkProgram(long pid, int& exitCode);

/// Waits up to `milliseconds` for a program started by startDetachedProgram to end; one still
/// running then is ended with its whole session (asked to end, then killed after 2 s), so that
/// neither it nor a program it started outlives the wait. Its end is collected.
void endDetachedProgram(long pid, int milliseconds);

/// Hands a program started by startDetachedProgram to a thread that collects its end, for a caller
/// that no longer looks at it, so that no finished process is left behind.
void collectProgram(long pid);

/// Makes writing to a pipe whose reader has gone an error of the write rather than the end of
/// the program, unless the program already handles that signal itself.
void ignoreBrokenPipes();

/// Makes a write past the user's file-size limit an error of the write (it fails with EFBIG)
/// rather than the end of the program, so that the program's job change puts the job back and
/// the run fails naming the file it could not write. The programs that write jobs call it as
/// they start.
void ignoreFileSizeLimitSignal();

/// The numeric id of the user running the program.
long userId();

} // namespace tav
