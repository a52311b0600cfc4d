// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The undoable connection of one connector to another, and the addition of a stream link
/// between two connectors or two unit symbols as one step (paste the link, connect its ends).
#pragma once

#include "flowsheet/DI_EditActions.h"

#include <string>

class DI_Connector;
class DI_LinkComp;
class DI_SymbolComp;

class DI_ConnectAct : public DI_Action
{
    TAV_DECLARE_DYNCREATE(DI_ConnectAct)
public:
    DI_ConnectAct(tav::DiagramViewLink* view = nullptr,
                  DI_Component* connector = nullptr,
                  DI_Component* target = nullptr);
    int GetActionID() const override { return 31005; }
    void Prepare() override {}
    BOOL IsApplicable() override { return true; }
    void Execute() override;
    void Unexecute() override;
    DI_Action* Clone() override;
    void GetComponents(DI_Component*& connector, DI_Component*& target) const
    {
        connector = m_connector;
        target = m_target;
    }

private:
    DI_Component* m_connector;
    DI_Component* m_target;
};

class DI_ConnectLinkAct : public DI_MacroAct
{
    TAV_DECLARE_DYNCREATE(DI_ConnectLinkAct)
public:
    /// An empty macro to which the creator adds the sub-actions.
    explicit DI_ConnectLinkAct(tav::DiagramViewLink* view = nullptr);
    /// Pastes link (a new two-point link when null) and connects its ends to first and second.
    DI_ConnectLinkAct(DI_Connector* first, DI_Connector* second, DI_LinkComp* link);
    /// A new link from the pin named nameA of symbolA to the pin named nameB of symbolB; a name
    /// that matches no pin uses a connector near the symbol's centre (made when there is none).
    DI_ConnectLinkAct(tav::DiagramViewLink* view,
                      DI_SymbolComp* symbolA,
                      DI_SymbolComp* symbolB,
                      const std::string& nameA,
                      const std::string& nameB);
    int GetActionID() const override { return 31033; }
    void Prepare() override;
    DI_Action* Clone() override;

    DI_LinkComp* GetLink() const;
    DI_Component* GetSourceConnector() const;
    DI_Component* GetTargetConnector() const;
    DI_SymbolComp* GetSourceSymbol() const;
    DI_SymbolComp* GetTargetSymbol() const;
    /// A connector of symbol near the centre of its body (without its label), made as a pin in
    /// front of its children when it has none there.
    virtual DI_Connector* FindOrMakeConnector(DI_SymbolComp* symbol);

private:
    void build(DI_Connector* first, DI_Connector* second, DI_LinkComp* link);
    DI_SymbolComp* symbolOf(DI_Component* connector) const;
};
