#include "PlanFixture.h"
#include "../../common/tests/BaslikTiklama.h"

#include "connection/DialogRunner.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "sql/SqlHelpers.h"
#include "controls/KartDiyalogu.h"
#include "db/KayitSurumu.h"
#include "personnel/PersonBr.h"
#include "testsupport/KapanisSupport.h"
#include "util/Utf8.h"
#include "workshop/planning/Randevu.h"
#include "workshop/planning/forms/Gantt.h"
#include "workshop/planning/forms/RandevuKayit.h"
#include "workshop/planning/forms/StolPerson.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/forms/AracGecmisi.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace tornaly::test {
namespace {
using namespace workshop;
using text::S;

class RandevuTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        db.exec(S("UPDATE ARAC SET TRF_CIKIS_TRH = :T"), {{S("T"), QDateTime(QDate(2022, 4, 1), QTime(0, 0))}});
    }
    static TFormIsEmri* acikKart()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* k = qobject_cast<TFormIsEmri*>(w); k && k->isVisible())
                return k;
        return nullptr;
    }
    // "Sakla" on the card with a type and a km, as the adviser fills them.
    void kartiSakla(TFormIsEmri* kart)
    {
        kart->CbTip->setCurrentIndex(kart->CbTip->findData(S("A")));
        kart->EdKm->setText(S("12.500"));
        kart->BtnSakla->click();
        EXPECT_FALSE(kart->Kart.giriste()) << messages.texts().join(S(" | ")).toStdString();
    }

    void TearDown() override
    {
        SetModalRunner({});
        QList<QPointer<QWidget>> kartlar;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormIsEmri*>(w))
                kartlar << w;
        for (const QPointer<QWidget>& w : kartlar)
            delete w.data();
        PlanTest::TearDown();
    }
    // A new appointment of 15.03.2026 09:30 (for the customer named, where
    // one is) begun on the form shown, with one line added on the plan's page
    // or the instructions', as the clerk begins it.
    void satirliYeniRandevu(TFormRandevu& f, bool plan, const QString& musteri = {})
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.BtnYeni->click();
        f.DtRanTarih->setDate(QDate(2026, 3, 15));
        f.EdRanSaat->setText(S("09:30"));
        if (!musteri.isEmpty())
            f.EdCariAd->setText(musteri);
        f.Sayfalar->setCurrentIndex(plan ? 1 : 0);
        (plan ? f.BtnPlanEkle : f.BtnTalimatEkle)->click();
        ASSERT_EQ((plan ? f.GridPlan : f.GridTalimat)->rowCount(), 1) << messages.lastText().toStdString();
    }
    // A stored appointment of the day with its plan lines (stall, person, start, hours).
    double randevu(const QDate& gun, const QTime& saat, const QList<std::tuple<QString, QString, QDateTime, int>>& plan = {})
    {
        Randevu r = RandevuYeni(db);
        r.row[S("RAN_TARIH")] = QDateTime(gun, QTime(0, 0));
        r.row[S("RAN_SAAT")] = SaatDegeri(saat);
        r.row[S("PLAKA")] = S("34AB12");
        r.row[S("SASE")] = S("VF1AAA11111111111");
        for (const auto& [stol, kisi, bas, saatSayisi] : plan) {
            RandevuPlanSatiri& p = PlanSatiriEkle(r);
            p.STALL = stol;
            p.PER_KOD = kisi;
            p.BAS_TRH = bas;
            p.SURE_SA = QTime(saatSayisi, 0);
        }
        RandevuKaydet(db, r);
        return r.ranNo();
    }
};

TEST_F(RandevuTest, SaveChecksAndTotals)
{
    struct Case {
        const char* ad;
        QString sase, plaka;
        QString mesaj;
    };
    const QList<Case> cases{
        {"16-character chassis", S("VF1AAA1111111111"), S("34AB12"), S("Şase 17 hane olmalı!")},
        {"chassis with a blank", S("VF1AAA 1111111111"), S("34AB12"), S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız.")},
        {"lower-case chassis", S("vf1aaa11111111111"), S("34AB12"), S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız.")},
        {"plate with a blank", S("VF1AAA11111111111"), S("34 AB 12"), S("PLAKA da Hatalı yada Boşluklu Karakter kullandınız.")},
        {"empty chassis is accepted", QString(), S("34AB12"), QString()},
    };
    for (const Case& c : cases) {
        Randevu r = RandevuYeni(db);
        r.row[S("SASE")] = c.sase;
        r.row[S("PLAKA")] = c.plaka;
        messages.clear();
        EXPECT_EQ(Guard([&] { RandevuKaydet(db, r); }), c.mesaj.isEmpty()) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}), c.mesaj.isEmpty() ? 1 : 0)
            << c.ad;
    }
    // Two instructions of 1.5 and 2 hours make 3.5.
    Randevu r = RandevuYeni(db);
    TalimatEkle(r).SURE = 1.5;
    TalimatEkle(r).SURE = 2;
    EXPECT_EQ(r.talimatlar[1].SIRA_NO, 2);
    RandevuKaydet(db, r);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TOPLAM_SURE FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}).toDouble(), 3.5);
    // The same number again is the save error.
    Randevu ikinci = RandevuAc(db, r.ranNo());
    ikinci.yeni = true;
    EXPECT_FALSE(Guard([&] { RandevuKaydet(db, ikinci); }));
    EXPECT_EQ(messages.lastText(), S("Kayıt Hatası : Aynı randevu no yada Eksik bilgi var!"));
}

