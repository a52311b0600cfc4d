// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The transport-property options of a job (form "LDENS": the property models and the four
/// mixing rules of liquid density and viscosity, ordinary and electrolyte) and its solid
/// components (form "SOLID").
#pragma once

#include "engine/thermo/MiscSettingsEx.h"

#include <string>
#include <vector>

/// The label lists of the four mixing rules as the form last showed them.
extern std::vector<std::string> vsLiqViscosityMixSettings, vsElecLiqViscosityMixSettings,
    vsLiqDensityMixSettings, vsElecLiqDensityMixSettings;

/// Menu command "&Transport Properties".
void misc_tp_option();
/// Menu command "&Pick Solids".
void define_solid();

/// The options of one mixing rule: the program's rules of the standard settings (those with a
/// message number), the user-added library's rules of the kind, and the job's current rule
/// (marked current); position receives the job's entry in `misc_settings`, -1 when none.
void build_mixing_rule_options(const std::string& settingName,
                               const std::vector<std::string>& userLabels,
                               const std::vector<std::string>& userExports,
                               CMiscSettingsEx& options,
                               int& position);
