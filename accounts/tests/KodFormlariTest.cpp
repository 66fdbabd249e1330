#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/codes/Bayiler.h"
#include "accounts/codes/CariGrupBr.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/codes/CariozelGrupBr.h"
#include "accounts/cards/CariKart.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/codes/IlIlceBr.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/plans/OdePlan.h"
#include "accounts/plans/OdePlanBr.h"
#include "browse/DuzenlemeModeli.h"
#include "connection/DialogRunner.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "dm/DATA1.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class KodFormlariTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.Database1 = db;
    }
    static bool sec(QTableView* v, const QAbstractItemModel* m, const QString& text)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == text) {
                v->setCurrentIndex(m->index(r, 0));
                return true;
            }
        return false;
    }
};

TEST_F(KodFormlariTest, GroupListRefusesFixedGroupsAndTheCardRenamesOthers)
{
    TFormCariGrupBr br(ctx, 1, nullptr);
    EXPECT_FALSE(br.btnSelect->isHidden());
    EXPECT_TRUE(br.btnNew->isHidden());
    ASSERT_TRUE(sec(br.dbgridbr, br.TableBr, QStringLiteral("K")));
    br.btnEditClick();
    EXPECT_EQ(messages.lastText(), SabitGrupText());
    br.btnSelectClick();
    EXPECT_EQ(br.secim.toString(), QStringLiteral("K"));

    TFormCarigrupSakla kart(ctx, QStringLiteral("Z"), QStringLiteral("Diğer"), nullptr);
    EXPECT_TRUE(kart.EditKod->isReadOnly());
    kart.EditAd->setText(QStringLiteral("Öteki"));
    kart.BtnKaydetClick();
    EXPECT_EQ(kart.result(), QDialog::Accepted);
    QString ad;
    for (const CariGrubu& g : CariGruplari(db))
        if (g.GRUP_KODU == QLatin1String("Z"))
            ad = g.GRUP_ADI;
    EXPECT_EQ(ad, QStringLiteral("Öteki"));
}

// Enter on a row of the group picker picks, as a double click does.
TEST_F(KodFormlariTest, EnterOnAGroupRowPicksIt)
{
    TFormCariGrupBr br(ctx, 1, nullptr);
    br.show();
    ASSERT_TRUE(sec(br.dbgridbr, br.TableBr, QStringLiteral("K")));
    br.dbgridbr->setFocus();
    QTest::keyClick(br.dbgridbr, Qt::Key_Return);
    EXPECT_EQ(br.secim.toString(), QStringLiteral("K"));
    EXPECT_EQ(br.result(), int(QDialog::Accepted));

    // The dealer picker likewise.
    db.exec(QStringLiteral("INSERT INTO BAYILER (BAYI_KOD, BAYI_AD, BAYI_KISA_AD) VALUES ('B1', 'Bayi Bir', 'Bir')"));
    TFormBayiler bayiler(ctx, 1, nullptr);
    bayiler.show();
    ASSERT_TRUE(sec(bayiler.cxGrid, bayiler.cxGrid->model(), QStringLiteral("B1")));
    bayiler.cxGrid->setFocus();
    QTest::keyClick(bayiler.cxGrid, Qt::Key_Return);
    EXPECT_EQ(bayiler.secilen.CariKod, QStringLiteral("B1"));
    EXPECT_EQ(bayiler.result(), int(QDialog::Accepted));
}

