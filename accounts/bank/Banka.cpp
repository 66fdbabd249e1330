/*
 * Reads, saves and deletes banks (BANKA) and their accounts (BANKAYR), and computes account
 * balances and statement queries from the bank movement rows (BANKHRKA). Every save and delete
 * runs in one Transaction, locks its row through KayitKilitle or SilinecekKaydiKilitle before it
 * writes, and reports a refusal by throwing IslemReddi before the commit. The nine ledger-code
 * fields of an account are read and inserted through BankaMuhKodKolonlari, so that list and the
 * field arrays in this file must keep the same length and order. Per-currency balances come from
 * bankaDovizToplamlari under a caller's condition, and bankaGenelToplam folds them into one total.
 * The statement rows and their per-kind sums share ekstreKosulu, so both filter the same rows.
 */
#include "accounts/bank/Banka.h"
#include "util/GunSiniri.h"

#include "context/User.h"
#include "db/KayitSurumu.h"
#include "guard/SatirKontrol.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "services/KurBul.h"
#include "db/NullIfEmpty.h"

#include <tuple>

namespace tornaly::accounts {

namespace {

// Shorthand for QStringLiteral; it is undefined again before the namespace closes, so it does not
// reach files that include this one.
#define L QStringLiteral

// Maps the row a SELECT * on BANKAYR is positioned on into a BankaHesabi; the caller must already
// have called next().
BankaHesabi bankaHesapSatiri(const Query& q)
{
    BankaHesabi h;
    h.BANKA_KOD = q.str(L("BANKA_KOD"));
    h.HESAP_ADI = q.str(L("HESAP_ADI"));
    h.HESAR_TURU = q.str(L("HESAR_TURU"));
    h.HESAP_NO = q.str(L("HESAP_NO"));
    h.DOVIZ_KODU = q.str(L("DOVIZ_KODU"));
    h.IBAN = q.str(L("IBAN"));
    h.VALOR = int(q.integer(L("VALOR")));
    h.KOMISYON = q.num(L("KOMISYON"));
    // Index i pairs a field with column i of BankaMuhKodKolonlari, e.g. index 0 with MUH_CHES and
    // index 8 with MUH_KOMISYON, so this array and that list must match in length and order.
    QString* kodlar[] = {&h.MUH_CHES,  &h.MUH_TAHSEN,  &h.MUH_KESCEK,  &h.MUH_TAKCEK,  &h.MUH_TEMSEN,
                         &h.MUH_SENKRED, &h.MUH_TEMCEK, &h.MUH_CEKREDI, &h.MUH_KOMISYON};
    for (int i = 0; i < BankaMuhKodKolonlari().size(); ++i)
        *kodlar[i] = q.str(BankaMuhKodKolonlari().at(i));
    // The version read here is what BankaHesabiKaydet hands to KayitKilitle when a change is
    // saved.
    h.KAYIT_SURUM = KayitSurumuOku(q.value(L("KAYIT_SURUM")));
    return h;
}

// Sums of one account's rows per currency under a condition on rows aliased A.
QList<BankaToplami> bankaDovizToplamlari(const Db& db, const QString& bankaKod, const QString& hesapNo,
                                    const QString& kosul, const QDate& bitis)
{
    // COALESCE puts rows with a NULL currency and rows with '' into the same '' group, giving one
    // total for both instead of two.
    QString sql = L("SELECT COALESCE(A.DOVIZ_KODU, '') AS DOVIZ, SUM(A.BORC) AS B, SUM(A.ALACAK) AS AL, "
                    "SUM(A.BORC_USD) AS BU, SUM(A.ALACAK_USD) AS AU, SUM(A.BORC_DVZ) AS BD, "
                    "SUM(A.ALACAK_DVZ) AS AD FROM BANKHRKA A WHERE A.BANKA_KOD=:B AND A.HESAP_NO=:H");
    // The condition is pasted into the SQL as text and must name rows as A; the callers in this
    // file pass only fixed conditions.
    if (!kosul.isEmpty())
        sql += L(" AND ") + kosul;
    // An invalid date leaves the range open; with a date, the strict < against GunSonuSiniri keeps
    // rows from the end day itself, as in ekstreKosulu.
    if (bitis.isValid())
        sql += L(" AND A.TARIH < :BITIS");
    // ORDER BY 1 sorts the groups by currency code, so the '' group comes first.
    sql += L(" GROUP BY COALESCE(A.DOVIZ_KODU, '') ORDER BY 1");
    Query q(db, sql);
    q.bind(L("B"), bankaKod).bind(L("H"), hesapNo);
    if (bitis.isValid())
        q.bind(L("BITIS"), GunSonuSiniri(bitis));
    q.exec();
    QList<BankaToplami> l;
    while (q.next())
        l << BankaToplami{q.str(L("DOVIZ")), q.num(L("B")),  q.num(L("AL")), q.num(L("BU")),
                          q.num(L("AU")),    q.num(L("BD")), q.num(L("AD"))};
    return l;
}

// Folds per-currency totals into one; its doviz stays empty, and an empty list gives all zeros.
BankaToplami bankaGenelToplam(const QList<BankaToplami>& l)
{
    BankaToplami t;
    for (const auto& s : l)
        t.ekle(s);
    return t;
}

} // namespace

// Adds the six amounts field by field; doviz of this total is left as it was.
void BankaToplami::ekle(const BankaToplami& t)
{
    borc += t.borc;
    alacak += t.alacak;
    borcUsd += t.borcUsd;
    alacakUsd += t.alacakUsd;
    borcDvz += t.borcDvz;
    alacakDvz += t.alacakDvz;
}

// Built once, on the first call. BankaHesabiMuhKoduYaz also uses it as the list of column names it
// accepts.
const QStringList& BankaMuhKodKolonlari()
{
    static const QStringList l = {L("MUH_CHES"),    L("MUH_TAHSEN"), L("MUH_KESCEK"),  L("MUH_TAKCEK"),
                                  L("MUH_TEMSEN"),  L("MUH_SENKRED"), L("MUH_TEMCEK"), L("MUH_CEKREDI"),
                                  L("MUH_KOMISYON")};
    return l;
}

QList<BankaKaydi> Bankalar(const Db& db)
{
    Query q(db, L("SELECT BANKA_KOD, BANKA_ADI, BANKA_SUBE, KAYIT_SURUM FROM BANKA ORDER BY BANKA_KOD"));
    q.exec();
    QList<BankaKaydi> l;
    while (q.next())
        l << BankaKaydi{q.str(L("BANKA_KOD")), q.str(L("BANKA_ADI")), q.str(L("BANKA_SUBE")),
                        KayitSurumuOku(q.value(L("KAYIT_SURUM")))};
    return l;
}

// The code is matched as given, untrimmed, while BankaKaydet trims the code before saving it;
// nullopt when no bank has it.
std::optional<BankaKaydi> BankaOku(const Db& db, const QString& kod)
{
    Query q(db, L("SELECT BANKA_KOD, BANKA_ADI, BANKA_SUBE, KAYIT_SURUM FROM BANKA WHERE BANKA_KOD=:K"));
    q.bind(L("K"), kod).exec();
    if (!q.next())
        return std::nullopt;
    return BankaKaydi{q.str(L("BANKA_KOD")), q.str(L("BANKA_ADI")), q.str(L("BANKA_SUBE")),
                      KayitSurumuOku(q.value(L("KAYIT_SURUM")))};
}

QList<BankaHesabi> BankaHesaplari(const Db& db, const QString& bankaKod)
{
    Query q(db, L("SELECT * FROM BANKAYR WHERE BANKA_KOD=:K ORDER BY HESAP_NO"));
    q.bind(L("K"), bankaKod).exec();
    QList<BankaHesabi> l;
    while (q.next())
        l << bankaHesapSatiri(q);
    return l;
}

std::optional<BankaHesabi> BankaHesabiOku(const Db& db, const QString& bankaKod, const QString& hesapNo)
{
    Query q(db, L("SELECT * FROM BANKAYR WHERE BANKA_KOD=:K AND HESAP_NO=:H"));
    q.bind(L("K"), bankaKod).bind(L("H"), hesapNo).exec();
    if (!q.next())
        return std::nullopt;
    return bankaHesapSatiri(q);
}

// The bank's name and branch come from a second read; when the bank row is missing they stay empty
// instead of failing. HspMuhKod takes MUH_CHES, the first ledger code.
TBankParam BankaParametresi(const Db& db, const BankaHesabi& h)
{
    const auto b = BankaOku(db, h.BANKA_KOD);
    return TBankParam{h.BANKA_KOD, b ? b->BANKA_ADI : QString(), h.HESAP_NO, h.KOMISYON,
                      h.HESAR_TURU, h.DOVIZ_KODU, b ? b->BANKA_SUBE : QString(), h.MUH_CHES};
}

void BankaKaydet(const Db& db, const BankaKaydi& b, bool yeni)
{
    // The trimmed code is the key for the duplicate check, the lock and the write alike.
    const QString kod = b.BANKA_KOD.trimmed();
    if (kod.isEmpty())
        throw IslemReddi(L("Banka Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Warning);
    // An empty branch is saved as NULL, while the name is saved trimmed even when empty.
    QVariantMap v{{L("K"), kod}, {L("A"), b.BANKA_ADI.trimmed()}, {L("S"), NullIfBlank(b.BANKA_SUBE)}};
    Transaction tx(db);
    // A new bank is refused when its code is already used; this check runs inside the transaction,
    // before the lock.
    if (yeni && BankaOku(db, kod))
        throw IslemReddi(L("Bu Banka Kodu Kullanılmış!"), MsgIcon::Warning);
    // A new bank asks the lock for a fresh version (YeniKayitSurumu); a change passes the version
    // read with the bank, so it can be refused when the row changed since that read.
    const KilitliKayit kilit =
        KayitKilitle(db, {L("BANKA"), L("BANKA_KOD=:K"), {{L("K"), kod}}}, yeni ? YeniKayitSurumu : b.KAYIT_SURUM);
    if (yeni) {
        // The new row stores the version the lock returned, which later saves compare against.
        v.insert(L("V"), kilit.surum);
        db.exec(L("INSERT INTO BANKA (BANKA_KOD, BANKA_ADI, BANKA_SUBE, KAYIT_SURUM) VALUES (:K, :A, :S, :V)"), v);
    } else if (db.exec(L("UPDATE BANKA SET BANKA_ADI=:A, BANKA_SUBE=:S WHERE BANKA_KOD=:K"), v) != 1) {
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    }
    tx.commit();
}

void BankaHesabiKaydet(const SessionContext& ctx, const Db& db, BankaHesabi h, bool yeni)
{
    // The trimmed number is the key of both the lock and the insert.
    h.HESAP_NO = h.HESAP_NO.trimmed();
    if (h.HESAP_NO.isEmpty())
        throw IslemReddi(BankaHesapNoGerekliText(), MsgIcon::Warning);
    // The type is required on a change too, although the change branch never writes it.
    if (h.HESAR_TURU.isEmpty())
        throw IslemReddi(L("Hesap Türü Seçilmelidir !"), MsgIcon::Warning);
    QVariantMap v{{L("BANKA_KOD"), h.BANKA_KOD},   {L("HESAP_NO"), h.HESAP_NO},
                  {L("HESAP_ADI"), NullIfBlank(h.HESAP_ADI)}, {L("IBAN"), NullIfBlank(h.IBAN)},
                  {L("KOMISYON"), h.KOMISYON}};
    // The same key serves as the lock target for the change and the new-account branches.
    const KayitYeri yer{L("BANKAYR"), L("BANKA_KOD=:B AND HESAP_NO=:H"), {{L("B"), h.BANKA_KOD}, {L("H"), h.HESAP_NO}}};
    Transaction tx(db);
    if (!yeni) {
        // An account deleted or saved elsewhere meanwhile is a refused save,
        // never a silent one; the value days, hidden, are never written here.
        KayitKilitle(db, yer, h.KAYIT_SURUM);
        // A change writes only the name, IBAN and commission; any row count other than 1 is
        // refused as a deleted account.
        if (db.exec(L("UPDATE BANKAYR SET HESAP_ADI=:HESAP_ADI, IBAN=:IBAN, KOMISYON=:KOMISYON "
                      "WHERE BANKA_KOD=:BANKA_KOD AND HESAP_NO=:HESAP_NO"),
                    v) != 1)
            throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
        tx.commit();
        return;
    }
    // A new account only under a bank still there, held until the commit.
    KartlarVar(db, {{KartTuru::Banka, h.BANKA_KOD, {}, {}}});
    // The duplicate check runs after the bank's card check, inside the same transaction.
    if (BankaHesabiOku(db, h.BANKA_KOD, h.HESAP_NO))
        throw IslemReddi(L("Bu Hesap No Kullanılmış!"), MsgIcon::Warning);
    v.insert(L("VALOR"), h.VALOR);
    // The fresh version the lock returns for the new key is stored with the row.
    v.insert(L("KAYIT_SURUM"), KayitKilitle(db, yer, YeniKayitSurumu).surum);
    // Types 1 and 2 always take the local currency; any other type does so only when no currency
    // was chosen, e.g. type "3" with DOVIZ_KODU "" saves ctx.YerelPara.
    if (h.HESAR_TURU == L("1") || h.HESAR_TURU == L("2") || h.DOVIZ_KODU.trimmed().isEmpty())
        h.DOVIZ_KODU = ctx.YerelPara;
    v.insert(L("HESAR_TURU"), h.HESAR_TURU);
    v.insert(L("DOVIZ_KODU"), h.DOVIZ_KODU);
    // Column names and placeholders come from the same list, so each ", MUH_CHES" is matched by ",
    // :MUH_CHES" and by the bind inserted below under that name.
    QString kolonlar, degerler;
    for (const QString& k : BankaMuhKodKolonlari()) {
        kolonlar += L(", ") + k;
        degerler += L(", :") + k;
    }
    // Same order as BankaMuhKodKolonlari; blank codes are saved as NULL.
    const QString kodlar[] = {h.MUH_CHES,  h.MUH_TAHSEN,  h.MUH_KESCEK,  h.MUH_TAKCEK,  h.MUH_TEMSEN,
                              h.MUH_SENKRED, h.MUH_TEMCEK, h.MUH_CEKREDI, h.MUH_KOMISYON};
    for (int i = 0; i < BankaMuhKodKolonlari().size(); ++i)
        v.insert(BankaMuhKodKolonlari().at(i), NullIfBlank(kodlar[i]));
    db.exec(L("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAP_ADI, HESAR_TURU, DOVIZ_KODU, IBAN, VALOR, "
              "KOMISYON, KAYIT_SURUM") + kolonlar +
                L(") VALUES (:BANKA_KOD, :HESAP_NO, :HESAP_ADI, :HESAR_TURU, :DOVIZ_KODU, "
                  ":IBAN, :VALOR, :KOMISYON, :KAYIT_SURUM") + degerler + L(")"),
            v);
    tx.commit();
}

void BankaHesabiMuhKoduYaz(const SessionContext& ctx, const Db& db, const QString& bankaKod, const QString& hesapNo,
                           const QString& kolon, const QString& kod)
{
    // A code is written into the account row: a change of the account.
    RequireRight(RightChanges(ctx.AktifKullanici.diger09));
    // The column name comes from our own list, never from typed text.
    if (!BankaMuhKodKolonlari().contains(kolon))
        return;
    // A single UPDATE without a transaction or version check; no row updated means the account was
    // deleted meanwhile.
    if (db.exec(L("UPDATE BANKAYR SET ") + kolon + L("=:KOD WHERE BANKA_KOD=:B AND HESAP_NO=:H"),
                {{L("KOD"), NullIfBlank(kod)}, {L("B"), bankaKod}, {L("H"), hesapNo}}) == 0)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
}

void BankaSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    // The bank is locked inside the transaction before its accounts are looked for; any account
    // refuses the delete with an Information message.
    SilinecekKaydiKilitle(db, {L("BANKA"), L("BANKA_KOD=:K"), {{L("K"), kod}}});
    Query q(db, L("SELECT BANKA_KOD FROM BANKAYR WHERE BANKA_KOD=:Banka"));
    q.bind(L("Banka"), kod).exec();
    if (q.next())
        throw IslemReddi(BankaHesabiVarText(), MsgIcon::Information);
    db.exec(L("DELETE FROM BANKA WHERE BANKA_KOD=:K"), {{L("K"), kod}});
    tx.commit();
}

void BankaHesabiSil(const Db& db, const QString& bankaKod, const QString& hesapNo)
{
    Transaction tx(db);
    SilinecekKaydiKilitle(db, {L("BANKAYR"), L("BANKA_KOD=:B AND HESAP_NO=:H"), {{L("B"), bankaKod}, {L("H"), hesapNo}}});
    // The bank movements and the cheque and note slips, papers and lines that name the account.
    for (const auto& [tablo, banka, hesap] : {std::tuple{"BANKHRKA", "BANKA_KOD", "HESAP_NO"},
                                              std::tuple{"CSBORDRO", "B_CARIKOD", "B_HSPNO"},
                                              std::tuple{"CSBORAYR", "BANK_KOD", "HESAP_NO"},
                                              std::tuple{"CSKART", "BANKA_KOD", "HESAP_NO"}}) {
        // Table and column names come only from the fixed tuples above, and only the codes are
        // bound; the first table with a matching row refuses the delete.
        Query q(db, L("SELECT 1 FROM %1 WHERE (%2=:Banka) AND (%3=:HspNo)").arg(QLatin1String(tablo), QLatin1String(banka), QLatin1String(hesap)));
        q.bind(L("Banka"), bankaKod).bind(L("HspNo"), hesapNo).exec();
        if (q.next())
            throw IslemReddi(BankaHesapHareketVarText(), MsgIcon::Information);
    }
    db.exec(L("DELETE FROM BANKAYR WHERE BANKA_KOD=:B AND HESAP_NO=:H"), {{L("B"), bankaKod}, {L("H"), hesapNo}});
    tx.commit();
}

QStringList HesapTurleri()
{
    return {L("1.Ticari Hesap"), L("2.Kredi Hesabı"), L("3.Dvz.li Tic.Hesap"), L("4.Dvz.li Kredi Hesabı"),
            L("5.Kredi Kartı Geçici Hesabı"), L("6.Kredi Kartı Komisyon Hesabı")};
}

// The position in HesapTurleri plus one, e.g. "3.Dvz.li Tic.Hesap" gives "3"; a text not in the
// list gives empty.
QString HesapTuruHarfi(const QString& metin)
{
    const int i = int(HesapTurleri().indexOf(metin));
    return i >= 0 ? QString::number(i + 1) : QString();
}

// Only a single digit from 1 to 6 maps to a text; "7", "01", "a" and "" all give empty, while "2"
// gives "2.Kredi Hesabı".
QString HesapTuruMetni(const QString& tur)
{
    bool ok = false;
    const int n = tur.toInt(&ok);
    return ok && tur.size() == 1 && n >= 1 && n <= 6 ? HesapTurleri().at(n - 1) : QString();
}

// Checks in order: a missing account or account number, then the currency, then the type; the
// first failure is returned.
std::optional<QString> BankaHesapSecKontrol(const BankaHesabi* hesap, const QString& tipUyumu,
                                            const QString& tipDoviz)
{
    if (!hesap || hesap->HESAP_NO.trimmed().isEmpty())
        return L("Hesap No.su Olmayan Kayıt Seçilemez.");
    // An empty tipDoviz skips the currency check; otherwise the codes must match exactly.
    if (!tipDoviz.isEmpty() && hesap->DOVIZ_KODU != tipDoviz)
        return L("Döviz Tipi Uyumsuz  !");
    // Types pair up: a wanted 1 or 3 accepts an account of type 1 or 3, and a wanted 2 or 4
    // accepts 2 or 4, e.g. wanted "1" with account "3" passes while account "2" is refused; any
    // other non-empty wanted type, such as "5", refuses every account.
    if (!tipUyumu.isEmpty()) {
        const QString t = hesap->HESAR_TURU;
        bool uygun = false;
        if (tipUyumu == L("1") || tipUyumu == L("3"))
            uygun = t == L("1") || t == L("3");
        else if (tipUyumu == L("2") || tipUyumu == L("4"))
            uygun = t == L("2") || t == L("4");
        if (!uygun)
            return L("Hesap Türü Uyumsuz !");
    }
    return std::nullopt;
}

QString NakitBakiyeKosulu()
{
    return L("((A.PORTFOYNO IS NULL) OR (A.PORTFOYNO=0) OR "
             "((A.TIP='I') AND EXISTS (SELECT 1 FROM CSKART C WHERE C.PORTFOYNO=A.PORTFOYNO "
             "AND C.SAHIP='F' AND C.SON_DURUMU='T')) OR "
             "((A.TIP='V') AND (A.BORC>0) AND EXISTS (SELECT 1 FROM CSKART C WHERE C.PORTFOYNO=A.PORTFOYNO "
             "AND C.SAHIP='M' AND C.SON_DURUMU='T')))");
}

BankaBakiyeleri BankaBakiyeleriOku(const Db& db, const QString& bankaKod, const QString& hesapNo,
                                   const QDate& bitis)
{
    BankaBakiyeleri b;
    // The current-account balance keeps only the rows with no portfolio number.
    b.cariHesap = bankaDovizToplamlari(db, bankaKod, hesapNo, L("((A.PORTFOYNO IS NULL) OR (A.PORTFOYNO=0))"), bitis);
    b.nakit = bankaDovizToplamlari(db, bankaKod, hesapNo, NakitBakiyeKosulu(), bitis);
    // The general balance starts as a copy of the cash sums, and the paper amounts below are added
    // to it.
    b.genel = b.nakit;
    // Customers' cheques in clearing and notes at collection at this account
    // count as money on the way in: their absolute amounts join the debit side.
    Query q(db, L("SELECT COALESCE(DOVIZ_KOD, '') AS DOVIZ, SUM(ABS(TUTAR)) AS T, SUM(ABS(TUTAR_USD)) AS U, "
                  "SUM(ABS(TUTAR_DOVIZ)) AS D FROM CSKART WHERE SON_DURUMU='V' AND SAHIP='M' "
                  "AND TEMTAHSP_NO=:H AND (CIRO_CKOD=:B1 OR (CS_TIP=:CEK AND BANKA_KOD=:B2)) "
                  "GROUP BY COALESCE(DOVIZ_KOD, '') ORDER BY 1"));
    // The bank code is bound twice because the query names it in two placeholders; CEK carries the
    // paper-kind letter.
    q.bind(L("B1"), bankaKod).bind(L("B2"), bankaKod).bind(L("H"), hesapNo).bind(L("CEK"), QStringLiteral("Ç")).exec();
    while (q.next()) {
        const QString doviz = q.str(L("DOVIZ"));
        // Paper sums join the general total of the same currency; a currency with papers but no
        // rows gets a new total whose credit side stays zero.
        auto it = std::find_if(b.genel.begin(), b.genel.end(), [&](const BankaToplami& t) { return t.doviz == doviz; });
        if (it == b.genel.end())
            it = b.genel.insert(b.genel.end(), BankaToplami{doviz});
        it->borc += q.num(L("T"));
        it->borcUsd += q.num(L("U"));
        it->borcDvz += q.num(L("D"));
    }
    // The totals are taken only after the merge, so genelToplam includes the papers.
    b.cariHesapToplam = bankaGenelToplam(b.cariHesap);
    b.nakitToplam = bankaGenelToplam(b.nakit);
    b.genelToplam = bankaGenelToplam(b.genel);
    return b;
}

BankaToplami BankaNakitToplami(const Db& db, const QString& bankaKod, const QString& hesapNo, const QDate& bitis)
{
    return bankaGenelToplam(bankaDovizToplamlari(db, bankaKod, hesapNo, NakitBakiyeKosulu(), bitis));
}

namespace {

// Adds its values to b under fixed names (bkodu, hnosu, trh1, trh2); the caller binds them all, so
// its own binds must not reuse these names.
QString ekstreKosulu(const BankaEkstreFiltresi& f, const QString& bankaKod, const QString& hesapNo, QVariantMap& b)
{
    QString k = L(" WHERE BANKA_KOD=:bkodu AND HESAP_NO=:hnosu");
    b.insert(L("bkodu"), bankaKod);
    b.insert(L("hnosu"), hesapNo);
    if (f.bas.isValid()) {
        k += L(" AND TARIH>=:trh1");
        // startOfDay makes the whole start day count.
        b.insert(L("trh1"), f.bas.startOfDay());
    }
    // The end day counts whole.
    if (f.bit.isValid()) {
        k += L(" AND TARIH<:trh2");
        b.insert(L("trh2"), GunSonuSiniri(f.bit));
    }
    // Tumu adds no condition, so cheque and note rows are shown with the rest.
    if (f.cekSenet == BankaEkstreFiltresi::CekSenetDisi)
        k += L(" AND (PORTFOYNO IS NULL OR PORTFOYNO=0)");
    else if (f.cekSenet == BankaEkstreFiltresi::CekSenetHareketleri)
        k += L(" AND PORTFOYNO>0");
    return k;
}

} // namespace

// The values land in binds for the caller to bind; HRK_NO and SIRANO after TARIH fix the order of
// the rows within one day.
QString BankaEkstreSorgusu(const BankaEkstreFiltresi& f, const QString& bankaKod, const QString& hesapNo,
                           QVariantMap& binds)
{
    return L("SELECT TARIH, TIP, BORC, BORC_USD, BORC_DVZ, ALACAK, ALACAK_USD, ALACAK_DVZ, "
             "TL_KURDEGER, TL_USDEGER, DOVIZ_KODU, PARA_BAZ, CARI_KOD, REF_NO, PORTFOYNO, CS_TIP, BELGE_NO, "
             "ACIKLAMA, KASAKOD, HRK_NO, SIRANO FROM BANKHRKA") +
           ekstreKosulu(f, bankaKod, hesapNo, binds) + L(" ORDER BY TARIH, HRK_NO, SIRANO");
}

// Built from the same filter as the statement, so these sums cover exactly the statement's rows.
QList<BankaTurToplami> BankaEkstreTurToplamlari(const Db& db, const BankaEkstreFiltresi& f, const QString& bankaKod,
                                                const QString& hesapNo)
{
    QVariantMap b;
    Query q(db, L("SELECT TIP, CS_TIP, SUM(BORC) AS B, SUM(ALACAK) AS A, SUM(BORC_USD) AS BU, SUM(ALACAK_USD) AS AU "
                  "FROM BANKHRKA") +
                    ekstreKosulu(f, bankaKod, hesapNo, b) + L(" GROUP BY TIP, CS_TIP ORDER BY TIP, CS_TIP"));
    q.bindAll(b).exec();
    QList<BankaTurToplami> l;
    while (q.next())
        l << BankaTurToplami{q.str(L("TIP")), q.str(L("CS_TIP")), q.num(L("B")), q.num(L("A")), q.num(L("BU")),
                             q.num(L("AU"))};
    return l;
}

BankaToplami BankaToplamiOku(const Db& db, const QString& bankaKod)
{
    Query q(db, L("SELECT SUM(BORC) AS B, SUM(ALACAK) AS AL, SUM(BORC_USD) AS BU, SUM(ALACAK_USD) AS AU, "
                  "SUM(BORC_DVZ) AS BD, SUM(ALACAK_DVZ) AS AD FROM BANKHRKA WHERE BANKA_KOD=:B"));
    q.bind(L("B"), bankaKod).exec();
    // An aggregate without GROUP BY returns one row, so next() is not tested; doviz stays empty in
    // the result.
    q.next();
    return BankaToplami{QString(), q.num(L("B")),  q.num(L("AL")), q.num(L("BU")),
                        q.num(L("AU")), q.num(L("BD")), q.num(L("AD"))};
}

// Rounds to cents first: 0.004 gives 400th-of-a-unit 0.4, rounded to 0, so "---   ". A positive
// value shows with " (A)" and a negative one as its absolute with " (B)", e.g. -1250.5 gives
// FormatMoney(1250.5) + " (B)".
QString BankaBakiyeMetni(double bakiye, const QString& format)
{
    if (qRound64(bakiye * 100) == 0)
        return L("---   ");
    return bakiye > 0 ? FormatMoney(bakiye, format) + L(" (A)") : FormatMoney(-bakiye, format) + L(" (B)");
}

#undef L

} // namespace tornaly::accounts
