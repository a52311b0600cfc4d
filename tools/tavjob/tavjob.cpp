// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// tavjob: writes a job folder from a short text description of its components, models, feed
/// streams and unit operations.
#include "app/Startup.h"
#include "basekit/FileNames.h"
#include "basekit/FirstSettings.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "platform/Error.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Process.h"
#include "services/checks/InputDomains.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/UnitPass.h"
#include "tools/tavjob/ComponentNames.h"
#include "tools/tavjob/JobDescription.h"
#include "tools/tavjob/JobFolder.h"
#include "tools/tavjob/Quantities.h"
#include "tools/tavjob/UnitParameters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The exit status of a job written whose run's data check refuses it.
constexpr int RefusedByRun = 4;

const char* const Usage =
    "usage: tavjob DESCRIPTION JOB-FOLDER\n"
    "       tavjob --parameters [TYPE]   prints the parameter tables and codes of the unit types\n"
    "                                    (of the one type TYPE, by code or number: TOWR, 20)\n"
    "       tavjob --components [WORD]   lists the components of the system database (id, name,\n"
    "                                    formula) whose name, formula or synonym holds WORD\n"
    "\n"
    "Writes the job folder JOB-FOLDER (made when missing; a folder tavjob wrote before is\n"
    "replaced; a folder with a job tavjob did not write is refused) from the text file\n"
    "DESCRIPTION, one statement a line ('#' starts a comment; docs/jobs.md has the whole format,\n"
    "the model codes, the unit types with their parameters and a walkthrough):\n"
    "  job NAME                        the job name (letters, digits, '_', '-')\n"
    "  usercomponent NAME mw M tc T pc P omega W vp EQ A [B C D E]\n"
    "                                  a component of the job's own user database: molecular\n"
    "                                  weight, critical constants, acentric factor and the\n"
    "                                  vapour-pressure equation (EQ 1001 and up: the user "
    "equation\n"
    "                                  UsrEqnEQ.UF of the job folder) with its coefficients in K\n"
    "                                  and Pa; listed by NAME in components after it\n"
    "  components C ...                components by id, name or formula (\"Nitric acid\" or\n"
    "                                  Nitric_acid for names with blanks)\n"
    "  model K H                       K-value and enthalpy models, by code or name (3 3, SRK "
    "SRK)\n"
    "  steamtables                     water's vapour pressure and enthalpies from the steam "
    "tables\n"
    "  heatofmixing                    the liquid enthalpy takes the heat of mixing\n"
    "  miscible                        water stays in the model's liquid (no free water)\n"
    "  threephase [freewater]          the three-phase option: two liquids in the flashes, the\n"
    "                                  water in the model's liquids (or set aside as free water)\n"
    "  stream ID T t P p flows f ...   a feed: temperature, pressure and component flows; every\n"
    "                                  value may carry its unit (25C, 300K, 3MPa, 30bar, "
    "10kmol/h,\n"
    "                                  250kg/h; 'flows kmol/h 10 20' gives one unit to all);\n"
    "                                  without one: R, psia, lbmol/h\n"
    "  unit ID TYPE in S ... out S ... [label NAME] [set N=V ...]\n"
    "                                  a unit operation: type code (FLAS) or number, inlet and\n"
    "                                  outlet streams, parameters N that the type reads (tavjob\n"
    "                                  --parameters TYPE lists them); a value with a unit\n"
    "                                  (4=3MPa, 5=-150kW) is converted, one without is in the\n"
    "                                  internal units (R, psia, psi, lbmol/h, Btu/h, ft)\n"
    "  pseudo NAME nbp T sg S|api A [mw M]\n"
    "                                  a petroleum pseudo-component (ids 5001 on, placed among\n"
    "                                  the components where its line stands) from its boiling\n"
    "                                  point and gravity\n"
    "  assay stream ID rate BPD [water BPD] api A|sg S curve TYPE PCT:T ... [light ID=PCT ...]\n"
    "        [crude N] [own];  assay ranges START END CUTS ...;  assay methods MW CRIT D86\n"
    "  crude U PART ...                the input record of crude tower U (TPLS): column, feed,\n"
    "                                  steam, condenser, reboiler, stripper, pumparound, heater,\n"
    "                                  product, target, decant (docs/jobs.md)\n"
    "  reaction U [A V] [E V] [m V] [dH V] [liquid] [user] nu C=V ... [order C=V ...]\n"
    "           [adsorb C=F/E/X ...]   a reaction of kinetic reactor or batch reactor U\n"
    "                                  (KREA, BREA) in its kinetic\n"
    "                                  units: rate constant, activation energy, adsorption\n"
    "                                  exponent, heat of reaction (0: from the heats of\n"
    "                                  formation), coefficients and orders by component position\n"
    "  profile U Z T Z T ...           the temperature profile of plug-flow reactor U (R)\n"
    "  charge U [level] T t P p [vf V] flows f ...\n"
    "                                  the initial charge of dynamic vessel U (DVSL), lbmol;\n"
    "                                  level: the initial level from its liquid volume; of\n"
    "                                  batch reactor U (BREA) its record BR_C, a liquid at T, P\n"
    "                                  (vessel V: its vessel volume, ft3)\n"
    "  cut S ...                       the cut streams of the recycle loops\n"
    "  datamap NAME workbook FILE sheet SHEET [before R] [after R]\n"
    "                                  a data map (NAME.DMT and the job's list <job>.xdm): its\n"
    "                                  workbook (a bare name lies in the job folder) and sheet,\n"
    "                                  the rules before and after a run (0 nothing, 1 to the\n"
    "                                  workbook, 2 to the simulator, 3 data reconciliation)\n"
    "  map RULE TYPE IDS VAR COL ROW W a map line of the last data map: rule, 1 stream, 2 unit\n"
    "                                  or 3 dynamic setting, ids (4,7-9), variable, cell, weight\n"
    "                                  (\"datamap ... unit U\": a data map of workbook unit U,\n"
    "                                  its rules before and after the unit's macros)\n"
    "  workbook U FILE macro NAME ...  the workbook of workbook unit U (EXCL) and its macros\n"
    "  convergence [method direct|wegstein|eigenvalue] [tolerance X] [passes N] [plot on|off]\n"
    "              [accelerate S ...]  the recycle convergence settings (plot: the recorded\n"
    "                                  streams' histories of the recycle loops and batch steps;\n"
    "                                  accelerate: at most 10 streams of the Wegstein or\n"
    "                                  eigenvalue steps, in a job without cut streams)\n"
    "  kij C1 C2 VALUE                 the job's own interaction parameter of the cubic equations\n"
    "                                  of state (written to the job's $SRK.UF, $PR.UF or "
    "$PRSV.UF)\n"
    "  nrtl C1 C2 B12 B21 ALPHA        the job's own NRTL pair, tau_ij = b_ij / T[K] (written to\n"
    "                                  the job's $NRTL.UF)\n"
    "  units SET [QUANTITY UNIT ...]   the job's unit set for the report and the forms: ENGLISH,\n"
    "                                  SI or METRIC, with single quantities changed (temperature "
    "K)\n"
    "  solids C ...                    the job's solid components (ids or names of components)\n"
    "  sizes S ...                     the job's particle-size classes, microns (1 to 50)\n"
    "  psd STREAM SOLID F ...          a feed's fractions of one solid, one per size\n"
    "  trays U sieve|valve|bubblecap [table]\n"
    "                                  the tray sizing of column U ($TRSZ): tray type, sections\n"
    "                                  (its tray statements), one summary line a tray (table)\n"
    "  tray U K [NAME=V ...]           tray section K of column U ($ST, $VT or $BT): defaults\n"
    "                                  of a new section, then the named fields in internal units\n"
    "                                  (ft, in, psia, percent; docs/jobs.md lists the names)\n"
    "  report [streams all|S ...] [units all|U ...] [bases B ...]\n"
    "                                  report settings: streams and units of the report and\n"
    "                                  composition bases of the stream table (1-4 mole, mass,\n"
    "                                  liquid and vapour volume flows, 5-8 the same as\n"
    "                                  fractions, 9-12 in percent)\n";

