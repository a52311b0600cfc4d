// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component tree of a diagram. Every object drawn on a diagram is a component that owns one
/// graphic; a composite holds an ordered list of child components (head = back-most) whose
/// graphics are, in the same order, the children of the composite's graphic. A component finds
/// its parent through its graphic. Components apply and take back the edit actions, pick their
/// children, create mouse manipulators for the tools and write their archive records.
#pragma once

#include "basekit/DI_Gdi.h"
#include "flowsheet/DI_Graphic.h"
#include "platform/Collections.h"
#include "platform/Object.h"

#include <cstdint>

class CBitmap;
class DI_Action;
class DI_Catalog;
class DI_CompList;
class DI_Composite;
class DI_Connector;
class DI_Document;
class DI_Graphic;
class DI_Manipulator;
class DI_RubberHandles;
class DI_Selection;
class DI_Tool;
class DI_Transformer;
struct s_event;

namespace tav {
class DiagramViewLink;
}

class DI_Component : public CObject
{
    TAV_DECLARE_SERIAL(DI_Component)
public:
    /// A component that takes ownership of graphic (may be null).
    explicit DI_Component(DI_Graphic* graphic = nullptr);
    ~DI_Component() override;
    DI_Component(const DI_Component&) = delete;
    DI_Component& operator=(const DI_Component&) = delete;

    // ---- the component protocol ----
    /// The component's unique ID in the process-wide catalogue, assigned on first use.
    virtual int GetID();
    /// A new, unattached copy (null for the base class of the component kinds).
    virtual DI_Component* Clone();
    /// Repaints the area the component last occupied and the one it occupies now.
    virtual void Update();
    /// Applies a graphic edit action and records in it what its undo needs.
    virtual void ApplyAction(DI_Action* action);
    /// Reverses ApplyAction from the recorded undo information.
    virtual void UnapplyAction(DI_Action* action);
    /// Starts the mouse feedback of a tool on this component (null when the tool has none).
    virtual DI_Manipulator* CreateManipulator(tav::DiagramViewLink* view,
                                              s_event* event,
                                              DI_Transformer* transformer,
                                              DI_Tool* tool);
    /// Turns a finished manipulator into the action to execute (null for none).
    virtual DI_Action* InterpretManipulator(DI_Manipulator* manipulator);
    virtual void Draw(CDC* dc);
    virtual void DrawHandles(tav::DiagramViewLink* view);
    virtual void RedrawHandles(tav::DiagramViewLink* view);
    virtual void ResetHandles(tav::DiagramViewLink* view);
    virtual void EraseHandles();
    virtual DI_Selection* GetChildren() { return nullptr; }
    virtual DI_Selection* PickTop(const CPoint&) { return nullptr; }
    virtual DI_Selection* PickAll(const CPoint&) { return nullptr; }
    virtual DI_Selection* PickTopTouching(CRect*) { return nullptr; }
    virtual DI_Selection* PickAllTouching(CRect*) { return nullptr; }
    virtual DI_Selection* PickAllInside(CRect*) { return nullptr; }
    virtual DI_Connector* FindConnector(CRect*) { return nullptr; }
    virtual int GetMobility() { return 2; }
    virtual void SetMobility(int) {}
    /// Makes child's graphic a child graphic of parent's graphic (no parent for null).
    virtual void Adopt(DI_Component* child, DI_Component* parent);
    virtual DI_Selection* PickBottomTouching(CRect*) { return nullptr; }
    virtual DI_Component* GetGraphicOwner(DI_Graphic* graphic);
    /// Stores the graphic (not deleting a previous one) and tags it with this component.
    virtual void SetGraphic(DI_Graphic* graphic);
    /// Builds the selection handles at the four corners of the graphic's box.
    virtual void CreateHandles(tav::DiagramViewLink* view);
    /// Index of the point nearest to p (ties to the lowest index).
    virtual int NearestPoint(const CPoint* points, int count, CPoint p);
    /// A picture of the component, width by height pixels on the background colour, shrunk
    /// (never enlarged) to fit with a tenth to spare (the caller owns it); null for a size
    /// below 1 or a component without a graphic.
    CBitmap* CreateBitmap(int width, int height, COLORREF background);

