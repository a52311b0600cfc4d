// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger case file: one binary record per case key in the job folder (the unit's keyed
/// file of the case directory) holding the work records and the case's four stream records, and
/// a job setting under the key holding the module's data version. Files of the earlier, shorter
/// layout are read by LoadEarlierCase.
#pragma once

#include <cstddef>
#include <string>

namespace vq4::hx {

/// Sizes of the current and the earlier layout.
inline constexpr std::size_t CaseFileBytes = 56048, EarlierCaseFileBytes = 55648;

/// Reads the case of the key for the selected unit: 0 when read (found 1), -1 otherwise (found
/// 0 when the file was missing, empty or of another length).
int LoadExchangerCase(const std::string& key, int& found);
/// The same for a file of the earlier layout.
int LoadEarlierCase(const std::string& key, int& found, int unitId);
/// Writes the case under the key, and the key's job setting; 0.
int SaveCase(const std::string& key);
/// Writes the case under the key of the case kind of htxrInfo.
void SaveCurrentCase();
/// The key of a case kind for a unit ("HX12", "HXCD12" ...); empty for an unknown kind.
std::string CaseKey(int caseKind, int unitId);
/// 0 to go on with the case under the key, -1 when the user declines converting a case of
/// another version.
int CheckCaseVersion(const std::string& key);

} // namespace vq4::hx
