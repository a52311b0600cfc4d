// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CAPE-OPEN property package export.
#include "compdb/dbase/CapeOpenExport.h"

#include "compdb/ppx/ppxfiles.h"
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/balances.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/props/Distillation.h"
#include "engine/props/MixingRuleSetting.h"
#include "engine/props/TransportOptions.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tav::copkg {
namespace {

/// One block of the component records file: the four records and the first 50 element shorts.
constexpr std::size_t BlockSize = 1252;

// Stops at the first NUL or after size characters, whichever comes first, so a fixed-width field
// filled to its last byte, with no terminator, is still read within its bounds.
std::string text(const char* s, std::size_t size)
{
    return std::string(s, strnlen(s, size));
}

/// 1 when the job mixes liquid viscosities by the log average of the mass fractions.
short massLogViscosityMix()
{
    // Gives 1 only when the setting exists, its sourceId is empty and its value matches the text
    // exactly; a missing setting gives 0.
    const MiscSettingEntry* rule = mixingRuleSetting("liquid viscosity mixing rule");
    return rule && rule->sourceId.empty() && rule->value == "log average by mass fraction" ? 1 : 0;
}

// Writes the package's main text file from the switches in sw and the job's globals. The values
// carry no labels, so a value's meaning lies in its position: adding, dropping or moving one
// shifts everything after it.
void writePackageFile(const std::string& path,
                      const std::string& folder,
                      const std::string& job,
                      const PackageSwitches& sw)
{
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    if (!f)
        return;
    const std::string d = folder + "/";
    std::fprintf(f, "%s\n%s\n", d.c_str(), job.c_str());
    // Together with the line above, the folder is written five times and the job name twice:
    // folder, job, four times the folder, then job and the component count.
    for (int k = 0; k < 4; ++k)
        std::fprintf(f, "%s\n", d.c_str());
    std::fprintf(f, "%s\n%hd\n", job.c_str(), nc);
    std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd\n", sw.kModel, sw.hModel,
                 moded, sw.entropyModel, ichem, imms, sw.cubicPairs, sw.nrtlOption, ncor, ihtsl,
                 i3pf, isalt, mvass);
    for (short i = 0; i < nc; ++i) {
        char name[40] = {};
        Get_Compi_Name(i, name);
        // The name is one token of the line: blanks inside it would split it.
        std::string token = text(name, 16);
        // For an all-blank name find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // whole token is erased and the dash below takes its place. "ACETIC ACID" padded to 16
        // characters becomes "ACETIC_ACID".
        token.erase(token.find_last_not_of(' ') + 1);
        for (char& c : token)
            if (c == ' ')
                c = '_';
        // A component slot may hold no record; its two values are then written as 0 and the line
        // keeps its shape.
        const float tb = cmp[i] ? cmp[i]->tb : 0.0f;
        const float mw = cmp[i] ? cmp[i]->mw : 0.0f;
        // The dashes stand in for an empty name or registry number, so each component line has
        // five tokens: id, name, number, tb and mw.
        std::fprintf(f, "%hd %s %s %f %f \n", idcom[i], token.empty() ? "-" : token.c_str(),
                     CCasNo[i][0] ? CCasNo[i] : "-", double(tb), double(mw));
    }
    std::fprintf(f, "%12.4e %12.4e %12.4e %12.4e %12.4e\n", double(ttol), double(ptol),
                 double(vtol), double(htol), double(ftol));
    std::fprintf(f, "%12.5f %12.5f %12.5f %12.5f\n", double(wegl), double(wegu), double(alpha),
                 double(xdamp));
    std::fprintf(f, "%12.5f %12.5f %12.5f\n", double(polym), double(bx), double(cx));
    // The first five entries are written whatever nsolid is. Entries from index 5 on follow
    // further down, one a line: with nsolid at 7, solid_ID[5] and solid_ID[6] are written there.
    std::fprintf(f, "%4d %4d %4d %4d %4d %4d\n", nsolid, solid_ID[0], solid_ID[1], solid_ID[2],
                 solid_ID[3], solid_ID[4]);
    std::fprintf(f, "%hd %hd\n", nbipset, sw.bipSet);
    std::fprintf(f, "%hd %hd %hd %hd %hd %hd %hd %hd\n", lvis_model, gvis_model, lthc_model,
                 vthc_model, surf_model, dean_stiel, vthc_pcorr, new_api);
    std::fprintf(f, "%12.4e\n", double(flash_tol));
    std::fprintf(f, "%hd\n%hd\n%hd\n", eleh, f_method, hmix);
    std::fprintf(f, "%hd\n", n_Henry);
    for (short i = 0; i < n_Henry && i < 20; ++i)
        std::fprintf(f, "%hd\n", id_henry[i]);
    std::fprintf(f, "%hd\n%hd\n", Mathias_Alpha, CP_option);
    for (short i = 5; i < nsolid && i < 20; ++i)
        std::fprintf(f, "%4d\n", solid_ID[i]);
    std::fprintf(f, "%hd\n", nspecies);
    for (short i = 0; i < nspecies && i < MaxComps; ++i)
        std::fprintf(f, "%4d\n", id_species[i]);
    std::fprintf(f, "%hd\n%hd\n", lvis_pcorr, LocalUserDataBase);
    std::fprintf(f, "%hd\n", nLocComps);
    for (short i = 0; i < nLocComps && i < MaxComps; ++i)
        std::fprintf(f, "%hd %hd\n", LocCompID[i], LocCompSource[i]);
    std::fprintf(f, "%hd\n%hd\n%hd\n", UCUNIQ, HwtrP, Usesteamtables);
    std::fprintf(f, "%hd\n", massLogViscosityMix());
    std::fprintf(f, "%13.5e\n", double(LightEndCutPt));
    std::fprintf(f, "%hd\n", StdLElec);
    std::fprintf(f, "%s\n", job.c_str());
    tav::closeWrittenFile(f);
}

