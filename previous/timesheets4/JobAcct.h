// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Usage accounting of the previous generation: one 82-byte text record per session of a job in
/// the work folder's accounting file, the week, month and year-to-date time sheets made from it
/// (text files shown in a report window, workbooks left open in the spreadsheet program), the
/// cleanup of old records and the job accounting dialog.
#pragma once

#include <string>

namespace vq4 {

/// Joins the time sheets' texts to the resource chain and gives the job system its steps that
/// open and close the usage record at each job start-up and shut-down. The programs call it at
/// start-up; safe to call any number of times.
void InstallTimeSheets();
/// The time sheets' texts (the day and month headings) in the resource chain; once.
void JoinTimeSheetTexts();

/// Opens a session record for the current job and case (after the accounting dialog unless the
/// prompt setting says "No").
void StartJobAcct();
/// Closes the file's last record when it is open; one of the same minute is removed.
void StopJobAcct();

/// The accounting dialog: the job's and the defaults' tracking, account code and time sheets.
void AcctInfo();
/// Runs the dialog; installed by the window library (without it AcctInfo shows nothing).
using AcctInfoFn = void (*)();
void SetAcctInfoDialog(AcctInfoFn fn);

void AcctWeekReport();
void AcctMonthReport();
void AcctYTDReport();

/// Moves records older than this year (the last in January) and records of jobs no longer in the
/// work folder into the side file, after the user confirms.
void CleanupTimeSheetData();

/// The accounting file of the work folder.
std::string GetJobAcctFilePath();

/// Length of one record.
constexpr int AcctRecordLength = 82;

} // namespace vq4
