// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude tower's input record and the pseudo-components of a job description.
#include "tools/tavjob/CrudeInput.h"

#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/casefiles.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/props/CrudeProperties.h"
#include "engine/thermo/CompRecords.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "tools/tavjob/Quantities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

namespace tav::jobtool {

namespace {

[[noreturn]] void bad(const LineFault& fail, const std::string& what)
{
    fail(what);
    throw Error("crude tower", what); // not reached: the fault throws
}

double numberOf(const std::string& token, const LineFault& fail)
{
    double v = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(v))
        bad(fail, "\"" + token + "\" is not a number");
    return v;
}

/// What the value of a crude statement's key measures (its engineering-unit code; `index` the
/// place among the key's values), so that it may be given with a unit: 0 for a plain number (a
/// stage, a count, a mode, a fraction, a target whose quantity its mode decides).
short keyQuantity(const std::string& key, std::size_t index)
{
    static const std::map<std::string, short> codes = {
        {"pressure", Pressure},     {"drop", DeltaP},       {"temperature", Temperature},
        {"subcooled", Temperature}, {"top", Temperature},   {"bottom", Temperature},
        {"change", DeltaT},         {"duty", HeatRate},     {"distillate", MoleRate},
        {"reflux", MoleRate},       {"liquid", MoleRate},   {"vapour", MoleRate},
        {"rate", MoleRate},         {"estimate", MoleRate}, {"mass", MassRate}};
    if (key == "steam") // rate, temperature, pressure
        return index == 0 ? short(MoleRate) : index == 1 ? short(Temperature) : short(Pressure);
    const auto it = codes.find(key);
    return it == codes.end() ? short(0) : it->second;
}

/// A value of a crude statement: a plain number in the program's internal unit (R, psia, psi,
/// lbmol/h, lb/h, Btu/h), or for a quantity (`code` above 0) a number with its unit ("150C",
/// "2bar", "500kmol/h"), converted.
double valueOf(const std::string& token, short code, const LineFault& fail)
{
    Quantity q;
    if (code <= 0 || !splitQuantity(token, q) || q.unit.empty())
        return numberOf(token, fail);
    double v = 0.0;
    std::string why;
    if (!toInternal(q, code, 0.0, v, why))
        bad(fail, why);
    return v;
}

int wholeOf(const std::string& token, const LineFault& fail, int lo, int hi, const char* what)
{
    const double v = numberOf(token, fail);
    if (v != std::floor(v) || v < lo || v > hi)
        bad(fail, std::string(what) + " \"" + token + "\" is not a whole number from " +
                      std::to_string(lo) + " to " + std::to_string(hi));
    return int(v);
}

/// The record under construction.
class Record
{
public:
    explicit Record(CrudeInput& in)
        : m_in(in)
    {}
    void put(std::size_t offset, double v)
    {
        const float f = float(v);
        std::memcpy(m_in.bytes.data() + offset, &f, 4);
    }
    double get(std::size_t offset) const
    {
        float f = 0;
        std::memcpy(&f, m_in.bytes.data() + offset, 4);
        return f;
    }
    std::int16_t count(std::size_t offset) const
    {
        std::int16_t v = 0;
        std::memcpy(&v, m_in.bytes.data() + offset, 2);
        return v;
    }
    /// The next entry of a counted list (at most 10); its index.
    int next(std::size_t offset, const LineFault& fail, const char* what)
    {
        const std::int16_t n = count(offset);
        if (n >= 10)
            bad(fail, std::string("a crude tower has at most 10 ") + what);
        const std::int16_t m = std::int16_t(n + 1);
        std::memcpy(m_in.bytes.data() + offset, &m, 2);
        return n;
    }

private:
    CrudeInput& m_in;
};

/// Pairs "key value" after the positional words; each key the statement knows sets its field.
/// Keys with more values take them in order.
struct Keys
{
    std::map<std::string, std::vector<double>> values;
    bool has(const std::string& k) const { return values.count(k) != 0; }
    double operator()(const std::string& k, std::size_t i = 0) const { return values.at(k).at(i); }
};

Keys keys(const std::vector<std::string>& w,
          std::size_t from,
          const std::map<std::string, int>& known,
          const LineFault& fail)
{
    Keys k;
    for (std::size_t i = from; i < w.size();) {
        const auto it = known.find(w[i]);
        if (it == known.end()) {
            std::string list;
            for (const auto& [name, count] : known)
                list += (list.empty() ? "" : ", ") + name;
            bad(fail, "\"" + w[i] + "\" is not one of " + list);
        }
        if (k.has(w[i]))
            bad(fail, "\"" + w[i] + "\" is given twice");
        std::vector<double>& v = k.values[w[i]];
        for (int n = 0; n < it->second; ++n) {
            if (i + 1 + std::size_t(n) >= w.size())
                bad(fail, "\"" + w[i] + "\" needs " + std::to_string(it->second) + " value(s)");
            v.push_back(
                valueOf(w[i + 1 + std::size_t(n)], keyQuantity(w[i], std::size_t(n)), fail));
        }
        i += 1 + std::size_t(it->second);
    }
    return k;
}

/// A target "target MODE VALUE" with its first and second index and second value: the value
/// goes to the place of its mode, the indexes and second value to theirs.
void putTarget(Record& r,
               const Keys& k,
               std::size_t first,
               int modes,
               std::size_t index1,
               std::size_t index2,
               std::size_t value2,
               const LineFault& fail)
{
    if (!k.has("target"))
        return;
    const double mode = k("target", 0);
    if (mode != std::floor(mode) || mode < 1 || mode > modes)
        bad(fail, "target mode " + std::to_string(mode) + " is not 1 to " + std::to_string(modes));
    r.put(first + 4 * std::size_t(mode - 1), k("target", 1));
    if (k.has("components")) {
        if (index1)
            r.put(index1, k("components", 0));
        if (index2)
            r.put(index2, k("components", 1));
    }
    if (k.has("component") && index1)
        r.put(index1, k("component"));
    if (k.has("percent") && value2)
        r.put(value2, k("percent"));
}

} // namespace

