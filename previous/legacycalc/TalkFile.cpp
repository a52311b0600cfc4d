// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the case's talk file.
#include "previous/legacycalc/TalkFile.h"

#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/legacycalc/OutputSettings.h"
#include "services/jobfiles/TlkFields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>

namespace vq4 {

namespace {

/// The lines of a text file, without their line ends.
class Lines
{
public:
    explicit Lines(const std::string& text)
        : m_lines(tav::splitLines(text))
    {}

    bool next(std::string& line)
    {
        if (m_at >= m_lines.size())
            return false;
        line = m_lines[m_at++];
        return true;
    }

private:
    std::vector<std::string> m_lines;
    std::size_t m_at = 0;
};

std::vector<std::string> tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

/// Up to n white-space separated whole numbers into the targets, as "%hd" reads them: the
/// targets past the numbers given keep their values.
void readShorts(const std::string& line, std::initializer_list<short*> targets)
{
    const std::vector<std::string> words = tokens(line);
    std::size_t i = 0;
    for (short* t : targets) {
        if (i >= words.size())
            return;
        *t = short(tav::parseInteger(words[i++].c_str()));
    }
}

void readFloats(const std::string& line, std::initializer_list<float*> targets)
{
    const std::vector<std::string> words = tokens(line);
    std::size_t i = 0;
    for (float* t : targets) {
        if (i >= words.size())
            return;
        *t = float(tav::parseNumber(words[i++].c_str()));
    }
}

/// The line's numbers in fields of four characters.
std::vector<short> fields(const std::string& line)
{
    std::vector<short> values;
    for (std::size_t at = 0; at < line.size(); at += 4)
        values.push_back(short(tav::parseInteger(line.substr(at, 4).c_str())));
    return values;
}

/// A list of n values in four-character fields over as many lines as it takes; an empty list
/// takes one line. False when the file ends first.
bool readFieldList(Lines& lines, std::size_t n, std::vector<short>& out)
{
    out.clear();
    std::string line;
    if (n == 0)
        return lines.next(line);
    while (out.size() < n) {
        if (!lines.next(line))
            return false;
        for (short v : fields(line))
            if (out.size() < n)
                out.push_back(v);
    }
    return true;
}

/// The old polynomial K and H data of files before version 300, turned into the three files of
/// coefficients per component.
bool readPolynomials(Lines& lines, const TalkSettings& s, const std::string& folder)
{
    std::string line;
    if (!lines.next(line))
        return false;
    short counts[3] = {0, 0, 0};
    readShorts(line, {&counts[0], &counts[1], &counts[2]});
    const std::size_t nc = s.components.size();
    std::vector<double> values;
    while (values.size() < 15 * nc) {
        if (!lines.next(line))
            return false;
        for (const std::string& w : tokens(line))
            values.push_back(tav::parseNumber(w.c_str()));
    }
    auto writeRows = [&](std::FILE* f, std::size_t block) {
        for (std::size_t i = 0; i < nc; ++i) {
            const double* c = values.data() + block * 5 * nc + 5 * i;
            std::fprintf(f, "%hd %e %e %e %e %e\n", s.components[i], c[0], c[1], c[2], c[3], c[4]);
        }
    };
    // Without a folder the data are only read over (the talk file's check writes nothing).
    if (folder.empty())
        return true;
    const std::string prefix = folder + "/";
    if (s.models[0] == 1)
        if (std::FILE* f = tav::openFileToReplace(prefix + "POLYK", "w")) {
            std::fprintf(f, "%hd %hd %f\n", counts[0], s.header[1], 0.0);
            writeRows(f, 0);
            (void)tav::closeWrittenFile(f);
        }
    if (s.models[1] == 1)
        for (int phase = 0; phase < 2; ++phase)
            if (std::FILE* f =
                    tav::openFileToReplace(prefix + (phase == 0 ? "POLYHL" : "POLYHV"), "w")) {
                std::fprintf(f, "%hd %hd\n", s.header[1], s.header[3]);
                std::fprintf(f, "%hd\n", counts[1 + phase]);
                writeRows(f, std::size_t(1 + phase));
                (void)tav::closeWrittenFile(f);
            }
    return true;
}

/// Reads the lines in order; false where the file ends.
/// Reads the lines over the settings; `required` (when given) tells whether the lines up to the
/// polymer line were all there.
bool readLines(Lines& lines, TalkSettings& s, const std::string& folder, bool* required = nullptr)
{
    std::string line;
    if (!lines.next(line))
        return false;
    s.title = line;
    if (!lines.next(line))
        return false;
    const std::vector<short> counts =
        fields(line.substr(0, std::min<std::size_t>(12, line.size())));
    const short nc = counts.empty() ? 0 : counts[0];
    s.streamCount = counts.size() > 1 ? counts[1] : 0;
    s.unitCount = counts.size() > 2 ? counts[2] : 0;
    short ignored = 0;
    readShorts(line.size() > 12 ? line.substr(12) : std::string(),
               {&s.flagA, &ignored, &s.sequenceMode});
    if (!lines.next(line))
        return false;
    {
        const std::vector<std::string> words = tokens(line);
        for (std::size_t i = 0; i < s.header.size() && i < words.size(); ++i)
            s.header[i] = short(tav::parseInteger(words[i].c_str()));
    }
    s.components.clear();
    for (short i = 0; i < nc; ++i) {
        if (!lines.next(line))
            return false;
        s.components.push_back(short(tav::parseInteger(line.substr(0, 4).c_str())));
    }
    if (!lines.next(line))
        return false;
    {
        const std::vector<std::string> words = tokens(line);
        for (std::size_t i = 0; i < s.models.size() && i < words.size(); ++i)
            s.models[i] = short(tav::parseInteger(words[i].c_str()));
    }
    if (!lines.next(line))
        return false;
    short keptLength = 0;
    short sequenceLength = 0;
    readShorts(line, {&s.maxRecycle, &s.recycleMethod, &s.speedUp, &keptLength, &sequenceLength});
    s.sequence.clear();
    s.kept.clear();
    s.tears.fill(0);
    if (!readFieldList(lines, std::size_t(std::max<short>(sequenceLength, 0)), s.sequence) ||
        !readFieldList(lines, std::size_t(std::max<short>(keptLength, 0)), s.kept))
        return false;
    std::vector<short> tears;
    if (!readFieldList(lines, s.tears.size(), tears))
        return false;
    std::copy(tears.begin(), tears.end(), s.tears.begin());
    if (!lines.next(line))
        return false;
    readFloats(line, {&s.tolerances[0], &s.tolerances[1], &s.tolerances[2], &s.tolerances[3],
                      &s.tolerances[4]});
    if (!lines.next(line))
        return false;
    readFloats(line, {&s.wegsteinLower, &s.wegsteinUpper, &s.eigenDamping, &s.flashDamping});
    if (s.version() < 300 && (s.models[0] == 1 || s.models[1] == 1))
        if (!readPolynomials(lines, s, folder))
            return false;
    if (!lines.next(line))
        return false;
    readFloats(line, {&s.polymer[0], &s.polymer[1], &s.polymer[2]});
    if (required)
        *required = true;
    if (!lines.next(line))
        return false;
    short solidCount = 0;
    short first[5] = {0, 0, 0, 0, 0};
    readShorts(line, {&solidCount, &first[0], &first[1], &first[2], &first[3], &first[4]});
    s.solids.assign(first, first + std::clamp<short>(solidCount, 0, 5));
    if (!lines.next(line))
        return false;
    readShorts(line, {&s.kept2[0], &s.kept2[1]});
    if (s.version() >= 300) {
        if (!lines.next(line))
            return false;
        readShorts(line, {&s.bipSetCount, &s.bipSet});
        if (!lines.next(line))
            return false;
        readShorts(line, {&s.transport[0], &s.transport[1], &s.transport[2], &s.transport[3],
                          &s.transport[4], &s.transport[5], &s.transport[6], &s.transport[7]});
    }
    // From here on each line is read when it is there.
    if (!lines.next(line))
        return false;
    readFloats(line, {&s.flashTolerance});
    for (short* value : {&s.trace, &s.electrolyteModel, &s.flashAlgorithm, &s.heatOfMixing}) {
        if (!lines.next(line))
            return false;
        readShorts(line, {value});
    }
    if (!lines.next(line))
        return false;
    short henryCount = 0;
    readShorts(line, {&henryCount});
    s.henry.clear();
    for (short i = 0; i < henryCount; ++i) {
        if (!lines.next(line))
            return false;
        short id = 0;
        readShorts(line, {&id});
        s.henry.push_back(id);
    }
    if (!lines.next(line))
        return false;
    {
        const std::vector<std::string> words = tokens(line);
        if (!words.empty())
            s.keptWord = short(tav::parseInteger(words[0].c_str()));
        for (std::size_t i = 1; i < words.size() && i < 4; ++i)
            s.keptFloats[i - 1] = float(tav::parseNumber(words[i].c_str()));
    }
    if (!lines.next(line))
        return false;
    readShorts(line, {&s.kept3[0], &s.kept3[1]});
    if (!lines.next(line))
        return false;
    readShorts(line, {&s.kept4});
    if (!lines.next(line))
        return false;
    readShorts(line, {&s.heatOfSolution});
    for (short i = 5; i < solidCount; ++i) {
        if (!lines.next(line))
            return false;
        short id = 0;
        readShorts(line, {&id});
        s.solids.push_back(id);
    }
    if (!lines.next(line))
        return false;
    short speciesCount = 0;
    readShorts(line, {&speciesCount});
    s.species.clear();
    for (short i = 0; i < speciesCount; ++i) {
        if (!lines.next(line))
            return false;
        short id = 0;
        readShorts(line, {&id});
        s.species.push_back(id);
    }
    return true;
}

void applyVersionRules(TalkSettings& s)
{
    if (s.version() < 319)
        for (short& solid : s.solids)
            if (solid >= 1 && std::size_t(solid) <= s.components.size())
                solid = s.components[std::size_t(solid - 1)];
    if (s.version() < 300 && s.models[0] == 14)
        s.models[0] = 31;
    if (s.maxRecycle < 1)
        s.maxRecycle = 40;
    if (s.speedUp <= 1)
        s.speedUp = 4;
    if (s.components.empty())
        s.models[5] = 1;
}

std::string fieldLine(const std::vector<short>& values, std::size_t from, std::size_t count)
{
    std::string line;
    char field[16];
    for (std::size_t i = from; i < from + count; ++i) {
        std::snprintf(field, sizeof field, "%4d", int(values[i]));
        line += field;
    }
    return line;
}

/// A list in four-character fields, 20 a line; an empty list is one empty line.
void writeFieldList(std::string& out, const std::vector<short>& values)
{
    if (values.empty()) {
        out += "\r\n";
        return;
    }
    for (std::size_t at = 0; at < values.size(); at += 20)
        out += fieldLine(values, at, std::min<std::size_t>(20, values.size() - at)) + "\r\n";
}

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text) + "\r\n";
}

} // namespace

