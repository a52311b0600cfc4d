// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading data maps: the text map, the `DMT` element of the XML side file, the expansion of map
/// lines into items, and the job's list of data maps.
#include "spreadsheet/DataMap.h"

#include "engine/XmlFile.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/XlsText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <tinyxml.h>

std::FILE* DataMapItem::m_drFile = nullptr;

namespace {

using tav::xls::trimmed;

std::string leftTrimmed(const std::string& s)
{
    std::size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    return s.substr(b);
}

// A line of a text file without its line end (and a carriage return of a Windows file).
bool readTextLine(std::FILE* f, std::string& line)
{
    char buffer[MaxInputLine + 1];
    bool cut = false;
    if (std::feof(f))
        return false;
    const short n = fgetwholeline(f, buffer, cut);
    if (n == 0 && std::feof(f))
        return false;
    line.assign(buffer, std::size_t(n));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// How a column or row field is used: by the position of its first '-'.
enum class FieldKind
{
    Single,
    OpenRange,
    ClosedRange,
    Invalid, ///< begins with '-': the reader rejects the line
};

FieldKind kindOf(const std::string& field)
{
    const std::size_t dash = field.find('-');
    if (dash == std::string::npos)
        return FieldKind::Single;
    if (dash == 0)
        return FieldKind::Invalid;
    return dash + 1 == field.size() ? FieldKind::OpenRange : FieldKind::ClosedRange;
}

int columnIndex(const std::string& label)
{
    int index = 0;
    NkCell::GetColIndex(label, index);
    return index;
}

std::string columnLabel(int index)
{
    std::string label;
    NkCell::GetColLabel(label, index);
    return label;
}

// The ids of a list field: pieces split at ',' (a ',' in first place ends the splitting), each an
// id or a range a-b from a towards b.
std::vector<int> listIds(const std::string& field)
{
    std::vector<std::string> pieces;
    std::string rest = field;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos || comma == 0) {
            pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
    }
    std::vector<int> ids;
    for (const std::string& piece : pieces) {
        const std::size_t dash = piece.find('-', 1);
        if (dash == std::string::npos) {
            ids.push_back(std::atoi(piece.c_str()));
            continue;
        }
        const int a = std::atoi(piece.c_str()), b = std::atoi(piece.c_str() + dash + 1);
        const int step = b >= a ? 1 : -1;
        for (int id = a;; id += step) {
            ids.push_back(id);
            if (id == b || ids.size() > 32000)
                break;
        }
    }
    return ids;
}

} // namespace

// ---- Map lines ----

