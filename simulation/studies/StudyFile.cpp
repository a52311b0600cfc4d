// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing study files, with the conversion of the older layout.
#include "simulation/studies/StudyFile.h"

#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <cmath>
#include <cstring>
#include <memory>

OptStudy* StudyBuffer = nullptr;

namespace {

constexpr int OldVariables = 0, OldConstraints = 2550, OldObjective = 4700, OldOptions = 4800;

int readAll(int fd, void* buffer, int size)
{
    int got = 0;
    auto* at = static_cast<char*>(buffer);
    while (got < size) {
        const std::int64_t r = tav::fileRead(fd, at + got, std::size_t(size - got));
        if (r <= 0)
            break;
        got += int(r);
    }
    return got;
}

/// Reads the study at path into a zeroed study; false when it cannot be opened or reads short.
bool readStudy(const char* path, OptStudy& study)
{
    const int fd = tav::fileOpen(path, tav::OpenReadOnly);
    if (fd < 0)
        return false;
    const int got = ReadStudyFile(fd, &study, StudyFileSize);
    tav::fileClose(fd);
    return got == StudyFileSize;
}

} // namespace

int ReadStudyFile(int fd, void* buffer, int size)
{
    if (tav::fileLength(fd) >= 0 && tav::fileLength(fd) == OldStudyFileSize &&
        size >= StudyFileSize) {
        unsigned char old[OldStudyFileSize];
        if (readAll(fd, old, OldStudyFileSize) != OldStudyFileSize)
            return 0;
        auto* out = static_cast<unsigned char*>(buffer);
        std::memset(out, 0, std::size_t(size));
        std::memcpy(out, old + OldVariables, 50 * sizeof(OptVariableRecord));
        std::memcpy(out + offsetof(OptStudy, con), old + OldConstraints,
                    50 * sizeof(OptConstraintRecord));
        std::memcpy(out + offsetof(OptStudy, obj), old + OldObjective, 100);
        std::memcpy(out + offsetof(OptStudy, opt), old + OldOptions, 44);
        return size;
    }
    return readAll(fd, buffer, size);
}

short GetOptVariables(char* path,
                      int* nvar,
                      double* x,
                      double* lower,
                      double* upper,
                      int* ncons,
                      double* bound1,
                      double* bound2)
{
    *nvar = 0;
    *ncons = 0;
    const auto study = std::make_unique<OptStudy>();
    std::memset(study.get(), 0, sizeof(OptStudy));
    if (!readStudy(path, *study))
        return 0;
    int nv = 0, nc = 0;
    for (const OptVariableRecord& r : study->var) {
        if (r.kind == 0)
            continue;
        x[nv] = Var_Show(r.value, r.unitCode);
        lower[nv] = Var_Show(r.lower, r.unitCode);
        upper[nv] = Var_Show(r.upper, r.unitCode);
        ++nv;
    }
    for (const OptConstraintRecord& r : study->con) {
        if (r.kind == 0)
            continue;
        bound1[nc] = Var_Show(r.bound1, r.unitCode);
        bound2[nc] = Var_Show(r.bound2, r.unitCode);
        ++nc;
    }
    *nvar = nv;
    *ncons = nc;
    return 1;
}

short PutOptVariables(
    char* path, int, double* x, double* lower, double* upper, int, double* bound1, double* bound2)
{
    const auto study = std::make_unique<OptStudy>();
    std::memset(study.get(), 0, sizeof(OptStudy));
    if (!readStudy(path, *study))
        return 0;
    int nv = 0, nc = 0;
    for (OptVariableRecord& r : study->var) {
        if (r.kind == 0)
            continue;
        r.lower = float(Var_Put(lower[nv], r.unitCode));
        r.upper = float(Var_Put(upper[nv], r.unitCode));
        r.value = float(Var_Put(x[nv], r.unitCode));
        ++nv;
    }
    for (OptConstraintRecord& r : study->con) {
        if (r.kind == 0)
            continue;
        r.bound1 = float(Var_Put(bound1[nc], r.unitCode));
        r.bound2 = float(Var_Put(bound2[nc], r.unitCode));
        ++nc;
    }
    // Stored in single precision: a value that is no finite number there is refused whole.
    for (const OptVariableRecord& r : study->var)
        if (r.kind != 0 &&
            !(std::isfinite(r.lower) && std::isfinite(r.upper) && std::isfinite(r.value)))
            return 0;
    for (const OptConstraintRecord& r : study->con)
        if (r.kind != 0 && !(std::isfinite(r.bound1) && std::isfinite(r.bound2)))
            return 0;
    // Written whole beside the file and renamed over it: a program ended half way leaves the
    // study as it was, and a link at its name (another name of its bytes) is replaced, never
    // written through.
    return tav::writeFileAtomic(
               path, std::string_view(reinterpret_cast<const char*>(study.get()), sizeof(OptStudy)))
               ? 1
               : 0;
}
