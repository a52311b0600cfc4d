// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The searches along the chains of the pressure-flow network. Each walk remembers the streams it
/// has met and ends when it comes back to one (a chain that closes on itself ends the search).
#include "services/network/NetworkGraph.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

using tav::UnitType;

using namespace tav::net;

float tav::net::param(const EBUFFER& e, int n)
{
    return n >= 1 && n <= 250 ? e.params[n - 1] : 0.0f;
}

short tav::net::iparam(const EBUFFER& e, int n)
{
    const float v = param(e, n);
    if (!(std::fabs(v) < 32767.0f))
        return v > 0 ? short(32767) : short(-32767);
    return short(v);
}

void tav::net::setParam(EBUFFER& e, int n, float v)
{
    if (n >= 1 && n <= 250)
        e.params[n - 1] = v;
}

int tav::net::inletCount(const EBUFFER& e)
{
    int n = 0;
    for (short c : e.streams) {
        if (c == 0)
            break;
        if (c > 0)
            ++n;
    }
    return n;
}

int tav::net::outletCount(const EBUFFER& e)
{
    int n = 0;
    for (short c : e.streams) {
        if (c == 0)
            break;
        if (c < 0)
            ++n;
    }
    return n;
}

namespace {

/// 1-based connection position of a stream (inlet when sign > 0, outlet when < 0), 0 when absent.
int position(const EBUFFER& e, short stream, int sign)
{
    for (int k = 0; k < 14; ++k) {
        const short c = e.streams[k];
        if (c == 0)
            break;
        if (c == short(sign > 0 ? stream : -stream))
            return k + 1;
    }
    return 0;
}

short connection(const EBUFFER& e, int pos)
{
    if (pos < 1 || pos > 14)
        return 0;
    for (int k = 0; k < pos; ++k)
        if (e.streams[k] == 0)
            return 0;
    return e.streams[pos - 1];
}

bool sideBySide(const EBUFFER& e, short stream)
{
    return (e.type == Exchanger || e.type == MultiExchanger) && inletCount(e) == outletCount(e) &&
           (position(e, stream, 1) > 0 || position(e, stream, -1) > 0);
}

bool oneInOneOut(const EBUFFER& e)
{
    return inletCount(e) == 1 && outletCount(e) == 1;
}

bool oneOf(short type, std::initializer_list<short> types)
{
    for (short t : types)
        if (t == type)
            return true;
    return false;
}

/// The unit a stream leaves (up) or enters (down); false when there is none or it cannot be read.
bool nextUnit(short stream, bool down, EBUFFER& e)
{
    SBUFFER s;
    if (!tav::findStreamRec(stream, s))
        return false;
    const short u = down ? s.to_unit : s.from_unit;
    return u > 0 && tav::findUnitRec(u, e);
}

/// The streams a walk has met; the walk ends when it meets one again.
class Walk
{
public:
    explicit Walk(short start) { next(start); }
    /// Moves on to the stream; false when it is no stream or was met before.
    bool next(short stream)
    {
        current_ = stream;
        return stream >= 1 && seen_.insert(stream).second;
    }
    short current() const { return current_; }

private:
    std::unordered_set<short> seen_;
    short current_ = 0;
};

void connectionError(short stream)
{
    char text[64];
    std::snprintf(text, sizeof text, "Error stream connection, stream %d", int(stream));
    Disp_Error_String(text);
}

/// What a search makes of a unit it reaches: stop with a result, or go on along a stream.
struct Step
{
    bool stop;
    short result; ///< when stopping
    short next;   ///< when going on
};

Step stopWith(short result = 0)
{
    return {true, result, 0};
}

Step goOn(short stream)
{
    return {false, 0, stream};
}

/// Goes on along the paired stream; a paired stream that is the stream the unit was reached by is
/// a connection error: reported, and the search stops with 0.
Step goOnPaired(short reached, short paired)
{
    if (paired == reached) {
        connectionError(reached);
        return stopWith(0);
    }
    return goOn(paired);
}

/// Walks the chain from the stream, downstream or upstream, handing each unit reached to the rule
/// with the stream it was reached by; the rule's result ends the walk. The walk ends with 0 when
/// the stream is no stream, a unit cannot be found or read, or the rule goes on along no stream
/// or one met before. When given, last receives each stream the walk goes on along.
template <class Rule>
short walk(short stream, bool downstream, Rule rule, short* last = nullptr)
{
    Walk w(stream);
    if (stream < 1)
        return 0;
    for (;;) {
        const short s = w.current();
        EBUFFER e;
        if (!nextUnit(s, downstream, e))
            return 0;
        const Step step = rule(e, s);
        if (step.stop)
            return step.result;
        if (!w.next(step.next))
            return 0;
        if (last)
            *last = step.next;
    }
}

/// The walk of the downstream node searches; with holdup, holdup units end it too.
short downNode(short stream, bool holdup)
{
    return walk(stream, true, [holdup](const EBUFFER& e, short s) {
        if (e.type == Node || (holdup && isHoldup(e.type)))
            return stopWith(e.id);
        bool pass = false;
        if (oneOf(e.type, {7, 13, 15, 18, 52, 53, 54, 57, 59, 61}))
            pass = true;
        else if (e.type == Pipe)
            pass = iparam(e, 9) != 5;
        else if (e.type == Valve)
            pass = iparam(e, 2) == 0;
        else if (e.type == ControlValve)
            pass = iparam(e, 20) == 2;
        return pass ? goOnPaired(s, pairedOutlet(e, s)) : stopWith(0);
    });
}

bool nodeBelow(short outlet)
{
    return outlet > 0 && GetDownStreamNode(outlet) > 0;
}

/// Whether a pump, compressor, pipe or control valve sets its chain's flow, the chain running
/// through the given outlet.
bool isScaler(const EBUFFER& e, short outlet)
{
    switch (e.type) {
    case Pump:
        return iparam(e, 24) >= 1 && (nodeBelow(outlet) || iparam(e, 40) == 1);
    case Compressor:
        return iparam(e, 2) == 4 ||
               (iparam(e, 2) == 5 && (nodeBelow(outlet) || iparam(e, 35) == 1));
    case Pipe:
        return iparam(e, 9) == 5;
    case ControlValve:
        return iparam(e, 20) == 1 || (dynamicRun() && iparam(e, 10) >= 1);
    default:
        return false;
    }
}

bool scalerType(short type)
{
    return type == Pump || type == Compressor || type == Pipe || type == ControlValve;
}

/// Whether a valve passes a pressure-side search: it drops pressure or has no outlet pressure.
bool valvePasses(const EBUFFER& e)
{
    return param(e, 5) != 0.0f || iparam(e, 2) == 0;
}

} // namespace

