// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's input sheet through the plug-in's input export: a new unit's first page
/// (head ratio 0.5 and no conical-end diameter), the head types' ratios, "Maintain liquid
/// level(s)?" setting both liquid outlets to the level, the values stored on OK in internal
/// units, nothing on Cancel, and the component plot scale factors: rewritten as they were (a
/// component that left the list dropped) when the charge is not plotted, kept when their grid is
/// cancelled.
#include "previous/dynvessel4/gui/DynVesselSheet.h"

#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace dvtest;

namespace {

class DynVesselSheetRun : public DynVesselRun
{
protected:
    DynVesselSheetRun()
    {
        vq4::test::app();
        writeVesselJob("job JOB1\n"
                       "components 53 58\n"
                       "model 3 3\nmiscible\n"
                       "stream 1 T 540 P 60 flows 60 40\n"
                       "unit 1 ADD1 in 1 out 2 3 4 5\n",
                       {1});
        start();
    }
    int input(vq4::UnitOpDataArray& data)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
        auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        EXPECT_NE(run, nullptr);
        return run ? run(1, 1, "TANK", &data, nullptr, nullptr) : -1;
    }
    static vq4::VesselSheetPage* page(vq4::DynVesselSheet* s, int index)
    {
        s->SetActivePage(index);
        QApplication::processEvents();
        return static_cast<vq4::VesselSheetPage*>(s->GetPage(index));
    }
    static std::string text(vq4::VesselSheetPage* p, int id) { return p->itemText(id); }
    static bool enabled(vq4::VesselSheetPage* p, int id)
    {
        QWidget* w = p->item(id);
        return w && w->isEnabled();
    }
};

std::vector<std::pair<unsigned, std::array<double, 4>>> scalesOf(const vq4::UnitOpDataArray& d)
{
    std::vector<std::pair<unsigned, std::array<double, 4>>> rows;
    const auto* item = dynamic_cast<const Nkv*>(d.GetData(vq4::DV_COMP_PLOT_SCALES, 1));
    for (int r = 0; item && r < item->GetLength() / 40; ++r) {
        const std::uint8_t* at = item->GetBuffer() + 40 * r;
        std::array<double, 4> f {};
        std::memcpy(f.data(), at + 8, 32);
        rows.emplace_back(unsigned(at[0]) | (unsigned(at[1]) << 8), f);
    }
    return rows;
}

} // namespace

