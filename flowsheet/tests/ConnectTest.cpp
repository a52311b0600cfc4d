// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Connectors, pins, stream links and their labels between unit symbols, and the unit symbol
/// files of data/symbols.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/tests/RecordingDC.h"
#include "flowsheet/tests/UnitSymbols.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TestView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override {}
    void invalidateAll() override {}
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
};

std::vector<DI_Component*> linksOf(DI_Component* connector)
{
    std::vector<DI_Component*> out;
    DI_CompList* links = dynamic_cast<DI_Connector*>(connector)->GetLinks();
    for (POSITION pos = links->GetHeadPosition(); pos;)
        out.push_back(links->At(pos));
    return out;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string symbolFolder = std::string(TAV_SOURCE_DIR) + "/data/symbols";

class Connecting : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    void TearDown() override { document.RemoveView(&view); }

    DI_Composite* root() { return dynamic_cast<DI_Composite*>(document.GetComponent()); }
    void run(DI_Action* action)
    {
        action->Prepare();
        document.ActionHandler(action);
    }
    void undo() { run(new DI_UndoAct(&view)); }
    void select(DI_Component* c)
    {
        view.GetSelection()->Clear();
        view.GetSelection()->AddTail(c);
    }
    /// A unit symbol of data/symbols' drawing, placed with its own origin at (x, y).
    DI_SymbolComp* place(const std::string& name, int x, int y)
    {
        auto* symbol = new DI_SymbolComp();
        EXPECT_TRUE(tav::test::drawUnitSymbol(name, *symbol));
        symbol->GetGraphic()->Translate(static_cast<float>(x), static_cast<float>(y));
        root()->Append(symbol);
        return symbol;
    }
    static DI_Connector* pin(DI_SymbolComp* symbol, const std::string& name)
    {
        for (POSITION pos = symbol->GetHeadPosition(); pos;)
            if (auto* c = dynamic_cast<DI_Connector*>(symbol->GetNext(pos));
                c && c->GetName() == name)
                return c;
        return nullptr;
    }
    static CPoint centre(DI_Connector* c)
    {
        float x = 0, y = 0;
        c->GetCenter(x, y);
        return CPoint(static_cast<int>(x), static_cast<int>(y));
    }

    tav::test::TempHome home;
    DI_Document document;
    TestView view;
};

} // namespace

// ---- connectors ----

TEST_F(Connecting, ConnectionsStayMutualThroughDeleteUndoAndDestruction)
{
    auto pinAt = [](int x, int y) { return new DI_PinComp(new DI_PinGraphic(x, y)); };
    DI_PinComp* a = pinAt(0, 0);
    DI_PinComp* b = pinAt(50, 0);
    DI_PinComp* c = pinAt(100, 0);
    root()->Append(a);
    root()->Append(b);
    root()->Append(c);

    // Itself is never a partner; twice connected is listed twice on both sides.
    a->AddLink(a);
    EXPECT_TRUE(linksOf(a).empty());
    a->AddLink(b);
    a->AddLink(b);
    EXPECT_EQ(linksOf(a), (std::vector<DI_Component*> {b, b}));
    EXPECT_EQ(linksOf(b), (std::vector<DI_Component*> {a, a}));
    a->RemoveLink(b);
    EXPECT_EQ(linksOf(a), (std::vector<DI_Component*> {b}));
    EXPECT_EQ(linksOf(b), (std::vector<DI_Component*> {a}));

    // A pin takes only pins: a bare connector is ignored.
    DI_Connector bare(new DI_PinGraphic(0, 0));
    a->AddLink(&bare);
    EXPECT_EQ(linksOf(a), (std::vector<DI_Component*> {b}));

    // Deleting a leaves no partner pointing at it; undo connects again in the old order.
    a->AddLink(c);
    select(a);
    run(new DI_DeleteAct(&view));
    EXPECT_TRUE(linksOf(b).empty());
    EXPECT_TRUE(linksOf(c).empty());
    undo();
    EXPECT_EQ(linksOf(a), (std::vector<DI_Component*> {b, c}));
    EXPECT_EQ(linksOf(b), (std::vector<DI_Component*> {a}));
    EXPECT_EQ(linksOf(c), (std::vector<DI_Component*> {a}));

    // A destroyed connector is dropped from its partners.
    document.GetGlobal()->Clear(a);
    delete a;
    EXPECT_TRUE(linksOf(b).empty());
    EXPECT_TRUE(linksOf(c).empty());
}

TEST_F(Connecting, ConnectActionUndoRestoresMobilityAndConnection)
{
    auto* a = new DI_PinComp(new DI_PinGraphic(0, 0));
    auto* b = new ZK_PinComp(new DI_PinGraphic(40, 0));
    root()->Append(a);
    root()->Append(b);
    run(new DI_ConnectAct(&view, a, b));
    EXPECT_EQ(a->GetMobility(), 1);
    EXPECT_EQ(linksOf(a), (std::vector<DI_Component*> {b}));
    EXPECT_EQ(linksOf(b), (std::vector<DI_Component*> {a}));
    undo();
    EXPECT_EQ(a->GetMobility(), 0);
    EXPECT_TRUE(linksOf(a).empty());
    EXPECT_TRUE(linksOf(b).empty());
}

// ---- a stream between two units ----

