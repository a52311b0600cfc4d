// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data box of a job run by the previous engine: two streams, a temperature row, a
/// component-flow list of three components and a text row; its size (2272 x 512), its row
/// labels, and values equal to the streams' records converted to the user's units here.
#include "previous/viewframe4/SDBSymbol.h"

#include "basekit/NkBOOLVector.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkText.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

const char* const SdbRecycleJob = "job JOB1\n"
                                  "components 2 4 6\n"
                                  "model 3 3\n"
                                  "convergence method direct tolerance 0.000001 passes 200\n"
                                  "stream 1 T 560 P 400 flows 60 25 15\n"
                                  "unit 1 MIXE in 1 7 out 2 set 2=300\n"
                                  "unit 2 VALV in 2 out 3 set 5=50\n"
                                  "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
                                  "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n";

class StreamDataBox : public vq4::test::PreviousRunFixture
{
};

/// Degrees Rankine in the unit of a temperature label.
double fromRankine(const std::string& unit, double R)
{
    if (unit == "F")
        return R - 459.67;
    if (unit == "C")
        return (R - 491.67) / 1.8;
    if (unit == "K")
        return R / 1.8;
    return R;
}

std::set<std::string> sdbTexts(vq4::NkShapeList* list)
{
    std::set<std::string> texts;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<vq4::NkText*>(static_cast<vq4::NkShape*>(list->GetNext(pos)))) {
            std::string s;
            t->GetTextString(s);
            texts.insert(s);
        }
    return texts;
}

} // namespace

TEST_F(StreamDataBox, TwoStreamsOfARunJob)
{
    writeJob(SdbRecycleJob);
    ASSERT_EQ(run(), vq4::RunDone);
    NkObArray streams, rows;
    for (unsigned id : {1u, 4u}) {
        vq4::NkStream* s = vq4::FindStreamByUserID(id);
        ASSERT_NE(s, nullptr) << id;
        streams.Add(new vq4::StreamID(s));
    }
    auto* temp = new vq4::SDBObject;
    temp->entryType = vq4::SDBObject::StreamProperty;
    temp->propIndex = 2;
    temp->euKind = unsigned(vq4::EUI_TEMPERATURE);
    temp->text = "%.2f";
    rows.Add(temp);
    auto* flows = new vq4::SDBObject;
    flows->entryType = vq4::SDBObject::ComponentList;
    for (unsigned c : {2u, 4u, 6u})
        flows->compIDs.Add(c);
    flows->euKind = 4;
    flows->euOption = 0;
    flows->text = "%.3f";
    rows.Add(flows);
    auto* note = new vq4::SDBObject;
    note->text = "Notes";
    rows.Add(note);

    vq4::SDBSymbol box(streams, rows, "Streams", "%s, %s", "Flows, %s", "%s %u");
    int width = 0, height = 0;
    box.CalcSDBDimensions(width, height);
    // 1184 + 2 x 544 wide; 64 x (2 + 1 + (3 + 1) + 1) high.
    EXPECT_EQ(width, 2272);
    EXPECT_EQ(height, 512);
    EXPECT_EQ(box.GetLocation(), CPoint(-1136, 256));

    NkBOOLVector on(vq4::NkPFDAssembly::GetPFDSwitchesSize(), 1);
    vq4::NkPFDAssembly::SetPFDSwitches(on);
    box.RebuildShapeList();
    ASSERT_NE(box.GetShapes(), nullptr);
    const std::set<std::string> texts = sdbTexts(box.GetShapes());
    EXPECT_TRUE(texts.count("Streams"));
    EXPECT_TRUE(texts.count("Notes"));
    EXPECT_TRUE(texts.count("1"));
    EXPECT_TRUE(texts.count("4"));
    // The feed's temperature, 560 R, and the flash's 460 R in the user's unit.
    const std::string tUnit = vq4::GetEUString(vq4::EUI_TEMPERATURE, -1);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f", fromRankine(tUnit, 560.0));
    EXPECT_TRUE(texts.count(expected)) << expected;
    std::snprintf(expected, sizeof expected, "%.2f", fromRankine(tUnit, 460.0));
    EXPECT_TRUE(texts.count(expected)) << expected;
    // The feed's component flows of 60, 25 and 15 lbmol/h.
    const std::string fUnit = vq4::GetEUString(4, 0);
    const double factor = fUnit.rfind("lb", 0) == 0 ? 1.0 : 0.45359237;
    for (double f : {60.0, 25.0, 15.0}) {
        std::snprintf(expected, sizeof expected, "%.3f", f * factor);
        EXPECT_TRUE(texts.count(expected)) << expected << " " << fUnit;
    }

    // Unchanged switches keep the drawing; a changed switch rebuilds it.
    vq4::NkShapeList* kept = box.GetShapes();
    box.RebuildShapeList();
    EXPECT_EQ(box.GetShapes(), kept);
    on[1] = 0;
    vq4::NkPFDAssembly::SetPFDSwitches(on);
    box.RebuildShapeList();
    EXPECT_FALSE(sdbTexts(box.GetShapes()).count("Notes") == 0);
    EXPECT_LT(sdbTexts(box.GetShapes()).size(), texts.size()) << "no values without switch 1";
}

TEST_F(StreamDataBox, EmptyComponentListAndTheMenu)
{
    writeJob(SdbRecycleJob);
    ASSERT_EQ(run(), vq4::RunDone);
    NkObArray streams, rows;
    streams.Add(new vq4::StreamID(vq4::FindStreamByUserID(1)));
    // An empty component list adds no rows; the text row after it keeps its place.
    auto* none = new vq4::SDBObject;
    none->entryType = vq4::SDBObject::ComponentList;
    rows.Add(none);
    auto* title = new vq4::SDBObject;
    title->text = "After";
    rows.Add(title);
    vq4::SDBSymbol box(streams, rows, "", "%s, %s", "Flows, %s", "%s %u");
    EXPECT_EQ(box.GetRowCount(), 3);
    int width = 0, height = 0;
    box.CalcSDBDimensions(width, height);
    EXPECT_EQ(width, 1184 + 544);
    EXPECT_EQ(height, 192);
    NkBOOLVector on(vq4::NkPFDAssembly::GetPFDSwitchesSize(), 1);
    vq4::NkPFDAssembly::SetPFDSwitches(on);
    box.RebuildShapeList();
    // "After" lies on the first property row (y 128 to 192).
    bool found = false;
    for (POSITION pos = box.GetShapes()->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<vq4::NkText*>(
                static_cast<vq4::NkShape*>(box.GetShapes()->GetNext(pos)))) {
            std::string s;
            t->GetTextString(s);
            if (s == "After") {
                found = true;
                CRect r;
                t->GetNormExtent(r);
                EXPECT_EQ(r.top, 128);
                EXPECT_EQ(r.bottom, 192);
            }
        }
    EXPECT_TRUE(found);

    vq4::NkPopupMenu menu;
    box.BuildGraphicsEditPopupMenu(menu);
    ASSERT_GE(menu.GetItems().size(), 3u);
    const auto& items = menu.GetItems();
    EXPECT_EQ(items[items.size() - 3].command, 43425u);
    EXPECT_EQ(items[items.size() - 1].command, 43427u);
    EXPECT_EQ(items[items.size() - 1].text, "Duplicate this dataBox");
}
