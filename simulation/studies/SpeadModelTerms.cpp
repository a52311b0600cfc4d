// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD model-term tables of a component: the reference, first- and second-order terms and
/// their combinations against the packing fraction for twelve temperatures, as XY plot files.
#include "engine/thermo/EosParams.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "simulation/studies/SpeadRegressionCases.h"

#include <cstdio>
#include <vector>

namespace {

// Evaluates a component's perturbation terms at a packing fraction and writes eight XY files, each
// with one curve per temperature. A table pairs each file with its titles and a small function
// that picks or combines the terms, so the writing loop is the same for every file. The terms do
// not depend on temperature; it enters only in those functions.
struct ModelTerms
{
    double Zref, A1, dA1, A2, dA2;
};

ModelTerms modelTerms(const SPEAD_PPD& p, double eta)
{
    const double e2 = eta * eta, e3 = e2 * eta, e4 = e3 * eta;
    ModelTerms t {};
    t.Zref = 1.0 + ((p.c1 + 3.0) * eta + (p.c2 - 3.0) * e2 + (p.c2 + 1.0) * e3) /
                       ((1.0 - eta) * (1.0 - eta) * (1.0 - eta));
    const double* a = p.alpha;
    const double* b = p.beta;
    t.A1 = a[0] * eta + a[1] * e2 + a[2] * e3 + a[3] * e4;
    t.dA1 = a[0] + 2.0 * a[1] * eta + 3.0 * a[2] * e2 + 4.0 * a[3] * e3;
    // D divides the second-order polynomial and grows quickly with packing: 1.05 at eta 0.1, but
    // 32.25 at eta 0.5.
    const double D = 1.0 + 500.0 * e4;
    const double N = b[0] * eta + b[1] * e2 + b[2] * e3 + b[3] * e4;
    const double dN = b[0] + 2.0 * b[1] * eta + 3.0 * b[2] * e2 + 4.0 * b[3] * e3;
    t.A2 = N / D;
    // Quotient rule: 2000 eta^3 is the derivative of D, so a change to the 500 above must be
    // carried over here.
    t.dA2 = (D * dN - N * 2000.0 * e3) / (D * D);
    return t;
}

struct TermFile
{
    const char* path;
    const char* title;
    const char* yAxis;
    double (*value)(const ModelTerms& t, double eta, double T);
};

const TermFile Files[] = {
    {"A0.XY", "(Aref-Aig)/kT\n", "[=] dimensionless\n",
     [](const ModelTerms& t, double, double) { return t.Zref; }},
    {"A1_fit.XY", "A1\n", "A1 [=] K\n", [](const ModelTerms& t, double, double) { return t.A1; }},
    {"A2.XY", "A2\n", "K^2\n", [](const ModelTerms& t, double, double) { return t.A2; }},
    {"dATPTdEta.XY", "dATPT/deta * T\n", "[=] K\n",
     [](const ModelTerms& t, double, double T) { return t.dA1 + t.dA2 / T; }},
    {"Z1.XY", "Z1\n", "K\n", [](const ModelTerms& t, double eta, double) { return eta * t.dA1; }},
    {"Z2.XY", "Z2\n", "K^2\n", [](const ModelTerms& t, double eta, double) { return eta * t.dA2; }},
    {"ZxEta.XY", "Z*Eta\n", "[=] dimensionless\n",
     [](const ModelTerms& t, double eta, double T) {
         // The bracket is Zref plus eta dA1/T plus eta dA2/T^2; the outer eta gives the plotted
         // product.
         return eta * (t.Zref + eta * t.dA1 / T + eta * t.dA2 / (T * T));
     }},
    {"A1X.XY", "ATPT * T a.k.a. A1X\n", "[=] K\n",
     [](const ModelTerms& t, double, double T) { return t.A1 + t.A2 / T; }},
};

} // namespace

void SpeadModelTermTables(const SPEAD_PPD& parameters)
{
    // Gives 26 points: two near zero, then 0.025 to 0.6 in equal steps, well below eta = 1, where
    // the denominator of Zref vanishes.
    std::vector<double> etas = {0.001, 0.01};
    for (int k = 1; k <= 24; ++k)
        etas.push_back(0.025 * k);
    const double temperatures[] = {100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350, 400};
    for (const TermFile& file : Files) {
        std::FILE* f = tav::openFileToReplace(file.path, "w");
        // A file that cannot be opened is passed over; the remaining tables are still written.
        if (!f)
            continue;
        std::fprintf(f, "%s", file.title);
        std::fprintf(f, "Eta\n");
        std::fprintf(f, "%s", file.yAxis);
        std::fprintf(f, "%d\n", int(sizeof temperatures / sizeof temperatures[0]));
        for (double T : temperatures) {
            std::fprintf(f, "%d 0 T%9.1fK\n", int(etas.size()), T);
            for (double eta : etas)
                std::fprintf(f, "%12.5f %13.5e\n", eta,
                             file.value(modelTerms(parameters, eta), eta, T));
        }
        // Closing puts the file in place, so it has to come before the plot call.
        tav::closeWrittenFile(f);
        PlotXYFile(file.path);
    }
}
