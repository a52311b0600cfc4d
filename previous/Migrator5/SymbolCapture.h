// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The loaded previous flowsheet captured as plain unit and stream records, the current symbol
/// chosen for each unit (by the table, the user's answers or the ten user-added module slots),
/// and the check that every table symbol file exists and loads.
#pragma once

#include "basekit/DI_Gdi.h"
#include "platform/Collections.h"

#include <memory>
#include <string>
#include <vector>

class DI_Connector;
class DI_SymbolComp;

/// One old unit operation.
class UnitOp : public CObject
{
public:
    unsigned m_userID = 0;
    int m_recID = 0;
    /// The placed symbol's component ID in the new document; 0 until placed.
    long m_componentID = 0;
    std::string m_label;
    /// The record ID of the stream at each inlet (outlet) point of the old icon, 0 for a free one.
    std::vector<unsigned> m_inletStreams;
    std::vector<unsigned> m_outletStreams;
    /// The old icon's bounding rectangle with its top and bottom exchanged.
    CRect m_box;
    std::string m_iconName;
    /// The icon's name, then a blank and its number when the number is above 1.
    std::string m_iconTitle;
    int m_iconNumber = 0;
    int m_mirrorX = 0;
    int m_mirrorY = 0;
    /// 1: the symbol file is a bare name of the "Symbols" folder; 0: a path the user chose.
    int m_fromTable = 1;
    int m_mayMoveX = 1;
    int m_mayMoveY = 1;
    std::string m_symbolFile;
    std::string m_symbolName;

    unsigned GetInletCount() const { return unsigned(m_inletStreams.size()); }
    unsigned GetOutletCount() const { return unsigned(m_outletStreams.size()); }
};

/// One old stream.
class StreamPath : public CObject
{
public:
    unsigned m_userID = 0;
    int m_recID = 0;
    std::string m_label;
    std::vector<CPoint> m_points;
    int m_sourceUnit = 0;
    int m_sourceOutlet = -1;
    int m_targetUnit = 0;
    int m_targetInlet = -1;
    int m_horizontal = 0;
    int m_vertical = 0;

    int GetPointCount() const { return int(m_points.size()); }
    /// The flags from the points: at least two, all of one y (x).
    void computeFlags();
};

/// The ten module slots of the current generation's user-added units.
struct UserAddedSlot
{
    const char* m_upperName;
    const char* m_lowerName;
    std::unique_ptr<std::string> m_iconName;
    std::unique_ptr<std::string> m_symbolFile;
};
std::vector<UserAddedSlot>& UserAddedSlotTable();

/// Captures the loaded old flowsheet: extent (top and bottom exchanged), one StreamPath per
/// stream and one UnitOp per unit appended in the flowsheet's order, each unit's symbol chosen.
/// 1, or 0 when the module slots ran out (every record is appended all the same).
int GetUnitOpBoxesAndStreamPoints(CRect& extent,
                                  CObList& streams,
                                  CObList& unitOps,
                                  std::string& oldJobFolder,
                                  std::string& targetDir);
/// 1 when every table symbol file of systemDir's "Symbols" folder exists and loads; the table's
/// pin counts become the loaded files' counts. Every row is checked, each failure shown.
int CheckVQ5SymbolFiles(std::string systemDir, int showProgress);
/// A symbol file found among the user's answers or chosen by the user; 1 then (from table 0).
int SpecifyUserUnitOpSymbol(UnitOp* unit, std::string& oldJobFolder, std::string& targetDir);
/// 1 when the file loads and has at least that many inlet and outlet pins.
int CheckSymbolPorts(const std::string& path, unsigned inlets, unsigned outlets);
/// Empties the remembered symbol files of the titles and the declined titles.
void DeleteUserUnitOpSymbolSpecifications();
/// Deletes every record of both lists (the caller empties the lists).
void CleanStreamAndUnitOpLists(const CObList& streams, const CObList& unitOps);

/// The drawings loaded by the symbol-file check (freed by UnloadAllVQ5Symbols).
std::vector<std::unique_ptr<DI_SymbolComp>>& LoadedVQ5Symbols();
/// The remembered answers, for inspection.
const std::vector<std::string>& RememberedSymbolAnswers();
const std::vector<std::string>& DeclinedSymbolTitles();
/// The inlet and outlet pins of a symbol, each in pin order.
void CollectSymbolPins(DI_SymbolComp& symbol,
                       std::vector<DI_Connector*>& inlets,
                       std::vector<DI_Connector*>& outlets);

namespace tav {

/// Chooses the symbol of one captured unit of that model (the capture's rules in order); false
/// when it needed a user-added module slot and none was free.
bool chooseUnitOpSymbol(UnitOp& unit,
                        const std::string& modelName,
                        std::string& oldJobFolder,
                        std::string& targetDir);
/// Frees the remembered texts of the ten module slots.
void clearUserAddedSlots();

} // namespace tav
