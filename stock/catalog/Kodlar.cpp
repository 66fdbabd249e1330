/*
 * Saves, deletes and lists the small code lists of the stock cards: groups, subgroups, brands,
 * warehouses, packaging kinds and accessories. The save routines for groups, subgroups, brands,
 * packaging and accessories trim and check their required fields first. They then build one bind
 * map and run their insert or update through yazVeyaAyniKod, which wraps the writes in one
 * transaction and turns a unique-key violation into the duplicate-code message. When an update
 * changes a code, the rows naming the old code are moved to the new one inside that same
 * transaction. Deletes check for a referencing row and return a refusal before deleting anything.
 */
#include "stock/catalog/Kodlar.h"
#include "db/KayitSurumu.h"
#include "db/NullIfEmpty.h"

namespace tornaly::stock {

QString AyniKodluKayitMesaji() { return QStringLiteral("Aynı Kodlu Kayıt Var."); }
QString AmbalajKodsuzMesaji() { return QStringLiteral("Ambalaj Kodu Bilgisini Vermeden Kayıt Saklanamaz."); }
QString AksesuarKodsuzMesaji() { return QStringLiteral("Aksesuar Kodu Bilgisini Vermeden Kayıt Saklanamaz."); }

namespace {
// The tables of later subsystems that name an accessory, when they exist.
const char* const aksesuarKullananlar[] = {"MODELAKS", "ARCAKS"};
// The vehicle models and segments naming a brand by its code.
const char* const markaKullananlar[] = {"MODEL", "MODELKOD"};

// True when the query yields at least one row. The deletes use it as a reference check, so only
// existence matters and no column is read.
bool varMi(const Db& db, const QString& sql, const QVariantMap& binds)
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    return q.next();
}

// Runs a write; a refused duplicate becomes the list's message.
template <class F>
QString yazVeyaAyniKod(const Db& db, F&& f)
{
    // The Transaction lives inside the try, so it is destroyed before the catch runs. Any database
    // error other than a unique violation is rethrown unchanged. Reaching the final empty return
    // means commit was called.
    try {
        Transaction tx(db);
        f();
        tx.commit();
    } catch (const DbError& e) {
        if (e.isUniqueViolation())
            return AyniKodluKayitMesaji();
        throw;
    }
    return {};
}
} // namespace

