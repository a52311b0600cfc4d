// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit operations of the previous-generation flowsheet drawing: the icon symbol (NkIcon), the
/// unit operation drawing an icon of the unit-operation table with its ids, label, tags and one
/// connection point per inlet and outlet (NkUnitOp, NkIOPoint), the inlet and outlet markers of
/// icon drawings (NkInlet, NkOutlet) and the index list of a flowsheet's unit operations.
#pragma once

#include "basekit/NkObList.h"
#include "previous/SHAPES/NkSymbol.h"

#include <string>
#include <vector>

class NkObArray;
class NkUIntArray;

namespace vq4 {

class NkStream;
class NkUnitOpChild;
class NkInlet;

/// A connection point of a unit operation: the stream attached there and where the port lies.
class NkIOPoint : public CObject
{
public:
    NkIOPoint();
    NkIOPoint(const NkIOPoint& other);
    NkIOPoint& operator=(const NkIOPoint& other);
    ~NkIOPoint() override;

    NkStream* stream = nullptr;
    NkAssemblySymbol* port = nullptr; ///< the NkInlet or NkOutlet marker of the icon
    NkTransform transform;
    CPoint location;
    BOOL vertical = -1;
};

class NkIcon : public NkAssemblySymbol
{
    TAV_DECLARE_SERIAL(NkIcon)

public:
    NkIcon(const NkPaintBox& box, const NkAssembly* assembly);
    NkIcon(const NkPaintBox& box, const NkAssembly* assembly, const NkTransform& t);
    NkIcon(const NkPaintBox& box, const std::string& name, unsigned seqNo, const NkTransform& t);
    NkIcon(const NkIcon& other);
    NkIcon& operator=(const NkIcon& other);
    ~NkIcon() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    /// The member of the job's icon table.
    NkAssembly* GetAssembly() const override;
    int GetInletCount() const;
    int GetOutletCount() const;

protected:
    NkIcon();
};

class NkUnitOp : public NkIcon
{
    TAV_DECLARE_SERIAL(NkUnitOp)

public:
    NkUnitOp();
    NkUnitOp(const NkPaintBox& box, const NkAssembly* assembly);
    NkUnitOp(const NkPaintBox& box, const NkAssembly* assembly, const NkTransform& t);
    NkUnitOp(const NkPaintBox& box, const std::string& name, unsigned seqNo, const NkTransform& t);
    /// A copy of source without ids or tags, placed at point.
    NkUnitOp(const NkUnitOp& source, const CPoint& point);
    NkUnitOp(const NkUnitOp& other);
    NkUnitOp& operator=(const NkUnitOp& other);
    ~NkUnitOp() override;

    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;
    void Move(NkScrollView* view, CRect& r) override;
    void Stretch(NkScrollView* view, CRect& r) override;
    void GetToolTipText(char* text) const override;
    /// The member of the job's unit-operation table.
    NkAssembly* GetAssembly() const override;

    void SetRecID(unsigned id) { recID = id; }
    unsigned GetRecID() const { return recID; }
    void SetUserID(unsigned id) { userID = id; }
    unsigned GetUserID() const { return userID; }
    NkShapeList* GetChildList() const { return childList; }
    CPoint& GetChildLoc() { return childLoc; }
    void SetLabel(const std::string& text) { label = text; }
    void SetLabelEmpty() { label.clear(); }
    const std::string& GetLabel() const { return label; }
    unsigned char GetFalseFlags() const { return falseFlags; }
    unsigned char GetTrueFlags() const { return trueFlags; }
    BOOL IsFeedUnitOp() const { return (falseFlags & 1) != 0; }
    BOOL IsProductUnitOp() const { return (falseFlags & 2) != 0; }
    BOOL IsFeedOrProductUnitOp() const { return (falseFlags & 3) != 0; }
    void GetUserIDString(std::string& text) const;
    /// The model name of the icon, empty when the icon is missing.
    std::string GetModelName() const;

    /// The connection points, recomputed when the symbol's transform has changed.
    std::vector<NkIOPoint>& GetInletArray();
    std::vector<NkIOPoint>& GetOutletArray();
    /// No inlet (outlet) connection point has a stream.
    BOOL IsActingAsFeed();
    BOOL IsActingAsProduct();
    /// Appends a StreamID (record id) of each connected stream, inlets first; the count appended.
    int GetStreamIDs(NkObArray& ids);
    int GetStreamRecIDs(NkUIntArray& ids);

