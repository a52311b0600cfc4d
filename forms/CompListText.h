// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component list texts of the component forms: lines ended by CR LF whose first word is a
/// component id text; the duplicate test, line edits, the databank search and reading a choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// 1-based position in listText of the component that entry's first word names; 0 when it is not
/// listed or names no component. Text after the last CR LF of the list counts for nothing.
long CompListPosition(const char* listText, const char* entry);

namespace tav {

/// Longest word of a list line that is read.
inline constexpr std::size_t MaxListWord = 51;

/// The first blank-separated word of a line (at most MaxListWord characters; empty when none).
std::string firstListWord(std::string_view line);

/// The lines of a list text that end with CR LF, without their CR LF; the text after the last
/// CR LF is dropped.
std::vector<std::string> completeListLines(std::string_view text);

/// The id of the component that a line's first word names (0 when the line has no word).
short lineComponentId(std::string_view line);

/// Reads a chosen list: the positive ids of its lines' first words, in order, into ids.
/// @param maxCount  reading stops when this many ids are stored
/// @param full      set true when reading stopped at maxCount (may be null)
/// @return the number of ids stored
int readChosenList(std::string_view text, short* ids, int maxCount, bool* full = nullptr);

/// The component of a single choice: the id its first word names when above 0, else 0.
short readSingleChoice(std::string_view text);

/// The list without the first occurrence of the line text and its CR LF; none when the text does
/// not occur.
std::optional<std::string> removeListLine(std::string_view list, std::string_view selected);

/// The list with line and CR LF put before the first occurrence of the text `before`; none when
/// `before` does not occur.
std::optional<std::string>
insertListLine(std::string_view list, std::string_view before, std::string_view line);

/// A match of the databank search.
struct ListSearchHit
{
    std::string line; ///< the whole line that holds the match
    int crPos = 0;    ///< position in the list of the CR that ends that line
};

/// Searches the list text from position `from` for the search text without regard to case.
std::optional<ListSearchHit>
searchListText(std::string_view list, std::string_view search, int from);

/// The index of the line that begins with prefix (case-insensitive), searched from the line
/// after `start` to the end and then from the top, as a list box selects a string; -1 when none.
int selectStringIndex(const std::vector<std::string>& lines, std::string_view prefix, int start);

/// The text of a line list: each line followed by CR LF.
std::string joinListLines(const std::vector<std::string>& lines);

} // namespace tav
