// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy-pressure, entropy-pressure and enthalpy-temperature flashes: the identities that tie
/// them to the temperature-pressure flash for SRK and Peng-Robinson, narrow-boiling feeds, the
/// one-phase searches, and the reporting of searches that do not converge.
#include "engine/flash/hspflash.h"

#include "FlashReference.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/tests/EngBTestSupport.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace tav::test;

/// Ideal-gas heat capacities of the component table (DIPPR equation 100 coefficients, J/(kmol K)
/// with T in K, from ChemSep 8.32 in data/components/components.tsv).
struct CpPoly
{
    const char* name;
    double c[5];
};
const CpPoly cpPolys[] = {
    {"Methane", {37981, -74.622, 0.3019, -0.00028327, 9.0711e-08}},
    {"Ethane", {34738, -36.808, 0.4706, -0.000553, 2.0678e-07}},
    {"Propane", {31986, 42.662, 0.49978, -0.00065626, 2.56e-07}},
    {"N-butane", {46120, 46.029, 0.6699, -0.00087892, 3.4372e-07}},
};

/// A flash job of the light-hydrocarbon components with their ideal-gas heat capacities; the
/// enthalpy reference is the ideal gas at 298.15 K (heats of formation 0).
struct EnthalpyJob : FlashJob
{
    EnthalpyJob(const std::vector<Constants>& comps, short model)
        : FlashJob(comps, model)
    {
        uspec[1] = 0.0f; // no unit being calculated unless a test says so
        for (int i = 0; i < nc; ++i) {
            for (const CpPoly& p : cpPolys) {
                if (comps[static_cast<std::size_t>(i)].name != p.name)
                    continue;
                CP_RECORD& r = *cmp[i];
                for (int k = 0; k < 5; ++k)
                    r.ighc[k] = static_cast<float>(p.c[k] / 4184.0); // Btu/(lbmol R), T in K
                const double TK = 298.15, T = TK * 1.8;
                const float* c = r.ighc;
                r.hoffset = static_cast<float>(
                    -T * (c[0] + TK * (c[1] / 2.0 +
                                       TK * (c[2] / 3.0 + TK * (c[3] / 4.0 + TK * c[4] / 5.0)))));
            }
        }
    }
    ~EnthalpyJob() { uspec[0] = uspec[1] = 0.0f; }
    EnthalpyJob(const EnthalpyJob&) = delete;
    EnthalpyJob& operator=(const EnthalpyJob&) = delete;
};

struct Out
{
    std::vector<float> V, L, K, species;
    float Vt = 0, Lt = 0, X = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    short status = -1;
    explicit Out(std::size_t n)
        : V(n)
        , L(n)
        , K(n)
        , species(200)
    {}
};

Out runPh(std::vector<float> feed, double P, double spec, short mode, double Tstart, float vf = 0)
{
    Out o(feed.size());
    o.vf = vf;
    o.status = hspflash(feed.data(), P, spec, mode, Tstart, o.V.data(), o.L.data(), &o.Vt, &o.Lt,
                        &o.X, &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.vf, o.species.data());
    return o;
}

Out runHt(std::vector<float> feed, double T, double spec, short mode, double Pstart)
{
    Out o(feed.size());
    o.status = hstflash(feed.data(), T, spec, mode, Pstart, o.V.data(), o.L.data(), &o.Vt, &o.Lt,
                        &o.X, &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.vf, o.species.data());
    return o;
}

void expectMassBalance(const std::vector<float>& feed, const Out& o, const std::string& where)
{
    float F = 0;
    for (std::size_t i = 0; i < feed.size(); ++i) {
        EXPECT_NEAR(o.V[i] + o.L[i], feed[i], 1e-4 * (1 + feed[i])) << where << " component " << i;
        F += feed[i];
    }
    EXPECT_NEAR(o.Vt + o.Lt, F, 1e-4 * F) << where;
}

std::vector<Constants> light4()
{
    return manifestComponents("light4_SRK.tsv");
}

struct IdentityCase
{
    const char* name;
    short model; ///< 3 SRK, 9 Peng-Robinson
    double tK;   ///< state of the temperature-pressure flash
    double pPa;
    bool pure; ///< propane alone, at vapour fraction 0.4 (the enthalpy jumps at one T)
    bool twoPhase;
};

const IdentityCase identityCases[] = {
    {"SRK_TwoPhase250K", 3, 250, 3e6, false, true}, {"SRK_TwoPhase220K", 3, 220, 1e6, false, true},
    {"SRK_Vapour", 3, 350, 1e5, false, false},      {"SRK_Liquid", 3, 150, 5e6, false, false},
    {"SRK_PurePropane", 3, 0, 1e6, true, true},     {"PR_TwoPhase250K", 9, 250, 3e6, false, true},
    {"PR_Vapour", 9, 350, 1e5, false, false},       {"PR_Liquid", 9, 150, 5e6, false, false},
    {"PR_PurePropane", 9, 0, 1e6, true, true},
};

