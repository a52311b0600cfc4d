// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fits of the neutral file's data-point blocks to the property correlations, with the log of the
/// fit's deviations.
#include "compmgmt/NeutralFileFit.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "basekit/Nkv.h"
#include "compdb/Correlations.h"
#include "compdb/Environment.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/Regression.h"
#include "compmgmt/NeutralFile.h"
#include "compmgmt/NeutralFileRegress.h"
#include "engine/EngUnits.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tav::nf {

namespace {

/// How one property is fitted.
struct Setup
{
    unsigned dataId;
    unsigned equation; ///< DIPPR equation; 0 for the Antoine, polynomial and Henry records
    int coefficients;  ///< fitted coefficients (without the Tc in front)
    bool tcInFront;    ///< equations 106: Tc as a fixed first coefficient
    int tcSlot;        ///< equation 105: the coefficient fixed at Tc, or -1
    NFPrepareFunction prepare;
    NFModelFunction model;
};

const Setup Setups[] = {
    {66, 105, 4, false, 2, DataPrepDLD, CalcDippr105},
    {67, 101, 5, false, -1, DataPrepDVP, CalcDippr101},
    {68, 106, 4, true, -1, DataPrepDHV, CalcDippr106},
    {70, 100, 5, false, -1, DataPrepDLHC, CalcDippr100},
    {73, 101, 3, false, -1, DataPrepDLV, CalcDippr101},
    {74, 102, 3, false, -1, DataPrepDVV, CalcDippr102},
    {75, 100, 5, false, -1, DataPrepDLTC, CalcDippr100},
    {76, 102, 3, false, -1, DataPrepDVTC, CalcDippr102},
    {77, 106, 2, true, -1, DataPrepDST, CalcDippr106},
    {97, 0, 3, false, -1, DataPrepAVP, CalcAVP},
    {98, 0, 6, false, -1, nullptr, CalcIGHC},
    {101, 0, 4, false, -1, DataPrepHenry, CalcHenry},
};

/// A value in the block's unit into the unit of the fit (to = true) or back.
double convert(unsigned id, int code, double v, double mw, bool to)
{
    switch (id) {
    case 66:
        return to ? dshow(dlbft3(v, code), 3) / mw : dshow(dlbft3(v * mw, 3), code);
    case 67:
        return to ? pshow(psia(v, code), 7) : pshow(psia(v, 7), code);
    case 68:
        return to ? hcshow(hctobtu(v, code, mw), 2, mw) : hcshow(hctobtu(v, 2, mw), code, mw);
    case 70:
        return to ? cpshow(cptobtu(v, code, mw), 2, mw) : cpshow(cptobtu(v, 2, mw), code, mw);
    case 73:
    case 74:
        return to ? visshow(tocp(v, code), 6) : visshow(tocp(v, 6), code);
    case 75:
    case 76:
        return to ? tcshow(tctobtu(v, code), 1) : tcshow(tctobtu(v, 1), code);
    case 77:
        return to ? stshow(sttodynes(v, code), 2) : stshow(sttodynes(v, 2), code);
    case 97:
        return to ? pshow(psia(v, code), 3) : pshow(psia(v, 3), code);
    case 98:
        return to ? cpshow(cptobtu(v, code, mw), 3, mw) : cpshow(cptobtu(v, 3, mw), code, mw);
    default: // 101
        return to ? pshow(psia(v, code), 0) : pshow(psia(v, 0), code);
    }
}

double toKelvin(double t, int code)
{
    return t == 0.0 ? 0.0 : tshow(ttor(t, code), 1);
}

double fromKelvin(double t, int code)
{
    return tshow(ttor(t, 1), code);
}

double evaluate(const Nkv* record, unsigned equation, unsigned id, double T, double tcK)
{
    if (equation != 0)
        return CalcDippr(record, T, tcK);
    if (id == 97)
        return CalcAVP(record, T, tcK);
    if (id == 98)
        return CalcIGHC(record, T, tcK);
    return CalcHenry(record, T, tcK);
}

// The values of the running fit as its preparation left them, so that a point the fit cannot
// weight (the default uncertainty is 1 % of the prepared value) can be named.
thread_local NFPrepareFunction s_prepare = nullptr;
thread_local std::vector<double> s_prepared;

void recordingPrepare(NkVector& c, NkIntVector& flags, NkVector& x, NkVector& y)
{
    if (s_prepare)
        s_prepare(c, flags, x, y);
    s_prepared.assign(y.GetSize(), 0.0);
    for (int i = 0; i < y.GetSize(); ++i)
        s_prepared[static_cast<std::size_t>(i)] = y[i];
}

/// NeutralFileRegress over the given preparation, keeping the prepared values in s_prepared.
double regress(NFPrepareFunction prepare,
               NFModelFunction model,
               NkVector& coef,
               NkIntVector& flags,
               NkVector& x,
               NkVector& y)
{
    s_prepare = prepare;
    const double chi2 = NeutralFileRegress(recordingPrepare, model, coef, flags, x, y, nullptr);
    s_prepare = nullptr;
    return chi2;
}

int errorBox(FitContext& c, unsigned id, unsigned number = 0, bool hasNumber = false)
{
    const int answer =
        hasNumber ? PrintfMsgBoxStyle(MbOkCancel, MbIconWarning, id, c.path.c_str(), c.line, number)
                  : PrintfMsgBoxStyle(MbOkCancel, MbIconWarning, id, c.path.c_str(), c.line);
    if (answer == IdCancel)
        c.abort = true;
    return answer;
}

} // namespace

