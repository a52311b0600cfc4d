// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The function the rate fit minimises: every selected experiment simulated under the trial
/// parameters, one residual per measured value of every dependent column (relative from 0.1 on,
/// absolute below). With a time column the experiment is integrated in time steps between the
/// measured points; otherwise (or for RC1 calorimeter data) each point is evaluated from its
/// measured state.
#include "previous/kineticfit4/FitObjective.h"

#include "basekit/MsgBoxes.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/kineticfit4/FitReactor.h"
#include "previous/kineticfit4/FitWindows.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

// The engineering-unit categories of the dependent columns.
constexpr int kCatConcentration = 55;
constexpr int kCatMoleRate = 16;
constexpr int kCatHeatRate = 32;
constexpr int kCatTemperature = 18;

// 0.01 s in hours: an interval shorter than a step by less than this is one step.
constexpr double kHundredthSecond = 2.777778e-06;

double residualOf(double measured, double calculated)
{
    return std::fabs(measured) >= 0.1 ? (measured - calculated) / measured : measured - calculated;
}

/// The amounts in single precision, into a vector kept from step to step.
void objSingleInto(const NkVector& v, double factor, std::vector<float>& out)
{
    out.assign(std::size_t(std::max(v.GetSize(), 1)), 0.0f);
    for (int i = 0; i < v.GetSize(); ++i)
        out[std::size_t(i)] = float(v[i] * factor);
}

std::vector<float> objSingle(const NkVector& v, double factor = 1.0)
{
    std::vector<float> out;
    objSingleInto(v, factor, out);
    return out;
}

int objComponentPosition(unsigned id)
{
    const NkCompArray* comps = GetCompArray();
    return comps && id != 0 ? comps->GetArrayPos(id) : -1;
}

double objMolecularWeight(const RATE_REGR& r, int position)
{
    return r.m_componentData && position >= 0 && position < r.m_componentData->GetSize()
               ? r.m_componentData->GetMW(position)
               : 1.0;
}

/// The liquid density of the contents, remembered for the last amounts, temperature and pressure
/// asked: the end of one step and the start of the next mostly ask for the same contents.
class DensityOfLast
{
public:
    float operator()(std::vector<float>& amounts, double temperature, double pressure)
    {
        const bool same =
            m_known && temperature == m_temperature && pressure == m_pressure &&
            amounts.size() == m_amounts.size() &&
            std::memcmp(amounts.data(), m_amounts.data(), amounts.size() * sizeof(float)) == 0;
        if (same)
            return m_density;
        m_amounts = amounts;
        m_temperature = temperature;
        m_pressure = pressure;
        m_density = 0.0f;
        LDense(amounts.data(), temperature, pressure, &m_density);
        m_known = true;
        return m_density;
    }

private:
    bool m_known = false;
    std::vector<float> m_amounts;
    double m_temperature = 0.0;
    double m_pressure = 0.0;
    float m_density = 0.0f;
};

/// What one evaluation shares between the columns and points it walks.
struct Evaluation
{
    RATE_REGR& r;
    NkVector& fvec;
    const NkVector& x;
    int k = 0;
    double fm = 1.0;

    void put(double value)
    {
        if (k < fvec.GetSize())
            fvec[k] = value;
        ++k;
    }
};

/// The positions, in the first experiment's column list, of the first independent column of a
/// kind (or, when asked, of the first dependent one); -1 when none.
int firstColumnOfKind(const RATE_REGR& r, const ExperimentObj& e, int kind, bool orDependent)
{
    for (int i = 0; i < r.m_independentColumns.GetSize(); ++i) {
        const int pos = r.m_independentColumns[i];
        if (pos >= 0 && pos < e.m_columns.GetSize() && e.GetColumn(pos)->m_kind == kind)
            return pos;
    }
    if (orDependent)
        for (int i = 0; i < r.m_dependentColumns.GetSize(); ++i) {
            const int pos = r.m_dependentColumns[i];
            if (pos >= 0 && pos < e.m_columns.GetSize() && e.GetColumn(pos)->m_kind == kind)
                return pos;
        }
    return -1;
}

