// The input pages through the window layer, each beside plain Qt doing the
// same work in the same iteration: the reported time is the layer's, "qt"
// is plain Qt's and "x" their ratio (target: under 2).
//   InputMixFirstFrame: the input-mix page created with its eight level
//     panels and four pair panels (about 400 controls) and shown until its
//     first frame is painted, beside a bare QDialog with as many child
//     panels, line edits, sliders, hidden spin boxes and labels.
//   KneeDragStep: one mouse move on a held knee of the dynamics page (the
//     output's limiter level written through the model, the level spin and
//     edit set, the curve drawn again), beside a QWidget of the graph's size
//     that takes the same move and paints the same labels and lines with
//     QPainter. Case 0 is the whole step; case 1 the model write and the
//     curve's redraw alone (the level's spin and edit left out).

#include <benchmark/benchmark.h>

#include "bench/gui/BesideQt.h"

#include "input/CurSYSDlg.h"
#include "input/InputResources.h"
#include "input/MixInPutCom.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "pages/StripResources.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>

#include <chrono>
#include <memory>

namespace {

using besideqt::Clock;
using besideqt::PaintUntilIdle;
using besideqt::Report;
using besideqt::Seconds;

// ---- the input-mix page to its first frame ----

struct Resources {
    CKTV_Data data;
    Resources()
    {
        InitAllData();
        RegisterStripResources();
        RegisterInputResources();
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            for (const MixRowInfo& row : MIX_ROW_TABLE)
                (data.GetOutput(i)->*row.set)(static_cast<BYTE>((i * 13 + row.nEdit) % 101));
    }
};

Resources& Shared()
{
    static Resources r;
    return r;
}

// The page as the view runs it, but modeless so that the frame can be timed.
double LayerMixPage()
{
    CMixInPutCom page;
    page.m_pKtvData = &Shared().data;
    const auto t0 = Clock::now();
    page.Create(IDD_INPUT_MIX_PAGE, nullptr);
    page.ShowWindow(SW_SHOW);
    PaintUntilIdle();
    const double t = Seconds(t0);
    page.DestroyWindow();
    PaintUntilIdle();
    return t;
}

// Twelve child panels as the page has them: eight of twelve edits, sliders
// and hidden spins, four of twelve labels and sliders; 24 labels beside.
double QtMixPage()
{
    const auto t0 = Clock::now();
    auto dlg = std::make_unique<QDialog>();
    dlg->resize(1160, 638);
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(QStringLiteral("Hi.Level%1").arg(i + 1), dlg.get());
        label->setGeometry(4, 30 + 46 * i, 76, 16);
        auto* hint = new QLabel(QStringLiteral("[Front-L]"), dlg.get());
        hint->setGeometry(4, 48 + 46 * i, 76, 14);
    }
    for (int p = 0; p < MIX_PANELS + MIX_PAIR_PANELS; ++p) {
        const bool bPair = p >= MIX_PANELS;
        auto* panel = new QWidget(dlg.get());
        const int x = 84 + 134 * (bPair ? 2 * (p - MIX_PANELS) + 1 : p);
        panel->setGeometry(x, 20, 114, 579);
        for (int r = 0; r < MIX_ROWS; ++r) {
            const int y = 10 + 47 * r;
            if (bPair) {
                auto* value = new QLabel(QString::number(r * 7), panel);
                value->setGeometry(40, y, 34, 16);
            } else {
                auto* edit = new QLineEdit(QString::number(r * 7), panel);
                edit->setGeometry(40, y, 34, 16);
                auto* spin = new QSpinBox(panel);
                spin->setRange(0, 100);
                spin->setGeometry(76, y, 16, 16);
                spin->hide();
            }
            auto* slider = new QSlider(Qt::Horizontal, panel);
            slider->setRange(0, 100);
            slider->setValue(r * 7);
            slider->setGeometry(6, y + 20, 102, 18);
        }
        if (p == 3)  // the pair panel shown at its place instead
            panel->hide();
        if (bPair && p != MIX_PANELS + 1)
            panel->hide();
    }
    dlg->show();
    PaintUntilIdle();
    const double t = Seconds(t0);
    dlg.reset();
    PaintUntilIdle();
    return t;
}

