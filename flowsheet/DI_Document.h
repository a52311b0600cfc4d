// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The document of every diagram of the flowsheet window: its component tree, diagram size,
/// page and print settings, palette table, repaint bookkeeping, the per-document catalogue, and
/// the drawing defaults and archive-reading context shared by all diagram documents. Views
/// attach through tav::DiagramViewLink, so the document needs no window library.
#pragma once

#include "basekit/DI_Gdi.h"
#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Graphic.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DI_Catalog;
class DI_CompItem;
class DI_CompList;
class DI_Component;
class DI_Composite;
class DI_Damage;
class DI_Grid;
class DI_Palette;

namespace tav {
class DiagramViewLink;
class ToolBarSite;
} // namespace tav

/// Makes the window of a palette (the window library's): the window the palette is bound to,
/// null when it cannot be made.
using DI_PaletteWindowMaker = std::function<tav::ToolBarSite*(DI_Palette*)>;

/// One entry of the palette table: the entry name, the tile name, the program palette files and
/// the data palette files for the small, medium and large tile sizes (null when empty).
struct TileToSubPaletteMap
{
    std::unique_ptr<char[]> fields[8];
    const char* EntryName() const { return fields[0].get(); }
    const char* TileName() const { return fields[1].get(); }
    const char* ProgramFile(int size) const { return fields[2 + size].get(); }
    const char* DataFile(int size) const { return fields[5 + size].get(); }
};

/// Corner of the parent's client rectangle where a palette window goes.
enum PAL_POS
{
    PalTopLeft = 0,
    PalTopRight = 1,
    PalBottomLeft = 2,
    PalBottomRight = 3,
};

/// What the page layout reads of the application's printer: orientation (1 portrait, 2
/// landscape), the paper code (0: none carried) and a paper length and width in tenths of a
/// millimetre (0: not carried).
struct DI_PrinterMode
{
    int orientation = 1;
    int paperSize = 0;
    int paperLength = 0;
    int paperWidth = 0;
};

/// The application's printer, installed by the window library: read gives its mode (false
/// without a printer), setOrientation stores an orientation into it.
struct DI_PrinterLink
{
    std::function<bool(DI_PrinterMode&)> read;
    std::function<void(int orientation)> setOrientation;
};
void DI_SetPrinterLink(DI_PrinterLink link);

/// Width and height in inches of a paper code of the printer (Letter for codes not listed).
std::pair<float, float> DI_PaperSizeInches(int paperCode);

/// Stores the page-size factor when it lies from 1 to 20; other values are ignored. Starts at 3.
void DI_SetPageSizeFactor(float factor);
float DI_GetPageSizeFactor();

/// The empty update hint: a view that receives it does not repaint.
class DI_Hint : public CObject
{
    TAV_DECLARE_SERIAL(DI_Hint)
};

class DI_Document : public CObject
{
    TAV_DECLARE_SERIAL(DI_Document)
public:
    DI_Document();
    ~DI_Document() override;
    DI_Document(const DI_Document&) = delete;
    DI_Document& operator=(const DI_Document&) = delete;

    // ---- virtual operations ----
    virtual CSize GetDiagSize() const { return m_diagSize; }
    /// A new snap grid for a view (the caller owns it): a quarter inch in each direction.
    virtual DI_Grid* GetGrid(tav::DiagramViewLink* view);
    virtual DI_Grid* GetPage() const { return m_page.get(); }
    virtual TileToSubPaletteMap* GetTileToSubPaletteMap(const std::string& tileName, int& position);
    /// Reads "$spntbl.sf" of the program folder into the palette table.
    virtual void ReadAvailablePaletteTable();
    virtual int PromoteDocVersionToCurrent() { return 0; }
    virtual int ProcessDbl(void* view, DI_Component* component, CPoint point, unsigned flags);
    virtual void InitDiagram();
    virtual DI_Component* GetComponent() const { return m_root; }
    virtual DI_Component* GetBackground() const { return m_background; }

