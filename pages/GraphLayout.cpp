/*
 * Derives the EQ graph's geometry from its rectangles. It gives the plot inside fixed margins,
 * grid-line and frequency-label x positions through FreqToPlotX, gain-step y positions, and
 * band-label alignment. These functions keep no state; the draw code calls them with the current
 * rectangles.
 */
#include "pages/GraphLayout.h"

#include "model/ValueTables.h"
#include "platform/gui/WinGdi.h"

namespace {

constexpr int GRID_FREQS[GRAPH_GRID_LINES] = {
    20,   30,   40,   50,   60,   70,   80,   90,   100,  200,  300,  400,   500,   600,
    700,  800,  900,  1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000,
};

struct FreqLabel {
    const char* text;
    int nFreq;
    int nOffset;  // x = X(f) + offset
};

constexpr FreqLabel FREQ_LABELS[] = {
    {"30", 30, -8},     {"40", 40, -8},     {"50", 50, -8},     {"70", 70, -8},     {"100", 100, -10},
    {"200", 200, -10},  {"300", 300, -10},  {"500", 500, -10},  {"700", 700, -10},  {"1K", 1000, -8},
    {"2K", 2000, -8},   {"3K", 3000, -8},   {"4K", 4000, -8},   {"5K", 5000, -8},   {"7K", 7000, -8},
    {"10K", 10000, -10}, {"20K", 20000, -15},
};

constexpr const char* MIDDLE_GAIN_LABELS[7] = {"+9", "+6", "+3", "0dB", "-3", "-6", "-9"};

} // namespace

// Margins are PLOT_MARGIN_X and PLOT_MARGIN_Y at left and top, 10 on the right and 20 at the
// bottom. A client smaller than these gives an empty plot, which DrawPlot skips.
CRect PlotRectOf(const CRect& rcClient)
{
    return CRect(rcClient.left + PLOT_MARGIN_X, rcClient.top + PLOT_MARGIN_Y, rcClient.right - 10,
                 rcClient.bottom - 20);
}

// Shifts a plot-relative x right by the left margin.
int GraphFreqX(int nFreq, int nPlotWidth)
{
    return FreqToPlotX(nFreq, nPlotWidth) + PLOT_MARGIN_X;
}

std::array<int, GRAPH_GRID_LINES> GridXOf(int nPlotWidth)
{
    std::array<int, GRAPH_GRID_LINES> x{};
    for (int i = 0; i < GRAPH_GRID_LINES; ++i)
        x[i] = GraphFreqX(GRID_FREQS[i], nPlotWidth);
    return x;
}

int GridY(const CRect& rcPlot, int k)
{
    // The step is computed as a double and then truncated. For example, a height of 250 with 8
    // steps gives 31.25 per step, so k = 3 yields top + 93.
    return rcPlot.top + static_cast<int>(rcPlot.Height() / static_cast<double>(GRAPH_GAIN_STEPS) * k);
}

std::vector<AxisLabel> GainAxisLabels(const CRect& rcClient, const CRect& rcPlot)
{
    const int H = rcPlot.Height();
    std::vector<AxisLabel> labels{{"+12", 6, rcClient.top + 5}};
    for (int k = 1; k <= 7; ++k)
        labels.push_back({MIDDLE_GAIN_LABELS[k - 1], 6, H / GRAPH_GAIN_STEPS * k + 3});
    labels.push_back({"-12", 6, H});
    return labels;
}

std::vector<AxisLabel> FreqAxisLabels(const CRect& rcPlot)
{
    const int W = rcPlot.Width();
    // "20" sits at a fixed x of 30. Each other label is shifted left of its frequency's x by the
    // table's offset.
    std::vector<AxisLabel> labels{{"20", 30, rcPlot.bottom}};
    for (const FreqLabel& l : FREQ_LABELS)
        labels.push_back({l.text, GraphFreqX(l.nFreq, W) + l.nOffset, rcPlot.bottom});
    return labels;
}

UINT BandLabelFormat(const CRect& rcHandle, int nPlotRight, int nFreq)
{
    UINT nAlign = DT_LEFT;
    // Handles at the plot's right edge and frequencies of 20000 and above are left-aligned.
    // Frequencies of 20 and below are right-aligned, and the rest centred.
    if (rcHandle.right == nPlotRight)
        nAlign = DT_LEFT;
    else if (nFreq <= 20)
        nAlign = DT_RIGHT;
    else if (nFreq < 20000)
        nAlign = DT_CENTER;
    return nAlign | DT_TOP | DT_SINGLELINE;
}
