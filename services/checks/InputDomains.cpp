// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's tables of the unit parameters beside the label files and of every parameter's
/// quantity and domain, and the test of a unit record against them.
#include "services/checks/InputDomains.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "services/network/CalcOrder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace tav::checks {

namespace {

/// A quantity's name with its article as it is spoken: "an area", "a whole number".
std::string withArticle(const std::string& word)
{
    const char first = word.empty() ? ' ' : char(std::tolower(static_cast<unsigned char>(word[0])));
    return (std::string("aeio").find(first) != std::string::npos ? "an " : "a ") + word;
}

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// The next word of a line from `at` (blanks before it skipped); empty at the end.
std::string_view nextWord(std::string_view line, std::size_t& at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at]))
        ++at;
    return line.substr(start, at - start);
}

/// The rest of a line from `at`, blanks before it skipped.
std::string restOf(std::string_view line, std::size_t at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return std::string(line.substr(std::min(at, line.size())));
}

/// A whole number with an optional sign at the start of `text` (moved past it).
bool leadingNumber(std::string_view& text, int& value)
{
    // from_chars takes a minus sign but not a plus sign.
    const std::size_t plus = !text.empty() && text.front() == '+' ? 1 : 0;
    const char* begin = text.data() + plus;
    const char* end = text.data() + text.size();
    if (plus && begin != end && *begin == '-')
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc())
        return false;
    text.remove_prefix(std::size_t(ptr - text.data()));
    return true;
}

/// N or N-M, nothing after them, both 2 to 250; where `step` is given, N-M/S too: every S-th
/// parameter from N to M (S 2 or more, M one of them).
bool parameterRange(std::string_view text, int& first, int& last, int* step = nullptr)
{
    if (!leadingNumber(text, first))
        return false;
    last = first;
    if (step)
        *step = 1;
    if (!text.empty()) {
        if (text.front() != '-')
            return false;
        text.remove_prefix(1);
        if (!leadingNumber(text, last))
            return false;
        if (step && !text.empty() && text.front() == '/') {
            text.remove_prefix(1);
            if (!leadingNumber(text, *step) || *step < 2 || (last - first) % *step != 0)
                return false;
        }
        if (!text.empty())
            return false;
    }
    return first >= 2 && last <= 250 && last >= first;
}

bool wholeNumber(std::string_view text, double& v)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(v);
}

/// An end of a range: a number, "nc" (the job's number of components), or "pN", "pN+K",
/// "pN-K", the value of parameter N (2 to 250) of the unit plus K.
bool rangeEnd(std::string_view text, double& value, int& ref, double& shift)
{
    if (text == "nc") {
        ref = ComponentCountEnd;
        shift = 0.0;
        value = 0.0;
        return true;
    }
    if (text.empty() || text.front() != 'p')
        return wholeNumber(text, value);
    text.remove_prefix(1);
    const std::size_t sign = text.find_first_of("+-");
    int n = 0, dummy = 0;
    if (!parameterRange(text.substr(0, sign), n, dummy) || dummy != n)
        return false;
    ref = n;
    shift = 0.0;
    if (sign != std::string_view::npos && (!wholeNumber(text.substr(sign + 1), shift) || shift < 0))
        return false;
    if (sign != std::string_view::npos && text[sign] == '-')
        shift = -shift;
    value = shift;
    return true;
}

/// "0|[1,18000]|(0,1)|[1,p2]": the parts of a domain.
bool parseDomain(std::string_view text, Domain& d)
{
    d.text = std::string(text);
    d.parts.clear();
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        std::string_view part = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
        DomainPart p;
        if (!part.empty() && (part.front() == '[' || part.front() == '(')) {
            if (part.size() < 5 || (part.back() != ']' && part.back() != ')'))
                return false;
            p.lowOpen = part.front() == '(';
            p.highOpen = part.back() == ')';
            part = part.substr(1, part.size() - 2);
            const std::size_t comma = part.find(',');
            if (comma == std::string_view::npos ||
                !rangeEnd(part.substr(0, comma), p.low, p.lowRef, p.lowShift) ||
                !rangeEnd(part.substr(comma + 1), p.high, p.highRef, p.highShift) ||
                (p.lowRef == 0 && p.highRef == 0 && p.high < p.low))
                return false;
        } else {
            if (!wholeNumber(part, p.low))
                return false;
            p.high = p.low;
        }
        d.parts.push_back(p);
    }
    return !d.parts.empty();
}

/// "if P=V,V": the condition of a line.
bool parseCondition(std::string_view text, int& parameter, std::vector<double>& values)
{
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return false;
    int first = 0, last = 0;
    if (!parameterRange(text.substr(0, eq), first, last) || first != last)
        return false;
    parameter = first;
    std::string_view list = text.substr(eq + 1);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        double v = 0.0;
        if (!wholeNumber(list.substr(0, comma), v))
            return false;
        values.push_back(v);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return !values.empty();
}

bool knownType(const std::string& code)
{
    if (code.size() != 4)
        return false;
    for (short type = 1; type <= tav::MaxUnitType; ++type)
        if (std::strncmp(neqname[type], code.c_str(), 4) == 0)
            return true;
    return false;
}

std::string tablePath(const char* name)
{
    return tav::programDirectory() + "/data/labels/" + name;
}

/// Calls `read` with each line of the program's table `name` that is no comment ('#' lines and
/// empty ones) and the place of the line ("FILE, line N"); throws tav::Error naming the file when
/// it cannot be read. The table's path.
template <class Read>
std::string forEachLine(const char* name, const char* what, Read read)
{
    const std::string path = tablePath(name);
    std::ifstream in(path);
    if (!in)
        throw Error(path, std::string("the ") + what + " cannot be read");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        read(line, path + ", line " + std::to_string(number));
    }
    return path;
}

