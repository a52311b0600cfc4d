// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component property records built from the database's property records.
#include "compdb/CompPPData.h"

#include "basekit/NkAvp.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkLv.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "compdb/Messages.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Turns one component's property record into plain members for calculations and gathers its
// interaction values with the other components of a list. The full constructor picks the record;
// InitProperties then copies scalars, correlations, UNIFAC groups and association parameters,
// setting a bit in m_flags for what is absent. InitBIPs runs afterwards and files each pair under
// the component with the larger id, which may mean writing into another object's m_bips.
// GetBIPValue searches just its own object's m_bips, so a pair has to be asked of the larger id.
TAV_IMPLEMENT_DYNAMIC(NkBIPVal, NkData)
TAV_IMPLEMENT_DYNAMIC(CompPPData, CObject)

// ---- NkBIPVal ----

NkBIPVal::NkBIPVal(unsigned partnerId, unsigned kind, const float* values, int count)
    : NkData(partnerId)
    , m_kind(kind)
{
    // InitBIPs can pass a count of up to 8, but six values are kept; with a smaller count the
    // remaining slots stay 0 from their member initialisers.
    for (int k = 0; k < std::min(count, 6); ++k)
        m_values[k] = values[k];
}

NkBIPVal::NkBIPVal(const NkBIPVal& other) = default;

NkBIPVal& NkBIPVal::operator=(const NkBIPVal& other)
{
    if (this != &other) {
        NkData::operator=(other);
        m_kind = other.m_kind;
        std::copy(other.m_values, other.m_values + 6, m_values);
    }
    return *this;
}

NkBIPVal::~NkBIPVal() = default;

NkObject* NkBIPVal::Clone() const
{
    return new NkBIPVal(*this);
}

// The base comparison decides first and the kind breaks ties. An object that is not a NkBIPVal but
// ties in the base comparison counts as equal.
int NkBIPVal::Compare(const NkObject* other) const
{
    const int d = NkData::Compare(other);
    if (d != 0)
        return d;
    const auto* o = dynamic_cast<const NkBIPVal*>(other);
    return o ? static_cast<int>(m_kind) - static_cast<int>(o->m_kind) : 0;
}

// ---- CompPPData ----

