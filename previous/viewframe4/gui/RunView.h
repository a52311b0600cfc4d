// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run view: the flowsheet of the run document, through which the user simulates the job
/// with the previous engine. It carries the whole run menu (steady-state runs, dynamic runs and
/// their histories, stream and unit-operation input and results, utilities and the add-on
/// modules), greys whole top-level menus by a rule of the job's state, and lends the engine its
/// picks of streams and unit operations.
#pragma once

#include "basekit/NkIntVector.h"
#include "previous/viewframe4/gui/NkFGroupView.h"

#include <functional>

class NkObArray;
class NkUIntArray;

namespace vq4 {

/// The status line after a steady run that a unit failed (or that did not end).
extern const char* const CalculationsFailedText;
/// The status-bar text of a run the user stopped (a box of the run answered with its abort).
extern const char* const CalculationsStoppedText;

class CalcSequence;
class CopyObject;
class NkRunDoc;
class NkShape;
class NkStream;
class NkUnitOp;
class SimCtrlDlg;

/// The main window's top-level menu as the run view greys it (installed by the main window; a
/// test installs its own). Without one the state is computed and nothing is applied.
struct RunMenuBar
{
    /// The application's active view (null: none).
    std::function<NkBaseView*()> activeView;
    /// Greys (1) or enables (0) the top-level menu at a position.
    std::function<void(int position, int greyed)> enable;
    std::function<void()> redraw;
};
void setRunMenuBar(RunMenuBar bar);

class NkRunView : public NkFGroupView
{
public:
    /// The number of top-level menu positions of the run menu.
    static constexpr int MenuCount = 15;

    explicit NkRunView(QWidget* parent = nullptr);
    /// Shuts the engine down and saves the zoom.
    ~NkRunView() override;

    NkRunDoc* GetDocument() const;
    /// The calculation sequence of the flowsheet shown, or null.
    CalcSequence* GetCalcSequence() const;

    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    void ResetMouse() override;
    void BuildPopupMenu(NkPopupMenu& menu, NkShape* shape) const override;
    void OnInitialUpdate() override;

    /// @name Core
    /// @{
    /// 1 when the job has components (after offering the component list when it has none).
    int CheckForComponents();
    /// One StreamID per cut stream of the calculation sequence; their count (0 without one).
    unsigned GetCutStreamIDs(NkObArray& ids);
    void OnSetFocus();
    void OnWindowNew();
    void OnNewFrameMenu();
    void OnStartSimulation();
    void OnStopSimulation();
    void OnNewFlowSheet();
    /// Computes the wanted menu state and posts command 1958.
    void OnCheckRunMenu();
    /// Applies the wanted state to the main menu when this kind of view is active.
    void OnUpdateRunMenu();
    const NkIntVector& GetWantedMenuState() const { return wantedMenuState; }
    const NkIntVector& GetCurrentMenuState() const { return currentMenuState; }
    bool IsSimulating() const { return simulating != 0; }
    /// @}

    /// @name Mouse and popup commands of a flowsheet object
    /// @{
    void BDownSetHilite(const CPoint& d, const CPoint& l);
    void BUpEditObject(const CPoint& d, const CPoint& l);
    void OnPopupEditUnitOp();
    void OnPopupRunUnitOp();
    void OnPopupCopyUnitOpData();
    void OnPopupEditUnitOpStreams();
    void OnPopupUnitOpViewStreamComps();
    void OnPopupUnitOpViewStreamProperties();
    void OnPopupEditStream();
    void OnPopupViewStreamComp();
    void OnPopupViewStreamProperties();
    void SelCopyUnitOpTargetFns();
    void LBSelCopyUnitOpTarget(const CPoint& d, const CPoint& l);
    /// @}

    /// @name Selection modes
    /// @{
    void SelectStreamsFns(unsigned promptId);
    void SelectUnitOpsFns(unsigned promptId);
    void LBDownPickStream(const CPoint& d, const CPoint& l);
    void LBDownPickUnitOp(const CPoint& d, const CPoint& l);
    /// @}

