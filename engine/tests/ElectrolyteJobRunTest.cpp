// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Electrolyte jobs run as a user runs them: written by tavjob (components, species list, the job's
/// electrolyte file), run with "VQ5 <job> /R", and checked from the printed report alone: the pH
/// of water at 25 and 100 C, of 0.1 mol/kg acetic acid and of water under carbon dioxide against
/// pH values worked here from published constants; a sodium chloride and carbon dioxide brine
/// flashed at temperature and pressure, adiabatically and at its bubble point, with its element
/// and charge balances and its equilibria evaluated from the printed species, by the normal
/// flashes and by the job's electrolyte flash method.
#include "engine/tests/BrineTestJob.h"
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

namespace {

constexpr double WaterMol = 55.50837; // lbmol of water per 1000 lb

/// The numbers of the report by section ("STREAM SUMMARY", "ELECTROLYTE SPECIES", "Stream
/// Properties"), row label and stream id.
using ReportTable = std::map<std::string, std::map<std::string, std::map<int, double>>>;

bool isNumber(const std::string& t, double& v)
{
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return !t.empty() && end && *end == '\0';
}

ReportTable readReport(const std::string& text)
{
    ReportTable out;
    std::string section;
    std::vector<int> ids;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("STREAM SUMMARY", 0) == 0 || line.rfind("ELECTROLYTE SPECIES", 0) == 0 ||
            line.rfind("Stream Properties", 0) == 0) {
            section = line.substr(0, line.find_last_not_of(" \r") + 1);
            continue;
        }
        if (section.empty())
            continue;
        std::istringstream f(line);
        std::vector<std::string> tokens;
        for (std::string t; f >> t;)
            tokens.push_back(t);
        if (line.rfind("Stream ID", 0) == 0) {
            ids.clear();
            for (size_t k = 2; k < tokens.size(); ++k)
                ids.push_back(std::atoi(tokens[k].c_str()));
            continue;
        }
        if (ids.empty() || tokens.size() <= ids.size())
            continue;
        std::vector<double> values;
        for (size_t k = tokens.size() - ids.size(); k < tokens.size(); ++k) {
            double v = 0.0;
            if (!isNumber(tokens[k], v))
                break;
            values.push_back(v);
        }
        if (values.size() != ids.size())
            continue;
        std::string label;
        for (size_t k = 0; k + ids.size() < tokens.size(); ++k)
            label += (label.empty() ? "" : " ") + tokens[k];
        for (size_t k = 0; k < ids.size(); ++k)
            out[section][label][ids[k]] = values[k];
    }
    return out;
}

/// Writes the job with tavjob (its electrolyte file beside the description), runs it with
/// "VQ5 <job> /R" and returns its report; the run must end without failures.
std::string runJob(const tav::test::TempHome& home,
                   const std::string& name,
                   const std::string& description,
                   const std::string& ele)
{
    home.writeFile(name + ".ele", ele);
    const std::string text = home.writeFile(name + ".txt", description);
    const std::string folder = home.makeDir("jobs") + "/" + name;
    const std::string make = "TAVRINO_HOME=\"" + home.path() +
                             "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" + folder +
                             "\" > \"" + home.path() + "/tavjob.log\" 2>&1";
    std::string log;
    EXPECT_TRUE(tav::test::tavjobWrote(std::system(make.c_str())))
        << (tav::readFile(home.path() + "/tavjob.log", log), log);
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string run = "TAVRINO_HOME=\"" + home.path() +
                            "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                            home.path() + "/run.log\" 2>&1";
    const int raw = std::system(run.c_str());
    tav::readFile(home.path() + "/run.log", log);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
    EXPECT_NE(log.find("ran to completion"), std::string::npos) << log;
    EXPECT_EQ(log.find("not available"), std::string::npos) << log;
    std::string report;
    tav::readFile(folder + "/" + name + ".doc", report);
    return report;
}

// The reactions of the jobs' electrolyte files, with the constants of Edwards, Maurer, Newman and
// Prausnitz, AIChE J. 24 (1978) 966 (water, carbon dioxide in two steps, Henry's constant of CO2);
// NaCl(s) = Na+ + Cl- from the NBS Gibbs energies of formation (ln K = 3.6285 at 25 C).
const std::string Water = "3\n1005 -1\n1002 1\n1003 1\n";
const std::string WaterK = "140.932 -13445.9 -22.4773 0 0\n";
const std::string Carbonic = "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n3\n1014 -1\n1015 1\n1002 1\n";
const std::string CarbonicK = "235.482 -12092.1 -36.7816 0 0\n220.067 -12431.7 -35.4819 0 0\n";
const std::string HenryCO2 = "49 94.4914 -6789.04 -11.4519 -0.010454\n";
/// The brine jobs' electrolyte file: water, CO2 and NaCl with the reactions above, the Pitzer
/// model.
const std::string BrineEle = "1 4 1\n" + HenryCO2 + "1023\n" + Water + Carbonic +
                             "3\n1023 -1\n1021 1\n1022 1\n" + WaterK + CarbonicK +
                             "3.6285 0 0 0 0\n0\n";

