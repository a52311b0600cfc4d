// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous flowsheet: built by AddStream and AddUnitOp, stored as the case's ".WFS", loaded
/// back, its identifiers, its calculation sequence and its run with the mixer and splitter
/// plug-ins.
#include "FlowSheetFixture.h"
#include "basekit/NkUIntArray.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/SequenceBuilders.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The sequence as "U3 S1 [R4 U1 S2 U2] S3 U4" (record ids).
std::string describe(const vq4::CalcSequence& sequence)
{
    std::string text;
    for (int i = 0; i < sequence.GetSize(); ++i) {
        const CObject* entry = sequence.GetAt(i);
        if (!text.empty())
            text += ' ';
        if (const auto* u = dynamic_cast<const vq4::CalcUnitOp*>(entry))
            text += "U" + std::to_string(u->GetRecID());
        else if (const auto* r = dynamic_cast<const vq4::CalcRecycleStream*>(entry))
            text += "R" + std::to_string(r->GetRecID());
        else if (const auto* s = dynamic_cast<const vq4::CalcStream*>(entry))
            text += "S" + std::to_string(s->GetRecID());
        else if (const auto* l = dynamic_cast<const vq4::CalcRecycleLoop*>(entry))
            text += "[" + describe(*l->GetSequence()) + "]";
    }
    return text;
}

std::string bytesOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

double totalOf(unsigned rec)
{
    vq4::StreamInput store(CFile::modeRead);
    std::unique_ptr<vq4::StreamDataArray> data(store.LoadData(rec, 0, std::string()));
    return data ? data->GetTotalMoleRate() : 0.0;
}

} // namespace

TEST_F(PreviousFlowsheet, StoredLoadedAndStoredAgainByteForByte)
{
    writeRecycleJob();
    const std::string file = vq4::GetFSheetFileName();
    ASSERT_TRUE(tav::fileExists(file));
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    EXPECT_EQ(sheet->GetAssemblyName(), "JOB1");
    ASSERT_EQ(sheet->GetStreamCount(), 4);
    ASSERT_EQ(sheet->GetUnitOpCount(), 4);
    // Feed unit 3, mixer 1, splitter 2, product unit 4, each stream connected at both ends.
    EXPECT_EQ(sheet->FindUnitOp(3)->GetModelName(), "FEED");
    EXPECT_EQ(sheet->FindUnitOp(1)->GetModelName(), "MIXER");
    EXPECT_EQ(sheet->FindUnitOp(2)->GetModelName(), "DIVIDER");
    EXPECT_EQ(sheet->FindUnitOp(4)->GetModelName(), "PRODUCT");
    EXPECT_TRUE(sheet->FindUnitOp(3)->IsFeedUnitOp());
    EXPECT_TRUE(sheet->FindUnitOp(4)->IsProductUnitOp());
    const struct
    {
        unsigned stream, from, outlet, to, inlet;
    } links[] = {{1, 3, 0, 1, 0}, {2, 1, 0, 2, 0}, {3, 2, 1, 4, 0}, {4, 2, 0, 1, 1}};
    for (const auto& l : links) {
        vq4::NkStream* s = sheet->FindStream(l.stream);
        ASSERT_TRUE(s) << l.stream;
        EXPECT_EQ(s->GetFromUnitID(), l.from) << l.stream;
        EXPECT_EQ(s->GetToUnitID(), l.to) << l.stream;
        vq4::NkUnitOp* from = sheet->FindUnitOp(l.from);
        vq4::NkUnitOp* to = sheet->FindUnitOp(l.to);
        EXPECT_EQ(from->GetOutletArray()[l.outlet].stream, s) << l.stream;
        EXPECT_EQ(to->GetInletArray()[l.inlet].stream, s) << l.stream;
        EXPECT_EQ(s->GetFromIOPoint(), &from->GetOutletArray()[l.outlet]);
        // The stream ends on its connection points.
        EXPECT_EQ(s->GetEndPoints()[0], from->GetOutletArray()[l.outlet].location) << l.stream;
        EXPECT_EQ(s->GetEndPoints()[s->GetPCount() - 1], to->GetInletArray()[l.inlet].location);
        EXPECT_TRUE(s->GetIDPtr());
    }
    NkUIntArray feeds, products, equipment;
    EXPECT_EQ(sheet->GetFeedStreamUserIDs(feeds), 1);
    EXPECT_EQ(feeds[0], 1u);
    EXPECT_EQ(sheet->GetProductStreamUserIDs(products), 1);
    EXPECT_EQ(products[0], 3u);
    EXPECT_EQ(sheet->GetEquipUserIDs(equipment), 2);
    EXPECT_TRUE(sheet->IncludesAUnitOpOfModelName("MIXER"));
    EXPECT_FALSE(sheet->IncludesAUnitOpOfModelName("mixer"));

    // The single recycle: the splitter-to-mixer stream is torn.
    ASSERT_TRUE(sheet->GetCalcSequence());
    EXPECT_EQ(describe(*sheet->GetCalcSequence()), "U3 S1 [R4 U1 S2 U2] S3 U4");
    EXPECT_TRUE(sheet->FindStream(4)->IsAutoCutStream());
    EXPECT_FALSE(sheet->FindStream(2)->IsCutStream());
    std::string id;
    sheet->FindStream(4)->GetUserIDString(id);
    EXPECT_EQ(id, "4 R");

    // A second store is byte-equal; loading it again gives the same objects.
    const std::string first = bytesOf(file);
    const std::string again = m_home.path() + "/again.WFS";
    ASSERT_TRUE(sheet->Store(again));
    EXPECT_EQ(bytesOf(again), first);
    vq4::NkFSheetAssembly reloaded;
    ASSERT_EQ(reloaded.Load(again), 1);
    EXPECT_EQ(reloaded.GetStreamCount(), 4);
    EXPECT_EQ(describe(*reloaded.GetCalcSequence()), "U3 S1 [R4 U1 S2 U2] S3 U4");
}

