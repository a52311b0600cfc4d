// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of the previous product generation's component databases, UNIFAC files and job
/// component lists. All older files are little-endian packed records read byte by byte.
#include "compdb/Conversion.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkIntVector.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "compdb/Correlations.h"
#include "compdb/Environment.h"
#include "compdb/Estimators.h"
#include "compdb/Messages.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/Progress.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Rebuilds older component, formula, synonym, UNIFAC and component list files in the current
// format. The table converters load a whole older file into memory and walk its fixed-size
// records; where these hold offsets, dataRecord fetches the payload and an Unload function splits
// it into items. Results go into an NkDataFile while an access array of names and ids grows
// alongside and is stored at the end. ConvertCOMPDBs and ConvertBIPs drive this over the folder
// levels the user's authority reaches, and skip a table whose new data file already exists.
Bytes readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The low byte comes first: 0x34 0x12 gives 0x1234. The caller must ensure that two bytes are
// readable.
unsigned u16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0] | (p[1] << 8));
}

// Widening each byte to unsigned before shifting keeps a top byte of 0x80 or more out of an int's
// sign bit.
std::uint32_t u32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Copies the bit pattern rather than casting the pointer, which would break aliasing and alignment
// rules. Bytes 00 00 80 3F give 0x3F800000, which is 1.0.
float f32(const unsigned char* p)
{
    const std::uint32_t bits = u32(p);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

/// A variable item holding bytes exactly as the older file had them.
class RawItem : public Nkv
{
public:
    // The base starts with length 0 and the content is then replaced by a copy, so the source
    // buffer may go away afterwards.
    RawItem(unsigned id, const unsigned char* data, int n)
        : Nkv(id, 0)
    {
        bytes().assign(data, data + n);
    }
};

/// An interaction item holding its values' bytes exactly as the older file had them.
class RawBip : public Nkbip
{
public:
    RawBip(unsigned kind, unsigned id2, const unsigned char* data, int n)
        : Nkbip(kind, id2, 0)
    {
        bytes().assign(data, data + n);
    }
};

/// The name of an older record: bytes 0 to 15 up to a zero byte, trailing blanks removed, the
/// byte 0xF0 written as "<->" when @p arrows is set.
std::string oldName(const unsigned char* p, bool arrows)
{
    std::string name;
    // A name that fills all 16 bytes has no terminator, hence the limit beside the zero test.
    for (int i = 0; i < 16 && p[i] != 0; ++i) {
        if (arrows && p[i] == 0xF0)
            name += "<->";
        else
            name.push_back(static_cast<char>(p[i]));
    }
    // The cast matters because isspace is undefined for negative values, which bytes above 0x7F
    // can be as plain char.
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    return name;
}

/// A data record at an offset: its id and payload; false when it does not fit the file.
bool dataRecord(const Bytes& file, std::uint32_t offset, unsigned& id, Bytes& payload)
{
    if (offset + 4 > file.size())
        return false;
    // The length counts the id word and the payload but not itself. A length of 10 means the id at
    // offset + 2 and 8 payload bytes from offset + 4.
    const unsigned len = u16(&file[offset]);
    // A length of exactly 2 is accepted and yields an empty payload.
    if (len < 2 || offset + 2 + len > file.size())
        return false;
    id = u16(&file[offset + 2]);
    payload.assign(file.begin() + offset + 4, file.begin() + offset + 2 + len);
    return true;
}

// Gives a converted file the date of its source. Errors land in ec and are ignored, so a failed
// date change does not stop the conversion.
void copyTimes(const std::string& from, const std::string& to)
{
    std::error_code ec;
    if (tav::fileExists(to))
        std::filesystem::last_write_time(to, std::filesystem::last_write_time(from, ec), ec);
}

// Kinds stored as 16-bit integers. 184, 187, 194 and 197 are the ones CompPPData reads as words,
// at offsets 3 and 6 from bases 181 and 191.
bool isWordKind(unsigned k)
{
    return k == 52 || k == 53 || k == 184 || k == 187 || k == 194 || k == 197;
}

/// Accepted size range and name of the variable item kinds.
bool variableKind(unsigned k, int& lo, int& hi, std::string& name)
{
    // Both size limits are in bytes and inclusive.
    struct Kind
    {
        unsigned kind;
        int lo, hi;
        const char* name;
    };
    static const Kind kinds[] = {
        {97, 4, 12, "AVP"},          {98, 4, 24, "IGHC"},   {99, 4, 8, "LV"},
        {100, 4, 8, "ST"},           {101, 4, 16, "HENRY"}, {102, 4, 8, "MSRK"},
        {103, 4, 32, "UNIFAC GROUP"}};
    for (const Kind& x : kinds)
        if (x.kind == k) {
            lo = x.lo;
            hi = x.hi;
            name = x.name;
            return true;
        }
    if (k >= 65 && k <= 77) {
        lo = 18;
        hi = 38;
        GetDIPPRName(name, k);
        return true;
    }
    if (k >= 128 && k <= 133) {
        lo = 10;
        hi = 60;
        name = tav::compdb::format("UNIFAC BIP <%u>", k);
        return true;
    }
    // For an unlisted kind the outputs stay untouched and the caller accepts any size.
    return false;
}

// Splits a run of entries made of a tag byte, a length byte and the text. Bytes 1, 3, C, H, 4 give
// "CH4" and advance by 5. The new array belongs to the caller.
NkDataArray* unloadTexts(const unsigned char* p, int length, unsigned id, bool formulas)
{
    auto* out = new NkDataArray;
    int pos = 0;
    // An entry takes at least three bytes, so a shorter remainder cannot hold one.
    while (length - pos > 2) {
        const unsigned tag = p[pos];
        const int n = p[pos + 1];
        // A zero tag, a zero length or an entry running past the end stops the scan; entries read
        // before it are kept.
        if (tag == 0 || n == 0 || pos + 2 + n > length)
            break;
        const std::string text(reinterpret_cast<const char*>(p + pos + 2), static_cast<size_t>(n));
        if (formulas)
            out->Add(new Nkfrm(id, text));
        else
            out->Add(new Nksyn(id, text));
        pos += 2 + n;
    }
    return out;
}

} // namespace

