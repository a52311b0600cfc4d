// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The palettes in their windows on the offscreen platform: the main palette files of the
/// program's data read into a flowsheet palette, a click on a tile reaching the view, the
/// tooltip after the mouse rests, the page-size and palette-settings dialogs, and the main
/// window's workspace.
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/CMDIClientWnd.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/tests/MainPalette.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/VqxRes.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "flowsheet_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        auto* a = new QApplication(argc, argv);
        tav::installQtDisplayMetrics();
        tav::installQtImageLoader();
        return a;
    }();
    return *instance;
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

/// Runs act on the modal window of type W once it shows.
template <class W>
void whenShown(std::function<void(W&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(*window);
    });
}

/// Installs a host for the length of a test.
struct HostScope
{
    explicit HostScope(tav::Host& host) { tav::setHost(&host); }
    ~HostScope() { tav::setHost(nullptr); }
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;
};

const std::string symbolFolder = std::string(TAV_SOURCE_DIR) + "/data/symbols";
const std::string paletteFolder = std::string(TAV_SOURCE_DIR) + "/data/palettes";

class PaletteWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
        m_document.SetTitle("Palettes");
        m_document.OnNewDocument();
    }

    tav::test::TempHome m_home;
    DI_Document m_document;
};

/// The unit type each unit tile must place, by its tooltip (the unit keywords' types); the feed
/// and product flags stand for no unit.
int expectedUnitType(const std::string& tooltip)
{
    static const std::map<std::string, int> types = {
        {"Flash drum", 4},
        {"Mixer", 3},
        {"Divider", 1},
        {"Heat exchanger", 7},
        {"Pump", 8},
        {"Valve", 6},
        {"Compressor", 17},
        {"Expander", 19},
        {"Column", 14},
        {"Feed", 0},
        {"Product", 0},
        {"Control valve", 58},
        {"Pressure node", 63},
        {"Controller", 15},
        {"PID controller", 59},
        {"Shortcut column", 14},
        {"Distillation tower", 20},
    };
    const auto it = types.find(tooltip);
    return it == types.end() ? -1 : it->second;
}

TEST_F(PaletteWindow, MainPaletteFilesHoldTheUnitSymbolsAndTools)
{
    // TAV_WRITE_PALETTES=1 writes the files anew from the palette builder.
    if (const char* write = std::getenv("TAV_WRITE_PALETTES"); write && *write == '1') {
        EXPECT_TRUE(tav::test::writeMainPaletteFiles(paletteFolder, symbolFolder).empty());
    }
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        DI_Palette palette;
        std::string path = paletteFolder + "/pfd" + std::to_string(kind) + ".dis";
        ASSERT_TRUE(palette.Load(path));
        const auto size = tav::test::mainPaletteTileSize(kind);
        EXPECT_EQ(palette.GetButtonSize().cx, size.button);
        const auto& symbols = tav::test::mainPaletteSymbols();
        ASSERT_EQ(palette.GetTileCount(), static_cast<int>(1 + symbols.size() + 4));
        EXPECT_NE(dynamic_cast<DI_SelectTool*>(palette.GetTileTool(0)), nullptr);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            DI_SymbolComp* symbol = palette.GetTileSymbol(static_cast<int>(i + 1));
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(symbol->GetName(), symbols[i].first);
            EXPECT_FALSE(symbol->GetPins().empty());
            EXPECT_EQ(palette.GetTileTooltip(palette.GetItemID(static_cast<int>(i + 1))),
                      symbols[i].second);
            EXPECT_EQ(tav::GetUnitTypeFromSymbolName(symbol->GetName()),
                      expectedUnitType(symbols[i].second))
                << symbol->GetName();
        }
        // Every tile has a picture of its own: not all button face.
        const tav::Bitmap* well = palette.GetImageWell();
        ASSERT_NE(well, nullptr);
        for (int t = 0; t < palette.GetTileCount(); ++t) {
            int drawn = 0;
            for (int y = 0; y < well->height; ++y)
                for (int x = t * size.image; x < (t + 1) * size.image; ++x)
                    drawn += (well->pixels[static_cast<std::size_t>(y * well->width + x)] |
                              0xFF000000u) != 0xFFC0C0C0u;
            EXPECT_GT(drawn, 10) << "tile " << t;
        }
        // The sub-palettes of the palette table: their symbols with pins, in order.
        for (const tav::test::SubPaletteFile& file : tav::test::subPaletteFiles()) {
            SCOPED_TRACE(file.base);
            DI_Palette sub;
            std::string subPath = paletteFolder + "/" + file.base + std::to_string(kind) + ".dis";
            ASSERT_TRUE(sub.Load(subPath));
            EXPECT_EQ(sub.GetButtonSize().cx, size.button);
            ASSERT_EQ(sub.GetTileCount(), static_cast<int>(file.symbols.size()));
            for (std::size_t i = 0; i < file.symbols.size(); ++i) {
                DI_SymbolComp* symbol = sub.GetTileSymbol(static_cast<int>(i));
                ASSERT_NE(symbol, nullptr);
                EXPECT_EQ(symbol->GetName(), file.symbols[i].first);
                EXPECT_FALSE(symbol->GetPins().empty());
                EXPECT_EQ(sub.GetTileTooltip(sub.GetItemID(static_cast<int>(i))),
                          file.symbols[i].second);
                EXPECT_EQ(tav::GetUnitTypeFromSymbolName(symbol->GetName()),
                          expectedUnitType(file.symbols[i].second))
                    << symbol->GetName();
            }
        }
    }
}

