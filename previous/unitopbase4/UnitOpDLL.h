// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation plug-ins of the previous generation: the contract a plug-in library exports
/// (UOPDLLGetName ... UOPDLLPlotHistory), the host that loads the plug-in serving a drawn unit and
/// calls it with the unit's data and streams, and the table of registered plug-ins.
#pragma once

#include "previous/reportkit4/BuildReportArray.h"

#include <memory>
#include <string>
#include <vector>

class NkDataArray;
class NkObArray;

namespace vq4 {

class NkModelTable;
class NkUnitOp;
class UnitOpDataArray;

} // namespace vq4

/// @name The exports of a plug-in, looked up by these names
/// Every call but the first two carries the unit's record id, user id, label and parameter
/// container. Inlets and outlets are lists of StreamDataArray pointers, one per port in port
/// order (null for an open port), each with at least one entry; pass counts the host's calculation
/// passes from 0, timeStep is the dynamic step length (0 or less in steady state). A calculation
/// writes its results into the outlet arrays and the container.
/// @{
extern "C" {
using UOPDLLGetNameFn = const char* (*)();
using UOPDLLLoadXRefArrayFn = NkDataArray* (*)();
/// 1 accepted, 2 cancelled.
using UOPDLLGetUserInputFn = int (*)(unsigned recID,
                                     unsigned userID,
                                     const std::string& label,
                                     vq4::UnitOpDataArray* data,
                                     NkObArray* inlets,
                                     NkObArray* outlets);
/// 1 calculated (or nothing to do), 0 failed.
using UOPDLLCalculateFn = int (*)(unsigned recID,
                                  unsigned userID,
                                  const std::string& label,
                                  vq4::UnitOpDataArray* data,
                                  NkObArray* inlets,
                                  NkObArray* outlets,
                                  unsigned pass,
                                  double& timeStep);
/// A new list of report lines (owned by the caller), or null.
using UOPDLLBuildReportFn = std::vector<std::string>* (*)(unsigned recID,
                                                          unsigned userID,
                                                          const std::string& label,
                                                          vq4::UnitOpDataArray* data);
using UOPDLLPlotHistoryFn = int (*)(unsigned recID,
                                    unsigned userID,
                                    const std::string& label,
                                    vq4::UnitOpDataArray* data);
}
/// @}

namespace vq4 {

/// The item formatter of a plug-in's report table: the report builder's value function, called
/// for each template item whose word matches a row of the plug-in's table.
using RptItemFormatter = BldRptFn;

/// The plug-in serving one drawn unit operation: the library registered for its model name in
/// the model table, else "<model name>.DLL" of the program folder (a Linux library named
/// lib<model>.so or <model>.so). Released with the object.
class UnitOpDLL
{
public:
    /// While an object of this class lives, the plug-in libraries loaded for the units stay
    /// loaded and serve every unit of their model, instead of being loaded and unloaded for each
    /// unit's calculation: a run calculates each unit at every step, and a load costs far more
    /// than most calculations. Scopes nest; the libraries are let go with the outermost.
    class LibraryScope
    {
    public:
        LibraryScope();
        ~LibraryScope();
        LibraryScope(const LibraryScope&) = delete;
        LibraryScope& operator=(const LibraryScope&) = delete;
    };

    explicit UnitOpDLL(const NkUnitOp* unitOp);
    ~UnitOpDLL();
    UnitOpDLL(const UnitOpDLL&) = delete;
    UnitOpDLL& operator=(const UnitOpDLL&) = delete;

    /// Non-zero when no plug-in serves the unit.
    int Failed() const;
    /// Tells the user which library was tried and why it could not serve.
    void DispError() const;
    /// Non-zero when the unit's model names a plug-in (registered in the model table with a
    /// library, or a library of its name in the program folder) even though it may have failed
    /// to load: such a unit is not the previous engine's to calculate. A model registered with
    /// no library is set aside for the engine.
    int IsPlugInModel() const { return m_pluginModel ? 1 : 0; }
    /// Non-zero when the library is one of the stand-in plug-ins that come with this library
    /// (the mixer and the splitter), found in the program folder for a model that the model table
    /// does not register: it serves only units drawn as plug-ins, so a unit of a type the
    /// previous engine knows is calculated by the engine.
    int IsStandIn() const { return m_standIn ? 1 : 0; }
    /// Non-zero when the loaded plug-in records a history of its unit (it exports the history
    /// plot): its outlets change with the run's time.
    int RecordsHistory() const;
    /// The user's message when the plug-in of a unit meant to be calculated by it did not load:
    /// the unit, the library and why; the unit is not calculated.
    void DispUnitNotCalculated(unsigned userID) const;
    /// The plug-in's input of the unit; its data are stored when the user accepts (1), 2 for
    /// cancel, 0 when the plug-in failed.
    int GetUserInput(NkUnitOp* unitOp);
    /// Calculates the unit: its inlet streams and data are loaded, the plug-in called, the
    /// outlets and data stored (the drawn streams follow); 1 on success.
    int Calculate(NkUnitOp* unitOp, unsigned pass, double timeStep);
    /// Calculates the unit for the previous engine; the outlet stream data (owned by the caller,
    /// one per outlet port, null for an open one), or null when the calculation failed.
    NkObArray* RellCalculate(NkUnitOp* unitOp, unsigned pass);
    /// The plug-in's report lines of the unit (owned by the caller), or null.
    std::vector<std::string>* BuildReport(const NkUnitOp* unitOp);
    int PlotHistory(const NkUnitOp* unitOp);
    /// The plug-in's reportable variables of its units (owned by the caller), or null.
    NkDataArray* LoadDataXRefArray();

    /// The library's path as tried, and the model name it serves.
    const std::string& GetDLLPath() const { return m_path; }
    const std::string& GetModelName() const { return m_model; }

    /// A loaded library with its entry points (kept by the scope above).
    struct Library;

private:
    int run(NkUnitOp* unitOp, unsigned pass, double timeStep, NkObArray** outletsOut);

    std::shared_ptr<Library> m_library;
    std::string m_path;
    std::string m_model;
    std::string m_error;
    bool m_pluginModel = false;
    bool m_standIn = false;
};

/// @name The table of registered unit-operation plug-ins ("UOPMODEL")
/// @{
void LoadUopModelTable();
void DeleteUopModelTable();
/// The table, loaded on first use.
NkModelTable* GetUopModelTable();
/// @}

/// The reportable variables of the unit's plug-in (owned by the caller), or null when the unit
/// has none or no plug-in serves it.
NkDataArray* LoadDataXRefArray(const NkUnitOp* unitOp);

/// Shows the report of the units with these user ids in the message window.
void UnitOpReport(const std::vector<unsigned>& userIDs);

/// The environmental impact report of the flowsheet's waste streams, by the routine the
/// previous engine installs when it loads; without the engine the user is told that the report
/// is not available.
void WARReport();
void SetWARReportRoutine(void (*routine)());

} // namespace vq4
