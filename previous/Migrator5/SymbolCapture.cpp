// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Capture of the old flowsheet and the choice of every unit's symbol.
#include "previous/Migrator5/SymbolCapture.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/MigratorPaths.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/UnitOpSymbolTable.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RellUnitOpData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// Turns a loaded previous-generation flowsheet into stream and unit records and settles which
// current symbol draws each unit. GetUnitOpBoxesAndStreamPoints walks the sheet and hands each
// filled unit to chooseUnitOpSymbol, which tries the symbol table, the user's own file, the
// category lookup and the user-added module slots in turn. The slots live for one capture, while
// remembered answers and declined titles last until DeleteUserUnitOpSymbolSpecifications clears
// them. The records are allocated during the capture and CleanStreamAndUnitOpLists deletes them.
// CheckVQ5SymbolFiles is a separate pass that loads the table's symbol files and writes their pin
// counts into its rows.
std::vector<std::string>& rememberedAnswers()
{
    static std::vector<std::string> list;
    return list;
}

// Icon titles whose symbol dialog was cancelled; SpecifyUserUnitOpSymbol looks here first, so
// further units with such a title are not asked about.
std::vector<std::string>& declinedTitles()
{
    static std::vector<std::string> list;
    return list;
}

/// Adds a line to the list of user symbols ("a"), or starts the list with it ("w"), through
/// the list's own name.
void appendLine(const std::string& path, const std::string& line, const char* mode)
{
    if (std::FILE* f = tav::openFileToWrite(path, mode)) {
        std::fputs(line.c_str(), f);
        (void)tav::closeWrittenFile(f);
    }
}

int askYesNo(const std::string& text)
{
    return tav::baseMessageBox(text, tav::MbYesNo | tav::MbIconQuestion);
}

/// The path after the first run of three blanks (the whole text without one), blanks removed
/// at the front (and at the end when asked).
std::string specifiedPath(const std::string& entry, bool trimEnd)
{
    // Three blanks separate title and path because a title may itself hold a single one: "Pump 2
    // C:/s/p.sym" splits at index 6 and the path starts at index 9.
    const std::size_t at = entry.find("   ");
    std::string path = at == std::string::npos ? entry : entry.substr(at + 3);
    path.erase(0, path.find_first_not_of(' '));
    if (trimEnd) {
        // A line read from the list file can still carry a carriage return, which would otherwise
        // become part of the file name.
        const std::size_t last = path.find_last_not_of(" \r\n\t");
        path.erase(last == std::string::npos ? 0 : last + 1);
    }
    return path;
}

/// The symbol-file dialog until the user gives a file with enough pins (1) or gives up (0).
int symbolDialogLoop(UnitOp& unit, const std::string& targetDir, std::string& path)
{
    // Declared outside the loop so that the dialog opens again on the path entered last.
    tav::SymbolFileAnswer answer;
    const auto& dialog = tav::migratorWindowLink().specifySymbolFile;
    for (;;) {
        if (!dialog || !dialog(unit.m_userID, unit.m_label, unit.m_iconTitle, targetDir, answer)) {
            // Only Cancel, or having no dialog installed, declines the title for good. Answering
            // No to one of the questions below also gives up, but records nothing, so the next
            // unit of this title brings the dialog up again.
            declinedTitles().push_back(unit.m_iconTitle);
            return 0;
        }
        if (!answer.exists) {
            if (askYesNo(tav::format("You entered an invalid vq5 symbol path: %s! \r\nClick Yes to "
                                     "select again.",
                                     answer.path.c_str())) == tav::IdYes)
                continue;
            return 0;
        }
        // The counts are those of the old icon's connection points, used or free, so the chosen
        // symbol has a pin for each of them.
        if (CheckSymbolPorts(answer.path, unit.GetInletCount(), unit.GetOutletCount())) {
            path = answer.path;
            return 1;
        }
        if (askYesNo(tav::format("VQ4 icon has more inlets or outlets than VQ5 symbol: %s! "
                                 "\r\nClick Yes to select again.",
                                 answer.path.c_str())) != tav::IdYes)
            return 0;
    }
}

} // namespace