TEST(ElectrolyteJobRun, PhOfWaterAceticAcidAndCarbonDioxideSolutions)
{
    tav::test::TempHome home;
    // Water at 25 C, 1 atm and at 100 C, 2 atm (liquid), each through a flash drum.
    const ReportTable water = readReport(runJob(
        home, "PUREW",
        "job PUREW\ncomponents 62\nmodel SRK SRK\nspecies 1005 1002 1003\nele PUREW.ele\n"
        "stream 1 T 298.15K P 1atm flows 55.50837\nstream 4 T 373.15K P 2atm flows 55.50837\n"
        "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n"
        "unit 2 FLAS in 4 out 5 6 set 2=2 3=373.15K 4=2atm\n",
        "0 1 0\n" + Water + WaterK + "0\n"));
    // pKw = 13.995 at 25 C and 12.26 at 100 C (Marshall and Franck, J. Phys. Chem. Ref. Data 10
    // (1981) 295; Bandura and Lvov, J. Phys. Chem. Ref. Data 35 (2006) 15); neutral water has
    // pH = pKw / 2 (activity coefficients 1 at I = 1e-7).
    const auto& ph = water.at("ELECTROLYTE SPECIES").at("pH");
    EXPECT_NEAR(ph.at(3), 13.995 / 2.0, 0.01);
    EXPECT_NEAR(ph.at(6), 12.26 / 2.0, 0.01);

    // 0.1 mol/kg acetic acid at 25 C. By hand: Ka = 1.754e-5 (Harned and Ehlers, J. Am. Chem.
    // Soc. 55 (1933) 652); a = a(H+) = a(Ac-) = sqrt(Ka (0.1 - m(Ac-))) = 1.3154e-3. The report
    // prints pH = -log10 m(H+), m = a / gamma with gamma from the Debye-Hueckel term of Pitzer's
    // equations at I = 0.00137 (A_phi = 0.3915): ln gamma = -A_phi (s/(1 + 1.2 s) +
    // (2/1.2) ln(1 + 1.2 s)), s = 0.0370: gamma = 0.9587, so pH = -log10(1.3721e-3) = 2.863.
    const double lnKa = (-1170.48 / 298.15 + 3.1649 - 0.013399 * 298.15) * std::log(10.0);
    const ReportTable acid = readReport(
        runJob(home, "ACETIC",
               "job ACETIC\ncomponents 62 188\nmodel SRK SRK\nspecies 1005 1002 1003 1027 1028\n"
               "ele ACETIC.ele\nstream 1 T 298.15K P 1atm flows 55.50837 0.1\n"
               "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n",
               "0 2 0\n" + Water + "3\n1027 -1\n1028 1\n1002 1\n" + WaterK +
                   std::to_string(3.1649 * std::log(10.0)) + " " +
                   std::to_string(-1170.48 * std::log(10.0)) + " 0 " +
                   std::to_string(-0.013399 * std::log(10.0)) + " 0\n0\n"));
    const double a = std::sqrt(std::exp(lnKa) * (0.1 - 0.00137));
    const double s = std::sqrt(0.00137), Aphi = 0.3915;
    const double gamma =
        std::exp(-Aphi * (s / (1.0 + 1.2 * s) + (2.0 / 1.2) * std::log(1.0 + 1.2 * s)));
    EXPECT_NEAR(acid.at("ELECTROLYTE SPECIES").at("pH").at(3), -std::log10(a / gamma), 0.005);
    EXPECT_NEAR(-std::log10(a / gamma), 2.863, 0.002);

    // Water with excess carbon dioxide at 25 C and 1 atm: the vapour is nearly pure CO2. By hand
    // with H. S. Harned and R. Davis, J. Am. Chem. Soc. 65 (1943) 2030 (K0 = 10^-1.468
    // mol/(kg atm), pK1 = 6.352): m(CO2) = K0 p, a(H+) = sqrt(K1 K0 p), with p the CO2 partial
    // pressure of the printed vapour; gamma(H+) = 0.989 at I = 1.2e-4.
    const ReportTable carb = readReport(
        runJob(home, "CARB",
               "job CARB\ncomponents 62 49\nmodel SRK SRK\nspecies 1005 1002 1003 1013 1014 1015\n"
               "ele CARB.ele\nstream 1 T 298.15K P 1atm flows 55.50837 1\n"
               "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n",
               "1 3 0\n" + HenryCO2 + Water + Carbonic + WaterK + CarbonicK + "0\n"));
    const auto& flows = carb.at("STREAM SUMMARY");
    const double p = flows.at("Carbon dioxide").at(2) / flows.at("Total lbmol/h").at(2);
    const double liquidWaterKg = flows.at("Water").at(3) / WaterMol; // per 1000 lb
    EXPECT_NEAR(flows.at("Carbon dioxide").at(3) / liquidWaterKg, std::pow(10.0, -1.468) * p,
                0.03 * std::pow(10.0, -1.468));
    const double pH = 0.5 * (6.352 + 1.468 - std::log10(p)) + std::log10(0.989);
    EXPECT_NEAR(carb.at("ELECTROLYTE SPECIES").at("pH").at(3), pH, 0.02);
}

/// The brine job: streams per 1000 lb of water, scaled by 100 so that the printed species carry
/// five significant digits: 1 brine at 25 C, 1 atm with 7 mol/kg NaCl (above the solubility) and
/// 0.5 mol/kg CO2, flashed at T and P (unit 1) and adiabatically at 1 atm (unit 2); 2 a brine of
/// 5 mol/kg (below) at T and P (unit 3); 3 a brine of 3 mol/kg without CO2 brought to its bubble
/// point at 1 atm (unit 4). With electrolyteFlash the job's flash method is the electrolyte
/// flash.
ReportTable
runBrine(const tav::test::TempHome& home, const std::string& name, bool electrolyteFlash)
{
    const std::string& ele = BrineEle;
    return readReport(runJob(home, name,
                             "job " + name +
                                 "\ncomponents 62 49 1023\nmodel SRK SRK\n"
                                 "species 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele " +
                                 name + ".ele" + (electrolyteFlash ? " electrolyteflash" : "") +
                                 "\nstream 1 T 298.15K P 1atm flows 5550.837 50 700\n"
                                 "stream 4 T 298.15K P 1atm flows 5550.837 50 700\n"
                                 "stream 7 T 298.15K P 1atm flows 5550.837 50 500\n"
                                 "stream 10 T 298.15K P 1atm flows 5550.837 0 300\n"
                                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n"
                                 "unit 2 FLAS in 4 out 5 6 set 2=5 3=1atm 4=0\n"
                                 "unit 3 FLAS in 7 out 8 9 set 2=2 3=298.15K 4=1atm\n"
                                 "unit 4 FLAS in 10 out 11 12 set 2=1 3=0 4=1atm\n",
                             ele));
}

