// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the sensitivity studies and the templates of the study sheet's pages and the
/// plot dialogs.
#include "previous/paramstudy4/StudyTexts.h"

#include "basekit/MsgBoxes.h"
#include "previous/dialogkit4/Resources4.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kStudyEdit = CsBorder | CsTabStop | CsAutoHScroll;
constexpr unsigned kStudyModal = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp;

void addStudyStrings(ResourceModule& m)
{
    const std::pair<unsigned, const char*> strings[] = {
        {42859, "You MUST specify a name for your %s"},
        {43043, "The file   %s\r\ndoes not exist ... TRY AGAIN!"},
        {43071, "Plot Window"},
        {43135, "Simulation did not run to completion"},
        {43315, "The %s --> %s\r\nalready exists ... TRY AGAIN!"},
        {43325, "Confirm your wish to DELETE\r\nthe --> %s\r\nnamed --> %s"},
        {43334, "UnitOp"},
        {43509, "Sensitivity Analysis"},
        {43510, "Copy Sensitivity Analysis"},
        {43511, "DELETE Sensitivity Analysis"},
        {43512, "Edit Sensitivity Analysis"},
        {43513, "Load Sensitivity Analysis"},
        {43514, "New Sensitivity Analysis"},
        {43515, "Give your new Sensitivity Analysis a name"},
        {43516, "Rename Sensitivity Analysis"},
        {43517, "Give your copied Sensitivity Analysis a name"},
        {43518, "There are no Sensitivity Analyses\r\navailable for this operation"},
        {43527, "%s Analysis Results"},
        {43529, "Stream"},
        {43532, "Your %s Sensitivity Analysis\r\nresults file is empty"},
        {43533, "Indep Var"},
        {43534, "Param Var"},
        {43535, "Dep Vars"},
        {43536, "Your Sensitivity Analysis %s\r\nspecifies no %s"},
        {43537, "A non-existent %s\r\nis referenced by your\r\n%s"},
        {43538, "A non-existent %s\r\nvariable number %u\r\nis referenced by your\r\n%s"},
        {43539, "XY Plot for %s"},
        {43540, "Parameter Plot for %s"},
        {43541, "Your %s Sensitivity Analysis\r\nresults file is corrupt"},
        {43542, "ID %d"},
        {43543, "The only available\r\nSensitivity Analysis\r\n--> %s\r\nhas been loaded"},
        {43747, "DepVar #%u"},
        {43748, "Sensitivity Analysis %s - %s Results"},
        {43749, "XY Plot"},
        {43750, "Parameter Plot"},
        {43756, "Error:\r\n\r\nStream  %u  does not\r\nexist in your flowsheet"},
        {43757, "Error:\r\n\r\nUnitOp  %u  does not\r\nexist in your flowsheet"},
        {43758, "Stream ID"},
        {43759, "UnitOp ID"},
        {43760, "Variable Number"},
        {43761, "Engineering Units"},
        {43762, " Dependent Variables %u && %u "},
        {43763, " Indep Variable < %s > "},
        {43764, " Param Variable < %s > "},
        {43765, "Run Number"},
        {43793, "Edit Sensitivity Analysis:  %s"},
    };
    for (const auto& [id, text] : strings)
        m.addString(id, text);
}

DialogTemplate studyPage(unsigned id, const char* caption, int cx, int cy)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = cx;
    d.cy = cy;
    d.style = DsChild;
    return d;
}

/// The controls of one variable: the radio group, the ID edits, the value choices, the unit
/// choice and the label, from a first control number of each kind.
struct StudyVarIds
{
    int radio; ///< three radios: Not Used, Stream, UnitOp
    int idCaption, streamID, unitID, valueCaption, streamCombo, xrefCombo, varNumber, unitCaption,
        unitCombo, label;
};