TEST_F(Connecting, StreamLinkFollowsMovedSymbolAndDetachesFromDeletedOne)
{
    // Drum at (100, 100): its liquid outlet (30, 68) stands at (130, 168). Mixer at (300, 100):
    // its first inlet (10, 18) stands at (310, 118).
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    DI_Connector* liquid = pin(drum, "LIQ");
    DI_Connector* inlet = pin(mixer, "IN1");
    ASSERT_TRUE(liquid && inlet);
    EXPECT_EQ(centre(liquid), CPoint(130, 168));
    EXPECT_EQ(centre(inlet), CPoint(310, 118));

    auto* connect = new DI_ConnectLinkAct(&view, drum, mixer, "LIQ", "IN1");
    DI_LinkComp* link = connect->GetLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(connect->GetSourceSymbol(), drum);
    EXPECT_EQ(connect->GetTargetSymbol(), mixer);
    run(connect);
    EXPECT_EQ(root()->Last(), link);
    EXPECT_EQ(link->GetSource(), liquid);
    EXPECT_EQ(link->GetTarget(), inlet);
    EXPECT_EQ(link->GetSourceSymbol(), drum);
    EXPECT_EQ(link->GetTargetSymbol(), mixer);
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{130, 168}, {310, 118}}));
    std::unique_ptr<DI_CompList> atDrum(drum->GetConnectedLinks());
    ASSERT_TRUE(atDrum);
    EXPECT_EQ(atDrum->GetHead(), link);

    // The label: its left edge 4 right of the middle of the segment ((130 + 310) / 2 = 220)
    // and its bottom 4 above it ((168 + 118) / 2 = 143).
    run(new ZK_SetLinkTextAct(
        &view, new ZK_LinkTextComp(new DI_TextGraphic("S1", DI_Document::GetStdGraphic())), link));
    ASSERT_NE(link->GetLabel(), nullptr);
    const CRect label = link->GetLabel()->GetBoundingRect();
    EXPECT_EQ(label.left, 224);
    EXPECT_EQ(label.bottom, 139);

    // Moving the drum by (30, 10) moves the link's source end with its pin, to (160, 178); the
    // label stays where it was.
    select(drum);
    run(new DI_MoveAct(&view, 30, 10));
    EXPECT_EQ(centre(liquid), CPoint(160, 178));
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{160, 178}, {310, 118}}));
    EXPECT_EQ(link->GetLabel()->GetBoundingRect(), label);
    undo();
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{130, 168}, {310, 118}}));

    // Moving the link itself takes its label along.
    select(link);
    run(new DI_MoveAct(&view, 0, 20));
    EXPECT_EQ(link->GetLabel()->GetBoundingRect().top, label.top + 20);
    undo();
    EXPECT_EQ(link->GetLabel()->GetBoundingRect(), label);

    // Deleting the drum leaves the stream with a free source end; undo attaches it again.
    select(drum);
    run(new DI_DeleteAct(&view));
    EXPECT_FALSE(root()->Find(drum));
    EXPECT_TRUE(root()->Find(link));
    EXPECT_EQ(link->GetSource(), nullptr);
    EXPECT_TRUE(linksOf(liquid).empty());
    EXPECT_EQ(link->GetTarget(), inlet);
    undo();
    EXPECT_TRUE(root()->Find(drum));
    EXPECT_EQ(link->GetSource(), liquid);
    EXPECT_EQ(link->GetSourceSymbol(), drum);

    // Undoing the label and then the whole connection leaves the two units alone.
    undo();
    EXPECT_EQ(link->GetLabel(), nullptr);
    undo();
    EXPECT_FALSE(root()->Find(link));
    EXPECT_TRUE(linksOf(liquid).empty());
    EXPECT_TRUE(linksOf(inlet).empty());
}

TEST_F(Connecting, ConnectedDiagramReadsBackConnected)
{
    DI_SymbolComp* pump = place("PUMP", 0, 0);
    DI_SymbolComp* valve = place("VALVE", 200, 0);
    pump->SetIDText("P-1", 0, -20);
    run(new DI_ConnectLinkAct(&view, pump, valve, "OUT", "IN"));
    const std::string path = home.path() + "/connected.dgm";
    ASSERT_TRUE(document.OnSaveDocument(path));

    DI_Document copy;
    tav::HeadlessHost host;
    tav::setHost(&host);
    const bool opened = copy.OnOpenDocument(path);
    tav::setHost(nullptr);
    ASSERT_TRUE(opened) << (host.boxes().empty() ? "" : host.boxes()[0].text);
    auto* r = dynamic_cast<DI_Composite*>(copy.GetComponent());
    ASSERT_EQ(r->GetCount(), 3);
    auto* p = dynamic_cast<DI_SymbolComp*>(r->First());
    auto* link = dynamic_cast<DI_LinkComp*>(r->Last());
    ASSERT_TRUE(p && link);
    EXPECT_EQ(p->GetIDString(), "P-1");
    EXPECT_EQ(p->GetName(), "PUMP");
    EXPECT_EQ(link->GetSourceSymbol(), p);
    EXPECT_NE(link->GetTargetSymbol(), nullptr);
    // Pump outlet (54, 18) at (0, 0); valve inlet (8, 32) at (200, 0).
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{54, 18}, {208, 32}}));
}

TEST_F(Connecting, UnknownPinNameUsesAPinMadeAtTheSymbolCentre)
{
    // The compressor's body spans (10, 8) - (50, 52) at (0, 0) (one more unit for its pen all
    // round): its centre is (30, 30), and no pin lies within 6 units of it.
    DI_SymbolComp* a = place("COMPRESS", 0, 0);
    DI_SymbolComp* b = place("EXPANDER", 100, 0);
    const int before = a->GetCount();
    run(new DI_ConnectLinkAct(&view, a, b, "NOSUCH", "IN"));
    ASSERT_EQ(a->GetCount(), before + 1);
    auto* made = dynamic_cast<DI_PinComp*>(a->First());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMadeForLink(), 1);
    EXPECT_EQ(centre(made), CPoint(30, 30));
    undo();
    EXPECT_EQ(a->GetCount(), before + 1); // the made pin stays
}

