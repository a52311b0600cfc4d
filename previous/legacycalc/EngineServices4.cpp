// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small services of the previous engine library.
#include "previous/legacycalc/EngineServices4.h"

#include "basekit/JobConfig.h"
#include "basekit/StringFuncs.h"
#include "engine/workset.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vq4 {

namespace {

int defaultDestination = 'S';
int nextTitle = 0;
unsigned maxStream = 0;
unsigned maxUnit = 0;

bool separates(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

} // namespace

int Find_File(char* path, const char* name)
{
    std::string found;
    if (name && FindTavrinoFile(found, name)) {
        std::memcpy(path, found.c_str(), found.size() + 1);
        return 0;
    }
    path[0] = '\0';
    return -1;
}

short Pop_First_Token(char* text, char* first)
{
    if (!text || !*text)
        return 0;
    const char* start = text;
    while (*start && separates(*start))
        ++start;
    if (!*start)
        return 0;
    const char* end = start;
    while (*end && !separates(*end))
        ++end;
    std::memcpy(first, start, std::size_t(end - start));
    first[end - start] = '\0';
    std::memmove(text, end, std::strlen(end) + 1);
    return 1;
}

void Trim_Trailing_Blanks(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    text[n] = '\0';
}

void Copy_Chars(char* destination, const char* source, int n)
{
    if (n < 0)
        n = 0;
    std::memcpy(destination, source, std::size_t(n));
    destination[n] = '\0';
}

int Get_Default_Rpt_Dest()
{
    return defaultDestination;
}

int Set_Default_Rpt_Dest(int destination)
{
    defaultDestination = destination;
    return defaultDestination;
}

void Set_Next_Rpt_Title(int stringId)
{
    nextTitle = stringId;
}

int Take_Next_Rpt_Title()
{
    const int title = nextTitle;
    nextTitle = 0;
    return title;
}

int find_abs_id(short id, const short* list, int count)
{
    for (int i = 0; list && i < count; ++i)
        if (std::abs(int(list[i])) == int(id))
            return i;
    return -1;
}

short get_prof_scaled(short fd,
                      short count,
                      short stage,
                      float* T,
                      float* P,
                      float* third,
                      float* first,
                      float* second,
                      double scale)
{
    return scale_tray(fd, count, stage, T, P, third, first, second, scale);
}

void SetMaxUserIDs(NkFSheetAssembly* flowsheet)
{
    maxStream = 0;
    maxUnit = 0;
    if (!flowsheet)
        return;
    if (NkStreamList* streams = flowsheet->GetStreamList())
        for (POSITION pos = streams->GetHeadPosition(); pos;)
            maxStream = std::max(maxStream, streams->GetNextStream(pos)->GetUserID());
    if (NkUnitOpList* units = flowsheet->GetUnitOpList())
        for (POSITION pos = units->GetHeadPosition(); pos;) {
            const NkUnitOp* unit = units->GetNextUnitOp(pos);
            if (!unit->IsFeedUnitOp() && !unit->IsProductUnitOp())
                maxUnit = std::max(maxUnit, unit->GetUserID());
        }
}

unsigned Get_Max_Stream_ID()
{
    return maxStream;
}

unsigned Get_Max_Unit_ID()
{
    return maxUnit;
}

void Calc_AddOn_K(const float* x, const float* y, double t, double p, float* k)
{
    const std::string& name = GetKModelName();
    if (!name.empty())
        (void)CalcKModel(name, x, y, t, p, k);
}

void Calc_AddOn_H(const float* z, double t, double p, short phase, double* h)
{
    const std::string& name = GetHModelName();
    if (!name.empty() && h)
        (void)CalcHModel(name, z, t, p, phase, *h);
}

} // namespace vq4
