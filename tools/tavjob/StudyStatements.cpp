// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study and plant data statements of a job description.
#include "tools/tavjob/StudyStatements.h"

#include "engine/jobpaths.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "services/checks/InputDomains.h"
#include "simulation/studies/StudyFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace tav::jobtool {
namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// A file name of the job folder: no folder part.
bool plainName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

std::string spaced(std::string s)
{
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

void copyText(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

int wholeNumber(const std::string& s, const std::function<void(const std::string&)>& fail)
{
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
        used = 0;
    }
    if (used != s.size())
        fail("\"" + s + "\" is not a whole number");
    return v;
}

/// "stream ID KIND" or "unit ID KIND" from position at: class, id and kind.
void quantityOf(const std::vector<std::string>& w,
                std::size_t at,
                short& cls,
                short& id,
                short& kind,
                const std::function<void(const std::string&)>& fail)
{
    if (w.size() < at + 3 || (w[at] != "stream" && w[at] != "unit"))
        fail("\"" + w[0] + "\" needs \"stream ID KIND\" or \"unit ID KIND\"");
    cls = w[at] == "stream" ? 1 : 0;
    id = short(wholeNumber(w[at + 1], fail));
    kind = short(wholeNumber(w[at + 2], fail));
    if (id < 1)
        fail("\"" + w[at + 1] + "\" is no stream or unit id");
    if (kind == 0)
        fail("the quantity kind of \"" + w[0] + "\" must not be 0");
}

} // namespace

bool readStudyStatement(const std::vector<std::string>& w,
                        const std::string& path,
                        std::vector<StudyInput>& studies,
                        std::vector<PlantDataInput>& plantData,
                        const std::function<double(const std::string&, short)>& quantity,
                        const std::function<void(const std::string&)>& fail)
{
    if (w.empty() ||
        (w[0] != "study" && w[0] != "studyvar" && w[0] != "studycon" && w[0] != "plantdata"))
        return false;
    if (w.size() < 2 || !plainName(w[1]))
        fail("\"" + w[0] + "\" needs a file name of the job folder");
    if (w[0] == "plantdata") {
        if (w.size() != 3)
            fail("\"plantdata\" takes the file name in the job and the file to copy");
        std::filesystem::path file(w[2]);
        if (file.is_relative())
            file = std::filesystem::path(path).parent_path() / file;
        std::string text;
        if (!tav::readFile(file.string(), text))
            fail("the plant data file " + file.string() + " cannot be read");
        plantData.push_back({w[1], std::filesystem::absolute(file).string()});
        return true;
    }
    auto it = std::find_if(studies.begin(), studies.end(),
                           [&](const StudyInput& s) { return upper(s.file) == upper(w[1]); });
    if (w[0] == "study") {
        const std::string ext = upper(std::filesystem::path(w[1]).extension().string());
        if (ext != ".ZOP" && ext != ".ZDC")
            fail("a study file is named NAME.ZOP (optimisation) or NAME.ZDC (reconciliation)");
        if (it != studies.end())
            fail("the study " + w[1] + " is described already");
        studies.push_back({w[1], std::vector<unsigned char>(sizeof(OptStudy), 0), 0, 0});
        it = studies.end() - 1;
    } else if (it == studies.end()) {
        fail("\"" + w[0] + "\" names no study of a \"study\" line before it");
    }
    auto* s = reinterpret_cast<OptStudy*>(it->bytes.data());
    std::size_t at = 2;
    short code = 0;
    // Values with units are converted with the line's unit code, so "code=" comes first.
    for (std::size_t k = at; k < w.size(); ++k)
        if (w[k].rfind("code=", 0) == 0)
            code = short(wholeNumber(w[k].substr(5), fail));
    const auto value = [&](const std::string& t) { return float(quantity(t, code)); };
    if (w[0] == "study") {
        OptObjectiveBlock& o = s->obj;
        o.method = 1;
        for (; at < w.size(); ++at) {
            const std::string& t = w[at];
            const auto eq = t.find('=');
            const std::string key = t.substr(0, eq),
                              val = eq == std::string::npos ? "" : t.substr(eq + 1);
            if (t == "objective") {
                quantityOf(w, at + 1, o.cls, o.id, o.kind, fail);
                at += 3;
            } else if (t == "reconcile") {
                o.id = ReconciliationId;
            } else if (t == "max") {
                o.maximise = 1;
            } else if (t == "steady") {
                o.steady = 1;
            } else if (t == "datamap") {
                o.kind = 1;
            } else if (key == "method") {
                o.method = short(wholeNumber(val, fail));
            } else if (key == "print") {
                s->opt.printLevel = short(wholeNumber(val, fail));
            } else if (key == "limit") {
                s->opt.searchLimit = short(wholeNumber(val, fail));
            } else if (key == "central") {
                s->opt.central = short(wholeNumber(val, fail));
            } else if (key == "tolerance") {
                s->opt.tolerance = float(quantity(val, 0));
            } else if (key == "scale") {
                o.scale = float(quantity(val, 0));
            } else if (key == "code") {
                o.unitCode = code;
            } else if (key == "name") {
                copyText(o.name, sizeof o.name, spaced(val));
            } else if (key == "title" || key == "plantdata") {
                if (key == "plantdata" && val.size() > 60)
                    fail("the plant data file's name has more than 60 characters");
                copyText(o.text, key == "title" ? 36 : 61, key == "title" ? spaced(val) : val);
            } else {
                fail("\"" + t +
                     "\" is not objective, reconcile, max, steady, datamap, method=, "
                     "print=, limit=, central=, tolerance=, scale=, code=, name=, title= or "
                     "plantdata=");
            }
        }
        return true;
    }
    if (w[0] == "studyvar") {
        if (it->variables >= 1000)
            fail("a study holds at most 1000 variables");
        OptVariableRecord& r = s->var[it->variables++];
        quantityOf(w, 2, r.cls, r.id, r.kind, fail);
        r.boundType = 1;
        r.unitCode = code;
        for (at = 5; at < w.size(); ++at) {
            const std::string& t = w[at];
            const auto eq = t.find('=');
            const std::string key = t.substr(0, eq),
                              val = eq == std::string::npos ? "" : t.substr(eq + 1);
            static const char* const bounds[] = {"free", "range", "upper", "lower", "fixed"};
            if (key == "start")
                r.value = value(val);
            else if (key == "low")
                r.lower = value(val);
            else if (key == "high")
                r.upper = value(val);
            else if (key == "step")
                r.step = float(quantity(val, 0));
            else if (key == "name")
                copyText(r.name, sizeof r.name, spaced(val));
            else if (key == "code")
                continue;
            else if (key == "bounds" &&
                     std::find(std::begin(bounds), std::end(bounds), val) != std::end(bounds))
                r.boundType = short(std::find(std::begin(bounds), std::end(bounds), val) -
                                    std::begin(bounds));
            else
                fail("\"" + t +
                     "\" is not start=, low=, high=, step=, name=, code= or "
                     "bounds=free|range|upper|lower|fixed");
        }
        // The single bound of the types upper, lower and fixed is the record's lower bound.
        if (r.boundType == 2 && r.lower == 0)
            r.lower = r.upper;
        return true;
    }
    if (it->constraints >= 1000)
        fail("a study holds at most 1000 constraints");
    OptConstraintRecord& c = s->con[it->constraints++];
    quantityOf(w, 2, c.cls, c.id, c.kind, fail);
    c.unitCode = code;
    for (at = 5; at < w.size(); ++at) {
        const std::string& t = w[at];
        const auto eq = t.find('=');
        const std::string key = t.substr(0, eq),
                          val = eq == std::string::npos ? "" : t.substr(eq + 1);
        static const char* const types[] = {"free", "range", "le", "ge", "eq"};
        if (key == "b1")
            c.bound1 = value(val);
        else if (key == "b2")
            c.bound2 = value(val);
        else if (key == "name")
            copyText(c.name, sizeof c.name, spaced(val));
        else if (key == "code")
            continue;
        else if (key == "type" &&
                 std::find(std::begin(types), std::end(types), val) != std::end(types))
            c.type = short(std::find(std::begin(types), std::end(types), val) - std::begin(types));
        else
            fail("\"" + t + "\" is not b1=, b2=, name=, code= or type=free|range|le|ge|eq");
    }
    return true;
}

