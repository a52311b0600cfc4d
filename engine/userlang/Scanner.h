// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scanner of the user expression language: turns a program text into tokens with their
/// codes, values and line numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav::userlang {

// Token codes: single characters are their own code (1 to 255).
enum TokenCode : int
{
    TokEnd = 0,
    CHAR_CONST = 258,
    REAL_CONST = 259,
    INT_CONST = 260,
    STRING_CONST = 261,
    TokName = 262,
    TokLink = 263,
    TokPrintf = 264,
    TokGetSquare = 265,
    TokAddTwoNumbers = 266,
    TokGetStreamData = 267,
    TokPutStreamData = 268,
    TokChar = 323,
    TokDouble = 328,
    TokElse = 329,
    TokFloat = 332,
    TokFor = 333,
    TokGoto = 334,
    TokIf = 335,
    TokInt = 336,
    TokOrOr = 352,
    TokAndAnd = 353,
    TokEq = 354,
    TokNe = 355,
    TokLe = 356,
    TokGe = 357,
    TokPlusPlus = 360,
    DOUBLE_CONST = 376,
    /// Not a token of the language: the scanner could not go on (a token or comment run too long).
    TokOverflow = 1000,
};

struct Token
{
    int code = TokEnd;
    std::string text; ///< the token as written (a string constant with its quotes)
    double value = 0; ///< numbers
    int line = 0;     ///< newlines read before the token
};

/// Code of a reserved word, or TokName.
int keyword_lookup(std::string_view word);

/// The tokens of a program text up to its end (a zero byte ends it too), closed by a TokEnd
/// token whose line counts every newline read. Lines that begin with blanks and "#" are skipped.
/// A token, comment or blank run of more than 510 characters ends the list with TokOverflow.
std::vector<Token> scan(std::string_view text);

} // namespace tav::userlang