void readCrudeStatement(const std::vector<std::string>& w,
                        std::vector<CrudeInput>& inputs,
                        const LineFault& fail)
{
    if (w.size() < 3)
        bad(fail, "\"crude\" needs the unit and what it describes (column, feed, steam, "
                  "condenser, reboiler, stripper, pumparound, heater, product, target, decant)");
    const int unit = wholeOf(w[1], fail, 1, 32000, "unit");
    auto found = std::find_if(inputs.begin(), inputs.end(),
                              [&](const CrudeInput& c) { return c.unit == unit; });
    if (found == inputs.end()) {
        inputs.push_back({});
        inputs.back().unit = short(unit);
        found = inputs.end() - 1;
    }
    CrudeInput& in = *found;
    Record r(in);
    const std::string& part = w[2];
    if (part == "column") {
        const Keys k = keys(w, 3,
                            {{"stages", 1},
                             {"pressure", 1},
                             {"drop", 1},
                             {"reload", 1},
                             {"iterations", 1},
                             {"damping", 1},
                             {"tolerance", 1},
                             {"trace", 1}},
                            fail);
        if (!k.has("stages"))
            bad(fail, "\"crude U column\" needs \"stages N\"");
        const double stages = k("stages");
        if (stages != std::floor(stages) || stages < 2 || stages > 500)
            bad(fail, "a crude tower's main column has 2 to 500 stages");
        r.put(10, stages);
        const std::pair<const char*, std::size_t> fields[] = {
            {"pressure", 14},  {"drop", 18},        {"reload", 5074}, {"iterations", 5070},
            {"damping", 5066}, {"tolerance", 5054}, {"trace", 5078}};
        for (const auto& [key, offset] : fields)
            if (k.has(key))
                r.put(offset, k(key));
    } else if (part == "feed") {
        if (w.size() < 4 || w.size() > 13)
            bad(fail, "\"crude U feed\" takes the stage of each inlet in order (1 to 10)");
        for (std::size_t i = 3; i < w.size(); ++i)
            r.put(34 + 4 * (i - 3), wholeOf(w[i], fail, 0, 500, "feed stage"));
    } else if (part == "steam") {
        if (w.size() != 6)
            bad(fail, "\"crude U steam\" takes the rate, temperature and pressure");
        r.put(22, valueOf(w[3], MoleRate, fail));
        r.put(26, valueOf(w[4], Temperature, fail));
        r.put(30, valueOf(w[5], Pressure, fail));
    } else if (part == "condenser") {
        static const std::map<std::string, int> types = {
            {"total", 0}, {"partial", 1}, {"total-decant", 2}, {"partial-decant", 3}};
        if (w.size() < 4 || !types.count(w[3]))
            bad(fail, "\"crude U condenser\" needs its kind: total, partial, total-decant or "
                      "partial-decant");
        const Keys k = keys(w, 4,
                            {{"pressure", 1},
                             {"distillate", 1},
                             {"reflux", 1},
                             {"temperature", 1},
                             {"subcooled", 1},
                             {"target", 2},
                             {"components", 2},
                             {"percent", 1}},
                            fail);
        r.put(94, 1.0);
        r.put(74, types.at(w[3]));
        const std::pair<const char*, std::size_t> fields[] = {{"pressure", 78},
                                                              {"distillate", 82},
                                                              {"reflux", 86},
                                                              {"temperature", 90},
                                                              {"subcooled", 206}};
        for (const auto& [key, offset] : fields)
            if (k.has(key))
                r.put(offset, k(key));
        putTarget(r, k, 98, 24, 194, 198, 202, fail);
    } else if (part == "reboiler") {
        const Keys k = keys(
            w, 3, {{"temperature", 1}, {"target", 2}, {"components", 2}, {"percent", 1}}, fail);
        r.put(214, 1.0);
        if (k.has("temperature"))
            r.put(210, k("temperature"));
        putTarget(r, k, 218, 23, 314, 318, 322, fail);
    } else if (part == "stripper") {
        if (w.size() < 4)
            bad(fail, "\"crude U stripper\" needs its number of stages");
        const int s = r.next(0, fail, "side strippers");
        const std::size_t b = 330 + 100 * std::size_t(s);
        r.put(b, wholeOf(w[3], fail, 1, 100, "stripper stages"));
        const Keys k = keys(w, 4,
                            {{"draw", 1},
                             {"return", 1},
                             {"pressure", 1},
                             {"drop", 1},
                             {"duty", 1},
                             {"target", 2},
                             {"component", 1},
                             {"percent", 1},
                             {"steam", 3},
                             {"liquid", 1},
                             {"vapour", 1},
                             {"top", 1},
                             {"bottom", 1}},
                            fail);
        if (!k.has("draw") || !k.has("return"))
            bad(fail, "a side stripper needs its \"draw\" and \"return\" stages");
        const std::pair<const char*, std::size_t> fields[] = {
            {"draw", 4},    {"return", 8},  {"pressure", 12}, {"drop", 16},  {"duty", 20},
            {"liquid", 80}, {"vapour", 84}, {"top", 88},      {"bottom", 92}};
        for (const auto& [key, offset] : fields)
            if (k.has(key))
                r.put(b + offset, k(key));
        if (k.has("steam"))
            for (std::size_t i = 0; i < 3; ++i)
                r.put(b + 68 + 4 * i, k("steam", i));
        putTarget(r, k, b + 24, 9, b + 60, 0, b + 64, fail);
    } else if (part == "pumparound") {
        const int p = r.next(2, fail, "pumparounds");
        const std::size_t b = 1330 + 64 * std::size_t(p);
        std::vector<std::string> words = w;
        bool vapour = false;
        if (std::find(words.begin() + 3, words.end(), "vapour") != words.end()) {
            vapour = true;
            words.erase(std::find(words.begin() + 3, words.end(), "vapour"));
        }
        const Keys k = keys(words, 3,
                            {{"draw", 1},
                             {"return", 1},
                             {"rate", 1},
                             {"volume", 1},
                             {"ratio", 1},
                             {"mass", 1},
                             {"duty", 1},
                             {"temperature", 1},
                             {"change", 1},
                             {"estimate", 1}},
                            fail);
        if (!k.has("draw") || !k.has("return"))
            bad(fail, "a pumparound needs its \"draw\" and \"return\" stages");
        r.put(b + 8, vapour ? 1.0 : 0.0);
        const std::pair<const char*, std::size_t> fields[] = {
            {"draw", 0},  {"return", 4}, {"rate", 12},        {"volume", 16}, {"ratio", 20},
            {"mass", 24}, {"duty", 36},  {"temperature", 40}, {"change", 44}, {"estimate", 56}};
        for (const auto& [key, offset] : fields)
            if (k.has(key))
                r.put(b + offset, k(key));
    } else if (part == "heater") {
        if (w.size() != 5)
            bad(fail, "\"crude U heater\" takes the stage and the duty (0: from the stage)");
        const int h = r.next(4, fail, "heaters and coolers");
        const std::size_t b = 1970 + 20 * std::size_t(h);
        r.put(b, wholeOf(w[3], fail, 1, 500, "heater stage"));
        r.put(b + 4, valueOf(w[4], HeatRate, fail));
    } else if (part == "product") {
        if (w.size() < 5 || (w[4] != "liquid" && w[4] != "vapour"))
            bad(fail, "\"crude U product\" takes the stage, then liquid or vapour");
        const int d = r.next(6, fail, "side products");
        const std::size_t b = 2170 + 88 * std::size_t(d);
        r.put(b, wholeOf(w[3], fail, 1, 500, "product stage"));
        r.put(b + 4, w[4] == "vapour" ? 1.0 : 0.0);
        const Keys k =
            keys(w, 5, {{"target", 2}, {"component", 1}, {"percent", 1}, {"estimate", 1}}, fail);
        if (k.has("estimate"))
            r.put(b + 80, k("estimate"));
        putTarget(r, k, b + 8, 16, b + 72, 0, b + 76, fail);
    } else if (part == "target") {
        if (w.size() < 4)
            bad(fail, "\"crude U target\" takes the stage, then \"target MODE VALUE\"");
        const int stage = wholeOf(w[3], fail, 1, 500, "target stage");
        int g = -1;
        for (int k = 0; k < in.groups; ++k)
            if (int(r.get(3046 + 200 * std::size_t(k))) == stage)
                g = k;
        if (g < 0) {
            g = r.next(8, fail, "stage target groups");
            in.groups = g + 1;
        }
        const std::size_t b = 3046 + 200 * std::size_t(g);
        r.put(b, stage);
        const Keys k = keys(w, 4, {{"target", 2}, {"components", 2}, {"percent", 1}}, fail);
        if (!k.has("target"))
            bad(fail, "\"crude U target\" needs \"target MODE VALUE\"");
        // Modes 1 to 21 have the places 1 to 21, modes 22 to 28 the places 25 to 31.
        const double mode = k("target", 0);
        if (mode != std::floor(mode) || mode < 1 || mode > 28)
            bad(fail, "a stage target's mode must be 1 to 28");
        const int place = mode <= 21 ? int(mode) : int(mode) + 3;
        r.put(b + 4 * std::size_t(place), k("target", 1));
        if (k.has("components")) {
            r.put(b + 88, k("components", 0));
            r.put(b + 92, k("components", 1));
        }
        if (k.has("percent"))
            r.put(b + 96, k("percent"));
    } else if (part == "decant") {
        if (w.size() < 4 || w.size() > 13)
            bad(fail, "\"crude U decant\" takes 1 to 10 stages");
        for (std::size_t i = 3; i < w.size(); ++i)
            r.put(5090 + 4 * (i - 3), wholeOf(w[i], fail, 1, 500, "decant stage"));
    } else {
        bad(fail, "\"" + part +
                      "\" is not column, feed, steam, condenser, reboiler, stripper, pumparound, "
                      "heater, product, target or decant");
    }
}

