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

} // namespace
