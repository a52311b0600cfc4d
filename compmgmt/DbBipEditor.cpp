// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The database interaction-parameter editor.
#include "compmgmt/DbBipEditor.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/balances.h"
#include "engine/jobpaths.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/Files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

#pragma pack(push, 1)
struct PairRecord
{
    std::int16_t id1, id2;
    char name1[16], name2[16];
    float a12, b12, c12;
    float a21, b21, c21;
};
#pragma pack(pop)
static_assert(sizeof(PairRecord) == 60);

struct Model
{
    const char* file;
    const char* form;
    enum Symmetry
    {
        None,
        B,
        All
    } symmetry;
};
constexpr std::array<Model, 6> Models = {{{"$NRTL.DAT", "NRTLS", Model::B},
                                          {"$WILS.DAT", "WILSS", Model::None},
                                          {"$UNIQ.DAT", "UNIQS", Model::None},
                                          {"$SRK.DAT", "SRKS", Model::All},
                                          {"$PR.DAT", "PRS", Model::All},
                                          {"$BWRS.DAT", "BWRSS", Model::All}}};

void editPair(const Model& model, const short ids[2], const char names[2][17])
{
    PairRecord r {};
    const int viewOnly = ids[0] > 6000 || ids[1] > 6000 ? 0 : 1;
    r.id1 = ShowCompID(ids[0]);
    r.id2 = ShowCompID(ids[1]);
    std::memcpy(r.name1, names[0], 16);
    std::memcpy(r.name2, names[1], 16);
    tav::PairValues v;
    tav::readPairValues(model.file, ids[0], ids[1], v);
    r.a12 = v.a12;
    r.b12 = v.b12;
    r.c12 = v.c12;
    r.a21 = v.a21;
    r.b21 = v.b21;
    r.c21 = v.c21;
    const int result = Do_SS_Form(model.form, &r, 0, viewOnly, sizeof r);
    if (std::int16_t(result) == 0 || viewOnly != 0)
        return;
    v = {r.a12, r.b12, r.c12, r.a21, r.b21, r.c21};
    if (model.symmetry != Model::None)
        v.b21 = v.b12;
    if (model.symmetry == Model::All) {
        v.a21 = v.a12;
        v.c21 = v.c12;
    }
    // A copy that cannot be opened loses the change.
    tav::appendPairLine(model.file, ids[0], ids[1], v);
}

} // namespace

namespace tav {

void readPairValues(const char* file, short i, short j, PairValues& values)
{
    for (short level = 0; level <= 2; ++level) {
        const std::string path = Get_Std_PF_UF_File(file, level);
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (f == nullptr)
            continue;
        char line[512];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            short p = 0, q = 0;
            float c[6] = {};
            if (std::sscanf(line, "%hd %hd %g %g %g %g %g %g", &p, &q, &c[0], &c[1], &c[2], &c[3],
                            &c[4], &c[5]) < 2)
                continue;
            if (p == i && q == j)
                values = {c[0], c[2], c[4], c[1], c[3], c[5]};
            else if (p == j && q == i)
                values = {c[1], c[3], c[5], c[0], c[2], c[4]};
        }
        std::fclose(f);
    }
}

bool appendPairLine(const char* file, short i, short j, const PairValues& v)
{
    const std::string path = GetWritablePublicFile(file);
    char line[160];
    std::snprintf(line, sizeof line, "%4d %4d %13.5e %13.5e %13.5e %13.5e %13.5e %13.5e\n", int(i),
                  int(j), double(v.a12), double(v.a21), double(v.b12), double(v.b21), double(v.c12),
                  double(v.c21));
    // Added to the bank's file replaced whole: a program killed meanwhile leaves it as it was.
    return tav::writeFilePart(path, -1, line);
}

} // namespace tav

void View_Edit_DB_Bips()
{
    short ids[2] = {};
    if (Select_Bip_Comps(ids, 2, 0) < 2)
        return;
    char names[2][17] = {};
    Prepare_COMPDB();
    DB_Get_Comp_Name(ids[0], names[0]);
    DB_Get_Comp_Name(ids[1], names[1]);
    CloseOut_COMPDB();
    for (;;) {
        const int item = doQuickMenu("RELL.MSG", "@BP01", "@BP00", 0, 0, 0, 0);
        if (item <= 0)
            return;
        if (item <= 6)
            editPair(Models[std::size_t(item - 1)], ids, names);
    }
}
