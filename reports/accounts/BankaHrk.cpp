/*
 * Builds the bank movements list and its printed report from the query dialog's answers.
 * TFormBankSor fills a TSorgu, BankaKriterOku turns it into a BankaKriter, and BankaKosullari
 * turns that into bound conditions. BankaHrkSql, the sum queries and the opening balances all read
 * those same conditions. BankaHrkListesi puts the statement into a list form, with a footer read
 * on the server and a print builder. The print builds BankaHrkRaporu with per-account openings and
 * per-counter-account totals, all keyed by anahtar, so the keys built in SQL and at print time
 * must match.
 */
#include "reports/accounts/BankaHrk.h"

#include "accounts/cards/brcari2.h"
#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "reports/stock/StokListeleri.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tornaly::reports {

namespace {
const QString kBosMesajBanka = QStringLiteral("Hareket Bilgisi Yok");

// Joins two or three values with '|' into a hash key. The third part is added only when c is
// valid, so bank "B1" and account "100" give "B1|100". With a counter account "C7" they give
// "B1|100|C7". The per-account and per-counter-account hashes therefore never share a key shape.
QString anahtar(const QVariant& a, const QVariant& b, const QVariant& c = {})
{
    QString k = a.toString() + QLatin1Char('|') + b.toString();
    if (c.isValid())
        k += QLatin1Char('|') + c.toString();
    return k;
}

// The counter account of a line: its account, or its account number when it has none.
const QString kKarsiHesap = QStringLiteral("COALESCE(BANKHRKA.CARI_KOD,BANKHRKA.HESAP_NO)");
} // namespace

// Letter-to-text map for BANKHRKA.TIP. HarfMetniSql uses it to turn the letter into the ISLEM_TIPI
// column.
const HarfMetinleri& BankaIslemTipleri()
{
    static const HarfMetinleri t{{QStringLiteral("A"), QStringLiteral("Açılış")},
                                 {QStringLiteral("G"), QStringLiteral("Gelen Havaleler")},
                                 {QStringLiteral("H"), QStringLiteral("Gönderilen Havaleler")},
                                 {QStringLiteral("I"), QStringLiteral("Banka-Kasa İşlemleri")},
                                 {QStringLiteral("M"), QStringLiteral("Diğer Banka İşlemleri")},
                                 {QStringLiteral("V"), QStringLiteral("Banka Virman")}};
    return t;
}

// Text for BANKAYR.HESAR_TURU codes 1 to 6. The query dialog's RGHesapTuru lists the same six in
// the same order after "Tümü".
const HarfMetinleri& BankaHesapTurleri()
{
    static const HarfMetinleri t{{QStringLiteral("1"), QStringLiteral("Ticari Hesap")},
                                 {QStringLiteral("2"), QStringLiteral("Kredi Hesabı")},
                                 {QStringLiteral("3"), QStringLiteral("Dvz.li Tic.Hesap")},
                                 {QStringLiteral("4"), QStringLiteral("Dvz.li Kredi Hes.")},
                                 {QStringLiteral("5"), QStringLiteral("Geçici Kredi K.Hes.")},
                                 {QStringLiteral("6"), QStringLiteral("Kr.K. Komisyon Hes.")}};
    return t;
}

// Maps the dialog's RGHareketTipi index to a TIP letter. Index 0 ("Tümü") and any out-of-range
// index give an empty string. The letters follow the combo's order: index 1 "Banka-Kasa İşlemleri"
// gives 'I', index 2 gives 'V', and index 6 "Diğer Banka İşlemleri" gives 'M'.
QString BankaHareketHarfi(int item)
{
    static const QString harfler = QStringLiteral("IVGHAM");
    return item >= 1 && item <= harfler.size() ? QString(harfler.at(item - 1)) : QString();
}

