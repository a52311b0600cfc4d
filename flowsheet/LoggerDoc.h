// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet document of a job: the drawing (a diagram document) tied to the simulation
/// job it belongs to. It opens, creates, saves and closes jobs, starts the engine for a job,
/// saves automatically, keeps the recent jobs, shows the mode, writes and reads the drawing
/// file "<job>.vqx" with its own settings, keeps the layers, cut streams and groups in the
/// job's XML side file, and places the ID boxes and labels of streams and unit operations.
#pragma once

#include "flowsheet/DI_Document.h"

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <set>
#include <string>
#include <vector>

class DI_Connector;
class DI_LinkComp;
class DI_SymbolComp;
class DI_Composite;
/// The question Load Last Snap Shot asks before it writes the job back to its state before the
/// last run.
inline constexpr const char* LoadLastSnapshotQuestion =
    "Load the last snap shot?\n\nThe streams and unit operations of the job go back to their "
    "state before the last run, and the job's files with them: the results of that run are lost.";

class CLoggerDoc;
class CDataBoxSetting;
class CTPBoxSettings;
class CXLSBoxSettings;
class CFont;

namespace tav {

class DiagramViewLink;

/// What the flowsheet document needs of the windows around it. The window library (or the
/// program) installs it; every entry may be empty, and the document then does without.
struct FlowsheetFrameLink
{
    /// True when the program has a main window.
    std::function<bool()> hasMainWindow;
    /// Starts a timer on the main window; returns its identifier, 0 when it could not start.
    std::function<unsigned(unsigned id, unsigned milliseconds, std::function<void()> tick)>
        startTimer;
    std::function<void(unsigned id)> killTimer;
    /// The main window's placement: length, flags, show command, minimised x/y, maximised x/y,
    /// normal left, top, right, bottom.
    std::function<std::array<std::int32_t, 11>()> framePlacement;
    /// Shows or hides the main window's main tool bar.
    std::function<void(bool)> showMainToolBar;
    /// Sets the text of the mode menu item when the active child is a flowsheet frame and the
    /// main window has a menu holding the item; true when the text changed.
    std::function<bool(unsigned command, const std::string& text)> setMenuItemText;
    /// Drops open the menu popup that holds the item `command` (with the popups above it), so
    /// that the user goes on from there.
    std::function<void(unsigned command)> openMenuOf;
    /// The flowsheet view the flowsheet functions work on, or null.
    std::function<DiagramViewLink*()> activeFlowsheetView;
    /// The scroll position and zoom of a flowsheet view.
    std::function<CPoint(DiagramViewLink*)> viewScrollPosition;
    std::function<float(DiagramViewLink*)> viewZoom;
    /// Opens (true) or closes the main symbol palette of a flowsheet view.
    std::function<void(DiagramViewLink*, bool)> showMainPalette;
    /// A save-type file dialog for job files starting in a folder; false on Cancel.
    std::function<bool(const std::string& folder, std::string& path)> saveJobDialog;
    /// Closes the document's windows (the views first) and releases the document.
    std::function<void(CLoggerDoc*)> closeDocument;
    /// Sends a command to a flowsheet view.
    std::function<void(DiagramViewLink*, unsigned command)> sendViewCommand;
    /// Shows the lines in the message window.
    std::function<void(const std::vector<std::string>&)> showMessages;
    /// Shows the explanation of snap shots; true when the user ticked "Do not show this message
    /// again.".
    std::function<bool()> snapshotExplanation;
    /// A save-type (save true) or open-type file dialog starting in a folder, showing the files
    /// of a filter ("Job Files (*.snc *.SNC)") and adding the suffix to a name without one;
    /// false on Cancel.
    std::function<bool(bool save,
                       const std::string& folder,
                       const std::string& filter,
                       const std::string& suffix,
                       std::string& path)>
        fileDialog;
    /// The editor of a data map's text file: a new one (true) or an existing one.
    std::function<void(bool create)> editDataMap;
    /// Starts the engine on the job (code given) and checks its records; why the job cannot be
    /// opened, "" when it can. Empty: the engine is started without a check.
    std::function<std::string(const std::string& jobCode, std::vector<std::string>* messages)>
        startJob;
};

/// The File menu's snap shot commands.
inline constexpr unsigned TakeSnapshotCommand = 32881;
inline constexpr unsigned LoadSnapshotCommand = 32882;
inline constexpr unsigned LoadLastSnapshotCommand = 32885;

void setFlowsheetFrameLink(FlowsheetFrameLink link);
const FlowsheetFrameLink& flowsheetFrameLink();

/// The flowsheet view the flowsheet functions work on (null when there is none).
DiagramViewLink* GetActiveFlowsheetView();

/// Opens the stream editor grid on the listed streams and, when it stored them, shows their
/// names on the labels of the active job's drawing.
void EditStreamsOnDrawing(std::vector<short> ids);

} // namespace tav

