// A money document dated on or before the accounting lock date keeps as it
// is: a new one is not saved, a stored one is neither saved again (not even
// with its date moved past the lock) nor deleted, and nothing is written.
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "db/Database.h"
#include "guard/FormGuard.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <functional>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

// Serves as both the documents' date and the lock date. With the lock set to this same day, a
// document dated on it counts as locked; with the lock one day earlier, it no longer does.
const QDate kKilitGunu(2026, 3, 10);
// Every refused step must be refused with exactly this text, compared against the last message
// shown.
const QString kKilitli = S("İlgili tarih için işlem yapılamaz!");

// One kind of money document: saved on a date (its number back), saved again
// from its stored copy with another date, and deleted.
struct KilitliBelge {
    const char* ad;
    std::function<double(const QDate&)> yaz;
    std::function<void(double, const QDate&)> tasi;
    std::function<void(double)> sil;
};

class KilitliDonemTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    // The bank, its account 100, the cash box MERKEZ and the current account C1 must exist before
    // any document below is saved, because every line refers to one of them. The user flags are
    // set here, before any service call reads them.
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.AktifKullanici.diger09 = S("Y");
        ctx.AktifKullanici.diger10 = S("H");
        ctx.AktifKullanici.diger21 = S("Y");
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        BankaHesabi h;
        h.BANKA_KOD = S("ZB");
        h.HESAP_NO = S("100");
        h.HESAR_TURU = S("1");
        BankaHesabiKaydet(ctx, db, h, true);
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
    }

    // Each lambda captures `this`, so it reads `ctx` and `db` when it is called, not when the list
    // is built. The lock date the test sets just before a call is the one that service sees.
    QList<KilitliBelge> belgeler()
    {
        return {
            {"bank voucher",
             [this](const QDate& t) {
                 BankaHrkFisi f;
                 // The number is taken before saving, so even a refused save can move the number
                 // counter. `satirlar()` leaves that counter out of the comparison.
                 f.HRK_NO = YeniBankaHrkNo(db);
                 f.TIP = S("G");
                 f.TARIH = t;
                 BankaHrkaSatiri s;
                 s.SIRANO = 1;
                 s.BANKA_KOD = S("ZB");
                 s.HESAP_NO = S("100");
                 s.BORC = 100;
                 s.CARI_KOD = S("C1");
                 s.DOVIZ_KODU = S("TL");
                 f.satirlar << s;
                 return BankaHrkKaydet(ctx, db, f);
             },
             [this](double no, const QDate& t) {
                 BankaHrkFisi f = *BankaHrkOku(db, no);
                 f.TARIH = t;
                 BankaHrkKaydet(ctx, db, f);
             },
             [this](double no) { BankaHrkSil(ctx, db, no); }},
            {"offset slip",
             [this](const QDate& t) {
                 MahsupFisi f;
                 f.TIP = S("V");
                 f.TARIH = t;
                 for (const char* tip : {"C", "K"}) {
                     MahsupSatiri s;
                     // Lines are numbered from the slip's current size, so the debit line is 1 and
                     // the credit line is 2.
                     s.SIRA_NO = int(f.satirlar.size()) + 1;
                     s.TIP = S(tip);
                     s.KOD = S(*tip == 'C' ? "C1" : "MERKEZ");
                     (*tip == 'C' ? s.BORC : s.ALACAK) = 50;
                     s.DOVIZ_CINS = S("TL");
                     f.satirlar << s;
                 }
                 return MahsupFisKaydet(ctx, db, f);
             },
             [this](double no, const QDate& t) {
                 MahsupFisi f = *MahsupFisOku(db, no);
                 f.TARIH = t;
                 MahsupFisKaydet(ctx, db, f);
             },
             [this](double no) { MahsupFisSil(ctx, db, no); }},
            {"current-account voucher",
             [this](const QDate& t) {
                 CariHrkFisi f;
                 f.TIP = S("N");
                 f.TARIH = t;
                 CariHrkFisSatiri s;
                 s.CARI_KOD = S("C1");
                 s.ALACAK = 25;
                 s.KASAKOD = S("MERKEZ");
                 f.satirlar << s;
                 return CariHrkFisKaydet(ctx, db, f);
             },
             [this](double no, const QDate& t) {
                 CariHrkFisi f = *CariHrkFisOku(db, no);
                 f.TARIH = t;
                 CariHrkFisKaydet(ctx, db, f);
             },
             [this](double no) { CariHrkFisSil(ctx, db, no); }},
            {"cash entry",
             [this](const QDate& t) {
                 KasaHareketi h;
                 h.TARIH = t;
                 h.HRK_TURU = QLatin1Char('I');
                 h.KASAKOD = S("MERKEZ");
                 h.TUTAR = 100;
                 return KasaHareketKaydet(ctx, db, h);
             },
             [this](double no, const QDate& t) {
                 // The entry is read back with the same kind 'I' it was written with.
                 KasaHareketi h = *KasaHareketOku(db, no, QLatin1Char('I'));
                 h.TARIH = t;
                 KasaHareketKaydet(ctx, db, h);
             },
             [this](double no) { KasaHareketSil(ctx, db, no); }},
            {"cheque slip",
             [this](const QDate& t) {
                 CSBordro f;
                 f.B_TUR = QLatin1Char('0');
                 f.IS_TUR = QLatin1Char('Y');
                 f.BORDROTRH = t;
                 f.B_CARIKOD = S("C1");
                 // The new paper line comes from the slip's service. The test then gives it a due
                 // date 30 days after the slip date, 1000 in both amount fields and a serial
                 // number.
                 CSSatir s = CSYeniKagit(ctx, db, f, {});
                 s.kart.VADETARIH = t.addDays(30);
                 s.kart.TUTAR = s.kart.TUTAR_DOVIZ = 1000;
                 s.kart.tutarVar = true;
                 s.kart.SERI_NO = S("SR1");
                 f.satirlar << s;
                 return CSBordroKaydet(ctx, db, f);
             },
             [this](double no, const QDate& t) {
                 CSBordro f = *CSBordroOku(db, no);
                 f.BORDROTRH = t;
                 CSBordroKaydet(ctx, db, f);
             },
             [this](double no) { CSBordroSil(ctx, db, no); }},
        };
    }

    // The rows of every table but the number counters (a new bank voucher
    // takes its number when its window opens).
    QStringList satirlar() const
    {
        QStringList l = test::DatabaseSnapshot(db);
        // Snapshot entries whose text starts with "NEW" in any case are dropped. A counter bumped
        // by a refused save therefore does not count as a write.
        l.removeIf([](const QString& t) { return t.startsWith(QLatin1String("NEW"), Qt::CaseInsensitive); });
        return l;
    }

    // Runs `is` as a window's command does; the text it was refused with.
    QString reddi(const std::function<void()>& is)
    {
        messages.clear();
        // `Guard` runs the step as a window command would. It is expected to return false because
        // the lock refuses the step, and the refusal text is then the last message recorded.
        EXPECT_FALSE(Guard(is));
        return messages.lastText();
    }
};

