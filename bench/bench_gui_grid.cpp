// The main window's result grid with many rows: a query that fills 10,000 or
// 100,000 rows and shows them (events processed until the grid has painted),
// the same query after a click on the "Station" heading sorted the rows it
// writes over, and that click itself, which sorts the rows and shows them.
//
// Beside them the yardstick: a plain QTableView over a plain QAbstractTableModel
// (plaintablemodel.h) holding the same cells, filled by a copy of them and one
// model reset, and sorted by a click on its "Station" heading. At the end a
// table states each of the grid's times divided by the yardstick's of the
// same size in the same run; with --benchmark_repetitions=N the fastest
// repetitions are divided.
//
// Runs under the offscreen platform in a temporary program directory holding
// the code lists from beside this executable and a made-up station database
// whose records are all on the air all day, so every record becomes a row.
//
//   bench_gui_grid [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "base/numbertext.h"
#include "base/programdir.h"
#include "benchgui.h"
#include "fonts.h"
#include "gridview.h"
#include "mainwindow.h"
#include "plaintablemodel.h"
#include "ratioreport.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

using benchgui::PaintCounter;

std::string field(const std::string &s, std::size_t w) {
    std::string t = s.substr(0, w);
    t.resize(w, ' ');
    return t;
}

// A record in the station database's fixed columns, 95 characters.
std::string record(int khz, const std::string &station, const std::string &lang,
                   const std::string &itu) {
    std::string freq = std::to_string(khz) + ".0";
    freq.insert(0, 7 - std::min<std::size_t>(7, freq.size()), ' ');
    return freq + " " + field(station, 23) + field("0000-2400", 10) + field("", 8) +
           field(lang, 19) + field("Eu", 9) + field(itu, 8) + field("", 10);
}

// A program directory with the code lists and a database of n records.
class BenchHome {
  public:
    BenchHome(const std::string &bindir, int n) {
        dir = fs::temp_directory_path() / ("ondalis-bench-grid-" + std::to_string(n));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char *f : {"lang.csv", "itu.lst", "itu.ini", "bands.1st"})
            fs::copy_file(fs::path(bindir) / f, dir / f);
        const char *names[] = {"Radio Alpha",      "Voice of Beta",  "Gamma World",
                               "Delta Service",    "Epsilon Radio",  "Zeta International",
                               "Eta Broadcasting", "Theta Shortwave"};
        const char *langs[] = {"E", "F", "D", "S", "A", "R", "C", "HI"};
        const char *itus[] = {"G", "F", "D", "E", "EGY", "RUS", "CHN", "IND"};
        std::mt19937 rng(7);
        std::ofstream out(dir / "dbase.lst", std::ios::binary);
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>(rng() % 8);
            out << record(2300 + static_cast<int>(rng() % 24000),
                          std::string(names[k]) + " " + std::to_string(rng() % 100), langs[k],
                          itus[(k + i) % 8])
                << "\r\n";
        }
    }
    ~BenchHome() { fs::remove_all(dir); }
    std::string path() const { return dir.string() + "/"; }

  private:
    fs::path dir;
};

std::string g_bindir;

// One window per database size, kept for the benchmark's repetitions, and the
// yardstick's view beside it.
struct Fixture {
    std::unique_ptr<BenchHome> home;
    std::unique_ptr<MainWindow> form;
    PaintCounter counter;
    std::vector<benchsetup::PlainTableModel::Row> cells;  // the rows a query fills
    benchsetup::PlainTableModel plainModel;
    std::unique_ptr<QTableView> plainView;
    PaintCounter plainCounter;
};

// Processes events until the window is on the (offscreen) screen.
void waitExposed(QWidget *w) {
    QElapsedTimer t;
    t.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Emptied before the application object goes, which the windows need.
std::map<int, std::unique_ptr<Fixture>> g_fixtures;

Fixture &fixture(int n) {
    auto &f = g_fixtures[n];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->home = std::make_unique<BenchHome>(g_bindir, n);
        setProgramDir(f->home->path());
        f->form = std::make_unique<MainWindow>();
        f->form->resize(1000, 700);
        f->form->show();
        f->form->resultGrid->viewport()->installEventFilter(&f->counter);
        f->form->timeEdit->clear();  // no time test: every record is a row
        waitExposed(f->form.get());
        // The yardstick's cells: those of the rows a query writes, all columns.
        f->form->findStations();
        const GridModel &grid = f->form->resultGrid->grid();
        for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
            benchsetup::PlainTableModel::Row row;
            for (int c = 0; c < grid.colCount(); ++c) row.emplace_back(grid.cell(c, r));
            f->cells.push_back(std::move(row));
        }
        f->plainView = std::make_unique<QTableView>();
        f->plainView->setModel(&f->plainModel);
        f->plainView->setSortingEnabled(true);
        f->plainView->setFont(f->form->resultGrid->font());
        f->plainView->resize(f->form->resultGrid->size());
        f->plainView->show();
        f->plainView->viewport()->installEventFilter(&f->plainCounter);
        waitExposed(f->plainView.get());
    }
    // The query reads the database of the program directory: this size's.
    setProgramDir(f->home->path());
    return *f;
}

