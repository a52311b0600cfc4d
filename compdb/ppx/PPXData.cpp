// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reader and writer between a component's database record and the engine's component records,
/// and the component counts of the four databases.
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/Nkw.h"
#include "basekit/Warnings.h"
#include "compdb/ItemValues.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/ppx/PPXSelect.h"
#include "compdb/ppx/ppxfiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

short nc_std = 0, nc_job = 0, nc_pf = 0, nc_uf = 0;

/// Where a DIPPR item's coefficients and limits go. The five coefficients may sit unaligned in the
/// packed miscellaneous record, so they are copied as bytes, never read through a float pointer.
struct DipprTarget
{
    void* coef;
    float* tmin;
    float* tmax;
    std::uint16_t* eq;
};

bool dipprTarget(unsigned id, CP_RECORD* cp, CHEMC_RECORD* ch, COMP_MISC* m, DipprTarget& t)
{
    switch (id) {
    case 65:
        t = {m->dsd, &ch->dsd_tmin, &ch->dsd_tmax, &ch->dsd_eq};
        return true;
    case 66:
        t = {cp->dld, &ch->dld_tmin, &ch->dld_tmax, &ch->dld_eq};
        return true;
    case 67:
        t = {cp->dvp, &ch->dvp_tmin, &ch->dvp_tmax, &ch->dvp_eq};
        return true;
    case 68:
        t = {cp->dhv, &ch->dhv_tmin, &ch->dhv_tmax, &ch->dhv_eq};
        return true;
    case 69:
        t = {m->dshc, &ch->dshc_tmin, &ch->dshc_tmax, &ch->dshc_eq};
        return true;
    case 70:
        t = {cp->dlhc, &ch->dlhc_tmin, &ch->dlhc_tmax, &ch->dlhc_eq};
        return true;
    case 71:
        t = {ch->dighc, &ch->dighc_tmin, &ch->dighc_tmax, &ch->dighc_eq};
        return true;
    case 73:
        t = {ch->dlv, &ch->dlv_tmin, &ch->dlv_tmax, &ch->dlv_eq};
        return true;
    case 74:
        t = {ch->dvv, &ch->dvv_tmin, &ch->dvv_tmax, &ch->dvv_eq};
        return true;
    case 75:
        t = {ch->dltc, &ch->dltc_tmin, &ch->dltc_tmax, &ch->dltc_eq};
        return true;
    case 76:
        t = {ch->dvtc, &ch->dvtc_tmin, &ch->dvtc_tmax, &ch->dvtc_eq};
        return true;
    case 77:
        t = {ch->dst, &ch->dst_tmin, &ch->dst_tmax, &ch->dst_eq};
        return true;
    default:
        return false;
    }
}

/// The float field of a plain float item, or null. Fields of the packed miscellaneous and ionic
/// records may sit unaligned, so the caller stores into it with memcpy.
void* floatField(unsigned id, CP_RECORD* cp, COMP_MISC* m, ION_DATA* ion)
{
    switch (id) {
    case 2:
        return &cp->tc;
    case 3:
        return &cp->pc;
    case 4:
        return &cp->vc;
    case 6:
        return &m->tm;
    case 9:
        return &cp->tb;
    case 16:
        return &cp->omega;
    case 18:
        return &cp->solpar;
    case 19:
        return &cp->dipole;
    case 33:
        return &cp->hvnbp;
    case 34:
        return &cp->stielx;
    case 35:
        return &cp->polar;
    case 36:
        return &cp->epsk;
    case 37:
        return &cp->sigma;
    case 38:
        return &cp->watsonk;
    case 39:
        return &cp->mabp;
    case 40:
        return &cp->api;
    case 41:
        return &cp->sg;
    case 42:
        return &cp->p42;
    case 43:
        return &cp->p43;
    case 44:
        return &m->p44;
    case 45:
        return &m->p45;
    case 46:
        return &m->p46;
    case 47:
        return &m->hvalue1;
    case 48:
        return &m->hvalue2;
    case 49:
        return &cp->lvc;
    case 50:
        return &cp->rsvol;
    case 54:
        return &ion->charge;
    case 55:
        return &ion->hf;
    case 56:
        return &ion->gf;
    case 57:
        return &ion->p57;
    case 58:
        return &ion->p58;
    case 201:
        return &cp->p201;
    case 202:
        return &cp->p202;
    case 203:
        return &cp->p203;
    case 204:
        return &cp->p204;
    case 205:
        return &cp->p205;
    case 206:
        return &cp->p206;
    case 208:
        return &cp->p208;
    case 209:
        return &cp->p209;
    default:
        break;
    }
    if (id >= 181 && id <= 189)
        return &cp->esdpar[id - 181];
    if (id >= 191 && id <= 199)
        return &cp->saftpar[id - 191];
    return nullptr;
}

