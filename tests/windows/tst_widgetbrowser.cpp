// The objects inspector driven as a user drives it: the windows and the
// controls placed directly on them, showing and hiding, moving and resizing by
// typed numbers, Enabled and Visible, the colour and font dialogs, sorting with
// every row keeping its object, the search, Objects.csv, and the inspector of
// the whole program opened with Ctrl+Alt+J.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "base/programdir.h"
#include "citycoordtable.h"
#include "errorreports.h"
#include "fonts.h"
#include "gridsearchbox.h"
#include "gridview.h"
#include "mainwindowtest.h"
#include "programwindows.h"
#include "settings/objectslist.h"
#include "tablewindowtest.h"
#include "testfiles.h"
#include "widgetbrowser.h"

using namespace ondalis;

using namespace tabletest;

namespace {

// A window with three controls on it, one of them a group box holding a fourth.
struct SampleWindow {
    // The controls are children of `window`, which deletes them; ok, edit, group and inner merely
    // point at them. The label's parent is the group box, not the window, and that is what keeps
    // it out of the controls list.
    explicit SampleWindow(const char *name) {
        window.setObjectName(name);
        window.setGeometry(40, 50, 300, 200);
        ok = new QPushButton("Ok", &window);
        ok->setObjectName("Button1");
        ok->setGeometry(8, 160, 75, 25);
        edit = new QLineEdit(&window);
        edit->setObjectName("Edit1");
        edit->setGeometry(8, 8, 120, 21);
        QPalette p = edit->palette();
        // Pure blue shows the byte order of the listed colour number. Red is the lowest byte, so
        // QColor(0, 0, 255) is listed as 255 * 65536 = 16711680; the opposite order would give
        // 255.
        p.setColor(edit->backgroundRole(), QColor(0, 0, 255));
        edit->setPalette(p);
        group = new QGroupBox(&window);
        group->setObjectName("GroupBox1");
        group->setGeometry(140, 8, 150, 100);
        inner = new QLabel("inside", group);
        inner->setObjectName("Label1");
    }
    QDialog window;
    QPushButton *ok;
    QLineEdit *edit;
    QGroupBox *group;
    QLabel *inner;
};

// The row of the controls list whose Parent and Name are these; -1 for none.
int controlRow(const GridView &list, const std::string &parent, const std::string &name) {
    // Row 0 holds the headings, so the search starts at 1. Names repeat between windows, Button1
    // being on both, so the parent in column 5 must match as well. The first match wins.
    for (int r = 1; r < list.rowCount(); ++r)
        if (list.cell(ccName, r) == name && list.cell(5, r) == parent) return r;
    return -1;
}

// A press on the corner above the row numbers: the heading of column 0.
void clickCorner(GridView &g) {
    // QVERIFY returns from this helper alone: after a failure here the calling test still runs on,
    // without the click.
    auto *corner = g.findChild<QAbstractButton *>();
    QVERIFY(corner);
    QTest::mouseClick(corner, Qt::LeftButton);
}

}  // namespace

// Each test but the last builds a fresh inspector with inspect(), drives it by clicks and keys,
// and then checks the grid texts against the real widgets. The last one opens the inspector of the
// whole program instead. QTest runs init() before and cleanup() after each test, a failed one
// included, so no window or sort order carries over.
class TestWidgetBrowser : public QObject, private MainWindowTest<OtherCopyHome> {
    Q_OBJECT

  private:
    // Declared before inspector_, so that the inspector is destroyed first: its window source
    // dereferences both pointers.
    std::unique_ptr<SampleWindow> first_, second_;
    std::unique_ptr<WidgetBrowser> inspector_;

    // An inspector over the two sample windows, listed and shown.
    WidgetBrowser &inspect() {
        first_ = std::make_unique<SampleWindow>("First");
        second_ = std::make_unique<SampleWindow>("Second");
        inspector_ = std::make_unique<WidgetBrowser>();
        // The lambda reads first_ and second_ when it is called, so both must be set at each
        // listing. The order of the vector is the order of the rows: First gets row 1 and Second
        // row 2, and the tests count on that.
        inspector_->setWindowSource([this] {
            return std::vector<QWidget *>{&first_->window, &second_->window};
        });
        inspector_->listObjects();
        showActive(*inspector_);
        return *inspector_;
    }
    // Types into the focused widget: the list, then the cell editor it opens.
    static void type(const QString &text) {
        // The focus is looked up anew for each character, because the first key opens the editor
        // and the rest must go there.
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

  private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUp(); }
    void cleanup() {
        // The inspector goes before the windows it lists, as its source would otherwise
        // dereference empty pointers.
        inspector_.reset();
        first_.reset();
        second_.reset();
        tearDown();
    }

