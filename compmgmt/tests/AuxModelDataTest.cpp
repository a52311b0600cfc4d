// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data of the special models loaded with the job's components: the vapour-association list,
/// the pressure correction of the liquid viscosity, the enthalpy table of associating hydrogen
/// fluoride, the heats of solution and the Lennard-Jones parameters.
#include "compmgmt/ModelDataFiles.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
using tav::test::JobSettings;

bool hasMessage(const JobFixture& job, const std::string& text)
{
    const auto& m = job.messages();
    return std::any_of(m.begin(), m.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

std::string id(const char* cas)
{
    return std::to_string(JobFixture::componentId(cas));
}

const char* const SevenCas[7] = {"74-82-8",  "74-84-0",  "74-98-6", "106-97-8",
                                 "109-66-0", "110-54-3", "64-19-7"};

std::vector<short> sevenComponents()
{
    std::vector<short> ids;
    for (const char* cas : SevenCas)
        ids.push_back(JobFixture::componentId(cas));
    return ids;
}

JobSettings withAssociation()
{
    JobSettings s;
    s.vapourAssociation = true;
    return s;
}

TEST(VapourAssociation, FirstFiveUsableLinesOfTheJobAreStored)
{
    JobFixture job;
    // Seven usable lines, the acetic acid line first; an unreadable line and a component that
    // is not in the job are skipped.
    std::string file = id("64-19-7") + " 2 -10.42 3166\nnot a record\n999 2 1 1\n";
    for (int k = 0; k < 6; ++k)
        file += id(SevenCas[k]) + " " + std::to_string(2 + k) + " " + std::to_string(k) + ".5 " +
                std::to_string(100 * k) + "\n";
    job.writeJobFile("VASS.UF", file);
    job.writeJob(sevenComponents(), withAssociation());
    job.load();
    ASSERT_NE(vassp, nullptr);
    EXPECT_EQ(mvass, 1);
    ASSERT_EQ(vassp->n, 5);
    EXPECT_EQ(vassp->id[0], JobFixture::componentId("64-19-7"));
    EXPECT_EQ(vassp->pos[0], 6);
    EXPECT_EQ(vassp->degree[0], 2);
    EXPECT_FLOAT_EQ(vassp->a[0], -10.42f);
    EXPECT_FLOAT_EQ(vassp->b[0], 3166.0f);
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(vassp->pos[k], k - 1);
        EXPECT_EQ(vassp->degree[k], k + 1);
        EXPECT_FLOAT_EQ(vassp->a[k], static_cast<float>(k - 1) + 0.5f);
        EXPECT_FLOAT_EQ(vassp->b[k], 100.0f * static_cast<float>(k - 1));
    }
    EXPECT_FALSE(hasMessage(job, "association"));
}

TEST(VapourAssociation, FileWithoutAJobComponentOrNoFileSwitchesItOff)
{
    struct Case
    {
        bool writeFile;
        bool message;
    };
    for (const Case c : {Case {true, false}, Case {false, true}}) {
        // Without the job's file, a program folder without the program's association file.
        JobFixture job(c.writeFile);
        if (c.writeFile)
            job.writeJobFile("VASS.UF", id("64-19-7") + " 2 -10.42 3166\n");
        job.writeJob({JobFixture::componentId("74-82-8"), JobFixture::componentId("7732-18-5")},
                     withAssociation());
        job.load();
        ASSERT_NE(vassp, nullptr) << "allocated in every case";
        EXPECT_EQ(vassp->n, 0);
        EXPECT_EQ(mvass, 0);
        EXPECT_EQ(hasMessage(job, "Vapour-association data not found"), c.message);
    }
}

TEST(VapourAssociation, SwitchedOffJobReadsNoFile)
{
    JobFixture job;
    job.writeJobFile("VASS.UF", id("74-82-8") + " 2 1 1\n");
    job.writeJob({JobFixture::componentId("74-82-8")}, JobSettings {});
    job.load();
    ASSERT_NE(vassp, nullptr);
    EXPECT_EQ(vassp->n, 0);
    EXPECT_EQ(mvass, 0);
}

TEST(LiquidViscosityTable, LoadedWithTheJobAndUsedByThePressureCorrection)
{
    JobFixture job;
    // Two reduced temperatures, two reduced pressures: the simple-fluid term rises linearly from
    // 1 at Pr 0 to 2 at Pr 10, the deviation term is 0.
    job.writeJobFile("LVIS.UF", "2 2\n0.3 1.0\n0 10\n1 1\n2 2\n0 0\n0 0\n");
    job.writeJob({JobFixture::componentId("7732-18-5")}, JobSettings {});
    job.load();
    ASSERT_EQ(ntvis, 2);
    ASSERT_EQ(npvis, 2);
    EXPECT_FLOAT_EQ(tvis[1], 1.0f);
    EXPECT_FLOAT_EQ(pvis[1], 10.0f);
    EXPECT_FLOAT_EQ(vis_u0[1 * 2 + 0], 2.0f);
    EXPECT_FLOAT_EQ(vis_u1[1 * 2 + 1], 0.0f);

    // Water at 540 R (below its boiling point, so the reference pressure is 14.696 psia) and
    // 2000 psia; Pc = 22.064 MPa = 3200.1 psia (IAPWS). Correction factor
    // (1 + 2000/3200.1/10) / (1 + 14.696/3200.1/10) = 1.062498 / 1.000459 = 1.062010.
    const short saved = lvis_pcorr;
    lvis_pcorr = 1;
    float in[1] = {1.0f}, out[1] = {0.0f};
    Hp_lvis(540.0, 2000.0, in, out);
    lvis_pcorr = saved;
    EXPECT_NEAR(out[0], 1.062010, 1e-4);
}

TEST(LiquidViscosityTable, NoFileNoCorrection)
{
    JobFixture job;
    job.writeJob({JobFixture::componentId("7732-18-5")}, JobSettings {});
    job.load();
    EXPECT_EQ(ntvis, 0);
    EXPECT_EQ(tvis, nullptr);
}

TEST(HydrogenFluorideTable, ReadOnlyWhenHydrogenFluorideAssociates)
{
    // The file gives 2 pressures and 3 temperatures; rows go with the pressures.
    JobFixture job;
    job.writeJobFile("HFDELH.UF", "2 3\n14.7 100\n-40 80 200\n110 162 230\n120 170 0\n");
    job.writeJob({JobFixture::componentId("7732-18-5")}, withAssociation());
    job.load();
    // Without hydrogen fluoride in the job nothing is read.
    EXPECT_EQ(ihf, -1);
    EXPECT_EQ(nhfp, 0);
    EXPECT_EQ(hfh_tab, nullptr);

    // The system database holds no hydrogen fluoride, so its position is set here as the
    // load sets it for a job that has it; a second read replaces the first table.
    ihf = 0;
    Load_HF_Delh();
    ASSERT_EQ(nhfp, 2);
    ASSERT_EQ(nhft, 3);
    EXPECT_FLOAT_EQ(hfp[1], 100.0f);
    EXPECT_FLOAT_EQ(hft[2], 200.0f);
    EXPECT_FLOAT_EQ(hfh_tab[1 * 3 + 1], 170.0f);
    EXPECT_FLOAT_EQ(hfh_tab[1 * 3 + 2], 0.0f);
    job.writeJobFile("HFDELH.UF", "1 1\n14.7\n80\n162\n");
    Load_HF_Delh();
    EXPECT_EQ(nhfp, 1);
    EXPECT_EQ(nhft, 1);
    EXPECT_FLOAT_EQ(hfh_tab[0], 162.0f);
    ihf = -1;
}

JobSettings withHeatOfSolution()
{
    JobSettings s;
    s.heatOfSolution = true;
    return s;
}

TEST(HeatOfSolution, JobFileInKilojoulesPerKilogramIsTakenPerMoleOfSolute)
{
    JobFixture job;
    const short water = JobFixture::componentId("7732-18-5");
    const short hcl = JobFixture::componentId("7647-01-0");
    // Enthalpy code 4 (kJ), amount code 4 (kg), two points; two blocks, then the end of the
    // file: the third block stays empty.
    job.writeJobFile("CASE.HTS", "4 4 2\n" + std::to_string(hcl) + " 0 2\n10 -100\n20 -200\n" +
                                     std::to_string(water) + " 1 1\n5 50\n10 60\n");
    job.writeJob({water, hcl}, withHeatOfSolution());
    job.load();
    EXPECT_EQ(ihtsl, 1);
    ASSERT_NE(xhtsl, nullptr);
    EXPECT_EQ(xhtsl->n, 2);
    EXPECT_EQ(xhtsl->id[0], hcl);
    EXPECT_EQ(xhtsl->basis[0], 2);
    EXPECT_EQ(xhtsl->mode[1], 1);
    EXPECT_EQ(xhtsl->id[2], 0);
    EXPECT_FLOAT_EQ(xhtsl->conc[0][1], 20.0f);
    // 1 kJ/kg = 0.429923 Btu/lb; per lbmol times the molecular weight (HCl 36.461, water 18.015).
    EXPECT_NEAR(xhtsl->heat[0][0], -100.0 * 0.429923 * 36.461, 0.002 * 1567.6);
    EXPECT_NEAR(xhtsl->heat[1][1], 60.0 * 0.429923 * 18.015, 0.002 * 464.7);
    EXPECT_FLOAT_EQ(xhtsl->heat[2][0], 0.0f);
}

TEST(HeatOfSolution, ProgramFileOfTheFirstMatchingSolute)
{
    // Water, hydrogen chloride and nitric acid without a file of the job: the hydrogen chloride
    // file is used (Btu and lbmol: no conversion).
    JobFixture job(false);
    job.writeProgramFile("HCLX.HTS", "0 0 1\n" + id("7647-01-0") + " 0 0\n3 -7000\n");
    job.writeProgramFile("HNO3.HTS", "0 0 1\n" + id("7697-37-2") + " 0 0\n3 -5000\n");
    job.writeJob({JobFixture::componentId("7732-18-5"), JobFixture::componentId("7697-37-2"),
                  JobFixture::componentId("7647-01-0")},
                 withHeatOfSolution());
    job.load();
    EXPECT_EQ(ihtsl, 1);
    ASSERT_NE(xhtsl, nullptr);
    EXPECT_FLOAT_EQ(xhtsl->heat[0][0], -7000.0f);
}

TEST(HeatOfSolution, MissingOrIncompleteDataSwitchesItOffAndTheJobLoads)
{
    struct Case
    {
        const char* file; // the job's file; null: none (and the program ships none)
        const char* named;
    };
    const std::string water = id("7732-18-5");
    const std::string more = "0 0 21\n" + water + " 0 0\n"; // more points than a block holds
    const std::string shortBlock = "0 0 2\n" + water + " 0 0\n1 2\n"; // a point line missing
    for (const Case c : {Case {nullptr, "HCLX.HTS"}, Case {more.c_str(), "CASE.HTS"},
                         Case {shortBlock.c_str(), "CASE.HTS"}}) {
        JobFixture job(false);
        if (c.file)
            job.writeJobFile("CASE.HTS", c.file);
        job.writeJob({JobFixture::componentId("7732-18-5"), JobFixture::componentId("7647-01-0")},
                     withHeatOfSolution());
        job.load();
        EXPECT_EQ(ihtsl, 0) << c.named;
        EXPECT_TRUE(hasMessage(job, "Heat-of-solution data")) << c.named;
        EXPECT_TRUE(hasMessage(job, c.named)) << c.named;
        EXPECT_EQ(nc, 2) << "the job still loads";
    }
}

TEST(LennardJones, FromTheBoilingPointAndTheLiquidVolumeThere)
{
    // epsilon/k = 1.15 Tb, sigma = 1.18 Vb^(1/3) with Vb the liquid volume at Tb (cm3/mol).
    // Water: Tb 373.12 K, saturated liquid 958.4 kg/m3 (IAPWS-95) -> Vb = 18.015/0.9584 = 18.80.
    // Benzene: Tb 353.2 K, liquid at 80 C 814.6 kg/m3 (CRC Handbook) -> Vb = 78.11/0.8146 = 95.89.
    struct Case
    {
        const char* cas;
        double tb, vb;
    };
    const Case cases[] = {{"7732-18-5", 373.12, 18.80}, {"71-43-2", 353.2, 95.89}};
    JobFixture job;
    std::vector<short> ids;
    for (const Case& c : cases)
        ids.push_back(JobFixture::componentId(c.cas));
    ids.push_back(JobFixture::componentId("132259-10-0")); // air: fixed values
    job.writeJob(ids, JobSettings {});
    job.load();
    ASSERT_NE(Ed, nullptr);
    ASSERT_NE(Qd, nullptr);
    ASSERT_NE(Vmol, nullptr);
    for (short i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(Ed[i], 1.15 * c.tb, 0.002 * 1.15 * c.tb) << c.cas;
        EXPECT_NEAR(Vmol[i], c.vb, 0.01 * c.vb) << c.cas;
        EXPECT_NEAR(Qd[i], 1.18 * std::cbrt(c.vb), 0.004 * 1.18 * std::cbrt(c.vb)) << c.cas;
    }
    EXPECT_FLOAT_EQ(Ed[2], 97.0f);
    EXPECT_FLOAT_EQ(Qd[2], 3.62f);
}

} // namespace
