// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ReportText.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vqt {

namespace {

constexpr std::size_t LineSize = 180;

} // namespace

std::string reportInfoText(const Block& reportInfo, std::size_t offset, std::size_t size)
{
    const char* p = reinterpret_cast<const char*>(reportInfo.data() + offset);
    return std::string(p, strnlen(p, size));
}

std::string reportInfoText(std::size_t offset, std::size_t size)
{
    return reportInfoText(blocks().streamNames, offset, size);
}

double reportDesignValue(int k)
{
    return blocks().streamNames.f64(reportinfo::designValues +
                                    reportinfo::designValueStride * std::size_t(k));
}

ReportCatalogue::ReportCatalogue(const char* name)
{
    VQT_Open_Msg(name);
}

ReportCatalogue::~ReportCatalogue()
{
    VQT_Close_Msg();
}

std::string rptFormat(const char* key, const tav::MessageArg* args, int count)
{
    bool fits = true;
    std::string text = tav::formatMessage(Get_Msg(key), args, count, fits);
    if (text.size() >= LineSize)
        text.resize(LineSize - 1);
    return text;
}

void rptLiteral(const std::string& text)
{
    char buffer[LineSize] = {};
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    Put_Rpt_Line(buffer);
}

void rptBlank()
{
    Put_Rpt_CRLF();
}

double lim(double v)
{
    return UpLowLimit(v);
}

void TemaTypeString(char* buffer)
{
    static const char* const front[] = {"A", "B", "C", "D", "N"};
    static const char* const style[] = {"E", "F", "G", "H", "J", "K", "X"};
    static const char* const rear[] = {"L", "M", "N", "P", "S", "T", "U", "W"};
    const Block& g = blocks().general;
    auto put = [buffer](int at, int code, const char* const* table, int n) {
        if (code >= 0 && code < n)
            buffer[at] = table[code][0];
    };
    put(0, g.i16(HX_GENERAL::TEMAFHead), front, 5);
    put(1, g.i16(HX_GENERAL::TEMAStyle), style, 7);
    put(2, g.i16(HX_GENERAL::TEMARHead), rear, 8);
    buffer[3] = 0;
}

void DesignCodeString(char* buffer)
{
    static const char* const codes[] = {"R", "B", "C", "ASME", "DIN", "BTS"};
    const int code = blocks().general.i16(HX_GENERAL::TEMAClass);
    if (code >= 0 && code < 6)
        std::strcpy(buffer, codes[code]);
}

std::string FinTubeTypeString()
{
    const Blocks& b = blocks();
    if (b.tube.i16(HX_TUBES::tubeCode) != 2)
        return "User";
    const char* name = reinterpret_cast<const char*>(b.fin.data() + HX_FINTUBE::name);
    return "BF_" + std::string(name, strnlen(name, 3));
}

const char* tubeLayoutText(int code, const char* other)
{
    static const char* const layouts[] = {"TRI30", "TRI60", "SQUAR", "SQU45"};
    return code >= 0 && code < 4 ? layouts[code] : other;
}

const char* RhoV2UnitText()
{
    static char text[40];
    std::snprintf(text, sizeof text, "%s/%s%s", Get_Mass_Str(), Get_Length_Str(), "-sec2");
    return text;
}

int CountBaffles()
{
    const Blocks& b = blocks();
    const double center = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    if (!(center > 0.0))
        return 0;
    const double span = b.tube.f64(HX_TUBES::tubeLength) * 12.0 -
                        2.0 * b.baffles.f64(HX_BAFFLES::tubesheetThickness) -
                        b.baffles.f64(HX_BAFFLES::inletBaffleSpacing) -
                        b.baffles.f64(HX_BAFFLES::outletBaffleSpacing) -
                        b.baffles.f64(HX_BAFFLES::baffleThickness);
    const double n = std::floor(span / center + 1e-9) + 1.0;
    return n >= 2.0 && std::isfinite(n) ? int(std::min(n, 1e6)) : 2;
}

std::string resourceText(unsigned id)
{
    return tav::res::loadString(id);
}

} // namespace vqt
