// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy model expert: proposes the models for the job's components and the
/// expected temperature and pressure range (form "KHEXP"), then opens the K-value command with
/// the proposal or switches the job to the electrolyte package.
#pragma once

/// The values of form "KHEXP": lowest and highest temperature [R], lowest and highest pressure
/// [psia], the coverage threshold and up to six excluded components (positions from 1).
struct KhExpertValues
{
    float v[11];
};

/// The model expert; ask 0 asks whether to use the electrolyte package, any other value shows
/// the recommendation.
void KH_expert(short ask);

/// True unless position + 1 is one of the six excluded positions.
bool is_component_kept(const KhExpertValues& values, int position);
