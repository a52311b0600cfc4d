// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data-box values of the process-flow diagram from the previous engine.
#include "previous/legacycalc/PfdDataBoxes.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkVector.h"
#include "basekit/ParseString.h"
#include "basekit/ProductDirs.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/StreamPropertyReport.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "resources/sharedres/ResourceChain.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

constexpr int PropertyIndexes = 91;
// One fewer than the property indexes, because lineGroup puts 18 and 19 on flag 18 and moves the
// later ones down by one: 20 uses flag 19, and the highest index, 90, uses flag 89, the last.
constexpr int LineGroups = 90;

// Row order matters as much as content: findLabel only walks forward, so a row must stand where
// its line comes in the printout. An index may occur twice, as 17 does for the 0 C and 60F lines.
struct DataBoxLabel
{
    int index;
    const char* text;
};

/// The lines of the engine's printout by their labels, in printout order; -1 for heading lines.
const DataBoxLabel s_labels[PropertyIndexes] = {
    {-1, "Stream No"},
    {-1, "       Name"},
    {-1, "- - Overall - -"},
    {0, "Molar flow"},
    {1, "Mass flow"},
    {2, "Temp"},
    {3, "Pres"},
    {4, "Vapor mole fraction"},
    {5, "Vapor mass fraction"},
    {6, "Enth"},
    {7, "Entropy"},
    {8, "Tc"},
    {9, "Pc"},
    {10, "Std. sp gr , wtr = 1"},
    {11, "Std. sp gr , air = 1"},
    {12, "Degree API"},
    {-1, "Heating values (60 F)"},
    {18, "  Gross"},
    {19, "  Net"},
    {13, "Average mol wt"},
    {14, "Actual dens"},
    {15, "Actual vol"},
    {16, "Std liq"},
    {17, "Std vap 0 C"},
    {17, "Std vap 60F"},
    {20, "RVP"},
    {25, "Vpres"},
    {-1, "- - Vapor only - -"},
    {26, "Molar flow"},
    {27, "Mass flow"},
    {28, "Enth"},
    {29, "Entropy"},
    {30, "Average mol wt"},
    {31, "Actual dens"},
    {32, "Actual vol"},
    {33, "Std liq"},
    {34, "Std vap 0 C"},
    {34, "Std vap 60F"},
    {35, "Cp "},
    {36, "Cp/Cv   "},
    {37, "Cp/Cv  ideal"},
    {38, "Z factor"},
    {39, "Visc"},
    {40, "Th cond"},
    {-1, "- - Liquid only - -"},
    {46, "Molar flow"},
    {47, "Mass flow"},
    {48, "Enth"},
    {49, "Entropy"},
    {50, "Average mol wt"},
    {51, "Actual dens"},
    {52, "Actual vol"},
    {53, "Std liq"},
    {54, "Std vap 0 C"},
    {54, "Std vap 60F"},
    {55, "Cp"},
    {60, "H latent"},
    {56, "Z factor"},
    {57, "Visc"},
    {58, "Th cond"},
    {59, "Surf tens"},
    {-1, "- - Solid only - -"},
    {81, "Molar flow"},
    {82, "Mass flow"},
    {83, "Enth"},
    {84, "Average mol wt"},
    {85, "Actual dens"},
    {86, "Actual vol"},
    {87, "Std liq"},
    {88, "Std vap 0 C"},
    {88, "Std vap 60F"},
    {89, "Cp"},
    {-1, "*** Dry Basis ***"},
    {-1, "- - Overall - -"},
    {67, "Std. sp gr , wtr = 1"},
    {68, "Degree API"},
    {66, "UOPK"},
    {71, "VABP"},
    {72, "MeABP"},
    {73, "Flash point"},
    {74, "Pour  point"},
    {69, "Mass flow"},
    {70, "Std liq"},
    {-1, "- - Vapor only - -"},
    {75, "Mass flow"},
    {76, "Std liq"},
    {77, "Std vap 0 C"},
    {77, "Std vap 60F"},
    {-1, "- - Liquid only - -"},
    {78, "Mass flow"},
    {79, "Std liq"},
};

