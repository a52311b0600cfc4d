// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run, stop, component-view, browse, experimental-data and kettle-default actions of the
/// forms, the inactive actions, and the setters of the browse buttons' folders and file types.
/// The server's action handlers call these; each returns the handler's result.
#pragma once

/// Start folders of browse buttons 1 to 3 (string variables 8705 to 8707).
void SetBrowseFolder1(const char* folder);
void SetBrowseFolder2(const char* folder);
void SetBrowseFolder3(const char* folder);
/// File types of browse buttons 1 to 3, patterns such as "*.sc" (string variables 8708 to 8710).
void SetBrowseType1(const char* pattern);
void SetBrowseType2(const char* pattern);
void SetBrowseType3(const char* pattern);

namespace tav {

class FormControl;

int runSim(FormControl* control);
int stopSim(FormControl* control);
/// The actions that only look up their view (pause, test, browse 2 and 3, sensitivity plot).
int inactiveAction(FormControl* control);
int viewComp(FormControl* control);
int plotComp(FormControl* control);
int printComp(FormControl* control);
/// lastButton: the button whose event fired last (the server's m_pLastButton), cleared here.
int browseButton1(FormControl* control, FormControl*& lastButton);
int editExpData(FormControl* control, FormControl*& lastButton);
int kettleLoadDefault(FormControl* control);
/// The standard unit set chosen in the Engineering Units form (variable 7251: 1 ENGLISH, 2 SI,
/// 3 METRIC, 0 none) puts the set's unit codes into the form's unit lists (variables 7002 to 7029,
/// the settings' codes in record order) and its name into the set name (8001). 0 changes nothing.
int applyStandardUnitSet(FormControl* control);

} // namespace tav
