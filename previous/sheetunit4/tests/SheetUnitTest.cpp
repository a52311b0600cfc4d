// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit plug-in in a previous run, over the office of the spreadsheet link: a test
/// workbook whose outlet sheet holds formulas of the inlet sheet, of the user's calculation sheet
/// and of the simulation-data sheet; the outlets the run reads back are those formulas' values,
/// a cell holding text leaves its value unknown; without an office, or without a workbook, the
/// unit fails with its message and the run goes on with the next unit.
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "previous/basekit4/NkResource.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "spreadsheet/ExcelClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

/// The one office instance of this test binary.
class SharedOffice : public testing::Environment
{
public:
    void SetUp() override
    {
        char folder[] = "/tmp/tavrino-sheetunit-XXXXXX";
        if (::mkdtemp(folder))
            m_profile = folder;
        tav::xls::setOfficeInstance({"tavrino-sheetunit-" + std::to_string(::getpid()), m_profile});
    }
    void TearDown() override
    {
        tav::xls::terminateOffice();
        std::error_code ignored;
        if (!m_profile.empty())
            std::filesystem::remove_all(m_profile, ignored);
    }

private:
    std::string m_profile;
};
const auto* s_office = testing::AddGlobalTestEnvironment(new SharedOffice);

// The workbook unit 1 takes stream 1 to streams 2 and 3; the flash, unit 2, is a train of its
// own after it.
const char* const Job = "job JOB1\n"
                        "components 2 4 6\n"
                        "model 3 3\n"
                        "stream 1 T 560 P 400 flows 60 25 15\n"
                        "stream 4 T 560 P 400 flows 30 10 5\n"
                        "unit 1 ADD2 in 1 out 2 3\n"
                        "unit 2 FLAS in 4 out 5 6 set 2=2 3=500 4=300\n";

/// The user's formulas: outlet 1 takes 40 % of the inlet's flows and heat at its temperature and
/// half its pressure, its vapour fraction a quarter of the inlet count (J2); outlet 2 takes 60 %
/// of the component flows through the calculation sheet, the loop counter (J1) as its vapour
/// fraction and a text for its pressure.
const std::pair<const char*, const char*> OutletFormulas[] = {
    {"E7", "=$INSTREAMS.E7*0.4"},
    {"E12", "=$INSTREAMS.E12"},
    {"E13", "=$INSTREAMS.E13*0.5"},
    {"E14", "=$SIMDATA.J2*0.25"},
    {"E15", "=$INSTREAMS.E15*0.4"},
    {"E21", "=$INSTREAMS.E21*0.4"},
    {"E22", "=$INSTREAMS.E22*0.4"},
    {"E23", "=$INSTREAMS.E23*0.4"},
    {"F7", "=$INSTREAMS.E7*0.6"},
    {"F12", "=$INSTREAMS.E12"},
    {"F13", "'n/a"},
    {"F14", "=$SIMDATA.J1"},
    {"F15", "=$INSTREAMS.E15*0.6"},
    {"F21", "=$CALCULATIONS.B21"},
    {"F22", "=$CALCULATIONS.B22"},
    {"F23", "=$CALCULATIONS.B23"},
};
const std::pair<const char*, const char*> CalcFormulas[] = {
    {"B21", "=$INSTREAMS.E21*0.6"}, {"B22", "=$INSTREAMS.E22*0.6"}, {"B23", "=$INSTREAMS.E23*0.6"}};

/// Writes the test's workbook (an .ods) with its four sheets.
bool writeWorkbook(const std::string& path)
{
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.HasOLELink() && !excel.InitOLELink())
        return false;
    NkExcelWorkBook book(path);
    if (excel.CreateWorkBook(book) != 1)
        return false;
    const auto fill = [&book](const char* name, const auto& formulas) {
        NkExcelWorkSheet sheet(name);
        if (!book.FindWorkSheet(sheet) && !book.CreateWorkSheet(sheet))
            return false;
        for (const auto& [cell, text] : formulas) {
            NkRange range;
            range.AttachDispatch(sheet.m_sheet.GetCell(cell));
            if (text[0] == '\'')
                range.SetValue(tav::xls::Variant::ofText(text + 1));
            else
                range.SetEntry(text);
        }
        sheet.m_sheet.ReleaseDispatch();
        return true;
    };
    const std::pair<const char*, const char*> none[] = {{"A1", "'inlets"}};
    const bool made = fill("INSTREAMS", none) && fill("SIMDATA", none) &&
                      fill("CALCULATIONS", CalcFormulas) && fill("OUTSTREAMS", OutletFormulas);
    if (made)
        book.m_book.SaveAs(path);
    excel.CloseWorkBook(book);
    return made;
}

class SheetUnit : public vq4::test::PreviousRunFixture
{
protected:
    SheetUnit()
    {
        writeJob(Job);
        model(1, "EXCEL WORKBOOK");
        // The job's unit-operation models name the plug-in's library, as the user registered it.
        vq4::GetUopModelTable()->AddModel(new vq4::NkModel(
            std::string(TAV_PROGRAM_DIR) + "/EXCEL WORKBOOK.DLL", "EXCEL WORKBOOK"));
    }

