// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram document: shared defaults, page layout, the archive of every graphic kind and
/// its damage handling, the palette table, and the small utilities.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/tests/RecordingDC.h"
#include "flowsheet/tests/SampleDiagram.h"
#include "platform/Archive.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tav::test::RecordingDC;

std::vector<std::uint8_t> archiveOf(DI_Document& document)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    document.Serialize(ar);
    ar.Close();
    return bytes;
}

/// The drawing calls of a document's root, as a comparable text.
std::string picture(DI_Document& document)
{
    RecordingDC dc;
    document.GetComponent()->Draw(&dc);
    std::string out;
    for (const auto& call : dc.calls) {
        out += call.what + " " + std::to_string(call.penColor) + " " +
               std::to_string(call.brushColor) + " " + call.text;
        for (const CPoint& p : call.points)
            out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        out += "\n";
    }
    return out;
}

class Document : public testing::Test
{
protected:
    tav::test::TempHome home;
};

TEST_F(Document, SharedDefaultsLiveWithTheDocuments)
{
    EXPECT_EQ(DI_Document::GetGlobalCatalog(), nullptr);
    auto* first = new DI_Document();
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    ASSERT_NE(catalog, nullptr);
    auto* second = new DI_Document();
    EXPECT_EQ(DI_Document::GetGlobalCatalog(), catalog);
    delete first;
    EXPECT_EQ(DI_Document::GetGlobalCatalog(), catalog);
    EXPECT_EQ(*DI_Document::GetDefaultBGColor(), RGB(255, 255, 255));
    EXPECT_EQ(DI_Document::GetDefaultPenColor(), DI_Document::GetDefaultFGColor());
    LOGFONT lf;
    ASSERT_TRUE(DI_Document::GetDefaultFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    LOGBRUSH lb;
    ASSERT_TRUE(DI_Document::GetDefaultBrush()->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbStyle, static_cast<std::uint32_t>(BS_HOLLOW));
    delete second;
    EXPECT_EQ(DI_Document::GetGlobalCatalog(), nullptr);
    EXPECT_EQ(DI_Document::GetDefaultFont(), nullptr);
}

TEST_F(Document, PageFollowsTheFactorAndOrientation)
{
    DI_Document document;
    // Landscape (the default orientation 2) at factor 3: 11.5 x 3 = 34.5 in wide,
    // 8.5 x 3 = 25.5 in high; at 96 pixels per inch 3312 x 2448 pixels.
    EXPECT_FLOAT_EQ(document.GetPageWidth(), 34.5f);
    EXPECT_FLOAT_EQ(document.GetPageHeight(), 25.5f);
    EXPECT_EQ(document.GetDiagSize(), (CSize {3312, 2448}));
    // A diagram smaller than the page grows to the page; a larger one keeps its size.
    document.SetDiagSize(CSize {2000, 500});
    document.InitPrintData(2);
    EXPECT_EQ(document.GetDiagSize(), (CSize {3312, 2448}));
    document.SetDiagSize(CSize {5000, 5000});
    document.InitPrintData(1); // portrait: 25.5 x 34.5 in
    EXPECT_FLOAT_EQ(document.GetPageWidth(), 25.5f);
    EXPECT_EQ(document.GetDiagSize(), (CSize {5000, 5000}));
    // The page grid's cell is the printable page: (25.5 - 1 - 0.5) in x 96 = 2304 pixels.
    document.SetMargins(1.0f, 0.5f, 0.0f, 0.0f);
    document.InitPage();
    EXPECT_FLOAT_EQ(document.GetPage()->GetSpacingX(), 2304.0f);
    // The snap grid is a quarter inch.
    std::unique_ptr<DI_Grid> grid(document.GetGrid(nullptr));
    EXPECT_FLOAT_EQ(grid->GetSpacingX(), 24.0f);
    // Factors outside 1 to 20 are ignored.
    DI_SetPageSizeFactor(25);
    EXPECT_FLOAT_EQ(DI_GetPageSizeFactor(), 3.0f);
}

TEST_F(Document, PageSettingsComeFromTheProfile)
{
    {
        DI_Document document;
        document.SetMargins(0.5f, 0.25f, 1.0f, 0.0f);
        document.SetOrientation(1);
        document.SavePageSettings();
    }
    DI_Document document;
    EXPECT_EQ(document.GetOrientation(), 1);
    EXPECT_FLOAT_EQ(document.GetLeftMargin(), 0.5f);
    EXPECT_FLOAT_EQ(document.GetRightMargin(), 0.25f);
    EXPECT_FLOAT_EQ(document.GetTopMargin(), 1.0f);
}

TEST_F(Document, EveryGraphicKindArchivesAndReadsBackEqual)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    tav::test::fillSampleDiagram(document);
    // Components written before they have an ID are given one as they are written: the first
    // archive holds ID 0 for all, every later one their IDs.
    archiveOf(document);
    const std::vector<std::uint8_t> bytes = archiveOf(document);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x21); // magic 0x87654321, little-endian
    EXPECT_EQ(bytes[3], 0x87);
    EXPECT_EQ(bytes[4], 3); // version

    DI_Document copy;
    {
        std::vector<std::uint8_t> input = bytes;
        CArchive ar(input, CArchive::load);
        copy.Serialize(ar);
        EXPECT_EQ(ar.bytesLeft(), 0u);
    }
    EXPECT_EQ(DI_Document::DocType(), 5);
    auto* root = dynamic_cast<DI_Composite*>(copy.GetComponent());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetCount(), tav::test::SampleComponentCount);
    // The copy draws the same picture. Its components could not keep the IDs that the open
    // original holds: the archives are the same size but not the same bytes.
    EXPECT_EQ(picture(copy), picture(document));
    EXPECT_EQ(archiveOf(copy).size(), bytes.size());
    EXPECT_NE(archiveOf(copy), bytes);
    // With both closed, a copy read again keeps the stored IDs and archives to the same bytes.
    // (Pens are archived with the colour they were last drawn in, which the reader drops:
    // compare with an archive of the original made after the drawing.)
    const std::vector<std::uint8_t> drawn = archiveOf(document);
    document.DeleteContents();
    copy.DeleteContents();
    DI_Document again;
    {
        std::vector<std::uint8_t> input = drawn;
        CArchive ar(input, CArchive::load);
        again.Serialize(ar);
    }
    EXPECT_EQ(archiveOf(again), drawn);
}

