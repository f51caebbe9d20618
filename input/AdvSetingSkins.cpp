// The advanced settings dialog's template, backgrounds, button faces and
// speaker-type names (the source menu is the input page's). The template
// is laid out in pixels of the 660 x 334 background, which paints the group
// frames and labels the controls sit in.

#include "input/Adv_Seting.h"

#include "controls/SkinPainters.h"
#include "model/AppGlobals.h"
#include "pages/PanelSkins.h"
#include "platform/gui/Dc.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;

constexpr int BACK_CX = 660;
constexpr int BACK_CY = 334;
// IDB_BACK_EN is loaded when g_nLanguage is 0 and IDB_BACK_OTHER for every other language. Both
// are registered at BACK_CX by BACK_CY, and OnInitDialog sizes the window from bitmap 789.
constexpr UINT IDB_BACK_EN = 788;
constexpr UINT IDB_BACK_OTHER = 789;

// A rectangle given as left, top, width and height in background pixels. PaintBack draws a frame
// from it, and RegisterAdvancedDialog places controls relative to its x and y.
struct Box {
    int x, y, cx, cy;
};
// Group frames, and the label column and control column inside them.
constexpr Box MIXER{10, 8, 250, 124};
constexpr Box OPTIONS{10, 140, 250, 74};
constexpr Box NETWORK{10, 222, 250, 74};
constexpr Box LIMIT{270, 8, 380, 248};
constexpr Box AUX_EQ{270, 264, 380, 62};
// PaintBack and RegisterAdvancedDialog share LABEL_X and FIELD_X. A row's painted label and its
// control stay side by side only while both use these values.
constexpr int LABEL_X = 22;
constexpr int FIELD_X = 122;
constexpr int FIELD_CX = 120;
constexpr int ROW_CY = 20;
constexpr int LIMIT_LABEL_X = 492;
constexpr int LIMIT_FIELD_X = 560;
constexpr int LIMIT_FIELD_CX = 80;
// The painter's limiter labels and the template's four limiter pairs both index this array, so
// label i lines up with pair i.
constexpr int LIMIT_ROW_Y[4] = {166, 190, 214, 238};  // attack, release, dBu, Vpp

// One language's captions for PaintBack. Every member is painted, so each must point to a string.
struct Texts {
    LPCTSTR mixer, source, threshold, atten, release;
    LPCTSTR options, delay, noise;
    LPCTSTR network, ip, port;
    LPCTSTR limit, attack, limitRelease, level, voltage;
    LPCTSTR auxEq;
};
constexpr Texts EN_TEXTS{"Mixer", "Source", "Threshold", "Attenuation", "Release",
                         "Input option", "Music group delay", "Noise threshold",
                         "Network", "IP address", "Port",
                         "Output level limit", "Attack time", "Release time", "Level", "Voltage",
                         "Auxiliary EQ curve display"};
constexpr Texts ZH_TEXTS{"混音", "音源", "阈值", "衰减", "释放时间",
                         "输入选项", "音乐组延时", "噪声阈值",
                         "网络", "IP地址", "端口",
                         "输出电平限制", "启动时间", "释放时间", "电平", "电压",
                         "辅助EQ曲线显示"};

// Paints a group frame as a rounded panel. Its title is bold accent text along the top edge, inset
// 10 pixels on each side.
void Frame(CDC& dc, const Box& b, LPCTSTR lpszTitle)
{
    RoundBox(dc, b.x + 0.5, b.y + 0.5, b.cx, b.cy, BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 5.0, 16});
    Label(dc, lpszTitle, b.x + 10, b.y + 2, b.cx - 20, 18, 12.0, true, CLR_ACCENT, 0);
}

// Row labels are 100 pixels wide, which keeps them clear of the fields: a label at LABEL_X 22 ends
// at 122, which is FIELD_X.
void RowLabel(CDC& dc, int x, int y, LPCTSTR lpszText)
{
    Label(dc, lpszText, x, y, 100, ROW_CY, 12.0, false, CLR_TEXT_DIM, 0);
}

