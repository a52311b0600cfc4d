// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel plug-in "DYNAMIC VESSEL": its parameter table, its own strings and the
/// exports the unit-operation host finds it by. Real values are held in the unit's container in
/// internal units; the host's accessors convert them to the user's units of each row's unit kind.
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/RunFlags.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/dynvessel4/VesselPlots.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Supplies the host with a dynamic vessel unit through a few C exports over one parameter table. A
// row of that table tells the accessors how to read a value, gives its description in the list
// handed to the host, and serves the report. A calculation builds a model from the unit's data and
// runs one step. A report walks a second table whose callbacks fetch values from a unit pointer
// shared for the length of the build. The plug-in's strings are found while a resource scope is
// open, so each path that loads them opens one first.
constexpr const char* DynVesselModelName = "DYNAMIC VESSEL";
constexpr const char* DynVesselReportTemplate = "DVESLRPT";
constexpr unsigned DynVesselMissingReportFile = 43070;
// Must equal the number of rows in the report table. A larger value would compile, but would add
// zero-filled rows with null callbacks.
constexpr int DynVesselReportRows = 45;

/// The parameter table, in key order: key, description string, kind (0 flag, 1 integer, 3 real,
/// 7 object), unit kind and display format. Row 0 is an all-zero placeholder.
const UnitOpData DynVesselTable[DV_KEY_COUNT] = {
    {0, 0, 0, 0, nullptr},        {1, 32768, 3, 8, "%12.4g"},   {2, 32769, 3, 8, "%12.4g"},
    {3, 32770, 3, 0, "%12.4g"},   {4, 32771, 3, 8, "%12.4g"},   {5, 32772, 1, 0, "%u"},
    {6, 32773, 1, 0, "%u"},       {7, 32774, 1, 0, "%u"},       {8, 32775, 3, 20, "%12.4g"},
    {9, 32776, 3, 32, "%12.4g"},  {10, 32777, 3, 20, "%12.4g"}, {11, 32778, 1, 0, "%u"},
    {12, 32779, 3, 18, "%12.4g"}, {13, 32780, 0, 0, nullptr},   {14, 32781, 0, 0, nullptr},
    {15, 32782, 0, 0, nullptr},   {16, 32783, 3, 8, "%12.4g"},  {17, 32784, 3, 8, "%12.4g"},
    {18, 32785, 1, 0, "%u"},      {19, 32786, 3, 0, "%12.4g"},  {20, 32787, 1, 0, "%u"},
    {21, 32788, 3, 0, "%12.4g"},  {22, 32789, 1, 0, "%u"},      {23, 32790, 3, 0, "%12.4g"},
    {24, 32791, 3, 18, "%12.4g"}, {25, 32792, 3, 20, "%12.4g"}, {26, 32793, 3, 8, "%12.4g"},
    {27, 32794, 3, 8, "%12.4g"},  {28, 32795, 3, 22, "%12.4g"}, {29, 32796, 3, 22, "%12.4g"},
    {30, 32797, 3, 22, "%12.4g"}, {31, 32798, 3, 25, "%12.4g"}, {32, 32799, 3, 30, "%12.4g"},
    {33, 32800, 1, 0, "%u"},      {34, 32801, 1, 0, "%u"},      {35, 32802, 3, 22, "%12.4g"},
    {36, 32803, 3, 22, "%12.4g"}, {37, 32804, 3, 22, "%12.4g"}, {38, 32805, 1, 0, "%u"},
    {39, 32806, 3, 5, "%12.4g"},  {40, 32807, 0, 0, nullptr},   {41, 32808, 0, 0, nullptr},
    {42, 32809, 0, 0, nullptr},   {43, 32810, 0, 0, nullptr},   {44, 32811, 0, 0, nullptr},
    {45, 32812, 0, 0, nullptr},   {46, 32813, 0, 0, nullptr},   {47, 32814, 0, 0, nullptr},
    {48, 32815, 0, 0, nullptr},   {49, 32816, 0, 0, nullptr},   {50, 32817, 0, 0, nullptr},
    {51, 32818, 0, 0, nullptr},   {52, 32819, 0, 0, nullptr},   {53, 32820, 0, 0, nullptr},
    {54, 32821, 0, 0, nullptr},   {55, 32822, 0, 0, nullptr},   {56, 32823, 0, 0, nullptr},
    {57, 32824, 0, 0, nullptr},   {58, 32825, 0, 0, nullptr},   {59, 32826, 0, 0, nullptr},
    {60, 32827, 0, 0, nullptr},   {61, 32828, 0, 0, nullptr},   {62, 32829, 0, 0, nullptr},
    {63, 32830, 3, 0, "%12.4g"},  {64, 32831, 3, 0, "%12.4g"},  {65, 32832, 1, 0, "%u"},
    {66, 32833, 7, 0, nullptr},   {67, 32834, 7, 0, nullptr},   {68, 32835, 3, 32, "%12.4g"},
    {69, 32836, 0, 0, nullptr},   {70, 32837, 0, 0, nullptr},   {71, 32838, 3, 0, "%12.4g"},
    {72, 32839, 7, 0, nullptr},   {73, 32840, 1, 0, nullptr},   {74, 32841, 3, 0, "%12.4g"},
    {75, 32842, 3, 11, "%12.4g"}, {76, 32843, 1, 0, nullptr},   {77, 32844, 3, 0, "%12.4g"},
    {78, 32845, 3, 20, "%12.4g"}, {79, 32846, 3, 20, "%12.4g"}, {80, 32847, 1, 0, nullptr},
    {81, 32848, 1, 0, nullptr},   {82, 32849, 1, 0, nullptr},   {83, 32850, 3, 8, "%12.4g"},
    {84, 32851, 3, 20, "%12.4g"}, {85, 32852, 3, 0, "%12.4g"},  {86, 32853, 3, 0, "%12.4g"},
    {87, 32854, 3, 0, "%12.4g"},  {88, 32855, 3, 0, "%12.4g"},  {89, 32856, 3, 0, "%12.4g"},
    {90, 32857, 1, 0, "%u"},
};

