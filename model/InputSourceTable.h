#pragma once
// Which sources the input mixer may use, by selected input and AUX mode.

#include "platform/core/WinTypes.h"

enum
{
    MIXER_SOURCE_SPDIF = 0,
    MIXER_SOURCE_HILEVEL = 1,
    MIXER_SOURCE_BLUETOOTH = 2,
    MIXER_SOURCE_AUX1 = 3,
    MIXER_SOURCE_AUX2 = 4,
    MIXER_SOURCE_AUX3 = 5,
    MIXER_SOURCE_OFF = 6,
};
constexpr int MIXER_SOURCE_COUNT = 7;

class CInputSourceTable
{
public:
    // Start values: source OFF, row 0 of table 0.
    void Init();
    // Copies row nRow (selected input) of table nTable (AUX mode 0..2) into
    // m_bAvailable; a row or table outside the tables keeps the current row.
    // Returns 1 when m_nSource is available, else sets it to OFF and returns 0.
    int SelectRow(int nRow, int nTable);

    int m_nSource = MIXER_SOURCE_OFF;
    int m_bAvailable[MIXER_SOURCE_COUNT] = {};
    int m_table0[6][MIXER_SOURCE_COUNT] = {};  // AUX mode 0: three AUX inputs
    int m_table1[5][MIXER_SOURCE_COUNT] = {};  // AUX mode 1
    int m_table2[4][MIXER_SOURCE_COUNT] = {};  // AUX mode 2
};

extern CInputSourceTable g_inputSourceTable;

// Nothing reads these marks; [0] = -1 and [1..8] = 0 after a reset.
extern int g_outputMarks[9];
void ResetOutputMarks();