/// A layer of the process-flow diagram: named component ids shown and hidden together.
struct _Layer
{
    std::set<std::int32_t> m_Ids;
    std::string m_strName;
    bool m_bVisible = true;
};

/// A named list of stream or unit-operation ids.
struct _Group
{
    std::vector<std::int32_t> m_Ids;
    std::string m_strName;
};

/// The file version record shared by every flowsheet document of the process.
struct LoggerFileVersion
{
    int m_bPromote = 1;
    int m_bAsked = 1;
    float m_fLoadedVersion = 1.002f;
    float m_fCurrentVersion = 1.002f;
};
LoggerFileVersion& loggerFileVersion();

class CLoggerDoc : public DI_Document
{
    TAV_DECLARE_SERIAL(CLoggerDoc)
public:
    /// The colours of a run's verdict on an ID box (0x00BBGGRR): a unit or stream without results,
    /// and one whose status is a warning only.
    static constexpr std::uint32_t VerdictRed = 0x0000FFu;
    static constexpr std::uint32_t VerdictYellow = 0x80FFFFu;

    CLoggerDoc();
    ~CLoggerDoc() override;

    /// The auto-save timer on the main window and its period (5 minutes).
    static constexpr unsigned AutoSaveTimerId = 15;
    static constexpr unsigned AutoSavePeriod = 5 * 60000;
    static constexpr float CurrentVersion = 1.002f;
    /// Commands of the document.
    static constexpr unsigned ModeMenuCommand = 32839;
    static constexpr unsigned CloseAnalysisCommand = 35040;

    // ---- drawing file ----
    void Serialize(CArchive& ar) override;
    /// Asks once per older file loaded whether to write the current format.
    int PromoteDocVersionToCurrent() override;
    void InitDiagram() override {}
    bool FollowsPrinter() const override { return true; }
    /// Reads the drawing file; false (the job's records untouched) when it cannot be read, after
    /// the message naming the file.
    BOOL OnOpenDocument(const std::string& path) override;
    /// Writes the drawing file; the file records the path it was written to. A drawing that
    /// could not be read and has had nothing drawn on it since is not written over the file.
    BOOL OnSaveDocument(const std::string& path) override;
    /// True while the drawing file could not be read and nothing is drawn: the drawing then
    /// says nothing about the job's units and streams, and the records are kept as they are.
    bool DrawingLost() const;
    /// True from a failed reading of the drawing file until the user agrees that the drawing
    /// made since replaces the job's streams and unit operations: until then the drawing names
    /// none of them to the analysis, which would otherwise delete every record it does not show.
    bool RecordsAheadOfDrawing() const { return m_bDrawingUnread || m_bRebuiltAfterLoss; }
    /// Before the records are rebuilt from the drawing: true when they may be. After a failed
    /// reading the user is asked once whether the drawing made since replaces the records (an
    /// empty drawing replaces nothing and asks nothing).
    bool MayRebuildRecords();
    /// The stream and unit records made those of the drawing (each unit's type and streams, the
    /// streams' ends) and written to the job's record files, when MayRebuildRecords allows.
    void RecordsFromDrawing();
    /// True when a save makes the records those of the drawing first (Flowsheet mode, the
    /// records kept apart from the drawing).
    bool SaveRebuildsRecords() const;