DomainTable readDomainTable()
{
    DomainTable table;
    const std::string path = forEachLine(
        "domains.txt", "table of the unit parameters' domains",
        [&](const std::string& line, const std::string& where) {
            auto wrong = [&](const std::string& what) { throw Error(where, what); };
            std::size_t at = 0;
            const std::string first(nextWord(line, at));
            if (first == "quantity") {
                QuantityDomain q;
                q.name = std::string(nextWord(line, at));
                double code = 0.0;
                const std::string_view codeText = nextWord(line, at);
                const std::string_view unit = nextWord(line, at);
                q.unit = unit == "-" ? std::string() : std::string(unit);
                if (q.name.empty() || !wholeNumber(codeText, code) || code < 0 || code > 99 ||
                    !parseDomain(nextWord(line, at), q.domain) || !restOf(line, at).empty() ||
                    table.quantity(q.name) != nullptr)
                    wrong("a quantity is its name (once), its engineering-unit code, its internal "
                          "unit and its domain");
                q.code = short(code);
                table.quantities.push_back(q);
                return;
            }
            if (first == "module") {
                // A field of the exchanger module's data, by its name in a job's "exchanger"
                // statement: its domain, and what it holds.
                ModuleFieldDomain f;
                const std::string name(nextWord(line, at));
                if (name.empty() || !parseDomain(nextWord(line, at), f.domain) ||
                    table.moduleFields.count(name) != 0)
                    wrong("a module line is the field's name (once) and its domain");
                f.note = restOf(line, at);
                table.moduleFields[name] = f;
                return;
            }
            const bool sum = first == "sum";
            const bool one = first == "one";
            const bool refer = first == "refer";
            const std::string type = sum || one || refer ? std::string(nextWord(line, at)) : first;
            if (!knownType(type))
                wrong("\"" + type + "\" is not the code of a unit type");
            if (one) {
                // "one TYPE 4,6,9-11 [if P=V] [inlets=N] [unless P>0,Q>0]... note".
                OneRule r;
                std::string_view list = nextWord(line, at);
                while (!list.empty()) {
                    const std::size_t comma = list.find(',');
                    int from = 0, to = 0;
                    if (!parameterRange(list.substr(0, comma), from, to))
                        wrong("a one-of rule lists its parameters (4,6,9-11)");
                    for (int n = from; n <= to; ++n)
                        r.parameters.push_back(n);
                    list = comma == std::string_view::npos ? std::string_view()
                                                           : list.substr(comma + 1);
                }
                if (r.parameters.size() < 2)
                    wrong("a one-of rule lists two parameters at least");
                for (;;) {
                    std::size_t after = at;
                    const std::string_view word = nextWord(line, after);
                    if (word == "if") {
                        std::string_view what = nextWord(line, after);
                        if (what.rfind("inlets=", 0) != 0) {
                            if (!parseCondition(what, r.ifParameter, r.ifValues))
                                wrong("a condition is \"if P=V\" or \"if P=V,V\"");
                            at = after;
                            what = nextWord(line, after);
                        }
                        if (what.rfind("inlets=", 0) == 0) {
                            int dummy = 0;
                            if (!parseCondition("2" + std::string(what.substr(6)), dummy,
                                                r.ifInlets))
                                wrong("an inlet count is \"inlets=N\" or \"inlets=N,N\"");
                            at = after;
                        }
                        continue;
                    }
                    if (word != "unless")
                        break;
                    std::string_view given = nextWord(line, after);
                    std::vector<OneRule::Given> all;
                    while (!given.empty()) {
                        const std::size_t comma = given.find(',');
                        std::string_view item = given.substr(0, comma);
                        OneRule::Given g;
                        g.above = item.size() > 2 && item.substr(item.size() - 2) == ">0";
                        int to = 0;
                        if (!parameterRange(g.above ? item.substr(0, item.size() - 2) : item,
                                            g.parameter, to) ||
                            to != g.parameter)
                            wrong("\"unless\" lists parameters given (9) or above 0 (15>0)");
                        all.push_back(g);
                        given = comma == std::string_view::npos ? std::string_view()
                                                                : given.substr(comma + 1);
                    }
                    if (all.empty())
                        wrong("\"unless\" lists parameters given (9) or above 0 (15>0)");
                    r.unless.push_back(all);
                    at = after;
                }
                r.note = restOf(line, at);
                table.ones[type].push_back(r);
                return;
            }
            int from = 0, to = 0, step = 1;
            const std::string_view range = nextWord(line, at);
            if (!parameterRange(range, from, to, sum || refer ? nullptr : &step))
                wrong("the parameters are a number (2 to 250), a range of them (3-15) or every "
                      "other one of a range (51-211/2)");
            int ifParameter = 0, alsoParameter = 0;
            std::vector<double> ifValues, ifInlets, alsoValues;
            auto condition = [&] {
                std::size_t after = at;
                if (nextWord(line, after) != "if")
                    return;
                std::string_view word = nextWord(line, after);
                // "inlets=1": while the unit has that many inlets, alone or after a mode.
                if (word.rfind("inlets=", 0) != 0) {
                    if (!parseCondition(word, ifParameter, ifValues))
                        wrong("a condition is \"if P=V\" or \"if P=V,V\", and \"inlets=N\" "
                              "after it or alone");
                    at = after;
                    word = nextWord(line, after);
                    // A second parameter's values the line also needs ("if 2=4 28=0").
                    int also = 0;
                    std::vector<double> values;
                    if (word.rfind("inlets=", 0) != 0 && parseCondition(word, also, values)) {
                        alsoParameter = also;
                        alsoValues = values;
                        at = after;
                        word = nextWord(line, after);
                    }
                }
                if (word.rfind("inlets=", 0) == 0) {
                    int dummy = 0;
                    const std::string asParameter = "2" + std::string(word.substr(6));
                    if (!parseCondition(asParameter, dummy, ifInlets))
                        wrong("an inlet count is \"inlets=N\" or \"inlets=N,N\"");
                    at = after;
                }
            };
            if (refer) {
                // "refer TYPE N unit|stream [parameter M] [if P=V [Q=W]] verb".
                ReferenceRule r;
                r.parameter = from;
                const std::string_view kind = nextWord(line, at);
                if (kind != "unit" && kind != "stream")
                    wrong("a reference names a \"unit\" or a \"stream\"");
                r.toStream = kind == "stream";
                std::size_t after = at;
                if (const std::string_view word = nextWord(line, after);
                    word.rfind("types=", 0) == 0) {
                    std::string list(word.substr(6));
                    for (std::size_t begin = 0; begin <= list.size();) {
                        std::size_t end = list.find(',', begin);
                        if (end == std::string::npos)
                            end = list.size();
                        const std::string code = list.substr(begin, end - begin);
                        if (code.size() != 4 || r.toStream)
                            wrong("\"types=\" follows a unit and lists type codes (CVAL,CALC)");
                        r.types.push_back(code);
                        begin = end + 1;
                    }
                    at = after;
                }
                after = at;
                if (nextWord(line, after) == "parameter") {
                    double m = 0.0;
                    if (r.toStream || !wholeNumber(nextWord(line, after), m) || m < 2 || m > 250)
                        wrong("\"parameter M\" follows a unit, M 2 to 250");
                    r.item = int(m);
                    at = after;
                }
                condition();
                r.ifParameter = ifParameter;
                r.ifValues = ifValues;
                r.alsoParameter = alsoParameter;
                r.alsoValues = alsoValues;
                r.verb = restOf(line, at);
                if (r.verb.empty() || !ifInlets.empty())
                    wrong("a reference ends with what the unit does with what it names (writes)");
                // "refer LOOP 12-250": each parameter of the range names one.
                for (int n = from; n <= to; ++n) {
                    r.parameter = n;
                    table.refers[type].push_back(r);
                }
                return;
            }
            if (sum) {
                SumRule r;
                r.first = from;
                r.last = to;
                if (!parseDomain(nextWord(line, at), r.domain))
                    wrong("a sum rule gives the domain of the parameters' sum ([0,1])");
                condition();
                r.ifParameter = ifParameter;
                r.ifValues = ifValues;
                r.ifInlets = ifInlets;
                r.note = restOf(line, at);
                table.sums[type].push_back(r);
                return;
            }
            ParameterDomain d;
            d.first = from;
            d.last = to;
            d.step = step;
            const std::string quantity(nextWord(line, at));
            if (quantity != "-") {
                if (!table.quantity(quantity))
                    wrong("\"" + quantity + "\" is no quantity of the table (one above this line)");
                d.quantity = quantity;
            }
            const std::string_view domain = nextWord(line, at);
            if (domain.empty() || (domain != "-" && !parseDomain(domain, d.domain)))
                wrong("a domain is \"-\" or parts joined by '|': a value or a range [a,b], (a,b)");
            condition();
            d.ifParameter = ifParameter;
            d.ifValues = ifValues;
            d.ifInlets = ifInlets;
            d.alsoParameter = alsoParameter;
            d.alsoValues = alsoValues;
            d.note = restOf(line, at);
            table.parameters[type].push_back(d);
        });
    for (const char* needed : {"number", "whole", "flag"})
        if (!table.quantity(needed))
            throw Error(path, std::string("the table has no quantity \"") + needed + "\"");
    return table;
}

