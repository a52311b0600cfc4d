// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run of a sensitivity analysis: X (and Y) stepped, one flowsheet run per point, the
/// dependent variables recorded in "%s.SA", and the question whether the job's data is set back.
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/runsummary.h"
#include "forms/MsgWindow.h"
#include "forms/ScrWindow.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/data_check.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/runcontrol/UnitPass.h"
#include "simulation/studies/SensitivityAnalysis.h"
#include "simulation/studies/SensitivityRecord.h"
#include "simulation/studies/SensitivitySummary.h"
#include "simulation/studies/StudyRun.h"
#include "simulation/studies/StudyScratch.h"
#include "unitops/ControlFunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tav {

StudyProgress::~StudyProgress() = default;

namespace {
// Owner: the window program installs it once at start-up; null in headless runs.
StudyProgressFactory progressFactory = nullptr;
} // namespace

void setStudyProgressFactory(StudyProgressFactory factory)
{
    progressFactory = factory;
}

StudyProgressFactory studyProgressFactory()
{
    return progressFactory;
}

} // namespace tav

namespace {

constexpr int MaxUnits = 32000;
const char* const SnapShot = "$$$SnapShot";

std::string resultFile()
{
    return SA_GetName() + ".SA";
}

/// One variable of the record in user units with its unit text.
tav::StudyValue userValue(const char* label, double value, short eu)
{
    return {label, Get_Eng_Field(value, eu), Get_Eng_Str(eu)};
}

/// Runs the study through the run control (inside the run-time screen window when the flash
/// trace is on), then asks whether the job's data is set back, and drops the snapshot.
void runAndAskReset(short* list, short count)
{
    // A note beside the job names the snapshot's files while the study runs, so that the next
    // opener removes them when the program ends in the middle of it.
    std::string noteFault;
    const bool noted = tav::beginStudyScratchNote(job_path, infile, resultFile(), noteFault);
    if (!noteFault.empty()) {
        // No snapshot is taken over a file that is not the study's, nor one the note would not
        // name: the study is not run, its last results kept.
        tav::host().printMessage("The study " + resultFile() + " cannot be run: " + noteFault +
                                 ". Nothing was run.");
        return;
    }
    SA_Delete_Results();
    TakeProcessSnapShot(SnapShot, false);
    tav::noteStudyScratchTaken(job_path, infile);
    if (debug_key != 0)
        Open_Scr_Wndo(&Xtalk, list, count, 0);
    else
        (void)Xtalk(list, count, 0);
    Ignore_Msg = 0;
    if (Yes_Or_No_String("Do you wish to reset the process data to the original state?") != 0) {
        LoadProcessSnapShot(SnapShot, false);
        if (DataBoxRun != 0 || DataBoxRecy != 0)
            RefreshDataBoxes();
    }
    Delete_Snapshot_Files(SnapShot);
    if (noted)
        tav::endStudyScratchNote(job_path, infile);
}

/// One point: the whole dynamic run from time zero, else the steady-state run of the list.
void runPoint(short* units, short count, short flag)
{
    if (Dynamics != 0)
        DynaRunFromTimeZero();
    else
        (void)dorov(units, count, flag);
}

/// A point's value: the property, with molar heat capacities and heats of vaporisation shown in
/// a mass-based class divided by the phase's molecular weight.
double dependentValue(const SA_DEP& d)
{
    const short source = d.kind == 0 ? 1 : 0;
    double v = Get_Propsu(source, d.id, d.tray, d.var);
    if (d.kind != 0) {
        short weightCode = 0;
        if (d.var == 35 && d.eu == 27)
            weightCode = 30;
        else if ((d.var == 50 && d.eu == 27) || (d.var == 57 && d.eu == 36))
            weightCode = 45;
        if (weightCode != 0) {
            const double mw = Get_Propsu(source, d.id, d.tray, weightCode);
            if (mw > 0)
                v /= mw;
        }
    }
    return v;
}

} // namespace

void SA_Delete_Results()
{
    tav::fileUnlink(resultFile().c_str());
}

void SA_Runall()
{
    run_sens = 1;
    Ignore_Msg = 0;
    std::vector<short> list(MaxUnits, 0);
    if (data_check(list.data()) <= 0)
        return;
    const short savedDebug = debug_key;
    if (Dynamics != 0) {
        debug_key = 0;
        DynaRestoreInitialState();
    }
    runAndAskReset(list.data(), 0);
    debug_key = savedDebug;
}

void SA_Runsel(short* units, short count)
{
    run_sens = 1;
    Ignore_Msg = 0;
    if (Dynamics != 0) {
        SA_Runall();
        return;
    }
    std::vector<short> list(MaxUnits, 0);
    if (count > 0 && units) {
        count = short(std::min<int>(count, MaxUnits - 1));
        std::copy(units, units + count, list.begin());
    } else {
        short rcn[253] = {};
        bool confirmed = false;
        (void)EditJobCalcSequence(rcn, confirmed);
        count = std::clamp<short>(rcn[2], 0, 250);
        std::copy(rcn + 3, rcn + 3 + count, list.begin());
    }
    if (data_check(list.data()) <= 0)
        return;
    runAndAskReset(list.data(), count);
}

