// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The materials screen of the input sequence offscreen: its five lists with the entries of
/// their codes (163 tube, 106 tubesheet, 120 shell and channel, 119 baffle materials), the
/// stored codes shown, a stored -1 (65535) shown as no choice, the unit caption, Cancel, and OK
/// storing the chosen codes and loading the tube material's table; a picture.
#include "engine/jobpaths.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/MaterialTables.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/VQTHERM/gui/MaterialsDlg.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class MaterialsDialog : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        AllocateWorkRecords();
        InstallExchangerDialogs();
        tav::headlessHost().clear();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        setCatalogueMenu({});
        RemoveExchangerDialogs();
        FreeWorkRecords();
    }
    /// Step 6 of the geometry menu (the materials), the dialog handled by `handle`.
    int runMaterialsStep(vq4::test::DialogStep<vq4::BaseDlg> handle)
    {
        vq4::test::onDialog<vq4::BaseDlg>(std::move(handle));
        int menu = 0;
        setCatalogueMenu(
            [&menu](const char*, const char*, const char*) { return menu++ == 0 ? 6 : 0; });
        return GeometryInput(0, 1, 1);
    }
    static std::string item(vq4::BaseDlg* d, int id, int k)
    {
        return d->itemAs<QComboBox>(id)->itemText(k).toStdString();
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(MaterialsDialog, ListsCodesAndTheTubeMaterialsTable)
{
    Record& m = records().Material;
    m.set<i16>(material::MAT_TUB_IDX, 35);
    m.set<i16>(material::MAT_TSHEET_IDX, 105);
    m.set<i16>(material::MAT_SHL_IDX, 0);
    m.set<i16>(material::MAT_CHANNEL_IDX, -1); // stored as 65535
    m.set<i16>(material::MAT_BAF_IDX, 118);
    std::string title;
    int counts[5] = {}, shown[5] = {};
    std::string first[5], last[5];
    // Cancel after looking: the record stays as it was and no table is read.
    EXPECT_EQ(runMaterialsStep([&](vq4::BaseDlg* d) {
                  title = d->windowTitle().toStdString();
                  for (int k = 0; k < 5; ++k) {
                      auto* combo = d->itemAs<QComboBox>(MaterialsDlg::IdTube + k);
                      counts[k] = combo->count();
                      shown[k] = combo->currentIndex();
                      first[k] = item(d, MaterialsDlg::IdTube + k, 0);
                      last[k] = item(d, MaterialsDlg::IdTube + k, combo->count() - 1);
                  }
                  EXPECT_EQ(item(d, MaterialsDlg::IdTube, 35), "35 A-179");
                  EXPECT_EQ(item(d, MaterialsDlg::IdTube, 134), "134 A-249-430");
                  EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_materials"));
                  d->OnCommand(vq4::IdCancel4);
              }),
              0);
    EXPECT_EQ(title, " Materials") << "unit 0 keeps the template's caption";
    const int expectedCounts[5] = {163, 106, 120, 120, 119};
    const int expectedShown[5] = {35, 105, 0, -1, 118};
    const char* const expectedFirst[5] = {"0  1 Carbon Steel", "A-285-C", "Unspecified",
                                          "Unspecified", "A-285-C"};
    const char* const expectedLast[5] = {"162 CRMO", "09G2C", "316S16", "316S16", "316S16"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(counts[k], expectedCounts[k]) << k;
        EXPECT_EQ(shown[k], expectedShown[k]) << k;
        EXPECT_EQ(first[k], expectedFirst[k]) << k;
        EXPECT_EQ(last[k], expectedLast[k]) << k;
    }
    EXPECT_EQ(m.i16(material::MAT_TUB_IDX), 35);
    EXPECT_EQ(m.i16(material::MAT_CHANNEL_IDX), -1);
    EXPECT_FALSE(MaterialTableLoaded());

    // OK with the tube material TP 304 (code 11) and the channel A-516-70 (code 9): the codes
    // are stored, the table of TP 304 loaded and the bare tube's wall conductivity set at the
    // tube side's mean temperature, 720 R (400 K): 16.6 W/(m K) in Incropera et al., Table A.1.
    records().TubeSideData.set(side::TUB_TEMP_IN, 540.0);
    records().TubeSideData.set(side::TUB_TEMP_OUT, 900.0);
    EXPECT_EQ(runMaterialsStep([](vq4::BaseDlg* d) {
                  d->itemAs<QComboBox>(MaterialsDlg::IdTube)->setCurrentIndex(11);
                  d->itemAs<QComboBox>(MaterialsDlg::IdChannel)->setCurrentIndex(9);
                  d->OnCommand(vq4::IdOK4);
              }),
              1);
    EXPECT_EQ(m.i16(material::MAT_TUB_IDX), 11);
    EXPECT_EQ(m.i16(material::MAT_CHANNEL_IDX), 9);
    EXPECT_EQ(m.i16(material::MAT_BAF_IDX), 118);
    EXPECT_TRUE(MaterialTableLoaded());
    EXPECT_NEAR(m.f64(material::MAT_TUB_LAMBDA), 16.6 * 0.577789, 1e-3);
}

TEST_F(MaterialsDialog, TheUnitNumberInTheCaption)
{
    std::string title;
    vq4::test::onDialog<vq4::BaseDlg>([&title](vq4::BaseDlg* d) {
        title = d->windowTitle().toStdString();
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(EditMaterials(records().Material.data(), 7, 2), 0);
    EXPECT_EQ(title.rfind("Unit: 7 - ", 0), 0u) << title;
}

TEST_F(MaterialsDialog, TheColumnUtilityDialogOnTheSetUpsValues)
{
    // A column reboiler's utility: the exchanger options on the set-up's values, the typed
    // utility outlet temperature written back on OK (the test profile's unit is R, the base).
    records().htxrInfo.set<std::int16_t>(info::exType, REBOILER);
    UtilityValues& v = utilityValues();
    v = UtilityValues {};
    v.processSide = 1;
    v.utilityPressureDrop = 3.0;
    v.processInletPressure = 105.0;
    v.utilityMode = 2;
    v.processMode = 3;
    v.processOutletVapourFraction = 0.3;
    std::string pressure;
    vq4::test::onDialog<vq4::BaseDlg>([&pressure](vq4::BaseDlg* d) {
        pressure = d->itemAs<QLineEdit>(12722)->text().toStdString();
        d->itemAs<QLineEdit>(12727)->setText("100");
        d->OnCommand(vq4::IdOK4);
    });
    ASSERT_EQ(runModuleDialog("EditColumnUtility"), 1);
    EXPECT_NE(pressure.find('3'), std::string::npos) << pressure;
    EXPECT_DOUBLE_EQ(v.utilityOutletTemperature, 100.0) << "typed in the profile's unit, R";
    EXPECT_EQ(v.processSide, 1);
    EXPECT_EQ(v.utilityMode, 2);
    EXPECT_EQ(v.processMode, 3);
    EXPECT_DOUBLE_EQ(v.processOutletVapourFraction, 0.3);
    // Cancel keeps the values.
    const double typed = v.utilityOutletTemperature;
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) {
        d->itemAs<QLineEdit>(12727)->setText("200");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(runModuleDialog("EditColumnUtility"), 0);
    EXPECT_DOUBLE_EQ(v.utilityOutletTemperature, typed);
}

} // namespace
