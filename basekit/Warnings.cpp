// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Warnings of library code and the job's warnings file.
#include "basekit/Warnings.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"

#include <cctype>
#include <cstdio>

namespace {

int s_warningsState = 0; // 0 not read, 1 on, 2 off
bool s_held = false;
bool s_flushPending = false; // the deletion once per run, put off while held

std::string& held()
{
    static std::string lines;
    return lines;
}

void appendToFile(const std::string& text)
{
    const std::string path = GetJobPathPrefix() + GetWarningsFileName();
    if (std::FILE* f = tav::openFileToWrite(path, "ab")) {
        std::fwrite(text.data(), 1, text.size(), f);
        (void)tav::closeWrittenFile(f);
    }
}

/// Appends the warning to the job's warnings file, a line of its own (or to the lines held).
void writeWarning(const std::string& fmt, va_list args)
{
    std::string text = tav::vformat(fmt.c_str(), args);
    if (text.empty() || text.back() != '\n')
        text += '\n';
    if (s_held)
        held() += text;
    else
        appendToFile(text);
}

bool isNo(const std::string& text)
{
    return text.size() == 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'n' &&
           std::tolower(static_cast<unsigned char>(text[1])) == 'o';
}

} // namespace

int AllowWarnings()
{
    if (s_warningsState == 0) {
        std::string text;
        GetSysString(text, "Misc", GetWarningsKey());
        if (!text.empty() && isNo(text)) {
            s_warningsState = 2;
        } else {
            s_warningsState = 1;
            if (s_held)
                s_flushPending = true;
            else
                FlushWarningsFile();
        }
    }
    return s_warningsState == 1 ? 1 : 0;
}

void FlushWarningsFile()
{
    NkFile::DeleteFileA(GetJobPathPrefix() + GetWarningsFileName());
}

int PutWarning(const char* format, ...)
{
    if (!AllowWarnings())
        return 0;
    va_list args;
    va_start(args, format);
    writeWarning(format ? format : "", args);
    va_end(args);
    return 1;
}

int PutWarning(unsigned warningId, ...)
{
    if (!AllowWarnings())
        return 0;
    const std::string line =
        tav::format(tav::baseString(55008).c_str(), warningId - 55008) + tav::baseString(warningId);
    va_list args;
    va_start(args, warningId);
    writeWarning(line, args);
    va_end(args);
    return 1;
}

namespace tav {

void resetWarnings()
{
    s_warningsState = 0;
    s_held = false;
    s_flushPending = false;
    held().clear();
}

void holdWarnings()
{
    // A job made current again starts its own warnings: what was held for the job before is
    // not this one's, and this job's file is deleted at its first run as the first job's was.
    s_held = true;
    held().clear();
    s_flushPending = s_flushPending || s_warningsState == 1;
}

bool warningsHeld()
{
    return s_held;
}

const std::string& heldWarnings()
{
    return held();
}

void releaseWarnings()
{
    if (!s_held)
        return;
    s_held = false;
    if (s_flushPending)
        FlushWarningsFile();
    s_flushPending = false;
    if (!held().empty())
        appendToFile(held());
    held().clear();
}

} // namespace tav