/// The plug-in's own strings (numbered from 32768, the description of key n at 32767 + n).
const tav::res::ResourceModule& dynVesselResources()
{
    // Built once, on the first call, and kept until the program ends, because the resource scopes
    // are given a pointer to it.
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("dynvessel4");
        // The number must match the second column of the parameter table: key 1 uses 32768, key 2
        // uses 32769. A string added out of step would give a parameter the wrong description.
        m.addString(32768, "Vessel diameter");
        m.addString(32769, "Cylinder length");
        m.addString(32770, "Vessel head ratio");
        m.addString(32771, "Conical end diameter");
        m.addString(32772, "Vessel type");
        m.addString(32773, "Vessel head type");
        m.addString(32774, "Calculation mode");
        m.addString(32775, "Set UOP pressure");
        m.addString(32776, "Set UOP heat duty");
        m.addString(32777, "Initial pressure");
        m.addString(32778, "Keep pressure constant");
        m.addString(32779, "Set UOP temperature");
        m.addString(32780, "Recorder switch");
        m.addString(32781, "Three phase option");
        m.addString(32782, "Switch to maintain level");
        m.addString(32783, "Set light liq level");
        m.addString(32784, "Set heavy liq level");
        m.addString(32785, "Vapor out flow unit");
        m.addString(32786, "Vapor out flow rate");
        m.addString(32787, "Light liq out flow unit");
        m.addString(32788, "Light liq out flow rate");
        m.addString(32789, "Heavy liq out flow unit");
        m.addString(32790, "Heavy liq out flow rate");
        m.addString(32791, "Current temperature");
        m.addString(32792, "Current pressure");
        m.addString(32793, "Calc light liq level");
        m.addString(32794, "Calc heavy liq level");
        m.addString(32795, "Calc vessel volume");
        m.addString(32796, "Calc light liq volume");
        m.addString(32797, "Calc heavy liq volume");
        m.addString(32798, "Calc vapor volume");
        m.addString(32799, "Calc overall heat");
        m.addString(32800, "Initial charge ID");
        m.addString(32801, "Current charge ID");
        m.addString(32802, "Calc head volume");
        m.addString(32803, "Set light liq volume");
        m.addString(32804, "Set heavy liq volume");
        m.addString(32805, "Record item options");
        m.addString(32806, "Time Stamp for history saving");
        m.addString(32807, "Flag to save temperature");
        m.addString(32808, "Flag to save pressure");
        m.addString(32809, "Flag to save light liq volume");
        m.addString(32810, "Flag to save heavy liq volume");
        m.addString(32811, "Flag to save vapor volume");
        m.addString(32812, "Flag to save set light liq level");
        m.addString(32813, "Flag to save set heavy liq level");
        m.addString(32814, "Flag to save light liq level");
        m.addString(32815, "Flag to save heavy liq level");
        m.addString(32816, "Flag to save total transfered heat");
        m.addString(32817, "Flag to save vessel charge data");
        m.addString(32818, "Flag to plot temperature");
        m.addString(32819, "Flag to plot pressure");
        m.addString(32820, "Flag to plot light liq volume");
        m.addString(32821, "Flag to plot heavy liq volume");
        m.addString(32822, "Flag to plot vapor volume");
        m.addString(32823, "Flag to plot set light liq level");
        m.addString(32824, "Flag to plot set heavy liq level");
        m.addString(32825, "Flag to plot light liq level");
        m.addString(32826, "Flag to plot heavy liq level");
        m.addString(32827, "Flag to plot total transfered heat");
        m.addString(32828, "Flag to plot vessel charge data");
        m.addString(32829, "Plot on");
        m.addString(32830, "Plot y minimum");
        m.addString(32831, "Plot y maximum");
        m.addString(32832, "Plot frequency");
        m.addString(32833, "Component plot scale factors");
        m.addString(32834, "Component data");
        m.addString(32835, "Calculated heat duty");
        m.addString(32836, "Save heat duty");
        m.addString(32837, "Plot heat duty");
        m.addString(32838, "Iteration tolerance");
        m.addString(32839, "History plot settings");
        m.addString(32840, "DIERS vessel model option");
        m.addString(32841, "DIERS vessel model correlation parameter");
        m.addString(32842, "DIERS nozzle area");
        m.addString(32843, "DIERS vent flow model option");
        m.addString(32844, "DIERS discharge coefficient");
        m.addString(32845, "DIERS set pressure");
        m.addString(32846, "DIERS back pressure");
        m.addString(32847, "DIERS fire model option");
        m.addString(32848, "DIERS relief device option");
        m.addString(32849, "DIERS fire prevent facility");
        m.addString(32850, "DIERS vessel elevation above ground");
        m.addString(32851, "DIERS maximum pressure");
        m.addString(32852, "DIERS back pressure capacity correction for vapor relief only");
        m.addString(32853, "DIERS over pressure capacity correction for liquid relief only");
        m.addString(32854, "DIERS back pressure capacity correction for liquid relief only");
        m.addString(32855, "DIERS viscosity correction factor for liquid relief only");
        m.addString(32856, "DIERS enviornmental factor to correct fire model");
        // The last description, for key 90 (32767 + 90). The numbers that follow belong to no key.
        m.addString(32857, "flag in Rell's volume flash routine");
        // The plots' curve labels and titles.
        m.addString(32911, "T");
        m.addString(32912, "P");
        m.addString(32913, "Light liq V");
        m.addString(32914, "Heavy liq V");
        m.addString(32915, "Vapor V");
        m.addString(32916, "Set light level");
        m.addString(32917, "Set Heavy level");
        m.addString(32918, "Light liq level");
        m.addString(32919, "Heavy liq level");
        m.addString(32920, "Tot trans heat");
        m.addString(32921, "Comp in ves");
        // Used as a printf format: an unsigned number first, then a string. The order and types
        // must stay in step with the arguments supplied.
        m.addString(32922, "Dynamic Vessel <%u> -%s Plot");
        m.addString(32923, "Time");
        m.addString(32924,
                    "DVES%u : ERROR Max and min of Y-axis should not be equal in dynamic plot");
        m.addString(32932, "Heat duty");
        m.addString(32933, "Mixed Units");
        return m;
    }();
    return module;
}

