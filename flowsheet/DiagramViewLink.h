// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the diagram document, the components, the actions and the tools need of a view that
/// shows the diagram: repainting (the window side implements it, so that the document needs no
/// window library), and the view's editing state: its selection, its tools, the manipulator of
/// the gesture under way and the classification of its mouse events.
#pragma once

#include "basekit/DI_Gdi.h"
#include "flowsheet/DI_MouseTracker.h"

#include <memory>

class CObject;
class DI_Component;
class DI_CompTool;
class DI_Document;
class DI_Grid;
class DI_Manipulator;
class DI_Rubberband;
class DI_Selection;
class DI_SymbolComp;
class DI_SelectTool;
class DI_Tool;
class DI_Transformer;
class DI_MoveTool;
class DI_ReshapeTool;
class DI_ScaleTool;
class DI_StretchTool;
class DI_SymbolComp;

/// What the view is doing with the mouse.
enum DI_ViewState
{
    READY = 0,
    SELECT = 1,
    MOVING = 2,
    MAYBE_MOVING = 3,
    STRETCH = 4,
    STRETCHPOLY = 5,
    DRAW_BASIC = 6,
    DRAW_MULTI = 7,
    TEXTBOX = 8,
    TEXTEDIT = 9,
    PLACE_SYM = 10,
    ROTATE = 11,
    RESHAPE = 12,
    CHANGE_TEXT = 13,
    VERTBORDER = 14,
    ATVERTHAND = 15,
    PLACE_BITMAP = 16,
    DRAW_LINK = 17,
    FINISH_LINK = 18,
};

/// Cursors of the view's mouse states (application cursor resources; 0 is the arrow and
/// DI_CursorIBeam the text cursor).
enum DI_Cursor
{
    DI_CursorArrow = 0,
    DI_CursorIBeam = 1,
    DI_CursorStretchDiagonal = 100,
    DI_CursorRotate = 101,
    DI_CursorDraw = 103,
    DI_CursorPlace = 104,
    DI_CursorCtrlOnPath = 114,
    DI_CursorCtrlOnVertex = 115,
    DI_CursorVertex = 116,
    DI_CursorStretchAntiDiagonal = 117,
    DI_CursorStretchHorizontal = 118,
    DI_CursorStretchVertical = 119,
};

namespace tav {

class DiagramViewLink
{
public:
    DiagramViewLink();
    virtual ~DiagramViewLink();
    DiagramViewLink(const DiagramViewLink&) = delete;
    DiagramViewLink& operator=(const DiagramViewLink&) = delete;

    /// Maps a rectangle of diagram (logical) units to window pixels: magnification and scroll.
    virtual void logicalToDevice(CRect& rect) const = 0;
    /// Marks an area of the window (pixels) for repainting, without erasing.
    virtual void invalidateDeviceRect(const CRect& rect) = 0;
    /// Marks the whole window for repainting.
    virtual void invalidateAll() = 0;
    /// The document changed: repaint (hint null) or take note of the hint object.
    virtual void onDocumentUpdate(const CObject* hint) = 0;
    /// The diagram size changed: recompute the scroll sizes and take a new snap grid.
    virtual void onDiagramResized() = 0;

