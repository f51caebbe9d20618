#pragma once
// Where the EQ graph puts its plot, grid and axis labels, and how it aligns a
// band's label in its handle box: arithmetic over the client rectangle and the
// model's plot mapping, no drawing.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <vector>

constexpr int GRAPH_GRID_LINES = 27;   // 20, 30 .. 100, 200 .. 1000, 2000 .. 10000 Hz
constexpr int GRAPH_GAIN_STEPS = 8;    // horizontal lines every eighth of the plot

// The plot inside the client area: 40 pixels in on the left, 10 at the top
// and the right, 20 at the bottom.
CRect PlotRectOf(const CRect& rcClient);
// Client x of a frequency on a plot nPlotWidth wide.
int GraphFreqX(int nFreq, int nPlotWidth);
// Client x of the 27 vertical grid frequencies.
std::array<int, GRAPH_GRID_LINES> GridXOf(int nPlotWidth);
// Client y of horizontal grid line k (1 .. 8, 8 on the bottom edge).
int GridY(const CRect& rcPlot, int k);

struct AxisLabel {
    const char* text;
    int x;
    int y;
};
// "+12" .. "-12" down the left edge.
std::vector<AxisLabel> GainAxisLabels(const CRect& rcClient, const CRect& rcPlot);
// "20" .. "20K" along the plot's bottom.
std::vector<AxisLabel> FreqAxisLabels(const CRect& rcPlot);

// DrawText format of a band's label in its handle box: left when the box
// ends on the plot's right edge, right at 20 Hz or below, centred below
// 20 kHz, else left; always top-aligned on one line.
UINT BandLabelFormat(const CRect& rcHandle, int nPlotRight, int nFreq);
