// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation dialogs in one table, each opened through the engine's keyword forms on
/// the water and ethanol job: bound, a zeroed record back as the key's zero pattern after OK, a
/// record of ones back byte for byte, Cancel after an edit and the view mode leaving every
/// byte, the test entry returning 1, and a picture of every page.
#include "previous/dlggen4/gui/BAGH.h"
#include "previous/dlggen4/gui/CFUG.h"
#include "previous/dlggen4/gui/COMP.h"
#include "previous/dlggen4/gui/CRSH.h"
#include "previous/dlggen4/gui/CRYS.h"
#include "previous/dlggen4/gui/CSED.h"
#include "previous/dlggen4/gui/CSEP.h"
#include "previous/dlggen4/gui/CYCL.h"
#include "previous/dlggen4/gui/DIVI.h"
#include "previous/dlggen4/gui/DRYE.h"
#include "previous/dlggen4/gui/ELER.h"
#include "previous/dlggen4/gui/EREA.h"
#include "previous/dlggen4/gui/ERXN.h"
#include "previous/dlggen4/gui/ESPT.h"
#include "previous/dlggen4/gui/EXCH.h"
#include "previous/dlggen4/gui/EXPN.h"
#include "previous/dlggen4/gui/EXTR.h"
#include "previous/dlggen4/gui/FIRE.h"
#include "previous/dlggen4/gui/FLTR.h"
#include "previous/dlggen4/gui/GIBS.h"
#include "previous/dlggen4/gui/HCUR.h"
#include "previous/dlggen4/gui/HCYC.h"
#include "previous/dlggen4/gui/HTX1.h"
#include "previous/dlggen4/gui/HTXR.h"
#include "previous/dlggen4/gui/KREA.h"
#include "previous/dlggen4/gui/KRTP.h"
#include "previous/dlggen4/gui/KRXN.h"
#include "previous/dlggen4/gui/LNGH.h"
#include "previous/dlggen4/gui/MIXE.h"
#include "previous/dlggen4/gui/MIXH.h"
#include "previous/dlggen4/gui/MPERF0.h"
#include "previous/dlggen4/gui/MPERFX.h"
#include "previous/dlggen4/gui/PGEN.h"
#include "previous/dlggen4/gui/PHCUR.h"
#include "previous/dlggen4/gui/PIPE.h"
#include "previous/dlggen4/gui/PUMP.h"
#include "previous/dlggen4/gui/RDISE.h"
#include "previous/dlggen4/gui/RDISK.h"
#include "previous/dlggen4/gui/REAC.h"
#include "previous/dlggen4/gui/RINT.h"
#include "previous/dlggen4/gui/RTYPE.h"
#include "previous/dlggen4/gui/RVOL.h"
#include "previous/dlggen4/gui/SCRE.h"
#include "previous/dlggen4/gui/TANK.h"
#include "previous/dlggen4/gui/VERVES.h"
#include "previous/dlggen4/gui/VESL.h"
#include "previous/dlggen4/gui/VSCR.h"
#include "previous/dlggen4/gui/WASH.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"

#include <QPushButton>

