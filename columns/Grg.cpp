// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reduced-gradient solver's entry, its card-deck reader and its initial and final reports.
#include "columns/Grg.h"

#include "columns/GrgWork.h"
#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Turns a fixed-column card deck into optimisation problems, hands each to the reduced-gradient
// solver and prints the start and the result. `GrgSolve` builds a `Solver`, whose `run` reads the
// dimensions once and then loops: read a problem up to its GO card, evaluate the start, solve,
// copy the results out, report. Variables and rows share `x`, `lb` and `ub`: the first n places
// belong to variables, row i sits at n + i. A maximised objective is held negated in `g[nobj]`
// between `initialValues` and `finalReport`, so the order of these calls matters. Deck errors are
// counted while reading and end the process, not just the call.
long GrgWorkAreaDemand(int n, int m, int maxr, int ceiling)
{
    const int mp = m > 1 ? m - 1 : 1;
    // These defaults must stay in step with `readDimensions`, which passes its own normalised
    // values here; for callers with raw card values, 0 or a too large number means the full size.
    if (maxr <= 0 || maxr > n)
        maxr = n;
    if (maxr == 1)
        maxr = 0;
    if (ceiling <= 0 || ceiling > mp)
        ceiling = mp;
    const long nb = ceiling;
    // The term maxr * (maxr + 1) / 2 is a packed triangle; the divisions by 4 with + 1 round up
    // small-element arrays. With n = 10, m = 5 and both limits 0, maxr becomes 10 and nb 4, and
    // the sum is 358.
    return 12L * n + 9L * m + 10L * nb + long(maxr) * (maxr + 1) / 2 + nb * std::max<long>(n, nb) +
           long(m) * n / 2 + 1 + 2L * (m / 4 + 1) + 4L * (n / 4 + 1) + (nb / 4 + 1) + (mp / 4 + 1) +
           3L * ((n + nb) / 4 + 1);
}

// One context serves the whole process. It is built on the first call, and names or a report
// stream put into it are seen by the solvers made afterwards.
GrgContext& grgContext()
{
    static GrgContext context;
    return context;
}

// Runs every problem in the deck. `gOut` needs room for m values and `xOut` for n; each problem
// overwrites them, so on return they hold the last one solved. Deck errors leave through
// `Solver::stop`, which exits the process, so the caller then gets no return at all.
void GrgSolve(const char* deckPath, GrgEvaluate evaluate, double* gOut, double* xOut)
{
    std::FILE* deck = std::fopen(deckPath, "r");
    if (!deck) {
        // A missing deck is created empty: the reader then meets the end at the dimensions.
        if (std::FILE* made = tav::openFileToWrite(deckPath, "w"))
            tav::closeWrittenFile(made);
        deck = std::fopen(deckPath, "r");
    }
    tav::grg::Solver solver(evaluate, deck);
    solver.run(gOut, xOut);
    // Reached only on a normal end of the deck; `stop` closes the same stream itself before it
    // exits.
    if (deck)
        tav::closeWrittenFile(deck);
}

namespace tav::grg {
namespace {

// Strips blanks only; tabs are already blanks by the time a card gets here. An all-blank string
// gives an empty one, which is how `readProblem` recognises a blank card.
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

/// The field of columns [first, first + width) of a card (1-based columns).
std::string field(const std::string& card, int first, int width)
{
    // Without this test `substr` would throw when the field starts beyond the end of the card. A
    // field that merely runs over the end is cut short.
    if (int(card.size()) < first)
        return {};
    return card.substr(std::size_t(first - 1), std::size_t(width));
}

/// An integer field as an I edit reads it: blanks ignored, an empty field is 0.
int intField(const std::string& card, int first, int width, bool& ok)
{
    std::string s;
    for (char c : field(card, first, width))
        if (c != ' ')
            s += c;
    if (s.empty())
        return 0;
    // `from_chars` does not accept a leading plus sign, so it is removed first; the same holds in
    // `realField`.
    if (s[0] == '+')
        s.erase(0, 1);
    int value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // The second test rejects trailing characters: "12A" converts to 12 but clears `ok`. A number
    // too large for an int clears it as well and leaves 0.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        ok = false;
    return value;
}

/// A real field as an E edit with d decimals reads it: blanks ignored, an empty field is 0, a
/// mantissa without a decimal point has d implied decimals, D marks an exponent as E does.
double realField(const std::string& card, int first, int width, int decimals, bool& ok)
{
    std::string s;
    for (char c : field(card, first, width))
        if (c != ' ')
            s += (c == 'd' || c == 'D') ? 'E' : c;
    if (s.empty())
        return 0;
    if (s[0] == '+')
        s.erase(0, 1);
    double value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        ok = false;
        return 0;
    }
    // Only the part before the exponent decides on implied decimals. With 4 decimals "12345" gives
    // 1.2345 and "15E2" gives 1500 / 10000 = 0.15, while "1.5D2" stays 150.
    const std::string mantissa = s.substr(0, s.find_first_of("eE"));
    if (mantissa.find('.') == std::string::npos)
        value /= std::pow(10.0, decimals);
    return value;
}

// Tells a group reader that its END card is missing: it then passes the section keyword back in
// `pending` instead of swallowing it. The keys are exactly three columns, hence the blank in "GO
// ".
bool isSection(const std::string& k)
{
    static const char* const sections[] = {"ROW", "BOU", "INI", "EPS", "LIM", "PRI",
                                           "MET", "BAS", "GO ", "FUN", "VAR"};
    return std::any_of(std::begin(sections), std::end(sections),
                       [&](const char* s) { return k == s; });
}

} // namespace

