#include "controls/BelgeFormu.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/IslemReddi.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

struct FisSatiri {
    QString ACIKLAMA;
    double BORC = 0, ALACAK = 0;
};

enum { F_SIRA, F_ACIKLAMA, F_BORC, F_ALACAK };

const SatirKolonu<FisSatiri> kFisKolonlari[] = {
    {F_SIRA, "S.No"},
    {F_ACIKLAMA, "Açıklama", &FisSatiri::ACIKLAMA, {.uzunluk = 5, .kural = MetinKurali::Kirp}},
    {F_BORC, "Borç", &FisSatiri::BORC, {.yan = Yan::Borc}},
    {F_ALACAK, "Alacak", &FisSatiri::ALACAK, {.yan = Yan::Alacak}},
};

// A voucher editor as the money-document editors build one on the base:
// the header, the lines from the column table, the commands from a table,
// and a save and a posting that the test makes fail at will.
class OrnekFis : public BelgeFormu {
public:
    explicit OrnekFis(Kapanis kural, const QString& metin = {})
        : BelgeFormu("FormOrnek", S("Örnek Fiş")), m_kolonlar(kFisKolonlari)
    {
        kapanisKurali(kural, metin);
        LblNo = baslikEtiketi("LblNo", S("Fiş No: 7"));
        EditTarih = baslikTarihi(S("Tarih"), QDate(2026, 12, 1));
        LblToplam = toplamEtiketi("LblToplam");
        Grid = satirGridiKur("GridSatir", m_kolonlar.basliklar());
        using F = OrnekFis;
        const FormKomutu<F> komutlar[] = {
            {&F::BtnSatirEkle, "BtnSatirEkle", "Satır Ekle", {}, {}, &F::satirEkle},
            {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
            {&F::BtnKapat, "BtnKapat", "K&apat", {}, {}, [](F* f) { f->reject(); }},
        };
        KomutlariKur(this, t_user{}, komutlar, komutSatiri());
        // A tool strip's button: a click on it never takes the keyboard.
        BtnAracKaydet = new QToolButton(this);
        BtnAracKaydet->setFocusPolicy(Qt::NoFocus);
        komutSatiri()->addWidget(BtnAracKaydet);
        connect(BtnAracKaydet, &QToolButton::clicked, this, [this] { BtnKaydetClick(); });
    }

    void tuslariBagla(int* eklenen)
    {
        tusBagla(BelgeKomutu::Kaydet, BtnKaydet, {QKeySequence(Qt::Key_F2)});
        tusBagla(BelgeKomutu::SatirEkle, [this, eklenen] {
            ++*eklenen;
            satirEkle();
        });
    }
    void pencereyeCevir() { pencereOlarak(); }
    // The head's fields count as the document's; a search box in the strip does not.
    void basligiIzlensin()
    {
        basligiIzle();
        EditAra = new QLineEdit(this);
        KayittanBagimsiz(EditAra);
        baslikAlani(EditAra);
    }
    void kaydedildi() { setDegisti(false); }
    // A second grid of lines, laid out and read by the form itself.
    void ikinciGrideCiz(QTableWidget* g)
    {
        g->setRowCount(int(satirlar.size()));
        for (int r = 0; r < satirlar.size(); ++r)
            alanlariGoster(g, r, m_kolonlar, satirlar[r]);
    }
    bool ikinciGriddenYaz(int r, int kolon, const QString& metin) { return hucreyiYaz(m_kolonlar, satirlar[r], kolon, metin); }
    // A second grid of lines the kit makes and the form places on a page of its own.
    QTableWidget* ikinciGridKur(QWidget* yer)
    {
        ikinciler = satirlar;
        QTableWidget* g = satirGridiKur("GridIkinci", m_kolonlar.basliklar(), yer, [this](int r, int kolon, const QString& t) {
            return hucreyiYaz(m_kolonlar, ikinciler[r], kolon, t);
        });
        g->setRowCount(int(ikinciler.size()));
        for (int r = 0; r < ikinciler.size(); ++r)
            alanlariGoster(g, r, m_kolonlar, ikinciler[r]);
        return g;
    }
    // A second grid of lines made by the base beside the first, its own lines
    // drawn and read by the same table.
    QTableWidget* ekGridKur()
    {
        Ek = satirGridiEkle("GridEk", m_kolonlar.basliklar(), [this](int r, int kolon, const QString& metin) {
            ekSonuclar << m_kolonlar.yaz(ekSatirlar[r], kolon, metin);
            ekGoster();
            return ekSonuclar.last() == HucreSonucu::Yazildi;
        });
        return Ek;
    }
    void ekGoster()
    {
        const Yukleme y(this);
        Ek->setRowCount(int(ekSatirlar.size()));
        for (int r = 0; r < ekSatirlar.size(); ++r)
            alanlariGoster(Ek, r, m_kolonlar, ekSatirlar[r]);
    }
    QTableWidget* Ek = nullptr;
    QList<FisSatiri> ekSatirlar;
    QList<HucreSonucu> ekSonuclar;
    bool kitTusu(const QKeySequence& tus) { return kitTusunuCalistir(tus); }
    void kaydetTusuBaskasinin()
    {
        kitTusunuBirak(BelgeKomutu::Kaydet);
        tusBagla(BelgeKomutu::Kaydet, BtnKaydet, {QKeySequence(Qt::Key_F10)});
    }

    void satirEkle()
    {
        satirlar << FisSatiri{S("ilk"), 0, 0};
        const int r = int(satirlar.size()) - 1;
        satirAc(r);
        goster(r);
    }

    void BtnKaydetClick()
    {
        kaydetSonraMuhasebele(
            [this] {
                if (kayitBozuk)
                    throw IslemReddi(S("Fiş saklanamadı."));
                kaydedilen = satirlar;
            },
            [this] {
                if (muhasebeBozuk)
                    throw IslemReddi(S("Muhasebe fişi yazılamadı."));
                muhasebelendi = true;
            });
    }

    QLabel* LblNo = nullptr;
    QDateEdit* EditTarih = nullptr;
    QLineEdit* EditAra = nullptr;
    QLabel* LblToplam = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnSatirEkle = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnKapat = nullptr;
    QToolButton* BtnAracKaydet = nullptr;
    QList<FisSatiri> satirlar, kaydedilen, ikinciler;
    bool kayitBozuk = false, muhasebeBozuk = false, muhasebelendi = false;
    QList<HucreSonucu> sonuclar;

protected:
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override
    {
        sonuclar << m_kolonlar.yaz(satirlar[row], kolon, text);
        goster(row);
        return sonuclar.last() == HucreSonucu::Yazildi;
    }

private:
    void goster(int r)
    {
        alanlariGoster(r, m_kolonlar, satirlar[r]);
        hucreKoy(r, F_SIRA, QString::number(r + 1), true);
    }

    SatirKolonlari<FisSatiri> m_kolonlar;
};

class BelgeFormuTest : public ::testing::Test {
protected:
    void SetUp() override { SetMessageService(&messages); }
    void TearDown() override { SetMessageService(nullptr); }
    ScriptedMessages messages;
};

const QString kIptalSorusu = S("Değişikliği iptal etmek istiyor musunuz?");

// The window is built from its tables: names, captions, header in order,
// totals at the right end, the grid's captions from the column table.
TEST_F(BelgeFormuTest, TheSkeletonCarriesTheNamesOfItsTables)
{
    OrnekFis f(BelgeFormu::Kapanis::Sormadan);
    f.show();
    EXPECT_EQ(f.objectName(), S("FormOrnek"));
    EXPECT_EQ(f.windowTitle(), S("Örnek Fiş"));
    EXPECT_EQ(f.EditTarih->objectName(), S("EditTarih"));
    EXPECT_EQ(f.EditTarih->date(), QDate(2026, 12, 1));
    EXPECT_LT(f.LblNo->x(), f.EditTarih->x());
    EXPECT_GT(f.LblToplam->x(), f.EditTarih->x());
    ASSERT_EQ(f.Grid->columnCount(), 4);
    EXPECT_EQ(f.Grid->horizontalHeaderItem(F_ALACAK)->text(), S("Alacak"));
    EXPECT_TRUE(f.Grid->verticalHeader()->isHidden());
    EXPECT_EQ(f.findChild<QPushButton*>(S("BtnKaydet")), f.BtnKaydet);
    // The lines keep the order they were entered in: their header sorts nothing.
    EXPECT_FALSE(BaslikSiralar(f.Grid));
    EXPECT_FALSE(SiralamaYokNedeni(f.Grid).isEmpty());
}

// Drawing the lines is not a change; a typed cell the document takes is,
// and goes through the column rules: texts trimmed and cut, one side per
// line, a bad amount refused (and no change).
TEST_F(BelgeFormuTest, OnlyTypedCellsMakeTheDocumentChanged)
{
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    f.show();
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(f.Grid->rowCount(), 1);
    EXPECT_EQ(f.Grid->item(0, F_ACIKLAMA)->text(), S("ilk"));
    EXPECT_FALSE(f.degisti()) << "drawing a line is taken as typing";
    EXPECT_TRUE(f.sonuclar.isEmpty());

    HucreyeYaz(f.Grid, 0, F_BORC, S("abc"));
    EXPECT_FALSE(f.degisti()) << "a refused cell made the document changed";
    HucreyeYaz(f.Grid, 0, F_ACIKLAMA, S("  uzun metin "));
    EXPECT_TRUE(f.degisti());
    EXPECT_EQ(f.satirlar[0].ACIKLAMA, S("uzun "));
    HucreyeYaz(f.Grid, 0, F_BORC, S("1.234,50"));
    EXPECT_DOUBLE_EQ(f.satirlar[0].BORC, 1234.5);
    EXPECT_EQ(f.Grid->item(0, F_BORC)->text(), S("1.234,50"));
    EXPECT_EQ(f.Grid->item(0, F_BORC)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    HucreyeYaz(f.Grid, 0, F_ALACAK, S("10"));
    HucreyeYaz(f.Grid, 0, F_BORC, S("abc"));
    EXPECT_DOUBLE_EQ(f.satirlar[0].ALACAK, 0) << "a line took both sides";
    EXPECT_DOUBLE_EQ(f.satirlar[0].BORC, 1234.5);
    EXPECT_EQ(f.Grid->item(0, F_ALACAK)->text(), QString());
    EXPECT_EQ(f.sonuclar, (QList<HucreSonucu>{HucreSonucu::Reddedildi, HucreSonucu::Yazildi, HucreSonucu::Yazildi, HucreSonucu::Reddedildi,
                                              HucreSonucu::Reddedildi}));
    EXPECT_FALSE(f.Grid->item(0, F_SIRA)->flags() & Qt::ItemIsEditable);
}

// The one rule on leaving with unsaved work, alike on Esc, "Kapat" and the
// close box: asked ("Hayır" keeps the work), said and refused, or none.
TEST_F(BelgeFormuTest, EveryWayOutKeepsTheEditorsOneRule)
{
    {
        OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
        f.show();
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        HucreyeYaz(f.Grid, 0, F_BORC, S("5"));
        HerYoldaSorar(&f, f.BtnKapat, messages, kIptalSorusu, MsgNo);
        messages.clear();
        messages.answer(MsgYes);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    {
        const QString uyari = S("Değişikliği saklayın yada iptal ediniz!");
        OrnekFis f(BelgeFormu::Kapanis::Uyarir, uyari);
        f.show();
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        HucreyeYaz(f.Grid, 0, F_ACIKLAMA, S("x"));
        HerYoldaSorar(&f, f.BtnKapat, messages, uyari, std::nullopt);
    }
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        for (const auto kural : {BelgeFormu::Kapanis::Sormadan, BelgeFormu::Kapanis::Sorar}) {
            OrnekFis f(kural, kIptalSorusu);
            f.show();
            QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
            if (kural == BelgeFormu::Kapanis::Sormadan)
                HucreyeYaz(f.Grid, 0, F_BORC, S("5"));
            messages.clear();
            Birak(&f, d.yol, f.BtnKapat);
            EXPECT_EQ(messages.count(), 0);
            EXPECT_FALSE(f.isVisible());
        }
    }
}

// An editor whose head is typed work: a date typed in the head is asked about
// on every way out ("Hayır" keeps it), as a typed line is; a head untouched,
// typed and put back, or saved since, closes quietly, and so does a box that
// only finds what to show. An editor that does not ask for it keeps the
// lines-only rule.
TEST_F(BelgeFormuTest, TheHeadsTypedFieldsCountWhenTheEditorAsksForThem)
{
    struct Durum {
        const char* ad;
        bool izler;
        std::function<void(OrnekFis&)> yaz;
        bool sorar;
    };
    const auto tarih = [](OrnekFis& f) {
        f.EditTarih->setFocus();
        QTest::keyClick(f.EditTarih, Qt::Key_Up);
    };
    const Durum durumlar[] = {
        {"untouched", true, [](OrnekFis&) {}, false},
        {"date typed", true, tarih, true},
        {"date typed and put back", true,
         [&](OrnekFis& f) {
             tarih(f);
             QTest::keyClick(f.EditTarih, Qt::Key_Down);
         },
         false},
        {"date typed, then saved", true,
         [&](OrnekFis& f) {
             tarih(f);
             f.kaydedildi();
         },
         false},
        {"search box typed", true, [](OrnekFis& f) { QTest::keyClicks(f.EditAra, S("7")); }, false},
        {"date typed, head not asked for", false, tarih, false},
    };
    for (const KapanisDenemesi& y : kKapanisYollari)
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(std::string(y.ad) + ", " + d.ad);
            OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
            if (d.izler)
                f.basligiIzlensin();
            f.show();
            d.yaz(f);
            EXPECT_EQ(f.degisti(), d.sorar);
            messages.clear();
            messages.answer(MsgYes);
            Birak(&f, y.yol, f.BtnKapat);
            EXPECT_EQ(messages.texts(), d.sorar ? QStringList{kIptalSorusu} : QStringList{});
            EXPECT_FALSE(f.isVisible());
        }
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    f.basligiIzlensin();
    f.show();
    tarih(f);
    const QDate yazilan = f.EditTarih->date();
    HerYoldaSorar(&f, f.BtnKapat, messages, kIptalSorusu, MsgNo);
    EXPECT_EQ(f.EditTarih->date(), yazilan);
}

// Save, then post: a refused save keeps the window and its work; a posting
// refused after the save is said, and the save stands (the window closes as
// saved and asks nothing more).
TEST_F(BelgeFormuTest, APostingRefusedAfterTheSaveLeavesTheSave)
{
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    f.show();
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    HucreyeYaz(f.Grid, 0, F_BORC, S("5"));

    f.kayitBozuk = true;
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Fiş saklanamadı.")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.degisti());
    EXPECT_TRUE(f.kaydedilen.isEmpty());

    f.kayitBozuk = false;
    f.muhasebeBozuk = true;
    messages.clear();
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Muhasebe fişi yazılamadı.")});
    ASSERT_EQ(f.kaydedilen.size(), 1);
    EXPECT_DOUBLE_EQ(f.kaydedilen[0].BORC, 5);
    EXPECT_FALSE(f.muhasebelendi);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.degisti());
    messages.clear();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(messages.count(), 0);
}

