/*
 * Draws day charts on TGanttGrafik. One window shows the day's appointment plan by person above
 * and by stall below, and another shows each workshop person's recorded intervals, coloured by
 * kind. spKisiSatirlari turns a list of person types into a chart's rows, a code-to-row map and
 * one white 08:00 to 20:00 background bar per person, and the plan's or the records' intervals are
 * then laid on those rows as further bars. Each window redraws whenever its date changes. The show
 * functions set the first date with signals blocked and draw it explicitly before running the
 * window modally.
 */
#include "workshop/planning/forms/StolPerson.h"
#include "util/GunSiniri.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/planning/Randevu.h"
#include "workshop/planning/forms/Gantt.h"
#include "workshop/vehicles/RecordIo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using text::S;

// The rows of the people a chart shows, by name, each with its white bar
// over the working day.
struct SpKisiSatirlari {
    // Row index of each person's code; intervals for codes missing from this map are left off the
    // chart.
    QHash<QString, int> satir;
    QStringList adlar;
    QList<GanttCubuk> cubuklar;
};
SpKisiSatirlari spKisiSatirlari(const Db& db, const QString& tipler, const QDate& gun)
{
    SpKisiSatirlari k;
    // tipler is pasted into the IN list as SQL text, so callers pass quoted type codes such as
    // 'F', 'U'; rows follow the database's Turkish ordering of names, with ties broken by code.
    for (const QVariantMap& r : ReadRows(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE ISCI_TIP IN (%1) "
                                                            "ORDER BY %2, ISCI_KOD").arg(tipler, db.dialect().turkishOrderExpr(QStringLiteral("ISCI_ADI"))))) {
        const int i = int(k.adlar.size());
        k.satir.insert(Trimmed(r, "ISCI_KOD"), i);
        k.adlar << Trimmed(r, "ISCI_ADI");
        // Each person's first bar is the white working-day background from 08:00 to 20:00,
        // labelled with the name; the bars drawn later on that row come after it in the list.
        k.cubuklar << GanttCubuk{i, QDateTime(gun, QTime(8, 0)), QDateTime(gun, QTime(20, 0)), QColor(Qt::white), k.adlar.last()};
    }
    return k;
}
} // namespace

// Any code other than I, C and M, including an empty one, gets navy (0, 0, 128).
QColor CalismaRengi(const QString& tipKod)
{
    if (tipKod == QLatin1String("I"))
        return Qt::red;
    if (tipKod == QLatin1String("C"))
        return Qt::yellow;
    if (tipKod == QLatin1String("M"))
        return Qt::green;
    return QColor(0, 0, 128);
}

QString CalismaAciklamasi(const QString& tipKod)
{
    if (tipKod == QLatin1String("I"))
        return S("İşemri");
    if (tipKod == QLatin1String("C"))
        return S("Mesai");
    if (tipKod == QLatin1String("M"))
        return S("Mazeret");
    return S("Diğer");
}

