/*
 * Reads and writes three small side tables: ready texts (HAZIRMETIN), discount rates (ISKORAN) and
 * the number-series row of NEWSATIS. Each function runs its own statements through the given Db.
 * The rate write and both series writes open a Transaction, so their delete-and-insert or
 * update-then-insert pairs are committed together. The three-argument FatTaniYaz compares the
 * form's values with the row as it was read, updates only the changed columns and guards each with
 * its old value; when the table holds no row, it falls back to the two-argument form.
 */
#include "util/Utf8.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "guard/IslemReddi.h"

#include <iterator>

namespace tornaly::invoicing {

namespace {
using text::S;
} // namespace

QList<HazirMetin> HazirMetinler(const Db& db)
{
    QList<HazirMetin> r;
    // Sorted by text under the TURKCE collation, with MT_ID breaking ties between equal texts so
    // the order stays the same between reads.
    Query q(db, S("SELECT MT_ID, MT_ACIKLA FROM HAZIRMETIN ORDER BY MT_ACIKLA COLLATE TURKCE, MT_ID"));
    q.exec();
    while (q.next())
        r << HazirMetin{int(q.integer(S("MT_ID"))), q.str(S("MT_ACIKLA"))};
    return r;
}

bool HazirMetinYaz(const Db& db, HazirMetin& m)
{
    // The trimmed text is what gets stored and also what is written back into m, so the caller
    // holds exactly the stored value.
    const QString metin = m.MT_ACIKLA.trimmed();
    if (metin.isEmpty())
        return false;
    // An MT_ID above zero marks a stored row to update; zero (the default) or a negative id
    // inserts a new row of type 1.
    if (m.MT_ID > 0) {
        db.exec(S("UPDATE HAZIRMETIN SET MT_ACIKLA = :A WHERE MT_ID = :I"), {{S("A"), metin}, {S("I"), m.MT_ID}});
    } else {
        Query q(db, S("INSERT INTO HAZIRMETIN (MT_TIP, MT_ACIKLA) VALUES (1, :A) RETURNING MT_ID"));
        q.bind(S("A"), metin).exec();
        // RETURNING hands back the new id; if no row comes back, m.MT_ID keeps the value it came
        // with.
        if (q.next())
            m.MT_ID = int(q.value(0).toLongLong());
    }
    m.MT_ACIKLA = metin;
    return true;
}

void HazirMetinSil(const Db& db, int id)
{
    db.exec(S("DELETE FROM HAZIRMETIN WHERE MT_ID = :I"), {{S("I"), id}});
}

QList<IskontoOrani> IskontoOranlari(const Db& db)
{
    QList<IskontoOrani> r;
    Query q(db, S("SELECT ISK_NO, ISK_GUN, ISK_ORAN, ACIKLAMA FROM ISKORAN ORDER BY ISK_NO"));
    q.exec();
    while (q.next())
        r << IskontoOrani{int(q.num(S("ISK_NO"))), int(q.num(S("ISK_GUN"))), q.num(S("ISK_ORAN")), q.str(S("ACIKLAMA"))};
    return r;
}

IskontoOrani IskontoOraniOku(const Db& db, int iskNo)
{
    Query q(db, S("SELECT ISK_NO, ISK_GUN, ISK_ORAN, ACIKLAMA FROM ISKORAN WHERE ISK_NO = :N"));
    q.bind(S("N"), iskNo).exec();
    // With no row for the number, the result is a default IskontoOrani: all numbers zero and an
    // empty ACIKLAMA.
    if (!q.next())
        return {};
    return IskontoOrani{int(q.num(S("ISK_NO"))), int(q.num(S("ISK_GUN"))), q.num(S("ISK_ORAN")), q.str(S("ACIKLAMA"))};
}

void IskontoOraniYaz(const Db& db, const IskontoOrani& o)
{
    // Delete-then-insert serves both a new number and a replaced one with the same two statements,
    // and both run in one transaction that is committed only after the insert.
    Transaction tr(db);
    db.exec(S("DELETE FROM ISKORAN WHERE ISK_NO = :N"), {{S("N"), o.ISK_NO}});
    db.exec(S("INSERT INTO ISKORAN (ISK_NO, ISK_GUN, ISK_ORAN, ACIKLAMA) VALUES (:N, :G, :O, :A)"),
            {{S("N"), o.ISK_NO}, {S("G"), o.ISK_GUN}, {S("O"), o.ISK_ORAN}, {S("A"), o.ACIKLAMA}});
    tr.commit();
}

void IskontoOraniSil(const Db& db, int iskNo)
{
    db.exec(S("DELETE FROM ISKORAN WHERE ISK_NO = :N"), {{S("N"), iskNo}});
}

FatTaniDegerleri FatTaniOku(const Db& db)
{
    FatTaniDegerleri d;
    // Only the first row returned fills d; an empty table leaves the defaults of empty letters and
    // zero numbers.
    Query q(db, S("SELECT SABITHARF, FATNO, IRS_HARF, IRS_NO, IRS_FAT_HARF, IRS_FAT_NO FROM NEWSATIS"));
    q.exec();
    if (q.next()) {
        d.SABITHARF = q.str(S("SABITHARF"));
        d.FATNO = q.num(S("FATNO"));
        d.IRS_HARF = q.str(S("IRS_HARF"));
        d.IRS_NO = q.num(S("IRS_NO"));
        d.IRS_FAT_HARF = q.str(S("IRS_FAT_HARF"));
        d.IRS_FAT_NO = q.num(S("IRS_FAT_NO"));
    }
    return d;
}

void FatTaniYaz(const Db& db, const FatTaniDegerleri& d)
{
    const QVariantMap b{{S("SH"), d.SABITHARF},  {S("FN"), d.FATNO},       {S("IH"), d.IRS_HARF},
                        {S("IN"), d.IRS_NO},             {S("FH"), d.IRS_FAT_HARF}, {S("FF"), d.IRS_FAT_NO}};
    Transaction tr(db);
    // The UPDATE has no WHERE, so it writes every row the table holds; a count of zero means the
    // table is empty, and the row is then inserted with YENINO 1.
    const int n = db.exec(S("UPDATE NEWSATIS SET SABITHARF = :SH, FATNO = :FN, IRS_HARF = :IH, IRS_NO = :IN, "
                            "IRS_FAT_HARF = :FH, IRS_FAT_NO = :FF"),
                          b);
    if (n == 0)
        db.exec(S("INSERT INTO NEWSATIS (YENINO, SABITHARF, FATNO, IRS_HARF, IRS_NO, IRS_FAT_HARF, IRS_FAT_NO) "
                  "VALUES (1, :SH, :FN, :IH, :IN, :FH, :FF)"),
                b);
    tr.commit();
}

void FatTaniYaz(const Db& db, const FatTaniDegerleri& d, const FatTaniDegerleri& okunan)
{
    // Each column is paired with its new and its shown value, and QVariant equality decides
    // whether the column changed.
    struct Alan {
        const char* kolon;
        QVariant yeni, eski;
    };
    const Alan alanlar[] = {{"SABITHARF", d.SABITHARF, okunan.SABITHARF},
                            {"FATNO", d.FATNO, okunan.FATNO},
                            {"IRS_HARF", d.IRS_HARF, okunan.IRS_HARF},
                            {"IRS_NO", d.IRS_NO, okunan.IRS_NO},
                            {"IRS_FAT_HARF", d.IRS_FAT_HARF, okunan.IRS_FAT_HARF},
                            {"IRS_FAT_NO", d.IRS_FAT_NO, okunan.IRS_FAT_NO}};
    QStringList set, kosul;
    QVariantMap b;
    // Placeholders carry the field's position (Y0 and E0 up to Y5 and E5), so the new and old
    // values of one column never share a name.
    for (int i = 0; i < int(std::size(alanlar)); ++i) {
        const Alan& a = alanlar[i];
        if (a.yeni == a.eski)
            continue;
        const QString k = QString::fromLatin1(a.kolon), y = S("Y%1").arg(i), e = S("E%1").arg(i);
        set << k + S(" = :") + y;
        b[y] = a.yeni;
        // A changed column is written only over the value the form showed.
        kosul << S("COALESCE(") + k + (a.eski.typeId() == QMetaType::Double ? S(", 0) = :") : S(", '') = :")) + e;
        // The old value is bound as shown; the COALESCE above lets a NULL column match a shown 0
        // for a number field or '' for a letter field.
        b[e] = a.eski;
    }
    // When nothing changed, no statement runs and no transaction is opened.
    if (set.isEmpty())
        return;
    Transaction tr(db);
    Query var(db, S("SELECT COUNT(*) FROM NEWSATIS"));
    // The row count is read inside the transaction; with no row there is nothing to guard, so the
    // full write, which inserts, is used instead.
    const bool bos = var.exec().next() && var.value(0).toInt() == 0;
    var.finish();
    if (bos) {
        FatTaniYaz(db, d);
        tr.commit();
        return;
    }
    const int n = db.exec(S("UPDATE NEWSATIS SET ") + set.join(S(", ")) + S(" WHERE ") + kosul.join(S(" AND ")), b);
    // Zero updated rows means some guarded column no longer holds what the form showed. For
    // example, FATNO was shown as 120, but an invoice saved meanwhile moved it to 121. The save is
    // then refused before the commit.
    if (n == 0)
        throw IslemReddi(S("Fatura numaraları bu pencere açıldıktan sonra değişti (araya kesilen bir fatura olabilir). "
                           "Hiçbir değer yazılmadı; pencereyi kapatıp yeniden açınız."),
                         MsgIcon::Warning);
    tr.commit();
}

} // namespace tornaly::invoicing