    // ---- editing ----
    /// The view's magnification (diagram units to magnified units).
    virtual double linkMagnification() const { return 1.0; }
    /// The view's snap grid, or null.
    virtual DI_Grid* linkGrid() const { return nullptr; }
    /// Whether points are snapped to a visible grid.
    virtual bool linkSnaps() const { return false; }
    /// Keeps a point (magnified units) inside the diagram and snaps it when the view snaps.
    virtual void linkConstrain(CPoint& p) const;
    /// Takes or releases the mouse for the length of a gesture.
    virtual void linkCapture(bool) {}
    /// Shows or hides the grid in the window.
    virtual void linkSetGridVisible(bool) {}
    /// Whether points snap to the grid, and switching it.
    virtual bool linkSnapToGrid() const { return false; }
    virtual void linkSetSnapToGrid(bool) {}
    /// Centres the diagram in the window (nothing by default).
    virtual void linkCenterOp() {}
    /// Shows a cursor of the view (DI_Cursor).
    virtual void linkSetCursor(int) {}
    /// Brings the window that holds the view to the front after a gesture.
    virtual void linkActivateOwner() {}
    /// Whether streams are drawn with horizontal and vertical pieces only.
    virtual bool linkOrthogonal() const { return false; }
    /// The sound of the pin a stream may start at: 1 an inlet, 2 an outlet, 0 silence.
    virtual void linkPinSound(int) {}
    /// Lets the user pick streams (cuts: the job's cut streams) or unit operations on the
    /// drawing: at most max ids are copied into ids; the number picked is returned (-1 when the
    /// cut-stream question was cancelled). Nothing is picked without a window.
    virtual int linkPickStreams(short*, int, bool) { return 0; }
    virtual int linkPickUnits(short*, int) { return 0; }
    /// A move of the selection reached the point (magnified units): true when the window
    /// took it over as a drag out of the window (the gesture has then ended here).
    virtual bool linkDragOut(const CPoint&) { return false; }
    /// The reroute drawing ended (the stream was drawn or the view went back to ready).
    virtual void linkReroutingEnded() {}
    /// Set by the reroute command while the stream is being drawn again: the next stream drawn
    /// ends the drawing instead of starting another one. Back to ready clears it.
    bool IsRerouting() const { return m_rerouting; }
    void SetRerouting(bool on) { m_rerouting = on; }
    /// Takes back the unrecorded steps of a live move and drops the gesture without an action.
    void CancelLiveMove(s_event& event);

    /// The document the view shows (set when the view joins the document).
    DI_Document* GetLinkedDocument() const { return m_document; }
    void SetLinkedDocument(DI_Document* document) { m_document = document; }
    /// The root component of the diagram shown.
    DI_Component* GetRootComponent() const;
    DI_Selection* GetSelection() const { return m_selection.get(); }
    /// Makes selection the view's current selection (the view owns it).
    void SetSelection(DI_Selection* selection);
    /// Magnified units to diagram units and back (magnification in thousandths, rounded half
    /// away from zero).
    void ToDiagram(CPoint* points, int count) const;
    void ToDiagram(CRect* rect) const;
    void ToMagnified(CPoint* points, int count) const;
    void ToMagnified(CRect* rect) const;
    /// Binds a band to the view.
    void InitRubberband(DI_Rubberband* band);
    /// A transformer of the view's magnification, that manipulators map the diagram to the
    /// window with.
    DI_Transformer* ComputeRelative() const;

    DI_Tool* GetCurrentTool() const { return m_tool; }
    /// Makes a tool current (the view does not own it) and sets the state it works in; a
    /// gesture of a path, a link or a text under way ends first. Null: the ready state.
    void HandlePalEvent(DI_Tool* tool);
    /// Gets ready to place an imported picture (the component tool takes the prototype and
    /// deletes it once the picture is placed).
    void PlaceBitmap(DI_Component* prototype);
    /// Back to the ready state with the select tool current; the gesture's move totals are
    /// cleared, the mouse released and, when clear is true, the selection emptied.
    void BackToReady(bool clear = false);
    DI_SelectTool* GetSelectTool() const { return m_selectTool.get(); }
    DI_CompTool* GetCompTool() const { return m_compTool.get(); }
    DI_MoveTool* GetMoveTool() const { return m_moveTool.get(); }
    DI_ReshapeTool* GetReshapeTool() const { return m_reshapeTool.get(); }
    DI_ScaleTool* GetScaleTool() const { return m_scaleTool.get(); }
    DI_StretchTool* GetStretchTool() const { return m_stretchTool.get(); }
    DI_Manipulator* GetManipulator() const { return m_manipulator; }
    DI_ViewState GetState() const { return m_state; }
    /// The unit symbol most recently placed on the drawing (set by the document when it takes
    /// the placement), or null.
    DI_SymbolComp* GetLastPlacedSymbol() const { return m_lastPlacedSymbol; }
    void SetLastPlacedSymbol(DI_SymbolComp* symbol) { m_lastPlacedSymbol = symbol; }
    void SetState(DI_ViewState state) { m_state = state; }
    int GetCursor() const { return m_cursor; }

