// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The search models of the feedback controller: a Newton-Raphson search that alternates a
/// probe step and a secant step through the probe, and a secant search that first brackets a
/// sign change of the error and then keeps its steps within the bracket.
#pragma once

namespace vq4 {

struct ControllerData;
struct SearchPoint;

/// Search states kept in item 114.
enum SearchState : int
{
    SearchInitial = 0,
    SearchUp = 1,
    SearchDown = -1,
    SearchExploring = 2,
    SearchBracketed = 3,
    SearchAtBound = 4,
    SearchNewtonStep = 5,
    SearchProbe = 6,
};

/// Step results.
enum SearchStepCode : int
{
    SearchPastUpper = 4,
    SearchPastLower = 5,
    SearchNewValue = 6,
};

/// What the models read and change: tolerance, bounds, effective relative step, maximum change
/// as a fraction, the sign flag and the state.
struct SearchParams
{
    double tolerance = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    double relStep = 0.0;
    double maxChange = 0.0;
    int signFlag = 0;
    int state = 0;
    bool bounded() const { return lower != upper; }
};

class SearchModel
{
public:
    virtual ~SearchModel() = default;
    virtual double Step(SearchParams& p,
                        SearchPoint& current,
                        SearchPoint& previous,
                        SearchPoint& a,
                        SearchPoint& b) const;
};

class NewtonProbeModel : public SearchModel
{
public:
    double
    Step(SearchParams&, SearchPoint&, SearchPoint&, SearchPoint&, SearchPoint&) const override;
};

class NewtonStepModel : public SearchModel
{
public:
    double
    Step(SearchParams&, SearchPoint&, SearchPoint&, SearchPoint&, SearchPoint&) const override;
};

class SecantBracketModel : public SearchModel
{
public:
    double
    Step(SearchParams&, SearchPoint&, SearchPoint&, SearchPoint&, SearchPoint&) const override;
};

class SecantFalsePositionModel : public SearchModel
{
public:
    double
    Step(SearchParams&, SearchPoint&, SearchPoint&, SearchPoint&, SearchPoint&) const override;
};

/// A new value of the adjusted variable from the record's points and state (written back): 6
/// when a new current value was set, 5 (4) when it fell to -1e10 (rose to 1e10) or past.
int TakeSearchStep(ControllerData& record);

} // namespace vq4
