// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application lock: while one is held, closing the program's last window does not end it;
/// the release of the last lock ends it when no window is left.
#include "platform/AppLock.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(ApplicationLock, TheProgramOutlivesItsLastWindowUntilTheLastLockGoes)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    ASSERT_EQ(tav::applicationLocks(), 0);

    auto window = std::make_unique<QWidget>();
    window->show();
    auto first = std::make_unique<tav::ApplicationLock>();
    auto second = std::make_unique<tav::ApplicationLock>();
    EXPECT_EQ(tav::applicationLocks(), 2);
    bool runningWithoutWindow = false, runningWithOneLock = false;
    QTimer::singleShot(0, [&] {
        window->close();
        QTimer::singleShot(30, [&] {
            runningWithoutWindow = true;
            second.reset();
            QTimer::singleShot(30, [&] {
                runningWithOneLock = true;
                first.reset();
            });
        });
    });
    // Without the locks the program would end at the window's close; it must end at the last
    // release, not time out.
    QTimer::singleShot(5000, [&app] { app.exit(2); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(runningWithoutWindow);
    EXPECT_TRUE(runningWithOneLock);
    EXPECT_EQ(tav::applicationLocks(), 0);
}
