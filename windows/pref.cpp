#include "pref.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "anchors.h"
#include "formplace.h"
#include "latin1.h"
#include "modalresult.h"
#include "routines2.h"

QString zoneoffsettext(double zoneoffset) {
    QString text = QString::number(zoneoffset, 'g', 15);
    text.replace('.', QChar(decimalmark()));
    return text;
}

QString lastupdatetext(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) return "No file";
    const QDateTime stamp = info.lastModified();
    const QTime t = stamp.time();
    return "Last update: " + QLocale().toString(stamp.date(), QLocale::ShortFormat) + "  " +
           toQString(longtimetext(t.hour(), t.minute(), t.second()));
}

Tprefer::Tprefer(double zoneoffset, QWidget *parent) : QDialog(parent) {
    setObjectName("prefer");
    setWindowTitle("Database Preferences");
    resize(682, 142);
    setFont(QFont("MS Sans Serif"));

    Label3 = new QLabel("Database", this);
    Label3->setObjectName("Label3");
    Label3->move(10, 10);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(11, 39, 277, 24);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, 69, 360, 20);

    BitBtn1 = new QPushButton("Done", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(10, 101, 92, 31);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(110, 101, 92, 31);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(384, 10, 288, 109);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setanchors(Memo1, kAnchorAll);

    Label1 = new QLabel("Time shift", this);
    Label1->setObjectName("Label1");
    Label1->move(10, 10);
    Label1->hide();
    Edit1 = new QLineEdit("0", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(10, 33, 40, 24);
    Edit1->hide();

    FormCreate(zoneoffset);
}

void Tprefer::FormCreate(double zoneoffset) {
    Edit1->setText(zoneoffsettext(zoneoffset));
}

void Tprefer::FormActivate() {
    Label2->setText(lastupdatetext(toQString(programdir() + "dbase.lst")));
    Memo1->clear();
}

void Tprefer::reject() {
    done(mrCancel);
}

void Tprefer::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreonmainform(this);
    FormActivate();
}
