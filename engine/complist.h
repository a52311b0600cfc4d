// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Requests to the main window to show or close the job's component-list window.
#pragma once

/// Main-window commands that create and show, and destroy, the component-list window.
inline constexpr int CompListShowCommand = 1046;
inline constexpr int CompListDestroyCommand = 1048;

/// Sends command 1046 to the main window.
void ShowRellCompListDlg();
/// Sends command 1048 to the main window.
void DestroyRellCompListDlg();
/// The same as ShowRellCompListDlg.
void RellOpenCompList();
/// The same as DestroyRellCompListDlg.
void RellCloseCompList();