int TalkSettings::tearCount() const
{
    return int(std::count_if(tears.begin(), tears.end(), [](short id) { return id != 0; }));
}

bool readTalkFile(const std::string& path, TalkSettings& settings, const std::string& folder)
{
    std::string text;
    if (!tav::readFile(path, text))
        return false;
    Lines lines(text);
    readLines(lines, settings, folder);
    applyVersionRules(settings);
    return true;
}

std::string talkFileFault(const std::string& path)
{
    std::string text;
    if (!tav::readFile(path, text))
        return "the talk file is missing or cannot be read";
    if (text.empty())
        return "the talk file is empty";
    Lines lines(text);
    TalkSettings s;
    bool required = false;
    // Without a folder the old polynomial data are read over, not written.
    readLines(lines, s, std::string(), &required);
    if (s.version() <= 0 || s.version() > TalkFileVersion)
        return "the talk file's version " + std::to_string(s.version()) +
               " is not one this engine reads";
    if (!required)
        return "the talk file ends before its recycle, tolerance and polymer settings";
    // The count line read as the current program reads it must give the counts this reader
    // took: the converted job is opened with them.
    {
        Lines again(text);
        std::string line;
        again.next(line);
        again.next(line);
        const std::vector<long> f = tav::tlk::intFields(line);
        if (f.size() < 4 || f[0] != long(s.components.size()) || f[1] != s.streamCount ||
            f[2] != s.unitCount)
            return "line 2 does not hold the counts of components, streams and units";
    }
    if (s.streamCount < 0 || s.unitCount < 0)
        return "the talk file's stream or unit count is negative";
    for (const short id : s.components)
        if (id <= 0)
            return "the talk file's component list holds the id " + std::to_string(id);
    // The models are the current program's by the same codes: one it does not have would be
    // judged by no model (the feeds' stored values, the converted job).
    if (!tav::knownKValueModel(s.models[0]))
        return "the talk file names the K-value model code " + std::to_string(s.models[0]) +
               ", which is not a K-value model of this program";
    if (!tav::knownEnthalpyModel(s.models[1]))
        return "the talk file names the enthalpy model code " + std::to_string(s.models[1]) +
               ", which is not an enthalpy model of this program";
    if (!tav::knownDensityModel(s.models[2]))
        return "the talk file names the liquid density model code " + std::to_string(s.models[2]) +
               ", which is not a liquid density model of this program";
    return {};
}

