// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One office for all the window tests of a test program. A run in the window whose report goes
/// to the spreadsheet hands its tables to a workbook of the office, which the program starts when
/// none answers and ends with its own end. Started and ended again for every test, the office took
/// longer than most tests: the window tests share one instead, on a pipe and profile of the test
/// program's own. The first run that needs it starts it, as the program starts its office; each
/// test's program lets go of it at its end, and the test program's end ends it.
#pragma once

namespace tav::test {

/// Points the office link at the test program's office (the first call chooses its pipe and
/// profile; the office starts when a run first needs it).
void useTestProgramOffice();

/// Ends the program as tav::app::shutdownProgram does, except that an office it started is let
/// go of, not ended: the next test's program finds it answering on its pipe.
void shutdownProgramKeepingOffice();

} // namespace tav::test
