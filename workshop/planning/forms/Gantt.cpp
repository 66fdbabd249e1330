/*
 * A painted Gantt chart widget, plus helpers for a date row. The owner sets a title, the time axis
 * (start, end and step in minutes, through setEksen or setEksenGun), row names and bars. Each
 * setter stores its value and schedules a repaint. Every bar carries its own row number, so the
 * chart grows to the highest row that any name or bar uses. xOf maps a moment linearly onto the
 * pixels right of the names column and clamps moments outside the axis to its edges. setEksenGun
 * reads m_cubuklar, so the bars must be set before calling it.
 */
#include "workshop/planning/forms/Gantt.h"
#include "controls/TarihEdit.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

namespace tornaly::workshop {

namespace {
// Pixel heights of the title strip, the axis-label strip and each row; kAdGenisligi is the width
// of the names column.
constexpr int kBaslikYuksekligi = 22;
constexpr int kEksenYuksekligi = 18;
constexpr int kSatirYuksekligi = 18;
constexpr int kAdGenisligi = 120;
} // namespace

QDateEdit* GunSecici(QWidget* parent)
{
    auto* d = new TTarihEdit(parent);
    d->setObjectName(QStringLiteral("DtGun"));
    return d;
}

QHBoxLayout* GunSatiri(QWidget* parent, QDateEdit* gun)
{
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarih"), parent));
    ust->addWidget(gun);
    return ust;
}

TGanttGrafik::TGanttGrafik(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMinimumHeight(120);
}

void TGanttGrafik::setBaslik(const QString& baslik)
{
    m_baslik = baslik;
    update();
}

void TGanttGrafik::setEksen(const QDateTime& bas, const QDateTime& bit, int adimDakika)
{
    m_bas = bas;
    m_bit = bit;
    // The step is at least one minute so that the axis loops always advance.
    m_adim = std::max(1, adimDakika);
    update();
}

void TGanttGrafik::setEksenGun(const QDate& gun, int adimDakika)
{
    // The axis starts as 08:00-20:00 and widens to cover every valid bar moment; its start is then
    // floored and its end raised to a whole hour. For example, bars from 07:40 to 20:15 give
    // 07:00-21:00.
    QDateTime bas(gun, QTime(8, 0)), bit(gun, QTime(20, 0));
    for (const GanttCubuk& c : std::as_const(m_cubuklar)) {
        if (c.bas.isValid())
            bas = std::min(bas, c.bas);
        if (c.bit.isValid())
            bit = std::max(bit, c.bit);
    }
    bas = QDateTime(bas.date(), QTime(bas.time().hour(), 0));
    if (bit.time() != QTime(bit.time().hour(), 0))
        bit = QDateTime(bit.date(), QTime(bit.time().hour(), 0)).addSecs(3600);
    setEksen(bas, bit, adimDakika);
}

void TGanttGrafik::setSatirAdlari(const QStringList& adlar)
{
    m_adlar = adlar;
    // updateGeometry is needed because sizeHint depends on the row count.
    updateGeometry();
    update();
}

void TGanttGrafik::setCubuklar(const QList<GanttCubuk>& cubuklar)
{
    m_cubuklar = cubuklar;
    updateGeometry();
    update();
}

QStringList TGanttGrafik::eksenEtiketleri() const
{
    QStringList l;
    // An invalid or empty axis gives no labels. Otherwise the end gets a label too when the span
    // is a whole number of steps.
    if (!m_bas.isValid() || !(m_bas < m_bit))
        return l;
    for (QDateTime t = m_bas; t <= m_bit; t = t.addSecs(qint64(m_adim) * 60))
        l << t.toString(QStringLiteral("HH:mm"));
    return l;
}

QSize TGanttGrafik::sizeHint() const
{
    int satir = int(m_adlar.size());
    for (const GanttCubuk& c : m_cubuklar)
        satir = std::max(satir, c.satir + 1);
    // The width hint is fixed; the height covers title, axis, at least one row and an 8 px margin.
    return {900, kBaslikYuksekligi + kEksenYuksekligi + std::max(1, satir) * kSatirYuksekligi + 8};
}

double TGanttGrafik::xOf(const QDateTime& t, double sol, double genislik) const
{
    const double toplam = double(m_bas.secsTo(m_bit));
    // A zero or negative span puts every moment at the left edge, which avoids a division by zero.
    if (toplam <= 0)
        return sol;
    const double s = std::clamp(double(m_bas.secsTo(t)), 0.0, toplam);
    return sol + genislik * s / toplam;
}

void TGanttGrafik::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, width(), kBaslikYuksekligi), Qt::AlignCenter, m_baslik);
    p.setFont(font());
    const double sol = kAdGenisligi;
    // At least 10 px are kept for the bars, and 24 px are left free on the right.
    const double genislik = std::max(10, width() - kAdGenisligi - 24);
    const int ust = kBaslikYuksekligi + kEksenYuksekligi;
    int satirSayisi = int(m_adlar.size());
    for (const GanttCubuk& c : m_cubuklar)
        satirSayisi = std::max(satirSayisi, c.satir + 1);

    // The axis: a grid line per step, and a label on as many steps as leave
    // room for one.
    p.setPen(palette().color(QPalette::Mid));
    if (m_bas.isValid() && m_bas < m_bit) {
        const double adimPiksel = genislik * m_adim * 60.0 / double(m_bas.secsTo(m_bit));
        const double etiket = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 8;
        // Only every her-th step gets a label. For example, 800 px over 24 hours in 60-minute
        // steps gives about 33.3 px a step; with a 40 px label, her = ceil(40/33.3) = 2, so every
        // second hour is labelled.
        const int her = std::max(1, int(std::ceil(etiket / std::max(1.0, adimPiksel))));
        int i = 0;
        for (QDateTime t = m_bas; t <= m_bit; t = t.addSecs(qint64(m_adim) * 60), ++i) {
            const double x = xOf(t, sol, genislik);
            p.drawLine(QPointF(x, ust), QPointF(x, ust + satirSayisi * kSatirYuksekligi));
            if (i % her != 0)
                continue;
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRectF(x - etiket / 2, kBaslikYuksekligi, etiket, kEksenYuksekligi), Qt::AlignCenter,
                       t.toString(QStringLiteral("HH:mm")));
            p.setPen(palette().color(QPalette::Mid));
        }
    }
    p.setPen(palette().color(QPalette::WindowText));
    // Only rows with a name get one; rows reached only by bars are left unlabelled.
    for (int i = 0; i < m_adlar.size(); ++i)
        p.drawText(QRect(2, ust + i * kSatirYuksekligi, kAdGenisligi - 4, kSatirYuksekligi),
                   Qt::AlignVCenter | Qt::AlignLeft, m_adlar.at(i));
    // Bars are painted in list order, so a later bar covers an earlier one in the same place.
    for (const GanttCubuk& c : m_cubuklar) {
        const double x1 = xOf(c.bas, sol, genislik);
        const double x2 = xOf(c.bit, sol, genislik);
        // Each bar is at least 1 px wide, so a bar whose start equals its end still shows.
        const QRectF r(x1, ust + c.satir * kSatirYuksekligi + 2, std::max(1.0, x2 - x1), kSatirYuksekligi - 4);
        p.fillRect(r, c.renk);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
        // The label is drawn white on dark fills (lightness under 110) and black on the rest.
        const bool koyu = c.renk.lightness() < 110;
        p.setPen(koyu ? QColor(Qt::white) : QColor(Qt::black));
        p.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, c.etiket);
    }
}

} // namespace tornaly::workshop
