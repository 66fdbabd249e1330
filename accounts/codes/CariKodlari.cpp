/*
 * Holds the data functions behind the account code screens: account groups and per-user hidden
 * groups, the three special-code lists in CARIG with their matching CARI columns, provinces and
 * their districts, countries, and the first fill of these tables from resource lists. Functions
 * that write more than once open a Transaction and commit it as their last step, so a refusal
 * thrown or returned earlier comes before the commit. Renames go through yeniAd, which trims the
 * text and refuses it when it is empty, too long or already taken. Saving or deleting a province
 * first locks its row with KayitKilitle against the version that was read.
 */
#include "accounts/codes/CariKodlari.h"

#include "db/BatchInsert.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"

#include <QFile>
#include <functional>

namespace tornaly::accounts {

namespace {

// A corrected name: trimmed, not empty, within its column (the field's
// caption names it in the refusal), and not held by another row (`var`:
// refused with `varMetni`).
QString yeniAd(const QString& yazilan, const QString& alan, int uzunluk, const QString& varMetni,
               const std::function<bool(const QString&)>& var)
{
    // The checks run in order: empty, then length, then duplicate. So the duplicate callback only
    // ever sees a trimmed name that fits. For example, "  Ankara  " with a limit of 25 becomes
    // "Ankara".
    const QString ad = yazilan.trimmed();
    if (ad.isEmpty())
        throw IslemReddi(alan + QStringLiteral(" boş geçilemez."), MsgIcon::Warning);
    if (ad.size() > uzunluk)
        throw IslemReddi(alan + QStringLiteral(" en çok %1 karakter olabilir.").arg(uzunluk), MsgIcon::Warning);
    if (var(ad))
        throw IslemReddi(varMetni, MsgIcon::Warning);
    return ad;
}

} // namespace

QList<CariGrubu> CariGruplari(const Db& db)
{
    QList<CariGrubu> out;
    Query q(db, QStringLiteral("SELECT * FROM CARIYETKIGRUP ORDER BY GRUP_KODU"));
    q.exec();
    while (q.next())
        out.append({q.str(QStringLiteral("GRUP_KODU")), q.str(QStringLiteral("GRUP_ADI")),
                    q.integer(QStringLiteral("SABIT")) != 0});
    return out;
}

std::optional<QString> CariGrupAdiDegistir(const Db& db, const QString& kod, const QString& yeniAd)
{
    Transaction tx(db);
    Query q(db, QStringLiteral("SELECT SABIT FROM CARIYETKIGRUP WHERE GRUP_KODU=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    // A code with no row returns nullopt, which is the same result as a successful rename.
    if (!q.next())
        return std::nullopt;
    if (q.integer(QStringLiteral("SABIT")) != 0)
        return SabitGrupText();
    db.exec(QStringLiteral("UPDATE CARIYETKIGRUP SET GRUP_ADI=:A WHERE GRUP_KODU=:K"),
            {{QStringLiteral("A"), yeniAd}, {QStringLiteral("K"), kod}});
    tx.commit();
    return std::nullopt;
}

const QList<QPair<QString, QString>>& SabitCariGruplari()
{
    // The list is built once, on the first call, and the same reference is returned after that.
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("K"), QStringLiteral("Son Kullanıcı")}, {QStringLiteral("R"), QStringLiteral("Şirket")},
        {QStringLiteral("T"), QStringLiteral("Tedarikçi")},     {QStringLiteral("D"), QStringLiteral("Distribütör")},
        {QStringLiteral("B"), QStringLiteral("Bayi")},          {QStringLiteral("F"), QStringLiteral("Filo")},
        {QStringLiteral("S"), QStringLiteral("Sigorta Şirketi")}, {QStringLiteral("Z"), QStringLiteral("Diğer")}};
    return l;
}

QStringList KullaniciGizliGruplari(const Db& db, const QString& kullanici)
{
    if (!db.isValid() || !db.dialect().tableExists(db, QStringLiteral("USERCARI")))
        return {};
    // The candidate codes are the defined groups plus every group used on an account. The EXISTS
    // test makes the result empty for a user with no USERCARI rows. For example, a user with rows
    // for K and B, given the groups K, R and B, is hidden R only.
    Query q(db, QStringLiteral(
                    "SELECT G.KOD FROM (SELECT GRUP_KODU AS KOD FROM CARIYETKIGRUP UNION"
                    " SELECT CARI_GRP_KOD FROM CARI WHERE CARI_GRP_KOD IS NOT NULL) G"
                    " WHERE EXISTS (SELECT 1 FROM USERCARI WHERE USER_KOD=:U)"
                    " AND G.KOD NOT IN (SELECT CARI_GRP_KOD FROM USERCARI WHERE USER_KOD=:U) ORDER BY G.KOD"));
    q.bind(QStringLiteral("U"), kullanici).exec();
    QStringList groups;
    while (q.next())
        if (const QString g = q.value(0).toString().trimmed(); !g.isEmpty())
            groups << g;
    return groups;
}

QString GizliGrupKosulu(const QStringList& gruplar, const QString& cariKolonu, QVariantMap& baglar)
{
    if (gruplar.isEmpty())
        return {};
    QStringList adlar;
    for (int i = 0; i < gruplar.size(); ++i) {
        // For example, {R, T} gives the text ":GG0, :GG1" and binds GG0=R and GG1=T. A key already
        // in baglar with the same name is overwritten.
        adlar << QStringLiteral(":GG%1").arg(i);
        baglar.insert(QStringLiteral("GG%1").arg(i), gruplar.at(i));
    }
    // cariKolonu is put into the SQL text as it is, not bound as a value.
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CARI GG WHERE GG.CARI_KOD = %1 AND GG.CARI_GRP_KOD IN (%2))")
        .arg(cariKolonu, adlar.join(QStringLiteral(", ")));
}

