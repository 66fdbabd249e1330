/*
 * Reads, prepares, saves and deletes personnel cards held as column-to-value maps over ISCIUSTA,
 * together with their training lines in PEREGIT, curriculum vitae lines in PERCV and a photo in
 * RESIMLER. A save runs PersonelKartiHazirla on its own copy of the card. Then, in one
 * transaction, it checks whether the code is stored, inserts or updates the card, replaces every
 * training line, writes only new or changed CV lines and sets or removes the photo. The list query
 * is a fixed set of lines with reserved slots; the filter and search functions clear their slot
 * and bound names before adding conditions, so they can run again and again. A delete is refused
 * while a user login or a document names the code.
 */
#include "personnel/Personel.h"

#include "db/KayitSurumu.h"
#include "util/Utf8.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace tornaly {

namespace {

using text::S;

// Null or whitespace-only counts as empty: "  " is empty, "0" is not.
bool bos(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Date columns come back as text on SQLite; the card works with QDateTime.
const QStringList& tarihKolonlari()
{
    // Only these three columns are turned into QDateTime when a card is read.
    static const QStringList k{S("IS_BAS_TRH"), S("AYRILIS_TRH"), S("DTAR")};
    return k;
}

} // namespace

const QStringList& PersonelKolonlari()
{
    // The order matters: the SELECT of PersonelOku and the INSERT and UPDATE column lists of
    // PersonelKaydet all follow this list.
    static const QStringList k{
        S("ISCI_KOD"), S("ISCI_ADI"), S("ISCI_TIP"), S("GRUBU"), S("BOLUMU"), S("GOREVI"), S("LISTE_SIRA"),
        S("DURUM"), S("IS_BAS_TRH"), S("AYRILIS_TRH"), S("IS_TEC_YIL"), S("ISCI_UCRET_NET"), S("ISCI_UCRET_BRUT"),
        S("ISCI_SSK"), S("SSK_NO"), S("CIHAZ_ID"), S("TEL1"), S("TEL2"), S("ADRES1"), S("SEMT"), S("IL"),
        S("EMAIL"), S("TCKIMLIK_NO"), S("VKIMLIK_NO"), S("DTAR"), S("DYER"), S("CINSIYET"), S("MEDENI_DURUM"),
        S("COCUK"), S("MEZUNIYET"), S("ESKI_KURSLAR"), S("REFERANSI"), S("CALISTIGI_YERLER"), S("ACIKLAMA"),
        S("KANGRUBU"), S("BEDEN_NO"), S("BEDEN_UST"), S("BEDEN_ALT"), S("AYAKKABI_NO"), S("ASKERLIK"),
        S("ASTECYIL")};
    return k;
}

const QStringList& PersonelKopyaKolonlari()
{
    // Leaves out ISCI_KOD, LISTE_SIRA, DURUM, AYRILIS_TRH, ASKERLIK and ASTECYIL, so a copy never
    // takes these over.
    static const QStringList k{
        S("ISCI_ADI"), S("ISCI_TIP"), S("GOREVI"), S("TEL1"), S("TEL2"), S("ADRES1"), S("SEMT"), S("IL"),
        S("EMAIL"), S("IS_BAS_TRH"), S("IS_TEC_YIL"), S("MEZUNIYET"), S("ESKI_KURSLAR"), S("REFERANSI"),
        S("CALISTIGI_YERLER"), S("ACIKLAMA"), S("CIHAZ_ID"), S("BOLUMU"), S("GRUBU"), S("MEDENI_DURUM"),
        S("CINSIYET"), S("COCUK"), S("DYER"), S("DTAR"), S("ISCI_UCRET_NET"), S("ISCI_UCRET_BRUT"),
        S("ISCI_SSK"), S("SSK_NO"), S("BEDEN_NO"), S("BEDEN_UST"), S("BEDEN_ALT"), S("AYAKKABI_NO"),
        S("TCKIMLIK_NO"), S("VKIMLIK_NO"), S("KANGRUBU")};
    return k;
}

TPersonelKart PersonelOku(const Db& db, const QString& kod)
{
    TPersonelKart kart;
    Query q(db, S("SELECT ") + PersonelKolonlari().join(QLatin1Char(',')) +
                    S(" FROM ISCIUSTA WHERE ISCI_KOD=:ISCI_KOD"));
    q.bind(S("ISCI_KOD"), kod).exec();
    // No row gives a map with no keys at all, which callers can test with isEmpty.
    if (!q.next())
        return kart;
    for (const QString& k : PersonelKolonlari()) {
        const QVariant v = q.value(k);
        if (tarihKolonlari().contains(k))
            kart.insert(k, v.isNull() ? QVariant() : QVariant(Query::toDateTime(v)));
        else
            kart.insert(k, v);
    }
    return kart;
}

TPersonelKart YeniPersonelKarti(const Db& db, const QString& kopyaKod)
{
    TPersonelKart kart;
    // Every column gets a null entry first, so the new card holds the full key set.
    for (const QString& k : PersonelKolonlari())
        kart.insert(k, QVariant());
    if (!kopyaKod.isEmpty()) {
        // When the source code is not found, PersonelOku gives an empty map. value() then yields
        // null, and the copied fields stay null.
        const TPersonelKart kaynak = PersonelOku(db, kopyaKod);
        for (const QString& k : PersonelKopyaKolonlari())
            kart.insert(k, kaynak.value(k));
    }
    kart.insert(S("DURUM"), S("A"));
    kart.insert(S("LISTE_SIRA"), 999);
    // The default applies only when the field is still empty after copying, so a copied value is
    // kept.
    if (bos(kart.value(S("MEDENI_DURUM"))))
        kart.insert(S("MEDENI_DURUM"), S("B"));
    return kart;
}

QList<TPerEgitim> PersonelEgitimleri(const Db& db, const QString& kod)
{
    QList<TPerEgitim> out;
    Query q(db, S("SELECT SIRA_NO,KURS_KOD,KURS_AD,BAS_TARIH,BIT_TARIH,TOPLAM_SAAT FROM PEREGIT "
                  "WHERE ISCI_KOD=:ISCI_KOD ORDER BY SIRA_NO"));
    q.bind(S("ISCI_KOD"), kod).exec();
    while (q.next()) {
        TPerEgitim e;
        e.SIRA_NO = q.num(S("SIRA_NO"));
        e.KURS_KOD = q.str(S("KURS_KOD"));
        e.KURS_AD = q.str(S("KURS_AD"));
        e.BAS_TARIH = q.dateTime(S("BAS_TARIH"));
        e.BIT_TARIH = q.dateTime(S("BIT_TARIH"));
        e.TOPLAM_SAAT = q.num(S("TOPLAM_SAAT"));
        out << e;
    }
    return out;
}

double SonrakiEgitimSiraNo(const QList<TPerEgitim>& satirlar)
{
    double enBuyuk = 0;
    for (const TPerEgitim& e : satirlar)
        enBuyuk = std::max(enBuyuk, e.SIRA_NO);
    return enBuyuk + 1;
}

QString PersonelKartiHazirla(TPersonelKart& kart)
{
    const QString kod = kart.value(S("ISCI_KOD")).toString().trimmed();
    if (kod.isEmpty())
        return S("Lütfen personel kodunu giriniz!");
    // The trimmed code is written back, so " 12 " is saved as "12". The code is checked before the
    // name, so a card missing both reports the code first.
    kart.insert(S("ISCI_KOD"), kod);
    if (bos(kart.value(S("ISCI_ADI"))))
        return S("Lütfen personelin adını soyadını giriniz!");
    const QVariant ayrilis = kart.value(S("AYRILIS_TRH"));
    if (!ayrilis.isNull() && ayrilis.toDateTime().isValid())
        kart.insert(S("DURUM"), S("P"));
    if (bos(kart.value(S("DURUM"))))
        kart.insert(S("DURUM"), S("A"));
    // Any value but exactly "Bay", empty included, clears both military fields. For "Bay", only
    // ASKERLIK 2 keeps ASTECYIL; for example, "Bay" with ASKERLIK 1 keeps ASKERLIK and loses
    // ASTECYIL.
    if (kart.value(S("CINSIYET")).toString() != S("Bay")) {
        kart.insert(S("ASKERLIK"), QVariant());
        kart.insert(S("ASTECYIL"), QVariant());
    } else if (kart.value(S("ASKERLIK")).toInt() != 2) {
        kart.insert(S("ASTECYIL"), QVariant());
    }
    // Only a null order gets 999.
    if (kart.value(S("LISTE_SIRA")).isNull())
        kart.insert(S("LISTE_SIRA"), 999);
    return {};
}

QList<TPerCV> PersonelOzgecmisi(const Db& db, const QString& kod)
{
    QList<TPerCV> out;
    Query q(db, S("SELECT ROW_ID,BOLUM,TARIH1,TARIH2,BILGI_TXT1,BILGI_TXT2,BILGI_TXT3,BILGI_TXT4,BILGI_INT1 "
                  "FROM PERCV WHERE PER_KOD=:KOD ORDER BY BOLUM, ROW_ID"));
    q.bind(S("KOD"), kod).exec();
    while (q.next()) {
        TPerCV c;
        c.ROW_ID = q.integer(S("ROW_ID"));
        c.BOLUM = int(q.integer(S("BOLUM")));
        c.TARIH1 = q.date(S("TARIH1"));
        c.TARIH2 = q.date(S("TARIH2"));
        c.BILGI_TXT1 = q.str(S("BILGI_TXT1"));
        c.BILGI_TXT2 = q.str(S("BILGI_TXT2"));
        c.BILGI_TXT3 = q.str(S("BILGI_TXT3"));
        c.BILGI_TXT4 = q.str(S("BILGI_TXT4"));
        c.BILGI_INT1 = int(q.integer(S("BILGI_INT1")));
        out << c;
    }
    return out;
}

QString OzgecmisKullanicisi(const QString& bayiKodu, const QString& login)
{
    // For example, dealer "B1" with login "user1" gives "B1;user1". Only the first 15 letters of a
    // login are kept.
    return bayiKodu + QLatin1Char(';') + login.left(15);
}

namespace {

void ozgecmisYaz(const Db& db, const QString& kod, const TOzgecmisKaydi& o)
{
    for (qint64 id : o.silinen)
        db.exec(S("DELETE FROM PERCV WHERE ROW_ID=:ID AND PER_KOD=:KOD"), {{S("ID"), id}, {S("KOD"), kod}});
    // An invalid date is stored as null, and a valid one as the start of that day.
    const auto tarih = [](const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); };
    for (const TPerCV& c : o.satirlar) {
        // Stored lines that were not changed are not written.
        if (c.ROW_ID != 0 && !c.degisti)
            continue;
        QVariantMap b{{S("PER_KOD"), kod},           {S("BOLUM"), c.BOLUM},
                      {S("TARIH1"), tarih(c.TARIH1)}, {S("TARIH2"), tarih(c.TARIH2)},
                      {S("BILGI_TXT1"), c.BILGI_TXT1}, {S("BILGI_TXT2"), c.BILGI_TXT2},
                      {S("BILGI_TXT3"), c.BILGI_TXT3}, {S("BILGI_TXT4"), c.BILGI_TXT4},
                      {S("BILGI_INT1"), c.BILGI_INT1}};
        if (c.ROW_ID == 0) {
            // A line with ROW_ID 0 is inserted, and its id comes from the database. The stamp goes
            // into INS_USER, with the database's current time as INS_DATE.
            b.insert(S("INS_USER"), o.kullanici);
            db.exec(S("INSERT INTO PERCV (PER_KOD,BOLUM,TARIH1,TARIH2,BILGI_TXT1,BILGI_TXT2,BILGI_TXT3,BILGI_TXT4,"
                      "BILGI_INT1,INS_DATE,INS_USER) VALUES (:PER_KOD,:BOLUM,:TARIH1,:TARIH2,:BILGI_TXT1,:BILGI_TXT2,"
                      ":BILGI_TXT3,:BILGI_TXT4,:BILGI_INT1,") + db.dialect().nowExpr() + S(",:INS_USER)"),
                    b);
        } else {
            b.insert(S("ROW_ID"), c.ROW_ID);
            b.insert(S("UPD_USER"), o.kullanici);
            // The WHERE also matches PER_KOD, so a changed line updates only a row of this person.
            db.exec(S("UPDATE PERCV SET BOLUM=:BOLUM,TARIH1=:TARIH1,TARIH2=:TARIH2,BILGI_TXT1=:BILGI_TXT1,"
                      "BILGI_TXT2=:BILGI_TXT2,BILGI_TXT3=:BILGI_TXT3,BILGI_TXT4=:BILGI_TXT4,BILGI_INT1=:BILGI_INT1,"
                      "UPD_DATE=") + db.dialect().nowExpr() +
                        S(",UPD_USER=:UPD_USER WHERE ROW_ID=:ROW_ID AND PER_KOD=:PER_KOD"),
                    b);
        }
    }
}

} // namespace

