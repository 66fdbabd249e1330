#include "util/Utf8.h"
#include "util/GunSiniri.h"
#include "invoicing/workorder/IEFatListe.h"
#include "context/SessionContext.h"
#include "accounts/cards/CariArama.h"
#include "accounts/codes/CariKodlari.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "invoicing/workorder/IEFatura.h"
#include "invoicing/SatirAlanlari.h"
#include "sql/ListeKonum.h"
#include "sql/TutarAlanlari.h"

namespace tornaly::invoicing {

namespace {
using text::S;

using L = IEFatListeSatiri;
const SatirAlani<L> kIEFatListeAlanlari[] = {
    {"SATIS_NO", &L::SATIS_NO},         {"FAT_NO", &L::FAT_NO},
    {"FAT_TUR", &L::FAT_TUR},           {"IS_EMRI_NO", &L::IS_EMRI_NO},
    {"CARI_KOD", &L::CARI_KOD},         {"CARI_AD", &L::CARI_AD},
    {"ODE_TIP", &L::ODE_TIP},           {"TARIH", &L::TARIH},
    {"SAAT", &L::SAAT},                 {"IE_TIP", &L::IE_TIP},
    {"TURU", &L::TURU},                 {"MUSTERI_KOD", &L::MUSTERI_KOD},
    {"GARANTI_TUTAR", &L::GARANTI_TUTAR}, {"VADE_TRH", &L::VADE_TRH},
    {"FYILI", &L::FYILI},               {"TOPLAM_TUTAR", &L::TOPLAM_TUTAR},
    {"KDV_TUTARI", &L::KDV_TUTARI},     {"NET_TUTAR", &L::NET_TUTAR},
    {"EF_STATU", &L::EF_STATU},         {"STATU", &L::STATU},
    {"ODE_KOD", &L::ODE_KOD},           {"PER_KOD", &L::PER_KOD},
};
} // namespace

namespace {

// The payment tables of the company: the bank and cheque ones come with their areas.
struct OdemeTablolari {
    bool banka = false, cekSenet = false;
};

OdemeTablolari odemeTablolari(const Db& db)
{
    return {db.dialect().tableExists(db, S("BANKHRK")), db.dialect().tableExists(db, S("CSBORDRO"))};
}

// The statement of a chunk of `n` document numbers paid against by
// reference type `refTip` ('I' work-order invoices, 'S' sales), made once per shape.
QString odenenlerSorgusu(const Dialect& dialect, const OdemeTablolari& t, qsizetype n, char refTip)
{
    const bool lite = dialect.backend() == Backend::SQLite;
    // PostgreSQL takes the numbers as one array: one text for every count,
    // which the server plans once and keeps, where a list of 256 values
    // took it longer to plan at each opening than to read.
    if (!lite)
        n = 0;
    thread_local QHash<quint64, QString> hazir;
    const quint64 anahtar = (quint64(n) << 11) | (quint64(uchar(refTip)) << 3) | (quint64(lite) << 2)
        | (quint64(t.banka) << 1) | quint64(t.cekSenet);
    if (const auto it = hazir.constFind(anahtar); it != hazir.cend())
        return it.value();
    QString sql;
    if (lite) {
        // Each number looks its rows up by the tables' reference indexes, as
        // a correlated sum per number would: no list of values is indexed
        // first and nothing is grouped.
        QString adlar;
        adlar.reserve(n * 8);
        for (qsizetype i = 0; i < n; ++i)
            adlar += (i ? QStringLiteral(", (:K") : QStringLiteral("(:K")) + QString::number(i) + QLatin1Char(')');
        const auto toplam = [refTip](const char* alan, const char* tablo) {
            return QStringLiteral(", (SELECT SUM(%1) FROM %2 P WHERE P.REF_NO = K.N AND P.REF_TIP = '%3')")
                .arg(QLatin1String(alan), QLatin1String(tablo), QString(QLatin1Char(refTip)));
        };
        sql = QStringLiteral("WITH K(N) AS (VALUES ") + adlar + QStringLiteral(") SELECT K.N") +
              toplam("ALACAK", "CARIHRK") + (t.banka ? toplam("BORC", "BANKHRK") : QString()) +
              (t.cekSenet ? toplam("TUTAR_T", "CSBORDRO") : QString()) + QStringLiteral(" FROM K");
    } else {
        const QString liste = QStringLiteral(" WHERE REF_TIP = '") + QLatin1Char(refTip) + QStringLiteral("' AND ")
            + dialect.oneOf(QStringLiteral("REF_NO"), QStringLiteral("K"), 0, Dialect::ValueType::Real);
        sql = QStringLiteral("SELECT REF_NO, SUM(T) AS ODENEN FROM (SELECT REF_NO, ALACAK AS T FROM CARIHRK") + liste;
        if (t.banka)
            sql += QStringLiteral(" UNION ALL SELECT REF_NO, BORC AS T FROM BANKHRK") + liste;
        if (t.cekSenet)
            sql += QStringLiteral(" UNION ALL SELECT REF_NO, TUTAR_T AS T FROM CSBORDRO") + liste;
        sql += QStringLiteral(") P GROUP BY REF_NO");
    }
    if (hazir.size() > 64)
        hazir.clear();
    hazir.insert(anahtar, sql);
    return sql;
}

QHash<double, double> odenenler(const Db& db, const OdemeTablolari& t, const QList<double>& nolar, char refTip = 'I')
{
    // Bound lists of at most this many numbers stay well inside both engines' limits.
    constexpr qsizetype kParca = 1000;
    QHash<double, double> r;
    const Dialect& dialect = db.dialect();
    const bool lite = db.backend() == Backend::SQLite;
    for (qsizetype bas = 0; bas < nolar.size(); bas += kParca) {
        const qsizetype n = qMin(nolar.size() - bas, kParca);
        Query q(db, odenenlerSorgusu(dialect, t, n, refTip));
        if (lite) {
            for (qsizetype i = 0; i < n; ++i)
                q.bindAt(int(i), nolar[bas + i]);
        } else {
            QVariantList degerler;
            degerler.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                degerler << nolar[bas + i];
            dialect.bindOneOf(q, QStringLiteral("K"), degerler, Dialect::ValueType::Real);
        }
        q.exec();
        while (q.next()) {
            if (!lite) {
                r.insert(q.value(0).toDouble(), q.value(1).toDouble());
                continue;
            }
            // Numbers with no payment row at all are left out, as the grouped form leaves them.
            double toplam = 0;
            bool var = false;
            for (int c = 1; c <= 1 + int(t.banka) + int(t.cekSenet); ++c)
                if (const QVariant v = q.value(c); !v.isNull()) {
                    toplam += v.toDouble();
                    var = true;
                }
            if (var)
                r.insert(q.value(0).toDouble(), toplam);
        }
    }
    return r;
}

// The code typed and every account whose name holds the text (any case).
QStringList cariKodlari(const Db& db, const QString& metin)
{
    QStringList r{metin};
    // In no order: the codes only fill the list's condition, and a scan of the
    // table in its own order reads each name without a look-up by code.
    QVariantMap b;
    Query q(db, accounts::CariAdiIcerenKodlar(db, metin, S("AD"), b));
    q.bindAll(b).exec();
    while (q.next())
        if (const QString k = q.value(0).toString(); k != metin)
            r << k;
    return r;
}

// The columns the browser's grid needs (with the net amount its payment
// state compares), and those of the full list.
constexpr const char* kSayfaKolonlari =
    "SELECT %1 AS ODEMEDRM, F.IS_EMRI_NO, F.SATIS_NO, F.FAT_TUR, F.FAT_NO, F.TARIH, F.SAAT, "
    "F.IE_TIP, F.CARI_KOD, F.CARI_AD, F.VADE_TRH, F.FYILI, F.NET_TUTAR FROM SERFAT F WHERE F.SATIS_NO >= 0";
constexpr const char* kKolonlar =
    "SELECT CAST(NULL AS VARCHAR(12)) AS ODEMEDRM, F.IS_EMRI_NO, F.SATIS_NO, F.FAT_TUR, F.FAT_NO, F.TARIH, F.SAAT, "
    "F.IE_TIP, F.CARI_KOD, F.CARI_AD, F.VADE_TRH, F.FYILI, F.TOPLAM_TUTAR, F.KDV_TUTARI, F.NET_TUTAR, F.ODE_TIP, "
    "F.FIS_NO, F.EF_STATU, F.TURU, F.MUSTERI_KOD, F.GARANTI_TUTAR, F.STATU, F.ODE_KOD, F.PER_KOD FROM SERFAT F "
    "WHERE F.SATIS_NO >= 0";

// The payment state of the invoice F as one expression of the row: what the
// account, bank and cheque rows with REF_TIP 'I' paid against it, to the
// cent, against its net amount. Each row sums its payments by the tables'
// reference indexes only when it is read or a condition asks for its state.
QString odemeDurumuIfadesi(const Dialect& d, const OdemeTablolari& t)
{
    const auto toplam = [](const char* alan, const char* tablo) {
        return QStringLiteral("COALESCE((SELECT SUM(P.%1) FROM %2 P WHERE P.REF_NO = F.SATIS_NO AND P.REF_TIP = 'I'), 0)")
            .arg(QLatin1String(alan), QLatin1String(tablo));
    };
    QString odenen = toplam("ALACAK", "CARIHRK");
    if (t.banka)
        odenen += S(" + ") + toplam("BORC", "BANKHRK");
    if (t.cekSenet)
        odenen += S(" + ") + toplam("TUTAR_T", "CSBORDRO");
    // Cents a half away from zero on both engines, as the sums are shown.
    return S("CASE ") + d.roundExpr(S("(") + odenen + S(") * 100")) + S(" WHEN ") +
           d.roundExpr(S("COALESCE(F.NET_TUTAR, 0) * 100")) + S(" THEN 'KAPALI' WHEN 0 THEN 'AÇIK' ELSE 'KISMI ÖDEME' END");
}

} // namespace

SqlText IEFatListeSorgusu(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f, bool sayfa)
{
    QString sql = sayfa ? S(kSayfaKolonlari).arg(odemeDurumuIfadesi(db.dialect(), odemeTablolari(db))) : S(kKolonlar);
    QVariantMap b;
    if (!f.satisNo.trimmed().isEmpty()) {
        bool ok = false;
        const double no = f.satisNo.trimmed().toDouble(&ok);
        sql += ok ? S(" AND F.SATIS_NO >= :SN") : S(" AND 1 = 0");
        if (ok)
            b.insert(S("SN"), no);
    }
    const auto esit = [&](const QString& kolon, const QString& deger, const char* ad) {
        if (deger.trimmed().isEmpty())
            return;
        sql += S(" AND ") + kolon + S(" = :") + S(ad);
        b.insert(S(ad), deger.trimmed());
    };
    esit(S("F.FAT_NO"), f.fatNo, "FN");
    esit(S("F.IS_EMRI_NO"), f.isEmriNo, "IE");
    if (!f.cariKodAdi.trimmed().isEmpty()) {
        // The code itself or the accounts whose name holds the text, read
        // first: the list then asks for those codes, so that the index on the
        // invoice's account code serves every page and the planners see how
        // few invoices that is.
        const QString metin = f.cariKodAdi.trimmed();
        const QStringList kodlar = cariKodlari(db, metin);
        // A text most names hold is asked as a condition, not as thousands of values.
        constexpr qsizetype kEnCokKod = 2000;
        if (kodlar.size() > kEnCokKod) {
            sql += S(" AND (F.CARI_KOD = :CKA OR F.CARI_KOD IN (") + accounts::CariAdiIcerenKodlar(db, metin, S("CAD"), b) +
                   S("))");
            b.insert(S("CKA"), metin);
        } else {
            QStringList adlar;
            for (int i = 0; i < kodlar.size(); ++i) {
                adlar << S(":CK%1").arg(i);
                b.insert(S("CK%1").arg(i), kodlar[i]);
            }
            sql += S(" AND F.CARI_KOD IN (") + adlar.join(S(", ")) + S(")");
        }
    }
    if (!f.plaka.trimmed().isEmpty()) {
        sql += S(" AND F.SATIS_NO IN (SELECT D.SATIS_NO FROM SERFATDT D JOIN ISEMRI I ON I.IS_EMRI_NO = D.IENO WHERE ") +
               db.dialect().ciLike(S("I.PLAKA_NO"), S("PL")) + S(")");
        b.insert(S("PL"), Dialect::escapeLike(f.plaka.trimmed()));
    }
    // The groups the filter hides and those the user may not see (USERCARI).
    QStringList gizli = f.gizliGruplar;
    for (const QString& g : accounts::KullaniciGizliGruplari(db, ctx.AktifKullanici.login))
        if (!gizli.contains(g))
            gizli << g;
    sql += accounts::GizliGrupKosulu(gizli, S("F.CARI_KOD"), b);
    if (!f.cariKod.trimmed().isEmpty()) {
        sql += S(" AND F.CARI_KOD = :CK");
        b.insert(S("CK"), f.cariKod.trimmed());
    }
    switch (f.fatTur) {
    case 1: sql += S(" AND (F.FAT_TUR = 'I' OR F.FAT_TUR IS NULL)"); break;
    case 2: sql += S(" AND F.FAT_TUR = 'E'"); break;
    case 3: sql += S(" AND F.FAT_TUR = 'G'"); break;
    case 4: sql += S(" AND F.FAT_TUR = 'D'"); break;
    default: break;
    }
    if (f.muhasebe == 1)
        sql += S(" AND F.FIS_NO IS NOT NULL");
    else if (f.muhasebe == 2)
        sql += S(" AND F.FIS_NO IS NULL");
    if (f.dokum == 1)
        sql += S(" AND F.STATU = 1");
    else if (f.dokum == 2)
        sql += S(" AND (F.STATU = 0 OR F.STATU IS NULL)");
    // Whole days: from the first day's start to before the day after the last.
    if (f.ilkTarih.isValid()) {
        sql += S(" AND F.TARIH >= :T1");
        b.insert(S("T1"), QDateTime(f.ilkTarih, QTime(0, 0)));
    }
    if (f.sonTarih.isValid()) {
        sql += S(" AND F.TARIH < :T2");
        b.insert(S("T2"), GunSonuSiniri(f.sonTarih));
    }
    if (ctx.AktifKullanici.diger27 != QLatin1String("H")) {
        sql += S(" AND F.PER_KOD = :PK");
        b.insert(S("PK"), ctx.AktifKullanici.per_kod);
    }
    if (!f.izgaraFiltresi.isEmpty()) {
        // The grid's conditions are on the list's own columns, its payment
        // state among them: they are asked of the list as it reads.
        const AramaKosulu k = FiltreKosullariOlustur(db.dialect(), f.izgaraFiltresi);
        if (!k.gecerli())
            throw IslemReddi(k.hata);
        sql = S("SELECT * FROM (") + sql + S(") F WHERE ") + k.kosul.trimmed().mid(4);
        for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
            b.insert(it.key(), it.value());
    }
    // The work-order search lists in work-order order, every other newest first.
    sql += f.isEmriNo.trimmed().isEmpty() ? S(" ORDER BY F.SATIS_NO DESC") : S(" ORDER BY F.IS_EMRI_NO, F.SATIS_NO DESC");
    return SqlText{{sql}, b};
}

QHash<double, double> IEFatOdenenler(const Db& db, const QList<double>& satisNolari)
{
    return odenenler(db, odemeTablolari(db), satisNolari);
}

QHash<double, double> SatisOdenenler(const Db& db, const QList<double>& satisNolari)
{
    return odenenler(db, odemeTablolari(db), satisNolari, 'S');
}

QList<IEFatListeSatiri> IEFatListe(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f)
{
    const SqlText sorgu = IEFatListeSorgusu(ctx, db, f);
    Query q(db, sorgu.text());
    q.bindAll(sorgu.binds).exec();
    QList<IEFatListeSatiri> r;
    while (q.next()) {
        IEFatListeSatiri s = SatirOku(q, kIEFatListeAlanlari);
        s.muhasebelesmis = !q.isNull(S("FIS_NO"));
        r << s;
    }
    q.finish();
    QList<double> nolar;
    nolar.reserve(r.size());
    for (const IEFatListeSatiri& s : r)
        nolar << s.SATIS_NO;
    const QHash<double, double> odenen = IEFatOdenenler(db, nolar);
    for (IEFatListeSatiri& s : r)
        s.ODEMEDRM = OdemeDurumu(odenen.value(s.SATIS_NO), s.NET_TUTAR);
    return r;
}

// The list is the query model itself: its statement carries the payment state.
IEFatListeModeli::IEFatListeModeli(QObject* parent) : BoundQueryModel(parent)
{
    SetTutarAlanlari(*this, {S("NET_TUTAR")});
    SetSayiAlanlari(*this, {S("SATIS_NO")});
}

void IEFatListeModeli::ac(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f)
{
    m_sorgu = IEFatListeSorgusu(ctx, db, f, true);
    setStatement(db, m_sorgu.text(), m_sorgu.binds);
    setOrderKeys({S("SATIS_NO")});
    open();
}

int IEFatListeModeli::kolon(const char* alan) const
{
    return columnOf(S(alan));
}

QVariant IEFatListeModeli::deger(int satir, const char* alan) const
{
    const int c = kolon(alan);
    return satir < 0 || c < 0 ? QVariant() : BoundQueryModel::data(index(satir, c), Qt::EditRole);
}

double IEFatListeModeli::satisNo(int satir) const
{
    const QVariant v = deger(satir, "SATIS_NO");
    return v.isNull() ? -1 : v.toDouble();
}

qint64 IEFatListeModeli::kayitSayisi() const
{
    return totals({}).count;
}

QList<double> IEFatListeModeli::satisNolari() const
{
    QList<double> r;
    if (!isOpen())
        return r;
    Query q(db(), S("SELECT SATIS_NO FROM (") + m_sorgu.text() + S(") L"));
    q.bindAll(m_sorgu.binds).exec();
    while (q.next())
        r << q.num(S("SATIS_NO"));
    return r;
}

int IEFatListeModeli::satirBul(double no)
{
    return isOpen() ? LocateRow(*this, m_sorgu.binds, S("SATIS_NO"), no) : -1;
}

int IEFatListeModeli::ara(const char* alan, const QString& metin)
{
    const QString aranan = metin.trimmed();
    if (!isOpen() || aranan.isEmpty())
        return -1;
    const Db& db = this->db();
    // The number's digits as the grid shows them, the texts as they are.
    const QString kolon = qstrcmp(alan, "SATIS_NO") == 0 ? S("CAST(CAST(L.SATIS_NO AS BIGINT) AS VARCHAR(20))")
                                                         : S("L.") + S(alan);
    // The list runs newest first: its first match is the greatest number that matches.
    Query q(db, S("SELECT MAX(L.SATIS_NO) AS NO FROM (") + m_sorgu.text() + S(") L WHERE ") +
                    db.dialect().ciLike(kolon, S("TORNALY_ARA")));
    q.bindAll(m_sorgu.binds).bind(S("TORNALY_ARA"), Dialect::escapeLike(aranan) + QLatin1Char('%')).exec();
    const QVariant no = q.next() ? q.value(0) : QVariant();
    q.finish();
    return no.isNull() ? -1 : satirBul(no.toDouble());
}

QVariant IEFatListeModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return BoundQueryModel::data(index, role);
    const int c = index.column();
    if (role == Qt::DisplayRole && c == kolon("SAAT")) {
        const QDateTime t = deger(index.row(), "SAAT").toDateTime();
        return t.isValid() ? t.time().toString(S("HH:mm")) : QString();
    }
    if (role == Qt::DisplayRole && c == kolon("FYILI") && deger(index.row(), "FYILI").toInt() <= 0)
        return QString();
    // The invoice and due dates are days: a time stored with them is not shown.
    if (role == Qt::DisplayRole && (c == kolon("TARIH") || c == kolon("VADE_TRH"))) {
        const QDate d = Query::toDate(BoundQueryModel::data(index, Qt::EditRole));
        return d.isValid() ? d.toString(S("dd.MM.yyyy")) : QString();
    }
    return BoundQueryModel::data(index, role);
}