// The small lists (payment plans, cash boxes, account groups): Down and Up
// in the search move the list by a row, the cursor staying in the search.
TEST_F(KodFormlariTest, TheSmallListsSearchMovesTheListOnDownAndUp)
{
    for (const char* kod : {"P1", "P2", "P3"}) {
        OdePlanKaydet(db, {QLatin1String(kod), QLatin1String(kod), QStringLiteral("A")}, true);
        KasaKaydet(db, {QLatin1String(kod), QLatin1String(kod)}, true);
    }
    struct Liste {
        const char* ad;
        std::function<std::unique_ptr<SecimListesi>()> ac;
    };
    const Liste listeler[] = {
        {"plans", [this] { return std::make_unique<TFormOdePlanBr>(ctx, 1); }},
        {"cash boxes", [this] { return std::make_unique<TFormKasaBr>(ctx, 1); }},
        {"groups", [this] { return std::make_unique<TFormCariGrupBr>(ctx, 1); }},
    };
    for (const Liste& l : listeler) {
        SCOPED_TRACE(l.ad);
        const auto br = l.ac();
        br->show();
        QApplication::setActiveWindow(br.get());
        ASSERT_GE(br->TableBr->rowCount(), 3);
        br->dbgridbr->setCurrentIndex(br->TableBr->index(0, 0));
        br->EditAranan->setFocus();
        QTest::keyClick(br->EditAranan, Qt::Key_Down);
        QTest::keyClick(br->EditAranan, Qt::Key_Down);
        EXPECT_EQ(br->dbgridbr->currentIndex().row(), 2);
        QTest::keyClick(br->EditAranan, Qt::Key_Up);
        EXPECT_EQ(br->dbgridbr->currentIndex().row(), 1);
        EXPECT_EQ(QApplication::focusWidget(), br->EditAranan);
    }
}

// The plan list is searched by its code alone: one field captioned
// "&Aranan Kod" (Alt+A reaches it), no choice of column.
TEST_F(KodFormlariTest, ThePlanListsSearchIsTheCodeAlone)
{
    OdePlanKaydet(db, {QStringLiteral("K10"), QStringLiteral("On"), QStringLiteral("A")}, true);
    OdePlanKaydet(db, {QStringLiteral("P20"), QStringLiteral("Yirmi"), QStringLiteral("A")}, true);
    TFormOdePlanBr br(ctx, 1);
    br.show();
    QApplication::setActiveWindow(&br);
    QLabel* baslik = nullptr;
    for (QLabel* l : br.findChildren<QLabel*>())
        if (l->buddy() == br.EditAranan)
            baslik = l;
    ASSERT_NE(baslik, nullptr);
    EXPECT_EQ(baslik->text(), QStringLiteral("&Aranan Kod"));
    EXPECT_TRUE(br.CbArama->isHidden());
    for (QLabel* l : br.findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text() == QStringLiteral("Aramak İstenilen"));
    br.dbgridbr->setFocus();
    QTest::keyClick(&br, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), br.EditAranan);
    QTest::keyClicks(br.EditAranan, QStringLiteral("p"));
    EXPECT_EQ(br.anahtar().toString(), QStringLiteral("P20"));
}

TEST_F(KodFormlariTest, SpecialCodesFollowTheChosenListAndKeepUsedCodes)
{
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, OZEL_KOD_2) VALUES ('A', 'KURUMSAL')"));
    TFormCariozelGrupBr f(ctx, 2, nullptr);
    EXPECT_EQ(f.grupNo(), 2);
    f.EditYeniKod->setText(QStringLiteral("KURUMSAL"));
    f.BtnEkleClick();
    f.EditYeniKod->setText(QStringLiteral("KURUMSAL"));
    f.BtnEkleClick(); // a second add of the same code changes nothing
    EXPECT_EQ(CariOzelKodlari(db, 2), QStringList{QStringLiteral("KURUMSAL")});
    EXPECT_EQ(f.secili(), QStringLiteral("KURUMSAL"));
    f.BtnSilClick();
    EXPECT_EQ(messages.lastText(), OzelKodKullanilmisText());

    f.Filtre->button(1)->click();
    EXPECT_EQ(f.TableBr->rowCount(), 0);
    f.EditYeniKod->setText(QStringLiteral("KURUMSAL"));
    f.BtnEkleClick();
    // "&Sil" asks first: "Hayır" keeps the code, "Evet" deletes it.
    messages.answer(MsgNo);
    f.BtnSilClick();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Silinsin mi?"));
    EXPECT_EQ(CariOzelKodlari(db, 1), QStringList{QStringLiteral("KURUMSAL")});
    messages.answer(MsgYes);
    f.BtnSilClick();
    EXPECT_TRUE(CariOzelKodlari(db, 1).isEmpty());

    messages.answer(MsgNo);
    f.BtnGetirClick();
    EXPECT_TRUE(CariOzelKodlari(db, 1).isEmpty());
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Cari kartlara girdiğiniz Özel Kodları Listeye Eklemek istiyor musunuz?"));
}