    void AddChild(NkUnitOpChild* child);
    void RemoveChild(NkUnitOpChild* child);
    NkUnitOpChild* GetIDPtr() const;
    NkUnitOpChild* GetLabelPtr() const;

    void SetLocation(CPoint p);
    void MoveChildren(NkScrollView* view);
    /// (extent right + 64, extent top - 64).
    void SetChildLoc();
    void GetChildLoc(CPoint& point, NkShape* child);

protected:
    void Init(const NkUnitOp& other);

private:
    void ChangeExtent(const CRect& r) override;
    void setPortFlags();
    void computeIOArrays();
    void InitIOArrays(const NkShapeList* shapes,
                      const NkTransform& t,
                      std::size_t& in,
                      std::size_t& out);
    NkUnitOpChild* GetUnitOpChildPtr(const CRuntimeClass* cls) const;
    void release();

    unsigned recID = 0;
    unsigned userID = 0;
    std::string label;
    NkShapeList* childList = nullptr;
    CPoint childLoc;
    std::vector<NkIOPoint> inletArray;
    std::vector<NkIOPoint> outletArray;
    bool haveArrays = false;
    NkTransform ioTransform;
    unsigned char falseFlags = 0;
    unsigned char trueFlags = 0xFF;
};

/// An inlet marker of an icon drawing.
class NkInlet : public NkAssemblySymbol
{
    TAV_DECLARE_SERIAL(NkInlet)

public:
    NkInlet(const NkPaintBox& box, const NkAssembly* assembly, const std::string& name);
    NkInlet(const NkPaintBox& box,
            const std::string& symbol,
            unsigned seqNo,
            const NkTransform& t,
            const std::string& name);
    NkInlet(const NkInlet& other);
    NkInlet& operator=(const NkInlet& other);
    ~NkInlet() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void GetToolTipText(char* text) const override;

    void SetInletName(const std::string& text) { name = text; }
    const std::string& GetInletName() const { return name; }
    void SetFGroupID(unsigned id) { fGroupID = id; }
    unsigned GetFGroupID() const { return fGroupID; }
    /// Draws the marker whatever the inlet switch says.
    void DrawInlet(CDC* dc, const NkTransform& t);
    BOOL IsVertical();

protected:
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

private:
    NkInlet();
    std::string name;
    unsigned fGroupID = 0;
};

/// An outlet marker of an icon drawing.
class NkOutlet : public NkAssemblySymbol
{
    TAV_DECLARE_SERIAL(NkOutlet)

public:
    NkOutlet(const NkPaintBox& box, const NkAssembly* assembly, const std::string& name);
    NkOutlet(const NkPaintBox& box,
             const std::string& symbol,
             unsigned seqNo,
             const NkTransform& t,
             const std::string& name);
    NkOutlet(const NkOutlet& other);
    NkOutlet& operator=(const NkOutlet& other);
    ~NkOutlet() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void GetToolTipText(char* text) const override;

    void SetOutletName(const std::string& text) { name = text; }
    const std::string& GetOutletName() const { return name; }
    void SetFGroupID(unsigned id) { fGroupID = id; }
    unsigned GetFGroupID() const { return fGroupID; }
    void DrawOutlet(CDC* dc, const NkTransform& t);
    BOOL IsVertical();

protected:
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

private:
    NkOutlet();
    std::string name;
    unsigned fGroupID = 0;
};

class NkUnitOpList : public NkObList
{
public:
    NkUnitOpList();
    NkUnitOpList(const NkUnitOpList& other);
    NkUnitOpList& operator=(const NkUnitOpList& other);
    ~NkUnitOpList() override;

    NkUnitOp* GetFirstUnitOp() const;
    NkUnitOp* GetNextUnitOp(POSITION& pos) const;
    NkUnitOp* GetPrevUnitOp(POSITION& pos) const;
    NkUnitOp* AddUnitOp(NkUnitOp* unitOp);
    NkUnitOp* RemoveUnitOp(NkUnitOp* unitOp);
    NkUnitOp* FindUnitOpByRecID(unsigned recID) const;
    NkUnitOp* FindUnitOpByUserID(unsigned userID) const;
    int GetUnitOpIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const;
    /// With an empty name all; else those of that model name, found the match when just one.
    int GetUnitOpCount(NkUnitOp*& match, const std::string& modelName) const;
    int GetFeedCount(NkUnitOp*& match) const;
    int GetProductCount(NkUnitOp*& match) const;
    NkUnitOp* HitTest(CDC* dc, const CPoint& point, int halfSize) const;
};

} // namespace vq4
