// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/RateRegr.h"

#include "basekit/NkDataArray.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/LevMarSolver.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vq4 {

namespace {

// Holds the kinetic model of a rate fit and evaluates it. LoadReactionKinetics copies the stored
// records into one object per reaction and one per reaction and component; ApplyParameters then
// overwrites the terms that the regression parameters name, and ComputeRates turns a concentration
// state into rates from the result. The order matters, because a later load replaces what the
// parameters wrote. Parameters are recognised by the position of their name in one shared list,
// and component columns follow the job's component list. RATE_REGR adds the layout of the measured
// data: how many residuals there are and which columns they come from.
constexpr double kRateGasConstant = 1.987216;

// Keeps std::exp within the range of a double: exp(700) is about 1e304 and still finite, exp(-700)
// about 1e-304 and still above zero.
double clampRateExponent(double v)
{
    return std::clamp(v, -700.0, 700.0);
}

// exp(-energy / (R T)) with the argument limited; no energy gives 1 whatever the temperature.
double rateBoltzmann(double energy, double temperature)
{
    // Returning before the division also covers a temperature of 0. Otherwise, with the energy in
    // Btu per lbmol and degrees Rankine, 10000 at 536.67 gives exp(-9.377), about 8.5e-5.
    if (energy == 0.0)
        return 1.0;
    return std::exp(clampRateExponent(-energy / (kRateGasConstant * temperature)));
}

// Gives the column of a component id in the kinetics rows, or -1 for id 0 or when there is no
// component list. Callers must still compare it with m_componentCount, which is fixed at
// construction.
int rateComponentPosition(unsigned id)
{
    const NkCompArray* comps = GetCompArray();
    return comps && id != 0 ? comps->GetArrayPos(id) : -1;
}

} // namespace

namespace {

const std::vector<std::string>& rateParameterNames()
{
    // Filled on first use, since the texts must have joined the resource chain before loadString
    // can find them. It is not changed afterwards, so the pointers RateParameterName hands out
    // stay valid.
    static std::vector<std::string> names;
    if (names.empty()) {
        JoinRateFitTexts();
        // The two id ranges close up into positions 0 to 13: 32851 is 0, 32856 is 5, 32859 is 6
        // and 32866 is 13. ApplyParameters tests these positions as plain numbers, so a change of
        // order here changes which term a parameter writes.
        for (unsigned id = 32851; id <= 32856; ++id)
            names.push_back(tav::res::loadString(id));
        for (unsigned id = 32859; id <= 32866; ++id)
            names.push_back(tav::res::loadString(id));
    }
    return names;
}

/// The position of a parameter's name among the 14 names; -1 for another name. (An empty name
/// is the position of an empty string, as the comparisons with RateParameterName had it.)
int rateParameterKind(const std::string& name)
{
    const std::vector<std::string>& names = rateParameterNames();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name)
            return int(k);
    return -1;
}

} // namespace

const char* RateParameterName(int position)
{
    const std::vector<std::string>& names = rateParameterNames();
    return position >= 0 && position < static_cast<int>(names.size())
               ? names[std::size_t(position)].c_str()
               : "";
}

ReactionKinetics::~ReactionKinetics() = default;
ComponentKinetics::~ComponentKinetics() = default;

RateEquationSet::RateEquationSet(int reactions, int components)
    : m_reactionCount(std::max(reactions, 0))
    , m_componentCount(std::max(components, 0))
    , m_componentData(&GetPPDataAddress())
{
    // Every reaction and component pair gets its own object, so reaction(i) and component(i, j)
    // are never null for indices in range, even before any kinetics are loaded.
    for (int i = 0; i < m_reactionCount; ++i) {
        m_reactionKinetics.push_back(new ReactionKinetics);
        std::vector<ComponentKinetics*> row;
        for (int j = 0; j < m_componentCount; ++j)
            row.push_back(new ComponentKinetics);
        m_componentKinetics.push_back(std::move(row));
    }
}

