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
#include <utility>
#include <vector>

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

/// The entries of the job settings that hold no tolerance, each named with its text, as the
/// cache read them.
std::vector<std::string>& damagedTolerances()
{
    static std::vector<std::string> damaged;
    return damaged;
}

/// The keys the cache read no value for, whose default it stores.
std::vector<const char*>& defaultedTolerances()
{
    static std::vector<const char*> keys;
    return keys;
}

/// What is wrong with the text of tolerance entry key: a text that is not wholly a number above
/// 0 and below 1 (0, or no text, is no entry: the default stands) is a damaged entry; empty
/// when it is none.
std::string toleranceTextFault(const char* key, const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::string given = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    char* end = nullptr;
    const double value = std::strtod(given.c_str(), &end);
    const bool number = end && *end == '\0' && std::isfinite(value);
    if (number && (value == 0.0 || (value > 0.0 && value < 1.0)))
        return {};
    return "the job settings hold " + std::string(key) + "=" + given +
           ", which is not a tolerance (a fraction above 0 and below 1)";
}

double readTolerance(const char* key)
{
    std::string text;
    GetJobOrSystemString(text, key);
    // A damaged entry is kept as written and named (a run is refused over it); the default
    // stands in for it meanwhile.
    if (std::string fault = toleranceTextFault(key, text); !fault.empty()) {
        damagedTolerances().push_back(std::move(fault));
        return GetDefTolerance();
    }
    double value = std::atof(text.c_str());
    if (value == 0.0) {
        value = GetDefTolerance();
        defaultedTolerances().push_back(key);
    }
    return value;
}

/// The defaults the cache took for missing entries go into the job settings, unless an entry is
/// damaged: the settings are then kept whole as written.
void storeDefaults()
{
    if (damagedTolerances().empty())
        for (const char* key : defaultedTolerances()) {
            double stored = 0.0;
            storeTolerance(stored, key, GetDefTolerance());
        }
    defaultedTolerances().clear();
}

} // namespace

JobTolerances::JobTolerances()
    : m_temperature((damagedTolerances().clear(),
                     defaultedTolerances().clear(),
                     readTolerance(GetTemperatureToleranceKey())))
    , m_pressure(readTolerance(GetPressureToleranceKey()))
    , m_vaporFrac(readTolerance(GetMoleVaporFracToleranceKey()))
    , m_heatRate(readTolerance(GetHeatRateToleranceKey()))
    , m_flowRate(readTolerance(GetFlowRateToleranceKey()))
    , m_mw(readTolerance(GetMWToleranceKey()))
    , m_sg(readTolerance(GetSGToleranceKey()))
{
    storeDefaults();
}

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

std::string JobToleranceFault()
{
    // Read as they stand, writing nothing: a run refused over them changes no file.
    for (const char* key : {GetTemperatureToleranceKey(), GetPressureToleranceKey(),
                            GetMoleVaporFracToleranceKey(), GetHeatRateToleranceKey(),
                            GetFlowRateToleranceKey(), GetMWToleranceKey(), GetSGToleranceKey()}) {
        std::string text;
        (void)GetJobString(text, key);
        if (std::string fault = toleranceTextFault(key, text); !fault.empty())
            return fault;
    }
    return {};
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
