// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flash jobs of the benchmarks and of the flash grid: the first n components of a table of 40
/// light and heavy hydrocarbons and gases with the SRK or Peng-Robinson equation of state.
#pragma once

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/tests/CubicTestSetup.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/workset.h"

#include <cmath>
#include <vector>

namespace tav::bench {

/// Constants of the project's component table (data/components/components.tsv, ChemSep
/// 8.32): Tc [K], Pc [Pa], omega, Vc [m3/kmol], solubility parameter [(J/m3)^0.5], liquid volume
/// [m3/kmol] and the ideal-gas heat-capacity polynomial [J/(kmol K)], T in K.
struct BenchComp
{
    const char* name;
    // tc, pc and omega go to the engine as they stand here, while the later values are converted
    // to engine units in addComponents. A new row therefore keeps the SI units named above.
    double tc, pc, omega, vc, solpar, vliq;
    // Constant term first, then the factors of T to T^4. For methane at 300 K the sum is 37981 -
    // 22387 + 27171 - 7648 + 735, about 35850 J/(kmol K).
    double cp[5];
};

// The first 4 are the light hydrocarbons, the first 10 a natural gas.
inline const BenchComp benchComps[] = {
    {"Methane",
     190.56,
     4599000,
     0.011,
     0.0986,
     11618.44,
     0.0378392,
     {37981, -74.622, 0.3019, -0.00028327, 9.0711e-08}},
    {"Ethane",
     305.32,
     4872000,
     0.099,
     0.1455,
     12375.2,
     0.0551979,
     {34738, -36.808, 0.4706, -0.000553, 2.0678e-07}},
    {"Propane",
     369.83,
     4248000,
     0.152,
     0.2,
     13091.2,
     0.084,
     {31986, 42.662, 0.49978, -0.00065626, 2.56e-07}},
    {"N-butane",
     425.12,
     3796000,
     0.199,
     0.255,
     13766.21,
     0.1014,
     {46120, 46.029, 0.6699, -0.00087892, 3.4372e-07}},
    {"Nitrogen",
     126.2,
     3398000,
     0.037,
     0.0901,
     9081.94,
     0.0346723,
     {29425, -2.1701, 0.00058201, 1.3054e-05, -8.2313e-09}},
    {"Carbon dioxide",
     304.21,
     7383000,
     0.223621,
     0.094,
     14563.8,
     0.0372744,
     {19800, 73.44, -0.05602, 1.715e-05, 0}},
    {"Isobutane",
     407.85,
     3640000,
     0.186,
     0.2627,
     13766.21,
     0.1055,
     {27862, 148.69, 0.45538, -0.00067339, 2.6964e-07}},
    {"Isopentane",
     460.39,
     3381000,
     0.229,
     0.3083,
     14359.41,
     0.1174,
     {16288, 317.54, 0.20237, -0.00043027, 1.8001e-07}},
    {"N-pentane",
     469.7,
     3370000,
     0.251,
     0.311,
     14359.41,
     0.1161,
     {62808, -3.0597, 0.98493, -0.0012421, 4.7833e-07}},
    {"N-hexane",
     507.6,
     3025000,
     0.297,
     0.368,
     14870.79,
     0.1316,
     {73425, -1.3802, 1.1891, -0.0015227, 5.9232e-07}},
    {"Hydrogen sulfide",
     373.53,
     8962910,
     0.0941677,
     0.0985,
     18000.2,
     0.0358604,
     {31940, 1.436, 0.02432, -1.176e-05, 0}},
    {"2-methylpentane",
     497.5,
     3010000,
     0.278,
     0.3667,
     14417.6,
     0.132931,
     {17427, 385.95, 0.25974, -0.0005678, 2.4129e-07}},
    {"3-methylpentane",
     504.4,
     3120000,
     0.273,
     0.3667,
     14871.5,
     0.130633,
     {3600.2, 92.648, 0.060696, -0.00013403, 5.737e-08}},
    {"N-heptane",
     540.2,
     2740000,
     0.35,
     0.428,
     15230,
     0.1475,
     {80102, 34.555, 1.2882, -0.0016684, 6.4603e-07}},
    {"2-methylhexane",
     530.1,
     2730000,
     0.331,
     0.421,
     14730,
     0.1486,
     {28702, 385.57, 0.45281, -0.00082105, 3.3998e-07}},
    {"N-octane",
     568.7,
     2490000,
     0.397,
     0.492,
     15445.57,
     0.163455,
     {89996, 41.431, 1.4759, -0.0019237, 7.4664e-07}},
    {"2,2,4-trimethylpentane",
     543.9,
     2570000,
     0.304,
     0.4697,
     14050.5,
     0.165452,
     {3192.8, 640.7, 0.055291, -0.0004627, 2.1776e-07}},
    {"N-nonane",
     594.6,
     2290000,
     0.443,
     0.555,
     15648.08,
     0.1796,
     {101040, 38.039, 1.6975, -0.0022264, 8.7011e-07}},
    {"N-decane",
     617.7,
     2110000,
     0.491,
     0.624,
     15791.26,
     0.196,
     {111970, 34.414, 1.9229, -0.002534, 9.9524e-07}},
    {"N-undecane",
     639,
     1980000,
     0.538,
     0.689,
     15934.45,
     0.2122,
     {-11238.22, 1067.841, -0.600948, 0.000132394, 0}},
    {"N-dodecane",
     658,
     1820000,
     0.571,
     0.754,
     16036.72,
     0.2286,
     {143250, -60.213, 2.6541, -0.0035189, 1.4153e-06}},
    {"N-tridecane",
     675,
     1680000,
     0.61,
     0.823,
     16139,
     0.2449,
     {154200, -63.489, 2.8771, -0.0038228, 1.5389e-06}},
    {"N-tetradecane",
     693,
     1570000,
     0.644,
     0.894,
     16200.36,
     0.2613,
     {152780, 54.751, 2.6862, -0.0035472, 1.3794e-06}},
    {"N-pentadecane",
     708,
     1480000,
     0.685,
     0.966,
     16282.18,
     0.2778,
     {176100, -70.041, 3.3232, -0.0044308, 1.7861e-06}},
    {"N-hexadecane",
     723,
     1400000,
     0.726,
     1.034,
     16343.54,
     0.2941,
     {417.3407, 1457.374, -0.708733, 5.35634e-05, 4.151662e-08}},
    {"Cyclopentane",
     511.6,
     4508000,
     0.194,
     0.26,
     16589.01,
     0.0947,
     {41730, -164.08, 1.4897, -0.0018039, 6.8303e-07}},
    {"Methylcyclopentane",
     532.79,
     3784000,
     0.227,
     0.319,
     16057.17,
     0.1131,
     {44724, -68.661, 1.4378, -0.0017998, 6.8702e-07}},
    {"Cyclohexane",
     553.5,
     4073000,
     0.211,
     0.308,
     16773.1,
     0.1087,
     {33549, -36.858, 1.3997, -0.0017273, 6.4404e-07}},
    {"Methylcyclohexane",
     572.19,
     3471000,
     0.235,
     0.368,
     16016.26,
     0.1283,
     {26174, 153.3, 1.1328, -0.0015625, 6.1228e-07}},
    {"Benzene",
     562.05,
     4895000,
     0.209,
     0.256,
     18736.78,
     0.0894,
     {29525, -51.417, 1.1944, -0.0016468, 6.8461e-07}},
    {"Toluene",
     591.75,
     4108000,
     0.264,
     0.316,
     18245.86,
     0.1068,
     {-43647.49, 603.542, -0.399451, 0.000104382, 0}},
    {"Ethylbenzene",
     617.15,
     3609000,
     0.304,
     0.374,
     17979.95,
     0.1231,
     {37781, 87.95, 1.1344, -0.0016027, 6.556e-07}},
    {"O-xylene",
     630.3,
     3732000,
     0.312,
     0.37,
     18389.04,
     0.1212,
     {27346, 283.89, 0.41481, -0.00069301, 2.7754e-07}},
    {"M-xylene",
     617,
     3541000,
     0.327,
     0.375,
     18041.31,
     0.1235,
     {33275, 145.81, 0.8805, -0.0012502, 4.9953e-07}},
    {"P-xylene",
     616.2,
     3511000,
     0.322,
     0.378,
     17939.04,
     0.124,
     {34197, 123.96, 0.98194, -0.0013905, 5.6006e-07}},
    {"Ethylene",
     282.34,
     5041000,
     0.087,
     0.1311,
     12436.64,
     0.061,
     {35095, -73.018, 0.48182, -0.00055948, 2.0878e-07}},
    {"Propylene",
     364.85,
     4600000,
     0.137588,
     0.185,
     13152.4,
     0.068956,
     {5083.56, 225.639, -0.0999265, 1.33106e-05, 0}},
    {"1-butene",
     419.5,
     4020000,
     0.194,
     0.2408,
     13827.58,
     0.0953,
     {36492, 66.383, 0.51076, -0.00068154, 2.6315e-07}},
    {"Isobutene",
     417.9,
     4000000,
     0.2,
     0.2388,
     13659.3,
     0.0953727,
     {26864, 174.18, 0.19231, -0.00032834, 1.302e-07}},
    {"1-hexene",
     504,
     3143000,
     0.281,
     0.3551,
     15136.7,
     0.1258,
     {52406, 102.7, 0.8529, -0.0011866, 4.7459e-07}},
};

/// A job of the first n components of the table with the SRK model, a feed that falls off with the
/// component's place, and a state halfway between its bubble and dew temperatures at P.
class FlashBenchJob
{
public:
    // The order of the steps matters: the components come first because useModel sizes the result
    // arrays from the feed, and the model must be chosen before the bubble and dew searches use
    // it. P keeps its initial value of 300 psia.
    explicit FlashBenchJob(int n)
    {
        addComponents(n, {});
        useModel(false);
        const float bubble = Get_Bubble_T(feed.data(), P, 300.0);
        short st = 0;
        const float dew = Get_Dew_T(feed.data(), P, bubble + 100.0, &st);
        // The midpoint is taken only if the dew search succeeded and lies above the bubble point:
        // 400 R and 500 R give T = 450 R. Otherwise T is simply 50 R above the bubble point.
        T = st == 0 && dew > bubble ? 0.5 * (bubble + dew) : bubble + 50.0;
        // The one-phase temperature is counted from the dew point if there is one, else from T.
        // With a bubble point of 400 R, a dew point of 500 R gives 560 R, and a failed dew search
        // gives 450 + 60 = 510 R.
        Tgas = (st == 0 ? dew : T) + 60.0;
        (void)tp();
        // The enthalpy of this flash becomes the target of ph(), so that flash should find T
        // again. Later flashes overwrite Ht but leave H alone, which keeps the target fixed over
        // repeated calls.
        H = Ht;
    }

