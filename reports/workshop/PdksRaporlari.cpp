/*
 * Builds the PDKS report screens over the booking tables: a criteria dialog, lists and printable
 * cards of bookings grouped by device and day, a raw booking list, a per-person efficiency grid
 * with its printed report, and a monthly workload grid with a bar chart. A TSorgu filled by
 * TFormPerPdksSor is turned into PdksKartKriter or PdksVerimKriter. SQL builders then produce the
 * statement and its binds from those criteria, and list forms or ListReportBuilder reports render
 * the result. On the efficiency path, PdksVerimSql returns typed rows, PdksVerim folds them into
 * one PdksVerimSatiri per person, and the shared PdksKolonlari table drives both the grid and the
 * printed report. Booked times are units where 100 is an hour, so a minute figure is the unit
 * figure × 0.6.
 */
#include "sql/TutarAlanlari.h"
#include "reports/workshop/PdksRaporlari.h"
#include "util/GunSiniri.h"

#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "parameters/Parametreler.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "sql/SqlHelpers.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <QValueAxis>

namespace tornaly::reports {

namespace {
// Day format used in group headers, the print date and the efficiency subtitle.
const QString kPdksGun = QStringLiteral("dd.MM.yyyy");
// Shared by PdksBilgiRaporu and TFormPdksBilgiList. Sorting by ISCI_KOD and then TARIH keeps each
// technician's rows for one day next to each other, which the report's technician/day group key
// relies on.
const QString kPdksBilgiSirasi = QStringLiteral("ORDER BY Isciusta.ISCI_KOD, Peroku.TARIH, Peroku.SAAT, Peroku.SIRANO");
// Message shown by every entry point here when its list comes back empty.
const QString kPdksBos = QStringLiteral("Hareket Bilgisi Yok");

// "001" .. "013" are the three-digit forms of "W1" .. "W13".
QString PdksTip(const QString& t)
{
    // The code is trimmed and uppercased first, so " w3 " and "W3" compare equal afterwards.
    const QString s = t.trimmed().toUpper();
    // Only a three-character code starting with '0' is mapped. "003" gives n = 3 and becomes "W3",
    // and "010" becomes "W10". "000" and "014" fall outside 1..13 and are returned unchanged.
    if (s.size() == 3 && s.at(0) == QLatin1Char('0')) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok && n >= 1 && n <= 13)
            return QStringLiteral("W%1").arg(n);
    }
    // Any other input comes back trimmed and uppercased, so callers must compare against uppercase
    // codes.
    return s;
}

// Only the time of day is kept and the date is ignored. 13:30 is 48,600,000 ms, divided by
// 3,600,000 gives 13.5 hours.
double PdksSaat(const QVariant& v)
{
    const QDateTime t = v.toDateTime();
    // An invalid or null value yields -1, which GunlukMesai treats as "not set".
    return t.isValid() ? t.time().msecsSinceStartOfDay() / 3600000.0 : -1;
}

// BtnDokumClick and BtnYazdirClick compare the current text with "Excel", so the item texts must
// stay as listed.
QComboBox* PdksCikti(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("CmbCikti"));
    c->addItems({report::OutputPreview, QStringLiteral("Word"), QStringLiteral("Excel"), QStringLiteral("Text")});
    return c;
}

const char* const kPdksAylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                  "Temmuz", "Ağus.", "Eylül", "Ekim", "Kasım", "Aralık"};
} // namespace

// ---------------------------------------------------------------------------

double MesaiSaatHesapla(const QDate& bas, const QDate& son, double gunlukSaat, const QList<TResmiTatil>& tatiller)
{
    // An invalid bound or a reversed range yields 0 hours.
    if (!bas.isValid() || !son.isValid() || son < bas)
        return 0;
    // Maps a holiday date to whether it is a half day (YARIMGUN "E"). A duplicated date keeps the
    // last list entry.
    QHash<QDate, bool> tatil; // day -> half day
    for (const TResmiTatil& t : tatiller)
        tatil.insert(t.TARIH, t.YARIMGUN == QStringLiteral("E"));
    double saat = 0;
    // Both ends are inclusive. Weekend days (dayOfWeek 6 and 7) add nothing, so a holiday on a
    // weekend has no effect.
    for (QDate d = bas; d <= son; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        // For example, Monday to Sunday with 8 hours a day, a full holiday on Wednesday and a half
        // holiday on Thursday gives 8 + 8 + 0 + 4 + 8 = 28.
        const auto it = tatil.constFind(d);
        if (it == tatil.constEnd())
            saat += gunlukSaat;
        else if (*it)
            saat += gunlukSaat / 2;
    }
    // The result is in hours. PdksVerim turns it into units by multiplying by 100.
    return saat;
}

double GunlukMesai(const Db& db)
{
    // Reads the single row of shift and lunch times from FIRKIM.
    const QVariantMap f = TekSatirOku(db, QStringLiteral("FIRKIM"),
                                      {QStringLiteral("MESAIBAS"), QStringLiteral("MESAIBIT"), QStringLiteral("YEMEKBAS"),
                                       QStringLiteral("YEMEKBIT")});
    const double bas = PdksSaat(f.value(QStringLiteral("MESAIBAS")));
    const double bit = PdksSaat(f.value(QStringLiteral("MESAIBIT")));
    // A missing start, or an end not after the start, falls back to an 8-hour day.
    if (bas < 0 || bit <= bas)
        return 8;
    double saat = bit - bas;
    const double yb = PdksSaat(f.value(QStringLiteral("YEMEKBAS")));
    const double ye = PdksSaat(f.value(QStringLiteral("YEMEKBIT")));
    // Lunch is subtracted only when both lunch times are set and the end is after the start. A
    // 08:30–18:00 shift with lunch 12:00–13:00 gives 9.5 − 1 = 8.5.
    if (yb >= 0 && ye > yb)
        saat -= ye - yb;
    // A lunch break as long as the shift or longer leaves a non-positive day, which also falls
    // back to 8.
    return saat > 0 ? saat : 8;
}

double fn_mesaisaat(const Db& db, const QDate& bas, const QDate& son)
{
    // Gives the working hours of the period from the FIRKIM day length, weekdays only, with
    // holidays removed.
    return MesaiSaatHesapla(bas, son, GunlukMesai(db), ResmiTatiller(db));
}

// ---------------------------------------------------------------------------