/// The calculated value of a concentration, mole-rate or heat-rate column at a point; false
/// (with the column's remaining points to be skipped) when the category has no value here.
/// The carried amount a of a concentration column advances by the step and the rate of the
/// column's component.
bool calculatedValue(Evaluation& ev,
                     const ColumnObj& col,
                     int point,
                     double step,
                     double rate,
                     const NkVector& reactionRates,
                     double temperature,
                     double& carried,
                     double& value)
{
    RATE_REGR& r = ev.r;
    const int p = objComponentPosition(unsigned(col.m_component));
    const double mw = col.m_component != 0 ? objMolecularWeight(r, p) : 1.0;
    switch (col.m_unitCategory) {
    case kCatConcentration:
        if (col.m_units < 6 && r.m_volume == 0.0) {
            r.ReportRunCode(14, 0);
            return false;
        }
        if (point == 0)
            carried = PutConcentration(col.m_values[0], mw, col.m_units);
        else
            carried += col.m_units < 6 ? step * r.m_volume * rate : step * rate;
        value = GetConcentration(carried, mw, col.m_units);
        return true;
    case kCatMoleRate:
        if (r.m_volume == 0.0) {
            r.ReportRunCode(14, 0);
            return false;
        }
        value = GetMoleRate(rate * r.m_volume, col.m_units, -1);
        return true;
    case kCatHeatRate: {
        const double q = ReactionHeatRate(r, reactionRates, temperature, ev.fm);
        value = GetHeatRate(q, col.m_units, -1);
        if (r.m_rc1)
            value = -value;
        return true;
    }
    default:
        r.ReportRunCode(102, 0);
        return false;
    }
}

/// Start of an evaluation: keeps the user interface alive, moves the parameters into their
/// bounds and writes them into the kinetics (the Arrhenius pairs wait for a temperature).
void startEvaluation(NkVector& x, const INITPARA* table, RATE_REGR& r, double& fm)
{
    ProcessMessages();
    for (int i = 0; i < x.GetSize() && i < r.m_parameterCount; ++i) {
        if (x[i] < table[i].lowerBound)
            x[i] = table[i].lowerBound + 1e-22;
        else if (x[i] > table[i].upperBound)
            x[i] = table[i].upperBound - 1e-22;
    }
    r.ApplyParameters(x, 0.0, 0.0);
    fm = 1.0 / PutMole(1.0, r.m_units.moleUnit);
}

void setExperimentConditions(RATE_REGR& r, const ExperimentObj& e)
{
    r.m_experimentTemperature = e.m_temperature;
    r.m_pressure = e.m_pressure;
    if (!r.m_rc1)
        r.m_volume = e.m_volume;
}

} // namespace

/// The heat released by the reactions at these rates (internal energy per hour), computing a
/// heat of reaction the kinetics leave at 0 once, at the current temperature.
double ReactionHeatRate(RATE_REGR& r, const NkVector& reactionRates, double temperature, double fm)
{
    double q = 0.0;
    for (int i = 0; i < r.m_reactionCount && i < reactionRates.GetSize(); ++i) {
        ReactionKinetics& kin = *r.reaction(i);
        if (kin.heatOfReaction == 0.0) {
            unsigned noBoilingPoint = 0;
            unsigned noLiquidCp = 0;
            kin.heatOfReaction = r.ComputeHeatOfReaction(
                r.m_componentCount, temperature, r.m_componentData,
                r.m_componentKinetics[std::size_t(i)].data(), noBoilingPoint, noLiquidCp);
            if (noBoilingPoint != 0)
                r.ReportRunCode(17, noBoilingPoint);
            if (noLiquidCp != 0)
                r.ReportRunCode(18, noLiquidCp);
        }
        q += kin.heatOfReaction * fm * reactionRates[i] * r.m_volume;
    }
    return q;
}