void checkStudyQuantities(const std::vector<StudyInput>& studies, const std::string& folder)
{
    for (const StudyInput& study : studies) {
        const auto* s = reinterpret_cast<const OptStudy*>(study.bytes.data());
        const auto judge = [&](short cls, short id, short kind, const std::string& what) {
            if (const std::string why = tav::checks::studyQuantityFault(cls, id, kind);
                !why.empty())
                throw Error(folder, "the study " + study.file + ": its " + what + " " + why);
        };
        // A data reconciliation study's objective is the data maps', and an objective of id 0
        // names nothing.
        if (s->obj.id > 0)
            judge(s->obj.cls, s->obj.id, s->obj.kind, "objective");
        for (int k = 0; k < study.variables; ++k)
            judge(s->var[k].cls, s->var[k].id, s->var[k].kind, "variable " + std::to_string(k + 1));
        for (int k = 0; k < study.constraints; ++k)
            judge(s->con[k].cls, s->con[k].id, s->con[k].kind,
                  "constraint " + std::to_string(k + 1));
    }
}

void writeStudyFiles(const std::vector<StudyInput>& studies,
                     const std::vector<PlantDataInput>& plantData,
                     const std::string& folder)
{
    for (const StudyInput& s : studies) {
        const std::string target = Get_Job_File(s.file.c_str());
        if (!tav::writeFileAtomic(target, std::string(s.bytes.begin(), s.bytes.end())))
            throw Error(folder, "the study file " + target + " cannot be written");
    }
    for (const PlantDataInput& p : plantData) {
        std::string text;
        const std::string target = Get_Job_File(p.file.c_str());
        if (!tav::readFile(p.source, text) || !tav::writeFileAtomic(target, text))
            throw Error(folder,
                        "the plant data file " + p.source + " cannot be copied into the job");
    }
}

} // namespace tav::jobtool