// A null report stream is allowed and switches the reports off; the report code tests `m_out`
// before it writes.
Solver::Solver(GrgEvaluate evaluator, std::FILE* deck)
    : m_evaluate(evaluator)
    , m_deck(deck)
    , m_context(grgContext())
    , m_out(m_context.ReportStream)
{}

// Does not return, and callers rely on that: the code after a failed check assumes valid values.
// The exit status is 0, so a stop shows in the "[Stop]" line on stdout and not in the status.
void Solver::stop()
{
    if (m_deck)
        tav::closeWrittenFile(m_deck);
    if (m_out)
        std::fflush(m_out);
    std::fputs("[Stop]\n", stdout);
    std::fflush(stdout);
    std::exit(0);
}

// Fetches the next card into `m_card`. At the end of the deck it returns false and leaves the card
// empty, so its fields then read as blank and `keyword` gives an empty string.
bool Solver::readCard()
{
    m_card.clear();
    if (!m_deck)
        return false;
    char line[512];
    if (!std::fgets(line, sizeof line, m_deck))
        return false;
    m_card = line;
    while (!m_card.empty() && (m_card.back() == '\n' || m_card.back() == '\r'))
        m_card.pop_back();
    // A tab counts as one column; it does not advance to a tab stop, so it shifts the fields
    // behind it accordingly.
    for (char& c : m_card)
        if (c == '\t')
            c = ' ';
    // Padding to 80 columns lets `keyword` always yield three characters and lets blank trailing
    // fields read as 0. Longer cards keep their extra columns, which the TOG form of `readInitial`
    // can use.
    if (m_card.size() < 80)
        m_card.resize(80, ' ');
    return true;
}

std::string Solver::keyword() const
{
    return m_card.substr(0, 3);
}

// Lets reading go on so that several mistakes are gathered, up to the tenth, which stops at once.
// With fewer, `readProblem` stops at the GO card, so a problem with any counted error is not
// solved.
void Solver::countError(bool)
{
    if (++m_errors >= 10)
        stop();
}

void Solver::readDimensions()
{
    // The result needs no test: at the end of the deck all four fields read as 0 and the check on
    // NVARS stops the run.
    readCard();
    bool ok = true;
    const int nvars = intField(m_card, 1, 5, ok);
    const int nrows = intField(m_card, 6, 5, ok);
    int mr = intField(m_card, 11, 5, ok);
    int ceiling = intField(m_card, 16, 5, ok);
    const auto dimensions = [&](const char* message) {
        if (m_out) {
            std::fprintf(m_out, " NUMBER OF VARIABLES IS %5d\n", nvars);
            std::fprintf(m_out, " NUMBER OF ROWS IS %5d\n", nrows);
            std::fprintf(m_out, " MAXR IS %5d\n", mr);
            std::fprintf(m_out, " CEILING ON BINDING CONSTRAINTS IS %5d\n", ceiling);
            std::fputs(message, m_out);
        }
        stop();
    };
    if (nvars < 1 || nvars > 999)
        dimensions(" IMPROPER VALUE OF NVARS\n");
    if (nrows < 1 || nrows > 999)
        dimensions(" IMPROPER VALUE OF NROWS\n");
    n = nvars;
    m = nrows;
    // At least 1 even with a single row, so that the ceiling on binding constraints does not fall
    // to 0.
    mp = m > 1 ? m - 1 : 1;
    if (mr <= 0 || mr > n)
        mr = n;
    if (mr == 1)
        mr = 0;
    if (ceiling <= 0 || ceiling > mp)
        ceiling = mp;
    maxr = mr;
    nbmax = ceiling;
    // Checked before anything is allocated, with the limits already normalised. Too large a
    // problem stops without a message in the report.
    if (GrgWorkAreaDemand(n, m, maxr, nbmax) > Capacity)
        stop();
    // Arrays of this length cover the variables followed by the rows; indexing a row without
    // adding n would hit a variable.
    const auto nm = std::size_t(n + m);
    x.assign(nm, 0.0);
    lb.assign(nm, -Plinfy);
    ub.assign(nm, Plinfy);
    g.assign(std::size_t(m), 0.0);
    rowType.assign(std::size_t(m), 2);
    varType.assign(std::size_t(n), 0);
    rowNames.assign(std::size_t(m), std::string());
    varNames.assign(std::size_t(n), std::string());
    xInit.assign(std::size_t(n), 0.0);
    gInit.assign(std::size_t(m), 0.0);
    jac.assign(std::size_t(m) * std::size_t(n), 0.0f);
    rg.assign(nm, 0.0);
    gOld.assign(nm, 0.0);
    d.assign(nm, 0.0);
    // Zero-based, so the last row is the objective until an O card in the ROW section names
    // another.
    nobj = m - 1;
}

