// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pure-component records, filled from the component property database.
#include "previous/legacycalc/PPRecords.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "basekit/StringFuncs.h"
#include "compdb/ItemValues.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Progress.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "previous/legacycalc/PPRangeFiles.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// Where a library correlation's equation number, limits and coefficients go.
struct DipprSlots
{
    std::uint16_t* eq;
    float* tmin;
    float* tmax;
    float* coef;
    int kept; ///< coefficients the record has room for
};

bool dipprSlots(unsigned id, CP_RECORD& cp, CHEMC_RECORD& ch, COMP_MISC& misc, DipprSlots& s)
{
    switch (id) {
    case 65:
        s = {&ch.dsd_eq, &ch.dsd_tmin, &ch.dsd_tmax, misc.dsd, 2};
        return true;
    case 66:
        s = {&ch.dld_eq, &ch.dld_tmin, &ch.dld_tmax, cp.dld, 4};
        return true;
    case 67:
        s = {&ch.dvp_eq, &ch.dvp_tmin, &ch.dvp_tmax, cp.dvp, 5};
        return true;
    case 68:
        s = {&ch.dhv_eq, &ch.dhv_tmin, &ch.dhv_tmax, cp.dhv, 4};
        return true;
    case 69:
        s = {&ch.dshc_eq, &ch.dshc_tmin, &ch.dshc_tmax, misc.dshc, 5};
        return true;
    case 70:
        s = {&ch.dlhc_eq, &ch.dlhc_tmin, &ch.dlhc_tmax, cp.dlhc, 5};
        return true;
    case 71:
        s = {&ch.dighc_eq, &ch.dighc_tmin, &ch.dighc_tmax, ch.dighc, 5};
        return true;
    case 73:
        s = {&ch.dlv_eq, &ch.dlv_tmin, &ch.dlv_tmax, ch.dlv, 5};
        return true;
    case 74:
        s = {&ch.dvv_eq, &ch.dvv_tmin, &ch.dvv_tmax, ch.dvv, 4};
        return true;
    case 75:
        s = {&ch.dltc_eq, &ch.dltc_tmin, &ch.dltc_tmax, ch.dltc, 5};
        return true;
    case 76:
        s = {&ch.dvtc_eq, &ch.dvtc_tmin, &ch.dvtc_tmax, ch.dvtc, 4};
        return true;
    case 77:
        s = {&ch.dst_eq, &ch.dst_tmin, &ch.dst_tmax, ch.dst, 5};
        return true;
    default:
        return false;
    }
}

/// The field of a scalar data id, or null.
float* scalarField(unsigned id, CP_RECORD& cp, COMP_MISC& misc)
{
    switch (id) {
    case 1:
        return &cp.mw;
    case 2:
        return &cp.tc;
    case 3:
        return &cp.pc;
    case 4:
        return &cp.vc;
    case 6:
        return &misc.tm;
    case 9:
        return &cp.tb;
    case 16:
        return &cp.omega;
    case 18:
        return &cp.solpar;
    case 19:
        return &cp.p19;
    case 33:
        return &cp.shv;
    case 34:
        return &cp.p34;
    case 35:
        return &cp.p35;
    case 36:
        return &cp.p36;
    case 37:
        return &cp.p37;
    case 38:
        return &cp.p38;
    case 39:
        return &cp.mabp;
    case 40:
        return &cp.p40;
    case 41:
        return &cp.sg;
    case 42:
        return &cp.p42;
    case 43:
        return &cp.p43;
    case 44:
        return &misc.p44;
    case 45:
        return &misc.p45;
    case 46:
        return &misc.p46;
    case 47:
        return &misc.p47;
    case 48:
        return &misc.p48;
    case 49:
        return &cp.lvc;
    default:
        return nullptr;
    }
}

