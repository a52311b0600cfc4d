// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/SelDDlg.h"

#include "basekit/gui/CWindowPlacement.h"
#include "previous/kineticfit4/RateFitTexts.h"

#include <QListWidget>

namespace vq4 {

namespace {

constexpr int kIndependentList = 4873;
constexpr int kDependentList = 4874;

int copyCheckedRows(const QListWidget* list, NkBOOLVector& selection)
{
    const int n = list ? list->count() : 0;
    selection = NkBOOLVector(n, 0);
    int selected = 0;
    for (int i = 0; i < n; ++i)
        if (list->item(i)->checkState() == Qt::Checked) {
            selection[i] = 1;
            ++selected;
        }
    return selected;
}

int countSelected(const NkBOOLVector& flags)
{
    int n = 0;
    for (int i = 0; i < flags.GetSize(); ++i)
        n += flags[i] ? 1 : 0;
    return n;
}

} // namespace

SelDDlg::SelDDlg(int oneIndependentOnly,
                 int oneDependentOnly,
                 const std::vector<std::string>& candidates)
    : BaseDlg(138, 2, nullptr, GetRateFitResourceHandle())
    , m_oneIndependent(oneIndependentOnly)
    , m_oneDependent(oneDependentOnly)
    , m_candidates(candidates)
{}

SelDDlg::~SelDDlg() = default;

QListWidget* SelDDlg::independentList() const
{
    return itemAs<QListWidget>(kIndependentList);
}

QListWidget* SelDDlg::dependentList() const
{
    return itemAs<QListWidget>(kDependentList);
}

bool SelDDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    for (QListWidget* list : {independentList(), dependentList()}) {
        if (!list)
            continue;
        for (const std::string& name : m_candidates) {
            auto* entry = new QListWidgetItem(QString::fromStdString(name), list);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        }
        QObject::connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* e) {
            if (e->checkState() == Qt::Checked)
                keepOneChecked(list, list->row(e));
        });
    }
    CWindowPlacement().Restore("SelDDlg", this);
    return true;
}

void SelDDlg::keepOneChecked(QListWidget* list, int checkedRow)
{
    const bool oneOnly = list == independentList() ? m_oneIndependent : m_oneDependent;
    if (!oneOnly)
        return;
    for (int i = 0; i < list->count(); ++i)
        if (i != checkedRow && list->item(i)->checkState() == Qt::Checked)
            list->item(i)->setCheckState(Qt::Unchecked);
}

void SelDDlg::OnNotify(int id, tav::res::Notify code)
{
    if (code == tav::res::Notify::SelChange) {
        if (id == kIndependentList)
            m_currentIndependent = independentList()->currentRow();
        else if (id == kDependentList)
            m_currentDependent = dependentList()->currentRow();
    }
    BaseDlg::OnNotify(id, code);
}

void SelDDlg::done(int result)
{
    if (result == 1) {
        copyCheckedRows(independentList(), m_independent);
        copyCheckedRows(dependentList(), m_dependent);
    }
    BaseDlg::done(result);
}

void SelDDlg::OnDestroy()
{
    CWindowPlacement().Save("SelDDlg", this);
}

int SelDDlg::GetIndependentSelection(NkBOOLVector& selection) const
{
    selection = m_independent;
    return countSelected(m_independent);
}

int SelDDlg::GetDependentSelection(NkBOOLVector& selection) const
{
    selection = m_dependent;
    return countSelected(m_dependent);
}

} // namespace vq4
