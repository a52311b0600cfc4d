// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's stage K-values on a job's components (methane,
/// ethane, propane, n-butane; SRK): the job's K-values at the stage's conditions, K = 1 for a
/// component absent from both phases, and the three-phase switch of the stage range restored.
#include "previous/legacycalc/columns/ScKValues.h"

#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "previous/legacycalc/columns/ScState.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq4::scd::sc_kvalues_test {

class PreviousScdsKValues : public vq4::test::PreviousRunFixture
{
};

TEST_F(PreviousScdsKValues, StageKValuesOfTheJobsModel)
{
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 MIXE in 1 out 2 set 2=400\n");
    start();
    scds_reset_state();
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), direct(200, 0.0f), sp(200, 0.0f);
    const float v[4] = {2, 10, 5, 1}, l[4] = {0.5f, 6, 20, 30};
    for (int i = 0; i < 4; ++i) {
        V[std::size_t(i)] = v[i];
        L[std::size_t(i)] = l[i];
    }
    const short kept3 = i3pf;
    scds_stage_kvalues(3, V.data(), L.data(), 600.0, 400.0, K.data());
    std::vector<float> V2 = V, L2 = L;
    MDL_KVL(V2.data(), L2.data(), 600.0, 400.0, direct.data(), sp.data());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(K[std::size_t(i)], direct[std::size_t(i)], 1e-6f * direct[std::size_t(i)]) << i;
    EXPECT_GT(K[0], K[3]) << "methane is the lighter";
    EXPECT_EQ(i3pf, kept3);
    // Methane absent from both phases: K = 1.
    V[0] = L[0] = 0.0f;
    scds_stage_kvalues(3, V.data(), L.data(), 600.0, 400.0, K.data());
    EXPECT_EQ(K[0], 1.0f);
    scds_reset_state();
}

} // namespace vq4::scd::sc_kvalues_test
