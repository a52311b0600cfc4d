// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Kernel of the Soave-Redlich-Kwong and Peng-Robinson families of cubic equations of state:
/// mixture parameters, compressibility roots, fugacity coefficients, K-values, enthalpies and
/// entropies. Temperatures in degrees Rankine, pressures in psia, R = 10.731 psia ft3/(lbmol R) in
/// the equation of state and 1.986 Btu/(lbmol R) in the departure functions.
///
/// Soave, Chem. Eng. Sci. 27 (1972) 1197; Peng and Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59;
/// Stryjek and Vera, Can. J. Chem. Eng. 64 (1986) 323 (PRSV); Mathias, Ind. Eng. Chem. Process
/// Des. Dev. 22 (1983) 385 (alpha above the critical temperature).
#pragma once

/// Per-component constants of the cubic equation of state, filled at job set-up.
struct SRK_WK
{
    float kappa[200];   ///< slope of the Soave alpha function
    float sqrt_tc[200]; ///< square root of the critical temperature [R^0.5]
    float sqrt_ac[200]; ///< square root of the attraction constant
    float covol[200];   ///< covolume b [ft3/lbmol]
};

// Owner: the job set-up of the components (job start) fills srk_ptr and bip_ptr; the thermodynamic
// options set Mathias_Alpha and TbipSRKPR; the interaction-parameter regression sets regress_srkpr
// and bip_rgs while it runs. All are cleared by ResetCubicEos at job shut-down.
extern SRK_WK* srk_ptr; ///< constants per component
extern float* bip_ptr;  ///< cross attraction a_ij = (1 - k_ij) sqrt_ac_i sqrt_ac_j, nc x nc
extern float* bipA_ptr; ///< k_ij = A + B t + C t^2 (t in K) when TbipSRKPR is 1; A alone otherwise
extern float* bipB_ptr; ///< B of the temperature-dependent k_ij
extern float* bipC_ptr; ///< C of the temperature-dependent k_ij
extern float* bip_rgs;  ///< k_ij under regression (while regress_srkpr is set)
extern float* tsrka;    ///< TSRK k_ij = tsrka + tsrkb t
extern float* tsrkb;    ///< (t in K)
extern float* tsrkc;    ///< TSRK l_ij = tsrkc + tsrkd t
extern float* tsrkd;    ///<
/// The constants of the other cubic family (the SRK family's when srk_ptr holds the Peng-Robinson
/// family's, and the reverse) with their cross attractions, filled at job set-up beside srk_ptr
/// and bip_ptr: an enthalpy or entropy model whose cubic is not the K-value model's computes with
/// these, never with the other family's constants.
extern SRK_WK* srk_alt_ptr;
extern float* bip_alt_ptr;
/// 1 when srk_ptr holds the Peng-Robinson family's constants, 0 the SRK family's; set with
/// srk_alt_ptr at job set-up, so that it holds while a unit's own K-value model is in force.
extern short srk_family_pr;

/// Puts the constants of the cubic of eosflag (0 SRK, otherwise Peng-Robinson) in force, with
/// that family's alpha variants, for the guard's lifetime when the job's constants are those of
/// the other family (srk_family_pr); restores the job's on leaving. Nothing changes when the
/// job's constants are already of that family or the other family's were not filled.
class CubicFamilyConstants
{
public:
    explicit CubicFamilyConstants(short eosflag);
    ~CubicFamilyConstants();
    CubicFamilyConstants(const CubicFamilyConstants&) = delete;
    CubicFamilyConstants& operator=(const CubicFamilyConstants&) = delete;

private:
    SRK_WK* m_srk = nullptr;
    float* m_bip = nullptr;
    bool m_active = false;
};
extern short Mathias_Alpha; ///< exponential alpha above the critical temperature
extern short TbipSRKPR;     ///< temperature-dependent interaction parameters
extern short regress_srkpr; ///< the interaction-parameter regression runs
extern short ihf;           ///< position of hydrogen fluoride with association on, else -1
extern double HF_nr;        ///< association results of the last hydrogen-fluoride root
extern double HF_z1;
extern double HF_nrz1;

// State left by the last zsrkpr for the functions that follow it. Owner: this kernel.
extern float alphap5[200]; ///< square root of alpha per component
extern float aip[200];     ///< a_i' = sum_j x_j sqrt(alpha_i alpha_j) a_ij
extern double biga;        ///< A = a P / (R T)^2
extern double bigb;        ///< B = b P / (R T), adjusted after a pseudo-root

// The mixture attraction `a` and covolume `b` of the last zsrkpr are declared in
// engine/thermo/CubicEosState.h, apart, because their one-letter names would shadow locals.

