// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkSt: packing and unpacking of its 2 floats.
#include "basekit/NkSt.h"

NkSt::NkSt(int length)
    : Nkv(100, length)
{}

NkObject* NkSt::Clone() const
{
    return new NkSt(*this);
}

int NkSt::Load(double x1, double x2)
{
    const float values[] = {static_cast<float>(x1), static_cast<float>(x2)};
    return PutFloatData(values, 2);
}

int NkSt::Load(const std::string& s1, const std::string& s2)
{
    return PutFloatData(std::vector<std::string> {s1, s2});
}

int NkSt::Unload(float& x1, float& x2) const
{
    float values[2];
    const int held = GetFloatData(values, 2);
    x1 = values[0];
    x2 = values[1];
    return held;
}

int NkSt::Unload(double& x1, double& x2) const
{
    float values[2];
    const int held = GetFloatData(values, 2);
    x1 = values[0];
    x2 = values[1];
    return held;
}

int NkSt::Unload(std::string& s1, std::string& s2) const
{
    std::vector<std::string> texts;
    const int held = GetFloatData(texts, 2, "%g");
    s1 = texts[0];
    s2 = texts[1];
    return held;
}