TEST_F(PreviousFlowsheet, AUserCutStreamStaysTheTear)
{
    writeRecycleJob("cut 2\n");
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    EXPECT_TRUE(sheet->FindStream(2)->IsUserCutStream());
    EXPECT_FALSE(sheet->FindStream(2)->IsAutoCutStream());
    EXPECT_FALSE(sheet->FindStream(4)->IsCutStream());
    // The loop starts at the user's tear; the feed stream, which enters the loop's last unit, is
    // taken into the loop where that unit's streams are gathered.
    EXPECT_EQ(describe(*sheet->GetCalcSequence()), "U3 [R2 U2 S1 S4 U1] S3 U4");
}

TEST_F(PreviousFlowsheet, TheRecycleConvergesToItsClosedForm)
{
    // M = F + R and R = s M: R = s F / (1 - s) = 0.6 * 100 / 0.4 = 150, product 100, mixer 250.
    engineForFeedsAndProducts();
    drawStandInsAsPlugIns();
    int passes[2] = {0, 0};
    for (const char* method : {"DIRECT", "WEGSTEIN"}) {
        const bool wegstein = std::string(method) == "WEGSTEIN";
        writeRecycleJob(std::string("convergence method ") + method + "\n");
        vq4::StreamInput(CFile::modeReadWrite).DeleteRec(4);
        host().clear();
        vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
        ASSERT_EQ(sheet->GetCalcSequence()->SteadyStateRun(4, NkUIntArray()), vq4::CalcDone)
            << method;
        const double tolerance = wegstein ? 0.05 : 0.3;
        EXPECT_NEAR(totalOf(4), 150.0, tolerance) << method;
        EXPECT_NEAR(totalOf(3), 100.0, tolerance) << method;
        EXPECT_NEAR(totalOf(2), 250.0, 2 * tolerance) << method;
        // One report per pass of the recycle stream (the lines also reach the host's window).
        for (const std::string& line : host().log())
            if (line.find("Recycle stream 4") != std::string::npos ||
                line.find("Recycle stream  <4>") != std::string::npos)
                ++passes[wegstein ? 1 : 0];
        vq4::DeleteLoadedFSheet();
    }
    EXPECT_GE(passes[0], 12);
    EXPECT_LT(passes[1], passes[0]);
}