/// The component records as the database holds them, one block a component position.
void writeRecords(const std::string& path)
{
    // The old file goes first, because a job without components returns on the next test and would
    // otherwise leave the records of an earlier export beside the new package.
    tav::deleteFile(path);
    if (nc <= 0)
        return;
    std::FILE* f = tav::openFileToReplace(path.c_str(), "wb");
    if (!f)
        return;
    // Opens the component database for the reads in the loop; CloseOut_COMPDB after the loop is
    // its counterpart, so an early return added between them must close it too.
    Prepare_COMPDB();
    for (short i = 0; i < nc && i < MaxComps; ++i) {
        // The records are declared inside the loop and zeroed on each pass, so anything the read
        // does not fill is written as zero and not as the previous component's data.
        CP_RECORD cp {};
        CHEMC_RECORD chem {};
        COMP_MISC misc {};
        ION_DATA ion {};
        short elements[100] = {};
        Read_PPX_Data(idcom[i], &cp, &chem, &misc, &ion, elements);
        unsigned char block[BlockSize] = {};
        // The parts lie back to back: 756 + 276 = 1032, + 70 = 1102, + 50 = 1152, + 100 = 1252,
        // which is BlockSize. The block of position i therefore starts at byte i * 1252. These are
        // raw memory images with fixed sizes, so a change to the layout of a record struct changes
        // the file, and each size has to agree with the next offset.
        std::memcpy(block, &cp, 756);
        std::memcpy(block + 756, &chem, 276);
        std::memcpy(block + 1032, &misc, 70);
        std::memcpy(block + 1102, &ion, 50);
        std::memcpy(block + 1152, elements, 100);
        std::fwrite(block, 1, BlockSize, f);
    }
    CloseOut_COMPDB();
    tav::closeWrittenFile(f);
}

/// The cubic equation of state's interaction parameters of every pair that has one.
void writeCubicPairs(const std::string& folder)
{
    // The Peterson-style order of tests matters: modeh 5 selects $PR.DAT even when modek is 39,
    // since the first condition is tried first.
    const char* name =
        (modek == 9 || modeh == 5) ? "$PR.DAT" : (modek == 39 ? "$PRSV.DAT" : "$SRK.DAT");
    std::FILE* f = tav::openFileToReplace((folder + "/" + name).c_str(), "w");
    if (!f)
        return;
    // With any of the three matrices absent the file is still created, but empty.
    if (bipA_ptr && bipB_ptr && bipC_ptr)
        for (short i = 0; i < nc; ++i)
            for (short j = short(i + 1); j < nc; ++j) {
                // The matrices are nc x nc by rows, and the two directions of a pair are separate
                // elements. With nc = 3, i = 0 and j = 2, ij is 2 and ji is 6.
                const int ij = i * nc + j, ji = j * nc + i;
                if (bipA_ptr[ij] == 0.0f && bipA_ptr[ji] == 0.0f)
                    continue;
                // The column order is the one Get_BIPs reads back: A for i-j, A for j-i, then the
                // same two for B and for C. Swapping a column here would swap the direction of an
                // asymmetric parameter.
                std::fprintf(f, "%hd %hd %g %g %g %g %g %g\n", idcom[i], idcom[j],
                             double(bipA_ptr[ij]), double(bipA_ptr[ji]), double(bipB_ptr[ij]),
                             double(bipB_ptr[ji]), double(bipC_ptr[ij]), double(bipC_ptr[ji]));
            }
    tav::closeWrittenFile(f);
}