TFormPerPdksSor::TFormPerPdksSor(const ReportMenuEnv& env, int mode, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("PDKS SORGUSU"), parent)
{
    // Mode 1 hides the end date further down, so that variant asks for a single day.
    setObjectName(QStringLiteral("FormPerPdksSor"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    LISTEBtn->setToolTip(QStringLiteral("Tüm Listeyi Ver"));
    auto* form = new QFormLayout(body());
    // EditPer's text becomes SorguSecStr, the person filter of the card and booking lists.
    EditPer = PersonelAlani(this, form, env);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Tarih"));
    DateEdit2->setVisible(mode != 1);
}

bool TFormPerPdksSor::readControls(TSorgu& s)
{
    s.SorguSecStr = EditPer->text().trimmed();
    s.SorguStrA = TarihMetni(DateEdit1);
    // With the end date hidden, SorguStrB is left empty rather than taking the hidden control's
    // value.
    s.SorguStrB = DateEdit2->isVisible() ? TarihMetni(DateEdit2) : QString();
    QDate a, b;
    QString hata;
    // Returns true only when KriterHatasi reports no problem with the parsed date range. The
    // parsed dates themselves are discarded here and parsed again by the criteria readers.
    return !KriterHatasi(TarihAraligiOku(s.SorguStrA, s.SorguStrB, &a, &b, &hata), hata);
}

void PdksSorgu(ReportMenuEnv& env, int mode, TSorgu& sorgu)
{
    // The static TSorgu outlives each call and is handed to RunCriteria together with the caller's
    // sorgu each time.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormPerPdksSor(env, mode, r, env.menu); });
}

// ---------------------------------------------------------------------------

bool PdksKartKriterOku(const TSorgu& s, PdksKartKriter* k, QString* hata)
{
    *k = PdksKartKriter();
    // A query that was not accepted yields default criteria and still reports success.
    if (!s.accepted())
        return true;
    k->per = s.SorguSecStr;
    // The date texts are checked here again, so a bad range reaches the caller as false with hata
    // filled in.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

namespace {
// The card SQL and the card totals both build their conditions here, only with a different alias.
// This keeps the totals computed over exactly the rows the card lists.
Kosullar PdksKartKosullari(const PdksKartKriter& k, const QString& alias)
{
    Kosullar c(QStringLiteral("PK"));
    c.gunler(alias + QStringLiteral(".TARIH"), k.bas, k.son);
    c.esit(alias + QStringLiteral(".PER_KOD"), k.per);
    return c;
}

// Card key: the device id (empty when null), '/', and the first ten characters of the date-only
// TARIH. The text must come out the same in the KART column and in the totals hash, or footers
// find no totals. Because of the '/', a key is never empty.
QString PdksKartAnahtari(const Db& db, const QString& alias)
{
    return QStringLiteral("COALESCE(%1.CIHAZ_ID,'') || '/' || SUBSTR(CAST(%2 AS VARCHAR(30)), 1, 10)")
        .arg(alias, db.dialect().dateOnlyExpr(alias + QStringLiteral(".TARIH")));
}

// IS_TIP values counted as worked time, each listed in both its W form and its three-digit form,
// since the column can hold either (see PdksTip). Codes not listed here, such as W5–W7, W10 and I,
// add nothing to calisilan.
const QString kCalisilanTipler = QStringLiteral("'M','GA','D','P','W1','W2','W3','W4','W8','W9','W11','W12','W13','001','002',"
                                                "'003','004','008','009','011','012','013'");
} // namespace

// The 13 selected columns are, in order, those the list form's 13 captions name, and KART is the
// group field of the printed card. Rows with no positive FIILISURE are left out.
QString PdksKartSql(const Db& db, const PdksKartKriter& k, QVariantMap* binds)
{
    const Kosullar c = PdksKartKosullari(k, QStringLiteral("Perokum"));
    *binds = c.binds();
    return QStringLiteral("SELECT Perokum.CIHAZ_ID, Perokum.TARIH, Perokum.SAATBAS, Perokum.SAATBIT, Perokum.FIILISURE,"
                          " Perokum.TIPKOD, Perokum.SATILAN_SURE, Perokum.IENO, Perokum.PER_KOD, Isciusta.ISCI_KOD,"
                          " Isciusta.ISCI_ADI, ") +
           PdksKartAnahtari(db, QStringLiteral("Perokum")) +
           QStringLiteral(" AS KART, Perokum.SIRANO"
                          " FROM PEROKUM Perokum LEFT OUTER JOIN ISCIUSTA Isciusta ON (Isciusta.CIHAZ_ID=Perokum.CIHAZ_ID)"
                          " WHERE Perokum.FIILISURE>0") +
           c.sql();
}

// Units to whole minutes. The units are floored first, then × 60 / 100 is truncated: 250 → 150 and
// 99.7 → 99 → 59.4 → 59.
int PdksDakika(double birim) { return int(std::floor(birim) * 60 / 100); }

QHash<QString, PdksKartToplam> PdksKartToplamlari(const Db& db, const PdksKartKriter& k)
{
    // Keys are card keys from PdksKartAnahtari. The empty key holds the whole selection.
    QHash<QString, PdksKartToplam> out;
    const Kosullar c = PdksKartKosullari(k, QStringLiteral("P"));
    Query q(db, QStringLiteral("SELECT ") + PdksKartAnahtari(db, QStringLiteral("P")) +
                    QStringLiteral(" AS KART, SUM(CASE WHEN P.TIPKOD='I' THEN P.FIILISURE ELSE 0 END),"
                                   " SUM(CASE WHEN P.IS_TIP IN (") +
                    kCalisilanTipler +
                    QStringLiteral(") THEN P.FIILISURE ELSE 0 END) FROM PEROKUM P WHERE P.FIILISURE>0") + c.sql() +
                    QStringLiteral(" GROUP BY ") + PdksKartAnahtari(db, QStringLiteral("P")));
    q.bindAll(c.binds()).exec();
    // The whole-selection entry is created before the loop, so it exists even when nothing
    // matches.
    PdksKartToplam& hepsi = out[QString()];
    while (q.next()) {
        // Per card, fiiliIE sums the rows with TIPKOD 'I', and calisilan sums the rows whose
        // IS_TIP is in kCalisilanTipler.
        PdksKartToplam& t = out[q.value(0).toString()];
        t.fiiliIE = q.value(1).toDouble();
        t.calisilan = q.value(2).toDouble();
        // The grand fiili and worked figures are the sums of the card figures.
        hepsi.fiiliIE += t.fiiliIE;
        hepsi.calisilan += t.calisilan;
    }
    // Sold time: the labour lines a technician booked on, once per card. A
    // labour line's time is in hours, the bookings' in hundredths of an hour.
    Query s(db, QStringLiteral("SELECT X.KART, SUM(COALESCE(L.SURE,0))*100 FROM ISCILIK L INNER JOIN"
                               " (SELECT DISTINCT ") +
                    PdksKartAnahtari(db, QStringLiteral("P")) +
                    QStringLiteral(" AS KART, P.PER_KOD, P.IENO, P.ARIZA_KODU FROM PEROKUM P WHERE P.FIILISURE>0") + c.sql() +
                    QStringLiteral(") X ON (L.ONARAN_KISI=X.PER_KOD AND L.ISEMRI_NO=X.IENO AND L.ARIZA_KODU=X.ARIZA_KODU)"
                                   " GROUP BY X.KART"));
    // DISTINCT keeps each (card, person, work order, fault) tuple once, so a labour line is joined
    // once per card however many bookings point to it. Cards with no matching labour keep the
    // default satilan.
    s.bindAll(c.binds()).exec();
    while (s.next())
        out[s.value(0).toString()].satilan = s.value(1).toDouble();
    // The whole selection counts each labour line once.
    Query h(db, QStringLiteral("SELECT SUM(COALESCE(L.SURE,0))*100 FROM ISCILIK L WHERE EXISTS (SELECT 1 FROM PEROKUM P"
                               " WHERE P.PER_KOD=L.ONARAN_KISI AND P.IENO=L.ISEMRI_NO AND P.ARIZA_KODU=L.ARIZA_KODU"
                               " AND P.FIILISURE>0") +
                    c.sql() + QLatin1Char(')'));
    // With EXISTS, a labour line that shows up on several cards counts once, so the grand sold
    // time can be less than the sum of the card figures.
    h.bindAll(c.binds()).exec();
    if (h.next())
        out[QString()].satilan = h.value(0).toDouble();
    return out;
}

report::Report PdksKartRaporu(const Db& db, const PdksKartKriter& k, bool ayriSayfa, const QString& order)
{
    QVariantMap binds;
    // With no order from the list form, rows go by person, date and booking sequence.
    const QString sira =
        order.isEmpty() ? QStringLiteral("ORDER BY Perokum.PER_KOD, Perokum.TARIH, Perokum.SIRANO") : order;
    const QString sql = PdksKartSql(db, k, &binds) + QLatin1Char(' ') + sira;
    // The totals are queried once here. The shared pointer lets the footer lambda and the summary
    // text, which live in the returned report, all read the same hash.
    const auto toplam = std::make_shared<QHash<QString, PdksKartToplam>>(PdksKartToplamlari(db, k));
    // A card missing from the hash (no worked rows, say) is read as default-constructed totals
    // through QHash::value.
    const auto metin = [toplam](const QString& kart) {
        const PdksKartToplam t = toplam->value(kart);
        return QStringLiteral("Toplam Fiili Süre : %1   Çalışılan Saat : %2   Satılan Saat Zaman : %3   Verim : %4   Üretkenlik : %5")
            .arg(FormatMoney(t.fiiliIE, QStringLiteral("0,0")), FormatMoney(t.calisilan, QStringLiteral("0,0")),
                 FormatMoney(t.satilan, QStringLiteral("0,0")),
                 QStringLiteral("% ") + FormatMoney(t.verim(), QStringLiteral("0.00")),
                 QStringLiteral("% ") + FormatMoney(t.uretkenlik(), QStringLiteral("0.00")));
    };
    report::ListReportBuilder b(QStringLiteral("GÜNLÜK ÇALIŞMA KONTROL KARTI"));
    b.source(report::QuerySource(db, sql, binds)).name(QStringLiteral("QRPdksKart"));
    // One group per card key. ayriSayfa comes from the list form's checkbox and is passed straight
    // to the group.
    b.groupBy(
        QStringLiteral("KART"),
        [](const report::RenderContext& c) {
            // The header shows the name, person code and day of the group's rows.
            return QStringLiteral("Adı Soyadı : ") + c.str(QStringLiteral("ISCI_ADI")) + QStringLiteral("   Personel No : ") +
                   c.str(QStringLiteral("PER_KOD")) + QStringLiteral("   Tarih : ") +
                   c.value(QStringLiteral("TARIH")).toDate().toString(kPdksGun);
        },
        [metin](const report::RenderContext& c) { return metin(c.str(QStringLiteral("KART"))); }, ayriSayfa);
    // Shows only the hh:mm of the start and end datetimes.
    const auto saat = [](const QVariant& v) { return v.toDateTime().toString(QStringLiteral("hh:mm")); };
    b.text(QStringLiteral("TIPKOD"), QStringLiteral("İş Tipi"), 18)
        .text(QStringLiteral("IENO"), QStringLiteral("İş Emri No"), 22)
        .money(QStringLiteral("SATILAN_SURE"), QStringLiteral("Standart (Satılan Zaman)"), 34, false, QStringLiteral("0,0"))
        .computed(QStringLiteral("SAATLER"), QStringLiteral("Başlangıç Bitiş Saati"), 40,
                  [saat](const report::RenderContext& c) {
                      return QVariant(QStringLiteral("Baş. ") + saat(c.value(QStringLiteral("SAATBAS"))) +
                                      QStringLiteral("  Bit. ") + saat(c.value(QStringLiteral("SAATBIT"))));
                  })
        .money(QStringLiteral("FIILISURE"), QStringLiteral("Fiili Süre"), 22, false, QStringLiteral("0,0"))
        .computed(QStringLiteral("ZAMAN"), QStringLiteral("Top Çalıştığı Süre (Dakika)"), 36,
                  [](const report::RenderContext& c) { return QVariant(PdksDakika(c.num(QStringLiteral("FIILISURE")))); },
                  QStringLiteral("#"), Qt::AlignRight);
    report::Report r = b.build();
    // The summary labels start below whatever the builder already placed in the band.
    const double y = r.summary.height;
    r.summary.add(report::Bold(report::Label(0, y + 1, 40, 5, QStringLiteral("TOPLAM VERİM"))));
    // metin with an empty key reads the whole-selection totals, including the de-duplicated sold
    // time. The "ToplamVerim" name identifies the label.
    r.summary.add(report::Named(report::Label(0, y + 6, 190, 5, metin(QString())), QStringLiteral("ToplamVerim")));
    // Grows the band to hold the second label, which ends at y + 11, plus a margin.
    r.summary.height = y + 12;
    return r;
}

TFormPdksOlcList::TFormPdksOlcList(const ReportMenuEnv& env, const PdksKartKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("GÜNLÜK ÇALIŞMA KONTROL KARTLARI LİSTESİ"),
                         {{QStringLiteral("Top Çalıştığı Süre (Dakika)"),
                           [](const QSqlRecord& row) {
                               // The extra list column applies PdksDakika to each row's FIILISURE,
                               // matching the printed card's minute column.
                               return QVariant(PdksDakika(row.value(QStringLiteral("FIILISURE")).toDouble()));
                           }}},
                         parent),
      m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormPdksOlcList"));
    const Db& db = env.ctx->Database1;
    QVariantMap binds;
    // The statement already carries its WHERE clause. Only its binds are passed on, with an empty
    // condition list.
    report::ListQuery q(QStringList{PdksKartSql(db, k, &binds)});
    q.conditions({}, binds);
    // Three list orders, with index 0 as the default. orderLine() later gives the printed card the
    // order currently chosen.
    setQuery(q,
             {{QStringLiteral("Pers.Kod"), QStringLiteral("ORDER BY Perokum.PER_KOD, Perokum.TARIH, Perokum.SIRANO")},
              {QStringLiteral("Tarih"), QStringLiteral("ORDER BY Perokum.TARIH, Perokum.PER_KOD, Perokum.SIRANO")},
              {QStringLiteral("Pers.Adı"), QStringLiteral("ORDER BY Isciusta.ISCI_ADI COLLATE TURKCE, Perokum.TARIH, Perokum.SIRANO")}},
             0);
    SetSayiAlanlari(*model(), {QStringLiteral("FIILISURE"), QStringLiteral("SATILAN_SURE")});
    // These 13 captions must stay in step with the columns of PdksKartSql.
    setCaptions({QStringLiteral("Cihaz No"), QStringLiteral("Tarih"), QStringLiteral("Başlangıç"), QStringLiteral("Bitiş"),
                 QStringLiteral("Fiili Süre"), QStringLiteral("İş Tipi"), QStringLiteral("Satılan Süre"),
                 QStringLiteral("İş Emri No"), QStringLiteral("Personel Kodu"), QStringLiteral("Personel No"),
                 QStringLiteral("Adı Soyadı"), QStringLiteral("Kart"), QStringLiteral("Sıra")});
    CheckSayfa = new QCheckBox(QStringLiteral("Her Gün ve Personel Ayrı Sayfaya Yazılsın"), this);
    CheckSayfa->setObjectName(QStringLiteral("CheckSayfa"));
    // Checked by default, so each card starts on its own page unless the user clears it.
    CheckSayfa->setChecked(true);
    commandRow()->insertWidget(0, CheckSayfa);
    BtnListe->setText(QStringLiteral("Döküm"));
    // The checkbox and the list order are read when the card is printed, not when the form is
    // built.
    reportBuilder = [this] { return PdksKartRaporu(m_env.ctx->Database1, m_k, CheckSayfa->isChecked(), orderLine()); };
}

std::unique_ptr<TFormPdksOlcList> PdksKontrolKartListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null result means the criteria were rejected and no form is created.
    return KriterliForm<TFormPdksOlcList, PdksKartKriter>(env, sorgu, &PdksKartKriterOku);
}

void PdksKontrolKartListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null form ends here with nothing shown.
    if (auto f = PdksKontrolKartListesi(env, sorgu))
        report::RunList(*f, kPdksBos);
}