    // ---- document life ----
    /// A new, empty diagram.
    virtual BOOL OnNewDocument();
    /// Reads a diagram file; a damaged file is reported (naming it) and leaves the document
    /// as it was.
    virtual BOOL OnOpenDocument(const std::string& path);
    /// Writes the diagram file through a temporary file, so a failed write keeps the old one.
    virtual BOOL OnSaveDocument(const std::string& path);
    virtual void DeleteContents();
    void Serialize(CArchive& ar) override;

    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    /// The zoom level and scroll position (window pixels) the document was last shown at; a
    /// view's first display restores them.
    float GetZoomLevel() const { return m_zoomLevel; }
    void SetZoomLevel(float level) { m_zoomLevel = level; }
    CPoint GetScrollPosition() const { return m_scrollPosition; }
    void SetScrollPosition(CPoint position) { m_scrollPosition = position; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    /// The file of the document; a path shorter than 256 characters also becomes the title.
    void SetPathName(const std::string& path);
    const std::string& GetPathName() const { return m_path; }

    // ---- views ----
    void AddView(tav::DiagramViewLink* view);
    void RemoveView(tav::DiagramViewLink* view);
    const std::vector<tav::DiagramViewLink*>& Views() const { return m_views; }
    tav::DiagramViewLink* FirstView() const { return m_views.empty() ? nullptr : m_views[0]; }
    void UpdateAllViews(const CObject* hint);
    /// Repaints the views from the accumulated damage, then forgets it.
    void DoUpdate();

    // ---- actions ----
    /// Takes ownership of an action and executes it.
    virtual void ActionHandler(DI_Action* action);
    /// Takes back the last action of the action's view.
    virtual void UndoAction(DI_Action* action);
    /// Executes an action (or redoes it when it is the next action to redo) and records it for
    /// undo; false when there is no view to execute it in (the action is then untouched).
    bool ExecuteAct(DI_Action* action);
    void UnexecuteAct(DI_Action* action);
    /// Adds the distance a drag has moved the selection live; the move recorded at the end of
    /// the drag takes the total.
    void AddDragDistance(int dx, int dy);

    // ---- clipboard ----
    /// The document archive of the item's components (the whole document without a list).
    virtual void SerializeToStorage(CArchive& ar, DI_CompItem* item);
    /// A command of the document's own (true when handled); whether a command's menu item is
    /// checked.
    virtual bool OnCmdMsg(unsigned) { return false; }
    virtual bool IsCommandChecked(unsigned) const { return false; }
    /// New components read from the diagram clipboard; null when it holds none or its data
    /// cannot be read (which is reported, leaving the document as it was).
    DI_CompList* ReadClipboard();
    /// The components of serialised clipboard bytes (a dragged payload); null, after a message
    /// naming `source`, when they cannot be read.
    DI_CompList* ReadCompList(std::vector<std::uint8_t> bytes, const std::string& source);
    /// The two connection lists of a drawing of the first layout: each a count (16 bits in the
    /// oldest drawings, else 32) and records of seven numbers (not used) and the two connected
    /// components, which are joined unless they are joined already.
    static void ReadLegacyConnections(CArchive& ar);
    static void ReadConnectionRecords(CArchive& ar);

    // ---- page and printing ----
    /// Page size in inches (8.5 by 11.5 times the page-size factor), swapped for landscape;
    /// a diagram smaller than the page grows to the page.
    void InitPrintData(int orientation);
    /// Lays the page grid out for the current page size and margins.
    void InitPage();
    void SetDiagSize(CSize size);
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    float GetLeftMargin() const { return m_left; }
    float GetRightMargin() const { return m_right; }
    float GetTopMargin() const { return m_top; }
    float GetBottomMargin() const { return m_bottom; }
    void SetMargins(float left, float right, float top, float bottom);
    float GetPageWidth() const { return m_pageWidth; }
    float GetPageHeight() const { return m_pageHeight; }
    BOOL IsInchUnits() const { return m_inch; }
    void SetInchUnits(BOOL inch) { m_inch = inch; }
    BOOL IsWysiwyg() const { return m_wysiwyg; }
    void SetWysiwyg(BOOL wysiwyg) { m_wysiwyg = wysiwyg; }
    /// Stores the page settings in the profile section "Settings".
    void SavePageSettings() const;
    /// True for a document whose page follows the application's printer (paper and
    /// orientation); a plain diagram keeps the built-in page.
    virtual bool FollowsPrinter() const { return false; }
    /// The page-setup choice: margins in inches, orientation, units and fitting go into the
    /// document and the profile, and the page is laid out again.
    void ApplyPageSetup(
        float left, float right, float top, float bottom, int orientation, BOOL inch, BOOL wysiwyg);
    /// After the printer was set up: the page follows the printer, and a diagram of another size
    /// than the page becomes exactly one page.
    void ApplyPrintSetup();

    /// The clipboard format of the diagrams of this program (registered once, under the
    /// program's name).
    static const std::string& GetPrivateClipboardFormat();

    // ---- palettes ----
    const std::vector<std::unique_ptr<TileToSubPaletteMap>>& PaletteTable() const
    {
        return m_paletteTable;
    }
    /// The document's palette in a window made by makeWindow, placed at parentOrigin (the
    /// screen point of the parent's client top-left) plus (1, 1): read from the document's
    /// palette file, the standard tool tiles when there is none or it cannot be read. Null
    /// when the window cannot be made.
    virtual DI_Palette* CreatePaletteWindow(const DI_PaletteWindowMaker& makeWindow,
                                            CPoint parentOrigin);
    static BOOL CalcNewPalRect(CRect& result, const CRect& pal, const CRect& parent, int pos);
    void ReplacePalette(const std::string& name);
    void ZKReplacePalette(const std::string& name);
    const std::string& GetPaletteFileName() const { return m_paletteFile; }
    int ZKGetFirstPaletteNumber() const { return m_firstPalette; }
    int ZKGetLastPaletteNumber() const { return m_lastPalette; }

    // ---- content and current attributes ----
    DI_Damage* GetDamage() const { return m_damage.get(); }
    DI_Global* GetGlobal() const { return m_global.get(); }
    void SetGlobal(DI_Global* global);
    /// Appends a component to the root so that its box starts at p.
    void AddComponent(DI_Component* component, CPoint p);
    void SetCurFont(CFont* f) { m_curFont = f; }
    void SetCurPen(CPen* p) { m_curPen = p; }
    void SetCurBrush(CBrush* b) { m_curBrush = b; }
    void SetCurPenColor(DI_ColorEntry* c) { m_curPenColor = c; }
    void SetCurFgColor(DI_ColorEntry* c) { m_curFgColor = c; }
    void SetCurBgColor(DI_ColorEntry* c) { m_curBgColor = c; }
    void SetArrowAtSource(int a) { m_arrowSource = a; }
    void SetArrowAtTarget(int a) { m_arrowTarget = a; }
    CFont* GetCurFont() const { return m_curFont; }
    CPen* GetCurPen() const { return m_curPen; }
    CBrush* GetCurBrush() const { return m_curBrush; }
    DI_ColorEntry* GetCurPenColor() const { return m_curPenColor; }
    DI_ColorEntry* GetCurFgColor() const { return m_curFgColor; }
    DI_ColorEntry* GetCurBgColor() const { return m_curBgColor; }
    int ArrowAtSource() const { return m_arrowSource; }
    int ArrowAtTarget() const { return m_arrowTarget; }
    int IsStretchEnabled() const { return m_stretch; }
    int AreSymbolsMoveable() const { return m_moveable; }
    int AreLabelsSelectable() const { return m_labelsSelectable; }
    int AreSymbolsSelectable() const { return m_symbolsSelectable; }
    int AreInternalPinsAllowed() const { return m_internalPins; }
    void AllowInternalPins(int allow) { m_internalPins = allow; }
    bool IsDiagramInitialised() const { return m_initialised != 0; }

    // ---- shared defaults and reading context ----
    static DI_Catalog* GetGlobalCatalog() { return s_catalog; }
    static void SetGlobalCatalog(DI_Catalog* catalog) { s_catalog = catalog; }
    static DI_Graphic* GetStdGraphic() { return s_stdGraphic; }
    static CPen* GetDefaultPen() { return s_defaultPen; }
    static CPen* GetDefaultHollowPen() { return s_defaultHollowPen; }
    static CBrush* GetDefaultBrush() { return s_defaultBrush; }
    static CFont* GetDefaultFont() { return s_defaultFont; }
    static DI_ColorEntry* GetDefaultFGColor() { return s_defaultFG; }
    static DI_ColorEntry* GetDefaultBGColor() { return s_defaultBG; }
    static DI_ColorEntry* GetDefaultPenColor() { return s_defaultPenColor; }
    static BOOL IsOldFile() { return s_oldFile; }
    static void SetOldFile(BOOL old) { s_oldFile = old; }
    static int DocType() { return s_docType; }
    static void SetDocType(int type) { s_docType = type; }
    static long CompVersion() { return s_compVersion; }
    static void SetCompVersion(long version) { s_compVersion = version; }
    static int InstanceCount() { return s_instCount; }

    /// The magic and version that start a diagram archive.
    static constexpr std::uint32_t ArchiveMagic = 0x87654321u;
    static constexpr std::int32_t ArchiveVersion = 3;

protected:
    /// Reads a document archive and hands its root and background to take (the reading
    /// context is set from the archive's signature).
    void readArchive(CArchive& ar, const std::function<void(DI_Component*, DI_Component*)>& take);
    static void giveBack(DI_Composite& holder,
                         const std::vector<std::pair<DI_Component*, DI_Composite*>>& owners,
                         const std::vector<DI_Component*>& before);
    /// The views forget their selections (before the components go).
    void forgetSelections();
    /// Drops the handles that components show in a view that is going.
    static void forgetHandles(DI_Component* component, tav::DiagramViewLink* view);
    static void InitStatics();
    static void CleanupStatics();
    /// Takes the current colours, tools and arrows from the standard graphic.
    void takeDefaults();
    /// Gives the palette its window (makeWindow) and places it at parentOrigin plus (1, 1)
    /// with the active caption colour; null (the palette deleted) when no window is made.
    static DI_Palette* PlacePaletteWindow(std::unique_ptr<DI_Palette> palette,
                                          const DI_PaletteWindowMaker& makeWindow,
                                          CPoint parentOrigin);
    /// Makes component the root (the previous root is not deleted).
    void SetRootComponent(DI_Component* component) { m_root = component; }
    /// Makes component the background (the previous one is not deleted).
    void SetBackgroundComponent(DI_Component* component) { m_background = component; }

private:
    std::vector<std::unique_ptr<TileToSubPaletteMap>> m_paletteTable;
    DI_Component* m_root = nullptr;
    DI_Component* m_background = nullptr;
    CSize m_diagSize;
    int m_initialised = 0;
    DI_ColorEntry* m_curPenColor = nullptr;
    DI_ColorEntry* m_curFgColor = nullptr;
    DI_ColorEntry* m_curBgColor = nullptr;
    CPen* m_curPen = nullptr;
    CBrush* m_curBrush = nullptr;
    CFont* m_curFont = nullptr;
    int m_arrowSource = 0;
    int m_arrowTarget = 0;
    int m_dragX = 0;
    int m_dragY = 0;
    int m_stretch = 1;
    int m_moveable = 1;
    int m_labelsSelectable = 1;
    int m_symbolsSelectable = 1;
    int m_internalPins = 0;
    int m_orientation = 2;
    std::unique_ptr<DI_Grid> m_page;
    std::string m_paletteFile;
    int m_firstPalette = 0;
    int m_lastPalette = 114;
    float m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    float m_pageWidth = 0, m_pageHeight = 0;
    BOOL m_inch = 1;
    BOOL m_wysiwyg = 1;
    std::unique_ptr<DI_Damage> m_damage;
    std::unique_ptr<DI_Global> m_global;

    std::vector<tav::DiagramViewLink*> m_views;
    bool m_modified = false;
    float m_zoomLevel = 1.0f;
    CPoint m_scrollPosition;
    std::string m_title;
    std::string m_path;

    static DI_Catalog* s_catalog;
    static DI_ColorEntry* s_defaultBG;
    static DI_ColorEntry* s_defaultFG;
    static DI_ColorEntry* s_defaultPenColor;
    static CBrush* s_defaultBrush;
    static CPen* s_defaultPen;
    static CPen* s_defaultHollowPen;
    static CFont* s_defaultFont;
    static DI_Graphic* s_stdGraphic;
    static int s_docType;
    static BOOL s_oldFile;
    static long s_compVersion;
    static int s_instCount;
};
