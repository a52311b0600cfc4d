// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's comparison tolerances over the previous generation's job settings.
#include "previous/jobdirs4/JobTolerances.h"

#include "basekit/BaseStrings.h"
#include "basekit/SysKeys.h"
#include "previous/basekit4/JobConfig4.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace vq4 {

namespace {

JobTolerances*& cache()
{
    static JobTolerances* tolerances = nullptr;
    return tolerances;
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
    return tolerances().m_temperature;
}

double GetPressureTolerance()
{
    return tolerances().m_pressure;
}

double GetMoleVaporFracTolerance()
{
    return tolerances().m_vaporFrac;
}

double GetHeatRateTolerance()
{
    return tolerances().m_heatRate;
}

double GetFlowRateTolerance()
{
    return tolerances().m_flowRate;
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
    JobTolerances& t = tolerances();
    const std::pair<double*, double> values[] = {{&t.m_temperature, temperature},
                                                 {&t.m_pressure, pressure},
                                                 {&t.m_vaporFrac, vaporFrac},
                                                 {&t.m_heatRate, heatRate},
                                                 {&t.m_flowRate, flowRate}};
    for (const auto& [held, value] : values)
        if (std::isfinite(value) && value > 0.0)
            *held = value;
}

void SetTemperatureTolerance(double value)
{
    storeTolerance(tolerances().m_temperature, GetTemperatureToleranceKey(), value);
}

void SetPressureTolerance(double value)
{
    storeTolerance(tolerances().m_pressure, GetPressureToleranceKey(), value);
}

void SetMoleVaporFracTolerance(double value)
{
    storeTolerance(tolerances().m_vaporFrac, GetMoleVaporFracToleranceKey(), value);
}

void SetHeatRateTolerance(double value)
{
    storeTolerance(tolerances().m_heatRate, GetHeatRateToleranceKey(), value);
}

void SetFlowRateTolerance(double value)
{
    storeTolerance(tolerances().m_flowRate, GetFlowRateToleranceKey(), value);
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
