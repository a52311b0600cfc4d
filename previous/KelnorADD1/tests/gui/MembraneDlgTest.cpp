// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The membrane module's input through the plug-in's input export as the host calls it: the
/// dialog opens on the unit's keys (reals in the user's units), OK writes them all back, Cancel
/// writes nothing, and both return 1.
#include "previous/KelnorADD1/gui/MembraneDlg.h"

#include "platform/DynLib.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QApplication& membraneApp()
{
    static int argc = 1;
    static char name[] = "KelnorADD1_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

void onMembraneDialog(std::function<void(vq4::MembraneDlg*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<vq4::MembraneDlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    });
    timer->start();
}

const vq4::UnitOpData TypeKey {1, 32768, 1, 0, "%d"};
const vq4::UnitOpData AreaKey {2, 32769, 3, 11, "%g"};
const vq4::UnitOpData CompKey {3, 32770, 1, 0, "%u"};
const vq4::UnitOpData FirstFlux {7, 32774, 3, 0, "%g"};
const vq4::UnitOpData SecondFlux {8, 32775, 3, 0, "%g"};

class MembraneInput : public PreviousHome
{
protected:
    MembraneInput()
    {
        membraneApp();
        useProfile();
        useJob();
        useSystemFolder();
        EXPECT_TRUE(m_lib.open(TAV_PROGRAM_DIR "/Kelnor Membrane Model.DLL")) << m_lib.error();
        m_input = reinterpret_cast<UOPDLLGetUserInputFn>(m_lib.symbol("UOPDLLGetUserInput"));
    }

    int input(vq4::UnitOpDataArray& data, std::function<void(vq4::MembraneDlg*)> step)
    {
        onMembraneDialog(std::move(step));
        return m_input ? m_input(1, 1, "MEMBRANE", &data, nullptr, nullptr) : -1;
    }

    tav::DynLib m_lib;
    UOPDLLGetUserInputFn m_input = nullptr;
};

} // namespace

TEST_F(MembraneInput, OkWritesTheKeysBackAndCancelNothing)
{
    vq4::UnitOpDataArray data(1, 1, "MEMBRANE", "Kelnor Membrane Model");
    data.LoadIntObj(TypeKey, 1);
    data.LoadFloatObj(AreaKey, 1000.0, 0);
    data.LoadUIntObj(CompKey, 1u);
    data.LoadFloatObj(FirstFlux, 100.0, 0);
    EXPECT_EQ(input(data,
                    [](vq4::MembraneDlg* d) {
                        auto* list = d->itemAs<QComboBox>(vq4::MembraneDlg::IdCalcType);
                        ASSERT_NE(list, nullptr);
                        EXPECT_EQ(list->count(), 4);
                        EXPECT_EQ(list->currentIndex(), 1);
                        EXPECT_EQ(d->itemText(vq4::MembraneDlg::IdKeyComponent), "1");
                        EXPECT_EQ(d->itemText(vq4::MembraneDlg::IdFirstPermeance), "100");
                        EXPECT_EQ(d->itemText(vq4::MembraneDlg::IdFirstPermeance + 1), "");
                        list->setCurrentIndex(0);
                        d->setItemText(vq4::MembraneDlg::IdKeyComponent, "2");
                        d->setItemText(vq4::MembraneDlg::IdFirstPermeance + 1, "2.8");
                        d->OnCommand(998);
                    }),
              1);
    int type = -1;
    unsigned comp = 0;
    double area = 0, flux = 0;
    EXPECT_EQ(data.UnloadIntObj(type, TypeKey), 1);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(data.UnloadUIntObj(comp, CompKey), 1);
    EXPECT_EQ(comp, 2u);
    // The area went out in the user's unit and came back: the same number.
    EXPECT_EQ(data.UnloadFloatObj(area, AreaKey, 0), 1);
    EXPECT_NEAR(area, 1000.0, 1e-6 * 1000.0);
    EXPECT_EQ(data.UnloadFloatObj(flux, SecondFlux, 0), 1);
    EXPECT_NEAR(flux, 2.8, 1e-6);

    // Cancel returns 1 as OK does, and writes nothing.
    EXPECT_EQ(input(data,
                    [](vq4::MembraneDlg* d) {
                        d->setItemText(vq4::MembraneDlg::IdKeyComponent, "9");
                        d->OnCommand(999);
                    }),
              1);
    EXPECT_EQ(data.UnloadUIntObj(comp, CompKey), 1);
    EXPECT_EQ(comp, 2u);
}
