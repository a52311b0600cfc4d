// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line-like components with arrow heads, the stream link between two unit symbols, the stream
/// label, and the user data with which the flowsheet ties a component to its stream or unit.
#pragma once

#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_TextComp.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class DI_PinComp;
class DI_SymbolComp;
class DI_VerticesGraphic;

/// A component drawn as a run of segments that may carry an arrow head at either end.
class DI_ArrowComp : public DI_Component
{
    TAV_DECLARE_SERIAL(DI_ArrowComp)
public:
    explicit DI_ArrowComp(DI_Graphic* graphic = nullptr, int source = 0, int target = 1);

    void Serialize(CArchive& ar) override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;

    int GetSourceArrow() const { return m_sourceArrow; }
    void SetSourceArrow(int a) { m_sourceArrow = a; }
    int GetTargetArrow() const { return m_targetArrow; }
    void SetTargetArrow(int a) { m_targetArrow = a; }
    /// Draws (when draw) a filled black head at (x1, y1) pointing away from (x2, y2); with a
    /// clip component the tip is pulled back to its outline. Returns the tip.
    CPoint DrawArrowHead(CDC* dc, int x1, int y1, int x2, int y2, DI_Component* clip, BOOL draw);

protected:
    /// Reads what a line or multi-line record holds before its points: the head, the record
    /// version and the arrow block, as the document reader's state says they stand.
    void ReadLineRecordStart(CArchive& ar);

private:
    int m_sourceArrow;
    int m_targetArrow;
};

/// Euclidean distance of two integer points in single precision.
float DI_PointDistance(const CPoint& a, const CPoint& b);

/// Base of the components made of a list of vertices.
class DI_VerticesComp : public DI_ArrowComp
{
    TAV_DECLARE_SERIAL(DI_VerticesComp)
public:
    explicit DI_VerticesComp(DI_Graphic* graphic = nullptr)
        : DI_ArrowComp(graphic, 0, 0)
    {}
    void ApplyAction(DI_Action* action) override;
    /// A copy of the vertices in document coordinates.
    virtual std::vector<CPoint> GetVertices();
    /// A handle on every vertex.
    void CreateHandles(tav::DiagramViewLink* view) override;
    /// 1 while a reshape adds or removes a vertex, 0 while it drags one.
    int GetReshapeMode() const { return m_reshapeMode; }
    void SetReshapeMode(int mode) { m_reshapeMode = mode; }

private:
    int m_reshapeMode = 0;
};

class DI_LinkComp : public DI_ArrowComp
{
    TAV_DECLARE_SERIAL(DI_LinkComp)
public:
    DI_LinkComp();
    /// A link through the points (at least two) drawn with the state of graphic.
    DI_LinkComp(const CPoint* points, int count, DI_Graphic* state);
    ~DI_LinkComp() override;

    void Serialize(CArchive& ar) override;
    DI_Component* Clone() override;
    void Update() override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;
    void Draw(CDC* dc) override;
    void SetMobility(int mobility) override;
    DI_Connector* FindConnector(CRect* r) override;
    /// With the component tool (this link the prototype) a stream is drawn from an outlet to
    /// an inlet; it becomes a connect-link action for the two pins.
    DI_Manipulator* CreateManipulator(tav::DiagramViewLink* view,
                                      s_event* event,
                                      DI_Transformer* transformer,
                                      DI_Tool* tool) override;
    DI_Action* InterpretManipulator(DI_Manipulator* manipulator) override;

    void GetConnectors(DI_PinComp*& source, DI_PinComp*& target) const
    {
        source = m_source;
        target = m_target;
    }
    /// The symbol pin the end is connected to, null when the end is free.
    DI_Component* GetSource() const;
    DI_Component* GetTarget() const;
    DI_SymbolComp* GetSourceSymbol() const;
    DI_SymbolComp* GetTargetSymbol() const;
    /// The path's vertices in document coordinates.
    std::vector<CPoint> GetVertices() const;
    DI_VerticesGraphic* GetPolyline() const;
    /// The stream label, a child graphic of the link (null when none).
    class ZK_LinkTextComp* GetLabel() const { return m_label; }
    /// Puts label in place of the present one and returns the one it replaced (not deleted).
    ZK_LinkTextComp* SetLabel(ZK_LinkTextComp* label);

