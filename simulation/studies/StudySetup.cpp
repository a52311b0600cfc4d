// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Study set-up, data check and the reduced-gradient input deck.
#include "simulation/studies/StudySetup.h"

#include "columns/Grg.h"
#include "engine/EngineMessages.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/studies/Reconciliation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

StudyItem* StudyItems = nullptr;
int StudyItemCount = 0;
int StudyMark = 0;
int StudyEqualities = 0;
int StudyInequalities = 0;
int StudyActiveConstraints = 0;
double StudyObjectiveScale = 1.0;

namespace {

/// Stream kinds 5 to 9 (the flow totals) count as one quantity.
short sameQuantityKind(short cls, short kind)
{
    return (cls == 1 && kind >= 5 && kind <= 9) ? short(5) : kind;
}

void rangeLine(std::FILE* f, const char* type, int k, double v1, double v2)
{
    std::fprintf(f, " %s %3d %3d %19.4e %19.4e\n", type, k, k, v1, v2);
}

bool writeDeck()
{
    std::FILE* f = tav::openFileToReplace("$OPT.DAT", "w");
    if (!f)
        return false;
    const OptStudy& s = *StudyBuffer;
    const int n = StudyItemCount;
    std::fprintf(f, "%5d%5d%5d%5d\n", n, StudyActiveConstraints + 1, n, StudyActiveConstraints);
    char name[22] = {};
    std::memcpy(name, s.obj.name, 21);
    std::fprintf(f, "NAME %s\n", name);
    std::fputs("ROWS\n", f);
    int r = 0;
    for (const OptConstraintRecord& c : s.con) {
        if (c.kind == 0)
            continue;
        ++r;
        switch (c.type) {
        case 1:
            rangeLine(f, "R", r, c.bound1, c.bound2);
            break;
        case 2:
            rangeLine(f, "L", r, c.bound1, 0);
            break;
        case 3:
            rangeLine(f, "G", r, c.bound1, 0);
            break;
        case 4:
            rangeLine(f, "E", r, c.bound1, 0);
            break;
        case 0:
            rangeLine(f, "N", r, 0, 0);
            break;
        default:
            break;
        }
    }
    std::fputs("END \n", f);
    std::fputs("BOUNDS\n", f);
    for (int i = 0; i < n; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.kind == 0)
            continue;
        static const char* const types[] = {"N", "R", "L", "G", "E"};
        if (it.boundType < 0 || it.boundType > 4)
            continue;
        const bool range = it.boundType == 1;
        const double v1 = it.boundType == 0 ? 0.0 : double(it.lower);
        rangeLine(f, types[it.boundType], i + 1, v1, range ? double(it.upper) : 0.0);
    }
    std::fputs("END \n", f);
    std::fputs("INITIAL\nTOGETHER\n", f);
    for (int i = 0; i < n; ++i) {
        std::fprintf(f, "%12.4e ", StudyItems[i].kind != 0 ? double(StudyItems[i].value) : 0.0);
        if (i % 8 == 7 || i == n - 1)
            std::fputs("\n", f);
    }
    std::fputs("PRINT\n", f);
    std::fprintf(f, "IPR   %4d\n", s.opt.printLevel);
    std::fputs("END \n", f);
    if (s.opt.searchLimit > 0)
        std::fprintf(f, "LIMITS\nSEA   %4d\nEND \n", s.opt.searchLimit);
    if (s.opt.tolerance > 0)
        std::fprintf(f, "EPS\nEPT       %12.4e\nEND \n", double(s.opt.tolerance));
    std::fputs("METHOD\n", f);
    std::fputs(s.obj.maximise == 1 ? "MAX \n" : "MIN \n", f);
    std::fputs(s.opt.central != 0 ? "FDC \n" : "FDF \n", f);
    std::fputs("END \n", f);
    std::fputs("GO\nSTOP\n", f);
    const bool ok = std::ferror(f) == 0;
    return tav::closeWrittenFile(f) == 0 && ok;
}

} // namespace