/// The parameter tables of every unit type the build calculates, from the label files of the
/// program folder, each followed by the codes of its parameters, as docs/jobs.md shows them;
/// only type `only` when it is above 0.
std::string parameterTables(short only)
{
    const auto& codes = tav::checks::parameterCodes();
    std::string text;
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!tav::unitTypeAvailable(type) || (only > 0 && type != only))
            continue;
        const std::string code(neqname[type], strnlen(neqname[type], 4));
        text += "#### " + code + " (type " + std::to_string(type) + ")\n\n";
        if (userAddedEntry(type) >= 0) {
            text += "A user-added unit: the site's library (libusradd.so) calculates it and "
                    "gives its parameters; without the library the unit passes its streams on "
                    "unchanged.\n\n";
            continue;
        }
        SS_LAB labels;
        std::memset(&labels, 0, sizeof labels);
        if (read_uspec_labels(code.c_str(), &labels, 0) == 0)
            labels.label[0][0] = '\0';
        // The rows by parameter number: the label file's, then those that the unit reads beside
        // them (the program's table of them, the costing option), which tavjob accepts too.
        std::multimap<int, std::string> rows;
        auto quantityText = [](const tav::checks::ParameterListing& l, short kind) {
            if (l.quantity == "flag" || (l.quantity == "whole" && kind == 2))
                return std::string("1 yes, 0 no");
            if (l.quantity == "whole")
                return std::string("whole number");
            if (l.quantity == "-" || l.unit.empty())
                return l.quantity;
            return l.quantity + " (" + l.unit + ")";
        };
        for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i) {
            const int n = labels.index[i] + 1;
            const auto listing =
                tav::checks::listParameter(code, n, labels.eng_code[i], labels.value_kind[i]);
            rows.emplace(n, "| " + std::to_string(n) + " | " + labels.label[i] + " | " +
                                quantityText(listing, labels.value_kind[i]) + " | " +
                                listing.domain + " |\n");
        }
        for (const tav::jobtool::ExtraParameter& p : tav::jobtool::unlabelledParameters(type)) {
            // A run of parameters is one row where the domain table gives each the same
            // quantity and domain; otherwise each has its own row (a stage's heat-loss
            // coefficient, its area and the ambient temperature).
            bool alike = true;
            const auto first = tav::checks::listParameter(code, p.first, 0, 0);
            for (int n = p.first + 1; n <= p.last && alike; ++n) {
                const auto l = tav::checks::listParameter(code, n, 0, 0);
                alike = quantityText(l, 0) == quantityText(first, 0) && l.domain == first.domain;
            }
            if (alike) {
                rows.emplace(p.first, "| " + std::to_string(p.first) +
                                          (p.last > p.first ? "-" + std::to_string(p.last) : "") +
                                          " | " + p.meaning + " | " + quantityText(first, 0) +
                                          " | " + first.domain + " |\n");
                continue;
            }
            // A table of pairs (a time and a value) whose every other parameter is alike: a row
            // for its first members and one for its second.
            bool pairs = p.last > p.first + 2 && (p.last - p.first) % 2 == 1;
            for (int n = p.first + 2; n <= p.last && pairs; ++n) {
                const auto l = tav::checks::listParameter(code, n, 0, 0);
                const auto before = tav::checks::listParameter(code, n - 2, 0, 0);
                pairs = quantityText(l, 0) == quantityText(before, 0) && l.domain == before.domain;
            }
            if (pairs) {
                for (int member = 0; member < 2; ++member) {
                    const int from = p.first + member;
                    const auto l = tav::checks::listParameter(code, from, 0, 0);
                    rows.emplace(
                        from, "| " + std::to_string(from) + ", " + std::to_string(from + 2) +
                                  " ... " + std::to_string(p.last - 1 + member) + " | " +
                                  p.meaning + (member == 0 ? ": the first" : ": the second") +
                                  " of each | " + quantityText(l, 0) + " | " + l.domain + " |\n");
                }
                continue;
            }
            for (int n = p.first; n <= p.last; ++n) {
                const auto l = tav::checks::listParameter(code, n, 0, 0);
                rows.emplace(n, "| " + std::to_string(n) + " | " + p.meaning + " | " +
                                    quantityText(l, 0) + " | " + l.domain + " |\n");
            }
        }
        if (rows.empty()) {
            text += "No parameters: the unit calculates nothing, and its outlets stay not "
                    "calculated.\n\n";
            continue;
        }
        text += "| N | meaning | quantity (internal unit) | domain |\n|---|---|---|---|\n";
        for (const auto& [number, row] : rows)
            text += row;
        text += "\n";
        // The rules that bind parameters to each other.
        const auto& ones = tav::checks::domainTable().ones;
        if (const auto rules = ones.find(code); rules != ones.end()) {
            for (const tav::checks::OneRule& r : rules->second) {
                std::string list, when;
                for (std::size_t k = 0; k < r.parameters.size(); ++k)
                    list += (k == 0                         ? ""
                             : k + 1 == r.parameters.size() ? " and "
                                                            : ", ") +
                            std::to_string(r.parameters[k]);
                for (double v : r.ifValues)
                    when += (when.empty() ? "" : " or ") + std::to_string(int(v));
                if (r.ifParameter > 0)
                    when = "parameter " + std::to_string(r.ifParameter) + " is " + when;
                if (!r.ifInlets.empty())
                    when += (when.empty() ? "" : ", ") + std::to_string(int(r.ifInlets[0])) +
                            (r.ifInlets[0] == 1.0 ? " inlet" : " inlets");
                std::string unless;
                for (const auto& all : r.unless) {
                    std::string these;
                    for (std::size_t k = 0; k < all.size(); ++k)
                        these += (k == 0 ? "" : " and ") + std::to_string(all[k].parameter) +
                                 (all[k].above ? " above 0" : " given");
                    unless += (unless.empty() ? "" : ", nor while ") + these;
                }
                text += "One of parameters " + list + " at most is given" +
                        (when.empty() ? "" : " (while " + when + ")") +
                        (unless.empty() ? "" : ", not while " + unless) +
                        (r.note.empty() ? "" : ": " + r.note) + ".\n";
            }
            text += "\n";
        }
        const auto& sums = tav::checks::domainTable().sums;
        if (const auto rules = sums.find(code); rules != sums.end()) {
            for (const tav::checks::SumRule& r : rules->second) {
                std::string when;
                for (double v : r.ifValues)
                    when += (when.empty() ? "" : " or ") + std::to_string(int(v));
                text += "Parameters " + std::to_string(r.first) +
                        (r.last == r.first + 1 ? " and " : " to ") + std::to_string(r.last) +
                        (r.ifParameter > 0 ? " (while parameter " + std::to_string(r.ifParameter) +
                                                 " is " + when + ")"
                                           : "") +
                        " add up to " + tav::checks::describeDomain(r.domain, "") +
                        (r.note.empty() ? "" : ": " + r.note) + ".\n";
            }
            text += "\n";
        }
        const auto own = codes.find(code);
        if (own == codes.end())
            continue;
        for (const auto& [parameter, lines] : own->second) {
            std::string name;
            for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i)
                if (labels.index[i] + 1 == parameter)
                    name = std::string(" (") + labels.label[i] + ")";
            text += "Parameter " + std::to_string(parameter) + name +
                    ":\n\n| value | meaning |\n"
                    "|---|---|\n";
            for (const tav::checks::ParameterCode& c : lines)
                text += "| " + c.value + " | " + c.meaning + " |\n";
            text += "\n";
        }
    }
    return text;
}

