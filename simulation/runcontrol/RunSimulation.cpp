// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run entry points and the run body.
#include "simulation/runcontrol/RunSimulation.h"

#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CostIndex.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/OutsideLinks.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/WindowMessageNames.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/launch.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CapeOpenCalls.h"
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
#include "platform/Profile.h"
#include "platform/WindowMessages.h"
#include "services/Init_All_Streams.h"
#include "services/RecordSetup.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/StreamCopy.h"
#include "services/network/CalcOrder.h"
#include "services/network/OutletCheck.h"
#include "services/network/RunErrors.h"
#include "services/network/StreamUtilities.h"
#include "services/network/UnitInvariants.h"
#include "services/network/UnitStatus.h"
#include "services/sizing/EquipmentCost.h"
#include "services/thermo/CapeOpenImport.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/DynamicRun.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RecycleLoop.h"
#include "simulation/runcontrol/SolveFlowsheet.h"
#include "simulation/runcontrol/UnitPass.h"
#include "simulation/studies/SensitivityAnalysis.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr int MaxEntries = 32000;
/// Runs are refused in the dynamic modes.
constexpr short RefusedInDynamics = 2762;
/// Status line at the end of a run.
constexpr short RunEnded = 3436;
/// The run-time messages of a run paused before its schedule's end.
constexpr short RunPaused = 3451;
/// Asked for while a run is in progress: a dynamic run's time and end, a steady run.
constexpr short DynamicRunGoingOn = 3452;
constexpr short SteadyRunGoingOn = 3453;
/// The input check stopped the run.
constexpr short RunRefusedByCheck = 3599;
/// Asked for before any run of the job was made.
constexpr short NoRunMade = 5825;

/// The run's trace file in the job folder.
const char* const TraceFileName = "RunInfo.doc";

/// The window messages the run control shares with the main program, the flowsheet and the
/// engine, registered when the library loads (the same names give the same numbers everywhere).
[[maybe_unused]] const bool messagesRegistered = [] {
    for (const char* name : tav::RegisteredMessageNames)
        tav::registerWindowMessage(name);
    return true;
}();

/// The status of a unit that a feedback controller adjusting it left not calculated, failing.
constexpr short AdjustedByController = 5912;
/// Set while the selected units run as one recycle loop.
bool recyclesOnly = false;
/// The main window's message that asks for simulation data (the first user message + 26).
constexpr unsigned RequestSimulationData = 1024 + 26;

std::string lastReport;
/// The end-of-run Messages box's text kept back while a HoldRunMessages lives.
int holdingMessages = 0;
std::string heldMessages;
bool messagesHeld = false;
/// The units the last run was given (none: the whole flowsheet).
std::vector<short> runUnits;

/// Whether the unit belongs to a recycle loop of the run's sequence.
bool inRecycleLoop(short unit)
{
    for (int i = 0; i < rseq.nseq && i < MaxEntries - 1; ++i)
        if (std::abs(rseq.seq[i]) == unit)
            return true;
    return false;
}

/// Whether unit e is a feedback controller whose failure left its adjusted unit, above it, not
/// calculated: its error is its own, not one of a trial it read.
bool failedItsAdjustedUnit(const EBUFFER& e)
{
    if (e.type != tav::unitCode(tav::UnitType::Controller) || short(e.params[1]) != 2)
        return false;
    for (short s : unitInlets(e)) {
        SBUFFER in;
        EBUFFER above;
        if (Get_Stream_Rec(&in, s) == 0 && in.from_unit > 0 &&
            Get_Unit_Rec(&above, in.from_unit) == 0 && above.run_error == -AdjustedByController)
            return true;
    }
    return false;
}

