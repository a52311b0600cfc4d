// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list actions of the component forms: clear, delete, add, insert, search, search
/// on and copy components of another job, working on the form's list boxes "CompSelBox" (or the
/// editor's "CompSelBoxB"), "DBankBox" and the search box "EditCnameBox". The server's action
/// handlers call these; each returns the handler's result.
#pragma once

namespace tav {

class ActionObject;
class ActionView;
class FormControl;

/// The form's "CompSelBox" (isEditor 0) or else its "CompSelBoxB" (isEditor 1); null when none.
ActionObject* FindCompSelBox(ActionView* view, short* isEditor);

int actClear(FormControl* control);
int deleteComp(FormControl* control);
int addComp(FormControl* control);
int insertComp(FormControl* control);
int searchComp(FormControl* control);
int searchNext(FormControl* control);
int copyComp(FormControl* control);

} // namespace tav
