// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram commands of the view: alignment, flipping and rotating, stacking order, pen,
/// fill pattern and arrow-head settings of the selection, and the grid, snap, orthogonal and
/// redraw switches, with their enabling and check marks.
#include "basekit/DI_Gdi.h"
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_BitmapComp.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Dialogs.h"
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

// Maps diagram command ids through constant tables to a kind, two numbers and, for many, a
// handler. IsDiagramCommand derives the enabled and checked state from the entry; OnDiagramCommand
// asks it first, then calls the entry's handler or chooses one by kind. Most edits become action
// objects that runDiagramAction prepares and passes to the document, while view settings such as
// tile size and page bounds are changed directly. The handlers use m_document without testing it,
// so they rely on OnDiagramCommand having done so.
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
    // Also picks the tile size (0 to 2), the colour to change, or the catalogue palette, for the
    // kinds that need one choice.
    float a;
    // Equal to the first number for plain alignments and the opposite edge for the abutting ones;
    // zero where the kind needs just one number.
    float b;
    /// The command's own handler; null for those carried out by kind.
    void (DI_View::*handler)() = nullptr;
};

// Hatches of hatched brushes.
constexpr float HatchHorizontal = 0, HatchVertical = 1, HatchForward = 2, HatchBackward = 3,
                HatchCross = 4, HatchDiagonalCross = 5;

// Each entry here has a handler, and the handlers carry their own copies of the numbers.
// IsDiagramCommand reads the numbers from the table to set check marks, so the two must agree:
// entry 53286 holds PS_SOLID and 2, and OnGraphicPenSolid2 asks the catalogue for the same pair.
// The size must follow the list too, because spare elements would be filled with id 0 and the
// first kind.
constexpr std::array<DiagramCommand, 45> Commands {{
    {53249, Kind::AlignToGrid, 0, 0, &DI_View::OnAlignToGrid},
    {53258, Kind::Align, AlignCenter, AlignCenter, &DI_View::OnAlignCenter},
    {53259, Kind::Align, AlignHorizCenter, AlignHorizCenter, &DI_View::OnAlignHorizCenters},
    {53260, Kind::Align, AlignVertCenter, AlignVertCenter, &DI_View::OnAlignVertCenters},
    {53261, Kind::Align, AlignTop, AlignTop, &DI_View::OnAlignTops},
    {53262, Kind::Align, AlignBottom, AlignBottom, &DI_View::OnAlignBottoms},
    {53263, Kind::Align, AlignLeft, AlignLeft, &DI_View::OnAlignLefts},
    {53264, Kind::Align, AlignRight, AlignRight, &DI_View::OnAlignRights},
    {53265, Kind::Align, AlignLeft, AlignRight, &DI_View::OnAlignAbutLeft},
    {53266, Kind::Align, AlignRight, AlignLeft, &DI_View::OnAlignAbutRight},
    {53267, Kind::Align, AlignTop, AlignBottom, &DI_View::OnAlignAbutUp},
    {53268, Kind::Align, AlignBottom, AlignTop, &DI_View::OnAlignAbutDown},
    {53250, Kind::Front, 0, 0, &DI_View::OnStructFront},
    {53251, Kind::Back, 0, 0, &DI_View::OnStructBack},
    {53255, Kind::Nothing, 0, 0, &DI_View::OnStructGroup},
    {53257, Kind::Nothing, 0, 0, &DI_View::OnStructUngroup},
    {53271, Kind::Scale, -1.0f, 1.0f, &DI_View::OnEditFlipX},
    {53270, Kind::Scale, 1.0f, -1.0f, &DI_View::OnEditFlipY},
    {53269, Kind::Rotate, 90.0f, 0, &DI_View::OnEditRotate90cw},
    {53272, Kind::Rotate, -90.0f, 0, &DI_View::OnEditRotate90ccw},
    {53274, Kind::Brush, BS_SOLID, 0, &DI_View::OnGraphicPatternSolid},
    {53275, Kind::Brush, BS_HOLLOW, 0, &DI_View::OnGraphicPatternHollow},
    {53276, Kind::Brush, BS_HATCHED, HatchHorizontal, &DI_View::OnGraphicPatternHoriz},
    {53277, Kind::Brush, BS_HATCHED, HatchVertical, &DI_View::OnGraphicPatternVert},
    {53278, Kind::Brush, BS_HATCHED, HatchForward, &DI_View::OnGraphicPatternFdiag},
    {53279, Kind::Brush, BS_HATCHED, HatchBackward, &DI_View::OnGraphicPatternBdiag},
    {53281, Kind::Brush, BS_HATCHED, HatchCross, &DI_View::OnGraphicPatternCross},
    {53282, Kind::Brush, BS_HATCHED, HatchDiagonalCross, &DI_View::OnGraphicPatternDiagcross},
    {53283, Kind::NoBrush, 0, 0, &DI_View::OnGraphicPatternNone},
    {53284, Kind::Pen, PS_SOLID, 1, &DI_View::OnGraphicPenSolid1},
    {53286, Kind::Pen, PS_SOLID, 2, &DI_View::OnGraphicPenSolid2},
    {53287, Kind::Pen, PS_SOLID, 3, &DI_View::OnGraphicPenSolid3},
    {53288, Kind::Pen, PS_SOLID, 4, &DI_View::OnGraphicPenSolid4},
    {53289, Kind::Pen, PS_NULL, 1, &DI_View::OnGraphicPenHollow},
    {53290, Kind::Pen, PS_DASH, 0, &DI_View::OnGraphicPenDash},
    {53291, Kind::Pen, PS_DOT, 0, &DI_View::OnGraphicPenDot},
    {53292, Kind::Pen, PS_DASHDOT, 0, &DI_View::OnGraphicPenDashdot},
    {53293, Kind::Pen, PS_DASHDOTDOT, 0, &DI_View::OnGraphicPenDashdotdot},
    {53294, Kind::NoPen, 0, 0, &DI_View::OnGraphicPenNone},
    {53300, Kind::Arrow, 0, 0, &DI_View::OnGraphicArrowNone},
    {53302, Kind::Arrow, 1, 0, &DI_View::OnGraphicArrowSource},
    {53301, Kind::Arrow, 0, 1, &DI_View::OnGraphicArrowTarget},
    {53303, Kind::Arrow, 1, 1, &DI_View::OnGraphicArrowBoth},
    {53253, Kind::Grid, 0, 0, &DI_View::OnViewShowGrid},
    {53252, Kind::Snap, 0, 0, &DI_View::OnViewSnapToGrid},
}};
// This entry and the ones after it leave the handler null, so OnDiagramCommand carries them out
// through its switch on the kind.
constexpr DiagramCommand OrthogonalCommand {40159, Kind::Orthogonal, 0, 0};
constexpr DiagramCommand RedrawCommand {40198, Kind::Redraw, 0, 0};
constexpr DiagramCommand ImportBitmapCommand {53298, Kind::ImportBitmap, 0, 0};
constexpr DiagramCommand GridSizeCommand {40157, Kind::GridSize, 0, 0};
// For TileSize the first number is the size compared with m_tileSize; for Catalog it is the
// position in CatalogPalettes. Note that id 40028 stands for position 1 and 40027 for position 2.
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

