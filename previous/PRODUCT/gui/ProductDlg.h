// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input dialog of the product point: the product type chosen from a drop-down list, used for
/// the environmental impact factors of the product.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class ProductDlg : public BaseDlg
{
public:
    /// Titled "Product Point" with the unit's user id and label.
    ProductDlg(unsigned userID, const std::string& label);

    /// The product type: the selected index of list 12325 (0 after construction).
    int m_ProductType = 0;

    static constexpr unsigned TemplateId = 129;
    static constexpr int IdProductType = 12325;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

/// The dialog run modally for the plug-in, which loads this library only to run it: 1 after OK
/// (the chosen type in productType), 2 after Cancel.
extern "C" int ProductInputDialog(unsigned userID, const std::string& label, int* productType);