QList<GrupKodu> Gruplar(const Db& db, GrupSirasi sira)
{
    QList<GrupKodu> l;
    // Ordering by name uses the TURKCE collation. Group rows leave `grup` empty, as GrupKodu
    // expects for a group.
    Query q(db, sira == GrupSirasi::Koda ? QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM GRUP ORDER BY GRUP_KODU")
                                         : QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM GRUP ORDER BY GRUP_ADI COLLATE TURKCE"));
    q.exec();
    while (q.next())
        l.append({QString(), q.str(QStringLiteral("GRUP_KODU")), q.str(QStringLiteral("GRUP_ADI"))});
    return l;
}

QList<GrupKodu> AltGruplar(const Db& db, GrupSirasi sira, const QString& grup)
{
    // An empty `grup` drops both the WHERE clause and its bind, so every group's subgroups are
    // listed. The :G bind is added only when the clause holds the placeholder. Ordering by name
    // sorts on ALTGRUP.GRUP_ADI, the subgroup's own name.
    const QString kosul = grup.isEmpty() ? QString() : QStringLiteral(" WHERE GRUP_KODU = :G");
    const QString siralama = sira == GrupSirasi::Koda ? QStringLiteral(" ORDER BY ALT_GRUP_KODU") : QStringLiteral(" ORDER BY GRUP_ADI COLLATE TURKCE");
    Query q(db, QStringLiteral("SELECT GRUP_KODU, ALT_GRUP_KODU, GRUP_ADI FROM ALTGRUP") + kosul + siralama);
    if (!grup.isEmpty())
        q.bind(QStringLiteral("G"), grup);
    q.exec();
    QList<GrupKodu> l;
    while (q.next())
        l.append({q.str(QStringLiteral("GRUP_KODU")), q.str(QStringLiteral("ALT_GRUP_KODU")), q.str(QStringLiteral("GRUP_ADI"))});
    return l;
}

QString GrupKaydet(const Db& db, const QString& eskiKod, const QString& kod, const QString& ad)
{
    // Only the code is required, and it is stored trimmed: '  A1 ' is saved as 'A1'. A blank name
    // goes in as NULL through NullIfBlank.
    const QString k = kod.trimmed();
    if (k.isEmpty())
        return QStringLiteral("Grup Kodu Bilgisini Vermeden Kayıt Saklanamaz.");
    const QVariantMap b = {{QStringLiteral("KOD"), k}, {QStringLiteral("AD"), NullIfBlank(ad)},
                           {QStringLiteral("ESKI"), eskiKod.trimmed()}};
    return yazVeyaAyniKod(db, [&] {
        // A blank eskiKod means a new group. For an existing group, GRUP is updated first. If the
        // new code is already taken, that first exec throws and the subgroups and stock cards are
        // never touched.
        if (eskiKod.trimmed().isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO GRUP (GRUP_KODU, GRUP_ADI) VALUES (:KOD, :AD)"), b);
            return;
        }
        db.exec(QStringLiteral("UPDATE GRUP SET GRUP_KODU = :KOD, GRUP_ADI = :AD WHERE GRUP_KODU = :ESKI"), b);
        // Dependent rows move only when the code really changed. Renaming 'A1' to 'A2' rewrites
        // the ALTGRUP and STOK rows holding 'A1'; a name-only edit updates GRUP alone.
        if (eskiKod.trimmed() != k) {
            db.exec(QStringLiteral("UPDATE ALTGRUP SET GRUP_KODU = :KOD WHERE GRUP_KODU = :ESKI"), b);
            db.exec(QStringLiteral("UPDATE STOK SET GRUP_NO = :KOD WHERE GRUP_NO = :ESKI"), b);
        }
    });
}

QString GrupSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    // Any STOK row naming the group refuses the delete, and the return leaves without calling
    // commit.
    if (varMi(db, QStringLiteral("SELECT GRUP_NO FROM STOK WHERE GRUP_NO = :grno"), {{QStringLiteral("grno"), kod}}))
        return QStringLiteral("Bu Grup Ürün Listesine İşlenmiş.Silinemez!");
    db.exec(QStringLiteral("DELETE FROM GRUP WHERE GRUP_KODU = :KOD"), {{QStringLiteral("KOD"), kod}});
    tx.commit();
    return {};
}

QString AltGrupKaydet(const Db& db, bool yeni, const QString& grup, const QString& kod, const QString& ad, bool ozel,
                      const QString& eskiGrup)
{
    if (grup.trimmed().isEmpty())
        return QStringLiteral("Grup Seçmeden Kayıt Saklanamaz.");
    if (kod.trimmed().isEmpty())
        return QStringLiteral("Alt Grup Kodu Bilgisini Vermeden Kayıt Saklanamaz.");
    if (ad.trimmed().isEmpty())
        return QStringLiteral("Alt Grup Adı Bilgisini Vermeden Kayıt Saklanamaz.");
    // The row is looked up under its previous group. If subgroup 'X' moved from group 'A' to 'B',
    // eskiGrup is 'A', so the WHERE matches ('A','X') and the SET writes 'B'. The subgroup code
    // itself is never in the SET list.
    const QString eski = eskiGrup.trimmed().isEmpty() ? grup.trimmed() : eskiGrup.trimmed();
    const QVariantMap b = {{QStringLiteral("G"), grup.trimmed()}, {QStringLiteral("K"), kod.trimmed()},
                           {QStringLiteral("A"), ad.trimmed()}, {QStringLiteral("O"), ozel ? 1 : 0},
                           {QStringLiteral("E"), eski}};
    // bulundu starts true, so an insert or a duplicate refusal never reports a deleted record.
    // Only an update matching zero rows sets it false.
    bool bulundu = true;
    const QString m = yazVeyaAyniKod(db, [&] {
        if (yeni)
            db.exec(QStringLiteral("INSERT INTO ALTGRUP (GRUP_KODU, ALT_GRUP_KODU, GRUP_ADI, OZEL_GRUP) "
                                   "VALUES (:G, :K, :A, :O)"), b);
        else
            bulundu = db.exec(QStringLiteral("UPDATE ALTGRUP SET GRUP_KODU = :G, GRUP_ADI = :A, OZEL_GRUP = :O "
                                             "WHERE GRUP_KODU = :E AND ALT_GRUP_KODU = :K"), b) > 0;
    });
    // A duplicate message wins over everything else. Otherwise an update that found no row returns
    // KayitSilinmisMesaji, and a success returns empty text.
    return m.isEmpty() && !bulundu ? KayitSilinmisMesaji() : m;
}

