// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The jacket utility's outlet temperature (Get_Util_Tout) when the utility's flash cannot
/// converge: the outlet temperature keeps its starting value, and the run's warnings name the
/// unit, instead of the vessel taking the flash's last trial as the utility's outlet. The
/// fallback is a warning: the unit's status stays as it was.
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "testing/job/JobRun.h"
#include "unitops/reactors/JacketHeat.h"

#include <algorithm>
#include <string>

namespace jacket_utility_flash_test {

using JacketUtilityJob = tav::test::JobRun;

TEST_F(JacketUtilityJob, UnconvergedUtilityFlashKeepsTheStartAndIsNamed)
{
    open("components 62\nmodel SRK SRK\nstream 1 T 700 P 200 flows 50\n");
    // 50 lbmol/h of liquid water at 700 R and 200 psia (it boils near 841 R there) against a
    // vessel at 540 R through U A = 100 x 40 Btu/(h R), the outlet started at 650 R.
    float water[200] = {50.0f}, h = 0.0f;
    const double Hin = enthalpy(water, 700.0, 200.0, 0, &h);
    const std::string warning = "Warning: Unit 7 jacket utility outlet: the flash did not "
                                "converge; its outlet temperature keeps its starting value.";
    struct Case
    {
        const char* name;
        double Hin;
        bool converges;
    };
    // The second utility carries 1e12 Btu/h more than liquid water can: 2e10 Btu/lbmol, far past
    // the highest temperature the enthalpy flash searches (100000 R).
    const Case cases[] = {{"liquid water", Hin, true}, {"enthalpy past the range", 1e12, false}};
    const float unitId = uspec[1], unitStatus = uspec[0];
    uspec[1] = 7.0f; // the unit being calculated
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tav::clearRunWarnings();
        uspec[0] = 0.0f;
        float Tout = 650.0f, vf = -1.0f;
        Get_Util_Tout(water, c.Hin, 700.0, 200.0, 540.0, 100.0, 40.0, &Tout, &vf);
        const auto& noted = tav::runWarnings();
        const bool named = std::find(noted.begin(), noted.end(), warning) != noted.end();
        EXPECT_EQ(uspec[0], 0.0f);
        if (c.converges) {
            // Cooled towards the vessel, a liquid still.
            EXPECT_FALSE(named);
            EXPECT_GT(Tout, 540.0f);
            EXPECT_LT(Tout, 700.0f);
            EXPECT_EQ(vf, 0.0f);
        } else {
            EXPECT_TRUE(named);
            EXPECT_EQ(Tout, 650.0f);
            EXPECT_EQ(vf, 0.0f);
        }
    }
    uspec[1] = unitId;
    uspec[0] = unitStatus;
    tav::clearRunWarnings();
}

} // namespace jacket_utility_flash_test