namespace tav {

void clearUserAddedSlots()
{
    // Only the occupancy is reset; the slot names stay, since they are set once when the table is
    // built.
    for (UserAddedSlot& slot : UserAddedSlotTable()) {
        slot.m_iconName.reset();
        slot.m_symbolFile.reset();
    }
}

/// Chooses the unit's symbol; false when a module slot was needed and none was free.
bool chooseUnitOpSymbol(UnitOp& unit,
                        const std::string& modelName,
                        std::string& oldJobFolder,
                        std::string& targetDir)
{
    const char* codeText = GetEquipCategory(GetEquipType(modelName.c_str()));
    const std::string code = codeText ? codeText : "";
    std::string file;
    // An exact hit on icon name and number comes first and needs no question to the user; the
    // symbol file then serves as the symbol name too.
    if (FindVQ5UnitOpSymbolByVQ4Name(file, unit.m_iconName, unsigned(unit.m_iconNumber))) {
        unit.m_symbolFile = unit.m_symbolName = file;
        return true;
    }
    // Feeds and products missing from the table take a standard entry and return here, so the user
    // is never asked for a file for them.
    if (code == "FEED" || code == "PROD") {
        FindVQ5UnitOpSymbolByVQ4Name(file, code == "FEED" ? "Feed" : "Product", 10);
        unit.m_symbolFile = unit.m_symbolName = file;
        return true;
    }
    // On success the call has already stored the user's file in the unit, so only the symbol name
    // remains to be found from the equipment code.
    if (SpecifyUserUnitOpSymbol(&unit, oldJobFolder, targetDir)) {
        FindSymbolCategoryInCode(code, unit.m_symbolName);
        return true;
    }
    std::string category;
    // Codes containing "ADD1" are kept out of the category lookup, because user-added modules get
    // their symbol through the slots below.
    if (code.find("ADD1") == std::string::npos &&
        FindVQ5UnitOpSymbolByCategory(file, category, code, unit.GetInletCount(),
                                      unit.GetOutletCount())) {
        unit.m_symbolFile = file;
        unit.m_symbolName = category;
        return true;
    }
    std::vector<UserAddedSlot>& slots = UserAddedSlotTable();
    const std::string icon = tav::upperText(unit.m_iconName);
    const bool namedModule = std::any_of(
        slots.begin(), slots.end(), [&](const UserAddedSlot& s) { return icon == s.m_upperName; });
    // An icon already named after a module needs no dialog: "add3" becomes "ADD3" in upper case,
    // matches the third slot and takes that slot.
    if (code == "ADD1" && namedModule) {
        // A slot already holding this icon is reused first, so repeated units of one icon share
        // one symbol and one module.
        for (const UserAddedSlot& s : slots)
            if (s.m_iconName && s.m_iconName->find(unit.m_iconName) != std::string::npos) {
                unit.m_symbolFile = s.m_symbolFile ? *s.m_symbolFile : std::string();
                unit.m_symbolName = s.m_lowerName;
                return true;
            }
        // The lookup fills the unit's symbol file, which the loop below copies into the slot, so
        // it must come first.
        FindVQ5UnitOpSymbolByCategory(unit.m_symbolFile, unit.m_symbolName, unit.m_iconName,
                                      unit.GetInletCount(), unit.GetOutletCount());
        for (UserAddedSlot& s : slots)
            if (icon == s.m_upperName) {
                s.m_iconName = std::make_unique<std::string>(unit.m_iconName);
                s.m_symbolFile = std::make_unique<std::string>(unit.m_symbolFile);
                break;
            }
        return true;
    }
    std::vector<std::string> free;
    // One pass both gathers the free slots and looks for one that already holds this icon; when it
    // finds one, the gathered names are not needed.
    for (const UserAddedSlot& s : slots) {
        if (!s.m_iconName) {
            free.emplace_back(s.m_lowerName);
            continue;
        }
        if (s.m_iconName->find(unit.m_iconName) != std::string::npos) {
            unit.m_symbolFile = s.m_symbolFile ? *s.m_symbolFile : std::string();
            unit.m_symbolName = s.m_lowerName;
            return true;
        }
    }
    // Slots are used up by different icons, not by units: ten units with one icon take one slot,
    // while an eleventh icon finds none left and makes the capture report 0.
    if (free.empty()) {
        tav::baseMessageBox(
            "The program can not import more than 10 user-added modules in your flowsheet!",
            tav::MbOk);
        return false;
    }
    std::string choice;
    const auto& select = tav::migratorWindowLink().selectUserAddedModule;
    // Closing the dialog leaves the unit without a module but still returns true, since false is
    // reserved for running out of slots.
    if (!select || !select(free, unit.m_userID, unit.m_label, unit.m_iconName, choice))
        return true;
    choice = choice.substr(0, 6);
    // Only a free slot may take the unit: a choice that names none leaves it without a symbol.
    for (UserAddedSlot& s : slots) {
        // The empty choice needs its own test: an empty text is found at position 0 of any name,
        // so the first free slot would be taken.
        if (s.m_iconName || choice.empty() ||
            std::string(s.m_lowerName).find(choice) == std::string::npos)
            continue;
        s.m_iconName = std::make_unique<std::string>(unit.m_iconName);
        FindVQ5UnitOpSymbolByCategory(unit.m_symbolFile, unit.m_symbolName, s.m_upperName,
                                      unit.GetInletCount(), unit.GetOutletCount());
        // Stored after the lookup so that the next unit with this icon gets the same file from the
        // slot without a dialog.
        s.m_symbolFile = std::make_unique<std::string>(unit.m_symbolFile);
        break;
    }
    return true;
}

} // namespace tav

