// The query commands of the control panel: "Now", "Find", "Clear", the low
// limit rule, the Sort command and the station list output. The core computes;
// this file reads the controls and shows the results.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "columntranslate.h"
#include "forms.h"
#include "latin1.h"
#include "main1.h"
#include "mygrid.h"
#include "printlayout.h"
#include "radiogroup.h"
#include "report.h"
#include "routines2.h"
#include "summarytext.h"
#include "tcolor.h"
#include "wait1.h"

// Takes a snapshot of the controls. The queries work on this copy, so whatever they change in it
// reaches the screen only if a caller writes it back, as BitBtn1Click() does with the time.
QueryInputs TMainFormTN::queryinputs() const {
    QueryInputs in;
    in.time = toLatin1(Edit1->text());
    in.lang = toLatin1(Edit2->text());
    in.decodeLang = CheckBox2->isChecked();
    in.itu = toLatin1(Edit3->text());
    in.decodeItu = CheckBox3->isChecked();
    in.mostProbable = CheckBox1->isChecked();
    // No selection is index -1, which max() turns into 0 and thus class 1; index 3 gives class 4.
    in.classLimit = std::max(0, RadioGroup1->ItemIndex()) + 1;
    in.name = toLatin1(Edit7->text());
    in.low = toLatin1(Edit5->text());
    in.high = toLatin1(Edit6->text());
    in.lock = CheckBox4->isChecked();
    return in;
}

// Reads the same controls as queryinputs(), plus the name of the chosen band, which the queries do
// not get.
SummaryInput TMainFormTN::summaryinput() const {
    SummaryInput s;
    s.time = toLatin1(Edit1->text());
    s.language = toLatin1(Edit2->text());
    s.languagedecoded = CheckBox2->isChecked();
    s.itu = toLatin1(Edit3->text());
    s.itudecoded = CheckBox3->isChecked();
    s.classlimit = std::max(0, RadioGroup1->ItemIndex()) + 1;
    s.mostprobable = CheckBox1->isChecked();
    s.name = toLatin1(Edit7->text());
    s.band = toLatin1(ComboBox1->currentText());
    s.low = toLatin1(Edit5->text());
    s.high = toLatin1(Edit6->text());
    s.locked = CheckBox4->isChecked();
    return s;
}

// Bundles the window's grid and shared state for one run; sortDirections is also what Sort1Click()
// works with.
QueryContext TMainFormTN::querycontext() {
    QueryContext ctx{Stringgrid1->grid(), translators, log,          sortDirections,
                     querySummary,        clock,       std::string()};
    return ctx;
}

void TMainFormTN::BitBtn1Click() {
    QueryInputs in = queryinputs();
    setTimeToNow(in, zoneOffset, clock);
    // The time must be in the field before the search begins, because runquery() reads the
    // controls afresh and does not see this copy.
    Edit1->setText(toQString(in.time));
    BitBtn2Click();
}

void TMainFormTN::BitBtn2Click() {
    // The leading :: picks the free function; without it the name would mean the member
    // startsearch().
    find([](QueryInputs &in, QueryContext &ctx) { return ::startsearch(in, ctx); });
}

void TMainFormTN::find(const QueryRunner &run) {
    // The window colour also clears the yellow of a server error.
    Stringgrid1->setColor(tcolortoqcolor(color));
    runquery(run);
}

namespace {
// While the query fills the grid nothing of it is painted; the grid is not
// really hidden, as hiding would take the keyboard focus out of it. Whatever
// way the query ends, the grid is shown again and "Reading" goes away.
class ReadingState {
  public:
    // For a locked query active is false and the object does nothing, so the grid stays painted
    // and no label appears.
    ReadingState(TMyGrid *grid, QLabel *reading, bool active)
        : grid_(grid), reading_(reading), active_(active) {
        if (!active_) return;
        grid_->setUpdatesEnabled(false);
        reading_->show();
        reading_->raise();
    }
    // Covers the way out by an exception, which would otherwise leave the grid frozen and the
    // label on screen.
    ~ReadingState() { end(); }
    void end() {
        // May be called twice: runquery() ends the state early and the destructor then finds
        // nothing left to do.
        if (!active_) return;
        active_ = false;
        reading_->hide();
        grid_->setUpdatesEnabled(true);
    }

  private:
    // Both widgets belong to the window; this object only points to them.
    TMyGrid *grid_;
    QLabel *reading_;
    bool active_;
};
}  // namespace

// Runs the same search as BitBtn2Click() but skips find(), so the grid's colour stays as it is.
void TMainFormTN::startsearch() {
    runquery([](QueryInputs &in, QueryContext &ctx) { return ::startsearch(in, ctx); });
}

// The common path of every search: it reads the controls, runs the given function on them and
// shows the outcome. Sortwait may be null, hence the tests.
void TMainFormTN::runquery(const QueryRunner &run) {
    if (Sortwait) {
        Sortwait->hide();
        Sortwait->setWindowTitle(QStringLiteral("Finding"));
        if (frontRequest) Sortwait->show();
    }
    QueryInputs in = queryinputs();
    // Needs the lock mark, so the inputs are read before it. It also has to exist before run()
    // starts, to cover an exception thrown there.
    ReadingState reading(Stringgrid1, Label9, !in.lock);
    QueryContext ctx = querycontext();
    const QueryResult r = run(in, ctx);

    // Ended here and not left to the destructor, so that the repaint below takes effect and
    // Preferences1Click() does not run with the grid still frozen under "Reading".
    reading.end();
    Label12->hide();
    if (Sortwait) Sortwait->hide();
    if (r.databaseMissing) {
        // The summary says "No data!  "; the user is led to a schedule file.
        Stringgrid1->Repaint();
        Preferences1Click();
        return;
    }
    // If the query left the grid alone, the count of the earlier result still fits and is kept.
    if (r.gridChanged) {
        Label7->setText(toQString(r.foundText));
        Label7->adjustSize();
    }
    Stringgrid1->Repaint();
}

