// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The generated dialogs' frame: templates and list data, field binding, caption and runs.
#include "previous/dlggen4/gui/GenFrame.h"

#include "compdb/NkCompArray.h"
#include "editkit/gui/NkEdit.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/legacycalc/SpreadsheetForms.h"

#include <QComboBox>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace vq4 {
namespace {

// Builds dialogs from data: templates, list items and field tables go in, and a working dialog or
// page comes out. The install functions run once through MakeGenTemplates, filling the template
// store, this map of list items (keyed by template and control id) and the table of entry names. A
// GenBinding then loads values from the record, attaches list items and typed controls to the
// form, exchanges values with the widgets and stores them back. Attach has to come before the
// first exchange, or the lists are still empty. The layout helpers turn rows or grids of fields
// into placed controls.
std::map<std::pair<unsigned, int>, std::vector<std::string>>& genLists()
{
    static std::map<std::pair<unsigned, int>, std::vector<std::string>> lists;
    return lists;
}

/// The first "%u" (or "%s") of a caption format replaced by the text: the caption is never
/// handed to printf, so that a stray directive in it cannot read past the arguments.
std::string fillFirst(std::string format, const char* directive, const std::string& text)
{
    const std::size_t at = format.find(directive);
    // A format without the directive is returned unchanged. The 2 is the length of the directive,
    // so only two-character directives can be passed.
    if (at != std::string::npos)
        format.replace(at, 2, text);
    return format;
}

// Tells Exchange which boxes go through DDX_NkEditText instead of the plain text exchange. A new
// kind of control falls to the default and counts as unchecked until it is listed here.
bool rangeChecked(GenControl c)
{
    switch (c) {
    case GenControl::PosFloat:
    case GenControl::Fraction:
    case GenControl::FRange:
    case GenControl::IRange:
    case GenControl::Temperature:
    case GenControl::Pressure:
        return true;
    default:
        return false;
    }
}

// Makes the widget that will take over the template's box for this field. Null means that the
// template's own widget stays; the binding keeps the null so that its indexes still match the
// fields.
std::unique_ptr<QWidget> makeTypedControl(const GenField& f)
{
    switch (f.control) {
    case GenControl::Plain:
        return nullptr;
    case GenControl::Float:
        return std::make_unique<NkFloatEdit>(f.quantity);
    case GenControl::Int:
        return std::make_unique<NkIntEdit>();
    case GenControl::PosFloat:
        return std::make_unique<NkPosFloatEdit>(f.quantity);
    case GenControl::Fraction:
        return std::make_unique<NkFractionEdit>();
    case GenControl::FRange:
        return std::make_unique<NkFRangeEdit>(f.low, f.high, f.quantity);
    case GenControl::IRange:
        // The limits are held in the field for both range kinds; the casts drop any fraction, so a
        // limit of 2.9 would become 2.
        return std::make_unique<NkIRangeEdit>(long(f.low), long(f.high));
    case GenControl::Temperature:
        return std::make_unique<NkTemperatureEdit>();
    case GenControl::Pressure:
        return std::make_unique<NkPressureEdit>();
    case GenControl::Components:
        return std::make_unique<CompPosComboBox>(GetCompArray());
    case GenControl::Species:
        return std::make_unique<CompPosComboBox>(GetElecArray());
    }
    return nullptr;
}

} // namespace

static std::vector<unsigned>& genRefused()
{
    static std::vector<unsigned> refused;
    return refused;
}

const std::vector<unsigned>& GenTemplatesRefused()
{
    return genRefused();
}

bool AddGenTemplate(tav::res::DialogTemplate dialog, std::vector<GenListData> lists)
{
    // The id is read first because the template is moved away in the next statement, and a refusal
    // still has to name it.
    const unsigned id = dialog.id;
    if (!AddVQ4DialogTemplate(std::move(dialog))) {
        genRefused().push_back(id);
        return false;
    }
    // Reached only for an accepted template, so a duplicate id cannot replace the items of the
    // template already there. Two entries for the same control leave the later one.
    for (auto& l : lists)
        genLists()[{id, l.controlId}] = std::move(l.items);
    return true;
}

// Returns null when the template gave no items for the control. The pointer stays good while more
// templates are added, because std::map does not move its elements.
const std::vector<std::string>* GenListItems(unsigned templateId, int controlId)
{
    const auto it = genLists().find({templateId, controlId});
    return it == genLists().end() ? nullptr : &it->second;
}