void readPseudoStatement(const std::vector<std::string>& w,
                         std::vector<PseudoComponent>& pseudos,
                         const LineFault& fail)
{
    if (w.size() < 6)
        bad(fail, "\"pseudo\" takes a name, \"nbp T\" and \"sg S\" or \"api A\"");
    if (pseudos.size() >= 500)
        bad(fail, "a job has at most 500 pseudo-components");
    PseudoComponent p;
    p.name = w[1].substr(0, 15);
    p.id = short(5001 + pseudos.size());
    const Keys k = keys(w, 2, {{"nbp", 1}, {"sg", 1}, {"api", 1}, {"mw", 1}, {"sulfur", 1}}, fail);
    if (!k.has("nbp") || (k.has("sg") == k.has("api")))
        bad(fail, "a pseudo-component needs \"nbp T\" and one of \"sg S\" or \"api A\"");
    p.nbp = k("nbp");
    p.sg = k.has("sg") ? k("sg") : 141.5 / (k("api") + 131.5);
    p.mw = k.has("mw") ? k("mw") : 0.0;
    p.sulfur = k.has("sulfur") ? k("sulfur") : 0.0;
    if (!(p.nbp > 459.67 && p.nbp < 2500.0))
        bad(fail, "the boiling point of pseudo-component " + p.name +
                      " must lie between 459.67 and 2500 R");
    if (!(p.sg > 0.3 && p.sg < 1.5))
        bad(fail,
            "the specific gravity of pseudo-component " + p.name + " must lie between 0.3 and 1.5");
    if (p.mw < 0.0)
        bad(fail, "the molecular weight of pseudo-component " + p.name + " is negative");
    pseudos.push_back(p);
}

