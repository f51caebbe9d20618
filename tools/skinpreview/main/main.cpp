// Renders the main window's skins to PNG files for looking at them: the
// background of each language with the title strip's buttons in their
// places (some hovered or pressed), and every smaller skin at twice its size.
//
//     nerio-skinpreview [output folder]     (default: the current folder)

#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Wnd.h"
#include "shell/SkinIds.h"
#include "controls/SkinPainters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Skin ids lie below this; the faces sheet tries every id under it.
constexpr UINT MAX_SKIN_ID = 10000;

// One button skin and the form place where OnPaint draws it, at skin::FormPoint(place).
struct Placed {
    UINT nID;
    skin::FormPlace place;
};

// One output image, whose name goes into nerio-skins-<name>.png. Buttons are drawn in vector order
// after the background, so a later one covers an earlier one where they overlap.
struct Sheet {
    const char* name;
    UINT nBackground;  // 0: the faces sheet
    std::vector<Placed> buttons;
};

// Each language sheet lists the same nine places with different skin states, so together they show
// several states of each button. The last entry, with no background, makes OnPaint lay out the
// faces sheet instead.
const Sheet SHEETS[] = {
    {"en",
     IDB_BACKGROUND_EN,
     {{IDB_SETTINGS_MENU_EN, skin::PLACE_SETTINGS_MENU},
      {IDB_PRESET_MENU_EN, skin::PLACE_PRESET_MENU},
      {IDB_INPUT_MIX_EN, skin::PLACE_INPUT_MIX},
      {IDB_INPUT_SOURCE, skin::PLACE_INPUT_SOURCE},
      {IDB_HILEVEL_MIX_ON, skin::PLACE_HILEVEL_MIX},
      {IDB_LANGUAGE_EN, skin::PLACE_LANGUAGE},
      {IDB_LINK_OFF_EN, skin::PLACE_CONNECT},
      {IDB_MINIMIZE, skin::PLACE_MINIMIZE},
      {IDB_CLOSE, skin::PLACE_CLOSE}}},
    {"zh",
     IDB_BACKGROUND_ZH,
     {{IDB_SETTINGS_MENU_ZH, skin::PLACE_SETTINGS_MENU},
      {IDB_PRESET_MENU_HOVER_ZH, skin::PLACE_PRESET_MENU},
      {IDB_INPUT_MIX_ZH, skin::PLACE_INPUT_MIX},
      {IDB_INPUT_SOURCE_HOVER, skin::PLACE_INPUT_SOURCE},
      {IDB_HILEVEL_MIX_OFF, skin::PLACE_HILEVEL_MIX},
      {IDB_LANGUAGE_ZH, skin::PLACE_LANGUAGE},
      {IDB_LINK_ON_ZH, skin::PLACE_CONNECT},
      {IDB_MINIMIZE_HOVER, skin::PLACE_MINIMIZE},
      {IDB_CLOSE, skin::PLACE_CLOSE}}},
    {"de",
     IDB_BACKGROUND_DE,
     {{IDB_SETTINGS_MENU_HOVER_DE, skin::PLACE_SETTINGS_MENU},
      {IDB_PRESET_MENU_DE, skin::PLACE_PRESET_MENU},
      {IDB_INPUT_MIX_HOVER_DE, skin::PLACE_INPUT_MIX},
      {IDB_INPUT_SOURCE, skin::PLACE_INPUT_SOURCE},
      {IDB_HILEVEL_MIX_UNAVAILABLE, skin::PLACE_HILEVEL_MIX},
      {IDB_LANGUAGE_HOVER_DE, skin::PLACE_LANGUAGE},
      {IDB_LINK_ON_HOVER_DE, skin::PLACE_CONNECT},
      {IDB_MINIMIZE, skin::PLACE_MINIMIZE},
      {IDB_CLOSE_HOVER, skin::PLACE_CLOSE}}},
    {"faces", 0, {}},
};

