// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The membrane plug-in in a previous run: a previous job of carbon dioxide and methane whose
/// membrane unit the engine hands to the plug-in, for the area type and the residue
/// concentration type, against a cross-flow membrane integrated here; the balances of the two
/// outlets, the outlet temperature's enthalpy balance; the feed refused when partly liquid and
/// the type that ignores the membrane, through the plug-in's own calculation export.
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr unsigned CO2 = 49, CH4 = 2;

// 100 lbmol/h of 20 % carbon dioxide at 100 F and 800 psia; residue stream 2, permeate 3.
const char* const Job = "job JOB1\n"
                        "components 49 2\n"
                        "model 3 3\n"
                        "stream 1 T 559.67 P 800 flows 20 80\n"
                        "unit 1 ADD1 in 1 out 2 3\n";

// Permeances of a 0.1 um skin of the polyimide BTDA-DAPI at 35 C: permeabilities 10 Barrer
// (CO2) and 0.28 Barrer (CH4), Bos, Punt, Wessling and Strathmann, J. Membr. Sci. 155 (1999) 67;
// 1 Barrer per um is 1 gpu.
constexpr double PlCO2 = 100.0, PlCH4 = 2.8;
constexpr double PermeatePressure = 20.0; // psia

/// The cross-flow membrane integrated along the area with a fourth-order Runge-Kutta scheme:
/// a residue of molar flow F and fractions x loses, per unit area, the flux J_i = Q_i (P_h x_i -
/// P_p y_i) whose local composition y_i = J_i / J closes sum y_i = 1 (solved by bisection on J).
/// Flows in lbmol/h, Q in lbmol/(h ft2 psi).
struct CrossFlow
{
    std::vector<double> Q;
    double Ph, Pp;

    std::vector<double> flux(const std::vector<double>& n) const
    {
        double F = 0;
        for (double v : n)
            F += v;
        std::vector<double> x(n.size());
        for (std::size_t i = 0; i < n.size(); ++i)
            x[i] = n[i] / F;
        const auto sumY = [&](double J) {
            double s = 0;
            for (std::size_t i = 0; i < x.size(); ++i)
                s += Q[i] * Ph * x[i] / (Q[i] * Pp + J);
            return s;
        };
        double lo = 1e-12, hi = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            hi += Q[i] * Ph * x[i];
        for (int it = 0; it < 200; ++it) {
            const double mid = (lo + hi) / 2;
            // Bounds next to each other: every further step keeps them or joins them at mid.
            if (mid == lo || mid == hi)
                break;
            (sumY(mid) > 1 ? lo : hi) = mid;
        }
        const double J = (lo + hi) / 2;
        std::vector<double> d(n.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            d[i] = -J * Q[i] * Ph * x[i] / (Q[i] * Pp + J);
        return d;
    }

    /// Component flows after one step of area h.
    std::vector<double> step(const std::vector<double>& n, double h) const
    {
        const auto add = [](const std::vector<double>& a, const std::vector<double>& b, double f) {
            std::vector<double> r(a);
            for (std::size_t i = 0; i < r.size(); ++i)
                r[i] += f * b[i];
            return r;
        };
        const auto k1 = flux(n), k2 = flux(add(n, k1, h / 2)), k3 = flux(add(n, k2, h / 2)),
                   k4 = flux(add(n, k3, h));
        std::vector<double> r(n);
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        return r;
    }

    std::vector<double> residueAt(std::vector<double> n, double area, int steps = 4000) const
    {
        for (int s = 0; s < steps; ++s)
            n = step(n, area / steps);
        return n;
    }

    /// The area at which the mixed permeate's fraction of component k falls to target.
    double areaForPermeate(std::vector<double> n, std::size_t k, double target) const
    {
        const std::vector<double> feed = n;
        double F0 = 0;
        for (double v : feed)
            F0 += v;
        const auto permeateFraction = [&](const std::vector<double>& r) {
            double F = 0;
            for (double v : r)
                F += v;
            return (feed[k] - r[k]) / (F0 - F);
        };
        const double h = 0.05;
        double area = 0;
        for (int s = 0; s < 10000000; ++s) {
            const std::vector<double> next = step(n, h);
            if (permeateFraction(next) <= target) {
                double lo = 0, hi = h;
                for (int it = 0; it < 60; ++it) {
                    const double mid = (lo + hi) / 2;
                    (permeateFraction(step(n, mid)) > target ? lo : hi) = mid;
                }
                return area + (lo + hi) / 2;
            }
            n = next;
            area += h;
        }
        return -1;
    }

    /// The area at which the residue's fraction of component k falls to target.
    double areaFor(std::vector<double> n, std::size_t k, double target) const
    {
        const double h = 0.05;
        double area = 0;
        for (int s = 0; s < 10000000; ++s) {
            const std::vector<double> next = step(n, h);
            double F = 0;
            for (double v : next)
                F += v;
            if (next[k] / F <= target) {
                double lo = 0, hi = h;
                for (int it = 0; it < 60; ++it) {
                    const double mid = (lo + hi) / 2;
                    const auto m = step(n, mid);
                    double Fm = 0;
                    for (double v : m)
                        Fm += v;
                    (m[k] / Fm > target ? lo : hi) = mid;
                }
                return area + (lo + hi) / 2;
            }
            n = next;
            area += h;
        }
        return -1;
    }
};

/// The plug-in's permeances in lbmol/(h ft2 psi): gpu times 1.01773e-5 ft3(STP)/(ft2 min psi)
/// per gpu, over 5.98365 ft3(STP)/min per lbmol/h.
CrossFlow referenceModel()
{
    const double perGpu = 1.01773e-5 / 5.98365;
    return CrossFlow {{PlCO2 * perGpu, PlCH4 * perGpu}, 800.0, PermeatePressure};
}

class MembranePlugin : public vq4::test::PreviousRunFixture
{
protected:
    MembranePlugin()
    {
        writeJob(Job);
        model(1, "Kelnor Membrane Model");
    }