/// Compressibility factor of phase (1 vapour, 0 liquid) of composition x; eosflag 0 SRK cubic,
/// otherwise Peng-Robinson. status: 0, 1 not converged, 2 liquid pseudo-root, 3 vapour pseudo-root.
void zsrkpr(float* x, double T, double P, short phase, short eosflag, float* Z, short* status);
/// Within its lifetime zsrkprVolume keeps the stand-in root of a liquid the cubic has no root for:
/// held where the volume asked is a part of a liquid's (the gases dissolved beside a liquid's
/// water, which are no phase of their own), not a phase's.
class PartVolumeScope
{
public:
    PartVolumeScope();
    ~PartVolumeScope();
    PartVolumeScope(const PartVolumeScope&) = delete;
    PartVolumeScope& operator=(const PartVolumeScope&) = delete;
    static bool active();
};

/// zsrkpr for a phase's volume, with the constants of the cubic of eosflag in force: a liquid
/// asked where the cubic has no liquid root, whose stand-in root zsrkpr gives for the K-values'
/// sake (status 2) at or below the covolume, as far above the critical temperature, takes the
/// cubic's one real root instead, a volume the fluid has; status 1 and Z 0 where none is found.
void zsrkprVolume(
    float* x, double T, double P, short phase, short eosflag, float* Z, short* status);

/// Logarithms of the fugacity coefficients at the root Z of the last zsrkpr; status 1 (all zero)
/// when Z <= B or B is 0.
void lnfugsrkpr(short eosflag, double Z, float* lnphi, short* status);

/// K-values phi_L / phi_V for the vapour y over the liquid x. status: 0 good; 1 vapour root, 2
/// liquid root not clean; 3, 4 vapour or liquid fugacity failed (ideal K-values returned); 5 the
/// two roots differ by less than 0.01. failedK false: a caller that replaces the K-values of
/// status 1 to 4 gets status 1 or 2 as soon as the roots decide it, with K as it was (the liquid's
/// fugacities are not formed then). liquidCritical: the pseudo-critical constants (Tc, Pc, omega)
/// of x as critical forms them, when the caller has them.
void ksrkpr(float* y,
            float* x,
            double T,
            double P,
            short eosflag,
            float* K,
            short* status,
            bool failedK = true,
            const float* liquidCritical = nullptr);

/// Enthalpy [Btu/lbmol]: ideal-gas enthalpy plus the departure of the phase.
void hsrkpr(float* x, double T, double P, short phase, short eosflag, double* H);

/// Entropy [Btu/(lbmol R)]: ideal-gas entropy at 14.696 psia plus the departure of the phase.
void ssrkpr(float* x, double T, double P, short phase, short eosflag, float* S);

/// T (da/dT) of the mixture of the last zsrkpr.
void tdadtx(float* x, double T, double* TdadT);

/// Roots of the SRK and Peng-Robinson cubics for the phase; Bout is B, adjusted for a pseudo-root.
void getzsrk(double A, double B, short phase, float* Bout, float* Z, short* status);
void getzpr(double A, double B, short phase, float* Bout, float* Z, short* status);

/// SRK fugacity coefficients with hydrogen-fluoride association.
void lnfugHFsrk(double Z, double nr, double nrz1, float* lnphi, short* status);

/// Compressibility of the SRK family with hydrogen-fluoride association.
void Solv_HF_Z(float* z,
               double T,
               double P,
               double A,
               double B,
               double bmix,
               short phase,
               double* Z,
               double* nr,
               double* z1,
               double* nrz1);

/// Counts the places where the kernel or the K-value dispatcher put a fixed value in place of an
/// equation-of-state result (a vapour root raised to its floor, K-values forced above the liquid's
/// pseudo-critical temperature, a failed root answered by Grayson-Streed K-values). A flash
/// compares the count before and after its last K evaluation: an answer that rests on such a value
/// is not reported as converged unless the flash verified it with the equation of state itself.
void noteCubicSubstitution(const char* what);
int cubicSubstitutionCount();
/// Puts the count back to an earlier value: for code that evaluates the kernel as a model of its
/// own (the SRK property-package server), whose substitutions are not the calling flash's.
void restoreCubicSubstitutionCount(int count);
const char* lastCubicSubstitution();

/// The cube root of x by the steps of the closed form of the double-precision roots: as precise
/// as the C library's cbrt (within a few units in the last place), without its calls to split
/// and rebuild the number.
double cubicCubeRoot(double x);

/// The outer real roots of Z^3 + c2 Z^2 + c1 Z + c0 = 0 as the double-precision evaluation takes
/// them: the one real root, or the largest and then the smallest of three, each polished to the
/// precision that the coefficients allow; returns their number (1 or 2).
int cubicOuterRoots(double c2, double c1, double c0, double* r);

/// Temperature-dependent terms of the cubic equation for the double-precision evaluation that the
/// flashes use to verify their answers (fugacities, stability, phase boundaries).
struct CubicTerms
{
    int n = 0;
    short eosflag = 0; ///< 0 SRK form, 1 Peng-Robinson form
    double T = 0.0;    ///< R
    double alpha[200]; ///< square root of alpha per component
    double covol[200]; ///< b_i [ft3/lbmol]
};

