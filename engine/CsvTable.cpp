// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CSV files of a report as tables (see CsvTable.h).
#include "engine/CsvTable.h"

#include "engine/ReportWriter.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace tav {

namespace {

using Row = std::vector<std::string>;

std::string trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r'; };
    std::size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::string(s.substr(a, b - a));
}

/// The words of a cell between blanks and, when `commas`, commas.
std::vector<std::string> pieces(const std::string& cell, bool commas)
{
    std::vector<std::string> out;
    std::string word;
    for (char c : cell) {
        if (c == ' ' || c == '\t' || (commas && c == ',')) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

/// The parts of a cell between its commas, each trimmed.
std::vector<std::string> commaParts(const std::string& cell)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = cell.find(','); at != std::string::npos; at = cell.find(',', from)) {
        out.push_back(trimmed(std::string_view(cell).substr(from, at - from)));
        from = at + 1;
    }
    out.push_back(trimmed(std::string_view(cell).substr(from)));
    return out;
}

/// A printed line as cells: a cell of several numbers ("1   25.7   150.00", "1, 2, -0.0078")
/// or of a list of single words ("i, j, A, B, C") becomes one cell each; empty cells at the end
/// are dropped.
Row cellsOf(const Row& printed)
{
    Row row;
    for (const std::string& raw : printed) {
        const std::string cell = trimmed(raw);
        const std::vector<std::string> numbers = pieces(cell, true);
        bool allNumbers = numbers.size() >= 2;
        for (const std::string& n : numbers)
            allNumbers = allNumbers && isCsvNumber(n);
        if (allNumbers) {
            row.insert(row.end(), numbers.begin(), numbers.end());
            continue;
        }
        if (cell.find(',') != std::string::npos) {
            const std::vector<std::string> parts = commaParts(cell);
            bool words = parts.size() >= 2;
            for (const std::string& p : parts)
                words = words && !p.empty() && p.find(' ') == std::string::npos;
            if (words) {
                row.insert(row.end(), parts.begin(), parts.end());
                continue;
            }
        }
        row.push_back(cell);
    }
    while (!row.empty() && row.back().empty())
        row.pop_back();
    return row;
}

int filled(const Row& row)
{
    int n = 0;
    for (const std::string& c : row)
        n += c.empty() ? 0 : 1;
    return n;
}

bool hasNumber(const Row& row)
{
    for (const std::string& c : row)
        if (isCsvNumber(c))
            return true;
    return false;
}

bool isWhole(const std::string& c)
{
    if (!isCsvNumber(c))
        return false;
    const double v = std::strtod(c.c_str(), nullptr);
    return v == std::floor(v);
}

/// A row of text only.
bool isText(const Row& row)
{
    return !row.empty() && !hasNumber(row);
}

/// A line of prose cut into words: its last cell ends a sentence.
bool isProse(const Row& row)
{
    return !row.empty() && !row.back().empty() && row.back().back() == '.';
}

/// The labels of the rows that give the ids of a printout's columns: the stream tables'
/// "Stream ID" and the unit results' "Equipment No.".
bool isKeyLabel(const std::string& label)
{
    return label == "Stream ID" || label == "Equipment No.";
}

/// A warning or a remark on its own line ("* Exchanger: temperature cross ...", "Unit 1: the
/// mass flows ... do not balance."): the report's, no title of the rows that follow.
bool isNote(const Row& row)
{
    if (row.size() != 1 || row[0].empty())
        return false;
    const std::string& t = row[0];
    return t[0] == '*' || (t.back() == '.' && t.find(": ") != std::string::npos);
}

/// A line of words whose units stand in cells of their own ("Downcomer, width, (mm), weir,
/// length, (mm)"): a heading printed for the eye, whose words are no column names.
bool isSplitPhrase(const Row& row)
{
    for (const std::string& c : row)
        if (c.size() > 2 && c.front() == '(' && c.back() == ')' &&
            std::any_of(c.begin(), c.end(), [](char ch) { return std::isalpha(ch) != 0; }))
            return true;
    return false;
}

/// A key label followed by whole numbers only: the ids of the columns of a block of label rows.
bool isKeyRow(const Row& row)
{
    if (row.size() < 2 || !isKeyLabel(row[0]))
        return false;
    int ids = 0;
    for (std::size_t k = 1; k < row.size(); ++k) {
        if (row[k].empty())
            continue;
        if (!isWhole(row[k]))
            return false;
        ++ids;
    }
    return ids > 0;
}

