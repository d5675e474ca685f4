// The popup menus, the tray icon, the timers and the window modes: control
// panel hidden, stay on top, tray icon, background, "Done", lock and colours.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

#include "errorreport.h"
#include "forms.h"
#include "main1.h"
#include "mygrid.h"
#include "radiogroup.h"
#include "settings.h"

#include "ABOUT2.h"
#include "colorstn1.h"
#include "modalresult.h"

namespace {

// Adds one action to a menu and returns it. The menu owns the action, so the pointer kept in the
// form is only a reference. An empty key leaves the action without a shortcut. A checkable item
// has already flipped its mark by the time triggered is sent, so the handlers read isChecked() as
// the new state.
QAction *item(QMenu *menu, const char *name, const char *caption, const QKeySequence &key = {},
              bool checkable = false) {
    auto *a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    a->setCheckable(checkable);
    return a;
}

// The program's icon: a mast with its waves, drawn once.
QIcon programicon() {
    QPixmap pm(32, 32);
    // A new pixmap holds undefined pixels, so it must be filled before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.drawLine(16, 12, 16, 30);
    p.drawLine(10, 30, 22, 30);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    // Qt counts arc angles in sixteenths of a degree: the arcs start at 30 degrees and span 120,
    // ending at 150, symmetric about the top. Both rectangles are centred on (16, 12), the mast's
    // upper end: 9 + 14 / 2 = 16 and 4 + 24 / 2 = 16.
    p.drawArc(QRect(9, 5, 14, 14), 30 * 16, 120 * 16);
    p.drawArc(QRect(4, 0, 24, 24), 30 * 16, 120 * 16);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QPoint(16, 12), 3, 3);
    return QIcon(pm);
}

}  // namespace

