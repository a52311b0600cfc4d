// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Keyed text catalogues of the exchanger modules: plain text files whose lines, sorted by their
/// first four bytes, begin with a four-character key. Catalogues are loaded whole onto a stack
/// and searched from the most recently opened one down.
#pragma once

#include "engine/EngineMessages.h"

#include <string>

/// Loads the catalogue of the program folder (the language folder when a language is set) and
/// pushes it; a missing file is reported (message 25759), nothing is pushed and false is returned.
bool VQT_Open_Msg(const char* fileName);
/// Pops and frees the most recently opened catalogue; nothing with an empty stack.
void VQT_Close_Msg();
/// The text after the key in the most recent catalogue that holds it, or "Missing key: " and the
/// key (one static text, overwritten by the next miss). Valid until that catalogue is closed.
const char* Get_Msg(const char* key);
/// Writes one line into the open report, cut at 180 characters.
void Put_Rpt_Text_Line(const std::string& text);
/// Writes one line into the open report: the catalogue text of the key formatted with the
/// arguments under the check of the engine's message formatter (a text whose conversions do not
/// fit the arguments is written as it stands), cut at 180 characters.
template <class... Args>
void Put_Msg_Line(const char* key, Args... args)
{
    Put_Rpt_Text_Line(tav::formatMessageText(Get_Msg(key), args...));
}
/// Shows string resource id through the engine's error display.
void Disp_Error_Msg(unsigned id);
