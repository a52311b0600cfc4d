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

class DI_PinComp;
class DI_VerticesGraphic;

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
