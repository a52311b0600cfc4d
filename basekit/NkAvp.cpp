// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkAvp: packing and unpacking of its 3 floats.
#include "basekit/NkAvp.h"

NkAvp::NkAvp(int length)
    : Nkv(97, length)
{}

NkObject* NkAvp::Clone() const
{
    return new NkAvp(*this);
}

int NkAvp::Load(double x1, double x2, double x3)
{
    const float values[] = {static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3)};
    return PutFloatData(values, 3);
}

int NkAvp::Load(const std::string& s1, const std::string& s2, const std::string& s3)
{
    return PutFloatData(std::vector<std::string> {s1, s2, s3});
}

int NkAvp::Unload(float& x1, float& x2, float& x3) const
{
    float values[3];
    const int held = GetFloatData(values, 3);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    return held;
}

int NkAvp::Unload(double& x1, double& x2, double& x3) const
{
    float values[3];
    const int held = GetFloatData(values, 3);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    return held;
}

int NkAvp::Unload(std::string& s1, std::string& s2, std::string& s3) const
{
    std::vector<std::string> texts;
    const int held = GetFloatData(texts, 3, "%g");
    s1 = texts[0];
    s2 = texts[1];
    s3 = texts[2];
    return held;
}