short tav::net::pairedOutlet(const EBUFFER& e, short inlet)
{
    const int k = position(e, inlet, 1);
    if (k == 0)
        return 0;
    const short c = connection(e, k + inletCount(e));
    return c < 0 ? short(-c) : short(0);
}

short tav::net::pairedInlet(const EBUFFER& e, short outlet)
{
    const int nin = inletCount(e);
    if ((e.type == Exchanger || e.type == MultiExchanger) && nin == outletCount(e)) {
        const int k = position(e, outlet, -1);
        const short c = k > 0 ? connection(e, k - nin) : short(0);
        return c > 0 ? c : short(0);
    }
    const short c = connection(e, 1);
    return c > 0 ? c : short(0);
}

bool tav::net::flowPairs(const EBUFFER& e, short stream)
{
    if (oneOf(e.type, {6, 7, 8, 11, 13, 15, 17, 19, 26, 54, 57, 58, 59, 61}) && oneInOneOut(e))
        return true;
    return sideBySide(e, stream);
}

bool tav::net::isHoldup(short type)
{
    return tav::isHoldupUnit(type);
}

short tav::net::firstOutlet(const EBUFFER& e)
{
    for (short c : e.streams) {
        if (c == 0)
            break;
        if (c < 0)
            return short(-c);
    }
    return 0;
}

bool tav::net::dynamicRun()
{
    return Dynamics != 0;
}

double tav::net::streamMass(const SBUFFER& s)
{
    std::array<float, 200> f {};
    std::memcpy(f.data(), reinterpret_cast<const char*>(&s) + offsetof(SBUFFER, comp_flow),
                sizeof f);
    return fmass(f.data());
}

