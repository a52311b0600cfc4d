// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run document: the flowsheet of the loaded job while it is simulated. It holds no data of
/// its own (the drawing is the loaded flowsheet of the job, the data live in the job's files): it
/// keeps the job's drawing tables loaded while it exists, is titled after the flowsheet, asks
/// whether to save the flowsheet when it closes, and offers its title and a value check to
/// automation clients (the document's object on the bus, "NkRunDoc").
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/viewframe4/AssemblyDocs.h"

#include <string>
#include <vector>

class CView;

namespace tav::xls {
struct Variant;
struct VariantArray;
} // namespace tav::xls

namespace vq4 {

class NkFSheetAssembly;
class NkShapeList;

class NkRunDoc : public NkAssemblyDoc
{
public:
    /// Loads the job's symbol, icon, unit-operation, flowsheet-group and process-flow-diagram
    /// tables that are not loaded yet (remembering which), takes the loaded flowsheet and titles
    /// itself "Simulate Flowsheet:  <flowsheet>".
    NkRunDoc();
    /// Deletes the tables it loaded (diagram, group, unit, icon, symbol), not the others.
    ~NkRunDoc() override;

    NkFSheetAssembly* GetFSheetAssembly() const { return assembly; }
    NkShapeList* GetShapeList() const;
    /// The run document saves into no drawing table.
    NkAssemblyTable* GetTable() const override { return nullptr; }
    int OnNewDocument() { return 1; }
    /// Not modified: 1. Else "Save your update?": Cancel 0; Yes stores the loaded flowsheet; No
    /// discards it and takes the job's flowsheet again (ChangeAssembly); both 1.
    int SaveModified() override;
    /// Takes the loaded flowsheet again: the engine's highest user IDs follow it when the engine
    /// is loaded, the views are updated, and the last view is told of the new flowsheet (0x05F1).
    void ChangeAssembly();

    /// @name The document's automation methods (dispatch ids 1 and 2)
    /// @{
    std::string GetDocTitle() const { return GetTitle(); }
    /// TRUE ("Success" shown) when the value holds an array, FALSE without a message otherwise;
    /// the array's contents are not used.
    BOOL SetValues(const tav::xls::Variant& values);
    /// The array the value holds; throws the error code (an int) for any other value.
    static const tav::xls::VariantArray* _ExtractArray(const tav::xls::Variant& value,
                                                       int errorCode);
    /// @}

    /// The views showing the document, in the order they were opened.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    /// How a view receives a message of the document (0: repaint), installed by the windowed
    /// part.
    using ViewMessenger = void (*)(CView* view, unsigned message);
    static void setViewMessenger(ViewMessenger messenger);

    /// The run document opened last, or null.
    static NkRunDoc* Current();

private:
    NkFSheetAssembly* assembly = nullptr;
    BOOL ownsSymbolTable = 0;
    BOOL ownsIconTable = 0;
    BOOL ownsUnitOpTable = 0;
    BOOL ownsFGroupTable = 0;
    BOOL ownsPFDTable = 0;
    std::vector<CView*> m_views;
};

/// Registers the run document's object ("NkRunDoc") with the automation classes; the window
/// layer's install calls it.
void RegisterRunDocObject();

} // namespace vq4
