// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's drawing views on the offscreen display, driven by their commands
/// and by mouse and key events: zoom, scrolling and grid snapping; the symbol editor; editing a
/// job's flowsheet (units from the type dialog, a routed stream, a dragged unit, a swap, IDs,
/// a label, the cut flag), saved on close, read back and run; the exports; the refusals.
#include "basekit/ColorTables.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkFile.h"
#include "basekit/NkUIntArray.h"
#include "basekit/ProductDirs.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/basekit4/KbdSens4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/SelQuadsDlg.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/gui/TagOptionDialogs.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "previous/viewframe4/NkZoom.h"
#include "previous/viewframe4/gui/GridOptsDlg.h"
#include "previous/viewframe4/gui/NkFGroupView.h"
#include "previous/viewframe4/gui/NkIconView.h"
#include "previous/viewframe4/gui/NkSelAssembly.h"
#include "previous/viewframe4/gui/PaintBoxOptsDlg.h"
#include "previous/viewframe4/gui/ViewFrameWindows.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPdfWriter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using vq4::test::DrawingViewHost;

/// A view over the whole split job: origin (1200, -800), 4096 from the centre to the edges.
void showWholeJob(vq4::NkBaseView* v)
{
    v->OnCommand(42833);
    v->SetCurZoom(v->GetZoomArray()->AddZoom(CPoint(1200, -800), 4096));
}

/// Picks the row of that title in the next assembly selection dialog (Cancel when none).
void pickAssembly(const std::string& title)
{
    vq4::test::onDialog<vq4::NkSelAssembly>([title](vq4::NkSelAssembly* d) {
        auto* list = d->itemAs<QListWidget>(vq4::NkSelAssembly::IdList);
        for (int row = 0; list && row < list->count(); ++row)
            if (list->item(row)->text().toStdString().rfind(title, 0) == 0) {
                list->setCurrentRow(row);
                d->OnCommand(998);
                return;
            }
        d->OnCommand(999);
    });
}

/// Answers the next name dialog with the text (OK) or cancels it.
void answerName(const std::string& text, bool ok = true)
{
    vq4::test::onDialog<vq4::NkNameDlg>([text, ok](vq4::NkNameDlg* d) {
        d->setItemText(vq4::NkNameDlg::IdName, text);
        d->OnCommand(ok ? 1 : 2);
    });
}

/// Answers the name dialogs that come one after another with these texts, OK each time.
void answerNames(std::vector<std::string> texts)
{
    if (texts.empty())
        return;
    vq4::test::onDialog<vq4::NkNameDlg>([texts](vq4::NkNameDlg* d) {
        d->setItemText(vq4::NkNameDlg::IdName, texts.front());
        d->OnCommand(1);
        answerNames(std::vector<std::string>(texts.begin() + 1, texts.end()));
    });
}