std::string folderPrefix(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

/// The text of message n of the program's message file, its "%s" filled with `what` (empty
/// when the file or the message cannot be read).
std::string programMessage(short n, const std::string& what)
{
    const bool opened = fh_msg < 0;
    if (opened)
        fh_msg = short(tav::fileOpen(tav::programDirectory() + "/DOROV.MSG", tav::OpenReadOnly));
    std::string text = fh_msg >= 0 ? tav::messageText(n) : std::string();
    if (opened && fh_msg >= 0) {
        tav::fileClose(fh_msg);
        fh_msg = -1;
    }
    const std::size_t hole = text.find("%s");
    if (hole != std::string::npos)
        text.replace(hole, 2, what);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

/// Message: no private folder can be made in the temporary folder (its name).
constexpr short NoPrivateFolder = 6300;

/// The component database's pool and work folders, and a listing's job folder: a folder of this
/// run's own, made afresh under the temporary folder (by mkdtemp, so mode 0700 and a name no
/// other program chose), and removed with everything in it when the run ends, whichever way it
/// ends. The temporary folder itself is shared: a component file another user left there would
/// otherwise be read into the job's components, and a file the database writes would land
/// beside theirs. In a folder nobody else can enter, every file read is one this run wrote.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        std::string under, why;
        m_path = tav::makePrivateTempFolder("tavjob", under, why);
        if (m_path.empty()) {
            std::string text = programMessage(NoPrivateFolder, under);
            if (text.empty())
                text = "No private folder for the component database can be made in " + under;
            if (text.back() == '.')
                text.pop_back();
            throw tav::Error("", text + " (" + why + ").");
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder()
    {
        // remove_all takes a link inside the folder away, never what it points to.
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    /// The folder, ending in a separator.
    std::string prefix() const { return m_path + "/"; }

private:
    std::string m_path;
};

/// Prints the warnings held while the job was written, a note a line, and forgets them.
void printHeldWarnings()
{
    if (!tav::warningsHeld())
        return;
    const std::string& lines = tav::heldWarnings();
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', at), lines.size());
        std::string line = lines.substr(at, end - at);
        for (char& c : line)
            if (c == '\t')
                c = ' ';
        if (line.find_first_not_of(' ') != std::string::npos)
            std::fprintf(stderr, "tavjob: note: %s\n", line.c_str());
        at = end + 1;
    }
    tav::holdWarnings(); // the lines printed are dropped; later ones are held again
}

/// What the run's own data check says of the job as written in `folder`: its errors and its
/// warnings, one text each in the check's words (a message and the lines that continue it).
struct CheckSaid
{
    std::vector<std::string> errors, warnings;
    short errorCount = 0;
};

/// The files of a folder (not its subfolders) and their bytes.
std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc))
            continue;
        std::string bytes;
        if (tav::readFile(entry.path().string(), bytes))
            files.emplace(entry.path().filename().string(), std::move(bytes));
    }
    return files;
}

