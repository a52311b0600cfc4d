// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel (4 ft x 10 ft, flat heads) holding a pure fluid as liquid under a vapour space,
/// held at its temperature (thermal mode 3) and fed nothing, run as a user's batch run ("VQ5 /R"),
/// drawing 10 lbmol/h through its vapour outlet or through its liquid outlet. At a held temperature
/// the pressure stays the vapour pressure, and the vessel's volume fixes how much of the holdup
/// turns to vapour for each mole drawn: with molar volumes vV and vL, drawing W of one phase
/// evaporates W vV / (vV - vL) (vapour drawn) or W vL / (vV - vL) (liquid drawn) of the liquid.
/// The heat that holds the temperature is that times the latent heat, which by Clapeyron's
/// equation, dH = T (dPsat/dT) (vV - vL), is
///   Q = W T (dPsat/dT) v,   v the molar volume of the phase drawn:
/// the latent heat (times a little more, its vapour's share of the volume) where vapour is
/// drawn, a small fraction of it where liquid is. The vapour outlet carries a saturated vapour
/// (vapour fraction 1), the liquid outlet a saturated liquid (0), however close to its saturation
/// pressure a flash at the held temperature puts either.
///
/// Outside values: propane from the saturation table of its reference equation of state
/// (Lemmon, McLinden and Wagner 2009; testing/reference/saturation/sat_npropane.tsv), dPsat/dT
/// and the densities between its rows by the polynomial through its five rows nearest in 1/T of
/// ln Psat and ln rho (at 100 F it gives 188.59 psia, the published 188.6 psia,
/// and a latent heat of 5923 Btu/lbmol); water from IAPWS-IF97
/// (testing/reference/steam/steam_saturation.tsv) at its rows, T dPsat/dT = dH / (vV - vL).
#include "platform/Files.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace held_vessel_saturated_draw_test {

using HeldVesselSaturatedDraw = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;
constexpr double BtuLbmolPerJMol = 453.59237 / 1055.05585262;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The column-th value of the row label after the report's first stream table heading.
double streamValue(const std::string& report, const std::string& label, int column)
{
    const std::size_t table = report.find("Stream ID");
    const std::size_t row = report.find(label, table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + label.size(), 120));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

/// A saturation state: pressure [psia] and T dPsat/dT times the molar volume of the vapour and
/// of the liquid [Btu/lbmol], the heat per mole drawn of either.
struct Saturation
{
    double P = 0.0, perVapour = 0.0, perLiquid = 0.0;
};