// Resets what an earlier problem in the deck left behind. A REV or RES problem skips this call,
// which is what lets it carry on from the values already held. A row without a card of its own is
// then an inequality with lower bound 0 and no upper bound.
void Solver::setDefaults()
{
    for (int i = 0; i < n; ++i) {
        lb[i] = -Plinfy;
        ub[i] = Plinfy;
        x[i] = 0;
        varType[i] = 0;
        varNames[i].clear();
    }
    for (int i = 0; i < m; ++i) {
        rowType[i] = 2;
        lb[n + i] = 0;
        ub[n + i] = Plinfy;
        rowNames[i].clear();
    }
    nobj = m - 1;
    opt = Options();
}

// Reads the ROW or BOU cards: type letter in column 2, first index in 4-6, last in 7-10, values in
// 11-30 and 31-50. It returns false only when a section card turns up instead of END, with its
// keyword in `pending`. Later cards overwrite earlier ones for the same index.
bool Solver::readRange(bool rows, std::string& pending)
{
    const int limit = rows ? m : n;
    bool unknownRun = false;
    while (readCard()) {
        const std::string k = keyword();
        if (k == "END")
            return true;
        bool ok = true;
        const int first = intField(m_card, 4, 3, ok);
        int last = intField(m_card, 7, 4, ok);
        const double v1 = realField(m_card, 11, 20, 4, ok);
        const double v2 = realField(m_card, 31, 20, 4, ok);
        // A blank last index means a single row or variable. First 2 with last 5 sets zero-based
        // entries 1 to 4.
        if (last == 0)
            last = first;
        const char type = k[1];
        // Columns 1 and 3 must be blank, which keeps a section keyword such as "GO " from passing
        // as a type G card. The digit 0 is taken for the letter O, and only for rows.
        const bool known = k[0] == ' ' && k[2] == ' ' &&
                           (type == 'E' || type == 'G' || type == 'L' || type == 'N' ||
                            type == 'R' || (rows && (type == 'O' || type == '0')));
        if (!known || !ok || first < 1 || first > limit || last > limit || last < first) {
            if (!known && isSection(k)) {
                countError();
                pending = k;
                return false;
            }
            // A run of cards with unknown types counts as one error, so a misplaced block does not
            // use up the ten allowed. A known type with a bad index or number is counted each
            // time.
            if (!(unknownRun && !known))
                countError();
            unknownRun = !known;
            continue;
        }
        unknownRun = false;
        if (type == 'O' || type == '0') {
            // Only the index is kept. The row's type and bounds are set at GO, since later cards
            // may still change either the bounds or the choice of objective.
            nobj = first - 1;
            continue;
        }
        // The crossed bounds are still stored below, but the counted error keeps the problem from
        // being solved.
        if (type == 'R' && v1 > v2)
            countError();
        for (int i = first - 1; i < last; ++i) {
            const int at = rows ? n + i : i;
            // Row types are 0 for free, 1 for equality and 2 for an inequality or range. Variables
            // keep only whether they are fixed, as 1 or 0.
            short kind = 2;
            switch (type) {
            case 'E':
                lb[at] = ub[at] = v1;
                kind = 1;
                break;
            case 'G':
                lb[at] = v1;
                ub[at] = Plinfy;
                break;
            case 'L':
                lb[at] = -Plinfy;
                ub[at] = v1;
                break;
            case 'N':
                lb[at] = -Plinfy;
                ub[at] = Plinfy;
                kind = 0;
                break;
            default:
                lb[at] = v1;
                ub[at] = v2;
                break;
            }
            if (rows)
                rowType[i] = kind;
            else
                varType[i] = type == 'E' ? 1 : 0;
        }
    }
    return true;
}