TEST_F(Connecting, NearestFreePinWithinTwentyUnits)
{
    DI_SymbolComp* valve = place("VALVE", 0, 0);             // inlet (8, 32), outlet (52, 32)
    EXPECT_EQ(valve->GetNearestPin(CPoint(8, 52)), nullptr); // 20 away
    EXPECT_EQ(valve->GetNearestPin(CPoint(8, 51)), pin(valve, "IN")); // 19 away
    EXPECT_EQ(valve->GetNearestPin(CPoint(50, 30)), pin(valve, "OUT"));
    pin(valve, "OUT")->AddLink(pin(valve, "IN"));
    EXPECT_EQ(valve->GetNearestPin(CPoint(50, 30)), nullptr);
    EXPECT_TRUE(valve->HasConnectedPins());
}

TEST(TextLines, SplitAtLineFeeds)
{
    EXPECT_EQ(DI_TextLines("a\r\nbc"), (std::vector<std::string> {"a", "bc"}));
    EXPECT_EQ(DI_TextLines("a\n"), (std::vector<std::string> {"a"}));
    EXPECT_TRUE(DI_TextLines("").empty());
}

// ---- symbol files ----

TEST_F(Connecting, EverySymbolFileLoadsDrawsAndSavesBackEqual)
{
    // TAV_WRITE_SYMBOLS=1 writes the files anew from their drawings.
    if (const char* write = std::getenv("TAV_WRITE_SYMBOLS"); write && *write == '1') {
        EXPECT_TRUE(tav::test::writeUnitSymbolFiles(symbolFolder).empty());
    }
    int files = 0;
    for (const std::string& name : tav::test::unitSymbolNames()) {
        SCOPED_TRACE(name);
        const std::string path = symbolFolder + "/" + name + ".SYM";
        ASSERT_TRUE(fs::exists(path));
        ++files;
        DI_SymbolComp symbol;
        ASSERT_TRUE(symbol.ReadSymbolFile(symbolFolder + "/" + name));
        EXPECT_EQ(symbol.GetName(), symbolFolder + "/" + name);
        EXPECT_FALSE(symbol.GetPins().empty());
        symbol.HighlightPins(1);
        tav::test::RecordingDC dc;
        symbol.Draw(&dc);
        EXPECT_GT(dc.calls.size(), symbol.GetPins().size());

        DI_SymbolDocument file;
        ASSERT_TRUE(file.OnOpenDocument(path));
        ASSERT_NE(file.GetSymbol(), nullptr);
        EXPECT_EQ(file.GetSymbol()->GetName(), name);
        const std::string again = home.path() + "/" + name + ".SYM";
        tav::test::resetSolidBrushColour();
        ASSERT_TRUE(file.OnSaveDocument(again));
        EXPECT_TRUE(bytesOf(again) == bytesOf(path)) << again;
    }
    // No file of the folder is left out of the list.
    int present = 0;
    for (const auto& entry : fs::directory_iterator(symbolFolder))
        present += entry.path().extension() == ".SYM";
    EXPECT_EQ(present, files);
}

TEST_F(Connecting, DamagedSymbolFileIsReportedByName)
{
    const std::string good = bytesOf(symbolFolder + "/PUMP.SYM");
    ASSERT_GT(good.size(), 40u);
    const std::string path = home.writeFile("BROKEN.SYM", good.substr(0, good.size() / 2));
    tav::HeadlessHost host;
    tav::setHost(&host);
    DI_SymbolComp symbol;
    EXPECT_FALSE(symbol.ReadSymbolFile(home.path() + "/BROKEN"));
    EXPECT_FALSE(symbol.ReadSymbolFile(home.path() + "/MISSING"));
    tav::setHost(nullptr);
    ASSERT_EQ(host.boxes().size(), 2u);
    EXPECT_NE(host.boxes()[0].text.find(path), std::string::npos) << host.boxes()[0].text;
    EXPECT_NE(host.boxes()[1].text.find(home.path() + "/MISSING.SYM"), std::string::npos);
    EXPECT_EQ(symbol.GetCount(), 0);
}

// ---- lines ----

