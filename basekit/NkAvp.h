// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkAvp: the typed view of an Nkv item (data ID 97) that holds up to 3 vapour-pressure (Antoine)
/// coefficients as floats.
#pragma once

#include "basekit/Nkv.h"

/// Packs and unpacks up to 3 floats. A view has no runtime class of its own: it is archived and
/// read back as an Nkv, so Unload is also applied to plain Nkv items holding these bytes.
class NkAvp : public Nkv
{
public:
    explicit NkAvp(int length = 0);

    NkObject* Clone() const override;

    /// Stores the values as floats up to the last that is not zero; returns that count.
    int Load(double x1, double x2, double x3);
    /// The same from texts (an empty text gives 0).
    int Load(const std::string& s1, const std::string& s2, const std::string& s3);
    /// The values held, 0 for those not held; returns the number held.
    int Unload(float& x1, float& x2, float& x3) const;
    int Unload(double& x1, double& x2, double& x3) const;
    /// The values held formatted with "%g", empty texts for those not held.
    int Unload(std::string& s1, std::string& s2, std::string& s3) const;
};
