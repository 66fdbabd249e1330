/*
 * Builds a Qt Charts chart from a ChartSpec, a pie, a bar chart or otherwise a line chart, and
 * paints it into an image of a given millimetre size and dpi. BuildChart returns a new chart that
 * the caller owns. ChartImage adds it to a local scene, which deletes it when the function
 * returns. formatValues applies Turkish digit grouping to the value axis only when the spec asks
 * for "#,#".
 */
#include "report/ReportChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

namespace tornaly::report {

namespace {
// "#,#": whole numbers with the Turkish thousands separator.
void formatValues(QChart* chart, QValueAxis* axis, const ChartSpec& spec)
{
    if (spec.valueFormat != QLatin1String("#,#"))
        return;
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt formats a localised "%d" as nothing; "%.0f" gives the same digits.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // The tick check below must follow applyNiceNumbers, since it reads the rounded minimum and
    // maximum.
    axis->applyNiceNumbers();
    // Whole-number labels over a small range would repeat; the ticks follow the range then.
    const double span = axis->max() - axis->min();
    // An axis from 0 to 3 with 5 ticks has a span of 3, which is less than 4, so it gets 4 ticks
    // labelled 0, 1, 2 and 3.
    if (span > 0 && span < axis->tickCount() - 1)
        axis->setTickCount(std::max(2, int(span) + 1));
}
} // namespace

QChart* BuildChart(const ChartSpec& spec, const QFont& f)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(spec.title);
    chart->setBackgroundRoundness(0);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setTitleFont(f);
    if (spec.kind == ChartSpec::Pie) {
        auto* pie = new QPieSeries;
        if (!spec.series.isEmpty()) {
            // A pie uses only the first series; slices past the category list are named by their
            // 1-based index, so three values with two categories name the third slice "3".
            const auto& values = spec.series.first().second;
            for (int i = 0; i < values.size(); ++i)
                pie->append(i < spec.categories.size() ? spec.categories[i] : QString::number(i + 1), values[i]);
        }
        chart->addSeries(pie);
    } else if (spec.kind == ChartSpec::Bar) {
        auto* bars = new QBarSeries;
        for (const auto& s : spec.series) {
            auto* set = new QBarSet(s.first);
            for (double v : s.second)
                *set << v;
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* ax = new QBarCategoryAxis;
        ax->append(spec.categories);
        ax->setLabelsFont(f);
        chart->addAxis(ax, Qt::AlignBottom);
        bars->attachAxis(ax);
        auto* ay = new QValueAxis;
        ay->setLabelsFont(f);
        chart->addAxis(ay, Qt::AlignLeft);
        bars->attachAxis(ay);
        formatValues(chart, ay, spec);
    } else {
        auto* ax = new QValueAxis;
        auto* ay = new QValueAxis;
        chart->addAxis(ax, Qt::AlignBottom);
        chart->addAxis(ay, Qt::AlignLeft);
        for (const auto& s : spec.series) {
            auto* line = new QLineSeries;
            line->setName(s.first);
            for (int i = 0; i < s.second.size(); ++i)
                line->append(i + 1, s.second[i]);
            chart->addSeries(line);
            line->attachAxis(ax);
            line->attachAxis(ay);
        }
        formatValues(chart, ay, spec);
    }
    chart->legend()->setFont(f);
    // The legend shows for a pie or when there is more than one series.
    chart->legend()->setVisible(spec.series.size() > 1 || spec.kind == ChartSpec::Pie);
    return chart;
}

QImage ChartImage(const ChartSpec& spec, const QSizeF& sizeMm, double dpi)
{
    const double pxPerMm = dpi / 25.4;
    // At 300 dpi there are about 11.81 px per mm, so 100 mm gives int(1181.1), or 1181 px; each
    // side is at least 1 px.
    const QSize px(std::max(1, int(sizeMm.width() * pxPerMm)), std::max(1, int(sizeMm.height() * pxPerMm)));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    // Dots per metre are dpi / 0.0254: 300 dpi gives 11811.
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);

    QFont f(QStringLiteral("DejaVu Sans"));
    // Labels are 3 mm high but at least 8 px: at 96 dpi, 3 x 3.78 gives 11 px.
    f.setPixelSize(std::max(8, int(3.0 * pxPerMm)));
    QChart* chart = BuildChart(spec, f);

    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns the chart
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(px)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, QRectF(QPointF(0, 0), QSizeF(px)), QRectF(QPointF(0, 0), QSizeF(px)));
    p.end();
    return img;
}

} // namespace tornaly::report