class FlashIdentities : public testing::TestWithParam<IdentityCase>
{
};

// The state of a temperature-pressure flash (or, for a pure component, of a vapour-fraction
// flash) is found again by the enthalpy-pressure flash from its enthalpy, by the entropy-pressure
// flash from its entropy and, where the pressure decides the split, by the enthalpy-temperature
// flash from its enthalpy.
TEST_P(FlashIdentities, SpecifiedEnthalpyOrEntropyReturnsTheState)
{
    const IdentityCase& c = GetParam();
    auto comps = light4();
    std::vector<float> feed {40, 30, 20, 10};
    if (c.pure) {
        comps = {comps[2]};
        feed = {100};
    }
    EnthalpyJob job(comps, c.model);
    uspec[1] = 7.0f; // a unit is being calculated
    const double P = c.pPa * PaToPsia;
    double T = c.tK * 1.8;
    std::vector<float> V(feed.size()), L(feed.size()), K(feed.size()), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    if (c.pure) {
        float Tf = 0;
        ASSERT_EQ(vpflash(feed.data(), 0.4, P, 1.0, 500.0, 0, V.data(), L.data(), &Vt, &Lt, &Tf,
                          &Hv, &Hl, &Ht, K.data(), &dH, species.data()),
                  0);
        T = Tf;
        vf = 0.4f;
    } else {
        ASSERT_EQ(tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                          K.data(), &dH, species.data()),
                  0);
    }
    ASSERT_EQ(vf > 0 && vf < 1, c.twoPhase);
    float S = 0;
    sos(V.data(), L.data(), T, P, &S);
    const double H = Ht;

    // Enthalpy and pressure, searched on temperature from 30 R above.
    const Out ph = runPh(feed, P, H, 0, T + 30.0);
    EXPECT_EQ(ph.status, 0) << c.name;
    EXPECT_NEAR(ph.X, T, 0.05) << c.name;
    EXPECT_NEAR(ph.vf, vf, 2e-3) << c.name;
    EXPECT_EQ(ph.Ht, static_cast<float>(H)) << c.name; // the spec, whatever the trial gave
    expectMassBalance(feed, ph, std::string(c.name) + " PH");

    // Enthalpy and pressure, searched on the vapour fraction from the start.
    if (c.twoPhase) {
        const Out ph2 = runPh(feed, P, H, 2, T - 30.0, 0.5f);
        EXPECT_EQ(ph2.status, 0) << c.name;
        EXPECT_NEAR(ph2.X, T, 0.05) << c.name;
        EXPECT_NEAR(ph2.vf, vf, 2e-3) << c.name;
        expectMassBalance(feed, ph2, std::string(c.name) + " PH mode 2");
    }

    // Entropy and pressure; the enthalpies are those of the state found.
    const Out ps = runPh(feed, P, S, 1, T - 30.0);
    EXPECT_EQ(ps.status, 0) << c.name;
    EXPECT_NEAR(ps.X, T, 0.1) << c.name;
    EXPECT_NEAR(ps.vf, vf, 2e-3) << c.name;
    EXPECT_NEAR(ps.Ht, H, 1e-3 * std::fabs(H) + 1.0) << c.name;
    expectMassBalance(feed, ps, std::string(c.name) + " PS");

    // Enthalpy and temperature: the pressure, where the split decides it; in one phase a pressure
    // at which the feed has that enthalpy.
    const Out ht = runHt(feed, T, H, 0, 1.2 * P);
    EXPECT_EQ(ht.status, 0) << c.name;
    expectMassBalance(feed, ht, std::string(c.name) + " HT");
    if (c.twoPhase) {
        // For a pure component the saturation pressure at T.
        EXPECT_NEAR(ht.X, P, 0.005 * P) << c.name;
        EXPECT_NEAR(ht.vf, vf, 5e-3) << c.name;
    } else {
        const FlashOut check = runTp(feed, H, T, ht.X);
        EXPECT_NEAR(check.Ht, H, 1e-3 * std::fabs(H)) << c.name << " P = " << ht.X;
    }
    EXPECT_EQ(uspec[0], 0.0f) << c.name;
    EXPECT_EQ(Onhspflash, 0);
    EXPECT_EQ(reload_K, 0);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    uspec[1] = 0.0f;
}