/// A unit outside the recycle loops that ended with an error after a unit before it in the
/// calculation order failed, on an outlet of that unit, calculated from its trial, which is no
/// state of the flowsheet: its error is none of the run's. It is left not calculated (no status,
/// marked for calculation), as every unit downstream of a failure is, and the run's judgement
/// names the failure above it. Returns the units so left.
std::vector<short> leaveFedByFailedUnitsNotCalculated(const std::vector<short>& order,
                                                      const std::vector<short>& held)
{
    std::vector<short> left;
    std::vector<short> calculated;
    for (short id : order) {
        if (id == 0)
            break;
        if (id > 0 && std::find(held.begin(), held.end(), id) == held.end())
            calculated.push_back(id);
    }
    std::vector<short> failed;
    for (std::size_t at = 0; at < calculated.size(); ++at) {
        const short id = calculated[at];
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        bool onFailure = false;
        for (short s : unitInlets(e)) {
            SBUFFER in;
            onFailure = onFailure ||
                        (Get_Stream_Rec(&in, s) == 0 && in.from_unit > 0 && in.from_unit != id &&
                         std::find(failed.begin(), failed.end(), in.from_unit) != failed.end() &&
                         std::find(calculated.begin(), calculated.begin() + std::ptrdiff_t(at),
                                   in.from_unit) != calculated.begin() + std::ptrdiff_t(at));
        }
        if (onFailure || tav::endedWithError(e))
            failed.push_back(id);
        if (onFailure && tav::endedWithError(e) && !inRecycleLoop(id) &&
            !failedItsAdjustedUnit(e)) {
            e.run_error = 0;
            e.new_flag = 1;
            Put_Unit_Rec(&e, id);
            tav::dropUnitRunWarnings(id);
            left.push_back(id);
        }
    }
    return left;
}

} // namespace

short Xtalk(short* list, short count, short user_sequence)
{
    return run_sens != 0 ? SA_Run_Study(list, count, user_sequence)
                         : dorov(list, count, user_sequence);
}

short dorov(short* list, short count, short user_sequence)
{
    tav::sim::noteRunMade();
    if (Dynamics == 1 || Dynamics == 3) {
        Disp_Error_Message(RefusedInDynamics);
        return 0;
    }
    const short mode = Dynamics;
    system_time = 0.0f;
    const short result = Run_Simulation(list, count, user_sequence);
    system_time = 0.0f;
    Dynamics = mode;
    return result;
}

void RunCommandLineList(short* list, short count)
{
    // A dynamic job goes on from its present time through the rest of its schedule (from time
    // zero when it has not started; from the steady solution when its schedule asks for it).
    // The job's step-wise setting (kept in its settings by a window or a bus client that steps
    // the run) is not this run's: a command-line run takes the whole rest of the schedule, and
    // the job keeps its setting.
    if ((Dynamics == 1 || Dynamics == 3) && count == 0) {
        const short stepWise = RunOneStep;
        RunOneStep = 0;
        DynaContinue();
        RunOneStep = stepWise;
    } else
        dorov(list, count, 0);
}