    /// The first fractions.size() components of the table with the given feed at tK [K] and
    /// pMPa [MPa], with the Peng-Robinson equation (K-value model 9, enthalpy 5) or SRK (3, 3).
    FlashBenchJob(const std::vector<float>& fractions, double tK, double pMPa, bool pengRobinson)
    {
        // The length of fractions sets the number of components, and entry i belongs to row i of
        // the table.
        addComponents(static_cast<int>(fractions.size()), fractions);
        useModel(pengRobinson);
        // The engine works in degrees Rankine and psia: 250 K becomes 450 R and 3 MPa becomes
        // about 435.1 psia.
        T = tK * 1.8;
        P = pMPa * 1e6 / tav::PaPerPsia;
        // No bubble or dew point is sought here, so there is no separate one-phase state and Tgas
        // is just the given temperature.
        Tgas = T;
        (void)tp();
        H = Ht;
    }

    // Flashes the feed at the present T and P and returns the engine's status, 0 for success. T is
    // read anew at each call, so a caller may move it between calls; X is not touched.
    short tp()
    {
        return tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                       K.data(), &dH, species.data());
    }

    // Searches for the temperature at which the feed has the enthalpy H at P, beginning at start
    // [R]. The answer goes to X and not to T, so repeated calls with the same start solve the same
    // problem. The 0 after H selects enthalpy as the specification; 1 in that place selects
    // entropy.
    short ph(double start)
    {
        return hspflash(feed.data(), P, H, 0, start, V.data(), L.data(), &Vt, &Lt, &X, &Hv, &Hl,
                        &Ht, K.data(), &vf, species.data());
    }

