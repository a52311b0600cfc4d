// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study run, the reduced-gradient evaluation, the automation entries and the optimisation
/// study's menu with its form pages.
#include "simulation/studies/StudyRun.h"

#include "columns/Grg.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/OutsideLinks.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/flash/solvers.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/launch.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "services/opc/OtsVariables.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/Reconciliation.h"
#include "simulation/studies/SqpStudy.h"
#include "simulation/studies/SteadyState.h"
#include "simulation/studies/StudyScratch.h"
#include "simulation/studies/StudySetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

std::FILE* StudyOutput = nullptr;
double StudyLastObjective = 0;
double* StudySteps = nullptr;
short StudyStopFlag = 0;

namespace {

constexpr const char* SnapShot = "$$$SnapShot";
RunSequenceRecord* sequence = nullptr;

std::string jobFile(const char* ext)
{
    return std::string(job_path) + infile + ext;
}

/// Reads the study's calculation sequence (a new or empty file: run everything).
void readSequence(RunSequenceRecord& rec)
{
    std::memset(&rec, 0, sizeof rec);
    short notEmpty = 0;
    const short fd = open_binary(jobFile(".ORS").c_str(), &notEmpty);
    if (fd < 0 || !notEmpty) {
        rec.runAll = 1;
    } else if (tav::fileRead(fd, &rec, sizeof rec) != ssize_t(sizeof rec)) {
        std::memset(&rec, 0, sizeof rec);
    }
    if (fd >= 0)
        tav::fileClose(fd);
}

} // namespace

void RunStudyFlowsheet()
{
    if (Dynamics != 0) {
        DynaRunFromTimeZero();
        return;
    }
    if (sequence && sequence->runAll == 0 && sequence->count > 0) {
        Run_Simulation(sequence->units, sequence->count, 0);
    } else {
        short none[50] = {};
        Run_Simulation(none, 0, 0);
    }
}

namespace {

double itemValue(const StudyItem& it, double x)
{
    return it.logFlag == 1 ? std::exp(x) : x;
}

std::string fixedText(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

std::vector<const unsigned char*> itemNames;

/// " Error: the study ended with %s (no number); the flowsheet is put back."
constexpr short NonFiniteStudyResult = 5895;

/// Set when the last study's result was refused as no finite number (the flowsheet put back).
bool StudyResultRefused = false;

} // namespace

void PutStudyVariable(short cls, short id, short kind, double value)
{
    if (cls == 1)
        PutStreamVarValue(id, kind, value);
    else if (cls == 0)
        PutEqpVarValue(id, kind, value);
}

double StudyQuantity(short cls, short id, short kind)
{
    if (cls == 1) {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, id) < 0)
            return 0;
        return Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction,
                                   s.enthalpy, kind);
    }
    return GetEqpVarValue(id, kind);
}

void RunStudyEvaluation()
{
    RunStudyFlowsheet();
    Lock_Menu();
    ++run_sens;
    (void)iesc();
    if (Esc_Sens)
        StudyStopFlag = 1;
}

double StudyObjectiveQuantity()
{
    const OptStudy& s = *StudyBuffer;
    if (s.obj.id == ReconciliationId)
        return ReconciliationObjective(0);
    if (s.obj.id != 0)
        return StudyQuantity(s.obj.cls, s.obj.id, s.obj.kind);
    return 0;
}

namespace {

/// What of the study's result is no finite number: the first variable whose value in the
/// flowsheet is none, or the objective; "" when every one is finite.
std::string nonFiniteResult()
{
    for (int i = 0; i < StudyItemCount; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.kind == 0)
            continue;
        const double value = StudyQuantity(it.cls, it.id, it.kind);
        if (!std::isfinite(value)) {
            char text[120];
            std::snprintf(text, sizeof text, "variable %d (%s %d, quantity %d) at %g", i + 1,
                          it.cls == 1 ? "stream" : "unit", int(it.id), int(it.kind), value);
            return text;
        }
    }
    if (!std::isfinite(StudyLastObjective) || !std::isfinite(StudyObjectiveQuantity())) {
        char text[80];
        std::snprintf(text, sizeof text, "its objective at %g", StudyLastObjective);
        return text;
    }
    return {};
}

} // namespace

