/*
 * Checks, stores, reads, deletes and posts cash and offset slips: a header in FISG and its lines
 * in FISGA, with mirror rows in the cash, account, bank and stock ledgers. MahsupFisKaydet first
 * runs each line through MahsupSatiriniCevir, which borrows the bank voucher's rules for rates and
 * amounts and then derives tax and quantity. It then sums the header totals, validates with
 * MahsupFisKontrol and takes a number for a new slip. Inside a retried transaction it locks the
 * slip, confirms the named cards, rewrites the header and lines, rebuilds every mirror from them
 * and reposts the voucher. MahsupFisSil refuses any slip that holds a voucher number.
 */
#include "accounts/cash/MahsupFis.h"
#include "guard/SatirKontrol.h"

#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "company/Kilit.h"
#include "context/User.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "services/BelgeKilidi.h"
#include "services/KurBul.h"
#include "services/MuhasebeEntegre.h"
#include "stock/ledger/DepoHrk.h"

namespace tornaly::accounts {

namespace {

// A line's six amounts, its base, currency and rates as a bank line holds them.
BankaHrkaSatiri bankaTutarlari(const MahsupSatiri& s)
{
    // Only the amounts, base, currency and rates are copied; number, line, date, codes and
    // description stay default, so each caller fills them. KUR_BAZ maps to TL_KURDEGER and KUR_DVZ
    // to TL_USDEGER, and the copy back after conversion reverses the same pairing.
    BankaHrkaSatiri b;
    b.BORC = s.BORC;
    b.BORC_USD = s.BORC_USD;
    b.BORC_DVZ = s.BORC_DVZ;
    b.ALACAK = s.ALACAK;
    b.ALACAK_USD = s.ALACAK_USD;
    b.ALACAK_DVZ = s.ALACAK_DVZ;
    b.PARA_BAZ = s.PARA_BAZ;
    b.DOVIZ_KODU = s.DOVIZ_CINS;
    b.TL_KURDEGER = s.KUR_BAZ;
    b.TL_USDEGER = s.KUR_DVZ;
    return b;
}

// Every amount within its bounds. The totals need not balance: "Fark" shows
// what they differ by.
void mahsupSinirlari(const MahsupFisi& f)
{
    // Each line's six amounts are checked one by one, and each check gets that line's SIRA_NO and
    // KOD for its message.
    for (const auto& s : f.satirlar)
        for (const double t : {s.BORC, s.BORC_USD, s.BORC_DVZ, s.ALACAK, s.ALACAK_USD, s.ALACAK_DVZ})
            TutarKontrol(t, QStringLiteral("Tutarı"), s.SIRA_NO, s.KOD);
}

// The boxes, accounts, bank accounts and parts the lines name, under the
// save's lock: another seat may have deleted a card since it was picked.
void mahsupKartlari(const Db& db, const MahsupFisi& f)
{
    // Only K, C, B and S lines add a key; M, G and P lines name no card checked here. A bank key
    // carries the bank code (KOD) and the account (BANKA_KOD), while a stock key is looked up by
    // STOK_NO and carries KOD as its fourth field.
    QList<KartAnahtari> kartlar;
    for (const auto& s : f.satirlar) {
        if (s.TIP == QLatin1String("K"))
            kartlar.append({KartTuru::Kasa, s.KOD, {}, {}});
        else if (s.TIP == QLatin1String("C"))
            kartlar.append({KartTuru::Cari, s.KOD, {}, {}});
        else if (s.TIP == QLatin1String("B"))
            kartlar.append({KartTuru::BankaHesabi, s.KOD, s.BANKA_KOD, {}});
        else if (s.TIP == QLatin1String("S"))
            kartlar.append({KartTuru::Stok, s.STOK_NO, {}, s.KOD});
    }
    KartlarVar(db, kartlar);
}

// The refusal for a voucher shared by several slips. The check returns it when more than one FISG
// row has the slip's FIS_NO, and the save hands it to the lock as its bulk message.
QString paylasilanFisText()
{
    return QStringLiteral("Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir.\rMuhasebe modülünden fiş kaydını silerek !\r"
                          "fatura üzerindeki değişiklikleri saklıyabilirsinz.");
}

// mevcut selects UPDATE for a slip that the lock found stored and INSERT otherwise. TARIH is
// written as the start of its day, and the update matches on both HRK_NO and TIP.
void mahsupBasligiYaz(const Db& db, const MahsupFisi& f, bool mevcut)
{
    const QVariantMap b{{QStringLiteral("HRK_NO"), f.HRK_NO},       {QStringLiteral("TARIH"), f.TARIH.startOfDay()},
                        {QStringLiteral("TIP"), f.TIP},             {QStringLiteral("BORC"), f.BORC},
                        {QStringLiteral("ALACAK"), f.ALACAK},       {QStringLiteral("BORC_USD"), f.BORC_USD},
                        {QStringLiteral("ALACAK_USD"), f.ALACAK_USD}};
    // FIS_NO and ACIKLAMA are not this form's to write.
    if (mevcut)
        db.execLater(QStringLiteral("UPDATE FISG SET TARIH=:TARIH, BORC=:BORC, ALACAK=:ALACAK, BORC_USD=:BORC_USD, "
                               "ALACAK_USD=:ALACAK_USD WHERE HRK_NO=:HRK_NO AND TIP=:TIP"),
                b);
    else
        db.execLater(QStringLiteral("INSERT INTO FISG (HRK_NO, TARIH, TIP, BORC, ALACAK, BORC_USD, ALACAK_USD) VALUES "
                               "(:HRK_NO, :TARIH, :TIP, :BORC, :ALACAK, :BORC_USD, :ALACAK_USD)"),
                b);
}

// Appends one FISGA row, queued with execLater, so it runs inside the caller's transaction. FIS_NO
// gets the voucher number only when MuhasebelesmisMi accepts it; otherwise a typed null double is
// bound.
void mahsupSatiriYaz(const Db& db, double hrkNo, const MahsupSatiri& s, const QVariant& fisNo)
{
    Query q(db, QStringLiteral(
                    "INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, STOK_NO, KOD, ACIKLAMA1, ACIKLAMA2, KDV, KDV_TUT, MIKTAR, "
                    "BORC, BORC_USD, BORC_DVZ, ALACAK, ALACAK_USD, ALACAK_DVZ, PARA_BAZ, DOVIZ_CINS, KUR_BAZ, KUR_DVZ, "
                    "FIS_NO, ISIN_TUTARI, VERGI_TUTARI, MUH_KARSI, BANKA_KOD) VALUES (:HRK_NO, :SIRA_NO, :TIP, :STOK_NO, "
                    ":KOD, :ACIKLAMA1, :ACIKLAMA2, :KDV, :KDV_TUT, :MIKTAR, :BORC, :BORC_USD, :BORC_DVZ, :ALACAK, "
                    ":ALACAK_USD, :ALACAK_DVZ, :PARA_BAZ, :DOVIZ_CINS, :KUR_BAZ, :KUR_DVZ, :FIS_NO, :ISIN_TUTARI, "
                    ":VERGI_TUTARI, :MUH_KARSI, :BANKA_KOD)"));
    q.bind(QStringLiteral("HRK_NO"), hrkNo)
        .bind(QStringLiteral("SIRA_NO"), s.SIRA_NO)
        .bind(QStringLiteral("TIP"), s.TIP)
        .bind(QStringLiteral("STOK_NO"), s.STOK_NO)
        .bind(QStringLiteral("KOD"), s.KOD)
        .bind(QStringLiteral("ACIKLAMA1"), s.ACIKLAMA1)
        .bind(QStringLiteral("ACIKLAMA2"), s.ACIKLAMA2)
        .bind(QStringLiteral("KDV"), s.KDV)
        .bind(QStringLiteral("KDV_TUT"), s.KDV_TUT)
        .bind(QStringLiteral("MIKTAR"), s.MIKTAR)
        .bind(QStringLiteral("DOVIZ_CINS"), s.DOVIZ_CINS)
        .bind(QStringLiteral("KUR_BAZ"), s.KUR_BAZ)
        .bind(QStringLiteral("KUR_DVZ"), s.KUR_DVZ)
        .bind(QStringLiteral("FIS_NO"), MuhasebelesmisMi(fisNo) ? QVariant(fisNo.toDouble())
                                                              : QVariant(QMetaType(QMetaType::Double)))
        .bind(QStringLiteral("ISIN_TUTARI"), s.ISIN_TUTARI)
        .bind(QStringLiteral("VERGI_TUTARI"), s.VERGI_TUTARI)
        .bind(QStringLiteral("MUH_KARSI"), s.MUH_KARSI)
        .bind(QStringLiteral("BANKA_KOD"), s.BANKA_KOD);
    // The amount and base columns are not bound above; TutarlariBagla binds them before the insert
    // is queued.
    TutarlariBagla(q, s).execLater();
}

// The cash ledger rows of the K lines: money in on debit lines (B), out on credit lines (A).
// The counterpart names the slip ("-MAHSUP-" in, "-KASA FISI-" out), never an account.
void mahsupKasaAynaYaz(const Db& db, double hrkNo)
{
    // One template serves both sides. %1 is the ledger TIP, %2 the amount column with its _USD and
    // _DVZ companions, and %3/%4 the header date's month and year. The statement reads FISGA
    // joined to FISG, so it must run after this slip's header and lines are queued. Only lines
    // with a positive amount on that side are copied, so a K line with both sides positive gives
    // two rows.
    const QString sql = QStringLiteral(
        "INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, REFAYRTIP, BELGE_NO, KASAKOD, KARSIKOD, TIP, "
        "TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER, PARA_BAZ, DOVIZ_KOD, ACIKLAMA, ACIKLAMA1, AY, YIL, "
        "FIS_NO, KDV, KDVTUT) "
        "SELECT G.TARIH, 'M', A.HRK_NO, A.SIRA_NO, 'w', G.TIP, :BELGE, A.KOD, :KARSI, '%1', A.%2, "
        "A.%2_USD, A.%2_DVZ, A.KUR_BAZ, A.KUR_DVZ, A.PARA_BAZ, A.DOVIZ_CINS, A.ACIKLAMA1, A.ACIKLAMA2, %3, %4, "
        "G.FIS_NO, A.KDV, A.KDV_TUT FROM FISGA A JOIN FISG G ON G.HRK_NO = A.HRK_NO "
        "WHERE A.HRK_NO = :NO AND A.TIP = 'K' AND A.%2 > 0");
    // Month and year are dialect-specific SQL expressions, so they are spliced in as text rather
    // than bound.
    const QString ay = db.dialect().monthExpr(QStringLiteral("G.TARIH"));
    const QString yil = db.dialect().yearExpr(QStringLiteral("G.TARIH"));
    const QString kasaFisi = QStringLiteral("-KASA FISI-");
    db.execLater(sql.arg(QStringLiteral("B"), QStringLiteral("BORC"), ay, yil),
                 {{QStringLiteral("NO"), hrkNo}, {QStringLiteral("BELGE"), kasaFisi},
                  {QStringLiteral("KARSI"), QStringLiteral("-MAHSUP-")}});
    // Both rows carry "-KASA FISI-" as their document number; only the counterpart differs between
    // the two sides.
    db.execLater(sql.arg(QStringLiteral("A"), QStringLiteral("ALACAK"), ay, yil),
                 {{QStringLiteral("NO"), hrkNo}, {QStringLiteral("BELGE"), kasaFisi}, {QStringLiteral("KARSI"), kasaFisi}});
}

} // namespace

// Only the TL and USD amounts are summed; _DVZ amounts have no header total. For example, lines
// with BORC 100 and ALACAK 40 give a header of 100 and 40, and nothing requires the two to match.
void MahsupFisi::toplamlariHesapla()
{
    BORC = ALACAK = BORC_USD = ALACAK_USD = 0;
    for (const auto& s : satirlar) {
        BORC += s.BORC;
        ALACAK += s.ALACAK;
        BORC_USD += s.BORC_USD;
        ALACAK_USD += s.ALACAK_USD;
    }
}

// The cash rule: on slips of kind A or M a K line may not be debited, and on kind N it may not be
// credited; other kinds pass. For example, a kind M slip with a K line of BORC 50 returns true,
// and the check refuses it with KasaKuraliText.
bool MahsupFisi::kasaKuraliBozuk() const
{
    for (const auto& s : satirlar) {
        if (s.TIP != QLatin1String("K"))
            continue;
        if ((TIP == QLatin1String("A") || TIP == QLatin1String("M")) && s.BORC > 0)
            return true;
        if (TIP == QLatin1String("N") && s.ALACAK > 0)
            return true;
    }
    return false;
}

// giris selects the longer entry-form title for kinds V and A; an unlisted kind gives an empty
// string.
QString MahsupFisTipMetni(const QString& tip, bool giris)
{
    if (tip == QLatin1String("N"))
        return QStringLiteral("Kasa Tahsil Fişi");
    if (tip == QLatin1String("M"))
        return QStringLiteral("Kasa Ödeme Fişi");
    if (tip == QLatin1String("V"))
        return giris ? QStringLiteral("Mahsup Fişi (Kasa Zorunlu Değil)") : QStringLiteral("Mahsup Fişi");
    if (tip == QLatin1String("A"))
        return giris ? QStringLiteral("Peşin Alış (Cari Harekete Yazmaz)") : QStringLiteral("Peşin Alış");
    return {};
}

// An unlisted letter gives an empty string, and P's label is the letter itself.
QString MahsupSatirTipMetni(const QString& tip)
{
    static const QHash<QString, QString> m{{QStringLiteral("K"), QStringLiteral("Kasa")},
                                           {QStringLiteral("C"), QStringLiteral("Cari")},
                                           {QStringLiteral("S"), QStringLiteral("Stok")},
                                           {QStringLiteral("M"), QStringLiteral("Masraf")},
                                           {QStringLiteral("G"), QStringLiteral("Gider Pusulası")},
                                           {QStringLiteral("B"), QStringLiteral("Banka")},
                                           {QStringLiteral("P"), QStringLiteral("P")}};
    return m.value(tip);
}

double YeniMahsupFisNo(const Db& db)
{
    CounterOptions o;
    o.zeroMeansOne = true;
    return double(TakeCounterNumber(db, QStringLiteral("NEWFISG"), o));
}

// Normalises one line in place and returns the bank converter's message, if any; the line is
// updated even when a message comes back, and the caller decides whether to refuse.
std::optional<QString> MahsupSatiriniCevir(const SessionContext& ctx, const Db& db, const QDate& tarih,
                                           MahsupSatiri& s)
{
    // A G line's debit is derived: ISIN_TUTARI 1000 and VERGI_TUTARI 200 give BORC 800. Every
    // other kind stores 0 in both fields.
    if (s.TIP == QLatin1String("G"))
        s.BORC = s.ISIN_TUTARI - s.VERGI_TUTARI;
    else
        s.ISIN_TUTARI = s.VERGI_TUTARI = 0;
    // The line's rates and its three amounts follow the bank voucher's rules.
    BankaHrkaSatiri b = bankaTutarlari(s);
    const auto eksik = BankaHrkSatiriniCevir(ctx, db, tarih, b);
    s.BORC = b.BORC;
    s.BORC_USD = b.BORC_USD;
    s.BORC_DVZ = b.BORC_DVZ;
    s.ALACAK = b.ALACAK;
    s.ALACAK_USD = b.ALACAK_USD;
    s.ALACAK_DVZ = b.ALACAK_DVZ;
    s.KUR_BAZ = b.TL_KURDEGER;
    s.KUR_DVZ = b.TL_USDEGER;
    if (s.KDV > 0) {
        // The tax is extracted from a tax-inclusive amount: BORC 118 at KDV 18 gives 118 × 18 /
        // 118 = 18. Results at or below 0.00001 become 0, and a rate of zero or below clears both
        // fields.
        s.KDV_TUT = (s.BORC + s.ALACAK) * s.KDV / (s.KDV + 100);
        if (s.KDV_TUT <= 0.00001)
            s.KDV_TUT = 0;
    } else {
        s.KDV = s.KDV_TUT = 0;
    }
    // Written this way round, a quantity that is no number becomes one piece too.
    if (s.TIP == QLatin1String("S") && !(s.MIKTAR > 0.00001))
        s.MIKTAR = 1;
    return eksik;
}

void MahsupSatirHesapla(const SessionContext& ctx, const Db& db, const QDate& tarih, MahsupSatiri& s)
{
    // The save runs this on every line before any check, so the checks and the cash rule see
    // converted amounts.
    if (const auto eksik = MahsupSatiriniCevir(ctx, db, tarih, s))
        throw IslemReddi(*eksik, MsgIcon::Warning);
}

// Leaves the line unchanged when no STOK row matches. Otherwise the card's KDV is always taken,
// and its TL purchase price becomes BORC only when s.alacakli() is false.
void MahsupStokKartindan(const Db& db, MahsupSatiri& s, double stokNo)
{
    Query q(db, QStringLiteral("SELECT KDV, ALIS_FYT_TL FROM STOK WHERE STOK_NO=:N"));
    q.bind(QStringLiteral("N"), stokNo).exec();
    if (!q.next())
        return;
    s.KDV = q.num(QStringLiteral("KDV"));
    if (!s.alacakli())
        s.BORC = q.num(QStringLiteral("ALIS_FYT_TL"));
}

// For example, KDV 18 gives a factor of 1.18, so BORC 100 becomes 118, from which the line
// computation later extracts KDV_TUT 18. A rate of zero or below leaves the line as it is.
void MahsupKdvEkle(MahsupSatiri& s)
{
    if (s.KDV <= 0)
        return;
    // The amount in each of its currencies, so that the line computation that
    // follows keeps the tax whichever of them the line was entered in.
    const double kat = (s.KDV + 100) / 100;
    for (double* t : {&s.BORC, &s.BORC_USD, &s.BORC_DVZ, &s.ALACAK, &s.ALACAK_USD, &s.ALACAK_DVZ})
        *t *= kat;
}

// Returns the first failing check's message, in the order written, or nullopt when all pass. The
// date must be valid and fall within whichever period bounds are set, and it must not be locked.
// Lines are checked only after the shared-voucher, date and cash-rule checks.
std::optional<QString> MahsupFisKontrol(const SessionContext& ctx, const Db& db, const MahsupFisi& fis)
{
    if (MuhasebelesmisMi(fis.FIS_NO)) {
        Query q(db, QStringLiteral("SELECT COUNT(*) AS FAT_SAYISI FROM FISG WHERE FIS_NO = :FIS_NO"));
        q.bind(QStringLiteral("FIS_NO"), fis.FIS_NO.toDouble()).exec();
        if (q.next() && q.num(QStringLiteral("FAT_SAYISI")) > 1)
            return paylasilanFisText();
    }
    if (!fis.TARIH.isValid() || (ctx.DonemBasTarih.isValid() && fis.TARIH < ctx.DonemBasTarih) ||
        (ctx.DonemBitTarih.isValid() && fis.TARIH > ctx.DonemBitTarih))
        return QStringLiteral("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız");
    if (IsDateLocked(ctx, false, fis.TARIH))
        return QStringLiteral("İlgili tarih için işlem yapılamaz!");
    if (fis.kasaKuraliBozuk())
        return KasaKuraliText();
    if (fis.satirlar.isEmpty())
        return QStringLiteral("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz");
    for (const auto& s : fis.satirlar) {
        if (s.TIP.isEmpty() || s.KOD.trimmed().isEmpty())
            return QStringLiteral("%1. satırın Tip ve Kod bilgisi girilmelidir !").arg(s.SIRA_NO);
        if (s.TIP == QLatin1String("K"))
            if (const QString m = KasaSecimHatasi(db, s.KOD); !m.isEmpty())
                return m;
        if (s.TIP == QLatin1String("B") && s.BANKA_KOD.trimmed().isEmpty())
            return QStringLiteral("Banka Kodu ve Hesap No Seçilmelidir !");
    }
    return std::nullopt;
}

// Changes fis in place: its lines are converted, its totals recomputed, and it gets HRK_NO, FIS_NO
// and KAYIT_SURUM. Any refusal throws before a transaction opens. The return value is the slip
// number.
double MahsupFisKaydet(const SessionContext& ctx, const Db& db, MahsupFisi& fis)
{
    for (auto& s : fis.satirlar)
        MahsupSatirHesapla(ctx, db, fis.TARIH, s);
    fis.toplamlariHesapla();
    if (const auto m = MahsupFisKontrol(ctx, db, fis))
        throw IslemReddi(*m, MsgIcon::Warning);
    mahsupSinirlari(fis);
    RequireRight(RightAdds(ctx.AktifKullanici.diger21));
    // A new slip takes its number here, outside the retried block, so each attempt writes under
    // the same number.
    if (fis.HRK_NO <= 0)
        fis.HRK_NO = YeniMahsupFisNo(db);

    // The whole write runs inside the lambda with its own Transaction, and commit is its last
    // step, so a throw anywhere before it leaves nothing committed.
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        // The mark is read again under the lock: another workstation may
        // have posted the slip meanwhile, alone or in bulk with others.
        BelgeKilidiIstegi istek;
        istek.yer = {QStringLiteral("FISG"), QStringLiteral("HRK_NO=:N"), {{QStringLiteral("N"), fis.HRK_NO}}};
        // The version read with the slip goes to the lock. Only after a successful commit is the
        // lock's new version stored back into the slip.
        istek.okunanSurum = fis.KAYIT_SURUM;
        istek.belgeTuru = QLatin1Char('X');
        istek.belgeNo = fis.HRK_NO;
        istek.topluMesaji = paylasilanFisText();
        // Its posting is the accounting right's: without it a posted slip stays as it is.
        istek.kendiFisi = ctx.AktifKullanici.diger10 == QLatin1String("Y") ? KendiFisi::YenidenYaz : KendiFisi::Reddet;
        istek.tarihKolonu = QStringLiteral("TARIH");
        istek.kilitTarihi = ctx.KilitTarihi;
        const BelgeKilidi kilit = BelgeKilitle(db, istek);
        const bool mevcut = kilit.mevcut;
        // Changing a stored slip needs the change right as well; the add right was already
        // required before the lock.
        RequireRight(!mevcut || RightChanges(ctx.AktifKullanici.diger21));
        mahsupKartlari(db, fis);
        // The header, and through mahsupSatiriYaz each line, are written with the voucher number
        // that the lock returns.
        fis.FIS_NO = kilit.fisNo;
        mahsupBasligiYaz(db, fis, mevcut);
        const QVariantMap no{{QStringLiteral("N"), fis.HRK_NO}};
        // Old lines, cash mirror rows and bank rows are removed and rebuilt from the form. Account
        // rows are kept by line number instead.
        db.execLater(QStringLiteral("DELETE FROM FISGA WHERE HRK_NO=:N"), no);
        KasaAynaSil(db, fis.HRK_NO, QLatin1Char('M'));
        BankaHrkaSil(db, fis.HRK_NO, QStringLiteral("B"));
        // The ledger rows' numbers are taken in one block per counter, inside
        // the transaction (the counter rows stay locked to the commit).
        int cariSatir = 0, bankaSatir = 0;
        QList<int> cariSiralari; // the account rows of these lines are changed in place
        for (const auto& s : fis.satirlar) {
            // Kind A (cash purchase) slips write no account rows, so their C lines are neither
            // kept nor written.
            if (s.TIP == QLatin1String("C") && fis.TIP != QLatin1String("A"))
                cariSiralari << s.SIRA_NO;
            // The comparison adds 1 for each B line and 0 otherwise.
            bankaSatir += s.TIP == QLatin1String("B");
        }
        cariSatir = int(cariSiralari.size());
        // Without a line left every row goes (an empty list keeps none).
        CariHrkSilDisinda(db, QLatin1Char('M'), fis.HRK_NO, cariSiralari);
        // The block's first number is used and incremented per line: three C lines and a first
        // number of 500 give 500, 501 and 502. Bank numbers work the same way.
        double cariNo = cariSatir > 0 ? double(TakeCounterNumbers(db, QStringLiteral("NEWCARI"), cariSatir)) : 0;
        double bankaNo = bankaSatir > 0 ? YeniBankaHrkNolari(db, bankaSatir) : 0;
        QList<stock::DepoHrkSatiri> depo;
        for (const auto& s : fis.satirlar) {
            mahsupSatiriYaz(db, fis.HRK_NO, s, fis.FIS_NO);
            if (s.TIP == QLatin1String("C") && fis.TIP != QLatin1String("A")) {
                CariHrkYazDegerleri d;
                d.CARI_KOD = s.KOD;
                d.CRHRK_TUR = QLatin1Char('M');
                d.REF_NO = fis.HRK_NO;
                d.SIRANO = s.SIRA_NO;
                d.TARIH = fis.TARIH;
                d.PARA_BAZ = QString(s.PARA_BAZ);
                d.DOVIZ_KODU = s.DOVIZ_CINS;
                d.TL_KURDEGER = s.KUR_BAZ;
                d.TL_USDEGER = s.KUR_DVZ;
                // Only the positive side is copied, and the USD amounts are not set on the account
                // row.
                if (s.BORC > 0) {
                    d.BORC = s.BORC;
                    d.BORC_DVZ = s.BORC_DVZ;
                }
                if (s.ALACAK > 0) {
                    d.ALACAK = s.ALACAK;
                    d.ALACAK_DVZ = s.ALACAK_DVZ;
                }
                d.ACIKLAMA = s.ACIKLAMA2;
                d.CARI_NO = cariNo++;
                CariHrkYaz(ctx, db, d);
            } else if (s.TIP == QLatin1String("B")) {
                // On a bank line KOD is the bank code and BANKA_KOD the account number. REF_NO
                // ties the bank row back to this slip.
                BankaHrkaSatiri b = bankaTutarlari(s);
                b.HRK_NO = bankaNo++;
                b.SIRANO = s.SIRA_NO;
                b.TARIH = fis.TARIH;
                b.TIP = QStringLiteral("B");
                b.BANKA_KOD = s.KOD;
                b.HESAP_NO = s.BANKA_KOD;
                b.ACIKLAMA = s.ACIKLAMA2;
                b.REF_NO = fis.HRK_NO;
                BankaHrkaYaz(db, b);
            } else if (s.TIP == QLatin1String("S")) {
                // The unit price is net of tax: BORC 118 with KDV_TUT 18 gives 100, and at MIKTAR
                // 4 that 100 and 4 go to StokFisiBirimFiyat. The debit side decides the direction.
                const bool borc = s.BORC > 0;
                const double net = (borc ? s.BORC : s.ALACAK) - s.KDV_TUT;
                depo << stock::DepoHrkKasa(s.SIRA_NO, borc, s.STOK_NO, QStringLiteral("1"), fis.TARIH.startOfDay(),
                                           s.MIKTAR, stock::StokFisiBirimFiyat(net, s.MIKTAR));
            }
        }
        // Called once for the slip, with an empty list when it has no S line.
        stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(fis.HRK_NO, QLatin1Char('M')), depo);
        // Must follow the line writes, because it selects from the FISGA and FISG rows queued
        // above.
        mahsupKasaAynaYaz(db, fis.HRK_NO);
        // Runs after every row is queued, so the rebuilt voucher sees this transaction's data.
        BelgeyiYenidenMuhasebele(ctx, db, kilit);
        tx.commit();
        fis.KAYIT_SURUM = kilit.surum;
    });
    return fis.HRK_NO;
}