// The size of a bitmap resource; false when there is none.
bool SizeOf(UINT nID, CSize& size)
{
    // Loads the bitmap only to read its size. On failure size is left as it was.
    CBitmap bmp;
    if (!bmp.LoadBitmap(nID))
        return false;
    BITMAP info{};
    bmp.GetBitmap(&info);
    size = CSize(info.bmWidth, info.bmHeight);
    return true;
}

// Draws the resource with its top-left corner at (x, y), stretched by nScale in both directions.
// An id with no bitmap draws nothing.
void Blit(CDC& dc, UINT nID, int x, int y, int nScale = 1)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nID))
        return;
    BITMAP info{};
    bmp.GetBitmap(&info);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* pOld = mem.SelectObject(&bmp);
    dc.StretchBlt(x, y, nScale * info.bmWidth, nScale * info.bmHeight, &mem, 0, 0, info.bmWidth, info.bmHeight,
                  SRCCOPY);
    // The old bitmap goes back into mem before bmp and mem are destroyed at the end of the
    // function.
    mem.SelectObject(pOld);
}

// Paints one sheet. The sheet is held by reference, which works because every sheet passed in
// comes from the static SHEETS array.
class CPreview : public CWnd {
public:
    explicit CPreview(const Sheet& sheet) : m_sheet(sheet) {}

    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        if (m_sheet.nBackground) {
            Blit(dc, m_sheet.nBackground, 0, 0);
            for (const Placed& p : m_sheet.buttons) {
                const CPoint at = skin::FormPoint(p.place);
                Blit(dc, p.nID, at.x, at.y);
            }
            return;
        }
        // The faces sheet is drawn on a grey fill, with every id below MAX_SKIN_ID that has a
        // bitmap narrower than the background placed left to right at twice its size, 4 pixels
        // apart.
        dc.FillSolidRect(0, 0, SKIN_BACKGROUND_CX, SKIN_BACKGROUND_CY, RGB(128, 128, 128));
        int x = 4, y = 4, nRow = 0;
        for (UINT nID = 1; nID < MAX_SKIN_ID; ++nID) {
            CSize size;
            // Ids without a bitmap are skipped, and so are bitmaps as wide as the background,
            // which are the backgrounds themselves.
            if (!SizeOf(nID, size) || size.cx >= SKIN_BACKGROUND_CX)
                continue;
            // A doubled image that would cross the right edge starts a new row below the tallest
            // doubled image so far. For example, items 10 and 15 pixels high leave nRow at 30, so
            // y moves down by 34.
            if (x + 2 * size.cx > SKIN_BACKGROUND_CX) {
                x = 4;
                y += nRow + 4;
                nRow = 0;
            }
            Blit(dc, nID, x, y, 2);
            x += 2 * size.cx + 4;
            nRow = std::max(nRow, 2 * static_cast<int>(size.cy));
        }
    }

private:
    const Sheet& m_sheet;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv)
{
    // Pictures only: no screen needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    // The GUI application must exist, and the skins must be registered, before any window is made
    // or any bitmap is loaded.
    AfxEnsureGuiApplication();
    RegisterSkins();
    int nFailed = 0;
    for (const Sheet& sheet : SHEETS) {
        CPreview wnd(sheet);
        if (!wnd.CreateEx(0, nullptr, "skins", WS_POPUP | WS_VISIBLE, 0, 0, SKIN_BACKGROUND_CX, SKIN_BACKGROUND_CY,
                          nullptr, nullptr)) {
            ++nFailed;
            continue;
        }
        // Runs OnPaint now, so the sheet is drawn before the window is rendered to the file.
        wnd.UpdateWindow();
        const std::string path = dir + "/nerio-skins-" + sheet.name + ".png";
        if (wnd.RenderToImageFile(path.c_str()))
            std::printf("%s\n", path.c_str());
        else
            ++nFailed;
        wnd.DestroyWindow();
    }
    // A sheet that fails to make its window or its file does not stop the others. Any such failure
    // makes the exit status 1.
    return nFailed == 0 ? 0 : 1;
}
