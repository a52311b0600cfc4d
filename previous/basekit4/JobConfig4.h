// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's job settings "VQ4JOB.CFG" of the job folder: the same entries, case
/// sections and caches as the current generation's job settings, read and written by the same
/// code, kept in their own file.
#pragma once

#include "basekit/JobConfig.h"

#include <string>

namespace vq4 {

/// The previous generation's job settings file with its caches.
tav::JobSettingsFile& GetVQ4JobSettings();

/// @name Entries of the current case's section (an empty section), of a named case, or of the job
/// itself (the job code names the section "$BASECASE$")
/// @{
int GetJobString(std::string& value, const char* key, const std::string& section = {});
/// A null value removes the key.
int SetJobString(const char* key, const char* value, const std::string& section = {});
int GetJobInt(const char* key, int defaultValue, const std::string& section = {});
int SetJobInt(const char* key, int value, const std::string& section = {});
/// The job's entry, else the system settings' "Misc" entry, which is then copied into the job.
void GetJobOrSystemString(std::string& value, const char* key, const std::string& section = {});
/// @}

/// The case code, from the key "CaseCode"; the job code when none is stored (and then stored).
const std::string& GetCaseCode();
void UpdateCaseCode();
void SetCaseCode(const std::string& code);

/// @name The job's recycle convergence settings
/// @{
unsigned GetRecycleConvergenceMethod();
void SetRecycleConvergenceMethod(unsigned method);
unsigned GetWegsteinConvergenceValues(unsigned& frequency, double& lower, double& upper);
void SetWegsteinConvergenceValues(unsigned frequency, const double& lower, const double& upper);
unsigned GetEigenValueConvergenceValues(unsigned& frequency, double& factor);
void SetEigenValueConvergenceValues(unsigned frequency, const double& factor);
/// The stored limit, 40 when the limit stored is 0.
unsigned GetMaxRecycleIterations();
void SetMaxRecycleIterations(unsigned maximum);
/// @}

/// @name How stream values are shown on the flowsheet ("FRs", "Ts", "Ps")
/// @{
const NkFSheetVals& GetFlowRateVals();
const NkFSheetVals& GetTemperatureVals();
const NkFSheetVals& GetPressureVals();
void SetFlowRateVals(const NkFSheetVals& vals);
void SetTemperatureVals(const NkFSheetVals& vals);
void SetPressureVals(const NkFSheetVals& vals);
/// @}

/// Forgets the case code and every value cached from the file.
void ResetJobCFGValues();

} // namespace vq4