/// The flag of a property index: the gross and net heating values share one.
int lineGroup(int index)
{
    return index < 19 ? index : index - 1;
}

/// The table entry of a line: the first one from `from` on whose text occurs in the line.
int findLabel(const std::string& line, int from)
{
    // A label may stand anywhere in the line, and texts such as "Molar flow" occur in several
    // sections; only the starting row tells them apart.
    for (int k = from; k < PropertyIndexes; ++k)
        if (line.find(s_labels[k].text) != std::string::npos)
            return k;
    return -1;
}

void showScratchMessage(unsigned id, const std::string& path, const std::string& line)
{
    std::string format = tav::res::loadString(id);
    // The path replaces the format's placeholder, so the two lengths plus a terminator are room
    // enough. The line is appended after formatting, which keeps percent signs in it from being
    // read as conversions.
    std::vector<char> text(format.size() + path.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), path.c_str());
    BeepMsgBox(std::string(text.data()) + "\r\n\r\n" + line, tav::MbOk, tav::MbIconWarning, 0);
}

std::string scratchPath()
{
    return GetJobPathPrefix() + "SDBPROPS.TMP";
}

/// The value of a property in the user's unit of its table entry, with the stream's molecular
/// weight current for the conversion.
double userValue(double value, int index, unsigned euKind, double mw)
{
    // SetCurMW hands back the weight that was current; it is put back right after the conversion
    // so that this stream's weight does not affect later ones.
    const double previous = SetCurMW(mw);
    double converted = GetUserValue(value, int(euKind), -1);
    (void)SetCurMW(previous);
    // Applies to standard vapour volumes only, after the unit conversion: the factor is the ratio
    // of 60 F to 0 C on the absolute scale, about 1.057, so 1000 becomes about 1057.
    if (int(euKind) == EUI_VAP_VOL_RATE && GetCurEUOpt(EUI_VAP_VOL_RATE) >= 3 &&
        PropertyIsStdVapVol(unsigned(index)))
        converted *= 519.67 / 491.67;
    return converted;
}

} // namespace