/// A DXF file's entities: type and the first point (codes 10 and 20).
struct DxfEntity
{
    std::string type;
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

/// A small DXF reader: group-code and value line pairs; the entities of the ENTITIES section.
std::vector<DxfEntity> readDxfEntities(const std::string& path, std::vector<double>* extent)
{
    std::ifstream in(path);
    std::vector<std::pair<int, std::string>> pairs;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        auto trim = [](std::string s) {
            while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
                s.pop_back();
            while (!s.empty() && s.front() == ' ')
                s.erase(s.begin());
            return s;
        };
        pairs.emplace_back(std::stoi(trim(code)), trim(value));
    }
    std::vector<DxfEntity> entities;
    bool inEntities = false;
    std::string lastVar;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [c, v] = pairs[i];
        if (c == 9)
            lastVar = v;
        if (extent && (lastVar == "$EXTMIN" || lastVar == "$EXTMAX") && (c == 10 || c == 20))
            extent->push_back(std::stod(v));
        if (c == 2 && v == "ENTITIES")
            inEntities = true;
        if (!inEntities || c != 0)
            continue;
        if (v == "ENDSEC")
            break;
        DxfEntity e;
        e.type = v;
        for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
            const auto& [cj, vj] = pairs[j];
            if (cj == 10)
                e.x = std::stod(vj);
            else if (cj == 20)
                e.y = std::stod(vj);
            else if (cj == 11)
                e.x2 = std::stod(vj);
            else if (cj == 21)
                e.y2 = std::stod(vj);
        }
        entities.push_back(e);
    }
    return entities;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DrawingViews : public PreviousFlowsheet
{
protected:
    DrawingViews()
    {
        vq4::test::app();
        vq4::InstallViewFrameWindows();
        vq4::InstallGenDialogs();
        vq4::LoadJobSymbolTable();
        vq4::LoadJobIconTable();
        vq4::LoadJobUnitOpTable();
        vq4::LoadJobFGroupTable();
        // The skeleton that ships with the program, where the file search finds it.
        std::filesystem::copy_file(std::string(TAV_SOURCE_DIR) + "/data/dxfskel.sf",
                                   m_system + "/DXFSKEL",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~DrawingViews() override { vq4::DeleteJobFGroupTable(); }

    /// The job: a feed of 100 lbmol/h split three ways (0.2, 0.3, 0.5) into three products.
    void writeSplitJob()
    {
        const std::string path = m_home.path() + "/split.txt";
        std::ofstream(path) << "job JOB1\n"
                               "components 62 134\n"
                               "stream 1 T 520 P 30 flows 60 40\n"
                               "unit 1 DIVI in 1 out 2 3 4 set 2=0 3=0.2 4=0.3 5=0.5\n";
        tav::test::writePreviousJob(tav::jobtool::readDescription(path));
    }

    static double totalOf(unsigned recID)
    {
        vq4::StreamInput store(CFile::modeRead);
        std::unique_ptr<vq4::StreamDataArray> data(store.LoadData(recID, 0, std::string()));
        return data ? data->GetTotalMoleRate() : -1.0;
    }
};

} // namespace

TEST_F(DrawingViews, ZoomScrollingAndGridSnapping)
{
    auto* doc = new vq4::NkSymbolDoc;
    DrawingViewHost win(new vq4::NkSymbolView);
    win.view()->AttachDocument(doc);
    vq4::NkBaseView* v = win.view();
    ASSERT_EQ(v->GetCurZoom()->GetDimension(), 2048);

    // Zoom out from a fresh view: doubling, then held at 8196.
    for (int expected : {4096, 8192, 8196, 8196}) {
        v->OnCommand(42819);
        EXPECT_EQ(v->GetCurZoom()->GetDimension(), expected);
    }
    // Normal scale, then zoom-in clicks without a drag halve the dimension, never below 256.
    v->OnCommand(42833);
    for (int expected : {1024, 512, 256, 256}) {
        ASSERT_TRUE(v->OnCommand(42818));
        win.click(CPoint(0, 0));
        win.click(CPoint(0, 0));
        EXPECT_EQ(v->GetCurZoom()->GetDimension(), expected);
    }
    // A zoom-in window: its larger side over the window governs (640 wide, 64 high).
    v->OnCommand(42833);
    v->OnCommand(42818);
    win.click(CPoint(-320, -32));
    win.move(CPoint(320, 32));
    win.click(CPoint(320, 32));
    EXPECT_EQ(v->GetCurZoom()->GetDimension(), 640);
    // Zoom out pops back to the zoom before.
    v->OnCommand(42819);
    EXPECT_EQ(v->GetCurZoom()->GetDimension(), 2048);

    // Scrolling stops at +-16383 with the bars at their ends.
    for (int i = 0; i < 20; ++i)
        v->OnHScroll(3, 0);
    EXPECT_EQ(v->GetCurZoom()->GetXOrigin(), 16383);
    EXPECT_EQ(v->horizontalScrollBar()->value(), 32766);
    for (int i = 0; i < 40; ++i)
        v->OnHScroll(2, 0);
    EXPECT_EQ(v->GetCurZoom()->GetXOrigin(), -16383);
    EXPECT_EQ(v->horizontalScrollBar()->value(), 0);
    for (int i = 0; i < 20; ++i)
        v->OnVScroll(2, 0);
    EXPECT_EQ(v->GetCurZoom()->GetYOrigin(), 16383);
    EXPECT_EQ(v->verticalScrollBar()->value(), 0);
    // A line step is a quarter of the dimension; the thumb sets the origin directly.
    v->OnVScroll(5, 16383 + 100);
    EXPECT_EQ(v->GetCurZoom()->GetYOrigin(), -100);
    v->OnVScroll(1, 0);
    EXPECT_EQ(v->GetCurZoom()->GetYOrigin(), -100 - 2048 / 4);

    // Snapping on grid 32 at one logical unit a pixel (dimension 256 over a 512-pixel client):
    // 16 -> 32, -16 -> -32, 15 -> 0 (halves away from zero).
    v->OnCommand(42833);
    v->SetCurZoom(v->GetZoomArray()->AddZoom(CPoint(0, 0), 256));
    ASSERT_EQ(v->GetGrid()->GetGridSize(), 32);
    const QPoint centre = win.at(CPoint(0, 0));
    struct Snap
    {
        int dx, dy;
        CPoint expected;
    };
    for (const Snap s : {Snap {16, 0, CPoint(32, 0)}, Snap {-16, 0, CPoint(-32, 0)},
                         Snap {15, 0, CPoint(0, 0)}, Snap {0, -16, CPoint(0, 32)},
                         Snap {0, 16, CPoint(0, -32)}, Snap {0, -15, CPoint(0, 0)}}) {
        win.mouse(QEvent::MouseMove, centre + QPoint(s.dx, s.dy), Qt::NoButton);
        EXPECT_EQ(v->GetCursorLoc().x, s.expected.x) << s.dx << "," << s.dy;
        EXPECT_EQ(v->GetCursorLoc().y, s.expected.y) << s.dx << "," << s.dy;
    }
    // The status panes: all but the keyboard sensitivity by default; X and Y in display units
    // of 32 (an arithmetic shift: 96 gives 3, -32 gives -1).
    unsigned count = 0;
    const unsigned* panes = v->GetIndicators(count);
    EXPECT_EQ(std::vector<unsigned>(panes, panes + count),
              (std::vector<unsigned> {57339, 57330, 57331, 57334}));
    win.mouse(QEvent::MouseMove, centre + QPoint(100, -20), Qt::NoButton);
    EXPECT_EQ(v->OnUpdateXLocPane(), " X  3        ");
    EXPECT_EQ(v->OnUpdateYLocPane(), " Y  1        ");
    win.mouse(QEvent::MouseMove, centre + QPoint(-16, 0), Qt::NoButton);
    EXPECT_EQ(v->OnUpdateXLocPane(), " X  -1       ");
    EXPECT_EQ(v->OnUpdateKbdSensPane(), "");
    // The dynamic time pane, which a timer updates while a run goes on, only reads: the previous
    // job's folder gets no settings file of the current generation from it.
    const std::string current = GetJobPathPrefix() + GetTVRNJobCFGFile();
    ASSERT_FALSE(tav::fileExists(current));
    FlushCaseCode();
    EXPECT_NE(v->OnUpdateDynCurTimePane().find("DynTime"), std::string::npos);
    EXPECT_FALSE(tav::fileExists(current));

    // The grid dialog: size 2 (64 logical units), blue, shown; snapping follows.
    const NkPaintBox gridVals = vq4::GetGridVals();
    vq4::test::onDialog<vq4::GridOptsDlg>([](vq4::GridOptsDlg* d) {
        d->setItemText(vq4::GridOptsDlg::IdSize, "2");
        const std::vector<QWidget*> colours = d->radioGroup(vq4::GridOptsDlg::IdColor);
        ASSERT_EQ(colours.size(), 20u);
        static_cast<QAbstractButton*>(colours[1])->setChecked(true);
        d->OnCommand(998);
    });
    ASSERT_TRUE(v->OnCommand(42791));
    EXPECT_EQ(v->GetGrid()->GetGridSize(), 64);
    EXPECT_TRUE(v->GetGrid()->IsVisible());
    EXPECT_EQ(v->GetGrid()->GetPenColor(), GetCOLORREF(1));
    EXPECT_EQ(vq4::GetGridVals().m_fillPattern, 64u);
    win.mouse(QEvent::MouseMove, centre + QPoint(31, -32), Qt::NoButton);
    EXPECT_EQ(v->GetCursorLoc(), CPoint(0, 64));
    // Dots at the grid points, nothing between them.
    const QImage dots = win.picture("viewframe4-grid");
    EXPECT_TRUE(win.darkAt(dots, CPoint(64, 64), 1));
    EXPECT_TRUE(win.darkAt(dots, CPoint(-128, 192), 1));
    EXPECT_FALSE(win.darkAt(dots, CPoint(96, 96), 1));
    vq4::SetGridVals(gridVals);

    // A device point outside the client area is clipped into it before snapping.
    CPoint outside(-50, 9000), logical;
    v->AdjustCursor(outside, logical);
    EXPECT_EQ(outside.x, 0);
    EXPECT_EQ(outside.y, v->viewport()->height() - 1);
    // The grid's hit radius: the larger of 4 and n / 32; sizes held to 32 .. 320.
    vq4::NkGrid g(NkPaintBox(0, 1, 0, vq4::NoColor, 32));
    g.SetGridSize(640);
    EXPECT_EQ(g.GetGridSize(), 320);
    EXPECT_EQ(g.GetHitRadius(), 20);
    g.SetGridSize(8);
    EXPECT_EQ(g.GetGridSize(), 32);
    EXPECT_EQ(g.GetHitRadius(), 4);
    delete doc;
}

TEST_F(DrawingViews, SymbolOfLinePolygonArcAndTextSavedAndPlacedInAFlowsheet)
{
    writeRecycleJob();
    auto* doc = new vq4::NkSymbolDoc;
    DrawingViewHost win(new vq4::NkSymbolView);
    win.view()->AttachDocument(doc);
    vq4::NkBaseView* v = win.view();
    vq4::NkShapeList* shapes = doc->GetShapeList();

    // A line: two clicks.
    ASSERT_TRUE(v->OnCommand(42785));
    win.click(CPoint(-1600, 1600));
    win.move(CPoint(-640, 1600));
    win.click(CPoint(-640, 1600));
    // A polygon of three points: three clicks and a right click.
    ASSERT_TRUE(v->OnCommand(42789));
    win.click(CPoint(-1600, 0));
    win.move(CPoint(-640, 0));
    win.click(CPoint(-640, 0));
    win.move(CPoint(-1120, 800));
    win.click(CPoint(-1120, 800));
    win.click(CPoint(-1120, 800), Qt::RightButton);
    win.click(CPoint(0, 0), Qt::RightButton); // ends the mode
    // An arc: the quadrant dialog's upper right cell, then two corners.
    vq4::test::onDialog<vq4::SelQuadsDlg>([](vq4::SelQuadsDlg* d) {
        QWidget* frame = d->item(vq4::SelQuadsDlg::IdFrame);
        const QRect area = frame->geometry().adjusted(10, 16, -10, -8);
        const QPoint cell(area.left() + 2 * (area.width() / 3) + area.width() / 6,
                          area.top() + area.height() / 6);
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress}) {
            QMouseEvent e(t, QPointF(cell), d->mapToGlobal(QPointF(cell)), Qt::LeftButton,
                          t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(d, &e);
        }
        d->OnCommand(998);
    });
    ASSERT_TRUE(v->OnCommand(43457));
    win.click(CPoint(320, 320));
    win.move(CPoint(1600, 1600));
    win.click(CPoint(1600, 1600));
    win.click(CPoint(0, 0), Qt::RightButton);
    // A text: a click and the text dialog.
    vq4::test::onDialog<vq4::NkTxtDlg>([](vq4::NkTxtDlg* d) {
        d->setItemText(vq4::NkTxtDlg::IdText, "VALVE");
        d->OnCommand(1);
    });
    ASSERT_TRUE(v->OnCommand(42790));
    win.click(CPoint(320, -960));
    win.click(CPoint(0, 0), Qt::RightButton);

    ASSERT_EQ(shapes->GetCount(), 4);
    POSITION pos = shapes->GetHeadPosition();
    auto* line = dynamic_cast<vq4::NkLine*>(shapes->GetNextShape(pos));
    auto* polygon = dynamic_cast<vq4::NkPolygon*>(shapes->GetNextShape(pos));
    auto* arc = dynamic_cast<vq4::NkCircularArc*>(shapes->GetNextShape(pos));
    auto* text = dynamic_cast<vq4::NkText*>(shapes->GetNextShape(pos));
    ASSERT_TRUE(line && polygon && arc && text);
    EXPECT_EQ(line->GetStart(), CPoint(-1600, 1600));
    EXPECT_EQ(line->GetEnd(), CPoint(-640, 1600));
    ASSERT_EQ(polygon->GetPointCount(), 3u);
    EXPECT_EQ(polygon->GetPoints()[0], CPoint(-1600, 0));
    EXPECT_EQ(polygon->GetPoints()[1], CPoint(-640, 0));
    EXPECT_EQ(polygon->GetPoints()[2], CPoint(-1120, 800));
    std::string s;
    text->GetTextString(s);
    EXPECT_EQ(s, "VALVE");
    EXPECT_TRUE(doc->IsModified());

    // The picture: the line's midpoint, the polygon's corners and the arc's top-right rim.
    const QImage picture = win.picture("viewframe4-symbol-editor");
    EXPECT_TRUE(win.darkAt(picture, CPoint(-1120, 1600)));
    EXPECT_TRUE(win.darkAt(picture, CPoint(-1120, 0)));
    EXPECT_FALSE(win.darkAt(picture, CPoint(-1120, 400), 1)); // inside, not filled
    EXPECT_FALSE(win.darkAt(picture, CPoint(-1120, -800), 1));

    // 'X' without a highlight beeps and changes nothing.
    win.key(Qt::Key_X);
    EXPECT_EQ(shapes->GetCount(), 4);

    // Saved unnamed: "Save your update?" Yes, an empty name: "DefaultName".
    host().queueAnswer(tav::IdYes);
    answerName("");
    ASSERT_TRUE(v->OnCommand(42884));
    EXPECT_FALSE(doc->IsModified());
    vq4::NkAssembly* saved = vq4::GetSymbolTable()->FindAssembly("DefaultName", 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetShapeList()->GetCount(), 4);
    EXPECT_EQ(doc->GetTitle(), "Edit Symbol:  DefaultName");

    // Placed in the job's flowsheet from the symbol command of the flowsheet view.
    auto* sheetDoc = new vq4::NkFSheetDoc;
    DrawingViewHost sheet(new vq4::NkFSheetView);
    sheet.view()->AttachDocument(sheetDoc);
    showWholeJob(sheet.view());
    const int before = sheetDoc->GetShapeList()->GetCount();
    pickAssembly("DefaultName");
    ASSERT_TRUE(sheet.view()->OnCommand(42820));
    sheet.click(CPoint(640, -1280));
    ASSERT_EQ(sheetDoc->GetShapeList()->GetCount(), before + 1);
    auto* placed = dynamic_cast<vq4::NkAssemblySymbol*>(sheetDoc->GetShapeList()->GetLastShape());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetAssembly(), saved);
    EXPECT_EQ(placed->GetLocation(), CPoint(640, -1280));
    EXPECT_TRUE(sheetDoc->IsModified());
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(sheetDoc->SaveModified(), 1);
    delete sheetDoc;
    delete doc;
}

