// The numeric controls on a page the size of the output page, with its count
// of them (93 band edits with hidden spins, 3 delay views with their spin
// buttons, 32 sliders, 24 PNG buttons), beside a bare Qt window with as many
// line edits, sliders and push buttons, in the same run:
//  - a refresh: every value set as the page's refresh sets it, then painted
//    until nothing is left to do;
//  - one slider drag step: a mouse move on the pressed thumb, up to the
//    repainted thumb.

#include <benchmark/benchmark.h>

#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QWidget>

namespace {

// Every page shares this size: the host window, the dialog template, the IDB_PAGE background
// bitmap and the bare Qt page and its QImage.
constexpr int PAGE_CX = 1200;
constexpr int PAGE_CY = 661;
// Three rows of 31 band edits make the 93 edits; the 31 gain sliders plus one level slider make
// the 32 sliders.
constexpr int BANDS = 31;
constexpr int PNG_BUTTONS = 24;
constexpr int DELAY_VIEWS = 3;
// Ids under which RegisterSkins and RegisterPageTemplate register their images and the page
// template, read back by Create, LoadBitmap and the controls' bitmap setters.
constexpr UINT IDD_BENCH_PAGE = 9990;
constexpr UINT IDB_PAGE = 9991, IDB_CHANNEL = 9992, IDB_CHANNEL_LIT = 9993, IDB_THUMB = 9994;
constexpr UINT IDB_THUMB_ACTIVE = 9995, IDB_SPIN = 9996, IDP_BUTTON = 9997, IDP_BUTTON_ON = 9998;
// The bare page fills its QImage with the same colour, so both pages paint the same background
// colour.
constexpr COLORREF PANEL = RGB(19, 22, 28);
constexpr COLORREF ACCENT = RGB(0, 186, 232);

// Control ids as the output page numbers its band controls.
constexpr int ID_FREQ = 5200, ID_FREQ_SPIN = 5240, ID_Q = 4500, ID_Q_SPIN = 4540, ID_GAIN = 5000;
// Each base gets the band or view index added, and every run fits below the next base
// (ID_GAIN_SLIDER + 30 = 5130 is below ID_LEVEL_SLIDER, ID_FREQ + 30 = 5230 below ID_FREQ_SPIN),
// so no two controls share an id.
constexpr int ID_GAIN_SPIN = 5040, ID_GAIN_SLIDER = 5100, ID_LEVEL_SLIDER = 5150, ID_DELAY = 5160;
constexpr int ID_DELAY_SPIN = 5170, ID_DELAY_BUTTON = 5180, ID_PNG = 5400;

// Pixel places of the page's controls.
CRect BandRect(int i, int row)
{
    // Bands are 36 px apart and 34 wide, rows 20 px apart and 16 tall; band 30 ends at x = 1154,
    // inside the 1200 px page.
    int x = 40 + i * 36;
    return CRect(x, 380 + row * 20, x + 34, 396 + row * 20);
}
CRect SliderRect(int i)
{
    // A gain slider is centred under its band (band 3: edit 148..182, slider 155..175, both
    // centred on 165); index BANDS is the level slider at x 1160.
    int x = i < BANDS ? 47 + i * 36 : 1160;
    return CRect(x, 450, x + 20, 600);
}
CRect DelayRect(int i)
{
    // 93 x 18, the same size as the IDB_SPIN image drawn on the delay views' spin buttons.
    return CRect(40 + i * 110, 620, 133 + i * 110, 638);
}
CRect PngRect(int i)
{
    // 40 x 24, the size of the PNG painters; the 24th button ends at x = 1138.
    return CRect(40 + i * 46, 20, 80 + i * 46, 44);
}

// Images are drawn by callbacks at the given size, not loaded from files; this must run before the
// page is created, since OnInitDialog and OnPaint load them by id.
void RegisterSkins()
{
    AfxRegisterBitmap(IDB_PAGE, PAGE_CX, PAGE_CY, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, PANEL);
        // A 1 px line every 24 rows, 28 lines over 661 rows (y = 0 to 648).
        for (int y = 0; y < cy; y += 24)
            dc.FillSolidRect(0, y, cx, 1, RGB(30, 34, 42));
    });
    AfxRegisterBitmap(IDB_CHANNEL, 20, 150, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, PANEL);
        dc.FillSolidRect(cx / 2 - 2, 4, 4, cy - 8, ACCENT);
    });
    // Same channel as IDB_CHANNEL, but with the groove dark instead of in the accent colour.
    AfxRegisterBitmap(IDB_CHANNEL_LIT, 20, 150, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, PANEL);
        dc.FillSolidRect(cx / 2 - 2, 4, 4, cy - 8, RGB(14, 17, 21));
    });
    for (UINT id : {IDB_THUMB, IDB_THUMB_ACTIVE}) {
        // The id is captured by value so each of the two callbacks picks its own fill colour.
        AfxRegisterBitmap(id, 20, 12, [id](CDC& dc, int cx, int cy) {
            // The full image in magenta, then all but a 1 px border in the thumb colour.
            dc.FillSolidRect(0, 0, cx, cy, RGB(255, 0, 255));
            dc.FillSolidRect(1, 1, cx - 2, cy - 2, id == IDB_THUMB ? RGB(58, 66, 79) : RGB(46, 78, 98));
        });
    }
    // One flat image, used for all four states of each delay view's spin button.
    AfxRegisterBitmap(IDB_SPIN, 93, 18, [](CDC& dc, int cx, int cy) { dc.FillSolidRect(0, 0, cx, cy, RGB(14, 17, 21)); });
    for (UINT id : {IDP_BUTTON, IDP_BUTTON_ON}) {
        // A 2 px margin is left unpainted around the fill.
        AfxRegisterPngPainter(id, 40, 24, [id](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(2, 2, cx - 4, cy - 4, id == IDP_BUTTON ? RGB(58, 66, 79) : ACCENT);
        });
    }
}