INSTANTIATE_TEST_SUITE_P(Cubic,
                         FlashIdentities,
                         testing::ValuesIn(identityCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The trials of the enthalpy and entropy searches start from the K-values of the last verified
// split (carried to the trial's temperature through the last two splits): the answer is the one
// a flash from ideal K-values gives at the temperature found (the split's amounts and
// compositions to single precision), for SRK and Peng-Robinson.
TEST(HspFlash, CarriedKValuesGiveTheAnswerOfAFlashFromIdealKValues)
{
    for (const short model : {short(3), short(9)}) {
        EnthalpyJob job(light4(), model);
        const std::vector<float> feed {40, 30, 20, 10};
        const double P = 3e6 * PaToPsia, T = 250 * 1.8;
        const FlashOut state = runTp(feed, 1.0, T, P);
        ASSERT_EQ(state.status, 0);
        for (const short mode : {short(0), short(1)}) {
            float S = 0;
            std::vector<float> V = state.V, L = state.L;
            sos(V.data(), L.data(), T, P, &S);
            const Out found = runPh(feed, P, mode == 0 ? state.Ht : S, mode, T + 30.0);
            ASSERT_EQ(found.status, 0) << model << " mode " << mode;
            EXPECT_EQ(reload_K, 0);
            EXPECT_EQ(reload_K_near, 0);
            const FlashOut cold = runTp(feed, 1.0, found.X, P);
            ASSERT_EQ(cold.status, 0);
            EXPECT_NEAR(found.vf, cold.vf, 1e-6) << model << " mode " << mode;
            for (std::size_t i = 0; i < feed.size(); ++i) {
                EXPECT_NEAR(found.V[i], cold.V[i], 1e-5 * feed[i]) << model << " mode " << mode;
                EXPECT_NEAR(found.L[i], cold.L[i], 1e-5 * feed[i]) << model << " mode " << mode;
            }
        }
    }
}

/// A state of the light four (40/30/20/10) for the temperature search's tests: its temperature
/// and pressure, and the most temperature-pressure flashes a search for it may take (0: not
/// counted).
struct SearchCase
{
    const char* name;
    double tK, pPa;
    int flashes;
};

/// For SRK and Peng-Robinson, the temperature-pressure flash of the light four at each case's
/// state, handed to check with the case, the model, the feed, the pressure and temperature [psia,
/// R] and the flash's outputs.
template <class Check>
void eachLightFourState(const std::vector<SearchCase>& cases, Check check)
{
    for (const short model : {short(3), short(9)}) {
        EnthalpyJob job(light4(), model);
        const std::vector<float> feed {40, 30, 20, 10};
        for (const SearchCase& c : cases) {
            const double P = c.pPa * PaToPsia, T = c.tK * 1.8;
            const FlashOut state = runTp(feed, 1.0, T, P);
            ASSERT_EQ(state.status, 0) << c.name;
            check(c, model, feed, P, T, state);
        }
    }
}

/// Checks that the answer `found` of the enthalpy-pressure (mode 0) or entropy-pressure (mode 1)
/// flash of the feed at P is the temperature-pressure flash's at the temperature found (phases
/// and flows), with the enthalpy of `state` or the entropy S.
void expectFlashAnswer(const std::vector<float>& feed,
                       double P,
                       short mode,
                       const FlashOut& state,
                       float S,
                       const Out& found,
                       const std::string& where)
{
    const FlashOut at = runTp(feed, 1.0, found.X, P);
    ASSERT_EQ(at.status, 0) << where;
    EXPECT_NEAR(found.vf, at.vf, 1e-6) << where;
    for (std::size_t i = 0; i < feed.size(); ++i) {
        EXPECT_NEAR(found.V[i], at.V[i], 1e-5 * feed[i]) << where;
        EXPECT_NEAR(found.L[i], at.L[i], 1e-5 * feed[i]) << where;
    }
    if (mode == 0) {
        EXPECT_NEAR(at.Ht, state.Ht, 1e-6 * (std::fabs(at.Hv) + std::fabs(at.Hl))) << where;
    } else {
        float Sat = 0;
        std::vector<float> Va = at.V, La = at.L;
        sos(Va.data(), La.data(), found.X, P, &Sat);
        EXPECT_NEAR(Sat, S, 1e-6 * (std::fabs(S) + 1.0)) << where;
    }
}

// The temperature search takes the slope at a trial from the trials before it where they stand in
// the same phases (the enthalpy is smooth in the temperature there), and the first slope of a
// verified split from Newton steps on its fugacities, of one verified phase clear of its bubble or
// dew point from that phase's own enthalpy, instead of flashes a short way off: from 30 R above a
// two-phase state, a vapour and a liquid, the enthalpy-pressure flash finds the state with a few
// temperature-pressure flashes (the first trial, three steps, and for the liquid a slope flash
// where the start is near its bubble point), for SRK and Peng-Robinson. The answer is the flash's
// at the temperature found, its enthalpy the one asked for to the single-precision resolution.
TEST(HspFlash, SlopesOfTheSearchFromItsOwnTrials)
{
    const std::vector<SearchCase> cases = {
        {"two-phase", 250, 3e6, 4}, {"vapour", 350, 1e5, 4}, {"liquid", 150, 5e6, 5}};
    eachLightFourState(cases, [](const SearchCase& c, short model, const std::vector<float>& feed,
                                 double P, double T, const FlashOut& state) {
        const int before = nTpflashCall;
        const Out found = runPh(feed, P, state.Ht, 0, T + 30.0);
        const int flashes = nTpflashCall - before;
        ASSERT_EQ(found.status, 0) << c.name << " model " << model;
        EXPECT_LE(flashes, c.flashes) << c.name << " model " << model;
        EXPECT_NEAR(found.X, T, 1e-3) << c.name << " model " << model;
        const FlashOut at = runTp(feed, 1.0, found.X, P);
        ASSERT_EQ(at.status, 0);
        EXPECT_NEAR(at.Ht, state.Ht, 1e-6 * (std::fabs(at.Hv) + std::fabs(at.Hl)))
            << c.name << " model " << model;
        EXPECT_NEAR(found.vf, at.vf, 1e-6) << c.name << " model " << model;
    });
}

// While the temperature search is far from its answer (its error above 1 % of the scale), the
// trial of its step is no flash: a split carried from the last splits and converged there by
// Newton steps on its fugacities, or one phase clear of its boundary taken with the same flows.
// From 30 R above and below a two-phase state the enthalpy- and entropy-pressure flashes find it
// with two temperature-pressure flashes (the first trial and the answer), a vapour and a liquid
// clear of their boundaries with at most three and four, for SRK and Peng-Robinson; where the
// start lies across the dew point or the liquid is so compressed that its incipient phase is the
// trivial one, every trial is a flash as before. Each answer is the flash's at the temperature
// found, with the enthalpy or entropy asked for.
TEST(HspFlash, StepsFarFromTheAnswerAreNoFlashes)
{
    const std::vector<SearchCase> cases = {{"two-phase", 250, 3e6, 2},
                                           {"vapour", 350, 1e5, 3},
                                           {"vapour", 400, 3e6, 0},
                                           {"liquid", 180, 3e6, 4},
                                           {"liquid", 150, 5e6, 0}};
    eachLightFourState(cases, [](const SearchCase& c, short model, const std::vector<float>& feed,
                                 double P, double T, const FlashOut& state) {
        float S = 0;
        std::vector<float> V = state.V, L = state.L;
        sos(V.data(), L.data(), T, P, &S);
        for (const short mode : {short(0), short(1)}) {
            for (const double offset : {30.0, -30.0}) {
                const std::string where = std::string(c.name) + " " + std::to_string(c.tK) +
                                          " K model " + std::to_string(model) + " mode " +
                                          std::to_string(mode) + " start " + std::to_string(offset);
                const int before = nTpflashCall;
                const Out found = runPh(feed, P, mode == 0 ? state.Ht : S, mode, T + offset);
                const int flashes = nTpflashCall - before;
                ASSERT_EQ(found.status, 0) << where;
                if (c.flashes > 0) {
                    EXPECT_LE(flashes, c.flashes) << where;
                }
                EXPECT_NEAR(found.X, T, 1e-3) << where;
                expectFlashAnswer(feed, P, mode, state, S, found, where);
            }
        }
    });
}

/// A state of the light four beside its bubble (0) or dew (1) point at 3 MPa: offset [R] from that
/// point (above the bubble point, below the dew point: into the two-phase region), and the
/// search's start [R] from the point.
struct BoundaryCase
{
    const char* name;
    int boundary;
    double offset, start;
};

// From a start inside the two-phase region, the temperature search steps along the split (its
// slope the split's own): where the answer lies a few degrees across the bubble or dew point the
// steps leave the split and the search goes on as before, to the one phase of the temperature-
// pressure flash there; where it lies just inside, the split with its small vapour or liquid
// fraction. For SRK and Peng-Robinson, by enthalpy and by entropy, the answer is the
// temperature-pressure flash's at the temperature of the state (within a thousandth of a degree),
// with its phases, and its enthalpy or entropy the one asked for.
TEST(HspFlash, TargetsBesideABubbleOrDewPoint)
{
    const BoundaryCase cases[] = {{"liquid below the bubble point", 0, -3.0, 20.0},
                                  {"split just above the bubble point", 0, 0.5, 20.0},
                                  {"vapour above the dew point", 1, -3.0, 20.0},
                                  {"split just below the dew point", 1, 0.5, 20.0}};
    for (const short model : {short(3), short(9)}) {
        EnthalpyJob job(light4(), model);
        std::vector<float> feed {40, 30, 20, 10};
        const double P = 3e6 * PaToPsia;
        double boundaryT[2] = {};
        for (int b = 0; b < 2; ++b) {
            Out d(feed.size());
            float dH = 0;
            ASSERT_EQ(vpflash(feed.data(), b, P, 1.0, 450.0, 0, d.V.data(), d.L.data(), &d.Vt,
                              &d.Lt, &d.X, &d.Hv, &d.Hl, &d.Ht, d.K.data(), &dH, d.species.data()),
                      0);
            boundaryT[b] = d.X;
        }
        ASSERT_LT(boundaryT[0] + 10.0, boundaryT[1]);
        for (const BoundaryCase& c : cases) {
            // Into the two-phase region: up from the bubble point, down from the dew point.
            const double inward = c.boundary == 0 ? 1.0 : -1.0;
            const double T = boundaryT[c.boundary] + inward * c.offset;
            const FlashOut state = runTp(feed, 1.0, T, P);
            ASSERT_EQ(state.status, 0) << c.name;
            ASSERT_EQ(state.vf > 0.0f && state.vf<1.0f, c.offset> 0.0) << c.name;
            float S = 0;
            std::vector<float> V = state.V, L = state.L;
            sos(V.data(), L.data(), T, P, &S);
            for (const short mode : {short(0), short(1)}) {
                const std::string where = std::string(c.name) + " model " + std::to_string(model) +
                                          " mode " + std::to_string(mode);
                const double start = boundaryT[c.boundary] + inward * c.start;
                const Out found = runPh(feed, P, mode == 0 ? state.Ht : S, mode, start);
                ASSERT_EQ(found.status, 0) << where;
                EXPECT_NEAR(found.X, T, 1e-3) << where;
                // One phase exactly where the state is one phase.
                if (c.offset < 0.0) {
                    EXPECT_EQ(found.vf, state.vf) << where;
                }
                expectFlashAnswer(feed, P, mode, state, S, found, where);
            }
        }
    }
}

// Close to the light four's cricondenbar (about 8.3 MPa for both equations; all one dense phase
// at 8.5 MPa) the two phases differ little and the split's Gibbs-energy Hessian is nearly singular:
// the steps along the split must still end on the temperature-pressure flash's answer, or leave
// it to the search. From 30 R and 5 R above and below, by enthalpy and by entropy, the answer is
// the flash's at the state's temperature.
TEST(HspFlash, NearTheCricondenbar)
{
    const std::vector<SearchCase> cases = {{"two-phase 8.25 MPa 305 K", 305, 8.25e6, 0},
                                           {"two-phase 8.25 MPa 315 K", 315, 8.25e6, 0},
                                           {"two-phase 8 MPa 300 K", 300, 8e6, 0}};
    eachLightFourState(cases, [](const SearchCase& c, short model, const std::vector<float>& feed,
                                 double P, double T, const FlashOut& state) {
        ASSERT_TRUE(state.vf > 0.0f && state.vf < 0.3f) << c.name << " model " << model;
        float S = 0;
        std::vector<float> V = state.V, L = state.L;
        sos(V.data(), L.data(), T, P, &S);
        for (const short mode : {short(0), short(1)}) {
            for (const double offset : {30.0, 5.0, -5.0, -30.0}) {
                const std::string where = std::string(c.name) + " model " + std::to_string(model) +
                                          " mode " + std::to_string(mode) + " start " +
                                          std::to_string(offset);
                const Out found = runPh(feed, P, mode == 0 ? state.Ht : S, mode, T + offset);
                ASSERT_EQ(found.status, 0) << where;
                EXPECT_NEAR(found.X, T, 1e-3) << where;
                EXPECT_NEAR(found.vf, state.vf, 1e-4) << where;
                expectFlashAnswer(feed, P, mode, state, S, found, where);
            }
        }
    });
}

// The slope along a split with which the enthalpy and entropy flashes step is the derivative of
// the split's enthalpy and entropy at constant pressure with the equilibrium kept: for SRK and
// Peng-Robinson at states of the light four from 1 to 8.25 MPa (the last near the cricondenbar,
// where the phases differ little), it equals the central difference of the temperature-pressure
// flashes' totals 0.5 R either side within 0.3 % (they agree to 0.001 to 0.12 %, the most near
// the cricondenbar; without the heat carried with the flows that move between the phases the
// slope would be 4 % (near the cricondenbar) to 55 % low). A feed of one phase has no such slope.
TEST(HspFlash, SlopeAlongTheSplitIsTheFlashesDerivative)
{
    const std::vector<SearchCase> cases = {{"220 K 1 MPa", 220, 1e6, 0},
                                           {"250 K 3 MPa", 250, 3e6, 0},
                                           {"310 K 8.25 MPa", 310, 8.25e6, 0},
                                           {"vapour 350 K 0.1 MPa", 350, 1e5, 0}};
    eachLightFourState(cases, [](const SearchCase& c, short model, const std::vector<float>& feed,
                                 double P, double T, const FlashOut& state) {
        const bool split = state.vf > 0.0f && state.vf < 1.0f;
        for (const short mode : {short(0), short(1)}) {
            const std::string where = std::string(c.name) + " model " + std::to_string(model) +
                                      " mode " + std::to_string(mode);
            std::vector<float> f = feed, V = state.V, L = state.L;
            double slope = 0.0;
            const bool formed = splitSlope(f.data(), V.data(), L.data(), T, P, mode, slope);
            ASSERT_EQ(formed, split) << where;
            if (!split)
                continue;
            const double d = 0.5;
            double total[2] = {};
            for (int side = 0; side < 2; ++side) {
                const double t = T + (side == 0 ? -d : d);
                const FlashOut at = runTp(feed, 1.0, t, P);
                ASSERT_EQ(at.status, 0) << where;
                ASSERT_TRUE(at.vf > 0.0f && at.vf < 1.0f) << where;
                if (mode == 0) {
                    total[side] = at.Ht;
                } else {
                    float S = 0;
                    std::vector<float> Va = at.V, La = at.L;
                    sos(Va.data(), La.data(), t, P, &S);
                    total[side] = S;
                }
            }
            const double central = (total[1] - total[0]) / (2.0 * d);
            EXPECT_NEAR(slope, central, 3e-3 * central) << where;
        }
    });
}

TEST(HspFlash, ZeroEnthalpyIsAConditionAndEmptyFeedIsNothingToFlash)
{
    EnthalpyJob job(light4(), 3);
    const std::vector<float> feed {40, 30, 20, 10};
    // The enthalpy reference is the ideal gas at 298.15 K, so at 1 psia the feed has an enthalpy
    // of 0 just above 298.15 K (536.67 R): the flash must search for it, not stop at its start.
    const Out o = runPh(feed, 1.0, 0.0, 0, 700.0);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.Ht, 0.0f);
    EXPECT_NEAR(o.X, 536.67, 1.0);
    const FlashOut check = runTp(feed, 1.0, o.X, 1.0);
    // Within the flash's tolerance: a tenth of htol (0.001) times 1000 Btu/lbmol, for 100 lbmol.
    EXPECT_NEAR(check.Ht, 0.0, 0.1 * 0.001 * 1000.0 * 100);
    // The same for the enthalpy-temperature flash: the pressure at which H(536.67 R) = 0 is low.
    const Out t = runHt(feed, 560.0, 0.0, 0, 100.0);
    const FlashOut at = runTp(feed, 1.0, 560.0, t.X);
    EXPECT_EQ(t.status, 0);
    EXPECT_GT(std::fabs(at.Ht), 0.0f); // enthalpies are evaluated: 0 is not "none wanted"

    // Empty feed: status 0, the temperature output untouched, every other output cleared.
    Out e(4);
    e.X = 123.0f;
    std::vector<float> none(4, 0.0f);
    e.status = hspflash(none.data(), 100.0, 5000.0, 0, 500.0, e.V.data(), e.L.data(), &e.Vt, &e.Lt,
                        &e.X, &e.Hv, &e.Hl, &e.Ht, e.K.data(), &e.vf, e.species.data());
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.X, 123.0f);
    EXPECT_EQ(e.Vt + e.Lt + e.Ht, 0.0f);
    EXPECT_EQ(Onhspflash, 0);
}