// Returns nullopt when HrkBelgesiOku fails. The header lambda adds only ACIKLAMA, and the line
// lambda appends one MahsupSatiri per FISGA row.
std::optional<MahsupFisi> MahsupFisOku(const Db& db, double hrkNo)
{
    MahsupFisi f;
    const auto bas = [&](const Query& h) { f.ACIKLAMA = h.str(QStringLiteral("ACIKLAMA")); };
    const auto satir = [&](const Query& q) {
        MahsupSatiri s;
        s.SIRA_NO = int(q.integer(QStringLiteral("SIRA_NO")));
        s.TIP = q.str(QStringLiteral("TIP"));
        s.STOK_NO = q.num(QStringLiteral("STOK_NO"));
        s.KOD = q.str(QStringLiteral("KOD"));
        s.ACIKLAMA1 = q.str(QStringLiteral("ACIKLAMA1"));
        s.ACIKLAMA2 = q.str(QStringLiteral("ACIKLAMA2"));
        s.KDV = q.num(QStringLiteral("KDV"));
        s.KDV_TUT = q.num(QStringLiteral("KDV_TUT"));
        s.MIKTAR = q.num(QStringLiteral("MIKTAR"));
        TutarlariOku(q, s);
        s.DOVIZ_CINS = q.str(QStringLiteral("DOVIZ_CINS"));
        s.KUR_BAZ = q.num(QStringLiteral("KUR_BAZ"));
        s.KUR_DVZ = q.num(QStringLiteral("KUR_DVZ"));
        s.ISIN_TUTARI = q.num(QStringLiteral("ISIN_TUTARI"));
        s.VERGI_TUTARI = q.num(QStringLiteral("VERGI_TUTARI"));
        s.MUH_KARSI = q.str(QStringLiteral("MUH_KARSI"));
        s.BANKA_KOD = q.str(QStringLiteral("BANKA_KOD"));
        f.satirlar << s;
    };
    if (!HrkBelgesiOku(db, QStringLiteral("FISG"), QStringLiteral("FISGA"), QStringLiteral("SIRA_NO"), hrkNo, f, bas,
                       satir))
        return std::nullopt;
    return f;
}