// Two workstations open the same appointment: the second save, from the copy
// read before the first was stored, is refused and stores nothing; the first
// copy saves again; a save of an appointment deleted meanwhile is refused.
TEST_F(RandevuTest, ASaveOverAnOlderCopyOfTheAppointmentIsRefused)
{
    const double no = randevu(QDate(2026, 3, 15), QTime(9, 0));
    Randevu a = RandevuAc(db, no);
    Randevu b = RandevuAc(db, no);
    a.row[S("TELEFON")] = S("111");
    TalimatEkle(a).TALIMAT = S("YAĞ DEĞİŞİMİ");
    RandevuKaydet(db, a);
    b.row[S("TELEFON")] = S("222");
    EXPECT_FALSE(Guard([&] { RandevuKaydet(db, b); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(scalar(S("SELECT TELEFON FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no}}).toString(), S("111"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANDET WHERE RAN_NO = :N"), {{S("N"), no}}), 1) << "the first copy's line stays";
    a.row[S("TELEFON")] = S("333");
    EXPECT_TRUE(Guard([&] { RandevuKaydet(db, a); })) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(S("SELECT TELEFON FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no}}).toString(), S("333"));
    RandevuSil(db, no);
    EXPECT_FALSE(Guard([&] { RandevuKaydet(db, a); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no}}), 0);
}

// A plan line's start typed into its cell is read as the date fields read a
// date, with or without leading zeros, and the hour with or without its own;
// one that does not read is refused and the line keeps its start.
TEST_F(RandevuTest, APlanStartTypedWithoutLeadingZerosIsTaken)
{
    TFormRandevu f(ctx);
    ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true));
    struct Case {
        const char* yazilan;
        QDateTime baslangic;
        const char* mesaj;
    };
    const Case cases[] = {
        {"16.03.2026 09:30", {{2026, 3, 16}, {9, 30}}, nullptr},
        {"17.3.2026 9:15", {{2026, 3, 17}, {9, 15}}, nullptr},
        {"18.3.2026 10:05", {{2026, 3, 18}, {10, 5}}, nullptr},
        {"31.4.2026 9:00", {{2026, 3, 18}, {10, 5}}, "Başlangıç gg.aa.yyyy ss:dd olarak yazılmalı!"},
    };
    for (const Case& c : cases) {
        messages.clear();
        f.GridPlan->item(0, 0)->setText(S(c.yazilan));
        EXPECT_EQ(f.R.plan[0].BAS_TRH, c.baslangic) << c.yazilan;
        EXPECT_EQ(messages.lastText(), c.mesaj ? S(c.mesaj) : QString()) << c.yazilan;
    }
}

// A start or a duration typed into a plan cell that does not read is refused
// with its message and stays in the cell as typed, also when another cell of
// the plan is changed; the save is refused on it and writes nothing until it
// is corrected.
TEST_F(RandevuTest, ARefusedPlanCellKeepsWhatWasTyped)
{
    struct Case {
        int kolon;
        const char* yazilan;
        const char* duzgun;
        const char* mesaj;
    };
    const Case cases[] = {{0, "31.4.2026 9:00", "16.3.2026 9:00", "Başlangıç gg.aa.yyyy ss:dd olarak yazılmalı!"},
                          {1, "1:75", "01:30", "Saat ss:dd olarak yazılmalı!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        TFormRandevu f(ctx);
        ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true, S("PLAN MÜŞTERİ")));
        const RandevuPlanSatiri once = f.R.plan[0];
        // Types into the cell's editor and leaves it with Enter, as the clerk does.
        const auto yaz = [&](int kolon, const QString& metin) { hucreyeYaz(f.GridPlan, 0, kolon, metin); };
        messages.clear();
        yaz(c.kolon, S(c.yazilan));
        EXPECT_EQ(messages.lastText(), S(c.mesaj));
        EXPECT_EQ(f.GridPlan->item(0, c.kolon)->text(), S(c.yazilan));
        EXPECT_EQ(f.R.plan[0].BAS_TRH, once.BAS_TRH);
        EXPECT_EQ(f.R.plan[0].SURE_SA, once.SURE_SA);
        messages.clear();
        yaz(6, S("ARA NOT"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(f.GridPlan->item(0, c.kolon)->text(), S(c.yazilan)) << "another cell's change keeps it";
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), S(c.mesaj));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE CARI_AD = 'PLAN MÜŞTERİ'")), 0);
        EXPECT_EQ(f.GridPlan->currentRow(), 0);
        EXPECT_EQ(f.GridPlan->currentColumn(), c.kolon);
        EXPECT_EQ(f.GridPlan->item(0, c.kolon)->text(), S(c.yazilan));
        messages.clear();
        yaz(c.kolon, S(c.duzgun));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        f.BtnKaydet->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE CARI_AD = 'PLAN MÜŞTERİ'")), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANPLAN d JOIN RANMAST m ON m.RAN_NO = d.RAN_NO "
                          "WHERE m.CARI_AD = 'PLAN MÜŞTERİ' AND d.ACIKLAMA = 'ARA NOT'")),
                  1);
        RandevuSil(db, f.R.ranNo());
    }
}

// A duration typed into an instruction's "Tah.Süre" that does not read is
// refused with its message and stays in the cell as typed, also when another
// cell of the line is changed; the save is refused on it and writes nothing
// until it is corrected.
TEST_F(RandevuTest, ARefusedInstructionDurationKeepsWhatWasTyped)
{
    TFormRandevu f(ctx);
    ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, false, S("TALİMAT MÜŞTERİ")));
    const double once = f.R.talimatlar[0].SURE;
    // Types into the cell's editor and leaves it with Enter, as the clerk does.
    const auto yaz = [&](int kolon, const QString& metin) { hucreyeYaz(f.GridTalimat, 0, kolon, metin); };
    const QString mesaj = S("Tahmini süre sayı olmalı!");
    messages.clear();
    yaz(2, S("iki saat"));
    EXPECT_EQ(messages.lastText(), mesaj);
    EXPECT_EQ(f.GridTalimat->item(0, 2)->text(), S("iki saat"));
    EXPECT_EQ(f.R.talimatlar[0].SURE, once);
    messages.clear();
    yaz(1, S("FREN KONTROLÜ"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f.GridTalimat->item(0, 2)->text(), S("iki saat")) << "another cell's change keeps it";
    messages.clear();
    f.Sayfalar->setCurrentIndex(1);
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), mesaj);
    EXPECT_TRUE(f.Duzenleniyor);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE CARI_AD = 'TALİMAT MÜŞTERİ'")), 0);
    EXPECT_EQ(f.Sayfalar->currentIndex(), 0);
    EXPECT_EQ(f.GridTalimat->currentRow(), 0);
    EXPECT_EQ(f.GridTalimat->currentColumn(), 2);
    EXPECT_EQ(f.GridTalimat->item(0, 2)->text(), S("iki saat"));
    messages.clear();
    yaz(2, S("2,5"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    f.BtnKaydet->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANDET d JOIN RANMAST m ON m.RAN_NO = d.RAN_NO "
                      "WHERE m.CARI_AD = 'TALİMAT MÜŞTERİ' AND d.TALIMAT = 'FREN KONTROLÜ' AND d.SURE = 2.5")),
              1);
    RandevuSil(db, f.R.ranNo());
}

