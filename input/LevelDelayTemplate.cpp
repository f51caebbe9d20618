// Template 522 of the level-and-delay page: a child page of 855 x 382
// dialog units in Arial 8. Spins are hidden: they hold the values and step
// their edits. The type pictures and placeholders are disabled buttons.

#include "input/LevelDelayLayout.h"
#include "input/Level_Delay_Dlg.h"
#include "platform/gui/DlgTemplate.h"

namespace {

// Window class of the common-controls up-down control.
constexpr LPCTSTR SPIN = "msctls_updown32";
constexpr DWORD EDIT_STYLE = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD SLIDER_STYLE = SS_BITMAP | SS_NOTIFY;
// The spins are hidden but still respond to arrow keys.
constexpr DWORD SPIN_HIDDEN = ITEM_HIDDEN | UDS_ARROWKEYS;

// Every item starts with empty text. Coordinates stay in dialog units, the same ones
// LevelDelayRect maps for the skins.
AfxDlgItem Row(LPCTSTR lpszClass, UINT nID, DWORD dwStyle, int x, int y, int cx, int cy)
{
    return {lpszClass, "", static_cast<int>(nID), dwStyle, x, y, cx, cy};
}

void AddLevelColumns(AfxDlgTemplate& dlg)
{
    // The master column has a fader, an edit below it and a spin 3 units right of the edit, with
    // its ON button in the select row.
    dlg.Item(Row("STATIC", IDC_LD_MASTER_SLIDER, SLIDER_STYLE, LD_MASTER_X, LD_COLUMN_TOP, LD_FADER_CX, LD_FADER_CY));
    dlg.Item(Row("EDIT", IDC_LD_MASTER_EDIT, EDIT_STYLE, LD_MASTER_X - 3, LD_EDIT_Y, LD_FADER_CX + 6, LD_LEVEL_EDIT_CY));
    dlg.Item(Row(SPIN, IDC_LD_MASTER_SPIN, SPIN_HIDDEN, LD_MASTER_X + LD_FADER_CX + 3, LD_EDIT_Y, 4, LD_LEVEL_EDIT_CY));
    dlg.Item(Row("BUTTON", IDC_LD_MASTER_ON, BS_PUSHBUTTON, LD_MASTER_X, LD_SELECT_Y, LD_FADER_CX, 14));
    // The input columns follow at LD_INPUT_PITCH. Each select button starts 5 units left of its
    // fader.
    for (UINT k = 0; k < LD_INPUTS; ++k) {
        const int x = LD_INPUT_X + static_cast<int>(k) * LD_INPUT_PITCH;
        dlg.Item(Row("STATIC", IDC_LD_INPUT_SLIDER_FIRST + k, SLIDER_STYLE, x, LD_COLUMN_TOP, LD_FADER_CX, LD_FADER_CY));
        dlg.Item(Row("EDIT", IDC_LD_INPUT_EDIT_FIRST + k, EDIT_STYLE, x - 3, LD_EDIT_Y, LD_FADER_CX + 6, LD_LEVEL_EDIT_CY));
        dlg.Item(Row(SPIN, IDC_LD_INPUT_SPIN_FIRST + k, SPIN_HIDDEN, x + LD_FADER_CX + 3, LD_EDIT_Y, 4, LD_LEVEL_EDIT_CY));
        dlg.Item(Row("BUTTON", IDC_LD_INPUT_SELECT_FIRST + k, BS_PUSHBUTTON, x - 5, LD_SELECT_Y, LD_SELECT_CX, LD_SELECT_CY));
    }
    // This extra spin sits where column 6 would fall. DoDataExchange binds one spin more than
    // LD_INPUTS from IDC_LD_INPUT_SPIN_FIRST.
    dlg.Item(Row(SPIN, IDC_LD_INPUT_SPIN_SPARE, SPIN_HIDDEN, LD_INPUT_X + 6 * LD_INPUT_PITCH, LD_EDIT_Y, 4, LD_LEVEL_EDIT_CY));
    const LdRect& pic = LD_LINKED_PICTURE;
    dlg.Item(Row("STATIC", IDC_LD_LINKED_PICTURE, SS_BITMAP, pic.x, pic.y, pic.cx, pic.cy));
}

void AddOutputStrips(AfxDlgTemplate& dlg)
{
    // Each output strip stacks a type picture, a fader, an edit, a lamp, and two toggles at the
    // row's ends.
    for (UINT k = 0; k < LD_OUTPUTS; ++k) {
        const int x = LD_STRIP_X + static_cast<int>(k) * LD_STRIP_PITCH;
        // The type picture is a disabled button, so only its disabled bitmaps are ever shown.
        dlg.Item(Row("BUTTON", IDC_LD_TYPE_FIRST + k, BS_PUSHBUTTON | WS_DISABLED, x, LD_TYPE_Y, LD_STRIP_CX, LD_TYPE_CY));
        // The fader is centred in the strip: x + (LD_STRIP_CX - LD_FADER_CX) / 2.
        dlg.Item(Row("STATIC", IDC_LD_OUTPUT_SLIDER_FIRST + k, SLIDER_STYLE, x + (LD_STRIP_CX - LD_FADER_CX) / 2,
                     LD_STRIP_FADER_Y, LD_FADER_CX, LD_STRIP_FADER_CY));
        dlg.Item(Row("EDIT", IDC_LD_OUTPUT_EDIT_FIRST + k, EDIT_STYLE, x + 5, LD_STRIP_EDIT_Y, LD_STRIP_CX - 10,
                     LD_LEVEL_EDIT_CY));
        dlg.Item(Row(SPIN, IDC_LD_OUTPUT_SPIN_FIRST + k, SPIN_HIDDEN, x + LD_STRIP_CX - 5, LD_STRIP_EDIT_Y, 4,
                     LD_LEVEL_EDIT_CY));
        dlg.Item(Row("STATIC", IDC_LD_LAMP_FIRST + k, 0, x + 5, LD_LAMP_Y, LD_STRIP_CX - 10, LD_LAMP_CY));
        dlg.Item(Row("BUTTON", IDC_LD_ON_FIRST + k, BS_PUSHBUTTON, x + 2, LD_TOGGLE_Y, LD_TOGGLE_CX, LD_TOGGLE_CY));
        dlg.Item(Row("BUTTON", IDC_LD_PHASE_FIRST + k, BS_PUSHBUTTON, x + LD_STRIP_CX - 2 - LD_TOGGLE_CX, LD_TOGGLE_Y,
                     LD_TOGGLE_CX, LD_TOGGLE_CY));
        // The placeholder shares the fader's origin and the full strip width. It starts hidden and
        // disabled, and ShowOutputColumns shows it for outputs without a speaker.
        dlg.Item(Row("BUTTON", IDC_LD_PLACEHOLDER_FIRST + k, BS_PUSHBUTTON | WS_DISABLED | ITEM_HIDDEN, x,
                     LD_STRIP_FADER_Y, LD_STRIP_CX, LD_PLACEHOLDER_CY));
    }
}

void AddSpeakerMap(AfxDlgTemplate& dlg)
{
    for (UINT u = 0; u < 3; ++u) {
        const LdRect& rc = LD_UNIT_BUTTON[u];
        // Unit button IDs run on from IDC_LD_UNIT_MS, which the message map handles as the range
        // up to IDC_LD_UNIT_INCH.
        dlg.Item(Row("BUTTON", IDC_LD_UNIT_MS + u, BS_PUSHBUTTON, rc.x, rc.y, rc.cx, rc.cy));
    }
    // Position fields, position buttons and link buttons all start hidden.
    for (UINT j = 0; j < LD_POSITION_FIELDS; ++j) {
        const LdPoint& at = LD_FIELD_AT[j];
        dlg.Item(Row("EDIT", IDC_LD_POSITION_EDIT_FIRST + j, EDIT_STYLE | WS_BORDER | ITEM_HIDDEN, at.x, at.y, LD_FIELD_CX,
                     LD_FIELD_CY));
        dlg.Item(Row(SPIN, IDC_LD_POSITION_SPIN_FIRST + j, SPIN_HIDDEN, at.x + LD_FIELD_CX, at.y, 4, LD_FIELD_CY));
    }
    for (UINT b = 0; b < LD_POSITION_BUTTONS; ++b) {
        const LdPoint& at = LD_POSITION_AT[b];
        dlg.Item(Row("BUTTON", IDC_LD_POSITION_BUTTON_FIRST + b, BS_OWNERDRAW | ITEM_HIDDEN, at.x, at.y,
                     LD_POSITION_CX, LD_POSITION_CY));
    }
    for (UINT g = 0; g < LD_GROUP_LINKS; ++g) {
        const LdPoint& at = LD_LINK_AT[g];
        dlg.Item(Row("BUTTON", IDC_LD_GROUP_LINK_FIRST + g, BS_OWNERDRAW | ITEM_HIDDEN, at.x, at.y, LD_LINK_CX,
                     LD_LINK_CY));
    }
}

}  // namespace

void RegisterLevelDelayPage()
{
    // The template uses Arial 8, the font LevelDelayRect maps with.
    AfxDlgTemplate dlg(DLG_CHILD | WS_CLIPCHILDREN, LD_PAGE_CX, LD_PAGE_CY, "Arial", 8);
    AddLevelColumns(dlg);
    AddOutputStrips(dlg);
    AddSpeakerMap(dlg);
    // The template is registered under IDD_LEVEL_DELAY, the ID the page's constructor passes to
    // CDialog. The skins are registered right after, so both must exist before the page is
    // created.
    AfxRegisterDialog(IDD_LEVEL_DELAY, dlg);
    RegisterLevelDelaySkins();
}