// Does nothing once the exchange has failed or when the id is not a combo box, so the index keeps
// its value. Saving with nothing chosen gives -1. Showing an index outside the list clears the
// choice: with three items, 3 becomes -1.
void DDX_CBIndex(tav::res::DataExchange& dx, int id, int& index)
{
    if (dx.failed())
        return;
    auto* combo = dx.dialog().itemAs<QComboBox>(id);
    if (!combo)
        return;
    if (dx.saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Unit 0 means no unit, and the caption stays as it is. A caption with its own "%u" gets the
// number there; any other is put into the resource format. With the fallback format, unit 12 and
// caption "Pump" give "Unit: 12 - Pump".
std::string GenCaption(const std::string& templateCaption, int unitId)
{
    if (unitId == 0)
        return templateCaption;
    const std::string number = std::to_string(unsigned(unitId));
    if (templateCaption.find("%u") != std::string::npos)
        return fillFirst(templateCaption, "%u", number);
    std::string format = tav::res::loadString(43390);
    if (format.empty())
        format = "Unit: %u - %s";
    // The number goes in first and the caption last, so nothing inside the caption is searched for
    // a directive.
    return fillFirst(fillFirst(format, "%u", number), "%s", templateCaption);
}

// Fields, values and controls run in parallel: index i means the same field in all three, which
// Load, Attach and Exchange rely on. Nulls from makeTypedControl are therefore pushed as well.
GenBinding::GenBinding(unsigned templateId, const GenField* fields, std::size_t count)
    : m_templateId(templateId)
    , m_fields(fields, fields + count)
    , m_values(count)
{
    for (const GenField& f : m_fields)
        m_controls.push_back(makeTypedControl(f));
    // Texts start empty and choices with nothing chosen (check boxes unchecked).
    for (std::size_t i = 0; i < count; ++i)
        if (m_fields[i].transfer == GenTransfer::Check)
            m_values[i].choice = 0;
}

GenBinding::~GenBinding() = default;

// Fills the values alone; the widgets show them after the next exchange that is not saving.
void GenBinding::Load(const void* record)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        LoadGenField(record, m_fields[i], m_values[i]);
}

// Writes every bound field, changed or not, from the values. Widgets are not read here, so a
// saving exchange must have run before.
void GenBinding::Store(void* record) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        StoreGenField(record, m_fields[i], m_values[i]);
}

// Searches by control id and returns the first match, or null when no field has that id. For a
// radio group this is the id of its first button.
GenValue* GenBinding::valueOf(int controlId)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].controlId == controlId)
            return &m_values[i];
    return nullptr;
}

// Connects the binding to a form whose widgets already exist. It must run before values are shown:
// with an empty list, DDX_CBIndex would turn every index into -1.
void GenBinding::Attach(tav::res::ResourceDialog* form)
{
    // The template's lists get their items first; a component list fills itself.
    for (const auto& [key, items] : genLists()) {
        if (key.first != m_templateId)
            continue;
        if (auto* combo = form->itemAs<QComboBox>(key.second)) {
            // Clearing first keeps the items from doubling when the form already holds some.
            combo->clear();
            for (const std::string& item : items)
                combo->addItem(QString::fromStdString(item));
        }
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QWidget* c = m_controls[i].get();
        // A null control fails both casts, so a plain field keeps the template's widget.
        if (auto* edit = dynamic_cast<::NkEdit*>(c))
            edit->SubclassDlgItem(unsigned(m_fields[i].controlId), form);
        else if (auto* combo = dynamic_cast<NkComboBox*>(c))
            combo->SubclassDlgItem(unsigned(m_fields[i].controlId), form);
    }
}

