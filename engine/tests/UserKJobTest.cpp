// SPDX-License-Identifier: GPL-3.0-or-later
// The user K-value model (USRK) as a user's run uses it: a job written by tavjob, run by the
// program with "VQ5 <job> /R", whose USRK.TXT computes K = Psat / P from Antoine constants. The
// flash is checked against a Raoult's-law flash solved here with the same constants.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <string>

namespace {

// Propane, n-butane, n-pentane; user K values; an isothermal drum at 594 R (330 K), 100 psia.
const char* const UserKJobText = "job USRKJOB\n"
                                 "components 4 6 34\n"
                                 "model 35 3\n"
                                 "stream 1 T 594 P 100 flows 10 10 10\n"
                                 "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=594 4=100\n";

// Antoine constants, log10(p / mmHg) = A - B / (t / C + C), of propane, n-butane and n-pentane
// (Reid, Prausnitz and Poling, The Properties of Gases and Liquids, appendix A).
const double A[3] = {6.80398, 6.80896, 6.87632};
const double B[3] = {803.810, 935.860, 1075.780};
const double C[3] = {246.990, 238.730, 233.205};

// The same K values in the user's language: declarations, a loop, if/else, the evaluation's
// temperature and pressure, its liquid composition read and the K values handed back.
const char* const UserK = "Tavrino_Link USRK\n"
                          "{\n"
                          "    float x[3], K[3], A[3], B[3], C[3];\n"
                          "    float T, P, TC, Pmm;\n"
                          "    int i, n;\n"
                          "    A[0] = 6.80398; B[0] = 803.810; C[0] = 246.990;\n"
                          "    A[1] = 6.80896; B[1] = 935.860; C[1] = 238.730;\n"
                          "    A[2] = 6.87632; B[2] = 1075.780; C[2] = 233.205;\n"
                          "    n = VQ_No_Of_Components();\n"
                          "    T = VQ_Get_Value(5, 0, 0, 0);   // R\n"
                          "    P = VQ_Get_Value(6, 0, 0, 0);   // psia\n"
                          "    VQ_Float_Array_Function(3, 0, 0, x);\n"
                          "    TC = T / 1.8 - 273.15;\n"
                          "    Pmm = P * 51.714933;\n"
                          "    for (i = 0; i < n; i++) {\n"
                          "        if (P > 0) {\n"
                          "            K[i] = pow(10.0, A[i] - B[i] / (TC + C[i])) / Pmm;\n"
                          "        } else {\n"
                          "            K[i] = 1;\n"
                          "        }\n"
                          "    }\n"
                          "    VQ_Float_Array_Function(4, 0, 0, K);\n"
                          "}\n";

class UserKJob : public tav::test::ProgramJobRun
{
protected:
    void SetUp() override { writeJob("USRKJOB", UserKJobText); }
};

TEST_F(UserKJob, FlashEqualsRaoultsLawWithTheUsersConstants)
{
    home.writeFile("jobs/USRKJOB/USRK.TXT", UserK);
    ASSERT_EQ(run(), 0) << log;

    // Raoult's law at 330 K (56.85 C) and 100 psia (5171.4933 mmHg); Rachford-Rice by bisection.
    const double t = 594.0 / 1.8 - 273.15, pmm = 100.0 * 51.714933;
    double K[3], z = 1.0 / 3.0;
    for (int i = 0; i < 3; ++i)
        K[i] = std::pow(10.0, A[i] - B[i] / (t + C[i])) / pmm;
    const auto rr = [&](double beta) {
        double f = 0.0;
        for (double k : K)
            f += z * (k - 1.0) / (1.0 + beta * (k - 1.0));
        return f;
    };
    double lo = 0.0, hi = 1.0;
    ASSERT_GT(rr(lo), 0.0);
    ASSERT_LT(rr(hi), 0.0);
    for (int n = 0; n < 200; ++n)
        (rr(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
    const double beta = 0.5 * (lo + hi);

    const auto records = streams();
    const SBUFFER &vapour = records.at(2), &liquid = records.at(3);
    EXPECT_NEAR(vapour.total_flow / 30.0, beta, 1e-5);
    for (int i = 0; i < 3; ++i) {
        const double y = z * K[i] / (1.0 + beta * (K[i] - 1.0));
        EXPECT_NEAR(vapour.comp_flow[i] / 30.0, beta * y, 1e-5) << i;
        EXPECT_NEAR(liquid.comp_flow[i] / 30.0, (1.0 - beta) * y / K[i], 1e-5) << i;
    }
    EXPECT_NEAR(vapour.temperature, 594.0, 1e-3);
    EXPECT_NEAR(vapour.pressure, 100.0, 1e-3);
}

TEST_F(UserKJob, SyntaxErrorStopsTheRun)
{
    // Line 4 holds 1e5: the integer 1 followed by the name e5.
    home.writeFile("jobs/USRKJOB/USRK.TXT",
                   "Tavrino_Link USRK\n{\n    float T;\n    T = 1e5;\n}\n");
    EXPECT_NE(run(), 0) << "the run ends with an error of the unit";
    EXPECT_NE(log.find("Syntax Error, near line 4"), std::string::npos) << log;
    // The flash evaluates its K values many times: the box is shown once while the run
    // calculates the unit and once more for the report after it, not at every evaluation.
    std::size_t boxes = 0;
    for (auto at = log.find("box [Syntax Error]"); at != std::string::npos;
         at = log.find("box [Syntax Error]", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 2u) << log;
    EXPECT_NE(log.find("CALC 1, Syntax Error, near line 4"), std::string::npos) << log;
    std::string results;
    ASSERT_TRUE(tav::readFile(folder + "/USRKJOB.TM2", results));
    EXPECT_NE(results.find("Syntax Error, near line 4\n"), std::string::npos) << results;
}

} // namespace