// Pixels to dialog units, each edge converted by itself with truncation; with a base of 7 x 15, x
// = 40 becomes 22 and maps back to 38, so controls can land a few pixels off.
CRect ToDlu(const CRect& rc, CSize base)
{
    return CRect(rc.left * 4 / base.cx, rc.top * 8 / base.cy, rc.right * 4 / base.cx, rc.bottom * 8 / base.cy);
}

void RegisterPageTemplate()
{
    // The template's size, its items and its font all use these base units, so the template must
    // name the same font for the controls to come back near their pixel places.
    CSize base = AfxGetDialogBaseUnits("Arial", 9);
    AfxDlgTemplate t(DLG_CHILD, PAGE_CX * 4 / base.cx, PAGE_CY * 8 / base.cy, "Arial", 9);
    // Each item gets empty text; its place is given in pixels and converted here.
    auto add = [&](LPCTSTR cls, int id, DWORD style, const CRect& px) {
        CRect d = ToDlu(px, base);
        t.Item({cls, "", id, style, d.left, d.top, d.Width(), d.Height()});
    };
    for (int i = 0; i < BANDS; ++i) {
        const int rows[3][2] = {{ID_FREQ, ID_FREQ_SPIN}, {ID_Q, ID_Q_SPIN}, {ID_GAIN, ID_GAIN_SPIN}};
        for (int row = 0; row < 3; ++row) {
            // Each edit and its spin share one rect; the spin is hidden, so only the edit shows.
            add("EDIT", rows[row][0] + i, ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP, BandRect(i, row));
            add("msctls_updown32", rows[row][1] + i, UDS_ARROWKEYS | ITEM_HIDDEN, BandRect(i, row));
        }
    }
    // The bound is inclusive: 32 bitmap statics, the last one with the level slider's id.
    for (int i = 0; i <= BANDS; ++i)
        add("STATIC", i < BANDS ? ID_GAIN_SLIDER + i : ID_LEVEL_SLIDER, SS_NOTIFY | SS_BITMAP, SliderRect(i));
    for (int i = 0; i < DELAY_VIEWS; ++i) {
        add("EDIT", ID_DELAY + i, ES_CENTER | ES_AUTOHSCROLL | ES_READONLY, DelayRect(i));
        add("msctls_updown32", ID_DELAY_SPIN + i, UDS_ARROWKEYS | ITEM_HIDDEN, DelayRect(i));
    }
    for (int i = 0; i < PNG_BUTTONS; ++i)
        add("BUTTON", ID_PNG + i, BS_PUSHBUTTON, PngRect(i));
    // Create looks the template up under this id, so this has to come before page.Create.
    AfxRegisterDialog(IDD_BENCH_PAGE, t);
}

