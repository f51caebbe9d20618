// The window layer on a page of many controls and on the drawing a graph
// does, each beside plain Qt doing the same work in the same iteration:
// the reported time is the layer's, "qt" is plain Qt's and "x" their ratio.
//   Page900Buttons/*: 900 push buttons on a 1200x661 page (create, first
//     paint, full repaint, destroy) beside QPushButtons on a QWidget.
//   GraphFrame: a fill, 40 grid lines, 10 polylines of 241 points, 100 small
//     fills and 40 texts through one CDC beside one QPainter.
//   SmallPrimitives: 1000 short lines, 300 small rectangles and 100 texts
//     through one CDC beside one QPainter.

#include <benchmark/benchmark.h>

#include "bench/gui/BesideQt.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using besideqt::Clock;
using besideqt::PaintUntilIdle;
using besideqt::Report;
using besideqt::Seconds;

// With 30 columns and 30 rows the 1200x661 page holds 900 cells, one per button.
constexpr int kPageWidth = 1200;
constexpr int kPageHeight = 661;
constexpr int kColumns = 30;
constexpr int kRows = 30;

// Returns the cell of button i in row-major order, inset by one pixel on each side. Integer
// division gives cells 1200/30 = 40 wide and 661/30 = 22 high, so button 31 (column 1, row 1) is
// at (41, 23) with size 38x20. The rows fill 660 pixels, which leaves the bottom pixel row of the
// page uncovered.
QRect ButtonRect(int i)
{
    const int cx = kPageWidth / kColumns;
    const int cy = kPageHeight / kRows;
    return QRect((i % kColumns) * cx + 1, (i / kColumns) * cy + 1, cx - 2, cy - 2);
}

// Paint events seen, so that both sides are known to have painted every button.
class CPaintCounter : public QObject {
public:
    // Counts every paint event in the application, the page's own included, not only the buttons'.
    // Returning false lets each event go on to its target, so counting does not change what gets
    // painted.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

// Built and installed as an application-wide filter on the first call only, and never deleted, so
// it stays installed for the rest of the process. qApp must already exist when this is first
// called.
CPaintCounter& Counter()
{
    static CPaintCounter* counter = [] {
        auto* c = new CPaintCounter;
        qApp->installEventFilter(c);
        return c;
    }();
    return *counter;
}

// nPhases sizes the PhaseTimes arrays. The enum values are also the benchmark argument that picks
// which phase is reported.
enum Phase { Create, FirstPaint, Repaint, Destroy, nPhases };

struct PhaseTimes {
    double t[nPhases] = {};
    // Only FirstPaint and Repaint get a paint count; Create and Destroy stay 0.
    int nPaints[nPhases] = {};
};

// Builds, shows, repaints and deletes a plain Qt page, timing each phase on its own. Each display
// phase ends with PaintUntilIdle so the queued paint work falls inside that phase's time.
PhaseTimes QtPage()
{
    PhaseTimes out;
    Counter().m_nPaints = 0;
    auto t0 = Clock::now();
    auto* page = new QWidget;
    page->resize(kPageWidth, kPageHeight);
    for (int i = 0; i < kColumns * kRows; ++i) {
        // Parenting each button to the page means deleting the page also deletes all 900 buttons.
        auto* button = new QPushButton(QStringLiteral("Ch%1").arg(i), page);
        button->setGeometry(ButtonRect(i));
    }
    out.t[Create] = Seconds(t0);

    t0 = Clock::now();
    page->show();
    PaintUntilIdle();
    out.t[FirstPaint] = Seconds(t0);
    // std::exchange reads the count and resets it to zero in one step, so the Repaint count starts
    // fresh. The first count also includes any paints seen since the reset before creation.
    out.nPaints[FirstPaint] = std::exchange(Counter().m_nPaints, 0);

    t0 = Clock::now();
    page->update();
    PaintUntilIdle();
    out.t[Repaint] = Seconds(t0);
    out.nPaints[Repaint] = std::exchange(Counter().m_nPaints, 0);

    t0 = Clock::now();
    delete page;
    PaintUntilIdle();
    out.t[Destroy] = Seconds(t0);
    return out;
}

// Runs the same four phases as QtPage through the window layer, so each phase can be set beside
// its Qt counterpart.
PhaseTimes LayerPage()
{
    PhaseTimes out;
    Counter().m_nPaints = 0;
    auto t0 = Clock::now();
    auto page = std::make_unique<CWnd>();
    // A popup with no parent is a top-level page. WS_CLIPCHILDREN keeps the page's own painting
    // out of the button areas.
    page->CreateEx(0, nullptr, "page", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kPageWidth, kPageHeight, nullptr, nullptr);
    // The button objects outlive DestroyWindow and are freed when the function returns, after the
    // Destroy time has already been taken.
    std::vector<std::unique_ptr<CButton>> buttons;
    buttons.reserve(kColumns * kRows);
    for (int i = 0; i < kColumns * kRows; ++i) {
        QRect r = ButtonRect(i);
        auto button = std::make_unique<CButton>();
        CString text;
        text.Format("Ch%d", i);
        // QRect's right() and bottom() are inclusive while CRect's are exclusive, hence the +1.
        // For button 0, QRect(1,1,38,20) has right() 38 and bottom() 20, which gives
        // CRect(1,1,39,21) with the same 38x20 size.
        button->Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                       page.get(), static_cast<UINT>(1000 + i));
        buttons.push_back(std::move(button));
    }
    out.t[Create] = Seconds(t0);