TEST_F(Document, TruncatedArchiveRaisesTheArchiveErrorAndKeepsTheDiagram)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    tav::test::fillSampleDiagram(document);
    const std::vector<std::uint8_t> bytes = archiveOf(document);
    const std::string before = picture(document);
    // Every cut of the archive raises the archive's error; the document keeps its diagram.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CArchive ar(part, CArchive::load);
        EXPECT_THROW(document.Serialize(ar), CArchiveException) << "cut at " << n;
    }
    EXPECT_EQ(picture(document), before);

    // Opening a cut file reports the file by name and returns failure.
    tav::HeadlessHost host;
    tav::setHost(&host);
    const std::string path = home.writeFile(
        "cut.dgm", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2));
    EXPECT_FALSE(document.OnOpenDocument(path));
    tav::setHost(nullptr);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_NE(host.boxes()[0].text.find(path), std::string::npos);
    EXPECT_NE(host.boxes()[0].text.find("end of data"), std::string::npos) << host.boxes()[0].text;
    EXPECT_EQ(picture(document), before);
}

TEST_F(Document, DamagedBytesGiveAnErrorOrADiagramNeverACrash)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    tav::test::fillSampleDiagram(document);
    const std::vector<std::uint8_t> bytes = archiveOf(document);
    int refused = 0;
    DI_Document reader;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        for (std::uint8_t value : {std::uint8_t {0x00}, std::uint8_t {0xFF}}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[i] = value;
            try {
                CArchive ar(damaged, CArchive::load);
                reader.Serialize(ar);
                // What was read is a diagram that can be drawn.
                RecordingDC dc;
                if (reader.GetComponent())
                    reader.GetComponent()->Draw(&dc);
            } catch (const CArchiveException&) {
                ++refused;
            } catch (const tav::Error&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(Document, SavedFileOpensAgain)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    tav::test::fillSampleDiagram(document);
    const std::string path = home.path() + "/sample.dgm";
    ASSERT_TRUE(document.OnSaveDocument(path));
    DI_Document reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(picture(reopened), picture(document));
    EXPECT_FALSE(reopened.IsModified());
}

/// A view that accepts every repaint request.
class QuietView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override { ++repaints; }
    void invalidateAll() override { ++repaints; }
    void onDocumentUpdate(const CObject*) override { ++updates; }
    void onDiagramResized() override {}
    int repaints = 0;
    int updates = 0;
};

/// Moves one component by a fixed step; counts its own deletion.
class StepAction : public DI_Action
{
public:
    StepAction(DI_Component* c, int* deleted)
        : m_component(c)
        , m_deleted(deleted)
    {}
    ~StepAction() override { ++*m_deleted; }
    void Execute() override { m_component->GetGraphic()->Translate(10, 0); }
    void Unexecute() override { m_component->GetGraphic()->Translate(-10, 0); }
    // It works on its own component, not on the selection.
    BOOL IsApplicable() override { return true; }

private:
    DI_Component* m_component;
    int* m_deleted;
};

