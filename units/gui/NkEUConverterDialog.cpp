// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantity chooser of the unit converter: a list of quantities, each opening its conversion
/// sheet on a double-click.
#include "units/gui/NkEUConverterDialog.h"

#include "basekit/gui/CWindowPlacement.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/gui/UnitkitConverter.h"

#include <QListWidget>

namespace {
/// Settings key of the chooser's window position.
constexpr const char* PlacementKey = "EUCMDlg";
} // namespace

// A position in this table is also a row number in the list: OnInitDialog adds one line per entry
// in this order, and OnDblclkList uses the selected row as an index here. Row 0 opens quantity 2,
// and row 4 opens quantity 42. QuantityCount has to change together with the entries, because
// missing initializers would become quantity 0.
const int NkEUConverterDialog::s_quantityList[QuantityCount] = {
    2,  3,  4,  5,  42, 33, 23, 29, 13, 30, 17, 38, 35, 9,  28,
    45, 46, 14, 15, 11, 24, 8,  40, 19, 21, 37, 26, 18, 47,
};

NkEUConverterDialog::NkEUConverterDialog()
    : tav::res::ResourceDialog(IDD, nullptr)
{}

NkEUConverterDialog::~NkEUConverterDialog() = default;

void NkEUConverterDialog::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::ResourceDialog::DoDataExchange(dx);
    tav::res::DDX_LBIndex(dx, IdList, m_selection);
}

bool NkEUConverterDialog::OnInitDialog()
{
    tav::res::ResourceDialog::OnInitDialog();
    if (auto* list = itemAs<QListWidget>(IdList)) {
        for (const int euID : s_quantityList) {
            const VQ_EUTableEntry* entry = FindEUTableEntry(euID);
            // A quantity that the unit table lacks still gets an empty line; leaving it out would
            // shift later rows away from their index in s_quantityList.
            const std::string name = entry ? tav::res::loadString(entry->nameID) : std::string();
            list->addItem(QString::fromStdString(name));
        }
        list->setFocus(Qt::OtherFocusReason);
    }
    CWindowPlacement().Restore(PlacementKey, this);
    return true;
}

void NkEUConverterDialog::OnDblclkList()
{
    // Brings the list's current row into m_selection through DoDataExchange, so the range check
    // below sees the present selection.
    UpdateData(true);
    // A double-click always selects a line; without one there is no quantity to open.
    if (m_selection < 0 || m_selection >= QuantityCount)
        return;
    const VQ_EUTableEntry* entry = FindEUTableEntry(s_quantityList[m_selection]);
    if (entry)
        UnitkitConverter(entry->euID, "", nullptr);
}

void NkEUConverterDialog::OnCommand(int id)
{
    if (id == IdCancel) {
        EndDialog(2);
        return;
    }
    // Return opens the current line only while the list has the focus, and is consumed in either
    // case, so it never reaches the base class.
    if (id == CmdReturn) {
        auto* list = itemAs<QListWidget>(IdList);
        if (list && focusWidget() == list && list->currentRow() != -1)
            OnDblclkList();
        return;
    }
    tav::res::ResourceDialog::OnCommand(id);
}

void NkEUConverterDialog::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked) {
        OnDblclkList();
        return;
    }
    tav::res::ResourceDialog::OnNotify(id, code);
}

void NkEUConverterDialog::OnDestroy()
{
    CWindowPlacement().Save(PlacementKey, this);
}
