// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream of the previous-generation flowsheet drawing: a polyline from an outlet of one unit
/// operation to an inlet of another, with its record and user ids, label, connection data, cut
/// flags and the tags drawn beside it; and the index list of a flowsheet's streams.
#pragma once

#include "basekit/NkObList.h"
#include "previous/SHAPES/NkShape.h"

#include <string>

class NkUIntArray;

namespace vq4 {

class NkIOPoint;
class NkShapeList;
class NkStreamChild;
class StreamDataArray;

class NkStream : public NkHollow
{
    TAV_DECLARE_SERIAL(NkStream)

public:
    NkStream();
    NkStream(const NkPaintBox& box,
             unsigned count,
             const CPoint* points,
             unsigned fromUnitID,
             int fromOutlet,
             NkIOPoint* fromIOPoint,
             unsigned toUnitID,
             int toInlet,
             NkIOPoint* toIOPoint);
    NkStream(const NkStream& other);
    NkStream& operator=(const NkStream& other);
    ~NkStream() override;

    NkObject* Clone() const override;
    /// This record id minus the other's.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;
    void GetToolTipText(char* text) const override;

    unsigned GetPCount() const { return pointCount; }
    CPoint* GetEndPoints() { return points; }
    const CPoint* GetEndPoints() const { return points; }
    void SetRecID(unsigned id) { recID = id; }
    unsigned GetRecID() const { return recID; }
    void SetUserID(unsigned id) { userID = id; }
    unsigned GetUserID() const { return userID; }
    NkShapeList* GetChildList() const { return childList; }
    CPoint& GetChildLoc() { return childLoc; }
    void SetLabel(const std::string& text) { label = text; }
    void SetLabelEmpty() { label.clear(); }
    const std::string& GetLabel() const { return label; }
    unsigned GetFromUnitID() const { return fromUnitID; }
    int GetFromOutlet() const { return fromOutlet; }
    NkIOPoint* GetFromIOPoint() const { return fromIOPoint; }
    void SetOutlet(int index, NkIOPoint* point);
    unsigned GetToUnitID() const { return toUnitID; }
    int GetToInlet() const { return toInlet; }
    NkIOPoint* GetToIOPoint() const { return toIOPoint; }
    void SetInlet(int index, NkIOPoint* point);
    unsigned char GetFalseFlags() const { return falseFlags; }
    unsigned char GetTrueFlags() const { return trueFlags; }
    BOOL IsCutStream() const { return (falseFlags & 3) != 0; }
    BOOL IsUserCutStream() const { return (falseFlags & 1) != 0; }
    BOOL IsAutoCutStream() const { return (falseFlags & 2) != 0; }
    BOOL IsVisible() const { return (trueFlags & 1) != 0; }

    void SetUserCutFlag();
    void ClearUserCutFlag();
    void FlipUserCutFlag();
    void SetAutoCutFlag();
    void ClearAutoCutFlag();
    /// "%u C" user cut, "%u R" automatically cut, else "%u".
    void GetUserIDString(std::string& text) const;

    void AddChild(NkStreamChild* child);
    void RemoveChild(NkStreamChild* child);
    NkStreamChild* GetIDPtr() const;
    NkStreamChild* GetLabelPtr() const;
    NkStreamChild* GetFlowRatePtr() const;
    NkStreamChild* GetTemperaturePtr() const;
    NkStreamChild* GetPressurePtr() const;

    /// The anchor of the tags: the midpoint of the longest segment (the first of equal ones),
    /// unless a zero-length segment comes first, whose point it then is.
    void SetChildLoc();
    /// Where a tag of the child list stands: the anchor for the first, else stacked below the one
    /// before it.
    void GetChildLoc(CPoint& point, NkShape* child);
    /// After the points were changed: the extent and anchor again, the tags moved with it.
    void AdjustExtent(NkScrollView* view);
    /// Takes the stored label and values of the stream's data.
    void SetProperties(StreamDataArray* data);

protected:
    void Init(const NkStream& other);
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

private:
    void ChangeExtent(const CRect& r) override;
    NkStreamChild* GetStreamChildPtr(const CRuntimeClass* cls) const;
    void release();

    unsigned pointCount = 0;
    CPoint* points = nullptr;
    unsigned recID = 0;
    unsigned userID = 0;
    std::string label;
    NkShapeList* childList = nullptr;
    CPoint childLoc;
    unsigned fromUnitID = 0;
    int fromOutlet = 0;
    NkIOPoint* fromIOPoint = nullptr;
    unsigned toUnitID = 0;
    int toInlet = 0;
    NkIOPoint* toIOPoint = nullptr;
    std::string remark;
    unsigned char falseFlags = 0;
    unsigned char trueFlags = 0xFF;
};

/// The streams of a flowsheet group, ascending by record id; owns nothing while the group lives.
class NkStreamList : public NkObList
{
public:
    NkStreamList();
    NkStreamList(const NkStreamList& other);
    NkStreamList& operator=(const NkStreamList& other);
    ~NkStreamList() override;

    NkStream* GetFirstStream() const;
    NkStream* GetNextStream(POSITION& pos) const;
    NkStream* GetPrevStream(POSITION& pos) const;
    /// Sorted insertion: after the last element of a smaller record id.
    NkStream* AddStream(NkStream* stream);
    NkStream* RemoveStream(NkStream* stream);
    NkStream* FindStreamByRecID(unsigned recID) const;
    NkStream* FindStreamByUserID(unsigned userID) const;
    int GetStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const;
    /// From the front: the first stream hit; null (and a beep) when none is.
    NkStream* HitTest(CDC* dc, const CPoint& point, int halfSize) const;
};

} // namespace vq4
