// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The transport-property options and the solid components of a job.
#include "services/thermo/TransportPropertyOptions.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/WindowMessageNames.h"
#include "engine/props/TransportOptions.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/useradd/UserAddedBridge.h"
#include "forms/DoSSForm.h"
#include "platform/WindowMessages.h"
#include "services/Init_All_Streams.h"

#include <algorithm>
#include <cstdlib>

std::vector<std::string> vsLiqViscosityMixSettings, vsElecLiqViscosityMixSettings,
    vsLiqDensityMixSettings, vsElecLiqDensityMixSettings;

namespace {

std::string messageLabel(const std::string& number)
{
    const int n = std::atoi(number.c_str());
    if (n <= 0)
        return {};
    char text[100] = {};
    Get_Stri(static_cast<short>(n), text);
    return text;
}

/// One of the four rules: its setting name, label list and the user-added rules of its kind.
struct Rule
{
    const char* setting;
    std::vector<std::string>* labels;
    const std::vector<std::string>* userLabels;
    const std::vector<std::string>* userExports;
};

/// Replaces the job's entry at position with entry.
void replaceSetting(int position, const MiscSettingEntry& entry)
{
    std::vector<MiscSettingEntry> all;
    for (int k = 0; k < misc_settings.SettingCount(); ++k)
        all.push_back(k == position ? entry : misc_settings.SettingAt(k));
    misc_settings.ClearSettings();
    for (const MiscSettingEntry& e : all)
        misc_settings.AddSetting(e);
}

} // namespace

void build_mixing_rule_options(const std::string& settingName,
                               const std::vector<std::string>& userLabels,
                               const std::vector<std::string>& userExports,
                               CMiscSettingsEx& options,
                               int& position)
{
    for (int k = 0; k < std_default_settings.SettingCount(); ++k) {
        const MiscSettingEntry& d = std_default_settings.SettingAt(k);
        if (d.typeLabel != settingName || std::atoi(d.sourceId.c_str()) == 0)
            continue;
        options.AddModelUnique({0, 0, messageLabel(d.sourceId), {d.typeLabel, "", d.value}});
    }
    for (std::size_t k = 0; k < userExports.size(); ++k)
        options.AddModelUnique({0,
                                0,
                                k < userLabels.size() ? userLabels[k] : userExports[k],
                                {settingName, "usradd", userExports[k]}});
    position = misc_settings.FindSetting(settingName);
    if (position < 0)
        return;
    const MiscSettingEntry& own = misc_settings.SettingAt(position);
    MiscModelEntry current {0, 1, {}, own};
    if (own.sourceId.empty()) {
        for (int k = 0; k < std_default_settings.SettingCount(); ++k) {
            const MiscSettingEntry& d = std_default_settings.SettingAt(k);
            if (d.typeLabel == settingName && d.value == own.value) {
                current.displayName = messageLabel(d.sourceId);
                break;
            }
        }
    } else if (own.sourceId == "usradd") {
        std::string plain;
        CUAMBridge::m_bfnIsExportSymbol(own.value, &plain);
        current.displayName = plain.empty() ? own.value : plain;
        current.missing =
            std::find(userExports.begin(), userExports.end(), own.value) == userExports.end() ? 1
                                                                                              : 0;
    }
    // An option of the same entry only takes the current flag.
    for (const MiscModelEntry& m : options.Models())
        if (m.setting == own) {
            MiscModelEntry marked = m;
            marked.selected = 1;
            options.AddOrUpdateModel(marked);
            return;
        }
    options.AddOrUpdateModel(current);
}

void misc_tp_option()
{
    short v[20] = {};
    v[0] = moded;
    v[1] = lvis_model;
    v[2] = gvis_model;
    v[3] = lthc_model;
    v[4] = vthc_model;
    v[5] = surf_model;
    v[6] = dean_stiel;
    v[7] = vthc_pcorr;
    v[8] = K_trace;
    v[9] = lvis_pcorr;
    v[11] = StdLElec;
    const Rule rules[4] = {
        {"liquid viscosity mixing rule", &vsLiqViscosityMixSettings, &Cuam_bridge.m_vLiqViscMixRule,
         &Cuam_bridge.m_vLiqViscMixExport},
        {"electrolyte liquid viscosity mixing rule", &vsElecLiqViscosityMixSettings,
         &Cuam_bridge.m_vElecLiqViscMixRule, &Cuam_bridge.m_vElecLiqViscMixExport},
        {"liquid density mixing rule", &vsLiqDensityMixSettings, &Cuam_bridge.m_vLiqDensMixRule,
         &Cuam_bridge.m_vLiqDensMixExport},
        {"electrolyte liquid density mixing rule", &vsElecLiqDensityMixSettings,
         &Cuam_bridge.m_vElecLiqDensMixRule, &Cuam_bridge.m_vElecLiqDensMixExport}};
    const int slot[4] = {10, 14, 12, 13};
    CMiscSettingsEx options[4];
    int position[4] = {-1, -1, -1, -1}, shown[4] = {};
    for (int r = 0; r < 4; ++r) {
        build_mixing_rule_options(rules[r].setting, *rules[r].userLabels, *rules[r].userExports,
                                  options[r], position[r]);
        shown[r] = options[r].BuildModelList();
        v[slot[r]] = static_cast<short>(shown[r]);
        *rules[r].labels = options[r].DisplayList();
    }
    if (Do_SS_Form("LDENS", v, 0, 0, sizeof v) <= 0)
        return;
    moded = v[0];
    lvis_model = v[1];
    gvis_model = v[2];
    lthc_model = v[3];
    vthc_model = v[4];
    surf_model = v[5];
    dean_stiel = v[6];
    vthc_pcorr = v[7];
    K_trace = v[8];
    lvis_pcorr = v[9];
    StdLElec = v[11];
    bool changed = false;
    for (int r = 0; r < 4; ++r) {
        const int chosen = v[slot[r]];
        const auto& models = options[r].Models();
        if (chosen == shown[r] || chosen < 0 || chosen >= static_cast<int>(models.size()))
            continue;
        if (position[r] < 0)
            continue;
        MiscSettingEntry entry = models[static_cast<std::size_t>(chosen)].setting;
        entry.typeLabel = rules[r].setting;
        replaceSetting(position[r], entry);
        changed = true;
    }
    if (changed)
        tav::sendWindowMessage(UWM_SETFLOWSHEETDOC_DIRTY, 0, 0);
}

void define_solid()
{
    SetnSSFormChanged(0);
    SetnGridChanged(0);
    short v[21] = {};
    for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k)
        v[k] = isolid[k];
    v[20] = PSDOrder;
    if (Do_SS_Form("SOLID", v, 0, 0, sizeof v) <= 0)
        return;
    nsolid = 0;
    std::fill(isolid, isolid + 20, short {0});
    std::fill(solid_ID, solid_ID + 20, short {0});
    for (int k = 0; k < 20; ++k) {
        const short p = v[k];
        if (p < 1 || p > nc || std::find(isolid, isolid + nsolid, p) != isolid + nsolid)
            continue;
        isolid[nsolid] = p;
        solid_ID[nsolid] = idcom[p - 1];
        ++nsolid;
    }
    PSDOrder = v[20];
    if (GetnSSFormChanged() > 0)
        Int_Streams();
}