    /// The unit's container: calculation type, area, key component, target [%].
    static void setMembrane(int type, double area, unsigned key, double percent)
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        ASSERT_NE(data, nullptr);
        data->LoadIntObj(vq4::UnitOpData {1, 32768, 1, 0, "%d"}, type);
        data->LoadFloatObj(vq4::UnitOpData {2, 32769, 3, 11, "%g"}, area, 0);
        data->LoadUIntObj(vq4::UnitOpData {3, 32770, 1, 0, "%u"}, key);
        data->LoadFloatObj(vq4::UnitOpData {4, 32771, 3, 0, "%g"}, percent, 0);
        data->LoadFloatObj(vq4::UnitOpData {6, 32773, 3, 20, "%g"}, PermeatePressure, 0);
        data->LoadFloatObj(vq4::UnitOpData {7, 32774, 3, 0, "%g"}, PlCO2, 0);
        data->LoadFloatObj(vq4::UnitOpData {8, 32775, 3, 0, "%g"}, PlCH4, 0);
        ASSERT_EQ(units.StoreData(data.get()), 1);
    }

    static double storedArea()
    {
        vq4::UnitOpInput units(0);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        double a = 0;
        data->UnloadFloatObj(a, vq4::UnitOpData {2, 32769, 3, 11, "%g"}, 0);
        return a;
    }