TEST_F(Connecting, LinesDrawArrowHeadsAndReadBack)
{
    // At 96 pixels per inch a full-size head is 96 / 8 = 12 long and 2 x 96 / 32 = 6 wide: the
    // target head of a line from (0, 0) to (100, 0) is (100, 0), (88, 3), (88, -3).
    auto* line = new DI_LineComp(0, 0, 100, 0, DI_Document::GetDefaultPen());
    line->SetTargetArrow(1);
    root()->Append(line);
    tav::test::RecordingDC dc;
    line->Draw(&dc);
    ASSERT_EQ(dc.calls.back().what, "polygon");
    EXPECT_EQ(dc.calls.back().points, (std::vector<CPoint> {{100, 0}, {88, 3}, {88, -3}}));
    EXPECT_EQ(dc.calls.back().brushColor, RGB(0, 0, 0));

    // A multi-line of one vertex draws no heads; of three, the source head points away from
    // the second vertex: at (0, 50) from (0, 100) the head is turned by -90 degrees.
    const CPoint one[] = {{0, 50}};
    auto* dot = new DI_MultiLineComp(one, 1, DI_Document::GetDefaultPen());
    dot->SetSourceArrow(1);
    dot->SetTargetArrow(1);
    root()->Append(dot);
    tav::test::RecordingDC none;
    dot->Draw(&none);
    for (const auto& call : none.calls)
        EXPECT_NE(call.what, "polygon");
    const CPoint three[] = {{0, 50}, {0, 100}, {60, 100}};
    auto* bent = new DI_MultiLineComp(three, 3, DI_Document::GetDefaultPen());
    bent->SetSourceArrow(1);
    root()->Append(bent);
    tav::test::RecordingDC heads;
    bent->Draw(&heads);
    ASSERT_EQ(heads.calls.back().what, "polygon");
    EXPECT_EQ(heads.calls.back().points, (std::vector<CPoint> {{0, 50}, {3, 62}, {-3, 62}}));

    const std::string path = home.path() + "/lines.dgm";
    ASSERT_TRUE(document.OnSaveDocument(path));
    DI_Document copy;
    ASSERT_TRUE(copy.OnOpenDocument(path));
    auto* r = dynamic_cast<DI_Composite*>(copy.GetComponent());
    ASSERT_EQ(r->GetCount(), 3);
    auto* readLine = dynamic_cast<DI_LineComp*>(r->First());
    auto* readBent = dynamic_cast<DI_MultiLineComp*>(r->Last());
    ASSERT_TRUE(readLine && readBent);
    CPoint p0, p1;
    readLine->GetEndPoints(p0, p1);
    EXPECT_EQ(p0, CPoint(0, 0));
    EXPECT_EQ(p1, CPoint(100, 0));
    EXPECT_EQ(readLine->GetTargetArrow(), 1);
    EXPECT_EQ(readLine->GetSourceArrow(), 0);
    EXPECT_EQ(readBent->GetVertices(), (std::vector<CPoint>(three, three + 3)));
    EXPECT_EQ(readBent->GetSourceArrow(), 1);
}

TEST_F(Connecting, ScaledSymbolKeepsItsLabelSize)
{
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    drum->SetIDText("F-1", 0, -20);
    const CRect before = drum->GetTextComponent(0)->GetBoundingRect();
    const CRect body = drum->GetBoundingRect();
    select(drum);
    run(new DI_ScaleAct(&view, 2, 2, 0));
    const CRect label = drum->GetTextComponent(0)->GetBoundingRect();
    EXPECT_NEAR(label.Width(), before.Width(), 1);
    EXPECT_NEAR(label.Height(), before.Height(), 1);
    EXPECT_GT(drum->GetBoundingRect().Height(), body.Height() * 3 / 2);
    undo();
    EXPECT_EQ(drum->GetTextComponent(0)->GetBoundingRect(), before);
}

TEST_F(Connecting, ContainerCarriesWhatLiesInsideItsBox)
{
    // The column's box spans (17, 3) - (43, 97) at (0, 0); a note at (22, 40) lies inside it.
    DI_SymbolComp* column = place("COLUMN", 0, 0);
    auto* note = new DI_TextComp(new DI_TextGraphic("x", DI_Document::GetStdGraphic()));
    note->GetGraphic()->Translate(22, 40);
    root()->Append(note);
    const CRect start = note->GetBoundingRect();
    ASSERT_TRUE(DI_RectInRect(start, column->GetBoundingRect()));

    select(column);
    run(new DI_MoveAct(&view, 100, 0));
    EXPECT_EQ(note->GetBoundingRect().left, start.left); // a plain symbol leaves it
    undo();
    column->SetContainer(1);
    select(column);
    run(new DI_MoveAct(&view, 100, 0));
    EXPECT_EQ(note->GetBoundingRect().left, start.left + 100);
    undo();
    EXPECT_EQ(note->GetBoundingRect(), start);
}

TEST_F(Connecting, SetTextActionReplacesTheIdLabelUndoably)
{
    DI_SymbolComp* pump = place("PUMP", 0, 0);
    const int children = pump->GetCount();
    const CRect box = pump->GetBoundingRect();
    run(new DI_SetTextAct(pump, "P-1"));
    EXPECT_EQ(pump->GetIDString(), "P-1");
    EXPECT_EQ(pump->GetCount(), children + 1);
    // The new label's top-left is the symbol's top-left (within the unit that the pen's
    // width adds round the body).
    const CRect label = pump->GetTextComponent(0)->GetBoundingRect();
    EXPECT_NEAR(label.left, box.left, 1);
    EXPECT_NEAR(label.top, box.top, 1);
    run(new DI_SetTextAct(pump, "P-2"));
    EXPECT_EQ(pump->GetIDString(), "P-2");
    EXPECT_EQ(pump->GetCount(), children + 1);
    undo();
    EXPECT_EQ(pump->GetIDString(), "P-1");
    undo();
    EXPECT_EQ(pump->GetIDString(), "");
    EXPECT_EQ(pump->GetCount(), children);
    // A symbol whose last child is not a label has no ID label.
    EXPECT_EQ(pump->GetTextComponent(0), nullptr);
}

TEST_F(Connecting, UserDataKeepsItsFortyOneTexts)
{
    EXPECT_EQ(ZK_UserData("12").GetId(), 12);
    EXPECT_EQ(ZK_UserData("").GetId(), 0);
    EXPECT_EQ(ZK_UserData("-3").GetId(), 0);
    ZK_UserData full;
    for (std::size_t i = 0; i < full.m_texts.size(); ++i)
        full.m_texts[i] = "t" + std::to_string(i);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        full.Serialize(ar);
        ar.Close();
    }
    ZK_UserData read;
    CArchive in(bytes, CArchive::load);
    read.Serialize(in);
    EXPECT_EQ(read.m_texts, full.m_texts);
}