    // ---- tree, document and flags ----
    DI_Graphic* GetGraphic() const { return m_graphic; }
    DI_Component* GetParent() const;
    DI_Component* GetRoot();
    DI_Document* GetDocument();
    void SetDocument(DI_Document* document) { m_document = document; }
    CRect GetBoundingRect() const;
    void GetBoundingRect(CRect& r) const { r = GetBoundingRect(); }
    bool IsStretchable();
    bool IsMoveable();
    bool IsLabelSelectable();
    /// Whether a click may take the component's label alone (else the whole component).
    void SetLabelSelectable(int selectable) { m_labelSelectable = selectable; }
    bool IsSelectable();
    bool IsPickable();
    int GetHiddenFlag() const { return m_hidden; }
    void SetHiddenFlag(int hidden) { m_hidden = hidden; }
    int GetVisibleFlag() const { return m_visible; }
    void SetVisibleFlag(int visible) { m_visible = visible; }
    bool AreInternalPinsAllowed();
    CObject* GetUserData() const { return m_userData; }
    /// Attaches an object (owned; the previous one is deleted).
    void SetUserData(CObject* data);
    DI_RubberHandles* GetHandles() const { return m_handles; }

    CPen* GetPen() const;
    CBrush* GetBrush() const;
    CFont* GetFont() const;
    DI_ColorEntry* GetPenColor() const;
    DI_ColorEntry* GetFgColor() const;
    DI_ColorEntry* GetBgColor() const;

    /// Adds an area to the damage of the component's document.
    void AddDamage(DI_Graphic* graphic);
    void AddDamage(const CRect& r);
    bool IsRotated() const;
    /// Undoable moves of this component alone, through the document's action handling.
    void MoveTo(int x, int y);
    void MoveBy(int dx, int dy);

    // ---- archive helpers (through the process-wide catalogue) ----
    /// The component head record; a plain component also writes its graphic after it.
    void Serialize(CArchive& ar) override;
    static void WritePoints(const CPoint* points, int count, CArchive& ar);
    /// Reads a point list (the array is the caller's).
    static void ReadPoints(CArchive& ar, CPoint*& points, int& count);
    /// The lowest component head version read since the program started (starts at 7).
    static std::int32_t LowestCompVersion();
    /// Forgets the versions read so far (for tests that read several generations).
    static void ResetLowestCompVersion();

protected:
    /// Writes or reads the component head alone.
    void SerializeHead(CArchive& ar);
    /// Makes the stored ID unique in the catalogue after reading or writing.
    void ReconcileID();

    DI_Graphic* m_graphic = nullptr;
    DI_RubberHandles* m_handles = nullptr;
    DI_Graphic* m_snapshot = nullptr;
    DI_Document* m_document = nullptr;
    CObject* m_userData = nullptr;
    std::int32_t m_id = 0;
    int m_stretchable = 1;
    int m_moveable = 1;
    int m_labelSelectable = 1;
    int m_selectable = 1;
    int m_visible = 1;
    int m_hidden = 0;
};

class DI_Composite : public DI_Component
{
    TAV_DECLARE_SERIAL(DI_Composite)
public:
    /// An empty composite with a fresh composite graphic, or one whose graphic copies the
    /// drawing state (not the children) of model.
    explicit DI_Composite(DI_Graphic* model = nullptr);
    ~DI_Composite() override;