QStringList CariOzelKodlari(const Db& db, int cgNo)
{
    QStringList out;
    Query q(db, QStringLiteral("SELECT CG_KOD FROM CARIG WHERE CG_NO=:N ORDER BY CG_KOD"));
    q.bind(QStringLiteral("N"), cgNo).exec();
    while (q.next())
        out << q.str(QStringLiteral("CG_KOD"));
    return out;
}

void CariOzelKodEkle(const Db& db, int cgNo, const QString& kod)
{
    db.exec(QStringLiteral("INSERT INTO CARIG (CG_NO, CG_KOD) VALUES (:N, :K)"),
            {{QStringLiteral("N"), cgNo}, {QStringLiteral("K"), kod}});
}

QString CariOzelKodDegistir(const Db& db, int cgNo, const QString& eski, const QString& yeni)
{
    // A number outside 1 to 3 is refused here, before it is used to build the OZEL_KOD column
    // name.
    if (cgNo < 1 || cgNo > 3)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    Transaction tx(db);
    // The old code itself does not count as a duplicate, so resubmitting it passes the check. For
    // example, eski "A" and yeni " A " give "A", which returns below without any write.
    const QString kod = yeniAd(yeni, QStringLiteral("Cari Grubu"), 20, OzelKodVarText(), [&](const QString& ad) {
        return ad != eski && CariOzelKodlari(db, cgNo).contains(ad);
    });
    if (kod == eski)
        return kod;
    const QVariantMap b{{QStringLiteral("N"), cgNo}, {QStringLiteral("E"), eski}, {QStringLiteral("Y"), kod}};
    // Any count other than one row means the code has disappeared from the list since it was read.
    if (db.exec(QStringLiteral("UPDATE CARIG SET CG_KOD=:Y WHERE CG_NO=:N AND CG_KOD=:E"), b) != 1)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    // The column is the list's own (1 to 3), never typed. The accounts changed
    // here are changed records: a copy of one opened before is not saved over them.
    db.exec(QStringLiteral("UPDATE CARI SET OZEL_KOD_%1=:Y, KAYIT_SURUM=KAYIT_SURUM+1 WHERE OZEL_KOD_%1=:E").arg(cgNo),
            {{QStringLiteral("E"), eski}, {QStringLiteral("Y"), kod}});
    tx.commit();
    return kod;
}

