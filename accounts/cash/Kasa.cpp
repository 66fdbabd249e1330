/*
 * Manages cash-box cards in KASA and cash movements in KASAHRKT. Card functions read, save and
 * delete by KASAKOD with existence checks. A movement save validates the input, derives its
 * amounts in local currency, USD and foreign currency, checks the period, date lock and rights,
 * and numbers a new movement from the NEWKASA counter. It then locks the stored rows, writes one
 * row (a transfer writes two, SIRANO 0 and -1) and reposts. Other functions mirror current-account
 * and bank movements into KASAHRKT with REF_TIP 'C' or 'B', and build captions from the kind
 * letters.
 */
#include "accounts/cash/Kasa.h"
#include "accounts/vouchers/MuhasebeSorusu.h"

#include "accounts/ledger/CariHrkTutar.h"
#include "company/Kilit.h"
#include "counters/Counters.h"
#include "db/KayitSurumu.h"
#include "guard/SatirKontrol.h"
#include "services/BelgeKilidi.h"
#include "services/KurBul.h"
#include "services/MuhasebeEntegre.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

namespace tornaly::accounts {

namespace {

QVariant kasaMetin(const QString& s)
{
    // A null string becomes a typed null QVariant, so the column is written as NULL. An empty but
    // non-null string is stored as an empty string.
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

} // namespace

namespace {
KasaKaydi kasaKaydi(const Query& q)
{
    // The brace order must follow the field order of KasaKaydi.
    return KasaKaydi{q.str(QStringLiteral("KASAKOD")),   q.str(QStringLiteral("ADI")),
                     q.str(QStringLiteral("ACIKLAMA1")), q.str(QStringLiteral("ACIKLAMA2")),
                     q.str(QStringLiteral("ACIKLAMA3")), q.str(QStringLiteral("MUH_KOD"))};
}
} // namespace

std::optional<KasaKaydi> KasaOku(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT * FROM KASA WHERE KASAKOD=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (!q.next())
        return std::nullopt;
    return kasaKaydi(q);
}

QList<KasaKaydi> Kasalar(const Db& db)
{
    QList<KasaKaydi> out;
    Query q(db, QStringLiteral("SELECT * FROM KASA ORDER BY KASAKOD"));
    q.exec();
    while (q.next())
        out.append(kasaKaydi(q));
    return out;
}

bool KasaVar(const Db& db, const QString& kod)
{
    // A blank or all-space code is never looked up and counts as missing.
    if (kod.trimmed().isEmpty())
        return false;
    Query q(db, QStringLiteral("SELECT KASAKOD FROM KASA WHERE KASAKOD=:KasaNe"));
    q.bind(QStringLiteral("KasaNe"), kod).exec();
    return q.next();
}

QString KasaSecimHatasi(const Db& db, const QString& kod)
{
    // The result is an empty string when the code is usable, and a message otherwise.
    if (kod.trimmed().isEmpty())
        return KasaSecilmeliText();
    if (!KasaVar(db, kod.trimmed()))
        return KartYokMetni({KartTuru::Kasa, kod, {}, {}});
    return {};
}

void KasaKaydet(const Db& db, const KasaKaydi& k, bool yeni)
{
    const QString kod = k.KASAKOD.trimmed();
    if (kod.isEmpty())
        throw KasaHatasi(KasaKoduYokText());
    Transaction tx(db);
    const bool var = KasaVar(db, kod);
    // With yeni false and no stored card, the code below inserts one, so editing a missing card
    // creates it.
    if (yeni && var)
        throw KasaHatasi(KasaKoduKullanilmisText());
    const QVariantMap b{{QStringLiteral("KASAKOD"), kod},
                        {QStringLiteral("ADI"), kasaMetin(k.ADI)},
                        {QStringLiteral("ACIKLAMA1"), kasaMetin(k.ACIKLAMA1)},
                        {QStringLiteral("ACIKLAMA2"), kasaMetin(k.ACIKLAMA2)},
                        {QStringLiteral("ACIKLAMA3"), kasaMetin(k.ACIKLAMA3)},
                        {QStringLiteral("MUH_KOD"), kasaMetin(k.MUH_KOD)}};
    if (var)
        db.exec(QStringLiteral("UPDATE KASA SET ADI=:ADI, ACIKLAMA1=:ACIKLAMA1, ACIKLAMA2=:ACIKLAMA2, "
                               "ACIKLAMA3=:ACIKLAMA3, MUH_KOD=:MUH_KOD WHERE KASAKOD=:KASAKOD"),
                b);
    else
        db.exec(QStringLiteral("INSERT INTO KASA (KASAKOD, ADI, ACIKLAMA1, ACIKLAMA2, ACIKLAMA3, MUH_KOD) "
                               "VALUES (:KASAKOD, :ADI, :ACIKLAMA1, :ACIKLAMA2, :ACIKLAMA3, :MUH_KOD)"),
                b);
    tx.commit();
}

void KasaSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    // The card is taken for deletion before its movements are checked, so the check and the DELETE
    // run in one transaction.
    SilinecekKaydiKilitle(db, {QStringLiteral("KASA"), QStringLiteral("KASAKOD=:K"), {{QStringLiteral("K"), kod}}});
    Query q(db, QStringLiteral("SELECT KASAKOD FROM KASAHRKT WHERE KASAKOD=:Akod"));
    q.bind(QStringLiteral("Akod"), kod).exec();
    // A movement of any REF_TIP on this box blocks the delete.
    if (q.next())
        throw KasaHatasi(KasaHareketVarText(), MsgIcon::Information);
    db.exec(QStringLiteral("DELETE FROM KASA WHERE KASAKOD=:K"), {{QStringLiteral("K"), kod}});
    tx.commit();
}

double KasaBakiye(const Db& db, const QString& kod)
{
    // The balance is in-amounts minus out-amounts: B rows of 500 and A rows of 200 give 300.
    Query q(db, QStringLiteral("SELECT SUM(CASE WHEN TIP='B' THEN TUTAR ELSE 0 END) - "
                               "SUM(CASE WHEN TIP='A' THEN TUTAR ELSE 0 END) AS BAKIYE FROM KASAHRKT "
                               "WHERE KASAKOD=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    return q.next() ? q.num(QStringLiteral("BAKIYE")) : 0.0;
}

QChar KasaTipi(QChar t)
{
    // A and V map to 'A'; every other letter, including I, B and w, maps to 'B'.
    return (t == QLatin1Char('A') || t == QLatin1Char('V')) ? QLatin1Char('A') : QLatin1Char('B');
}

bool KasaVirmanMi(QChar t)
{
    return t == QLatin1Char('B') || t == QLatin1Char('V');
}

void KasaTutarHesapla(const SessionContext& ctx, const Db& db, KasaHareketi& h)
{
    // A blank currency code becomes the session's local currency before the rates are looked up.
    if (h.DOVIZ_KOD.trimmed().isEmpty())
        h.DOVIZ_KOD = ctx.YerelPara;
    const SatirKurlari k = SatirKurlariniBelirle(ctx, db, h.DOVIZ_KOD, h.TL_KURDEGER, h.TL_USDEGER, h.TARIH);
    if (!k.tlKurDeger)
        throw KasaHatasi(KurYokMesaji(h.DOVIZ_KOD, h.TARIH));
    // The USD rate is required only when the amount is entered in USD.
    if (!k.tlUsDeger && h.PARA_BAZ == QLatin1Char('U'))
        throw KasaHatasi(KurYokMesaji(QStringLiteral("USD"), h.TARIH));
    h.TL_KURDEGER = *k.tlKurDeger;
    h.TL_USDEGER = k.tlUsDeger.value_or(0.0);
    // The base currency decides which amount is entered and which are derived. With base D,
    // TUTAR_DVZ 100, a rate of 30 and a USD rate of 32, TUTAR becomes 3000, TUTAR_DVZ stays 100
    // and TUTAR_USD becomes 93.75. Without a USD rate, TUTAR_USD is 0.
    if (h.PARA_BAZ == QLatin1Char('U'))
        h.TUTAR = h.TUTAR_USD * h.TL_USDEGER;
    else if (h.PARA_BAZ == QLatin1Char('D'))
        h.TUTAR = h.TUTAR_DVZ * h.TL_KURDEGER;
    if (h.PARA_BAZ != QLatin1Char('D'))
        h.TUTAR_DVZ = h.TUTAR / h.TL_KURDEGER;
    if (h.PARA_BAZ != QLatin1Char('U'))
        h.TUTAR_USD = k.tlUsDeger ? h.TUTAR / *k.tlUsDeger : 0.0;
}

std::optional<QString> KasaHareketKontrol(const KasaHareketi& h)
{
    // Amounts below 0.0001, zero and negatives included, are refused.
    if (h.TUTAR < 0.0001)
        return QStringLiteral("Tutar Yazın.");
    if (!h.TARIH.isValid())
        return QStringLiteral("Tarihi Belirleyin.");
    // A transfer needs a partner box that differs from its own box once both are trimmed.
    if (KasaVirmanMi(h.HRK_TURU) && (h.KARSIKOD.trimmed().isEmpty() || h.KARSIKOD.trimmed() == h.KASAKOD.trimmed()))
        return QStringLiteral("Virman Kasasını Belirleyin.");
    return std::nullopt;
}

namespace {

// A V row always sits at SIRANO -1. B rows and rows of non-transfer kinds sit at 0, so the two
// sides of a transfer share an HRKNO.
double kasaSiraNo(QChar tur) { return tur == QLatin1Char('V') ? -1.0 : 0.0; }

// The columns a movement's save owns on one of its rows; FIS_NO (the
// posting's) and KAYIT_SURUM (the gate's) are not among them.
QVariantMap satirDegerleri(const KasaHareketi& h, QChar tur, const QString& kasa, const QString& karsi)
{
    return {{QStringLiteral("TARIH"), h.TARIH},
            {QStringLiteral("HRKNO"), h.HRKNO},
            {QStringLiteral("SIRANO"), kasaSiraNo(tur)},
            {QStringLiteral("HRK_TURU"), QString(tur)},
            {QStringLiteral("BELGE_NO"), kasaMetin(h.BELGE_NO)},
            {QStringLiteral("KASAKOD"), kasa},
            {QStringLiteral("KARSIKOD"), kasaMetin(karsi)},
            {QStringLiteral("TIP"), QString(KasaTipi(tur))},
            {QStringLiteral("TUTAR"), h.TUTAR},
            {QStringLiteral("TUTAR_USD"), h.TUTAR_USD},
            {QStringLiteral("TUTAR_DVZ"), h.TUTAR_DVZ},
            {QStringLiteral("TL_KURDEGER"), h.TL_KURDEGER},
            {QStringLiteral("TL_USDEGER"), h.TL_USDEGER},
            {QStringLiteral("PARA_BAZ"), QString(h.PARA_BAZ)},
            {QStringLiteral("DOVIZ_KOD"), h.DOVIZ_KOD},
            {QStringLiteral("AY"), h.TARIH.month()},
            {QStringLiteral("YIL"), h.TARIH.year()}};
}

// One row of the movement: changed in place when stored (its description
// only when `aciklama` is given: a transfer partner's description is its
// own), else inserted with the mark and version the stored movement has.
void satirYaz(const Db& db, const KasaHareketi& h, QChar tur, const QString& kasa, const QString& karsi,
              const std::optional<QString>& aciklama, const BelgeKilidi& kilit)
{
    QVariantMap b = satirDegerleri(h, tur, kasa, karsi);
    if (aciklama)
        b.insert(QStringLiteral("ACIKLAMA"), kasaMetin(*aciklama));
    // HRKNO and SIRANO are the key, not assignments. When no row matched (a side that is new, for
    // example when a plain movement becomes a transfer), the code falls through to the insert.
    if (kilit.mevcut) {
        QStringList kolonlar = b.keys();
        kolonlar.removeAll(QStringLiteral("HRKNO"));
        kolonlar.removeAll(QStringLiteral("SIRANO"));
        if (db.exec(QStringLiteral("UPDATE KASAHRKT SET ") + AssignSql(kolonlar) +
                        QStringLiteral(" WHERE HRKNO=:HRKNO AND REF_TIP='w' AND SIRANO=:SIRANO"),
                    b) > 0)
            return;
    }
    // On an insert, a row given no description gets NULL.
    if (!aciklama)
        b.insert(QStringLiteral("ACIKLAMA"), QVariant(QMetaType(QMetaType::QString)));
    // The lock's voucher number is kept only when it counts as posted; otherwise FIS_NO is a null
    // double.
    b.insert(QStringLiteral("FIS_NO"), MuhasebelesmisMi(kilit.fisNo) ? kilit.fisNo : QVariant(QMetaType(QMetaType::Double)));
    b.insert(QStringLiteral("KAYIT_SURUM"), kilit.surum);
    b.insert(QStringLiteral("REF_TIP"), QStringLiteral("w"));
    db.exec(InsertSql(QStringLiteral("KASAHRKT"), b.keys()), b);
}

KayitYeri kasaHareketYeri(double hrkNo)
{
    // The key covers both sides of a transfer, SIRANO 0 and -1.
    return {QStringLiteral("KASAHRKT"), QStringLiteral("HRKNO=:N AND REF_TIP='w' AND SIRANO IN (0, -1)"),
            {{QStringLiteral("N"), hrkNo}}};
}

} // namespace

double KasaHareketKaydet(const SessionContext& ctx, const Db& db, KasaHareketi& h)
{
    // Every check runs before a counter number is taken, so input that fails validation, period,
    // date lock, amount limits or the add right uses no number.
    if (const auto m = KasaHareketKontrol(h))
        throw KasaHatasi(*m);
    KasaTutarHesapla(ctx, db, h);
    CalismaDonemiKontrol(ctx, h.TARIH);
    TarihKilitliyseReddet(ctx, h.TARIH);
    for (const double t : {h.TUTAR, h.TUTAR_USD, h.TUTAR_DVZ})
        TutarKontrol(t, QStringLiteral("Tutar"));
    RequireRight(RightAdds(ctx.AktifKullanici.diger21));
    if (h.HRKNO <= 0)
        h.HRKNO = double(TakeCounterNumber(db, QStringLiteral("NEWKASA")));
    const bool virman = KasaVirmanMi(h.HRK_TURU);
    Transaction tx(db);
    // The stored rows are locked before anything is written: a second save
    // of the same movement waits here and is then refused as a stale copy.
    BelgeKilidiIstegi istek;
    istek.yer = kasaHareketYeri(h.HRKNO);
    istek.okunanSurum = h.KAYIT_SURUM;
    // A transfer is locked as a document of kind 'P' with KendiFisi::YenidenYaz. Other kinds get
    // no document kind and KendiFisi::Reddet.
    istek.belgeTuru = virman ? QLatin1Char('P') : QChar();
    istek.belgeNo = h.HRKNO;
    istek.kendiFisi = virman ? KendiFisi::YenidenYaz : KendiFisi::Reddet;
    istek.tarihKolonu = QStringLiteral("TARIH");
    istek.kilitTarihi = ctx.KilitTarihi;
    const BelgeKilidi kilit = BelgeKilitle(db, istek);
    // The change right is needed only when stored rows were found, that is, when this save edits
    // an existing movement.
    RequireRight(!kilit.mevcut || RightChanges(ctx.AktifKullanici.diger21));
    KartlarVar(db, {{KartTuru::Kasa, h.KASAKOD, {}, {}}, {KartTuru::Kasa, virman ? h.KARSIKOD : QString(), {}, {}}});
    satirYaz(db, h, h.HRK_TURU, h.KASAKOD, h.KARSIKOD, h.ACIKLAMA, kilit);
    // The partner side takes the mirrored kind (V↔B) and the swapped boxes. Its description is not
    // passed, so an existing partner row keeps its own.
    if (virman)
        satirYaz(db, h, h.HRK_TURU == QLatin1Char('V') ? QLatin1Char('B') : QLatin1Char('V'), h.KARSIKOD, h.KASAKOD,
                 std::nullopt, kilit);
    else
        db.exec(QStringLiteral("DELETE FROM KASAHRKT WHERE HRKNO=:N AND REF_TIP='w' AND SIRANO=-1"),
                {{QStringLiteral("N"), h.HRKNO}});
    // The voucher is rebuilt inside the same transaction, so the rows and their voucher are
    // committed together.
    BelgeyiYenidenMuhasebele(ctx, db, kilit);
    tx.commit();
    // After the commit, the caller's copy takes the new version and voucher mark, so its next save
    // is not refused as stale.
    h.KAYIT_SURUM = kilit.surum;
    h.FIS_NO = kilit.fisNo;
    return h.HRKNO;
}

std::optional<KasaHareketi> KasaHareketOku(const Db& db, double hrkNo, QChar hrkTuru)
{
    Query q(db, QStringLiteral("SELECT * FROM KASAHRKT WHERE HRKNO=:N AND REF_TIP='w' AND SIRANO=:S"));
    // Asking for kind V reads the -1 side; every other kind reads the 0 side.
    q.bind(QStringLiteral("N"), hrkNo).bind(QStringLiteral("S"), hrkTuru == QLatin1Char('V') ? -1.0 : 0.0).exec();
    if (!q.next())
        return std::nullopt;
    KasaHareketi h;
    h.HRKNO = q.num(QStringLiteral("HRKNO"));
    h.TARIH = q.date(QStringLiteral("TARIH"));
    const QString tur = q.str(QStringLiteral("HRK_TURU"));
    // An empty stored kind falls back to the kind asked for, and an empty PARA_BAZ falls back to
    // 'T'.
    h.HRK_TURU = tur.isEmpty() ? hrkTuru : tur.at(0);
    h.KASAKOD = q.str(QStringLiteral("KASAKOD"));
    h.KARSIKOD = q.str(QStringLiteral("KARSIKOD"));
    h.BELGE_NO = q.str(QStringLiteral("BELGE_NO"));
    h.ACIKLAMA = q.str(QStringLiteral("ACIKLAMA"));
    const QString baz = q.str(QStringLiteral("PARA_BAZ"));
    h.PARA_BAZ = baz.isEmpty() ? QLatin1Char('T') : baz.at(0);
    h.DOVIZ_KOD = q.str(QStringLiteral("DOVIZ_KOD"));
    h.TUTAR = q.num(QStringLiteral("TUTAR"));
    h.TUTAR_USD = q.num(QStringLiteral("TUTAR_USD"));
    h.TUTAR_DVZ = q.num(QStringLiteral("TUTAR_DVZ"));
    h.TL_KURDEGER = q.num(QStringLiteral("TL_KURDEGER"));
    h.TL_USDEGER = q.num(QStringLiteral("TL_USDEGER"));
    h.FIS_NO = q.value(QStringLiteral("FIS_NO"));
    h.KAYIT_SURUM = KayitSurumuOku(q.value(QStringLiteral("KAYIT_SURUM")));
    return h;
}

std::optional<QString> KasaHareketSilKontrol(const QVariant& fisNo, const QString& refTip)
{
    // Only a voucher number above 0 blocks the delete; a null or 0 FIS_NO passes this check.
    if (fisNo.isValid() && !fisNo.isNull() && fisNo.toDouble() > 0)
        return QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez.");
    // Only rows entered as cash movements ('w') can be deleted here; mirrors of other documents
    // are refused.
    if (refTip != QLatin1String("w"))
        return QStringLiteral("Bu Hareketin İlgili Kayıt Fişi Var. Silinemez.");
    return std::nullopt;
}

void KasaHareketSil(const SessionContext& ctx, const Db& db, double hrkNo)
{
    RequireRight(RightDeletes(ctx.AktifKullanici.diger21));
    Transaction tx(db);
    // The rows are locked and their mark read again: the list showed a copy,
    // and another workstation may have posted the transfer since.
    const QVariantMap no{{QStringLiteral("N"), hrkNo}};
    // Both sides are locked with the dialect's row-lock suffix. Each side must pass the voucher
    // check and the date-lock check before anything is deleted.
    Query kilit(db, QStringLiteral("SELECT FIS_NO, TARIH FROM KASAHRKT WHERE HRKNO=:N AND REF_TIP='w' AND SIRANO IN (0, -1)") +
                        db.dialect().rowLockSuffix());
    kilit.bindAll(no).exec();
    while (kilit.next()) {
        if (const auto m = KasaHareketSilKontrol(kilit.value(0), QStringLiteral("w")))
            throw KasaHatasi(*m);
        TarihKilitliyseReddet(ctx, kilit.date(QStringLiteral("TARIH")));
    }
    // The locking result is finished before the DELETE runs on the same rows.
    kilit.finish();
    db.exec(QStringLiteral("DELETE FROM KASAHRKT WHERE (HRKNO=:hrkNosu) AND (REF_TIP='w') AND (SIRANO IN (0, -1))"),
            {{QStringLiteral("hrkNosu"), hrkNo}});
    tx.commit();
}

void KasaAynaSil(const Db& db, double hrkNo, QChar refTip)
{
    // The delete is queued with execLater rather than run at this point, and it removes every row
    // of that reference kind for the number.
    db.execLater(QStringLiteral("DELETE FROM KASAHRKT WHERE (HRKNO=:RNosu) AND (REF_TIP=:T)"),
            {{QStringLiteral("RNosu"), hrkNo}, {QStringLiteral("T"), QString(refTip)}});
}

void CariHrkKasaAynaYaz(const Db& db, double cariNo)
{
    // Texts are cut to the cash ledger's narrower columns.
    const QString sql = QStringLiteral(
        "INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, REFAYRTIP, BELGE_NO, KASAKOD, KARSIKOD, TIP, "
        "TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER, PARA_BAZ, DOVIZ_KOD, ACIKLAMA, AY, YIL, FIS_NO) "
        "SELECT H.TARIH, 'C', H.CARI_NO, H.SIRANO, 'w', M.TIP, SUBSTR(H.BELGE_NO, 1, 15), H.KASAKOD, H.CARI_KOD, "
        "'%1', H.%2, H.%2_USD, H.%2_DVZ, H.TL_KURDEGER, H.TL_USDEGER, H.PARA_BAZ, H.DOVIZ_KODU, "
        "SUBSTR(H.ACIKLAMA, 1, 75), H.AY, H.YIL, M.FIS_NO "
        "FROM CARIHRK H JOIN CARIHRKM M ON M.CARI_NO = H.CARI_NO "
        "WHERE H.CARI_NO = :NO AND H.%2 > 0");
    // Two passes: lines with ALACAK > 0 become TIP 'B' rows carrying ALACAK, and lines with BORC >
    // 0 become TIP 'A' rows carrying BORC. A line with ALACAK 100 gives one 'B' row of 100, and a
    // line with both amounts gives two rows.
    const QVariantMap b{{QStringLiteral("NO"), cariNo}};
    db.exec(sql.arg(QStringLiteral("B"), QStringLiteral("ALACAK")), b);
    db.exec(sql.arg(QStringLiteral("A"), QStringLiteral("BORC")), b);
}

void BankaHrkKasaAynaYaz(const Db& db, double hrkNo)
{
    const QString sql = QStringLiteral(
        "INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, REFAYRTIP, BELGE_NO, KASAKOD, KARSIKOD, TIP, "
        "TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER, PARA_BAZ, DOVIZ_KOD, ACIKLAMA, ACIKLAMA1, AY, YIL, "
        "FIS_NO) "
        "SELECT A.TARIH, 'B', A.HRK_NO, A.SIRANO, 'w', A.TIP, A.BELGE_NO, A.KASAKOD, A.BANKA_KOD, '%1', A.%2, "
        "A.%2_USD, A.%2_DVZ, A.TL_KURDEGER, A.TL_USDEGER, A.PARA_BAZ, A.DOVIZ_KODU, SUBSTR(A.ACIKLAMA, 1, 75), "
        "SUBSTR(A.HESAP_NO, 1, 75), A.AY, A.YIL, H.FIS_NO "
        "FROM BANKHRKA A JOIN BANKHRK H ON H.HRK_NO = A.HRK_NO "
        "WHERE A.HRK_NO = :NO AND A.%2 > 0");
    // Bank lines are mirrored the same way, with the bank code as KARSIKOD and the account number
    // cut into ACIKLAMA1.
    const QVariantMap b{{QStringLiteral("NO"), hrkNo}};
    db.exec(sql.arg(QStringLiteral("B"), QStringLiteral("ALACAK")), b);
    db.exec(sql.arg(QStringLiteral("A"), QStringLiteral("BORC")), b);
}

QString KasaHrkTuruBasligi(QChar t, bool girisFormu, const QString& tip, const QString& refTip)
{
    switch (t.unicode()) {
    case 'I': return girisFormu ? QStringLiteral("Kasa Açılış (Borç)") : QStringLiteral("Açılış (Borç)");
    case 'A': return girisFormu ? QStringLiteral("Kasa Açılış (Alacak)") : QStringLiteral("Açılış (Alacak)");
    case 'B': return QStringLiteral("Kasa Virman (Borç)");
    case 'V': return QStringLiteral("Kasa Virman (Alacak)");
    case 'w': {
        if (girisFormu)
            return {};
        const bool giris = tip == QLatin1String("B"), cikis = tip == QLatin1String("A");
        // For example, REF_TIP "C" with TIP "B" gives "Nakit Tahsilat"; a w row with any other
        // combination gives "Kasa Hareketi".
        if (refTip == QLatin1String("C") && (giris || cikis))
            return giris ? QStringLiteral("Nakit Tahsilat") : QStringLiteral("Nakit Ödeme");
        if (refTip == QLatin1String("E") && (giris || cikis))
            return giris ? QStringLiteral("Çek/Senet Hrk.Tahsil") : QStringLiteral("Çek/Senet Hrk.Ödeme");
        if (refTip == QLatin1String("B") && (giris || cikis))
            return giris ? QStringLiteral("Bankadan Çekilen") : QStringLiteral("Bankaya Yatırılan");
        return QStringLiteral("Kasa Hareketi");
    }
    default: return {};
    }
}

QString KasaRefTipBasligi(const QString& refTip)
{
    if (refTip == QLatin1String("C"))
        return QStringLiteral("Cari Hrk.");
    if (refTip == QLatin1String("B"))
        return QStringLiteral("Bank Hrk.");
    if (refTip == QLatin1String("E"))
        return QStringLiteral("Çek/Senet Hrk.");
    if (refTip == QLatin1String("A"))
        return QStringLiteral("Alış");
    return {};
}

bool KasaVirmanMuhasebeyeAktar(const SessionContext& ctx, const Db& db, double hrkNo)
{
    // The voucher mark as stored: a transfer posted before had its voucher
    // rebuilt by its save, and is not asked about again.
    Query q(db, QStringLiteral("SELECT FIS_NO FROM KASAHRKT WHERE HRKNO = :N AND REF_TIP = 'w' ORDER BY SIRANO"));
    q.bind(QStringLiteral("N"), hrkNo).exec();
    const QVariant fisNo = q.next() ? q.value(0) : QVariant();
    q.finish();
    // Nothing is posted when the transfer is already posted, when the user's diger10 is not "Y",
    // or when MuhasebelensinMi declines kind 'P'. The result is true only when MuhasebeEntegre was
    // called.
    if (MuhasebelesmisMi(fisNo) || ctx.AktifKullanici.diger10 != QLatin1String("Y") ||
        !MuhasebelensinMi(db, QLatin1Char('P')))
        return false;
    MuhasebeEntegre(ctx, db, MuhasebeEntegreIstegi{QLatin1Char('P'), false, fisNo, hrkNo});
    return true;
}

} // namespace tornaly::accounts
