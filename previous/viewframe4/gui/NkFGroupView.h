// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor view of a flowsheet group (a flow group or a whole flowsheet): unit operations
/// added from the unit-operation table, copied and swapped for another type; streams routed from
/// a free outlet to a free inlet as axis-parallel segments; objects moved with their streams kept
/// attached; IDs, labels, stream pens and the user-cut flag; find and reroute commands. And the
/// flowsheet view over the job's flowsheet.
#pragma once

#include "previous/viewframe4/gui/NkSymbolView.h"

namespace vq4 {

class NkIOPoint;
class NkStream;
class NkUnitOp;
class NkUnitOpAssembly;
class SelObjects;

class NkFGroupView : public NkSymbolView
{
public:
    explicit NkFGroupView(QWidget* parent = nullptr);
    ~NkFGroupView() override;

    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    bool OnUpdateAddUnitOp() const;
    bool OnUpdateAddStreams() const;
    bool OnUpdateSwapUnitOp() const;
    bool OnUpdateFindStream() const;
    bool OnUpdateFindUnitOp() const;
    bool OnUpdateRerouteStream() const;
    void ResetMouse() override;
    void DeleteShape(NkShape* shape) override;

    NkStream* AddNewStream(NkStream* stream);
    NkUnitOp* AddNewUnitOp(NkUnitOp* unitOp);

    /// The nearest free inlet (outlet) in view within the radius (0: any distance), or null;
    /// the candidate members follow.
    NkIOPoint* GetClosestInlet(const CPoint& point, unsigned radius);
    NkIOPoint* GetClosestOutlet(const CPoint& point, unsigned radius);
    /// 1 when a free inlet and a free outlet lie in view; else the message, 0.
    int AvailableIOPoints();

    /// Keeps the streams of a moved or replaced unit attached to its ports.
    void RelinkStreamToInlet(NkIOPoint* point);
    void RelinkStreamToOutlet(NkIOPoint* point);
    void RelinkStreams(NkUnitOp* newUnit, NkUnitOp* oldUnit);
    int RelocateStreamIDs(NkUnitOp* unitOp);

    void RerouteHilitedStream();

    /// The stream received a label from its data and has no label shape yet (message 2084).
    int OnAddStreamLabel(NkStream* stream);
    /// The user's cut streams, picked in the view while the selection dialog stays open.
    void OnSelectCutStreams();
    bool OnUpdateSelectCutStreams() const;
    /// The end message of the selection (1 OK, 2 Cancel).
    void OnEndSelectCutStreams(long result);
    void SelectCutStreamsFns();
    void LBDownSelectStreams(const CPoint& d, const CPoint& l);
    void LBDblClkSelectOK(const CPoint& d, const CPoint& l);
    /// Links the highlighted unit's type to another plug-in model.
    void OnPopupSelUnitOpModel();
    /// The open selection dialog, or null.
    SelObjects* GetSelectionDialog() const { return selectionDialog; }

    void OnInitialUpdate() override;

    // Streams
    void OnAddStreams();
    void SelectOutletFns();
    void RouteStreamFns();
    void SelectVisibleOutlet();
    void DrawIOPoint(NkIOPoint* point);
    void UndrawIOPoint();
    void MouseMoveSelectOutlet(const CPoint& d, const CPoint& l);
    void LBDownSelectOutlet(const CPoint& d, const CPoint& l);
    void RBDownSelectOutlet(const CPoint& d, const CPoint& l);
    void MouseMoveRouteStream(const CPoint& d, const CPoint& l);
    void LBDownRouteStream(const CPoint& d, const CPoint& l);
    void RBDownRouteStream(const CPoint& d, const CPoint& l);

    // Unit operations
    void OnAddUnitOp();
    void AddUnitOpFns();
    void LBDownAddUnitOp(const CPoint& d, const CPoint& l);
    void OnPopupCopyUnitOp();
    void LBDownCopyUnitOp(const CPoint& d, const CPoint& l);
    void OnSwapUnitOp();
    void SwapUnitOpFns();
    void LBDownSwapUnitOp(const CPoint& d, const CPoint& l);
    void LBDownReplaceUnitOp(const CPoint& d, const CPoint& l);

    // Moving
    void OnMoveObjects();
    void MoveObjectFns();
    void SetMoveObjectFns();
    void SetUpdateMoveObjectFns();
    void FinalizeMoveObjectFns();
    void OnPopupMoveObject();
    void SetPopupMoveObjectFns();
    void SetUpdatePopupMoveObjectFns();
    void LBDownMoveObject(const CPoint& d, const CPoint& l);
    void LBDownQuickMoveObject(const CPoint& d, const CPoint& l);
    void MouseMoveMoveObject(const CPoint& d, const CPoint& l);
    void LBUpMoveObject(const CPoint& d, const CPoint& l);

    // IDs, labels, pens, cut flag
    void OnStreamIDOptions();
    void OnUnitOpIDOptions();
    void OnStreamLabelOptions();
    void OnUnitOpLabelOptions();
    void OnPopupChangeStreamID();
    void OnPopupChangeUnitOpID();
    void OnPopupAddStreamLabel();
    void OnPopupAddUnitOpLabel();
    void OnPopupChangeStreamLabel();
    void OnPopupChangeUnitOpLabel();
    void OnStreamOptions();
    void OnPopupUpdateStreamPaintBox();
    void OnPopupUserCutStream();
    int UpdateStreamVals();

    // Find, reroute
    void OnFindStream();
    void OnFindUnitOp();
    void OnRerouteStream();
    void RerouteStreamFns();
    void LBDownRerouteStream(const CPoint& d, const CPoint& l);
    void OnPopupRerouteStream();

protected:
    int savedInletSwitch = 0;
    int savedOutletSwitch = 0;
    NkUnitOpAssembly* unitOpToAdd = nullptr;
    NkUnitOpAssembly* replacementUnitOp = nullptr;
    unsigned fromUnitRecID = 0;
    unsigned toUnitRecID = 0;
    int fromOutletIndex = -1;
    int toInletIndex = -1;
    NkUnitOp* fromUnit = nullptr;
    NkUnitOp* toUnit = nullptr;
    NkIOPoint* fromPoint = nullptr;
    NkIOPoint* toPoint = nullptr;
    NkIOPoint* markedPoint = nullptr;
    NkStream* rerouteStream = nullptr;
    SelObjects* selectionDialog = nullptr;

    bool event(QEvent* e) override;

private:
    /// Asks for a unit type over the unit-operation table with the markers shown; null for
    /// Cancel.
    NkUnitOpAssembly* chooseUnitType(unsigned captionId);
    void showLocationPrompt(const std::string& title);
    void setPlacementFns(MouseFn lDown, unsigned cursorId);
    void zoomTo(const CPoint& centre, int size);
};

/// The flowsheet view: the flow-group view over the job's flowsheet, opened at the job's saved
/// zoom; Simulate FlowSheet closes it (with the save question).
class NkFSheetView : public NkFGroupView
{
public:
    explicit NkFSheetView(QWidget* parent = nullptr);
    ~NkFSheetView() override;
    bool OnCommand(unsigned id) override;
    /// Simulate FlowSheet: the editor closes (with the save question).
    void OnSimulateFlowSheet();
    /// Closes the view: 0 when the document's save question was cancelled (the view stays).
    int CloseView();
    void OnInitialUpdate() override;
};

/// The flowsheet view open on the document (any open one for null), or null.
NkFSheetView* FindFSheetView(const NkAssemblyDoc* document);

} // namespace vq4