// Processes events until the counted view has painted at least once more.
void waitPainted(const PaintCounter &counter, int before) {
    QElapsedTimer t;
    t.start();
    while (counter.paints == before && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
void waitPainted(Fixture &f) {
    waitPainted(f.counter, f.counter.paints);
}

using benchgui::click;

void BM_QueryFillAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    for (auto _ : state) {
        f.form->findStations();
        waitPainted(f);
    }
    if (f.form->resultGrid->rowCount() != n + 1) state.SkipWithError("not every record listed");
    state.SetItemsProcessed(state.iterations() * n);
}

// The middle of a heading section of a view's horizontal header.
QPoint sectionCentre(QHeaderView *h, int section) {
    return {h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2};
}

QPoint stationHeading(Fixture &f) {
    return sectionCentre(f.form->resultGrid->horizontalHeader(),
                         2 - f.form->resultGrid->grid().fixedCols());
}

void BM_QueryFillAfterSortAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    f.form->findStations();
    waitPainted(f);
    QHeaderView *h = f.form->resultGrid->horizontalHeader();
    const QPoint p = stationHeading(f);
    for (auto _ : state) {
        state.PauseTiming();
        click(h->viewport(), p);
        waitPainted(f);
        state.ResumeTiming();
        f.form->findStations();
        waitPainted(f);
    }
    if (f.form->resultGrid->rowCount() != n + 1) state.SkipWithError("not every record listed");
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_HeadingSortAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    f.form->findStations();
    waitPainted(f);
    QHeaderView *h = f.form->resultGrid->horizontalHeader();
    const QPoint p = stationHeading(f);
    for (auto _ : state) {
        click(h->viewport(), p);
        waitPainted(f);
    }
    if (f.form->resultGrid->rowCount() != n + 1) state.SkipWithError("rows lost");
    state.SetItemsProcessed(state.iterations() * n);
}

// The yardstick's fill: the cells copied into the plain model, one reset, shown.
void BM_PlainTableFillAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    const int columns = f.form->resultGrid->grid().colCount();
    for (auto _ : state) {
        const int before = f.plainCounter.paints;
        f.plainModel.fill(f.cells, columns);
        waitPainted(f.plainCounter, before);
    }
    if (f.plainModel.rowCount() != n) state.SkipWithError("not every row listed");
    state.SetItemsProcessed(state.iterations() * n);
}

// The yardstick's sort: a click on its "Station" heading, shown.
void BM_PlainTableSortAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    f.plainModel.fill(f.cells, f.form->resultGrid->grid().colCount());
    waitPainted(f.plainCounter, f.plainCounter.paints);
    QHeaderView *h = f.plainView->horizontalHeader();
    const QPoint p = sectionCentre(h, 2);  // "Station"
    for (auto _ : state) {
        const int before = f.plainCounter.paints;
        click(h->viewport(), p);
        waitPainted(f.plainCounter, before);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Each benchmark once per size, named with it ("QueryFillAndShow/100000"), and
// the ratios of the grid's to the yardstick's.
std::vector<benchsetup::Ratio> registerBenchmarks() {
    using Fn = void (*)(benchmark::State &);
    const std::pair<const char *, Fn> benches[] = {
        {"QueryFillAndShow", BM_QueryFillAndShow},
        {"QueryFillAfterSortAndShow", BM_QueryFillAfterSortAndShow},
        {"HeadingSortAndShow", BM_HeadingSortAndShow},
        {"PlainTableFillAndShow", BM_PlainTableFillAndShow},
        {"PlainTableSortAndShow", BM_PlainTableSortAndShow},
    };
    std::vector<benchsetup::Ratio> ratios;
    for (const int n : {10000, 100000}) {
        const std::string size = "/" + std::to_string(n);
        for (const auto &[name, fn] : benches) {
            benchmark::internal::Benchmark *b =
                benchmark::RegisterBenchmark((name + size).c_str(), fn);
            b->Arg(n)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchsetup::addMinStatistic(b);
        }
        const std::string fill = "PlainTableFillAndShow" + size;
        ratios.push_back({"QueryFillAndShow" + size, fill, 0});
        ratios.push_back({"QueryFillAfterSortAndShow" + size, fill, n == 100000 ? 1.0 : 0});
        ratios.push_back({"HeadingSortAndShow" + size, "PlainTableSortAndShow" + size, 0});
    }
    return ratios;
}

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    installFontSubstitutes();
    initDecimalMark();
    g_bindir = fs::absolute(fs::path(argv[0])).parent_path().string();
    const std::vector<benchsetup::Ratio> ratios = registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsetup::RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter(), ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_fixtures.clear();
    return 0;
}