    // The flashes get these as bare pointers, so they must have their full size before the first
    // call: feed grows in addComponents and the others are sized in useModel.
    std::vector<float> feed, V, L, K, species;
    // Results of the latest flash, overwritten by the next one. X is the temperature found by
    // ph().
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, X = 0;
    // Conditions in R and psia. The 300 psia is the pressure of the jobs built from n alone; the
    // other constructor replaces it.
    double P = 300.0, T = 0.0, H = 0.0, Tgas = 0.0;

private:
    // Enters the first n rows of the table into the engine's component set and appends one feed
    // entry for each. n may not exceed the 40 rows, as the index is not checked. Empty fractions
    // select the built-in falling feed.
    void addComponents(int n, const std::vector<float>& fractions)
    {
        for (int i = 0; i < n; ++i) {
            const BenchComp& c = benchComps[i];
            // The ids 3000, 3001 and so on keep the components distinct. The returned position p,
            // not i, indexes the engine's own arrays below.
            const short p = m_job.add(static_cast<short>(3000 + i), c.tc, c.pc, c.omega);
            CP_RECORD& r = m_job.rec(p);
            // From J/(kmol K) to Btu/(lbmol R): methane's constant term 37981 becomes 9.078. Only
            // the heat unit changes, so the polynomial still takes T in K.
            for (int k = 0; k < 5; ++k)
                r.ighc[k] = static_cast<float>(c.cp[k] / 4184.0);
            // From m3/kmol to ft3/lbmol: methane's 0.0986 becomes 1.579.
            r.vc = static_cast<float>(c.vc * 16.0185);
            // From (J/m3)^0.5 to (cal/cm3)^0.5. As 1 cal/cm3 is 4.184e6 J/m3, the divisor is the
            // root of that, about 2045.5, and methane gets 5.68.
            r.solpar = static_cast<float>(c.solpar / std::sqrt(4.184e6));
            GS_WK& gs = m_job.gs();
            // The Redlich-Kwong constants a (as its square root) and b, without the gas constant.
            // They use tc and pc of the engine's record, not the SI values of the table row.
            gs.sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
            gs.b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
            // From m3/kmol to cm3/mol: methane gets 37.84.
            gs.vl[p] = static_cast<float>(c.vliq * 1000.0);
            // The built-in feed is 100, 50, 33.3, 25 and so on down to 2.5 for the 40th component.
            // These are flows and are not normalised: the first four add up to 208.3. Given
            // fractions are taken unchanged.
            feed.push_back(fractions.empty() ? static_cast<float>(100.0 / (1.0 + i))
                                             : fractions[static_cast<std::size_t>(i)]);
        }
    }

