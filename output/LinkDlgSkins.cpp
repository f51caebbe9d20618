// The link-group editor's template and faces: the output page's dark
// panel behind two light lists, the buttons as raised faces with their
// captions per language.

#include "output/LinkDlgSkinIds.h"
#include "output/Link_Dlg.h"

#include "controls/SkinPainters.h"
#include "output/OutRoute_Dlg.h"
#include "pages/PanelSkins.h"
#include "platform/gui/Dc.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;

// Buttons, in dialog units of the template's font; the faces are drawn
// for the pixels these give.
constexpr int BUTTON_X = 115;
constexpr int BUTTON_CX = 47;
constexpr int BUTTON_CY = 13;
// Faces for the join, add and undo buttons; the OK button has its own smaller button and face
// sizes below.
constexpr int FACE_CX = 82;
constexpr int FACE_CY = 22;
constexpr int OK_CX = 29;
constexpr int OK_CY = 12;
constexpr int OK_FACE_CX = 50;
constexpr int OK_FACE_CY = 20;

// Paints one face into a cx by cy bitmap. The panel colour goes first so the corners outside the
// rounded box match the dark panel, then the box and the caption over the whole face. bHover
// switches to the hover colours and the accent border.
void PaintFace(CDC& dc, int cx, int cy, LPCTSTR lpszText, bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1,
             BoxStyle{bHover ? CLR_FACE_HOVER_TOP : CLR_FACE_TOP, bHover ? CLR_FACE_HOVER_BOTTOM : CLR_FACE_BOTTOM,
                      bHover ? CLR_ACCENT : CLR_FACE_BORDER, 1.0, 4.0, 30});
    Label(dc, lpszText, 0, 0, cx, cy, 12.0, true, bHover ? CLR_TEXT_HOVER : CLR_TEXT);
}

// Registers the normal and hover faces under their two IDs. Each painter lambda captures its own
// copy of the caption, so the text need not outlive this call.
void RegisterFace(UINT nID, UINT nHoverID, int cx, int cy, LPCTSTR lpszText)
{
    const CString text(lpszText);
    AfxRegisterBitmap(nID, cx, cy, [text](CDC& dc, int w, int h) { PaintFace(dc, w, h, text, false); });
    AfxRegisterBitmap(nHoverID, cx, cy, [text](CDC& dc, int w, int h) { PaintFace(dc, w, h, text, true); });
}

// Both languages are registered, and SetLanguageLook picks one set of IDs. Join faces use k =
// 1..5, so group k's face sits at nJoin + k, which the dialog reaches as nJoin + index + 1.
void RegisterFaces(const LinkFaceIds& ids, bool bChinese)
{
    RegisterFace(ids.nAdd, ids.nAddHover, FACE_CX, FACE_CY, bChinese ? "加入联调组 >>" : "Join Link >>");
    RegisterFace(ids.nUndo, ids.nUndoHover, FACE_CX, FACE_CY, bChinese ? "撤销" : "Undo");
    for (int k = 1; k <= LINK_GROUPS; ++k) {
        CString s;
        s.Format(bChinese ? "加入组%d" : "Join group%d", k);
        RegisterFace(ids.nJoin + k, ids.nJoinHover + k, FACE_CX, FACE_CY, s);
    }
    RegisterFace(ids.nOK, ids.nOKHover, OK_FACE_CX, OK_FACE_CY, bChinese ? "确定" : "OK");
}

} // namespace

// Background of the editor, drawn by CLink_Dlg::OnEraseBkgnd over the whole client area; the card
// has no title.
void PaintLinkGroupBack(CDC& dc, int cx, int cy)
{
    PanelCard(dc, cx, cy, "");
}

void RegisterLinkGroupEditor()
{
    constexpr DWORD LIST = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    constexpr DWORD FACE = BS_PUSHBUTTON | WS_TABSTOP;
    // Add and the join buttons share one column and partly overlap, but OnInitDialog shows only
    // Add in new-group mode and only join buttons in join mode.
    AfxRegisterDialog(IDD_LINK_GROUP, AfxDlgTemplate(DLG_POPUP, 275, 197, "Arial", 10).Items({
        {"SysListView32", "", IDC_LINK_OPERABLE, LIST, 21, 33, 90, 134},
        {"SysListView32", "", IDC_LINK_MEMBERS, LIST, 166, 33, 90, 134},
        {"STATIC", "", IDC_LINK_OPERABLE_LABEL, SS_LEFT, 22, 15, 90, 12},
        {"STATIC", "", IDC_LINK_MEMBERS_LABEL, SS_LEFT, 164, 16, 90, 12},
        {"BUTTON", "", IDC_LINK_JOIN_1, FACE, BUTTON_X, 36, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_JOIN_2, FACE, BUTTON_X, 56, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_ADD, FACE, BUTTON_X, 67, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_JOIN_3, FACE, BUTTON_X, 81, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_JOIN_4, FACE, BUTTON_X, 100, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_JOIN_5, FACE, BUTTON_X, 118, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDC_LINK_UNDO, FACE, BUTTON_X, 134, BUTTON_CX, BUTTON_CY},
        {"BUTTON", "", IDOK, FACE, 209, 174, OK_CX, OK_CY},
    }));
    // Faces for both languages exist from the start, so the language can be chosen when the dialog
    // opens.
    RegisterFaces(LINK_FACES_ZH, true);
    RegisterFaces(LINK_FACES_EN, false);
    // Hooks the editor into the strips' link menu through the global pointer.
    g_pfnRunLinkEditor = RunLinkEditor;
}
