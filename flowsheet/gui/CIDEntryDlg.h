// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modeless ID-entry dialog of the flowsheet window: the user types unit-operation or stream
/// ids, one or more a line, or collects them by clicking symbols in the drawing while the dialog
/// stays open. OK and Cancel only tell the view (its notify message, 1 for OK and 2 for Cancel);
/// the view takes the ids and destroys the dialog.
#pragma once

#include "basekit/NkUIntArray.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <string>

class DI_View;
class QLabel;
class QPushButton;

/// The text field of an ID list: only digits, spaces and control keys (backspace, return, the
/// cursor keys) are typed; every other key is swallowed. Pasted text is taken as it is.
class CIDListEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CIDEntryDlg : public QDialog
{
public:
    /// Control identifiers of the prompt, the edit field and the two buttons.
    static constexpr int PromptId = 1481;
    static constexpr int EditId = 1483;
    static constexpr int OkId = 998;
    static constexpr int CancelId = 999;
    /// The smallest size the dialog may be dragged to.
    static constexpr int MinWidth = 212;
    static constexpr int MinHeight = 156;

    /// Stores the texts, the message and the view (may be null); no window is shown yet.
    CIDEntryDlg(std::string title, std::string prompt, unsigned notifyMessage, DI_View* view);
    ~CIDEntryDlg() override;

    /// Shows the dialog modeless, without an owner window.
    bool Create();
    /// Replaces the ids by the whole numbers typed in the edit field, in text order (ranges
    /// written first-last are expanded; decimals, quoted texts and words are skipped).
    void ParseEditText();
    /// Writes the ids into the edit field, one unsigned number a line.
    void ShowIDs();
    NkUIntArray& GetIDs() { return m_ids; }
    unsigned GetNotifyMessage() const { return m_notifyMessage; }
    QPlainTextEdit* GetEdit() const { return m_edit; }
    QPushButton* GetOkButton() const { return m_ok; }
    QPushButton* GetCancelButton() const { return m_cancel; }

    /// OK: the typed ids are read, then the view is told with 1.
    void OnOK();
    /// Cancel: the view is told with 2; the ids stay as they were.
    void OnCancel();

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void notify(int code);

    std::string m_title;
    std::string m_prompt;
    unsigned m_notifyMessage;
    DI_View* m_view;
    NkUIntArray m_ids;
    QLabel* m_promptLabel = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