// Fills a vertical gradient one row at a time, from CLR_BODY_TOP at y 0 toward CLR_BODY_BOTTOM at
// the last row. It then paints every frame and row label over it.
void PaintBack(CDC& dc, int cx, int cy, const Texts& t)
{
    FillRows(dc, CRect(0, 0, cx, cy), [cy](int y) { return Mix(CLR_BODY_TOP, CLR_BODY_BOTTOM, y / double(cy)); });
    Frame(dc, MIXER, t.mixer);
    const LPCTSTR mixerRows[] = {t.source, t.threshold, t.atten, t.release};
    // Mixer rows are 24 pixels apart, starting 26 below the frame top: y = 34, 58, 82 and 106.
    // RegisterAdvancedDialog gives these same rows to the source button and to the threshold,
    // attenuation and release pairs.
    for (int i = 0; i < 4; ++i)
        RowLabel(dc, LABEL_X, MIXER.y + 26 + 24 * i, mixerRows[i]);
    Frame(dc, OPTIONS, t.options);
    RowLabel(dc, LABEL_X, OPTIONS.y + 24, t.delay);
    RowLabel(dc, LABEL_X, OPTIONS.y + 48, t.noise);
    Frame(dc, NETWORK, t.network);
    RowLabel(dc, LABEL_X, NETWORK.y + 24, t.ip);
    RowLabel(dc, LABEL_X, NETWORK.y + 48, t.port);
    Frame(dc, LIMIT, t.limit);
    const LPCTSTR limitRows[] = {t.attack, t.limitRelease, t.level, t.voltage};
    for (int i = 0; i < 4; ++i)
        RowLabel(dc, LIMIT_LABEL_X, LIMIT_ROW_Y[i], limitRows[i]);
    Frame(dc, AUX_EQ, t.auxEq);
}

// Draws one button state into a cx by cy bitmap. Looks 1 and 2 both get the accent border, only
// look 2 fills with CLR_ACCENT_DIM, and only look 0 keeps CLR_TEXT for the caption.
void PaintFace(CDC& dc, int cx, int cy, LPCTSTR lpszText, int nLook)
{
    // 0 normal, 1 hover, 2 pressed or checked, 3 disabled
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    const bool bLit = nLook == 2;
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1,
             BoxStyle{bLit ? CLR_ACCENT_DIM : nLook == 1 ? CLR_FACE_HOVER_TOP : CLR_FACE_TOP,
                      bLit ? CLR_ACCENT_DIM : nLook == 1 ? CLR_FACE_HOVER_BOTTOM : CLR_FACE_BOTTOM,
                      nLook == 1 || bLit ? CLR_ACCENT : CLR_FACE_BORDER, 1.0, 4.0, nLook == 3 ? 0 : 30});
    Label(dc, lpszText, 0, 0, cx, cy, 12.0, true, nLook == 3 ? CLR_TEXT_DIM : nLook ? CLR_TEXT_HOVER : CLR_TEXT);
}

// Registers one face bitmap per id, painted with the look at the same position in looks. The
// caption is copied into a CString captured by each lambda, so painting later doesn't depend on
// lpszText's storage.
void Faces(std::initializer_list<UINT> ids, int cx, int cy, LPCTSTR lpszText, std::initializer_list<int> looks)
{
    auto look = looks.begin();
    for (UINT nID : ids) {
        const CString text(lpszText);
        const int n = *look++;
        AfxRegisterBitmap(nID, cx, cy, [text, n](CDC& dc, int w, int h) { PaintFace(dc, w, h, text, n); });
    }
}

// Indexed by speaker type 0 to 24. Entry t becomes string 6200 + t here and 6300 + t in the
// Chinese table, so both tables must keep 25 entries in the same order.
constexpr LPCTSTR SPEAKER_NAMES_EN[25] = {
    "NULL",       "FL-Tweeter", "FL-Midrange", "FL-Woofer",  "FL-M && T",  "FL-M && WF", "FL-Full",
    "FR-Tweeter", "FR-Midrange", "FR-Woofer", "FR-M && T",  "FR-M && WF", "FR-Full",    "RL-Tweeter",
    "RL-Woofer",  "RL-Full",    "RR-Tweeter", "RR-Woofer",  "RR-Full",    "C-Tweeter",  "C-Woofer",
    "C-Full",     "L-Subwoofer", "R-Subwoofer", "Subwoofer"};
