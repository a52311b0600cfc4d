// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared message identifiers, label vocabulary and small utilities of the diagram framework.
#include "flowsheet/DI_Utilities.h"

#include "basekit/DI_Gdi.h"

#include <cstring>

const std::array<const char*, 7> DI_PropertyNames = {
    "No selection",  "Temperature",    "Pressure", "Mole Flowrate",
    "Mass Flowrate", "Vapor Fraction", "Enthalpy"};
const std::array<const char*, 7> DI_PropertySymbols = {" _ ", " T ", " P ", " M ",
                                                       " W ", " v ", " H "};
const std::array<const char*, 3> DI_NumberFormatNames = {"E Format", "F Format", "G Format"};
const std::array<const char*, 3> DI_NumberFormatLetters = {"e", "f", "g"};
const std::array<const char*, 3> DI_FormatPatterns = {"%s%%.%df ", "%s%%.%de ", "%s%%.%dg "};
const char* const DI_IdPattern = " ID %s%d";
const std::array<const char*, 4> DI_FontStyleNames = {"Regular", "Bold", "Italic", "Italic Bold"};

float DI_ScreenPixelsPerInchX()
{
    return tav::displayMetrics().pixelsPerInchX;
}
float DI_ScreenPixelsPerInchY()
{
    return tav::displayMetrics().pixelsPerInchY;
}

void DI_FindLineEnd(const char* text, int length, int start, int& last, int& count, int& next)
{
    int i = start;
    while (i < length && text[i] != '\n')
        ++i;
    last = i - 1;
    next = i + 1;
    count = i - start;
    if (i > start && text[i - 1] == '\r') {
        --last;
        --count;
    }
}

char* DI_StrDup(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}
