/*
 * Builds the cash reports: the cash-voucher list and printout with their criteria dialog, a dialog
 * of cash totals per day, week or month, and a cash statement with each day's carried balance.
 * Voucher criteria flow from a TSorgu through FisGKriterOku, FisGKosullari and FisGSql into either
 * the list form or FisGRaporu; both share the orders of FisGSiralamalari by index. KasaDonemleri
 * sums KASAHRKT per day, buckets the days into periods with a running balance, and
 * TFormKasaTopList shows and prints that list, keeping it in grid order. For the statement,
 * KasaGunleri computes each box's day totals under keys that must match the report's GUN_ANAHTARI
 * column, and the day bands read them at render time, so the hash may be filled after the report
 * is built.
 */
#include "reports/accounts/Kasa.h"

#include "accounts/cards/brcari2.h"
#include "accounts/cash/KasaBr.h"
#include "controls/Siralama.h"
#include "stock/cards/StokBr.h"
#include "workshop/labour/forms/FRTBr.h"
#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace tornaly::reports {

namespace {
// Passed to RunList by SrFisGListe; the statement's no-rows message is kEkstreBos, shown by
// TFormKasaEx::BtnYazdirClick.
const QString kKasaBos = QStringLiteral("Hareket Bilgisi Yok");
const QString kEkstreBos = QStringLiteral("Görüntülenecek sonuç yok");
// The voucher line kinds by index. A dialog choice of 1..4 picks the letter at index-1, e.g. 3
// gives 'C'; range i of FisGKosullari picks the letter at index i. The FisGSql CASE names the same
// letters.
const char kSatirTipleri[] = "KSCM";

// Uses the value as a date-time when Query::toDateTime gives a valid one, otherwise parses its
// first ten characters as yyyy-MM-dd. If neither works the result is an invalid QDate.
QDate gunOf(const QVariant& v)
{
    const QDateTime t = Query::toDateTime(v);
    if (t.isValid())
        return t.date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Builds "KASA|yyyy-MM-dd". It must match the GUN_ANAHTARI column built in KasaEkstresiRaporu's
// SQL; a mismatch makes every day lookup return a default KasaGunu.
QString gunAnahtari(const QString& kasa, const QDate& d)
{
    return kasa + QLatin1Char('|') + d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Used for the list footers, the period grid and the statement's day bands, so all show money in
// the same display format.
QString tutarMetni(double v)
{
    return FormatMoney(v, MoneyDisplayFormat());
}
} // namespace

// ---------------------------------------------------------------------------

bool FisGKriterOku(const TSorgu& s, FisGKriter* k, QString* hata)
{
    *k = FisGKriter();
    // An unaccepted query yields the default criteria and success. No code range is set and the
    // date range is not read.
    if (!s.accepted())
        return true;
    // The four code ranges come from the str1..str4 pairs in the order box, part, account,
    // expense: the order of the dialog's rows and of FisGKosullari's table.
    k->kasaBas = s.str1a;
    k->kasaSon = s.str1b;
    k->stokBas = s.str2a;
    k->stokSon = s.str2b;
    k->cariBas = s.str3a;
    k->cariSon = s.str3b;
    k->masrafBas = s.str4a;
    k->masrafSon = s.str4b;
    k->islemTipi = s.sec1;
    // The date range is read last and its result is the function's result, so a bad date fails the
    // read even though the other fields are already filled.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

Kosullar FisGKosullari(const FisGKriter& k)
{
    Kosullar c;
    // Choice 0 ("Tümü") or any value outside 1..4 adds no kind filter.
    if (k.islemTipi >= 1 && k.islemTipi <= 4)
        c.esit(QStringLiteral("FISGA.TIP"), QString(QLatin1Char(kSatirTipleri[k.islemTipi - 1])));
    // Laid out so that row i lines up with kSatirTipleri[i].
    const QString* araliklar[4][2] = {{&k.kasaBas, &k.kasaSon},
                                      {&k.stokBas, &k.stokSon},
                                      {&k.cariBas, &k.cariSon},
                                      {&k.masrafBas, &k.masrafSon}};
    // Each filled range keeps the lines of its own kind.
    for (int i = 0; i < 4; ++i)
        if (!araliklar[i][0]->isEmpty() || !araliklar[i][1]->isEmpty()) {
            // Either end filled is enough to add both the kind and the code range. The empty end
            // is handed to aralik as it is.
            c.esit(QStringLiteral("FISGA.TIP"), QString(QLatin1Char(kSatirTipleri[i])));
            c.aralik(QStringLiteral("FISGA.KOD"), *araliklar[i][0], *araliklar[i][1]);
        }
    // The date bounds apply to the voucher header's TARIH, not to the lines.
    c.gunler(QStringLiteral("FISG.TARIH"), k.bas, k.son);
    return c;
}

// Takes the binds and the SQL text from the same Kosullar, so each placeholder has its value. The
// order line is appended verbatim; an empty one leaves the rows unordered.
QString FisGSql(const FisGKriter& k, const QString& order, QVariantMap* binds)
{
    // "WHERE 1=1" keeps the statement valid when Kosullar adds no condition.
    const Kosullar c = FisGKosullari(k);
    *binds = c.binds();
    // The line kinds by name; any other letter as stored.
    return QStringLiteral("SELECT FISG.HRK_NO, FISGA.SIRA_NO, FISG.TARIH, CASE FISGA.TIP WHEN 'K' THEN 'Kasa' "
                          "WHEN 'S' THEN 'Stok' WHEN 'C' THEN 'Cari' WHEN 'M' THEN 'Masraf' "
                          "ELSE TRIM(FISGA.TIP) END AS ISLEM") +
           QStringLiteral(", FISGA.KOD, FISGA.ACIKLAMA1, FISGA.ACIKLAMA2, FISGA.MIKTAR, FISGA.KDV, FISGA.KDV_TUT,"
                          " FISGA.BORC AS BORC_1, FISGA.BORC_USD AS BORC_USD_1, FISGA.BORC_DVZ,"
                          " FISGA.ALACAK AS ALACAK_1, FISGA.ALACAK_USD AS ALACAK_USD_1, FISGA.ALACAK_DVZ,"
                          " FISGA.PARA_BAZ, FISGA.DOVIZ_CINS, FISGA.KUR_BAZ, FISGA.KUR_DVZ, FISG.FIS_NO, FISGA.TIP AS TIP_1"
                          " FROM FISG INNER JOIN FISGA ON (FISG.HRK_NO=FISGA.HRK_NO) WHERE 1=1") +
           c.sql() + QLatin1Char(' ') + order;
}

// Caption and ORDER BY pairs, used by index: FisGRaporu takes 0 and 4, and the detailed button
// sorts the list by 4. Reordering the entries changes both.
QList<QPair<QString, QString>> FisGSiralamalari()
{
    // Appended as a tie-break so rows with equal keys keep voucher, then line, order.
    const QString k = QStringLiteral(",FISG.HRK_NO,FISGA.SIRA_NO");
    return {{QStringLiteral("Tarih"), QStringLiteral("ORDER BY FISG.TARIH") + k},
            {QStringLiteral("Hrk.No"), QStringLiteral("ORDER BY FISG.HRK_NO,FISGA.SIRA_NO")},
            {QStringLiteral("Borç"), QStringLiteral("ORDER BY FISG.BORC") + k},
            {QStringLiteral("Alacak"), QStringLiteral("ORDER BY FISG.ALACAK") + k},
            {QStringLiteral("Tip,Kod"), QStringLiteral("ORDER BY FISGA.TIP,FISGA.KOD") + k}};
}

report::Report FisGRaporu(const Db& db, const FisGKriter& k, bool ayrintili, const ReportMenuEnv& env,
                          const QString& order)
{
    QVariantMap binds;
    // The detailed report always uses index 4 (TIP, KOD), because its grouping by KOD needs rows
    // sorted by code. The plain report takes the given order, or index 0 when it is empty.
    // Example: ayrintili false and order empty gives "ORDER BY
    // FISG.TARIH,FISG.HRK_NO,FISGA.SIRA_NO".
    const QString sql =
        FisGSql(k, ayrintili || order.isEmpty() ? FisGSiralamalari().value(ayrintili ? 4 : 0).second : order, &binds);
    report::ListReportBuilder b(ayrintili ? QStringLiteral("AYRINTILI KASA FİŞLERİ RAPORU")
                                          : QStringLiteral("KASA FİŞLERİ RAPORU"));
    // Adds the firm heading taken from env before the columns are defined.
    FirmaBasligi(env, b);
    // The columns read the aliases chosen in FisGSql (BORC_1, ALACAK_1, ISLEM), so renaming an
    // alias there breaks them here.
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .text(QStringLiteral("KOD"), QStringLiteral("Hesap Kod"), 22)
        .number(QStringLiteral("HRK_NO"), QStringLiteral("Hrk.No"), 14)
        .date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))
        .text(QStringLiteral("ISLEM"), QStringLiteral("Tipi"), 14)
        .text(QStringLiteral("ACIKLAMA1"), QStringLiteral("Hesap Adı"), 50)
        .text(QStringLiteral("ACIKLAMA2"), QStringLiteral("Açıklama"), 50)
        .money(QStringLiteral("BORC_1"), QStringLiteral("Borç"), 24)
        .money(QStringLiteral("ALACAK_1"), QStringLiteral("Alacak"), 24)
        .money(QStringLiteral("KDV_TUT"), QStringLiteral("KDV Tutar"), 22)
        .number(QStringLiteral("FIS_NO"), QStringLiteral("Fiş No"), 14);
    // Groups each account code; the group caption is the row's ACIKLAMA1 followed by "
    // TOPLAMLARI".
    if (ayrintili)
        b.groupBy(QStringLiteral("KOD"), {}, [](const report::RenderContext& c) {
            return c.str(QStringLiteral("ACIKLAMA1")) + QStringLiteral(" TOPLAMLARI");
        });
    // The closing total is titled "Genel Toplam" under groups and "Toplam" without them.
    b.summary(ayrintili ? QStringLiteral("Genel Toplam") : QStringLiteral("Toplam"));
    return b.build();
}

TFormFisGSor::TFormFisGSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Kasa Fişleri Sorgusu"), parent)
{
    // Gives the dialog an object name, like each widget below, so that they can be found by name.
    setObjectName(QStringLiteral("FormFisGSor"));
    OKBtn->setText(QStringLiteral("&Onayla"));
    auto* form = new QFormLayout(body());
    EditTrh1 = report::MakeDateEdit(this, QStringLiteral("EditTrh1"));
    EditTrh2 = report::MakeDateEdit(this, QStringLiteral("EditTrh2"));
    auto* trh = new QHBoxLayout;
    trh->addWidget(EditTrh1);
    trh->addWidget(EditTrh2);
    form->addRow(QStringLiteral("Hareket Tarihi"), trh);
    // Captions of the four code rows, in the order of kSatirTipleri and the str1..str4 pairs.
    const QString basliklar[4] = {QStringLiteral("Kasa"), QStringLiteral("Stok Adı"), QStringLiteral("Cari Adı"),
                                  QStringLiteral("Masraf")};
    SessionContext* ctx = env.ctx;
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        QPushButton* sec[2];
        for (int j = 0; j < 2; ++j) {
            // Column j=0 is the range start and j=1 its end; readControls reads them in the same
            // pairs.
            EditKod[i][j] = new QLineEdit(this);
            // Names run EditKod11 to EditKod42: row number, then 1 for start and 2 for end.
            EditKod[i][j]->setObjectName(QStringLiteral("EditKod%1%2").arg(i + 1).arg(j + 1));
            sec[j] = new QPushButton(QStringLiteral("Seç"), this);
            sec[j]->setObjectName(QStringLiteral("BtnSec%1%2").arg(i + 1).arg(j + 1));
            row->addWidget(EditKod[i][j]);
            row->addWidget(sec[j]);
        }
        // Each range picks its codes: cash boxes, parts, accounts, labour and expense codes.
        std::function<QString()> picker;
        // The lambdas capture ctx and this by value; they stay valid while the dialog lives.
        if (i == 0)
            picker = [ctx, this] { return accounts::KasaSec(*ctx, 1, this); };
        else if (i == 1)
            picker = [ctx, this] {
                // StokSecKayit fills t; a StokNo above zero means a part was picked, otherwise the
                // picker returns an empty code.
                stock::TypeStok t;
                stock::StokSecKayit(*ctx, 1, t, this);
                return t.StokNo > 0 ? t.StokKod : QString();
            };
        else if (i == 2)
            picker = [ctx, this] { return accounts::CariSec2(*ctx, 1, this); };
        else
            picker = [ctx, this] { return workshop::FRTSec(*ctx, 1, this).KodStr; };
        // One picker serves both buttons of the row; BindRangePickers ties them to the row's start
        // and end edits.
        report::BindRangePickers(sec[0], sec[1], EditKod[i][0], EditKod[i][1], picker);
        form->addRow(basliklar[i], row);
    }
    // Index 0 is "Tümü"; indexes 1..4 follow kSatirTipleri, which FisGKosullari relies on via
    // sec1.
    RGIslemTipi = new QComboBox(this);
    RGIslemTipi->setObjectName(QStringLiteral("RGIslemTipi"));
    RGIslemTipi->addItems({QStringLiteral("Tümü"), QStringLiteral("Kasa"), QStringLiteral("Stok"),
                           QStringLiteral("Cari"), QStringLiteral("İşçilik/Masraf")});
    form->addRow(QStringLiteral(" İşlem Tipi "), RGIslemTipi);
}

