// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-time messages of a sensitivity study in the run summary file "ErrSum.Txt": a heading
/// for the study, then for each case its variable and parameter values and the run summary.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// A named value of a study case with its unit label.
struct StudyValue
{
    std::string name;
    double value = 0.0;
    std::string unit;
};

/// Starts the summary of a study: the file is closed, so that the heading creates it anew.
void startSensitivitySummary();

/// Writes one case: "[Variable] %s = %14.5e %s" per variable, "[Parameter] ..." per parameter,
/// then the summary of the run just made.
void writeSensitivityCase(const std::vector<StudyValue>& variables,
                          const std::vector<StudyValue>& parameters);

} // namespace tav
