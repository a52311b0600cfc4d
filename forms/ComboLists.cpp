// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Combo boxes of forms that the program fills.
#include "forms/ComboLists.h"

#include "engine/balances.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "forms/ActionView.h"
#include "forms/CMyServer.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

using tav::ActionObject;
using tav::ActionView;

/// The integer at the start of a text (0 when none).
int leadingInt(const std::string& text)
{
    // atoi skips leading blanks and stops at the first character that is no digit, so "12 Feed"
    // gives 12. Texts without a number give 0, which the callers treat as no unit, stream or
    // parameter.
    return std::atoi(text.c_str());
}

/// The first line of a combo box's item list: its descriptor.
std::string descriptorOf(ActionObject* ob)
{
    const std::string list = ob->textList();
    const std::size_t end = list.find_first_of("\r\n");
    // When the list is one line without a line end, end is npos and substr returns the whole text.
    return list.substr(0, end);
}

// A combo box with an empty item list has no descriptor, so the three actions leave it as it is.
bool isMarkedCombo(ActionObject* ob)
{
    return ob->isComboBox() && !ob->textList().empty();
}

// The test looks for a part of the text, so the X keywords "EqpStrX" and "StrEqpX" pass too,
// wherever they stand in the descriptor.
bool isParameterDescriptor(const std::string& d)
{
    return d.find("EqpStr") != std::string::npos || d.find("StrEqp") != std::string::npos;
}

/// Fills a combo box with "<None>" and the job's components; selects value (0 beyond the list).
void fillComponents(ActionObject* ob, long value)
{
    ob->resetContent();
    ob->addString("<None>", 0);
    const short n = No_Of_Components();
    // Items are numbered from 1 because 0 is "<None>", while the engine counts positions from 0;
    // hence the i - 1 in the name call.
    for (short i = 1; i <= n; ++i) {
        char name[40] = "";
        Get_Compi_Name(short(i - 1), name);
        char text[80];
        std::snprintf(text, sizeof text, "%2d %s", int(i), name);
        ob->addString(text, i);
    }
    // With 5 components a value of 7 selects "<None>". A negative value is passed on unchanged.
    ob->setValue(value > n ? 0 : value);
}

// Numbers the items as fillComponents does: 0 for "<None>", then species position i - 1 under item
// i.
void fillSpecies(ActionObject* ob, long value)
{
    ob->resetContent();
    ob->addString("<None>", 0);
    const short n = No_Of_Species();
    for (short i = 1; i <= n; ++i) {
        char name[40] = "";
        Get_Species_Name(short(i - 1), name);
        char text[80];
        std::snprintf(text, sizeof text, "%2d %s", int(i), name);
        ob->addString(text, i);
    }
    ob->setValue(value > n ? 0 : value);
}

// Items are numbered from 0 and there is no "<None>", so the value is the index in the names. With
// null names the box is left empty, but its value is still set.
void fillNames(ActionObject* ob, const std::vector<std::string>* names, long value)
{
    ob->resetContent();
    if (names)
        for (std::size_t i = 0; i < names->size(); ++i)
            ob->addString((*names)[i], long(i));
    ob->setValue(value);
}

void fillUserAdded(ActionObject* ob, long value)
{
    const auto& src = tav::comboListSources();
    ob->resetContent();
    // Both the source and its answer must be there; without an installed source the box shows the
    // same line as for an unloaded library.
    if (src.userAddedLoaded && src.userAddedLoaded()) {
        ob->addString("N/A", 0);
        if (src.userAddedFunctions) {
            long k = 0;
            for (const std::string& name : src.userAddedFunctions())
                ob->addString(name, ++k);
        }
        ob->setValue(value);
    } else {
        ob->addString("usradd.dll is not loaded", 0);
        // The old value is dropped here, since the box's one item is number 0.
        ob->setValue(0);
    }
}

/// What a parameter descriptor says about its form's state.
struct ParameterState
{
    // By position: the keyword, then the codes of the mode check, the unit or stream number field,
    // the parameter number field, the component combo box and the overriding stream number field.
    std::string words[6];
    int number = 0;  ///< unit or stream number
    int mode = 0;    ///< 1 stream parameters, else unit parameters
    int current = 0; ///< the number field's value
    ActionObject* numberField = nullptr;
    ActionObject* compCombo = nullptr;
};

