// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray correlation tables read from the program folder (flooding capacity, sieve and
/// bubble-cap entrainment, bubble-cap liquid gradient correction) and their two-way lookup.
#pragma once

#include <string>
#include <vector>

/// One correlation table: R rows on the row axis, C columns on the column axis, values row by
/// row. For a logarithmic table the column axis and the values hold natural logarithms.
struct TrayTable
{
    short R = 0;
    short C = 0;
    std::vector<float> rows;
    std::vector<float> columns;
    std::vector<float> values;
    bool logarithmic = false;
    bool loaded = false;
};

/// The tables of one rating command, loaded before its first section and released after its last.
extern TrayTable
    floodTable; ///< "FLOOD.DAT": capacity factor [ft/s] by spacing [in], flow parameter
extern TrayTable
    esieveTable; ///< "ESIEVE.DAT": sieve tray entrainment by percent of flood, flow parameter
extern TrayTable
    ebcapTable; ///< "EBCAP.DAT": bubble-cap entrainment by percent of flood, flow parameter
extern TrayTable cvcapTable; ///< "cvcap.dat": bubble-cap gradient correction by F-factor, gpm/ft

/// Reads the table file `name` of the program folder into `table`, taking natural logarithms of
/// the column axis and the values when `logarithmic` is set. Returns whether the table was
/// loaded; a missing file, one whose counts or lines are incomplete, or a logarithmic table with
/// a number of 0 or less, leaves it unloaded and
/// names the file and the fault in `error`.
bool read_tray_table(TrayTable& table,
                     const char* name,
                     bool logarithmic,
                     std::string* error = nullptr);

/// Same, from a full path.
bool readTrayTableFile(TrayTable& table,
                       const std::string& path,
                       bool logarithmic,
                       std::string* error = nullptr);

/// Value of the table at column-axis value x and row-axis value y (quadratic interpolation along
/// each row, gaps skipped, then across the rows). For a logarithmic table x enters as ln x and the
/// result is the exponential. 0 for a table that is not loaded.
double tray_table_lookup(const TrayTable& table, double x, double y);

/// Whether the column-axis value x and the row-axis value y lie within the table's axes (the part
/// the lookup uses); outside them the lookup extends the table's edge points. False for a table
/// that is not loaded.
bool trayTableCovers(const TrayTable& table, double x, double y);

/// Releases all four tables.
void releaseTrayTables();
