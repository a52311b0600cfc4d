// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The aqueous partial-pressure K model with Antoine data: concentration, dilute limit and the
/// Henry components.
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/ModelAvailability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

class PpaqJob : public testing::Test
{
protected:
    void SetUp() override
    {
        w = m_job.add(62, 647.1, 22.064e6, 0.344);
        s = m_job.add(1000, 400.0, 5e6, 0.2);
        m_job.rec(w).mw = 18.0f;
        m_job.rec(s).mw = 36.0f;
        posit.p62 = w;
        posit.p63 = -1;
        // psia (unit 0), temperatures in R (unit 0), weight basis, two concentrations, Antoine
        ppa_ptr = new PPA_INT {0, 0, 0, 1000, 2, 0, 1};
        ppa_wsol = new float[2] {0.0f, 50.0f};
        asol = new float[2] {1.0f, 3.0f}; // log10 p = A - B/t
        bsol = new float[2] {0.0f, 0.0f};
        ah2o = new float[2] {2.0f, 0.0f};
        bh2o = new float[2] {0.0f, 0.0f};
    }
    void TearDown() override
    {
        delete ppa_ptr;
        ppa_ptr = nullptr;
        for (float** a : {&ppa_wsol, &asol, &bsol, &ah2o, &bh2o}) {
            delete[] * a;
            *a = nullptr;
        }
    }
    tav::test::ThermoTestJob m_job;
    short w = 0, s = 0;
};

TEST_F(PpaqJob, PartialPressuresAtTheSolutionConcentration)
{
    // x = (0.8 water, 0.2 solute): weight percent 100 * 0.2 * 36 / (0.8 * 18 + 0.2 * 36) = 33.33;
    // A_sol = 1 + 2 * 33.33/50 = 2.3333, p = 10^2.3333 psia; A_h2o = 2 - 2 * 33.33/50 = 0.6667.
    float x[2] = {0.8f, 0.2f}, y[2] = {0.5f, 0.5f}, K[2] = {};
    kppaq(y, x, 600.0, 100.0, K);
    EXPECT_NEAR(K[s], std::pow(10.0, 1.0 + 2.0 / 1.5) / 100.0 / 0.2, 1e-3 * K[s]);
    EXPECT_NEAR(K[w], std::pow(10.0, 2.0 - 2.0 / 1.5) / 100.0 / 0.8, 1e-3 * K[w]);
    // a vanishing solute: z = 1e-5
    float dilute[2] = {1.0f, 0.0f};
    kppaq(y, dilute, 600.0, 100.0, K);
    EXPECT_NEAR(K[s], 10.0 / 100.0 / 1e-5, 1e-2);
}

} // namespace