// Needs the grid, RadioGroup1, GroupBox1 and ComboBox1, so createpanel() must have run.
// connecthandlers() has to come later, as it connects the actions, the tray icon and the timers
// made here.
void TMainFormTN::createmenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sort1 = item(PopupMenu1, "Sort1", "Sort", QKeySequence(Qt::CTRL | Qt::Key_O));
    Search1 = item(PopupMenu1, "Search1", "Search", QKeySequence(Qt::CTRL | Qt::Key_A));
    Extract1 = item(PopupMenu1, "Extract1", "Extract", QKeySequence(Qt::CTRL | Qt::Key_E));
    Remove1 = item(PopupMenu1, "Remove1", "Remove", QKeySequence(Qt::CTRL | Qt::Key_R));
    PopupMenu1->addSeparator();
    Save1 = item(PopupMenu1, "Save1", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    Savedelimited1 = item(PopupMenu1, "Savedelimited1", "Save delimited");
    Print1 = item(PopupMenu1, "Print1", "Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    ranslate1 = item(PopupMenu1, "ranslate1", "Translate", QKeySequence(Qt::CTRL | Qt::Key_L));
    Backtrans1 = item(PopupMenu1, "Backtrans1", "Back Trans.", QKeySequence(Qt::CTRL | Qt::Key_K));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Inbackground1 = item(PopupMenu2, "Inbackground1", "In background",
                         QKeySequence(Qt::CTRL | Qt::Key_B), true);
    Stauontop1 =
        item(PopupMenu2, "Stauontop1", "Stay on top", QKeySequence(Qt::CTRL | Qt::Key_T), true);
    rayicon1 = item(PopupMenu2, "rayicon1", "Tray icon", QKeySequence(Qt::CTRL | Qt::Key_I), true);
    Hidecontrolpanel1 = item(PopupMenu2, "Hidecontrolpanel1", "Hide control panel",
                             QKeySequence(Qt::CTRL | Qt::Key_H), true);
    Lock1 = item(PopupMenu2, "Lock1", "Lock", {}, true);
    PopupMenu2->addSeparator();
    Preferences1 = item(PopupMenu2, "Preferences1", "Dbase Preferences");
    Bandssetup1 = item(PopupMenu2, "Bandssetup1", "Bands setup");
    Colors1 = item(PopupMenu2, "Colors1", "Colors");
    PopupMenu2->addSeparator();
    About1 = item(PopupMenu2, "About1", "About..");
    Exit2 = item(PopupMenu2, "Exit2", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    Objects1 =
        item(PopupMenu2, "Objects1", "Objects", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J));
    Objects1->setVisible(false);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Inbackground2 = item(PopupMenu3, "Inbackground2", "In background", {}, true);
    Preferences2 = item(PopupMenu3, "Preferences2", "Dbase Preferences");
    HideControlPanel2 = item(PopupMenu3, "HideControlPanel2", "Hide Control Panel", {}, true);
    Stayontop1 = item(PopupMenu3, "Stayontop1", "Stay On Top", {}, true);
    PopupMenu3->addSeparator();
    About2 = item(PopupMenu3, "About2", "About");
    Exit1 = item(PopupMenu3, "Exit1", "Exit");

    // Created without items; the popup lambda below opens no menu while its action list is empty.
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));

    // The result grid's and the class limit's shortcuts work while the focus is
    // inside them; the window's anywhere in the window, its hidden item included.
    for (QAction *a : PopupMenu1->actions()) {
        // A separator is an action too and turns up in actions(), but it has nothing to trigger.
        if (a->isSeparator()) continue;
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A context menu's action reacts to its keys only through the widgets it is added to. With
        // this context the same action, for example Ctrl+S, works in the grid and in the class
        // limit but not in a query field.
        Stringgrid1->addAction(a);
        RadioGroup1->addAction(a);
    }
    for (QAction *a : PopupMenu2->actions()) {
        // Objects1 is left out because its keys are carried by the separate action made below.
        if (a->isSeparator() || a == Objects1) continue;
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // A hidden menu item's shortcut does not fire: a twin outside the menu carries it.
    auto *objectskey = new QAction(this);
    objectskey->setObjectName(QStringLiteral("Objects1Key"));
    // Copied from the menu item, so a change of its keys is made in one place.
    objectskey->setShortcut(Objects1->shortcut());
    objectskey->setShortcutContext(Qt::WindowShortcut);
    addAction(objectskey);
    connect(objectskey, &QAction::triggered, this, guarded([this] { Objects1Click(); }));

    // Context menus.
    const auto popup = [](QWidget *w, QMenu *menu) {
        // With this policy a right click ends at the widget that has it and does not travel on to
        // the parent. ComboBox1 therefore never brings up the panel's PopupMenu2, even while
        // PopupMenu4 is empty.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, menu, [menu](const QPoint &) {
            // The signal's own position is relative to the widget, while popup() wants screen
            // coordinates, hence the cursor position.
            if (!menu->actions().isEmpty()) menu->popup(QCursor::pos());
        });
    };
    popup(Stringgrid1, PopupMenu1);
    popup(RadioGroup1, PopupMenu1);
    popup(this, PopupMenu2);
    popup(GroupBox1, PopupMenu2);
    popup(ComboBox1, PopupMenu4);

    // A tray icon starts out invisible; rayicon1Click() shows or hides it.
    TrayIcon1 = new QSystemTrayIcon(programicon(), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QStringLiteral("Ondalis"));
    TrayIcon1->setContextMenu(PopupMenu3);
    setWindowIcon(programicon());

    // The timers are only prepared here, not started. Each handler stops its own timer first, so
    // every start gives one shot: after 100 ms, 5 s and 200 ms.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(200);
}

// ---- control panel --------------------------------------------------------------

void TMainFormTN::Hidecontrolpanel1Click() {
    // The item's mark means "hidden", so the panel's visibility is its opposite. The visibility
    // has to be set before FormResize() runs, which picks the grid's place by asking whether the
    // panel is hidden.
    const bool visible = !Hidecontrolpanel1->isChecked();
    GroupBox1->setVisible(visible);
    if (visible) {
        Stringgrid1->move(169, Stringgrid1->y());
        Stringgrid1->resize(std::max(0, width() - 173), Stringgrid1->height());
        // Keeps every control of the panel within the window: the lowest one ends at 525 + 24 =
        // 549 inside the panel, and the panel starts 8 pixels down, which makes 557. A lower
        // window grows to 585 at once.
        setMinimumHeight(585);
        // The grid goes beside the panel at once rather than at the next resize,
        // where it would cover the panel's right part until then.
        FormResize();
        return;
    }
    // The minimum goes before the stored size is applied. With 585 still in force, a stored height
    // of 300 would come out as 585.
    setMinimumHeight(0);
    Stringgrid1->move(0, Stringgrid1->y());
    // Without a stored geometry the window keeps its present place and size. The values are those
    // FormResize() writes while the panel is hidden, so this mode has a size of its own.
    if (const auto g = readDefaultWindowSize(ini)) {
        move(g->left, g->top);
        resize(g->width, g->height);
    }
    scheduleAddress = readScheduleAddress(ini);
    Stringgrid1->resize(std::max(0, width() - 4), Stringgrid1->height());
    Stringgrid1->move(2, Stringgrid1->y());
}

