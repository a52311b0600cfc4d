// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's own link component: a polyline between two pin components of its own, with the
/// routing styles of its two ends and four kept component references, read back by class name
/// from the drawings that hold it.
#pragma once

#include "flowsheet/DI_LinkComp.h"

#include <array>
#include <cstdint>
#include <vector>

class DI_Manipulator;
class DI_PinComp;
class DI_Rubberband;
class DI_Tool;
class DI_Transformer;
class DI_VerticesGraphic;
struct s_event;

namespace tav {
class DiagramViewLink;
}

class ZK_LinkComp : public DI_ArrowComp
{
    TAV_DECLARE_SERIAL(ZK_LinkComp)
public:
    /// An empty link, for reading.
    ZK_LinkComp();
    /// A link through the points (at least two): the first and the last become its pins.
    ZK_LinkComp(const CPoint* points, int count);
    ~ZK_LinkComp() override;

    /// Writes version 3: the arrow part, the four references and the extra value, the polyline,
    /// the two pins and the group's attributes. Reads versions 1 to 4 (styles with version 4,
    /// references and the extra value with versions 2 and 3, styles 0 with version 2).
    void Serialize(CArchive& ar) override;
    DI_Component* Clone() override;
    /// The first and last points follow the pins, then the bounds.
    void Update() override;
    /// Delete and cut go to the pins (start then end; taken back end then start); move, scale
    /// and rotate are ignored (the link follows its pins).
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;

    /// The tools on the link: the connect tool draws a new link from the pin or symbol
    /// connector it starts at (a line band), the move tool drags the whole polyline, the
    /// reshape tool drags an inner vertex with its two segments.
    DI_Manipulator* CreateManipulator(tav::DiagramViewLink* view,
                                      s_event* event,
                                      DI_Transformer* transformer,
                                      DI_Tool* tool) override;
    /// The connect tool: a new link of the dragged points with the view's link styles, pasted
    /// in a connect-link action that joins each end lying on a symbol's connector to it (none
    /// for a drag whose ends coincide); the move tool: a move by the drag; the reshape tool:
    /// the vertex moved to where it was dropped, or deleted when dropped within 6 pixels of
    /// its place and the link keeps two points (no action).
    DI_Action* InterpretManipulator(DI_Manipulator* manipulator) override;
    /// The link's points in the view's units as the polyline band the view tracks.
    DI_Rubberband* CreateRubberband(tav::DiagramViewLink* view);
    /// Each end in turn: the end point on its pin and the point next to it routed by the end's
    /// style (1 leaves vertically, 2 horizontally, 0 as the symbol that owns the pin lets it
    /// leave); a two-point link gains the corners it needs.
    void RerouteEnds(tav::DiagramViewLink* view);

    std::vector<CPoint> GetVertices() const;
    DI_PinComp* GetStartPin() const { return m_startPin; }
    DI_PinComp* GetEndPin() const { return m_endPin; }

    std::int32_t m_startStyle = 0;
    std::int32_t m_endStyle = 0;
    std::int32_t m_reshapeVertex = 0;
    std::int32_t m_reshapeMode = 0;
    /// Kept and saved, not used here.
    std::array<CObject*, 4> m_references {};
    std::int32_t m_extraValue = 0;

private:
    DI_VerticesGraphic* polyline() const;
    void assemble(DI_VerticesGraphic* path);
    void setVertices(const std::vector<CPoint>& points);

    DI_PinComp* m_startPin = nullptr;
    DI_PinComp* m_endPin = nullptr;
};