    /// Residue and permeate together hold exactly what the feed brought: each component's
    /// permeate is the feed's flow less the residue's, so the stored values close to within the
    /// rounding of the permeate's single-precision value.
    void expectBalances()
    {
        const SBUFFER feed = stream(1), res = stream(2), perm = stream(3);
        for (int i = 0; i < 2; ++i) {
            const double sum = double(res.comp_flow[i]) + double(perm.comp_flow[i]);
            const double rounding = std::ldexp(std::abs(double(perm.comp_flow[i])), -24);
            EXPECT_LE(std::abs(sum - double(feed.comp_flow[i])), std::max(rounding, 1e-9 * 100))
                << i;
        }
        // The outlets leave at one temperature at which their enthalpies make up the feed's.
        EXPECT_EQ(res.temperature, perm.temperature);
        EXPECT_NEAR(double(res.enthalpy) + double(perm.enthalpy), double(feed.enthalpy),
                    2e-4 * std::abs(double(feed.enthalpy)));
        EXPECT_FLOAT_EQ(res.pressure, 800.0f);
        EXPECT_FLOAT_EQ(perm.pressure, float(PermeatePressure));
    }
};

} // namespace

TEST_F(MembranePlugin, AreaTypeFollowsTheCrossFlowIntegral)
{
    constexpr double Area = 1000.0; // ft2
    setMembrane(1, Area, 1, 0.0);
    start();
    host().clear();
    runAll();
    EXPECT_TRUE(host().boxes().empty());
    const std::vector<double> ref = referenceModel().residueAt({20.0, 80.0}, Area);
    const SBUFFER res = stream(2), perm = stream(3);
    // 200 area steps of the plug-in's explicit stepping against the converged integral.
    EXPECT_NEAR(res.comp_flow[0], ref[0], 0.01 * ref[0]);
    EXPECT_NEAR(res.comp_flow[1], ref[1], 0.002 * ref[1]);
    EXPECT_NEAR(perm.comp_flow[0], 20.0 - ref[0], 0.01 * (20.0 - ref[0]));
    EXPECT_NEAR(res.total_flow, ref[0] + ref[1], 0.002 * (ref[0] + ref[1]));
    // The carbon dioxide permeates preferentially: the permeate is richer than the feed.
    EXPECT_GT(perm.comp_flow[0] / perm.total_flow, 0.2);
    EXPECT_NEAR(storedArea(), Area, 1e-6 * Area);
    expectBalances();
}

TEST_F(MembranePlugin, ResidueConcentrationTypeFindsTheAreaOfTheIntegral)
{
    setMembrane(0, 0.0, 1, 5.0); // 5 % carbon dioxide left in the residue
    start();
    host().clear();
    runAll();
    EXPECT_TRUE(host().boxes().empty());
    const double refArea = referenceModel().areaFor({20.0, 80.0}, 0, 0.05);
    ASSERT_GT(refArea, 0);
    EXPECT_NEAR(storedArea(), refArea, 0.02 * refArea);
    const SBUFFER res = stream(2);
    EXPECT_NEAR(res.comp_flow[0] / res.total_flow, 0.05, 0.05 * 0.0005 * 2);
    const std::vector<double> ref = referenceModel().residueAt({20.0, 80.0}, refArea);
    EXPECT_NEAR(res.total_flow, ref[0] + ref[1], 0.01 * (ref[0] + ref[1]));
    expectBalances();
}

TEST_F(MembranePlugin, PermeateConcentrationTypeFindsTheAreaOfTheIntegral)
{
    // The permeate of the first element holds about 85 % carbon dioxide; the mixed permeate
    // falls towards the feed's 20 % as the area grows: 60 % is reached on the way.
    setMembrane(3, 0.0, 1, 60.0);
    start();
    host().clear();
    runAll();
    EXPECT_TRUE(host().boxes().empty());
    const double refArea = referenceModel().areaForPermeate({20.0, 80.0}, 0, 0.60);
    ASSERT_GT(refArea, 0);
    EXPECT_NEAR(storedArea(), refArea, 0.02 * refArea);
    const SBUFFER perm = stream(3);
    EXPECT_NEAR(perm.comp_flow[0] / perm.total_flow, 0.60, 0.60 * 0.001);
    expectBalances();
}