// Searches the tables in turn and returns the first match, or null for an id that is not a diagram
// command. The result points into constant tables and stays valid for the whole run.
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
    // Pen, brush, arrow, font and colour are left out on purpose: they also work without a
    // selection and are covered by setsAttribute.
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
    // A null document, or one that is not a CLoggerDoc, fails the cast and counts as not being in
    // Simulation mode.
    auto* flowsheet = dynamic_cast<CLoggerDoc*>(document);
    return flowsheet && flowsheet->GetSimulationMode() != 0;
}

} // namespace

// The dialog works in inches and the grid in pixels. At 96 pixels per inch, a spacing of 24 pixels
// is shown as 0.25, and an entry of 0.5 gives 48.
void DI_View::OnViewChangegridsize()
{
    DI_GridSizeDlg dialog(this);
    // Without a grid the dialog keeps the values it was constructed with.
    if (const DI_Grid* grid = GetGrid()) {
        dialog.m_gridX = grid->GetSpacingX() / DI_ScreenPixelsPerInchX();
        dialog.m_gridY = grid->GetSpacingY() / DI_ScreenPixelsPerInchY();
    }
    if (dialog.DoModal() != 1)
        return;
    // The new grid takes the diagram's current size, so it replaces the old one with the same
    // extent and only the spacing changes.
    const CSize diagram = GetDiagSize();
    SetGrid(new DI_Grid(static_cast<float>(diagram.cx), static_cast<float>(diagram.cy),
                        dialog.m_gridX * DI_ScreenPixelsPerInchX(),
                        dialog.m_gridY * DI_ScreenPixelsPerInchY()));
    update();
}