    /// Feeds one mouse event: classifies it and handles it.
    void MouseEvent(const s_event& event);
    /// Handles a classified event by the view's state.
    void HandleEvent(mouseEvent kind, s_event& event);
    /// Starts a gesture: the component given (with the current tool), or else the current
    /// tool, makes the manipulator, which is started with the event.
    void StartManip(s_event& event, DI_Component* component = nullptr);
    /// Ends the gesture: the tool turns the manipulator into an action for the document.
    void ManipIt(s_event& event);
    /// The Ctrl and Shift keys pressed (down true) or released over the view.
    void KeyEvent(bool control, bool down);
    /// True while the Ctrl key is held down over the view.
    bool IsControlDown() const { return m_controlDown; }

    /// The front-most visible, selectable component within three units of the point (a
    /// symbol's label when labels may be selected and the label is under the point).
    DI_Component* IsOnComponent(CPoint p);
    /// The selected component with a handle within three units of the point; alignment
    /// receives where the handle lies on the component's box (0 top-left to 8 bottom-right).
    DI_Component* IsOnHandle(CPoint p, int& alignment);
    /// The stretch cursor for a handle's alignment.
    void FixCursor(int alignment);
    /// The smallest unit symbol of the diagram (not an ID or label symbol) whose box comes
    /// within 18 units of the point (diagram units); null when none.
    DI_SymbolComp* PntIsOnSymComponent(CPoint p);
    /// How a new stream leaves its first pin: 1 vertically, 2 horizontally, 0 not set.
    int GetStartDirection() const { return m_startDirection; }
    void SetStartDirection(int direction) { m_startDirection = direction; }
    /// The kind of pin a stream about to be drawn starts at: 2 an outlet, 1 an inlet, 0 none.
    int GetLinkState() const { return m_linkState; }

private:
    int thousandths() const;
    void HandleDWN(s_event& event);
    void HandleDRAG(s_event& event);
    void HandleUP(s_event& event);
    void HandleCLK(s_event& event);
    void HandleDBCLK(s_event& event);
    void HandleDRAGUP(s_event& event);
    /// Makes component the selection alone unless it is selected already.
    void selectOnly(DI_Component* component);
    /// The component starts the gesture with the current tool.
    void manipulate(s_event& event, DI_Component* component);
    /// Finishes and drops the manipulator without an action.
    void dropManipulator(s_event& event);
    void setCursor(int cursor);
    /// Drawing a stream: the press that starts, bends or ends it.
    void linkDown(s_event& event);
    /// Drawing a stream: before the first press the unit under the mouse shows its pins.
    void linkHover(s_event& event);
    /// Switches the pins of the highlighted unit off.
    void clearLinkHover();
    /// One step of a live move: the selection follows the mouse, unrecorded.
    void liveMove();

    DI_Document* m_document = nullptr;
    std::unique_ptr<DI_Selection> m_selection;
    std::unique_ptr<DI_SelectTool> m_selectTool;
    std::unique_ptr<DI_CompTool> m_compTool;
    std::unique_ptr<DI_MoveTool> m_moveTool;
    std::unique_ptr<DI_ReshapeTool> m_reshapeTool;
    std::unique_ptr<DI_ScaleTool> m_scaleTool;
    std::unique_ptr<DI_StretchTool> m_stretchTool;
    DI_Tool* m_tool = nullptr;
    DI_Manipulator* m_manipulator = nullptr;
    DI_MouseTracker m_tracker;
    DI_ViewState m_state = READY;
    DI_SymbolComp* m_lastPlacedSymbol = nullptr;
    int m_cursor = DI_CursorArrow;
    bool m_controlDown = false;
    bool m_shiftDown = false;
    /// The live move: the distance already moved and the distance of the last step.
    float m_lastStepX = 0, m_lastStepY = 0;
    float m_moveTotalX = 0, m_moveTotalY = 0;
    int m_startDirection = 0;
    bool m_rerouting = false;
    int m_linkState = 0;
    int m_linkPhase = 0;
    DI_SymbolComp* m_hoverSymbol = nullptr;
};

} // namespace tav
