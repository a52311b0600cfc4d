// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Embedded Runge-Kutta integration with error control, and the semi-implicit midpoint rule.
#include "previous/mathkit4/Integrators.h"

#include "basekit/NkIntVector.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

Integrator::Integrator(int n)
    : m_n(n)
{}

Integrator::Integrator(const Integrator& other)
    : CObject()
{
    Init(other);
}

Integrator& Integrator::operator=(const Integrator& other)
{
    if (this != &other)
        Init(other);
    return *this;
}

void Integrator::Init(const Integrator& other)
{
    m_n = other.m_n;
    m_initial = other.m_initial;
    m_final = other.m_final;
    m_derivative = other.m_derivative;
}

AdaptiveRungeKutta::AdaptiveRungeKutta(int stages, int n)
    : Integrator(n)
    , m_stages(stages)
    , m_c(stages, 0.0)
    , m_a(stages, stages, 0.0)
    , m_b(stages, 0.0)
    , m_e(stages, 0.0)
    , m_stage(n, 0.0)
    , m_current(n, 0.0)
    , m_k(stages, n, 0.0)
{}

AdaptiveRungeKutta::AdaptiveRungeKutta(const AdaptiveRungeKutta& other)
    : Integrator(other)
{
    Init(other);
}

AdaptiveRungeKutta& AdaptiveRungeKutta::operator=(const AdaptiveRungeKutta& other)
{
    if (this != &other) {
        Integrator::Init(other);
        Init(other);
    }
    return *this;
}

void AdaptiveRungeKutta::Init(const AdaptiveRungeKutta& other)
{
    m_stages = other.m_stages;
    m_c = other.m_c;
    m_a = other.m_a;
    m_b = other.m_b;
    m_e = other.m_e;
    m_fixedStep = other.m_fixedStep;
    m_accuracy = other.m_accuracy;
    m_safety = other.m_safety;
    m_growth = other.m_growth;
    m_shrink = other.m_shrink;
    m_stage = other.m_stage;
    m_current = other.m_current;
    m_k = other.m_k;
    m_x0 = other.m_x0;
}

double AdaptiveRungeKutta::GetError(const ::NkMatrix& k) const
{
    double err = 0.0;
    for (int j = 0; j < m_n; ++j) {
        double sum = 0.0;
        for (int i = 0; i < m_stages; ++i)
            sum += m_e[i] * k(i, j);
        err = std::max(err, std::fabs(sum));
    }
    return err;
}

double AdaptiveRungeKutta::NewStep(double err, double h) const
{
    const double p = m_accuracy >= err ? m_growth : m_shrink;
    return std::fabs(std::pow(m_accuracy / err, p)) * m_safety * h;
}

double AdaptiveRungeKutta::Step(const double& hreq)
{
    for (int j = 0; j < m_n; ++j)
        m_current[j] = m_initial[j];
    double done = 0.0;
    double hnext = hreq;
    double err = 0.0;
    double h = 0.0;
    bool finished = m_fixedStep == 0;
    do {
        h = hnext;
        for (int i = 0; i < m_stages; ++i) {
            for (int j = 0; j < m_n; ++j) {
                double sum = m_current[j];
                for (int m = 0; m < i; ++m)
                    sum += m_a(i, m) * m_k(m, j);
                m_stage[j] = sum;
            }
            const double xi = m_x0 + done + m_c[i] * h;
            if (!m_derivative->Evaluate(xi, m_stage))
                return 0.0;
            for (int j = 0; j < m_n; ++j)
                m_k(i, j) = h * m_stage[j];
        }
        for (int j = 0; j < m_n; ++j) {
            double sum = m_current[j];
            for (int i = 0; i < m_stages; ++i)
                sum += m_b[i] * m_k(i, j);
            m_final[j] = sum;
        }
        err = GetError(m_k);
        hnext = NewStep(err, h);
        if (m_fixedStep && m_accuracy > err) {
            done += h;
            hnext = std::min(hnext, hreq - done);
            if (done < hreq) {
                for (int j = 0; j < m_n; ++j)
                    m_current[j] = m_final[j];
            } else {
                finished = true;
            }
        }
    } while (m_accuracy < err || !finished);
    return m_fixedStep ? done : h;
}

RungeKutta45::RungeKutta45(int n)
    : AdaptiveRungeKutta(6, n)
{
    SetCoefficients();
    m_safety = 0.9;
    m_growth = 0.2;
    m_shrink = 0.25;
}

void RungeKutta45::SetCoefficients()
{
    const double c[] = {0.0, 1.0 / 5, 3.0 / 10, 3.0 / 5, 1.0, 7.0 / 8};
    const double a[6][5] = {
        {0, 0, 0, 0, 0},
        {1.0 / 5, 0, 0, 0, 0},
        {3.0 / 40, 9.0 / 40, 0, 0, 0},
        {3.0 / 10, -9.0 / 10, 6.0 / 5, 0, 0},
        {-11.0 / 54, 5.0 / 2, -70.0 / 27, 35.0 / 27, 0},
        {1631.0 / 55296, 175.0 / 512, 575.0 / 13824, 44275.0 / 110592, 253.0 / 4096}};
    const double b[] = {37.0 / 378, 0.0, 250.0 / 621, 125.0 / 594, 0.0, 512.0 / 1771};
    const double bStar[] = {2825.0 / 27648,  0.0,           18575.0 / 48384,
                            13525.0 / 55296, 277.0 / 14336, 1.0 / 4};
    for (int i = 0; i < 6; ++i) {
        m_c[i] = c[i];
        for (int m = 0; m < i; ++m)
            m_a(i, m) = a[i][m];
        m_b[i] = b[i];
        m_e[i] = b[i] - bStar[i];
    }
}

