// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the server's actions see of a running form: its objects by code name (list boxes, edit
/// boxes, combo boxes, check boxes) with the few operations the actions use. A form view offers
/// itself through a locator that maps the control that fired to its view.
#pragma once

#include <string>
#include <vector>

namespace tav {

class FormControl;
class FormField;
class FormViewHandle;

/// One object of a running form.
class ActionObject
{
public:
    virtual ~ActionObject() = default;

    /// The object's code name in the form document.
    virtual std::string codeName() const = 0;
    /// An edit box's text; a list box's whole text (its lines, each followed by CR LF); the text
    /// of any other object.
    virtual std::string text() const = 0;
    /// A list box's selected line; empty when none is selected or the object is no list box.
    virtual std::string selectedText() const { return {}; }
    /// Puts a text into the object's window (an edit box's text).
    virtual void setText(const std::string& text) = 0;
    /// Shows the bound variable's current value again.
    virtual void refresh() = 0;
    /// A list box: selects the line that begins with the text, searched as the list box's
    /// select-string request from line 0 (wrapping).
    virtual void selectString(const std::string& prefix) { (void)prefix; }

    // Combo boxes and check boxes.
    /// True for a run-time combo box.
    virtual bool isComboBox() const { return false; }
    /// The item list the form document gives the object (its first line marks program lists).
    virtual std::string textList() const { return {}; }
    /// Empties a combo box.
    virtual void resetContent() {}
    /// Appends an entry with its item datum; returns its index.
    virtual int addString(const std::string& text, long data)
    {
        (void)text;
        (void)data;
        return -1;
    }
    /// Selects the entry whose item datum is value (none when no entry has it).
    virtual void setValue(long value) { (void)value; }
    /// A combo box's current value (the item datum of the selected entry); a check box's state.
    virtual long value() const { return 0; }
};

/// The run-time view of a form, as the actions use it.
class ActionView
{
public:
    virtual ~ActionView() = default;
    /// The object with that code name, or null.
    virtual ActionObject* objectByCode(const std::string& code) = 0;
    /// Every object of the form in the view's order.
    virtual std::vector<ActionObject*> objects() = 0;
    /// Refreshes every control from its variable.
    virtual void refreshAll() = 0;
    /// The view as the screen window's output routines use it (null when it offers none).
    virtual FormViewHandle* runView() { return nullptr; }
    /// A text object of the form as the screen window writes it (null when none).
    virtual FormField* fieldByCode(const std::string& code)
    {
        (void)code;
        return nullptr;
    }
};

/// Maps the control that fired an action to the view of its form (null when unknown).
using ActionViewLocator = ActionView* (*)(FormControl* control);

/// Adds a locator; each kind of form view of the program installs one. Adding one twice is
/// ignored.
void addActionViewLocator(ActionViewLocator locator);

/// Removes a locator.
void removeActionViewLocator(ActionViewLocator locator);

/// The view of the control's form: the first locator that knows the control; null when none.
ActionView* actionViewOf(FormControl* control);

} // namespace tav
