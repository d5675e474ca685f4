// The reception log with 10,000 entries: the "Log" window opening on it (the
// entries read from log.db, sorted, the table shown and painted), a click on
// its "Station" heading that sorts them and shows the result, and the ADIF and
// CSV exports written to a file (synced and renamed into place). The read of
// the entries alone is the measure the window's opening is compared with.
//
// Runs under the offscreen platform; log.db in a temporary directory.
//
//   bench_log [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/atomicfile.h"
#include "benchgui.h"
#include "fonts.h"
#include "log/adif.h"
#include "log/logtable.h"
#include "log/logtestutil.h"
#include "log/receptionlog.h"
#include "logwindow.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 10000;

using benchgui::PaintCounter;

struct Fixture {
    fs::path dir;
    std::unique_ptr<ReceptionLog> log;
    std::unique_ptr<LogWindow> window;
    PaintCounter counter;

    Fixture() {
        dir = fs::temp_directory_path() / "ondalis-bench-log";
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = std::make_unique<ReceptionLog>((dir / "log.db").string());
        std::vector<LogEntry> entries;
        for (int n = 0; n < kEntries; ++n) entries.push_back(logtest::sampleEntry(n));
        log->addAll(entries);
        window = std::make_unique<LogWindow>();
        window->table->viewport()->installEventFilter(&counter);
        window->show();
        QElapsedTimer t;
        t.start();
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
               t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ~Fixture() {
        window.reset();
        log.reset();
        fs::remove_all(dir);
    }
    void waitPainted() {
        const int before = counter.paints;
        QElapsedTimer t;
        t.start();
        while (counter.paints == before && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

using benchgui::click;

void BM_ReadEntries(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(f.log->entries());
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LogWindowOpens(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        f.window->hide();
        f.window->setLog(f.log.get());
        f.window->show();
        f.waitPainted();
    }
    if (f.window->shownCount() != kEntries) state.SkipWithError("entries missing");
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_LogWindowSortsOnAHeadingClick(benchmark::State &state) {
    Fixture &f = fixture();
    f.window->setLog(f.log.get());
    f.waitPainted();
    QHeaderView *h = f.window->table->horizontalHeader();
    const QPoint p(h->sectionViewportPosition(lcStation) + 5, h->height() / 2);
    for (auto _ : state) {
        click(h->viewport(), p);
        f.waitPainted();
    }
    if (f.window->sortColumn() != lcStation) state.SkipWithError("not sorted on the station");
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_Export(benchmark::State &state) {
    Fixture &f = fixture();
    const bool adif = state.range(0) == 1;
    const std::string path = (f.dir / (adif ? "log.adi" : "log.csv")).string();
    for (auto _ : state) {
        const std::vector<LogEntry> entries = f.log->entries();
        writeFileAtomically(path, adif ? adifText(entries, utcNowText()) : csvText(entries));
    }
    state.SetLabel(adif ? "ADIF" : "CSV");
    state.SetItemsProcessed(state.iterations() * kEntries);
}

BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogWindowOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogWindowSortsOnAHeadingClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