/// Opens the job as a run opens it, runs the run's data check on it (the same code, so that a
/// job tavjob writes without a word is one the run takes) and shuts it down unsaved. The check
/// prepares a job for its run (a batch reactor's charge fitted to its vessel, in its side file):
/// the folder is put back as the description wrote it, so that the run prepares it, and says
/// so, itself. Only the files this program wrote are put back or removed: those the job's
/// change names (`change`: the files it kept or made), the job's own names and this program's
/// half-written files. A file the user saved into the folder meanwhile, or changed, stays.
CheckSaid
runDataCheck(const std::string& folder, const std::string& name, const tav::JobChange* change)
{
    const std::map<std::string, std::string> written = folderBytes(folder);
    struct PutBack
    {
        const std::string& folder;
        const std::string& name;
        const tav::JobChange* change;
        const std::map<std::string, std::string>& written;
        bool ours(const std::string& file) const
        {
            const std::string tail = tav::halfWrittenTail(tav::writerProcess());
            return (change && change->named(file)) || tav::isExactJobFileName(file, name) ||
                   (file.size() > tail.size() &&
                    file.compare(file.size() - tail.size(), tail.size(), tail) == 0);
        }
        ~PutBack()
        {
            for (const auto& [file, bytes] : folderBytes(folder)) {
                if (!ours(file))
                    continue;
                const auto was = written.find(file);
                if (was == written.end())
                    (void)tav::deleteFile(folder + "/" + file);
                else if (was->second != bytes)
                    (void)tav::writeFileAtomic(folder + "/" + file, was->second);
            }
            for (const auto& [file, bytes] : written)
                if (ours(file) && !tav::fileExists(folder + "/" + file))
                    (void)tav::writeFileAtomic(folder + "/" + file, bytes);
        }
    } putBack {folder, name, change, written};
    CheckSaid said;
    talk_infile((folder + "/" + name).c_str());
    talk_startup();
    if (tav::jobRefused()) {
        talk_shutdown();
        tav::setJobRefused(false);
        said.errors.push_back("the job as written cannot be opened");
        said.errorCount = 1;
        return said;
    }
    (void)dbase(0, -1);
    // The check's messages are the program's message file's, as the run reads them.
    const bool opened = fh_msg < 0;
    if (opened)
        fh_msg = short(tav::fileOpen(tav::programDirectory() + "/DOROV.MSG", tav::OpenReadOnly));
    const short savedNoBreaks = no_breaks;
    no_breaks = 0;
    (void)data_check(nullptr);
    no_breaks = savedNoBreaks;
    short errors = 0, warnings = 0;
    GetNerrNwar(&errors, &warnings);
    const std::string report = errors > 0 || warnings > 0 ? tav::lastDataCheckReport() : "";
    if (opened && fh_msg >= 0) {
        tav::fileClose(fh_msg);
        fh_msg = -1;
    }
    tav::setJobRefused(true);
    talk_shutdown();
    tav::setJobRefused(false);
    said.errorCount = errors;
    std::vector<std::string>* into = nullptr;
    for (std::size_t from = 0; from < report.size();) {
        std::size_t to = report.find('\n', from);
        if (to == std::string::npos)
            to = report.size();
        std::string line = report.substr(from, to - from);
        from = to + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        const std::string text = line.substr(start);
        if (text.rfind("Error", 0) == 0) {
            into = &said.errors;
            into->push_back(text);
        } else if (text.rfind("Warning", 0) == 0) {
            into = &said.warnings;
            into->push_back(text);
        } else if (text.rfind("Data check", 0) == 0) {
            into = nullptr;
        } else if (into) {
            into->back() += " " + text;
        }
    }
    if (errors > 0 && said.errors.empty())
        said.errors.push_back("the run's data check finds " + std::to_string(errors) + " error(s)");
    return said;
}