TEST_F(PaletteWindow, StandardToolsFillElevenTilesInOrder)
{
    static_cast<void>(GetVQ5ResourceHandle());
    DI_Palette palette;
    palette.AddStandardTools();
    ASSERT_EQ(palette.GetTileCount(), 11);
    const char* const tips[] = {"Select",  "Rotate", "Rectangle", "Ellipse", "Line", "Multi-line",
                                "Polygon", "Text",   "Inlet",     "Outlet",  "Link"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(palette.GetItemID(i), 0xDEFFu + static_cast<unsigned>(i));
        EXPECT_EQ(palette.GetTileTooltip(palette.GetItemID(i)), tips[i]);
    }
    EXPECT_NE(dynamic_cast<DI_RotateTool*>(palette.GetTileTool(1)), nullptr);
    auto* link = dynamic_cast<DI_CompTool*>(palette.GetTileTool(10));
    ASSERT_NE(link, nullptr);
    EXPECT_NE(dynamic_cast<DI_LinkComp*>(link->GetComponent()), nullptr);
    EXPECT_EQ(palette.GetWindowSize().cy, 11 + 3 + 35 * 6 + 1);
}

TEST_F(PaletteWindow, ClickingATileReachesTheViewAndTheMouseRestShowsItsTip)
{
    auto* view = new DI_View(&m_document);
    QWidget frame;
    view->setParent(&frame);
    ZK_Palette* palette = ZK_CreateMainPalette(nullptr, 1, 2);
    ASSERT_NE(palette, nullptr) << "data/palettes is laid beside the program";
    DI_PaletteWnd window(palette, &frame);
    window.setView(view);
    int posted = 0;
    window.onPost = [&posted](unsigned message, unsigned, long) {
        posted += message == DI_WM_SYMBOLDIALOG;
    };
    window.show();
    EXPECT_EQ(window.width(), palette->GetWindowSize().cx);

    CRect drum;
    palette->GetTileRect(&drum, 1);
    const QPoint at((drum.left + drum.right) / 2, (drum.top + drum.bottom) / 2);
    mouse(&window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(&window, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(view->GetCurrentPaletteCommand(), palette->GetItemID(1));
    EXPECT_EQ(posted, 0);

    palette->SetTipDelay(50);
    mouse(&window, QEvent::MouseMove, at, Qt::NoButton);
    wait(200);
    ASSERT_NE(window.tipWindow(), nullptr);
    EXPECT_TRUE(window.tipWindow()->isVisible());
    EXPECT_EQ(window.tipWindow()->windowTitle(), QStringLiteral("Flash drum"));
    EXPECT_EQ(window.tipWindow()->GetShownItem(), 1);
    // A press hides it.
    mouse(&window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    EXPECT_FALSE(window.tipWindow()->isVisible());
    mouse(&window, QEvent::MouseButtonRelease, at, Qt::LeftButton);

    // The select tile asks for the symbol dialog.
    CRect select;
    palette->GetTileRect(&select, 0);
    const QPoint s(select.left + 5, select.top + 5);
    mouse(&window, QEvent::MouseButtonPress, s, Qt::LeftButton);
    mouse(&window, QEvent::MouseButtonRelease, s, Qt::LeftButton);
    EXPECT_EQ(posted, 1);
}

TEST_F(PaletteWindow, MissingMainPaletteFileIsReportedByName)
{
    tav::HeadlessHost host;
    const HostScope scoped(host);
    tav::setProgramDirectory(m_home.path());
    EXPECT_EQ(ZK_CreateMainPalette(nullptr, 0, 2), nullptr);
    ASSERT_FALSE(host.boxes().empty());
    EXPECT_NE(host.boxes().back().text.find("Error reading main palette file.\n"),
              std::string::npos);
    EXPECT_NE(host.boxes().back().text.find("pfd0.dis"), std::string::npos);
    tav::setProgramDirectory(TAV_PROGRAM_DIR);
}

TEST_F(PaletteWindow, DocumentPaletteWindowSitsAtTheFramesCornerWithItsTiles)
{
    tav::HeadlessHost host;
    const HostScope scoped(host);
    static_cast<void>(GetVQ5ResourceHandle());
    const std::string mainFile = paletteFolder + "/pfd1.dis";
    const std::string damaged = m_home.path() + "/damaged.dis";
    std::ofstream(damaged) << "not a palette";
    const int standardTiles = 11, mainTiles = 1 + 11 + 4;
    struct Case
    {
        bool symbol;
        std::string file;
        int tiles;
        bool reported;
    };
    // A symbol is drawn with the standard tools whatever palette file the document names; a
    // diagram reads its own palette file, a damaged one named to the user.
    const Case cases[] = {{true, "", standardTiles, false},
                          {true, mainFile, standardTiles, false},
                          {false, "", standardTiles, false},
                          {false, mainFile, mainTiles, false},
                          {false, damaged, standardTiles, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.symbol ? " symbol" : " diagram"));
        const std::size_t boxes = host.boxes().size();
        std::unique_ptr<DI_Document> document;
        if (c.symbol)
            document = std::make_unique<DI_SymbolDocument>();
        else
            document = std::make_unique<DI_Document>();
        ASSERT_TRUE(document->OnNewDocument());
        if (!c.file.empty())
            document->ZKReplacePalette(c.file);
        QWidget frame;
        frame.setGeometry(120, 90, 500, 400);
        frame.show();
        std::unique_ptr<DI_PaletteWnd> window(DI_CreatePaletteWindow(*document, &frame));
        ASSERT_NE(window, nullptr);
        DI_Palette* palette = window->palette();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), frame.mapToGlobal(QPoint(1, 1)));
        EXPECT_EQ(palette->GetTileCount(), c.tiles);
        EXPECT_EQ(palette->GetCaptionColor(), RGB(0, 0, 128));
        EXPECT_EQ(host.boxes().size() > boxes, c.reported);
        if (c.reported) {
            EXPECT_NE(host.boxes().back().text.find("damaged.dis"), std::string::npos);
        }
        if (c.tiles != standardTiles)
            continue;
        // Tiles of 38 x 36 in two columns: (38 - 1) x 2 + 3 + 3 + 1 wide, six rows of 36 - 1
        // under the 11-pixel title strip and over the 3-pixel bottom border.
        EXPECT_EQ(palette->GetColumns(), 2);
        EXPECT_EQ(palette->GetButtonSize(), CSize(38, 36));
        EXPECT_EQ(window->size(), QSize(81, 11 + 35 * 6 + 3 + 1));
        // A click on the rectangle tile reaches the window's owner.
        unsigned command = 0;
        window->onCommand = [&command](unsigned id) { command = id; };
        CRect tile;
        palette->GetItemRect(2, &tile);
        const QPoint at((tile.left + tile.right) / 2, (tile.top + tile.bottom) / 2);
        mouse(window.get(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(window.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
        EXPECT_EQ(command, palette->GetItemID(2));
        EXPECT_NE(dynamic_cast<DI_CompTool*>(palette->GetToolByID(command)), nullptr);
    }
}

TEST_F(PaletteWindow, PageSizeFactorIsPreviewedAndCancelPutsItBack)
{
    auto* view = new DI_View(&m_document);
    QWidget frame;
    view->setParent(&frame);
    DI_SetPageSizeFactor(3);
    DI_ApplyPageSizeFactor(*view, 3);
    m_document.SetModifiedFlag(false);
    const float width3 = m_document.GetPageWidth();

    whenShown<DI_PageSizeDlg>([](DI_PageSizeDlg& dialog) {
        QSlider* slider = dialog.slider();
        EXPECT_EQ(slider->minimum(), 1);
        EXPECT_EQ(slider->maximum(), 20);
        EXPECT_EQ(slider->value(), 3);
        slider->setValue(3); // the factor applied already: nothing happens
        slider->setValue(5);
        EXPECT_EQ(dialog.m_applied, 5);
        EXPECT_EQ(dialog.itemText(1053), "5");
        static_cast<QDialog&>(dialog).reject();
    });
    bool modifiedDuringPreview = false;
    QTimer::singleShot(0, [&] { modifiedDuringPreview = m_document.IsModified(); });
    EXPECT_FALSE(DI_OnPageSizeFactor(*view));
    EXPECT_FLOAT_EQ(DI_GetPageSizeFactor(), 3.0f);
    EXPECT_FLOAT_EQ(m_document.GetPageWidth(), width3);

    whenShown<DI_PageSizeDlg>([](DI_PageSizeDlg& dialog) {
        dialog.slider()->setValue(6);
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(DI_OnPageSizeFactor(*view));
    EXPECT_FLOAT_EQ(DI_GetPageSizeFactor(), 6.0f);
    EXPECT_FLOAT_EQ(m_document.GetPageWidth(), width3 * 2);
    EXPECT_TRUE(m_document.IsModified());
    const CSize size = m_document.GetDiagSize();
    EXPECT_EQ(size.cx, static_cast<int>(DI_ScreenPixelsPerInchX() * width3 * 2));

    // The scale starts at the caller's minimum.
    DI_PageSizeDlg dialog(view);
    dialog.m_minimum = 4;
    dialog.m_factor = 4;
    whenShown<DI_PageSizeDlg>([](DI_PageSizeDlg& d) {
        EXPECT_EQ(d.slider()->minimum(), 4);
        EXPECT_EQ(d.itemText(1054), "4");
        static_cast<QDialog&>(d).reject();
    });
    dialog.DoModal();
    DI_SetPageSizeFactor(3);
}

TEST_F(PaletteWindow, PaletteSettingsExchangeAndRefuseBadColumns)
{
    tav::HeadlessHost host;
    const HostScope scoped(host);
    DI_PaletteSettingsDlg dialog;
    dialog.m_mainColumns = 2;
    dialog.m_tileSize = 1;
    dialog.m_mainPosition = 3;
    dialog.m_subColumns = 4;
    dialog.m_subPosition = 0;
    whenShown<DI_PaletteSettingsDlg>([](DI_PaletteSettingsDlg& d) {
        EXPECT_TRUE(d.itemAs<QRadioButton>(1005)->isChecked());
        EXPECT_TRUE(d.itemAs<QRadioButton>(1024)->isChecked());
        d.itemAs<QLineEdit>(1029)->setText("101");
        static_cast<QDialog&>(d).accept(); // refused: the dialog stays open
        EXPECT_TRUE(d.isVisible());
        d.itemAs<QLineEdit>(1029)->setText("3");
        d.itemAs<QRadioButton>(1020)->setChecked(true);
        d.itemAs<QRadioButton>(1027)->setChecked(true);
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_mainColumns, 3);
    EXPECT_EQ(dialog.m_tileSize, 2);
    EXPECT_EQ(dialog.m_subPosition, 2);
    EXPECT_EQ(dialog.m_subColumns, 4);
}

TEST_F(PaletteWindow, WorkspaceIsPaintedAndRightClickOpensTheFirstMenu)
{
    QMainWindow main;
    auto* area = new QMdiArea();
    main.setCentralWidget(area);
    QMenu* file = main.menuBar()->addMenu("&File");
    file->addAction("&New");
    main.menuBar()->addMenu("&Edit");
    main.resize(400, 300);
    CMDIClientWnd client;
    ASSERT_TRUE(client.SubclassWindow(area));
    EXPECT_FALSE(client.SubclassWindow(area));
    main.show();
    QApplication::processEvents();
    // No workspace strings: only the workspace colour.
    EXPECT_EQ(CMDIClientWnd::WorkspaceText(), "");
    const QImage image = area->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(),
              area->viewport()->palette().color(QPalette::Dark).rgb());
    mouse(area->viewport(), QEvent::MouseButtonPress, QPoint(200, 150), Qt::RightButton);
    ASSERT_EQ(client.LastContextMenu(), file);
    EXPECT_TRUE(file->isVisible());
    file->close();
}

} // namespace

TEST_F(PaletteWindow, SubPalettesComeFromTheShippedPaletteTable)
{
    m_document.ReadAvailablePaletteTable();
    int position = -1;
    // The main palette's entry is the one without a tile name; then the valves and the columns.
    const TileToSubPaletteMap* main = m_document.GetTileToSubPaletteMap("", position);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(position, 0);
    EXPECT_STREQ(main->ProgramFile(1), "pfd1.dis");
    ASSERT_NE(m_document.GetTileToSubPaletteMap("valve", position), nullptr);
    EXPECT_EQ(position, 1);
    // A program sub-palette is numbered by its entry's position times 100; it opens no further
    // sub-palettes.
    const std::unique_ptr<ZK_Palette> valves(
        ZK_CreateSubPalette(nullptr, m_document, "VALVE", 1, 2, true));
    ASSERT_NE(valves, nullptr);
    EXPECT_EQ(valves->GetPaletteNumber(), 100);
    EXPECT_EQ(valves->GetSubPalettesOff(), 1);
    EXPECT_EQ(valves->GetTileCount(), 5);
    const std::unique_ptr<ZK_Palette> columns(
        ZK_CreateSubPalette(nullptr, m_document, "shortcut_column", 0, 0, true));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->GetPaletteNumber(), 200);
    EXPECT_EQ(columns->GetButtonSize().cx, tav::test::mainPaletteTileSize(0).button);
    // No data palettes are installed; a tile without an entry, or no tile, has none.
    EXPECT_EQ(ZK_CreateSubPalette(nullptr, m_document, "VALVE", 1, 2, false), nullptr);
    EXPECT_EQ(ZK_CreateSubPalette(nullptr, m_document, "FLASH", 1, 2, true), nullptr);
    EXPECT_EQ(ZK_CreateSubPalette(nullptr, m_document, "", 1, 2, true), nullptr);
}
