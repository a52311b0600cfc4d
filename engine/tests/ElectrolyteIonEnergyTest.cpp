// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The true species of a sodium chloride and carbon dioxide brine (a job loaded as the program
/// loads it, then turned to the true-species basis as the electrolyte manager does): the
/// conversion of a component-flow vector to its true species, the clean-up of a finished liquid,
/// the electrolyte flash on that basis; and the temperature of a stream from its enthalpy or
/// entropy against the published enthalpy of liquid water.
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/ElectrolyteEstimates.h"
#include "engine/flash/ElectrolyteFlash.h"
#include "engine/flash/ElectrolyteSolve.h"
#include "engine/flash/handovers.h"
#include "engine/flash/hspflash.h"
#include "engine/props/HeatingValue.h"
#include "engine/tests/BrineTestJob.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double BrineWaterPerKg = 55.50837;

double brineRankine(double celsius)
{
    return (celsius + 273.15) * 1.8;
}

/// The brine job of BrineTestJob.h.
class BrineSpecies : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::test::writeBrineJob(job);
        elec_method = 0;
        job.load();
    }
    /// The job's components become its true species, as the electrolyte manager makes them.
    void toTrueSpecies()
    {
        ASSERT_EQ(ConvertToTrueSpecies(), 1);
        Update_Component_List(idcom, nc);
        dbase(0, -1);
        ASSERT_EQ(true_species, 1);
        ASSERT_EQ(nc, 9);
    }
    short comp(short id) const { return CompPosition(id, idcom, nc); }
    short species(short id) const { return CompPosition(id, id_species, nspecies); }
    tav::test::JobFixture job;
};

// On the apparent basis the conversion only copies the feed; on the true-species basis the 3
// mol/kg brine with 0.5 mol/kg CO2 at 25 C, below NaCl's solubility of 6.15 mol/kg (CRC
// Handbook, "Aqueous solubility of inorganic compounds"), has all its salt as Na+ and Cl-, and
// the carbon of the CO2 is spread over CO2(aq), HCO3- and CO3-- with the charges balanced.
TEST_F(BrineSpecies, TheTrueSpeciesOfTheBrineHoldItsElementsAndCharge)
{
    std::vector<float> feed = {float(BrineWaterPerKg), 0.5f, 3.0f}, out(3, -1.0f), sp(200, 0.0f);
    EXPECT_EQ(Convert_to_true_species(feed.data(), brineRankine(25.0), sp.data(), out.data()), -1);
    EXPECT_EQ(out, feed);
    EXPECT_EQ(sp[0], 0.0f);

    toTrueSpecies();
    std::vector<float> tf(size_t(nc), 0.0f);
    tf[size_t(comp(62))] = float(BrineWaterPerKg);
    tf[size_t(comp(49))] = 0.5f;
    tf[size_t(comp(1023))] = 3.0f;
    std::fill(sp.begin(), sp.end(), 0.0f);
    ASSERT_EQ(Convert_to_true_species(tf.data(), brineRankine(25.0), sp.data(), tf.data()), 0);
    EXPECT_NEAR(tf[size_t(comp(1021))], 3.0, 1e-5);
    EXPECT_NEAR(tf[size_t(comp(1022))], 3.0, 1e-5);
    EXPECT_LT(tf[size_t(comp(1023))], 1e-6f);
    const double carbon =
        double(tf[size_t(comp(49))]) + tf[size_t(comp(1014))] + tf[size_t(comp(1015))];
    EXPECT_NEAR(carbon, 0.5, 1e-6);
    const double charge = double(tf[size_t(comp(1002))]) + tf[size_t(comp(1021))] -
                          tf[size_t(comp(1022))] - tf[size_t(comp(1003))] - tf[size_t(comp(1014))] -
                          2.0 * tf[size_t(comp(1015))];
    EXPECT_NEAR(charge, 0.0, 1e-9);
    for (short s = 0; s < nspecies; ++s)
        EXPECT_FLOAT_EQ(tf[size_t(species_map[s])], sp[size_t(s)]) << s;
}