// Reads the raw PEROKU device reads. Unlike the card SQL, the person filter is on
// Isciusta.ISCI_KOD, and rows with no device id are left out.
QString PdksBilgiSql(const PdksKartKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("PB"));
    c.gunler(QStringLiteral("Peroku.TARIH"), k.bas, k.son);
    c.esit(QStringLiteral("Isciusta.ISCI_KOD"), k.per);
    *binds = c.binds();
    // The 8 columns must stay in step with TFormPdksBilgiList's captions.
    return QStringLiteral("SELECT Isciusta.ISCI_KOD, Isciusta.ISCI_ADI, Peroku.CIHAZ_ID, Peroku.IENO, Peroku.TARIH, Peroku.SAAT,"
                          " Peroku.TIPKOD, Peroku.SIRANO"
                          " FROM PEROKU Peroku LEFT OUTER JOIN ISCIUSTA Isciusta ON (Isciusta.CIHAZ_ID=Peroku.CIHAZ_ID)"
                          " WHERE Peroku.CIHAZ_ID IS NOT NULL") +
           c.sql();
}

report::Report PdksBilgiRaporu(const Db& db, const PdksKartKriter& k)
{
    QVariantMap b;
    // The fixed order keeps each technician's rows for one day together, as the group key below
    // expects.
    const QString sql = PdksBilgiSql(k, &b) + QLatin1Char(' ') + kPdksBilgiSirasi;
    report::ListReportBuilder r(QStringLiteral("Pdks Dosya Bilgileri"));
    r.source(report::QuerySource(db, sql, b)).name(QStringLiteral("QRPdksBilgi"));
    r.groupBy(
        QStringLiteral("ISCI_KOD"),
        [](const report::RenderContext& c) {
            return QStringLiteral("Personel Adı Soyadı : ") + c.str(QStringLiteral("ISCI_ADI")) +
                   QStringLiteral("   Personel Kodu : ") + c.str(QStringLiteral("ISCI_KOD")) +
                   QStringLiteral("   Tarih : ") + c.value(QStringLiteral("TARIH")).toDate().toString(kPdksGun);
        },
        [](const report::RenderContext&) { return QString(); });
    r.text(QStringLiteral("TIPKOD"), QStringLiteral("İş Tipi"), 18)
        .text(QStringLiteral("IENO"), QStringLiteral("İş Emri No"), 24)
        .text(QStringLiteral("SAAT"), QStringLiteral("Cihaz Okutma Saati"), 30)
        .display([](const QVariant& v) { return v.toDateTime().toString(QStringLiteral("hh:mm")); })
        .number(QStringLiteral("SIRANO"), QStringLiteral("Pdks Dosya Sıra No"), 30);
    report::Report rr = r.build();
    // A group per technician and day.
    rr.groups.first().key = [](const report::Record& rec) {
        return QVariant(rec.value(QStringLiteral("ISCI_KOD")).toString() + QLatin1Char('/') +
                        rec.value(QStringLiteral("TARIH")).toDate().toString(Qt::ISODate));
    };
    // Puts the print date on the right of every page header.
    rr.pageHeader.add(report::Expr(120, 0, 70, 4.5, [](const report::RenderContext& c) {
        return QVariant(QStringLiteral("Döküm Tarihi : ") + c.printTime().toString(kPdksGun));
    }));
    return rr;
}