// The first card picks the form: TOG for all values in order, X0 for the previous problem's start,
// SEP for values by index range. Any other card counts as an error, and unless it is a section
// card the cards after it are read as in the SEP form.
bool Solver::readInitial(std::string& pending)
{
    if (!readCard())
        return true;
    const std::string k = keyword();
    if (k == "TOG") {
        int read = 0;
        // Eight values to a card, 13 columns each, with no END needed: n = 10 takes two cards and
        // uses two fields of the second. An END that follows anyway is skipped by `readProblem`.
        while (read < n && readCard()) {
            bool ok = true;
            for (int j = 0; j < 8 && read < n; ++j)
                x[read++] = realField(m_card, 1 + 13 * j, 13, 4, ok);
            if (!ok)
                countError();
        }
        return true;
    }
    // Zero and the letter O are both accepted. `xInit` holds the previous start as read, before it
    // was moved into its bounds, so the new problem applies its own bounds to it. Without a solved
    // problem there is nothing to copy.
    if (k == "X0 " || k == "XO ") {
        if (!m_solvedOne)
            countError();
        else
            std::copy(xInit.begin(), xInit.end(), x.begin());
        return true;
    }
    if (k != "SEP") {
        countError();
        if (isSection(k)) {
            pending = k;
            return false;
        }
    }
    while (readCard()) {
        const std::string c = keyword();
        if (c == "END")
            return true;
        if (c == "SEP")
            continue;
        bool ok = true;
        const int first = intField(m_card, 4, 3, ok);
        int last = intField(m_card, 7, 4, ok);
        const double v1 = realField(m_card, 11, 20, 4, ok);
        if (last == 0)
            last = first;
        if (!ok || first < 1 || first > n || last > n || last < first) {
            countError();
            if (isSection(c)) {
                pending = c;
                return false;
            }
            continue;
        }
        for (int i = first - 1; i < last; ++i)
            x[i] = v1;
    }
    return true;
}

// Kind 0 reads tolerances as reals from columns 11-22; kind 1 reads limits and kind 2 print
// controls, both as integers from columns 7-10. A new keyword needs an entry in the branch of its
// kind, or its card counts as an error.
void Solver::readOptions(int kind, std::string& pending)
{
    while (readCard()) {
        const std::string k = keyword();
        if (k == "END")
            return;
        bool ok = true;
        bool known = true;
        if (kind == 0) {
            const double value = realField(m_card, 11, 12, 4, ok);
            if (k == "EPN")
                opt.epnewt = value;
            else if (k == "EPI")
                opt.epinit = value;
            else if (k == "EPT")
                opt.epstop = value;
            else if (k == "EPP")
                opt.eppiv = value;
            else if (k == "PH1")
                opt.ph1eps = value;
            else
                known = false;
        } else {
            const int value = intField(m_card, 7, 4, ok);
            int* target = nullptr;
            if (kind == 1)
                target = k == "NST"   ? &opt.nstop
                         : k == "ITL" ? &opt.itlim
                         : k == "SEA" ? &opt.limser
                                      : nullptr;
            else
                target = k == "IPR"   ? &opt.ipr
                         : k == "PN5" ? &opt.ipn5
                         : k == "PN4" ? &opt.ipn4
                         : k == "PER" ? &opt.iper
                         : k == "DUM" ? &opt.idump
                         : k == "PN6" ? &opt.ipn6
                                      : nullptr;
            if (target)
                *target = value;
            else
                known = false;
        }
        if (!known || !ok) {
            countError();
            if (isSection(k)) {
                pending = k;
                return;
            }
        }
    }
}

// Choices are applied in card order, so the last of two conflicting cards wins. CG1 to CG5 pick
// only the formula number; it takes a "CG " card to turn the variable metric off.
void Solver::readMethods(std::string& pending)
{
    while (readCard()) {
        const std::string k = keyword();
        if (k == "END")
            return;
        if (k == "TAN")
            opt.quadratic = false;
        else if (k == "QUA")
            opt.quadratic = true;
        else if (k == "ANA")
            opt.deriv = 2;
        else if (k == "FDF")
            opt.deriv = 0;
        else if (k == "FDC")
            opt.deriv = 1;
        else if (k.substr(0, 2) == "CG" && k[2] >= '1' && k[2] <= '5')
            opt.cgFormula = k[2] - '0';
        else if (k == "MAX")
            opt.maxim = true;
        else if (k == "MIN")
            opt.maxim = false;
        else if (k == "CG ")
            opt.variableMetric = false;
        else if (k == "DFP")
            opt.variableMetric = true;
        else {
            countError();
            if (isSection(k)) {
                pending = k;
                return;
            }
        }
    }
}