/// Reads the table: "TYPE N meaning" or "TYPE FIRST-LAST meaning" a line, '#' lines comments.
/// The lines are split by hand: the table has some hundreds of them and string streams made it
/// a tenth of the job writer's work.
std::map<std::string, std::vector<ExtraParameter>> readExtraTable()
{
    std::map<std::string, std::vector<ExtraParameter>> table;
    forEachLine("inputs.txt", "table of the unit parameters beside the label files",
                [&](const std::string& line, const std::string& where) {
                    std::size_t at = 0;
                    const std::string type(nextWord(line, at));
                    const std::string_view numbers = nextWord(line, at);
                    const std::string meaning = restOf(line, at);
                    int first = 0, last = 0;
                    if (!knownType(type) || !parameterRange(numbers, first, last) ||
                        meaning.empty())
                        throw Error(where, "a line is the unit type, the parameter number (2 to "
                                           "250) or a range of them (50-249) and what it holds");
                    table[type].push_back({first, last, meaning});
                });
    return table;
}

std::map<std::string, std::map<int, std::vector<ParameterCode>>> readCodes()
{
    std::map<std::string, std::map<int, std::vector<ParameterCode>>> codes;
    forEachLine("codes.txt", "code file of the unit parameters",
                [&](const std::string& line, const std::string& where) {
                    std::size_t at = 0;
                    const std::string type(nextWord(line, at));
                    int parameter = 0, last = 0;
                    const bool numbered = parameterRange(nextWord(line, at), parameter, last);
                    ParameterCode c;
                    c.value = std::string(nextWord(line, at));
                    c.meaning = restOf(line, at);
                    if (type.size() != 4 || !numbered || last != parameter || c.value.empty() ||
                        c.meaning.empty())
                        throw Error(where, "a code is the unit type, the parameter number (2 to "
                                           "250), the value and its meaning");
                    codes[type][parameter].push_back(c);
                });
    return codes;
}

/// The domain of a parameter whose codes the code file lists one by one, every value of them a
/// whole number (no "other" or range): those values, and 0, which a unit takes as its default
/// code. Null for any other parameter.
const Domain* codeDomain(const std::string& type, int parameter)
{
    static std::map<std::pair<std::string, int>, Domain> domains = [] {
        std::map<std::pair<std::string, int>, Domain> out;
        for (const auto& [code, byParameter] : parameterCodes())
            for (const auto& [n, values] : byParameter) {
                Domain domain;
                bool closed = true;
                for (const ParameterCode& c : values) {
                    double v = 0.0, to = 0.0;
                    // "11-20": a run of codes of one meaning.
                    const std::size_t dash = c.value.find('-', 1);
                    const bool run = dash != std::string::npos &&
                                     wholeNumber(std::string_view(c.value).substr(0, dash), v) &&
                                     wholeNumber(std::string_view(c.value).substr(dash + 1), to) &&
                                     to > v;
                    if (!run && (!wholeNumber(c.value, v) || v != std::floor(v))) {
                        closed = false;
                        break;
                    }
                    if (!run)
                        to = v;
                    domain.parts.push_back({v, to, false, false});
                    domain.text += (domain.text.empty() ? "" : "|") + c.value;
                }
                const bool zero = std::any_of(domain.parts.begin(), domain.parts.end(),
                                              [](const DomainPart& p) { return p.low == 0.0; });
                if (closed && !zero && !domain.parts.empty()) {
                    domain.parts.insert(domain.parts.begin(), {0.0, 0.0, false, false});
                    domain.text = "0|" + domain.text;
                }
                if (closed && !domain.parts.empty())
                    out[{code, n}] = domain;
            }
        return out;
    }();
    const auto at = domains.find({type, parameter});
    return at == domains.end() ? nullptr : &at->second;
}

bool holds(const EBUFFER& record,
           int parameter,
           const std::vector<double>& values,
           const std::vector<double>& inlets = {})
{
    if (!inlets.empty() &&
        std::find(inlets.begin(), inlets.end(), double(count_inlets(&record))) == inlets.end())
        return false;
    if (parameter <= 0)
        return true;
    const double v = record.params[parameter - 1];
    return std::find(values.begin(), values.end(), v) != values.end();
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// Values as a parameter's description lists them: "1 or 2 or 5".
std::string listed(const std::vector<double>& list)
{
    std::string values;
    for (double v : list)
        values += (values.empty() ? "" : " or ") + number(v);
    return values;
}

std::string typeCode(short type)
{
    return std::string(neqname[type], strnlen(neqname[type], 4));
}

/// The label file of a unit type; none read (no labels) when the type has none.
std::unique_ptr<SS_LAB> typeLabels(short type)
{
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    if (read_uspec_labels(typeCode(type).c_str(), labels.get(), 0) == 0)
        labels->label[0][0] = '\0';
    return labels;
}

/// The domain with a unit's values at its ends that are parameters' values, kept for the
/// program's life: a unit's domains are few (the stages of its columns), and the refusals and
/// listings hold pointers to them.
const Domain* resolvedDomain(const Domain& domain, const EBUFFER& record)
{
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<Domain>> kept;
    Domain resolved = domain.resolved(record.params);
    std::string key = domain.text;
    for (const DomainPart& p : resolved.parts)
        key += "|" + number(p.low) + "," + number(p.high);
    const std::lock_guard<std::mutex> lock(guard);
    auto& at = kept[key];
    if (!at)
        at = std::make_unique<Domain>(std::move(resolved));
    return at.get();
}

/// Whether an end of the domain is a parameter the record does not give yet (0).
bool refersToUngiven(const Domain& domain, const EBUFFER& record)
{
    const auto ungiven = [&](int ref) {
        return ref == ComponentCountEnd ? nc <= 0 : ref > 0 && record.params[ref - 1] == 0.0f;
    };
    return std::any_of(domain.parts.begin(), domain.parts.end(), [&](const DomainPart& p) {
        return ungiven(p.lowRef) || ungiven(p.highRef);
    });
}

} // namespace

bool Domain::contains(double v) const
{
    if (!std::isfinite(v))
        return false;
    // A unit's record holds floats: an end is the float nearest to it, so that a value written
    // as the end itself ("1e-6") is the end.
    for (const DomainPart& p : parts) {
        const double low = double(float(p.low)), high = double(float(p.high));
        const bool aboveLow = p.lowOpen ? v > low : v >= low;
        const bool belowHigh = p.highOpen ? v < high : v <= high;
        if (aboveLow && belowHigh)
            return true;
    }
    return false;
}

bool Domain::zeroNotGiven() const
{
    return std::any_of(parts.begin(), parts.end(),
                       [](const DomainPart& p) { return p.low == 0.0 && p.high == 0.0; });
}

