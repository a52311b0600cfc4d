// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The headless and Qt hosts: scripted answers, default buttons, logging and the break check.
#include "platform/Host.h"

#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tav;

TEST(HeadlessHost, AnswersFromScriptThenDefaultButton)
{
    test::TempHome home;
    // Answers are queued through this reference but asked for through host(), so the test relies
    // on both reaching the same object.
    HeadlessHost& h = headlessHost();
    h.queueAnswer(IdNo);
    // Answers are used in the order queued: No goes to the first box and Ignore to the second.
    h.queueAnswer(IdIgnore);
    EXPECT_EQ(host().messageBox("Continue?", "Tavrino", MbYesNo | MbIconQuestion), IdNo);
    EXPECT_EQ(host().messageBox("Disk error", "Run", MbAbortRetryIgnore), IdIgnore);
    // Queue empty: the default button answers; DefButton2 of Yes/No/Cancel is No.
    EXPECT_EQ(host().messageBox("Save?", "Tavrino", MbYesNoCancel | MbDefButton2), IdNo);
    EXPECT_EQ(host().messageBox("Done", "Tavrino", MbOk), IdOk);
    ASSERT_EQ(h.boxes().size(), 4u);
    EXPECT_EQ(h.boxes()[0].text, "Continue?");
    // Index 0 is the first box asked, so nothing may be logged before it.
    EXPECT_EQ(h.log()[0], "box [Tavrino] Continue? -> No");
}

TEST(HeadlessHost, ScriptedAnswerNotOfferedFallsBackToDefault)
{
    test::TempHome home;
    // Retry is not a button of a Yes/No box; the second button, No, answers instead.
    headlessHost().queueAnswer(IdRetry);
    EXPECT_EQ(host().messageBox("Really?", "Tavrino", MbYesNo | MbDefButton2), IdNo);
}

TEST(HeadlessHost, FallbackAnswerAndStatusAndStop)
{
    test::TempHome home;
    HeadlessHost& h = headlessHost();
    h.setFallbackAnswer(IdCancel);
    // The fallback comes before the default button, which would be OK here.
    EXPECT_EQ(host().messageBox("?", "c", MbOkCancel), IdCancel);
    EXPECT_EQ(host().messageBox("!", "c", MbOk), IdOk); // Cancel is not offered
    host().setStatusText(0, "Flashing stream 3");
    host().setStatusText(4, "SRK");
    // A later text replaces the earlier one at the same index and leaves index 4 alone.
    host().setStatusText(0, "Ready");
    EXPECT_EQ(h.statusText(0), "Ready");
    EXPECT_EQ(h.statusText(4), "SRK");
    EXPECT_FALSE(host().breakCheck());
    h.requestStop();
    EXPECT_TRUE(host().breakCheck());
}

TEST(QtHost, ShowsMessageBoxOffscreenWithAskedButtons)
{
    // QApplication keeps references to argc and argv, so both must outlive it.
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QtHost qtHost;
    QStringList seenButtons;
    QString seenText;
    qtHost.setBoxObserver([&](QMessageBox& box) {
        seenText = box.text();
        for (auto* b : box.buttons())
            seenButtons << b->text().remove('&');
        // The click waits for the event loop, after the observer has returned; with &box as
        // context, the timer is dropped if the box is destroyed first.
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Retry)->click(); });
    });
    setHost(&qtHost);
    const MsgAnswer answer =
        host().messageBox("Stream 12 not converged", "Tavrino", MbAbortRetryIgnore | MbIconWarning);
    // Unset before qtHost leaves scope, so no pointer to a destroyed host remains.
    setHost(nullptr);
    EXPECT_EQ(answer, IdRetry);
    EXPECT_EQ(seenText, "Stream 12 not converged");
    EXPECT_EQ(seenButtons.size(), 3);
    // Labels compare plainly because the observer strips the '&' mnemonic marks.
    EXPECT_TRUE(seenButtons.contains("Abort"));
    EXPECT_TRUE(seenButtons.contains("Retry"));
    EXPECT_TRUE(seenButtons.contains("Ignore"));
}
