// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The frame every generated record dialog is made of: its templates with their list data, the
/// binding of a record's fields to typed controls and value members, the one-page dialog and the
/// sheet page over that binding, the caption, and the run of a dialog or sheet on a record that
/// writes back only after OK.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dlggen4/GenFields.h"
#include "resources/sharedres/ResourceChain.h"

#include <QMetaObject>

#include <exception>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vq4 {

/// The items of a drop-down list of a template, in their order (no list is sorted).
struct GenListData
{
    int controlId;
    std::vector<std::string> items;
};

/// Makes a template and its list data resources of the generated dialogs (once per id). False
/// when another library already holds a template of that id.
bool AddGenTemplate(tav::res::DialogTemplate dialog, std::vector<GenListData> lists = {});
/// The ids of the templates that could not be added because another library holds the id (so
/// that a clash shows instead of opening someone else's dialog).
const std::vector<unsigned>& GenTemplatesRefused();
/// Makes the templates and list data of every generated dialog and binds each dialog to its
/// entry of the engine's form table, so that the engine's forms open in them (a program calls
/// it at its start-up; nothing is made as the library loads); the number bound.
int InstallGenDialogs();
/// Makes the templates and list data of every generated dialog, once per process, without
/// binding them to the form table; a generated dialog or page makes them as it is built, so that
/// a caller of its entry finds its template.
void MakeGenTemplates();
/// The template id given, once the templates are made.
unsigned GenTemplate(unsigned templateId);
/// The list data of a template's control; null when it has none.
const std::vector<std::string>* GenListItems(unsigned templateId, int controlId);

/// The index of the selected item of a drop-down list (-1: none); an index beyond the items
/// selects nothing.
void DDX_CBIndex(tav::res::DataExchange& dx, int id, int& index);

/// The caption of a one-page dialog for an item: the template's caption with "%u" filled with
/// the number, or "Unit: %u - %s" (string 43390) around the caption; the caption itself for 0.
std::string GenCaption(const std::string& templateCaption, int unitId);

/// A record's fields bound to the controls of one template: the typed controls (built with the
/// form, so that temperature and pressure limits are taken in the units of that moment) and one
/// value member per field.
class GenBinding
{
public:
    GenBinding(unsigned templateId, const GenField* fields, std::size_t count);
    ~GenBinding();
    GenBinding(const GenBinding&) = delete;
    GenBinding& operator=(const GenBinding&) = delete;

    void Load(const void* record);
    void Store(void* record) const;
    /// Subclasses the typed controls onto the template's controls and fills the lists.
    void Attach(tav::res::ResourceDialog* form);
    void Exchange(tav::res::DataExchange& dx);

    std::size_t size() const { return m_fields.size(); }
    GenValue& value(std::size_t index) { return m_values[index]; }
    const GenValue& value(std::size_t index) const { return m_values[index]; }
    /// The value of the field shown in that control; null when none is.
    GenValue* valueOf(int controlId);

private:
    unsigned m_templateId;
    std::vector<GenField> m_fields;
    std::vector<GenValue> m_values;
    std::vector<std::unique_ptr<QWidget>> m_controls;
};

/// A one-page generated dialog.
class GenDlg : public BaseDlg
{
public:
    GenDlg(unsigned templateId,
           unsigned accessMode,
           int unitId,
           const GenField* fields,
           std::size_t count);
    ~GenDlg() override;
    GenBinding& binding() { return m_binding; }
    int unitId() const { return m_unitId; }

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    int m_unitId;
    GenBinding m_binding;
};

/// A page of a generated sheet (built editable; the sheet sets the real mode).
class GenPage : public BasePage
{
public:
    GenPage(unsigned templateId, const GenField* fields, std::size_t count);
    ~GenPage() override;
    GenBinding& binding() { return m_binding; }

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    GenBinding m_binding;
};

