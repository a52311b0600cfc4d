// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's job settings over the current job-settings code.
#include "previous/basekit4/JobConfig4.h"

#include "previous/basekit4/SysSettings4.h"

namespace vq4 {

tav::JobSettingsFile& GetVQ4JobSettings()
{
    static tav::JobSettingsFile file(GetVQ4JobCFGFile());
    return file;
}

namespace {

/// Runs f with the previous generation's job settings as the current ones.
template <class F>
decltype(auto) inVQ4Settings(F f)
{
    tav::JobSettingsScope scope(GetVQ4JobSettings());
    return f();
}

} // namespace

int GetJobString(std::string& value, const char* key, const std::string& section)
{
    return inVQ4Settings([&] { return ::GetJobString(value, key, section); });
}

int SetJobString(const char* key, const char* value, const std::string& section)
{
    return inVQ4Settings([&] { return ::SetJobString(key, value, section); });
}

int GetJobInt(const char* key, int defaultValue, const std::string& section)
{
    return inVQ4Settings([&] { return ::GetJobInt(key, defaultValue, section); });
}

int SetJobInt(const char* key, int value, const std::string& section)
{
    return inVQ4Settings([&] { return ::SetJobInt(key, value, section); });
}

void GetJobOrSystemString(std::string& value, const char* key, const std::string& section)
{
    inVQ4Settings([&] { ::GetJobOrSystemString(value, key, section); });
}

const std::string& GetCaseCode()
{
    return inVQ4Settings([&]() -> const std::string& { return ::GetCaseCode(); });
}

void UpdateCaseCode()
{
    inVQ4Settings([&] { ::UpdateCaseCode(); });
}

void SetCaseCode(const std::string& code)
{
    inVQ4Settings([&] { ::SetCaseCode(code); });
}

unsigned GetRecycleConvergenceMethod()
{
    return inVQ4Settings([&] { return ::GetRecycleConvergenceMethod(); });
}

void SetRecycleConvergenceMethod(unsigned method)
{
    inVQ4Settings([&] { ::SetRecycleConvergenceMethod(method); });
}

unsigned GetWegsteinConvergenceValues(unsigned& frequency, double& lower, double& upper)
{
    return inVQ4Settings([&] { return ::GetWegsteinConvergenceValues(frequency, lower, upper); });
}

void SetWegsteinConvergenceValues(unsigned frequency, const double& lower, const double& upper)
{
    inVQ4Settings([&] { ::SetWegsteinConvergenceValues(frequency, lower, upper); });
}

unsigned GetEigenValueConvergenceValues(unsigned& frequency, double& factor)
{
    return inVQ4Settings([&] { return ::GetEigenValueConvergenceValues(frequency, factor); });
}

void SetEigenValueConvergenceValues(unsigned frequency, const double& factor)
{
    inVQ4Settings([&] { ::SetEigenValueConvergenceValues(frequency, factor); });
}

unsigned GetMaxRecycleIterations()
{
    return inVQ4Settings([&] { return ::GetMaxRecycleIterations(); });
}

void SetMaxRecycleIterations(unsigned maximum)
{
    inVQ4Settings([&] { ::SetMaxRecycleIterations(maximum); });
}

const NkFSheetVals& GetFlowRateVals()
{
    return inVQ4Settings([&]() -> const NkFSheetVals& { return ::GetFlowRateVals(); });
}

const NkFSheetVals& GetTemperatureVals()
{
    return inVQ4Settings([&]() -> const NkFSheetVals& { return ::GetTemperatureVals(); });
}

const NkFSheetVals& GetPressureVals()
{
    return inVQ4Settings([&]() -> const NkFSheetVals& { return ::GetPressureVals(); });
}

void SetFlowRateVals(const NkFSheetVals& vals)
{
    inVQ4Settings([&] { ::SetFlowRateVals(vals); });
}

void SetTemperatureVals(const NkFSheetVals& vals)
{
    inVQ4Settings([&] { ::SetTemperatureVals(vals); });
}

void SetPressureVals(const NkFSheetVals& vals)
{
    inVQ4Settings([&] { ::SetPressureVals(vals); });
}

void ResetJobCFGValues()
{
    inVQ4Settings([&] { ::ResetJobCFGValues(); });
}

} // namespace vq4
