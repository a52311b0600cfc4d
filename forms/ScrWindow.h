// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen window: the form from which a run is started and in which its output lines and
/// status texts are followed while it runs.
#pragma once

#include "forms/FormServer.h"

namespace tav {

/// A text object of a running form that the screen window writes through its variable.
class FormField : public FormControl
{
public:
    /// Moves the caret to the start of a line and scrolls it into view.
    virtual void setCurrLineEx(int line) = 0;
};

/// The run view of the screen window's form.
class FormViewHandle
{
public:
    virtual ~FormViewHandle() = default;
    /// True while the view's window exists.
    virtual bool exists() const = 0;
    /// Dispatches the messages waiting for the view's window, never a quit or a form-loop wake-up.
    virtual void pumpMessages() = 0;
};

} // namespace tav

/// The screen window form's run view, set by the Run action; never cleared.
extern tav::FormViewHandle* pScrView;
/// Lines added to the screen text since it was last emptied.
extern int ScrLineCount;

/// Prepares and runs the screen window form modally with the run routine and units to run.
void Open_Scr_Wndo(short (*run)(short*, short, short), short* units, short count, short mode);
/// Adds one line to the screen text.
void Put_Scr_Line(const char* text);
/// Adds one line after turning its line breaks into blanks.
void MPut_Scr_Line(const char* text);
/// Empties the screen text.
void Clear_Scr_Wndo();
/// Ends the screen output of a run.
void Close_Scr_Wndo();
/// Shows a status text on the status bar and on the screen window's help line.
void Disp_Olh_String(const char* text);
