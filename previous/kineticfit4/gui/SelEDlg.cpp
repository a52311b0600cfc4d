// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/SelEDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"
#include "platform/Host.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "resources/sharedres/ResourceChain.h"

#include <QListWidget>

#include <cstdio>

namespace vq4 {

namespace {

constexpr int kSelEName = 4861;
constexpr int kSelEPrompt = 4865;
constexpr int kSelEList = 4866;

} // namespace

SelEDlg::SelEDlg(int singleSelection,
                 const std::vector<std::string>& entries,
                 const std::string& analysisName,
                 unsigned captionId,
                 unsigned promptId)
    : BaseDlg(135, 2, nullptr, GetRateFitResourceHandle())
    , m_singleSelection(singleSelection)
    , m_entries(entries)
    , m_analysisName(analysisName)
    , m_captionId(captionId)
    , m_promptId(promptId)
{}

SelEDlg::~SelEDlg() = default;

QListWidget* SelEDlg::list() const
{
    return itemAs<QListWidget>(kSelEList);
}

bool SelEDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    if (QListWidget* l = list()) {
        for (const std::string& text : m_entries) {
            auto* entry = new QListWidgetItem(QString::fromStdString(text), l);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        }
        // A pick is the user's click on an entry: the current row also moves when the list
        // merely gets the focus, which must not close the dialog.
        QObject::connect(l, &QListWidget::itemClicked, this,
                         [this, l](QListWidgetItem* e) { OnEntryPicked(l->row(e)); });
    }
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_captionId)));
    setItemText(kSelEPrompt, tav::res::loadString(m_promptId));
    CWindowPlacement().Restore("SelEDlg", this);
    return true;
}

void SelEDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, kSelEName, m_analysisName);
}

void SelEDlg::OnEntryPicked(int row)
{
    QListWidget* l = list();
    m_currentEntry = row;
    if (m_singleSelection)
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    // One pick is all a single choice (or a list of one) needs.
    if (m_singleSelection || l->count() == 1) {
        if (row >= 0)
            l->item(row)->setCheckState(Qt::Checked);
        OnOK();
    }
}

void SelEDlg::done(int result)
{
    if (result == 1) {
        const QListWidget* l = list();
        const int n = l ? l->count() : 0;
        m_selection = NkBOOLVector(n, 0);
        for (int i = 0; i < n; ++i)
            m_selection[i] = l->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    BaseDlg::done(result);
}

void SelEDlg::OnDestroy()
{
    CWindowPlacement().Save("SelEDlg", this);
}

int SelEDlg::GetSelection(NkBOOLVector& selection) const
{
    selection = m_selection;
    int n = 0;
    for (int i = 0; i < m_selection.GetSize(); ++i)
        n += m_selection[i] ? 1 : 0;
    return n;
}

int RemoveExperiment(RawRateRegObj& analysis, int position)
{
    RawExperimentObj* experiment = analysis.GetExperiment(position);
    if (!experiment)
        return 0;
    JoinRateFitTexts();
    char text[1200];
    std::snprintf(text, sizeof text, tav::res::loadString(43325).c_str(),
                  tav::res::loadString(33089).c_str(), experiment->m_name.c_str());
    if (BeepMsgBox(text, tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 0) != tav::IdYes)
        return 0;
    if (!analysis.DetachExperiment(experiment))
        return 0;
    delete experiment;
    return 1;
}

} // namespace vq4
