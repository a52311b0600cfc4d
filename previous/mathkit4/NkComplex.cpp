// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Complex arithmetic.
#include "previous/mathkit4/NkComplex.h"

#include "basekit/VectorArchive.h"
#include "platform/Archive.h"

#include <cmath>

namespace vq4 {

// Holds a complex number as two doubles; the compound operators do the arithmetic, and the free
// operators copy their left operand and call them. Modulus, quotient and square root first divide
// by the larger part, so no large part is squared on its own. Loading runs through operator>>, and
// Serialize turns an archive exception into a report and the value 0.
TAV_IMPLEMENT_SERIAL(NkComplex, NkObject, 1)

NkComplex::NkComplex(double real, double imag)
    : m_real(real)
    , m_imag(imag)
{}

NkComplex::NkComplex(const NkComplex& other) = default;

NkComplex& NkComplex::operator=(const NkComplex& other)
{
    if (this != &other) {
        m_real = other.m_real;
        m_imag = other.m_imag;
    }
    return *this;
}

NkComplex::~NkComplex() = default;

NkObject* NkComplex::Clone() const
{
    return new NkComplex(*this);
}

// Factoring out the larger part keeps the squared ratio at or below 1: for 3 and 4, t = 0.75 and
// the result is 4 * 1.25 = 5. The zero tests also keep out 0 / 0.
double NkComplex::CAbs() const
{
    const double x = std::fabs(m_real);
    const double y = std::fabs(m_imag);
    if (x == 0.0)
        return y;
    if (y == 0.0)
        return x;
    if (x <= y) {
        const double t = x / y;
        return y * std::sqrt(1.0 + t * t);
    }
    const double t = y / x;
    return x * std::sqrt(1.0 + t * t);
}

NkComplex& NkComplex::operator+=(const NkComplex& w)
{
    m_real += w.m_real;
    m_imag += w.m_imag;
    return *this;
}

NkComplex& NkComplex::operator-=(const NkComplex& w)
{
    m_real -= w.m_real;
    m_imag -= w.m_imag;
    return *this;
}

NkComplex& NkComplex::operator*=(const NkComplex& w)
{
    const double a = m_real, b = m_imag;
    m_real = a * w.m_real - b * w.m_imag;
    m_imag = a * w.m_imag + b * w.m_real;
    return *this;
}

NkComplex& NkComplex::operator/=(const NkComplex& w)
{
    // Dividing through by the larger part of w avoids c * c + d * d: (1 + 2i) / (3 + 4i) has r =
    // 0.75 and den = 6.25, giving 0.44 + 0.08i.
    const double a = m_real, b = m_imag, c = w.m_real, d = w.m_imag;
    if (std::fabs(c) >= std::fabs(d)) {
        const double r = d / c;
        const double den = c + r * d;
        m_real = (a + b * r) / den;
        m_imag = (b - r * a) / den;
    } else {
        const double r = c / d;
        const double den = d + r * c;
        m_real = (a * r + b) / den;
        m_imag = (b * r - a) / den;
    }
    return *this;
}

void NkComplex::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << *this;
        return;
    }
    try {
        ar >> *this;
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        Empty();
    }
}

CArchive& operator<<(CArchive& ar, const NkComplex& z)
{
    ar << z.m_real << z.m_imag;
    return ar;
}

CArchive& operator>>(CArchive& ar, NkComplex& z)
{
    // Reading into locals after clearing z means that a read that throws halfway leaves 0, not
    // half a number.
    z.Empty();
    double real = 0.0, imag = 0.0;
    ar >> real >> imag;
    z.m_real = real;
    z.m_imag = imag;
    return ar;
}

NkComplex operator+(const NkComplex& z, const NkComplex& w)
{
    NkComplex r(z);
    return r += w;
}

NkComplex operator-(const NkComplex& z, const NkComplex& w)
{
    NkComplex r(z);
    return r -= w;
}

NkComplex operator*(const NkComplex& z, const NkComplex& w)
{
    NkComplex r(z);
    return r *= w;
}

NkComplex operator/(const NkComplex& z, const NkComplex& w)
{
    NkComplex r(z);
    return r /= w;
}

NkComplex Conjugate(const NkComplex& z)
{
    return NkComplex(z.GetReal(), -z.GetImag());
}

NkComplex CSqrt(const NkComplex& z)
{
    const double a = z.GetReal(), b = z.GetImag();
    if (a == 0.0 && b == 0.0)
        return NkComplex(0.0, 0.0);
    const double x = std::fabs(a), y = std::fabs(b);
    double t = 0.0;
    // Either branch yields the root of (|z| + |a|) / 2, a sum without cancellation: 3 + 4i gives t
    // = 2, then 4 / (2 * 2) = 1 as imaginary part.
    if (x >= y) {
        const double r = y / x;
        t = std::sqrt(x) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + r * r)));
    } else {
        const double r = x / y;
        t = std::sqrt(y) * std::sqrt(0.5 * (r + std::sqrt(1.0 + r * r)));
    }
    if (a >= 0.0)
        return NkComplex(t, b / (2.0 * t));
    // b = -0.0 passes this test too, so -4 has the root 2i whichever zero it carries.
    const double imag = b >= 0.0 ? t : -t;
    return NkComplex(b / (2.0 * imag), imag);
}

} // namespace vq4
