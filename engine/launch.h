// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting other programs: the report viewer, the file viewer, the spreadsheet program and a
/// second copy of the main program for sub-jobs. Programs are started directly with an argument
/// vector, never through a shell, so no file or job name can change the command.
#pragma once

#include <string>
#include <vector>

// Owner: the front end, from the settings Report/RptView and Report/FileView at start-up; not
// reset by a job.
extern char ViewWinWordPath[200]; ///< command of the report viewer
extern char ViewWordPadPath[200]; ///< command of the file viewer

int BrowseWinWord(const char* file, const char* = nullptr);
int Browse_File(const char* file, const char* = nullptr);
int BrowseExcel(const char* file, const char* = nullptr);
int LaunchVQX(const char* arguments, const char* = nullptr);
int GetExcelPath(char* out, unsigned long size);

/// Starts a command line: the program and its arguments split at blanks, a part in double quotes
/// kept whole. Waits for the end when wait_end is set. Non-zero on success; a failure is shown
/// with "Error: Create process" and the command line.
unsigned LaunchProcess(const char* command, int wait_end, int wait_idle);

/// The folder of the running program, ending in a separator.
std::string ReturnExePath();

namespace tav {

/// Starts a program with an argument vector (argv[0] is the program, found on the search path
/// when it has no folder). Waits for its end when waitEnd is set. True when it started; a failure
/// is shown with "Error: Create process" and the command.
bool launchProgram(const std::vector<std::string>& argv, bool waitEnd);

/// The calculators of the desktops, in the order they are looked for on the search path.
const std::vector<std::string>& desktopCalculators();
/// Starts the first of the desktop's calculators that is on the search path (the Simple
/// Calculator command, F7 in a form). Without one the user is told that none is installed and
/// which were looked for; false then.
bool launchDesktopCalculator();

/// Starts the main program with these arguments, each handed over whole (a job path with blanks
/// stays one argument), and waits for its end. 1 when it started, else 0.
int launchMainProgram(const std::vector<std::string>& arguments);

/// Splits a command line into arguments at blanks; a part in double quotes is kept whole without
/// its quotes.
std::vector<std::string> splitCommandLine(const std::string& command);

} // namespace tav