/// The brine's answers evaluated from the printed report: element and charge balances of the
/// printed species, the phases against the feeds, the salt's solubility, the bubble point of the
/// 3 mol/kg brine and the adiabatic balance.
void checkBrine(const ReportTable& r)
{
    const auto& sum = r.at("STREAM SUMMARY");
    const auto& sp = r.at("ELECTROLYTE SPECIES");
    const auto species = [&](const char* name, int stream) { return sp.at(name).at(stream); };
    constexpr double Printed = 5e-5; // half the last printed digit

    for (const int liquid : {3, 6, 9}) {
        const int vapour = liquid - 1, feed = liquid - 2;
        // Element balances of the printed species against the liquid's components: sodium and
        // chlorine (NaCl), carbon (CO2) and the charge.
        const double na = species("Na+", liquid), cl = species("Cl-", liquid);
        const double nacl = species("NaCl(s)", liquid);
        EXPECT_NEAR(na + nacl, sum.at("NaCl(s)").at(liquid), 2 * Printed) << liquid;
        EXPECT_NEAR(cl + nacl, sum.at("NaCl(s)").at(liquid), 2 * Printed) << liquid;
        const double carbon =
            species("CO2(aq)", liquid) + species("HCO3-", liquid) + species("CO3--", liquid);
        EXPECT_NEAR(carbon, sum.at("Carbon dioxide").at(liquid), 3 * Printed) << liquid;
        const double charge = species("H+", liquid) + na - cl - species("OH-", liquid) -
                              species("HCO3-", liquid) - 2 * species("CO3--", liquid);
        EXPECT_NEAR(charge, 0.0, 6 * Printed) << liquid;
        // The phases together hold the feed.
        for (const char* c : {"Water", "Carbon dioxide", "NaCl(s)"})
            EXPECT_NEAR(sum.at(c).at(vapour) + sum.at(c).at(liquid), sum.at(c).at(feed),
                        2 * Printed + 1e-6 * sum.at(c).at(feed))
                << c << " " << liquid;
        // The salt's equilibrium with the printed amounts: saturated (Na+ and Cl- at the
        // solubility) when solid is present.
        if (nacl > Printed) {
            EXPECT_NEAR(na / (species("H2O(aq)", liquid) / WaterMol), 6.15, 0.1) << liquid;
        }
    }
    // Sodium chloride precipitates above its solubility, 6.15 mol/kg at 25 C (CRC Handbook of
    // Chemistry and Physics, "Aqueous solubility of inorganic compounds", 26.45 mass %), and not
    // below it.
    const double kgWater3 = species("H2O(aq)", 3) / WaterMol;
    EXPECT_NEAR(species("Na+", 3) / kgWater3, 6.15, 0.1);
    EXPECT_GT(species("NaCl(s)", 3), 50.0);
    EXPECT_NEAR(species("Na+", 9) / (species("H2O(aq)", 9) / WaterMol), 5.0, 0.01);
    EXPECT_LT(species("NaCl(s)", 9), Printed);
    // The bubble point of the 3 mol/kg brine at 1 atm, worked by hand: the osmotic coefficient
    // of Pitzer's equations with the NaCl parameters of Pitzer and Mayorga (beta0 0.0765, beta1
    // 0.2664, Cphi 0.00127) and A_phi = 0.459 near 100 C (Pitzer, Activity Coefficients in
    // Electrolyte Solutions, 2nd ed., 1991; 0.002 in A_phi moves the result by 0.004 K):
    // phi = 1 - A_phi s/(1 + 1.2 s) + m (beta0 + beta1 e^(-2 s)) + m^2 Cphi, s = sqrt(3);
    // ln a_w = -2 m phi M_w. The water of the vapour then has a_w Psat(T) = 1 atm, Psat from the
    // saturation equation of W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data 22 (1993) 783
    // (the vapour's fugacity coefficient of about 0.99 leaves 0.3 K).
    const double aw = tav::test::naclWaterActivity(3.0, 0.459);
    const double bubbleK = tav::test::brineBoilingK(aw, 1.0, 1.01325, 373.0, 383.0);
    EXPECT_NEAR(aw, 0.8969, 0.0005);
    const double printedK = (sum.at("Temperature F").at(12) - 32.0) / 1.8 + 273.15;
    EXPECT_NEAR(printedK, bubbleK, 0.5);
    EXPECT_NEAR(sum.at("Vapor fraction").at(12), 0.0, 1e-4);
    EXPECT_NEAR(species("Na+", 12) / (species("H2O(aq)", 12) / WaterMol), 3.0, 0.001);

    // The adiabatic flash keeps the feed's enthalpy, to a few parts in a million of the stream's
    // (the single-precision stream enthalpies carry about seven digits).
    const double feedH = sum.at("Enthalpy MMBtu/h").at(4);
    EXPECT_NEAR(sum.at("Enthalpy MMBtu/h").at(5) + sum.at("Enthalpy MMBtu/h").at(6), feedH,
                1e-5 * std::fabs(feedH));
}

TEST(ElectrolyteJobRun, SodiumChlorideAndCarbonDioxideBrineInItsFlashModes)
{
    tav::test::TempHome home;
    checkBrine(runBrine(home, "BRINE", false));
}

// The job's electrolyte flash method: the same brine, the same checks, and the same answers as
// the normal flashes within the printed digits (both are checked against the balances and
// equilibria, so they must agree).
TEST(ElectrolyteJobRun, TheElectrolyteFlashMethodSolvesTheBrineInEveryMode)
{
    tav::test::TempHome home;
    const ReportTable normal = runBrine(home, "BRINE", false);
    const ReportTable eflash = runBrine(home, "EBRINE", true);
    checkBrine(eflash);
    for (const char* section : {"STREAM SUMMARY", "ELECTROLYTE SPECIES"})
        for (const auto& [label, byStream] : normal.at(section)) {
            if (label.rfind("Enthalpy", 0) == 0 || label == "pH" || label == "Ionic strength")
                continue;
            for (const auto& [id, value] : byStream) {
                // (The electrolyte flash holds a vapour fraction of 0 at 0.00001: the bubble
                // point's vapour is a trace there and none with the normal flash.)
                if (id == 11)
                    continue;
                ASSERT_TRUE(eflash.at(section).count(label)) << label;
                EXPECT_NEAR(eflash.at(section).at(label).at(id), value,
                            2e-4 * std::fabs(value) + 2e-4)
                    << section << " " << label << " stream " << id;
            }
        }
}

