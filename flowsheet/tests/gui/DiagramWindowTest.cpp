// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram in its frame and view on the offscreen platform: what is painted, the view's
/// coordinates and magnification, and one page printed to PDF.
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/tests/SampleDiagram.h"
#include "testing/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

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

class DiagramWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(document.OnNewDocument());
        tav::test::fillSampleDiagram(document);
        view = new DI_View(&document);
        frame = std::make_unique<DI_Frame>(view);
        frame->resize(900, 700);
        frame->show();
        view->OnInitialUpdate();
        QApplication::processEvents();
    }

    QColor pixel(const QImage& image, int x, int y) const { return image.pixelColor(x, y); }

    tav::test::TempHome home;
    DI_Document document;
    DI_View* view = nullptr;
    std::unique_ptr<DI_Frame> frame;
};

TEST_F(DiagramWindow, EachGraphicIsPaintedInItsColours)
{
    view->SetGridVisible(false);
    const QImage image = view->grab().toImage();
    // Filled rectangle (40,40)-(200,140) in light blue below its text.
    EXPECT_EQ(pixel(image, 120, 128), QColor(173, 216, 230));
    // Filled triangle (320,240),(420,240),(370,320): (370, 270) is inside, in green.
    EXPECT_EQ(pixel(image, 370, 270), QColor(0, 170, 80));
    // Ellipse turned by 30 degrees about (330, 90): its centre is yellow.
    EXPECT_EQ(pixel(image, 330, 90), QColor(255, 230, 0));
    // Picture at (480, 240) scaled by 2: source cells of 8 pixels become 16.
    EXPECT_EQ(pixel(image, 484, 244), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(pixel(image, 500, 244), QColor(0x30, 0x50, 0xC0));
    // The red line at y = 200, 3 units wide.
    EXPECT_EQ(pixel(image, 300, 200), QColor(220, 0, 0));
    // Outside the shapes: the view's white background.
    EXPECT_EQ(pixel(image, 600, 400), QColor(255, 255, 255));
}

TEST_F(DiagramWindow, FrameCarriesTheModeSelector)
{
    QComboBox* modes = frame->GetModeSelector();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->count(), 3);
    EXPECT_EQ(modes->itemText(0), "Simulation");
    EXPECT_EQ(modes->itemText(2), "Main PFD");
    EXPECT_EQ(frame->GetActiveView(), view);
    // Thirty command buttons in the bar's order; the selector sits between the run time
    // buttons' group and the component commands.
    std::vector<unsigned> commands;
    for (QAction* action : frame->GetModeBar()->actions())
        if (action->data().isValid())
            commands.push_back(action->data().toUInt());
    ASSERT_EQ(commands.size(), 30u);
    EXPECT_EQ(commands.front(), 57600u);
    EXPECT_EQ(commands[6], 57607u);  // print
    EXPECT_EQ(commands[15], 53273u); // palette, the last before the selector
    EXPECT_EQ(commands[16], 40067u); // component list, the first after it
    EXPECT_EQ(commands.back(), 32865u);
    EXPECT_EQ(modes->width(), 100);
}

TEST_F(DiagramWindow, MagnificationAndCoordinates)
{
    CPoint p {10, 10};
    view->LPtoDP(&p, 1);
    EXPECT_EQ(p, (CPoint {10, 10}));
    view->SetMagnification(1.5f);
    view->LPtoDP(&p, 1);
    EXPECT_EQ(p, (CPoint {15, 15}));
    view->DPtoLP(&p, 1);
    EXPECT_EQ(p, (CPoint {10, 10}));
    // The view's size follows: 1.5 x 3312 = 4968 pixels wide.
    EXPECT_EQ(view->minimumWidth(), 4968);
    // The grid is scaled with the view: a quarter inch (24 pixels) snaps at 36 magnified.
    CPoint q {40, 50};
    view->GetGrid()->Snap(q);
    EXPECT_EQ(q, (CPoint {36, 36}));
    view->SetMagnification(0.005f);
    EXPECT_FLOAT_EQ(view->GetMagnification(), 0.01f);
    CPoint low {-5, 0};
    view->Constrain(low);
    EXPECT_EQ(low, (CPoint {0, 0}));
    view->SetSnapToGrid(true);
    EXPECT_FALSE(view->ZKIsOrthogonal());
    view->SetSnapToGrid(false);
    EXPECT_FALSE(view->ZKIsOrthogonal());
}