TEST(HspFlash, NarrowBoilingFeedAboveTheDewPointEndsAllVapour)
{
    // Pure propane at 1 MPa with an enthalpy 2000 Btu/lbmol above its saturated vapour: the
    // vapour-fraction search runs to vf = 1 and the one-phase search finds the vapour
    // temperature.
    auto comps = light4();
    EnthalpyJob job({comps[2]}, 3);
    std::vector<float> feed {100};
    const double P = 1e6 * PaToPsia;
    const Out dew = [&] {
        Out d(1);
        float dH = 0;
        d.status = vpflash(feed.data(), 1.0, P, 1.0, 500.0, 0, d.V.data(), d.L.data(), &d.Vt, &d.Lt,
                           &d.X, &d.Hv, &d.Hl, &d.Ht, d.K.data(), &dH, d.species.data());
        return d;
    }();
    ASSERT_EQ(dew.status, 0);
    const double spec = dew.Ht + 2000.0 * 100;
    const Out o = runPh(feed, P, spec, 2, 0.0); // Tstart 0 starts from 560 R
    EXPECT_EQ(o.status, 0);
    // The search on temperature finds the same state.
    const Out onT = runPh(feed, P, spec, 0, 0.0);
    EXPECT_EQ(onT.status, 0);
    EXPECT_NEAR(onT.X, o.X, 0.05);
    EXPECT_EQ(o.vf, 1.0f);
    EXPECT_EQ(o.V[0], 100.0f);
    EXPECT_EQ(o.Lt, 0.0f);
    EXPECT_GT(o.X, dew.X);
    const FlashOut check = runTp(feed, spec, o.X, P);
    EXPECT_EQ(check.vf, 1.0f);
    EXPECT_NEAR(check.Ht, spec, 1e-3 * std::fabs(spec));
}

