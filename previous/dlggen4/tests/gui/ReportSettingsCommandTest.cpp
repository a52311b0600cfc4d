// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's own commands over its report settings open this engine's dialogs: the
/// output report command (its menu answered as a user's run of it is) edits "OUTPUT.SET" in the
/// stream and unit selections, exclusions, composition bases, number formats and batch switches
/// (SELS, SELU, RP1, FLOW, FORM and BREP at bytes 0, 106, 256, 304, 326 and 334), and the run
/// view's organic carbon and oxygen demand command edits "$TOCCOD.SET" in the stream and
/// component selections (TOCS and TOCC at bytes 0 and 106). The files are checked byte by byte:
/// what was typed where it was typed, every other byte as it was.
#include "basekit/NkRptDoc.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/RunView.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vq4::test::DrawingViewHost;
using Step = std::function<void(QDialog*)>;

/// Answers the dialogs in the order they open, one step each, and keeps their titles.
class DialogsInTurn
{
public:
    explicit DialogsInTurn(std::vector<Step> steps)
        : m_steps(steps.begin(), steps.end())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
            // A dialog just answered stays the active modal widget until its loop has returned;
            // the next may take its address.
            if (d == nullptr || !d->isVisible() || d->property("answeredInTurn").toBool() ||
                m_steps.empty())
                return;
            d->setProperty("answeredInTurn", true);
            titles.push_back(d->windowTitle().toStdString());
            const Step step = m_steps.front();
            m_steps.pop_front();
            step(d);
        });
        m_timer.start();
    }
    std::size_t left() const { return m_steps.size(); }
    std::vector<std::string> titles;

private:
    std::deque<Step> m_steps;
    QTimer m_timer;
};

void setCheck(QDialog* d, int id, bool on)
{
    auto* box = vq4::test::control<QAbstractButton>(d, id);
    ASSERT_NE(box, nullptr) << id;
    box->setChecked(on);
}

void chooseItem(QDialog* d, int id, int index)
{
    auto* list = vq4::test::control<QComboBox>(d, id);
    ASSERT_NE(list, nullptr) << id;
    ASSERT_LT(index, list->count()) << id;
    list->setCurrentIndex(index);
}

void putWord16(std::string& bytes, std::size_t at, short v)
{
    bytes[at] = char(v & 0xff);
    bytes[at + 1] = char((v >> 8) & 0xff);
}

/// The first byte where two records differ, or -1.
long firstDifferentByte(const std::string& a, const std::string& b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return long(i);
    return a.size() == b.size() ? -1 : long(std::min(a.size(), b.size()));
}

class ReportSettingsCommand : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        // The menu forms of the program folder.
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        m_watchdog.start();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        tav::headlessFormRunner().clear();
        vq4::outputSettings() = vq4::defaultOutputSettings();
        vq4::buildNumberFormats(vq4::defaultOutputSettings());
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
    }
    static void menu(long item) { tav::headlessFormRunner().queue({"@RE00", {}, item}); }

    tav::test::ModalWatchdog m_watchdog {20000};
};

const char* const TwoStreamJob = "job JOB1\n"
                                 "components 2 4 6\n"
                                 "model 3 3\n"
                                 "stream 1 T 560 P 400 flows 60 25 15\n"
                                 "stream 3 T 520 P 300 flows 10 20 30\n"
                                 "unit 1 MIXE in 1 3 out 2\n";

} // namespace

