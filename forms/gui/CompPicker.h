// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows of the picker forms: the component forms (a databank list, a search box and, in
/// the multiple-choice forms, the list being chosen, with the list buttons), the item list and the
/// UNIFAC main-group list. They show and set the form variables as the picker forms do, and their
/// buttons run the server's list actions.
#pragma once

#include "forms/ActionView.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tav::gui {

/// The kind of picker form a window plays.
enum class PickerKind
{
    MultiComponent,  ///< COMPSEL, COMPICK, PFDCOMP, ELECSEL, UFMG: list 8552 built from 8551
    ListEditor,      ///< EDCOMPSEL: list 8715 built from 8551, saved through 8717
    SingleComponent, ///< COMPONE, CONEDB: one line of 8551 chosen into 8553
    Item,            ///< Sitem, UsrElecDB: one line of 8200 chosen into 8553
};

/// The kind of picker window for a form file name; false when the form is not a picker form.
bool pickerKindOf(const std::string& formName, PickerKind& kind);

class CompPicker : public QDialog, public ActionView
{
public:
    CompPicker(PickerKind kind, const std::string& caption, QWidget* parent = nullptr);
    ~CompPicker() override;

    // ActionView
    ActionObject* objectByCode(const std::string& code) override;
    std::vector<ActionObject*> objects() override;
    void refreshAll() override;

    /// Presses the button of the code name ("AddBtn", "SearchBtn", "OkBtn", ...), as the user does.
    bool press(const std::string& code);
    /// The databank list, the chosen list and the search box (for tests and screenshots).
    QListWidget* databank() const { return m_bank; }
    QListWidget* chosen() const { return m_chosen; }
    QLineEdit* searchBox() const { return m_search; }

    /// The view of the button controls of open picker windows (the action locator).
    static ActionView* viewOf(FormControl* control);

private:
    class Button;
    void addButton(const char* code, const char* text, int (*action)(FormControl*));
    void finish(bool ok);

    PickerKind m_kind;
    QListWidget* m_bank = nullptr;
    QListWidget* m_chosen = nullptr;
    QLineEdit* m_search = nullptr;
    std::vector<std::unique_ptr<ActionObject>> m_objects;
    std::vector<std::unique_ptr<Button>> m_buttons;
    std::vector<std::pair<std::string, QPushButton*>> m_pushButtons;
};

/// Installs the picker windows in front of the program's form runner, and the wait cursor; done
/// when the window library is loaded (further calls do nothing).
void installPickerWindows();

} // namespace tav::gui
