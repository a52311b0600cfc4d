// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid volumes, standard liquid volumes, liquid viscosities and mixture masses of small jobs
/// whose component records are filled from published constants: the method switches, the
/// mixing-rule settings and the limits of each correlation.
#include "engine/RunSettings.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/useradd/UserAddedBridge.h"
#include "testing/If97Region3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double KgM3PerLbFt3 = 16.018463;

class PropsJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetRunSettings();
        misc_settings.ClearSettings();
        misc_settings.AddSetting(
            {"liquid density mixing rule", "", "molefrac_specific_molar_volume"});
        misc_settings.AddSetting(
            {"liquid viscosity mixing rule", "", "log average by mole fraction"});
        tav::resetModelAvailability();
    }
    void TearDown() override
    {
        tav::resetRunSettings();
        misc_settings.ClearSettings();
        tav::resetModelAvailability();
        ntvis = npvis = 0;
        tvis = pvis = vis_u0 = vis_u1 = nullptr;
    }

    /// Methane: Poling, Prausnitz and O'Connell, 5th ed., Appendix A; liquid density by DIPPR
    /// equation 105 (Perry's Chemical Engineers' Handbook, 8th ed., table 2-32).
    short methane()
    {
        const short p = job.add(2, 190.56, 45.99e5, 0.011);
        job.rec(p).mw = 16.043f;
        const float d[4] = {2.9214f, 0.28976f, 190.56f, 0.28881f};
        for (int k = 0; k < 4; ++k)
            job.rec(p).dld[k] = d[k];
        job.chem(p).dld_eq = 105;
        return p;
    }

    /// n-Hexane: constants of the same appendix, specific gravity 0.6640 (GPA Standard 2145).
    short hexane()
    {
        const short p = job.add(53, 507.6, 30.25e5, 0.301);
        job.rec(p).mw = 86.175f;
        job.rec(p).sg = 0.6640f;
        job.rec(p).tb = float(341.9 * 1.8);
        return p;
    }

    tav::test::ThermoTestJob job;
};

TEST_F(PropsJob, MixtureMassAndMolecularWeight)
{
    const short h = hexane();
    methane();
    struct Case
    {
        std::vector<float> x;
        float mass;
        float mw;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f, 0.0f},
        {{-1.0f, 0.5f}, -86.175f + 0.5f * 16.043f, 0.0f}, // negative total: no mean
        {{0.0f, 7.0f}, 7.0f * 16.043f, 16.043f},          // one entry: its own weight
        {{1.0f, 3.0f}, 86.175f + 3.0f * 16.043f, (86.175f + 3.0f * 16.043f) / 4.0f},
    };
    for (const Case& c : cases) {
        std::vector<float> x = c.x;
        EXPECT_NEAR(fmass(x.data()), c.mass, 1e-4);
        EXPECT_NEAR(mweight(x.data()), c.mw, 1e-4);
    }
    (void)h;
    nc = 0;
    float one[1] = {1.0f};
    EXPECT_EQ(fmass(one), 0.0f);
    EXPECT_EQ(mweight(one), 0.0f);
}

TEST_F(PropsJob, WaterVolumeFromIf97AtEveryDensityOption)
{
    const short w = job.add(62, 647.1, 220.64e5, 0.345);
    job.rec(w).mw = 18.015f;
    posit.p62 = w;
    // Saturated liquid water at 60 C: 983.20 kg/m3 (NIST Chemistry WebBook).
    const double expected = 18.015 / 983.20 * KgM3PerLbFt3; // ft3/lbmol
    for (short option = 0; option <= 4; ++option) {
        moded = option;
        float v = 0.0f;
        getv(333.15 * 1.8, 14.696, w, &v);
        EXPECT_NEAR(v, expected, 0.002 * expected) << option;
    }
    // Above the critical temperature outside IAPWS-IF97 region 3 (below its boundary pressure
    // with region 2: 19.76 MPa at 375 C, 24.2 MPa at 400 C) the liquid is the one fluid, whose
    // volume the steam functions give.
    float v400 = 0.0f, v375 = 0.0f;
    getv(673.15 * 1.8, 2500.0, w, &v400);
    getv(648.15 * 1.8, 2500.0, w, &v375);
    EXPECT_NEAR(v400, vol_steam(673.15 * 1.8, 2500.0) * 18.015, 1e-6 * v400);
    EXPECT_NEAR(v375, vol_steam(648.15 * 1.8, 2500.0) * 18.015, 1e-6 * v375);
    // In region 3 (375 C and 3000 psia, 20.684 MPa) the volume is region 3's, to 0.05 %.
    getv(648.15 * 1.8, 3000.0, w, &v375);
    const double v3 = tav::test::if97r3::at(648.15, 3000.0 * 0.00689475729).v * 18.015 *
                      KgM3PerLbFt3; // ft3/lbmol
    EXPECT_NEAR(v375, v3, 5e-4 * v3);
}

