// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic commands, the initial state and the process snapshots.
#include "simulation/runcontrol/DynamicCommands.h"

#include "engine/DynaSchedule.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/OutsideLinks.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Registry.h"
#include "platform/Strings.h"
#include "services/RecordSetup.h"
#include "services/batch/BreaRecords.h"
#include "services/checks/InputDomains.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/TlkFields.h"
#include "services/network/OutletCheck.h"
#include "services/network/PassFlags.h"
#include "services/network/RunErrors.h"
#include "services/network/UnitStatus.h"
#include "services/reports/RunResults.h"
#include "services/sizing/DynamicReliefCheck.h"
#include "simulation/runcontrol/DynamicRecording.h"
#include "simulation/runcontrol/DynamicRun.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RealTimeRun.h"
#include "simulation/runcontrol/RecycleLoop.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr short NotInDynamicMode = 2761;
constexpr short RunFromTimeZeroLine = 2854;
constexpr short RunFromTimeZeroCaption = 4455;
constexpr short RestoreCaption = 4456;
constexpr short RestartText1 = 4457;
constexpr short RestartText2 = 4458;
constexpr short RestartText3 = 4459;

constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);
constexpr short PidController = tav::unitCode(tav::UnitType::PidController);
constexpr short TimeSwitch = tav::unitCode(tav::UnitType::TimeSwitch);
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVessel = tav::unitCode(tav::UnitType::DynamicVessel);
constexpr short Ramp = tav::unitCode(tav::UnitType::RampControl);

/// Answers of the restart question: Cancel and Continue.
constexpr unsigned AnswerCancel = 3;
constexpr unsigned AnswerContinue = 11;
/// Marks a remembered answer.
constexpr unsigned Remembered = 0x4000000;
const char* const DialogSettingsKey =
    "Software\\Morvelle\\Tavrino\\TAVRINO 5\\Misc\\DialogSettings";
const char* const WarnOnRestore = "WarnOnRestore";

bool runInProgress()
{
    return while_run_sim() != 0;
}

bool realTime()
{
    return OTSTimeScale > 0.0f;
}

/// The frame of the dynamic commands: nothing during a run, message 2761 outside the dynamic
/// modes, otherwise the command with a tight enthalpy tolerance.
template <class Command>
void dynamicCommand(Command command)
{
    if (runInProgress())
        return;
    if (Dynamics == 0) {
        Disp_Error_Message(NotInDynamicMode);
        return;
    }
    const float saved = htol;
    if (!(htol > 0.001f))
        htol = 0.0001f;
    command();
    htol = saved;
    batch_colm = 0;
}

/// The restart question; true to go on. A remembered answer is given without asking; a Cancel
/// is never remembered.
bool confirmRestart(short caption)
{
    if (const unsigned kept = tav::sim::rememberedRestartAnswer(); kept != 0)
        return (kept & 0xFFFFu) != AnswerCancel;
    char c[128] = {}, a[128] = {}, b[128] = {}, d[128] = {};
    Get_Stri(caption, c);
    Get_Stri(RestartText1, a);
    Get_Stri(RestartText2, b);
    Get_Stri(RestartText3, d);
    const std::string text = std::string(a) + b + "\n\n" + d;
    const tav::MsgAnswer answer =
        tav::host().messageBox(text, c, tav::MbOkCancel | tav::MbIconInformation);
    const unsigned code = answer == tav::IdCancel ? AnswerCancel : AnswerContinue;
    if (code == AnswerCancel) {
        tav::reg::setDword(tav::reg::Hive::CurrentUser, DialogSettingsKey, WarnOnRestore, 0);
        return false;
    }
    return true;
}

std::string time0Case()
{
    return GetTime0FileName();
}

std::string jobBase()
{
    return Get_Job_File(infile);
}

/// The time-zero case counts as present when its stream file exists and is not empty.
bool time0CasePresent()
{
    std::string bytes;
    return tav::readFile(tav::resolveCase(time0Case() + ".str"), bytes) && !bytes.empty();
}

void removeTime0File(const char* ext)
{
    std::remove(tav::resolveCase(time0Case() + "." + ext).c_str());
}

void reloadRecords(const char* base)
{
    Load_Stream_Data(base);
    Load_Eqs_Data(base);
    Load_Species_Data(base);
    Load_StreamPSD_Data(base);
}

/// The time-zero case copied back over the job, and the records read again.
void copyTime0Back()
{
    removeTime0File("xdr");
    Copy_Case_Files(jobBase().c_str(), time0Case().c_str());
    reloadRecords(infile);
}

void resetScheduleTimes()
{
    system_time = 0.0f;
    if (!dyna_sch)
        return;
    dyna_sch->schedule_time = 0.0f;
    dyna_sch->current = 0;
    for (int i = 0; i < std::clamp<int>(dyna_sch->nentries, 0, 20); ++i)
        dyna_sch->elapsed[i] = 0.0f;
}

float floatAt(const std::vector<unsigned char>& r, int at)
{
    float v = 0.0f;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

void setFloatAt(std::vector<unsigned char>& r, int at, float v)
{
    std::memcpy(r.data() + at, &v, sizeof v);
}

/// A unit file read whole into `rec` of `size` bytes (missing or short: zeros); the handle, or
/// -1 when it cannot be opened.
short readUnitFile(short id, const char* kind, std::vector<unsigned char>& rec, std::size_t size)
{
    rec.assign(size, 0);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, kind, &notEmpty);
    if (fd >= 0 && tav::fileReadAt(fd, rec.data(), size, 0) != std::int64_t(size))
        std::fill(rec.begin(), rec.end(), 0);
    return fd;
}

void writeUnitFile(short fd, const std::vector<unsigned char>& rec)
{
    (void)tav::fileWriteAt(fd, rec.data(), rec.size(), 0);
    tav::fileClose(fd);
}

