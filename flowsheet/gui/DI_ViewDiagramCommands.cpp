// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram commands of the view: alignment, flipping and rotating, stacking order, pen,
/// fill pattern and arrow-head settings of the selection, and the grid, snap, orthogonal and
/// redraw switches, with their enabling and check marks.
#include "flowsheet/DI_BitmapComp.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Gdi.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_PainterDC.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/gui/JobFolderDlgs.h"
#include "platform/Host.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Kind
{
    Align,
    AlignToGrid,
    Front,
    Back,
    Scale,
    Rotate,
    Pen,
    NoPen,
    Brush,
    NoBrush,
    Arrow,
    Grid,
    Snap,
    Orthogonal,
    Redraw,
    ImportBitmap,
    Palette,
    TileSize,
    GridSize,
    Font,
    Color,
    PageBounds,
    PageSize,
    PaletteSettings,
    Catalog,
    Nothing,
};

/// One diagram command: what it does and its two numbers (the alignment pair, the scale or
/// angle, the pen's style and width, the brush's style and hatch, the arrow heads at source and
/// target).
struct DiagramCommand
{
    unsigned id;
    Kind kind;
    float a;
    float b;
};

// Hatches of hatched brushes.
constexpr float HatchHorizontal = 0, HatchVertical = 1, HatchForward = 2, HatchBackward = 3,
                HatchCross = 4, HatchDiagonalCross = 5;

constexpr std::array<DiagramCommand, 45> Commands {{
    {53249, Kind::AlignToGrid, 0, 0},
    {53258, Kind::Align, AlignCenter, AlignCenter},
    {53259, Kind::Align, AlignHorizCenter, AlignHorizCenter},
    {53260, Kind::Align, AlignVertCenter, AlignVertCenter},
    {53261, Kind::Align, AlignTop, AlignTop},
    {53262, Kind::Align, AlignBottom, AlignBottom},
    {53263, Kind::Align, AlignLeft, AlignLeft},
    {53264, Kind::Align, AlignRight, AlignRight},
    {53265, Kind::Align, AlignLeft, AlignRight},
    {53266, Kind::Align, AlignRight, AlignLeft},
    {53267, Kind::Align, AlignTop, AlignBottom},
    {53268, Kind::Align, AlignBottom, AlignTop},
    {53250, Kind::Front, 0, 0},
    {53251, Kind::Back, 0, 0},
    {53255, Kind::Nothing, 0, 0},
    {53257, Kind::Nothing, 0, 0},
    {53271, Kind::Scale, -1.0f, 1.0f},
    {53270, Kind::Scale, 1.0f, -1.0f},
    {53269, Kind::Rotate, 90.0f, 0},
    {53272, Kind::Rotate, -90.0f, 0},
    {53274, Kind::Brush, BS_SOLID, 0},
    {53275, Kind::Brush, BS_HOLLOW, 0},
    {53276, Kind::Brush, BS_HATCHED, HatchHorizontal},
    {53277, Kind::Brush, BS_HATCHED, HatchVertical},
    {53278, Kind::Brush, BS_HATCHED, HatchForward},
    {53279, Kind::Brush, BS_HATCHED, HatchBackward},
    {53281, Kind::Brush, BS_HATCHED, HatchCross},
    {53282, Kind::Brush, BS_HATCHED, HatchDiagonalCross},
    {53283, Kind::NoBrush, 0, 0},
    {53284, Kind::Pen, PS_SOLID, 1},
    {53286, Kind::Pen, PS_SOLID, 2},
    {53287, Kind::Pen, PS_SOLID, 3},
    {53288, Kind::Pen, PS_SOLID, 4},
    {53289, Kind::Pen, PS_NULL, 1},
    {53290, Kind::Pen, PS_DASH, 0},
    {53291, Kind::Pen, PS_DOT, 0},
    {53292, Kind::Pen, PS_DASHDOT, 0},
    {53293, Kind::Pen, PS_DASHDOTDOT, 0},
    {53294, Kind::NoPen, 0, 0},
    {53300, Kind::Arrow, 0, 0},
    {53302, Kind::Arrow, 1, 0},
    {53301, Kind::Arrow, 0, 1},
    {53303, Kind::Arrow, 1, 1},
    {53253, Kind::Grid, 0, 0},
    {53252, Kind::Snap, 0, 0},
}};
constexpr DiagramCommand OrthogonalCommand {40159, Kind::Orthogonal, 0, 0};
constexpr DiagramCommand RedrawCommand {40198, Kind::Redraw, 0, 0};
constexpr DiagramCommand ImportBitmapCommand {53298, Kind::ImportBitmap, 0, 0};
constexpr DiagramCommand GridSizeCommand {40157, Kind::GridSize, 0, 0};
constexpr DiagramCommand PaletteCommands[] = {
    {53273, Kind::Palette, 0, 0},         {40200, Kind::TileSize, 0, 0},
    {40201, Kind::TileSize, 1, 0},        {40202, Kind::TileSize, 2, 0},
    {32930, Kind::PaletteSettings, 0, 0}, {40020, Kind::Catalog, 0, 0},
    {40028, Kind::Catalog, 1, 0},         {40027, Kind::Catalog, 2, 0}};