std::optional<QString> CariOzelKodSil(const Db& db, int cgNo, const QString& kod)
{
    Transaction tx(db);
    // The single query covers all three columns, and only the branch whose number equals cgNo can
    // match.
    Query q(db, QStringLiteral("SELECT COUNT(*) ADET FROM CARI WHERE (OZEL_KOD_1=:CG_KOD AND 1=:CG_NO) OR "
                               "(OZEL_KOD_2=:CG_KOD AND 2=:CG_NO) OR (OZEL_KOD_3=:CG_KOD AND 3=:CG_NO)"));
    q.bind(QStringLiteral("CG_KOD"), kod).bind(QStringLiteral("CG_NO"), cgNo).exec();
    // When the code is in use, its message is returned before the delete and before the commit.
    if (q.next() && q.integer(QStringLiteral("ADET")) > 0)
        return OzelKodKullanilmisText();
    db.exec(QStringLiteral("DELETE FROM CARIG WHERE CG_NO=:N AND CG_KOD=:K"),
            {{QStringLiteral("N"), cgNo}, {QStringLiteral("K"), kod}});
    tx.commit();
    return std::nullopt;
}

int CariKartlardakiGruplariGetir(const Db& db)
{
    Transaction tx(db);
    int eklenen = 0;
    // Each of the three lists is filled from its own OZEL_KOD column. Grouping by the
    // right-trimmed value adds one row per code, and MIN picks which stored spelling is inserted.
    for (int n = 1; n <= 3; ++n) {
        const QString kolon = QStringLiteral("OZEL_KOD_%1").arg(n);
        // Trailing blanks do not count: a code of blanks alone is empty, and
        // "ABC " is the code "ABC" already listed.
        Query q(db, QStringLiteral("INSERT INTO CARIG (CG_NO, CG_KOD) SELECT %1, MIN(%2) FROM CARI "
                                   "WHERE %2 IS NOT NULL AND RTRIM(%2) <> '' AND RTRIM(%2) NOT IN "
                                   "(SELECT RTRIM(CG_KOD) FROM CARIG WHERE CG_NO=%1 AND CG_KOD IS NOT NULL) "
                                   "GROUP BY RTRIM(%2)")
                        .arg(n)
                        .arg(kolon));
        q.exec();
        // The rows added by each list's INSERT are summed into the total returned.
        eklenen += q.rowsAffected();
    }
    tx.commit();
    return eklenen;
}

namespace {

Sehir sehirSatiri(const Query& q)
{
    return {q.str(QStringLiteral("SEHIR")), q.str(QStringLiteral("ALANKODU")), q.str(QStringLiteral("PLAKA")),
            KayitSurumuOku(q.value(QStringLiteral("KAYIT_SURUM")))};
}

KayitYeri sehirYeri(const QString& sehir)
{
    // Describes the SEHIR row with this name, which is the place KayitKilitle locks.
    return {QStringLiteral("SEHIR"), QStringLiteral("SEHIR=:S"), {{QStringLiteral("S"), sehir}}};
}

} // namespace

QList<Sehir> Sehirler(const Db& db)
{
    QList<Sehir> out;
    Query q(db, QStringLiteral("SELECT * FROM SEHIR WHERE 1=1 ORDER BY SEHIR COLLATE TURKCE"));
    q.exec();
    while (q.next())
        out.append(sehirSatiri(q));
    return out;
}

std::optional<Sehir> SehirOku(const Db& db, const QString& sehir)
{
    Query q(db, QStringLiteral("SELECT * FROM SEHIR WHERE SEHIR=:S"));
    q.bind(QStringLiteral("S"), sehir).exec();
    if (!q.next())
        return std::nullopt;
    return sehirSatiri(q);
}

QStringList Ilceler(const Db& db, const QString& sehir)
{
    QStringList out;
    // Districts are linked by the plate number as an integer, so the plate "06" matches ILCE_KOD
    // 6.
    Query q(db, QStringLiteral("SELECT I.ILCE_ADI FROM ILCE I JOIN SEHIR S ON I.ILCE_KOD = CAST(S.PLAKA AS INTEGER) "
                               "WHERE S.SEHIR=:S ORDER BY I.ILCE_ADI COLLATE TURKCE"));
    q.bind(QStringLiteral("S"), sehir).exec();
    while (q.next())
        out << q.str(QStringLiteral("ILCE_ADI"));
    return out;
}

