// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The base of the previous generation's drawing views: the drawing shown, mouse messages
/// dispatched to a replaceable set of handlers (every editing mode is such a set), hit testing
/// with the grid's radius, the highlight and dragging of one shape, the zoom stack with its
/// mapping and scroll bars, the grid with cursor snapping and the keyboard, and the exports
/// (bitmap and drawing to the clipboard, DXF file from the skeleton, one printed PDF page).
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/gui/NkScrollView.h"

#include <memory>
#include <string>

class CView;
class NkFile;
class QPagedPaintDevice;

namespace vq4 {

class MouseCursor;
class NkAssembly;
class NkAssemblyDoc;
class NkFGroupAssembly;
class NkFSheetAssembly;
class NkGrid;
class NkHilite;
class NkMemDC;
class NkPFDAssembly;
class NkPopupMenu;
class NkRect;
class NkShape;
class NkShapeList;
class NkStreamList;
class NkUnitOpList;
class NkZoom;
class NkZoomArray;

/// The scroll view of the previous generation's drawing views, under the name the drawn objects
/// know it by.
class NkScrollView : public ::NkScrollView
{
public:
    using ::NkScrollView::NkScrollView;
};

class NkBaseView : public NkScrollView
{
public:
    /// A mouse handler: (device point clipped to the client area, snapped logical point).
    using MouseFn = void (NkBaseView::*)(const CPoint& devicePoint, const CPoint& logicalPoint);
    using StepFn = void (NkBaseView::*)();

    explicit NkBaseView(QWidget* parent = nullptr);
    ~NkBaseView() override;

    /// Shows the document's drawing: creation (handlers, zoom, grid) and the initial update.
    void AttachDocument(NkAssemblyDoc* document);
    NkAssemblyDoc* GetDocument() const { return m_document; }

    NkAssembly* GetCurAssembly() const { return curAssembly; }
    NkFGroupAssembly* GetCurFGroupAssembly() const;
    NkFSheetAssembly* GetCurFSheetAssembly() const;
    NkPFDAssembly* GetCurPFDAssembly() const;
    NkShapeList* GetShapeList() const;
    NkStreamList* GetStreamList() const;
    NkUnitOpList* GetUnitOpList() const;

    const unsigned* GetIndicators(unsigned& count) override;
    /// Runs a menu command of the view; false when the view has no handler or it is disabled.
    bool OnCommand(unsigned id) override;
    /// Whether a command is enabled now (the update handlers).
    virtual bool IsCommandEnabled(unsigned id) const;
    bool OnUpdateMove() const;
    bool OnUpdateSaveObject() const;

    /// @name Status panes: the text of each pane, empty while the pane is not shown
    /// @{
    std::string OnUpdateXLocPane() const;
    std::string OnUpdateYLocPane() const;
    std::string OnUpdateGridSizePane() const;
    std::string OnUpdateKbdSensPane() const;
    std::string OnUpdateDynCurTimePane() const;
    /// @}

    /// Draws the drawing (all of it for a null clip).
    virtual void Draw(CDC* dc, const CRect* clip);
    /// The logical rectangle Zoom To Fit shows.
    virtual void CalcZoomExtent(CRect& r);
    /// Clips the device point into the client area and fills the grid-snapped logical point.
    virtual void AdjustCursor(CPoint& devicePoint, CPoint& logicalPoint);
    /// Installs the default handler set.
    virtual void ResetMouse();
    virtual void BuildPopupMenu(NkPopupMenu& menu, NkShape* shape) const;
    /// Disposes of a shape just taken out of the drawing.
    virtual void DeleteShape(NkShape* shape);

    /// @name Zoom and scrolling
    /// @{
    NkZoom* GetCurZoom() const { return curZoom; }
    NkZoomArray* GetZoomArray() const { return zoomArray; }
    void SetCurZoom(NkZoom* zoom);
    /// Scroll codes 0 line up, 1 line down, 2 page up, 3 page down, 5 thumb track.
    void OnHScroll(unsigned code, int position);
    void OnVScroll(unsigned code, int position);
    void OnZoomIn();
    void OnZoomOut();
    void OnResetZoom();
    void OnZoomToFit();
    void LoadCFGZoom();
    void SaveCFGZoom();
    /// The view's mapping on a device context (a printer page when printRect is given).
    void PrepareDC(CDC* dc, const CRect* printRect = nullptr) const;
    /// @}

