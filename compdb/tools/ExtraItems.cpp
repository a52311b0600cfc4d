// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Element lists and UNIQUAC r and q of the system records.
#include "compdb/tools/ExtraItems.h"

#include "basekit/Nkv.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/tools/SystemTables.h"
#include "platform/Error.h"

#include <cctype>
#include <cstdlib>

namespace tav::sysdb {

namespace {

struct Items
{
    std::vector<std::pair<int, int>> elements;
    double r = 0.0, q = 0.0;
};

std::map<std::string, Items> s_items;

double positive(const std::map<std::string, std::string>& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->second.empty())
        return 0.0;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    return end && *end == '\0' && v > 0.0 ? v : 0.0;
}

} // namespace

std::vector<std::pair<int, int>> elementList(const std::string& formula,
                                             const std::map<std::string, int>& atomicNumbers)
{
    std::vector<std::pair<int, int>> out;
    std::size_t p = 0;
    while (p < formula.size()) {
        if (!std::isupper(static_cast<unsigned char>(formula[p])))
            return {};
        std::string symbol(1, formula[p++]);
        while (p < formula.size() && std::islower(static_cast<unsigned char>(formula[p])))
            symbol += formula[p++];
        int count = 0;
        while (p < formula.size() && std::isdigit(static_cast<unsigned char>(formula[p])))
            count = count * 10 + (formula[p++] - '0');
        const auto it = atomicNumbers.find(symbol);
        if (it == atomicNumbers.end())
            return {};
        out.emplace_back(it->second, count > 0 ? count : 1);
    }
    if (out.size() > 10)
        throw tav::Error("system database tables",
                         "formula " + formula + " has more than 10 elements");
    return out;
}

void loadExtraItems(const std::string& folder)
{
    std::map<std::string, int> numbers;
    for (const auto& r : readTable(folder + "/atoms.tsv"))
        numbers[r.at("symbol")] = std::atoi(r.at("number").c_str());
    s_items.clear();
    for (const auto& row : readTable(folder + "/components.tsv")) {
        Items it;
        it.elements = elementList(row.at("formula"), numbers);
        it.r = positive(row, "uniquac_r");
        it.q = positive(row, "uniquac_q");
        s_items[row.at("cas")] = it;
    }
}

void addExtraItems(NkCOMPDBArray& record, const std::string& cas)
{
    const auto found = s_items.find(cas);
    if (found == s_items.end())
        return;
    const Items& it = found->second;
    if (!it.elements.empty()) {
        std::vector<int> pairs;
        for (const auto& [number, count] : it.elements) {
            pairs.push_back(number);
            pairs.push_back(count);
        }
        auto* item = new Nkv(64);
        if (item->PutShortIntData(pairs.data(), static_cast<int>(pairs.size())) > 0)
            record.ReplaceData(item);
        else
            delete item;
    }
    if (it.r > 0.0)
        record.LoadFloatData(45, it.r);
    if (it.q > 0.0)
        record.LoadFloatData(44, it.q);
}

} // namespace tav::sysdb