RateEquationSet::~RateEquationSet()
{
    for (auto& row : m_componentKinetics)
        for (ComponentKinetics* c : row)
            delete c;
    for (ReactionKinetics* r : m_reactionKinetics)
        delete r;
    // Both parameter tables belong to this object, so they must be separate arrays made with
    // new[], or null.
    delete[] m_enteredParameters;
    delete[] m_fitParameters;
}

int RateEquationSet::LoadReactionKinetics(const NkDataArray& settings)
{
    // Cleared first because a stored record leaves out components whose terms are all zero.
    // Without this, a component dropped from a reaction would keep its terms from the previous
    // load.
    for (auto& row : m_componentKinetics)
        for (ComponentKinetics* c : row) {
            c->stoich = c->exponent = c->adsorbFactor = c->adsorbEnergy = c->adsorbExponent = 0.0;
        }
    const auto* container = dynamic_cast<const UnitOpDataArray*>(&settings);
    // One user energy unit expressed in internal units, applied to the three kinds of energy
    // below. Rate constants and exponents are copied as entered, so the rate constant stays in the
    // units of the rate equation and ComputeRates does the conversion.
    const double f = PutHeat(1.0, m_units.activationUnit);
    for (int i = 0; i < m_reactionCount; ++i) {
        ReactionKineticsRecord record;
        // The vq4:: prefix is needed: inside this method the plain name finds the member and not
        // the free function that reads a record. Records are numbered from 1, hence i + 1.
        if (!container || !vq4::LoadReactionKinetics(*container, i + 1, record))
            continue;
        ReactionKinetics& r = *reaction(i);
        r.rateConstant = record.frequencyFactor;
        r.activationEnergy = record.activationEnergy * f;
        r.beta = record.beta;
        r.heatOfReaction = record.heatOfReaction * f;
        r.xExponent = record.xExponent;
        r.yExponent = record.yExponent;
        for (const ReactionComponentTerms& t : record.components) {
            const int j = rateComponentPosition(t.component);
            // A record may name a component that is not in the job's list; its terms have no
            // column here and are passed over.
            if (j < 0 || j >= m_componentCount)
                continue;
            ComponentKinetics& c = *component(i, j);
            c.component = t.component;
            c.stoich = t.stoich;
            c.exponent = t.expFactor;
            c.adsorbFactor = t.adsorbFactor;
            c.adsorbEnergy = t.adsorbEnergy * f;
            c.adsorbExponent = t.adsorbExponent;
        }
    }
    return 0;
}

