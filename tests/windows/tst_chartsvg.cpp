// The band chart of a small fixture rendered to SVG with Qt's generator and
// read back as XML: the size, one rectangle per bar in its colour and place,
// the legend, the hour and frequency labels, the title and the "now" line.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "chart/bandchart.h"
#include "chart/bandchartpicture.h"
#include "codes/codetranslator.h"
#include "picturepainter.h"

using namespace ondalis;

namespace {

struct SvgRect {
    double x, y, w, h;
    QString fill;  // of the nearest enclosing group that sets it
};

struct SvgContent {
    QString viewBox;
    QString title;
    std::vector<SvgRect> rects;
    QStringList texts;
};

SvgContent readSvg(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    SvgContent c;
    QXmlStreamReader xml(&file);
    std::vector<QString> fills{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const QStringView name = xml.name();
            if (name == QLatin1String("svg")) c.viewBox = a.value("viewBox").toString();
            if (name == QLatin1String("g"))
                fills.push_back(a.hasAttribute("fill") ? a.value("fill").toString() : fills.back());
            if (name == QLatin1String("rect"))
                c.rects.push_back(SvgRect{a.value("x").toDouble(), a.value("y").toDouble(),
                                          a.value("width").toDouble(), a.value("height").toDouble(),
                                          fills.back()});
            if (name == QLatin1String("title")) c.title = xml.readElementText();
            if (name == QLatin1String("text")) c.texts << xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            fills.pop_back();
        }
    }
    return xml.hasError() ? SvgContent{} : c;
}

QString hex(Rgb c) {
    return QColor(c.r, c.g, c.b).name();
}

}  // namespace

class TestChartSvg : public QObject {
    Q_OBJECT

  private slots:
    void chartOfTheFixture();
};

void TestChartSvg::chartOfTheFixture() {
    const std::string dir = ONDALIS_FIXTURES "/bandchart/";
    CodeTranslator cls, lang;
    cls.setFilename(dir + "itu.ini");
    lang.setFilename(dir + "lang.csv");
    DiagLog log;
    ChartLimits limits;
    limits.low = 5900;
    limits.high = 6200;
    ChartOptions options;
    options.decodeLanguages = true;
    const BandChart chart = readBandChart(dir + "dbase.lst", limits, options, cls, lang, log);
    QCOMPARE(chart.broadcasts.size(), std::size_t{5});
    QCOMPARE(chart.bars.size(), std::size_t{6});  // one of them over midnight
    ChartView view = wholeChartView(chart, 800, 500);
    view.now = 13 * 60 + 5;
    const Picture picture = drawBandChart(chart, view);

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("chart.svg"));
    savePictureSvg(picture, path);
    const SvgContent svg = readSvg(path);
    QCOMPARE(svg.viewBox, QStringLiteral("0 0 800 500"));
    QCOMPARE(svg.title, QStringLiteral("Band chart 5900-6200 kHz, UTC, by language"));

    // Every bar is a rectangle of its legend colour at its place in the picture.
    const auto bars = pictureItems<PictureRect>(picture, PictureRole::Bar);
    QCOMPARE(bars.size(), chart.bars.size());
    for (const PictureRect &bar : bars) {
        bool found = false;
        for (const SvgRect &r : svg.rects)
            found = found || (r.fill == hex(bar.fill) && qAbs(r.x - bar.x) < 0.01 &&
                              qAbs(r.y - bar.y) < 0.01 && qAbs(r.w - bar.w) < 0.01 &&
                              qAbs(r.h - bar.h) < 0.01);
        QVERIFY2(found,
                 qPrintable(QStringLiteral("bar %1 at %2,%3").arg(bar.tag).arg(bar.x).arg(bar.y)));
    }
    // Per colour: its bars and its legend swatch.
    std::map<QString, int> perColor;
    for (const SvgRect &r : svg.rects) ++perColor[r.fill];
    for (const LegendEntry &e : chart.legend) QCOMPARE(perColor[hex(e.color)], e.bars + 1);

    // The texts: title, legend, the hours 00 to 24, the frequency ticks, "now".
    for (const char *text : {"Language", "German", "English", "Portuguese", "Chinese", "00", "12",
                             "24", "5900", "6000", "6100", "6200", "kHz", "now 13:05"})
        QVERIFY2(svg.texts.contains(QLatin1String(text)), text);
    QVERIFY(!svg.texts.contains(QStringLiteral("Outside The Band")));
}

QTEST_MAIN(TestChartSvg)
#include "tst_chartsvg.moc"
