// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fields and template of the pure-component regression dialogs.
#include "previous/dlggen4/gui/RGPGrid.h"

namespace vq4::rgp {

namespace {

constexpr const char* RgpNumber = "%12.4e";
constexpr int RgpTemperatureCode = 18;

int rgpBoxId(const Layout& l, int k)
{
    return int(l.templateId) * 10 + k;
}

} // namespace

std::vector<GenField> fields(const Layout& l)
{
    std::vector<GenField> f;
    const int n = int(l.parameters.size());
    f.push_back({0, gen::kI16, gen::kIntText, rgpBoxId(l, 0), "%4d", 0, GenControl::Int});
    f.push_back({2, gen::kF, gen::kText, rgpBoxId(l, 1), RgpNumber, 0, gen::kFloatEdit});
    f.push_back({6, gen::kF, gen::kText, rgpBoxId(l, 2), RgpNumber, 0, gen::kFloatEdit});
    int k = 3;
    for (unsigned base : {10u, 50u, 90u})
        for (int i = 0; i < n; ++i)
            f.push_back({base + 4u * unsigned(i), gen::kF, gen::kText, rgpBoxId(l, k++), RgpNumber,
                         0, gen::kFloatEdit});
    for (std::size_t j = 0; j < l.constants.size(); ++j) {
        const bool t = l.constants[j].temperature;
        f.push_back({130u + 4u * unsigned(j), gen::kF, gen::kText, rgpBoxId(l, k++), RgpNumber,
                     t ? RgpTemperatureCode : 0, t ? GenControl::Temperature : gen::kFloatEdit});
    }
    return f;
}

tav::res::DialogTemplate dialogTemplate(const Layout& l)
{
    auto t = gen::dialog(l.templateId, l.caption, 282, l.height);
    const int n = int(l.parameters.size());
    const char* settings[3] = {"Max. iterations", "Relative error", "Absolute error"};
    for (int i = 0; i < 3; ++i) {
        t.controls.push_back(gen::label(9, 28 + 13 * i, 64, settings[i]));
        t.controls.push_back(gen::edit(rgpBoxId(l, i), 77, 26 + 13 * i, i == 0 ? 20 : 52));
    }
    t.controls.push_back(gen::label(81, 78, 40, "Initial Value"));
    t.controls.push_back(gen::label(153, 78, 44, "Lower Bound"));
    t.controls.push_back(gen::label(225, 78, 45, "Upper Bound"));
    for (int i = 0; i < n; ++i) {
        t.controls.push_back(gen::label(9, 93 + 13 * i, 28, l.parameters[std::size_t(i)]));
        for (int c = 0; c < 3; ++c)
            t.controls.push_back(
                gen::edit(rgpBoxId(l, 3 + c * n + i), 81 + 72 * c, 91 + 13 * i, 52));
    }
    if (l.heading)
        t.controls.push_back(gen::label(9, l.headingY, 84, l.heading));
    for (std::size_t j = 0; j < l.constants.size(); ++j) {
        const Constant& c = l.constants[j];
        const int id = rgpBoxId(l, 3 + 3 * n + int(j));
        t.controls.push_back(gen::label(c.labelX, c.labelY, c.labelWidth, c.label));
        t.controls.push_back(gen::edit(id, c.boxX, c.boxY, 52));
        if (c.temperature)
            t.controls.push_back(gen::unit(RgpTemperatureCode, c.boxX + 56, c.labelY));
    }
    gen::buttonsLast(t);
    return t;
}

} // namespace vq4::rgp
