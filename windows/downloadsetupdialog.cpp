#include "downloadsetupdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "latin1.h"
#include "modalresult.h"
#include "settings/settings.h"

namespace ondalis {

namespace {
QPointer<DownloadSetupDialog> &latest() {
    static QPointer<DownloadSetupDialog> window;
    return window;
}
}  // namespace

// Check the result for null: it is nullptr before the first dialog exists and again once the
// newest one is destroyed, even if an older one is still open.
DownloadSetupDialog *latestDownloadSetup() {
    return latest();
}

QString defaultDownloadUrl() {
    // The same publisher as the default schedule address, another season's file.
    const std::string &address = kDefaultScheduleUrl;
    const std::size_t dx = address.find("/dx/");
    return toQString(address.substr(0, dx)) + "/dx/sked-b15.csv";
}

DownloadSetupDialog::DownloadSetupDialog(QWidget *parent) : QDialog(parent) {
    setObjectName("dbsetup");
    setWindowTitle("DB Setup");
    resize(557, 333);
    setFont(QFont("Tahoma"));
    latest() = this;

    // Pointers to the member pointers let the loop create each widget and store it in its member.
    // Those members hold no valid value until the loop has run, so code touching an edit must come
    // after it.
    const struct {
        QLabel **label;
        QLineEdit **edit;
        int n;
        const char *caption;
        int labeltop, edittop, width;
    } fields[] = {
        {&urlLabel, &urlEdit, 1, "URL", 21, 21, 447},
        {&proxyHostLabel, &proxyHostEdit, 2, "Proxy addr", 73, 73, 447},
        {&proxyPortLabel, &proxyPortEdit, 3, "Proxy port", 126, 126, 81},
        {&userNameLabel, &userNameEdit, 4, "Username", 184, 178, 440},
        {&passwordLabel, &passwordEdit, 5, "Password", 230, 226, 217},
    };
    for (const auto &f : fields) {
        *f.label = new QLabel(f.caption, this);
        (*f.label)->setObjectName(QString("Label%1").arg(f.n));
        (*f.label)->move(10, f.labeltop);
        *f.edit = new QLineEdit(this);
        (*f.edit)->setObjectName(QString("Edit%1").arg(f.n));
        (*f.edit)->setGeometry(88, f.edittop, f.width, 25);
    }
    urlEdit->setText(defaultDownloadUrl());
    passwordEdit->setEchoMode(QLineEdit::Password);
    // The password is nobody's business but the proxy's: no completion history,
    // no input method keeping it.
    passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                      Qt::ImhSensitiveData);

    lastUpdateLabel = new QLabel("Last update: ", this);
    lastUpdateLabel->setObjectName("Label6");
    lastUpdateLabel->move(337, 297);

    doneButton = new QPushButton("Done", this);
    doneButton->setObjectName("Button1");
    doneButton->setGeometry(10, 290, 99, 33);
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// QDialog's own reject() would end with QDialog::Rejected; callers compare with the mr codes.
void DownloadSetupDialog::reject() {
    done(mrCancel);
}

}  // namespace ondalis
