/*
 * Handles the orders stored in ALSIPMAS (header) and ALSIPDET (lines), both in memory and in the
 * database: line arithmetic, totals, reading, saving, deleting, listing, and adding lines from
 * stock cards, quotes or a spreadsheet. AlSipSatirKontrol normalises each line and derives its
 * amounts, and AlSipHesapla reruns it over all lines, so a save stores totals that match the
 * lines. A save locks the header by its record version, writes the header, then deletes and
 * re-inserts every line while keeping the stored REZERV_MIK of each SIRA_NO. The field tables
 * drive reading; the column lists drive writing.
 */
#include "invoicing/orders/AlSip.h"
#include "util/GunSiniri.h"
#include "invoicing/SatirAlanlari.h"
#include "guard/MiktarKontrol.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/SiparisExcel.h"

#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/quotes/Teklif.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

namespace tornaly::invoicing {

namespace {

using text::S;

// A blank or whitespace-only text is stored as NULL; any other text is kept as it came, untrimmed.
QVariant as_metin(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}

// An invalid date becomes NULL; a valid one is stored as midnight of that day.
QVariant as_tarih(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// The names must match the keys of the map bound in AlSipKaydet. SIPARIS_NO is the UPDATE's key,
// so it is left out here and prepended only for the INSERT.
const QStringList& as_baslikKolonlari()
{
    static const QStringList k{S("SIPARIS_TRH"), S("SAAT"),      S("SIPARIS_TURU"), S("CARI_KODU"),    S("SEVK_CARI"),
                               S("ACIKLAMA"),    S("PLAKA"),     S("DOSYA_NO"),     S("PER_KOD"),      S("HAZIRLAYAN"),
                               S("STATU"),       S("KARGO_NO"),  S("ODE_KOD"),      S("ISKONTO"),      S("ISK_TUTAR"),
                               S("TOPLAM_TUTAR"), S("KDV_TUTAR"), S("GENEL_TOPLAM"), S("KAYIT_SURUM")};
    return k;
}

// The order must follow the chain of ins.value calls in AlSipKaydet, one value per column in turn.
const QStringList& as_satirKolonlari()
{
    static const QStringList k{S("SIP_NO"),   S("SIRA_NO"),    S("STOK_NO"),     S("STOK_KODU"), S("STOK_ADI"),
                               S("SIP_MIK"),  S("REZERV_MIK"), S("BRM_FYT"),     S("FYT_DOVIZ"), S("DOVIZ_KODU"),
                               S("TL_KURDEGER"), S("FYT_USD"), S("KDV"),         S("KDV_DAHIL"), S("ISK_ORAN"),
                               S("ISK_TUT"),  S("GER_TUT"),    S("SIP_TUTAR"),   S("TESLIM_TRH"), S("ACIKLAMA")};
    return k;
}

} // namespace

double AlSipSatir::KDVsizBrFyt() const
{
    // With KDV included ('D'), the tax is taken out: 118 at KDV 18 gives 118*100/118 = 100.
    // Otherwise BRM_FYT is already net.
    return KDV_DAHIL == QLatin1String("D") ? BRM_FYT * 100 / (KDV + 100) : BRM_FYT;
}

double AlSipSatir::KDVliBrFyt() const
{
    // The reverse case: a net 100 at KDV 18 gives 100*118*0.01 = 118. With 'D', BRM_FYT already
    // includes the tax.
    return KDV_DAHIL == QLatin1String("D") ? BRM_FYT : BRM_FYT * (KDV + 100) * 0.01;
}

QString AlSipStatuAdi(int statu)
{
    // An unknown status code gives an empty name.
    switch (statu) {
    case AlSipYeni: return S("Yeni");
    case AlSipVerildi: return S("Sipariş Verildi");
    case AlSipStokta: return S("Stokta");
    case AlSipHazirlaniyor: return S("Hazırlanıyor");
    case AlSipHazir: return S("Hazır");
    case AlSipTeslim: return S("Teslim Edildi");
    default: return QString();
    }
}

AlSipToplam AlSip::toplam() const
{
    // KDV is taken on GER_TUT, the amount after discounts. Example: one line with TUTAR 200,
    // ISK_TUT 20 and GER_TUT 180 at KDV 20 gives KDV_TUTAR 36 and GENEL_TOPLAM 200 - 20 + 36 =
    // 216.
    AlSipToplam t;
    for (const AlSipSatir& l : satirlar) {
        t.TOPLAM_TUTAR += l.TUTAR();
        t.ISK_TUTAR += l.ISK_TUT;
        t.KDV_TUTAR += l.GER_TUT * l.KDV / 100;
    }
    t.GENEL_TOPLAM = t.TOPLAM_TUTAR - t.ISK_TUTAR + t.KDV_TUTAR;
    return t;
}

int AlSip::satirSirasi(const QString& stokKodu) const
{
    // Stock codes match regardless of case; the first matching line wins, and -1 means none
    // matched.
    for (int i = 0; i < satirlar.size(); ++i)
        if (satirlar.at(i).STOK_KODU.compare(stokKodu, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int AlSip::sonrakiSiraNo() const
{
    // Starting from 0 means an empty order gets SIRA_NO 1. Gaps left by removed lines are not
    // reused; the next number always follows the highest.
    int enBuyuk = 0;
    for (const AlSipSatir& l : satirlar)
        enBuyuk = std::max(enBuyuk, l.SIRA_NO);
    return enBuyuk + 1;
}

void AlSipSatirKontrol(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, double baslikIskonto,
                       AlSipSatir& s)
{
    // Anything other than 'D' or 'H' is taken as 'H', a price without KDV.
    if (s.KDV_DAHIL != QLatin1String("D") && s.KDV_DAHIL != QLatin1String("H"))
        s.KDV_DAHIL = S("H");
    if (s.REZERV_MIK < 0)
        s.REZERV_MIK = 0;
    SipDovizKurali(ctx, db, siparisTrh, {s.DOVIZ_KODU, s.FYT_DOVIZ, s.TL_KURDEGER, s.BRM_FYT});
    s.SIP_TUTAR = s.SIP_MIK * s.BRM_FYT;
    // The header discount applies to what is left after the line's own discount, and the line
    // discount is then added back. Example: TUTAR 1000, KALEM_ISK 100 and a header discount of 10
    // give (1000-100)*10/100 + 100 = 190, so GER_TUT is 810.
    s.ISK_TUT = (s.TUTAR() - s.KALEM_ISK()) * baslikIskonto / 100 + s.KALEM_ISK();
    s.GER_TUT = s.TUTAR() - s.ISK_TUT;
}

void AlSipHesapla(const SessionContext& ctx, const Db& db, AlSip& s)
{
    for (AlSipSatir& l : s.satirlar)
        AlSipSatirKontrol(ctx, db, s.SIPARIS_TRH, s.ISKONTO, l);
}

QList<AlSipTipi> AlSipTipleri(const Db& db)
{
    QList<AlSipTipi> r;
    Query q(db, S("SELECT SIPTIP_KOD, SIPTIP_AD FROM ALSIPTIP ORDER BY SIPTIP_KOD"));
    q.exec();
    while (q.next())
        r.append({q.str(S("SIPTIP_KOD")).trimmed(), q.str(S("SIPTIP_AD"))});
    return r;
}

AlSip YeniAlSip(const SessionContext& ctx, const Db& db)
{
    AlSip s;
    // The number is taken from the NEWSIPAL counter when the order is created, before anything is
    // saved.
    s.SIPARIS_NO = double(TakeCounterNumber(db, S("NEWSIPAL")));
    const QDateTime simdi = ServerNow(db);
    s.SIPARIS_TRH = simdi.date();
    // Seconds are dropped, so the time is kept to the minute.
    s.SAAT = QTime(simdi.time().hour(), simdi.time().minute());
    s.PER_KOD = ctx.AktifKullanici.per_kod;
    return s;
}

// Reading maps each column of SELECT * to its field. WEB_SIPNO is read here, but AlSipKaydet
// leaves it out of its writes.
const SatirAlani<AlSip> kAlSipAlanlari[] = {
    {"SIPARIS_NO", &AlSip::SIPARIS_NO},
    {"SIPARIS_TRH", &AlSip::SIPARIS_TRH},
    {"SAAT", &AlSip::SAAT},
    {"SIPARIS_TURU", &AlSip::SIPARIS_TURU},
    {"CARI_KODU", &AlSip::CARI_KODU},
    {"SEVK_CARI", &AlSip::SEVK_CARI},
    {"ACIKLAMA", &AlSip::ACIKLAMA},
    {"WEB_SIPNO", &AlSip::WEB_SIPNO},
    {"PLAKA", &AlSip::PLAKA},
    {"DOSYA_NO", &AlSip::DOSYA_NO},
    {"PER_KOD", &AlSip::PER_KOD},
    {"HAZIRLAYAN", &AlSip::HAZIRLAYAN},
    {"STATU", &AlSip::STATU},
    {"KARGO_NO", &AlSip::KARGO_NO},
    {"ODE_KOD", &AlSip::ODE_KOD},
    {"ISKONTO", &AlSip::ISKONTO},
    {"KAYIT_SURUM", &AlSip::KAYIT_SURUM},
};

const SatirAlani<AlSipSatir> kAlSipSatirAlanlari[] = {
    {"SIRA_NO", &AlSipSatir::SIRA_NO},
    {"STOK_NO", &AlSipSatir::STOK_NO},
    {"STOK_KODU", &AlSipSatir::STOK_KODU},
    {"STOK_ADI", &AlSipSatir::STOK_ADI},
    {"SIP_MIK", &AlSipSatir::SIP_MIK},
    {"REZERV_MIK", &AlSipSatir::REZERV_MIK},
    {"BRM_FYT", &AlSipSatir::BRM_FYT},
    {"FYT_DOVIZ", &AlSipSatir::FYT_DOVIZ},
    {"DOVIZ_KODU", &AlSipSatir::DOVIZ_KODU},
    {"TL_KURDEGER", &AlSipSatir::TL_KURDEGER},
    {"FYT_USD", &AlSipSatir::FYT_USD},
    {"KDV", &AlSipSatir::KDV},
    {"KDV_DAHIL", &AlSipSatir::KDV_DAHIL},
    {"ISK_ORAN", &AlSipSatir::ISK_ORAN},
    {"ISK_TUT", &AlSipSatir::ISK_TUT},
    {"GER_TUT", &AlSipSatir::GER_TUT},
    {"SIP_TUTAR", &AlSipSatir::SIP_TUTAR},
    {"TESLIM_TRH", &AlSipSatir::TESLIM_TRH},
    {"ACIKLAMA", &AlSipSatir::ACIKLAMA},
};

// The header query is finished before the lines are asked. yeni is cleared so that a later save
// locks against the stored KAYIT_SURUM.
std::optional<AlSip> AlSipOku(const Db& db, double siparisNo)
{
    Query q(db, S("SELECT * FROM ALSIPMAS WHERE SIPARIS_NO = :N"));
    q.bind(S("N"), siparisNo).exec();
    if (!q.next())
        return std::nullopt;
    AlSip s = SatirOku(q, kAlSipAlanlari);
    s.yeni = false;
    q.finish();
    Query l(db, S("SELECT * FROM ALSIPDET WHERE SIP_NO = :N ORDER BY SIRA_NO"));
    l.bind(S("N"), siparisNo).exec();
    while (l.next()) {
        AlSipSatir r = SatirOku(l, kAlSipSatirAlanlari);
        s.satirlar.append(r);
    }
    return s;
}

void AlSipKaydet(const SessionContext& ctx, const Db& db, AlSip& s)
{
    // These checks run before any statement, so a missing account or a bad quantity refuses the
    // save with nothing written.
    if (s.CARI_KODU.trimmed().isEmpty())
        throw IslemReddi(S("Lütfen bir cari seçiniz."), MsgIcon::Warning);
    for (const AlSipSatir& l : s.satirlar)
        MiktarKontrol(l.SIP_MIK, l.SIRA_NO, l.STOK_KODU);
    // The totals follow the lines as they are saved, never a stale total run.
    AlSipHesapla(ctx, db, s);
    const AlSipToplam t = s.toplam();
    // SAAT is stored as the time on the fixed date 1899-12-30, and an invalid time is stored as
    // NULL. A missing order date takes the server's current day.
    QVariantMap b{{S("SIPARIS_NO"), s.SIPARIS_NO},
                  {S("SIPARIS_TRH"), as_tarih(s.SIPARIS_TRH.isValid() ? s.SIPARIS_TRH : ServerToday(db))},
                  {S("SAAT"), s.SAAT.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), s.SAAT)) : QVariant()},
                  {S("SIPARIS_TURU"), as_metin(s.SIPARIS_TURU)}, {S("CARI_KODU"), s.CARI_KODU},
                  {S("SEVK_CARI"), as_metin(s.SEVK_CARI)},       {S("ACIKLAMA"), as_metin(s.ACIKLAMA)},
                  {S("PLAKA"), as_metin(s.PLAKA)},               {S("DOSYA_NO"), as_metin(s.DOSYA_NO)},
                  {S("PER_KOD"), as_metin(s.PER_KOD)},           {S("HAZIRLAYAN"), as_metin(s.HAZIRLAYAN)},
                  {S("STATU"), s.STATU},                         {S("KARGO_NO"), as_metin(s.KARGO_NO)},
                  {S("ODE_KOD"), as_metin(s.ODE_KOD)},           {S("ISKONTO"), s.ISKONTO},
                  {S("ISK_TUTAR"), t.ISK_TUTAR},                 {S("TOPLAM_TUTAR"), t.TOPLAM_TUTAR},
                  {S("KDV_TUTAR"), t.KDV_TUTAR},                 {S("GENEL_TOPLAM"), t.GENEL_TOPLAM}};
    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        // The header row is locked with the version the order was loaded with, or with
        // YeniKayitSurumu for a new order; the version returned is the one the header is written
        // with.
        const KilitliKayit kilit = KayitKilitle(db, {S("ALSIPMAS"), S("SIPARIS_NO = :N"), {{S("N"), s.SIPARIS_NO}}},
                                                s.yeni ? YeniKayitSurumu : s.KAYIT_SURUM);
        const bool var = kilit.mevcut;
        const qint64 surum = kilit.surum;
        b[S("KAYIT_SURUM")] = surum;
        // Whether the row exists, rather than s.yeni, decides between UPDATE and INSERT.
        if (var)
            db.exec(S("UPDATE ALSIPMAS SET ") + AssignSql(as_baslikKolonlari()) + S(" WHERE SIPARIS_NO = :SIPARIS_NO"), b);
        else
            db.exec(InsertSql(S("ALSIPMAS"), QStringList{S("SIPARIS_NO")} + as_baslikKolonlari()), b);
        // Delivered quantities belong to the sales invoices: they are kept as stored.
        QHash<int, double> rezerv;
        {
            // The stored REZERV_MIK of each SIRA_NO is read before the lines are deleted, because
            // the delete would lose it.
            Query r(db, S("SELECT SIRA_NO, REZERV_MIK FROM ALSIPDET WHERE SIP_NO = :N"));
            r.bind(S("N"), s.SIPARIS_NO).exec();
            while (r.next())
                rezerv.insert(int(r.integer(S("SIRA_NO"))), r.num(S("REZERV_MIK")));
        }
        db.exec(S("DELETE FROM ALSIPDET WHERE SIP_NO = :N"), {{S("N"), s.SIPARIS_NO}});
        BatchInsert ins(db, S("ALSIPDET"), as_satirKolonlari());
        for (AlSipSatir& l : s.satirlar) {
            l.REZERV_MIK = rezerv.value(l.SIRA_NO, l.REZERV_MIK);
            // Without a currency code, the foreign price and the rate are stored as NULL.
            const bool doviz = !l.DOVIZ_KODU.isEmpty();
            ins.value(s.SIPARIS_NO).value(l.SIRA_NO).value(l.STOK_NO).value(l.STOK_KODU).value(l.STOK_ADI)
                .value(l.SIP_MIK).value(l.REZERV_MIK).value(l.BRM_FYT).value(doviz ? QVariant(l.FYT_DOVIZ) : QVariant())
                .value(as_metin(l.DOVIZ_KODU)).value(doviz ? QVariant(l.TL_KURDEGER) : QVariant()).value(l.FYT_USD)
                .value(l.KDV).value(l.KDV_DAHIL).value(l.ISK_ORAN).value(l.ISK_TUT).value(l.GER_TUT).value(l.SIP_TUTAR)
                .value(as_tarih(l.TESLIM_TRH)).value(as_metin(l.ACIKLAMA));
            ins.endRow();
        }
        ins.flush();
        tr.commit();
        // The new version is copied into the order only after the commit, so a failed write leaves
        // the loaded version unchanged.
        s.KAYIT_SURUM = surum;
    });
    s.yeni = false;
}