namespace {

// One table row ties a database item to its bit in m_flags and to the warning issued when the item
// is absent.
struct Scalar
{
    unsigned dataId;
    // Must equal the mask tested by the matching ...Missing() method in the header.
    unsigned bit;
    unsigned warning; ///< 0: none
    const char* text;
};

// Rows pair by position with firstUnit in InitProperties, so a row added, removed or moved here
// needs the same change there. Ids ascend because the searches share one forward-moving cursor.
const Scalar Scalars[] = {
    {1, 0x2, 55027, "Component %-4u has no MW"},
    {2, 0x4, 55011, "Component %-4u has no Tc"},
    {3, 0x8, 55012, "Component %-4u has no Pc"},
    {4, 0x10, 55013, "Component %-4u has no Vc"},
    {6, 0x20, 55045, "Component %-4u has no Melting Point"},
    {9, 0x40, 55014, "Component %-4u has no Normal Boiling Point"},
    {10, 0x80, 55044, "Component %-4u has no Liquid Molar Volume"},
    {11, 0x100, 55016, "Component %-4u has no IG Heat of Formation"},
    {12, 0x200, 55017, "Component %-4u has no IG Gibbs of Formation"},
    {16, 0x400, 55018, "Component %-4u has no Acentric Factor"},
    {18, 0x800, 55047, "Component %-4u has no Solubility Parameter"},
    {33, 0x1000, 55019, "Component %-4u has no SHV"},
    {39, 0x2000, 0, nullptr},
    {41, 0x4000, 55028, "Component %-4u has no SG"},
    {49, 0x8000, 55030, "Component %-4u has no Liquid Volume Constant"},
};

// The first eight rows pair by position with dipprs in InitProperties; the last three are picked
// out by their ids 97, 98 and 99.
const Scalar Correls[] = {
    {65, 0x10000, 55046, "Component %-4u has no LIBRARY Solid Density coefficients"},
    {66, 0x20000, 55031, "Component %-4u has no LIBRARY Liquid Density coefficients"},
    {67, 0x40000, 55037, "Component %-4u has no LIBRARY Vapor Pressure coefficients"},
    {68, 0x80000, 55043, "Component %-4u has no LIBRARY Heat of Vaporization coefficients"},
    {70, 0x100000, 55029, "Component %-4u has no LIBRARY Liquid Heat Capacity coefficients"},
    {71, 0x200000, 55032, "Component %-4u has no LIBRARY IG Heat Capacity coefficients"},
    {73, 0x400000, 55033, "Component %-4u has no LIBRARY Liquid Viscosity coefficients"},
    {74, 0x800000, 55034, "Component %-4u has no LIBRARY Vapor Viscosity coefficients"},
    {97, 0x1000000, 55038, "Component %-4u has no Antoine Vapor Pressure coefficients"},
    {98, 0x2000000, 55015, "Component %-4u has no IG Heat Capacity coefficients"},
    {99, 0x4000000, 55036, "Component %-4u has no Liquid Viscosity coefficients"},
};

// For example, 900 R times 5/9 is 500 K.
constexpr double RtoK = 5.0 / 9.0;
// Btu/lb to J/g: 1.055056 kJ per Btu over 0.45359237 kg per lb gives about 2.326.
constexpr double BtuToJ = 1.055056 / 0.45359237;
// One ft3/lbmol is about 62.43 cm3/mol.
constexpr double Ft3LbmolToCm3Mol = 1.0 / 0.01601846337396014;
// 1000 Btu/lbmol comes to about 0.556 kcal/mol.
constexpr double BtuLbmolToKcalMol = 0.2521654 / 453.59237;

// Frees the old copy, then makes a new one if the item is an Nkv; a null or other item leaves the
// field null. The result belongs to the CompPPData and is freed in Destroy.
template <class T>
void replaceCopy(T*& field, const NkData* item)
{
    delete field;
    field = nullptr;
    if (const auto* v = dynamic_cast<const Nkv*>(item)) {
        field = new T();
        // Assigning through the Nkv base copies the raw content without needing the item to be a T
        // itself.
        static_cast<Nkv&>(*field) = *v;
    }
}

// Translates a model code to a stored kind from 112 to 119; codes 22 and 23 share 114. The 0 for
// other codes matches no kind that InitBIPs stores, so the lookup finds nothing.
unsigned kindOfModel(unsigned code)
{
    switch (code) {
    case 23:
    case 22:
        return 114;
    case 2:
        return 117;
    case 13:
        return 112;
    case 14:
        return 113;
    case 31:
        return 115;
    case 34:
        return 116;
    case 3:
        return 118;
    case 18:
        return 119;
    default:
        return 0;
    }
}

} // namespace

// m_bips stays null here, so InitBIPs of a component with a smaller id skips this object and
// GetBIPValue returns null.
CompPPData::CompPPData(unsigned id)
    : m_id(id)
{}

CompPPData::CompPPData(const NkObArray& list, unsigned id, const NkCOMPDBArray* record)
    : m_id(id)
{
    m_bips = new NkDataArray;
    PPDataBase* db = GetCOMPDB();
    if (db && (db->IsHydrocarbon(id) || db->IsMisc(id)))
        m_flags |= 0x1;
    // Owns a record fetched here until the constructor ends; a record passed by the caller is not
    // freed.
    std::unique_ptr<NkCOMPDBArray> loaded;
    if (record == nullptr) {
        if (db)
            loaded.reset(db->LoadPPData(id));
        // With no database or no stored record, an empty one lets the same initialisation run and
        // report the properties as missing.
        if (!loaded)
            loaded = std::make_unique<NkCOMPDBArray>();
        record = loaded.get();
    }
    InitProperties(*record);
    InitBIPs(list, *record);
}

CompPPData::~CompPPData()
{
    Destroy();
}

// Every freed pointer is nulled, so the destructor can run after an explicit call. Scalars and
// m_flags keep their values.
void CompPPData::Destroy()
{
    delete m_bips;
    m_bips = nullptr;
    delete[] m_unifacGroups;
    delete[] m_unifacCounts;
    m_unifacGroups = m_unifacCounts = nullptr;
    m_nUnifac = 0;
    delete m_LV;
    delete m_IGHC;
    delete m_AVP;
    delete m_DVV;
    delete m_DLV;
    delete m_DIGHC;
    delete m_DLHC;
    delete m_DHV;
    delete m_DVP;
    delete m_DLD;
    delete m_DSD;
    m_LV = nullptr;
    m_IGHC = nullptr;
    m_AVP = nullptr;
    m_DVV = m_DLV = m_DIGHC = m_DLHC = m_DHV = m_DVP = m_DLD = m_DSD = nullptr;
}

