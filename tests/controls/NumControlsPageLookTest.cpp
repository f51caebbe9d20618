// A page of numeric edits, spins, spin buttons and sliders over a dark
// panel, written as a picture per language (TEST_OUTPUT_DIR, else the
// working folder) to look at. Skins are made in code in the program's
// colours; the pages bring their own.

#include "NumEditTestKit.h"

#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The program's colours used to paint the skins: PANEL is the page background, and KEY fills the
// thumb corners.
constexpr COLORREF PANEL = RGB(19, 22, 28);
constexpr COLORREF WELL = RGB(14, 17, 21);
constexpr COLORREF ACCENT = RGB(0, 186, 232);
constexpr COLORREF FACE = RGB(58, 66, 79);
constexpr COLORREF BORDER = RGB(80, 90, 106);
constexpr COLORREF KEY = RGB(255, 0, 255);

// Skin ids registered in code by RegisterLookSkins, numbered one after another from 9950.
enum : UINT {
    LOOK_CHANNEL = 9950, LOOK_CHANNEL_LIT, LOOK_THUMB, LOOK_THUMB_ACTIVE, LOOK_THUMB_DISABLED,
    LOOK_SPIN_NONE, LOOK_SPIN_LEFT, LOOK_SPIN_MIDDLE, LOOK_SPIN_RIGHT
};

// Draws a filled triangle with its flat side at x, 8 pixels tall, pointing 4 pixels left (dir −1)
// or right (dir 1) at height y. The old brush and pen are selected back so the caller's DC is left
// as it was.
void Triangle(CDC& dc, int x, int y, int dir, COLORREF cr)
{
    CBrush brush(cr);
    CPen pen(PS_SOLID, 1, cr);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    POINT pts[3] = {{x, y - 4}, {x, y + 4}, {x + 4 * dir, y}};
    dc.Polygon(pts, 3);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// Registers every skin id above with a size and a drawing callback; it must run before Build,
// which hands these ids to the sliders and spin buttons.
void RegisterLookSkins()
{
    for (UINT id : {LOOK_CHANNEL, LOOK_CHANNEL_LIT}) {
        // Channels are 20×150, the same size as the slider windows in Build; the two ids differ
        // only in the colour of the centre groove.
        AfxRegisterBitmap(id, 20, 150, [id](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, PANEL);
            // Above the thumb the page draws the unfilled part.
            dc.FillSolidRect(cx / 2 - 2, 4, 4, cy - 8, id == LOOK_CHANNEL_LIT ? WELL : ACCENT);
            // Scale ticks every 14 pixels down the left edge, stopping 4 pixels above the bottom.
            for (int y = 8; y < cy - 4; y += 14)
                dc.FillSolidRect(2, y, 4, 1, BORDER);
        });
    }
    const struct {
        UINT id;
        COLORREF face, line;
    } thumbs[] = {{LOOK_THUMB, FACE, RGB(214, 221, 230)},
                  {LOOK_THUMB_ACTIVE, RGB(46, 78, 98), ACCENT},
                  {LOOK_THUMB_DISABLED, RGB(40, 44, 50), RGB(90, 96, 104)}};
    for (const auto& t : thumbs) {
        // Thumbs are 20×12. Each of the two border fills skips a different pair of edges, so only
        // the four corner pixels keep KEY; the face and a 2-pixel line in the state's colours go
        // on top.
        AfxRegisterBitmap(t.id, 20, 12, [t](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, KEY);
            dc.FillSolidRect(1, 0, cx - 2, cy, BORDER);
            dc.FillSolidRect(0, 1, cx, cy - 2, BORDER);
            dc.FillSolidRect(1, 1, cx - 2, cy - 2, t.face);
            dc.FillSolidRect(3, cy / 2 - 1, cx - 6, 2, t.line);
        });
    }
    for (UINT id : {LOOK_SPIN_NONE, LOOK_SPIN_LEFT, LOOK_SPIN_MIDDLE, LOOK_SPIN_RIGHT}) {
        AfxRegisterBitmap(id, 93, 18, [id](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, BORDER);
            dc.FillSolidRect(1, 1, cx - 2, cy - 2, WELL);
            // End zones take the width divided by 5.5: for 93 pixels, 16.9 truncates to z = 16, so
            // the left zone spans x 1–15 and the right zone starts at 77.
            int z = static_cast<int>(cx / 5.5);
            if (id == LOOK_SPIN_LEFT)
                dc.FillSolidRect(1, 1, z - 1, cy - 2, RGB(28, 52, 68));
            if (id == LOOK_SPIN_RIGHT)
                dc.FillSolidRect(cx - z, 1, z - 1, cy - 2, RGB(28, 52, 68));
            if (id == LOOK_SPIN_MIDDLE)
                dc.FillSolidRect(z, cy - 3, cx - 2 * z, 2, ACCENT);
            COLORREF arrow = id == LOOK_SPIN_NONE ? RGB(128, 138, 152) : ACCENT;
            // Each arrow sits in its end zone, at x = 16/2 + 2 = 10 and 93 − 10 = 83 for the
            // registered width.
            Triangle(dc, z / 2 + 2, cy / 2, -1, arrow);
            Triangle(dc, cx - z / 2 - 2, cy / 2, 1, arrow);
        });
    }
}