// Moves values between widgets and m_values in the direction that dx carries; the record is not
// touched. The field's transfer selects text or choice, and for a choice the template decides
// which widget is meant.
void GenBinding::Exchange(tav::res::DataExchange& dx)
{
    const tav::res::DialogTemplate& t = dx.dialog().dialogTemplate();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const GenField& f = m_fields[i];
        GenValue& v = m_values[i];
        switch (f.transfer) {
        case GenTransfer::Text:
        case GenTransfer::IntText:
        case GenTransfer::String:
            if (rangeChecked(f.control))
                DDX_NkEditText(dx, f.controlId, v.text);
            else
                tav::res::DDX_Text(dx, f.controlId, v.text);
            // A character field may take more characters than it stores: `high` limits them.
            if (f.transfer == GenTransfer::String && f.high > 0)
                tav::res::DDV_MaxChars(dx, f.controlId, v.text, int(f.high));
            break;
        case GenTransfer::Index:
        case GenTransfer::IndexPlus1:
        case GenTransfer::IndexMinus1:
        case GenTransfer::Check: {
            const tav::res::DialogControl* c = t.control(f.controlId);
            // A control missing from the template is treated as a combo box, and DDX_CBIndex
            // returns quietly when the form has none with that id.
            const tav::res::Ctl kind = c ? c->kind : tav::res::Ctl::ComboBox;
            if (kind == tav::res::Ctl::Radio)
                tav::res::DDX_Radio(dx, f.controlId, v.choice);
            else if (kind == tav::res::Ctl::CheckBox)
                tav::res::DDX_Check(dx, f.controlId, v.choice);
            else
                DDX_CBIndex(dx, f.controlId, v.choice);
            break;
        }
        }
    }
}

// GenTemplate is called in the base initializer because the templates have to be made before
// BaseDlg is given the id.
GenDlg::GenDlg(
    unsigned templateId, unsigned accessMode, int unitId, const GenField* fields, std::size_t count)
    : BaseDlg(GenTemplate(templateId), accessMode)
    , m_unitId(unitId)
    , m_binding(templateId, fields, count)
{}

GenDlg::~GenDlg() = default;

void GenDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    m_binding.Exchange(dx);
}

bool GenDlg::OnInitDialog()
{
    // Lists and typed controls must be in place before the base initialization, which may already
    // show values.
    m_binding.Attach(this);
    const bool result = BaseDlg::OnInitDialog();
    // The title is rewritten after the base call, from the caption that the window has by then.
    if (m_unitId != 0)
        setWindowTitle(QString::fromStdString(GenCaption(windowTitle().toStdString(), m_unitId)));
    return result;
}

// Mode 2 is only the starting value; the sheets replace it with SetAccessMode before adding the
// page.
GenPage::GenPage(unsigned templateId, const GenField* fields, std::size_t count)
    : BasePage(GenTemplate(templateId), 2)
    , m_binding(templateId, fields, count)
{}

GenPage::~GenPage() = default;

void GenPage::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    m_binding.Exchange(dx);
}

bool GenPage::OnInitDialog()
{
    m_binding.Attach(this);
    return BasePage::OnInitDialog();
}