    /// The connections of the ends as recorded for a copied or cut list (the copies of the
    /// pins and symbols the ends were attached to; null where those were not in the list).
    void SetRemembered(DI_Component* sourceConnector,
                       DI_Component* targetConnector,
                       DI_Component* sourceComponent,
                       DI_Component* targetComponent);
    void GetRemembered(DI_Component*& sourceConnector,
                       DI_Component*& targetConnector,
                       DI_Component*& sourceComponent,
                       DI_Component*& targetComponent) const;
    /// 1 when either end has a remembered connector.
    int GetRememberedFlag() const { return m_rememberedFlag; }

private:
    /// Builds the link graphic of a path and the two end graphics.
    void assemble(DI_VerticesGraphic* path);
    /// Replaces the path's vertices (keeping its drawing state).
    void setVertices(const std::vector<CPoint>& points);
    /// Puts the path's end vertices on the end connectors; in the view's orthogonal mode the
    /// bends are routed anew.
    void followEnds();
    /// The stream is selected in the view together with both its end symbols.
    bool movesWithItsSymbols(tav::DiagramViewLink* view) const;

    DI_PinComp* m_source = nullptr;
    DI_PinComp* m_target = nullptr;
    ZK_LinkTextComp* m_label = nullptr;
    DI_Component* m_rememberedSourceConnector = nullptr;
    DI_Component* m_rememberedTargetConnector = nullptr;
    DI_Component* m_rememberedSourceComponent = nullptr;
    DI_Component* m_rememberedTargetComponent = nullptr;
    int m_rememberedFlag = 0;
    // Kept as read, for the files that carry them.
    std::int32_t m_reserved = 0;
};

/// How a stream leaves a unit at a point of the diagram: 1 vertically (the point lies near the top
/// or bottom edge of the symbol under it), 2 horizontally (near a side, inside, or with no
/// symbol or no view).
int GetSymbolExitDirection(tav::DiagramViewLink* view, CPoint point);
/// Routes a stream's vertex list in place so that its pieces run horizontally and vertically:
/// the ends stay where they are, a two-point list gains one or two corners by the directions in
/// which it leaves its end symbols (exitDirection of a point, as GetSymbolExitDirection), and of
/// a longer list only the second and the second-to-last vertices move.
void RouteOrthogonal(std::vector<CPoint>& vertices,
                     const std::function<int(CPoint)>& exitDirection);

/// The label of a stream link; it moves with its link and is never cut or deleted alone.
class ZK_LinkTextComp : public DI_TextComp
{
    TAV_DECLARE_SERIAL(ZK_LinkTextComp)
public:
    explicit ZK_LinkTextComp(DI_Graphic* graphic = nullptr)
        : DI_TextComp(graphic)
    {}
    void Serialize(CArchive& ar) override;
    DI_Component* Clone() override;
    void Update() override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;

private:
    std::int32_t m_reserved = 0;
    CPoint m_point;
};

/// The undoable replacement of a stream link's label (null removes it).
class ZK_SetLinkTextAct : public DI_Action
{
    TAV_DECLARE_DYNCREATE(ZK_SetLinkTextAct)
public:
    explicit ZK_SetLinkTextAct(tav::DiagramViewLink* view = nullptr,
                               ZK_LinkTextComp* label = nullptr,
                               DI_LinkComp* link = nullptr);
    ~ZK_SetLinkTextAct() override;
    int GetActionID() const override { return 31050; }
    void Prepare() override {}
    void Execute() override;
    void Unexecute() override;
    DI_LinkComp* GetLink() const { return m_link; }
    std::string GetNewText() const { return m_new ? m_new->GetText() : ""; }
    std::string GetOldText() const { return m_old ? m_old->GetText() : ""; }

private:
    int m_executed = 0;
    ZK_LinkTextComp* m_new;
    ZK_LinkTextComp* m_old = nullptr;
    DI_LinkComp* m_link;
};

/// The flowsheet's record on a component: 41 texts, the first the stream or unit id.
class ZK_UserData : public CObject
{
    TAV_DECLARE_SERIAL(ZK_UserData)
public:
    ZK_UserData() = default;
    explicit ZK_UserData(const std::string& id) { m_texts[0] = id; }
    void Serialize(CArchive& ar) override;
    /// The id the first text reads as; 0 when it reads as 0 or less or not at all.
    int GetId() const;
    std::array<std::string, 41> m_texts;
};
