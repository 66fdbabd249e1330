/*
 * Reads and writes the one-row settings tables PARAMET, PARAMSER and FIRKIM, the public holidays
 * in RESMITAT and the logo row of RESIMLER. TekSatirOku and TekSatirYaz are the shared steps: the
 * reader turns a row into a column map, converting the date and time columns to QDateTime, and the
 * writer updates the row or inserts one when the table is empty. ParametreleriOku keeps a copy of
 * each row as read. ParametreleriKaydet applies the user's rights, writes only the columns that
 * differ from those copies and then rewrites the holiday list, all inside one transaction.
 * FirmaBilgileriKaydet normalises a few company columns and replaces the logo row in its own
 * transaction.
 */
#include "parameters/Parametreler.h"
#include "util/Utf8.h"
#include "sql/RecordUpdate.h"
#include "sql/SqlHelpers.h"

#include <QSet>

namespace tornaly {

namespace {

using text::S;

// The columns TekSatirOku passes through Query::toDateTime: the invoice lock date and the
// working-hour times of FIRKIM. Any other column comes back as the query gave it.
bool tarihKolonu(const QString& c)
{
    static const QSet<QString> k{S("FAT_KILIT_TRH"), S("MESAIBAS"), S("MESAIBIT"),  S("YEMEKBAS"),
                                 S("YEMEKBIT"),      S("MOLA1BAS"), S("MOLA1BIT"),  S("MOLA2BAS"),
                                 S("MOLA2BIT"),      S("MESAIBASCT"), S("MESAIBITCT")};
    return k.contains(c);
}

// The values of `simdi` that differ from the row as read.
QVariantMap degisenler(const QVariantMap& okunan, const QVariantMap& simdi)
{
    QVariantMap out;
    // The candidates are the keys of `simdi` only, so a column that is present only in the row as
    // read is never written. ChangedColumns decides which candidates differ.
    for (const QString& c : ChangedColumns(okunan, simdi, simdi.keys()))
        out.insert(c, simdi.value(c));
    return out;
}

} // namespace

const QStringList& ParametKolonlari()
{
    // These names go straight into the SELECT that TekSatirOku builds, so each one must be a
    // column of PARAMET.
    static const QStringList k{
        S("GARANTI_SURE"), S("STOK_ISKONTO"), S("ACIL_ISKONTO"), S("CLAIM_PRC_ISK"), S("CLAIM_ISC_ISK"),
        S("ISC_MARK"), S("ISCILIK_PRG_YOL"), S("NEGATIF_STOK"), S("MALIYET_UYARI"), S("ISCLIK_UCR_TOP"),
        S("CALIS_GUN"), S("GUN_CALIS_SAAT"), S("STK_MALIYET"), S("KAPFORM_ISK"), S("BEKLE_GUN"),
        S("POQ_AYL_SAP"), S("POQ_YIL_SAP"), S("ARCSAT_MAXISK"), S("IKI_CRISKKONTROL"), S("FAT_KILIT_TRH"),
        S("FATYUVARTIP"), S("EKSIK_ALAN_UYARI"), S("DOVIZLI_BKY"), S("CARIMSGVAR"), S("SATSIP_ACIKLAMA"),
        S("TAKIP_LINK"), S("FILE_PATH")};
    return k;
}

const QStringList& ParamserKolonlari()
{
    static const QStringList k{S("EMIR_HARF"), S("SERI_NO")};
    return k;
}

const QStringList& FirkimMesaiKolonlari()
{
    static const QStringList k{S("BBSDIZIN"), S("MESAIBAS"), S("MESAIBIT"),   S("YEMEKBAS"),
                               S("YEMEKBIT"), S("MOLA1BAS"), S("MOLA1BIT"),   S("MOLA2BAS"),
                               S("MOLA2BIT"), S("MESAIBASCT"), S("MESAIBITCT")};
    return k;
}

const QStringList& FirmaBilgiKolonlari()
{
    // ACE is read with the text columns, but the company form shows it as a check box, not as a
    // text field.
    static const QStringList k{S("EADI"),      S("OZEL1"),     S("ADI"),       S("MESULAD"),   S("ADR1"),
                               S("ADR2"),      S("ADR3"),      S("VERGINO"),   S("VERGIDAIRE"), S("TLF"),
                               S("TLF2"),      S("FAX"),       S("MAIL"),      S("WEB"),       S("XXX"),
                               S("URET_BKOD"), S("DIST_BKOD"), S("TED_BKOD"),  S("DIST_CKOD"), S("TED_CKOD"),
                               S("ACE")};
    return k;
}

QVariantMap TekSatirOku(const Db& db, const QString& table, const QStringList& columns)
{
    // Every asked column is first set to a null QVariant. A caller can then read any of them even
    // when the table is empty and the query yields no row.
    QVariantMap out;
    for (const QString& c : columns)
        out.insert(c, QVariant());
    // Table and column names are spliced into the statement text, not bound. Every caller shown
    // passes fixed lists.
    Query q(db, S("SELECT ") + columns.join(QLatin1Char(',')) + S(" FROM ") + table);
    q.exec();
    // Only the first row is used. The SELECT has no ORDER BY, so with several rows it is whichever
    // row the database returns first.
    if (q.next())
        for (const QString& c : columns) {
            const QVariant v = q.value(c);
            // A null date stays null and does not become an invalid QDateTime.
            out.insert(c, tarihKolonu(c) && !v.isNull() ? QVariant(Query::toDateTime(v)) : v);
        }
    return out;
}

void TekSatirYaz(const Db& db, const QString& table, const QVariantMap& values)
{
    // An empty map writes nothing, neither an update nor an insert. A save that changed no column
    // therefore leaves an empty table empty.
    if (values.isEmpty())
        return;
    // The row count chooses between UPDATE and INSERT. The UPDATE has no WHERE, so it writes the
    // columns into every row the table has.
    Query say(db, S("SELECT COUNT(*) AS ADET FROM ") + table);
    say.exec();
    const bool var = say.next() && say.integer(S("ADET")) > 0;
    QStringList kolonlar;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        kolonlar << it.key();
    // The same map is handed to exec as the bound values, keyed by column name, for both
    // statements.
    if (var)
        db.exec(S("UPDATE ") + table + S(" SET ") + AssignSql(kolonlar), values);
    else
        db.exec(InsertSql(table, kolonlar), values);
}

QList<TResmiTatil> ResmiTatiller(const Db& db)
{
    QList<TResmiTatil> out;
    // Ordered by date, so the parameters grid lists the holidays by day.
    Query q(db, S("SELECT TARIH,RESMITATILAD,YARIMGUN FROM RESMITAT ORDER BY TARIH"));
    q.exec();
    while (q.next())
        out << TResmiTatil{q.date(S("TARIH")), q.str(S("RESMITATILAD")), q.str(S("YARIMGUN"))};
    return out;
}

TParametreler ParametreleriOku(const Db& db)
{
    TParametreler p;
    p.PARAMET = TekSatirOku(db, S("PARAMET"), ParametKolonlari());
    p.PARAMSER = TekSatirOku(db, S("PARAMSER"), ParamserKolonlari());
    p.FIRKIM = TekSatirOku(db, S("FIRKIM"), FirkimMesaiKolonlari());
    // The copies are taken before any edit. ParametreleriKaydet diffs against them, so a save
    // skips every column the user left alone.
    p.okunanPARAMET = p.PARAMET;
    p.okunanPARAMSER = p.PARAMSER;
    p.okunanFIRKIM = p.FIRKIM;
    p.tatiller = ResmiTatiller(db);
    return p;
}

QString ParametreleriKaydet(const Db& db, const t_user& kullanici, TParametreler p)
{
    // The holiday list is checked before the transaction starts, so a refused list writes nothing
    // at all.
    QSet<QDate> gunler;
    for (TResmiTatil& t : p.tatiller) {
        // An empty or unreadable date cell reaches this point as an invalid QDate and refuses the
        // whole save.
        if (!t.TARIH.isValid())
            return S("Resmi tatilin tarihini giriniz!");
        // Two rows on the same day return the message naming that day as dd.MM.yyyy.
        if (gunler.contains(t.TARIH))
            return S("%1 tarihi resmi tatillerde iki kez yazılmış!").arg(t.TARIH.toString(S("dd.MM.yyyy")));
        gunler.insert(t.TARIH);
        // Anything but "E", including empty text or a lower-case "e", is stored as "H".
        if (t.YARIMGUN != QLatin1String("E"))
            t.YARIMGUN = S("H");
    }

    Transaction tr(db);
    // Only the two rights-protected columns are read again. For a user without the right, the
    // stored value is put back over whatever the form sent.
    const QVariantMap kayitli = TekSatirOku(db, S("PARAMET"), {S("FAT_KILIT_TRH"), S("BEKLE_GUN")});
    if (kullanici.u_type != QLatin1String("A"))
        p.PARAMET.insert(S("FAT_KILIT_TRH"), kayitli.value(S("FAT_KILIT_TRH")));
    if (kullanici.diger24 != QLatin1String("E"))
        p.PARAMET.insert(S("BEKLE_GUN"), kayitli.value(S("BEKLE_GUN")));
    // toInt also turns a null or unreadable value into 0. For example, a user without the diger24
    // right on an empty table gets null from `kayitli`, and 5 is stored.
    if (p.PARAMET.contains(S("BEKLE_GUN")) && p.PARAMET.value(S("BEKLE_GUN")).toInt() == 0)
        p.PARAMET.insert(S("BEKLE_GUN"), 5);

    // A value put back from `kayitli` is written only if it differs from the copy as read, which
    // happens when another session changed it meanwhile; what is written is then the currently
    // stored value.
    TekSatirYaz(db, S("PARAMET"), degisenler(p.okunanPARAMET, p.PARAMET));
    TekSatirYaz(db, S("PARAMSER"), degisenler(p.okunanPARAMSER, p.PARAMSER));
    TekSatirYaz(db, S("FIRKIM"), degisenler(p.okunanFIRKIM, p.FIRKIM));
    // Every holiday row is deleted and the form's list is inserted again, so a row removed in the
    // grid disappears from the table.
    db.exec(S("DELETE FROM RESMITAT"));
    for (const TResmiTatil& t : std::as_const(p.tatiller))
        db.exec(S("INSERT INTO RESMITAT (TARIH,RESMITATILAD,YARIMGUN,CAY) VALUES (:TARIH,:AD,:YARIM,:CAY)"),
                {{S("TARIH"), t.TARIH.startOfDay()},
                 {S("AD"), t.RESMITATILAD},
                 {S("YARIM"), t.YARIMGUN},
                 {S("CAY"), t.TARIH.toString(S("MM"))}});
    tr.commit();
    // An empty text tells the caller the save went through.
    return {};
}

QVariantMap FirmaBilgileriOku(const Db& db) { return TekSatirOku(db, S("FIRKIM"), FirmaBilgiKolonlari()); }

QByteArray FirmaLogosuOku(const Db& db)
{
    Query q(db, S("SELECT RESIM FROM RESIMLER WHERE KOD='LOGO' AND TIP='L'"));
    q.exec();
    return q.next() ? q.value(S("RESIM")).toByteArray() : QByteArray();
}

void FirmaBilgileriKaydet(const Db& db, QVariantMap firkim, const std::optional<QByteArray>& logo)
{
    // Only the columns given are written: the others keep what is stored.
    if (firkim.contains(S("TLF"))) {
        // Only blanks are stripped, not other separators: "12 34 56" is stored as "123456".
        QString tel = firkim.value(S("TLF")).toString();
        tel.remove(QLatin1Char(' '));
        firkim.insert(S("TLF"), tel);
    }
    // SER_KOD is derived only when URET_BKOD is being written. left(5) keeps a shorter code whole,
    // so "AB12" stays "AB12".
    if (firkim.contains(S("URET_BKOD")))
        firkim.insert(S("SER_KOD"), firkim.value(S("URET_BKOD")).toString().left(5));
    Transaction tr(db);
    TekSatirYaz(db, S("FIRKIM"), firkim);
    // The logo rows are touched only when the optional holds a value. Deleting first leaves at
    // most one LOGO/L row. An empty array binds a null QByteArray of a known type, not an empty
    // picture.
    if (logo) {
        db.exec(S("DELETE FROM RESIMLER WHERE KOD='LOGO' AND TIP='L'"));
        db.exec(S("INSERT INTO RESIMLER (KOD,TIP,RESIM) VALUES ('LOGO','L',:RESIM)"),
                {{S("RESIM"), logo->isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(*logo)}});
    }
    tr.commit();
}

} // namespace tornaly