void MahsupFisSil(const SessionContext& ctx, const Db& db, double hrkNo)
{
    // The delete right is required before anything is read. A slip that is not found returns
    // without an error.
    RequireRight(RightDeletes(ctx.AktifKullanici.diger21));
    const auto fis = MahsupFisOku(db, hrkNo);
    if (!fis)
        return;
    // Any voucher number, 0 included, keeps the slip: only a slip that never
    // had one (or whose voucher was deleted, which clears it) is deleted here.
    if (!fis->FIS_NO.isNull())
        throw IslemReddi(QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."), MsgIcon::Warning);
    const QVariantMap b{{QStringLiteral("Cno"), hrkNo}};
    // The lambda removes the cash mirror, account, stock and bank rows, then the header and the
    // lines, all under the FISG location, voucher number and date passed with it.
    MuhasebesizBelgeyiSil(ctx, db, {{QStringLiteral("FISG"), QStringLiteral("HRK_NO=:Cno"), b}, fis->FIS_NO, fis->TARIH},
                          [&] {
                              KasaAynaSil(db, hrkNo, QLatin1Char('M'));
                              CariHrkSil(db, QLatin1Char('M'), hrkNo);
                              stock::DepoHrkSil(db, stock::DepoHrkBelge::Belge(hrkNo, QLatin1Char('M')));
                              BankaHrkaSil(db, hrkNo, QStringLiteral("B"));
                              db.exec(QStringLiteral("DELETE FROM FISG WHERE HRK_NO=:Cno"), b);
                              db.exec(QStringLiteral("DELETE FROM FISGA WHERE HRK_NO=:Cno"), b);
                          });
}

// Posts only for a user whose diger10 is "Y" and only for a slip without a voucher. Otherwise it
// returns false without doing anything. It uses document kind 'X', the same kind the save's lock
// uses.
bool MahsupFisMuhasebeyeAktar(const SessionContext& ctx, const Db& db, const MahsupFisi& fis)
{
    // A slip posted before had its voucher rebuilt by its save.
    if (ctx.AktifKullanici.diger10 != QLatin1String("Y") || MuhasebelesmisMi(fis.FIS_NO))
        return false;
    return KayittanSonraMuhasebele(ctx, db, MuhasebeEntegreIstegi{QLatin1Char('X'), false, fis.FIS_NO, fis.HRK_NO});
}

} // namespace tornaly::accounts