// Loads the chosen picture into a graphic first and wraps it in a component only once the bitmap
// proved readable. The drawing itself is not changed here; PlaceBitmap receives the component.
void DI_View::OnGraphicImportBmp()
{
    std::vector<std::string> paths;
    if (!SelectFiles(this, true,
                     "All Supported Files (*.bmp *.jpg *.gif);;Bitmap (*.bmp);;GIF (*.gif);;"
                     "JPEG (*.jpg)",
                     "", "", "", paths, false, "bmp"))
        return;
    // Taking the first path relies on SelectFiles returning true only when it has filled in at
    // least one.
    auto* graphic = new DI_BitmapGraphic(0, 0, paths.front(), 0, DI_Document::GetStdGraphic());
    if (!graphic->GetBitmapHandle()) {
        tav::host().messageBox("Error reading bitmap\n", "", tav::MbOk);
        // No component has taken the graphic yet, so it is deleted here.
        delete graphic;
        return;
    }
    // The next press places the picture.
    PlaceBitmap(new DI_BitmapComp(graphic));
}

// Returns null when the user cancels, which OnGraphicFont takes as nothing to do. On acceptance
// the choice is turned into a LOGFONT and looked up in the global catalogue; without a catalogue
// the action gets a null font.
DI_Action* DI_View::fontAction()
{
    QFont initial = font();
    // The dialog starts from the document's current font if its description can be read, otherwise
    // from the view's own font.
    LOGFONT lf;
    if (CFont* current = m_document->GetCurFont(); current && current->GetLogFont(&lf))
        initial = tav::toQFont(lf);
    QFontDialog dialog(initial, window());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QFont chosen = dialog.selectedFont();
    LOGFONT out;
    // A negative height in a LOGFONT means character height rather than cell height. Qt reports a
    // pixel size of -1 for a font set in points, so points are then converted at 72 to the inch:
    // 12 points at 96 pixels per inch give 16, stored as -16.
    out.lfHeight =
        -(chosen.pixelSize() > 0
              ? chosen.pixelSize()
              : int(std::lround(chosen.pointSizeF() * DI_ScreenPixelsPerInchY() / 72.0)));
    out.lfWeight = chosen.weight();
    out.lfItalic = chosen.italic() ? 1 : 0;
    out.lfUnderline = chosen.underline() ? 1 : 0;
    out.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    // The face name is a fixed array; snprintf cuts a longer family name to fit and still ends it
    // with a zero.
    std::snprintf(out.lfFaceName, sizeof out.lfFaceName, "%s",
                  chosen.family().toUtf8().constData());
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    return new DI_FontAct(this, catalog ? catalog->GetFont(&out) : nullptr);
}

