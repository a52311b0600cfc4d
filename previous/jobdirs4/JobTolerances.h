// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The seven comparison tolerances of a case (temperature, pressure, vapour fraction, heat rate,
/// flow rate, molecular weight, specific gravity), kept as text in the case's section of the job
/// settings "VQ4JOB.CFG" and cached after the first use.
#pragma once

#include "platform/Object.h"

#include <string>

namespace vq4 {

/// The cached tolerances in the order of their getters. One instance at most lives, created by the
/// first getter or setter and deleted by DeleteJobTolerances.
class JobTolerances : public CObject
{
public:
    /// Reads the seven values of the current case.
    JobTolerances();

    double m_temperature = 0.0;
    double m_pressure = 0.0;
    double m_vaporFrac = 0.0;
    double m_heatRate = 0.0;
    double m_flowRate = 0.0;
    double m_mw = 0.0;
    double m_sg = 0.0;
};

/// @name Getters
/// The case's value; a missing or zero entry gives GetDefTolerance, which is then stored; an
/// entry that is no fraction above 0 and below 1 gives GetDefTolerance and is kept as written
/// (JobToleranceFault names it).
/// @{
double GetTemperatureTolerance();
double GetPressureTolerance();
double GetMoleVaporFracTolerance();
double GetHeatRateTolerance();
double GetFlowRateTolerance();
double GetMWTolerance();
double GetSGTolerance();
/// @}

/// @name Setters
/// A value of zero changes nothing; any other is stored as "%g" and used from then on.
/// @{
void SetTemperatureTolerance(double value);
void SetPressureTolerance(double value);
void SetMoleVaporFracTolerance(double value);
void SetHeatRateTolerance(double value);
void SetFlowRateTolerance(double value);
void SetMWTolerance(double value);
void SetSGTolerance(double value);
/// @}

/// The tolerances the case's own talk file holds (temperature, pressure, vapour fraction, heat
/// rate, flow rate), which the getters give from then on in place of the job settings' (the
/// recycle loops converge to the tolerances the case holds, as the engine's own loop does); held
/// in memory only, nothing is read or written. A value that is not a finite number above 0 holds
/// none (the job settings' stands); a setter's value takes the place of the case's.
void UseCaseTolerances(
    double temperature, double pressure, double vaporFrac, double heatRate, double flowRate);

/// What is wrong with the job settings' tolerances of the current case: the first entry whose
/// text is not a number above 0 and below 1 (0 or none: the default), named with its text;
/// empty when none is. Such an entry is kept as written and reads as the default.
std::string JobToleranceFault();

/// 0.001.
double GetDefTolerance();
/// Drops the cached values, so that the next use reads the then-current case.
void DeleteJobTolerances();

} // namespace vq4
