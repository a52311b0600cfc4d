// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check of a previous case's files before anything reads them for a conversion: each file
/// is read as its reader reads it, and nothing is written.
#pragma once

#include <string>

namespace vq4 {

/// The first damaged file of the case `caseCode` in the job folder (ending in a separator), as
/// "path: what is wrong"; empty when every file is sound. Checked in turn: the flowsheet
/// (".WFS": there, not empty, read whole), the stream store (".SI" index, ".SR" records: each
/// record listed is a stream's data), the unit store (".EI", ".ER": each record a unit's data),
/// the talk file (".TLK") and the case directory (".$DR"). A store without either of its files
/// holds nothing and is sound; one of the two without the other is damaged.
std::string DamagedCaseFile(const std::string& jobFolder, const std::string& caseCode);

} // namespace vq4