bool Domain::refersToParameters() const
{
    return std::any_of(parts.begin(), parts.end(),
                       [](const DomainPart& p) { return p.lowRef > 0 || p.highRef > 0; }) &&
           !isResolved;
}

Domain Domain::resolved(const float* params) const
{
    Domain out;
    out.isResolved = true;
    out.text = text;
    for (DomainPart p : parts) {
        // Without components (a job not read yet; the data check names it) a component's
        // position is bound by the whole numbers only.
        const auto end = [params](int ref, double shift) {
            return (ref == ComponentCountEnd ? double(nc > 0 ? nc : 32767)
                                             : double(params[ref - 1])) +
                   shift;
        };
        if (p.lowRef > 0)
            p.low = end(p.lowRef, p.lowShift);
        if (p.highRef > 0)
            p.high = end(p.highRef, p.highShift);
        // A range whose ends cross holds nothing (no stage lies in a column of none).
        out.parts.push_back(p);
    }
    return out;
}

double Domain::lowest() const
{
    double v = std::numeric_limits<double>::infinity();
    for (const DomainPart& p : parts)
        v = std::min(v, p.low);
    return v;
}

double Domain::highest() const
{
    double v = -std::numeric_limits<double>::infinity();
    for (const DomainPart& p : parts)
        v = std::max(v, p.high);
    return v;
}

const QuantityDomain* DomainTable::quantity(const std::string& name) const
{
    for (const QuantityDomain& q : quantities)
        if (q.name == name)
            return &q;
    return nullptr;
}

const QuantityDomain* DomainTable::quantityOfCode(short code) const
{
    for (const QuantityDomain& q : quantities)
        if (q.code == code && code > 0)
            return &q;
    return nullptr;
}

const DomainTable& domainTable()
{
    static const DomainTable table = readDomainTable();
    return table;
}

const std::map<std::string, std::map<int, std::vector<ParameterCode>>>& parameterCodes()
{
    static const auto codes = readCodes();
    return codes;
}

const std::map<std::string, std::vector<ExtraParameter>>& extraParameters()
{
    static const auto table = readExtraTable();
    return table;
}

std::vector<ResolvedParameter> resolvedParameters(const EBUFFER& record, const SS_LAB& labels)
{
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType || userAddedEntry(type) >= 0)
        return {};
    const DomainTable& table = domainTable();
    const std::string code = typeCode(type);
    // The parameters by number (2 to 250, as the tables' readers ensure), in ascending order.
    std::array<std::optional<ResolvedParameter>, NumUnitParams + 1> out;
    auto slot = [&out](int n) -> std::optional<ResolvedParameter>* {
        return n >= 0 && n <= NumUnitParams ? &out[std::size_t(n)] : nullptr;
    };
    const QuantityDomain* plain = table.quantity("number");
    const QuantityDomain* whole = table.quantity("whole");
    const QuantityDomain* flag = table.quantity("flag");
    // The modes decide the quantity of some parameters.
    tav::ModeEngCodes modeCodes;
    tav::modeEngCodes(record, modeCodes);
    for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i) {
        const int n = labels.index[i] + 1;
        if (n < 2 || n > 250)
            continue;
        ResolvedParameter r;
        r.number = n;
        r.label = labels.label[i];
        short eng = modeCodes[std::size_t(n)];
        if (eng <= 0)
            eng = labels.eng_code[i];
        r.quantity = table.quantityOfCode(eng);
        // The label file's kind 2 is a yes/no switch: 0 or 1.
        if (!r.quantity)
            r.quantity = labels.value_kind[i] == 2   ? flag
                         : labels.value_kind[i] != 0 ? whole
                                                     : plain;
        *slot(n) = std::move(r);
    }
    const auto& extra = extraParameters();
    if (const auto own = extra.find(code); own != extra.end())
        for (const ExtraParameter& p : own->second)
            for (int n = p.first; n <= p.last; ++n)
                if (std::optional<ResolvedParameter>* at = slot(n); at && !*at) {
                    ResolvedParameter r;
                    r.number = n;
                    r.label = p.meaning;
                    const short eng = modeCodes[std::size_t(n)];
                    r.quantity =
                        eng > 0 && table.quantityOfCode(eng) ? table.quantityOfCode(eng) : plain;
                    *at = std::move(r);
                }
    for (std::optional<ResolvedParameter>& r : out)
        if (r) {
            const Domain* codes = codeDomain(code, r->number);
            r->domain = codes ? codes : &r->quantity->domain;
            r->codes = codes != nullptr;
        }
    if (const auto own = table.parameters.find(code); own != table.parameters.end())
        for (const ParameterDomain& d : own->second) {
            if (!holds(record, d.ifParameter, d.ifValues, d.ifInlets) ||
                !holds(record, d.alsoParameter, d.alsoValues))
                continue;
            for (int n = d.first; n <= d.last; n += d.step) {
                std::optional<ResolvedParameter>* const at = slot(n);
                if (!at || !*at)
                    continue;
                ResolvedParameter& r = **at;
                if (!d.quantity.empty())
                    r.quantity = table.quantity(d.quantity);
                r.domain = d.domain.parts.empty() ? &r.quantity->domain : &d.domain;
                r.note = d.note;
                r.codes = false;
            }
        }
    std::vector<ResolvedParameter> list;
    for (std::optional<ResolvedParameter>& r : out)
        if (r) {
            if (r->domain->refersToParameters())
                r->domain = resolvedDomain(*r->domain, record);
            list.push_back(std::move(*r));
        }
    return list;
}

namespace {

/// An end of a range as a user reads it: a number, "parameter 2" (a unit's value the end is),
/// or with the unit's value "12 (parameter 2)".
std::string describeEnd(double v, int ref, double shift, bool resolved)
{
    if (ref <= 0)
        return number(v);
    std::string named = ref == ComponentCountEnd ? std::string("the number of components")
                                                 : "parameter " + std::to_string(ref);
    if (shift != 0.0)
        named += (shift > 0 ? " + " : " - ") + number(std::fabs(shift));
    if (!resolved)
        return named;
    return number(v) + " (" + named + ")";
}

} // namespace