void RateEquationSet::ApplyParameters(const NkVector& x, double temperature, double reference)
{
    if (!m_enteredParameters)
        return;
    // Entry p of the table describes x[p], so the walk stops at the shorter of the two.
    const int n = std::min(m_parameterCount, x.GetSize());
    // Each parameter's kind, its name's position among the names, found once: the rates ask for
    // the parameters at every step of the integration.
    int kinds[64];
    std::vector<int> moreKinds;
    int* kind = kinds;
    if (n > 64) {
        moreKinds.resize(std::size_t(n));
        kind = moreKinds.data();
    }
    for (int p = 0; p < n; ++p)
        kind[p] = rateParameterKind(m_enteredParameters[p].name);
    // The partner of an Arrhenius member: the first parameter with the partner's name and the
    // same reaction (and component for the adsorption pair).
    auto partner = [&](int partnerKind, int reactionNumber, unsigned comp, bool perComp) {
        for (int q = 0; q < n; ++q) {
            const INITPARA& e = m_enteredParameters[q];
            if (kind[q] == partnerKind && e.reaction == reactionNumber &&
                (!perComp || e.component == comp))
                return q;
        }
        return -1;
    };
    // Takes the pair as two rate constants, k1 at the reference temperature and k2 at 180 degrees
    // Rankine above it, and interpolates ln k linearly in 1/T. Both must be positive for their
    // logarithms. With a reference of 536.67, k1 = 2 and k2 = 8, the result is 2 at 536.67, 8 at
    // 716.67 and about 4.42 at 626.67.
    auto arrhenius = [&](double k1, double k2) {
        const double t1 = reference;
        const double slope = std::log(k2 / k1) / (1.0 / (t1 + 180.0) - 1.0 / t1);
        return std::exp(clampRateExponent(std::log(k1) + (1.0 / temperature - 1.0 / t1) * slope));
    };
    const bool pairs = temperature != 0.0 && reference != 0.0;
    for (int p = 0; p < n; ++p) {
        const INITPARA& e = m_enteredParameters[p];
        // Reaction numbers start at 1, so an entry left at 0 becomes -1 and is skipped.
        const int i = e.reaction - 1;
        if (i < 0 || i >= m_reactionCount)
            continue;
        ReactionKinetics& r = *reaction(i);
        const int k = kind[p];
        // These positions write to the reaction itself. Any other position needs a valid component
        // column, because the branches below pass j to component(i, j) unchecked.
        const bool reactionName = k == 0 || k == 4 || k == 5 || k == 6 || k == 7;
        // Reaction parameters belong to no component; the others need one of the job's list.
        const int j = rateComponentPosition(e.component);
        if (!reactionName && (j < 0 || j >= m_componentCount))
            continue;
        if (k == 0) { // K
            r.rateConstant = x[p];
            // The fitted constant already holds at the temperature of the run. An energy left over
            // from the loaded record would make ComputeRates scale it a second time.
            r.activationEnergy = 0.0;
        } else if (k == 1) { // Exp
            component(i, j)->exponent = x[p];
        } else if (k == 2) { // K<ads>
            component(i, j)->adsorbFactor = x[p];
            component(i, j)->adsorbEnergy = 0.0;
        } else if (k == 3) { // Exp<ads>
            component(i, j)->adsorbExponent = x[p];
        } else if (k == 4) { // xExp
            r.xExponent = x[p];
        } else if (k == 5) { // yExp
            r.yExponent = x[p];
        } else if (k == 6 || k == 7) { // A, E<rxn>
            const bool isA = k == 6;
            // Each member of the pair looks up the other, so both passes compute the same constant
            // and the order of the entries does not matter. If the partner is missing, the loaded
            // rate constant and energy stay in force.
            const int q = partner(isA ? 7 : 6, e.reaction, 0, false);
            if (!pairs || q < 0)
                continue;
            r.rateConstant = isA ? arrhenius(x[p], x[q]) : arrhenius(x[q], x[p]);
            r.activationEnergy = 0.0;
        } else if (k == 9 || k == 10) { // A, E<ads>
            const bool isA = k == 9;
            // Here the partner must also match in component, since one reaction can have an
            // adsorption pair for each of several components.
            const int q = partner(isA ? 10 : 9, e.reaction, e.component, true);
            if (!pairs || q < 0)
                continue;
            component(i, j)->adsorbFactor = isA ? arrhenius(x[p], x[q]) : arrhenius(x[q], x[p]);
            component(i, j)->adsorbEnergy = 0.0;
        }
    }
}

