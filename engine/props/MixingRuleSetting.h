// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's choice of a mixing rule: the first entry of the job's miscellaneous settings with the
/// setting's name whose source is the program (empty) or the user-added library ("usradd");
/// entries of any other source are passed over.
#pragma once

struct MiscSettingEntry;

/// The deciding entry of the named mixing-rule setting, or null when the job has none.
const MiscSettingEntry* mixingRuleSetting(const char* typeLabel);
