// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// K-value model plug-ins: registered through the registration command's own file dialog, kept
/// in the user's registry file, listed in the K-value box among the built-in models and bound
/// by name for a calculation; the failures of an unknown name, a library that cannot be loaded
/// and a library without its calculation entry.
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/RODERE/gui/ModelBoxes.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "RODERE_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Answers the file dialogs as they open, in order, with paths (an empty one cancels).
class FileDialogAnswers
{
public:
    explicit FileDialogAnswers(std::vector<std::string> paths)
        : m_paths(std::move(paths))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }

private:
    void answer()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Past the answers given every dialog is cancelled, so that a test never waits.
        const std::string path = m_next < m_paths.size() ? m_paths[m_next] : std::string();
        ++m_next;
        if (path.empty()) {
            dialog->reject();
            return;
        }
        vq4::test::chooseFile(dialog, path);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    }

    std::vector<std::string> m_paths;
    std::size_t m_next = 0;
    QTimer m_timer;
};

bool boxSaid(const char* text)
{
    for (const auto& box : tav::headlessHost().boxes())
        if (box.text.find(text) != std::string::npos)
            return true;
    return false;
}

const std::string pluginDir = TAV_RODERE_PLUGIN_DIR;

} // namespace

class ModelPlugins : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        // Folders of this test's home, not of an earlier one.
        tav::resetSettingsCaches();
        FlushSysINIValues();
        app();
        // The user's table files are written in the work folder.
        tav::createDirectory(GetWorkPathPrefix());
        LoadCOMPDB();
        // A job of three components: methane, ethane, propane.
        const auto& env = tav::compdb::environmentOverrides();
        int ids[] = {2, 3, 4};
        NkIntVector list(3, ids);
        list.Store(*env.job + "/" + *env.caseCode + GetCompArrayExt());
        LoadJobCompArray();
        vq4::LoadKModelTable();
        vq4::LoadHModelTable();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        vq4::DeleteKModelTable();
        vq4::DeleteHModelTable();
        DeleteJobCompArray();
        CompdbTest::TearDown();
    }
};

TEST_F(ModelPlugins, RegisteredPluginIsListedKeptAndCalculatesBitForBit)
{
    // An empty registry: the two boxes list exactly the built-in models, in their order.
    vq4::KModelComboBox kbox;
    kbox.InitContents();
    ASSERT_EQ(kbox.count(), 34);
    EXPECT_EQ(kbox.itemText(0), "ACTX");
    EXPECT_EQ(kbox.itemText(20), "SRK");
    EXPECT_EQ(kbox.itemText(33), "Wilson");
    vq4::HModelComboBox hbox;
    hbox.InitContents();
    ASSERT_EQ(hbox.count(), 12);
    EXPECT_EQ(hbox.itemText(11), "API SRK");

    // Cancelling the file dialog changes nothing.
    {
        FileDialogAnswers answers({""});
        vq4::NewKModelDLL();
    }
    EXPECT_EQ(vq4::GetKModelTable()->GetMasterTable()->GetSize(), 0);

    // A missing file is refused with 43043 and the dialog asked again; then the plug-in.
    {
        FileDialogAnswers answers({pluginDir + "/NOSUCH.DLL", pluginDir + "/TESTKMOD.DLL"});
        vq4::NewKModelDLL();
    }
    EXPECT_TRUE(boxSaid("NOSUCH.DLL\r\ndoes not exist ... TRY AGAIN!"));
    EXPECT_TRUE(boxSaid("containing the model:  Chao Test\r\nhas been registered"))
        << ::testing::PrintToString(tav::headlessHost().log());
    const vq4::NkModel* model = vq4::GetKModelTable()->FindModel("Chao Test");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetDLLPath(), pluginDir + "/TESTKMOD.DLL"); // below authority 6: the path

    // Kept in the user's table file: a registry loaded again finds it.
    EXPECT_TRUE(tav::fileExists(GetWorkPathPrefix() + "KMODELS.UF")) << GetWorkPathPrefix();
    vq4::LoadKModelTable();
    ASSERT_NE(vq4::GetKModelTable()->FindModel("Chao Test"), nullptr);

    // Listed between "BWRS" and "ESSO" (byte-wise order), the built-ins unchanged.
    kbox.InitContents();
    ASSERT_EQ(kbox.count(), 35);
    EXPECT_EQ(kbox.itemText(3), "Chao Test");
    EXPECT_EQ(kbox.itemText(4), "ESSO");

    // The calculation: K_i = K_i + y_i T / (x_i P) in doubles, rounded to float once.
    const float y[3] = {0.7f, 0.2f, 0.1f}, x[3] = {0.1f, 0.3f, 0.6f};
    float K[3] = {1.5f, 0.25f, 0.125f};
    const double T = 459.67 + 100.0 / 3.0, P = 314.159;
    float expected[3];
    for (int i = 0; i < 3; ++i)
        expected[i] = static_cast<float>(double(K[i]) + double(y[i]) * T / (double(x[i]) * P));
    ASSERT_EQ(vq4::CalcKModel("Chao Test", y, x, T, P, K), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&K[i], &expected[i], sizeof(float)), 0) << i;
    // The plug-in's failure leaves K as it was.
    const float before[3] = {K[0], K[1], K[2]};
    EXPECT_EQ(vq4::CalcKModel("Chao Test", y, x, T, -1.0, K), 0);
    EXPECT_EQ(std::memcmp(K, before, sizeof K), 0);

    // An unknown name (names differ in case): 43055 with the name, K unchanged.
    tav::headlessHost().clear();
    EXPECT_EQ(vq4::CalcKModel("chao test", y, x, T, P, K), 0);
    EXPECT_TRUE(boxSaid("The K-Model DLL Registry does not\r\ninclude the model:  chao test"));
    EXPECT_EQ(std::memcmp(K, before, sizeof K), 0);
}