// Takes the name from columns 1-8 and the index from 11-15. Unlike the other group readers it
// hands no section keyword back, so this group needs its END card. The reports below take their
// names from the context, not from these.
void Solver::readNames(bool rows)
{
    const int limit = rows ? m : n;
    while (readCard()) {
        const std::string name = trimmed(m_card.substr(0, 8));
        if (name == "END")
            return;
        bool ok = true;
        const int index = intField(m_card, 11, 5, ok);
        if (!ok || index < 1 || index > limit) {
            countError();
            continue;
        }
        (rows ? rowNames : varNames)[std::size_t(index - 1)] = m_card.substr(0, 8);
    }
}

// Reads one problem up to GO and returns false when there is none: at a STO card, a blank card or
// the end of the deck, even in the middle of a problem. `run` ends its loop on that.
bool Solver::readProblem()
{
    bool revision = false;
    if (!readCard())
        return false;
    while (keyword() == "REV") {
        revision = true;
        // At GO a zero `epinit` takes the value of `epnewt`, so equal values are treated as that
        // default. Zeroing it lets it follow a new EPN: after 1e-4 for both, EPN 1e-6 gives 1e-6
        // for both, where otherwise `epinit` would stay at 1e-4.
        if (opt.epinit == opt.epnewt)
            opt.epinit = 0;
        if (!readCard())
            return false;
    }
    std::string k = keyword();
    if (k == "STO" || trimmed(k).empty())
        return false;
    bool restart = false;
    if (k == "RES") {
        // The state of an earlier solve, dumped on the unit of the UNI card.
        bool ok = true;
        if (!readCard() || keyword() != "UNI")
            stop();
        const int unit = intField(m_card, 7, 4, ok);
        if (unit < 1 || unit > 99) {
            std::fprintf(stderr, "bad unit number used (%d), valid units: 1 to %d\n", unit, 99);
            stop();
        }
        if (!ok || !readDump(unit))
            stop();
        opt.idump = 0;
        restart = true;
        if (!readCard())
            return false;
        k = keyword();
    }
    // True while `k` belongs to a card not yet handled. A NAM card is used up here, so the loop
    // must fetch the next one; any other card is already the first section.
    bool haveCard = true;
    if (k == "NAM") {
        title = m_card.substr(3, 77);
        haveCard = false;
    } else if (!revision && !restart) {
        title.clear();
    }
    if (m_out) {
        // A title in the context takes precedence over the one from the deck.
        const char* heading = m_context.names.title ? m_context.names.title : title.c_str();
        std::fprintf(m_out, "%s\n", heading);
    }
    if (!revision && !restart)
        setDefaults();
    m_errors = 0;
    std::string pending;
    bool unknownRun = false;
    for (;;) {
        // A section keyword handed back by a group reader is handled before another card is read;
        // otherwise the section whose predecessor lacked its END would be lost.
        if (!pending.empty()) {
            k = pending;
            pending.clear();
        } else {
            if (!haveCard && !readCard())
                return false;
            haveCard = false;
            k = keyword();
        }
        if (k == "END")
            continue;
        if (!isSection(k)) {
            if (!unknownRun)
                countError();
            unknownRun = true;
            if (k == "STO" || trimmed(k).empty()) {
                if (!readCard())
                    return false;
                haveCard = true;
            }
            continue;
        }
        unknownRun = false;
        // The readers' return values are not needed, as a filled `pending` carries the same news.
        // BAS is recognised as a section but counts as an error here, so a deck that has it stops
        // at GO at the latest.
        if (k == "ROW")
            readRange(true, pending);
        else if (k == "BOU")
            readRange(false, pending);
        else if (k == "INI")
            readInitial(pending);
        else if (k == "EPS")
            readOptions(0, pending);
        else if (k == "LIM")
            readOptions(1, pending);
        else if (k == "PRI")
            readOptions(2, pending);
        else if (k == "MET")
            readMethods(pending);
        else if (k == "FUN")
            readNames(true);
        else if (k == "VAR")
            readNames(false);
        else if (k == "BAS")
            countError();
        else if (k == "GO ")
            break;
    }
    // GO: keep the point as read, then move it into the bounds (a restart keeps its own).
    if (!restart) {
        std::copy(x.begin(), x.begin() + n, xInit.begin());
        // The inner `max` keeps the upper limit from falling below the lower one, which
        // `std::clamp` does not allow. A start of 12 with bounds 0 to 10 becomes 10 in `x`, while
        // `xInit` keeps 12 for the final report and a later X0 card.
        for (int i = 0; i < n; ++i)
            x[i] = std::clamp(x[i], lb[i], std::max(lb[i], ub[i]));
    }
    if (m_errors > 0)
        stop();
    m_restart = restart;
    // Done only now, because the objective row is settled once all cards are read. Whatever bounds
    // its row cards or the defaults gave it are removed here.
    rowType[nobj] = 0;
    lb[n + nobj] = -Plinfy;
    ub[n + nobj] = Plinfy;
    if (opt.epinit == 0)
        opt.epinit = opt.epnewt;
    return true;
}