bool writeTalkFile(const std::string& path,
                   const TalkSettings& s,
                   const std::vector<std::string>& names)
{
    std::string out = std::string(80, ' ') + "\r\n";
    out += formatted("%4d%4d%4d%4d%4d%4d", int(s.components.size()), s.streamCount, s.unitCount,
                     s.flagA, 0, s.sequenceMode);
    std::array<short, 15> header = s.header;
    header[7] = TalkFileVersion;
    out += fieldLine(std::vector<short>(header.begin(), header.end()), 0, header.size()) + "\r\n";
    for (std::size_t i = 0; i < s.components.size(); ++i)
        out += formatted("%4d%s", s.components[i], i < names.size() ? names[i].c_str() : "");
    std::array<short, 13> models = s.models;
    if (s.globalKModel > 0)
        models[0] = s.globalKModel;
    if (s.globalHModel > 0)
        models[1] = s.globalHModel;
    out += fieldLine(std::vector<short>(models.begin(), models.end()), 0, models.size()) + "\r\n";
    out += formatted("%4d%4d%4d%4d%4d", s.maxRecycle, s.recycleMethod, s.speedUp,
                     int(s.kept.size()), int(s.sequence.size()));
    writeFieldList(out, s.sequence);
    writeFieldList(out, s.kept);
    out +=
        fieldLine(std::vector<short>(s.tears.begin(), s.tears.end()), 0, s.tears.size()) + "\r\n";
    out += formatted("%12.4e %12.4e %12.4e %12.4e %12.4e", double(s.tolerances[0]),
                     double(s.tolerances[1]), double(s.tolerances[2]), double(s.tolerances[3]),
                     double(s.tolerances[4]));
    out += formatted("%12.5f %12.5f %12.5f %12.5f", double(s.wegsteinLower),
                     double(s.wegsteinUpper), double(s.eigenDamping), double(s.flashDamping));
    out += formatted("%12.5f %12.5f %12.5f", double(s.polymer[0]), double(s.polymer[1]),
                     double(s.polymer[2]));
    short first[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 5 && i < s.solids.size(); ++i)
        first[i] = s.solids[i];
    out += formatted("%4d %4d %4d %4d %4d %4d", int(s.solids.size()), first[0], first[1], first[2],
                     first[3], first[4]);
    out += formatted("%4d%4d", s.kept2[0], s.kept2[1]);
    out += formatted("%hd %hd", s.bipSetCount, s.globalBipSet > 0 ? s.globalBipSet : s.bipSet);
    out +=
        formatted("%hd %hd %hd %hd %hd %hd %hd %hd", s.transport[0], s.transport[1], s.transport[2],
                  s.transport[3], s.transport[4], s.transport[5], s.transport[6], s.transport[7]);
    out += formatted("%12.4e", double(s.flashTolerance));
    for (short value : {s.trace, s.electrolyteModel, s.flashAlgorithm, s.heatOfMixing})
        out += formatted("%hd", value);
    out += formatted("%hd", short(s.henry.size()));
    for (short id : s.henry)
        out += formatted("%hd", id);
    out += formatted("%hd %13.5e %13.5e %13.5e", s.keptWord, double(s.keptFloats[0]),
                     double(s.keptFloats[1]), double(s.keptFloats[2]));
    out += formatted("%hd %hd", s.kept3[0], s.kept3[1]);
    out += formatted("%hd", s.kept4);
    out += formatted("%hd", s.heatOfSolution);
    for (std::size_t i = 5; i < s.solids.size(); ++i)
        out += formatted("%4d", s.solids[i]);
    out += formatted("%hd", short(s.species.size()));
    for (short id : s.species)
        out += formatted("%4d", id);
    // A talk file that already says this is left as it is (its time too): an engine started
    // and shut down on a case without a change writes nothing into the job.
    if (std::string now; tav::readFile(path, now) && now == out)
        return true;
    // Replaced whole: a program killed while it writes leaves the talk file as it was.
    return tav::writeFileAtomic(path, out);
}

