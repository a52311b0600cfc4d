// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and unit conversion of the system database's source tables, with the least-squares
/// refits that bring correlation forms the database does not evaluate into DIPPR forms it does.
#include "compdb/tools/SystemTables.h"

#include "compdb/Correlations.h"
#include "compdb/Estimators.h"
#include "engine/EngUnits.h"
#include "platform/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace tav::sysdb {

namespace {

constexpr double PaPerPsi = tav::PaPerPsia;
constexpr double Ft3LbmolPerM3Kmol = 16.01846337396014;
constexpr double JkmolPerBtuLbmol = 2326.0;
constexpr double JkmolKPerBtuLbmolR = 4186.8;
constexpr double SolParSiPerCal = 2045.4828280872953; // sqrt(4.184e6): (J/m3)^0.5 per (cal/cm3)^0.5
constexpr double T60F = 288.7055555555556;            // K
constexpr double WaterDensity60F = 999.014;           // kg/m3
constexpr double WaterDensity60FLb = 62.368;          // lb/ft3
constexpr double MaxRefitError = 0.05;

std::vector<std::string> split(const std::string& line, char sep)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep))
        out.push_back(field);
    if (!line.empty() && line.back() == sep)
        out.emplace_back();
    return out;
}

bool number(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+')
        ++first;
    auto res = std::from_chars(first, last, value);
    return res.ec == std::errc() && res.ptr == last;
}

/// The number in a column: 0 when the field is empty; a field that is not a number is an error
/// naming the file, line and column.
double num(const TableRow& row, const std::string& key)
{
    const std::string& text = row.at(key);
    double v = 0.0;
    if (text.empty())
        return 0.0;
    if (!number(text, v))
        throw tav::Error("system database tables", row.file + " line " + std::to_string(row.line) +
                                                       " column " + key + ": '" + text +
                                                       "' is not a number");
    return v;
}

/// A correlation of the source table in the table's own equation numbering.
struct SourceCorrelation
{
    int eq = 0;
    double c[5] = {0, 0, 0, 0, 0};
    double tMin = 0.0, tMax = 0.0;
};

bool sourceCorrelation(const TableRow& row, const std::string& prefix, SourceCorrelation& out)
{
    double eq = 0.0;
    if (!number(row.at(prefix + "_eq"), eq))
        return false;
    out.eq = static_cast<int>(eq);
    const char* letters[5] = {"_A", "_B", "_C", "_D", "_E"};
    for (int k = 0; k < 5; ++k)
        out.c[k] = num(row, prefix + letters[k]);
    out.tMin = num(row, prefix + "_Tmin");
    out.tMax = num(row, prefix + "_Tmax");
    return out.tMax > out.tMin && out.tMin > 0.0;
}

/// Value of a source correlation (equation numbers of the source table) at T [K].
double evalSource(const SourceCorrelation& s, double t, double tc)
{
    const double* c = s.c;
    switch (s.eq) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        double y = 0.0;
        for (int k = s.eq - 1; k >= 0; --k)
            y = y * t + c[k];
        return y;
    }
    case 10:
        return std::exp(c[0] - c[1] / (t + c[2]));
    case 16:
        return c[0] + std::exp(c[1] / t + c[2] + c[3] * t + c[4] * t * t);
    case 100:
        return CalcDippr100(t, c[0], c[1], c[2], c[3], c[4]);
    case 101:
        return CalcDippr101(t, c[0], c[1], c[2], c[3], c[4]);
    case 102:
        return CalcDippr102(t, c[0], c[1], c[2], c[3]);
    case 104:
        return CalcDippr104(t, c[0], c[1], c[2], c[3], c[4]);
    case 105:
        return CalcDippr105(t, c[0], c[1], c[2], c[3]);
    case 106:
        return CalcDippr106(t, tc, c[0], c[1], c[2], c[3], c[4]);
    case 107:
        return CalcDippr107(t, c[0], c[1], c[2], c[3], c[4]);
    case 116: {
        const double tau = 1.0 - t / tc;
        if (tau <= 0.0)
            return 0.0;
        return c[0] + c[1] * std::pow(tau, 0.35) + c[2] * std::pow(tau, 2.0 / 3.0) + c[3] * tau +
               c[4] * std::pow(tau, 4.0 / 3.0);
    }
    default:
        return std::nan("");
    }
}

