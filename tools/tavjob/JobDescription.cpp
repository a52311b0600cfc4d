// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading a job description and writing its job folder.
#include "tools/tavjob/JobDescription.h"

#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/ReportSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "tools/tavjob/JobDrawing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tav::jobtool {

namespace {

class LineError
{
public:
    LineError(std::string path, int line)
        : m_path(std::move(path))
        , m_line(line)
    {}
    [[noreturn]] void fail(const std::string& what) const
    {
        throw Error(m_path + ", line " + std::to_string(m_line), what);
    }

private:
    std::string m_path;
    int m_line;
};

double number(const std::string& token, const LineError& where)
{
    double v = 0.0;
    const char* begin = token.data();
    if (!token.empty() && token[0] == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, token.data() + token.size(), v);
    if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(v))
        where.fail("\"" + token + "\" is not a number");
    return v;
}

short id(const std::string& token, const LineError& where, const char* what)
{
    const double v = number(token, where);
    if (v < 1 || v > 32000 || v != double(short(v)))
        where.fail(std::string(what) + " \"" + token + "\" is not an id from 1 to 32000");
    return short(v);
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// A value with an optional unit suffix, converted to the internal unit.
double temperature(const std::string& token, const LineError& where)
{
    const std::string t = upper(token);
    auto valueOf = [&](std::size_t cut) {
        return number(token.substr(0, token.size() - cut), where);
    };
    if (t.size() > 1 && t.back() == 'K')
        return valueOf(1) * 1.8;
    if (t.size() > 1 && t.back() == 'C')
        return (valueOf(1) + 273.15) * 1.8;
    if (t.size() > 1 && t.back() == 'F')
        return valueOf(1) + 459.67;
    if (t.size() > 1 && t.back() == 'R')
        return valueOf(1);
    return number(token, where);
}

double pressure(const std::string& token, const LineError& where)
{
    const std::string t = upper(token);
    auto ends = [&](const char* suffix) {
        const std::size_t n = std::strlen(suffix);
        return t.size() > n && t.compare(t.size() - n, n, suffix) == 0;
    };
    auto valueOf = [&](std::size_t cut) {
        return number(token.substr(0, token.size() - cut), where);
    };
    if (ends("PSIA"))
        return valueOf(4);
    if (ends("KPA"))
        return valueOf(3) / 6.894757293168;
    if (ends("BAR"))
        return valueOf(3) / 0.06894757293168;
    if (ends("ATM"))
        return valueOf(3) * 14.69594878;
    return number(token, where);
}

short unitType(const std::string& token, const LineError& where)
{
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0]))) {
        const double v = number(token, where);
        if (v < 1 || v > 157 || v != double(short(v)))
            where.fail("unit type \"" + token + "\" is not a type from 1 to 157");
        return short(v);
    }
    const std::string code = upper(token);
    for (short t = 1; t < 158; ++t)
        if (code == std::string(neqname[t], strnlen(neqname[t], 4)))
            return t;
    where.fail("unit type \"" + token + "\" is not a known type code");
}

} // namespace

