// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older flowsheet drawing.
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkPaintBox.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/dialogkit4/ImportScale4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/oldfiles/EquipFileConverter.h"
#include "previous/flowshapes4/oldfiles/OldCoordinates.h"
#include "previous/flowshapes4/oldfiles/OldNames.h"
#include "previous/flowshapes4/oldfiles/OldRecords.h"
#include "previous/flowshapes4/oldfiles/ShapeRecords.h"
#include "previous/flowshapes4/oldfiles/StreamFileConverter.h"
#include "previous/legacycalc/ParseRellsTLKFile.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace vq4 {

namespace {

using namespace oldfiles;

/// An older user id as the converted drawing numbers it.
int drawnUserID(int older)
{
    // An older id of -5 becomes 10005, while 5 stays 5. Connections and equipment records look
    // units up by this number, so it has to agree with the one unit() assigns.
    return older < 0 ? 10000 - older : older;
}

// The two ends of a stream from an 'S' record, held until the 'J' record brings its path. The unit
// fields first hold user ids and are overwritten with record ids before the connection is kept.
struct Connection
{
    int fromUnit; ///< record id once resolved (0: none)
    int fromOutlet;
    int toUnit;
    int toInlet;
    unsigned streamID;
};

/// The conversion of one file: the record readers over its bytes and the references carried from
/// record to record.
class FlowSheetReader
{
public:
    // The reader copies neither the bytes nor the drawing, so both must outlive it.
    FlowSheetReader(const std::string& bytes, NkFSheetAssembly& flowsheet)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data()))
        , m_remaining(bytes.size())
        , m_flowsheet(flowsheet)
    {}

    /// The header; false for a short one or another magic.
    bool header(bool& ok)
    {
        const unsigned char* h = read(8);
        if (!h || std::memcmp(h, "NkFS01", 6) != 0)
            return false;
        ok = true;
        const unsigned blocks = u16(h + 6);
        for (unsigned i = 0; i < blocks; ++i)
            if (!read(8)) {
                ok = false;
                return false;
            }
        // Two more blocks are skipped after the counted ones. With a count of 3 the header takes 8
        // + 24 + 16 = 48 bytes.
        return read(8) && read(8);
    }

    std::size_t remaining() const { return m_remaining; }

    /// One record; false for an error.
    bool record()
    {
        // The first byte is the record's letter. The second is its length for 'S' and 'U', and is
        // ignored for 'J' and 'T'.
        const unsigned char* head = read(2);
        if (!head) {
            // A short head (one byte left) ends the loop: the caller sees no bytes left.
            m_pos += m_remaining;
            m_remaining = 0;
            return true;
        }
        switch (head[0]) {
        case 'S':
            return connection(head[1]);
        case 'J':
            return polyline();
        case 'T':
            return label();
        case 'U':
            return unit(head[1]);
        default:
            // An unknown letter ends the conversion, as nothing tells how many bytes to skip to
            // reach the next record.
            return false;
        }
    }