// Splits a component's payload into typed items by kind, each preceded by a kind byte and a size
// byte. The caller owns the returned array, which may be empty.
NkCOMPDBArray* UnloadOldData(const unsigned char* p, int length, unsigned id)
{
    using tav::compdb::format;
    auto* rec = new NkCOMPDBArray;
    int pos = 0;
    while (length - pos >= 3) {
        const unsigned kind = p[pos];
        const int size = p[pos + 1];
        // As in unloadTexts, a zero byte or an overrun ends the scan without discarding earlier
        // items.
        if (kind == 0 || size == 0 || pos + 2 + size > length)
            break;
        const unsigned char* data = p + pos + 2;
        // Advanced before the item is examined, so the continue statements below move on to the
        // next item rather than looping on the same one.
        pos += 2 + size;
        // Zero padding lets items shorter than four bytes go through u16 and f32 without reading
        // into the next item.
        unsigned char pad[4] = {0, 0, 0, 0};
        std::memcpy(pad, data, static_cast<size_t>(std::min(size, 4)));
        // Must come before the float test, whose ranges (below 64 and 181 to 209) include all the
        // word kinds.
        if (isWordKind(kind)) {
            // Restores the sign: bytes FF FF read as 65535 and become -1.
            rec->AddData(new Nkw(kind, static_cast<std::int16_t>(u16(pad))));
        } else if ((kind < 64) || (kind >= 181 && kind <= 209)) {
            rec->AddData(new Nkf(kind, f32(pad)));
        } else if (kind >= 112 && kind <= 119) {
            // A one-byte item cannot hold a full partner id; its single byte serves for the
            // message, as the size test then rejects it.
            const unsigned partner = size >= 2 ? u16(data) : data[0];
            // Two bytes of partner id and at least four of values are needed, so 6 is the smallest
            // size accepted.
            if (size < 6) {
                tav::compdb::messageBox(
                    format("Invalid BIP (type %u) for components %u and %u (dataSize = %u)", kind,
                           id, partner, static_cast<unsigned>(size)),
                    tav::MbOk | tav::MbIconWarning);
                continue;
            }
            rec->AddData(new RawBip(kind, partner, data + 2, size - 2));
        } else {
            int lo = 0, hi = 0;
            std::string name;
            // A known kind outside its size range is reported and dropped, while an unknown kind
            // is kept as raw bytes.
            if (variableKind(kind, lo, hi, name) && (size < lo || size > hi)) {
                tav::compdb::messageBox(format("WARNING\r\n\r\nComponent ID %u\r\n%s\r\n\r\n"
                                               "Imported data is being discarded\r\nbecause of "
                                               "invalid dataSize < %u >",
                                               id, name.c_str(), static_cast<unsigned>(size)));
                tav::compdb::putWarning(
                    55048, format("Component %-4u %s - invalid dataSize", id, name.c_str()));
                continue;
            }
            rec->AddData(new RawItem(kind, data, size));
        }
    }
    return rec;
}

