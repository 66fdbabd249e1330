/*
 * Reads the account-movement criteria from a saved query and turns them into SQL conditions, which
 * the movement list and the per-account totals query both use. CariHrkListesi opens the filtered
 * movements in a BoundQueryModel and hands out rows in pages. It counts the rows already given in
 * m_verilen, so each call returns only new rows; re-sorting resets that count. The list rows, the
 * opening balances from AcilisBakiyeleri and the running balances from CariHrkYuruyenBakiyeler
 * feed CariHrkListeRaporu. The totals rows pass ToplamFiltredenGecer inside CariHrkToplamRaporu,
 * and DovizKoduDipte can add a currency label to either report's footer.
 */
#include "reports/accounts/CariHrkListe.h"

#include <QSet>
#include <algorithm>
#include <tuple>

#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "util/DateCode.h"
#include "sql/TutarAlanlari.h"

#include <cmath>

namespace tornaly::reports {

namespace {

// An empty field gives an invalid QDate and leaves ok alone, so an empty bound means an open
// range. Only a non-empty but unparsable date clears ok. Since ok is never set back to true, one
// flag shared by several calls stays false after any failure.
QDate tarihOku(const QString& text, bool* ok)
{
    const QString t = MaskedDateText(text).trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = TypedDate(t);
    if (!d.isValid())
        *ok = false;
    return d;
}

// An invalid date gives an empty string, so a range open on one side prints as "-31.12.2020" or
// "01.01.2020-".
QString tarih(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The conditions of the movement and totals queries of one run.
Kosullar kosullar(const CariHrkKriter& k, bool ozelKodlar)
{
    // The session's hidden groups are added before the early return, so even an unrestricted run
    // keeps those accounts out.
    Kosullar c;
    c.gizliGruplar(QStringLiteral("CARI.CARI_GRP_KOD"), OturumGizliGruplari());
    if (k.hepsi)
        return c;
    c.esit(QStringLiteral("CARI.CARI_GRP_KOD"), k.grup);
    // The totals query passes false, so the special codes only narrow the movement list.
    if (ozelKodlar)
        for (int i = 0; i < 3; ++i)
            c.esit(QStringLiteral("CARI.OZEL_KOD_%1").arg(i + 1), k.ozelKod[i].trimmed());
    c.aralik(QStringLiteral("CARIHRK.CARI_KOD"), k.kodBas, k.kodSon);
    // Whole days: the end day's last second belongs to the range.
    c.gunler(QStringLiteral("CARIHRK.TARIH"), k.trhBas, k.trhSon);
    c.gunler(QStringLiteral("CARIHRK.VADE_TRH"), k.vadeBas, k.vadeSon);
    // odeme 0 keeps only paid movements, 1 only unpaid ones; any other value adds no condition.
    if (k.odeme == 0)
        c.satir(QStringLiteral("CARIHRK.ODENDI_MI='E'"));
    else if (k.odeme == 1)
        c.satir(QStringLiteral("CARIHRK.ODENDI_MI='H'"));
    // borcAlacak 0 keeps debit rows, 1 keeps credit rows; any other value keeps both.
    if (k.borcAlacak == 0)
        c.satir(QStringLiteral("CARIHRK.BORC>0"));
    else if (k.borcAlacak == 1)
        c.satir(QStringLiteral("CARIHRK.ALACAK>0"));
    // An item outside 1..11 maps to a null QChar, and then no movement-kind condition is added.
    const QChar tur = HrkTuruHarfi(k.hrkTuru);
    if (!tur.isNull())
        c.esit(QStringLiteral("CARIHRK.CRHRK_TUR"), QString(tur));
    return c;
}

} // namespace

// Maps a 1-based "movement kind" item to its letter: item 1 gives 'I' and item 11 gives 'M'. Item
// 0, 12 or a negative item gives a null QChar, which callers read as "all kinds".
QChar HrkTuruHarfi(int item)
{
    static const QString harfler = QStringLiteral("IVASNÇEDGHM");
    return item >= 1 && item <= harfler.size() ? harfler.at(item - 1) : QChar();
}

// k is reset first, so nothing from an earlier run leaks into this one. An unrestricted query sets
// only hepsi and returns true without reading any field. All four dates are read even after one
// fails. hata is written only on failure.
bool KriterOku(const TSorgu& s, CariHrkKriter* k, QString* hata)
{
    *k = CariHrkKriter();
    if (s.all()) {
        k->hepsi = true;
        return true;
    }
    bool ok = true;
    k->grup = s.SorguSec1.str().trimmed();
    k->ozelKod[0] = s.ozelkod1;
    k->ozelKod[1] = s.ozelkod2;
    k->ozelKod[2] = s.ozelkod3;
    k->kodBas = s.str1.str().trimmed();
    k->kodSon = s.str2.str().trimmed();
    k->trhBas = tarihOku(s.SorguStrA, &ok);
    k->trhSon = tarihOku(s.SorguStrB, &ok);
    k->vadeBas = tarihOku(s.SorguStrX, &ok);
    k->vadeSon = tarihOku(s.SorguStrY, &ok);
    k->odeme = s.SorguInt;
    k->borcAlacak = s.SorguSecLInt;
    k->hrkTuru = s.SorguSecLInt1;
    if (!ok)
        *hata = QStringLiteral("Geçerli bir tarih giriniz.");
    return ok;
}

// The constructor matches these captions literally. "Cari Kod", like any unknown text, falls
// through to the default account-code order.
QStringList SiralamaSecenekleri()
{
    return {QStringLiteral("Tarih"), QStringLiteral("Vade"),     QStringLiteral("Hrk.No"),  QStringLiteral("Borç"),
            QStringLiteral("Alacak"), QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı")};
}

// The model is owned through a unique_ptr and lives as long as the list. The statement is opened
// right away, so rows can be fetched as soon as construction ends.
CariHrkListesi::CariHrkListesi(const Db& db, const CariHrkKriter& k, const QString& siralama)
    : m_liste(std::make_unique<BoundQueryModel>())
{
    // These columns are treated as money amounts, and the next line marks the number columns.
    SetTutarAlanlari(*m_liste, {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BORC_USD"),
                                QStringLiteral("ALACAK_USD"), QStringLiteral("BORC_DVZ"),
                                QStringLiteral("ALACAK_DVZ")});
    SetSayiAlanlari(*m_liste, {QStringLiteral("CARI_NO"), QStringLiteral("REF_NO")});
    // true: the movement list also filters on the three special codes.
    const Kosullar c = kosullar(k, true);
    // The statement needs each account's rows together: the chosen order
    // sorts within an account unless it is the name order. The movement's
    // line number settles what is left, so that pages follow one another.
    QString order = QStringLiteral("ORDER BY CARIHRK.CARI_KOD, CARIHRK.TARIH, CARIHRK.CARI_NO");
    // "Cari Adı" sorts by name under the TURKCE collation, then by date and number, so each
    // account's rows still stay together.
    if (siralama == QLatin1String("Tarih"))
        order = QStringLiteral("ORDER BY CARIHRK.TARIH, CARIHRK.CARI_NO");
    else if (siralama == QLatin1String("Vade"))
        order = QStringLiteral("ORDER BY CARIHRK.VADE_TRH, CARIHRK.CARI_NO");
    else if (siralama == QLatin1String("Hrk.No"))
        order = QStringLiteral("ORDER BY CARIHRK.CARI_NO");
    else if (siralama == QStringLiteral("Borç"))
        order = QStringLiteral("ORDER BY CARIHRK.BORC, CARIHRK.CARI_NO");
    else if (siralama == QLatin1String("Alacak"))
        order = QStringLiteral("ORDER BY CARIHRK.ALACAK, CARIHRK.CARI_NO");
    else if (siralama == QStringLiteral("Cari Adı"))
        order = QStringLiteral("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE, CARIHRK.TARIH, CARIHRK.CARI_NO");
    // The join condition comes first, and the criteria's conditions and the chosen order are
    // appended after it. Their values are bound from c.binds() rather than pasted into the text.
    m_liste->setStatement(db,
                          QStringLiteral("SELECT CARIHRK.CARI_NO, CARIHRK.SIRANO, CARIHRK.CARI_KOD, CARIHRK.TARIH, "
                                         "CARIHRK.CRHRK_TUR, CARIHRK.REF_NO, CARIHRK.VADE_TRH, CARIHRK.KTARIH, "
                                         "CARIHRK.BORC, CARIHRK.ALACAK, CARIHRK.BORC_USD, CARIHRK.ALACAK_USD, "
                                         "CARIHRK.BORC_DVZ, CARIHRK.ALACAK_DVZ, CARIHRK.ODENDI_MI, CARIHRK.DOVIZ_KODU, "
                                         "CARIHRK.PARA_BAZ, CARIHRK.ACIKLAMA, CARIHRK.ALT_TIP, CARI.FIRMA_ADI, "
                                         "CARI.OZEL_KOD_1, CARI.OZEL_KOD_2, CARI.OZEL_KOD_3, CARI.CARI_GRP_KOD "
                                         "FROM CARIHRK, CARI WHERE (CARIHRK.CARI_KOD=CARI.CARI_KOD)") +
                              c.sql() + QLatin1Char(' ') + order,
                          c.binds());
    m_liste->setOrderKeys({QStringLiteral("SIRANO")});
    m_liste->open();
}

CariHrkListesi::~CariHrkListesi() = default;

// The list is finished only when every loaded row has been handed out and the model reports
// nothing more to fetch. A list with loaded but ungiven rows is not finished.
bool CariHrkListesi::bitti() const
{
    return m_verilen >= m_liste->rowCount() && !m_liste->canFetchMore();
}

// An unknown column name returns false and leaves both the order and the handout count alone.
// After a sort the model's rows are reordered, so handing out restarts at row 0 and earlier rows
// come again.
bool CariHrkListesi::sirala(const QString& alan, Qt::SortOrder yon)
{
    const int kolon = m_liste->columnOf(alan);
    if (kolon < 0)
        return false;
    m_liste->sort(kolon, yon);
    m_verilen = 0;
    return true;
}

// More rows are fetched only once every loaded row has been given. Otherwise the rows loaded but
// not yet given are returned first. With 100 loaded and 100 given, fetchMore runs and the new rows
// come back. The result is empty when nothing is left.
QVector<CariHrkListeSatiri> CariHrkListesi::sonrakiSayfa()
{
    if (m_verilen >= m_liste->rowCount())
        m_liste->fetchMore();
    return verilmeyenler();
}

// Loads the whole result before handing out, so one call returns every row not yet given.
QVector<CariHrkListeSatiri> CariHrkListesi::kalanlar()
{
    m_liste->fetchAll();
    return verilmeyenler();
}

// Column positions are looked up by name once per call. The loop advances the member m_verilen
// itself, so the next call starts right after the last row returned.
QVector<CariHrkListeSatiri> CariHrkListesi::verilmeyenler()
{
    const BoundQueryModel& m = *m_liste;
    const auto kolon = [&m](const char* ad) { return m.columnOf(QString::fromLatin1(ad)); };
    const int cariNo = kolon("CARI_NO"), siraNo = kolon("SIRANO"), cariKod = kolon("CARI_KOD"), tarih = kolon("TARIH"),
              tur = kolon("CRHRK_TUR"), refNo = kolon("REF_NO"), vade = kolon("VADE_TRH"), ktarih = kolon("KTARIH"),
              borc = kolon("BORC"), alacak = kolon("ALACAK"), borcUsd = kolon("BORC_USD"),
              alacakUsd = kolon("ALACAK_USD"), borcDvz = kolon("BORC_DVZ"), alacakDvz = kolon("ALACAK_DVZ"),
              odendi = kolon("ODENDI_MI"), doviz = kolon("DOVIZ_KODU"), paraBaz = kolon("PARA_BAZ"),
              aciklama = kolon("ACIKLAMA"), altTip = kolon("ALT_TIP"), firma = kolon("FIRMA_ADI"),
              ozel1 = kolon("OZEL_KOD_1"), ozel2 = kolon("OZEL_KOD_2"), ozel3 = kolon("OZEL_KOD_3"),
              grup = kolon("CARI_GRP_KOD");
    QVector<CariHrkListeSatiri> rows;
    rows.reserve(m.rowCount() - m_verilen);
    for (; m_verilen < m.rowCount(); ++m_verilen) {
        // EditRole returns the stored values, not the text formatted for display.
        const auto v = [&](int c) { return m.data(m.index(m_verilen, c), Qt::EditRole); };
        CariHrkListeSatiri r;
        r.CARI_NO = v(cariNo).toDouble();
        r.SIRANO = v(siraNo).toInt();
        r.CARI_KOD = v(cariKod).toString();
        r.TARIH = Query::toDateTime(v(tarih));
        r.CRHRK_TUR = v(tur).toString();
        r.REF_NO = v(refNo).toDouble();
        r.VADE_TRH = Query::toDateTime(v(vade));
        r.KTARIH = Query::toDateTime(v(ktarih));
        r.BORC = v(borc).toDouble();
        r.ALACAK = v(alacak).toDouble();
        r.BORC_USD = v(borcUsd).toDouble();
        r.ALACAK_USD = v(alacakUsd).toDouble();
        r.BORC_DVZ = v(borcDvz).toDouble();
        r.ALACAK_DVZ = v(alacakDvz).toDouble();
        r.ODENDI_MI = v(odendi).toString();
        r.DOVIZ_KODU = v(doviz).toString();
        r.PARA_BAZ = v(paraBaz).toString();
        r.ACIKLAMA = v(aciklama).toString();
        r.ALT_TIP = v(altTip).toString();
        r.FIRMA_ADI = v(firma).toString();
        r.OZEL_KOD_1 = v(ozel1).toString();
        r.OZEL_KOD_2 = v(ozel2).toString();
        r.OZEL_KOD_3 = v(ozel3).toString();
        r.CARI_GRP_KOD = v(grup).toString();
        rows.append(r);
    }
    return rows;
}

// Reads the whole list in one go. The optional sort is applied before any row is handed out, so
// the result comes back in that order. An empty alan keeps the order chosen by siralama.
QVector<CariHrkListeSatiri> CariHrkListesiOku(const Db& db, const CariHrkKriter& k, const QString& siralama,
                                              const QString& alan, Qt::SortOrder yon)
{
    CariHrkListesi liste(db, k, siralama);
    if (!alan.isEmpty())
        liste.sirala(alan, yon);
    return liste.kalanlar();
}

// Returns, for each account, the credit minus debit of all its movements dated before the start
// day. An invalid start date gives an empty hash. Every listed code gets an entry, even one with
// no earlier rows, and duplicate codes are queried only once. With 1200 codes, three statements
// run, for 500, 500 and 200 codes.
QHash<QString, AcilisBakiyesi> AcilisBakiyeleri(const Db& db, const QStringList& hesaplar, const QDate& bas,
                                                const QString& dovizKodu)
{
    QHash<QString, AcilisBakiyesi> out;
    if (!bas.isValid())
        return out;
    QStringList kodlar;
    for (const QString& kod : hesaplar)
        if (!out.contains(kod)) {
            out.insert(kod, {});
            kodlar << kod;
        }
    // One grouped statement per block of accounts; the currency balance
    // counts only the chosen currency's rows when one is given.
    const QString dvz = dovizKodu.isEmpty() ? QString() : QStringLiteral("CASE WHEN DOVIZ_KODU = :DVZ THEN %1 END");
    const auto dvzSutun = [&dvz](const char* sutun) {
        return dvz.isEmpty() ? QString::fromLatin1(sutun) : dvz.arg(QString::fromLatin1(sutun));
    };
    constexpr int blok = 500;
    for (int ilk = 0; ilk < kodlar.size(); ilk += blok) {
        QStringList yerler;
        // The binds are built fresh for each block, because :K0.. are reused with different codes
        // each time.
        QVariantMap b{{QStringLiteral("BAS_TARIH"), bas.startOfDay()}};
        for (int i = ilk; i < qMin(ilk + blok, int(kodlar.size())); ++i) {
            // Placeholders are numbered within the block, so no statement goes past :K499.
            yerler << QStringLiteral(":K%1").arg(i - ilk);
            b.insert(QStringLiteral("K%1").arg(i - ilk), kodlar.at(i));
        }
        if (!dovizKodu.isEmpty())
            b.insert(QStringLiteral("DVZ"), dovizKodu);
        Query q(db, QStringLiteral("SELECT CARI_KOD, SUM(BORC) AS T_BORC, SUM(ALACAK) AS T_ALACAK, "
                                   "SUM(BORC_USD) AS T_BORC_USD, SUM(ALACAK_USD) AS T_ALACAK_USD, "
                                   "SUM(%1) AS T_BORC_DVZ, SUM(%2) AS T_ALACAK_DVZ FROM CARIHRK "
                                   "WHERE CARI_KOD IN (%3) AND TARIH < :BAS_TARIH GROUP BY CARI_KOD")
                        .arg(dvzSutun("BORC_DVZ"), dvzSutun("ALACAK_DVZ"), yerler.join(QLatin1Char(','))));
        q.bindAll(b).exec();
        while (q.next()) {
            // Every code was inserted beforehand, so this only overwrites the default entry.
            AcilisBakiyesi& a = out[q.str(QStringLiteral("CARI_KOD"))];
            a.alacakEksiBorc = q.num(QStringLiteral("T_ALACAK")) - q.num(QStringLiteral("T_BORC"));
            a.usd = q.num(QStringLiteral("T_ALACAK_USD")) - q.num(QStringLiteral("T_BORC_USD"));
            a.doviz = q.num(QStringLiteral("T_ALACAK_DVZ")) - q.num(QStringLiteral("T_BORC_DVZ"));
        }
    }
    return out;
}

// Sums the account's movements up to and including the given one: every earlier timestamp, plus
// the same timestamp with a number no higher than cariNo. When the query returns no row, k keeps
// its initial values.
KumulatifBakiye KumulatifBakiyeOku(const Db& db, const QString& cariKod, const QDateTime& tarih, double cariNo)
{
    // A back-dated movement with a higher number still belongs to the days before.
    Query q(db, QStringLiteral("SELECT SUM(BORC) AS KBORC, SUM(ALACAK) AS KALACAK, SUM(ALACAK_USD) AS KALA_USD, "
                               "SUM(BORC_USD) AS KBORC_USD, SUM(BORC_DVZ) AS KBORC_DVZ, SUM(ALACAK_DVZ) AS KALACAK_DVZ "
                               "FROM CARIHRK WHERE (CARI_KOD = :CARI_KOD) "
                               "AND ((TARIH < :TARIH) OR (TARIH = :TARIH AND CARI_NO <= :CARI_NO))"));
    q.bind(QStringLiteral("CARI_KOD"), cariKod).bind(QStringLiteral("TARIH"), tarih).bind(QStringLiteral("CARI_NO"), cariNo);
    q.exec();
    KumulatifBakiye k;
    if (q.next()) {
        k.bakiye = q.num(QStringLiteral("KALACAK")) - q.num(QStringLiteral("KBORC"));
        k.usd = q.num(QStringLiteral("KALA_USD")) - q.num(QStringLiteral("KBORC_USD"));
        k.doviz = q.num(QStringLiteral("KALACAK_DVZ")) - q.num(QStringLiteral("KBORC_DVZ"));
    }
    return k;
}

// The balance is rounded to cents first, so anything under half a cent shows as "---". For
// example, 0.004 gives llround(0.4) = 0. A positive balance is credit and shows its amount with "
// (A)"; a negative one shows its absolute amount with " (B)".
QString ListeBakiye(double b)
{
    if (std::llround(b * 100) == 0)
        return QStringLiteral("---   ");
    return FormatMoney(std::abs(b), MoneyDisplayFormat()) + (b > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

namespace {

// Only ranges with at least one bound set appear. The parts are joined by four spaces, and with no
// dates the subtitle is empty.
QString altBaslik(const CariHrkKriter& k)
{
    QStringList s;
    if (k.trhBas.isValid() || k.trhSon.isValid())
        s.append(QStringLiteral("Hareket Tarih Aralığı : ") + tarih(k.trhBas) + QLatin1Char('-') + tarih(k.trhSon));
    if (k.vadeBas.isValid() || k.vadeSon.isValid())
        s.append(QStringLiteral("Vade Tarih Aralığı : ") + tarih(k.vadeBas) + QLatin1Char('-') + tarih(k.vadeSon));
    return s.join(QStringLiteral("    "));
}

} // namespace

// Returns one balance per input row, at that row's own position. Rows are walked through an index
// array that is stable-sorted by account, date, movement number and line number. In currency mode,
// rows of other currencies are skipped and stay 0. For example, an opening of 100 credit followed
// by a debit of 30 and a credit of 50 gives 70, then 120.
QVector<double> CariHrkYuruyenBakiyeler(const QVector<CariHrkListeSatiri>& rows,
                                        const QHash<QString, AcilisBakiyesi>& acilis, const QString& dovizKodu)
{
    const bool doviz = !dovizKodu.isEmpty();
    // Each account is walked in its own date order, whatever order the list is shown in.
    QVector<qsizetype> sira(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        sira[i] = i;
    std::stable_sort(sira.begin(), sira.end(), [&](qsizetype a, qsizetype b) {
        const CariHrkListeSatiri& x = rows.at(a);
        const CariHrkListeSatiri& y = rows.at(b);
        return std::tie(x.CARI_KOD, x.TARIH, x.CARI_NO, x.SIRANO) < std::tie(y.CARI_KOD, y.TARIH, y.CARI_NO, y.SIRANO);
    });
    QVector<double> out(rows.size(), 0.0);
    QString hesap;
    double bakiye = 0;
    // Without this flag, a first account whose code is empty would match the empty hesap and never
    // take its opening balance.
    bool ilk = true;
    for (qsizetype i : sira) {
        const CariHrkListeSatiri& r = rows.at(i);
        if (doviz && r.DOVIZ_KODU != dovizKodu)
            continue;
        if (ilk || r.CARI_KOD != hesap) {
            ilk = false;
            hesap = r.CARI_KOD;
            // An account missing from acilis starts from a default-constructed balance.
            const AcilisBakiyesi a = acilis.value(hesap);
            bakiye = doviz ? a.doviz : a.alacakEksiBorc;
        }
        bakiye += doviz ? r.ALACAK_DVZ - r.BORC_DVZ : r.ALACAK - r.BORC;
        out[i] = bakiye;
    }
    return out;
}

// Rows are printed in their given order, each carrying the running balance worked out in
// account-and-date order. In currency mode only that currency's rows are printed, with their
// currency amounts.
report::Report CariHrkListeRaporu(const QVector<CariHrkListeSatiri>& rows, const QHash<QString, AcilisBakiyesi>& acilis,
                                  const CariHrkKriter& k, bool usd, const QString& dovizKodu)
{
    const bool doviz = !dovizKodu.isEmpty();
    const QVector<double> bakiyeler = CariHrkYuruyenBakiyeler(rows, acilis, dovizKodu);
    QVector<QVector<QVariant>> data;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CariHrkListeSatiri& r = rows.at(i);
        if (doviz && r.DOVIZ_KODU != dovizKodu)
            continue;
        const double borc = doviz ? r.BORC_DVZ : r.BORC;
        const double alacak = doviz ? r.ALACAK_DVZ : r.ALACAK;
        // The USD amounts are always placed in the record, but their columns are added only when
        // usd is set and no currency is chosen.
        data.append({r.CARI_KOD, r.FIRMA_ADI, r.TARIH.date(), r.VADE_TRH.date(), r.ACIKLAMA, borc, alacak, r.BORC_USD,
                     r.ALACAK_USD, r.DOVIZ_KODU, ListeBakiye(bakiyeler.at(i))});
    }
    report::ListReportBuilder b(doviz ? QStringLiteral("DÖVİZ HESABINA  GÖRE CARİ HAREKET LİSTESİ")
                                      : QStringLiteral("CARİ HAREKET LİSTESİ"));
    b.landscape()
        .subtitle(altBaslik(k))
        .source(report::RecordsSource({"CARI_KOD", "FIRMA_ADI", "TARIH", "VADE_TRH", "ACIKLAMA", "BORC", "ALACAK",
                                       "BORC_USD", "ALACAK_USD", "DOVIZ_KODU", "BAKIYE"},
                                      data))
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma Adı"), 50)
        .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
        .date(QStringLiteral("VADE_TRH"), QStringLiteral("Vade Trh."))
        .text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), usd ? 50 : 80)
        .money(QStringLiteral("BORC"), doviz ? QStringLiteral("Borç Dvz") : QStringLiteral("Borç"), 24)
        .money(QStringLiteral("ALACAK"), doviz ? QStringLiteral("Alacak Dvz") : QStringLiteral("Alacak"), 24);
    if (usd && !doviz)
        b.money(QStringLiteral("BORC_USD"), QStringLiteral("Borç($)"), 22)
            .money(QStringLiteral("ALACAK_USD"), QStringLiteral("Alacak($)"), 22);
    if (doviz)
        b.text(QStringLiteral("DOVIZ_KODU"), QStringLiteral("Döviz"), 12);
    b.text(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 30);
    b.pageTotals().summary(QStringLiteral("Genel Toplam"));
    report::Report r = b.build();
    // The report's name is fixed, so anything that looks a report up by name finds it under
    // "QRCariHrk".
    r.name = QStringLiteral("QRCariHrk");
    // The footers' balance: the page's (or all pages') credit minus debit plus
    // the opening balances of the listed accounts.
    double acilisToplami = 0;
    QSet<QString> sayilan;
    for (const CariHrkListeSatiri& satir : rows) {
        if ((doviz && satir.DOVIZ_KODU != dovizKodu) || sayilan.contains(satir.CARI_KOD))
            continue;
        sayilan.insert(satir.CARI_KOD);
        const AcilisBakiyesi a = acilis.value(satir.CARI_KOD);
        acilisToplami += doviz ? a.doviz : a.alacakEksiBorc;
    }
    QRectF bakiyeYeri;
    Qt::Alignment hiza;
    // The footer balances reuse the BAKIYE column's rectangle and alignment, so they line up under
    // the row balances.
    for (const report::Element& e : std::as_const(r.detail.elements))
        if (e.name == QLatin1String("BAKIYE")) {
            bakiyeYeri = e.rect;
            hiza = e.align;
        }
    QList<double> satirlar; // the footers' rows: the page's first, then all pages'
    for (const report::Element& e : std::as_const(r.pageFooter.elements))
        if (e.name == QLatin1String("BORC"))
            satirlar.append(e.rect.y());
    // Sorting the y positions puts the upper footer row first.
    std::sort(satirlar.begin(), satirlar.end());
    // Takes the builder's function that names a page or grand total and returns an expression for
    // the footer. That expression gives credit minus debit plus the openings. With credit 500,
    // debit 200 and openings of -100, the footer shows 200 with " (A)".
    const auto bakiye = [acilisToplami](QString (*toplam)(const QString&)) {
        return [acilisToplami, toplam](const report::RenderContext& c) {
            return QVariant(ListeBakiye(c.total(toplam(QStringLiteral("ALACAK"))) -
                                        c.total(toplam(QStringLiteral("BORC"))) + acilisToplami));
        };
    };
    // The balance fields are added only when exactly two BORC footer rows and a placed BAKIYE
    // column are found. Otherwise the footers carry no balance.
    if (satirlar.size() == 2 && bakiyeYeri.isValid()) {
        report::Element sayfa = report::Expr(bakiyeYeri.x(), satirlar.at(0), bakiyeYeri.width(), bakiyeYeri.height(),
                                             bakiye(&report::ListReportBuilder::pageTotal), {}, hiza);
        sayfa.name = QStringLiteral("SayfaBakiye");
        r.pageFooter.add(sayfa);
        report::Element genel = report::Expr(bakiyeYeri.x(), satirlar.at(1), bakiyeYeri.width(), bakiyeYeri.height(),
                                             bakiye(&report::ListReportBuilder::grandTotal), {}, hiza);
        genel.name = QStringLiteral("GenelBakiye");
        genel.font.bold = true;
        r.pageFooter.add(genel);
    }
    return r;
}

// The captions line up by index with the columns in CariHrkToplamlariOku. The last caption ends in
// a space, and a caller must pass it exactly as written.
QStringList ToplamSiralamaSecenekleri()
{
    return {QStringLiteral("Cari Kod"),     QStringLiteral("Top.Borç YTL"),  QStringLiteral("Top.Borç Usd"),
            QStringLiteral("Top.Alacak YTL"), QStringLiteral("Top.Alacak Usd"), QStringLiteral("Top.Borç Dvz"),
            QStringLiteral("Top.Alacak Dvz ")};
}

// Index 0 to 3 here is the filtre value that ToplamFiltredenGecer switches on.
QStringList ToplamFiltreSecenekleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Bakiyesi Olanlar"), QStringLiteral("Borç Bakiyesi Olanlar"),
            QStringLiteral("Alacak Bakiyesi Olan")};
}

// Groups the filtered movements by account. It leaves out the special codes and, when a currency
// is given, keeps only that currency's rows. MAX of the currency code and MIN of the name give a
// single value per account group.
QVector<CariHrkToplamSatiri> CariHrkToplamlariOku(const Db& db, const CariHrkKriter& k, const QString& siralama,
                                                  const QString& dovizKodu)
{
    Kosullar c = kosullar(k, false);
    if (!dovizKodu.isEmpty())
        c.esit(QStringLiteral("CARIHRK.DOVIZ_KODU"), dovizKodu);
    // Each caption orders by the column it names.
    QString order = QStringLiteral("CARIHRK.CARI_KOD");
    // An unknown caption gives -1 and keeps the account-code order.
    const int i = ToplamSiralamaSecenekleri().indexOf(siralama);
    static const char* const kolonlar[] = {"CARIHRK.CARI_KOD", "T_BORC",       "T_BORC_USD",  "T_ALACAK",
                                           "T_ALACAK_USD",     "T_BORC_DVZ",   "T_ALACAK_DVZ"};
    if (i >= 0)
        order = QString::fromLatin1(kolonlar[i]);
    // Accounts with equal totals are then ordered by code, so the order does not change between
    // runs.
    if (order != QLatin1String("CARIHRK.CARI_KOD"))
        order += QStringLiteral(", CARIHRK.CARI_KOD");
    Query q(db, QStringLiteral("SELECT CARIHRK.CARI_KOD, SUM(CARIHRK.BORC) AS T_BORC, SUM(CARIHRK.ALACAK) AS T_ALACAK, "
                               "SUM(CARIHRK.BORC_USD) AS T_BORC_USD, SUM(CARIHRK.ALACAK_USD) AS T_ALACAK_USD, "
                               "SUM(CARIHRK.BORC_DVZ) AS T_BORC_DVZ, SUM(CARIHRK.ALACAK_DVZ) AS T_ALACAK_DVZ, "
                               "MAX(CARIHRK.DOVIZ_KODU) AS DOVIZ_KOD, MIN(CARI.FIRMA_ADI) AS F_ADI "
                               "FROM CARIHRK, CARI WHERE (CARIHRK.CARI_KOD=CARI.CARI_KOD)") +
                    c.sql() + QStringLiteral(" GROUP BY CARIHRK.CARI_KOD ORDER BY ") + order);
    q.bindAll(c.binds()).exec();
    QVector<CariHrkToplamSatiri> rows;
    while (q.next()) {
        CariHrkToplamSatiri r;
        r.CARI_KOD = q.str(QStringLiteral("CARI_KOD"));
        r.F_ADI = q.str(QStringLiteral("F_ADI"));
        r.DOVIZ_KOD = q.str(QStringLiteral("DOVIZ_KOD"));
        r.T_BORC = q.num(QStringLiteral("T_BORC"));
        r.T_ALACAK = q.num(QStringLiteral("T_ALACAK"));
        r.T_BORC_USD = q.num(QStringLiteral("T_BORC_USD"));
        r.T_ALACAK_USD = q.num(QStringLiteral("T_ALACAK_USD"));
        r.T_BORC_DVZ = q.num(QStringLiteral("T_BORC_DVZ"));
        r.T_ALACAK_DVZ = q.num(QStringLiteral("T_ALACAK_DVZ"));
        rows.append(r);
    }
    return rows;
}

// Filter 1 keeps balances whose size reaches the minimum. Filter 2 keeps debit balances (negative
// KALAN) and filter 3 keeps credit balances, each of at least that size. For a balance of -250
// with a minimum of 100, filters 1 and 2 pass and filter 3 fails. With a minimum of 0, filter 1
// also passes zero balances. Any other filtre passes every row.
bool ToplamFiltredenGecer(const CariHrkToplamSatiri& r, int filtre, double minimum)
{
    const double kalan = r.KALAN();
    switch (filtre) {
    case 1:
        return std::abs(kalan) >= minimum;
    case 2:
        return -kalan >= minimum;
    case 3:
        return kalan >= minimum;
    default:
        return true;
    }
}

report::Report CariHrkToplamRaporu(const QVector<CariHrkToplamSatiri>& rows, const CariHrkKriter& k, bool usd,
                                   const QString& dovizKodu, int filtre, double minimum)
{
    const bool doviz = !dovizKodu.isEmpty();
    QVector<QVector<QVariant>> data;
    for (const CariHrkToplamSatiri& r : rows) {
        if (!ToplamFiltredenGecer(r, filtre, minimum))
            continue;
        // In currency mode the balance is built from the currency columns, and the USD slots hold
        // zeros because their columns are left out.
        if (doviz)
            data.append({r.CARI_KOD, r.F_ADI, r.T_BORC_DVZ, r.T_ALACAK_DVZ, r.T_ALACAK_DVZ - r.T_BORC_DVZ, 0.0, 0.0, 0.0,
                         r.DOVIZ_KOD});
        else
            data.append({r.CARI_KOD, r.F_ADI, r.T_BORC, r.T_ALACAK, r.KALAN(), r.T_BORC_USD, r.T_ALACAK_USD,
                         r.T_ALACAK_USD - r.T_BORC_USD, r.DOVIZ_KOD});
    }
    // Summed balances: zero or credit " (A)", debit its absolute value " (B)".
    auto taraf = [](const QVariant& v) {
        const double d = v.toDouble();
        return FormatMoney(std::abs(d), MoneyDisplayFormat()) + (d >= 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
    };
    report::ListReportBuilder b(doviz ? QStringLiteral("DÖVİZLİ CARİ HAREKET TOPLAM LİSTESİ")
                                      : QStringLiteral("CARİ HAREKET TOPLAM LİSTESİ"));
    b.landscape()
        .subtitle(altBaslik(k))
        .source(report::RecordsSource({"CARI_KOD", "F_ADI", "T_BORC", "T_ALACAK", "KALAN", "T_BORC_USD",
                                       "T_ALACAK_USD", "KALAN_USD", "DOVIZ_KOD"},
                                      data))
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 22)
        .text(QStringLiteral("F_ADI"), QStringLiteral("Firma Adı"), 60)
        .money(QStringLiteral("T_BORC"), QStringLiteral("Borç"), 28)
        .money(QStringLiteral("T_ALACAK"), QStringLiteral("Alacak"), 28)
        .money(QStringLiteral("KALAN"), QStringLiteral("Bakiye"), 32);
    // The USD columns, including their balance, appear only for a run in the local currency.
    if (usd && !doviz)
        b.money(QStringLiteral("T_BORC_USD"), QStringLiteral("Borç($)"), 24)
            .money(QStringLiteral("T_ALACAK_USD"), QStringLiteral("Alacak($)"), 24)
            .money(QStringLiteral("KALAN_USD"), QStringLiteral("Bakiye($)"), 28);
    // The currency column is always printed. It shows the account's highest currency code from the
    // grouped query.
    b.text(QStringLiteral("DOVIZ_KOD"), QStringLiteral("Döviz"), 14);
    b.pageTotals().summary(QStringLiteral("Genel Toplam"));
    report::Report r = b.build();
    r.name = QStringLiteral("QRCariToplam");
    // A row's balance: zero "-"; the footers print a zero sum as an amount.
    const auto bakiyeler = [](report::Band& band, const std::function<QString(const QVariant&)>& display) {
        for (report::Element& e : band.elements)
            if (e.name == QLatin1String("KALAN") || e.name == QLatin1String("KALAN_USD"))
                e.display = display;
    };
    // Row balances go through BakiyeMetni with "-", so a zero balance reads "-". The footers and
    // the summary use taraf, which prints zero as an amount marked " (A)".
    bakiyeler(r.detail, [](const QVariant& v) { return BakiyeMetni(v.toDouble(), QStringLiteral("-")); });
    bakiyeler(r.pageFooter, taraf);
    bakiyeler(r.summary, taraf);
    return r;
}

// Does nothing without a currency code. Otherwise it puts the code at the bottom of the page
// footer and grows the footer by one row of 4.6, so the label does not overlap existing elements.
// Calling it again stacks a second label below the first.
void DovizKoduDipte(report::Report& r, const QString& dovizKodu)
{
    if (dovizKodu.isEmpty())
        return;
    constexpr double satir = 4.6;
    report::Element e = report::Label(0, r.pageFooter.height, 30, satir, dovizKodu);
    e.name = QStringLiteral("DovizKodu");
    r.pageFooter.add(e);
    r.pageFooter.height += satir;
}

} // namespace tornaly::reports