void PFDStreamProps(NkObArray& results, NkObArray& streams, NkObArray& entries)
{
    RunRellCommand(RellCommandReport::None, 0, [&] {
        const std::string path = scratchPath();
        const int n = streams.GetSize();
        // Without streams, a leftover scratch file is removed and results stays as the caller
        // passed it; the same happens below when no usable property entry is found.
        if (n == 0) {
            tav::deleteFile(path);
            return;
        }
        std::array<unsigned char, LineGroups> flags {};
        std::array<unsigned, PropertyIndexes> units {};
        bool any = false;
        for (int k = 0; k < entries.GetSize(); ++k) {
            const auto* entry = dynamic_cast<const SDBObject*>(entries.GetAt(k));
            if (!entry || entry->entryType != SDBObject::StreamProperty)
                continue;
            if (entry->propIndex < 0 || entry->propIndex >= PropertyIndexes)
                continue;
            // The two heating values share a flag, but units are kept per index, so gross and net
            // can have different ones. If a property is entered twice, the later entry's unit
            // holds.
            flags[std::size_t(lineGroup(entry->propIndex))] = 0xFF;
            units[std::size_t(entry->propIndex)] = entry->euKind;
            any = true;
        }
        if (!any) {
            tav::deleteFile(path);
            return;
        }

        std::vector<double> weights(std::size_t(n), 0.0);
        std::vector<double> heatRates(std::size_t(n), 0.0);
        std::vector<bool> loaded(std::size_t(n), false);
        std::vector<short> ids(std::size_t(n), 0);
        {
            // The store lives in this block only and is gone before the engine is called. An entry
            // that is not a StreamID keeps its position with id 0, so the columns still line up
            // with streams.
            StreamInput store;
            for (int i = 0; i < n; ++i) {
                const auto* id = dynamic_cast<const StreamID*>(streams.GetAt(i));
                if (!id)
                    continue;
                ids[std::size_t(i)] = short(id->m_userID);
                std::unique_ptr<StreamDataArray> data(store.LoadData(id));
                if (data) {
                    loaded[std::size_t(i)] = true;
                    weights[std::size_t(i)] = data->GetMW();
                    heatRates[std::size_t(i)] = data->GetHeatRate();
                }
            }
        }
        // Null marks a property that was not read; the reading loop also relies on it to recognise
        // a second line for the same index.
        results.SetSize(PropertyIndexes);
        for (int k = 0; k < PropertyIndexes; ++k)
            results.SetAt(k, nullptr);

        (void)pfd_stream_properties(n, ids.data(), path, flags.data());

        std::ifstream file(tav::nativePath(path));
        std::string line;
        int last = -1;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            const int at = findLabel(line, last + 1);
            if (at < 0) {
                showScratchMessage(43475, path, line);
                continue;
            }
            // Headings move the position too: after "- - Vapor only - -" at row 27 the search
            // starts at row 28, so the next "Molar flow" gives index 26, not 0. An unknown line
            // leaves the position alone.
            last = at;
            const int index = s_labels[at].index;
            if (index < 0)
                continue;
            // The label takes the first 20 characters, so a line needs at least 21 to hold a
            // value.
            if (line.size() < 21) {
                showScratchMessage(43476, path, line);
                continue;
            }
            // The first line read for an index wins; a second one, such as "Std vap 60F" after
            // "Std vap 0 C", is reported and dropped.
            if (results.GetAt(index) != nullptr) {
                showScratchMessage(43477, path, line);
                continue;
            }
            // Allocated only after the checks that skip a line, so no continue can lose it; both
            // branches below end in results.
            auto* values = new NkVector(n, 0.0);
            double* v = values->ArrayPtr();
            // The overall enthalpy is not parsed from the line but taken from the stored stream's
            // heat rate, with 0 for a stream that did not load.
            if (index == 6) {
                for (int i = 0; i < n; ++i)
                    v[i] = loaded[std::size_t(i)] ? heatRates[std::size_t(i)] : 0.0;
            } else {
                ParseString cells(line.substr(20));
                cells.SetDelimeterLimit(14);
                for (int i = 0; i < n; ++i) {
                    const int type = cells.GetNextTokenType();
                    if (type == ParseString::Integer || type == ParseString::Real) {
                        v[i] = userValue(cells.GetNext_Double(), index, units[std::size_t(index)],
                                         weights[std::size_t(i)]);
                    } else {
                        // A cell that is not a number is still consumed, so the next streams keep
                        // their columns; atof turns plain words into 0, and no unit conversion is
                        // applied.
                        std::string token;
                        (void)cells.GetNextString(token);
                        v[i] = std::atof(token.c_str());
                    }
                }
            }
            results.SetAt(index, values);
        }
        // Closed first, because Windows can refuse to delete a file that is still open.
        file.close();
        tav::deleteFile(path);
    });
}

unsigned PFDUnitOpProps(std::string& fileName, unsigned& counter, unsigned unitID)
{
    unsigned status = 0;
    RunRellCommand(RellCommandReport::None, 0, [&] {
        const auto named = [](unsigned n) {
            char name[32];
            std::snprintf(name, sizeof name, GetUDBPropsFileFormat(), n);
            return GetJobPathPrefix() + name;
        };
        // With files 1 and 2 present, counter 0 becomes 3. The number is written back, so a later
        // call with the same counter prints to that file instead of searching again.
        if (counter == 0) {
            unsigned n = 1;
            while (tav::fileExists(named(n)))
                ++n;
            counter = n;
        }
        fileName = named(counter);
        const int lines = pfd_unit_results(short(unitID), fileName);
        // A negative result becomes 0, so a status of 0 covers both a failure and a printout that
        // returned 0.
        status = unsigned(std::uint16_t(lines < 0 ? 0 : lines));
    });
    return status;
}

} // namespace vq4