    t0 = Clock::now();
    page->ShowWindow(SW_SHOW);
    PaintUntilIdle();
    out.t[FirstPaint] = Seconds(t0);
    out.nPaints[FirstPaint] = std::exchange(Counter().m_nPaints, 0);

    t0 = Clock::now();
    // RDW_ALLCHILDREN carries the invalidation down to all 900 buttons, and RDW_ERASE asks for
    // their backgrounds to be erased too.
    page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    PaintUntilIdle();
    out.t[Repaint] = Seconds(t0);
    out.nPaints[Repaint] = std::exchange(Counter().m_nPaints, 0);

    t0 = Clock::now();
    page->DestroyWindow();
    PaintUntilIdle();
    out.t[Destroy] = Seconds(t0);
    return out;
}

// Each iteration builds a whole Qt page and then a whole layer page, and both go through all four
// phases. Only the phase chosen by range(0) is summed. The manual iteration time is the layer's
// time for that phase alone.
void BM_Page900Buttons(benchmark::State& state)
{
    const auto phase = static_cast<Phase>(state.range(0));
    double layer = 0;
    double qt = 0;
    int n = 0;
    int nLayerPaints = 0;
    int nQtPaints = 0;
    for (auto _ : state) {
        PhaseTimes q = QtPage();
        PhaseTimes l = LayerPage();
        layer += l.t[phase];
        qt += q.t[phase];
        // The counts are assigned, not summed, so the counters report the last iteration only.
        nLayerPaints = l.nPaints[phase];
        nQtPaints = q.nPaints[phase];
        ++n;
        state.SetIterationTime(l.t[phase]);
    }
    Report(state, layer, qt, n, false);
    // Create and Destroy never record paints, so the paint counters are added only for the two
    // display phases.
    if (phase == FirstPaint || phase == Repaint) {
        state.counters["paints"] = nLayerPaints;
        state.counters["qt_paints"] = nQtPaints;
    }
}
// Runs a fixed 12 iterations, because each one builds and destroys two pages of 900 controls.
BENCHMARK(BM_Page900Buttons)
    ->ArgName("phase")
    ->Arg(Create)
    ->Arg(FirstPaint)
    ->Arg(Repaint)
    ->Arg(Destroy)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

constexpr int kGraphWidth = 800;
constexpr int kGraphHeight = 400;

