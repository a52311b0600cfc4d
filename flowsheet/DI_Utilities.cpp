// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared message identifiers, label vocabulary and small utilities of the diagram framework.
#include "flowsheet/DI_Utilities.h"

#include "flowsheet/DI_Gdi.h"
#include "platform/WindowMessages.h"

#include <cstring>

const std::array<const char*, 11> DI_RegisteredMessageNames = {
    "UWM_CONVERGE_EVENT-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_VQSND_INLET-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_VQSND_OUTLET-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_END_SEL_UNITOPS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_END_SEL_STREAMS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_HASUSERCUTSTREAMS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_REFRESHUSERCUTSTREAMS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_GETUSERCUTSTREAMS-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_GETSIMULATIONPATH-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_SETSIMULATIONPATH-{CE0E9F84-DD5B-4706-8BC0-2CF8EF4EA38A}",
    "UWM_SETFLOWSHEETDOC_DIRTY-{11AEDB53-1D69-4b9c-B0A3-6DE8C2BA0C94}",
};

const unsigned UWM_CONVERGE_EVENT = tav::registerWindowMessage(DI_RegisteredMessageNames[0]);
const unsigned UWM_VQSND_INLET = tav::registerWindowMessage(DI_RegisteredMessageNames[1]);
const unsigned UWM_VQSND_OUTLET = tav::registerWindowMessage(DI_RegisteredMessageNames[2]);
const unsigned UWM_END_SEL_UNITOPS = tav::registerWindowMessage(DI_RegisteredMessageNames[3]);
const unsigned UWM_END_SEL_STREAMS = tav::registerWindowMessage(DI_RegisteredMessageNames[4]);
const unsigned UWM_HASUSERCUTSTREAMS = tav::registerWindowMessage(DI_RegisteredMessageNames[5]);
const unsigned UWM_REFRESHUSERCUTSTREAMS = tav::registerWindowMessage(DI_RegisteredMessageNames[6]);
const unsigned UWM_GETUSERCUTSTREAMS = tav::registerWindowMessage(DI_RegisteredMessageNames[7]);
const unsigned UWM_GETSIMULATIONPATH = tav::registerWindowMessage(DI_RegisteredMessageNames[8]);
const unsigned UWM_SETSIMULATIONPATH = tav::registerWindowMessage(DI_RegisteredMessageNames[9]);
const unsigned UWM_SETFLOWSHEETDOC_DIRTY =
    tav::registerWindowMessage(DI_RegisteredMessageNames[10]);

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