    /// @name Steady-state runs and studies
    /// @{
    void OnRunAll();
    bool OnUpdateRunAll() const;
    void OnRunRecycle();
    void OnRunSelectUnitOps();
    void OnRunCalcSequence() {}
    bool OnUpdateRunCalcSequence() const { return false; }
    void OnEndRunRecycle(long result);
    void OnEndRunSelectUnitOps(long result);
    void RunRecycleFns();
    void RunSelectUnitOpsFns();
    void OnNewSensitivity();
    void OnEditSensitivity();
    void OnCopySensitivity();
    void OnRenameSensitivity();
    void OnDeleteSensitivity();
    void OnLoadSensitivity();
    std::string OnUpdateCurSAName() const;
    void OnSensRunAll();
    void OnSensRunSelectUnitOps();
    void OnSensRunRecycle();
    void OnSensRunCalcSequence();
    bool OnUpdateSensRunCalcSequence() const { return false; }
    void OnEndSensRunRecycle(long result);
    void OnEndSensRunSelectUnitOps(long result);
    void OnSensPlot();
    void OnSensReport();
    void RestoreSensAnalysisMenu();
    void OnResetCutStreams();
    void OnSaveResults();
    /// @}

    /// @name Stream and unit-operation data, results and labels
    /// @{
    void EditStream(NkStream* stream);
    void EditUnitOp(NkUnitOp* unitOp);
    void OnEditStreams();
    void OnEditFeedStreams();
    bool OnUpdateEditFeedStreams() const;
    void OnEditCutStreams();
    void OnEditUnitOpStreams();
    void OnEditUnitOps();
    void OnEditAllUnitOps();
    void OnCopyStreamData();
    void OnCopyUnitOpData();
    void OnFlashDummyStreams();
    void OnViewUnitOps();
    void OnSCSelectStreams();
    void OnSCUnitOpStreams();
    void OnSPSelectStreams();
    void OnSPUnitOpStreams();
    void OnViewFlowRates();
    void OnViewTemperatures();
    void OnViewPressures();
    void OnUpdateStreamFlowRates();
    void OnUpdateStreamTemperatures();
    void OnUpdateStreamPressures();
    /// Reloads the flow, temperature and pressure labels from the stream records.
    void OnUpdateStreamProperties();
    void OnEditFSheet();
    bool OnUpdateEditFSheet() const;
    /// The menu choices handed on to the engine and the unit libraries: true when the command is
    /// one of them (it ran).
    bool OnForwardedCommand(unsigned id);
    /// Whether a forwarded command is enabled: the column and batch-column rules; -1 when the
    /// command is none of them.
    int OnUpdateForwardedCommand(unsigned id) const;
    void LBDownUnitOpStreams(const CPoint& d, const CPoint& l);
    void LBDownSCUnitOpStreams(const CPoint& d, const CPoint& l);
    void LBDownSPUnitOpStreams(const CPoint& d, const CPoint& l);
    void LBDownCopyStream(const CPoint& d, const CPoint& l);
    void LBDownCopyUnitOp(const CPoint& d, const CPoint& l);
    void OnEndCopyStreamData(long result);
    void OnEndCopyUnitOpData(long result);
    void OnEndEditStreams(long result);
    void OnEndEditUnitOps(long result);
    void OnEndViewUnitOps(long result);
    void OnEndSCSelectStreams(long result);
    void OnEndSPSelectStreams(long result);
    /// @}

    /// @name Dynamic runs
    /// @{
    void SetRunTime();
    void RestoreInitialState();
    void RunFromTimeZero();
    void RunFromCurrentState();
    void DoDynamicRun();
    /// @}

    /// @name Dynamic histories and controller plots
    /// @{
    void SelectHistoryStreams();
    void OnEndSelectHistoryStreams(long result);
    /// Records the chosen streams' data in the stream history at the time.
    void SaveHistoryStreams(double time);
    void OnPlotStreamHistory();
    void OnPlotUnitOpHistory();
    void OnEndPlotUnitOpHistory(long result);
    void OnEndViewUnitOpHistory(long result);
    void OnViewStreamHistory() {}
    void OnViewUnitOpHistory() {}
    void OnPlotControllerCurve();
    bool OnUpdatePlotControllerCurve() const;
    /// The recorded stream histories, plotted by the flowsheet's stream recorder.
    void OnPlotStreamRecorderHistory();
    bool OnUpdatePlotStreamRecorderHistory() const;
    void PlotControllerCurveFns();
    void LBDownPlotControllerCurve(const CPoint& d, const CPoint& l);
    void PlotControllerCurve(const NkUnitOp* unitOp);
    /// @}

