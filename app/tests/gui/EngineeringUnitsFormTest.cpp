// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Engineering Units command with the shipped form "ENGU" in the main window: a choice list per
/// quantity named as the engine's unit tables name the units, the standard set SI choosing every
/// list, OK storing the codes in the job's ".EGU" with the atmospheric pressure and standard
/// temperature read in the units the form showed them in, the run's stream report then in SI, and
/// Cancel changing nothing.
#include "MainWindowJob.h"
#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "flowsheet/FlowsheetCommands.h"
#include "forms/ReportOutput.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Files.h"
#include "services/reports/StreamPrintout.h"
#include "units/StandardUnitSets.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <functional>
#include <sstream>

namespace {

// One feed at 80.33 F and 435.1132 psia, which SI shows as 26.85 C and 3000 kPa (NIST SP 811:
// t/C = (t/F - 32)/1.8; 1 psi = 6.894757 kPa), cooled by 10 F.
const char* const EnglishJob = R"(job UNITS
components methane ethane propane
model SRK SRK
stream 1 T 80.33F P 435.1132psia flows lbmol/h 80 15 5
unit 1 HTXR in 1 out 2 label COOLER set 2=0psi 4=70.33F
)";

/// The 28 unit lists of the form, in the order of the settings record.
const char* const ListCodes[28] = {"Time",   "Flow",    "Temp",    "Pres",   "LiqVol", "LiqVolR",
                                   "CrudeR", "VapVol",  "VapVolR", "LiqDen", "VapDen", "Heat",
                                   "Work",   "HeatCap", "Enth",    "HTC",    "TCond",  "Visc",
                                   "SurfT",  "Thick",   "Diam",    "Length", "Vel",    "Area",
                                   "Solub",  "DMoment", "CakeR",   "PackDP"};

QComboBox* list(CMyRunView* view, const char* code)
{
    CMyRunObject* object = view->objectByCode(code);
    return object ? qobject_cast<QComboBox*>(object->control()) : nullptr;
}

/// Runs the Engineering Units command; `answer` is given the form's view once it shows.
void runForm(tav::app::MainWindowSession& session, const std::function<void(CMyRunView*)>& answer)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown || CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        if (!frame->isVisible())
            return;
        shown = true;
        answer(frame->view());
    });
    poll.start();
    EXPECT_TRUE(session.frame->OnCommand(40056));
    poll.stop();
    QApplication::processEvents();
    EXPECT_TRUE(shown) << "the Engineering Units form did not show";
}

void press(CMyRunView* view, const char* code)
{
    CMyRunObject* object = view->objectByCode(code);
    ASSERT_NE(object, nullptr) << code;
    auto* button = qobject_cast<QAbstractButton*>(object->control());
    ASSERT_NE(button, nullptr) << code;
    QTimer::singleShot(0, button, [button] { button->click(); });
}

/// Picks an item as the user does: the list's value changes and the list reports it activated.
void pick(QComboBox* combo, long value)
{
    const int index = combo->findData(QVariant::fromValue<qlonglong>(value));
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

std::vector<std::int16_t> codesOf(const ENGU& u)
{
    std::vector<std::int16_t> codes;
    for (const tav::UnitSettingQuantity& q : tav::unitSettingQuantities())
        codes.push_back(u.*(q.field));
    return codes;
}

ENGU siUnits()
{
    ENGU si;
    std::string why;
    EXPECT_TRUE(tav::applyStandardUnitSet(si, "SI", why)) << why;
    return si;
}

class EngineeringUnitsForm : public tav::test::MainWindowJob
{
protected:
    EngineeringUnitsForm()
        : MainWindowJob("UNITS", EnglishJob)
    {}

    void SetUp() override
    {
        MainWindowJob::SetUp();
        InitVQXDlgDLL(); // the shipped form in its window
        egu = folder + "/UNITS.EGU";
    }

    std::string eguBytes() const
    {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(egu, bytes)) << egu;
        return bytes;
    }

    std::string egu;
};