TalkSettings& talkSettings()
{
    static TalkSettings settings;
    return settings;
}

namespace {

std::string talkPath()
{
    return tav::nativePath(GetJobPathPrefix() + GetCaseCode() + ".TLK");
}

} // namespace

namespace {

constexpr int PsdRecord = 200;
short psdFile = -1;
short intervals = 0;

std::string psdCaseFile(const std::string& ext)
{
    return tav::nativePath(GetJobPathPrefix() + GetCaseCode() + ext);
}

/// The file of solid b from the sixth on.
std::string solidFile(int solid)
{
    char ext[8];
    std::snprintf(ext, sizeof ext, "._%02u", unsigned(solid));
    return psdCaseFile(ext);
}

void closePsd()
{
    if (psdFile >= 0)
        tav::fileClose(psdFile);
    psdFile = -1;
}

void openPsd()
{
    closePsd();
    short header[PsdRecord / 2] = {};
    PsdBuffer& buffer = psdBuffer();
    buffer[0].fill(0.0f);
    short existed = 0;
    psdFile = open_binary(psdCaseFile(".PSD").c_str(), &existed);
    if (existed) {
        if (read_rec(psdFile, 1, PsdRecord, header) == 0)
            intervals = header[0];
        if (read_rec(psdFile, 2, PsdRecord, buffer[0].data()) != 0)
            buffer[0].fill(0.0f);
    }
    std::fill(std::begin(header) + 1, std::end(header), short(0));
    header[0] = intervals;
    write_rec(psdFile, 1, PsdRecord, header);
    write_rec(psdFile, 2, PsdRecord, buffer[0].data());
}

/// Reads (write false) or writes the solids' records of stream s.
short transferPsd(short stream, bool write)
{
    if (stream < 1)
        return 1;
    PsdBuffer& buffer = psdBuffer();
    const int solids = std::min<int>(int(talkSettings().solids.size()), PsdSolids);
    short status = 0;
    for (int b = 1; b <= solids; ++b) {
        float* block = buffer[std::size_t(b)].data();
        const bool own = b > 5;
        short fd = psdFile;
        if (own) {
            short existed = 0;
            fd = open_binary(solidFile(b).c_str(), &existed);
        }
        const int record = own ? stream : 5 * stream - 3 + b;
        if (write) {
            status = write_rec(fd, record, PsdRecord, block);
        } else {
            status = read_rec(fd, record, PsdRecord, block);
            if (status != 0)
                std::fill(block, block + PsdSizes, 0.0f);
        }
        if (own && fd >= 0)
            tav::fileClose(fd);
    }
    return status;
}

} // namespace