    // ---- edits of the drawing ----
    /// Keeps the stream and unit records in step with the drawing around the execution of every
    /// edit: new streams get ids and ID boxes, pasted units and streams new ids and copies of
    /// their records, deleted ids are remembered, ID boxes and labels go with their owners.
    void ActionHandler(DI_Action* action) override;
    /// A double-click on a unit or its ID box opens the unit's editor (simulation or single mode).
    int ProcessDbl(void* view, DI_Component* component, CPoint point, unsigned flags) override;

    // ---- job commands ----
    void OnFileNew();
    void OnFileOpen();
    /// Saves the drawing and the job's files. In Flowsheet mode the records are first made those
    /// of the drawing, so that the files on disk hold the whole job as drawn at every save.
    void OnFileSave();
    void OnFileSaveAs();
    void ClosePreviousFile();
    void OnCloseDocument();
    /// The standard save-as of a document: choose a file, write it.
    void ZKOnFileSaveAs();
    /// Starts the engine for the job whose base path (folder and job name) is given. A job
    /// whose files are refused is shut down unchanged; OpenRefusal() then says why.
    void RellTalkInitialization(const char* basePath);
    /// Why the job's files were refused when it was opened ("" when they were not).
    const std::string& OpenRefusal() const { return m_openRefusal; }
    /// Puts path first in the four recent jobs of the settings.
    void UpdateRecentFile(const std::string& path);
    void UpdateModeBar();
    int UpdateModeSwitchMenu();
    /// Colours the ID box of a stream (kind 1) or unit operation (kind 0).
    void ColorIDSymbol(int kind, int id, const std::uint32_t* colour = nullptr);
    /// Makes the ID box white again when it shows the colour of a run's verdict (red or yellow)
    /// or no colour of its own (its symbol's, which reads as a verdict's).
    void ClearIDSymbolVerdict(int kind, int id);
    /// One tick of the auto-save timer.
    static void AutoSaveTick();

    // ---- snap shots ----
    /// Take snap shot: the explanation (unless the user asked not to see it again), a marker
    /// file chosen, and the process state of the case saved under it.
    void OnFileSnapshot();
    /// Load snap shot: a marker file of this case chosen, its state loaded; true when it was.
    bool OnFileLoadsnapshot();
    /// Load last snap shot: the state before the last steady-state run, loaded once; true when it
    /// was.
    bool OnFileLoadlastsnapshot();
    /// Enabled in steady state, in simulation mode, while the last snap shot exists.
    bool OnUpdateFileLoadlastsnapshot() const;

    // ---- options ----
    void OnOptionsPutborder() { m_bBorderOn = 1 - m_bBorderOn; }
    void OnOptionsPopUp() { m_bPopUp = 1 - m_bPopUp; }
    void OnScaleXyProportional() { m_bScaleXYProportional = 1 - m_bScaleXYProportional; }
    int IsBorderOn() const { return m_bBorderOn; }
    int IsPopUp() const { return m_bPopUp; }
    void SetScaleXYProportional(int value) { m_bScaleXYProportional = value; }
    int GetScaleXYProportional() const { return m_bScaleXYProportional; }
    void SetMainPaletteColumn(int value) { m_nMainPaletteColumn = value; }
    int GetMainPaletteColumn() const { return m_nMainPaletteColumn; }
    std::int32_t ZKIncrementSymbolNumber() { return ++m_nSymbolNumber; }
    std::int32_t ZKIncrementStreamNumber() { return ++m_nStreamNumber; }
    std::int32_t ZKGetSymbolNumber() const { return m_nSymbolNumber; }
    std::int32_t ZKGetStreamNumber() const { return m_nStreamNumber; }
    std::string ZKGetPreviousJobName() const { return m_strPreviousJobName; }
    float GetVersion() const { return m_fVersion; }
    int GetSimulationMode() const { return m_bSimulationMode; }
    void SetSimulationMode(int mode) { m_bSimulationMode = mode; }
    int GetPFDMode() const { return m_bPFDMode; }
    void SetPFDMode(int mode) { m_bPFDMode = mode; }
    int IsPFDFile() const { return m_bPFDFile; }
    void SetPFDFile(int file) { m_bPFDFile = file; }
    int GetTPBoxVisibility() const { return m_nTPBoxVisibility; }
    CPoint GetSavedScroll() const { return m_ptScroll; }
    float GetSavedPageScale() const { return m_fPageScale; }
    float GetSavedZoom() const { return m_fZoom; }
    const std::array<std::int32_t, 11>& GetFramePlacement() const { return m_wpFrame; }
    unsigned GetAutoSaveTimer() const { return m_nAutoSaveTimer; }
    static short GetDocCount() { return m_nDocCount; }

