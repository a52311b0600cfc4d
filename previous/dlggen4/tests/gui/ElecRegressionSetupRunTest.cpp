// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte regression command from the run view edits its set-up
/// record in this engine's RELEPP dialog (the Pitzer method): on a previous job of water and
/// sodium chloride, a parameter and the gamma data set typed into the dialog are in the record
/// file "$RELEP.INP" that the command keeps in the job's folder, and the job keeps its species;
/// Cancel keeps the record as it was.
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class ElecRegressionSetupRun : public vq4::test::PreviousRunFixture
{
protected:
    ElecRegressionSetupRun()
    {
        m_programPath = prog_path;
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        tav::headlessFormRunner().clear();
    }
    ~ElecRegressionSetupRun() override
    {
        tav::headlessFormRunner().clear();
        Set_Prog_Path(m_programPath.c_str());
    }
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    static void
    queue(const char* form, std::vector<std::pair<int, std::string>> values, long answer = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = answer;
        tav::headlessFormRunner().queue(s);
    }
    static std::string chosen(const std::vector<short>& ids)
    {
        std::string text;
        for (short id : ids)
            text += std::to_string(id) + "  component\r\n";
        return text;
    }

    /// The command on water and the salt: the set-up opened from its menu, the dialog answered
    /// by the step, the menu left.
    static void editSetup(vq4::test::DialogStep<QDialog> step)
    {
        tav::headlessFormRunner().clear();
        queue("COMPICK", {{8552, chosen({62, 1023})}});
        queue("ELECSEL", {{8552, chosen({1005, 1002, 1003, 1021, 1022, 1023})}});
        queue("@EL00", {}, 0);
        queue("@BE00", {}, 1);
        queue("@BE00", {}, 0);
        bool shown = false;
        vq4::test::onDialog<QDialog>([&shown, step](QDialog* d) {
            shown = true;
            step(d);
        });
        const std::string folder = std::filesystem::current_path().string();
        vq4::RellElecRegression();
        // The command's files stay in the job's folder, and the job keeps its species.
        EXPECT_EQ(std::filesystem::current_path().string(), folder);
        EXPECT_EQ(nspecies, 6);
        EXPECT_TRUE(shown) << "the command opened no dialog";
        tav::headlessFormRunner().clear();
    }

    static std::vector<unsigned char> setupFile()
    {
        std::vector<unsigned char> bytes(730, 0);
        std::ifstream f("$RELEP.INP", std::ios::binary);
        f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_EQ(f.gcount(), 730) << "the set-up record file";
        return bytes;
    }

    std::string m_programPath;
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(ElecRegressionSetupRun, TheSetUpIsEditedInThePitzerDialog)
{
    writeJob("job JOB1\ncomponents 62 1023\nmodel 3 3\n"
             "species 1005 1002 1003 1021 1022 1023\n"
             "stream 1 T 536.67 P 14.696 flows 55.50837 1\n"
             "unit 1 FLAS in 1 out 2 3 set 2=2 3=536.67 4=14.696\n");
    start();
    ASSERT_EQ(elec_method, 0);
    std::remove("$RELEP.INP");
    editSetup([](QDialog* d) {
        // A new set-up: the command's 1000 iterations and tolerances of 1e-7.
        EXPECT_EQ(vq4::test::listText(d, 9740), "None");
        auto* type = vq4::test::control<QComboBox>(d, 9740);
        ASSERT_NE(type, nullptr);
        type->setCurrentIndex(4);
        vq4::test::typeText(d, 9741, "1021");
        vq4::test::typeText(d, 9742, "1022");
        vq4::test::typeText(d, 9744, "0.2");
        vq4::test::typeText(d, 9888, "nacl.gam");
        EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 9896)).trimmed(), "1000");
        EXPECT_EQ(QString::fromStdString(vq4::test::editText(d, 9897)).trimmed(), "1.00000e-07");
        vq4::test::pressOk(d);
    });
    std::vector<unsigned char> r = setupFile();
    EXPECT_EQ(vq4::test::unitWord(r, 0), 4u);
    EXPECT_EQ(vq4::test::unitWord(r, 2), 1021u);
    EXPECT_EQ(vq4::test::unitWord(r, 4), 1022u);
    EXPECT_EQ(vq4::test::unitFloat(r, 8), 0.2f);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 490)), "nacl.gam");
    EXPECT_EQ(vq4::test::unitWord(r, 720), 1000u);

    editSetup([](QDialog* d) {
        EXPECT_EQ(vq4::test::listText(d, 9740), "4.  B1");
        vq4::test::typeText(d, 9744, "0.5");
        vq4::test::pressCancel(d);
    });
    EXPECT_EQ(setupFile(), r);
}