void addStudyVariable(DialogTemplate& d, const StudyVarIds& ids, int x, int y, const char* title)
{
    d.controls.push_back({65535, Ctl::GroupBox, x, y, 230, 104, CsNone, title});
    d.controls.push_back(
        {ids.radio, Ctl::Radio, x + 8, y + 12, 60, 10, CsTabStop | CsGroup, "Not Used"});
    d.controls.push_back({ids.radio + 1, Ctl::Radio, x + 78, y + 12, 60, 10, CsNone, "Stream"});
    d.controls.push_back({ids.radio + 2, Ctl::Radio, x + 148, y + 12, 60, 10, CsNone, "UnitOp"});
    d.controls.push_back({ids.idCaption, Ctl::Static, x + 8, y + 28, 80, 8, CsNone, ""});
    d.controls.push_back({ids.streamID, Ctl::Edit, x + 92, y + 26, 40, 12, kStudyEdit, ""});
    d.controls.push_back({ids.unitID, Ctl::Edit, x + 92, y + 26, 40, 12, kStudyEdit, ""});
    d.controls.push_back({ids.valueCaption, Ctl::Static, x + 8, y + 44, 80, 8, CsNone, ""});
    d.controls.push_back(
        {ids.streamCombo, Ctl::ComboBox, x + 92, y + 42, 130, 100, CsTabStop | CsVScroll, ""});
    d.controls.push_back(
        {ids.xrefCombo, Ctl::ComboBox, x + 92, y + 42, 130, 100, CsTabStop | CsVScroll, ""});
    d.controls.push_back({ids.varNumber, Ctl::Edit, x + 92, y + 42, 40, 12, kStudyEdit, ""});
    d.controls.push_back({ids.unitCaption, Ctl::Static, x + 8, y + 60, 80, 8, CsNone, ""});
    d.controls.push_back(
        {ids.unitCombo, Ctl::ComboBox, x + 92, y + 58, 130, 100, CsTabStop | CsVScroll, ""});
}

