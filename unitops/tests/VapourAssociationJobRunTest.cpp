// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Acetic acid vapour as a user's job runs it: written by tavjob, the job's vapour-association
/// option set as the thermodynamic options leave it, run by "VQ5 <job> /R" and read from the
/// stream summary the program writes.
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

/// The value of the row label in the "Vapor only" block of the program's STREAMS.CSV for
/// stream id; -1 when not found.
double vapourRowValue(const std::string& csv, const std::string& label, int id)
{
    const auto table = tav::test::CsvTableReader::parse(csv);
    EXPECT_EQ(table.fault(), "");
    const std::string cell = table.cell("Stream ID", std::to_string(id), "Vapor only: " + label);
    return cell.empty() ? -1.0 : std::stod(cell);
}

class VapourAssociationRun : public tav::test::JobRun
{
};

// Acetic acid vapour at 400 K and 1 atm, flashed in a drum, once without and once with the
// vapour-association option: the printed vapour volume of the associating job is the plain one
// over 1 + y2 (the vapour's Z on the apparent moles falls by that factor), y2 the dimer fraction
// of the monomer-dimer equilibrium of Marek and Standart (Collect. Czech. Chem. Commun. 19 (1954)
// 1074), log10 K [1/mmHg] = 3166/T - 10.4205: K P = 2.3735 at 760 mmHg, y1 from
// K P y1^2 + y1 = 1 is 0.4718, y2 = 0.5282, so the volume falls by the factor 1/1.5282 = 0.6544.
TEST_F(VapourAssociationRun, AceticAcidVapourVolumeCarriesTheDimers)
{
    const double KP = std::pow(10.0, 3166.0 / 400.0 - 10.4205) * 760.0;
    const double y1 = (std::sqrt(1.0 + 4.0 * KP) - 1.0) / (2.0 * KP);
    ASSERT_NEAR(y1, 0.4718, 1e-3);
    const double y2 = KP * y1 * y1;
    double volume[2] = {0.0, 0.0};
    for (int association = 0; association < 2; ++association) {
        fresh();
        const int status = runProgram("components 188\nmodel SRK SRK\n"
                                      "stream 1 T 400K P 1atm flows 1000\n"
                                      "unit 1 FLAS in 1 out 2 3 set 2=2 3=400K 4=1atm\n",
                                      {}, [&] { mvass = short(association); });
        ASSERT_EQ(status, 0) << log;
        EXPECT_EQ(mvass, association);
        std::string csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv));
        // Stream 2, the drum's vapour.
        volume[association] = vapourRowValue(csv, "Actual vol ft3/hr", 2);
        ASSERT_GT(volume[association], 0.0) << csv;
    }
    // The plain vapour near the ideal gas: 1000 lbmol/h x 10.7316 x 720 R / 14.696 psia.
    EXPECT_NEAR(volume[0], 1000.0 * 10.7316 * 720.0 / 14.696, 0.03 * 525770.0);
    EXPECT_NEAR(volume[1] / volume[0], 1.0 / (1.0 + y2), 2e-3);
}

// Liquid acetic and propionic acid (and water beside them) at 77 F and 50 psia in the
// latent-heat model: a liquid's enthalpy is its heat of formation there. The NIST WebBook's
// liquid heats of formation: acetic acid -484.3 kJ/mol, propionic acid -510.7, water -285.83.
// The acids' saturated vapours are nine tenths dimers: their liquids lie below the monomer's
// ideal gas (-432.8 and -455.7) by the latent heat to that vapour (about 23 and 30 kJ/mol) and
// the dimers' heat of association (about 27 kJ/mol); with the latent heat alone acetic acid came
// out at -455.6 kJ/mol and propionic acid at -484.2.
TEST_F(VapourAssociationRun, LiquidCarboxylicAcidsHoldTheirHeatsOfFormation)
{
    struct Case
    {
        const char* flows;
        double kJPerMol;
    };
    const Case cases[] = {{"1 0 0", -484.3}, {"0 1 0", -510.7}, {"0 0 1", -285.83}};
    std::string job = "components acetic_acid propionic_acid water\nmodel NRTL LATE\n";
    for (int k = 0; k < 3; ++k)
        job += "stream " + std::to_string(2 * k + 1) + " T 77F P 50 flows " + cases[k].flows +
               "\nunit " + std::to_string(k + 1) + " DIVI in " + std::to_string(2 * k + 1) +
               " out " + std::to_string(2 * k + 2) + " set 2=1\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    // 1 Btu/lbmol is 2.326 J/mol.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(cases[k].flows);
        EXPECT_NEAR(stream(2 * k + 2).enthalpy * 2.326e-3, cases[k].kJPerMol, 2.0);
    }
}

} // namespace
