// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reusable drawings of the flowsheet object model: icons that count their inlet and outlet
/// markers, unit-operation icons with their model name, and process-flow diagrams with the
/// display switches they share; and the job's tables of them, the loaded flowsheet of the case.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "previous/SHAPES/NkAssembly.h"

#include <string>

namespace vq4 {

class NkAssemblyTable;
class NkFSheetAssembly;
class NkShapeList;

class NkIconAssembly : public NkAssembly
{
    TAV_DECLARE_SERIAL(NkIconAssembly)

public:
    NkIconAssembly(const std::string& name, unsigned seqNo, NkShapeList* shapes, int authority);
    NkIconAssembly(const NkIconAssembly& other);
    NkIconAssembly& operator=(const NkIconAssembly& other);
    ~NkIconAssembly() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void ClearAll() override;
    /// The counts, counted first while both are 0.
    int GetInletCount();
    int GetOutletCount();

protected:
    NkIconAssembly();
    /// Adds the markers of the list, nested symbols expanded, to the counts.
    void CalcIOCount(const NkShapeList* shapes);

private:
    void Init(const NkIconAssembly& other);
    unsigned inletCount = 0;
    unsigned outletCount = 0;
};

class NkUnitOpAssembly : public NkIconAssembly
{
    TAV_DECLARE_SERIAL(NkUnitOpAssembly)

public:
    NkUnitOpAssembly(const std::string& name, unsigned seqNo, NkShapeList* shapes, int authority);
    NkUnitOpAssembly(const NkUnitOpAssembly& other);
    NkUnitOpAssembly& operator=(const NkUnitOpAssembly& other);
    ~NkUnitOpAssembly() override;

    NkObject* Clone() const override;
    /// The icon's record, then the model name and both flag bytes.
    void Serialize(CArchive& ar) override;

    void SetModelName(const std::string& name) { modelName = name; }
    const std::string& GetModelName() const { return modelName; }
    void SetFlowGroupFlag() { flags = static_cast<unsigned char>(flags | 1); }
    void ClearFlowGroupFlag() { flags = static_cast<unsigned char>(flags & ~1); }
    BOOL IsFlowGroup() const { return (flags & 1) != 0; }
    void SetUserAddedFlag() { flags = static_cast<unsigned char>(flags | 2); }
    int IsUserAdded() const { return (flags >> 1) & 1; }

private:
    NkUnitOpAssembly();
    void Init(const NkUnitOpAssembly& other);
    std::string modelName;
    unsigned char flags = 0;
    unsigned char flags2 = 0xFF;
};

class NkPFDAssembly : public NkAssembly
{
    TAV_DECLARE_SERIAL(NkPFDAssembly)

public:
    NkPFDAssembly();
    NkPFDAssembly(const std::string& name, unsigned seqNo, NkShapeList* shapes);
    NkPFDAssembly(const NkPFDAssembly& other);
    NkPFDAssembly& operator=(const NkPFDAssembly& other);
    ~NkPFDAssembly() override;

    NkObject* Clone() const override;
    /// The assembly's record, then the switches of all diagrams.
    void Serialize(CArchive& ar) override;

    static NkBOOLVector& GetPFDSwitches();
    static void SetPFDSwitches(const NkBOOLVector& switches);
    static int GetPFDSwitchesSize() { return 16; }
    /// Whether entries 1 to 5 (6 to 8) differ from the switches in force.
    static BOOL RedrawSDB(const NkBOOLVector& switches);
    static BOOL RedrawUDB(const NkBOOLVector& switches);

private:
    void SetPFDAuthority();
};

// ---- The job's tables ----

/// The tables' names as the previous generation spells them: "NkICON", "NkUNITOP", "NkFGROUP",
/// "NkPFD" (the diagrams with the case extension ".WFD").
const char* GetIconsFileName();
const char* GetUnitOpsFileName();
const char* GetFGroupFileName();
const char* GetPFDFileName();

void LoadJobIconTable();
void LoadJobUnitOpTable();
void LoadJobFGroupTable();
void LoadJobPFDTable();
void DeleteJobIconTable();
void DeleteJobUnitOpTable();
void DeleteJobFGroupTable();
void DeleteJobPFDTable();
NkAssemblyTable* GetIconTable();
NkAssemblyTable* GetUnitOpTable();
NkAssemblyTable* GetFGroupTable();
NkAssemblyTable* GetPFDTable();

// ---- The loaded flowsheet of the current case (job prefix + case code + ".WFS") ----

void SetLoadedFSheet();
/// The loaded flowsheet, read (or started empty) first when none is loaded; never null.
NkFSheetAssembly* GetLoadedFSheetAssembly();
void StoreLoadedFSheet();
void ChangeLoadedFSheet(const NkFSheetAssembly& flowsheet);
void DeleteLoadedFSheet();
/// The file of the current case's flowsheet.
std::string GetFSheetFileName();

/// Gives the stream and unit-operation libraries their hooks to the drawn streams and unit
/// operations. The programs call it at start-up; safe to call any number of times.
void InstallFlowObjectHooks();

} // namespace vq4