short Run_Simulation(short* list, short count, short user_sequence)
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    const auto started = std::chrono::steady_clock::now();
    RerunFlag = 0;
    tav::sim::clearRunPause();
    tav::sim::setRunRefused(false);
    tav::sim::noteRunMade();
    // A run of part of the flowsheet takes the verdict of the loops it runs only.
    if (count >= 1 && list)
        tav::clearUnconvergedLoops(std::vector<short>(list, list + count));
    else
        tav::clearUnconvergedLoops();
    if (ReflashAll) {
        Init_All_Streams(0);
        ReflashAll = 0;
    }

    if (Dynamics == 0 && TakeSnapShotBeforeRun && run_sens == 0) {
        const std::string base = std::string(Get_Job_File(infile)) + "_Last";
        // The last run's case is replaced whole or kept: a name of it that cannot be written (a
        // folder, a link) is found before one of its files is removed, and the run's change
        // then puts the job back and says which.
        std::string blocked;
        int error = 0;
        if (const std::string fault =
                Case_Files_Fault(base.c_str(), Get_Job_File(infile), &blocked, &error);
            !fault.empty()) {
            tav::host().messageBox("The case " + base + " of the last run cannot be kept: " +
                                       fault + ". Its files are left as they were.",
                                   "Tavrino", tav::MbOk | tav::MbIconError);
            tav::fileWriteFailed(blocked, error);
        } else {
            Delete_Snapshot_Files(base.c_str());
            TakeProcessSnapShot(base.c_str());
            HasLastSnapShot = 1;
        }
    }
    ++count_run;
    scr_wndo = 0;
    local_run = count >= 1 ? 1 : 0;
    const bool realTime = OTSTimeScale > 0.0f;
    if (!realTime)
        trace_file = nullptr;

    std::vector<short> iseqin(MaxEntries, 0), order(MaxEntries, 0);
    if (count >= 1 && list)
        for (int i = 0; i < count && i < MaxEntries - 1; ++i)
            iseqin[std::size_t(i)] = short(list[i] < 0 ? -list[i] : list[i]);

    std::memset(rseq.seq, 0, sizeof rseq.seq);
    rseq.nseq = 0;
    if (user_sequence != 0 && count != 0 && list) {
        for (int i = 0; i < count && i < MaxEntries - 1; ++i)
            rseq.seq[i] = list[i];
        rseq.nseq = count;
    } else if (nunit >= 1) {
        Get_Loops(rseq.seq, &rseq.nseq);
    }
    Order(iseqin.data(), order.data());
    if (iauto == 1) {
        set_new_flags();
        std::memcpy(rseq.seq, order.data(), sizeof(short) * (MaxEntries - 1));
        int n = 0;
        while (n < MaxEntries - 1 && order[std::size_t(n)] != 0)
            ++n;
        rseq.nseq = short(n);
        Order(iseqin.data(), order.data());
    }

    // The run's trace file, in the job folder.
    std::FILE* trace = nullptr;
    if (debug_file != 0 && trace_file == nullptr && OTSTimerON == 0) {
        trace = tav::openFileToWrite(Get_Job_File(TraceFileName), "w");
        if (trace) {
            trace_file = trace;
            spec_file = 1;
            lcount = 0;
            // The traced run's own history of calls to the job's CAPE-OPEN package.
            std::fill(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), short(0));
        }
    }

    // A run of part of the flowsheet calculates none of its units from an inlet that holds no
    // result (an outlet of a unit outside the run that failed or waits for a calculation): such
    // a unit, and the units of the run after it, are left not calculated, as a whole run leaves
    // them.
    runUnits.clear();
    for (int i = 0; i < MaxEntries && iseqin[std::size_t(i)] != 0; ++i)
        runUnits.push_back(iseqin[std::size_t(i)]);
    const std::vector<short> held = local_run != 0 && run_sens == 0
                                        ? tav::unitsOnInletsWithoutResults(runUnits)
                                        : std::vector<short> {};
    tav::holdUnitsFromRun(held);
    tav::keepUnconvergedMarks(held);

    // A unit that fails gets back the results it held before the run.
    std::optional<tav::RecordsBeforeRun> before;
    if (Dynamics == 0 && run_sens == 0)
        before.emplace();
    iconvg = 0;
    // A steady run's loops are said to converge once its units are judged.
    tav::deferLoopVerdicts(Dynamics == 0 && run_sens == 0);
    do {
        RerunFlag = 0;
        SolveFlowsheet(order.data());
        Esc_Calc = 0;
        EstimateEquipmentCosts(order.data(), short(MaxEntries - 1));
        if (HasDataMap != 0)
            ExecDataMap(0, 0, nullptr);
        if (DataBoxRun != 0 || DataBoxRecy != 0)
            RefreshDataBoxes();
        if (IPerformMonitor >= 1) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            newline();
            dspmsg("Run_Simulation Duration %15.7e seconds\n", took.count());
        }
    } while (RerunFlag != 0);

    if (debug_file != 0 && OTSTimerON == 0) {
        if (trace_file) {
            if (modek == 40 || COTPP_inforMsg[0] != 0)
                prnInforMsg(COTPP_inforMsg, COTPP_Name);
            tav::closeWrittenFile(trace_file);
            trace_file = nullptr;
            // An unattended run leaves the trace in the job folder without starting a viewer.
            if (no_breaks == 0)
                Browse_File(TraceFileName);
        }
        spec_file = 0;
        trace_file = nullptr;
    } else if (trace && trace_file == trace) {
        tav::closeWrittenFile(trace);
        trace_file = nullptr;
    }

    // A steady run is judged by the outlets its units wrote: none that a unit did not calculate
    // is left as a value, and none that breaks the physics of its unit's type. Not across
    // recycle loops that did not converge: their balances cannot close, and the run fails by
    // the loop's own message, which names the stream that moved most.
    if (Dynamics == 0 && run_sens == 0) {
        std::vector<short> judged;
        for (short id : runUnits)
            if (std::find(held.begin(), held.end(), id) == held.end())
                judged.push_back(id);
        // Every unit of the run held: none is judged (an empty list would judge them all).
        if (judged.empty() && !held.empty())
            judged.push_back(-1);
        // A unit left not calculated for a failure above it is judged no more.
        if (const std::vector<short> left = leaveFedByFailedUnitsNotCalculated(order, held);
            !left.empty()) {
            std::vector<short> rest;
            for (short id : judged.empty() ? tav::allUnitIds() : judged)
                if (std::find(left.begin(), left.end(), id) == left.end())
                    rest.push_back(id);
            judged = rest.empty() ? std::vector<short> {-1} : rest;
        }
        (void)tav::markUncalculatedOutlets(judged);
        if (!tav::lastPassNotConverged() && iconvg != 1)
            (void)tav::judgeUnitInvariants(judged);
        // A loop that holds a failed unit converged on its trial only: it has no answer.
        if (!tav::lastPassNotConverged() && iconvg != 1)
            (void)tav::failLoopsHoldingFailedUnits();
        // A unit that read an outlet of a failed unit (a trial, now not calculated, the unit
        // marked for calculation) judged no state of the run: the warnings it met and the
        // status it ended with are none of the run's, an error of its own among them (outside
        // the recycle loops, where its trial may be what failed the unit it feeds). A unit fed
        // by a bypassed one keeps its own (it calculated, on no flow).
        for (short id : judged.empty() ? tav::allUnitIds() : judged) {
            EBUFFER e;
            if (id <= 0 || Get_Unit_Rec(&e, id) != 0)
                continue;
            const bool ownError = tav::endedWithError(e);
            if (ownError ? inRecycleLoop(id) || failedItsAdjustedUnit(e) : e.new_flag == 0)
                continue;
            bool readTrial = false;
            for (short conn : e.streams) {
                if (conn == 0)
                    break;
                SBUFFER s;
                readTrial =
                    readTrial || (conn > 0 && Get_Stream_Rec(&s, conn) == 0 && s.from_unit > 0 &&
                                  s.from_unit != id && streamNotCalculated(s));
            }
            if (!readTrial)
                continue;
            tav::dropUnitRunWarnings(id);
            if (e.run_error != 0) {
                e.run_error = 0;
                e.new_flag = 1;
                Put_Unit_Rec(&e, id);
            }
        }
        if (before)
            before->restoreFailed();
        tav::leaveNotCalculated(held);
    }
    tav::announceLoopVerdicts();
    tav::deferLoopVerdicts(false);
    tav::holdUnitsFromRun({});

    // `iconvg` is the job's convergence state, which its report, summary and saved files give.
    // A run of part of the flowsheet that left a recycle loop not converged as the last run of
    // that loop left it (it did not run the loop whole, or ran it and it did not converge) leaves
    // the job not converged, whatever the loops the run itself calculated did.
    if (local_run != 0 && Dynamics == 0 && run_sens == 0 && iconvg == 0 &&
        tav::anyUnconvergedLoop())
        iconvg = 1;

    int converged = 1, below = 0, above = 0, waiting = 0;
    GetSimulationStatus(&converged, &below, &above, &waiting);
    // The simultaneous solve of a flowsheet without recycle loops (its controllers, nodes and
    // flow scalers) reports its failure in iconvg alone.
    if (tav::lastPassNotConverged() || iconvg == 1)
        converged = 0;
    tav::sendWindowMessage(UWM_CONVERGE_EVENT, 0, converged);

    if (run_sens == 0) {
        initMSGWIN(" Run Time Messages ", 1);
        msg_wndo = 1;
        if (local_run != 0) {
            Print_Eqp_Error(iseqin.data(), count);
            if (recyclesOnly)
                PrintConvergenceMessage();
        } else
            Print_Run_Error();
        lastReport = GetMsgCString();
        if (no_breaks == 0 && holdingMessages > 0) {
            heldMessages = lastReport;
            messagesHeld = true;
            Rset_dcheck_MSGWIN();
        } else if (no_breaks == 0) {
            showMSGWIN();
        } else {
            // Unattended runs put the report in the message log instead of a window.
            std::size_t from = 0;
            while (from < lastReport.size()) {
                std::size_t to = lastReport.find('\n', from);
                if (to == std::string::npos)
                    to = lastReport.size();
                tav::host().printMessage(lastReport.substr(from, to - from));
                from = to + 1;
            }
            Rset_dcheck_MSGWIN();
        }
        msg_wndo = 0;
    }
    char text[128] = {};
    Get_Stri(RunEnded, text);
    // The status line says that the run completed only of a run that did: one that did not
    // converge or whose units ended with errors (of either sign: some errors carry the sign of a
    // warning) leaves its report to say so.
    bool failedUnit = false;
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        failedUnit = failedUnit || (Get_Unit_Rec(&e, id) == 0 && tav::endedWithError(e));
    }
    if (OTSTimeScale <= 0.0f && converged != 0 && below == 0 && !failedUnit && held.empty())
        Disp_Olh_String(text);
    ResetStreamFlags();
    tav::noteRunEnded();
    scr_wndo = 0;
    local_run = 0;
    if (!realTime)
        trace_file = nullptr;
    return 0;
}