    void listsWindowsAndTheControlsOnThem();
    void clicksShowAndHideWindowsAndControls();
    void typedNumbersMoveAndResize();
    void enabledVisibleColourAndFont();
    void sortingKeepsEveryRowsObject();
    void searchInTheControlsList();
    void saveWritesTheWindowsList();
    void wholeProgramFromCtrlAltJ();
};

void TestWidgetBrowser::listsWindowsAndTheControlsOnThem() {
    WidgetBrowser &o = inspect();
    QCOMPARE(o.windowTitle(), QString("Objects"));
    QCOMPARE(o.size(), QSize(1315, 340));
    QCOMPARE(o.objectName(), QString("Enumerator"));
    QCOMPARE(o.windowCountLabel->text(), QString("Windows: 2"));
    QVERIFY(o.objectMap->isHidden());
    QVERIFY(o.repaintTimer->isActive());
    QCOMPARE(o.repaintTimer->interval(), 1000);

    const GridView &w = *o.windowsList;
    QCOMPARE(w.rowCount(), 3);
    QCOMPARE(column(w, 0), (Cells{"0", "1"}));
    QCOMPARE(column(w, 1), (Cells{"First", "Second"}));
    QCOMPARE(w.cell(2, 1), std::to_string(first_->window.x()));
    QCOMPARE(column(w, 4), (Cells{"300", "300"}));
    QCOMPARE(column(w, 6), (Cells{"0", "0"}));
    QCOMPARE(w.cell(6, 0), std::string("Vis."));

    const GridView &c = *o.controlsList;
    QCOMPARE(c.rowCount(), 7);  // three controls on each window
    QCOMPARE(column(c, ccName),
             (Cells{"Button1", "Edit1", "GroupBox1", "Button1", "Edit1", "GroupBox1"}));
    QCOMPARE(column(c, ccIndex), (Cells{"0", "1", "2", "0", "1", "2"}));
    QCOMPARE(column(c, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
    // The label inside the group box is not listed; the group box is.
    QCOMPARE(controlRow(c, "First", "Label1"), -1);
    const int edit = controlRow(c, "Second", "Edit1");
    QCOMPARE(edit, 5);
    Cells row;
    for (const int col : {3, 4, 6, 7, 8, 9, 10, 11, 12}) row.emplace_back(c.cell(col, edit));
    QCOMPARE(row, (Cells{"QLineEdit", "Second", "8", "8", "120", "21", "Yes", "Yes", "16711680"}));
    QCOMPARE(QString::fromStdString(std::string(c.cell(ccFont, edit))),
             second_->edit->font().family());
    QCOMPARE(c.cell(ccVisible, 0), std::string("Visible"));

    // The columns are as wide as designed, or wider where a text needs it.
    QCOMPARE(w.colWidth(1), 120);
    for (const GridView *list : {&w, &c})
        for (int col = 0; col < list->colCount(); ++col)
            for (int r = 0; r < list->rowCount(); ++r)
                QVERIFY(list->colWidth(col) >
                        list->fontMetrics().horizontalAdvance(
                            QString::fromStdString(std::string(list->cell(col, r)))));
}

void TestWidgetBrowser::clicksShowAndHideWindowsAndControls() {
    WidgetBrowser &o = inspect();
    // The sample windows start hidden, so the first click shows the window and the second hides it
    // again.
    clickCell(*o.windowsList, 1, 2);
    QVERIFY(second_->window.isVisible());
    QCOMPARE(o.windowsList->cell(6, 2), std::string("0"));  // until the next listing
    clickCell(*o.windowsList, 1, 2);
    QVERIFY(!second_->window.isVisible());
    // A press on a row number is no click on the row.
    QTest::mouseClick(o.windowsList->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, o.windowsList->verticalHeader()->sectionViewportPosition(0) + 5));
    // Both windows are hidden at this point, so a press wrongly taken for a click on a row would
    // show one of them.
    QVERIFY(!first_->window.isVisible());
    QVERIFY(!second_->window.isVisible());

    const int ok = controlRow(*o.controlsList, "First", "Button1");
    // Unlike the windows list, this list brings its Visible cell up to date at the click, without
    // a new listing.
    clickCell(*o.controlsList, 1, ok);
    QVERIFY(first_->ok->isHidden());
    QCOMPARE(o.controlsList->cell(ccVisible, ok), std::string("No"));
    clickCell(*o.controlsList, 2, ok + 1);
    // The click in column 1 hid the button; this one, in column 2, brings it back.
    clickCell(*o.controlsList, 2, ok);
    QVERIFY(!first_->ok->isHidden());
    QCOMPARE(o.controlsList->cell(ccVisible, ok), std::string("Yes"));
    // A control that has gone leaves its row without an object.
    delete second_->edit;
    // The row is still found, because controlRow compares the texts left in the grid and not the
    // objects. The deleted edit took itself out of its parent, so the window will not delete it
    // again, but second_->edit dangles from here on.
    const int gone = controlRow(*o.controlsList, "Second", "Edit1");
    clickCell(*o.controlsList, 1, gone);
    QCOMPARE(o.controlsList->cell(ccWidth, gone), std::string("Void"));
}

void TestWidgetBrowser::typedNumbersMoveAndResize() {
    WidgetBrowser &o = inspect();
    clickCell(*o.windowsList, wcLeft, 1);
    // The keys pass through 1 and 12 before 123, and the window follows each of them. Its place is
    // checked before Return, which shows that the move does not wait for the end of the edit.
    type("123");
    QCOMPARE(first_->window.x(), 123);  // at each key release
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The cell is polled while events are handled, since its text may settle later than the window
    // itself.
    QTRY_COMPARE(o.windowsList->cell(wcLeft, 1), std::string("123"));
    clickCell(*o.windowsList, wcHeight, 1);
    type("150");
    QCOMPARE(first_->window.height(), 150);
    // A new height must leave the other measures alone.
    QCOMPARE(first_->window.width(), 300);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    const int ok = controlRow(*o.controlsList, "First", "Button1");
    clickCell(*o.controlsList, ccWidth, ok);
    type("90");
    QCOMPARE(first_->ok->width(), 90);
    // The width is changed in place: 8, 160 is still the position set in SampleWindow.
    QCOMPARE(first_->ok->pos(), QPoint(8, 160));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    clickCell(*o.controlsList, ccTop, ok);
    type("7");
    QCOMPARE(first_->ok->y(), 7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void TestWidgetBrowser::enabledVisibleColourAndFont() {
    WidgetBrowser &o = inspect();
    GridView &c = *o.controlsList;
    const int ok = controlRow(c, "First", "Button1");
    clickCell(c, ccEnabled, ok);
    QVERIFY(!first_->ok->isEnabled());
    QCOMPARE(c.cell(ccEnabled, ok), std::string("No"));
    // The cursor rests in the Enabled column, yet no cell editor is open: the click itself
    // switches the value.
    QCOMPARE(c.grid().col(), int(ccEnabled));
    QVERIFY(!c.editing());
    clickCell(c, ccVisible, ok);
    QVERIFY(first_->ok->isHidden());
    QCOMPARE(c.cell(ccVisible, ok), std::string("No"));

    // The colour dialog: OK takes the colour, the cell shows its number on it.
    QTimer::singleShot(0, o.colorDialog, [&] {
        // This runs while the dialog is open. The timer has to be started before the click,
        // because the checks right after the click already need the accepted colour.
        QVERIFY(o.colorDialog->isVisible());
        o.colorDialog->setCurrentColor(QColor(255, 0, 0));
        o.colorDialog->accept();
    });
    clickCell(c, ccColor, ok);
    QCOMPARE(first_->ok->palette().color(first_->ok->backgroundRole()), QColor(255, 0, 0));
    // Red is the lowest byte, so QColor(255, 0, 0) is 255 + 0 * 256 + 0 * 65536 = 255.
    QCOMPARE(c.cell(ccColor, ok), std::string("255"));
    const QRect cell = c.cellRect(ccColor, ok);
    // The pixel is taken 2 in from the lower right corner, where the background shows rather than
    // the number or the cell's edge.
    QCOMPARE(c.grab().toImage().pixelColor(cell.right() - 2, cell.bottom() - 2), QColor(255, 0, 0));
    // Cancel changes nothing.
    QTimer::singleShot(0, o.colorDialog, [&] { o.colorDialog->reject(); });
    QTest::keyClick(&c, Qt::Key_Shift);  // a key released in the colour column opens it again
    // The old number stands, though the dialog was opened a second time. A single shot fires once,
    // so each opening needs a timer of its own.
    QCOMPARE(c.cell(ccColor, ok), std::string("255"));

    // Answered in the same way as the colour dialog: the timer first, then the click that opens
    // it.
    QTimer::singleShot(0, o.fontDialog, [&] {
        QVERIFY(o.fontDialog->isVisible());
        o.fontDialog->setCurrentFont(QFont("DejaVu Sans"));
        o.fontDialog->accept();
    });
    clickCell(c, ccFont, ok);
    QCOMPARE(first_->ok->font().family(), QString("DejaVu Sans"));
    QCOMPARE(c.cell(ccFont, ok), std::string("DejaVu Sans"));
}

void TestWidgetBrowser::sortingKeepsEveryRowsObject() {
    WidgetBrowser &o = inspect();
    GridView &c = *o.controlsList;
    // The first click on a heading sorts downwards and the next one upwards.
    clickHeading(c, ccName);  // down
    QCOMPARE(column(c, ccName),
             (Cells{"GroupBox1", "GroupBox1", "Edit1", "Edit1", "Button1", "Button1"}));
    clickHeading(c, ccName);  // up
    QCOMPARE(column(c, ccName),
             (Cells{"Button1", "Button1", "Edit1", "Edit1", "GroupBox1", "GroupBox1"}));
    // The heading row must stay out of the sort.
    QCOMPARE(c.grid().fixedRows(), 1);
    // Each row still acts on the control it names.
    for (int r = 1; r < c.rowCount(); ++r) {
        // Each name occurs twice, so a matching name alone could still be the other window's
        // control; the parent's name settles which of the two it is.
        QWidget *w = o.controlOfRow(r);
        QVERIFY(w);
        QCOMPARE(w->objectName().toStdString(), c.cell(ccName, r));
        QCOMPARE(w->parentWidget()->objectName().toStdString(), c.cell(5, r));
    }
    const int edit = controlRow(c, "Second", "Edit1");
    // After the sort the two Edit1 rows stand side by side. Hiding Second's edit must leave
    // First's visible, which a row tied to the wrong object would not do.
    clickCell(c, ccVisible, edit);
    QVERIFY(second_->edit->isHidden());
    QVERIFY(!first_->edit->isHidden());

    // The number column sorts as numbers, the windows list as text.
    clickCorner(c);
    QCOMPARE(column(c, 0), (Cells{"6", "5", "4", "3", "2", "1"}));
    clickCorner(c);
    QCOMPARE(column(c, 0), (Cells{"1", "2", "3", "4", "5", "6"}));
    // Back in number order, row 5 is again Second's Edit1, as in the first listing.
    QCOMPARE(o.controlOfRow(5), second_->edit);
    clickHeading(*o.windowsList, 1);
    QCOMPARE(column(*o.windowsList, 1), (Cells{"Second", "First"}));
    // Row 1 held First before the sort and now holds Second, so the click must follow the moved
    // row and not the old order.
    clickCell(*o.windowsList, 1, 1);
    QVERIFY(second_->window.isVisible());
    QVERIFY(!first_->window.isVisible());
}

void TestWidgetBrowser::searchInTheControlsList() {
    WidgetBrowser &o = inspect();
    GridView &c = *o.controlsList;
    // In this mode a text is found inside a cell, and case does not matter: "edit" finds "Edit1".
    QCOMPARE(c.grid().searchMode(), smIncluded);
    clickCell(c, ccName, 1);
    QTest::mouseClick(o.searchEdit, Qt::LeftButton);
    QTest::keyClicks(o.searchEdit, "edit");
    // From row 1 the first match is First's Edit1 in row 2. Find next then passes rows 3 and 4 and
    // stops at Second's Edit1 in row 5.
    QCOMPARE(c.grid().row(), 2);
    QTest::mouseClick(o.findNextButton, Qt::LeftButton);
    QCOMPARE(c.grid().row(), 5);
    QCOMPARE(c.cell(5, 5), std::string("Second"));
}

void TestWidgetBrowser::saveWritesTheWindowsList() {
    WidgetBrowser &o = inspect();
    QTest::mouseClick(o.saveButton, Qt::LeftButton);
    // Each window is one line of name, left, top, width, height and visible, with a bar after
    // every field, the last included. The controls are not written.
    QCOMPARE(readfile(QString::fromStdString(home->file("Objects.csv"))),
             QByteArray("[Windows]\r\nFirst|40|50|300|200|0|\r\nSecond|40|50|300|200|0|\r\n"));
    QTest::mouseClick(o.doneButton, Qt::LeftButton);
    QVERIFY(!o.isVisible());
    QVERIFY(!o.repaintTimer->isActive());
}

void TestWidgetBrowser::wholeProgramFromCtrlAltJ() {
    m = createWindows({});
    QVERIFY(showActive(*m));
    // The program has to finish its start before the key is sent, and the window must be active to
    // receive it.
    QTRY_VERIFY(!m->backgroundModeTimer->isActive());
    QVERIFY(QTest::qWaitForWindowActive(m));
    QTest::keyClick(m, Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    WidgetBrowser &o = *widgetBrowser;
    QTRY_VERIFY(o.isVisible());

    const GridView &w = *o.windowsList;
    const std::vector<QWidget *> windows = programWindows();
    // One row more than there are windows, for the heading.
    QCOMPARE(w.rowCount(), static_cast<int>(windows.size()) + 1);
    QCOMPARE(o.windowCountLabel->text(), QString("Windows: %1").arg(windows.size()));
    QCOMPARE(w.cell(1, 1), std::string("MainFormTN"));
    QCOMPARE(w.cell(6, 1), std::string("1"));
    int pickers = 0;
    // The comparison adds 1 for a match and 0 otherwise. Two windows share the name ITUCodes, so a
    // name does not identify a window here.
    for (int r = 1; r < w.rowCount(); ++r) pickers += w.cell(1, r) == "ITUCodes";
    QCOMPARE(pickers, 2);
    const GridView &c = *o.controlsList;
    QVERIFY(controlRow(c, "MainFormTN", "GroupBox1") > 0);
    // The language edit does not lie directly on the main window, so no row has it with that
    // parent.
    QCOMPARE(controlRow(c, "MainFormTN", m->languageEdit->objectName().toStdString()), -1);
    // The inspector lists itself too, with its own controls.
    QVERIFY(controlRow(c, "Enumerator", "MyGrid3") > 0);
    QCOMPARE(c.cell(ccVisible, controlRow(c, "Enumerator", "MyGrid3")), std::string("No"));

    // The city table comes up by a click on its name.
    int city = -1;
    for (int r = 1; r < w.rowCount(); ++r)
        if (w.cell(1, r) == "Citycoordtable") city = r;
    QVERIFY(city > 0);
    clickCell(*o.windowsList, 1, city);
    QVERIFY(cityCoordinatesTable->isVisible());
    QCOMPARE(cityCoordinatesTable->tableGrid->grid().rowCount(), 2);  // no coord.dat yet

    QTest::mouseClick(o.saveButton, Qt::LeftButton);
    const auto lines = home->lines("Objects.csv");
    // One line for each window and one for the [Windows] heading.
    QCOMPARE(lines.size(), windows.size() + 1);
    QCOMPARE(lines[0], std::string("[Windows]"));
    // "MainFormTN" has 10 characters and the bar makes 11.
    QCOMPARE(lines[1].substr(0, 11), std::string("MainFormTN|"));
    QCOMPARE(lines[1].back(), '|');
}

// The class with Q_OBJECT is defined in this .cpp, so its moc code is included right below;
// without it the meta-object that QTest reads the slots from would be missing.
QTEST_MAIN(TestWidgetBrowser)
#include "tst_widgetbrowser.moc"
