// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Standard liquid volumes, liquid densities and liquid viscosities of a job whose components are
/// loaded as a job loads them: the program's standard settings, the job-start defaults, the
/// components from the system database and the pre-calculation; then the public entry points.
#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "services/JobDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double KgM3PerLbFt3 = 16.018463;
constexpr double M3KmolPerFt3Lbmol = 0.062427961;
constexpr double T25C = 298.15 * 1.8; // R
constexpr double OneAtm = 14.696;     // psia

class LiquidPropertiesJob : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        talk_infile((*tav::compdb::environmentOverrides().job + "/A").c_str());
        LoadCOMPDB();
        // The program's start-up reads its standard settings from the program folder.
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(systemFolder() + "/miscstandardsettings.xml"))
            << std_default_settings.lastError();
    }
    void TearDown() override
    {
        free_cpdata();
        std_default_settings.ClearSettings();
        tav::resetEngineJob();
        CompdbTest::TearDown();
    }

    /// The job start-up: defaults, then the job's components and the pre-calculation.
    void loadJob(std::vector<short> ids)
    {
        deflt();
        nc = short(ids.size());
        for (short i = 0; i < nc; ++i)
            idcom[i] = ids[std::size_t(i)];
        // The job component data load: records, characteristic volumes, interaction tables and
        // the pre-calculation.
        dbase(0, -1);
    }

    std::vector<float> pure(short i) const
    {
        std::vector<float> x(std::size_t(nc), 0.0f);
        x[std::size_t(i)] = 1.0f;
        return x;
    }
};

struct Published
{
    short id;
    const char* name;
    double stdDensity; ///< kg/m3 at 60 F and 1 atm
    double density;    ///< kg/m3 at 25 C and 1 atm
    double viscosity;  ///< mPa s at 25 C
};

// Published values:
// - density at 25 C: NIST Chemistry WebBook, SRD 69, thermophysical properties of fluid
//   systems, 298.15 K and 0.101325 MPa (water 997.05, n-hexane 655.0, benzene 873.6,
//   ethanol 785.1 kg/m3);
// - viscosity at 25 C: CRC Handbook of Chemistry and Physics, 97th ed., "Viscosity of Liquids"
//   (water 0.890, n-hexane 0.300, benzene 0.604, ethanol 1.074 mPa s);
// - density at 60 F: water 999.0 kg/m3 (NIST WebBook, 288.71 K); n-hexane relative density
//   0.6640 and benzene 0.8845 at 60 F/60 F (GPA Standard 2145), times 999.0; ethanol 793.1 kg/m3
//   (DIPPR 801 correlation as published in Perry's Chemical Engineers' Handbook, 8th ed.,
//   table 2-32, at 288.71 K).
const Published kPublished[] = {
    {62, "water", 999.0, 997.05, 0.890},
    {53, "n-hexane", 0.6640 * 999.0, 655.0, 0.300},
    {124, "benzene", 0.8845 * 999.0, 873.6, 0.604},
    {134, "ethanol", 793.1, 785.1, 1.074},
};

