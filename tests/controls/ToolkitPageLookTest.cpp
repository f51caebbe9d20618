// A page of PNG buttons, transparent radios, a region skin button, a group
// box with a level lamp and filtered edits, and an owner-drawn list, written
// as a picture per language (TEST_OUTPUT_DIR, else the working folder) to
// look at. Images are made in code in the program's colours; the pages
// bring their own.

#include "ControlTestKit.h"

#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ChEnEdit.h"
#include "controls/ListCtrlCl.h"
#include "controls/ListFonts.h"
#include "controls/SLamp.h"
#include "controls/SxGroupBox.h"
#include "controls/xSkinButton.h"
#include "model/AppGlobals.h"
#include "platform/core/CodePage.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The page's palette: every face, skin, border and text colour drawn below is taken from these
// eight values, so the pictures show the program's own colours.
constexpr COLORREF PANEL = RGB(19, 22, 28);
constexpr COLORREF ACCENT = RGB(0, 186, 232);
constexpr COLORREF ACCENT_DIM = RGB(0, 104, 134);
constexpr COLORREF FACE = RGB(58, 66, 79);
constexpr COLORREF FACE_HOVER = RGB(46, 78, 98);
constexpr COLORREF BORDER = RGB(80, 90, 106);
constexpr COLORREF TEXT = RGB(214, 221, 230);
constexpr COLORREF TEXT_DIM = RGB(128, 138, 152);

// Ids no other test of the program uses: the resource table lives as long
// as the program.
enum : UINT { LOOK_PNG = 12000, LOOK_SKIN = 12100, LOOK_SKIN_DOWN, LOOK_SKIN_OVER, LOOK_SKIN_MASK };

