// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product point's input through the plug-in's input export as the host calls it: its
/// dialog opens on the stored type, a choice is stored on OK and printed by the report, Cancel
/// keeps what was stored, and without a container the choice is not kept.
#include "platform/DynLib.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "PRODUCT_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

/// Runs the step on the modal dialog once it is shown.
void onDialog(std::function<void(vq4::BaseDlg*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<vq4::BaseDlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    });
    timer->start();
}

const vq4::UnitOpData TypeRow {1, 32771, 1, 0, nullptr};

class ProductInput : public testing::Test
{
protected:
    ProductInput()
    {
        app();
        EXPECT_TRUE(m_lib.open(TAV_PROGRAM_DIR "/PRODUCT.DLL")) << m_lib.error();
        m_input = reinterpret_cast<UOPDLLGetUserInputFn>(m_lib.symbol("UOPDLLGetUserInput"));
    }

    /// Opens the input; the dialog's list shows `shown`, then `choice` is taken with `button`.
    int input(vq4::UnitOpDataArray* data, int shown, int choice, int button)
    {
        int seen = -2;
        QString title;
        onDialog([&](vq4::BaseDlg* d) {
            auto* list = d->itemAs<QComboBox>(12325);
            ASSERT_NE(list, nullptr);
            seen = list->currentIndex();
            EXPECT_EQ(list->count(), 3);
            EXPECT_EQ(list->itemText(2), "Gaseous Emission");
            title = d->windowTitle();
            list->setCurrentIndex(choice);
            d->OnCommand(button);
        });
        const int result = m_input ? m_input(4, 7, "Stack", data, nullptr, nullptr) : -1;
        EXPECT_EQ(seen, shown);
        EXPECT_TRUE(title.startsWith("Product Point")) << title.toStdString();
        return result;
    }

    tav::test::TempHome m_home;
    tav::DynLib m_lib;
    UOPDLLGetUserInputFn m_input = nullptr;
};

} // namespace

TEST_F(ProductInput, OkStoresTheChoiceAndCancelKeepsTheStoredOne)
{
    vq4::UnitOpDataArray data(4, 7, "Stack", "PRODUCT");
    // Never entered: the dialog starts on the first name.
    EXPECT_EQ(input(&data, 0, 2, 998), 1);
    int type = -1;
    ASSERT_EQ(data.UnloadIntObj(type, TypeRow), 1);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(input(&data, 2, 1, 999), 2);
    ASSERT_EQ(data.UnloadIntObj(type, TypeRow), 1);
    EXPECT_EQ(type, 2);
}

TEST_F(ProductInput, WithoutAContainerNothingIsKept)
{
    EXPECT_EQ(input(nullptr, 0, 1, 998), 1);
}
