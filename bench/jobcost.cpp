// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Instructions of a small job's whole headless run, counted by the instruction-level simulator
/// valgrind (callgrind), so that the figures do not depend on the machine's load or clock: a train
/// of flash drums (ten by default) on a feed of four light hydrocarbons with SRK, written by
/// tavjob and run by `VQ5 <job> /R` as a user's run is. Such a job is start-up bound: the figures
/// show what the program's start, the component data load and the report cost beside the units'
/// calculation.
///
/// Usage: jobcost [drums] (1 to 25). Prints the run's instructions and the inclusive instructions
/// of its main phases; exits 1 when the job cannot be written or valgrind cannot run it. The
/// programs tavjob and VQ5 are taken from this program's folder, the settings from a private
/// home folder that is removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The job description: stream 1 is the feed, drum k flashes stream k into liquid k+1 and vapour
/// 100+k at 430+k R and 300-10k psia.
std::string description(int drums)
{
    std::ostringstream text;
    text << "job DRUMS\ncomponents 2 3 4 6\nmodel 3 3\n"
         << "stream 1 T 250K P 30bar flows 40 30 20 10\n";
    for (int k = 1; k <= drums; ++k)
        text << "unit " << k << " FLAS in " << k << " out " << k + 1 << ' ' << 100 + k
             << " set 2=2 3=" << 430 + k << " 4=" << 300 - 10 * k << '\n';
    return text.str();
}

std::string quoted(const fs::path& p)
{
    return "'" + p.string() + "'";
}

/// The phases shown: a label and a text that names the phase's function in callgrind_annotate's
/// inclusive listing.
struct Phase
{
    const char* label;
    const char* function;
};

const Phase phases[] = {
    {"dynamic linking (ld.so)", "rtld.c:_dl_start "},
    {"static initialisers", "dl-init.c:_dl_init "},
    {"component database open", "LoadCOMPDB()"},
    {"job component load", "dbase(short, short)"},
    {"units' calculation", "RunCommandLineList(short*, short)"},
    {"report and CSV", "tav::writeReport"},
};

long long countOf(const std::string& line)
{
    std::string digits;
    for (char c : line) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ',' && c != ' ')
            break;
    }
    return digits.empty() ? -1 : std::atoll(digits.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int drums = argc > 1 ? std::atoi(argv[1]) : 10;
    if (drums < 1 || drums > 25) {
        std::fprintf(stderr, "usage: jobcost [drums]  (1 to 25 drums)\n");
        return 2;
    }
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path folder = fs::temp_directory_path() / ("tav-jobcost-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    const fs::path text = folder / "drums.txt";
    std::ofstream(text) << description(drums);
    const fs::path job = folder / "job";
    const fs::path out = folder / "callgrind.out";
    const std::string env = "TAVRINO_HOME=" + quoted(folder / "home") + " ";
    const std::string write = env + quoted(bin / "tavjob") + " " + quoted(text) + " " +
                              quoted(job) + " >" + quoted(folder / "write.log") + " 2>&1";
    const std::string run = env + "valgrind --tool=callgrind --callgrind-out-file=" + quoted(out) +
                            " " + quoted(bin / "VQ5") + " " + quoted(job) + " /R >" +
                            quoted(folder / "run.log") + " 2>&1";
    const std::string annotate = "callgrind_annotate --inclusive=yes --threshold=100 " +
                                 quoted(out) + " >" + quoted(folder / "annotated.txt") +
                                 " 2>/dev/null";
    int status = 0;
    if (std::system(write.c_str()) != 0) {
        std::ifstream log(folder / "write.log");
        std::cerr << "jobcost: tavjob could not write the job:\n" << log.rdbuf();
        status = 1;
    } else if (std::system(run.c_str()) != 0 || std::system(annotate.c_str()) != 0) {
        std::fprintf(stderr, "jobcost: valgrind could not run the job (see %s)\n",
                     (folder / "run.log").c_str());
        return 1;
    } else {
        std::ifstream in(folder / "annotated.txt");
        long long total = -1;
        std::vector<long long> counts(std::size(phases), -1);
        for (std::string line; std::getline(in, line);) {
            if (total < 0 && line.find("PROGRAM TOTALS") != std::string::npos)
                total = countOf(line);
            for (std::size_t k = 0; k < std::size(phases); ++k)
                if (counts[k] < 0 && line.find(phases[k].function) != std::string::npos &&
                    line.find(" => ") == std::string::npos)
                    counts[k] = countOf(line);
        }
        std::printf("%d-drum job, VQ5 /R: %.2f M instructions\n", drums, double(total) / 1e6);
        for (std::size_t k = 0; k < std::size(phases); ++k)
            if (counts[k] >= 0)
                std::printf("  %-26s %8.2f M\n", phases[k].label, double(counts[k]) / 1e6);
        status = total > 0 ? 0 : 1;
    }
    fs::remove_all(folder);
    return status;
}
