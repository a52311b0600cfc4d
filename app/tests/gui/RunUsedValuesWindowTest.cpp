// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the window shows and writes of a run that changed the values it was given, through the
/// window's own commands: a unit's form says, above its values, the values the run used and the
/// warnings it met (a divider's fractions scaled, a reactor's conversion cut back), as the
/// report does; the files the window's run writes are those `VQ5 /R` writes of the same job,
/// the data check's warnings among them; and the flowsheet's tips stay on the screen.
#include "app/tests/gui/MainWindowJob.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace run_used_values_test {

// Train 1: 20 kmol/h of propane and n-butane through a mixer with one feed (a warning of the
// data check) into a divider whose fractions 0.3 + 0.3 add up to 0.6, not 1 (another): each is
// scaled by 1/0.6, so that each outlet takes 0.5. Train 2: 10 kmol/h of hydrogen with 2 of
// oxygen, the reaction 2 H2 + O2 -> 2 H2O asked to convert all the hydrogen: the oxygen lets
// 4 kmol/h of it react, a conversion of 4/10 = 0.4.
constexpr const char* UsedValuesJob =
    "job USEDVALS\n"
    "components methane ethane propane n-butane hydrogen oxygen water\n"
    "model PR PR\n"
    "stream 1 T 250K P 30bar flows kmol/h 0 0 10 10 0 0 0\n"
    "unit 1 MIXE in 1 out 2 label ONEFEED\n"
    "unit 2 DIVI in 2 out 3 4 label SPL set 2=0 3=0.3 4=0.3\n"
    "stream 11 T 800K P 10bar flows kmol/h 0 0 0 0 10 2 0\n"
    "unit 3 REAC in 11 out 12 label BURN set 2=2 3=1440 5=5 6=1 54=-2 55=-1 56=2\n";

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A file's text with its dates and clock times blanked, the one thing two runs of the same
/// job may write differently.
std::string withoutDates(std::string text)
{
    static const std::regex date(R"(\b\d{1,2}/\d{1,2}/\d{4}\b|\b\d{1,2}:\d{2}:\d{2}\b)");
    return std::regex_replace(text, date, "<date>");
}

class RunUsedValuesWindow : public tav::test::MainWindowJob
{
protected:
    RunUsedValuesWindow()
        : MainWindowJob("USEDVALS", UsedValuesJob)
    {}

    /// For the test that compares the two runs' files: the same job run without a window in a
    /// copy of its folder, before the window opens it.
    void beforeOpen() override
    {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.find("WhatTheRunWithoutAWindowWrites") == std::string::npos)
            return;
        batch = folder + "_batch";
        std::filesystem::copy(folder, batch, std::filesystem::copy_options::recursive);
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + batch +
                                    "/USEDVALS\" > /dev/null 2>&1";
        batchStatus = std::system(command.c_str());
    }

    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        MainWindowJob::TearDown();
    }

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    void runAll()
    {
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
    }

    /// The note above the values of unit `id`'s form, opened by the unit command as the user
    /// picks it and closed with Cancel.
    std::string formNote(int id)
    {
        InitVQXDlgDLL();
        std::string note;
        bool read = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (read || CHyperModalFrame::m_stackOfModals.empty())
                return;
            CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
            CMyRunView* form = frame->view();
            if (!frame->isVisible() || !form || QApplication::activeModalWidget() != nullptr)
                return;
            read = true;
            if (auto* label = form->findChild<QLabel*>(QStringLiteral("formNote")))
                note = label->text().toStdString();
            frame->close();
        });
        poll.start();
        EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, std::to_string(id)),
                  1);
        poll.stop();
        QApplication::processEvents();
        tav::setFormRunner(&tav::headlessFormRunner());
        EXPECT_TRUE(read) << "no form of unit " << id << " opened";
        return note;
    }

    /// The window point in the middle of stream `id`'s first segment.
    QPoint onStream(int id)
    {
        const std::unique_ptr<DI_Selection> list(job()->GetComponent()->GetChildren());
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            auto* link = dynamic_cast<DI_LinkComp*>(list->At(pos));
            const auto* data =
                link ? dynamic_cast<const ZK_UserData*>(link->GetUserData()) : nullptr;
            if (!data || data->GetId() != id)
                continue;
            const std::vector<CPoint> v = link->GetVertices();
            CPoint p((v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2);
            view()->LPtoDP(&p, 1);
            const float zoom = view()->GetZoomLevel();
            return QPoint(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
        }
        ADD_FAILURE() << "no stream " << id << " drawn";
        return {};
    }

    /// Moves the pointer to `p` of the view and waits until the tip has come up.
    void hoverAndWait(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), view()->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
        QElapsedTimer clock;
        clock.start();
        while (view()->IsTooltipTimerActive() && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }

    std::string batch;
    int batchStatus = -1;
};