namespace {

vq4::NkStream* streamFrom(vq4::NkFGroupAssembly* group, unsigned unitRecID)
{
    for (POSITION pos = group->GetStreamList()->GetHeadPosition(); pos;) {
        vq4::NkStream* s = group->GetStreamList()->GetNextStream(pos);
        if (s->GetFromUnitID() == unitRecID)
            return s;
    }
    return nullptr;
}

std::vector<CPoint> pointsOf(const vq4::NkStream* s)
{
    return std::vector<CPoint>(s->GetEndPoints(), s->GetEndPoints() + s->GetPCount());
}

// A point of the stream's path that its label does not cover: the label's extent follows the font
// that the machine finds for it, so the point is taken from the drawn geometry, with a margin of
// a pick square around the label.
CPoint pointClearOfLabel(vq4::NkStream* s)
{
    CRect label;
    s->GetLabelPtr()->GetLogBounds(label);
    label.NormalizeRect();
    label.InflateRect(64, 64);
    const std::vector<CPoint> path = pointsOf(s);
    for (std::size_t k = 1; k < path.size(); ++k)
        for (int eighth = 1; eighth < 8; ++eighth) {
            const CPoint p(path[k - 1].x + (path[k].x - path[k - 1].x) * eighth / 8,
                           path[k - 1].y + (path[k].y - path[k - 1].y) * eighth / 8);
            if (!label.PtInRect(p))
                return p;
        }
    ADD_FAILURE() << "the label covers the whole stream";
    return path.front();
}

} // namespace

