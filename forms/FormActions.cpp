// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run, stop, component-view, browse, experimental-data and kettle-default actions.
#include "forms/FormActions.h"

#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/balances.h"
#include "engine/casefiles.h"
#include "engine/utilities.h"
#include "forms/ActionView.h"
#include "forms/CMyServer.h"
#include "forms/CompListActions.h"
#include "forms/CompListText.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "units/StandardUnitSets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

/// Message shown when no component is selected for viewing, plotting or printing.
constexpr short MsgSelectComponent = 4120;

/// Run state of the screen window while RunSim runs a simulation.
constexpr long RunInProgress = 11;

/// The id of the component selected in the form's component list (0 when none).
short selectedComponent(tav::FormControl* control)
{
    tav::ActionObject* box = tav::FindCompSelBox(tav::actionViewOf(control), nullptr);
    const std::string line = box ? box->selectedText() : std::string();
    if (line.empty())
        return 0;
    char word[tav::MaxListWord + 1] = "";
    std::sscanf(line.c_str(), "%51s", word);
    return DecodeCompID(word);
}

int componentAction(tav::FormControl* control, short (*hook)(short))
{
    const short id = selectedComponent(control);
    if (id < 1)
        Disp_Error_Message(MsgSelectComponent);
    else if (hook)
        hook(id);
    return 1;
}

/// The object whose code name is the button's code name less its first `skip` characters.
tav::ActionObject*
targetOfButton(tav::FormControl* control, tav::FormControl*& lastButton, std::size_t skip)
{
    const std::string code = lastButton->codeName();
    lastButton = nullptr;
    tav::ActionView* view = tav::actionViewOf(control);
    if (!view || code.size() < skip)
        return nullptr;
    return view->objectByCode(code.substr(skip));
}

} // namespace

void SetBrowseFolder1(const char* folder)
{
    tav::setFormText(8705, folder ? folder : "");
}

void SetBrowseFolder2(const char* folder)
{
    tav::setFormText(8706, folder ? folder : "");
}

void SetBrowseFolder3(const char* folder)
{
    tav::setFormText(8707, folder ? folder : "");
}

void SetBrowseType1(const char* pattern)
{
    tav::setFormText(8708, pattern ? pattern : "");
}

void SetBrowseType2(const char* pattern)
{
    tav::setFormText(8709, pattern ? pattern : "");
}

void SetBrowseType3(const char* pattern)
{
    tav::setFormText(8710, pattern ? pattern : "");
}

namespace tav {

int runSim(FormControl* control)
{
    if (formLong(7300) == RunInProgress)
        return 1;
    ActionView* view = actionViewOf(control);
    pScrView = view ? view->runView() : nullptr;
    pScrWindow = view ? view->fieldByCode("ScrWindow") : nullptr;
    pOlhWindow = view ? view->fieldByCode("OlhWindow") : nullptr;
    ScrLineCount = 0;
    setFormText(8170, "");
    setFormText(8168, "");
    ScrLineCount = 0;
    setFormLong(8606, 0);
    setFormLong(7300, RunInProgress);
    if (pScrWindow)
        pScrWindow->refresh();
    if (pOlhWindow)
        pOlhWindow->refresh();

    const short mode = short(formLong(7001));
    const long count = std::clamp(formLong(7002), 0L, 32000L);
    char buffer[1000];
    std::snprintf(buffer, sizeof buffer, "%s", formText(8171).c_str());
    std::vector<short> units(32000, 0);
    char word[MaxInputLine + 2];
    for (long i = 0; i < count; ++i) {
        if (!popkey(buffer, word))
            word[0] = '\0';
        const int n = std::abs(std::atoi(word));
        if (n > 0)
            units[std::size_t(i)] = short(n);
    }
    if (ptr_RunTavrinoSimulation)
        ptr_RunTavrinoSimulation(units.data(), short(count), mode);
    setFormLong(7300, 0);
    return 1;
}

int stopSim(FormControl*)
{
    setFormLong(8606, 100);
    return 1;
}

int inactiveAction(FormControl* control)
{
    (void)actionViewOf(control);
    return 1;
}

int viewComp(FormControl* control)
{
    return componentAction(control, pCompEdit);
}

int plotComp(FormControl* control)
{
    return componentAction(control, pCompPlot);
}

int printComp(FormControl* control)
{
    return componentAction(control, pCompPrint);
}

int browseButton1(FormControl* control, FormControl*& lastButton)
{
    const std::string path = OpenFileDlg(formText(8705), formText(8708).c_str());
    if (path.empty() || !lastButton)
        return 0;
    if (ActionObject* edit = targetOfButton(control, lastButton, 6))
        edit->setText(path);
    return 1;
}

int editExpData(FormControl* control, FormControl*& lastButton)
{
    if (!lastButton)
        return 0;
    if (ActionObject* edit = targetOfButton(control, lastButton, 4)) {
        char path[312];
        std::snprintf(path, sizeof path, "%s", edit->text().c_str());
        if (pEditSpeadExpData)
            pEditSpeadExpData(path);
    }
    return 1;
}

int applyStandardUnitSet(FormControl* control)
{
    const long chosen = formLong(7251);
    const auto& sets = standardUnitSets();
    if (chosen < 1 || chosen > long(sets.size()))
        return 1;
    ENGU u = Ux;
    std::string why;
    if (!applyStandardUnitSet(u, sets[std::size_t(chosen - 1)].name, why))
        return 0;
    const auto& quantities = unitSettingQuantities();
    for (std::size_t i = 0; i < quantities.size(); ++i)
        setFormLong(7002 + int(i), u.*(quantities[i].field));
    setFormText(8001, sets[std::size_t(chosen - 1)].name);
    if (ActionView* view = actionViewOf(control))
        view->refreshAll();
    return 1;
}

int kettleLoadDefault(FormControl* control)
{
    struct Default
    {
        int id;
        double value;
        char kind; ///< 'd' diameter [in], 'l' length [ft], 'n' no unit
    };
    static const Default defaults[] = {
        {6005, 27.0, 'd'},  {6006, 28.97, 'd'}, {6007, 8.0, 'l'},  {6008, 42.0, 'd'},
        {6009, 10.0, 'l'},  {6010, 0.0, 'l'},   {6011, 25.0, 'l'}, {6012, 5.4, 'd'},
        {6013, 0.175, 'd'}, {6014, 12.0, 'l'},  {6015, 4.0, 'd'},  {6016, 0.175, 'd'},
        {6017, 1.5, 'n'},
    };
    for (const Default& d : defaults) {
        double v = d.value;
        if (d.kind == 'd')
            v = Get_Diameter(d.value);
        else if (d.kind == 'l')
            v = Get_Length(d.value);
        setFormDouble(d.id, v);
    }
    setFormLong(7001, 1);
    setFormLong(7002, 2);
    setFormLong(7003, 2);
    setFormLong(7004, 2);
    if (ActionView* view = actionViewOf(control))
        view->refreshAll();
    return 1;
}

} // namespace tav