void CompPPData::InitProperties(const NkCOMPDBArray& rec)
{
    int cursor = 0;
    // Each search is handed the position just past the previous hit, or the one left in pos after
    // a miss. The ids requested throughout this method therefore rise, from 1 up to 199; keep new
    // lookups in that order.
    auto find = [&rec, &cursor](unsigned dataId) -> const NkData* {
        int pos = cursor;
        const NkData* item = rec.GetData(pos, dataId, cursor);
        cursor = item ? pos + 1 : pos;
        return item;
    };
    // The flag is set even for a row without a warning; the test also keeps that row's null text
    // away from format.
    auto missing = [this](const Scalar& s) {
        m_flags |= s.bit;
        if (s.warning)
            tav::compdb::putWarning(s.warning, tav::compdb::format(s.text, m_id));
    };
    double* firstUnit[] = {&m_MW,  &m_TcR,   &m_PcPsia, &m_Vc,    &m_TmR,
                           &m_TbR, &m_LMV,   &m_DHBtu,  &m_DGBtu, &m_W,
                           &m_SP,  &m_HLBtu, &m_MabpR,  &m_SG,    &m_LVC};
    for (size_t k = 0; k < std::size(Scalars); ++k) {
        const Scalar& s = Scalars[k];
        // An item of another type is treated like an absent one: value 0 and flag set.
        const auto* f = dynamic_cast<const Nkf*>(find(s.dataId));
        const double v = f ? f->GetValue() : 0.0;
        *firstUnit[k] = v;
        if (!f)
            missing(s);
    }
    // Second units are derived after the loop has filled the first ones, so a missing property is
    // 0 in both.
    m_TcK = m_TcR * RtoK;
    // From psia to bar: 14.696 becomes about 1.01325.
    m_PcBar = m_PcPsia * 0.068947573;
    m_TmK = m_TmR * RtoK;
    m_TbK = m_TbR * RtoK;
    m_DHJ = m_DHBtu * BtuToJ;
    m_DGJ = m_DGBtu * BtuToJ;
    m_HLJ = m_HLBtu * BtuToJ;
    m_MabpK = m_MabpR * RtoK;

    NkDippr** dipprs[] = {&m_DSD, &m_DLD, &m_DVP, &m_DHV, &m_DLHC, &m_DIGHC, &m_DLV, &m_DVV};
    for (size_t k = 0; k < std::size(Correls); ++k) {
        const Scalar& s = Correls[k];
        const NkData* item = find(s.dataId);
        if (k < 8)
            replaceCopy(*dipprs[k], item);
        else if (s.dataId == 97)
            replaceCopy(m_AVP, item);
        else if (s.dataId == 98)
            replaceCopy(m_IGHC, item);
        else
            replaceCopy(m_LV, item);
        // Same test as in replaceCopy, so the flag is set exactly when the copied pointer is null.
        if (dynamic_cast<const Nkv*>(item) == nullptr)
            missing(s);
    }

    // UNIFAC groups.
    delete[] m_unifacGroups;
    delete[] m_unifacCounts;
    m_unifacGroups = m_unifacCounts = nullptr;
    m_nUnifac = 0;
    if (const auto* u = dynamic_cast<const Nkv*>(find(103))) {
        // The item is assigned into an NkUnifac so that its Unload can split the bytes into group
        // names and counts.
        NkUnifac view;
        static_cast<Nkv&>(view) = *u;
        std::vector<std::string> groups;
        NkIntVector counts;
        m_nUnifac = view.Unload(groups, counts, 0);
        if (m_nUnifac > 0) {
            m_unifacGroups = new int[static_cast<size_t>(m_nUnifac)];
            m_unifacCounts = new int[static_cast<size_t>(m_nUnifac)];
            for (int i = 0; i < m_nUnifac; ++i) {
                // Group names are numbers written as text; atoi gives 0 for one that does not
                // start with a number.
                m_unifacGroups[i] = std::atoi(groups[static_cast<size_t>(i)].c_str());
                m_unifacCounts[i] = counts[i];
            }
        }
    }
    // Covers an absent item as well as one that unpacks to no groups.
    if (m_nUnifac <= 0) {
        m_nUnifac = 0;
        m_flags |= 0x8000000;
        tav::compdb::putWarning(55020,
                                tav::compdb::format("Component %-4u has no UNIFAC groups", m_id));
    }

    // ESD (181..189) and SAFT (191..199).
    auto assoc = [&find](unsigned base, AssocParams& p) -> bool {
        // One parameter found out of nine is enough to count the set as present; the others then
        // read 0.
        bool any = false;
        auto flt = [&](unsigned k) -> double {
            const auto* f = dynamic_cast<const Nkf*>(find(base + k));
            any = any || f;
            return f ? f->GetValue() : 0.0;
        };
        auto word = [&](unsigned k) -> std::uint32_t {
            const auto* w = dynamic_cast<const Nkw*>(find(base + k));
            any = any || w;
            // Going through 16 unsigned bits avoids sign extension: a stored -1 becomes 65535, not
            // 4294967295.
            return w ? static_cast<std::uint16_t>(w->GetValue()) : 0u;
        };
        // These nine reads must stay in offset order 0 to 8 because they advance the shared
        // cursor.
        p.BVol = flt(0) * Ft3LbmolToCm3Mol;
        p.CShape = flt(1);
        p.EokPK = flt(2) * RtoK;
        p.NDLin = word(3);
        p.KaLin = flt(4);
        p.dHLin = flt(5) * BtuLbmolToKcalMol;
        p.NDBin = word(6);
        p.KaBin = flt(7);
        p.dHBin = flt(8) * BtuLbmolToKcalMol;
        return any;
    };
    // An absent set only raises its flag; no warning is issued.
    if (!assoc(181, m_esd))
        m_flags |= 0x10000000;
    if (!assoc(191, m_saft))
        m_flags |= 0x20000000;
}