/// The unit whose report is being built (meaningful during UOPDLLBuildReport only).
const UnitOpDataArray*& dvReportData()
{
    // The function returns a reference to this pointer, so a caller can assign through it. There
    // is one pointer and not one per thread, so two reports cannot be built at the same time.
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// The callbacks below index the table and the table holds their addresses, so one side has to be
// declared first. The extern makes this a declaration without an initializer.
extern const BldRptTable DynVesselReportTable[];

// Writes the user's unit number, followed by the label when there is one: number 7 labelled "Drum"
// gives "7 - Drum", and without a label just "7".
int dvIdentity(std::vector<std::string>&,
               std::string& out,
               const std::string& format,
               const std::string&,
               int,
               int)
{
    const UnitOpDataArray* data = dvReportData();
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    // Without a unit the output stays untouched. The return value is 1 here too, as in the other
    // callbacks, so it does not tell whether text was written.
    if (!id)
        return 1;
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    FormatReportField(out, format, identity);
    return 1;
}

/// A real parameter in the user's units; nothing for 0.
int dvNumber(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* data = dvReportData();
    double value = 0.0;
    // The row is a position in the report table, not a key: row 5 has id 1, which leads to
    // parameter row 1 with unit kind 8. A failed read and a value of 0 both leave the output
    // untouched.
    if (data && data->UnloadFloatObj(value, DynVesselTable[DynVesselReportTable[row].id], 1) &&
        value != 0.0)
        FormatReportField(out, format, value);
    return 1;
}

/// The text of a choice or a switch.
int dvChoice(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* data = dvReportData();
    const unsigned key = DynVesselReportTable[row].id;
    const UnitOpData& entry = DynVesselTable[key];
    // Stays 0 when there is no unit, so the item then reads as its first choice, such as
    // "Vertical", or as "No".
    int value = 0;
    if (data) {
        // Flags and integers are held as different kinds and need their own accessor. Key 13 is a
        // flag, while key 11 is an integer although it is printed as Yes or No.
        if (entry.m_ValueType == 0)
            data->UnloadBoolObj(value, entry);
        else
            data->UnloadIntObj(value, entry);
    }
    static const char* const heads[] = {"Ellipsoidal", "Hemispherical", "Torispherical", "Conical"};
    std::string text;
    switch (key) {
    case DV_VESSEL_TYPE:
        text = value == 0 ? "Vertical" : "Horizontal";
        break;
    case DV_HEAD_TYPE:
        // The range test guards the array index. Value 3 gives "Conical"; 4 and above, and
        // negative values, give "Flat".
        text = value >= 0 && value < 4 ? heads[value] : "Flat";
        break;
    case DV_CALC_MODE:
        text = value == 0 ? "Isothermal" : "Specified heat duty";
        break;
    case DV_VAPOR_FLOW_UNIT:
    case DV_LIGHT_FLOW_UNIT:
    case DV_HEAVY_FLOW_UNIT: {
        // The user's current unit of the rate's quantity: molar, mass or actual volume rate.
        const int volume = key == DV_VAPOR_FLOW_UNIT ? 26 : 23;
        // Picks a unit kind first and then its name. For the light liquid, 0 selects kind 16, 1
        // selects kind 17 and other values select 23; the vapor differs in the last case, with 26.
        text = GetEUString(value == 0 ? 16 : value == 1 ? 17 : volume, -1);
        break;
    }
    default:
        // Reached by the on/off items, among them the save flags 40 to 50 and the
        // constant-pressure option 11.
        text = value != 0 ? "Yes" : "No";
        break;
    }
    FormatReportField(out, format, text);
    return 1;
}

/// The charge record of the key (the initial or the current charge), when it has one: a header
/// line with the amount unit of the record's flow units, then one line per component of the job
/// with its amount in the user's units, appended to the report; the item itself adds no text.
int dvCharge(std::vector<std::string>& lines,
             std::string&,
             const std::string&,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* data = dvReportData();
    // The parameter holds a record number, and 0 means that there is no charge to print.
    const unsigned rec = DynVesselUInt(data, DynVesselReportTable[row].id);
    if (rec == 0)
        return 1;
    StreamInput store(0);
    // The loaded record is owned here and released on every return below. When nothing is loaded,
    // the report gets no header line either.
    std::unique_ptr<StreamDataArray> charge(store.LoadData(rec, -int(rec), std::string()));
    if (!charge)
        return 1;
    int total = 0, comp = 0;
    // Two units come back, and the component one selects the amount unit named in the header.
    charge->GetFlowUnits(total, comp);
    lines.push_back(std::string("    Component                   ") + GetBatchVolStr(comp));
    // Has to come before the loop, which prints the amounts as they then stand; without it they
    // would not be in the user's units.
    charge->ToUser();
    const NkCompArray* comps = GetCompArray();
    const PPDataBase* db = GetCOMPDB();
    // The loop follows the job's component list, not the charge's own. Without a component list
    // the header stands alone.
    for (int i = 0; comps && i < comps->GetSize(); ++i) {
        const unsigned id = comps->GetCompID(i);
        char line[200];
        // The name is padded to 20 columns, and a longer one pushes the amount to the right.
        // snprintf cuts the line at 199 characters, so a long name cannot overrun the buffer.
        // Without a database the component's number stands in for its name.
        std::snprintf(line, sizeof line, "    %-20s    %g",
                      (db ? db->GetCompName(id) : std::to_string(id)).c_str(),
                      charge->GetCompFlowRate(id));
        lines.push_back(line);
    }
    return 1;
}

/// Job code, time and date of the report.
int dvJobTitle(std::vector<std::string>&,
               std::string& out,
               const std::string& format,
               const std::string&,
               int,
               int)
{
    // Read once for both texts, so that the clock and the day cannot fall on different sides of
    // midnight.
    const std::time_t now = std::time(nullptr);
    char clock[16] = {};
    char day[16] = {};
    // The eight characters and the closing null fit the 16-byte buffer. localtime returns a shared
    // buffer, which is used up at once in each call.
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
    std::strftime(day, sizeof day, "%m/%d/%y", std::localtime(&now));
    FormatReportField(out, format, GetJobCode() + "   " + clock + "   " + day);
    return 1;
}

// The callback must suit the kind of the parameter: dvNumber reads reals (kind 3), dvChoice flags
// and integers (0 and 1), and dvCharge an integer record number. The ids 0 and 65 on the identity
// and job title rows are not looked at by their callbacks.
const BldRptTable DynVesselReportTable[DynVesselReportRows] = {
    {0, "DVESSELID", dvIdentity},     {13, "RECORD_ON", dvChoice},
    {14, "IS_3PHASE", dvChoice},      {5, "VES_TYPE", dvChoice},
    {6, "HEAD_TYPE", dvChoice},       {1, "VES_DIA", dvNumber},
    {2, "CYN_LEN", dvNumber},         {3, "HEAD_RATIO", dvNumber},
    {4, "CONICAL_D", dvNumber},       {7, "CALC_MODE", dvChoice},
    {11, "KEEP_P_CONST", dvChoice},   {8, "SPC_PRESS", dvNumber},
    {12, "SPC_TEMP", dvNumber},       {9, "SPC_HDUTY", dvNumber},
    {15, "MAINTAIN_LEV", dvChoice},   {16, "SET_LIGHT_LEV", dvNumber},
    {17, "SET_HEAVY_LEV", dvNumber},  {19, "VAPOR_FLOWRATE", dvNumber},
    {18, "VAPOR_FLOWUNIT", dvChoice}, {21, "LIGHT_FLOWRATE", dvNumber},
    {20, "LIGHT_FLOWUNIT", dvChoice}, {23, "HEAVY_FLOWRATE", dvNumber},
    {22, "HEAVY_FLOWUNIT", dvChoice}, {40, "SAVE_VES_T", dvChoice},
    {41, "SAVE_VES_P", dvChoice},     {42, "SAVE_LIT_VOL", dvChoice},
    {47, "SAVE_LIT_LEV", dvChoice},   {43, "SAVE_HVY_VOL", dvChoice},
    {48, "SAVE_HVY_LEV", dvChoice},   {44, "SAVE_VAP_VOL", dvChoice},
    {49, "SAVE_TOTAL_Q", dvChoice},   {50, "SAVE_VES_CHARGE", dvChoice},
    {24, "CALC_TEMP", dvNumber},      {25, "CALC_PRESS", dvNumber},
    {28, "CALC_VESSL_VOL", dvNumber}, {31, "CALC_VAPOR_VOL", dvNumber},
    {29, "CALC_LIGHT_VOL", dvNumber}, {26, "CALC_LIGHT_LEV", dvNumber},
    {30, "CALC_HEAVY_VOL", dvNumber}, {27, "CALC_HEAVY_LEV", dvNumber},
    {32, "CALC_TOTAL_Q", dvNumber},   {39, "DVES_TIMESTAMP", dvNumber},
    {33, "INIT_CHARGE_ID", dvCharge}, {34, "CALC_CHARGE_ID", dvCharge},
    {65, "JOB_TITLE", dvJobTitle},
};

} // namespace

