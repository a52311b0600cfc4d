// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small choosers of the previous generation: an ID number, a model of a model table, the
/// equation of state of an interaction-parameter set, the objects of a list kept by their check
/// marks, and the lines of a text file kept by theirs.
#pragma once

#include "platform/Object.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <memory>
#include <string>
#include <vector>

class NkBOOLVector;
class NkDataArray;
class NkObArray;
class QCheckBox;
class QScrollBar;

namespace vq4 {

class BIPComboBox;
class NkModelArray;
class NkPosIntEdit;
class SelItemDlg;

/// One ID number under a title and a prompt.
class NkIDDlg : private detail::PreviousResources, public tav::res::ResourceDialog
{
public:
    enum : int
    {
        IDD = 219,
        IdPrompt = 1076,
        IdID = 1102,
    };
    NkIDDlg(unsigned titleId, unsigned promptId);
    /// Presets the text ("%u"); 0 leaves it as it is.
    void SetID(unsigned id);
    /// The number of the text, 0 for an empty text.
    int GetID() const;
    using ResourceDialog::OnCommand;
    std::string m_id;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    unsigned m_titleId;
    unsigned m_promptId;
    NkPosIntEdit* m_edit;
};

/// One model of a model table, chosen in the item selection ("name<tab>library").
class SelModelDlg
{
public:
    SelModelDlg(unsigned titleId, NkModelArray* models, const std::string& currentName);
    ~SelModelDlg();
    /// 1 for OK, 2 for Cancel or no choice, 3 when the table is empty (its message is shown).
    int DoModal();
    SelItemDlg& dialog() { return *m_dialog; }

    int m_index = 0;
    std::string m_name;

private:
    std::unique_ptr<NkDataArray> m_items;
    std::unique_ptr<SelItemDlg> m_dialog;
};

/// The equation of state whose interaction-parameter set is shown.
class SelEOSDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 291,
        IdCombo = 1766,
    };
    SelEOSDlg();
    /// The chosen set's name, empty when none was chosen.
    const std::string& GetBIPName();
    int m_index = -1;
    BIPComboBox* combo() const { return m_combo; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    BIPComboBox* m_combo;
    std::string m_name;
};

/// The objects of a list with check marks; OK keeps the checked ones and deletes the others.
class SelListDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 231,
        IdList = 1370,
    };
    using TextFn = void (*)(std::string& out, CObject* item);
    SelListDlg(
        NkObArray* items, TextFn text, unsigned titleId, unsigned emptyMessageId, int caretRow);
    /// 3 when the list is empty (its message is shown), else the dialog's result.
    int DoModal();
    void OnCommand(int id) override;
    /// Keeps the checked objects in their order and deletes the others.
    void SetDataArray();

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    NkObArray* m_items;
    TextFn m_text;
    unsigned m_titleId;
    unsigned m_emptyMessageId;
    int m_caretRow;
};

/// The lines of a text file as check boxes; the flags follow every change at once.
class SelLinesDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 227,
        IdFirstRow = 1531,
        IdFlip = 1633,
        IdVScroll = 1075,
        MaxRows = 18,
    };
    SelLinesDlg(NkBOOLVector& selection, unsigned titleId, const std::string& fileName);
    ~SelLinesDlg() override;
    /// 2 without a window when the file has no lines (the message names it).
    int DoModal();
    /// Builds the rows and shows the dialog without a modal loop (false when there are no lines).
    bool Create();
    void OnCommand(int id) override;

    int GetVisibleRows() const { return int(m_rows.size()); }
    int GetTopLine() const { return m_topLine; }
    QCheckBox* row(int i) const { return m_rows[size_t(i)]; }
    const std::vector<std::string>& lines() const { return m_lines; }
    void OnKeyDown(int key, int repeat);
    bool AdjustTopRow(int top);

protected:
    bool OnInitDialog() override;

private:
    void SetSpreadSheetContents();
    int focusedRow() const;

    NkBOOLVector& m_selection;
    unsigned m_titleId;
    std::string m_fileName;
    std::vector<std::string> m_lines;
    std::vector<QCheckBox*> m_rows;
    QScrollBar* m_scroll = nullptr;
    int m_topLine = 0;
};

} // namespace vq4
