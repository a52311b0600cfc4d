// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Hengstebeck command of a column: the column picked on the flowsheet among the column
/// types, its tray profile read from the case's record directory (3 trays of 10 components: 276
/// bytes) and drawn; a profile of 277 bytes, a column without a profile and a cancelled pick
/// plot nothing.
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "engine/UpCalls.h"
#include "platform/WindowMessages.h"
#include "previous/RODERE/Hengstebeck.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/Hengstebeck.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

std::vector<CObject*>& launchedPlots()
{
    static std::vector<CObject*> documents;
    return documents;
}

/// What the flowsheet's pick was asked and answers.
struct Pick
{
    short answer = 0; ///< 0: cancelled
    std::vector<short> types;
    std::string prompt;
    int calls = 0;
};

Pick& pick()
{
    static Pick p;
    return p;
}

int pickOnFlowsheet(short* ids, int max, int ntypes, short* types, char* what)
{
    Pick& p = pick();
    ++p.calls;
    p.types.assign(types, types + ntypes);
    p.prompt = what ? what : "";
    if (p.answer == 0 || max < 1)
        return 0;
    ids[0] = p.answer;
    return 1;
}

constexpr int Components = 10;

/// A job of ten components whose column 5 has a tray profile.
class HengstebeckCommand : public PreviousHome
{
protected:
    HengstebeckCommand()
    {
        vq4::test::app();
        useProfile();
        useJob();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        // The first ten components of the database among ids 1 to 30.
        NkIntVector candidates(30, 0);
        for (int i = 0; i < 30; ++i)
            candidates[i] = i + 1;
        const std::string listFile = m_work + "/JOB1/JOB1" + GetCompArrayExt();
        candidates.Store(listFile);
        LoadJobCompArray();
        NkIntVector ids(Components, 0);
        for (int i = 0; i < Components && i < GetCompArray()->GetSize(); ++i)
            ids[i] = int(GetCompArray()->GetCompID(i));
        DeleteJobCompArray();
        ids.Store(listFile);
        LoadJobCompArray();
        host().clear(); // the ids without data were named while the list was made
        launchedPlots().clear();
        tav::setMessageSink(
            [](unsigned, long, long) { launchedPlots().push_back(GetNewDocument()); });
        m_savedPick = pFcnSelUopOnPFD;
        pFcnSelUopOnPFD = &pickOnFlowsheet;
        pick() = {};
    }
    ~HengstebeckCommand() override
    {
        pFcnSelUopOnPFD = m_savedPick;
        tav::setMessageSink(nullptr);
        for (CObject* d : launchedPlots())
            delete d;
        launchedPlots().clear();
        vq4::closeCDIR();
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
    }

    /// Writes the unit's profile: per tray its three values, vapour and liquid fractions.
    static void writeProfile(short unit, int trays, int extraBytes)
    {
        std::vector<float> data;
        for (int t = 0; t < trays; ++t) {
            data.push_back(float(t + 1));
            data.push_back(float(100 + t));
            data.push_back(float(200 + t));
            // Vapour: component 0 dominant at the top, falling down the column; liquid likewise.
            for (int i = 0; i < Components; ++i)
                data.push_back(i == 0   ? 0.6f - 0.2f * float(t)
                               : i == 1 ? 0.2f + 0.2f * float(t)
                                        : 0.2f / 8.0f);
            for (int i = 0; i < Components; ++i)
                data.push_back(i == 0   ? 0.5f - 0.2f * float(t)
                               : i == 1 ? 0.3f + 0.2f * float(t)
                                        : 0.2f / 8.0f);
        }
        const int fd = vq4::KVDIRopen(unit, "P", O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        std::vector<char> bytes(data.size() * sizeof(float) + std::size_t(extraBytes), 0);
        std::memcpy(bytes.data(), data.data(), data.size() * sizeof(float));
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }

    static vq4::NkXYDoc* lastPlot()
    {
        for (auto it = launchedPlots().rbegin(); it != launchedPlots().rend(); ++it)
            if (auto* doc = dynamic_cast<vq4::NkXYDoc*>(*it))
                return doc;
        return nullptr;
    }

    int (*m_savedPick)(short*, int, int, short*, char*) = nullptr;
};

} // namespace

TEST_F(HengstebeckCommand, ThreeTraysOfTenComponentsArePlottedAndAByteMoreIsNot)
{
    ASSERT_EQ(GetCompArray()->GetSize(), Components);
    writeProfile(5, 3, 0);
    {
        // 3 x (12 + 8 x 10) = 276 bytes.
        const std::string name = (vq4::KVDIRopen(5, "P", O_RDONLY, 0) >= 0)
                                     ? GetJobPathPrefix() + vq4::GetLastOpenedKVDIRFileName()
                                     : std::string();
        std::ifstream in(name, std::ios::binary | std::ios::ate);
        EXPECT_EQ(int(in.tellg()), 276);
    }
    std::unique_ptr<vq4::TrayInfo[]> trays;
    ASSERT_EQ(vq4::ReadHengstebeckProfile(5, Components, trays), 3);
    EXPECT_EQ(trays[2].value1, 3.0);
    EXPECT_EQ(trays[2].value2, 102.0);
    EXPECT_EQ(trays[2].value3, 202.0);
    EXPECT_NEAR(trays[1].y[0], 0.4, 1e-7);
    EXPECT_NEAR(trays[1].x[1], 0.5, 1e-7);
    EXPECT_NEAR(trays[0].x[9], 0.025, 1e-8);

    pick().answer = 5;
    bool keysAsked = false;
    vq4::test::onDialog<vq4::BaseDlg>([&keysAsked](vq4::BaseDlg* d) {
        keysAsked = true;
        d->OnCommand(998);
    });
    vq4::Hengstebeck();
    EXPECT_TRUE(keysAsked);
    // The pick offers the four column types under the command's prompt.
    EXPECT_EQ(pick().prompt, "Select column to be plotted");
    EXPECT_EQ(pick().types, (std::vector<short> {short(GetEquipType("CRUDE COLUMN")),
                                                 short(GetEquipType("SCDS COLUMN")),
                                                 short(GetEquipType("INSIDEOUT COLUMN")),
                                                 short(GetEquipType("EXTRACTOR"))}));
    const vq4::NkXYDoc* doc = lastPlot();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPlotVals()->title, "Hengstebeck Diagram For Column 5");
    // The vaporisation curve: one point per tray after its starting end.
    EXPECT_EQ(doc->GetPlotVals()->GetSet(1)->x.GetSize(), 3 + 1);

    // 277 bytes: no plot, no message.
    writeProfile(5, 3, 1);
    EXPECT_EQ(vq4::ReadHengstebeckProfile(5, Components, trays), -1);
    launchedPlots().clear();
    vq4::Hengstebeck();
    EXPECT_EQ(lastPlot(), nullptr);
    EXPECT_TRUE(host().boxes().empty());

    // A column never calculated (no profile) and a cancelled pick: nothing either.
    pick().answer = 6;
    vq4::Hengstebeck();
    pick().answer = 0;
    vq4::Hengstebeck();
    EXPECT_EQ(lastPlot(), nullptr);
    EXPECT_EQ(pick().calls, 4);
    EXPECT_TRUE(host().boxes().empty());
}