// The page: the template's controls attached to their classes, set up as
// the output page sets its band, delay, slider and button controls up.
class CBenchPage : public CDialog {
public:
    // Rows hold frequency, Q and gain, in the order of the ids in OnInitDialog; row 2 is linked to
    // the gain sliders.
    CNumEdit m_edits[3][BANDS];
    CNumSpin m_spins[3][BANDS];
    // Index BANDS is the level slider, the only one without a buddy edit.
    CBitmapSlider m_sliders[BANDS + 1];
    CNumEdit m_delays[DELAY_VIEWS];
    CNumSpin m_delaySpins[DELAY_VIEWS];
    CBtnPng m_buttons[PNG_BUTTONS];
    // Created once in OnInitDialog and set on every band and delay edit.
    CFont m_font;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        const int ids[3][2] = {{ID_FREQ, ID_FREQ_SPIN}, {ID_Q, ID_Q_SPIN}, {ID_GAIN, ID_GAIN_SPIN}};
        const int types[3] = {NUM_TYPE_INT, NUM_TYPE_Q, NUM_TYPE_DB};
        // Refresh keeps to these ranges: 20 + x % 19980 gives 20..19999, x % 296 gives 0..295, 80
        // + x % 241 gives 80..320.
        const int ranges[3][2] = {{20, 20000}, {0, 295}, {80, 320}};
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < BANDS; ++i) {
                CNumEdit& e = m_edits[row][i];
                // Each control is attached by its template id, the row's base plus the band index.
                e.SubclassDlgItem(ids[row][0] + i, this);
                e.SetFont(&m_font);
                e.SetStep(0.1);
                e.SetOffset(20);
                e.SetType(types[row], "");
                m_spins[row][i].SubclassDlgItem(ids[row][1] + i, this);
                m_spins[row][i].SetBuddy(&e);
                m_spins[row][i].SetRange(ranges[row][0], ranges[row][1]);
            }
        }
        for (int i = 0; i <= BANDS; ++i) {
            CBitmapSlider& s = m_sliders[i];
            s.SubclassDlgItem(i < BANDS ? ID_GAIN_SLIDER + i : ID_LEVEL_SLIDER, this);
            s.SetBitmapChannel(IDB_CHANNEL, IDB_CHANNEL_LIT);
            s.SetBitmapThumb(IDB_THUMB, IDB_THUMB_ACTIVE, TRUE);
            s.SetRange(0, 240);
            s.SetMargin(0, 1, 0, 1);
            s.SetValueType(10);
            if (i < BANDS) {
                // Gain edit and slider point at each other, both ways.
                s.SetBuddyEdit(&m_edits[2][i]);
                m_edits[2][i].SetBuddySlider(&s);
            }
        }
        const int delayTypes[DELAY_VIEWS] = {NUM_TYPE_DELAY_MS, NUM_TYPE_DELAY_CM, NUM_TYPE_DELAY_INCH};
        const char* units[DELAY_VIEWS] = {"MS", "CM", "INCH"};
        for (int i = 0; i < DELAY_VIEWS; ++i) {
            CNumEdit& e = m_delays[i];
            e.SubclassDlgItem(ID_DELAY + i, this);
            e.SetFont(&m_font);
            e.SetType(delayTypes[i], units[i]);
            // The view makes its own spin button (ID_DELAY_BUTTON + i) apart from the template's
            // hidden spin, which is then linked to the edit in both directions.
            e.CreateSpinButton(ID_DELAY_BUTTON + i);
            e.GetSpinButton().SetBitmaps(IDB_SPIN, IDB_SPIN, IDB_SPIN, IDB_SPIN);
            m_delaySpins[i].SubclassDlgItem(ID_DELAY_SPIN + i, this);
            m_delaySpins[i].SetBuddy(&e);
            // 0..960 matches Refresh's % 961.
            m_delaySpins[i].SetRange(0, 960);
            m_delaySpins[i].SetValueType(NUM_SPIN_DELAY);
            e.SetSpinBuddy(ID_DELAY_SPIN + i, &m_delaySpins[i]);
            e.SetReadOnly(TRUE);
        }
        for (int i = 0; i < PNG_BUTTONS; ++i) {
            m_buttons[i].SubclassDlgItem(ID_PNG + i, this);
            // One image for all three states, unchecked and checked alike; Refresh toggles between
            // the two sets with SetCheck.
            m_buttons[i].SetPngImages(IDP_BUTTON, IDP_BUTTON, IDP_BUTTON);
            m_buttons[i].SetCheckedPngImages(IDP_BUTTON_ON, IDP_BUTTON_ON, IDP_BUTTON_ON);
        }
        return TRUE;
    }

    // What a whole-page refresh sets: every band, the level, the delays, the
    // speaker buttons.
    void Refresh(int nPhase)
    {
        for (int i = 0; i < BANDS; ++i) {
            // Example: band 3 in phase 1 gets 80 + (21 + 40) % 241 = 141, set on both its gain
            // spin and its slider.
            int gain = 80 + (i * 7 + nPhase * 40) % 241;
            // Example: band 1 in phase 1 gets 20 + 710 = 730.
            m_spins[0][i].SetPos(20 + (i * 613 + nPhase * 97) % 19980);
            m_spins[1][i].SetPos((i * 9 + nPhase * 31) % 296);
            m_spins[2][i].SetPos(gain);
            m_sliders[i].SetValue(gain);
        }
        // The level slider gets 80 + nPhase % 241.
        m_sliders[BANDS].SetValue(80 + nPhase % 241);
        for (int i = 0; i < DELAY_VIEWS; ++i)
            m_delaySpins[i].SetPos((nPhase * 37 + i * 100) % 961);
        for (int i = 0; i < PNG_BUTTONS; ++i)
            m_buttons[i].SetCheck((i + nPhase) % 3 == 0);
    }

