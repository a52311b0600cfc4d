// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Read access to the crude-oil assay database: the user data source "Crude Oil Database" (a
/// SQLite file reached through ODBC), its registration, the check of its crude table, and one
/// assay read into curves over nine boiling cuts. The database holds one table of whole crudes
/// (CRUDE) and one table per cut (GASOLINE ... VRESIDUE), tied by the assay number `Counter`.
#pragma once

#include <string>

/// The name of the data source.
inline constexpr const char* CrudeOilDataSource = "Crude Oil Database";

/// 1 when a user data source named exactly "Crude Oil Database" is registered, else 0.
int HasCrudeOilDSN();
/// Registers the data source over the database file `path` (made from the installation's
/// schema and assays when it does not exist yet); nonzero when registered, 0 when it failed.
int AddCrudeOilDSN(char* path);
/// 1 when the CRUDE table can be opened; 0 after the error was shown to the user. The name is
/// not used.
int CheckCRUDETable(const std::string& unused);
/// Reads assay `counter` into the arrays a1 ... a20 (see the cut curves of the assay input):
/// a1 light-end volume percents (C1 ... nC4), a2 cumulative volume percent at each cut end, a3
/// cut end temperatures [R], a4 cut mid volume percents, a5 cut specific gravities, a6 crude
/// specific gravity, sulfur and nitrogen, a7 sulfur, a8 aromatics, a9 naphthenes, a11 research
/// octane, a13 motor octane, a15 nitrogen, a16 Conradson carbon, a17 nickel, a18 vanadium.
/// 0 when filled; 1 when nothing was read (no such assay, or a counter not above 0). Throws
/// tav::odbc::DatabaseError when the database cannot be read.
short GetCrudeDataBase(int counter,
                       float* a1,
                       float* a2,
                       float* a3,
                       float* a4,
                       float* a5,
                       float* a6,
                       float* a7,
                       float* a8,
                       float* a9,
                       float* a10,
                       float* a11,
                       float* a12,
                       float* a13,
                       float* a14,
                       float* a15,
                       float* a16,
                       float* a17,
                       float* a18,
                       float* a19,
                       float* a20);

namespace tav::assays {

/// The connect string of every record set of the database.
std::string crudeConnectString();
/// Makes the database file from an SQL script (statements ended by ';'); throws
/// tav::odbc::DatabaseError naming the script or the statement that failed, and then leaves no
/// file that was not there before.
void createCrudeDatabase(const std::string& path, const std::string& script);

} // namespace tav::assays