bool TFormFisGSor::readControls(TSorgu& s)
{
    // A valid date is stored in its masked form. An invalid one is stored raw, so that
    // TarihAraligiOku can report it.
    s.SorguStrA = report::DateEditValid(EditTrh1) ? MaskedDateText(EditTrh1->text()) : EditTrh1->text();
    s.SorguStrB = report::DateEditValid(EditTrh2) ? MaskedDateText(EditTrh2->text()) : EditTrh2->text();
    ShortStr* alanlar[4][2] = {{&s.str1a, &s.str1b}, {&s.str2a, &s.str2b}, {&s.str3a, &s.str3b}, {&s.str4a, &s.str4b}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            *alanlar[i][j] = EditKod[i][j]->text().trimmed();
    s.sec1 = RGIslemTipi->currentIndex();
    QDate a, b;
    QString hata;
    // The dates are parsed into throwaway values only to check them; readControls returns false
    // when KriterHatasi flags the parse.
    return !KriterHatasi(TarihAraligiOku(s.SorguStrA, s.SorguStrB, &a, &b, &hata), hata);
}

void SrFisGSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    // A single TSorgu kept for the life of the process and passed to RunCriteria with the caller's
    // query; a new dialog is made for each run, parented to env.menu.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormFisGSor(env, r, env.menu); });
}

