// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Plant data, reconciliation variables and the reconciliation objective.
#include "simulation/studies/Reconciliation.h"

#include "engine/EngUnits.h"
#include "engine/OutsideLinks.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/unitparams.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/Files.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/studies/StudyRun.h"
#include "simulation/studies/StudySetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

PlantDataRecord* PlantData = nullptr;
int PlantDataCount = 0;

namespace {

bool isBlank(const char* line)
{
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t' && *line != '\r' && *line != '\n')
            return false;
    return true;
}

std::string plantDataPath()
{
    char path[62] = {};
    std::memcpy(path, StudyBuffer->obj.text, 60);
    return path;
}

int tokenInt(char* line)
{
    char token[512] = {};
    popkey(line, token);
    return std::atoi(token);
}

double tokenReal(char* line)
{
    char token[512] = {};
    popkey(line, token);
    return std::strtod(token, nullptr);
}

} // namespace

void FreePlantData()
{
    std::free(PlantData);
    PlantData = nullptr;
    PlantDataCount = 0;
}

int LoadPlantData(const char* path)
{
    FreePlantData();
    std::FILE* f = std::fopen(path, "r");
    if (!f)
        return 0;
    char line[1024];
    int count = 0;
    while (std::fgets(line, sizeof line, f))
        if (!isBlank(line))
            ++count;
    if (count == 0) {
        std::fclose(f);
        return 0;
    }
    PlantData =
        static_cast<PlantDataRecord*>(std::calloc(std::size_t(count), sizeof(PlantDataRecord)));
    std::rewind(f);
    int at = 0;
    while (at < count && std::fgets(line, sizeof line, f) && !isBlank(line)) {
        line[std::strcspn(line, "\r\n")] = 0;
        PlantDataRecord& r = PlantData[at];
        r.kind = short(tokenInt(line));
        r.cls = short(tokenInt(line));
        r.id = short(tokenInt(line));
        if (r.kind == 0 || r.id <= 0)
            continue; // an ignored line leaves an inactive record behind the next one
        r.token4 = short(tokenInt(line));
        r.token5 = short(tokenInt(line));
        r.unitCode = r.cls == 1 ? GetStreamEngUnit(r.kind) : GetEqpEngUnit(r.id, r.kind);
        r.measured = Put_Eng_Field(tokenReal(line), r.unitCode);
        r.weight = tokenReal(line);
        char tag[512] = {};
        popkey(line, tag);
        std::memcpy(r.tag, tag, std::min(std::strlen(tag), sizeof r.tag - 1));
        ++at;
    }
    std::fclose(f);
    PlantDataCount = count;
    return count;
}