void writePseudoComponents(const std::vector<PseudoComponent>& pseudos,
                           const std::string& folder,
                           const std::string& jobName)
{
    if (pseudos.empty())
        return;
    // The job's own database (its pseudo-components) lies in the job folder under the job's
    // code, where the program looks for it when it opens the job.
    DeleteCOMPDB();
    auto& env = tav::compdb::environmentOverrides();
    env.job = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    env.caseCode = jobName;
    env.authority = std::max(env.authority.value_or(0), 1);
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    if (!db || !db->SystemPPExists())
        throw Error(folder, "the component database cannot be opened for the job");
    Prepare_COMPDB();
    for (const PseudoComponent& p : pseudos) {
        CP_RECORD cp {};
        CHEMC_RECORD chem {};
        COMP_MISC other {};
        ION_DATA ion {};
        const double tb = p.nbp - 459.67; // F
        const double api = 141.5 / p.sg - 131.5;
        float mw = float(p.mw), tc = 0, pc = 0, omega = 0;
        if (!(mw > 0.0f))
            mwcorr(1, tb, api, &mw);
        tccorr(1, tb, api, &tc);
        pccorr(1, tb, api, &pc);
        const double kw = std::cbrt(p.nbp) / p.sg;
        omgcorr(1, tb, tc, pc, kw, &omega);
        float out[6] = {};
        ::misc(tb, mw, api, tc, pc, kw, out);
        cp.mw = mw;
        cp.tc = tc + 459.67f;
        cp.pc = pc;
        cp.vc = out[0];
        cp.solpar = out[1];
        cp.lvc = out[2];
        cp.ighc[0] = out[3];
        cp.ighc[1] = out[4];
        cp.ighc[2] = out[5];
        cp.omega = omega;
        cp.tb = float(p.nbp);
        cp.mabp = float(p.nbp);
        cp.sg = float(p.sg);
        cp.api = float(api);
        cp.watsonk = float(kw);
        std::memcpy(cp.name, p.name.data(), std::min<std::size_t>(p.name.size(), 15));
        // Beyond the critical-pressure correlation's data the run warns of it too.
        if (const std::string beyond =
                pseudoCriticalsBeyondCorrelation(tb, api, double(pc), double(omega));
            !beyond.empty())
            std::fprintf(stderr, "tavjob: warning: pseudo-component %s: %s\n", p.name.c_str(),
                         beyond.c_str());
        if (!(cp.mw > 0.0f) || !(cp.tc > cp.tb) || !(cp.pc > 0.0f))
            throw Error(folder, "pseudo-component " + p.name +
                                    ": the correlations give no critical constants");
        if (Write_PP_Data(&cp, &chem, &other, &ion, p.id) != p.id ||
            !db->ComponentExists(unsigned(p.id)))
            throw Error(folder, "pseudo-component " + p.name + " cannot be written");
    }
    CloseOut_COMPDB();
}