QString PersonelKaydet(const Db& db, TPersonelKart kart, bool yeni, const QList<TPerEgitim>& egitimler,
                       const std::optional<QByteArray>& foto, const std::optional<TOzgecmisKaydi>& ozgecmis)
{
    // The card arrives by value, so these rule changes touch a copy and never the caller's map.
    if (const QString hata = PersonelKartiHazirla(kart); !hata.isEmpty())
        return hata;
    const QString kod = kart.value(S("ISCI_KOD")).toString();
    QStringList kolonlar;
    QVariantMap binds;
    for (const QString& k : PersonelKolonlari()) {
        kolonlar << k;
        // Every column is bound, and a column missing from the card binds as null.
        binds.insert(k, kart.value(k));
    }

    Transaction tr(db);
    Query var(db, S("SELECT ISCI_KOD FROM ISCIUSTA WHERE ISCI_KOD=:ISCI_KOD"));
    var.bind(S("ISCI_KOD"), kod).exec();
    const bool mevcut = var.next();
    // A new card needs a free code and a stored card must still exist. Both refusals return before
    // tr.commit().
    if (yeni && mevcut)
        return S("Bu personel kodu kullanılıyor, lütfen başka bir kod veriniz!");
    if (!yeni && !mevcut)
        return S("Personel kartı bulunamadı; başka bir bilgisayardan silinmiş olabilir.");
    if (yeni) {
        db.exec(InsertSql(S("ISCIUSTA"), kolonlar), binds);
    } else {
        // The code stays out of the SET list and appears only in the WHERE, so an update never
        // changes a card's code.
        kolonlar.removeAll(S("ISCI_KOD"));
        db.exec(S("UPDATE ISCIUSTA SET ") + AssignSql(kolonlar) + S(" WHERE ISCI_KOD=:ISCI_KOD"), binds);
    }
    // All training lines are replaced: stored ones are deleted and the given ones inserted, so an
    // empty list removes them all.
    db.exec(S("DELETE FROM PEREGIT WHERE ISCI_KOD=:ISCI_KOD"), {{S("ISCI_KOD"), kod}});
    for (const TPerEgitim& e : egitimler)
        db.exec(S("INSERT INTO PEREGIT (ISCI_KOD,SIRA_NO,KURS_KOD,KURS_AD,BAS_TARIH,BIT_TARIH,TOPLAM_SAAT) "
                  "VALUES (:ISCI_KOD,:SIRA_NO,:KURS_KOD,:KURS_AD,:BAS_TARIH,:BIT_TARIH,:TOPLAM_SAAT)"),
                {{S("ISCI_KOD"), kod},
                 {S("SIRA_NO"), e.SIRA_NO},
                 {S("KURS_KOD"), e.KURS_KOD},
                 {S("KURS_AD"), e.KURS_AD},
                 {S("BAS_TARIH"), e.BAS_TARIH.isValid() ? QVariant(e.BAS_TARIH) : QVariant()},
                 {S("BIT_TARIH"), e.BIT_TARIH.isValid() ? QVariant(e.BIT_TARIH) : QVariant()},
                 {S("TOPLAM_SAAT"), e.TOPLAM_SAAT}});
    // nullopt leaves the stored CV lines untouched.
    if (ozgecmis)
        ozgecmisYaz(db, kod, *ozgecmis);
    if (foto) {
        // nullopt leaves the photo as it is, and an empty array deletes it. An empty result of
        // PersonelFotoHazirla passed on unchecked would therefore delete the photo.
        if (foto->isEmpty())
            PersonelFotoSil(db, kod);
        else
            PersonelFotoYaz(db, kod, *foto);
    }
    tr.commit();
    return {};
}

