// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Narrow reads of a component (name and simple values, calculation record, ESD and SAFT
/// parameters) and the deletion of a component from a writable database.
#include "basekit/NkAvp.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkLv.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "compdb/CompPPData.h"
#include "compdb/ItemValues.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/PPFile.h"
#include "compdb/ppx/PPXSelect.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/EngUnits.h"
#include "platform/Files.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double Ft3PerLbmolPerCm3PerMol = 0.01601846337396014;
constexpr double BtuPerLbmolToKcalPerMol = 0.2521654 / 453.59237;
constexpr double BtuPerLbmolToJPerMol = 1.055056 / 0.45359237;
constexpr double PsiaToBar = tav::BarPerPsia;

using tav::compdb::scalarValue;

template <class View>
View* copyOf(const Nkv& item, View* view)
{
    view->Init(item);
    return view;
}

void setDippr(NkDippr*& slot, const Nkv& item, unsigned id)
{
    delete slot;
    slot = copyOf(item, new NkDippr(id));
}

void setAssoc(AssocParams& p, unsigned k, double v)
{
    switch (k) {
    case 0:
        p.BVol = v / Ft3PerLbmolPerCm3PerMol;
        break;
    case 1:
        p.CShape = v;
        break;
    case 2:
        p.EokPK = v * 5.0 / 9.0;
        break;
    case 3:
        p.NDLin = static_cast<std::uint32_t>(v);
        break;
    case 4:
        p.KaLin = v;
        break;
    case 5:
        p.dHLin = v * BtuPerLbmolToKcalPerMol;
        break;
    case 6:
        p.NDBin = static_cast<std::uint32_t>(v);
        break;
    case 7:
        p.KaBin = v;
        break;
    case 8:
        p.dHBin = v * BtuPerLbmolToKcalPerMol;
        break;
    default:
        break;
    }
}

} // namespace

int Read_PPX_SimpleData(short id, char* name, float* mw, float* tb)
{
    tav::ppx::SelectedRecord sel;
    if (!tav::ppx::selectRecord(id, sel))
        return 1;
    char buf[200] = {};
    std::strncpy(buf, sel.access->m_name.c_str(), sizeof(buf) - 1);
    std::memcpy(name, buf, 16);
    double v = 0.0;
    if (scalarValue(sel.record->GetData(1, 1), v))
        *mw = static_cast<float>(v);
    if (scalarValue(sel.record->GetData(9, 1), v))
        *tb = static_cast<float>(v);
    return 0;
}

int ReadCompPPData(CompPPData& d)
{
    if (d.m_id == 0)
        return 0;
    tav::ppx::SelectedRecord sel;
    if (!tav::ppx::selectRecord(static_cast<int>(d.m_id), sel))
        return 0;
    const NkCOMPDBArray& rec = *sel.record;
    for (int k = 0; k < rec.GetSize(); ++k) {
        const NkData* item = rec.GetAt(k);
        if (!item)
            continue;
        const unsigned did = item->GetDataID();
        const auto* bytes = dynamic_cast<const Nkv*>(item);
        double v = 0.0;
        if (bytes) {
            switch (did) {
            case 65:
                setDippr(d.m_DSD, *bytes, did);
                break;
            case 66:
                setDippr(d.m_DLD, *bytes, did);
                break;
            case 67:
                setDippr(d.m_DVP, *bytes, did);
                break;
            case 68:
                setDippr(d.m_DHV, *bytes, did);
                break;
            case 70:
                setDippr(d.m_DLHC, *bytes, did);
                break;
            case 71:
                setDippr(d.m_DIGHC, *bytes, did);
                break;
            case 73:
                setDippr(d.m_DLV, *bytes, did);
                break;
            case 74:
                setDippr(d.m_DVV, *bytes, did);
                break;
            case 97:
                delete d.m_AVP;
                d.m_AVP = copyOf(*bytes, new NkAvp());
                break;
            case 98:
                delete d.m_IGHC;
                d.m_IGHC = copyOf(*bytes, new NkIghc());
                break;
            case 99:
                delete d.m_LV;
                d.m_LV = copyOf(*bytes, new NkLv());
                break;
            case 103: {
                NkUnifac u;
                u.Init(*bytes);
                std::vector<std::string> groups;
                NkIntVector counts;
                const int n = u.Unload(groups, counts, 0);
                delete[] d.m_unifacGroups;
                delete[] d.m_unifacCounts;
                d.m_unifacGroups = new int[static_cast<size_t>(n > 0 ? n : 1)];
                d.m_unifacCounts = new int[static_cast<size_t>(n > 0 ? n : 1)];
                for (int g = 0; g < n; ++g) {
                    d.m_unifacGroups[g] = std::atoi(groups[static_cast<size_t>(g)].c_str());
                    d.m_unifacCounts[g] = g < counts.GetSize() ? counts[g] : 0;
                }
                d.m_nUnifac = n;
                break;
            }
            default:
                break;
            }
            continue;
        }
        if (!scalarValue(item, v))
            continue;
        switch (did) {
        case 1:
            d.m_MW = v;
            break;
        case 2:
            d.m_TcR = v;
            d.m_TcK = v * 5.0 / 9.0;
            break;
        case 3:
            d.m_PcPsia = v;
            d.m_PcBar = v * PsiaToBar;
            break;
        case 4:
            d.m_Vc = v;
            break;
        case 6:
            d.m_TmR = v;
            d.m_TmK = v * 5.0 / 9.0;
            break;
        case 9:
            d.m_TbR = v;
            d.m_TbK = v * 5.0 / 9.0;
            break;
        case 10:
            d.m_LMV = v;
            break;
        case 11:
            d.m_DHBtu = v;
            d.m_DHJ = v * BtuPerLbmolToJPerMol;
            break;
        case 12:
            d.m_DGBtu = v;
            d.m_DGJ = v * BtuPerLbmolToJPerMol;
            break;
        case 16:
            d.m_W = v;
            break;
        case 18:
            d.m_SP = v;
            break;
        case 33:
            d.m_HLBtu = v;
            d.m_HLJ = v * BtuPerLbmolToJPerMol;
            break;
        case 39:
            d.m_MabpR = v;
            d.m_MabpK = v * 5.0 / 9.0;
            break;
        case 41:
            d.m_SG = v;
            break;
        case 49:
            d.m_LVC = v;
            break;
        default:
            if (did >= 181 && did <= 189)
                setAssoc(d.m_esd, did - 181, v);
            else if (did >= 191 && did <= 199)
                setAssoc(d.m_saft, did - 191, v);
            break;
        }
    }
    return 1;
}