    DI_Component* Clone() override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;
    void Draw(CDC* dc) override;
    DI_Selection* GetChildren() override;
    DI_Selection* PickTop(const CPoint& p) override;
    DI_Selection* PickAll(const CPoint& p) override;
    DI_Selection* PickTopTouching(CRect* r) override;
    DI_Selection* PickAllTouching(CRect* r) override;
    DI_Selection* PickAllInside(CRect* r) override;
    DI_Connector* FindConnector(CRect* r) override;
    /// The pin a stream end dropped at (x, y) attaches to: the free connector within 6 units
    /// (null when the connector there is taken), else the nearest pin inside this composite at
    /// any depth (the first of equally near ones). Switches the document's internal pins off.
    DI_Connector* FindPin(int x, int y, int ignored, tav::DiagramViewLink* view);
    DI_Selection* PickBottomTouching(CRect* r) override;
    void SetMobility(int mobility) override;

    // ---- child list (the composite graphic follows every change) ----
    DI_Component* First() const;
    DI_Component* Last() const;
    DI_Component* RemoveFirst();
    DI_Component* RemoveLast();
    void PrependList(CObList* list);
    POSITION Prepend(DI_Component* child);
    void AppendList(CObList* list);
    POSITION Append(DI_Component* child);
    void RemoveAll();
    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    DI_Component* GetNext(POSITION& pos) const;
    DI_Component* GetPrev(POSITION& pos) const;
    DI_Component* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, DI_Component* child);
    void RemoveAt(POSITION pos);
    void Remove(DI_Component* child);
    POSITION InsertBefore(POSITION pos, DI_Component* child);
    POSITION InsertAfter(POSITION pos, DI_Component* child);
    POSITION Find(DI_Component* child, POSITION after = nullptr) const;
    POSITION FindIndex(int index) const;
    int GetCount() const;
    bool IsEmpty() const;
    void PushDownState();

    /// The composite record: version, head, children, then the composite graphic's state.
    void Serialize(CArchive& ar) override;

    // ---- helpers of the structural edits ----
    static void SelectOnly(DI_Component* component, tav::DiagramViewLink* view);
    static void SelectList(CObList* list, tav::DiagramViewLink* view);
    static void RecordPosition(DI_Component* component, DI_Action* action);
    void RestorePosition(DI_Component* component, DI_Action* action);
    void GroupInto(CObList* list, DI_Composite* group, DI_Action* action);
    void Dissolve(DI_Composite* group, CObList* released, DI_Action* action);

private:
    /// The position of the child whose graphic is at a composite-graphic index.
    int indexOf(POSITION pos) const;
    bool isRootFor(DI_Action* action);
    /// Joins each cut link's ends again to the cut units' pins it was attached to.
    void rejoinCutLinks(DI_CompList* list, tav::DiagramViewLink* view);
    /// The point a scale keeps in place: the graphic's handle point of the scale's reference.
    void scaleFixedPoint(class DI_ScaleAct* scale, float& px, float& py);

    DI_CompList* m_children;
};

/// The child before component in its parent (null for the head or without a parent).
DI_Component* DI_PrevSibling(DI_Component* component);
/// The union of two rectangles (an empty one is not special).
CRect DI_UnionRect(const CRect& a, const CRect& b);
inline int MinInt(int a, int b)
{
    return a < b ? a : b;
}

namespace tav {

/// Archive form of a graphic: a kind byte (0 none, 1 line, 2 rectangle, 3 ellipse, 4 string,
/// 5 polyline, 6 polygon, 7 composite, 8 link, 9 bitmap, 10 bare drawing state); the three
/// colours, pen, brush, font and transformer as catalogue references; then the geometry of the
/// kind (32-bit integers; vertex lists with a count; a composite's children each as a graphic;
/// a bitmap's file name, corner and bitmap file image). withChildren false leaves out a
/// composite's children.
void writeGraphic(CArchive& ar, DI_Catalog& catalog, DI_Graphic* graphic, bool withChildren = true);
/// Reads a graphic written by writeGraphic; the caller owns it. Damaged data raises
/// CArchiveException and leaks nothing.
DI_Graphic* readGraphic(CArchive& ar, DI_Catalog& catalog);

} // namespace tav
