// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's combo boxes that fill themselves when attached to their dialog
/// control (the units of a quantity, the interaction-parameter models), and a push button with a
/// help number.
#pragma once

#include <QComboBox>
#include <QPushButton>

class NkCompArray;
class QRect;

namespace tav {
class CmdUI;
namespace res {
class ResourceDialog;
}
} // namespace tav

namespace vq4 {

class NkComboBox : public QComboBox
{
public:
    explicit NkComboBox(unsigned helpContext);

    unsigned GetHelpContext() const { return m_helpContext; }
    void SetHelpContext(unsigned helpContext) { m_helpContext = helpContext; }
    unsigned GetFlags() const { return m_flags; }

    void Enable(bool enable);
    /// Shows or hides the box; on a change adds its rectangle to area and answers true.
    bool Visible(QRect& area, bool show);
    /// Applies the wanted enabled and visible states at idle time.
    void OnUpdate(tav::CmdUI* ui);

    /// Puts the box in the place of the dialog's control and fills it; false when the dialog has
    /// no such control (nothing is filled then).
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent);
    virtual void InitContents() {}

private:
    unsigned m_flags = 0xF;
    unsigned m_helpContext;
};

/// The units of one quantity in the order of the unit table; the index is the unit option.
class UnitkitComboBox : public NkComboBox
{
public:
    explicit UnitkitComboBox(int unitType);
    void InitContents() override;
    void InitContents(int unitType);

private:
    int m_unitType;
};

/// The interaction-parameter models by their codes 112 to 119.
class BIPComboBox : public NkComboBox
{
public:
    BIPComboBox();
    void InitContents() override;
    /// The code of the selected model, -1 when none is selected.
    int GetCurSel() const;
    /// A code of 112 and above selects that model; a smaller value is taken as the index.
    void SetCurSel(int value);
    static const char* GetBIPName(unsigned code);
};

/// The components of a list by name, optionally headed by "No selection"; the selection reads
/// and takes component IDs (0 for none).
class CompIDComboBox : public NkComboBox
{
public:
    CompIDComboBox(NkCompArray* components, bool withNone);
    void InitContents() override;
    /// The selected component's ID; 0 for none, "No selection" or a line past the components.
    unsigned GetCurSel() const;
    /// Selects the component of that ID; an unknown ID selects "No selection", or nothing.
    void SetCurSel(unsigned componentID);

private:
    NkCompArray* m_compArray;
    bool m_withNone;
};

/// "No selection" and the components of a list; the index is the list's own (index k is the
/// component at position k - 1).
class CompPosComboBox : public NkComboBox
{
public:
    explicit CompPosComboBox(NkCompArray* components);
    void InitContents() override;

private:
    NkCompArray* m_compList;
};

class NkButton : public QPushButton
{
public:
    explicit NkButton(unsigned helpContext);
    unsigned GetHelpContext() const { return m_helpContext; }
    void SetHelpContext(unsigned helpContext) { m_helpContext = helpContext; }

private:
    unsigned m_helpContext;
};

} // namespace vq4