void GrgStudyFunctions(double* g, double* x)
{
    if (Esc_Sens)
        return;
    const OptStudy& s = *StudyBuffer;
    const bool trace = s.opt.printLevel >= 3 && StudyOutput;
    for (int i = 0; i < StudyItemCount; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.kind == 0)
            continue;
        if (trace)
            std::fprintf(StudyOutput, "X[%d] = %g\n", i, x[i]);
        PutStudyVariable(it.cls, it.id, it.kind, itemValue(it, x[i]));
    }
    RunStudyEvaluation();
    int k = 0;
    for (const OptConstraintRecord& c : s.con) {
        if (c.kind == 0)
            continue;
        g[k] = StudyQuantity(c.cls, c.id, c.kind);
        if (trace)
            std::fprintf(StudyOutput, "G[%d] = %g\n", k, g[k]);
        ++k;
    }
    double obj = StudyObjectiveQuantity();
    if (StudyObjectiveScale != 0)
        obj *= StudyObjectiveScale;
    g[k] = obj;
    StudyLastObjective = obj;
    if (trace)
        std::fprintf(StudyOutput, "Obj = %g\n", obj);
    if (Dynamics != 0)
        DynaRestoreInitialState();
}

void BuildStudySteps()
{
    std::free(StudySteps);
    StudySteps = static_cast<double*>(std::calloc(std::size_t(StudyItemCount) + 1, sizeof(double)));
    const bool sqp = StudyBuffer->obj.method != 0;
    for (int i = 0; i < StudyItemCount; ++i) {
        const double step = StudyItems[i].step;
        StudySteps[i] = step != 0 ? step : (sqp ? 0.001 : 0.005);
    }
}

void RunOptStudy(double* g, double* x)
{
    OptStudy& s = *StudyBuffer;
    StudyLastObjective = 0;
    StudyResultRefused = false;
    GoToJobDir();
    auto seq = std::make_unique<RunSequenceRecord>();
    readSequence(*seq);
    sequence = seq.get();
    StudyOutput = tav::openFileToWrite("$VQXOPT.TXT", "w");
    if (!StudyOutput) {
        Disp_Error_String("Error open Optimization output file");
    } else {
        if (Dynamics != 0)
            DynaRestoreInitialState();
        run_sens = 1;
        StudyStopFlag = Esc_Sens = Esc_Calc = 0;
        Ignore_Msg = 0;
        std::remove(GetHbrdnFName());
        Lock_Menu();
        // A note beside the job names the snapshot's files while the study runs, so that the
        // next opener removes them when the program ends in the middle of it.
        std::string noteFault;
        const bool noted = tav::beginStudyScratchNote(job_path, infile, jobFile(".ZOP"), noteFault);
        if (!noteFault.empty()) {
            // No snapshot is taken that the note would not name: the study is not run.
            tav::host().printMessage("The study " + jobFile(".ZOP") +
                                     " cannot be run: " + noteFault + ". Nothing was run.");
            StudyResultRefused = true;
            tav::closeWrittenFile(StudyOutput);
            StudyOutput = nullptr;
        } else {
            TakeProcessSnapShot(SnapShot, false);
            tav::noteStudyScratchTaken(job_path, infile);
            char unconverged[100] = {};
            if (s.obj.method < 1) {
                IsCalcDerivatives = 1;
                GrgContext& context = grgContext();
                context = GrgContext();
                context.ReportStream = StudyOutput;
                context.PerturbationSizes = StudySteps;
                context.StopRequest = 0;
                static char studyTitle[36], objective[22];
                std::snprintf(studyTitle, sizeof studyTitle, "%s",
                              fixedText(s.obj.text, 35).c_str());
                std::snprintf(objective, sizeof objective, "%s", fixedText(s.obj.name, 21).c_str());
                context.names.title = studyTitle;
                context.names.objectiveName = objective;
                context.names.constraints = reinterpret_cast<const unsigned char*>(s.con);
                itemNames.assign(std::size_t(StudyItemCount), nullptr);
                for (int i = 0; i < StudyItemCount; ++i)
                    itemNames[std::size_t(i)] =
                        reinterpret_cast<const unsigned char*>(&StudyItems[i]);
                context.names.variables = itemNames.data();
                context.names.variableCount = StudyItemCount;
                GrgSolve(
                    "$OPT.DAT",
                    [](double* gv, double* xv) {
                        GrgStudyFunctions(gv, xv);
                        if (StudyStopFlag || Esc_Sens)
                            grgContext().StopRequest = 1;
                    },
                    g, x);
                if (!StudyStopFlag && !Esc_Sens)
                    GrgStudyFunctions(g, x);
                if (s.obj.id == ReconciliationId)
                    (void)ReconciliationObjective(1);
                IsCalcDerivatives = 0;
                context = GrgContext();
            } else {
                const int status = RunSqpStudy();
                if (status != 1 && status >= 0) {
                    // The accept question below must not follow a search that did not converge
                    // without saying so; the message window keeps the reason too.
                    Get_Stri(short(3601 + std::min(status, 6)), unconverged);
                    tav::host().printMessage(unconverged);
                }
            }
            tav::closeWrittenFile(StudyOutput);
            StudyOutput = nullptr;
            // A result that is no finite number (a variable the search left so, or the objective)
            // is no answer: the flowsheet is put back as the study found it, and the study fails.
            if (const std::string bad = nonFiniteResult(); !bad.empty()) {
                LoadProcessSnapShot(SnapShot, false);
                char format[80];
                if (!tav::readMessageFormat(NonFiniteStudyResult, format))
                    std::snprintf(format, sizeof format, "%%s");
                char text[400];
                std::snprintf(text, sizeof text, format, bad.c_str());
                tav::host().printMessage(text);
                StudyResultRefused = true;
            }
            double shown = StudyLastObjective;
            if (s.obj.maximise == 1 && s.obj.method >= 1)
                shown = -shown;
            shown = Var_Show(shown, s.obj.unitCode);
            if (!no_breaks) {
                char question[320];
                std::snprintf(question, sizeof question,
                              "%s%sThe calculated objective function value is %14.5e.\nDo you wish "
                              "to accept the new process data?",
                              unconverged, unconverged[0] ? "\n" : "", shown);
                if (!StudyResultRefused && Yes_Or_No_String(question) == 'N')
                    LoadProcessSnapShot(SnapShot, false);
            }
            Delete_Snapshot_Files(SnapShot);
            if (noted)
                tav::endStudyScratchNote(job_path, infile);
            if (HasDataMap)
                ExecDataMap(0, 0, nullptr);
        }
    }
    StudyStopFlag = Esc_Sens = Esc_Calc = 0;
    Ignore_Msg = 0;
    Unlock_Menu();
    sequence = nullptr;
    FreeOptItems();
    if (s.obj.id == ReconciliationId) {
        FreePlantData();
        FreeSsdSpecs();
    }
}

