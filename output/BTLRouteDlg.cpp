/*
 * Builds the pair panel. It binds its controls to template ids, gives the marks, buttons and level
 * slider fixed images in OnInitDialog, and paints a background chosen by g_nLanguage.
 * DoDataExchange runs inside the base OnInitDialog, so the members are attached before any of them
 * is configured. After that, the page writes texts, checks and positions straight into the public
 * members, and SetLanguageTexts only replaces the input labels.
 */
#include "output/BTLRouteDlg.h"

#include "model/AppGlobals.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"

IMPLEMENT_DYNAMIC(CBTLRouteDlg, CDialog)

namespace {

// The labels use a darker grey than the level and delay texts.
constexpr COLORREF CLR_LABEL = RGB(105, 108, 105);
constexpr COLORREF CLR_TEXT = RGB(157, 159, 161);
constexpr int LABEL_FONT_SIZE = 13;

} // namespace

BEGIN_MESSAGE_MAP(CBTLRouteDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBTLRouteDlg::CBTLRouteDlg() : CDialog(IDD_PAIR_PANEL, nullptr) {}

CBTLRouteDlg::~CBTLRouteDlg() = default;

BOOL CBTLRouteDlg::Create(CWnd* pParentWnd)
{
    // The panel is made from the template registered as IDD_PAIR_PANEL, as a child of pParentWnd.
    return CDialog::Create(IDD_PAIR_PANEL, pParentWnd);
}

void CBTLRouteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAIR_UNIT, m_btnUnit);
    for (int i = 0; i < STRIP_INPUTS; ++i) {
        // The labels and marks are bound in the order of PAIR_INPUT_TABLE, so index i names the
        // same input in both arrays.
        DDX_Control(pDX, static_cast<int>(PAIR_INPUT_TABLE[i].nLabel), m_lblInput[i]);
        DDX_Control(pDX, static_cast<int>(PAIR_INPUT_TABLE[i].nMark), m_btnInput[i]);
    }
    DDX_Control(pDX, IDC_PAIR_LEVEL_TEXT, m_txtLevel);
    DDX_Control(pDX, IDC_PAIR_DELAY_TEXT, m_txtDelay);
    DDX_Control(pDX, IDC_PAIR_LEVEL_SLIDER, m_sliderLevel);
    DDX_Control(pDX, IDC_PAIR_PHASE, m_btnPhase);
    DDX_Control(pDX, IDC_PAIR_MUTE, m_btnMute);
    DDX_Control(pDX, IDC_PAIR_LINK, m_btnLink);
}

BOOL CBTLRouteDlg::OnInitDialog()
{
    // Runs DoDataExchange first, which attaches every control member used below.
    CDialog::OnInitDialog();
    for (CBitButton& mark : m_btnInput)
        mark.SetBitmaps(IDB_PAIR_MARK_OFF, IDB_PAIR_MARK_OFF, IDB_PAIR_MARK_OFF);
    m_btnPhase.SetBitmaps(IDB_PAIR_PHASE_ZH, IDB_PAIR_PHASE_ZH, IDB_PAIR_PHASE_ZH);
    m_btnMute.SetBitmaps(IDB_PAIR_MUTE_ON, IDB_PAIR_MUTE_ON, IDB_PAIR_MUTE_ON);
    m_btnLink.SetBitmaps(IDB_PAIR_LINK_ZH, IDB_PAIR_LINK_ZH, IDB_PAIR_LINK_ZH);

    m_sliderLevel.SetBitmapChannel(IDB_PAIR_CHANNEL, IDB_PAIR_CHANNEL, FALSE, 0xFF000000, 0, 0);
    m_sliderLevel.SetBitmapThumb(IDB_PAIR_THUMB, IDB_PAIR_THUMB_ACTIVE, FALSE, 0xFF000000, 0, 0);
    // The range 0..600 is set without redrawing, and the slider is then made vertical.
    m_sliderLevel.SetRange(0, 600, FALSE);
    m_sliderLevel.SetMargin(-1, 6, 8, 2);
    m_sliderLevel.SetVertical(TRUE);
    // Only the page moves the thumb: the panel never shows a level the
    // output does not have.
    m_sliderLevel.EnableWindow(FALSE);

    m_txtLevel.SetTextColor(CLR_TEXT);
    m_txtDelay.SetTextColor(CLR_TEXT);
    m_btnUnit.SetBitmaps(IDB_PAIR_UNIT_CM, IDB_PAIR_UNIT_CM, IDB_PAIR_UNIT_CM);
    for (CFontStatic& label : m_lblInput) {
        label.SetTextColor(CLR_LABEL);
        label.SetFontSize(LABEL_FONT_SIZE);
    }
    return TRUE;
}

void CBTLRouteDlg::SetLanguageTexts()
{
    for (int i = 0; i < STRIP_INPUTS; ++i)
        m_lblInput[i].SetText(g_nLanguage == 1 ? STRIP_INPUT_TABLE[i].lpszChinese : STRIP_INPUT_TABLE[i].lpszEnglish);
    // Repaints so that the background matches the new language.
    Invalidate();
}

void CBTLRouteDlg::OnPaint()
{
    CPaintDC dc(this);
    // The Chinese background is used only when the language is 1; every other language gets
    // m_bmpBack.
    PaintPanelBackground(*this, dc, g_nLanguage == 1 ? m_bmpBackZh : m_bmpBack);
}
