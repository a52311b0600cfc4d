// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Integrators of dy/dx = f(x, y): embedded Runge-Kutta methods with error control (Cash-Karp
/// 5(4) and an 8(7) pair) and one semi-implicit midpoint step for stiff systems.
#pragma once

#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"
#include "platform/Object.h"

namespace vq4 {

/// f(x, y): overwrites y with the derivatives; 0 stops the integration.
class Derivative : public CObject
{
public:
    Derivative() = default;
    Derivative(const Derivative&)
        : CObject()
    {}
    Derivative& operator=(const Derivative&) { return *this; }
    virtual int Evaluate(const double& x, ::NkVector& y) = 0;
};

class Integrator : public CObject
{
public:
    explicit Integrator(int n);
    Integrator(const Integrator& other);
    Integrator& operator=(const Integrator& other);

    /// The start values of a step (the vector's data, n elements; it must outlive its use).
    void InitState(::NkVector& y) { m_initial = y.ArrayPtr(); }
    /// Where a step writes its end values.
    void FinalState(::NkVector& y) { m_final = y.ArrayPtr(); }
    void Derivatives(Derivative* d) { m_derivative = d; }

    virtual double Step(const double& h) = 0;

protected:
    void Init(const Integrator& other);

    int m_n;
    double* m_initial = nullptr;
    double* m_final = nullptr;
    Derivative* m_derivative = nullptr;
};

/// A tableau-driven embedded Runge-Kutta method.
class AdaptiveRungeKutta : public Integrator
{
public:
    AdaptiveRungeKutta(int stages, int n);
    AdaptiveRungeKutta(const AdaptiveRungeKutta& other);
    AdaptiveRungeKutta& operator=(const AdaptiveRungeKutta& other);

    void Accuracy(const double& accuracy) { m_accuracy = accuracy; }
    /// 1: Step covers the interval asked; 0: one accepted step of at most that size.
    void FixedStep(int fixed) { m_fixedStep = fixed; }
    void Independent(const double& x0) { m_x0 = x0; }

    /// The interval covered (fixed step) or the accepted step; 0 when the derivative stopped.
    double Step(const double& h) override;
    virtual void SetCoefficients() = 0;

protected:
    void Init(const AdaptiveRungeKutta& other);
    double GetError(const ::NkMatrix& k) const;
    double NewStep(double err, double h) const;

    int m_stages;
    ::NkVector m_c;
    ::NkMatrix m_a;
    ::NkVector m_b;
    ::NkVector m_e;
    int m_fixedStep = 1;
    double m_accuracy = 1e-7;
    double m_safety = 0.0;
    double m_growth = 0.0;
    double m_shrink = 0.0;
    ::NkVector m_stage;
    ::NkVector m_current;
    ::NkMatrix m_k;
    double m_x0 = 0.0;
};

/// Cash-Karp 5(4).
class RungeKutta45 : public AdaptiveRungeKutta
{
public:
    explicit RungeKutta45(int n);
    void SetCoefficients() override;
};

/// A 13-stage pair of orders 8 and 7.
class RungeKutta78 : public AdaptiveRungeKutta
{
public:
    explicit RungeKutta78(int n);
    void SetCoefficients() override;
};

/// f(x, y) into dydx.
using DerivsFn = void (*)(const double& x, const ::NkVector& y, ::NkVector& dydx);

/// One semi-implicit midpoint step of nstep substeps from xs over htot: y, its derivatives dydx,
/// df/dx and the Jacobian df/dy at (xs, y); the result in yout.
void Simpr(const ::NkVector& y,
           const ::NkVector& dydx,
           const ::NkVector& dfdx,
           const ::NkMatrix& dfdy,
           const double& xs,
           const double& htot,
           int nstep,
           ::NkVector& yout,
           DerivsFn derivs);

} // namespace vq4