TEST_F(KodFormlariTest, ProvincesWithTheirDistricts)
{
    // The lists a company starts with go, so that entering them is seen from the start.
    db.exec(QStringLiteral("DELETE FROM ILCE"));
    db.exec(QStringLiteral("DELETE FROM SEHIR"));
    TFormIlIlceBr f(ctx, 1, nullptr);
    EXPECT_TRUE(f.btnSelect->isHidden());
    EXPECT_TRUE(f.sehirKaydet({QStringLiteral("X"), {}, QStringLiteral("ab")}, true).has_value());
    EXPECT_EQ(f.sehirKaydet({QStringLiteral("ANKARA"), QStringLiteral("0312"), QStringLiteral("06")}, true),
              std::nullopt);
    EXPECT_TRUE(f.sehirKaydet({QStringLiteral("ANKARA"), {}, QStringLiteral("07")}, true).has_value());
    EXPECT_EQ(f.sehirKaydet({QStringLiteral("İZMİR"), QStringLiteral("0232"), QStringLiteral("35")}, true),
              std::nullopt);
    ASSERT_TRUE(sec(f.dbgridbr, f.TableBr, QStringLiteral("ANKARA")));
    f.EditIlce->setText(QStringLiteral("Çankaya"));
    f.BtnIlceEkleClick();
    EXPECT_EQ(f.QIlce->rowCount(), 1);
    ASSERT_TRUE(sec(f.dbgridbr, f.TableBr, QStringLiteral("İZMİR")));
    EXPECT_EQ(f.QIlce->rowCount(), 0);

    ASSERT_TRUE(sec(f.dbgridbr, f.TableBr, QStringLiteral("ANKARA")));
    messages.answer(MsgYes);
    f.btnDeleteClick();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Silinsin mi?"));
    EXPECT_EQ(f.TableBr->rowCount(), 1);
    EXPECT_TRUE(Ilceler(db, QStringLiteral("ANKARA")).isEmpty());
}

// A text typed over a cell of a list corrected in place (put in as typed:
// Turkish letters are no keys of the test's keyboard), left with Enter; the
// list reads itself again once the editor has closed.
void HucreyiDuzelt(QTableView* g, int row, const QString& metin)
{
    QLineEdit* e = test::HucreyeYazarkenKal(g, row, 0, QString());
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Backspace);
    e->insert(metin);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

int Satiri(const QTableView* g, const QString& metin)
{
    return int(test::KolonMetinleri(g, 0).indexOf(metin));
}

