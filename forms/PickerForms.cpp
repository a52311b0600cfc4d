// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running the forms of the pickers and the wait cursor of long list reads.
#include "forms/PickerForms.h"

#include "engine/jobpaths.h"
#include "forms/FormRunner.h"

namespace {

tav::PickerFormRunner s_runner = nullptr;
void (*s_busyHook)(bool) = nullptr;

} // namespace

namespace tav {

PickerFormRunner setPickerFormRunner(PickerFormRunner runner)
{
    PickerFormRunner before = s_runner;
    s_runner = runner;
    return before;
}

bool runPickerForm(const char* testName, const char* runName, bool modeless)
{
    const short inLanguage = GoToMyDir(testName);
    const std::string path = Get_ProgLang_File(runName, inLanguage);
    bool shown = false;
    if (s_runner)
        shown = s_runner(runName, path, modeless);
    else if (modeless)
        shown = formRunner().gotoModeless(path, 1);
    else
        shown = formRunner().gotoModal(path, 1);
    GoToJobDir();
    return shown;
}

BusyScope::BusyScope()
{
    if (s_busyHook)
        s_busyHook(true);
}

BusyScope::~BusyScope()
{
    if (s_busyHook)
        s_busyHook(false);
}

void setBusyCursorHook(void (*hook)(bool busy))
{
    s_busyHook = hook;
}

} // namespace tav
