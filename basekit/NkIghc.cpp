// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkIghc: packing and unpacking of its 6 floats.
#include "basekit/NkIghc.h"

NkIghc::NkIghc(int length)
    : Nkv(98, length)
{}

NkObject* NkIghc::Clone() const
{
    return new NkIghc(*this);
}

int NkIghc::Load(double x1, double x2, double x3, double x4, double x5, double x6)
{
    const float values[] = {static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(x3),
                            static_cast<float>(x4), static_cast<float>(x5), static_cast<float>(x6)};
    return PutFloatData(values, 6);
}

int NkIghc::Load(const std::string& s1,
                 const std::string& s2,
                 const std::string& s3,
                 const std::string& s4,
                 const std::string& s5,
                 const std::string& s6)
{
    return PutFloatData(std::vector<std::string> {s1, s2, s3, s4, s5, s6});
}

int NkIghc::Unload(float& x1, float& x2, float& x3, float& x4, float& x5, float& x6) const
{
    float values[6];
    const int held = GetFloatData(values, 6);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    x4 = values[3];
    x5 = values[4];
    x6 = values[5];
    return held;
}

int NkIghc::Unload(double& x1, double& x2, double& x3, double& x4, double& x5, double& x6) const
{
    float values[6];
    const int held = GetFloatData(values, 6);
    x1 = values[0];
    x2 = values[1];
    x3 = values[2];
    x4 = values[3];
    x5 = values[4];
    x6 = values[5];
    return held;
}

int NkIghc::Unload(std::string& s1,
                   std::string& s2,
                   std::string& s3,
                   std::string& s4,
                   std::string& s5,
                   std::string& s6) const
{
    std::vector<std::string> texts;
    const int held = GetFloatData(texts, 6, "%g");
    s1 = texts[0];
    s2 = texts[1];
    s3 = texts[2];
    s4 = texts[3];
    s5 = texts[4];
    s6 = texts[5];
    return held;
}