TEST_F(KilitliDonemTest, ADocumentDatedInTheLockedPeriodIsNeitherSavedNorMovedNorDeleted)
{
    for (const KilitliBelge& b : belgeler()) {
        SCOPED_TRACE(b.ad);
        // The previous document left the lock one day early, so it is cleared here. That lets the
        // first save and the unlocked round trip succeed.
        ctx.KilitTarihi = QDate();
        const double no = b.yaz(kKilitGunu);
        // Unlocked, the stored copy saves with another date and back: the
        // steps below fail for the lock only.
        b.tasi(no, kKilitGunu.addDays(1));
        b.tasi(no, kKilitGunu);

        // From here on, the stored document is dated on the lock date and is therefore inside the
        // locked period.
        ctx.KilitTarihi = kKilitGunu;
        const QStringList once = satirlar();
        EXPECT_EQ(reddi([&] { b.yaz(kKilitGunu); }), kKilitli) << "a new document in the locked period";
        // The target date is five days past the lock, yet the save is still refused, because the
        // stored copy's own date is locked.
        EXPECT_EQ(reddi([&] { b.tasi(no, kKilitGunu.addDays(5)); }), kKilitli) << "moved past the lock";
        EXPECT_EQ(reddi([&] { b.sil(no); }), kKilitli) << "deleted";
        // None of the three refused steps may leave any row changed.
        EXPECT_EQ(satirlar(), once);

        // Moving the lock one day earlier frees the document, so this move and delete remove it
        // before the next kind is tried.
        ctx.KilitTarihi = kKilitGunu.addDays(-1);
        b.tasi(no, kKilitGunu.addDays(5));
        b.sil(no);
    }
}

} // namespace