/// The font and the colours (pen and text 2, fill foreground 0, fill background 1) of the
/// selection or of new components; the page's bounds and size.
constexpr DiagramCommand StyleCommands[] = {
    {53280, Kind::Font, 0, 0},  {53295, Kind::Color, 2, 0},      {53296, Kind::Color, 0, 0},
    {53297, Kind::Color, 1, 0}, {53254, Kind::PageBounds, 0, 0}, {32986, Kind::PageSize, 0, 0}};
/// The document palettes of the catalogue commands, by their number.
constexpr const char* CatalogPalettes[] = {"catalog001.dis", "catalog002.dis", "Wrpad.dis"};

const DiagramCommand* findCommand(unsigned id)
{
    for (const DiagramCommand& c : Commands)
        if (c.id == id)
            return &c;
    if (id == OrthogonalCommand.id)
        return &OrthogonalCommand;
    if (id == RedrawCommand.id)
        return &RedrawCommand;
    if (id == ImportBitmapCommand.id)
        return &ImportBitmapCommand;
    if (id == GridSizeCommand.id)
        return &GridSizeCommand;
    for (const DiagramCommand& c : PaletteCommands)
        if (c.id == id)
            return &c;
    for (const DiagramCommand& c : StyleCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

/// Whether the command changes the selected components (and so needs a selection and a
/// drawing open for changes).
bool changesSelection(Kind kind)
{
    return kind == Kind::Align || kind == Kind::AlignToGrid || kind == Kind::Front ||
           kind == Kind::Back || kind == Kind::Scale || kind == Kind::Rotate;
}

/// Whether the command sets an attribute: of the selected components, or without a selection
/// the one new components get.
bool setsAttribute(Kind kind)
{
    return kind == Kind::Pen || kind == Kind::NoPen || kind == Kind::Brush ||
           kind == Kind::NoBrush || kind == Kind::Arrow || kind == Kind::Font ||
           kind == Kind::Color;
}

/// Whether the document is a job's drawing in Simulation mode.
bool flowsheetSimulation(DI_Document* document)
{
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(document);
    return flowsheet && flowsheet->GetSimulationMode() != 0;
}

} // namespace

void DI_View::OnViewChangegridsize()
{
    DI_GridSizeDlg dialog(this);
    if (const DI_Grid* grid = GetGrid()) {
        dialog.m_gridX = grid->GetSpacingX() / DI_ScreenPixelsPerInchX();
        dialog.m_gridY = grid->GetSpacingY() / DI_ScreenPixelsPerInchY();
    }
    if (dialog.DoModal() != 1)
        return;
    const CSize diagram = GetDiagSize();
    SetGrid(new DI_Grid(static_cast<float>(diagram.cx), static_cast<float>(diagram.cy),
                        dialog.m_gridX * DI_ScreenPixelsPerInchX(),
                        dialog.m_gridY * DI_ScreenPixelsPerInchY()));
    update();
}

void DI_View::OnGraphicImportBmp()
{
    std::vector<std::string> paths;
    if (!SelectFiles(this, true,
                     "All Supported Files (*.bmp *.jpg *.gif);;Bitmap (*.bmp);;GIF (*.gif);;"
                     "JPEG (*.jpg)",
                     "", "", "", paths, false, "bmp"))
        return;
    auto* graphic = new DI_BitmapGraphic(0, 0, paths.front(), 0, DI_Document::GetStdGraphic());
    if (!graphic->GetBitmapHandle()) {
        tav::host().messageBox("Error reading bitmap\n", "", tav::MbOk);
        delete graphic;
        return;
    }
    // The next press places the picture.
    PlaceBitmap(new DI_BitmapComp(graphic));
}

DI_Action* DI_View::fontAction()
{
    QFont initial = font();
    LOGFONT lf;
    if (CFont* current = m_document->GetCurFont(); current && current->GetLogFont(&lf))
        initial = tav::toQFont(lf);
    QFontDialog dialog(initial, window());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QFont chosen = dialog.selectedFont();
    LOGFONT out;
    out.lfHeight =
        -(chosen.pixelSize() > 0
              ? chosen.pixelSize()
              : int(std::lround(chosen.pointSizeF() * DI_ScreenPixelsPerInchY() / 72.0)));
    out.lfWeight = chosen.weight();
    out.lfItalic = chosen.italic() ? 1 : 0;
    out.lfUnderline = chosen.underline() ? 1 : 0;
    out.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    std::snprintf(out.lfFaceName, sizeof out.lfFaceName, "%s",
                  chosen.family().toUtf8().constData());
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    return new DI_FontAct(this, catalog ? catalog->GetFont(&out) : nullptr);
}

DI_Action* DI_View::colorAction(int which)
{
    DI_ColorEntry* current = which == 2   ? m_document->GetCurPenColor()
                             : which == 0 ? m_document->GetCurFgColor()
                                          : m_document->GetCurBgColor();
    QColorDialog dialog(current ? tav::toQColor(*current) : QColor(Qt::black), window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QColor chosen = dialog.selectedColor();
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    return new DI_ColorAct(
        this, catalog ? catalog->GetColor(chosen.red(), chosen.green(), chosen.blue()) : nullptr,
        which);
}

void DI_View::OnViewAdjustPageSize()
{
    // The document keeps the factor chosen: it is saved under its own path.
    if (DI_OnPageSizeFactor(*this, window()) && !m_document->GetPathName().empty())
        m_document->OnSaveDocument(m_document->GetPathName());
    update();
}

bool DI_View::IsDiagramCommand(unsigned id, bool& enabled, bool& checkable, bool& checked)
{
    const DiagramCommand* c = findCommand(id);
    if (!c)
        return false;
    enabled = true;
    checkable = false;
    checked = false;
    DI_Selection* selection = GetSelection();
    if (changesSelection(c->kind))
        enabled = m_document && selection && !selection->IsEmpty() && drawingEditable();
    else if (setsAttribute(c->kind) || c->kind == Kind::ImportBitmap)
        enabled = m_document && drawingEditable();
    else if (c->kind == Kind::Nothing)
        enabled = false;
    else if (c->kind == Kind::Palette)
        enabled = !flowsheetSimulation(m_document);
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    switch (c->kind) {
    case Kind::Pen:
        checkable = true;
        checked = m_document && catalog &&
                  m_document->GetCurPen() == catalog->GetPen(int(c->a), int(c->b));
        break;
    case Kind::NoPen:
        checkable = true;
        checked = m_document && !m_document->GetCurPen();
        break;
    case Kind::Brush:
        checkable = true;
        checked = m_document && catalog &&
                  m_document->GetCurBrush() == catalog->GetBrush(int(c->a), int(c->b));
        break;
    case Kind::NoBrush:
        checkable = true;
        checked = m_document && !m_document->GetCurBrush();
        break;
    case Kind::Arrow:
        checkable = true;
        checked = m_document && (m_document->ArrowAtSource() != 0) == (c->a != 0) &&
                  (m_document->ArrowAtTarget() != 0) == (c->b != 0);
        break;
    case Kind::Grid:
        checkable = true;
        checked = m_gridVisible;
        break;
    case Kind::Snap:
        checkable = true;
        checked = m_snap && m_gridVisible;
        break;
    case Kind::Orthogonal:
        checkable = true;
        checked = m_orthogonal;
        break;
    case Kind::Palette:
        checkable = true;
        checked = (m_mainPalette && m_mainPalette->isVisible()) ||
                  (m_pfdPalette && m_pfdPalette->isVisible());
        break;
    case Kind::TileSize:
        checkable = true;
        checked = m_tileSize == int(c->a);
        break;
    case Kind::PageBounds:
        checkable = true;
        checked = m_document && m_document->GetPage() && m_document->GetPage()->IsVisible();
        break;
    default:
        break;
    }
    return true;
}

bool DI_View::OnDiagramCommand(unsigned id)
{
    const DiagramCommand* c = findCommand(id);
    if (!c)
        return false;
    bool enabled = false, checkable = false, checked = false;
    IsDiagramCommand(id, enabled, checkable, checked);
    if (!enabled || !m_document)
        return true;
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    DI_Action* action = nullptr;
    switch (c->kind) {
    case Kind::Align:
        action = new DI_AlignAct(this, DI_Alignment(int(c->a)), DI_Alignment(int(c->b)));
        break;
    case Kind::AlignToGrid:
        action = new DI_AlignToGridAct(this);
        break;
    case Kind::Front:
        action = new DI_FrontAct(this);
        break;
    case Kind::Back:
        action = new DI_BackAct(this);
        break;
    case Kind::Scale:
        action = new DI_ScaleAct(this, c->a, c->b, AlignCenter);
        break;
    case Kind::Rotate:
        action = new DI_RotateAct(this, c->a);
        break;
    case Kind::Pen:
        action = new DI_PenAct(this, catalog ? catalog->GetPen(int(c->a), int(c->b)) : nullptr);
        break;
    case Kind::NoPen:
        action = new DI_PenAct(this, nullptr);
        break;
    case Kind::Brush:
        action = new DI_BrushAct(this, catalog ? catalog->GetBrush(int(c->a), int(c->b)) : nullptr);
        break;
    case Kind::NoBrush:
        action = new DI_BrushAct(this, nullptr);
        break;
    case Kind::Arrow:
        action = new DI_ArrowAct(this, int(c->a), int(c->b));
        break;
    case Kind::Grid:
        OnViewShowGrid();
        return true;
    case Kind::Snap:
        OnViewSnapToGrid();
        return true;
    case Kind::Redraw:
        OnEditRedraw();
        return true;
    case Kind::ImportBitmap:
        OnGraphicImportBmp();
        return true;
    case Kind::Palette:
        OnViewPalette();
        return true;
    case Kind::TileSize:
        if (c->a == 0)
            OnAdjustpalettetilesizeSmall();
        else if (c->a == 1)
            OnAdjustpalettetilesizeMedium();
        else
            OnAdjustpalettetilesizeLarge();
        return true;
    case Kind::GridSize:
        OnViewChangegridsize();
        return true;
    case Kind::Font:
        action = fontAction();
        if (!action)
            return true;
        break;
    case Kind::Color:
        action = colorAction(int(c->a));
        if (!action)
            return true;
        break;
    case Kind::PageBounds:
        OnViewShowPage();
        return true;
    case Kind::PageSize:
        OnViewAdjustPageSize();
        return true;
    case Kind::PaletteSettings:
        OnViewPaletteSettings();
        return true;
    case Kind::Catalog:
        if (c->a == 0)
            OnIconcatagalory1Iconcatalogory2();
        else if (c->a == 1)
            OnIconcatagory1Iconcatagory10();
        else
            OnIconcatagory1Iconcatagory9();
        return true;
    case Kind::Orthogonal:
        OnViewOrthogonal();
        return true;
    case Kind::Nothing:
        return true;
    }
    runDiagramAction(action);
    return true;
}

void DI_View::runDiagramAction(DI_Action* action)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    action->Prepare();
    m_document->ActionHandler(action);
    QGuiApplication::restoreOverrideCursor();
    update();
}

void DI_View::OnViewShowGrid()
{
    runDiagramAction(new DI_GridAct(this));
}

void DI_View::OnViewSnapToGrid()
{
    runDiagramAction(new DI_GravityAct(this));
}

void DI_View::OnEditRedraw()
{
    update();
}

void DI_View::OnViewShowPage()
{
    if (DI_Grid* page = m_document->GetPage())
        page->SetVisible(!page->IsVisible());
    update();
}

void DI_View::OnViewOrthogonal()
{}

void DI_View::OnAdjustpalettetilesizeSmall()
{
    SetPaletteTileSize(0);
}

void DI_View::OnAdjustpalettetilesizeMedium()
{
    SetPaletteTileSize(1);
}

void DI_View::OnAdjustpalettetilesizeLarge()
{
    SetPaletteTileSize(2);
}

void DI_View::replaceCatalogPalette(int which)
{
    m_document->ReplacePalette(CatalogPalettes[which]);
    linkActivateOwner();
}

void DI_View::OnIconcatagalory1Iconcatalogory2()
{
    replaceCatalogPalette(0);
}

void DI_View::OnIconcatagory1Iconcatagory10()
{
    replaceCatalogPalette(1);
}

void DI_View::OnIconcatagory1Iconcatagory9()
{
    replaceCatalogPalette(2);
}