// The page owns its controls through the unique_ptr arrays, so they live exactly as long as the
// page.
class CLookPage : public CPaintedParent {
public:
    CFont m_font;
    std::unique_ptr<CNumEdit> m_edits[11];
    std::unique_ptr<CNumEdit> m_delayViews[3];
    std::unique_ptr<CNumSpin> m_spins[4];
    std::unique_ptr<CBitmapSlider> m_sliders[4];

    void Build()
    {
        m_crBack = PANEL;
        CreateAt(0, 0, 520, 260);
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        // Three bands: frequency, Q and gain edits over a gain slider.
        const int bandFreqs[] = {100, 1000, 12500};
        for (int i = 0; i < 3; ++i) {
            // Bands are 70 pixels apart at x = 20, 90 and 160, and each band's three edits take
            // indices i*3 to i*3+2 in the order the comment above gives.
            int x = 20 + i * 70;
            Edit(i * 3, x, 16, 60, NUM_TYPE_INT, "", 0, 20, 20000, bandFreqs[i]);
            Edit(i * 3 + 1, x, 40, 60, NUM_TYPE_Q, "", 0, 0, 295, 52 + i * 40);
            // Gains start at 165, 200 and 235 for the three bands, and each slider is set to the
            // same number.
            Edit(i * 3 + 2, x, 64, 60, NUM_TYPE_DB, "", 0.1, 80, 320, 200 + 35 * (i - 1));
            auto& s = m_sliders[i];
            s = std::make_unique<CBitmapSlider>();
            CreateAttached(*s, "STATIC", "", SS_NOTIFY | SS_BITMAP, CRect(x + 20, 90, x + 40, 240), this, 5100 + i);
            s->SetBitmapChannel(LOOK_CHANNEL, LOOK_CHANNEL_LIT);
            s->SetBitmapThumb(LOOK_THUMB, LOOK_THUMB_ACTIVE, TRUE);
            s->SetBitmapThumbDisabled(LOOK_THUMB_DISABLED);
            s->SetRange(0, 240);
            s->SetMargin(0, 1, 0, 1);
            s->SetValueType(10);
            s->SetValue(200 + 35 * (i - 1));
            // Slider and gain edit are made buddies in both directions.
            s->SetBuddyEdit(m_edits[i * 3 + 2].get());
            m_edits[i * 3 + 2]->SetBuddySlider(s.get());
        }
        // The third slider is disabled so the picture also shows the disabled thumb skin.
        m_sliders[2]->Enable(FALSE);
        // Level and crossover.
        Edit(9, 250, 16, 93, NUM_TYPE_DBU_OFF_ZERO, "", 0.1, 0, 720, 0);
        Edit(10, 250, 40, 93, NUM_TYPE_FREQ_HZ, "", 0, 20, 20000, 80);
        m_spins[3] = std::make_unique<CNumSpin>();
        // The spin drives the crossover edit at index 10 and gets that edit's 20..20000 range and
        // starting value 80.
        m_spins[3]->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(345, 40, 361, 58), this, 4003);
        m_spins[3]->SetBuddy(m_edits[10].get());
        m_spins[3]->SetRange(20, 20000);
        m_spins[3]->SetPos(80);
        // Three read-only delay views with their spin buttons.
        const int types[] = {NUM_TYPE_DELAY_MS, NUM_TYPE_DELAY_CM, NUM_TYPE_DELAY_INCH};
        const char* units[] = {"MS", "CM", "INCH"};
        for (int i = 0; i < 3; ++i) {
            auto& view = m_delayViews[i];
            view = std::make_unique<CNumEdit>();
            // Delay views get ids 6200+i and their spin buttons 6300+i; each shows the value 480
            // of 0..960 in its own unit.
            MakeEdit(*view, 400, 100 + i * 30, 93, 6200 + i, types[i], units[i], 0, 0, 960, 480);
            view->CreateSpinButton(6300 + i);
            view->GetSpinButton().SetBitmaps(LOOK_SPIN_NONE, LOOK_SPIN_LEFT, LOOK_SPIN_MIDDLE, LOOK_SPIN_RIGHT);
            view->SetReadOnly(TRUE);
            // Redisplayed once the spin bitmaps and the read-only state are in place.
            view->Redisplay();
        }
    }
    // Makes edit i with id 6000+i and keeps it in m_edits so the page owns it.
    CNumEdit* Edit(int i, int x, int y, int cx, int nType, LPCTSTR lpszUnit, double dStep, int nMin, int nMax,
                   int nValue)
    {
        m_edits[i] = std::make_unique<CNumEdit>();
        MakeEdit(*m_edits[i], x, y, cx, 6000 + i, nType, lpszUnit, dStep, nMin, nMax, nValue);
        return m_edits[i].get();
    }
    void MakeEdit(CNumEdit& e, int x, int y, int cx, UINT nID, int nType, LPCTSTR lpszUnit, double dStep, int nMin,
                  int nMax, int nValue)
    {
        CreateAttached(e, "EDIT", "", ES_CENTER | ES_AUTOHSCROLL, CRect(x, y, x + cx, y + 18), this, nID);
        e.SetFont(&m_font);
        e.SetStep(dStep);
        // The offset is 20 for NUM_TYPE_DB and 60 for NUM_TYPE_DBU_OFF_ZERO, matching BAND_GAIN
        // and LEVEL in NumEditTest; other types use 0.
        e.SetOffset(nType == NUM_TYPE_DB ? 20 : nType == NUM_TYPE_DBU_OFF_ZERO ? 60 : 0);
        e.SetType(nType, lpszUnit);
        e.SetRange(nMin, nMax);
        // The value goes in last: SetRange moves the value onto the minimum, as NumEditTest
        // checks, so a value set earlier would be lost.
        e.SetValue(nValue);
    }
    void Relabel()
    {
        // The null check lets Relabel pass over empty slots. The delay views are used without a
        // check because Build makes all three, so Build must come first.
        for (auto& e : m_edits)
            if (e)
                e->RefreshLanguage();
        for (auto& e : m_delayViews)
            e->RefreshLanguage();
    }
};

TEST(NumControlsPageLook, RendersInEachLanguage)
{
    g_nLanguage = 0;
    RegisterLookSkins();
    CLookPage page;
    page.Build();
    // The middle band is being edited: its gain edit and slider lit.
    page.m_edits[5]->SetFocus();
    // Pictures go to TEST_OUTPUT_DIR when it is set, otherwise to the working folder, and the file
    // name is picked by language index.
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    const char* names[] = {"numcontrols_en.png", "numcontrols_zh.png", "numcontrols_de.png"};
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        // Each language relabels the same page and pumps messages before rendering, so each
        // picture shows that language's texts.
        page.Relabel();
        Pump();
        std::string path = std::string(dir ? dir : ".") + "/" + names[nLanguage];
        EXPECT_TRUE(page.RenderToImageFile(path.c_str())) << path;
    }
    // Reset so later tests start in language 0.
    g_nLanguage = 0;
}

} // namespace
