// The document kit's keys in the money editors (bank voucher, offset slip,
// current-account voucher, cheque and note slip), pressed on the focused grid
// as the clerk does: each key runs the editor's own command, and a locked or
// posted document keeps its lines whatever is pressed.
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

// One money editor: made on a document, with its line grid and save button.
struct Editor {
    const char* ad;
    std::function<std::unique_ptr<BelgeFormu>(Belge)> ac;
    const char* grid;  // the line grid's object name
    const char* kaydet; // the save button's object name
    bool muhasebeKilitler; // a posted document is locked for a user without the accounting right
    bool eklePencereAcar;  // Insert opens a window (the new line's picker, the new paper's card)
    bool ekleSatirBirakir; // the line Insert made stays when that window is closed
};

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

    // Each editor on a document of two lines saved through its service (or a
    // new one with none); a posted copy carries a voucher number.
    QList<Editor> editorler()
    {
        return {
            {"bank voucher",
             [this](Belge b) {
                 BankaHrkFisi f;
                 f.HRK_NO = YeniBankaHrkNo(db);
                 f.TIP = S("G");
                 f.TARIH = kGun;
                 if (b != Belge::Yeni) {
                     for (int i = 1; i <= 2; ++i) {
                         BankaHrkaSatiri s;
                         s.SIRANO = i;
                         s.BANKA_KOD = S("ZB");
                         s.HESAP_NO = S("100");
                         s.BORC = 100;
                         s.CARI_KOD = S("C1");
                         s.DOVIZ_KODU = S("TL");
                         f.satirlar << s;
                     }
                     BankaHrkKaydet(ctx, db, f);
                     f = *BankaHrkOku(db, f.HRK_NO);
                 }
                 kilitle(b);
                 return std::unique_ptr<BelgeFormu>(new TFormBankaHrk(ctx, f));
             },
             "GridSatir", "BtnKaydet", false, false, true},
            {"offset slip",
             [this](Belge b) {
                 MahsupFisi f;
                 f.TIP = S("V");
                 f.TARIH = kGun;
                 if (b == Belge::Yeni) {
                     f.HRK_NO = YeniMahsupFisNo(db);
                 } else {
                     for (const char* tip : {"C", "K"}) {
                         MahsupSatiri s;
                         s.SIRA_NO = int(f.satirlar.size()) + 1;
                         s.TIP = S(tip);
                         s.KOD = S(*tip == 'C' ? "C1" : "MERKEZ");
                         (*tip == 'C' ? s.BORC : s.ALACAK) = 50;
                         s.DOVIZ_CINS = S("TL");
                         f.satirlar << s;
                     }
                     f = *MahsupFisOku(db, MahsupFisKaydet(ctx, db, f));
                 }
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 return std::unique_ptr<BelgeFormu>(new TFormMFis(ctx, f, {}, {}));
             },
             "GridSatir", "BtnSakla", true, true, true},
            {"current-account voucher",
             [this](Belge b) {
                 CariHrkFisi f;
                 f.TIP = S("N");
                 f.TARIH = kGun;
                 if (b != Belge::Yeni) {
                     for (int i = 0; i < 2; ++i) {
                         CariHrkFisSatiri s;
                         s.CARI_KOD = S("C1");
                         s.ALACAK = 25;
                         s.KASAKOD = S("MERKEZ");
                         f.satirlar << s;
                     }
                     f = *CariHrkFisOku(db, CariHrkFisKaydet(ctx, db, f));
                 }
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 return std::unique_ptr<BelgeFormu>(new TFormCariHarek(ctx, f, {}, {}, {}, nullptr));
             },
             "cxGrid", "BtnSakla", true, false, true},
            {"cheque slip",
             [this](Belge b) {
                 CSBordro f;
                 f.B_TUR = QLatin1Char('0');
                 f.IS_TUR = QLatin1Char('Y');
                 f.BORDROTRH = kGun;
                 f.B_CARIKOD = S("C1");
                 if (b != Belge::Yeni) {
                     for (int i = 0; i < 2; ++i) {
                         CSSatir s = CSYeniKagit(ctx, db, f, {});
                         s.kart.VADETARIH = kGun.addDays(30 + i);
                         s.kart.TUTAR = s.kart.TUTAR_DOVIZ = 1000;
                         s.kart.tutarVar = true;
                         s.kart.SERI_NO = S("SR%1").arg(i);
                         f.satirlar << s;
                     }
                     f = *CSBordroOku(db, CSBordroYaz(ctx, db, f));
                 }
                 if (b == Belge::Muhasebelesmis)
                     f.FIS_NO = 77;
                 kilitle(b);
                 return std::unique_ptr<BelgeFormu>(new TFormCSBordroHrk(ctx, f));
             },
             "Grid", "BtnKaydet", true, true, false},
        };
    }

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

const QKeyCombination kEkle(Qt::Key_Insert);
const QKeyCombination kSil(Qt::CTRL | Qt::Key_Delete);
const QKeyCombination kKaydet(Qt::CTRL | Qt::Key_S);
const QKeyCombination kYazdir(Qt::CTRL | Qt::Key_P);

// Every editor binds the kit's keys to its own commands, each key once.
TEST_F(BelgeTuslariTest, EveryMoneyEditorBindsTheKitsKeys)
{
    const std::pair<QKeyCombination, BelgeKomutu> tuslar[] = {
        {kKaydet, BelgeKomutu::Kaydet}, {kYazdir, BelgeKomutu::Yazdir},
        {kEkle, BelgeKomutu::SatirEkle}, {kSil, BelgeKomutu::SatirSil}};
    for (const Editor& e : editorler()) {
        SCOPED_TRACE(e.ad);
        const auto f = e.ac(Belge::Yeni);
        for (const auto& [tus, anlam] : tuslar) {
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

// Insert adds a line (the cheque slip's "Ekle" opens the new paper's card),
// Ctrl+Delete asks and takes the current line away, Ctrl+S does what the
// save button does.
TEST_F(BelgeTuslariTest, TheKeysRunTheEditorsCommands)
{
    for (const Editor& e : editorler()) {
        SCOPED_TRACE(e.ad);
        {
            const auto f = e.ac(Belge::Kayitli);
            QTableWidget* g = goster(f.get(), e);
            ASSERT_EQ(g->rowCount(), 2);
            messages.clear();
            messages.answer(MsgYes);
            EXPECT_FALSE(bas(g, kSil));
            EXPECT_EQ(g->rowCount(), 1);
            EXPECT_TRUE(f->degisti());
            messages.clear();
            EXPECT_EQ(bas(g, kEkle), e.eklePencereAcar) << "the key opens the window its button opens";
            EXPECT_EQ(g->rowCount(), e.ekleSatirBirakir ? 2 : 1);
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
// not post it again: Ctrl+Delete and Insert change nothing, not even on
// screen, and ask nothing.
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
            for (const QKeyCombination tus : {kSil, kEkle}) {
                messages.clear();
                EXPECT_FALSE(bas(g, tus));
                EXPECT_TRUE(messages.texts().isEmpty());
                EXPECT_EQ(g->rowCount(), 2);
                EXPECT_FALSE(kilitli->degisti());
            }
        }
    }
    ctx.KilitTarihi = QDate();
}

} // namespace