namespace {

/// The input check of the listed units (none: the whole flowsheet) before a run command; the run
/// starts only when it passes.
bool checkBeforeRun(const short* list, short count)
{
    tav::sim::noteRunMade();
    std::vector<short> checked(MaxEntries, 0);
    for (int i = 0; list && i < count && i < MaxEntries - 1; ++i)
        checked[std::size_t(i)] = list[i];
    if (data_check(checked.data()) > 0)
        return true;
    tav::sim::setRunRefused(true);
    return false;
}

} // namespace

void VQXSimRunAll()
{
    // In the dynamic modes the run starts again from time zero.
    if (Dynamics == 1 || Dynamics == 3) {
        DynaRunFromTimeZero();
        return;
    }
    short list[1] = {0};
    if (!checkBeforeRun(nullptr, 0))
        return;
    dorov(list, 0, 0);
}

void VQXSimRunUnitGroup(short* list, short count)
{
    if (count <= 0 || count > MaxEntries)
        return;
    if (!checkBeforeRun(list, count))
        return;
    dorov(list, count, 0);
}

const std::string& tav::lastRunReport()
{
    return lastReport;
}

tav::HoldRunMessages::HoldRunMessages()
{
    ++holdingMessages;
}

tav::HoldRunMessages::~HoldRunMessages()
{
    --holdingMessages;
}

