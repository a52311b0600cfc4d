// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog lines of the importer's script: the lines after a command that act on the windows
/// the command opens while it runs (its modal dialogs and menus), one on each turn of the event
/// loop, each waiting until the window it needs is shown and the actions that the lines before
/// it queued (a click, an accept, a close) have been carried out.
#pragma once

#include "platform/Host.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

class QWidget;

/// The host of a scripted run: message boxes answered from the script's queue and printed, and
/// the pauses of long operations (ProcessMessages) let the windows' events run, as the
/// program's own host does, so that a library waiting for a window to close sees the script
/// close it.
class ImporterScriptHost : public tav::HeadlessHost
{
public:
    void processEvents() override;
};
ImporterScriptHost& importerScriptHost();

struct ScriptStep
{
    std::string verb;
    std::string rest;
    std::string line;
};

/// Whether a script line's verb is one of the dialog lines: "dialog TITLE" (waits for the shown
/// window of that title, a dialog or a child frame of the main window, and acts on it from then
/// on), "click ID" (on a property sheet also its OK 998 and Cancel 999), "set ID TEXT" (as typed),
/// "check ID TEXT" (checks the rows of list ID that begin with TEXT, "*" all rows, waiting until
/// the list has such a row), "file PATH" (the shown file dialog takes the path), "dialog-png PATH"
/// (a picture of the window), "close" (the window closed as by its close box) and "answer WORD"
/// (the next message box's answer, queued when the line is reached); "menu TEXT" (the shown
/// pop-up menu's item of that text chosen), "cell ROW COLUMN TEXT" (typed into a grid's, a
/// quick sheet's or the stream dialog's cell at that visible place and left), "show" (a quick
/// sheet's title, column headers and visible rows printed as "sheet:" lines), "click TEXT" (the
/// button of that text), and a control number of a sheet is looked up in its pages.
bool IsDialogStep(const std::string& verb);

class DialogStepDriver : public QObject
{
public:
    /// Starts running the steps; a step whose window does not show within the wait fails, and
    /// the dialogs then shown are cancelled so that the command can end; so does a modal
    /// dialog still shown that wait after the last step.
    explicit DialogStepDriver(std::deque<ScriptStep> steps, int waitMilliseconds = 60000);
    ~DialogStepDriver() override;

    /// Whether steps are left to run.
    bool Pending() const { return !m_steps.empty(); }
    /// Stops and gives the steps not reached.
    std::deque<ScriptStep> Finish();
    /// The number of lines that could not be carried out.
    int Failures() const { return m_failures; }

private:
    void tick();
    /// Carries out the first step: true when it is done (or failed), false to wait.
    bool runStep(const ScriptStep& step);
    void fail(const ScriptStep& step, const char* why);
    /// Queues an action on a window; the steps wait until it has been carried out.
    void post(QObject* receiver, std::function<void()> action);

    std::deque<ScriptStep> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_target;
    int m_waited = 0;
    int m_wait;
    int m_failures = 0;
    /// Actions queued by the steps and not yet carried out.
    int m_queued = 0;
    /// Why the step waited, told when the wait runs out.
    const char* m_waitReason = "";
};