// A brine without CO2 holds no carbon: after its speciation the carbon species are held at zero,
// and the clean-up takes whatever a liquid still carries of them out of the liquid and its
// species; the salt, which may precipitate, stays.
TEST_F(BrineSpecies, TheCleanUpRemovesSpeciesOfAnAbsentElement)
{
    toTrueSpecies();
    std::vector<float> tf(size_t(nc), 0.0f), sp(200, 0.0f);
    tf[size_t(comp(62))] = float(BrineWaterPerKg);
    tf[size_t(comp(1023))] = 8.0f; // above the solubility: solid remains
    ASSERT_EQ(Convert_to_true_species(tf.data(), brineRankine(25.0), sp.data(), tf.data()), 0);
    const float solid = tf[size_t(comp(1023))];
    EXPECT_GT(solid, 1.0f);
    std::vector<float> L = tf;
    L[size_t(comp(1014))] = 0.01f;
    sp[size_t(species(1014))] = 0.01f;
    sp[size_t(species(1013))] = 0.02f;
    Clean_Up(L.data(), sp.data());
    EXPECT_EQ(L[size_t(comp(1014))], 0.0f);
    EXPECT_EQ(sp[size_t(species(1014))], 0.0f);
    EXPECT_EQ(sp[size_t(species(1013))], 0.0f);
    EXPECT_EQ(L[size_t(comp(1023))], solid);
    EXPECT_FLOAT_EQ(L[size_t(comp(1021))], tf[size_t(comp(1021))]);
}

// The electrolyte flash of the true-species brine given as its apparent components (no ions yet):
// the liquid comes back as its true species, the phases hold the feed's elements, and the caller
// who asks for the true-species totals gets them as its feed.
TEST_F(BrineSpecies, TheFlashOfATrueSpeciesFeedReturnsItsTrueSpecies)
{
    toTrueSpecies();
    std::vector<float> feed(size_t(nc), 0.0f);
    feed[size_t(comp(62))] = float(BrineWaterPerKg);
    feed[size_t(comp(49))] = 0.5f;
    feed[size_t(comp(1023))] = 3.0f;
    const std::vector<float> fed = feed;
    std::vector<float> V(200), L(200), K(200), sp(200);
    float T = 0, P = 14.696f, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    ireflash = 1;
    const short st = E_Flash(2, feed.data(), 1.0, brineRankine(25.0), 14.696, &T, &P, V.data(),
                             L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data());
    ireflash = 0;
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(L[size_t(comp(1021))], 3.0, 1e-5);
    EXPECT_NEAR(L[size_t(comp(1022))], 3.0, 1e-5);
    EXPECT_LT(L[size_t(comp(1023))], 1e-6f);
    // Nearly all the CO2 leaves under 1 atm (about 0.03 mol/kg stays).
    EXPECT_GT(V[size_t(comp(49))], 0.4f);
    const double carbon = double(V[size_t(comp(49))]) + L[size_t(comp(49))] +
                          L[size_t(comp(1014))] + L[size_t(comp(1015))];
    EXPECT_NEAR(carbon, 0.5, 1e-5);
    for (short c = 0; c < nc; ++c)
        EXPECT_FLOAT_EQ(feed[size_t(c)], V[size_t(c)] + L[size_t(c)]) << c;
    EXPECT_NE(feed, fed);

    // The liquid's enthalpy from its species (the true-species basis counts formation heats),
    // and the temperature that has it: the 25 C of the flash, found from 40 C. The split's
    // enthalpy as the solve forms it is the flash's own.
    ASSERT_EQ(eleh, 1);
    for (short c = 0; c < nc; ++c)
        ef_feed[c] = fed[size_t(c)];
    ef_P = 14.696;
    for (short s = 0; s < nspecies; ++s)
        f_species[s] = sp[size_t(s)];
    std::vector<float> y(static_cast<size_t>(nc));
    for (short c = 0; c < nc; ++c)
        y[size_t(c)] = V[size_t(c)] / Vt;
    EXPECT_NEAR(Get_Eflash_H(Vt, y.data(), T, 14.696), Ht, 1e-5 * std::fabs(Ht));
    std::vector<float> liquid(L.begin(), L.begin() + nc), lsp = sp;
    float Tl = 0.0f;
    E_hsgett(liquid.data(), 14.696, 0, Hl, 0, brineRankine(40.0), &Tl, lsp.data());
    EXPECT_NEAR(Tl, brineRankine(25.0), 0.1);
}