TEST_F(DiagramWindow, PageBandsAndShadowAroundASmallDiagram)
{
    // A page 2500 wide and 1000 high in a larger window: the shadow right of the page is
    // 2500 / 250 = 10 pixels wide, the one below it 1000 / 250 = 4 high; beyond lies the band.
    document.SetDiagSize(CSize {2500, 1000});
    frame->resize(2700, 1200);
    QApplication::processEvents();
    ASSERT_GT(view->width(), 2520);
    ASSERT_GT(view->height(), 1010);
    const QImage image = view->grab().toImage();
    const QRgb shadow = view->palette().color(QPalette::Dark).rgb();
    const QRgb band = view->palette().color(QPalette::Inactive, QPalette::Window).rgb();
    ASSERT_NE(shadow, band);
    EXPECT_EQ(image.pixel(2500, 500), shadow);
    EXPECT_EQ(image.pixel(2509, 500), shadow);
    EXPECT_EQ(image.pixel(2510, 500), band);
    EXPECT_EQ(image.pixel(1000, 1003), shadow);
    EXPECT_EQ(image.pixel(1000, 1004), band);
    EXPECT_EQ(image.pixel(2499, 500), QColor(255, 255, 255).rgb());
}

TEST_F(DiagramWindow, PaletteCommandsReachThePaletteHandler)
{
    EXPECT_TRUE(view->OnCmdMsg(0xDEFF));
    EXPECT_EQ(view->GetCurrentPaletteCommand(), 0xDEFFu);
    EXPECT_TRUE(view->OnCmdMsg(0xDFFF));
    EXPECT_EQ(view->GetCurrentPaletteCommand(), 0xDFFFu);
    EXPECT_FALSE(view->OnCmdMsg(0xDEFE));
    EXPECT_FALSE(view->OnCmdMsg(0xE000));
    EXPECT_EQ(view->GetCurrentPaletteCommand(), 0xDFFFu);
}

TEST_F(DiagramWindow, CancelledPrintDialogLeavesThePageAlone)
{
    const float width = document.GetPageWidth();
    const int orientation = document.GetOrientation();
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Portrait : QPageLayout::Landscape);
    EXPECT_FALSE(view->OnPreparePrinting(printer));
    EXPECT_EQ(document.GetOrientation(), orientation);
    EXPECT_FLOAT_EQ(document.GetPageWidth(), width);
}

int pdfPageCount(const QByteArray& pdf)
{
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
                            pdf.count("/Type /Page>"));
}

TEST_F(DiagramWindow, PrintsOnePageToPdf)
{
    for (BOOL wysiwyg : {1, 0}) {
        document.SetWysiwyg(wysiwyg);
        const QString path = QString::fromStdString(home.path()) +
                             (wysiwyg ? "/diagram-fit.pdf" : "/diagram-scale.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        view->SetMagnification(2.0f);
        ASSERT_TRUE(view->PrintTo(printer));
        // The view's own magnification is back after the job.
        EXPECT_FLOAT_EQ(view->GetMagnification(), 2.0f);
        // The page follows the printer: portrait, 8.5 x 3 wide and 11.5 x 3 high.
        EXPECT_EQ(document.GetOrientation(), 1);
        EXPECT_FLOAT_EQ(document.GetPageWidth(), 25.5f);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pdfPageCount(pdf), 1) << "wysiwyg " << wysiwyg;
        // A Letter page in portrait: 612 x 792 points.
        const QRegularExpression media(R"(/MediaBox \[0 0 612(\.0*)? 792(\.0*)?\])");
        EXPECT_TRUE(media.match(QString::fromLatin1(pdf)).hasMatch()) << "wysiwyg " << wysiwyg;
        EXPECT_TRUE(pdf.contains("/Count 1")) << "wysiwyg " << wysiwyg;
    }
}