void TMainFormTN::HideControlPanel2Click() {
    // setChecked() does not send triggered, so copying the mark runs nothing by itself and the
    // handler is called explicitly.
    Hidecontrolpanel1->setChecked(HideControlPanel2->isChecked());
    Hidecontrolpanel1Click();
}

// Lays out the panel and the grid for the present window size. resizeEvent() calls it once the
// window is built, and Hidecontrolpanel1Click() calls it when the panel comes back without a
// change of size.
void TMainFormTN::FormResize() {
    const int ch = height(), cw = width();
    GroupBox1->resize(GroupBox1->width(), ch);
    int gw, gl;
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the whole window is not shown yet, and the grid would then be laid over the panel.
    if (!GroupBox1->isHidden()) {
        gw = cw - GroupBox1->x() - GroupBox1->width() - 2;
        // With the panel at x 0 and 208 wide, the grid starts at 210 and takes the remaining cw -
        // 210 pixels.
        gl = GroupBox1->x() + GroupBox1->width() + 2;
    } else {
        gw = cw - 4;
        gl = 2;
    }
    Stringgrid1->setGeometry(gl, Stringgrid1->y(), std::max(0, gw), std::max(0, ch - 4));
    // Only the size used without the panel is remembered; resizing with the panel shown leaves the
    // stored geometry alone.
    if (Hidecontrolpanel1->isChecked()) {
        writeDefaultWindowSize(ini, WindowGeometry{x(), y(), width(), height()});
        try {
            ini.save();
        } catch (const std::exception &) {
            // The geometry is written again at the next resize and at close.
        }
    }
}

// ---- window modes ---------------------------------------------------------------