TFormPdksBilgiList::TFormPdksBilgiList(const ReportMenuEnv& env, const PdksKartKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Pdks Dosya Bilgileri"), parent)
{
    setObjectName(QStringLiteral("FormPdksBilgiList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{PdksBilgiSql(k, &binds)});
    q.conditions({}, binds);
    // The list has a single order, the same one the printed report uses.
    setQuery(q, {{QStringLiteral("Personel"), kPdksBilgiSirasi}}, 0);
    setCaptions({QStringLiteral("Personel Kodu"), QStringLiteral("Adı Soyadı"), QStringLiteral("Cihaz No"),
                 QStringLiteral("İş Emri No"), QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("İş Tipi"),
                 QStringLiteral("Sıra No")});
    BtnListe->setText(QStringLiteral("Döküm"));
    const Db db = env.ctx->Database1;
    // The printed report uses the criteria the form was opened with.
    reportBuilder = [db, k] { return PdksBilgiRaporu(db, k); };
}

std::unique_ptr<TFormPdksBilgiList> PdksBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Shares the card criteria reader, so the same dialog feeds both lists.
    return KriterliForm<TFormPdksBilgiList, PdksKartKriter>(env, sorgu, &PdksKartKriterOku);
}

void PdksBilgiListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = PdksBilgiListesi(env, sorgu))
        report::RunList(*f, kPdksBos);
}

// ---------------------------------------------------------------------------

bool PdksVerimKriterOku(const TSorgu& s, const QDate& bugun, PdksVerimKriter* k, QString* hata)
{
    *k = PdksVerimKriter();
    // A bad date range from an accepted query fails. A query that was not accepted falls through
    // to the current month with no person filter.
    QDate bas, son;
    if (s.accepted() && !TarihAraligiOku(s.SorguStrA, s.SorguStrB, &bas, &son, hata))
        return false;
    // A missing start means the month of bugun. A missing end is the last day of the start's
    // month: with only a start on the 10th, the period runs to that month's end.
    const QDate ref = bas.isValid() ? bas : bugun;
    k->bas = bas.isValid() ? bas : QDate(ref.year(), ref.month(), 1);
    k->son = son.isValid() ? son : QDate(ref.year(), ref.month(), ref.daysInMonth());
    if (s.accepted())
        k->per = s.SorguSecStr;
    return true;
}

// A percentage in which a denominator at or below 0.001 yields 0, never a division by zero. 450
// sold over 600 worked gives 75.
double VerimOrani(double pay, double payda) { return payda <= 0.001 ? 0 : pay / payda * 100; }

double PdksVerimSatiri::kko() const { return VerimOrani(guz(), calisilan()); }
double PdksVerimSatiri::etkinlik() const { return VerimOrani(satilan, guz()); }
double PdksVerimSatiri::mevcudiyet() const { return VerimOrani(calisilan(), topUcrli()); }
double PdksVerimSatiri::uretkenlik() const { return VerimOrani(satilan, calisilan()); }
double PdksVerimSatiri::karlilik() const { return VerimOrani(satilan, topUcrli()); }
// Performance is also 0 when i is negative, not just when it is zero.
double PdksVerimSatiri::performans() const { return i > 0 ? VerimOrani(satilan, i) : 0; }

PdksVerimToplam PdksVerimToplami(const QList<PdksVerimSatiri>& rows)
{
    PdksVerimToplam t;
    for (const PdksVerimSatiri& r : rows) {
        t.top.satilan += r.satilan;
        t.top.fiili += r.fiili;
        // The slots w[0] to w[13] follow the W codes, with W0 as the unassigned time.
        for (int n = 0; n < 14; ++n)
            t.top.w[n] += r.w[n];
        t.top.ww2 += r.ww2;
        t.top.i += r.i;
        t.top.topMesai += r.topMesai;
    }
    const PdksVerimSatiri& s = t.top;
    // The totals add 0.0001 to each denominator instead of using VerimOrani. A zero denominator
    // therefore gives 0 and a small one a huge ratio: 450 / (600 + 0.0001) × 100 is just under 75.
    const double e = 0.0001;
    t.uretkenlik = s.satilan / (s.calisilan() + e) * 100;
    t.karlilik = s.satilan / (s.topUcrli() + e) * 100;
    t.etkinlik = s.satilan / (s.guz() + e) * 100;
    t.mevcudiyet = s.calisilan() / (s.topUcrli() + e) * 100;
    t.kko = s.guz() / (s.calisilan() + e) * 100;
    // Only an exactly zero i is caught here.
    t.performans = s.i == 0 ? 0 : s.satilan / (s.i + e) * 100;
    return t;
}

QString PdksVerimSql(const PdksVerimKriter& k, QVariantMap* binds)
{
    // VB is the start of the first day. The end bound comes from GunSonuSiniri and is always
    // compared with '<'.
    QVariantMap b{{QStringLiteral("VB"), k.bas.startOfDay()}, {QStringLiteral("VS"), GunSonuSiniri(k.son)}};
    QString per, perPdi, perK;
    // With no person given, the person conditions stay empty and no VP bind is added.
    if (!k.per.isEmpty()) {
        b.insert(QStringLiteral("VP"), k.per);
        per = QStringLiteral(" AND PEROKUM.PER_KOD=:VP");
        perPdi = QStringLiteral(" AND PDIMAST.PER_KOD=:VP");
    }
    *binds = b;
    // The pairs of technician and work order whose latest booking falls in
    // the period: each pair's labour is counted once, however many blocks
    // the technician booked on it. Labour lines keep their time in hours,
    // bookings in hundredths of an hour: sold time is turned into the
    // bookings' units (70 % and 30 % of a shared line).
    const QString ciftler = QStringLiteral("(SELECT PEROKUM.PER_KOD, PEROKUM.IENO FROM PEROKUM"
                                           " WHERE PEROKUM.PER_KOD IS NOT NULL AND PEROKUM.IENO IS NOT NULL") +
                            per +
                            QStringLiteral(" GROUP BY PEROKUM.PER_KOD, PEROKUM.IENO"
                                           " HAVING MAX(PEROKUM.TARIH)>=:VB AND MAX(PEROKUM.TARIH)<:VS) K");
    // replace changes every " K" in the text, so ciftler must hold that sequence only in its alias
    // for the helper copy to come out right.
    QString yardimci = ciftler;
    yardimci.replace(QStringLiteral(" K"), QStringLiteral(" Y"));
    // The statement has four branches. F rows give the booked units per person and IS_TIP, and
    // each PDIMAST row adds 50 units of type 'P'. S rows give the repairer's share: S empty, null
    // or 'H' counts 100, 'E' counts 70 and anything else 0. The last S branch gives the helper 30
    // on 'E' lines. A 2-hour line with QTY 1 and S 'E' gives 140 units to the repairer and 60 to
    // the helper.
    return QStringLiteral("SELECT 'F' AS TUR, PEROKUM.PER_KOD, PEROKUM.IS_TIP AS IS_TIP, SUM(PEROKUM.FIILISURE) AS SURE"
                          " FROM PEROKUM WHERE PEROKUM.TARIH>=:VB AND PEROKUM.TARIH<:VS AND PEROKUM.PER_KOD IS NOT NULL") +
           per +
           QStringLiteral(" GROUP BY PEROKUM.PER_KOD, PEROKUM.IS_TIP"
                          " UNION ALL SELECT 'F', PDIMAST.PER_KOD, 'P', 50*COUNT(*) FROM PDIMAST"
                          " WHERE PDIMAST.PER_KOD IS NOT NULL AND PDIMAST.TARIH>=:VB AND PDIMAST.TARIH<:VS") +
           perPdi +
           QStringLiteral(" GROUP BY PDIMAST.PER_KOD"
                          " UNION ALL SELECT 'S', K.PER_KOD, '', SUM(L.SURE*L.QTY*CASE WHEN L.S IS NULL OR L.S='' OR L.S='H'"
                          " THEN 100 WHEN L.S='E' THEN 70 ELSE 0 END) FROM ") +
           ciftler +
           QStringLiteral(" INNER JOIN ISCILIK L ON (L.ONARAN_KISI=K.PER_KOD AND L.ISEMRI_NO=K.IENO) GROUP BY K.PER_KOD"
                          " UNION ALL SELECT 'S', Y.PER_KOD, '', SUM(L.SURE*L.QTY*30) FROM ") +
           yardimci +
           QStringLiteral(" INNER JOIN ISCILIK L ON (L.YARD_PER=Y.PER_KOD AND L.ISEMRI_NO=Y.IENO) WHERE L.S='E'"
                          " GROUP BY Y.PER_KOD");
}