/// The entries of a table of 20 times (bytes at `times`, values 80 bytes later) whose value is
/// above 0 move to its front with their time less `hours`; the other places are cleared.
void shiftTable(
    std::vector<unsigned char>& rec, int times, int count, int valueOffset, double hours)
{
    std::vector<std::pair<float, float>> kept;
    for (int k = 0; k < count; ++k) {
        const float v = floatAt(rec, times + valueOffset + 4 * k);
        if (v > 0.0f)
            kept.emplace_back(float(floatAt(rec, times + 4 * k) - hours), v);
    }
    for (int k = 0; k < count; ++k) {
        const bool used = std::size_t(k) < kept.size();
        setFloatAt(rec, times + 4 * k, used ? kept[std::size_t(k)].first : 0.0f);
        setFloatAt(rec, times + valueOffset + 4 * k, used ? kept[std::size_t(k)].second : 0.0f);
    }
}

void shiftBatchReactor(EBUFFER& e, double t)
{
    std::vector<unsigned char> rec;
    const short fd = readUnitFile(e.id, "BR_C", rec, 4572);
    float* p = e.params - 1;
    const int m = std::clamp(int(p[16]) + int(p[17]), 0, 7);
    p[59] = p[19];
    setFloatAt(rec, 1872, p[19]);
    for (int q = 0; q < m; ++q) {
        setFloatAt(rec, 1980 + 200 * q, p[28 + q]);
        p[66 + 5 * q] = p[28 + q];
        setFloatAt(rec, 1976 + 200 * q, p[21 + q]);
        p[67 + 5 * q] = p[21 + q];
        const float ratio =
            float(floatAt(rec, 1996 + 200 * q) / (double(floatAt(rec, 1888 + 200 * q)) + 1e-10));
        setFloatAt(rec, 2016 + 200 * q, ratio);
        p[68 + 5 * q] = ratio;
    }
    const int n = std::clamp<int>(nc, 0, 200);
    std::memmove(rec.data(), rec.data() + 832, std::size_t(n) * 4);
    for (int k = 0; k < 5; ++k)
        setFloatAt(rec, 800 + 4 * k, floatAt(rec, 1632 + 4 * k));
    p[57] = floatAt(rec, 804);
    p[58] = floatAt(rec, 812);
    const double hours = t / 60.0;
    shiftTable(rec, 3604, 20, 80, hours);
    if (int(p[44]) == 1)
        ShiftReactorProfileTimes(1, e.id, t);
    shiftTable(rec, 3766, 20, 80, hours);
    if (int(p[45]) == 1)
        ShiftReactorProfileTimes(2, e.id, t);
    shiftTable(rec, 3280, 20, 80, hours);
    shiftTable(rec, 3442, 20, 80, hours);
    if (fd >= 0)
        writeUnitFile(fd, rec);
    Update_BR_TQ_Profile(&e, t);
}

/// The ramp's points whose value is not 0 are kept in order, their times less t. A table's times
/// are minutes from the start of the run, never before it: the points that fall before the new
/// start are folded into one at time 0 with the value the table has there (linear between the
/// points around it, the last point's past the table's end), so that the ramp goes on as it was.
void shiftRamp(EBUFFER& e, double t)
{
    float* p = e.params - 1;
    std::vector<std::pair<float, float>> given;
    for (int n = 11; n <= 30; ++n)
        if (p[n + 20] != 0.0f)
            given.emplace_back(float(p[n] - t), p[n + 20]);
    for (int n = 51; n <= 211; n += 2)
        if (p[n + 1] != 0.0f)
            given.emplace_back(float(p[n] - t), p[n + 1]);
    std::vector<std::pair<float, float>> points;
    bool past = false;
    std::pair<float, float> last {0.0f, 0.0f};
    for (const auto& point : given) {
        if (point.first < 0.0f) {
            past = true;
            last = point;
            continue;
        }
        if (past && points.empty() && point.first > 0.0f) {
            const double w = -double(last.first) / (double(point.first) - double(last.first));
            points.emplace_back(0.0f, float(double(last.second) +
                                            (double(point.second) - double(last.second)) * w));
        }
        points.push_back(point);
    }
    if (past && points.empty())
        points.emplace_back(0.0f, last.second);
    for (int n = 11; n <= 50; ++n)
        p[n] = 0.0f;
    for (int n = 51; n <= 212; ++n)
        p[n] = 0.0f;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k < 20) {
            p[11 + k] = points[k].first;
            p[31 + k] = points[k].second;
        } else {
            const std::size_t j = k + 1; // the k-th point beyond 20, counted from 21
            p[2 * j + 9] = points[k].first;
            p[2 * j + 10] = points[k].second;
        }
    }
}

} // namespace

unsigned tav::sim::rememberedRestartAnswer()
{
    const auto v =
        tav::reg::getDword(tav::reg::Hive::CurrentUser, DialogSettingsKey, WarnOnRestore);
    return v && (*v & Remembered) ? *v : 0u;
}

bool EditDynamicSchedule()
{
    if (runInProgress() || !dyna_sch)
        return false;
    if (Dynamics == 0 || Dynamics == 2)
        Dynamics = 1;
    DYNA_SCHEDULE& s = *dyna_sch;
    s.schedule_time = system_time;
    if (!(s.duration[0] > 0.0f))
        s.duration[0] = overall_time;
    if (!(s.time_step[0] > 0.0f))
        s.time_step[0] = float(system_time_step);
    if (s.nentries < 1)
        s.nentries = 1;
    for (int i = 0; i < 20; ++i)
        s.target[i] = float(Var_Show(s.target[i], s.target_unit[i]));
    const bool confirmed = Do_SS_Form("DYNASCH", &s, 0, 0, sizeof s) > 0;
    for (int i = 0; i < 20; ++i)
        s.target[i] = float(Var_Put(s.target[i], s.target_unit[i]));
    // Segments without a length are closed up by the later ones.
    for (int i = 0; i < 20; ++i) {
        if (s.duration[i] > 0.0f)
            continue;
        int j = i + 1;
        while (j < 20 && !(s.duration[j] > 0.0f))
            ++j;
        if (j >= 20)
            break;
        auto move = [&](auto& field) {
            field[i] = field[j];
            field[j] = {};
        };
        move(s.duration);
        move(s.time_step);
        move(s.stop_kind);
        move(s.stop_test);
        move(s.stop_object);
        move(s.stop_item);
        move(s.target);
        move(s.target_unit);
        move(s.tolerance);
        move(s.segment_flag);
        move(s.elapsed);
    }
    overall_time = s.duration[0];
    return confirmed;
}

