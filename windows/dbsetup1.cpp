/*
 * Builds a window of five labelled text fields and a "Done" button, and remembers the newest such
 * window for callers that hold no pointer to it. The constructor registers the window and fills in
 * the default address. Both ways of closing go through done(), which sets the result code.
 */
#include "dbsetup1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "latin1.h"
#include "modalresult.h"
#include "settings.h"

namespace {
// QPointer turns null by itself when the window is destroyed, so no destructor has to unregister
// it.
QPointer<Tdbsetup> &latest() {
    static QPointer<Tdbsetup> window;
    return window;
}
}  // namespace

Tdbsetup *latestdbsetup() {
    return latest();
}

QString defaultdownloadurl() {
    // The same publisher as the default schedule address, another season's file.
    const std::string &address = kDefaultScheduleUrl;
    // Everything before the first "/dx/" is kept: "HOST/dx/a.csv" gives dx = 4 and so
    // "HOST/dx/sked-b15.csv". Without a match dx is npos and the whole address stays in front of
    // the new path.
    const std::size_t dx = address.find("/dx/");
    return toQString(address.substr(0, dx)) + "/dx/sked-b15.csv";
}

Tdbsetup::Tdbsetup(QWidget *parent) : QDialog(parent) {
    setObjectName("dbsetup");
    setWindowTitle("DB Setup");
    resize(557, 333);
    setFont(QFont("Tahoma"));
    latest() = this;

    const struct {
        QLabel **label;
        QLineEdit **edit;
        int n;
        const char *caption;
        int labeltop, edittop, width;
    } fields[] = {
        {&Label1, &Edit1, 1, "URL", 21, 21, 447},
        {&Label2, &Edit2, 2, "Proxy addr", 73, 73, 447},
        {&Label3, &Edit3, 3, "Proxy port", 126, 126, 81},
        {&Label4, &Edit4, 4, "Username", 184, 178, 440},
        {&Label5, &Edit5, 5, "Password", 230, 226, 217},
    };
    for (const auto &f : fields) {
        *f.label = new QLabel(f.caption, this);
        (*f.label)->setObjectName(QString("Label%1").arg(f.n));
        (*f.label)->move(10, f.labeltop);
        *f.edit = new QLineEdit(this);
        (*f.edit)->setObjectName(QString("Edit%1").arg(f.n));
        (*f.edit)->setGeometry(88, f.edittop, f.width, 25);
    }
    Edit1->setText(defaultdownloadurl());
    Edit5->setEchoMode(QLineEdit::Password);
    // The password is nobody's business but the proxy's: no completion history,
    // no input method keeping it.
    Edit5->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);

    Label6 = new QLabel("Last update: ", this);
    Label6->setObjectName("Label6");
    Label6->move(337, 297);

    Button1 = new QPushButton("Done", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(10, 290, 99, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Esc and closing the frame both arrive here, so exec() returns mrCancel for either.
void Tdbsetup::reject() {
    done(mrCancel);
}