QList<PdksVerimSatiri> PdksVerim(const Db& db, const PdksVerimKriter& k)
{
    QVariantMap binds;
    Query q(db, PdksVerimSql(k, &binds));
    q.bindAll(binds).exec();
    // Keyed by PER_KOD, so the result comes out in person code order.
    QMap<QString, PdksVerimSatiri> m;
    while (q.next()) {
        const QString per = q.str(QStringLiteral("PER_KOD"));
        PdksVerimSatiri& r = m[per];
        r.per = per;
        const double sure = q.value(QStringLiteral("SURE")).toDouble();
        // Sold rows add only to satilan. Their IS_TIP is empty and is never looked at.
        if (q.str(QStringLiteral("TUR")) == QStringLiteral("S")) {
            r.satilan += sure;
            continue;
        }
        const QString tip = PdksTip(q.str(QStringLiteral("IS_TIP")));
        // Every F row adds to fiili except type W2, whatever its other classification.
        if (tip != QStringLiteral("W2"))
            r.fiili += sure;
        // WW2 must be tested before the generic W prefix. I, GA, M and P, including the PDIMAST
        // 'P' rows, go into i.
        if (tip == QStringLiteral("WW2"))
            r.ww2 += sure;
        else if (tip == QStringLiteral("I") || tip == QStringLiteral("GA") || tip == QStringLiteral("M") ||
                 tip == QStringLiteral("P"))
            r.i += sure;
        else if (tip.startsWith(QLatin1Char('W'))) {
            bool ok = false;
            const int n = tip.mid(1).toInt(&ok);
            // W0 to W13 fill w[n], with W3 weighted 0.3. A code outside that range or with no
            // number counts toward fiili only.
            if (ok && n >= 0 && n <= 13)
                r.w[n] += n == 3 ? 0.3 * sure : sure;
        }
    }
    // With no rows, the holiday, day-length and staff queries are skipped.
    if (m.isEmpty())
        return {};
    // The same paid time goes to every person: 20 weekdays at 8 hours is 160 hours, or 16,000
    // units.
    const double mesai = fn_mesaisaat(db, k.bas, k.son) * 100;
    // Indexed by k.bolum, which takes the filter radio ids 1 to 4, so k.bolum must stay within
    // 0..4. Slot 0 is never read, because 0 means no filter.
    static const char* const bolumler[] = {nullptr, "MEKBYN", "KB", "ME", "MEKB"};
    QHash<QString, QPair<QString, QString>> kisiler;
    Query p(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI, BOLUMU FROM ISCIUSTA"));
    p.exec();
    while (p.next())
        kisiler.insert(p.str(QStringLiteral("ISCI_KOD")), {p.str(QStringLiteral("ISCI_ADI")), p.str(QStringLiteral("BOLUMU"))});
    QList<PdksVerimSatiri> out;
    for (PdksVerimSatiri& r : m) {
        r.topMesai = mesai;
        // A person with no ISCIUSTA row keeps empty name and department, so the report falls back
        // to the code.
        r.ad = kisiler.value(r.per).first;
        r.bolum = kisiler.value(r.per).second;
        // Under any filter, only a one-character BOLUMU found in that string passes. Filter 2
        // keeps "K" and drops "M", and an empty or longer BOLUMU drops out of every filter,
        // including "Tümü".
        if (k.bolum > 0 && (r.bolum.size() != 1 || !QString::fromLatin1(bolumler[k.bolum]).contains(r.bolum)))
            continue;
        out << r;
    }
    return out;
}

namespace {
struct PdksKolon {
    // The field name in the printed report. Its length also decides the number format there.
    const char* alan;
    const char* baslik;
    std::function<double(const PdksVerimSatiri&)> deger;
    // Columns without this flag, the ratios and W8, W9 and W13, show raw values.
    bool dakika; // a time shown in minutes (units × 0.6)
};

// The order fixes the grid columns after code and name, the report columns, and the column indexes
// SureCinsiClick hides.
const QList<PdksKolon>& PdksKolonlari()
{
    static const QList<PdksKolon> k{
        {"TopMesai_dk", "Ücretli Zmn", [](const PdksVerimSatiri& r) { return r.topMesai; }, true},
        {"I_dk", "İşemri", [](const PdksVerimSatiri& r) { return r.i; }, true},
        {"FiiliSure_dk", "FiiliSüre", [](const PdksVerimSatiri& r) { return r.fiili; }, true},
        {"CalisilanSure_dk", "Çalışılan Süre", [](const PdksVerimSatiri& r) { return r.calisilan(); }, true},
        {"SatSure_dk", "Satılan Süre", [](const PdksVerimSatiri& r) { return r.satilan; }, true},
        {"Performans", "Perf%", [](const PdksVerimSatiri& r) { return r.performans(); }, false},
        {"Mevcudiyet", "Mevc", [](const PdksVerimSatiri& r) { return r.mevcudiyet(); }, false},
        {"KKO", "KapKul%", [](const PdksVerimSatiri& r) { return r.kko(); }, false},
        {"URETKENLIK", "Üret.%", [](const PdksVerimSatiri& r) { return r.uretkenlik(); }, false},
        {"Karlilik", "Karlılık%", [](const PdksVerimSatiri& r) { return r.karlilik(); }, false},
        {"ETKINLIK", "Etkin.%", [](const PdksVerimSatiri& r) { return r.etkinlik(); }, false},
        {"W1_dk", "W1", [](const PdksVerimSatiri& r) { return r.w[1]; }, true},
        {"W2_dk", "W2", [](const PdksVerimSatiri& r) { return r.w2(); }, true},
        {"W4_dk", "W4", [](const PdksVerimSatiri& r) { return r.w[4]; }, true},
        {"W5_dk", "W5", [](const PdksVerimSatiri& r) { return r.w[5]; }, true},
        {"W6_dk", "W6", [](const PdksVerimSatiri& r) { return r.w[6]; }, true},
        {"W7_dk", "W7", [](const PdksVerimSatiri& r) { return r.w[7]; }, true},
        {"W8", "W8", [](const PdksVerimSatiri& r) { return r.w[8]; }, false},
        {"W9", "W9", [](const PdksVerimSatiri& r) { return r.w[9]; }, false},
        {"W13", "W13", [](const PdksVerimSatiri& r) { return r.w[13]; }, false},
    };
    return k;
}
} // namespace

report::Report PdksVerimRaporu(const QList<PdksVerimSatiri>& rows, const PdksVerimKriter& k)
{
    // The field list of the in-memory report source: the name, then one field per column in table
    // order.
    QStringList alanlar{QStringLiteral("PER_ADI")};
    for (const PdksKolon& c : PdksKolonlari())
        alanlar << QString::fromLatin1(c.alan);
    QVector<QVector<QVariant>> data;
    for (const PdksVerimSatiri& r : rows) {
        QVector<QVariant> v{r.ad.isEmpty() ? r.per : r.ad};
        for (const PdksKolon& c : PdksKolonlari())
            v << (c.dakika ? c.deger(r) * 0.6 : c.deger(r));
        data << v;
    }
    report::ListReportBuilder b(QStringLiteral("PDKS PERSONEL VERİMLİLİK RAPORU"));
    b.subtitle(QStringLiteral("Tarih:") + k.bas.toString(kPdksGun) + QStringLiteral(" - ") + k.son.toString(kPdksGun));
    b.source(report::RecordsSource(alanlar, data)).name(QStringLiteral("QRPdksVerim")).landscape().fontSize(6.5);
    b.text(QStringLiteral("PER_ADI"), QStringLiteral("Personel"), 34);
    for (const PdksKolon& c : PdksKolonlari()) {
        // Ratio columns are the unflagged ones with names longer than three characters. W8, W9 and
        // W13 are unflagged but short, so they take the whole-number format.
        const bool oran = !c.dakika && QString::fromLatin1(c.alan).size() > 3;
        // Ratio columns get the narrower width, two decimals and false as the fourth argument. The
        // others get the wider width, whole numbers and true.
        b.money(QString::fromLatin1(c.alan), QString::fromUtf8(c.baslik), oran ? 11.5 : 12.5, !oran,
                oran ? QStringLiteral("0.00") : QStringLiteral("0"));
    }
    b.summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    // The summary ratios are recomputed from the summed rows, not averaged from the row ratios.
    const PdksVerimToplam t = PdksVerimToplami(rows);
    const double dk = 0.6;
    const double y = r.summary.height;
    // w[3] is already weighted 0.3 by PdksVerim, so these sums use the weighted W3.
    const QList<QPair<QString, QString>> satirlar{
        {QStringLiteral("Toplam W1..W4+W8+W9"),
         FormatMoney((t.top.w[1] + t.top.w2() + t.top.w[3] + t.top.w[4] + t.top.w[8] + t.top.w[9]) * dk, QStringLiteral("#,##0"))},
        {QStringLiteral("Toplam W5+W6+W7"), FormatMoney((t.top.w[5] + t.top.w[6] + t.top.w[7]) * dk, QStringLiteral("#,##0"))},
        {QStringLiteral("Toplam W"),
         FormatMoney([&] {
             // W1 to W13 (W2 as computed); the unassigned W0 is not one of them.
             double s = t.top.w2();
             // Adds W1 and W3–W13. W2 comes in through w2(), so the skip stops it counting twice.
             for (int n = 1; n <= 13; ++n)
                 if (n != 2)
                     s += t.top.w[n];
             return s * dk;
         }(), QStringLiteral("#,##0"))},
        {QStringLiteral("Üret.%"), FormatMoney(t.uretkenlik, QStringLiteral("0.00"))},
        {QStringLiteral("Karlılık%"), FormatMoney(t.karlilik, QStringLiteral("0.00"))},
        {QStringLiteral("Etkin.%"), FormatMoney(t.etkinlik, QStringLiteral("0.00"))},
        {QStringLiteral("Mevc"), FormatMoney(t.mevcudiyet, QStringLiteral("0.00"))},
        {QStringLiteral("KapKul%"), FormatMoney(t.kko, QStringLiteral("0.00"))},
        {QStringLiteral("Perf%"), FormatMoney(t.performans, QStringLiteral("0.00"))},
    };
    // Each label/value pair takes a 4.4-high line. The values are named Toplam0 onward, in the
    // order listed.
    for (int n = 0; n < satirlar.size(); ++n) {
        r.summary.add(report::Bold(report::Label(0, y + 1 + n * 4.4, 45, 4.4, satirlar[n].first)));
        r.summary.add(report::Named(report::Label(46, y + 1 + n * 4.4, 25, 4.4, satirlar[n].second,
                                                  Qt::AlignRight | Qt::AlignVCenter),
                                    QStringLiteral("Toplam%1").arg(n)));
    }
    // Makes the band tall enough for every line plus a margin.
    r.summary.height = y + 2 + satirlar.size() * 4.4;
    // The footer is at least 6 high so the 4.5-high page number fits.
    r.pageFooter.height = std::max(r.pageFooter.height, 6.0);
    r.pageFooter.add(report::Expr(240, 0, 40, 4.5, [](const report::RenderContext& c) {
        return QVariant(QStringLiteral("Sayfa No  ") + QString::number(c.page()));
    }));
    return r;
}

report::Report PdksYardimRaporu()
{
    // Fixed help text. The empty strings print as blank lines between sections.
    const QStringList satirlar{
        QStringLiteral("I : İşemri"), QStringLiteral("W0 : Atanmamış"), QStringLiteral("W1 : Atölye İşleri"),
        QStringLiteral("W2 : Boş Zaman"), QStringLiteral("W3 : Yardım (Stajyer Yardımı)"), QStringLiteral("W4 : İş Tekrarı"),
        QStringLiteral("W5 : İzin"), QStringLiteral("W6 : Eğitim"), QStringLiteral("W7 : Hastalık"), QStringLiteral("W8 : Vekalet"),
        QStringLiteral("W9 : Parça Bekleme"), QStringLiteral("W10 : Ücretli İzin"), QStringLiteral("W11 : PDI Çalışılan"),
        QStringLiteral("W12 : Dahili İşler"), QStringLiteral("W13 : Yol Yardımı"), QStringLiteral("WW2 : Ek Mesai (Fazla Mesai)"),
        QString(), QStringLiteral("TANIMLAR"),
        QStringLiteral("TopUcrliZmn = TopMesai + WW2"), QStringLiteral("GerUrtZm = I + W11 + W13"),
        QStringLiteral("Çalışılan Süre = GerUrtZm + W1 + W2 + W4 + W8 + W9 + W12"), QString(), QStringLiteral("HESAPLAMALAR"),
        QStringLiteral("KapKul% = GerUrtZm / Çalışılan Süre x 100"), QStringLiteral("Etk.% = Satılan Süre / GerUrtZm x 100"),
        QStringLiteral("Mevcudiyet% = Çalışılan Süre / TopUcrliZmn x 100"),
        QStringLiteral("Üret% = Satılan Süre / Çalışılan Süre x 100"),
        QStringLiteral("Karlılık% = Satılan Süre / TopUcrliZmn x 100"), QStringLiteral("Prfrm% = Satılan Süre / İşemri x 100"),
        QString(), QStringLiteral("NOT : Hesaplamalar Birim Cinsinden  [60 dk = 100 Birim] yapılmaktadır.")};
    QVector<QVector<QVariant>> data;
    // Each text line becomes a one-field record of the SATIR source.
    for (const QString& s : satirlar)
        data.append({s});
    report::ListReportBuilder b(QStringLiteral("PDKS PERSONEL VERİMLİLİK RAPORU"));
    b.source(report::RecordsSource({QStringLiteral("SATIR")}, data)).name(QStringLiteral("QRPdksYardim"));
    b.text(QStringLiteral("SATIR"), QString(), 180);
    return b.build();
}

TFormPdksAylikVerList::TFormPdksAylikVerList(const ReportMenuEnv& env, const PdksVerimKriter& k, QWidget* parent)
    : QDialog(parent), m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormPdksAylikVerList"));
    setWindowTitle(QStringLiteral("AYLIK PDKS PERSONEL VERİMLİLİK RAPORU"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    RGFiltre = new QButtonGroup(this);
    ust->addWidget(new QLabel(QStringLiteral("Filtrele"), this));
    const QStringList filtreler{QStringLiteral("Tümü"), QStringLiteral("Kaporta-Boya"), QStringLiteral("Mekanik-Elektrik"),
                                QStringLiteral("Kaporta-Boya-Mekanik-Elk.")};
    // Radio ids start at 1 so they match the bolumler index in PdksVerim. The initial load uses 0
    // (no filter), even though "Tümü" is shown checked.
    for (int n = 0; n < filtreler.size(); ++n) {
        auto* r = new QRadioButton(filtreler[n], this);
        r->setObjectName(QStringLiteral("RGFiltre%1").arg(n));
        r->setChecked(n == 0);
        RGFiltre->addButton(r, n + 1);
        ust->addWidget(r);
    }
    ust->addSpacing(20);
    ust->addWidget(new QLabel(QStringLiteral("Süre Cinsi"), this));
    RGSure = new QButtonGroup(this);
    const QStringList sureler{QStringLiteral("Dakika"), QStringLiteral("Birim Süre (60 dk = 100 birim)")};
    // Ids 0 (minutes) and 1 (units) are the values SureCinsiClick tests.
    for (int n = 0; n < sureler.size(); ++n) {
        auto* r = new QRadioButton(sureler[n], this);
        r->setObjectName(QStringLiteral("RGSure%1").arg(n));
        r->setChecked(n == 0);
        RGSure->addButton(r, n);
        ust->addWidget(r);
    }
    ust->addStretch();
    lay->addLayout(ust);
    Model = new QStandardItemModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(Grid);
    // Every heading read in full ("Vardiya(Ücretli Zaman) dk").
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    CmbCikti = PdksCikti(this);
    BtnDokum = KomutDugmesi(this, "BtnDokum", QStringLiteral("Döküm"));
    BtnYardim = KomutDugmesi(this, "BtnYardim", QStringLiteral("Yardım"));
    auto* kapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    alt->addWidget(CmbCikti);
    alt->addWidget(BtnDokum);
    alt->addWidget(BtnYardim);
    alt->addStretch();
    alt->addWidget(kapat);
    lay->addLayout(alt);
    // Each filter click queries the database again for the chosen department.
    connect(RGFiltre, &QButtonGroup::idClicked, this, Guarded([this](int id) { ac(id); }));
    connect(RGSure, &QButtonGroup::idClicked, this, Guarded([this](int id) { SureCinsiClick(id); }));
    connect(BtnDokum, &QPushButton::clicked, this, Guarded([this] { BtnDokumClick(); }));
    connect(BtnYardim, &QPushButton::clicked, this, Guarded([this] { BtnYardimClick(); }));
    connect(kapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    resize(1100, 600);
}

int TFormPdksAylikVerList::ac(int bolum)
{
    m_k.bolum = bolum;
    // Replaces the rows with a fresh query under the new department, then rebuilds the grid.
    m_rows = PdksVerim(m_env.ctx->Database1, m_k);
    doldur();
    // Returns the number of persons left after the department filter.
    return int(m_rows.size());
}

void TFormPdksAylikVerList::doldur()
{
    SiralamayiBirak(Grid);
    // The model is rebuilt from scratch. Columns 0 and 1 are code and name, then one column per
    // PdksKolonlari entry, then one unit column per minute column.
    Model->clear();
    QStringList basliklar{QStringLiteral("Personel Kodu"), QStringLiteral("Personel")};
    for (const PdksKolon& c : PdksKolonlari())
        basliklar << (QString::fromLatin1(c.alan) == QStringLiteral("TopMesai_dk")   ? QStringLiteral("Vardiya(Ücretli Zaman) dk")
                      : QString::fromLatin1(c.alan) == QStringLiteral("SatSure_dk") ? QStringLiteral("Satılan Süre Dk")
                                                                                    : QString::fromUtf8(c.baslik) +
                                                                                          (c.dakika ? QStringLiteral(" dk") : QString()));
    // The unit columns repeat the plain headings, in the same order as their minute columns.
    for (const PdksKolon& c : PdksKolonlari())
        if (c.dakika)
            basliklar << QString::fromUtf8(c.baslik);
    Model->setHorizontalHeaderLabels(basliklar);
    for (const PdksVerimSatiri& r : m_rows) {
        QList<QStandardItem*> row{new QStandardItem(r.per), new QStandardItem(r.ad)};
        const auto sayi = [](double v) {
            auto* it = new QStandardItem(FormatMoney(v, QStringLiteral(",0.00")));
            // The text is formatted, and the raw number is kept under Qt::UserRole.
            it->setData(v, Qt::UserRole);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return it;
        };
        for (const PdksKolon& c : PdksKolonlari())
            row << sayi(c.dakika ? c.deger(r) * 0.6 : c.deger(r));
        for (const PdksKolon& c : PdksKolonlari())
            if (c.dakika)
                row << sayi(c.deger(r));
        Model->appendRow(row);
    }
    // Applies the selected unit to the newly built columns.
    SureCinsiClick(RGSure->checkedId());
}

void TFormPdksAylikVerList::SureCinsiClick(int id)
{
    // Minutes (0) show the minute columns, units (1) the unit columns.
    const int n = int(PdksKolonlari().size());
    // There are 11 minute-flagged entries among the 20 columns, so units go in columns 22 to 32.
    // TopMesai is column 2, paired with unit column 22.
    int birim = 2 + n;
    for (int c = 0; c < n; ++c) {
        if (!PdksKolonlari()[c].dakika)
            continue;
        // Any id other than 1, including -1 when nothing is checked, shows minutes.
        Grid->setColumnHidden(2 + c, id == 1);
        Grid->setColumnHidden(birim++, id != 1);
    }
}

QString TFormPdksAylikVerList::BtnDokumClick()
{
    // Excel goes through the grid. Every other output rebuilds the report from m_rows, which
    // always prints minutes whatever the unit radio shows.
    if (CmbCikti->currentText() == QStringLiteral("Excel"))
        return GridExport(QStringLiteral("E"), Grid, false);
    report::Report r = PdksVerimRaporu(m_rows, m_k);
    // The report's own name is used as the output name.
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

QString TFormPdksAylikVerList::BtnYardimClick()
{
    report::Report r = PdksYardimRaporu();
    // The help text always opens in preview, whatever output is selected.
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, report::OutputPreview);
}

std::unique_ptr<TFormPdksAylikVerList> PdksVerimListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    PdksVerimKriter k;
    QString hata;
    // An unparsed range shows the error and opens nothing. Without dates, the month of the
    // server's date is used.
    if (KriterHatasi(PdksVerimKriterOku(sorgu, ServerToday(env.ctx->Database1), &k, &hata), hata))
        return {};
    auto f = std::make_unique<TFormPdksAylikVerList>(env, k, env.menu);
    // The first run has no department condition.
    f->ac(0);
    return f;
}

void PdksVerimListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = PdksVerimListesi(env, sorgu);
    if (!f)
        return;
    // An empty result shows the message and never opens the dialog.
    if (f->satirlar().isEmpty()) {
        Messages().show(MsgIcon::Information, kPdksBos, MsgOk, MsgOk, {});
        return;
    }
    // Opens the grid modally.
    f->exec();
}

// ---------------------------------------------------------------------------

QList<PersYogSatiri> AylikPersYog(const Db& db, int yil)
{
    // Holds A1..A13, the starts of the twelve months and of the next year.
    QVariantMap b;
    QString sql = QStringLiteral("SELECT ISCILIK.ONARAN_KISI, SUM(ISCILIK.FIILISURE) AS YILLIK");
    for (int m = 1; m <= 12; ++m) {
        // Each pass writes the start of month m and of month m + 1, so A13 is the first day of the
        // next year. A bind written by one pass is written again with the same value by the next.
        b.insert(QStringLiteral("A%1").arg(m), QDate(yil, m, 1).startOfDay());
        b.insert(QStringLiteral("A%1").arg(m + 1), QDate(yil, 1, 1).addMonths(m).startOfDay());
        // Months are bucketed by the work order's TAHMINI_TES_TRH, not by any date on the labour
        // line.
        sql += QStringLiteral(", SUM(CASE WHEN ISEMRI.TAHMINI_TES_TRH>=:A%1 AND ISEMRI.TAHMINI_TES_TRH<:A%2"
                              " THEN ISCILIK.FIILISURE ELSE 0 END) AS AY%1")
                   .arg(m)
                   .arg(m + 1);
    }
    // Lines of work orders without a year stay out, as they always have.
    sql += QStringLiteral(" FROM ISEMRI INNER JOIN ISCILIK ON (ISCILIK.ISEMRI_NO=ISEMRI.IS_EMRI_NO)"
                          " WHERE ISEMRI.TAHMINI_TES_TRH>=:A1 AND ISEMRI.TAHMINI_TES_TRH<:A13 AND ISEMRI.FYILI IS NOT NULL"
                          " GROUP BY ISCILIK.ONARAN_KISI ORDER BY YILLIK, ISCILIK.ONARAN_KISI");
    // Ordering by YILLIK puts the lowest yearly total first.
    Query q(db, sql);
    q.bindAll(b).exec();
    QList<PersYogSatiri> out;
    while (q.next()) {
        PersYogSatiri r;
        r.per = q.str(QStringLiteral("ONARAN_KISI"));
        r.yillik = q.value(QStringLiteral("YILLIK")).toDouble();
        // AY1..AY12 fill ay[0..11].
        for (int m = 0; m < 12; ++m)
            r.ay[m] = q.value(QStringLiteral("AY%1").arg(m + 1)).toDouble();
        out << r;
    }
    return out;
}

TFormAylikPersYog::TFormAylikPersYog(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormAylikPersYog"));
    // A zero or negative working year falls back to the year of the server's date.
    m_yil = env.ctx->CalismaYiliNo > 0 ? env.ctx->CalismaYiliNo : ServerToday(env.ctx->Database1).year();
    const QString baslik = QString::number(m_yil) + QStringLiteral(" Yılında ") +
                           QStringLiteral("Personele Göre İ.E.Çalışma Yoğunluğunun Aylık Dağılımı");
    setWindowTitle(QStringLiteral("Peronele Göre İ.E.Çalışma Yoğunluğunun Aylık Dağılımı"));
    auto* lay = new QVBoxLayout(this);
    auto* title = new QLabel(baslik, this);
    title->setObjectName(QStringLiteral("LblBaslik"));
    lay->addWidget(title);
    // The query runs in the constructor, so satirlar() is ready as soon as the form exists.
    m_rows = AylikPersYog(env.ctx->Database1, m_yil);
    Model = new QStandardItemModel(this);
    QStringList basliklar{QStringLiteral("Personel Kodu"), QStringLiteral("Toplam")};
    for (const char* a : kPdksAylar)
        basliklar << QString::fromUtf8(a);
    Model->setHorizontalHeaderLabels(basliklar);
    // Slot 0 collects the yearly column and slots 1 to 12 the months, matching the model columns
    // after the code.
    std::array<double, 13> toplam{};
    const auto sayi = [](double v) {
        auto* it = new QStandardItem(FormatMoney(v, QStringLiteral("#,#")));
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return it;
    };
    for (const PersYogSatiri& r : m_rows) {
        QList<QStandardItem*> row{new QStandardItem(r.per), sayi(r.yillik)};
        toplam[0] += r.yillik;
        for (int m = 0; m < 12; ++m) {
            row << sayi(r.ay[m]);
            toplam[m + 1] += r.ay[m];
        }
        Model->appendRow(row);
    }
    // The totals row exists only in the model, not in m_rows, so model rows at index m_rows.size()
    // and beyond are not persons.
    QList<QStandardItem*> son{new QStandardItem(QStringLiteral("Toplam"))};
    for (double v : toplam)
        son << sayi(v);
    Model->appendRow(son);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The people sort, the totals row stays last; the chart reads the person shown.
    SiralanabilirYap(
        Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira.mid(0, m_rows.size())); }, 1);
    lay->addWidget(Grid, 1);
    PanelGrafik = new QWidget(this);
    auto* pl = new QVBoxLayout(PanelGrafik);
    Grafik = new QChartView(PanelGrafik);
    Grafik->setMinimumHeight(260);
    pl->addWidget(Grafik);
    // The chart stays hidden until a person is drawn.
    PanelGrafik->hide();
    lay->addWidget(PanelGrafik, 1);
    auto* alt = new QHBoxLayout;
    BtnGrafik = KomutDugmesi(this, "BtnGrafik", QStringLiteral("Grafiğini Çizdir"));
    BtnGrafikCik = KomutDugmesi(this, "BtnGrafikCik", QStringLiteral("Grafikten Çık"));
    CmbCikti = PdksCikti(this);
    BtnYazdir = KomutDugmesi(this, "BtnYazdir", QStringLiteral("Yazdır"));
    auto* kapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    alt->addWidget(BtnGrafik);
    alt->addWidget(BtnGrafikCik);
    alt->addStretch();
    alt->addWidget(CmbCikti);
    alt->addWidget(BtnYazdir);
    alt->addWidget(kapat);
    lay->addLayout(alt);
    connect(BtnGrafik, &QPushButton::clicked, this, Guarded([this] { BtnGrafikClick(); }));
    connect(BtnGrafikCik, &QPushButton::clicked, this, Guarded([this] { BtnGrafikCikClick(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    connect(kapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    resize(1000, 640);
}

void TFormAylikPersYog::BtnGrafikClick()
{
    // With no current row, or the totals row selected, nothing is drawn.
    const int r = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
    if (r < 0 || r >= m_rows.size())
        return;
    const PersYogSatiri& s = m_rows[r];
    m_baslik = QStringLiteral("Aylara Göre ") + s.per + QStringLiteral(" İ.E.Çalışma Yoğunluğu Grafiği");
    auto* set = new QBarSet(QStringLiteral("Aylar"));
    // One bar per month, in kPdksAylar order.
    for (double v : s.ay)
        *set << v;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(m_baslik);
    auto* x = new QBarCategoryAxis;
    for (const char* a : kPdksAylar)
        x->append(QString::fromUtf8(a));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Whole steps, so every tick reads true.
    double enBuyuk = 0;
    for (double v : s.ay)
        enBuyuk = std::max(enBuyuk, v);
    TamSayiEkseni(y, enBuyuk);
    chart->legend()->hide();
    // setChart releases the previous chart without deleting it, so it is deleted here once
    // replaced.
    QChart* eski = Grafik->chart();
    Grafik->setChart(chart);
    delete eski;
    PanelGrafik->show();
}

void TFormAylikPersYog::BtnGrafikCikClick() { PanelGrafik->hide(); }

QString TFormAylikPersYog::BtnYazdirClick()
{
    // Field names for the in-memory source, PER, YILLIK and AY1..AY12, in the order each row
    // vector fills them.
    QStringList alanlar{QStringLiteral("PER"), QStringLiteral("YILLIK")};
    for (int m = 1; m <= 12; ++m)
        alanlar << QStringLiteral("AY%1").arg(m);
    QVector<QVector<QVariant>> data;
    for (const PersYogSatiri& r : m_rows) {
        QVector<QVariant> v{r.per, r.yillik};
        for (double a : r.ay)
            v << a;
        data << v;
    }
    report::ListReportBuilder b(QString::number(m_yil) + QStringLiteral(" Yılında ") +
                                QStringLiteral("Personele Göre İ.E.Çalışma Yoğunluğunun Aylık Dağılımı"));
    FirmaBasligi(m_env, b);
    b.source(report::RecordsSource(alanlar, data)).name(QStringLiteral("QRAylikPersYog")).landscape();
    b.text(QStringLiteral("PER"), QStringLiteral("Personel Kodu"), 26)
        .money(QStringLiteral("YILLIK"), QStringLiteral("Toplam"), 18, true, QStringLiteral("#,#"));
    for (int m = 0; m < 12; ++m)
        b.money(QStringLiteral("AY%1").arg(m + 1), QString::fromUtf8(kPdksAylar[m]), 17, true, QStringLiteral("#,#"));
    // The builder adds its own Toplam summary, since m_rows has no totals row.
    b.summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    // Excel exports the grid, which includes the totals row. Every other output prints the built
    // report.
    if (CmbCikti->currentText() == QStringLiteral("Excel"))
        return GridExport(QStringLiteral("E"), Grid, false);
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

void AylikPersYogGoster(ReportMenuEnv& env)
{
    // The query runs in the constructor. An empty year shows the message instead of the dialog.
    TFormAylikPersYog f(env, env.menu);
    if (f.satirlar().isEmpty()) {
        Messages().show(MsgIcon::Information, kPdksBos, MsgOk, MsgOk, {});
        return;
    }
    f.exec();
}

} // namespace tornaly::reports