bool DynaSetRunTime()
{
    bool confirmed = false;
    dynamicCommand([&confirmed] { confirmed = EditDynamicSchedule(); });
    return confirmed;
}

void SaveTimeZeroState()
{
    if (runInProgress())
        return;
    autosave();
    Flush_All_Recs();
    Keep_Case_Copy(time0Case().c_str(), jobBase().c_str());
    for (const char* ext : {"vqx", "cpf", "xdr"})
        RemoveTime0FileExt(ext);
}

void RunFromTimeZero(int force)
{
    if (runInProgress())
        return;
    if (system_time > 0.0f && force < 1 && !confirmRestart(RunFromTimeZeroCaption))
        return;
    // A schedule that starts from the steady solution is solved steady first, by every command
    // that runs from time zero; a steady run that does not solve the flowsheet starts nothing,
    // and its messages say why.
    if (!DynaSteadyStart())
        return;
    const bool loaded = ReadRecordSU() == 1;
    DeleteHistoryFiles();
    bool start = true;
    if (!time0CasePresent()) {
        const short savedLocal = local_run;
        local_run = 0;
        std::vector<short> all(32000, 0);
        start = data_check(all.data()) > 0;
        local_run = savedLocal;
        if (start)
            SaveTimeZeroState();
        else
            tav::sim::setRunRefused(true);
    } else {
        copyTime0Back();
    }
    if (Dynamics == 0 || Dynamics == 2)
        Dynamics = 1;
    resetScheduleTimes();
    Disp_Status_Line();
    Display_Dynamic_Time();
    nstr_rec = nuop_rec = 0;
    next_time_min = rsu ? NextRecordingTime(*rsu, 0.0f) : 0.0f;
    if (start) {
        // A relief check runs its vessel alone; otherwise the whole flowsheet runs.
        std::vector<short> list(50, 0);
        short count = 0;
        if (const short unit = GetDRunUnit(); unit > 0)
            list[0] = unit, count = 1;
        prnmsg(RunFromTimeZeroLine);
        Run_Simulation(list.data(), count, 0);
    }
    if (loaded)
        FreeRecordSU();
}

void DynaRunFromTimeZero(int force)
{
    if (realTime() && OTSTimerON != 0)
        return;
    dynamicCommand([force] {
        if (system_time > 1e-10f && (RunOneStep > 0 || AllowDynaEdit != 0))
            OTSTimerStep();
        else
            RunFromTimeZero(force);
    });
}

void DynaRunFromTimeZero()
{
    DynaRunFromTimeZero(1);
}

bool DynaSteadyStart()
{
    if (!dyna_sch || dyna_sch->steady_start != 1 || system_time > 0.0f || time0CasePresent() ||
        runInProgress())
        return true;
    // As a user does in the window before a run from time zero: the whole flowsheet solved in a
    // steady run, whose state the run from time zero then keeps as its time zero.
    DLL_dspmsg("\n The steady run that gives the dynamic run its time zero.\n");
    const short mode = Dynamics;
    Dynamics = 0;
    std::vector<short> all(50, 0);
    (void)dorov(all.data(), 0, 0);
    Dynamics = mode;
    int converged = 1, errors = 0, warnings = 0, waiting = 0;
    GetSimulationStatus(&converged, &errors, &warnings, &waiting);
    if (converged == 0 || errors > 0 || waiting > 0 || tav::lastPassNotConverged() || iconvg == 1 ||
        Esc_Calc != 0) {
        DLL_dspmsg("\n The steady run did not solve the flowsheet; the dynamic run does not "
                   "start.\n");
        return false;
    }
    return true;
}

void DynaContinue()
{
    dynamicCommand([] {
        if (system_time > 0.0f)
            OTSTimerStep();
        else
            RunFromTimeZero(0);
    });
}