// Vapour fractions of the brine under the job's electrolyte flash method, where the split and
// the temperature or pressure must be found together with the liquid's chemistry (flows per
// 1000 lb of water, scaled by 100): unit 1 evaporates half of a 3 mol/kg brine with 0.5 mol/kg
// CO2 at 1 atm; units 2 and 3 evaporate 30 % and 5 % of a 5 mol/kg brine at 25 C. Checked from
// the printed report: the vapour fractions, the element and charge balances of the printed
// species, the salt precipitated past its solubility at 25 C, 6.15 mol/kg (CRC Handbook of
// Chemistry and Physics, "Aqueous solubility of inorganic compounds", 26.45 mass %), and not
// before it, and the water's phase equilibrium y_w P = a_w Psat(T), with a_w worked from Pitzer's
// osmotic coefficient (NaCl parameters of Pitzer and Mayorga, 1973; A_phi 0.3915 at 25 C and
// 0.463 near 107 C, Pitzer, Activity Coefficients in Electrolyte Solutions, 2nd ed., 1991) and
// Psat from Wagner and Pruss, J. Phys. Chem. Ref. Data 22 (1993) 783.
TEST(ElectrolyteJobRun, TheElectrolyteFlashSolvesVapourFractionsOfTheBrine)
{
    tav::test::TempHome home;
    const std::string& ele = BrineEle;
    const ReportTable r = readReport(runJob(
        home, "EVF",
        "job EVF\ncomponents 62 49 1023\nmodel SRK SRK\n"
        "species 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele EVF.ele electrolyteflash\n"
        "stream 1 T 298.15K P 1atm flows 5550.837 50 300\n"
        "stream 4 T 298.15K P 1atm flows 5550.837 50 500\n"
        "stream 7 T 298.15K P 1atm flows 5550.837 50 500\n"
        "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=1atm\n"
        "unit 2 FLAS in 4 out 5 6 set 2=4 3=0.3 4=298.15K\n"
        "unit 3 FLAS in 7 out 8 9 set 2=4 3=0.05 4=298.15K\n",
        ele));
    const auto& sum = r.at("STREAM SUMMARY");
    const auto& sp = r.at("ELECTROLYTE SPECIES");
    const auto species = [&](const char* name, int stream) { return sp.at(name).at(stream); };
    constexpr double Printed = 5e-5 * 100; // half the last printed digit of the largest flows
    const auto psatPsia = [](double T) { return tav::test::waterPsatBar(T) / 1.01325 * 14.696; };
    const auto waterActivity = tav::test::naclWaterActivity;
    for (const auto& [liquid, vf, precipitates, Aphi] :
         {std::tuple {3, 0.5, false, 0.463}, std::tuple {6, 0.3, true, 0.3915},
          std::tuple {9, 0.05, false, 0.3915}}) {
        const int vapour = liquid - 1, feed = liquid - 2;
        double F = 0.0, V = 0.0;
        for (const char* c : {"Water", "Carbon dioxide", "NaCl(s)"}) {
            F += sum.at(c).at(feed);
            V += sum.at(c).at(vapour);
            EXPECT_NEAR(sum.at(c).at(vapour) + sum.at(c).at(liquid), sum.at(c).at(feed), Printed)
                << c << " " << liquid;
        }
        EXPECT_NEAR(V / F, vf, 1e-4) << liquid;
        EXPECT_EQ(sum.at("NaCl(s)").at(vapour), 0.0) << liquid;
        const double na = species("Na+", liquid), cl = species("Cl-", liquid);
        const double nacl = species("NaCl(s)", liquid);
        EXPECT_NEAR(na + nacl, sum.at("NaCl(s)").at(liquid), 2 * Printed) << liquid;
        EXPECT_NEAR(cl + nacl, sum.at("NaCl(s)").at(liquid), 2 * Printed) << liquid;
        const double carbon =
            species("CO2(aq)", liquid) + species("HCO3-", liquid) + species("CO3--", liquid);
        EXPECT_NEAR(carbon, sum.at("Carbon dioxide").at(liquid), 3 * Printed) << liquid;
        const double charge = species("H+", liquid) + na - cl - species("OH-", liquid) -
                              species("HCO3-", liquid) - 2 * species("CO3--", liquid);
        EXPECT_NEAR(charge, 0.0, 6 * Printed) << liquid;
        const double m = na / (species("H2O(aq)", liquid) / WaterMol);
        if (precipitates) {
            EXPECT_GT(nacl, 10.0) << liquid;
            EXPECT_NEAR(m, 6.15, 0.1) << liquid;
            continue;
        }
        EXPECT_LT(nacl, Printed) << liquid;
        // Water's phase equilibrium (the vapour's fugacity coefficient, about 0.99 near 1 atm and
        // 1 at 0.4 psia, is within the tolerance).
        const double T = (sum.at("Temperature F").at(liquid) - 32.0) / 1.8 + 273.15;
        const double P = sum.at("Pressure psia").at(liquid);
        const double yw = sum.at("Water").at(vapour) / V;
        const double pw = waterActivity(m, Aphi) * psatPsia(T);
        EXPECT_NEAR(yw * P, pw, 0.015 * pw) << liquid;
    }
    // Below the solubility at 25 C.
    EXPECT_LT(species("Na+", 9) / (species("H2O(aq)", 9) / WaterMol), 6.15);
}

// A job whose electrolyte file was damaged after it was written (cut short in its reactions)
// still loads, naming the file, but the run refuses it in its data check: calculated without its
// electrolytes it would be water and gas beside an undissolved salt, and no answer of the brine.
// Nothing is run and no report written.
TEST(ElectrolyteJobRun, ADamagedElectrolyteFileIsNamedAndTheJobRefused)
{
    tav::test::TempHome home;
    const std::string& ele = BrineEle;
    home.writeFile("CUT.ele", ele);
    const std::string text = home.writeFile(
        "CUT.txt", "job CUT\ncomponents 62 49 1023\nmodel SRK SRK\n"
                   "species 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele CUT.ele\n"
                   "stream 1 T 298.15K P 1atm flows 5550.837 50 300\n"
                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n");
    const std::string folder = home.makeDir("jobs") + "/CUT";
    const std::string make = "TAVRINO_HOME=\"" + home.path() +
                             "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" + folder +
                             "\" > \"" + home.path() + "/tavjob.log\" 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(make.c_str())));
    home.writeFile("jobs/CUT/CUT.ELE", ele.substr(0, ele.find("140.932")));
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string run = "TAVRINO_HOME=\"" + home.path() +
                            "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                            home.path() + "/run.log\" 2>&1";
    const int raw = std::system(run.c_str());
    std::string log, report;
    tav::readFile(home.path() + "/run.log", log);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) != 0) << log;
    EXPECT_NE(log.find("failed its data check; nothing was run: Error: The electrolyte file "
                       "CUT.ELE is damaged"),
              std::string::npos)
        << log;
    EXPECT_FALSE(tav::readFile(folder + "/CUT.doc", report)) << log;
}

/// The water activities of NaCl brines of the given molalities at 25 C by the job's electrolyte
/// method (0 Pitzer, 3 electrolyte NRTL) under the electrolyte flash: each brine's bubble
/// pressure over that of pure water, from the printed report (100 kg of water per stream, for
/// the printed digits). Pure water boils at 3.1699 kPa (Wagner and Pruss, 1993); each brine's
/// printed vapour fraction is 0.
std::vector<double>
brineWaterActivities(const std::string& name, int method, const std::vector<double>& molalities)
{
    tav::test::TempHome home;
    std::string job = "job " + name + "\ncomponents 62 1023\nmodel SRK SRK\n" +
                      "species 1005 1002 1003 1021 1022 1023\nele " + name +
                      ".ele electrolyteflash\n";
    std::vector<double> m = molalities;
    m.push_back(0.0);
    for (size_t k = 0; k < m.size(); ++k) {
        const int in = int(3 * k + 1);
        job += "stream " + std::to_string(in) + " T 298.15K P 1atm flows 5550.837 " +
               std::to_string(100.0 * m[k]) + "\n";
        job += "unit " + std::to_string(k + 1) + " FLAS in " + std::to_string(in) + " out " +
               std::to_string(in + 1) + " " + std::to_string(in + 2) + " set 2=4 3=0 4=298.15K\n";
    }
    const ReportTable r =
        readReport(runJob(home, name, job,
                          "0 2 1\n1023\n" + Water + "3\n1023 -1\n1021 1\n1022 1\n" + WaterK +
                              "3.6285 0 0 0 0\n" + std::to_string(method) + "\n"));
    const auto& sum = r.at("STREAM SUMMARY");
    const int waterLiquid = int(3 * molalities.size() + 3);
    const double water = sum.at("Pressure psia").at(waterLiquid);
    EXPECT_NEAR(water, 0.4598, 0.003);
    std::vector<double> aw;
    for (size_t k = 0; k < molalities.size(); ++k) {
        const int liquid = int(3 * k + 3);
        aw.push_back(sum.at("Pressure psia").at(liquid) / water);
        EXPECT_NEAR(sum.at("Vapor fraction").at(liquid), 0.0, 1e-4) << molalities[k];
    }
    return aw;
}

