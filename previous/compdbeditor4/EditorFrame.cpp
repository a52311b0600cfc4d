// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor's forms, their checks and runner, the caption and write rules.
#include "previous/compdbeditor4/EditorFrame.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <cfloat>
#include <cstdlib>
#include <utility>

namespace vq4 {

EditorForm::EditorForm(std::vector<unsigned> templates, std::string caption, unsigned accessMode)
    : m_templates(std::move(templates))
    , m_caption(std::move(caption))
    , m_accessMode(accessMode)
{}

void EditorForm::addField(unsigned control, FieldKind kind, bool validated, int page)
{
    m_fields.push_back({control, kind, validated, page, std::string()});
}

FormField* EditorForm::field(unsigned control)
{
    for (FormField& f : m_fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

const FormField* EditorForm::field(unsigned control) const
{
    for (const FormField& f : m_fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

std::string& EditorForm::text(unsigned control)
{
    return field(control)->text;
}

FormRunner& EditorFormRunner()
{
    static FormRunner runner;
    return runner;
}

namespace {

/// The range check of the range edits: an empty text passes; the range is shown in the unit the
/// text was entered in.
bool inEditorRange(const FormField& f, int quantity, double low, double high)
{
    if (f.text.find_first_not_of(' ') == std::string::npos)
        return true;
    const double base =
        quantity < 0 ? std::strtod(f.text.c_str(), nullptr) : GetBaseValue(f.text, quantity);
    if (base >= low && base <= high)
        return true;
    double shownLow = low, shownHigh = high;
    if (quantity >= 0) {
        const int option = GetCurEUOpt(quantity);
        shownLow = GetUserValue(low, quantity, option);
        shownHigh = GetUserValue(high, quantity, option);
    }
    PrintfMsgBox(42957, shownLow, shownHigh);
    return false;
}

} // namespace

bool CheckFormField(const FormField& f)
{
    switch (f.kind) {
    case FieldKind::NonNegative:
        return inEditorRange(f, -1, 0.0, double(FLT_MAX));
    case FieldKind::Temperature:
        return inEditorRange(f, EUI_TEMPERATURE, 0.0, 10000.0);
    case FieldKind::Pressure:
        return inEditorRange(f, EUI_PRESSURE, 0.0, 50000.0);
    case FieldKind::GreaterThanZero:
    case FieldKind::GreaterThanZeroOrEmpty: {
        const bool empty = f.text.find_first_not_of(' ') == std::string::npos;
        if (empty && f.kind == FieldKind::GreaterThanZeroOrEmpty)
            return true;
        if (empty || !(std::strtod(f.text.c_str(), nullptr) > 0.0)) {
            PrintfMsgBox(43622);
            return false;
        }
        return true;
    }
    case FieldKind::Float:
    case FieldKind::Integer:
        return true;
    }
    return true;
}

int RunEditorForm(EditorForm& form)
{
    FormRunner& runner = EditorFormRunner();
    if (!runner)
        return 2;
    form.setFailedControl(0);
    for (;;) {
        const int result = runner(form);
        if (result != 1)
            return result;
        bool passed = true;
        for (const FormField& f : form.fields())
            if (f.validated && !CheckFormField(f)) {
                form.setFailedControl(f.control);
                passed = false;
                break;
            }
        if (passed)
            return 1;
    }
}

bool EditorMayWrite(int result, unsigned accessMode)
{
    return result == 1 && (accessMode & 2u) != 0;
}

std::string EditorCaption(const std::string& caption, unsigned id, const std::string& name)
{
    return tav::format(tav::baseString(42990).c_str(), caption.c_str(), id, name.c_str());
}

ComponentPicker& EditorComponentPicker()
{
    static ComponentPicker picker;
    return picker;
}

ItemPicker& EditorItemPicker()
{
    static ItemPicker picker;
    return picker;
}

int RunSelectionList(const std::vector<std::string>& texts,
                     unsigned titleId,
                     unsigned emptyId,
                     int initial,
                     int& chosen)
{
    if (texts.empty()) {
        PrintfMsgBox(emptyId);
        return 3;
    }
    ItemPicker& pick = EditorItemPicker();
    if (!pick)
        return 2;
    const int result = pick(texts, titleId, initial, chosen);
    return result == 1 && chosen >= 0 && chosen < int(texts.size()) ? 1 : 2;
}

std::string RunNameForm(unsigned captionId, unsigned promptId)
{
    // The prompt is the form's caption line; the name is its one field.
    EditorForm form({0}, tav::baseString(captionId) + "\n" + tav::baseString(promptId), 2);
    form.addField(NameFormControl, FieldKind::Float, false);
    if (RunEditorForm(form) != 1)
        return std::string();
    return form.text(NameFormControl);
}

} // namespace vq4