JobDescription readDescription(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw Error(path, "the job description cannot be read");
    JobDescription job;
    std::string line;
    int number_ = 0;
    while (std::getline(in, line)) {
        ++number_;
        const LineError where(path, number_);
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        const std::string key = w[0];
        if (key == "job") {
            if (w.size() != 2 || w[1].size() > 60)
                where.fail("\"job\" takes one name of at most 60 characters");
            for (char c : w[1])
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
                    where.fail("the job name may hold letters, digits, '_' and '-' only");
            job.name = w[1];
        } else if (key == "components") {
            if (w.size() < 2 || w.size() > 201)
                where.fail("\"components\" takes 1 to 200 database ids");
            for (std::size_t i = 1; i < w.size(); ++i) {
                const short c = id(w[i], where, "component");
                if (std::find(job.components.begin(), job.components.end(), c) !=
                    job.components.end())
                    where.fail("component " + w[i] + " is listed twice");
                job.components.push_back(c);
            }
        } else if (key == "model") {
            if (w.size() != 3)
                where.fail("\"model\" takes the K-value and the enthalpy model code");
            const double k = number(w[1], where), h = number(w[2], where);
            if (k != std::trunc(k) || !knownKValueModel(wholeOr<long>(k, -1)))
                where.fail("K-value model code \"" + w[1] + "\" is not a model of this program");
            if (h != std::trunc(h) || !knownEnthalpyModel(wholeOr<long>(h, -1)))
                where.fail("enthalpy model code \"" + w[2] + "\" is not a model of this program");
            job.kModel = short(k);
            job.hModel = short(h);
        } else if (key == "threephase") {
            if (w.size() > 2 || (w.size() == 2 && w[1] != "freewater"))
                where.fail("\"threephase\" takes nothing or the word \"freewater\"");
            job.threePhase = true;
            job.threePhaseFreeWater = w.size() == 2;
        } else if (key == "stream") {
            FeedStream f;
            if (w.size() < 2)
                where.fail("\"stream\" needs its id");
            f.id = id(w[1], where, "stream");
            std::size_t i = 2;
            while (i < w.size()) {
                if (w[i] == "T" && i + 1 < w.size()) {
                    f.temperature = temperature(w[i + 1], where);
                    i += 2;
                } else if (w[i] == "P" && i + 1 < w.size()) {
                    f.pressure = pressure(w[i + 1], where);
                    i += 2;
                } else if (w[i] == "flows") {
                    for (++i; i < w.size(); ++i) {
                        f.flows.push_back(number(w[i], where));
                        if (f.flows.back() < 0.0)
                            where.fail("flow \"" + w[i] + "\" is negative");
                    }
                } else {
                    where.fail("\"" + w[i] + "\" is not T, P or flows");
                }
            }
            if (!(f.temperature > 0) || !(f.pressure > 0))
                where.fail("a feed stream needs a temperature and a pressure above 0");
            if (f.flows.size() != job.components.size())
                where.fail("a feed stream needs one flow per component (components come first)");
            for (const FeedStream& other : job.feeds)
                if (other.id == f.id)
                    where.fail("stream " + std::to_string(f.id) + " is given twice");
            job.feeds.push_back(f);
        } else if (key == "unit") {
            UnitOperation u;
            if (w.size() < 3)
                where.fail("\"unit\" needs its id and its type");
            u.id = id(w[1], where, "unit");
            u.type = unitType(w[2], where);
            std::vector<short>* side = nullptr;
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (w[i] == "in") {
                    side = &u.inlets;
                } else if (w[i] == "out") {
                    side = &u.outlets;
                } else if (w[i] == "set") {
                    side = nullptr;
                    for (++i; i < w.size(); ++i) {
                        const auto eq = w[i].find('=');
                        if (eq == std::string::npos)
                            where.fail("parameter \"" + w[i] + "\" is not number=value");
                        const double p = number(w[i].substr(0, eq), where);
                        if (p < 2 || p > 250 || p != double(int(p)))
                            where.fail("parameter number \"" + w[i] + "\" is not 2 to 250");
                        u.parameters.emplace_back(int(p), number(w[i].substr(eq + 1), where));
                    }
                } else if (w[i] == "label" && i + 1 < w.size()) {
                    u.label = w[++i].substr(0, 12);
                } else if (side) {
                    side->push_back(id(w[i], where, "stream"));
                } else {
                    where.fail("\"" + w[i] + "\" is not in, out, set or label");
                }
            }
            if (u.inlets.size() + u.outlets.size() > 14)
                where.fail("a unit has at most 14 connections");
            for (const UnitOperation& other : job.units)
                if (other.id == u.id)
                    where.fail("unit " + std::to_string(u.id) + " is given twice");
            job.units.push_back(u);
        } else if (key == "cut") {
            if (w.size() < 2)
                where.fail("\"cut\" needs at least one stream id");
            for (std::size_t i = 1; i < w.size(); ++i)
                job.cutStreams.push_back(id(w[i], where, "cut stream"));
            if (job.cutStreams.size() > 100)
                where.fail("a job has at most 100 cut streams");
        } else if (key == "report") {
            ReportChoice& r = job.report;
            r.given = true;
            std::vector<short>* list = nullptr;
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "streams" || w[i] == "units" || w[i] == "bases") {
                    list = w[i] == "streams" ? &r.streams : w[i] == "units" ? &r.units : &r.bases;
                    list->clear();
                    if (list != &r.bases)
                        (list == &r.streams ? r.allStreams : r.allUnits) = false;
                } else if (w[i] == "all" && list && list != &r.bases) {
                    (list == &r.streams ? r.allStreams : r.allUnits) = true;
                } else if (list == &r.bases) {
                    const double b = number(w[i], where);
                    if (b < 1 || b > 12 || b != double(short(b)))
                        where.fail("composition basis \"" + w[i] + "\" is not 1 to 12");
                    r.bases.push_back(short(b));
                } else if (list) {
                    list->push_back(id(w[i], where, list == &r.streams ? "stream" : "unit"));
                    if (list->size() > 50)
                        where.fail("a report lists at most 50 streams and 50 units");
                } else {
                    where.fail("\"" + w[i] + "\" is not streams, units or bases");
                }
            }
        } else {
            where.fail("\"" + key +
                       "\" is not job, components, model, stream, unit, cut or report");
        }
    }
    if (job.name.empty())
        throw Error(path, "the description names no job (\"job NAME\")");
    if (job.components.empty())
        throw Error(path, "the description lists no components");
    return job;
}