// Methane/n-decane 0.7/0.3 at 15 MPa and 560 to 600 K is one dense phase some 100 R above its
// pseudo-critical temperature, where the liquid branch of the cubic has no root: a gas, below
// the vapour-pressure line carried past that temperature (it was called liquid).
// Its entropy was that of the branch's stand-in root and fell as the temperature rose (-1873,
// -2109, -2361 Btu/R for 100 lbmol), so that the entropy-pressure flash ended near 195 K. The
// entropy must follow dH = T dS at constant pressure from the enthalpies, and the flash find the
// state from it.
TEST(HspFlash, DenseFluidFarAboveItsPseudoCriticalTemperature)
{
    int liquid = 0; // states called liquid: none
    for (const short model : {short(3), short(9)}) {
        FlashJob job(manifestComponents("flash_stress/c1c10_SRK.tsv"), model);
        std::vector<float> feed {70, 30};
        const double P = 15e6 * PaToPsia;
        double lastT = 0.0, lastH = 0.0, lastS = 0.0;
        for (const double TK : {560.0, 570.0, 580.0, 590.0, 600.0}) {
            const double T = TK * 1.8;
            const std::string where =
                "model " + std::to_string(model) + " at " + std::to_string(TK) + " K";
            const FlashOut o = runTp(feed, 1.0, T, P);
            ASSERT_EQ(o.status, 0) << where;
            ASSERT_TRUE(o.Lt == 100.0f || o.Vt == 100.0f) << where; // one phase
            liquid += o.Lt == 100.0f ? 1 : 0;
            float S = 0.0f;
            std::vector<float> V = o.V, L = o.L;
            sos(V.data(), L.data(), T, P, &S);
            float Sv = 0.0f;
            entropy(feed.data(), T, P, 1, &Sv);
            EXPECT_NEAR(S, Sv, 1e-4 * std::fabs(Sv)) << where; // the one root of the cubic
            if (lastT > 0.0) {
                const double dS = S - lastS, expected = (o.Ht - lastH) / (0.5 * (T + lastT));
                EXPECT_NEAR(dS, expected, 0.01 * expected) << where;
            }
            for (const double start : {T - 36.0, T + 36.0}) {
                const Out ps = runPh(feed, P, S, 1, start);
                EXPECT_EQ(ps.status, 0) << where;
                EXPECT_NEAR(ps.X, T, 0.1) << where << " from " << start;
            }
            lastT = T;
            lastH = o.Ht;
            lastS = S;
        }
    }
    EXPECT_EQ(liquid, 0);
}

