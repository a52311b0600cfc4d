// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reboiler reports of the previous exchanger module from their format files, filled from
/// the exchanger's keyed unit data through the module's table of report rows.
#include "previous/VQTHERM/TemplateReports.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkRptDoc.h"
#include "basekit/StringFuncs.h"
#include "platform/Host.h"
#include "previous/VQTHERM/ExchangerDataArray.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <utility>

namespace vq4::hx {

namespace {

ExchangerDataSource& dataSource()
{
    static ExchangerDataSource source;
    return source;
}

/// The installed source, else the module's own data array.
const UnitOpDataArray* ExchangerUnitData()
{
    return dataSource() ? dataSource()() : &ExchangerDataArray();
}

/// The descriptor of an item by its data id: its row of the module's item catalogue.
const UnitOpData& reboilerItem(unsigned id)
{
    return ExchangerDataTable[id];
}

int FormatRptString(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);
int FormatRptInt(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);
int FormatRptFloat(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);

const BldRptTable ReboilerRptTable[57] = {
    {513, "KR_TUB_BUND_DIAM", FormatRptFloat},    {514, "KR_TUB_BUND_LENGTH", FormatRptFloat},
    {515, "KR_WEIR_HEIGHT", FormatRptFloat},      {516, "KR_SHL_DIAM", FormatRptFloat},
    {517, "KR_N_IN_NOZZLES", FormatRptInt},       {518, "KR_N_OUT_NOZZLES", FormatRptInt},
    {519, "KR_N_IN_ELBOWS", FormatRptInt},        {520, "KR_N_OUT_ELBOWS", FormatRptInt},
    {521, "KR_IN_PIP_LENGTH", FormatRptFloat},    {522, "KR_IN_PIP_DIAM", FormatRptFloat},
    {523, "KR_IN_PIP_THK", FormatRptFloat},       {524, "KR_IN_STATIC_HEAD", FormatRptFloat},
    {525, "KR_OUT_PIP_LENGTH", FormatRptFloat},   {526, "KR_OUT_PIP_DIAM", FormatRptFloat},
    {527, "KR_OUT_PIP_THK", FormatRptFloat},      {528, "KR_SAFTY_FACTOR", FormatRptFloat},
    {529, "KR_IN_EBLOWS_DPF", FormatRptFloat},    {530, "KR_OUT_PIP_DPF", FormatRptFloat},
    {531, "KR_IN_PIP_DPF", FormatRptFloat},       {532, "KR_IN_PIP_ENTR_DPF", FormatRptFloat},
    {533, "KR_OUT_PIP_EXIT_DPF", FormatRptFloat}, {534, "KR_OUT_PIP_DPF_ELV", FormatRptFloat},
    {535, "KR_DP_OVERALL", FormatRptFloat},       {536, "KR_DP_REB", FormatRptFloat},
    {537, "KR_OUT_VAP_RATE", FormatRptFloat},     {538, "KR_OUT_LIQ_RATE", FormatRptFloat},
    {539, "KR_RECIRCULATE_VELO", FormatRptFloat}, {540, "KR_MIN_HEAD", FormatRptFloat},
    {59, "TEMA_STYLE", FormatRptString},          {541, "TSYPHON_DIRECT", FormatRptString},
    {542, "TS_OUT_MASS_VAP_FRT", FormatRptFloat}, {543, "TS_OPTIMIZ_ID", FormatRptInt},
    {544, "TS_N_IN_NOZZLES", FormatRptInt},       {545, "TS_N_OUT_NOZZLES", FormatRptInt},
    {546, "TS_N_IN_ELBOWS", FormatRptInt},        {547, "TS_N_OUT_ELBOWS", FormatRptInt},
    {548, "TS_IN_SHEAD", FormatRptFloat},         {549, "TS_IN_PIP_LENGTH", FormatRptFloat},
    {550, "TS_IN_PIP_DIAM", FormatRptFloat},      {551, "TS_IN_PIP_THK", FormatRptFloat},
    {552, "TS_OUT_SHEAD", FormatRptFloat},        {553, "TS_OUT_PIP_LENGTH", FormatRptFloat},
    {554, "TS_OUT_PIP_DIAM", FormatRptFloat},     {555, "TS_OUT_PIP_THK", FormatRptFloat},
    {556, "TS_SAFTY_FACTOR", FormatRptFloat},     {557, "TS_IN_ELBOW_DPF", FormatRptFloat},
    {558, "TS_OUT_ELBOW_DPF", FormatRptFloat},    {559, "TS_IN_PIP_DPF", FormatRptFloat},
    {560, "TS_OUT_PIP_DPF_DPE", FormatRptFloat},  {561, "TS_DP_REBOILER", FormatRptFloat},
    {562, "TS_OVERALL_DP", FormatRptFloat},       {563, "TS_MIN_SHEAD", FormatRptFloat},
    {564, "TS_OUT_VAP_RATE", FormatRptFloat},     {565, "TS_RECIRCULATE_RATE", FormatRptFloat},
    {566, "TS_RECIRCULATE_VELO", FormatRptFloat}, {567, "TS_IN_PIP_ENTR_DPF", FormatRptFloat},
    {568, "TS_OUT_PIP_EXIT_DPF", FormatRptFloat},
};

int FormatRptString(std::vector<std::string>&,
                    std::string& out,
                    const std::string& format,
                    const std::string&,
                    int row,
                    int)
{
    std::string value;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadStringData(value, ReboilerRptTable[row].id);
    FormatReportField(out, format, value);
    return 1;
}

int FormatRptInt(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int row,
                 int)
{
    int value = 0;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadIntObj(value, reboilerItem(ReboilerRptTable[row].id));
    FormatReportField(out, format, double(value));
    return 1;
}

int FormatRptFloat(std::vector<std::string>&,
                   std::string& out,
                   const std::string& format,
                   const std::string&,
                   int row,
                   int)
{
    double value = 0.0;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadFloatObj(value, reboilerItem(ReboilerRptTable[row].id), 1);
    // Single precision as the report keeps it; an exact zero leaves the field empty.
    const float shown = float(value);
    if (shown != 0.0f)
        FormatReportField(out, format, double(shown));
    return 1;
}

const UnitOpData& temaItem(unsigned id)
{
    return ExchangerDataTable[id];
}

int FormatTemaString(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);
int FormatTemaInt(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);
int FormatTemaFloat(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);
int FormatTemaFloatNonZero(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int);

const BldRptTable TemaSheetTable[113] = {
    {423, "CUSTOMER", FormatTemaString},
    {424, "REFERENCE", FormatTemaString},
    {425, "ADDRESS", FormatTemaString},
    {426, "PROPOSAL_NO", FormatTemaString},
    {427, "PLANT_LOCATION", FormatTemaString},
    {428, "REV_DATE", FormatTemaString},
    {429, "REVISION", FormatTemaString},
    {430, "HX_UNIT_SERVICE", FormatTemaString},
    {431, "HX_ITEMS", FormatTemaString},
    {134, "SHL_HX_N_PARALLELS", FormatTemaInt},
    {135, "SHL_HX_N_SERIES", FormatTemaInt},
    {63, "TUB_PROCESS_TYPE", FormatTemaString},
    {64, "SHL_PROCESS_TYPE", FormatTemaString},
    {451, "SHL_FLUID_NAME", FormatTemaString},
    {454, "TUB_FLUID_NAME", FormatTemaString},
    {394, "SURF_PER_UNIT", FormatTemaFloat},
    {395, "SURF_EFF_PER_UNIT", FormatTemaFloat},
    {396, "SHL_PER_UNIT", FormatTemaFloat},
    {397, "AREA_PER_SHELL", FormatTemaFloat},
    {398, "AREA_EFF_PER_SHELL", FormatTemaFloat},
    {448, "HORIZ_VERT", FormatTemaString},
    {57, "TEMA_CLASS", FormatTemaString},
    {59, "TEMA_STYLE", FormatTemaString},
    {286, "SHL_FLOW_RATE", FormatTemaFloat},
    {290, "SHL_LIQUID_IN", FormatTemaFloat},
    {288, "SHL_VAPOR_IN", FormatTemaFloat},
    {294, "SHL_NON_COND_IN", FormatTemaFloat},
    {292, "SHL_STEAM_IN", FormatTemaFloat},
    {300, "SHL_VAP_CONDESED", FormatTemaFloat},
    {331, "SHL_AVG_VAP_DENS", FormatTemaFloat},
    {334, "SHL_AVG_LIQ_DENS", FormatTemaFloat},
    {307, "SHL_AVG_VAP_HT_CAP", FormatTemaFloat},
    {310, "SHL_AVG_LIQ_HT_CAP", FormatTemaFloat},
    {315, "SHL_AVG_VAP_VISC", FormatTemaFloat},
    {318, "SHL_AVG_LIQ_VISC", FormatTemaFloat},
    {323, "SHL_AVG_VAP_HT_COND", FormatTemaFloat},
    {326, "SHL_AVG_LIQ_HT_COND", FormatTemaFloat},
    {273, "SHL_TEMP_IN", FormatTemaFloatNonZero},
    {274, "SHL_TEMP_OUT", FormatTemaFloatNonZero},
    {405, "SHL_INLET_PRESS", FormatTemaFloatNonZero},
    {80, "SHL_FOULING_RES", FormatTemaFloatNonZero},
    {406, "SHL_VELOCITY", FormatTemaFloat},
    {66, "SHL_ALLOW_DPRESS", FormatTemaFloat},
    {407, "SHL_CALC_DPRESS", FormatTemaFloat},
    {347, "SHL_LATENT_HT", FormatTemaFloat},
    {210, "TUB_FLOW_RATE", FormatTemaFloat},
    {214, "TUB_LIQUID_IN", FormatTemaFloat},
    {212, "TUB_VAPOR_IN", FormatTemaFloat},
    {218, "TUB_NON_COND_IN", FormatTemaFloat},
    {216, "TUB_STEAM_IN", FormatTemaFloat},
    {224, "TUB_VAP_CONDESED", FormatTemaFloat},
    {224, "TUB_VAP_CONDESED", FormatTemaFloat},
    {255, "TUB_AVG_VAP_DENS", FormatTemaFloat},
    {258, "TUB_AVG_LIQ_DENS", FormatTemaFloat},
    {231, "TUB_AVG_VAP_HT_CAP", FormatTemaFloat},
    {234, "TUB_AVG_LIQ_HT_CAP", FormatTemaFloat},
    {239, "TUB_AVG_VAP_VISC", FormatTemaFloat},
    {242, "TUB_AVG_LIQ_VISC", FormatTemaFloat},
    {247, "TUB_AVG_VAP_HT_COND", FormatTemaFloat},
    {250, "TUB_AVG_LIQ_HT_COND", FormatTemaFloat},
    {200, "TUB_TEMP_IN", FormatTemaFloatNonZero},
    {201, "TUB_TEMP_OUT", FormatTemaFloatNonZero},
    {414, "TUB_INLET_PRESS", FormatTemaFloatNonZero},
    {79, "TUB_FOULING_RES", FormatTemaFloatNonZero},
    {415, "TUB_VELOCITY", FormatTemaFloat},
    {65, "TUB_ALLOW_DPRESS", FormatTemaFloat},
    {416, "TUB_CALC_DPRESS", FormatTemaFloat},
    {267, "TUB_LATENT_HT", FormatTemaFloat},
    {371, "HEAT_EXCHANGED", FormatTemaFloat},
    {357, "U_OVERALL_SERVE", FormatTemaFloat},
    {358, "U_OVERALL_CLEAN", FormatTemaFloat},
    {360, "AVG_TEMP_DIFF", FormatTemaFloat},
    {349, "SHL_DESIGN_PRESS", FormatTemaInt},
    {350, "TUB_DESIGN_PRESS", FormatTemaInt},
    {351, "SHL_DESIGN_TEMP", FormatTemaInt},
    {352, "TUB_DESIGN_TEMP", FormatTemaInt},
    {461, "SHL_CORROSION_ALLOW", FormatTemaFloat},
    {462, "TUB_CORROSION_ALLOW", FormatTemaFloat},
    {172, "NOZ_TUB_IN_DIAM", FormatTemaFloat},
    {174, "NOZ_SHL_IN_DIAM", FormatTemaFloat},
    {173, "NOZ_TUB_OUT_DIAM", FormatTemaFloat},
    {175, "NOZ_SHL_OUT_DIAM", FormatTemaFloat},
    {133, "SHL_PASS_SHELL", FormatTemaInt},
    {90, "TUB_PASSES", FormatTemaInt},
    {432, "TUB_TYPES", FormatTemaString},
    {455, "TUB_MATERIAL", FormatTemaString},
    {456, "SHL_MATERIAL", FormatTemaString},
    {88, "TUB_NUMBER", FormatTemaInt},
    {89, "TEMA_TUB_NUMBER", FormatTemaInt},
    {91, "TUB_LAYOUT", FormatTemaString},
    {93, "TUB_OUT_DIAM", FormatTemaFloat},
    {94, "TUB_THICKNESS", FormatTemaFloat},
    {96, "TUB_LENGTH", FormatTemaFloat},
    {98, "TUB_PITCH", FormatTemaFloat},
    {137, "SHL_IN_DIAM", FormatTemaFloat},
    {138, "SHL_OUT_DIAM", FormatTemaFloat},
    {440, "CHANNEL_BONNET", FormatTemaString},
    {458, "TSHEET_STATIONARY", FormatTemaString},
    {169, "IMPING_PROTECTION", FormatTemaString},
    {433, "BAFS_CROSS", FormatTemaString},
    {436, "BAF_STYLE", FormatTemaString},
    {167, "BAF_CUT", FormatTemaFloat},
    {434, "BAF_CUT_BASE", FormatTemaString},
    {435, "BAF_CUT_DIRECT", FormatTemaString},
    {164, "BAF_INLET_SPACE", FormatTemaFloat},
    {165, "BAF_CENTER_SPACE", FormatTemaFloat},
    {166, "BAF_OUTLET_SPACE", FormatTemaFloat},
    {457, "TUB_TSHEET_JOINT", FormatTemaString},
    {418, "RV2_INLET", FormatTemaFloat},
    {419, "RV2_BUND_ENTRANCE", FormatTemaFloat},
    {420, "RV2_BUND_EXIT", FormatTemaFloat},
    {463, "USER_REMARKS", FormatTemaString},
    {464, "USER_REMARKS2", FormatTemaString},
};

int FormatTemaString(std::vector<std::string>&,
                     std::string& out,
                     const std::string& format,
                     const std::string&,
                     int row,
                     int)
{
    std::string value;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadStringData(value, TemaSheetTable[row].id);
    FormatReportField(out, format, value);
    return 1;
}

int FormatTemaInt(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int row,
                  int)
{
    // An item that the data do not hold prints as 0.
    int value = 0;
    const unsigned id = TemaSheetTable[row].id;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadIntObj(value, temaItem(id));
    // Design pressures and temperatures in the user's units, truncated to whole numbers.
    const double internal = value;
    if (id == 349 || id == 350)
        value = int(GetPressure(internal, -1));
    else if (id == 351 || id == 352)
        value = int(GetTemperature(internal, -1));
    FormatReportField(out, format, double(value));
    return 1;
}

int FormatTemaFloat(std::vector<std::string>&,
                    std::string& out,
                    const std::string& format,
                    const std::string&,
                    int row,
                    int)
{
    double value = 0.0;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadFloatObj(value, temaItem(TemaSheetTable[row].id), 1);
    FormatReportField(out, format, double(float(value)));
    return 1;
}

int FormatTemaFloatNonZero(std::vector<std::string>&,
                           std::string& out,
                           const std::string& format,
                           const std::string&,
                           int row,
                           int)
{
    double value = 0.0;
    if (const UnitOpDataArray* data = ExchangerUnitData())
        data->UnloadFloatObj(value, temaItem(TemaSheetTable[row].id), 1);
    if (float(value) != 0.0f)
        FormatReportField(out, format, double(float(value)));
    return 1;
}

/// The lines of a format file through a table: 0, or -1 after the message naming the file.
int buildFormatReport(const char* formatName,
                      const BldRptTable* table,
                      int rows,
                      std::vector<std::string>& lines)
{
    std::string path;
    if (!FindTavrinoFile(path, formatName)) {
        tav::res::ResourceScope scope(moduleResources());
        PrintfMsgBoxStyle(tav::MbOk, tav::MbIconWarning, 33310, formatName);
        return -1;
    }
    BuildReportArray(lines, path, table, rows);
    return 0;
}

/// Shows the lines of a format file in a report window until the user closes it.
void showFormatReport(const char* formatName, const BldRptTable* table, int rows)
{
    auto* lines = new std::vector<std::string>;
    if (buildFormatReport(formatName, table, rows, *lines) != 0) {
        delete lines;
        return;
    }
    auto* document = new NkRptDoc(lines, nullptr);
    document->SetTitle("");
    if (!LaunchNewDocument(document)) {
        delete document;
        return;
    }
    while (IsOpenNkRptDoc(document))
        ProcessMessages();
}

} // namespace

void setExchangerDataSource(ExchangerDataSource source)
{
    dataSource() = std::move(source);
}

int BuildReboilerReportLines(const char* formatName, std::vector<std::string>& lines)
{
    return buildFormatReport(formatName, ReboilerRptTable, 57, lines);
}

void ShowKettleReport()
{
    showFormatReport("GKETLFMT", ReboilerRptTable, 57);
}

void ShowThermosyphonReport()
{
    showFormatReport("GTSYPHON", ReboilerRptTable, 57);
}

int BuildTemaSheetLines(std::vector<std::string>& lines)
{
    return buildFormatReport("GTEMAFMT", TemaSheetTable, 113, lines);
}

void ShowTemaSheet()
{
    showFormatReport("GTEMAFMT", TemaSheetTable, 113);
}

} // namespace vq4::hx
