// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's report settings record, its job file "<job>.OUT", its defaults and the number formats
/// of stream printouts that it decides.
#pragma once

#include <cstdint>
#include <string>

/// The report settings, 488 bytes as stored in "<job>.OUT". Fields are little-endian 16-bit
/// values or bytes at fixed offsets (see the offset constants in namespace tav::report); bytes not
/// named are kept as read.
struct REPORT_SET
{
    unsigned char bytes[488];
};
static_assert(sizeof(REPORT_SET) == 488);

// Owner: the job input reader points it at the job's record and loads it at job start; null after
// job shut-down.
extern REPORT_SET* rep;
namespace tav {
/// The record that rep points to while a job is open (rep is null otherwise).
REPORT_SET& jobReportRecord();
} // namespace tav
/// printf formats of flow and fraction values in stream printouts (" %#12.4f " in a new job).
/// Owner: the job input reader and the report driver. Reset at job shut-down.
extern char flowmat[16];
extern char fracmat[16];

namespace tav::report {
inline constexpr int AllStreams = 0;
inline constexpr int AllUnits = 106;
inline constexpr int PropertyTable = 212;
inline constexpr int DistillationCurves = 293;
inline constexpr int ParticleSizes = 303;
inline constexpr int CompositionBlocks = 304; ///< block k (1..12) at 303 + k
inline constexpr int ColumnProfile = 316;
inline constexpr int TrayProperties = 317;
inline constexpr int TrayRating = 318;
inline constexpr int PackingRating = 319;
/// 16-bit: 0 none, 1 mole flows, 2 mass flows, 3 mole fractions, 4 mass fractions.
inline constexpr int TrayCompositions = 320;
inline constexpr int BatchColumns = 334;
inline constexpr int Holdups = 338;
inline constexpr int LineSizing = 350;
inline constexpr int FlowDecimals = 326;
inline constexpr int FlowNotation = 328;
inline constexpr int FractionDecimals = 330;
inline constexpr int FractionNotation = 332;
inline constexpr int Destination = 362;
inline constexpr int SheetColumns = 486;

/// The 16-bit value at offset.
short get(const REPORT_SET& r, int offset);
void set(REPORT_SET& r, int offset, short value);
} // namespace tav::report

/// Makes r the default report settings of a new record, whatever it held: every setting off
/// except all streams, all units, the property table with its default selection, mole flow
/// rates, the column profile, 4 flow and 6 fraction decimals.
void set_report_defaults(REPORT_SET* r);

namespace tav {
/// Loads "<jobCode>.OUT" of the current folder into r (creating an empty file when missing): a
/// missing, empty or short file gives the defaults; a column count below 1 becomes 100. Returns
/// true when the whole record was read from the file.
bool loadReportSettings(const char* jobCode, REPORT_SET* r);
/// Why "<jobCode>.OUT" of the current folder cannot be the job's report settings; empty when it
/// is sound, missing or empty (a new job's defaults). A file of another length than one record,
/// or whose flags, lists, decimals, notations, destination or column count hold values that no
/// setting has, is damaged: read, it would print every number of the report in a format nobody
/// chose.
std::string reportSettingsFault(const char* jobCode);
/// Writes the record as "<jobCode>.OUT" (exactly 488 bytes); false when it cannot be written.
bool saveReportSettings(const char* jobCode, const REPORT_SET& r);
/// The format " %#12.<p><f|E|G> " of a precision and a notation (0 fixed, 1 exponent, 2 general).
std::string numberFormat(int precision, int notation);
/// Builds flowmat and fracmat from the record.
void buildNumberFormats(const REPORT_SET& r);
} // namespace tav