    /// @name Add-on modules
    /// @{
    void OnRateRegression();
    void OnSizeShellAndTube();
    /// @}

    /// @name Picks for the engine: each returns when the user has picked, typed or cancelled
    /// @{
    int RellSelectSingleStreamID(short* id);
    int RellSelectSingleUnitOpID(short* id);
    int RellSelectStreamIDs(short* ids, int most, const std::string& prompt);
    int RellSelectUnitOpIDs(
        short* ids, int most, int typeCount, const short* types, const std::string& prompt);
    int UnitOpIsAcceptableToRell(const NkUnitOp* unitOp) const;
    void RellSelectSingleStreamFns();
    void RellSelectSingleUnitOpFns();
    void RellSelectMultipleUnitOpFns();
    void LBDownRellSelectSingleStream(const CPoint& d, const CPoint& l);
    void LBDownRellSelectSingleUnitOp(const CPoint& d, const CPoint& l);
    void LBDownRellSelectMultipleUnitOps(const CPoint& d, const CPoint& l);
    void OnEndRellSelectMultipleStreams(long result);
    void OnEndRellSelectMultipleUnitOps(long result);
    /// @}

    /// The unit operation whose data the copy mode copies (null outside the mode).
    NkUnitOp* GetCopySourceUnitOp() const { return copySourceUnitOp; }
    /// The open copy dialog, or null.
    CopyObject* GetCopyDialog() const { return copyDialog; }

protected:
    bool event(QEvent* e) override;

private:
    /// Opens the selection dialog of a mode (when none is open) over the flowsheet's streams
    /// or unit operations, with the mode cursor.
    void openSelection(bool streams,
                       unsigned titleId,
                       unsigned promptId,
                       const std::string& prompt,
                       unsigned endMessage,
                       unsigned flags,
                       const char* key);
    /// Ends a selection: the dialog deleted, the default mouse set.
    void endSelection();
    /// The unit-pick mode without a dialog whose left clicks call fn; the right button cancels.
    void unitClickFns(MouseFn fn, unsigned promptId);
    NkUnitOp* hitUnitOp(const CPoint& d);
    NkStream* hitStream(const CPoint& d);
    /// The dynamic files of the case: prefix + case code + extension.
    static std::string caseFile(const char* extension);
    /// The current sensitivity study run over the sequence under the control window.
    void runStudy(CalcSequence* sequence, int mode, const NkUIntArray& userIDs);
    void runSteadyState(CalcSequence* sequence, int mode, const NkUIntArray& userIDs);
    void showStreamDialog(NkObArray& ids);
    /// The shared end of the recycle and selected-units runs (study: through the study run).
    void endRunSelection(long result, bool recycle, bool study);
    void openFlashStreamSelection(unsigned endMessage, unsigned promptId);
    void endStreamReportSelection(long result, void (*report)(short[], unsigned));
    void labelOptions(int kind, unsigned titleId);
    void relabel(int kind);
    void runAddOn(const char* library, const char* entry, const char* module, bool closePlots);

    NkStream* pickedStream = nullptr;
    NkUIntArray* pickedStreamList = nullptr;
    NkUnitOp* pickedUnitOp = nullptr;
    NkUIntArray* pickedUnitOpList = nullptr;
    NkUIntArray* acceptableUnitOps = nullptr;
    int excludeFeedsAndProducts = 0;
    NkUnitOp* copySourceUnitOp = nullptr;
    NkIntVector currentMenuState;
    NkIntVector wantedMenuState;
    int simulating = 0;
    CopyObject* copyDialog = nullptr;
    bool m_registered = false;
    bool m_lendsPicks = false;
};

/// The run view of the document (any open document for null), or null.
NkRunView* FindNkRunView(const NkRunDoc* document);

/// Sends the engine's picks on the flowsheet to the run view of the open job while one is open
/// (on), and back to the selectors that were installed before (off, from the last view).
void LendPicksToRunView(bool on);

/// A fresh stream (unit-operation) record ID reserved in the job's store; 0 without a run view.
unsigned GetNextStreamRecID();
unsigned GetNextUnitOpRecID();

} // namespace vq4