// Both flags are cleared first, so a path of fewer than two points has neither. Points (10,5),
// (40,5), (90,5) set only the horizontal flag, a path with a bend sets none, and points that all
// coincide set both.
void StreamPath::computeFlags()
{
    m_horizontal = m_vertical = 0;
    if (m_points.size() < 2)
        return;
    m_horizontal = std::all_of(m_points.begin(), m_points.end(),
                               [&](const CPoint& p) { return p.y == m_points[0].y; });
    m_vertical = std::all_of(m_points.begin(), m_points.end(),
                             [&](const CPoint& p) { return p.x == m_points[0].x; });
}

std::vector<UserAddedSlot>& UserAddedSlotTable()
{
    static std::vector<UserAddedSlot> slots = [] {
        // The tenth pair is "AD10" and "add10", so neither name can be derived from the other by
        // changing case; the two lists must stay in step by index.
        static const char* const upper[] = {"ADD1", "ADD2", "ADD3", "ADD4", "ADD5",
                                            "ADD6", "ADD7", "ADD8", "ADD9", "AD10"};
        static const char* const lower[] = {"add1", "add2", "add3", "add4", "add5",
                                            "add6", "add7", "add8", "add9", "add10"};
        std::vector<UserAddedSlot> list(10);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].m_upperName = upper[i];
            list[i].m_lowerName = lower[i];
        }
        return list;
    }();
    return slots;
}

// The cache owns the drawings: pointers to their pins are valid only while the entry stays in it.
std::vector<std::unique_ptr<DI_SymbolComp>>& LoadedVQ5Symbols()
{
    static std::vector<std::unique_ptr<DI_SymbolComp>> cache;
    return cache;
}

const std::vector<std::string>& RememberedSymbolAnswers()
{
    return rememberedAnswers();
}

const std::vector<std::string>& DeclinedSymbolTitles()
{
    return declinedTitles();
}

void CollectSymbolPins(DI_SymbolComp& symbol,
                       std::vector<DI_Connector*>& inlets,
                       std::vector<DI_Connector*>& outlets)
{
    inlets.clear();
    outlets.clear();
    for (DI_Component* pin : symbol.GetPins()) {
        // The outlet type is tested first, so a pin that passes both casts counts as an outlet
        // only; a pin of neither type is left out.
        if (auto* out = dynamic_cast<ZK_PinComp*>(pin))
            outlets.push_back(out);
        else if (auto* in = dynamic_cast<DI_PinComp*>(pin))
            inlets.push_back(in);
    }
}