namespace {

struct UnitKey
{
    const char* key;
    unsigned size;
    int (*test)();
    /// Fields a zeroed record holds other than 0 after OK: (byte, value).
    std::vector<std::pair<unsigned, float>> zeroPattern = {};
    bool words = false; ///< a record of 16-bit codes
    /// For a packed record of both: the byte ranges [from, to) of its 16-bit fields.
    std::vector<std::pair<unsigned, unsigned>> wordRanges = {};
};

const UnitKey UnitKeys[] = {
    {"CYCL", 100, DoCYCLTest},
    {"VSCR", 28, DoVSCRTest},
    {"ESPT", 36, DoESPTTest},
    {"CRYS", 168, DoCRYSTest},
    {"CRSH", 56, DoCRSHTest},
    {"CSEP", 376, DoCSEPTest},
    {"EXTR", 448, DoEXTRTest},
    {"HTXR", 264, DoHTXRTest},
    // A fresh stoichiometric reactor is adiabatic (mode 1), a fresh compressor or expander of
    // type 1.
    {"REAC", 372, DoREACTest, {{0, 1.0f}}},
    {"RTYPE", 40, DoRTYPETest, {}, true},
    {"COMP", 104, DoCOMPTest, {{8, 1.0f}}},
    {"EXPN", 92, DoEXPNTest, {{8, 1.0f}}},
    {"PUMP", 88, DoPUMPTest},
    // A fresh Gibbs reactor is adiabatic (mode 1), a fresh kinetic reactor a stirred tank
    // (type 1) and isothermal (mode 1).
    {"GIBS", 212, DoGIBSTest, {{0, 1.0f}}},
    {"ERXN", 152, DoERXNTest},
    {"ELER", 82, DoELERTest, {}, false, {{20, 40}, {80, 82}}},
    {"KREA", 132, DoKREATest, {{0, 1.0f}, {8, 1.0f}}},
    {"KRTP", 160, DoKRTPTest},
    {"RINT", 18, DoRINTTest, {}, true},
    {"RDISK", 238, DoRDISKTest, {}, false, {{0, 2}, {14, 38}}},
    {"HTX1", 248, DoHTX1Test},
    {"EXCH", 8, DoEXCHTest},
    {"LNGH", 116, DoLNGHTest},
    {"FIRE", 68, DoFIRETest},
    // A fresh phase generator flashes in mode 1.
    {"MIXE", 32, DoMIXETest},
    {"DIVI", 60, DoDIVITest},
    {"PGEN", 24, DoPGENTest, {{0, 1.0f}}},
    {"WASH", 32, DoWASHTest},
    {"CFUG", 128, DoCFUGTest},
    {"FLTR", 80, DoFLTRTest},
    {"SCRE", 216, DoSCRETest},
    {"BAGH", 176, DoBAGHTest},
    {"CSED", 40, DoCSEDTest},
    {"HCYC", 76, DoHCYCTest},
    {"DRYE", 28, DoDRYETest},
    {"MPERF0", 244, DoMPERF0Test},
    {"MPERFX", 244, DoMPERFXTest},
    {"PHCUR", 6, DoPHCURTest, {}, true},
    {"HCUR", 4, DoHCURTest, {}, true},
    {"MIXH", 40, DoMIXHTest, {}, true},
    // A fresh pipe's method is 1, a fresh equilibrium reactor adiabatic (mode 1).
    {"VESL", 156, DoVESLTest},
    {"TANK", 16, DoTANKTest},
    {"VERVES", 88, DoVERVESTest, {}, false, {{0, 2}, {34, 88}}},
    {"PIPE", 416, DoPIPETest, {{0, 1.0f}}},
    {"EREA", 120, DoEREATest, {{0, 1.0f}}},
    {"RDISE", 238, DoRDISETest, {}, false, {{0, 2}, {18, 38}}},
    {"KRXN", 240, DoKRXNTest, {}, false, {{20, 40}}},
    {"RVOL", 240, DoRVOLTest, {}, false, {{0, 40}, {120, 160}}},
};

vq4::test::UnitRecord zeroPatternOf(const UnitKey& k)
{
    vq4::test::UnitRecord want(k.size, 0);
    for (const auto& [at, v] : k.zeroPattern)
        vq4::test::putUnitFloat(want, at, v);
    return want;
}

class UnitDialogKeys : public vq4::test::UnitDialogJob
{
};

} // namespace