// ---- structural edits with connected units ----

TEST_F(Connecting, LinksFollowConnectorsInsideMovedAndRotatedGroups)
{
    // Drum LIQ at (130, 168), mixer IN1 at (310, 118) as above; a second stream leaves the
    // mixer (OUT at the mixer's outlet) for a free point. Drum and mixer are grouped; the two
    // links stay outside the group.
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    auto* connect = new DI_ConnectLinkAct(&view, drum, mixer, "LIQ", "IN1");
    DI_LinkComp* link = connect->GetLink();
    run(connect);
    select(drum);
    view.GetSelection()->AddTail(mixer);
    run(new DI_GroupAct(&view));
    auto* group = dynamic_cast<DI_Composite*>(drum->GetParent());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(mixer->GetParent(), group);
    EXPECT_TRUE(root()->Find(link));

    // Moving the group by (20, 10) moves both attached ends: (150, 178) and (330, 128).
    select(group);
    run(new DI_MoveAct(&view, 20, 10));
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{150, 178}, {330, 128}}));
    undo();
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{130, 168}, {310, 118}}));

    // Moving the group and the link together moves the link once: (130 + 5, 168 + 5) ...
    select(group);
    view.GetSelection()->AddTail(link);
    run(new DI_MoveAct(&view, 5, 5));
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{135, 173}, {315, 123}}));
    undo();
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{130, 168}, {310, 118}}));

    // Turning the group by 90 degrees about its centre (gx, gy) takes an end (x, y) to
    // (gx - (y - gy), gy + (x - gx)): cos 90 = 0, sin 90 = 1 (0.0174533 x 90 = 1.570797,
    // whose cosine is -0.0000007, far below a unit).
    float gx = 0, gy = 0;
    group->GetGraphic()->GetCenter(gx, gy);
    auto turned = [&](int x, int y) {
        return CPoint(static_cast<int>(std::lround(gx - (y - gy))),
                      static_cast<int>(std::lround(gy + (x - gx))));
    };
    select(group);
    run(new DI_RotateAct(&view, 90));
    const std::vector<CPoint> ends = link->GetVertices();
    ASSERT_EQ(ends.size(), 2U);
    const CPoint source = turned(130, 168);
    const CPoint target = turned(310, 118);
    EXPECT_NEAR(ends[0].x, source.x, 1);
    EXPECT_NEAR(ends[0].y, source.y, 1);
    EXPECT_NEAR(ends[1].x, target.x, 1);
    EXPECT_NEAR(ends[1].y, target.y, 1);
    // ... and the ends still lie on the turned pins.
    EXPECT_NEAR(ends[0].x, centre(pin(drum, "LIQ")).x, 1);
    EXPECT_NEAR(ends[1].y, centre(pin(mixer, "IN1")).y, 1);
    undo();
    const std::vector<CPoint> back = link->GetVertices();
    EXPECT_NEAR(back[0].x, 130, 1);
    EXPECT_NEAR(back[0].y, 168, 1);
    EXPECT_NEAR(back[1].x, 310, 1);
    EXPECT_NEAR(back[1].y, 118, 1);

    // Scaling the group by 2 about its top-left handle (reference 0, the point (x0, y0))
    // takes an end (x, y) to (x0 + 2 (x - x0), y0 + 2 (y - y0)).
    float x0 = 0, y0 = 0;
    DI_GetHandlePoint(group->GetGraphic(), 0, x0, y0);
    select(group);
    run(new DI_ScaleAct(&view, 2, 2, 0));
    const std::vector<CPoint> scaled = link->GetVertices();
    EXPECT_NEAR(scaled[0].x, x0 + 2 * (130 - x0), 1);
    EXPECT_NEAR(scaled[0].y, y0 + 2 * (168 - y0), 1);
    EXPECT_NEAR(scaled[1].x, x0 + 2 * (310 - x0), 1);
    undo();
    EXPECT_NEAR(link->GetVertices()[1].x, 310, 1);
    EXPECT_NEAR(link->GetVertices()[1].y, 118, 1);
}

TEST_F(Connecting, SymbolLabelsStayWithTheirSymbolsThroughStructuralEdits)
{
    DI_SymbolComp* pump = place("PUMP", 0, 0);
    DI_SymbolComp* valve = place("VALVE", 200, 0);
    run(new DI_SetTextAct(pump, "P-1"));
    DI_SymbolTextComp* label = pump->GetTextComponent(0);
    ASSERT_NE(label, nullptr);

    // Grouping the pump with its label selected: the label is left out of the group's list
    // and stays the pump's label.
    select(pump);
    view.GetSelection()->AddTail(label);
    view.GetSelection()->AddTail(valve);
    auto* group = new DI_GroupAct(&view);
    run(group);
    ASSERT_NE(group->GetCompList(), nullptr);
    EXPECT_FALSE(group->GetCompList()->Includes(label));
    EXPECT_EQ(label->GetParent(), pump);
    EXPECT_EQ(pump->GetTextComponent(0), label);

    // Ungrouping the group together with the pump (a symbol) dissolves only the group.
    auto* g = dynamic_cast<DI_Composite*>(pump->GetParent());
    ASSERT_NE(g, nullptr);
    select(g);
    view.GetSelection()->AddTail(pump);
    const int pumpChildren = pump->GetCount();
    run(new DI_UngroupAct(&view));
    EXPECT_EQ(pump->GetParent(), root());
    EXPECT_EQ(valve->GetParent(), root());
    EXPECT_EQ(pump->GetCount(), pumpChildren);
    EXPECT_EQ(label->GetParent(), pump);
    undo();
    EXPECT_EQ(pump->GetParent(), g);
    EXPECT_EQ(pump->GetCount(), pumpChildren);
    undo();
    EXPECT_EQ(pump->GetParent(), root());

    // Deleting the pump with its label selected deletes the pump (label and all); the label
    // is not an entry of its own, and undo brings the pump back labelled.
    select(pump);
    view.GetSelection()->AddTail(label);
    auto* del = new DI_DeleteAct(&view);
    run(del);
    EXPECT_FALSE(root()->Find(pump));
    ASSERT_NE(del->GetCompList(), nullptr);
    EXPECT_EQ(del->GetCompList()->GetCount(), 1);
    EXPECT_EQ(label->GetParent(), pump);
    undo();
    EXPECT_TRUE(root()->Find(pump));
    EXPECT_EQ(pump->GetTextComponent(0), label);
}