void writePseudoAssays(const std::vector<PseudoComponent>& pseudos, const std::string& folder)
{
    if (pseudos.empty())
        return;
    const std::string path =
        (folder.empty() || folder.back() == '/' ? folder : folder + "/") + "$NCOM.INP";
    std::vector<unsigned char> bytes;
    for (const PseudoComponent& p : pseudos) {
        CRUDE_PROP rec {};
        rec.v[CRUDE_PROP::Sulfur] = float(p.sulfur);
        const std::size_t at = std::size_t(p.id - 5001) * sizeof(CRUDE_PROP);
        if (bytes.size() < at + sizeof rec)
            bytes.resize(at + sizeof rec, 0);
        std::memcpy(bytes.data() + at, &rec, sizeof rec);
    }
    std::FILE* f = tav::openFileToWrite(path, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        if (f)
            tav::closeWrittenFile(f);
        throw Error(path, "the pseudo-components' assay records cannot be written");
    }
    if (tav::closeWrittenFile(f) != 0)
        throw Error(path, "the pseudo-components' assay records cannot be written");
}

void writeCrudeInputs(const std::vector<CrudeInput>& inputs, const std::string& folder)
{
    for (const CrudeInput& c : inputs) {
        std::FILE* f = KVDIRreplace(c.unit, "C", "wb");
        bool ok = f != nullptr;
        if (f) {
            ok = std::fwrite(c.bytes.data(), 1, c.bytes.size(), f) == c.bytes.size();
            ok = tav::closeWrittenFile(f) == 0 && ok;
        }
        if (!ok)
            throw Error(folder, "the input record of crude tower " + std::to_string(c.unit) +
                                    " cannot be written");
    }
}

} // namespace tav::jobtool
