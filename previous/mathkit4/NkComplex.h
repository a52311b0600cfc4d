// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A complex number, archived, with the arithmetic, modulus, conjugate and principal square root
/// computed without needless overflow.
#pragma once

#include "basekit/NkObject.h"

namespace vq4 {

class NkComplex : public NkObject
{
    TAV_DECLARE_SERIAL(NkComplex)
public:
    NkComplex(double real = 0.0, double imag = 0.0);
    NkComplex(const NkComplex& other);
    NkComplex& operator=(const NkComplex& other);
    ~NkComplex() override;

    NkObject* Clone() const override;
    double GetReal() const { return m_real; }
    double GetImag() const { return m_imag; }
    /// Both parts exactly 0 (-0.0 counts as 0).
    int IsEmpty() const { return m_real == 0.0 && m_imag == 0.0; }
    void Empty() { m_real = m_imag = 0.0; }
    void Trace() const {}
    /// The modulus.
    double CAbs() const;

    NkComplex& operator+=(const NkComplex& w);
    NkComplex& operator-=(const NkComplex& w);
    NkComplex& operator*=(const NkComplex& w);
    NkComplex& operator/=(const NkComplex& w);

    /// Real then imaginary part as doubles; a damaged archive is reported (43783) and leaves the
    /// number 0.
    void Serialize(CArchive& ar) override;
    friend CArchive& operator<<(CArchive& ar, const NkComplex& z);
    friend CArchive& operator>>(CArchive& ar, NkComplex& z);

private:
    double m_real;
    double m_imag;
};

NkComplex operator+(const NkComplex& z, const NkComplex& w);
NkComplex operator-(const NkComplex& z, const NkComplex& w);
NkComplex operator*(const NkComplex& z, const NkComplex& w);
NkComplex operator/(const NkComplex& z, const NkComplex& w);
NkComplex Conjugate(const NkComplex& z);
/// The principal square root.
NkComplex CSqrt(const NkComplex& z);

} // namespace vq4
