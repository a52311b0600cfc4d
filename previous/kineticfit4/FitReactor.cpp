// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor of the rate fit: set-up from the analysis' controls and parameter entries
/// (the Arrhenius pairs turned into two rate constants), the measured state of a data point, the
/// feed schedule and the feed of one step, and the interpolations of a feed rate and of a
/// measured temperature profile.
#include "previous/kineticfit4/FitReactor.h"

#include "basekit/MsgBoxes.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "basekit/Nkw.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "platform/Host.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/FeedScheduleRecords.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Paired with absolute temperatures in Rankine and activation energies in internal heat units, so
// E / (R T) comes out without a dimension.
constexpr double kFitGasConstant = 1.987;
// In Rankine, equal to 77 F or 25 C. It stands in for a reaction or reference temperature read as
// 0.
constexpr double kDefaultReactionTemperature = 536.67;

// The clamp keeps the result finite and above zero: exp(700) is about 1e304, while a double
// overflows a little above exp(709). A huge activation energy therefore gives a tiny rate constant
// instead of 0 or infinity.
double fitExp(double argument)
{
    return std::exp(std::clamp(argument, -700.0, 700.0));
}

// Id 0 means no component. Both that and an absent component list give -1, which callers must test
// before they index with the result.
int fitComponentPosition(unsigned id)
{
    const NkCompArray* comps = GetCompArray();
    return comps && id != 0 ? comps->GetArrayPos(id) : -1;
}

// The fallback of 1.0 keeps later multiplications and divisions by the weight neutral and avoids a
// division by zero.
double fitMolecularWeight(const PPData* data, int position)
{
    return data && position >= 0 && position < data->GetSize() ? data->GetMW(position) : 1.0;
}

// The property routines take float arrays. At least one element is allocated, so data() points at
// real storage even for an empty vector.
std::vector<float> fitSingle(const NkVector& v)
{
    std::vector<float> out(std::size_t(std::max(v.GetSize(), 1)), 0.0f);
    for (int i = 0; i < v.GetSize(); ++i)
        out[std::size_t(i)] = float(v[i]);
    return out;
}

// The density starts at 0 and comes back as 0 if LDense leaves it unset. Callers therefore divide
// by it only after checking that it is positive.
double fitLiquidDensity(const NkVector& amounts, double temperature, double pressure)
{
    std::vector<float> v = fitSingle(amounts);
    float rho = 0.0f;
    LDense(v.data(), temperature, pressure, &rho);
    return double(rho);
}

// The result is the return value of Enthalpy; the float h only fills the output argument and is
// dropped.
double fitEnthalpy(const NkVector& amounts, double temperature, double pressure)
{
    std::vector<float> v = fitSingle(amounts);
    float h = 0.0f;
    return Enthalpy(v.data(), temperature, pressure, 0, &h);
}

// The volume, in ft3, of one volume unit of a concentration option (6 and above).
double fitUnitVolume(int option)
{
    // Options eight apart share a volume unit, so 7 and 15 both mean gallons. An option not listed
    // falls to the litre.
    switch (option) {
    case 6:
    case 14:
        return 1.0;
    case 7:
    case 15:
        return PutLiqVol(1.0, 1); // gal
    case 8:
    case 16:
        return PutLiqVol(1.0, 2); // bbl
    case 9:
    case 17:
        return PutLiqVol(1.0, 6); // Imp gal
    case 10:
    case 18:
        return PutLiqVol(1.0, 3); // m3
    case 12:
    case 20:
        return PutLiqVol(1.0, 5); // cubic centimetre
    default:
        return PutLiqVol(1.0, 4); // litre: 11, 13, 19, 21
    }
}

// A value that the settings do not deliver reads as 0, so callers cannot tell a missing key from
// an entered 0 and treat 0 as the default case.
int fitKey(const UnitOpDataArray& settings, int key)
{
    int v = 0;
    settings.UnloadIntObj(v, AnalysisKeyRecord(key));
    return v;
}

double fitKeyFloat(const UnitOpDataArray& settings, int key)
{
    double v = 0.0;
    settings.UnloadFloatObj(v, AnalysisKeyRecord(key), 0);
    return v;
}

// SetUpReactor fills row.name from the same RateParameterName, so both sides of the comparison
// come from one table.
bool isParameterNamed(const INITPARA& row, int position)
{
    return row.name == RateParameterName(position);
}

// The positions of the non-isothermal names among the fourteen parameter names.
constexpr int kNameArrheniusA = 6;
// These positions equal the name base 6 of the non-isothermal modes plus the stored kind: kind 1
// gives 6 + 1 = 7.
constexpr int kNameArrheniusE = 7;
constexpr int kNameAdsorptionA = 9;
constexpr int kNameAdsorptionE = 10;