// The text cells of the instructions and of the plan take no more than their
// columns hold: typed on, the rest is not taken, so leaving the cell cuts
// nothing the clerk saw, and the save stores the text as shown.
TEST_F(RandevuTest, TheLinesTextCellsTakeNoMoreThanTheirColumnsHold)
{
    struct Case {
        const char* yer;
        bool plan;     // a plan line, else an instruction
        int kolon;
        int uzunluk;   // what the column holds
        const char* sorgu; // the line stored with the text as shown (:T)
    };
    const Case cases[] = {
        {"Talimat", false, 1, 40, "SELECT COUNT(*) FROM RANDET WHERE RAN_NO = :N AND TALIMAT = :T"},
        {"Personel", false, 3, 11, "SELECT COUNT(*) FROM RANDET WHERE RAN_NO = :N AND PER_KOD = :T"},
        {"Stol", true, 4, 4, "SELECT COUNT(*) FROM RANPLAN WHERE RAN_NO = :N AND STALL = :T"},
        {"Açıklama", true, 6, 100, "SELECT COUNT(*) FROM RANPLAN WHERE RAN_NO = :N AND ACIKLAMA = :T"},
    };
    addStall(S("XXXX")); // the stall the over-long text names once held to its column
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yer);
        TFormRandevu f(ctx);
        ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, c.plan, S("UZUN METİN")));
        QTableWidget* g = c.plan ? f.GridPlan : f.GridTalimat;
        const QRect hucre = g->visualItemRect(g->item(0, c.kolon));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        const QString yazilan = QString(c.uzunluk + 5, QLatin1Char('X'));
        QTest::keyClicks(ed, yazilan);
        const QString alinan = yazilan.left(c.uzunluk);
        EXPECT_EQ(ed->text(), alinan) << "the rest typed is not taken";
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g->item(0, c.kolon)->text(), alinan);
        messages.clear();
        f.BtnKaydet->click();
        ASSERT_FALSE(f.Duzenleniyor) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(count(S(c.sorgu), {{S("N"), f.R.ranNo()}, {S("T"), alinan}}), 1);
        RandevuSil(db, f.R.ranNo());
    }
}

// The plan's workshop and state columns offer their words in a drop-down and
// store the first letter; the person column offers the service personnel by
// name and stores the code. The instructions' person button picks from the
// personnel list for the current line.
TEST_F(RandevuTest, ThePlanOffersItsWordsAndServicePeopleAndAnInstructionPicksItsPerson)
{
    insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("B1")}, {S("ISCI_ADI"), S("AYLA BÜRO")}, {S("GRUBU"), S("B")}});
    TFormRandevu f(ctx);
    f.show();
    f.BtnYeni->click();
    f.DtRanTarih->setDate(QDate(2026, 3, 15));
    f.EdRanSaat->setText(S("09:30"));
    f.Sayfalar->setCurrentIndex(1);
    f.BtnPlanEkle->click();
    ASSERT_EQ(f.GridPlan->rowCount(), 1);
    // Opens the cell's drop-down with a double click, walks `asagi` rows down
    // and takes the choice with Enter.
    QApplication::setActiveWindow(&f);
    const auto sec = [&](int kolon, int asagi) -> QStringList {
        const QRect hucre = f.GridPlan->visualItemRect(f.GridPlan->item(0, kolon));
        QTest::mouseClick(f.GridPlan->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(f.GridPlan->viewport(), Qt::LeftButton, {}, hucre.center());
        auto* cb = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!cb)
            return {};
        QStringList l;
        for (int i = 0; i < cb->count(); ++i)
            l << cb->itemText(i);
        for (int i = 0; i < asagi; ++i)
            QTest::keyClick(cb, Qt::Key_Down);
        QTest::keyClick(cb, Qt::Key_Return);
        // The grid hands the choice over and drops the editor on its next turn.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return l;
    };
    EXPECT_EQ(sec(3, 1), (QStringList{S("Mekanik"), S("Kaporta/Boya"), S("Dış İşçilik")}));
    EXPECT_EQ(f.R.plan[0].ATELYE, S("K"));
    EXPECT_EQ(f.GridPlan->item(0, 3)->text(), S("Kaporta/Boya"));
    EXPECT_EQ(sec(7, 2), (QStringList{S("Yeni"), S("Başlandı"), S("Tamam")}));
    EXPECT_EQ(f.R.plan[0].DURUM, S("T"));
    const QStringList kisiler = sec(5, 3);
    EXPECT_EQ(kisiler, (QStringList{QString(), S("ALİ FORMEN"), S("BORA ÇIRAK"), S("CEM USTA"), S("ZEKİ MÜDÜR")}))
        << "the service personnel only";
    EXPECT_EQ(f.R.plan[0].PER_KOD, S("U1"));
    EXPECT_EQ(f.GridPlan->item(0, 5)->text(), S("CEM USTA"));

    f.Sayfalar->setCurrentIndex(0);
    f.BtnTalimatEkle->click();
    ctx.AktifKullanici.personel = S("Y");
    SetModalRunner([](QDialog& d) {
        auto* br = qobject_cast<TFormPersonBr*>(&d);
        if (!br)
            return int(QDialog::Rejected);
        br->show();
        QTest::keyClicks(br->EditKod, S("C1"));
        br->btnSelect->click();
        return br->result();
    });
    f.BtnTalimatPersonel->click();
    SetModalRunner({});
    EXPECT_EQ(f.GridTalimat->item(0, 3)->text(), S("C1"));
    f.BtnKaydet->click();
    ASSERT_FALSE(f.Duzenleniyor) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.R.ranNo();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANPLAN WHERE RAN_NO = :N AND ATELYE = 'K' AND DURUM = 'T' AND PER_KOD = 'U1'"),
                    {{S("N"), no}}),
              1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANDET WHERE RAN_NO = :N AND PER_KOD = 'C1'"), {{S("N"), no}}), 1);
}

// A stall typed into a plan line's "Stol" is upper-cased the Turkish way and
// held to the four letters of its column after that; the save stores it so.
TEST_F(RandevuTest, ThePlansStallCellUpperCasesTheTurkishWayWithinItsColumn)
{
    const QList<std::pair<QString, QString>> cases{{S("işçi"), S("İŞÇİ")}, {S("ßiş1"), S("SSİŞ")}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        addStall(stored);
        TFormRandevu f(ctx);
        ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true));
        hucreyeYaz(f.GridPlan, 0, 4, typed);
        EXPECT_EQ(f.R.plan[0].STALL, stored);
        EXPECT_EQ(f.GridPlan->item(0, 4)->text(), stored);
        messages.clear();
        f.BtnKaydet->click();
        ASSERT_FALSE(f.Duzenleniyor) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANPLAN WHERE RAN_NO = :N AND STALL = :K"),
                        {{S("N"), f.R.ranNo()}, {S("K"), stored}}),
                  1);
        RandevuSil(db, f.R.ranNo());
    }
}