// Each of the six menu items opens its dialog on the record from its byte; Cancel keeps every
// byte, OK stores what was typed and only that.
TEST_F(ReportSettingsCommand, TheOutputReportCommandEditsOutputSetInThePreviousDialogs)
{
    writeJob(TwoStreamJob);
    start();
    vq4::read_output_settings(true);
    ASSERT_TRUE(vq4::write_output_settings());
    const std::string file = GetJobPathPrefix() + "OUTPUT.SET";
    std::string before;
    ASSERT_TRUE(tav::readFile(file, before));
    ASSERT_EQ(before.size(), sizeof(vq4::OUTPUT_SET));

    // Streams (cancelled, then typed), units, composition bases, batch switches, number formats,
    // report sections, then leave.
    for (long item : {1, 1, 2, 4, 7, 8, 9, 10})
        menu(item);
    DialogsInTurn dialogs({
        [](QDialog* d) {
            vq4::test::typeText(d, 10582, "3");
            vq4::test::pressCancel(d);
        },
        [](QDialog* d) {
            vq4::test::typeText(d, 10582, "2");
            vq4::test::typeText(d, 10583, "3");
            vq4::test::pressOk(d);
        },
        [](QDialog* d) {
            setCheck(d, 10640, true);
            vq4::test::typeText(d, 10642, "1");
            vq4::test::pressOk(d);
        },
        [](QDialog* d) {
            setCheck(d, 7605, true);
            setCheck(d, 7600, false);
            vq4::test::pressOk(d);
        },
        [](QDialog* d) {
            setCheck(d, 5537, true);
            vq4::test::pressOk(d);
        },
        [](QDialog* d) {
            vq4::test::typeText(d, 7650, "2");
            chooseItem(d, 7651, 1);
            vq4::test::typeText(d, 7652, "10");
            chooseItem(d, 7653, 2);
            vq4::test::pressOk(d);
        },
        [](QDialog* d) {
            setCheck(d, 10211, true);
            vq4::test::pressOk(d);
        },
    });
    EXPECT_EQ(vq4::RellOutputReports(), 0);
    EXPECT_EQ(dialogs.left(), 0u) << "a menu item opened no dialog";
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 8u) << "only the menu ran as a form";
    // Opened with unit id 0: no unit prefix.
    EXPECT_EQ(dialogs.titles, (std::vector<std::string> {
                                  " Select Streams ", " Select Streams ", " Select Unit Ops ",
                                  " Flow/Composition Options ", " Batch/Dynamic Options ",
                                  " Flow rate / Fraction format ", " Topo/Conv/Therm "}));

    std::string after;
    ASSERT_TRUE(tav::readFile(file, after));
    std::string want = before;
    putWord16(want, 2, 2);    // the first selected stream
    putWord16(want, 4, 3);    // the second
    putWord16(want, 106, 1);  // all unit operations
    putWord16(want, 108, 1);  // the first selected unit
    want[304 + 0] = 0;        // composition basis 1 off
    want[304 + 5] = 1;        // basis 6 on
    want[334 + 30] = 1;       // the dynamic stream history switch
    putWord16(want, 326, 2);  // flow rates: 2 digits
    putWord16(want, 328, 1);  //   in E format
    putWord16(want, 330, 10); // fractions: 10 digits
    putWord16(want, 332, 2);  //   in G format
    want[257] = 1;            // the convergence summary left out
    EXPECT_EQ(firstDifferentByte(after, want), -1)
        << "OUTPUT.SET differs from the typed values at the byte shown";
    // The engine reads the record back with its print formats rebuilt.
    vq4::read_output_settings(true);
    EXPECT_EQ(vq4::flowRateFormat(), " %#12.2E ");
    EXPECT_EQ(vq4::fractionFormat(), " %#12.10G ");
}

// The run view's command opens the streams' and the components' dialogs on "$TOCCOD.SET" (115
// 16-bit words: the all-streams flag, 50 stream ids, the graphics flag, the count picked, then
// the all-components flag and 50 component positions) and keeps what they store.
TEST_F(ReportSettingsCommand, TheRunViewsTocCodCommandEditsItsSettingsInThePreviousDialogs)
{
    writeJob(TwoStreamJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::LoadUopModelTable();
    auto* doc = new vq4::NkRunDoc;
    std::vector<std::string> titles;
    {
        DrawingViewHost win(new vq4::NkRunView);
        auto* view = win.as<vq4::NkRunView>();
        view->AttachDocument(doc);
        DialogsInTurn dialogs({
            [](QDialog* d) {
                setCheck(d, 11260, false);
                vq4::test::typeText(d, 11262, "3");
                vq4::test::typeText(d, 11263, "2");
                vq4::test::pressOk(d);
            },
            [](QDialog* d) {
                setCheck(d, 11200, false);
                chooseItem(d, 11201, 3); // n-butane, the third component
                chooseItem(d, 11202, 1); // methane
                vq4::test::pressOk(d);
            },
        });
        EXPECT_TRUE(view->OnForwardedCommand(43236));
        EXPECT_EQ(dialogs.left(), 0u) << "the command opened fewer dialogs";
        titles = dialogs.titles;
    }
    delete doc;
    vq4::DeleteUopModelTable();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], " Select Streams ");
    EXPECT_EQ(titles[1], " Select Components ");

    std::string stored;
    // In the case's folder, where the command runs.
    ASSERT_TRUE(tav::readFile(m_work + "/JOB1/$TOCCOD.SET", stored));
    // The defaults the command started from (all streams, all components) with the typed values.
    std::string want(115 * 2, '\0');
    putWord16(want, 2 * 1, 3);
    putWord16(want, 2 * 2, 2);
    putWord16(want, 2 * 54, 3);
    putWord16(want, 2 * 55, 1);
    EXPECT_EQ(firstDifferentByte(stored, want), -1)
        << "$TOCCOD.SET differs from the typed values at the byte shown";
}