void AlSipSil(const SessionContext& ctx, const Db& db, double siparisNo)
{
    // The delete right is checked before any lock is taken.
    RequireRight(RightDeletes(ctx.AktifKullanici.al_sip));
    Transaction tr(db);
    const QVariantMap n{{S("N"), siparisNo}};
    // The header row is locked, where the dialect has a row lock, before the delivered lines are
    // counted, so the count still holds when the delete runs.
    Query kilit(db, S("SELECT SIPARIS_NO FROM ALSIPMAS WHERE SIPARIS_NO = :N") + db.dialect().rowLockSuffix());
    kilit.bind(S("N"), siparisNo).exec();
    kilit.finish();
    // Any line with REZERV_MIK above zero refuses the delete. Lines are deleted before the header.
    if (SqlLookup(db, S("SELECT COUNT(*) FROM ALSIPDET WHERE SIP_NO = :N AND COALESCE(REZERV_MIK, 0) > 0"), siparisNo).toInt() > 0)
        throw IslemReddi(S("Teslim edilmiş kalemi olan sipariş silinemez!"), MsgIcon::Warning);
    db.exec(S("DELETE FROM ALSIPDET WHERE SIP_NO = :N"), n);
    db.exec(S("DELETE FROM ALSIPMAS WHERE SIPARIS_NO = :N"), n);
    tr.commit();
}

