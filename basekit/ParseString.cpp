// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tokenizer of one line of text.
#include "basekit/ParseString.h"

#include "basekit/NkUIntArray.h"
#include "basekit/StringFuncs.h"
#include "platform/Collections.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

/// The leading decimal number of a text (0 when there is none), independent of the locale.
double leadingDouble(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double v = 0.0;
    const auto result =
        std::from_chars(text.data() + i, text.data() + text.size(), v, std::chars_format::general);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return 0.0;
    return negative ? -v : v;
}

} // namespace

ParseString::ParseString() = default;

ParseString::ParseString(const char* text)
    : m_text(text ? text : "")
{}

ParseString::ParseString(const std::string& text)
    : m_text(text)
{}

ParseString::operator const char*() const
{
    return m_text.c_str() +
           std::min<std::size_t>(static_cast<std::size_t>(m_offset), m_text.size());
}

void ParseString::ResetOffset()
{
    m_offset = m_tokenStart = 0;
}

void ParseString::SetTokenDelimeters(const std::string& delimiters)
{
    m_delimiters = delimiters;
}

void ParseString::AddTokenDelimeters(const std::string& delimiters)
{
    m_delimiters += delimiters;
}

void ParseString::AddTokenDelimeter(char delimiter)
{
    m_delimiters += delimiter;
}

void ParseString::GetTokenDelimeters(std::string& delimiters) const
{
    delimiters = m_delimiters;
}

void ParseString::SetDelimeterLimit(int limit)
{
    m_limit = limit >= 1 ? limit : -1;
}

void ParseString::RestoreToken()
{
    m_offset = m_tokenStart;
}

bool ParseString::isDelimiter(char c) const
{
    return m_delimiters.find(c) != std::string::npos;
}

void ParseString::DiscardDelimeters()
{
    const int len = static_cast<int>(m_text.size());
    int skipped = 0;
    while (m_offset < len && isDelimiter(m_text[static_cast<std::size_t>(m_offset)]) &&
           (m_limit == -1 || skipped < m_limit)) {
        ++m_offset;
        ++skipped;
    }
}

int ParseString::GetNextString(std::string& token)
{
    const int len = static_cast<int>(m_text.size());
    if (m_offset >= len) {
        token.clear();
        return -1;
    }
    DiscardDelimeters();
    m_tokenStart = m_offset;
    while (m_offset < len && !isDelimiter(m_text[static_cast<std::size_t>(m_offset)]))
        ++m_offset;
    token = m_text.substr(static_cast<std::size_t>(m_tokenStart),
                          static_cast<std::size_t>(m_offset - m_tokenStart));
    return static_cast<int>(token.size());
}

long ParseString::GetNextLong()
{
    std::string token;
    if (GetNextString(token) <= 0)
        return 0;
    return std::strtol(token.c_str(), nullptr, 10);
}

int ParseString::GetNextInt()
{
    return static_cast<int>(GetNextLong());
}

double ParseString::GetNext_Double()
{
    std::string token;
    if (GetNextString(token) <= 0)
        return 0.0;
    return leadingDouble(token);
}

float ParseString::GetNextFloat()
{
    return static_cast<float>(GetNext_Double());
}

int ParseString::DiscardNextToken()
{
    std::string token;
    return GetNextString(token) == -1 ? 0 : 1;
}

int ParseString::DiscardChars(int n)
{
    if (n < 0 || static_cast<int>(m_text.size()) - m_offset < n)
        return 0;
    m_offset += n;
    m_tokenStart += n;
    return 1;
}

char ParseString::GetCurChar() const
{
    return m_offset < static_cast<int>(m_text.size()) ? m_text[static_cast<std::size_t>(m_offset)]
                                                      : '\0';
}

int ParseString::GetRemainingString(std::string& rest) const
{
    const int len = static_cast<int>(m_text.size());
    rest = m_offset < len ? m_text.substr(static_cast<std::size_t>(m_offset)) : std::string();
    return len - m_offset;
}

int ParseString::GetNextTokenType()
{
    const int offset = m_offset;
    const int start = m_tokenStart;
    std::string token;
    const int n = GetNextString(token);
    m_offset = offset;
    m_tokenStart = start;
    if (n == -1)
        return NoToken;
    std::size_t i = 0;
    while (i < token.size() && std::isspace(static_cast<unsigned char>(token[i])))
        ++i;
    if (i == token.size())
        return Blank;
    if (token[i] == '"')
        return Quoted;
    if (token[i] == '+' || token[i] == '-')
        ++i;
    int type = Integer;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            continue;
        if (c == '-') {
            if (type == Integer) {
                type = Range;
            } else if (type == Range) {
                type = Text;
                break;
            }
        } else if (c == '+' || c == '.' || c == 'E' || c == 'e') {
            type = Real;
        } else {
            type = Text;
            break;
        }
    }
    return type;
}