namespace gen {

using tav::res::Ctl;

// A page is a child form and gets no OK or Cancel, unlike the result of dialog().
tav::res::DialogTemplate page(unsigned id, const char* caption, int cx, int cy)
{
    tav::res::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    t.style = tav::res::DsChild;
    return t;
}

// OK and Cancel carry the ids 998 and 999, by which layoutRows, fitButtons and buttonsLast find
// them again. They are placed from the right edge, so a width of 159 puts them at 49 and 104.
// Changing cx later calls for fitButtons.
tav::res::DialogTemplate dialog(unsigned id, const char* caption, int cx, int cy)
{
    tav::res::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    t.controls.push_back({998, Ctl::DefButton, cx - 110, 4, 50, 14, tav::res::CsTabStop, "&OK"});
    t.controls.push_back({999, Ctl::Button, cx - 55, 4, 50, 14, tav::res::CsTabStop, "&Cancel"});
    return t;
}

// The text is 8 high and starts 2 lower, which centers it on a box 12 high at the same y. All
// labels share id 65535, so none can be addressed by id. A required label is marked by the notify
// style.
tav::res::DialogControl label(int x, int y, int cx, const char* text, bool required)
{
    return {65535,
            Ctl::Static,
            x,
            y + 2,
            cx,
            8,
            required ? unsigned(tav::res::CsNotify) : unsigned(tav::res::CsNone),
            text};
}

tav::res::DialogControl edit(int id, int x, int y, int cx, bool readOnly)
{
    unsigned style = tav::res::CsBorder | tav::res::CsTabStop | tav::res::CsAutoHScroll;
    if (readOnly)
        style |= tav::res::CsReadOnly;
    return {id, Ctl::Edit, x, y, cx, 12, style, ""};
}

// The id carries the quantity: quantity 3 would give 42004. Two boxes with the same quantity in
// one template thus have unit labels with the same id. The text is left empty here.
tav::res::DialogControl unit(int quantity, int x, int y)
{
    return {42001 + quantity, Ctl::Static, x, y + 2, 48, 8, tav::res::CsNone, ""};
}

// The height given is that of the opened list, not of the closed box.
tav::res::DialogControl list(int id, int x, int y, int cx, int dropped)
{
    return {
        id, Ctl::ComboBox, x, y, cx, dropped, unsigned(tav::res::CsVScroll | tav::res::CsTabStop),
        ""};
}

tav::res::DialogControl check(int id, int x, int y, int cx, const char* text)
{
    return {id, Ctl::CheckBox, x, y, cx, 10, tav::res::CsTabStop, text};
}

// The group style on the first button starts a new group; the following buttons go without it and
// so belong to the same one.
tav::res::DialogControl radio(int id, int x, int y, int cx, const char* text, bool first)
{
    return {id,
            Ctl::Radio,
            x,
            y,
            cx,
            10,
            first ? unsigned(tav::res::CsGroup | tav::res::CsTabStop)
                  : unsigned(tav::res::CsTabStop),
            text};
}

tav::res::DialogControl group(int x, int y, int cx, int cy, const char* text)
{
    return {65535, Ctl::GroupBox, x, y, cx, cy, tav::res::CsNone, text};
}

void layoutRows(tav::res::DialogTemplate& t, const std::vector<Row>& rows, int top, int perColumn)
{
    constexpr int labelWidth = 100, editWidth = 60, rowHeight = 14, noteWidth = 110;
    // A column with notes is wider by the notes' width.
    const bool notes = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.note; });
    // A single note widens all columns, from 220 to 330, so that they stay evenly spaced.
    const int columnWidth = notes ? 220 + noteWidth : 220;
    int line = 0;
    for (const Row& r : rows) {
        if (r.radios) {
            // A radio group stays in one column with its heading: it starts a new one when it
            // does not fit.
            const int rowsOfGroup =
                2 + (r.heading ? 1 : 0) +
                int(std::count(r.radios, r.radios + std::strlen(r.radios), '|'));
            if (line % perColumn != 0 && line % perColumn + rowsOfGroup > perColumn)
                line += perColumn - line % perColumn;
        }
        if (r.heading) {
            const int x = 6 + (line / perColumn) * columnWidth;
            t.controls.push_back(label(x, top + (line % perColumn) * rowHeight, 200, r.heading));
            ++line;
        }
        // Worked out again after the heading, which may have taken the last line of a column.
        const int x = 6 + (line / perColumn) * columnWidth;
        const int y = top + (line % perColumn) * rowHeight;
        ++line;
        const GenField& f = r.field;
        if (r.radios) {
            // The group's caption on its own row, one button a row under it.
            t.controls.push_back(label(x, y, 200, r.label, r.required));
            const std::string captions = r.radios;
            int id = f.controlId;
            // The buttons take consecutive ids from the field's id on, so the ids after it must be
            // kept free. "A|B|C" is cut at 0, 2 and 4, and then from is 6, past the size of 5,
            // which ends the loop. Comparing with <= makes a trailing bar yield one more, blank
            // button.
            for (std::size_t from = 0; from <= captions.size(); ++id) {
                std::size_t to = captions.find('|', from);
                if (to == std::string::npos)
                    to = captions.size();
                const int bx = 6 + (line / perColumn) * columnWidth;
                const int by = top + (line % perColumn) * rowHeight;
                ++line;
                t.controls.push_back(radio(id, bx + 8, by, labelWidth + editWidth,
                                           captions.substr(from, to - from).c_str(),
                                           id == f.controlId));
                from = to + 1;
            }
            continue;
        }
        if (f.transfer == GenTransfer::Check) {
            t.controls.push_back(check(f.controlId, x, y, labelWidth + editWidth, r.label));
            continue;
        }
        // Within a column the box starts at x + 100 and is 60 wide, the unit runs from x + 162 to
        // x + 210 and a note from x + 214 to x + 324, just inside the widened column.
        t.controls.push_back(label(x, y, labelWidth - 2, r.label, r.required));
        if (f.transfer == GenTransfer::Text || f.transfer == GenTransfer::IntText ||
            f.transfer == GenTransfer::String) {
            t.controls.push_back(edit(f.controlId, x + labelWidth, y, editWidth, r.readOnly));
            // Quantity 0 stands for no unit label.
            if (f.quantity != 0)
                t.controls.push_back(unit(f.quantity, x + labelWidth + editWidth + 2, y));
        } else {
            t.controls.push_back(list(f.controlId, x + labelWidth, y, editWidth + 50, 100));
        }
        if (r.note)
            t.controls.push_back(label(x + 214, y, noteWidth, r.note));
    }
    // Rounds up: 49 lines at 20 a column give (49 + 19) / 20 = 3 columns.
    const int columns = (line + perColumn - 1) / perColumn;
    t.cx = std::max(t.cx, 12 + columns * columnWidth);
    t.cy = std::max(t.cy, top + std::min(line, perColumn) * rowHeight + 8);
    // The buttons stay at the top right of the widened dialog.
    for (auto& c : t.controls) {
        if (c.id == 998)
            c.x = t.cx - 110;
        if (c.id == 999)
            c.x = t.cx - 55;
    }
}