TEST_F(ModelPlugins, LibrariesThatCannotServeAreRefused)
{
    // Without its calculation entry: 43160 names it and the dialog comes again (cancelled).
    {
        FileDialogAnswers answers({pluginDir + "/TESTKHALF.DLL", ""});
        vq4::NewKModelDLL();
    }
    EXPECT_TRUE(boxSaid("Unable to access the \"ADDKDLLCalculate\"\r\nfunction in this DLL"));
    EXPECT_EQ(vq4::GetKModelTable()->GetMasterTable()->GetSize(), 0);

    // A file that is no library: the system-error box naming the last path tried.
    const std::string junk = m_home->path() + "/JUNK.DLL";
    tav::writeFileAtomic(junk, "not a library");
    tav::headlessHost().clear();
    vq4::KModelDLL binding(junk, 0u);
    EXPECT_TRUE(binding.Failed());
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("--- SYSTEM ERROR"), std::string::npos);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("Attempting to load K-Model DLL >> " + junk),
              std::string::npos);
    // A bare name is tried beside the program, under the system folder and by the system search;
    // the spec kept after the failure is the bare name.
    tav::headlessHost().clear();
    vq4::KModelDLL bare("NOSUCHPLUGIN.DLL", 0u);
    EXPECT_TRUE(bare.Failed());
    EXPECT_EQ(bare.GetDLLSpec(), "NOSUCHPLUGIN.DLL");
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
}

TEST_F(ModelPlugins, ModelBoxDataExchangeAndRemoval)
{
    // The K-value box bound to a name: loading selects the first equal item, an unknown name
    // keeps the selection, saving without a selection gives an empty name.
    vq4::BaseDlg dialog(318, 2);
    dialog.createControls();
    auto* box = new vq4::KModelComboBox;
    ASSERT_TRUE(box->SubclassDlgItem(1789, &dialog));
    ASSERT_EQ(box->count(), 34);
    std::string name = "SRK";
    {
        tav::res::DataExchange load(dialog, false);
        vq4::DDX_CBKModelIndex(load, 1789, name);
    }
    EXPECT_EQ(box->currentIndex(), 20);
    name = "srk";
    {
        tav::res::DataExchange load(dialog, false);
        vq4::DDX_CBKModelIndex(load, 1789, name);
    }
    EXPECT_EQ(box->currentIndex(), 20);
    {
        tav::res::DataExchange save(dialog, true);
        vq4::DDX_CBKModelIndex(save, 1789, name);
    }
    EXPECT_EQ(name, "SRK");
    box->setCurrentIndex(-1);
    {
        tav::res::DataExchange save(dialog, true);
        vq4::DDX_CBKModelIndex(save, 1789, name);
    }
    EXPECT_EQ(name, "");

    // Removal: the registered plug-in offered, No keeps it, Yes removes it.
    {
        FileDialogAnswers answers({pluginDir + "/TESTKMOD.DLL"});
        vq4::NewKModelDLL();
    }
    ASSERT_NE(vq4::GetKModelTable()->FindModel("Chao Test"), nullptr);
    auto chooseFirst = [] {
        QTimer::singleShot(20, [] {
            if (auto* d = dynamic_cast<vq4::BaseDlg*>(QApplication::activeModalWidget()))
                d->OnCommand(998);
        });
    };
    tav::headlessHost().queueAnswer(tav::IdNo);
    chooseFirst();
    vq4::RemoveKModelDLL();
    EXPECT_NE(vq4::GetKModelTable()->FindModel("Chao Test"), nullptr);
    tav::headlessHost().queueAnswer(tav::IdYes);
    chooseFirst();
    vq4::RemoveKModelDLL();
    EXPECT_EQ(vq4::GetKModelTable()->FindModel("Chao Test"), nullptr);
    EXPECT_TRUE(boxSaid("from the K-Model DLL Registry"));
    vq4::LoadKModelTable();
    EXPECT_EQ(vq4::GetKModelTable()->FindModel("Chao Test"), nullptr); // gone from its file too
}
