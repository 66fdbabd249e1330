/*
 * Stores receipt templates in MAKBUZTMP, works out a receipt's amounts from the typed expense
 * amount, and turns those amounts into voucher lines. One column list is shared by the row reader,
 * the value map and the insert and update statements, so the three must stay in the same order and
 * names. Code names for lines and pickers come from kodKaynagi, which maps a code kind to its
 * table. SonMakbuzSatirlari keeps one list of lines for the whole process.
 */
#include "util/Utf8.h"
#include "sql/RecordUpdate.h"
#include "accounts/receipts/MakbuzSablon.h"

#include <optional>

#include "db/DbError.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"

#include <stdexcept>

namespace tornaly::accounts {

namespace {
using text::S;

// MAK_ID must stay first: the update path drops the first entry so that the key is not part of
// SET.
const QStringList& sablonKolonlari()
{
    static const QStringList k = {S("MAK_ID"),  S("MAK_TANIM"),    S("HSP_GIDER"),  S("HSP_KDV_ORAN"),
                                  S("HSP_KDV"), S("HSP_KASA"),     S("HSP_STP_ORAN"), S("HSP_STOPAJ"),
                                  S("HSP_STP_KARSI"), S("MAK_ACIKLAMA")};
    return k;
}

MakbuzSablonu sablonOku(const Query& q)
{
    MakbuzSablonu s;
    s.MAK_ID = int(q.integer(S("MAK_ID")));
    s.MAK_TANIM = q.str(S("MAK_TANIM"));
    s.HSP_GIDER = q.str(S("HSP_GIDER"));
    s.HSP_KDV_ORAN = q.value(S("HSP_KDV_ORAN")).toDouble();
    s.HSP_KDV = q.str(S("HSP_KDV"));
    s.HSP_KASA = q.str(S("HSP_KASA"));
    s.HSP_STP_ORAN = q.value(S("HSP_STP_ORAN")).toDouble();
    s.HSP_STOPAJ = q.str(S("HSP_STOPAJ"));
    s.HSP_STP_KARSI = q.str(S("HSP_STP_KARSI"));
    s.MAK_ACIKLAMA = q.str(S("MAK_ACIKLAMA"));
    return s;
}

QVariantMap sablonDegerleri(const MakbuzSablonu& s)
{
    return {{S("MAK_ID"), s.MAK_ID},           {S("MAK_TANIM"), s.MAK_TANIM},
            {S("HSP_GIDER"), s.HSP_GIDER},     {S("HSP_KDV_ORAN"), s.HSP_KDV_ORAN},
            {S("HSP_KDV"), s.HSP_KDV},         {S("HSP_KASA"), s.HSP_KASA},
            {S("HSP_STP_ORAN"), s.HSP_STP_ORAN}, {S("HSP_STOPAJ"), s.HSP_STOPAJ},
            {S("HSP_STP_KARSI"), s.HSP_STP_KARSI}, {S("MAK_ACIKLAMA"), s.MAK_ACIKLAMA}};
}
} // namespace

// MAX picks a single name and accounting code for each code when earlier slips disagree.
QString PesinCariSorgusu()
{
    return S("SELECT KOD, MAX(ACIKLAMA1) ACIKLAMA, MAX(MUH_KARSI) MUH_KARSI FROM FISGA\n"
             "WHERE TIP='P'\nGROUP BY KOD\nORDER BY KOD");
}

QList<MakbuzSablonu> MakbuzSablonlari(const Db& db)
{
    QList<MakbuzSablonu> out;
    Query q(db, S("SELECT * FROM MAKBUZTMP ORDER BY MAK_ID"));
    q.exec();
    while (q.next())
        out.append(sablonOku(q));
    return out;
}

std::optional<MakbuzSablonu> MakbuzSablonOku(const Db& db, int makId)
{
    Query q(db, S("SELECT * FROM MAKBUZTMP WHERE MAK_ID=:ID"));
    q.bind(S("ID"), makId).exec();
    if (!q.next())
        return std::nullopt;
    return sablonOku(q);
}

int MakbuzSablonKaydet(const Db& db, MakbuzSablonu& s)
{
    if (s.MAK_TANIM.trimmed().isEmpty())
        throw IslemReddi(MakbuzTanimBosText(), MsgIcon::Warning);
    // A positive id updates the existing row in place; only 0 or below takes a new number.
    if (s.MAK_ID > 0) {
        QStringList kolonlar = sablonKolonlari();
        // The key leaves only the SET list; sablonDegerleri still binds it for the WHERE.
        kolonlar.removeFirst();
        UpdateRecord(db, S("UPDATE MAKBUZTMP SET ") + AssignSql(kolonlar) + S(" WHERE MAK_ID=:MAK_ID"), sablonDegerleri(s),
                     S("Makbuz şablonu"));
        return s.MAK_ID;
    }
    // MAX+1 under the primary key: a workstation that lost the race to the
    // same number takes the next one.
    for (int deneme = 0;; ++deneme) {
        Transaction tx(db);
        Query q(db, S("SELECT COALESCE(MAX(MAK_ID),0)+1 YENINO FROM MAKBUZTMP"));
        q.exec();
        q.next();
        // The copy leaves the caller's MAK_ID at 0 unless the insert commits.
        MakbuzSablonu yeni = s;
        yeni.MAK_ID = int(q.integer(S("YENINO")));
        try {
            db.exec(InsertSql(S("MAKBUZTMP"), sablonKolonlari()), sablonDegerleri(yeni));
            tx.commit();
        } catch (const DbError& e) {
            // Only unique violations are retried, up to four times; the fifth one, like any other
            // database error, goes to the caller, and the uncommitted transaction is left behind.
            if (!e.isUniqueViolation() || deneme >= 4)
                throw;
            continue;
        }
        s.MAK_ID = yeni.MAK_ID;
        return s.MAK_ID;
    }
}

void MakbuzSablonSil(const Db& db, int makId)
{
    db.exec(S("DELETE FROM MAKBUZTMP WHERE MAK_ID=:ID"), {{S("ID"), makId}});
}

MakbuzTutarlari MakbuzHesapla(double gider, double kdvOran, double stopajOran)
{
    MakbuzTutarlari t;
    t.G = gider;
    t.V = kdvOran / 100.0 * gider;
    t.C = t.G + t.V;
    // W takes the withholding out of C as if C already included it. For example, with gider 1000,
    // VAT at 20 and withholding at 20: V=200, C=1200, W=1200/120*20=200, N=1000. The check only
    // skips a rate of -100, which would divide by zero.
    t.W = 100.0 + stopajOran != 0 ? t.C / (100.0 + stopajOran) * stopajOran : 0;
    t.N = t.C - t.W;
    return t;
}

double KdvHaricTutar(double kdvDahil, double kdvOran)
{
    // For example, 1180 at 18 gives 1000; a rate of zero or below returns the amount unchanged.
    return kdvOran > 0 ? kdvDahil / (kdvOran / 100.0 + 1.0) : kdvDahil;
}

tfislist MakbuzSatirlari(const MakbuzSablonu& s, const MakbuzTutarlari& t,
                         const std::function<QString(const QString&, const QString&)>& ad)
{
    tfislist out;
    const auto satir = [&](double tutar, const QString& tur, const QString& hesap, bool borc) {
        // Amounts of zero or below give no line, so a VAT rate of 0 leaves out the VAT line.
        if (tutar <= 0)
            return;
        tfistemp l;
        l.hesap = hesap;
        l.hes_tur = tur;
        (borc ? l.borc : l.alacak) = tutar;
        l.aciklama1 = ad ? ad(tur, hesap) : QString();
        l.aciklama2 = s.MAK_ACIKLAMA;
        out.append(l);
    };
    satir(t.G, S("M"), s.HSP_GIDER, true);
    satir(t.V, S("M"), s.HSP_KDV, true);
    // W is both debited to its counter code and credited to the withholding account, so debits
    // (G+V+W) equal credits (C+W).
    satir(t.W, S("M"), s.HSP_STP_KARSI, true);
    satir(t.C, S("K"), s.HSP_KASA, false);
    satir(t.W, S("C"), s.HSP_STOPAJ, false);
    return out;
}

namespace {

// Where the codes of a kind are kept: the table, its code and name columns,
// and which of its rows a template's list offers.
struct KodKaynagi {
    QString tablo, kod, ad, secilebilir;
};

std::optional<KodKaynagi> kodKaynagi(const Db& db, const QString& tur)
{
    if (tur == QLatin1String("K"))
        return KodKaynagi{S("KASA"), S("KASAKOD"), S("ADI"), {}};
    if (tur == QLatin1String("C"))
        return KodKaynagi{S("CARI"), S("CARI_KOD"), S("FIRMA_ADI"), {}};
    // Every other kind, M included, reads the labour codes with KBMY='H', and only when that table
    // exists; otherwise the kind has no source.
    if (db.dialect().tableExists(db, S("FRT")))
        return KodKaynagi{S("FRT"), S("FRT_KODU"), S("FRT_ADI"), S("KBMY='H'")};
    return std::nullopt;
}

} // namespace

QList<QPair<QString, QString>> MakbuzHesapSecenekleri(const Db& db, const QString& tur)
{
    QList<QPair<QString, QString>> out;
    const auto k = kodKaynagi(db, tur);
    if (!k)
        return out;
    // Names in the Turkish alphabet.
    Query q(db, S("SELECT %1, %2 FROM %3 %4 ORDER BY %5")
                    .arg(k->kod, k->ad, k->tablo, k->secilebilir.isEmpty() ? QString() : S("WHERE ") + k->secilebilir,
                         db.dialect().turkishOrderExpr(k->ad)));
    q.exec();
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

QString MakbuzHesapAdi(const Db& db, const QString& tur, const QString& kod)
{
    const auto k = kodKaynagi(db, tur);
    // An unknown kind or an empty code returns an empty name without running a query.
    if (!k || kod.isEmpty())
        return {};
    Query q(db, S("SELECT %1 FROM %2 WHERE %3=:K").arg(k->ad, k->tablo, k->kod));
    q.bind(S("K"), kod).exec();
    return q.next() ? q.value(0).toString() : QString();
}

tfislist& SonMakbuzSatirlari()
{
    // A function-local static, so it is created on the first call and every caller shares the same
    // list.
    static tfislist liste;
    return liste;
}

} // namespace tornaly::accounts