TEST_F(DynVesselSheetRun, PagesRulesAndTheValuesStored)
{
    vq4::UnitOpDataArray data(1, 1, "TANK", "DYNAMIC VESSEL");
    // Factors of n-hexane (vapour only) and of a component no longer in the list.
    data.AddData(plotScales({{53, {0.0, 0.0, 0.0, 5.0}}, {999, {1.0, 1.0, 1.0, 1.0}}}));
    std::string ratio, cone;
    bool ratioOn = false, coneOn = true, hemiRatioOn = true;
    std::string hemiRatio;
    int lightUnit = -1, heavyUnit = -1;
    bool levelOn = false, rateOn = true;
    vq4::test::onDialog<vq4::DynVesselSheet>([&](vq4::DynVesselSheet* s) {
        vq4::VesselSheetPage* p1 = page(s, 0);
        ratio = text(p1, vq4::DynVesselSheet::IdHeadRatio);
        ratioOn = enabled(p1, vq4::DynVesselSheet::IdHeadRatio);
        cone = text(p1, vq4::DynVesselSheet::IdConeDiameter);
        coneOn = enabled(p1, vq4::DynVesselSheet::IdConeDiameter);
        p1->itemAs<QAbstractButton>(vq4::DynVesselSheet::IdHemispherical)->click();
        hemiRatio = text(p1, vq4::DynVesselSheet::IdHeadRatio);
        hemiRatioOn = enabled(p1, vq4::DynVesselSheet::IdHeadRatio);
        p1->setItemText(vq4::DynVesselSheet::IdDiameter, "6");
        p1->setItemText(vq4::DynVesselSheet::IdTemperature, "540");
        vq4::VesselSheetPage* p2 = page(s, 1);
        p2->itemAs<QAbstractButton>(vq4::DynVesselSheet::IdMaintainLevel)->click();
        lightUnit = p2->itemAs<QComboBox>(vq4::DynVesselSheet::IdLightUnit)->currentIndex();
        heavyUnit = p2->itemAs<QComboBox>(vq4::DynVesselSheet::IdHeavyUnit)->currentIndex();
        levelOn = enabled(p2, vq4::DynVesselSheet::IdHeavyLevel);
        rateOn = enabled(p2, vq4::DynVesselSheet::IdHeavyRate);
        p2->setItemText(vq4::DynVesselSheet::IdHeavyLevel, "3");
        ASSERT_TRUE(vq4::test::savePicture(s, "dynvessel4-input-sheet"));
        s->okButton()->click();
    });
    EXPECT_EQ(input(data), 1);
    EXPECT_EQ(ratio, "0.5");
    EXPECT_TRUE(ratioOn);
    EXPECT_EQ(cone, "");
    EXPECT_FALSE(coneOn);
    EXPECT_EQ(hemiRatio, "1");
    EXPECT_FALSE(hemiRatioOn);
    EXPECT_EQ(lightUnit, 3);
    EXPECT_EQ(heavyUnit, 3);
    EXPECT_TRUE(levelOn);
    EXPECT_FALSE(rateOn);
    // Stored in internal units.
    int head = -1, heavyKind = -1, maintain = 0;
    data.UnloadIntObj(head, intItem(vq4::DV_HEAD_TYPE));
    data.UnloadIntObj(heavyKind, intItem(vq4::DV_HEAVY_FLOW_UNIT));
    data.UnloadBoolObj(maintain, flagItem(vq4::DV_MAINTAIN_LEVEL));
    EXPECT_EQ(head, 1);
    EXPECT_EQ(heavyKind, 3);
    EXPECT_EQ(maintain, 1);
    double headRatio = 0.0, diameter = 0.0, level = 0.0;
    data.UnloadFloatObj(headRatio, realItem(vq4::DV_HEAD_RATIO), 0);
    data.UnloadFloatObj(diameter, realItem(vq4::DV_VESSEL_DIAMETER), 0);
    data.UnloadFloatObj(level, realItem(vq4::DV_SET_HEAVY_LEVEL), 0);
    EXPECT_EQ(headRatio, 1.0);
    EXPECT_NEAR(diameter, vq4::GetBaseValue(6.0, vq4::EUI_LENGTH, -1), 1e-6);
    EXPECT_NEAR(level, vq4::GetBaseValue(3.0, vq4::EUI_LENGTH, -1), 1e-6);
    // The charge not plotted: the factors rewritten, the stale component dropped, all four of
    // n-hexane's factors kept.
    const auto rows = scalesOf(data);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, 53u);
    EXPECT_EQ(rows[0].second, (std::array<double, 4> {0.0, 0.0, 0.0, 5.0}));

    // Cancel: nothing written.
    const vq4::UnitOpDataArray kept(data);
    vq4::test::onDialog<vq4::DynVesselSheet>([&](vq4::DynVesselSheet* s) {
        vq4::VesselSheetPage* p1 = page(s, 0);
        p1->setItemText(vq4::DynVesselSheet::IdDiameter, "9");
        s->cancelButton()->click();
    });
    EXPECT_EQ(input(data), 2);
    EXPECT_TRUE(data == kept);

    // The charge plotted: its grid cancelled keeps the factors though the sheet stored the flag.
    vq4::test::onDialog<vq4::DynVesselSheet>([&](vq4::DynVesselSheet* s) {
        vq4::VesselSheetPage* p4 = page(s, 3);
        p4->itemAs<QAbstractButton>(vq4::DynVesselSheet::IdPlotCharge)->click();
        vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* grid) { grid->OnCommand(999); });
        s->okButton()->click();
    });
    EXPECT_EQ(input(data), 1);
    int plotCharge = 0;
    data.UnloadBoolObj(plotCharge, flagItem(vq4::DV_PLOT_CHARGE));
    EXPECT_EQ(plotCharge, 1);
    EXPECT_EQ(scalesOf(data), rows);
}
