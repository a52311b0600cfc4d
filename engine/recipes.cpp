// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recipe phase kinds, stream ports, transfer times and amounts.
#include "engine/recipes.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

std::string upper(const std::string& s)
{
    std::string u(s);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool has(const std::string& upperText, const char* word)
{
    return upperText.find(word) != std::string::npos;
}

/// The amounts of a phase of the contents, the volume computed only when asked for.
struct Contents
{
    float* x;
    double T, P;
    double N = 0.0, M = 0.0;
    mutable double V = -1.0;

    Contents(float* comp, double t, double p)
        : x(comp)
        , T(t)
        , P(p)
    {
        for (int i = 0; i < nc; ++i)
            N += x[i];
        M = fmass(x);
    }
    double volume() const
    {
        if (V < 0.0)
            V = Get_Stream_Property(x, T, P, 0.0, 0.0, 47);
        return V;
    }
};

/// Percentage of the contents that an amount on a basis is; none when no basis word is found.
std::optional<double> percentOf(const std::string& basis, double a, const Contents& c)
{
    const std::string b = upper(basis);
    if (has(b, "PERCENT"))
        return a;
    if (has(b, "MOLE"))
        return a / c.N * 100.0;
    if (has(b, "MASS"))
        return a / c.M * 100.0;
    if (has(b, "VOL"))
        return a / c.volume() * 100.0;
    return std::nullopt;
}

/// The time a rate takes to move the given fraction (percent) of the contents; -1 without basis.
double transferTime(const std::string& basis, double r, double percent, const Contents& c)
{
    const std::string b = upper(basis);
    if (has(b, "MOLE"))
        return c.N * percent / 100.0 / r;
    if (has(b, "MASS"))
        return c.M * percent / 100.0 / r;
    if (has(b, "VOL"))
        return c.volume() * percent / 100.0 / r;
    return -1.0;
}

short portOf(const SINPUTS* slots, short count, const std::string& idText)
{
    if (!slots)
        return 0;
    const short id = short(tav::parseInteger(idText.c_str()));
    for (short j = 0; j < count && j < NumSlots; ++j)
        if (slots->id[j] == id)
            return short(j + 1);
    return 0;
}

} // namespace

int GetRcpPhase(std::string& name)
{
    const std::string u = upper(name);
    static const char* const words[] = {"CHARGE", "TRANSFER IN", "TRANSFER OUT", "REACT",
                                        "DISTIL", "WASH",        "HEAT",         "COOL"};
    for (int k = 0; k < 8; ++k)
        if (has(u, words[k]))
            return k + 1;
    return 0;
}

short GetInStreamPort(std::string& id_text)
{
    return portOf(sinp, nsin, id_text);
}

short GetOutStreamPort(std::string& id_text)
{
    return portOf(sout, nsout, id_text);
}

double RcpTimeToHr(std::string& value, std::string& unit)
{
    const double v = tav::parseNumber(value.c_str());
    const std::string u = upper(unit);
    if (has(u, "MIN"))
        return v / 60.0;
    if (has(u, "SEC"))
        return v / 3600.0;
    if (has(u, "DAY"))
        return v * 24.0;
    return v;
}

void RcpTimeToUser(double hours, std::string& value, std::string& unit)
{
    const std::string u = upper(unit);
    double v = hours;
    if (has(u, "MIN"))
        v = hours * 60.0;
    else if (has(u, "SEC"))
        v = hours * 3600.0;
    else if (has(u, "DAY"))
        v = hours / 24.0;
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    value = text;
}

short RCP_GetStatus(std::string& status)
{
    if (system_time < 1e-15f) {
        status.clear();
        return 0;
    }
    return short(tav::parseInteger(status.c_str()));
}

