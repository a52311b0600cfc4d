// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heat exchanger (unit type 7): this engine's exchanger pass with the
/// previous engine's own rating solver for a given area and overall coefficient and its own
/// solver of the outlet temperature difference. Units R, psia, Btu/h, ft2, Btu/(h ft2 R).
#pragma once

namespace vq4 {

/// The unit operation of unit type 7 on the loaded working set; status in uspec[0].
void old_heatex();

/// The rating: the outlet state of both sides whose duty equals U A N F LMTD. t1 is the start
/// value of side 1's outlet temperature; a positive vf1 or vf2 makes that side's outlet vapour
/// fraction the iteration variable. On return the outlets hold the last flashed state and
/// infeasible is 1 when the rating cannot be met. Failure: 665 in uspec[0].
void hx_rating(short config,
               float p1,
               float& p2,
               double u,
               double area,
               double nshell,
               double npass,
               double ntube,
               float& t1,
               float& t2,
               float& h1,
               float& h2,
               float& vf1,
               float& vf2,
               float& q,
               short& infeasible);

/// Side 1's outlet temperature at which it leaves dt above side 2's outlet (side 2 by the energy
/// balance). Failure: 1354 in uspec[0].
void hx_spec_outlet_dt(double dt,
                       double p1,
                       double p2,
                       float& t1,
                       float& t2,
                       float& h1,
                       float& h2,
                       float& vf1,
                       float& vf2,
                       float& q);

/// Side 2's outlet temperature between lo and hi at which F LMTD equals m for side 1 leaving at
/// t1; 0 when found, 1 when m cannot be reached (t2 then the nearer end).
short hx_solve_t2(double t1in,
                  double t2in,
                  double t1,
                  double m,
                  double nshell,
                  double npass,
                  double ntube,
                  float& t2,
                  double hi,
                  double lo);

} // namespace vq4