/// The description's line of the unit a data check's text names first ("unit 2 (SREF) ..."):
/// "job.txt, line 7"; "" when it names none of the job's units.
std::string unitLineNamed(const std::string& text, const tav::jobtool::JobDescription& job)
{
    for (std::size_t at = text.find("unit "); at != std::string::npos;
         at = text.find("unit ", at + 5)) {
        if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])))
            continue;
        std::size_t end = at + 5;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == at + 5)
            continue;
        const int id = std::atoi(text.c_str() + at + 5);
        for (const auto& u : job.units)
            if (u.id == id)
                return u.line;
        return "";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit fails the write that meets it, which the job's change then names.
    tav::ignoreFileSizeLimitSignal();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--parameters") == 0) {
        Set_Prog_Path(folderPrefix(tav::programDirectory()).c_str());
        try {
            short only = 0;
            if (argc == 3) {
                std::string why;
                only = tav::jobtool::unitTypeNumber(argv[2], why);
                if (only <= 0)
                    throw tav::Error(argv[2], why);
            }
            std::fputs(parameterTables(only).c_str(), stdout);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tavjob: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    const bool listing = argc >= 2 && std::strcmp(argv[1], "--components") == 0;
    if (listing ? argc > 3 : argc != 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    tav::headlessHost().setEcho(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    std::string folder;
    bool made = false;
    // The job's files change together or not at all: a tavjob that fails puts them back, and
    // one that is killed leaves them for the job's next opener to put back.
    tav::JobLock folderLock, oldLock, newLock;
    std::optional<tav::JobChange> change;
    // The run's own folder for the component database (made first thing in the try, so that a
    // temporary folder nobody can write fails by name like every other fault).
    std::optional<PrivateFolder> own;
    try {
        own.emplace();
        // The first program to start without settings writes the default ones.
        std::string written, why;
        if (!tav::writeFirstSettings(written, why))
            throw tav::Error("settings", why);
        if (!written.empty())
            std::fprintf(stderr, "tavjob: first start: the default settings were written to %s\n",
                         written.c_str());
        if (why = tav::app::settingValueFault(); !why.empty())
            throw tav::Error("settings", why);
        Set_Prog_Path(folderPrefix(tav::programDirectory()).c_str());
        auto& env = tav::compdb::environmentOverrides();
        env.system = folderPrefix(tav::programDirectory());
        env.pool = own->prefix();
        env.work = own->prefix();
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        if (!listing) {
            folder = tav::jobtool::absoluteFolder(argv[2]);
            env.job = folderPrefix(folder);
        } else {
            env.job = own->prefix();
        }
        // The job settings the database reads (its K-value model) are those of the job's own
        // folder: none is read, or written, in a folder made from the data folder and a job
        // name, where the user put no job. (The job's folder is set first: the work folder,
        // found then, makes none of its own.) A settings file that only the reading made (the
        // base case written back) is taken away: reading the job writes nothing into it.
        const std::string settings = *env.job + GetTVRNJobCFGFile();
        const bool hadSettings = tav::fileExists(settings);
        SetWorkAndJobPathPrefix(std::string(), *env.job);
        SetWorkAndJobPathPrefix(GetWorkPathPrefix(), *env.job);
        {
            // Nothing is written for the reading, so a tool ended during it leaves no file.
            const tav::CaseCodeUnwritten unwritten;
            LoadCOMPDB();
        }
        if (!hadSettings && tav::fileExists(settings))
            (void)tav::deleteFile(settings);
        PPDataBase* db = GetCOMPDB();
        if (!db || !db->SystemPPExists()) {
            std::fprintf(stderr, "tavjob: the system component database is missing in %s\n",
                         tav::programDirectory().c_str());
            return 1;
        }
        if (listing) {
            const std::string word = argc == 3 ? argv[2] : "";
            bool near = false;
            const auto lines = tav::jobtool::componentLines(word, &near);
            if (lines.empty())
                std::fprintf(stderr,
                             "tavjob: no component's name, formula or synonym holds \"%s\"\n",
                             word.c_str());
            else if (near)
                std::fprintf(stderr,
                             "tavjob: no component's name, formula or synonym holds \"%s\"; the "
                             "nearest names:\n",
                             word.c_str());
            std::fflush(stderr);
            for (const std::string& line : lines)
                std::printf("%s\n", line.c_str());
            DeleteCOMPDB();
            return 0;
        }
        // The standard settings (the property rules, such as the liquid-density mixing rule) as
        // the program's start loads them: the job's settings start from them, and the charges
        // and states the job's writing calculates need them.
        if (!tav::app::loadStandardSettings(tav::programDirectory(), why))
            throw tav::Error("settings", why);
        const auto job = tav::jobtool::readDescription(argv[1], tav::jobtool::findComponent);
        // A parameter the unit does not read is a slip the run would never report.
        tav::jobtool::checkUnitParameters(job);
        // A job another program holds open (the window, a run, the automation server) is not
        // written over: that program would write its own state back over this one.
        made = tav::jobtool::lockJobFolder(folder, job.name, folderLock, oldLock, newLock);
        // Kept by copies: some of the job's files are written in place by handles that do not
        // say so first, which would change a second name's bytes too.
        if (newLock.held())
            change.emplace(folder + "/" + job.name, tav::JobChange::Keep::Copies);
        // The old job's files that cannot be kept (a full disk) are not removed either.
        if (change && !change->fault().empty())
            throw tav::Error(folder, "job " + job.name + " cannot be written: " + change->fault());
        tav::jobtool::prepareJobFolder(folder, job.name, argv[1]);
        const auto before = tav::jobtool::folderFiles(folder);
        const auto stamps = tav::jobtool::stampFiles(folder);
        // The warnings of the writing (a user component's property that cannot be calculated)
        // are this tool's to print: the folder's warnings file is the runs', and a file of the
        // user's of that name is never emptied or written.
        tav::holdWarnings();
        tav::jobtool::writeJob(job, folder);
        printHeldWarnings();
        tav::jobtool::refuseChangedFiles(folder, job.name, stamps);
        std::vector<std::pair<short, std::string>> unitLines;
        for (const auto& u : job.units)
            unitLines.emplace_back(u.id, u.line);
        tav::jobtool::markJobFolder(folder, job.name, tav::jobtool::absoluteFolder(argv[1]), before,
                                    unitLines, change ? &*change : nullptr);
        // The job as written is judged by the run's own data check: what it refuses, tavjob
        // refuses in its words, naming the description's line of the unit it names. The job
        // stays written (a job the window is to finish may lack values yet), and the status
        // says the run would refuse it. The check opens the job as a run does, which writes
        // some of its files again: it runs inside the job's change, so that a tavjob ended
        // during it leaves the change for the next opener to put back, and never a file
        // written outside one.
        const CheckSaid said = runDataCheck(folder, job.name, change ? &*change : nullptr);
        // A write that failed, whether or not its writer said so, leaves the job as it was.
        if (change && !change->failedWrite().empty())
            throw tav::Error(folder,
                             "job " + job.name + " cannot be written: " + change->failedWrite());
        if (change)
            if (const std::string undone = change->commit(); !undone.empty())
                throw tav::Error(folder, "job " + job.name + " cannot be written: " + undone);
        if (const std::string kept = tav::jobtool::keepGatheredFiles(folder); !kept.empty())
            std::printf("tavjob: %s\n", kept.c_str());
        DeleteCOMPDB();
        const auto where = [&](const std::string& text) {
            const std::string line = unitLineNamed(text, job);
            return line.empty() ? std::string(argv[1]) : line;
        };
        for (const std::string& text : said.warnings)
            std::fprintf(stderr, "tavjob: warning: %s: %s\n", where(text).c_str(), text.c_str());
        for (const std::string& text : said.errors)
            std::fprintf(stderr, "tavjob: %s: %s\n", where(text).c_str(), text.c_str());
        if (said.errorCount > 0) {
            std::printf("tavjob: job %s written in %s, but its run would refuse it: the run's data "
                        "check finds %d error(s)\n",
                        job.name.c_str(), folder.c_str(), int(said.errorCount));
            return RefusedByRun;
        }
        std::printf("tavjob: job %s written in %s\n", job.name.c_str(), folder.c_str());
        return 0;
    } catch (const std::exception& e) {
        printHeldWarnings();
        std::fprintf(stderr, "tavjob: %s\n", e.what());
        if (change)
            if (const std::string back = change->putBack(); !back.empty())
                std::fprintf(stderr, "tavjob: %s\n", back.c_str());
        tav::jobtool::dropGatheredFiles();
        // A folder made for this job is not left half written.
        if (made)
            tav::jobtool::removeJobFolder(folder);
        return 1;
    }
}