int AlSipParcaEkle(const SessionContext& ctx, const Db& db, AlSip& s, double stokNo)
{
    // A new line of a card, as the stock list adds it; -1 for no card, the
    // existing line's index when the part is on the order already.
    const auto ekle = [&](const QString& sart, const QVariant& deger, double miktar, bool* yeni) {
        Query q(db, S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV FROM STOK WHERE ") + sart);
        q.bind(S("N"), deger).exec();
        if (!q.next())
            return -1;
        const QString kod = q.str(S("STOK_KOD_NO"));
        if (const int var = s.satirSirasi(kod); var >= 0)
            return var;
        AlSipSatir l;
        l.SIRA_NO = s.sonrakiSiraNo();
        l.STOK_NO = q.num(S("STOK_NO"));
        l.STOK_KODU = kod;
        l.STOK_ADI = q.str(S("STOK_ADI_TR"));
        l.BRM_FYT = q.num(S("SAT_FYT_TL"));
        l.KDV = q.num(S("KDV"));
        l.SIP_MIK = miktar;
        q.finish();
        // The new line's amounts use the order's date and header discount.
        AlSipSatirKontrol(ctx, db, s.SIPARIS_TRH, s.ISKONTO, l);
        s.satirlar.append(l);
        *yeni = true;
        return int(s.satirlar.size()) - 1;
    };
    bool yeni = false;
    const int i = ekle(S("STOK_NO = :N"), stokNo, 1, &yeni);
    if (!yeni || !ctx.MarkaBayiModu)
        return i;
    // In brand-dealer mode a new part brings the parts of its set, one level
    // deep; a set part without a card, or one on the order already, is left.
    Query pk(db, S("SELECT ALT_STOK, ALT_ADET FROM STOKPKT WHERE ANA_STOK = :K ORDER BY ALT_STOK"));
    pk.bind(S("K"), s.satirlar.at(i).STOK_KODU).exec();
    QList<std::pair<QString, double>> altlar;
    while (pk.next())
        altlar.append({pk.str(S("ALT_STOK")).trimmed(), pk.num(S("ALT_ADET"))});
    // The set rows are read and the query is closed before ekle opens its own queries.
    pk.finish();
    // Set parts are looked up by stock code, and a quantity of 0 or less becomes 1. Their own sets
    // are not followed, because altYeni is never read.
    for (const auto& [kod, adet] : altlar) {
        bool altYeni = false;
        ekle(S("STOK_KOD_NO = :N"), kod, adet > 0 ? adet : 1, &altYeni);
    }
    return i;
}

double AlSipCariIskontosu(const SessionContext& ctx, const Db& db, const QString& cariKod, QString* mesaj)
{
    double oran = SqlLookup(db, S("SELECT IND_YUZ_PAR FROM CARI WHERE CARI_KOD = :K"), cariKod).toDouble();
    const auto m = IskontoSiniri(ctx.AktifKullanici, false, oran);
    // mesaj may be null; when given, it receives the limit message or an empty text.
    if (mesaj)
        *mesaj = m.value_or(QString());
    return oran;
}

void AlSipTekliftenAktar(const SessionContext& ctx, const Db& db, AlSip& s, double tekno)
{
    // The inner joins drop quote parts whose code has no stock card; rows come in stock-code
    // order.
    Query q(db, S("SELECT S.STOK_NO, S.STOK_KOD_NO, S.STOK_ADI_TR, S.KDV, P.BRFYT, P.ISKONTO, P.FYT_DOVIZ, P.DOVIZ_KODU, "
                  "P.TL_KURDEGER, P.MIKTAR FROM TEKLIF T JOIN TEKPARCA P ON (P.TEKNO = T.TEKNO) "
                  "JOIN STOK S ON (S.STOK_KOD_NO = P.STOK_KOD_NO) WHERE T.TEKNO = :N ORDER BY P.STOK_KOD_NO"));
    q.bind(S("N"), tekno).exec();
    while (q.next()) {
        const QString kod = q.str(S("STOK_KOD_NO"));
        const int var = s.satirSirasi(kod);
        // A part already on the order only gets the quote's quantity added; its price and discount
        // stay as they were.
        if (var >= 0) {
            s.satirlar[var].SIP_MIK += q.num(S("MIKTAR"));
            continue;
        }
        AlSipSatir l;
        l.SIRA_NO = s.sonrakiSiraNo();
        l.STOK_NO = q.num(S("STOK_NO"));
        l.STOK_KODU = kod;
        l.STOK_ADI = q.str(S("STOK_ADI_TR"));
        l.KDV = q.num(S("KDV"));
        l.BRM_FYT = q.num(S("BRFYT"));
        l.ISK_ORAN = q.num(S("ISKONTO"));
        l.FYT_DOVIZ = q.num(S("FYT_DOVIZ"));
        l.DOVIZ_KODU = q.str(S("DOVIZ_KODU"));
        l.TL_KURDEGER = q.num(S("TL_KURDEGER"));
        l.SIP_MIK = q.num(S("MIKTAR"));
        s.satirlar.append(l);
    }
    q.finish();
    // Once every row is in, amounts are refigured for all lines, old and new.
    AlSipHesapla(ctx, db, s);
}

QList<AlSipListeSatir> AlSipListesi(const Db& db, const AlSipFiltre& f)
{
    QString sql = S("SELECT A.SIPARIS_NO, A.WEB_SIPNO, A.GENEL_TOPLAM, A.SIPARIS_TRH, A.SIPARIS_TURU, A.CARI_KODU, "
                    "C.FIRMA_ADI, A.PLAKA, A.STATU FROM ALSIPMAS A LEFT OUTER JOIN CARI C ON (A.CARI_KODU = C.CARI_KOD) "
                    "WHERE A.SIPARIS_NO IS NOT NULL");
    QVariantMap b;
    // backOrder 1 keeps orders with a line whose REZERV_MIK (NULL counted as 0) is below SIP_MIK,
    // and 2 keeps orders with no such line. Any other value filters nothing.
    if (f.backOrder == 1)
        sql += S(" AND A.SIPARIS_NO IN (SELECT SIP_NO FROM ALSIPDET WHERE COALESCE(REZERV_MIK, 0) < SIP_MIK)");
    else if (f.backOrder == 2)
        sql += S(" AND A.SIPARIS_NO NOT IN (SELECT SIP_NO FROM ALSIPDET WHERE COALESCE(REZERV_MIK, 0) < SIP_MIK)");
    if (!f.cariKodu.isEmpty()) {
        sql += S(" AND A.CARI_KODU = :CARI");
        b[S("CARI")] = f.cariKodu;
    }
    if (!f.plaka.isEmpty()) {
        // The plate and the file number match as case-insensitive substrings, with LIKE wildcards
        // in the input escaped.
        sql += S(" AND ") + db.dialect().ciLike(S("A.PLAKA"), S("PLAKA"));
        b[S("PLAKA")] = u'%' + Dialect::escapeLike(f.plaka) + u'%';
    }
    if (f.siparisNo > 0) {
        sql += S(" AND A.SIPARIS_NO = :NO");
        b[S("NO")] = f.siparisNo;
    }
    if (f.webSipNo > 0) {
        sql += S(" AND A.WEB_SIPNO = :WEB");
        b[S("WEB")] = f.webSipNo;
    }
    if (!f.dosyaNo.isEmpty()) {
        sql += S(" AND ") + db.dialect().ciLike(S("A.DOSYA_NO"), S("DOSYA"));
        b[S("DOSYA")] = u'%' + Dialect::escapeLike(f.dosyaNo) + u'%';
    }
    if (!f.stokKodu.isEmpty()) {
        sql += S(" AND A.SIPARIS_NO IN (SELECT SIP_NO FROM ALSIPDET WHERE STOK_KODU = :STOK)");
        b[S("STOK")] = f.stokKodu;
    }
    // A negative statu means any status.
    if (f.statu >= 0) {
        sql += S(" AND A.STATU = :STATU");
        b[S("STATU")] = f.statu;
    }
    // Whole days: from the first day's start to the start of the day after the last.
    if (f.basTarih.isValid()) {
        sql += S(" AND A.SIPARIS_TRH >= :FTRHB");
        b[S("FTRHB")] = QDateTime(f.basTarih, QTime(0, 0));
    }
    if (f.bitTarih.isValid()) {
        sql += S(" AND A.SIPARIS_TRH < :FTRHS");
        b[S("FTRHS")] = GunSonuSiniri(f.bitTarih);
    }
    // Orders whose sales lines reach the ordered quantity, in one statement.
    const QString sevk = S(
        "(SELECT D.SIP_NO FROM ALSIPDET D LEFT OUTER JOIN (SELECT SIP_NO, SIP_SIRANO, SUM(MIKTAR) AS SATMIK "
        "FROM SATISAYR WHERE SIP_NO > 0 GROUP BY SIP_NO, SIP_SIRANO) X ON (X.SIP_NO = D.SIP_NO AND "
        "X.SIP_SIRANO = D.SIRA_NO) GROUP BY D.SIP_NO HAVING SUM(COALESCE(X.SATMIK, 0)) = SUM(COALESCE(D.SIP_MIK, 0)))");
    // The CASE is spliced in by replacing the select's opening text, so sql must begin with
    // exactly "SELECT A.SIPARIS_NO, ". An order counts as shipped when the quantity sold against
    // all its lines equals the total quantity ordered.
    Query q(db, sql.replace(S("SELECT A.SIPARIS_NO, "),
                            S("SELECT CASE WHEN A.SIPARIS_NO IN ") + sevk + S(" THEN 1 ELSE 0 END AS SEVK, A.SIPARIS_NO, ")) +
                    S(" ORDER BY A.SIPARIS_NO DESC"));
    q.bindAll(b).exec();
    QList<AlSipListeSatir> r;
    while (q.next())
        r.append({q.num(S("SIPARIS_NO")), q.num(S("WEB_SIPNO")), q.num(S("GENEL_TOPLAM")),
                  q.dateTime(S("SIPARIS_TRH")).date(), q.str(S("SIPARIS_TURU")), q.str(S("CARI_KODU")),
                  q.str(S("FIRMA_ADI")), q.str(S("PLAKA")), int(q.integer(S("STATU"))), q.integer(S("SEVK")) != 0});
    return r;
}

int AlSipKarsilanir(const Db& db, double stokNo, double sipMik)
{
    // Stock is summed over movements that carry a SATISNO, with missing sums counted as 0.
    const double s = SqlLookup(db, S("SELECT COALESCE(SUM(GIRMIK), 0) - COALESCE(SUM(CIKMIK), 0) FROM DEPOHRK "
                                     "WHERE STOK_NO = :N AND SATISNO IS NOT NULL"),
                               stokNo)
                         .toDouble();
    // Example: with 8 in stock, an order of 10 gives 1 and an order of 8 gives 2. Stock of zero or
    // less gives 0.
    if (s > 0 && sipMik > s)
        return 1;
    return s > 0 && sipMik <= s ? 2 : 0;
}

AlSipSevkBilgisi AlSipSevkCarisi(const Db& db, const QString& cariKod)
{
    AlSipSevkBilgisi b;
    // A blank code or an unknown account gives an empty result.
    if (cariKod.trimmed().isEmpty())
        return b;
    Query q(db, S("SELECT FIRMA_ADI, TEL1, ADRES_1, ADRES_2, SEMT, ILI FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), cariKod.trimmed()).exec();
    if (!q.next())
        return b;
    b.ad = q.str(S("FIRMA_ADI"));
    b.telefon = q.str(S("TEL1"));
    // simplified() collapses the blanks left by empty parts, so an address with only ILI "X" reads
    // "/X".
    b.adres = (q.str(S("ADRES_1")) + S(" ") + q.str(S("ADRES_2")) + S(" ") + q.str(S("SEMT")) + S("/") + q.str(S("ILI")))
                  .simplified();
    return b;
}

QString AlSipExcelFormatMesaji()
{
    return S("Aktarım formatı :\r\nStokKodu, Miktar, Fiyat_TL, Fiyat_Döviz, DövizKodu, DövizKuru, İskontoOranı\r\n"
             "Şeklinde Olmalıdır");
}

std::optional<QString> AlSipExceldenAktar(const SessionContext& ctx, const Db& db, AlSip& s, const SheetTable& sayfa)
{
    std::optional<QString> sinirMesaji;
    // Rows go into a copy, and s is replaced only after every row has passed, so a refused row
    // leaves the order as it was.
    AlSip y = s;
    for (const SiparisExcelSatiri& x : SiparisExcelSatirlari(db, sayfa)) {
        bool mikTamam = false, fiyatTamam = false, tamam = false;
        const double miktar = x.sayi(1, &mikTamam);
        const double fiyat = x.sayi(2, &fiyatTamam);
        // A quantity or price that is no number, or no quantity at all, takes no row of the sheet.
        if (!mikTamam || !fiyatTamam || miktar <= 0)
            throw IslemReddi(S("'%1' geçerli bir sayı değil (Excel satırı %2). Hiçbir satır aktarılmadı.")
                                 .arg(mikTamam && miktar > 0 ? x.hucre(2) : x.hucre(1))
                                 .arg(x.sira + 2));
        const SiparisExcelSatiri::DovizFiyati d = x.dovizFiyati(fiyat, ctx.YerelPara);
        double isk = x.sayi(6, &tamam);
        // Only the last discount over the user's limit is kept for the message, and the rate is
        // still written to the line.
        if (const auto m = IskontoSiniri(ctx.AktifKullanici, false, isk))
            sinirMesaji = m;
        // A card not yet on the order is added, with its set parts in brand-dealer mode. An
        // existing line is instead overwritten with the sheet's values.
        const int i = AlSipParcaEkle(ctx, db, y, x.kart.STOK_NO);
        AlSipSatir& l = y.satirlar[i];
        l.SIP_MIK = miktar;
        l.BRM_FYT = fiyat;
        l.FYT_DOVIZ = d.fiyat;
        l.DOVIZ_KODU = d.doviz;
        l.TL_KURDEGER = d.kur;
        l.ISK_ORAN = isk;
        AlSipSatirKontrol(ctx, db, y.SIPARIS_TRH, y.ISKONTO, l);
    }
    s = y;
    return sinirMesaji;
}

} // namespace tornaly::invoicing