void CompPPData::InitBIPs(const NkObArray& list, const NkCOMPDBArray& rec)
{
    PPDataBase* db = GetCOMPDB();
    // A pair is completed when its second component is built, since just the records already in
    // the list are visited.
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* p = dynamic_cast<CompPPData*>(list.GetAt(i));
        if (p == nullptr || p == this)
            continue;
        const unsigned b = p->m_id;
        // The larger id's record holds the pair. Building 2 with 49 already listed loads record 49
        // and adds partner 2 to 49's array; building 49 with 2 listed reads its own record
        // instead.
        if (m_id < b) {
            std::unique_ptr<NkCOMPDBArray> other(db ? db->LoadPPData(b) : nullptr);
            if (!other || !p->m_bips)
                continue;
            // Kinds are added in ascending order, which the early stop in GetBIPValue depends on.
            for (unsigned kind = 112; kind <= 119; ++kind) {
                Nkbip key(kind, m_id, 0);
                if (const auto* item = dynamic_cast<const Nkbip*>(other->GetData(&key))) {
                    float v[8] = {0};
                    const int n = item->GetFloatData(v, 8);
                    p->m_bips->AddData(new NkBIPVal(m_id, kind, v, n));
                }
            }
        } else {
            for (unsigned kind = 112; kind <= 119; ++kind) {
                Nkbip key(kind, b, 0);
                if (const auto* item = dynamic_cast<const Nkbip*>(rec.GetData(&key))) {
                    float v[8] = {0};
                    const int n = item->GetFloatData(v, 8);
                    m_bips->AddData(new NkBIPVal(b, kind, v, n));
                }
            }
        }
    }
}

const NkBIPVal* CompPPData::GetBIPValue(unsigned kind, unsigned partnerId) const
{
    if (m_bips == nullptr)
        return nullptr;
    for (int i = 0; i < m_bips->GetSize(); ++i) {
        const auto* e = static_cast<const NkBIPVal*>(m_bips->GetAt(i));
        // The first entry of this partner at or above the wanted kind settles it: with 112 and 114
        // stored, a search for 113 stops at 114 and returns null.
        if (e->GetDataID() == partnerId && e->m_kind >= kind)
            return e->m_kind == kind ? e : nullptr;
    }
    return nullptr;
}

// Index runs from 0 to 5. A result of 0 can mean a stored zero, an unknown model code, no entry or
// an index out of range.
double CompPPData::GetBIPValue(unsigned modelCode, unsigned partnerId, int index) const
{
    const NkBIPVal* e = GetBIPValue(kindOfModel(modelCode), partnerId);
    if (e == nullptr || index < 0 || index > 5)
        return 0.0;
    return e->m_values[index];
}
