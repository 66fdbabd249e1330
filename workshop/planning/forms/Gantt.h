#pragma once
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

class QDateEdit;
class QHBoxLayout;

namespace tornaly::workshop {

// One bar of a day chart: a span on a row, in a colour, with its text.
struct GanttCubuk {
    int satir = 0;
    QDateTime bas, bit;
    QColor renk;
    QString etiket;
};

// The planning views' one chart: rows of bars over a time axis labelled
// "hh:mm" at a fixed step. It only paints what it is given; whoever reads
// the data hands it over whole.
// The day picker of a day chart ("DtGun") and the row that carries it under
// its caption "Tarih"; the caller adds what else the row holds.
QDateEdit* GunSecici(QWidget* parent);
QHBoxLayout* GunSatiri(QWidget* parent, QDateEdit* gun);

class TGanttGrafik : public QWidget {
    Q_OBJECT
public:
    explicit TGanttGrafik(QWidget* parent = nullptr);

    void setBaslik(const QString& baslik);
    void setEksen(const QDateTime& bas, const QDateTime& bit, int adimDakika);
    // The axis of a day's working hours (08:00-20:00), widened to whole hours
    // so that every bar given fits.
    void setEksenGun(const QDate& gun, int adimDakika);
    void setSatirAdlari(const QStringList& adlar);
    void setCubuklar(const QList<GanttCubuk>& cubuklar);

    const QString& baslik() const { return m_baslik; }
    const QList<GanttCubuk>& cubuklar() const { return m_cubuklar; }
    const QStringList& satirAdlari() const { return m_adlar; }
    QDateTime eksenBas() const { return m_bas; }
    QDateTime eksenBit() const { return m_bit; }
    int adimDakika() const { return m_adim; }
    // The axis labels, in order.
    QStringList eksenEtiketleri() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double xOf(const QDateTime& t, double sol, double genislik) const;
    QString m_baslik;
    QDateTime m_bas, m_bit;
    int m_adim = 60;
    QStringList m_adlar;
    QList<GanttCubuk> m_cubuklar;
};

} // namespace tornaly::workshop