void tav::showHeldRunMessages()
{
    if (!messagesHeld)
        return;
    messagesHeld = false;
    initMSGWIN(" Run Time Messages ", 1);
    SetMsgCString(heldMessages);
    heldMessages.clear();
    showMSGWIN();
}

const std::vector<short>& tav::lastRunUnits()
{
    return runUnits;
}

namespace {

/// Runs the units selected on the flowsheet unless the mode refuses it; nothing selected runs
/// nothing.
void runSelectedUnits(bool refused, short userSequence)
{
    if (refused) {
        Disp_Error_Message(RefusedInDynamics);
        return;
    }
    std::vector<short> list(MaxEntries, 0);
    const short n = Select_Uops(list.data(), MaxEntries - 1);
    if (n > 0 && checkBeforeRun(list.data(), n))
        dorov(list.data(), n, userSequence);
}

} // namespace

void VQXSimRunRecycles()
{
    recyclesOnly = true;
    runSelectedUnits(Dynamics > 0, 1);
    recyclesOnly = false;
}

void VQXSimRunRunselectedUnits()
{
    runSelectedUnits(Dynamics == 1 || Dynamics == 3, 0);
}

std::string ShowRunTimeMessage()
{
    // A run in progress has no messages yet: its time says how far it is (the message window is
    // the run's own until it ends).
    if (while_run_sim() != 0)
        return Dynamics == 1 || Dynamics == 3
                   ? tav::messageText(DynamicRunGoingOn, double(Get_Dynamic_Time()),
                                      tav::sim::scheduleEnd())
                   : tav::messageText(SteadyRunGoingOn);
    // A job no run was made of since it was opened has no run to report: its messages would
    // read as a run's that completed.
    if (!tav::sim::runMadeSinceOpen())
        return tav::messageText(NoRunMade);
    // A run the input check refused calculated nothing: the check's report says why.
    if (tav::sim::lastRunRefused()) {
        std::string text = tav::messageText(RunRefusedByCheck);
        const std::string& check = tav::lastDataCheckReport();
        if (!check.empty())
            text += "\n" + check;
        return text;
    }
    initMSGWIN(" Run Time Messages ", 1);
    msg_wndo = 1;
    Print_Run_Error();
    std::string text = GetMsgCString();
    Rset_dcheck_MSGWIN();
    msg_wndo = 0;
    bool empty = text.find_first_not_of(" \r\n") == std::string::npos;
    // A run that a stop request paused is not a completed one: the text says where it stopped.
    if (const tav::sim::RunPause& pause = tav::sim::lastRunPause(); pause.paused) {
        const std::string paused = tav::messageText(RunPaused, pause.at, pause.end);
        return empty ? paused : text + (text.back() == '\n' ? "" : "\n") + paused;
    }
    if (empty) {
        char done[128] = {};
        Get_Stri(RunEnded, done);
        text = done;
    }
    return text;
}