int ParseString::GetNextQuotedString(std::string& s)
{
    const std::size_t len = m_text.size();
    if (m_offset >= static_cast<int>(len)) {
        s.clear();
        return 0;
    }
    m_tokenStart = m_offset;
    const std::size_t open = m_text.find('"', static_cast<std::size_t>(m_offset));
    if (open == std::string::npos) {
        m_offset = static_cast<int>(len);
        return 0;
    }
    const std::size_t contentStart = open + 1;
    std::size_t close = contentStart;
    while (close < len && !(m_text[close] == '"' && m_text[close - 1] != '\\'))
        ++close;
    std::string content = m_text.substr(contentStart, close - contentStart);
    // Tabs expand to stops counted from the start of the whole text.
    std::string expanded = std::string(contentStart, ' ') + content;
    ExpandTabs(expanded, 8);
    s = expanded.substr(contentStart);
    m_offset = static_cast<int>(close < len ? close + 1 : len);
    return static_cast<int>(s.size());
}

int ParseString::BuildTokenArray(std::vector<std::string>& tokens)
{
    int added = 0;
    for (;;) {
        const int type = GetNextTokenType();
        if (type == NoToken)
            break;
        std::string token;
        if (type == Quoted) {
            GetNextQuotedString(token);
        } else if (GetNextString(token) == -1) {
            break;
        }
        tokens.push_back(token);
        ++added;
    }
    return added;
}

int ParseString::GetUIntArray(NkUIntArray& values, unsigned flags, const NkUIntArray& allowed)
{
    values.Empty();
    std::string text = m_text;
    bool removed = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '-') {
            text.erase(i, 1);
            removed = true;
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == '-' && text[i + 1] == ' ') {
            text.erase(i + 1, 1);
            removed = true;
        } else {
            ++i;
        }
    }
    if (removed) {
        m_text = text;
        m_offset = m_tokenStart = 0;
        m_delimiters = " \t";
        m_limit = -1;
    }
    for (;;) {
        const int type = GetNextTokenType();
        if (type == NoToken)
            break;
        std::string token;
        if (type == Quoted) {
            GetNextQuotedString(token);
            continue;
        }
        if (GetNextString(token) == -1)
            break;
        if (type == Integer)
            values.AddUIntVal(static_cast<unsigned>(std::strtol(token.c_str(), nullptr, 10)), flags,
                              allowed);
        else if (type == Range)
            values.AddUIntRange(token, flags, allowed);
    }
    return values.GetSize();
}

int ParseString::GetValueCount()
{
    const int offset = m_offset;
    const int start = m_tokenStart;
    int count = 0;
    for (;;) {
        const int type = GetNextTokenType();
        if (type == NoToken)
            break;
        if (type == Blank || type == Integer || type == Real) {
            ++count;
            DiscardNextToken();
        } else {
            count = 0;
            break;
        }
    }
    m_offset = offset;
    m_tokenStart = start;
    return count;
}

int ParseString::GetValuePositions(CUIntArray& starts, CUIntArray& ends)
{
    const int n = GetValueCount();
    if (n == 0) {
        starts.RemoveAll();
        ends.RemoveAll();
        return 0;
    }
    starts.SetSize(n);
    ends.SetSize(n);
    const int offset = m_offset;
    const int start = m_tokenStart;
    for (int i = 0; i < n; ++i) {
        DiscardDelimeters();
        starts.SetAt(i, static_cast<unsigned>(m_offset));
        DiscardNextToken();
        ends.SetAt(i, static_cast<unsigned>(m_offset - 1));
    }
    m_offset = offset;
    m_tokenStart = start;
    return 1;
}

int ParseString::GetValueStrings(std::vector<std::string>& values,
                                 const CUIntArray& starts,
                                 const CUIntArray& ends)
{
    if (GetValueCount() == 0) {
        values.clear();
        return 0;
    }
    values.assign(static_cast<std::size_t>(starts.GetSize()), std::string());
    bool any = false;
    const std::size_t len = m_text.size();
    for (int i = 0; i < starts.GetSize(); ++i) {
        const std::size_t from = starts.GetAt(i);
        const std::size_t to = i < ends.GetSize() ? static_cast<std::size_t>(ends.GetAt(i)) + 1 : 0;
        // Columns found on other lines may lie past the end of this one.
        if (from < len && to > from)
            values[static_cast<std::size_t>(i)] = m_text.substr(from, std::min(to, len) - from);
        any = any || !values[static_cast<std::size_t>(i)].empty();
    }
    return any ? 1 : 0;
}

int ParseString::GetValueStrings(std::vector<std::string>& values, int n)
{
    if (GetValueCount() == 0) {
        values.clear();
        return 0;
    }
    values.assign(static_cast<std::size_t>(std::max(n, 0)), std::string());
    bool any = false;
    std::size_t index = 0;
    const std::size_t len = m_text.size();
    for (auto& value : values) {
        if (index > len)
            break;
        std::size_t end = index;
        while (end < len && !isDelimiter(m_text[end]))
            ++end;
        value = m_text.substr(index, end - index);
        any = any || !value.empty();
        index = end + 1;
    }
    return any ? 1 : 0;
}