TEST_F(DrawingViews, FlowsheetEditedByMouseSavedOnCloseReadBackAndRun)
{
    writeSplitJob();
    // The job is opened through the job directories, as the importer does.
    EXPECT_EQ(vq4::LoadCase("JOB1"), 1);
    vq4::LoadJobSymbolTable();
    vq4::LoadJobIconTable();
    vq4::LoadJobUnitOpTable();
    tav::test::previousUnitIcon("DIVIDER", 1, 2); // the two-outlet type to swap in
    auto* doc = new vq4::NkFSheetDoc;
    DrawingViewHost win(new vq4::NkFSheetView);
    win.view()->AttachDocument(doc);
    auto* v = win.as<vq4::NkFSheetView>();
    showWholeJob(v);
    vq4::NkFGroupAssembly* group = doc->GetFSheetAssembly();
    ASSERT_EQ(group->GetUnitOpCount(), 5);
    ASSERT_EQ(group->GetStreamCount(), 4);

    // Two units from the type dialog: a feed, then a product; the dialog comes back after each
    // placement until it is cancelled.
    pickAssembly("FEED 2");
    ASSERT_TRUE(v->OnCommand(42850));
    win.click(CPoint(0, -2400));
    pickAssembly("PRODUCT 17");
    QApplication::processEvents();
    win.click(CPoint(1600, -3200));
    pickAssembly("(none)");
    QApplication::processEvents();
    ASSERT_EQ(group->GetUnitOpCount(), 7);
    vq4::NkUnitOp* feed = nullptr;
    vq4::NkUnitOp* product = nullptr;
    for (POSITION pos = group->GetUnitOpList()->GetHeadPosition(); pos;) {
        vq4::NkUnitOp* u = group->GetUnitOpList()->GetNextUnitOp(pos);
        if (u->GetLocation() == CPoint(0, -2400))
            feed = u;
        if (u->GetLocation() == CPoint(1600, -3200))
            product = u;
    }
    ASSERT_TRUE(feed && product);
    EXPECT_EQ(feed->GetModelName(), "FEED");
    EXPECT_EQ(product->GetModelName(), "PRODUCT");
    QImage picture = win.picture("viewframe4-fsheet-1-units");
    // The icons' frames (256 wide) where the model puts them.
    EXPECT_TRUE(win.darkAt(picture, CPoint(0, -2400 + 128)));
    EXPECT_TRUE(win.darkAt(picture, CPoint(1600, -3200 - 128)));

    // A stream from the feed's outlet to the product's inlet without bends: both ports are
    // horizontal, so the stream gets a dog-leg at half way: 128 + ((1472 - 128) >> 1) = 800.
    const CPoint outlet = feed->GetOutletArray()[0].location;
    const CPoint inlet = product->GetInletArray()[0].location;
    ASSERT_EQ(outlet, CPoint(128, -2400));
    ASSERT_EQ(inlet, CPoint(1472, -3200));
    ASSERT_TRUE(v->OnCommand(42851));
    win.move(outlet);
    win.click(outlet);
    win.move(CPoint(1000, -3000));
    win.move(inlet);
    win.click(inlet);
    vq4::NkStream* routed = streamFrom(group, feed->GetRecID());
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->GetToUnitID(), product->GetRecID());
    const std::vector<CPoint> dogLeg {CPoint(128, -2400), CPoint(800, -2400), CPoint(800, -3200),
                                      CPoint(1472, -3200)};
    EXPECT_EQ(pointsOf(routed), dogLeg);
    EXPECT_EQ(feed->GetOutletArray()[0].stream, routed);
    EXPECT_EQ(product->GetInletArray()[0].stream, routed);
    picture = win.picture("viewframe4-fsheet-2-stream");
    EXPECT_TRUE(win.darkAt(picture, CPoint(800, -2500)));
    EXPECT_TRUE(win.darkAt(picture, CPoint(464, -2400)));
    EXPECT_TRUE(win.darkAt(picture, CPoint(1136, -3200)));

    // The product dragged 320 up by its frame: the stream's last two points follow.
    win.drag(CPoint(1600, -3072), CPoint(1600, -2752));
    EXPECT_EQ(product->GetLocation(), CPoint(1600, -2880));
    const std::vector<CPoint> followed {CPoint(128, -2400), CPoint(800, -2400), CPoint(800, -2880),
                                        CPoint(1472, -2880)};
    EXPECT_EQ(pointsOf(routed), followed);
    picture = win.picture("viewframe4-fsheet-3-dragged");
    EXPECT_TRUE(win.darkAt(picture, CPoint(1136, -2880)));
    EXPECT_FALSE(win.darkAt(picture, CPoint(1136, -3200), 1));
    EXPECT_FALSE(win.darkAt(picture, CPoint(800, -3100), 1));

    // The splitter of three connected outlets swapped for a two-outlet type: streams 2 and 3
    // move over, stream 4 is deleted with the message.
    vq4::NkUnitOp* splitter = group->FindUnitOp(1);
    ASSERT_TRUE(splitter);
    ASSERT_EQ(splitter->GetOutletArray().size(), 3u);
    const std::vector<CPoint> lost = pointsOf(group->GetStreamList()->FindStreamByRecID(4));
    // A point of its last leg, between the last two products, where nothing else is drawn.
    const CPoint lostMid(lost.back().x - 100, lost.back().y);
    host().clear();
    pickAssembly("DIVIDER 19");
    ASSERT_TRUE(v->OnCommand(42886));
    win.click(CPoint(600, 128));
    win.click(CPoint(600, 0));
    EXPECT_TRUE(shown("Unable to attach stream 4 to the unitOp"));
    vq4::NkUnitOp* swapped = group->FindUnitOp(1);
    ASSERT_TRUE(swapped);
    EXPECT_NE(swapped, splitter);
    EXPECT_EQ(swapped->GetUserID(), 1u);
    ASSERT_EQ(swapped->GetOutletArray().size(), 2u);
    EXPECT_EQ(swapped->GetOutletArray()[0].stream->GetRecID(), 2u);
    EXPECT_EQ(swapped->GetOutletArray()[1].stream->GetRecID(), 3u);
    EXPECT_EQ(swapped->GetInletArray()[0].stream->GetRecID(), 1u);
    EXPECT_FALSE(group->GetStreamList()->FindStreamByRecID(4));
    EXPECT_EQ(group->GetStreamCount(), 4);
    // The moved streams start on the new outlets.
    EXPECT_EQ(pointsOf(swapped->GetOutletArray()[1].stream).front(),
              swapped->GetOutletArray()[1].location);
    picture = win.picture("viewframe4-fsheet-4-swapped");
    EXPECT_FALSE(win.darkAt(picture, lostMid, 1));
    EXPECT_TRUE(win.darkAt(picture, CPoint(600, 128)));

    // Stream IDs resequenced in their existing order: 1, 2, 3 and the new stream 4.
    vq4::test::onDialog<vq4::IDOptsDlg>([](vq4::IDOptsDlg* d) {
        const std::vector<QWidget*> choices = d->radioGroup(1099);
        ASSERT_GE(choices.size(), 2u);
        static_cast<QAbstractButton*>(choices[1])->setChecked(true);
        d->OnCommand(998);
    });
    EXPECT_EQ(routed->GetUserID(), 5u);
    ASSERT_TRUE(v->OnCommand(42891));
    EXPECT_EQ(routed->GetUserID(), 4u);

    // A label and the user-cut flag on the routed stream, picked with the right button.
    win.press(CPoint(800, -2640), Qt::RightButton);
    ASSERT_EQ(v->GetHilitedShape(), routed);
    answerName("COOLING");
    ASSERT_TRUE(v->OnCommand(42911));
    EXPECT_EQ(routed->GetLabel(), "COOLING");
    ASSERT_TRUE(routed->GetLabelPtr());
    win.press(pointClearOfLabel(routed), Qt::RightButton);
    ASSERT_EQ(v->GetHilitedShape(), routed);
    ASSERT_TRUE(v->OnCommand(43629));
    EXPECT_TRUE(routed->IsUserCutStream());
    const QImage edited = win.picture("viewframe4-fsheet-5-labelled");

    // Saved on close; read back from the job's file: the same drawing and model.
    host().queueAnswer(tav::IdYes);
    ASSERT_EQ(v->CloseView(), 1);
    delete doc;
    vq4::DeleteLoadedFSheet();
    vq4::NkFSheetAssembly* reread = vq4::GetLoadedFSheetAssembly();
    EXPECT_EQ(reread->GetUnitOpCount(), 7);
    EXPECT_EQ(reread->GetStreamCount(), 4);
    vq4::NkStream* back = reread->GetStreamList()->FindStreamByUserID(4);
    ASSERT_TRUE(back);
    EXPECT_EQ(pointsOf(back), followed);
    EXPECT_EQ(back->GetLabel(), "COOLING");
    EXPECT_TRUE(back->IsUserCutStream());
    ASSERT_TRUE(reread->FindUnitOp(1));
    EXPECT_EQ(reread->FindUnitOp(1)->GetOutletArray().size(), 2u);
    auto* redoc = new vq4::NkFSheetDoc;
    {
        DrawingViewHost again(new vq4::NkFSheetView);
        again.view()->AttachDocument(redoc);
        showWholeJob(again.view());
        EXPECT_EQ(again.picture("viewframe4-fsheet-6-reopened"), edited);
    }
    delete redoc;

    // The previous engine runs it: the splitter sends 0.2 and 0.3 of the 100 lbmol/h feed.
    engineForFeedsAndProducts();
    drawStandInsAsPlugIns();
    ASSERT_TRUE(reread->GetCalcSequence());
    EXPECT_EQ(reread->GetCalcSequence()->SteadyStateRun(4, NkUIntArray()), vq4::CalcDone);
    EXPECT_NEAR(totalOf(1), 100.0, 1e-6);
    EXPECT_NEAR(totalOf(2), 20.0, 1e-6);
    EXPECT_NEAR(totalOf(3), 30.0, 1e-6);
}