// The electrolyte NRTL model as a job's model (method 3 of the electrolyte file, with the NaCl
// parameters of Chen, Britt, Boston and Evans, AIChE J. 28 (1982) 588, that the program's bank
// carries): the water activity of 3 and 6 mol/kg brines, which Hamer and Wu, J. Phys. Chem. Ref.
// Data 1 (1972) 1047 give from the osmotic coefficients phi = 1.0453 and 1.2706: a_w = exp(-2 m
// phi M_w) = 0.8932 and 0.7595. The model's two-parameter fit follows them within 1.2 %.
TEST(ElectrolyteJobRun, ElectrolyteNrtlBrinesBoilAtTheirWaterActivity)
{
    const std::vector<double> aw = brineWaterActivities("ENRTL", 3, {3.0, 6.0});
    ASSERT_EQ(aw.size(), 2u);
    for (const auto& [k, m, phi] : {std::tuple {0, 3.0, 1.0453}, std::tuple {1, 6.0, 1.2706}}) {
        const double published = std::exp(-2.0 * m * phi * 0.0180153);
        EXPECT_NEAR(aw[size_t(k)], published, 0.012 * published) << m << " mol/kg";
    }
}

// The Pitzer model as a job's model (method 0, the program's NaCl parameters of Pitzer and
// Mayorga): each brine's water activity gives its osmotic coefficient phi = -ln a_w / (2 m M_w),
// which must be that of Hamer and Wu within 1 %: 0.9355, 1.0453 and 1.2706 at 1, 3 and 6 mol/kg
// (the printed pressures' last digit is worth 0.5 % of phi at 1 mol/kg).
TEST(ElectrolyteJobRun, PitzerBrinesHaveTheOsmoticCoefficientsOfHamerAndWu)
{
    const std::vector<double> aw = brineWaterActivities("PITZ", 0, {1.0, 3.0, 6.0});
    ASSERT_EQ(aw.size(), 3u);
    for (const auto& [k, m, phi] :
         {std::tuple {0, 1.0, 0.9355}, std::tuple {1, 3.0, 1.0453}, std::tuple {2, 6.0, 1.2706}})
        EXPECT_NEAR(-std::log(aw[size_t(k)]) / (2.0 * m * 0.0180153), phi, 0.01 * phi)
            << m << " mol/kg";
}

// Sour water (ammonia, carbon dioxide and hydrogen sulfide, 1 % each, in water) at 320 K and
// 2 atm with the electrolyte NRTL defaults the electrolyte manager writes: the normal TP flash
// runs as a user's job and gives the split of the job's electrolyte flash method, which accepts
// a split only when its balances, the liquid's reactions and y = K x at the answer's own
// K-values hold. Flows scaled by 1000 for the printed digits.
TEST(ElectrolyteJobRun, SourWaterSplitsAlikeWithBothFlashMethods)
{
    tav::test::TempHome home;
    const std::string ele =
        "3 5 0\n63 -149.006 -157.552 28.1001 -0.049227\n49 94.4914 -6789.04 -11.4519 -0.010454\n"
        "50 342.595 -13236.8 -55.0551 0.0595651\n" +
        Water + "4\n1011 -1\n1005 -1\n1012 1\n1003 1\n" + Carbonic +
        "3\n1016 -1\n1018 1\n1002 1\n" + WaterK + "2.76 -3335.7 1.4971 -0.0370566 0\n" + CarbonicK +
        "218.599 -12995.4 -33.5471 0 0\n3\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    const auto run = [&](const std::string& name, bool electrolyteFlash) {
        return readReport(runJob(home, name,
                                 "job " + name +
                                     "\ncomponents 63 49 50 62\nmodel SRK SRK\n"
                                     "species 1005 1002 1003 1011 1012 1013 1014 1015 1016 1018\n"
                                     "ele " +
                                     name + ".ele" + (electrolyteFlash ? " electrolyteflash" : "") +
                                     "\nstream 1 T 320K P 2atm flows 1000 1000 1000 97000\n"
                                     "unit 1 FLAS in 1 out 2 3 set 2=2 3=320K 4=2atm\n",
                                 ele));
    };
    const ReportTable normal = run("SOUR", false), eflash = run("ESOUR", true);
    const auto& n = normal.at("STREAM SUMMARY");
    const auto& e = eflash.at("STREAM SUMMARY");
    for (const char* c : {"Ammonia", "Carbon dioxide", "Hydrogen sulfide", "Water"}) {
        EXPECT_NEAR(n.at(c).at(2) + n.at(c).at(3), n.at(c).at(1), 2e-5 * n.at(c).at(1)) << c;
        for (int s : {2, 3})
            EXPECT_NEAR(n.at(c).at(s), e.at(c).at(s), 2e-4 * e.at(c).at(s) + 2e-4) << c << " " << s;
    }
    // Ammonia stays in the liquid, most of the acid gases leave.
    EXPECT_LT(n.at("Ammonia").at(2), 1.0);
    EXPECT_GT(n.at("Carbon dioxide").at(2), 300.0);
    EXPECT_GT(n.at("Hydrogen sulfide").at(2), 300.0);
}

/// The first number after `label` in the report (an equipment result).
double resultAfter(const std::string& report, const std::string& label)
{
    const size_t at = report.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    if (at == std::string::npos)
        return 0.0;
    std::istringstream in(report.substr(at + label.size(), 80));
    double v = 0.0;
    in >> v;
    return v;
}

/// The brine of the unit tests: 100 lbmol/h NaCl in 100000 lb/h of water (1 mol/kg), in the
/// job's components (`zeros` more zero flows for the true-species components).
std::string
brineStream(int id, const std::string& T, const std::string& zeros, const std::string& P = "1atm")
{
    return "stream " + std::to_string(id) + " T " + T + " P " + P + " flows 5550.837 0 100" +
           zeros + "\n";
}

/// The pump and the mixer on the 1 mol/kg brine, in the apparent components (62 49 1023) or in
/// its true species (the ions as components as well), and a check of the pump's outlet by the
/// flash drum: unit 1 pumps stream 1 from 1 atm to 1000 psia at 10 % efficiency, unit 2 mixes
/// streams 3 at 25 C and 4 at 75 C all liquid (thermal mode 1).
struct PumpMixerRun
{
    ReportTable r, check;
    std::string report;
    double power = 0.0; // MMBtu/h
};

