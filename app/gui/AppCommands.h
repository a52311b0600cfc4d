// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application's commands that need no job: help by context (the HTML pages of the program
/// folder's data/help, opened as web pages are), the About box, the maker's web pages, the report
/// viewer setup and the confirmation before the program exits.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tav::app {

/// Help contexts: F1 help, and the one a request without a number shows.
inline constexpr unsigned F1HelpContext = 229032;
inline constexpr unsigned HelpTopicsContext = 2001;

/// The page of a help context (data/help/<context>.html of the program folder; the contents
/// page when the context has none).
std::string HelpPage(unsigned context);
/// Every help request ends here: a number of 0 becomes 2001; the page is shown with
/// ShowHelpPage. True: the page is shown (by the opener or in the help window).
bool WinHelp(unsigned context);

/// Opens an HTML help page with the desktop's opener (xdg-open). Where the desktop has no
/// opener, or the opener ends without opening it (no program for web pages), the page shows in
/// the program's own help window instead, so that a help command never ends in nothing.
void ShowHelpPage(const std::string& page);

/// The program's own help window (null until a page was shown in it).
QWidget* HelpWindow();

/// The coach page (data/help/coach.html of the program folder) shown as the help pages are;
/// a maximized main window is first restored and made 300 pixels narrower, so that the page
/// can stand beside it. Without the page the user is told that the coach is not available in
/// this build.
void OnCoach(QWidget* frame);

/// The maker's web site (or its European one) in the web browser; without a browser the user
/// is told the address.
void OnWebSite(bool europe);

/// The About box (dialog 100) with the version line "TAVRINO 5.6.4.846".
void OnAppAbout(QWidget* parent);

/// Report Viewer Setup: the report viewer dialog over the settings Report RptView, FileView and
/// UseExcel; OK stores them and the engine's viewer commands.
void OnReportViewerSetup(QWidget* parent);

/// The exit confirmation: true when the program may go on to exit. The question is not asked
/// while the window is minimized or when its remembered answer ("ConfirmExit") says so.
bool ConfirmExit(QWidget* frame);

} // namespace tav::app