// Each part of the state is optional. A word that the descriptor lacks stays empty, find then
// gives null, and the default of that part remains.
ParameterState readParameterState(ActionView* view, const std::string& descriptor)
{
    ParameterState s;
    std::istringstream in(descriptor);
    for (std::string& w : s.words) {
        in >> w;
        // A longer code is looked up by its first 31 characters.
        if (w.size() > 31)
            w.resize(31);
    }
    auto find = [view](const std::string& code) {
        return code.empty() ? nullptr : view->objectByCode(code);
    };
    if (ActionObject* unit = find(s.words[2]))
        s.number = leadingInt(unit->text());
    if (ActionObject* check = find(s.words[1]))
        s.mode = int(check->value());
    // The StrEqp keywords turn the check round: 0 or no check means stream parameters, any other
    // value unit parameters. For the EqpStr keywords the check's value is the mode itself.
    if (descriptor.find("StrEqp") != std::string::npos)
        s.mode = s.mode == 0 ? 1 : 0;
    // A positive number in this field wins over both the check and the unit number: "7" gives mode
    // 1 and number 7. It must therefore come after them.
    if (ActionObject* over = find(s.words[5])) {
        const int n = leadingInt(over->text());
        if (n > 0) {
            s.mode = 1;
            s.number = n;
        }
    }
    s.numberField = find(s.words[3]);
    if (s.numberField)
        s.current = leadingInt(s.numberField->text());
    s.compCombo = find(s.words[4]);
    return s;
}

/// The stream parameter file of a descriptor ("StrParX.sf" for the X keywords).
std::string streamParameterFile(const std::string& keyword)
{
    const bool x = keyword == "EqpStrX" || keyword == "StrEqpX";
    return Get_Prog_File(x ? "StrParX.sf" : "StrPar.sf");
}

// Refills one parameter list in one of three ways: just "<None>" without a unit or stream, the
// lines of the parameter file for a stream, or the engine's items for a unit. The selection comes
// from the number field, not from the box's own value.
void fillParameters(ActionView* view,
                    ActionObject* ob,
                    const std::string& descriptor,
                    bool updating)
{
    const ParameterState s = readParameterState(view, descriptor);
    if (s.number < 1) {
        ob->resetContent();
        ob->addString("<None>", 0);
        ob->setValue(0);
        return;
    }
    if (s.mode == 1) {
        // A negative number also holds a component, so the component combo box is filled along
        // with the list. For -203 the rest of 203 by 200 selects component 3.
        if (s.current < 0 && s.compCombo)
            fillComponents(s.compCombo, std::abs(s.current) % 200);
        ob->resetContent();
        // When the file cannot be opened the list stays empty, and the value is still set below.
        if (std::FILE* f =
                std::fopen(tav::resolveCase(streamParameterFile(s.words[0])).c_str(), "r")) {
            char line[MaxInputLine + 2];
            for (;;) {
                // A result of 0 or less ends the reading only at the end of the file; elsewhere
                // the loop goes on with the next line.
                if (fgetline(f, line) > 0) {
                    const int number = leadingInt(line);
                    std::string text = line;
                    // For per-component parameters the first four characters are blanked, so that
                    // the number does not show; the item still carries it. The min keeps the
                    // replacement inside a shorter line.
                    if (number >= 200)
                        text.replace(0, std::min<std::size_t>(4, text.size()),
                                     std::min<std::size_t>(4, text.size()), ' ');
                    ob->addString(text, number);
                } else if (std::feof(f)) {
                    break;
                }
            }
            std::fclose(f);
        }
        int parameter = s.current;
        int component = 0;
        // The box lists parameters without their component, so a stored -203 must become 400
        // before it can be selected.
        if (s.current < 0)
            tav::decodeParameterNumber(s.current, parameter, component);
        ob->setValue(parameter);
        return;
    }
    ob->resetContent();
    ob->addString("<None>", 0);
    // GetEqpItems writes into these buffers through the pointers in lines, so storage must not be
    // resized while lines is in use.
    std::vector<std::string> storage(300, std::string(81, '\0'));
    std::vector<char*> lines(300);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = storage[i].data();
    const short n = GetEqpItems(short(s.number), lines.data());
    for (short i = 0; i < n && i < 300; ++i) {
        const int number = leadingInt(lines[std::size_t(i)]);
        // Rows that do not start with a positive number are left out of the list.
        if (number > 0)
            ob->addString(lines[std::size_t(i)], number);
    }
    // A negative number is the stream form and names no unit parameter. On an update, as after a
    // switch from stream to unit, it selects "<None>"; on the first load it is passed on as it
    // stands.
    ob->setValue(updating && s.current < 0 ? 0 : s.current);
}

} // namespace