PumpMixerRun runPumpAndMixer(const tav::test::TempHome& home, const std::string& name, bool trueSp)
{
    const std::string comps = trueSp ? "62 49 1023 1002 1003 1014 1015 1021 1022" : "62 49 1023";
    const std::string zeros = trueSp ? " 0 0 0 0 0 0" : "";
    const std::string head = "components " + comps +
                             "\nmodel SRK SRK\nspecies 1005 1002 1003 1013 1014 1015 1021 1022 "
                             "1023\n";
    PumpMixerRun out;
    out.report = runJob(
        home, name,
        "job " + name + "\n" + head + "ele " + name + ".ele\n" + brineStream(1, "298.15K", zeros) +
            "unit 1 PUMP in 1 out 2 set 2=1000psia 4=0.1\n" + brineStream(3, "298.15K", zeros) +
            brineStream(4, "348.15K", zeros) + "unit 2 MIXE in 3 4 out 5 set 9=1\n",
        BrineEle);
    out.r = readReport(out.report);
    out.power = resultAfter(out.report, "Shaft power  MMBtu/h");
    // The same inlet given the pump's shaft power by the flash drum's enthalpy-pressure flash,
    // an independent search for the outlet temperature.
    out.check = readReport(runJob(home, name + "C",
                                  "job " + name + "C\n" + head + "ele " + name + "C.ele\n" +
                                      brineStream(1, "298.15K", zeros) +
                                      "unit 1 FLAS in 1 out 2 3 set 2=5 3=1000psia 4=" +
                                      std::to_string(out.power * 1e6) + "\n",
                                  BrineEle));
    return out;
}

/// What the pump and the mixer must show on either basis, from the printed report.
void checkPumpAndMixer(const PumpMixerRun& run, bool trueSp)
{
    const auto& sum = run.r.at("STREAM SUMMARY");
    const auto& props = run.r.at("Stream Properties");
    // The shaft power by hand: the liquid's volume flow times the pressure rise over the
    // efficiency, W = Q (1000 - 14.696) psi 144 in2/ft2 / 778.169 ft lbf/Btu / 0.1, with Q the
    // printed actual volume flow of the inlet (1607 ft3/h; the pump forms it from the liquid's
    // compressibility factor, the printout from its density).
    const double Q = props.at("Actual vol ft3/hr").at(1);
    const double W = Q * (1000.0 - sum.at("Pressure psia").at(1)) * 144.0 / 778.169 / 0.1 / 1e6;
    EXPECT_NEAR(run.power, W, 0.005 * W);
    // The outlet carries the inlet's enthalpy plus the shaft power (to the printed 0.01 MMBtu/h),
    // all liquid, at the temperature the flash drum finds for that enthalpy at 1000 psia.
    EXPECT_NEAR(sum.at("Enthalpy MMBtu/h").at(2), sum.at("Enthalpy MMBtu/h").at(1) + run.power,
                0.011);
    EXPECT_EQ(sum.at("Vapor fraction").at(2), 0.0);
    EXPECT_EQ(sum.at("Pressure psia").at(2), 1000.0);
    const auto& check = run.check.at("STREAM SUMMARY");
    EXPECT_NEAR(check.at("Vapor fraction").at(3), 0.0, 1e-6);
    EXPECT_NEAR(sum.at("Temperature F").at(2), check.at("Temperature F").at(3), 0.05);
    // The pumping warms the brine (10 % efficiency: 2.9 MMBtu/h into 105844 lb/h).
    EXPECT_GT(sum.at("Temperature F").at(2), 90.0);

    // Equal brines at 77 F and 167 F mix to the mean temperature when the liquid's heat capacity
    // is constant; water's changes by less than 0.3 % between 25 and 75 C, worth under 0.1 F.
    EXPECT_NEAR(sum.at("Temperature F").at(5), 122.0, 0.1);
    EXPECT_NEAR(sum.at("Enthalpy MMBtu/h").at(5),
                sum.at("Enthalpy MMBtu/h").at(3) + sum.at("Enthalpy MMBtu/h").at(4), 0.11);
    EXPECT_EQ(sum.at("Vapor fraction").at(5), 0.0);

    // The liquids' species: 1 and 2 mol/kg NaCl, below its solubility of 6.15 mol/kg (CRC
    // Handbook, "Aqueous solubility of inorganic compounds"), are all Na+ and Cl-, the water
    // that of the inlets. On the true-species basis the outlets' components are these species
    // (the report then prints no separate species).
    const auto& sp = run.r.at(trueSp ? "STREAM SUMMARY" : "ELECTROLYTE SPECIES");
    for (const auto& [stream, salt] : {std::pair {2, 100.0}, std::pair {5, 200.0}}) {
        EXPECT_NEAR(sp.at("Na+").at(stream), salt, 1e-3) << stream;
        EXPECT_NEAR(sp.at("Cl-").at(stream), salt, 1e-3) << stream;
        EXPECT_LT(sp.at("NaCl(s)").at(stream), 5e-5) << stream;
        EXPECT_NEAR(sp.at(trueSp ? "Water" : "H2O(aq)").at(stream), salt * 55.50837, 1e-3 * salt)
            << stream;
        if (!trueSp) {
            EXPECT_NEAR(sum.at("NaCl(s)").at(stream), salt, 1e-3) << stream;
        }
    }
}

// The pump and the mixer give an electrolyte liquid its temperature from its enthalpy and its
// species at that temperature, on the apparent components and on the true species.
TEST(ElectrolyteJobRun, PumpAndMixerGiveABrineItsTemperatureAndSpecies)
{
    tav::test::TempHome home;
    checkPumpAndMixer(runPumpAndMixer(home, "PUMPA", false), false);
    checkPumpAndMixer(runPumpAndMixer(home, "PUMPT", true), true);
}

