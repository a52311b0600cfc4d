// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The snap shot commands of a flowsheet job: the whole process state of the case (stream and
/// unit records) saved under another name in the job folder and loaded again, and the state the
/// run control keeps before each steady-state run ("_Last").
#include "flowsheet/LoggerDocSnapshots.h"

#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/studies/StudyScratch.h"

#include <cstdio>
#include <string>
#include <strings.h>

namespace {

const char* const SettingsSection = "Settings";
const char* const HideExplanationKey = "HideSnapShotMsg";
const char* const MarkerFilter = "Job Files (*.snc *.SNC)";
const char* const MarkerSuffix = "snc";

/// The base path (folder and name) of the open case.
std::string caseBase()
{
    return Get_Job_File(infile);
}

} // namespace

namespace tav {

bool readSnapshotMarker(const std::string& path, std::string& line)
{
    std::string text;
    if (!readFile(resolveCase(nativePath(path)), text))
        return false;
    line = text.substr(0, text.find('\n'));
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::string loadSnapshotOfCase(const std::string& path, const std::string& caseBase)
{
    std::string taker;
    if (!readSnapshotMarker(path, taker))
        return {};
    if (strcasecmp(taker.c_str(), caseBase.c_str()) != 0) {
        // The case named may be any text of the file: it is shown as far as it fits.
        char text[1400];
        std::snprintf(text, sizeof text,
                      "This snap file was created by job/case %s and can be loaded by the same "
                      "job/case only.",
                      taker.c_str());
        return text;
    }
    LoadProcessSnapShot(path.c_str());
    return {};
}

} // namespace tav

void CLoggerDoc::OnFileSnapshot()
{
    const auto& link = tav::flowsheetFrameLink();
    // Only the exact "Yes" hides the explanation.
    if (tav::getProfileString(SettingsSection, HideExplanationKey, "No") != "Yes" &&
        link.snapshotExplanation)
        tav::writeProfileString(SettingsSection, HideExplanationKey,
                                link.snapshotExplanation() ? "Yes" : "No");
    std::string path;
    if (!link.fileDialog ||
        !link.fileDialog(true, GetJobPathPrefix(), MarkerFilter, MarkerSuffix, path))
        return;
    // The studies' own snapshot name is refused by name: the next study would write over it and
    // remove it. The run control refuses a name of the open case itself and says so.
    if (const std::string fault = tav::studyScratchNameFault(path); !fault.empty()) {
        tav::host().messageBox("The snapshot " + path + " cannot be taken: " + fault +
                                   ". Nothing was written.",
                               "TAVRINO 5", tav::MbOk | tav::MbIconWarning);
        return;
    }
    TakeProcessSnapShot(path.c_str());
}

bool CLoggerDoc::OnFileLoadsnapshot()
{
    const auto& link = tav::flowsheetFrameLink();
    std::string path;
    if (!link.fileDialog ||
        !link.fileDialog(false, GetJobPathPrefix(), MarkerFilter, MarkerSuffix, path))
        return false;
    if (const std::string refusal = tav::loadSnapshotOfCase(path, caseBase()); !refusal.empty()) {
        tav::host().messageBox(refusal, "TAVRINO 5", tav::MbOk | tav::MbIconWarning);
        return false;
    }
    XRefreshDataBoxes();
    return true;
}

bool CLoggerDoc::OnFileLoadlastsnapshot()
{
    // The load writes the job's files back to their state before the last run: the user says so
    // first, and No (the default) leaves the job as it is.
    if (HasLastSnapShot && tav::host().messageBox(LoadLastSnapshotQuestion, "TAVRINO 5",
                                                  tav::MbYesNo | tav::MbIconQuestion |
                                                      tav::MbDefButton2) != tav::IdYes)
        return false;
    const bool loaded = HasLastSnapShot != 0;
    if (HasLastSnapShot) {
        // Loaded once: its files go after the load.
        const std::string last = caseBase() + "_Last";
        LoadProcessSnapShot(last.c_str());
        Delete_Snapshot_Files(last.c_str());
    }
    HasLastSnapShot = 0;
    XRefreshDataBoxes();
    return loaded;
}

bool CLoggerDoc::OnUpdateFileLoadlastsnapshot() const
{
    return Dynamics == 0 && HasLastSnapShot != 0 && m_bSimulationMode == 1;
}