// The outputs of a solved flash from its totals and phase fractions: a liquid alone is the feed
// with its species afresh (3 mol/kg NaCl below its solubility all dissolved, CRC Handbook's 6.15
// mol/kg at 25 C); no vapour flow exceeds the component's feed; a vapour fraction of exactly 1
// leaves the feed in the vapour; without a reference enthalpy no enthalpies are formed.
TEST_F(BrineSpecies, TheFlashOutputsFromTotalsAndFractions)
{
    std::vector<float> feed = {float(BrineWaterPerKg), 0.5f, 3.0f}, V(3), L(3), sp(200, 0.0f);
    std::vector<float> y = {0.0f, 0.0f, 0.0f},
                       x = {feed[0] / 59.00837f, 0.5f / 59.00837f, 3.0f / 59.00837f};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    E_outstream(59.00837, feed.data(), 0.0, brineRankine(25.0), 14.696, y.data(), x.data(), 1.0,
                V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &dH, sp.data());
    EXPECT_EQ(L, feed);
    EXPECT_EQ(Vt, 0.0f);
    EXPECT_NEAR(sp[size_t(species(1021))], 3.0, 1e-5);
    EXPECT_LT(sp[size_t(species(1023))], 1e-6f);
    EXPECT_NE(Hl, 0.0f);
    EXPECT_FLOAT_EQ(Ht, Hl);

    // Half the flow as vapour of water and CO2 in equal parts: 14.75 of CO2 asked, 0.5 fed.
    y = {0.5f, 0.5f, 0.0f};
    x = {1.0f, 0.0f, 0.0f};
    E_outstream(59.00837, feed.data(), 0.5, brineRankine(25.0), 14.696, y.data(), x.data(), 0.0,
                V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &dH, sp.data());
    EXPECT_FLOAT_EQ(V[1], 0.5f);
    EXPECT_NEAR(V[0], 0.5 * 0.5 * 59.00837, 1e-4);
    EXPECT_NEAR(Vt, V[0] + V[1], 1e-4);
    EXPECT_EQ(Ht, 0.0f);

    E_outstream(59.00837, feed.data(), 1.0, brineRankine(25.0), 14.696, y.data(), x.data(), 0.0,
                V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &dH, sp.data());
    EXPECT_EQ(V, feed);
    EXPECT_EQ(Lt, 0.0f);
}