// The number chooses both the colour shown at the start and the one the action sets: 2 for the
// pen, 0 for the fill foreground, and otherwise the fill background. Returns null on cancel, as
// fontAction does.
DI_Action* DI_View::colorAction(int which)
{
    DI_ColorEntry* current = which == 2   ? m_document->GetCurPenColor()
                             : which == 0 ? m_document->GetCurFgColor()
                                          : m_document->GetCurBgColor();
    // With no current colour the dialog starts at black.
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

// Returns false for an unknown id and leaves the three results untouched; for a known one it sets
// them all. It only reads state, so it can be asked at any time, also without a document.
bool DI_View::IsDiagramCommand(unsigned id, bool& enabled, bool& checkable, bool& checked)
{
    const DiagramCommand* c = findCommand(id);
    if (!c)
        return false;
    // Commands that none of the tests below mention, such as the grid switch or redraw, stay
    // enabled and without a check mark unless their kind sets one.
    enabled = true;
    checkable = false;
    checked = false;
    DI_Selection* selection = GetSelection();
    // The tests run from the strictest need to the loosest: a selection in an editable drawing,
    // then an editable drawing alone.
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
        // The check compares pointers, so it relies on the catalogue returning the same object for
        // the same style and width. Without a catalogue no pen style is shown as checked.
        checked = m_document && catalog &&
                  m_document->GetCurPen() == catalog->GetPen(int(c->a), int(c->b));
        break;
    case Kind::NoPen:
        checkable = true;
        // No pen is a null pointer, distinct from the PS_NULL pen of the hollow command, so the
        // two are never checked together.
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
        // Both sides are reduced to yes or no before comparing, so any nonzero arrow value counts
        // as a head. With a head at the source and none at the target, only the entry with 1 and 0
        // is checked.
        checked = m_document && (m_document->ArrowAtSource() != 0) == (c->a != 0) &&
                  (m_document->ArrowAtTarget() != 0) == (c->b != 0);
        break;
    case Kind::Grid:
        checkable = true;
        checked = m_gridVisible;
        break;
    case Kind::Snap:
        checkable = true;
        // Snapping shows as on only while the grid is visible, even if m_snap itself is set.
        checked = m_snap && m_gridVisible;
        break;
    case Kind::Orthogonal:
        checkable = true;
        checked = m_orthogonal;
        break;
    case Kind::Palette:
        checkable = true;
        // One check mark stands for two windows: the main palette or the PFD palette being visible
        // is enough.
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

// Returns true for each id found in the tables, including a disabled one or one arriving without a
// document, so false means only that the id belongs to another group.
bool DI_View::OnDiagramCommand(unsigned id)
{
    const DiagramCommand* c = findCommand(id);
    if (!c)
        return false;
    bool enabled = false, checkable = false, checked = false;
    // The state is worked out again at the moment of the call, so a command sent while it is
    // disabled is taken but not carried out.
    IsDiagramCommand(id, enabled, checkable, checked);
    if (!enabled || !m_document)
        return true;
    // Entries with a handler finish here; the switch below serves the entries whose handler is
    // null.
    if (c->handler) {
        (this->*c->handler)();
        return true;
    }
    switch (c->kind) {
    case Kind::Align:
    case Kind::AlignToGrid:
    case Kind::Front:
    case Kind::Back:
    case Kind::Scale:
    case Kind::Rotate:
    case Kind::Pen:
    case Kind::NoPen:
    case Kind::Brush:
    case Kind::NoBrush:
    case Kind::Arrow:
    case Kind::Grid:
    case Kind::Snap:
        // Carried out by the command's own handler.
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
        // The sizes 0, 1 and 2 are the same ones that IsDiagramCommand compares with m_tileSize
        // for the check mark.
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
        OnGraphicFont();
        return true;
    case Kind::Color:
        // The same numbering as colorAction: 2 pen, 0 foreground, 1 background.
        if (c->a == 2)
            OnGraphicColorPen();
        else if (c->a == 0)
            OnGraphicColorFg();
        else
            OnGraphicColorBg();
        return true;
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
    return true;
}

// The common path for action objects: prepare, hand to the document, redraw. The action must not
// be null, which is why the font and colour handlers test theirs first, and it is not deleted here
// after ActionHandler has received it. The wait cursor is pushed and popped as a pair.
void DI_View::runDiagramAction(DI_Action* action)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    action->Prepare();
    m_document->ActionHandler(action);
    QGuiApplication::restoreOverrideCursor();
    update();
}

// The switch goes through an action like an edit does; m_gridVisible, which the check mark reads,
// is not touched here.
void DI_View::OnViewShowGrid()
{
    runDiagramAction(new DI_GridAct(this));
}

// The snap switch is carried out by the gravity action; its check mark reads m_snap together with
// m_gridVisible.
void DI_View::OnViewSnapToGrid()
{
    runDiagramAction(new DI_GravityAct(this));
}

// Only schedules a repaint of the view; no document data changes.
void DI_View::OnEditRedraw()
{
    update();
}

// The page outline is itself a DI_Grid whose visibility is flipped directly, without an action. A
// document with no page is merely repainted.
void DI_View::OnViewShowPage()
{
    if (DI_Grid* page = m_document->GetPage())
        page->SetVisible(!page->IsVisible());
    update();
}

void DI_View::OnViewOrthogonal()
{}

// The handlers for the three sizes differ only in the number passed, which must match the TileSize
// entries in PaletteCommands.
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

// The number indexes CatalogPalettes without a range test, so callers must pass 0, 1 or 2. The
// replacement is made in the document first, and linkActivateOwner is called after it.
void DI_View::replaceCatalogPalette(int which)
{
    m_document->ReplacePalette(CatalogPalettes[which]);
    linkActivateOwner();
}

// Reached from id 40020; position 0 names catalog001.dis.
void DI_View::OnIconcatagalory1Iconcatalogory2()
{
    replaceCatalogPalette(0);
}

// Reached from id 40028; position 1 names catalog002.dis.
void DI_View::OnIconcatagory1Iconcatagory10()
{
    replaceCatalogPalette(1);
}

// Reached from id 40027; position 2 names Wrpad.dis.
void DI_View::OnIconcatagory1Iconcatagory9()
{
    replaceCatalogPalette(2);
}

// Takes no alignment pair, since the grid and not another component is the reference.
void DI_View::OnAlignToGrid()
{
    runDiagramAction(new DI_AlignToGridAct(this));
}

// In this and the following plain alignments both arguments are the same, so like is lined up with
// like, such as top with top.
void DI_View::OnAlignCenter()
{
    runDiagramAction(new DI_AlignAct(this, AlignCenter, AlignCenter));
}

void DI_View::OnAlignHorizCenters()
{
    runDiagramAction(new DI_AlignAct(this, AlignHorizCenter, AlignHorizCenter));
}

void DI_View::OnAlignVertCenters()
{
    runDiagramAction(new DI_AlignAct(this, AlignVertCenter, AlignVertCenter));
}

void DI_View::OnAlignTops()
{
    runDiagramAction(new DI_AlignAct(this, AlignTop, AlignTop));
}

void DI_View::OnAlignBottoms()
{
    runDiagramAction(new DI_AlignAct(this, AlignBottom, AlignBottom));
}

void DI_View::OnAlignLefts()
{
    runDiagramAction(new DI_AlignAct(this, AlignLeft, AlignLeft));
}

void DI_View::OnAlignRights()
{
    runDiagramAction(new DI_AlignAct(this, AlignRight, AlignRight));
}

// The abutting commands pair opposite edges, so components meet edge to edge instead of lining up.
// The order of the pair matters: left then right here, while OnAlignAbutRight passes right then
// left.
void DI_View::OnAlignAbutLeft()
{
    runDiagramAction(new DI_AlignAct(this, AlignLeft, AlignRight));
}

void DI_View::OnAlignAbutRight()
{
    runDiagramAction(new DI_AlignAct(this, AlignRight, AlignLeft));
}

// The vertical counterpart of the left and right pairs: top then bottom here, and the reverse in
// OnAlignAbutDown.
void DI_View::OnAlignAbutUp()
{
    runDiagramAction(new DI_AlignAct(this, AlignTop, AlignBottom));
}

void DI_View::OnAlignAbutDown()
{
    runDiagramAction(new DI_AlignAct(this, AlignBottom, AlignTop));
}

// Changes the stacking order only through the action; OnStructBack is its opposite.
void DI_View::OnStructFront()
{
    runDiagramAction(new DI_FrontAct(this));
}

void DI_View::OnStructBack()
{
    runDiagramAction(new DI_BackAct(this));
}

void DI_View::OnStructGroup()
{}

void DI_View::OnStructUngroup()
{}

// A scale of -1 mirrors and 1 leaves alone: a horizontal offset of 20 becomes -20 while the
// vertical one keeps its value. Sizes stay the same because both factors have magnitude 1.
void DI_View::OnEditFlipX()
{
    runDiagramAction(new DI_ScaleAct(this, -1.0f, 1.0f, AlignCenter));
}

// The same mirroring with the factors swapped, so vertical offsets change sign and horizontal ones
// stay.
void DI_View::OnEditFlipY()
{
    runDiagramAction(new DI_ScaleAct(this, 1.0f, -1.0f, AlignCenter));
}

// A positive angle is the clockwise command and a negative one the counterclockwise command; the
// angles are in degrees.
void DI_View::OnEditRotate90cw()
{
    runDiagramAction(new DI_RotateAct(this, 90.0f));
}

void DI_View::OnEditRotate90ccw()
{
    runDiagramAction(new DI_RotateAct(this, -90.0f));
}

// The brush comes from the shared catalogue, because IsDiagramCommand finds the checked pattern by
// comparing pointers with it. If there is no catalogue the action gets a null brush, the same
// request as OnGraphicPatternNone. The other pattern handlers work alike.
void DI_View::OnGraphicPatternSolid()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_BrushAct(this, catalog ? catalog->GetBrush(int(BS_SOLID), int(0)) : nullptr));
}

