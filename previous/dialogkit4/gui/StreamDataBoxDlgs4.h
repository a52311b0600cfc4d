// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs of a stream databox: what an entry represents, which property it shows, which
/// components a component-list entry covers, which streams a new databox covers, and the grid
/// that edits all entries of a databox in place.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>
#include <vector>

class CUIntArray;
class NkCompArray;
class NkObArray;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vq4 {

class NkEdit;
class SDBObject;

/// Opens the unit options of a unit kind with an option preset; the chosen option, or -1 after
/// Cancel. The unit dialog library installs it.
using UnitOptionsFn = int (*)(unsigned euKind, int option);
void SetUnitOptionsHandler(UnitOptionsFn handler);

/// What an entry represents; a click on a choice is OK at once.
class SelSDBPropDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 279,
        IdFirst = 1532,
    };
    explicit SelSDBPropDlg(int entryType);
    void OnCommand(int id) override;
    int m_entryType;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

/// Which property of the catalogue an entry shows; a click on a property is OK at once.
class SDBSelPropDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 280,
        IdFirst = 1535,
    };
    explicit SDBSelPropDlg(int propIndex);
    void OnCommand(int id) override;
    int m_propIndex;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// The components of a component-list entry as a check list; OK rewrites the ID list in
/// component order.
class SDBSelCompDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 281,
        IdList = 1123,
        IdAll = 1631,
        IdNone = 1632,
        IdFlip = 1633,
    };
    /// A null component list stands for the job's.
    SDBSelCompDlg(unsigned titleId, CUIntArray* componentIDs, NkCompArray* components);
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    unsigned m_titleId;
    CUIntArray* m_ids;
    NkCompArray* m_components;
};

/// Which streams a new databox covers, with its titles and label formats.
class SelSDBStreamsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 278,
        IdFirstChoice = 1523,
        IdFirstText = 1634,
    };
    SelSDBStreamsDlg(int streamCount, int feedCount, int productCount);
    /// Enables the choices whose stream count is at most 10.
    bool OnKickIdle();

    int streamSelection = 5;
    std::string m_propTitle, m_propLabel, m_flowTitle, m_flowLabel;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    int m_streams, m_feeds, m_products;
};

/// The entries of a stream databox in a grid, changed in place.
class NkSDBPropDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 227,
        IdFirstEdit = 1142,
        IdFirstButton = 1531,
        IdVScroll = 1075,
        MaxRows = 18,
    };
    NkSDBPropDlg(NkObArray* entries, unsigned titleId);
    ~NkSDBPropDlg() override;
    void OnCommand(int id) override;

    int GetVisibleRows() const { return m_visible; }
    int GetTopRow() const { return m_topRow; }
    QScrollBar* scrollBar() const { return m_scroll; }
    /// The cell of a visible row and column (0 and 3 edits, 1 and 2 buttons), or null.
    QWidget* cell(int row, int column) const;

    /// Stores a typed text into the entry of the cell's row.
    void SaveCurrentCell(const QWidget* cell, const std::string& text);
    void OnKeyDown(int key, int repeat);
    bool AdjustTopRow(int top);

protected:
    bool OnInitDialog() override;

private:
    void SetSpreadSheetContents(bool headers);
    void UpdateControls(int row);
    void OnClickedSelProp(int row);
    void OnClickedSelUnitkit(int row);
    bool cellPosition(const QWidget* w, int& row, int& column) const;
    SDBObject* entry(int visibleRow) const;

    NkObArray* m_entries;
    unsigned m_titleId;
    int m_rows;
    int m_visible = 0;
    int m_topRow = 0;
    QScrollBar* m_scroll = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<QWidget*> m_cells; ///< per visible row: edit 0, button 1, button 2, edit 3
};

} // namespace vq4