// An editor whose save command follows the document's state through the
// base's one hook: open only while there is unsaved work.
class DurumluFis : public OrnekFis {
public:
    DurumluFis() : OrnekFis(Kapanis::Sorar, kIptalSorusu) {}
    int cagri = 0;

protected:
    void durumuGuncelle() override
    {
        ++cagri;
        BtnKaydet->setEnabled(degisti());
    }
};

// The base runs the state hook when the window is first shown, when a typed
// line or the editor marks the document changed or saved, and after a
// refused save; not when the window is shown again.
TEST_F(BelgeFormuTest, TheBaseRunsTheOneStateHookWhereTheDocumentsStateMoves)
{
    DurumluFis f;
    EXPECT_EQ(f.cagri, 0);
    f.show();
    EXPECT_EQ(f.cagri, 1);
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    EXPECT_FALSE(f.BtnKaydet->isEnabled()) << "drawing a line opened the save";
    HucreyeYaz(f.Grid, 0, F_BORC, S("abc"));
    EXPECT_FALSE(f.BtnKaydet->isEnabled()) << "a refused cell opened the save";
    HucreyeYaz(f.Grid, 0, F_BORC, S("5"));
    EXPECT_TRUE(f.BtnKaydet->isEnabled());
    f.kaydedildi();
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    HucreyeYaz(f.Grid, 0, F_BORC, S("6"));
    ASSERT_TRUE(f.BtnKaydet->isEnabled());

    f.kayitBozuk = true;
    const int once = f.cagri;
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Fiş saklanamadı.")});
    EXPECT_EQ(f.cagri, once + 1);
    EXPECT_TRUE(f.BtnKaydet->isEnabled());

    f.hide();
    const int gizlenince = f.cagri;
    f.show();
    EXPECT_EQ(f.cagri, gizlenince) << "showing the window again is no change of the document";
}

} // namespace

