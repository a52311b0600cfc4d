// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's reaction terms on one liquid-phase equilibrium
/// reaction A = B with K = 2 (ln K = A = ln 2): the formation by the extent, the equilibrium
/// residual ln(xB / xA) - ln 2 worked by hand, its scale, and a reaction switched off on a stage.
#include "previous/legacycalc/columns/ScReactionTerms.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "previous/legacycalc/columns/ScState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vq4::scd::sc_reaction_terms_test {

struct OneReaction
{
    short savedNc = ::nc, savedNrx = ::nrx, savedNcr = ::ncr;
    std::unique_ptr<RDIST> table = std::make_unique<RDIST>();
    float stoichiometry[4] = {0, 0, -1, 1}; // reaction 0 kinetic (no extent), reaction 1 A = B
    short disabled[4] = {0, 0, 0, 1};       // two stages x two reactions: off on stage 2
    OneReaction()
    {
        ::nc = 2;
        ::nrx = 2;
        ::ncr = 2;
        *table = RDIST {};
        table->comp[0] = 1;
        table->comp[1] = 2;
        table->kind[0] = 0;
        table->kind[1] = 1;
        table->int_a[1] = 0; // liquid basis: mole fractions
        table->real[0][1] = float(std::log(2.0));
        kr = table.get();
        xsto = stoichiometry;
        Rxn_disable = disabled;
        scds_reset_state();
        nstage = 2;
        nerxn = 1;
        ibrow = 6;
        nc2 = 4;
        ic = 2;
        scds_alloc_arrays();
        for (int j = 0; j < 2; ++j) {
            t[j] = 600.0f;
            p[j] = 14.696f;
            at(fl, j, 0) = 1.0f;
            at(fl, j, 1) = 3.0f;
            at(fv, j, 0) = at(fv, j, 1) = 1.0f;
        }
        er_rate[0] = 0.4f;
        er_rate[1] = 0.7f;
    }
    ~OneReaction()
    {
        scds_free_arrays();
        scds_reset_state();
        kr = nullptr;
        xsto = nullptr;
        Rxn_disable = nullptr;
        ::nc = savedNc;
        ::nrx = savedNrx;
        ::ncr = savedNcr;
    }
};

TEST(PreviousScdsReactionTerms, FormationAndEquilibriumResiduals)
{
    OneReaction r;
    double formed = 0.0;
    rxn_extent_formation(0, 1, &formed);
    EXPECT_NEAR(formed, -0.4, 1e-7) << "A consumed by the extent";
    rxn_extent_formation(0, 2, &formed);
    EXPECT_NEAR(formed, 0.4, 1e-7);
    rxn_extent_formation(1, 2, &formed);
    EXPECT_EQ(formed, 0.0) << "switched off on stage 2";

    // xB / xA = 3 against K = 2; fconst above 1 scales by 1, below 1 by itself.
    for (float f : {3.0f, 0.5f}) {
        fconst = f;
        float res[1] = {9};
        short flag[1] = {9};
        rxn_eq_residuals(0, res, flag);
        EXPECT_NEAR(res[0], (std::log(3.0) - std::log(2.0)) * std::min(1.0f, f), 1e-6) << f;
        EXPECT_EQ(flag[0], 0);
    }
    // Off on stage 2: the residual is the extent itself, marked linear.
    float res[1] = {9};
    short flag[1] = {0};
    rxn_eq_residuals(1, res, flag);
    EXPECT_EQ(res[0], 0.7f);
    EXPECT_EQ(flag[0], 1);
}

} // namespace vq4::scd::sc_reaction_terms_test