qint64 SehirKaydet(const Db& db, const Sehir& s)
{
    const QString sehir = s.SEHIR.trimmed();
    bool sayi = false;
    // The parsed value is thrown away; only the check matters, so "06" passes and "A6" is refused.
    s.PLAKA.trimmed().toInt(&sayi);
    if (sehir.isEmpty() || !sayi)
        throw IslemReddi(SehirBosText(), MsgIcon::Warning);
    // A negative version marks a province that has not been stored yet.
    const bool yeni = s.KAYIT_SURUM < 0;
    Transaction tx(db);
    // A new name that is already stored is refused before any lock is taken.
    if (yeni && SehirOku(db, sehir))
        throw IslemReddi(SehirVarText(), MsgIcon::Warning);
    // The version that KayitKilitle returns is written into a new row and also returned to the
    // caller.
    const KilitliKayit kilit = KayitKilitle(db, sehirYeri(sehir), s.KAYIT_SURUM);
    if (yeni) {
        db.exec(QStringLiteral("INSERT INTO SEHIR (SEHIR, ALANKODU, PLAKA, KAYIT_SURUM) VALUES (:S, :A, :P, :V)"),
                {{QStringLiteral("S"), sehir}, {QStringLiteral("A"), s.ALANKODU.trimmed()},
                 {QStringLiteral("P"), s.PLAKA.trimmed()}, {QStringLiteral("V"), kilit.surum}});
    } else if (db.exec(QStringLiteral("UPDATE SEHIR SET ALANKODU=:A WHERE SEHIR=:S"),
                       {{QStringLiteral("S"), sehir}, {QStringLiteral("A"), s.ALANKODU.trimmed()}}) != 1) {
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    }
    tx.commit();
    return kilit.surum;
}

void IlceEkle(const Db& db, const QString& plaka, const QString& ilce)
{
    // The plate becomes ILCE_KOD as an integer, matching the join in Ilceler; text that is not a
    // number gives 0.
    db.exec(QStringLiteral("INSERT INTO ILCE (ILCE_KOD, ILCE_ADI) VALUES (:K, :A)"),
            {{QStringLiteral("K"), plaka.toInt()}, {QStringLiteral("A"), ilce}});
}

void IlceSil(const Db& db, const QString& plaka, const QString& ilce)
{
    db.exec(QStringLiteral("DELETE FROM ILCE WHERE ILCE_KOD=:K AND ILCE_ADI=:A"),
            {{QStringLiteral("K"), plaka.toInt()}, {QStringLiteral("A"), ilce}});
}

QString IlceAdiDegistir(const Db& db, const QString& plaka, const QString& eski, const QString& yeni)
{
    const int kod = plaka.toInt();
    Transaction tx(db);
    // District names may be at most 25 characters. The duplicate check looks only within this
    // plate's districts.
    const QString ad = yeniAd(yeni, QStringLiteral("İlçe Adı"), 25, IlceVarText(), [&](const QString& a) {
        return a != eski && SqlLookup(db, QStringLiteral("SELECT 1 FROM ILCE WHERE ILCE_KOD=:K AND ILCE_ADI=:A"),
                                      QVariantList{kod, a}).isValid();
    });
    if (ad == eski)
        return ad;
    if (db.exec(QStringLiteral("UPDATE ILCE SET ILCE_ADI=:Y WHERE ILCE_KOD=:K AND ILCE_ADI=:E"),
                {{QStringLiteral("K"), kod}, {QStringLiteral("E"), eski}, {QStringLiteral("Y"), ad}}) != 1)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    tx.commit();
    return ad;
}

