// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs that the job, case and work-folder commands ask the user with. The window library
/// of the job directories installs its dialogs when it loads; without it (and in tests that
/// script the answers) the calls below answer as a cancelled dialog would.
#pragma once

#include <functional>
#include <memory>
#include <string>

class NkDataArray;

namespace vq4 {

/// A progress window over a number of steps; destroyed when the work ends.
class JobProgress
{
public:
    virtual ~JobProgress();
    /// Advances the bar by one step.
    virtual void Step() = 0;
    /// Sets the bar to a count of steps done.
    virtual void SetPosition(unsigned done) = 0;
};

struct JobDirDialogs
{
    /// The file-name dialog: caption and prompt string numbers, kind 0 file name or 2 path; text
    /// in and out. 1 for OK, 0 for Cancel.
    std::function<int(unsigned titleId, unsigned promptId, unsigned kind, std::string& text)>
        askName;
    /// The job or case selection (SelDirList): 1 with chosen set, 2 Cancel, 3 empty list.
    std::function<int(NkDataArray& list, unsigned titleId, unsigned emptyId, std::string& chosen)>
        selectDir;
    /// A folder question starting at start: the shell's folder browser (browser set) or the
    /// directory dialog of that mode. 1 with folder set, 0 for Cancel.
    std::function<int(
        unsigned titleId, const std::string& start, bool browser, int mode, std::string& folder)>
        askFolder;
    /// A progress window with a text over total steps (null: none shown).
    std::function<std::unique_ptr<JobProgress>(const std::string& text, unsigned total)> progress;
    /// Whether a document is open in the host program.
    std::function<bool()> documentOpen;
};

/// The dialogs in use (each member may be empty).
JobDirDialogs& jobDirDialogs();

// The calls the commands make; each answers as Cancel when its dialog is missing.
int AskNewName(unsigned titleId, unsigned promptId, unsigned kind, std::string& text);
/// The selection; an empty list shows emptyId and gives 3 before any dialog.
int SelectFromDirList(NkDataArray& list, unsigned titleId, unsigned emptyId, std::string& chosen);
int AskForFolder(
    unsigned titleId, const std::string& start, bool browser, int mode, std::string& folder);
std::unique_ptr<JobProgress> StartProgress(const std::string& text, unsigned total);
/// Advances a progress window that may be missing.
void StepProgress(const std::unique_ptr<JobProgress>& progress);
/// Sets a progress window that may be missing to a count of steps done.
void SetProgressPosition(const std::unique_ptr<JobProgress>& progress, unsigned done);
/// GetCurrentDoc: whether the host has a document open.
bool IsDocumentOpen();

} // namespace vq4