// The plan's person cell stores the code of the service person picked or
// typed there, by code or by name in any case; a text naming no service
// person is refused naming the cell, stays in the cell as typed, and the save
// is refused on it, storing nothing, until it is corrected.
TEST_F(RandevuTest, ThePlansPersonCellStoresTheCodeOfThePersonTypedOrRefusesTheText)
{
    insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("B1")}, {S("ISCI_ADI"), S("AYLA BÜRO")}, {S("GRUBU"), S("B")}});
    TFormRandevu f(ctx);
    ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true, S("KİŞİ MÜŞTERİ")));
    const auto yaz = [&](const QString& metin) { hucreyeYaz(f.GridPlan, 0, 5, metin); };
    struct Case {
        const char* yazilan;
        const char* kod;      // the line's person afterwards
        const char* gosterilen; // what the cell shows
        bool reddedilir;
    };
    const Case cases[] = {
        {"bora çırak", "C1", "BORA ÇIRAK", false},
        {"U1", "U1", "CEM USTA", false},
        {"zeki müdür", "M1", "ZEKİ MÜDÜR", false},
        {"AYLA BÜRO", "M1", "AYLA BÜRO", true}, // a person, not of the service
        {"HİÇ KİMSE", "M1", "HİÇ KİMSE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        messages.clear();
        yaz(S(c.yazilan));
        const QString mesaj = S("Personel: \"%1\" kodlu ya da adlı personel yok!").arg(S(c.yazilan));
        EXPECT_EQ(messages.lastText(), c.reddedilir ? mesaj : QString());
        EXPECT_EQ(f.R.plan[0].PER_KOD, S(c.kod));
        EXPECT_EQ(f.GridPlan->item(0, 5)->text(), S(c.gosterilen));
        if (!c.reddedilir)
            continue;
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), mesaj);
        EXPECT_TRUE(f.Duzenleniyor);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE CARI_AD = 'KİŞİ MÜŞTERİ'")), 0);
        EXPECT_EQ(f.GridPlan->currentColumn(), 5);
        EXPECT_EQ(f.GridPlan->item(0, 5)->text(), S(c.yazilan));
    }
    messages.clear();
    yaz(S("Cem Usta"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    f.BtnKaydet->click();
    ASSERT_FALSE(f.Duzenleniyor) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANPLAN d JOIN RANMAST m ON m.RAN_NO = d.RAN_NO "
                      "WHERE m.CARI_AD = 'KİŞİ MÜŞTERİ' AND d.PER_KOD = 'U1'")),
              1);
    RandevuSil(db, f.R.ranNo());
}

// The appointment's time is typed into its mask: a time of day is stored,
// an empty field stores none, anything else is refused with a message and
// nothing is written.
TEST_F(RandevuTest, ATypedTimeThatIsNoTimeOfDayIsRefused)
{
    struct Case {
        const char* yazilan;
        bool saklanir;
        QTime saat;
    };
    const Case cases[] = {{"2570", false, {}}, {"0975", false, {}}, {"0930", true, QTime(9, 30)}, {"", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        TFormRandevu f(ctx);
        f.show();
        f.BtnYeni->click();
        f.EdRanSaat->setFocus();
        f.EdRanSaat->selectAll();
        QTest::keyClick(f.EdRanSaat, Qt::Key_Delete);
        f.EdRanSaat->setCursorPosition(0);
        QTest::keyClicks(f.EdRanSaat, S(c.yazilan));
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_EQ(f.Duzenleniyor, !c.saklanir);
        EXPECT_EQ(messages.lastText(), c.saklanir ? QString() : S("Saat ss:dd olarak yazılmalı!"));
        const QVariantMap r = ReadRow(db, S("SELECT RAN_SAAT FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), f.R.ranNo()}});
        EXPECT_EQ(r.isEmpty(), !c.saklanir);
        if (c.saklanir) {
            EXPECT_EQ(SaatKismi(r.value(S("RAN_SAAT"))), c.saat);
        }
        f.BtnIptal->click();
    }
    // The model year takes digits only.
    TFormRandevu f(ctx);
    f.show();
    f.BtnYeni->click();
    f.EdModelYil->setFocus();
    QTest::keyClicks(f.EdModelYil, S("2a0x2"));
    EXPECT_EQ(f.EdModelYil->text(), S("202"));
}

TEST_F(RandevuTest, NumbersAndTheDaysSequence)
{
    const double ilk = RandevuYeni(db).ranNo();
    // A started and dropped appointment still uses its number.
    EXPECT_EQ(RandevuYeni(db).ranNo(), ilk + 1);
    const QDate gun(2026, 3, 15);
    const double a = randevu(gun, QTime(9, 0));
    randevu(gun, QTime(10, 0));
    randevu(gun.addDays(1), QTime(10, 0));
    EXPECT_EQ(RandevuSiraNo(db, gun), 3);
    RandevuSil(db, a);
    EXPECT_EQ(RandevuSiraNo(db, gun), 2) << "the day's count plus one";
}

TEST_F(RandevuTest, PlanLinesStartAtTheAppointmentAndLastAnHour)
{
    Randevu r = RandevuYeni(db);
    EXPECT_FALSE(Guard([&] { PlanSatiriEkle(r); }));
    EXPECT_EQ(messages.lastText(), S("Randevu tarih ve saati giriniz!"));
    EXPECT_TRUE(r.plan.isEmpty());
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    r.row[S("RAN_SAAT")] = SaatDegeri(QTime(9, 30));
    const RandevuPlanSatiri p = PlanSatiriEkle(r);
    EXPECT_EQ(p.BAS_TRH, at(15, 9, 30));
    EXPECT_EQ(p.SURE_SA, QTime(1, 0));
    EXPECT_EQ(p.BIT_TRH, at(15, 10, 30));
    EXPECT_TRUE(p.STALL.isEmpty());
    RandevuKaydet(db, r);
    const Randevu okunan = RandevuAc(db, r.ranNo());
    EXPECT_EQ(okunan.plan[0].BIT_TRH, at(15, 10, 30));
    EXPECT_EQ(SaatKismi(okunan.row.value(S("RAN_SAAT"))), QTime(9, 30));
    EXPECT_EQ(Query::toDateTime(okunan.row.value(S("RAN_SAAT"))).date(), QDate(1899, 12, 30)) << "time-only values";
}

TEST_F(RandevuTest, AppointmentPlansNeverShareAStallOrAPerson)
{
    const double ilk = randevu(QDate(2026, 3, 15), QTime(9, 0), {{S("S1"), S("U1"), at(15, 9), 2}});
    struct Case {
        const char* ad;
        QString stol, kisi;
        QDateTime bas;
        QString mesaj;
    };
    const QList<Case> cases{
        {"same stall", S("S1"), {}, at(15, 10), RandevuStolCakismaMetni(S("S1"), ilk)},
        {"same person", S("S2"), S("U1"), at(15, 10), RandevuPersonelCakismaMetni(S("U1"), ilk)},
        {"after the other", S("S1"), S("U1"), at(15, 11), {}},
    };
    for (const Case& c : cases) {
        Randevu r = RandevuYeni(db);
        r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
        RandevuPlanSatiri& p = PlanSatiriEkle(r);
        p.STALL = c.stol;
        p.PER_KOD = c.kisi;
        p.BAS_TRH = c.bas;
        messages.clear();
        EXPECT_EQ(Guard([&] { RandevuKaydet(db, r); }), c.mesaj.isEmpty()) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}), c.mesaj.isEmpty() ? 1 : 0)
            << c.ad;
    }
}