/// A row of units under a heading row of n names: single words, at most as many as the names
/// and at most two fewer.
bool isUnitRow(const Row& row, std::size_t names)
{
    if (!isText(row) || row.size() > names || row.size() + 2 < names || isProse(row))
        return false;
    for (const std::string& c : row)
        if (c.size() > 16 || c.find(' ') != std::string::npos)
            return false;
    return true;
}

/// The text with each run of blanks made one blank: a column name as the printout's padding
/// leaves it ("Outlet temperature 1  F").
std::string singleBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

struct Record
{
    std::string table;
    std::vector<std::pair<std::string, std::string>> fields;

    void set(const std::string& label, const std::string& value)
    {
        if (value.empty())
            return;
        const std::string name = singleBlanks(label);
        std::string key = name;
        for (int n = 2;; ++n) {
            auto at = std::find_if(fields.begin(), fields.end(),
                                   [&](const auto& f) { return f.first == key; });
            if (at == fields.end()) {
                fields.emplace_back(key, value);
                return;
            }
            if (at->second == value)
                return;
            key = name + " " + std::to_string(n);
        }
    }
};

class Builder
{
public:
    Builder(std::vector<Row> rows, std::vector<std::size_t> printed)
        : m_rows(std::move(rows))
        , m_printed(std::move(printed))
    {}

    std::vector<Record> records()
    {
        for (m_at = 0; m_at < m_rows.size(); ++m_at)
            take(m_rows[m_at]);
        return std::move(m_records);
    }

    /// The columns of the headings and key rows, in their order, whether a record fills them
    /// or not.
    const std::vector<std::string>& declared() const { return m_declared; }

private:
    void declare(const std::string& label)
    {
        const std::string name = singleBlanks(label);
        if (std::find(m_declared.begin(), m_declared.end(), name) == m_declared.end())
            m_declared.push_back(name);
    }

    static std::string joined(const Row& row)
    {
        std::string text;
        for (const std::string& c : row)
            if (!c.empty())
                text += (text.empty() ? "" : " ") + c;
        return text;
    }

    void take(const Row& row)
    {
        if (row.empty() || isNote(row))
            return;
        if (m_keyed && takeLabelRow(row))
            return;
        m_keyed = false;
        if (!m_names.empty() && takeValueRow(row))
            return;
        if (isText(row)) {
            m_names.clear();
            if (filled(row) == 1) {
                m_title = row[0].empty() ? row.back() : row[0];
                m_pendingNames.clear();
            } else if (isSplitPhrase(row)) {
                // A title with its units ("OVERALL MASS BALANCE, (kmol/h and kg/h)"); a longer
                // heading of words stays the report's.
                if (row.size() <= 2) {
                    m_title = joined(row);
                    m_pendingNames.clear();
                }
            } else if (!isProse(row)) {
                if (!m_pendingNames.empty() && m_pendingUnits.empty() &&
                    isUnitRow(row, m_pendingNames.size())) {
                    m_pendingUnits = row;
                } else {
                    // A line of names that no values follow is a title ("TOWR, DEPROPANIZER,
                    // (5)", "OVERALL MASS BALANCE, (lbmol/h and lb/h)").
                    if (!m_pendingNames.empty())
                        m_title = joined(m_pendingNames);
                    m_pendingNames = row;
                    m_pendingUnits.clear();
                }
            }
            return;
        }
        if (isKeyRow(row) && m_at + 1 < m_rows.size() && m_rows[m_at + 1].size() <= row.size() &&
            !m_rows[m_at + 1].empty() && !m_rows[m_at + 1][0].empty() &&
            !isCsvNumber(m_rows[m_at + 1][0])) {
            startKeyed(row);
            return;
        }
        if (!m_pendingNames.empty()) {
            startNamed();
            if (takeValueRow(row))
                return;
            // Names whose very next row is no row of their values name none ("Loads vapour
            // liquid" over "1603.2 kg/h 1204.7 kg/h"): later rows are not put under them.
            m_names.clear();
        }
        takeItem(row);
    }

    // ---- label rows under a key row: one record per column id ----
    void startKeyed(const Row& key)
    {
        m_keyed = true;
        m_keyLabel = key[0];
        declare(key[0]);
        m_block.clear();
        m_pendingNames.clear();
        m_names.clear();
        m_columns.clear();
        for (std::size_t k = 1; k < key.size(); ++k) {
            if (key[k].empty()) {
                m_columns.push_back(SIZE_MAX);
                continue;
            }
            const std::string id = key[0] + '\x1f' + key[k];
            auto at = m_keyedRecords.find(id);
            if (at == m_keyedRecords.end()) {
                Record r;
                r.table = m_title;
                r.set(key[0], key[k]);
                m_records.push_back(r);
                at = m_keyedRecords.emplace(id, m_records.size() - 1).first;
            }
            m_columns.push_back(at->second);
        }
    }

