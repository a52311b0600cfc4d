// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet drawings of the previous generation: the flowsheet group (streams and unit
/// operations with their index lists, ids, tags and the links rebuilt after loading) and the
/// flowsheet of a case, which keeps its calculation sequence.
#pragma once

#include "previous/SHAPES/NkAssembly.h"

#include <string>

class NkObArray;
class NkUIntArray;

namespace vq4 {

class CalcSequence;
class NkIDVals;
class NkStream;
class NkStreamList;
class NkUnitOp;
class NkUnitOpList;

class NkFGroupAssembly : public NkAssembly
{
    TAV_DECLARE_SERIAL(NkFGroupAssembly)

public:
    /// Takes the lists over; a null list is replaced by a new empty one.
    NkFGroupAssembly(const std::string& name,
                     unsigned seqNo,
                     NkShapeList* shapes,
                     NkUnitOpList* unitOps,
                     NkStreamList* streams);
    NkFGroupAssembly(const NkFGroupAssembly& other);
    NkFGroupAssembly& operator=(const NkFGroupAssembly& other);
    ~NkFGroupAssembly() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    /// Reads the file, then rebuilds the links and the value tags; 0 for a missing or empty file
    /// and, after message 43783 naming the class, for a damaged one (the drawing is left empty).
    int Load(const std::string& fileName) override;
    void ClearAll() override;

    NkStreamList* GetStreamList() const { return streamList; }
    NkUnitOpList* GetUnitOpList() const { return unitOpList; }
    NkStream* FindStream(unsigned recID) const;
    NkUnitOp* FindUnitOp(unsigned recID) const;
    NkStream* RemoveStream(NkStream* stream);
    NkUnitOp* RemoveUnitOp(NkUnitOp* unitOp);
    int GetStreamCount() const;
    int GetUnitOpCount() const;
    int GetUnitOpCount(NkUnitOp*& match, const std::string& modelName) const;

    /// The stream must carry its connection points.
    NkStream* AddStream(NkStream* stream);
    NkUnitOp* AddUnitOp(NkUnitOp* unitOp);
    void DeleteStream(NkStream* stream);
    void DeleteUnitOp(NkUnitOp* unitOp);

    void AddStreamID(NkStream* stream);
    void AddUnitOpID(NkUnitOp* unitOp);
    void AddStreamLabel(NkStream* stream);
    void AddUnitOpLabel(NkUnitOp* unitOp);
    void AddStreamFlowRate(NkStream* stream, const double& flowRate, const double& molWeight);
    void AddStreamTemperature(NkStream* stream, const double& value);
    void AddStreamPressure(NkStream* stream, const double& value);
    void UpdateStreamLabels();
    void UpdateUnitOpLabels();
    void UpdateStreamFlowRates();
    void UpdateStreamTemperatures();
    void UpdateStreamPressures();
    void InitStreamChildren();

    unsigned GetNextStreamRecID();
    unsigned GetNextUnitOpRecID();
    int GetNextStreamUserID() const;
    int GetNextUnitOpUserID() const;
    /// 0 tags only, 1 existing order, 2 left to right.
    void ReseqStreamIDs(int mode);
    void ReseqUnitOpIDs(int mode);
    /// Lists duplicate user ids (42899, 42900); TRUE when there were any.
    BOOL CheckStreamIDs() const;
    BOOL CheckUnitOpIDs() const;

    int GetAllStreamIDs(NkObArray& ids) const;
    int GetAllStreamRecIDs(NkUIntArray& ids) const;
    int GetAllStreamUserIDs(NkUIntArray& ids) const;
    int GetAllUnitOpIDs(NkObArray& ids) const;
    int GetAllUnitOpRecIDs(NkUIntArray& ids) const;
    int GetAllUnitOpUserIDs(NkUIntArray& ids) const;
    int GetEquipUserIDs(NkUIntArray& ids) const;
    BOOL IsFeedUnitOp(const NkUnitOp* unitOp) const;
    BOOL IsProductUnitOp(const NkUnitOp* unitOp) const;
    BOOL IsActingAsFeed(NkUnitOp* unitOp) const;
    BOOL IsActingAsProduct(NkUnitOp* unitOp) const;
    int GetFeedCount() const;
    int GetProductCount() const;
    BOOL IsFeedStream(const NkStream* stream) const;
    BOOL IsActingAsFeedStream(const NkStream* stream) const;
    BOOL IsProductStream(const NkStream* stream) const;
    BOOL IsActingAsProductStream(const NkStream* stream) const;
    int GetFeedStreamIDs(NkObArray& ids) const;
    int GetFeedStreamRecIDs(NkUIntArray& ids) const;
    int GetFeedStreamUserIDs(NkUIntArray& ids) const;
    int GetProductStreamIDs(NkObArray& ids) const;
    int GetProductStreamRecIDs(NkUIntArray& ids) const;
    int GetProductStreamUserIDs(NkUIntArray& ids) const;
    int GetFeedAndProductStreamIDs(NkObArray& ids) const;
    int GetFeedAndProductStreamRecIDs(NkUIntArray& ids) const;
    int GetFeedAndProductStreamUserIDs(NkUIntArray& ids) const;
    int GetFeedStreamCount() const;
    int GetProductStreamCount() const;
    int GetFeedAndProductStreamCount() const;
    BOOL IncludesAUnitOpOfModelName(const std::string& modelName) const;
    BOOL IncludesABatchColumn() const;
    BOOL IncludesAColumn() const;
    BOOL IncludesAController() const;
    BOOL IncludesAnExtractor() const;
    BOOL IncludesAStreamRecorder() const;

    /// Makes the unit-operation icon standing for this saved flow group: an inlet marker per feed
    /// and an outlet marker per product around a hatched frame, stored in the job's table.
    void CreateFGroupUnitOp();
    /// Makes the icon again when a feed or product lacks its marker; else corrects its level.
    void CheckFGroupUnitOp();

protected:
    NkFGroupAssembly();
    void Init(const NkFGroupAssembly& other);
    void HelpDestruct();
    void InitRecID(NkStream* stream);
    void InitRecID(NkUnitOp* unitOp);
    static int GetNextUserID(int count, int* ids, const NkIDVals& vals);
    void UpdateStreamIDs();
    void UpdateUnitOpIDs();
    void ReseqStreamIDs(int (*compare)(const void*, const void*));
    void ReseqUnitOpIDs(int (*compare)(const void*, const void*));

    NkStreamList* streamList = nullptr;
    NkUnitOpList* unitOpList = nullptr;

private:
    template <class Test>
    int streamRecIDs(NkUIntArray& ids, Test test) const;
};

class NkFSheetAssembly : public NkFGroupAssembly
{
    TAV_DECLARE_SERIAL(NkFSheetAssembly)

public:
    NkFSheetAssembly();
    NkFSheetAssembly(const std::string& name,
                     unsigned seqNo,
                     NkShapeList* shapes,
                     NkUnitOpList* unitOps,
                     NkStreamList* streams);
    NkFSheetAssembly(const NkFSheetAssembly& other);
    NkFSheetAssembly& operator=(const NkFSheetAssembly& other);
    ~NkFSheetAssembly() override;

    NkObject* Clone() const override;
    /// Storing rebuilds the calculation sequence first; loading names the drawing after the case.
    void Serialize(CArchive& ar) override;

    CalcSequence* GetCalcSequence() const { return calcSequence; }
    /// The flowsheet's authority: that of the current case.
    void SetFSheetAuthority();

private:
    void Init(const NkFSheetAssembly& other);
    CalcSequence* calcSequence = nullptr;
};

} // namespace vq4