QString AltGrupSil(const Db& db, const QString& grup, const QString& kod)
{
    Transaction tx(db);
    // A subgroup is its group's: another group's cards using the same code do not hold it.
    if (varMi(db, QStringLiteral("SELECT STOK.ALTGRUP_NO FROM STOK WHERE ALTGRUP_NO = :grno AND GRUP_NO = :G"),
              {{QStringLiteral("grno"), kod}, {QStringLiteral("G"), grup}}))
        return QStringLiteral("Bu Grup Stok Listesine İşlenmiş.Silinemez!");
    db.exec(QStringLiteral("DELETE FROM ALTGRUP WHERE GRUP_KODU = :G AND ALT_GRUP_KODU = :K"),
            {{QStringLiteral("G"), grup}, {QStringLiteral("K"), kod}});
    tx.commit();
    return {};
}

QString MarkaKaydet(const Db& db, const QString& eskiKod, const QString& kod, const QString& uretici,
                    const QString& distributor)
{
    // Only the brand code is required. A blank manufacturer or distributor is stored as NULL.
    const QString k = kod.trimmed();
    if (k.isEmpty())
        return QStringLiteral("Araç Marka Bilgisini Vermeden Kayıt Saklanamaz.");
    const QVariantMap b = {{QStringLiteral("K"), k}, {QStringLiteral("U"), NullIfBlank(uretici)},
                           {QStringLiteral("D"), NullIfBlank(distributor)}, {QStringLiteral("E"), eskiKod.trimmed()}};
    bool bulundu = true;
    const QString m = yazVeyaAyniKod(db, [&] {
        if (eskiKod.trimmed().isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO MARKALAR (MARKA_KOD, URETICI, DISTRIBUTOR) VALUES (:K, :U, :D)"), b);
            return;
        }
        bulundu = db.exec(QStringLiteral("UPDATE MARKALAR SET MARKA_KOD = :K, URETICI = :U, DISTRIBUTOR = :D "
                                         "WHERE MARKA_KOD = :E"), b) > 0;
        // A renamed brand takes its stock cards, vehicle models and segments with it.
        if (bulundu && eskiKod.trimmed() != k) {
            // The vehicle-model tables are optional: each is renamed only if tableExists finds it,
            // so a database without them still renames STOK. The table name is pasted into the SQL
            // because a bind cannot name a table; it comes only from the fixed markaKullananlar
            // list.
            db.exec(QStringLiteral("UPDATE STOK SET MARKAKOD = :K WHERE MARKAKOD = :E"), b);
            for (const char* t : markaKullananlar)
                if (db.dialect().tableExists(db, QString::fromLatin1(t)))
                    db.exec(QStringLiteral("UPDATE %1 SET MARKA = :K WHERE MARKA = :E").arg(QLatin1String(t)), b);
        }
    });
    return m.isEmpty() && !bulundu ? KayitSilinmisMesaji() : m;
}

QString MarkaSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    // Only STOK is checked for use of the brand before deleting.
    if (varMi(db, QStringLiteral("SELECT MARKAKOD FROM STOK WHERE MARKAKOD = :K"), {{QStringLiteral("K"), kod}}))
        return QStringLiteral("Bu Marka Stok Listesine İşlenmiş.Silinemez!");
    db.exec(QStringLiteral("DELETE FROM MARKALAR WHERE MARKA_KOD = :K"), {{QStringLiteral("K"), kod}});
    tx.commit();
    return {};
}

QString ServisDeposuMesaji(const SessionContext& ctx)
{
    // The service warehouse code is placed in front of the text, e.g. code '9' gives '9: Kodlu
    // Depo Servis Depodur. Değiştirilemez.'.
    return ctx.ServisDepoKodu + QStringLiteral(": Kodlu Depo Servis Depodur. Değiştirilemez.");
}