void ReqSimData(long value)
{
    tav::sendWindowMessage(RequestSimulationData, value, value);
}

int tav::costingParameter(short type)
{
    switch (type) {
    case unitCode(UnitType::Flash):
        return 20;
    case unitCode(UnitType::HeatExchanger):
        return 48;
    case unitCode(UnitType::Pump):
    case unitCode(UnitType::Crusher):
        return 11;
    case unitCode(UnitType::FiredHeater):
        return 15;
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):
        return 77;
    case unitCode(UnitType::Vessel):
        return 39;
    case unitCode(UnitType::Compressor):
    case unitCode(UnitType::Expander):
        return 24;
    case unitCode(UnitType::VacuumFilter):
        return 17;
    case unitCode(UnitType::Centrifuge):
        return 28;
    case unitCode(UnitType::Cyclone):
        return 22;
    case unitCode(UnitType::Screen):
        return 51;
    default:
        // The user-added unit types price themselves.
        return tav::isAdd1ToAd10(type) ? -1 : 0;
    }
}

void EstimateEquipmentCosts(short* order, short count)
{
    tav::costing::clearRunCosts();
    if (const auto* t = reinterpret_cast<const COST_INDEX*>(cindex); t && !(t->base[0] > 0.0f))
        Load_Cost_Index();
    for (int i = 0; i < count && order[i] != 0; ++i) {
        const short id = order[i];
        if (id <= 0)
            continue;
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        const int n = tav::costingParameter(e.type);
        if (n < 0 || (n > 0 && e.params[n - 1] != 0.0f))
            Equip_Cost(id);
    }
}

