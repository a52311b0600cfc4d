// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job for the ESD add-on's tests: written and loaded by the current engine, and seen by the
/// previous library as a run sees it (its component list and component records).
#pragma once

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "testing/job/JobFixture.h"

#include <string>
#include <vector>

namespace tav::test {

/// A loaded job of the components named (CAS numbers) with the K model given (36: ESD).
struct EsdJob
{
    JobFixture job;
    explicit EsdJob(const std::vector<std::string>& cas, short kModel = 36)
    {
        tav::test::JobSettings s;
        s.kModel = kModel;
        std::vector<short> ids;
        for (const std::string& c : cas)
            ids.push_back(JobFixture::componentId(c));
        job.writeJob(ids, s);
        job.load();
        // The previous library's view of the same job: its component list and records.
        LoadCOMPDB();
        NkIntVector list(int(ids.size()), 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            list[int(i)] = ids[i];
        list.Store(tav::compdb::jobPrefix() + tav::compdb::caseCode() + GetCompArrayExt());
        LoadJobCompArray();
    }
    ~EsdJob() { DeleteJobCompArray(); }
};

/// The regression export of an add-on, as the component-database editor calls it.
using PureRegressionEntry = int (*)(double*,
                                    double*,
                                    double*,
                                    int*,
                                    double*,
                                    double*,
                                    int*,
                                    double*,
                                    double*,
                                    unsigned,
                                    const NkCOMPDBArray*,
                                    double*,
                                    double*,
                                    int,
                                    double*,
                                    double*,
                                    int,
                                    double*,
                                    double*,
                                    double*,
                                    double*,
                                    double*,
                                    int);

/// The nine outputs and the start values (shape, size, energy; no sites) of one regression call.
struct PureFitCall
{
    double b = 0, c = 0, eok = 0, ka = 0, dh = 0, kaBin = 0, dhBin = 0;
    int nd = 0, ndBin = 0;
    double bIn = 0, cIn = 0, eokIn = 0, zero = 0.0;
    int
    run(PureRegressionEntry entry, unsigned id, const NkCOMPDBArray* data, double Tmin, double Tmax)
    {
        return entry(&b, &c, &eok, &nd, &ka, &dh, &ndBin, &kaBin, &dhBin, id, data, &Tmin, &Tmax, 0,
                     &zero, &zero, 0, &zero, &zero, &bIn, &cIn, &eokIn, 0);
    }
};

/// Bubble points of a pair at TK [K] for the liquid fractions xs of the second model component,
/// by the model's own K values: T [R], P [psia], x1 and y1 as the kij regression takes them.
template <class Model>
void modelBubblePoints(Model& m,
                       double TK,
                       const std::vector<double>& xs,
                       NkVector& T,
                       NkVector& P,
                       NkVector& x1,
                       NkVector& y1)
{
    const int n = int(xs.size());
    T = NkVector(n, TK * 1.8);
    P = NkVector(n, 0.0);
    x1 = NkVector(n, 0.0);
    y1 = NkVector(n, 0.0);
    for (int k = 0; k < n; ++k) {
        NkVector x(2, 0.0), y(2, 0.0), K(2, 1.0);
        x[0] = 1.0 - xs[std::size_t(k)];
        x[1] = xs[std::size_t(k)];
        y = x;
        double p = 3.0;
        for (int it = 0; it < 60; ++it) {
            m.CalculateKValues(y, x, TK, p, K);
            const double s = K[0] * x[0] + K[1] * x[1];
            y[0] = K[0] * x[0] / s;
            y[1] = K[1] * x[1] / s;
            p *= s;
        }
        x1[k] = x[1];
        y1[k] = y[1];
        P[k] = p * 14.5038;
    }
}

} // namespace tav::test