// Resets k on each call, so no field from an earlier read survives. The session's hidden groups
// are set even when the dialog was not accepted. In that case the function returns true with only
// those groups, i.e. no other restriction. Otherwise it ends with the date parse, whose failure
// returns false with its text in hata.
bool BankaKriterOku(const TSorgu& s, BankaKriter* k, QString* hata)
{
    *k = BankaKriter();
    k->gizliGruplar = OturumGizliGruplari();
    if (!s.accepted())
        return true;
    k->grup = s.SorguSec1.str().trimmed();
    k->cariBas = s.str1;
    k->cariSon = s.str2;
    k->hesapNo = s.str3;
    k->bankaKod = s.SorguSecStr;
    k->hesapTuru = s.SorguSecLInt1;
    k->hareketTipi = s.SorguSecLInt;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

// With tarihler false, the date span is left out. BankaAcilislari uses this to put its own "before
// the start" condition in place of the span. An account type outside 1 to 6 (0 is "Tümü") adds no
// account-type condition.
Kosullar BankaKosullari(const BankaKriter& k, bool tarihler)
{
    Kosullar c;
    c.esit(QStringLiteral("CARI.CARI_GRP_KOD"), k.grup);
    c.aralik(QStringLiteral("BANKHRKA.CARI_KOD"), k.cariBas, k.cariSon);
    c.esit(QStringLiteral("BANKHRKA.HESAP_NO"), k.hesapNo);
    if (k.hesapTuru >= 1 && k.hesapTuru <= 6)
        c.esit(QStringLiteral("BANKAYR.HESAR_TURU"), QString::number(k.hesapTuru));
    c.esit(QStringLiteral("BANKHRKA.BANKA_KOD"), k.bankaKod);
    if (tarihler)
        c.gunler(QStringLiteral("BANKHRKA.TARIH"), k.bas, k.son);
    c.esit(QStringLiteral("BANKHRKA.TIP"), BankaHareketHarfi(k.hareketTipi));
    // The two CARI.CARI_GRP_KOD conditions and the BANKAYR.HESAR_TURU one are the only conditions
    // here on tables other than BANKHRKA. toplamKaynagi adds its joins on the same tests.
    c.gizliGruplar(QStringLiteral("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

namespace {
// The list's full source. Every join is a LEFT JOIN, so movements with no account row, current
// account or bank still appear, with empty names. "WHERE 1=1" lets the conditions' SQL be appended
// as it stands.
QString kaynak()
{
    return QStringLiteral(" FROM BANKHRKA"
                          " LEFT JOIN BANKAYR ON (BANKAYR.BANKA_KOD=BANKHRKA.BANKA_KOD AND BANKAYR.HESAP_NO=BANKHRKA.HESAP_NO)"
                          " LEFT JOIN CARI ON (CARI.CARI_KOD=BANKHRKA.CARI_KOD)"
                          " LEFT JOIN BANKA ON (BANKA.BANKA_KOD=BANKHRKA.BANKA_KOD)"
                          " WHERE 1=1");
}

// The sums read the movements and only the tables their conditions name: a
// left join on a key adds no row, so leaving it out changes no sum.
QString toplamKaynagi(const BankaKriter& k)
{
    // The join tests below are the same ones BankaKosullari uses to emit conditions on BANKAYR and
    // CARI. If a new condition on another table is added there, its join must be added here too,
    // or the sum queries fail on the unknown column.
    QString sql = QStringLiteral(" FROM BANKHRKA");
    if (k.hesapTuru >= 1 && k.hesapTuru <= 6)
        sql += QStringLiteral(" LEFT JOIN BANKAYR ON (BANKAYR.BANKA_KOD=BANKHRKA.BANKA_KOD AND"
                              " BANKAYR.HESAP_NO=BANKHRKA.HESAP_NO)");
    if (!k.grup.isEmpty() || !k.gizliGruplar.isEmpty())
        sql += QStringLiteral(" LEFT JOIN CARI ON (CARI.CARI_KOD=BANKHRKA.CARI_KOD)");
    return sql + QStringLiteral(" WHERE 1=1");
}
} // namespace

// Fills binds with the conditions' values; the caller must bind them to the returned statement.
// order is appended verbatim after the conditions. HESAP_ANAHTARI joins bank code (empty when
// null) and account number with '|'. It gives the print one column to group each account's rows
// on.
QString BankaHrkSql(const BankaKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = BankaKosullari(k);
    *binds = c.binds();
    return QStringLiteral("SELECT BANKHRKA.HRK_NO, BANKHRKA.SIRANO, BANKHRKA.TARIH, ") +
           HarfMetniSql(QStringLiteral("BANKHRKA.TIP"), BankaIslemTipleri(), QStringLiteral("ISLEM_TIPI")) +
           QStringLiteral(", BANKHRKA.BANKA_KOD, BANKA.BANKA_ADI, BANKHRKA.HESAP_NO, BANKHRKA.BORC, BANKHRKA.ALACAK,"
                          " (COALESCE(BANKHRKA.ALACAK,0)-COALESCE(BANKHRKA.BORC,0)) AS BAKIYE,"
                          " BANKHRKA.ALACAK_USD, BANKHRKA.ALACAK_DVZ, BANKHRKA.BORC_USD, BANKHRKA.BORC_DVZ,"
                          " BANKHRKA.DOVIZ_KODU, ") +
           kKarsiHesap + QStringLiteral(" AS CARI_KOD, CARI.FIRMA_ADI, ") +
           HarfMetniSql(QStringLiteral("BANKAYR.HESAR_TURU"), BankaHesapTurleri(), QStringLiteral("HESAP_TURU")) +
           QStringLiteral(", BANKHRKA.ACIKLAMA, BANKHRKA.REF_NO, BANKHRKA.PORTFOYNO, ") +
           HarfMetniSql(QStringLiteral("BANKHRKA.CS_TIP"), {{QStringLiteral("E"), QStringLiteral("S")},
                                                            {QStringLiteral("Ç"), QStringLiteral("Ç")}},
                        QStringLiteral("CS_TIPI")) +
           QStringLiteral(", BANKHRKA.BELGE_NO, CARI.CARI_GRP_KOD, BANKAYR.VALOR,"
                          " COALESCE(BANKHRKA.BANKA_KOD,'') || '|' || BANKHRKA.HESAP_NO AS HESAP_ANAHTARI") +
           kaynak() + c.sql() +
           QLatin1Char(' ') + order;
}

// The first entry is the default order BankaHrkRaporu falls back on. "Hrk.No" has no tie-breaker
// appended because it already ends in the two tie columns.
QList<QPair<QString, QString>> BankaSiralamalari()
{
    // The movement number and line settle ties, so that the grid can read page after page.
    const QString k = QStringLiteral(",BANKHRKA.HRK_NO,BANKHRKA.SIRANO");
    return {{QStringLiteral("Tarih"), QStringLiteral("ORDER BY BANKHRKA.TARIH") + k},
            {QStringLiteral("Hrk.No"), QStringLiteral("ORDER BY BANKHRKA.HRK_NO,BANKHRKA.SIRANO")},
            {QStringLiteral("Tp.Borç"), QStringLiteral("ORDER BY BANKHRKA.BORC") + k},
            {QStringLiteral("Tp.Alacak"), QStringLiteral("ORDER BY BANKHRKA.ALACAK") + k},
            {QStringLiteral("Cari Kodu"), QStringLiteral("ORDER BY BANKHRKA.CARI_KOD") + k},
            {QStringLiteral("Cari Kodu,Trh"), QStringLiteral("ORDER BY BANKHRKA.CARI_KOD,BANKHRKA.TARIH") + k},
            {QStringLiteral("Bnk.K.,Hsp No"),
             QStringLiteral("ORDER BY BANKHRKA.BANKA_KOD,BANKHRKA.HESAP_NO,BANKHRKA.TARIH") + k},
            {QStringLiteral("Bnk K.,Trh"), QStringLiteral("ORDER BY BANKHRKA.BANKA_KOD,BANKHRKA.TARIH") + k},
            {QStringLiteral("Tipi"), QStringLiteral("ORDER BY BANKHRKA.TIP,BANKHRKA.TARIH") + k}};
}

namespace {
// Sums the four amounts per groupBy key. The value positions shift by one when karsi is set,
// because groupBy then has three columns instead of two. With karsi, BORC sits at index 3 and
// ALACAK_DVZ at 6; without it they sit at 2 and 5. The key takes the first two or three columns
// the same way, so it must match the anahtar built at print time.
QHash<QString, BankaToplam> toplamlar(const Db& db, const QString& groupBy, const BankaKriter& k,
                                      const Kosullar& c, bool karsi)
{
    QHash<QString, BankaToplam> out;
    Query q(db, QStringLiteral("SELECT ") + groupBy +
                    QStringLiteral(", SUM(BANKHRKA.BORC) AS T_BORC, SUM(BANKHRKA.ALACAK) AS T_ALACAK,"
                                   " SUM(BANKHRKA.BORC_DVZ) AS T_BORC_DVZ, SUM(BANKHRKA.ALACAK_DVZ) AS T_ALACAK_DVZ") +
                    toplamKaynagi(k) + c.sql() + QStringLiteral(" GROUP BY ") + groupBy);
    q.bindAll(c.binds());
    q.exec();
    while (q.next()) {
        BankaToplam t;
        t.borc = q.value(karsi ? 3 : 2).toDouble();
        t.alacak = q.value(karsi ? 4 : 3).toDouble();
        t.borcDvz = q.value(karsi ? 5 : 4).toDouble();
        t.alacakDvz = q.value(karsi ? 6 : 5).toDouble();
        out.insert(anahtar(q.value(0), q.value(1), karsi ? q.value(2) : QVariant()), t);
    }
    return out;
}
} // namespace

// Grouped by bank, account and the same COALESCE expression the list selects as CARI_KOD. The
// print's "Grup Bak." column can therefore look up each row's total by that row's own values.
QHash<QString, BankaToplam> BankaGrupToplamlari(const Db& db, const BankaKriter& k)
{
    return toplamlar(db, QStringLiteral("BANKHRKA.BANKA_KOD, BANKHRKA.HESAP_NO, ") + kKarsiHesap,
                     k, BankaKosullari(k), true);
}

// One row always comes back, because there is no GROUP BY. With no matching movements COUNT is 0
// and the sums read as 0.
BankaListeToplami BankaListeToplamlari(const Db& db, const BankaKriter& k)
{
    // Straight over the movements and the tables the conditions need, not
    // over the list's own statement with its texts and names.
    const Kosullar c = BankaKosullari(k);
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(BANKHRKA.ALACAK), SUM(BANKHRKA.BORC)") + toplamKaynagi(k) + c.sql());
    q.bindAll(c.binds());
    q.exec();
    BankaListeToplami t;
    if (q.next()) {
        t.sayi = q.value(0).toLongLong();
        t.alacak = q.value(1).toDouble();
        t.borc = q.value(2).toDouble();
    }
    return t;
}

// With no start date there is nothing before the list, so no account has an opening balance. The
// date span is dropped, and "before k.bas" takes its place. The other criteria still apply, so
// each opening is the sum over the same movements up to the day before the list starts.
QHash<QString, BankaToplam> BankaAcilislari(const Db& db, const BankaKriter& k)
{
    if (!k.bas.isValid())
        return {};
    Kosullar c = BankaKosullari(k, false);
    c.once(QStringLiteral("BANKHRKA.TARIH"), k.bas);
    return toplamlar(db, QStringLiteral("BANKHRKA.BANKA_KOD, BANKHRKA.HESAP_NO"), k, c, false);
}

namespace {

// The page footer, running from the first page: the sums in TL and in
// dollars under "Borç" and "Alacak", and both balances with their side.
void BankaAltBilgisi(report::Report& r)
{
    using report::ListReportBuilder;
    // Finds where the BORC and ALACAK cells sit in the detail band, so the footer's figures line
    // up under those columns. If either column were missing, its rectangle would stay empty, at
    // the left edge with no width.
    QRectF borc, alacak;
    for (const report::Element& e : r.detail.elements) {
        if (e.name == QStringLiteral("BORC"))
            borc = e.rect;
        else if (e.name == QStringLiteral("ALACAK"))
            alacak = e.rect;
    }
    // The dollar fields have no column in this report. Their grand totals are declared here so the
    // footer's "Toplam($)" row and dollar balance have something to read.
    for (const QString& f : {QStringLiteral("BORC_USD"), QStringLiteral("ALACAK_USD")}) {
        report::Aggregate a;
        a.name = ListReportBuilder::grandTotal(f);
        a.field = f;
        r.aggregates.append(a);
    }
    // Four rows of 4.2 plus 2 margin give a footer 18.8 high. capW keeps the captions at least 20
    // wide even when the BORC column starts further left.
    constexpr double satir = 4.2;
    const double capW = std::max(20.0, borc.left() - 1);
    r.pageFooter.height = 4 * satir + 2;
    r.pageFooter.add(report::HLine(0, 0.3, alacak.right(), 0.35));
    const auto baslik = [&](int i, const QString& metin) {
        r.pageFooter.add(report::Bold(report::Named(
            report::Label(0, 0.8 + i * satir, capW, satir, metin, Qt::AlignRight | Qt::AlignVCenter),
            QStringLiteral("Caption"))));
    };
    const auto toplam = [&](int i, const QRectF& x, const QString& alan) {
        report::Element e = report::TotalEl(x.left(), 0.8 + i * satir, x.width(), satir, ListReportBuilder::grandTotal(alan));
        e.name = alan + QStringLiteral("_TOPLAM");
        r.pageFooter.add(e);
    };
    // Each balance is alacak minus borç over the grand totals, drawn across both money columns.
    // The formatted zero is passed to BakiyeMetni as its second argument.
    const auto bakiye = [&](int i, const QString& ad, const QString& b, const QString& a) {
        r.pageFooter.add(report::Named(
            report::Expr(borc.left(), 0.8 + i * satir, alacak.right() - borc.left(), satir,
                         [b, a](const report::RenderContext& c) {
                             return QVariant(BakiyeMetni(c.total(ListReportBuilder::grandTotal(a)) -
                                                             c.total(ListReportBuilder::grandTotal(b)),
                                                         FormatMoney(0, MoneyDisplayFormat())));
                         },
                         {}, Qt::AlignRight | Qt::AlignVCenter),
            ad));
    };
    baslik(0, QStringLiteral("Toplam(TL)"));
    toplam(0, borc, QStringLiteral("BORC"));
    toplam(0, alacak, QStringLiteral("ALACAK"));
    baslik(1, QStringLiteral("Toplam($)"));
    toplam(1, borc, QStringLiteral("BORC_USD"));
    toplam(1, alacak, QStringLiteral("ALACAK_USD"));
    baslik(2, QStringLiteral("Bakiye"));
    bakiye(2, QStringLiteral("BAKIYE_TL"), QStringLiteral("BORC"), QStringLiteral("ALACAK"));
    baslik(3, QStringLiteral("Bakiye($)"));
    bakiye(3, QStringLiteral("BAKIYE_USD"), QStringLiteral("BORC_USD"), QStringLiteral("ALACAK_USD"));
}

} // namespace

report::Report BankaHrkRaporu(const Db& db, const BankaKriter& k, const ReportMenuEnv& env, const QString& order)
{
    // Both hashes are read once, before the print, and held in shared_ptrs. Every per-row lambda
    // captures the pointer and reads the same hash without copying it.
    const auto acilis = std::make_shared<QHash<QString, BankaToplam>>(BankaAcilislari(db, k));
    const auto gruplar = std::make_shared<QHash<QString, BankaToplam>>(BankaGrupToplamlari(db, k));
    QVariantMap binds;
    // Each account's rows together, in the list's order: the running balance starts again at each account.
    const QString sira = order.isEmpty() ? BankaSiralamalari().first().second : order;
    const QString sql = BankaHrkSql(k,
                                    QStringLiteral("ORDER BY BANKHRKA.BANKA_KOD,BANKHRKA.HESAP_NO,") +
                                        sira.mid(QStringLiteral("ORDER BY ").size()),
                                    &binds);
    // If only one end is set, the other prints as an empty date, leaving one side of the '-'
    // blank. "Tümü" is printed only when neither end is set.
    const QString aralik = (k.bas.isValid() || k.son.isValid())
                               ? k.bas.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
                                     k.son.toString(QStringLiteral("dd.MM.yyyy"))
                               : QStringLiteral("Tümü");
    report::ListReportBuilder b(QStringLiteral("BANKA HAREKETLERİ KARTLARI LİSTESİ"));
    FirmaBasligi(env, b);
    const auto hesap = [](const report::RenderContext& c) {
        return anahtar(c.value(QStringLiteral("BANKA_KOD")), c.value(QStringLiteral("HESAP_NO")));
    };
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(QStringLiteral("Hareket Tarih Aralığı : ") + aralik)
        .text(QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), 22)
        .number(QStringLiteral("HRK_NO"), QStringLiteral("Hrk.No"), 12)
        .date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))
        .text(QStringLiteral("ISLEM_TIPI"), QStringLiteral("İşlem Tipi"), 22)
        .text(QStringLiteral("HESAP_NO"), QStringLiteral("Hesap No"), 20)
        .text(QStringLiteral("HESAP_TURU"), QStringLiteral("Hesap Türü"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 26)
        .money(QStringLiteral("BORC"), QStringLiteral("Borç"), 22)
        .money(QStringLiteral("ALACAK"), QStringLiteral("Alacak"), 22)
        .money(QStringLiteral("BORC_DVZ"), QStringLiteral("Borç Dvz."), 18, false)
        .money(QStringLiteral("ALACAK_DVZ"), QStringLiteral("Alacak Dvz"), 18, false)
        .text(QStringLiteral("DOVIZ_KODU"), QStringLiteral("Dvz"), 8)
        .computed(QStringLiteral("KALAN"), QStringLiteral("Grup Bak."), 20,
                  [gruplar](const report::RenderContext& c) {
                      // Key of bank, account and counter account, matching BankaGrupToplamlari's
                      // three-part key. A row with no matching entry gets a default BankaToplam.
                      return QVariant(gruplar->value(anahtar(c.value(QStringLiteral("BANKA_KOD")),
                                                             c.value(QStringLiteral("HESAP_NO")),
                                                             c.value(QStringLiteral("CARI_KOD"))))
                                          .kalan());
                  },
                  MoneyDisplayFormat(), Qt::AlignRight)
        .runningBalance(
            QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 26,
            [](const report::RenderContext& c) {
                // Each row moves the running balance by alacak minus borç. It starts from the
                // account's opening in acilis, keyed by bank and account only, and restarts at
                // each "Grup1" group.
                return c.num(QStringLiteral("ALACAK")) - c.num(QStringLiteral("BORC"));
            },
            [acilis, hesap](const report::RenderContext& c) { return acilis->value(hesap(c)).kalan(); },
            QStringLiteral("Grup1"), [](const QVariant& v) { return BakiyeMetni(v.toDouble(), QStringLiteral("---   ")); })
        .groupBy(
            QStringLiteral("HESAP_ANAHTARI"),
            [acilis, hesap](const report::RenderContext& c) {
                // The group heading repeats the account's opening as "Devir". It uses the same
                // two-part key as the running balance's start.
                return c.str(QStringLiteral("BANKA_ADI")) + QStringLiteral("  ") + c.str(QStringLiteral("HESAP_NO")) +
                       QStringLiteral("   Devir : ") +
                       BakiyeMetni(acilis->value(hesap(c)).kalan(), QStringLiteral("---   "));
            },
            [](const report::RenderContext&) { return QStringLiteral("Hesap Toplamı"); });
    report::Report r = b.build();
    // The footer is added after build() because it reads the detail band's laid-out cells to place
    // itself.
    BankaAltBilgisi(r);
    return r;
}

// ---------------------------------------------------------------------------

TFormBankSor::TFormBankSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Banka İşlemleri Sorgusu"), parent), m_db(env.ctx->Database1)
{
    // The first entries of LCBanka and LCHesap have empty data, which readControls passes on as
    // "no bank" and "no account".
    setObjectName(QStringLiteral("FormBankSor"));
    auto* form = new QFormLayout(body());
    LCGrup = CariGrupKutusu(this, form, env);
    LCBanka = new QComboBox(this);
    LCBanka->setObjectName(QStringLiteral("LCBanka"));
    LCBanka->addItem(QString(), QString());
    if (env.datm)
        for (const auto& [kod, ad] : env.datm->Bankalar())
            LCBanka->addItem(kod + QStringLiteral(" - ") + ad, kod);
    CariAraligi(this, form, env, QStringLiteral("Cari"), &EditCari1, &EditCari2);
    form->addRow(QStringLiteral("Banka"), LCBanka);
    BackspaceBosaltir(this, {LCBanka});
    LCHesap = new QComboBox(this);
    LCHesap->setObjectName(QStringLiteral("LCHesap"));
    LCHesap->addItem(QString(), QString());
    form->addRow(QStringLiteral("Hesap No"), LCHesap);
    RGHesapTuru = new QComboBox(this);
    RGHesapTuru->setObjectName(QStringLiteral("RGHesapTuru"));
    RGHesapTuru->addItems({QStringLiteral("Tümü"), QStringLiteral("1.Ticari Hesap"), QStringLiteral("2.Kredi Hesabı"),
                           QStringLiteral("3.Dövizli Hesap"), QStringLiteral("4.Dövizli Kredili Hesap"),
                           QStringLiteral("5.Geçici Kredi Kartı Hesabı"),
                           QStringLiteral("6.Kredi Kartı Komisyon Hesabı")});
    form->addRow(QStringLiteral("Banka Hesap Türü"), RGHesapTuru);
    EditTrh1 = report::MakeDateEdit(this, QStringLiteral("EditTrh1"));
    EditTrh2 = report::MakeDateEdit(this, QStringLiteral("EditTrh2"));
    auto* trh = new QHBoxLayout;
    trh->addWidget(EditTrh1);
    trh->addWidget(EditTrh2);
    form->addRow(QStringLiteral("Tarih"), trh);
    RGHareketTipi = new QComboBox(this);
    RGHareketTipi->setObjectName(QStringLiteral("RGHareketTipi"));
    RGHareketTipi->addItems({QStringLiteral("Tümü"), QStringLiteral("Banka-Kasa İşlemleri"),
                             QStringLiteral("Banka Virman"), QStringLiteral("Gelen Havaleler"),
                             QStringLiteral("Gönderilen Havaleler"), QStringLiteral("Açılış"),
                             QStringLiteral("Diğer Banka İşlemleri")});
    form->addRow(QStringLiteral("Hareket Tipi"), RGHareketTipi);
    // Choosing a bank refills the account list. Guarded wraps the slot; its handling is in
    // FormGuard.
    connect(LCBanka, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormBankSor::LCBankaChange));
}

// Any earlier accounts are dropped first. With no bank chosen or no valid connection, only the
// blank entry remains.
void TFormBankSor::LCBankaChange()
{
    LCHesap->clear();
    LCHesap->addItem(QString(), QString());
    const QString banka = LCBanka->currentData().toString();
    if (banka.isEmpty() || !m_db.isValid())
        return;
    Query q(m_db, QStringLiteral("SELECT HESAP_NO, HESAP_ADI FROM BANKAYR WHERE BANKA_KOD=:BANKA_KOD ORDER BY HESAP_NO"));
    q.bind(QStringLiteral("BANKA_KOD"), banka);
    q.exec();
    while (q.next())
        LCHesap->addItem(q.str(QStringLiteral("HESAP_NO")) + QStringLiteral(" ") + q.str(QStringLiteral("HESAP_ADI")),
                         q.str(QStringLiteral("HESAP_NO")));
}

// Date texts are passed through MaskedDateText only when the edit holds a valid date, otherwise as
// typed. The same parse BankaKriterOku does is then run here. KriterHatasi reports a bad span, and
// the dialog is refused by returning false.
bool TFormBankSor::readControls(TSorgu& s)
{
    s.SorguSec1 = LCGrup->currentData().toString();
    s.str1 = EditCari1->text().trimmed();
    s.str2 = EditCari2->text().trimmed();
    s.str3 = LCHesap->currentData().toString();
    s.SorguSecLInt1 = RGHesapTuru->currentIndex();
    s.SorguSecStr = LCBanka->currentData().toString();
    s.SorguStrA = report::DateEditValid(EditTrh1) ? MaskedDateText(EditTrh1->text()) : EditTrh1->text();
    s.SorguStrB = report::DateEditValid(EditTrh2) ? MaskedDateText(EditTrh2->text()) : EditTrh2->text();
    s.SorguSecLInt = RGHareketTipi->currentIndex();
    QDate a, b;
    QString hata;
    return !KriterHatasi(TarihAraligiOku(s.SorguStrA, s.SorguStrB, &a, &b, &hata), hata);
}

// One static TSorgu lives for the whole program and is handed to RunCriteria on every call, beside
// the caller's sorgu.
void BankaHrkSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormBankSor(env, r, env.menu); });
}

