// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product's directories as cached path prefixes ending in a separator (system, pool, work,
/// job and the older generation's system directory), and the work configuration file with the job
/// code, the default unit-profile name and the default report file.
#pragma once

#include <string>

void SetSystemAndPoolPathPrefix(const std::string& systemPath, const std::string& poolPath);
const std::string& GetSystemPathPrefix();
const std::string& GetPoolPathPrefix();
const std::string& GetVQ3SystemPathPrefix();

void UpdateWorkDirectory();
/// Stores path as the user's work folder, and makes it this run's.
void SetWorkDirectory(const std::string& path);
/// Makes path this run's work folder without storing it (a command line's folder): other runs
/// keep theirs.
void UseWorkDirectory(const std::string& path);
const std::string& GetWorkDirectory();
const std::string& GetWorkPathPrefix();

void UpdateJobDirectory();
const std::string& GetJobDirectory();
const std::string& GetJobPathPrefix();

/// Sets the work and job prefixes as given (with their trailing separator); creates nothing. A
/// reset of the caches (ResetSysINIValues) keeps them: the job folder until SetJobCode names
/// another job, the work folder until SetWorkDirectory or UseWorkDirectory chooses another.
void SetWorkAndJobPathPrefix(const std::string& workPrefix, const std::string& jobPrefix);

/// Reads an entry of the work configuration file; 1 when at least one character was read.
int GetWorkString(std::string& value, const char* entry);
/// Writes an entry of the work configuration file; the platform's success flag.
int SetWorkString(const char* entry, const std::string& value);

const std::string& GetJobCode();
/// Makes code the current job: stores it, makes the job folder and brings the case code up to
/// date from the job's own settings file (tav::UpdateJobCaseCode).
void SetJobCode(const std::string& code);
void FlushJobCode();

const std::string& GetDefEUPName();
void SetDefEUPName(const std::string& name);
void ResetDefEUPName();

const std::string& GetDefRptName();
void SetDefRptName(const std::string& path);

/// Empties the job code, the default unit-profile and report names and the job configuration
/// caches.
void ResetWorkCFGValues();
/// Empties the work and job directories and prefixes (back to those SetWorkAndJobPathPrefix set,
/// when it did), then ResetWorkCFGValues.
void ResetSysINIValues();
/// Empties every cache of this and the settings' number formats, the folders
/// SetWorkAndJobPathPrefix set among them, then ResetSysINIValues.
void FlushSysINIValues();
