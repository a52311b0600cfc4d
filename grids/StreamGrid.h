// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream editor grid: the input of one or more streams side by side, one column per stream,
/// in the user's units (name, temperature, pressure, vapour fraction, total flow and one flow per
/// component). A typed temperature, pressure or vapour fraction becomes a given value of the
/// stream; a cleared one is given no more. OK stores the changed streams and reflashes them from
/// their given values; Cancel changes nothing. The program installs the grid's window; without it
/// (tests, command-line runs) the grid closes unchanged.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav {

/// The rows of the grid, top to bottom; the component rows follow FirstFlowRow in the order of
/// the job's component list.
enum StreamGridRow : int
{
    NameRow = 0,
    TemperatureRow,
    PressureRow,
    VapourFractionRow,
    TotalFlowRow,
    FirstFlowRow
};

/// The values of the listed streams as the grid shows and takes them.
class StreamGrid
{
public:
    /// Loads the streams' records; ids of 0 or below are left out.
    explicit StreamGrid(const std::vector<short>& ids);

    int rowCount() const { return FirstFlowRow + int(m_components.size()); }
    int columnCount() const { return int(m_columns.size()); }
    short streamId(int column) const { return m_columns[std::size_t(column)].id; }
    /// The column header ("Stream 3"; "Stream 4\nnot converged" for a stream whose values are no
    /// result) and a row's label with its unit ("Temperature [C]").
    std::string columnHeader(int column) const;
    std::string rowLabel(int row) const;

    std::string cell(int row, int column) const;
    /// The cell holds a value the user gave (a given temperature, pressure or vapour fraction, or
    /// a value typed in this grid): drawn apart from the calculated ones.
    bool userValue(int row, int column) const;
    /// The total flow follows from the component flows.
    static bool readOnly(int row) { return row == TotalFlowRow; }

    /// Takes a text typed into a cell (blanks around it are dropped); the total flow follows the
    /// component flows while they are numbers.
    void setCell(int row, int column, const std::string& text);
    bool modified(int column) const { return m_columns[std::size_t(column)].modified; }

    /// The first fault of the typed values, naming the stream and the row; empty when every
    /// changed stream can be stored.
    std::string fault() const;

    /// Stores the changed streams in internal units, with their given values, and reflashes
    /// them. Returns the number stored; nothing is stored while fault() is not empty.
    int store();

private:
    struct Column
    {
        short id = 0;
        bool feed = false;
        std::vector<std::string> text;
        std::vector<bool> typed;
        bool given[3] = {false, false, false}; // temperature, pressure, vapour fraction
        bool modified = false;
        /// What its values are, as the stream tables mark them ("not converged", "not
        /// calculated"); empty for a result and a feed.
        std::string verdict;
    };
    std::string rowFault(const Column& column, int row, double& value) const;
    void updateTotal(Column& column);

    std::vector<std::string> m_components;
    std::vector<double> m_molecularWeights;
    std::vector<Column> m_columns;
};

/// Runs the grid's window on a grid; true when the user confirmed it (the caller then stores).
using StreamGridEditor = std::function<bool(StreamGrid&)>;

/// Installs the grid's window (an empty function: the grid closes unchanged).
void setStreamGridEditor(StreamGridEditor editor);

} // namespace tav

/// Opens the stream editor grid on n streams. Returns 1 when the changed streams were stored and
/// reflashed, 2 when the grid was closed without storing, 3 when the job has no components (the
/// grid is not opened).
short Ed_Str(const short* ids, short n);
