// The document kit's keys in the money editors (bank voucher, offset slip,
// current-account voucher, cheque and note slip), pressed on the focused grid
// as the clerk does: each key runs the editor's own command, and a locked or
// posted document keeps its lines and its rows whatever is pressed; and a
// document dated in the locked period is neither saved, moved nor deleted.
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MFis.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "db/Database.h"
#include "guard/FormGuard.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

const QDate kGun(2026, 3, 10);

// The kinds of document an editor is opened on: new, stored, stored and then
// its period locked, stored and posted.
enum class Belge { Yeni, Kayitli, Kilitli, Muhasebelesmis };

const QKeyCombination kEkle(Qt::Key_Insert);
const QKeyCombination kSil(Qt::CTRL | Qt::Key_Delete);
const QKeyCombination kDelete(Qt::Key_Delete);
const QKeyCombination kKaydet(Qt::CTRL | Qt::Key_S);
const QKeyCombination kYazdir(Qt::CTRL | Qt::Key_P);

using Tuslar = QList<std::pair<QKeyCombination, BelgeKomutu>>;
// The kit's keys every money editor binds.
const Tuslar kKitTuslari = {{kKaydet, BelgeKomutu::Kaydet},
                            {kYazdir, BelgeKomutu::Yazdir},
                            {kEkle, BelgeKomutu::SatirEkle},
                            {kSil, BelgeKomutu::SatirSil}};

// One money editor: made on a document, with its line grid and save button.
struct Editor {
    const char* ad;
    std::function<std::unique_ptr<BelgeFormu>(Belge)> ac;
    const char* grid;  // the line grid's object name
    const char* kaydet; // the save button's object name
    bool muhasebeKilitler; // a posted document is locked for a user without the accounting right
    bool eklePencereAcar;  // Insert opens a window (the new line's picker, the new paper's card)
    bool ekleSatirBirakir; // the line Insert made stays when that window is closed
    Tuslar tuslar;         // the keys it binds, with their meanings
    const char* satirlar;  // counts the stored lines of document :N
};

Tuslar tuslarla(Tuslar t, std::initializer_list<std::pair<QKeyCombination, BelgeKomutu>> ek = {})
{
    t << Tuslar(ek);
    return t;
}

Tuslar tuslarsiz(Tuslar t, QKeyCombination tus)
{
    t.removeIf([tus](const auto& p) { return p.first == tus; });
    return t;
}

class BelgeTuslariTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.AktifKullanici.diger09 = S("Y");
        ctx.AktifKullanici.diger10 = S("H");
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        BankaHesabi h;
        h.BANKA_KOD = S("ZB");
        h.HESAP_NO = S("100");
        h.HESAR_TURU = S("1");
        BankaHesabiKaydet(ctx, db, h, true);
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
    }

    // The documents the tests save, dated `t`, with `satir` lines (not saved).
    BankaHrkFisi bankaFisi(const QDate& t, int satir)
    {
        BankaHrkFisi f;
        f.HRK_NO = YeniBankaHrkNo(db);
        f.TIP = S("G");
        f.TARIH = t;
        for (int i = 1; i <= satir; ++i) {
            BankaHrkaSatiri s;
            s.SIRANO = i;
            s.BANKA_KOD = S("ZB");
            s.HESAP_NO = S("100");
            s.BORC = 100;
            s.CARI_KOD = S("C1");
            s.DOVIZ_KODU = S("TL");
            f.satirlar << s;
        }
        return f;
    }
    // A balanced offset slip: the account debited, the cash box credited.
    static MahsupFisi mahsupFisi(const QDate& t)
    {
        MahsupFisi f;
        f.TIP = S("V");
        f.TARIH = t;
        for (const char* tip : {"C", "K"}) {
            MahsupSatiri s;
            s.SIRA_NO = int(f.satirlar.size()) + 1;
            s.TIP = S(tip);
            s.KOD = S(*tip == 'C' ? "C1" : "MERKEZ");
            (*tip == 'C' ? s.BORC : s.ALACAK) = 50;
            s.DOVIZ_CINS = S("TL");
            f.satirlar << s;
        }
        return f;
    }
    static CariHrkFisi cariFisi(const QDate& t, int satir)
    {
        CariHrkFisi f;
        f.TIP = S("N");
        f.TARIH = t;
        for (int i = 0; i < satir; ++i) {
            CariHrkFisSatiri s;
            s.CARI_KOD = S("C1");
            s.ALACAK = 25;
            s.KASAKOD = S("MERKEZ");
            f.satirlar << s;
        }
        return f;
    }
    CSBordro csBordro(const QDate& t, int kagit)
    {
        CSBordro f;
        f.B_TUR = QLatin1Char('0');
        f.IS_TUR = QLatin1Char('Y');
        f.BORDROTRH = t;
        f.B_CARIKOD = S("C1");
        for (int i = 0; i < kagit; ++i) {
            CSSatir s = CSYeniKagit(ctx, db, f, {});
            s.kart.VADETARIH = t.addDays(30 + i);
            s.kart.TUTAR = s.kart.TUTAR_DOVIZ = 1000;
            s.kart.tutarVar = true;
            s.kart.SERI_NO = S("SR%1").arg(i);
            f.satirlar << s;
        }
        return f;
    }

    // Each editor on a document of two lines saved through its service (or a
    // new one with none); a posted copy carries a voucher number.
    QList<Editor> editorler()
    {
        return {
            {"bank voucher",
             [this](Belge b) {
                 BankaHrkFisi f = bankaFisi(kGun, b != Belge::Yeni ? 2 : 0);
                 if (b != Belge::Yeni) {
                     BankaHrkKaydet(ctx, db, f);
                     f = *BankaHrkOku(db, f.HRK_NO);
                 }
                 kilitle(b);
                 m_no = f.HRK_NO;
                 return std::unique_ptr<BelgeFormu>(new TFormBankaHrk(ctx, f));
             },
             "GridSatir", "BtnKaydet", false, false, true,
             tuslarla(kKitTuslari, {{kDelete, BelgeKomutu::SatirSil}}),
             "SELECT COUNT(*) FROM BANKHRKA WHERE HRK_NO=:N"},
            {"offset slip",
             [this](Belge b) {
                 MahsupFisi f = mahsupFisi(kGun);
                 if (b == Belge::Yeni) {
                     f.satirlar.clear();
                     f.HRK_NO = YeniMahsupFisNo(db);
                 } else {
                     f = *MahsupFisOku(db, MahsupFisKaydet(ctx, db, f));
                 }
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 m_no = f.HRK_NO;
                 return std::unique_ptr<BelgeFormu>(new TFormMFis(ctx, f, {}, {}));
             },
             "GridSatir", "BtnSakla", true, true, true, tuslarla(kKitTuslari, {{kDelete, BelgeKomutu::SatirSil}}),
             "SELECT COUNT(*) FROM FISGA WHERE HRK_NO=:N"},
            {"current-account voucher",
             [this](Belge b) {
                 CariHrkFisi f = cariFisi(kGun, b != Belge::Yeni ? 2 : 0);
                 if (b != Belge::Yeni)
                     f = *CariHrkFisOku(db, CariHrkFisKaydet(ctx, db, f));
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 m_no = f.CARI_NO;
                 return std::unique_ptr<BelgeFormu>(new TFormCariHarek(ctx, f, {}, {}, {}, nullptr));
             },
             "cxGrid", "BtnSakla", true, false, true, kKitTuslari, "SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO=:N"},
            {"cheque slip",
             [this](Belge b) {
                 CSBordro f = csBordro(kGun, b != Belge::Yeni ? 2 : 0);
                 if (b != Belge::Yeni)
                     f = *CSBordroOku(db, CSBordroYaz(ctx, db, f));
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 m_no = f.BORDRONO;
                 return std::unique_ptr<BelgeFormu>(new TFormCSBordroHrk(ctx, f));
             },
             // The slip's lines come only from its three commands: Insert adds none.
             "Grid", "BtnKaydet", false, false, false, tuslarsiz(kKitTuslari, kEkle),
             "SELECT COUNT(*) FROM CSBORAYR WHERE BORDRONO=:N"},
        };
    }

    // The stored lines of the document last opened.
    int kayitliSatirlar(const Editor& e) const
    {
        Query q(db, S(e.satirlar).replace(S(":N"), QString::number(m_no.toLongLong())));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }

    QVariant m_no;

    // A document saved before its period was locked.
    void kilitle(Belge b)
    {
        if (b == Belge::Kilitli)
            ctx.KilitTarihi = kGun;
    }

    // Shows the editor as the active window with the first line's cell current.
    static QTableWidget* goster(BelgeFormu* f, const Editor& e)
    {
        f->show();
        QApplication::setActiveWindow(f);
        auto* g = f->findChild<QTableWidget*>(QString::fromLatin1(e.grid));
        g->setFocus();
        for (int k = 0; k < g->columnCount(); ++k)
            if (!g->isColumnHidden(k) && g->rowCount() > 0) {
                g->setCurrentCell(0, k);
                break;
            }
        QApplication::processEvents();
        return g;
    }

    // Presses `tus` on the focused grid; a window the key opens is closed
    // unsaved. True when one opened.
    static bool bas(QTableWidget* g, QKeyCombination tus)
    {
        bool acildi = false;
        QTimer::singleShot(0, [&acildi] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                acildi = true;
                d->done(QDialog::Rejected);
            }
        });
        QTest::keyClick(g, tus.key(), tus.keyboardModifiers());
        QApplication::processEvents();
        return acildi;
    }
};

