// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing's style and page commands of the example job's window in Flowsheet mode on the
/// offscreen platform: the colour dialogs colour the selected stream (undoable; Cancel changes
/// nothing), the font dialog sets the font new texts get, Show Page Bounds is a switch with its
/// check mark, Adjust Page Size saves the drawing with the factor chosen, and Palette Settings
/// writes the layout and applies it to the open main palette.
#include "app/tests/gui/MainWindowJob.h"
#include "basekit/DI_Gdi.h"
#include "basekit/SysSettings.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_Palette.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace drawing_style_test {

class DrawingStyle : public tav::test::MainWindowJob
{
protected:
    DrawingStyle()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    /// Chooses the command while `answer` takes the first modal dialog of type T (it accepts
    /// or rejects it).
    template <class T>
    bool chooseWith(unsigned id, std::function<void(T&)> answer)
    {
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget()); d && !shown) {
                shown = true;
                answer(*d);
            }
        });
        poll.start();
        EXPECT_TRUE(session->frame->IsCommandEnabled(id)) << id;
        EXPECT_TRUE(session->frame->OnCommand(id)) << id;
        poll.stop();
        QApplication::processEvents();
        return shown;
    }

    void flowsheetMode()
    {
        ASSERT_TRUE(session->frame->OnCommand(tav::ModeFlowsheetCommand));
        QApplication::processEvents();
    }
};

TEST_F(DrawingStyle, ColoursAndFontsGoToTheSelectionOrToNewComponents)
{
    EXPECT_FALSE(session->frame->IsCommandEnabled(53295)) << "not in Simulation mode";
    flowsheetMode();
    DI_Component* stream = tav::FlowsheetFindComponent(*job(), 3, true);
    ASSERT_NE(stream, nullptr);
    auto* selection = new DI_Selection(view());
    selection->AddTail(stream);
    view()->SetSelection(selection);
    DI_ColorEntry* before = stream->GetGraphic()->GetPenColor();
    DI_ColorEntry* red = DI_Document::GetGlobalCatalog()->GetColor(255, 0, 0);
    ASSERT_NE(before, red);

    // Cancelled: nothing changes.
    EXPECT_TRUE(chooseWith<QColorDialog>(53295, [](QColorDialog& d) {
        d.setCurrentColor(Qt::red);
        QMetaObject::invokeMethod(&d, "reject", Qt::QueuedConnection);
    }));
    EXPECT_EQ(stream->GetGraphic()->GetPenColor(), before);
    // Pen / Text red: the stream is drawn red, and Undo gives the old colour back.
    EXPECT_TRUE(chooseWith<QColorDialog>(53295, [](QColorDialog& d) {
        d.setCurrentColor(Qt::red);
        QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection);
    }));
    EXPECT_EQ(stream->GetGraphic()->GetPenColor(), red);
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditUndoCommand));
    EXPECT_EQ(stream->GetGraphic()->GetPenColor(), before);

    // With nothing selected the font is the one new texts get.
    view()->SetSelection(new DI_Selection(view()));
    QFont wanted(QStringLiteral("DejaVu Sans"));
    wanted.setPixelSize(20);
    wanted.setBold(true);
    EXPECT_TRUE(chooseWith<QFontDialog>(53280, [&](QFontDialog& d) {
        d.setCurrentFont(wanted);
        QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection);
    }));
    LOGFONT lf;
    ASSERT_NE(job()->GetCurFont(), nullptr);
    ASSERT_TRUE(job()->GetCurFont()->GetLogFont(&lf));
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_NE(lf.lfHeight, 0);
    EXPECT_LT(lf.lfHeight, 0) << "a character height";
}

TEST_F(DrawingStyle, PageBoundsPageSizeAndPaletteSettings)
{
    flowsheetMode();
    DI_Grid* page = job()->GetPage();
    ASSERT_NE(page, nullptr);
    const bool shown = page->IsVisible();
    bool enabled = false, checkable = false, checked = false;
    for (bool expected : {!shown, shown}) {
        ASSERT_TRUE(session->frame->OnCommand(53254));
        EXPECT_EQ(page->IsVisible(), expected);
        ASSERT_TRUE(view()->IsDiagramCommand(53254, enabled, checkable, checked));
        EXPECT_TRUE(checkable);
        EXPECT_EQ(checked, expected);
    }

    // Adjust Page Size: OK keeps the factor and saves the drawing.
    job()->SetModifiedFlag(true);
    EXPECT_TRUE(chooseWith<DI_PageSizeDlg>(32986, [](DI_PageSizeDlg& d) {
        d.slider()->setValue(d.slider()->value() + 1);
        QMetaObject::invokeMethod(d.item(1), "click", Qt::QueuedConnection);
    }));
    EXPECT_FALSE(job()->IsModified()) << "saved";

    // Palette Settings: three columns of the main palette at the bottom left, written to the
    // profile and applied to the open palette.
    ASSERT_NE(view()->GetMainPalette(), nullptr) << "Flowsheet mode opens it";
    EXPECT_TRUE(chooseWith<DI_PaletteSettingsDlg>(32930, [](DI_PaletteSettingsDlg& d) {
        d.setItemText(1029, "3");
        d.itemAs<QRadioButton>(1023)->setChecked(true);
        QMetaObject::invokeMethod(d.item(1), "click", Qt::QueuedConnection);
    }));
    EXPECT_EQ(tav::getProfileInt("VQ5PaletteSettings", "MainPaletteColumns", 0), 3);
    EXPECT_EQ(tav::getProfileInt("VQ5PaletteSettings", "MainPalettePosition", 0), 2);
    DI_Palette* palette = view()->GetMainPalette()->palette();
    EXPECT_EQ(palette->GetColumns(), std::min(3, palette->GetTileCount()));
    EXPECT_EQ(job()->GetMainPaletteColumn(), 3);
    // A new tile size makes the palette again with tiles of that size.
    EXPECT_TRUE(chooseWith<DI_PaletteSettingsDlg>(32930, [](DI_PaletteSettingsDlg& d) {
        d.itemAs<QRadioButton>(1020)->setChecked(true);
        QMetaObject::invokeMethod(d.item(1), "click", Qt::QueuedConnection);
    }));
    EXPECT_EQ(view()->GetPaletteTileSize(), 2);
    EXPECT_EQ(tav::getProfileInt("VQ5PaletteSettings", "TileSize", 0), 2);
}

} // namespace drawing_style_test