namespace tav {

// The object is built at the first call, so owners can install their sources even while other
// static objects are being initialised.
ComboListSources& comboListSources()
{
    static ComboListSources sources;
    return sources;
}

// Parameter 400 with component 3 is stored as 200 - 400 - 3 = -203. Below 200 the parameter is
// stored as it is and the component is dropped.
int storedParameterNumber(int parameter, int component)
{
    return parameter < 200 ? parameter : 200 - parameter - component;
}

// Undoes storedParameterNumber: -203 gives a = 203, component 3 and parameter 203 - 3 + 200 = 400.
// This works for parameters that are multiples of 200 and components from 1 to 199; a larger
// component would run into the next parameter.
void decodeParameterNumber(int stored, int& parameter, int& component)
{
    const int a = std::abs(stored);
    component = a % 200;
    parameter = a - component + 200;
}

int loadCompList(FormControl* control)
{
    // While this is set saveVarNo returns at once, so that filling a list cannot write a half-set
    // choice into a number field. It must be cleared on every way out.
    CompListLoading = 1;
    ActionView* view = actionViewOf(control);
    if (view) {
        const auto& src = comboListSources();
        for (ActionObject* ob : view->objects()) {
            if (!isMarkedCombo(ob))
                continue;
            const std::string d = descriptorOf(ob);
            const long value = ob->value();
            // The first keyword found decides. The "<" belongs to the mixing-rule keywords:
            // without it "ldensmixrule" would also be found inside "elecldensmixrule".
            if (d.find("CompList") != std::string::npos)
                fillComponents(ob, value);
            else if (d.find("SpeciesList") != std::string::npos)
                fillSpecies(ob, value);
            else if (isParameterDescriptor(d))
                fillParameters(view, ob, d, false);
            else if (d.find("usraddfunclist") != std::string::npos)
                fillUserAdded(ob, value);
            else if (d.find("<ldensmixrule>") != std::string::npos)
                fillNames(ob, src.liqDensityMix, value);
            else if (d.find("<elecldensmixrule>") != std::string::npos)
                fillNames(ob, src.elecLiqDensityMix, value);
            else if (d.find("<lviscmixrule>") != std::string::npos)
                fillNames(ob, src.liqViscosityMix, value);
            else if (d.find("<eleclviscmixrule>") != std::string::npos)
                fillNames(ob, src.elecLiqViscosityMix, value);
        }
    }
    CompListLoading = 0;
    return 1;
}

// Refills the parameter lists alone, after the unit, stream or check they depend on has changed;
// the other lists do not depend on such fields.
int updateCombo(FormControl* control)
{
    ActionView* view = actionViewOf(control);
    if (!view)
        return 1;
    for (ActionObject* ob : view->objects()) {
        if (!isMarkedCombo(ob))
            continue;
        const std::string d = descriptorOf(ob);
        if (isParameterDescriptor(d))
            fillParameters(view, ob, d, true);
    }
    return 1;
}

int saveVarNo(FormControl* control)
{
    if (CompListLoading)
        return 1;
    ActionView* view = actionViewOf(control);
    if (!view)
        return 1;
    for (ActionObject* ob : view->objects()) {
        if (!isMarkedCombo(ob))
            continue;
        const std::string d = descriptorOf(ob);
        if (!isParameterDescriptor(d))
            continue;
        const ParameterState s = readParameterState(view, d);
        // Without a unit or stream the list holds just "<None>", so the number field keeps its
        // text.
        if (s.number <= 0 || !s.numberField)
            continue;
        int stored = 0;
        if (s.mode == 1) {
            const int p = int(ob->value());
            int c = s.compCombo ? int(s.compCombo->value()) : 0;
            // The component is held between 0 and the job's count, since a value outside it would
            // change the parameter that the stored number decodes to.
            c = std::clamp(c, 0, int(No_Of_Components()));
            stored = storedParameterNumber(p, c);
        } else {
            // Negative numbers are kept for stream parameters, so a unit parameter is stored as 0
            // at the least.
            stored = std::max(0, int(ob->value()));
        }
        s.numberField->setText(std::to_string(stored));
    }
    return 1;
}

} // namespace tav