    // ---- layers ----
    bool AddLayer(const std::string& name);
    bool DeleteLayer(unsigned index);
    unsigned GetNumLayers() const { return unsigned(m_Layers.size()); }
    std::string GetLayerName(unsigned index) const;
    bool SetLayerVisiblity(_Layer& layer, int flag);
    bool SetLayerVisiblity(unsigned index, int flag);
    bool SetLayerVisiblity(const std::string& name, int flag);
    bool GetLayerVisiblity(const _Layer& layer) const;
    bool GetLayerVisiblity(unsigned index) const;
    bool GetLayerVisiblity(const std::string& name) const;
    bool AddToLayer(_Layer& layer, std::int32_t id);
    bool AddToLayer(unsigned index, std::int32_t id);
    bool AddToLayer(const std::string& name, std::int32_t id);
    bool RemoveFromLayer(_Layer& layer, std::int32_t id);
    bool RemoveFromLayer(unsigned index, std::int32_t id);
    bool RemoveFromLayer(const std::string& name, std::int32_t id);
    const std::vector<_Layer>& Layers() const { return m_Layers; }

    // ---- cut streams ----
    bool ResetCutStream();
    bool AddToCutStream(std::uint16_t id);
    bool AddToCutStream(const std::uint16_t* ids, int count);
    bool GetCutStream(std::uint16_t* ids, std::uint16_t* count) const;
    bool ReplaceInCutStream(int oldId, int newId);
    bool SwapInCutStream(int a, int b);
    const std::vector<std::uint16_t>& CutStreams() const { return m_CutStreams; }

    // ---- groups ----
    static bool AddToGroup(_Group& group, std::int32_t id);
    unsigned AddStreamGroup(const std::string& name);
    bool DelStreamGroup(unsigned index);
    bool AddToStreamGroup(unsigned index, std::int32_t id);
    bool AddToStreamGroup(const std::string& name, std::int32_t id);
    unsigned GetStreamGroup(unsigned index, short* ids) const;
    unsigned GetNumStreamGroups() const { return unsigned(m_StreamGroups.size()); }
    std::string GetStreamGroupName(unsigned index) const;
    unsigned AddUnitopGroup(const std::string& name);
    bool DelUnitopGroup(unsigned index);
    bool AddToUnitopGroup(unsigned index, std::int32_t id);
    bool AddToUnitopGroup(const std::string& name, std::int32_t id);
    unsigned GetUnitopGroup(unsigned index, short* ids) const;
    unsigned GetUnitopGroup(const std::string& name, short* ids) const;
    unsigned GetNumUnitopGroups() const { return unsigned(m_UnitopGroups.size()); }
    std::string GetUnitopGroupName(unsigned index) const;
    const std::vector<_Group>& StreamGroups() const { return m_StreamGroups; }
    const std::vector<_Group>& UnitopGroups() const { return m_UnitopGroups; }

