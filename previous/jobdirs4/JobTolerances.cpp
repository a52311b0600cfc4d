// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's comparison tolerances over the previous generation's job settings.
#include "previous/jobdirs4/JobTolerances.h"

#include "basekit/BaseStrings.h"
#include "basekit/SysKeys.h"
#include "previous/basekit4/JobConfig4.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vq4 {

namespace {

JobTolerances*& cache()
{
    static JobTolerances* tolerances = nullptr;
    return tolerances;
}

/// The tolerances of the case's talk file (temperature, pressure, vapour fraction, heat rate,
/// flow rate; 0: none), which stand before the job settings'.
std::array<double, 5>& caseTolerances()
{
    static std::array<double, 5> held {};
    return held;
}

/// The case's tolerance k when it holds one, else the job settings' value.
double caseOr(std::size_t k, double setting)
{
    const double held = caseTolerances()[k];
    return held > 0.0 ? held : setting;
}

JobTolerances& tolerances()
{
    if (!cache())
        cache() = new JobTolerances;
    return *cache();
}

void storeTolerance(double& cached, const char* key, double value)
{
    if (std::fabs(value) == 0.0)
        return;
    SetJobString(key, tav::format("%g", value).c_str());
    cached = value;
}

double readTolerance(const char* key)
{
    std::string text;
    GetJobOrSystemString(text, key);
    double value = std::atof(text.c_str());
    if (value == 0.0) {
        value = GetDefTolerance();
        double stored = 0.0;
        storeTolerance(stored, key, value);
    }
    return value;
}

} // namespace

JobTolerances::JobTolerances()
    : m_temperature(readTolerance(GetTemperatureToleranceKey()))
    , m_pressure(readTolerance(GetPressureToleranceKey()))
    , m_vaporFrac(readTolerance(GetMoleVaporFracToleranceKey()))
    , m_heatRate(readTolerance(GetHeatRateToleranceKey()))
    , m_flowRate(readTolerance(GetFlowRateToleranceKey()))
    , m_mw(readTolerance(GetMWToleranceKey()))
    , m_sg(readTolerance(GetSGToleranceKey()))
{}

double GetTemperatureTolerance()
{
    return caseOr(0, tolerances().m_temperature);
}

double GetPressureTolerance()
{
    return caseOr(1, tolerances().m_pressure);
}

double GetMoleVaporFracTolerance()
{
    return caseOr(2, tolerances().m_vaporFrac);
}

double GetHeatRateTolerance()
{
    return caseOr(3, tolerances().m_heatRate);
}

double GetFlowRateTolerance()
{
    return caseOr(4, tolerances().m_flowRate);
}

double GetMWTolerance()
{
    return tolerances().m_mw;
}

double GetSGTolerance()
{
    return tolerances().m_sg;
}

void UseCaseTolerances(
    double temperature, double pressure, double vaporFrac, double heatRate, double flowRate)
{
    const double values[] = {temperature, pressure, vaporFrac, heatRate, flowRate};
    for (std::size_t k = 0; k < caseTolerances().size(); ++k)
        caseTolerances()[k] = std::isfinite(values[k]) && values[k] > 0.0 ? values[k] : 0.0;
}

void SetTemperatureTolerance(double value)
{
    storeTolerance(tolerances().m_temperature, GetTemperatureToleranceKey(), value);
    if (std::fabs(value) != 0.0)
        caseTolerances()[0] = 0.0;
}

void SetPressureTolerance(double value)
{
    storeTolerance(tolerances().m_pressure, GetPressureToleranceKey(), value);
    if (std::fabs(value) != 0.0)
        caseTolerances()[1] = 0.0;
}

void SetMoleVaporFracTolerance(double value)
{
    storeTolerance(tolerances().m_vaporFrac, GetMoleVaporFracToleranceKey(), value);
    if (std::fabs(value) != 0.0)
        caseTolerances()[2] = 0.0;
}

void SetHeatRateTolerance(double value)
{
    storeTolerance(tolerances().m_heatRate, GetHeatRateToleranceKey(), value);
    if (std::fabs(value) != 0.0)
        caseTolerances()[3] = 0.0;
}

void SetFlowRateTolerance(double value)
{
    storeTolerance(tolerances().m_flowRate, GetFlowRateToleranceKey(), value);
    if (std::fabs(value) != 0.0)
        caseTolerances()[4] = 0.0;
}

void SetMWTolerance(double value)
{
    storeTolerance(tolerances().m_mw, GetMWToleranceKey(), value);
}

void SetSGTolerance(double value)
{
    storeTolerance(tolerances().m_sg, GetSGToleranceKey(), value);
}

double GetDefTolerance()
{
    return 0.001;
}

void DeleteJobTolerances()
{
    delete cache();
    cache() = nullptr;
}

} // namespace vq4