std::size_t tav::net::readUnitFile(short unit, const char* kind, void* buf, std::size_t n)
{
    std::memset(buf, 0, n);
    char name[200] = {};
    if (unit < 1 || !Check_Exsisting_File_List(unit, 0, kind, name))
        return 0;
    std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File(name)).c_str(), "rb");
    if (!f)
        return 0;
    const std::size_t got = std::fread(buf, 1, n, f);
    std::fclose(f);
    return got;
}

int tav::net::openUnitFile(short unit, const char* kind)
{
    char name[200] = {};
    if (unit < 1 || !Check_Exsisting_File_List(unit, 0, kind, name))
        return -1;
    return tav::fileOpen(tav::resolveCase(Get_Job_File(name)).c_str(), tav::OpenReadOnly);
}

float tav::net::floatAt(const void* record, std::size_t offset)
{
    float v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

short tav::net::shortAt(const void* record, std::size_t offset)
{
    short v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

short GetUpStreamNode(short stream)
{
    return walk(stream, false, [](const EBUFFER& e, short s) {
        if (e.type == Node)
            return stopWith(e.id);
        return flowPairs(e, s) ? goOnPaired(s, pairedInlet(e, s)) : stopWith(0);
    });
}

short GetDownStreamNode(short stream)
{
    return downNode(stream, false);
}

short GetDownStreamNodeOrHoldup(short stream)
{
    return downNode(stream, true);
}

short GetSourceStream(short stream, short* src)
{
    return walk(
        stream, false,
        [](const EBUFFER& e, short s) {
            if (isHoldup(e.type) || e.type == Node)
                return stopWith(e.id);
            return flowPairs(e, s) ? goOn(pairedInlet(e, s)) : stopWith(0);
        },
        src);
}

void GetDownStreamUops(short stream, short* list, int* count)
{
    if (!list || !count)
        return;
    walk(stream, true, [list, count](const EBUFFER& e, short s) {
        if (isHoldup(e.type) || e.type == Node) {
            list[(*count)++] = e.id;
            return stopWith();
        }
        if (!oneOf(e.type, {6, 7, 8, 13, 15, 17, 18, 26, 52, 53, 54, 57, 58, 59, 61}))
            return stopWith();
        list[*count] = e.id;
        const short out = pairedOutlet(e, s);
        if (out <= 0)
            return stopWith();
        ++*count;
        return goOn(out);
    });
}

short GetUpStreamFlowScaler(short stream)
{
    return walk(stream, false, [](const EBUFFER& e, short s) {
        if (e.type == Node)
            return stopWith(0);
        if (scalerType(e.type))
            return stopWith(isScaler(e, s) ? e.id : short(0));
        const bool pass =
            (oneOf(e.type, {6, 7, 11, 13, 15, 19, 54, 57, 59, 61, 65}) && oneInOneOut(e)) ||
            sideBySide(e, s);
        return pass ? goOn(pairedInlet(e, s)) : stopWith(0);
    });
}

namespace {

/// The search for the flow scaler downstream of a stream: the scaler found (0 none) and, without
/// one, the unit the search ended at (0 where the chain left the flowsheet or closed on itself)
/// and the last stream it went along.
struct ScalerSearch
{
    short scaler = 0;
    short endedAt = 0;
    short lastStream = 0;
};

ScalerSearch downStreamScalerSearch(short stream)
{
    ScalerSearch found;
    found.lastStream = stream;
    short ended = 0;
    found.scaler = walk(
        stream, true,
        [&ended](const EBUFFER& e, short s) {
            const short out = pairedOutlet(e, s);
            ended = e.id;
            if (scalerType(e.type))
                return stopWith(out > 0 && isScaler(e, out) ? e.id : short(0));
            const bool pass = oneOf(e.type, {7, 13, 15, 18, 52, 53, 54, 57, 59, 61}) ||
                              (e.type == UnitType::Excel && oneInOneOut(e));
            if (!pass || out <= 0)
                return stopWith(0);
            ended = 0;
            return goOn(out);
        },
        &found.lastStream);
    if (found.scaler <= 0)
        found.endedAt = ended;
    return found;
}

/// "unit 2 (VALV)".
std::string unitText(short id)
{
    EBUFFER e;
    if (!tav::findUnitRec(id, e))
        return "unit " + std::to_string(id);
    std::string code(e.type_code, sizeof e.type_code);
    code.erase(code.find_last_not_of(std::string(" \0", 2)) + 1);
    return "unit " + std::to_string(id) + (code.empty() ? "" : " (" + code + ")");
}

/// What would make a unit of a flow scaler's type set its chain's flow.
const char* scalerModeHint(short type)
{
    switch (type) {
    case ControlValve:
        return "a control valve sets it as a flow scaler (parameter 20 = 1) or, in a dynamic run, "
               "moved by a controller (parameter 10)";
    case Pipe:
        return "a pipe sets it from its given size and pressures (parameter 9 = 5)";
    case Pump:
        return "a pump sets it on its curve (parameter 24 = 1 or 2) against the outlet pressure "
               "felt downstream (parameter 40 = 1, or a node below it)";
    case Compressor:
        return "a compressor sets it scaled to its work (parameter 2 = 4) or on its curves "
               "(parameter 2 = 5) against the outlet pressure felt downstream (parameter 35 = "
               "1, or a node below it)";
    default:
        return nullptr;
    }
}

} // namespace

short GetDownStreamFlowScaler(short stream)
{
    return downStreamScalerSearch(stream).scaler;
}

std::string DownStreamFlowUnset(short stream)
{
    const ScalerSearch found = downStreamScalerSearch(stream);
    if (found.scaler > 0)
        return {};
    SBUFFER s;
    const short fed = tav::findStreamRec(stream, s) ? s.to_unit : short(0);
    std::string why = "nothing downstream sets its flow: ";
    if (found.endedAt > 0) {
        EBUFFER e;
        const short type = tav::findUnitRec(found.endedAt, e) ? e.type : short(0);
        if (fed > 0 && fed != found.endedAt)
            why += "it feeds " + unitText(fed) + ", and " + unitText(found.endedAt) +
                   " after it sets none";
        else
            why += "the " + unitText(found.endedAt) + " it feeds sets none";
        if (const char* hint = scalerModeHint(type))
            why += std::string(" (") + hint + ")";
        else
            why += " and passes none on to a unit that does";
    } else if (fed > 0) {
        why += "it feeds " + unitText(fed) + ", and stream " + std::to_string(found.lastStream) +
               " after it meets no unit that does";
    } else {
        why += "it feeds no unit";
    }
    return why +
           "; a control valve as a flow scaler, a pipe of given pressures (mode 5), or a "
           "pump or compressor on its curve sets it, reached directly or through exchangers, "
           "stream references, delays, recorders, switches, loops and controllers (not "
           "through a valve, a mixer or any other unit), or the outlet is given a flow of its "
           "own";
}

short GetUpStreamDpUop(short stream)
{
    return walk(stream, false, [](const EBUFFER& e, short s) {
        if (e.type == Node)
            return stopWith(0);
        bool pass = false;
        if (oneInOneOut(e)) {
            switch (e.type) {
            case Valve:
                pass = valvePasses(e);
                break;
            case Pump:
                return stopWith(
                    iparam(e, 24) > 0 && !nodeBelow(s) && iparam(e, 40) != 1 ? e.id : short(0));
            case Compressor:
                return stopWith(
                    iparam(e, 2) == 5 && !nodeBelow(s) && iparam(e, 35) == 0 ? e.id : short(0));
            case Pipe:
                return stopWith(iparam(e, 9) == 0 || param(e, 167) > 0.0f ? e.id : short(0));
            case ControlValve:
                return stopWith(iparam(e, 20) == 2 ? e.id : short(0));
            default:
                pass = oneOf(e.type, {7, 11, 13, 15, 19, 54, 57, 59, 61});
            }
        } else {
            pass = sideBySide(e, s);
        }
        return pass ? goOn(pairedInlet(e, s)) : stopWith(0);
    });
}

short GetDownStreamDpUop(short stream)
{
    return walk(stream, true, [](const EBUFFER& e, short s) {
        const short out = pairedOutlet(e, s);
        bool pass = false;
        switch (e.type) {
        case Valve:
            pass = valvePasses(e);
            break;
        case Pump:
            if (iparam(e, 24) > 0 && out > 0)
                return stopWith((!nodeBelow(out) && iparam(e, 40) != 1) || iparam(e, 32) >= 1
                                    ? e.id
                                    : short(0));
            pass = true;
            break;
        case Compressor:
            if (iparam(e, 2) == 5 && out > 0)
                return stopWith(!nodeBelow(out) && iparam(e, 35) != 1 ? e.id : short(0));
            pass = true;
            break;
        case Pipe:
            return stopWith(iparam(e, 9) == 0 || param(e, 167) >= 1.0f ? e.id : short(0));
        case ControlValve:
            return stopWith(iparam(e, 20) == 2 || param(e, 36) >= 1.0f ? e.id : short(0));
        default:
            pass = oneOf(e.type, {7, 13, 15, 18, 52, 53, 54, 57, 59, 61});
        }
        return pass ? goOn(out) : stopWith(0);
    });
}

namespace {

/// One step of the scaler counts: whether the unit counts and whether the walk passes it.
void countStep(const EBUFFER& e, short outlet, bool up, int& count, bool& pass)
{
    pass = true;
    switch (e.type) {
    case Valve:
        pass = !(param(e, 5) == 0.0f && iparam(e, 2) != 0);
        return;
    case Pump:
        if (iparam(e, 24) > 0 && (up || (outlet > 0 && (nodeBelow(outlet) || iparam(e, 40) == 1))))
            ++count;
        return;
    case Compressor:
        if (iparam(e, 2) == 4 ||
            (iparam(e, 2) == 5 &&
             (up || (outlet > 0 && (nodeBelow(outlet) || iparam(e, 35) == 1)))))
            ++count;
        return;
    case Pipe:
        if (iparam(e, 9) == 5 || count > 0)
            ++count;
        return;
    case ControlValve:
        if (iparam(e, 20) == 1 || (param(e, 10) > 0.0f && dynamicRun()))
            ++count;
        return;
    default:
        pass = oneOf(e.type, {7, 13, 15, 18, 52, 53, 54, 57, 59, 61});
    }
}

} // namespace

void CountDownStreamScaler(short stream, int* count)
{
    if (!count)
        return;
    *count = 0;
    walk(stream, true, [count](const EBUFFER& e, short s) {
        const short out = pairedOutlet(e, s);
        bool pass = false;
        countStep(e, out, false, *count, pass);
        return pass ? goOn(out) : stopWith();
    });
}

void CountUpStreamScaler(short stream, int* count)
{
    if (!count)
        return;
    *count = 0;
    walk(stream, false, [count](const EBUFFER& e, short s) {
        if (e.type == Node)
            return stopWith();
        short in = connection(e, 1);
        if (e.type == Exchanger || e.type == MultiExchanger) {
            if (!sideBySide(e, s))
                return stopWith();
            in = pairedInlet(e, s);
        }
        bool pass = false;
        countStep(e, s, true, *count, pass);
        return pass ? goOn(in) : stopWith();
    });
}

int CountUpDownScaler(short stream)
{
    int up = 0, down = 0;
    CountUpStreamScaler(stream, &up);
    CountDownStreamScaler(stream, &down);
    return up + down;
}

void EstimateStreamScaler(short stream, int* count)
{
    if (!count)
        return;
    *count = 0;
    walk(stream, true, [count](const EBUFFER& e, short s) {
        if (e.type == Pipe || e.type == ControlValve)
            ++*count;
        else if (!oneOf(e.type, {7, 13, 15, 18, 52, 53, 54, 57, 59, 61}))
            return stopWith();
        return goOn(pairedOutlet(e, s));
    });
}

short IsUnitBetweenNodes(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e) ||
        !oneOf(e.type, {ControlValve, Pipe, Pump, Compressor, Expander}))
        return 0;
    const short in = short(std::abs(e.streams[0])), out = short(std::abs(e.streams[1]));
    return GetDownStreamNode(out) > 0 && GetUpStreamNode(in) > 0 ? 1 : 0;
}

short UpdatePipeElevation(short unit)
{
    if (unit < 1)
        return 1;
    EBUFFER e;
    const int status = Get_Unit_Rec(&e, unit);
    if (status != 0 || e.type != Pipe)
        return short(status);
    const short up = GetUpStreamNode(e.streams[0]);
    const short down = GetDownStreamNode(short(-e.streams[1]));
    EBUFFER u, d;
    if (up > 0 && down > 0 && tav::findUnitRec(up, u) && tav::findUnitRec(down, d)) {
        setParam(e, 7, param(d, 8) - param(u, 8));
        Put_Unit_Rec(&e, unit);
    }
    return 0;
}