// The forms of the divider and of the reactor say, above the fractions and the conversion
// given, the values the run used and its warnings, as the report and the unit table say them.
TEST_F(RunUsedValuesWindow, FormsSayTheValuesTheRunUsed)
{
    runAll();
    struct Case
    {
        int unit;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        // 0.3 / (0.3 + 0.3) = 0.5 for each outlet.
        {2,
         {"Results of the last run:", "add up to 0.6", "outlet 1 takes 0.5", "outlet 2 takes 0.5"}},
        // 2 kmol/h of O2 take 4 kmol/h of H2: 4/10 = 0.4.
        {3, {"Results of the last run:", "0.4"}},
    };
    for (const Case& c : cases) {
        const std::string note = formNote(c.unit);
        for (const std::string& words : c.said)
            EXPECT_NE(note.find(words), std::string::npos) << "unit " << c.unit << ": " << note;
    }
    // A unit the run did not change says nothing of it.
    EXPECT_EQ(formNote(1).find("not calculated"), std::string::npos);
}

// The window's run writes the run summary, the unit table and the report that `VQ5 /R` writes
// of the same job, the data check's warnings in each, dates aside.
TEST_F(RunUsedValuesWindow, TheWindowsRunWritesWhatTheRunWithoutAWindowWrites)
{
    ASSERT_EQ(batchStatus, 0);
    runAll();
    const std::string summary = fileText(folder + "/ErrSum.Txt");
    for (const char* warning :
         {"mixer 1 has only one inlet", "the split fractions do not add up to 1"})
        EXPECT_NE(summary.find(warning), std::string::npos) << warning << ":\n" << summary;
    for (const char* name : {"ErrSum.Txt", "UOPS.CSV", "STREAMS.CSV", "USEDVALS.doc"}) {
        ASSERT_TRUE(std::filesystem::exists(batch + "/" + name)) << name;
        EXPECT_EQ(withoutDates(fileText(folder + "/" + name)),
                  withoutDates(fileText(batch + "/" + name)))
            << name;
    }
}

// A tip asked for near an edge of the screen opens on the side of the pointer that holds it,
// whole; a tip asked for far from the edges opens below and right of the pointer.
TEST_F(RunUsedValuesWindow, TipsStayOnTheScreen)
{
    runAll();
    view()->SetWait(20);
    const QRect screen = view()->screen()->availableGeometry();
    QLabel* tip = view()->GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    struct Case
    {
        const char* where;
        QPoint pointer; // where stream 4 is brought to on the screen
        bool leftOfPointer;
        bool abovePointer;
    };
    const Case cases[] = {
        {"right edge", {screen.right() - 10, screen.top() + 40}, true, false},
        {"bottom right corner", {screen.right() - 10, screen.bottom() - 10}, true, true},
        {"top left", {screen.left() + 20, screen.top() + 20}, false, false},
    };
    for (const Case& c : cases) {
        // The window is moved so that the stream lies under that point.
        const QPoint at = view()->mapToGlobal(onStream(4));
        session->frame->move(session->frame->pos() + (c.pointer - at));
        QApplication::processEvents();
        const QPoint p = onStream(4);
        const QPoint pointer = view()->mapToGlobal(p);
        hoverAndWait(QPoint(3, 3));
        hoverAndWait(p);
        ASSERT_TRUE(tip->isVisible()) << c.where;
        const QRect shown = tip->frameGeometry();
        EXPECT_TRUE(screen.contains(shown))
            << c.where << ": tip at " << shown.x() << "," << shown.y() << " " << shown.width()
            << "x" << shown.height();
        EXPECT_EQ(shown.right() < pointer.x(), c.leftOfPointer) << c.where;
        EXPECT_EQ(shown.bottom() < pointer.y(), c.abovePointer) << c.where;
        EXPECT_NE(tip->text().toStdString().find("Stream"), std::string::npos) << c.where;
    }
}

} // namespace run_used_values_test
