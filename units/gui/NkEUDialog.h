// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantity conversion sheet: one labelled number field per unit option of a quantity, laid out
/// at run time; a value applied in any field is shown in every other unit of the quantity.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <QFont>

#include <string>
#include <vector>

class NkEUEdit;
class VQ_EUTableEntry;
class QLabel;
class QPushButton;

namespace tav {
/// Virtual key codes of the arrow keys that move between the sheet's fields.
enum EUVirtualKey : unsigned
{
    VkUp = 0x26,
    VkDown = 0x28,
};
} // namespace tav

class NkEUDialog : public tav::res::ResourceDialog
{
public:
    /// Dialog and control identifiers of the sheet.
    enum : int
    {
        IDD = 227,            ///< the empty template the sheet is built on
        IdMolWeight = 1141,   ///< molecular-weight field
        IdFirstOption = 1142, ///< field of option 0; option i has IdFirstOption + i
        IdOK = 998,
        IdCancel = 999,
        IdStatic = 65535,
        CmdReturn = 995,
        CmdControlReturn = 996,
        HelpContextOption = 2019,
    };

    /// @param entry           the quantity shown (not owned)
    /// @param text            value to seed the current unit's field with; "100" when empty
    /// @param allowWriteBack  non-zero: the caller has a window for the value, the sheet offers OK
    NkEUDialog(const VQ_EUTableEntry* entry, const std::string& text, int allowWriteBack);
    ~NkEUDialog() override;

    /// Builds the fields, buttons and size of the sheet and seeds it; returns false (it sets the
    /// focus itself).
    bool OnInitDialog() override;

    /// Up or Down in a field: applies the field, then moves to the next or previous one.
    void OnKeyDown(unsigned nChar, unsigned nRepCnt);

    void OnClickedOK();
    void OnClickedCancel();
    /// Return: applies the field that has the focus (nothing when the focus is not in a field).
    void OnReturn();
    /// Ctrl+Return: the same as Return.
    void OnControlReturn();
    /// The molecular-weight field lost the focus: applies it.
    void OnKillfocusMWEdit();

    /// Applies one field: its value becomes the quantity's value, shown in every other field.
    void UpdateEditBoxContents(NkEUEdit* field);

    /// Dialog units to pixels, in place.
    void MapDlgRect(QRect& rect) const;

    /// A control of the sheet by identifier (fields, buttons), or null.
    QWidget* GetDlgItem(int id) const;

    /// The amount in the quantity's current unit, as last computed from an applied field.
    double GetCurrentValue() const { return m_currentValue; }

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    /// Saves the window placement under "PEUDlg".
    void OnDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Keyboard messages go through the sheet's accelerators first, so Return and Ctrl+Return
    /// always become its commands, whatever control has the focus. True when consumed.
    bool PreTranslateMessage(QEvent* msg);

private:
    void SetEUFont(QWidget* control);
    int fieldId(const QWidget* widget) const;
    int optionCount() const;

    const VQ_EUTableEntry* m_euEntry;
    std::string m_initialText;
    int m_allowWriteBack;
    int m_needsMW;
    double m_savedMW;
    QLabel* m_mwLabel = nullptr;
    NkEUEdit* m_mwEdit = nullptr;
    std::vector<QLabel*> m_unitLabels;
    std::vector<NkEUEdit*> m_unitEdits;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    const tav::res::AcceleratorTable* m_accel = nullptr;
    QFont m_euFont;
    double m_currentValue = 0.0;
};