TEST(OnePhaseSearches, FloorsAndRanges)
{
    auto comps = light4();
    EnthalpyJob job(comps, 3);
    std::vector<float> feed {40, 30, 20, 10};
    // A liquid enthalpy far below anything reachable: the temperature stops at 5 R.
    float T = 0;
    hsgett(feed.data(), 500.0, 0, -1e9, 0, 300.0, &T);
    EXPECT_EQ(T, 5.0f);
    // Vapour at 600 R: its enthalpy at 50 psia is found again from 30 psia.
    float h = 0;
    enthalpy(feed.data(), 600.0, 50.0, 1, &h);
    float P = 0;
    hsgetp(feed.data(), 600.0, 1, h, 0, 30.0, &P);
    EXPECT_NEAR(P, 50.0, 1.0);
    // Unreachable: the pressure stays within [1e-5, 10000] psia.
    hsgetp(feed.data(), 600.0, 1, h + 1e7, 0, 30.0, &P);
    EXPECT_GE(P, 1e-5f);
    EXPECT_LE(P, 10000.0f);
    // Nothing is written for an empty stream.
    std::vector<float> none(4, 0.0f);
    T = 42.0f;
    hsgett(none.data(), 500.0, 1, 100.0, 0, 300.0, &T);
    EXPECT_EQ(T, 42.0f);
}