// Keeps the order of the rows, so a row and its field have the same index.
std::vector<GenField> fieldsOf(const std::vector<Row>& rows)
{
    std::vector<GenField> fields;
    for (const Row& r : rows)
        fields.push_back(r.field);
    return fields;
}

// Fills column by column. With 10 a column, field 23 lands in column 2 at row 3, that is at x + 2
// * columnStep and y + 3 * rowStep. Labels match fields by position; a field beyond the last label
// gets none.
void grid(tav::res::DialogTemplate& t,
          const std::vector<GenField>& fields,
          const std::vector<std::string>& labels,
          int x,
          int y,
          int perColumn,
          int labelWidth,
          int width,
          int columnStep,
          int rowStep)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const GenField& f = fields[i];
        const int cx = x + int(i) / perColumn * columnStep;
        const int cy = y + int(i) % perColumn * rowStep;
        const std::string text = i < labels.size() ? labels[i] : std::string();
        if (f.transfer == GenTransfer::Check) {
            t.controls.push_back(check(f.controlId, cx, cy, labelWidth + width, text.c_str()));
            continue;
        }
        if (labelWidth > 0 && !text.empty())
            t.controls.push_back(label(cx, cy, labelWidth - 2, text.c_str()));
        const int at = cx + labelWidth;
        if (f.transfer == GenTransfer::Text || f.transfer == GenTransfer::IntText ||
            f.transfer == GenTransfer::String) {
            t.controls.push_back(edit(f.controlId, at, cy, width));
            if (f.quantity != 0)
                t.controls.push_back(unit(f.quantity, at + width + 2, cy));
        } else {
            t.controls.push_back(list(f.controlId, at, cy, width, 100));
        }
    }
}

// Needed after cx is changed by hand; layoutRows already does the same for its own widening.
void fitButtons(tav::res::DialogTemplate& t)
{
    for (auto& c : t.controls) {
        if (c.id == 998)
            c.x = t.cx - 110;
        if (c.id == 999)
            c.x = t.cx - 55;
    }
}

// Moves OK and Cancel behind the other controls. The partition has to be stable, so that the order
// of the rest, and of the two buttons, is kept.
void buttonsLast(tav::res::DialogTemplate& t)
{
    std::stable_partition(
        t.controls.begin(), t.controls.end(),
        [](const tav::res::DialogControl& c) { return c.id != 998 && c.id != 999; });
}

// The record holds 16-bit values: the flag for all at 0, fifty ids at 2 to 100 and the graphics
// flag at 102, so it needs at least 104 bytes. Entry k is at 2k, entry 50 at 100. Without an allId
// the first two bytes have no field.
std::vector<GenField> idListFields(int allId, int graphicsId, int firstEdit)
{
    std::vector<GenField> fields;
    if (allId != 0)
        fields.push_back({0, GenStore::Int16, GenTransfer::Check, allId});
    fields.push_back({102, GenStore::Int16, GenTransfer::Check, graphicsId});
    for (int k = 1; k <= 50; ++k)
        fields.push_back({unsigned(2 * k), GenStore::Int16, GenTransfer::IntText, firstEdit + k - 1,
                          "%4d", 0, GenControl::Int});
    return fields;
}

