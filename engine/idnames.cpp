// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Species list, names, editable streams, the time-switch distribution, string helpers, the name
/// register and the type-checked unit selection.
#include "engine/idnames.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

using tav::UnitType;

namespace {

constexpr int MaxSpecies = 200;

// Owner: the user-expression interpreter; cleared at job shut-down.
char s_nameRegister[100] = {};

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { std::memset(s_nameRegister, 0, sizeof s_nameRegister); });
    return true;
}();

bool isCutStream(short id)
{
    const int n = cuts.count < 0 ? 0 : cuts.count > 100 ? 100 : cuts.count;
    return member(id, cuts.ids, n) >= 0;
}

} // namespace

int Get_Species_IDs(short** ids)
{
    auto* list = static_cast<short*>(dmalloc(MaxSpecies * sizeof(short)));
    if (ids)
        *ids = list;
    if (!list)
        return 0;
    const std::string name = std::string(infile) + ".SL";
    std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File(name.c_str())).c_str(), "r");
    if (!f)
        return 0;
    char line[MaxInputLine + 2];
    int n = 0;
    while (n < MaxSpecies) {
        const short len = fgetline(f, line);
        if (len == 0 && std::feof(f))
            break;
        list[n++] = short(tav::parseInteger(line));
    }
    std::fclose(f);
    return n;
}

short No_Of_Components()
{
    return nc;
}

int Get_Comp_FlowUnits()
{
    return View_Flow_Unit;
}

void UpdateUopName(int id, const char* name)
{
    if (id <= 0 || !ebuff)
        return;
    geteqp(short(id));
    tav::setRecordLabel(ebuff->label, name ? name : "");
    puteqp(short(id));
}

void UpdateStreamName(int id, const char* name)
{
    if (id <= 0)
        return;
    SBUFFER s {};
    Get_Stream_Rec(&s, short(id));
    tav::setRecordLabel(s.label, name ? name : "");
    Put_Stream_Rec(&s, short(id));
}

void Get_Streami_Name(short id, char* out)
{
    SBUFFER local {};
    if (sbuff)
        getstm(id);
    else if (id > 0)
        Get_Stream_Rec(&local, id);
    const SBUFFER& s = sbuff ? *sbuff : local;
    bool named = false;
    for (char c : s.label)
        if (std::isalnum(static_cast<unsigned char>(c)))
            named = true;
    if (named) {
        std::memcpy(out, s.label, 12);
        out[12] = '\0';
    } else {
        // "Stream 32767" fills the 13 bytes; a negative id is cut to fit.
        char text[24];
        std::snprintf(text, sizeof text, "Stream %d", int(id));
        std::memcpy(out, text, 12);
        out[12] = '\0';
    }
}

short StreamIsEditable(short id)
{
    if (id < 1)
        return 0;
    if (iauto == 1)
        return 1;
    SBUFFER s {};
    Get_Stream_Rec(&s, id);
    if (s.from_unit <= 0 || isCutStream(id))
        return 1;
    EBUFFER unit {};
    Get_Unit_Rec(&unit, s.from_unit);
    if (unit.type == UnitType::KineticReactor)
        return unit.params[3] == 5.0f ? 1 : 0;
    const int given = (s.temp_given != 0) + (s.pres_given != 0) + (s.vf_given != 0);
    return given == 2 ? 1 : 0;
}

void ResetStreamFlags()
{
    if (nc <= 0 || iauto == 1)
        return;
    short* ids = nullptr;
    short n = 0;
    Get_All_Stream_Ids(&ids, &n);
    for (int i = 0; i < n && ids; ++i) {
        SBUFFER s {};
        Get_Stream_Rec(&s, ids[i]);
        if (s.from_unit <= 0 || isCutStream(ids[i]))
            continue;
        s.temp_given = 0;
        s.pres_given = 0;
        s.vf_given = 0;
        Put_Stream_Rec(&s, ids[i]);
    }
    dfree(ids);
}

short DistributeTSWTStream(
    short id, short index, float* comp, double flow, double T, double P, double H, double VF)
{
    if (id < 1)
        return 0;
    SBUFFER s {};
    Get_Stream_Rec(&s, id);
    if (s.to_unit <= 0 || index < 0 || index >= 14)
        return 0;
    EBUFFER unit {};
    Get_Unit_Rec(&unit, s.to_unit);
    if (unit.type != UnitType::TimeSwitch || unit.streams[index] >= 0)
        return 0;
    const short out = short(-unit.streams[index]);
    SBUFFER o {};
    Get_Stream_Rec(&o, out);
    for (int i = 0; i < nc && i < 200 && comp; ++i)
        o.comp_flow[i] = comp[i];
    o.total_flow = float(flow);
    o.temperature = float(T);
    o.pressure = float(P);
    o.enthalpy = float(H);
    o.vapor_fraction = float(VF);
    Put_Stream_Rec(&o, out);
    return 1;
}

void strunc(char* s)
{
    if (!s)
        return;
    int last = -1;
    for (int i = 0; s[i] != '\0'; ++i)
        if (s[i] != ' ')
            last = i;
    if (last >= 0)
        s[last + 1] = '\0';
}

void strunp(char* dst, const char* src, unsigned n)
{
    if (!dst)
        return;
    unsigned i = 0;
    for (; src && i < n && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i < n; ++i)
        dst[i] = '\0';
    dst[n] = '\0';
}

void str_cat(char* dst, ...)
{
    if (!dst)
        return;
    std::string text;
    va_list args;
    va_start(args, dst);
    while (const char* part = va_arg(args, const char*))
        text += part;
    va_end(args);
    std::memcpy(dst, text.c_str(), text.size() + 1);
}

void name_register_set(const char* name)
{
    // The register holds 100 bytes: a longer name is cut, keeping its terminator.
    std::memset(s_nameRegister, 0, sizeof s_nameRegister);
    if (name)
        std::memcpy(s_nameRegister, name, std::min(std::strlen(name), sizeof s_nameRegister - 1));
}

void name_register_clear()
{
    std::memset(s_nameRegister, 0, sizeof s_nameRegister);
}

char* name_register_get()
{
    return s_nameRegister;
}

int Sel_Unit_Ids(short* ids, int max, int ntypes, short* types, char* what)
{
    // Where only the drawing's picks are there (a previous job's run view lends them), the user
    // picks there, of the allowed types, with the prompt.
    if (!pFcnSelUop && pFcnSelUopOnPFD)
        return SelectUnitOpsOnPFD(ids, max, ntypes, types, what);
    const int n = Select_Uops(ids, short(max));
    if (ntypes <= 0)
        return n;
    int wanted = 0;
    for (int i = 0; i < n; ++i) {
        if (ids[i] <= 0)
            continue;
        geteqp(ids[i]);
        if (ebuff && member(ebuff->type, types, ntypes) >= 0)
            ++wanted;
    }
    if (wanted > 0)
        return n;
    tav::host().messageBox("Please select the right equipment type.", "", tav::MbOk);
    return SelectUnitOpsOnPFD(ids, max, ntypes, types, what);
}
