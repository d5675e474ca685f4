// The control panel, the result grid and the "Reading" label: every control
// with its place, caption and hint.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "anchors.h"
#include "main1.h"
#include "mygrid.h"
#include "query.h"
#include "radiogroup.h"

namespace {

// A font whose lines are at most the given number of pixels high, the way the
// window's fonts are measured: a 15-pixel font fills the 16-pixel grid rows.
QFont sansfont(int pixels, bool bold = false) {
    // Where this family is not installed Qt puts another in its place with other proportions,
    // which is why the height is measured and not assumed.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(bold);
    // Starts at the wanted line height and goes down one pixel at a time while the lines are too
    // high. If size 15 gives lines of 17 pixels, 14 is tried next. At 6 it stops, even if the
    // lines are still higher than asked.
    int size = pixels;
    f.setPixelSize(size);
    while (size > 6 && QFontMetrics(f).height() > pixels) f.setPixelSize(--size);
    return f;
}

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// in one expression.
template <typename W>
W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The label gets the size of its caption once, here. Whoever changes the text later has to call
// adjustSize() again, as runquery() does for Label7.
QLabel *label(QWidget *parent, const char *name, const char *caption, int x, int y) {
    auto *l = named(new QLabel(QString::fromLatin1(caption), parent), name);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h,
                const char *hint = nullptr) {
    auto *e = named(new QLineEdit(parent), name);
    e->setGeometry(x, y, w, h);
    // Without a hint the tool tip stays unset.
    if (hint) e->setToolTip(QString::fromLatin1(hint));
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption, int x, int y, int w,
                    int h, const char *hint = nullptr) {
    auto *b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setGeometry(x, y, w, h);
    if (hint) b->setToolTip(QString::fromLatin1(hint));
    return b;
}

QCheckBox *checkbox(QWidget *parent, const char *name, const char *caption, int x, int y, int w,
                    int h, const char *hint) {
    auto *c = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    c->setGeometry(x, y, w, h);
    c->setToolTip(QString::fromLatin1(hint));
    return c;
}

// Changes only the label's text colour and, if given, its background; the rest of the palette is
// kept. The background colour is read during the call, so a pointer to a local is enough.
void setcolors(QWidget *w, const QColor &text, const QColor *back = nullptr) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    if (back) {
        pal.setColor(QPalette::Window, *back);
        // A child widget does not paint its palette background by itself; without this the colour
        // would not show.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

}  // namespace

// Builds the controls that the menus, the handlers and the query code use, so it comes before
// createmenus() and connecthandlers(). Positions inside the panel count from GroupBox1's corner,
// not the window's.
void TMainFormTN::createpanel() {
    // The fonts are set before the children are made, because labels take their size from the font
    // they inherit. Controls in the panel inherit GroupBox1's font instead.
    setFont(sansfont(14));

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    GroupBox1->setFont(sansfont(15));
    // Starts 8 pixels down and is 8 lower than the window, so it ends exactly at the window's
    // lower edge.
    GroupBox1->setGeometry(0, 8, 208, height() - 8);
    setanchors(GroupBox1, Anchors(Anchor::Left) | Anchor::Top | Anchor::Bottom);
    QWidget *p = GroupBox1;

    Edit1 = edit(p, "Edit1", 10, 10, 100, 24);
    Label10 = label(p, "Label10", "UTC", 117, 15);
    Label12 = named(new QLabel(QStringLiteral("Query"), p), "Label12");
    Label12->setGeometry(166, 10, 36, 16);
    {
        const QColor yellow(Qt::yellow);
        setcolors(Label12, Qt::red, &yellow);
    }
    Label12->hide();
    BitBtn1 = button(p, "BitBtn1", "Now", 10, 49, 92, 31);
    BitBtn2 = button(p, "BitBtn2", "Find", 108, 49, 93, 31, "Start  searching");
    Label2 = label(p, "Label2", "Language", 10, 89);
    Edit2 =
        edit(p, "Edit2", 10, 108, 100, 24, "Search by language.A double click to use the table");
    CheckBox2 = checkbox(p, "CheckBox2", "Decode", 118, 111, 83, 21, "Translate in plain text");
    Label1 = label(p, "Label1", "ITU", 10, 138);
    Edit3 = edit(p, "Edit3", 10, 158, 60, 24, "Search by ITU code.A double click to use the table");
    CheckBox3 = checkbox(p, "CheckBox3", "Decode", 81, 160, 97, 21, "Translate in plain text");
    CheckBox1 = checkbox(
        p, "CheckBox1", "Most Probable", 10, 191, 119, 21,
        "Evaluate the most probable station you are listenin among many on the same frequency");
    RadioGroup1 =
        named(new TRadioGroup(QStringLiteral("Class limit"), {"1", "2", "3", "4", "5"}, 3, p),
              "RadioGroup1");
    RadioGroup1->setGeometry(10, 217, 188, 60);
    RadioGroup1->setToolTip(QStringLiteral("Limit the stations diaplaied to a class"));
    // The index counts from 0 and the captions from 1: index 0 is class "1", and queryinputs()
    // adds the 1 back.
    RadioGroup1->setItemIndex(0);
    Label6 = label(p, "Label6", "Name", 10, 286);
    Edit7 = edit(p, "Edit7", 10, 305, 168, 24, "Search by station name");
    Label3 = label(p, "Label3", "Low limit", 10, 335);
    Label8 = label(p, "Label8", "Band", 108, 335);
    Edit5 = edit(p, "Edit5", 10, 354, 90, 24, "Lower frequency ");
    ComboBox1 = named(new QComboBox(p), "ComboBox1");
    ComboBox1->setGeometry(108, 354, 80, 24);
    ComboBox1->setToolTip(QStringLiteral("Select a preset band of frequencies"));
    // The designed list; the band window replaces it with the band table's names.
    ComboBox1->addItems({"All", "LW", "MW", "120 mb", "90 mb", "75 mb", "60 mb", "49 mb", "41 mb",
                         "31 mb", "25 mb", "21 mb", "19 mb", "16 mb", "13 mb", "12 mb", "HF"});
    // Filling an empty combo box selects its first entry. With -1 nothing is selected and
    // currentText() is empty, so no band is named until one is chosen.
    ComboBox1->setCurrentIndex(-1);
    Label4 = label(p, "Label4", "High limit", 10, 384);
    Edit6 = edit(p, "Edit6", 10, 404, 90, 24, "Higher frequency");
    BitBtn3 = button(p, "BitBtn3", "When", 118, 404, 70, 30,
                     "Evaluate when the station is free from interferences");
    Label7 = label(p, "Label7", "Found: ", 10, 437);
    setcolors(Label7, QColor(64, 0, 0));  // colour value 64: dark red
    CheckBox4 = checkbox(p, "CheckBox4", "Lock", 10, 460, 60, 21,
                         "Avoid a query to change the data displayed on the grid");
    BitBtn4 = button(p, "BitBtn4", "Clear", 118, 453, 70, 31, "Clear the query form");
    Label5 = named(new QLabel(p), "Label5");
    Label5->setGeometry(10, 489, 139, 17);
    // This label has a fixed width of 139 pixels, so longer text wraps; it is not sized to its
    // text like the others.
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setcolors(Label5, Qt::red);
    Label5->hide();
    Button1 = button(p, "Button1", "Done", 10, 513, 71, 31);
    Edit4 = edit(p, "Edit4", 56, 525, 149, 24);
    // Lies over the right part of Button1, from x 56 to 81, so showing it covers that part of the
    // button.
    Edit4->hide();

    // The result grid beside the panel.
    Stringgrid1 = named(new TMyGrid(this), "Stringgrid1");
    // Leaves 4 pixels free at the right and below: in a window 800 wide the grid gets 582 and ends
    // at 214 + 582 = 796. A window narrower than 218 would give a negative width, which becomes 0.
    Stringgrid1->setGeometry(214, 8, std::max(0, width() - 218), std::max(0, height() - 12));
    Stringgrid1->setFont(sansfont(15));
    Stringgrid1->setDefaultRowHeight(16);
    Stringgrid1->setRangeSelect(true);
    Stringgrid1->setRowSizing(true);
    Stringgrid1->setColSizing(true);
    // A moved row is reported through rowMoved, which connecthandlers() ties to
    // Stringgrid1RowMoved().
    Stringgrid1->setRowMoving(true);
    Stringgrid1->setEditing(false);
    Stringgrid1->setToolTip(
        QStringLiteral("Your data grid. Click the right button to use ore functions."));
    setanchors(Stringgrid1, kAnchorAll);
    // Works on the data grid inside the control, the same object that querycontext() later hands
    // to the queries.
    setupResultGrid(Stringgrid1->grid());

    // A child of the window and not of the panel, as it is shown over the grid while a query runs.
    // Its font is set before adjustSize(), which measures the text with it.
    Label9 = named(new QLabel(QStringLiteral("Reading"), this), "Label9");
    {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(38);
        f.setBold(true);
        Label9->setFont(f);
    }
    setcolors(Label9, QColor(128, 0, 0));  // maroon
    Label9->move(335, 187);
    Label9->adjustSize();
    Label9->hide();
}
