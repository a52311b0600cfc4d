// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Connectors: components to which other components are connected (the pins of unit symbols
/// and the ends of stream links). Connections are mutual, survive delete and cut with undo, and
/// the connected components follow a connector that moves. The connect tool lets the connector
/// under the mouse run the connecting gesture.
#pragma once

#include "flowsheet/DI_Component.h"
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
    /// Moves every connected component by (dx, dy) and updates its parent and the document.
    void MoveLinks(float dx, float dy);

protected:
    /// The connector record without the component head: version, name, value, connections.
    void SerializeConnector(CArchive& ar);

private:
    int m_attached = 0;
    DI_CompList* m_links;
    std::string m_name;
    int m_value = 0;
};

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
