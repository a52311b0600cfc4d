// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Command-line look at what the libraries built so far can do: open the system component
/// database, load the sample components into the engine, and flash the sample feed with the SRK
/// equation of state, printing a stream report.
#include "basekit/DateVals.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// A 16-character record name, without its padding.
std::string name16(const char* n)
{
    std::size_t len = strnlen(n, 16);
    while (len > 0 && n[len - 1] == ' ')
        --len;
    return std::string(n, len);
}

/// Prints how the program is called.
void usage(std::FILE* to)
{
    std::fprintf(to, "Usage: tavinfo [JOB-FOLDER]\n"
                     "Shows what the libraries built so far can do: opens the system component\n"
                     "database of the program folder, loads the sample components and flashes the\n"
                     "sample feed with the SRK equation of state, printing a stream report.\n"
                     "With JOB-FOLDER, lists the files of that job folder first.\n"
                     "  -h, --help  show this text and exit\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        usage(stderr);
        return 2;
    }
    std::string today, now;
    GetSystemDate(today);
    GetSystemTime(now);
    std::printf("Tavrino 5 - %s %s\n", today.c_str(), now.c_str());
    std::printf("Program folder: %s\n", tav::programDirectory().c_str());
    tav::headlessHost().setEcho(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

    // The sample job's folder (its files are listed) is the work and job folder of the run.
    std::string job = tav::tempDirectory();
    if (argc > 1) {
        job = tav::nativePath(argv[1]);
        if (!tav::directoryExists(job)) {
            std::fprintf(stderr, "tavinfo: job folder %s does not exist\n", job.c_str());
            return 1;
        }
        std::printf("Job folder %s:\n", job.c_str());
        for (const auto& file : tav::findFiles(job, "*"))
            std::printf("  %s\n", file.c_str());
    }

    // The component database's pool, work and job folders: a folder of this run's own under the
    // temporary folder (mode 0700), removed when the run ends. The temporary folder itself is
    // shared: a component file another user left there would be read into the listing.
    std::string under, why;
    const std::string own = tav::makePrivateTempFolder("tavinfo", under, why);
    if (own.empty()) {
        std::fprintf(
            stderr,
            "tavinfo: no private folder for the component database can be made in %s (%s)\n",
            under.c_str(), why.c_str());
        return 1;
    }
    struct Removed
    {
        const std::string& path;
        ~Removed()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removed {own};
    auto& env = tav::compdb::environmentOverrides();
    auto folder = [](std::string path) {
        path.push_back('/');
        return path;
    };
    env.system = folder(tav::programDirectory());
    env.pool = folder(own);
    env.work = folder(own);
    env.job = folder(own);
    env.caseCode.emplace(1, 'A');
    env.authority = 0;
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    if (!db || !db->SystemPPExists()) {
        std::fprintf(stderr, "tavinfo: the system component database is missing in %s\n",
                     tav::programDirectory().c_str());
        return 1;
    }

    // Methane, ethane, propane and n-butane, 40/30/20/10 lbmol/h, flashed with SRK.
    short ids[4] = {2, 3, 4, 6};
    nc = 4;
    for (int i = 0; i < 4; ++i)
        idcom[i] = ids[i];
    modek = 3;
    modeh = 3;
    dbase(0, -1);

    std::printf("\nComponents from the system database:\n");
    std::printf("  %-4s %-16s %10s %10s %10s %8s\n", "id", "name", "MW", "Tc [K]", "Pc [bar]",
                "omega");
    for (int i = 0; i < nc; ++i)
        std::printf("  %-4d %-16s %10.3f %10.2f %10.3f %8.4f\n", ids[i],
                    name16(cmp[i]->name).c_str(), cmp[i]->mw, cmp[i]->tc / 1.8,
                    cmp[i]->pc * tav::BarPerPsia, cmp[i]->omega);

    float feed[4] = {40, 30, 20, 10};
    const double T = 250.0 * 1.8, P = 30.0 / tav::BarPerPsia; // 250 K, 30 bar
    float V[4], L[4], K[4], species[200] = {}, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0,
                            dH = 0;
    const short st = tpflash(feed, 10.0, T, P, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K, &dH, species);
    float bubbleV[4], bubbleL[4], bK[4], bT = 0, dewT = 0, dummy = 0, bs[200] = {};
    float h1 = 0, h2 = 0, h3 = 0, h4 = 0, h5 = 0, h6 = 0;
    vpflash(feed, 0.0, P, 0.0, 0.0, 0, bubbleV, bubbleL, &h1, &h2, &bT, &h3, &h4, &h5, bK, &h6, bs);
    vpflash(feed, 1.0, P, 0.0, 0.0, 0, bubbleV, bubbleL, &h1, &h2, &dewT, &h3, &h4, &h5, bK, &dummy,
            bs);

    std::printf("\nFlash of the feed at 250 K and 30 bar (SRK), status %d:\n", st);
    std::printf("  %-16s %12s %12s %12s %10s\n", "component", "feed", "vapour", "liquid", "K");
    for (int i = 0; i < nc; ++i)
        std::printf("  %-16s %12.4f %12.4f %12.4f %10.4f\n", name16(cmp[i]->name).c_str(), feed[i],
                    V[i], L[i], K[i]);
    std::printf("  %-16s %12.4f %12.4f %12.4f\n", "total lbmol/h", Vt + Lt, Vt, Lt);
    std::printf("  vapour fraction %.5f; enthalpy vapour %.1f, liquid %.1f Btu/h\n", vf, Hv, Hl);
    std::printf("  bubble point %.2f K, dew point %.2f K at 30 bar\n", (bT + 0.002) / 1.8,
                (dewT - 0.002) / 1.8);

    const bool ok = st == 0 && tav::unavailableModelCount() == 0;
    free_cpdata();
    DeleteCOMPDB();
    return ok ? 0 : 1;
}
