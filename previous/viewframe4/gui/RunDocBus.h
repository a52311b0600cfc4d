// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run document's object on the user's D-Bus: "/TAVRINO/RunDoc", interface "TAVRINO.NkRunDoc",
/// with the document's two automation methods, GetDocTitle (returns its title) and SetValues
/// (a value that holds an array: TRUE after "Success" is shown; anything else: FALSE). The calls
/// go to the run document open now.
#pragma once

class QDBusConnection;

namespace vq4 {

inline constexpr const char* RunDocObjectPath = "/TAVRINO/RunDoc";
inline constexpr const char* RunDocInterface = "TAVRINO.NkRunDoc";

/// Publishes the object on the connection (the session bus when none is given); false when the
/// bus is not there or the path is taken. Published once per connection, kept while any run view
/// is open.
bool PublishRunDocObject(QDBusConnection& connection);
bool PublishRunDocObject();
/// Takes the object off the connections it was published on.
void WithdrawRunDocObject();

} // namespace vq4