short RunOptimization(short mode)
{
    std::string path = jobFile(mode ? ".ZDC" : ".ZOP");
    return RunOptimizationFile(path.data(), mode);
}

short RunOptimizationFile(char* path, short mode)
{
    GoToJobDir();
    const int fd = tav::fileOpen(path, tav::OpenReadOnly);
    if (fd < 0)
        return 1;
    StudyStopFlag = Esc_Sens = 0;
    Ignore_Msg = 0;
    StudyLastObjective = 0;
    auto study = std::make_unique<OptStudy>();
    std::memset(study.get(), 0, sizeof(OptStudy));
    if (ReadStudyFile(fd, study.get(), StudyFileSize) != StudyFileSize)
        std::memset(study.get(), 0, sizeof(OptStudy));
    tav::fileClose(fd);
    StudyBuffer = study.get();
    OptStudy& s = *StudyBuffer;
    char plantPath[62] = {};
    std::memcpy(plantPath, s.obj.text, 60);
    if (mode == 1 && s.obj.id == ReconciliationId) {
        if (s.obj.kind > 0)
            LoadPlantDataFromExcel();
        if (s.obj.steady == 1)
            LoadSsdSpecs(plantPath);
    }
    short result = SetUpOptProblem();
    if (mode == 1 && s.obj.steady == 1) {
        const short steady = CheckSteadyState();
        if (steady == 0 || steady == 2)
            result = 2;
    }
    if (mode == 1 && result != 0) {
        FreePlantData();
        FreeSsdSpecs();
    }
    if (result != 0) {
        FreeOptItems();
    } else {
        BuildStudySteps();
        std::vector<double> g(1001, 0.0), x(std::size_t(StudyItemCount) + 1, 0.0);
        RunOptStudy(g.data(), x.data());
        if (StudyResultRefused)
            result = 1;
    }
    std::free(StudySteps);
    StudySteps = nullptr;
    StudyBuffer = nullptr;
    run_sens = 0;
    StudyStopFlag = Esc_Sens = 0;
    Ignore_Msg = 0;
    return result;
}

