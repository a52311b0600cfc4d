// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PSRK, ESD and SAFT K-value models in a flash drum of a job written by tavjob and run as a
/// user's run: the bubble pressure of a pure liquid at its temperature is the published vapour
/// pressure.
#include "testing/job/JobRun.h"

#include <cmath>
#include <string>

namespace {

using tav::test::JobRun;

constexpr double PaToPsia = 1.0 / 6894.757293168;

/// ChemSep 8.32 vapour-pressure correlations (DIPPR 101, P [Pa] = exp(A + B/T + C ln T + D T^E),
/// T in K), fits to experimental data by Kooijman and Taylor.
double dippr101(const double (&a)[5], double TK)
{
    return std::exp(a[0] + a[1] / TK + a[2] * std::log(TK) + a[3] * std::pow(TK, a[4]));
}

constexpr double MethanolPsat[5] = {73.40342, -6548.076, -7.409987, 5.72492e-06, 2};
constexpr double HexanePsat[5] = {71.56625, -5848.968, -7.46028, 5.0823e-06, 2};

struct RunCase
{
    const char* name;
    short model;
    short component; ///< system database id
    const double (*psat)[5];
    double TK;
    double tolerance; ///< relative, the accuracy of the model for the component
};

class EosModelRun : public JobRun, public testing::WithParamInterface<RunCase>
{
};

// Flash drum mode 4: vapour fraction 0 at the given temperature; the drum finds the pressure.
TEST_P(EosModelRun, FlashDrumFindsThePublishedVapourPressure)
{
    const RunCase c = GetParam();
    const double T = c.TK * 1.8;
    open("components " + std::to_string(c.component) + "\nmodel " + std::to_string(c.model) +
         " 3\nstream 1 T " + std::to_string(c.TK) + "K P 1atm flows 100\n" +
         "unit 1 FLAS in 1 out 2 3 set 2=4 3=0 4=" + std::to_string(T) + "\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const double expected = dippr101(*c.psat, c.TK) * PaToPsia;
    const SBUFFER liquid = stream(3);
    EXPECT_NEAR(liquid.pressure / expected - 1.0, 0.0, c.tolerance)
        << c.name << ": " << liquid.pressure << " psia against " << expected;
    EXPECT_NEAR(liquid.temperature, T, 0.01);
}

// Methanol 117, n-hexane 53. PSRK: Mathias-Copeman alpha, 3 %; ESD with parameters estimated
// from Tc, Pc and the acentric factor, 5 %; SAFT with the parameters of Huang and Radosz (1990),
// 3 %.
INSTANTIATE_TEST_SUITE_P(Models,
                         EosModelRun,
                         testing::Values(RunCase {"PSRK", 29, 117, &MethanolPsat, 337.7, 0.03},
                                         RunCase {"ESD", 36, 53, &HexanePsat, 341.9, 0.05},
                                         RunCase {"SAFT", 37, 117, &MethanolPsat, 337.7, 0.03}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