namespace {

/// The job's calculation-sequence file: [0] set by the form when the units are to be picked on
/// the flowsheet, [1] the form's own, [2] the number of units, [3..252] the units in order.
constexpr int RcnEntries = 253;
constexpr int RcnUnits = 250;
/// The older form of that file: [1..50] the units.
constexpr int RcsEntries = 53;
/// Prompt of the unit selection on the flowsheet.
constexpr short PickUnitsPrompt = 1592;

} // namespace

bool EditJobCalcSequence(short* rcn, bool& confirmed)
{
    std::fill(rcn, rcn + RcnEntries, short(0));
    confirmed = false;
    short hadData = 0;
    const std::string rcnFile = Get_Job_File((std::string(Get_Job_Code()) + ".RCN").c_str());
    const short fd = open_binary(rcnFile.c_str(), &hadData);
    if (fd < 0) {
        tav::host().printMessage("The calculation sequence " + rcnFile +
                                 " cannot be opened; nothing was run.");
        return false;
    }
    if (hadData) {
        if (read_rec(fd, 1, RcnEntries * int(sizeof(short)), rcn) != 0)
            std::fill(rcn, rcn + RcnEntries, short(0));
    } else {
        // An older job keeps its list in the shorter file; only a whole one is taken.
        short rcs[RcsEntries] = {};
        const std::string rcsFile = Get_Job_File((std::string(Get_Job_Code()) + ".RCS").c_str());
        std::string bytes;
        if (tav::readFile(tav::resolveCase(rcsFile), bytes) && bytes.size() == sizeof rcs) {
            std::memcpy(rcs, bytes.data(), sizeof rcs);
            std::copy(rcs + 1, rcs + 51, rcn + 3);
        }
    }
    rcn[0] = 0;
    confirmed = Do_SS_Form("RUNCALC", rcn, 0, 0, RcnEntries * sizeof(short)) > 0;
    if (rcn[0] != 0) {
        Repaint_Wndo();
        std::fill(rcn + 3, rcn + RcnEntries, short(0));
        char prompt[128] = {};
        Get_Stri(PickUnitsPrompt, prompt);
        const int n = Sel_Unit_Ids(rcn + 3, RcnUnits, 0, nullptr, prompt);
        rcn[2] = short(std::clamp(n, 0, RcnUnits));
    } else {
        // The positive ids in their order; zeros and negative entries between them go.
        short n = 0;
        for (int i = 3; i < RcnEntries; ++i)
            if (rcn[i] > 0)
                rcn[3 + n++] = rcn[i];
        std::fill(rcn + 3 + n, rcn + RcnEntries, short(0));
        rcn[2] = n;
    }
    if (write_rec(fd, 1, RcnEntries * int(sizeof(short)), rcn) != 0)
        tav::host().printMessage("The calculation sequence could not be written to " + rcnFile +
                                 ".");
    tav::fileClose(fd);
    return true;
}

short RunCalcSequence()
{
    if (Dynamics == 1 || Dynamics == 3) {
        Disp_Error_Message(RefusedInDynamics);
        return 1;
    }
    short rcn[RcnEntries] = {};
    bool confirmed = false;
    if (!EditJobCalcSequence(rcn, confirmed))
        return 1;
    const short count = rcn[2];
    if (count <= 0 || !confirmed)
        return 1;
    std::vector<short> list(MaxEntries, 0);
    std::copy(rcn + 3, rcn + 3 + count, list.begin());
    if (!checkBeforeRun(list.data(), count))
        return 1;
    dorov(list.data(), count, 0);
    return 0;
}

