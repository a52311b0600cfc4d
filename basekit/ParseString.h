// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Splits one line of text into tokens separated by a set of delimiter characters, classifies them
/// (integer, real, range, quoted, text), reads numbers and quoted strings, and finds numeric values
/// with their column positions.
#pragma once

#include <string>
#include <vector>

class CUIntArray;
class NkUIntArray;

class ParseString
{
public:
    /// Token types of GetNextTokenType.
    enum TokenType
    {
        NoToken = 0,
        Blank = 1,
        Integer = 2,
        Real = 3,
        Text = 4,
        Quoted = 5,
        Range = 6,
    };

    ParseString();
    ParseString(const char* text);
    ParseString(const std::string& text);
    ParseString(const ParseString& other) = default;
    ParseString& operator=(const ParseString& other) = default;

    /// The text from the offset on.
    operator const char*() const;

    void ResetOffset();
    void SetTokenDelimeters(const std::string& delimiters);
    void AddTokenDelimeters(const std::string& delimiters);
    void AddTokenDelimeter(char delimiter);
    void GetTokenDelimeters(std::string& delimiters) const;
    /// The most delimiters one skip consumes; -1 for no limit. A limit below 1 other than -1
    /// would never move past a delimiter, so it counts as no limit.
    void SetDelimeterLimit(int limit);
    /// The last token will be read again.
    void RestoreToken();

    /// The next token; its length, 0 for an empty token, -1 at the end (token emptied).
    int GetNextString(std::string& token);
    long GetNextLong();
    int GetNextInt();
    double GetNext_Double();
    float GetNextFloat();
    int DiscardNextToken();
    void DiscardDelimeters();
    int DiscardChars(int n);
    char GetCurChar() const;
    int GetRemainingString(std::string& rest) const;
    /// Type of the next token (TokenType); the offset does not move.
    int GetNextTokenType();
    /// The content of the next double-quoted string (a quote after a backslash does not close
    /// it), tabs expanded; its length.
    int GetNextQuotedString(std::string& s);
    /// Appends every remaining token; the number appended.
    int BuildTokenArray(std::vector<std::string>& tokens);
    /// Reads integers and ranges (3-7) into values through AddUIntVal and AddUIntRange; the
    /// number of elements of values.
    int GetUIntArray(NkUIntArray& values, unsigned flags, const NkUIntArray& allowed);
    /// Number of remaining tokens when all are blank, integer or real; 0 otherwise.
    int GetValueCount();
    int GetValuePositions(CUIntArray& starts, CUIntArray& ends);
    int GetValueStrings(std::vector<std::string>& values,
                        const CUIntArray& starts,
                        const CUIntArray& ends);
    int GetValueStrings(std::vector<std::string>& values, int n);

    /// The whole text being parsed.
    const std::string& text() const { return m_text; }
    /// Index of the next character to look at.
    int offset() const { return m_offset; }

private:
    bool isDelimiter(char c) const;

    std::string m_text;
    int m_offset = 0;
    int m_tokenStart = 0;
    std::string m_delimiters = " \t";
    int m_limit = -1;

    friend class ParseFile;
};