// The caller owns the result; the id given is put on every formula.
NkDataArray* UnloadOldFormulae(const unsigned char* payload, int length, unsigned id)
{
    return unloadTexts(payload, length, id, true);
}

NkDataArray* UnloadOldSynonyms(const unsigned char* payload, int length, unsigned id)
{
    return unloadTexts(payload, length, id, false);
}

// Paths come in threes for properties, formulas and synonyms. The first three are data, index and
// access file; the other two groups are data, index and sorted index. Returns 0 when the older
// index or data file is absent, and 1 after a conversion or when the index holds no complete
// record.
int ConvertCOMPDB(const std::string* paths,
                  int level,
                  const std::string& olderFolder,
                  const std::string& olderExt)
{
    (void)level;
    const std::string oldIndex = olderFolder + "PPNDX" + olderExt;
    const std::string oldData = olderFolder + "PPDAT" + olderExt;
    if (!tav::fileExists(oldIndex))
        return 0;
    const Bytes index = readAll(oldIndex);
    // Division drops a trailing partial record: 100 bytes count as two records of 48.
    const int n = static_cast<int>(index.size() / 48);
    if (n == 0)
        return 1;
    if (!tav::fileExists(oldData))
        return 0;
    const Bytes data = readAll(oldData);
    // These two files are optional. A missing one reads as an empty buffer, which is tested before
    // its offsets are followed.
    const Bytes formulas = readAll(olderFolder + "PPFRM" + olderExt);
    const Bytes synonyms = readAll(olderFolder + "PPSYN" + olderExt);

    NkDataArray access;
    auto records = std::make_unique<NkDataFile>(paths[1], paths[0], 2, nullptr);
    std::unique_ptr<NkDataFile> frmFile, synFile;
    // An empty path turns the formula output off; the synonym output works the same way. The
    // pseudo component call relies on this.
    if (!paths[3].empty())
        frmFile = std::make_unique<NkDataFile>(paths[4], paths[3], 2, nullptr);
    if (!paths[6].empty())
        synFile = std::make_unique<NkDataFile>(paths[7], paths[6], 2, nullptr);
    int frmCount = 0, synCount = 0;
    {
        tav::Progress progress(
            "Converting Tavrino III Physical Properties Data files to Tavrino compatibility", n);
        for (int i = 0; i < n; ++i) {
            progress.update(i);
            const unsigned char* ir = &index[static_cast<size_t>(48 * i)];
            // Index records hold the property offset at byte 32, the formula offset at 36 and the
            // synonym offset at 40; 0 means there is none.
            const std::uint32_t dataOffset = u32(ir + 32);
            if (dataOffset == 0)
                continue;
            unsigned id = 0;
            Bytes payload;
            if (!dataRecord(data, dataOffset, id, payload))
                continue;
            std::unique_ptr<NkCOMPDBArray> rec(
                UnloadOldData(payload.data(), static_cast<int>(payload.size()), id));
            float mw = 0.0f;
            // Molecular weight is mandatory. Without it the component is skipped entirely, along
            // with its formulas and synonyms.
            if (!rec->UnloadFloatData(mw, DidMW)) {
                tav::compdb::messageBox(tav::compdb::format(
                    "Component %u has not been imported\r\nbecause no molecular weight is "
                    "specified",
                    id));
                tav::compdb::putWarning(55027, tav::compdb::format("Component %-4u has no MW", id));
                continue;
            }
            auto* ar = new NkPAccessRec(id);
            ar->m_name = oldName(ir, false);
            // The four class bytes sit at 17 to 20, just after the 16-byte name and one further
            // byte.
            std::memcpy(ar->m_classBits, ir + 17, 4);
            // With bit 13 set and bit 12 clear, a set bit 0 is moved to bit 14; any other
            // combination stays as read.
            if (ar->GetClassBit(13) && !ar->GetClassBit(12) && ar->GetClassBit(0)) {
                ar->SetClassBit(0, false);
                ar->SetClassBit(14, true);
            }
            static const unsigned thermal[] = {1628, 1629, 1630, 1631, 1632, 1633,
                                               1636, 1654, 1744, 1745, 1746, 1747};
            for (unsigned t : thermal)
                if (t == id)
                    ar->SetClassBit(15, true);
            ar->m_mw = mw;
            float sg = 0.0f;
            // A missing value is estimated. From 0.2 upward the estimate also goes into the
            // property record, while a lower one, say 0.15, reaches the access entry alone.
            if (!rec->UnloadFloatData(sg, DidSG)) {
                sg = static_cast<float>(CalcSG(*rec, id));
                if (sg >= 0.2f)
                    rec->LoadFloatData(DidSG, static_cast<double>(sg));
            }
            ar->m_sg = sg;
            // Has to follow the step above, or the stored record would lack the estimated value.
            // The key is the id from the data record, not the slot number.
            records->StoreObj(rec.get(), static_cast<int>(id));
            access.Add(ar);

            const std::uint32_t fo = u32(ir + 36);
            if (fo != 0 && frmFile && !formulas.empty()) {
                unsigned fid = 0;
                Bytes fp;
                // The formula record carries its own id, and that one is used as the key.
                if (dataRecord(formulas, fo, fid, fp)) {
                    std::unique_ptr<NkDataArray> f(
                        UnloadOldFormulae(fp.data(), static_cast<int>(fp.size()), fid));
                    frmFile->StoreObj(f.get(), static_cast<int>(fid));
                    // The running total is passed to BuildFormulaIndex, and a total of 0 skips
                    // that call.
                    frmCount += f->GetSize();
                }
            }
            const std::uint32_t so = u32(ir + 40);
            if (so != 0 && synFile && !synonyms.empty()) {
                unsigned sid = 0;
                Bytes sp;
                if (dataRecord(synonyms, so, sid, sp)) {
                    std::unique_ptr<NkDataArray> s(
                        UnloadOldSynonyms(sp.data(), static_cast<int>(sp.size()), sid));
                    synFile->StoreObj(s.get(), static_cast<int>(sid));
                    synCount += s->GetSize();
                }
            }
        }
    }
    // The data file is closed and released before copyTimes, since a later write would replace the
    // copied date.
    records->Close();
    records.reset();
    access.FreeExtra();
    access.Store(paths[2]);
    // Covers the property data, index and access files; formula and synonym files keep the date of
    // the conversion.
    for (int k = 0; k < 3; ++k)
        copyTimes(oldData, paths[k]);
    if (frmFile) {
        // Writing is finished and the file reopened in mode 0 before the sorted index is built
        // from it.
        frmFile->Close();
        frmFile->Open(0);
        if (frmCount > 0)
            BuildFormulaIndex(*frmFile, paths[5], frmCount);
        frmFile->Close();
    }
    if (synFile) {
        synFile->Close();
        synFile->Open(0);
        if (synCount > 0)
            BuildSynonymIndex(*synFile, paths[8], synCount);
        synFile->Close();
    }
    return 1;
}