void BM_InputMixFirstFrame(benchmark::State& state)
{
    Shared();
    g_linkGroups.m_bPairLinked[2] = 1;  // one pair panel on screen
    double layer = 0;
    double qt = 0;
    int n = 0;
    for (auto _ : state) {
        qt += QtMixPage();
        const double l = LayerMixPage();
        layer += l;
        ++n;
        state.SetIterationTime(l);
    }
    g_linkGroups.m_bPairLinked[2] = 0;
    Report(state, layer, qt, n, false);
}
BENCHMARK(BM_InputMixFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- one knee drag step ----

void Dispatch(CWnd& wnd, UINT message, WPARAM wParam, CPoint pt)
{
    MSG msg{wnd.m_hWnd, message, wParam, MAKELPARAM(pt.x, pt.y), 0, {0, 0}};
    ::DispatchMessage(&msg);
}

// The dynamics page with output 2's knee held.
struct DynamicsPage {
    CCurSYSDlg dlg;
    CCOM_EXT_LIMStatic* pGraph = nullptr;
    CPoint ptKnee;
    DynamicsPage()
    {
        dlg.m_pKtvData = &Shared().data;
        Shared().data.GetOutput(2)->SetLimitThreshold(200);
        dlg.Create(IDD_DYNAMICS, nullptr);
        dlg.ShowWindow(SW_SHOW);
        PaintUntilIdle();
        pGraph = &dlg.m_graph[2];
        ptKnee = pGraph->GetHandleRect().CenterPoint();
        Dispatch(*pGraph, WM_MOUSEMOVE, 0, ptKnee);
        Dispatch(*pGraph, WM_LBUTTONDOWN, MK_LBUTTON, ptKnee);
        PaintUntilIdle();
    }
    ~DynamicsPage()
    {
        Dispatch(*pGraph, WM_LBUTTONUP, 0, ptKnee);
        dlg.DestroyWindow();
        PaintUntilIdle();
    }
    void Step(int n)
    {
        Dispatch(*pGraph, WM_MOUSEMOVE, MK_LBUTTON, CPoint(ptKnee.x, ptKnee.y - ((n & 1) ? 8 : 0)));
        AfxPumpMessages();
    }
    void ModelAndCurve(int n)
    {
        Shared().data.GetOutput(2)->SetLimitThreshold(static_cast<short>(200 + (n & 1) * 20));
        pGraph->Refresh();
        AfxPumpMessages();
    }
};

// The same picture in plain Qt: labels, frame, grid, the dashed underlay,
// the curve and the handle, repainted on each move.
class CQtCurve : public QWidget {
public:
    explicit CQtCurve(QSize size)
    {
        resize(size);
        m_font.setFamily(QStringLiteral("Arial"));
        m_font.setPixelSize(14);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Step(int n)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(30, 40 + ((n & 1) ? 8 : 0)), QPointF(30, 40), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(this, &e);
        QApplication::processEvents();
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QRect plot = Plot();
        m_nThreshold = std::clamp(static_cast<int>((plot.bottom() - e->position().y()) / ScaleV()), 0, 420);
        repaint();
    }
    void paintEvent(QPaintEvent*) override
    {
        const QRect plot = Plot();
        const double sv = ScaleV();
        const double sh = plot.width() / 420.0;
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setFont(m_font);
        p.setPen(QColor(200, 200, 200));
        p.drawText(2, plot.top() - 5 + 12, QStringLiteral(" 12"));
        const char* levels[] = {"  0", "-10", "-20", "-30"};
        for (int i = 0; i < 4; ++i)
            p.drawText(2, plot.top() + static_cast<int>(sv * (120 + 100 * i) - 7) + 12, levels[i]);
        const int yLabels = plot.top() + static_cast<int>(sv * 420) + 12;
        p.drawText(plot.left() + static_cast<int>(sh * 100) - 8, yLabels, QStringLiteral("-20"));
        p.drawText(plot.left() + static_cast<int>(sh * 200) - 8, yLabels, QStringLiteral("-10"));
        p.drawText(plot.left() + static_cast<int>(sh * 300) - 3, yLabels, QStringLiteral("0"));
        p.drawText(plot.left() + static_cast<int>(sh * 420) - 7, yLabels, QStringLiteral("12"));
        p.setPen(QColor(0, 180, 0));
        p.setBrush(Qt::black);
        p.drawRect(plot);
        p.setPen(QColor(21, 100, 21));
        for (int u : {120, 220, 320})
            p.drawLine(plot.left(), plot.top() + static_cast<int>(sv * u), plot.right() - 1,
                       plot.top() + static_cast<int>(sv * u));
        for (int u : {100, 200, 300})
            p.drawLine(plot.left() + static_cast<int>(sh * u), plot.bottom() - 1, plot.left() + static_cast<int>(sh * u),
                       plot.top());
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF start(plot.left(), plot.bottom() - 2);
        const QPointF knee(plot.left() + m_nThreshold * sh, plot.bottom() - m_nThreshold * sv);
        const QPointF end(plot.right(), knee.y());
        p.setPen(QPen(QColor(195, 195, 195), 2, Qt::DashLine));
        p.drawLine(start, knee);
        p.setPen(QPen(QColor(1, 37, 255), 2));
        p.drawLine(start, knee);
        p.drawLine(knee, end);
        p.setPen(QPen(QColor(255, 255, 0), 2));
        p.setBrush(QColor(255, 255, 0));
        p.drawEllipse(QRectF(knee.x() - 3, knee.y() - 3, 6, 6));
    }

private:
    QRect Plot() const { return QRect(QPoint(20, 5), QPoint(width() - 10 - 1, height() - 15 - 1)); }
    double ScaleV() const { return std::max(1, Plot().height()) / 420.0; }
    QFont m_font;
    int m_nThreshold = 200;
};

void BM_KneeDragStep(benchmark::State& state)
{
    DynamicsPage page;
    CRect rc;
    page.pGraph->GetClientRect(&rc);
    CQtCurve bare(QSize(rc.Width(), rc.Height()));
    bare.show();
    PaintUntilIdle();
    double layer = 0;
    double qt = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        auto t0 = Clock::now();
        bare.Step(n);
        qt += Seconds(t0);
        t0 = Clock::now();
        if (state.range(0) == 0)
            page.Step(n);
        else
            page.ModelAndCurve(n);
        const double l = Seconds(t0);
        layer += l;
        state.SetIterationTime(l);
    }
    state.counters["graph_px"] = rc.Width() * 1000 + rc.Height();
    Report(state, layer, qt, n, true);
}
BENCHMARK(BM_KneeDragStep)
    ->ArgName("case")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

} // namespace