QString PersonelKullanildiMetni() { return S("Kayıt ile İlgili İşlem Var.Silinemez!"); }

QString PersonelSil(const Db& db, const QString& kod)
{
    Transaction tr(db);
    // Locks the card first, then checks the links, then deletes.
    SilinecekKaydiKilitle(db, {S("ISCIUSTA"), S("ISCI_KOD=:KOD"), {{S("KOD"), kod}}});
    Query kullanici(db, S("SELECT LOGIN_NAME FROM RIGHTS WHERE PERSONEL_KOD=:KOD"));
    kullanici.bind(S("KOD"), kod).exec();
    // The first linked login found is named in the message.
    if (kullanici.next())
        return S("Bu personel '%1' kullanıcısına bağlı; önce kullanıcının personel kodunu değiştiriniz.")
            .arg(kullanici.str(S("LOGIN_NAME")));
    // The documents that name a person; the delete waited for any being saved.
    if (KartKullaniliyor(db, {{"ISEMRI", "PER_KOD"}, {"SERFAT", "PER_KOD"}, {"BELGEFORM", "BEL_PER_KOD"},
                              {"BELGEFORM", "BEL_ONAY_PER"}},
                         kod))
        return PersonelKullanildiMetni();
    const QVariantMap b{{S("KOD"), kod}};
    // Training lines, CV lines and the photo are deleted before the card itself.
    db.exec(S("DELETE FROM PEREGIT WHERE ISCI_KOD=:KOD"), b);
    db.exec(S("DELETE FROM PERCV WHERE PER_KOD=:KOD"), b);
    db.exec(S("DELETE FROM RESIMLER WHERE KOD=:KOD AND TIP='P'"), b);
    db.exec(S("DELETE FROM ISCIUSTA WHERE ISCI_KOD=:KOD"), b);
    tr.commit();
    return {};
}

