// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data box symbol.
#include "previous/viewframe4/SDBSymbol.h"

#include "compdb/PPDataBase.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkText.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/legacycalc/PfdDataBoxes.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vq4 {

namespace {

// Lays the results of chosen streams out as a table drawing. The columns live twice:
// `streamIDArray` holds the record IDs that go into the archive, `sdbStreams` the identifiers
// rebuilt from them by `CheckStreamIDArray`. `GetSymbolExtent` and `DrawSymbol` both pass through
// `RebuildShapeList`, which keeps a filled `shapeList` until the diagram's switches call for a new
// one. The row count, the label pass and the value pass walk `sdbObjectArray` separately, so all
// three must give an entry the same number of rows.
std::string sdbFormat(const std::string& format, const char* a)
{
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), a);
    return text;
}

std::string sdbFormat(const std::string& format, const char* a, const char* b)
{
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), a, b);
    return text;
}

std::string sdbFormat(const std::string& format, const char* a, unsigned b)
{
    char text[512];
    std::snprintf(text, sizeof text, format.c_str(), a, b);
    return text;
}

// An empty format falls back to `%g`, so 12.5 prints as "12.5". Text beyond 127 characters is cut
// off by `snprintf`.
std::string sdbNumber(const std::string& format, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, format.empty() ? "%g" : format.c_str(), value);
    return text;
}

/// The unit text of a row: quantity 4 with option 6 or 7 is shown as quantity 23 or 26.
std::string sdbUnitText(const SDBObject& row)
{
    int quantity = static_cast<int>(row.euKind);
    int option = row.euOption;
    if (quantity == 4 && option == 6) {
        quantity = 23;
        option = -1;
    } else if (quantity == 4 && option == 7) {
        quantity = 26;
        option = -1;
    }
    // The replaced quantities are asked for with option -1 instead of the row's own. A null unit
    // becomes an empty string, since `std::string` cannot be made from null.
    const char* unit = GetEUString(quantity, option);
    return unit ? unit : "";
}

} // namespace

TAV_IMPLEMENT_SERIAL(SDBSymbol, NkSymbol, 1)

SDBSymbol::SDBSymbol()
    : switches(NkPFDAssembly::GetPFDSwitchesSize(), 0)
    , paintBox(0, 1, 0, 0xFFFFFF, 0xFFFF)
{
    SetExtentEmpty();
}

SDBSymbol::SDBSymbol(const NkObArray& streams,
                     const NkObArray& rows,
                     const std::string& title,
                     const std::string& propLabelFormat,
                     const std::string& cfrTitleFormat,
                     const std::string& cfrLabelFormat)
    : sdbStreams(streams)
    , sdbObjectArray(rows)
    , propTitle(title)
    , propLabelFmt(propLabelFormat)
    , cfrTitleFmt(cfrTitleFormat)
    , cfrLabelFmt(cfrLabelFormat)
    , switches(NkPFDAssembly::GetPFDSwitchesSize(), 0)
    , paintBox(0, 1, 0, 0xFFFFFF, 0xFFFF)
{
    // Columns and rows are counted before the size is taken, because `CalcSDBDimensions` reads
    // both counts. The record IDs are gathered as well, since they are what the archive keeps of
    // the columns.
    nColumns = sdbStreams.GetSize();
    countRows();
    for (int i = 0; i < sdbStreams.GetSize(); ++i)
        if (const auto* id = dynamic_cast<const StreamID*>(sdbStreams.GetAt(i)))
            streamIDArray.Add(id->m_recID);
    int width = 0, height = 0;
    CalcSDBDimensions(width, height);
    // Centres the box on the origin: two columns and five rows measure 1184 + 2 * 544 = 2272 by 5
    // * 64 = 320, which puts the location at (-1136, 160).
    SetLocation(CPoint(-width / 2, height / 2));
    FlipY();
}

// Gives the copy a drawing of its own, because each symbol deletes its `shapeList`. `streamProps`
// starts empty, so the copy fetches the property values when it next draws them.
SDBSymbol::SDBSymbol(const SDBSymbol& other)
    : NkSymbol(other)
    , streamIDArray(other.streamIDArray)
    , sdbStreams(other.sdbStreams)
    , sdbObjectArray(other.sdbObjectArray)
    , shapeList(other.shapeList ? new NkShapeList(*other.shapeList) : nullptr)
    , propTitle(other.propTitle)
    , propLabelFmt(other.propLabelFmt)
    , cfrTitleFmt(other.cfrTitleFmt)
    , cfrLabelFmt(other.cfrLabelFmt)
    , nColumns(other.nColumns)
    , nRows(other.nRows)
    , switches(other.switches)
    , paintBox(other.paintBox)
{}