// The key layer: the kit's key and the window's own key press the bound
// command, only while its button is enabled; a meaning with no button runs
// its work; no key is bound twice; a document window of its own stays
// beside the main window and still asks on Esc.
TEST_F(BelgeFormuTest, TheKeyLayerGivesEachMeaningOneKeyInEveryEditor)
{
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    int eklenen = 0;
    f.tuslariBagla(&eklenen);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();

    QTest::keyClick(&f, Qt::Key_Insert);
    EXPECT_EQ(eklenen, 1);
    EXPECT_EQ(f.Grid->rowCount(), 1);
    f.BtnKaydet->setEnabled(false);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(f.isVisible()) << "a disabled command ran from its key";
    f.BtnKaydet->setEnabled(true);
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_FALSE(f.isVisible()) << "the window's own key did not save";
    EXPECT_EQ(f.kaydedilen.size(), 1);

    const auto& tuslar = f.tuslar();
    const std::pair<QKeySequence, BelgeKomutu> beklenen[] = {
        {QKeySequence(Qt::Key_Insert), BelgeKomutu::SatirEkle},
        {QKeySequence(Qt::CTRL | Qt::Key_S), BelgeKomutu::Kaydet},
        {QKeySequence(Qt::Key_F2), BelgeKomutu::Kaydet},
    };
    for (const auto& b : beklenen)
        EXPECT_TRUE(tuslar.contains(b)) << b.first.toString().toStdString();

    OrnekFis p(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    p.pencereyeCevir();
    p.kaydetTusuBaskasinin();
    EXPECT_EQ(p.tuslar(), (QList<std::pair<QKeySequence, BelgeKomutu>>{{QKeySequence(Qt::Key_F10), BelgeKomutu::Kaydet}}));
    p.show();
    QApplication::setActiveWindow(&p);
    EXPECT_FALSE(p.isModal());
    EXPECT_TRUE(p.windowFlags() & Qt::WindowMinMaxButtonsHint);
    QTest::mouseClick(p.BtnSatirEkle, Qt::LeftButton);
    HucreyeYaz(p.Grid, 0, F_ACIKLAMA, S("yeni"));
    messages.clear();
    messages.answer(MsgNo);
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible()) << "Esc closed a changed document window without asking";
    EXPECT_EQ(messages.texts(), QStringList{kIptalSorusu});
}