// Converts the component tables of each folder level, then the job's pseudo components. Results of
// the single conversions are ignored, so one missing older file does not hold up the rest.
void ConvertCOMPDBs()
{
    using namespace tav::compdb;
    const int authority = userAuthority();
    struct Level
    {
        int level;
        std::string current, ext, older, olderExt;
    };
    // Levels ascend, which lets the loop stop at the first one above the user's authority: with
    // authority 3, levels 2 and 3 are handled and 5 and 6 are not. Pool and system read from the
    // same older folder and differ by extension.
    const Level levels[] = {{2, jobPrefix(), GetUserExt(), jobPrefix(), ".UF"},
                            {3, workPrefix(), GetUserExt(), workPrefix(), ".UF"},
                            {5, poolPrefix(), GetPoolExt(), vq3SystemPrefix(), ".PF"},
                            {6, systemPrefix(), GetSystemExt(), vq3SystemPrefix(), ".SF"}};
    for (const Level& l : levels) {
        if (l.level > authority)
            break;
        const std::string p = l.current;
        const std::string paths[9] = {p + GetPPData() + l.ext,
                                      p + GetPPDataIndex() + l.ext,
                                      p + GetPPAccess() + l.ext,
                                      p + GetPPFormula() + l.ext,
                                      p + GetPPFormulaIndex() + l.ext,
                                      p + GetPPSortedFormulaIndex() + l.ext,
                                      p + GetPPSynonym() + l.ext,
                                      p + GetPPSynonymIndex() + l.ext,
                                      p + GetPPSortedSynonymIndex() + l.ext};
        // An existing data file marks the level as done, so converted data is not overwritten on
        // the next run.
        if (!tav::fileExists(paths[0]))
            ConvertCOMPDB(paths, l.level, l.older, l.olderExt);
    }
    const std::string j = jobPrefix() + caseCode();
    // Six of the nine names stay empty, which switches off formula and synonym output in
    // ConvertCOMPDB.
    const std::string pseudo[9] = {j + GetPseudoDataExt(), j + GetPseudoDataIndexExt(),
                                   j + GetPseudoAccessExt()};
    if (!tav::fileExists(pseudo[0]))
        ConvertCOMPDB(pseudo, 2, jobPrefix(), GetPseudoExtVQ3());
}

