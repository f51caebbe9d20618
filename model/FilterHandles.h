#pragma once
// Geometry of the handles a filter shows on an EQ graph and the rules that
// turn a dragged handle into new settings. The placement and drag operations
// are members of CFilter (defined in FilterHandles.cpp); the pure rules are
// here so that they can be checked on their own.

constexpr int HANDLE_SIZE = 16;       // main handle, pixels
constexpr int BW_HANDLE_HALF = 4;     // bandwidth handles are 8 by 8
constexpr int HANDLE_MIN_FREQ = 20;   // lowest frequency placed on the log axis

// Crossover range modes (CFilter::m_nRangeMode).
constexpr int RANGE_MODE_EFFECT = 8;
constexpr int RANGE_MODE_HPF_9 = 9;
constexpr int RANGE_MODE_HPF_10 = 10;
constexpr int RANGE_MODE_HPF_TWEETER = 11;
constexpr int RANGE_MODE_DEFAULT = 12;

// The frequency a crossover filter of type nType (3 high-pass, 4 low-pass)
// takes when dragged to frequency f, given the channel's other crossover
// frequency as limit.
int CrossoverDragTarget(int nRangeMode, int nType, int f, int limit);