double RCPTransferOptions(std::string& amount,
                          std::string& amount_basis,
                          std::string& rate,
                          std::string& rate_basis,
                          std::string& time,
                          std::string& mode,
                          std::string& time_unit,
                          float* contents,
                          double T,
                          double P)
{
    double result = 100.0;
    if (!contents)
        return result;
    const Contents c(contents, T, P);
    if (c.N <= 0.0)
        return result;
    const double a = tav::parseNumber(amount.c_str());
    const double r = tav::parseNumber(rate.c_str());
    const double t = RcpTimeToHr(time, time_unit);
    if (has(upper(mode), "SET")) {
        if (const auto p = percentOf(amount_basis, a, c)) {
            result = *p;
        } else if (r > 0.0) {
            const std::string b = upper(rate_basis);
            if (has(b, "MOLE"))
                result = r * t / c.N * 100.0;
            else if (has(b, "MASS"))
                result = r * t / c.M * 100.0;
            else if (has(b, "VOL"))
                result = r * t / c.volume() * 100.0;
        }
    } else if (r > 0.0) {
        result = percentOf(amount_basis, a, c).value_or(100.0);
        const double hours = transferTime(rate_basis, r, result, c);
        if (hours >= 0.0)
            RcpTimeToUser(hours, time, time_unit);
    }
    return result < 0.0 ? 0.0 : result;
}

void RCPTransferOutOptions(std::string& amount,
                           std::string& amount_basis,
                           std::string& rate,
                           std::string& rate_basis,
                           std::string& time,
                           std::string& mode,
                           std::string& time_unit,
                           std::string& phase,
                           float* contents,
                           double T,
                           double P,
                           double X,
                           short* basis_out,
                           double* amount_out,
                           short* phase_out)
{
    short basis = 0, which = 0;
    double out = 0.0;
    auto finish = [&] {
        if (basis_out)
            *basis_out = basis;
        if (amount_out)
            *amount_out = out;
        if (phase_out)
            *phase_out = which;
    };
    if (!contents) {
        finish();
        return;
    }
    const Contents whole(contents, T, P);
    if (whole.N <= 0.0) {
        finish();
        return;
    }
    const std::string ph = upper(phase);
    which = has(ph, "ALL") ? 0 : has(ph, "LIGHT") ? 1 : has(ph, "HEAVY") ? 2 : 0;
    const double a = tav::parseNumber(amount.c_str());
    const double r = tav::parseNumber(rate.c_str());
    const double t = RcpTimeToHr(time, time_unit);
    auto basisOf = [](const std::string& text, bool percent) -> short {
        const std::string b = upper(text);
        if (percent && has(b, "PERCENT"))
            return 0;
        if (has(b, "MOLE"))
            return 1;
        if (has(b, "MASS"))
            return 2;
        if (has(b, "VOL"))
            return 3;
        return -1;
    };
    if (has(upper(mode), "SET")) {
        const short b = basisOf(amount_basis, true);
        if (b >= 0) {
            out = a;
            basis = b;
        } else if (r > 0.0) {
            out = r * t;
            basis = std::max<short>(basisOf(rate_basis, false), 0);
        }
        finish();
        return;
    }
    if (r <= 0.0) {
        finish();
        return;
    }
    std::vector<float> light(std::size_t(std::max<short>(nc, 1)), 0.0f);
    std::vector<float> heavy(light.size(), 0.0f);
    float* part = contents;
    if (which == 1 || which == 2) {
        std::vector<float> k(light.size(), 0.0f);
        std::vector<float> species(std::size_t(std::max<short>(nspecies, 1)), 0.0f);
        llvkv(contents, contents, T, P, k.data(), species.data());
        Split_Two_Liqs(contents, T, P, X, light.data(), heavy.data(), nullptr, nullptr);
        part = which == 1 ? light.data() : heavy.data();
    }
    const Contents c(part, T, P);
    if (c.N <= 0.0) {
        finish();
        return;
    }
    out = a;
    double percent = 100.0;
    const short b = basisOf(amount_basis, true);
    if (b >= 0) {
        basis = b;
        percent = percentOf(amount_basis, a, c).value_or(100.0);
    }
    const double hours = transferTime(rate_basis, r, percent, c);
    if (hours >= 0.0)
        RcpTimeToUser(hours, time, time_unit);
    finish();
}