TEST_F(PreviousFlowsheet, AMissingPlugInStopsTheRunWithItsMessage)
{
    writeRecycleJob();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    // The feed and product points have their plug-ins: the mixer is drawn with a model that has
    // none.
    auto* icon = dynamic_cast<vq4::NkUnitOpAssembly*>(sheet->FindUnitOp(1)->GetAssembly());
    ASSERT_NE(icon, nullptr);
    icon->SetModelName("NOSUCHPLUGIN");
    host().clear();
    EXPECT_EQ(sheet->GetCalcSequence()->SteadyStateRun(4, NkUIntArray()), vq4::CalcFailed);
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_NE(host().boxes()[0].text.find("Attempting to load the NOSUCHPLUGIN DLL"),
              std::string::npos);
    EXPECT_EQ(host().boxes()[1].text, "Simulation did not run to completion");
}

TEST_F(PreviousFlowsheet, IdentifiersAreGivenAndDuplicatesListed)
{
    vq4::LoadJobSymbolTable();
    vq4::LoadJobIconTable();
    vq4::LoadJobUnitOpTable();
    vq4::NkFSheetAssembly sheet("JOB1", 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.GetNextStreamUserID(), 1); // the start of the settings
    EXPECT_FALSE(sheet.CheckStreamIDs());
    const CPoint line[] = {{0, 0}, {100, 0}};
    for (const unsigned rec : {1u, 2u, 4u}) {
        auto* s = new vq4::NkStream(vq4::GetStreamVals(), 2, line, 0, 0, nullptr, 0, 0, nullptr);
        s->SetRecID(rec);
        s->SetUserID(rec == 4 ? 7u : rec);
        sheet.AddStream(s);
    }
    {
        vq4::StreamInput store(CFile::modeReadWrite);
        vq4::StreamDataArray stored(3, 3, "STORED");
        stored.PutCompFlowRate(62, 1.0);
        store.StoreData(&stored, 0, nullptr);
    }
    // Record ids 1, 2, 4 drawn and 3 stored: 5. User ids 1, 2, 7: 3; then 1, 2, 3, 7: 4.
    EXPECT_EQ(sheet.GetNextStreamRecID(), 5u);
    EXPECT_EQ(sheet.GetNextStreamUserID(), 3);
    auto* s3 = new vq4::NkStream(vq4::GetStreamVals(), 2, line, 0, 0, nullptr, 0, 0, nullptr);
    sheet.AddStream(s3);
    EXPECT_EQ(s3->GetRecID(), 5u);
    EXPECT_EQ(s3->GetUserID(), 3u);
    EXPECT_EQ(sheet.GetNextStreamUserID(), 4);

    // Two streams with user id 12 and three with 15.
    for (const unsigned user : {12u, 12u, 15u, 15u, 15u}) {
        auto* s = new vq4::NkStream(vq4::GetStreamVals(), 2, line, 0, 0, nullptr, 0, 0, nullptr);
        s->SetUserID(user);
        sheet.AddStream(s);
    }
    host().clear();
    EXPECT_TRUE(sheet.CheckStreamIDs());
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "WARNING: Duplicate  Stream  ID's detected:\r\n\r\n12  15  ");

    // Units: record ids 1, 2, 4 give 3; a duplicate user id is listed with 42900.
    vq4::NkUnitOpAssembly* icon = tav::test::previousUnitIcon("MIXER", 2, 1);
    for (const unsigned rec : {1u, 2u, 4u}) {
        auto* u = new vq4::NkUnitOp(vq4::GetShapeVals(), icon);
        u->SetRecID(rec);
        u->SetUserID(5);
        sheet.AddUnitOp(u);
    }
    EXPECT_EQ(sheet.GetNextUnitOpRecID(), 3u);
    host().clear();
    EXPECT_TRUE(sheet.CheckUnitOpIDs());
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "WARNING: Duplicate  UnitOp  ID's detected:\r\n\r\n5  ");
}