void SA_Record_Point(double x, short step, std::FILE* file)
{
    if (!sain || !file)
        return;
    std::fprintf(file, "%4d %13.6e", step, x);
    double last = x;
    for (const SA_DEP& d : sain->dep)
        if (d.id > 0) {
            last = dependentValue(d);
            std::fprintf(file, " %13.6e", last);
        }
    std::fprintf(file, "\n");
    std::fflush(file);
    if (Dynamics == 0 && RecycleConverged() == 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Recycle did not converge for X = %g, Y = %g", x, last);
        tav::host().messageBox(text, "TAVRINO 5", tav::MbOk);
    }
}

short SA_Run_Study(short* units, short count, short flag)
{
    Esc_Sens = 0;
    Ignore_Msg = 0;
    tav::startSensitivitySummary();
    if (!sain)
        return 0;
    SA_IN& r = *sain;
    std::FILE* out = tav::openFileToReplace(resultFile().c_str(), "w");
    if (!out) {
        const std::string text =
            resultFile() + ": the results cannot be written in the job folder.";
        Disp_Error_String(text.c_str());
        CloseErrFile();
        return 0;
    }
    int nDep = 0;
    for (const SA_DEP& d : r.dep)
        nDep += d.id > 0 ? 1 : 0;
    const bool twoVariables = r.y_id >= 1;
    if (!twoVariables)
        r.y_steps = 0;
    std::fprintf(out, "%4d %4d %4d\n", r.x_steps, r.y_steps, nDep);
    std::fprintf(out, "%4d %.30s\n", r.x_eu, r.x_label);
    std::fprintf(out, "%4d %.30s\n", r.y_eu, r.y_label);
    for (const SA_DEP& d : r.dep)
        if (d.id > 0)
            std::fprintf(out, "%4d %.30s\n", d.eu, d.label);

    std::unique_ptr<tav::StudyProgress> bar;
    if (tav::StudyProgressFactory make = tav::studyProgressFactory())
        bar = make("", 100, 100, true, 1);
    const double dx = (double(r.x_end) - double(r.x_start)) / r.x_steps;
    const int n = r.x_steps + 1;
    char text[64];
    if (!twoVariables) {
        if (bar) {
            bar->SetRange(0, n, 1);
            bar->SetPos(0);
        }
        std::fprintf(out, "%13.6e\n", 0.0);
        for (int j = 0; j < n; ++j) {
            std::snprintf(text, sizeof text, "Step %d of %d", j, n - 1);
            if (bar) {
                bar->SetText(text);
                bar->StepIt();
            }
            const double x = double(r.x_start) + j * dx;
            PutStudyVariable(r.x_kind, r.x_id, r.x_var, x);
            runPoint(units, count, flag);
            SA_Record_Point(x, short(j), out);
            // The point's values, then its convergence and unit messages, in the run summary.
            tav::writeSensitivityCase({userValue(r.x_label, x, r.x_eu)}, {});
            if (Dynamics != 0)
                DynaRestoreInitialState();
            if (Esc_Sens != 0)
                break;
        }
    } else {
        const double dy = (double(r.y_end) - double(r.y_start)) / r.y_steps;
        const int m = r.y_steps + 1;
        if (bar) {
            bar->SetRange(0, m * n, 1);
            bar->SetPos(0);
        }
        for (int i = 0; i < m && Esc_Sens == 0; ++i) {
            std::snprintf(text, sizeof text, "Step %d of %d", i, m - 1);
            if (bar)
                bar->SetText(text);
            const double y = double(r.y_start) + i * dy;
            PutStudyVariable(r.y_kind, r.y_id, r.y_var, y);
            std::fprintf(out, "%13.6e\n", y);
            for (int j = 0; j < n; ++j) {
                if (bar)
                    bar->StepIt();
                const double x = double(r.x_start) + j * dx;
                PutStudyVariable(r.x_kind, r.x_id, r.x_var, x);
                runPoint(units, count, flag);
                SA_Record_Point(x, short(j), out);
                tav::writeSensitivityCase({userValue(r.x_label, x, r.x_eu)},
                                          {userValue(r.y_label, y, r.y_eu)});
                if (Dynamics != 0)
                    DynaRestoreInitialState();
                if (Esc_Sens != 0)
                    break;
            }
        }
    }
    tav::closeWrittenFile(out);
    Esc_Sens = 0;
    Ignore_Msg = 0;
    if (debug_key != 0)
        Close_Scr_Wndo();
    CloseErrFile();
    bar.reset();
    return 0;
}
