// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's dialog templates joined once.
#include "previous/VQTHERM/gui/ExchangerTemplates.h"

namespace vq4::hx {

void InstallExchangerTemplates()
{
    static bool joined = false;
    if (joined)
        return;
    joined = true;
    JoinCaseKindTemplates();
    JoinDesignParamsTemplates();
    JoinExchangerOptionsTemplates();
    JoinGeneralInfoTemplates();
    JoinInputDialogTemplates();
    JoinMaterialsTemplates();
    JoinReboilerTemplates();
}

} // namespace vq4::hx