protected:
    // The whole registered page image is blitted at once; OnEraseBkgnd returns TRUE since the blit
    // covers the full client area.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.LoadBitmap(IDB_PAGE);
        CBitmap* pOld = mem.SelectObject(&bmp);
        dc.BitBlt(0, 0, PAGE_CX, PAGE_CY, &mem, 0, 0, SRCCOPY);
        // The old bitmap goes back into the memory DC before it and bmp go out of scope.
        mem.SelectObject(pOld);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBenchPage, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

struct NerioPage {
    // A visible popup at (0, 0) of the page's size, as parent for the child-style template.
    CWnd host;
    CBenchPage page;
    NerioPage()
    {
        // Run once only, since NerioPage is built solely by the static in Nerio.
        RegisterSkins();
        RegisterPageTemplate();
        host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, PAGE_CX, PAGE_CY, nullptr, nullptr);
        page.Create(IDD_BENCH_PAGE, &host);
        // The window is sized in pixels, because the template's size was truncated to dialog
        // units.
        page.SetWindowPos(nullptr, 0, 0, PAGE_CX, PAGE_CY, SWP_NOZORDER | SWP_SHOWWINDOW);
        // Phase 0 is set and painted here, so the timed loops start on a drawn page and use phases
        // 1, 2, ...
        page.Refresh(0);
        AfxPumpMessages();
    }
};

// The same counts of plain Qt widgets over the same background.
class CBarePage : public QWidget {
public:
    // Plain fill in the panel colour, without the grid lines of IDB_PAGE.
    QImage m_background{PAGE_CX, PAGE_CY, QImage::Format_RGB32};
    // 93 band edits then three delay edits; no spin boxes.
    QLineEdit* m_edits[3 * BANDS + DELAY_VIEWS];
    QSlider* m_sliders[BANDS + 1];
    QPushButton* m_buttons[PNG_BUTTONS];

    CBarePage()
    {
        resize(PAGE_CX, PAGE_CY);
        m_background.fill(QColor(19, 22, 28));
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < BANDS; ++i)
                m_edits[row * BANDS + i] = MakeEdit(BandRect(i, row));
        for (int i = 0; i < DELAY_VIEWS; ++i)
            m_edits[3 * BANDS + i] = MakeEdit(DelayRect(i));
        for (int i = 0; i <= BANDS; ++i) {
            auto* s = new QSlider(Qt::Vertical, this);
            CRect rc = SliderRect(i);
            s->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
            s->setRange(0, 240);
            m_sliders[i] = s;
        }
        for (int i = 0; i < PNG_BUTTONS; ++i) {
            auto* b = new QPushButton(this);
            CRect rc = PngRect(i);
            b->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
            // Checkable, so that setChecked in Refresh really changes the state.
            b->setCheckable(true);
            m_buttons[i] = b;
        }
    }
    QLineEdit* MakeEdit(const CRect& rc)
    {
        auto* e = new QLineEdit(this);
        e->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
        e->setAlignment(Qt::AlignCenter);
        return e;
    }
    void Refresh(int nPhase)
    {
        // Every edit uses the frequency formula, so values differ from the bitmap page but the
        // count of changed controls matches.
        for (int i = 0; i < 3 * BANDS + DELAY_VIEWS; ++i)
            m_edits[i]->setText(QString::number((i * 613 + nPhase * 97) % 19980));
        for (int i = 0; i <= BANDS; ++i)
            m_sliders[i]->setValue((i * 7 + nPhase * 40) % 241);
        for (int i = 0; i < PNG_BUTTONS; ++i)
            m_buttons[i]->setChecked((i + nPhase) % 3 == 0);
    }

