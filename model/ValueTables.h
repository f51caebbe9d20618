#pragma once
// Fixed numeric vocabulary of the parameter model: the frequency grid, the
// bandwidth-to-Q table, default band frequencies, gain and bandwidth codings,
// plot mappings of the EQ graphs, delay units and text fields of the device
// image. Everything runs on the caller's thread; no state beyond the globals.

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

constexpr int FREQ_POINTS = 241;       // grid points of every response curve
constexpr int FREQ_INDEX_1000HZ = 136;
constexpr int Q_POINTS = 296;          // bandwidth indexes 0..295
constexpr int BANDWIDTH_INDEX_MAX = Q_POINTS - 1;

// 1/24 octave apart from 19.7 Hz to 20000 Hz, entry 136 = 1000 Hz.
extern const double g_freqTable[FREQ_POINTS];
// Entry i with i clamped to the grid, except that any i below 0 reads the 0.0
// that stands before entry 0 (a downward frequency step from entry 0).
double FreqTableEntry(int i);

// Q of a bandwidth of 0.05 + 0.01 * i octaves, descending.
extern const double g_qTable[Q_POINTS];

extern const int g_outputBandFreqs[31];
extern const int g_peqDefaultFreqs[15];
extern const int g_effectBandFreqs[3];

// Serial port name to open; "NULL" until something chooses one.
extern CString g_strSerialPort;

// Codings of an EQ band. Gain code 0..400 is -20..+20 dB, 200 is 0 dB.
constexpr int GAIN_CODE_MIN = 0;
constexpr int GAIN_CODE_MAX = 400;
constexpr int GAIN_CODE_0DB = 200;
int GainToCode(double dB);
double CodeToGain(int code);
int BandwidthToIndex(double octaves);
double IndexToBandwidth(int index);
// g_qTable entry of a bandwidth index clamped to 0..295.
double QOfBandwidthIndex(int index);

int FreqToTableIndex(double hz);
int QToBandwidthIndex(double q);

// Plot mappings; coordinates are plot coordinates (callers add 40 to x and
// 10 to y for drawing).
constexpr int PLOT_MARGIN_X = 40;
constexpr int PLOT_MARGIN_Y = 10;
int GainToPlotY(double dB, int height);
float GainToPlotYF(double dB, int height);
int FreqToPlotX(double hz, int width);
float FreqToPlotXF(double hz, int width);
// The same for point i of g_freqTable, from its logarithm taken once:
// curves are laid out by the thousand at start-up.
int FreqPointToPlotX(int i, int width);
float FreqPointToPlotXF(int i, int width);
// Before the plot has a size (width < 3, height 0) these return 20 Hz and 0 dB.
int PlotXToFreq(int x, int width);
double PlotYToGain(int y, int height);
double FilterLog10(double v);

// Delay: samples at 48 kHz, 0..960.
constexpr int DELAY_MAX_SAMPLES = 960;
constexpr double DELAY_MS_PER_SAMPLE = 0.020833333333333332;
int DelayStepCm(int value, int step);
int DelayStepInch(int value, int step);

// Text fields of the device image. Lengths count bytes of the system code
// page, so a Chinese character counts two.
CString CharsToString(const char* src, int n);
CString CharsToStringFull(const char* src, int n);
// Writes the text and NUL fill, n bytes in all, when it is shorter than n.
// Otherwise writes nothing, posts the "length" notice for the GUI thread and
// returns FALSE; safe to call from the I/O worker.
BOOL StringToChars(char* dst, int n, const CString& text);
BOOL StringToCharsPad(char* dst, const CString& text, int n);
BOOL IsBlankString(const CString& text);
BOOL IsPresetNameUsed(int skip, const char* name, BOOL bStored, int len);

// Compressor ratio snapping: above 11 only values ending in 1 or 6, at most 191.
int SnapRatio(int v);
int SnapRatioAlt(int v);