// The limits of the two bounds are staggered so that a pair pushed to the same end keeps a gap.
// Bounds of 0 and 0 become 1e-5 and 1.1e-5; bounds of 2e5 and 3e5 become 90000 and 100000. The
// initial value is not touched here.
void limitArrheniusRow(INITPARA& row)
{
    if (row.lowerBound < 1e-5)
        row.lowerBound = 1e-5;
    if (row.upperBound < 1.1e-5)
        row.upperBound = 1.1e-5;
    if (row.lowerBound > 90000.0)
        row.lowerBound = 90000.0;
    if (row.upperBound > 100000.0)
        row.upperBound = 100000.0;
}

} // namespace

// A negative component count is taken as 0. The time and rate vectors get their size later, in
// LoadFeedSchedule.
FeedSchedule::FeedSchedule(int components)
    : m_composition(std::max(components, 0), 0.0)
{}

FeedSchedule::~FeedSchedule() = default;

// An interval of zero or negative width returns y1, which avoids the division by zero. x is not
// clamped, so a value outside the interval is extrapolated. For example, (2, 10) and (4, 20) give
// 15 at x = 3.
double InterpolateLinear(double x1, double x2, double y1, double y2, double x)
{
    if (x2 - x1 <= 0.0)
        return y1;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

// Evaluates at x the polynomial through all n points by Neville's scheme, adding one correction
// per order. The last correction is left in error as an estimate of the uncertainty. Returns 1
// when two abscissas that meet in the tableau are equal; y is then only a partial sum. With no
// points it returns 0 and y is 0.
int InterpolateNeville(
    const double* xs, const double* ys, int n, double x, double& y, double& error)
{
    y = 0.0;
    error = 0.0;
    if (n <= 0)
        return 0;
    // The tableau's two columns, on the stack for the few points of a profile.
    constexpr int onStack = 8;
    double cSmall[onStack];
    double dSmall[onStack];
    std::vector<double> cLarge;
    std::vector<double> dLarge;
    double* c = cSmall;
    double* d = dSmall;
    // The vectors are declared outside this block because c and d point into them until the end of
    // the function.
    if (n > onStack) {
        cLarge.resize(std::size_t(n));
        dLarge.resize(std::size_t(n));
        c = cLarge.data();
        d = dLarge.data();
    }
    // At order 0 both columns are the ordinates themselves. Each later order overwrites them in
    // place.
    std::copy(ys, ys + n, c);
    std::copy(ys, ys + n, d);
    int ns = 0;
    double nearest = std::fabs(x - xs[0]);
    for (int i = 1; i < n; ++i) {
        const double dist = std::fabs(x - xs[i]);
        if (dist < nearest) {
            ns = i;
            nearest = dist;
        }
    }
    // The sum starts at the point nearest to x. ns then steps down to index the entry below it and
    // may become -1.
    y = ys[ns--];
    for (int m = 1; m < n; ++m) {
        // i must rise: the step reads c[i + 1] and d[i] of the previous order before either is
        // overwritten.
        for (int i = 0; i < n - m; ++i) {
            const double ho = xs[i] - x;
            const double hp = xs[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = ho - hp;
            // den is xs[i] - xs[i + m], so it vanishes for duplicate abscissas, whatever x is.
            if (den == 0.0)
                return 1;
            const double f = w / den;
            d[i] = hp * f;
            c[i] = ho * f;
        }
        // Picks the correction that keeps the path near the middle of the tableau. With n = 4 and
        // the nearest point at 1, ns starts at 0 and the terms are c[1], d[0] and c[0]. Once ns is
        // -1 the condition holds for every remaining m, so d[-1] is not read.
        error = 2 * (ns + 1) < n - m ? c[ns + 1] : d[ns--];
        y += error;
    }
    return 0;
}

// Copies both columns once, converted to internal units, so later lookups need neither the
// experiment nor its units. A column position out of range leaves the profile empty, and at() then
// returns the caller's fallback.
TemperatureProfile::TemperatureProfile(const ExperimentObj& experiment,
                                       int timeColumn,
                                       int temperatureColumn)
{
    if (timeColumn < 0 || temperatureColumn < 0 || timeColumn >= experiment.m_columns.GetSize() ||
        temperatureColumn >= experiment.m_columns.GetSize())
        return;
    const ColumnObj* times = experiment.GetColumn(timeColumn);
    const ColumnObj* temps = experiment.GetColumn(temperatureColumn);
    // Columns of unequal length are cut to the shorter one, so each time has its temperature.
    const int points = std::min(times->m_values.GetSize(), temps->m_values.GetSize());
    for (int i = 0; i < points; ++i) {
        m_times.push_back(PutDynTimeInterval(times->m_values[i], times->m_units));
        m_temperatures.push_back(PutTemperature(temps->m_values[i], temps->m_units));
    }
    // A flat profile lets at() skip the interpolation. The first temperature must be positive and
    // finite, the others exactly equal to it, and the times of moderate size; the loop stops at
    // the first point that breaks this.
    m_flat = !m_temperatures.empty() && m_temperatures.front() > 0.0 &&
             std::isfinite(m_temperatures.front());
    for (std::size_t i = 0; i < m_times.size() && m_flat; ++i)
        m_flat = m_temperatures[i] == m_temperatures.front() && std::fabs(m_times[i]) < 1e300;
}

// Interpolates with up to four neighbouring points. xs and ys are scratch buffers of the caller
// and lose their contents when the interpolation runs; the empty and flat cases return without
// touching them.
double TemperatureProfile::at(double time,
                              double otherwise,
                              std::vector<double>& xs,
                              std::vector<double>& ys) const
{
    if (m_times.empty())
        return otherwise;
    // Every correction of the tableau of equal values is zero.
    if (m_flat && std::fabs(time) < 1e300)
        return m_temperatures.front();
    pick(time, xs, ys);
    double y = otherwise;
    double err = 0.0;
    // Duplicate times in the window make the interpolation fail. The first temperature of the
    // window is then used instead of the partial sum.
    if (InterpolateNeville(xs.data(), ys.data(), int(xs.size()), time, y, err) != 0)
        y = ys.front();
    return y;
}

// Chooses up to four consecutive points around the time. The search takes the first time that is
// not earlier than the one asked for, so the times must be in ascending order.
void TemperatureProfile::pick(double time, std::vector<double>& xs, std::vector<double>& ys) const
{
    xs.clear();
    ys.clear();
    const int points = int(m_times.size());
    const int n = std::min(4, points);
    if (n <= 0)
        return;
    int k = -1;
    for (int i = 0; i < points; ++i)
        if (m_times[std::size_t(i)] >= time) {
            k = i;
            break;
        }
    int first;
    // The window holds two points before k and two from k on, shifted inward at the ends. With 10
    // points, k = 5 gives points 3 to 6, k = 1 gives 0 to 3, and k = 9 gives 6 to 9. A time after
    // the last point leaves k at -1 and also gives the last four.
    if (k == 0 || k == 1)
        first = 0;
    else if (k >= 2 && k - 2 + n < points)
        first = k - 2;
    else
        first = points - n;
    xs.assign(m_times.begin() + first, m_times.begin() + first + n);
    ys.assign(m_temperatures.begin() + first, m_temperatures.begin() + first + n);
}

// Converts both whole columns on each call. For repeated lookups, a TemperatureProfile kept by the
// caller does that work once.
void PickProfilePoints(const ExperimentObj& experiment,
                       int timeColumn,
                       int temperatureColumn,
                       double time,
                       std::vector<double>& xs,
                       std::vector<double>& ys)
{
    TemperatureProfile(experiment, timeColumn, temperatureColumn).pick(time, xs, ys);
}

// Returns 0 or a status that is also stored in m_status: 21 without a dose component, 22 for an
// empty initial charge, 105 for an unset parameter name, otherwise the result of loading the
// kinetics. The order matters: mode, initial temperature and units must be known before the
// Arrhenius pairs are converted. An early return leaves the later members as they were.
int RATE_REGR::SetUpReactor()
{
    if (!m_prepared)
        return 0;
    JoinRateFitTexts();
    UnitOpDataArray& settings = m_prepared->m_settings;
    const ExperimentObj* first =
        m_prepared->m_experiments.GetSize() > 0 ? m_prepared->GetExperiment(0) : nullptr;

    // 1. Solver, regression kind and temperature mode.
    m_levMar = fitKey(settings, KeySolver) != 0 ? 1 : 0;
    m_nonLinear = fitKey(settings, KeyRegressionType) != 0 ? 1 : 0;
    const int mode = fitKey(settings, KeyMode);
    // Any stored value other than 0 or 1 counts as mode 2, the mode with a measured temperature.
    m_mode = mode == 0 || mode == 1 ? mode : 2;

    // 2. Initial temperature.
    if (m_mode == 1) {
        m_initialTemperature = fitKeyFloat(settings, KeyReactionTemperature);
        if (m_initialTemperature == 0.0)
            m_initialTemperature = kDefaultReactionTemperature;
        m_currentTemperature = m_initialTemperature;
    } else if (m_mode == 2 && first) {
        // The first temperature column that holds values supplies its first point. If there is
        // none, the initial temperature keeps the value it had before.
        for (int i = 0; i < m_independentColumns.GetSize(); ++i) {
            const ColumnObj* col = first->GetColumn(m_independentColumns[i]);
            if (col && col->m_kind == RateColTemperature && col->m_values.GetSize() > 0) {
                m_initialTemperature = PutTemperature(col->m_values[0], col->m_units);
                break;
            }
        }
        m_currentTemperature = m_initialTemperature;
    }

    // 3. The RC1 calorimeter data: the dose component and the initial charge.
    m_rc1 = fitKey(settings, KeyRC1) != 0 ? 1 : 0;
    m_doseComponent = 0;
    if (m_rc1) {
        // The dose data is a run of 16-byte entries: a 16-bit component id at offset 0 and a
        // double flag at offset 8. An incomplete last entry is dropped, so 40 bytes give two
        // entries.
        const auto* dose = dynamic_cast<const Nkv*>(settings.GetData(KeyRC1Dose, 1));
        const int entries = dose ? dose->GetLength() / 16 : 0;
        for (int e = 0; e < entries && m_doseComponent == 0; ++e) {
            const std::uint8_t* p = dose->GetBuffer() + 16 * e;
            std::uint16_t id = 0;
            double flag = 0.0;
            // memcpy reads the fields without relying on the alignment of the byte buffer.
            std::memcpy(&id, p, sizeof id);
            std::memcpy(&flag, p + 8, sizeof flag);
            // The first entry wins whose component is in the component list and whose flag is
            // exactly 1.0; the loop condition then ends the search.
            if (fitComponentPosition(id) != -1 && flag == 1.0)
                m_doseComponent = id;
        }
        if (m_doseComponent == 0) {
            BeepMsgBox(33123, tav::MbOk, tav::MbIconWarning, 0);
            m_status = 21;
            return 21;
        }
        if (first && first->m_columns.GetSize() > 0) {
            const NkVector& t = first->GetColumn(0)->m_values;
            if (t.GetSize() > 0) {
                // Both times are kept in the column's own unit, not converted to internal units.
                m_firstTime = t[0];
                m_lastTime = t[t.GetSize() - 1];
            }
        }
        int charge = 0;
        if (settings.UnloadIntObj(charge, AnalysisKeyRecord(KeyRC1Charge))) {
            const int number = std::int16_t(charge);
            StreamInput store(0);
            std::unique_ptr<StreamDataArray> stream(
                store.LoadData(unsigned(number), -number, std::string()));
            if (stream) {
                double total = 0.0;
                for (int i = 0; i < m_componentCount; ++i) {
                    const double f = stream->GetCompFlowRate(m_componentData->GetCompID(i));
                    m_initialCharge[i] = f;
                    total += f;
                }
                // With no material there is neither a composition nor a volume to start from, so
                // the set-up stops.
                if (total == 0.0) {
                    stream.reset();
                    store.Close();
                    BeepMsgBox(33124, tav::MbOk, tav::MbIconWarning, 0);
                    m_status = 22;
                    return 22;
                }
                // Volume is mean molecular weight times moles over density: 10 moles of weight 18
                // at density 60 fill 3. Without a positive density, m_volume keeps its earlier
                // value.
                const double rho = fitLiquidDensity(m_initialCharge, stream->GetTemperature(),
                                                    stream->GetPressure());
                if (rho > 0.0)
                    m_volume = MixtureMolecularWeight(m_initialCharge, total) * total / rho;
            }
            // The stream is released before its store is closed, as on the error path above.
            stream.reset();
            store.Close();
        }
    }

    // 4.-6. Counts, time step, tolerances and units.
    m_parameterCount = std::max(fitKey(settings, KeyParameterCount), 0);
    unsigned samplings = 0;
    settings.UnloadUIntObj(samplings, AnalysisKeyRecord(KeySamplings));
    m_samplings = samplings;
    m_timeStep = fitKeyFloat(settings, KeyDeltaTime);
    const int toleranceKeys[] = {KeyFunctionTolerance, KeyFactorTolerance, KeyVariablesTolerance};
    double* tolerances[] = {&m_ftol, &m_gtol, &m_xtol};
    for (int k = 0; k < 3; ++k) {
        *tolerances[k] = fitKeyFloat(settings, toleranceKeys[k]);
        // A tolerance of 0 counts as not entered. The default is also written back to the
        // settings, so they show the value that the solver uses.
        if (*tolerances[k] == 0.0) {
            *tolerances[k] = 1e-7;
            settings.LoadFloatObj(AnalysisKeyRecord(toleranceKeys[k]), 1e-7, 0);
        }
    }
    m_units.timeUnit = fitKey(settings, KeyTimeUnits);
    m_units.volumeUnit = fitKey(settings, KeyVolumeUnits);
    m_units.activationUnit = fitKey(settings, KeyActivationUnits);
    m_units.moleUnit = fitKey(settings, KeyMoleUnits);
    m_units.referenceTemperature = fitKeyFloat(settings, KeyTemperatureReference);
    if (m_units.referenceTemperature == 0.0)
        m_units.referenceTemperature = kDefaultReactionTemperature;

    // 7.-9. The parameter vector and both parameter tables.
    m_parameters.ChangeSize(m_parameterCount);
    // This object owns both tables through raw pointers, so the old ones are freed before a
    // repeated set-up allocates new ones. At least one row is allocated even when there are no
    // parameters.
    delete[] m_enteredParameters;
    delete[] m_fitParameters;
    m_enteredParameters = new INITPARA[std::size_t(std::max(m_parameterCount, 1))];
    m_fitParameters = new INITPARA[std::size_t(std::max(m_parameterCount, 1))];
    // The stored kinds count from 0 within the names of their mode. Kind 1 is name 1 in the
    // isothermal mode 0 and name 7, the activation energy, in the others.
    const int nameBase = m_mode == 0 ? 0 : 6;
    const int rows = std::min(m_parameterCount, m_prepared->m_paramNames.GetSize());
    for (int i = 0; i < rows; ++i) {
        const int kind = m_prepared->m_paramNames[i];
        // Kind -1 marks a row whose parameter was not chosen; the fit cannot start with it.
        if (kind == -1) {
            BeepMsgBox(33133, tav::MbOk, tav::MbIconWarning, 0);
            m_status = 105;
            return 105;
        }
        INITPARA& row = m_enteredParameters[i];
        // Reactions are stored from 0 but numbered from 1 in the table. A missing entry counts as
        // reaction 1.
        row.reaction =
            i < m_prepared->m_paramReactions.GetSize() ? m_prepared->m_paramReactions[i] + 1 : 1;
        const int component =
            i < m_prepared->m_paramComponents.GetSize() ? m_prepared->m_paramComponents[i] : 0;
        row.component = component > 0 ? std::uint32_t(component) : 0;
        row.name = RateParameterName(nameBase + kind);
        row.initialValue =
            i < m_prepared->m_initialValues.GetSize() ? m_prepared->m_initialValues[i] : 0.0;
        row.lowerBound =
            i < m_prepared->m_lowerBounds.GetSize() ? m_prepared->m_lowerBounds[i] : 0.0;
        row.upperBound =
            i < m_prepared->m_upperBounds.GetSize() ? m_prepared->m_upperBounds[i] : 0.0;
    }
    // Rows that the pair conversion below does not reach enter the fit exactly as entered.
    for (int i = 0; i < m_parameterCount; ++i)
        m_fitParameters[i] = m_enteredParameters[i];

    // 10.-11. In the non-isothermal modes the fit works on two rate constants per pair, at the
    // initial temperature and 100 K above it.
    const double moleFactor = GetMole(1.0, m_units.moleUnit);
    if (m_mode == 1 || m_mode == 2) {
        const double t1 = m_initialTemperature;
        // 180 Rankine degrees are 100 K.
        const double t2 = t1 + 180.0;
        // Applies k = A exp(-E / (R T)): the row of A receives k at t1 and the row of E receives k
        // at t2. A higher E lowers k, so the lower bound of k uses the upper bound of E and the
        // reverse. The inputs come from the entered table and the results go to the fit table, so
        // one conversion cannot disturb the next.
        auto convertPair = [&](int i, int j, bool limited) {
            const INITPARA& a = m_enteredParameters[i];
            const INITPARA& e = m_enteredParameters[j];
            const double e0 = PutHeat(e.initialValue, m_units.activationUnit) * moleFactor;
            const double elo = PutHeat(e.lowerBound, m_units.activationUnit) * moleFactor;
            const double ehi = PutHeat(e.upperBound, m_units.activationUnit) * moleFactor;
            INITPARA& fi = m_fitParameters[i];
            INITPARA& fj = m_fitParameters[j];
            fi.initialValue = a.initialValue * fitExp(-e0 / (kFitGasConstant * t1));
            fi.lowerBound = a.lowerBound * fitExp(-ehi / (kFitGasConstant * t1));
            fi.upperBound = a.upperBound * fitExp(-elo / (kFitGasConstant * t1));
            fj.initialValue = a.initialValue * fitExp(-e0 / (kFitGasConstant * t2));
            fj.lowerBound = a.lowerBound * fitExp(-ehi / (kFitGasConstant * t2));
            fj.upperBound = a.upperBound * fitExp(-elo / (kFitGasConstant * t2));
            if (!limited)
                return;
            // Only Arrhenius pairs get this far; adsorption pairs keep the computed values.
            limitArrheniusRow(fi);
            limitArrheniusRow(fj);
            // Keeps the start ratio of the two constants between 500 and 16384. With A = 1e10, E =
            // 20000 and t1 = 540, k is about 80 at t1 and about 8480 at t2. That ratio of about
            // 106 is too small, so the second start value becomes 512 times the first, about
            // 41100.
            if (fj.initialValue < 500.0 * fi.initialValue ||
                fj.initialValue > 16384.0 * fi.initialValue)
                fj.initialValue = 512.0 * fi.initialValue;
            // The replacements lie inside the tightest intervals that limitArrheniusRow leaves:
            // 1.05e-5 between 1e-5 and 1.1e-5, and 95000 between 90000 and 100000.
            if (fi.initialValue < 1e-5)
                fi.initialValue = 1.05e-5;
            else if (fi.initialValue > 100000.0)
                fi.initialValue = 95000.0;
        };
        for (int i = 0; i < m_parameterCount; ++i) {
            const INITPARA& a = m_enteredParameters[i];
            if (isParameterNamed(a, kNameArrheniusA)) {
                // The partner is found by name and reaction, so the two rows may stand anywhere in
                // the table. An A without a matching E is not converted.
                for (int j = 0; j < m_parameterCount; ++j)
                    if (isParameterNamed(m_enteredParameters[j], kNameArrheniusE) &&
                        m_enteredParameters[j].reaction == a.reaction)
                        convertPair(i, j, true);
            } else if (isParameterNamed(a, kNameAdsorptionA)) {
                // Adsorption constants exist per component, so the component must match as well as
                // the reaction.
                for (int j = 0; j < m_parameterCount; ++j)
                    if (isParameterNamed(m_enteredParameters[j], kNameAdsorptionE) &&
                        m_enteredParameters[j].reaction == a.reaction &&
                        m_enteredParameters[j].component == a.component)
                        convertPair(i, j, false);
            }
        }
    }

    // 12.-13. The start vector, then the kinetics.
    for (int i = 0; i < m_parameterCount; ++i)
        m_parameters[i] = m_fitParameters[i].initialValue;
    m_status = LoadReactionKinetics(settings);
    return m_status;
}

// Temperature, x and y are written only when the experiment has such a column; otherwise the
// caller's values stand. An invalid experiment returns 0 with the outputs untouched, and 14 means
// that the user declined the volume estimate. With RC1 data the points must be asked for once each
// and in ascending order, because previous and m_reactionChange carry state from call to call.
int RATE_REGR::GetPointState(int experiment,
                             int point,
                             double& temperature,
                             double& xValue,
                             double& yValue,
                             NkVector& concentrations,
                             NkVector& previous)
{
    const ExperimentObj* e =
        m_prepared && experiment >= 0 && experiment < m_prepared->m_experiments.GetSize()
            ? m_prepared->GetExperiment(experiment)
            : nullptr;
    if (!e)
        return 0;
    if (concentrations.GetSize() < m_componentCount)
        concentrations.ChangeSize(m_componentCount);
    if (previous.GetSize() < m_componentCount)
        previous.ChangeSize(m_componentCount);
    // An index outside the column reads as 0, which covers columns shorter than the others.
    auto valueAt = [](const ColumnObj* c, int a) {
        return a >= 0 && a < c->m_values.GetSize() ? c->m_values[a] : 0.0;
    };
    std::vector<const ColumnObj*> components;
    const ColumnObj* timeColumn = nullptr;
    for (int i = 0; i < m_independentColumns.GetSize(); ++i) {
        const int pos = m_independentColumns[i];
        if (pos < 0 || pos >= e->m_columns.GetSize())
            continue;
        const ColumnObj* c = e->GetColumn(pos);
        const double v = valueAt(c, point);
        switch (c->m_kind) {
        case RateColTemperature:
            temperature = PutTemperature(v, c->m_units);
            break;
        case RateColTotalVolume:
            // A measured volume replaces m_volume at each point, whereas an estimated one stays in
            // the member and serves the later points too.
            m_volume = PutLiqVol(v, c->m_units);
            break;
        case RateColX:
            xValue = v;
            m_xValueFlag = 1;
            break;
        case RateColY:
            yValue = v;
            m_yValueFlag = 1;
            break;
        case RateColTime:
            timeColumn = c;
            break;
        case RateColComponent:
            components.push_back(c);
            break;
        default:
            break;
        }
    }

    // The reaction volume when no column gives it: one volume unit of a concentration, else the
    // liquid volume of the measured amounts (asked once).
    if (m_volume == 0.0) {
        NkVector amounts(m_componentCount, 0.0);
        double total = 0.0;
        for (const ColumnObj* c : components) {
            // Options from 6 up are amounts per volume, so one unit of that volume is the natural
            // basis. Options below 6 are plain amounts and need the density estimate.
            if (c->m_units >= 6) {
                m_volume = fitUnitVolume(c->m_units);
                continue;
            }
            // The consent is remembered in m_volumeAgreed, so the question is not repeated for
            // later components or points.
            if (!m_volumeAgreed) {
                if (BeepMsgBox(32908, tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 0) !=
                    tav::IdYes)
                    return 14;
                m_volumeAgreed = 1;
            }
            const int p = fitComponentPosition(unsigned(c->m_component));
            if (p < 0)
                continue;
            const double mw = fitMolecularWeight(m_componentData, p);
            double amount;
            if (!m_rc1 || point == 0) {
                amount = PutConcentration(valueAt(c, point), mw, c->m_units);
            } else if (unsigned(c->m_component) == m_doseComponent) {
                // The dosed component is measured cumulatively, so the difference from the
                // previous point is the amount added between the two.
                amount =
                    PutConcentration(valueAt(c, point) - valueAt(c, point - 1), mw, c->m_units);
            } else {
                for (int q = 0; q < m_componentCount; ++q)
                    if (q != p)
                        amounts[q] = m_initialCharge[q];
                amount = PutConcentration(valueAt(c, point), mw, c->m_units);
            }
            amounts[p] = amount;
            total += amount;
        }
        if (m_volume == 0.0 && total != 0.0) {
            const double rho = fitLiquidDensity(amounts, temperature, m_pressure);
            if (rho > 0.0)
                m_volume = MixtureMolecularWeight(amounts, total) * total / rho;
        }
    }

    // The concentrations of the point; with RC1 data after the first point they are carried
    // from the previous point's by the rates, only the dosed component being measured.
    if (!m_rc1 || point == 0) {
        for (const ColumnObj* c : components) {
            const int p = fitComponentPosition(unsigned(c->m_component));
            if (p < 0)
                continue;
            double value = PutConcentration(valueAt(c, point),
                                            fitMolecularWeight(m_componentData, p), c->m_units);
            // Plain amounts become concentrations here: 6 in a volume of 3 gives 2. Options from 6
            // up are concentrations already.
            if (c->m_units < 6 && m_volume != 0.0)
                value /= m_volume;
            concentrations[p] = value;
        }
        // previous is not written on this exit, so the next RC1 point starts from whatever the
        // caller holds in it.
        return 0;
    }
    // Without a time column, or with times that run backwards, the step is 0 and the rates add
    // nothing.
    double dt = 0.0;
    if (timeColumn) {
        dt = PutDynTimeInterval(valueAt(timeColumn, point) - valueAt(timeColumn, point - 1),
                                timeColumn->m_units);
        if (dt < 0.0)
            dt = 0.0;
    }
    NkVector reactionRates;
    NkVector componentRates;
    // The rates are taken at the concentrations of the previous point and held constant over the
    // step, so previous must not be updated before this call.
    ComputeRates(0.0, 0.0, temperature, previous, reactionRates, componentRates);
    const int dose = fitComponentPosition(m_doseComponent);
    // A component beyond the end of the rate vector counts as not reacting.
    auto rateOf = [&](int q) { return q < componentRates.GetSize() ? componentRates[q] : 0.0; };
    for (int q = 0; q < m_componentCount; ++q)
        if (q != dose)
            concentrations[q] =
                (m_volume != 0.0 ? m_initialCharge[q] / m_volume : 0.0) + rateOf(q) * dt;
    for (const ColumnObj* c : components) {
        if (dose < 0 || unsigned(c->m_component) != m_doseComponent)
            continue;
        const double measured = PutConcentration(
            valueAt(c, point), fitMolecularWeight(m_componentData, dose), c->m_units);
        if (c->m_units >= 6) {
            concentrations[dose] = measured + rateOf(dose) * dt;
        } else {
            // A measured amount shows what was dosed, not what reacted. The change by reaction is
            // therefore summed over the points and added to the dosed concentration; asking for a
            // point twice would count its step twice.
            m_reactionChange[dose] += rateOf(dose) * dt;
            concentrations[dose] =
                (m_volume != 0.0 ? measured / m_volume : 0.0) + m_reactionChange[dose];
        }
    }
    // Hands this state to the next point as its starting state.
    for (int q = 0; q < m_componentCount; ++q)
        previous[q] = concentrations[q];
    return 0;
}

// Returns 0 on every path, so the caller has to look at the schedule itself. Without a feed stream
// it stays untouched; without a schedule record it has the stream's properties but no new times or
// rates.
int RATE_REGR::LoadFeedSchedule(const ExperimentObj& experiment, FeedSchedule& schedule)
{
    const auto* streamItem = dynamic_cast<const Nkw*>(experiment.m_settings.GetData(1, 1));
    if (!streamItem)
        return 0;
    const int number = streamItem->GetValue();
    // Declared outside the block because the volume bases need the density after the stream has
    // been released.
    double rho = 0.0;
    {
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> stream(
            store.LoadData(unsigned(number), -number, std::string()));
        if (!stream) {
            store.Close();
            return 0;
        }
        const double total = stream->GetTotalFlow();
        rho = stream->GetTotalActDensity();
        if (schedule.m_composition.GetSize() < m_componentCount)
            schedule.m_composition.ChangeSize(m_componentCount);
        // Flows become mole fractions; a stream without flow gives zeros instead of a division by
        // zero.
        for (int i = 0; i < m_componentCount; ++i)
            schedule.m_composition[i] =
                total > 0.0 ? stream->GetCompFlowRate(m_componentData->GetCompID(i)) / total : 0.0;
        schedule.m_temperature = stream->GetTemperature();
        schedule.m_pressure = stream->GetPressure();
        schedule.m_molecularWeight = stream->GetMW();
        schedule.m_molarEnthalpy = total > 0.0 ? stream->GetHeatRate() / total : 0.0;
        stream.reset();
        store.Close();
    }
    FeedScheduleRecord record;
    if (!ReadFeedSchedule(experiment.m_settings, record))
        return 0;
    const int basis = record.basis;
    const int n = int(record.times.size());
    schedule.m_times.ChangeSize(n);
    schedule.m_rates.ChangeSize(n);
    schedule.m_enthalpyRates.ChangeSize(n);
    const std::vector<double>& values = record.values;
    for (int k = 0; k < n; ++k)
        schedule.m_times[k] = record.times[std::size_t(k)];
    const double mw = schedule.m_molecularWeight;
    // Bases 0 and 3 are moles, 1 and 4 mass, the rest volume. With a molecular weight of 18, a
    // mass of 36 gives 2 moles; a volume of 3 at density 60 gives 180 / 18 = 10. A weight of 0
    // gives no feed.
    auto perMole = [&](double v) {
        // The value of a rate or amount of the basis turned into moles.
        switch (basis) {
        case 0:
        case 3:
            return v;
        case 1:
        case 4:
            return mw != 0.0 ? v / mw : 0.0;
        default:
            return mw != 0.0 ? v * rho / mw : 0.0;
        }
    };
    for (int k = 0; k < n; ++k) {
        double rate;
        // Bases up to 2 are rates already. The others are cumulative amounts, turned into the mean
        // rate since the previous time.
        if (basis <= 2) {
            rate = perMole(values[std::size_t(k)]);
        } else if (k == 0) {
            // The first amount is taken as fed evenly from time 0. Moles of 4 and 10 at times 1
            // and 3 give the rates 4 / 1 = 4 and 6 / 2 = 3.
            rate = schedule.m_times[0] == 0.0 ? 0.0 : perMole(values[0]) / schedule.m_times[0];
        } else {
            const double dt = schedule.m_times[k] - schedule.m_times[k - 1];
            // Two entries at the same time give rate 0 instead of an infinite one.
            rate =
                dt != 0.0 ? perMole(values[std::size_t(k)] - values[std::size_t(k - 1)]) / dt : 0.0;
        }
        schedule.m_rates[k] = rate;
        schedule.m_enthalpyRates[k] = rate * schedule.m_molarEnthalpy;
    }
    return 0;
}

// Mixes the feed of one step into the contents and updates concentrations, volume, temperature and
// enthalpy in place. Returns 25 when no positive volume results: concentrations and volume are
// then unchanged, but enthalpy and, with the energy balance, temperature have already been
// overwritten.
int RATE_REGR::AddFeed(double time,
                       int energyBalance,
                       double step,
                       double& temperature,
                       double pressure,
                       const FeedSchedule& schedule,
                       NkVector& concentrations,
                       double& volume,
                       double& enthalpy)
{
    if (time == 0.0)
        return 0;
    double amount = 0.0;
    const NkVector& times = schedule.m_times;
    const NkVector& rates = schedule.m_rates;
    // Needs ascending times. Before the first time the first rate applies; after the last the
    // amount stays 0, so the feed has ended. Rates of 4 and 3 at times 1 and 3 give 3.5 at time 2,
    // and a step of 0.1 adds 0.35 moles.
    for (int k = 0; k < times.GetSize(); ++k) {
        if (times[k] == time) {
            amount = rates[k] * step;
            break;
        }
        if (times[k] > time) {
            amount = k == 0
                         ? rates[0] * step
                         : InterpolateLinear(times[k - 1], times[k], rates[k - 1], rates[k], time) *
                               step;
            break;
        }
    }
    const int nc = m_componentCount;
    NkVector feed(nc, 0.0);
    NkVector before(nc, 0.0);
    NkVector after(nc, 0.0);
    double total = 0.0;
    for (int i = 0; i < nc; ++i) {
        feed[i] = (i < schedule.m_composition.GetSize() ? schedule.m_composition[i] : 0.0) * amount;
        // The balance is made in moles, because concentrations cannot be added across a change of
        // volume.
        before[i] = (i < concentrations.GetSize() ? concentrations[i] : 0.0) * volume;
        after[i] = before[i] + feed[i];
        total += after[i];
    }
    // With the energy balance, the enthalpies of feed and contents are added and the temperature
    // that matches the sum is sought. Otherwise the temperature is held and the enthalpy follows
    // from it.
    if (energyBalance == 1) {
        const double hf = fitEnthalpy(feed, schedule.m_temperature, schedule.m_pressure);
        const double hr = fitEnthalpy(before, temperature, pressure);
        enthalpy = hr + hf;
        std::vector<float> v = fitSingle(after);
        // t starts at the present temperature, so the temperature stays as it was, to float
        // precision, if HSGetT does not set it.
        float t = float(temperature);
        HSGetT(v.data(), pressure, 0, enthalpy, 0, temperature, &t);
        temperature = double(t);
    } else {
        enthalpy = fitEnthalpy(after, temperature, pressure);
    }
    // Must follow the temperature update, because the new volume depends on the density at the
    // mixed temperature.
    const double rho = fitLiquidDensity(after, temperature, pressure);
    const double newVolume = rho > 0.0 ? MixtureMolecularWeight(after, total) * total / rho : 0.0;
    // Written as a negation so that a NaN is rejected too.
    if (!(newVolume > 0.0))
        return 25;
    volume = newVolume;
    if (concentrations.GetSize() < nc)
        concentrations.ChangeSize(nc);
    // Dividing by the new volume conserves the moles: 2 in a volume of 3 plus 1 mole fed makes 7
    // moles, and a new volume of 3.5 gives 2.
    for (int i = 0; i < nc; ++i)
        concentrations[i] = after[i] / volume;
    return 0;
}

} // namespace vq4