TEST_F(RandevuTest, ADeleteTakesItsLinesAndTheSearchesAreBound)
{
    const double no = randevu(QDate(2026, 3, 15), QTime(9, 0), {{S("S1"), S("U1"), at(15, 9), 1}});
    db.exec(S("UPDATE RANMAST SET CARI_AD = :A WHERE RAN_NO = :N"), {{S("A"), S("AYŞE 100%_İŞ")}, {S("N"), no}});
    randevu(QDate(2026, 3, 16), QTime(9, 0));
    struct Case {
        const char* ad;
        RandevuFiltre f;
        int adet;
    };
    const QList<Case> cases{
        {"range", {QDate(2026, 3, 15), QDate(2026, 3, 15), {}, {}}, 1},
        {"open range", {QDate(), QDate(), {}, {}}, 2},
        {"customer, Turkish case", {QDate(2026, 1, 1), QDate(2026, 1, 1), S("ayşe"), {}}, 1},
        {"a typed % is a letter", {{}, {}, S("0%_i"), {}}, 1},
        {"a typed _ is a letter", {{}, {}, S("a_b"), {}}, 0},
        {"quote", {{}, {}, S("'"), {}}, 0},
        {"plate part", {{}, {}, {}, S("AB1")}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandevuListesi(db, c.f).size(), c.adet) << c.ad;

    RandevuSil(db, no);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANPLAN WHERE RAN_NO = :N"), {{S("N"), no}}), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no}}), 0);
}

// The appointment list reads the customer's address lines, district and
// province from the customer's card.
TEST_F(RandevuTest, TheListReadsTheCustomersAddress)
{
    db.exec(S("UPDATE CARI SET ADRES_1 = 'Atatürk Cad. 5', ADRES_2 = 'Kat 2', SEMT = 'Kadıköy', ILI = 'İstanbul' "
              "WHERE CARI_KOD = 'M001'"));
    db.exec(S("UPDATE ARAC SET CARI_KOD = 'M001' WHERE PLAKA = '34AB12'"));
    Randevu r = RandevuYeni(db);
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    r.row[S("RAN_SAAT")] = SaatDegeri(QTime(9, 0));
    RandevuAracBul(db, r, true, S("34AB12"));
    RandevuKaydet(db, r);
    const QList<QVariantMap> liste = RandevuListesi(db, {{}, {}, {}, S("34AB12")});
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0].value(S("CARI_KOD")).toString().trimmed(), S("M001"));
    EXPECT_EQ(liste[0].value(S("ADRES_1")).toString().trimmed(), S("Atatürk Cad. 5"));
    EXPECT_EQ(liste[0].value(S("ADRES_2")).toString().trimmed(), S("Kat 2"));
    EXPECT_EQ(liste[0].value(S("SEMT")).toString().trimmed(), S("Kadıköy"));
    EXPECT_EQ(liste[0].value(S("ILI")).toString().trimmed(), S("İstanbul"));
}

