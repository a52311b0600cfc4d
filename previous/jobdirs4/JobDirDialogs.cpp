// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog calls of the job commands.
#include "previous/jobdirs4/JobDirDialogs.h"

#include "basekit/NkDataArray.h"
#include "previous/jobdirs4/JobDirTexts.h"

namespace vq4 {

// Forwards each question of the commands to a function held in one shared set of dialogs, and
// answers as Cancel when that function is not installed. Callers therefore need no test for a
// missing window library, and a null progress window is accepted by the stepping calls.
JobProgress::~JobProgress() = default;

JobDirDialogs& jobDirDialogs()
{
    static JobDirDialogs dialogs;
    return dialogs;
}

int AskNewName(unsigned titleId, unsigned promptId, unsigned kind, std::string& text)
{
    const auto& ask = jobDirDialogs().askName;
    return ask ? ask(titleId, promptId, kind, text) : 0;
}

int SelectFromDirList(NkDataArray& list, unsigned titleId, unsigned emptyId, std::string& chosen)
{
    // Cleared first, so that an earlier choice cannot pass for a new one.
    chosen.clear();
    if (list.GetSize() == 0) {
        JobDirInfo(JobDirString(emptyId));
        return 3;
    }
    const auto& select = jobDirDialogs().selectDir;
    const int result = select ? select(list, titleId, emptyId, chosen) : 2;
    // An OK without a selection counts as Cancel, so callers that get 1 can rely on a name being
    // present.
    return result == 1 && chosen.empty() ? 2 : result;
}

int AskForFolder(
    unsigned titleId, const std::string& start, bool browser, int mode, std::string& folder)
{
    const auto& ask = jobDirDialogs().askFolder;
    return ask ? ask(titleId, start, browser, mode, folder) : 0;
}

std::unique_ptr<JobProgress> StartProgress(const std::string& text, unsigned total)
{
    const auto& start = jobDirDialogs().progress;
    // Work with no steps, such as an empty folder, gets no window.
    return start && total > 0 ? start(text, total) : nullptr;
}

void StepProgress(const std::unique_ptr<JobProgress>& progress)
{
    if (progress)
        progress->Step();
}

void SetProgressPosition(const std::unique_ptr<JobProgress>& progress, unsigned done)
{
    if (progress)
        progress->SetPosition(done);
}

bool IsDocumentOpen()
{
    const auto& open = jobDirDialogs().documentOpen;
    return open ? open() : false;
}

} // namespace vq4
