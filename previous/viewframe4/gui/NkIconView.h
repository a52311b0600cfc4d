// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The icon editor: the symbol editor with named inlets and outlets (the ports streams attach
/// to), icons placed and copied, ports renamed; the inlet and outlet markers are shown while it
/// lives. The unit-operation editor is the same over a unit-operation icon.
#pragma once

#include "previous/viewframe4/gui/NkSymbolView.h"

namespace vq4 {

class NkIconAssembly;

class NkIconView : public NkSymbolView
{
public:
    explicit NkIconView(QWidget* parent = nullptr);
    ~NkIconView() override;

    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    bool OnUpdateInlet() const;
    bool OnUpdateOutlet() const;
    bool OnUpdateIcon() const;

    void OnInlet();
    void OnOutlet();
    void OnIcon();
    void OnPopupCopyIcon();
    void OnPopupRenameInlet();
    void OnPopupRenameOutlet();
    void NewInletFns();
    void NewOutletFns();
    void SetNewOutletFns();
    void NewIconFns();
    void SetNewIconFns();
    void SetPopupCopyIconFns();
    void LBDownNewInlet(const CPoint& d, const CPoint& l);
    void LBDownNewOutlet(const CPoint& d, const CPoint& l);
    void LBDownNewIcon(const CPoint& d, const CPoint& l);
    void LBDownCopyIcon(const CPoint& d, const CPoint& l);

protected:
    virtual void OnWindowNewIcon();

    int savedInletSwitch = 0;
    int savedOutletSwitch = 0;
    NkIconAssembly* iconAssembly = nullptr;

private:
    /// The name dialog until a name is given: 1 with the name, 0 for Cancel.
    int askPortName(bool inlet, std::string& name);
    void placementFns(MouseFn lDown, unsigned cursorId, const std::string& title);
};

class NkUnitOpView : public NkIconView
{
public:
    explicit NkUnitOpView(QWidget* parent = nullptr);

protected:
    void OnWindowNewIcon() override;
};

} // namespace vq4