/// Value of a stored set at T [K].
double evalStored(const DipprSet& d, double t, double tc)
{
    const double* c = d.c;
    switch (d.eq) {
    case 100:
        return CalcDippr100(t, c[0], c[1], c[2], c[3], c[4]);
    case 101:
        return CalcDippr101(t, c[0], c[1], c[2], c[3], c[4]);
    case 102:
        return CalcDippr102(t, c[0], c[1], c[2], c[3]);
    case 105:
        return CalcDippr105(t, c[0], c[1], c[2], c[3]);
    case 106:
        return CalcDippr106(t, tc, c[0], c[1], c[2], c[3], c[4]);
    case 107:
        return CalcDippr107(t, c[0], c[1], c[2], c[3], c[4]);
    default:
        return 0.0;
    }
}

/// Sample temperatures over a range (40 points).
std::vector<double> samples(double t0, double t1)
{
    std::vector<double> ts;
    for (int i = 0; i <= 40; ++i)
        ts.push_back(t0 + (t1 - t0) * i / 40.0);
    return ts;
}

/// Refits a source correlation into a stored form. Forms: 100 (polynomial of five terms), 101
/// (ln Y = A + B/T + C ln T + D T^2, or three terms), 102 (ln Y = ln A + B ln T) and 106 (ln Y =
/// ln A + ln(1-Tr)(B + C Tr + D Tr^2 + E Tr^3)). All are linear in the coefficients.
bool refit(const SourceCorrelation& s, unsigned form, double tc, DipprSet& out, double eExp = 2.0)
{
    double t0 = s.tMin;
    double t1 = s.tMax;
    if (form == 106)
        t1 = std::min(t1, 0.95 * tc);
    if (!(t1 > t0))
        return false;
    std::vector<std::vector<double>> basis;
    std::vector<double> y;
    std::vector<double> ts;
    const double scale = 1000.0; // polynomial fits in T/1000 keep the normal equations sound
    for (double t : samples(t0, t1)) {
        const double v = evalSource(s, t, tc);
        if (!std::isfinite(v))
            return false;
        std::vector<double> row;
        switch (form) {
        case 100: {
            const double x = t / scale;
            row = {1.0, x, x * x, x * x * x, x * x * x * x};
            y.push_back(v);
            break;
        }
        case 101:
            if (v <= 0.0)
                continue;
            row = {1.0, 1.0 / t, std::log(t)};
            if (s.eq == 10)
                row.push_back(std::pow(t, eExp));
            y.push_back(std::log(v));
            break;
        case 102:
            if (v <= 0.0)
                continue;
            row = {1.0, std::log(t)};
            y.push_back(std::log(v));
            break;
        case 106: {
            if (v <= 0.0)
                continue;
            const double tr = t / tc;
            const double l = std::log(1.0 - tr);
            row = {1.0, l, l * tr, l * tr * tr, l * tr * tr * tr};
            y.push_back(std::log(v));
            break;
        }
        default:
            return false;
        }
        basis.push_back(row);
        ts.push_back(t);
    }
    if (basis.size() < basis.front().size() + 2)
        return false;
    const std::vector<double> a = fitLinear(basis, y);
    out = DipprSet();
    out.eq = form;
    switch (form) {
    case 100:
        for (int k = 0; k < 5; ++k)
            out.c[k] = a[k] / std::pow(scale, k);
        break;
    case 101:
        out.c[0] = a[0];
        out.c[1] = a[1];
        out.c[2] = a[2];
        if (a.size() > 3) {
            out.c[3] = a[3];
            out.c[4] = eExp;
        }
        break;
    case 102:
        out.c[0] = std::exp(a[0]);
        out.c[1] = a[1];
        break;
    case 106:
        out.c[0] = std::exp(a[0]);
        for (int k = 1; k < 5; ++k)
            out.c[k] = a[k];
        break;
    }
    double worst = 0.0;
    for (double t : ts) {
        const double v = evalSource(s, t, tc);
        const double w = evalStored(out, t, tc);
        if (v != 0.0)
            worst = std::max(worst, std::fabs(w - v) / std::fabs(v));
    }
    out.fitError = worst;
    out.tMin = s.tMin;
    out.tMax = s.tMax;
    return true;
}

