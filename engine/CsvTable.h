// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CSV files of a report as tables: each file one rectangular table with one header row,
/// one value per cell and the units in the header, built from the lines its section printed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav {

/// The rows of a CSV text, each a list of cells; a quoted cell is one cell with its quotes
/// taken off and its doubled quotes made single.
std::vector<std::vector<std::string>> csvRows(std::string_view text, char separator = ',');

/// True when the cell, blanks at its ends aside, is one whole finite number.
bool isCsvNumber(std::string_view cell);

/// The lines a report section printed into its CSV file, as one table. The printout's shapes
/// are read from its lines:
/// - a key row (a label and whole numbers, such as "Stream ID" with the stream ids, or
///   "Equipment No." with a unit's id) followed by label rows gives one record per id, a column
///   per label (under its block's title: "Vapor only: Molar flow lbmol/h"); the records of one
///   key and id join, wherever in the file their blocks stand;
/// - a heading row of names (with a row of units under it, when the printout has one) over rows
///   of values gives one record per row (or per group, when the heading repeats its names);
/// - a label with values ("Iteration limit, 40", "Standard pressure:, 14.6959, psi") gives a
///   record of its item, value(s) and unit; values under a title alone take the title as item.
/// Titles and lines of text are the report's: they name the records' table (column "Table")
/// and are not rows of their own. A cell that holds several numbers ("1   25.7   150.00",
/// "1, 2, -0.0078") becomes one cell per number. The first column is "Table", then the
/// records' fields in the order they first appear; a record leaves the fields it lacks empty.
/// A value printed as "not calculated" leaves its cell empty and puts "not calculated" in the
/// record's column "Status".
/// An empty text gives an empty table.
std::string csvTable(std::string_view text);

/// Rewrites a CSV file of a report as its table (csvTable). False when it cannot be read or
/// written whole.
bool writeCsvTable(const std::string& path);

/// Writes a table made from a run's values as the CSV file at path, replacing what it held.
/// False when it cannot be written whole.
bool writeCsvText(const std::string& path, const std::string& table);

/// A table built from a run's values, a record (row) at a time: each column one name and one
/// kind of cell. A name given twice in one record names a second column ("Stage 2"); where the
/// records of two tables give one name both numbers and text, the later kind's cells move to a
/// column of that name and their table ("Feed (TOWER RESULTS)"). The first column is "Table".
class CsvTableBuilder
{
public:
    /// Starts a record of the table named `table`.
    void record(const std::string& table);
    /// Makes the record whose column `key` holds `id` the present one, starting it (of the table
    /// named `table`, its key cell set) when no record holds it yet: the values of one stream,
    /// written block by block, join in one row.
    void recordOf(const std::string& table, const std::string& key, const std::string& id);
    /// Sets the cell of column `name` in the present record unless the record has that column
    /// already (a value that several blocks repeat stands once).
    void join(const std::string& name, const std::string& value);
    /// Sets the cell of column `name` in the present record; an empty value sets nothing.
    void set(const std::string& name, const std::string& value);
    /// Sets the cell of column `name` in the present record as it stands, an empty one too (the
    /// column is then the table's even where no record fills it); the name must be new to the
    /// record.
    void keep(const std::string& name, const std::string& value);
    /// Declares a column, so that the columns stand in this order whatever record fills them
    /// first; a column no record fills is left out.
    void declare(const std::string& name);
    /// Adds the records of a table as csvTable writes it (its header row first, "Table" its
    /// first column).
    void add(std::string_view table);
    bool empty() const { return m_records.empty(); }
    /// The table as CSV text, its header row first; empty when it has no record.
    std::string text() const;

private:
    struct Record
    {
        std::string table;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    std::vector<Record> m_records;
    std::size_t m_current = 0; ///< the record that set, keep and join fill
    std::vector<std::string> m_declared;
};

/// Sets a value of stream `id` in the table: in the record whose column "Stream ID" holds the
/// id (started as one of the table named `table`), the cell of column `name` (the label as a
/// column name) takes the printed value `cell` unless the record holds that column already. A
/// value printed as "not calculated" leaves the cell empty and puts "not calculated" in the
/// record's column "Status".
void csvStreamCell(CsvTableBuilder& table,
                   const std::string& tableName,
                   short id,
                   std::string_view name,
                   std::string_view cell);

/// A label as a column name: its ends trimmed, each run of blanks one blank ("Outlet
/// temperature 1  F" is "Outlet temperature 1 F").
std::string csvColumnName(std::string_view text);

/// Whether `decimals` fixed places would move `value` by more than half a percent (a roughness of
/// 0.00015 ft read as 0.0002): the report and the tables then show it in exponent form, so that the
/// figure read is the value used.
bool fixedPlacesMoveValue(double value, int decimals);

/// A value as a cell of a table made from a run's values: `decimals` places, or in exponent
/// form where it is too large, or too small to show its figures so within half a percent (as the
/// report prints it).
std::string csvNumber(double value, int decimals = 4);

} // namespace tav
