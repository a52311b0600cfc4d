// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-flow-diagram view: the job's flowsheet drawn underneath (shown and picked from,
/// never edited), the diagram's own shapes on top, above all its data boxes: stream data boxes
/// over streams picked by kind or in the view, unit-operation data boxes of chosen report lines,
/// the job data box, and the drawing switches shared by all diagrams.
#pragma once

#include "basekit/NkObArray.h"
#include "previous/viewframe4/gui/NkSymbolView.h"

#include <string>
#include <vector>

class NkUIntArray;

namespace vq4 {

class MouseCursor;
class NkFSheetAssembly;
class NkStreamList;
class NkUnitOp;
class NkUnitOpList;
class SDBSymbol;
class SelObjects;

class NkPFDView : public NkSymbolView
{
public:
    /// A command of the view's message map and its handler.
    struct MessageEntry
    {
        unsigned id;
        void (NkPFDView::*handler)();
    };

    explicit NkPFDView(QWidget* parent = nullptr);
    ~NkPFDView() override;

    /// The commands of the view: New Window, the three data boxes, the drawing switches and the
    /// three pop-up commands of a stream data box.
    static const std::vector<MessageEntry>& GetMessageMap();
    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;

    void OnInitialUpdate() override;
    /// The flowsheet first, then the diagram's own drawing on top.
    void Draw(CDC* dc, const CRect* clip) override;
    /// The union of the diagram's and the flowsheet's extents.
    void CalcZoomExtent(CRect& r) override;

    /// @name The flowsheet underneath
    /// @{
    NkFSheetAssembly* GetFSheetAssembly() const { return fsheetAssembly; }
    NkShapeList* GetFSheetShapeList() const;
    NkUnitOpList* GetUnitOpList() const;
    NkStreamList* GetStreamList() const;
    int GetStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const;
    int GetUnitOpIDs(NkUIntArray& recIDs, NkUIntArray& userIDs) const;
    /// @}

    /// @name Stream data boxes
    /// @{
    void OnWindowNew();
    void OnStreamDataBox();
    /// Fills the stream list by the choice of the stream dialog (0 all, 1 feeds, 2 products,
    /// 3 feeds and products, 4 the streams of units picked, 5 streams picked); the picks wait
    /// here until their dialog ends.
    void BuildStreamIDArray(int choice);
    /// Sorts the stream list and drops repeated streams.
    void EliminateDuplicateStreams();
    /// The row dialog over the row list (a new list starts with five properties); Cancel or no
    /// row left empties it.
    void BuildSDBObjectArray();
    void SelSDBStreams();
    void SelSDBStreamsFns();
    void LBDownSelSDBStreams(const CPoint& d, const CPoint& l);
    void SelSDBUnitOps();
    void SelSDBUnitOpFns();
    void LBDownSelSDBUnitOps(const CPoint& d, const CPoint& l);
    void LBDblClkSelectOK(const CPoint& d, const CPoint& l);
    /// The end messages of the selections (1 OK, 2 Cancel).
    long OnEndSelSDBStreams(long result);
    long OnEndSelSDBUnitOps(long result);
    void OnPopupSDBStreams();
    void OnPopupSDBProperties();
    void OnPopupCopyDataBox();
    /// @}

    /// @name Unit-operation and job data boxes, drawing switches
    /// @{
    void OnUnitOpDataBox();
    void LBDownSelUDBUnitOp(const CPoint& d, const CPoint& l);
    void RBDownSelUDBUnitOp(const CPoint& d, const CPoint& l);
    void OnJobDataBox();
    void OnPFDSwitches();
    /// Repaint every stream (unit) data box of the drawing.
    void RedrawSDBs();
    void RedrawUDBs();
    /// @}

    SelObjects* GetSelectionDialog() const { return selSDBObjects; }
    NkObArray& GetSDBStreams() { return sdbStreams; }
    NkObArray& GetSDBObjects() { return sdbObjects; }

protected:
    bool event(QEvent* e) override;

    NkFSheetAssembly* fsheetAssembly = nullptr;
    SelObjects* selSDBObjects = nullptr;
    NkObArray sdbStreams;
    NkObArray sdbObjects;
    MouseCursor* pickCursor = nullptr;
    NkUnitOp* pickedUnitOp = nullptr;

private:
    /// Processes window messages while the condition holds.
    template <class Condition>
    void waitWhile(Condition condition);
    SDBSymbol* hilitedDataBox() const;
    void endSelection();
};

} // namespace vq4
