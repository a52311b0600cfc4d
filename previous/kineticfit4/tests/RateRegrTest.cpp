// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate equations of the fit against hand calculations: a first-order rate from "K", the
/// Arrhenius factor, the adsorption denominator, the Arrhenius pair through its two reference
/// temperatures, concentrations and exponents that take no part, and the residual count and
/// column lists of a regression object built from a prepared analysis.
#include "previous/kineticfit4/RateRegr.h"

#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/ReactionKinetics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace vq4;

// A -> B: component 0 of order 1 and coefficient -1, component 1 of coefficient +1.
struct FirstOrder
{
    RateEquationSet set {1, 2};
    NkVector x;
    NkVector state {2, 0.0};
    NkVector rates;
    NkVector compRates;
    // The entered parameters are the fixture's own, lent to the set: the set frees the table it
    // holds when it ends, so the fixture takes its table back first.
    std::vector<INITPARA> params;

    FirstOrder(std::vector<std::string> names)
        : params(names.size())
    {
        set.component(0, 0)->exponent = 1.0;
        set.component(0, 0)->stoich = -1.0;
        set.component(0, 1)->stoich = 1.0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            params[i].name = names[i];
            params[i].reaction = 1;
        }
        set.m_enteredParameters = params.data();
        set.m_parameterCount = static_cast<int>(names.size());
        x = NkVector(static_cast<int>(names.size()), 0.0);
        state[0] = 2.0;
        state[1] = 0.5;
    }
    ~FirstOrder() { set.m_enteredParameters = nullptr; }
    FirstOrder(const FirstOrder&) = delete;
    FirstOrder& operator=(const FirstOrder&) = delete;
};

TEST(RateEquations, FirstOrderRateFromK)
{
    FirstOrder f({"K"});
    f.set.reaction(0)->activationEnergy = 5000.0; // cleared by "K"
    f.x[0] = 3.0;
    f.set.ApplyParameters(f.x, 0.0, 0.0);
    EXPECT_EQ(f.set.reaction(0)->rateConstant, 3.0);
    EXPECT_EQ(f.set.reaction(0)->activationEnergy, 0.0);
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_DOUBLE_EQ(f.rates[0], 6.0); // k c_A = 3 x 2 per hour
    EXPECT_DOUBLE_EQ(f.compRates[0], -6.0);
    EXPECT_DOUBLE_EQ(f.compRates[1], 6.0);
}

TEST(RateEquations, ArrheniusFactorAndAdsorptionDenominator)
{
    FirstOrder f({});
    f.set.reaction(0)->rateConstant = 1.0e4;
    f.set.reaction(0)->activationEnergy = 1.0e4;
    // k = 1e4 exp(-1e4 / (1.987216 x 600)) = 1e4 exp(-8.38694): e^-8 = 3.35463e-4 and
    // e^-0.38694 = 0.679131 give 2.27822 per hour.
    const double k = 1.0e4 * std::exp(-1.0e4 / (1.987216 * 600.0));
    EXPECT_NEAR(k, 2.27822, 1e-4);
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_NEAR(f.rates[0], 2.0 * k, 1e-12);
    // With beta 1 and A adsorbing (factor 0.5, exponent 1): r = k c / (1 + 0.5 c) = k c / 2.
    f.set.reaction(0)->beta = 1.0;
    f.set.component(0, 0)->adsorbFactor = 0.5;
    f.set.component(0, 0)->adsorbExponent = 1.0;
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_NEAR(f.rates[0], 2.0 * k / 2.0, 1e-12);
    // beta 0: the denominator is 1.
    f.set.reaction(0)->beta = 0.0;
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_NEAR(f.rates[0], 2.0 * k, 1e-12);
}

TEST(RateEquations, ConcentrationsAndExponentsThatTakeNoPart)
{
    FirstOrder f({"K"});
    f.x[0] = 3.0;
    f.set.ApplyParameters(f.x, 0.0, 0.0);
    // A negative concentration leaves the product: r = k.
    f.state[0] = -1.0;
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_DOUBLE_EQ(f.rates[0], 3.0);
    // Component 1 with exponent and adsorption exponent 0 never enters, whatever its value.
    f.state[0] = 2.0;
    f.state[1] = 1.0e6;
    f.set.component(0, 1)->adsorbFactor = 9.0;
    f.set.reaction(0)->beta = 1.0;
    f.set.ComputeRates(0, 0, 600.0, f.state, f.rates, f.compRates);
    EXPECT_DOUBLE_EQ(f.rates[0], 6.0);
}