QString DepoGuncelle(const Db& db, const SessionContext& ctx, const QString& kod, const DepoDegisikligi& d)
{
    // Both sides are compared trimmed, so a padded code still matches the service warehouse and is
    // refused before any SQL runs.
    if (kod.trimmed() == ctx.ServisDepoKodu.trimmed())
        return ServisDeposuMesaji(ctx);
    QStringList kolonlar;
    QVariantMap degerler{{QStringLiteral("K"), kod}};
    // Only the fields set in `d` become SET clauses, each bound under its own column name. With
    // only `ad` set, the SQL is 'UPDATE DEPO SET DEPO_ADI = :DEPO_ADI WHERE DEPO_KODU = :K'. A
    // field set to blank text is written as NULL.
    for (const auto& [kolon, deger] : {std::pair{"DEPO_ADI", &d.ad}, std::pair{"DEPO_YERI", &d.yer}})
        if (*deger) {
            kolonlar << QStringLiteral("%1 = :%1").arg(QLatin1String(kolon));
            degerler.insert(QLatin1String(kolon), NullIfBlank(**deger));
        }
    // With nothing changed, nothing is written and no refusal is returned, even if the warehouse
    // no longer exists.
    if (kolonlar.isEmpty())
        return {};
    const QString sql = QStringLiteral("UPDATE DEPO SET %1 WHERE DEPO_KODU = :K").arg(kolonlar.join(QStringLiteral(", ")));
    // Zero affected rows means no warehouse has this code any more.
    const int n = db.exec(sql, degerler);
    return n > 0 ? QString() : KayitSilinmisMesaji();
}

QString AmbalajKaydet(const Db& db, const QString& eskiKod, const Ambalaj& a)
{
    const QString k = a.AMBALAJ_KOD.trimmed();
    if (k.isEmpty())
        return AmbalajKodsuzMesaji();
    // The four numbers are bound as plain doubles, so zero is stored as 0 rather than NULL.
    const QVariantMap b = {{QStringLiteral("K"), k}, {QStringLiteral("AD"), a.AMBALAJ_ADET},
                           {QStringLiteral("B"), a.AMBALAJ_BOY}, {QStringLiteral("AG"), a.AMBALAJ_AGIR},
                           {QStringLiteral("BA"), a.BIRIM_AGIR}, {QStringLiteral("E"), eskiKod.trimmed()}};
    bool bulundu = true;
    const QString m = yazVeyaAyniKod(db, [&] {
        if (eskiKod.trimmed().isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO AMBALAJ (AMBALAJ_KOD, AMBALAJ_ADET, AMBALAJ_BOY, AMBALAJ_AGIR, "
                                   "BIRIM_AGIR) VALUES (:K, :AD, :B, :AG, :BA)"), b);
            return;
        }
        // A rename moves STOK.AMBALAJ_NO only when the update found the old row and the code
        // actually differs.
        bulundu = db.exec(QStringLiteral("UPDATE AMBALAJ SET AMBALAJ_KOD = :K, AMBALAJ_ADET = :AD, AMBALAJ_BOY = :B, "
                                         "AMBALAJ_AGIR = :AG, BIRIM_AGIR = :BA WHERE AMBALAJ_KOD = :E"), b) > 0;
        // A renamed packaging kind takes the stock cards packed in it along.
        if (bulundu && eskiKod.trimmed() != k)
            db.exec(QStringLiteral("UPDATE STOK SET AMBALAJ_NO = :K WHERE AMBALAJ_NO = :E"), b);
    });
    return m.isEmpty() && !bulundu ? KayitSilinmisMesaji() : m;
}

QString AmbalajSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    if (varMi(db, QStringLiteral("SELECT AMBALAJ_NO FROM STOK WHERE AMBALAJ_NO = :K"), {{QStringLiteral("K"), kod}}))
        return QStringLiteral("Bu Ambalaj Stok Listesine İşlenmiş.Silinemez!");
    db.exec(QStringLiteral("DELETE FROM AMBALAJ WHERE AMBALAJ_KOD = :K"), {{QStringLiteral("K"), kod}});
    tx.commit();
    return {};
}

