// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of the previous product generation's component databases, UNIFAC files and job
/// component lists into the current files.
#pragma once

#include <string>

class NkIntVector;
class NkCOMPDBArray;
class NkDataArray;
class NkVQDir;

/// Converts an older job component list (26-byte records starting with the id in digits) into
/// the list file at @p path; 0 when the older file does not exist.
int ConvertCompList(NkIntVector& ids, const std::string& path, const std::string& olderPath);

/// A new property record from the payload of an older data record.
NkCOMPDBArray* UnloadOldData(const unsigned char* payload, int length, unsigned id);
/// New formula (or synonym) items from the payload of an older formula (or synonym) record.
NkDataArray* UnloadOldFormulae(const unsigned char* payload, int length, unsigned id);
NkDataArray* UnloadOldSynonyms(const unsigned char* payload, int length, unsigned id);

/// Converts one level's older property files into the current files: data, index, access,
/// formula data, formula index, sorted formula index, synonym data, synonym index and sorted
/// synonym index paths (the last six may be empty), the level and the older files' folder and
/// extension.
int ConvertCOMPDB(const std::string* paths,
                  int level,
                  const std::string& olderFolder,
                  const std::string& olderExt);

/// Converts every level up to the user's authority level whose current data file is missing, and
/// the job's pseudo-component database.
void ConvertCOMPDBs();

/// A new UNIFAC main-group record from the payload of an older interaction record.
NkDataArray* UnloadOldBIP(const unsigned char* payload, int length);
/// Converts one level's older UNIFAC interaction files (paths: data, index, access).
int ConvertBIP(const std::string* paths, int level);
/// Converts one level's older UNIFAC subgroup file (paths: data, index, access).
int ConvertSubGroupData(const std::string* paths, int level);
/// Converts the UNIFAC files of every level up to the user's authority level.
void ConvertBIPs();