/// Propane at T [K] from the reference table's five rows nearest to it: the Lagrange polynomial
/// in x = 1/T through them of ln Psat, ln rhoL and ln rhoV, and of d ln Psat / dx for the slope,
/// dPsat/dT = -Psat / T^2 d ln Psat / dx.
Saturation propaneAt(double T)
{
    const tav::test::ReferenceTable t = tav::test::readReferenceTable(
        std::string(TAV_REFERENCE_DIR) + "/saturation/sat_npropane.tsv");
    // The five rows nearest to T.
    std::vector<std::size_t> rows(t.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = r;
    const auto distance = [&](std::size_t r) {
        return std::fabs(tav::test::referenceNumber(t, r, "T_K") - T);
    };
    std::sort(rows.begin(), rows.end(),
              [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    rows.resize(5);
    std::vector<double> x, lnP, lnL, lnV;
    for (const std::size_t r : rows) {
        x.push_back(1.0 / tav::test::referenceNumber(t, r, "T_K"));
        lnP.push_back(std::log(tav::test::referenceNumber(t, r, "p_sat_Pa")));
        lnL.push_back(std::log(tav::test::referenceNumber(t, r, "rhoL_mol_m3")));
        lnV.push_back(std::log(tav::test::referenceNumber(t, r, "rhoV_mol_m3")));
    }
    const double at = 1.0 / T;
    // The value and slope at `at` of the polynomial through (x, y).
    const auto through = [&](const std::vector<double>& y, double& slope) {
        double value = 0.0;
        slope = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            double L = 1.0, dL = 0.0;
            for (std::size_t j = 0; j < x.size(); ++j) {
                if (j == i)
                    continue;
                double term = 1.0 / (x[i] - x[j]);
                for (std::size_t k = 0; k < x.size(); ++k)
                    if (k != i && k != j)
                        term *= (at - x[k]) / (x[i] - x[k]);
                dL += term;
                L *= (at - x[j]) / (x[i] - x[j]);
            }
            value += y[i] * L;
            slope += y[i] * dL;
        }
        return value;
    };
    double dlnP = 0.0, unused = 0.0;
    const double P = std::exp(through(lnP, dlnP));
    const double rhoL = std::exp(through(lnL, unused)), rhoV = std::exp(through(lnV, unused));
    const double TdPdT = -P / T * dlnP; // Pa = J/m3
    return {P / PaPerPsia, TdPdT / rhoV * BtuLbmolPerJMol, TdPdT / rhoL * BtuLbmolPerJMol};
}

/// Water at the IF97 table's row of T [K].
Saturation waterAt(double T)
{
    const tav::test::ReferenceTable t = tav::test::readReferenceTable(
        std::string(TAV_REFERENCE_DIR) + "/steam/steam_saturation.tsv");
    constexpr double M = 18.015268e-3; // kg/mol
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (std::fabs(tav::test::referenceNumber(t, r, "T_K") - T) > 1e-6)
            continue;
        const double vL = tav::test::referenceNumber(t, r, "v_liq_m3_per_kg");
        const double vV = tav::test::referenceNumber(t, r, "v_vap_m3_per_kg");
        const double TdPdT =
            tav::test::referenceNumber(t, r, "h_vap_minus_liq_J_per_kg") / (vV - vL);
        return {tav::test::referenceNumber(t, r, "Psat_Pa") / PaPerPsia,
                TdPdT * vV * M * BtuLbmolPerJMol, TdPdT * vL * M * BtuLbmolPerJMol};
    }
    ADD_FAILURE() << "no IF97 row at " << T << " K";
    return {};
}

TEST_F(HeldVesselSaturatedDraw, TakesTheHeatOfWhatEvaporatesAndDrawsEachPhaseAsItIs)
{
    struct Case
    {
        const char* name;
        const char* head;   ///< components, models and settings
        double K;           ///< the held temperature [K]
        const char* charge; ///< the charge's pressure and amount
        bool vapourDrawn;   ///< the vapour outlet draws (else the liquid outlet)
        Saturation sat;
        double dutyTolerance; ///< relative
    };
    const char* const PR = "components propane\nmodel PR PR\n";
    const char* const SRK = "components propane\nmodel SRK SRK\n";
    const char* const steam = "components water\nmodel PR PR\nsteamtables\n";
    const double F100 = (100.0 + 459.67) / 1.8;
    // The equations of state's latent heats lie within 2 % of the reference one; the heat of a
    // liquid draw, the vapour that fills the room it leaves, follows the model's vapour density
    // as well (within 3 % here).
    const Case cases[] = {
        {"PR propane 100 F, vapour", PR, F100, "P 188.9psia vf 0.04 flows 52", true,
         propaneAt(F100), 0.03},
        {"SRK propane 100 F, vapour", SRK, F100, "P 188.9psia vf 0.04 flows 52", true,
         propaneAt(F100), 0.03},
        {"PR propane 240 K, vapour", PR, 240.0, "P 21.47psia vf 0.04 flows 60", true,
         propaneAt(240.0), 0.03},
        {"PR propane 350 K (0.95 Tc), vapour", PR, 350.0, "P 428.07psia vf 0.04 flows 38", true,
         propaneAt(350.0), 0.03},
        {"SRK propane 350 K, vapour", SRK, 350.0, "P 428.07psia vf 0.04 flows 38", true,
         propaneAt(350.0), 0.03},
        {"PR propane 100 F, liquid", PR, F100, "P 188.9psia vf 0.04 flows 52", false,
         propaneAt(F100), 0.05},
        {"PR propane 300 K, liquid", PR, 300.0, "P 144.7psia vf 0.04 flows 55", false,
         propaneAt(300.0), 0.05},
        {"steam tables 400 K, vapour", steam, 400.0, "P 35.64psia vf 0.04 flows 190", true,
         waterAt(400.0), 0.01},
        {"steam tables 620 K (0.96 Tc), vapour", steam, 620.0, "P 2306.1psia vf 0.04 flows 110",
         true, waterAt(620.0), 0.01},
        {"steam tables 500 K, liquid", steam, 500.0, "P 382.7psia vf 0.04 flows 170", false,
         waterAt(500.0), 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string T = std::to_string(c.K) + "K";
        const std::string draws = c.vapourDrawn ? "26=7 32=0 33=10" : "26=0 29=10 32=0 33=0";
        ASSERT_EQ(runProgramFresh(std::string(c.head) + "stream 1 T " + T +
                                  " P 3000psia flows 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=3 23=" +
                                  T + " 15=1 16=4 17=10 18=0 19=3 " + draws +
                                  "\ncharge 1 level T " + T + " " + c.charge +
                                  "\ndynamic\nsegment 10 step 1\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        // Drawn for 10 min, it still holds both phases, at the vapour pressure.
        const double P = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(P, c.sat.P, 0.02 * c.sat.P) << summary;
        EXPECT_GT(reported(report, "Vapour-space volume  ft3"), 30.0);
        EXPECT_GT(reported(report, "Light-liquid volume  ft3"), 30.0);
        const double duty = reported(report, "Heat duty of the last step  MMBtu/h") * 1e6;
        const double expected = 10.0 * (c.vapourDrawn ? c.sat.perVapour : c.sat.perLiquid);
        EXPECT_NEAR(duty, expected, c.dutyTolerance * expected) << summary;
        // The outlet that draws carries the phase it draws, its 10 lbmol/h.
        const int column = c.vapourDrawn ? 2 : 3;
        EXPECT_NEAR(streamValue(report, "Total lbmol/h", column), 10.0, 1e-3);
        EXPECT_EQ(streamValue(report, "Vapor fraction", column), c.vapourDrawn ? 1.0 : 0.0);
    }
}

} // namespace held_vessel_saturated_draw_test