ShownUnit shownUnit(const QuantityDomain& q)
{
    ShownUnit out;
    // A job of the default set keeps the internal units in its messages, as it did.
    if (std::strncmp(Ux.name, "ENGLISH", 7) == 0 || q.unit.empty())
        return out;
    const bool thickness = q.code == 12 && q.name == "thickness";
    const char* label = nullptr;
    switch (q.code) {
    case 1:
        label = Get_Mole_Rate_Str();
        out.show = [](double x) { return double(Get_Mole_Rate(x)); };
        break;
    case 2:
        label = Get_Temperature_Str();
        out.show = [](double x) { return double(Get_Temperature(x)); };
        break;
    case 3:
        label = Get_Temperature_Str();
        out.show = [](double x) { return double(Get_Delta_T(x)); };
        break;
    case 4:
        label = Get_Pressure_Str();
        out.show = [](double x) { return double(Get_Pressure(x)); };
        break;
    case 5:
        label = Get_Delta_P_Str();
        out.show = [](double x) { return double(Get_Delta_P(x)); };
        break;
    case 6:
        label = Get_Heat_Rate_Str();
        out.show = [](double x) { return double(Get_Heat_Rate(x)); };
        break;
    case 7:
        label = Get_Power_Str();
        out.show = [](double x) { return double(Get_Power(x)); };
        break;
    case 8:
        label = Get_Area_Str();
        out.show = [](double x) { return double(Get_Area(x)); };
        break;
    case 9:
        label = Get_HTC_Str();
        out.show = [](double x) { return double(Get_HTC(x)); };
        break;
    case 11:
        label = Get_Length_Str();
        out.show = [](double x) { return double(Get_Length(x)); };
        break;
    case 12:
        label = thickness ? Get_Thickness_Str() : Get_Diameter_Str();
        out.show = thickness ? +[](double x) { return double(Get_Thickness(x)); }
                             : +[](double x) { return double(Get_Diameter(x)); };
        break;
    case 13:
        label = Get_Liq_Den_Str();
        out.show = [](double x) { return double(Get_Liq_Den(x)); };
        break;
    case 16:
        label = Get_Mass_Rate_Str();
        out.show = [](double x) { return double(Get_Mass_Rate(x)); };
        break;
    case 23:
        label = Get_Liq_Vol_Str();
        out.show = [](double x) { return double(Get_Liq_Vol(x)); };
        break;
    case 24:
        label = Get_Velocity_Str();
        out.show = [](double x) { return double(Get_Velocity(x)); };
        break;
    case 29:
        label = Get_Act_Liq_Vol_Rate_Str();
        out.show = [](double x) { return double(Get_Liq_Vol_Rate(x)); };
        break;
    case 30:
        label = Get_Act_Vap_Vol_Rate_Str();
        out.show = [](double x) { return double(Get_Vap_Vol_Rate(x)); };
        break;
    default:
        return out;
    }
    std::string unit = label ? label : "";
    // A difference of temperatures is in kelvin-sized degrees with C or K, in R with F or R.
    if (q.code == 3 && !unit.empty())
        unit = unit == "K" || unit == "C" ? "K" : "R";
    if (unit.empty() || unit == q.unit) {
        out.show = nullptr;
        return out;
    }
    out.differs = true;
    out.unit = unit;
    return out;
}

std::string describeDomain(const Domain& domain, const ShownUnit& shown)
{
    if (!shown.differs)
        return {};
    // The domain's ends in the job's unit; 0 alone stays "not given".
    Domain d = domain;
    for (DomainPart& p : d.parts) {
        if (p.low == 0.0 && p.high == 0.0)
            continue;
        p.low = shown.show(p.low);
        p.high = shown.show(p.high);
        if (p.high < p.low)
            std::swap(p.low, p.high);
    }
    return describeDomain(d, shown.unit);
}

std::string describeDomain(const Domain& domain, const std::string& unit)
{
    std::string text;
    const std::string u = unit.empty() || unit == "-" ? "" : " " + unit;
    if (domain.refersToParameters() || domain.isResolved) {
        for (const DomainPart& p : domain.parts) {
            if (!text.empty())
                text += " or ";
            if (p.lowRef == 0 && p.highRef == 0 && p.low == p.high && !p.lowOpen && !p.highOpen) {
                text += number(p.low) + (p.low == 0.0 ? " (not given)" : "");
                continue;
            }
            text += (p.lowOpen ? "above " : "") +
                    describeEnd(p.low, p.lowRef, p.lowShift, domain.isResolved) + " to " +
                    (p.highOpen ? "below " : "") +
                    describeEnd(p.high, p.highRef, p.highShift, domain.isResolved);
        }
        return text + u;
    }
    // A list of codes: single values, and runs of whole numbers ("11 to 20") among them.
    const auto points = std::count_if(domain.parts.begin(), domain.parts.end(),
                                      [](const DomainPart& p) { return p.low == p.high; });
    const bool codes =
        points >= 2 &&
        std::all_of(domain.parts.begin(), domain.parts.end(), [](const DomainPart& p) {
            return p.low == p.high || (!p.lowOpen && !p.highOpen && p.low == std::floor(p.low) &&
                                       p.high == std::floor(p.high));
        });
    if (codes) {
        for (const DomainPart& p : domain.parts)
            text += (text.empty() ? "one of " : ", ") + number(p.low) +
                    (p.high > p.low ? " to " + number(p.high) : "");
        return text;
    }
    for (const DomainPart& p : domain.parts) {
        if (!text.empty())
            text += " or ";
        if (p.low == p.high && !p.lowOpen && !p.highOpen) {
            text += number(p.low) + (p.low == 0.0 ? " (not given)" : "");
            continue;
        }
        text += (p.lowOpen ? "above " : "") + number(p.low) + " to " +
                (p.highOpen ? "below " : "") + number(p.high);
    }
    return text + u;
}

namespace {

/// "CVAL, CALC or EXCL".
std::string typesText(const std::vector<std::string>& types)
{
    std::string text;
    for (std::size_t i = 0; i < types.size(); ++i)
        text += (i == 0 ? "" : i + 1 == types.size() ? " or " : ", ") + types[i];
    return text;
}

} // namespace

ParameterListing listParameter(const std::string& code, int n, short labelCode, short valueKind)
{
    const DomainTable& table = domainTable();
    const QuantityDomain* q = table.quantityOfCode(labelCode);
    if (!q)
        q = table.quantity(valueKind == 2 ? "flag" : valueKind != 0 ? "whole" : "number");
    const Domain* codes = codeDomain(code, n);
    const Domain* domain = codes ? codes : &q->domain;
    std::string note, conditional;
    if (const auto own = table.parameters.find(code); own != table.parameters.end())
        for (const ParameterDomain& d : own->second) {
            if (!d.covers(n))
                continue;
            const QuantityDomain* dq = d.quantity.empty() ? q : table.quantity(d.quantity);
            const Domain* dd = d.domain.parts.empty() ? &dq->domain : &d.domain;
            if (d.ifParameter > 0 || !d.ifInlets.empty()) {
                std::string when;
                if (d.ifParameter > 0)
                    when =
                        "parameter " + std::to_string(d.ifParameter) + " is " + listed(d.ifValues);
                if (d.alsoParameter > 0)
                    when += " and parameter " + std::to_string(d.alsoParameter) + " is " +
                            listed(d.alsoValues);
                if (!d.ifInlets.empty())
                    when += (when.empty() ? "" : " and ") + std::string("the unit has ") +
                            listed(d.ifInlets) +
                            (d.ifInlets.size() == 1 && d.ifInlets[0] == 1.0 ? " inlet" : " inlets");
                conditional += "; if " + when + ": " + withArticle(dq->name) + " of " +
                               describeDomain(*dd, dq->unit);
                continue;
            }
            q = dq;
            domain = dd;
            note = d.note;
        }
    // The unit or stream of the job the parameter names, as tavjob and the data check refuse
    // one the job lacks or of a type that reads nothing of what the unit does.
    if (const auto own = table.refers.find(code); own != table.refers.end())
        for (const ReferenceRule& r : own->second) {
            if (r.parameter != n)
                continue;
            std::string when;
            if (r.ifParameter > 0)
                when =
                    " if parameter " + std::to_string(r.ifParameter) + " is " + listed(r.ifValues);
            if (r.alsoParameter > 0)
                when += " and parameter " + std::to_string(r.alsoParameter) + " is " +
                        listed(r.alsoValues);
            conditional += ";" + when + (when.empty() ? " " : ": ") + "the id of " +
                           (r.toStream ? "a stream" : "a unit") + " of the job" +
                           (r.types.empty() ? "" : ", a " + typesText(r.types) + ",") +
                           " that it " + r.verb;
        }
    ParameterListing out;
    out.quantity = q->name == "number" ? "-" : q->name;
    std::replace(out.quantity.begin(), out.quantity.end(), '-', ' ');
    if (out.quantity == " ")
        out.quantity = "-";
    out.unit = q->unit;
    out.domain =
        describeDomain(*domain, q->unit) + (note.empty() ? "" : " (" + note + ")") + conditional;
    return out;
}