int GetUnitOpBoxesAndStreamPoints(CRect& extent,
                                  CObList& streams,
                                  CObList& unitOps,
                                  std::string& oldJobFolder,
                                  std::string& targetDir)
{
    tav::clearUserAddedSlots();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    // A flowsheet file that could not be read leaves an empty drawing behind: converting that
    // would give a job without its drawing, so the capture fails (the reader names the file).
    if (sheet->GetStreamCount() == 0 && sheet->GetUnitOpCount() == 0 &&
        !NkFile::IsEmpty(vq4::GetFSheetFileName())) {
        // The loaded sheet alone cannot tell an empty drawing from a failed read, so the file is
        // read again into a scratch sheet. If that fails, the capture ends with 0 before the
        // extent or either list is touched.
        vq4::NkFSheetAssembly probe;
        if (!probe.Load(vq4::GetFSheetFileName()))
            return 0;
    }
    sheet->GetExtent(extent);
    std::swap(extent.top, extent.bottom);
    for (POSITION pos = sheet->GetStreamList()->GetHeadPosition(); pos;) {
        auto* s = static_cast<vq4::NkStream*>(sheet->GetStreamList()->GetNext(pos));
        auto* path = new StreamPath;
        path->m_userID = s->GetUserID();
        path->m_recID = int(s->GetRecID());
        path->m_label = s->GetLabel();
        // The points are copied, so the record does not depend on the old sheet's array.
        path->m_points.assign(s->GetEndPoints(), s->GetEndPoints() + s->GetPCount());
        path->computeFlags();
        path->m_sourceUnit = int(s->GetFromUnitID());
        path->m_sourceOutlet = s->GetFromOutlet();
        path->m_targetUnit = int(s->GetToUnitID());
        path->m_targetInlet = s->GetToInlet();
        streams.AddTail(path);
    }
    int result = 1;
    for (POSITION pos = sheet->GetUnitOpList()->GetHeadPosition(); pos;) {
        auto* u = static_cast<vq4::NkUnitOp*>(sheet->GetUnitOpList()->GetNext(pos));
        auto* unit = new UnitOp;
        unit->m_userID = u->GetUserID();
        unit->m_recID = int(u->GetRecID());
        unit->m_label = u->GetLabel();
        u->GetTitle(unit->m_iconTitle);
        u->GetExtent(unit->m_box);
        std::swap(unit->m_box.top, unit->m_box.bottom);
        unit->m_mirrorX = u->GetTransform().flipX ? 1 : 0;
        unit->m_mirrorY = u->GetTransform().flipY ? 1 : 0;
        // A free point is entered as 0 rather than skipped, which keeps the index equal to the
        // point's number: stream 7 on the first inlet and nothing on the second gives {7, 0} and
        // an inlet count of 2.
        for (const vq4::NkIOPoint& p : u->GetInletArray())
            unit->m_inletStreams.push_back(p.stream ? p.stream->GetRecID() : 0u);
        for (const vq4::NkIOPoint& p : u->GetOutletArray())
            unit->m_outletStreams.push_back(p.stream ? p.stream->GetRecID() : 0u);
        unit->m_iconName = u->GetAssemblyName();
        unit->m_iconNumber = int(u->GetSeqNo());
        // The choice reads the title, icon name, icon number and both stream lists, so all of them
        // must be filled before this call. A false result is only noted, and the loop goes on with
        // the remaining units.
        if (!tav::chooseUnitOpSymbol(*unit, u->GetModelName(), oldJobFolder, targetDir))
            result = 0;
        unitOps.AddTail(unit);
    }
    // The units hold their own copies of the symbol names, so the slots can be emptied for the
    // next capture.
    tav::clearUserAddedSlots();
    return result;
}

int CheckSymbolPorts(const std::string& path, unsigned inlets, unsigned outlets)
{
    DI_SymbolComp symbol;
    // A file that does not load is reported here and gives the same 0 as one with too few pins.
    if (!symbol.ReadSymbolFile(path)) {
        tav::baseMessageBox(tav::format("Failed to load file: %s!", path.c_str()), tav::MbOk);
        return 0;
    }
    std::vector<DI_Connector*> in, out;
    CollectSymbolPins(symbol, in, out);
    // More pins than needed are accepted: for 2 inlets and 1 outlet, a symbol with 3 and 1 passes,
    // while one with 1 and 2 fails although the totals agree.
    return in.size() >= inlets && out.size() >= outlets ? 1 : 0;
}

