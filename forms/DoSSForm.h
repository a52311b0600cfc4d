// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running a data-entry form by name over the caller's record.
#pragma once

#include <cstddef>
#include <map>
#include <string>

/// Runs the form `name` (its ".my" document and ".map" variable map) over `record`: loads the
/// record's fields and the context values into the form variables, runs the form modally and
/// writes the confirmed values back. `index` goes to variable 8557; a non-zero `protect` keeps the
/// record unchanged unless a dynamic-edit flag is set (2: view only). Returns more than 0 when the
/// record was updated, else 0 or less (0 also when the form was refused). The map's items must lie
/// within the record's recordSize bytes (at most 32767).
int Do_SS_Form(
    const char* name, void* record, int index, int protect, std::size_t recordSize = 32767);

/// Another library's dialogs that stand in for some forms while a command of theirs runs: the
/// route runs the form `name` itself and returns true with the form's answer in `answer`, or
/// returns false to leave the form to the form files.
using SSFormRoute =
    bool (*)(const char* name, void* record, int index, int protect, std::size_t size, int& answer);
/// Installs the route (null: none) and returns the one it replaces.
SSFormRoute SetSSFormRoute(SSFormRoute route);

namespace tav {

/// While it lives, the forms run show `text` above their controls: a unit's form says there why
/// the results it shows are not calculated; with `noResults` their read-only number fields (the
/// results) show "not calculated" too. Notes nest; the last one made is shown.
class FormNote
{
public:
    explicit FormNote(std::string text, bool noResults = false);
    ~FormNote();
    FormNote(const FormNote&) = delete;
    FormNote& operator=(const FormNote&) = delete;

private:
    std::string m_previous;
    bool m_previousNoResults;
};

/// The note the forms run now show ("" when none).
const std::string& formNote();
/// True while the forms run show a record without results (FormNote).
bool formShowsNoResults();

/// Notes that a unit's form changed the unit's values (its record), which the drawing's Undo
/// does not take back; the count of such changes since the program started.
void noteUnitFormEdit();
int unitFormEdits();

/// The labels of the number fields of form `name` (its document found as Do_SS_Form finds it),
/// by the variable each field shows; none when the document is not found or cannot be read.
std::map<int, std::string> formFieldLabels(const std::string& name);

} // namespace tav
