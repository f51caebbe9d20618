/*
 * Wires the 31 EQ band columns to the page's control ids and moves values from a column's spins
 * into the band model. Every kind of control has band 0's id plus the band index, so
 * DoDataExchange, BandOfCommand, RowOfField and ApplyCommand all recover a band by subtraction.
 * SetupBand runs per band after the controls are bound. It ties each field to its spin, adds the
 * slider to the gain field only, and dresses the controls. ApplyField takes the spin's position as
 * the value and writes it to the band only when it differs; the page then fans it out and
 * emphasises the band.
 */
#include "pages/EqBandColumns.h"

#include "controls/SharedFonts.h"
#include "model/Filter.h"
#include "model/ValueTables.h"
#include "pages/EqPageSkinIds.h"
#include "pages/NumericField.h"
#include "platform/gui/Dialog.h"

#include <algorithm>

namespace {

// The 240 travel equals the span of the gain codes 80..320 (320 - 80 = 240), one step per code.
constexpr int GAIN_TRAVEL = 240;
// Slider value type of the band gain: code 80..320 on the 0..240 travel.
constexpr int SLIDER_TYPE_GAIN = 10;

// Frequency, Q and gain of a band.
constexpr NumericField BAND_FIELDS[EQ_ROWS] = {
    {NUM_TYPE_INT, 0.0, 0.0, "", 20, 20000, 0},
    {NUM_TYPE_Q, 0.0, 0.0, "", 0, BANDWIDTH_INDEX_MAX, 0},
    {NUM_TYPE_DB, 0.1, 20.0, "", 80, 320, 0},
};

// Reads the band in the same units its row's spin holds, so ApplyField can compare the two
// directly; any row past Q counts as gain.
int ValueOf(const CFilter& band, EqBandRow row)
{
    switch (row) {
    case EQ_ROW_FREQ:
        return band.GetFrequency();
    case EQ_ROW_Q:
        return band.GetBandwidthIndex();
    default:
        return band.GetGainCode();
    }
}

// Uses the same row mapping as ValueOf, with gain as the default.
void SetValue(CFilter& band, EqBandRow row, int nValue)
{
    switch (row) {
    case EQ_ROW_FREQ:
        band.SetFrequency(nValue, TRUE);
        break;
    case EQ_ROW_Q:
        band.SetBandwidthIndex(nValue);
        break;
    default:
        band.SetGainCode(nValue);
        break;
    }
}

} // namespace

void CEqBandColumns::DoDataExchange(CDataExchange* pDX)
{
    // Ids are the base id plus i, so the page must give all 31 columns of one kind consecutive
    // ids.
    for (int i = 0; i < EQ_BAND_COLUMNS; ++i) {
        DDX_Control(pDX, static_cast<int>(m_ids.nLabel) + i, m_lblBand[i]);
        for (int r = 0; r < EQ_ROWS; ++r) {
            DDX_Control(pDX, static_cast<int>(m_ids.nSpin[r]) + i, Spin(r, i));
            DDX_Control(pDX, static_cast<int>(m_ids.nEdit[r]) + i, Field(r, i));
        }
        DDX_Control(pDX, static_cast<int>(m_ids.nSlider) + i, m_sliderGain[i]);
        DDX_Control(pDX, static_cast<int>(m_ids.nBypass) + i, m_btnBypass[i]);
    }
}

void CEqBandColumns::SetupBand(int nBand, const EqBandLook& look)
{
    CBitmapSlider& slider = m_sliderGain[nBand];
    for (int r = 0; r < EQ_ROWS; ++r) {
        // Copied per row, so the look's text limit is set without touching the shared table.
        NumericField field = BAND_FIELDS[r];
        field.nTextLimit = look.nTextLimit;
        // Only the gain row gets the slider, so slider moves reach the gain field alone.
        BindNumericField(field, Field(r, nBand), Spin(r, nBand), r == EQ_ROW_GAIN ? &slider : nullptr);
        Field(r, nBand).SetFont(&g_fontArial12);
    }
    slider.SetBitmapChannel(look.nChannel, look.nChannelActive, FALSE);
    slider.SetBitmapThumb(look.nThumb, look.nThumbActive, TRUE);
    if (look.nThumbDisabled)
        slider.SetBitmapThumbDisabled(look.nThumbDisabled);
    slider.SetRange(0, GAIN_TRAVEL);
    slider.EnableMoveNotify(1);
    // Band 0 takes its own left margin; bands 1..30 share nMargin.
    slider.SetMargin(nBand == 0 ? look.nFirstMargin : look.nMargin, 1, 1, 1);
    slider.SetValueType(SLIDER_TYPE_GAIN);

    m_lblBand[nBand].SetFont("", 14, look.clrLabel, 1);
    m_btnBypass[nBand].SetBitmaps(IDB_BYPASS_ON, IDB_BYPASS_ON_HOVER, IDB_BYPASS_ON_HOVER, IDB_BYPASS_OFF,
                                  IDB_BYPASS_OFF_HOVER, IDB_BYPASS_OFF_HOVER);
    m_btnBypass[nBand].EnableMoveNotify(1);
}