// Reads dimensions once for all problems, so every problem in a deck has the same n and m. A
// restarted problem skips `initialValues`, as its state comes from the dump.
void Solver::run(double* gOut, double* xOut)
{
    readDimensions();
    while (readProblem()) {
        if (opt.deriv == 2)
            stop(); // no derivative routine exists: the first Jacobian cannot be had
        if (!m_restart)
            initialValues();
        solve();
        // The caller receives the objective with its own sign, also when it was maximised.
        std::copy(g.begin(), g.end(), gOut);
        // Flips only the caller's copy. `g` itself is still negated here and is turned back in
        // `finalReport`, so copying after the report would flip the sign twice.
        if (opt.maxim)
            gOut[nobj] = -gOut[nobj];
        std::copy(x.begin(), x.begin() + n, xOut);
        // Opening for writing and closing at once leaves the file present but empty after each
        // solve.
        if (std::FILE* f = tav::openFileToWrite("g2.ddd", "w"))
            tav::closeWrittenFile(f);
        finalReport();
        // From here on an X0 card is accepted, since `xInit` now belongs to a solved problem.
        m_solvedOne = true;
    }
}

std::string Solver::objectiveName() const
{
    return m_context.names.objectiveName ? m_context.names.objectiveName : "";
}

// Finds the name of the row-th active record, counting from 0 and skipping records whose flag is
// 0. With records 0, 3 and 4 active, row 1 gives record 3. The table's active records must
// therefore stand in the order of the rows, and the scan may run through all 1000.
std::string Solver::constraintName(int row) const
{
    const unsigned char* list = m_context.names.constraints;
    if (!list)
        return {};
    int active = 0;
    for (int e = 0; e < 1000; ++e) {
        const unsigned char* rec = list + 43 * e;
        // Put together from two bytes, low byte first, so the record needs no alignment.
        const short flag = short(rec[0] | (rec[1] << 8));
        if (flag == 0)
            continue;
        // The name runs from byte 14 to the end of the 43-byte record, at most 29 characters;
        // `strnlen` copes with a full field that has no terminating zero.
        if (active++ == row)
            return std::string(reinterpret_cast<const char*>(rec + 14),
                               strnlen(reinterpret_cast<const char*>(rec + 14), 29));
    }
    return {};
}

// Each variable has its own record pointer, so no counting is needed. A null table, an index out
// of range or a null entry gives an empty name, and the report line is still printed.
std::string Solver::variableName(int var) const
{
    const auto& names = m_context.names;
    if (!names.variables || var < 0 || var >= names.variableCount || !names.variables[var])
        return {};
    const char* name = reinterpret_cast<const char*>(names.variables[var] + 14);
    return std::string(name, strnlen(name, 37));
}