// Evaluates each reaction as k exp(-E/RT) times the concentration powers, divided by (1 +
// adsorption sum) to the power beta, then sums the reactions into component rates. For example, k
// = 0.2 without energy, concentrations 3 and 2 with orders 1 and 2, an adsorption sum of 0.5 and
// beta 2 give 0.2 * 12 / 2.25, about 1.07, before the unit factors.
int RateEquationSet::ComputeRates(double xValue,
                                  double yValue,
                                  double temperature,
                                  const NkVector& state,
                                  NkVector& reactionRates,
                                  NkVector& componentRates)
{
    // The factors bridge two unit systems. fm / fv takes internal concentrations into the units
    // the rate constants were entered in, while ft and fv bring the finished rate back to internal
    // concentration per hour. The energies are held per entered mole, so multiplying by fm makes
    // them per lbmol, as rateBoltzmann needs.
    const double fv = GetLiqVol(1.0, m_units.volumeUnit);
    const double fm = GetMole(1.0, m_units.moleUnit);
    const double ft = PutMole(GetDynTimeInterval(1.0, m_units.timeUnit), m_units.moleUnit);
    if (reactionRates.GetSize() != m_reactionCount)
        reactionRates.ChangeSize(m_reactionCount);
    if (componentRates.GetSize() != m_componentCount)
        componentRates.ChangeSize(m_componentCount);
    // The concentrations, on the stack for the few components of a job.
    constexpr int onStack = 16;
    double cSmall[onStack] = {};
    std::vector<double> cLarge;
    double* c = cSmall;
    if (m_componentCount > onStack) {
        cLarge.assign(std::size_t(m_componentCount), 0.0);
        c = cLarge.data();
    }
    // Components beyond the end of a shorter state keep a concentration of 0.
    for (int j = 0; j < m_componentCount && j < state.GetSize(); ++j)
        c[j] = state[j] * fm / fv;
    for (int i = 0; i < m_reactionCount; ++i) {
        const ReactionKinetics& r = *reaction(i);
        double product = 1.0;
        double adsorption = 0.0;
        for (int j = 0; j < m_componentCount; ++j) {
            const ComponentKinetics& k = *component(i, j);
            const double cj = c[j];
            // An integration step can go slightly below zero, and std::pow of a negative base with
            // a fractional exponent is NaN. Such a component leaves the product unchanged and adds
            // nothing to the adsorption sum.
            if (cj < 0.0)
                continue;
            // A first order needs no power (which would return the concentration itself).
            if (k.exponent == 1.0)
                product *= cj;
            else if (k.exponent != 0.0)
                product *= std::pow(cj, k.exponent);
            if (k.adsorbExponent != 0.0)
                adsorption += std::pow(cj, k.adsorbExponent) *
                              rateBoltzmann(k.adsorbEnergy * fm, temperature) * k.adsorbFactor;
        }
        double rate = r.rateConstant * rateBoltzmann(r.activationEnergy * fm, temperature);
        if (m_xValueFlag)
            rate *= std::pow(xValue, r.xExponent);
        if (m_yValueFlag)
            rate *= std::pow(yValue, r.yExponent);
        reactionRates[i] = rate * product * ft / std::pow(1.0 + adsorption, r.beta) * fv;
    }
    // Weights each reaction's rate by the stoichiometric coefficient: a rate of 0.3 with
    // coefficients -1 and 2 gives -0.3 for the first component and 0.6 for the second.
    for (int j = 0; j < m_componentCount; ++j) {
        double sum = 0.0;
        for (int i = 0; i < m_reactionCount; ++i)
            sum += reactionRates[i] * component(i, j)->stoich;
        componentRates[j] = sum;
    }
    return 0;
}

