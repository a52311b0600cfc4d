// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot property dialog of stream histories (its template is among the previous
/// generation's dialog templates).
#include "previous/streamkit4/gui/PlotPropertyDlg.h"

#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "previous/dialogkit4/Resources4.h"

#include <QListWidget>

namespace vq4 {

// Lets the user pick one property by radio button or tick components in a list. The list is filled
// from the offered components, with ticks for those already in the selection, and OK rebuilds the
// selection from the ticks. List row i stands for position i of the offer, so the offer must not
// change while the dialog is open.
PlotPropertyDlg::PlotPropertyDlg(NkCompArray* selection, NkCompArray* offer)
    : BaseDlg(IDD, 2)
    , m_selection(selection)
    , m_offer(offer ? offer : GetCompArray())
{}

PlotPropertyDlg::~PlotPropertyDlg() = default;

bool PlotPropertyDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    if (auto* list = itemAs<QListWidget>(IdComponents))
        for (int i = 0; m_offer && i < m_offer->GetSize(); ++i) {
            // An entry without an access record still gets a row, with empty text, so that rows
            // and offer positions keep matching.
            std::string text;
            if (const NkPAccessRec* access = m_offer->GetPPAccessRec(i))
                access->GetString(text, "    %s");
            auto* row = new QListWidgetItem(QString::fromStdString(text), list);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            const bool chosen =
                m_selection && m_selection->GetArrayPos(m_offer->GetCompID(i)) != -1;
            row->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
    CWindowPlacement().Restore("SRPropsDlg", this);
    return result;
}

void PlotPropertyDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    // The buttons count from IdFirstProperty, so button 1978 gives 5.
    tav::res::DDX_Radio(dx, IdFirstProperty, m_property);
}

void PlotPropertyDlg::OnCommand(int id)
{
    auto* list = itemAs<QListWidget>(IdComponents);
    // The selection is rewritten only on OK and before the base class handles the command; any
    // other command leaves it as the caller passed it.
    if (id == IdOK4 && m_selection) {
        m_selection->Empty();
        for (int i = 0; list && m_offer && i < list->count() && i < m_offer->GetSize(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                if (const NkPAccessRec* access = m_offer->GetPPAccessRec(i))
                    m_selection->Append(*access);
    }
    BaseDlg::OnCommand(id);
}

void PlotPropertyDlg::OnDestroy()
{
    // The key must equal the one used by Restore in OnInitDialog.
    CWindowPlacement().Save("SRPropsDlg", this);
}

} // namespace vq4
