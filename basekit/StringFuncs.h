// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small jobs on texts and file names shared by many libraries: splitting at line ends, tabs,
/// spaces, digits, taking file names apart, locating the system's data files, and describing the
/// operating system. File names may separate directories with '\' or '/'.
#pragma once

#include <string>
#include <vector>

/// Appends the CR LF separated lines of text; the length of the longest piece appended.
int ChopString(std::vector<std::string>& pieces, const std::string& text);
/// Replaces each tab by spaces up to the next multiple of width; the number of tabs replaced.
unsigned ExpandTabs(std::string& text, int width);
/// Puts a space after every n characters (n > 0) or groups -n characters from the end (n < 0).
void InsertSpaces(std::string& text, int n);
/// Removes every space; the new length.
int RemoveSpaces(std::string& text);
/// Appends spaces up to width; 0 (unchanged) when text is already longer.
int PadString(std::string& text, int width);
/// 1 when the character is a digit of the current code page.
int IsCharDigit(char c);
/// 1 when c lies between '0' and '9'.
int IsCharDigit(unsigned c);
/// Index of the first element equal to s (case counts), or -1.
int FindString(const std::vector<std::string>& strings, const std::string& s);
double Pow10(double x);

/// Index of the extension's dot when it stands after the last directory separator, else -1.
int FindExtension(const std::string& path);
/// The path without its extension.
void ExtractFileName(std::string& result, const std::string& path);
/// The extension with its dot; empty when there is none.
void ExtractFileExtension(std::string& result, const std::string& path);
/// The text before the last separator, followed by '\' when withSlash is set; empty when path
/// holds no separator.
std::string GetDirectoryPrefix(const std::string& path, int withSlash);
/// Full path of an existing system data file searched in the job, work, pool and system
/// directories; 1 when found.
int FindTavrinoFile(std::string& result, const std::string& name);

/// The operating system's version record: platform id, major and minor version, build number and
/// service text.
struct COSVersionInfo
{
    COSVersionInfo();
    unsigned dwOSVersionInfoSize;
    unsigned long dwMajorVersion;
    unsigned long dwMinorVersion;
    unsigned long dwBuildNumber;
    unsigned long dwPlatformId;
    std::string szCSDVersion;
};

int OSIsWin32s();
int OSIsWin95();
int OSIsWinNT();
unsigned long GetOSMajorVersion();
unsigned long GetOSMinorVersion();
unsigned long GetOSPlatformID();
void GetOSModsString(std::string& text);
void GetOSVersionString(std::string& text);
/// The language name of a language id, padded to 25 characters, or "Unknown"; its length.
unsigned long VerLanguageNameA(unsigned long language, std::string& name);
/// The name of the system's default language; 1 when a name resulted.
int GetOSLanguage(std::string& name);
