// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Edit fields that filter the characters typed into them: any text, positive integers, real
/// numbers, file names, file patterns and directory paths. The base class also carries an
/// engineering-units code and a help context for its owner, keeps its enabled, visible and
/// read-only states in one flag word and offers the edit commands with their menu states.
#pragma once

#include <QLineEdit>

#include <string>

class QMenu;

namespace tav {
/// The menu item or tool button that a command-update handler enables or disables.
class CmdUI
{
public:
    virtual ~CmdUI();
    virtual void Enable(bool on) = 0;
};

namespace edit {
/// A letter or digit beyond ASCII, as the platform classifies it (the typed edits of both
/// generations let these through).
bool isWideAlnum(unsigned ch);
} // namespace edit

namespace res {
class ResourceDialog;
class DataExchange;
} // namespace res
} // namespace tav

/// Edit command identifiers of the platform.
enum NkEditCommand : unsigned
{
    NkCmdEditClear = 57632,
    NkCmdEditCopy = 57634,
    NkCmdEditCut = 57635,
    NkCmdEditPaste = 57637,
    NkCmdEditSelectAll = 57642,
    NkCmdEditUndo = 57643,
};

class NkEdit : public QLineEdit
{
public:
    /// State bits: "is" and "wanted" pairs for enabled, visible and read-only.
    enum StateBits : unsigned
    {
        StEnabled = 1u << 0,
        StEnabledWanted = 1u << 1,
        StVisible = 1u << 2,
        StVisibleWanted = 1u << 3,
        StReadOnly = 1u << 4,
        StReadOnlyWanted = 1u << 5,
    };

    ~NkEdit() override;

    int GetUnitkit() const { return m_unitkit; }
    void SetUnitkit(int unitSet) { m_unitkit = unitSet; }
    unsigned GetHelpContext() const { return m_helpContext; }
    void SetHelpContext(unsigned helpContext) { m_helpContext = helpContext; }

    /// The flag word (15 after construction: enabled and visible, not read-only).
    unsigned GetState() const { return m_state; }

    /// Codes up to 32 (control keys and the space) are never filtered.
    static bool IgnoreChar(unsigned ch);

    void Enable(bool enable);
    /// Shows or hides the field; on a change, adds its screen rectangle to area and answers true.
    bool Visible(QRect& area, bool show);
    void ReadOnly(bool readOnly);
    /// Brings the window's states in line with the wanted ones.
    void OnUpdate(tav::CmdUI* ui);

    /// The leading integer of the text (0 for an empty text).
    int GetIntValue() const;
    /// Validates the window text.
    bool Validate();
    /// Validates a text; the base accepts every text.
    virtual bool Validate(std::string& text);

    /// Attaches to a dialog's edit control in its place (no length limit).
    virtual bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent);

    // The edit commands and whether each is enabled now.
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    bool OnUpdateEditUndo() const;
    bool OnUpdateEditCut() const;
    bool OnUpdateEditCopy() const;
    bool OnUpdateEditPaste() const;
    bool OnUpdateEditClear() const;
    bool OnUpdateEditSelectAll() const;

    /// Runs an edit command; false for a command this field has no handler for.
    virtual bool OnCommand(unsigned id);
    /// Whether a command is enabled; false for one without a handler.
    virtual bool IsCommandEnabled(unsigned id) const;

    /// The context menu (the shared edit menu's first submenu) with its items enabled by the
    /// update rules; the caller owns it.
    QMenu* CreateContextMenu(QWidget* parent);

    /// The clipboard chain: a viewer left the chain; the shared next-viewer handle follows it.
    static void OnChangeCbChain(quintptr removed, quintptr next);
    static quintptr NextClipboardViewer() { return s_nextViewer; }
    static void SetNextClipboardViewer(quintptr viewer) { s_nextViewer = viewer; }

protected:
    NkEdit(int unitSet, unsigned helpContext);

    /// Whether a typed character belongs in this field; the base takes every character.
    virtual bool CharIsOK(unsigned ch);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool acceptsText(const QString& text);

    unsigned m_state = 15;
    int m_unitkit = 0;
    unsigned m_helpContext = 0;
    static quintptr s_nextViewer;
};

/// Digits only.
class NkPosIntEdit : public NkEdit
{
public:
    NkPosIntEdit();

protected:
    bool CharIsOK(unsigned ch) override;
};

/// Digits and e E . + - ,
class NkFloatEdit : public NkEdit
{
public:
    explicit NkFloatEdit(int unitSet = 0);

protected:
    bool CharIsOK(unsigned ch) override;
};

/// Letters, digits and ! @ # $ % ^ & ( ) _ - { } ' ~ `; at most 32 characters when attached to a
/// dialog item.
class NkFileNameEdit : public NkEdit
{
public:
    NkFileNameEdit();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent) override;

protected:
    bool CharIsOK(unsigned ch) override;
};

/// File-name characters and the dot; at most 12 characters when attached to a dialog item.
class NkFileSpecEdit : public NkEdit
{
public:
    NkFileSpecEdit();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent) override;

protected:
    bool CharIsOK(unsigned ch) override;
};

/// File-spec characters, the colon and the backslash.
class NkPathSpecEdit : public NkEdit
{
public:
    NkPathSpecEdit();

protected:
    bool CharIsOK(unsigned ch) override;
};

/// Text exchange with an edit field; on saving, an NkEdit whose Validate refuses the text empties
/// the value and fails the exchange (the dialog stays open on the field).
void DDX_NkEditText(tav::res::DataExchange& dx, int id, std::string& value);