/// The K-value model's pair parameters in the layout of a job's parameter file: one line a pair
/// that has any, the ids, then both directions of each of the six matrices.
void writePairParameters(const std::string& path)
{
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    if (!f)
        return;
    // The order of this list fixes the column order. The caller checks para and parb only, so the
    // loops below test each matrix for null.
    const float* m[6] = {para, parb, parc, pard, pare, parf};
    for (short i = 0; i < nc; ++i)
        for (short j = short(i + 1); j < nc; ++j) {
            const int ij = i * nc + j, ji = j * nc + i;
            bool set = false;
            for (const float* k : m)
                set = set || (k && (k[ij] != 0.0f || k[ji] != 0.0f));
            if (!set)
                continue;
            std::fprintf(f, " %hd %hd", idcom[i], idcom[j]);
            // An absent matrix still takes its two columns, as zeros, so each line has two ids and
            // twelve values and the later matrices stay in their columns.
            for (const float* k : m)
                std::fprintf(f, " %e %e", k ? double(k[ij]) : 0.0, k ? double(k[ji]) : 0.0);
            std::fprintf(f, "\n");
        }
    tav::closeWrittenFile(f);
}

/// Copies of the files the job's models read. A file that is not there is passed over.
void copyModelFiles(const std::string& folder, const std::string& job)
{
    // Source names depend on the kind of file: program and jobFile keep the name, while asPackage
    // looks for the job code plus an extension and stores it as the package name plus the same
    // extension.
    const std::string d = folder + "/";
    auto program = [&](const char* name) {
        const std::string from = Get_Prog_File(name);
        Copy_File((d + name).c_str(), from.c_str());
    };
    auto jobFile = [&](const std::string& name) {
        const std::string from = Get_Job_File(name.c_str());
        Copy_File((d + name).c_str(), from.c_str());
    };
    // A job file named after the job code, copied under the package name.
    auto asPackage = [&](const std::string& ext) {
        const std::string from = Get_Job_File((std::string(infile) + ext).c_str());
        Copy_File((d + job + ext).c_str(), from.c_str());
    };
    program("CRUDEP.SF");
    jobFile("$NCOM.INP");
    if (modek == 29)
        program("PSRSUB.DAT");
    // The last branch serves every other modek, so the $UFQR.DAT and $UNFV.DAT pair is the default
    // and not tied to one model.
    if (modek == 32 || modek == 12) {
        program("$UFQR.DAT");
        program("$UNFL.DAT");
    } else if (modek == 34) {
        program("$MUFQR.DAT");
        program("$MUNFV.DAT");
    } else {
        program("$UFQR.DAT");
        program("$UNFV.DAT");
    }
    if (modek == 29)
        program("$PSRK.DAT");
    if (modek == 26)
        jobFile("ACTX.DAT");
    {
        // ibip_set counts from 1 and the extension from 0; an ibip_set of 0 is treated like 1.
        const int set = ibip_set - 1 < 0 ? 0 : ibip_set - 1;
        char ext[16];
        // The extension is the model number in at least two digits and then one digit for the set:
        // modek 10 with ibip_set 3 gives ".102", modek 5 with ibip_set 1 gives ".050". The
        // remainders keep the text well inside ext.
        std::snprintf(ext, sizeof ext, ".%02u%01u", unsigned(std::uint16_t(modek)) % 1000,
                      unsigned(set) % 10);
        // The pair parameters in effect (the program's, the pool's, the user's and the job's
        // own together) as the package's own file: the package has no other parameter files.
        if (modek != 26 && modek != 30 && para && parb)
            writePairParameters(d + job + ext);
        else {
            // Without matrices to write, or for modek 26 and 30, the job's own parameter file is
            // copied instead. Its source name comes from Get_Bip_FName, but the copy gets the same
            // package name and extension as a written file.
            char bipName[sizeof infile + 16] = {};
            Get_Bip_FName(bipName);
            Copy_File((d + job + ext).c_str(), Get_Job_File(bipName));
        }
    }
    if (modek == 6)
        asPackage(".KTB");
    if (modeh == 10)
        asPackage(".HTB");
    if (modek == 23)
        asPackage(".PPA");
    if (ihtsl != 0)
        asPackage(".HTS");
    if (modek == 24)
        program("TSRK.SF");
    if (mvass > 0)
        program("VASS.SF");
    // The first set has no suffix: ibip_set 0 or 1 copies "POLYK", ibip_set 2 copies "POLYK.2".
    if (modek == 1)
        jobFile(ibip_set > 1 ? "POLYK." + std::to_string(ibip_set) : std::string("POLYK"));
    if (modeh == 1) {
        jobFile("POLYHL");
        jobFile("POLYHV");
    }
    program("WTRX.SF");
    program("LVIS.SF");
    if (modeh == 12)
        jobFile("$MIXH");
    // Here 0 already counts as set and only a negative ihf leaves the file out, unlike the mvass
    // and ihtsl tests above, where 0 means no file.
    if (ihf >= 0)
        program("HFDELH.SF");
    if (modek == 28)
        jobFile("$HRNM");
    if (modek == 39)
        program("PRSV.SF");
    // The pair of values marks the components that have a BSEDIT file. Both are whole numbers a
    // float holds exactly, so comparing with == works; id 62 would copy "BSEDIT62.inp".
    for (short i = 0; i < nc; ++i)
        if (cmp[i] && cmp[i]->tc == 5001.0f && cmp[i]->pc == 8000.0f)
            jobFile("BSEDIT" + std::to_string(idcom[i]) + ".inp");
    if (nspecies > 0) {
        asPackage(".ELE");
        asPackage(".ATM");
        // Methods 1 and 3 have numbered parameter files that follow the extension scheme above,
        // with 98 or 99 in place of modek: method 1 with ibip_set 2 gives ".981". Any other method
        // takes the .PZ2 file and PITZER3.SF.
        if (elec_method == 1 || elec_method == 3) {
            const int set = ibip_set - 1 < 0 ? 0 : ibip_set - 1;
            char ext[16];
            std::snprintf(ext, sizeof ext, ".%02u%01u", elec_method == 1 ? 98u : 99u,
                          unsigned(set) % 10);
            asPackage(ext);
        } else {
            asPackage(".PZ2");
            program("PITZER3.SF");
        }
        for (const char* name : {"HF.SF", "EDENS.SF", "EVIS.SF", "ELECDIFF.SF"})
            program(name);
    }
}

