// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkUnifac: packing and unpacking of UNIFAC group numbers and counts.
#include "basekit/NkUnifac.h"

#include "basekit/ByteOrder.h"
#include "basekit/DataFormat.h"
#include "basekit/NkIntVector.h"

#include <algorithm>

namespace {

constexpr unsigned UnifacDataID = 103;

} // namespace

NkUnifac::NkUnifac(int length)
    : Nkv(UnifacDataID, length)
{}

NkUnifac::NkUnifac(const std::vector<std::string>& groups, const NkIntVector& counts)
    : Nkv(UnifacDataID, 0)
{
    Load(groups, counts);
}

NkObject* NkUnifac::Clone() const
{
    return new NkUnifac(*this);
}

int NkUnifac::Load(const std::vector<std::string>& groups, const NkIntVector& counts)
{
    const int n = static_cast<int>(groups.size());
    auto& b = bytes();
    b.assign(size_t(n) * 4, 0);
    for (int i = 0; i < n; ++i) {
        const std::string& name = groups[size_t(i)];
        int group = tav::detail::parseInt(name);
        if (name.find_first_of("RX") != std::string::npos)
            group = -group;
        const int count = i < counts.GetSize() ? counts[i] : 0;
        tav::detail::putU16(&b[size_t(i) * 4], static_cast<std::uint16_t>(group));
        tav::detail::putU16(&b[size_t(i) * 4 + 2], static_cast<std::uint16_t>(count));
    }
    return n;
}

int NkUnifac::Unload(std::vector<std::string>& groups, NkIntVector& counts, int flag) const
{
    groups.clear();
    const auto& b = bytes();
    const int pairs = GetLength() / 4;
    std::vector<int> summed;
    auto add = [&](const std::string& text, int count) {
        const auto found = std::find(groups.begin(), groups.end(), text);
        if (found == groups.end()) {
            groups.push_back(text);
            summed.push_back(count);
        } else {
            summed[size_t(found - groups.begin())] += count;
        }
    };
    for (int i = 0; i < pairs; ++i) {
        const int g = static_cast<std::int16_t>(tav::detail::getU16(&b[size_t(i) * 4]));
        const int c = static_cast<std::int16_t>(tav::detail::getU16(&b[size_t(i) * 4 + 2]));
        if (g > 0) {
            add(tav::detail::formatUnsigned("%u", unsigned(g)), c);
        } else if (g < 0 && flag == 0) {
            if (g == -9) {
                add("3", c);
                add("7", c);
            } else {
                add(tav::detail::formatUnsigned("%u", unsigned(-g)), c);
            }
        } else if (g < 0) {
            add(tav::detail::formatUnsigned("%uR", unsigned(-g)), c);
        }
    }
    counts.ChangeSize(static_cast<int>(summed.size()), summed.empty() ? nullptr : summed.data());
    return static_cast<int>(groups.size());
}