    bool takeLabelRow(const Row& row)
    {
        // The key row again (the next columns of the table, or the next unit): only a row of
        // the same label, since label rows of whole numbers ("Flash mode, 5") are values.
        if (row[0] == m_keyLabel && isKeyRow(row)) {
            startKeyed(row);
            return true;
        }
        // A title alone on its line ("Vapor only"); a label whose cells are all empty ("Name"
        // of unnamed streams) keeps its place.
        if (row.size() == 1 && m_printed[m_at] <= 2 && !isCsvNumber(row[0])) {
            // The title of the next key row's records ("HEAT EXCHANGER RESULTS"), else the
            // title of a block of the present columns.
            std::size_t next = m_at + 1;
            while (next < m_rows.size() && m_rows[next].empty())
                ++next;
            if (next < m_rows.size() && isKeyRow(m_rows[next]))
                m_title = row[0];
            else
                m_block = row[0];
            return true;
        }
        if (row.size() > m_columns.size() + 1 || row[0].empty() || isCsvNumber(row[0]))
            return false;
        if (row.size() == 1)
            return true;
        const std::string name = m_block.empty() ? row[0] : m_block + ": " + row[0];
        for (std::size_t k = 1; k < row.size(); ++k)
            if (m_columns[k - 1] != SIZE_MAX)
                m_records[m_columns[k - 1]].set(name, row[k]);
        return true;
    }

    // ---- rows of values under a heading row of names ----
    void startNamed()
    {
        Row n = m_pendingNames;
        const Row& u = m_pendingUnits;
        // "Coefficients A B C D E:": a label, then the names of the values under it.
        if (n.size() >= 3 && n.back().size() > 1 && n.back().back() == ':') {
            n.erase(n.begin());
            n.back().pop_back();
        }
        m_names.clear();
        for (std::size_t k = 0; k < n.size(); ++k) {
            const std::size_t skip = n.size() - u.size();
            const std::string unit = k >= skip ? u[k - skip] : "";
            m_names.push_back(n[k].empty()   ? "Column " + std::to_string(k + 1)
                              : unit.empty() ? n[k]
                                             : n[k] + " " + unit);
        }
        // A heading that repeats its names ("Stream, From, To, Stream, From, To") holds several
        // records side by side.
        m_period = m_names.size();
        for (std::size_t p = 1; p < m_names.size(); ++p) {
            if (m_names.size() % p != 0)
                continue;
            bool repeats = true;
            for (std::size_t k = p; k < m_names.size() && repeats; ++k)
                repeats = m_names[k] == m_names[k % p];
            if (repeats) {
                m_period = p;
                break;
            }
        }
        for (const std::string& name : m_names)
            declare(name);
        m_kinds.clear();
        m_namedTable = m_title;
        m_pendingNames.clear();
        m_pendingUnits.clear();
    }

    bool takeValueRow(const Row& row)
    {
        if (isText(row) || isKeyRow(row) || isProse(row))
            return false;
        // Cells beyond the names hold further values of the last name ("Streams"), not text.
        for (std::size_t k = m_names.size(); k < row.size(); ++k)
            if (!row[k].empty() && !isCsvNumber(row[k]))
                return false;
        // The rows of one heading hold text and numbers in the same columns as its first row:
        // a line of words with a value ("Reflux ratio 0.2928") under the stages is an item.
        if (m_kinds.empty()) {
            for (const std::string& c : row)
                m_kinds.push_back(c.empty() ? ' ' : isCsvNumber(c) ? 'n' : 't');
        } else {
            // Text only where the first row has text, numbers only where it has none.
            for (std::size_t k = 0; k < row.size(); ++k) {
                const char first = k < m_kinds.size() ? m_kinds[k] : ' ';
                if (!row[k].empty() && (isCsvNumber(row[k]) ? first == 't' : first != 't'))
                    return false;
            }
        }
        for (std::size_t g = 0; g < row.size(); g += m_period) {
            Record r;
            r.table = m_namedTable;
            for (std::size_t k = g;
                 k < row.size() && (k < g + m_period || g + m_period >= m_names.size()); ++k) {
                const std::string& name =
                    k < m_names.size()
                        ? m_names[k]
                        : m_names.back() + " " + std::to_string(k - m_names.size() + 2);
                r.set(name, row[k]);
            }
            if (!r.fields.empty())
                m_records.push_back(r);
            if (g + m_period >= m_names.size())
                break;
        }
        return true;
    }

