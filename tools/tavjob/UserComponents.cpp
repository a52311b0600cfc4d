// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's own user components: read from the description, written into the job folder's user
/// database.
#include "tools/tavjob/UserComponents.h"

#include "basekit/NkDippr.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "platform/Error.h"
#include "tools/tavjob/Quantities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

namespace tav::jobtool {

namespace {

constexpr unsigned FirstUserId = 8001;
constexpr unsigned LastUserId = 10000;

/// Whether the name ends in `tail`, the case of the letters aside.
bool iequalsTail(const std::string& name, const std::string& tail)
{
    if (name.size() < tail.size())
        return false;
    for (std::size_t k = 0; k < tail.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(name[name.size() - tail.size() + k])) !=
            std::toupper(static_cast<unsigned char>(tail[k])))
            return false;
    return true;
}

std::string folded(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool plainNumber(const std::string& token, double& v)
{
    const char* begin = token.data() + (!token.empty() && token[0] == '+' ? 1 : 0);
    auto [ptr, ec] = std::from_chars(begin, token.data() + token.size(), v);
    return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(v) &&
           std::fabs(v) <= double(std::numeric_limits<float>::max());
}

// The correlations the engine evaluates: the numbered ones and the user equations above 1000.
bool knownEquation(double eq)
{
    if (eq != std::trunc(eq))
        return false;
    return (eq >= 100 && eq <= 107) || eq == 114 || eq == 115 || (eq > 1000 && eq <= 32767);
}

} // namespace

bool parseUserComponent(const std::vector<std::string>& w, UserComponent& c, std::string& why)
{
    c = {};
    if (w.size() < 2 || w[1].empty() || w[1].size() > 40) {
        why = "\"usercomponent\" needs a name of at most 40 characters";
        return false;
    }
    c.name = w[1];
    bool haveMw = false, haveTc = false, havePc = false, haveOmega = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::string& key = w[i];
        if (key != "mw" && key != "omega" && key != "tc" && key != "pc" && key != "vp") {
            why = "\"" + key + "\" is not mw, tc, pc, omega or vp";
            return false;
        }
        if (i + 1 >= w.size()) {
            why = "\"" + key + "\" has no value";
            return false;
        }
        const std::string& value = w[++i];
        if (key == "mw" || key == "omega") {
            double v = 0.0;
            if (!plainNumber(value, v) || (key == "mw" && !(v > 0.0))) {
                why = key + " \"" + value + "\" is not " +
                      (key == "mw" ? "a molecular weight above 0" : "a number");
                return false;
            }
            (key == "mw" ? c.mw : c.omega) = v;
            (key == "mw" ? haveMw : haveOmega) = true;
        } else if (key == "tc" || key == "pc") {
            Quantity q;
            double v = 0.0;
            if (!splitQuantity(value, q) || !std::isfinite(q.value)) {
                why = key + " \"" + value + "\" is not a number";
                return false;
            }
            if (!toInternal(q, key == "tc" ? Temperature : Pressure, 0.0, v, why))
                return false;
            if (!(v > 0.0)) {
                why = key + " \"" + value + "\" is not above absolute zero";
                return false;
            }
            (key == "tc" ? c.tc : c.pc) = v;
            (key == "tc" ? haveTc : havePc) = true;
        } else {
            double eq = 0.0;
            if (!plainNumber(value, eq) || !knownEquation(eq)) {
                why = "vp equation \"" + value +
                      "\" is not 100 to 107, 114, 115 or a user equation 1001 to 32767";
                return false;
            }
            c.vpEquation = static_cast<unsigned short>(eq);
            int k = 0;
            for (; k < 5 && i + 1 < w.size() && plainNumber(w[i + 1], c.vp[k]); ++k)
                ++i;
            // The engine takes a first coefficient of 0 for a component without the correlation.
            if (k == 0 || c.vp[0] == 0.0) {
                why = "vp " + value + " needs its coefficients A to E (at most five, A not 0)";
                return false;
            }
        }
    }
    if (!haveMw || !haveTc || !havePc || !haveOmega || c.vpEquation == 0) {
        why = "a user component needs mw, tc, pc, omega and vp";
        return false;
    }
    return true;
}

