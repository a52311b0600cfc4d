// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product point's input dialog.
#include "previous/PRODUCT/gui/ProductDlg.h"

#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <QComboBox>

namespace vq4 {

namespace {

using namespace tav::res;

/// The dialog's template, in this library's own resources.
const ResourceModule& productDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("PRODUCT_gui");
        DialogTemplate d;
        d.id = ProductDlg::TemplateId;
        d.caption = "Product Point";
        d.cx = 200;
        d.cy = 92;
        d.controls = {
            {65535, Ctl::Static, 8, 10, 60, 8, CsNone, "Product type"},
            {ProductDlg::IdProductType, Ctl::ComboBox, 70, 8, 120, 60, CsTabStop, ""},
            {65535, Ctl::Static, 8, 28, 184, 24, CsNone,
             "The product type is used for calculating Environmental Impact Factors using the "
             "WAR Algorithm"},
            {998, Ctl::DefButton, 40, 68, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 110, 68, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

ProductDlg::ProductDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &productDialogResources())
{
    setWindowTitle(QString::fromStdString(UnitOpSheet::FormTitle("Product Point", userID, label)));
}

bool ProductDlg::OnInitDialog()
{
    const bool done = BaseDlg::OnInitDialog();
    if (auto* list = itemAs<QComboBox>(IdProductType)) {
        list->clear();
        for (const char* name : {"Product Stream", "Liquid Effluent", "Gaseous Emission"})
            list->addItem(QString::fromLatin1(name));
        list->setCurrentIndex(m_ProductType >= 0 && m_ProductType <= 2 ? m_ProductType : -1);
    }
    return done;
}

void ProductDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    if (const auto* list = itemAs<QComboBox>(IdProductType); list && dx.saving())
        m_ProductType = list->currentIndex();
}

} // namespace vq4

extern "C" int ProductInputDialog(unsigned userID, const std::string& label, int* productType)
{
    vq4::ProductDlg dlg(userID, label);
    if (productType)
        dlg.m_ProductType = *productType;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && productType)
        *productType = dlg.m_ProductType;
    return result;
}