constexpr LPCTSTR SPEAKER_NAMES_ZH[25] = {
    "空",       "前置左高频", "前置左中频", "前置左低频", "前置左中高频", "前置左中低频", "前置左全频",
    "前置右高频", "前置右中频", "前置右低频", "前置右中高频", "前置右中低频", "前置右全频", "后置左高频",
    "后置左低频", "后置左全频", "后置右高频", "后置右低频", "后置右全频", "中置高频",   "中置低频",
    "中置全频",   "左超低频",   "右超低频",   "超低频"};

// Pixels of the background to the template's dialog units.
AfxDlgItem At(LPCTSTR lpszClass, UINT nID, DWORD dwStyle, int x, int y, int cx, int cy)
{
    // Horizontal units are the base width over 4 and vertical units the base height over 8, each
    // rounded by adding half the divisor. With a base width of 8, x = 122 becomes (488 + 4) / 8 =
    // 61.
    const CSize base = AfxGetDialogBaseUnits("Arial", 8);
    auto dx = [&](int px) { return (px * 4 + base.cx / 2) / base.cx; };
    auto dy = [&](int px) { return (px * 8 + base.cy / 2) / base.cy; };
    return {lpszClass, "", static_cast<int>(nID), dwStyle, dx(x), dy(y), dx(cx), dy(cy)};
}

} // namespace