bool fitPoints(FitContext& c, int tcode, int vcode, int n)
{
    const Setup* setup = nullptr;
    for (const Setup& s : Setups)
        if (s.dataId == c.dataId)
            setup = &s;
    if (!setup)
        return false;
    if (c.mw == 0.0) {
        errorBox(c, 43110);
        return false;
    }
    if ((c.dataId == 66 || c.dataId == 68 || c.dataId == 77) && c.tcR == 0.0) {
        errorBox(c, 43111);
        return false;
    }
    if (n <= 0) {
        errorBox(c, 43108, static_cast<unsigned>(n < 0 ? 0 : n), true);
        return false;
    }
    std::vector<double> temperatures, values;
    std::vector<unsigned> lines;    // each point's line, for its message
    std::vector<std::string> texts; // each point's line as written
    std::string line;
    while (static_cast<int>(temperatures.size()) < n) {
        if (!c.nextLine(line)) {
            errorBox(c, 43109);
            return false;
        }
        ++c.line;
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        double point[4] = {};
        if (leadingNumbers(line, point) != 2) {
            errorBox(c, 43104);
            return false;
        }
        lines.push_back(c.line);
        texts.push_back(line);
        temperatures.push_back(toKelvin(point[0], tcode));
        values.push_back(convert(c.dataId, vcode, point[1], c.mw, true));
    }
    const double tcK = c.tcR == 0.0 ? 0.0 : tshow(c.tcR, 1);
    NkVector x(n, temperatures.data());
    NkVector y(n, values.data());

    unsigned equation = setup->equation;
    const int front = setup->tcInFront ? 1 : 0;
    NkVector coef(setup->coefficients + front, 0.0);
    NkIntVector flags(setup->coefficients + front, 1);
    if (setup->tcInFront) {
        coef[0] = tcK;
        flags[0] = 0;
    }
    if (setup->tcSlot >= 0) {
        coef[setup->tcSlot] = tcK;
        flags[setup->tcSlot] = 0;
    }
    // A point whose prepared value is 0 or not a number has no uncertainty to weight it by: the
    // fit's chi-square is then not finite and no coefficients come of it. The point is named.
    const auto unweighted = [&](double chi2) {
        if (std::isfinite(chi2))
            return false;
        std::size_t bad = 0;
        for (std::size_t i = 0; i < s_prepared.size() && i < lines.size(); ++i)
            if (!std::isfinite(s_prepared[i]) || s_prepared[i] == 0.0) {
                bad = i;
                break;
            }
        std::string text = texts[bad];
        const std::size_t first = text.find_first_not_of(" \t"),
                          last = text.find_last_not_of(" \t\r");
        text = text.substr(first, last - first + 1);
        if (PrintfMsgBoxStyle(MbOkCancel, MbIconWarning, 43121, c.path.c_str(), lines[bad],
                              text.c_str()) == IdCancel)
            c.abort = true;
        return true;
    };
    double chi2 = regress(setup->prepare, setup->model, coef, flags, x, y);
    if (unweighted(chi2))
        return false;
    bool inFront = setup->tcInFront;
    if (chi2 > 2.0 && equation > 100) {
        PrintfMsgBoxStyle(MbOk, MbIconWarning, 43114, c.dataId, equation);
        equation = 100;
        inFront = false;
        coef = NkVector(3, 0.0);
        flags = NkIntVector(3, 1);
        chi2 = regress(nullptr, CalcDippr100, coef, flags, x, y);
        if (unweighted(chi2))
            return false;
    }
    if (chi2 > 5.0)
        PrintfMsgBoxStyle(MbOk, MbIconWarning, 43115, c.dataId, chi2);

    // The fitted record.
    std::vector<double> fitted;
    for (int k = inFront ? 1 : 0; k < coef.GetSize(); ++k)
        fitted.push_back(coef[k]);
    fitted.resize(5, 0.0);
    Nkv* record = nullptr;
    const double tmin = temperatures.front(), tmax = temperatures.back();
    if (equation != 0) {
        auto* d = new NkDippr(c.dataId);
        d->Load(equation, tmin, 0.0, tmax, 0.0, fitted[0], fitted[1], fitted[2], fitted[3],
                fitted[4]);
        const double vmin = CalcDippr(d, tmin, tcK), vmax = CalcDippr(d, tmax, tcK);
        d->Load(equation, tmin, vmin, tmax, vmax, fitted[0], fitted[1], fitted[2], fitted[3],
                fitted[4]);
        record = d;
    } else {
        std::vector<float> floats;
        for (int k = 0; k < coef.GetSize(); ++k)
            floats.push_back(static_cast<float>(coef[k]));
        record = new Nkv(c.dataId, 0);
        record->PutFloatData(floats.data(), static_cast<int>(floats.size()));
    }
    c.list.Add(record);

    // The comparison of data and fit, appended to the work folder's log.
    const std::string log = tav::resolveCase(tav::compdb::workPrefix() + "NFLog");
    const bool exists = tav::fileExists(log);
    if (std::FILE* f = tav::openFileToWrite(log, exists ? "a" : "w")) {
        if (exists)
            std::fprintf(f, "\n\n");
        std::fprintf(f, "%s\n%s\n", tav::baseString(43119).c_str(), tav::baseString(43120).c_str());
        for (int i = 0; i < n; ++i) {
            const double data = values[i];
            const double fit = evaluate(record, equation, c.dataId, temperatures[i], tcK);
            const double base = data != 0.0 ? data : fit;
            const double percent =
                fit == data || base == 0.0 ? 0.0 : std::fabs(fit - data) * 100.0 / std::fabs(base);
            std::fprintf(f, "%11.5g  %14.5g  %15.4g  %13.3g\n", fromKelvin(temperatures[i], tcode),
                         convert(c.dataId, vcode, data, c.mw, false),
                         convert(c.dataId, vcode, fit, c.mw, false), percent);
        }
        (void)tav::closeWrittenFile(f);
    }
    return true;
}

} // namespace tav::nf
