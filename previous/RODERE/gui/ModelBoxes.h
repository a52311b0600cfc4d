// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy model boxes (the previous engine's built-in models with the
/// registered plug-ins sorted among them), their data exchange by model name, and the commands
/// that register and remove model plug-ins.
#pragma once

#include "previous/dialogkit4/gui/Combos4.h"

#include <string>

namespace tav::res {
class DataExchange;
}

namespace vq4 {

class HModelComboBox : public NkComboBox
{
public:
    HModelComboBox();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent);
    void InitContents() override;
};

class KModelComboBox : public NkComboBox
{
public:
    KModelComboBox();
    bool SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent);
    void InitContents() override;
};

/// Binds the model box nIDC to a model name: saving takes the selected item's text (empty when
/// none), loading selects the first item equal to the name (case-sensitive), else leaves it.
void DDX_CBHModelIndex(tav::res::DataExchange& dx, int nIDC, std::string& name);
void DDX_CBKModelIndex(tav::res::DataExchange& dx, int nIDC, std::string& name);

/// Asks for a plug-in library until one exports both entries, then registers it.
void NewKModelDLL();
void NewHModelDLL();
/// Offers the registry's editable entries and removes the chosen one after confirmation.
void RemoveKModelDLL();
void RemoveHModelDLL();

} // namespace vq4