    // Selects the equation of state and clears what an earlier job in the same process may have
    // left in the engine's globals. It must run after addComponents and before any flash.
    void useModel(bool pengRobinson)
    {
        // The K-value and enthalpy models are separate globals and are switched together, so that
        // both come from the same equation.
        modek = pengRobinson ? 9 : 3;
        modeh = pengRobinson ? 5 : 3;
        m_cubic.fill(pengRobinson);
        ResetFlashSettings();
        ResetFlashState();
        tav::resetModelAvailability();
        uspec[0] = uspec[1] = 0.0f;
        // One entry for each component, hence the need for a filled feed; species has a fixed
        // length whatever the number of components.
        V.resize(feed.size());
        L.resize(feed.size());
        K.resize(feed.size());
        species.resize(200);
    }

    // These hold the engine's global component set while the job lives, so one job must end before
    // the next is built. m_cubic is declared last and is therefore destroyed first.
    tav::test::ThermoTestJob m_job;
    tav::test::CubicTestSetup m_cubic;
};

/// Methane, ethane, propane, n-butane 0.4/0.3/0.2/0.1.
inline const std::vector<float> lightFour = {0.4f, 0.3f, 0.2f, 0.1f};
/// Methane, ethane, propane, n-butane, nitrogen, carbon dioxide, isobutane, isopentane,
/// n-pentane, n-hexane: a rich natural gas, flashed at 220 K and 3 MPa.
inline const std::vector<float> naturalGas = {0.83f,  0.07f,  0.03f,  0.01f,  0.02f,
                                              0.015f, 0.008f, 0.004f, 0.003f, 0.01f};

} // namespace tav::bench
