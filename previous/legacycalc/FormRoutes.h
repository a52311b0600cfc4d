// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Forms of the shared engine that this engine's generated dialogs stand in for while its
/// commands run (routes of the shared form runner): the same records, edited in this engine's
/// dialogs. A route leaves a form to the form files when the generated dialogs are not bound (a
/// run without windows), and counts a change confirmed in a dialog as a changed form, as the
/// form files count it.
#pragma once

#include "forms/DoSSForm.h"

#include <cstddef>

namespace vq4 {

/// The K-value form "KVAL" of the shared K-value options as this engine's KVAL dialog (fifteen
/// 16-bit options, model code first).
bool routeKValueForm(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);
/// The set-up forms "RELEP" and "RELEPP" of the shared electrolyte regression as this engine's
/// dialogs of the same 730-byte record.
bool routeElectrolyteRegressionForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);
/// The relief device form "RVAL" as this engine's tabbed relief sheet of the 620-byte record.
bool routeReliefForm(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);

/// The report settings forms of "OUTPUT.SET" (SELS, SELU, RP1, FLOW, FORM and BREP, each over
/// the record from its own byte) as this engine's dialogs of the same bytes.
bool routeOutputSettingsForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);
/// The stream and component forms "TOCS" and "TOCC" of the organic carbon and oxygen demand
/// settings ("$TOCCOD.SET", from bytes 0 and 106) as this engine's dialogs.
bool routeTocCodForms(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);

/// Every form of the keyword table as its generated dialog, where that dialog is bound and the
/// caller's record holds the dialog's whole record; any other form is left to the form files.
/// A program with the generated dialogs installs it as its route, so that the engine's forms
/// are shown to the user in them.
bool routeGeneratedDialogs(
    const char* name, void* record, int index, int protect, std::size_t size, int& answer);

/// Installs a route for a scope and puts back the one it replaced; a form the scoped route does
/// not take goes on to the one it replaced.
class ScopedFormRoute
{
public:
    explicit ScopedFormRoute(SSFormRoute route);
    ~ScopedFormRoute();
    ScopedFormRoute(const ScopedFormRoute&) = delete;
    ScopedFormRoute& operator=(const ScopedFormRoute&) = delete;

private:
    SSFormRoute m_before;
    SSFormRoute m_outerBefore;
};

} // namespace vq4