std::string streamConditionFault(double T, double P)
{
    const std::pair<const char*, double> values[] = {{"temperature", T}, {"pressure", P}};
    for (const auto& [name, v] : values) {
        const QuantityDomain* q = domainTable().quantity(name);
        if (!q)
            continue;
        if (!std::isfinite(v) || v == 0.0 || !q->domain.contains(v)) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", v);
            return std::string("its ") + name + " of " + text + " " + q->unit +
                   " is outside the domain of a " + name + ", " + q->domain.text + " " + q->unit;
        }
    }
    return "";
}

std::string namedValue(short unit, short type, const std::string& what, double v)
{
    const std::string code = type > 0 && type <= tav::MaxUnitType ? typeCode(type) : "?";
    return "unit " + std::to_string(unit) + " (" + code + ") " + what + " is " + number(v);
}

namespace {

/// The labels a unit's form gives its parameters, and the unit (ParameterLabels).
std::map<int, std::string>& formLabels()
{
    static std::map<int, std::string> labels;
    return labels;
}
short& formLabelsUnit()
{
    static short unit = 0;
    return unit;
}

} // namespace

ParameterLabels::ParameterLabels(short unit, std::map<int, std::string> labels)
    : m_unit(unit)
    , m_previous(std::exchange(formLabels(), std::move(labels)))
    , m_previousUnit(std::exchange(formLabelsUnit(), unit))
{}

ParameterLabels::~ParameterLabels()
{
    formLabels() = std::move(m_previous);
    formLabelsUnit() = m_previousUnit;
}

std::string namedParameterValue(short unit, short type, int n, const std::string& label, double v)
{
    std::string shown = label;
    if (unit == formLabelsUnit() && unit > 0)
        if (const auto own = formLabels().find(n);
            own != formLabels().end() && !own->second.empty())
            shown = own->second;
    return namedValue(
        unit, type, "parameter " + std::to_string(n) + (shown.empty() ? "" : " \"" + shown + "\""),
        v);
}

std::string namedParameterValue(short unit, short type, int n, double v)
{
    std::string label;
    if (type > 0 && type <= tav::MaxUnitType) {
        EBUFFER record {};
        record.type = type;
        record.params[0] = float(unit);
        try {
            for (const ResolvedParameter& r : resolvedParameters(record, *typeLabels(type)))
                if (r.number == n)
                    label = r.label;
        } catch (const std::exception&) {
            // A table that cannot be read leaves the parameter named by its number; the data
            // check refuses the table itself.
        }
    }
    return namedParameterValue(unit, type, n, label, v);
}

std::string namedParameterValue(short unit, short type, int n, double v, int code)
{
    const std::string named = namedParameterValue(unit, type, n, v);
    return named.substr(0, named.size() - number(v).size()) + jobUnitText(v, code, 6);
}

namespace {

/// Parameter n (2 to 250) of the record as the tables resolve it for its modes; none for a type
/// or parameter they do not know.
std::optional<ResolvedParameter> resolvedParameter(const EBUFFER& record, int n)
{
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType || n < 2 || n > 250)
        return std::nullopt;
    try {
        for (const ResolvedParameter& r : resolvedParameters(record, *typeLabels(type)))
            if (r.number == n)
                return r;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// Whether v is a value of the parameter: inside its domain and, for a count (shells, tube
/// passes, segments, reactions), an id or a whole number, a value without a fraction: half a
/// shell is no geometry, and a unit that reads 1.5 steps as 1 would run on a value other than
/// the one its job shows.
bool admits(const ResolvedParameter& r, double v)
{
    const std::string& q = r.quantity->name;
    const bool counted = q == "count" || q == "id" || q == "whole";
    // A fluid component's position names none of the job's solids (a dryer's moisture).
    if (q == "fluid-component" && v > 0.0)
        for (int j = 0; j < std::min<int>(nsolid, 20); ++j)
            if (isolid[j] > 0 && double(isolid[j]) == std::floor(v))
                return false;
    return r.domain->contains(v) && (!counted || v == std::floor(v));
}

} // namespace

bool readsParameter(const EBUFFER& record, int n)
{
    const short type = record.type;
    if (n < 2 || n > 250)
        return false;
    if (type <= 0 || type > tav::MaxUnitType || userAddedEntry(type) >= 0)
        return true;
    try {
        const std::vector<ResolvedParameter> list = resolvedParameters(record, *typeLabels(type));
        return list.empty() ||
               std::any_of(list.begin(), list.end(),
                           [n](const ResolvedParameter& r) { return r.number == n; });
    } catch (const std::exception&) {
        // A table that cannot be read is refused by the data check itself.
        return true;
    }
}

std::vector<std::string> referenceRefusals(const EBUFFER& record)
{
    std::vector<std::string> refusals;
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType)
        return refusals;
    const auto own = domainTable().refers.find(typeCode(type));
    if (own == domainTable().refers.end())
        return refusals;
    const auto named = [&](int n) {
        return namedParameterValue(record.id, type, n, double(record.params[n - 1]));
    };
    for (const ReferenceRule& rule : own->second) {
        if (!holds(record, rule.ifParameter, rule.ifValues) ||
            !holds(record, rule.alsoParameter, rule.alsoValues))
            continue;
        // 0 (or a negative id) names nothing: the unit's own check says where one is needed.
        const short target = short(record.params[rule.parameter - 1]);
        if (target <= 0)
            continue;
        if (rule.toStream) {
            const std::vector<short> streams = tav::allStreamIds();
            if (std::find(streams.begin(), streams.end(), target) == streams.end())
                refusals.push_back(named(rule.parameter) +
                                   ": there is no stream of this id in the job.");
            continue;
        }
        EBUFFER named_unit;
        if (!tav::findUnitRec(target, named_unit) || named_unit.type <= 0) {
            refusals.push_back(named(rule.parameter) + ": there is no unit of this id in the job.");
            continue;
        }
        if (!rule.types.empty() && std::find(rule.types.begin(), rule.types.end(),
                                             typeCode(named_unit.type)) == rule.types.end()) {
            refusals.push_back(named(rule.parameter) + ": unit " + std::to_string(target) +
                               " is a " + typeCode(named_unit.type) + "; it " + rule.verb + " a " +
                               typesText(rule.types) + " unit only.");
            continue;
        }
        const int item = rule.item > 0 ? int(short(record.params[rule.item - 1])) : 0;
        if (item >= 2 && item <= 250 && !readsParameter(named_unit, item))
            refusals.push_back(named(rule.item) + ": unit " + std::to_string(target) + " (" +
                               typeCode(named_unit.type) + "), which it " + rule.verb +
                               ", has no such parameter.");
    }
    return refusals;
}