TEST_F(DrawingViews, ExportsDXFSvgPngAndOnePdfPage)
{
    auto* doc = new vq4::NkSymbolDoc;
    vq4::NkShapeList* shapes = doc->GetShapeList();
    auto* line = new vq4::NkLine(vq4::GetShapeVals());
    line->SetExtent(CPoint(-1600, 1600), CPoint(-640, 1600));
    shapes->AddShape(line);
    shapes->AddShape(new vq4::NkCircle(vq4::GetShapeVals(), CPoint(640, -320), 320));
    DrawingViewHost win(new vq4::NkSymbolView);
    win.view()->AttachDocument(doc);
    vq4::NkBaseView* v = win.view();

    // The DXF from the skeleton: the header's extent is the drawing's, one entity per shape
    // at the drawing's coordinates (y upwards as in the drawing).
    const std::string dxf = m_work + "/JOB1/JOB1.DXF";
    ASSERT_EQ(v->WriteDXFFile(dxf), 1);
    std::vector<double> extent;
    const std::vector<DxfEntity> entities = readDxfEntities(dxf, &extent);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].type, "LINE");
    EXPECT_DOUBLE_EQ(entities[0].x, -1600);
    EXPECT_DOUBLE_EQ(entities[0].y, 1600);
    EXPECT_DOUBLE_EQ(entities[0].x2, -640);
    EXPECT_DOUBLE_EQ(entities[0].y2, 1600);
    EXPECT_EQ(entities[1].type, "CIRCLE");
    EXPECT_DOUBLE_EQ(entities[1].x, 640);
    EXPECT_DOUBLE_EQ(entities[1].y, -320);
    // Extent: the shapes with the origin, x -1600 .. 960, y -640 .. 1600 (normalised).
    ASSERT_EQ(extent.size(), 4u);
    EXPECT_DOUBLE_EQ(extent[0], -1600);
    EXPECT_DOUBLE_EQ(extent[1], -640);
    EXPECT_DOUBLE_EQ(extent[2], 960);
    EXPECT_DOUBLE_EQ(extent[3], 1600);
    EXPECT_NE(fileText(dxf).find("EOF"), std::string::npos);

    // The drawing to the clipboard as SVG, the window as PNG.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(v->OnCommand(43444));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QByteArray svg = data->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("path") || svg.contains("polyline") || svg.contains("line"));
    ASSERT_TRUE(v->OnCommand(43506));
    data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), v->viewport()->size());

    // One printed page.
    const QString pdf = QString::fromStdString(m_work + "/JOB1/JOB1.PDF");
    {
        QPdfWriter writer(pdf);
        v->OnPrint(&writer);
    }
    const std::string text = fileText(pdf.toStdString());
    int pages = 0;
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos;
         at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    EXPECT_EQ(pages, 1);
    delete doc;
}

TEST_F(DrawingViews, RefusalsKeepEverything)
{
    writeSplitJob();
    auto* doc = new vq4::NkFSheetDoc;
    DrawingViewHost win(new vq4::NkFSheetView);
    win.view()->AttachDocument(doc);
    auto* v = win.as<vq4::NkFSheetView>();
    showWholeJob(v);
    vq4::NkFGroupAssembly* group = doc->GetFSheetAssembly();

    // A stream ID that is not there: the message, and the zoom stays as it was.
    const int zooms = v->GetZoomArray()->GetSize();
    vq4::test::onDialog<vq4::NkIDDlg>([](vq4::NkIDDlg* d) {
        d->setItemText(vq4::NkIDDlg::IdID, "99");
        d->OnCommand(1);
    });
    host().clear();
    ASSERT_TRUE(v->OnCommand(43483));
    EXPECT_TRUE(shown("No stream 99"));
    EXPECT_EQ(v->GetZoomArray()->GetSize(), zooms);
    EXPECT_EQ(v->GetCurZoom()->GetXOrigin(), 1200);
    EXPECT_EQ(v->GetCurZoom()->GetDimension(), 4096);

    // Rerouting a stream whose outlet lies out of view: the message, the stream kept.
    v->SetCurZoom(v->GetZoomArray()->AddZoom(CPoint(2400, 0), 256));
    vq4::NkStream* s4 = group->GetStreamList()->FindStreamByRecID(4);
    ASSERT_TRUE(s4);
    const std::vector<CPoint> before = pointsOf(s4);
    win.press(CPoint(2400 - 128, 0), Qt::RightButton); // on the product's inlet end
    ASSERT_EQ(v->GetHilitedShape(), s4);
    host().clear();
    ASSERT_TRUE(v->OnCommand(42888));
    EXPECT_TRUE(shown("This stream's STARTING POINT is not visible"));
    EXPECT_EQ(group->GetStreamList()->FindStreamByRecID(4), s4);
    EXPECT_EQ(pointsOf(s4), before);

    // "No" on close: the edit is dropped, the job's flowsheet file unchanged.
    s4->FlipUserCutFlag();
    doc->SetModifiedFlag(1);
    const std::string file = vq4::GetFSheetFileName();
    const std::string stored = fileText(file);
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(v->CloseView(), 1);
    EXPECT_EQ(fileText(file), stored);
    EXPECT_FALSE(
        vq4::GetLoadedFSheetAssembly()->GetStreamList()->FindStreamByRecID(4)->IsUserCutStream());
    // Cancel keeps the view open and the document modified.
    doc->SetModifiedFlag(1);
    host().queueAnswer(tav::IdCancel);
    EXPECT_EQ(v->CloseView(), 0);
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(0);
    delete doc;
}

