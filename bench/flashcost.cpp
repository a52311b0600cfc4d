// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Instructions per flash, counted by the instruction-level simulator valgrind (callgrind), so that
/// the figures do not depend on the machine's load or clock: the temperature-pressure flash of the
/// four light hydrocarbons (Peng-Robinson, two phases at 250 K and 3 MPa, and 30 R above, where
/// the enthalpy- and entropy-pressure flashes below make their first trial), of the rich natural
/// gas (220 K) and of the 40-component feed, the enthalpy- and entropy-pressure flashes of the four
/// from a start 30 R above the answer (also of the four as a vapour and as a liquid, and of the
/// natural gas and the 40-component feed), and the SRK temperature-pressure flash of the first n
/// components of the benchmark table for n = 2 to 40 (the cost should rise smoothly with n).
///
/// Usage: VqxDll_flashcost [calls [case [profile]]] (case: the cases whose name holds this text;
/// profile: only the calls, to be run under a profiler such as `valgrind --tool=callgrind`). Run
/// plainly, it runs itself again under `valgrind --tool=callgrind` and prints one line a case:
/// instructions per call and the answer (status, vapour fraction, temperature found). Under
/// valgrind it counts each case's calls between client requests and dumps the counts, one file a
/// case.
#include "bench/FlashBenchJob.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TAV_HAVE_CALLGRIND 1
#else
#define TAV_HAVE_CALLGRIND 0
#endif