/// Pieces of the generated templates (positions in dialog units).
namespace gen {
// Short names for the field tables.
inline constexpr GenStore kF = GenStore::Float;
inline constexpr GenStore kI16 = GenStore::Int16;
inline constexpr GenTransfer kText = GenTransfer::Text;
inline constexpr GenTransfer kIntText = GenTransfer::IntText;
inline constexpr GenTransfer kIndex = GenTransfer::Index;
inline constexpr GenTransfer kIndexPlus1 = GenTransfer::IndexPlus1;
inline constexpr GenTransfer kIndexMinus1 = GenTransfer::IndexMinus1;
inline constexpr GenTransfer kCheck = GenTransfer::Check;
inline constexpr GenControl kFloatEdit = GenControl::Float;

/// A page (no buttons, a child) or a one-page dialog (with 998 "&OK" and 999 "&Cancel" at the
/// top right).
tav::res::DialogTemplate page(unsigned id, const char* caption, int cx, int cy);
tav::res::DialogTemplate dialog(unsigned id, const char* caption, int cx, int cy);
/// The label of an input; `required` marks it with the notify style.
tav::res::DialogControl label(int x, int y, int cx, const char* text, bool required = false);
tav::res::DialogControl edit(int id, int x, int y, int cx, bool readOnly = false);
/// The empty unit label of a quantity (42001 + code).
tav::res::DialogControl unit(int quantity, int x, int y);
tav::res::DialogControl list(int id, int x, int y, int cx, int dropped = 80);
tav::res::DialogControl check(int id, int x, int y, int cx, const char* text);
tav::res::DialogControl radio(int id, int x, int y, int cx, const char* text, bool first);
tav::res::DialogControl group(int x, int y, int cx, int cy, const char* text);

/// One labelled field of a one-page record dialog laid out in rows; a heading, when given,
/// stands on its own row above it.
struct Row
{
    GenField field;
    const char* label;
    bool required = false;
    const char* heading = nullptr;
    bool readOnly = false;      ///< a result the engine calculates
    const char* note = nullptr; ///< a static text to the right of the unit label
    /// The captions of a radio group, separated by '|': the buttons take the field's control
    /// id and those after it, one row each, under the label as the group's caption.
    const char* radios = nullptr;
};
/// Lays the rows out top to bottom from `top` in columns of `perColumn` rows: label, edit (or
/// list, or check box) and the unit label of its quantity.
void layoutRows(tav::res::DialogTemplate& t, const std::vector<Row>& rows, int top, int perColumn);
/// The fields of the rows, in the order given (the exchange order).
std::vector<GenField> fieldsOf(const std::vector<Row>& rows);

/// The controls of the fields in a grid that runs down each column of `perColumn` cells from
/// (x, y): a cell is its label (right-aligned, `labelWidth` wide; none for 0 or an empty label)
/// and its edit, list or check box, `width` wide; columns lie `columnStep` apart, rows `rowStep`.
/// An edit of a quantity gets the quantity's unit label at its right.
void grid(tav::res::DialogTemplate& t,
          const std::vector<GenField>& fields,
          const std::vector<std::string>& labels,
          int x,
          int y,
          int perColumn,
          int labelWidth,
          int width,
          int columnStep,
          int rowStep = 13);

/// Keeps OK and Cancel at the top right of the template's width.
void fitButtons(tav::res::DialogTemplate& t);
/// Moves OK and Cancel behind the other controls: they come last in the tab order.
void buttonsLast(tav::res::DialogTemplate& t);

/// The fields of a list of 50 stream or unit ids (16-bit slots at bytes 2 to 100): the
/// all-objects check box at byte 0 (none for an id of 0), the graphics check box at byte 102 and
/// the id edits from `firstEdit`, in that order.
std::vector<GenField> idListFields(int allId, int graphicsId, int firstEdit);
/// Its template: the check boxes at the top left, the heading and the 50 edits in five columns
/// of ten, the ids running down each column.
tav::res::DialogTemplate idListTemplate(unsigned id,
                                        const char* caption,
                                        int cx,
                                        int cy,
                                        int allId,
                                        const char* allText,
                                        int graphicsId,
                                        int firstEdit,
                                        const char* heading);
} // namespace gen

/// Which pages of a sheet the user opened (the first is open from the start).
class GenSheetVisits
{
public:
    GenSheetVisits(BaseSheet& sheet, std::vector<GenPage*> pages);
    ~GenSheetVisits();
    GenSheetVisits(const GenSheetVisits&) = delete;
    GenSheetVisits& operator=(const GenSheetVisits&) = delete;
    /// The members of every page never opened are loaded again from the record.
    void restoreUnvisited(const void* record);

private:
    std::vector<GenPage*> m_pages;
    std::vector<bool> m_visited;
    QMetaObject::Connection m_link;
};

/// Shows a one-page dialog on the record: 1 after OK with the record rewritten, else 0 with
/// every byte as it was (also when the dialog cannot be made).
template <class Dlg>
int RunGenDialog(void* record, int unitId, unsigned accessMode)
{
    try {
        Dlg dlg(unitId, accessMode);
        dlg.binding().Load(record);
        if (dlg.DoModal() != 1)
            return 0;
        dlg.binding().Store(record);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

/// The same for a sheet, whose `pages()` lists its pages in order.
template <class Sheet>
int RunGenSheet(void* record, int unitId, unsigned accessMode)
{
    try {
        Sheet sheet(unitId, accessMode);
        // The pages were made when the sheet added them: their controls take the record's
        // values now.
        for (GenPage* page : sheet.pages()) {
            page->binding().Load(record);
            page->UpdateData(false);
        }
        GenSheetVisits visits(sheet, sheet.pages());
        if (sheet.DoModal() != 1)
            return 0;
        // A page the user never opened gives back what it was given.
        visits.restoreUnvisited(record);
        for (GenPage* page : sheet.pages())
            page->binding().Store(record);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

/// Runs a dialog entry on a zeroed record of the key's size, as item 123, editable.
int RunGenTest(int (*entry)(void*, int, unsigned), std::size_t recordSize);

/// Notes a dialog entry for its keyword of the previous engine's form table, which
/// `InstallGenDialogs` binds it to.
bool BindGenDialog(const char* entryName, int (*entry)(void*, int, unsigned));

} // namespace vq4