/// A text as a quoted value of the registration script: backslashes and quotes escaped.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    // c is a copy, so turning a line end into a blank changes the output only. A CR LF pair
    // becomes two blanks.
    for (char c : s) {
        // A value is one line of the script: line ends inside it become blanks.
        if (c == '\n' || c == '\r')
            c = ' ';
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

/// A word of the shell script as the shell takes it literally, whatever the package folder's and
/// the program folder's names hold.
std::string shellQuoted(const std::string& s)
{
    // Inside single quotes the shell treats every character literally except the single quote
    // itself. That one is written by closing the quotes, adding an escaped quote and opening them
    // again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Writes content byte for byte by its length; when the file cannot be opened nothing is written
// and the caller is not told.
void writeText(const std::string& path, const std::string& content)
{
    if (std::FILE* f = tav::openFileToReplace(path.c_str(), "w")) {
        std::fwrite(content.data(), 1, content.size(), f);
        tav::closeWrittenFile(f);
    }
}

} // namespace

// Builds the registration text without touching any file. The plain job name and the name with the
// version both point to the class id, and the class key points back to each of them, so a lookup
// works from either side.
std::string
capeOpenRegScript(const PackageTag& tag, const std::string& job, const std::string& library)
{
    const std::string g = std::string(ThmPropClassId);
    // The versioned name: job "MIX" with version "1.0" gives "MIX.1.0".
    const std::string p = job + "." + text(tag.version, sizeof tag.version);
    // The bracket is left open on purpose of use: each line below appends its own subkey and the
    // closing "]".
    const std::string key = "[HKEY_CLASSES_ROOT\\CLSID\\" + g;
    std::string s = "REGEDIT4\n";
    for (const std::string& id : {job, p})
        s += "[HKEY_CLASSES_ROOT\\" + id + "\\CLSID]\n@=" + quoted(g) + "\n";
    s += key + "\\ProgID]\n@=" + quoted(p) + "\n";
    s += key + "\\VersionIndependentProgID]\n@=" + quoted(job) + "\n";
    s += key + "\\InprocServer32]\n@=" + quoted(library) + "\n\"ThreadingModel\"=\"both\"\n";
    s += key + "\\CapeDescription]\n@=\" \"\n";
    const std::pair<const char*, std::string> values[] = {
        {"Name", text(tag.name, sizeof tag.name)},
        {"Description", text(tag.description, sizeof tag.description)},
        {"CapeVersion", text(tag.capeVersion, sizeof tag.capeVersion)},
        {"ComponentVersion", text(tag.version, sizeof tag.version)},
        {"VendorURL", text(tag.vendorUrl, sizeof tag.vendorUrl)},
        {"HelpURL", text(tag.helpUrl, sizeof tag.helpUrl)},
        {"About", text(tag.about, sizeof tag.about)}};
    for (const auto& [name, value] : values)
        s += quoted(name) + "=" + quoted(value) + "\n";
    s += key + "\\Implemented Categories]\n";
    for (const char* category :
         {"{678c09a1-7d66-11D2-a67d-00105a42887f}", "{678c09a4-7d66-11D2-a67d-00105a42887f}",
          "{40FC6ED5-2438-11CF-A3DB-080036F12502}"})
        s += key + "\\Implemented Categories\\" + category + "]\n";
    return s;
}

// Writes all parts of the package into the folder held by the CAPE-OPEN globals, which must be set
// before the call. False means that the folder or job name is empty or the folder cannot be
// created; the writers called below return nothing, so their failures do not reach the result.
bool writeCapeOpenPackage(const PackageTag& tag, const PackageSwitches& switches)
{
    const std::string folder = GetCapeOpenDirName();
    const std::string job = GetCapeOpenJobName();
    if (folder.empty() || job.empty())
        return false;
    if (!tav::directoryExists(folder) && !tav::createDirectory(folder))
        return false;
    const std::string d = folder + "/";
    writePackageFile(d + job + ".CO", folder, job, switches);
    writeRecords(d + job + ".PP");
    writeCubicPairs(folder);
    copyModelFiles(folder, job);
    // The script registers the library at its place inside the package folder, which is why the
    // library is copied there at the end.
    const std::string library = d + ThmPropLibrary;
    writeText(d + job + ".reg", capeOpenRegScript(tag, job, library));
    // The registry of this system is the program's file-backed store: the script loads the
    // registration into it with the project's registry tool.
    writeText(d + job + ".sh", "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n" +
                                   shellQuoted(Get_Prog_File("tavreg")) + " import " +
                                   shellQuoted(job + ".reg") + "\n");
    // A library already in the folder is kept, so exporting again into the same folder does not
    // replace it.
    if (!tav::fileExists(library))
        Copy_File(library.c_str(), Get_Prog_File(ThmPropLibrary));
    return true;
}

} // namespace tav::copkg