    // ---- a label with its values, or values under a title ----
    void takeItem(const Row& row)
    {
        Record r;
        r.table = m_title;
        std::size_t k = 0;
        if (!row[0].empty() && !isCsvNumber(row[0])) {
            // The words before the first value name the item ("Reflux, ratio, 0.2928").
            std::string item;
            for (; k < row.size() && !isCsvNumber(row[k]); ++k)
                if (!row[k].empty())
                    item += (item.empty() ? "" : " ") + row[k];
            r.set("Item", item);
        } else {
            r.set("Item", m_title);
        }
        // Text between two values is prose ("bounds -5 to 0"): the report holds such lines; a
        // short one names what follows ("Unit 1 tray 2").
        const auto prose = [&] {
            if (row.size() <= 4 && !isCsvNumber(row[0]) && !isProse(row))
                m_title = joined(row);
        };
        int values = 0;
        std::string unit;
        for (; k < row.size(); ++k) {
            if (row[k].empty())
                continue;
            if (isCsvNumber(row[k])) {
                // "bounds -5 to 0": a range of two values.
                if (unit == "to" || unit == "and")
                    unit.clear();
                if (!unit.empty())
                    return prose();
                r.set(values == 0 ? "Value" : "Value " + std::to_string(values + 1), row[k]);
                ++values;
            } else if (values == 0 || !unit.empty()) {
                return prose();
            } else {
                unit = row[k];
            }
        }
        r.set("Unit", unit);
        m_records.push_back(r);
    }

    std::vector<std::string> m_declared;
    std::vector<Row> m_rows;
    std::vector<std::size_t> m_printed; ///< the cells each line was printed with
    std::size_t m_at = 0;
    std::vector<Record> m_records;
    std::string m_title;
    // label rows under a key row
    bool m_keyed = false;
    std::string m_keyLabel;
    std::string m_block;
    std::vector<std::size_t> m_columns;
    std::map<std::string, std::size_t> m_keyedRecords;
    // rows of values under a heading of names
    Row m_pendingNames, m_pendingUnits;
    std::vector<std::string> m_names;
    std::size_t m_period = 1;
    std::vector<char> m_kinds; ///< 'n' number, 't' text, ' ' empty: the first row's cells
    std::string m_namedTable;
};

} // namespace

std::vector<std::vector<std::string>> csvRows(std::string_view text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    Row row;
    std::string cell;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            row.push_back(cell);
            cell.clear();
            any = true;
        } else if (c == '\n') {
            if (any || !cell.empty())
                row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            any = false;
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (any || !cell.empty())
        row.push_back(cell);
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

bool isCsvNumber(std::string_view cell)
{
    const std::string c = trimmed(cell);
    if (c.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(c.c_str(), &end);
    // Only plain decimal numbers: strtod's "nan", "inf" and hexadecimal forms are no numbers of
    // a report.
    if (end != c.c_str() + c.size() || !std::isfinite(v))
        return false;
    for (char ch : c)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' ||
              ch == 'e' || ch == 'E'))
            return false;
    return true;
}

std::string csvTable(std::string_view text)
{
    std::vector<Row> rows;
    std::vector<std::size_t> sizes;
    for (const Row& printed : csvRows(text)) {
        rows.push_back(cellsOf(printed));
        sizes.push_back(printed.size());
    }
    Builder builder(std::move(rows), std::move(sizes));
    std::vector<Record> records = builder.records();
    if (records.empty())
        return {};
    // A value that the report prints as "not calculated" (a stream or unit no calculation gave
    // it) leaves its cell empty, so that the column stays one of numbers, and the record says so
    // in its column "Status".
    CsvTableBuilder table;
    // A heading's columns stand together, in its order, even where its first rows leave some
    // empty.
    for (const std::string& name : builder.declared())
        table.declare(name);
    for (Record& r : records) {
        bool notCalculated = false;
        table.record(r.table);
        for (auto& f : r.fields) {
            if (trimmed(f.second) == "not calculated") {
                f.second.clear();
                notCalculated = true;
            }
            table.keep(f.first, f.second);
        }
        if (notCalculated)
            table.keep("Status", "not calculated");
    }
    return table.text();
}

bool writeCsvTable(const std::string& path)
{
    const std::string native = nativePath(path);
    std::string text;
    {
        std::ifstream in(native, std::ios::binary);
        if (!in)
            return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return writeCsvText(path, csvTable(text));
}

void CsvTableBuilder::record(const std::string& table)
{
    m_records.push_back(Record {table, {}});
    m_current = m_records.size() - 1;
}

void CsvTableBuilder::recordOf(const std::string& table,
                               const std::string& key,
                               const std::string& id)
{
    for (std::size_t r = 0; r < m_records.size(); ++r)
        for (const auto& f : m_records[r].fields)
            if (f.first == key && f.second == id) {
                m_current = r;
                return;
            }
    record(table);
    set(key, id);
}

void CsvTableBuilder::join(const std::string& name, const std::string& value)
{
    if (value.empty() || m_records.empty())
        return;
    const auto& fields = m_records[m_current].fields;
    if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; }))
        set(name, value);
}