// Reads one decimal id from the start of each 26-byte record and stores the list. Returns 0 if the
// older file is absent; an empty file still produces a stored, empty list.
int ConvertCompList(NkIntVector& ids, const std::string& path, const std::string& olderPath)
{
    if (!tav::fileExists(olderPath))
        return 0;
    const Bytes bytes = readAll(olderPath);
    const int n = static_cast<int>(bytes.size() / 26);
    ids.ChangeSize(n);
    for (int i = 0; i < n; ++i) {
        const unsigned char* rec = bytes.data() + 26 * i;
        int k = 0;
        while (k < 26 && rec[k] == ' ')
            ++k;
        // An id too long for its field is no component's (the list's load then drops it).
        int value = 0;
        bool fits = true;
        while (k < 26 && std::isdigit(rec[k])) {
            const int digit = rec[k++] - '0';
            // Tests before multiplying, so the int cannot overflow. After 214748364 a digit 7
            // still fits and gives 2147483647, while an 8 does not.
            if (value > (std::numeric_limits<int>::max() - digit) / 10)
                fits = false;
            else
                value = value * 10 + digit;
        }
        // A record without digits also gives 0, so every record keeps its position in the list.
        ids[i] = fits ? value : 0;
    }
    ids.Store(path);
    copyTimes(olderPath, path);
    return 1;
}

// ---- UNIFAC files ----

NkDataArray* UnloadOldBIP(const unsigned char* p, int length)
{
    auto* rec = new NkDataArray;
    int pos = 0;
    // Entries have a fixed 12 bytes: a kind byte, a second byte that must not be zero, the partner
    // id in bytes 2 and 3, and eight value bytes.
    while (length - pos > 2 && pos + 12 <= length) {
        const unsigned char* e = p + pos;
        if (e[0] == 0 || e[1] == 0)
            break;
        const unsigned partner = u16(e + 2);
        // The new entry is 10 bytes: the kind, a zero byte and the eight value bytes. The partner
        // id is left out because it becomes the item's id.
        const unsigned char entry[10] = {e[0], 0, e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11]};
        Bytes bytes;
        // Entries for the same partner are merged into one item, so two of them give a single item
        // of 20 bytes.
        if (const auto* old = dynamic_cast<const Nkv*>(rec->GetData(partner, 1))) {
            // The bytes have to be copied out first, because DeleteData removes the item they
            // belong to.
            bytes.assign(old->GetBuffer(), old->GetBuffer() + old->GetLength());
            rec->DeleteData(partner);
        }
        bytes.insert(bytes.end(), entry, entry + 10);
        rec->AddData(new RawItem(partner, bytes.data(), static_cast<int>(bytes.size())));
        pos += 12;
    }
    return rec;
}