short userComponentStandIn(std::size_t index)
{
    return short(-1 - short(index));
}

short findUserComponent(const std::vector<UserComponent>& components, const std::string& text)
{
    for (std::size_t k = 0; k < components.size(); ++k)
        if (folded(components[k].name) == folded(text))
            return userComponentStandIn(k);
    return 0;
}

std::vector<short> storeUserComponents(const std::vector<UserComponent>& components,
                                       const std::string& folder)
{
    std::vector<short> ids;
    if (components.empty())
        return ids;
    // The user database's files are written in place: one that is a link, or no file, is
    // refused by its name before any is opened, so that the file a link names (out of the
    // folder, say) keeps its bytes.
    {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() < 4 || !iequalsTail(name, ".UF"))
                continue;
            std::error_code kind;
            const auto status = std::filesystem::symlink_status(it->path(), kind);
            if (std::filesystem::is_symlink(status))
                throw Error(it->path().string(),
                            "the job's user component database file is a symbolic link to "
                            "another file, which tavjob does not write through; nothing was "
                            "written. Remove the link (or put the file itself there) and write "
                            "the job again");
            if (!kind && !std::filesystem::is_regular_file(status))
                throw Error(it->path().string(),
                            "the job's user component database file is not a file; nothing was "
                            "written");
        }
    }
    // Authority level 1 may write a user database in the job folder, and only there: the work
    // folder is pointed at the job folder too, so that no other user database is taken.
    auto& env = tav::compdb::environmentOverrides();
    const auto saved = env;
    const std::string prefix = folder + "/";
    DeleteCOMPDB();
    env.job = prefix;
    env.work = prefix;
    env.authority = 1;
    LoadCOMPDB();
    const auto restore = [&] {
        DeleteCOMPDB();
        env = saved;
        LoadCOMPDB();
    };
    try {
        PPDataBase* db = GetCOMPDB();
        const PPFile* user = db ? db->GetPPFilePtr(FirstUserId) : nullptr;
        if (!user || user->GetPrefix() != prefix || db->GetAccessMode(FirstUserId) != 2)
            throw Error(folder, "the job's user component database cannot be written there");
        for (const UserComponent& c : components) {
            unsigned id = 0;
            for (unsigned k = FirstUserId; k <= LastUserId && id == 0; ++k)
                if (db->ComponentExists(k) && folded(db->GetCompName(k)) == folded(c.name))
                    id = k;
            if (id == 0) {
                id = db->GetNextCompID(FirstUserId);
                if (id < FirstUserId || id > LastUserId)
                    throw Error(folder, "the job's user component database is full");
                auto* access = new NkPAccessRec(id);
                access->m_name = c.name;
                if (db->StoreNewPPAccessRec(access) != 1)
                    throw Error(folder, "user component " + c.name + " cannot be stored");
            }
            NkCOMPDBArray rec;
            rec.LoadFloatData(DidMW, c.mw);
            rec.LoadFloatData(DidTc, c.tc);
            rec.LoadFloatData(DidPc, c.pc);
            rec.LoadFloatData(DidOmega, c.omega);
            // The correlation's range: 0 K to the critical temperature.
            auto* vp = new NkDippr(DidDVP);
            vp->Load(c.vpEquation, 0.0, 0.0, c.tc / 1.8, 0.0, c.vp[0], c.vp[1], c.vp[2], c.vp[3],
                     c.vp[4]);
            rec.AddData(vp);
            if (db->StorePPData(&rec, id) != 1)
                throw Error(folder, "user component " + c.name + " cannot be stored");
            ids.push_back(short(id));
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ids;
}

} // namespace tav::jobtool