// A special code is corrected in its cell: the list and the accounts that
// carry it in that list's column take the new code (another list and its
// column keep theirs, and an account card opened before is not saved over
// the change); a code the list holds already, an empty or a too long one is
// refused with its message and changes nothing.
TEST_F(KodFormlariTest, ASpecialCodeIsCorrectedInItsCellAndOnItsAccounts)
{
    for (const char* kod : {"KURUMSL", "BİREYSEL"})
        CariOzelKodEkle(db, 2, QString::fromUtf8(kod));
    CariOzelKodEkle(db, 1, QStringLiteral("KURUMSL"));
    for (const auto& [kod, ozel1] : {std::pair{"120.001", "KURUMSL"}, std::pair{"120.002", ""}}) {
        CariKartKaydi cari = YeniCariKart(ctx);
        cari.cari[QStringLiteral("CARI_KOD")] = QString::fromUtf8(kod);
        cari.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Ayşe Yılmaz");
        cari.cari[QStringLiteral("CINSIYET")] = QStringLiteral("K");
        cari.cari[QStringLiteral("OZEL_KOD_1")] = QString::fromUtf8(ozel1);
        cari.cari[QStringLiteral("OZEL_KOD_2")] = QStringLiteral("KURUMSL");
        CariKartKaydet(db, cari, true);
    }
    const auto ozelKodlar = [this](const char* cari) {
        Query q(db, QStringLiteral("SELECT OZEL_KOD_1, OZEL_KOD_2 FROM CARI WHERE CARI_KOD=:K"));
        q.bind(QStringLiteral("K"), QString::fromUtf8(cari)).exec();
        return q.next() ? QStringList{q.str(QStringLiteral("OZEL_KOD_1")), q.str(QStringLiteral("OZEL_KOD_2"))}
                        : QStringList{};
    };
    const CariKartKaydi acik = *CariKartOku(db, QStringLiteral("120.001"));

    TFormCariozelGrupBr f(ctx, 2, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Red {
        const char* yazilan;
        QString mesaj;
    };
    for (const Red& r : {Red{"BİREYSEL", OzelKodVarText()}, Red{"", QStringLiteral("Cari Grubu boş geçilemez.")},
                         Red{"KURUMSAL MÜŞTERİLER LİSTESİ", QStringLiteral("Cari Grubu en çok 20 karakter olabilir.")}}) {
        messages.clear();
        HucreyiDuzelt(f.dbgridbr, Satiri(f.dbgridbr, QStringLiteral("KURUMSL")), QString::fromUtf8(r.yazilan));
        EXPECT_EQ(messages.texts(), QStringList{r.mesaj});
        EXPECT_EQ(CariOzelKodlari(db, 2), (QStringList{QStringLiteral("BİREYSEL"), QStringLiteral("KURUMSL")}));
        EXPECT_EQ(ozelKodlar("120.002"), (QStringList{QString(), QStringLiteral("KURUMSL")}));
    }
    messages.clear();
    HucreyiDuzelt(f.dbgridbr, Satiri(f.dbgridbr, QStringLiteral("KURUMSL")), QStringLiteral("KURUMSAL"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(CariOzelKodlari(db, 2), (QStringList{QStringLiteral("BİREYSEL"), QStringLiteral("KURUMSAL")}));
    EXPECT_EQ(CariOzelKodlari(db, 1), QStringList{QStringLiteral("KURUMSL")});
    EXPECT_EQ(ozelKodlar("120.001"), (QStringList{QStringLiteral("KURUMSL"), QStringLiteral("KURUMSAL")}));
    EXPECT_EQ(ozelKodlar("120.002"), (QStringList{QString(), QStringLiteral("KURUMSAL")}));
    EXPECT_EQ(f.secili(), QStringLiteral("KURUMSAL"));
    EXPECT_FALSE(Guard([&] { CariKartKaydet(db, acik, false); })) << "the card opened before is an older copy";
}

// A district's name is corrected in its cell; a name the province has
// already, or an empty one, is refused with its message.
TEST_F(KodFormlariTest, ADistrictIsCorrectedInItsCell)
{
    TFormIlIlceBr f(ctx, 1, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(sec(f.dbgridbr, f.TableBr, QStringLiteral("ANKARA")));
    ASSERT_GE(Satiri(f.GridIlce, QStringLiteral("Çankaya")), 0);
    for (const auto& [yazilan, mesaj] : {std::pair{"Keçiören", IlceVarText()},
                                         std::pair{"", QStringLiteral("İlçe Adı boş geçilemez.")}}) {
        messages.clear();
        HucreyiDuzelt(f.GridIlce, Satiri(f.GridIlce, QStringLiteral("Çankaya")), QString::fromUtf8(yazilan));
        EXPECT_EQ(messages.texts(), QStringList{mesaj});
    }
    const QStringList once = Ilceler(db, QStringLiteral("ANKARA"));
    messages.clear();
    HucreyiDuzelt(f.GridIlce, Satiri(f.GridIlce, QStringLiteral("Çankaya")), QStringLiteral("Çankaya Merkez"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    QStringList sonra = once;
    sonra.replaceInStrings(QStringLiteral("Çankaya"), QStringLiteral("Çankaya Merkez"));
    QStringList kayitli = Ilceler(db, QStringLiteral("ANKARA"));
    kayitli.sort();
    sonra.sort();
    EXPECT_EQ(kayitli, sonra);
    EXPECT_EQ(f.GridIlce->currentIndex().data().toString(), QStringLiteral("Çankaya Merkez"));
}

// Typing in "&Bayi Adı" goes to the first dealer shown, in the list's order,
// whose short name starts with the text (letters in any case, every
// character literal); Enter in "&Bayi Kodu" likewise by the code.
TEST_F(KodFormlariTest, TheDealerSearchLandsOnTheFirstRowShown)
{
    db.exec(QStringLiteral("INSERT INTO BAYILER (BAYI_KOD, BAYI_KISA_AD, SEHIR) VALUES "
                           "('B1', 'İZMİR OTO', 'ANKARA'), ('B2', 'İZMİR MOTOR', 'İZMİR'), "
                           "('B10', 'ADANA OTO', 'ADANA'), ('B3', 'ZEYTİN', 'BURSA')"));
    TFormBayiler f(ctx, 1, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto kod = [&f] { return f.TableBr->deger(f.cxGrid->currentIndex().row(), QStringLiteral("BAYI_KOD")); };
    struct Case {
        int siralama; // "Ad'a", "Kod'a", "Şehir'e Göre Sırala"
        bool kodla;
        const char* yazilan;
        const char* bulunan;
    };
    for (const Case c : {Case{2, false, "izm", "B1"}, Case{0, false, "izm", "B2"}, Case{0, true, "B1", "B10"},
                         Case{1, true, "B1", "B1"}, Case{2, false, "_", "B2"}}) {
        SCOPED_TRACE(c.yazilan);
        f.RgSirala->button(c.siralama)->click();
        f.cxGrid->setCurrentIndex(f.TableBr->index(f.TableBr->rowCount() - 1, 0));
        QLineEdit* e = c.kodla ? f.EditBayiKodu : f.EditBayiAdi;
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, QString::fromUtf8(c.yazilan));
        if (c.kodla)
            QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(kod().toString(), QString::fromUtf8(c.bulunan)) << c.siralama;
    }
}

// "Ad'a Göre Sırala" and "Şehir'e Göre Sırala" list the dealers in the
// Turkish alphabet: Ç after C, Ü after U, ı and I before i and İ, a small
// letter beside its capital, not after Z.
TEST_F(KodFormlariTest, TheDealerListOrdersNamesAndCitiesInTheTurkishAlphabet)
{
    db.exec(QStringLiteral("INSERT INTO BAYILER (BAYI_KOD, BAYI_KISA_AD, SEHIR) VALUES "
                           "('B1', 'İNCE', 'İZMİR'), ('B2', 'IŞIK', 'ISPARTA'), ('B3', 'ÇINAR', 'ÇORUM'), "
                           "('B4', 'CEYLAN', 'BURSA'), ('B5', 'ÜNAL', 'ÜSKÜDAR'), ('B6', 'UYSAL', 'UŞAK'), "
                           "('B7', 'VURAL', 'VAN'), ('B8', 'HAKAN', 'HATAY'), ('B9', 'ZEKİ', 'ZONGULDAK'), "
                           "('B10', 'DOĞAN', 'DENİZLİ'), ('B11', 'ılık', 'ığdır'), ('B12', 'irmak', 'istanbul')"));
    TFormBayiler f(ctx, 1, nullptr);
    f.show();
    struct Case {
        int siralama; // "Ad'a", "Kod'a", "Şehir'e Göre Sırala"
        const char* kodlar;
    };
    for (const Case c : {Case{0, "B4 B3 B10 B8 B11 B2 B1 B12 B6 B5 B7 B9"},
                         Case{2, "B4 B3 B10 B8 B11 B2 B12 B1 B6 B5 B7 B9"},
                         Case{1, "B1 B10 B11 B12 B2 B3 B4 B5 B6 B7 B8 B9"}}) {
        SCOPED_TRACE(c.siralama);
        f.RgSirala->button(c.siralama)->click();
        QStringList okunan;
        for (int r = 0; r < f.TableBr->rowCount(); ++r)
            okunan << f.TableBr->deger(r, QStringLiteral("BAYI_KOD")).toString();
        EXPECT_EQ(okunan.join(QLatin1Char(' ')), QString::fromUtf8(c.kodlar));
    }
}

// The data module's district list follows the province: opened on the first
// province, read again when another is chosen or the provinces are renewed.
TEST_F(KodFormlariTest, TheDistrictListFollowsTheChosenProvince)
{
    SehirKaydet(db, {QStringLiteral("AAA İLİ"), QStringLiteral("0111"), QStringLiteral("97")});
    SehirKaydet(db, {QStringLiteral("AAB İLİ"), QStringLiteral("0112"), QStringLiteral("98")});
    IlceEkle(db, QStringLiteral("97"), QStringLiteral("MERKEZ"));
    IlceEkle(db, QStringLiteral("97"), QStringLiteral("ÇARŞI"));
    IlceEkle(db, QStringLiteral("98"), QStringLiteral("LİMAN"));
    TDM1 dm(ctx, {}, {});
    const auto ilceler = [&] {
        QStringList out;
        const int k = dm.QSemt->columnOf(QStringLiteral("ILCE_ADI"));
        for (int r = 0; r < dm.QSemt->rowCount(); ++r)
            out << dm.QSemt->data(dm.QSemt->index(r, k)).toString();
        out.sort();
        return out;
    };
    dm.TanimlariYenile(QStringLiteral("SEHIR"));
    const int k = dm.QSehir->columnOf(QStringLiteral("SEHIR"));
    ASSERT_GE(k, 0);
    QStringList ilk = Ilceler(db, dm.QSehir->data(dm.QSehir->index(0, k)).toString());
    ilk.sort();
    EXPECT_EQ(ilceler(), ilk) << "the first province's";
    dm.SehirSec(QStringLiteral("AAA İLİ"));
    EXPECT_EQ(ilceler(), (QStringList{QStringLiteral("MERKEZ"), QStringLiteral("ÇARŞI")}));
    dm.SehirSec(QStringLiteral("AAB İLİ"));
    EXPECT_EQ(ilceler(), QStringList{QStringLiteral("LİMAN")});
}

// A special code and a province added through their windows, opened as the
// main window opens them, are offered by an account card opened afterwards;
// closing each window reads the data module's shared list again.
TEST_F(KodFormlariTest, CodesAddedInTheirWindowsAreOfferedWithoutARestart)
{
    accounts::RegisterEntryPoints();
    TDM1 dm(ctx, {}, {});
    dm.TanimlariYenile(QString());
    const int kodlar = dm.QCariozel->rowCount();
    const int iller = dm.QSehir->rowCount();
    const ModalRunner once = SetModalRunner([](QDialog& d) {
        if (auto* f = qobject_cast<TFormCariozelGrupBr*>(&d)) {
            f->EditYeniKod->setText(QStringLiteral("FİLO-2026"));
            f->BtnEkle->click();
            f->BtnKapat->click();
        } else if (auto* f = qobject_cast<TFormIlIlceBr*>(&d)) {
            EXPECT_EQ(f->sehirKaydet({QStringLiteral("GİRNE"), QStringLiteral("0392"), QStringLiteral("99")}, true),
                      std::nullopt);
            f->reject();
        }
        return d.result();
    });
    OpenRequest r;
    r.ctx = &ctx;
    r.mode = 1;
    r.target = QLatin1String(entry::CariOzelGrupAc);
    Targets().routine(r.target)(r);
    EXPECT_EQ(dm.QCariozel->rowCount(), kodlar + 1) << "the shared list is read again on closing";
    EXPECT_EQ(dm.QSehir->rowCount(), iller);
    r.target = QLatin1String(entry::IlIlceSec);
    Targets().routine(r.target)(r);
    EXPECT_EQ(dm.QSehir->rowCount(), iller + 1);
    SetModalRunner(once);
    Targets().clear();

    TFormCariSakla kart(ctx, QString(), 1, nullptr);
    auto* ozel = kart.findChild<QComboBox*>(QStringLiteral("OZEL_KOD_1"));
    auto* il = kart.findChild<QComboBox*>(QStringLiteral("ILI"));
    ASSERT_NE(ozel, nullptr);
    ASSERT_NE(il, nullptr);
    EXPECT_GE(ozel->findText(QStringLiteral("FİLO-2026")), 0);
    EXPECT_GE(il->findText(QStringLiteral("GİRNE")), 0);
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
}

// The provinces' list opened from the main window has its rows typed in the
// grid, through the province card's own save and delete: a changed area code
// is saved with Enter, a save over a copy another window saved meanwhile is
// refused and keeps what was typed, leaving that row asks, "Yeni" adds a
// province in the grid, and a province an account's address names is not
// deleted while a free one is.
TEST_F(KodFormlariTest, ProvinceListFromTheMainWindowEditsItsRowsInTheGrid)
{
    accounts::RegisterEntryPoints();
    CariKartKaydi cari = YeniCariKart(ctx);
    cari.cari[QStringLiteral("CARI_KOD")] = QStringLiteral("120.001");
    cari.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Ayşe Yılmaz");
    cari.cari[QStringLiteral("ILI")] = QStringLiteral("BURSA");
    cari.cari[QStringLiteral("CINSIYET")] = QStringLiteral("K");
    CariKartKaydet(db, cari, true);

    const auto satir = [](TFormIlIlceBr* f, const QString& sehir) {
        const QAbstractItemModel* m = f->dbgridbr->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == sehir)
                return r;
        return -1;
    };
    const auto tikla = [](TFormIlIlceBr* f, int row, int column) {
        const QModelIndex i = f->dbgridbr->model()->index(row, column);
        f->dbgridbr->scrollTo(i);
        QTest::mouseClick(f->dbgridbr->viewport(), Qt::LeftButton, {}, f->dbgridbr->visualRect(i).center());
    };
    const auto hucreyeYaz = [](TFormIlIlceBr* f, const QString& metin) { test::AcikHucreyeYaz(f->dbgridbr, metin); };
    const auto alanKodu = [this](const QString& sehir) { return SehirOku(db, sehir).value_or(Sehir{}).ALANKODU; };

    bool acildi = false;
    const auto adimlar = [&](TFormIlIlceBr* f) {
        acildi = true;
        ASSERT_TRUE(f->editable);
        // A changed area code, saved with Enter.
        tikla(f, satir(f, QStringLiteral("ANKARA")), 1);
        QTest::keyClick(f->dbgridbr, Qt::Key_F2);
        hucreyeYaz(f, QStringLiteral("0311"));
        EXPECT_EQ(alanKodu(QStringLiteral("ANKARA")), QStringLiteral("0312")) << "nothing stored before the save";
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(alanKodu(QStringLiteral("ANKARA")), QStringLiteral("0311"));
        EXPECT_EQ(f->currentValue(QStringLiteral("SEHIR")).toString(), QStringLiteral("ANKARA"));
        const QModelIndex ad = f->dbgridbr->model()->index(f->dbgridbr->currentIndex().row(), 0);
        EXPECT_FALSE(f->dbgridbr->model()->flags(ad) & Qt::ItemIsEditable) << "a stored province keeps its name";

        // Another window saves İzmir after this one started changing it.
        tikla(f, satir(f, QStringLiteral("İZMİR")), 1);
        QTest::keyClick(f->dbgridbr, Qt::Key_F2);
        hucreyeYaz(f, QStringLiteral("0999"));
        Sehir baska = *SehirOku(db, QStringLiteral("İZMİR"));
        baska.ALANKODU = QStringLiteral("0233");
        SehirKaydet(db, baska);
        QApplication::processEvents(); // the list reads itself again after that save
        messages.clear();
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{KayitEskiKopyaMesaji()});
        EXPECT_EQ(f->dbgridbr->model()->index(f->dbgridbr->currentIndex().row(), 1).data().toString(),
                  QStringLiteral("0999")) << "what was typed stays";
        EXPECT_EQ(alanKodu(QStringLiteral("İZMİR")), QStringLiteral("0233"));
        // Leaving the row asks; "Vazgeç" stays, "Hayır" drops what was typed.
        messages.clear();
        messages.answer(MsgCancel);
        tikla(f, satir(f, QStringLiteral("ANKARA")), 1);
        EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
        EXPECT_EQ(f->currentValue(QStringLiteral("SEHIR")).toString(), QStringLiteral("İZMİR"));
        messages.clear();
        messages.answer(MsgNo);
        tikla(f, satir(f, QStringLiteral("ANKARA")), 1);
        EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
        EXPECT_EQ(f->currentValue(QStringLiteral("SEHIR")).toString(), QStringLiteral("ANKARA"));
        EXPECT_EQ(f->dbgridbr->model()->index(satir(f, QStringLiteral("İZMİR")), 1).data().toString(),
                  QStringLiteral("0233"));

        // "Yeni" adds a province in the grid.
        messages.clear();
        f->btnNew->click();
        const int yeni = f->duzenlemeModeli()->yeniSatir();
        ASSERT_GE(yeni, 0);
        hucreyeYaz(f, QStringLiteral("LEFKOSA"));
        tikla(f, yeni, 2);
        QTest::keyClick(f->dbgridbr, Qt::Key_F2);
        hucreyeYaz(f, QStringLiteral("99"));
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
        const std::optional<Sehir> eklenen = SehirOku(db, QStringLiteral("LEFKOSA"));
        ASSERT_TRUE(eklenen);
        EXPECT_EQ(eklenen->PLAKA, QStringLiteral("99"));

        // Deletes: one an account names is refused, a free one goes.
        tikla(f, satir(f, QStringLiteral("BURSA")), 1);
        messages.clear();
        messages.answer(MsgYes);
        f->btnDelete->click();
        EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Kayıt Silinsin mi?"), SehirKullanilmisText()}));
        EXPECT_TRUE(SehirOku(db, QStringLiteral("BURSA")));
        tikla(f, satir(f, QStringLiteral("LEFKOSA")), 1);
        messages.clear();
        messages.answer(MsgYes);
        QTest::keyClick(f->dbgridbr, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
        EXPECT_FALSE(SehirOku(db, QStringLiteral("LEFKOSA")));
    };
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<TFormIlIlceBr*>(w))
            adimlar(f);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
    });
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    main.triggerCommand(QStringLiteral("IlIlceTanimlari1"));
    EXPECT_TRUE(acildi);
}

TEST(AccountsEntry, CodeListsAreMainWindowOpeners)
{
    accounts::RegisterEntryPoints();
    for (const char* ad : {entry::CariGrupSec, entry::CariOzelGrupAc, entry::IlIlceSec, entry::CariSec})
        EXPECT_TRUE(Targets().isRegistered(QLatin1String(ad))) << ad;
}

} // namespace