struct FailureCase
{
    const char* name;
    bool pure;
    bool temperatureFlash; ///< the enthalpy-temperature flash instead of enthalpy-pressure
    double spec;           ///< total enthalpy [Btu/h] of 100 lbmol/h
    short mode;
    float expectedCode;
};

class NonConvergence : public testing::TestWithParam<FailureCase>
{
};

// An enthalpy that no temperature within the search limits can give (far above any vapour, or
// far below the liquid at the 5 R floor of the one-phase search): the flash reports failure, with
// the error code of the unit, never a converged answer.
TEST_P(NonConvergence, IsReportedWithTheUnitsErrorCode)
{
    const FailureCase& c = GetParam();
    auto comps = light4();
    std::vector<float> feed {40, 30, 20, 10};
    if (c.pure) {
        comps = {comps[2]};
        feed = {100};
    }
    EnthalpyJob job(comps, 3);
    uspec[1] = 3.0f;
    const double spec = c.spec;
    const Out o = c.temperatureFlash ? runHt(feed, 500.0, spec, c.mode, 100.0)
                                     : runPh(feed, 100.0, spec, c.mode, 500.0);
    EXPECT_EQ(o.status, 1) << c.name;
    EXPECT_EQ(uspec[0], c.expectedCode) << c.name;
    expectMassBalance(feed, o, c.name);
    EXPECT_EQ(Onhspflash, 0);
    // Without a unit being calculated the enthalpy-pressure flash stores no code.
    if (!c.temperatureFlash) {
        uspec[0] = 0.0f;
        uspec[1] = 0.0f;
        EXPECT_EQ(runPh(feed, 100.0, spec, c.mode, 500.0).status, 1);
        EXPECT_EQ(uspec[0], 0.0f);
    }
    uspec[0] = uspec[1] = 0.0f;
}