TEST_F(Connecting, LabelsCopiedOrCutAloneTravelAsFreeText)
{
    tav::DiagramClipboard::Empty();
    DI_SymbolComp* pump = place("PUMP", 0, 0);
    run(new DI_SetTextAct(pump, "P-1"));
    DI_SymbolTextComp* label = pump->GetTextComponent(0);
    ASSERT_NE(label, nullptr);
    const CRect at = label->GetBoundingRect();
    const int count = root()->GetCount();
    auto pastedText = [&]() -> DI_TextComp* {
        auto* text = dynamic_cast<DI_TextComp*>(root()->Last());
        if (!text || dynamic_cast<DI_SymbolTextComp*>(text))
            return nullptr;
        return text;
    };

    // Copying the label alone leaves the diagram as it is; pasting gives one free text "P-1"
    // whose box starts where the label's did.
    select(label);
    run(new DI_CopyAct(&view));
    EXPECT_EQ(root()->GetCount(), count);
    EXPECT_EQ(pump->GetTextComponent(0), label);
    run(new DI_PasteAct(&view));
    ASSERT_EQ(root()->GetCount(), count + 1);
    DI_TextComp* text = pastedText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "P-1");
    EXPECT_NEAR(text->GetBoundingRect().left, at.left, 1);
    EXPECT_NEAR(text->GetBoundingRect().top, at.top, 1);
    undo();
    EXPECT_EQ(root()->GetCount(), count);

    // Copying the pump with its label: the label travels inside the pump.
    select(pump);
    view.GetSelection()->AddTail(label);
    run(new DI_CopyAct(&view));
    run(new DI_PasteAct(&view));
    ASSERT_EQ(root()->GetCount(), count + 1);
    auto* copy = dynamic_cast<DI_SymbolComp*>(root()->Last());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetIDString(), "P-1");
    undo();

    // Cutting the label alone empties the pump's name and puts the label on the clipboard;
    // undo gives the pump its label back; the clipboard pastes it as free text.
    select(label);
    run(new DI_CutAct(&view));
    EXPECT_TRUE(root()->Find(pump));
    EXPECT_EQ(pump->GetIDString(), "");
    EXPECT_EQ(pump->GetTextComponent(0), nullptr);
    undo();
    EXPECT_EQ(pump->GetTextComponent(0), label);
    EXPECT_EQ(pump->GetIDString(), "P-1");
    run(new DI_PasteAct(&view));
    text = pastedText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "P-1");
    EXPECT_EQ(pump->GetIDString(), "P-1");
}

TEST_F(Connecting, CopiedLinksRememberTheCopiesOfTheirEnds)
{
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    auto* connect = new DI_ConnectLinkAct(&view, drum, mixer, "LIQ", "IN1");
    DI_LinkComp* link = connect->GetLink();
    run(connect);

    struct Case
    {
        bool withDrum, withMixer;
        int flag;
    };
    for (const Case& c : {Case {true, true, 1}, Case {true, false, 1}, Case {false, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.withDrum) + std::to_string(c.withMixer));
        DI_CompList models;
        if (c.withDrum)
            models.AddTail(drum);
        models.AddTail(link);
        if (c.withMixer)
            models.AddTail(mixer);
        std::unique_ptr<DI_CompList> copies(models.CloneComponents());
        copies->FixLinks(&models);
        auto* copied = dynamic_cast<DI_LinkComp*>(copies->GetAt(copies->FindIndex(c.withDrum)));
        ASSERT_NE(copied, nullptr);
        DI_Component *sp = nullptr, *tp = nullptr, *su = nullptr, *tu = nullptr;
        copied->GetRemembered(sp, tp, su, tu);
        EXPECT_EQ(copied->GetRememberedFlag(), c.flag);
        auto* drumCopy = c.withDrum ? dynamic_cast<DI_SymbolComp*>(copies->GetHead()) : nullptr;
        auto* mixerCopy = c.withMixer ? dynamic_cast<DI_SymbolComp*>(copies->GetTail()) : nullptr;
        EXPECT_EQ(su, drumCopy);
        EXPECT_EQ(tu, mixerCopy);
        EXPECT_EQ(sp, drumCopy ? pin(drumCopy, "LIQ") : nullptr);
        EXPECT_EQ(tp, mixerCopy ? pin(mixerCopy, "IN1") : nullptr);
        if (drumCopy) {
            EXPECT_NE(sp, pin(drum, "LIQ"));
        }
        copies->DeleteAll();
    }
}