int Read_ESD_Comp(short id, ESD_PPD* esd)
{
    if (id < 1 || !esd)
        return 1;
    CompPPData d(static_cast<unsigned>(id));
    ReadCompPPData(d);
    esd->id = id;
    esd->tc = d.m_TcK;
    esd->pc = d.m_PcBar * 10.0;
    esd->omega = d.m_W;
    esd->tb = d.m_TbK;
    esd->mw = d.m_MW;
    esd->cshape = d.m_esd.CShape;
    esd->eok = d.m_esd.EokPK;
    esd->bvol = d.m_esd.BVol;
    esd->ndlin = static_cast<std::int32_t>(d.m_esd.NDLin);
    esd->dhlin = d.m_esd.dHLin;
    esd->kalin = d.m_esd.KaLin;
    return 0;
}

int Read_SAFT_Comp(short id, SAFT_PPD* saft)
{
    if (id < 1 || !saft)
        return 1;
    CompPPData d(static_cast<unsigned>(id));
    ReadCompPPData(d);
    saft->id = id;
    saft->tc = d.m_TcK;
    saft->pc = d.m_PcBar;
    saft->omega = d.m_W;
    saft->tb = d.m_TbK;
    saft->mw = d.m_MW;
    saft->bvol = d.m_saft.BVol;
    saft->cshape = d.m_saft.CShape;
    saft->eok = d.m_saft.EokPK;
    saft->ndlin = static_cast<std::int32_t>(d.m_saft.NDLin);
    saft->kalin = d.m_saft.KaLin;
    saft->dhlin = d.m_saft.dHLin;
    saft->ndbin = static_cast<std::int32_t>(d.m_saft.NDBin);
    saft->kabin = d.m_saft.KaBin;
    saft->dhbin = d.m_saft.dHBin;
    return 0;
}

void LoadESDParameters(CObArray* records, short* ids, short count)
{
    if (!records)
        return;
    records->SetSize(count);
    for (short i = 0; i < count; ++i) {
        auto* d = new CompPPData(static_cast<unsigned>(ids[i]));
        ReadCompPPData(*d);
        records->SetAt(i, d);
    }
}

void DeleteCompPPData(int id)
{
    PPDataBase* db = GetCOMPDB();
    if (!db || id <= 0 || id > 10000)
        return;
    const unsigned uid = static_cast<unsigned>(id);
    if (db->GetAccessMode(uid) != 2 || !db->ComponentExists(uid))
        return;
    db->DeletePPData(uid);
    // Formulas and synonyms of the component go with it; their sorted indexes are rebuilt only
    // when a record was removed.
    PPFile* f = db->GetPPFilePtr(uid);
    if (!f)
        return;
    const unsigned mode = static_cast<unsigned>(db->GetAccessMode(uid));
    tav::compdb::forgetKeptRecordFiles();
    std::string ip, dp;
    f->BuildFormulaPaths(ip, dp);
    if (tav::fileExists(dp)) {
        NkDataFile file(ip, dp, mode, nullptr);
        const int deleted = file.DeleteRec(id);
        file.Close();
        if (deleted)
            db->BuildFormulaIndex(uid);
    }
    f->BuildSynonymPaths(ip, dp);
    if (tav::fileExists(dp)) {
        NkDataFile file(ip, dp, mode, nullptr);
        const int deleted = file.DeleteRec(id);
        file.Close();
        if (deleted)
            db->BuildSynonymIndex(uid);
    }
}