/// Converts one correlation of the source row into the stored set of data id @p dataId.
void convertCorrelation(const TableRow& row,
                        const std::string& prefix,
                        unsigned dataId,
                        double tc,
                        SystemComponent& comp)
{
    SourceCorrelation s;
    if (!sourceCorrelation(row, prefix, s))
        return;
    DipprSet d;
    bool ok = false;
    if (s.eq >= 1 && s.eq <= 5) {
        d.eq = 100;
        std::copy(s.c, s.c + s.eq, d.c);
        ok = true;
    } else if (s.eq >= 100 && s.eq <= 107 && s.eq != 103 && s.eq != 104) {
        d.eq = static_cast<unsigned>(s.eq);
        std::copy(s.c, s.c + 5, d.c);
        ok = true;
    } else {
        unsigned form = 100;
        if (dataId == 67 || dataId == 73)
            form = 101;
        else if (dataId == 74)
            form = 102;
        else if (dataId == 77)
            form = 106;
        ok = refit(s, form, tc, d);
        DipprSet d6;
        if (form == 101 && s.eq == 10 && refit(s, form, tc, d6, 6.0) &&
            (!ok || d6.fitError < d.fitError)) {
            d = d6;
            ok = true;
        }
        // A refit that strays more than 5 % from its source is not stored: the component then
        // has no library correlation of that kind rather than a wrong one.
        if (ok && d.fitError > MaxRefitError)
            ok = false;
    }
    if (!ok)
        return;
    d.tMin = s.tMin;
    d.tMax = s.tMax;
    d.vMin = evalStored(d, d.tMin, tc);
    d.vMax = evalStored(d, d.tMax, tc);
    comp.dippr[dataId] = d;
}

} // namespace

const std::string& TableRow::at(const std::string& column) const
{
    const auto it = find(column);
    if (it == end())
        throw tav::Error("system database tables", file + " line " + std::to_string(line) +
                                                       ": the table has no column '" + column +
                                                       "'");
    return it->second;
}

