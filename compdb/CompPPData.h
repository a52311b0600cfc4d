// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One component's pure-component data as calculations use it: scalar properties in the database
/// unit and a second unit, missing flags, owned correlation copies, UNIFAC groups, ESD and SAFT
/// parameters and the binary interaction values with the other components of the same list.
#pragma once

#include "basekit/NkData.h"

#include <cstdint>

class NkDippr;
class NkAvp;
class NkIghc;
class NkLv;
class NkDataArray;
class NkObArray;
class NkCOMPDBArray;

/// One kind of binary interaction values of a component with one partner (the data id).
class NkBIPVal : public NkData
{
    TAV_DECLARE_DYNAMIC(NkBIPVal)

public:
    NkBIPVal(unsigned partnerId, unsigned kind, const float* values, int count);
    NkBIPVal(const NkBIPVal& other);
    NkBIPVal& operator=(const NkBIPVal& other);
    ~NkBIPVal() override;

    NkObject* Clone() const override;
    /// By partner id, then by kind.
    int Compare(const NkObject* other) const override;

    unsigned m_kind = 0;
    float m_values[6] = {0, 0, 0, 0, 0, 0};
};

/// The nine parameters of an association equation of state (ESD or SAFT).
struct AssocParams
{
    double BVol = 0.0; ///< cm3/mol
    double CShape = 0.0;
    double EokPK = 0.0; ///< K
    std::uint32_t NDLin = 0;
    double KaLin = 0.0;
    double dHLin = 0.0; ///< kcal/mol
    std::uint32_t NDBin = 0;
    double KaBin = 0.0;
    double dHBin = 0.0; ///< kcal/mol
};

/// A component's property record of the job.
class CompPPData : public CObject
{
    TAV_DECLARE_DYNAMIC(CompPPData)

public:
    /// An empty record: every value 0, nothing reported missing.
    explicit CompPPData(unsigned id);
    /// The full record from a property record (or, when null, the open database's record), with
    /// the interaction values with the records already in @p list.
    CompPPData(const NkObArray& list, unsigned id, const NkCOMPDBArray* record);
    ~CompPPData() override;
    CompPPData(const CompPPData&) = delete;
    CompPPData& operator=(const CompPPData&) = delete;

    void Destroy();

    // Missing tests.
    unsigned MWMissing() const { return m_flags & 0x2; }
    unsigned TcMissing() const { return m_flags & 0x4; }
    unsigned PcMissing() const { return m_flags & 0x8; }
    unsigned VcMissing() const { return m_flags & 0x10; }
    unsigned TmMissing() const { return m_flags & 0x20; }
    unsigned TbMissing() const { return m_flags & 0x40; }
    unsigned LMVMissing() const { return m_flags & 0x80; }
    unsigned DHMissing() const { return m_flags & 0x100; }
    unsigned DGMissing() const { return m_flags & 0x200; }
    unsigned WMissing() const { return m_flags & 0x400; }
    unsigned SPMissing() const { return m_flags & 0x800; }
    unsigned HLMissing() const { return m_flags & 0x1000; }
    unsigned MabpMissing() const { return m_flags & 0x2000; }
    unsigned SGMissing() const { return m_flags & 0x4000; }
    unsigned LVCMissing() const { return m_flags & 0x8000; }
    unsigned DSDMissing() const { return m_flags & 0x10000; }
    unsigned DLDMissing() const { return m_flags & 0x20000; }
    unsigned DVPMissing() const { return m_flags & 0x40000; }
    unsigned DHVMissing() const { return m_flags & 0x80000; }
    unsigned DLHCMissing() const { return m_flags & 0x100000; }
    unsigned DIGHCMissing() const { return m_flags & 0x200000; }
    unsigned DLVMissing() const { return m_flags & 0x400000; }
    unsigned DVVMissing() const { return m_flags & 0x800000; }
    unsigned AVPMissing() const { return m_flags & 0x1000000; }
    unsigned IGHCMissing() const { return m_flags & 0x2000000; }
    unsigned LVMissing() const { return m_flags & 0x4000000; }
    unsigned UnifacMissing() const { return m_flags & 0x8000000; }
    unsigned ESDMissing() const { return m_flags & 0x10000000; }
    unsigned SAFTMissing() const { return m_flags & 0x20000000; }
    unsigned IsHydrocarbon() const { return m_flags & 0x1; }

    int IsHydrogen() const { return m_id == 1; }
    int IsMethane() const { return m_id == 2; }
    int IsNitrogen() const { return m_id == 46; }
    int IsCO() const { return m_id == 48; }
    int IsCO2() const { return m_id == 49; }
    int IsSO2() const { return m_id == 51; }
    int IsWater() const { return m_id == 62; }
    int IsAmmonia() const { return m_id == 63; }
    int IsArgon() const { return m_id == 98; }
    int IsCS2() const { return m_id == 102; }
    int IsChlorine() const { return m_id == 105; }
    int IsFormaldehyde() const { return m_id == 114; }
    int IsMethanol() const { return m_id == 117; }

    /// The entry of a kind with a partner, or null.
    const NkBIPVal* GetBIPValue(unsigned kind, unsigned partnerId) const;
    /// Value @p index of the entry whose kind the model code maps to; 0 when none.
    double GetBIPValue(unsigned modelCode, unsigned partnerId, int index) const;

    std::uint32_t m_id = 0;
    std::uint32_t m_flags = 0;
    double m_MW = 0, m_TcR = 0, m_TcK = 0, m_PcPsia = 0, m_PcBar = 0, m_Vc = 0;
    double m_TmR = 0, m_TmK = 0, m_TbR = 0, m_TbK = 0, m_LMV = 0;
    double m_DHBtu = 0, m_DHJ = 0, m_DGBtu = 0, m_DGJ = 0, m_W = 0, m_SP = 0;
    double m_HLBtu = 0, m_HLJ = 0, m_MabpR = 0, m_MabpK = 0, m_SG = 0, m_LVC = 0;
    NkDippr* m_DSD = nullptr;
    NkDippr* m_DLD = nullptr;
    NkDippr* m_DVP = nullptr;
    NkDippr* m_DHV = nullptr;
    NkDippr* m_DLHC = nullptr;
    NkDippr* m_DIGHC = nullptr;
    NkDippr* m_DLV = nullptr;
    NkDippr* m_DVV = nullptr;
    NkAvp* m_AVP = nullptr;
    NkIghc* m_IGHC = nullptr;
    NkLv* m_LV = nullptr;
    std::int32_t m_nUnifac = 0;
    int* m_unifacGroups = nullptr;
    int* m_unifacCounts = nullptr;
    AssocParams m_esd;
    AssocParams m_saft;
    NkDataArray* m_bips = nullptr;

protected:
    void InitProperties(const NkCOMPDBArray& record);
    void InitBIPs(const NkObArray& list, const NkCOMPDBArray& record);
};