void FreeOptItems()
{
    std::free(StudyItems);
    StudyItems = nullptr;
    StudyItemCount = 0;
}

namespace {

/// Shows an error of the study's check on the status line, as every engine message, and in the
/// message window, where a program without a window (the automation server) reads it.
template <class... Args>
void studyError(short n, Args... args)
{
    prnmsg(n, args...);
    if (const std::string text = tav::messageText(n, args...); !text.empty())
        tav::host().printMessage(text);
}

} // namespace

short SetUpOptProblem()
{
    StudyMark = StudyEqualities = StudyInequalities = StudyActiveConstraints = 0;
    short result = 0;
    OptStudy& s = *StudyBuffer;
    StudyObjectiveScale = s.obj.scale != 0 ? double(s.obj.scale) : 1.0;
    FreeOptItems();
    StudyItems = static_cast<StudyItem*>(std::calloc(StudyItemSlots, sizeof(StudyItem)));
    if (!StudyItems)
        return 1;
    if (s.obj.id == ReconciliationId)
        result = short(result + AddReconciliationVariables());
    for (OptVariableRecord& r : s.var) {
        if (r.kind == 0)
            continue;
        r.logFlag = 0;
        const short kind = sameQuantityKind(r.cls, r.kind);
        bool known = false;
        for (int i = 0; i < StudyItemCount && !known; ++i)
            known = StudyItems[i].cls == r.cls && StudyItems[i].id == r.id &&
                    sameQuantityKind(StudyItems[i].cls, StudyItems[i].kind) == kind;
        if (known || StudyItemCount >= StudyItemSlots)
            continue;
        StudyItems[StudyItemCount++] = r;
    }
    for (int i = 0; i < StudyItemCount; ++i) {
        const StudyItem& it = StudyItems[i];
        if (it.kind == 0)
            continue;
        if (it.id < 1) {
            studyError(MsgVariableId, i + 1);
            result = 1;
        }
        if (it.boundType == 1) {
            StudyInequalities += 2;
            if (it.lower > it.upper) {
                studyError(MsgVariableBounds, i + 1);
                result = 1;
            }
        } else if (it.boundType == 2 || it.boundType == 3) {
            StudyInequalities += 1;
        }
        if (it.value == 0.0f) {
            char name[22] = {};
            std::memcpy(name, it.name, 21);
            studyError(MsgZeroStartValue, i + 1, name);
            result = 1;
        }
    }
    StudyMark = StudyItemCount;
    if (StudyItemCount < 1) {
        studyError(MsgNoStudyVariables);
        result = 1;
    }
    int k = 0;
    for (const OptConstraintRecord& c : s.con) {
        if (c.kind == 0)
            continue;
        ++k;
        if (c.id < 1) {
            studyError(MsgConstraintId, k);
            result = 1;
        }
        if (c.type == 1) {
            StudyInequalities += 2;
            if (c.bound1 > c.bound2) {
                studyError(MsgConstraintBounds, k);
                result = 1;
            }
        } else if (c.type == 2 || c.type == 3) {
            StudyInequalities += 1;
        } else if (c.type == 4) {
            StudyEqualities += 1;
        }
    }
    StudyActiveConstraints = k;
    if (s.obj.kind == 0 && s.obj.id != ReconciliationId) {
        studyError(MsgNoObjectiveKind);
        result = 1;
    }
    if (s.obj.id < 1 && s.obj.id != ReconciliationId) {
        studyError(MsgNoObjectiveId);
        result = 1;
    }
    // A problem beyond the reduced-gradient solver's work area would end the program: refused.
    if (s.obj.method < 1 &&
        GrgWorkAreaDemand(StudyItemCount, StudyActiveConstraints + 1, StudyItemCount,
                          StudyActiveConstraints) > GrgWorkAreaSize) {
        studyError(MsgStudyTooLarge, StudyItemCount, StudyActiveConstraints);
        return 1;
    }
    if (s.obj.method < 1 && !writeDeck()) {
        Disp_Error_String("Error open Optimization input file");
        return 1;
    }
    return result;
}
