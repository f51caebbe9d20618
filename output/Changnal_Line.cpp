/*
 * Provides the curve visibility panel: it builds template 982 in code and paints its background
 * and three faces per toggle as registered bitmaps, so it needs no resource file.
 * RegisterCurvePanel must run before Create, because OnInitDialog loads those bitmaps by id. A
 * click flips a toggle and writes its state to the output's g_bCurveVisible entry. When the output
 * is not the selected one, the click then asks the owning page to refresh its graph.
 */
#include "output/Changnal_Line.h"

#include "controls/SkinPainters.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "pages/PanelSkins.h"
#include "platform/gui/Dc.h"
#include "platform/gui/DlgTemplate.h"

namespace {

CBitButton& ToggleOf(CChangnal_Line& panel, int nOutput)
{
    // DoDataExchange binds the array in reverse, so this returns the button of control
    // IDC_CURVE_FIRST + nOutput: output 0 gives element 9, bound to 2856 - 9 = 2847.
    return panel.m_btnCurve[CURVE_TOGGLES - 1 - nOutput];
}

UINT FaceOf(int nOutput, int nState)
{
    // Each output owns three consecutive ids, in the order off, hover, on: output 2 hovered is 984
    // + 6 + 1 = 991.
    return IDB_CURVE_TOGGLE_FIRST + 3 * nOutput + nState;
}

COLORREF ChannelColour(int nOutput)
{
    static const ARGB* const channels[CURVE_TOGGLES] = {
        &g_clrChannel1, &g_clrChannel2, &g_clrChannel3, &g_clrChannel4, &g_clrChannel5,
        &g_clrChannel6, &g_clrChannel7, &g_clrChannel8, &g_clrChannel9, &g_clrChannel10,
    };
    // nOutput must be 0..9. The ARGB value keeps red in bits 16..23, while RGB() puts red in the
    // low byte, so the channels are taken apart and rebuilt. Alpha is dropped.
    const ARGB clr = *channels[nOutput];
    return RGB((clr >> 16) & 0xFF, (clr >> 8) & 0xFF, clr & 0xFF);
}

enum ToggleFace { FACE_OFF = 0, FACE_HOVER = 1, FACE_ON = 2 };

// A toggle: the output's number beside a short stroke of its curve colour,
// dim while off, lit on a face edged in that colour while on.
void PaintToggle(CDC& dc, int cx, int cy, int nOutput, ToggleFace face)
{
    using namespace skin;
    const COLORREF clrChannel = ChannelColour(nOutput);
    // Fills the whole bitmap in the panel colour first, so the rounded corners of the face leave
    // no unpainted pixels.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    BoxStyle style{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 3.0, 30};
    if (face == FACE_HOVER)
        style = BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT, 1.0, 3.0, 46};
    else if (face == FACE_ON)
        style = BoxStyle{Mix(CLR_FACE_TOP, clrChannel, 0.30), Mix(CLR_FACE_BOTTOM, clrChannel, 0.18), clrChannel,
                         1.0, 3.0, 40};
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, style);
    // A small bend of curve, the graph's overlay in miniature.
    const int nAlpha = face == FACE_ON ? 255 : face == FACE_HOVER ? 200 : 120;
    Line(dc, 4, cy / 2.0 + 1.5, 8, cy / 2.0 + 1.5, 1.6, clrChannel, nAlpha);
    Line(dc, 8, cy / 2.0 + 1.5, 11, cy / 2.0 - 2.0, 1.6, clrChannel, nAlpha);
    Line(dc, 11, cy / 2.0 - 2.0, 14, cy / 2.0 + 1.5, 1.6, clrChannel, nAlpha);
    CString number;
    number.Format("%d", nOutput + 1);
    const COLORREF clrText = face == FACE_ON ? CLR_TEXT_HOVER : face == FACE_HOVER ? CLR_TEXT : CLR_TEXT_DIM;
    Label(dc, number, 15, 0, cx - 17, cy, 9.5, true, clrText);
}

// The card the toggles sit on, filling what the window shows of the
// larger picture.
void PaintBack(CDC& dc, int cx, int cy)
{
    // The bitmap is 46 x 222, but the card covers only the 40 x 170 that the window shows. The
    // rest stays in the body colour.
    dc.FillSolidRect(0, 0, cx, cy, skin::CLR_BODY_TOP);
    skin::PanelCard(dc, CURVE_PANEL_CX, CURVE_PANEL_CY, "");
}

} // namespace

