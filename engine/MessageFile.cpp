// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading numbered texts out of the engine message file, and the shared output state.
#include "engine/MessageFile.h"

#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstring>

short fh_msg = -1;

short spec_file = 0;
FILE* reps_file = nullptr;
FILE* trace_file = nullptr;
int lcount = 0;
short WritingToolTip = 0;
std::string ToolTipString;

namespace {

// Characters of a record that hold its text; the rest of the 81 bytes is not read.
constexpr int TextColumns = 75;

bool readRecord(int fd, short n, char (&record)[MsgRecordSize])
{
    if (fd < 0 || n < 1)
        return false;
    return read_rec(short(fd), n, MsgRecordSize, record) == 0;
}

bool readRecord(short n, char (&record)[MsgRecordSize])
{
    return readRecord(fh_msg, n, record);
}

} // namespace

namespace {

// The record's text by the rule of Get_Stri; false for a record that cannot be read or holds only
// blanks (a record of just "$" holds the empty text).
bool recordText(int fd, short n, std::string& text)
{
    char record[MsgRecordSize];
    if (!readRecord(fd, n, record))
        return false;
    int last = TextColumns - 1;
    while (last >= 0 && record[last] == ' ')
        --last;
    if (last < 0)
        return false;
    // A final "$" marks the end of a text that ends in blanks; it is not part of the text.
    const int length = record[last] == '$' ? last : last + 1;
    text.assign(record, std::size_t(length));
    return true;
}

} // namespace

std::string tav::readMessageText(int fd, short n)
{
    std::string text;
    recordText(fd, n, text);
    return text;
}

void Get_Stri(short n, char* out)
{
    std::string text;
    if (out == nullptr || !recordText(fh_msg, n, text))
        return; // an unreadable record, or one of blanks, leaves the caller's text as it was
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
}

void errexit()
{}

namespace tav {

bool readMessageFormat(short n, char (&format)[80])
{
    format[0] = '\0';
    char record[MsgRecordSize];
    if (!readRecord(n, record))
        return false;
    // The 75th column is never part of a format; trailing blanks are cut from column 74 back.
    int length = TextColumns - 1;
    while (length > 0 && record[length - 1] == ' ')
        --length;
    std::memcpy(format, record, std::size_t(length));
    format[length] = '\0';
    return true;
}

} // namespace tav

std::string tav::messageFileFault(const std::string& path)
{
    std::string bytes;
    if (!readFile(path, bytes))
        return path + " cannot be read";
    if (bytes.empty())
        return path + " is empty";
    std::size_t line = 1;
    for (std::size_t at = 0; at < bytes.size(); at += MsgRecordSize, ++line) {
        const std::size_t end = bytes.find('\n', at);
        if (end == at + MsgRecordSize - 1 && bytes[end - 1] == '\r')
            continue;
        std::size_t length = (end == std::string::npos ? bytes.size() : end) - at;
        if (end != std::string::npos && length > 0 && bytes[end - 1] == '\r')
            --length;
        return path + " is damaged: line " + std::to_string(line) + " has " +
               std::to_string(length) + " characters; every line of the message file has " +
               std::to_string(MsgRecordSize - 2) + " characters and CR LF";
    }
    return "";
}

std::string tav::messageText(short n)
{
    char text[80] = {};
    Get_Stri(n, text);
    return text;
}