std::vector<TableRow> readTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw tav::Error("system database tables", "Cannot open the table " + path);
    std::string line;
    if (!std::getline(in, line))
        throw tav::Error("system database tables", "The table " + path + " is empty");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::vector<std::string> heading = split(line, '\t');
    std::vector<TableRow> rows;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() != heading.size()) {
            std::string detail = std::to_string(fields.size()) + " fields, the heading has " +
                                 std::to_string(heading.size());
            if (fields.size() < heading.size())
                detail += " (no value for column '" + heading[fields.size()] + "')";
            throw tav::Error("system database tables",
                             path + " line " + std::to_string(lineNo) + ": " + detail);
        }
        TableRow row;
        row.file = path;
        row.line = lineNo;
        for (size_t k = 0; k < heading.size(); ++k)
            row[heading[k]] = fields[k];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<double> fitLinear(const std::vector<std::vector<double>>& basis,
                              const std::vector<double>& y)
{
    const size_t n = basis.front().size();
    // Normal equations with column scaling, solved by Gaussian elimination with pivoting.
    std::vector<double> scale(n, 0.0);
    for (const auto& row : basis)
        for (size_t j = 0; j < n; ++j)
            scale[j] = std::max(scale[j], std::fabs(row[j]));
    for (double& s : scale)
        if (s == 0.0)
            s = 1.0;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (size_t i = 0; i < basis.size(); ++i)
        for (size_t j = 0; j < n; ++j) {
            const double bj = basis[i][j] / scale[j];
            for (size_t k = 0; k < n; ++k)
                a[j][k] += bj * basis[i][k] / scale[k];
            a[j][n] += bj * y[i];
        }
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        if (a[c][c] == 0.0)
            continue;
        for (size_t r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c] / a[c][c];
            for (size_t k = c; k <= n; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    std::vector<double> x(n, 0.0);
    for (size_t j = 0; j < n; ++j)
        x[j] = a[j][j] != 0.0 ? a[j][n] / a[j][j] / scale[j] : 0.0;
    return x;
}

std::vector<SystemComponent> readComponents(const std::string& folder)
{
    const auto ids = readTable(folder + "/component_ids.tsv");
    const auto rows = readTable(folder + "/components.tsv");
    // Published crystal densities of the components that are solids at room temperature: without
    // one a solid's volume would be its liquid's.
    const auto solids = readTable(folder + "/solid_densities.tsv");
    std::map<std::string, const TableRow*> solidByCas;
    for (const auto& r : solids)
        if (!solidByCas.emplace(r.at("cas"), &r).second)
            throw tav::Error("system database tables", r.file + " line " + std::to_string(r.line) +
                                                           ": " + r.at("cas") + " given twice");
    std::map<std::string, const TableRow*> byCas;
    std::set<unsigned> seen;
    for (const auto& r : ids) {
        byCas[r.at("cas")] = &r;
        double id = 0.0;
        if (!number(r.at("id"), id) || id < 1 || id > 5000)
            throw tav::Error("system database tables", r.file + " line " + std::to_string(r.line) +
                                                           ": invalid id '" + r.at("id") + "'");
        if (!seen.insert(static_cast<unsigned>(id)).second)
            throw tav::Error("system database tables", r.file + " line " + std::to_string(r.line) +
                                                           ": id " + r.at("id") + " given twice");
    }
    std::vector<SystemComponent> out;
    for (const auto& row : rows) {
        auto it = byCas.find(row.at("cas"));
        if (it == byCas.end())
            throw tav::Error("system database tables",
                             row.file + " line " + std::to_string(row.line) + ": " +
                                 row.at("name") + " (" + row.at("cas") + ") has no id in " +
                                 folder + "/component_ids.tsv");
        const auto& idRow = *it->second;
        SystemComponent c;
        c.id = static_cast<unsigned>(num(idRow, "id"));
        c.name = row.at("name");
        c.cas = row.at("cas");
        c.formula = row.at("formula");
        c.classNo = static_cast<unsigned>(num(idRow, "class"));
        c.synonyms.push_back(c.name);
        for (const std::string& s : split(idRow.at("synonyms"), ';'))
            if (!s.empty())
                c.synonyms.push_back(s);

        const double mw = num(row, "mw");
        const double tc = num(row, "tc");
        auto put = [&c](unsigned id, double v) {
            if (v != 0.0 && std::isfinite(v))
                c.scalars[id] = v;
        };
        put(1, mw);
        put(2, tc * 1.8);
        put(3, num(row, "pc") / PaPerPsi);
        put(4, num(row, "vc") * Ft3LbmolPerM3Kmol);
        put(6, num(row, "tm") * 1.8);
        put(9, num(row, "tb") * 1.8);
        put(11, num(row, "hf_ig") / JkmolPerBtuLbmol);
        put(12, num(row, "gf_ig") / JkmolPerBtuLbmol);
        put(16, num(row, "omega"));
        // The regular-solution constants of Grayson-Streed (and of the regular-solution and
        // Flory-Huggins models that share its liquid term): the model's own solubility parameter
        // where the table gives one, its acentric factor (0 for hydrogen and methane, whose
        // liquid correlations carry none) and its liquid volume [cm3/mol].
        const double csSolpar = num(row, "cs_solpar");
        put(18, (csSolpar > 0.0 ? csSolpar : num(row, "solpar")) / SolParSiPerCal);
        put(43, num(row, "cs_omega"));
        put(50, num(row, "cs_vliq") * 1000.0);
        put(19, num(row, "dipole"));

        convertCorrelation(row, "rhol", 66, tc, c);
        convertCorrelation(row, "psat", 67, tc, c);
        convertCorrelation(row, "hvap", 68, tc, c);
        convertCorrelation(row, "cpl", 70, tc, c);
        SourceCorrelation cp;
        if (sourceCorrelation(row, "cpig", cp) && cp.eq == 107)
            convertCorrelation(row, "cpig", 71, tc, c);
        else if (sourceCorrelation(row, "cpig_poly", cp))
            convertCorrelation(row, "cpig_poly", 71, tc, c);
        else
            convertCorrelation(row, "cpig", 71, tc, c);
        convertCorrelation(row, "mul", 73, tc, c);
        convertCorrelation(row, "muv", 74, tc, c);
        convertCorrelation(row, "kl", 75, tc, c);
        convertCorrelation(row, "kv", 76, tc, c);
        convertCorrelation(row, "sigma", 77, tc, c);
        if (const auto solid = solidByCas.find(row.at("cas")); solid != solidByCas.end()) {
            const TableRow& r = *solid->second;
            const double rho = num(r, "density_g_cm3"), tm = num(row, "tm");
            if (rho <= 0.0 || mw <= 0.0 || tm <= 0.0)
                throw tav::Error("system database tables",
                                 r.file + " line " + std::to_string(r.line) + ": " +
                                     row.at("name") +
                                     " needs a density above 0, a molar mass and a melting point");
            // A constant (DIPPR 100, kmol/m3) up to the melting point.
            DipprSet d;
            d.eq = 100;
            d.c[0] = rho * 1000.0 / mw;
            d.tMin = std::min(num(r, "t_K"), 0.5 * tm);
            d.tMax = tm;
            d.vMin = d.vMax = d.c[0];
            c.dippr[65] = d;
            solidByCas.erase(solid);
        }

        // Heat of vaporization at the normal boiling point.
        const double tb = num(row, "tb");
        if (tb > 0.0 && c.dippr.count(68))
            put(33, evalStored(c.dippr[68], tb, tc) / JkmolPerBtuLbmol);

        // Specific gravity at 60 F: the table's value, else the liquid density at 60 F.
        double sg = num(row, "specific_gravity");
        if (sg <= 0.0 && c.dippr.count(66) && T60F < tc && T60F >= c.dippr[66].tMin)
            sg = evalStored(c.dippr[66], T60F, tc) * mw / WaterDensity60F;
        if (sg > 0.0 && std::isfinite(sg)) {
            put(41, sg);
            // Liquid molar volume at 60 F [ft3/lbmol] and the liquid volume constant [cm3/mol]
            // of the liquid molar volume LVC (3 Tr + 5.7) that the property routines read.
            put(10, mw / (WaterDensity60FLb * sg));
            if (tc > 0.0)
                put(49, CalcLiqVolConstant(tc * 1.8, mw, sg));
        }

        // Antoine coefficients in R and psia: ln P[Pa] = A - B/(T[K] + C).
        SourceCorrelation ant;
        if (sourceCorrelation(row, "psat_antoine", ant) && ant.eq == 10)
            c.antoine = {ant.c[0] - std::log(PaPerPsi), 1.8 * ant.c[1], 1.8 * ant.c[2]};

        // Ideal-gas heat-capacity polynomial in Btu/(lbmol R) with T in K.
        SourceCorrelation poly;
        if (sourceCorrelation(row, "cpig_poly", poly) &&
            ((poly.eq >= 1 && poly.eq <= 5) || poly.eq == 100)) {
            c.ighc.assign(6, 0.0);
            const int n = poly.eq == 100 ? 5 : poly.eq;
            for (int k = 0; k < n; ++k)
                c.ighc[k] = poly.c[k] / JkmolKPerBtuLbmolR;
        } else if (c.dippr.count(71)) {
            const DipprSet& d = c.dippr[71];
            std::vector<std::vector<double>> basis;
            std::vector<double> y;
            for (double t : samples(d.tMin, d.tMax)) {
                const double x = t / 1000.0;
                basis.push_back({1.0, x, x * x, x * x * x, x * x * x * x, x * x * x * x * x});
                y.push_back(evalStored(d, t, tc));
            }
            const std::vector<double> a = fitLinear(basis, y);
            c.ighc.assign(6, 0.0);
            for (int k = 0; k < 6; ++k)
                c.ighc[k] = a[k] / std::pow(1000.0, k) / JkmolKPerBtuLbmolR;
        }

        for (const std::string& g : split(row.at("unifac_groups"), ';')) {
            const auto pair = split(g, ':');
            double sub = 0.0, count = 0.0;
            if (pair.size() == 2 && number(pair[0], sub) && number(pair[1], count))
                c.unifac.emplace_back(static_cast<int>(sub), static_cast<int>(count));
        }
        out.push_back(std::move(c));
    }
    if (!solidByCas.empty())
        throw tav::Error("system database tables",
                         folder + "/solid_densities.tsv: " + solidByCas.begin()->first +
                             " is not a component of components.tsv");
    std::sort(out.begin(), out.end(),
              [](const SystemComponent& a, const SystemComponent& b) { return a.id < b.id; });
    return out;
}

UnifacSet readUnifac(const std::string& maingroups,
                     const std::string& subgroups,
                     const std::string& interactions)
{
    UnifacSet set;
    for (const auto& r : readTable(maingroups))
        set.mainGroups[static_cast<unsigned>(num(r, "main_group_id"))] = r.at("main_group");
    for (const auto& r : readTable(subgroups)) {
        SubGroup s;
        s.id = static_cast<unsigned>(num(r, "subgroup_id"));
        s.name = r.at("subgroup");
        s.mainGroup = static_cast<unsigned>(num(r, "main_group_id"));
        s.r = num(r, "R");
        s.q = num(r, "Q");
        set.subGroups.push_back(s);
    }
    for (const auto& r : readTable(interactions)) {
        const unsigned m = static_cast<unsigned>(num(r, "main_i"));
        const unsigned n = static_cast<unsigned>(num(r, "main_j"));
        std::vector<double> v = {num(r, "a_ij_K")};
        if (r.count("b_ij")) {
            v.push_back(num(r, "b_ij"));
            v.push_back(num(r, "c_ij_per_K"));
        }
        set.interactions[{m, n}] = v;
    }
    return set;
}

} // namespace tav::sysdb
