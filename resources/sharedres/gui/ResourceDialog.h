// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dialog built from a dialog template of the resource chain: the controls of the template are
/// made as Qt widgets at their places (dialog units), buttons route their identifiers to
/// OnCommand, and data exchange moves values between members and controls.
#pragma once

#include "resources/sharedres/ResourceChain.h"

#include <QDialog>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav::res {

class ResourceDialog;

/// Notifications that controls send to their dialog.
enum class Notify
{
    Clicked,       ///< a button or check box was clicked
    DoubleClicked, ///< a list line was double-clicked
    SelChange,     ///< the selection of a list or combo changed
    SelEndOk,      ///< a combo choice was made
    KillFocus,     ///< an edit field lost the focus
    Change,        ///< the text of an edit field changed
};

/// One data exchange between a dialog's members and its controls.
class DataExchange
{
public:
    DataExchange(ResourceDialog& dialog, bool saveAndValidate);

    ResourceDialog& dialog() const { return m_dialog; }
    /// True when values go from the controls into the members.
    bool saving() const { return m_saving; }
    /// Marks the exchange failed on a control: the dialog stays open with the focus on it.
    void fail(int controlId);
    bool failed() const { return m_failed; }

private:
    ResourceDialog& m_dialog;
    bool m_saving;
    bool m_failed = false;
};

/// Text of an edit field or a static text, in and out.
void DDX_Text(DataExchange& dx, int id, std::string& value);
/// An integer in an edit field; a text that is not an integer is reported and fails the exchange.
void DDX_Text(DataExchange& dx, int id, int& value);
/// An integer with a range check (the platform's range message on a value outside it).
void DDX_TextRange(DataExchange& dx, int id, int& value, int minValue, int maxValue);
/// A number in an edit field (shown with up to six significant digits); a text that is not a
/// number is reported and fails the exchange.
void DDX_Text(DataExchange& dx, int id, float& value);
/// A number with a range check (the platform's range message on a value outside it).
void DDX_TextRange(DataExchange& dx, int id, float& value, float minValue, float maxValue);
/// The radio group that starts with the button firstId: the index of the checked button in the
/// group (-1: none).
void DDX_Radio(DataExchange& dx, int firstId, int& value);
/// A check box: 0 or 1.
void DDX_Check(DataExchange& dx, int id, int& value);
/// Index of the selected line of a list box (-1: none).
void DDX_LBIndex(DataExchange& dx, int id, int& index);
/// The most characters an edit takes: on the way in the edit is limited to them; on the way out
/// a longer text is reported ("Enter no more than %d characters.") and fails the exchange.
void DDV_MaxChars(DataExchange& dx, int id, const std::string& value, int count);

class ResourceDialog : public QDialog
{
public:
    /// @param templateId dialog template looked up through the resource chain
    /// @param parent owner window (may be null)
    /// @throws tav::Error when no module of the chain holds the template
    explicit ResourceDialog(unsigned templateId, QWidget* parent = nullptr);
    ~ResourceDialog() override;

    const DialogTemplate& dialogTemplate() const { return m_template; }

    /// Runs the dialog modally: controls, OnInitDialog, the modal loop. Returns the value given to
    /// EndDialog (1 for OK, 2 for Cancel).
    int DoModal();

    /// Shows the dialog modelessly after building its controls and running OnInitDialog.
    bool Create();

    /// Makes the dialog a page of a property sheet: a child widget (no window of its own) with its
    /// controls built and OnInitDialog run once. The sheet exchanges its data on OK.
    void CreatePage();

    /// Ends the dialog with a result.
    void EndDialog(int result);

    /// Moves values from the controls (save true) or into them; false when the exchange failed.
    bool UpdateData(bool saveAndValidate = true);

    /// The control with that identifier, or null.
    QWidget* item(int id) const;
    template <class T>
    T* itemAs(int id) const
    {
        return dynamic_cast<T*>(item(id));
    }

    std::string itemText(int id) const;
    void setItemText(int id, std::string_view text);

    /// Puts another widget in the place of a control (geometry, identifier, text, tab order); the
    /// template's widget is deleted. False when the dialog has no control of that identifier.
    bool replaceItem(int id, QWidget* widget);

    /// Builds the template's widgets (done once, before the first OnInitDialog).
    void createControls();

    /// The pixel rectangle of a rectangle in dialog units.
    static QRect mapDialogRect(int x, int y, int cx, int cy);

    /// The identifier a widget was given by the template (0 for none).
    static int controlId(const QWidget* widget);
    /// The style bits of the template control a widget was made from (0 for none): unnamed
    /// statics share the id 65535, so their style cannot be looked up by id.
    static unsigned controlStyle(const QWidget* widget);

    /// The radio buttons of the group that holds the button id, in template order.
    std::vector<QWidget*> radioGroup(int id) const;

protected:
    /// Initialises the dialog; the default loads the members into the controls.
    virtual bool OnInitDialog();
    /// Moves values between members and controls.
    virtual void DoDataExchange(DataExchange& dx);
    /// A button with that identifier was pressed: 1 runs OnOK, 2 OnCancel.
    virtual void OnCommand(int id);
    /// A notification from a control; the default routes Clicked to OnCommand.
    virtual void OnNotify(int id, Notify code);
    /// Exchanges the data and ends with 1 when that succeeded.
    virtual void OnOK();
    /// Ends with 2.
    virtual void OnCancel();
    /// The window is being closed (before it is hidden).
    virtual void OnDestroy() {}

    void accept() override;
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeControl(const DialogControl& control);
    void wire(QWidget* widget, int id);

    DialogTemplate m_template;
    std::map<int, QWidget*> m_items;
    /// Radio buttons by group: a button with CsGroup starts a group, the ones after it join it.
    std::vector<std::vector<QWidget*>> m_radioGroups;
    bool m_created = false;
    bool m_initialised = false;
    bool m_page = false; ///< a page of a property sheet
};

/// Removes the single ampersands that mark mnemonics ("&&" stays one "&").
QString stripMnemonic(std::string_view text);

} // namespace tav::res
