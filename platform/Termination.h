// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The request to end the program that the system sends (SIGTERM, SIGINT): noted by a
/// handler instead of ending the program at once, so that the program stops its calculation,
/// saves the open job whole and ends by itself. A second request ends it at once.
#pragma once

namespace tav {

/// Installs the handler of the two signals; further calls do nothing.
void catchTerminationRequests();

/// Whether the system has asked the program to end since the handler was installed.
bool terminationRequested();

/// Forgets the request noted: a test that sends one goes on as a program not asked to end.
void forgetTerminationRequest();

} // namespace tav