void RestoreInitialState(int force)
{
    if (runInProgress())
        return;
    if (system_time > 0.0f && force < 1 && !confirmRestart(RestoreCaption))
        return;
    // The job goes back to time zero whole or stays as it is: every file of the time-zero case
    // is read, and every file of the job it writes over can be written (no folder, no link),
    // before one file is copied or removed.
    std::string fault = Case_Files_Fault(time0Case().c_str(), "");
    if (fault.empty())
        fault = Case_Files_Fault(jobBase().c_str(), time0Case().c_str());
    if (fault.empty() && time0CasePresent())
        fault = tav::snapshotFault(time0Case());
    if (!fault.empty()) {
        tav::host().messageBox("The job cannot be put back to its time zero: " + fault +
                                   ". The job and its time-zero case are left as they were.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    if (realTime())
        KillOTSTimer();
    // The job's files take the time-zero case's together or not at all.
    tav::JobChange change(jobBase());
    if (const std::string kept = change.fault(); !kept.empty()) {
        tav::host().messageBox("The job cannot be put back to its time zero: " + kept +
                                   ". The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    if (!time0CasePresent())
        SaveTimeZeroState();
    removeTime0File("xdr");
    Copy_Case_Files(jobBase().c_str(), time0Case().c_str());
    if (const std::string failed = change.failedWrite(); !failed.empty()) {
        (void)change.putBack();
        reloadRecords(infile);
        tav::host().messageBox("The job could not be put back to its time zero (" + failed +
                                   "). The job and its time-zero case are left as they were.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    reloadRecords(infile);
    Delete_Case_Files(time0Case().c_str());
    if (const std::string undone = change.commit(); !undone.empty()) {
        reloadRecords(infile);
        tav::host().messageBox("The job was not put back to its time zero: " + undone + ".",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    resetScheduleTimes();
    // What the run noted (a unit's failure at a later time) is not the state of time zero; the
    // boxes show the verdict the restored records hold.
    tav::clearRunWarnings();
    Disp_Status_Line();
    Display_Dynamic_Time();
    RefreshDataBoxes();
    if (HasDataMap != 0)
        ExecDataMap(0, 0, nullptr);
    ColorAllIDs(0);
    ColorAllIDs(ShowErrorColor);
}

void DynaRestoreInitialState(int force)
{
    dynamicCommand([force] { RestoreInitialState(force); });
}

void DynaRestoreInitialState()
{
    DynaRestoreInitialState(1);
}

void ShiftReactorProfileTimes(int profile, short unit, double t)
{
    std::vector<unsigned char> rec;
    const short fd = readUnitFile(unit, "ACF", rec, 1604);
    if (fd < 0)
        return;
    // Profile 1: times at byte 2, values at 402; profile 2: times at 804, values at 1204.
    const int times = profile == 1 ? 2 : 804;
    shiftTable(rec, times, 100, 400, t / 60.0);
    writeUnitFile(fd, rec);
}

void ShiftUnitTimeOrigin(double t)
{
    if (realTime())
        KillOTSTimer();
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
            continue;
        float* p = e.params - 1;
        auto shift = [t](float& v) {
            if (v != 0.0f)
                v = float(v - t);
        };
        switch (e.type) {
        case DynamicVessel:
            p[21] = p[43];
            p[22] = p[44];
            break;
        case PidController:
            shift(p[35]);
            shift(p[36]);
            break;
        case unitCode(UnitType::Scds):
        case unitCode(UnitType::Tower):
        case unitCode(UnitType::TowerPlus): {
            std::vector<unsigned char> rec;
            const short fd = readUnitFile(id, "INIT", rec, 1518);
            std::int16_t applies = 0;
            std::memcpy(&applies, rec.data(), sizeof applies);
            const float start = floatAt(rec, 46);
            if (fd >= 0) {
                if (start != 0.0f && applies == 1)
                    setFloatAt(rec, 46, float(start - t / 60.0));
                writeUnitFile(fd, rec);
            }
            continue;
        }
        case TimeSwitch:
            for (int k = 0; k < 8; ++k) {
                shift(p[2 + 3 * k]);
                shift(p[3 + 3 * k]);
            }
            break;
        case BatchReactor:
            shiftBatchReactor(e, t);
            break;
        case Ramp:
            // A signal of 0 or 4 is the time table; the random and sine signals read none.
            if (int(p[6]) != 0 && int(p[6]) != 4)
                continue;
            shiftRamp(e, t);
            break;
        default:
            continue;
        }
        Put_Unit_Rec(&e, id);
    }
}

void SetAsInitialState()
{
    if (runInProgress() || system_time < 1e-10f)
        return;
    if (realTime())
        KillOTSTimer();
    // The job's records and unit files, its settings and schedule at the new time zero and the
    // removal of the old time-zero case change together or not at all.
    tav::JobChange change(jobBase());
    if (const std::string fault = change.fault(); !fault.empty()) {
        tav::host().messageBox("The current state cannot be made the initial state: " + fault + ".",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.type > 0) {
            e.run_error = 0;
            Put_Unit_Rec(&e, id);
        }
    }
    IResetInitialState = 1;
    ShiftUnitTimeOrigin(system_time);
    resetScheduleTimes();
    autosave();
    Flush_All_Recs();
    Delete_Case_Files(time0Case().c_str());
    if (const std::string undone = change.commit(); !undone.empty())
        tav::host().messageBox("The current state was not made the initial state: " + undone + ".",
                               "Tavrino", tav::MbOk | tav::MbIconError);
    Disp_Status_Line();
    Display_Dynamic_Time();
}

namespace {

/// What makes the files named `base` another job's rather than a snapshot of the job `job`
/// ("" when nothing does): a drawing, which a snapshot never has, or a job's settings without
/// the marker every snapshot has. When `own` is set, a snapshot whose marker names another job
/// is that job's too.
std::string anotherJobsFiles(const std::string& base, const std::string& job, bool own)
{
    // By the names a snapshot writes: the base exactly, its extension in capitals or in small
    // letters. A file whose name differs in another letter's case is no file of the snapshot's
    // and is never written over by it.
    const auto fileOf = [&](const char* ext) -> std::string {
        std::string lower = ext;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        tav::FileStatus st;
        for (const std::string& e : {std::string(ext), lower})
            if (tav::fileStatus(base + e, st))
                return base + e;
        return {};
    };
    if (const std::string drawing = fileOf(".VQX"); !drawing.empty())
        return base + " is another job (" + drawing + " is its drawing), not a snapshot";
    const std::string markerFile = fileOf(".SNC");
    std::string named;
    if (markerFile.empty() || !tav::readFile(markerFile, named)) {
        if (const std::string settings = fileOf(".TLK"); !settings.empty())
            return base + " is another job (" + settings +
                   " is its settings file, and it has no snapshot marker " + base +
                   ".SNC), not a snapshot";
        // Files under the name that no snapshot wrote (a user's own report.STR or plant.xml)
        // are not written over either: every snapshot leaves its marker beside them.
        for (const char* ext : {".STR", ".EQS", ".SPE", ".XML", ".SCH", ".OUT", ".EGU", ".COP"})
            if (const std::string file = fileOf(ext); !file.empty())
                return file + " is a file no snapshot wrote (there is no snapshot marker " + base +
                       ".SNC beside it)";
        return {};
    }
    // By the job's code: a job folder copied elsewhere keeps its snapshots.
    const auto code = [](std::string path) {
        path = tav::nativePath(path.substr(0, path.find_first_of("\r\n")));
        return path.substr(path.find_last_of('/') + 1);
    };
    if (own && strcasecmp(code(named).c_str(), code(job).c_str()) != 0)
        return base + " is a snapshot of another job (" + code(named) + ")";
    return {};
}

/// The job whose name the snapshot name `base` is ("" when it is no job's): the job `job`
/// itself in any letter case, or another job of the folder the snapshot is written in (its
/// settings or its drawing under that name, and no snapshot marker of its own beside them) in
/// other letters. A file is found by its name in any letter case, so such a snapshot's files
/// would be taken for that job's, and the job's for the snapshot's. Another job's name written
/// as it is is judged by anotherJobsFiles.
std::string jobNamedLike(const std::string& base, const std::string& job)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path snapshot = fs::absolute(fs::path(tav::nativePath(base)), ec);
    const fs::path own = fs::absolute(fs::path(tav::nativePath(job)), ec);
    const std::string stem = snapshot.filename().string();
    const fs::path folder = snapshot.parent_path();
    const bool ownFolder = folder.lexically_normal() == own.parent_path().lexically_normal() ||
                           fs::equivalent(folder, own.parent_path(), ec);
    if (ownFolder && tav::iequals(stem, own.filename().string()))
        return own.filename().string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path().filename();
        const std::string ext = entry.extension().string();
        const std::string other = entry.stem().string();
        if (other == stem || !tav::iequals(other, stem) ||
            !(tav::iequals(ext, ".TLK") || tav::iequals(ext, ".VQX")))
            continue;
        if (!tav::nameTaken((folder / (other + ".SNC")).string()) &&
            !tav::nameTaken((folder / (other + ".snc")).string()))
            return other;
    }
    return {};
}

/// The marker of a snapshot of job `job`: the job on its first line (every reader of a marker
/// reads that line alone), then the messages the run that left the state gave its units (the
/// rule a failed unit broke, the value it could not reach), one a line as "<unit>\t<text>", so
/// that the state loaded again names its failures as the run did.
std::string snapshotMarker(const std::string& job)
{
    std::string marker = job + "\n";
    for (short id : tav::allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        std::vector<std::string> said = tav::unitRunWarnings(id);
        const std::string named = "Error: unit " + tav::unitName(e) + " ";
        for (const std::string& w : tav::runWarnings())
            if (w.rfind(named, 0) == 0 && std::find(said.begin(), said.end(), w) == said.end())
                said.push_back(w);
        for (const std::string& w : said)
            if (w.find('\n') == std::string::npos)
                marker += std::to_string(id) + "\t" + w + "\n";
    }
    // Then the run's summary as it left it in the folder, a line of it after a tab each (a line
    // no reader of the messages takes), so that the job holds it again once the state is loaded
    // and names the same verdicts when it is opened from disk.
    if (std::string summary; tav::readFile(Get_Job_File("ErrSum.Txt"), summary)) {
        std::istringstream lines(summary);
        for (std::string line; std::getline(lines, line);)
            marker += "\t" + line + "\n";
    }
    return marker;
}

/// The run summary the marker of snapshot `base` kept (snapshotMarker): "" when it kept none.
std::string keptSummary(const std::string& base)
{
    std::ifstream marker(tav::resolveCase(base + ".SNC"));
    std::string line, summary;
    if (!marker || !std::getline(marker, line))
        return summary;
    while (std::getline(marker, line))
        if (!line.empty() && line.front() == '\t')
            summary += line.substr(1) + "\n";
    return summary;
}

/// Notes again the failure messages the marker of snapshot `base` kept (snapshotMarker), of the
/// units the loaded state holds without results: a unit calculated in it has none of them.
void restoreSnapshotMessages(const std::string& base)
{
    std::ifstream marker(tav::resolveCase(base + ".SNC"));
    std::string line;
    if (!marker || !std::getline(marker, line))
        return;
    while (std::getline(marker, line)) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const short id = short(std::atoi(line.substr(0, tab).c_str()));
        const std::string text = line.substr(tab + 1);
        EBUFFER e {};
        if (id <= 0 || Get_Unit_Rec(&e, id) != 0 || text.rfind("Error", 0) != 0 ||
            !(tav::endedWithError(e) || tav::unitWithoutResults(e)))
            continue;
        tav::noteUnitRunWarning(id, text);
    }
}

/// The line a snapshot's marker holds while its files are being written: a marker with it names
/// the snapshot's job (so that the name is taken again by that job) but no whole snapshot.
constexpr const char* TakingLine = "being taken";

/// True when the marker text `marker` is that of a snapshot whose files were not all written.
bool markerOfCutSnapshot(const std::string& marker)
{
    std::istringstream lines(marker);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == TakingLine)
            return true;
    }
    return false;
}

/// The job's list of snapshots, as its folder spells it.
std::string snapshotListPath()
{
    return tav::resolveCase(std::string(infile) + ".SNX");
}

/// Adds the snapshot `name` to the job's list of snapshots (written whole) unless it is listed.
bool listSnapshot(const char* name)
{
    const std::string list = snapshotListPath();
    std::string text;
    (void)tav::readFile(list, text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line == name)
            return true;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return tav::writeFileAtomic(list, text + name + "\n");
}

/// The snapshot's own files: its marker saying it is being taken, the job's list naming it (when
/// `listed`: a scratch snapshot, a study's removed when it ends, leaves the list as it was), the
/// job's files copied (an old snapshot's files of the name first removed, so that
/// none of them stays beside the new ones), then its whole marker. A snapshot cut on the way never
/// has a whole marker, and the list names it before any of its files but the marker is written:
/// a list never misses a snapshot of the job (a name it holds without a snapshot's whole marker
/// is none, and nothing of it is removed with the job's snapshots). All of it is written in one
/// change, so that a cut puts the list back with the snapshot.
bool writeSnapshotFiles(const char* name, const std::string& job, bool listed)
{
    const std::string marker = snapshotMarker(job);
    Delete_Snapshot_Files(name);
    const std::string native = tav::nativePath(name);
    if (const std::size_t slash = native.find_last_of('/');
        slash != std::string::npos && slash > 0 && !tav::directoryExists(native.substr(0, slash)))
        tav::createDirectory(native.substr(0, slash));
    if (!tav::writeFileAtomic(std::string(name) + ".SNC", job + "\n" + TakingLine + "\n"))
        return false;
    if (listed && !listSnapshot(name))
        return false;
    DynaSnapShot(name, job.c_str());
    return tav::writeFileAtomic(std::string(name) + ".SNC", marker);
}

} // namespace

void TakeProcessSnapShot(const char* path, bool listed)
{
    char name[600] = {};
    std::snprintf(name, sizeof name, "%s", path ? path : "");
    ChangeExt(name, "");
    const std::string job = jobBase();
    const std::string given(name);
    if (given.empty() || given.back() == '/') {
        tav::host().messageBox("The snapshot needs a file name. Nothing was written.", "Tavrino",
                               tav::MbOk | tav::MbIconError);
        return;
    }
    // Neither the job's name nor another job's, in any letter case: a file is found by its
    // name in any letter case, so the snapshot's files would be taken for that job's.
    if (const std::string named = jobNamedLike(given, job); !named.empty()) {
        const std::string code = job.substr(job.find_last_of('/') + 1);
        const std::string stem = given.substr(given.find_last_of('/') + 1);
        const std::string cased =
            stem == named ? std::string()
                          : " in other letters, and a file is found by its name in any letter case";
        tav::host().messageBox(
            (named == code ? "Snapshot file name must be different from the current job/case "
                             "name: " +
                                 given + " is the job's name " + code
                           : "Snapshot file name must be different from the name of another "
                             "job: " +
                                 given + " is the name of the job " + named + " of its folder") +
                cased + ". Nothing was written.",
            "Tavrino", tav::MbOk | tav::MbIconWarning);
        return;
    }
    // Every name the snapshot writes is a plain file or free before one is written.
    if (const std::string blocked = Case_Files_Fault(name, job.c_str()); !blocked.empty()) {
        tav::host().messageBox("The snapshot " + std::string(name) +
                                   " cannot be taken: " + blocked + ". Nothing was written.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // Another job's files, or its snapshot, are never written over by this job's snapshot.
    if (const std::string other = anotherJobsFiles(name, job, true); !other.empty()) {
        tav::host().messageBox("The snapshot " + std::string(name) + " cannot be taken: " + other +
                                   ". Nothing was written.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // The snapshot's own files are a case of their own beside the job's: where no change of the
    // job's folder is under way, they are written as one change of that case, under its lock, so
    // that a program ended while writing them leaves them for the next opener of the folder to
    // put back whole (the old snapshot, or none). The job's files are saved first, as one change
    // of the job's. A snapshot under one of the job's own names (its last run's case), or one
    // taken while a change of the folder is under way (a run's, a study's), is written with
    // that change.
    // (A snapshot kept in another folder than the job's is written with the job's change.)
    const std::string folder = job.substr(0, job.find_last_of('/') + 1);
    const std::string stem = given.substr(given.find_last_of('/') + 1);
    const std::string code = job.substr(job.find_last_of('/') + 1);
    std::error_code ec;
    const bool besideJob = given.find('/') == std::string::npos ||
                           std::filesystem::equivalent(std::filesystem::path(given).parent_path(),
                                                       std::filesystem::path(folder), ec);
    const bool alone = besideJob && !tav::isJobFileName(stem + ".SNC", code) &&
                       !tav::nameTaken(tav::jobChangeFolderOf(job));
    const auto failedWhole = [&](tav::JobChange& change) {
        const std::string failed = change.failedWrite();
        (void)change.putBack();
        tav::host().messageBox("The snapshot " + std::string(name) + " could not be written whole" +
                                   (failed.empty() ? std::string() : " (" + failed + ")") +
                                   "; the job's folder was put back as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
    };
    const auto notTaken = [&](const std::string& why) {
        tav::host().messageBox("The snapshot " + std::string(name) + " cannot be taken: " + why +
                                   ".",
                               "Tavrino", tav::MbOk | tav::MbIconError);
    };
    {
        tav::JobChange change(job);
        if (const std::string fault = change.fault(); !fault.empty()) {
            notTaken(fault);
            return;
        }
        autosave();
        Flush_All_Recs();
        if (alone && !change.failedWrite().empty()) {
            failedWhole(change);
            return;
        }
        if (alone) {
            if (const std::string undone = change.commit(); !undone.empty()) {
                notTaken(undone);
                return;
            }
            tav::JobLock lock;
            std::string why;
            if (!lock.take(folder + stem, why)) {
                notTaken(why);
                return;
            }
            {
                // The job's list is written with the snapshot's files, in the snapshot's change:
                // refused, put back or cut, the snapshot leaves the list as it was too.
                const std::string list = snapshotListPath();
                tav::JobChange own(folder + stem, tav::JobChange::Keep::Links,
                                   list.substr(list.find_last_of('/') + 1));
                if (const std::string fault = own.fault(); !fault.empty()) {
                    (void)own.putBack();
                    notTaken(fault);
                    return;
                }
                if (!writeSnapshotFiles(name, job, listed) || !own.failedWrite().empty()) {
                    failedWhole(own);
                    return;
                }
                if (const std::string undone = own.commit(); !undone.empty())
                    tav::host().messageBox("The snapshot " + std::string(name) +
                                               " was not taken: " + undone + ".",
                                           "Tavrino", tav::MbOk | tav::MbIconError);
            }
            return;
        }
        // A snapshot is whole or not there: a write the disk refused puts the job's folder back.
        if (!writeSnapshotFiles(name, job, listed) || !change.failedWrite().empty()) {
            failedWhole(change);
            return;
        }
        if (const std::string undone = change.commit(); !undone.empty())
            tav::host().messageBox("The snapshot " + std::string(name) +
                                       " was not taken: " + undone + ".",
                                   "Tavrino", tav::MbOk | tav::MbIconError);
    }
}

namespace {

/// Removes the results the job's last run left in its folder (its report, the run summary and
/// the report's CSV tables), which the job's state no longer is once a snapshot is loaded: the
/// next run writes them again. The summary and the tables, which every job of the folder
/// writes, go only when the folder holds no other job, whose run may have left them. True when
/// they went (the folder holds no other job).
bool removeRunResults()
{
    const std::filesystem::path job(jobBase());
    const std::string code = job.filename().string();
    const std::string folder = job.parent_path().string();
    if (code.empty() || folder.empty())
        return false;
    // A snapshot's settings (beside its marker) are no other job's.
    bool onlyJob = true;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 4 || strcasecmp(name.c_str() + name.size() - 4, ".TLK") != 0)
            continue;
        const std::string other = name.substr(0, name.size() - 4);
        if (!tav::isJobFileName(name, code) &&
            !tav::fileExists(tav::resolveCase(folder + "/" + other + ".SNC")))
            onlyJob = false;
    }
    ec.clear();
    std::vector<std::string> results;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool report = name == code + ".doc";
        if (it->is_regular_file(ec) && (report || (tav::report::isRunResult(name, code) &&
                                                   tav::report::isLeftByRuns(name, code, onlyJob))))
            results.push_back(it->path().string());
    }
    for (const std::string& file : results)
        (void)tav::deleteFile(file);
    return onlyJob;
}

/// The counts of the history records (streams, units) that the settings text `text` holds: the
/// line after the dynamic run's line (its mode and three times, each written as an exponent),
/// which the job writer puts before them. False when the text holds no such pair of lines.
bool historyCountsOf(const std::string& text, int& streams, int& units)
{
    std::istringstream lines(text);
    std::string line, previous;
    const auto dynamicLine = [](const std::string& l) {
        const std::vector<double> v = tav::tlk::numbers(l);
        return v.size() == 4 && std::count(l.begin(), l.end(), 'e') == 3 && v[0] >= 0.0 &&
               v[0] <= 3.0 && v[0] == std::trunc(v[0]);
    };
    while (std::getline(lines, line)) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!previous.empty() && dynamicLine(previous)) {
            const std::vector<double> v = tav::tlk::numbers(line);
            if (v.size() == 2 && v[0] >= 0.0 && v[1] >= 0.0 && v[0] == std::trunc(v[0]) &&
                v[1] == std::trunc(v[1]) && v[0] < 2e9 && v[1] < 2e9) {
                streams = int(v[0]);
                units = int(v[1]);
                return true;
            }
        }
        previous = line;
    }
    return false;
}

} // namespace

void LoadProcessSnapShot(const char* path, bool dropRunResults)
{
    char name[600] = {};
    std::snprintf(name, sizeof name, "%s", path ? path : "");
    ChangeExt(name, "");
    const std::string base = name;
    if (!tav::fileExists(tav::resolveCase(base + ".STR")) &&
        !tav::fileExists(tav::resolveCase(base + ".str"))) {
        tav::host().messageBox("The snapshot " + base +
                                   " cannot be loaded: it has no stream file " + base +
                                   ".STR. The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // A snapshot holds every file of the job's state that the job has: loaded without one, the
    // job would keep its own (its units of now beside the snapshot's streams) and be neither.
    for (const auto& [ext, what] :
         {std::pair {".TLK", "settings file"}, std::pair {".EQS", "unit record file"},
          std::pair {".SPE", "species record file"}}) {
        if (!tav::fileExists(tav::resolveCase(jobBase() + ext)) ||
            tav::fileExists(tav::resolveCase(base + ext)))
            continue;
        tav::host().messageBox("The snapshot " + base + " cannot be loaded: it has no " + what +
                                   " " + base + ext +
                                   ", which the job has and every snapshot "
                                   "of it holds. The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // A name that is the job's own, or another job's, in other letters and that no snapshot of
    // its own (its marker under the name as written) answers, finds that job's files: loaded,
    // they would make this job that job, or copy the job onto itself.
    if (!tav::nameTaken(base + ".SNC") && !tav::nameTaken(base + ".snc"))
        if (const std::string named = jobNamedLike(base, jobBase());
            !named.empty() && named != base.substr(base.find_last_of('/') + 1)) {
            tav::host().messageBox(
                "The snapshot " + base + " cannot be loaded: it is the name of the job " + named +
                    " in other letters, and no snapshot marker " + base +
                    ".SNC is there under the name as written. The job is left as it was.",
                "Tavrino", tav::MbOk | tav::MbIconError);
            return;
        }
    // Another job's files are no snapshot of this one: loading them would make this job that
    // job.
    if (const std::string other = anotherJobsFiles(base, jobBase(), false); !other.empty()) {
        tav::host().messageBox("The snapshot " + base + " cannot be loaded: " + other +
                                   ". The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // A snapshot is whole only with its marker, written after its other files: without one, or
    // with the marker of a snapshot still being taken, the files under the name may be half of
    // one snapshot and half of another (a program ended while it took it).
    {
        std::string marker;
        const std::string markerFile = tav::resolveCase(base + ".SNC");
        const bool found = tav::readFile(markerFile, marker);
        if (!found || markerOfCutSnapshot(marker)) {
            tav::host().messageBox(
                "The snapshot " + base + " cannot be loaded: " +
                    (found ? "its marker " + markerFile +
                                 " says it was never taken whole (the program taking it ended "
                                 "while it wrote its files)"
                           : "it has no snapshot marker " + base +
                                 ".SNC, which a snapshot taken whole has") +
                    "; take it again. The job is left as it was.",
                "Tavrino", tav::MbOk | tav::MbIconError);
            return;
        }
    }
    // Every file of the snapshot is looked at before one is copied: a snapshot that cannot be
    // read back leaves the job as it was.
    if (const std::string fault = tav::snapshotFault(base); !fault.empty()) {
        tav::host().messageBox(fault + " The job is left as it was.", "Tavrino",
                               tav::MbOk | tav::MbIconError);
        return;
    }
    // A snapshot's streams are judged as the run judges the job's before it starts: a state the
    // run would refuse (a negative flow, a temperature that is not a number, a liquid that would
    // be solid) would leave a job that no longer runs, its good streams written over.
    if (std::string bytes; tav::readFile(tav::resolveCase(base + ".STR"), bytes)) {
        for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
            SBUFFER record {};
            std::memcpy(static_cast<void*>(&record), bytes.data() + at, sizeof record);
            if (const std::string fault = tav::storedStreamFault(record); !fault.empty()) {
                tav::host().messageBox("The snapshot " + base +
                                           " cannot be loaded: in its stream file " +
                                           tav::resolveCase(base + ".STR") + ", " + fault +
                                           ". The job is left as it was.",
                                       "Tavrino", tav::MbOk | tav::MbIconError);
                return;
            }
        }
    }
    // So are its units' parameters, by the domains the run's check holds them to.
    if (std::string bytes; tav::readFile(tav::resolveCase(base + ".EQS"), bytes)) {
        for (std::size_t at = 0; at + sizeof(EBUFFER) <= bytes.size(); at += sizeof(EBUFFER)) {
            EBUFFER record {};
            std::memcpy(static_cast<void*>(&record), bytes.data() + at, sizeof record);
            if (record.type <= 0)
                continue;
            std::vector<std::string> refused;
            try {
                refused = tav::checks::domainRefusals(record);
            } catch (const std::exception& x) {
                refused = {x.what()};
            }
            if (!refused.empty()) {
                tav::host().messageBox("The snapshot " + base +
                                           " cannot be loaded: in its unit record file " +
                                           tav::resolveCase(base + ".EQS") + ", " + refused[0] +
                                           ". The job is left as it was.",
                                       "Tavrino", tav::MbOk | tav::MbIconError);
                return;
            }
        }
    }
    if (realTime())
        KillOTSTimer();
    // The job's files take the snapshot's together or not at all.
    tav::JobChange change(jobBase());
    if (const std::string fault = change.fault(); !fault.empty()) {
        tav::host().messageBox("The snapshot " + base + " cannot be loaded: " + fault +
                                   ". The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    // The time, history counts and schedule of the state replaced, should its files come back.
    const float timeBefore = system_time;
    const int streamRecordsBefore = nstr_rec, unitRecordsBefore = nuop_rec;
    std::optional<DYNA_SCHEDULE> scheduleBefore;
    if (dyna_sch)
        scheduleBefore = *dyna_sch;
    Copy_Case_Files(jobBase().c_str(), base.c_str());
    // The loaded state's verdicts are those of the run that left it: its summary, which the
    // snapshot kept, is the job's again (where the folder holds no other job, whose run may have
    // written the summary since), so that the job opened from disk names them as that run did.
    bool summaryWritten = true;
    if (dropRunResults && removeRunResults())
        if (const std::string summary = keptSummary(base); !summary.empty())
            summaryWritten = tav::writeFileAtomic(Get_Job_File("ErrSum.Txt"), summary);
    // The job takes the snapshot whole or not at all: a copy the disk refused puts it back
    // before anything of the snapshot is read.
    if (std::string failed = change.failedWrite(); !failed.empty() || !summaryWritten) {
        if (failed.empty())
            failed = Get_Job_File("ErrSum.Txt") + std::string(" could not be written");
        (void)change.putBack();
        tav::host().messageBox("The snapshot " + base + " could not be loaded (" + failed +
                                   "). The job is left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    if (dyna_sch) {
        std::string bytes;
        if (tav::readFile(tav::resolveCase(std::string(infile) + ".SCH"), bytes) &&
            bytes.size() >= sizeof(DYNA_SCHEDULE))
            std::memcpy(dyna_sch, bytes.data(), sizeof(DYNA_SCHEDULE));
        system_time = dyna_sch->schedule_time;
    }
    // The histories are the snapshot's: so are the counts of their records, by which the next
    // step writes its record after them.
    if (std::string text; tav::readFile(tav::resolveCase(base + ".TLK"), text)) {
        int streams = 0, units = 0;
        if (historyCountsOf(text, streams, units)) {
            nstr_rec = streams;
            nuop_rec = units;
        }
    }
    reloadRecords(base.c_str());
    // The messages the runs of the replaced state noted (a unit's failure, its warnings) are
    // not the loaded state's: no later run or printout carries them over to it.
    tav::clearRunWarnings();
    // The loaded state's own failures are named again as the run that left it named them.
    restoreSnapshotMessages(base);
    // The verdict of the run that left the replaced state goes with it: the loaded state's
    // convergence, and the loops of it that did not converge, are those its settings record.
    // The columns of the counts line are read by their width: a record of 4 digits fills its
    // column, with no space before it.
    long loops = 0;
    std::ifstream header(tav::resolveCase(base + ".TLK"));
    std::string line;
    if (header && std::getline(header, line)) {
        std::snprintf(title, sizeof title, "%s", line.c_str());
        if (std::getline(header, line)) {
            const std::vector<long> f = tav::tlk::intFields(line);
            if (f.size() > 3)
                iconvg = short(f[3]);
            if (f.size() > 4)
                loops = f[4];
        }
    }
    tav::takeLoadedRunVerdict(loops);
    tav::forgetLoopNonConvergence();
    tav::forgetUnitStatusReasons();
    // The job's state as loaded (its settings with the snapshot's time and counts, its schedule
    // and records) is written within the load's change: a program ended after it leaves the job
    // whole in that state, and one ended before leaves it as it was, never the snapshot's files
    // beside the counts of the replaced state.
    autosave();
    Flush_All_Recs();
    const auto stateBefore = [&] {
        system_time = timeBefore;
        nstr_rec = streamRecordsBefore;
        nuop_rec = unitRecordsBefore;
        if (dyna_sch && scheduleBefore)
            *dyna_sch = *scheduleBefore;
        reloadRecords(infile);
    };
    if (const std::string failed = change.failedWrite(); !failed.empty()) {
        (void)change.putBack();
        stateBefore();
        tav::host().messageBox("The snapshot " + base + " could not be loaded (" + failed +
                                   "). The job's files are left as they were.",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    if (const std::string undone = change.commit(); !undone.empty()) {
        stateBefore();
        tav::host().messageBox("The snapshot " + base + " was not loaded: " + undone + ".",
                               "Tavrino", tav::MbOk | tav::MbIconError);
        return;
    }
    Disp_Status_Line();
    Display_Dynamic_Time();
}