std::string studyQuantityFault(short cls, short id, short kind)
{
    if (cls == 1) {
        const std::vector<short> streams = tav::allStreamIds();
        if (std::find(streams.begin(), streams.end(), id) == streams.end())
            return "names stream " + std::to_string(id) + ", which the job does not have";
        return "";
    }
    EBUFFER named;
    if (!tav::findUnitRec(id, named) || named.type <= 0)
        return "names unit " + std::to_string(id) + ", which the job does not have";
    if (!readsParameter(named, kind))
        return "names parameter " + std::to_string(kind) + " of unit " + std::to_string(id) + " (" +
               typeCode(named.type) + "), which a unit of its type does not read";
    return "";
}

namespace {

/// The units of the job in the order a run of the whole flowsheet calculates them (every unit
/// after the units that feed it, the loops entered where their lists start). The run's loop list
/// is left as it was.
std::vector<short> calculationOrder()
{
    const auto saved = std::make_unique<RECY_SEQ>(rseq);
    std::vector<short> order(32000, 0), given(32000, 0);
    std::memset(rseq.seq, 0, sizeof rseq.seq);
    rseq.nseq = 0;
    Get_Loops(rseq.seq, &rseq.nseq);
    Order(given.data(), order.data());
    rseq = *saved;
    order.erase(std::find(order.begin(), order.end(), short(0)), order.end());
    return order;
}

/// Whether stream `target`, which the unit writes, reaches every other unit that reads it: it is
/// one of the unit's inlets or lies beyond it (an outlet of the unit or of a unit that a stream
/// beyond it feeds), no other unit reads it, or every unit that does comes after the unit in the
/// calculation order. A unit elsewhere calculated before the unit writes the
/// stream never takes the value, and is judged against a stream it never had. A unit on no line
/// of the flowsheet (no connections) writes a stream of its own choosing.
bool atOrBeyond(const EBUFFER& unit, short target)
{
    if (unit.streams[0] == 0)
        return true;
    std::vector<EBUFFER> units;
    for (const short id : tav::allUnitIds()) {
        EBUFFER e;
        if (tav::findUnitRec(id, e) && e.type > 0)
            units.push_back(e);
    }
    const auto connections = [](const EBUFFER& e) {
        std::vector<short> c;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            c.push_back(s);
        }
        return c;
    };
    const bool readElsewhere = std::any_of(units.begin(), units.end(), [&](const EBUFFER& e) {
        const std::vector<short> c = connections(e);
        return e.id != unit.id && std::find(c.begin(), c.end(), target) != c.end();
    });
    if (!readElsewhere)
        return true;
    std::set<short> beyond, seen {unit.id};
    std::vector<short> open;
    for (const short c : connections(unit)) {
        if (c == target)
            return true;
        if (c < 0 && beyond.insert(short(-c)).second)
            open.push_back(short(-c));
    }
    while (!open.empty()) {
        const short s = open.back();
        open.pop_back();
        if (s == target)
            return true;
        for (const EBUFFER& e : units) {
            const std::vector<short> c = connections(e);
            if (std::find(c.begin(), c.end(), s) == c.end() || !seen.insert(e.id).second)
                continue;
            for (const short out : c)
                if (out < 0 && beyond.insert(short(-out)).second)
                    open.push_back(short(-out));
        }
    }
    // Elsewhere on the flowsheet: the stream reaches the units connected to it when the run
    // calculates each of them after the unit.
    const std::vector<short> order = calculationOrder();
    const auto place = [&](short id) { return std::find(order.begin(), order.end(), id); };
    const auto own = place(unit.id);
    if (own == order.end())
        return false;
    return std::all_of(units.begin(), units.end(), [&](const EBUFFER& e) {
        const std::vector<short> c = connections(e);
        return e.id == unit.id || std::find(c.begin(), c.end(), target) == c.end() ||
               place(e.id) > own;
    });
}

/// The refusal of a target stream that a unit elsewhere reads before the unit writes it
/// (atOrBeyond false): parameter n of the unit named with the target, `who` the unit's kind as
/// the text names it, `writes` what it may write instead.
std::string feedReadBeforeRefusal(
    const EBUFFER& unit, int n, short target, const std::string& who, const std::string& writes)
{
    return namedParameterValue(unit.id, unit.type, n, double(target)) +
           ": a feed of another unit, neither the " + who + "'s inlet nor a stream beyond it, " +
           "that the run calculates before the " + who +
           " writes it: that unit would never take the value, and be judged against a feed it "
           "never had; a " +
           who + " " + writes + ".";
}

} // namespace

std::string transferTargetRefusal(const EBUFFER& transfer)
{
    const short kind = short(transfer.params[1]), target = short(transfer.params[3]);
    // Kind 0 passes its inlet on and kind 5 charges a batch unit: neither writes the target.
    if (kind <= 0 || kind == 5 || target <= 0 || atOrBeyond(transfer, target))
        return "";
    return feedReadBeforeRefusal(transfer, 4, target, "stream transfer",
                                 "writes its own inlet or outlet, a stream beyond it or the feed "
                                 "of a unit calculated after it");
}

std::string rampTargetRefusal(const EBUFFER& ramp, bool dynamic)
{
    const auto whole = [&](int n) { return short(ramp.params[n - 1]); };
    const short variable = whole(3), signal = whole(6);
    // A steady run reads the time table alone; the random and sine signals and a ramp that is
    // off write nothing, nor does a target variable of 0.
    const bool writes = dynamic || (signal != 1 && signal != 2 && signal != 3 && variable != 0);
    if (!writes)
        return "";
    const std::vector<std::string> refusals = referenceRefusals(ramp);
    if (!refusals.empty())
        return refusals.front();
    // A stream target that is the ramp's own outlet: the ramp passes its inlet on into that
    // outlet after it writes the value, so the value it prints would never reach the stream.
    const short target = whole(2);
    if (whole(5) == 1 && target > 0)
        for (short c : ramp.streams)
            if (c == -target)
                return namedParameterValue(ramp.id, ramp.type, 2, double(target)) +
                       ": the ramp's own outlet, into which it passes its inlet on after writing "
                       "the value; a ramp sets its inlet or a stream beyond it.";
    if (whole(5) == 1 && target > 0 && !atOrBeyond(ramp, target))
        return feedReadBeforeRefusal(ramp, 2, target, "ramp",
                                     "sets its inlet, a stream beyond it or the feed of a unit "
                                     "calculated after it");
    return "";
}

bool domainRefuses(const EBUFFER& record, int n, bool complete)
{
    const std::optional<ResolvedParameter> r = resolvedParameter(record, n);
    const double v = r ? double(record.params[n - 1]) : 0.0;
    return r && !admits(*r, v) &&
           (complete || ((!r->codes || v != std::floor(v)) && v != 0.0 &&
                         !refersToUngiven(*r->domain, record)));
}

bool zeroIsNotGiven(const EBUFFER& record, int n)
{
    const std::optional<ResolvedParameter> r = resolvedParameter(record, n);
    return r && !r->codes && r->domain->zeroNotGiven();
}

