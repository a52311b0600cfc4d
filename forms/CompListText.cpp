// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component list texts of the component forms.
#include "forms/CompListText.h"

#include "engine/balances.h"

#include <algorithm>
#include <cctype>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The cast is needed because toupper is undefined for negative char values. The length does not
// change, so a position in the result is valid in the original text too.
std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

} // namespace

namespace tav {

std::string firstListWord(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    std::size_t j = i;
    while (j < line.size() && !isBlank(line[j]))
        ++j;
    // A longer word is cut to MaxListWord characters, and the rest of it is ignored.
    return std::string(line.substr(i, std::min(j - i, MaxListWord)));
}

// "A\r\nB\r\nC" gives "A" and "B". Empty lines are kept as empty strings; the callers sort them
// out by their missing id.
std::vector<std::string> completeListLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", start)) {
        lines.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

short lineComponentId(std::string_view line)
{
    const std::string word = firstListWord(line);
    return word.empty() ? short(0) : DecodeCompID(word.c_str());
}

// Lines without a positive id are skipped and take no place in ids. full also becomes true when
// the list holds exactly maxCount ids: three ids with maxCount 3 set it. With maxCount 0 or less
// nothing is read and full stays false.
int readChosenList(std::string_view text, short* ids, int maxCount, bool* full)
{
    if (full)
        *full = false;
    int n = 0;
    if (maxCount <= 0)
        return 0;
    for (const std::string& line : completeListLines(text)) {
        const short id = lineComponentId(line);
        if (id <= 0)
            continue;
        ids[n++] = id;
        if (n >= maxCount) {
            if (full)
                *full = true;
            break;
        }
    }
    return n;
}

// The text is one line and needs no CR LF, unlike the lines of readChosenList.
short readSingleChoice(std::string_view text)
{
    if (text.empty())
        return 0;
    const short id = lineComponentId(text);
    return id > 0 ? id : short(0);
}

std::optional<std::string> removeListLine(std::string_view list, std::string_view selected)
{
    const std::size_t at = list.find(selected);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string out(list.substr(0, at));
    // The 2 stands for the CR LF behind the line: taking "A" out of "A\r\nB\r\n" goes on at 3 and
    // leaves "B\r\n". For the last line nothing is left to append.
    const std::size_t after = at + selected.size() + 2;
    if (after < list.size())
        out.append(list.substr(after));
    return out;
}

std::optional<std::string>
insertListLine(std::string_view list, std::string_view before, std::string_view line)
{
    const std::size_t at = list.find(before);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string out(list.substr(0, at));
    out.append(line);
    out.append("\r\n");
    out.append(list.substr(at));
    return out;
}

std::optional<ListSearchHit>
searchListText(std::string_view list, std::string_view search, int from)
{
    if (search.empty() || from < 0 || std::size_t(from) > list.size())
        return std::nullopt;
    const std::string u = upper(list);
    // Both texts are compared in upper case, but the line is cut from the original list, so it
    // keeps its own case.
    const std::size_t at = u.find(upper(search), std::size_t(from));
    if (at == std::string::npos)
        return std::nullopt;
    // The match may start inside a line, so its beginning is looked up backwards. In
    // "AB\r\nCD\r\n" a search for "d" matches at 5, the LF is at 3, and the line runs from 4 to
    // the CR at 6. A match at 0 has nothing before it, and at - 1 would wrap round.
    const std::size_t lf = at == 0 ? std::string::npos : list.rfind('\n', at - 1);
    const std::size_t begin = lf == std::string::npos ? 0 : lf + 1;
    std::size_t cr = list.find('\r', at);
    // A last line without a CR ends with the list, and crPos is then the list's size.
    if (cr == std::string_view::npos)
        cr = list.size();
    return ListSearchHit {std::string(list.substr(begin, cr - begin)), int(cr)};
}

int selectStringIndex(const std::vector<std::string>& lines, std::string_view prefix, int start)
{
    const int n = int(lines.size());
    if (n == 0)
        return -1;
    const std::string p = upper(prefix);
    for (int k = 1; k <= n; ++k) {
        const int i = ((start < 0 ? -1 : start) + k) % n;
        const int idx = i < 0 ? i + n : i;
        // A line shorter than the prefix cannot match; an empty prefix matches the first line
        // tried.
        if (upper(lines[std::size_t(idx)]).compare(0, p.size(), p) == 0)
            return idx;
    }
    return -1;
}

std::string joinListLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

} // namespace tav

// The position counts lines with a positive id, so blank or unreadable lines do not shift it. At
// most 500 ids are kept; a component listed behind them counts as not listed.
long CompListPosition(const char* listText, const char* entry)
{
    if (!entry || entry[0] == '\0')
        return 0;
    const short id = tav::lineComponentId(entry);
    if (id < 1)
        return 0;
    std::vector<short> kept;
    for (const std::string& line : tav::completeListLines(listText ? listText : "")) {
        const short k = tav::lineComponentId(line);
        if (k > 0 && kept.size() < 500)
            kept.push_back(k);
    }
    const auto it = std::find(kept.begin(), kept.end(), id);
    return it == kept.end() ? 0 : long(it - kept.begin()) + 1;
}
