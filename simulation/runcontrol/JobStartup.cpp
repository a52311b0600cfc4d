// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start and shut-down of the engine for one job, and process snapshots.
#include "simulation/runcontrol/JobStartup.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/JobDefaults.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/MixRuleCheck.h"
#include "services/jobfiles/VersionConverters.h"
#include "simulation/runcontrol/RealTimeRun.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char* const MessageFileName = "DOROV.MSG";
const char* const ThermoMessageFileName = "VQTHERM.MSG";

short openReadOnly(const std::string& path)
{
    if (path.empty())
        return -1;
    const int fd = tav::fileOpen(tav::resolveCase(path).c_str(), tav::OpenReadOnly);
    return short(fd);
}

void loadRecordFiles()
{
    // The settings file counts the job's units: a unit file that is missing or holds none of
    // them would open a job without its flowsheet, and saving it would lose the units for good.
    const short unitsNamed = nunit;
    Load_Stream_Data(infile);
    Load_Species_Data(infile);
    Load_Eqs_Data(infile);
    Load_StreamPSD_Data(infile);
    if (unitsNamed > 0 && tav::allUnitIds().empty()) {
        const std::string name = std::string(infile) + ".EQS";
        const std::string path = tav::resolveCase(name);
        tav::refuseDamagedJob("Record file " + tav::currentDirectory() + "/" + path +
                              (tav::fileExists(path) ? " holds no unit" : " is missing") +
                              ", but the job settings file names " + std::to_string(unitsNamed) +
                              " unit(s). The job is not opened.");
    }
}

} // namespace

namespace {
std::string s_messageFileFault;
} // namespace

const std::string& openedMessageFileFault()
{
    return s_messageFileFault;
}

void ctalkmsg_startup()
{
    std::snprintf(vq_path, sizeof vq_path, "%s", Get_System_Pfx());
    if (fh_msg >= 0)
        tav::fileClose(fh_msg);
    fh_msg = -1;
    s_messageFileFault.clear();
    std::string path;
    if (VQLang > 0) {
        path = Get_ProgLang_File(MessageFileName, 1);
        fh_msg = openReadOnly(path);
    }
    if (fh_msg < 0) {
        path = std::string(vq_path) + MessageFileName;
        fh_msg = openReadOnly(path);
    }
    // The messages are read by their place in the file: in a damaged file every message after
    // the damage would be another message's text, so none is read from it.
    if (fh_msg >= 0)
        s_messageFileFault = tav::messageFileFault(path);
    if (fh_msg >= 0 && !s_messageFileFault.empty()) {
        tav::fileClose(fh_msg);
        fh_msg = -1;
    }
    if (fh_msg < 0)
        errexit();
}

void ctalkmsg_shutdown()
{
    if (fh_msg >= 0)
        tav::fileClose(fh_msg);
    fh_msg = -1;
}

void talk_startup(std::vector<std::string>* list)
{
    tav::allocateCurrentRecords();
    if (fh_therm_msg >= 0)
        tav::fileClose(fh_therm_msg);
    fh_therm_msg = -1;
    if (VQLang > 0)
        fh_therm_msg = openReadOnly(Get_ProgLang_File(ThermoMessageFileName, 1));
    if (fh_therm_msg < 0)
        fh_therm_msg = openReadOnly(std::string(Get_System_Pfx()) + ThermoMessageFileName);
    deflt();
    jobin();
    if (tav::jobRefused())
        return; // a job of a newer version is not opened
    loadRecordFiles();
    if (tav::jobRefused())
        return;
    localCompUF = tav::fileExists(tav::resolveCase("NkPDATA.UF")) ? 1 : 0;
    tav::upgradeJobVersion();
    (void)Cuam_bridge.m_fnLoadDLL_and_Redirect_Function_Pointers();
    if (list) {
        // Every user-added mixing rule of the job must be served by the library just loaded.
        const UsrAddMixRuleCheck check(&misc_settings, &Cuam_bridge);
        list->insert(list->end(), check.m_messages.begin(), check.m_messages.end());
    }
    FreeProcessAllPendingVariables();
}

void talk_startup()
{
    talk_startup(nullptr);
}

void talk_shutdown()
{
    if (infile[0] != '\0' && !tav::jobRefused()) {
        GoToJobDir();
        jobsave();
        Flush_All_Recs();
        KillOTSTimer();
        if (nfile > 0) {
            std::string name = std::string(infile) + std::to_string(nfile - 1) + ".doc";
            std::replace(name.begin(), name.end(), ' ', '_');
            tav::deleteFile(tav::resolveCase(name));
        }
    }
    if (fh_therm_msg >= 0)
        tav::fileClose(fh_therm_msg);
    fh_therm_msg = -1;
    free_cpdata();
    free_elec();
    tav::resetEngineJob();
    localCompUF = 0;
    Dynamics = 0;
    infile[0] = '\0';
}

void ClearJobName()
{
    Free_CStream_Mem();
    Free_CUnit_Mem();
    Free_CSpecies_Mem();
    KillOTSTimer();
}
