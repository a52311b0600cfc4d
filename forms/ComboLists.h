// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Combo boxes of forms that the program fills: the first line of a combo box's item list names
/// the list (the job's components or species, unit or stream parameters, user-added functions,
/// mixing rules); the actions fill them, refill the parameter lists and write the chosen parameter
/// number back into its number field.
#pragma once

#include <string>
#include <vector>

namespace tav {

class FormControl;

int loadCompList(FormControl* control);
int updateCombo(FormControl* control);
int saveVarNo(FormControl* control);

/// The lists that only other libraries know: the user-added model library (loaded, and the plain
/// names of its reaction-rate functions) and the four mixing-rule name lists. Each owner installs
/// its source; an empty source gives an unloaded library or an empty list.
struct ComboListSources
{
    bool (*userAddedLoaded)() = nullptr;
    std::vector<std::string> (*userAddedFunctions)() = nullptr;
    const std::vector<std::string>* liqDensityMix = nullptr;
    const std::vector<std::string>* elecLiqDensityMix = nullptr;
    const std::vector<std::string>* liqViscosityMix = nullptr;
    const std::vector<std::string>* elecLiqViscosityMix = nullptr;
};

/// The installed sources (changed in place by their owners).
ComboListSources& comboListSources();

/// A stored parameter number: per-component stream parameters (200 and above) are stored as
/// 200 - parameter - component.
int storedParameterNumber(int parameter, int component);
/// The parameter and component of a stored negative number.
void decodeParameterNumber(int stored, int& parameter, int& component);

} // namespace tav
