// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading numbered texts out of the engine message file, and the shared output state.
#include "engine/MessageFile.h"

#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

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
    return tav::readMessageRecord(fd, n, record);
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

bool tav::readMessageRecord(int fd, short n, char* record)
{
    // A run reads some hundreds of messages: one positioned read each instead of a seek and a
    // read.
    if (fd < 0 || n < 1 || record == nullptr)
        return false;
    const std::int64_t at = std::int64_t(n - 1) * MsgRecordSize;
    return tav::fileReadAt(fd, record, MsgRecordSize, at) == MsgRecordSize;
}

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

namespace {

/// True when every line of the file at path has MsgRecordSize - 2 characters and CR LF, read in
/// pieces of whole lines straight into one buffer (no copy of the file is kept).
bool wellFormedMessageFile(const std::string& path)
{
    constexpr std::size_t Record = MsgRecordSize;
    constexpr std::size_t Piece = 128 * Record; // larger than the stream's buffer: read directly
    const std::unique_ptr<char[]> piece(new char[Piece]);
    std::ifstream in(tav::resolveCase(path), std::ios::binary);
    if (!in)
        return false;
    std::size_t total = 0;
    while (in) {
        in.read(piece.get(), std::streamsize(Piece));
        const std::size_t got = std::size_t(in.gcount());
        if (in.bad() || got % Record != 0)
            return false;
        for (std::size_t at = 0; at < got; at += Record) {
            const char* line = piece.get() + at;
            if (std::memchr(line, '\n', Record - 1) != nullptr || line[Record - 2] != '\r' ||
                line[Record - 1] != '\n')
                return false;
        }
        total += got;
    }
    return total > 0;
}

} // namespace

std::string tav::messageFileFault(const std::string& path)
{
    if (wellFormedMessageFile(path))
        return "";
    // The file is damaged (or cannot be read): the whole of it is read to name the first bad line.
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

std::string tav::messageHead(short n)
{
    std::string head = messageText(n);
    head.erase(0, head.find_first_not_of(' '));
    head.erase(head.find_last_not_of(' ') + 1);
    return head;
}