short AddReconciliationVariables()
{
    OptStudy& s = *StudyBuffer;
    if (s.obj.id != ReconciliationId)
        return 0;
    s.obj.maximise = 0;
    if (LoadPlantData(plantDataPath().c_str()) == 0) {
        prnmsg(MsgNoPlantData);
        return 1;
    }
    struct Feed
    {
        short id;
        bool total = false, component = false;
    };
    std::vector<Feed> feeds;
    const auto feedOf = [&](short id) -> Feed* {
        for (Feed& f : feeds)
            if (f.id == id)
                return &f;
        return nullptr;
    };
    const auto isFeed = [](const SBUFFER& st) { return st.from_unit == 0 && st.to_unit > 0; };
    for (int i = 0; i < PlantDataCount; ++i) {
        const PlantDataRecord& r = PlantData[i];
        if (r.kind == 0 || r.id <= 0 || r.cls != 1)
            continue;
        SBUFFER st {};
        if (Get_Stream_Rec(&st, r.id) < 0 || !isFeed(st))
            continue;
        if (!feedOf(r.id))
            feeds.push_back({r.id});
        Feed* f = feedOf(r.id);
        if (r.kind >= 5 && r.kind <= 9)
            f->total = true;
        if (r.kind < 0)
            f->component = true;
    }
    const auto add = [&](const char* name, short kind, short id, double value, double lo, double up,
                         double step) {
        if (StudyItemCount >= StudyItemSlots)
            return;
        StudyItem& it = StudyItems[StudyItemCount++];
        std::memset(&it, 0, sizeof it);
        it.kind = kind;
        it.cls = 1;
        it.id = id;
        it.logFlag = 1;
        it.boundType = 1;
        it.unitCode = 1;
        std::memcpy(it.name, name, std::min(std::strlen(name), sizeof it.name - 1));
        it.value = float(value);
        it.lower = float(lo);
        it.upper = float(up);
        it.step = float(step);
    };
    for (int i = 0; i < PlantDataCount; ++i) {
        const PlantDataRecord& r = PlantData[i];
        if (r.kind == 0 || r.id <= 0 || r.cls != 1 || r.measured <= 0)
            continue;
        SBUFFER st {};
        if (Get_Stream_Rec(&st, r.id) < 0 || !isFeed(st))
            continue;
        const short kind = (r.kind >= 5 && r.kind <= 9) ? short(5) : r.kind;
        bool known = false;
        for (int k = 0; k < StudyItemCount && !known; ++k)
            known =
                StudyItems[k].cls == 1 && StudyItems[k].id == r.id && StudyItems[k].kind == kind;
        if (known)
            continue;
        const double total = st.total_flow;
        char name[32];
        if (kind == 5) {
            const Feed* f = feedOf(r.id);
            if (!f || f->component)
                continue;
            std::snprintf(name, sizeof name, "Str%dTotalMole", r.id);
            add(name, 5, r.id, std::log(total + 1e-20), std::log(0.5 * total + 1e-20),
                std::log(2 * total + 1e-20), -1e-4);
        } else if (kind < 0) {
            const int h = (-kind) % 200;
            if (h < 1 || h > 200)
                continue;
            double x = st.comp_flow[h - 1];
            if (x <= 0)
                x = r.measured;
            const double value = std::log(x + 1e-20);
            const double xv = std::exp(value);
            const double hh = std::max({0.001 * xv, 1e-5 * total, 1e-5});
            double d = std::log(xv + hh) - value;
            if (std::fabs(d) < 1e-5)
                d = 1e-5;
            std::snprintf(name, sizeof name, "Str%dC%d_Mole", r.id, h);
            add(name, short(-h), r.id, value, std::log(0.5 * x + 1e-20), std::log(2 * x + 1e-20),
                -d);
        }
    }
    return 0;
}

double ReconciliationObjective(short report)
{
    std::FILE* out = StudyOutput;
    if (report && out) {
        std::fputs("\nInput Data and Errors\n", out);
        std::fputs("No.  TagName                MeasuredValue ReconciledValue  Weight  Error\n",
                   out);
    }
    double sum = 0;
    for (int i = 0; i < PlantDataCount; ++i) {
        const PlantDataRecord& r = PlantData[i];
        if (r.kind == 0 || r.id <= 0 || r.measured == 0)
            continue;
        const double w = r.weight <= 0 ? 1.0 : r.weight;
        const double calc = StudyQuantity(r.cls, r.id, r.kind);
        double e = 1 - calc / r.measured;
        if (r.unitCode == 2 || r.unitCode == 4)
            e *= 10;
        // Fair function with c = 1.
        const double a = std::fabs(e);
        sum += w * std::fabs(a - std::log(1 + a));
        if (report && out)
            std::fprintf(out, "%4d %-21s %13.5e %13.5e %8.2f   %13.5e\n", i, r.tag,
                         Get_Eng_Field(r.measured, r.unitCode), Get_Eng_Field(calc, r.unitCode), w,
                         e);
    }
    return PlantDataCount > 0 ? sum / PlantDataCount : 0.0;
}

void LoadPlantDataFromExcel()
{
    if (!StudyBuffer)
        return;
    std::FILE* f = tav::openFileToReplace(plantDataPath().c_str(), "w");
    if (!f)
        return;
    Disp_Olh_String("Loading data from Excel...");
    if (HasDataMap)
        ExecDataMap(1, 0, f);
    tav::closeWrittenFile(f);
}
