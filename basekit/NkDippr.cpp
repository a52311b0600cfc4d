// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDippr: packing and unpacking of a DIPPR correlation's equation number and coefficients.
#include "basekit/NkDippr.h"

#include "basekit/ByteOrder.h"
#include "basekit/DataFormat.h"

#include <cmath>

namespace {

constexpr int HeaderBytes = 18; // equation number and the four fixed floats
constexpr int MaxOptional = 5;

bool isZero(double v)
{
    return v == 0.0 || std::isnan(v);
}

} // namespace

NkDippr::NkDippr(unsigned id, int length)
    : Nkv(id, length)
{}

NkObject* NkDippr::Clone() const
{
    return new NkDippr(*this);
}

int NkDippr::store(unsigned equation, const double* x, int optional)
{
    auto& b = bytes();
    b.assign(size_t(HeaderBytes + 4 * optional), 0);
    tav::detail::putU16(b.data(), static_cast<std::uint16_t>(equation));
    for (int i = 0; i < 4 + optional; ++i)
        tav::detail::putF32(&b[size_t(2 + 4 * i)], static_cast<float>(x[i]));
    return optional;
}

int NkDippr::Load(unsigned equation,
                  double x1,
                  double x2,
                  double x3,
                  double x4,
                  double x5,
                  double x6,
                  double x7,
                  double x8,
                  double x9)
{
    const double x[] = {x1, x2, x3, x4, x5, x6, x7, x8, x9};
    int optional = 0;
    for (int m = MaxOptional; m > 0; --m)
        if (!isZero(x[3 + m])) {
            optional = m;
            break;
        }
    return store(equation, x, optional);
}

int NkDippr::Load(const std::string& equation,
                  const std::string& s1,
                  const std::string& s2,
                  const std::string& s3,
                  const std::string& s4,
                  const std::string& s5,
                  const std::string& s6,
                  const std::string& s7,
                  const std::string& s8,
                  const std::string& s9)
{
    const std::string* s[] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9};
    int optional = 0;
    for (int m = MaxOptional; m > 0; --m)
        if (!s[3 + m]->empty()) {
            optional = m;
            break;
        }
    double x[9];
    for (int i = 0; i < 9; ++i)
        x[i] = tav::detail::parseDouble(*s[i]);
    return store(static_cast<unsigned>(tav::detail::parseInt(equation)), x, optional);
}

int NkDippr::unload(unsigned short& equation, float* x) const
{
    for (int i = 0; i < 9; ++i)
        x[i] = 0.0f;
    equation = 0;
    const auto& b = bytes();
    const int length = GetLength();
    if (length < HeaderBytes)
        return -1;
    equation = tav::detail::getU16(b.data());
    for (int i = 0; i < 4; ++i)
        x[i] = tav::detail::getF32(&b[size_t(2 + 4 * i)]);
    // Lengths 18 to 34 give 0 to 4 optional values, any longer one all five; never more than the
    // area holds.
    int optional = MaxOptional;
    if (length <= HeaderBytes + 4 * (MaxOptional - 1))
        optional = (length - HeaderBytes) / 4;
    for (int i = 0; i < optional; ++i)
        x[4 + i] = tav::detail::getF32(&b[size_t(HeaderBytes + 4 * i)]);
    return optional;
}

int NkDippr::Unload(unsigned short& equation,
                    float& x1,
                    float& x2,
                    float& x3,
                    float& x4,
                    float& x5,
                    float& x6,
                    float& x7,
                    float& x8,
                    float& x9) const
{
    float x[9];
    const int optional = unload(equation, x);
    float* out[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8, &x9};
    for (int i = 0; i < 9; ++i)
        *out[i] = x[i];
    return optional < 0 ? 0 : optional;
}

int NkDippr::Unload(unsigned& equation,
                    double& x1,
                    double& x2,
                    double& x3,
                    double& x4,
                    double& x5,
                    double& x6,
                    double& x7,
                    double& x8,
                    double& x9) const
{
    float x[9];
    unsigned short eq = 0;
    const int optional = unload(eq, x);
    equation = eq;
    double* out[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8, &x9};
    for (int i = 0; i < 9; ++i)
        *out[i] = double(x[i]);
    return optional < 0 ? 0 : optional;
}

int NkDippr::Unload(std::string& equation,
                    std::string& s1,
                    std::string& s2,
                    std::string& s3,
                    std::string& s4,
                    std::string& s5,
                    std::string& s6,
                    std::string& s7,
                    std::string& s8,
                    std::string& s9) const
{
    float x[9];
    unsigned short eq = 0;
    const int optional = unload(eq, x);
    if (optional < 0)
        return 0;
    equation = tav::detail::formatInt("%d", eq);
    std::string* out[] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9};
    for (int i = 0; i < 4 + optional; ++i)
        *out[i] = tav::detail::formatDouble("%g", double(x[i]));
    return optional;
}