TEST_F(MembranePlugin, AKeyComponentOutsideTheListIsTheFirst)
{
    std::vector<double> areas;
    for (const unsigned key : {1u, 0u, 7u}) {
        setMembrane(0, 0.0, key, 5.0);
        start();
        runAll();
        areas.push_back(storedArea());
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
    ASSERT_GT(areas[0], 0.0);
    EXPECT_EQ(areas[1], areas[0]);
    EXPECT_EQ(areas[2], areas[0]);
}

TEST_F(MembranePlugin, AnUnreachablePermeateTargetIsRefused)
{
    // No mixed permeate is richer than its first element, nor leaner than the feed.
    for (const double percent : {99.0, 10.0}) {
        setMembrane(3, 0.0, 1, percent);
        start();
        host().clear();
        runAll();
        EXPECT_TRUE(shown("The membrane target is impossible, calcs aborted.")) << percent;
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

TEST_F(MembranePlugin, APermeatePressureAboveTheResiduesIsTakenAsAFifthOfIt)
{
    constexpr double Area = 1000.0;
    setMembrane(1, Area, 1, 0.0);
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        data->LoadFloatObj(vq4::UnitOpData {6, 32773, 3, 20, "%g"}, 900.0, 0);
        units.StoreData(data.get());
    }
    start();
    runAll();
    // The model works with 0.2 x 800 = 160 psia; the permeate stream keeps the 900 entered.
    CrossFlow reference = referenceModel();
    reference.Pp = 160.0;
    const std::vector<double> ref = reference.residueAt({20.0, 80.0}, Area);
    const SBUFFER res = stream(2), perm = stream(3);
    EXPECT_NEAR(res.comp_flow[0], ref[0], 0.01 * ref[0]);
    EXPECT_NEAR(res.comp_flow[1], ref[1], 0.002 * ref[1]);
    EXPECT_FLOAT_EQ(perm.pressure, 900.0f);
}

namespace {

/// The plug-in's calculation export called as the host calls it, on streams made here.
class MembraneExport : public MembranePlugin
{
protected:
    MembraneExport()
    {
        start();
        EXPECT_TRUE(m_lib.open(TAV_PROGRAM_DIR "/Kelnor Membrane Model.DLL")) << m_lib.error();
        m_calculate = reinterpret_cast<UOPDLLCalculateFn>(m_lib.symbol("UOPDLLCalculate"));
    }

    int calculate(vq4::StreamDataArray& feed, vq4::UnitOpDataArray& data)
    {
        NkObArray inlets, outlets;
        inlets.Add(&feed);
        outlets.Add(&m_residue);
        outlets.Add(&m_permeate);
        double step = 0;
        const int result =
            m_calculate ? m_calculate(1, 1, "", &data, &inlets, &outlets, 0, step) : -1;
        inlets.RemoveAll();
        outlets.RemoveAll();
        return result;
    }

    static vq4::StreamDataArray feedOf(double vaporFraction)
    {
        vq4::StreamDataArray feed(1, 1, "");
        feed.PutTemperature(559.67);
        feed.PutPressure(800.0);
        feed.PutCompFlowRate(CO2, 20.0);
        feed.PutCompFlowRate(CH4, 80.0);
        feed.PutTotalFlow(100.0);
        feed.PutMoleVaporFrac(vaporFraction);
        feed.PutHeatRate(-1.5e6);
        return feed;
    }

    tav::DynLib m_lib;
    UOPDLLCalculateFn m_calculate = nullptr;
    vq4::StreamDataArray m_residue {2, 2, ""}, m_permeate {3, 3, ""};
};

} // namespace

TEST_F(MembraneExport, APartlyLiquidFeedIsRefused)
{
    vq4::UnitOpDataArray data(1, 1, "", "Kelnor Membrane Model");
    data.LoadIntObj(vq4::UnitOpData {1, 32768, 1, 0, "%d"}, 1);
    vq4::StreamDataArray feed = feedOf(0.95);
    host().clear();
    EXPECT_EQ(calculate(feed, data), 0);
    EXPECT_TRUE(shown("The input stream is partially liquid."));
}

TEST_F(MembraneExport, IgnoringTheMembranePassesTheFeedThrough)
{
    vq4::UnitOpDataArray data(1, 1, "", "Kelnor Membrane Model");
    data.LoadIntObj(vq4::UnitOpData {1, 32768, 1, 0, "%d"}, 2);
    data.LoadFloatObj(vq4::UnitOpData {7, 32774, 3, 0, "%g"}, -3.0, 0);
    vq4::StreamDataArray feed = feedOf(1.0);
    EXPECT_EQ(calculate(feed, data), 1);
    EXPECT_EQ(m_residue.GetCompFlowRate(CO2), 20.0);
    EXPECT_EQ(m_residue.GetCompFlowRate(CH4), 80.0);
    EXPECT_EQ(m_residue.GetTemperature(), feed.GetTemperature());
    EXPECT_EQ(m_residue.GetPressure(), 800.0);
    EXPECT_EQ(m_residue.GetHeatRate(), feed.GetHeatRate());
    EXPECT_EQ(m_permeate.GetTotalFlow(), 0.0);
    EXPECT_EQ(m_permeate.GetCompFlowRate(CO2), 0.0);
    EXPECT_EQ(m_permeate.GetPressure(), 0.0);
    // A negative permeance is kept as the default 80 gpu.
    double pl = 0;
    EXPECT_EQ(data.UnloadFloatObj(pl, vq4::UnitOpData {7, 32774, 3, 0, "%g"}, 0), 1);
    EXPECT_EQ(pl, 80.0);
}

TEST_F(MembraneExport, TheHostLoadsItsNameAndTable)
{
    auto name = reinterpret_cast<UOPDLLGetNameFn>(m_lib.symbol("UOPDLLGetName"));
    auto table = reinterpret_cast<UOPDLLLoadXRefArrayFn>(m_lib.symbol("UOPDLLLoadXRefArray"));
    ASSERT_TRUE(name && table);
    EXPECT_STREQ(name(), "Kelnor Membrane Model");
    std::unique_ptr<NkDataArray> list(table());
    ASSERT_EQ(list->GetSize(), 32);
    const auto* last = dynamic_cast<const vq4::UnitOpDataDescriptor*>(list->GetAt(31));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLabel(), "Component #25 flux");
    for (int i = 0; i < list->GetSize(); ++i)
        delete list->GetAt(i);
    list->RemoveAll();
}

TEST_F(MembranePlugin, TheReportPrintsTheSettingsAndThePermeancesInUse)
{
    setMembrane(1, 1000.0, 1, 0.0);
    {
        // A third permeance below 0.5 gpu has no section.
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        data->LoadFloatObj(vq4::UnitOpData {9, 32776, 3, 0, "%g"}, 0.3, 0);
        units.StoreData(data.get());
    }
    vq4::NkUnitOp* unit = vq4::FindUnitOpByUserID(1u);
    vq4::UnitOpDLL dll(unit);
    ASSERT_EQ(dll.Failed(), 0);
    std::unique_ptr<std::vector<std::string>> lines(dll.BuildReport(unit));
    ASSERT_NE(lines, nullptr);
    ASSERT_GE(lines->size(), 10u);
    EXPECT_EQ(lines->at(0), "MEMBRANE MODULE 1");
    EXPECT_EQ(lines->at(1), "   Calculation type  . . . . . . . 1");
    EXPECT_NE(lines->at(2).find("1000.0000"), std::string::npos) << lines->at(2);
    EXPECT_EQ(lines->at(3), "   Key component number  . . . . . 1");
    // Nothing entered: the concentration and the pressure drop print no value.
    EXPECT_EQ(lines->at(4), "   Key component percent . . . . .             ");
    EXPECT_EQ(lines->at(8), "      Component 1 . . . . . . . .     100.0000");
    EXPECT_EQ(lines->at(9), "      Component 2 . . . . . . . .       2.8000");
    EXPECT_EQ(lines->size(), 10u);
}