TEST_F(PreviousFlowsheet, ATruncatedFlowsheetIsNamedAndKept)
{
    writeRecycleJob();
    const std::string file = vq4::GetFSheetFileName();
    const std::string whole = bytesOf(file);
    const std::string cut = whole.substr(0, whole.size() / 2);
    ASSERT_TRUE(tav::writeFileAtomic(file, cut));
    host().clear();
    vq4::SetLoadedFSheet();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    EXPECT_EQ(sheet->GetStreamCount(), 0);
    EXPECT_EQ(sheet->GetUnitOpCount(), 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("Attempt to Archive NkFSheetAssembly object"),
              std::string::npos);
    EXPECT_EQ(bytesOf(file), cut); // kept until the user saves
}

TEST(PreviousValueTags, OnlyAFormatWithOneNumberIsTaken)
{
    const struct
    {
        const char* format;
        const char* used;
    } cases[] = {{"%.4g", "%.4g"},       {"%10.2f %s", "%10.2f %s"},
                 {"%.1f%%", "%.1f%%"},   {"", "%.4g"},
                 {"%s", "%.4g"},         {"%d", "%.4g"},
                 {"%.2f %s %s", "%.4g"}, {"%n", "%.4g"},
                 {"%s %.2f", "%.4g"},    {"%.2f %.2f", "%.4g"},
                 {"%", "%.4g"},          {"%*d", "%.4g"}};
    for (const auto& c : cases)
        EXPECT_EQ(vq4::safeValueFormat(c.format), c.used) << c.format;
}