void Solver::initialValues()
{
    m_evaluate(g.data(), x.data());
    // Copied before the sign change at the end, so the final report shows the initial values with
    // their own sign.
    gInit = g;
    if (m_out && opt.ipr >= 0) {
        std::fputs("\n\n", m_out);
        std::fputs(" Initial values:\n\n", m_out);
        std::fputs(" Objective Function:\n", m_out);
        std::fprintf(m_out, "       %-21s%14.6e\n", objectiveName().c_str(), g[m - 1]);
        std::fputs("\n", m_out);
        if (m > 1) {
            std::fputs(" Constraints:\n", m_out);
            std::fputs("       Function              Initial        Lower          Upper \n",
                       m_out);
            std::fputs(" No.   Name                  Value          Bound          Bound\n", m_out);
            for (int k = 1; k < m; ++k) {
                const std::string name = constraintName(k - 1);
                const double lo = lb[n + k - 1], up = ub[n + k - 1], gk = g[k - 1];
                // Free rows are taken first, so the next branch can print the lower bound without
                // testing it. The last branch is left with rows that have only an upper bound.
                if (rowType[k - 1] == 0)
                    std::fprintf(m_out, "%4d  %-21s %14.6e\n", k, name.c_str(), gk);
                else if (up >= Plinfy)
                    std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e %4s\n", k, name.c_str(), gk, lo,
                                 "NONE");
                else if (lo > -Plinfy)
                    std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e %14.6e\n", k, name.c_str(), gk,
                                 lo, up);
                else
                    std::fprintf(m_out, "%4d  %-21s %14.6e        %4s %14.6e\n", k, name.c_str(),
                                 gk, "NONE", up);
            }
        }
        std::fputs("\n", m_out);
        std::fputs(" Variables:\n", m_out);
        std::fputs("       Variable              Initial        Lower          Upper \n", m_out);
        std::fputs(" No.   Name                  Value          Bound          Bound \n", m_out);
        for (int i = 1; i <= n; ++i) {
            const std::string name = variableName(i - 1);
            const double lo = lb[i - 1], up = ub[i - 1], xi = x[i - 1];
            const bool hasLo = lo > -Plinfy, hasUp = up < Plinfy;
            if (!hasLo && !hasUp)
                std::fprintf(m_out, "%4d  %-21s %14.6e       %4s            %4s \n", i,
                             name.c_str(), xi, "NONE", "NONE");
            else if (!hasLo)
                std::fprintf(m_out, "%4d  %-21s %14.6e       %4s %14.6e \n", i, name.c_str(), xi,
                             "NONE", up);
            else if (hasUp)
                std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e %14.6e\n", i, name.c_str(), xi, lo,
                             up);
            else
                std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e      %4s \n", i, name.c_str(), xi, lo,
                             "NONE");
        }
        std::fputs("\n", m_out);
    }
    // The solver works on the negated objective when maximising. This comes after the report so
    // that the report shows the true value, and it happens even when nothing is printed.
    if (opt.maxim)
        g[nobj] = -g[nobj];
}

