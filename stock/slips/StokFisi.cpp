/*
 * Holds the rules and the storage of stock slips: the table of slip types, reading a slip's head
 * from FISTK and its lines from FISTKAYR, totals, conversion of lines into warehouse movements,
 * checks, saving, deletion, price filling, adding lines and parsing imported rows. A save runs
 * StokFisiKaydet, which checks the right and the slip once, then retries StokFisiYaz on a fresh
 * copy. StokFisiYaz locks the head against the version read, writes movements and lines, checks
 * batches, writes the head and rebuilds the opening month for opening slips inside one
 * transaction. Deletion pairs StokFisiSilinebilir, an early check, with StokFisiSil, which checks
 * again under a row lock.
 */
#include "stock/slips/StokFisi.h"
#include "db/NullIfEmpty.h"
#include "guard/MiktarKontrol.h"
#include "guard/SatirKontrol.h"
#include "util/Utf8.h"

#include "company/Kilit.h"
#include "context/OzelFirma.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "guard/IslemReddi.h"
#include "services/BelgeKilidi.h"
#include "sql/SqlHelpers.h"
#include "stock/ledger/Maliyet.h"

namespace tornaly::stock {

namespace {

using text::S;

// The order of these 19 columns must match the value() calls in StokFisiYaz one for one; GER_TUT
// and GER_TUT_USD receive the line's net amounts.
const QStringList& satirKolonlari()
{
    static const QStringList k = {
        S("HRKNO"),     S("SIRANO"),    S("STOK_NO"),    S("STOK_KOD_NO"), S("STOK_ADI"),   S("MIKTAR"),
        S("FIYAT"),     S("KDV"),       S("FYT_USD"),    S("FYT_DOVIZ"),   S("DOVIZ_KODU"), S("TL_KURDEGER"),
        S("PARA_BAZ"),  S("KDV_DAHIL"), S("DEPO_KODU"),  S("GER_TUT"),     S("GER_TUT_USD"), S("SERINO"),
        S("ACIKLAMA")};
    return k;
}

// The head columns a slip save owns; FIS_NO, HRKDURUM and the outside
// system's columns belong to other operations.
const QStringList& basKolonlari()
{
    static const QStringList k = {S("TIP"),       S("TARIH"),     S("OZELKOD"),  S("ACIKLAMA1"), S("ACIKLAMA2"),
                                  S("ACIKLAMA3"), S("KULLANICI"), S("PERSON_KOD"), S("CIKDEPO"), S("GIRDEPO"),
                                  S("BRUTTUT"),   S("KDVTUT"),    S("NETTUT"),   S("BRUT_USD"),  S("KDV_USD"),
                                  S("NET_USD"),   S("ONAY")};
    return k;
}

// Holds HRKNO and USDFYT besides the head columns, since the update binds HRKNO in its WHERE and
// the insert writes both. Blank optional texts become typed NULLs. ACIKLAMA1 and PERSON_KOD are
// stored as given, because StokFisiKontrol refuses them blank.
QVariantMap basDegerleri(const StokFisi& f)
{
    return {{S("HRKNO"), f.HRKNO},
            {S("TIP"), QString(f.TIP)},
            {S("TARIH"), f.TARIH},
            {S("OZELKOD"), NullIfBlankAsTyped(f.OZELKOD)},
            {S("ACIKLAMA1"), f.ACIKLAMA1},
            {S("ACIKLAMA2"), NullIfBlankAsTyped(f.ACIKLAMA2)},
            {S("ACIKLAMA3"), NullIfBlankAsTyped(f.ACIKLAMA3)},
            {S("KULLANICI"), NullIfBlankAsTyped(f.KULLANICI)},
            {S("PERSON_KOD"), f.PERSON_KOD},
            {S("CIKDEPO"), NullIfBlankAsTyped(f.CIKDEPO)},
            {S("GIRDEPO"), NullIfBlankAsTyped(f.GIRDEPO)},
            {S("BRUTTUT"), f.BRUTTUT},
            {S("KDVTUT"), f.KDVTUT},
            {S("NETTUT"), f.NETTUT},
            {S("BRUT_USD"), f.BRUT_USD},
            {S("KDV_USD"), f.KDV_USD},
            {S("NET_USD"), f.NET_USD},
            {S("USDFYT"), 0.0},
            {S("ONAY"), f.ONAY ? 1 : 0}};
}

// An unknown letter uses neither side; for transfer "O" both sides are true.
bool depoKullanir(QChar tip, bool giris)
{
    const StokFisTipi* t = StokFisTipiBul(tip);
    return t && (giris ? t->giris : t->cikis);
}

// Lines of tracked parts whose batch has gone below zero in the ledger once
// this slip's movements are in.
QStringList yetersizPartiler(const Db& db, const StokFisi& fis)
{
    // Both queries are prepared once and reused for each line, finished between uses. A tracked
    // part is listed when its serial is blank or its batch total is below -1e-9. The tolerance
    // lets rounding pass: in 10 and out 10.0000000001 leaves -1e-10, which is not listed.
    QStringList eksik;
    Query takip(db, S("SELECT SERITAKIP FROM STOK WHERE STOK_NO = :N"));
    Query kalan(db, S("SELECT COALESCE(SUM(GIRMIK), 0) - COALESCE(SUM(CIKMIK), 0) FROM V_SERINO_HRK "
                      "WHERE STOK_NO = :N AND SERINO = :S"));
    for (const StokFisSatiri& s : fis.satirlar) {
        takip.bind(S("N"), s.STOK_NO).exec();
        const bool izlenir = takip.next() && takip.str(S("SERITAKIP")).trimmed() == QLatin1String("E");
        takip.finish();
        if (!izlenir)
            continue;
        kalan.bind(S("N"), s.STOK_NO).bind(S("S"), s.SERINO.trimmed()).exec();
        const double k = kalan.next() ? kalan.value(0).toDouble() : 0;
        kalan.finish();
        if (s.SERINO.trimmed().isEmpty() || k < -1e-9)
            eksik << s.SERINO;
    }
    return eksik;
}

} // namespace

// Each entry holds the letter, the slip's caption, the list's caption and two direction flags.
// Only "O" sets both flags, and every other entry sets exactly one.
const QList<StokFisTipi>& StokFisTipleri()
{
    static const QList<StokFisTipi> t = {
        {u'O', S("Depo Transferi"), S("Depo Transferi"), true, true},
        {u'F', S("Fire"), S("Fire"), true, false},
        {u'R', S("Sarf"), S("Sarf"), true, false},
        {u'U', S("Üretime Gidiş"), S("Üretime Gidiş"), true, false},
        {u'L', S("Üretimden Geliş"), S("Üretimden Geliş"), false, true},
        // A count surplus raises the stock and a shortage lowers it: the slip
        // and the list name each type by the same finding.
        {u'T', S("Sayım Fazlası/Stok Artırma"), S("Sayım Fazlası"), false, true},
        {u'Z', S("Sayım Eksiği/Stok Azaltma"), S("Sayım Eksiği"), true, false},
        {u'D', S("Dönem Başı Deviri"), S("Devir"), false, true},
    };
    return t;
}

// A linear search; the returned pointer points into the static list, so it stays valid for the
// whole run.
const StokFisTipi* StokFisTipiBul(QChar harf)
{
    for (const StokFisTipi& t : StokFisTipleri())
        if (t.harf == harf)
            return &t;
    return nullptr;
}

QString StokFisTipBasligi(QChar harf, bool ozelFirma, bool liste)
{
    // The company renaming is applied before the lookup, so it wins over both captions.
    if (ozelFirma && harf == u'F')
        return S("Hurda");
    if (ozelFirma && harf == u'R')
        return S("Iade");
    const StokFisTipi* t = StokFisTipiBul(harf);
    return t ? (liste ? t->listeBasligi : t->fisBasligi) : QString();
}

// 0 shows as blank, and a code without a caption shows as its number: 5 gives "5".
QString StokFisTransferDurumu(int txStatu)
{
    switch (txStatu) {
    case 1: return S("Gönder");
    case 2: return S("Gönderildi");
    case 8: return S("Ters Kayıt");
    case 9: return S("Ters Kayit Gonderildi");
    default: return txStatu == 0 ? QString() : QString::number(txStatu);
    }
}

bool StokFisGirisDepoGoster(QChar harf, bool ozelFirma)
{
    const StokFisTipi* t = StokFisTipiBul(harf);
    // True for incoming types, and for "R" only under the configured company.
    return (t && t->giris) || (ozelFirma && harf == u'R');
}

namespace {
// A warehouse without a STOKMIK row counts as holding 0.
double depoMiktari(const Db& db, double stokNo, const QString& depo)
{
    Query q(db, S("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO = :N AND DEPO_KOD = :D"));
    q.bind(S("N"), stokNo).bind(S("D"), depo.trimmed()).exec();
    return q.next() ? q.num(S("MIKTAR")) : 0;
}
} // namespace

QString BayiStokEklemeHatasi(const SessionContext& ctx, const Db& db, const StokFisi& fis, double stokNo)
{
    // Applies only in dealer mode. "L" and "T" bring stock in and are never blocked; any other
    // slip needs a quantity above 0 in its out warehouse. The empty string means the part may be
    // added.
    if (!ctx.MarkaBayiModu || fis.TIP == u'L' || fis.TIP == u'T' || depoMiktari(db, stokNo, fis.CIKDEPO) > 0)
        return {};
    return S("Yetersiz Stok Miktarı...İşlem Yapamazsınız!");
}

QString BayiMiktarHatasi(const SessionContext& ctx, const Db& db, const StokFisi& fis, const StokFisSatiri& satir,
                         double miktar)
{
    if (!ctx.MarkaBayiModu)
        return {};
    // In dealer mode a quantity of 0 or below is refused, and a transfer may not move more than
    // its out warehouse holds: 5 held and 6 asked gives kBayiFazlaTransfer.
    if (miktar <= 0)
        return S("Stok Miktarı Geçersiz..Lütfen Değiştiriniz!");
    if (fis.TIP == u'O' && miktar > depoMiktari(db, satir.STOK_NO, fis.CIKDEPO))
        return kBayiFazlaTransfer;
    return {};
}

QList<QPair<QString, QString>> FisDepolari(const SessionContext& ctx, const Db& db)
{
    QList<QPair<QString, QString>> out;
    // The service warehouse is left out of the choice, and codes are trimmed.
    Query q(db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO WHERE DEPO_KODU <> :S ORDER BY SIRA, DEPO_KODU"));
    q.bind(S("S"), ctx.ServisDepoKodu).exec();
    while (q.next())
        out.append({q.str(S("DEPO_KODU")).trimmed(), q.str(S("DEPO_ADI"))});
    return out;
}

StokFisi YeniStokFisi(const SessionContext& ctx, const Db& db, QChar tip)
{
    StokFisi f;
    // The number is taken from the NEWSATIS counter when the slip is created, not when it is
    // saved.
    f.HRKNO = double(TakeCounterNumber(db, S("NEWSATIS")));
    f.TIP = tip;
    // The server's day at midnight; both the user and the responsible person start as the session
    // user's personnel code.
    f.TARIH = QDateTime(ServerToday(db), QTime(0, 0));
    f.KULLANICI = ctx.AktifKullanici.per_kod;
    f.PERSON_KOD = ctx.AktifKullanici.per_kod;
    return f;
}

// Returns nullopt when the head is missing. The lines are read only after the head query is
// finished.
std::optional<StokFisi> StokFisiOku(const Db& db, double hrkno)
{
    Query q(db, S("SELECT * FROM FISTK WHERE HRKNO = :H"));
    q.bind(S("H"), hrkno).exec();
    if (!q.next())
        return std::nullopt;
    StokFisi f;
    f.HRKNO = q.num(S("HRKNO"));
    const QString tip = q.str(S("TIP")).trimmed();
    f.TIP = tip.isEmpty() ? QChar() : tip.at(0);
    f.TARIH = q.dateTime(S("TARIH"));
    f.OZELKOD = q.str(S("OZELKOD"));
    f.ACIKLAMA1 = q.str(S("ACIKLAMA1"));
    f.ACIKLAMA2 = q.str(S("ACIKLAMA2"));
    f.ACIKLAMA3 = q.str(S("ACIKLAMA3"));
    f.KULLANICI = q.str(S("KULLANICI"));
    f.PERSON_KOD = q.str(S("PERSON_KOD"));
    f.CIKDEPO = q.str(S("CIKDEPO")).trimmed();
    f.GIRDEPO = q.str(S("GIRDEPO")).trimmed();
    f.BRUTTUT = q.num(S("BRUTTUT"));
    f.KDVTUT = q.num(S("KDVTUT"));
    f.NETTUT = q.num(S("NETTUT"));
    f.BRUT_USD = q.num(S("BRUT_USD"));
    f.KDV_USD = q.num(S("KDV_USD"));
    f.NET_USD = q.num(S("NET_USD"));
    f.ONAY = q.value(S("ONAY")).toInt() != 0;
    f.FIS_NO = q.isNull(S("FIS_NO")) ? QVariant() : q.value(S("FIS_NO"));
    f.MBEL_NO = q.str(S("MBEL_NO")).trimmed();
    f.MBEL_NO_TK = q.str(S("MBEL_NO_TK")).trimmed();
    f.TX_STATU = q.value(S("TX_STATU")).toInt();
    f.HRKDURUM = q.str(S("HRKDURUM"));
    f.USDFYT = q.num(S("USDFYT"));
    f.KAYIT_SURUM = KayitSurumuOku(q.value(S("KAYIT_SURUM")));
    q.finish();
    // kayitli makes the next save check the stored version. eskiGirDepo records the in-warehouse
    // the slip was read with, so an opening slip moved to another warehouse can rebuild the old
    // one's opening month.
    f.kayitli = true;
    f.eskiGirDepo = f.GIRDEPO;

    Query l(db, S("SELECT * FROM FISTKAYR WHERE HRKNO = :H ORDER BY SIRANO"));
    l.bind(S("H"), hrkno).exec();
    while (l.next()) {
        StokFisSatiri s;
        s.SIRANO = int(l.integer(S("SIRANO")));
        s.STOK_NO = l.num(S("STOK_NO"));
        s.STOK_KOD_NO = l.str(S("STOK_KOD_NO"));
        s.STOK_ADI = l.str(S("STOK_ADI"));
        s.MIKTAR = l.num(S("MIKTAR"));
        s.FIYAT = l.num(S("FIYAT"));
        s.KDV = l.num(S("KDV"));
        s.FYT_USD = l.num(S("FYT_USD"));
        s.FYT_DOVIZ = l.num(S("FYT_DOVIZ"));
        s.DOVIZ_KODU = l.str(S("DOVIZ_KODU"));
        // A NULL rate is read as 1.
        s.TL_KURDEGER = l.isNull(S("TL_KURDEGER")) ? 1 : l.num(S("TL_KURDEGER"));
        s.PARA_BAZ = l.str(S("PARA_BAZ"));
        s.KDV_DAHIL = l.str(S("KDV_DAHIL"));
        s.DEPO_KODU = l.str(S("DEPO_KODU")).trimmed();
        s.SERINO = l.str(S("SERINO"));
        s.ACIKLAMA = l.str(S("ACIKLAMA"));
        f.satirlar << s;
    }
    return f;
}

void StokFisiToplamlari(StokFisi& f)
{
    // BRUTTUT sums the lines before KDV, while NETTUT is the KDV plus the net line amounts. The
    // line's net and gross amounts may differ, so NETTUT need not equal BRUTTUT + KDVTUT.
    f.BRUTTUT = f.BRUT_USD = f.KDVTUT = f.KDV_USD = 0;
    double net = 0, netUsd = 0;
    for (const StokFisSatiri& s : f.satirlar) {
        f.BRUTTUT += s.KDVSIZTUT();
        f.BRUT_USD += s.KDVSIZTUT_USD();
        f.KDVTUT += s.AsilKDV();
        f.KDV_USD += s.AsilKDV_USD();
        net += s.NetKDVsizTut();
        netUsd += s.NetKDVsizTutUSD();
    }
    f.NETTUT = f.KDVTUT + net;
    f.NET_USD = f.KDV_USD + netUsd;
}

QList<DepoHrkSatiri> StokFisiHareketleri(const StokFisi& f)
{
    const StokFisTipi* tip = StokFisTipiBul(f.TIP);
    // A letter missing from the type table has no movement rule and is refused.
    if (!tip)
        throw IslemReddi(S("Hata:İşlem tipi seçimi yapılmamış!"));
    // A slip without a date moves stock on today's date at midnight.
    const QDateTime tarih = f.TARIH.isValid() ? f.TARIH : QDateTime(QDate::currentDate(), QTime(0, 0));
    QList<DepoHrkSatiri> rows;
    for (const StokFisSatiri& s : f.satirlar) {
        const QVariant fiyat = StokFisiBirimFiyat(s.NetKDVsizTut(), s.MIKTAR);
        // The USD unit value is taken only for a quantity above 0, which avoids a division by
        // zero: 50 net USD over 4 units gives 12.5.
        const QVariant usd = s.MIKTAR > 0 ? QVariant(s.NetKDVsizTutUSD() / s.MIKTAR) : QVariant();
        QList<DepoHrkSatiri> satir;
        // A transfer yields its rows from DepoHrkTransfer between CIKDEPO and GIRDEPO. Every other
        // type yields one row against its in-warehouse or its out-warehouse, as its flags say.
        if (f.TIP == u'O')
            satir = DepoHrkTransfer(s.SIRANO, s.STOK_NO, f.CIKDEPO, f.GIRDEPO, tarih, s.MIKTAR, fiyat, usd);
        else
            satir << DepoHrkHareket(f.TIP, s.SIRANO, StokFisiCariKod(), s.STOK_NO, tip->giris ? f.GIRDEPO : f.CIKDEPO,
                                    tarih, s.MIKTAR, fiyat, usd);
        for (DepoHrkSatiri& r : satir) {
            // A zero quantity carries no unit value.
            if (s.MIKTAR <= 0) {
                r.FIYAT = QVariant();
                r.FYT_USD = QVariant();
            }
            r.SERINO = s.SERINO.trimmed();
            rows << r;
        }
    }
    return rows;
}

void StokFisiKontrol(const SessionContext& ctx, const StokFisi& f)
{
    // An unknown type passes the warehouse checks because depoKullanir is false on both sides for
    // it, and is refused further down at the type check.
    const bool cikis = depoKullanir(f.TIP, false), giris = depoKullanir(f.TIP, true);
    if (f.TIP == u'O') {
        // Comparison is on trimmed codes, so "1 " and "1" count as the same warehouse.
        if (f.CIKDEPO.trimmed().isEmpty() || f.GIRDEPO.trimmed().isEmpty() || f.CIKDEPO.trimmed() == f.GIRDEPO.trimmed())
            throw IslemReddi(S("Lütfen Stokların Çıktığı/Girdiği Depoları Aynı Seçmeyin ve Boş Bırakmayın"),
                             MsgIcon::Warning);
    } else if (giris && f.GIRDEPO.trimmed().isEmpty()) {
        throw IslemReddi(S("Lütfen Stokların Giriş Deposunu Seçiniz"), MsgIcon::Warning);
    } else if (cikis && f.CIKDEPO.trimmed().isEmpty()) {
        throw IslemReddi(S("Lütfen Stokların Çıkış Deposunu Seçiniz"), MsgIcon::Warning);
    }
    if (f.satirlar.isEmpty())
        throw IslemReddi(S("Boş Fiş Saklanmaz."), MsgIcon::Warning);
    // The slip's kind says which way the goods go: every line moves a
    // quantity above zero that way.
    for (const StokFisSatiri& s : f.satirlar) {
        MiktarKontrol(s.MIKTAR, s.SIRANO, s.STOK_KOD_NO);
        for (const double fiyat : {s.FIYAT, s.FYT_DOVIZ, s.FYT_USD})
            TutarKontrol(fiyat, S("Fiyatı"), s.SIRANO, s.STOK_KOD_NO);
        TutarKontrol(s.KDVSIZTUT(), S("Tutarı"), s.SIRANO, s.STOK_KOD_NO);
    }
    // Only the slip's day is checked against the locked periods.
    if (IsDateLocked(ctx, false, f.TARIH.date()))
        throw IslemReddi(S("İlgili tarih için işlem yapılamaz!"), MsgIcon::Warning);
    if (!StokFisTipiBul(f.TIP))
        throw IslemReddi(S("Hata:İşlem tipi seçimi yapılmamış!"));
    if (f.ACIKLAMA1.trimmed().isEmpty())
        throw IslemReddi(S("Hata:Açıklama alanı boş bırakılamaz."));
    if (f.PERSON_KOD.trimmed().isEmpty())
        throw IslemReddi(S("Hata:Sorumlu personel kodu boş bırakılamaz."));
}

// Rebuilds the previous working year's month 12 rows in STKAYMAL for one warehouse from all of its
// "D" movements, deleting before inserting so that removed parts drop out. A blank warehouse does
// nothing.
void AcilisAyiniYenidenKur(const SessionContext& ctx, const Db& db, const QString& depo)
{
    if (depo.trimmed().isEmpty())
        return;
    const QVariantMap b{{S("YIL"), ctx.CalismaYiliNo - 1}, {S("DEPO"), depo.trimmed()}};
    db.exec(S("DELETE FROM STKAYMAL WHERE YIL = :YIL AND AY = 12 AND DEPO_KODU = :DEPO"), b);
    // Rows made from the opening are of kind "D".
    db.exec(S("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, STOK_KOD, MIKTAR, MALIYET, DEPO_KODU, TIP) "
              "SELECT CAST(:YIL AS SMALLINT), 12, H.STOK_NO, MAX(S.STOK_KOD_NO), SUM(H.GIRMIK), "
              "SUM(H.GIRMIK * COALESCE(H.FIYAT, 0)) / SUM(H.GIRMIK), CAST(:DEPO AS VARCHAR(11)), 'D' "
              "FROM DEPOHRK H LEFT JOIN STOK S ON S.STOK_NO = H.STOK_NO "
              "WHERE H.TIP = 'D' AND H.DEPO_KODU = :DEPO GROUP BY H.STOK_NO HAVING SUM(H.GIRMIK) > 0"),
            b);
}

// Totals and movements are worked out before the transaction, so a slip whose type has no rule
// throws before anything is locked.
void StokFisiYaz(const SessionContext& ctx, const Db& db, StokFisi& fis, PartiDenetimi parti)
{
    StokFisiToplamlari(fis);
    const QList<DepoHrkSatiri> hareketler = StokFisiHareketleri(fis);
    Transaction tx(db);
    QString eskiGirDepo = fis.eskiGirDepo;
    // The head is locked first, so two saves of one slip run one after the
    // other, and the second, made from an older copy, is refused. A slip
    // marked by a posting is not changed behind its voucher.
    BelgeKilidiIstegi istek;
    istek.yer = {S("FISTK"), S("HRKNO = :H"), {{S("H"), fis.HRKNO}}};
    istek.okunanSurum = fis.kayitli ? fis.KAYIT_SURUM : YeniKayitSurumu;
    istek.belgeTuru = u'H';
    istek.belgeNo = fis.HRKNO;
    istek.kolonlar = {S("GIRDEPO"), S("TX_STATU")};
    const BelgeKilidi kilit = BelgeKilitle(db, istek);
    if (kilit.mevcut)
        eskiGirDepo = kilit.deger(S("GIRDEPO")).toString().trimmed();
    // Under the configured company a head with a positive TX_STATU has been handed to the outside
    // system and is refused.
    if (kilit.mevcut && OzelFirmaMi(ctx) && kilit.deger(S("TX_STATU")).toInt() > 0)
        throw IslemReddi(kTransferliFis, MsgIcon::Warning);
    // Another seat may have deleted a part since it was picked.
    QList<KartAnahtari> kartlar;
    for (const StokFisSatiri& s : fis.satirlar)
        kartlar.append({KartTuru::Stok, s.STOK_NO, {}, s.STOK_KOD_NO});
    // Checked inside the transaction, after the lock, so a part deleted meanwhile stops the save.
    KartlarVar(db, kartlar);
    DepoHrkYazici yazici(db);
    const DepoHrkBelge belge = DepoHrkBelge::Belge(fis.HRKNO, fis.TIP);
    if (fis.TIP != u'O' || fis.ONAY)
        yazici.yaz(belge, hareketler);
    else
        yazici.sil(belge); // an unapproved transfer moves nothing

    // The lines are replaced as a whole: deleted, then reinserted in list order.
    db.exec(S("DELETE FROM FISTKAYR WHERE HRKNO = :H"), {{S("H"), fis.HRKNO}});
    BatchInsert satirlar(db, S("FISTKAYR"), satirKolonlari());
    for (const StokFisSatiri& s : fis.satirlar) {
        // A line with a quantity of 0 or below stores NULL amounts, matching the movements, which
        // carry no unit value for it.
        const bool tutarli = s.MIKTAR > 0;
        satirlar.value(fis.HRKNO).value(s.SIRANO).value(s.STOK_NO).value(s.STOK_KOD_NO).value(s.STOK_ADI);
        satirlar.value(s.MIKTAR).value(s.FIYAT).value(s.KDV).value(s.FYT_USD).value(s.FYT_DOVIZ);
        // A blank currency is stored as the session's local currency.
        satirlar.value(s.DOVIZ_KODU.isEmpty() ? ctx.YerelPara : s.DOVIZ_KODU).value(s.TL_KURDEGER);
        satirlar.value(s.PARA_BAZ).value(s.KDV_DAHIL).value(s.DEPO_KODU);
        satirlar.value(tutarli ? QVariant(s.NetKDVsizTut()) : QVariant(QMetaType(QMetaType::Double)));
        satirlar.value(tutarli ? QVariant(s.NetKDVsizTutUSD()) : QVariant(QMetaType(QMetaType::Double)));
        satirlar.value(NullIfBlankAsTyped(s.SERINO)).value(NullIfBlankAsTyped(s.ACIKLAMA));
        satirlar.endRow();
    }
    satirlar.flush();

    // Only types that take goods out ("F", "Z", "R") are checked, and only after the movements and
    // lines are written, so the ledger sums include this slip. The throw comes before the commit.
    if (parti == PartiDenetimi::Yap && (fis.TIP == u'F' || fis.TIP == u'Z' || fis.TIP == u'R')) {
        const QStringList eksik = yetersizPartiler(db, fis);
        if (!eksik.isEmpty()) {
            QString t = S("Parti/Seri yetersiz/tanımsız stok \r\n");
            for (const QString& seri : eksik)
                t += S(" ") + seri + S(" parti/seri nolu ürün stokta yeterli değil! ") + S("\r\n");
            throw IslemReddi(S("Hata:") + t);
        }
    }

    const QVariantMap bas = basDegerleri(fis);
    // USDFYT starts at 0 with the slip and goes back to 0 when its date is
    // left; a later save otherwise keeps what is stored.
    const QString usd = fis.usdFytSifir ? S(", USDFYT = :USDFYT") : QString();
    // Update first. When no row matched, the slip is new and the head is inserted with HRKNO and
    // USDFYT.
    if (db.exec(S("UPDATE FISTK SET ") + AssignSql(basKolonlari()) + usd + S(" WHERE HRKNO = :HRKNO"), bas) == 0)
        db.exec(InsertSql(S("FISTK"), QStringList{S("HRKNO"), S("USDFYT")} + basKolonlari()), bas);
    // Cleared on this copy only; StokFisiKaydet retries from the caller's slip, so an attempt that
    // fails still carries the flag.
    fis.usdFytSifir = false;

    // An opening slip rebuilds the opening month of its current warehouse, and also of its former
    // one when the warehouse changed.
    if (fis.TIP == u'D') {
        if (!eskiGirDepo.isEmpty() && eskiGirDepo != fis.GIRDEPO.trimmed())
            AcilisAyiniYenidenKur(ctx, db, eskiGirDepo);
        AcilisAyiniYenidenKur(ctx, db, fis.GIRDEPO);
    }
    tx.commit();
    // The new version is kept only after the commit, for the next save's lock.
    fis.KAYIT_SURUM = kilit.surum;
}

// Returns true only when a non-zero USDFYT was cleared; the save then writes the 0.
bool StokFisiTarihBirakildi(StokFisi& fis)
{
    if (fis.USDFYT == 0)
        return false;
    fis.USDFYT = 0;
    fis.usdFytSifir = true;
    return true;
}

void StokFisiKaydet(const SessionContext& ctx, const Db& db, StokFisi& fis)
{
    // The right and the checks run once, outside the retries. Each attempt starts from a fresh
    // copy of fis, so an attempt that fails leaves nothing half-applied on the caller's slip.
    RequireRight(ctx.AktifKullanici.diger06 == QLatin1String("Y"));
    StokFisiKontrol(ctx, fis);
    StokFisiToplamlari(fis);
    StokFisiHareketleri(fis); // a type without movement rules is refused before anything is written
    StokFisi yazilan = fis;
    RetryAfterAsking(db, [&] {
        yazilan = fis;
        StokFisiYaz(ctx, db, yazilan);
    });
    // Only a committed save reaches the caller's slip, and after it the slip counts as stored with
    // its current in-warehouse.
    fis = yazilan;
    fis.kayitli = true;
    fis.eskiGirDepo = fis.GIRDEPO.trimmed();
}

namespace {

// fisVar stays false when the head row is missing.
struct SilinecekFis {
    QChar tip;
    QDate tarih;
    QString girDepo;
    bool fisVar = false;
};

// With kilitle the head row is read under the dialect's row lock. A missing head returns fisVar
// false without throwing. A non-zero FIS_NO or a locked date throws a refusal.
SilinecekFis silmeKontrolu(const SessionContext& ctx, const Db& db, double hrkno, bool kilitle)
{
    Query q(db, S("SELECT TIP, TARIH, GIRDEPO, FIS_NO FROM FISTK WHERE HRKNO = :H") +
                    (kilitle ? db.dialect().rowLockSuffix() : QString()));
    q.bind(S("H"), hrkno).exec();
    SilinecekFis f;
    if (!q.next())
        return f;
    f.fisVar = true;
    const QString tip = q.str(S("TIP")).trimmed();
    f.tip = tip.isEmpty() ? QChar() : tip.at(0);
    f.tarih = q.date(S("TARIH"));
    f.girDepo = q.str(S("GIRDEPO")).trimmed();
    if (!q.isNull(S("FIS_NO")) && q.num(S("FIS_NO")) != 0)
        throw IslemReddi(S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."), MsgIcon::Warning);
    if (IsDateLocked(ctx, false, f.tarih))
        throw IslemReddi(S("İlgili tarih için işlem yapılamaz!"), MsgIcon::Warning);
    return f;
}

} // namespace

void StokFisiSilinebilir(const SessionContext& ctx, const Db& db, double hrkno)
{
    // The same checks without a lock, for refusing before the user is asked; the result is not
    // used.
    silmeKontrolu(ctx, db, hrkno, false);
}

void StokFisiSil(const SessionContext& ctx, const Db& db, double hrkno)
{
    RequireRight(ctx.AktifKullanici.diger06 == QLatin1String("Y"));
    // Checked again under the lock inside the transaction. A slip already gone is left alone
    // without error. Movements go first, then lines, then the head.
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        const SilinecekFis f = silmeKontrolu(ctx, db, hrkno, true);
        if (!f.fisVar)
            return;
        DepoHrkYazici(db).sil(DepoHrkBelge::Belge(hrkno, f.tip));
        db.exec(S("DELETE FROM FISTKAYR WHERE HRKNO = :H"), {{S("H"), hrkno}});
        db.exec(S("DELETE FROM FISTK WHERE HRKNO = :H"), {{S("H"), hrkno}});
        // The warehouse's other opening slips keep their opening month.
        if (f.tip == u'D')
            AcilisAyiniYenidenKur(ctx, db, f.girDepo);
        tx.commit();
    });
}

bool StokFisiMuhasebeyeGider(QChar tip)
{
    // Only these five types are true; "T", "Z" and "D" are false.
    return tip == u'O' || tip == u'F' || tip == u'R' || tip == u'U' || tip == u'L';
}

void StokFisiFiyatlariniGuncelle(const SessionContext& ctx, const Db& db, StokFisi& fis, FiyatKaynagi kaynak)
{
    // The monthly cost is looked up for the month before the slip's: a slip in March reads
    // February, and one in January reads December of the year before. A slip without a date uses
    // the server's day.
    QDate onceki = fis.TARIH.isValid() ? fis.TARIH.date() : ServerToday(db);
    onceki = QDate(onceki.year(), onceki.month(), 1).addMonths(-1);
    for (StokFisSatiri& s : fis.satirlar) {
        QVariant v;
        switch (kaynak) {
        case FiyatKaynagi::AlislarinOrtalamasi:
            if (const auto m = AlislarinOrtalamasi(db, s.STOK_NO))
                v = *m;
            break;
        case FiyatKaynagi::AylikMaliyetAnalizi:
            v = SqlLookup(db, S("SELECT MALIYET FROM STKAYMAL WHERE STOK_NO = :N AND YIL = :Y AND AY = :A"),
                          QVariantList{s.STOK_NO, onceki.year(), onceki.month()});
            break;
        case FiyatKaynagi::SatisFiyati:
            v = SqlLookup(db, S("SELECT SAT_FYT_TL FROM STOK WHERE STOK_NO = :N"), QVariantList{s.STOK_NO});
            break;
        case FiyatKaynagi::AlisFiyati:
            v = SqlLookup(db, S("SELECT ALIS_FYT_TL FROM STOK WHERE STOK_NO = :N"), QVariantList{s.STOK_NO});
            // The purchase price is lowered by the session's stock discount: 200 with a 10
            // discount gives 180.
            if (v.isValid() && !v.isNull())
                v = v.toDouble() * (100 - ctx.StokIskonto) / 100;
            break;
        }
        // A price that cannot be found sets FIYAT to 0.
        s.FIYAT = v.isValid() && !v.isNull() ? v.toDouble() : 0;
    }
}

namespace {
// Reads only the first row; without one, the part is taken as unknown.
std::optional<StokKartOzeti> ozetOku(Query& q)
{
    if (!q.next())
        return std::nullopt;
    StokKartOzeti o;
    o.STOK_NO = q.num(S("STOK_NO"));
    o.STOK_KOD_NO = q.str(S("STOK_KOD_NO"));
    o.STOK_ADI_TR = q.str(S("STOK_ADI_TR"));
    o.SERITAKIP = q.str(S("SERITAKIP"));
    o.KDV = q.num(S("KDV"));
    o.ALIS_FYT_TL = q.num(S("ALIS_FYT_TL"));
    return o;
}
const char* ozetSql = "SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SERITAKIP, KDV, ALIS_FYT_TL FROM STOK WHERE ";
} // namespace

std::optional<StokKartOzeti> StokKartiOzeti(const Db& db, double stokNo)
{
    Query q(db, S(ozetSql) + S("STOK_NO = :N"));
    q.bind(S("N"), stokNo).exec();
    return ozetOku(q);
}

std::optional<StokKartOzeti> StokKoduOzeti(const Db& db, const QString& stokKodNo)
{
    Query q(db, S(ozetSql) + S("STOK_KOD_NO = :K"));
    q.bind(S("K"), stokKodNo.trimmed()).exec();
    return ozetOku(q);
}

int StokFisineEkle(const SessionContext& ctx, StokFisi& fis, const StokKartOzeti& stok, const StokEkleme& e)
{
    // A line of the same code with a blank serial is reused. An import adds its quantity and, when
    // given, its cost; an ordinary add returns the existing index and leaves the line unchanged.
    for (int i = 0; i < fis.satirlar.size(); ++i) {
        StokFisSatiri& s = fis.satirlar[i];
        if (s.STOK_KOD_NO.trimmed() != stok.STOK_KOD_NO.trimmed() || !s.SERINO.trimmed().isEmpty())
            continue;
        if (e.aktarim) {
            s.MIKTAR += e.miktar;
            if (e.maliyet)
                s.FIYAT = *e.maliyet;
        }
        return i;
    }
    StokFisSatiri s;
    s.SIRANO = fis.satirlar.isEmpty() ? 1 : fis.satirlar.last().SIRANO + 1;
    s.STOK_NO = stok.STOK_NO;
    s.STOK_KOD_NO = stok.STOK_KOD_NO;
    s.STOK_ADI = stok.STOK_ADI_TR;
    s.MIKTAR = e.miktar;
    // Transfers and outgoing types take the out-warehouse and incoming types the in-warehouse.
    // When that warehouse is blank the line gets "1".
    s.DEPO_KODU = fis.TIP == u'O' || depoKullanir(fis.TIP, false) ? fis.CIKDEPO : fis.GIRDEPO;
    if (s.DEPO_KODU.isEmpty())
        s.DEPO_KODU = S("1");
    s.KDV = stok.KDV;
    // The configured company names the batch of every tracked part.
    if (OzelFirmaMi(ctx) && stok.SERITAKIP.trimmed() == QLatin1String("E"))
        s.SERINO = S("SERI/PARTI NO GIRINIZ");
    s.DOVIZ_KODU = ctx.YerelPara;
    // An opening slip takes only a cost that comes with the import.
    if (e.maliyet)
        s.FIYAT = *e.maliyet;
    else if (fis.TIP != u'D')
        s.FIYAT = stok.ALIS_FYT_TL;
    fis.satirlar << s;
    return int(fis.satirlar.size()) - 1;
}

// Column 0 holds the code, column 1 the quantity and column 2, when present, the cost. A comma is
// read as the decimal point, so "12,5" gives 12.5.
FisAktarimi StokFisiExcelOku(const Db& db, const QList<QVariantList>& satirlar)
{
    FisAktarimi a;
    for (const QVariantList& r : satirlar) {
        FisAktarimSatiri s;
        s.stokKod = r.value(0).toString().trimmed();
        bool okMiktar = false, okMaliyet = false;
        s.miktar = QString(r.value(1).toString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okMiktar);
        if (r.size() > 2)
            s.maliyet = QString(r.value(2).toString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okMaliyet);
        // An unreadable or negative cost becomes 0, and a negative quantity becomes 0 but the row
        // is still accepted.
        if (!okMaliyet || s.maliyet < 0)
            s.maliyet = 0;
        if (s.miktar < 0)
            s.miktar = 0;
        // Only an unreadable quantity or a code with no STOK card marks a row as faulty, checked
        // in that order.
        if (!okMiktar) {
            s.hata = S("miktar bulunamadı");
            a.hatali << s;
        } else if (!StokKoduOzeti(db, s.stokKod)) {
            s.hata = S("Stok bulunamadı");
            a.hatali << s;
        } else {
            a.dogru << s;
        }
    }
    return a;
}

} // namespace tornaly::stock