void EditOptVariables(int page)
{
    if (page < 0 || page * 20 + 20 > 1000)
        return;
    OptStudy& s = *StudyBuffer;
    for (OptVariableRecord& r : s.var) {
        r.value = float(Var_Show(r.value, r.unitCode));
        r.lower = float(Var_Show(r.lower, r.unitCode));
        r.upper = float(Var_Show(r.upper, r.unitCode));
    }
    Do_SS_Form("OPTVAR", &s.var[page * 20], 0, 0, 20 * sizeof(OptVariableRecord));
    for (OptVariableRecord& r : s.var) {
        if (r.id == 0)
            r.kind = 0;
        r.value = float(Var_Put(r.value, r.unitCode));
        r.lower = float(Var_Put(r.lower, r.unitCode));
        r.upper = float(Var_Put(r.upper, r.unitCode));
        r.name[20] = 0;
    }
}

void EditOptConstraints(int page)
{
    if (page < 0 || page * 20 + 20 > 1000)
        return;
    OptStudy& s = *StudyBuffer;
    for (OptConstraintRecord& r : s.con) {
        r.bound1 = float(Var_Show(r.bound1, r.unitCode));
        r.bound2 = float(Var_Show(r.bound2, r.unitCode));
    }
    Do_SS_Form("OPTCNS", &s.con[page * 20], 0, 0, 20 * sizeof(OptConstraintRecord));
    for (OptConstraintRecord& r : s.con) {
        if (r.id == 0)
            r.kind = 0;
        r.bound1 = float(Var_Put(r.bound1, r.unitCode));
        r.bound2 = float(Var_Put(r.bound2, r.unitCode));
        r.name[20] = 0;
    }
}

void EditOptOptions()
{
    Do_SS_Form("OPTOTH", &StudyBuffer->opt, 0, 0, sizeof(OptOptionsBlock));
}

short EditOptRunSequence()
{
    if (Dynamics == 1 || Dynamics == 3) {
        Disp_Error_Message(2762);
        return 1;
    }
    RunSequenceRecord rec {};
    short notEmpty = 0;
    const short fd = open_binary(jobFile(".ORS").c_str(), &notEmpty);
    if (fd >= 0 && notEmpty) {
        if (tav::fileRead(fd, &rec, sizeof rec) != ssize_t(sizeof rec))
            std::memset(&rec, 0, sizeof rec);
    } else {
        rec.runAll = 1;
    }
    Do_SS_Form("OPRSEQ", &rec, 0, 0, sizeof rec);
    short kept[250] = {};
    short count = 0;
    for (short id : rec.units)
        if (id > 0)
            kept[count++] = id;
    std::memcpy(rec.units, kept, sizeof kept);
    rec.count = count;
    if (fd >= 0) {
        if (tav::fileSeek(fd, 0, SEEK_SET) == 0)
            (void)tav::fileWrite(fd, &rec, sizeof rec);
        tav::fileClose(fd);
    }
    return 0;
}