/// The field and size of a coefficient vector's data id, or null.
float* vectorField(unsigned id, CP_RECORD& cp, int& n)
{
    switch (id) {
    case 97:
        n = 3;
        return cp.avp;
    case 98:
        n = 6;
        return cp.ighc;
    case 99:
        n = 2;
        return cp.lvisc;
    case 100:
        n = 2;
        return cp.stc;
    case 101:
        n = 4;
        return cp.henry;
    case 102:
        n = 2;
        return cp.msrk;
    default:
        return nullptr;
    }
}

/// Copies one data item into its place in the records.
void readItem(const NkData& item, unsigned compId, CP_RECORD& cp, CHEMC_RECORD& ch, COMP_MISC& misc)
{
    const unsigned id = item.GetDataID();
    const auto* bytes = dynamic_cast<const Nkv*>(&item);
    DipprSlots slots {};
    int n = 0;
    if (id == 11 || id == 24) {
        if (const std::optional<float> v = ppScalar(item)) {
            cp.hf = *v;
            cp.hfsrc = id == 24 ? 1 : 0;
        }
    } else if (id == 12 || id == 25) {
        if (const std::optional<float> v = ppScalar(item)) {
            cp.gf = *v;
            cp.gfsrc = id == 25 ? 1 : 0;
        }
    } else if (float* field = scalarField(id, cp, misc)) {
        if (const std::optional<float> v = ppScalar(item))
            *field = *v;
    } else if (dipprSlots(id, cp, ch, misc, slots)) {
        if (!bytes)
            return;
        // As stored: the limits keep their unit, the two range values are dropped.
        const tav::compdb::DipprValues d = tav::compdb::dipprValues(*bytes, id);
        *slots.eq = d.equation;
        *slots.tmin = d.lower;
        *slots.tmax = d.upper;
        std::memcpy(slots.coef, d.coef, sizeof(float) * std::size_t(slots.kept));
    } else if (float* vector = vectorField(id, cp, n)) {
        if (bytes)
            bytes->GetFloatData(vector, n);
    } else if (id == 103) {
        if (bytes)
            cp.ngroups = tav::compdb::unifacGroups(*bytes, compId, cp.groups);
    }
}

} // namespace

void Read_PP_Data(
    short count, short* ids, CP_RECORD** properties, CHEMC_RECORD** chemistry, COMP_MISC** misc)
{
    if (count <= 0)
        return;
    std::unique_ptr<tav::Progress> progress;
    if (count > 10)
        progress = std::make_unique<tav::Progress>(tav::res::loadString(43769), count);
    for (short i = 0; i < count; ++i) {
        properties[i] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
        chemistry[i] = static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD)));
        misc[i] = static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC)));
    }
    PPRangeFiles files(PPRangeFiles::Table::Components, ids, count);
    for (short i = 0; i < count; ++i) {
        if (progress)
            progress->update(i);
        CP_RECORD* cp = properties[i];
        CHEMC_RECORD* ch = chemistry[i];
        COMP_MISC* mi = misc[i];
        if (!cp || !ch || !mi)
            continue;
        const unsigned id = static_cast<unsigned short>(ids[i]);
        const NkPAccessRec* access = files.access(id);
        if (!access) {
            std::memset(cp, 0, sizeof *cp);
            std::memset(ch, 0, sizeof *ch);
            std::memset(mi, 0, sizeof *mi);
            PrintfMsgBox(42991u, id);
            continue;
        }
        std::string name = access->m_name;
        PadString(name, 16);
        std::memcpy(cp->name, name.data(), sizeof cp->name);
        CLASSBITS bits {};
        std::memcpy(bits.bits, access->m_classBits, sizeof bits.bits);
        if (const short classNo = tav::classNoFromBits(bits))
            mi->classno = classNo;
        // A component whose data file holds no array has no items to copy: its records keep
        // the name and class.
        if (std::unique_ptr<NkDataArray> data = files.loadArray(id))
            for (int k = 0; k < data->GetSize(); ++k)
                if (const NkData* item = data->GetAt(k))
                    readItem(*item, id, *cp, *ch, *mi);
    }
}

} // namespace vq4