TEST_F(PropsJob, LiquidVolumeMethodsAndTheirSwitches)
{
    const short m = methane();
    // Saturated liquid methane at 100 K: 438.89 kg/m3 (NIST Chemistry WebBook).
    const double T = 100.0 * 1.8, P = 50.0;
    float x[1] = {1.0f}, Z = -1.0f;
    // Option 0 with a mixture critical temperature below 380 R: the library equation, and the
    // option is left as it was.
    moded = 0;
    densl(x, T, P, &Z);
    EXPECT_EQ(moded, 0);
    const double rho = P * 16.043 / (Z * 10.73 * T) * KgM3PerLbFt3;
    EXPECT_NEAR(rho, 438.89, 0.01 * 438.89);
    float v = 0.0f;
    moded = 3;
    getv(T, P, m, &v);
    EXPECT_FLOAT_EQ(v, vdippr(m, T));

    // An equation number the library does not know: no volume rather than an infinite one.
    job.chem(m).dld_eq = 199;
    EXPECT_EQ(vdippr(m, T), 0.0f);
    job.chem(m).dld_eq = 105;

    // Option 2 with the liquid volume constant: Vk (3 Tr + 5.7), Tr at most 1, in ft3/lbmol.
    job.rec(m).lvc = 5.0f;
    moded = 2;
    getv(400.0, P, m, &v);
    EXPECT_NEAR(v, 5.0 * (3.0 * 1.0 + 5.7) * 0.0160192, 1e-6);
    // Nothing to go on: volume 0.
    job.rec(m).lvc = 0.0f;
    getv(T, P, m, &v);
    EXPECT_EQ(v, 0.0f);

    // The generalized density factor takes reduced temperatures above 1 as 1.
    float c1 = 0.0f, c2 = 0.0f;
    dcorr(1.0, 0.5, &c1);
    dcorr(1.7, 0.5, &c2);
    EXPECT_EQ(c1, c2);
}

TEST_F(PropsJob, CorrespondingStatesVolumeOfAHydrocarbonLiquid)
{
    hexane();
    // n-Hexane at 25 C and 1 atm: 655.0 kg/m3 (NIST Chemistry WebBook); the generalized factor
    // scales the volume at 60 F, which comes from the specific gravity.
    float x[1] = {1.0f}, Z = 0.0f;
    for (short option : {0, 1, 2}) {
        moded = option;
        densl(x, 298.15 * 1.8, 14.696, &Z);
        const double rho = 14.696 * 86.175 / (Z * 10.73 * 298.15 * 1.8) * KgM3PerLbFt3;
        EXPECT_NEAR(rho, 655.0, 0.02 * 655.0) << option;
    }
}

TEST_F(PropsJob, DensityMixingRuleSettings)
{
    hexane();
    methane();
    float x[2] = {0.5f, 0.5f};
    // Methane below 0.70 of its critical temperature (343 R), where the mixing rule's volume
    // stands as it is (nearer its critical temperature the liquid's volume is carried to the
    // mixture's corresponding-states volume, which takes methane in), at a pressure below the
    // liquid's reference pressure (half methane's vapour pressure, some 24 psia), above which
    // the mixture's volume is compressed from there.
    const double T = 230.0, P = 14.696;
    float v[2] = {};
    getv_all(2, T, P, v);
    const double mixed = 0.5 * v[0] + 0.5 * v[1];
    struct Case
    {
        std::vector<MiscSettingEntry> entries;
        double volume;
    };
    const std::string noSuffix = "?MyRule@@YANHPBH";
    const std::vector<Case> cases = {
        // A rule of another source is skipped; the first built-in or user-added entry decides.
        {{{"liquid density mixing rule", "vba", "Macro"},
          {"liquid density mixing rule", "", "molefrac_specific_molar_volume"},
          {"liquid density mixing rule", "", "no such rule"}},
         mixed},
        {{{"liquid density mixing rule", "", "no such rule"},
          {"liquid density mixing rule", "", "molefrac_specific_molar_volume"}},
         0.0},
        // A user rule whose name lacks the decoration is never called.
        {{{"liquid density mixing rule", "usradd", noSuffix}}, 0.0},
        // A decorated name that the (absent) library does not export.
        {{{"liquid density mixing rule", "usradd", std::string("?MyRule") + LiqDensMixSuffix}},
         0.0},
        {{}, 0.0},
    };
    for (const Case& c : cases) {
        misc_settings.ClearSettings();
        for (const auto& e : c.entries)
            misc_settings.AddSetting(e);
        float Z = -1.0f;
        densl(x, T, P, &Z);
        EXPECT_NEAR(Z, mixed > 0 ? c.volume * P / (T * 10.73) : 0.0, 1e-6);
    }
    EXPECT_FALSE(CUAMBridge::m_bfnIsLiqDensMixExportSymbol(noSuffix));
    EXPECT_FALSE(CUAMBridge::m_bfnIsLiqDensMixExportSymbol(std::string("?") + LiqDensMixSuffix));
    EXPECT_TRUE(CUAMBridge::m_bfnIsLiqDensMixExportSymbol(std::string("?ab") + LiqDensMixSuffix));

    // An empty liquid leaves Z as the caller set it.
    float none[2] = {0.0f, 0.0f}, Z = 0.25f;
    densl(none, T, P, &Z);
    EXPECT_EQ(Z, 0.25f);
}