// Returns 241 points from x = 20 to x = 780, in steps of 760/240 ≈ 3.17 pixels; at i = 240 the
// point is at x = 20 + 240*760/240 = 780. Each y is 200 plus a sine of amplitude 60 + 8k, scaled
// by a slow cosine. The static_cast to LONG truncates the fractions.
std::vector<POINT> Curve(int k)
{
    std::vector<POINT> pts(241);
    for (int i = 0; i < 241; ++i) {
        double x = 20 + i * (kGraphWidth - 40) / 240.0;
        double y = kGraphHeight / 2 + (60 + 8 * k) * std::sin(i / 18.0 + k) * std::cos(i / 61.0);
        pts[i] = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
    return pts;
}

// Holds each of the 10 curves twice, as POINT arrays for the CDC and as QPolygons for QPainter,
// along with 40 labels from "20 Hz" to "800 Hz". Neither drawing side has to convert any data
// while it is being timed.
struct GraphData {
    std::vector<std::vector<POINT>> curves;
    std::vector<QPolygon> polygons;
    std::vector<CString> labels;
    GraphData()
    {
        for (int k = 0; k < 10; ++k) {
            curves.push_back(Curve(k));
            QPolygon poly;
            for (const POINT& p : curves.back())
                poly << QPoint(p.x, p.y);
            polygons.push_back(poly);
        }
        for (int i = 0; i < 40; ++i) {
            CString s;
            s.Format("%d Hz", 20 * (i + 1));
            labels.push_back(s);
        }
    }
};

// Built on its first use. DrawBeside draws with Qt first, so the construction falls inside the
// first Qt measurement.
const GraphData& Graph()
{
    static GraphData data;
    return data;
}

QColor CurveColor(int k)
{
    // A hue step of 36 spreads the 10 curves over hues 0 to 324.
    return QColor::fromHsv(k * 36, 200, 230);
}

// Draws 20 vertical grid lines every 38 px from x = 20 to 742 and 20 horizontal lines every 19 px
// from y = 10 to 371. It then draws 100 squares of 7x7 in 4 rows of 25. Labels 0 to 19 go in a
// strip at the bottom (y = 386) and labels 20 to 39 in a strip at the top.
void GraphFrameQt(QImage& image)
{
    const GraphData& g = Graph();
    QPainter p(&image);
    p.fillRect(0, 0, kGraphWidth, kGraphHeight, QColor(24, 26, 30));
    p.setPen(QColor(60, 64, 70));
    for (int i = 0; i < 20; ++i)
        p.drawLine(20 + i * 38, 10, 20 + i * 38, kGraphHeight - 10);
    for (int i = 0; i < 20; ++i)
        p.drawLine(20, 10 + i * 19, kGraphWidth - 20, 10 + i * 19);
    for (int k = 0; k < 10; ++k) {
        p.setPen(CurveColor(k));
        p.drawPolyline(g.polygons[k]);
    }
    for (int i = 0; i < 100; ++i)
        p.fillRect(20 + (i % 25) * 30, 30 + (i / 25) * 80, 7, 7, CurveColor(i % 10));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(200, 200, 200));
    for (int i = 0; i < 40; ++i)
        p.drawText(QRect(20 + (i % 20) * 38, i < 20 ? kGraphHeight - 14 : 0, 38, 14), Qt::AlignCenter,
                   QString::fromUtf8(g.labels[i].GetString()));
}

COLORREF Ref(const QColor& c)
{
    // Keeps red, green and blue and drops the alpha.
    return RGB(c.red(), c.green(), c.blue());
}

// Draws the same frame as GraphFrameQt through a memory DC selected onto the given bitmap.
// pens[10] is the grid pen and pens[0..9] are the curve pens. The bitmap, pen and font that were
// selected at the start are put back before dc goes out of scope.
void GraphFrameLayer(CBitmap& bitmap, CFont& font, std::vector<std::unique_ptr<CPen>>& pens)
{
    const GraphData& g = Graph();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kGraphWidth, kGraphHeight, RGB(24, 26, 30));
    CPen* oldPen = dc.SelectObject(pens[10].get());
    for (int i = 0; i < 20; ++i) {
        dc.MoveTo(20 + i * 38, 10);
        dc.LineTo(20 + i * 38, kGraphHeight - 10);
    }
    for (int i = 0; i < 20; ++i) {
        dc.MoveTo(20, 10 + i * 19);
        dc.LineTo(kGraphWidth - 20, 10 + i * 19);
    }
    for (int k = 0; k < 10; ++k) {
        dc.SelectObject(pens[k].get());
        dc.Polyline(g.curves[k].data(), static_cast<int>(g.curves[k].size()));
    }
    for (int i = 0; i < 100; ++i)
        dc.FillSolidRect(20 + (i % 25) * 30, 30 + (i / 25) * 80, 7, 7, Ref(CurveColor(i % 10)));
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(200, 200, 200));
    // A transparent background keeps DrawText from filling its cell, the way QPainter::drawText
    // leaves the background alone.
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 40; ++i) {
        CRect rc(20 + (i % 20) * 38, i < 20 ? kGraphHeight - 14 : 0, 0, 0);
        // Widens the rectangle to 38x14, the same cell the Qt side builds with a QRect.
        rc.right = rc.left + 38;
        rc.bottom = rc.top + 14;
        dc.DrawText(g.labels[i], &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBitmap);
}

