// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkMsrk: packing and unpacking of its 2 floats.
#include "basekit/NkMsrk.h"

NkMsrk::NkMsrk(int length)
    : Nkv(102, length)
{}

NkObject* NkMsrk::Clone() const
{
    return new NkMsrk(*this);
}

int NkMsrk::Load(double x1, double x2)
{
    const float values[] = {static_cast<float>(x1), static_cast<float>(x2)};
    return PutFloatData(values, 2);
}

int NkMsrk::Load(const std::string& s1, const std::string& s2)
{
    return PutFloatData(std::vector<std::string> {s1, s2});
}

int NkMsrk::Unload(float& x1, float& x2) const
{
    float values[2];
    const int held = GetFloatData(values, 2);
    x1 = values[0];
    x2 = values[1];
    return held;
}

int NkMsrk::Unload(double& x1, double& x2) const
{
    float values[2];
    const int held = GetFloatData(values, 2);
    x1 = values[0];
    x2 = values[1];
    return held;
}

int NkMsrk::Unload(std::string& s1, std::string& s2) const
{
    std::vector<std::string> texts;
    const int held = GetFloatData(texts, 2, "%g");
    s1 = texts[0];
    s2 = texts[1];
    return held;
}