PsdBuffer& psdBuffer()
{
    static PsdBuffer buffer {};
    return buffer;
}

short psdIntervals()
{
    return intervals;
}

short getpsd(short stream)
{
    return transferPsd(stream, false);
}

short putpsd(short stream)
{
    return transferPsd(stream, true);
}

short putPsdGrid(short intervalCount)
{
    intervals = intervalCount;
    short header[PsdRecord / 2] = {};
    header[0] = intervals;
    const short first = write_rec(psdFile, 1, PsdRecord, header);
    const short second = write_rec(psdFile, 2, PsdRecord, psdBuffer()[0].data());
    return first != 0 ? first : second;
}

void read_talk()
{
    read_output_settings(true);
    intervals = 0;
    openPsd();
    talkSettings() = TalkSettings {};
    readTalkFile(talkPath(), talkSettings(), tav::nativePath(GetJobDirectory()));
}

void write_talk()
{
    std::vector<std::string> names;
    if (const NkCompArray* comps = GetCompArray())
        for (int i = 0; i < comps->GetSize(); ++i)
            names.push_back(comps->GetCompName(i));
    // The species list is the job's electrolyte list: the talk file carries it (with its count)
    // for the program that reads the case next.
    if (const NkCompArray* species = GetElecArray()) {
        talkSettings().species.clear();
        for (int i = 0; i < species->GetSize(); ++i)
            talkSettings().species.push_back(short(species->GetCompID(i)));
    }
    writeTalkFile(talkPath(), talkSettings(), names);
    closePsd();
}

} // namespace vq4