// Created once per benchmark run, outside the timed loop. The first ten pens are the curve colours
// and the grid pen comes last, at index 10, which is the order GraphFrameLayer indexes.
struct LayerTools {
    CBitmap bitmap;
    CFont font;
    std::vector<std::unique_ptr<CPen>> pens;
    LayerTools()
    {
        // 32 bits per pixel matches the Format_RGB32 image on the Qt side.
        bitmap.CreateBitmap(kGraphWidth, kGraphHeight, 1, 32, nullptr);
        // A negative height asks for an 11-pixel character height, matching setPixelSize(11) on
        // the Qt side.
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        for (int k = 0; k < 10; ++k)
            pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, Ref(CurveColor(k))));
        pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, RGB(60, 64, 70)));
    }
};

// One drawing by plain Qt and the same through the layer per iteration,
// into pictures of the same size.
template <class LayerDraw>
void DrawBeside(benchmark::State& state, void (*qtDraw)(QImage&), LayerDraw layerDraw)
{
    // The image is allocated once, outside the timing, and each iteration draws over it.
    QImage image(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
    double layer = 0;
    double qt = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        qtDraw(image);
        qt += Seconds(t0);
        t0 = Clock::now();
        // Only the layer's time becomes the iteration time. The Qt time is summed separately and
        // is passed to Report.
        layerDraw();
        double l = Seconds(t0);
        layer += l;
        ++n;
        state.SetIterationTime(l);
    }
    Report(state, layer, qt, n, true);
}

void BM_GraphFrame(benchmark::State& state)
{
    LayerTools tools;
    DrawBeside(state, GraphFrameQt, [&] { GraphFrameLayer(tools.bitmap, tools.font, tools.pens); });
}
BENCHMARK(BM_GraphFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Handles, ticks and labels: many primitives, each small.
void SmallPrimitivesQt(QImage& image)
{
    // Draws 1000 short strokes in 20 rows of 50, 300 rectangles in 10 rows of 30 and 100 numbers
    // in 10 rows of 10.
    QPainter p(&image);
    p.setPen(QColor(200, 200, 200));
    for (int i = 0; i < 1000; ++i) {
        int x = 10 + (i % 50) * 15;
        int y = 10 + (i / 50) * 19;
        p.drawLine(x, y, x + 6, y + 4);
    }
    p.setPen(QColor(250, 180, 40));
    p.setBrush(QColor(40, 120, 250));
    for (int i = 0; i < 300; ++i) {
        int x = 12 + (i % 30) * 25;
        int y = 14 + (i / 30) * 38;
        p.drawRect(x, y, 8, 8);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));
    for (int i = 0; i < 100; ++i)
        p.drawText(QPoint(15 + (i % 10) * 75, 20 + (i / 10) * 38), QStringLiteral("%1").arg(i * 10));
}

// Unlike the graph frame, this creates its pens and brush on each call, inside the timing. They
// are declared after dc, and the original objects are selected back before any of them are
// destroyed.
void SmallPrimitivesLayer(CBitmap& bitmap, CFont& font)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CPen line(PS_SOLID, 1, RGB(200, 200, 200));
    CPen* oldPen = dc.SelectObject(&line);
    for (int i = 0; i < 1000; ++i) {
        int x = 10 + (i % 50) * 15;
        int y = 10 + (i / 50) * 19;
        dc.MoveTo(x, y);
        dc.LineTo(x + 6, y + 4);
    }
    CPen edge(PS_SOLID, 1, RGB(250, 180, 40));
    CBrush fill(RGB(40, 120, 250));
    dc.SelectObject(&edge);
    // The pen returned by the second pen selection is only `line`, so it is not kept. Selecting
    // oldPen back at the end undoes both selections.
    CBrush* oldBrush = dc.SelectObject(&fill);
    for (int i = 0; i < 300; ++i) {
        int x = 12 + (i % 30) * 25;
        int y = 14 + (i / 30) * 38;
        // Rectangle excludes its right and bottom edges, so x+9 covers the same 9x9 pixels as
        // QPainter's drawRect(x, y, 8, 8) with a 1-pixel pen.
        dc.Rectangle(x, y, x + 9, y + 9);
    }
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(230, 230, 230));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE);
    for (int i = 0; i < 100; ++i) {
        CString s;
        s.Format("%d", i * 10);
        dc.TextOut(15 + (i % 10) * 75, 20 + (i / 10) * 38, s);
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBitmap);
}

void BM_SmallPrimitives(benchmark::State& state)
{
    LayerTools tools;
    // Only the font of the shared tools is used here; the pens are built but not drawn with.
    DrawBeside(state, SmallPrimitivesQt, [&] { SmallPrimitivesLayer(tools.bitmap, tools.font); });
}
BENCHMARK(BM_SmallPrimitives)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