// Builds and registers the dialog template, both backgrounds, every button face in both languages
// and the speaker-type strings. The dialog loads all of these by id, so this must run before the
// dialog is created.
void RegisterAdvancedDialog()
{
    constexpr DWORD EDIT = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
    // Spins start hidden; each one sits 8 pixels wide just right of its edit.
    constexpr DWORD SPIN = ITEM_HIDDEN | UDS_ARROWKEYS;
    constexpr DWORD FACE = BS_PUSHBUTTON | WS_TABSTOP;
    AfxDlgTemplate dlg(DLG_POPUP, 592, 207, "Arial", 8, "Advanced");
    // Places a pair's edit at x and its spin at x + cx, both one row high. The ids come from
    // ADV_PAIR_TABLE, the same rows DoDataExchange attaches.
    auto pair = [&](const NumericFieldRow& p, int x, int y, int cx) {
        dlg.Item(At("EDIT", p.nEdit, EDIT, x, y, cx, ROW_CY));
        dlg.Item(At("msctls_updown32", p.nSpin, SPIN, x + cx, y, 8, ROW_CY));
    };
    dlg.Item(At("BUTTON", IDC_ADV_SOURCE, FACE, FIELD_X, MIXER.y + 26, FIELD_CX, 22));
    // The combo lies hidden under the source button at the same spot. Its 80-pixel height is the
    // room for the dropped list.
    dlg.Item(At("COMBOBOX", IDC_ADV_SOURCE_COMBO, CBS_DROPDOWNLIST | ITEM_HIDDEN, FIELD_X, MIXER.y + 26, FIELD_CX, 80));
    pair(ADV_PAIR_TABLE[ADV_MIX_THRESHOLD], FIELD_X, MIXER.y + 50, FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_MIX_ATTEN], FIELD_X, MIXER.y + 74, FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_MIX_RELEASE], FIELD_X, MIXER.y + 98, FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_GROUP_DELAY], FIELD_X, OPTIONS.y + 24, FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_NOISE], FIELD_X, OPTIONS.y + 48, FIELD_CX);
    dlg.Item(At("SysIPAddress32", IDC_ADV_IP, WS_TABSTOP | WS_BORDER, FIELD_X, NETWORK.y + 24, FIELD_CX, ROW_CY));
    dlg.Item(At("EDIT", IDC_ADV_PORT, EDIT, FIELD_X, NETWORK.y + 48, 60, ROW_CY));
    // Apply sits 8 pixels right of the 60-pixel port edit at 122 + 60 + 8 = 190. It is 52 wide, so
    // it ends at 242, like the full-width fields.
    dlg.Item(At("BUTTON", IDC_ADV_APPLY, FACE, FIELD_X + 68, NETWORK.y + 48, 52, ROW_CY));
    dlg.Item(At("SysListView32", IDC_ADV_CHANNELS, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED |
                                                        WS_BORDER | WS_TABSTOP,
                LIMIT.x + 10, LIMIT.y + 26, 200, 212));
    // The curve spans y 34 to 158, just above the first limiter row at 166, and starts at the
    // limiter label column.
    dlg.Item(At("STATIC", IDC_ADV_CURVE, SS_NOTIFY, LIMIT_LABEL_X, LIMIT.y + 26, 148, 124));
    pair(ADV_PAIR_TABLE[ADV_LIMIT_ATTACK], LIMIT_FIELD_X, LIMIT_ROW_Y[0], LIMIT_FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_LIMIT_RELEASE], LIMIT_FIELD_X, LIMIT_ROW_Y[1], LIMIT_FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_LIMIT_DBU], LIMIT_FIELD_X, LIMIT_ROW_Y[2], LIMIT_FIELD_CX);
    pair(ADV_PAIR_TABLE[ADV_LIMIT_VPP], LIMIT_FIELD_X, LIMIT_ROW_Y[3], LIMIT_FIELD_CX);
    dlg.Item(At("BUTTON", IDC_ADV_LINE_SET, FACE, AUX_EQ.x + 12, AUX_EQ.y + 26, 100, 24));
    dlg.Item(At("STATIC", IDC_ADV_DESCRIPTION, SS_LEFT | ITEM_HIDDEN, AUX_EQ.x + 124, AUX_EQ.y + 20, 246, 38));
    dlg.Item(At("BUTTON", IDC_ADV_LOAD_DEFAULTS, FACE, 10, 304, 124, 24));
    dlg.Item(At("BUTTON", IDCANCEL, FACE, 144, 304, 116, 24));
    AfxRegisterDialog(IDD_ADVANCED, dlg);

    // Language 0 paints the English captions and every other language the Chinese ones; OnPaint
    // picks between the bitmaps the same way.
    AfxRegisterBitmap(IDB_BACK_EN, BACK_CX, BACK_CY, [](CDC& dc, int cx, int cy) { PaintBack(dc, cx, cy, EN_TEXTS); });
    AfxRegisterBitmap(IDB_BACK_OTHER, BACK_CX, BACK_CY,
                      [](CDC& dc, int cx, int cy) { PaintBack(dc, cx, cy, ZH_TEXTS); });
    // The EQ-curve faces have only the normal and lit looks. Apply and Load defaults also get
    // hover and disabled looks.
    Faces({704, 705}, 100, 24, "EQ curve", {0, 2});
    Faces({706, 707}, 100, 24, "EQ曲线", {0, 2});
    Faces({7200, 7201, 7202, 7203}, 52, 20, "Apply", {0, 1, 2, 3});
    Faces({7204, 7205, 7206, 7207}, 52, 20, "应用", {0, 1, 2, 3});
    Faces({7210, 7211, 7212, 7213}, 124, 24, "Load defaults", {0, 1, 2, 3});
    Faces({7214, 7215, 7216, 7217}, 124, 24, "恢复出厂设置", {0, 1, 2, 3});
    // Quit's ids are not in look order: 790 is normal, 792 is hover and 791 is pressed, matching
    // SetBitmaps(790, 792, 791).
    Faces({790, 792, 791}, 116, 24, "Quit", {0, 1, 2});
    Faces({793, 795, 794}, 116, 24, "退出", {0, 1, 2});
    const LPCTSTR sourcesEn[7] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
    const LPCTSTR sourcesZh[7] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
    // Each of the seven sources gets a normal face at base + s and a hover face at base + 10 + s.
    // The base is 3220 for English and 3200 otherwise, the same ids SetButtonImages picks from the
    // current source.
    for (UINT s = 0; s < 7; ++s) {
        Faces({3220 + s, 3230 + s}, FIELD_CX, 22, sourcesEn[s], {0, 1});
        Faces({3200 + s, 3210 + s}, FIELD_CX, 22, sourcesZh[s], {0, 1});
    }
    // Fills string ids 6200 to 6224 and 6300 to 6324. ShowChannelMapNames loads from these after
    // clamping the type to 0 to 24.
    for (UINT t = 0; t < 25; ++t) {
        AfxRegisterString(6200 + t, SPEAKER_NAMES_EN[t]);
        AfxRegisterString(6300 + t, SPEAKER_NAMES_ZH[t]);
    }
}

void CAdv_Seting::OnPaint()
{
    // The CPaintDC is created before the load, so the update region is validated even when the
    // bitmap is missing and nothing is drawn.
    CPaintDC dc(this);
    CBitmap bmp;
    if (!bmp.LoadBitmap(g_nLanguage == 0 ? IDB_BACK_EN : IDB_BACK_OTHER))
        return;
    PaintPanelBackground(*this, dc, bmp);
}
