// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property records of the job's components in the order of the job's component list, with
/// accessors by list position in a chosen unit.
#pragma once

#include "basekit/NkObArray.h"
#include "compdb/CompPPData.h"

// Offers the property records of the job's components by list position: p is an index into m_list,
// in job order, and the accessors forward to the CompPPData stored there. Values held in two units
// come from separate stored fields, so reading converts nothing. A caller checks a property with
// its Missing query, reads it with the getter and changes it with the Put method where there is
// one. GetCompPos turns an id into a position. After the job's components change, InitPPData has
// to run again, and positions found earlier no longer hold.
class NkCOMPDBArray;

/// The job's list of component property records.
class PPData : public CObject
{
public:
    /// An empty list brought in line with the job's component list.
    PPData();
    /// A private list of one or two components: b's record first (when b is not 0), then a's.
    PPData(unsigned a, const NkCOMPDBArray* recA, unsigned b, const NkCOMPDBArray* recB);
    ~PPData() override;
    // Neither copied nor assigned: callers share the instance by reference, and writing auto
    // instead of auto& for it fails to compile.
    PPData(const PPData&) = delete;
    PPData& operator=(const PPData&) = delete;

    /// The process-wide instance, created on first use.
    static PPData& GetThePPDataObject();

    // Costs only a comparison of ids when nothing has changed; otherwise it loads, reorders or
    // drops records to match the job list.
    void InitPPData();
    void Empty();
    // Returns 1 when the record was replaced and 0 when the id is not in the list. Values changed
    // through the Put methods are lost, and a CompPPData pointer taken earlier is no longer valid.
    int ReloadPPData(unsigned id);

    int GetSize() const { return m_list.GetSize(); }
    // Gives -1 for an id that is not held; test for it before passing the result to an accessor
    // that takes a position.
    int GetCompPos(unsigned id) const;
    int GetHydrogenPos() const;
    // Returns null when the id is not in the list. The record still belongs to the list, so the
    // caller must not delete it.
    CompPPData* GetCompPPData(unsigned id) const;
    // The cast is unchecked, so m_list must hold nothing but CompPPData. The accessors below use
    // the result without a null test, so p must be in range and its slot filled.
    CompPPData* GetAt(int pos) const { return static_cast<CompPPData*>(m_list.GetAt(pos)); }
    unsigned GetCompID(int pos) const { return GetAt(pos)->m_id; }
    // Water is recognised by component id 62, not by its name.
    int IsWater(int pos) const { return GetCompID(pos) == 62; }

    // The Missing queries pass the record's unsigned result on unchanged, so test it against 0
    // rather than for equality with 1.
    unsigned MWMissing(int p) const { return GetAt(p)->MWMissing(); }
    unsigned TcMissing(int p) const { return GetAt(p)->TcMissing(); }
    unsigned PcMissing(int p) const { return GetAt(p)->PcMissing(); }
    unsigned VcMissing(int p) const { return GetAt(p)->VcMissing(); }
    unsigned TmMissing(int p) const { return GetAt(p)->TmMissing(); }
    unsigned TbMissing(int p) const { return GetAt(p)->TbMissing(); }
    unsigned LMVMissing(int p) const { return GetAt(p)->LMVMissing(); }
    unsigned DHMissing(int p) const { return GetAt(p)->DHMissing(); }
    unsigned DGMissing(int p) const { return GetAt(p)->DGMissing(); }
    unsigned WMissing(int p) const { return GetAt(p)->WMissing(); }
    unsigned SPMissing(int p) const { return GetAt(p)->SPMissing(); }
    unsigned HLMissing(int p) const { return GetAt(p)->HLMissing(); }
    unsigned MabpMissing(int p) const { return GetAt(p)->MabpMissing(); }
    unsigned SGMissing(int p) const { return GetAt(p)->SGMissing(); }
    unsigned LVCMissing(int p) const { return GetAt(p)->LVCMissing(); }
    unsigned DSDMissing(int p) const { return GetAt(p)->DSDMissing(); }
    unsigned DLDMissing(int p) const { return GetAt(p)->DLDMissing(); }
    unsigned DVPMissing(int p) const { return GetAt(p)->DVPMissing(); }
    unsigned DHVMissing(int p) const { return GetAt(p)->DHVMissing(); }
    unsigned DLHCMissing(int p) const { return GetAt(p)->DLHCMissing(); }
    unsigned DIGHCMissing(int p) const { return GetAt(p)->DIGHCMissing(); }
    unsigned DLVMissing(int p) const { return GetAt(p)->DLVMissing(); }
    unsigned DVVMissing(int p) const { return GetAt(p)->DVVMissing(); }
    unsigned AVPMissing(int p) const { return GetAt(p)->AVPMissing(); }
    unsigned IGHCMissing(int p) const { return GetAt(p)->IGHCMissing(); }
    unsigned LVMissing(int p) const { return GetAt(p)->LVMissing(); }
    unsigned UnifacMissing(int p) const { return GetAt(p)->UnifacMissing(); }
    unsigned ESDMissing(int p) const { return GetAt(p)->ESDMissing(); }
    unsigned SAFTMissing(int p) const { return GetAt(p)->SAFTMissing(); }

