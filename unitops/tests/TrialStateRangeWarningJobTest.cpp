// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A property model used past its range is warned of only at a state the run reached: jobs run
/// as a user's batch run ("VQ5 /R") whose units evaluate their models past a range only on trial
/// states (a dynamic vessel's iterations, a flash's trials, a heater's search for its outlet)
/// say nothing of it in ErrSum.Txt; the same models at a feed, an outlet, a holdup or a state
/// inside a unit (a tube's profile) really past the range still warn, naming that state.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trial_state_range_warning_test {

using TrialStateRangeWarning = tav::test::JobRun;

TEST_F(TrialStateRangeWarning, NamesOnlyStatesTheRunReached)
{
    struct Case
    {
        const char* name;
        std::string job;
        bool calculated;                ///< the run ends normally (else a unit fails by name)
        std::vector<std::string> says;  ///< words ErrSum.Txt holds
        std::vector<std::string> never; ///< words it must not hold
    };
    const Case cases[] = {
        // Carbon dioxide held at 88 F (310.93 K, above its critical 304.13 K), fed dense at
        // 1500 psia: every state of the run lies within the ideal-gas heat capacity's range
        // (250 to 1200 K) and above the liquid density's lower end (216.58 K, the triple point).
        {"carbon dioxide vessel held at 88 F",
         "components carbon_dioxide\nmodel PR PR\nstream 1 T 88F P 1500psia flows 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=547.67 16=2 17=6.366 19=3 26=7 32=0 33=0\n"
         "charge 1 T 88F P 200psia vf 1 flows 1\ndynamic\nsegment 60 step 5\n",
         true,
         {},
         {"Carbon dioxide:", "193.15 K"}},
        // A carbon dioxide vessel held at 414 R = 230 K, below the heat capacity's lower end
        // 250 K by more than its margin (5 % of 250 K, 12.5 K), fed at 540 R: its holdup really
        // lies there.
        {"carbon dioxide vessel held at 230 K",
         "components carbon_dioxide\nmodel PR PR\nstream 1 T 540R P 100psia flows 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=414 16=2 17=6.366 19=3 26=7 32=0 33=0\n"
         "charge 1 T 540R P 50psia vf 1 flows 1\ndynamic\nsegment 10 step 5\n",
         true,
         {"Warning: Carbon dioxide: ideal-gas heat capacity at 230 K, outside its range 250 to "
          "1200 K. The holdup of dynamic vessel 1 at 5 min lies there."},
         {}},
        // Held at 540 R and fed at 230 K: its feed lies there.
        {"carbon dioxide vessel fed at 230 K",
         "components carbon_dioxide\nmodel PR PR\nstream 1 T 414R P 100psia flows 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=6.366 19=3 26=7 32=0 33=0\n"
         "charge 1 T 540R P 50psia vf 1 flows 1\ndynamic\nsegment 10 step 5\n",
         true,
         {"Warning: Carbon dioxide: ideal-gas heat capacity at 230 K, outside its range 250 to "
          "1200 K. Stream 1 at 5 min lies there."},
         {}},
        // A nitrogen cushion over water, water drained 1801.5 lb/h (100 lbmol/h) for an hour:
        // the cushion falls from 427 psia to about 300 psia (Boyle), nowhere near IAPWS-IF97's
        // 100 MPa (14504 psia).
        {"nitrogen cushion over water, drained",
         "components nitrogen water\nmodel PR PR\nsteamtables\n"
         "stream 1 T 80F P 500psia flows 0 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=10 19=3 26=1 29=1801.5 32=0 33=0\n"
         "charge 1 level T 540R P 427psia flows 5 200\ndynamic\nsegment 60 step 1\n",
         true,
         {},
         {"IAPWS-IF97", "MPa: past the range"}},
        // Water fed to the vessel at 22000 psia = 151.685 MPa (x 0.00689476 MPa/psia), past
        // region 1's 100 MPa: its feed lies there.
        {"water fed at 22000 psia",
         "components nitrogen water\nmodel PR PR\n"
         "stream 1 T 540R P 22000psia flows 0 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=10 19=3 26=1 29=180.15 32=0 33=0\n"
         "charge 1 level T 540R P 427psia flows 5 200\ndynamic\nsegment 10 step 5\n",
         true,
         {"Warning: Water, liquid enthalpy, entropy and density at 151.7 MPa: past the range of "
          "IAPWS-IF97 region 1 (to 100 MPa); its compression is taken at 100 MPa. Stream 1"},
         {}},
        // 0.001 lbmol/h of argon (cp 4.97 Btu/lbmol-R) cannot take 500000 Btu/h below 100000 R
        // (it takes some 500 Btu/h there): the heater fails by name, and its search's bracket
        // at 100000 R = 55556 K is no state of the run.
        {"argon heater whose duty no outlet takes",
         "components argon\nmodel PR PR\nstream 1 T 540R P 100psia flows 0.001\n"
         "unit 1 HTXR in 1 out 2 set 9=500000\n",
         false,
         {"the duty 500000 Btu/h would need an outlet above 100000 R"},
         {"55556 K", "Argon at"}},
        // 10 lbmol/h of argon given 500000 Btu/h: 540 R + 500000 / (10 x 4.9686) = 10603 R =
        // 5891 K, past its heat capacity's correlation (to 1000 K): the outlet lies there.
        {"argon heater whose outlet reaches 5891 K",
         "components argon\nmodel PR PR\nstream 1 T 540R P 100psia flows 10\n"
         "unit 1 HTXR in 1 out 2 set 9=500000\n",
         true,
         {"Warning: Argon at 5891 K: past its ideal-gas heat capacity's range (1000 K)."},
         {}},
        // A gas tube of 100 ft by 0.5 ft (0.7854 x 0.5^2 x 100 = 19.635 ft3) held to a profile
        // rising from 700 R to 4000 R = 2222 K at mid-length (9.8175 ft3) and falling back to
        // 700 R at its outlet: the butanes' heats of reaction are taken at the hot spot, past
        // their heat capacities' range (to 1000 K), which no outlet shows.
        {"tube whose profile peaks at 2222 K",
         "components n-butane isobutane nitrogen\nmodel PR PR\n"
         "stream 1 T 700R P 100psia flows 10 0 90\n"
         "unit 1 KREA in 1 out 2 set 2=2 3=1 4=4 5=100 9=19.635 10=100 11=0.5 12=1 13=1 15=20\n"
         "reaction 1 A 1 E 8000 nu 1=-1 2=1\nprofile 1 0 700 50 4000 100 700\n",
         true,
         {"Warning: N-butane at 2222 K: past its ideal-gas heat capacity's range (1000 K). The "
          "profile of unit 1 at 9.818 ft3 lies there.",
          "Warning: Isobutane at 2222 K: past its ideal-gas heat capacity's range (1000 K). The "
          "profile of unit 1 at 9.818 ft3 lies there."},
         {}},
        // The same tube peaking at 1700 R = 944 K, within the range: nothing is said.
        {"tube whose profile peaks at 944 K",
         "components n-butane isobutane nitrogen\nmodel PR PR\n"
         "stream 1 T 700R P 100psia flows 10 0 90\n"
         "unit 1 KREA in 1 out 2 set 2=2 3=1 4=4 5=100 9=19.635 10=100 11=0.5 12=1 13=1 15=20\n"
         "reaction 1 A 1 E 8000 nu 1=-1 2=1\nprofile 1 0 700 50 1700 100 700\n",
         true,
         {},
         {"heat capacity's range", "lies there"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.calculated)
            EXPECT_EQ(rc, 0) << log << summary;
        else
            EXPECT_NE(summary.find("Run ended with failures"), std::string::npos) << summary;
        for (const std::string& words : c.says)
            EXPECT_NE(summary.find(words), std::string::npos) << words << "\n" << summary;
        for (const std::string& words : c.never)
            EXPECT_EQ(summary.find(words), std::string::npos) << words << "\n" << summary;
    }
}

} // namespace trial_state_range_warning_test