// An unknown code returns a default Ambalaj with an empty code and all four numbers 0. Columns are
// read by position, so they must follow the SELECT order.
Ambalaj AmbalajOku(const Db& db, const QString& kod)
{
    Ambalaj a;
    Query q(db, QStringLiteral("SELECT AMBALAJ_KOD, AMBALAJ_ADET, AMBALAJ_BOY, AMBALAJ_AGIR, BIRIM_AGIR FROM AMBALAJ "
                               "WHERE AMBALAJ_KOD = :K"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (q.next()) {
        a.AMBALAJ_KOD = q.value(0).toString();
        a.AMBALAJ_ADET = q.value(1).toDouble();
        a.AMBALAJ_BOY = q.value(2).toDouble();
        a.AMBALAJ_AGIR = q.value(3).toDouble();
        a.BIRIM_AGIR = q.value(4).toDouble();
    }
    return a;
}

QString AksesuarKaydet(const Db& db, const QString& eskiKod, const Aksesuar& a)
{
    const QString k = a.AKSESUAR_KODU.trimmed();
    if (k.isEmpty())
        return AksesuarKodsuzMesaji();
    // Both the insert and the update write SEC as 0, so every save clears that flag.
    const QVariantMap b = {{QStringLiteral("K"), k}, {QStringLiteral("A"), NullIfBlank(a.AKSESUAR_ADI)},
                           {QStringLiteral("KK"), NullIfBlank(a.AKS_KISA_KOD)}, {QStringLiteral("AL"), a.ALIS_TL},
                           {QStringLiteral("S"), a.SATIS_TL}, {QStringLiteral("KDV"), a.KDV},
                           {QStringLiteral("E"), eskiKod.trimmed()}};
    bool bulundu = true;
    const QString m = yazVeyaAyniKod(db, [&] {
        if (eskiKod.trimmed().isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO AKSESUAR (AKSESUAR_KODU, AKSESUAR_ADI, AKS_KISA_KOD, ALIS_TL, "
                                   "SATIS_TL, KDV, SEC) VALUES (:K, :A, :KK, :AL, :S, :KDV, 0)"), b);
            return;
        }
        // bulundu gates the rename. The optional AKS_KOD tables are updated only after the
        // accessory row was found and its code changed, and only if tableExists finds them.
        bulundu = db.exec(QStringLiteral("UPDATE AKSESUAR SET AKSESUAR_KODU = :K, AKSESUAR_ADI = :A, AKS_KISA_KOD = :KK, "
                                         "ALIS_TL = :AL, SATIS_TL = :S, KDV = :KDV, SEC = 0 WHERE AKSESUAR_KODU = :E"),
                          b) > 0;
        // A renamed accessory takes the models' and vehicles' rows naming it along.
        if (bulundu && eskiKod.trimmed() != k)
            for (const char* t : aksesuarKullananlar)
                if (db.dialect().tableExists(db, QString::fromLatin1(t)))
                    db.exec(QStringLiteral("UPDATE %1 SET AKS_KOD = :K WHERE AKS_KOD = :E").arg(QLatin1String(t)), b);
    });
    return m.isEmpty() && !bulundu ? KayitSilinmisMesaji() : m;
}

QString AksesuarSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    const Dialect& d = db.dialect();
    // Only existing tables are checked. The first one holding a row with this code refuses the
    // delete, before anything is removed.
    for (const char* t : aksesuarKullananlar) {
        const QString tablo = QString::fromLatin1(t);
        if (d.tableExists(db, tablo)
            && varMi(db, QStringLiteral("SELECT 1 FROM %1 WHERE AKS_KOD = :AKSESUAR_KODU").arg(tablo),
                     {{QStringLiteral("AKSESUAR_KODU"), kod}}))
            return QStringLiteral("Bu Aksesuar Model Kayıtlarına yada Araç a İşlenmiş.Silinemez!");
    }
    db.exec(QStringLiteral("DELETE FROM AKSESUAR WHERE AKSESUAR_KODU = :AKSESUAR_KODU"),
            {{QStringLiteral("AKSESUAR_KODU"), kod}});
    tx.commit();
    return {};
}

} // namespace tornaly::stock