namespace {

/// A folder with its trailing separator.
std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

/// Whether the job named by a command-line run exists (its main settings file is there); a
/// missing job is reported by its path, and nothing is written for it.
bool commandLineJobExists(const char* job)
{
    const std::string settings = tav::nativePath(std::string(job ? job : "")) + ".TLK";
    if (job && job[0] != '\0' && tav::fileExists(tav::resolveCase(settings)))
        return true;
    tav::host().printMessage("Job not found: " + settings + " does not exist; nothing was run.");
    iconvg = 2;
    return false;
}

/// Opens the job of a command-line run: the program, work and pool folders, the job's name, the
/// component database around the job's folders, the job's files and component data.
void openCommandLineJob(const char* job)
{
    Set_Prog_Path(withSeparator(tav::programDirectory()).c_str());
    std::string work = GetWorkPathPrefix();
    if (auto data = tav::profile::getString("VQ5.INI", "VQ5Directory", "DataFileDirectory")) {
        work = withSeparator(*data);
        Set_Work_Path(work.c_str());
    }
    if (auto pool = tav::profile::getString("VQ5.INI", "VQ5Directory", "PoolFileDirectory"))
        Set_Pool_Path(withSeparator(*pool).c_str());

    talk_infile(job);
    const std::string path = job;
    const std::size_t cut = path.find_last_of("/\\");
    const std::string folder = withSeparator(cut == std::string::npos ? "." : path.substr(0, cut));
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });

    DeleteCOMPDB();
    SetWorkAndJobPathPrefix(work, folder);
    SetWorkString("JobCode", name);
    SetCaseCode(name);
    LoadCOMPDB();

    talk_startup();
    dbase(0, -1);
    // The job's CAPE-OPEN package and its reference streams, as when the job is opened.
    CO_loadTPP();
    LoadStreamRefData();
}

/// Checks and runs the opened job over the list, unattended, then closes it.
void runCommandLineJob(short* list, short count)
{
    const short breaks = no_breaks;
    no_breaks = 1;
    if (data_check(list) > 0)
        RunCommandLineList(list, count);
    else
        iconvg = 2;
    no_breaks = breaks;
    // The shut-down returns the engine to a clean state; the run's outcome is what the caller of
    // a command-line run asks for afterwards.
    const short outcome = iconvg;
    talk_shutdown();
    iconvg = outcome;
}

} // namespace

short ExecuteVQXJob(const char* job, short use_rcn)
{
    if (!commandLineJobExists(job))
        return 0;
    openCommandLineJob(job);
    std::vector<short> list(MaxEntries, 0);
    short count = 0;
    if (use_rcn == 1) {
        // The unit list of the run-sequence file: [2] the count, [3..252] the units.
        constexpr int RcnBytes = 506;
        std::vector<short> rcn(RcnBytes / 2, 0);
        short notEmpty = 0;
        const std::string file = std::string(infile) + ".RCN";
        const short fd = open_binary(Get_Job_File(file.c_str()), &notEmpty);
        if (fd >= 0) {
            if (read_rec(fd, 1, RcnBytes, rcn.data()) != 0)
                std::fill(rcn.begin(), rcn.end(), short(0));
            tav::fileClose(fd);
        }
        count = std::clamp<short>(rcn[2], 0, 250);
        std::copy(rcn.begin() + 3, rcn.begin() + 3 + count, list.begin());
    }
    runCommandLineJob(list.data(), count);
    return 0;
}

short ExecuteVQXJob(const char* job, short* given, short count)
{
    if (!commandLineJobExists(job))
        return 0;
    openCommandLineJob(job);
    std::vector<short> list(MaxEntries, 0);
    count = std::clamp<short>(count, 0, MaxEntries - 1);
    if (given)
        std::copy(given, given + count, list.begin());
    runCommandLineJob(list.data(), count);
    return 0;
}