    // ---- XML side file (the engine's in-memory document) ----
    /// Rebuilds the "Document" element from the layers, cut streams and groups.
    bool WriteXML();
    /// Replaces the layers, cut streams and groups by those of the "Document" element; false
    /// when the side file has no usable root.
    bool ReadXML();
    /// Builds the unit-operation group of an older job from its unit-list file.
    void DoConversion(const std::string& flowsheetPath);

    // ---- ID boxes, labels and the job box ----
    DI_SymbolComp* PasteStreamBox(DI_LinkComp* link, int requested, int paste, int& id);
    DI_SymbolComp*
    PasteUopBox(DI_SymbolComp* symbol, int requested, int paste, int& oldId, int& newId);
    DI_SymbolComp* PasteStreamLabel(DI_LinkComp* link, std::string text);
    DI_SymbolComp* PasteUnitOpLabel(DI_SymbolComp* symbol, std::string text);
    DI_SymbolComp* FindIDComp(DI_Component* component);
    DI_SymbolComp* FindLabelComp(DI_Component* component);
    /// The text of the first text component of the component's label (empty without a label).
    std::string LabelText(DI_Component* component);
    DI_Composite* FindStreamTPBoxComp(DI_Component* component);

    // ---- data boxes ----
    /// A table of the lines (cells separated by commas) in the font, with the frame and inner
    /// lines of the table style; nothing is pasted.
    static DI_Composite*
    DrawTable(const std::vector<std::string>& lines, CFont* font, int tableStyle);
    /// The font of a data box of a size and style (0 regular, 1 bold, 2 italic, 3 bold italic).
    static CFont* DataBoxFont(int size, int style, bool tpBox);
    /// A stream or unit data box of the lines, pasted (undoable) where the table lies; the
    /// settings (owned from here on) become its user data.
    void CreateDataBox(const std::vector<std::string>& lines,
                       int fontSize,
                       int fontStyle,
                       int tableStyle,
                       CDataBoxSetting* settings);
    /// The TP box of one stream, pasted and moved near (x, y); the settings become its data.
    void CreateTPBox(float x, float y, int fontSize, int fontStyle, CTPBoxSettings* settings);
    /// The workbook box of the settings' cell range, pasted and moved near (x, y); the settings
    /// become its data. Nothing is made (and the settings are deleted) when the range cannot be
    /// read; false then.
    bool CreateXLSBox(float x, float y, CXLSBoxSettings* settings);
    /// The texts of every workbook box, read again from their ranges.
    void UpdateXLSBoxData();
    void ReplaceXLSBoxText(DI_Composite* box);
    /// The texts of every stream and unit data box, from the latest results.
    void UpdateStreamAndUnitOpData();
    void UpdateTPBoxData();
    void ReplaceTPBoxText(DI_Composite* box);
    /// Puts the lines into the box's text cells: kind 1 (stream boxes) cell by cell,
    /// changing only texts that differ; kind 2 (unit boxes) from the "Equip. No." row on.
    void ReplaceDataBoxText(DI_Composite* box,
                            const std::vector<std::string>& lines,
                            unsigned kind,
                            unsigned unitId);
    /// The lines of a box text file (each ended by a line feed); 0 when it is not readable.
    static int GenerateTableTextList(std::istream& in, std::vector<std::string>& lines);
    /// 0 hidden, 1 shown, 2 when the drawing has no TP box.
    int GetTPBoxVisibilityFlag();
    void MakeTPBoxVisible(int visible);
    int GetTableStyle() const { return m_nTableStyle; }
    void UpdateJobBoxName(DI_SymbolComp* jobBox);
    /// Puts the names of the listed streams' records on their labels in the drawing, where a
    /// stream has a label (after the stream editor grid has changed names).
    void ShowStreamNames(const std::vector<short>& ids);