// The flash drum's aqueous dew point (mode 10) of a 3 mol/kg NaCl brine with 0.5 mol/kg CO2 at
// 1 atm (flows per 1000 lb of water, scaled by 100): all the water but a trace of saturated brine
// leaves, the salt stays solid beside it, and the temperature is that at which the saturated
// brine boils into the vapour, worked by hand from the printed species: m = Na+ over the kg of
// the liquid's water, a_w = exp(-2 m phi M_w) with Pitzer's osmotic coefficient (Pitzer and
// Mayorga's NaCl parameters; A_phi at T from water's dielectric constant, Malmberg and Maryott
// 1956), y_w P = a_w Psat(T) with the printed vapour's y_w and Psat of Wagner and Pruss (1993);
// the vapour's fugacity coefficient near 0.99 leaves up to 0.4 K. Near 108.4 C.
TEST(ElectrolyteJobRun, TheFlashDrumFindsTheAqueousDewPointOfASaltBrine)
{
    tav::test::TempHome home;
    const std::string report =
        runJob(home, "EDEW",
               "job EDEW\ncomponents 62 49 1023\nmodel SRK SRK\n"
               "species 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele EDEW.ele\n"
               "stream 1 T 373.15K P 1atm flows 5550.837 50 300\n"
               "unit 1 FLAS in 1 out 2 3 set 2=10 4=1atm\n",
               BrineEle);
    const ReportTable r = readReport(report);
    const auto& sum = r.at("STREAM SUMMARY");
    const auto& sp = r.at("ELECTROLYTE SPECIES");
    for (const char* c : {"Water", "Carbon dioxide", "NaCl(s)"})
        EXPECT_NEAR(sum.at(c).at(2) + sum.at(c).at(3), sum.at(c).at(1),
                    5e-4 + 1e-6 * sum.at(c).at(1))
            << c;
    EXPECT_EQ(sum.at("NaCl(s)").at(2), 0.0);
    EXPECT_LT(sum.at("Water").at(3), 1e-4 * sum.at("Water").at(1));
    EXPECT_GT(sum.at("Water").at(3), 0.0);
    const double na = sp.at("Na+").at(3), solid = sp.at("NaCl(s)").at(3);
    EXPECT_NEAR(na + solid, sum.at("NaCl(s)").at(3), 2e-4);
    EXPECT_NEAR(sp.at("Cl-").at(3), na, 1e-4);
    EXPECT_GT(solid, 299.0);
    EXPECT_NEAR(sp.at("H2O(aq)").at(3), sum.at("Water").at(3), 1e-4);
    // The energy balance: the duty is what the phases carry above the feed.
    EXPECT_NEAR(resultAfter(report, "Heat duty  MMBtu/h"),
                sum.at("Enthalpy MMBtu/h").at(2) + sum.at("Enthalpy MMBtu/h").at(3) -
                    sum.at("Enthalpy MMBtu/h").at(1),
                0.02);

    const double TK = (sum.at("Temperature F").at(3) - 32.0) / 1.8 + 273.15;
    const double m = na / (sp.at("H2O(aq)").at(3) / WaterMol);
    const double aw = tav::test::naclWaterActivity(m, tav::test::waterAphi(TK));
    const double yw = sum.at("Water").at(2) / sum.at("Total lbmol/h").at(2);
    const double P = sum.at("Pressure psia").at(3) / 14.696 * 1.01325;
    EXPECT_NEAR(TK, tav::test::brineBoilingK(aw, yw, P, 373.0, 400.0), 0.4) << "m " << m;
    EXPECT_NEAR(TK, 108.4 + 273.15, 0.5);
}

// Under the job's electrolyte flash method, adiabatic flashes at 1 atm of feeds that are one
// phase: 1 lbmol/h water in 10 lbmol/h CO2 at 150 C (water's partial pressure, 0.092 bar, far
// below its 4.76 bar vapour pressure, Wagner and Pruss 1993) stays all vapour at 150 C, and the
// 3 mol/kg brine at 50 C (its bubble pressure 0.894 x 12.35 kPa below 1 atm) all liquid at 50 C,
// its salt all Na+ and Cl- (below the 6.15 mol/kg solubility, CRC Handbook). Flows scaled by 100.
TEST(ElectrolyteJobRun, AdiabaticFlashesOfOnePhaseFeedsStayInThatPhase)
{
    tav::test::TempHome home;
    const ReportTable r = readReport(runJob(
        home, "ONEPH",
        "job ONEPH\ncomponents 62 49 1023\nmodel SRK SRK\n"
        "species 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele ONEPH.ele electrolyteflash\n"
        "stream 1 T 423.15K P 1atm flows 100 1000 0\n"
        "unit 1 FLAS in 1 out 2 3 set 2=5 3=1atm 4=0\n"
        "stream 4 T 323.15K P 1atm flows 5550.837 0 300\n"
        "unit 2 FLAS in 4 out 5 6 set 2=5 3=1atm 4=0\n",
        BrineEle));
    const auto& sum = r.at("STREAM SUMMARY");
    EXPECT_NEAR(sum.at("Temperature F").at(2), 302.0, 0.05);
    EXPECT_EQ(sum.at("Vapor fraction").at(2), 1.0);
    EXPECT_EQ(sum.at("Total lbmol/h").at(3), 0.0);
    EXPECT_NEAR(sum.at("Water").at(2), 100.0, 1e-3);
    EXPECT_NEAR(sum.at("Carbon dioxide").at(2), 1000.0, 1e-2);
    EXPECT_NEAR(sum.at("Temperature F").at(6), 122.0, 0.05);
    EXPECT_EQ(sum.at("Total lbmol/h").at(5), 0.0);
    EXPECT_NEAR(sum.at("Water").at(6), 5550.837, 1e-3);
    const auto& sp = r.at("ELECTROLYTE SPECIES");
    EXPECT_NEAR(sp.at("Na+").at(6), 300.0, 1e-3);
    EXPECT_NEAR(sp.at("Cl-").at(6), 300.0, 1e-3);
    EXPECT_LT(sp.at("NaCl(s)").at(6), 5e-5);
}

} // namespace

namespace {

/// The flash drum at 25 C and 1 atm (mode 2) on brines of 1 and 8 mol/kg NaCl (flows per 1000 lb
/// of water, scaled by 100), the salt given as NaCl(s), in the apparent components or in the true
/// species (the ions as components as well).
ReportTable runDrums(const tav::test::TempHome& home, const std::string& name, bool trueSp)
{
    const std::string comps = trueSp ? "62 49 1023 1002 1003 1014 1015 1021 1022" : "62 49 1023";
    const std::string zeros = trueSp ? " 0 0 0 0 0 0" : "";
    return readReport(runJob(
        home, name,
        "job " + name + "\ncomponents " + comps +
            "\nmodel SRK SRK\nspecies 1005 1002 1003 1013 1014 1015 1021 "
            "1022 1023\nele " +
            name + ".ele\n" + "stream 1 T 298.15K P 1atm flows 5550.837 0 100" + zeros + "\n" +
            "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1atm\n"
            "stream 4 T 298.15K P 1atm flows 5550.837 0 800" +
            zeros + "\n" + "unit 2 FLAS in 4 out 5 6 set 2=2 3=298.15K 4=1atm\n",
        BrineEle));
}

} // namespace

