// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor that the rate fit simulates: an experiment's feed schedule and the
/// interpolations the reactor uses (a feed rate between schedule steps, a measured temperature
/// profile). The reactor operations themselves are members of the regression object (RateRegr.h).
#pragma once

#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

#include <vector>

namespace vq4 {

class ExperimentObj;

/// The feed of one experiment while it is simulated: the feed stream's state and composition and
/// the schedule's absolute times (hours) with their molar feed rates and enthalpy flow rates.
class FeedSchedule : public NkObject
{
public:
    explicit FeedSchedule(int components);
    ~FeedSchedule() override;

    double m_temperature = 0.0;
    double m_pressure = 0.0;
    double m_molecularWeight = 0.0;
    double m_molarEnthalpy = 0.0;
    NkVector m_composition;
    NkVector m_times;
    NkVector m_rates;
    NkVector m_enthalpyRates;
};

/// y1 when x2 - x1 is not positive, else the straight line through (x1, y1) and (x2, y2) at x.
double InterpolateLinear(double x1, double x2, double y1, double y2, double x);

/// The polynomial through the n points (xs, ys) at x by Neville's tableau; the last correction is
/// the error estimate. 1 (nothing computed) when two abscissas coincide, else 0.
int InterpolateNeville(
    const double* xs, const double* ys, int n, double x, double& y, double& error);

/// The (at most four) points of the measured temperature profile around the time t (hours), in
/// internal units: the time and temperature columns are positions among the experiment's columns.
void PickProfilePoints(const ExperimentObj& experiment,
                       int timeColumn,
                       int temperatureColumn,
                       double time,
                       std::vector<double>& xs,
                       std::vector<double>& ys);

/// An experiment's measured temperature profile in internal units (hours, R), converted once for
/// the many time steps that read it; empty when either column is missing.
class TemperatureProfile
{
public:
    TemperatureProfile(const ExperimentObj& experiment, int timeColumn, int temperatureColumn);
    /// The points PickProfilePoints picks around time.
    void pick(double time, std::vector<double>& xs, std::vector<double>& ys) const;
    /// The temperature at time by Neville's polynomial through the picked points (into xs and
    /// ys), the first point's where the polynomial has none, otherwise for an empty profile.
    double
    at(double time, double otherwise, std::vector<double>& xs, std::vector<double>& ys) const;

private:
    std::vector<double> m_times;
    std::vector<double> m_temperatures;
    /// One positive temperature at finite times: the polynomial through any of its points is
    /// that temperature exactly.
    bool m_flat = false;
};

} // namespace vq4
