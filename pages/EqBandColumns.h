#pragma once
// The 31 band columns both EQ pages show: per band a number label, the
// frequency, Q and gain fields with their spins, a gain slider and a BY
// button. The strip owns the controls, binds them to the page's ids, turns
// a control id back into its band, and applies a field's value to the band
// when it differs. The page says which band is edited, how an edit fans out
// to the channels linked to it and what it emphasises afterwards.

#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"

class CDataExchange;
class CFilter;

constexpr int EQ_BAND_COLUMNS = 31;

// A band field's row; the walk and the emphasis count them in this order.
enum EqBandRow { EQ_ROW_FREQ, EQ_ROW_Q, EQ_ROW_GAIN, EQ_ROWS };

// The page's id of band 0 in each kind of control; band b has that id + b.
struct EqBandIds {
    UINT nLabel;
    UINT nEdit[EQ_ROWS];
    UINT nSpin[EQ_ROWS];
    UINT nSlider;
    UINT nBypass;
};

// How a page dresses its columns: the fields' typed characters (0 the
// edit's own limit), the gain slider's pictures and left margin (band 0,
// the others), the band numbers' colour.
struct EqBandLook {
    int nTextLimit;
    UINT nChannel, nChannelActive;
    UINT nThumb, nThumbActive;
    // 0: the slider keeps its thumb when disabled.
    UINT nThumbDisabled;
    int nFirstMargin, nMargin;
    COLORREF clrLabel;
};

// Message-map entries of a row's 31 edits and 31 spins, both to one handler.
#define ON_EQ_BAND_ROW(nFirstEdit, nFirstSpin, memberFxn)                        \
    ON_COMMAND_RANGE(nFirstEdit, nFirstEdit + EQ_BAND_COLUMNS - 1, memberFxn) \
    ON_COMMAND_RANGE(nFirstSpin, nFirstSpin + EQ_BAND_COLUMNS - 1, memberFxn)

class IEqBandPage {
public:
    virtual ~IEqBandPage() = default;
    // Band nBand of the shown channel, fetched anew and kept as the page's
    // current band (m_pBand, m_pCurBand); null when none.
    virtual CFilter* BandToEdit(int nBand) = 0;
    // The band took nValue in the row: the channels linked to it follow.
    virtual void FanOutBand(int nBand, EqBandRow row, int nValue) = 0;
    // A band's gain changed: the whole EQ's bypass look follows.
    virtual void ShowEqBypassLook() = 0;
    // After a field's edit, changed or not: graph, number and field marked.
    virtual void EmphasiseBand(int nBand, EqBandRow row) = 0;
};

class CEqBandColumns {
public:
    CEqBandColumns(IEqBandPage& page, const EqBandIds& ids) : m_page(page), m_ids(ids) {}

    void DoDataExchange(CDataExchange* pDX);
    // Band nBand's fields bound to their spins and slider, and dressed.
    void SetupBand(int nBand, const EqBandLook& look);

    static bool IsBand(int nBand) { return nBand >= 0 && nBand < EQ_BAND_COLUMNS; }
    // Band of a row's edit or spin id (the spins' ids follow the edits').
    int BandOfCommand(UINT nID, EqBandRow row) const;
    // Row of a field's edit id among the first nBands bands, its band in
    // nBand; -1 for another id.
    int RowOfField(UINT nID, int& nBand, int nBands = EQ_BAND_COLUMNS) const;
    UINT FieldId(int nRow, int nBand) const { return m_ids.nEdit[nRow] + static_cast<UINT>(nBand); }
    CNumEdit& Field(int nRow, int nBand);

    // The field of a row's edit or spin id applied, as ApplyField.
    void ApplyCommand(UINT nID);
    // The row's spin value into the band when it differs (gain also moves
    // the slider and shows the bypass), the fan-out, then the emphasis.
    void ApplyField(int nBand, EqBandRow row);
    // The BY button and, bypassed, the gain field, spin and slider at flat.
    void ShowBandBypass(BOOL bBypassed, int nBand);

    CFontStatic m_lblBand[EQ_BAND_COLUMNS];
    CNumEdit m_editFreq[EQ_BAND_COLUMNS];
    CNumEdit m_editQ[EQ_BAND_COLUMNS];
    CNumEdit m_editGain[EQ_BAND_COLUMNS];
    CNumSpin m_spinFreq[EQ_BAND_COLUMNS];
    CNumSpin m_spinQ[EQ_BAND_COLUMNS];
    CNumSpin m_spinGain[EQ_BAND_COLUMNS];
    CBitmapSlider m_sliderGain[EQ_BAND_COLUMNS];
    CXPButton m_btnBypass[EQ_BAND_COLUMNS];

private:
    CNumSpin& Spin(int nRow, int nBand);

    IEqBandPage& m_page;
    EqBandIds m_ids;
};