std::vector<std::string> oneRuleRefusals(const EBUFFER& record)
{
    std::vector<std::string> refusals;
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType)
        return refusals;
    const auto own = domainTable().ones.find(typeCode(type));
    if (own == domainTable().ones.end())
        return refusals;
    const short id = short(record.params[0]);
    const auto value = [&](int n) { return record.params[n - 1]; };
    std::map<int, std::string> labels;
    for (const ResolvedParameter& r : resolvedParameters(record, *typeLabels(type)))
        labels[r.number] = r.label;
    for (const OneRule& rule : own->second) {
        if (!holds(record, rule.ifParameter, rule.ifValues, rule.ifInlets))
            continue;
        const bool setsItself =
            std::any_of(rule.unless.begin(), rule.unless.end(), [&](const auto& all) {
                return std::all_of(all.begin(), all.end(), [&](const OneRule::Given& g) {
                    return g.above ? value(g.parameter) > 0.0f : value(g.parameter) != 0.0f;
                });
            });
        std::vector<int> given;
        for (int n : rule.parameters)
            if (value(n) != 0.0f)
                given.push_back(n);
        if (setsItself || given.size() < 2)
            continue;
        std::string named = "unit " + std::to_string(id) + " (" + typeCode(type) + ") parameters ";
        for (std::size_t k = 0; k < given.size(); ++k) {
            const int n = given[k];
            named += (k == 0                  ? ""
                      : k + 1 == given.size() ? " and "
                                              : ", ") +
                     std::to_string(n) + (labels[n].empty() ? "" : " \"" + labels[n] + "\"") +
                     " (" + number(value(n)) + ")";
        }
        std::string list;
        for (std::size_t k = 0; k < rule.parameters.size(); ++k)
            list += (k == 0                            ? ""
                     : k + 1 == rule.parameters.size() ? " and "
                                                       : ", ") +
                    std::to_string(rule.parameters[k]);
        refusals.push_back(named + " are given together: one of parameters " + list + " at most" +
                           (rule.note.empty() ? "" : " (" + rule.note + ")") + ".");
    }
    return refusals;
}

std::vector<std::string> clearUnreadResults(EBUFFER& record)
{
    std::vector<std::string> cleared;
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType)
        return cleared;
    const auto labels = typeLabels(type);
    const std::vector<bool> results = resultParameters(*labels, record);
    for (const ResolvedParameter& r : resolvedParameters(record, *labels)) {
        const double v = record.params[r.number - 1];
        if (std::size_t(r.number) >= results.size() || !results[std::size_t(r.number)] ||
            resultIsStart(record, r.number) || admits(r, v))
            continue;
        // No report prints a value that is not finite: it is named so.
        std::string named =
            namedParameterValue(short(record.params[0]), type, r.number, r.label, v);
        if (!std::isfinite(v))
            named = named.substr(0, named.size() - number(v).size()) + "not a finite number";
        cleared.push_back(named +
                          ": a result of the unit's mode, which it writes and does not read, "
                          "outside " +
                          describeDomain(*r.domain, r.quantity->unit) +
                          ": cleared to 0 (not given)");
        record.params[r.number - 1] = 0.0f;
    }
    return cleared;
}

std::vector<std::string>
domainRefusals(const EBUFFER& record, bool complete, const std::vector<int>& givenResults)
{
    std::vector<std::string> refusals;
    const short type = record.type;
    if (type <= 0 || type > tav::MaxUnitType)
        return refusals;
    const auto labels = typeLabels(type);
    const std::string code = typeCode(type);
    const short id = short(record.params[0]);
    const std::string unit = "unit " + std::to_string(int(record.params[0])) + " (" + code + ")";
    const DomainTable& table = domainTable();
    // A result of the unit's mode (a pump's head when its outlet pressure is given) that the unit
    // does not read is no input: what a run left there is the run's to write again, and a value
    // outside its domain is cleared (clearUnreadResults), not refused. A result the unit starts
    // its search from (a compressor's outlet pressure given a work) is read as an input is, and
    // judged so, as is one the record's writer was given (givenResults).
    const std::vector<bool> results = resultParameters(*labels, record);
    for (const ResolvedParameter& r : resolvedParameters(record, *labels)) {
        const double v = record.params[r.number - 1];
        if (std::size_t(r.number) < results.size() && results[std::size_t(r.number)] &&
            !resultIsStart(record, r.number) &&
            std::find(givenResults.begin(), givenResults.end(), r.number) == givenResults.end())
            continue;
        // A record being written may leave a value to the unit's form: a code, or one not
        // given yet (0). A fraction is no code of any form.
        if (admits(r, v) || (!complete && ((r.codes && v == std::floor(v)) || v == 0.0 ||
                                           refersToUngiven(*r.domain, record))))
            continue;
        std::string kind = r.quantity->name == "whole" ? "whole number" : r.quantity->name;
        std::replace(kind.begin(), kind.end(), '-', ' ');
        std::string named = namedParameterValue(id, type, r.number, r.label, v);
        // In a job of other units than the internal ones, the value and the domain in the job's
        // unit, the value as held beside it.
        if (const ShownUnit shown = shownUnit(*r.quantity); shown.differs && !r.codes) {
            std::string kindText = kind;
            refusals.push_back(named.substr(0, named.size() - number(v).size()) +
                               number(shown.show(v)) + " " + shown.unit + " (" + number(v) + " " +
                               r.quantity->unit + "): " + withArticle(kindText) + " of " +
                               describeDomain(*r.domain, shown) +
                               (r.note.empty() ? "" : " (" + r.note + ")") + ".");
            continue;
        }
        if (r.codes) {
            refusals.push_back(named + ": a code, " + describeDomain(*r.domain, "") + ".");
            continue;
        }
        const std::string domain = describeDomain(*r.domain, r.quantity->unit);
        const bool list = domain.rfind("one of ", 0) == 0;
        refusals.push_back(named + ": " + withArticle(kind) + (list ? ", " : " of ") + domain +
                           (r.note.empty() ? "" : " (" + r.note + ")") + ".");
    }
    for (const std::string& text : oneRuleRefusals(record))
        refusals.push_back(text);
    if (const auto own = table.sums.find(code); own != table.sums.end())
        for (const SumRule& s : own->second) {
            if (!holds(record, s.ifParameter, s.ifValues, s.ifInlets) ||
                (!complete && !s.domain.contains(0.0)))
                continue;
            double total = 0.0;
            // A negative part is taken as none.
            for (int n = s.first; n <= s.last; ++n)
                total += std::max(0.0f, record.params[n - 1]);
            // Single-precision parts summed: a sum a rounding past an end stays inside.
            const double slack = 1e-6 * std::fabs(total);
            if (std::isfinite(total) && !s.domain.contains(total) &&
                !s.domain.contains(total - slack) && !s.domain.contains(total + slack))
                refusals.push_back(unit + " parameters " + std::to_string(s.first) +
                                   (s.last == s.first + 1 ? " and " : " to ") +
                                   std::to_string(s.last) + " add up to " + number(total) +
                                   ", outside " + describeDomain(s.domain, "") +
                                   (s.note.empty() ? "" : ": " + s.note) + ".");
        }
    return refusals;
}

} // namespace tav::checks