const UnitOpData& DynVesselParam(unsigned key)
{
    // The rows are in key order, so a key is its own index. One at or past DV_KEY_COUNT gets the
    // placeholder row 0, whose format is null, and not an access beyond the table.
    return DynVesselTable[key < DV_KEY_COUNT ? key : 0];
}

// Runs one step of the vessel and returns 1 on success and 0 on failure, the reverse of the model,
// where 0 means success.
int DynVesselCalculate(unsigned recID,
                       unsigned userID,
                       UnitOpDataArray* data,
                       NkObArray* inlets,
                       NkObArray* outlets,
                       unsigned pass,
                       double& timeStep)
{
    const tav::res::ResourceScope scope(&dynVesselResources());
    // A run that is being aborted and a call without unit data both count as failure, before a
    // model is built.
    if (AbortRun() || !data)
        return 0;
    DynVesselModel model(recID, userID, data, inlets, outlets, pass, timeStep);
    // The constructor can fail as well and tells so through m_Result. The step is then not run,
    // and message 13 is not reported.
    if (model.m_Result != 0)
        return 0;
    ProcessMessages();
    int result = model.RunStep(userID, data);
    // Whatever nonzero code the step returned, it is reported as message 13 and its own value goes
    // no further.
    if (result != 0) {
        model.ReportMessage(13);
        result = 13;
    }
    return result == 0 ? 1 : 0;
}