/// Coefficient sets of fixed length.
bool coefficientField(unsigned id, CP_RECORD* cp, float*& dst, int& n)
{
    switch (id) {
    case 97:
        dst = cp->avp;
        n = 3;
        return true;
    case 98:
        dst = cp->ighc;
        n = 6;
        return true;
    case 99:
        dst = cp->lvisc;
        n = 2;
        return true;
    case 100:
        dst = cp->stc;
        n = 2;
        return true;
    case 101:
        dst = cp->henry;
        n = 4;
        return true;
    case 102:
        dst = cp->msrk;
        n = 2;
        return true;
    default:
        return false;
    }
}

using tav::compdb::scalarValue;

short classNo(const unsigned char* bits)
{
    for (int i = 0; i < 32; ++i)
        if (bits[i / 8] & (1u << (i % 8)))
            return static_cast<short>(i + 1);
    return 0;
}

} // namespace

void Prepare_COMPDB()
{
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return;
    nc_std = static_cast<short>(db->GetNextCompID(1) - 1);
    nc_job = static_cast<short>(db->GetNextCompID(5001) - 5001);
    nc_pf = static_cast<short>(db->GetNextCompID(6001) - 6001);
    nc_uf = static_cast<short>(db->GetNextCompID(8001) - 8001);
}

void CloseOut_COMPDB()
{
    nc_std = nc_job = nc_pf = nc_uf = 0;
}

short Get_nc_std()
{
    return nc_std;
}
short Get_nc_job()
{
    return nc_job;
}
short Get_nc_pf()
{
    return nc_pf;
}
short Get_nc_uf()
{
    return nc_uf;
}
void IncreUF()
{
    ++nc_uf;
}

int Read_PPX_Data(short id,
                  CP_RECORD* cp,
                  CHEMC_RECORD* chem,
                  COMP_MISC* misc,
                  ION_DATA* ion,
                  short* elements,
                  CLASSBITS* classBits,
                  DIPPR_MINMAX* range)
{
    tav::ppx::SelectedRecord sel;
    if (!tav::ppx::selectRecord(id, sel))
        return 1;

    ion->id = id;
    char nameBuf[100] = {};
    std::strncpy(nameBuf, sel.access->m_name.c_str(), 99);
    std::memcpy(cp->name, nameBuf, sizeof(cp->name));
    std::memcpy(ion->name, nameBuf, sizeof(ion->name));
    std::memcpy(classBits->bits, sel.access->m_classBits, 4);
    misc->classno = classNo(classBits->bits);

    const NkCOMPDBArray& rec = *sel.record;
    for (int k = 0; k < rec.GetSize(); ++k) {
        const NkData* item = rec.GetAt(k);
        if (!item)
            continue;
        const unsigned did = item->GetDataID();
        const auto* bytes = dynamic_cast<const Nkv*>(item);
        double v = 0.0;
        DipprTarget t {};
        float* dst = nullptr;
        int n = 0;
        if (did == 64) {
            if (bytes && bytes->GetBuffer())
                std::memcpy(
                    elements, bytes->GetBuffer(),
                    static_cast<size_t>(bytes->GetLength() < 200 ? bytes->GetLength() : 200));
        } else if (did == 1) {
            if (scalarValue(item, v))
                cp->mw = ion->mw = static_cast<float>(v);
        } else if (did == 11 || did == 24) {
            if (scalarValue(item, v) && (did == 11 || v != 0.0)) {
                cp->hf = static_cast<float>(v);
                cp->hfsrc = did == 24 ? 1 : 0;
            }
        } else if (did == 12 || did == 25) {
            if (scalarValue(item, v) && (did == 12 || v != 0.0)) {
                cp->gf = static_cast<float>(v);
                cp->gfsrc = did == 25 ? 1 : 0;
            }
        } else if (did == 52 || did == 53) {
            if (scalarValue(item, v))
                (did == 52 ? ion->sptype : ion->p53) = static_cast<std::int16_t>(v);
        } else if (dipprTarget(did, cp, chem, misc, t)) {
            if (!bytes)
                continue;
            const tav::compdb::DipprValues d = tav::compdb::dipprValues(*bytes, did);
            *t.eq = d.equation;
            *t.tmin = d.lower * 1.8f;
            *t.tmax = d.upper * 1.8f;
            std::memcpy(t.coef, d.coef, sizeof(d.coef));
            if (did == 70 && range) {
                range->v[4] = d.lowerValue;
                range->v[5] = d.upperValue;
            }
        } else if (coefficientField(did, cp, dst, n)) {
            if (bytes)
                bytes->GetFloatData(dst, n);
        } else if (did == 103) {
            if (bytes)
                cp->ngroups =
                    tav::compdb::unifacGroups(*bytes, static_cast<unsigned>(id), cp->groups);
        } else if (void* f = floatField(did, cp, misc, ion)) {
            if (scalarValue(item, v)) {
                const float value = static_cast<float>(v);
                std::memcpy(f, &value, sizeof(value));
            }
        }
    }
    return 0;
}

