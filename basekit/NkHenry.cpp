// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkHenry: packing and unpacking of its 4 floats.
#include "basekit/NkHenry.h"

NkHenry::NkHenry(int length)
    : Nkv(101, length)
{}

NkObject* NkHenry::Clone() const
{
    return new NkHenry(*this);
}

int NkHenry::Load(double x1, double x2, double x3, double x4)
{
    const float values[] = {static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3),
                            static_cast<float>(x4)};
    return PutFloatData(values, 4);
}

int NkHenry::Load(const std::string& s1,
                  const std::string& s2,
                  const std::string& s3,
                  const std::string& s4)
{
    return PutFloatData(std::vector<std::string> {s1, s2, s3, s4});
}

int NkHenry::Unload(float& x1, float& x2, float& x3, float& x4) const
{
    float values[4];
    const int held = GetFloatData(values, 4);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    x4 = values[3];
    return held;
}

int NkHenry::Unload(double& x1, double& x2, double& x3, double& x4) const
{
    float values[4];
    const int held = GetFloatData(values, 4);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    x4 = values[3];
    return held;
}

int NkHenry::Unload(std::string& s1, std::string& s2, std::string& s3, std::string& s4) const
{
    std::vector<std::string> texts;
    const int held = GetFloatData(texts, 4, "%g");
    s1 = texts[0];
    s2 = texts[1];
    s3 = texts[2];
    s4 = texts[3];
    return held;
}