void writeJob(const JobDescription& job, const std::string& folder)
{
    if (!directoryExists(folder) && !createDirectory(folder))
        throw Error(folder, "the job folder cannot be made");
    // Every component must be in the database: the component load would make up a missing one.
    if (PPDataBase* db = GetCOMPDB())
        for (short c : job.components)
            if (!db->ComponentExists(unsigned(c)))
                throw Error(folder, "component " + std::to_string(c) +
                                        " is not in the system component database");
    talk_shutdown();
    talk_infile((folder + "/" + job.name).c_str());
    talk_startup();
    if (jobRefused()) {
        // The folder holds a job whose files cannot be read: it is left as it is.
        talk_shutdown();
        throw Error(folder, "the job files in the folder cannot be read; the folder was left as "
                            "it was");
    }

    nc = short(job.components.size());
    std::copy(job.components.begin(), job.components.end(), idcom);
    modek = job.kModel;
    modeh = job.hModel;
    // The engine's default of free water, whatever a job written earlier into the folder held.
    imms = 1;
    dbase(0, -1);
    // An activity-coefficient model describes water in the liquid itself: the job keeps water
    // miscible, as choosing such a model does in the program. With the engine's default of free
    // water every water-bearing liquid would boil where the vapour pressures of water and of the
    // dry liquid add up to the pressure, whatever its composition.
    if (k_act != 0)
        imms = 0;
    // The three-phase option describes water in the model's two liquids unless asked to keep the
    // free water.
    i3pf = job.threePhase ? 1 : 0;
    if (job.threePhase && !job.threePhaseFreeWater)
        imms = 0;
    for (short i = 0; i < nc; ++i)
        if (cmp[i] == nullptr || cmp[i]->mw <= 0.0f)
            throw Error(folder, "component " + std::to_string(idcom[i]) +
                                    " is not in the system component database");

    for (const UnitOperation& u : job.units) {
        short conns[14] = {};
        int k = 0;
        for (short s : u.inlets)
            conns[k++] = s;
        for (short s : u.outlets)
            conns[k++] = short(-s);
        if (Install_UOP(u.id, u.type, conns) != 0)
            throw Error(folder, "unit " + std::to_string(u.id) + " cannot be installed");
        EBUFFER e;
        Get_Unit_Rec(&e, u.id);
        for (const auto& [p, v] : u.parameters)
            e.params[p - 1] = float(v);
        std::memset(e.label, 0, sizeof e.label);
        std::memcpy(e.label, u.label.data(), std::min(u.label.size(), sizeof e.label));
        Put_Unit_Rec(&e, u.id);
    }
    for (const FeedStream& f : job.feeds) {
        SBUFFER s;
        Get_Stream_Rec(&s, f.id);
        float feed[200] = {};
        double total = 0.0;
        for (std::size_t i = 0; i < f.flows.size(); ++i) {
            feed[i] = float(f.flows[i]);
            total += f.flows[i];
        }
        float V[200], L[200], K[200], species[200] = {};
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
        // A given feed enthalpy of 0 would leave the enthalpies out; any other value has them.
        if (MDL_tpflash(feed, 10.0, f.temperature, f.pressure, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                        K, &dH, species) != 0)
            throw Error(folder, "feed stream " + std::to_string(f.id) + " cannot be flashed");
        for (int i = 0; i < nc; ++i)
            s.comp_flow[i] = feed[i];
        s.total_flow = float(total);
        s.temperature = float(f.temperature);
        s.pressure = float(f.pressure);
        s.vapor_fraction = vf;
        s.enthalpy = Ht;
        s.origin = 1;
        s.temp_given = 1;
        s.pres_given = 1;
        s.flashed = 1;
        Put_Stream_Rec(&s, f.id);
    }
    cuts.count = short(job.cutStreams.size());
    std::copy(job.cutStreams.begin(), job.cutStreams.end(), cuts.ids);
    if (job.report.given) {
        // The report settings start from their defaults; the description chooses the streams,
        // the units and the composition bases.
        using namespace tav::report;
        REPORT_SET r {};
        set_report_defaults(&r);
        const ReportChoice& c = job.report;
        set(r, AllStreams, c.allStreams ? 1 : 0);
        for (std::size_t k = 0; k < c.streams.size(); ++k)
            set(r, 2 + 2 * int(k), c.streams[k]);
        set(r, 104, short(c.streams.size()));
        set(r, AllUnits, c.allUnits ? 1 : 0);
        for (std::size_t k = 0; k < c.units.size(); ++k)
            set(r, 108 + 2 * int(k), c.units[k]);
        set(r, 210, short(c.units.size()));
        if (!c.bases.empty()) {
            std::fill_n(r.bytes + CompositionBlocks, 12, 0);
            for (short b : c.bases)
                r.bytes[CompositionBlocks - 1 + b] = 1;
        }
        set(r, SheetColumns, 100);
        if (!saveReportSettings(infile, r))
            throw Error(folder, "the report settings cannot be written");
    }
    drawJob(job, folder);
    talk_shutdown(); // writes the settings files, the side file and the record files
    if (tav::lastJobSaveFailures() != 0)
        throw Error(folder, "the job files cannot be written");
}

} // namespace tav::jobtool