// Asks for the package folder, stores it in the globals that writeCapeOpenPackage reads, then
// writes the package. The return value is 0 in every case; a failure shows only in the message
// box. With a null tag the chosen folder is stored but nothing is written.
short CreateCapeOpenPackage(PackageTag* tag, const tav::copkg::PackageSwitches& switches)
{
    // An empty name yields the job folder itself; its trailing slash is removed before it is
    // handed to the dialog as the starting folder.
    std::string folder = Get_Job_File("");
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // An empty answer leaves the folder set earlier in force, so the package is then written
    // there.
    std::string chosen = NewFileDlg(folder, "*.co_");
    if (!chosen.empty()) {
        // Removes the dialog's extension to get the folder name: "/jobs/mix.co_" becomes
        // "/jobs/mix". The size test keeps a text that is nothing but the extension from becoming
        // empty.
        if (chosen.size() > 4 && chosen.compare(chosen.size() - 4, 4, ".co_") == 0)
            chosen.resize(chosen.size() - 4);
        SetCapeOpenDirName(chosen.c_str());
    }
    // Without any folder the package would be written nowhere in particular: say so instead.
    if (tag && !tav::copkg::writeCapeOpenPackage(*tag, switches))
        tav::host().messageBox(
            std::string("No CAPE-OPEN package was written: ") +
                (GetCapeOpenDirName()[0]
                     ? std::string("the folder ") + GetCapeOpenDirName() + " cannot be created."
                     : "no package folder was chosen."),
            "Tavrino", tav::MbOk | tav::MbIconWarning);
    return 0;
}