// Stacks the check boxes, the heading and fifty boxes in five columns of ten. The ids must be
// those given to idListFields. With an allId, y goes from 22 to 35, 50 and then 63 for the boxes,
// so the height is at least 63 + 130 + 6 = 199.
tav::res::DialogTemplate idListTemplate(unsigned id,
                                        const char* caption,
                                        int cx,
                                        int cy,
                                        int allId,
                                        const char* allText,
                                        int graphicsId,
                                        int firstEdit,
                                        const char* heading)
{
    // Wide enough for the graphics check box's text in this program's font.
    tav::res::DialogTemplate t = dialog(id, caption, std::max(cx, 160), cy);
    int y = 22;
    if (allId != 0) {
        t.controls.push_back(check(allId, 7, y, 150, allText));
        y += 13;
    }
    t.controls.push_back(check(graphicsId, 7, y, 150, "Select from flowsheet graphics ?"));
    y += 15;
    t.controls.push_back(label(7, y, 120, heading));
    y += 13;
    const std::vector<GenField> fields = idListFields(0, graphicsId, firstEdit);
    // Passing 0 for allId leaves the graphics flag as the one field ahead of the boxes; begin() +
    // 1 skips it, since its check box is already placed.
    grid(t, std::vector<GenField>(fields.begin() + 1, fields.end()), {}, 7, y, 10, 0, 20, 24);
    // Single-line boxes that do not scroll.
    for (auto& c : t.controls)
        if (c.kind == Ctl::Edit)
            c.style &= ~unsigned(tav::res::CsAutoHScroll);
    t.cy = std::max(t.cy, y + 10 * 13 + 6);
    buttonsLast(t);
    return t;
}

} // namespace gen

// Records which pages have been shown, starting with the active one, or the first when none is
// active. The size is taken from m_pages because pages has been moved from, so m_pages must be
// declared before m_visited.
GenSheetVisits::GenSheetVisits(BaseSheet& sheet, std::vector<GenPage*> pages)
    : m_pages(std::move(pages))
    , m_visited(m_pages.size(), false)
{
    const auto visit = [this](int index) {
        // currentChanged reports -1 when no tab is left, and such an index is ignored.
        if (index >= 0 && std::size_t(index) < m_visited.size())
            m_visited[std::size_t(index)] = true;
    };
    visit(sheet.GetActiveIndex() < 0 ? 0 : sheet.GetActiveIndex());
    if (QTabWidget* tabs = sheet.tabs())
        m_link = QObject::connect(tabs, &QTabWidget::currentChanged, tabs, visit);
}

GenSheetVisits::~GenSheetVisits()
{
    // The connected function holds this object's address, so the link must end here in case the
    // tabs live longer.
    QObject::disconnect(m_link);
}

// Reloads the values of pages that were never shown, so that storing them afterwards gives back
// what the record held. Call it before the first Store, while the record is still unchanged.
void GenSheetVisits::restoreUnvisited(const void* record)
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (!m_visited[i])
            m_pages[i]->binding().Load(record);
}

// Opens the dialog on a zeroed record as unit 123 with access mode 2. The record is dropped
// afterwards, so nothing entered is kept; recordSize must cover every field of the dialog.
int RunGenTest(int (*entry)(void*, int, unsigned), std::size_t recordSize)
{
    std::vector<unsigned char> record(recordSize, 0);
    return entry(record.data(), 123, 2);
}

namespace {

/// Every generated dialog's form entry, as its file registered it.
std::vector<std::pair<std::string, int (*)(void*, int, unsigned)>>& genBindings()
{
    static std::vector<std::pair<std::string, int (*)(void*, int, unsigned)>> bindings;
    return bindings;
}

} // namespace

// Only notes the name and the entry, and the result is true in every case. The form dialogs learn
// of it later, in InstallGenDialogs.
bool BindGenDialog(const char* entryName, int (*entry)(void*, int, unsigned))
{
    genBindings().emplace_back(entryName, entry);
    return true;
}

void MakeGenTemplates()
{
    // Once per process: a second run would find every id taken and count it refused.
    static bool made = false;
    if (made)
        return;
    // Set before the loop, so that an install function which came back here through GenTemplate
    // would return at once instead of starting over.
    made = true;
    for (const auto install : GenDialogInstalls)
        (void)install();
}

// Gives back the id unchanged. It exists so that a constructor can make the templates and pass the
// id on in one expression.
unsigned GenTemplate(unsigned templateId)
{
    MakeGenTemplates();
    return templateId;
}

// Templates come first because the install functions also fill the bindings. Returns how many
// entries SetSSFormDialog accepted; calling it again registers the same entries without adding new
// ones.
int InstallGenDialogs()
{
    MakeGenTemplates();
    int bound = 0;
    for (const auto& [name, entry] : genBindings())
        bound += SetSSFormDialog(name.c_str(), entry) ? 1 : 0;
    return bound;
}

} // namespace vq4
