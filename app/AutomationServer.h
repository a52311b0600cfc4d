// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation object "TAVRINO.VBServer": a thin layer through which an outside client (a
/// script, a spreadsheet macro) opens a job straight into the engine, lists the jobs of the
/// work folder and the cases of a job, runs the flowsheet in steady state or dynamically, takes
/// and loads snapshots and reads the run's messages. The main program publishes it on the
/// user's D-Bus; one running program serves every object that clients create.
#pragma once

#include "spreadsheet/Automation.h"

#include <functional>
#include <string>
#include <vector>

namespace tav::app {

/// The number the automation object gives as the program's version.
inline constexpr short AutomationAppVersion = 5640;

/// How many automation objects are alive: the program keeps running while any is.
int automationObjectCount();

class CTAVRINOVBServer
{
public:
    /// Notes the settings it changes (IsVBServer on, ShowExcel off) and lists the jobs of the
    /// work folder.
    CTAVRINOVBServer();
    /// Restores the engine flags of the last job it opened and the two settings.
    ~CTAVRINOVBServer();
    CTAVRINOVBServer(const CTAVRINOVBServer&) = delete;
    CTAVRINOVBServer& operator=(const CTAVRINOVBServer&) = delete;

    /// Whether a job is open in the engine (the data methods need one).
    static bool JobIsOpen();
    /// Whether this object holds the open job: its own LoadJob opened it and nothing has closed
    /// it since. The program holds one job for every object, and the methods that work on a job
    /// act only for the object that holds it: another object's call would run, snapshot or
    /// write a job its client never opened.
    bool HoldsJob() const;
    /// Why a method that works on a job does nothing for this object, the method named ("" when
    /// the object holds the job).
    std::string noJobFault(const std::string& method) const;

    bool LoadJob(const std::string& path);
    bool RunJob();
    std::string GetWorkDir() const;
    /// Makes `folder` the work folder (written to the settings) and lists its jobs. The folder
    /// already current (a trailing '/' or a link to it aside) answers true and writes nothing;
    /// a folder that does not exist is refused by name.
    bool SwitchWorkDir(const std::string& folder);
    short GetNoOfJobsInWorkDir() const;
    std::string GetJobAt(short index) const;
    short GetNoOfCasesInJob(const std::string& job);
    std::string GetCaseAt(const std::string& job, short index);
    // The runs, the snapshots, the initial state and the unit editor need an open job: without
    // one nothing is done, and the runs answer 1 (RunJob false).
    short SSRunAllUnits();
    /// The listed units (ids above 0, in order); null ids: the argument is not an array of
    /// 16-bit integers. 1 when nothing was run.
    short SSRunSelectedUnits(const std::vector<short>* ids);
    short DynamicRunAllSteps();
    short DynamicRunStep();
    void DynamicRestoreToInitialState();
    float GetDynamicTimeInMinute() const;
    float GetDynamicTimeStepInMinute() const;
    short GetSimulationMode() const;
    void TakeProcessSnapShot(const std::string& name);
    void LoadProcessSnapShot(const std::string& name);
    void PauseSimulation();
    void SetCurrentAsInitialState();
    float OTSGetTimeScale() const;
    short OTSSetTimeScale(float scale);
    std::string ShowRunTimeMessages() const;
    short GetAppVersion() const { return AutomationAppVersion; }
    short EditUnitOpPar(short unit);

    // The spreadsheet link's objects: each call gives a new object; an empty variant when no
    // job is open.
    tav::xls::Variant GetFlowsheet() const;
    tav::xls::Variant GetUnitOpInfo() const;
    tav::xls::Variant GetUnitOpSpecUnitConversion() const;
    tav::xls::Variant GetStreamInfo() const;
    tav::xls::Variant GetStreamUnitConversion() const;
    tav::xls::Variant GetStreamProperty() const;
    tav::xls::Variant GetKValues() const;
    tav::xls::Variant GetEnthalpy() const;
    tav::xls::Variant GetFlash() const;
    tav::xls::Variant GetEngUnitConversion() const;
    tav::xls::Variant GetCompPPData() const;

    /// The job's optimisation study (mode 0) or data reconciliation (other modes).
    short SSRunOptimization(short mode);
    short SSRunOptimizationFile(const std::string& path, short mode);
    /// The arguments of the two study-variable methods, in order: the study file's path, the
    /// variable count, the values, lower and upper bounds (arrays of single precision from at
    /// most 1, element k for variable k), the constraint count and the constraints' two bounds.
    /// Reading writes the full counts and as many elements as each array holds; 0 (nothing
    /// written) when an array is refused or the file cannot be read.
    short SSGetOptimizationVariables(tav::xls::Args& args);
    /// Writes the arrays into the study file; 0 (the file unchanged) when an array is refused or
    /// shorter than its count, or a count does not fit the transfer buffers.
    short SSPutOptimizationVariables(tav::xls::Args& args);
    /// Values each transfer buffer holds.
    static constexpr int StudyBufferSize = 3000;

private:
    /// The run result code of the run of the units (none: all): minus the count of units that
    /// ended with errors, else the convergence status, else 1 when the run left a unit
    /// uncalculated; 0 is a run that the command line would call complete.
    static short runResult(const std::vector<short>& units);
    /// The run of all units: a steady one as the command-line run makes it (its input check's
    /// warnings written and counted), leaving the job folder's run summary, report and tables as
    /// that run leaves them, a file that cannot be written or a report section that cannot be
    /// calculated failing it by name; a dynamic one from time zero.
    static short runAll();
    /// A dynamic run of all steps (0) or of one step (1).
    static short dynamicRun(short oneStep);
    /// The run, its files written as one change of the job's (`refused` when the change cannot
    /// keep the job's files, or its writes failed and were put back).
    static short underChange(const std::function<short()>& run, short refused);
    /// A study run of the file under the job's change; one that gives no answer keeps why for
    /// the run-time messages.
    static short studyRun(const std::string& file, const std::function<short()>& run);
    bool hasCases(const std::string& job);

    /// The spreadsheet flags held before the object held its own (-1: none).
    int m_savedShowExcel = -1;
    int m_savedIsVBServer = -1;
    short m_savedDebug = -1000;
    short m_savedBreaks = -1000;
    std::string m_caseJob;
    std::vector<std::string> m_cases;
    std::vector<std::string> m_jobs;
};

} // namespace tav::app