QByteArray PersonelFotoHazirla(const QString& dosya, QString* hata)
{
    // The photo is kept at most 320 by 320 at JPEG quality 95, with no caption.
    constexpr int kFotoKalitesi = 95;
    QImageReader okuyucu(dosya);
    // Applies the orientation stored in the image file before any scaling.
    okuyucu.setAutoTransform(true);
    const QImage resim = okuyucu.read();
    if (resim.isNull()) {
        if (hata)
            *hata = S("Resim dosyası okunamadı!");
        return {};
    }
    // Only an image larger than 320 on either side shrinks, keeping its proportions: 640 by 480
    // becomes 320 by 240. Smaller images are never enlarged.
    const QImage kucuk = (resim.width() > 320 || resim.height() > 320)
                             ? resim.scaled(320, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : resim;
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    kucuk.save(&tampon, "JPEG", kFotoKalitesi);
    // The 51200-byte limit is checked after compression. A larger result returns empty with the
    // message.
    if (jpeg.size() > kFotoAzamiBayt) {
        if (hata)
            *hata = S("50 KB tan büyük dosya yükleyemezsiniz!");
        return {};
    }
    return jpeg;
}

void PersonelFotoYaz(const Db& db, const QString& kod, const QByteArray& jpeg)
{
    Transaction tr(db);
    const QVariantMap b{{S("KOD"), kod}};
    // Delete then insert, so this path leaves exactly one photo row for the code.
    db.exec(S("DELETE FROM RESIMLER WHERE KOD=:KOD AND TIP='P'"), b);
    db.exec(S("INSERT INTO RESIMLER (KOD,TIP,RESIM) VALUES (:KOD,'P',:RESIM)"),
            {{S("KOD"), kod}, {S("RESIM"), jpeg}});
    tr.commit();
}

void PersonelFotoSil(const Db& db, const QString& kod)
{
    db.exec(S("DELETE FROM RESIMLER WHERE KOD=:KOD AND TIP='P'"), {{S("KOD"), kod}});
}

QByteArray PersonelFotoOku(const Db& db, const QString& kod)
{
    Query q(db, S("SELECT RESIM FROM RESIMLER WHERE KOD=:KOD AND TIP='P'"));
    q.bind(S("KOD"), kod).exec();
    // An empty array when the code has no photo.
    return q.next() ? q.value(S("RESIM")).toByteArray() : QByteArray();
}

QStringList PersonelListeSatirlari()
{
    // Six lines: index 0 is the SELECT, 1 is "WHERE 1=1" so every added condition can start with
    // AND, 2 is the filter slot, 3 the search slot, 4 another empty slot and 5 the ORDER BY.
    return {S("SELECT ISCI_KOD,ISCI_ADI,GRUBU,BOLUMU,ISCI_TIP,GOREVI,CIHAZ_ID,LISTE_SIRA FROM ISCIUSTA"),
            S("WHERE 1=1"), QString(), QString(), QString(), S("ORDER BY LISTE_SIRA")};
}

void PersonelFiltreUygula(SqlText& sql, const TPersonelFiltre& f)
{
    // Dropping the old bound names first keeps a condition that is gone from leaving a stale
    // value. For example, switching from a department back to "Tümü" leaves no BOLUMU condition or
    // binding.
    for (const char* n : {"BOLUMU", "tarih", "DURUM"})
        sql.binds.remove(QString::fromLatin1(n));
    sql.lines[2].clear();
    sql.lines[4].clear();
    if (!f.bolum.isEmpty())
        AddSqlParamCondition(sql, 2, S(" AND BOLUMU=:BOLUMU "), f.bolum);
    if (f.ayrilanlariGizle)
        AddSqlParamCondition(sql, 2, S(" AND (AYRILIS_TRH IS NULL OR AYRILIS_TRH> :tarih)"),
                             f.bugun.startOfDay());
    if (f.durum == 1 || f.durum == 2)
        AddSqlParamCondition(sql, 2, S(" AND DURUM=:DURUM "), f.durum == 1 ? S("A") : S("P"));
}

void PersonelAramaUygula(SqlText& sql, const Dialect& dialect, const TPersonelFiltre& f)
{
    for (const char* n : {"ARANAN", "ARANAN_KOD", "ARANAN_AD", "SIRA"})
        sql.binds.remove(QString::fromLatin1(n));
    // The search line binds what was typed: a code or name part, or a list order.
    sql.lines[3].clear();
    // Only one search applies, in this priority: code, then name, then list order.
    if (!f.arananKod.isEmpty()) {
        AddSqlParamCondition(sql, 3, S("AND ") + dialect.ciLike(S("ISCI_KOD"), S(":ARANAN_KOD")),
                             QLatin1Char('%') + Dialect::escapeLike(f.arananKod) + QLatin1Char('%'));
    } else if (!f.arananAd.isEmpty()) {
        AddSqlParamCondition(sql, 3, S("AND ") + dialect.ciLike(S("ISCI_ADI"), S(":ARANAN_AD")),
                             QLatin1Char('%') + Dialect::escapeLike(f.arananAd) + QLatin1Char('%'));
    } else if (!f.siraMetni.trimmed().isEmpty()) {
        bool ok = false;
        const int sira = f.siraMetni.trimmed().toInt(&ok);
        // "5" gives LISTE_SIRA=5, while text that is not a number, such as "5a", adds no
        // condition.
        if (ok)
            AddSqlParamCondition(sql, 3, S("AND LISTE_SIRA=:SIRA"), sira);
    }
}

} // namespace tornaly