QString OdemeTipiMetni(const QString& harf)
{
    if (harf == QLatin1String("A"))
        return S("Açık Hesap");
    if (harf == QLatin1String("B"))
        return S("Banka");
    if (harf == QLatin1String("D"))
        return S("Diğer");
    if (harf == QLatin1String("N"))
        return S("Nakit Ödeme");
    if (harf == S("Ç"))
        return S("Çek/Senet");
    return {};
}

namespace {

QString efSurum(const EFaturaTablosu& t)
{
    return t.surum ? S(", ") + S(t.surum) + S(" = ") + S(t.surum) + S(" + 1") : QString();
}

} // namespace

QString EFaturaDurumDegistir(const Db& db, double satisNo, int yeniDurum, const std::function<bool(const QString&)>& sor,
                             const EFaturaTablosu& t)
{
    const QString tablo = S(t.tablo);
    Query q(db, S("SELECT EF_STATU FROM ") + tablo + S(" WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    if (!q.next())
        return {};
    const int durum = int(q.num(S("EF_STATU")));
    q.finish();
    const int beklenen = yeniDurum == 2 ? 1 : 2;
    // Each statement changes the row only in the status it was read in: a
    // status the e-invoice exchange wrote meanwhile is left alone.
    const QVariantMap b{{S("D"), yeniDurum}, {S("S"), satisNo}, {S("E"), durum}};
    if (durum == beklenen) {
        db.exec(S("UPDATE ") + tablo + S(" SET EF_STATU = :D") + efSurum(t) + S(" WHERE SATIS_NO = :S AND EF_STATU = :E"), b);
        return {};
    }
    if (durum == 5 || durum == 6) {
        const QString soru =
            yeniDurum == 2 ? S("Bu E-Fatura \"İptal\" yada \"Red\" edilmiş. Fatura numarasının silinip yeniden "
                               "\"Gönderilmeye Hazır\" duruma getirlmesini ister misiniz?")
                           : S("Bu E-Fatura \"İptal\" yada \"Red\" edilmiş. Fatura numarasının silinip yeniden "
                               "\"Hazır Değil\" duruma getirlmesini ister misiniz?");
        if (sor(soru))
            db.exec(S("UPDATE ") + tablo + S(" SET EF_STATU = :D, ") + S(t.numara) + S(" = NULL, EF_GUID = NULL") +
                        efSurum(t) + S(" WHERE SATIS_NO = :S AND EF_STATU = :E"),
                    b);
        return {};
    }
    return yeniDurum == 2
        ? S("Sadece \"E-Faturaya Tabi\" Statüsündeki Faturaları \"Gönderilmeye Hazır\" hale getirebilirsiniz.")
        : S("Sadece \"Gönderilmeye Hazır\" Statüsündeki Faturaları \"E-Faturaya Tabi\" statüsüne çevirebilirsiniz..");
}

QString EFaturaTopluSorusu(int yeniDurum)
{
    return yeniDurum == 2
        ? S("Listedeki E-Faturaya tanımlı tüm faturalar \"Gönderilmeye Hazır\" hale getirilecektir. Devam etmek istiyor musunuz?")
        : S("Listedeki E-Faturaya tanımlı tüm faturalar \"Hazır Değil\" olarak değiştirilecektir. Devam etmek istiyor musunuz?");
}

QString EFaturaTopluSonucu(int yeniDurum, int degisen)
{
    return QString::number(degisen) + (yeniDurum == 2 ? S(" adet E-fatura \"Gönderilmeye Hazır\" hale getirildi.")
                                                       : S(" adet E-Fatura \"Hazır Değil\" olarak ayarlandı."));
}

int EFaturaTopluDurum(const Db& db, const QList<double>& satisNolari, int yeniDurum, const EFaturaTablosu& t)
{
    const int beklenen = yeniDurum == 2 ? 1 : 2;
    int degisen = 0;
    Transaction tr(db);
    Query q(db, S("UPDATE ") + S(t.tablo) + S(" SET EF_STATU = :D") + efSurum(t) +
                    S(" WHERE SATIS_NO = :S AND EF_STATU = :B"));
    for (double no : satisNolari) {
        q.bind(S("D"), yeniDurum).bind(S("S"), no).bind(S("B"), beklenen).exec();
        degisen += q.rowsAffected();
    }
    tr.commit();
    return degisen;
}

} // namespace tornaly::invoicing