TEST_F(Document, ActionsExecuteUndoAndRedoThroughTheHistory)
{
    // The count outlives the document: the actions its history still holds count themselves
    // when the document ends.
    int deleted = 0;
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    auto* box = new DI_Component(new DI_RectGraphic(0, 0, 10, 10));
    dynamic_cast<DI_Composite*>(document.GetComponent())->Append(box);
    auto left = [&] {
        CRect r;
        box->GetBoundingRect(r);
        return r.left + 1; // the bounding rectangle is one unit wider than the box
    };
    DI_Global* global = document.GetGlobal();
    DI_Component* root = document.GetComponent();

    // Without a view nothing is executed or recorded; the handler deletes what it owns.
    auto* orphan = new StepAction(box, &deleted);
    EXPECT_FALSE(document.ExecuteAct(orphan));
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(global->UndoCount(root), 0);
    document.ActionHandler(orphan);
    EXPECT_EQ(deleted, 1);

    QuietView view;
    document.AddView(&view);
    auto* step = new StepAction(box, &deleted);
    document.ActionHandler(step);
    EXPECT_EQ(left(), 10);
    EXPECT_EQ(global->PeekUndo(root), step);
    EXPECT_TRUE(document.IsModified());
    EXPECT_GT(view.updates, 0);
    document.UndoAction(step);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(global->PeekRedo(root), step);
    // Handing over the next action to redo redoes it instead of executing it as new.
    document.ExecuteAct(step);
    EXPECT_EQ(left(), 10);
    EXPECT_EQ(global->UndoCount(root), 1);
    EXPECT_EQ(global->RedoCount(root), 0);

    // An action whose undoable flag is 0 is deleted after executing.
    auto* sideEffect = new StepAction(box, &deleted);
    sideEffect->m_undoable = 0;
    document.ActionHandler(sideEffect);
    EXPECT_EQ(left(), 20);
    EXPECT_EQ(deleted, 2);

    // The history keeps the depth (20) plus one: 25 more actions leave 21, the rest deleted.
    for (int i = 0; i < 25; ++i)
        document.ActionHandler(new StepAction(box, &deleted));
    EXPECT_EQ(global->UndoCount(root), 21);
    EXPECT_EQ(deleted, 2 + 5);
    document.RemoveView(&view);
}

TEST_F(Document, PaletteTableEntries)
{
    tav::setProgramDirectory(home.path());
    tav::HeadlessHost host;
    tav::setHost(&host);
    home.writeFile("$spntbl.sf", "// palettes of the flowsheet\n"
                                 "[  Main  ]\n"
                                 " , // the main palette has no tile name\n"
                                 "main0.dis, main1.dis, main2.dis\n"
                                 "\n"
                                 "data0.dis\n"
                                 "[Incomplete]\n"
                                 "Lost\n"
                                 "[Separators]\n"
                                 "Flash,  second field ignored\n"
                                 "sep0.dis,sep1.dis\n"
                                 "dat0.dis , dat1.dis , dat2.dis\n"
                                 "] wrong [\n"
                                 "[Other]\n"
                                 "FLASH\n"
                                 "x.dis\n"
                                 "y.dis\n");
    DI_Document document;
    document.ReadAvailablePaletteTable();
    tav::setHost(nullptr);
    ASSERT_EQ(document.PaletteTable().size(), 3u);
    const TileToSubPaletteMap& main = *document.PaletteTable()[0];
    EXPECT_STREQ(main.EntryName(), "Main");
    EXPECT_EQ(main.TileName(), nullptr);
    EXPECT_STREQ(main.ProgramFile(2), "main2.dis");
    int position = -1;
    TileToSubPaletteMap* flash = document.GetTileToSubPaletteMap("flash", position);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(position, 1); // the first of two names that differ only in case
    EXPECT_STREQ(flash->ProgramFile(1), "sep1.dis");
    EXPECT_EQ(flash->ProgramFile(2), nullptr);
    EXPECT_STREQ(flash->DataFile(1), "dat1.dis");
    EXPECT_EQ(document.GetTileToSubPaletteMap("", position), document.PaletteTable()[0].get());
    EXPECT_EQ(document.GetTileToSubPaletteMap("none", position), nullptr);
    EXPECT_EQ(position, 3);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, "Errors in file $spntbl.sf!\n");

    // A missing table is reported with its path.
    tav::deleteFile(home.path() + "/$spntbl.sf");
    tav::HeadlessHost second;
    tav::setHost(&second);
    DI_Document empty;
    empty.ReadAvailablePaletteTable();
    tav::setHost(nullptr);
    EXPECT_TRUE(empty.PaletteTable().empty());
    ASSERT_EQ(second.boxes().size(), 1u);
    EXPECT_EQ(second.boxes()[0].text.rfind("Failed to locate file " + home.path(), 0), 0u);
}