SDBSymbol& SDBSymbol::operator=(const SDBSymbol& other)
{
    if (this == &other)
        return *this;
    NkSymbol::operator=(other);
    streamIDArray = other.streamIDArray;
    sdbStreams = other.sdbStreams;
    sdbObjectArray = other.sdbObjectArray;
    // The property values belong to the former streams and rows; emptying them makes the next
    // value pass fetch new ones.
    streamProps.Empty();
    delete shapeList;
    shapeList = other.shapeList ? new NkShapeList(*other.shapeList) : nullptr;
    propTitle = other.propTitle;
    propLabelFmt = other.propLabelFmt;
    cfrTitleFmt = other.cfrTitleFmt;
    cfrLabelFmt = other.cfrLabelFmt;
    nColumns = other.nColumns;
    nRows = other.nRows;
    switches = other.switches;
    paintBox = other.paintBox;
    return *this;
}

SDBSymbol::~SDBSymbol()
{
    delete shapeList;
}

NkObject* SDBSymbol::Clone() const
{
    return new SDBSymbol(*this);
}

void SDBSymbol::Serialize(CArchive& ar)
{
    NkSymbol::Serialize(ar);
    // Reading and writing share this order, so a change on one side needs the same change on the
    // other.
    streamIDArray.Serialize(ar);
    sdbObjectArray.Serialize(ar);
    if (ar.IsStoring()) {
        ar << propTitle << propLabelFmt << cfrTitleFmt << cfrLabelFmt;
        ar << static_cast<std::int32_t>(nColumns) << static_cast<std::int32_t>(nRows);
    } else {
        std::int32_t columns = 0, rows = 0;
        ar >> propTitle >> propLabelFmt >> cfrTitleFmt >> cfrLabelFmt;
        ar >> columns >> rows;
        nColumns = columns;
        nRows = rows;
        // `CheckStreamIDArray` does nothing while `sdbStreams` holds entries, so the list must be
        // empty for the loaded IDs to take effect. Dropping the values and the drawing likewise
        // forces both to be built again.
        sdbStreams.Empty();
        streamProps.Empty();
        delete shapeList;
        shapeList = nullptr;
        switches = NkBOOLVector(NkPFDAssembly::GetPFDSwitchesSize(), 0);
    }
}

// Two heading rows come first. A component list takes its heading plus one row per component, or
// nothing when empty; other entries take one row. One property, a list of three components and an
// empty list give 2 + 1 + 4 + 0 = 7.
void SDBSymbol::countRows()
{
    nRows = 2;
    for (int i = 0; i < sdbObjectArray.GetSize(); ++i) {
        const auto* row = dynamic_cast<const SDBObject*>(sdbObjectArray.GetAt(i));
        if (!row)
            continue;
        if (row->entryType == SDBObject::ComponentList) {
            const int n = row->compIDs.GetSize();
            nRows += n > 0 ? n + 1 : 0;
        } else {
            ++nRows;
        }
    }
}

void SDBSymbol::CalcSDBDimensions(int& width, int& height) const
{
    width = LabelColumnWidth + StreamColumnWidth * nColumns;
    height = RowHeight * nRows;
}

// Goes from the last ID to the first, so a removal does not shift the IDs still to be visited, and
// inserting at the front keeps the original order. With IDs 7, 9, 12 and stream 9 gone, 12 is
// inserted, 9 removed and 7 put before 12, leaving two columns. Without a loaded flowsheet no
// stream is found and every ID is removed.
void SDBSymbol::CheckStreamIDArray()
{
    if (!sdbStreams.IsEmpty())
        return;
    NkFSheetAssembly* flowsheet = GetLoadedFSheetAssembly();
    for (int i = streamIDArray.GetSize() - 1; i >= 0; --i) {
        const NkStream* stream =
            flowsheet ? flowsheet->FindStream(streamIDArray.GetAt(i)) : nullptr;
        if (!stream) {
            streamIDArray.RemoveAt(i);
            continue;
        }
        sdbStreams.InsertAt(0, new StreamID(stream));
    }
    nColumns = sdbStreams.GetSize();
}