int Read_PPX_Data(short id,
                  CP_RECORD* cp,
                  CHEMC_RECORD* chem,
                  COMP_MISC* misc,
                  ION_DATA* ion,
                  short* elements,
                  CLASSBITS* classBits)
{
    DIPPR_MINMAX range {};
    return Read_PPX_Data(id, cp, chem, misc, ion, elements, classBits, &range);
}

int Read_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* elements)
{
    CLASSBITS bits {};
    DIPPR_MINMAX range {};
    return Read_PPX_Data(id, cp, chem, misc, ion, elements, &bits, &range);
}

namespace {

class RecordBuilder
{
public:
    RecordBuilder(NkCOMPDBArray& rec, bool exists)
        : m_rec(rec)
        , m_exists(exists)
    {}

    void put(NkData* item)
    {
        if (m_exists)
            m_rec.ReplaceData(item);
        else
            m_rec.AddData(item);
    }
    void putFloat(unsigned id, float v) { put(new Nkf(id, v)); }
    void putFloatIfSet(unsigned id, float v)
    {
        if (v != 0.0f)
            putFloat(id, v);
    }
    void putWordIfSet(unsigned id, int v)
    {
        if (v != 0)
            put(new Nkw(id, v));
    }
    void putCoefficients(unsigned id, const float* src, int n)
    {
        auto* item = new Nkv(id);
        item->PutFloatData(src, n);
        put(item);
    }
    void putDippr(unsigned id, const DipprTarget& t)
    {
        // The records carry neither the second nor the fourth range value (the values of the
        // correlation at its limits): those of the item already stored are kept, else 0.
        float loV = 0.0f, hiV = 0.0f;
        if (const auto* old = dynamic_cast<const Nkv*>(m_rec.GetData(id, 1))) {
            NkDippr d(id);
            d.Init(*old);
            unsigned short eq = 0;
            float lo = 0, hi = 0, c[5] = {};
            d.Unload(eq, lo, loV, hi, hiV, c[0], c[1], c[2], c[3], c[4]);
        }
        float c[5];
        std::memcpy(c, t.coef, sizeof(c));
        auto* item = new NkDippr(id);
        item->Load(*t.eq, *t.tmin / 1.8, loV, *t.tmax / 1.8, hiV, c[0], c[1], c[2], c[3], c[4]);
        put(item);
    }

private:
    NkCOMPDBArray& m_rec;
    bool m_exists;
};

std::string trimmedName(const char* name, bool bothEnds)
{
    std::string s(name, strnlen(name, 16));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (bothEnds) {
        size_t b = 0;
        while (b < s.size() && s[b] == ' ')
            ++b;
        s.erase(0, b);
    }
    return s;
}

} // namespace