// The lists name the units as the engine's tables do and hold the engine's codes; the job's
// English units are shown chosen.
TEST_F(EngineeringUnitsForm, EveryListNamesTheUnitsOfItsTable)
{
    const std::vector<std::int16_t> english = codesOf(Ux);
    runForm(*session, [&](CMyRunView* view) {
        const auto& quantities = tav::unitSettingQuantities();
        ASSERT_EQ(quantities.size(), 28u);
        for (std::size_t i = 0; i < quantities.size(); ++i) {
            QComboBox* combo = list(view, ListCodes[i]);
            ASSERT_NE(combo, nullptr) << ListCodes[i];
            ASSERT_EQ(combo->count(), quantities[i].codes) << ListCodes[i];
            for (int c = 0; c < combo->count(); ++c) {
                EXPECT_EQ(combo->itemData(c).toLongLong(), c) << ListCodes[i];
                EXPECT_EQ(combo->itemText(c).toStdString(), tav::unitCodeName(quantities[i], c))
                    << ListCodes[i] << " code " << c;
            }
            EXPECT_EQ(combo->currentData().toLongLong(), english[i]) << ListCodes[i];
        }
        // A few names as a user reads them.
        EXPECT_EQ(list(view, "Temp")->itemText(3).toStdString(), "C");
        EXPECT_EQ(list(view, "Pres")->itemText(5).toStdString(), "kPa");
        EXPECT_EQ(list(view, "Heat")->itemText(10).toStdString(), "kW");
        EXPECT_EQ(list(view, "Flow")->itemText(1).toStdString(), "kmol");
        press(view, "Cancel");
    });
}

// SI chosen sets every list; OK stores the SI codes in the job's unit file, keeps the
// atmospheric pressure and standard temperature (shown in psia and F, read back in psia and F),
// and the run's stream report is in SI.
TEST_F(EngineeringUnitsForm, TheSiSetChoosesEveryListAndTheReportFollows)
{
    const ENGU si = siUnits();
    const std::vector<std::int16_t> siCodes = codesOf(si);
    Ux.use_atm_pressure = 1;
    Ux.atm_pressure = 14.696f;
    runForm(*session, [&](CMyRunView* view) {
        pick(list(view, "StdSet"), 2);
        for (std::size_t i = 0; i < 28; ++i)
            EXPECT_EQ(list(view, ListCodes[i])->currentData().toLongLong(), siCodes[i])
                << ListCodes[i];
        auto* name = qobject_cast<QLineEdit*>(view->objectByCode("Name")->control());
        EXPECT_EQ(name->text().toStdString(), "SI");
        // The pressure still shows in the units the form opened with.
        auto* atm = qobject_cast<QLineEdit*>(view->objectByCode("AtmPres")->control());
        EXPECT_NEAR(atm->text().toDouble(), 14.696, 1e-3);
        press(view, "OK");
    });
    EXPECT_EQ(codesOf(Ux), siCodes);
    // The main SI codes, as the engine's tables number them: h, kmol, C, kPa, kW, kW, m, m2.
    EXPECT_EQ(Ux.time, 0);
    EXPECT_EQ(Ux.flow, 1);
    EXPECT_EQ(Ux.temperature, 3);
    EXPECT_EQ(Ux.pressure, 5);
    EXPECT_EQ(Ux.heat, 10);
    EXPECT_EQ(Ux.work, 10);
    EXPECT_EQ(Ux.length, 2);
    EXPECT_EQ(Ux.area, 1);
    EXPECT_EQ(std::string(Ux.name, 2), "SI");
    EXPECT_NEAR(Ux.atm_pressure, 14.696, 1e-4) << "the pressure was read in the new unit";
    const std::string bytes = eguBytes();
    ASSERT_GE(bytes.size(), sizeof(ENGU));
    ENGU stored;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    EXPECT_EQ(codesOf(stored), siCodes);
    EXPECT_NEAR(stored.atm_pressure, 14.696, 1e-4);

    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    Set_Rpt_Dest('N');
    const int n = nfile;
    short ids[] = {1, 2};
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    prnstr(2, ids, 2, 1, 0, 0);
    Close_Report();
    std::string report;
    ASSERT_TRUE(tav::readFile(
        Get_Job_File((std::string(infile) + std::to_string(n) + ".doc").c_str()), report));
    // The feed: 80.33 F is 26.85 C, 435.1132 psia is 3000 kPa; the cooler's outlet 70.33 F is
    // 21.29 C (to the report's two decimals).
    for (const char* shown : {"26.85", "3000", "21.29", "kPa", "kmol/h"})
        EXPECT_NE(report.find(shown), std::string::npos) << shown << " not in\n" << report;
    EXPECT_EQ(report.find("psia"), std::string::npos) << report;
}

// Cancel after choosing SI leaves the settings and the job's unit file as they were.
TEST_F(EngineeringUnitsForm, CancelChangesNothing)
{
    const std::string before = eguBytes();
    const std::vector<std::int16_t> codes = codesOf(Ux);
    runForm(*session, [&](CMyRunView* view) {
        pick(list(view, "StdSet"), 2);
        pick(list(view, "Temp"), 1);
        press(view, "Cancel");
    });
    EXPECT_EQ(codesOf(Ux), codes);
    EXPECT_EQ(eguBytes(), before);
}

} // namespace