/// Whether the job's K-value model is a cubic equation of state with one-fluid mixing that the
/// double-precision evaluation reproduces (no association, no TSRK covolume rule, no free water,
/// no three-phase or electrolyte K-values). freeWaterAside admits a job that sets free water
/// aside: the equation then describes its vapour and the hydrocarbon liquid, not the free water.
bool cubicCheckAvailable(bool freeWaterAside = false);

/// Whether the job's interaction set describes the water a gas of amounts y (water at iw)
/// holds beside free water: every component of more than 1 % of the dry gas has an interaction
/// with water (a constant or temperature term, or one under regression). Where one has none the
/// equation's water fugacity coefficient in that gas is no measure (SRK's methane-water pair is 0
/// and its gas holds twice the published water at 2000 psia): the free-water correlation stands.
bool cubicDescribesGasWater(const double* y, int iw);

/// Fills the terms at T; false when the evaluation is not available.
bool cubicTermsAt(double T, CubicTerms& t, bool freeWaterAside = false);

/// The saturation pressure [psia] of component i alone at T [R] by the cubic equation in force
/// (the K-value model's family with its alpha), where its liquid's and its vapour's fugacities are
/// equal; 0 where it has none: at or above 0.99 of its critical temperature, a component of
/// hydrogen-fluoride association or one whose constants were not filled, or where the two roots
/// do not meet. The kernel's state (the last root's terms) is left as it was.
double cubicPureSaturationPressure(short i, double T);

/// ln phi, Z and the residual Gibbs energy sum x ln phi (/RT) of the normalised composition x at
/// (t.T, P). root: 1 the largest root, -1 the smallest, 0 the one of lower Gibbs energy. Returns
/// false when no root lies above B. nroots (optional) receives the number of real roots above B.
/// d (optional) receives the composition derivatives of ln phi at the root (below).
struct CubicDerivatives;
bool cubicLnPhi(const CubicTerms& t,
                const double* x,
                double P,
                int root,
                double* lnphi,
                double* Z,
                double* gres,
                int* nroots = nullptr,
                CubicDerivatives* d = nullptr);

/// cubicLnPhi of the m compositions x[k] at once (without derivatives), their results in
/// lnphi[k], Z[k], gres[k] and ok[k] (cubicLnPhi's return), each bit for bit what cubicLnPhi gives
/// for it alone. Up to four evaluations take their steps side by side, so that the processor runs
/// their chains of dependent operations together: three independent compositions (the trials of
/// a stability test's turn) cost about what one and a half evaluated one after the other do.
void cubicLnPhiSideBySide(const CubicTerms& t,
                          int m,
                          const double* const* x,
                          double P,
                          int root,
                          double* const* lnphi,
                          double* Z,
                          double* gres,
                          bool* ok);

/// The composition derivatives of ln phi of one phase at constant T and P in a factored form:
/// N d(ln phi_i)/d(n_j) = 1 + b_i p_j + p_i b_j + bb b_i b_j + q_i q_j / qq + aa a_ij, N the
/// total moles, b_i and a_ij the covolumes and attractions over RT/P and (RT)^2/P (Michelsen and
/// Mollerup, Thermodynamic Models, chapters 2 and 3). The matrix is formed only where it is
/// wanted (cubicDerivativeSum), so that a phase costs one pass over its components.
struct CubicDerivatives
{
    double p[200];
    double q[200];
    double bb = 0.0;
    double qq = 0.0;
    double aa = 0.0;
    /// When set, cubicLnPhi keeps only the point (A, B, Z and a_i below) and the derivatives are
    /// formed by cubicFormDerivatives where they turn out to be wanted (a Newton step that finds
    /// its point converged needs none).
    bool deferred = false;
    double A = 0.0;
    double B = 0.0;
    double Z = 0.0;
    double logRatio = 0.0; ///< ln((Z + d1 B) / (Z + d2 B)) of the root
    double ai[200];
};

/// The derivatives of the point that cubicLnPhi kept in d (deferred set), the same values that it
/// would have formed itself.
void cubicFormDerivatives(const CubicTerms& t, double P, CubicDerivatives& d);

/// H[a][c] += sum over the phases k of w_k (N d(ln phi_i)/d(n_j) - 1) of d_k, for i = idx[a] and
/// j = idx[c], c <= a (the lower triangle of the symmetric m x m matrix H, by rows): the
/// equation-of-state part of the Hessian of the Gibbs energy of a split, w_k the reciprocal
/// amount of phase k.
void cubicDerivativeSum(const CubicTerms& t,
                        double P,
                        const CubicDerivatives& d1,
                        double w1,
                        const CubicDerivatives& d2,
                        double w2,
                        const int* idx,
                        int m,
                        double* H);

/// Clears the kernel's state and the job's equation-of-state tables (job shut-down).
void ResetCubicEos();