void CDataMap::ExpandMapLine(const std::string& text, std::vector<DataMapItem>& items)
{
    // Six fields each ended by a blank, then the weight.
    std::string rest = trimmed(text);
    std::string field[6];
    for (std::string& f : field) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string::npos)
            return;
        f = rest.substr(0, blank);
        rest = leftTrimmed(rest.substr(blank + 1));
    }
    DataMapItem base;
    base.m_nMapRule = std::atoi(field[0].c_str());
    base.m_nObjectType = std::atoi(field[1].c_str());
    base.m_nVarIndex = std::atoi(field[3].c_str());
    base.m_dWeight = std::atof(rest.c_str());
    const std::string& ids = field[2];
    std::string column = field[4], row = field[5];
    const FieldKind columnKind = kindOf(column), rowKind = kindOf(row);
    if (columnKind == FieldKind::Invalid || rowKind == FieldKind::Invalid)
        return;

    auto single = [&](int id, const std::string& label, int rowNumber) {
        const int index = columnIndex(label);
        if (rowNumber > 0 && index > 0) {
            DataMapItem item = base;
            item.m_nObjectID = id;
            item.m_nRow = rowNumber;
            item.m_nCol = index;
            item.m_strCol = label;
            items.push_back(item);
        }
    };

    if (base.m_nMapRule == 3) {
        const int id = std::atoi(ids.c_str());
        if (columnKind == FieldKind::Single && rowKind == FieldKind::Single) {
            single(id, column, std::atoi(row.c_str()));
        } else if (rowKind == FieldKind::ClosedRange) {
            const int r1 = std::atoi(row.c_str()), r2 = std::atoi(row.c_str() + row.find('-') + 1);
            const int step = r2 >= r1 ? 1 : -1;
            for (int r = r1;; r += step) {
                DataMapItem item = base;
                item.m_nObjectID = id;
                item.m_nRow = r;
                item.m_nCol = columnIndex(column);
                item.m_strCol = column;
                items.push_back(item);
                if (r == r2)
                    break;
            }
        } else if (columnKind == FieldKind::ClosedRange) {
            const std::size_t dash = column.find('-');
            const int c1 = columnIndex(column.substr(0, dash)),
                      c2 = columnIndex(column.substr(dash + 1));
            const int step = c2 >= c1 ? 1 : -1;
            for (int c = c1;; c += step) {
                DataMapItem item = base;
                item.m_nObjectID = id;
                item.m_nRow = std::atoi(row.c_str());
                item.m_nCol = c;
                item.m_strCol = columnLabel(c);
                items.push_back(item);
                if (c == c2)
                    break;
            }
        }
        return;
    }

    const bool columnDash = columnKind != FieldKind::Single, rowDash = rowKind != FieldKind::Single;
    column = column.substr(0, column.find('-'));
    row = row.substr(0, row.find('-'));
    const bool list = ids.find_first_of(",-", 1) != std::string::npos;
    if (!list && !columnDash && !rowDash) {
        single(std::atoi(ids.c_str()), column, std::atoi(row.c_str()));
        return;
    }
    const std::vector<int> idList = list ? listIds(ids) : std::vector<int> {std::atoi(ids.c_str())};
    if (list && columnDash != rowDash) {
        int c = columnIndex(column), r = std::atoi(row.c_str());
        for (int id : idList) {
            DataMapItem item = base;
            item.m_nObjectID = id;
            item.m_nRow = r;
            item.m_nCol = c;
            item.m_strCol = columnDash ? columnLabel(c) : column;
            items.push_back(item);
            if (columnDash)
                ++c;
            else
                ++r;
        }
        return;
    }
    // Any other combination: one default item per id, never executed.
    items.insert(items.end(), idList.size(), DataMapItem());
}

// ---- Reading ----

void CDataMap::setLines(int count)
{
    m_nLines = count;
    m_items.assign(std::size_t(std::max(count, 0)), {});
}

int CDataMap::ReadXMLDataMapFile(const std::string& path)
{
    const std::string native = tav::nativePath(path);
    const std::size_t slash = native.find_last_of('/');
    const std::string file = slash == std::string::npos ? native : native.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    const std::string key =
        stem + (tav::iequals(extension, ".DMT") ? std::string(".DMF") : extension);

    TiXmlDocument document;
    if (!tav::loadXmlFile(document, tav::xls::simulationPath()))
        return 0;
    try {
        const TiXmlElement* root = document.RootElement();
        if (!root)
            throw std::runtime_error("badly formed XML file");
        const TiXmlElement* maps = root->FirstChildElement("DataMaps");
        const TiXmlElement* found = nullptr;
        for (const TiXmlElement* e = maps ? maps->FirstChildElement("DMT") : nullptr; e && !found;
             e = e->NextSiblingElement("DMT"))
            if (const char* name = e->Attribute("Name"); name && tav::iequals(name, key))
                found = e;
        if (!found)
            return 0;
        const TiXmlElement* book = found->FirstChildElement("Workbook");
        m_strWorkBook = book && book->Attribute("Name") ? book->Attribute("Name") : "";
        if (m_strWorkBook.empty())
            return -2;
        tav::xls::ExpandJobPath(m_strWorkBook);
        const TiXmlElement* sheet = found->FirstChildElement("Worksheet");
        m_strWorkSheet = sheet && sheet->Attribute("Name") ? sheet->Attribute("Name") : "";
        if (m_strWorkSheet.empty())
            return -3;
        std::vector<std::string> lines;
        if (const TiXmlElement* list = found->FirstChildElement("Maps"))
            for (const TiXmlNode* n = list->FirstChild(); n; n = n->NextSibling()) {
                const TiXmlNode* text = n->FirstChild();
                lines.push_back(text && text->ToText() ? text->Value() : "");
            }
        setLines(int(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i)
            ExpandMapLine(lines[i], m_items[i]);
        m_nState = 1;
        return m_nLines;
    } catch (const std::exception&) {
        return -1;
    }
}

int CDataMap::ReadDataMapFile(const std::string& path)
{
    if (const int lines = ReadXMLDataMapFile(path); lines >= 1)
        return lines;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(tav::nativePath(path).c_str(), "r"), &std::fclose);
    if (!file)
        return -1;
    std::string line;
    if (!readTextLine(file.get(), m_strWorkBook) || m_strWorkBook.empty())
        return -2;
    tav::xls::ExpandJobPath(m_strWorkBook);
    if (!readTextLine(file.get(), m_strWorkSheet) || m_strWorkSheet.empty())
        return -3;
    readTextLine(file.get(), line);
    setLines(std::atoi(line.c_str()));
    for (int i = 0; i < m_nLines && readTextLine(file.get(), line); ++i)
        ExpandMapLine(line, m_items[std::size_t(i)]);
    m_nState = 1;
    return m_nLines;
}

