// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "analysis/map_check.h"

// The aimed bot on the shipped levels, seeds 1..100: wins and mean shots of a won play. Made by playing
// them with DifficultyRun; the analysis tests play level 1 again and compare.
const std::array<mapcheck::LevelFigures, 30> mapcheck::ShippedLevels{{
    {100, 15.11},   // 1
    {100, 24.82},   // 2
    {100, 38.67},   // 3
    {100, 10.12},   // 4
    {100, 12.79},   // 5
    {100, 24.95},   // 6
    {100, 48.64},   // 7
    {100, 14.51},   // 8
    {100, 12.75},   // 9
    {100, 32.14},   // 10
    {100, 42.14},   // 11
    {100, 62.36},   // 12
    {100, 16.56},   // 13
    {100, 25.37},   // 14
    {100, 32.03},   // 15
    {100, 38.19},   // 16
    {100, 39.14},   // 17
    {100, 50.25},   // 18
    {100, 47.29},   // 19
    {100, 59.71},   // 20
    {100, 59.97},   // 21
    {100, 72.64},   // 22
    {100, 75.53},   // 23
    {100, 116.49},  // 24
    {99, 109.81},   // 25
    {93, 108.46},   // 26
    {87, 152.15},   // 27
    {71, 158.73},   // 28
    {67, 186.82},   // 29
    {43, 155.67},   // 30
}};