int CEqBandColumns::BandOfCommand(UINT nID, EqBandRow row) const
{
    const UINT nSpin = m_ids.nSpin[row];
    // Spin ids lie above the edit ids. With edits from 1000 and spins from 1031, id 1033 gives
    // 1033 - 1031 = 2, and id 1002 gives 1002 - 1000 = 2. The result is not range-checked.
    return static_cast<int>(nID >= nSpin ? nID - nSpin : nID - m_ids.nEdit[row]);
}

int CEqBandColumns::RowOfField(UINT nID, int& nBand, int nBands) const
{
    for (int r = 0; r < EQ_ROWS; ++r) {
        // Only the first nBands bands count. Any other id returns -1 and leaves nBand unchanged.
        if (nID >= m_ids.nEdit[r] && nID < m_ids.nEdit[r] + static_cast<UINT>(nBands)) {
            nBand = static_cast<int>(nID - m_ids.nEdit[r]);
            return r;
        }
    }
    return -1;
}

CNumEdit& CEqBandColumns::Field(int nRow, int nBand)
{
    // The row is clamped to 0..2, so an out-of-range row falls on frequency or gain; the caller
    // must keep nBand within 0..30.
    CNumEdit* rows[EQ_ROWS] = {m_editFreq, m_editQ, m_editGain};
    return rows[std::clamp(nRow, 0, EQ_ROWS - 1)][nBand];
}

CNumSpin& CEqBandColumns::Spin(int nRow, int nBand)
{
    CNumSpin* rows[EQ_ROWS] = {m_spinFreq, m_spinQ, m_spinGain};
    return rows[std::clamp(nRow, 0, EQ_ROWS - 1)][nBand];
}

void CEqBandColumns::ApplyField(int nBand, EqBandRow row)
{
    // A band outside 0..30, or a null band from the page, ends the call with nothing applied or
    // emphasised.
    CFilter* pBand = IsBand(nBand) ? m_page.BandToEdit(nBand) : nullptr;
    if (!pBand)
        return;
    // The spin's position is the applied value; the edit's text is not read here.
    const int nValue = Spin(row, nBand).GetPos();
    // The slider follows the gain even when the band already holds that value.
    if (row == EQ_ROW_GAIN)
        m_sliderGain[nBand].SetValue(nValue);
    if (ValueOf(*pBand, row) != nValue) {
        SetValue(*pBand, row, nValue);
        // Checked after the write, so the BY button reflects the new gain; when it shows bypassed,
        // the gain controls are also set to 0 dB.
        if (row == EQ_ROW_GAIN)
            ShowBandBypass(pBand->IsFlatOrBypassed(), nBand);
        // Fan-out happens only on a change, so re-entering an unchanged value never rewrites the
        // linked channels.
        m_page.FanOutBand(nBand, row, nValue);
        if (row == EQ_ROW_GAIN)
            m_page.ShowEqBypassLook();
    }
    m_page.EmphasiseBand(nBand, row);
}

void CEqBandColumns::ApplyCommand(UINT nID)
{
    for (int r = 0; r < EQ_ROWS; ++r) {
        // A row's edits and spins both lead to ApplyField, which takes the band as the id minus
        // the first id of the matching range.
        for (UINT nFirst : {m_ids.nEdit[r], m_ids.nSpin[r]}) {
            // An id outside all six ranges does nothing.
            if (nID >= nFirst && nID < nFirst + EQ_BAND_COLUMNS) {
                ApplyField(static_cast<int>(nID - nFirst), static_cast<EqBandRow>(r));
                return;
            }
        }
    }
}

void CEqBandColumns::ShowBandBypass(BOOL bBypassed, int nBand)
{
    if (!IsBand(nBand))
        return;
    m_btnBypass[nBand].SetCheck(bBypassed);
    // Un-bypassing only unchecks the button; the gain field, spin and slider are left as they are.
    if (!bBypassed)
        return;
    // A bypassed band's gain shows 0.0 dB.
    m_editGain[nBand].SetWindowText("0.0");
    // The spin and slider take the 0 dB code and the edit its text, so all three agree without
    // going through the band.
    m_spinGain[nBand].SetPos(GAIN_CODE_0DB);
    m_sliderGain[nBand].SetValue(GAIN_CODE_0DB);
}
