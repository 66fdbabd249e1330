/*
 * Builds the purchase browser and the detail printout of one purchase. AlisListeSorgusunuKur
 * composes one SELECT whose columns follow AlisListeKolonu, adding an " AND ..." condition and a
 * named bind for each filter that is set. AlisListesi runs that statement once and reads every row
 * by column name. AlisListeModeli shows the same statement page by page, reading cells by position
 * and caching each row's display texts from AlisListeMetinleri until the next reset.
 * AlisOdemeDurumu turns the paid amount and the net total into the payment-state word used by both
 * paths, and AlisAyrintiRaporu lays out the header totals and line columns over the same line
 * query that AlisBakSatirlari reads.
 */
#include "invoicing/purchases/AlisListe.h"
#include "util/GunSiniri.h"

#include "accounts/codes/CariKodlari.h"
#include "context/SessionContext.h"
#include "invoicing/purchases/Alis.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "util/Utf8.h"
#include "sql/TutarAlanlari.h"

#include <QHash>
#include <cmath>

namespace tornaly::invoicing {

namespace {
using text::S;

// The lower bound of a date range is midnight of its first day, compared with ">=". A document
// stamped later that day is still inside the range.
QDateTime alisGunBasi(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QString alisListePara(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
// An invalid or null date gives an empty text, so the cell stays blank instead of showing a
// placeholder date.
QString alisListeTarihi(const QDate& d) { return d.isValid() ? d.toString(S("dd.MM.yyyy")) : QString(); }

// Maps a stored one-letter payment code to its caption. An empty or unknown code returns an empty
// string, because QHash::value gives a default-constructed value when the key is missing.
QString alisListeOdemeTipi(const QString& t)
{
    // The table is static, so it is built once on first use and then shared by every call.
    static const QHash<QString, QString> m = {{S("A"), S("Açık Hesap")}, {S("B"), S("Banka")},   {S("D"), S("Diğer")},
                                              {S("N"), S("Nakit Ödeme")}, {S("Ç"), S("Çek/Senet")}};
    return m.value(t);
}
} // namespace

// The texts must come in AlisListeKolonu order, one per shown column (26 entries, from alkDurum to
// alkNetDvz), because data() picks the text by column index. The first entry is the payment-state
// word, even though that column's cell holds the paid amount.
QStringList AlisListeMetinleri(const AlisListeSatiri& s)
{
    // ALIS_NO and FIS_NO are doubles rounded with qRound64 (1234.0 shows as "1234"). A FIS_NO of 0
    // or less shows blank. A null time shows blank. YUZDE and the rate use their own formats
    // rather than the money format.
    return {s.ODEMEDRM, alisListeOdemeTipi(s.ODE_TIP), AlisTipListeMetni(s.TIP), QString::number(qRound64(s.ALIS_NO)),
            s.CARIKOD, s.FIRMA_ADI, alisListeTarihi(s.FATARIH), s.SAAT.isValid() ? s.SAAT.toString(S("hh:mm")) : QString(),
            s.FATIRSNO, s.FIS_NO > 0 ? QString::number(qRound64(s.FIS_NO)) : QString(), alisListeTarihi(s.VADETRH),
            alisListePara(s.BRUTTUT), alisListePara(s.NETTUT), alisListePara(s.KDVTUT), FormatMoney(s.YUZDE, S(",0.##")),
            alisListePara(s.INR_YUZD), alisListeTarihi(s.IRSTARIH), s.IRS_NO, s.MBEL_NO, AlisEfStatuMetni(s.EF_STATU),
            s.DOVIZ_KODU, FormatMoney(s.TL_KURDEGER, S(",0.0000")), alisListePara(s.BRUTTUT_DVZ),
            alisListePara(s.INR_YUZD_DVZ), alisListePara(s.KDVTUT_DVZ), alisListePara(s.NETTUT_DVZ)};
}

// Right-aligns the document number, the local amounts from gross to discount (alkBrut..alkIskonto)
// and the rate with the foreign amounts (alkKur..alkNetDvz). Every other column keeps the view's
// default alignment.
bool AlisListeSagda(int c)
{
    return c == alkNo || (c >= alkBrut && c <= alkIskonto) || (c >= alkKur && c <= alkNetDvz);
}

// The reset handler empties the text cache, because after a reset the row numbers refer to new
// rows. Rows appended by later pages simply grow the cache on demand in metinler().
AlisListeModeli::AlisListeModeli(QObject* parent) : BoundQueryModel(parent)
{
    // The amounts and the numbers of the list (shown in the texts the list makes of each row).
    SetTutarAlanlari(*this, {QStringLiteral("BRUTTUT"), QStringLiteral("NETTUT"), QStringLiteral("KDVTUT"),
                             QStringLiteral("INR_YUZD"), QStringLiteral("BRUTTUT_DVZ"),
                             QStringLiteral("INR_YUZD_DVZ"), QStringLiteral("KDVTUT_DVZ"),
                             QStringLiteral("NETTUT_DVZ"), QStringLiteral("ODENEN")});
    SetSayiAlanlari(*this, {QStringLiteral("ALIS_NO"), QStringLiteral("FIS_NO"), QStringLiteral("TL_KURDEGER"),
                            QStringLiteral("YUZDE")});
    // An opening comes as one reset; later pages as rows added after the ones kept.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_metinler.clear(); });
}

// Reads each cell's EditRole value from the base model by position. The enum order must therefore
// match the SELECT's column order. Column alkDurum carries ODENEN (the paid sum), and
// alkGosterilen carries PER_KOD, which is never shown.
AlisListeSatiri AlisListeModeli::satir(int r) const
{
    const auto v = [&](int c) { return BoundQueryModel::data(index(r, c), Qt::EditRole); };
    AlisListeSatiri s;
    s.odenen = v(alkDurum).toDouble();
    s.ODE_TIP = v(alkOdeme).toString();
    s.TIP = v(alkTip).toString();
    s.ALIS_NO = v(alkNo).toDouble();
    s.CARIKOD = v(alkCari).toString();
    s.FIRMA_ADI = v(alkFirma).toString();
    s.FATARIH = Query::toDate(v(alkFatTarih));
    s.SAAT = Query::toDateTime(v(alkSaat));
    s.FATIRSNO = v(alkFatNo).toString();
    s.FIS_NO = v(alkFisNo).toDouble();
    s.VADETRH = Query::toDate(v(alkVade));
    s.BRUTTUT = v(alkBrut).toDouble();
    s.NETTUT = v(alkNet).toDouble();
    s.KDVTUT = v(alkKdv).toDouble();
    s.YUZDE = v(alkYuzde).toDouble();
    s.INR_YUZD = v(alkIskonto).toDouble();
    s.IRSTARIH = Query::toDate(v(alkIrsTarih));
    s.IRS_NO = v(alkIrsNo).toString();
    s.MBEL_NO = v(alkMbel).toString();
    const QVariant ef = v(alkEf);
    // EF_STATU can arrive as a double or as an integer type. A double is rounded rather than
    // truncated, so 2.9999 gives 3 and not 2.
    s.EF_STATU = int(ef.typeId() == QMetaType::Double ? qRound64(ef.toDouble()) : ef.toLongLong());
    s.DOVIZ_KODU = v(alkDoviz).toString();
    s.TL_KURDEGER = v(alkKur).toDouble();
    s.BRUTTUT_DVZ = v(alkBrutDvz).toDouble();
    s.INR_YUZD_DVZ = v(alkIskontoDvz).toDouble();
    s.KDVTUT_DVZ = v(alkKdvDvz).toDouble();
    s.NETTUT_DVZ = v(alkNetDvz).toDouble();
    s.PER_KOD = v(alkGosterilen).toString();
    // Derived last, after odenen and NETTUT have both been read, since the state depends on both.
    s.ODEMEDRM = AlisOdemeDurumu(s.odenen, s.NETTUT);
    return s;
}

// The cache grows to row+1 with empty lists. An empty list marks a row whose texts are not built
// yet; a built row always holds 26 texts, so it is never rebuilt. The returned reference is valid
// only until a later call grows the vector.
const QStringList& AlisListeModeli::metinler(int r) const
{
    if (r >= int(m_metinler.size()))
        m_metinler.resize(r + 1);
    QStringList& m = m_metinler[r];
    if (m.isEmpty())
        m = AlisListeMetinleri(satir(r));
    return m;
}

QVariant AlisListeModeli::data(const QModelIndex& i, int role) const
{
    // Display text and alignment are supplied only for the shown columns. Other roles, the hidden
    // PER_KOD column and invalid indexes go to the base model.
    if (i.isValid() && i.column() < alkGosterilen) {
        if (role == Qt::DisplayRole)
            return metinler(i.row()).at(i.column());
        if (role == Qt::TextAlignmentRole)
            return AlisListeSagda(i.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return BoundQueryModel::data(i, role);
}

// Both amounts are compared in whole cents. For example, paid 99.996 and net 100.00 both round to
// 10000, so the result is KAPALI. Equality is tested before zero, so a document with net 0 and
// nothing paid counts as KAPALI. Any other mismatch, including an overpayment, gives KISMI ÖDEME.
QString AlisOdemeDurumu(double odenen, double net)
{
    if (std::llround(odenen * 100) == std::llround(net * 100))
        return S("KAPALI");
    if (std::llround(odenen * 100) == 0)
        return S("AÇIK");
    return S("KISMI ÖDEME");
}

// ODENEN adds the BORC of current-account and bank movements that carry REF_TIP 'A' and this
// ALIS_NO; COALESCE makes an empty sum 0. The foreign gross, discount and VAT divide by
// TL_KURDEGER, with NULLIF and COALESCE turning a zero or null rate into 1. NETTUT_DVZ is read as
// stored. "WHERE 1 = 1" lets every filter append with " AND ".
AlisListeSorgusu AlisListeSorgusunuKur(const AlisListeFiltresi& f)
{
    // The columns in the list's order, then what the list does not show.
    QString sql = S("SELECT (SELECT COALESCE(SUM(BORC), 0) FROM CARIHRK H WHERE H.REF_TIP = 'A' AND H.REF_NO = A.ALIS_NO) + "
                    "(SELECT COALESCE(SUM(BORC), 0) FROM BANKHRK K WHERE K.REF_TIP = 'A' AND K.REF_NO = A.ALIS_NO) "
                    "AS ODENEN, A.ODE_TIP, A.TIP, A.ALIS_NO, A.CARIKOD, C.FIRMA_ADI, A.FATARIH, A.SAAT, A.FATIRSNO, "
                    "A.FIS_NO, A.VADETRH, A.BRUTTUT, A.NETTUT, A.KDVTUT, A.YUZDE, A.INR_YUZD, A.IRSTARIH, A.IRS_NO, "
                    "A.MBEL_NO, A.EF_STATU, A.DOVIZ_KODU, A.TL_KURDEGER, "
                    "A.BRUTTUT / COALESCE(NULLIF(A.TL_KURDEGER, 0), 1) AS BRUTTUT_DVZ, "
                    "A.INR_YUZD / COALESCE(NULLIF(A.TL_KURDEGER, 0), 1) AS INR_YUZD_DVZ, "
                    "A.KDVTUT / COALESCE(NULLIF(A.TL_KURDEGER, 0), 1) AS KDVTUT_DVZ, A.NETTUT_DVZ, A.PER_KOD "
                    "FROM ALIS A LEFT JOIN CARI C ON C.CARI_KOD = A.CARIKOD WHERE 1 = 1");
    QVariantMap b;
    // Appends one condition and records its bind in the same step, so the SQL text and the bind
    // map stay in step.
    const auto kosul = [&](const QString& k, const char* ad, const QVariant& v) {
        sql += S(" AND ") + k;
        b.insert(S(ad), v);
    };
    if (!f.cariKod.isEmpty())
        kosul(S("A.CARIKOD = :CARI"), "CARI", f.cariKod);
    // Bind names are the prefix plus "B" for the start and "S" for the end: "FT" gives :FTB and
    // :FTS. Each of the three ranges needs its own prefix so that their binds do not overwrite one
    // another.
    const auto aralik = [&](const char* kolon, const QDate& bas, const QDate& son, const char* ad) {
        if (bas.isValid())
            kosul(S("A.%1 >= :%2B").arg(S(kolon), S(ad)), (QByteArray(ad) + "B").constData(), alisGunBasi(bas));
        // The end bound is compared with "<" against GunSonuSiniri of the last day, so the whole
        // last day belongs to the range.
        if (son.isValid())
            kosul(S("A.%1 < :%2S").arg(S(kolon), S(ad)), (QByteArray(ad) + "S").constData(), GunSonuSiniri(son));
    };
    // An invalid start or end date leaves that side of the range open.
    aralik("FATARIH", f.fatBas, f.fatSon, "FT");
    aralik("IRSTARIH", f.irsBas, f.irsSon, "IT");
    aralik("VADETRH", f.vadeBas, f.vadeSon, "VT");
    // The uninvoiced waybills: lines no invoice took, and no invoice names
    // the waybill's number as its own waybill number.
    if (f.belgeTipi == QLatin1String("*"))
        sql += S(" AND A.TIP IN ('İ','L') AND A.ALIS_NO IN (SELECT ALIS_NO FROM ALISAYR WHERE FAT_NO IS NULL)"
                 " AND A.IRS_NO NOT IN (SELECT IRS_NO FROM ALIS WHERE FATIRSNO IS NOT NULL AND FATIRSNO <> ''"
                 " AND TIP NOT IN ('İ','L') AND IRS_NO IS NOT NULL AND IRS_NO <> '')");
    else if (!f.belgeTipi.isEmpty())
        kosul(S("A.TIP = :TIP"), "TIP", f.belgeTipi);
    // Keeps documents that have at least one line whose SIP_NO matches an order of the chosen
    // SIPARIS_TURU.
    if (!f.siparisTuru.isEmpty())
        kosul(S("A.ALIS_NO IN (SELECT DISTINCT Y.ALIS_NO FROM ALISAYR Y INNER JOIN VERSIPMA V ON (Y.SIP_NO = V.SIPARIS_NO) "
                "WHERE V.SIPARIS_TURU = :SIP_TUR)"),
              "SIP_TUR", f.siparisTuru);
    // Both posting filters exclude waybills (TIP İ and L). Any value other than 1 or 2 adds no
    // condition.
    if (f.muhasebe == 1)
        sql += S(" AND A.FIS_NO IS NOT NULL AND A.TIP NOT IN ('İ','L')");
    else if (f.muhasebe == 2)
        sql += S(" AND A.FIS_NO IS NULL AND A.TIP NOT IN ('İ','L')");
    // This filter binds :IC on its own, so it can stand together with a :CARI account filter. It
    // also limits the result to waybills that still hold a line with no FAT_NO.
    if (!f.irsaliyeCarisi.isEmpty()) {
        kosul(S("A.CARIKOD = :IC"), "IC", f.irsaliyeCarisi);
        sql += S(" AND A.TIP IN ('İ','L') AND A.ALIS_NO IN (SELECT ALIS_NO FROM ALISAYR WHERE FAT_NO IS NULL)");
    }
    // A perKod that is present but empty still filters, matching only documents whose PER_KOD
    // equals the empty code.
    if (f.perKod)
        kosul(S("A.PER_KOD = :PK"), "PK", *f.perKod);
    // The hidden-group condition receives the bind map so that it can add binds of its own.
    sql += accounts::GizliGrupKosulu(f.gizliGruplar, S("A.CARIKOD"), b);
    // Newest documents come first, judged by their number.
    sql += S(" ORDER BY A.ALIS_NO DESC");
    return {sql, b};
}

QList<AlisListeSatiri> AlisListesi(const Db& db, const AlisListeFiltresi& f)
{
    const AlisListeSorgusu sorgu = AlisListeSorgusunuKur(f);
    Query q(db, sorgu.sql);
    q.bindAll(sorgu.binds).exec();
    QList<AlisListeSatiri> out;
    while (q.next()) {
        AlisListeSatiri s;
        s.ALIS_NO = q.num(S("ALIS_NO"));
        s.TIP = q.str(S("TIP"));
        s.CARIKOD = q.str(S("CARIKOD"));
        s.FIRMA_ADI = q.str(S("FIRMA_ADI"));
        s.FATIRSNO = q.str(S("FATIRSNO"));
        s.IRS_NO = q.str(S("IRS_NO"));
        s.ODE_TIP = q.str(S("ODE_TIP"));
        s.DOVIZ_KODU = q.str(S("DOVIZ_KODU"));
        s.MBEL_NO = q.str(S("MBEL_NO"));
        s.PER_KOD = q.str(S("PER_KOD"));
        s.FATARIH = q.date(S("FATARIH"));
        s.IRSTARIH = q.date(S("IRSTARIH"));
        s.VADETRH = q.date(S("VADETRH"));
        s.SAAT = q.dateTime(S("SAAT"));
        s.BRUTTUT = q.num(S("BRUTTUT"));
        s.YUZDE = q.num(S("YUZDE"));
        s.INR_YUZD = q.num(S("INR_YUZD"));
        s.KDVTUT = q.num(S("KDVTUT"));
        s.NETTUT = q.num(S("NETTUT"));
        s.TL_KURDEGER = q.num(S("TL_KURDEGER"));
        s.BRUTTUT_DVZ = q.num(S("BRUTTUT_DVZ"));
        s.INR_YUZD_DVZ = q.num(S("INR_YUZD_DVZ"));
        s.KDVTUT_DVZ = q.num(S("KDVTUT_DVZ"));
        s.NETTUT_DVZ = q.num(S("NETTUT_DVZ"));
        s.FIS_NO = q.num(S("FIS_NO"));
        s.EF_STATU = int(q.integer(S("EF_STATU")));
        s.odenen = q.num(S("ODENEN"));
        s.ODEMEDRM = AlisOdemeDurumu(s.odenen, s.NETTUT);
        out << s;
    }
    return out;
}

namespace {
// A document's lines with their order line, its order's code and the shelf
// and quantity of the line's warehouse.
QString alisSatirSql()
{
    // The LEFT JOINs keep lines that have no order line, no order header or no stock row for their
    // warehouse; those fields then come back null. The report uses this same statement, so its
    // field names must match these aliases (DEPO_MIK, SIP_NO_MAL).
    return S("SELECT R.SIRANO, R.STOK_KODU, R.STOK_ADI, R.MIKTAR, R.FIYAT_TL, R.FIYAT_DOVIZ, R.KDV, R.ISK_ORAN, "
             "R.DEPO_KODU, R.SIP_NO, R.FAT_NO, VM.SIP_NO_MAL, M.RAF_YERI, M.MIKTAR AS DEPO_MIK, VS.SIP_MIK, "
             "VS.IS_EMRI_NO FROM ALISAYR R "
             "LEFT JOIN VERSIPDE VS ON VS.SIP_NO = R.SIP_NO AND VS.SIRA_NO = R.SIP_SIRA "
             "LEFT JOIN VERSIPMA VM ON VM.SIPARIS_NO = R.SIP_NO "
             "LEFT JOIN STOKMIK M ON M.STOK_NO = R.STOK_NO AND M.DEPO_KOD = R.DEPO_KODU "
             "WHERE R.ALIS_NO = :N ORDER BY R.SIRANO");
}
} // namespace

// Reads the lines of one document in SIRANO order, binding the document number as :N.
QList<AlisBakSatiri> AlisBakSatirlari(const Db& db, double alisNo)
{
    Query q(db, alisSatirSql());
    q.bind(S("N"), alisNo).exec();
    QList<AlisBakSatiri> out;
    while (q.next()) {
        AlisBakSatiri s;
        s.SIRANO = int(q.integer(S("SIRANO")));
        s.STOK_KODU = q.str(S("STOK_KODU"));
        s.STOK_ADI = q.str(S("STOK_ADI"));
        s.DEPO_KODU = q.str(S("DEPO_KODU"));
        s.RAF_YERI = q.str(S("RAF_YERI"));
        s.IS_EMRI_NO = q.str(S("IS_EMRI_NO"));
        s.SIP_NO_MAL = q.str(S("SIP_NO_MAL"));
        s.MIKTAR = q.num(S("MIKTAR"));
        s.FIYAT_TL = q.num(S("FIYAT_TL"));
        s.FIYAT_DOVIZ = q.num(S("FIYAT_DOVIZ"));
        s.KDV = q.num(S("KDV"));
        s.ISK_ORAN = q.num(S("ISK_ORAN"));
        s.SIP_NO = q.num(S("SIP_NO"));
        s.SIP_MIK = q.num(S("SIP_MIK"));
        s.DEPO_MIK = q.num(S("DEPO_MIK"));
        s.FAT_NO = q.num(S("FAT_NO"));
        out << s;
    }
    return out;
}

// The document is read whole for its header, and the firm name is fetched separately from CARI. An
// account with no CARI row leaves the name empty.
report::Report AlisAyrintiRaporu(const SessionContext& ctx, const Db& db, double alisNo, bool dovizli)
{
    using namespace report;
    const AlisBelge belge = AlisOku(db, alisNo);
    QString firma;
    {
        Query q(db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"));
        q.bind(S("K"), belge.deger(S("CARIKOD"))).exec();
        if (q.next())
            firma = q.str(S("FIRMA_ADI"));
    }
    // A rate of zero, a negative rate or a missing rate becomes 1, so that foreign printing never
    // divides by zero. In that case the foreign figures equal the local ones.
    const double kur = belge.deger(S("TL_KURDEGER")).toDouble() > 0 ? belge.deger(S("TL_KURDEGER")).toDouble() : 1.0;
    // With dovizli set, each header amount is divided by the rate. For example, NETTUT 3500 at
    // rate 35 prints as 100.
    const auto tutar = [&](const char* k) {
        const double v = belge.deger(S(k)).toDouble();
        return FormatMoney(dovizli ? v / kur : v, MoneyDisplayFormat());
    };
    Report r;
    r.name = S("AlisAyrinti");
    r.title = S("ALIŞ FATURA AYRINTISI");
    // The detail band runs the line statement again, bound to this document's number.
    r.source = QuerySource(db, alisSatirSql(), {{S("N"), alisNo}});
    Band& h = r.pageHeader;
    h.height = 44;
    h.add(Sized(Bold(Label(0, 0, 190, 7, S("ALIŞ FATURA AYRINTISI"), Qt::AlignHCenter)), 12));
    h.add(Label(0, 8, 120, 4.5, ctx.FirmaEAdi));
    h.add(Label(130, 8, 60, 4.5, S("Döküm Trh. ") + QDate::currentDate().toString(S("dd.MM.yyyy"))));
    // A document without an invoice date shows its waybill date instead.
    const QString tarih = belge.fatTarih().isValid() ? belge.fatTarih().toString(S("dd.MM.yyyy"))
                                                     : belge.irsTarih().toString(S("dd.MM.yyyy"));
    const std::pair<const char*, QString> sol[] = {
        {"Alış No :", QString::number(qRound64(alisNo))},
        {"Tarih :", tarih},
        {"Cari Kod - Ad :", belge.deger(S("CARIKOD")).toString() + S(" - ") + firma},
        {"Fatura No :", belge.deger(S("FATIRSNO")).toString()}};
    const std::pair<const char*, QString> sag[] = {{"Toplam Tutarı :", tutar("BRUTTUT")},
                                                   {"İskonto %        :", tutar("INR_YUZD")},
                                                   {"Kdv Tutarı :", tutar("KDVTUT")},
                                                   {"Genel Toplam :", tutar("NETTUT")}};
    // Four caption-and-value rows on each side, at y 14, 19, 24 and 29.
    for (int i = 0; i < 4; ++i) {
        h.add(Bold(Label(0, 14 + i * 5, 30, 4.5, S(sol[i].first))));
        h.add(Label(31, 14 + i * 5, 80, 4.5, sol[i].second));
        h.add(Bold(Label(120, 14 + i * 5, 35, 4.5, S(sag[i].first))));
        h.add(Label(156, 14 + i * 5, 34, 4.5, sag[i].second, Qt::AlignRight | Qt::AlignVCenter));
    }
    struct Kolon {
        const char* alan;
        const char* baslik;
        double x, w;
        QString bicim;
    };
    // An empty format marks a text column, which is left-aligned. A non-empty format marks a
    // number, which is right-aligned. The price column reads FIYAT_DOVIZ or FIYAT_TL depending on
    // dovizli.
    const Kolon kolonlar[] = {{"SIRANO", "S.No", 0, 8, "0"},
                              {"STOK_KODU", "Stok Kodu", 9, 25, ""},
                              {"STOK_ADI", "Stok Adı", 35, 40, ""},
                              {"MIKTAR", "Miktar", 76, 13, ",0.##"},
                              {dovizli ? "FIYAT_DOVIZ" : "FIYAT_TL", "Fiyat", 90, 20, MoneyDisplayFormat()},
                              {"SIP_NO_MAL", "Sipariş No", 111, 15, ""},
                              {"KDV", "KDV", 127, 8, ",0"},
                              {"RAF_YERI", "Raf", 136, 12, ""},
                              {"IS_EMRI_NO", "İş Emri", 149, 14, ""},
                              {"SIP_MIK", "Sip.Mik", 164, 13, ",0.##"},
                              {"DEPO_KODU", "Depo", 178, 12, ""}};
    for (const Kolon& k : kolonlar) {
        const bool sayi = !k.bicim.isEmpty();
        const Qt::Alignment hiza = sayi ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        h.add(Bold(Label(k.x, 38, k.w, 4.5, S(k.baslik), hiza)));
        // Each column's header label and detail field share x and width, so headings stand over
        // their values.
        r.detail.add(Field(k.x, 0, k.w, 4.5, S(k.alan), k.bicim, hiza));
    }
    // The rule at y 43 sits just inside the 44-unit page header.
    h.add(HLine(0, 43, 190));
    r.detail.height = 5;
    Band& a = r.pageFooter;
    a.height = 14;
    a.add(Label(0, 2, 80, 4.5, S("Teslim Eden Ad Soyad / İmza")));
    a.add(Label(100, 2, 80, 4.5, S("Teslim Alan Ad Soyad / İmza")));
    a.add(Label(140, 9, 25, 4.5, S("Sayfa No ")));
    a.add(PageNo(165, 9, 25, 4.5));
    return r;
}

} // namespace tornaly::invoicing