    // ---- drawing a job from its description ----
    /// Inserts a unit symbol read from a symbol file (or cloned from the symbols already read
    /// when fromTable is set), renamed, placed and scaled into rect, mirrored as asked, with
    /// its ID box and, when not empty, its label. Returns the new symbol's component ID (0
    /// when the symbol file cannot be read).
    long AddVQ5Symbol(const CRect& rect,
                      const std::string& path,
                      const std::string& name,
                      int fromTable,
                      int mirrorX,
                      int mirrorY,
                      const std::string& label,
                      unsigned userId);
    /// Inserts a stream link through the points from an outlet pin of source to an inlet pin
    /// of target, with its ID box and, when not empty, its label. Returns the link's component
    /// ID (0 when the points are fewer than two).
    long AddVQ5Stream(DI_SymbolComp* source,
                      DI_Connector* outletPin,
                      DI_SymbolComp* target,
                      DI_Connector* inletPin,
                      const CPoint* points,
                      int count,
                      const std::string& label,
                      unsigned userId);
    /// Forgets the symbols read by AddVQ5Symbol.
    void ClearSymbolCache();

    /// The job base path of the document's file (the path without its extension).
    std::string JobBasePath() const;

private:
    /// Appends a new decoration to the root: through an undoable paste when the document has a
    /// view, directly otherwise.
    void pasteComponent(DI_Component* component);
    /// Moves a component by (dx, dy) without recording the move for undo.
    void moveComponent(DI_Component* component, int dx, int dy);
    DI_SymbolComp* makeIdBox(bool stream, int id);
    void repaintViews();
    void applyLayerVisibility(const _Layer& layer, bool visible);
    void restartAutoSave();
    void offerWritableFiles(const std::string& basePath);
    void closeJobFiles(bool closing);

    unsigned m_nAutoSaveTimer = 0;
    std::int32_t m_bBorderOn = 0;
    std::int32_t m_bPopUp = 0;
    float m_fVersion = CurrentVersion;
    std::string m_strPreviousJobName;
    std::int32_t m_bScaleXYProportional = 1;
    std::int32_t m_nMainPaletteColumn = 9;
    std::int32_t m_nSymbolNumber = 1;
    std::int32_t m_nStreamNumber = 1;
    std::array<std::int32_t, 11> m_wpFrame {};
    std::vector<_Layer> m_Layers;
    std::vector<_Group> m_StreamGroups;
    std::vector<_Group> m_UnitopGroups;
    std::vector<std::uint16_t> m_CutStreams;
    std::array<std::string, 50> m_strReserved;
    std::int32_t m_bPFDMode = 0;
    std::int32_t m_bPFDFile = 0;
    /// The drawing file could not be read when the job was opened.
    bool m_bDrawingUnread = false;
    /// Something has been drawn since the drawing could not be read; the records have not been
    /// given over to it.
    bool m_bRebuiltAfterLoss = false;
    /// The user kept the records rather than have the rebuilt drawing replace them.
    bool m_bRecordsKept = false;
    std::array<std::int32_t, 18> m_nReserved1 {};
    std::int32_t m_bSimulationMode = 0;
    std::string m_openRefusal;
    /// The job opened read-only (its read-only files kept so, or its folder not writable): Save
    /// says so once and writes nothing.
    bool m_readOnly = false;
    std::int32_t m_nTPBoxVisibility = 2;
    CPoint m_ptScroll;
    std::array<std::int32_t, 16> m_nReserved2 {};
    float m_fPageScale = 0.0f;
    float m_fZoom = 0.0f;
    std::array<float, 18> m_fReserved3 {};
    std::array<std::int32_t, 40> m_Reserved4 {};
    std::int32_t m_nTableStyle = 0;
    std::vector<std::unique_ptr<DI_SymbolComp>> m_symbolCache;
    std::string m_writingPath;

    static short m_nDocCount;
};

namespace tav {

/// What is wrong with the drawing file at path as opening its job reads it (the diagram, then
/// the document's own settings): the file and the fault, or "" when it reads whole. For a
/// program without a window that runs the job from its record files, so that a job whose
/// drawing would open as nothing is not run over it.
std::string drawingReadFault(const std::string& path);

} // namespace tav