private:
    const unsigned char* read(std::size_t n)
    {
        // A read that does not fit consumes nothing, so position and remaining count stay in step.
        if (m_remaining < n)
            return nullptr;
        const unsigned char* p = m_data + m_pos;
        m_pos += n;
        m_remaining -= n;
        return p;
    }

    NkUnitOpList& units() { return *m_flowsheet.GetUnitOpList(); }

    bool connection(unsigned length)
    {
        // A connection still waiting here means that two 'S' records came without a 'J' between
        // them, which counts as damage.
        if (m_pending || length != 16)
            return false;
        // A label that follows no longer belongs to the last unit, even if this stream is dropped
        // later.
        m_unit = nullptr;
        const unsigned char* b = read(16);
        if (!b)
            return false;
        Connection c {drawnUserID(i16(b)), i16(b + 2), drawnUserID(i16(b + 4)), i16(b + 6),
                      u16(b + 8)};
        int from = 0, to = 0;
        bool fromFound = false, toFound = false;
        // Only units read so far can match, so both must come before the connection in the file.
        // The first match for each end wins, and an end without one keeps 0.
        for (POSITION pos = units().GetHeadPosition(); pos && !(fromFound && toFound);) {
            NkUnitOp* u = units().GetNextUnitOp(pos);
            if (!fromFound && static_cast<int>(u->GetUserID()) == c.fromUnit) {
                // The id is narrowed to a signed 16-bit number, and polyline() narrows it the same
                // way before comparing. Changing one side alone would break the match for ids
                // above 32767.
                from = static_cast<std::int16_t>(u->GetRecID());
                fromFound = true;
            }
            if (!toFound && static_cast<int>(u->GetUserID()) == c.toUnit) {
                to = static_cast<std::int16_t>(u->GetRecID());
                toFound = true;
            }
        }
        c.fromUnit = from;
        c.toUnit = to;
        m_pending = c;
        return true;
    }

    bool polyline()
    {
        if (!m_pending)
            return false;
        const unsigned char* head = read(4);
        if (!head)
            return false;
        // The byte holds the number of points less one: 1 means two points, which are widened to
        // four. A single point fails the test below.
        const std::size_t read_ = std::size_t(head[3]) + 1;
        const std::size_t n = read_ == 2 ? 4 : read_;
        if (n < 3)
            return false;
        std::vector<CPoint> points(n);
        for (std::size_t i = 0; i < read_; ++i) {
            const unsigned char* p = read(4);
            if (!p)
                return false;
            // The second of two points goes straight to the last slot, leaving slots 1 and 2 for
            // the midpoint.
            CPoint& point = points[read_ == 2 && i == 1 ? 3 : i];
            ImportPoint(point, i16(p), i16(p + 2));
        }
        // The doubled midpoint lets a straight line bend. For (0,0) to (100,0) with an outlet at
        // height 5 and an inlet at height 8, the midpoints become (50,5) and (50,8), so a vertical
        // piece joins two horizontal ones.
        if (read_ == 2) {
            // The coordinates are halved before they are added, so two odd ones lose a unit: 3 and
            // 5 give 3.
            const CPoint mid(points[0].x / 2 + points[3].x / 2, points[0].y / 2 + points[3].y / 2);
            points[1] = mid;
            points[2] = mid;
        }
        const Connection c = *m_pending;
        // Cleared before the search, so that a dropped stream does not make the next 'S' record an
        // error.
        m_pending.reset();
        NkIOPoint* outlet = nullptr;
        NkIOPoint* inlet = nullptr;
        unsigned fromRec = 0, toRec = 0;
        bool searching = true;
        for (POSITION pos = units().GetHeadPosition(); pos && searching && !(outlet && inlet);) {
            NkUnitOp* u = units().GetNextUnitOp(pos);
            const int rec = static_cast<std::int16_t>(u->GetRecID());
            if (!outlet && rec == c.fromUnit) {
                std::vector<NkIOPoint>& outs = u->GetOutletArray();
                // An outlet number outside the unit's array, or an outlet that already has a
                // stream, ends the search. The stream is then dropped without making the file an
                // error.
                if (c.fromOutlet < 0 || c.fromOutlet >= static_cast<int>(outs.size()) ||
                    outs[std::size_t(c.fromOutlet)].stream) {
                    searching = false;
                } else {
                    outlet = &outs[std::size_t(c.fromOutlet)];
                    fromRec = u->GetRecID();
                }
            }
            // Tested separately from the outlet, so one unit can be both ends of a stream.
            if (searching && !inlet && rec == c.toUnit) {
                std::vector<NkIOPoint>& ins = u->GetInletArray();
                if (c.toInlet < 0 || c.toInlet >= static_cast<int>(ins.size()) ||
                    ins[std::size_t(c.toInlet)].stream) {
                    searching = false;
                } else {
                    inlet = &ins[std::size_t(c.toInlet)];
                    toRec = u->GetRecID();
                }
            }
        }
        if (!outlet || !inlet)
            return true; // the older stream is dropped
        // The ends go to the connection points, the end segments keeping their direction.
        const bool startHorizontal = points[1].y == points[0].y;
        // The direction was read before this point moves. With points (0,0) and (50,0) and an
        // outlet at (2,7), the second point becomes (50,7) and the segment stays horizontal.
        points[0] = outlet->location;
        if (startHorizontal)
            points[1].y = points[0].y;
        else
            points[1].x = points[0].x;
        const std::size_t last = n - 1;
        // Read after the start was adjusted, because with three points the middle one belongs to
        // both end segments.
        const bool endHorizontal = points[last - 1].y == points[last].y;
        points[last] = inlet->location;
        if (endHorizontal)
            points[last - 1].y = points[last].y;
        else
            points[last - 1].x = points[last].x;
        const NkPaintBox box(OldColor(head[2]), 1, unsigned(ImportPenStyle(u16(head))), NoFill,
                             0xFFFF);
        auto* stream = new NkStream(box, static_cast<unsigned>(n), points.data(), fromRec,
                                    c.fromOutlet, outlet, toRec, c.toInlet, inlet);
        stream->SetUserID(c.streamID);
        stream->SetRecID(c.streamID);
        m_flowsheet.AddStream(stream);
        // Remembered so that the next label record finds its stream.
        m_stream = stream;
        return true;
    }

    bool label()
    {
        const unsigned char* head = read(14);
        if (!head)
            return false;
        const std::size_t length = head[11];
        if (length == 0)
            return false;
        // One byte more than the text length is consumed, so that the next record head is read
        // from the right place.
        const unsigned char* bytes = read(length + 1);
        if (!bytes)
            return false;
        std::string text;
        // The text ends at a zero byte even if the length says more, and a byte above 127 becomes
        // a question mark.
        for (std::size_t i = 0; i < length && bytes[i] != 0; ++i)
            text += (bytes[i] & 0x80) ? '?' : static_cast<char>(bytes[i]);
        // The stream comes first; with neither a stream nor a unit remembered, the label is read
        // and ignored.
        if (m_stream) {
            m_stream->SetLabel(text);
            m_flowsheet.AddStreamLabel(m_stream);
        } else if (m_unit) {
            m_unit->SetLabel(text);
            m_flowsheet.AddUnitOpLabel(m_unit);
        }
        return true;
    }

    bool unit(unsigned length)
    {
        if (length != 26)
            return false;
        // Cleared because label() prefers a stream, and would otherwise give this unit's label to
        // the stream before it.
        m_stream = nullptr;
        const unsigned char* b = read(26);
        if (!b || b[9] != 'A')
            return false;
        std::string name = PlacementName(b);
        int number = b[8];
        MapOldAssemblyName(name, number);
        const NkAssemblyTable* table = GetUnitOpTable();
        const NkAssembly* icon = table ? table->FindAssembly(name, unsigned(number)) : nullptr;
        if (!icon) {
            PrintfMsgBox(43628, name.c_str(), number);
            // The record has been consumed, so reading goes on without the unit.
            return true;
        }
        NkTransform t = PlacementTransform(b);
        const int f = GetImportScaleFactor();
        // For these icons the scale is multiplied by an eighth of the import factor: a scale of
        // 100 with a factor of 4 becomes 50. The product is formed in 64 bits so that it cannot
        // overflow an int.
        if (icon->GetAuthority() > 3 && f != 8)
            t.scale = static_cast<int>((static_cast<long long>(t.scale) * f) / 8);
        auto* u = new NkUnitOp(NkPaintBox(0, 1, 0, NoFill, 0xFFFF), icon, t);
        u->SetLocation(t.location);
        const int older = i16(b + 18);
        u->SetUserID(static_cast<unsigned>(older > 0 ? older : 10000 - older));
        m_flowsheet.AddUnitOp(u);
        m_unit = u;
        return true;
    }

    const unsigned char* m_data;
    std::size_t m_pos = 0;
    std::size_t m_remaining;
    NkFSheetAssembly& m_flowsheet;
    // Set only between an 'S' record and its 'J' record.
    std::optional<Connection> m_pending;
    NkStream* m_stream = nullptr;
    NkUnitOp* m_unit = nullptr;
};

} // namespace

