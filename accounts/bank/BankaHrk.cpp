/*
 * Saves, reads and deletes bank vouchers: a header row in BANKHRK with its lines in BANKHRKA, plus
 * mirror rows in current accounts for kinds G, H and K, in cash for kind I, and the accounting
 * posting. BankaHrkKaydet is the main path: each line is converted by BankaHrkSatiriniCevir,
 * totals are recomputed, BankaHrkKontrol, bankaSinirlari and the rights are checked, and a new
 * voucher takes a number from the NEWBHRK counter. Inside a transaction it then locks the
 * document, checks the cards, writes the header, deletes and rewrites every line, rebuilds the
 * mirrors and reposts, rerunning that block when RetryAfterAsking asks for it. BankaHrkOku,
 * BankaHrkSil and BankaHrkFaturaOdemeHazirla work on the same tables and kinds.
 */
#include "accounts/bank/BankaHrk.h"

#include "accounts/cash/Kasa.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "company/Kilit.h"
#include "context/User.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "guard/SatirKontrol.h"
#include "messages/Messages.h"
#include "services/BelgeKilidi.h"
#include "services/KurBul.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "db/NullIfEmpty.h"

#include <algorithm>
#include <cmath>

namespace tornaly::accounts {

namespace {

// Whole cents, so sums built in different orders compare exactly: 100.10 + 0.20 and 100.30 both
// give 10030.
qint64 bankaKurus(double v)
{
    return std::llround(v * 100.0);
}

// An invalid or null value becomes a typed NULL double so the column receives NULL; anything else
// is converted to double.
QVariant bankaBosSayi(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? QVariant(v.toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// mevcut chooses UPDATE or INSERT. TIP appears only in the UPDATE's WHERE, never in its SET, so a
// saved kind is kept; BankaHrkKaydet refuses a changed kind before calling this.
void bankaBasligiYaz(const Db& db, const BankaHrkFisi& f, bool mevcut)
{
    const QVariantMap b{{QStringLiteral("HRK_NO"), f.HRK_NO},
                        {QStringLiteral("TARIH"), f.TARIH.startOfDay()},
                        {QStringLiteral("TIP"), f.TIP},
                        {QStringLiteral("BORC"), f.BORC},
                        {QStringLiteral("BORC_USD"), f.BORC_USD},
                        {QStringLiteral("ALACAK"), f.ALACAK},
                        {QStringLiteral("ALACAK_USD"), f.ALACAK_USD},
                        {QStringLiteral("REF_NO"), bankaBosSayi(f.REF_NO)},
                        {QStringLiteral("REF_TIP"), NullIfEmpty(f.REF_TIP)},
                        {QStringLiteral("ALT_TIP"), NullIfEmpty(f.ALT_TIP)}};
    // FIS_NO belongs to the accounting transfer and is never written here.
    if (mevcut)
        db.exec(QStringLiteral("UPDATE BANKHRK SET TARIH=:TARIH, BORC=:BORC, BORC_USD=:BORC_USD, ALACAK=:ALACAK, "
                               "ALACAK_USD=:ALACAK_USD, REF_NO=:REF_NO, REF_TIP=:REF_TIP, ALT_TIP=:ALT_TIP "
                               "WHERE HRK_NO=:HRK_NO AND TIP=:TIP"),
                b);
    else
        db.exec(QStringLiteral("INSERT INTO BANKHRK (HRK_NO, TARIH, TIP, BORC, BORC_USD, ALACAK, ALACAK_USD, REF_NO, "
                               "REF_TIP, ALT_TIP) VALUES (:HRK_NO, :TARIH, :TIP, :BORC, :BORC_USD, :ALACAK, "
                               ":ALACAK_USD, :REF_NO, :REF_TIP, :ALT_TIP)"),
                b);
}

// The current-account row of one line: money paid into the bank by a
// customer credits the customer, money sent to a supplier debits it.
void bankaCariAynaYaz(const SessionContext& ctx, const Db& db, const BankaHrkFisi& f, const BankaHrkaSatiri& s)
{
    CariHrkYazDegerleri d;
    d.CARI_KOD = s.CARI_KOD;
    // The first letter of the voucher kind names the current-account row's kind; BankaHrkKaydet
    // checks that the kind has exactly one letter.
    d.CRHRK_TUR = f.TIP.at(0);
    // The voucher number and the line number identify this row, and CariHrkSilDisinda keeps or
    // removes rows by that line number.
    d.REF_NO = f.HRK_NO;
    d.SIRANO = int(std::lround(s.SIRANO));
    d.TARIH = f.TARIH;
    d.VADE_TRH = f.TARIH.startOfDay();
    d.PARA_BAZ = QStringLiteral("T");
    d.DOVIZ_KODU = s.DOVIZ_KODU;
    d.TL_KURDEGER = s.TL_KURDEGER;
    d.TL_USDEGER = s.TL_USDEGER;
    // The sides swap: a line with ALACAK 500 gives a current-account BORC of 500, and a line with
    // BORC 500 an ALACAK of 500.
    if (s.ALACAK > 0)
        d.BORC = s.ALACAK;
    if (s.BORC > 0)
        d.ALACAK = s.BORC;
    d.ACIKLAMA = s.BANKA_KOD + QStringLiteral("/") + s.HESAP_NO + QStringLiteral(" H.Nolu banka");
    CariHrkYaz(ctx, db, d);
}

// The date within the working period and every amount within its bounds:
// a line carries a payment above zero on one side.
void bankaSinirlari(const SessionContext& ctx, const BankaHrkFisi& f)
{
    // The voucher date must fall within the working period.
    CalismaDonemiKontrol(ctx, f.TARIH);
    for (const auto& s : f.satirlar) {
        const int sira = int(std::lround(s.SIRANO));
        // Each of the six amounts of every line is checked by TutarKontrol, with the line number
        // and bank code for its message.
        for (const double t : {s.BORC, s.BORC_USD, s.BORC_DVZ, s.ALACAK, s.ALACAK_USD, s.ALACAK_DVZ})
            TutarKontrol(t, QStringLiteral("Tutarı"), sira, s.BANKA_KOD);
        // The larger side must be above zero, so a line with BORC 0 and ALACAK 0 is refused.
        TutarKontrol(std::max(s.BORC, s.ALACAK), QStringLiteral("Tutarı"), sira, s.BANKA_KOD, TutarIsareti::Pozitif);
    }
}

// The bank accounts, accounts and boxes the lines name, under the save's lock.
void bankaKartlari(const Db& db, const BankaHrkFisi& f)
{
    // All card keys are collected and checked in one KartlarVar call. Current accounts are checked
    // only for kinds G, H and K, cash boxes only for kind I.
    QList<KartAnahtari> kartlar;
    for (const auto& s : f.satirlar) {
        kartlar.append({KartTuru::BankaHesabi, s.BANKA_KOD, s.HESAP_NO, {}});
        if (BankaHrkCariliMi(f.TIP))
            kartlar.append({KartTuru::Cari, s.CARI_KOD, {}, {}});
        if (f.TIP == QLatin1String("I"))
            kartlar.append({KartTuru::Kasa, s.KASAKOD, {}, {}});
    }
    KartlarVar(db, kartlar);
}

} // namespace

// Empty codes and texts are written as NULL, while HESAP_NO is bound as it stands; AY and YIL are
// taken from the line's date.
void BankaHrkaYaz(const Db& db, const BankaHrkaSatiri& s)
{
    Query q(db, QStringLiteral(
                    "INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, AY, YIL, TIP, BANKA_KOD, HESAP_NO, CARI_KOD, BORC, "
                    "BORC_USD, BORC_DVZ, ALACAK, ALACAK_USD, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, TL_USDEGER, "
                    "KASAKOD, MUH_KARSI, KOMISYON, TAKSIT_SAY, BELGE_NO, ACIKLAMA, REF_NO, REF_TIP, ALT_TIP, PORTFOYNO, "
                    "CS_TIP) VALUES (:HRK_NO, :SIRANO, :TARIH, :AY, :YIL, :TIP, :BANKA_KOD, :HESAP_NO, :CARI_KOD, "
                    ":BORC, :BORC_USD, :BORC_DVZ, :ALACAK, :ALACAK_USD, :ALACAK_DVZ, :DOVIZ_KODU, :PARA_BAZ, "
                    ":TL_KURDEGER, :TL_USDEGER, :KASAKOD, :MUH_KARSI, :KOMISYON, :TAKSIT_SAY, :BELGE_NO, :ACIKLAMA, "
                    ":REF_NO, :REF_TIP, :ALT_TIP, :PORTFOYNO, :CS_TIP)"));
    q.bind(QStringLiteral("HRK_NO"), s.HRK_NO)
        .bind(QStringLiteral("SIRANO"), s.SIRANO)
        .bind(QStringLiteral("TARIH"), s.TARIH.startOfDay())
        .bind(QStringLiteral("AY"), s.TARIH.month())
        .bind(QStringLiteral("YIL"), s.TARIH.year())
        .bind(QStringLiteral("TIP"), s.TIP)
        .bind(QStringLiteral("BANKA_KOD"), NullIfEmpty(s.BANKA_KOD))
        .bind(QStringLiteral("HESAP_NO"), s.HESAP_NO)
        .bind(QStringLiteral("CARI_KOD"), NullIfEmpty(s.CARI_KOD))
        .bind(QStringLiteral("DOVIZ_KODU"), NullIfEmpty(s.DOVIZ_KODU))
        .bind(QStringLiteral("TL_KURDEGER"), s.TL_KURDEGER)
        .bind(QStringLiteral("TL_USDEGER"), s.TL_USDEGER)
        .bind(QStringLiteral("KASAKOD"), NullIfEmpty(s.KASAKOD))
        .bind(QStringLiteral("MUH_KARSI"), NullIfEmpty(s.MUH_KARSI))
        .bind(QStringLiteral("KOMISYON"), s.KOMISYON)
        .bind(QStringLiteral("TAKSIT_SAY"), s.TAKSIT_SAY)
        .bind(QStringLiteral("BELGE_NO"), NullIfEmpty(s.BELGE_NO))
        .bind(QStringLiteral("ACIKLAMA"), NullIfEmpty(s.ACIKLAMA))
        .bind(QStringLiteral("REF_NO"), bankaBosSayi(s.REF_NO))
        .bind(QStringLiteral("REF_TIP"), NullIfEmpty(s.REF_TIP))
        .bind(QStringLiteral("ALT_TIP"), NullIfEmpty(s.ALT_TIP))
        .bind(QStringLiteral("PORTFOYNO"), bankaBosSayi(s.PORTFOYNO))
        .bind(QStringLiteral("CS_TIP"), NullIfEmpty(s.CS_TIP));
    // TutarlariBagla adds the amount binds, and the insert goes through execLater, as the delete
    // in BankaHrkaSil does.
    TutarlariBagla(q, s).execLater();
}

// Lines are selected by REF_NO and TIP, not by voucher number, so every line of that kind pointing
// to the source goes.
void BankaHrkaSil(const Db& db, double refNo, const QString& tip)
{
    db.execLater(QStringLiteral("DELETE FROM BANKHRKA WHERE REF_NO=:R AND TIP=:T"),
            {{QStringLiteral("R"), refNo}, {QStringLiteral("T"), tip}});
}

// The header keeps only local and USD totals; the foreign-currency amounts of the lines are not
// summed. Called after the lines are converted or changed.
void BankaHrkFisi::toplamlariHesapla()
{
    BORC = BORC_USD = ALACAK = ALACAK_USD = 0;
    for (const auto& s : satirlar) {
        BORC += s.BORC;
        BORC_USD += s.BORC_USD;
        ALACAK += s.ALACAK;
        ALACAK_USD += s.ALACAK_USD;
    }
}

// Only a one-letter kind has a text; empty or longer input gives empty. kisa picks the short label
// where a kind has one; A, B, M, T and V have one text each.
QString BankaHrkTipMetni(const QString& tip, bool kisa)
{
    if (tip.size() != 1)
        return {};
    switch (tip.at(0).unicode()) {
    case 'A': return QStringLiteral("Açılış");
    // Bank lines of cash and offset slips: named by the slip they come from.
    case 'B': return QStringLiteral("Mahsup Fişi");
    case 'E': return kisa ? QStringLiteral("Teminat Sen.leri") : QStringLiteral("Teminat Senetleri");
    case 'G': return kisa ? QStringLiteral("Gelen Hvl.ler") : QStringLiteral("Gelen Havaleler");
    case 'H': return kisa ? QStringLiteral("Gönderilen Hvl.ler") : QStringLiteral("Gönderilen Havaleler");
    case 'I': return kisa ? QStringLiteral("Banka İşlem") : QStringLiteral("Banka-Kasa İşlemleri");
    case 'K': return kisa ? QStringLiteral("Kredi K.İşlemleri") : QStringLiteral("Kredi Kartı İşlemleri");
    case 'M': return QStringLiteral("Diğer Banka İşlemleri");
    case 'R': return kisa ? QStringLiteral("Kredi K.Transferi") : QStringLiteral("Kredi Kartı Transferi");
    case 'T': return QStringLiteral("Teminat Çekleri");
    case 'V': return QStringLiteral("Banka Virman");
    default: return {};
    }
}

// The kinds a new voucher may take; B, E and T have texts in BankaHrkTipMetni but are not offered
// here.
const QStringList& BankaHrkYeniTipleri()
{
    static const QStringList l = {QStringLiteral("I"), QStringLiteral("V"), QStringLiteral("G"), QStringLiteral("H"),
                                  QStringLiteral("K"), QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("M")};
    return l;
}

// The kinds with a current-account side: they require CARI_KOD, check the current-account card and
// write current-account mirror rows.
bool BankaHrkCariliMi(const QString& tip)
{
    return tip == QLatin1String("G") || tip == QLatin1String("H") || tip == QLatin1String("K");
}

double YeniBankaHrkNo(const Db& db)
{
    return double(TakeCounterNumber(db, QStringLiteral("NEWBHRK")));
}

// Draws from the same NEWBHRK counter as YeniBankaHrkNo.
double YeniBankaHrkNolari(const Db& db, int adet)
{
    return double(TakeCounterNumbers(db, QStringLiteral("NEWBHRK"), adet));
}

std::optional<QString> BankaHrkSatiriniCevir(const SessionContext& ctx, const Db& db, const QDate& tarih,
                                            BankaHrkaSatiri& s)
{
    // A rate already on the line is kept; a lookup runs only when it is zero, and a lookup that
    // finds nothing leaves it at zero.
    if (s.TL_USDEGER == 0.0)
        if (const auto k = KurBul(ctx, db, QStringLiteral("USD"), 2, tarih))
            s.TL_USDEGER = *k;
    // An empty or local currency forces the rate to 1, replacing any typed rate.
    if (s.DOVIZ_KODU.trimmed().isEmpty() || YerelParaMi(ctx, s.DOVIZ_KODU))
        s.TL_KURDEGER = 1;
    else if (s.TL_KURDEGER == 0.0)
        if (const auto k = KurBul(ctx, db, s.DOVIZ_KODU.trimmed(), 2, tarih))
            s.TL_KURDEGER = *k;
    // The conversion works on one side only, the one alacakli() picks; the references below write
    // into that side's three amounts.
    const bool alacak = s.alacakli();
    double& tl = alacak ? s.ALACAK : s.BORC;
    double& usd = alacak ? s.ALACAK_USD : s.BORC_USD;
    double& dvz = alacak ? s.ALACAK_DVZ : s.BORC_DVZ;
    const QChar baz = s.PARA_BAZ.toUpper();
    // A line counts as foreign when its base is D or its currency is set and not local.
    const bool dovizli = baz == QLatin1Char('D') || (!YerelParaMi(ctx, s.DOVIZ_KODU) && !s.DOVIZ_KODU.isEmpty());
    // A missing rate refuses only when there is an amount to convert. The rates found above stay
    // on the line even when a refusal is returned.
    if (dovizli && s.TL_KURDEGER == 0.0 && (tl != 0.0 || dvz != 0.0))
        return KurYokMesaji(s.DOVIZ_KODU, tarih);
    const bool usdGerekli = baz == QLatin1Char('U') && usd != 0.0;
    if (usdGerekli && s.TL_USDEGER == 0.0)
        return KurYokMesaji(QStringLiteral("USD"), tarih);
    // Base U makes the local amount from USD, base D from the foreign amount; any other base keeps
    // the typed local amount. Example, base D: 100 at rate 30 gives 3000, and with a USD rate of
    // 32 the USD amount is 3000 / 32 = 93.75, while the foreign 100 stays.
    if (baz == QLatin1Char('U'))
        tl = usd * s.TL_USDEGER;
    else if (baz == QLatin1Char('D'))
        tl = dvz * s.TL_KURDEGER;
    if (baz != QLatin1Char('U'))
        usd = s.TL_USDEGER != 0.0 ? tl / s.TL_USDEGER : 0.0;
    if (baz != QLatin1Char('D'))
        dvz = s.TL_KURDEGER != 0.0 ? tl / s.TL_KURDEGER : 0.0;
    return std::nullopt;
}

// The throwing form for the save: a missing rate becomes an IslemReddi with the lookup's message.
void BankaHrkSatirHesapla(const SessionContext& ctx, const Db& db, const QDate& tarih, BankaHrkaSatiri& s)
{
    if (const auto eksik = BankaHrkSatiriniCevir(ctx, db, tarih, s))
        throw IslemReddi(*eksik, MsgIcon::Warning);
}

int BankaHrkKasasizSatir(const Db& db, const BankaHrkFisi& fis)
{
    if (fis.TIP != QLatin1String("I"))
        return -1;
    for (int i = 0; i < fis.satirlar.size(); ++i)
        if (!KasaSecimHatasi(db, fis.satirlar.at(i).KASAKOD).isEmpty())
            return i;
    return -1;
}

std::optional<QString> BankaHrkKontrol(const SessionContext& ctx, const Db& db, const BankaHrkFisi& fis)
{
    // The box check runs first because BankaHrkKaydet shows its message with Cancel rather than
    // OK.
    if (BankaHrkKasasizSatir(db, fis) >= 0)
        return KasaSecilmeliText();
    // Transfer kinds V and R must balance. An empty voucher passes this (0 equals 0) and is
    // refused just below as empty.
    if (fis.TIP == QLatin1String("V") || fis.TIP == QLatin1String("R")) {
        double borc = 0, alacak = 0;
        for (const auto& s : fis.satirlar) {
            borc += s.BORC;
            alacak += s.ALACAK;
        }
        // Compared in cents: 1000.004 and 1000.001 both give 100000 and count as equal.
        if (bankaKurus(borc) != bankaKurus(alacak))
            return QStringLiteral("Borç-Alacak Toplamları Eşit Olmalı");
    }
    if (fis.satirlar.isEmpty())
        return QStringLiteral("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz");
    // An invalid date is refused along with a locked one.
    if (!fis.TARIH.isValid() || IsDateLocked(ctx, false, fis.TARIH))
        return QStringLiteral("İlgili tarih için işlem yapılamaz!");
    for (const auto& s : fis.satirlar) {
        if (s.BANKA_KOD.trimmed().isEmpty() || s.HESAP_NO.trimmed().isEmpty())
            return QStringLiteral("Banka Kodu ve Hesap No Seçilmelidir !");
        if (BankaHrkCariliMi(fis.TIP) && s.CARI_KOD.trimmed().isEmpty())
            return QStringLiteral("Cari Kodu Seçilmelidir !");
        if (s.BORC < 0 || s.ALACAK < 0 || s.BORC_DVZ < 0 || s.ALACAK_DVZ < 0 || s.BORC_USD < 0 || s.ALACAK_USD < 0)
            return QStringLiteral("Tutar sıfırdan küçük olamaz !");
    }
    return std::nullopt;
}

double BankaHrkKaydet(const SessionContext& ctx, const Db& db, BankaHrkFisi& fis, bool birlestir)
{
    // The kind must have exactly one letter, since TIP.at(0) is used below for the current-account
    // rows.
    if (fis.TIP.size() != 1)
        throw IslemReddi(QStringLiteral("İşlem Tipi Seçilmelidir !"), MsgIcon::Warning);
    // Lines are converted before the totals and checks, so these see the derived amounts, and a
    // missing rate throws before anything is written.
    for (auto& s : fis.satirlar)
        BankaHrkSatirHesapla(ctx, db, fis.TARIH, s);
    fis.toplamlariHesapla();
    if (const auto m = BankaHrkKontrol(ctx, db, fis))
        throw IslemReddi(*m, MsgIcon::Warning, *m == KasaSecilmeliText() ? MsgCancel : MsgOk);
    bankaSinirlari(ctx, fis);
    // The right to add is needed for every save; the right to change is checked inside, once the
    // lock shows that the voucher exists.
    RequireRight(RightAdds(ctx.AktifKullanici.diger09));
    // The number is taken before the retried block, so a retry reuses the same number instead of
    // drawing another.
    if (fis.HRK_NO <= 0)
        fis.HRK_NO = YeniBankaHrkNo(db);

    // The whole block may run again, so every step inside starts from fis and can be repeated:
    // transaction, lock, card check, writes and posting.
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        BelgeKilidiIstegi istek;
        istek.yer = {QStringLiteral("BANKHRK"), QStringLiteral("HRK_NO=:N"), {{QStringLiteral("N"), fis.HRK_NO}}};
        istek.okunanSurum = fis.KAYIT_SURUM;
        istek.belgeTuru = QLatin1Char('B');
        istek.belgeNo = fis.HRK_NO;
        istek.kendiFisi = KendiFisi::YenidenYaz;
        // TIP is read under the lock, so the stored kind can be compared below.
        istek.kolonlar = {QStringLiteral("TIP")};
        istek.tarihKolonu = QStringLiteral("TARIH");
        istek.kilitTarihi = ctx.KilitTarihi;
        const BelgeKilidi kilit = BelgeKilitle(db, istek);
        const bool mevcut = kilit.mevcut;
        RequireRight(!mevcut || RightChanges(ctx.AktifKullanici.diger09));
        bankaKartlari(db, fis);
        // A voucher never changes its kind; its posting mark is the transfer's.
        if (mevcut && kilit.deger(QStringLiteral("TIP")).toString() != fis.TIP)
            throw IslemReddi(QStringLiteral("Hareket tipi değiştirilemez!"), MsgIcon::Warning);
        bankaBasligiYaz(db, fis, mevcut);
        // All stored lines are removed and rewritten from the form, so deleted lines vanish and
        // every line takes the header's number, date and kind.
        db.exec(QStringLiteral("DELETE FROM BANKHRKA WHERE HRK_NO=:N"), {{QStringLiteral("N"), fis.HRK_NO}});
        for (auto& s : fis.satirlar) {
            s.HRK_NO = fis.HRK_NO;
            s.TARIH = fis.TARIH;
            s.TIP = fis.TIP;
            BankaHrkaYaz(db, s);
        }
        if (BankaHrkCariliMi(fis.TIP)) {
            // The rows of the lines kept are changed in place by their line number.
            QList<int> siralar;
            for (const auto& s : fis.satirlar)
                siralar << int(std::lround(s.SIRANO));
            // Rows of lines no longer on the voucher are removed before each line's row is
            // written.
            CariHrkSilDisinda(db, fis.TIP.at(0), fis.HRK_NO, siralar);
            for (const auto& s : fis.satirlar)
                bankaCariAynaYaz(ctx, db, fis, s);
        }
        // The cash mirror is removed for every kind and rebuilt from the saved lines only for kind
        // I.
        KasaAynaSil(db, fis.HRK_NO, QLatin1Char('B'));
        if (fis.TIP == QLatin1String("I"))
            BankaHrkKasaAynaYaz(db, fis.HRK_NO);
        BelgeyiYenidenMuhasebele(ctx, db, kilit, birlestir);
        tx.commit();
        // Version and posting number are taken only after the commit, so an attempt that fails
        // leaves fis as it was read.
        fis.KAYIT_SURUM = kilit.surum;
        fis.FIS_NO = kilit.fisNo;
    });
    return fis.HRK_NO;
}

std::optional<BankaHrkFisi> BankaHrkOku(const Db& db, double hrkNo)
{
    BankaHrkFisi f;
    const auto bas = [&](const Query& h) {
        f.REF_NO = h.value(QStringLiteral("REF_NO"));
        f.REF_TIP = h.str(QStringLiteral("REF_TIP"));
        f.ALT_TIP = h.str(QStringLiteral("ALT_TIP"));
    };
    const auto satir = [&](const Query& q) {
        BankaHrkaSatiri s;
        s.HRK_NO = f.HRK_NO;
        s.SIRANO = q.num(QStringLiteral("SIRANO"));
        s.TARIH = q.date(QStringLiteral("TARIH"));
        s.TIP = q.str(QStringLiteral("TIP"));
        s.BANKA_KOD = q.str(QStringLiteral("BANKA_KOD"));
        s.HESAP_NO = q.str(QStringLiteral("HESAP_NO"));
        s.CARI_KOD = q.str(QStringLiteral("CARI_KOD"));
        TutarlariOku(q, s);
        s.DOVIZ_KODU = q.str(QStringLiteral("DOVIZ_KODU"));
        s.TL_KURDEGER = q.num(QStringLiteral("TL_KURDEGER"));
        s.TL_USDEGER = q.num(QStringLiteral("TL_USDEGER"));
        s.KASAKOD = q.str(QStringLiteral("KASAKOD"));
        s.MUH_KARSI = q.str(QStringLiteral("MUH_KARSI"));
        s.KOMISYON = q.num(QStringLiteral("KOMISYON"));
        s.TAKSIT_SAY = int(q.integer(QStringLiteral("TAKSIT_SAY")));
        s.BELGE_NO = q.str(QStringLiteral("BELGE_NO"));
        s.ACIKLAMA = q.str(QStringLiteral("ACIKLAMA"));
        s.REF_NO = q.value(QStringLiteral("REF_NO"));
        s.REF_TIP = q.str(QStringLiteral("REF_TIP"));
        s.ALT_TIP = q.str(QStringLiteral("ALT_TIP"));
        f.satirlar << s;
    };
    // HrkBelgesiOku reads the header and the lines ordered by SIRANO, calling bas once and satir
    // per line; nullopt when the voucher is not found.
    if (!HrkBelgesiOku(db, QStringLiteral("BANKHRK"), QStringLiteral("BANKHRKA"), QStringLiteral("SIRANO"), hrkNo, f,
                       bas, satir))
        return std::nullopt;
    return f;
}

void BankaHrkSil(const SessionContext& ctx, const Db& db, double hrkNo)
{
    // The right is checked before the read; a voucher that is not found returns without an error.
    RequireRight(RightDeletes(ctx.AktifKullanici.diger09));
    const auto fis = BankaHrkOku(db, hrkNo);
    if (!fis)
        return;
    const QVariantMap b{{QStringLiteral("N"), hrkNo}};
    // The lambda removes the current-account mirror for kinds G, H and K, then the lines, then the
    // header, and the cash mirror for kind I.
    MuhasebesizBelgeyiSil(ctx, db, {{QStringLiteral("BANKHRK"), QStringLiteral("HRK_NO=:N"), b}, fis->FIS_NO, fis->TARIH},
                          [&] {
                              if (BankaHrkCariliMi(fis->TIP))
                                  CariHrkSil(db, fis->TIP.at(0), hrkNo);
                              db.exec(QStringLiteral("DELETE FROM BANKHRKA WHERE HRK_NO=:N"), b);
                              db.exec(QStringLiteral("DELETE FROM BANKHRK WHERE HRK_NO=:N"), b);
                              if (fis->TIP == QLatin1String("I"))
                                  KasaAynaSil(db, hrkNo, QLatin1Char('B'));
                          });
}

BankaHrkFisi BankaHrkFaturaOdemeHazirla(const SessionContext& ctx, const Db& db, const QString& refTip,
                                        const QString& taraf, const QString& tip, double tutar,
                                        const QString& hesapNo, const QString& bankaKod, const QString& cariKod,
                                        const QString& belgeNo, double refNo)
{
    // The voucher of this source, source kind and kind with the lowest number is reopened; when
    // none exists or it cannot be read, a new number and the server date are used.
    Query q(db, QStringLiteral("SELECT HRK_NO FROM BANKHRK WHERE REF_NO=:refno AND REF_TIP=:reftip AND ALT_TIP=:alttip "
                               "ORDER BY HRK_NO"));
    q.bind(QStringLiteral("refno"), refNo).bind(QStringLiteral("reftip"), refTip).bind(QStringLiteral("alttip"), tip).exec();
    BankaHrkFisi f;
    if (q.next()) {
        if (auto mevcut = BankaHrkOku(db, q.num(QStringLiteral("HRK_NO"))))
            f = *mevcut;
    }
    if (f.HRK_NO <= 0) {
        f.HRK_NO = YeniBankaHrkNo(db);
        f.TARIH = ServerToday(db);
    }
    f.TIP = tip;
    f.ALT_TIP = tip;
    f.REF_NO = refNo;
    f.REF_TIP = refTip;
    if (f.satirlar.isEmpty()) {
        BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.DOVIZ_KODU = ctx.YerelPara;
        f.satirlar << s;
    }
    // The current (first) line takes the payment.
    BankaHrkaSatiri& s = f.satirlar.first();
    s.TIP = tip;
    s.ALT_TIP = tip;
    s.REF_NO = refNo;
    s.REF_TIP = refTip;
    s.BELGE_NO = belgeNo;
    s.CARI_KOD = cariKod;
    s.BANKA_KOD = bankaKod;
    s.HESAP_NO = hesapNo;
    s.ACIKLAMA = belgeNo + QStringLiteral(" Nolu Fatura Ödemesi.");
    // All six amounts are cleared first. Side "B" puts the amount on the debit, any other side on
    // the credit, e.g. side "A" with 250 gives ALACAK 250; the other lines keep their amounts.
    s.BORC = s.BORC_USD = s.BORC_DVZ = s.ALACAK = s.ALACAK_USD = s.ALACAK_DVZ = 0;
    (taraf == QLatin1String("B") ? s.BORC : s.ALACAK) = tutar;
    f.toplamlariHesapla();
    return f;
}

bool BankaHrkMuhasebeyeAktar(const SessionContext& ctx, const Db& db, const BankaHrkFisi& fis, bool birlestir)
{
    // A voucher with a posting number returns false without posting again; otherwise it is posted
    // after the save.
    if (MuhasebelesmisMi(fis.FIS_NO))
        return false; // its save rebuilt the voucher already
    return KayittanSonraMuhasebele(ctx, db, MuhasebeEntegreIstegi{QLatin1Char('B'), birlestir, fis.FIS_NO, fis.HRK_NO});
}

} // namespace tornaly::accounts
