// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the assay files of a job.
#include "services/assay/AssayInput.h"

#include "engine/EngineMessages.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int LineLimit = 500; ///< a list line ends at its break or after this many characters

struct FileCloser
{
    void operator()(std::FILE* f) const
    {
        if (f)
            tav::closeWrittenFile(f); // a file written is put in place whole
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// Takes the values of a text file line by line: a line holds values separated by blanks, tabs,
/// commas or equal signs.
class ListReader
{
public:
    explicit ListReader(std::FILE* f)
        : m_file(f)
    {}

    /// The tokens of the next line; false at the end of the file.
    bool nextLine(std::vector<std::string>& tokens)
    {
        tokens.clear();
        char line[LineLimit + 1];
        if (!std::fgets(line, sizeof line, m_file))
            return false;
        const size_t len = std::strlen(line);
        if (len > 0 && line[len - 1] != '\n' && len == sizeof line - 1) {
            // The rest of an over-long line is not part of the list.
            int c;
            while ((c = std::fgetc(m_file)) != EOF && c != '\n') {
            }
        }
        std::string token;
        for (const char* p = line; *p; ++p) {
            if (*p == ' ' || *p == '\t' || *p == ',' || *p == '=' || *p == '\n' || *p == '\r') {
                if (!token.empty())
                    tokens.push_back(token);
                token.clear();
            } else {
                token += *p;
            }
        }
        if (!token.empty())
            tokens.push_back(token);
        return true;
    }

    /// n numbers taken line by line, every token of a line counting; false when the file ends
    /// first, or for a number that its field cannot hold (a count beyond the integer's range, a
    /// value that is not finite or beyond single precision): the file is damaged then.
    template <typename T>
    bool values(T* out, int n)
    {
        int got = 0;
        std::vector<std::string> tokens;
        while (got < n) {
            if (!nextLine(tokens))
                return false;
            for (const std::string& t : tokens) {
                if (got >= n)
                    break;
                const double v = std::strtod(t.c_str(), nullptr);
                if (!(v >= double(std::numeric_limits<T>::lowest()) &&
                      v <= double(std::numeric_limits<T>::max()))) {
                    m_bad = t;
                    return false;
                }
                out[got++] = static_cast<T>(v);
            }
        }
        return true;
    }

    /// The number that stopped values() because its field cannot hold it ("" for none).
    const std::string& badNumber() const { return m_bad; }

private:
    std::FILE* m_file;
    std::string m_bad;
};

/// Writes n values, six to a line ("%e") or twenty (" %d"), with a line end after the last.
void writeFloats(std::FILE* f, const float* v, int n)
{
    for (int i = 0; i < n; ++i) {
        std::fprintf(f, " %e", double(v[i]));
        if ((i + 1) % 6 == 0 || i == n - 1)
            std::fputc('\n', f);
    }
}

void writeShorts(std::FILE* f, const short* v, int n)
{
    for (int i = 0; i < n; ++i) {
        std::fprintf(f, " %d", int(v[i]));
        if ((i + 1) % 20 == 0 || i == n - 1)
            std::fputc('\n', f);
    }
}

std::string fileOf(const char* prefix, const char* extension)
{
    return std::string(prefix) + extension;
}

bool inRange(int v, int limit)
{
    return v >= 0 && v <= limit;
}

std::string readAssayLists(ListReader& in, ASSAY_INPUT& r);

/// Reads ".CIP" into r; an empty text, or the reason the file is damaged.
std::string readAssay(std::FILE* f, ASSAY_INPUT& r)
{
    ListReader in(f);
    const std::string fault = readAssayLists(in, r);
    if (!fault.empty() && !in.badNumber().empty())
        return "it holds the number \"" + in.badNumber() + "\", which its field cannot hold";
    return fault;
}

std::string readAssayLists(ListReader& in, ASSAY_INPUT& r)
{
    std::vector<std::string> tokens;
    if (!in.nextLine(tokens) || tokens.size() < 8)
        return "its first line does not hold the eight counts and codes";
    short head[8];
    for (int i = 0; i < 8; ++i)
        head[i] = short(std::atoi(tokens[size_t(i)].c_str()));
    r.nstream = head[0];
    r.nlight = head[1];
    r.nrange = head[2];
    r.mw_method = head[3];
    r.crit_method = head[4];
    r.d86_method = head[5];
    r.nextra = head[6];
    r.units_flag = head[7];
    if (!inRange(r.nstream, AssayStreams) || !inRange(r.nlight, AssayLightEnds) ||
        !inRange(r.nrange, AssayRanges))
        return "it holds more streams, light ends or cut ranges than an assay can have";

    if (r.units_flag == 1 && r.nlight > 0) {
        if (!in.values(r.light_ids, r.nlight))
            return "its light-end ids end early";
    } else {
        // An older file takes the light ends from the job's component list.
        int j = 0;
        const int nc = No_Of_Components();
        for (int i = 0; i < nc && j < AssayLightEnds; ++i)
            if (!is_pseudo_component(idcom[i]))
                r.light_ids[j++] = idcom[i];
    }
    if (r.nrange > 0) {
        float ends[2 * AssayRanges];
        if (!in.values(r.range_cuts, r.nrange) || !in.values(ends, 2 * r.nrange))
            return "its cut ranges end early";
        for (int k = 0; k < r.nrange; ++k) {
            r.range_start[k] = ends[k];
            r.range_end[k] = ends[r.nrange + k];
        }
    }
    for (int s = 0; s < r.nstream; ++s) {
        short ints[8];
        float reals[6];
        if (!in.values(ints, 8) || !in.values(reals, 6))
            return "stream " + std::to_string(s + 1) + " ends early";
        r.stream_ids[s] = ints[0];
        r.stream_spare[s] = ints[1];
        r.gravity_type[s] = ints[2];
        r.curve_type[s] = ints[3];
        r.ncurve[s] = ints[4];
        r.ngravity[s] = ints[5];
        r.light_basis[s] = ints[6];
        r.rate_unit[s] = ints[7];
        r.total_rate[s] = reals[0];
        r.water_rate[s] = reals[1];
        r.bulk_gravity[s] = reals[2];
        r.curve_basis[s] = reals[3];
        r.spare_value = reals[4];
        r.curve_pressure[s] = reals[5];
        if (!inRange(r.ncurve[s], AssayCurvePoints) || r.ngravity[s] > AssayCurvePoints)
            return "stream " + std::to_string(r.stream_ids[s]) + " has more than " +
                   std::to_string(AssayCurvePoints) + " curve points";
        if (!in.values(r.curve_temp[s], r.ncurve[s]) || !in.values(r.curve_pct[s], r.ncurve[s]))
            return "the distillation curve of stream " + std::to_string(r.stream_ids[s]) +
                   " ends early";
        if (r.ngravity[s] > 1 && (!in.values(r.gravity_value[s], r.ngravity[s]) ||
                                  !in.values(r.gravity_pct[s], r.ngravity[s])))
            return "the gravity curve of stream " + std::to_string(r.stream_ids[s]) + " ends early";
        if (r.nlight > 0) {
            if (!in.values(r.light_scratch, r.nlight))
                return "the light ends of stream " + std::to_string(r.stream_ids[s]) + " end early";
            const int nc = No_Of_Components();
            for (int j = 0; j < r.nlight; ++j)
                for (int i = 0; i < nc && i < AssayLightEnds; ++i)
                    if (idcom[i] == r.light_ids[j])
                        r.light_amount[s][i] = r.light_scratch[j];
        }
    }
    return {};
}

} // namespace

const char* assayCurveName(short type)
{
    static const char* const names[7] = {"D86", "D1160", "TBP", "TBP10", "D1160P", "TBPP", "D2887"};
    return type >= 1 && type <= 7 ? names[type - 1] : "";
}

const char* assayRateUnitName(short code)
{
    static const char* const names[8] = {"Bpsd",   "bbl/hr", "m3/day", "m3/hr",
                                         "lb/day", "lb/hr",  "kg/day", "kg/hr"};
    if (code < 1)
        code = 1;
    return code <= 8 ? names[code - 1] : "";
}

short is_pseudo_component(int id)
{
    return id >= 5001 && id <= 5200 ? 1 : 0;
}

namespace tav {

short readAssayFiles(const char* prefix, ASSAY_INPUT& record, AssayStreamOptions& options)
{
    const std::string cip = fileOf(prefix, ".CIP");
    File f(std::fopen(cip.c_str(), "r"));
    if (!f)
        return 1;
    // The file is read into a copy so that a damaged file changes nothing.
    auto work = std::make_unique<ASSAY_INPUT>(record);
    work->units_flag = 0;
    const std::string fault = readAssay(f.get(), *work);
    if (!fault.empty()) {
        Disp_Error_String(("The assay file " + cip + " is damaged: " + fault + ".").c_str());
        return 2;
    }
    record = *work;

    File q(std::fopen(fileOf(prefix, ".CIQ").c_str(), "r"));
    if (!q)
        return 0;
    ListReader in(q.get());
    short own[AssayStreams] = {};
    if (!in.values(own, record.nstream))
        std::fill(own + 0, own + AssayStreams, short(0));
    std::copy(own, own + record.nstream, options.own_cuts);
    for (int s = 0; s < record.nstream; ++s) {
        short v = 0;
        options.crude_number[s] = in.values(&v, 1) ? v : 0;
    }
    return 0;
}

short writeAssayFiles(const char* prefix, ASSAY_INPUT& r, const AssayStreamOptions& options)
{
    File f(tav::openFileToReplace(fileOf(prefix, ".CIP"), "w"));
    if (!f)
        return 1;
    r.nextra = 0;
    r.units_flag = 1;
    std::FILE* o = f.get();
    std::fprintf(o, " %d %d %d %d %d %d %d %d\n", r.nstream, r.nlight, r.nrange, r.mw_method,
                 r.crit_method, r.d86_method, r.nextra, r.units_flag);
    if (r.nlight > 0)
        writeShorts(o, r.light_ids, r.nlight);
    if (r.nrange > 0) {
        writeShorts(o, r.range_cuts, r.nrange);
        float ends[2 * AssayRanges];
        for (int k = 0; k < r.nrange; ++k) {
            ends[k] = r.range_start[k];
            ends[r.nrange + k] = r.range_end[k];
        }
        writeFloats(o, ends, 2 * r.nrange);
    }
    for (int s = 0; s < r.nstream; ++s) {
        std::fprintf(o, " %d %d %d %d %d %d %d %d\n", r.stream_ids[s], r.stream_spare[s],
                     r.gravity_type[s], r.curve_type[s], r.ncurve[s], r.ngravity[s],
                     r.light_basis[s], r.rate_unit[s]);
        std::fprintf(o, " %e %e %e %e %e %e\n", double(r.total_rate[s]), double(r.water_rate[s]),
                     double(r.bulk_gravity[s]), double(r.curve_basis[s]), double(r.spare_value),
                     double(r.curve_pressure[s]));
        writeFloats(o, r.curve_temp[s], r.ncurve[s]);
        writeFloats(o, r.curve_pct[s], r.ncurve[s]);
        if (r.ngravity[s] > 1) {
            writeFloats(o, r.gravity_value[s], r.ngravity[s]);
            writeFloats(o, r.gravity_pct[s], r.ngravity[s]);
        }
        if (r.nlight > 0)
            writeFloats(o, r.light_amount[s], r.nlight);
    }
    // Each file is in place only once it is written whole: a failed write leaves it as it was.
    if (tav::closeWrittenFile(f.release()) != 0)
        return 1;

    File q(tav::openFileToReplace(fileOf(prefix, ".CIQ"), "w"));
    if (!q)
        return 1;
    for (int s = 0; s < r.nstream; ++s)
        std::fprintf(q.get(), "%hd\n", options.own_cuts[s]);
    for (int s = 0; s < r.nstream; ++s)
        std::fprintf(q.get(), "%hd\n", options.crude_number[s]);
    return tav::closeWrittenFile(q.release()) == 0 ? 0 : 1;
}

} // namespace tav

short read_assay_files(ASSAY_INPUT* record, AssayStreamOptions* options)
{
    return tav::readAssayFiles(Get_Job_File(infile), *record, *options);
}

short write_assay_files(ASSAY_INPUT* record, AssayStreamOptions* options)
{
    return tav::writeAssayFiles(Get_Job_File(infile), *record, *options);
}