int CheckVQ5SymbolFiles(std::string systemDir, int showProgress)
{
    int result = 1;
    std::unique_ptr<tav::MigratorProgress> progress;
    if (showProgress && tav::migratorWindowLink().openVQ5Progress)
        progress = tav::migratorWindowLink().openVQ5Progress(
            "Checking through all VQ5 symbol files...", UnitOpSymbolTableSize);
    const std::string folder = tav::withSeparator(systemDir) + "Symbols/";
    for (int i = 0; i < UnitOpSymbolTableSize; ++i) {
        UnitOpSymbolRow& row = UnitOpSymbolTable()[i];
        const std::string path = folder + row.m_symbolFile;
        if (!tav::fileExists(path)) {
            result = 0;
            tav::baseMessageBox(tav::format("Symbol file missing: %s!", path.c_str()), tav::MbOk);
        } else {
            auto symbol = std::make_unique<DI_SymbolComp>();
            if (symbol->ReadSymbolFile(path)) {
                std::vector<DI_Connector*> in, out;
                CollectSymbolPins(*symbol, in, out);
                // Counts are written only after a successful load; a row whose file is missing or
                // unreadable keeps the numbers it had.
                row.m_inlets = unsigned(in.size());
                row.m_outlets = unsigned(out.size());
                LoadedVQ5Symbols().push_back(std::move(symbol));
            } else {
                result = 0;
                tav::baseMessageBox(tav::format("Failed to load file: %s!", path.c_str()),
                                    tav::MbOk);
            }
        }
        if (progress)
            progress->UpdateProgress(unsigned(i));
    }
    return result;
}

int SpecifyUserUnitOpSymbol(UnitOp* unit, std::string& oldJobFolder, std::string& targetDir)
{
    if (!unit)
        return 0;
    // This file in the old job's folder decides where answers are kept: with it they stay in
    // memory, without it they go to "UserSymbol.lst" in the target folder and can be read back by
    // a later run.
    const bool hasUnitFile = tav::fileExists(tav::withSeparator(oldJobFolder) + "NkUNITOP.UF");
    const std::string listPath = tav::withSeparator(targetDir) + "UserSymbol.lst";
    const bool hasList = tav::fileExists(listPath);
    const std::string& title = unit->m_iconTitle;
    for (const std::string& declined : declinedTitles())
        if (tav::equalsNoCase(declined, title))
            return 0;
    std::string path;
    if (hasUnitFile) {
        for (const std::string& entry : rememberedAnswers())
            if (entry.find(title) != std::string::npos) {
                // The remembered file is taken without checking its pins again; that was done when
                // the user chose it.
                unit->m_symbolFile = specifiedPath(entry, false);
                unit->m_fromTable = 0;
                return 1;
            }
        if (!symbolDialogLoop(*unit, targetDir, path))
            return 0;
        rememberedAnswers().push_back(title + "   " + path);
    } else if (hasList) {
        std::ifstream in(listPath);
        std::string line;
        while (in && std::getline(in, line)) {
            line = line.substr(0, 249);
            if (line.find(title) != std::string::npos) {
                unit->m_symbolFile = specifiedPath(line, true);
                unit->m_fromTable = 0;
                return 1;
            }
        }
        if (!symbolDialogLoop(*unit, targetDir, path))
            return 0;
        appendLine(listPath, title + "   " + path + "\n", "a");
    } else {
        if (!symbolDialogLoop(*unit, targetDir, path))
            return 0;
        // The first answer creates the list, so the next unit finds it and takes the branch above,
        // which appends.
        appendLine(listPath, title + "   " + path + "\n", "w");
    }
    // Reached only with a path newly chosen in the dialog; the remembered and listed answers have
    // returned earlier.
    unit->m_symbolFile = path;
    unit->m_fromTable = 0;
    return 1;
}

void DeleteUserUnitOpSymbolSpecifications()
{
    // Both lists go together: otherwise a title declined for one job would stay without a question
    // in the next.
    rememberedAnswers().clear();
    declinedTitles().clear();
}

void CleanStreamAndUnitOpLists(const CObList& streams, const CObList& unitOps)
{
    // The lists hold plain CObject pointers, so the casts rely on the arguments' order: streams
    // first, units second. GetNext moves the position on before the record is deleted.
    for (POSITION pos = streams.GetHeadPosition(); pos;)
        delete static_cast<StreamPath*>(streams.GetNext(pos));
    for (POSITION pos = unitOps.GetHeadPosition(); pos;)
        delete static_cast<UnitOp*>(unitOps.GetNext(pos));
}