// On the true-species basis the flash drum's liquids are printed in their species, and the stream
// summary's pH and ionic strength come from them: the 1 mol/kg brine is all Na+ and Cl- (below the
// solubility of 6.15 mol/kg at 25 C, CRC Handbook, "Aqueous solubility of inorganic compounds"),
// the 8 mol/kg feed leaves saturated brine beside solid NaCl; sodium, chlorine, hydrogen, oxygen
// and charge balance between the printed species and the feed. Ionic strength by hand from the
// printed species: I = 0.5 (m_Na+ + m_Cl-) = 1.0 mol/kg for the 1 mol/kg brine. pH of the
// neutral brine: m_H+ = m_OH- = sqrt(Kw a_w) / gamma with the job's water constant, pKw = 13.998
// at 25 C, so pure water has pH 7.00; the ions' activity coefficients below 1 in a 1 mol/kg brine
// (0.50 by the Debye-Hueckel term of Pitzer's equations alone, A_phi = 0.392) lower it by up to
// 0.3, so the pH lies within 6.5 and 7.5 and is the same on either basis, as is the ionic
// strength, which the apparent-basis report prints in its electrolyte species block.
TEST(ElectrolyteJobRun, TheFlashDrumPrintsTrueSpeciesLiquidsWithTheirPhAndIonicStrength)
{
    tav::test::TempHome home;
    const ReportTable t = runDrums(home, "TDRUMS", true);
    const ReportTable a = runDrums(home, "ADRUMS", false);
    const auto& sum = t.at("STREAM SUMMARY");
    const auto species = [&](const char* name, int stream) { return sum.at(name).at(stream); };
    for (const auto& [liquid, salt] : {std::pair {3, 100.0}, std::pair {6, 800.0}}) {
        const double na = species("Na+", liquid), cl = species("Cl-", liquid);
        const double solid = species("NaCl(s)", liquid), water = species("Water", liquid);
        const double hco3 = species("HCO3-", liquid), co3 = species("CO3--", liquid);
        const double h = species("H+", liquid), oh = species("OH-", liquid);
        EXPECT_NEAR(na + solid, salt, 2e-3) << liquid;
        EXPECT_NEAR(cl + solid, salt, 2e-3) << liquid;
        EXPECT_NEAR(h + na - cl - oh - hco3 - 2 * co3, 0.0, 2e-4) << liquid;
        EXPECT_NEAR(2 * water + h + oh + hco3, 2 * 5550.837, 2e-3) << liquid;
        EXPECT_NEAR(water + oh + 3 * (hco3 + co3) + 2 * species("Carbon dioxide", liquid), 5550.837,
                    2e-3)
            << liquid;
        EXPECT_EQ(sum.at("Vapor fraction").at(liquid), 0.0) << liquid;
        EXPECT_NEAR(sum.at("Total lbmol/h").at(liquid - 1), 0.0, 1e-4) << liquid;
        const double m = na / (water / WaterMol);
        // Ionic strength from the printed species, on either basis.
        EXPECT_NEAR(sum.at("Ionic strength").at(liquid), 0.5 * (m + cl / (water / WaterMol)), 2e-3)
            << liquid;
        const auto& asp = a.at("ELECTROLYTE SPECIES");
        EXPECT_NEAR(asp.at("Ionic strength").at(liquid), sum.at("Ionic strength").at(liquid), 2e-3)
            << liquid;
        EXPECT_NEAR(asp.at("pH").at(liquid), sum.at("pH").at(liquid), 0.005) << liquid;
        EXPECT_NEAR(asp.at("Na+").at(liquid), na, 2e-3) << liquid;
        EXPECT_NEAR(asp.at("NaCl(s)").at(liquid), solid, 2e-3) << liquid;
        if (salt < 600.0) {
            EXPECT_LT(solid, 5e-5);
            EXPECT_NEAR(na, 100.0, 1e-3);
            EXPECT_NEAR(sum.at("Ionic strength").at(liquid), 1.0, 1e-3);
            EXPECT_GT(sum.at("pH").at(liquid), 6.5);
            EXPECT_LT(sum.at("pH").at(liquid), 7.5);
            // All liquid at the feed's temperature: the liquid carries the feed's enthalpy.
            EXPECT_NEAR(sum.at("Enthalpy MMBtu/h").at(liquid), sum.at("Enthalpy MMBtu/h").at(1),
                        0.011);
        } else {
            EXPECT_NEAR(m, 6.15, 0.1);
            EXPECT_GT(solid, 150.0);
        }
    }
    // A vapour outlet carries no ions: neither pH nor ionic strength.
    EXPECT_EQ(sum.at("pH").at(2), 0.0);
    EXPECT_EQ(sum.at("Ionic strength").at(2), 0.0);
}

// The heat capacity of a 1 mol/kg NaCl brine (100000 lb/h of water, 100 lbmol/h of salt) by hand:
// water's cp at 25 C, 4.1813 kJ/(kg K) (IAPWS-IF97 at 0.1 MPa), and the apparent molar heat
// capacity of NaCl(aq) at infinite dilution, -84 J/(mol K) at 25 C (Parker, NSRDS-NBS 2, 1965):
// per kg of water 4181.3 - 84 = 4097 J/K, 3.871 J/(g K) or 0.925 Btu/(lb F) of brine, so
// 4.097 / 4.1868 * 100000 = 0.0979 MMBtu/h per F. A flash drum's liquid at 1000 psia, 77 F
// (unit 1) and 106 F (unit 2), fed at that pressure (a drum has no machine to raise a liquid),
// must take that heat capacity on the apparent components and on the true species alike (within
// 5 %), and the pump of 2.93 MMBtu/h at 10 % efficiency (unit 3) must warm the brine by its
// power over that heat capacity.
TEST(ElectrolyteJobRun, ABrineLiquidTakesThePublishedHeatCapacityOnEitherBasis)
{
    constexpr double HandCp = (4181.3 - 84.0) / 1000.0 / 4.1868 * 100000.0 / 1e6; // MMBtu/h/F
    tav::test::TempHome home;
    for (const bool trueSp : {false, true}) {
        const std::string name = trueSp ? "CPT" : "CPA";
        const std::string comps =
            trueSp ? "62 49 1023 1002 1003 1014 1015 1021 1022" : "62 49 1023";
        const std::string zeros = trueSp ? " 0 0 0 0 0 0" : "";
        const std::string report = runJob(
            home, name,
            "job " + name + "\ncomponents " + comps +
                "\nmodel SRK SRK\nspecies 1005 1002 1003 1013 1014 1015 1021 1022 1023\nele " +
                name + ".ele\n" + brineStream(1, "298.15K", zeros, "1000psia") +
                "unit 1 FLAS in 1 out 2 3 set 2=2 3=298.15K 4=1000psia\n" +
                brineStream(4, "298.15K", zeros, "1000psia") +
                "unit 2 FLAS in 4 out 5 6 set 2=2 3=314.2611K 4=1000psia\n" +
                brineStream(7, "298.15K", zeros) + "unit 3 PUMP in 7 out 8 set 2=1000psia 4=0.1\n",
            BrineEle);
        const ReportTable r = readReport(report);
        const auto& sum = r.at("STREAM SUMMARY");
        const auto H = [&](int s) { return sum.at("Enthalpy MMBtu/h").at(s); };
        const auto T = [&](int s) { return sum.at("Temperature F").at(s); };
        // The drum's liquid at the feed's temperature carries the feed's enthalpy.
        EXPECT_NEAR(H(3), H(1), 0.011) << name;
        const double cp = (H(6) - H(3)) / (T(6) - T(3));
        EXPECT_NEAR(cp, HandCp, 0.05 * HandCp) << name;
        const double power = resultAfter(report, "Shaft power  MMBtu/h");
        const double rise = power / HandCp; // 29.9 F for 2.93 MMBtu/h
        EXPECT_NEAR(T(8) - T(7), rise, 0.05 * rise) << name;
    }
}
