// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the diagram document, the components, the actions and the tools need of a view that
/// shows the diagram: repainting (the window side implements it, so that the document needs no
/// window library), and the view's editing state: its selection, its tools, the manipulator of
/// the gesture under way and the classification of its mouse events.
#pragma once

#include "flowsheet/DI_Gdi.h"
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
class DI_SelectTool;
class DI_Tool;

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

    DI_Tool* GetCurrentTool() const { return m_tool; }
    /// Makes a tool current (null: the select tool); the view does not own it.
    void HandlePalEvent(DI_Tool* tool);
    /// Back to the ready state with the select tool current.
    void BackToReady();
    DI_SelectTool* GetSelectTool() const { return m_selectTool.get(); }
    DI_CompTool* GetCompTool() const { return m_compTool.get(); }
    DI_Manipulator* GetManipulator() const { return m_manipulator; }

    /// Feeds one mouse event: classifies it and handles it.
    void MouseEvent(const s_event& event);
    /// Handles a classified event: a press starts a gesture, drags go to its manipulator, a
    /// release or click ends it.
    void HandleEvent(mouseEvent kind, s_event& event);
    /// Starts a gesture: the component under the mouse, or else the current tool, makes the
    /// manipulator.
    void StartManip(s_event& event);
    /// Ends the gesture: the tool turns the manipulator into an action for the document.
    void ManipIt(s_event& event);

private:
    int thousandths() const;

    DI_Document* m_document = nullptr;
    std::unique_ptr<DI_Selection> m_selection;
    std::unique_ptr<DI_SelectTool> m_selectTool;
    std::unique_ptr<DI_CompTool> m_compTool;
    DI_Tool* m_tool = nullptr;
    DI_Manipulator* m_manipulator = nullptr;
    DI_MouseTracker m_tracker;
};

} // namespace tav