TEST_F(DiagramWindow, PrintedPageHoldsTheDiagramAtScreenScale)
{
    // Not wysiwyg, no margins: one screen inch (96 pixels) is one inch of paper. On a page of
    // 100 dots per inch the triangle's inner point (370, 270) lands at (385, 281).
    document.SetWysiwyg(0);
    document.SetMargins(0, 0, 0, 0);
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(3937); // 100 dots per inch
    page.setDotsPerMeterY(3937);
    QPainter painter(&page);
    view->PrintPage(painter, page);
    painter.end();
    EXPECT_EQ(page.pixelColor(385, 281), QColor(0, 170, 80));
    EXPECT_EQ(page.pixelColor(125, 133), QColor(173, 216, 230)); // (120, 128) of the rectangle
}

TEST_F(DiagramWindow, PrintedPageLeavesTheMarginsBlank)
{
    // Not wysiwyg, left margin 1 inch, top half an inch, held in inches whichever units the
    // page setup shows: the diagram moves in by 96 and 48 screen pixels. On a page of 100 dots
    // per inch the triangle's inner point (370, 270) lands at ((370 + 96) x 100 / 96,
    // (270 + 48) x 100 / 96) = (485.4, 331.25); the corner (50, 20) lies in the margin.
    for (BOOL inch : {1, 0}) {
        document.SetWysiwyg(0);
        document.SetInchUnits(inch);
        document.SetMargins(1.0f, 0, 0.5f, 0);
        QImage page(850, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        QPainter painter(&page);
        view->PrintPage(painter, page);
        painter.end();
        EXPECT_EQ(page.pixelColor(485, 331), QColor(0, 170, 80)) << "inch " << inch;
        EXPECT_EQ(page.pixelColor(50, 20), QColor(Qt::white)) << "inch " << inch;
    }
}

TEST_F(DiagramWindow, SelectToolFollowsTheMouseInTheWindow)
{
    view->SetGridVisible(false);
    auto* root = dynamic_cast<DI_Composite*>(document.GetComponent());
    std::vector<DI_Component*> parts;
    for (POSITION pos = root->GetHeadPosition(); pos;)
        parts.push_back(root->GetNext(pos));
    DI_Component* rect = parts[0];
    DI_Component* line = parts[2];
    DI_Component* text = parts[3];
    DI_Component* group = parts[7];
    auto selected = [&] {
        std::vector<DI_Component*> out;
        for (POSITION pos = view->GetSelection()->GetHeadPosition(); pos;)
            out.push_back(view->GetSelection()->At(pos));
        return out;
    };
    unsigned long time = 10000;
    auto send = [&](QEvent::Type type, QPoint p, bool shift, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, held,
                          shift ? Qt::ShiftModifier : Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(view, &event);
    };
    auto click = [&](QPoint p, bool shift = false) {
        send(QEvent::MouseButtonPress, p, shift, Qt::LeftButton);
        time += 100;
        send(QEvent::MouseButtonRelease, p, shift, Qt::NoButton);
        time += 1000;
    };
    auto drag = [&](QPoint from, QPoint to, bool shift = false) {
        send(QEvent::MouseButtonPress, from, shift, Qt::LeftButton);
        for (int i = 1; i <= 50; ++i) {
            time += 10;
            send(QEvent::MouseMove, from + (to - from) * i / 50, shift, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, to, shift, Qt::NoButton);
        time += 1000;
    };
    // A click selects the filled rectangle; Shift adds the line, then takes the rectangle out.
    click({150, 125});
    EXPECT_EQ(selected(), std::vector<DI_Component*>({rect}));
    // Its handles are painted: black squares of 7 pixels round the corners of its box.
    QApplication::processEvents();
    EXPECT_EQ(view->grab().toImage().pixelColor(37, 37), QColor(0, 0, 0));
    click({300, 200}, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({rect, line}));
    click({150, 125}, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({line}));
    // A click on empty canvas clears the selection.
    click({600, 400});
    EXPECT_TRUE(selected().empty());
    // A band round the group selects it; with Shift a band round the rectangle and the text
    // adds those two.
    drag({450, 30}, {560, 190});
    EXPECT_EQ(selected(), std::vector<DI_Component*>({group}));
    drag({30, 30}, {210, 150}, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({group, rect, text}));
    EXPECT_EQ(document.GetGlobal()->UndoCount(root), 0);
}

} // namespace
