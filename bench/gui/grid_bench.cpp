// The grid control beside a QTableView over a minimal model, in the same
// run, with the same texts, sizes and font: 10,000 rows by 20 columns (one
// header row and column, a text in every cell) in an 800 x 600 window.
// (a) a full repaint; (b) top to bottom by 100 line steps and then page
// steps, each painted; (c) Down on the last row, wrapping to the top
// through the grid's one-row scrolls, painted, beside QTableView's scrollTo.
// The ratios grid / table are printed at the end.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "grid/GridCtrl.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <memory>
#include <string>

namespace {

// kRows and kCols include the header row and column. The Qt model has one row and one column fewer
// plus its own headers, so both widgets show the same cells.
constexpr int kRows = 10000;
constexpr int kCols = 20;
constexpr int kRowHeight = 20;
constexpr int kColWidth = 80;
constexpr int kFontPixels = 14;

// Row or column 0 names a header: CellText(0, 3) is "R0 C3".
QString CellText(int row, int col)
{
    return QStringLiteral("R%1 C%2").arg(row).arg(col);
}

class CTextModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return kRows - 1; }
    int columnCount(const QModelIndex& = {}) const override { return kCols - 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index is shifted by one, so the model's cell (0,0) shows "R1 C1", the same text as
        // grid cell (1,1).
        if (role == Qt::DisplayRole)
            return CellText(index.row() + 1, index.column() + 1);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? CellText(0, section + 1) : CellText(section + 1, 0);
    }
};

struct TableFixture {
    CTextModel model;
    QTableView view;
    TableFixture()
    {
        QFont font("Arial");
        font.setPixelSize(kFontPixels);
        view.setFont(font);
        view.setModel(&model);
        // The minimum is lowered so that the 20-pixel default row height is not held at a larger
        // minimum.
        view.verticalHeader()->setMinimumSectionSize(1);
        view.verticalHeader()->setDefaultSectionSize(kRowHeight);
        view.horizontalHeader()->setDefaultSectionSize(kColWidth);
        // Header height and width match the grid's fixed row height and column width.
        view.horizontalHeader()->setFixedHeight(kRowHeight);
        view.verticalHeader()->setFixedWidth(kColWidth);
        view.resize(800, 600);
        view.show();
        // Lets the window be shown and laid out before any timing starts.
        QApplication::processEvents();
    }
    void Activate()
    {
        view.activateWindow();
        view.setFocus();
    }
    void Paint()
    {
        view.repaint();
        // Also pumps the window layer's posted messages, so both fixtures wait in the same way.
        AfxPumpMessages();
    }
};

