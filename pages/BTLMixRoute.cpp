/*
 * Builds the mix sliders panel from the row table and lets the owner fill it. DoDataExchange binds
 * each row's label and slider by the table's ids. OnInitDialog then dresses every slider with the
 * panel's pictures on a 0..100 range, after which the owner writes rows through SetRow. Painting
 * draws the back bitmap loaded at construction. Row labels are drawn grey and transparent so that
 * back shows through them. The slider pictures are released when the window is destroyed.
 */
#include "pages/BTLMixRoute.h"

#include "pages/PanelSkins.h"
#include "pages/StripResources.h"

IMPLEMENT_DYNAMIC(CBTLMixRoute, CDialog)

namespace {

constexpr COLORREF CLR_LABEL = RGB(157, 159, 161);

// Scans all twelve rows and matches label ids only, so sliders and any other control keep the
// dialog's default colours.
bool IsRowLabel(int nID)
{
    for (const MixPanelRow& row : MIX_PANEL_ROW_TABLE)
        if (static_cast<int>(row.nLabel) == nID)
            return true;
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CBTLMixRoute, CDialog)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBTLMixRoute::CBTLMixRoute() : CDialog(IDD_MIX_PANEL, nullptr)
{
    // Loaded once at construction, before any window exists, and used by every OnPaint.
    m_bmpBack.LoadBitmap(IDB_MIX_PANEL_BACK);
}

CBTLMixRoute::~CBTLMixRoute() = default;

void CBTLMixRoute::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Row r binds to m_lblRow[r] and m_sliderRow[r], so SetRow's nRow follows the table's row
    // order, not the order of the ids.
    for (int row = 0; row < MIX_PANEL_ROWS; ++row) {
        DDX_Control(pDX, static_cast<int>(MIX_PANEL_ROW_TABLE[row].nLabel), m_lblRow[row]);
        DDX_Control(pDX, static_cast<int>(MIX_PANEL_ROW_TABLE[row].nSlider), m_sliderRow[row]);
    }
}

BOOL CBTLMixRoute::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CBitmapSlider& slider : m_sliderRow) {
        slider.SetBitmapChannel(IDB_MIX_PANEL_CHANNEL, IDB_MIX_PANEL_CHANNEL, FALSE, 0xFF000000, 0, 0);
        slider.SetBitmapThumb(IDB_MIX_PANEL_THUMB, IDB_MIX_PANEL_THUMB_ACTIVE, TRUE, 0xFF000000, 0, 0);
        // The range 0..100 matches the mix levels the owner writes through SetRow.
        slider.SetRange(0, 100, FALSE);
        slider.EnableMoveNotify(33);
        slider.SetMargin(6, 4, 1, 2);
        slider.SetVertical(FALSE);
    }
    return TRUE;
}

void CBTLMixRoute::FreeSliderBitmaps()
{
    for (CBitmapSlider& slider : m_sliderRow) {
        slider.SetBitmapChannel(0, 0, FALSE, 0xFF000000, 0, 0);
        slider.SetBitmapThumb(0, 0, FALSE, 0xFF000000, 0, 0);
    }
}

void CBTLMixRoute::SetRow(int nRow, LPCTSTR lpszText, int nPos)
{
    // Rows outside 0..11 are ignored, so a bad index never reaches the arrays.
    if (nRow < 0 || nRow >= MIX_PANEL_ROWS)
        return;
    m_lblRow[nRow].SetWindowText(lpszText);
    m_sliderRow[nRow].SetPos(nPos);
}

void CBTLMixRoute::OnDestroy()
{
    // Runs before the base OnDestroy, so the images are released on every teardown of the panel.
    FreeSliderBitmaps();
    CDialog::OnDestroy();
}

void CBTLMixRoute::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, m_bmpBack);
}

BOOL CBTLMixRoute::OnEraseBkgnd(CDC*)
{
    // Returning TRUE skips erasing and leaves all background drawing to OnPaint.
    return TRUE;
}

HBRUSH CBTLMixRoute::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && IsRowLabel(pWnd->GetDlgCtrlID())) {
        pDC->SetTextColor(CLR_LABEL);
        pDC->SetBkMode(TRANSPARENT);
        // The hollow brush and transparent mode let the painted back show behind the label text
        // instead of a solid fill.
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