TEST_F(DrawingViews, IconOfThreeNamedInletsAnEmptyNameAsksAgain)
{
    writeRecycleJob();
    vq4::LoadJobSymbolTable();
    ASSERT_TRUE(vq4::GetInletArray() && vq4::GetInletArray()->GetSize() > 0);
    const int inletSwitch = vq4::SwitchInletsOff();
    auto* doc = new vq4::NkIconDoc;
    {
        DrawingViewHost win(new vq4::NkIconView);
        win.view()->AttachDocument(doc);
        // The markers are shown while the icon editor lives.
        EXPECT_TRUE(vq4::GetInletSwitch());
        vq4::NkBaseView* v = win.view();
        pickAssembly("Inlet");
        ASSERT_TRUE(v->OnCommand(42834));
        host().clear();
        // One command, three clicks, three names; the empty name gets the message and the
        // dialog again.
        answerNames({"", "in A"});
        win.click(CPoint(-320, 320));
        answerNames({"in B"});
        win.click(CPoint(-320, 0));
        answerNames({"in C"});
        win.click(CPoint(-320, -320));
        EXPECT_TRUE(shown("You MUST specify a name for your Inlet"));
        std::vector<std::string> names;
        std::vector<CPoint> places;
        for (POSITION pos = doc->GetShapeList()->GetHeadPosition(); pos;)
            if (auto* in = dynamic_cast<vq4::NkInlet*>(doc->GetShapeList()->GetNextShape(pos))) {
                names.push_back(in->GetInletName());
                places.push_back(in->GetLocation());
            }
        EXPECT_EQ(names, (std::vector<std::string> {"in A", "in B", "in C"}));
        EXPECT_EQ(places,
                  (std::vector<CPoint> {CPoint(-320, 320), CPoint(-320, 0), CPoint(-320, -320)}));
        // Cancel in the name dialog ends the mode without an inlet.
        vq4::test::onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* d) { d->OnCommand(2); });
        win.click(CPoint(320, 0));
        EXPECT_EQ(names.size(), 3u);
        int inlets = 0;
        for (POSITION pos = doc->GetShapeList()->GetHeadPosition(); pos;)
            inlets += dynamic_cast<vq4::NkInlet*>(doc->GetShapeList()->GetNextShape(pos)) ? 1 : 0;
        EXPECT_EQ(inlets, 3);
        const QImage picture = win.picture("viewframe4-icon-three-inlets");
        EXPECT_TRUE(picture.width() > 0);
    }
    // Closed: the switches as they were before.
    EXPECT_FALSE(vq4::GetInletSwitch());
    vq4::SetInletSwitch(inletSwitch);
    delete doc;
}

TEST_F(DrawingViews, ADamagedUnitTableIsNamedAndItsFileKept)
{
    writeSplitJob();
    std::string table;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home.path())) {
        std::string name = entry.path().filename().string();
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (name.find("UNITOP") != std::string::npos)
            table = entry.path().string();
    }
    ASSERT_FALSE(table.empty());
    std::ofstream(table, std::ios::binary | std::ios::trunc) << "not a table of drawings";
    const std::string damaged = fileText(table);
    const std::string sheetFile = vq4::GetFSheetFileName();
    const std::string sheet = fileText(sheetFile);
    vq4::DeleteJobUnitOpTable();
    host().clear();
    auto* doc = new vq4::NkFSheetDoc;
    {
        DrawingViewHost win(new vq4::NkFSheetView);
        win.view()->AttachDocument(doc);
        // The message names the file that could not be read.
        EXPECT_TRUE(shown("Attempt to Load File"));
        EXPECT_TRUE(shown(std::filesystem::path(table).filename().string()));
        // Nothing to add from: the add command stays disabled; closing asks nothing.
        EXPECT_FALSE(win.view()->OnCommand(42850));
        EXPECT_EQ(win.as<vq4::NkFSheetView>()->CloseView(), 1);
    }
    delete doc;
    EXPECT_EQ(fileText(table), damaged);
    EXPECT_EQ(fileText(sheetFile), sheet);
}

