// The main window's result grid with many rows: a query that fills 10,000 or
// 100,000 rows and shows them (events processed until the grid has painted),
// and a click on the "Station" heading that sorts them and shows the result.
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
#include "fonts.h"
#include "gridview.h"
#include "mainwindow.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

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

// One window per database size, kept for the benchmark's repetitions.
struct Fixture {
    std::unique_ptr<BenchHome> home;
    std::unique_ptr<MainWindow> form;
    PaintCounter counter;
};

Fixture &fixture(int n) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &f = fixtures[n];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->home = std::make_unique<BenchHome>(g_bindir, n);
        setProgramDir(f->home->path());
        f->form = std::make_unique<MainWindow>();
        f->form->resize(1000, 700);
        f->form->show();
        f->form->resultGrid->viewport()->installEventFilter(&f->counter);
        f->form->timeEdit->clear();  // no time test: every record is a row
        QElapsedTimer t;
        t.start();
        while (!(f->form->windowHandle() && f->form->windowHandle()->isExposed()) &&
               t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The query reads the database of the program directory: this size's.
    setProgramDir(f->home->path());
    return *f;
}

// Processes events until the grid has painted at least once more.
void waitPainted(Fixture &f) {
    const int before = f.counter.paints;
    QElapsedTimer t;
    t.start();
    while (f.counter.paints == before && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A left click as the platform delivers it.
void click(QWidget *w, const QPoint &p) {
    const QPointF global = w->mapToGlobal(QPointF(p));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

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

void BM_HeadingSortAndShow(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Fixture &f = fixture(n);
    f.form->findStations();
    waitPainted(f);
    QHeaderView *h = f.form->resultGrid->horizontalHeader();
    const int section = 2 - f.form->resultGrid->grid().fixedCols();  // "Station"
    const QPoint p(h->sectionViewportPosition(section) + h->sectionSize(section) / 2,
                   h->height() / 2);
    for (auto _ : state) {
        click(h->viewport(), p);
        waitPainted(f);
    }
    if (f.form->resultGrid->rowCount() != n + 1) state.SkipWithError("rows lost");
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_QueryFillAndShow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadingSortAndShow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    installFontSubstitutes();
    initDecimalMark();
    g_bindir = fs::absolute(fs::path(argv[0])).parent_path().string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