protected:
    // Only the background is drawn here; the child widgets paint themselves.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_background);
    }
};

struct BarePage {
    CBarePage page;
    BarePage()
    {
        page.show();
        page.Refresh(0);
        AfxPumpMessages();
    }
};

// Both pages are built on first use, outside any timed loop, and shared by the refresh and drag
// benchmarks.
NerioPage& Nerio()
{
    static NerioPage p;
    return p;
}

BarePage& Bare()
{
    static BarePage p;
    return p;
}

void SendMove(QWidget* w, QPoint local, Qt::MouseButtons buttons)
{
    // A move carries no button of its own (NoButton); the held buttons go in the fourth argument.
    QMouseEvent e(QEvent::MouseMove, QPointF(local), w->mapToGlobal(QPointF(local)), Qt::NoButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void SendButton(QWidget* w, QPoint local, bool bPress)
{
    // A press reports LeftButton as both its button and held; a release reports LeftButton
    // released and none held.
    QMouseEvent e(bPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(local),
                  w->mapToGlobal(QPointF(local)), Qt::LeftButton, bPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The phase grows each iteration, so each Refresh sets values different from the last; the message
// pump is inside the timed loop.
void BM_NerioPageRefresh(benchmark::State& state)
{
    NerioPage& p = Nerio();
    int nPhase = 0;
    for (auto _ : state) {
        p.page.Refresh(++nPhase);
        AfxPumpMessages();
    }
}

void BM_BareQtPageRefresh(benchmark::State& state)
{
    BarePage& p = Bare();
    int nPhase = 0;
    for (auto _ : state) {
        p.page.Refresh(++nPhase);
        AfxPumpMessages();
    }
}

void BM_NerioSliderDragStep(benchmark::State& state)
{
    NerioPage& p = Nerio();
    // A gain slider, one with a buddy edit.
    CBitmapSlider& slider = p.page.m_sliders[15];
    slider.SetValue(200);
    AfxPumpMessages();
    // The Qt widget behind the slider, so the mouse events go straight to it.
    QWidget* w = AfxWindowData(&slider)->Widget();
    // The thumb's pixel row for the slider's position; x = 10 is the middle of the 20 px slider.
    int y = slider.Track().PositionToPixel(slider.GetPos());
    SendButton(w, QPoint(10, y), true);
    AfxPumpMessages();
    int nStep = 0;
    for (auto _ : state) {
        // Odd steps move 20 px above the thumb, even ones back onto it, so every step changes the
        // position.
        SendMove(w, QPoint(10, y + (++nStep % 2 ? -20 : 0)), Qt::LeftButton);
        AfxPumpMessages();
    }
    // Released after the loop so the slider is not left mid-drag for later runs.
    SendButton(w, QPoint(10, y), false);
    AfxPumpMessages();
}

void BM_BareQtSliderDragStep(benchmark::State& state)
{
    BarePage& p = Bare();
    QSlider* s = p.page.m_sliders[15];
    s->setValue(120);
    AfxPumpMessages();
    // The style option is filled from the slider by hand so the style can give the handle's rect;
    // pressing on its centre starts a drag rather than a page step.
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.subControls = QStyle::SC_All;
    QPoint handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
    SendButton(s, handle, true);
    AfxPumpMessages();
    int nStep = 0;
    for (auto _ : state) {
        // The same alternation as the bitmap slider: 20 px up on odd steps, back on even ones.
        SendMove(s, handle + QPoint(0, ++nStep % 2 ? -20 : 0), Qt::LeftButton);
        AfxPumpMessages();
    }
    SendButton(s, handle, false);
    AfxPumpMessages();
}

// Each bare Qt run is registered just before its matching page run.
BENCHMARK(BM_BareQtPageRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NerioPageRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQtSliderDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NerioSliderDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
