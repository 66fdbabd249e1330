/*
 * Builds the account list from a query record: the record is read into criteria, the criteria
 * become SQL conditions, and the conditions go into a SELECT whose correlated subqueries sum each
 * account's movements. For printing, that SELECT is wrapped with a balance filter, and it feeds
 * three prints: the list, the payment plan and the reconciliation letter. TSorCariDlg fills the
 * record, CariSorgula runs that dialog, and CariListesi or CariListele parse the record and open
 * TFormCariList. The form keeps the parsed criteria, and each button reads the filter, minimum and
 * order from the form's controls at the moment it is clicked.
 */
#include "reports/accounts/CariList.h"
#include "util/GunSiniri.h"
#include "aftersales/sms/SmsForm.h"

#include "accounts/cards/brcari2.h"
#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/horLabelsr1.h"
#include "report/ListReport.h"
#include "sql/TutarAlanlari.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

namespace tornaly::reports {

namespace {
// CariListele hands this text to report::RunList as the message for a query that finds no
// accounts.
const QString kBosMesajCari = QStringLiteral("Verilen Sorguya Ait Cari Bilgisi Yok");
// Amounts within half a cent of zero count as no balance.
const QString kBakiyeSql = QStringLiteral("(COALESCE(X.TOPALA,0)-COALESCE(X.TOPBORC,0))");

// Formats as zero-padded day and month plus a four-digit year, separated by dots; the
// reconciliation letter prints this text.
QString tarihMetni(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// Always starts from a default-constructed record, so no field from an earlier read survives into
// this one.
bool CariListeKriterOku(const TSorgu& s, CariListeKriter* k, QString* hata)
{
    *k = CariListeKriter();
    // The hidden groups are set before the accepted check, so every path, including an unaccepted
    // record, still hides them.
    k->gizliGruplar = OturumGizliGruplari();
    // An unaccepted record means no limits: it keeps the defaults plus the hidden groups and
    // reports success, because there is no date text to check.
    if (!s.accepted())
        return true;
    k->grup = s.SorguSec1.str().trimmed();
    k->kodBas = s.SorguStrA;
    k->kodSon = s.SorguStrB;
    // The six short strings pair up as start and end of the three special codes: str1/str2 for
    // code 1, str3/str4 for code 2, str5/str6 for code 3. That is why index 2*i is the start and
    // 2*i+1 is the end.
    const ShortStr* ozel[6] = {&s.str1, &s.str2, &s.str3, &s.str4, &s.str5, &s.str6};
    for (int i = 0; i < 3; ++i) {
        k->ozelBas[i] = ozel[2 * i]->str().trimmed();
        k->ozelSon[i] = ozel[2 * i + 1]->str().trimmed();
    }
    k->temsilci = s.str7;
    k->il = s.str1a;
    k->ilce = s.str2a;
    // Only the balance date can fail. On a text TarihOku rejects, the result is false and hata
    // carries the message, while the fields already set stay in k.
    return TarihOku(s.SorguStrY, &k->bakiyeTarihi, hata);
}

// Every criterion maps to a condition on a CARI column. CariListeSql later appends c.sql() after
// "WHERE 1=1" and takes the values from c.binds().
Kosullar CariListeKosullari(const CariListeKriter& k)
{
    Kosullar c;
    c.esit(QStringLiteral("CARI.CARI_GRP_KOD"), k.grup);
    c.aralik(QStringLiteral("CARI.CARI_KOD"), k.kodBas, k.kodSon);
    for (int i = 0; i < 3; ++i)
        c.aralik(QStringLiteral("CARI.OZEL_KOD_%1").arg(i + 1), k.ozelBas[i], k.ozelSon[i]);
    c.esit(QStringLiteral("CARI.PER_KOD"), k.temsilci);
    c.esit(QStringLiteral("CARI.ILI"), k.il);
    c.esit(QStringLiteral("CARI.SEMT"), k.ilce);
    // The hidden groups limit the group column on top of any single group chosen above.
    c.gizliGruplar(QStringLiteral("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// Replaces *binds with the condition values, then adds BAKIYE_TRH when there is a balance date.
// The order text is appended verbatim, so an empty order gives no ORDER BY; the form and
// CariListeBaskiSql both pass an empty one and order elsewhere.
QString CariListeSql(const CariListeKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = CariListeKosullari(k);
    *binds = c.binds();
    // The sums read the account's own movements through its index, so a page
    // of accounts costs the same however long the ledger is.
    QString tarih;
    // With a balance date, only movements before the bound GunSonuSiniri gives for that day are
    // summed. Debit and credit share the same condition text and bind, so both cover the same
    // period. The last-sale and last-collection dates ignore this bound.
    if (k.bakiyeTarihi.isValid()) {
        tarih = QStringLiteral(" AND H.TARIH<:BAKIYE_TRH");
        binds->insert(QStringLiteral("BAKIYE_TRH"), GunSonuSiniri(k.bakiyeTarihi));
    }
    // This is the shared FROM/WHERE of every correlated subquery, tying each one to the outer CARI
    // row. An account without movements gets NULL sums, which is why kBakiyeSql wraps them in
    // COALESCE. SON_SAT takes the latest movement of kinds S or C, and SON_AL the latest credit
    // movement of the listed kinds.
    const QString hesap = QStringLiteral(" FROM CARIHRK H WHERE H.CARI_KOD=CARI.CARI_KOD");
    // A birth date less than a hundred days after the base date is no date.
    // The bound is written in the text, not bound: a bound value compared as
    // a range would have PostgreSQL plan the list anew at every opening.
    return QStringLiteral("SELECT CARI.CARI_KOD, CARI.FIRMA_ADI, CARI.TEL1,") +
           QStringLiteral(" (SELECT SUM(H.BORC)") + hesap + tarih + QStringLiteral(") AS TOPBORC,") +
           QStringLiteral(" (SELECT SUM(H.ALACAK)") + hesap + tarih + QStringLiteral(") AS TOPALA,") +
           QStringLiteral(" CARI.ILI, CARI.SEMT,") + QStringLiteral(" (SELECT MAX(H.TARIH)") + hesap +
           QStringLiteral(" AND H.CRHRK_TUR IN ('S','C')) AS SON_SAT,") + QStringLiteral(" (SELECT MAX(H.TARIH)") +
           hesap + QStringLiteral(" AND H.CRHRK_TUR IN ('N','Ç','E','D','K','G') AND H.ALACAK>0) AS SON_AL,") +
           QStringLiteral(" CARI.YETKILI_ADI, CARI.YETKILI_SOYAD, CARI.ADRES_1, CARI.ADRES_2, CARI.PK, CARI.ULKE,"
                          " CARI.TEL2, CARI.TEL3, CARI.TEL4, CARI.FAKS, CARI.EMAIL, CARI.VD, CARI.VN,"
                          " CARI.CARI_GRP_KOD, CARI.RISK_LIMITI, CARI.VADEGUN, CARI.ACIKLAMA, CARI.URL,"
                          " CARI.MESLEK_KOD, CARI.KIMLIKNO, CARI.CINSIYET,"
                          " CASE WHEN CARI.DOGUM_TRH>='1900-04-09' THEN CARI.DOGUM_TRH END AS DOGUM_TRH,"
                          " CARI.BANKA_1, CARI.BANKA_2, CARI.SERMAYE, CARI.TEMINAT_1, CARI.TEMINAT_2,"
                          " CARI.TEM_BANK_1, CARI.TEM_BANK_2"
                          " FROM CARI WHERE 1=1") +
           c.sql() + QLatin1Char(' ') + order;
}

// Each pair is a caption shown by the form plus its ORDER BY text. The position in this list is
// the index used by siralamaSatiri, siralamaAdi and siraIndeksi. CARI_KOD comes last, so equal
// names or equal places are settled by code.
QList<QPair<QString, QString>> CariListeSiralamalari()
{
    return {{QStringLiteral("Cari Kodu"), QStringLiteral("ORDER BY CARI.CARI_KOD")},
            {QStringLiteral("Firma Adı"), QStringLiteral("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE,CARI.CARI_KOD")},
            {QStringLiteral("İl/İlçe"), QStringLiteral("ORDER BY CARI.ILI,CARI.SEMT,CARI.CARI_KOD")}};
}

// The position of each choice is the filter number handled by CariListeBaskiSql's switch: 0 is the
// default case, 1 to 4 are the balance and movement cases. CBFiltreChange and OdemePlaniRaporu
// also test these numbers.
QStringList CariListeFiltreleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Bakiyesi Olanlar"), QStringLiteral("Hareketi Olanlar"),
            QStringLiteral("Borç Bakiyesi Olanlar"), QStringLiteral("Alacak Bakiyesi Olanlar")};
}

// The list SELECT becomes derived table X, so the outer WHERE can test the TOPBORC and TOPALA
// aliases, which the inner query's own WHERE could not use. The inner query gets no order; the
// order goes on the outer one.
QString CariListeBaskiSql(const CariListeKriter& k, int filtre, double minimum, const QString& order,
                          QVariantMap* binds)
{
    // The inner call fills the condition binds first; MIN_BAKIYE is then added to the same map.
    const QString ic = CariListeSql(k, {}, binds);
    QString where = QStringLiteral(" WHERE 1=1");
    const QString abs = QStringLiteral("ABS") + kBakiyeSql;
    // The bind is added for every filter and removed again in the default case, so filter 0, or
    // any unknown number, leaves no bind that the text does not use.
    binds->insert(QStringLiteral("MIN_BAKIYE"), minimum);
    switch (filtre) {
    // This keeps rows whose balance size reaches the minimum. Example: credits 150 and debits 400
    // give -250, whose absolute value 250 passes a minimum of 200.
    case 1: where += QStringLiteral(" AND ") + abs + QStringLiteral(">=:MIN_BAKIYE"); break;
    // Debits of 100 or more, otherwise credits of the minimum (an account without movements only with a minimum of 0).
    case 2:
        where += QStringLiteral(" AND (COALESCE(X.TOPBORC,0)>=100 OR COALESCE(X.TOPALA,0)>=:MIN_BAKIYE)");
        break;
    // The debit side needs the signed balance below -0.005. Example: credits 100 and debits
    // 100.004 give -0.004, which is neither side, so the row is left out of both filter 3 and
    // filter 4.
    case 3: where += QStringLiteral(" AND ") + kBakiyeSql + QStringLiteral("<-0.005 AND ") + abs +
                     QStringLiteral(">=:MIN_BAKIYE");
        break;
    case 4: where += QStringLiteral(" AND ") + kBakiyeSql + QStringLiteral(">0.005 AND ") + abs +
                     QStringLiteral(">=:MIN_BAKIYE");
        break;
    // This default case covers filter 0 and any number outside 1 to 4: no condition is added.
    default: binds->remove(QStringLiteral("MIN_BAKIYE")); break;
    }
    // The inner query returns CARI_KOD, FIRMA_ADI, ILI and SEMT under their own names, so the
    // order can be moved onto X. Example: "ORDER BY CARI.ILI,CARI.SEMT,CARI.CARI_KOD" becomes
    // "ORDER BY X.ILI,X.SEMT,X.CARI_KOD".
    QString sirala = order;
    sirala.replace(QStringLiteral("CARI."), QStringLiteral("X."));
    // Three columns are added. BAKIYE is the unsigned balance. BATIP is A for the credit side, B
    // for the debit side and '-' near zero. BAKIYE_AB is the signed credit-minus-debit amount that
    // the closing totals sum.
    return QStringLiteral("SELECT X.*, ") + abs + QStringLiteral(" AS BAKIYE, CASE WHEN ") + kBakiyeSql +
           QStringLiteral(">0.005 THEN 'A' WHEN ") + kBakiyeSql +
           QStringLiteral("<-0.005 THEN 'B' ELSE '-' END AS BATIP, ") + kBakiyeSql +
           QStringLiteral(" AS BAKIYE_AB FROM (") + ic + QStringLiteral(") X") + where + QLatin1Char(' ') + sirala;
}

namespace {
// An index outside the list falls back to the first entry (code order), using QList::value's
// default.
QString siralamaSatiri(int siralama)
{
    const auto s = CariListeSiralamalari();
    return s.value(siralama, s.first()).second;
}
// A line of the printed list's closing band: the caption and the sum of `field`.
report::Element& kapanisSatiri(report::Report& r, const QString& baslik, const QString& field, const QString& ad)
{
    // The aggregate is named from the field, and the total element finds its sum through that
    // name.
    report::Aggregate a;
    a.name = QStringLiteral("KAPANIS_") + field;
    a.field = field;
    r.aggregates.append(a);
    // Each call places its row at the band's current height and then grows the band by 6. On a
    // band of height h, three calls put their rows at h, h+6 and h+12.
    const double y = r.summary.height;
    r.summary.height += 6;
    r.summary.add(report::Bold(report::Label(0, y, 60, 5, baslik)));
    report::Element e = report::TotalEl(60, y, 40, 5, a.name);
    e.name = ad;
    // Returns the element as stored in the band, so the caller can still change it, as
    // CariListeRaporu does for the balance display.
    return r.summary.add(e);
}
// Same fallback as siralamaSatiri, but returns the caption instead of the ORDER BY text.
QString siralamaAdi(int siralama)
{
    const auto s = CariListeSiralamalari();
    return s.value(siralama, s.first()).first;
}
} // namespace

// Uses the same filter, minimum and order as the form. Asking for the last-invoice dates also
// turns the page to landscape, because two more date columns are added.
report::Report CariListeRaporu(const Db& db, const CariListeKriter& k, int filtre, double minimum, int siralama,
                               bool sonFatura, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = CariListeBaskiSql(k, filtre, minimum, siralamaSatiri(siralama), &binds);
    report::ListReportBuilder b(QStringLiteral("Cari Hesap Listesi"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape(sonFatura)
        .subtitle(siralamaAdi(siralama) + QStringLiteral(" Sıralı"))
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 50)
        .text(QStringLiteral("TEL1"), QStringLiteral("Telefonu"), 24)
        .money(QStringLiteral("TOPBORC"), QStringLiteral("Borç"), 24)
        .money(QStringLiteral("TOPALA"), QStringLiteral("Alacak"), 24)
        .money(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 24, false)
        .text(QStringLiteral("BATIP"), QStringLiteral("Drm"), 8)
        .computed(QStringLiteral("IL_ILCE"), QStringLiteral("İl/İlçe"), 30, [](const report::RenderContext& c) {
            // Shows the city alone when the district is empty; otherwise shows "city/district".
            const QString ilce = c.str(QStringLiteral("SEMT"));
            return QVariant(ilce.isEmpty() ? c.str(QStringLiteral("ILI")) : c.str(QStringLiteral("ILI")) + QLatin1Char('/') + ilce);
        });
    // The two date columns are added only under the same flag that made the page landscape.
    if (sonFatura)
        b.date(QStringLiteral("SON_SAT"), QStringLiteral("Son Sat.Fat."), 20)
            .date(QStringLiteral("SON_AL"), QStringLiteral("Son Tahsilat"), 20);
    report::Report r = b.build();
    // Rewrites the text of every page-number element the builder put in the page header.
    for (report::Element& e : r.pageHeader.elements)
        if (e.kind == report::ElementKind::PageNumber)
            e.text = QStringLiteral("Sayfa : {PAGE}");
    // The closing band: the printed rows' credits, debits and their balance.
    kapanisSatiri(r, QStringLiteral("Toplam Alacak :"), QStringLiteral("TOPALA"), QStringLiteral("ToplamAlacak"));
    kapanisSatiri(r, QStringLiteral("Toplam Borç   :"), QStringLiteral("TOPBORC"), QStringLiteral("ToplamBorc"));
    // The balance total sums the signed BAKIYE_AB, so credit and debit accounts offset each other.
    // Its display passes the total and the text "---   " to BakiyeMetni.
    kapanisSatiri(r, QStringLiteral("Toplam Bakiye :"), QStringLiteral("BAKIYE_AB"), QStringLiteral("ToplamBakiye"))
        .display = [](const QVariant& v) { return BakiyeMetni(v.toDouble(), QStringLiteral("---   ")); };
    return r;
}

// The subtitle names the debit side only for filter 3, and the credit side for any other filter.
// The form enables this print only for filters 3 and 4.
report::Report OdemePlaniRaporu(const Db& db, const CariListeKriter& k, int filtre, double minimum, int siralama,
                                const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = CariListeBaskiSql(k, filtre, minimum, siralamaSatiri(siralama), &binds);
    report::ListReportBuilder b(QStringLiteral("Ödeme Planı"));
    FirmaBasligi(env, b);
    // Returns an empty string for every row, so the three payment columns print empty.
    const auto bos = [](const report::RenderContext&) { return QVariant(QStringLiteral("")); };
    b.source(report::QuerySource(db, sql, binds))
        .subtitle((filtre == 3 ? QStringLiteral("Borç Bakiyeleri") : QStringLiteral("Alacak Bakiyeleri")) +
                  QStringLiteral("    ") + siralamaAdi(siralama) + QStringLiteral(" Sıralı"))
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 48)
        .text(QStringLiteral("TEL1"), QStringLiteral("Telefonu"), 22)
        // The balance without its sign: the heading names its side.
        .money(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 24, false)
        .computed(QStringLiteral("NAKIT"), QStringLiteral("Nakit"), 20, bos)
        .computed(QStringLiteral("CEKSENET"), QStringLiteral("Çek/Senet"), 20, bos)
        .computed(QStringLiteral("KREDI"), QStringLiteral("Kredi"), 20, bos);
    report::Report r = b.build();
    // The closing balance: credit minus debit of the printed rows.
    kapanisSatiri(r, QStringLiteral("Toplam Bakiye :"), QStringLiteral("BAKIYE_AB"), QStringLiteral("ToplamBakiye"));
    return r;
}

// Filter 0 with minimum 0 means every account the criteria match gets a letter, whatever its
// balance.
report::Report MutabakatMektubu(const Db& db, const CariListeKriter& k, int siralama, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = CariListeBaskiSql(k, 0, 0, siralamaSatiri(siralama), &binds);
    // The date text is computed once for all letters: the balance date when one is set, otherwise
    // the server's current date.
    const QString tarih =
        k.bakiyeTarihi.isValid() ? tarihMetni(k.bakiyeTarihi) : tarihMetni(ServerNow(db).date());
    report::Report r;
    r.name = QStringLiteral("QRMutabakat");
    r.title = QStringLiteral("Mutabakat Mektubu");
    r.source = report::QuerySource(db, sql, binds);
    r.font.pointSize = 10;
    report::Band& d = r.detail;
    d.height = 250;
    // Each account's 250-high detail band starts a new page, so each letter fills its own page.
    d.newPageBefore = true;
    using namespace report;
    // Returns an expression that reads column f of each row as text.
    const auto alan = [](const char* f) {
        const QString name = QString::fromLatin1(f);
        return [name](const RenderContext& c) { return QVariant(c.str(name)); };
    };
    // The firm heading is printed only when env.datm is set.
    if (env.datm)
        d.add(Bold(Label(0, 0, 120, 6, env.datm->FirmaBaslik())));
    d.add(Sized(Bold(Named(Label(0, 12, 180, 8, QStringLiteral("Mutabakat Mektubu"), Qt::AlignCenter),
                           QStringLiteral("Baslik"))),
                14));
    d.add(Label(0, 26, 20, 5, QStringLiteral("Sayın")));
    d.add(Bold(Named(Expr(0, 32, 120, 5, alan("FIRMA_ADI")), QStringLiteral("FIRMA_ADI"))));
    d.add(Expr(0, 37, 120, 5, alan("ADRES_1")));
    d.add(Expr(0, 42, 120, 5, alan("ADRES_2")));
    d.add(Expr(0, 47, 120, 5, [](const RenderContext& c) {
        return QVariant(c.str(QStringLiteral("SEMT")) + QStringLiteral("  ") + c.str(QStringLiteral("ILI")));
    }));
    d.add(Expr(0, 52, 120, 5, [](const RenderContext& c) {
        return QVariant(QStringLiteral("Telefon  :") + c.str(QStringLiteral("TEL1")));
    }));
    d.add(Expr(0, 57, 120, 5, [](const RenderContext& c) {
        return QVariant(QStringLiteral("Faks      :") + c.str(QStringLiteral("FAKS")));
    }));
    d.add(PrintDateEl(120, 26, 60, 5, QStringLiteral("Tarih : {DATE}")));
    d.add(Named(Expr(120, 32, 60, 5, alan("CARI_KOD"), {}, Qt::AlignRight | Qt::AlignVCenter),
                QStringLiteral("CARI_KOD")));
    d.add(Bold(Label(0, 68, 120, 5, QStringLiteral("Özü : Hesap bakiyeniz hakkında"))));
    // The sentence joins the date, the unsigned BAKIYE in money format, and the BATIP letter.
    // Example: debits exceeding credits by 1250 give BAKIYE 1250 and letter B, so the amount is
    // followed by " TL B".
    Element metin = Expr(0, 80, 180, 12, [tarih](const RenderContext& c) {
        return QVariant(QStringLiteral("Şirketimizdeki cari hesabınız ") + tarih +
                        QStringLiteral(" tarihi itibariyle; ") +
                        FormatMoney(c.num(QStringLiteral("BAKIYE")), MoneyDisplayFormat()) + QStringLiteral(" TL ") +
                        c.str(QStringLiteral("BATIP")) + QStringLiteral(" bakiyesi vermektedir."));
    });
    // Word wrap lets the long sentence run on within the element's 180 by 12 area.
    metin.wordWrap = true;
    d.add(Named(metin, QStringLiteral("Metin")));
    d.add(Label(0, 94, 180, 5, QStringLiteral("Mutabık olup olmadığınızı bildirmenizi rica ederiz.")));
    d.add(Label(120, 106, 60, 5, QStringLiteral("Saygılarımızla,")));
    d.add(Bold(Label(0, 120, 180, 5, QStringLiteral("HATA ve UNUTMA MÜSTESNADIR"), Qt::AlignCenter)));
    // The notes sit near the foot of the 250-high band, below the signature lines.
    d.add(Label(0, 210, 180, 5,
                QStringLiteral("Not:  1. Mutabakat veya itirazınızı bir ay içinde bildirmediğiniz takdirde   "
                               "T.T.K. nun 92. maddesi ")));
    d.add(Label(0, 215, 180, 5,
                QStringLiteral("            gereğince bakiyede mutabık sayılacağınızı hatırlatırız.")));
    d.add(Label(0, 220, 180, 5,
                QStringLiteral("        2. Bakiyede mutabık olmadığınız takdirde bir hesap ekstrenizin "
                               "gönderilmesini rica ederiz. ")));
    return r;
}

// ---------------------------------------------------------------------------

TSorCariDlg::TSorCariDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Cari Hesap Bilgileri  Sorgusu"), parent), m_db(env.ctx->Database1)
{
    setObjectName(QStringLiteral("SorCariDlg"));
    auto* form = new QFormLayout(body());
    LCGrup = CariGrupKutusu(this, form, env);
    CariAraligi(this, form, env, QStringLiteral("Kod"), &EditKod1, &EditKod2);
    // The balance date; readControls stores its text in SorguStrY, which CariListeKriterOku
    // parses.
    EditTarih = report::MakeDateEdit(this, QStringLiteral("EditTarih"));
    form->addRow(QStringLiteral("Tarihli Bakiye Ver"), EditTarih);
    // Three rows of two editable combos. CBOzel[2n+j] puts the start ("a") and end ("b") of
    // special code n+1 on row n, the same pairing readControls and CariListeKriterOku use.
    for (int n = 0; n < 3; ++n) {
        auto* row = new QHBoxLayout;
        for (int j = 0; j < 2; ++j) {
            QComboBox*& cb = CBOzel[2 * n + j];
            cb = new QComboBox(this);
            cb->setObjectName(QStringLiteral("CBOzel%1%2").arg(n + 1).arg(j ? QStringLiteral("b") : QStringLiteral("a")));
            cb->setEditable(true);
            // The blank first item lets a combo carry no limit.
            cb->addItem(QString());
            // The choices come from CARIG rows whose CG_NO is the code's number, and only when
            // that table exists; otherwise the combo has just the blank item plus free typing.
            if (m_db.isValid() && m_db.dialect().tableExists(m_db, QStringLiteral("CARIG"))) {
                Query q(m_db, QStringLiteral("SELECT CG_KOD FROM CARIG WHERE CG_NO=:N ORDER BY CG_KOD"));
                q.bind(QStringLiteral("N"), n + 1);
                q.exec();
                while (q.next())
                    cb->addItem(q.value(0).toString());
            }
            row->addWidget(cb);
        }
        form->addRow(QStringLiteral("Özel Kod %1").arg(n + 1), row);
    }
    // Each item's text is the name and its data is ISCI_KOD; readControls stores the data, so the
    // blank item gives an empty code.
    LCTemsilci = new QComboBox(this);
    LCTemsilci->setObjectName(QStringLiteral("LCTemsilci"));
    LCTemsilci->addItem(QString(), QString());
    if (m_db.isValid() && m_db.dialect().tableExists(m_db, QStringLiteral("ISCIUSTA"))) {
        Query q(m_db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ") + m_db.dialect().turkishOrderExpr(QStringLiteral("ISCI_ADI")));
        q.exec();
        while (q.next())
            LCTemsilci->addItem(q.value(1).toString(), q.value(0).toString());
    }
    form->addRow(QStringLiteral("Müş.Temsilcisi"), LCTemsilci);
    // Each item's text is the city name and its data is PLAKA. readControls stores the name, and
    // LCIlChange uses the data.
    LCIl = new QComboBox(this);
    LCIl->setObjectName(QStringLiteral("LCIl"));
    LCIl->addItem(QString(), QString());
    if (m_db.isValid() && m_db.dialect().tableExists(m_db, QStringLiteral("SEHIR"))) {
        Query q(m_db, QStringLiteral("SELECT SEHIR, PLAKA FROM SEHIR ORDER BY SEHIR COLLATE TURKCE"));
        q.exec();
        while (q.next())
            LCIl->addItem(q.value(0).toString(), q.value(1).toString());
    }
    LCIlce = new QComboBox(this);
    LCIlce->setObjectName(QStringLiteral("LCIlce"));
    LCIlce->addItem(QString());
    auto* il = new QHBoxLayout;
    il->addWidget(LCIl);
    il->addWidget(LCIlce);
    form->addRow(QStringLiteral("İl / İlçe"), il);
    // The district list depends on the city, so it is rebuilt on every city change.
    connect(LCIl, &QComboBox::currentIndexChanged, this, Guarded(this, &TSorCariDlg::LCIlChange));
}

// For the blank city the data is empty, so toInt fails and the district list keeps only its blank
// item.
void TSorCariDlg::LCIlChange()
{
    // A new city clears the district and offers the city's own.
    LCIlce->clear();
    LCIlce->addItem(QString());
    bool ok = false;
    const int plaka = LCIl->currentData().toString().toInt(&ok);
    if (!ok || !m_db.isValid() || !m_db.dialect().tableExists(m_db, QStringLiteral("ILCE")))
        return;
    // Districts are the ILCE rows whose ILCE_KOD equals the selected city's PLAKA.
    Query q(m_db, QStringLiteral("SELECT ILCE_ADI FROM ILCE WHERE ILCE_KOD=:K ORDER BY ILCE_ADI COLLATE TURKCE"));
    q.bind(QStringLiteral("K"), plaka);
    q.exec();
    while (q.next())
        LCIlce->addItem(q.value(0).toString());
}

// Copies every control into the record. The result is the negation of KriterHatasi given
// TarihOku's result and message, so a date text TarihOku rejects gives false.
bool TSorCariDlg::readControls(TSorgu& s)
{
    s.SorguSec1 = LCGrup->currentData().toString();
    s.SorguStrA = EditKod1->text().trimmed();
    s.SorguStrB = EditKod2->text().trimmed();
    // A complete date goes through MaskedDateText; anything else is stored raw, so that TarihOku
    // can judge it.
    s.SorguStrY = report::DateEditValid(EditTarih) ? MaskedDateText(EditTarih->text()) : EditTarih->text();
    ShortStr* ozel[6] = {&s.str1, &s.str2, &s.str3, &s.str4, &s.str5, &s.str6};
    for (int i = 0; i < 6; ++i)
        *ozel[i] = CBOzel[i]->currentText().trimmed();
    s.str7 = LCTemsilci->currentData().toString();
    // Index 0 is the blank item, so no city chosen stores an empty string.
    s.str1a = LCIl->currentIndex() > 0 ? LCIl->currentText() : QString();
    s.str2a = LCIlce->currentText();
    QDate d;
    QString hata;
    return !KriterHatasi(TarihOku(s.SorguStrY, &d, &hata), hata);
}

// ---------------------------------------------------------------------------

namespace {
// Each account's balance and its side, from the sums the server gave.
QList<report::TListeForm::ComputedColumn> bakiyeKolonlari()
{
    // These compute the same balance and side as BAKIYE and BATIP in the print SQL, so the grid
    // and the print agree. A NULL sum converts to 0. Example: credits 300 and debits 500 give 200
    // and "B".
    return {{QStringLiteral("Bakiye"),
             [](const QSqlRecord& r) {
                 return QVariant(std::fabs(r.value(QStringLiteral("TOPALA")).toDouble() -
                                           r.value(QStringLiteral("TOPBORC")).toDouble()));
             }},
            {QStringLiteral("Durum"), [](const QSqlRecord& r) {
                 const double s =
                     r.value(QStringLiteral("TOPALA")).toDouble() - r.value(QStringLiteral("TOPBORC")).toDouble();
                 return QVariant(s > 0.005 ? QStringLiteral("A") : s < -0.005 ? QStringLiteral("B") : QStringLiteral("-"));
             }}};
}
} // namespace

// Keeps env and the criteria; every button later builds its SQL from these, not from the grid's
// query.
TFormCariList::TFormCariList(const ReportMenuEnv& env, const CariListeKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Cari Hesap Listesi"), bakiyeKolonlari(), parent),
      m_env(env), m_kriter(k)
{
    setObjectName(QStringLiteral("FormCariList"));
    // Each account's row sums its movements: the first page holds what the
    // window shows, and the rest is read as the list is scrolled.
    model()->setPageSize(CariListeSayfasi);
    QVariantMap binds;
    // The query carries no order; setQuery below gets the order choices with index 0 (code order).
    // setCaptions gives 38 captions in the same order as the 38 columns this select returns.
    report::ListQuery q(QStringList{CariListeSql(k, {}, &binds)});
    q.conditions({}, binds);
    setQuery(q, CariListeSiralamalari(), 0);
    showSortHeading(CariListeSiralamalari().first().first + QStringLiteral(" Sıralı Liste"));
    SetTutarAlanlari(*model(), {QStringLiteral("RISK_LIMITI"), QStringLiteral("TOPALA"), QStringLiteral("TOPBORC"),
                                QStringLiteral("SERMAYE"),
                                QStringLiteral("TEMINAT_1"), QStringLiteral("TEMINAT_2")});
    SetGunAlanlari(*model(), {QStringLiteral("DOGUM_TRH")});
    setOrderKeys({QStringLiteral("CARI_KOD")});
    SetTarihAlanlari(*model(), {QStringLiteral("SON_SAT"), QStringLiteral("SON_AL")});
    // Every column under a caption, in the grid and in its exports.
    setCaptions({QStringLiteral("Cari Kodu"), QStringLiteral("Cari Adı"), QStringLiteral("Telefonu"),
                 QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("İl"), QStringLiteral("İlçe"),
                 QStringLiteral("Son Sat.Fat."), QStringLiteral("Son Tahsilat"),
                 QStringLiteral("Yetkili Adı"), QStringLiteral("Yetkili Soyadı"), QStringLiteral("Adres 1"),
                 QStringLiteral("Adres 2"), QStringLiteral("Posta Kodu"), QStringLiteral("Ülke"),
                 QStringLiteral("Telefon 2"), QStringLiteral("Telefon 3"), QStringLiteral("Telefon 4"),
                 QStringLiteral("Faks"), QStringLiteral("E-Posta"), QStringLiteral("Vergi Dairesi"),
                 QStringLiteral("Vergi No"), QStringLiteral("Grup Kodu"), QStringLiteral("Risk Limiti"),
                 QStringLiteral("Vade Günü"), QStringLiteral("Açıklama"), QStringLiteral("Web Adresi"),
                 QStringLiteral("Meslek Kodu"), QStringLiteral("Kimlik No"), QStringLiteral("Cinsiyet"),
                 QStringLiteral("Doğum Tarihi"), QStringLiteral("Banka 1"), QStringLiteral("Banka 2"),
                 QStringLiteral("Sermaye"), QStringLiteral("Teminat 1"), QStringLiteral("Teminat 2"),
                 QStringLiteral("Teminat Bankası 1"), QStringLiteral("Teminat Bankası 2")});
    // Retitles the order box only when the base form has a child with that name.
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("RgSiralama")))
        box->setTitle(QStringLiteral("Sıralama Değiştirme Kriteri"));
    BtnListe->setText(QStringLiteral("Yazdır"));
    BtnExcel->setText(QStringLiteral("Excel"));
    CBFiltre = new QComboBox(this);
    CBFiltre->setObjectName(QStringLiteral("CBFiltre"));
    CBFiltre->addItems(CariListeFiltreleri());
    // The minimum starts at "0".
    EditMinBakiye = new QLineEdit(QStringLiteral("0"), this);
    EditMinBakiye->setObjectName(QStringLiteral("EditMinBakiye"));
    EditMinBakiye->setMaximumWidth(90);
    CBSonFatura = new QCheckBox(QStringLiteral("Son Fatura Tarihini Yaz"), this);
    CBSonFatura->setObjectName(QStringLiteral("CBSonFatura"));
    BtnOdemePlan = new QPushButton(QStringLiteral("Ödeme Plan"), this);
    BtnOdemePlan->setObjectName(QStringLiteral("BtnOdemePlan"));
    BtnMutabakat = new QPushButton(QStringLiteral("Mutabakat Mektubu"), this);
    BtnMutabakat->setObjectName(QStringLiteral("BtnMutabakat"));
    BtnEtiket = new QPushButton(QStringLiteral(" Adr.Etiketi"), this);
    BtnEtiket->setObjectName(QStringLiteral("BtnEtiket"));
    BtnSms = new QPushButton(QStringLiteral("SMS Gönder"), this);
    BtnSms->setObjectName(QStringLiteral("BtnSms"));
    QHBoxLayout* row = commandRow();
    row->addWidget(new QLabel(QStringLiteral("Filtre"), this));
    row->addWidget(CBFiltre);
    row->addWidget(new QLabel(QStringLiteral("Minimum Bakiye"), this));
    row->addWidget(EditMinBakiye);
    row->addWidget(CBSonFatura);
    row->addWidget(BtnOdemePlan);
    row->addWidget(BtnMutabakat);
    row->addWidget(BtnEtiket);
    row->addWidget(BtnSms);
    // Called once so the payment plan button starts in the state the initial filter (index 0,
    // disabled) calls for.
    CBFiltreChange();
    // "Yazdır" previews the list's own report with the filter.
    reportBuilder = [this] {
        // "Yazdır" refuses a minimum it cannot read before it builds the print.
        double min = 0;
        QString hata;
        // Here a text TutarOku rejects, or a NaN, becomes 0. BtnYazdirClick checks the same text
        // through minimum() before it calls this builder.
        if (!TutarOku(EditMinBakiye->text(), &min, &hata) || std::isnan(min))
            min = 0;
        // Reads the filter, order and checkbox at call time, so the print follows the controls as
        // they are now.
        return CariListeRaporu(m_env.ctx->Database1, m_kriter, CBFiltre->currentIndex(), min, siraIndeksi(),
                               CBSonFatura->isChecked(), m_env);
    };
    // Drops the base form's own links from BtnListe to this form, so a click runs only
    // BtnYazdirClick.
    disconnect(BtnListe, nullptr, this, nullptr);
    connect(BtnListe, &QPushButton::clicked, this, Guarded(this, &TFormCariList::BtnYazdirClick));
    connect(BtnOdemePlan, &QPushButton::clicked, this, Guarded(this, &TFormCariList::BtnOdemePlanClick));
    connect(BtnMutabakat, &QPushButton::clicked, this, Guarded(this, &TFormCariList::BtnMutabakatClick));
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded(this, &TFormCariList::BtnEtiketClick));
    connect(BtnSms, &QPushButton::clicked, this, Guarded(this, &TFormCariList::BtnSmsClick));
    connect(CBFiltre, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormCariList::CBFiltreChange));
}

// Returns false when KriterHatasi flags TutarOku's result; a NaN that does parse becomes 0.
bool TFormCariList::minimum(double* v) const
{
    QString hata;
    if (KriterHatasi(TutarOku(EditMinBakiye->text(), v, &hata), hata))
        return false;
    if (std::isnan(*v))
        *v = 0;
    return true;
}

// Finds the position of the grid's current order caption in CariListeSiralamalari, so the prints
// follow the grid's order. No match gives 0 (code order).
int TFormCariList::siraIndeksi() const
{
    const auto siralamalar = CariListeSiralamalari();
    for (int i = 0; i < siralamalar.size(); ++i)
        if (siralamalar[i].first == orderName())
            return i;
    return 0;
}

// Enabled only for filters 3 and 4, the one-sided balance filters whose side the payment plan's
// subtitle names.
void TFormCariList::CBFiltreChange()
{
    BtnOdemePlan->setEnabled(CBFiltre->currentIndex() >= 3);
}

// Stops on a minimum text that cannot be read, before the builder runs. The output goes wherever
// CmbCikti names.
bool TFormCariList::BtnYazdirClick()
{
    double min = 0;
    if (!minimum(&min))
        return false;
    report::Report r = reportBuilder();
    report::RaporCikti(m_env.ctx->Database1, r, {}, CmbCikti->currentText());
    return true;
}

// The same minimum check as the list print, but this print always goes to preview.
bool TFormCariList::BtnOdemePlanClick()
{
    double min = 0;
    if (!minimum(&min))
        return false;
    report::Report r =
        OdemePlaniRaporu(m_env.ctx->Database1, m_kriter, CBFiltre->currentIndex(), min, siraIndeksi(), m_env);
    report::RaporCikti(m_env.ctx->Database1, r, {}, report::OutputPreview);
    return true;
}

void TFormCariList::BtnMutabakatClick()
{
    // One letter per listed account, in the list's order.
    report::Report r = MutabakatMektubu(m_env.ctx->Database1, m_kriter, siraIndeksi(), m_env);
    report::RaporCikti(m_env.ctx->Database1, r, {}, report::OutputPreview);
}

void TFormCariList::BtnEtiketClick()
{
    // The labels come out in the list's order.
    QVariantMap binds;
    // Uses CariListeSql directly, so the labels cover every account the criteria match; the filter
    // and minimum do not apply.
    const QString sql = CariListeSql(m_kriter, siralamaSatiri(siraIndeksi()), &binds);
    report::AdresEtiketDokum(m_env.ctx->Database1, report::QuerySource(m_env.ctx->Database1, sql, binds), this);
}

void TFormCariList::BtnSmsClick()
{
    // The SMS form takes every listed account with its mobile phones first.
    QVariantMap binds;
    // The order is fixed to code order, whatever the grid shows. The binds are applied one by one
    // because the query is built from the text alone.
    Query q(m_env.ctx->Database1, CariListeSql(m_kriter, QStringLiteral("ORDER BY CARI.CARI_KOD"), &binds));
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QList<aftersales::SmsKisi> kisiler;
    while (q.next())
        kisiler.append({q.str(QStringLiteral("FIRMA_ADI")),
                        {q.str(QStringLiteral("TEL3")), q.str(QStringLiteral("TEL2")), q.str(QStringLiteral("TEL1")),
                         q.str(QStringLiteral("TEL4"))}});
    aftersales::SmsNumaraYukle(*m_env.ctx, kisiler, this);
}

void CariSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // Static, so it lives for the program's run and is handed to RunCriteria on every call,
    // together with that call's record.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TSorCariDlg(env, r, env.menu); });
}

// Returns null when the criteria cannot be read; otherwise the form is created with env.menu as
// its parent.
std::unique_ptr<TFormCariList> CariListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    CariListeKriter k;
    QString hata;
    if (KriterHatasi(CariListeKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormCariList>(env, k, env.menu);
}

void CariListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = CariListesi(env, sorgu);
    // A null form means the criteria were rejected, so nothing is shown.
    if (f)
        report::RunList(*f, kBosMesajCari);
}

} // namespace tornaly::reports