double RateEquationSet::ComputeHeatOfReaction(int components,
                                              double temperature,
                                              const PPData* data,
                                              ComponentKinetics* const* kinetics,
                                              unsigned& noBoilingPoint,
                                              unsigned& noLiquidCp) const
{
    if (!data || !kinetics)
        return 0.0;
    // Degrees Rankine to kelvin, so 536.67 becomes 298.15, the lower limit of the gas integral.
    const double tk = temperature / 1.8;
    const double t0 = 298.15;
    double sum = 0.0;
    for (int j = 0; j < components && j < data->GetSize(); ++j) {
        double a[6] = {};
        if (const NkIghc* ighc = data->GetIGHC(j))
            ighc->Unload(a[0], a[1], a[2], a[3], a[4], a[5]);
        double b[9] = {};
        unsigned equation = 0;
        if (const NkDippr* dlhc = data->GetDLHC(j))
            dlhc->Unload(equation, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]);
        else
            noLiquidCp = data->GetCompID(j);
        const double tb = data->GetTbR(j) / 1.8;
        if (tb == 0.0)
            noBoilingPoint = data->GetCompID(j);
        const double gas = ((tb + t0) * a[1] * 0.5 + a[0]) * (tb - t0) +
                           a[2] / 3.0 * (std::pow(tb, 3) - std::pow(t0, 3)) +
                           a[3] / 4.0 * (std::pow(tb, 4) - std::pow(t0, 4)) +
                           a[4] * (std::pow(tb, 5) - std::pow(t0, 5)) +
                           a[5] * (std::pow(tb, 6) - std::pow(t0, 6));
        const double liquid = ((tk + tb) * b[1] * 0.5 + b[0]) * (tk - tb) +
                              b[2] / 3.0 * (std::pow(tk, 3) - std::pow(tb, 3)) +
                              b[3] / 4.0 * (std::pow(tk, 4) - std::pow(tb, 4)) +
                              b[4] * (std::pow(tk, 5) - std::pow(tb, 5));
        const double h =
            0.5559176 * data->GetDHBtu(j) + gas - 0.5559176 * data->GetHLBtu(j) - 0.000239 * liquid;
        sum += h * (kinetics[j] ? kinetics[j]->stoich : 0.0);
    }
    // The factor is the reciprocal of 0.5559176, which returns the sum to the unit of GetDHBtu.
    return 1.79882774 * sum;
}

double RateEquationSet::MixtureMolecularWeight(NkVector amounts, double total) const
{
    if (total == 0.0 || !m_componentData)
        return 0.0;
    double mw = 0.0;
    // The total is the caller's and is not summed here. Amounts 1 and 3 with a total of 4 and
    // weights 18 and 32 give 0.25 * 18 + 0.75 * 32 = 28.5.
    for (int j = 0; j < amounts.GetSize() && j < m_componentData->GetSize(); ++j)
        mw += amounts[j] / total * m_componentData->GetMW(j);
    return mw;
}

RATE_REGR::RATE_REGR(int reactions, RawRateRegObj* analysis, RateRegObj* prepared)
    : RateEquationSet(reactions, GetCompArray() ? GetCompArray()->GetSize() : 0)
    , m_analysis(analysis)
    , m_prepared(prepared)
{
    // One residual for each value in each dependent column: two experiments with two dependent
    // columns of 10 values make 40.
    if (prepared) {
        for (int e = 0; e < prepared->m_experiments.GetSize(); ++e) {
            const ExperimentObj* experiment = prepared->GetExperiment(e);
            for (int c = 0; c < experiment->m_columns.GetSize(); ++c)
                if (experiment->GetColumn(c)->m_dependent)
                    m_residualCount += experiment->GetColumn(c)->m_values.GetSize();
        }
    }
    if (analysis) {
        m_dependentColumns.ChangeSize(analysis->m_depKinds.GetSize());
        m_independentColumns.ChangeSize(analysis->m_indepKinds.GetSize());
    }
    // Column positions come from the first experiment alone, in column order. Columns flagged
    // independent, independent, dependent, dependent give {0, 1} and {2, 3}. The size checks keep
    // surplus flagged columns from writing past the vectors.
    if (prepared && prepared->m_experiments.GetSize() > 0) {
        const ExperimentObj* first = prepared->GetExperiment(0);
        int d = 0;
        int in = 0;
        for (int c = 0; c < first->m_columns.GetSize(); ++c) {
            if (first->GetColumn(c)->m_dependent && d < m_dependentColumns.GetSize())
                m_dependentColumns[d++] = c;
            if (first->GetColumn(c)->m_independent && in < m_independentColumns.GetSize())
                m_independentColumns[in++] = c;
        }
    }
    m_reactionChange.ChangeSize(m_componentCount);
    m_initialCharge.ChangeSize(m_componentCount);
}

RATE_REGR::~RATE_REGR()
{
    // The solver belongs to this object; the analysis and the prepared data are not deleted here
    // and must be released elsewhere.
    delete m_solver;
}

} // namespace vq4