    /// @name Grid, cursor and keyboard
    /// @{
    NkGrid* GetGrid() const { return grid; }
    void OnGrid();
    void ClipToClientArea(CPoint& devicePoint) const;
    void GetLogClientRect(CRect& r) const;
    CRect GetClientRect() const;
    void SetCursorPos(const CPoint& logicalPoint);
    const CPoint& GetCursorLoc() const { return cursorLoc; }
    /// Logical to device points of the client area.
    CPoint LogToDevice(const CPoint& logicalPoint) const;
    void OnKeyDown(int key, int repeat);
    /// @}

    /// @name Shapes
    /// @{
    NkShape* HitTest(const CPoint& devicePoint);
    NkShape* AddNewShape(NkShape* shape);
    NkHilite* SetHilite(NkShape* shape);
    NkHilite* GetHilite() const { return hilite; }
    /// The shape the highlight marks, or null.
    NkShape* GetHilitedShape() const;
    void DeleteFromShapeList(NkShape* shape);
    void DeleteHilitedShape();
    void MoveHilitedShapeToBackground();
    /// @}

    /// @name Tool tips
    /// @{
    /// The tool at a device point: ((y << 16) | (x & 0xFFFF)) + 1 with the shape under it kept
    /// for the tip's text; -1 when no shape is there or while the view paints.
    int OnToolHitTest(const CPoint& devicePoint);
    /// The kept shape's tip (at most 79 characters); false and empty without a shape.
    bool OnToolTipNotify(std::string& text) const;
    /// @}

    /// @name Export and printing
    /// @{
    void OnSendDIBToClipboard();
    void OnSendMetaFileToClipboard();
    void OnDXFOutput();
    void DumpDXFEntities(NkFile& file, const CRect& logClient);
    /// Writes the DXF file from the skeleton; 0 when the skeleton is missing or the file cannot
    /// be made (the message shown).
    int WriteDXFFile(const std::string& path);
    /// The SVG drawing of what the window shows.
    std::string RenderSVG();
    /// Prints one page, scaled like the window and centred on the page.
    void OnPrint(QPagedPaintDevice* device);
    /// Print command: asks for the PDF file and prints one page into it.
    void OnFilePrint();
    /// Paints what the window shows into a picture of the client size.
    void RenderPicture(tav::Bitmap& picture);
    /// @}

    /// The handle under which the drawn objects pass this view to the view hooks.
    CView* AsCView();
    static NkBaseView* FromCView(CView* view);

    /// The mode's prompt in pane 0.
    void UpdateMainHelpPane(unsigned stringId);
    void RestoreMainHelpPane();
    void RestorePreviousHelpPane();
    void SetParentHelpPane();
    void SetParentHelpPane(const std::string& text);
    void SetParentHelpPane(unsigned stringId);

    /// Marks the document modified and lets the other views repaint (one view per document
    /// here: this one repaints what the shape covers).
    void DocumentChanged(NkShape* shape);

    // The handlers and steps of the modes (derived views install them in their sets).
    void SetCurAssembly(NkAssembly* assembly) { curAssembly = assembly; }
    virtual void OnCreate();
    virtual void OnInitialUpdate();
    void CreateZoomVals();
    void CreateGrid();