std::unique_ptr<TFormFisGList> FisGListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    FisGKriter k;
    QString hata;
    // A criteria failure returns a null form, which SrFisGListe then skips.
    if (KriterHatasi(FisGKriterOku(sorgu, &k, &hata), hata))
        return {};
    // Db is copied here so that the lambdas below can capture it by value.
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormFisGList>(db, QStringLiteral("Kasa Fişleri Listesi"), env.menu);
    f->setObjectName(QStringLiteral("FormFisGList"));
    QVariantMap binds;
    // The SQL is built with no order; setQuery applies the chosen order line. The conditions are
    // already inside the SQL, so conditions() gets only their binds.
    report::ListQuery q(QStringList{FisGSql(k, {}, &binds)});
    q.conditions({}, binds);
    // Starts on sort index 0, by date.
    f->setQuery(q, FisGSiralamalari(), 0);
    SetSayiBicimleri(*f->model(), {{QStringLiteral("KUR_DVZ"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*f->model(), {QStringLiteral("BORDRONO"), QStringLiteral("FIS_NO"), QStringLiteral("HRK_NO"),
                                  QStringLiteral("KDV"), QStringLiteral("KUR_BAZ"), QStringLiteral("MIKTAR"),
                                  QStringLiteral("PORTFOYNO"), QStringLiteral("REF_NO"), QStringLiteral("SIRANO")});
    SetTutarAlanlari(*f->model(), {QStringLiteral("ALACAK_DVZ"), QStringLiteral("ALACAK_USD"),
                                   QStringLiteral("ALACAK_USD_1"), QStringLiteral("BAKIYE"),
                                   QStringLiteral("BORC_DVZ"), QStringLiteral("BORC_USD"),
                                   QStringLiteral("BORC_USD_1"), QStringLiteral("ALACAK_1"), QStringLiteral("BAKIYE"),
                                   QStringLiteral("BORC_1"), QStringLiteral("DEVREDEN"), QStringLiteral("KDV_TUT"),
                                   QStringLiteral("ODEME"), QStringLiteral("TAHSILAT"), QStringLiteral("BORC"),
                                   QStringLiteral("ALACAK"), QStringLiteral("TUTAR")});
    f->setOrderKeys({QStringLiteral("HRK_NO"), QStringLiteral("SIRA_NO")});
    // One caption for each selected column in FisGSql's order, up to FIS_NO; the trailing TIP_1
    // has none and is hidden below.
    f->setCaptions({QStringLiteral("Ref.No"), QStringLiteral("SıraNo"), QStringLiteral("Tarih"),
                    QStringLiteral("İşlem"), QStringLiteral("Kod"), QStringLiteral("Açıklama1"),
                    QStringLiteral("Açıklama2"), QStringLiteral("Miktar"), QStringLiteral("KDV"),
                    QStringLiteral("Kdv Tut"), QStringLiteral("Borç"), QStringLiteral("Borç $"),
                    QStringLiteral("Borç Dvz"), QStringLiteral("Alacak"), QStringLiteral("Alacak $"),
                    QStringLiteral("Alacak Dvz"), QStringLiteral("Para Baz"), QStringLiteral("Döviz"),
                    QStringLiteral("Baz Kur"), QStringLiteral("Dvz Kur"), QStringLiteral("Fiş No")});
    f->hideFields({QStringLiteral("TIP_1")}); // shown by its name under "İşlem"
    // The lambdas capture this raw pointer, because f itself is handed to the caller; they are
    // only called while the form exists.
    report::TListeForm* form = f.get();
    // The sums arrive in the order of the field list: 0 BORC_1, 1 ALACAK_1, 2 KDV_TUT.
    f->setTotalsFooter({QStringLiteral("BORC_1"), QStringLiteral("ALACAK_1"), QStringLiteral("KDV_TUT")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Kayıt : %1    Borç : %2    Alacak : %3    KDV : %4")
            .arg(t.count)
            .arg(tutarMetni(t.sums.value(0)), tutarMetni(t.sums.value(1)), tutarMetni(t.sums.value(2)));
    });
    // env is copied and captured by value, so the lambdas do not depend on the caller's env after
    // this returns.
    ReportMenuEnv e = env;
    // The plain printout follows whatever order the list currently shows.
    f->reportBuilder = [db, k, e, form] { return FisGRaporu(db, k, false, e, form->orderLine()); };
    auto* ayrintili = new QPushButton(QStringLiteral("Ayrıntılı Liste Dökümü"), form);
    ayrintili->setObjectName(QStringLiteral("BtnAyrintili"));
    f->commandRow()->addWidget(ayrintili);
    // Sorts the list by index 4 first so the grid matches the printout. It then prints the
    // detailed report to the output chosen in CmbCikti, with an empty page-setup key.
    QObject::connect(ayrintili, &QPushButton::clicked, form, Guarded([form, db, k, e] {
                         form->SiralamaClick(4);
                         report::Report r = FisGRaporu(db, k, true, e);
                         report::RaporCikti(db, r, {}, form->CmbCikti->currentText());
                     }));
    return f;
}

void SrFisGListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Nothing is shown when FisGListesi returns null.
    auto f = FisGListesi(env, sorgu);
    if (f)
        report::RunList(*f, kKasaBos);
}

// ---------------------------------------------------------------------------

QPair<QDate, QDate> IlkDonem(const QDate& gun, KasaDonem donem)
{
    switch (donem) {
    // A daily period is just the given day.
    case KasaDonem::Gunluk: return {gun, gun};
    case KasaDonem::Haftalik: {
        // Weeks end on Saturday (Sunday is day 1).
        const int w = gun.dayOfWeek() % 7 + 1;
        return {gun, gun.addDays(7 - w)};
    }
    // A monthly period is the whole month of gun, whatever its day.
    case KasaDonem::Aylik: return {QDate(gun.year(), gun.month(), 1), QDate(gun.year(), gun.month(), gun.daysInMonth())};
    }
    // Reached only for a value outside the three enum cases.
    return {gun, gun};
}

KasaListesi KasaDonemleri(const Db& db, const QString& kasaKod, KasaDonem donem, bool usd)
{
    KasaListesi out;
    // The span is taken over all boxes, not just kasaKod.
    Query span(db, QStringLiteral("SELECT MIN(TARIH) AS MNTRH, MAX(TARIH) AS MXTRH FROM KASAHRKT"));
    span.exec();
    // An empty table gives an empty list with no periods.
    if (!span.next() || span.value(0).isNull())
        return out;
    const QDate ilk = gunOf(span.value(0));
    // Example: if the last movement falls on day X, son is X+1 and the span begins at X+1-720 when
    // the data reaches back that far.
    const QDate son = gunOf(span.value(1)).addDays(1); // exclusive
    // At most the 720 days before the latest movement; what came before is carried in.
    QDate bas = ilk;
    if (son.addDays(-720) > ilk)
        bas = son.addDays(-720);
    // d is where the first period starts: bas itself for daily and weekly, the first of bas's
    // month for monthly.
    QDate d = IlkDonem(bas, donem).first;
    const QString kolon = usd ? QStringLiteral("TUTAR_USD") : QStringLiteral("TUTAR");
    const QString gun = db.dialect().dateOnlyExpr(QStringLiteral("TARIH"));
    // Opening balance: the 'B' amounts minus the 'A' amounts before d, in TL or in USD as chosen.
    Query once(db, QStringLiteral("SELECT SUM(CASE WHEN TIP='B' THEN %1 ELSE 0 END) - SUM(CASE WHEN TIP='A' THEN %1 "
                                  "ELSE 0 END) FROM KASAHRKT WHERE KASAKOD=:K AND TARIH<:BAS")
                       .arg(kolon));
    once.bindAll({{QStringLiteral("K"), kasaKod}, {QStringLiteral("BAS"), d.startOfDay()}}).exec();
    out.acilis = once.next() ? once.value(0).toDouble() : 0;
    // Day totals (collections, payments) kept in an ordered map, so each period can start its scan
    // with lower_bound.
    std::map<QDate, std::pair<double, double>> gunler;
    // Grouped by the dialect's date-only expression, so each day holds one row whatever the times
    // of its movements.
    Query q(db, QStringLiteral("SELECT %2 AS GUN, SUM(CASE WHEN TIP='B' THEN %1 ELSE 0 END) AS TAHSILAT,"
                               " SUM(CASE WHEN TIP='A' THEN %1 ELSE 0 END) AS ODEME FROM KASAHRKT"
                               " WHERE KASAKOD=:K AND TARIH>=:BAS AND TARIH<:SON GROUP BY %2")
                    .arg(kolon, gun));
    q.bindAll({{QStringLiteral("K"), kasaKod}, {QStringLiteral("BAS"), d.startOfDay()},
               {QStringLiteral("SON"), son.startOfDay()}})
        .exec();
    while (q.next())
        gunler[gunOf(q.value(0))] = {q.value(1).toDouble(), q.value(2).toDouble()};
    double devreden = out.acilis;
    QPair<QDate, QDate> p = IlkDonem(bas, donem);
    // The first period keeps IlkDonem's end but starts at d, so a month begins on its first day.
    p.first = d;
    // The last period may end after son; days past son have no entries and add nothing.
    while (p.first < son) {
        KasaDonemSatiri r;
        r.bas = p.first;
        r.bit = p.second;
        // Adds up every day from bas to bit inclusive; days with no movements are simply absent.
        for (auto it = gunler.lower_bound(r.bas); it != gunler.end() && it->first <= r.bit; ++it) {
            r.tahsilat += it->second.first;
            r.odeme += it->second.second;
        }
        // The running balance starts at acilis and adds each period's bakiye(), so devreden is the
        // balance at the end of that period.
        devreden += r.bakiye();
        r.devreden = devreden;
        out.donemler.append(r);
        const QDate next = r.bit.addDays(1);
        // Monthly periods are recomputed as whole months. Weekly ones are seven days from the day
        // after the last, so after a first period such as Wednesday to Saturday each runs Sunday
        // to Saturday. Daily ones are single days.
        p = donem == KasaDonem::Aylik ? IlkDonem(next, donem)
            : donem == KasaDonem::Haftalik ? QPair<QDate, QDate>{next, next.addDays(6)}
                                           : QPair<QDate, QDate>{next, next};
    }
    return out;
}

namespace {
// Used by both the grid and the printout, so their balances read alike.
QString kasaBakiyesi(double tahsilatEksiOdeme)
{
    // More collected than paid is the box's debit side.
    return BakiyeMetni(-tahsilatEksiOdeme, QStringLiteral("---   "));
}

// The box's name beside its code in the look-up's items.
constexpr int kKasaAdiRolu = Qt::UserRole + 1;

// bos adds a leading item with empty text and empty data. Each box item shows "kod (ad)", holds
// kod as its data and ad under kKasaAdiRolu. Without env.datm no box is listed.
void kasaKutusu(QComboBox* cb, const ReportMenuEnv& env, bool bos)
{
    if (bos)
        cb->addItem(QString(), QString());
    if (env.datm)
        for (const auto& [kod, ad] : env.datm->Kasalar()) {
            cb->addItem(kod + QStringLiteral(" (") + ad + QLatin1Char(')'), kod);
            cb->setItemData(cb->count() - 1, ad, kKasaAdiRolu);
        }
}
} // namespace

TFormKasaTopList::TFormKasaTopList(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormKasaTopList"));
    setWindowTitle(QStringLiteral("Kasa Listesi"));
    resize(820, 560);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    LCKasa = new QComboBox(this);
    LCKasa->setObjectName(QStringLiteral("LCKasa"));
    // No empty item here, so a box is chosen whenever any is listed.
    kasaKutusu(LCKasa, env, false);
    RGDonem = new QComboBox(this);
    RGDonem->setObjectName(QStringLiteral("RGDonem"));
    // BtnHazirlaClick casts this index straight to KasaDonem, so the order must follow the enum's
    // values.
    RGDonem->addItems({QStringLiteral("Günlük"), QStringLiteral("Haftalık"), QStringLiteral("Aylık")});
    RGDoviz = new QComboBox(this);
    RGDoviz->setObjectName(QStringLiteral("RGDoviz"));
    // Index 1 selects the TUTAR_USD column in KasaDonemleri.
    RGDoviz->addItems({QStringLiteral("TL Değeri Cinsinden"), QStringLiteral("USD Değeri Cinsinden")});
    BtnHazirla = new QPushButton(QStringLiteral("Hazırla"), this);
    BtnHazirla->setObjectName(QStringLiteral("BtnHazirla"));
    BtnSayfa = new QPushButton(QStringLiteral("  Sayfa Ayarı"), this);
    BtnSayfa->setObjectName(QStringLiteral("BtnSayfa"));
    CmbCikti = new QComboBox(this);
    CmbCikti->setObjectName(QStringLiteral("CmbCikti"));
    CmbCikti->addItems(report::ListOutputNames());
    BtnYazdir = new QPushButton(QStringLiteral("  Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnKapat = new QPushButton(QStringLiteral("  &Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* dovizBasligi = new QLabel(QStringLiteral("Hsp.Dök.Sçenekleri"), this);
    dovizBasligi->setBuddy(RGDoviz);
    for (QWidget* w : {static_cast<QWidget*>(LCKasa), static_cast<QWidget*>(RGDonem),
                       static_cast<QWidget*>(dovizBasligi), static_cast<QWidget*>(RGDoviz),
                       static_cast<QWidget*>(BtnHazirla), static_cast<QWidget*>(BtnSayfa),
                       static_cast<QWidget*>(CmbCikti), static_cast<QWidget*>(BtnYazdir),
                       static_cast<QWidget*>(BtnKapat)})
        bar->addWidget(w);
    top->addLayout(bar);
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    top->addWidget(LblBaslik);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Seven columns; BtnHazirlaClick fills each row in this order.
    m_model = new QStandardItemModel(0, 7, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Tahsilatlar"),
                                        QStringLiteral("Ödemeler"), QStringLiteral("Bakiye"),
                                        QStringLiteral("Devreden Bakiye"), QStringLiteral("Bas Trh."),
                                        QStringLiteral("Bit.Trh.")});
    Grid->setModel(m_model);
    // The printed list reads each period by its row.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_liste.donemler, eskiSira); });
    top->addWidget(Grid, 1);
    // Each button goes through Guarded, like the handlers of the other dialogs in this file.
    connect(BtnHazirla, &QPushButton::clicked, this, Guarded(this, &TFormKasaTopList::BtnHazirlaClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormKasaTopList::BtnYazdirClick));
    connect(BtnSayfa, &QPushButton::clicked, this, Guarded(this, &TFormKasaTopList::BtnSayfaClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

void TFormKasaTopList::BtnHazirlaClick()
{
    const auto donem = static_cast<KasaDonem>(RGDonem->currentIndex());
    // m_liste is replaced wholesale; BtnYazdirClick later prints from it.
    m_liste = KasaDonemleri(m_env.ctx->Database1, LCKasa->currentData().toString(), donem,
                            RGDoviz->currentIndex() == 1);
    // Heading "kod/ad period currency Toplamları"; BtnYazdirClick uses it as the printout's title.
    LblBaslik->setText(LCKasa->currentData().toString() + QLatin1Char('/') +
                       LCKasa->currentData(kKasaAdiRolu).toString() + QLatin1Char(' ') +
                       RGDonem->currentText() + QLatin1Char(' ') + RGDoviz->currentText() + QStringLiteral(" Toplamları"));
    m_model->removeRows(0, m_model->rowCount());
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (const KasaDonemSatiri& r : m_liste.donemler) {
        // Monthly rows show the month name and year in Turkish; other periods show the start day
        // in Turkish long date format.
        const QString tarih = donem == KasaDonem::Aylik ? tr.toString(r.bas, QStringLiteral("MMMM.yyyy"))
                                                        : tr.toString(r.bas, QLocale::LongFormat);
        QList<QStandardItem*> row{new QStandardItem(tarih),
                                  new QStandardItem(tutarMetni(r.tahsilat)),
                                  new QStandardItem(tutarMetni(r.odeme)),
                                  new QStandardItem(kasaBakiyesi(r.bakiye())),
                                  new QStandardItem(kasaBakiyesi(r.devreden)),
                                  new QStandardItem(r.bas.toString(QStringLiteral("dd.MM.yyyy"))),
                                  new QStandardItem(r.bit.toString(QStringLiteral("dd.MM.yyyy")))};
        // Columns 1..4 hold amounts and are right-aligned.
        for (int c = 1; c <= 4; ++c)
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The period written out in words sorts by its first day.
        row[0]->setData(r.bas, SiralamaDegeriRolu);
        m_model->appendRow(row);
    }
    SiralamayiBirak(Grid);
    KolonlariSigdir(Grid);
}

QString TFormKasaTopList::BtnYazdirClick()
{
    QVector<QVector<QVariant>> rows;
    // The "Devir" row appears only for a nonzero opening balance; its zero amounts add nothing to
    // the collections and payments sums.
    if (m_liste.acilis != 0)
        rows.append({QStringLiteral("Devir"), 0.0, 0.0, 0.0, m_liste.acilis});
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Relies on the grid having one row per entry of m_liste in the same order, which the sort
        // callback in the constructor keeps.
        const KasaDonemSatiri& d = m_liste.donemler.at(r);
        // The date text is taken from the grid, so it has the same wording as on screen.
        rows.append({m_model->item(r, 0)->text(), d.tahsilat, d.odeme, d.bakiye(), d.devreden});
    }
    report::ListReportBuilder b(LblBaslik->text());
    FirmaBasligi(m_env, b);
    // The balance columns print through kasaBakiyesi, like the grid.
    const auto bakiye = [](const QVariant& v) { return kasaBakiyesi(v.toDouble()); };
    b.name(QStringLiteral("QuickRep1"))
        .source(report::RecordsSource({QStringLiteral("TARIH"), QStringLiteral("TAHSILAT"), QStringLiteral("ODEME"),
                                       QStringLiteral("BAKIYE"), QStringLiteral("DEVREDEN")},
                                      rows))
        .text(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 50)
        .money(QStringLiteral("TAHSILAT"), QStringLiteral("Tahsilatlar"), 30)
        .money(QStringLiteral("ODEME"), QStringLiteral("Ödemeler"), 30)
        .money(QStringLiteral("BAKIYE"), QStringLiteral("Kasa Bakiyesi"), 32, false)
        .display(bakiye)
        .money(QStringLiteral("DEVREDEN"), QStringLiteral("Devreden Kasa Bakiyesi"), 36, false)
        .display(bakiye)
        .summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    // "SrKasaC" and "QuickRep1" are the same keys BtnSayfaClick passes to ShowPageSetup; changing
    // one without the other splits the page settings.
    return report::RaporCikti(m_env.ctx->Database1, r, QStringLiteral("SrKasaC"), CmbCikti->currentText());
}

void TFormKasaTopList::BtnSayfaClick()
{
    // Opens the page setup stored under the keys BtnYazdirClick prints with.
    report::ShowPageSetup(m_env.ctx->Database1, QStringLiteral("SrKasaC"), QStringLiteral("QuickRep1"), windowTitle(), 10,
                          10, 12, 10, QStringLiteral("Y"), QStringLiteral("Kasa Listesi Sayfa Düzeni"));
}

void KasaListesiGoster(ReportMenuEnv& env)
{
    // Modal; the dialog lives only during exec.
    TFormKasaTopList f(env, env.menu);
    f.exec();
}

// ---------------------------------------------------------------------------

QString KasaHrkTuruMetni(const QString& hrkTuru, const QString& refTip, const QString& tip)
{
    // Openings and transfers are told apart by HRK_TURU alone.
    if (hrkTuru == QLatin1String("I"))
        return QStringLiteral("Açılış(B)");
    if (hrkTuru == QLatin1String("A"))
        return QStringLiteral("Açılış(A)");
    if (hrkTuru == QLatin1String("B"))
        return QStringLiteral("Vir(B)");
    if (hrkTuru == QLatin1String("V"))
        return QStringLiteral("Vir(A)");
    // Any kind other than those five letters gives empty text.
    if (hrkTuru != QLatin1String("w"))
        return {};
    // Only 'w' rows look at REF_TIP and TIP. Example: HRK_TURU 'w', REF_TIP 'C', TIP 'A' gives
    // "Ödeme".
    const bool giris = tip == QLatin1String("B");
    if (refTip == QLatin1String("B"))
        return giris ? QStringLiteral("Ban.Çekl") : QStringLiteral("Ban.Yat.");
    if (refTip == QLatin1String("C"))
        return giris ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
    if (refTip == QLatin1String("E"))
        return QStringLiteral("Ç/S Hrk.");
    return QStringLiteral("Kasa Hrk.");
}

QPair<QDate, QDate> KasaEkstresiAraligi(const QDate& bas, const QDate& son, const QDate& bugun)
{
    // A missing end is set 720 days before or after bugun. Example: both invalid gives bugun-720
    // to bugun+720.
    return {bas.isValid() ? bas : bugun.addDays(-720), son.isValid() ? son : bugun.addDays(720)};
}

QHash<QString, KasaGunu> KasaGunleri(const Db& db, const QString& kasaKod, const QDate& bas, const QDate& son)
{
    Kosullar c;
    // Both queries below filter on this one box code.
    c.esit(QStringLiteral("KASAKOD"), kasaKod);
    // What each box held before the span: one sum per box.
    QHash<QString, double> devir;
    Kosullar once = c;
    once.once(QStringLiteral("TARIH"), bas);
    Query q(db, QStringLiteral("SELECT KASAKOD, SUM(CASE WHEN TIP='B' THEN TUTAR ELSE 0 END) - SUM(CASE WHEN TIP='A' "
                               "THEN TUTAR ELSE 0 END) FROM KASAHRKT WHERE 1=1") +
                    once.sql() + QStringLiteral(" GROUP BY KASAKOD"));
    q.bindAll(once.binds()).exec();
    // Boxes with no movement before bas have no entry; devir.value then gives 0.
    while (q.next())
        devir.insert(q.value(0).toString(), q.value(1).toDouble());
    Kosullar aralik = c;
    aralik.gunler(QStringLiteral("TARIH"), bas, son);
    const QString gun = db.dialect().dateOnlyExpr(QStringLiteral("TARIH"));
    Query g(db, QStringLiteral("SELECT KASAKOD, %1 AS GUN, SUM(CASE WHEN TIP='B' THEN TUTAR ELSE 0 END),"
                               " SUM(CASE WHEN TIP='A' THEN TUTAR ELSE 0 END) FROM KASAHRKT WHERE 1=1")
                    .arg(gun) +
                    aralik.sql() + QStringLiteral(" GROUP BY KASAKOD, %1 ORDER BY KASAKOD, %1").arg(gun));
    g.bindAll(aralik.binds()).exec();
    QHash<QString, KasaGunu> out;
    while (g.next()) {
        const QString kasa = g.value(0).toString();
        KasaGunu d;
        // A box's first day in the span starts from its balance before bas.
        d.devreden = devir.value(kasa);
        d.tahsilat = g.value(2).toDouble();
        d.odeme = g.value(3).toDouble();
        // The value of devir() becomes the next listed day's devreden for this box; days without
        // movements get no entry.
        devir[kasa] = d.devir();
        // Keyed by gunAnahtari, so the report finds each day through its GUN_ANAHTARI column.
        out.insert(gunAnahtari(kasa, gunOf(g.value(1))), d);
    }
    return out;
}

namespace {

// Where the detail band places the collections and the payments.
std::pair<QRectF, QRectF> TutarKolonlari(const report::Report& r)
{
    // A column not found in the detail band leaves a null rect, putting its items at x 0 with no
    // width.
    QRectF tahsilat, odeme;
    for (const report::Element& e : std::as_const(r.detail.elements)) {
        if (e.name == QLatin1String("TAHSILAT"))
            tahsilat = e.rect;
        else if (e.name == QLatin1String("ODEME"))
            odeme = e.rect;
    }
    return {tahsilat, odeme};
}

// The carried-in line under each day's heading: "ÖNCEKİ GÜNDEN DEVREDEN" and
// the amount placed as the day footer places its own, under the collections
// when it is 0 or more, without its sign under the payments when negative.
void DevirSatiri(report::Report& r, const std::function<double(const report::RenderContext&)>& devreden)
{
    const std::pair<QRectF, QRectF> kolonlar = TutarKolonlari(r);
    const QRectF tahsilat = kolonlar.first, odeme = kolonlar.second;
    // Uses the first group's header: the day group built by KasaEkstresiRaporu.
    report::Band& baslik = r.groups.first().header;
    // The new line goes below whatever the header already holds; its height grows by h at the end.
    const double y = baslik.height;
    const double h = tahsilat.height();
    baslik.add(report::Bold(report::Named(
        report::Label(0, y, tahsilat.x(), h, QStringLiteral("ÖNCEKİ GÜNDEN DEVREDEN"), Qt::AlignRight | Qt::AlignVCenter),
        QStringLiteral("DevirBaslik"))));
    const auto yer = [&](const QRectF& kolon, const char* ad, bool eksi) {
        report::Element e = report::Expr(
            kolon.x(), y, kolon.width(), h,
            [devreden, eksi](const report::RenderContext& c) {
                const double v = devreden(c);
                // Zero or more shows under the collections, a negative value without its sign
                // under the payments. Example: -250 leaves DevirTahsilat empty and shows 250 in
                // DevirOdeme.
                return (v < 0) == eksi ? QVariant(tutarMetni(std::abs(v))) : QVariant(QString());
            },
            {}, Qt::AlignRight | Qt::AlignVCenter);
        e.name = QString::fromLatin1(ad);
        baslik.add(e);
    };
    yer(tahsilat, "DevirTahsilat", false);
    yer(odeme, "DevirOdeme", true);
    baslik.height += h;
}

// The day footer "GÜNLÜK YEKÜNLER": the day's collections under
// "TAHSİLATLAR", its payments under "ÖDEMELER"; below them the balance carried
// to the next day, "DEVREDEN KASA YEKÜNU" with the amount under the
// collections, or "DEVREDEN KASA AÇIĞI" with it unsigned under the payments.
void GunSonuSatirlari(report::Report& r, const std::function<KasaGunu(const report::RenderContext&)>& gunu)
{
    const std::pair<QRectF, QRectF> kolonlar = TutarKolonlari(r);
    const QRectF tahsilat = kolonlar.first, odeme = kolonlar.second;
    report::Band& alt = r.groups.first().footer;
    // 0.8 is the top used when the footer has no GrupToplamBaslik element.
    double y = 0.8;
    for (report::Element& e : alt.elements)
        if (e.name == QLatin1String("GrupToplamBaslik")) {
            y = e.rect.y();
            // Narrows the heading to end where the collections column starts, so the day amounts
            // beside it do not overlap it.
            e.rect.setWidth(tahsilat.x());
        }
    const double h = tahsilat.height();
    const auto yer = [&](const QRectF& kolon, double satir, const char* ad,
                         std::function<QString(const KasaGunu&)> metin) {
        report::Element e = report::Expr(
            kolon.x(), satir, kolon.width(), h,
            [gunu, metin](const report::RenderContext& c) { return QVariant(metin(gunu(c))); }, {},
            Qt::AlignRight | Qt::AlignVCenter);
        e.name = QString::fromLatin1(ad);
        alt.add(e);
    };
    yer(tahsilat, y, "GunTahsilat", [](const KasaGunu& g) { return tutarMetni(g.tahsilat); });
    yer(odeme, y, "GunOdeme", [](const KasaGunu& g) { return tutarMetni(g.odeme); });
    // The carried-balance line goes one line below the day totals.
    const double y2 = y + h;
    report::Element baslik = report::Bold(report::Expr(
        0, y2, tahsilat.x(), h,
        [gunu](const report::RenderContext& c) {
            return QVariant(gunu(c).devir() >= 0 ? QStringLiteral("DEVREDEN KASA YEKÜNU")
                                                  : QStringLiteral("DEVREDEN KASA AÇIĞI"));
        },
        {}, Qt::AlignRight | Qt::AlignVCenter));
    baslik.name = QStringLiteral("DevredenBaslik");
    alt.add(baslik);
    yer(tahsilat, y2, "DevredenTahsilat",
        [](const KasaGunu& g) { return g.devir() >= 0 ? tutarMetni(g.devir()) : QString(); });
    yer(odeme, y2, "DevredenOdeme",
        [](const KasaGunu& g) { return g.devir() < 0 ? tutarMetni(-g.devir()) : QString(); });
    // The footer only grows, to fit the second line plus a 0.5 margin.
    alt.height = std::max(alt.height, y2 + h + 0.5);
}

} // namespace

report::Report KasaEkstresiRaporu(const Db& db, const QString& kasaKod, const QDate& bas, const QDate& son,
                                  bool hergun, const ReportMenuEnv& env)
{
    // Reads every day total now and wraps them for the other overload.
    return KasaEkstresiRaporu(db, std::make_shared<QHash<QString, KasaGunu>>(KasaGunleri(db, kasaKod, bas, son)),
                              kasaKod, bas, son, hergun, env);
}

// The day totals are shared: the lambdas below hold the pointer and read the hash only when
// rendering, so it may be filled after this returns.
report::Report KasaEkstresiRaporu(const Db& db, std::shared_ptr<const QHash<QString, KasaGunu>> gunler,
                                  const QString& kasaKod, const QDate& bas, const QDate& son, bool hergun,
                                  const ReportMenuEnv& env)
{
    Kosullar c;
    c.esit(QStringLiteral("KASAHRKT.KASAKOD"), kasaKod);
    c.gunler(QStringLiteral("KASAHRKT.TARIH"), bas, son);
    const QString gun = db.dialect().dateOnlyExpr(QStringLiteral("KASAHRKT.TARIH"));
    const QString sql =
        QStringLiteral("SELECT KASAHRKT.KASAKOD, KASAHRKT.TARIH, KASAHRKT.REF_TIP, KASAHRKT.HRKNO, KASAHRKT.SIRANO,"
                       " KASAHRKT.HRK_TURU, KASAHRKT.BELGE_NO, KASAHRKT.KARSIKOD, KASAHRKT.TIP, KASAHRKT.TUTAR,"
                       " KASAHRKT.ACIKLAMA, KASAHRKT.ACIKLAMA1, KASA.ADI AS KASA_ADI,"
                       " CASE WHEN KASAHRKT.HRK_TURU IN ('B','V') THEN K2.ADI"
                       " WHEN KASAHRKT.HRK_TURU='w' AND KASAHRKT.REF_TIP='C' THEN CARI.FIRMA_ADI"
                       " WHEN KASAHRKT.HRK_TURU='w' AND KASAHRKT.REF_TIP='B' THEN BANKA.BANKA_ADI END AS KARSI_ADI,"
                       " KASAHRKT.KASAKOD || '|' || SUBSTR(CAST(") +
        gun +
        QStringLiteral(" AS VARCHAR(10)),1,10) AS GUN_ANAHTARI"
                       " FROM KASAHRKT LEFT JOIN KASA ON (KASA.KASAKOD=KASAHRKT.KASAKOD)"
                       " LEFT JOIN KASA K2 ON (K2.KASAKOD=KASAHRKT.KARSIKOD)"
                       " LEFT JOIN CARI ON (CARI.CARI_KOD=KASAHRKT.KARSIKOD)"
                       " LEFT JOIN BANKA ON (BANKA.BANKA_KOD=KASAHRKT.KARSIKOD) WHERE 1=1") +
        c.sql() + QStringLiteral(" ORDER BY KASAHRKT.KASAKOD, KASAHRKT.TARIH, KASAHRKT.TIP DESC, KASAHRKT.HRKNO");
    const auto gunu = [gunler](const report::RenderContext& c) {
        // A day missing from the hash gives a default KasaGunu.
        return gunler->value(c.str(QStringLiteral("GUN_ANAHTARI")));
    };
    report::ListReportBuilder b(QStringLiteral("KASA EKSTRESİ"));
    FirmaBasligi(env, b);
    b.name(QStringLiteral("QuickRep1"))
        .source(report::QuerySource(db, sql, c.binds()))
        .landscape()
        .number(QStringLiteral("HRKNO"), QStringLiteral("HRK.NO"), 16)
        .text(QStringLiteral("BELGE_NO"), QStringLiteral("BELGE NO"), 20)
        .computed(QStringLiteral("HRK_TURU_METNI"), QStringLiteral("HRK.TÜRÜ"), 20,
                  [](const report::RenderContext& c) {
                      return QVariant(KasaHrkTuruMetni(c.str(QStringLiteral("HRK_TURU")), c.str(QStringLiteral("REF_TIP")),
                                                       c.str(QStringLiteral("TIP"))));
                  })
        .computed(QStringLiteral("ACIKLAMALAR"), QStringLiteral("AÇIKLAMA"), 60,
                  [](const report::RenderContext& c) {
                      return QVariant(c.str(QStringLiteral("ACIKLAMA")) + QLatin1Char(' ') +
                                      c.str(QStringLiteral("ACIKLAMA1")));
                  })
        .computed(QStringLiteral("KOD"), QStringLiteral("KOD"), 28,
                  [](const report::RenderContext& c) {
                      // Bank references add ACIKLAMA1 in parentheses after the code.
                      QString kod = c.str(QStringLiteral("KARSIKOD"));
                      if (c.str(QStringLiteral("REF_TIP")) == QLatin1String("B"))
                          kod += QLatin1Char('(') + c.str(QStringLiteral("ACIKLAMA1")) + QLatin1Char(')');
                      return QVariant(kod);
                  })
        .text(QStringLiteral("KARSI_ADI"), QStringLiteral("ADI"), 44)
        .computed(QStringLiteral("TAHSILAT"), QStringLiteral("TAHSİLATLAR"), 26,
                  [](const report::RenderContext& c) {
                      // Every TIP other than 'A' counts as a collection; only 'A' is a payment.
                      // The other column stays empty.
                      return c.str(QStringLiteral("TIP")) != QLatin1String("A") ? c.value(QStringLiteral("TUTAR"))
                                                                                 : QVariant();
                  },
                  MoneyDisplayFormat(), Qt::AlignRight)
        .computed(QStringLiteral("ODEME"), QStringLiteral("ÖDEMELER"), 26,
                  [](const report::RenderContext& c) {
                      return c.str(QStringLiteral("TIP")) == QLatin1String("A") ? c.value(QStringLiteral("TUTAR"))
                                                                                 : QVariant();
                  },
                  MoneyDisplayFormat(), Qt::AlignRight)
        .groupBy(
            QStringLiteral("GUN_ANAHTARI"),
            [gunu](const report::RenderContext& c) {
                // The day heading shows the date with the box's code and name.
                const QDate d = Query::toDateTime(c.value(QStringLiteral("TARIH"))).date();
                return d.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral(" Tarihli Kasa Defteri   KASA KODU : ") +
                       c.str(QStringLiteral("KASAKOD")) + QStringLiteral("   KASA ADI : ") +
                       c.str(QStringLiteral("KASA_ADI"));
            },
            [](const report::RenderContext&) { return QStringLiteral("GÜNLÜK YEKÜNLER"); }, hergun);
    // The bands below are added after build because they place their items by the built detail
    // band's TAHSILAT and ODEME rects.
    report::Report r = b.build();
    DevirSatiri(r, [gunu](const report::RenderContext& c) { return gunu(c).devreden; });
    GunSonuSatirlari(r, gunu);
    return r;
}

TFormKasaEx::TFormKasaEx(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormKasaEx"));
    setWindowTitle(QStringLiteral("Kasa Ekstresi"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Both dates default to the server's current day.
    const QString bugun = ServerNow(env.ctx->Database1).date().toString(QStringLiteral("dd.MM.yyyy"));
    EditIlk = report::MakeDateEdit(this, QStringLiteral("EditIlk"));
    EditIlk->setText(bugun);
    EditSon = report::MakeDateEdit(this, QStringLiteral("EditSon"));
    EditSon->setText(bugun);
    form->addRow(QStringLiteral("İlk Tarih"), EditIlk);
    form->addRow(QStringLiteral("Son Tarih"), EditSon);
    LCKasa = new QComboBox(this);
    LCKasa->setObjectName(QStringLiteral("LCKasa"));
    // The empty item lets the statement run with an empty box code.
    kasaKutusu(LCKasa, env, true);
    form->addRow(QStringLiteral("Kasa"), LCKasa);
    CBHergun = new QCheckBox(QStringLiteral("Hergün Ayrı Sayfaya Yazılsın"), this);
    CBHergun->setObjectName(QStringLiteral("CBHergun"));
    form->addRow(CBHergun);
    top->addLayout(form);
    auto* bar = new QHBoxLayout;
    CmbCikti = new QComboBox(this);
    CmbCikti->setObjectName(QStringLiteral("CmbCikti"));
    CmbCikti->addItems(report::ListOutputNames());
    BtnYazdir = new QPushButton(QStringLiteral(" Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnSayfa = new QPushButton(QStringLiteral("Sayfa Ayarı"), this);
    BtnSayfa->setObjectName(QStringLiteral("BtnSayfa"));
    BtnKapat = new QPushButton(QStringLiteral(" &Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    bar->addWidget(CmbCikti);
    bar->addWidget(BtnYazdir);
    bar->addWidget(BtnSayfa);
    bar->addWidget(BtnKapat);
    top->addLayout(bar);
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormKasaEx::BtnYazdirClick));
    connect(BtnSayfa, &QPushButton::clicked, this, Guarded(this, &TFormKasaEx::BtnSayfaClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

bool TFormKasaEx::BtnYazdirClick()
{
    QDate bas, son;
    QString hata;
    if (KriterHatasi(TarihAraligiOku(EditIlk->text(), EditSon->text(), &bas, &son, &hata), hata))
        return false;
    const Db db = m_env.ctx->Database1;
    // Missing ends are widened around the server's current day by KasaEkstresiAraligi.
    const auto [ilk, sonGun] = KasaEkstresiAraligi(bas, son, ServerNow(db).date());
    const QString kasa = LCKasa->currentData().toString();
    // The days' carried amounts and the movements are read off the window's
    // thread under the progress window; "İptal" prints nothing.
    const auto gunler = std::make_shared<QHash<QString, KasaGunu>>();
    // The report is built against the empty hash first; the step below fills it before any row is
    // rendered.
    report::Report r = KasaEkstresiRaporu(db, gunler, kasa, ilk, sonGun, CBHergun->isChecked(), m_env);
    int satir = 0;
    // RaporVerisiTopla runs the reads with its own Db; if it returns false nothing is printed.
    if (!RaporVerisiTopla(this, db, [&](const Db& own, IsIzleyici& iz) {
            *gunler = KasaGunleri(own, kasa, ilk, sonGun);
            RaporAdimi(&iz, 1, 0, QStringLiteral("Günlük devirler okundu."));
            // satir is the number of rows read; zero shows kEkstreBos instead of printing.
            satir = RaporSatirlariniOku(r, own, iz);
        }))
        return false;
    if (satir == 0) {
        ShowInfo(kEkstreBos);
        return false;
    }
    // "KasaEx" is the key BtnSayfaClick uses too, so both share one page setup.
    report::RaporCikti(db, r, QStringLiteral("KasaEx"), CmbCikti->currentText());
    return true;
}

void TFormKasaEx::BtnSayfaClick()
{
    // Opens the page setup under the "KasaEx" key that BtnYazdirClick prints with.
    report::ShowPageSetup(m_env.ctx->Database1, QStringLiteral("KasaEx"), QStringLiteral("QuickRep1"), windowTitle(), 10,
                          10, 12, 10, QStringLiteral("Y"), QStringLiteral("Kasa Ekstresi Sayfa Düzeni"));
}

void KasaEkstresiGoster(ReportMenuEnv& env)
{
    // Modal; the dialog lives only during exec.
    TFormKasaEx f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