// A grid the form lays out and reads itself goes through the same table: the
// fields drawn by their rules, a typed cell written by them, a figure that
// does not read refused with the text typed while the line keeps its value.
TEST_F(BelgeFormuTest, AGridTheFormKeepsItselfIsDrawnAndReadByTheTable)
{
    OrnekFis f(BelgeFormu::Kapanis::Sormadan);
    f.satirlar << FisSatiri{S("kira"), 1500, 0};
    QTableWidget ikinci(0, 4);
    f.ikinciGrideCiz(&ikinci);
    EXPECT_EQ(ikinci.item(0, F_ACIKLAMA)->text(), S("kira"));
    EXPECT_EQ(ikinci.item(0, F_BORC)->text(), S("1.500,00"));
    EXPECT_EQ(ikinci.item(0, F_BORC)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(ikinci.item(0, F_ALACAK)->text(), QString());
    EXPECT_EQ(ikinci.item(0, F_SIRA), nullptr) << "a column of the form's own was drawn by the table";

    struct Case {
        const char* ad;
        int kolon;
        const char* yazilan;
        bool alindi;
        const char* red; // the refusal said, none when taken
    };
    const Case cases[] = {
        {"an amount", F_BORC, "2.000,5", true, nullptr},
        {"a text trimmed and cut", F_ACIKLAMA, "  elektrik ", true, nullptr},
        {"a figure that does not read", F_BORC, " 12a ", false, "'12a' geçerli bir sayı değil."},
        {"a column of the form's own", F_SIRA, "9", false, nullptr},
    };
    for (const Case& c : cases) {
        const FisSatiri once = f.satirlar[0];
        QString red;
        bool alindi = false;
        try {
            alindi = f.ikinciGriddenYaz(0, c.kolon, S(c.yazilan));
        } catch (const IslemReddi& e) {
            red = e.text();
        }
        EXPECT_EQ(alindi, c.alindi) << c.ad;
        EXPECT_EQ(red, c.red ? S(c.red) : QString()) << c.ad;
        if (!c.alindi) {
            EXPECT_EQ(f.satirlar[0].BORC, once.BORC) << c.ad;
            EXPECT_EQ(f.satirlar[0].ACIKLAMA, once.ACIKLAMA) << c.ad;
        }
    }
    EXPECT_DOUBLE_EQ(f.satirlar[0].BORC, 2000.5);
    EXPECT_EQ(f.satirlar[0].ACIKLAMA, S("elekt"));
}

// A grid of lines the form places itself (a page of its own, a second kind
// of line) is the kit's grid all the same: its typed cells go to the form's
// reading and mark the document changed, the first grid stays the main one,
// and a cell still being typed in it is taken before the closing question.
TEST_F(BelgeFormuTest, AGridTheFormPlacesItselfIsTheKitsGrid)
{
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    f.satirlar << FisSatiri{S("kira"), 1500, 0};
    auto* sayfa = new QWidget(&f);
    QTableWidget* g = f.ikinciGridKur(sayfa);
    EXPECT_EQ(g->parentWidget(), sayfa);
    (new QVBoxLayout(sayfa))->addWidget(g);
    f.layout()->addWidget(sayfa);
    EXPECT_EQ(g->objectName(), S("GridIkinci"));
    EXPECT_TRUE(g->verticalHeader()->isHidden());
    EXPECT_EQ(g->item(0, F_BORC)->text(), S("1.500,00"));
    EXPECT_EQ(f.findChild<QTableWidget*>(S("GridSatir")), f.Grid) << "the main grid is still the form's";
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* e = HucreyeYazarkenKal(g, 0, F_BORC, S("2,5"));
    ASSERT_TRUE(e);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.ikinciler[0].BORC, 2.5);
    EXPECT_TRUE(f.degisti());
    f.kaydedildi();
    ASSERT_TRUE(HucreyeYazarkenKal(g, 0, F_BORC, S("3")));
    messages.clear();
    messages.answer(MsgNo);
    Birak(&f, KapanisYolu::KapatmaKutusu, f.BtnKapat);
    EXPECT_EQ(messages.texts(), QStringList{kIptalSorusu}) << "the close box let a typed cell go unasked";
    EXPECT_TRUE(f.isVisible());
    EXPECT_DOUBLE_EQ(f.ikinciler[0].BORC, 3);
}