struct GridFixture {
    CWnd owner;
    CGridCtrl grid;
    CFont font;
    GridFixture()
    {
        owner.CreateEx(0, nullptr, "grid bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        grid.Create(CRect(0, 0, 800, 600), &owner, 100, WS_CHILD | WS_VISIBLE);
        // A negative height asks for the character height in pixels, matching setPixelSize on the
        // Qt side.
        font.CreateFont(-kFontPixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        grid.SetFont(&font);
        grid.SetRowCount(kRows);
        grid.SetColumnCount(kCols);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetEditable(FALSE);
        // All 200,000 cells get their text once, here, outside any timing.
        for (int r = 0; r < kRows; ++r) {
            grid.SetRowHeight(r, kRowHeight);
            for (int c = 0; c < kCols; ++c) {
                GridItem item;
                item.row = r;
                item.col = c;
                item.mask = GVIM_TEXT | GVIM_FORMAT;
                item.nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
                item.strText = CellText(r, c).toUtf8().constData();
                grid.SetItem(&item);
            }
        }
        for (int c = 0; c < kCols; ++c)
            grid.SetColumnWidth(c, kColWidth);
        grid.ResetScrollBars();
        AfxPumpMessages();
        Paint();
    }
    // The grid's window in front with the keyboard focus, as in its dialog.
    void Activate()
    {
        owner.SetForegroundWindow();
        owner.SetActiveWindow();
        grid.SetFocus();
    }
    // The paint message now, then Qt shows the pixels.
    void Paint()
    {
        grid.UpdateWindow();
        AfxPumpMessages();
    }
};

std::unique_ptr<GridFixture> g_grid;
std::unique_ptr<TableFixture> g_table;

// Built on first use and shared by every grid benchmark. Each call brings the window to the front
// with focus again, since the table's window may have taken it.
GridFixture& Grid()
{
    if (!g_grid)
        g_grid = std::make_unique<GridFixture>();
    g_grid->Activate();
    return *g_grid;
}

TableFixture& Table()
{
    if (!g_table)
        g_table = std::make_unique<TableFixture>();
    g_table->Activate();
    return *g_table;
}

void BM_Grid_a_FullRepaint(benchmark::State& state)
{
    GridFixture& f = Grid();
    for (auto _ : state) {
        // Marks the whole control dirty; Paint then forces the paint message.
        f.grid.Invalidate();
        f.Paint();
    }
}

void BM_Table_a_FullRepaint(benchmark::State& state)
{
    TableFixture& f = Table();
    for (auto _ : state) {
        f.view.viewport()->update();
        f.Paint();
    }
}

void BM_Grid_b_LineThenPageToBottom(benchmark::State& state)
{
    GridFixture& f = Grid();
    for (auto _ : state) {
        // Returning to the top is untimed; only the 100 line steps and the page steps count.
        state.PauseTiming();
        f.grid.SendMessage(WM_VSCROLL, SB_TOP);
        f.Paint();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            f.grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
            f.Paint();
        }
        // Pages down until the position stops changing, which means the bottom has been reached;
        // last starts at -1 so at least one page step runs.
        for (int last = -1; f.grid.GetScrollPos32(SB_VERT) != last;) {
            last = f.grid.GetScrollPos32(SB_VERT);
            f.grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            f.Paint();
        }
    }
}

void BM_Table_b_LineThenPageToBottom(benchmark::State& state)
{
    TableFixture& f = Table();
    QScrollBar* bar = f.view.verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        f.Paint();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            f.Paint();
        }
        while (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            f.Paint();
        }
    }
}

void BM_Grid_c_DownWrapsToTop(benchmark::State& state)
{
    GridFixture& f = Grid();
    for (auto _ : state) {
        state.PauseTiming();
        f.grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
        // The focused, selected cell is the last row's first data column, so the Down key has to
        // wrap.
        f.grid.SetFocusCell(kRows - 1, 1);
        f.grid.SetSelectedRange(kRows - 1, 1, kRows - 1, 1);
        f.Paint();
        state.ResumeTiming();
        // An lParam of 1 is a repeat count of one.
        f.grid.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
        f.Paint();
    }
}

void BM_Table_c_DownWrapsToTop(benchmark::State& state)
{
    TableFixture& f = Table();
    for (auto _ : state) {
        state.PauseTiming();
        // kRows - 2 is the model's last row, matching the grid's row kRows - 1.
        f.view.setCurrentIndex(f.model.index(kRows - 2, 0));
        f.view.scrollToBottom();
        f.Paint();
        state.ResumeTiming();
        const QModelIndex top = f.model.index(0, 0);
        f.view.setCurrentIndex(top);
        // On the table side the wrap is done by setting the index and scrolling, not by sending a
        // key.
        f.view.scrollTo(top);
        f.Paint();
    }
}

// The grid's steps beside the table's; the windows closed while Qt is up.
[[maybe_unused]] const bool g_bSteps = benchmain::UseSteps({
    .tearDown =
        [] {
            // The fixtures are destroyed here, while the Qt application still exists, rather than
            // during static destruction after main returns.
            g_grid.reset();
            g_table.reset();
        },
    .ratios = {[](const std::string& name) {
        // A BM_Grid_ name maps to the BM_Table_ name with the same suffix, since substr(8) drops
        // the 8-character prefix: BM_Grid_a_FullRepaint maps to BM_Table_a_FullRepaint. Any other
        // name gets an empty baseline, so the table benchmarks print no ratio line.
        return name.rfind("BM_Grid_", 0) == 0 ? "BM_Table_" + name.substr(8) : std::string();
    }},
});

} // namespace

BENCHMARK(BM_Grid_a_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_a_FullRepaint)->Unit(benchmark::kMillisecond);
// Three fixed iterations, because one pass through 10,000 rows is long.
BENCHMARK(BM_Grid_b_LineThenPageToBottom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_b_LineThenPageToBottom)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Grid_c_DownWrapsToTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_c_DownWrapsToTop)->Unit(benchmark::kMillisecond);