// Builds a fresh list of descriptors, pairing each table row with its description text. It is
// allocated here and no pointer to it is kept, so the caller has to take it over.
NkDataArray* DynVesselXRefArray()
{
    const tav::res::ResourceScope scope(&dynVesselResources());
    auto* list = new NkDataArray;
    // The placeholder row is included, so positions in the list match the keys: the entry at 5
    // describes key 5.
    for (const UnitOpData& row : DynVesselTable)
        list->Add(new UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

// Returns a new vector of report lines that passes to the caller, or null when the template file
// cannot be found, after telling the user.
std::vector<std::string>* DynVesselBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&dynVesselResources());
    std::string path;
    if (!FindTavrinoFile(path, DynVesselReportTemplate)) {
        PrintfMsgBox(DynVesselMissingReportFile, DynVesselReportTemplate);
        return nullptr;
    }
    // The callbacks have no parameter for the unit, so the pointer must be set before the build
    // starts.
    dvReportData() = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, DynVesselReportTable, DynVesselReportRows);
    // Cleared at once, so that a later callback cannot read a unit that may be gone by then.
    dvReportData() = nullptr;
    return lines;
}

} // namespace vq4

extern "C" {

// The pointer refers to a constant string in this module, so the caller must not free it. C
// linkage keeps the export's name plain, so it can be looked up by that name.
const char* UOPDLLGetName()
{
    return vq4::DynVesselModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::DynVesselXRefArray();
}

// Passes the call on without the label. No resource scope is needed here, since DynVesselCalculate
// opens its own.
int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::DynVesselCalculate(recID, userID, data, inlets, outlets, pass, timeStep);
}

// Opens the string scope around the call, so the plug-in's own texts can be found while input is
// taken. The record number and both stream arrays are not used.
int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    const tav::res::ResourceScope scope(&vq4::dynVesselResources());
    return vq4::DynVesselGetUserInput(userID, label, data);
}

int UOPDLLPlotHistory(unsigned recID,
                      unsigned userID,
                      const std::string&,
                      vq4::UnitOpDataArray* data)
{
    // Stays open until the plot call returns, so that curve labels and titles can be loaded from
    // the plug-in's strings.
    const tav::res::ResourceScope scope(&vq4::dynVesselResources());
    return vq4::DynVesselPlotHistory(recID, userID, data);
}

// Needs just the unit data, as the report takes number and label from the unit itself. The result
// is null when no report could be built, so it must be tested before use.
std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::DynVesselBuildReport(data);
}
}