void SDBSymbol::GetSymbolExtent(CRect& r)
{
    // The rebuild comes first because it may drop columns, which changes the width.
    RebuildShapeList();
    int width = 0, height = 0;
    CalcSDBDimensions(width, height);
    r = CRect(0, 0, width, height);
}

void SDBSymbol::DrawSymbol(CDC* dc, const CRect& transformRect)
{
    RebuildShapeList();
    if (!shapeList)
        return;
    shapeList->SetExtent(transformRect);
    shapeList->Draw(dc, nullptr);
}

void SDBSymbol::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    NkSymbol::BuildGraphicsEditPopupMenu(menu);
    menu.AddPopupItem(43425, 43663, TRUE);
    menu.AddPopupItem(43426, 43664, TRUE);
    menu.AddPopupItem(43427, 43665, TRUE);
}

void SDBSymbol::FinalizeStdPaintBox()
{
    paintBox.m_fillColor = 0xFFFFFF; // the window colour of the drawings
}

void SDBSymbol::RebuildShapeList()
{
    // A nested call during a rebuild returns at once and leaves the list to the outer call. Both
    // returns below this point have to clear the flag, or later rebuilds would be skipped.
    if (rebuilding)
        return;
    rebuilding = 1;
    if (NkPFDAssembly::RedrawSDB(switches)) {
        switches = NkPFDAssembly::GetPFDSwitches();
        delete shapeList;
        shapeList = nullptr;
    }
    // Only a list that already holds shapes is kept. An empty one, for example after a rebuild
    // with every switch off, is worked through again on the next call.
    if (!shapeList) {
        shapeList = new NkShapeList;
    } else if (!shapeList->IsEmpty()) {
        rebuilding = 0;
        return;
    }
    SetExtentEmpty();
    // Must precede the size calculation, since it may change `nColumns`.
    CheckStreamIDArray();
    int width = 0, height = 0;
    CalcSDBDimensions(width, height);
    auto text = [&](const std::string& s, int x, int y) {
        const int w = 32 * static_cast<int>(s.size());
        shapeList->AddShape(new NkText(paintBox, s, CRect(x, y, x + w, y + RowHeight), 0));
    };
    auto line = [&](CPoint a, CPoint b) {
        auto* l = new NkLine(paintBox);
        l->SetExtent(a, b);
        shapeList->AddShape(l);
    };
    auto on = [&](int k) { return k < switches.GetSize() && switches[k]; };
    if (on(2)) {
        auto* frame = new NkRect(paintBox);
        frame->SetExtent(CPoint(0, 0), CPoint(width, height));
        shapeList->AddShape(frame);
    }
    if (on(3)) {
        // Separators start under the two heading rows and stop short of the bottom edge, which the
        // frame draws: seven rows give lines at y = 128, 192, 256, 320 and 384.
        for (int r = 2; r <= nRows - 1; ++r)
            line(CPoint(0, RowHeight * r), CPoint(width, RowHeight * r));
        for (int k = 1; k <= nColumns; ++k) {
            const int x = LabelColumnWidth + StreamColumnWidth * (k - 1);
            line(CPoint(x, 2 * RowHeight), CPoint(x, height));
        }
    }
    if (on(4)) {
        if (!propTitle.empty())
            text(propTitle, 32, RowHeight);
        for (int k = 0; k < nColumns; ++k) {
            const auto* id = dynamic_cast<const StreamID*>(sdbStreams.GetAt(k));
            if (!id)
                continue;
            const int x = LabelColumnWidth + StreamColumnWidth * k;
            // Centred in the column: five characters take 160 of the 544 units and start 192 units
            // in. The label stands in the first heading row, the user ID in the second.
            if (!id->m_label.empty())
                text(id->m_label,
                     x + (StreamColumnWidth - 32 * static_cast<int>(id->m_label.size())) / 2, 0);
            char user[32];
            std::snprintf(user, sizeof user, "%u", static_cast<unsigned>(id->m_userID));
            text(user,
                 x + (StreamColumnWidth - 32 * static_cast<int>(std::string(user).size())) / 2,
                 RowHeight);
        }
    }
    if (on(5)) {
        // `y` starts below the two heading rows and must advance exactly as in the value pass
        // further down, otherwise labels and numbers no longer share a row.
        int y = 2 * RowHeight;
        PPDataBase* db = GetCOMPDB();
        for (int i = 0; i < sdbObjectArray.GetSize(); ++i) {
            const auto* row = dynamic_cast<const SDBObject*>(sdbObjectArray.GetAt(i));
            if (!row)
                continue;
            const std::string unit = sdbUnitText(*row);
            if (row->entryType == SDBObject::StreamProperty) {
                const SDB_PROPERTY_TABLE* p = GetSDBPropTableEntry(unsigned(row->propIndex));
                text(sdbFormat(propLabelFmt, p && p->name ? p->name : "", unit.c_str()), 32, y);
                y += RowHeight;
            } else if (row->entryType == SDBObject::ComponentList) {
                // An empty list gets neither heading nor row, as `countRows` assumes.
                if (row->compIDs.GetSize() == 0)
                    continue;
                text(sdbFormat(cfrTitleFmt, unit.c_str()), 32, y);
                y += RowHeight;
                for (int c = 0; c < row->compIDs.GetSize(); ++c) {
                    const unsigned id = row->compIDs.GetAt(c);
                    const std::string name = db ? db->GetCompName(id) : std::string();
                    text(sdbFormat(cfrLabelFmt, name.c_str(), id), 32, y);
                    y += RowHeight;
                }
            } else {
                if (!row->text.empty())
                    text(row->text, 32, y);
                y += RowHeight;
            }
        }
    }
    if (on(1)) {
        // The property values are fetched once and kept through later redraws; assigning to the
        // symbol or loading it empties them. Component flows are not kept and are read from the
        // stream data each time.
        if (streamProps.IsEmpty())
            PFDStreamProps(streamProps, sdbStreams, sdbObjectArray);
        StreamInput store(0);
        for (int k = 0; k < nColumns; ++k) {
            const auto* id = dynamic_cast<const StreamID*>(sdbStreams.GetAt(k));
            std::unique_ptr<StreamDataArray> data(id ? store.LoadData(id->m_recID, 0, std::string())
                                                     : nullptr);
            if (!data)
                continue;
            // `SetCurMW` changes a value held outside this symbol. The stream's own figure, if
            // positive, applies while its column is filled; the saved one is put back afterwards
            // so that the next column starts from the same state.
            const double savedMW = GetCurMW();
            double mw = 0.0;
            if (data->GetMW(mw) && mw > 0.0)
                SetCurMW(mw);
            const int x = LabelColumnWidth + 32 + StreamColumnWidth * k;
            int y = 2 * RowHeight;
            for (int i = 0; i < sdbObjectArray.GetSize(); ++i) {
                const auto* row = dynamic_cast<const SDBObject*>(sdbObjectArray.GetAt(i));
                if (!row)
                    continue;
                if (row->entryType == SDBObject::StreamProperty) {
                    // `streamProps` is indexed by property first and by stream second. An index
                    // out of range or a vector that is too short leaves the cell blank, but the
                    // row is still counted in `y`.
                    const auto* values =
                        row->propIndex >= 0 && row->propIndex < streamProps.GetSize()
                            ? dynamic_cast<const NkVector*>(streamProps.GetAt(row->propIndex))
                            : nullptr;
                    if (values && k < values->GetSize()) {
                        // The engine hands the values over in the user's units already.
                        const double v = (*values)[k];
                        // A zero is left blank, except for properties 4 and 5, where it is
                        // printed. In property and component rows `row->text` is the number
                        // format; in the remaining rows it is the text itself.
                        if (v != 0.0 || row->propIndex == 4 || row->propIndex == 5)
                            text(sdbNumber(row->text, v), x, y);
                    }
                    y += RowHeight;
                } else if (row->entryType == SDBObject::ComponentList) {
                    if (row->compIDs.GetSize() == 0)
                        continue;
                    y += RowHeight; // the heading
                    for (int c = 0; c < row->compIDs.GetSize(); ++c) {
                        const double v =
                            data->GetCFRUserUnits(row->compIDs.GetAt(c), row->euOption);
                        if (v != 0.0)
                            text(sdbNumber(row->text, v), x, y);
                        y += RowHeight;
                    }
                } else {
                    y += RowHeight;
                }
            }
            SetCurMW(savedMW);
        }
    }
    rebuilding = 0;
}

} // namespace vq4