void addStudyTemplates()
{
    // The variables page: independent and parameter variables.
    DialogTemplate indep = studyPage(286, " Independent Variables ", 480, 150);
    addStudyVariable(indep, {1651, 1654, 1655, 1656, 1657, 1658, 1659, 1660, 1661, 1662, 1663}, 5,
                     5, " Independent Variable ");
    indep.controls.push_back(
        {65535, Ctl::Static, 13, 83, 100, 8, CsNone, "Label <for plotting purposes>"});
    indep.controls.push_back({1663, Ctl::Edit, 120, 81, 60, 12, kStudyEdit, ""});
    addStudyVariable(indep, {1664, 1667, 1668, 1669, 1670, 1671, 1672, 1673, 1674, 1675, 1676}, 245,
                     5, " Parameter Variable ");
    indep.controls.push_back(
        {65535, Ctl::Static, 253, 83, 100, 8, CsNone, "Label <for plotting purposes>"});
    indep.controls.push_back({1676, Ctl::Edit, 360, 81, 60, 12, kStudyEdit, ""});
    AddVQ4DialogTemplate(std::move(indep));

    // The steps page: five rows of from, to, steps, value and increment.
    DialogTemplate steps = studyPage(287, " Independent Steps ", 480, 200);
    steps.controls.push_back({1677, Ctl::GroupBox, 5, 5, 200, 112, CsNone, ""});
    steps.controls.push_back({1678, Ctl::GroupBox, 210, 5, 140, 112, CsNone, ""});
    const char* heads[] = {"From", "To", "Steps", "Value", "Increment"};
    const int columnX[] = {12, 75, 138, 217, 282};
    for (int c = 0; c < 5; ++c)
        steps.controls.push_back({65535, Ctl::Static, columnX[c], 16, 55, 8, CsNone, heads[c]});
    int id = 1679;
    for (int row = 0; row < 5; ++row) {
        const int y = 28 + 17 * row;
        for (int c = 0; c < 5; ++c) {
            if (row == 0 && c == 4)
                continue;
            const int w = c == 2 ? 30 : 55;
            steps.controls.push_back({id++, Ctl::Edit, columnX[c], y, w, 12, kStudyEdit, ""});
        }
    }
    const char* rules[] = {
        "Calculations start with the top row and continue with subsequent rows, if any.",
        "Each row of values corresponds to a series of simulation runs.",
        "For each row, the Independent Variable is stepped through its range of values.",
        "If you specify a Parameter Variable, a \"parameter\" plot will be produced.",
        "When specifying parameter values, always specify a value in the first row.  In "
        "subsequent rows, specify either a value or an increment < not both >.",
        "On each row, you need specify only those values < in your current engineering units > "
        "which are to be changed from a prior row.      Empty rows are ignored."};
    int y = 122;
    for (const char* rule : rules) {
        steps.controls.push_back({65535, Ctl::Static, 5, y, 470, 8, CsNone, rule});
        y += 12;
    }
    AddVQ4DialogTemplate(std::move(steps));

    // A page of two dependent variables.
    DialogTemplate dep = studyPage(288, " Dependent Variables ", 480, 150);
    addStudyVariable(dep, {1724, 1727, 1728, 1729, 1730, 1731, 1732, 1733, 1734, 1735, 1713}, 5, 5,
                     "");
    addStudyVariable(dep, {1737, 1740, 1741, 1742, 1743, 1744, 1745, 1746, 1747, 1748, 1714}, 245,
                     5, "");
    // The group boxes carry the variables' numbers: give them their ids.
    int groups = 0;
    for (DialogControl& c : dep.controls)
        if (c.kind == Ctl::GroupBox)
            c.id = groups++ == 0 ? 1723 : 1736;
    for (int v = 0; v < 2; ++v) {
        const int x = 5 + 240 * v;
        dep.controls.push_back(
            {2082 + v, Ctl::ComboBox, x + 92, 63, 130, 100, CsTabStop | CsVScroll, ""});
        dep.controls.push_back(
            {65535, Ctl::Static, x + 8, 81, 100, 8, CsNone, "Scale Factor <used for plotting>"});
        dep.controls.push_back({1703 + v, Ctl::Edit, x + 115, 79, 50, 12, kStudyEdit, ""});
        dep.controls.push_back(
            {65535, Ctl::Static, x + 8, 95, 100, 8, CsNone, "Label <for plotting>"});
        dep.controls.push_back({1713 + v, Ctl::Edit, x + 115, 93, 60, 12, kStudyEdit, ""});
    }
    AddVQ4DialogTemplate(std::move(dep));

    // The plot dialogs: a row per variable with its label, X radio, Y choice and scale factor.
    for (const bool xy : {true, false}) {
        DialogTemplate d;
        d.id = xy ? 296 : 297;
        d.caption =
            xy ? " Sensitivity Analysis - XY Plot " : " Sensitivity Analysis - Parameter Plot ";
        d.cx = 330;
        d.cy = xy ? 290 : 300;
        d.style = kStudyModal;
        d.controls = {
            {65535, Ctl::Static, 5, 7, 60, 8, CsNone, "Plot title"},
            {1172, Ctl::Edit, 70, 5, 150, 12, kStudyEdit, ""},
            {65535, Ctl::Static, 5, 21, 60, 8, CsNone, "< continued >"},
            {1173, Ctl::Edit, 70, 19, 150, 12, kStudyEdit, ""},
            {65535, Ctl::Static, 5, 35, 60, 8, CsNone, "X  axis label"},
            {1174, Ctl::Edit, 70, 33, 70, 12, kStudyEdit, ""},
            {65535, Ctl::Static, 150, 35, 60, 8, CsNone, "Y  axis label"},
            {1175, Ctl::Edit, 215, 33, 70, 12, kStudyEdit, ""},
            {65535, Ctl::Static, 70, 52, 60, 8, CsNone, "Plot Label"},
            {65535, Ctl::Static, 140, 52, 40, 8, CsNone, "X Axis"},
            {65535, Ctl::Static, 185, 52, 40, 8, CsNone, "Y Axis"},
            {65535, Ctl::Static, 230, 52, 60, 8, CsNone, "Scale Factor"},
        };
        int row = 0;
        auto addRow = [&](const char* name, int labelId, int xId, int yId, int scaleId, bool firstX,
                          bool firstY) {
            const int ry = 64 + 16 * row++;
            d.controls.push_back({65535, Ctl::Static, 5, ry + 2, 60, 8, CsNone, name});
            d.controls.push_back({labelId, Ctl::Edit, 70, ry, 62, 12, kStudyEdit, ""});
            d.controls.push_back({xId, Ctl::Radio, 145, ry + 1, 20, 10,
                                  firstX ? (CsTabStop | CsGroup) : CsNone, ""});
            if (xy && yId != 0)
                d.controls.push_back({yId, Ctl::CheckBox, 190, ry + 1, 20, 10, CsTabStop, ""});
            d.controls.push_back({scaleId, Ctl::Edit, 230, ry, 60, 12, kStudyEdit, ""});
            (void)firstY;
        };
        if (xy)
            addRow("Run Number", 1751, 1752, 0, 1750, true, false);
        addRow("Indep Var", 1663, 2031, 2042, 1749, !xy, true);
        for (int k = 0; k < 10; ++k) {
            static const char* const names[] = {"Dep Var 1", "Dep Var 2", "Dep Var 3", "Dep Var 4",
                                                "Dep Var 5", "Dep Var 6", "Dep Var 7", "Dep Var 8",
                                                "Dep Var 9", "Dep Var 10"};
            addRow(names[k], 1713 + k, 2032 + k, 2043 + k, 1703 + k, false, false);
        }
        if (!xy) {
            // The Y choice is a radio group of its own, after the X group.
            int yRow = 0;
            for (int k = 0; k < 11; ++k) {
                const int ry = 64 + 16 * yRow++;
                d.controls.push_back({2042 + k, Ctl::Radio, 190, ry + 1, 20, 10,
                                      k == 0 ? (CsTabStop | CsGroup) : CsNone, ""});
            }
            const int ly = 64 + 16 * 11 + 4;
            d.controls.push_back({65535, Ctl::Static, 5, ly, 250, 16, CsNone,
                                  "The format to be used while building the legend box for your "
                                  "Parameter Plot"});
            d.controls.push_back({1791, Ctl::Edit, 260, ly, 60, 12, kStudyEdit, ""});
        }
        d.controls.push_back({998, Ctl::DefButton, 90, d.cy - 20, 55, 14, CsTabStop, "&OK"});
        d.controls.push_back({999, Ctl::Button, 180, d.cy - 20, 55, 14, CsTabStop, "&Cancel"});
        AddVQ4DialogTemplate(std::move(d));
    }
}