    // The getters return the stored field without consulting the Missing query. Molecular weight
    // and the critical values have no Put method in this class.
    double GetMW(int p) const { return GetAt(p)->m_MW; }
    double GetTcR(int p) const { return GetAt(p)->m_TcR; }
    double GetTcK(int p) const { return GetAt(p)->m_TcK; }
    double GetPcPsia(int p) const { return GetAt(p)->m_PcPsia; }
    double GetPcBar(int p) const { return GetAt(p)->m_PcBar; }
    // The unit appears only in the method's name; the record's field is plain m_Vc.
    double GetVcFt3LbMol(int p) const { return GetAt(p)->m_Vc; }
    double GetTmR(int p) const { return GetAt(p)->m_TmR; }
    double GetTmK(int p) const { return GetAt(p)->m_TmK; }
    double GetTbR(int p) const { return GetAt(p)->m_TbR; }
    double GetTbK(int p) const { return GetAt(p)->m_TbK; }
    double GetLMV(int p) const { return GetAt(p)->m_LMV; }
    double GetDHBtu(int p) const { return GetAt(p)->m_DHBtu; }
    double GetDHJ(int p) const { return GetAt(p)->m_DHJ; }
    double GetDGBtu(int p) const { return GetAt(p)->m_DGBtu; }
    double GetDGJ(int p) const { return GetAt(p)->m_DGJ; }
    double GetW(int p) const { return GetAt(p)->m_W; }
    double GetSP(int p) const { return GetAt(p)->m_SP; }
    double GetHLBtu(int p) const { return GetAt(p)->m_HLBtu; }
    double GetHLJ(int p) const { return GetAt(p)->m_HLJ; }
    // Both Mabp units are set together by PutMabpK; there is no setter that takes R.
    double GetMabpR(int p) const { return GetAt(p)->m_MabpR; }
    double GetMabpK(int p) const { return GetAt(p)->m_MabpK; }
    double GetSG(int p) const { return GetAt(p)->m_SG; }
    double GetLVC(int p) const { return GetAt(p)->m_LVC; }

    // Writing one unit updates the other, and the property's bit in m_flags is cleared. Code that
    // assigns to the record's fields directly has to do both itself.
    void PutTmR(int p, double v);
    void PutTmK(int p, double v);
    void PutTbR(int p, double v);
    void PutTbK(int p, double v);
    void PutLMV(int p, double v);
    void PutDHBtu(int p, double v);
    void PutDHJ(int p, double v);
    void PutDGBtu(int p, double v);
    void PutDGJ(int p, double v);
    void PutW(int p, double v);
    void PutSP(int p, double v);
    void PutHLBtu(int p, double v);
    void PutHLJ(int p, double v);
    void PutMabpK(int p, double v);
    void PutSG(int p, double v);
    void PutLVC(int p, double v);

    // These hand out the record's own pointer, not a copy. Do not keep it past ReloadPPData or
    // InitPPData, which may drop the record.
    const NkDippr* GetDLD(int p) const { return GetAt(p)->m_DLD; }
    const NkDippr* GetDVP(int p) const { return GetAt(p)->m_DVP; }
    const NkDippr* GetDHV(int p) const { return GetAt(p)->m_DHV; }
    const NkDippr* GetDLHC(int p) const { return GetAt(p)->m_DLHC; }
    const NkDippr* GetDIGHC(int p) const { return GetAt(p)->m_DIGHC; }
    const NkAvp* GetAVP(int p) const { return GetAt(p)->m_AVP; }
    const NkIghc* GetIGHC(int p) const { return GetAt(p)->m_IGHC; }
    // The number of entries GetUnifacData writes; call this first to size both of its arrays.
    int GetUnifacGroups(int p) const { return GetAt(p)->m_nUnifac; }
    int GetUnifacData(int* groups, int* counts, int p) const;