    void DeactivateMouse();
    void NoMouseResponse(const CPoint&, const CPoint&) {}
    void RBDownCancel(const CPoint&, const CPoint&);
    void LBDownQuickMoveShape(const CPoint& d, const CPoint& l);
    void RBDownSetHilite(const CPoint& d, const CPoint& l);
    void RBUpPopupMenu(const CPoint& d, const CPoint& l);
    void OnMove();
    void MoveShapeFns();
    void SetMoveShapeFns();
    void SetPopupMoveShapeFns();
    void FinalizeMoveShapeFns();
    void LBDownMoveShape(const CPoint& d, const CPoint& l);
    void LBDownPopupMoveShape(const CPoint& d, const CPoint& l);
    void MoveHilitedShape(NkShape* hit, const CPoint& l);
    void MouseMoveMoveShape(const CPoint& d, const CPoint& l);
    void LBUpMoveShape(const CPoint& d, const CPoint& l);
    void OnPopupMoveShape();
    void OnPopupDeleteShape();
    void OnPopupBackgroundShape();
    void OnSaveObject();
    void OnPenColor();
    void OnFillColor();
    void OnPbOptions();
    void OnCancelEditCntr() {}

    void InitZoomInFns();
    void SetZoomInFns();
    void FinalizeZoomInFns();
    void LBDownZoomIn(const CPoint& d, const CPoint& l);
    void RBDownZoomIn(const CPoint& d, const CPoint& l);
    void MouseMoveZoomRect(const CPoint& d, const CPoint& l);

    /// Installs a whole handler set.
    void SetMouseFns(MouseFn move,
                     MouseFn lDown,
                     MouseFn lDbl,
                     MouseFn lUp,
                     MouseFn rDown,
                     MouseFn rDbl,
                     MouseFn rUp);
    /// Replaces the mode's cursor (with capture).
    void NewMouseCursor(unsigned cursorId);
    void RunStep(StepFn fn);

    template <class View>
    static MouseFn Fn(void (View::*fn)(const CPoint&, const CPoint&))
    {
        return static_cast<MouseFn>(fn);
    }
    template <class View>
    static StepFn Step(void (View::*fn)())
    {
        return static_cast<StepFn>(fn);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void OnPrepareDC(QTransform& transform) override;
    /// Draws through the drag buffer when one exists.
    void OnDraw(CDC* dc);

    NkAssembly* curAssembly = nullptr;
    NkAssemblyDoc* m_document = nullptr;
    int initialUpdateDone = 0;
    int showDynTimePane = 0;
    int showXLocPane = 0;
    int showYLocPane = 0;
    int showGridSizePane = 0;
    int showKbdSensPane = 0;
    unsigned indicators[5] = {0, 0, 0, 0, 0};
    CPoint cursorLoc {0, 0};
    NkZoomArray* zoomArray = nullptr;
    /// The zoom the view opened at (the job's saved one, or the fit of a job without one):
    /// closing at it writes nothing into the job.
    CPoint openedZoomOrigin {0, 0};
    int openedZoomDimension = -1;
    NkRect* zoomRect = nullptr;
    NkZoom* curZoom = nullptr;
    CPoint zoomAnchor {0, 0};
    NkGrid* grid = nullptr;
    int dragMode = 0;
    NkHilite* hilite = nullptr;
    MouseFn mouseMoveFn = nullptr;
    MouseFn lButtonDownFn = nullptr;
    MouseFn lButtonDblClkFn = nullptr;
    MouseFn lButtonUpFn = nullptr;
    MouseFn rButtonDownFn = nullptr;
    MouseFn rButtonDblClkFn = nullptr;
    MouseFn rButtonUpFn = nullptr;
    MouseCursor* mouseCursor = nullptr;
    StepFn finalizeFn = nullptr;
    StepFn endFn = nullptr;
    NkMemDC* memDC = nullptr;
    CRect moveOldBounds;
    CPoint lastMovePoint {0, 0};
    CPoint stretchAnchor {0, 0};
    int drawing = 0;
    NkShape* toolTipShape = nullptr;

private:
    void dispatch(MouseFn fn, const QPoint& at);
    void syncScrollBars();
    std::unique_ptr<CDC> clientDC();
    friend struct BaseViewHooks;
};

/// Installs the name dialog as the one the assembly commands ask a new assembly's name in; the
/// window layer's install calls it.
void InstallAssemblyNamer();

} // namespace vq4
