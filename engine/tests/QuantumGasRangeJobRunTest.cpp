// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantum gases under the cubic equations and BWRS, as a user's run has them (written by
/// tavjob, run with "VQ5 <job> /R"): a valve lets hydrogen or helium down from a high pressure;
/// the range table names, once a run, a feed whose equation's compressibility factor departs
/// from the gas's own by its virial coefficients by more than 2 %, with both factors, in
/// ErrSum.Txt and the report, and keeps quiet where the equation holds (a low pressure, the Soave
/// equation's hydrogen, a gas of no such coefficients).
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace quantum_gas_range {

class QuantumGasRange : public tav::test::ProgramJobRun
{
protected:
    std::string file(const std::string& name) const
    {
        std::string text;
        tav::readFile(folder + "/" + name, text);
        return text;
    }
};

/// The occurrences of `words` in `text`.
int count(const std::string& text, const std::string& words)
{
    int n = 0;
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
        ++n;
    return n;
}

/// The two compressibility factors the warning prints for the gas ("... gives at 311 K and 34.5
/// MPa as Z 1.1547, 4.1 % below the Z 1.2043 of its ..."); false where it names none.
bool printedFactors(const std::string& text, const std::string& gas, double* model, double* virial)
{
    const std::size_t at = text.find("its quantum gas " + gas + " (");
    if (at == std::string::npos)
        return false;
    const std::size_t as = text.find(" as Z ", at);
    const std::size_t the = text.find(" the Z ", as);
    if (as == std::string::npos || the == std::string::npos)
        return false;
    *model = std::strtod(text.c_str() + as + 6, nullptr);
    *virial = std::strtod(text.c_str() + the + 7, nullptr);
    return true;
}

// The gases' own factors at the feed's 100 F (311.0 K), by hand from Z = 1 + B rho + C rho^2,
// rho = P / (Z R T), R = 8.31446 cm3 MPa/(mol K), with the compiled measured virial coefficients
// at 311 K: hydrogen B 14.95 cm3/mol (14.8 at 300 K, 15.5 at 350 K), C 317 cm6/mol2 (320 at 300
// K, 290 at 400 K); helium B 11.77 cm3/mol (11.8 at 300 K, 11.5 at 400 K), C 116 cm6/mol2.
// Hydrogen at 5000 psia (34.47 MPa): Z 1.2043, where rho 0.01107 mol/cm3, B rho 0.166 and
// C rho^2 0.039; its measured Z there is about 1.205 (its density 1.393 lb/ft3). At 3000 psia
// 1.1226, 1000 psia 1.0404, 300 psia 1.0120. Helium at 5000 psia 1.1518 (C rho^2 0.016), 3000
// psia 1.0924, 1000 psia 1.0312, 300 psia 1.0094. Peng-Robinson's hydrogen lies some 4 % below
// at 5000 psia, BWRS's 11 % above; the Soave equation's within 0.1 %.
TEST_F(QuantumGasRange, AQuantumGasFarFromItsVirialFactorIsNamed)
{
    const struct
    {
        const char* name;
        const char* models;
        const char* components;
        const char* flows;
        const char* printed; ///< the gas's name as the run prints it; nullptr: none judged
        double psia;
        double virialZ; ///< by hand, above
        bool warned;
        const char* modelName; ///< the model as the warning names it, its family's words first
    } cases[] = {
        {"H2PR5", "PR PR", "hydrogen", "100", "Hydrogen", 5000, 1.2043, true,
         "the enthalpy model PR (Peng-Robinson)"},
        {"H2PR3", "PR PR", "hydrogen", "100", "Hydrogen", 3000, 1.1226, true,
         "the enthalpy model PR (Peng-Robinson)"},
        // 1.7 % below at 1000 psia, within the bound; 0.6 % at 300 psia.
        {"H2PR1", "PR PR", "hydrogen", "100", "Hydrogen", 1000, 1.0404, false,
         "the enthalpy model PR (Peng-Robinson)"},
        {"H2PR03", "PR PR", "hydrogen", "100", "Hydrogen", 300, 1.0120, false,
         "the enthalpy model PR (Peng-Robinson)"},
        {"H2PRSV5", "PRSV PRSV", "hydrogen", "100", "Hydrogen", 5000, 1.2043, true,
         "the enthalpy model PRSV"},
        {"H2SRK5", "SRK SRK", "hydrogen", "100", "Hydrogen", 5000, 1.2043, false,
         "the enthalpy model SRK (Soave-Redlich-Kwong)"},
        {"H2SRK3", "SRK SRK", "hydrogen", "100", "Hydrogen", 3000, 1.1226, false,
         "the enthalpy model SRK (Soave-Redlich-Kwong)"},
        {"H2BW5", "BWRS BWRS", "hydrogen", "100", "Hydrogen", 5000, 1.2043, true,
         "the enthalpy model BWRS"},
        {"H2BW3", "BWRS BWRS", "hydrogen", "100", "Hydrogen", 3000, 1.1226, true,
         "the enthalpy model BWRS"},
        {"H2BW1", "BWRS BWRS", "hydrogen", "100", "Hydrogen", 1000, 1.0404, false,
         "the enthalpy model BWRS"},
        {"H2BW03", "BWRS BWRS", "hydrogen", "100", "Hydrogen", 300, 1.0120, false,
         "the enthalpy model BWRS"},
        {"HEPR5", "PR PR", "helium-4", "100", "Helium-4", 5000, 1.1518, true,
         "the enthalpy model PR (Peng-Robinson)"},
        {"HEPR3", "PR PR", "helium-4", "100", "Helium-4", 3000, 1.0924, true,
         "the enthalpy model PR (Peng-Robinson)"},
        {"HEPR03", "PR PR", "helium-4", "100", "Helium-4", 300, 1.0094, false,
         "the enthalpy model PR (Peng-Robinson)"},
        {"HEBW1", "BWRS BWRS", "helium-4", "100", "Helium-4", 1000, 1.0312, true,
         "the enthalpy model BWRS"},
        {"HEBW5", "BWRS BWRS", "helium-4", "100", "Helium-4", 5000, 1.1518, true,
         "the enthalpy model BWRS"},
        {"HESRK3", "SRK SRK", "helium-4", "100", "Helium-4", 3000, 1.0924, false,
         "the enthalpy model SRK (Soave-Redlich-Kwong)"},
        // Under another enthalpy model the densities are still the K-value equation's: its row
        // names it.
        {"H2PRLK5", "PR LEEK", "hydrogen", "100", "Hydrogen", 5000, 1.2043, true,
         "the K-value model PR (Peng-Robinson)"},
        // A vapour mostly of hydrogen is judged on the gas alone at the stream's state.
        {"H2C1PR5", "PR PR", "hydrogen methane", "90 10", "Hydrogen", 5000, 1.2043, true,
         "the enthalpy model PR (Peng-Robinson)"},
        // Hydrogen short of half the stream, and neon, are not judged.
        {"H2N2PR5", "PR PR", "hydrogen nitrogen", "40 60", nullptr, 5000, 0.0, false,
         "the enthalpy model PR (Peng-Robinson)"},
        {"NEPR5", "PR PR", "neon", "100", nullptr, 5000, 0.0, false,
         "the enthalpy model PR (Peng-Robinson)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents " + c.components +
                             "\nmodel " + c.models + "\nstream 1 T 100F P " +
                             std::to_string(int(c.psia)) + "psia flows lbmol/h " + c.flows +
                             "\nunit 1 VALV in 1 out 2 set 2=100\n");
        ASSERT_EQ(run(), 0) << log;
        const std::string summary = file("ErrSum.Txt"), report = file(std::string(c.name) + ".doc");
        double model = 0.0, virial = 0.0;
        const bool named = c.printed && printedFactors(summary, c.printed, &model, &virial);
        if (!c.warned) {
            EXPECT_EQ(summary.find("its quantum gas"), std::string::npos) << summary;
            continue;
        }
        ASSERT_TRUE(named) << summary;
        EXPECT_NEAR(virial, c.virialZ, 0.002) << summary;
        EXPECT_GT(std::fabs(model / virial - 1.0), 0.02) << summary;
        // The equation's factor of the gas alone: the feed's own where the feed is the gas.
        if (std::string(c.flows) == "100")
            EXPECT_NEAR(model, tav::test::printedNumber(report, "Z factor"), 0.002) << report;
        EXPECT_EQ(count(summary, "its quantum gas " + std::string(c.printed) + " ("), 1) << summary;
        EXPECT_NE(summary.find("stream 1 (a feed of unit 1)"), std::string::npos) << summary;
        EXPECT_NE(summary.find(std::string(c.modelName) + " ("), std::string::npos) << summary;
        EXPECT_NE(summary.find("; its values are kept."), std::string::npos) << summary;
        // At 100 F the Soave equation holds both gases within the bound (hydrogen's Z 1.2054 at
        // 5000 psia, as the H2SRK5 job prints it): the warning names it.
        EXPECT_NE(summary.find("the Soave equation (model SRK SRK) holds its compressibility"),
                  std::string::npos)
            << summary;
        EXPECT_NE(report.find("its quantum gas " + std::string(c.printed) + " ("),
                  std::string::npos)
            << report;
    }
}

// The virial reference itself against the measured hydrogen: at 100 F and 5000 psia its density
// is about 1.393 lb/ft3 (Z 1.205); the hand value 1.2043 above lies within 0.2 % of it, and
// Peng-Robinson's feed, which the warning names, prints the equation's 1.4535 lb/ft3 (2.016 x
// 5000 / (10.7316 x 559.67 x 1.1547)), 4 % above it, and BWRS's 1.2544 lb/ft3, 10 % below.
TEST_F(QuantumGasRange, TheNamedFeedPrintsTheEquationsDensity)
{
    const struct
    {
        const char* name;
        const char* models;
        double density; ///< lb/ft3, by hand from the equation's Z
    } cases[] = {
        {"DPR", "PR PR", 2.01588 * 5000.0 / (10.7316 * 559.67 * 1.1547)},
        {"DBW", "BWRS BWRS", 2.01588 * 5000.0 / (10.7316 * 559.67 * 1.3380)},
    };
    constexpr double MeasuredDensity = 1.393; // lb/ft3
    EXPECT_NEAR(2.01588 * 5000.0 / (10.7316 * 559.67 * 1.2043), MeasuredDensity,
                0.003 * MeasuredDensity);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents hydrogen\nmodel " + c.models +
                             "\nstream 1 T 100F P 5000psia flows lbmol/h 100\n"
                             "unit 1 VALV in 1 out 2 set 2=100\n");
        ASSERT_EQ(run(), 0) << log;
        const auto d = tav::test::printedDensities(file(std::string(c.name) + ".doc"));
        ASSERT_EQ(d.count(1), 1u);
        EXPECT_NEAR(d.at(1), c.density, 0.002 * c.density);
        EXPECT_GT(std::fabs(d.at(1) / MeasuredDensity - 1.0), 0.03);
        EXPECT_EQ(count(file("ErrSum.Txt"), "its quantum gas Hydrogen ("), 1);
    }
}

} // namespace quantum_gas_range
