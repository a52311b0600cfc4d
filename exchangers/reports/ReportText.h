// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the exchanger module's text reports make their lines: a keyed catalogue opened for one
/// section, each line the printf of a catalogue text with its arguments (179 characters at most),
/// values read through the range limiter; the fixed words of the reports (TEMA type, design code,
/// tube layout, the momentum-flux unit) and the report information block of the module.
#pragma once

#include "engine/EngineMessages.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vqt {

/// The report information: header texts, fluid names, design values and the report
/// destination, kept in the module's stream-name block. Text fields end in their last character.
namespace reportinfo {
inline constexpr std::size_t headerText1 = 0, headerText2 = 41, headerText3 = 82,
                             headerField1 = 123, project = 136, headerField3 = 149,
                             headerField4 = 162, exchangerService = 175, item = 188,
                             tubeFluidName = 201, shellFluidName = 215, designValues = 229,
                             designValueStride = 22, remark1 = 361, remark2 = 422, useExcel = 483;
/// The six design values in order: tube and shell design pressure (psia), tube and shell
/// design temperature (R), tube and shell corrosion allowance (in).
inline constexpr int TubeDesignPressure = 0, ShellDesignPressure = 1, TubeDesignTemperature = 2,
                     ShellDesignTemperature = 3, TubeCorrosionAllowance = 4,
                     ShellCorrosionAllowance = 5;
inline constexpr std::size_t HeaderTextSize = 41, FieldSize = 13, FluidNameSize = 14,
                             RemarkSize = 61;
} // namespace reportinfo

/// A text field of the report information reportInfo (the module's stream-name block), up to
/// its terminator or its length.
std::string reportInfoText(const Block& reportInfo, std::size_t offset, std::size_t size);
/// The same of the module's own report information.
std::string reportInfoText(std::size_t offset, std::size_t size);
/// Design value k of the report information.
double reportDesignValue(int k);

/// The catalogue "HALDEN3.MSG" (or another) open for the lifetime of the object.
class ReportCatalogue
{
public:
    explicit ReportCatalogue(const char* name = "HALDEN3.MSG");
    ~ReportCatalogue();
    ReportCatalogue(const ReportCatalogue&) = delete;
    ReportCatalogue& operator=(const ReportCatalogue&) = delete;
};

/// Writes a literal text as a report line (at most 179 characters).
void rptLiteral(const std::string& text);
/// The catalogue text of the key formatted with the values, cut to 179 characters. A text whose
/// conversions do not fit the values is given as it stands.
std::string rptFormat(const char* key, const tav::MessageArg* args, int count);
/// The formatted text of a key, without writing it.
template <class... Args>
std::string rptText(const char* key, Args... args)
{
    const tav::MessageArg list[sizeof...(Args) + 1] = {tav::messageArg(args)...,
                                                       tav::MessageArg {}};
    return rptFormat(key, list, int(sizeof...(Args)));
}
/// Formats the catalogue text of the key with the values and writes it into the open report.
template <class... Args>
void rptLine(const char* key, Args... args)
{
    rptLiteral(rptText(key, args...));
}
/// A blank line.
void rptBlank();

/// Copies a text into a fixed field, cut to leave its terminator.
template <std::size_t N>
void copyText(char (&to)[N], const std::string& from)
{
    const std::size_t n = std::min(from.size(), N - 1);
    from.copy(to, n);
    to[n] = 0;
}

/// The value through the range limiter (0 beyond 1e15 or not a number).
double lim(double v);

/// The three TEMA letters of the General block (front head, shell, rear head) over the primed
/// text: a code outside its table leaves the primed letter.
void TemaTypeString(char* buffer);
/// The design-code text of the General block's TEMA class; another code leaves the buffer.
void DesignCodeString(char* buffer);
/// "BF_" and the fin catalogue code of a catalogue fin tube, else "User".
std::string FinTubeTypeString();
/// "TRI30", "TRI60", "SQUAR", "SQU45" by the tube layout code; other codes give `other`.
const char* tubeLayoutText(int code, const char* other);
/// The unit label of a momentum flux: mass unit, a slash, length unit and "-sec2".
const char* RhoV2UnitText();
/// The number of baffles between the tubesheets (0 without a central spacing, at least 2).
int CountBaffles();

/// Resource text `id` of the resource library.
std::string resourceText(unsigned id);

} // namespace vqt
