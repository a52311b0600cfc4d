// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Named values of the job and its cases kept in the job folder's configuration file TVRNJOB.CFG:
/// the current case, recycle convergence, dynamic-run times, flowsheet value display, zoom, model
/// names and the job's report and accounting switches, with their in-memory caches.
#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>

/// A point of the flowsheet (logical units). The constructor lets every compiler make one from
/// its two coordinates in parentheses.
struct CPoint
{
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py)
        : x(px)
        , y(py)
    {}
};

/// How one kind of stream value is shown on the flowsheet.
class NkFSheetVals : public CObject
{
public:
    NkFSheetVals(unsigned colour = 0,
                 int visible = 1,
                 int frame = 1,
                 int size = 64,
                 const std::string& format = std::string());
    NkFSheetVals(const NkFSheetVals& other);
    NkFSheetVals& operator=(const NkFSheetVals& other);

    unsigned colour;    ///< RGB (red in the low byte), or 0xFFFFFFFF for none
    int visible;        ///< values shown
    int frame;          ///< frame drawn around each value
    int size;           ///< text size (the value-options dialog shows it divided by 32)
    std::string format; ///< printf format of the number

private:
    void Init(const NkFSheetVals& other);
};

// General accessors; an empty section means the current case.
int GetJobString(std::string& value, const char* key, const std::string& section);
int SetJobString(const char* key, const char* value, const std::string& section);
int GetJobYes(const char* key, const std::string& section);
int GetJobNo(const char* key, const std::string& section);
void SetJobFlag(const char* key, int flag, const std::string& section);
int GetJobInt(const char* key, int defaultValue, const std::string& section);
int SetJobInt(const char* key, int value, const std::string& section);
long GetJobLong(const char* key, long defaultValue, const std::string& section);
int SetJobLong(const char* key, long value, const std::string& section);
void GetJobOrSystemString(std::string& value, const char* key, const std::string& section);
int GetJobOrSystemFlag(const char* key, const std::string& section);

// Case code.
const std::string& GetCaseCode();
void UpdateCaseCode();
void SetCaseCode(const std::string& code);
/// Makes code the case in use without writing it into the settings file: a program that opens
/// the job for a client changes none of the job's files before the client does.
void UseCaseCode(const std::string& code);
void FlushCaseCode();
namespace tav {
/// While one lives, a case code the job's settings file does not hold is used without being
/// written into it: a program that only reads the job (the job tool, the run without a window,
/// as they open the components database) makes no settings file that a program ended before
/// taking it away again would leave behind.
class CaseCodeUnwritten
{
public:
    CaseCodeUnwritten();
    ~CaseCodeUnwritten();
    CaseCodeUnwritten(const CaseCodeUnwritten&) = delete;
    CaseCodeUnwritten& operator=(const CaseCodeUnwritten&) = delete;
};
} // namespace tav

// Recycle convergence.
unsigned GetRecycleConvergenceMethod();
void SetRecycleConvergenceMethod(unsigned method);
unsigned GetWegsteinConvergenceValues(unsigned& frequency, double& lower, double& upper);
void SetWegsteinConvergenceValues(unsigned frequency, const double& lower, const double& upper);
unsigned GetEigenValueConvergenceValues(unsigned& frequency, double& factor);
void SetEigenValueConvergenceValues(unsigned frequency, const double& factor);
unsigned GetMaxRecycleIterations();
void SetMaxRecycleIterations(unsigned maximum);

// Dynamic run.
double GetDynamicTotalTime();
double GetDynamicTimeInterval();
double GetDynamicCurrentTime();
void SetDynamicTotalTime(const double& value);
void SetDynamicTimeInterval(const double& value);
void SetDynamicCurrentTime(const double& value);
int GetDynamicSteps();
void SetDynamicSteps(int steps);

// Flowsheet display.
const NkFSheetVals& GetFlowRateVals();
const NkFSheetVals& GetTemperatureVals();
const NkFSheetVals& GetPressureVals();
void SetFlowRateVals(const NkFSheetVals& vals);
void SetTemperatureVals(const NkFSheetVals& vals);
void SetPressureVals(const NkFSheetVals& vals);
void GetCFGZoomVals(CPoint& point, int& zoom);
void SetCFGZoomVals(const CPoint& point, int zoom);

// Thermodynamic model names.
const std::string& GetHModelName();
const std::string& GetKModelName();
void SetHModelName(const std::string& name);
void SetKModelName(const std::string& name);
void FlushHModelName();
void FlushKModelName();

// Job-wide report and accounting switches (section "$BASECASE$").
int GetJobAcctFlag();
void SetJobAcctFlag(int flag);
void GetJobAcctCode(std::string& code);
void SetJobAcctCode(const std::string& code);
int GetJobASCIIFlag();
void SetJobASCIIFlag(int flag);
void GetJobASCIIFile(std::string& file);
void SetJobASCIIFile(const std::string& file);
int GetJobExcelFlag();
void SetJobExcelFlag(int flag);

/// Marks every cache of the job configuration values as not loaded.
void ResetJobCFGValues();

namespace tav {

/// One settings file of the job folder with the caches of the values read from it. The accessors
/// above work on the current generation's file unless a JobSettingsScope names another.
class JobSettingsFile
{
public:
    /// fileName: the file's name inside the job folder.
    explicit JobSettingsFile(std::string fileName);
    ~JobSettingsFile();
    JobSettingsFile(const JobSettingsFile&) = delete;
    JobSettingsFile& operator=(const JobSettingsFile&) = delete;

    struct Caches;
    std::string m_fileName;
    std::unique_ptr<Caches> m_caches;
};

/// Brings the case code up to date for the job just made current. The case code each settings
/// file has cached belonged to the job left behind and is forgotten; it is read again (and written
/// back when the file has none) from the settings file the job folder holds, the one in use when
/// the folder holds several. Nothing is written into a folder without settings: a job of one
/// generation never gets the settings file of another, and each generation's file is made the
/// first time that generation asks for the case code.
void UpdateJobCaseCode();

/// While it lives, every accessor of this header reads and writes file (and its caches); the
/// file used before is restored at the end of the scope.
class JobSettingsScope
{
public:
    explicit JobSettingsScope(JobSettingsFile& file);
    ~JobSettingsScope();
    JobSettingsScope(const JobSettingsScope&) = delete;
    JobSettingsScope& operator=(const JobSettingsScope&) = delete;

private:
    JobSettingsFile* m_previous;
};

/// Parses a value-display entry "r, g, b, visible, frame, size, format" into vals; fields missing
/// from the text keep their value in vals, a red of -1 means no colour.
void readFSheetVals(const std::string& text, NkFSheetVals& vals);
/// The entry text of vals in the form readFSheetVals reads.
std::string fSheetValsText(const NkFSheetVals& vals);

} // namespace tav
