// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every key of the generated dialogs built so far, in one table, opened through the engine's
/// keyword forms: each is bound, OK on a zeroed record gives back zeros (and 1 in the fields
/// that hold a list index plus 1), the test entry returns 1, and the view mode hides OK, reads
/// "&Close" and returns 0 with every byte kept.
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/ASKSTEP.h"
#include "previous/dlggen4/gui/ASKTRAY.h"
#include "previous/dlggen4/gui/BATC.h"
#include "previous/dlggen4/gui/BOPER.h"
#include "previous/dlggen4/gui/BOPER1.h"
#include "previous/dlggen4/gui/BRZERO.h"
#include "previous/dlggen4/gui/COLM.h"
#include "previous/dlggen4/gui/COND.h"
#include "previous/dlggen4/gui/DSRP.h"
#include "previous/dlggen4/gui/EDCR.h"
#include "previous/dlggen4/gui/FLAS.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/LLVF.h"
#include "previous/dlggen4/gui/MTTRAY.h"
#include "previous/dlggen4/gui/PHIST.h"
#include "previous/dlggen4/gui/PLTW.h"
#include "previous/dlggen4/gui/PMPA.h"
#include "previous/dlggen4/gui/REBL.h"
#include "previous/dlggen4/gui/SCDS.h"
#include "previous/dlggen4/gui/SHOR.h"
#include "previous/dlggen4/gui/SIDE.h"
#include "previous/dlggen4/gui/STGX.h"
#include "previous/dlggen4/gui/STRP.h"
#include "previous/dlggen4/gui/TOWR.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct KeyCase
{
    const char* key;
    unsigned size;
    int (*test)();        ///< null for a key without a test entry
    unsigned oneAt = ~0u; ///< a float field that holds its list index plus 1
};

const KeyCase KeyCases[] = {
    {"ASKSTEP", 2, DoASKSTEPTest}, {"BATC", 148, DoBATCTest},    {"BOPER", 204, DoBOPERTest},
    {"BOPER1", 70, DoBOPER1Test},  {"BRZERO", 20, DoBRZEROTest}, {"COLM", 64, DoCOLMTest},
    {"COND", 136, DoCONDTest},     {"DSRP", 6, DoDSRPTest},      {"EDCR", 2, DoEDCRTest},
    {"FLAS", 80, DoFLASTest},      {"LLVF", 20, DoLLVFTest, 0},  {"MTTRAY", 120, nullptr},
    {"PHIST", 32, DoPHISTTest},    {"PMPA", 60, DoPMPATest},     {"REBL", 116, DoREBLTest},
    {"SHOR", 80, DoSHORTest, 0},   {"SIDE", 84, DoSIDETest},     {"STRP", 96, DoSTRPTest},
    {"TOWR", 444, DoTOWRTest},     {"STGX", 128, DoSTGXTest},    {"ASKTRAY", 4, DoASKTRAYTest},
    {"PLTW", 40, DoPLTWTest},      {"SCDS", 476, DoSCDSTest},
};

/// Presses OK (or the plain OK of a template that has it) on the dialog or sheet that is up.
void pressOk(QWidget* w)
{
    if (auto* s = dynamic_cast<vq4::BaseSheet*>(w))
        s->OnCommand(vq4::IdOK4);
    else if (auto* d = dynamic_cast<vq4::GenDlg*>(w))
        d->OnCommand(d->item(vq4::IdOK4) ? int(vq4::IdOK4) : 1);
}

class KeyTable : public vq4::test::WaterEthanolJob
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(KeyTable, EveryKeyIsBoundAndGivesAZeroedRecordBack)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.key);
        bool bound = false;
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == c.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);

        std::vector<unsigned char> r(c.size, 0);
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            EXPECT_TRUE(vq4::test::savePicture(d, (std::string("dlggen4_key_") + c.key).c_str()));
            pressOk(d);
        });
        EXPECT_EQ(vq4::Do_SS_Form(c.key, r.data(), 1, 0), 1);
        std::vector<unsigned char> want(c.size, 0);
        if (c.oneAt != ~0u) {
            const float one = 1.0f;
            std::memcpy(want.data() + c.oneAt, &one, 4);
        }
        EXPECT_EQ(r, want);

        if (c.test) {
            vq4::test::onDialog<QDialog>([](QDialog* d) { pressOk(d); });
            EXPECT_EQ(c.test(), 1);
        }
    }
}

TEST_F(KeyTable, TheViewModeHidesOkAndKeepsEveryByte)
{
    for (const KeyCase& c : KeyCases) {
        if (std::string(c.key) == "MTTRAY")
            continue; // its plain OK stays in view mode (its own test)
        SCOPED_TRACE(c.key);
        std::vector<unsigned char> r(c.size);
        for (unsigned i = 0; i < c.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const auto before = r;
        bool okHidden = false;
        std::string close;
        vq4::test::onDialog<QDialog>([&](QDialog* w) {
            if (auto* s = dynamic_cast<vq4::BaseSheet*>(w)) {
                okHidden = s->okButton() == nullptr || s->okButton()->isHidden();
                close = s->cancelButton() ? s->cancelButton()->text().toStdString() : "";
                s->OnCommand(vq4::IdCancel4);
            } else if (auto* d = dynamic_cast<vq4::GenDlg*>(w)) {
                okHidden = d->item(vq4::IdOK4) == nullptr || d->item(vq4::IdOK4)->isHidden();
                close = d->itemText(vq4::IdCancel4);
                d->OnCommand(vq4::IdCancel4);
            }
        });
        EXPECT_EQ(vq4::Do_SS_Form(c.key, r.data(), 1, 1), 0);
        EXPECT_TRUE(okHidden);
        EXPECT_EQ(close, "&Close");
        EXPECT_EQ(r, before);
    }
}