ResourceModule& studyModule()
{
    static ResourceModule* module = [] {
        auto* m = new ResourceModule("paramstudy4");
        addStudyStrings(*m);
        addStudyTemplates();
        return m;
    }();
    return *module;
}

} // namespace

tav::res::ResourceHandle GetParamStudyResourceHandle()
{
    // The previous generation's module first, so that its texts of the same numbers stay first.
    GetVQ4ResourceHandle();
    joinResourceChain(&studyModule());
    return &studyModule();
}

std::string saString(unsigned id)
{
    GetParamStudyResourceHandle();
    std::string text;
    if (const std::string* own = studyModule().string(id))
        return *own;
    tav::res::loadString(id, text);
    return text;
}

std::string saFormat(unsigned id, ...)
{
    const std::string format = saString(id);
    char text[2000];
    va_list args;
    va_start(args, id);
    std::vsnprintf(text, sizeof text, format.c_str(), args);
    va_end(args);
    return text;
}

int saMessage(unsigned id, ...)
{
    const std::string format = saString(id);
    char text[2000];
    va_list args;
    va_start(args, id);
    std::vsnprintf(text, sizeof text, format.c_str(), args);
    va_end(args);
    // The information icon, the text's number as its help context.
    return BeepMsgBox(std::string(text), 0, 64, id);
}

unsigned saRoleText(int role)
{
    return role == 0 ? SaIndepVarText : role == 1 ? SaParamVarText : SaDepVarsText;
}

} // namespace vq4