void TMainFormTN::applywindowflags() {
    Qt::WindowFlags f = Qt::Window;
    if (stayontop_) f |= Qt::WindowStaysOnTopHint;
    if (noborder_) {
        f |= Qt::FramelessWindowHint;
    } else if (!bordericons_) {
        // CustomizeWindowHint switches off the default title bar parts, so only what is named
        // beside it remains: here the title without buttons, in the next branch the title with
        // minimize and maximize.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    } else if (!systemmenu_) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    }
    // setWindowFlags() hides the window, so it is avoided when nothing changes, and a window that
    // was visible is shown again afterwards. One that was hidden stays hidden.
    if (f == windowFlags()) return;
    const bool visible = isVisible();
    setWindowFlags(f);
    if (visible) show();
}

// Has no visible effect while noborder_ is set, as that case is tested first in
// applywindowflags().
void TMainFormTN::setbordericons(bool on) {
    bordericons_ = on;
    applywindowflags();
}

void TMainFormTN::setstayontop(bool on, bool noborder) {
    stayontop_ = on;
    noborder_ = noborder;
    applywindowflags();
}

void TMainFormTN::Stauontop1Click() {
    if (Stauontop1->isChecked()) {
        // The field is set directly and not through setbordericons(), so the flags are applied
        // once, by setstayontop(), and not twice.
        bordericons_ = false;
        setstayontop(true, true);
        setWindowTitle(QString());
    } else {
        bordericons_ = true;
        setstayontop(false, false);
        setWindowTitle(normaltitle());
    }
}

void TMainFormTN::Stayontop1Click() {
    // The tray menu's mark is copied to the window menu's item, whose handler reads only its own
    // mark.
    Stauontop1->setChecked(Stayontop1->isChecked());
    Stauontop1Click();
}

void TMainFormTN::rayicon1Click() {
    TrayIcon1->setVisible(rayicon1->isChecked());
}

void TMainFormTN::TrayIcon1Click() {
    if (isVisible()) {
        // To the front: on top for a moment, then as the tray menu's mark says.
        setstayontop(true, noborder_);
        if (!Stayontop1->isChecked()) setstayontop(false, noborder_);
        raise();
        activateWindow();
        return;
    }
    // Undoes what Inbackground1Click() did before hiding the window: the border icons and the
    // title come back before it is shown.
    setbordericons(true);
    setWindowTitle(normaltitle());
    show();
    raise();
    activateWindow();
}

void TMainFormTN::Inbackground1Click() {
    // The tray menu's mark follows this one in every case, also when the window stays visible
    // because no server runs.
    Inbackground2->setChecked(Inbackground1->isChecked());
    if (!Inbackground1->isChecked()) {
        setbordericons(true);
        setWindowTitle(normaltitle());
        show();
    } else if (serverRunning) {
        // Icons and title go first and the window last, because applywindowflags() shows a visible
        // window again and would undo an earlier hide().
        setbordericons(false);
        setWindowTitle(QString());
        hide();
    }
    // A copy that does not serve is never hidden.
}

void TMainFormTN::Inbackground2Click() {
    // Inbackground1 holds the state that counts. It is flipped here, and Inbackground1Click() then
    // copies it back over whatever mark the click left on the tray item.
    Inbackground1->setChecked(!Inbackground1->isChecked());
    Inbackground1Click();
}

void TMainFormTN::Button1Click() {
    // "Done" ends a program that does not serve, while a serving one only goes to the background
    // and keeps running.
    if (!serverRunning) {
        close();
        return;
    }
    Inbackground1->setChecked(true);
    Inbackground1Click();
}

void TMainFormTN::CheckBox4Click() {
    // Connected to toggled, which is also sent for setChecked(). Lock1Click() therefore reaches
    // this through the check box and needs no code of its own for the two buttons.
    BitBtn1->setEnabled(!CheckBox4->isChecked());
    BitBtn2->setEnabled(!CheckBox4->isChecked());
    if (CheckBox4->hasFocus()) Lock1->setChecked(CheckBox4->isChecked());
}

void TMainFormTN::Lock1Click() {
    if (!CheckBox4->hasFocus()) CheckBox4->setChecked(Lock1->isChecked());
}

void TMainFormTN::Colors1Click() {
    if (!colorstn) return;
    // exec() waits until the dialog is closed; unless it ends with mrOk, the present colours stay
    // untouched.
    if (colorstn->exec() != mrOk) return;
    color = colorstn->Color();
    fontColor = colorstn->FontColor();
    applycolors();
}

void TMainFormTN::About1Click() {
    if (AboutBox) AboutBox->show();
}

void TMainFormTN::Exit1Click() {
    close();
}

void TMainFormTN::Exit2Click() {
    close();
}

// ---- timers ---------------------------------------------------------------------

void TMainFormTN::Timer1Timer() {
    Timer1->stop();
    activateWindow();
}

void TMainFormTN::Timer2Timer() {
    // Stopped first, as a running timer would fire again every 5 seconds. The closing line has to
    // be written before the log is closed.
    Timer2->stop();
    log.logClosingAfterImport();
    log.close();
    close();
}

void TMainFormTN::Timer3Timer() {
    Timer3->stop();
    // Acts on the mark as it stands when the timer fires: set, it hides a serving window; not set,
    // it shows the window.
    Inbackground1Click();
    // The tray copy keeps its mark.
    Inbackground1->setChecked(false);
}

// ---- wiring ---------------------------------------------------------------------

void TMainFormTN::connecthandlers() {
    const auto on = [this](QAction *a, void (TMainFormTN::*handler)()) {
        // triggered is sent for a click or a shortcut but not for setChecked(), so handlers may
        // copy marks between the two menus without starting each other. The lambda keeps its own
        // copy of the member pointer and can outlive this helper.
        connect(a, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
    };
    const auto click = [this](QPushButton *b, void (TMainFormTN::*handler)()) {
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
    };

    click(BitBtn1, &TMainFormTN::BitBtn1Click);
    click(BitBtn2, &TMainFormTN::BitBtn2Click);
    click(BitBtn3, &TMainFormTN::BitBtn3Click);
    click(BitBtn4, &TMainFormTN::BitBtn4Click);
    click(Button1, &TMainFormTN::Button1Click);
    connect(Edit5, &QLineEdit::textChanged, this,
            guarded([this](const QString &) { Edit5Change(); }));
    connect(ComboBox1, &QComboBox::activated, this,
            guarded([this](int index) { ComboBox1Select(index); }));
    connect(CheckBox4, &QCheckBox::toggled, this, guarded([this](bool) { CheckBox4Click(); }));

    on(Sort1, &TMainFormTN::Sort1Click);
    on(Search1, &TMainFormTN::Search1Click);
    on(Extract1, &TMainFormTN::Extract1Click);
    on(Remove1, &TMainFormTN::Remove1Click);
    on(Save1, &TMainFormTN::Save1Click);
    on(Savedelimited1, &TMainFormTN::Savedelimited1Click);
    on(Print1, &TMainFormTN::Print1Click);
    on(ranslate1, &TMainFormTN::ranslate1Click);
    on(Backtrans1, &TMainFormTN::Backtrans1Click);

    on(Inbackground1, &TMainFormTN::Inbackground1Click);
    on(Stauontop1, &TMainFormTN::Stauontop1Click);
    on(rayicon1, &TMainFormTN::rayicon1Click);
    on(Hidecontrolpanel1, &TMainFormTN::Hidecontrolpanel1Click);
    on(Lock1, &TMainFormTN::Lock1Click);
    on(Preferences1, &TMainFormTN::Preferences1Click);
    on(Bandssetup1, &TMainFormTN::Bandssetup1Click);
    on(Colors1, &TMainFormTN::Colors1Click);
    on(About1, &TMainFormTN::About1Click);
    on(Exit2, &TMainFormTN::Exit2Click);
    on(Objects1, &TMainFormTN::Objects1Click);

    on(Inbackground2, &TMainFormTN::Inbackground2Click);
    on(Preferences2, &TMainFormTN::Preferences1Click);
    on(HideControlPanel2, &TMainFormTN::HideControlPanel2Click);
    on(Stayontop1, &TMainFormTN::Stayontop1Click);
    on(About2, &TMainFormTN::About1Click);
    on(Exit1, &TMainFormTN::Exit1Click);

    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            guarded([this](QSystemTrayIcon::ActivationReason reason) {
                // Trigger is the plain click; the right click belongs to the context menu set for
                // the icon.
                if (reason == QSystemTrayIcon::Trigger) TrayIcon1Click();
            }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    connect(Timer2, &QTimer::timeout, this, guarded([this] { Timer2Timer(); }));
    connect(Timer3, &QTimer::timeout, this, guarded([this] { Timer3Timer(); }));

    // The result grid.
    Stringgrid1->setOnDrawCell([this](int col, int row, const QRect &rect, bool selected) {
        Stringgrid1DrawCell(col, row, rect, selected);
    });
    connect(Stringgrid1, &TMyGrid::dblClick, this, guarded([this] { StringGrid1DblClick(); }));
    connect(Stringgrid1, &TMyGrid::keyDown, this,
            guarded([this](int key, Qt::KeyboardModifiers m) { Stringgrid1KeyDown(key, m); }));
    connect(Stringgrid1, &TMyGrid::mouseDown, this,
            guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &pos) {
                StringGrid1MouseDown(b, pos);
            }));
    connect(Stringgrid1, &TMyGrid::mouseWheelDown, this,
            guarded([this] { Stringgrid1MouseWheelDown(); }));
    connect(Stringgrid1, &TMyGrid::mouseWheelUp, this,
            guarded([this] { Stringgrid1MouseWheelUp(); }));
    connect(Stringgrid1, &TMyGrid::rowMoved, this,
            guarded([this](int from, int to) { Stringgrid1RowMoved(from, to); }));

    // Double clicks on the search fields, dragging on the panel, and the key
    // preview: the window sees every key before the focused control.
    Edit2->installEventFilter(this);
    Edit3->installEventFilter(this);
    GroupBox1->installEventFilter(this);
    // A filter on the application sees the events of every object, dialogs included; eventFilter()
    // therefore checks that a key's widget lies in this window.
    qApp->installEventFilter(this);
}