TEST_F(Document, PaletteRectangleInTheParentsCorners)
{
    const CRect pal(0, 0, 30, 20), parent(100, 100, 400, 300);
    const CRect expected[] = {
        {100, 100, 130, 120}, {370, 100, 400, 120}, {100, 280, 130, 300}, {370, 280, 400, 300}};
    for (int pos = 0; pos < 4; ++pos) {
        CRect result;
        EXPECT_TRUE(DI_Document::CalcNewPalRect(result, pal, parent, pos));
        EXPECT_EQ(result, expected[pos]) << pos;
    }
    CRect untouched(1, 2, 3, 4);
    EXPECT_FALSE(DI_Document::CalcNewPalRect(untouched, pal, CRect(), 0));
    EXPECT_EQ(untouched, CRect(1, 2, 3, 4));
}

TEST_F(Document, UtilitiesOfTheFramework)
{
    int last = 0, count = 0, next = 0;
    DI_FindLineEnd("ab\r\ncd", 6, 0, last, count, next);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(next, 4);
    DI_RectGraphic box(10, 20, 30, 60);
    float x = -1, y = -1;
    DI_GetHandlePoint(&box, 11, x, y); // top only
    EXPECT_FLOAT_EQ(x, -1);
    EXPECT_FLOAT_EQ(y, 20);
    DI_GetHandlePoint(&box, 4, x, y); // centre and middle
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FLOAT_EQ(y, 40);
    // The main program registers the same names and gets the same identifiers.
    EXPECT_EQ(tav::registerWindowMessage(DI_RegisteredMessageNames[1]), UWM_VQSND_INLET);
    EXPECT_NE(UWM_VQSND_INLET, UWM_VQSND_OUTLET);
    EXPECT_STREQ(DI_PropertySymbols[4], " W ");
    EXPECT_STREQ(DI_FormatPatterns[0], "%s%%.%df ");
    DI_Document document;
    document.SetPathName("/jobs/plant/plant.dgm");
    EXPECT_EQ(document.GetTitle(), "/jobs/plant/plant.dgm");
    std::unique_ptr<char[]> copy(DI_StrDup("feed"));
    EXPECT_STREQ(copy.get(), "feed");
}

} // namespace

namespace {

/// A symbol with one pin at a point, on the root of a document.
DI_PinComp* legacyPin(DI_Document& document, const char* name, int x)
{
    auto* symbol = new DI_SymbolComp(name);
    symbol->Append(
        new DI_Component(new DI_RectGraphic(0, 0, 40, 20, DI_Document::GetStdGraphic())));
    auto* pin = new DI_PinComp(new DI_PinGraphic(40, 10));
    symbol->Append(pin);
    symbol->GetGraphic()->Translate(static_cast<float>(x), 100.0f);
    dynamic_cast<DI_Composite*>(document.GetComponent())->Append(symbol);
    return pin;
}

} // namespace

// A drawing of the first layout keeps its connections in two lists after the components: read,
// the listed components are joined once each, however often they are listed.
TEST_F(Document, AVersionOneDrawingOpensWithItsConnections)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    DI_PinComp* a = legacyPin(document, "A", 100);
    DI_PinComp* b = legacyPin(document, "B", 300);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << DI_Document::ArchiveMagic << std::int32_t(1);
        ar.WriteObject(document.GetComponent());
        ar.WriteObject(nullptr);
        // The first list: the pins joined, listed twice; the second list empty.
        ar << std::uint32_t(2);
        for (int i = 0; i < 2; ++i) {
            for (std::int32_t n = 0; n < 7; ++n)
                ar << n;
            ar.WriteObject(a);
            ar.WriteObject(b);
        }
        ar << std::uint32_t(0);
        ar.Close();
    }
    ASSERT_FALSE(a->HasLink(b)) << "not joined before";
    DI_Document copy;
    {
        CArchive ar(bytes, CArchive::load);
        copy.Serialize(ar);
        EXPECT_EQ(ar.bytesLeft(), 0u);
    }
    std::vector<DI_PinComp*> pins;
    auto* root = dynamic_cast<DI_Composite*>(copy.GetComponent());
    ASSERT_NE(root, nullptr);
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos)))
            for (DI_Component* c : symbol->GetPins())
                if (auto* pin = dynamic_cast<DI_PinComp*>(c))
                    pins.push_back(pin);
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_TRUE(pins[0]->HasLink(pins[1]));
    EXPECT_TRUE(pins[1]->HasLink(pins[0]));
    EXPECT_EQ(pins[0]->GetLinks()->GetCount(), 1) << "joined once";
    EXPECT_EQ(pins[1]->GetLinks()->GetCount(), 1);
}