namespace {

using tav::bench::FlashBenchJob;

/// Cases whose name does not hold this text are skipped (all run when it is empty).
std::string caseFilter;
/// Profile mode: the calls are made without client requests, for a whole-program profile.
bool profileOnly = false;

/// Counts `calls` calls of flash after one unmeasured call (the first loads tables) and dumps the
/// count tagged with the case's name, the number of calls and the answer.
void count(const std::string& name,
           int calls,
           const FlashBenchJob& job,
           bool found,
           const std::function<short()>& flash)
{
    if (name.find(caseFilter) == std::string::npos)
        return;
    short status = flash();
    if (profileOnly) {
        for (int k = 0; k < calls; ++k)
            status = flash();
        return;
    }
#if TAV_HAVE_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (int k = 0; k < calls; ++k)
        status = flash();
    CALLGRIND_TOGGLE_COLLECT;
    char answer[160];
    std::snprintf(answer, sizeof answer, "status %d  vf %.6f%s%.4f", status,
                  static_cast<double>(job.vf), found ? "  T found " : "  Ht ",
                  found ? static_cast<double>(job.X) : static_cast<double>(job.Ht));
    const std::string tag = name + "|" + std::to_string(calls) + "|" + answer;
    CALLGRIND_DUMP_STATS_AT(tag.c_str());
#else
    (void)name;
    (void)calls;
    (void)job;
    (void)found;
    (void)status;
#endif
}

/// Every case in turn; each job holds the engine's component set while it lives, so one at a time.
void countAll(int calls)
{
    const auto tp = [calls](const std::string& name, FlashBenchJob& job) {
        count(name, calls, job, false, [&job] { return job.tp(); });
    };
    {
        FlashBenchJob job(tav::bench::lightFour, 250.0, 3.0, true);
        tp("PR TP 4 components", job);
    }
    {
        // The first trial of the enthalpy- and entropy-pressure flashes of the four below, 30 R
        // above their state: the part of their cost that no search on the temperature saves.
        FlashBenchJob job(tav::bench::lightFour, 250.0, 3.0, true);
        job.T += 30.0;
        tp("PR TP 4 components +30 R", job);
    }
    {
        FlashBenchJob job(tav::bench::naturalGas, 220.0, 3.0, true);
        tp("PR TP natural gas (10)", job);
    }
    std::vector<float> forty;
    double tK40 = 0.0, pMPa40 = 0.0;
    {
        const FlashBenchJob srk(40);
        forty = srk.feed;
        tK40 = srk.T / 1.8;
        pMPa40 = srk.P * 6894.757293168 / 1e6;
    }
    {
        FlashBenchJob job(forty, tK40, pMPa40, true);
        tp("PR TP 40 components", job);
    }
    // The enthalpy- and entropy-pressure flashes (names "PR PH " and "PR PS " and the label) of the
    // job's state from a start 30 R above it.
    const auto hs = [calls](const std::string& label, FlashBenchJob& job) {
        const double T0 = job.T;
        const double H0 = job.H;
        float S = 0.0f;
        job.tp();
        sos(job.V.data(), job.L.data(), T0, job.P, &S);
        for (short mode = 0; mode < 2; ++mode) {
            const double spec = mode == 0 ? H0 : static_cast<double>(S);
            count((mode == 0 ? "PR PH " : "PR PS ") + label, calls, job, true,
                  [&job, spec, mode, T0] {
                      return hspflash(job.feed.data(), job.P, spec, mode, T0 + 30.0, job.V.data(),
                                      job.L.data(), &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl,
                                      &job.Ht, job.K.data(), &job.vf, job.species.data());
                  });
        }
    };
    {
        FlashBenchJob job(tav::bench::lightFour, 250.0, 3.0, true);
        hs("4 components", job);
    }
    // Of the natural gas (220 K) and of the 40-component feed.
    {
        FlashBenchJob job(tav::bench::naturalGas, 220.0, 3.0, true);
        hs("natural gas (10)", job);
    }
    {
        FlashBenchJob job(forty, tK40, pMPa40, true);
        hs("40 components", job);
    }
    // The enthalpy-pressure flash of the four as one phase, a vapour (400 K) and a liquid (180 K),
    // from a start 30 R above the answer.
    for (const double tK : {400.0, 180.0}) {
        FlashBenchJob job(tav::bench::lightFour, tK, 3.0, true);
        const double start = job.T + 30.0;
        count(tK > 300.0 ? "PR PH 4 components vapour" : "PR PH 4 components liquid", calls, job,
              true, [&job, start] { return job.ph(start); });
    }
    for (int n = 2; n <= 40; ++n) {
        FlashBenchJob job(n);
        tp("SRK TP n=" + std::to_string(n), job);
    }
}

/// The counts of every dump in folder, in the order dumped: the dump's tag and its total.
std::vector<std::pair<std::string, double>> readDumps(const std::filesystem::path& folder)
{
    std::map<int, std::pair<std::string, double>> byPart;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line, tag;
        double total = -1.0;
        int part = 0;
        while (std::getline(in, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0)
                tag = line.substr(trigger.size());
            else if (line.rfind("part: ", 0) == 0)
                part = std::atoi(line.c_str() + 6);
            else if (line.rfind("totals: ", 0) == 0)
                total = std::atof(line.c_str() + 8);
        }
        if (!tag.empty() && total >= 0.0)
            byPart[part] = {tag, total};
    }
    std::vector<std::pair<std::string, double>> out;
    for (auto& [part, dump] : byPart)
        out.push_back(dump);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    caseFilter = argc > 2 ? argv[2] : "";
    profileOnly = argc > 3 && std::string(argv[3]) == "profile";
#if TAV_HAVE_CALLGRIND
    if (RUNNING_ON_VALGRIND || profileOnly) {
        countAll(calls);
        return 0;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tav-flashcost-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "valgrind --tool=callgrind --collect-atstart=no --dump-line=no "
                                "--callgrind-out-file='" +
                                (folder / "cg.out").string() + "' '" + self + "' " +
                                std::to_string(calls) + " '" + caseFilter + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "VqxDll_flashcost: valgrind could not run this program (%s)\n",
                     command.c_str());
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::printf("%-26s %14s  %s\n", "case", "instr./call", "answer");
    for (const auto& [tag, total] : readDumps(folder)) {
        std::istringstream parts(tag);
        std::string name, count, answer;
        std::getline(parts, name, '|');
        std::getline(parts, count, '|');
        std::getline(parts, answer);
        std::printf("%-26s %14.0f  %s\n", name.c_str(), total / std::atof(count.c_str()),
                    answer.c_str());
    }
    std::filesystem::remove_all(folder);
    return 0;
#else
    (void)calls;
    std::fprintf(stderr,
                 "VqxDll_flashcost: built without valgrind's callgrind.h; install valgrind\n");
    return 1;
#endif
}
