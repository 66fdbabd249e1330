#include "workshop/planning/forms/StolPerson.h"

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

QDateEdit* spGunAlani(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QStringLiteral("DtGun"));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// The people a chart shows, by name: code and name.
QList<QPair<QString, QString>> spKisiler(const Db& db, const QString& tipler)
{
    QList<QPair<QString, QString>> l;
    for (const QVariantMap& r : ReadRows(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE ISCI_TIP IN (%1) "
                                                            "ORDER BY ISCI_ADI, ISCI_KOD").arg(tipler)))
        l << qMakePair(Trimmed(r, "ISCI_KOD"), Trimmed(r, "ISCI_ADI"));
    return l;
}
} // namespace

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
    DtGun = spGunAlani(this);
    GrafikPersonel = new TGanttGrafik(this);
    GrafikPersonel->setObjectName(QStringLiteral("PERSONELLER"));
    GrafikPersonel->setBaslik(S("Personellerin Dolu Boş Zamanları"));
    GrafikStol = new TGanttGrafik(this);
    GrafikStol->setObjectName(QStringLiteral("STOLLAR"));
    GrafikStol->setBaslik(S("Stolların Dolu Boş Zamanları"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Tarih"), this));
    ust->addWidget(DtGun);
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(GrafikPersonel, 1);
    lay->addWidget(GrafikStol, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    connect(DtGun, &QDateEdit::dateChanged, this, Guarded([this](const QDate& d) { ciz(d); }));
    resize(1200, 720);
}

void TFormStolPerson::ciz(const QDate& gun)
{
    const QDateTime sekiz(gun, QTime(8, 0)), yirmi(gun, QTime(20, 0));
    {
        const auto kisiler = spKisiler(m_db, QStringLiteral("'F', 'U'"));
        QHash<QString, int> satir;
        QStringList adlar;
        QList<GanttCubuk> c;
        for (int i = 0; i < kisiler.size(); ++i) {
            satir.insert(kisiler.at(i).first, i);
            adlar << kisiler.at(i).second;
            c << GanttCubuk{i, sekiz, yirmi, QColor(Qt::white), kisiler.at(i).second};
        }
        for (const RandevuPlanIsi& p : RandevuPlanGunu(m_db, gun, false))
            if (satir.contains(p.kod))
                c << GanttCubuk{satir.value(p.kod), p.bas, p.bit, QColor(Qt::red), p.plaka};
        GrafikPersonel->setSatirAdlari(adlar);
        GrafikPersonel->setCubuklar(c);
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
        GrafikStol->setEksen(sekiz, yirmi, 60);
        GrafikStol->setSatirAdlari(stollar);
        GrafikStol->setCubuklar(c);
    }
}

TFormPerCalisGrafik::TFormPerCalisGrafik(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormPerCalisGrafik"));
    setWindowTitle(S("Günlük Gerçek Zamanlı Stall Dolu-Boş Vakitleri"));
    DtGun = spGunAlani(this);
    Grafik = new TGanttGrafik(this);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Tarih"), this));
    ust->addWidget(DtGun);
    ust->addSpacing(20);
    for (const char* k : {"I", "C", "M", "X"}) {
        const QString tip = QString::fromLatin1(k);
        auto* renk = new QLabel(this);
        renk->setFixedSize(14, 14);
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
    const QDateTime sekiz(gun, QTime(8, 0)), yirmi(gun, QTime(20, 0));
    const auto kisiler = spKisiler(m_db, QStringLiteral("'F', 'U', 'K', 'C'"));
    QHash<QString, int> satir;
    QStringList adlar;
    QList<GanttCubuk> c;
    for (int i = 0; i < kisiler.size(); ++i) {
        satir.insert(kisiler.at(i).first, i);
        adlar << kisiler.at(i).second;
        c << GanttCubuk{i, sekiz, yirmi, QColor(Qt::white), kisiler.at(i).second};
    }
    for (const QVariantMap& r : ReadRows(m_db, QStringLiteral("SELECT PER_KOD, TIPKOD, SAATBAS, SAATBIT FROM PEROKUM WHERE TARIH >= :D1 "
                                                              "AND TARIH < :D2 ORDER BY PER_KOD, SAATBAS"),
                                         {{QStringLiteral("D1"), QDateTime(gun, QTime(0, 0))},
                                          {QStringLiteral("D2"), QDateTime(gun.addDays(1), QTime(0, 0))}})) {
        const QString kod = Trimmed(r, "PER_KOD");
        if (satir.contains(kod))
            c << GanttCubuk{satir.value(kod), Query::toDateTime(r.value(QStringLiteral("SAATBAS"))),
                            Query::toDateTime(r.value(QStringLiteral("SAATBIT"))), CalismaRengi(Trimmed(r, "TIPKOD")),
                            QStringLiteral(" ")};
    }
    Grafik->setSatirAdlari(adlar);
    Grafik->setCubuklar(c);
    Grafik->setEksenGun(gun, 30);
}

void StolPersonGrafikGoster(SessionContext& ctx, int mode, const QDate& gun, QWidget* owner)
{
    TFormStolPerson f(ctx, owner);
    f.Mod = mode;
    f.DtGun->blockSignals(true);
    f.DtGun->setDate(gun);
    f.DtGun->blockSignals(false);
    f.ciz(gun);
    RunModal(f);
}

void PerCalisGrafikGoster(SessionContext& ctx, QWidget* owner)
{
    TFormPerCalisGrafik f(ctx, owner);
    const QDate bugun = ServerNow(ctx.Database1).date();
    f.DtGun->blockSignals(true);
    f.DtGun->setDate(bugun);
    f.DtGun->blockSignals(false);
    f.ciz(bugun);
    RunModal(f);
}

} // namespace tornaly::workshop
