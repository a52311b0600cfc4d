// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component data report.
#include "compmgmt/CompDataReport.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/CompDataForms.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/balances.h"
#include "engine/utilities.h"
#include "forms/FormContext.h"
#include "forms/ReportOutput.h"
#include "platform/Strings.h"

#include <array>
#include <cstring>
#include <memory>

namespace {

/// The keywords of the value lines; a keyword's code is its position from 1.
constexpr std::array<const char*, 40> UnitKeywords = {
    "MOLE",  "TEMP",   "DELTAT", "PRES",  "DELTAP",  "QRATE",   "WORK",   "AREA",
    "HTC",   "HREAC",  "LEN",    "DIA",   "LDEN",    "VISC",    "ST",     "MASS",
    "CRUDE", "CAKE",   "SOL",    "SVOL",  "DMOMENT", "VDEN",    "VOL",    "VEL",
    "MRES",  "PACKDP", "WHEAT",  "TCOND", "LVRATE",  "VVRATE",  "WTMOLE", "WTMASS",
    "HEAT",  "MOLEHC", "SPHC",   "MHEAT", "FOULF",   "HEATCAP", "ILV",    "TIME"};

/// One value with its unit: the message's first word names the quantity, the rest is the format
/// of the value in the user's unit and the unit's text.
void valueLine(short message, double value)
{
    char text[300] = {};
    Get_Stri(message, text);
    if (excel == 1) {
        RemoveExcelComma(text);
        ConstructExcelString(text);
    }
    char keyword[300] = {};
    popkey(text, keyword);
    const int code = tav::reportUnitCode(keyword);
    const double shown = code > 0 ? Get_Eng_Field(value, code) : value;
    const char* unit = code > 0 ? Get_Eng_Str(code) : "";
    newline();
    const std::string line = tav::formatMessageText(text, shown, unit);
    if (excel == 1) {
        Put_Rpt_String(line.c_str());
        Put_Rpt_String(",");
    } else {
        dspmsg("%s", line.c_str());
    }
}

/// A correlation block: heading with the equation number, the range lines when there are
/// coefficients, then the coefficients.
void correlationBlock(short message, const tav::DipprRef& ref, double tcK)
{
    const short eq = short(*ref.eq);
    const float* c = ref.c;
    prnmsg(message, int(eq));
    if (c[0] != 0.0f && eq != 0) {
        const double tmin = *ref.tmin / 1.8, tmax = *ref.tmax / 1.8;
        const double vmin = tmin > 0.0 ? tav::dipprValue(ref, tmin, tcK) : 0.0;
        const double vmax = tmax > 0.0 ? tav::dipprValue(ref, tmax, tcK) : 0.0;
        prnmsg(3188, tmin, vmin);
        prnmsg(3189, tmax, vmax);
    }
    prnmsg(3190, double(c[0]), double(c[1]), double(c[2]), double(c[3]), double(c[4]));
}

/// A coefficient set: heading, the first value with 3204 and the others with 3205.
void coefficientSet(short heading, const float* values, int count)
{
    newline();
    prnmsg(heading);
    for (int k = 0; k < count; ++k)
        CSVprnmsg(k == 0 ? 3204 : 3205, double(values[k]));
}

} // namespace

namespace tav {

int reportUnitCode(const std::string& keyword)
{
    for (std::size_t k = 0; k < UnitKeywords.size(); ++k)
        if (tav::iequals(keyword, UnitKeywords[k]))
            return int(k) + 1;
    return 0;
}

} // namespace tav

int Print_Comp_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* work)
{
    (void)work;
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    char name[17] = {};
    std::memcpy(name, cp->name, 16);
    prnmsg(3151, name, ShowCompIDStr(id));
    char dbName[84] = {}, f[4][84] = {};
    if (DB_Get_Comp_NameFormula(id, dbName, f[0], f[1], f[2], f[3]) == 1 && f[0][0] != '\0') {
        newline();
        prnmsg(4124, f[0], f[1], f[2], f[3]);
    }
    newline();
    valueLine(3152, cp->mw);
    newline();
    valueLine(3153, cp->tc);
    valueLine(3154, cp->pc);
    valueLine(3155, cp->vc);
    newline();
    valueLine(3156, misc->tm);
    valueLine(3157, cp->tb);
    valueLine(3158, cp->hf);
    valueLine(3159, cp->gf);
    valueLine(3160, cp->omega);
    valueLine(3161, cp->solpar);
    valueLine(3162, cp->dipole);
    newline();
    valueLine(3163, cp->mabp);
    valueLine(3164, cp->hvnbp);
    valueLine(3165, misc->hvalue1);
    valueLine(3166, misc->hvalue2);
    prnmsg(3167, double(cp->lvc));
    prnmsg(3168, double(cp->sigma));
    valueLine(3169, cp->p43);
    valueLine(3170, misc->p44);
    valueLine(3171, misc->p45);
    valueLine(3172, misc->p46);
    valueLine(3173, cp->stielx);
    valueLine(3174, cp->p42);
    valueLine(3175, cp->polar);
    valueLine(3176, cp->epsk);
    valueLine(3177, cp->watsonk);
    valueLine(3178, cp->api);
    valueLine(3179, cp->sg);
    newline();
    prnmsg(3180);
    newline();
    valueLine(3181, ion->sptype);
    valueLine(3182, ion->p53);
    valueLine(3183, ion->charge);
    valueLine(3184, ion->hf);
    valueLine(3185, ion->gf);
    valueLine(3186, ion->p57);
    valueLine(3187, ion->p58);

    const double tcK = cp->tc / 1.8;
    constexpr std::array<std::pair<short, int>, 12> Blocks = {{{3191, 66},
                                                               {3192, 65},
                                                               {3193, 67},
                                                               {3194, 68},
                                                               {3195, 71},
                                                               {3196, 70},
                                                               {3197, 69},
                                                               {3198, 74},
                                                               {3199, 73},
                                                               {3200, 76},
                                                               {3201, 75},
                                                               {3202, 77}}};
    for (const auto& [message, dataId] : Blocks)
        correlationBlock(message, tav::dipprRef(dataId, cp, chem, misc), tcK);

    coefficientSet(3203, cp->avp, 3);
    coefficientSet(3206, cp->ighc, 6);
    coefficientSet(3207, cp->lvisc, 2);
    coefficientSet(3208, cp->stc, 2);
    coefficientSet(3209, cp->henry, 4);
    coefficientSet(3210, cp->msrk, 2);

    newline();
    prnmsg(3211);
    for (int k = 0; k < 8; ++k)
        if (cp->groups[k][1] >= 1)
            prnmsg(3212, int(cp->groups[k][1]), int(cp->groups[k][0]));
    newline();
    Close_Report();
    return 0;
}

short Print_Comp_ID(short id)
{
    // A component that cannot be read is reported from its zeroed records.
    return tav::runOnComponent(id, &Print_Comp_Data);
}