TEST(RateEquations, ArrheniusPairMeetsItsTwoReferenceTemperatures)
{
    FirstOrder f({"A<rxn>", "E<rxn>"});
    f.x[0] = 2.0; // k at T1 = 600 R
    f.x[1] = 8.0; // k at T1 + 180 = 780 R
    f.set.reaction(0)->rateConstant = 99.0;
    f.set.ApplyParameters(f.x, 0.0, 600.0); // T = 0: the pair writes nothing
    EXPECT_EQ(f.set.reaction(0)->rateConstant, 99.0);
    f.set.ApplyParameters(f.x, 600.0, 600.0);
    EXPECT_NEAR(f.set.reaction(0)->rateConstant, 2.0, 1e-12);
    f.set.ApplyParameters(f.x, 780.0, 600.0);
    EXPECT_NEAR(f.set.reaction(0)->rateConstant, 8.0, 1e-12);
    // At 690 R: ln k = ln 2 + (1/690 - 1/600) ln 4 / (1/780 - 1/600).
    const double lnk =
        std::log(2.0) + (1.0 / 690 - 1.0 / 600) * std::log(4.0) / (1.0 / 780 - 1.0 / 600);
    f.set.ApplyParameters(f.x, 690.0, 600.0);
    EXPECT_NEAR(f.set.reaction(0)->rateConstant, std::exp(lnk), 1e-12);

    // Without its partner an "A<rxn>" leaves the loaded rate constant.
    FirstOrder alone({"A<rxn>"});
    alone.x[0] = 2.0;
    alone.set.reaction(0)->rateConstant = 5.0;
    alone.set.ApplyParameters(alone.x, 600.0, 600.0);
    EXPECT_EQ(alone.set.reaction(0)->rateConstant, 5.0);
}

TEST(RateEquations, RegressionObjectCountsResidualsAndColumns)
{
    RawRateRegObj raw;
    NkObList columns;
    for (int kind : {1, 5, 2}) {
        auto* column = new RawColumnObj;
        column->m_kind = kind;
        column->m_component = kind == 5 ? 3 : 0;
        auto* segment = new RawColSegmentObj("a.csv", 4);
        segment->m_keys.InitSequentialValues(0, 1);
        column->m_segments.AddTail(segment);
        columns.AddTail(column);
    }
    raw.AppendExperiment(new RawExperimentObj(1, "", columns, "a.csv", -1, 0, -1, 0, -1, 0, 0, 0));
    NkIntVector kinds(3, 0);
    NkIntVector comps(3, 0);
    kinds[0] = 1;
    kinds[1] = 5;
    comps[1] = 3;
    kinds[2] = 2;
    NkBOOLVector indep(3, 0);
    NkBOOLVector dep(3, 0);
    indep[0] = 1;
    dep[1] = 1;
    raw.SetVariableSelection(kinds, comps, indep, dep);
    RateRegObj prepared(raw);
    RATE_REGR regr(1, &raw, &prepared);
    EXPECT_EQ(regr.m_residualCount, 4);
    ASSERT_EQ(regr.m_dependentColumns.GetSize(), 1);
    EXPECT_EQ(regr.m_dependentColumns[0], 1); // the component column of the prepared experiment
    ASSERT_EQ(regr.m_independentColumns.GetSize(), 1);
    EXPECT_EQ(regr.m_independentColumns[0], 0);
    EXPECT_EQ(regr.m_ftol, 1e-7);
    EXPECT_EQ(regr.m_units.referenceTemperature, 536.67);
    EXPECT_EQ(regr.MixtureMolecularWeight(NkVector(0, 0.0), 0.0), 0.0);

    // The kinetics of reaction 1 load with energies in internal units (Btu: factor 1).
    ReactionKineticsRecord record;
    record.frequencyFactor = 1.0e4;
    record.activationEnergy = 1.0e4;
    StoreReactionKinetics(raw.m_settings, 1, record);
    regr.LoadReactionKinetics(raw.m_settings);
    EXPECT_EQ(regr.reaction(0)->rateConstant, 1.0e4);
    EXPECT_DOUBLE_EQ(regr.reaction(0)->activationEnergy, 1.0e4);
}

} // namespace