namespace {

// Maps a level to the older folder and extension. The work level, 3, has no subgroup table; levels
// other than 2, 3, 5 and 6 return false.
bool bipLevel(int level, std::string& folder, std::string& ext, bool& subgroups)
{
    using namespace tav::compdb;
    subgroups = level != 3;
    switch (level) {
    case 2:
        folder = jobPrefix();
        ext = ".UF";
        return true;
    case 3:
        folder = workPrefix();
        ext = ".UF";
        return true;
    case 5:
        folder = vq3SystemPrefix();
        ext = ".PF";
        return true;
    case 6:
        folder = vq3SystemPrefix();
        ext = ".SF";
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns 0 for an unknown level or an absent older file, and 1 when the index is empty or the
// conversion ran.
int ConvertBIP(const std::string* paths, int level)
{
    std::string folder, ext;
    bool subgroups = false;
    if (!bipLevel(level, folder, ext, subgroups))
        return 0;
    const std::string oldIndex = folder + "UFNDX" + ext;
    const std::string oldData = folder + "UFDAT" + ext;
    if (!tav::fileExists(oldIndex))
        return 0;
    const Bytes index = readAll(oldIndex);
    const int n = static_cast<int>(index.size() / 32);
    if (n == 0)
        return 1;
    if (!tav::fileExists(oldData))
        return 0;
    const Bytes data = readAll(oldData);
    NkDataArray access;
    {
        NkDataFile records(paths[1], paths[0], 2, nullptr);
        tav::Progress progress(
            "Converting Tavrino III UNIFAC BIP Data files to Tavrino compatibility", n);
        for (int i = 0; i < n; ++i) {
            progress.update(i);
            const unsigned char* ir = &index[static_cast<size_t>(32 * i)];
            const std::string name = oldName(ir, true);
            const unsigned id = u16(ir + 22);
            const std::uint32_t offset = u32(ir + 24);
            // A slot is skipped when both its name and its offset are empty. A named slot without
            // data still gets an access entry, but no record.
            if (name.empty() && offset == 0)
                continue;
            access.Add(new NkBIPAccessRec(id, name));
            unsigned rid = 0;
            Bytes payload;
            // The access entry uses the id from the index, whereas the record is stored under the
            // id read from the data file.
            if (offset != 0 && dataRecord(data, offset, rid, payload)) {
                std::unique_ptr<NkDataArray> rec(
                    UnloadOldBIP(payload.data(), static_cast<int>(payload.size())));
                records.StoreObj(rec.get(), static_cast<int>(rid));
            }
        }
        records.Close();
    }
    access.FreeExtra();
    access.Store(paths[2]);
    for (int k = 0; k < 3; ++k)
        copyTimes(oldData, paths[k]);
    return 1;
}

// Unlike ConvertBIP, an absent older file returns 1 here, and 0 is left for levels without
// subgroups.
int ConvertSubGroupData(const std::string* paths, int level)
{
    std::string folder, ext;
    bool subgroups = false;
    if (!bipLevel(level, folder, ext, subgroups) || !subgroups)
        return 0;
    const std::string oldFile = folder + "UFSUB" + ext;
    if (!tav::fileExists(oldFile))
        return 1;
    const Bytes bytes = readAll(oldFile);
    // Each 48-byte record has the name at 0, the id at 20, the main group at 22 and three 32-bit
    // parameters at 24, 28 and 32.
    const int n = static_cast<int>(bytes.size() / 48);
    NkDataArray access;
    {
        NkDataFile records(paths[1], paths[0], 2, nullptr);
        for (int i = 0; i < n; ++i) {
            const unsigned char* r = &bytes[static_cast<size_t>(48 * i)];
            const unsigned id = u16(r + 20);
            access.Add(new NkSubAccessRec(id, oldName(r, true)));
            NkufSub sub(id);
            sub.m_mainGroup = static_cast<unsigned short>(u16(r + 22));
            for (int k = 0; k < 3; ++k) {
                // Moves the parameter's bits unchanged after u32 has put the bytes in order.
                const std::uint32_t bits = u32(r + 24 + 4 * k);
                std::memcpy(&sub.m_params[k], &bits, 4);
            }
            records.StoreObj(&sub, static_cast<int>(id));
        }
        records.Close();
    }
    access.Store(paths[2]);
    for (int k = 0; k < 3; ++k)
        copyTimes(oldFile, paths[k]);
    return 1;
}

// Handles the interaction and subgroup tables of each level independently, so one is still
// converted when the other already exists.
void ConvertBIPs()
{
    using namespace tav::compdb;
    const int authority = userAuthority();
    struct Level
    {
        int level;
        std::string prefix, ext;
    };
    const Level levels[] = {{2, jobPrefix(), GetUserExt()},
                            {3, workPrefix(), GetUserExt()},
                            {5, poolPrefix(), GetPoolExt()},
                            {6, systemPrefix(), GetSystemExt()}};
    for (const Level& l : levels) {
        if (l.level > authority)
            break;
        const std::string& p = l.prefix;
        const std::string bip[3] = {p + GetUnifacBIPData() + l.ext,
                                    p + GetUnifacBIPDataIndex() + l.ext,
                                    p + GetUnifacBIPAccess() + l.ext};
        if (!tav::fileExists(bip[0]))
            ConvertBIP(bip, l.level);
        const std::string sub[3] = {p + GetUnifacBIPSubData() + l.ext,
                                    p + GetUnifacBIPSubIndex() + l.ext,
                                    p + GetUnifacBIPSubAccess() + l.ext};
        // For the work level this call returns 0 at once without creating a file.
        if (!tav::fileExists(sub[0]))
            ConvertSubGroupData(sub, l.level);
    }
}