TEST_F(Connecting, CutUnitAndStreamStayJoinedOnTheClipboard)
{
    tav::DiagramClipboard::Empty();
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    auto* connect = new DI_ConnectLinkAct(&view, drum, mixer, "LIQ", "IN1");
    DI_LinkComp* link = connect->GetLink();
    run(connect);
    DI_Connector* liquid = pin(drum, "LIQ");
    DI_Connector* inlet = pin(mixer, "IN1");

    // Cut the drum and the stream: the stream's target end leaves the mixer; its source end
    // stays on the drum's outlet, out of the diagram and on the clipboard.
    select(drum);
    view.GetSelection()->AddTail(link);
    run(new DI_CutAct(&view));
    EXPECT_FALSE(root()->Find(drum));
    EXPECT_FALSE(root()->Find(link));
    EXPECT_TRUE(linksOf(inlet).empty());
    EXPECT_EQ(link->GetSource(), liquid);
    EXPECT_EQ(link->GetTarget(), nullptr);

    // Undo: both back, each connection made once.
    undo();
    EXPECT_EQ(link->GetSource(), liquid);
    EXPECT_EQ(link->GetTarget(), inlet);
    EXPECT_EQ(linksOf(liquid).size(), 1U);
    EXPECT_EQ(linksOf(inlet).size(), 1U);

    // Pasting gives a drum and a stream whose source end is on the new drum's outlet, the
    // target end free.
    const int count = root()->GetCount();
    run(new DI_PasteAct(&view));
    ASSERT_EQ(root()->GetCount(), count + 2);
    DI_SymbolComp* newDrum = nullptr;
    DI_LinkComp* newLink = nullptr;
    for (POSITION pos = root()->GetHeadPosition(); pos;) {
        DI_Component* c = root()->GetNext(pos);
        if (c == drum || c == link || c == mixer)
            continue;
        if (auto* s = dynamic_cast<DI_SymbolComp*>(c))
            newDrum = s;
        if (auto* l = dynamic_cast<DI_LinkComp*>(c))
            newLink = l;
    }
    ASSERT_TRUE(newDrum && newLink);
    EXPECT_EQ(newLink->GetSource(), pin(newDrum, "LIQ"));
    EXPECT_EQ(newLink->GetTarget(), nullptr);
}

TEST_F(Connecting, DraggedPinSnapsToTheConnectorUnderTheMouse)
{
    // Drum LIQ at (130, 168), mixer IN1 at (310, 118), as above.
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    DI_Connector* liquid = pin(drum, "LIQ");
    DI_Connector* inlet = pin(mixer, "IN1");
    auto event = [](int type, int x, int y) {
        s_event e;
        e.type = type;
        e.x = x;
        e.y = y;
        return e;
    };
    DI_ConnectTool tool;
    s_event press = event(0, 130, 168);
    std::unique_ptr<DI_Manipulator> manip(tool.CreateManipulator(&view, &press, nullptr));
    ASSERT_NE(manip, nullptr);
    EXPECT_EQ(manip->GetManipID(), 30005);
    auto* snap = dynamic_cast<DI_SnapDragManip*>(manip.get());
    ASSERT_NE(snap, nullptr);
    // The band is a circle with a cross-hair and a line from the pin to it.
    auto* group = dynamic_cast<DI_RubberGroup*>(snap->GetRubberband());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 2);
    auto* circle = dynamic_cast<DI_RubberTarget*>(group->GetMember(0));
    ASSERT_NE(circle, nullptr);
    auto bandCentre = [&] {
        CPoint centre, radii;
        circle->GetCurrent(centre, radii);
        return centre;
    };
    snap->Grasp(&press);

    // Within 3 units of the inlet's centre (one unit off each way) the band sits on the
    // centre (310, 118); 50 units away it follows the mouse and nothing is remembered.
    struct Step
    {
        int x, y;
        DI_Connector* snapped;
        CPoint centre;
    };
    for (const Step& s : {Step {309, 119, inlet, {310, 118}}, Step {250, 250, nullptr, {250, 250}},
                          Step {311, 117, inlet, {310, 118}}}) {
        s_event move = event(2, s.x, s.y);
        EXPECT_EQ(snap->Manipulating(&move), 1);
        EXPECT_EQ(snap->GetConnector(), s.snapped);
        EXPECT_EQ(bandCentre(), s.centre);
    }
    s_event up = event(1, 311, 117);
    EXPECT_EQ(snap->Manipulating(&up), 0);
    snap->Effect(&up);
    DI_Action* action = tool.InterpretManipulator(snap);
    ASSERT_NE(action, nullptr);
    run(action);
    EXPECT_EQ(linksOf(liquid), std::vector<DI_Component*>({inlet}));
    undo();
    EXPECT_TRUE(linksOf(liquid).empty());
}

namespace {

/// A view whose edit field hands back a set text.
class TypingView : public TestView, public DI_TextEditHost
{
public:
    void OpenTextEdit(const CRect&, CFont*, const std::string&) override {}
    std::string CloseTextEdit() override { return typed; }
    std::string typed;
};

} // namespace