    /// The unit's workbook path (and, for the others, empty names: the standard sheets).
    static void setWorkbook(const std::string& path)
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        ASSERT_NE(data, nullptr);
        data->DeleteData(1);
        if (!path.empty())
            data->LoadStringData(1, path);
        units.StoreData(data.get());
    }

    /// The flash (unit 2) ran: its outlets hold its feed's flows.
    void expectFlashRan()
    {
        const SBUFFER a = stream(5), b = stream(6);
        const float feed[3] = {30, 10, 5};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a.comp_flow[i] + b.comp_flow[i], feed[i], 1e-4 * feed[i]) << i;
    }
};

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(b));
}

} // namespace

TEST_F(SheetUnit, TheOutletsAreTheWorkbooksFormulas)
{
    // Named without an extension: the unit looks for "UNIT.XLS" where data files are found (the
    // job folder first).
    const std::string workbook = m_work + "/JOB1/UNIT.XLS";
    if (!writeWorkbook(workbook))
        GTEST_SKIP() << "the office cannot be started (scripts/deps installs it)";
    setWorkbook("UNIT");
    start();
    const SBUFFER in = stream(1);
    host().clear();
    runAll();
    EXPECT_FALSE(shown("No Excel WorkBook")) << host().log().size();
    const SBUFFER out1 = stream(2), out2 = stream(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(out1.comp_flow[i], 0.4 * in.comp_flow[i]))
            << i << " " << out1.comp_flow[i];
        EXPECT_TRUE(near(out2.comp_flow[i], 0.6 * in.comp_flow[i]))
            << i << " " << out2.comp_flow[i];
    }
    EXPECT_TRUE(near(out1.temperature, in.temperature)) << out1.temperature;
    EXPECT_TRUE(near(out1.pressure, 0.5 * in.pressure)) << out1.pressure;
    EXPECT_TRUE(near(out1.vapor_fraction, 0.25)) << out1.vapor_fraction; // one inlet (J2)
    EXPECT_TRUE(near(out1.enthalpy, 0.4 * in.enthalpy)) << out1.enthalpy;
    EXPECT_TRUE(near(out2.temperature, in.temperature)) << out2.temperature;
    // The pressure cell of outlet 2 holds a text: its pressure is not known.
    EXPECT_EQ(out2.pressure, 0.0f);
    // The loop counter of the first pass is 0.
    EXPECT_EQ(out2.vapor_fraction, 0.0f);
    expectFlashRan();
}

TEST_F(SheetUnit, WithoutAnOfficeTheUnitFailsAndTheRunGoesOn)
{
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), m_home.path() + "/no-office");
    const std::string workbook = m_home.path() + "/given.ods";
    tav::writeFileAtomic(workbook, "not opened");
    setWorkbook(workbook);
    start();
    const SBUFFER before = stream(2);
    host().clear();
    runAll();
    // The plug-in had the unit (the engine did not call it unavailable) and could not exchange.
    EXPECT_FALSE(shown("is not available"));
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), "");
    const SBUFFER after = stream(2);
    EXPECT_EQ(after.comp_flow[0], before.comp_flow[0]);
    expectFlashRan();
}

TEST_F(SheetUnit, AMissingWorkbookIsNamedAndTheRunGoesOn)
{
    for (const std::string& path : {std::string(), m_home.path() + "/plant"}) {
        setWorkbook(path);
        start();
        host().clear();
        runAll();
        if (path.empty())
            EXPECT_TRUE(shown("No Excel WorkBook specified\nfor Unit 1")) << path;
        else
            EXPECT_TRUE(
                shown("Unable to locate Excel WorkBook\nspecified for Unit 1  \nas: " + path))
                << path;
        expectFlashRan();
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

TEST_F(SheetUnit, TheReportNamesTheWorkbookAndItsSheets)
{
    setWorkbook("plant.ods");
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        data->LoadStringData(5, "MYCALCS");
        units.StoreData(data.get());
    }
    vq4::NkUnitOp* unit = vq4::FindUnitOpByUserID(1u);
    vq4::UnitOpDLL dll(unit);
    ASSERT_EQ(dll.Failed(), 0);
    std::unique_ptr<std::vector<std::string>> lines(dll.BuildReport(unit));
    ASSERT_NE(lines, nullptr);
    const std::vector<std::string> expected = {
        "WORKBOOK UNIT 1",
        "   Workbook  . . . . . . . . . . . plant.ods",
        "   Inlet streams sheet . . . . . . ",
        "   Outlet streams sheet  . . . . . ",
        "   Simulation data sheet . . . . . ",
        "   Calculations sheet  . . . . . . MYCALCS",
        "   Engineering units profile . . . ",
    };
    EXPECT_EQ(*lines, expected);
}