// ---- The job's list ----

bool ReadXmlDataMapList(const std::string& sideFile, std::vector<DataMapListEntry>& list)
{
    list.clear();
    TiXmlDocument document;
    if (!tav::loadXmlFile(document, sideFile))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return false; // a badly formed side file holds no list
    const TiXmlElement* maps = root->FirstChildElement("DataMaps");
    const TiXmlElement* xdm = maps ? maps->FirstChildElement("XDM") : nullptr;
    if (!xdm)
        return false;
    for (const TiXmlElement* e = xdm->FirstChildElement("DataMap"); e;
         e = e->NextSiblingElement("DataMap")) {
        DataMapListEntry entry;
        entry.after = std::atoi(e->Attribute("After") ? e->Attribute("After") : "0");
        entry.before = std::atoi(e->Attribute("Before") ? e->Attribute("Before") : "0");
        entry.name = e->Attribute("Name") ? e->Attribute("Name") : "";
        list.push_back(entry);
    }
    return true;
}

std::vector<std::string> ReadXmlDataMapNames(const std::string& sideFile)
{
    std::vector<std::string> names;
    TiXmlDocument document;
    if (!tav::loadXmlFile(document, sideFile))
        return names;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* maps = root ? root->FirstChildElement("DataMaps") : nullptr;
    for (const TiXmlElement* e = maps ? maps->FirstChildElement("DMT") : nullptr; e;
         e = e->NextSiblingElement("DMT"))
        if (const char* name = e->Attribute("Name"); name && *name)
            names.emplace_back(name);
    return names;
}

std::vector<DataMapListEntry> ReadTextDataMapList(const std::string& path)
{
    std::vector<DataMapListEntry> list;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                         &std::fclose);
    if (!file)
        return list;
    std::string line;
    if (!readTextLine(file.get(), line))
        return list;
    const int count = std::atoi(trimmed(line).c_str());
    for (int i = 0; i < count && readTextLine(file.get(), line); ++i) {
        // From the end: the after-run rule after the last blank, then the before-run rule; the
        // rest, without the first blank of the pair, is the name, which may hold blanks.
        DataMapListEntry entry;
        std::string rest = trimmed(line);
        auto splitRule = [&rest](int& rule) {
            const std::size_t blank = rest.find_last_of(' ');
            if (blank == std::string::npos) {
                rule = std::atoi(rest.c_str());
                rest.clear();
                return;
            }
            rule = std::atoi(rest.c_str() + blank + 1);
            rest = rest.substr(0, blank == 0 ? 0 : blank - 1);
        };
        splitRule(entry.after);
        splitRule(entry.before);
        entry.name = rest;
        list.push_back(entry);
    }
    return list;
}

bool WriteTextDataMap(const std::string& path,
                      const std::string& workbook,
                      const std::string& sheet,
                      const std::vector<std::string>& lines)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(tav::openFileToReplace(path.c_str(), "w"),
                                                         &tav::closeWrittenFile);
    if (!file)
        return false;
    std::fprintf(file.get(), "%s\n%s\n%d\n", workbook.c_str(), sheet.c_str(), int(lines.size()));
    for (const std::string& line : lines)
        std::fprintf(file.get(), "%s\n", line.c_str());
    return std::fflush(file.get()) == 0;
}

bool WriteTextDataMapList(const std::string& path, const std::vector<DataMapListEntry>& list)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(tav::openFileToReplace(path.c_str(), "w"),
                                                         &tav::closeWrittenFile);
    if (!file)
        return false;
    std::fprintf(file.get(), "%d\n", int(list.size()));
    for (const DataMapListEntry& e : list)
        std::fprintf(file.get(), "%s  %d  %d\n", e.name.c_str(), e.before, e.after);
    return std::fflush(file.get()) == 0;
}