TEST_F(PreviousFlowsheet, SequencesForChosenUnitsAndControllers)
{
    writeRecycleJob();
    vq4::GetLoadedFSheetAssembly();
    const auto ids = [](std::initializer_list<unsigned> list) {
        NkUIntArray a;
        for (const unsigned id : list)
            a.Add(id);
        return a;
    };
    std::unique_ptr<vq4::CalcSequence> recycle(vq4::BuildRecycleSequence(ids({1, 2}), ids({1, 2})));
    ASSERT_TRUE(recycle);
    EXPECT_EQ(describe(*recycle), "[R4 U1 S2 U2]");
    host().clear();
    EXPECT_EQ(vq4::BuildRecycleSequence(ids({1}), ids({1})), nullptr);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("between\r\nunitOp 1 and unitOp 1"), std::string::npos);
    EXPECT_EQ(vq4::BuildRecycleSequence(NkUIntArray(), NkUIntArray()), nullptr);

    // 3, 0, 1 are neighbours 3 and 1; 3 and 2 are not adjacent.
    std::unique_ptr<vq4::CalcSequence> once(
        vq4::BuildOneShotSequence(ids({3, 0, 1, 0}), ids({3, 0, 1, 0})));
    EXPECT_EQ(describe(*once), "U3 S1 U1");
    host().clear();
    once.reset(vq4::BuildOneShotSequence(ids({3, 2}), ids({3, 2})));
    EXPECT_EQ(describe(*once), "U3 U2");
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text,
              "WARNING: UnitOps 3 and 2\r\nare not adjacent in the flowSheet");

    // A controller adjusting the mixer until product stream 3 (from the splitter): the whole loop.
    std::unique_ptr<vq4::CalcSequence> controller(
        vq4::BuildFBControllerSequence(9, 9, 1, 1, 0, 3, 3, 1, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(controller);
    EXPECT_EQ(describe(*controller), "[R4 U1 S2 U2]");
    // Adjusting the product unit until the feed unit: from the feed unit on, streams passed over.
    controller.reset(vq4::BuildFBControllerSequence(9, 9, 4, 4, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(controller);
    EXPECT_EQ(describe(*controller), "U3 [R4 U1 S2 U2] U4");
    host().clear();
    EXPECT_EQ(vq4::BuildFBControllerSequence(9, 9, 17, 17, 1, 3, 3, 1, 0, 0, 0, 0, 0, 0), nullptr);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text,
              "Error:\r\n\r\nController 9 references\r\nAdjust Stream --> 17\r\nwhich is not in "
              "your flowsheet");
}

TEST_F(PreviousFlowsheet, ASavedFlowGroupGetsItsIcon)
{
    vq4::LoadJobSymbolTable();
    vq4::LoadJobIconTable();
    vq4::LoadJobUnitOpTable();
    // The feed icon has number 2 (direction 1), the product icon 17 (direction 0).
    vq4::NkUnitOpAssembly* feedIcon = tav::test::previousUnitIcon("FEED", 0, 1);
    vq4::NkUnitOpAssembly* productIcon = tav::test::previousUnitIcon("PRODUCT", 1, 0);
    vq4::NkFGroupAssembly group("GROUP", 1, nullptr, nullptr, nullptr);
    vq4::NkTransform at;
    at.location = CPoint(400, -700);
    auto* feed = new vq4::NkUnitOp(vq4::GetShapeVals(), feedIcon, at);
    feed->SetLabel("INFLOW");
    group.AddUnitOp(feed);
    at.location = CPoint(-4, 70);
    auto* product = new vq4::NkUnitOp(vq4::GetShapeVals(), productIcon, at);
    group.AddUnitOp(product);
    host().clear();
    group.CreateFGroupUnitOp();
    auto* icon =
        dynamic_cast<vq4::NkUnitOpAssembly*>(vq4::GetUnitOpTable()->FindAssembly("GROUP", 1));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetModelName(), "FLOW GROUP");
    EXPECT_TRUE(icon->IsFlowGroup());
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("A unitOp named GROUP has been created"),
              std::string::npos);
    // 400 / 4 = 100 -> 96, -700 >> 2 = -175 -> -160; direction 1 pushes an inlet to x = 128.
    // -4 >> 2 = -1 -> 0, 70 >> 2 = 17 -> 0; direction 0 pushes an outlet to x = 128.
    std::vector<std::pair<std::string, CPoint>> markers;
    CRect frame;
    for (POSITION pos = icon->GetShapeList()->GetHeadPosition(); pos;) {
        vq4::NkShape* shape = icon->GetShapeList()->GetNextShape(pos);
        if (auto* inlet = dynamic_cast<vq4::NkInlet*>(shape))
            markers.emplace_back(inlet->GetInletName(), inlet->GetLocation());
        else if (auto* outlet = dynamic_cast<vq4::NkOutlet*>(shape))
            markers.emplace_back(outlet->GetOutletName(), outlet->GetLocation());
        else if (!markers.size())
            shape->GetExtent(frame);
    }
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].first, "INFLOW");
    EXPECT_EQ(markers[0].second, CPoint(128, -160));
    EXPECT_EQ(markers[1].first, "PRODUCT ID-" + std::to_string(product->GetUserID()));
    EXPECT_EQ(markers[1].second, CPoint(128, 0));
    EXPECT_EQ(frame, CRect(-128, -160, 128, 128));

    // Checking an unchanged group keeps the icon without a message.
    host().clear();
    group.CheckFGroupUnitOp();
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(PreviousFlowsheet, TheJobWriterKeepsTheDescriptionsSettingsAndData)
{
    writeRecycleJob("convergence method WEGSTEIN tolerance 0.002 passes 25\n");
    EXPECT_EQ(vq4::GetRecycleConvergenceMethod(), 2u); // Wegstein
    EXPECT_EQ(vq4::GetMaxRecycleIterations(), 25u);
    EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), 0.002);
    EXPECT_TRUE(tav::fileExists(m_work + "/JOB1/VQ4JOB.CFG"));
    // The splitter's fractions and the feed as given, in the engine's units.
    vq4::UnitOpInput units(CFile::modeRead);
    std::unique_ptr<vq4::UnitOpDataArray> divider(units.LoadData(2, 0, "", ""));
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->GetUnitOpID()->m_modelName, "DIVIDER");
    EXPECT_FLOAT_EQ(divider->GetParameter(3), 0.6f); // kept in single precision
    EXPECT_FLOAT_EQ(divider->GetParameter(4), 0.4f);
    vq4::StreamInput streams(CFile::modeRead);
    std::unique_ptr<vq4::StreamDataArray> feed(streams.LoadData(1, 0, std::string()));
    ASSERT_TRUE(feed);
    EXPECT_DOUBLE_EQ(feed->GetTemperature(), 520.0);
    EXPECT_DOUBLE_EQ(feed->GetCompFlowRate(62), 60.0);
    EXPECT_DOUBLE_EQ(feed->GetTotalFlow(), 100.0);
}