TEST_F(RandevuTest, TheReceptionSeesTheDaysAppointment)
{
    randevu(QDate(2026, 3, 15), QTime(9, 0));
    struct Case {
        const char* ad;
        QString sase, plaka;
        QDate gun;
        bool var;
    };
    const QList<Case> cases{
        {"by plate", {}, S("34AB12"), QDate(2026, 3, 15), true},
        {"by chassis", S("VF1AAA11111111111"), S("06XX01"), QDate(2026, 3, 15), true},
        {"another day", S("VF1AAA11111111111"), S("34AB12"), QDate(2026, 3, 16), false},
        {"another vehicle", S("VF1BBB11111111111"), S("06XX01"), QDate(2026, 3, 15), false},
        {"nothing typed", {}, {}, QDate(2026, 3, 15), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandevuVarMi(db, c.sase, c.plaka, c.gun), c.var) << c.ad;
}

TEST_F(RandevuTest, OpeningAWorkOrderMarksTheAppointmentOnlyWhenTheCardIsSaved)
{
    Randevu r = RandevuYeni(db);
    r.row[S("PLAKA")] = S("34AB12");
    r.row[S("SASE")] = S("VF1AAA11111111111");
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    for (int i = 1; i <= 12; ++i)
        TalimatEkle(r).TALIMAT = S("İSTEK %1").arg(i);
    RandevuKaydet(db, r);

    TFormRandevu f(ctx);
    f.ac(r.ranNo());
    f.BtnIsemriAc->click();
    TFormIsEmri* kart = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<TFormIsEmri*>(w))
            kart = k;
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->EdPlaka->text(), S("34AB12"));
    EXPECT_EQ(kart->findChild<QLineEdit*>(S("EdMustAlim1"))->text(), S("İSTEK 1"));
    EXPECT_EQ(kart->findChild<QLineEdit*>(S("EdMustAlim10"))->text(), S("İSTEK 10"));
    EXPECT_EQ(scalar(S("SELECT GELDI FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}).toString(), S("H"))
        << "an abandoned card leaves the appointment as it was";
    kartiSakla(kart);
    EXPECT_EQ(scalar(S("SELECT GELDI FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}).toString(), S("E"));
    f.BtnIsemriAc->click();
    EXPECT_EQ(messages.lastText(), S("Bu Randevu için İş Emri Açıldı!"));
}

// "İşemri Aç" marks only the appointment whose work order is saved, in the
// save's own transaction: a second appointment opened on the same card takes
// the mark over, a cancelled entry forgets it, and an appointment another
// workstation opened a work order for meanwhile refuses the save.
TEST_F(RandevuTest, OnlyTheAppointmentWhoseWorkOrderIsSavedIsMarkedArrived)
{
    addVehicle(S("VF1BBB22222222222"), S("06XX01"), S("M001"));
    const auto yeniRandevu = [&](const QString& plaka, const QString& sase) {
        Randevu r = RandevuYeni(db);
        r.row[S("PLAKA")] = plaka;
        r.row[S("SASE")] = sase;
        r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
        TalimatEkle(r).TALIMAT = S("BAKIM ") + plaka;
        RandevuKaydet(db, r);
        return r.ranNo();
    };
    const auto geldi = [&](double no) {
        return scalar(S("SELECT GELDI FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no}}).toString();
    };
    const int onceki = count(S("SELECT COUNT(*) FROM ISEMRI"));
    const double a = yeniRandevu(S("34AB12"), S("VF1AAA11111111111"));
    const double b = yeniRandevu(S("06XX01"), S("VF1BBB22222222222"));
    TFormRandevu f(ctx);
    f.show();

    // Two appointments opened on one card: the card holds the second, and only it is marked.
    f.ac(a);
    f.BtnIsemriAc->click();
    f.ac(b);
    f.BtnIsemriAc->click();
    TFormIsEmri* kart = acikKart();
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->EdPlaka->text(), S("06XX01"));
    kartiSakla(kart);
    EXPECT_EQ(geldi(a), S("H"));
    EXPECT_EQ(geldi(b), S("E"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI WHERE PLAKA_NO = '06XX01'")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), onceki + 1);

    // A cancelled entry, then another work order saved on the card: the appointment stays as it was.
    f.ac(a);
    f.BtnIsemriAc->click();
    ASSERT_EQ(kart->EdPlaka->text(), S("34AB12"));
    kart->BtnIptal->click();
    kart->BtnYeni->click();
    kart->EdPlaka->setText(S("34AB12"));
    QTest::keyClick(kart->EdPlaka, Qt::Key_Return);
    kartiSakla(kart);
    EXPECT_EQ(geldi(a), S("H"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), onceki + 2);

    // Another workstation opened a work order for it meanwhile: the save is refused and writes nothing.
    f.ac(a);
    f.BtnIsemriAc->click();
    RandevuGeldiYaz(db, a);
    messages.clear();
    kart->CbTip->setCurrentIndex(kart->CbTip->findData(S("A")));
    kart->EdKm->setText(S("13.500"));
    kart->BtnSakla->click();
    EXPECT_TRUE(kart->Kart.giriste());
    EXPECT_EQ(messages.lastText(), S("Bu Randevu için İş Emri Açıldı!"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), onceki + 2);
    kart->BtnIptal->click();

    // The card changing another work order does not take the appointment's vehicle.
    const double c = yeniRandevu(S("34AB12"), S("VF1AAA11111111111"));
    f.ac(c);
    kart->isemriac(scalar(S("SELECT IS_EMRI_NO FROM ISEMRI WHERE PLAKA_NO = '06XX01'")).toString());
    ASSERT_TRUE(kart->Kart.giriste());
    messages.clear();
    f.BtnIsemriAc->click();
    EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal Edin!"));
    EXPECT_EQ(kart->EdPlaka->text(), S("06XX01"));
    kart->BtnIptal->click();
    EXPECT_EQ(geldi(c), S("H"));
}

TEST_F(RandevuTest, TheFormsButtonsFollowTheEditState)
{
    TFormRandevu f(ctx);
    EXPECT_TRUE(f.BtnYeni->isEnabled());
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    f.BtnYeni->click();
    EXPECT_TRUE(f.BtnKaydet->isEnabled());
    EXPECT_TRUE(f.BtnIptal->isEnabled());
    EXPECT_TRUE(f.ActSaklaYazdir->isEnabled());
    for (QWidget* w : {f.BtnYeni, f.BtnSec, f.BtnKapat, f.BtnDegistir, f.BtnIsemriAc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The third appointment of a day gets 3 when its date is entered.
    randevu(QDate(2026, 3, 15), QTime(9, 0));
    randevu(QDate(2026, 3, 15), QTime(10, 0));
    f.DtRanTarih->setDate(QDate(2026, 3, 15));
    f.DtRanTarihExit();
    EXPECT_EQ(f.EdSiraNo->text(), S("3"));
    f.EdPlaka->setText(S("34AB12"));
    f.EdPlakaEnter();
    EXPECT_EQ(f.EdCariAd->text(), S("AYŞE YILMAZ"));
    EXPECT_EQ(f.EdSase->text(), S("VF1AAA11111111111"));
    f.EdPlaka->setText(S("99ZZ99"));
    EXPECT_FALSE(Guard([&] { f.EdPlakaEnter(); }));
    EXPECT_EQ(messages.lastText(), S("Bu Araç Beyanda Kayıtlı değil"));
    f.EdPlaka->setText(S("34AB12"));
    f.BtnKaydet->click();
    EXPECT_FALSE(f.Duzenleniyor);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE SIRA_NO = 3 AND PLAKA = '34AB12'")), 1);
    EXPECT_TRUE(f.BtnIsemriAc->isEnabled());
}

// An appointment typed and not saved (a stored one being changed, a new one)
// is asked about on Esc and the close box: "Hayır" keeps the window with the
// text, "Evet" closes it and nothing is stored. An instruction line added
// counts as typing. Untouched, saved or cancelled, it closes without a word;
// "Kapat - F10" is off while it is edited.
TEST_F(RandevuTest, AnAppointmentTypedAndNotSavedIsAskedAboutOnEveryWayOut)
{
    const double no = randevu(QDate(2026, 3, 15), QTime(9, 0));
    const QString sayim = S("SELECT COUNT(*) FROM RANMAST");
    const QString kayitli = S("SELECT COUNT(*) FROM RANMAST WHERE TELEFON IS NULL OR TELEFON = ''");
    struct Durum {
        const char* ad;
        std::function<void(TFormRandevu&)> ac;
    };
    const Durum durumlar[] = {
        {"stored, changed", [&](TFormRandevu& f) { f.ac(no); f.BtnDegistir->click(); }},
        {"new", [](TFormRandevu& f) { f.BtnYeni->click(); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto yeni = [&] {
            auto f = std::make_unique<TFormRandevu>(ctx);
            f->show();
            d.ac(*f);
            return f;
        };
        KartHerYoldaSorar(messages, {[&]() -> std::unique_ptr<QDialog> { return yeni(); },
                                     [](QDialog* w) { return static_cast<TFormRandevu*>(w)->EdTelefon; }, {},
                                     VarsayilanKapanisSorusu()});
        std::unique_ptr<TFormRandevu> f = yeni();
        AlanaYaz(f->EdTelefon);
        HerYoldaSorar(f.get(), f->BtnKapat, messages, VarsayilanKapanisSorusu(), MsgNo);
        f->BtnIptal->click();
        EscSormadanKapatir(f.get(), messages, "cancelled");

        f = yeni();
        f->BtnTalimatEkle->click();
        messages.clear();
        messages.answer(MsgNo);
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()}) << "a line added";
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(count(sayim), 1) << "nothing stored";
    EXPECT_EQ(count(kayitli), 1);
    for (const KapanisDenemesi& y : kKapanisYollari) {
        SCOPED_TRACE(y.ad);
        TFormRandevu f(ctx);
        f.show();
        f.ac(no);
        messages.clear();
        Birak(&f, y.yol, f.BtnKapat);
        EXPECT_EQ(messages.texts(), QStringList{}) << "untouched";
        EXPECT_FALSE(f.isVisible());
    }
    TFormRandevu f(ctx);
    f.show();
    f.ac(no);
    f.BtnDegistir->click();
    AlanaYaz(f.EdTelefon);
    f.BtnKaydet->click();
    EscSormadanKapatir(&f, messages, "saved");
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE TELEFON = 'xy'")), 1);
}

// "İşemri Aç" in an appointment opened from the appointment list ("&Değiştir",
// both shown modally over the appointment window) shows the shared
// work-order card: once the appointment and the list are closed the card is
// still there and takes typing, not gone with the list it was opened over.
TEST_F(RandevuTest, TheWorkOrderCardOpenedFromAnAppointmentOfTheListOutlivesTheList)
{
    const double no = randevu(ServerNow(db).date(), QTime(9, 0));
    QWidget ana;
    ana.show();
    TFormRandevu f(ctx, &ana);
    f.show();
    QPointer<TFormIsEmri> kart;
    SetModalRunner([&](QDialog& d) {
        d.setWindowModality(Qt::ApplicationModal);
        d.show();
        if (auto* br = qobject_cast<TFormRanBr*>(&d)) {
            br->Grid->setCurrentCell(0, 0);
            br->BtnDegistir->click();
        } else if (auto* r = qobject_cast<TFormRandevu*>(&d)) {
            EXPECT_EQ(r->R.ranNo(), no);
            r->BtnIsemriAc->click();
            kart = acikKart();
            r->BtnKapat->click();
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    f.BtnSec->click();
    SetModalRunner({});
    ASSERT_FALSE(kart.isNull()) << "the card went with the list it was opened over";
    EXPECT_TRUE(kart->isVisible());
    EXPECT_EQ(kart->EdPlaka->text(), S("34AB12"));
    QLineEdit* sikayet = kart->findChild<QLineEdit*>(S("EdMustAlim1"));
    ASSERT_NE(sikayet, nullptr);
    kart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(kart));
    sikayet->setFocus();
    // Keys reach the card through its window, as the user's do: a window a modal one blocks takes none.
    for (const char c : {'F', 'R', 'E', 'N'})
        QTest::keyClick(kart->windowHandle(), c);
    EXPECT_EQ(sikayet->text(), S("FREN")) << "the card takes typing once the appointment and the list are closed";
}

// "Yazdır" in the appointment list prints its closing band with the count
// beside "Randevu Sayısı": the appointments it lists, not those of other days.
TEST_F(RandevuTest, TheAppointmentListPrintCountsItsAppointments)
{
    const QDate gun = ServerNow(db).date();
    randevu(gun, QTime(9, 0));
    randevu(gun, QTime(10, 0));
    randevu(gun.addDays(1), QTime(11, 0));
    randevu(gun.addDays(5), QTime(11, 0)); // outside the list's days
    const double beklenen =
        count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_TARIH >= :A AND RAN_TARIH < :B"),
              {{S("A"), QDateTime(gun, QTime(0, 0))}, {S("B"), QDateTime(gun.addDays(2), QTime(0, 0))}});
    ASSERT_EQ(beklenen, 3);
    QStringList basilan;
    report::SetPreviewHook([&](const report::Document& doc) {
        basilan = doc.texts(1);
        if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty())
            report::PageImage(doc, 0, 110).save(dir + S("/appointment-list-print.png"));
    });
    int listeSatiri = -1;
    SetModalRunner([&](QDialog& d) {
        if (auto* br = qobject_cast<TFormRanBr*>(&d)) {
            br->show();
            listeSatiri = br->Grid->rowCount();
            br->BtnYazdir->click();
        }
        return int(QDialog::Rejected);
    });
    TFormRandevu f(ctx);
    f.show();
    f.BtnSec->click();
    report::SetPreviewHook({});
    EXPECT_EQ(listeSatiri, 3);
    const qsizetype at = basilan.indexOf(S("Randevu Sayısı"));
    ASSERT_GE(at, 0) << basilan.join(S(" | ")).toStdString();
    EXPECT_TRUE(basilan.mid(at + 1).contains(S("3"))) << basilan.join(S(" | ")).toStdString();
}

// The appointment list sorts by a header click: the appointment chosen or
// deleted is the one the row shows.
TEST_F(RandevuTest, TheAppointmentListSortsByHeaderAndActsOnTheRowShown)
{
    const QDate gun = ServerNow(db).date();
    QHash<QString, double> no;
    for (const QTime& saat : {QTime(10, 0), QTime(9, 0), QTime(11, 0)})
        no.insert(saat.toString(S("HH:mm")), randevu(gun, saat));
    TFormRanBr f(ctx, 1);
    f.show();
    f.DtBas->setTarih(gun);
    f.DtBit->setTarih(gun);
    f.BtnListele->click();
    ASSERT_EQ(f.Grid->rowCount(), 3);

    tornaly::test::BasligaTikla(f.Grid, 2);
    tornaly::test::BasligaTikla(f.Grid, 2);
    ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 2), (QStringList{S("11:00"), S("10:00"), S("09:00")}));
    f.Grid->setCurrentCell(0, 0);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), no.value(S("11:00"))}}), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST")), 2);
    tornaly::test::BasligaTikla(f.Grid, 2);
    ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, 2), (QStringList{S("09:00"), S("10:00")}));
    f.Grid->setCurrentCell(1, 0);
    f.BtnSec->click();
    EXPECT_EQ(f.Secilen, no.value(S("10:00")));
}

// In brand-dealer mode the appointment asks the distributor's server for its
// vehicle's history ("Merkezden Araç Geçmişi"), as the vehicle list does; the
// vehicle-history right decides, and other dealers do not see the command.
TEST_F(RandevuTest, TheCentralHistoryOpensOnTheAppointmentsChassis)
{
    Randevu r = RandevuYeni(db);
    r.row[S("PLAKA")] = S("34AB12");
    r.row[S("SASE")] = S("VF1AAA11111111111");
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    RandevuKaydet(db, r);
    {
        TFormRandevu f(ctx);
        f.show();
        EXPECT_FALSE(f.BtnMerkezGecmis->isVisible());
    }
    ctx.MarkaBayiModu = true;
    ctx.AktifKullanici.arac_gecmis = S("H");
    {
        TFormRandevu f(ctx);
        f.show();
        EXPECT_TRUE(f.BtnMerkezGecmis->isVisible());
        EXPECT_FALSE(f.BtnMerkezGecmis->isEnabled());
    }
    ctx.AktifKullanici.arac_gecmis = S("E");
    TFormRandevu f(ctx);
    f.show();
    f.ac(r.ranNo());
    ASSERT_TRUE(f.BtnMerkezGecmis->isEnabled());
    f.BtnMerkezGecmis->click();
    auto* gecmis = f.findChild<TFormAracGecmisi*>();
    ASSERT_NE(gecmis, nullptr);
    EXPECT_TRUE(gecmis->isVisible());
    EXPECT_EQ(gecmis->EdSase->text(), S("VF1AAA11111111111"));
    gecmis->close();
}

// The stall chart's axis reaches the end of a line running past 20:00, as the
// people's chart above it does, so the line is drawn whole.
TEST_F(RandevuTest, TheStallChartShowsALineRunningPastEightInTheEveningWhole)
{
    randevu(QDate(2026, 3, 15), QTime(19, 0), {{S("S1"), S("U1"), at(15, 19), 2}});
    TFormStolPerson f(ctx);
    f.ciz(QDate(2026, 3, 15));
    EXPECT_EQ(f.GrafikStol->eksenBas(), at(15, 8));
    EXPECT_EQ(f.GrafikStol->eksenBit(), at(15, 21));
    EXPECT_EQ(f.GrafikStol->adimDakika(), 60);
    EXPECT_EQ(f.GrafikPersonel->eksenBit(), at(15, 21));
}

TEST_F(RandevuTest, TheAppointmentAndAttendanceCharts)
{
    randevu(QDate(2026, 3, 15), QTime(9, 0), {{S("S1"), S("U1"), at(15, 9), 1}, {{}, S("U1"), at(15, 13), 1}});
    randevu(QDate(2026, 3, 15), QTime(7, 30), {{S("S2"), S("F1"), at(15, 7, 30), 1}});
    const double silinen = randevu(QDate(2026, 3, 15), QTime(15, 0), {{S("S3"), S("F1"), at(15, 15), 1}});
    RandevuSil(db, silinen);
    TFormStolPerson f(ctx);
    f.ciz(QDate(2026, 3, 15));
    const auto kirmizi = [](const TGanttGrafik* g, int satir) {
        int n = 0;
        for (const GanttCubuk& c : g->cubuklar())
            n += c.satir == satir && c.renk == QColor(Qt::red);
        return n;
    };
    // Foremen and masters by name: ALİ FORMEN, CEM USTA; no apprentice, no manager.
    EXPECT_EQ(f.GrafikPersonel->satirAdlari(), (QStringList{S("ALİ FORMEN"), S("CEM USTA")}));
    EXPECT_EQ(kirmizi(f.GrafikPersonel, 1), 2);
    EXPECT_EQ(kirmizi(f.GrafikPersonel, 0), 1) << "07:30 shows for the person; the deleted appointment does not";
    EXPECT_EQ(f.GrafikStol->satirAdlari(), (QStringList{S("S1"), S("S2"), S("S3")}));
    EXPECT_EQ(kirmizi(f.GrafikStol, 0), 1);
    EXPECT_EQ(kirmizi(f.GrafikStol, 1), 0) << "the stall chart starts at 08:00";
    EXPECT_EQ(kirmizi(f.GrafikStol, 2), 0);
    EXPECT_EQ(f.GrafikPersonel->adimDakika(), 30);
    EXPECT_EQ(f.GrafikStol->adimDakika(), 60);
    // Another day redraws both charts.
    f.DtGun->setDate(QDate(2026, 3, 16));
    EXPECT_EQ(kirmizi(f.GrafikPersonel, 1), 0);
    EXPECT_EQ(kirmizi(f.GrafikStol, 0), 0);

    for (const auto& [kisi, tip, bas] : {std::tuple{"U1", "I", 9}, std::tuple{"C1", "X", 10}, std::tuple{"F1", "M", 11}})
        insert(S("PEROKUM"), {{S("PER_KOD"), S(kisi)},
                              {S("TARIH"), QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
                              {S("TIPKOD"), S(tip)},
                              {S("SAATBAS"), at(15, bas)},
                              {S("SAATBIT"), at(15, bas + 1)}});
    TFormPerCalisGrafik a(ctx);
    a.ciz(QDate(2026, 3, 15));
    EXPECT_EQ(a.Grafik->satirAdlari(), (QStringList{S("ALİ FORMEN"), S("BORA ÇIRAK"), S("CEM USTA")}));
    QHash<int, QColor> renkler;
    for (const GanttCubuk& c : a.Grafik->cubuklar())
        if (c.renk != QColor(Qt::white))
            renkler.insert(c.satir, c.renk);
    EXPECT_EQ(renkler.value(0), QColor(Qt::green));
    EXPECT_EQ(renkler.value(1), QColor(0, 0, 128)) << "kind X in navy";
    EXPECT_EQ(renkler.value(2), QColor(Qt::red));
}

// A stall kept with a plain "I" (LIFT) is the stall its lower-case spelling
// names in the plan's cell: the clash with another appointment on it is told.
TEST_F(RandevuTest, APlanStallTypedInLowerCaseFindsTheStallKeptWithAPlainI)
{
    addStall(S("LIFT"));
    const double diger = randevu(QDate(2026, 3, 15), QTime(9, 0), {{S("LIFT"), QString(), QDateTime(QDate(2026, 3, 15), QTime(9, 30)), 1}});
    TFormRandevu f(ctx);
    ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true, S("STOL KİŞİ")));
    hucreyeYaz(f.GridPlan, 0, 4, S("lift"));
    EXPECT_EQ(f.R.plan[0].STALL, S("LIFT"));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_TRUE(f.Duzenleniyor);
    EXPECT_EQ(messages.lastText(), RandevuStolCakismaMetni(S("LIFT"), diger));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE CARI_AD = :A"), {{S("A"), S("STOL KİŞİ")}}), 0);
}
// A plan line's stall is a stall stored: a code naming none is refused in
// its cell, stays there as typed, and the save refuses it while it does; a
// line given such a code otherwise is refused by the save, writing nothing.
TEST_F(RandevuTest, APlanStallNamingNoStallIsRefused)
{
    TFormRandevu f(ctx);
    ASSERT_NO_FATAL_FAILURE(satirliYeniRandevu(f, true, S("YOK STOL")));
    messages.clear();
    hucreyeYaz(f.GridPlan, 0, 4, S("zz9"));
    EXPECT_EQ(messages.lastText(), RandevuStolYokMetni(1, S("ZZ9")));
    EXPECT_EQ(f.GridPlan->item(0, 4)->text(), S("zz9"));
    EXPECT_TRUE(f.R.plan[0].STALL.isEmpty());
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_TRUE(f.Duzenleniyor);
    EXPECT_EQ(messages.lastText(), RandevuStolYokMetni(1, S("ZZ9")));
    // Corrected to a stored stall, it saves.
    hucreyeYaz(f.GridPlan, 0, 4, S("s2"));
    f.BtnKaydet->click();
    EXPECT_FALSE(f.Duzenleniyor) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(S("SELECT p.STALL FROM RANPLAN p JOIN RANMAST m ON m.RAN_NO = p.RAN_NO WHERE m.CARI_AD = 'YOK STOL'")).toString(),
              S("S2"));

    Randevu r = RandevuYeni(db);
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 16), QTime(0, 0));
    r.row[S("RAN_SAAT")] = SaatDegeri(QTime(9, 0));
    RandevuPlanSatiri& p = PlanSatiriEkle(r);
    p.STALL = S("QQ");
    messages.clear();
    EXPECT_FALSE(Guard([&] { RandevuKaydet(db, r); }));
    EXPECT_EQ(messages.lastText(), RandevuStolYokMetni(1, S("QQ")));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RANMAST WHERE RAN_NO = :N"), {{S("N"), r.ranNo()}}), 0);
}
} // namespace
} // namespace tornaly::test
