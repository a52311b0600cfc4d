// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram's dialogs and pictures on the offscreen platform: grid size, page setup and
/// printer setup with what they put into the document, the print preview's page, pictures made
/// from packed bitmaps, picture objects and resources, and the palette on minimising.
#include "basekit/SysSettings.h"
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Palette.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/tests/RecordingDC.h"
#include "platform/Host.h"
#include "resources/VqxRes.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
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
        tav::installQtPrinter();
        return a;
    }();
    return *instance;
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

void press(tav::res::ResourceDialog& d, int id)
{
    auto* button = d.itemAs<QPushButton>(id);
    ASSERT_NE(button, nullptr);
    button->click();
}

bool checked(tav::res::ResourceDialog& d, int id)
{
    auto* button = d.itemAs<QAbstractButton>(id);
    return button && button->isChecked();
}

/// A document whose page follows the program's printer, as the flowsheet's does.
class DialogPrinterDocument : public DI_Document
{
public:
    bool FollowsPrinter() const override { return true; }
};

class DiagramDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        tav::installQtPrinter();
        tav::headlessHost().clear();
    }
    tav::test::TempHome home;
};

TEST_F(DiagramDialogs, GridSizeTakesValuesFromAHundredthToOneInch)
{
    DI_GridSizeDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Grid Size");
    bool stayed = false;
    whenShown<DI_GridSizeDlg>([&](DI_GridSizeDlg& d) {
        EXPECT_EQ(d.itemText(103), "0.25");
        EXPECT_EQ(d.itemText(104), "0.25");
        d.setItemText(103, "2");
        press(d, 1);
        stayed = d.isVisible();
        d.setItemText(103, "0.5");
        d.setItemText(104, "0.01");
        press(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "Please enter a number between 0.01 and 1.");
    EXPECT_FLOAT_EQ(dialog.m_gridX, 0.5f);
    EXPECT_FLOAT_EQ(dialog.m_gridY, 0.01f);
}

TEST_F(DiagramDialogs, PageSetupRoundTripsIntoTheDocumentAndProfile)
{
    DI_Document document;
    document.ApplyPageSetup(0.5f, 0.25f, 1.0f, 0.75f, 1, 1, 0);
    whenShown<DI_PageSetupDlg>([](DI_PageSetupDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Page Setup");
        // Bottom, left, right and top fields, in inches.
        EXPECT_EQ(d.itemText(209), "0.75");
        EXPECT_EQ(d.itemText(210), "0.5");
        EXPECT_EQ(d.itemText(211), "0.25");
        EXPECT_EQ(d.itemText(212), "1");
        EXPECT_TRUE(checked(d, 213));
        EXPECT_TRUE(checked(d, 215));
        EXPECT_FALSE(checked(d, 217));
        // Orientation and units are two groups: choosing one leaves the other.
        d.itemAs<QRadioButton>(214)->click();
        d.itemAs<QRadioButton>(216)->click();
        EXPECT_FALSE(checked(d, 213));
        EXPECT_TRUE(checked(d, 216));
        EXPECT_TRUE(checked(d, 214));
        d.itemAs<QCheckBox>(217)->setChecked(true);
        // Centimetres: 2.54 cm is 1 inch, 1.27 cm half an inch, 5.08 cm two inches.
        d.setItemText(210, "2.54");
        d.setItemText(211, "1.27");
        d.setItemText(212, "0");
        d.setItemText(209, "5.08");
        press(d, 1);
    });
    ASSERT_TRUE(DI_OnFilePageSetup(document));
    EXPECT_NEAR(document.GetLeftMargin(), 1.0f, 1e-6);
    EXPECT_NEAR(document.GetRightMargin(), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(document.GetTopMargin(), 0.0f);
    EXPECT_NEAR(document.GetBottomMargin(), 2.0f, 1e-6);
    EXPECT_EQ(document.GetOrientation(), 2);
    EXPECT_EQ(document.IsInchUnits(), 0);
    EXPECT_EQ(document.IsWysiwyg(), 1);
    // Landscape: 11.5 x 3 inches wide, 8.5 x 3 high.
    EXPECT_FLOAT_EQ(document.GetPageWidth(), 34.5f);
    EXPECT_FLOAT_EQ(document.GetPageHeight(), 25.5f);
    EXPECT_EQ(GetSysInt("Settings", "Orientation", 0), 2);
    EXPECT_EQ(GetSysInt("Settings", "Inch", 1), 0);
    EXPECT_EQ(GetSysInt("Settings", "wysiwyg", 0), 1);
    std::string text;
    GetSysString(text, "Settings", "Left", "");
    EXPECT_EQ(text, "1.0000");
    GetSysString(text, "Settings", "Bottom", "");
    EXPECT_EQ(text, "2.0000");

    // Shown again in centimetres and confirmed unchanged, the margins stay what they were.
    whenShown<DI_PageSetupDlg>([](DI_PageSetupDlg& d) {
        EXPECT_EQ(d.itemText(210), "2.54");
        EXPECT_EQ(d.itemText(209), "5.08");
        press(d, 1);
    });
    ASSERT_TRUE(DI_OnFilePageSetup(document));
    EXPECT_NEAR(document.GetLeftMargin(), 1.0f, 1e-6);
    EXPECT_NEAR(document.GetBottomMargin(), 2.0f, 1e-6);

    // A cancelled dialog changes nothing.
    whenShown<DI_PageSetupDlg>([](DI_PageSetupDlg& d) {
        d.setItemText(210, "9");
        d.itemAs<QRadioButton>(213)->click();
        press(d, 2);
    });
    EXPECT_FALSE(DI_OnFilePageSetup(document));
    EXPECT_NEAR(document.GetLeftMargin(), 1.0f, 1e-6);
    EXPECT_EQ(document.GetOrientation(), 2);
}

TEST_F(DiagramDialogs, PageSetupUnitSwitchConvertsTheMarginsShown)
{
    DI_Document document;
    document.ApplyPageSetup(1.0f, 1.0f, 1.0f, 1.0f, 1, 1, 1);
    whenShown<DI_PageSetupDlg>([](DI_PageSetupDlg& d) {
        d.itemAs<QRadioButton>(216)->click(); // 1 inch shows as 2.54 cm
        EXPECT_EQ(d.itemText(210), "2.54");
        d.itemAs<QRadioButton>(215)->click(); // and back
        EXPECT_EQ(d.itemText(210), "1");
        d.itemAs<QRadioButton>(215)->click(); // the unit in force: nothing changes
        EXPECT_EQ(d.itemText(210), "1");
        d.itemAs<QRadioButton>(216)->click();
        press(d, 1);
    });
    ASSERT_TRUE(DI_OnFilePageSetup(document));
    EXPECT_NEAR(document.GetLeftMargin(), 1.0f, 1e-6);
    EXPECT_NEAR(document.GetTopMargin(), 1.0f, 1e-6);
    EXPECT_EQ(document.IsInchUnits(), 0);
}

TEST_F(DiagramDialogs, PrintSetupMakesThePageThePrintersPaper)
{
    QPrinter& printer = tav::applicationPrinter();
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    DialogPrinterDocument document;
    whenShown<DI_PrintSetupDlg>([](DI_PrintSetupDlg& d) {
        auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        d.accept();
    });
    ASSERT_TRUE(DI_OnFilePrintSetup(document));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(document.GetOrientation(), 2);
    // A4 is 21 x 29.7 cm: 29.7 / 2.54 x 3 = 35.0787 inches wide and 21 / 2.54 x 3 = 24.8031
    // high in landscape; at 96 pixels per inch the diagram becomes 3367 x 2381 pixels.
    EXPECT_NEAR(document.GetPageWidth(), 35.0787f, 1e-3);
    EXPECT_NEAR(document.GetPageHeight(), 24.8031f, 1e-3);
    EXPECT_EQ(document.GetDiagSize(), (CSize {3367, 2381}));

    // Set up again without a change: a page that equals the diagram leaves it alone.
    whenShown<DI_PrintSetupDlg>([](DI_PrintSetupDlg& d) { d.accept(); });
    ASSERT_TRUE(DI_OnFilePrintSetup(document));
    EXPECT_EQ(document.GetDiagSize(), (CSize {3367, 2381}));

    // Cancelled: nothing changes.
    whenShown<DI_PrintSetupDlg>([](DI_PrintSetupDlg& d) { d.reject(); });
    EXPECT_FALSE(DI_OnFilePrintSetup(document));
    EXPECT_EQ(document.GetDiagSize(), (CSize {3367, 2381}));
    printer.setPageOrientation(QPageLayout::Portrait);
}

class DiagramPreview : public DiagramDialogs
{
protected:
    void SetUp() override
    {
        DiagramDialogs::SetUp();
        ASSERT_TRUE(document.OnNewDocument());
        view = new DI_View(&document);
        frame = std::make_unique<DI_Frame>(view);
        frame->resize(600, 400);
        frame->show();
        view->OnInitialUpdate();
        QApplication::processEvents();
    }

    DI_Document document;
    DI_View* view = nullptr;
    std::unique_ptr<DI_Frame> frame;
};

TEST_F(DiagramPreview, PreviewShowsTheOnePagePrinted)
{
    int pages = -1;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        auto* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        pages = preview->pageCount();
        d.reject();
    });
    EXPECT_TRUE(view->OnCmdMsg(57609));
    EXPECT_EQ(pages, 1);
    // The page followed the preview printer's orientation.
    const int expected =
        tav::applicationPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    EXPECT_EQ(document.GetOrientation(), expected);
}

TEST_F(DiagramPreview, MinimisingHidesThePalette)
{
    QWidget palette;
    palette.show();
    view->SetPaletteWindow(&palette);
    frame->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(palette.isVisible());
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(palette.isVisible());
}

/// Paints a graphic on a white image.
QImage paint(DI_Graphic& graphic, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DI_PainterDC dc(&painter, false);
    graphic.Draw(&dc);
    painter.end();
    return image;
}

void put32(DI_PackedDIB& d, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

/// A packed bitmap's 40-byte information header.
DI_PackedDIB dibHeader(int width, int height, int bits, std::uint32_t colours)
{
    DI_PackedDIB d(40, 0);
    put32(d, 0, 40);
    put32(d, 4, std::uint32_t(width));
    put32(d, 8, std::uint32_t(height));
    d[12] = 1; // planes
    d[14] = std::uint8_t(bits);
    put32(d, 32, colours);
    return d;
}

// The colour table's size after a packed bitmap's header, by the bitmap format: 2^n entries of
// 4 bytes (3 after a 12-byte core header), the colours-used count when it is given, none for 24
// bits unless a count is given; a 24-bit picture with such a table has its rows after it.
TEST_F(DiagramDialogs, ColourTableSizesOfPackedBitmaps)
{
    EXPECT_EQ(ColorTableBytes(1, 4), 8);
    EXPECT_EQ(ColorTableBytes(4, 4), 64);
    EXPECT_EQ(ColorTableBytes(8, 3), 768);
    EXPECT_EQ(ColorTableBytes(24, 4), 0);
    EXPECT_EQ(ColorTableBytes(32, 4), 0);
    struct Case
    {
        int bits;
        std::uint32_t used;
        std::size_t bytes;
    } cases[] = {{1, 0, 8}, {4, 0, 64}, {8, 0, 1024}, {8, 16, 64}, {24, 0, 0}, {24, 2, 8}};
    for (const Case& c : cases) {
        const DI_PackedDIB d = dibHeader(2, 2, c.bits, c.used);
        EXPECT_EQ(DIBColorTableSize(d.data(), d.size()), c.bytes) << c.bits << " " << c.used;
    }
    DI_PackedDIB core(12, 0);
    put32(core, 0, 12);
    core[10] = 4; // bits per pixel of a core header
    EXPECT_EQ(DIBColorTableSize(core.data(), core.size()), 48u);

    // 24 bits with a two-colour table in front of its single pixel (red).
    DI_PackedDIB rgb = dibHeader(1, 1, 24, 2);
    for (std::uint8_t b : {1, 2, 3, 0, 4, 5, 6, 0})
        rgb.push_back(b);
    for (std::uint8_t b : {0, 0, 255, 0})
        rgb.push_back(b);
    DI_BitmapGraphic graphic(0, 0, std::move(rgb));
    ASSERT_NE(graphic.GetBitmap(), nullptr);
    const tav::Bitmap* picture = graphic.GetBitmap()->GetSafeHandle();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels.at(0) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(DiagramDialogs, PictureFromPackedBitmapsDrawsItsPixels)
{
    struct Case
    {
        const char* what;
        DI_PackedDIB dib;
        std::vector<std::pair<QPoint, QColor>> pixels; // offsets from the corner
        int width, height;
    };
    // 24 bits, 2 x 2, rows from the bottom, each padded to 8 bytes; pixels are blue, green,
    // red. Top row red, green; bottom row blue, white.
    DI_PackedDIB rgb = dibHeader(2, 2, 24, 0);
    for (std::uint8_t b : {255, 0, 0, 255, 255, 255, 0, 0})
        rgb.push_back(b);
    for (std::uint8_t b : {0, 0, 255, 0, 255, 0, 0, 0})
        rgb.push_back(b);
    // 1 bit, 8 x 1, two colours (black, yellow): 0xA0 is 1010 0000, yellow at x = 0 and 2.
    DI_PackedDIB mono = dibHeader(8, 1, 1, 2);
    for (std::uint8_t b : {0, 0, 0, 0, 0, 255, 255, 0})
        mono.push_back(b);
    for (std::uint8_t b : {0xA0, 0, 0, 0})
        mono.push_back(b);
    Case cases[] = {
        {"24 bits",
         rgb,
         {{{0, 0}, QColor(255, 0, 0)},
          {{1, 0}, QColor(0, 255, 0)},
          {{0, 1}, QColor(0, 0, 255)},
          {{1, 1}, QColor(255, 255, 255)}},
         2,
         2},
        {"1 bit",
         mono,
         {{{0, 0}, QColor(255, 255, 0)},
          {{1, 0}, QColor(0, 0, 0)},
          {{2, 0}, QColor(255, 255, 0)},
          {{7, 0}, QColor(0, 0, 0)}},
         8,
         1},
    };
    for (Case& c : cases) {
        DI_BitmapGraphic graphic(10, 20, std::move(c.dib));
        ASSERT_NE(graphic.GetBitmap(), nullptr) << c.what;
        EXPECT_TRUE(c.dib.empty()) << c.what << ": the graphic took the bytes";
        CPoint p0, p1;
        graphic.GetCorners(p0, p1);
        EXPECT_EQ(p1, (CPoint {10 + c.width, 20 + c.height})) << c.what;
        const QImage image = paint(graphic, 40, 40);
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(image.pixelColor(10 + at.x(), 20 + at.y()), colour) << c.what;
        EXPECT_EQ(image.pixelColor(10 + c.width, 20), QColor(Qt::white)) << c.what;
    }
    // A header of another size than 40 and more bytes, or rows cut short: no picture, and the
    // bytes stay with the caller.
    DI_PackedDIB core = dibHeader(2, 2, 24, 0);
    put32(core, 0, 12);
    DI_PackedDIB shortRows = dibHeader(2, 2, 24, 0);
    shortRows.resize(44);
    for (DI_PackedDIB* bad : {&core, &shortRows}) {
        const std::size_t size = bad->size();
        DI_BitmapGraphic none(0, 0, std::move(*bad));
        EXPECT_EQ(none.GetBitmap(), nullptr);
        EXPECT_EQ(bad->size(), size);
    }
}

TEST_F(DiagramDialogs, PictureObjectGoesWithItsLastUser)
{
    static bool deleted = false;
    struct Watched : CBitmap
    {
        using CBitmap::CBitmap;
        ~Watched() override { deleted = true; }
    };
    auto picture = std::make_unique<tav::Bitmap>();
    picture->width = 3;
    picture->height = 2;
    picture->pixels.assign(6, 0xFF102030u);
    auto* object = new Watched(std::move(picture));
    auto first = std::make_unique<DI_BitmapGraphic>(0, 0, object);
    auto second = std::make_unique<DI_BitmapGraphic>(5, 5, object);
    EXPECT_EQ(first->GetBitmap(), object);
    EXPECT_EQ(second->GetBitmap(), object);
    EXPECT_EQ(DI_BitmapGraphic::UseCount(object->GetSafeHandle()), 2);
    first.reset();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(paint(*second, 10, 10).pixelColor(7, 6), QColor(0x10, 0x20, 0x30));
    second.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(DiagramDialogs, PictureDrawingDegradesWithTheDevice)
{
    // A 3 x 2 picture at (10, 20) scaled by 2: the box (20, 40)-(26, 44). A screen stretches;
    // a printer stretches when it can take device-independent pictures, copies unscaled at the
    // corner when it can only copy, and shows nothing otherwise.
    struct DeviceDC : tav::test::RecordingDC
    {
        int caps = 0;
        int GetRasterCaps() const override { return caps; }
    };
    struct Case
    {
        bool printing;
        int caps;
        std::vector<CPoint> expected; // corners of the copy; empty: nothing drawn
    };
    const Case cases[] = {
        {false, 0, {{20, 40}, {26, 44}}},
        {true, RC_STRETCHDIB | RC_BITBLT, {{20, 40}, {26, 44}}},
        {true, RC_BITBLT, {{20, 40}, {23, 42}}},
        {true, 0, {}},
    };
    auto picture = std::make_unique<tav::Bitmap>();
    picture->width = 3;
    picture->height = 2;
    picture->pixels.assign(6, 0xFF000000u);
    CBitmap* object = new CBitmap(std::move(picture));
    DI_BitmapGraphic graphic(10, 20, object);
    graphic.Scale(2, 2, 0, 0);
    for (const Case& c : cases) {
        DeviceDC dc;
        dc.printing = c.printing;
        dc.caps = c.caps;
        graphic.Draw(&dc);
        if (c.expected.empty()) {
            EXPECT_TRUE(dc.calls.empty()) << c.printing << " " << c.caps;
            continue;
        }
        ASSERT_EQ(dc.calls.size(), 1u) << c.printing << " " << c.caps;
        EXPECT_EQ(dc.calls[0].points, c.expected) << c.printing << " " << c.caps;
    }
}

TEST_F(DiagramDialogs, PictureFromResourceDrawsTheResource)
{
    // Picture 5: 32 x 32, background 0xC0C0C0, frame 0x000080 (red 128 in 0x00BBGGRR), no
    // glyph: the frame on the outermost pixels, the background inside.
    const tav::res::ResourceScope resources(GetVQ5ResourceHandle());
    auto graphic = std::make_unique<DI_BitmapGraphic>(4, 4, 5u);
    ASSERT_NE(graphic->GetBitmap(), nullptr);
    EXPECT_TRUE(graphic->GetName().empty());
    CPoint p0, p1;
    graphic->GetCorners(p0, p1);
    EXPECT_EQ(p1, (CPoint {36, 36}));
    // A copy shares the picture and still draws after the original is gone.
    std::unique_ptr<DI_Graphic> copy(graphic->Copy());
    EXPECT_EQ(DI_BitmapGraphic::UseCount(graphic->GetBitmapHandle()), 2);
    graphic.reset();
    const QImage image = paint(*copy, 40, 40);
    EXPECT_EQ(image.pixelColor(4, 4), QColor(128, 0, 0));
    EXPECT_EQ(image.pixelColor(35, 20), QColor(128, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(36, 20), QColor(Qt::white));

    // Without the window library's drawing the resource is its background and frame.
    tav::setResourceImageRenderer(nullptr);
    DI_BitmapGraphic plain(0, 0, 5u);
    tav::installQtImageLoader();
    ASSERT_NE(plain.GetBitmap(), nullptr);
    EXPECT_EQ(plain.GetBitmapHandle()->pixels[0], 0xFF800000u);
    EXPECT_EQ(plain.GetBitmapHandle()->pixels[33], 0xFFC0C0C0u);

    DI_BitmapGraphic none(0, 0, 65000u);
    EXPECT_EQ(none.GetBitmap(), nullptr);
}

} // namespace

TEST_F(DiagramDialogs, MagnificationDialogOffersFourChoicesOrAPercentage)
{
    // 75 checks its own button; the field stays off until "Custom" is chosen. A custom value
    // must lie between 10 and 250.
    CZoomDlg dialog(75);
    EXPECT_EQ(dialog.windowTitle(), "Zoom");
    bool editWasOff = false, stayed = false;
    whenShown<CZoomDlg>([&](CZoomDlg& d) {
        EXPECT_TRUE(checked(d, 202));
        EXPECT_EQ(d.itemText(206), "75");
        editWasOff = !d.item(206)->isEnabled();
        d.itemAs<QAbstractButton>(205)->click();
        EXPECT_TRUE(d.item(206)->isEnabled());
        d.setItemText(206, "300");
        press(d, 1);
        stayed = d.isVisible();
        d.setItemText(206, "120");
        press(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(editWasOff);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text,
              "Please enter an integer between 10 and 250.");
    EXPECT_EQ(dialog.m_percent, 120);

    // Any other percentage starts on "Custom"; a fixed choice sets its value and turns the
    // field off again.
    CZoomDlg other(130);
    whenShown<CZoomDlg>([&](CZoomDlg& d) {
        EXPECT_TRUE(checked(d, 205));
        EXPECT_TRUE(d.item(206)->isEnabled());
        d.itemAs<QAbstractButton>(201)->click();
        EXPECT_FALSE(d.item(206)->isEnabled());
        EXPECT_EQ(d.itemText(206), "200");
        press(d, 1);
    });
    EXPECT_EQ(other.DoModal(), 1);
    EXPECT_EQ(other.m_percent, 200);
}

TEST_F(DiagramDialogs, ZoomCommandSetsTheMagnification)
{
    // Magnification 1.0 opens the dialog on 100 %; choosing 50 % gives 50 / 100 = 0.5.
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    DI_View view(&document);
    view.OnInitialUpdate();
    whenShown<CZoomDlg>([](CZoomDlg& d) {
        EXPECT_TRUE(checked(d, 203));
        d.itemAs<QAbstractButton>(204)->click();
        press(d, 1);
    });
    EXPECT_TRUE(view.OnCmdMsg(53299));
    EXPECT_FLOAT_EQ(view.GetMagnification(), 0.5f);

    // Cancelling leaves it.
    whenShown<CZoomDlg>([](CZoomDlg& d) { press(d, 2); });
    view.OnViewZoom();
    EXPECT_FLOAT_EQ(view.GetMagnification(), 0.5f);
}

namespace {

std::unique_ptr<TileToSubPaletteMap>
paletteEntry(const char* name, const char* tile, const char* dataFile = nullptr)
{
    auto entry = std::make_unique<TileToSubPaletteMap>();
    auto copy = [](const char* text) {
        auto out = std::make_unique<char[]>(std::strlen(text) + 1);
        std::strcpy(out.get(), text);
        return out;
    };
    entry->fields[0] = copy(name);
    entry->fields[1] = copy(tile);
    if (dataFile)
        entry->fields[6] = copy(dataFile); // further file for tile size 1
    return entry;
}

TEST_F(DiagramDialogs, SymbolDialogListsTheUnitsOfEnabledTilesAndPreviewsTheChosenSymbol)
{
    DI_Document document;
    ASSERT_TRUE(document.OnNewDocument());
    auto symbol = [](const char* name) {
        auto* s = new DI_SymbolComp(name);
        s->Append(new DI_Component(new DI_RectGraphic(0, 0, 60, 40, DI_Document::GetStdGraphic())));
        return std::unique_ptr<DI_SymbolComp>(s);
    };
    auto drum = symbol("flash");
    auto pump = symbol("PUMP");
    auto valve = symbol("VALVE");
    // The valve's tile is switched off; the mixer's main symbol is on no tile.
    auto tiles = [&](const std::string& name, bool& disabled) -> DI_SymbolComp* {
        disabled = name == "VALVE";
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "flash")
            return drum.get();
        if (lower == "pump")
            return pump.get();
        if (lower == "valve")
            return valve.get();
        return nullptr;
    };
    // The pump's sub-palette file lies in the data folder of the settings.
    std::ofstream(home.path() + "/pumps.dis") << "tiles";
    tav::writeProfileString("VQ5Directory", "DataFileDirectory", home.path().c_str());
    std::vector<std::unique_ptr<TileToSubPaletteMap>> table;
    table.push_back(paletteEntry("Pump", "PUMP", "pumps.dis"));
    table.push_back(paletteEntry("valve", "VALVE"));
    table.push_back(paletteEntry("Flash drum", "FLASH"));
    table.push_back(paletteEntry("mixer", "MIXER"));
    table.push_back(paletteEntry("Note", ""));
    std::vector<const TileToSubPaletteMap*> entries;
    for (const auto& e : table)
        entries.push_back(e.get());

    CSymbolDlg dialog(61318, entries, tiles);
    dialog.m_index = 1;
    std::vector<std::string> names;
    bool subpalettesForPump = false, subpalettesForMixer = true, previewShown = false;
    whenShown<CSymbolDlg>([&](CSymbolDlg& d) {
        names = d.Names();
        EXPECT_EQ(d.windowTitle(), "Select unitop symbol");
        EXPECT_EQ(d.m_name, "mixer");
        subpalettesForMixer = d.item(1038)->isEnabled();
        d.itemAs<QListWidget>(1036)->setCurrentRow(2);
        subpalettesForPump = d.item(1038)->isEnabled();
        previewShown = !d.Preview()->pixmap().isNull();
        press(d, 1040);
    });
    dialog.DoModal();
    // Sorted without regard to case; the valve (tile off) and the note (no symbol) left out.
    EXPECT_EQ(names, std::vector<std::string>({"Flash drum", "mixer", "Pump"}));
    EXPECT_FALSE(subpalettesForMixer);
    EXPECT_TRUE(subpalettesForPump);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(dialog.m_result, 3);
    EXPECT_EQ(dialog.m_name, "Pump");
    EXPECT_EQ(dialog.m_index, 2);

    // A double-click on a name is "Add main symbol".
    CSymbolDlg again(61318, entries, tiles);
    whenShown<CSymbolDlg>([&](CSymbolDlg& d) {
        QListWidget* list = d.itemAs<QListWidget>(1036);
        emit list->itemDoubleClicked(list->item(0));
    });
    again.DoModal();
    EXPECT_EQ(again.m_result, 1);
    EXPECT_EQ(again.m_name, "Flash drum");
}

TEST_F(DiagramDialogs, SymbolDialogTakesTheSymbolsAndSwitchedOffTilesFromThePalette)
{
    DI_Document document; // the palette's symbols are read while a diagram document exists
    ASSERT_TRUE(document.OnNewDocument());
    // The main palette of the program's data: the valve's tile switched off.
    DI_Palette palette;
    std::string path = std::string(TAV_SOURCE_DIR) + "/data/palettes/pfd1.dis";
    ASSERT_TRUE(palette.Load(path));
    bool disabled = true;
    ASSERT_NE(palette.LookUpSymbolTile("pump", disabled), nullptr); // names in any case
    EXPECT_FALSE(disabled);
    const int valve = palette.FindSymbolTile("Valve");
    ASSERT_GE(valve, 0);
    palette.SetButtonStyle(valve, palette.GetButtonStyle(valve) | TBBS_DISABLED);
    EXPECT_EQ(palette.LookUpSymbolTile("VALVE", disabled), palette.GetTileSymbol(valve));
    EXPECT_TRUE(disabled);
    EXPECT_EQ(palette.LookUpSymbolTile("NOSUCH", disabled), nullptr);
    EXPECT_FALSE(disabled);

    std::vector<std::unique_ptr<TileToSubPaletteMap>> table;
    table.push_back(paletteEntry("Valve", "VALVE"));
    table.push_back(paletteEntry("Pump", "pump"));
    table.push_back(paletteEntry("Flash drum", "FLASH"));
    table.push_back(paletteEntry("Reactor", "REACTOR")); // on no tile: listed, no preview
    std::vector<const TileToSubPaletteMap*> entries;
    for (const auto& e : table)
        entries.push_back(e.get());

    CSymbolDlg dialog(61318, entries, DI_PaletteSymbolTiles(palette));
    dialog.m_index = 1;
    std::vector<std::string> names;
    bool pumpShown = false, reactorShown = true;
    whenShown<CSymbolDlg>([&](CSymbolDlg& d) {
        names = d.Names();
        pumpShown = !d.Preview()->pixmap().isNull();
        d.itemAs<QListWidget>(1036)->setCurrentRow(2);
        reactorShown = !d.Preview()->pixmap().isNull();
        press(d, 1039);
    });
    dialog.DoModal();
    EXPECT_EQ(names, std::vector<std::string>({"Flash drum", "Pump", "Reactor"}));
    EXPECT_TRUE(pumpShown);
    EXPECT_FALSE(reactorShown);
    EXPECT_EQ(dialog.m_result, 1);
    EXPECT_EQ(dialog.m_name, "Reactor");
}

TEST(IDEntryDialog, TypedListsGiveTheWholeNumbersInOrder)
{
    app();
    CIDEntryDlg dialog("Select streams", "Type stream IDs", 1485, nullptr);
    dialog.Create();
    EXPECT_GE(dialog.minimumWidth(), CIDEntryDlg::MinWidth);
    EXPECT_GE(dialog.minimumHeight(), CIDEntryDlg::MinHeight);
    dialog.resize(100, 155);
    EXPECT_EQ(dialog.width(), 212);
    EXPECT_EQ(dialog.height(), 156);
    const struct
    {
        const char* text;
        std::vector<unsigned> ids;
    } cases[] = {
        {"12 15\n17", {12, 15, 17}},
        {"1.5 A1 \"7\"", {}},
        {"+7 007", {7, 7}},
        // A range names no id, with or without blanks round the minus sign.
        {"12 - 15", {}},
        {"3-4\r\n9", {9}},
        {"1.5", {}},
        {"A1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        dialog.GetEdit()->setPlainText(c.text);
        dialog.ParseEditText();
        const NkUIntArray& ids = dialog.GetIDs();
        EXPECT_EQ(std::vector<unsigned>(ids.GetData(), ids.GetData() + ids.GetSize()), c.ids)
            << c.text;
    }
    // Typed, only digits and blanks reach the field; letters, commas, minus signs and points
    // change nothing.
    dialog.GetEdit()->clear();
    for (const char c : std::string("12 A,-15.x 7")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(dialog.GetEdit(), &key);
    }
    EXPECT_EQ(dialog.GetEdit()->toPlainText().toStdString(), "12 15 7");
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    QApplication::sendEvent(dialog.GetEdit(), &backspace);
    EXPECT_EQ(dialog.GetEdit()->toPlainText().toStdString(), "12 15 ");
    dialog.ParseEditText();
    EXPECT_EQ(dialog.GetIDs().GetSize(), 2);
    // Shown one a line; without a view, OK and Cancel tell nobody and the dialog stays.
    dialog.GetIDs().Empty();
    dialog.GetIDs().Add(3);
    dialog.GetIDs().Add(8);
    dialog.ShowIDs();
    EXPECT_EQ(dialog.GetEdit()->toPlainText().toStdString(), "3\n8");
    dialog.OnOK();
    dialog.OnCancel();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