// Every editor binds its keys, each once and with its meaning; no other key
// of the kit is bound.
TEST_F(BelgeTuslariTest, EveryMoneyEditorBindsTheKitsKeys)
{
    for (const Editor& e : editorler()) {
        SCOPED_TRACE(e.ad);
        const auto f = e.ac(Belge::Yeni);
        ASSERT_EQ(f->tuslar().size(), e.tuslar.size());
        for (const auto& [tus, anlam] : e.tuslar) {
            SCOPED_TRACE(QKeySequence(tus).toString().toStdString());
            int kac = 0;
            for (const auto& [t, a] : f->tuslar())
                if (t == QKeySequence(tus)) {
                    ++kac;
                    EXPECT_EQ(a, anlam);
                }
            EXPECT_EQ(kac, 1);
        }
    }
}

// Each delete key takes the current line away, and Ctrl+S saves the document
// without it (the offset slip too, its totals then differing); Insert adds a line (where it
// opens the new line's picker, that window) or, in the cheque slip, nothing.
TEST_F(BelgeTuslariTest, TheKeysRunTheEditorsCommands)
{
    for (const Editor& e : editorler()) {
        SCOPED_TRACE(e.ad);
        for (const auto& [tus, anlam] : e.tuslar) {
            if (anlam != BelgeKomutu::SatirSil)
                continue;
            SCOPED_TRACE(QKeySequence(tus).toString().toStdString());
            const auto f = e.ac(Belge::Kayitli);
            QTableWidget* g = goster(f.get(), e);
            ASSERT_EQ(g->rowCount(), 2);
            messages.clear();
            messages.answer(MsgYes);
            EXPECT_FALSE(bas(g, tus));
            EXPECT_EQ(g->rowCount(), 1);
            EXPECT_TRUE(f->degisti());
            ASSERT_EQ(kayitliSatirlar(e), 2);
            messages.clear();
            bas(g, kKaydet);
            EXPECT_EQ(kayitliSatirlar(e), 1) << "the key saved the document";
        }
        {
            const auto f = e.ac(Belge::Kayitli);
            QTableWidget* g = goster(f.get(), e);
            const bool bagli = e.tuslar.contains(std::pair{kEkle, BelgeKomutu::SatirEkle});
            messages.clear();
            EXPECT_EQ(bas(g, kEkle), e.eklePencereAcar) << "the key opens the window its button opens";
            EXPECT_EQ(g->rowCount(), bagli && e.ekleSatirBirakir ? 3 : 2);
            EXPECT_EQ(f->degisti(), bagli && e.ekleSatirBirakir);
        }
        {
            // A new document without lines: the key's refusal is the button's, and nothing is written.
            const auto f = e.ac(Belge::Yeni);
            QTableWidget* g = goster(f.get(), e);
            const QStringList once = test::DatabaseSnapshot(db);
            messages.clear();
            bas(g, kKaydet);
            const QStringList tusla = messages.texts();
            messages.clear();
            QTest::mouseClick(f->findChild<QAbstractButton*>(QString::fromLatin1(e.kaydet)), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(tusla.isEmpty());
            EXPECT_EQ(tusla, messages.texts());
            EXPECT_EQ(test::DatabaseSnapshot(db), once);
        }
    }
}

// A stored document dated in the locked period, or posted for a user who may
// not post it again: no key that changes lines changes any, not even on
// screen, asks anything or writes anything.
TEST_F(BelgeTuslariTest, ALockedDocumentKeepsItsLines)
{
    for (const bool muhasebe : {false, true}) {
        for (const Editor& e : editorler()) {
            if (muhasebe && !e.muhasebeKilitler)
                continue; // the bank voucher's save posts it again for every user
            SCOPED_TRACE(std::string(e.ad) + (muhasebe ? ", posted" : ", locked period"));
            ctx.KilitTarihi = QDate();
            const auto kilitli = e.ac(muhasebe ? Belge::Muhasebelesmis : Belge::Kilitli);
            QTableWidget* g = goster(kilitli.get(), e);
            ASSERT_EQ(g->rowCount(), 2);
            const QStringList once = test::DatabaseSnapshot(db);
            for (const QKeyCombination tus : {kSil, kDelete, kEkle}) {
                SCOPED_TRACE(QKeySequence(tus).toString().toStdString());
                messages.clear();
                EXPECT_FALSE(bas(g, tus));
                EXPECT_TRUE(messages.texts().isEmpty());
                EXPECT_EQ(g->rowCount(), 2);
                EXPECT_FALSE(kilitli->degisti());
            }
            EXPECT_EQ(test::DatabaseSnapshot(db), once);
        }
    }
    ctx.KilitTarihi = QDate();
}


// A money document dated on or before the accounting lock date keeps as it
// is: a new one is not saved, a stored one is neither saved again (not even
// with its date moved past the lock) nor deleted, and nothing is written.
const QString kKilitli = S("İlgili tarih için işlem yapılamaz!");

// One kind of money document: saved on a date (its number back), saved again
// from its stored copy with another date, and deleted.
struct KilitliBelge {
    const char* ad;
    std::function<double(const QDate&)> yaz;
    std::function<void(double, const QDate&)> tasi;
    std::function<void(double)> sil;
};

// The same cards, with the cash right too (the cash entry and the offset slip ask it).
class KilitliDonemTest : public BelgeTuslariTest {
protected:
    void SetUp() override
    {
        BelgeTuslariTest::SetUp();
        ctx.AktifKullanici.diger21 = S("Y");
    }

    QList<KilitliBelge> belgeler()
    {
        return {
            {"bank voucher",
             [this](const QDate& t) {
                 BankaHrkFisi f = bankaFisi(t, 1);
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
                 MahsupFisi f = mahsupFisi(t);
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
                 CariHrkFisi f = cariFisi(t, 1);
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
                 KasaHareketi h = *KasaHareketOku(db, no, QLatin1Char('I'));
                 h.TARIH = t;
                 KasaHareketKaydet(ctx, db, h);
             },
             [this](double no) { KasaHareketSil(ctx, db, no); }},
            {"cheque slip",
             [this](const QDate& t) {
                 CSBordro f = csBordro(t, 1);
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
        l.removeIf([](const QString& t) { return t.startsWith(QLatin1String("NEW"), Qt::CaseInsensitive); });
        return l;
    }

    // Runs `is` as a window's command does; the text it was refused with.
    QString reddi(const std::function<void()>& is)
    {
        messages.clear();
        EXPECT_FALSE(Guard(is));
        return messages.lastText();
    }
};

TEST_F(KilitliDonemTest, ADocumentDatedInTheLockedPeriodIsNeitherSavedNorMovedNorDeleted)
{
    for (const KilitliBelge& b : belgeler()) {
        SCOPED_TRACE(b.ad);
        ctx.KilitTarihi = QDate();
        const double no = b.yaz(kGun);
        // Unlocked, the stored copy saves with another date and back: the
        // steps below fail for the lock only.
        b.tasi(no, kGun.addDays(1));
        b.tasi(no, kGun);

        ctx.KilitTarihi = kGun;
        const QStringList once = satirlar();
        EXPECT_EQ(reddi([&] { b.yaz(kGun); }), kKilitli) << "a new document in the locked period";
        EXPECT_EQ(reddi([&] { b.tasi(no, kGun.addDays(5)); }), kKilitli) << "moved past the lock";
        EXPECT_EQ(reddi([&] { b.sil(no); }), kKilitli) << "deleted";
        EXPECT_EQ(satirlar(), once);

        ctx.KilitTarihi = kGun.addDays(-1);
        b.tasi(no, kGun.addDays(5));
        b.sil(no);
    }
}

} // namespace