// Hollow is a real brush object of style BS_HOLLOW, whereas OnGraphicPatternNone passes no brush
// at all, and the two have separate check marks.
void DI_View::OnGraphicPatternHollow()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_BrushAct(this, catalog ? catalog->GetBrush(int(BS_HOLLOW), int(0)) : nullptr));
}

// The hatched handlers share the style BS_HATCHED and differ only in the hatch, which must equal
// the second number of their table entry.
void DI_View::OnGraphicPatternHoriz()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchHorizontal)) : nullptr));
}

void DI_View::OnGraphicPatternVert()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchVertical)) : nullptr));
}

void DI_View::OnGraphicPatternFdiag()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchForward)) : nullptr));
}

void DI_View::OnGraphicPatternBdiag()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchBackward)) : nullptr));
}

void DI_View::OnGraphicPatternCross()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchCross)) : nullptr));
}

// Uses hatch 5, the last of the six; the plain cross of the handler before it is 4.
void DI_View::OnGraphicPatternDiagcross()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_BrushAct(
        this, catalog ? catalog->GetBrush(int(BS_HATCHED), int(HatchDiagonalCross)) : nullptr));
}

// Null is the stored form of no brush; the NoBrush check mark tests for exactly that.
void DI_View::OnGraphicPatternNone()
{
    runDiagramAction(new DI_BrushAct(this, nullptr));
}