// The temperature of a stream from its enthalpy: liquid water at 1 atm heated from 25 to 75 C
// takes h(75 C) - h(25 C) = 313.93 - 104.83 = 209.10 kJ/kg (IAPWS-IF97, W. Wagner et al., J. Eng.
// Gas Turbines Power 122 (2000) 150, saturated liquid; the pressure moves it by less than 0.01
// kJ/kg), i.e. 209.10 x 18.015 / 2.326 = 1619.5 Btu/lbmol. The search from 25 C on that enthalpy
// finds 75 C within the liquid heat capacity's accuracy (0.5 K); on the entropy of its own
// answer it returns to the same temperature; an empty stream keeps the caller's temperature.
TEST_F(BrineSpecies, TheTemperatureFromEnthalpyOfLiquidWater)
{
    std::vector<float> water = {1.0f, 0.0f, 0.0f}, sp(200, 0.0f);
    float H25 = 0.0f;
    flash_enthalpy(water.data(), brineRankine(25.0), 14.696, 0, &H25, sp.data());
    float T = 0.0f;
    E_hsgett(water.data(), 14.696, 0, double(H25) + 1619.5, 0, brineRankine(25.0), &T, sp.data());
    EXPECT_NEAR(T / 1.8 - 273.15, 75.0, 0.5);
    float S = 0.0f;
    entropy(water.data(), T, 14.696, 0, &S);
    float Ts = 0.0f;
    E_hsgett(water.data(), 14.696, 0, S, 1, brineRankine(40.0), &Ts, sp.data());
    EXPECT_NEAR(Ts, T, 0.05);
    // Carbon dioxide gas from 25 C to 400 K takes H(400 K) - H(298.15 K) = 4.003 kJ/mol (JANAF,
    // M. W. Chase, J. Phys. Chem. Ref. Data Monograph 9, 1998), 1721.0 Btu/lbmol; at 1 atm the gas
    // is nearly ideal (its departure moves the answer by a few tenths of a kelvin).
    std::vector<float> co2 = {0.0f, 1.0f, 0.0f};
    float Hg = 0.0f;
    enthalpy(co2.data(), 298.15 * 1.8, 14.696, 1, &Hg);
    float Tg = 0.0f;
    E_hsgett(co2.data(), 14.696, 1, double(Hg) + 1721.0, 0, 298.15 * 1.8, &Tg, sp.data());
    EXPECT_NEAR(Tg / 1.8, 400.0, 1.0);
    std::vector<float> none = {0.0f, 0.0f, 0.0f};
    float kept = 123.0f;
    E_hsgett(none.data(), 14.696, 0, 0.0, 0, 500.0, &kept, sp.data());
    EXPECT_EQ(kept, 123.0f);

    // The split's enthalpy and entropy in the electrolyte solve are those of its vapour and
    // its liquid by the job's models (the liquid's species as solved).
    std::vector<float> feed = {float(BrineWaterPerKg), 0.5f, 3.0f}, V(200), L(200), K(200);
    std::vector<float> f = feed;
    float Tf = 0, P = 14.696f, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    ASSERT_EQ(E_Flash(2, f.data(), 1.0, brineRankine(25.0), 14.696, &Tf, &P, V.data(), L.data(),
                      &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data()),
              0);
    for (short c = 0; c < nc; ++c)
        ef_feed[c] = feed[size_t(c)];
    ef_P = 14.696;
    for (short s = 0; s < nspecies; ++s)
        f_species[s] = sp[size_t(s)];
    std::vector<float> y(3);
    for (size_t c = 0; c < 3; ++c)
        y[c] = V[c] / Vt;
    EXPECT_NEAR(Get_Eflash_H(Vt, y.data(), Tf, 14.696), Ht, 1e-6 * std::fabs(Ht));
    float Ssplit = 0.0f;
    sos(V.data(), L.data(), Tf, 14.696, &Ssplit);
    EXPECT_NEAR(Get_Eflash_S(Vt, y.data(), Tf, 14.696), Ssplit, 1e-5 * std::fabs(Ssplit));
}

} // namespace
namespace {

// The aqueous dew point of the 3 mol/kg brine with 0.5 mol/kg CO2 at 1 atm: the last liquid is a
// trace of saturated brine beside the solid salt. Worked here from the answer's own molality m:
// NaCl(s) = Na+ + Cl- has ln K = 3.6285 at 25 C, carried to T by van 't Hoff with the NBS values
// of D. D. Wagman et al., J. Phys. Chem. Ref. Data 11 (1982) Suppl. 2 (heat of solution
// -240.12 - 167.159 + 411.153 = 3.874 kJ/mol; heat capacities 46.4 - 136.4 - 50.50 = -140.5
// J/mol K), and saturation is 2 ln(m gamma) = ln K with Pitzer's mean activity coefficient
// (Pitzer and Mayorga's beta0 0.0765, beta1 0.2664, Cphi 0.00127; K. S. Pitzer, Activity
// Coefficients in Electrolyte Solutions, 2nd ed., 1991). The water of the vapour, y_w =
// 55.5056/56.0056 of it, is at the brine's water activity a_w = exp(-2 m phi M_w): y_w P = a_w
// Psat(T), Psat from Wagner and Pruss (1993); the vapour's fugacity coefficient near 0.99 leaves
// up to 0.4 K. The Debye-Hueckel constant A_phi = (2 pi N_A rho_w)^(1/2) (e^2 / (4 pi eps0 eps k
// T))^(3/2) / 3 comes from water's dielectric constant by Malmberg and Maryott, J. Res. NBS 56
// (1956) 1, and its density 952 kg/m3 near 108 C (IAPWS-95; 0.3915 at 25 C as a check). The salt
// that cannot dissolve stays solid, and the species close the balances of the liquid.
TEST_F(BrineSpecies, TheAqueousDewPointOfASaltBrineIsTheSaturatedBrinesBoilingPoint)
{
    std::vector<float> feed = {float(BrineWaterPerKg), 0.5f, 3.0f}, V(200), L(200), K(200), sp(200);
    float T = float(brineRankine(100.0)), P = 14.696f, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0,
          vf = 0, dH = 0;
    ASSERT_EQ(E_Flash(7, feed.data(), 0.0, 0.0, 14.696, &T, &P, V.data(), L.data(), &Vt, &Lt, &Hv,
                      &Hl, &Ht, &vf, K.data(), &dH, sp.data()),
              0);
    const double TK = T / 1.8;
    const double water = sp[size_t(species(1005))];
    const double m = sp[size_t(species(1021))] / (water / BrineWaterPerKg);
    EXPECT_NEAR(sp[size_t(species(1022))], sp[size_t(species(1021))], 1e-9);
    EXPECT_NEAR(sp[size_t(species(1023))] + sp[size_t(species(1021))], 3.0, 1e-5);
    EXPECT_GT(sp[size_t(species(1023))], 2.99f);
    EXPECT_NEAR(L[0], water, 1e-6);
    EXPECT_LT(L[0], 1e-4f * feed[0]);

    const auto aPhi = tav::test::waterAphi;
    EXPECT_NEAR(aPhi(298.15), 0.3915, 0.001);
    const double A = aPhi(TK), b0 = 0.0765, b1 = 0.2664, cphi = 0.00127, sI = std::sqrt(m);
    const double lnGamma =
        -A * (sI / (1.0 + 1.2 * sI) + 2.0 / 1.2 * std::log(1.0 + 1.2 * sI)) +
        m * (2.0 * b0 +
             2.0 * b1 / (4.0 * m) * (1.0 - (1.0 + 2.0 * sI - 2.0 * m) * std::exp(-2.0 * sI))) +
        1.5 * m * m * cphi;
    const double R = 8.314462618, T0 = 298.15, dh = 3874.0, dcp = -140.5;
    const double lnK =
        3.6285 - dh / R * (1.0 / TK - 1.0 / T0) + dcp / R * (std::log(TK / T0) + T0 / TK - 1.0);
    EXPECT_NEAR(2.0 * std::log(m * std::exp(lnGamma)), lnK, 0.03) << "m " << m;
    const double aw = tav::test::naclWaterActivity(m, A);
    const double yw = (BrineWaterPerKg - 0.0028) / (BrineWaterPerKg - 0.0028 + 0.5);
    EXPECT_NEAR(TK, tav::test::brineBoilingK(aw, yw, 1.01325, 373.0, 400.0), 0.4) << "a_w " << aw;
    // The saturated brine boils well above water (372.9 K for this vapour).
    EXPECT_GT(TK, 380.0);

    // A split that leaves the same trace of water beside the salt far above that temperature
    // (534 C, where a solve on the water's vapour pressure alone would go) is refused.
    tav::flash::ElectrolyteGoal goal;
    goal.ef_mode = 1;
    goal.ef_vf = 0.99995 * (BrineWaterPerKg + 0.5) / (BrineWaterPerKg + 3.5);
    const std::vector<float> Vw = {float(feed[0] - 0.0028), float(feed[1] - 5.4e-7), 0.0f};
    const std::vector<float> Lw = {0.0028f, 5.4e-7f, 3.0f};
    std::vector<float> none(200, 0.0f);
    EXPECT_FALSE(tav::flash::electrolyteSplitHolds(goal, feed.data(), brineRankine(534.0), 14.696,
                                                   Vw.data(), Lw.data(), 0.0f, none.data())
                     .holds);
}

} // namespace