RungeKutta78::RungeKutta78(int n)
    : AdaptiveRungeKutta(13, n)
{
    SetCoefficients();
    m_safety = 0.9;
    m_growth = 1.0 / 8;
    m_shrink = 1.0 / 7;
}

void RungeKutta78::SetCoefficients()
{
    const double c[] = {0.0,     1.0 / 4, 1.0 / 12, 1.0 / 8, 2.0 / 5, 1.0 / 2, 6.0 / 7,
                        1.0 / 7, 2.0 / 3, 2.0 / 7,  1.0,     1.0 / 3, 1.0};
    const double a[13][12] = {
        {},
        {1.0 / 4},
        {5.0 / 72, 1.0 / 72},
        {1.0 / 32, 0, 3.0 / 32},
        {106.0 / 125, 0, -408.0 / 125, 352.0 / 125},
        {1.0 / 48, 0, 0, 8.0 / 33, 125.0 / 528},
        {-1263.0 / 2401, 0, 0, 39936.0 / 26411, -64125.0 / 26411, 5520.0 / 2401},
        {37.0 / 392, 0, 0, 0, 1625.0 / 9408, -2.0 / 15, 61.0 / 6720},
        {17176.0 / 25515, 0, 0, -47104.0 / 25515, 1325.0 / 504, -41792.0 / 25515, 20237.0 / 145800,
         4312.0 / 6075},
        {-23834.0 / 180075, 0, 0, -77824.0 / 1980825, -636635.0 / 633864, 254048.0 / 300125,
         -183.0 / 7000, 8.0 / 11, -324.0 / 3773},
        {12733.0 / 7600, 0, 0, -20032.0 / 5225, 456485.0 / 80256, -42599.0 / 7125,
         339227.0 / 912000, -1029.0 / 4180, 1701.0 / 1408, 5145.0 / 2432},
        {-27061.0 / 204120, 0, 0, 40448.0 / 280665, -1353775.0 / 1197504, 17662.0 / 25515,
         -71687.0 / 1166400, 98.0 / 225, 1.0 / 16, 3773.0 / 11664, 0},
        {11203.0 / 8680, 0, 0, -38144.0 / 11935, 2354425.0 / 458304, -84046.0 / 16275,
         673309.0 / 1636800, 4704.0 / 8525, 9477.0 / 10912, -1029.0 / 992, 0, 729.0 / 341}};
    const double b[] = {31.0 / 720,
                        0,
                        0,
                        0,
                        0,
                        16.0 / 75,
                        16807.0 / 79200,
                        16807.0 / 79200,
                        243.0 / 1760,
                        0,
                        0,
                        243.0 / 1760,
                        31.0 / 720};
    const double e[] = {-1.0 / 480,
                        0,
                        0,
                        0,
                        0,
                        -16.0 / 375,
                        -2401.0 / 528000,
                        2401.0 / 132000,
                        243.0 / 14080,
                        -2401.0 / 19200,
                        -19.0 / 450,
                        243.0 / 1760,
                        31.0 / 720};
    for (int i = 0; i < 13; ++i) {
        m_c[i] = c[i];
        for (int m = 0; m < i; ++m)
            m_a(i, m) = a[i][m];
        m_b[i] = b[i];
        m_e[i] = e[i];
    }
}

void Simpr(const ::NkVector& y,
           const ::NkVector& dydx,
           const ::NkVector& dfdx,
           const ::NkMatrix& dfdy,
           const double& xs,
           const double& htot,
           int nstep,
           ::NkVector& yout,
           DerivsFn derivs)
{
    const int n = y.GetSize();
    const double h = htot / nstep;
    ::NkMatrix a(n, n, 0.0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            a(i, j) = -h * dfdy(i, j);
        a(i, i) += 1.0;
    }
    NkIntVector indx(n, 0);
    int d = 0;
    a.LUDecompose(indx, d);
    yout.ChangeSize(n);
    for (int i = 0; i < n; ++i)
        yout[i] = h * (dydx[i] + h * dfdx[i]);
    a.LUBackSubstitute(indx, yout);
    ::NkVector del(yout);
    ::NkVector ytemp(n, 0.0);
    for (int i = 0; i < n; ++i)
        ytemp[i] = y[i] + del[i];
    double x = xs + h;
    derivs(x, ytemp, yout);
    for (int k = 1; k <= nstep; ++k) {
        for (int i = 0; i < n; ++i)
            yout[i] = h * yout[i] - del[i];
        a.LUBackSubstitute(indx, yout);
        if (k == nstep)
            break;
        for (int i = 0; i < n; ++i) {
            del[i] += 2.0 * yout[i];
            ytemp[i] += del[i];
        }
        x += h;
        derivs(x, ytemp, yout);
    }
    for (int i = 0; i < n; ++i)
        yout[i] += ytemp[i];
}

} // namespace vq4