TEST_F(DrawingViews, CutStreamsPickedInTheViewAndAStreamFound)
{
    writeSplitJob();
    auto* doc = new vq4::NkFSheetDoc;
    {
        DrawingViewHost win(new vq4::NkFSheetView);
        win.view()->AttachDocument(doc);
        auto* v = win.as<vq4::NkFSheetView>();
        showWholeJob(v);
        vq4::NkStream* s3 = doc->GetFSheetAssembly()->GetStreamList()->FindStreamByRecID(3);
        ASSERT_TRUE(s3 && !s3->IsUserCutStream());
        const std::vector<CPoint> p = pointsOf(s3);
        const CPoint onStream((p[p.size() - 2].x + p.back().x) / 2 - 64, p.back().y);

        // Picked with the left button while the selection stays open; OK sets the flag.
        ASSERT_TRUE(v->OnCommand(43641));
        ASSERT_TRUE(v->GetSelectionDialog());
        win.click(onStream);
        EXPECT_EQ(v->GetSelectionDialog()->itemText(vq4::SelObjects::IdList), "3");
        v->GetSelectionDialog()->OnCommand(998);
        QApplication::processEvents();
        EXPECT_FALSE(v->GetSelectionDialog());
        EXPECT_TRUE(s3->IsUserCutStream());
        EXPECT_TRUE(doc->IsModified());

        // Opened again it shows the cut stream chosen; OK without a change changes nothing.
        doc->SetModifiedFlag(0);
        ASSERT_TRUE(v->OnCommand(43641));
        EXPECT_EQ(v->GetSelectionDialog()->itemText(vq4::SelObjects::IdList), "3");
        v->GetSelectionDialog()->OnCommand(998);
        QApplication::processEvents();
        EXPECT_TRUE(s3->IsUserCutStream());
        EXPECT_FALSE(doc->IsModified());

        // A double-click on the flowsheet confirms the selection as its OK does: the stream
        // taken out of the list is no longer cut; then cut again the same way.
        for (const char* list : {"", "3"}) {
            ASSERT_TRUE(v->OnCommand(43641));
            v->GetSelectionDialog()->setItemText(vq4::SelObjects::IdList, list);
            const QPointF at(win.at(CPoint(600, 128)));
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, v->viewport()->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &twice);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            EXPECT_FALSE(v->GetSelectionDialog()) << "ended by the posted OK";
            EXPECT_EQ(s3->IsUserCutStream() != 0, list[0] != '\0');
        }
        doc->SetModifiedFlag(0);

        // A stream's pen from its popup: red, which also becomes the pen of new streams.
        const NkPaintBox streamVals = vq4::GetStreamVals();
        // (The writer's streams overlap along the products' row, so the stream is highlighted
        // by the view's own service here.)
        v->SetHilite(s3);
        vq4::test::onDialog<vq4::PaintBoxOptsDlg>([](vq4::PaintBoxOptsDlg* d) {
            const std::vector<QWidget*> pens = d->radioGroup(vq4::PaintBoxOptsDlg::IdPenColor);
            ASSERT_EQ(pens.size(), 21u);
            static_cast<QAbstractButton*>(pens[14])->setChecked(true); // "Red"
            d->OnCommand(998);
        });
        ASSERT_TRUE(v->OnCommand(43554));
        EXPECT_EQ(s3->GetPenColor(), RGB(255, 0, 0));
        EXPECT_EQ(vq4::GetStreamVals().m_lineColor, RGB(255, 0, 0));
        EXPECT_TRUE(doc->IsModified());
        vq4::SetStreamVals(streamVals);
        // A colour that is none of the table's is kept as it came; "No Color" is none.
        vq4::PaintBoxOptsDlg box(43377);
        box.LoadPaintBox(NkPaintBox(0x123456, 2, PS_DASH, 0, 0xFFFF));
        EXPECT_EQ(box.m_penColorIndex, -1);
        box.m_fillColorIndex = 0;
        NkPaintBox out(0, 1, 0, vq4::NoColor, 0xFFFF);
        box.StorePaintBox(out);
        EXPECT_EQ(out.m_lineColor, 0x123456u);
        EXPECT_EQ(out.m_lineWidth, 2u);
        EXPECT_EQ(out.m_lineStyle, unsigned(PS_DASH));
        EXPECT_EQ(out.m_fillColor, vq4::NoColor);

        // The tip of the unit under the cursor: its model and user id.
        std::string tip;
        const QPoint onSplitter = win.at(CPoint(600, 128));
        EXPECT_GT(v->OnToolHitTest(CPoint(onSplitter.x(), onSplitter.y())), 0);
        EXPECT_TRUE(v->OnToolTipNotify(tip));
        EXPECT_EQ(tip, "DIVIDER 1");
        EXPECT_EQ(v->OnToolHitTest(CPoint(5, 5)), -1);
        EXPECT_FALSE(v->OnToolTipNotify(tip));

        // Found by its ID: a zoom of at least 512 around its label place.
        vq4::test::onDialog<vq4::NkIDDlg>([](vq4::NkIDDlg* d) {
            d->setItemText(vq4::NkIDDlg::IdID, "3");
            d->OnCommand(1);
        });
        ASSERT_TRUE(v->OnCommand(43483));
        CRect r;
        s3->GetExtent(r);
        r.NormalizeRect();
        EXPECT_EQ(v->GetZoomArray()->GetSize(), 1);
        EXPECT_EQ(v->GetCurZoom()->GetDimension(), std::max(512, (r.Width() + r.Height()) / 4));
        EXPECT_EQ(v->GetCurZoom()->GetXOrigin(), s3->GetChildLoc().x);
        EXPECT_EQ(v->GetCurZoom()->GetYOrigin(), s3->GetChildLoc().y);
        doc->SetModifiedFlag(0);
    }
    delete doc;
}

TEST_F(DrawingViews, ClosingAPFDTrashesItsUnitDataBoxFilesUpToTheFirstGap)
{
    writeSplitJob();
    const std::string prefix = GetJobPathPrefix();
    for (const char* name : {"UNIT0001.DBD", "UNIT0002.DBD", "UNIT0004.DBD"})
        std::ofstream(prefix + name) << "x";
    delete new vq4::NkPFDDoc;
    EXPECT_FALSE(std::filesystem::exists(prefix + "UNIT0001.DBD"));
    EXPECT_FALSE(std::filesystem::exists(prefix + "UNIT0002.DBD"));
    EXPECT_TRUE(std::filesystem::exists(prefix + "UNIT0004.DBD"));
}

TEST_F(DrawingViews, KeysMoveTheCursorAndEnterClicks)
{
    auto* doc = new vq4::NkSymbolDoc;
    {
        DrawingViewHost win(new vq4::NkSymbolView);
        win.view()->AttachDocument(doc);
        vq4::NkBaseView* v = win.view();
        // One logical unit a pixel: dimension 256 over a 512-pixel client.
        v->SetCurZoom(v->GetZoomArray()->AddZoom(CPoint(0, 0), 256));
        ASSERT_TRUE(v->OnCommand(42785));
        // Home puts the cursor on the logical origin; Enter clicks there.
        win.key(Qt::Key_Home);
        EXPECT_EQ(v->GetCursorLoc(), CPoint(0, 0));
        win.key(Qt::Key_Return);
        // Each arrow moves by the keyboard step (pixels); 64 steps right then an Enter end the
        // line 64 steps to the right, snapped to the grid.
        const int step = vq4::GetKbdSens();
        for (int i = 0; i < 64; ++i)
            win.key(Qt::Key_Right);
        EXPECT_EQ(v->GetCursorLoc().x, ((64 * step + 16) / 32) * 32);
        win.key(Qt::Key_Return);
        ASSERT_EQ(doc->GetShapeList()->GetCount(), 1);
        vq4::NkShape* line = doc->GetShapeList()->GetFirstShape();
        EXPECT_EQ(line->GetStart(), CPoint(0, 0));
        EXPECT_EQ(line->GetEnd(), CPoint(((64 * step + 16) / 32) * 32, 0));
        // Escape acts as a right click: the mode ends.
        win.key(Qt::Key_Escape);
        win.key(Qt::Key_Escape);
        win.click(CPoint(-64, -64));
        win.click(CPoint(-128, -64));
        EXPECT_EQ(doc->GetShapeList()->GetCount(), 1);
    }
    delete doc;
}