// A PNG face: a box with cut corners and the label, transparent around it.
void RegisterFace(UINT nID, const char* lpszLabel, COLORREF crFace, COLORREF crText, COLORREF crEdge)
{
    // The label is copied into a std::string that the by-value lambda captures, so the painter
    // holds its own text rather than the caller's pointer.
    std::string label = lpszLabel;
    // The outline and the text are laid out from the cx and cy the painter receives, not from the
    // 64 and 24 given at registration.
    AfxRegisterPngPainter(nID, 64, 24, [=](CDC& dc, int cx, int cy) {
        CBrush brush(crFace);
        CPen pen(PS_SOLID, 1, crEdge);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CPen* pOldPen = dc.SelectObject(&pen);
        // Eight points trace the box with each corner cut by a 3-pixel diagonal; with cx = 64 the
        // top edge runs from x = 3 to x = 60 and then steps down to (63, 3).
        const POINT corners[] = {{3, 0}, {cx - 4, 0}, {cx - 1, 3}, {cx - 1, cy - 4}, {cx - 4, cy - 1}, {3, cy - 1}, {0, cy - 4}, {0, 3}};
        dc.Polygon(corners, 8);
        CFont font;
        // A negative height asks for a 12-pixel character height rather than cell height, in bold.
        font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        CFont* pOldFont = dc.SelectObject(&font);
        // A transparent background keeps the face colour under the letters instead of filling a
        // box behind them.
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(crText);
        CRect rc(0, 0, cx, cy);
        dc.DrawText(label.c_str(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The old font, brush and pen go back into the DC before the local GDI objects are
        // destroyed at the end of the lambda.
        dc.SelectObject(pOldFont);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    });
}

// The six looks of a channel button, standard and Chinese, and its disabled ones.
UINT RegisterChannelFaces(int nChannel)
{
    // Each channel takes a block of 14 ids: 0 to 5 standard looks, 6 to 11 Chinese looks, 12 and
    // 13 disabled. Channel 2 starts at 12000 + 28 = 12028, and channel 3 ends at 12055, below
    // LOOK_SKIN at 12100.
    UINT base = LOOK_PNG + static_cast<UINT>(nChannel) * 14;
    CString en, zh;
    // Labels are one-based, so channel 0 shows "CH1".
    en.Format("CH%d", nChannel + 1);
    zh.Format("\xE9\x80\x9A\xE9\x81\x93%d", nChannel + 1);  // 通道n
    const struct {
        COLORREF face, text, edge;
    } looks[] = {{FACE, TEXT, BORDER}, {FACE_HOVER, RGB(255, 255, 255), ACCENT}, {ACCENT_DIM, RGB(255, 255, 255), ACCENT},
                 {ACCENT_DIM, RGB(255, 255, 255), ACCENT}, {ACCENT, RGB(255, 255, 255), ACCENT}, {ACCENT, PANEL, ACCENT}};
    // Index i is the same look in both sets, so Chinese face base + 6 + i differs from standard
    // face base + i only in its label.
    for (UINT i = 0; i < 6; ++i) {
        RegisterFace(base + i, en, looks[i].face, looks[i].text, looks[i].edge);
        RegisterFace(base + 6 + i, zh, looks[i].face, looks[i].text, looks[i].edge);
    }
    // Both disabled faces use dimmed text and only the standard label. Build passes them to
    // SetDisabledPngImages as base + 12 and base + 13.
    RegisterFace(base + 12, en, RGB(34, 38, 46), TEXT_DIM, BORDER);
    RegisterFace(base + 13, en, RGB(34, 52, 62), TEXT_DIM, ACCENT_DIM);
    return base;
}

void RegisterSkins()
{
    // Three 124x32 skins for normal, down and over. Each is a flat fill with a 3-pixel accent
    // strip along rows cy - 3 to cy - 1.
    const std::pair<UINT, COLORREF> skins[] = {{LOOK_SKIN, FACE}, {LOOK_SKIN_DOWN, ACCENT_DIM}, {LOOK_SKIN_OVER, FACE_HOVER}};
    for (auto [id, cr] : skins)
        AfxRegisterBitmap(id, 124, 32, [cr](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, cr);
            dc.FillSolidRect(0, cy - 3, cx, 3, ACCENT);
        });
    // A capsule outline: the corners cut round.
    AfxRegisterBitmap(LOOK_SKIN_MASK, 124, 32, [](CDC& dc, int cx, int cy) {
        // The mask starts all white, which is the part the region leaves out; the black shapes
        // mark what stays.
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
        CBrush black(RGB(0, 0, 0));
        CBrush* pOld = dc.SelectObject(&black);
        // With NULL_PEN the ellipses get no outline, so the only colours in the mask are the black
        // fill and the white ground.
        dc.SelectStockObject(NULL_PEN);
        // Two circles of diameter cy sit at the ends, and a black band joins their centres; at
        // 124x32 the band spans x = 16 to x = 108.
        dc.Ellipse(0, 0, cy, cy);
        dc.Ellipse(cx - cy, 0, cx, cy);
        dc.FillSolidRect(cy / 2, 0, cx - cy, cy, RGB(0, 0, 0));
        dc.SelectObject(pOld);
    });
}

// One set of captions per language. The test indexes TEXTS by the same number it stores in
// g_nLanguage: 0, 1 or 2.
struct Texts {
    const char *group, *parametric, *graphic, *link, *reset, *no, *output, *linked;
};
// The order must match the language numbers and the names[] list in the test. The German reset
// literal is split after \xBC because a hex escape would otherwise take in the following c, which
// is a hex digit.
const Texts TEXTS[] = {
    {"Limiter", "Parametric", "Graphic", "Link", "Reset", "No.", "Output", "Link"},
    {"\xE9\x99\x90\xE5\xB9\x85\xE5\x99\xA8", "\xE5\x8F\x82\xE9\x87\x8F", "\xE5\x9B\xBE\xE7\xA4\xBA",
     "\xE8\x81\x94\xE8\xB0\x83", "\xE5\xA4\x8D\xE4\xBD\x8D", "\xE5\xBA\x8F\xE5\x8F\xB7", "\xE8\xBE\x93\xE5\x87\xBA",
     "\xE8\x81\x94\xE8\xB0\x83"},
    {"Begrenzer", "Parametrisch", "Grafisch", "Kopplung", "Zur\xC3\xBC" "cksetzen", "Nr.", "Ausgang", "Kopplung"},
};

// Holds the whole page as one painted parent; Build creates and sets up every child, and the test
// then pumps and renders the page.
class CToolkitPage : public CPaintedParent {
public:
    std::unique_ptr<CBtnPng> m_png[4];
    CButtonRadio m_radio[3];
    CxSkinButton m_skin;
    CSxGroupBox m_group;
    CSLamp m_lamp;
    CChEnEdit m_name;
    CPassWordEdit m_pass;
    CListCtrlCl m_list;
    // One font is shared by the radios and both edits. As a member it lives as long as the
    // controls that were given a pointer to it.
    CFont m_font;

    void Build(const Texts& t)
    {
        m_crBack = PANEL;
        CreateAt(0, 0, 560, 300);
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        for (int i = 0; i < 4; ++i) {
            auto& b = m_png[i];
            b = std::make_unique<CBtnPng>();
            // Buttons are 64x24, the face size, and sit 72 pixels apart: button i spans x = 20 +
            // 72i to 84 + 72i, so button 3 ends at 300. Control ids run from 3000 to 3003.
            CreateAttached(*b, "BUTTON", "", BS_PUSHBUTTON, CRect(20 + i * 72, 16, 84 + i * 72, 40), this, 3000 + i);
            // The channel's faces are registered before their ids are handed to the button.
            UINT base = RegisterChannelFaces(i);
            b->SetPngImages(base, base + 1, base + 2);
            b->SetCheckedPngImages(base + 3, base + 4, base + 5);
            b->SetChinesePngImages(base + 6, base + 7, base + 8, base + 9, base + 10, base + 11);
            b->SetDisabledPngImages(base + 12, base + 13);
            b->SetUserData(i);
        }
        // Buttons 0, 1 and 3 are put in the checked, hover and disabled looks. Button 2 is left
        // alone, so the slot the test reads from it depends only on the language.
        m_png[0]->SetCheck(TRUE);
        m_png[1]->SendMessage(WM_MOUSEHOVER);
        m_png[3]->EnableWindow(FALSE);

        const char* radios[] = {t.parametric, t.graphic, t.link};
        // WS_GROUP on the first radio starts a group of two radios; WS_GROUP on the check box
        // starts a new group, so the link box stays out of the radio pair.
        const DWORD styles[] = {BS_AUTORADIOBUTTON | WS_GROUP, BS_AUTORADIOBUTTON, BS_AUTOCHECKBOX | WS_GROUP};
        for (int i = 0; i < 3; ++i) {
            // Rows are 20 pixels apart and 18 high, at y = 12, 32 and 52.
            CreateAttached(m_radio[i], "BUTTON", radios[i], styles[i], CRect(316, 12 + i * 20, 424, 30 + i * 20), this,
                           3100 + i);
            m_radio[i].SetFont(&m_font);
            m_radio[i].SetTextColor(TEXT);
        }
        // Both the first radio and the link check box start checked, so the picture shows a
        // checked look of each kind.
        m_radio[0].SetCheck(BST_CHECKED);
        m_radio[2].SetCheck(BST_CHECKED);

        CreateAttached(m_skin, "BUTTON", t.reset, BS_PUSHBUTTON, CRect(428, 16, 552, 48), this, 3200);
        // The arguments are normal, down, over, no disabled skin, no focus skin, the mask, and
        // draw mode 0. Mode 0 sizes the button to the mask, as the skin tests check; the 124x32
        // rectangle already matches the 124x32 mask.
        m_skin.SetSkinBitmaps(LOOK_SKIN, LOOK_SKIN_DOWN, LOOK_SKIN_OVER, 0, 0, LOOK_SKIN_MASK, 0);
        m_skin.SetNormalTextColor(TEXT);

        // The group box spans 20 to 300 by 60 to 160, and the lamp and both edits are placed
        // inside it.
        CreateAttached(m_group, "BUTTON", t.group, BS_GROUPBOX, CRect(20, 60, 300, 160), this, 3300);
        m_group.SetFrameColors(BORDER, RGB(34, 38, 46), FALSE);
        m_group.SetTextColor(ACCENT, FALSE);
        CreateAttached(m_lamp, "STATIC", "", SS_LEFT, CRect(36, 88, 284, 100), this, 4800);
        m_lamp.InitLayout();
        m_lamp.SetLevel(0x27);
        CreateAttached(m_name, "EDIT", "", ES_AUTOHSCROLL, CRect(36, 112, 160, 132), this, 2726);
        m_name.SetFont(&m_font);
        m_name.LimitText(13);
        // The name edit is fed as if typed: two ASCII characters and two code points outside
        // ASCII, each as a WM_CHAR with a repeat count of 1. What it keeps depends on its filter
        // and shows in the picture.
        for (UINT ch : {static_cast<UINT>('a'), 0x4E2DU, 0x6587U, static_cast<UINT>('1')})
            m_name.SendMessage(WM_CHAR, ch, 1);
        CreateAttached(m_pass, "EDIT", "", ES_AUTOHSCROLL | ES_PASSWORD, CRect(170, 112, 284, 132), this, 2727);
        m_pass.SetFont(&m_font);
        // The password goes in through WM_CHAR one character at a time, the same way as typed
        // input, and ES_PASSWORD draws it masked.
        for (char ch : std::string("pw-12_x"))
            m_pass.SendMessage(WM_CHAR, static_cast<UINT>(ch), 1);

        CreateAttached(m_list, "SysListView32", "", LVS_REPORT | LVS_SHOWSELALWAYS, CRect(320, 80, 540, 280), this,
                       1100);
        m_list.SetBkColor(RGB(128, 128, 128));
        m_list.SetTextColor(RGB(255, 255, 255));
        m_list.SetRowHeight(18);
        m_list.InsertColumn(0, t.no, LVCFMT_CENTER, 50);
        m_list.InsertColumn(1, t.output, LVCFMT_CENTER, 90);
        m_list.InsertColumn(2, t.linked, LVCFMT_CENTER, 76);
        // Eight rows numbered from 1, with outputs "CH1" to "CH8".
        for (int i = 0; i < 8; ++i) {
            CString no, out;
            no.Format("%d", i + 1);
            out.Format("CH%d", i + 1);
            m_list.InsertItem(i, no);
            m_list.SetItemText(i, 1, out);
            // Only the first two rows carry "L" in the linked column.
            m_list.SetItemText(i, 2, i < 2 ? "L" : "");
        }
        // Row 2, output column ("CH3"), gets its own background, and row 4 is selected, so one
        // picture shows a per-cell colour, the selection and plain rows.
        m_list.SetCellBkColor(2, 1, ACCENT_DIM);
        m_list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    }
};

TEST(ToolkitPageLook, RendersInEachLanguage)
{
    // The system code page is saved, GBK is set for the whole run, and the saved page is put back
    // at the end. A failing EXPECT does not stop the test, so the restore still runs.
    UINT nSavedCodePage = GetSystemCodePage();
    SetSystemCodePage(CP_GBK);
    // Skins are registered once for all three pages. RegisterChannelFaces, in contrast, is called
    // again by every Build with the same ids.
    RegisterSkins();
    CFont chinese, latin;
    // Two list fonts with a 16-pixel cell height, one for Chinese text and one for Latin text.
    chinese.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "\xE5\xAE\x8B\xE4\xBD\x93");
    latin.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    // The fonts are passed by pointer. SetListFonts(nullptr, nullptr) at the end clears them
    // before the two CFont objects go out of scope.
    SetListFonts(&chinese, &latin);
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const char* names[] = {"toolkit_en.png", "toolkit_zh.png", "toolkit_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        // The language is set before the page is built, so Build, painting and the shown slot all
        // follow it.
        g_nLanguage = nLanguage;
        // A fresh page is made for each language and destroyed at the end of its iteration.
        CToolkitPage page;
        page.Build(TEXTS[nLanguage]);
        // Pending messages are pumped so the page has painted before it is rendered to a file.
        Pump();
        // Without TEST_OUTPUT_DIR the pictures go to the working folder.
        std::string path = std::string(dir ? dir : ".") + "/" + names[nLanguage];
        EXPECT_TRUE(page.RenderToImageFile(path.c_str())) << path;
        // What the language shows: the channel button's set and the list font.
        EXPECT_EQ(page.m_png[2]->GetShownSlot(), nLanguage == 1 ? CBtnPng::SLOT_ZH_NORMAL : CBtnPng::SLOT_NORMAL);
    }
    // The list fonts are cleared and the language is reset before the fonts and the saved code
    // page go out of scope.
    SetListFonts(nullptr, nullptr);
    g_nLanguage = 0;
    SetSystemCodePage(nSavedCodePage);
}

} // namespace
