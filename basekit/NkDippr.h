// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDippr: the typed view of an Nkv item that holds a DIPPR correlation: its equation number and
/// four to nine coefficients.
#pragma once

#include "basekit/Nkv.h"

/// Layout: bytes 0-1 the equation number (unsigned 16-bit), floats at bytes 2, 6, 10 and 14 (always
/// present), then 0 to 5 optional floats from byte 18; the length is 18 + 4 m bytes. Archived as
/// an Nkv.
class NkDippr : public Nkv
{
public:
    explicit NkDippr(unsigned id = 0, int length = 0);

    NkObject* Clone() const override;

    /// Stores the equation, x1 to x4 and the optional values up to the last of x5 to x9 that is
    /// not zero (a NaN counts as zero); returns the number of optional values stored.
    int Load(unsigned equation,
             double x1,
             double x2,
             double x3,
             double x4,
             double x5,
             double x6,
             double x7,
             double x8,
             double x9);
    /// The same from texts; the optional values go up to the last non-empty one of s5 to s9.
    int Load(const std::string& equation,
             const std::string& s1,
             const std::string& s2,
             const std::string& s3,
             const std::string& s4,
             const std::string& s5,
             const std::string& s6,
             const std::string& s7,
             const std::string& s8,
             const std::string& s9);
    /// The equation and the values; optional values not held come back as 0. Returns the number of
    /// optional values read. An item too short for the header reads as all zero and returns 0.
    int Unload(unsigned short& equation,
               float& x1,
               float& x2,
               float& x3,
               float& x4,
               float& x5,
               float& x6,
               float& x7,
               float& x8,
               float& x9) const;
    int Unload(unsigned& equation,
               double& x1,
               double& x2,
               double& x3,
               double& x4,
               double& x5,
               double& x6,
               double& x7,
               double& x8,
               double& x9) const;
    /// The equation with "%d" and every value present with "%g"; texts of optional values not held
    /// are left as they were. Returns the number of optional values.
    int Unload(std::string& equation,
               std::string& s1,
               std::string& s2,
               std::string& s3,
               std::string& s4,
               std::string& s5,
               std::string& s6,
               std::string& s7,
               std::string& s8,
               std::string& s9) const;

private:
    int store(unsigned equation, const double* x, int optional);
    int unload(unsigned short& equation, float* x) const;
};