TEST_F(Connecting, TypingWithTheTextToolPastesANewTextAtThePress)
{
    TypingView typing;
    document.AddView(&typing);
    DI_CompTool tool(new DI_TextComp("prototype"));
    struct Case
    {
        std::string typed;
        bool makes;
    };
    for (const Case& c : {Case {"Feed\nline two", true}, Case {"", false}}) {
        SCOPED_TRACE(c.typed);
        typing.typed = c.typed;
        s_event press;
        press.x = 40;
        press.y = 50;
        std::unique_ptr<DI_Manipulator> manip(tool.CreateManipulator(&typing, &press, nullptr));
        ASSERT_NE(manip, nullptr);
        EXPECT_EQ(manip->GetManipID(), 30003);
        manip->Grasp(&press);
        s_event end;
        end.type = 0;
        EXPECT_EQ(manip->Manipulating(&end), 0);
        manip->Effect(&end);
        DI_Action* action = tool.InterpretManipulator(manip.get());
        if (!c.makes) {
            EXPECT_EQ(action, nullptr); // nothing typed, nothing made
            continue;
        }
        ASSERT_NE(action, nullptr);
        const int count = root()->GetCount();
        action->Prepare();
        document.ActionHandler(action);
        ASSERT_EQ(root()->GetCount(), count + 1);
        auto* text = dynamic_cast<DI_TextComp*>(root()->Last());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "Feed\nline two");
        // The text's origin is the press point: its box starts there (within the pen's unit).
        EXPECT_NEAR(text->GetBoundingRect().left, 40, 1);
        EXPECT_NEAR(text->GetBoundingRect().top, 50, 1);
        run(new DI_UndoAct(&typing));
        EXPECT_EQ(root()->GetCount(), count);
    }
    document.RemoveView(&typing);
}

TEST_F(Connecting, FindPinOffersTheFreePinNearTheDropPoint)
{
    // The drum's pins: LIQ at (130, 168) among others; the mixer's IN1 at (310, 118).
    DI_SymbolComp* drum = place("FLASH", 100, 100);
    DI_SymbolComp* mixer = place("MIXER", 300, 100);
    DI_Connector* liquid = pin(drum, "LIQ");
    document.AllowInternalPins(1);

    // 5 units right of LIQ lies within the 6-unit square: LIQ itself.
    EXPECT_EQ(drum->FindPin(135, 168, 0, nullptr), liquid);
    EXPECT_EQ(document.AreInternalPinsAllowed(), 0);

    // Far from every pin: the nearest pin by centre distance. Pins: IN (115, 135),
    // VAP (130, 102), LIQ (130, 168). From (130, 300): 165.7, 198, 132 -> LIQ. From (60, 120):
    // IN sqrt(55^2 + 15^2) = 57.0, VAP sqrt(70^2 + 18^2) = 72.3, LIQ sqrt(70^2 + 48^2) = 84.9
    // -> IN.
    EXPECT_EQ(drum->FindPin(130, 300, 0, nullptr), liquid);
    EXPECT_EQ(drum->FindPin(60, 120, 0, nullptr), pin(drum, "IN"));

    // A pin that already has a stream attached is not offered.
    run(new DI_ConnectLinkAct(&view, drum, mixer, "LIQ", "IN1"));
    EXPECT_EQ(drum->FindPin(135, 168, 0, nullptr), nullptr);
}

/// Every piece of a vertex list runs horizontally or vertically.
bool axisParallel(const std::vector<CPoint>& v)
{
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i].x != v[i - 1].x && v[i].y != v[i - 1].y)
            return false;
    return true;
}

TEST(OrthogonalRouting, CornersFollowTheWayTheStreamLeavesItsUnits)
{
    constexpr int V = 1, H = 2;
    struct Case
    {
        const char* what;
        std::vector<CPoint> in;
        int startExit, endExit;
        std::vector<CPoint> out;
    };
    // Worked by hand: mid points are (x0 + x1) / 2 and (y0 + y1) / 2.
    const std::vector<Case> cases = {
        // Both ends leave sideways: across to x 50, down, across.
        {"side to side", {{0, 0}, {100, 50}}, H, H, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}},
        // The end is entered from above: across to its x, then down.
        {"side to top", {{0, 0}, {100, 50}}, H, V, {{0, 0}, {100, 0}, {100, 50}}},
        // Both leave through top or bottom: down to y 25, across, down.
        {"top to top", {{0, 0}, {100, 50}}, V, V, {{0, 0}, {0, 25}, {100, 25}, {100, 50}}},
        // Ends less than 2 apart in x count as one above the other.
        {"nearly upright", {{0, 0}, {1, 80}}, H, H, {{0, 0}, {0, 40}, {1, 40}, {1, 80}}},
        // Three points: the middle one goes to (x2, y0) when the first piece is flatter.
        {"three", {{0, 0}, {60, 10}, {100, 50}}, H, H, {{0, 0}, {100, 0}, {100, 50}}},
        // Four points with a steep middle piece: x of vertex 2 for both inner vertices.
        {"four",
         {{0, 0}, {45, 5}, {50, 60}, {100, 70}},
         H,
         H,
         {{0, 0}, {50, 0}, {50, 70}, {100, 70}}},
        // Five points: only the second and the fourth move; (40, 0) then (120, 60).
        {"five",
         {{0, 0}, {30, 10}, {40, 60}, {90, 70}, {120, 100}},
         H,
         H,
         {{0, 0}, {40, 0}, {40, 60}, {120, 60}, {120, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CPoint> v = c.in;
        const CPoint start = c.in.front();
        RouteOrthogonal(v, [&](CPoint p) { return p == start ? c.startExit : c.endExit; });
        EXPECT_EQ(v, c.out);
        EXPECT_TRUE(axisParallel(v));
    }
    // A single point is left alone.
    std::vector<CPoint> one = {{5, 5}};
    RouteOrthogonal(one, nullptr);
    EXPECT_EQ(one, std::vector<CPoint>({{5, 5}}));
}