TEST_F(LiquidPropertiesJob, PureComponentsMeetPublishedValues)
{
    if (!GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    std::vector<short> ids;
    for (const auto& p : kPublished)
        ids.push_back(p.id);
    loadJob(ids);
    ASSERT_EQ(posit.p62, 0); // water found by the pre-calculation
    for (short i = 0; i < nc; ++i) {
        const Published& p = kPublished[i];
        SCOPED_TRACE(p.name);
        std::vector<float> x = pure(i);
        const double mw = cmp[i]->mw;

        // Standard liquid volume, ft3/lbmol through bpiConv, against MW / density at 60 F.
        float vol = 0.0f;
        const float bbl = bpsd(x.data(), &vol);
        EXPECT_EQ(bbl, vol);
        const double vStd = double(bbl) * bpiConv * M3KmolPerFt3Lbmol;
        EXPECT_NEAR(vStd, mw / p.stdDensity, 0.01 * mw / p.stdDensity);

        float rho = 0.0f;
        ldense(x.data(), T25C, OneAtm, &rho);
        EXPECT_NEAR(rho * KgM3PerLbFt3, p.density, 0.01 * p.density);

        const float mu = lvisco(x.data(), T25C, OneAtm);
        EXPECT_NEAR(mu, p.viscosity, 0.01 * p.viscosity);
    }
}

TEST_F(LiquidPropertiesJob, MixturesFollowTheStandardMixingRules)
{
    if (!GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    loadJob({53, 124}); // n-hexane, benzene
    // Equimolar: the volumes add by mole fraction, the viscosities by the log average.
    float x[2] = {0.5f, 0.5f};
    const double mw = 0.5 * (cmp[0]->mw + cmp[1]->mw);
    const double v =
        0.5 * (86.175 / 655.0 + 78.112 / 873.6); // m3/kmol from the published densities
    float rho = 0.0f;
    ldense(x, T25C, OneAtm, &rho);
    EXPECT_NEAR(rho * KgM3PerLbFt3, mw / v, 0.01 * mw / v);
    EXPECT_NEAR(mweight(x), mw, 1e-4);
    const double mu = std::exp(0.5 * std::log(0.300) + 0.5 * std::log(0.604));
    EXPECT_NEAR(lvisco(x, T25C, OneAtm), mu, 0.01 * mu);
}

TEST_F(LiquidPropertiesJob, HeatCapacitiesOfAGasMeetPublishedValues)
{
    if (!GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    loadJob({2}); // methane, with the job-start enthalpy model
    // Methane at 298.15 K and 0.101325 MPa: Cp 35.76 J/(mol K) (NIST Chemistry WebBook, SRD 69).
    float f[1] = {2.0f};
    const double cpJ = cp(f, T25C, OneAtm, 1) * 4.1868;
    EXPECT_NEAR(cpJ, 35.76, 0.01 * 35.76);
    // A single gas phase: the flash's two-phase heat capacity, either way in temperature, and the
    // solution heat capacity are the gas's own.
    float h = 0.0f;
    const double Hin = enthalpy(f, T25C, OneAtm, 1, &h);
    for (short down : {0, 1})
        EXPECT_NEAR(CompositeCp(f, T25C, OneAtm, 0.0, Hin, down) * 4.1868, 35.76, 0.01 * 35.76)
            << down;
    float species[1] = {};
    EXPECT_NEAR(E_cp(f, T25C, OneAtm, 1, species) * 4.1868, 35.76, 0.01 * 35.76);
    float none[1] = {0.0f};
    EXPECT_EQ(cp(none, T25C, OneAtm, 1), 0.0f);
    EXPECT_EQ(cv(none, T25C, OneAtm, 1), 0.0f);
}

TEST_F(LiquidPropertiesJob, HeatCapacityRatioOfAGasMeetsPublishedValues)
{
    if (!GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    loadJob({2}); // methane
    // Methane at 298.15 K and 0.101325 MPa (NIST Chemistry WebBook, SRD 69): Cp 35.76 J/(mol K),
    // Cp/Cv 1.306; as a near-ideal gas its isentropic exponent equals Cp/Cv.
    float f[1] = {2.0f};
    // The ratio needs the pseudo-critical constants, which rest on the components' critical-volume
    // estimates of the pre-calculation.
    if (chc[0]->vcest <= 0.0f) {
        EXPECT_EQ(cpcv(f, T25C, OneAtm, 1), 0.0f);
        EXPECT_EQ(Kapa(f, T25C, OneAtm, 1), 0.0f);
        GTEST_SKIP() << "the pre-calculation gives no critical-volume estimates yet";
    }
    EXPECT_NEAR(cpcv(f, T25C, OneAtm, 1), 1.306, 0.01 * 1.306);
    EXPECT_NEAR(cv(f, T25C, OneAtm, 1) * 4.1868, 35.76 / 1.306, 0.015 * 35.76 / 1.306);
    EXPECT_NEAR(Kapa(f, T25C, OneAtm, 1), 1.306, 0.01 * 1.306);
}

TEST_F(LiquidPropertiesJob, AComponentWithoutPropertyDataLoadsWithCompletedConstants)
{
    if (!GetCOMPDB()->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    // A user component with nothing but its name and molecular weight.
    CP_RECORD cp {};
    CHEMC_RECORD ch {};
    COMP_MISC mi {};
    ION_DATA io {};
    std::memcpy(cp.name, "BARE", 4);
    cp.mw = 100.0f;
    mi.classno = 9;
    Prepare_COMPDB();
    const short bare = Write_PP_Data(&cp, &ch, &mi, &io, 0);
    CloseOut_COMPDB();
    ASSERT_GT(bare, 0);

    loadJob({62, bare});
    ASSERT_EQ(nc, 2);
    EXPECT_FLOAT_EQ(cmp[1]->mw, 100.0f);
    // The job still loads: the pre-calculation completes the missing constants from the molecular
    // weight, so the bare component gets a standard volume and a viscosity of its own.
    EXPECT_GT(cmp[1]->tc, 0.0f);
    EXPECT_GT(bpi(1), 0.0f);
    float x[2] = {0.5f, 0.5f};
    float rho = 0.0f;
    ldense(x, T25C, OneAtm, &rho);
    EXPECT_TRUE(std::isfinite(rho));
    EXPECT_GT(rho, 0.0f);
    double mu0[2] = {};
    EXPECT_EQ(lvispure(nc, x, T25C, OneAtm, mu0), 0);
    ASSERT_GT(mu0[1], 0.0);
    // The mixture viscosity is the mole-fraction log average of the pure values (water 0.890 cP at
    // 25 C, CRC Handbook).
    const float mu = lvisco(x, T25C, OneAtm);
    ASSERT_TRUE(std::isfinite(mu));
    EXPECT_NEAR(mu, std::exp(0.5 * std::log(0.890) + 0.5 * std::log(mu0[1])), 0.01 * mu);
}

} // namespace
