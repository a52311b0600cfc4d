// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows that the importer installs over its main frame at start-up: the component
/// database editor's form and regression windows, the converted documents' frames, the column
/// section editors of the sizing commands, the chart windows of the plot calls, the job
/// directories' dialogs, the close of the documents' frames at each job shut-down, and, when a user
/// drives the program, the job accounting dialog, the engine's forms in its generated dialogs and
/// the Qt host, so that message boxes are shown and answered by the user and the waits of the
/// picks on the run view and of long operations let the windows' events run.
#pragma once

#include "forms/DoSSForm.h"

#include <memory>

class CMainFrame;

namespace tav {
class QtHost;
}

/// Installs what the previous libraries that the importer links give each other: their texts in
/// the resource chain, the stream and unit-operation hooks of the drawn flowsheet, the job
/// system's steps, the run view's diagram commands and the previous engine's entries. Called
/// first at start-up, before any window is made; safe to call any number of times.
void InstallPreviousLibraries();

class ImporterWindows
{
public:
    /// Installs the windows over the frame; with interactive set also the Qt host (a scripted
    /// run keeps the script's host). The frame outlives this object.
    ImporterWindows(CMainFrame& frame, bool interactive);
    /// Takes the windows out again (the headless host back when the Qt host was installed).
    ~ImporterWindows();
    ImporterWindows(const ImporterWindows&) = delete;
    ImporterWindows& operator=(const ImporterWindows&) = delete;

    /// The Qt host, or null in a scripted run.
    tav::QtHost* Host() const { return m_host.get(); }

private:
    std::unique_ptr<tav::QtHost> m_host;
    SSFormRoute m_formRoute = nullptr;
};
