// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regressed curves of the rate fit: the batch reactor integrated forward from an
/// experiment's first measured state with the plot's fixed step, one point per step, isothermal,
/// adiabatic (temperature from the constant-enthalpy balance) or along the measured temperature
/// profile.
#include "basekit/MsgBoxes.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "platform/Host.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/FitObjective.h"
#include "previous/kineticfit4/FitReactor.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <vector>

namespace vq4 {

namespace {

enum class CurveMode
{
    Isothermal,
    Adiabatic,
    Profile
};

std::vector<float> curveSingle(const NkVector& v, double factor)
{
    std::vector<float> out(std::size_t(std::max(v.GetSize(), 1)), 0.0f);
    for (int i = 0; i < v.GetSize(); ++i)
        out[std::size_t(i)] = float(std::max(v[i] * factor, 0.0));
    return out;
}

void IntegrateCurve(RATE_REGR& r,
                    CurveMode mode,
                    const NkVector& parameters,
                    int experiment,
                    int column,
                    const ExperimentObj& e,
                    NkObArray& curves,
                    bool hasTime,
                    int timeColumn,
                    int temperatureColumn)
{
    if (!hasTime || timeColumn < 0 || timeColumn >= e.m_columns.GetSize() || column < 0 ||
        column >= e.m_columns.GetSize())
        return;
    JoinRateFitTexts();
    const ColumnObj& times = *e.GetColumn(timeColumn);
    const ColumnObj& col = *e.GetColumn(column);
    r.m_experimentTemperature = e.m_temperature;
    r.m_pressure = e.m_pressure;
    r.m_volume = e.m_volume;
    UnitOpDataArray& settings = r.m_prepared->m_settings;
    double dt = 0.0;
    settings.UnloadFloatObj(dt, AnalysisKeyRecord(KeyDeltaTime), 0);
    if (dt == 0.0) {
        tav::host().messageBox(tav::res::loadString(33111), "", tav::MbOk | tav::MbIconInformation);
        dt = 0.01;
        settings.LoadFloatObj(AnalysisKeyRecord(KeyDeltaTime), dt, 0);
        if (r.m_analysis)
            r.m_analysis->m_settings.LoadFloatObj(AnalysisKeyRecord(KeyDeltaTime), dt, 0);
    }
    const int n = times.m_values.GetSize();
    if (n == 0)
        return;
    const double span =
        PutDynTimeInterval(times.m_values[n - 1] - times.m_values[0], times.m_units);
    const int steps = int(span / dt + 0.5) + 2;
    r.ApplyParameters(parameters, 0.0, 0.0);

    double temperature = r.m_experimentTemperature;
    if (mode == CurveMode::Adiabatic) {
        r.m_currentTemperature = r.m_initialTemperature;
        if (temperature == 0.0)
            temperature = r.m_initialTemperature;
    }
    const int nc = r.m_componentCount;
    NkVector c(nc, 0.0);
    NkVector previous(nc, 0.0);
    double xv = 0.0;
    double yv = 0.0;
    double t0 = temperature;
    r.m_status = r.GetPointState(experiment, 0, t0, xv, yv, c, previous);
    if (r.m_status == 14)
        r.ReportRunCode(14, 0);
    FeedSchedule schedule(nc);
    r.LoadFeedSchedule(e, schedule);
    const double fm = 1.0 / PutMole(1.0, r.m_units.moleUnit);
    double previousDensity = 0.0;
    double volumeRatio = 1.0;

    int p = -1;
    double mw = 1.0;
    if (col.m_kind == RateColComponent) {
        if (r.m_volume == 0.0 && col.m_units < 6) {
            r.m_status = 14;
            r.ReportRunCode(14, 0);
            return;
        }
        const NkCompArray* comps = GetCompArray();
        p = comps && col.m_component != 0 ? comps->GetArrayPos(unsigned(col.m_component)) : -1;
        if (p >= 0 && r.m_componentData && p < r.m_componentData->GetSize())
            mw = r.m_componentData->GetMW(p);
    }

    auto* points = new NkDataArray;
    NkVector reactionRates;
    NkVector componentRates;
    double plotted = 0.0;
    double t = 0.0;
    const TemperatureProfile profile(e, timeColumn,
                                     mode == CurveMode::Profile ? temperatureColumn : -1);
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k < steps; ++k, t += dt) {
        double enthalpy = 0.0;
        if (mode == CurveMode::Profile) {
            temperature = profile.at(t, temperature, xs, ys);
        } else if (mode == CurveMode::Adiabatic) {
            std::vector<float> v = curveSingle(c, r.m_volume);
            float h = 0.0f;
            enthalpy = Enthalpy(v.data(), temperature, r.m_pressure, 0, &h);
        }
        if (schedule.m_times.GetSize() > 0) {
            const int balance = mode == CurveMode::Adiabatic && r.m_experimentTemperature == 0.0;
            double h = enthalpy;
            r.AddFeed(t, balance, dt, temperature, r.m_pressure, schedule, c, r.m_volume, h);
            if (mode == CurveMode::Adiabatic)
                enthalpy = h;
            if (mode != CurveMode::Isothermal) {
                std::vector<float> v = curveSingle(c, r.m_volume);
                float rho = 0.0f;
                LDense(v.data(), temperature, r.m_pressure, &rho);
                previousDensity = double(rho);
            }
            if (k > 0 && p >= 0)
                plotted = col.m_units < 6 ? c[p] * r.m_volume : c[p];
        }
        if (mode != CurveMode::Isothermal)
            r.ApplyParameters(parameters, temperature, r.m_initialTemperature);
        r.ComputeRates(xv, yv, temperature, c, reactionRates, componentRates);

        bool point = true;
        double value = 0.0;
        switch (col.m_unitCategory) {
        case 55: {
            if (p < 0) {
                point = false;
                break;
            }
            if (k == 0)
                plotted = PutConcentration(col.m_values.GetSize() > 0 ? col.m_values[0] : 0.0, mw,
                                           col.m_units);
            else
                plotted +=
                    col.m_units < 6 ? componentRates[p] * dt * r.m_volume : componentRates[p] * dt;
            // Shown with the component's molecular weight in every mode, so that a mass unit
            // shows a mass.
            value = GetConcentration(plotted, mw, col.m_units);
            break;
        }
        case 16:
            if (r.m_volume == 0.0 || p < 0) {
                r.m_status = 14;
                r.ReportRunCode(14, 0);
                point = false;
                break;
            }
            value = GetMoleRate(componentRates[p] * r.m_volume, col.m_units, -1);
            break;
        case 32: {
            const double q = ReactionHeatRate(r, reactionRates, temperature, fm);
            value = GetHeatRate(q, col.m_units, -1);
            break;
        }
        case 18:
            if (mode == CurveMode::Isothermal) {
                r.m_status = 16;
                r.ReportRunCode(16, 0);
                point = false;
                break;
            }
            value = GetTemperature(temperature, col.m_units);
            break;
        default:
            if (mode == CurveMode::Isothermal) {
                r.m_status = 102;
                r.ReportRunCode(102, 0);
            }
            point = false;
            break;
        }
        if (point) {
            const double xy[2] = {GetDynTimeInterval(t, times.m_units), value};
            auto* item = new Nkv(KeyCurvePoint);
            item->SetBytes(xy, sizeof xy);
            // Every point carries the same ID, so the ordered insertion would walk past all the
            // earlier points to put it last: appended at once, in the same place.
            points->Add(item);
        }
        // Explicit Euler step of the concentrations.
        for (int q = 0; q < nc && q < componentRates.GetSize(); ++q)
            c[q] += componentRates[q] * dt;
        if (mode == CurveMode::Adiabatic) {
            std::vector<float> v = curveSingle(c, r.m_volume);
            float tn = float(temperature);
            HSGetT(v.data(), r.m_pressure, 0, enthalpy, 0, temperature, &tn);
            r.m_currentTemperature = double(tn);
            temperature = r.m_experimentTemperature != 0.0 ? r.m_experimentTemperature
                                                           : r.m_currentTemperature;
            float rho = 0.0f;
            LDense(v.data(), temperature, r.m_pressure, &rho);
            if (rho != 0.0f && previousDensity != 0.0)
                volumeRatio = previousDensity / double(rho);
            previousDensity = double(rho);
            r.m_volume *= volumeRatio;
        }
    }
    curves.Add(new Nka(KeyCurve, points));
}

} // namespace

void RATE_REGR::CurveIsothermal(const NkVector& parameters,
                                int experiment,
                                int column,
                                const ExperimentObj& prepared,
                                NkObArray& curves,
                                bool hasTime,
                                int timeColumn)
{
    IntegrateCurve(*this, CurveMode::Isothermal, parameters, experiment, column, prepared, curves,
                   hasTime, timeColumn, -1);
}

void RATE_REGR::CurveAdiabatic(const NkVector& parameters,
                               int experiment,
                               int column,
                               const ExperimentObj& prepared,
                               NkObArray& curves,
                               bool hasTime,
                               int timeColumn)
{
    IntegrateCurve(*this, CurveMode::Adiabatic, parameters, experiment, column, prepared, curves,
                   hasTime, timeColumn, -1);
}

void RATE_REGR::CurveProfile(const NkVector& parameters,
                             int experiment,
                             int column,
                             const ExperimentObj& prepared,
                             NkObArray& curves,
                             bool hasTime,
                             int timeColumn,
                             int temperatureColumn)
{
    IntegrateCurve(*this, CurveMode::Profile, parameters, experiment, column, prepared, curves,
                   hasTime, timeColumn, temperatureColumn);
}

} // namespace vq4