// Returns null when the criteria do not parse; BankaHrkListele then opens nothing. The list's
// statement carries no ORDER BY of its own, because setQuery is given the orders and their default
// index 0.
std::unique_ptr<TFormBankList> BankaHrkListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    BankaKriter k;
    QString hata;
    if (KriterHatasi(BankaKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormBankList>(db, QStringLiteral("Banka Hareketleri  Listesi"), env.menu);
    f->setObjectName(QStringLiteral("FormBankList"));
    QVariantMap binds;
    const QString sql = BankaHrkSql(k, {}, &binds);
    report::ListQuery q(QStringList{sql});
    q.conditions({}, binds);
    f->setQuery(q, BankaSiralamalari(), 0);
    SetSayiBicimleri(*f->model(), {{QStringLiteral("KUR_DVZ"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*f->model(), {QStringLiteral("BORDRONO"), QStringLiteral("FIS_NO"), QStringLiteral("HRK_NO"),
                                  QStringLiteral("KDV"), QStringLiteral("KUR_BAZ"), QStringLiteral("MIKTAR"),
                                  QStringLiteral("PORTFOYNO"), QStringLiteral("REF_NO"), QStringLiteral("SIRANO")});
    SetTutarAlanlari(*f->model(), {QStringLiteral("ALACAK_DVZ"), QStringLiteral("ALACAK_USD"),
                                   QStringLiteral("ALACAK_USD_1"), QStringLiteral("BAKIYE"),
                                   QStringLiteral("BORC_DVZ"), QStringLiteral("BORC_USD"),
                                   QStringLiteral("BORC_USD_1"), QStringLiteral("ALACAK"),
                                   QStringLiteral("ALACAK_DVZ"), QStringLiteral("BORC"), QStringLiteral("BORC_DVZ")});
    f->setOrderKeys({QStringLiteral("HRK_NO"), QStringLiteral("SIRANO")});
    // A span of dates leaves out every movement without a date. Read in date
    // order with no other condition, a span walks the date's index whatever
    // its days; a bank, an account, a group, a kind or a span of codes beside
    // it may ask for another way in by its value, and is planned for it.
    if (k.bas.isValid() || k.son.isValid()) {
        // Movements without a date are already left out by the span, so TARIH is marked as never
        // null in this list.
        f->model()->setNeverNull({QStringLiteral("TARIH")});
        const bool yalnizTarih = k.grup.isEmpty() && k.cariBas.isEmpty() && k.cariSon.isEmpty()
            && k.hesapNo.isEmpty() && k.bankaKod.isEmpty() && !(k.hesapTuru >= 1 && k.hesapTuru <= 6)
            && BankaHareketHarfi(k.hareketTipi).isEmpty();
        if (yalnizTarih)
            f->model()->setSamePlanWhenLeading({QStringLiteral("TARIH")});
    }
    f->setCaptions({QStringLiteral("Hrk.No"), QStringLiteral("Sıra"), QStringLiteral("Tarih"),
                    QStringLiteral("İşlem Tipi"), QStringLiteral("Banka Kodu"), QStringLiteral("Banka"),
                    QStringLiteral("Hesap No"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
                    QStringLiteral("Bakiye"), QStringLiteral("Alacak $"), QStringLiteral("Alacak Dvz"),
                    QStringLiteral("Borç $"), QStringLiteral("Borç Dvz"), QStringLiteral("Döviz"),
                    QStringLiteral("İşl.CariKodu"), QStringLiteral("Cari Adı"), QStringLiteral("Hesap Türü"),
                    QStringLiteral("Açıklama"), QStringLiteral("Ç/S Bordro No"), QStringLiteral("Pörtföy No"),
                    QStringLiteral("Ç/Senet"), QStringLiteral("Belge No"), QStringLiteral("Cari Grup Kodu"),
                    QStringLiteral("Valör")});
    f->hideFields({QStringLiteral("HESAP_ANAHTARI")}); // the account's key the print groups by
    // Column 9 is BAKIYE in the statement's column order, counting HRK_NO as 0.
    f->Grid->setItemDelegateForColumn(9, new BakiyeDelegate(QStringLiteral("-"), f->Grid));
    // The line number only settles the order: the grid does not show it.
    const auto siraGizli = [g = f->Grid] { g->setColumnHidden(1, true); };
    // Column 1 is SIRANO. It is hidden now and again each time the list opens.
    siraGizli();
    QObject::connect(f.get(), &report::TListeForm::listOpened, f->Grid, siraGizli); // unguarded: ui only
    // The footer's sums come from the server over the whole list, whatever the grid has read.
    f->footer = [k] {
        return report::TListeForm::FooterRead([k](const Db& own) {
            const BankaListeToplami t = BankaListeToplamlari(own, k);
            return QStringLiteral("Kayıt : %1    Alacak : %2    Borç : %3    Bakiye : %4")
                .arg(t.sayi)
                .arg(FormatMoney(t.alacak, MoneyDisplayFormat()), FormatMoney(t.borc, MoneyDisplayFormat()),
                     BakiyeMetni(t.alacak - t.borc, QStringLiteral("-")));
        });
    };
    ReportMenuEnv e = env;
    report::TListeForm* form = f.get();
    // The print reads the form's current order line when it is built, so it follows whatever order
    // the grid is showing. The environment and criteria are copies taken when the list opens.
    f->reportBuilder = [db, k, e, form] { return BankaHrkRaporu(db, k, e, form->orderLine()); };
    return f;
}

void BankaHrkListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // With a null form (bad criteria) nothing runs. Otherwise RunList is given the "no movements"
    // text for an empty result.
    auto f = BankaHrkListesi(env, sorgu);
    if (f)
        report::RunList(*f, kBosMesajBanka);
}

} // namespace tornaly::reports