void RegisterCurvePanel()
{
    // Wide enough for the two hidden toggles; the page sizes the panel.
    AfxDlgTemplate dlg(DLG_CHILD, 34, 85, "System", 10);
    // Toggles below NUM_OUTPUTS stack in one column, 10 DLUs apart. Later ones go hidden and
    // disabled into a second column from y 69, so toggle NUM_OUTPUTS sits at (18, 69).
    for (int n = 0; n < CURVE_TOGGLES; ++n) {
        const bool bShown = n < NUM_OUTPUTS;
        DWORD dwStyle = (n == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
        if (!bShown)
            dwStyle |= ITEM_HIDDEN | WS_DISABLED;
        const int x = bShown ? 3 : 18;
        const int y = bShown ? 4 + 10 * n : 69 + 8 * (n - NUM_OUTPUTS);
        dlg.Item({"BUTTON", "", IDC_CURVE_FIRST + n, dwStyle, x, y, 16, 7});
    }
    AfxRegisterDialog(IDD_CURVE_PANEL, dlg);
    // Every toggle gets its faces, the hidden ones too, because OnInitDialog sets bitmaps on all
    // ten.
    AfxRegisterBitmap(IDB_CURVE_PANEL_BACK, SKIN_CURVE_PANEL_CX, SKIN_CURVE_PANEL_CY, PaintBack);
    for (int n = 0; n < CURVE_TOGGLES; ++n)
        for (ToggleFace face : {FACE_OFF, FACE_HOVER, FACE_ON})
            AfxRegisterBitmap(FaceOf(n, face), SKIN_CURVE_TOGGLE_CX, SKIN_CURVE_TOGGLE_CY,
                              [n, face](CDC& dc, int cx, int cy) { PaintToggle(dc, cx, cy, n, face); });
}

IMPLEMENT_DYNAMIC(CChangnal_Line, CDialog)

BEGIN_MESSAGE_MAP(CChangnal_Line, CDialog)
    ON_WM_PAINT()
    ON_COMMAND_RANGE(IDC_CURVE_FIRST, IDC_CURVE_LAST, OnCurveToggle)
END_MESSAGE_MAP()

CChangnal_Line::CChangnal_Line(CWnd* pParent) : CDialog(IDD_CURVE_PANEL, pParent) {}

CChangnal_Line::~CChangnal_Line() = default;

BOOL CChangnal_Line::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_CURVE_PANEL, pParent);
}

void CChangnal_Line::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < CURVE_TOGGLES; ++i)
        DDX_Control(pDX, IDC_CURVE_LAST - i, m_btnCurve[i]);
}

BOOL CChangnal_Line::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBack.LoadBitmap(IDB_CURVE_PANEL_BACK);
    // Subclasses the ten buttons through DoDataExchange; SetBitmaps below acts on them, so it must
    // come after this.
    UpdateData(FALSE);
    for (int n = 0; n < CURVE_TOGGLES; ++n) {
        const UINT nOn = FaceOf(n, FACE_ON);
        // The on face serves pressed and all three checked states, so a visible curve keeps its
        // lit face while hovered.
        ToggleOf(*this, n).SetBitmaps(FaceOf(n, FACE_OFF), FaceOf(n, FACE_HOVER), nOn, nOn, nOn, nOn);
    }
    return TRUE;
}

void CChangnal_Line::OnPaint()
{
    CPaintDC dc(this);
    PaintPanelBackground(*this, dc, m_bmpBack);
}

void CChangnal_Line::OnCurveToggle(UINT nID)
{
    // n is 0..9 because the message map only routes ids IDC_CURVE_FIRST..IDC_CURVE_LAST here.
    const int n = static_cast<int>(nID) - IDC_CURVE_FIRST;
    CBitButton& toggle = ToggleOf(*this, n);
    // Takes the new state from the button's check, not from g_bCurveVisible, so the two agree only
    // while nothing else writes the flag.
    const BOOL bVisible = !toggle.GetCheck();
    toggle.SetCheck(bVisible);
    g_bCurveVisible[n] = bVisible;
    // The selected output is on the graph anyway; its flag counts once
    // another output is selected.
    if (n != g_nSelectedOutput && m_pOwner)
        m_pOwner->RefreshPage();
}
