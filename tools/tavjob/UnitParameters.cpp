// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input parameters of each unit type, from its label file and the program's table of the
/// parameters its units read beside those, and the check of a job's unit statements against them.
#include "tools/tavjob/UnitParameters.h"

#include "engine/records.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <string_view>

namespace tav::jobtool {

namespace {

std::string typeCode(short type)
{
    return std::string(neqname[type], strnlen(neqname[type], 4));
}

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// The next word of a line from `at` (blanks before it skipped); empty at the end.
std::string_view nextWord(std::string_view line, std::size_t& at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at]))
        ++at;
    return line.substr(start, at - start);
}

/// A whole number with an optional sign at the start of `text` (moved past it); false when there
/// is none or it is out of range.
bool leadingNumber(std::string_view& text, int& value)
{
    // from_chars takes a minus sign but not a plus sign.
    const std::size_t plus = !text.empty() && text.front() == '+' ? 1 : 0;
    const char* begin = text.data() + plus;
    const char* end = text.data() + text.size();
    if (plus && begin != end && *begin == '-')
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc())
        return false;
    text.remove_prefix(std::size_t(ptr - text.data()));
    return true;
}

/// Reads the table: "TYPE N meaning" or "TYPE FIRST-LAST meaning" a line, '#' lines comments.
/// The lines are split by hand: the table has some hundreds of them and string streams made it
/// a tenth of the job writer's work.
std::map<std::string, std::vector<ExtraParameter>> readTable()
{
    const std::string path = tav::programDirectory() + "/data/labels/inputs.txt";
    std::ifstream in(path);
    if (!in)
        throw Error(path, "the table of the unit parameters beside the label files cannot be read");
    std::map<std::string, std::vector<ExtraParameter>> table;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t at = 0;
        const std::string type(nextWord(line, at));
        std::string_view numbers = nextWord(line, at);
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::string meaning = line.substr(at);
        // FIRST, or FIRST-LAST, and nothing after them.
        int first = 0, last = 0;
        bool range = leadingNumber(numbers, first);
        if (range && !numbers.empty()) {
            range = numbers.front() == '-';
            numbers.remove_prefix(1);
            range = range && leadingNumber(numbers, last) && numbers.empty();
        } else {
            last = first;
        }
        std::string why;
        const bool wrong = unitTypeNumber(type, why) <= 0 || !range || first < 2 || last > 250 ||
                           last < first || meaning.empty();
        if (wrong)
            throw Error(path + ", line " + std::to_string(number),
                        "a line is the unit type, the parameter number (2 to 250) or a range of "
                        "them (50-249) and what it holds");
        table[type].push_back({first, last, meaning});
    }
    return table;
}

/// "2-5, 20": the numbers, runs of consecutive ones joined.
std::string ranges(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += std::to_string(numbers[i]);
        if (j > i)
            text += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

/// The parameter numbers that the type's label file names.
std::set<int> labelledParameters(const std::string& code)
{
    std::set<int> numbers;
    SS_LAB labels;
    std::memset(&labels, 0, sizeof labels);
    if (read_uspec_labels(code.c_str(), &labels, 0) != 0)
        for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i)
            if (labels.index[i] + 1 >= 2 && labels.index[i] + 1 <= 250)
                numbers.insert(labels.index[i] + 1);
    return numbers;
}

} // namespace

const std::map<std::string, std::vector<ExtraParameter>>& extraParameters()
{
    static const auto table = readTable();
    return table;
}

bool parametersKnown(short type)
{
    return type > 0 && type <= tav::MaxUnitType && tav::unitTypeAvailable(type) &&
           userAddedEntry(type) < 0;
}

std::vector<ExtraParameter> unlabelledParameters(short type)
{
    if (type <= 0 || type > tav::MaxUnitType)
        return {};
    const std::string code = typeCode(type);
    const std::set<int> labelled = labelledParameters(code);
    std::vector<ExtraParameter> out;
    const auto& table = extraParameters();
    if (const auto own = table.find(code); own != table.end())
        out = own->second;
    // The option that the run's cost pass reads to price the unit.
    const int costing = tav::costingParameter(type);
    const bool listed = std::any_of(out.begin(), out.end(), [&](const ExtraParameter& p) {
        return costing >= p.first && costing <= p.last;
    });
    if (costing >= 2 && costing <= 250 && !labelled.count(costing) && !listed)
        out.push_back(
            {costing, costing, "costing option: above 0 the run's cost pass prices the unit"});
    std::stable_sort(out.begin(), out.end(), [](const ExtraParameter& a, const ExtraParameter& b) {
        return a.first < b.first;
    });
    return out;
}

std::vector<int> unitParameters(short type)
{
    if (type <= 0 || type > tav::MaxUnitType)
        return {};
    std::set<int> numbers = labelledParameters(typeCode(type));
    for (const ExtraParameter& p : unlabelledParameters(type))
        for (int n = p.first; n <= p.last; ++n)
            numbers.insert(n);
    return {numbers.begin(), numbers.end()};
}

void checkUnitParameters(const JobDescription& job)
{
    std::map<short, std::vector<int>> known;
    for (const UnitOperation& u : job.units) {
        if (!parametersKnown(u.type))
            continue;
        auto at = known.find(u.type);
        if (at == known.end())
            at = known.emplace(u.type, unitParameters(u.type)).first;
        const std::vector<int>& numbers = at->second;
        for (const auto& [p, value] : u.parameters) {
            (void)value;
            if (std::binary_search(numbers.begin(), numbers.end(), p))
                continue;
            const std::string code = typeCode(u.type);
            throw Error(u.line, "unit " + std::to_string(u.id) + " (" + code +
                                    ") has no parameter " + std::to_string(p) + ": " +
                                    (numbers.empty() ? "a " + code + " unit reads no parameters"
                                                     : "a " + code + " unit reads parameters " +
                                                           ranges(numbers)) +
                                    " (tavjob --parameters " + code + " lists them)");
        }
    }
}

} // namespace tav::jobtool