namespace tav::studies {

/// The check and the run of choice 5 of both study menus; `refused` tells the caller's check.
void checkAndRun(const char* title, bool reconciliation)
{
    initMSGWIN(title, 1);
    msg_wndo = 1;
    OptStudy& s = *StudyBuffer;
    char plantPath[62] = {};
    std::memcpy(plantPath, s.obj.text, 60);
    short result = 0;
    if (reconciliation && plantPath[0] == 0) {
        showMSGWIN();
        msg_wndo = 0;
        Disp_Error_String("Error: Plant data file name not specified.");
        return;
    }
    if (reconciliation) {
        if (s.obj.id == ReconciliationId && s.obj.kind > 0)
            LoadPlantDataFromExcel();
        if (s.obj.steady == 1)
            LoadSsdSpecs(plantPath);
    }
    result = SetUpOptProblem();
    if (reconciliation && s.obj.steady == 1) {
        const short steady = CheckSteadyState();
        char text[100] = {};
        if (steady == 0 || steady == 2) {
            Get_Stri(steady == 0 ? MsgPlantUnstable : MsgPlantTrending, text);
            dspmsg("%s", text);
            result = 1;
        }
    }
    showMSGWIN();
    msg_wndo = 0;
    if (result != 0) {
        if (reconciliation) {
            FreePlantData();
            FreeSsdSpecs();
        }
        FreeOptItems();
        return;
    }
    BuildStudySteps();
    std::vector<double> g(1001, 0.0), x(std::size_t(StudyItemCount) + 1, 0.0);
    RunOptStudy(g.data(), x.data());
    std::free(StudySteps);
    StudySteps = nullptr;
    Browse_File("$VQXOPT.TXT", " OPT.OUT ");
}

/// The menu loop shared by both studies; false when the file could not be opened.
void studyMenu(const std::string& path, bool reconciliation)
{
    StudyStopFlag = Esc_Sens = 0;
    Ignore_Msg = 0;
    auto study = std::make_unique<OptStudy>();
    std::memset(study.get(), 0, sizeof(OptStudy));
    StudyBuffer = study.get();
    short notEmpty = 0;
    const short fd = open_binary(path.c_str(), &notEmpty);
    const int got = fd >= 0 ? ReadStudyFile(fd, study.get(), StudyFileSize) : 0;
    if (!notEmpty || got != StudyFileSize) {
        std::memset(study.get(), 0, sizeof(OptStudy));
        study->obj.method = short(reconciliation && notEmpty && iauto == 2 ? 2 : 1);
    }
    int choice = 1;
    for (;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", reconciliation ? "@DCON01" : "@OP01",
                             reconciliation ? "@DCON00" : "@OP00", choice, -1, 0, 0);
        if (choice <= 0)
            break;
        switch (choice) {
        case 1:
            Do_SS_Form(reconciliation ? "DATACONOBJ" : "OPTOBJ", &study->obj, 0, 0,
                       sizeof(OptObjectiveBlock));
            if (reconciliation) {
                study->obj.id = ReconciliationId;
                study->obj.maximise = 0;
                study->obj.text[60] = 0;
            } else {
                study->obj.text[35] = 0;
            }
            break;
        case 2:
            EditOptVariables(0);
            break;
        case 3:
            EditOptConstraints(0);
            break;
        case 4:
            EditOptOptions();
            break;
        case 5:
            checkAndRun(reconciliation ? "Data Reconciliation Checking"
                                       : "Optimization Data Checking",
                        reconciliation);
            break;
        case 6:
            EditOptRunSequence();
            break;
        case 7:
            if (reconciliation) {
                char plantPath[62] = {};
                std::memcpy(plantPath, study->obj.text, 60);
                EditSsdSpecs(plantPath);
            }
            break;
        default:
            if (choice >= 8 && choice <= 12)
                EditOptVariables(choice - 7);
            else if (choice >= 13 && choice <= 17)
                EditOptConstraints(choice - 12);
            break;
        }
    }
    if (fd >= 0) {
        if (tav::fileSeek(fd, 0, SEEK_SET) == 0)
            (void)tav::fileWrite(fd, study.get(), sizeof(OptStudy));
        tav::fileClose(fd);
    }
    StudyBuffer = nullptr;
    run_sens = 0;
    StudyStopFlag = Esc_Sens = 0;
    Ignore_Msg = 0;
}

} // namespace tav::studies

void VQ_Optimization()
{
    VQ_OptimizationX(0);
}

void VQ_OptimizationX(short mode)
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    GoToJobDir();
    const std::string own = jobFile(".ZOP");
    std::string path;
    if (mode == 1) {
        path = NewFileDlg(job_path, "*.ZOP");
    } else {
        // An older study file "#OPTI.IN" becomes the job's own study; an existing one is kept.
        if (tav::fileAccess("#OPTI.IN", tav::AccessRead) == 0 &&
            tav::fileAccess(own.c_str(), tav::AccessExists) != 0)
            std::rename("#OPTI.IN", own.c_str());
        path = mode == 2 ? OpenFileDlg(job_path, "*.ZOP") : own;
    }
    if (path.empty())
        return;
    tav::studies::studyMenu(path, false);
}

void VQ_DataCon()
{
    VQ_DataConX(0);
}

void VQ_DataConX(short mode)
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    GoToJobDir();
    PlantDataCount = 0;
    SsdSpecCount = 0;
    std::string path;
    if (mode == 1)
        path = NewFileDlg(job_path, "*.ZDC");
    else if (mode == 2)
        path = OpenFileDlg(job_path, "*.ZDC");
    else
        path = jobFile(".ZDC");
    if (path.empty())
        return;
    tav::studies::studyMenu(path, true);
    PlantDataCount = 0;
}
