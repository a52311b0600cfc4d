// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's choice of a mixing rule.
#include "engine/props/MixingRuleSetting.h"

#include "engine/thermo/MiscSettingsEx.h"

const MiscSettingEntry* mixingRuleSetting(const char* typeLabel)
{
    for (int k = 0; k < misc_settings.SettingCount(); ++k) {
        const MiscSettingEntry& e = misc_settings.SettingAt(k);
        if (e.typeLabel == typeLabel && (e.sourceId.empty() || e.sourceId == "usradd"))
            return &e;
    }
    return nullptr;
}