// Style and width together select the catalogue's pen, so the four solid handlers ask for four
// different pens. As with brushes, a missing catalogue turns the request into no pen.
void DI_View::OnGraphicPenSolid1()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_SOLID), int(1)) : nullptr));
}

void DI_View::OnGraphicPenSolid2()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_SOLID), int(2)) : nullptr));
}

void DI_View::OnGraphicPenSolid3()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_SOLID), int(3)) : nullptr));
}

void DI_View::OnGraphicPenSolid4()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_SOLID), int(4)) : nullptr));
}

// The width of 1 plays a part even for PS_NULL: it belongs to the pair the check mark looks up, so
// it must stay equal to the table's.
void DI_View::OnGraphicPenHollow()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_NULL), int(1)) : nullptr));
}

// The broken line styles use width 0, which in GDI means one pixel at any scale; GDI's plain pens
// draw dashes and dots only at a width of one pixel.
void DI_View::OnGraphicPenDash()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_DASH), int(0)) : nullptr));
}

void DI_View::OnGraphicPenDot()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_DOT), int(0)) : nullptr));
}

void DI_View::OnGraphicPenDashdot()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_DASHDOT), int(0)) : nullptr));
}

void DI_View::OnGraphicPenDashdotdot()
{
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    runDiagramAction(
        new DI_PenAct(this, catalog ? catalog->GetPen(int(PS_DASHDOTDOT), int(0)) : nullptr));
}

// Passes null rather than a PS_NULL pen, which is what the NoPen check mark looks for.
void DI_View::OnGraphicPenNone()
{
    runDiagramAction(new DI_PenAct(this, nullptr));
}

// The two flags are the heads at source and target. They are given together, so each arrow command
// sets both ends: choosing the source head after the target head removes the one at the target.
void DI_View::OnGraphicArrowNone()
{
    runDiagramAction(new DI_ArrowAct(this, 0, 0));
}

void DI_View::OnGraphicArrowSource()
{
    runDiagramAction(new DI_ArrowAct(this, 1, 0));
}

void DI_View::OnGraphicArrowTarget()
{
    runDiagramAction(new DI_ArrowAct(this, 0, 1));
}

void DI_View::OnGraphicArrowBoth()
{
    runDiagramAction(new DI_ArrowAct(this, 1, 1));
}

// The dialog runs before runDiagramAction, so the wait cursor does not appear while the user is
// choosing, and a cancelled dialog leaves the document as it was.
void DI_View::OnGraphicFont()
{
    if (DI_Action* action = fontAction())
        runDiagramAction(action);
}

// The number 2 must agree with the Color entry for the pen; the fill handlers pass 0 for the
// foreground and 1 for the background.
void DI_View::OnGraphicColorPen()
{
    if (DI_Action* action = colorAction(2))
        runDiagramAction(action);
}

void DI_View::OnGraphicColorFg()
{
    if (DI_Action* action = colorAction(0))
        runDiagramAction(action);
}

// Any number other than 2 and 0 would select the background in colorAction; 1 is the value the
// table uses.
void DI_View::OnGraphicColorBg()
{
    if (DI_Action* action = colorAction(1))
        runDiagramAction(action);
}