void CsvTableBuilder::set(const std::string& name, const std::string& value)
{
    if (value.empty() || m_records.empty())
        return;
    auto& fields = m_records[m_current].fields;
    std::string key = name;
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(fields.begin(), fields.end(),
                                       [&](const auto& f) { return f.first == key; });
        if (!taken)
            break;
        key = name + " " + std::to_string(n);
    }
    fields.emplace_back(key, value);
}

void CsvTableBuilder::add(std::string_view table)
{
    const std::vector<Row> rows = csvRows(table);
    if (rows.empty())
        return;
    const Row& header = rows[0];
    for (std::size_t r = 1; r < rows.size(); ++r) {
        record(rows[r].empty() ? std::string() : rows[r][0]);
        for (std::size_t c = 1; c < rows[r].size() && c < header.size(); ++c)
            set(header[c], rows[r][c]);
    }
}

void CsvTableBuilder::keep(const std::string& name, const std::string& value)
{
    if (!m_records.empty())
        m_records[m_current].fields.emplace_back(name, value);
}

void CsvTableBuilder::declare(const std::string& name)
{
    if (std::find(m_declared.begin(), m_declared.end(), name) == m_declared.end())
        m_declared.push_back(name);
}

std::string CsvTableBuilder::text() const
{
    if (m_records.empty())
        return {};
    // A column holds numbers or text, not both: where the records of two tables give a name both
    // ("Species" the names of one and the ids of another), the later kind's cells move to a
    // column of that name and their table. An empty cell is of neither kind.
    std::vector<Record> records = m_records;
    std::map<std::string, bool> numbersIn;
    std::set<std::string> used;
    for (Record& r : records)
        for (auto& f : r.fields) {
            if (!f.second.empty()) {
                const bool number = isCsvNumber(f.second);
                const auto [at, first] = numbersIn.emplace(f.first, number);
                if (!first && at->second != number) {
                    f.first += " (" + r.table + ")";
                    numbersIn.emplace(f.first, number);
                }
            }
            used.insert(f.first);
        }
    // The declared columns first, in their order; a column no record has is left out.
    std::vector<std::string> columns {"Table"};
    std::map<std::string, std::size_t> index;
    for (const std::string& name : m_declared)
        if (used.count(name) != 0 && index.emplace(name, columns.size()).second)
            columns.push_back(name);
    for (const Record& r : records)
        for (const auto& f : r.fields)
            if (index.emplace(f.first, columns.size()).second)
                columns.push_back(f.first);
    auto line = [](const std::vector<std::string>& cells) {
        std::string out;
        for (const std::string& c : cells)
            out += csvField(c, ',');
        out.back() = '\n';
        return out;
    };
    std::string out = line(columns);
    for (const Record& r : records) {
        std::vector<std::string> cells(columns.size());
        cells[0] = r.table;
        for (const auto& f : r.fields)
            cells[index[f.first]] = f.second;
        out += line(cells);
    }
    return out;
}

void csvStreamCell(CsvTableBuilder& table,
                   const std::string& tableName,
                   short id,
                   std::string_view name,
                   std::string_view cell)
{
    table.recordOf(tableName, "Stream ID", std::to_string(id));
    const std::string value = trimmed(cell);
    if (value == "not calculated") {
        table.join("Status", value);
        return;
    }
    table.join(csvColumnName(name), value);
}

std::string csvColumnName(std::string_view text)
{
    return singleBlanks(trimmed(text));
}

bool fixedPlacesMoveValue(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return value != 0.0 && std::isfinite(value) &&
           std::fabs(std::round(value * scale) / scale - value) > 0.005 * std::fabs(value);
}

std::string csvNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    char text[64];
    const double a = std::fabs(value);
    if (a >= 1.0e6 || (a < std::pow(10.0, -decimals) && a != 0.0) ||
        fixedPlacesMoveValue(value, decimals))
        std::snprintf(text, sizeof text, "%.*e", std::max(decimals, 4), value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

bool writeCsvText(const std::string& path, const std::string& table)
{
    // Replaced whole: a write that fails leaves the table as it was written.
    return writeFileAtomic(nativePath(path), table);
}

} // namespace tav
