// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The wording of a form document as a plain text file beside it: the frame's caption, the texts of
/// its controls and the entries of its lists, one control a line by its code, for editing,
/// proofreading or translating outside the screen builder, and read back into the form.
#pragma once

#include "forms/FormDocument.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tav::formtext {

/// One object of a form as the text file sees it: a control, a tab, or the prompt that a field,
/// combo box, radio group or text box shows beside itself (an object of its own, kind "Static",
/// code the control's code followed by "_Label").
struct FormObject
{
    FormItem* item = nullptr;
    std::string kind; ///< Static, Edit, TextVar, ComboBox, CheckBox, RadioButton, Button, TabSet,
                      ///< Tab, Row
    std::string code; ///< the control's name, or its kind and its number on the form
    std::string textAttr; ///< the attribute that holds the object's text; empty: none
};

/// The object array of a form view: its objects in document order (containers before their
/// controls).
using CHyperArray = std::vector<FormObject>;
CHyperArray formObjects(FormDocument& doc);

std::string objectText(const FormObject& object);
void setObjectText(const FormObject& object, const std::string& text);
/// The entries of a combo box (its items) or radio group (its options).
std::vector<std::string> objectList(const FormObject& object);
/// Stores texts as the entries' texts, entry j from text j, while both have one.
void setObjectList(const FormObject& object, const std::vector<std::string>& texts);

/// The form's base code: the frame's name, else the document's file name without its extension.
std::string baseCode(const FormDocument& doc);

/// The text file of a form document: the same folder, the file name upper-cased with ".TXT" in
/// place of its extension.
std::string textFilePath(const std::string& formPath);

inline constexpr int MaxObjects = 5000;

/// Writes the form's text file (header, entries in ascending order of code, "EndOfMyFile"). False
/// when the file cannot be created (nothing is said) or the form has more than 5000 objects
/// ("No of objects > 5000" is shown and the file keeps its header).
bool writeFormText(FormDocument& doc);

/// Reads the form's text file into the form, up to its end or its first empty line;
/// `beforeChange` is called before each change (the caption first), so that the caller can record
/// undo. False when there is no text file.
bool loadFormText(FormDocument& doc, const std::function<void()>& beforeChange = {});

/// Reads one line without its line feed, at most 500 characters (a longer line goes on at the next
/// call); the number of characters stored (0 for an empty line), -1 at the end of the file.
int readTextLine(std::FILE* file, char (&line)[501]);

/// Splits the first token off the line: separators are blank, tab, ',', '/' and '='; a '-' among
/// the separators before it makes it negative (returned with a leading '-'). The line keeps what
/// follows the token, from the separator that ended it. False, both unchanged, without a token.
bool splitFirstToken(std::string& line, std::string& token);

} // namespace tav::formtext