// A line's cell still being typed (no Enter yet) is taken before the save,
// whichever way the save is asked for: the window's key, the kit's key, a key
// a child passed on, a click on the button, on a tool button that takes no
// focus, or the form's own click. What is stored is what was typed.
TEST_F(BelgeFormuTest, EverySaveTakesTheCellBeingTypedFirst)
{
    struct Yol {
        const char* ad;
        std::function<void(OrnekFis&)> kaydet;
    };
    const Yol yollar[] = {
        {"F2", [](OrnekFis&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }},
        {"Ctrl+S", [](OrnekFis&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"a key passed on by a child", [](OrnekFis& f) { EXPECT_TRUE(f.kitTusu(QKeySequence(Qt::Key_F2))); }},
        {"a click on the save button", [](OrnekFis& f) { QTest::mouseClick(f.BtnKaydet, Qt::LeftButton); }},
        {"a tool button that takes no focus", [](OrnekFis& f) { QTest::mouseClick(f.BtnAracKaydet, Qt::LeftButton); }},
        {"the form's own click", [](OrnekFis& f) { f.BtnKaydet->click(); }},
    };
    for (const Yol& y : yollar) {
        SCOPED_TRACE(y.ad);
        OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
        int eklenen = 0;
        f.tuslariBagla(&eklenen);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        QLineEdit* e = HucreyeYazarkenKal(f.Grid, 0, F_BORC, S("1"));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents(); // the delegate hands the cell over once the key is done
        ASSERT_DOUBLE_EQ(f.satirlar[0].BORC, 1);
        ASSERT_TRUE(HucreyeYazarkenKal(f.Grid, 0, F_BORC, S("0,5")));
        y.kaydet(f);
        EXPECT_FALSE(f.isVisible()) << "the save did not run";
        ASSERT_EQ(f.kaydedilen.size(), 1);
        EXPECT_DOUBLE_EQ(f.kaydedilen[0].BORC, 0.5) << "the save stored the cell's old value";
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

namespace {

enum { I_KOD, I_ADI, I_MIKTAR, I_TUTAR };

const SatirKolonu<QVariantMap> kIsKolonlari[] = {
    {I_KOD, "Kod", KayitAlani{"KOD"}, {.salt = true}},
    {I_ADI, "Adı", KayitAlani{"ADI"}, {.enAzGenislik = 260}},
    {I_MIKTAR, "Miktar", KayitAlani{"MIKTAR"}},
    {I_TUTAR, "Tutar", KayitAlani{"TUTAR", true, [](const QVariantMap& s) -> QVariant {
                                      return s.value(S("MIKTAR")).toDouble() * 10;
                                  }}, {.sifirGorunur = true}},
};

// An editor of two lists of record lines, one above the other, each grid
// made by the base and placed by the form.
class IkiListe : public BelgeFormu {
public:
    IkiListe() : BelgeFormu("FormIkiListe", S("İki Liste")), m_kolonlar(kIsKolonlari)
    {
        auto* yer = new QWidget(this);
        govde()->addWidget(yer);
        auto* l = new QVBoxLayout(yer);
        Ust = satirGridiKur("GridUst", m_kolonlar.basliklar(), yer);
        Alt = satirGridiKur("GridAlt", m_kolonlar.basliklar(), yer);
        l->addWidget(Ust);
        l->addWidget(Alt);
    }
    void goster()
    {
        satirlariGoster(Ust, m_kolonlar, ust);
        satirlariGoster(Alt, m_kolonlar, alt);
    }
    QTableWidget* ilkGrid() const { return satirGridi(); }

    QTableWidget* Ust = nullptr;
    QTableWidget* Alt = nullptr;
    QList<QVariantMap> ust, alt;
    QList<std::pair<QTableWidget*, QString>> yazilanlar;

protected:
    bool hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text) override
    {
        QList<QVariantMap>& satirlar = grid == Ust ? ust : alt;
        yazilanlar.append({grid, m_kolonlar.alanAdi(kolon)});
        const bool alindi = m_kolonlar.yaz(satirlar[row], kolon, text) == HucreSonucu::Yazildi;
        satirGoster(grid, row, m_kolonlar, satirlar[row]);
        return alindi;
    }

private:
    SatirKolonlari<QVariantMap> m_kolonlar;
};

} // namespace

// Each grid is drawn from the table, its drawing is not typing, and a cell
// typed into either goes to the form naming its grid and the column's field.
TEST_F(BelgeFormuTest, SeveralGridsOfRecordLinesAreDrawnAndTypedIntoByTheTable)
{
    IkiListe f;
    f.ust = {{{S("KOD"), S("P-1")}, {S("MIKTAR"), 2.0}}};
    f.alt = {{{S("KOD"), S("L-1")}, {S("MIKTAR"), 1.0}}, {{S("KOD"), S("L-2")}}};
    f.show();
    f.goster();
    EXPECT_EQ(f.ilkGrid(), nullptr) << "a placed grid is not the editor's own";
    EXPECT_EQ(f.Ust->objectName(), S("GridUst"));
    EXPECT_EQ(f.Alt->horizontalHeaderItem(I_TUTAR)->text(), S("Tutar"));
    EXPECT_FALSE(BaslikSiralar(f.Alt));
    ASSERT_EQ(f.Alt->rowCount(), 2);
    EXPECT_EQ(f.Ust->item(0, I_MIKTAR)->text(), S("2,00"));
    EXPECT_EQ(f.Ust->item(0, I_MIKTAR)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(f.Ust->item(0, I_TUTAR)->text(), S("20,00"));
    EXPECT_EQ(f.Alt->item(1, I_TUTAR)->text(), S("0,00"));
    EXPECT_FALSE(f.Ust->item(0, I_KOD)->textAlignment() & Qt::AlignRight) << "a code stands right";
    EXPECT_FALSE(f.Ust->item(0, I_KOD)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.Ust->item(0, I_TUTAR)->flags() & Qt::ItemIsEditable) << "a computed cell takes typing";
    EXPECT_TRUE(f.Ust->item(0, I_MIKTAR)->flags() & Qt::ItemIsEditable);
    EXPECT_GE(f.Alt->columnWidth(I_ADI), 260);
    EXPECT_TRUE(f.yazilanlar.isEmpty()) << "drawing the lines was taken as typing";
    EXPECT_FALSE(f.degisti());

    HucreyeYaz(f.Alt, 1, I_MIKTAR, S("3"));
    EXPECT_EQ(f.alt[1].value(S("MIKTAR")), QVariant(3.0));
    EXPECT_EQ(f.Alt->item(1, I_TUTAR)->text(), S("30,00"));
    HucreyeYaz(f.Ust, 0, I_ADI, S("Balata"));
    EXPECT_EQ(f.ust[0].value(S("ADI")), QVariant(S("Balata")));
    const QList<std::pair<QTableWidget*, QString>> beklenen{{f.Alt, S("MIKTAR")}, {f.Ust, S("ADI")}};
    EXPECT_EQ(f.yazilanlar, beklenen);
    EXPECT_TRUE(f.degisti());
}

// A second grid of lines the base makes beside the first: made as the first
// (captions, no sorting, no row numbers), its drawing is no change, a cell
// typed there goes to its own handler and makes the document changed, and a
// cell still being typed there is taken on the way out as the first's is.
TEST_F(BelgeFormuTest, ASecondLineGridIsMadeAndReadAsTheFirst)
{
    OrnekFis f(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    f.ekGridKur();
    f.ekSatirlar << FisSatiri{S("kira"), 0, 0};
    f.ekGoster();
    f.show();
    EXPECT_EQ(f.findChild<QTableWidget*>(S("GridEk")), f.Ek);
    EXPECT_EQ(f.Ek->horizontalHeaderItem(F_BORC)->text(), S("Borç"));
    EXPECT_TRUE(f.Ek->verticalHeader()->isHidden());
    EXPECT_FALSE(BaslikSiralar(f.Ek));
    EXPECT_FALSE(f.degisti()) << "drawing the second grid is taken as typing";

    HucreyeYaz(f.Ek, 0, F_BORC, S("abc"));
    EXPECT_FALSE(f.degisti()) << "a refused cell made the document changed";
    HucreyeYaz(f.Ek, 0, F_BORC, S("1.500"));
    EXPECT_TRUE(f.degisti());
    EXPECT_DOUBLE_EQ(f.ekSatirlar[0].BORC, 1500);
    EXPECT_EQ(f.Ek->item(0, F_BORC)->text(), S("1.500,00"));
    EXPECT_EQ(f.ekSonuclar, (QList<HucreSonucu>{HucreSonucu::Reddedildi, HucreSonucu::Yazildi}));
    EXPECT_TRUE(f.sonuclar.isEmpty()) << "the first grid's handler took the second grid's cell";

    OrnekFis g(BelgeFormu::Kapanis::Sorar, kIptalSorusu);
    g.ekGridKur();
    g.ekSatirlar << FisSatiri{S("kira"), 0, 0};
    g.ekGoster();
    g.show();
    ASSERT_TRUE(HucreyeYazarkenKal(g.Ek, 0, F_BORC, S("75")));
    messages.answer(MsgNo);
    Birak(&g, KapanisYolu::KapatmaKutusu, g.BtnKapat);
    EXPECT_DOUBLE_EQ(g.ekSatirlar[0].BORC, 75) << "the cell being typed was not taken";
    EXPECT_EQ(messages.texts(), QStringList{kIptalSorusu});
    EXPECT_TRUE(g.isVisible());
}