TEST_F(UnitDialogKeys, EveryKeyIsBoundGivesItsZeroPatternAndHasAPictureOfEachPage)
{
    EXPECT_TRUE(vq4::GenTemplatesRefused().empty()) << "a template id is taken by another library";
    for (const UnitKey& k : UnitKeys) {
        SCOPED_TRACE(k.key);
        bool bound = false;
        for (const auto& e : vq4::ssFormTable())
            if (std::string(e.keyword) == k.key)
                bound = e.dialog != nullptr;
        EXPECT_TRUE(bound);

        vq4::test::UnitRecord r(k.size, 0);
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* d) {
                          const std::string name = std::string("dlggen4_") + k.key;
                          if (auto* s = dynamic_cast<vq4::BaseSheet*>(d)) {
                              for (int p = s->GetPageCount() - 1; p >= 0; --p) {
                                  s->SetActivePage(p);
                                  EXPECT_TRUE(vq4::test::savePicture(
                                      s, (name + "_page" + std::to_string(p + 1)).c_str()));
                              }
                          } else {
                              EXPECT_TRUE(vq4::test::savePicture(d, name.c_str()));
                          }
                          vq4::test::pressOk(d);
                      }),
                  1);
        EXPECT_EQ(r, zeroPatternOf(k));

        std::string title;
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            title = d->windowTitle().toStdString();
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(k.test(), 1);
        EXPECT_NE(title.find("123"), std::string::npos) << title;
    }
}

TEST_F(UnitDialogKeys, ARecordOfOnesComesBackByteForByte)
{
    // 1.0 is exact at every format and in the US units of the job, is an item of every list
    // and a position in the job's component list.
    vq4::test::useBaseUnits();
    for (const UnitKey& k : UnitKeys) {
        SCOPED_TRACE(k.key);
        vq4::test::UnitRecord r = vq4::test::floatsRecord(k.size, 1.0f);
        std::vector<std::pair<unsigned, unsigned>> words = k.wordRanges;
        if (k.words)
            words = {{0, k.size}};
        for (const auto& [from, to] : words)
            for (unsigned at = from; at < to; at += 2) {
                r[at] = 1;
                r[at + 1] = 0;
            }
        // The floats after a 16-bit range lie at even offsets that need not be multiples of 4.
        for (const auto& [from, to] : words)
            for (unsigned at = to; at + 4 <= k.size && (at - to) % 4 == 0; at += 4) {
                bool inWords = false;
                for (const auto& [f2, t2] : words)
                    inWords = inWords || (at < t2 && at + 4 > f2);
                if (inWords)
                    break;
                vq4::test::putUnitFloat(r, at, 1.0f);
            }
        const vq4::test::UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r, [](QDialog* d) { vq4::test::pressOk(d); }), 1);
        EXPECT_EQ(r, before);
    }
}

TEST_F(UnitDialogKeys, CancelAfterAnEditAndTheViewModeLeaveEveryByte)
{
    for (const UnitKey& k : UnitKeys) {
        SCOPED_TRACE(k.key);
        vq4::test::UnitRecord r(k.size);
        for (unsigned i = 0; i < k.size; ++i)
            r[i] = static_cast<unsigned char>(i * 7 + 1);
        const vq4::test::UnitRecord before = r;
        EXPECT_EQ(vq4::test::openForm(k.key, r,
                                      [](QDialog* d) {
                                          for (auto* f : vq4::test::formsOf(d))
                                              for (QLineEdit* e : f->findChildren<QLineEdit*>())
                                                  e->setText("42");
                                          vq4::test::pressCancel(d);
                                      }),
                  0);
        EXPECT_EQ(r, before);

        bool okHidden = false;
        std::string close;
        EXPECT_EQ(vq4::test::openForm(
                      k.key, r,
                      [&](QDialog* w) {
                          if (auto* s = dynamic_cast<vq4::BaseSheet*>(w)) {
                              okHidden = s->okButton() == nullptr || s->okButton()->isHidden();
                              close =
                                  s->cancelButton() ? s->cancelButton()->text().toStdString() : "";
                          } else if (auto* d = dynamic_cast<vq4::GenDlg*>(w)) {
                              okHidden =
                                  d->item(vq4::IdOK4) == nullptr || d->item(vq4::IdOK4)->isHidden();
                              close = d->itemText(vq4::IdCancel4);
                          }
                          vq4::test::pressCancel(w);
                      },
                      1, 1),
                  0);
        EXPECT_TRUE(okHidden);
        EXPECT_EQ(close, "&Close");
        EXPECT_EQ(r, before);
    }
}