void SehirSil(const Db& db, const Sehir& s)
{
    Transaction tx(db);
    KayitKilitle(db, sehirYeri(s.SEHIR), s.KAYIT_SURUM);
    // A province counts as in use when any account names it in ILI or in N_IL.
    Query kullanan(db, QStringLiteral("SELECT 1 FROM CARI WHERE ILI=:S OR N_IL=:S"));
    kullanan.bind(QStringLiteral("S"), s.SEHIR).exec();
    if (kullanan.next())
        throw IslemReddi(SehirKullanilmisText(), MsgIcon::Information);
    // The districts are deleted only when no other province has the same PLAKA text, so provinces
    // that share a plate keep them.
    db.exec(QStringLiteral("DELETE FROM ILCE WHERE ILCE_KOD IN (SELECT CAST(PLAKA AS INTEGER) FROM SEHIR WHERE SEHIR=:S) "
                           "AND NOT EXISTS (SELECT 1 FROM SEHIR S2 WHERE S2.SEHIR<>:S AND S2.PLAKA IN "
                           "(SELECT PLAKA FROM SEHIR WHERE SEHIR=:S))"),
            {{QStringLiteral("S"), s.SEHIR}});
    if (db.exec(QStringLiteral("DELETE FROM SEHIR WHERE SEHIR=:S"), {{QStringLiteral("S"), s.SEHIR}}) != 1)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    tx.commit();
}

QStringList Ulkeler(const Db& db)
{
    QStringList out;
    Query q(db, QStringLiteral("SELECT ULKE_ADI FROM ULKE ORDER BY ULKE_ADI COLLATE TURKCE"));
    q.exec();
    while (q.next())
        out << q.str(QStringLiteral("ULKE_ADI"));
    return out;
}

namespace {

// The lines of a list kept with the program, without its comment lines.
QStringList listeSatirlari(const QString& kaynak)
{
    QFile f(kaynak);
    // A list that cannot be opened throws, which stops the whole load.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, QStringLiteral("Liste dosyası okunamadı: %1").arg(kaynak));
    QStringList out;
    // Trimming also strips the '\r' left by CRLF line ends.
    for (const QString& satir : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString s = satir.trimmed();
        if (!s.isEmpty() && !s.startsWith(QLatin1Char('#')))
            out << s;
    }
    return out;
}

bool bosMu(const Db& db, const QString& tablo)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(tablo));
    q.exec();
    // A count query that returns no row is treated as an empty table.
    return !q.next() || q.integer(QStringLiteral("N")) == 0;
}

} // namespace

void IlIlceUlkeYukle(const Db& db)
{
    // The two tables are checked separately, and each is filled only while it is empty.
    const bool iller = bosMu(db, QStringLiteral("SEHIR")), ilceler = bosMu(db, QStringLiteral("ILCE"));
    if (iller || ilceler) {
        BatchInsert sehir(db, QStringLiteral("SEHIR"), {QStringLiteral("SEHIR"), QStringLiteral("ALANKODU"), QStringLiteral("PLAKA")});
        BatchInsert ilce(db, QStringLiteral("ILCE"), {QStringLiteral("ILCE_KOD"), QStringLiteral("ILCE_ADI")});
        // plate;province;area code;districts separated by commas
        for (const QString& satir : listeSatirlari(QStringLiteral(":/data/accounts/iller.txt"))) {
            const QStringList p = satir.split(QLatin1Char(';'));
            // Lines with fewer than four fields are skipped.
            if (p.size() < 4)
                continue;
            if (iller) {
                // The insert columns are SEHIR, ALANKODU, PLAKA, so they take fields 1, 2 and 0.
                // For example, "06;X;312;A,B" stores X, 312 and "06", then adds the districts (6,
                // A) and (6, B).
                sehir.value(p.at(1)).value(p.at(2)).value(p.at(0));
                sehir.endRow();
            }
            if (ilceler)
                for (const QString& ad : p.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    ilce.value(p.at(0).toInt()).value(ad.trimmed());
                    ilce.endRow();
                }
        }
        // Both batches are flushed even when only one of them was filled.
        sehir.flush();
        ilce.flush();
    }
    if (bosMu(db, QStringLiteral("ULKE"))) {
        BatchInsert ulke(db, QStringLiteral("ULKE"), {QStringLiteral("ULKE_ADI"), QStringLiteral("ULKE_TELKOD")});
        for (const QString& satir : listeSatirlari(QStringLiteral(":/data/accounts/ulkeler.txt"))) {
            const QStringList p = satir.split(QLatin1Char(';'));
            // Every kept line has at least one field, so at(0) is always there. value(1) gives an
            // empty code when a line has no ';'.
            ulke.value(p.at(0)).value(p.value(1));
            ulke.endRow();
        }
        ulke.flush();
    }
}

} // namespace tornaly::accounts