TEST_F(PropsJob, StandardLiquidVolumes)
{
    const short w = job.add(62, 647.1, 220.64e5, 0.345);
    job.rec(w).mw = 18.015f;
    job.rec(w).sg = 1.0f;
    const short e = job.add(900, 600.0, 40e5, 0.3);
    job.rec(e).mw = 100.0f;
    job.rec(e).lvc = 4.0f;
    // 18.015 x 0.068472345 bbl/d per lbmol/h.
    EXPECT_NEAR(bpi(w), 1.23353, 1e-4);
    // Without a gravity: 0.068472345 Vk (3 x 519.69 / Tc + 5.7).
    EXPECT_NEAR(bpi(e), 0.068472345 * 4.0 * (3.0 * 519.69 / 1080.0 + 5.7), 1e-5);

    float f[2] = {2.0f, 3.0f}, vol = 0.0f, solids = 0.0f;
    const float sum = bpsd(f, &vol);
    EXPECT_EQ(sum, vol);
    EXPECT_FLOAT_EQ(BpiSum(f), vol);
    // No solids: the volume at any temperature is the standard one.
    Solid_bpsd(f, 700.0, &solids);
    EXPECT_FLOAT_EQ(solids, vol);

    // A solid with a solid density (equation 100, constant 2.5 kmol/m3): its volume at 60 F is
    // the standard one, mw x 0.068472345 / (mw x 2.5 / 1000).
    nsolid = 1;
    isolid[0] = e + 1;
    float dsd[5] = {2.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::memcpy(chd[e]->dsd, dsd, sizeof dsd);
    job.chem(e).dsd_eq = 100;
    EXPECT_NEAR(bpi(e), 100.0 * 0.068472345 / (100.0 * 2.5 / 1000.0), 1e-3);
    EXPECT_EQ(Solid_bpi(e, 519.69), bpi(e));

    // An electrolyte job returns the volume from the liquid's density; vol keeps the sum.
    nsolid = 0;
    isolid[0] = 0;
    nspecies = 1;
    vol = 0.0f;
    const float elec = bpsd(f, &vol);
    EXPECT_FLOAT_EQ(vol, sum);
    EXPECT_NE(elec, vol);
    nspecies = 0;
}

TEST_F(PropsJob, ASolidWithoutASolidDensityTakesItsLiquidsVolume)
{
    // A solid of the job whose record gives no solid density takes its liquid's volume, from
    // its liquid volume constant, at 60 F and at any temperature: 0.068472345 x 4 (3 x 519.69 /
    // 1080 + 5.7) = 1.95653 bbl/day per lbmol/h (the range table's row of it warns in a run).
    const short e = job.add(900, 600.0, 40e5, 0.3);
    job.rec(e).mw = 100.0f;
    job.rec(e).lvc = 4.0f;
    nsolid = 1;
    isolid[0] = e + 1;
    tav::clearPropertyRanges();
    EXPECT_NEAR(bpi(e), 1.95653, 1e-4);
    EXPECT_NEAR(Solid_bpi(e, 700.0), 1.95653, 1e-4);
    ASSERT_NE(tav::propertyRange(tav::RangeProperty::SolidDensity, e), nullptr);
    EXPECT_EQ(tav::beyondRange(tav::RangeProperty::SolidDensity, e, 288.7), tav::RangeBeyond::Warn);
    // With a solid density (equation 100, 2.5 kmol/m3) the table has no row of it.
    float dsd[5] = {2.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::memcpy(chd[e]->dsd, dsd, sizeof dsd);
    job.chem(e).dsd_eq = 100;
    tav::clearPropertyRanges();
    EXPECT_EQ(tav::propertyRange(tav::RangeProperty::SolidDensity, e), nullptr);
    nsolid = 0;
    isolid[0] = 0;
    tav::clearPropertyRanges();
}

TEST_F(PropsJob, ViscosityMethodsAndPressureCorrection)
{
    const short h = hexane();
    float x[1] = {1.0f};
    const double T = 298.15 * 1.8, P = 14.696;

    // The library equation (DIPPR 101, n-hexane, Perry's 8th ed., table 2-313) at 25 C:
    // 0.300 mPa s (CRC Handbook, 97th ed.), within the 1.5 % the correlation claims; above Tc it
    // is evaluated at Tc.
    const float a[4] = {-20.715f, 1207.5f, 1.4993f, 0.0f};
    for (int k = 0; k < 4; ++k)
        job.chem(h).dlv[k] = a[k];
    job.chem(h).dlv_eq = 101;
    EXPECT_NEAR(lvisco(x, T, P), 0.300, 0.015 * 0.300);
    EXPECT_FLOAT_EQ(lvisco(x, 1.2 * job.rec(h).tc, P), lvisco(x, job.rec(h).tc, P));

    // Without library coefficients: Letsou-Stiel, whose reduced temperature is held at 0.98
    // and above; a pseudo-component whose kinematic viscosity at 100 F is below 1 cSt takes the
    // same route.
    for (int k = 0; k < 5; ++k)
        job.chem(h).dlv[k] = 0.0f;
    const double tc = job.rec(h).tc;
    EXPECT_EQ(lvisco(x, 0.98 * tc, P), lvisco(x, 1.3 * tc, P));
    const float ls = lvisco(x, T, P);
    EXPECT_GT(ls, 0.0f);
    job.rec(h).mabp = job.rec(h).tb;
    job.rec(h).visc100 = 0.9f;
    job.rec(h).visc210 = 0.5f;
    EXPECT_EQ(lvisco(x, T, P), ls);
    job.rec(h).mabp = 0.0f;

    // Pressure correction of a heavy component (M > 260) by Kouzel's factor
    // 10^((0.04042 mu^0.181 - 0.0102) P / 1000), only while the correction is on and the table
    // is loaded.
    job.rec(h).mw = 300.0f;
    float tv[2] = {0.5f, 1.0f}, pv[2] = {0.1f, 10.0f}, u[4] = {1, 1, 1, 1}, u1[4] = {};
    ntvis = npvis = 2;
    tvis = tv;
    pvis = pv;
    vis_u0 = u;
    vis_u1 = u1;
    float in[1] = {2.0f}, out[1] = {};
    Hp_lvis(T, 5000.0, in, out);
    EXPECT_NEAR(out[0], 2.0 * std::pow(10.0, (0.04042 * std::pow(2.0, 0.181) - 0.0102) * 5.0),
                1e-4);
    lvis_pcorr = 0;
    Hp_lvis(T, 5000.0, in, out);
    EXPECT_EQ(out[0], 2.0f);
}

TEST_F(PropsJob, ViscosityMixingRules)
{
    const short h = hexane();
    const short m = methane();
    (void)h;
    (void)m;
    float x[2] = {0.25f, 0.75f};
    double xd[2] = {0.25, 0.75}, mu[2] = {0.3, 0.1};
    const double byMole = std::exp(0.25 * std::log(0.3) + 0.75 * std::log(0.1));
    const double w0 = 0.25 * 86.175, w1 = 0.75 * 16.043;
    const double byMass = std::exp((w0 * std::log(0.3) + w1 * std::log(0.1)) / (w0 + w1));
    EXPECT_NEAR(lvis_mixrule(2, xd, 500.0, 100.0, mu), byMole, 1e-6 * byMole);
    // A polymer in the job forces the mass-fraction rule.
    has_polymer = 1;
    EXPECT_NEAR(lvis_mixrule(2, xd, 500.0, 100.0, mu), byMass, 1e-6 * byMass);
    has_polymer = 0;
    // Components without a viscosity take no part (no renormalisation by mole fraction).
    double mu0[2] = {0.3, 0.0};
    EXPECT_NEAR(lvis_mixrule(2, xd, 500.0, 100.0, mu0), std::exp(0.25 * std::log(0.3)), 1e-6);
    // Unknown rule, undecorated user rule, no rule: 0.
    for (const MiscSettingEntry& e :
         {MiscSettingEntry {"liquid viscosity mixing rule", "", "arithmetic"},
          MiscSettingEntry {"liquid viscosity mixing rule", "usradd", "MyRule"}}) {
        misc_settings.ClearSettings();
        misc_settings.AddSetting(e);
        EXPECT_EQ(lvis_mixrule(2, xd, 500.0, 100.0, mu), 0.0);
    }
    misc_settings.ClearSettings();
    EXPECT_EQ(lvisco(x, 500.0, 100.0), 0.0f);
    float none[2] = {0.0f, 0.0f};
    EXPECT_EQ(lvisco(none, 500.0, 100.0), 0.0f);
}

TEST_F(PropsJob, ElectrolyteLiquidWithoutItsSolutionChemistry)
{
    hexane();
    ION_DATA ion {};
    ion.charge = 1.0f;
    ion_prop[0] = &ion;
    comp_map[0] = -1;
    nspecies = 1;
    float x[1] = {1.0f};
    // Ions without amounts: relative viscosity exactly 1.
    double species[1] = {0.0};
    EXPECT_EQ(E_Viscosity_Ratio(x, species, 540.0, 14.7, 0), 1.0f);
    // A strongly negative coefficient: the ratio is held at 0.3.
    species[0] = 1.0;
    E_VisB[0] = -100.0f;
    EXPECT_EQ(E_Viscosity_Ratio(x, species, 540.0, 14.7, 0), 0.3f);
    E_VisB[0] = 0.0f;

    // A liquid without water is not speciated: the density is that of the liquid taken as
    // molecular.
    float rho = 0.0f, Z = 0.0f;
    species[0] = 0.0;
    std::vector<double> none(1, 0.0);
    float dry[1] = {1.0f};
    EXPECT_EQ(Get_species(dry, 540.0, none.data()), -1);
    rho = E_Clarke_Density(x, species, 540.0, 14.7);
    nspecies = 0;
    float rhoMolecular = 0.0f;
    ldensex(x, 540.0, 14.7, &rhoMolecular);
    EXPECT_EQ(rho, rhoMolecular);
    (void)Z;
    ion_prop[0] = nullptr;
}

} // namespace

namespace {

TEST(PropsHeatCapacity, RatioOfAGasFromTheCorrespondingStatesDepartures)
{
    tav::test::ThermoTestJob job;
    // Methane (Poling, Prausnitz and O'Connell, 5th ed., Appendix A) with its ideal-gas heat
    // capacity at 298.15 K, 35.69 J/(mol K) (JANAF tables), held constant.
    const short m = job.add(2, 190.56, 45.99e5, 0.011);
    job.rec(m).ighc[0] = float(35.69 / 4.1868);
    const short savedOption = CP_option;
    CP_option = 0;
    // The critical-volume estimate that gives back the component's own Tc and Pc.
    const double vi = (0.2905 - 0.085 * 0.011) * 10.731 * job.rec(m).tc / job.rec(m).pc;
    float* savedLkv = lkv_ptr;
    float lkv[1] = {float(8.0 * vi)};
    lkv_ptr = lkv;
    // At 298.15 K and 0.101325 MPa: Cp/Cv = 1.306 (NIST Chemistry WebBook, SRD 69).
    float f[1] = {3.0f};
    EXPECT_NEAR(cpcv(f, 298.15 * 1.8, 14.696, 1), 1.306, 0.005 * 1.306);
    // Far into the ideal-gas region the ratio is Cp0 / (Cp0 - R).
    const double cp0 = 35.69 / 4.1868;
    EXPECT_NEAR(cpcv(f, 2000.0, 0.01, 1), cp0 / (cp0 - 1.986), 1e-3);
    float none[1] = {0.0f};
    EXPECT_EQ(cpcv(none, 500.0, 14.7, 1), 0.0f);
    // Without critical-volume estimates no ratio can be formed.
    lkv[0] = 0.0f;
    EXPECT_EQ(cpcv(f, 500.0, 14.7, 1), 0.0f);
    lkv_ptr = savedLkv;
    CP_option = savedOption;
}

} // namespace