void FuncInObjectFunction(
    int& timeColumn, NkVector& x, NkVector& fvec, const INITPARA* table, RATE_REGR* regr)
{
    RATE_REGR& r = *regr;
    Evaluation ev {r, fvec, x};
    startEvaluation(x, table, r, ev.fm);
    const double savedStep = r.m_timeStep;
    double stepLength = r.m_timeStep;
    if (r.m_runCounter == 1 && (r.m_mode == 1 || r.m_mode == 2))
        stepLength = 0.5 * r.m_timeStep;
    const int nc = r.m_componentCount;
    // The rate constants of the trial parameters at a temperature, set again only for another
    // temperature: nothing else in the evaluation changes them, and a constant or slowly read
    // temperature profile asks for the same ones at step after step.
    bool applied = false;
    double appliedTemperature = 0.0;
    double appliedReference = 0.0;
    auto applyAt = [&](double temperature, double reference) {
        if (applied && temperature == appliedTemperature && reference == appliedReference)
            return;
        r.ApplyParameters(x, temperature, reference);
        applied = true;
        appliedTemperature = temperature;
        appliedReference = reference;
    };

    for (int ex = 0; ex < r.m_prepared->m_experiments.GetSize(); ++ex) {
        const ExperimentObj& e = *r.m_prepared->GetExperiment(ex);
        FeedSchedule schedule(nc);
        r.LoadFeedSchedule(e, schedule);
        const bool hasFeed = schedule.m_times.GetSize() > 0;
        setExperimentConditions(r, e);
        if (timeColumn < 0 || timeColumn >= e.m_columns.GetSize())
            continue;
        const ColumnObj& times = *e.GetColumn(timeColumn);

        // The measured temperature: the profile's column must be independent; the adiabatic
        // balance starts from the experiment's, the run's initial or the column's temperature.
        int tempColumn = -1;
        if (r.m_mode == 2) {
            tempColumn = firstColumnOfKind(r, e, RateColTemperature, false);
            if (tempColumn < 0) {
                r.ReportRunCode(20, 0);
                r.m_timeStep = savedStep;
                return;
            }
            // The experiment starts at its first measured temperature. The reference of the
            // Arrhenius pairs stays the set-up's: moving it to each experiment's own first
            // temperature would give every experiment the rate constant of the reference.
            const ColumnObj& tc = *e.GetColumn(tempColumn);
            r.m_currentTemperature =
                tc.m_values.GetSize() > 0 ? PutTemperature(tc.m_values[0], tc.m_units) : 0.0;
        } else if (r.m_mode == 1) {
            tempColumn = firstColumnOfKind(r, e, RateColTemperature, true);
            if (tempColumn < 0 && r.m_experimentTemperature == 0.0 &&
                r.m_initialTemperature == 0.0) {
                r.ReportRunCode(20, 0);
                r.m_timeStep = savedStep;
                return;
            }
            r.m_currentTemperature = r.m_initialTemperature;
        }
        // The points around the time, in vectors kept from step to step, from the profile
        // converted once.
        const TemperatureProfile profile(e, timeColumn, tempColumn);
        std::vector<double> xs;
        std::vector<double> ys;
        auto profileTemperature = [&](double t) {
            return profile.at(t, r.m_currentTemperature, xs, ys);
        };

        for (int d = 0; d < r.m_dependentColumns.GetSize(); ++d) {
            const int pos = r.m_dependentColumns[d];
            if (pos < 0 || pos >= e.m_columns.GetSize())
                continue;
            const ColumnObj& col = *e.GetColumn(pos);
            if (!r.m_rc1)
                r.m_volume = e.m_volume;
            NkVector state(nc, 0.0);
            NkVector previous(nc, 0.0);
            NkVector reactionRates(r.m_reactionCount, 0.0);
            NkVector componentRates(nc, 0.0);
            double carried = 0.0;
            double densityRatio = 1.0;
            const int p = objComponentPosition(unsigned(col.m_component));
            const int points = std::min(col.m_values.GetSize(), times.m_values.GetSize());
            const bool temperatureColumn = col.m_unitCategory == kCatTemperature;
            if (temperatureColumn && r.m_mode == 0) {
                r.ReportRunCode(16, 0);
                continue;
            }
            bool skipped = false;
            DensityOfLast densityOf;
            NkVector amounts(nc, 0.0);
            std::vector<float> v;

            // One explicit Euler step of the state, with the adiabatic enthalpy balance and the
            // volume following the liquid density in the non-isothermal modes.
            auto advance = [&](double step, double enthalpy, double density) {
                if (r.m_mode == 0) {
                    for (int q = 0; q < nc; ++q)
                        state[q] += componentRates[q] * step;
                    return;
                }
                for (int q = 0; q < nc; ++q)
                    amounts[q] = std::max((state[q] + componentRates[q] * step) * r.m_volume, 0.0);
                objSingleInto(amounts, 1.0, v);
                if (r.m_mode == 1) {
                    float t = float(r.m_currentTemperature);
                    HSGetT(v.data(), r.m_pressure, 0, enthalpy, 0, r.m_currentTemperature, &t);
                    r.m_currentTemperature =
                        r.m_experimentTemperature != 0.0 ? r.m_experimentTemperature : double(t);
                }
                const float rho = densityOf(v, r.m_currentTemperature, r.m_pressure);
                if (density != 0.0 && rho != 0.0f)
                    densityRatio = density / double(rho);
                r.m_volume *= densityRatio;
                for (int q = 0; q < nc; ++q)
                    state[q] = r.m_volume != 0.0 ? amounts[q] / r.m_volume : 0.0;
            };
            // Before a step of the non-isothermal modes: the temperature, the enthalpy and
            // density of the contents and the rate constants at that temperature.
            auto beforeStep = [&](double t, double& enthalpy, double& density) {
                enthalpy = 0.0;
                density = 0.0;
                if (r.m_mode == 0)
                    return;
                if (r.m_mode == 2)
                    r.m_currentTemperature = profileTemperature(t);
                objSingleInto(state, r.m_volume, v);
                float h = 0.0f;
                if (r.m_mode == 1)
                    enthalpy = Enthalpy(v.data(), r.m_currentTemperature, r.m_pressure, 0, &h);
                density = double(densityOf(v, r.m_currentTemperature, r.m_pressure));
                applyAt(r.m_currentTemperature, r.m_initialTemperature);
            };
            if (r.m_mode == 0)
                r.m_currentTemperature = r.m_experimentTemperature;
            auto rates = [&](double xv, double yv) {
                r.ComputeRates(xv, yv, r.m_currentTemperature, state, reactionRates,
                               componentRates);
            };

            for (int i = 0; i < points && !skipped; ++i) {
                const double ti = PutDynTimeInterval(times.m_values[i], times.m_units);
                // The interval that leads to point i; the first point starts from its measured
                // state in every mode (integrating the first interval before the first point
                // would shift every calculated value by one interval).
                const double interval =
                    i == 0 ? 0.0
                           : PutDynTimeInterval(times.m_values[i] - times.m_values[i - 1],
                                                times.m_units);
                if (r.m_mode == 1 && tempColumn >= 0) {
                    const ColumnObj& tc = *e.GetColumn(tempColumn);
                    if (i < tc.m_values.GetSize())
                        r.m_currentTemperature = PutTemperature(tc.m_values[i], tc.m_units);
                }
                double xv = 0.0;
                double yv = 0.0;
                double enthalpy = 0.0;
                double density = 0.0;
                double lastStep = interval;
                if (stepLength + kHundredthSecond <= interval) {
                    // Integrated in steps from the state reached at the previous point.
                    double elapsed = 0.0;
                    const double start = ti - interval;
                    for (;;) {
                        double step = stepLength;
                        elapsed += stepLength;
                        bool last = false;
                        if (elapsed >= interval) {
                            step = stepLength - (elapsed - interval);
                            elapsed = interval;
                            last = true;
                        }
                        if (hasFeed) {
                            double h = 0.0;
                            double t = r.m_currentTemperature;
                            r.AddFeed(start + elapsed, r.m_mode == 1 ? 1 : 0, step, t, r.m_pressure,
                                      schedule, state, r.m_volume, h);
                            if (r.m_mode == 1)
                                r.m_currentTemperature = t;
                            if (p >= 0 && col.m_unitCategory == kCatConcentration)
                                carried = col.m_units < 6 ? state[p] * r.m_volume : state[p];
                        }
                        beforeStep(start + elapsed, enthalpy, density);
                        rates(0.0, 0.0);
                        lastStep = step;
                        if (last)
                            break;
                        if (p >= 0 && col.m_unitCategory == kCatConcentration)
                            carried += col.m_units < 6 ? step * r.m_volume * componentRates[p]
                                                       : step * componentRates[p];
                        advance(step, enthalpy, density);
                    }
                } else {
                    double t = r.m_currentTemperature;
                    if (r.GetPointState(ex, i, t, xv, yv, state, previous) == 14)
                        r.ReportRunCode(14, 0);
                    if (r.m_mode == 0)
                        r.m_currentTemperature = t;
                    if (hasFeed) {
                        double h = 0.0;
                        double tf = r.m_currentTemperature;
                        r.AddFeed(ti, r.m_mode == 1 ? 1 : 0, interval, tf, r.m_pressure, schedule,
                                  state, r.m_volume, h);
                        if (r.m_mode == 1)
                            r.m_currentTemperature = tf;
                    }
                    beforeStep(ti, enthalpy, density);
                    rates(xv, yv);
                }

                // The residual of the point.
                if (temperatureColumn) {
                    if (r.m_mode == 1) {
                        // The temperature after the interval of point i against the measured
                        // temperature of point i + 1, weighted by 1000.
                        advance(lastStep, enthalpy, density);
                        if (i + 1 < points) {
                            const double measured = col.m_values[i + 1];
                            const double calculated =
                                GetTemperature(r.m_currentTemperature, col.m_units);
                            const int slot = ev.k + 1;
                            if (slot < fvec.GetSize())
                                fvec[slot] = residualOf(measured, calculated) * 1000.0;
                        }
                        ++ev.k;
                        continue;
                    }
                    ev.put(0.0);
                    advance(lastStep, enthalpy, density);
                    continue;
                }
                const double rate =
                    p >= 0 && p < componentRates.GetSize() ? componentRates[p] : 0.0;
                double value = 0.0;
                if (!calculatedValue(ev, col, i, lastStep, rate, reactionRates,
                                     r.m_currentTemperature, carried, value)) {
                    skipped = true;
                    break;
                }
                ev.put(i == 0 && col.m_unitCategory == kCatConcentration
                           ? 0.0
                           : residualOf(col.m_values[i], value));
                advance(lastStep, enthalpy, density);
            }
        }
    }
    r.m_timeStep = savedStep;
}