void TMainFormTN::BitBtn4Click() {
    QueryInputs in = queryinputs();
    clearQueryInputs(in);
    Edit1->setText(toQString(in.time));
    Edit2->setText(toQString(in.lang));
    Edit3->setText(toQString(in.itu));
    // Setting Edit5 fires Edit5Change(), which may copy the low limit into Edit6. Edit6 is
    // therefore written after it, so its own value is the one that stays.
    Edit5->setText(toQString(in.low));
    Edit6->setText(toQString(in.high));
    Edit7->setText(toQString(in.name));
}

void TMainFormTN::Edit5Change() {
    // Runs at every change of the low limit, typed or set by code. The rule sees both texts and
    // decides whether the high limit follows; setting Edit6 starts no handler in turn.
    if (lowlimitcopies(toLatin1(Edit5->text()), toLatin1(Edit6->text())))
        Edit6->setText(Edit5->text());
}

void TMainFormTN::Sort1Click() {
    Stringgrid1->Repaint();
    // Painting is off during the sort, so half-sorted rows are not seen. An exception switches it
    // on again before it is passed on; otherwise the grid would stay frozen.
    Stringgrid1->setUpdatesEnabled(false);
    try {
        sortResultColumn(Stringgrid1->grid(), sortDirections, Stringgrid1->Col());
    } catch (...) {
        Stringgrid1->setUpdatesEnabled(true);
        throw;
    }
    Stringgrid1->setUpdatesEnabled(true);
}

// ---- station list output ------------------------------------------------------

namespace {
// The save dialog: default extension "txt", asks before overwriting, no filter.
std::string asksavefile(QWidget *parent) {
    QFileDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Added only to a name without an extension: "list" becomes "list.txt", while "list.csv" stays
    // as typed.
    dlg.setDefaultSuffix(QStringLiteral("txt"));
    // Cancelling gives an empty path, which both callers take as the sign to write nothing.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return toLatin1(dlg.selectedFiles().front());
}
}  // namespace

void TMainFormTN::Save1Click() {
    const std::string path = asksavefile(this);
    if (path.empty()) return;
    const QueryInputs in = queryinputs();
    const std::string band = toLatin1(ComboBox1->currentText());
    // The date goes into the heading in the short form of the system's locale, so its look differs
    // between computers.
    const std::string date =
        toLatin1(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    savereport(path, Stringgrid1->grid(), ReportHeading{in, band, date});
}

void TMainFormTN::Savedelimited1Click() {
    const std::string path = asksavefile(this);
    if (path.empty()) return;
    savedelimited(path, Stringgrid1->grid());
}

void TMainFormTN::Print1Click() {
    const QueryInputs in = queryinputs();
    QPrinter printer;
    // Only a proposal made from the query. The user can turn the page in the dialog, so the
    // orientation and the page height are read back from the printer afterwards.
    printer.setPageOrientation(printlandscape(in) ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (dialog.exec() != QDialog::Accepted) return;
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    const int pageheight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
    const PrintLayout layout = printlayout(Stringgrid1->grid(), in, landscape, pageheight);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // The layout counts in units of its own, and u is their size in printer pixels: with u at 10,
    // an item at x 5 is drawn at pixel 50.
    const int u = layout.u;
    bool first = true;
    for (const PrintPage &page : layout.pages) {
        // The painter begins on the first page by itself, so three pages need two calls; one
        // before the first would print an empty sheet.
        if (!first) printer.newPage();
        first = false;
        for (const PrintItem &it : page.items) {
            if (it.kind == PrintItem::Logo) {
                // For a logo the item's text is the name of an image. One that cannot be loaded is
                // left out and printing goes on; the continue keeps its name from being printed as
                // text.
                QImage logo(toQString(programdir() + it.text));
                if (!logo.isNull())
                    painter.drawImage(
                        QRect(QPoint(it.x * u, it.y * u), QPoint(it.x2 * u, it.y2 * u)), logo);
                continue;
            }
            QFont f(toQString(kPrintFont));
            f.setPointSize(it.pointsize);
            f.setBold(it.bold);
            f.setItalic(it.italic);
            painter.setFont(f);
            painter.drawText(QRect(it.x * u, it.y * u, printer.width(), 4 * u),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toQString(it.text));
        }
    }
    painter.end();
}

// ---- column translation ---------------------------------------------------------

void TMainFormTN::ranslate1Click() {
    // Translates the grid's current column in place of any fixed one; Backtrans1Click() hands the
    // same grid and column to the reverse step.
    columntranslator.translatecolumn(Stringgrid1->grid(), Stringgrid1->Col());
}

void TMainFormTN::Backtrans1Click() {
    columntranslator.backtranslatecolumn(Stringgrid1->grid(), Stringgrid1->Col());
}