int Write_PPX_Data(short id,
                   CP_RECORD* cp,
                   CHEMC_RECORD* chem,
                   COMP_MISC* misc,
                   ION_DATA* ion,
                   short*,
                   CLASSBITS* classBits)
{
    PPDataBase* db = GetCOMPDB();
    if (id <= 0 || id > 10000 || !db || db->GetAccessMode(static_cast<unsigned>(id)) != 2)
        return 1;
    const unsigned uid = static_cast<unsigned>(id);
    std::unique_ptr<NkCOMPDBArray> loaded;
    const bool listed = db->ComponentExists(uid) != 0;
    if (listed)
        loaded.reset(db->LoadPPData(uid));
    // A component that the database lists without a property record is given a new record, so
    // that the data written now are not lost.
    const bool exists = listed && loaded != nullptr;
    NkCOMPDBArray fresh;
    NkCOMPDBArray& rec = exists ? *loaded : fresh;
    RecordBuilder b(rec, exists);

    if (cp->mw != 0.0f)
        b.putFloat(1, cp->mw);
    else if (ion->mw != 0.0f)
        b.putFloat(1, ion->mw);
    b.putFloatIfSet(2, cp->tc);
    b.putFloatIfSet(3, cp->pc);
    b.putFloatIfSet(4, cp->vc);
    b.putFloatIfSet(6, misc->tm);
    b.putFloatIfSet(9, cp->tb);
    b.putFloat(11, cp->hfsrc == 0 ? cp->hf : 0.0f);
    b.putFloat(12, cp->gfsrc == 0 ? cp->gf : 0.0f);
    b.putFloatIfSet(16, cp->omega);
    b.putFloatIfSet(18, cp->solpar);
    b.putFloatIfSet(19, cp->dipole);
    b.putFloat(24, cp->hfsrc == 1 ? cp->hf : 0.0f);
    b.putFloat(25, cp->gfsrc == 1 ? cp->gf : 0.0f);
    const float items33[] = {cp->hvnbp, cp->stielx, cp->polar, cp->epsk, cp->sigma, cp->watsonk,
                             cp->mabp,  cp->api,    cp->sg,    cp->p42,  cp->p43};
    for (unsigned k = 0; k < 11; ++k)
        b.putFloatIfSet(33 + k, items33[k]);
    const float items44[] = {misc->p44, misc->p45, misc->p46, misc->hvalue1, misc->hvalue2};
    for (unsigned k = 0; k < 5; ++k)
        b.putFloatIfSet(44 + k, items44[k]);
    b.putFloatIfSet(49, cp->lvc);
    b.putFloatIfSet(50, cp->rsvol);
    b.putWordIfSet(52, ion->sptype);
    b.putWordIfSet(53, ion->p53);
    const float items54[] = {ion->charge, ion->hf, ion->gf, ion->p57, ion->p58};
    for (unsigned k = 0; k < 5; ++k)
        b.putFloatIfSet(54 + k, items54[k]);

    DipprTarget t {};
    for (unsigned did : {65u, 66u, 67u, 68u, 69u, 70u, 71u, 73u, 74u, 75u, 76u, 77u}) {
        dipprTarget(did, cp, chem, misc, t);
        float c[2];
        std::memcpy(c, t.coef, sizeof(c));
        if (did == 65 && c[0] == 0.0f && c[1] == 0.0f)
            continue;
        b.putDippr(did, t);
    }
    for (unsigned did : {97u, 98u, 99u, 100u, 101u, 102u}) {
        float* src = nullptr;
        int n = 0;
        coefficientField(did, cp, src, n);
        b.putCoefficients(did, src, n);
    }
    for (unsigned k = 0; k < 9; ++k) {
        const bool word = k == 3 || k == 6;
        if (word) {
            b.put(new Nkw(181 + k, static_cast<int>(cp->esdpar[k])));
            b.put(new Nkw(191 + k, static_cast<int>(cp->saftpar[k])));
        } else {
            b.putFloat(181 + k, cp->esdpar[k]);
            b.putFloat(191 + k, cp->saftpar[k]);
        }
    }
    const float items201[] = {cp->p201, cp->p202, cp->p203, cp->p204, cp->p205, cp->p206};
    for (unsigned k = 0; k < 6; ++k)
        b.putFloat(201 + k, items201[k]);
    b.putFloat(208, cp->p208);
    b.putFloat(209, cp->p209);

    // UNIFAC groups.
    if (cp->groups[0][0] != 0) {
        std::vector<std::string> names;
        std::vector<int> counts;
        for (int k = 0; k < 8; ++k) {
            const int g = cp->groups[k][1];
            if (g == 0)
                continue;
            char text[16];
            if (g < 0)
                std::snprintf(text, sizeof text, "%uR", static_cast<unsigned>(-g));
            else
                std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(g));
            names.emplace_back(text);
            counts.push_back(cp->groups[k][0]);
        }
        NkIntVector cv(static_cast<int>(counts.size()), counts.data());
        b.put(new NkUnifac(names, cv));
    } else if (exists) {
        NkIntVector cv(1, 0);
        b.put(new NkUnifac(std::vector<std::string> {"0"}, cv));
    }

    // Class bytes and the access record.
    if (exists || listed) {
        PPFile* f = db->GetPPFilePtr(uid);
        NkPAccessRec* access = f ? f->GetPPAccessRec(uid) : nullptr;
        if (classBits && access) {
            std::memcpy(access->m_classBits, classBits->bits, 4);
            db->StorePPAccessArray(uid);
        }
        const std::string name = trimmedName(cp->name, true);
        if (!name.empty())
            db->StoreCompName(name, uid);
    } else {
        if (classBits)
            db->StorePPAccessArray(uid);
        auto* access = new NkPAccessRec(uid);
        access->m_name = trimmedName(cp->name, false);
        access->SetClassBit(misc->classno < 1 ? 0 : misc->classno - 1, true);
        float v = 0.0f;
        if (rec.UnloadFloatData(v, 1))
            access->m_mw = v;
        if (rec.UnloadFloatData(v, 41))
            access->m_sg = v;
        db->StoreNewPPAccessRec(access);
    }
    db->StorePPData(&rec, uid);
    return 0;
}

int Write_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* elements)
{
    Write_PPX_Data(id, cp, chem, misc, ion, elements, nullptr);
    return 0;
}
