/*
 * Holds the mixer's current source and, per AUX mode, a table of which sources each selected input
 * allows. Init copies the constant tables in and starts at row 0 of table 0. SelectRow then copies
 * one row into m_bAvailable and drops the current source to OFF when that row does not allow it.
 * The output marks are a separate global reset to fixed values.
 */
#include "model/InputSourceTable.h"

#include <cstring>

CInputSourceTable g_inputSourceTable;
int g_outputMarks[9] = {};

namespace
{
// Columns: S/PDIF, Hi.Level, Bluetooth, AUX1, AUX2, AUX3, OFF.
constexpr int TABLE0[6][MIXER_SOURCE_COUNT] = {
    {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 1},
};
constexpr int TABLE1[5][MIXER_SOURCE_COUNT] = {
    {0, 1, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1},
};
constexpr int TABLE2[4][MIXER_SOURCE_COUNT] = {
    {0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1},
};
}  // namespace

void CInputSourceTable::Init()
{
    m_nSource = MIXER_SOURCE_OFF;
    std::memcpy(m_table0, TABLE0, sizeof(m_table0));
    std::memcpy(m_table1, TABLE1, sizeof(m_table1));
    std::memcpy(m_table2, TABLE2, sizeof(m_table2));
    std::memcpy(m_bAvailable, m_table0[0], sizeof(m_bAvailable));
}

int CInputSourceTable::SelectRow(int nRow, int nTable)
{
    const int* pRow = nullptr;
    if (nTable == 0 && nRow >= 0 && nRow < 6)
        pRow = m_table0[nRow];
    else if (nTable == 1 && nRow >= 0 && nRow < 5)
        pRow = m_table1[nRow];
    else if (nTable == 2 && nRow >= 0 && nRow < 4)
        pRow = m_table2[nRow];
    if (pRow)
        std::memcpy(m_bAvailable, pRow, sizeof(m_bAvailable));

    // For example, with source AUX1 (3), SelectRow(2, 0) loads {1,1,0,0,1,1,1}. AUX1 is not
    // allowed, so the source becomes OFF and the call returns 0.
    if (m_nSource >= 0 && m_nSource < MIXER_SOURCE_COUNT && m_bAvailable[m_nSource])
        return 1;
    m_nSource = MIXER_SOURCE_OFF;
    return 0;
}

void ResetOutputMarks()
{
    g_outputMarks[0] = -1;
    for (int i = 1; i < 9; ++i)
        g_outputMarks[i] = 0;
}
