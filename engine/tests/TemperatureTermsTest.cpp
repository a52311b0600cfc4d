// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The temperature terms kept within a scope of evaluations (tav::SameTemperatureTerms): in a job
/// of n-hexane and n-heptane loaded as a user's job is, the enthalpies, entropies and
/// compressibilities of both phases formed inside a scope, at temperatures visited again and in
/// any order, equal bit for bit those formed outside one, for Soave and Peng-Robinson; a
/// temperature-pressure flash inside a scope gives the answer it gives outside; terms kept in one
/// scope are not taken in the next, after the job's constants have changed.
#include "engine/thermo/TemperatureTerms.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

/// Every property the scope may keep terms of, for a liquid and a vapour at T and 20 psia.
std::vector<float> keptTermsProperties(double T)
{
    std::vector<float> out;
    std::vector<float> liquid {6.0f, 4.0f}, vapour {7.5f, 2.5f};
    for (short phase : {short(0), short(1)}) {
        std::vector<float>& f = phase == 0 ? liquid : vapour;
        float h = 0.0f, s = 0.0f, Z = 0.0f;
        short err = 0;
        enthalpy(f.data(), T, 20.0, phase, &h);
        entropy(f.data(), T, 20.0, phase, &s);
        zfactor(f.data(), T, 20.0, phase, &Z, &err);
        out.insert(out.end(), {h, s, Z, static_cast<float>(err)});
    }
    return out;
}

/// The outputs of a temperature-pressure flash of the equimolar feed at (T, 20 psia).
std::vector<float> keptTermsFlash(double T)
{
    std::vector<float> feed {5.0f, 5.0f}, V(2), L(2), K(2), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short st = tpflash(feed.data(), 1.0, T, 20.0, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht,
                             &vf, K.data(), &dH, species.data());
    std::vector<float> out {static_cast<float>(st), Vt, Lt, Hv, Hl, Ht, vf};
    for (int i = 0; i < 2; ++i)
        out.insert(out.end(), {V[std::size_t(i)], L[std::size_t(i)], K[std::size_t(i)]});
    return out;
}

TEST(SameTemperatureTerms, KeptTermsGiveTheValuesFormedAfresh)
{
    const short savedOption = CP_option;
    for (const short model : {short(3), short(9)}) {
        // The ideal-gas heat capacities by the job's polynomial (0) and by the DIPPR equations
        // (1, a new job's default).
        for (const short cpOption : {short(0), short(1)}) {
            JobFixture job;
            tav::test::JobSettings s;
            s.kModel = model;
            job.writeJob({JobFixture::componentId("110-54-3"), JobFixture::componentId("142-82-5")},
                         s);
            job.load();
            ASSERT_EQ(nc, 2);
            CP_option = cpOption;
            const std::string name =
                "model " + std::to_string(model) + " heat capacities " + std::to_string(cpOption);
            const double temps[] = {665.0, 720.0};
            std::vector<float> fresh[2], flash[2];
            for (int k = 0; k < 2; ++k) {
                fresh[k] = keptTermsProperties(temps[k]);
                flash[k] = keptTermsFlash(temps[k]);
            }
            ASSERT_NE(fresh[0], fresh[1]) << name;
            ASSERT_EQ(flash[0][0], 0.0f) << name;
            ASSERT_GT(flash[0][6], 0.0f) << name; // two phases at 665 R and 20 psia
            ASSERT_LT(flash[0][6], 1.0f) << name;
            {
                const tav::SameTemperatureTerms terms;
                for (const int k : {0, 1, 0, 0, 1}) {
                    EXPECT_EQ(keptTermsProperties(temps[k]), fresh[k]) << name << " T " << temps[k];
                    EXPECT_EQ(keptTermsFlash(temps[k]), flash[k]) << name << " T " << temps[k];
                }
            }
            // The job's constants change between two scopes (a larger ideal-gas heat capacity
            // and a larger Soave slope of n-hexane), with no evaluation between: the next scope
            // forms its terms from the new ones, as an evaluation outside a scope then does.
            {
                const tav::SameTemperatureTerms terms;
                (void)keptTermsProperties(temps[0]);
            }
            cmp[0]->ighc[0] *= 1.1f;
            if (chc[0])
                chc[0]->dighc[0] *= 1.1f;
            srk_ptr->kappa[0] *= 1.1f;
            std::vector<float> kept;
            {
                const tav::SameTemperatureTerms terms;
                kept = keptTermsProperties(temps[0]);
            }
            const std::vector<float> changed = keptTermsProperties(temps[0]);
            for (std::size_t k = 0; k < 3; ++k) // the liquid's enthalpy, entropy and Z
                EXPECT_NE(changed[k], fresh[0][k]) << name << " property " << k;
            EXPECT_EQ(kept, changed) << name;
        }
    }
    CP_option = savedOption;
}

} // namespace