unsigned FindUnitOpRecID(NkUnitOpList* list, int userID)
{
    if (!list)
        return 0;
    const NkUnitOp* u = list->FindUnitOpByUserID(static_cast<unsigned>(drawnUserID(userID)));
    return u ? u->GetRecID() : 0;
}

void ConvertUnitOpInputFile(NkUnitOpList* unitOps)
{
    // With a null list the lookup gives 0 for every id, so no equipment record is converted.
    ConvertUnitOpInputRecords([unitOps](int userID) { return FindUnitOpRecID(unitOps, userID); });
}

void ConvertFlowSheet()
{
    const std::string prefix = GetJobPathPrefix() + GetCaseCode();
    const std::string newFile = prefix + GetFSheetExt();
    if (tav::fileExists(newFile))
        return;
    const std::string oldFile = prefix + GetFSExt();
    std::string bytes;
    if (!readOlderFile(oldFile, bytes))
        return;
    NkFSheetAssembly flowsheet(GetCaseCode(), 0, new NkShapeList, new NkUnitOpList,
                               new NkStreamList);
    FlowSheetReader reader(bytes, flowsheet);
    bool ok = false;
    if (reader.header(ok)) {
        // Taken after the header, so progress counts record bytes only and starts at 0.
        const std::size_t total = reader.remaining();
        const auto progress = StartProgress(
            tav::format(tav::baseString(43018).c_str(), tav::baseString(43336).c_str()),
            static_cast<unsigned>(total));
        while (reader.remaining() > 0) {
            SetProgressPosition(progress, static_cast<unsigned>(total - reader.remaining()));
            if (!reader.record()) {
                ok = false;
                break;
            }
        }
    } else {
        ok = false;
    }
    if (!ok) {
        PrintfMsgBox(43422, "FLOWSHEET", oldFile.c_str());
        return;
    }
    // A drawing without shapes ends here without a message: nothing is stored and the case's other
    // older files are not converted.
    if (flowsheet.GetShapeList()->IsEmpty())
        return;
    flowsheet.Center();
    if (!flowsheet.Store(newFile) || !tav::fileExists(newFile)) {
        // A drawing that is not wholly stored would stop every later conversion of the case:
        // the file goes, and the case's other older files wait for the next start-up.
        tav::deleteFile(newFile);
        PrintfMsgBox(43422, "FLOWSHEET", oldFile.c_str());
        return;
    }
    CFileStatus older;
    // The new file takes over the older file's status when that can be read.
    if (CFile::GetStatus(oldFile, older))
        NkFile::SetStatus(newFile, older);
    // Runs while the drawing is still in memory, because the equipment records find their record
    // ids through its unit list.
    ConvertUnitOpInputFile(flowsheet.GetUnitOpList());
    ConvertStreamFile();
    ConvertSpeciesFile();
    ParseRellsTLKFile();
}

} // namespace vq4