void ObjectFunction(NkVector& x, NkVector& fvec, INITPARA* table, RATE_REGR* regr)
{
    RATE_REGR& r = *regr;
    if (!r.m_prepared || r.m_prepared->m_experiments.GetSize() == 0)
        return;
    int timeColumn = -1;
    const ExperimentObj& first = *r.m_prepared->GetExperiment(0);
    for (int i = 0; i < r.m_independentColumns.GetSize(); ++i) {
        const int pos = r.m_independentColumns[i];
        if (pos >= 0 && pos < first.m_columns.GetSize() &&
            first.GetColumn(pos)->m_kind == RateColTime)
            timeColumn = pos;
    }
    for (int q = 0; q < r.m_reactionChange.GetSize(); ++q)
        r.m_reactionChange[q] = 0.0;
    const RateFitWaitCursor cursor;
    if (timeColumn >= 0 && !r.m_rc1) {
        FuncInObjectFunction(timeColumn, x, fvec, table, regr);
        return;
    }

    Evaluation ev {r, fvec, x};
    startEvaluation(x, table, r, ev.fm);
    const int nc = r.m_componentCount;
    for (int ex = 0; ex < r.m_prepared->m_experiments.GetSize(); ++ex) {
        const ExperimentObj& e = *r.m_prepared->GetExperiment(ex);
        FeedSchedule schedule(nc);
        r.LoadFeedSchedule(e, schedule);
        const bool hasFeed = schedule.m_times.GetSize() > 0;
        setExperimentConditions(r, e);
        int tempColumn = -1;
        if (r.m_mode == 1) {
            tempColumn = firstColumnOfKind(r, e, RateColTemperature, true);
            if (tempColumn < 0 && r.m_experimentTemperature == 0.0 &&
                r.m_initialTemperature == 0.0) {
                r.ReportRunCode(20, 0);
                return;
            }
            if (tempColumn < 0)
                r.m_currentTemperature = r.m_initialTemperature;
        }
        if (r.m_mode == 2)
            continue; // the point path writes no residuals for a temperature profile
        const ColumnObj* times = timeColumn >= 0 && timeColumn < e.m_columns.GetSize()
                                     ? e.GetColumn(timeColumn)
                                     : nullptr;
        for (int d = 0; d < r.m_dependentColumns.GetSize(); ++d) {
            const int pos = r.m_dependentColumns[d];
            if (pos < 0 || pos >= e.m_columns.GetSize())
                continue;
            const ColumnObj& col = *e.GetColumn(pos);
            const int p = objComponentPosition(unsigned(col.m_component));
            NkVector state(nc, 0.0);
            NkVector previous(nc, 0.0);
            NkVector reactionRates(r.m_reactionCount, 0.0);
            NkVector componentRates(nc, 0.0);
            double carried = 0.0;
            double previousRate = 0.0;
            for (int i = 0; i < col.m_values.GetSize(); ++i) {
                double h = r.m_timeStep;
                double pointTime = 0.0;
                if (r.m_rc1 && times) {
                    h = i == 0 ? 0.0
                               : PutDynTimeInterval(times->m_values[i] - times->m_values[i - 1],
                                                    times->m_units);
                    pointTime = PutDynTimeInterval(times->m_values[i], times->m_units);
                }
                double t = r.m_experimentTemperature;
                double xv = 0.0;
                double yv = 0.0;
                const int code = r.GetPointState(ex, i, t, xv, yv, state, previous);
                if (code == 14)
                    r.ReportRunCode(14, 0);
                if (r.m_mode == 1 && t == 0.0 && tempColumn >= 0) {
                    const ColumnObj& tc = *e.GetColumn(tempColumn);
                    if (i < tc.m_values.GetSize())
                        t = PutTemperature(tc.m_values[i], tc.m_units);
                }
                if (hasFeed) {
                    if (pointTime == 0.0)
                        pointTime = h * i;
                    double enthalpy = 0.0;
                    const int balance = r.m_mode == 1 && e.m_temperature == 0.0 ? 1 : 0;
                    r.AddFeed(pointTime, balance, h, t, r.m_pressure, schedule, state, r.m_volume,
                              enthalpy);
                }
                if (r.m_mode == 1)
                    r.ApplyParameters(x, t, r.m_initialTemperature);
                r.ComputeRates(xv, yv, t, state, reactionRates, componentRates);

                if (col.m_unitCategory == kCatTemperature) {
                    if (r.m_mode == 0) {
                        r.ReportRunCode(16, 0);
                        ev.put(0.0);
                        break;
                    }
                    // The temperature one interval ahead from the heat of the reactions.
                    double interval = r.m_timeStep;
                    if (times)
                        interval =
                            i == 0 ? PutDynTimeInterval(times->m_values[0], times->m_units)
                                   : PutDynTimeInterval(times->m_values[i] - times->m_values[i - 1],
                                                        times->m_units);
                    if (interval == 0.0) {
                        r.ReportRunCode(19, 0);
                        BeepMsgBox(33043, tav::MbOk, tav::MbIconWarning, 0);
                        ev.put(0.0);
                        break;
                    }
                    NkVector amounts(nc, 0.0);
                    for (int c = 0; c < r.m_independentColumns.GetSize(); ++c) {
                        const int ip = r.m_independentColumns[c];
                        if (ip < 0 || ip >= e.m_columns.GetSize())
                            continue;
                        const ColumnObj& ic = *e.GetColumn(ip);
                        const int q = objComponentPosition(unsigned(ic.m_component));
                        if (ic.m_kind != RateColComponent || q < 0 || i >= ic.m_values.GetSize())
                            continue;
                        double a =
                            PutConcentration(ic.m_values[i], objMolecularWeight(r, q), ic.m_units);
                        if (ic.m_units >= 6)
                            a *= r.m_volume;
                        amounts[q] = a;
                    }
                    const double q = ReactionHeatRate(r, reactionRates, t, ev.fm);
                    std::vector<float> v = objSingle(amounts);
                    const double cp = double(Cp(v.data(), t, r.m_pressure, 0));
                    const double dT = cp != 0.0 ? -(interval * q) / cp : 0.0;
                    const double calculated = GetTemperature(t + dT, col.m_units);
                    const int next = std::min(i + 1, col.m_values.GetSize() - 1);
                    ev.put(residualOf(col.m_values[next], calculated));
                    continue;
                }
                double value = 0.0;
                if (!calculatedValue(ev, col, i, h, previousRate, reactionRates, t, carried,
                                     value)) {
                    ev.put(0.0);
                    break;
                }
                previousRate = p >= 0 && p < componentRates.GetSize() ? componentRates[p] : 0.0;
                ev.put(i == 0 && col.m_unitCategory == kCatConcentration
                           ? 0.0
                           : residualOf(col.m_values[i], value));
            }
        }
    }
}

} // namespace vq4
