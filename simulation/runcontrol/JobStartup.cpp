// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start and shut-down of the engine for one job, and process snapshots.
#include "simulation/runcontrol/JobStartup.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/DynaSchedule.h"
#include "engine/MessageFile.h"
#include "engine/RecordFiles.h"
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
#include "services/RecordSetup.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/MixRuleCheck.h"
#include "services/jobfiles/VersionConverters.h"
#include "simulation/runcontrol/RealTimeRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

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

/// The job's files that a run reads whole as one record (its record set-up and its dynamic
/// schedule) are judged as the job opens, as its record files are as they load: one that is
/// damaged refuses the job by name, and a copy of it as found is kept beside it. A schedule
/// that is empty or missing is none (it is made from the settings' times) while the job has not
/// run in time; once it has, an empty one is a schedule emptied and a missing one a schedule
/// lost, and a schedule made up in its place would run the job again from where it stopped.
/// One may hold more than its record, of which only the record is read.
void judgeWholeRecordFiles()
{
    using Check = std::string (*)(const std::string&);
    // The schedule's times are the user's, which the data check judges by name; here only
    // what makes it no schedule: cut within its record, or a count of segments it cannot hold.
    const auto schedule = [](const std::string& bytes) {
        if (bytes.empty() && system_time > 0.0f) {
            char reached[40];
            std::snprintf(reached, sizeof reached, "%g", double(system_time));
            return "it is empty, while the job's run has reached " + std::string(reached) + " min";
        }
        if (bytes.empty())
            return std::string();
        if (bytes.size() < sizeof(DYNA_SCHEDULE))
            return tav::scheduleFault(bytes);
        DYNA_SCHEDULE record;
        std::memcpy(&record, bytes.data(), sizeof record);
        if (record.nentries < 0 || record.nentries > 20)
            return "it names " + std::to_string(record.nentries) +
                   " segments; a schedule has 0 to 20";
        return std::string();
    };
    const std::pair<const char*, Check> files[] = {
        {"record set-up file", recordSetupFault},
        {"schedule file", +schedule},
    };
    const std::string names[] = {GetRecordSUFileName(), std::string(infile) + ".SCH"};
    for (std::size_t k = 0; k < std::size(files); ++k) {
        const std::string path = tav::resolveCase(names[k]);
        if (!tav::fileExists(path)) {
            if (k == 1 && system_time > 0.0f) {
                char reached[40];
                std::snprintf(reached, sizeof reached, "%g", double(system_time));
                const std::string shown =
                    !path.empty() && path[0] == '/' ? path : tav::currentDirectory() + "/" + path;
                tav::refuseDamagedJob("The schedule file " + shown +
                                      " is missing, while the job's run has reached " +
                                      std::string(reached) + " min. The job is not opened.");
                return;
            }
            continue;
        }
        std::string bytes;
        const std::string fault =
            tav::readFile(path, bytes) ? files[k].second(bytes) : "it cannot be read";
        if (fault.empty())
            continue;
        const std::string shown =
            !path.empty() && path[0] == '/' ? path : tav::currentDirectory() + "/" + path;
        const std::string kept = tav::keepDamagedCopy(path);
        tav::refuseDamagedJob("The " + std::string(files[k].first) + " " + shown +
                              " is damaged: " + fault + "; " +
                              (kept.empty() ? "no copy of the file as found could be made"
                                            : "the file as found is kept as " + kept) +
                              ". The job is not opened.");
        return;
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
    tav::dropForgottenDescribedUnits();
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
    judgeWholeRecordFiles();
    if (tav::jobRefused())
        return;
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
    // What the job's files did not take with them is gone with the job.
    tav::dropForgottenDescribedUnits();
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
