// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running the forms of the pickers: the form's folder is chosen (language or program folder),
/// the form runs through the installed runner and the job folder is made current again; and the
/// wait cursor of long list reads.
#pragma once

#include <string>

namespace tav {

/// Runs one form document and returns when it has closed. formName is the document's file name
/// as the picker names it ("COMPSEL.my"), formPath its full path; modeless asks for a modeless
/// frame (the rest of the program stays usable). Returns false when the form could not be shown.
using PickerFormRunner = bool (*)(const std::string& formName,
                                  const std::string& formPath,
                                  bool modeless);

/// Installs a runner of picker forms that comes before the form runner of the program, and returns
/// the one installed before. Null (the start): picker forms go to the program's form runner.
PickerFormRunner setPickerFormRunner(PickerFormRunner runner);

/// Makes the folder that holds testName current (the language folder when a language is set and
/// holds it, else the program folder), runs the form runName from that folder and makes the job
/// folder current again. Returns false when no form was shown.
bool runPickerForm(const char* testName, const char* runName, bool modeless = false);

/// Shows the wait cursor from construction to destruction (through the installed hook).
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

/// Installs the function that shows (true) and removes (false) the wait cursor.
void setBusyCursorHook(void (*hook)(bool busy));

} // namespace tav