INSTANTIATE_TEST_SUITE_P(
    Flashes,
    NonConvergence,
    testing::Values(FailureCase {"MixturePH", false, false, 1e12, 0, -663.0f},
                    FailureCase {"PurePH", true, false, 1e12, 0, -663.0f},
                    FailureCase {"PureLiquidPH", true, false, -1e8, 2, -663.0f},
                    FailureCase {"MixtureLiquidPH", false, false, -1e8, 2, -663.0f},
                    FailureCase {"MixtureHT", false, true, 1e12, 0, -664.0f}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(HstFlash, FailurePrintsItsNumberedMessage)
{
    tav::test::TempHome home;
    tav::test::MessageFileFixture messages(home, {{664, "hst flash failed"}});
    int frame = 0; // stands for the main window: messages go to the status line
    SetpVQXFrame(&frame);
    EnthalpyJob job(light4(), 3);
    const Out o = runHt({40, 30, 20, 10}, 500.0, 1e12, 0, 100.0);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(uspec[0], -664.0f);
    EXPECT_EQ(tav::headlessHost().statusText(0), "hst flash failed");
    SetpVQXFrame(nullptr);
}

TEST(HspFlash, HandOversToThePackageAndTheElectrolyteFlash)
{
    EnthalpyJob job(light4(), 3);
    std::vector<float> feed {40, 30, 20, 10};
    // The job's CAPE-OPEN property package.
    modek = 40;
    EXPECT_EQ(runPh(feed, 100.0, 1000.0, 0, 500.0).status, 1);
    EXPECT_EQ(runHt(feed, 500.0, 1000.0, 0, 100.0).status, 1);
    EXPECT_EQ(tav::unavailableModelCount(), 2);
    modek = 3;
    // An electrolyte job with water in the feed goes to the electrolyte flash, which is built
    // (its answers are checked in the electrolyte flash tests): nothing is reported missing.
    tav::resetModelAvailability();
    nspecies = 2;
    f_method = 1;
    posit.p62 = 0;
    (void)runPh(feed, 100.0, 1000.0, 0, 500.0);
    EXPECT_EQ(tav::unavailableModelCount(), 0);
    EXPECT_EQ(Onhspflash, 0);
    nspecies = 0;
    f_method = 0;
    posit.p62 = -1;
    uspec[0] = 0.0f;
    Esc_Calc = 0;
    tav::resetModelAvailability();
}

} // namespace