void Solver::finalReport()
{
    // Undoes the negation from `initialValues`. It stands before the test for a report stream so
    // that `g` gets its own sign back in either case.
    if (opt.maxim)
        g[nobj] = -g[nobj];
    if (!m_out)
        return;
    const double epn = opt.epnewt;
    if (opt.ipr < 0) {
        std::fprintf(m_out, " Final objective value is %13.5e\n", g[nobj]);
        std::fputs(" Final values of variables are\n", m_out);
        for (int i = 0; i < n; ++i)
            std::fprintf(m_out, "%13.5e ", x[i]);
        std::fputs("\n", m_out);
    } else {
        std::fputs("\n", m_out);
        std::fputs(" Final Results:\n\n", m_out);
        std::fputs(" Objective Function:\n", m_out);
        std::fprintf(m_out, "       %-21s%14.6e\n", objectiveName().c_str(), g[m - 1]);
        std::fputs("\n", m_out);
        const auto constraintHeader = [&] {
            std::fputs(" Constraints:\n", m_out);
            std::fputs("                                                           Distance     \n",
                       m_out);
            std::fputs("                             Initial        Final          From    \n",
                       m_out);
            std::fputs(" No.   Name                  Value          Value          Nearest \n",
                       m_out);
            std::fputs("                                                           Bound\n", m_out);
        };
        constraintHeader();
        for (int k = 1; k <= m; ++k) {
            const double gk = g[k - 1], lo = lb[n + k - 1], up = ub[n + k - 1];
            const double du = up - gk, dl = gk - lo;
            // Distance to the nearer bound, negative when the value lies outside. With bounds 0
            // and 10, a value of 7 gives 3 with ":U", and 10.5 gives -0.5 with ":U"; a tie is
            // marked ":L".
            double dist = std::min(du, dl);
            const char* marker = du < dl ? ":U" : ":L";
            // No marker for an equality met within the tolerance, where either bound would do, nor
            // for a free row, which has no near bound.
            if ((std::fabs(dist) <= epn && lo == up) || (rowType[k - 1] == 0 && dist > epn))
                marker = "  ";
            // Overwrites the row's place in `x`, also for the last row, which is skipped just
            // below. The caller's copy was taken earlier and covers the variables only.
            x[n + k - 1] = dist;
            if (k == m)
                continue;
            if (k % 40 == 0) {
                std::fputs(" Final Results:\n", m_out);
                constraintHeader();
            }
            const std::string name = constraintName(k - 1);
            if (k - 1 == nobj)
                std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e \n", k, name.c_str(), gInit[k - 1],
                             gk);
            else
                std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e %14.6e%2s \n", k, name.c_str(),
                             gInit[k - 1], gk, dist, marker);
        }
        if (m + n > 34)
            std::fputs(" Final Results:\n", m_out);
        const auto variableHeader = [&](const char* heading) {
            std::fputs(heading, m_out);
            std::fputs("                                                           Distance\n",
                       m_out);
            std::fputs("                             Initial        Final          From    \n",
                       m_out);
            std::fputs(" No.   Name                  Value          Value          Nearest \n",
                       m_out);
            std::fputs("                                                           Bound\n", m_out);
        };
        variableHeader("\n Variables:\n");
        for (int i = 1; i <= n; ++i) {
            if (i % 40 == 0) {
                std::fputs(" Final Results:\n", m_out);
                variableHeader("\n Variables   \n");
            }
            const std::string name = variableName(i - 1);
            const double xi = x[i - 1], lo = lb[i - 1], up = ub[i - 1];
            const char* label = nullptr;
            const double du = up - xi, dl = xi - lo;
            const double dist = std::min(du, dl);
            const char* marker = du < dl ? ":U" : ":L";
            // The order matters: a fixed variable sits on both bounds and would otherwise be
            // labelled as being at its lower one. A variable with one bound, say 0, and value 5
            // has distance 5 and gets no label.
            if (varType[i - 1] == 1)
                label = " FIXED ";
            else if (dist > 1e20)
                label = "NO BND ";
            else if (dist < epn)
                label = dl < epn ? " LBND  " : " UBND  ";
            if (!label) {
                std::fprintf(m_out, "%4d  %-21s %14.6e %14.6e %14.6e%2s \n", i, name.c_str(),
                             xInit[i - 1], xi, dist, marker);
                continue;
            }
            // Searches only the first `nb` entries, the part of `basic` in use. The outcome
            // changes nothing but a trailing blank on the line.
            const bool isBasic =
                std::find(basic.begin(), basic.begin() + nb, i - 1) != basic.begin() + nb;
            std::fprintf(m_out,
                         isBasic ? "%4d  %-21s %14.6e %14.6e %8s \n"
                                 : "%4d  %-21s %14.6e %14.6e %8s\n",
                         i, name.c_str(), xInit[i - 1], xi, label);
        }
    }
    std::fputs("\n", m_out);
    std::fprintf(m_out, "Number of iterations  = %5d\n", iterations);
    const int mode = opt.deriv == 2 ? 0 : opt.deriv;
    // Evaluations spent on Jacobians: n for each with `deriv` 0 and 2n with `deriv` 1. For n = 5,
    // `deriv` 1 and 3 Jacobians that is 2 * 5 * 3 = 30, added to the calls counted elsewhere.
    const int jacTerm = opt.deriv == 2 ? 0 : (mode + 1) * n * jacobians;
    std::fprintf(m_out, "Actual function calls = %5d\n", jacTerm + calls);
}

// Prints the current point when `printLevel` is above 2. Unlike `finalReport` it leaves `g`
// untouched and changes the sign only in the printed value, because the iteration still works on
// the negated objective.
void Solver::iterationLog()
{
    if (!m_out || printLevel <= 2)
        return;
    // The sign is turned back only while `ninf` is 0; otherwise the values are printed just as
    // they are held.
    const bool flip = opt.maxim && ninf == 0;
    std::fprintf(m_out, " *** Iteration %5d *** \n", iterations);
    std::fputs(" Objective Function:\n", m_out);
    std::fprintf(m_out, "     %-21s  %13.5e\n", objectiveName().c_str(),
                 flip && nobj == m - 1 ? -g[m - 1] : g[m - 1]);
    std::fputs("\n", m_out);
    if (m > 1) {
        std::fputs(" Constraint Functions:\n", m_out);
        for (int k = 1; k < m; ++k)
            std::fprintf(m_out, "%3d  %-21s  %13.5e\n", k, constraintName(k - 1).c_str(),
                         flip && k - 1 == nobj ? -g[k - 1] : g[k - 1]);
        std::fputs("\n", m_out);
    }
    std::fputs(" Variables:\n", m_out);
    for (int i = 1; i <= n; ++i)
        std::fprintf(m_out, "%3d  %-21s  %13.5e\n", i, variableName(i - 1).c_str(), x[i - 1]);
    std::fputs("\n", m_out);
}

} // namespace tav::grg