TFormStolPerson::TFormStolPerson(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormStolPerson"));
    setWindowTitle(S("Stol ve Personel Dolu Boş Zamanları"));
    DtGun = GunSecici(this);
    GrafikPersonel = new TGanttGrafik(this);
    GrafikPersonel->setObjectName(QStringLiteral("PERSONELLER"));
    GrafikPersonel->setBaslik(S("Personellerin Dolu Boş Zamanları"));
    GrafikStol = new TGanttGrafik(this);
    GrafikStol->setObjectName(QStringLiteral("STOLLAR"));
    GrafikStol->setBaslik(S("Stolların Dolu Boş Zamanları"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = GunSatiri(this, DtGun);
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(GrafikPersonel, 1);
    lay->addWidget(GrafikStol, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    // Every date change redraws both charts from the database.
    connect(DtGun, &QDateEdit::dateChanged, this, Guarded([this](const QDate& d) { ciz(d); }));
    resize(1200, 700);
}

void TFormStolPerson::ciz(const QDate& gun)
{
    // These bounds are used only for the stalls' background bars; the people's backgrounds come
    // from spKisiSatirlari.
    const QDateTime sekiz(gun, QTime(8, 0)), yirmi(gun, QTime(20, 0));
    {
        // Only types F and U are listed here, so plan jobs of people outside those types are
        // dropped.
        SpKisiSatirlari k = spKisiSatirlari(m_db, QStringLiteral("'F', 'U'"), gun);
        // The codes of this read are matched to person codes and the codes of the read with true
        // are matched to stall codes; each person's job is a red bar labelled with its plate.
        for (const RandevuPlanIsi& p : RandevuPlanGunu(m_db, gun, false))
            if (k.satir.contains(p.kod))
                k.cubuklar << GanttCubuk{k.satir.value(p.kod), p.bas, p.bit, QColor(Qt::red), p.plaka};
        GrafikPersonel->setSatirAdlari(k.adlar);
        GrafikPersonel->setCubuklar(k.cubuklar);
        GrafikPersonel->setEksenGun(gun, 30);
    }
    {
        QStringList stollar;
        for (const QVariantMap& r : ReadRows(m_db, QStringLiteral("SELECT STOLKOD FROM STOL ORDER BY STOLKOD")))
            stollar << Trimmed(r, "STOLKOD");
        QList<GanttCubuk> c;
        for (int i = 0; i < stollar.size(); ++i)
            c << GanttCubuk{i, sekiz, yirmi, QColor(Qt::white), stollar.at(i)};
        for (const RandevuPlanIsi& p : RandevuPlanGunu(m_db, gun, true))
            if (const qsizetype i = stollar.indexOf(p.kod); i >= 0)
                c << GanttCubuk{int(i), p.bas, p.bit, QColor(Qt::red), QStringLiteral(" ")};
        GrafikStol->setSatirAdlari(stollar);
        GrafikStol->setCubuklar(c);
        // The axis covers the day's bars, so a line running past 20:00 is drawn whole.
        GrafikStol->setEksenGun(gun, 60);
    }
}

TFormPerCalisGrafik::TFormPerCalisGrafik(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormPerCalisGrafik"));
    setWindowTitle(S("Günlük Gerçek Zamanlı Stall Dolu-Boş Vakitleri"));
    DtGun = GunSecici(this);
    Grafik = new TGanttGrafik(this);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = GunSatiri(this, DtGun);
    ust->addSpacing(20);
    // One swatch and label per kind; X falls to the default branch and so shows the navy colour
    // and Diğer.
    for (const char* k : {"I", "C", "M", "X"}) {
        const QString tip = QString::fromLatin1(k);
        auto* renk = new QLabel(this);
        renk->setFixedSize(14, 14);
        // The swatch takes the kind's colour by name, e.g. #ff0000 for I.
        renk->setStyleSheet(QStringLiteral("background:%1;border:1px solid gray").arg(CalismaRengi(tip).name()));
        ust->addWidget(renk);
        ust->addWidget(new QLabel(CalismaAciklamasi(tip), this));
    }
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(Grafik, 1);
    connect(DtGun, &QDateEdit::dateChanged, this, Guarded([this](const QDate& d) { ciz(d); }));
    resize(1200, 600);
}

void TFormPerCalisGrafik::ciz(const QDate& gun)
{
    // This chart lists the wider set of types F, U, K and C.
    SpKisiSatirlari k = spKisiSatirlari(m_db, QStringLiteral("'F', 'U', 'K', 'C'"), gun);
    // Records dated from midnight of gun up to, but not including, GunSonuSiniri(gun) are read,
    // ordered by person and start time.
    for (const QVariantMap& r : ReadRows(m_db, QStringLiteral("SELECT PER_KOD, TIPKOD, SAATBAS, SAATBIT FROM PEROKUM WHERE TARIH >= :D1 "
                                                              "AND TARIH < :D2 ORDER BY PER_KOD, SAATBAS"),
                                         {{QStringLiteral("D1"), QDateTime(gun, QTime(0, 0))},
                                          {QStringLiteral("D2"), GunSonuSiniri(gun)}})) {
        const QString kod = Trimmed(r, "PER_KOD");
        // Records of people outside the listed types are skipped; each other record becomes a bar
        // coloured by its TIPKOD, with a blank label.
        if (k.satir.contains(kod))
            k.cubuklar << GanttCubuk{k.satir.value(kod), Query::toDateTime(r.value(QStringLiteral("SAATBAS"))),
                            Query::toDateTime(r.value(QStringLiteral("SAATBIT"))), CalismaRengi(Trimmed(r, "TIPKOD")),
                            QStringLiteral(" ")};
    }
    Grafik->setSatirAdlari(k.adlar);
    Grafik->setCubuklar(k.cubuklar);
    Grafik->setEksenGun(gun, 30);
}

void StolPersonGrafikGoster(SessionContext& ctx, int mode, const QDate& gun, QWidget* owner)
{
    TFormStolPerson f(ctx, owner);
    f.Mod = mode;
    // The date is set with signals blocked so dateChanged does not draw the day; ciz below draws
    // it once, even when the date equals the editor's first one and no signal would have come.
    f.DtGun->blockSignals(true);
    f.DtGun->setDate(gun);
    f.DtGun->blockSignals(false);
    f.ciz(gun);
    RunModal(f);
}

void PerCalisGrafikGoster(SessionContext& ctx, QWidget* owner)
{
    TFormPerCalisGrafik f(ctx, owner);
    // Today comes from the server's clock, not the local one.
    const QDate bugun = ServerNow(ctx.Database1).date();
    f.DtGun->blockSignals(true);
    f.DtGun->setDate(bugun);
    f.DtGun->blockSignals(false);
    f.ciz(bugun);
    RunModal(f);
}

} // namespace tornaly::workshop