TEST_F(DrawingViews, FitOnePolylineSegmentClearAllAndCopiedSymbolsOffTheGrid)
{
    writeRecycleJob();
    vq4::LoadJobSymbolTable();
    auto* doc = new vq4::NkSymbolDoc;
    {
        DrawingViewHost win(new vq4::NkSymbolView);
        win.view()->AttachDocument(doc);
        vq4::NkBaseView* v = win.view();
        vq4::NkShapeList* shapes = doc->GetShapeList();

        // Zoom To Fit of an empty drawing changes nothing.
        v->OnCommand(42875);
        EXPECT_EQ(v->GetCurZoom()->GetDimension(), 2048);
        // A drawing 6400 wide and 100 high in the square window: the width governs. Inflated by
        // 6400 / 64 + 1 = 101 on each side: 6602, over the 4096 the window shows at 2048:
        // 6602 * 2048 / 4096 = 3301.
        CRect client;
        v->GetLogClientRect(client);
        ASSERT_EQ(client.Width(), 4096);
        auto* wide = new vq4::NkRect(vq4::GetShapeVals());
        wide->SetExtent(CPoint(-3200, -50), CPoint(3200, 50));
        shapes->AddShape(wide);
        v->OnCommand(42875);
        EXPECT_EQ(v->GetCurZoom()->GetDimension(), 3301);
        EXPECT_EQ(v->GetCurZoom()->GetXOrigin(), 0);
        v->OnCommand(42833);

        // While a shape is dragged the view paints through its buffer: the shape where the drag
        // has it, nothing where it was, the rest white.
        auto* box = new vq4::NkRect(vq4::GetShapeVals());
        box->SetExtent(CPoint(-1600, -1600), CPoint(-1280, -1280));
        shapes->AddShape(box);
        win.press(CPoint(-1600, -1440));
        win.move(CPoint(-1280, -1440));
        win.move(CPoint(-960, -1440));
        const QImage dragging = win.picture("viewframe4-dragging");
        EXPECT_TRUE(win.darkAt(dragging, CPoint(-960, -1440)));
        EXPECT_FALSE(win.darkAt(dragging, CPoint(-1600, -1440), 1));
        EXPECT_FALSE(win.darkAt(dragging, CPoint(1000, 1000), 1));
        win.release(CPoint(-960, -1440));
        EXPECT_EQ(box->GetLeft(), -960);
        shapes->RemoveShape(box);
        delete box;

        // A polyline of one segment becomes a plain line.
        ASSERT_TRUE(v->OnCommand(42788));
        win.click(CPoint(-640, 640));
        win.move(CPoint(640, 640));
        win.click(CPoint(640, 640));
        win.click(CPoint(640, 640), Qt::RightButton);
        win.click(CPoint(0, 0), Qt::RightButton);
        ASSERT_EQ(shapes->GetCount(), 2);
        EXPECT_TRUE(dynamic_cast<vq4::NkLine*>(shapes->GetLastShape()));

        // A symbol at (70, -70) copied with a click at (320, 320) on grid 32 keeps its offset
        // from the grid: (320 + 6, 320 - 6).
        vq4::NkAssembly* picture = vq4::GetSymbolTable()->FindAssembly("Inlet", 1);
        ASSERT_TRUE(picture);
        auto* symbol = new vq4::NkAssemblySymbol(vq4::GetShapeVals(), picture);
        symbol->SetLocation(CPoint(70, -70));
        shapes->AddShape(symbol);
        v->SetHilite(symbol);
        ASSERT_TRUE(v->OnCommand(42844));
        win.click(CPoint(320, 320));
        ASSERT_EQ(shapes->GetCount(), 4);
        auto* copy = dynamic_cast<vq4::NkAssemblySymbol*>(shapes->GetLastShape());
        ASSERT_TRUE(copy && copy != symbol);
        EXPECT_EQ(copy->GetLocation(), CPoint(326, 314));

        // Clear All answered No keeps every shape; Yes empties the drawing, unmodified.
        host().queueAnswer(tav::IdNo);
        ASSERT_TRUE(v->OnCommand(42784));
        EXPECT_EQ(shapes->GetCount(), 4);
        host().queueAnswer(tav::IdYes);
        ASSERT_TRUE(v->OnCommand(42784));
        EXPECT_EQ(shapes->GetCount(), 0);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(v->OnCommand(42784)); // nothing left to clear: disabled
    }
    delete doc;
}

TEST_F(DrawingViews, ACopiedUnitKeepsItsGridOffsetAndTakesTheData)
{
    writeSplitJob();
    auto* doc = new vq4::NkFSheetDoc;
    {
        DrawingViewHost win(new vq4::NkFSheetView);
        win.view()->AttachDocument(doc);
        auto* v = win.as<vq4::NkFSheetView>();
        showWholeJob(v);
        vq4::NkFGroupAssembly* group = doc->GetFSheetAssembly();
        vq4::NkUnitOp* splitter = group->FindUnitOp(1);
        ASSERT_TRUE(splitter);
        // Off the grid by (600 % 32, 0) = (24, 0): the copy at the click (1600, -1600) + (24, 0).
        ASSERT_EQ(splitter->GetLocation(), CPoint(600, 0));
        v->SetHilite(splitter);
        ASSERT_TRUE(v->OnCommand(42878));
        win.click(CPoint(1600, -1600));
        vq4::NkUnitOp* copy = nullptr;
        for (POSITION pos = group->GetUnitOpList()->GetHeadPosition(); pos;) {
            vq4::NkUnitOp* u = group->GetUnitOpList()->GetNextUnitOp(pos);
            if (u->GetLocation() == CPoint(1624, -1600))
                copy = u;
        }
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->GetRecID(), splitter->GetRecID());
        EXPECT_NE(copy->GetUserID(), splitter->GetUserID());
        // Its data are the splitter's fractions (0.2, 0.3, 0.5) under its own identity.
        vq4::UnitOpInput store(CFile::modeRead);
        std::unique_ptr<vq4::UnitOpDataArray> data(store.LoadData(copy->GetRecID(), 0, "", ""));
        ASSERT_TRUE(data);
        EXPECT_NEAR(data->GetParameter(3), 0.2, 1e-6);
        EXPECT_NEAR(data->GetParameter(5), 0.5, 1e-6);
        EXPECT_EQ(unsigned(data->GetUnitOpID()->m_recID), copy->GetRecID());
        doc->SetModifiedFlag(0);
    }
    delete doc;
}

TEST_F(DrawingViews, ANewFlowGroupNamedLikeAUnitTypeIsStoredWithFG)
{
    writeRecycleJob();
    vq4::GetUnitOpTable()->AddAssembly(
        new vq4::NkUnitOpAssembly("Mixer", 1, new vq4::NkShapeList, 0));
    vq4::NkFGroupDoc doc;
    doc.SetModifiedFlag(1);
    host().queueAnswer(tav::IdYes);
    answerName("Mixer");
    QApplication::processEvents();
    host().clear();
    ASSERT_EQ(doc.SaveModified(), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetEditMode(), vq4::EDIT_CHANGE);
    EXPECT_TRUE(vq4::GetFGroupTable()->FindAssembly("Mixer-FG", doc.GetAssembly()->GetSeqNo()));
    EXPECT_EQ(doc.GetTitle().rfind("Edit Flow Group", 0), 0u);
    // The unit type that stands for the group was made and announced.
    EXPECT_TRUE(shown("A unitOp named Mixer-FG has been created"));
    // Saved again: no name asked, the entry replaced.
    doc.SetModifiedFlag(1);
    host().queueAnswer(tav::IdYes);
    ASSERT_EQ(doc.SaveModified(), 1);
    EXPECT_EQ(doc.GetAssembly()->GetAssemblyName(), "Mixer-FG");
}
