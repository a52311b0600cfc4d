// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Benchmarks of the indexed record file: finding and reading one record among 10 000, opening
/// the index, and storing records.
#include "basekit/NkDataFile.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Ids run from 1 to this count, and the benchmarks draw from the same range, so each lookup asks
// for a stored record.
constexpr int RecordCount = 10000;

/// A pair of record files with 10 000 records of 40 to 400 bytes, made once for all benchmarks.
class RecordFiles
{
public:
    RecordFiles()
    {
        // The process id keeps runs at the same time out of each other's directory.
        m_dir = tav::tempDirectory() + "/tavrino-bench-" + std::to_string(::getpid());
        std::filesystem::create_directories(m_dir);
        m_index = m_dir + "/BENCH.IDX";
        m_data = m_dir + "/BENCH.DAT";
        // A fixed seed repeats the same record lengths from run to run, which keeps timings
        // comparable.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> length(40, 400);
        // Local to the constructor, so this writer is closed before a benchmark opens the files.
        NkDataFile file(m_index, m_data, CFile::modeReadWrite);
        for (int id = 1; id <= RecordCount; ++id) {
            const std::string bytes(size_t(length(random)), char('a' + id % 26));
            file.StoreRec(bytes.data(), unsigned(bytes.size()), id);
        }
    }
    ~RecordFiles()
    {
        // With an error code, a failed removal does not throw out of the destructor. The rewrite
        // copies lie in the same directory and go with it.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // A copy's destructor would delete the directory that the original still uses.
    RecordFiles(const RecordFiles&) = delete;
    RecordFiles& operator=(const RecordFiles&) = delete;

    const std::string& index() const { return m_index; }
    const std::string& data() const { return m_data; }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
    std::string m_index;
    std::string m_data;
};

// Builds the files at the first call and removes them at program exit.
const RecordFiles& files()
{
    static const RecordFiles instance;
    return instance;
}

void lookupAndLoad(benchmark::State& state)
{
    NkDataFile file(files().index(), files().data());
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(1, RecordCount);
    // Large enough for the longest record, 400 bytes.
    char buffer[512];
    for (auto _ : state) {
        // Drawn once, because the length and the load must concern the same record.
        const int id = pick(random);
        benchmark::DoNotOptimize(file.LoadRec(buffer, file.GetRecLength(id), id));
    }
}

void lookupLength(benchmark::State& state)
{
    NkDataFile file(files().index(), files().data());
    std::mt19937 random(13);
    std::uniform_int_distribution<int> pick(1, RecordCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.GetRecLength(pick(random)));
}

void openIndex(benchmark::State& state)
{
    // Each pass includes closing the file as well as opening it.
    for (auto _ : state) {
        NkDataFile file(files().index(), files().data());
        benchmark::DoNotOptimize(file.GetRecCount());
    }
}

// Works on copies, so the files the other benchmarks read stay unchanged.
void rewriteRecords(benchmark::State& state)
{
    const std::string index = files().dir() + "/REWRITE.IDX";
    const std::string data = files().dir() + "/REWRITE.DAT";
    // The library may call this function several times to settle the iteration count; overwriting
    // makes each call start from the original records. Index and data must be copied together to
    // match.
    std::filesystem::copy_file(files().index(), index,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(files().data(), data,
                               std::filesystem::copy_options::overwrite_existing);
    NkDataFile file(index, data, CFile::modeReadWrite);
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(1, RecordCount);
    std::uniform_int_distribution<int> length(40, 400);
    for (auto _ : state) {
        // The new length is independent of the old one, so a record may grow or shrink.
        const std::string bytes(size_t(length(random)), 'r');
        benchmark::DoNotOptimize(file.StoreRec(bytes.data(), unsigned(bytes.size()), pick(random)));
    }
}

} // namespace

BENCHMARK(lookupAndLoad);
BENCHMARK(lookupLength);
BENCHMARK(openIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(rewriteRecords);
