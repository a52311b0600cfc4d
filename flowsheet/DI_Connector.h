// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Connectors: components to which other components are connected (the pins of unit symbols
/// and the ends of stream links). Connections are mutual, survive delete and cut with undo, and
/// the connected components follow a connector that moves. The connect tool lets the connector
/// under the mouse run the connecting gesture.
#pragma once

#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_UndoInfo.h"

#include <string>

class DI_Connector : public DI_Component
{
    TAV_DECLARE_SERIAL(DI_Connector)
public:
    explicit DI_Connector(DI_Graphic* graphic = nullptr);
    ~DI_Connector() override;

    void Serialize(CArchive& ar) override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;
    DI_Connector* FindConnector(CRect* r) override;

    /// Connects other (never this connector itself) on both sides.
    virtual void AddLink(DI_Component* other);
    /// Drops one connection to other on both sides.
    virtual void RemoveLink(DI_Component* other);
    virtual BOOL HasLink(DI_Component* other);
    /// The centre of the connector's graphic.
    virtual void GetCenter(float& x, float& y);
    /// Lists this connector in other's connections (other is a connector).
    virtual void LinkBack(DI_Component* other);
    /// Drops this connector from other's connections.
    virtual void UnlinkBack(DI_Component* other);

    DI_CompList* GetLinks() const { return m_links; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value & 0xFFFF; }
    int GetAttached() const { return m_attached; }
    void SetAttached(int attached) { m_attached = attached; }
    /// Disconnects every partner, last first.
    void RemoveAllLinks();
    /// Moves every connected component by (dx, dy) and updates its parent and the document. A
    /// connected component that lies in moving (itself or one of its parents listed) is left
    /// alone: it moves with its own component.
    void MoveLinks(float dx, float dy, const DI_CompList* moving = nullptr);

protected:
    /// The connector record without the component head: version, name, value, connections.
    void SerializeConnector(CArchive& ar);

private:
    int m_attached = 0;
    DI_CompList* m_links;
    std::string m_name;
    int m_value = 0;
};

/// The link ends attached to the connectors in component (a connector, or a composite searched
/// head to tail at any depth) follow a move by (dx, dy). moving: as for MoveLinks.
void DI_MoveConnectorLinks(DI_Component* component,
                           float dx,
                           float dy,
                           const DI_CompList* moving = nullptr);
/// The link ends follow their connectors' centres under a scaling by (sx, sy) about (px, py).
/// reference is the scale's handle number; it does not change the result.
void DI_ScaleConnectorLinks(DI_Component* component,
                            float px,
                            float py,
                            float sx,
                            float sy,
                            int reference,
                            const DI_CompList* moving = nullptr);
/// The link ends follow their connectors' centres under a turn by degrees about (px, py).
void DI_RotateConnectorLinks(DI_Component* component,
                             float degrees,
                             float px,
                             float py,
                             const DI_CompList* moving = nullptr);

/// What a deleted or cut connector was connected to, for the undo.
class DI_UndoLinks : public DI_UndoInfo
{
public:
    explicit DI_UndoLinks(DI_CompList* links)
        : m_links(links)
    {}
    ~DI_UndoLinks() override;
    DI_CompList* m_links;
};

/// Drags a band that snaps to the connector under the mouse (dragging a pin onto another) and
/// remembers the connector it snapped to.
class DI_SnapDragManip : public DI_DragManip
{
public:
    DI_SnapDragManip(tav::DiagramViewLink* view,
                     DI_Rubberband* band,
                     DI_Transformer* transformer,
                     DI_Tool* tool);
    /// A move snaps the band to the centre of the first connector within 3 units of the
    /// mouse (depth first, the front-most first), else follows the mouse; a button-up ends.
    int Manipulating(s_event* e) override;
    int GetManipID() const override { return 30005; }
    bool IsA(int id) const override { return id == 30005 || DI_DragManip::IsA(id); }
    /// The connector the band last snapped to (null when none).
    DI_Connector* GetConnector() const { return m_connector; }

private:
    DI_Connector* m_connector = nullptr;
};

/// The tool that connects two connectors with the mouse.
class DI_ConnectTool : public DI_Tool
{
    TAV_DECLARE_SERIAL(DI_ConnectTool)
public:
    DI_Manipulator* CreateManipulator(tav::DiagramViewLink* view,
                                      s_event* event,
                                      DI_Transformer* transformer) override;
    DI_Action* InterpretManipulator(DI_Manipulator* manipulator) override;
    DI_Tool* Clone() override { return new DI_ConnectTool(); }
    DI_Component* GetConnector() const { return m_connector; }

private:
    DI_Component* m_connector = nullptr;
};
