// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CAPE-OPEN package dialogs.
#include "resources/gui/CapeOpenDlgs.h"

#include <QListWidget>

namespace {

void fillList(QListWidget* list, const std::vector<std::string>& items)
{
    if (!list)
        return;
    for (const std::string& s : items)
        list->addItem(QString::fromStdString(s));
}

} // namespace

selCOThmPPDlg::selCOThmPPDlg(QWidget* parent)
    : ResourceDialog(156, parent)
{}

selCOThmPPDlg::~selCOThmPPDlg() = default;

bool selCOThmPPDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    auto* list = itemAs<QListWidget>(1038);
    if (list && !m_packages.empty()) {
        fillList(list, m_packages); // the list sorts them
        m_selection = m_packages.front();
        list->setCurrentRow(0);
    }
    return true;
}

void selCOThmPPDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    if (!dx.saving())
        return;
    auto* list = itemAs<QListWidget>(1038);
    QListWidgetItem* selected = list ? list->currentItem() : nullptr;
    m_selection = selected && selected->isSelected() ? selected->text().toStdString() : "";
}

coPackageDlg::coPackageDlg(QWidget* parent)
    : ResourceDialog(158, parent)
{}

coPackageDlg::~coPackageDlg() = default;

bool coPackageDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    setItemText(61451, m_name);
    setItemText(61454, m_version);
    setItemText(61452, m_description);
    setItemText(61455, m_coVersion);
    setItemText(61464, m_vendorURL);
    setItemText(61463, m_helpURL);
    setItemText(61453, m_about);
    // The component lists keep the array order side by side.
    fillList(itemAs<QListWidget>(61462), m_compNames);
    fillList(itemAs<QListWidget>(61461), m_casNumbers);
    fillList(itemAs<QListWidget>(61460), m_formulae);
    fillList(itemAs<QListWidget>(61459), m_compIds);
    fillList(itemAs<QListWidget>(61458), m_boilingPoints);
    fillList(itemAs<QListWidget>(61457), m_molWeights);
    // Properties and phases are sorted by their lists.
    fillList(itemAs<QListWidget>(61456), m_properties);
    fillList(itemAs<QListWidget>(1048), m_phases);
    return true;
}