    // ESD parameters.
    double GetEsdBVolCC_Mol(int p) const { return GetAt(p)->m_esd.BVol; }
    // The ESD and SAFT setters store their one parameter and leave m_flags alone, unlike PutTmR
    // and the others above.
    void PutEsdBVolCC_Mol(int p, double v) { GetAt(p)->m_esd.BVol = v; }
    double GetEsdCShape(int p) const { return GetAt(p)->m_esd.CShape; }
    void PutEsdCShape(int p, double v) { GetAt(p)->m_esd.CShape = v; }
    double GetEsdEokPK(int p) const { return GetAt(p)->m_esd.EokPK; }
    void PutEsdEokPK(int p, double v) { GetAt(p)->m_esd.EokPK = v; }
    unsigned GetEsdNDLin(int p) const { return GetAt(p)->m_esd.NDLin; }
    void PutEsdNDLin(int p, unsigned v) { GetAt(p)->m_esd.NDLin = v; }
    double GetEsdKaLin(int p) const { return GetAt(p)->m_esd.KaLin; }
    void PutEsdKaLin(int p, double v) { GetAt(p)->m_esd.KaLin = v; }
    double GetEsddHLinKCal_Mol(int p) const { return GetAt(p)->m_esd.dHLin; }
    void PutEsddHLinKCal_Mol(int p, double v) { GetAt(p)->m_esd.dHLin = v; }
    // The Bin values have getters only, while the Lin values can be set as well.
    unsigned GetEsdNDBin(int p) const { return GetAt(p)->m_esd.NDBin; }
    double GetEsdKaBin(int p) const { return GetAt(p)->m_esd.KaBin; }
    double GetEsddHBinKCal_Mol(int p) const { return GetAt(p)->m_esd.dHBin; }

    // SAFT parameters.
    double GetSaftBVolCC_Mol(int p) const { return GetAt(p)->m_saft.BVol; }
    // The SAFT set is kept in m_saft, apart from m_esd, although the field names match: setting
    // BVol here leaves the ESD value as it was.
    void PutSaftBVolCC_Mol(int p, double v) { GetAt(p)->m_saft.BVol = v; }
    double GetSaftCShape(int p) const { return GetAt(p)->m_saft.CShape; }
    void PutSaftCShape(int p, double v) { GetAt(p)->m_saft.CShape = v; }
    double GetSaftEokPK(int p) const { return GetAt(p)->m_saft.EokPK; }
    void PutSaftEokPK(int p, double v) { GetAt(p)->m_saft.EokPK = v; }
    unsigned GetSaftNDLin(int p) const { return GetAt(p)->m_saft.NDLin; }
    void PutSaftNDLin(int p, unsigned v) { GetAt(p)->m_saft.NDLin = v; }
    double GetSaftKaLin(int p) const { return GetAt(p)->m_saft.KaLin; }
    void PutSaftKaLin(int p, double v) { GetAt(p)->m_saft.KaLin = v; }
    double GetSaftdHLinKCal_Mol(int p) const { return GetAt(p)->m_saft.dHLin; }
    void PutSaftdHLinKCal_Mol(int p, double v) { GetAt(p)->m_saft.dHLin = v; }
    unsigned GetSaftNDBin(int p) const { return GetAt(p)->m_saft.NDBin; }
    double GetSaftKaBin(int p) const { return GetAt(p)->m_saft.KaBin; }
    double GetSaftdHBinKCal_Mol(int p) const { return GetAt(p)->m_saft.dHBin; }
    // Takes component ids in either order; null when the component with the higher id is not in
    // the list.
    const NkBIPVal* GetBIPValue(unsigned kind, unsigned idA, unsigned idB) const;
    // Takes list positions instead of ids and returns a number; the fourth argument tells it apart
    // from the overload above.
    double GetBIPValue(unsigned modelCode, int posA, int posB, int index) const;

private:
    // Slot i belongs to the job's component i. A slot can be null while InitPPData moves records,
    // which is why GetCompPos tests for it.
    NkObArray m_list;
};

/// The process-wide instance.
PPData& GetPPDataAddress();
/// Brings the process-wide list in line with the job's component list.
void LoadPPData();
/// Empties the process-wide list.
void EmptyPPData();
