#include "aftersales/AftersalesSchema.h"
#include "aftersales/calls/forms/SerAramaSorgu.h"
#include "aftersales/phone/TelRap.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "connection/DialogRunner.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "controls/KartDiyalogu.h"
#include "workshop/workorders/forms/IEBr.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QDateTimeEdit>
#include <QTest>
#include <QTime>

#include <functional>

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

class PhoneReportTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
    }
    void TearDown() override
    {
        SetModalRunner({});
        DbTest::TearDown();
    }
    int count(const QString& sql) { return SqlLookup(db, sql).toInt(); }
    // A stored survey of account C1 by P1, answered "U", for the work order
    // (none where null); returns its number.
    int anketKaydet(const char* isEmri = nullptr)
    {
        QVariantMap r = SerTelRapYeni(db, ctx);
        if (isEmri)
            r[S("ISEMRI_NO")] = S(isEmri);
        r[S("CARI_KOD")] = S("C1");
        r[S("PER_KOD")] = S("P1");
        r[S("ARC_10")] = S("U");
        return SerTelRapKaydet(db, r);
    }
    // A new survey for a work order chosen by its number, as "Sec &2" does.
    bool surveyForWorkOrderSaves(const char* isEmri)
    {
        QVariantMap r = SerTelRapYeni(db, ctx);
        r[S("PER_KOD")] = S("P1");
        SerTelRapIsEmriAl(db, r, S(isEmri));
        r[S("ARC_10")] = S("A");
        return Guard([&] { SerTelRapKaydet(db, r); });
    }
    double report(const QDateTime& called, int sikayetci, int myil, const char* model, std::initializer_list<const char*> flags = {})
    {
        QVariantMap r = TelRapYeni(db);
        r[S("ARATRH")] = called;
        r[S("SIKAYETCI")] = sikayetci;
        r[S("MYIL")] = myil;
        r[S("MODEL_KOD")] = S(model);
        for (const char* f : flags)
            r[S(f)] = 1;
        return TelRapKaydet(db, r);
    }
};

TEST_F(PhoneReportTest, ComplaintReportsAreNumberedByTheCounterAndNeedYearAndModel)
{
    QVariantMap r = TelRapYeni(db);
    for (const TelRapBayrak& b : SikayetAlanlari())
        EXPECT_EQ(r.value(S(b.kolon)).toInt(), 0) << b.kolon;
    EXPECT_FALSE(Guard([&] { TelRapKaydet(db, r); }));
    EXPECT_EQ(messages.lastText(), kModelYiliYok);
    r[S("MYIL")] = 2020;
    EXPECT_FALSE(Guard([&] { TelRapKaydet(db, r); }));
    EXPECT_EQ(messages.lastText(), kModelKoduYok);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TELRAP")), 0);
    r[S("MODEL_KOD")] = S("CLIO");
    EXPECT_EQ(TelRapKaydet(db, r), 1);
    QVariantMap ikinci = TelRapYeni(db);
    ikinci[S("MYIL")] = 2021;
    ikinci[S("MODEL_KOD")] = S("CLIO");
    EXPECT_EQ(TelRapKaydet(db, ikinci), 2);
    // A deleted highest number is not handed out again: a survey that still
    // names it cannot be confused with a new one.
    TelRapSil(db, 2);
    QVariantMap ucuncu = ikinci;
    ucuncu[S("SNO")] = QVariant();
    EXPECT_EQ(TelRapKaydet(db, ucuncu), 3);
}

// The caller's name typed on a stored report or a new one is asked about on
// Esc, "Vazgeç F9" and the close box: "Hayır" keeps the card with the text,
// "Evet" closes it and nothing is stored; an untouched card closes.
TEST_F(PhoneReportTest, TheCardAsksBeforeATypedChangeIsLost)
{
    const double sno = report(QDateTime(QDate(2026, 5, 4), QTime(10, 0)), 1, 2020, "CLIO");
    for (const double no : {sno, -1.0}) {
        SCOPED_TRACE(no);
        test::KartHerYoldaSorar(
            messages, {[&]() -> std::unique_ptr<QDialog> {
                           auto f = std::make_unique<TFormTelRap>(ctx, no);
                           f->show();
                           return f;
                       },
                       [](QDialog* d) { return static_cast<TFormTelRap*>(d)->alan(S("AD_SOYAD")); },
                       [](QDialog* d) -> QAbstractButton* { return static_cast<TFormTelRap*>(d)->BtnVazgec; },
                       VarsayilanKapanisSorusu()});
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TELRAP")), 1) << "nothing stored";
    EXPECT_EQ(SqlLookup(db, S("SELECT AD_SOYAD FROM TELRAP")).toString().trimmed(), QString());
}

// Two workstations open the same report: the card opened before the other's
// save is refused with what it typed and writes nothing, also once the report
// is deleted; a card opened afterwards saves, and saves again.
TEST_F(PhoneReportTest, ACardOpenedBeforeAnotherSaveOfTheReportIsRefused)
{
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('CLIO', 'Clio')"));
    const double sno = report(QDateTime(QDate(2026, 5, 4), QTime(10, 0)), 1, 2020, "CLIO");
    auto yaz = [](TFormTelRap& f, const QString& metin) {
        QLineEdit* alan = f.alan(S("ACIKLAMA"));
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(alan, metin);
        f.BtnSakla->click();
    };
    auto aciklama = [&] { return SqlLookup(db, S("SELECT ACIKLAMA FROM TELRAP WHERE SNO = :S"), sno).toString().trimmed(); };
    TFormTelRap bizim(ctx, sno);
    bizim.show();
    {
        TFormTelRap oteki(ctx, sno);
        oteki.show();
        yaz(oteki, S("Öteki"));
        ASSERT_EQ(oteki.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
    }
    yaz(bizim, S("Bizim"));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_NE(bizim.result(), int(QDialog::Accepted));
    EXPECT_EQ(bizim.alan(S("ACIKLAMA"))->text(), S("Bizim")) << "what was typed stays";
    EXPECT_EQ(aciklama(), S("Öteki"));

    messages.clear();
    TFormTelRap yeniden(ctx, sno);
    yeniden.show();
    yaz(yeniden, S("Yeniden"));
    EXPECT_EQ(aciklama(), S("Yeniden"));
    EXPECT_TRUE(messages.lastText().isEmpty()) << messages.lastText().toStdString();
    QVariantMap r = yeniden.rapor();
    r[S("ACIKLAMA")] = S("İkinci");
    TelRapKaydet(db, r);
    EXPECT_EQ(aciklama(), S("İkinci")) << "the card keeps the version its save left";

    TelRapSil(db, sno);
    yaz(bizim, S("Geri"));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TELRAP")), 0);
}

TEST_F(PhoneReportTest, ChartsCountWholeDaysIncludingTheEndDaysEvening)
{
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('CLIO', 'Clio')"));
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('MEGANE', 'Megane')"));
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('HEPSI', 'Hepsi')"));
    const QDate son(2026, 5, 31);
    report(QDateTime(son, QTime(18, 0)), 1, 2020, "CLIO", {"FIYAT", "MOTOR"});
    report(QDateTime(son.addDays(-10), QTime(9, 0)), 0, 2021, "CLIO", {});
    report(QDateTime(son.addDays(1), QTime(0, 0)), 1, 2020, "CLIO", {"FIYAT"}); // outside
    const QDate bas = son.addDays(-30);
    const auto alanlar = SikayetDagilimi(db, bas, son);
    ASSERT_EQ(alanlar.size(), 11);
    EXPECT_EQ(alanlar[3], qMakePair(S("Fiyat"), 1.0));
    EXPECT_EQ(alanlar[0].second, 0);
    EXPECT_EQ(UrunSikayetDagilimi(db, bas, son)[0], qMakePair(S("MOTOR"), 1.0));
    // The satisfaction pie counts the evening of the end day too.
    EXPECT_EQ(SikayetOrani(db, bas, son), (QList<QPair<QString, double>>{{S("Şikayetçi"), 1}, {S("Memnun"), 1}}));
    const auto yillar = ModelYilinaGore(db, bas, son);
    ASSERT_EQ(yillar.size(), 2);
    EXPECT_EQ(yillar[0].anahtar, S("2020"));
    EXPECT_EQ(yillar[0].sikayetci, 1);
    const auto modeller = ModeleGore(db, bas, son);
    ASSERT_EQ(modeller.size(), 2); // no "HEPSI"
    EXPECT_EQ(modeller[1].anahtar, S("MEGANE"));
    EXPECT_EQ(modeller[1].memnun + modeller[1].sikayetci, 0);

    TFormSikayetGrafik g(ctx, TFormSikayetGrafik::Dagilim);
    g.DtBas->setDate(bas);
    g.DtSon->setDate(son);
    g.BtnDegistir->click();
    EXPECT_EQ(g.degerler()[3].memnun, 1);
}

TEST_F(PhoneReportTest, TheListFilterBindsTypedTextAndFollowUpFlags)
{
    struct Case {
        const char* name;
        TelRapFiltre f;
        int rows;
    };
    QVariantMap r = TelRapYeni(db);
    r[S("AD_SOYAD")] = S("Ali O'Brien 100%");
    r[S("MYIL")] = 2020;
    r[S("MODEL_KOD")] = S("CLIO");
    r[S("MTAKFACIL")] = 1;
    TelRapKaydet(db, r);
    QVariantMap v = TelRapYeni(db);
    v[S("AD_SOYAD")] = S("Veli");
    v[S("MYIL")] = 2020;
    v[S("MODEL_KOD")] = S("CLIO");
    TelRapKaydet(db, v);
    TelRapFiltre quote;
    quote.adSoyad = S("o'brien 100%");
    TelRapFiltre percent;
    percent.adSoyad = S("%");
    TelRapFiltre acildi;
    acildi.takipAcildi = true;
    TelRapFiltre ikisi;
    ikisi.takipAcildi = ikisi.takipKapandi = true;
    const Case cases[] = {{"a quote and a percent sign are text", quote, 1},
                          {"a lone percent sign matches itself", percent, 1},
                          {"follow-up form opened", acildi, 1},
                          {"both follow-up boxes filter nothing", ikisi, 2}};
    for (const Case& c : cases) {
        const TelRapSorgu q = TelRapListeSql(db, c.f);
        Query s(db, q.sql);
        s.bindAll(q.binds).exec();
        int n = 0;
        while (s.next())
            ++n;
        EXPECT_EQ(n, c.rows) << c.name;
    }
}

// "Ad Soyad" in "Sıralama Değiş" lists the callers in the Turkish alphabet.
TEST_F(PhoneReportTest, TheListOrderedByNameFollowsTheTurkishAlphabet)
{
    for (const char* ad : {"Zeki Acar", "Ümit Sarı", "ilknur Ak", "Çetin Bal", "Uğur Er", "ışıl Ay", "İnci Su", "Cem Ok",
                           "Irmak Öz"}) {
        QVariantMap r = TelRapYeni(db);
        r[S("AD_SOYAD")] = QString::fromUtf8(ad);
        r[S("MYIL")] = 2020;
        r[S("MODEL_KOD")] = S("CLIO");
        TelRapKaydet(db, r);
    }
    TelRapFiltre f;
    f.siralama = 4;
    const TelRapSorgu q = TelRapListeSql(db, f);
    Query s(db, q.sql);
    s.bindAll(q.binds).exec();
    QStringList okunan;
    while (s.next())
        okunan << s.str(S("AD_SOYAD"));
    EXPECT_EQ(okunan.join(S(", ")), QString::fromUtf8("Cem Ok, Çetin Bal, Irmak Öz, ışıl Ay, ilknur Ak, İnci Su, Uğur Er, "
                                                      "Ümit Sarı, Zeki Acar"));
}

// The list's quick search moves to the first row that begins with the text,
// with Turkish letters folded; the date field to a row called on that day.
TEST_F(PhoneReportTest, TheListsQuickSearchFindsTheFirstRowByEachFieldAndItsArrowsMoveTheRow)
{
    const QDate bugun = ServerToday(db);
    const auto rapor = [&](const char* ad, const char* ie, const char* plaka, int gunOnce) {
        QVariantMap r = TelRapYeni(db);
        r[S("AD_SOYAD")] = S(ad);
        r[S("ISEMRINO")] = S(ie);
        r[S("PLAKA_NO")] = S(plaka);
        r[S("ARATRH")] = QDateTime(bugun.addDays(-gunOnce), QTime(0, 0));
        r[S("MYIL")] = 2020;
        r[S("MODEL_KOD")] = S("CLIO");
        return TelRapKaydet(db, r);
    };
    rapor("Veli", "W000001", "34AB01", 1);
    const double isil = rapor("ışıl Yılmaz", "W000002", "06CD02", 2);
    const double ismail = rapor("İsmail", "W000103", "34ab77", 3);
    TFormTelrpBr f(ctx, 0);
    ASSERT_EQ(f.rowCount(), 3);
    const auto bul = [&](QWidget* alan) { return f.hizliAra(alan) ? f.currentSno() : -1.0; };
    struct Case {
        const char* name;
        QLineEdit* alan;
        const char* metin;
        double sno; // -1: nothing found
    };
    const Case cases[] = {{"dotless ı by upper I", f.EdAraAd, "IŞI", isil},
                          {"dotted İ by lower i", f.EdAraAd, "isma", ismail},
                          {"begins with, not contains", f.EdAraAd, "lmaz", -1},
                          {"work order", f.EdAraIe, "W0001", ismail},
                          {"plate in lower case", f.EdAraPlaka, "34AB7", ismail}};
    for (const Case& c : cases) {
        c.alan->setText(S(c.metin));
        EXPECT_EQ(bul(c.alan), c.sno) << c.name;
    }
    f.DtAraTarih->setDate(bugun.addDays(-2));
    EXPECT_EQ(bul(f.DtAraTarih), isil);

    // The arrow keys move the row from each of the four fields; the day stays.
    f.show();
    QApplication::setActiveWindow(&f);
    for (QWidget* alan : std::initializer_list<QWidget*>{f.EdAraAd, f.EdAraIe, f.EdAraPlaka, f.DtAraTarih}) {
        SCOPED_TRACE(alan->objectName().toStdString());
        f.Grid->setCurrentIndex(f.Grid->model()->index(0, 0));
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_Down);
        EXPECT_EQ(f.Grid->currentIndex().row(), 1);
        QTest::keyClick(alan, Qt::Key_Up);
        EXPECT_EQ(f.Grid->currentIndex().row(), 0);
    }
    EXPECT_EQ(f.DtAraTarih->date(), bugun.addDays(-2));
}

// The report list shows the follow-up flags as "Evet" (1) and "Hayır".
TEST_F(PhoneReportTest, TheListShowsTheFollowUpFlagsAsEvetHayir)
{
    report(QDateTime(ServerToday(db), QTime(0, 0)), 1, 2020, "CLIO", {"MTAKFACIL"});
    TFormTelrpBr f(ctx, 0);
    ASSERT_EQ(f.rowCount(), 1);
    const auto hucre = [&](const QString& baslik) {
        for (int c = 0; c < f.Grid->model()->columnCount(); ++c)
            if (f.Grid->model()->headerData(c, Qt::Horizontal).toString() == baslik)
                return f.Grid->model()->index(0, c).data().toString();
        ADD_FAILURE() << "no column " << baslik.toStdString();
        return QString();
    };
    EXPECT_EQ(hucre(S("Takip Açıldı")), S("Evet"));
    EXPECT_EQ(hucre(S("Takip Kapandı")), S("Hayır"));
}

// Enter in "Plaka" takes the vehicle's model and year: a typed year is
// replaced, an empty one filled; a vehicle without a year leaves it.
TEST_F(PhoneReportTest, PlateEnterTakesTheVehiclesYear)
{
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('M1', 'Clio')"));
    db.exec(S("INSERT INTO ARAC (SASE_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('VIN1', '34XY99', 'M1', '2021')"));
    db.exec(S("INSERT INTO ARAC (SASE_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('VIN2', '34XY98', 'M1', 0)"));
    const struct {
        const char* plaka;
        const char* yazilan;
        const char* beklenen;
    } cases[] = {{"34XY99", "2015", "2021"}, {"34XY99", "", "2021"}, {"34XY98", "2015", "2015"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plaka) + " " + c.yazilan);
        TFormTelRap f(ctx, 0);
        f.alan(S("MYIL"))->setText(S(c.yazilan));
        f.alan(S("PLAKA_NO"))->setText(S(c.plaka));
        f.PlakaReturn();
        EXPECT_EQ(f.alan(S("MYIL"))->text(), S(c.beklenen));
        EXPECT_EQ(f.CbModel->currentData().toString(), S("M1"));
    }
}

// Enter on a row of the report list picks it in pick mode, as a double click does.
TEST_F(PhoneReportTest, EnterOnARowOfTheReportListPicksIt)
{
    QVariantMap r = TelRapYeni(db);
    r[S("AD_SOYAD")] = S("Veli");
    r[S("ARATRH")] = QDateTime(ServerToday(db), QTime(0, 0));
    r[S("MYIL")] = 2020;
    r[S("MODEL_KOD")] = S("CLIO");
    const double sno = TelRapKaydet(db, r);
    TFormTelrpBr f(ctx, 1);
    f.show();
    ASSERT_EQ(f.rowCount(), 1);
    f.Grid->setFocus();
    f.Grid->setCurrentIndex(f.Grid->model()->index(0, 0));
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.currentSno(), sno);
}

TEST_F(PhoneReportTest, TheSurveyOfACallRowWritesItsOutcomeInTheSameSave)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C1', 'Ayşe', '02125551111')"));
    db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, PLAKA_NO, ARAC_MODEL) VALUES ('W000001', 2026, 'C1', "
              "'34ABC01', '20X1')"));
    Query q(db, S("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, IE_NO, CARI_KOD) VALUES ('S', 'T', 'W000001', 'C1') "
                  "RETURNING ARAMA_ID"));
    q.exec();
    q.next();
    const qint64 arama = q.value(0).toLongLong();
    q.finish();

    QVariantMap r = SerTelRapYeni(db, ctx);
    r[S("PER_KOD")] = S("P1");
    SerTelRapIsEmriAl(db, r, S("W000001"));
    EXPECT_EQ(r.value(S("CARI_AD")).toString(), S("Ayşe"));
    EXPECT_TRUE(r.value(S("MODEL_YIL")).isNull()); // "20X1" is no year
    struct Case {
        const char* name;
        const char* kolon;
        QVariant deger;
        QString mesaj;
    };
    const Case cases[] = {{"no staff", "PER_KOD", QVariant(), kPersonelSec},
                          {"no customer", "CARI_KOD", QVariant(), kMusteriSec},
                          {"no call result", "ARC_10", QVariant(), kAramaSonucu}};
    for (const Case& c : cases) {
        QVariantMap b = r;
        b[S("ARC_10")] = S("U");
        b[S(c.kolon)] = c.deger;
        EXPECT_FALSE(Guard([&] { SerTelRapKaydet(db, b, arama); })) << c.name;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.name;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 0) << c.name;
    }
    r[S("ARC_10")] = S("U");
    const int no = SerTelRapKaydet(db, r, arama);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).toString(), S("U"));
    EXPECT_EQ(SqlLookup(db, S("SELECT RAP_NO FROM ARAMAPER")).toInt(), 1);

    // One survey per work order.
    EXPECT_FALSE(surveyForWorkOrderSaves("W000001"));
    EXPECT_EQ(messages.lastText(), kRaporVar);

    // The card: choosing that work order for a new survey shows the existing one.
    TFormSerTelRapVarnek f(ctx, 0);
    f.isEmriSec(S("W000001"));
    EXPECT_EQ(messages.lastText(), kRaporVar);
    EXPECT_EQ(f.rapor().value(S("RAP_NO")).toInt(), 1);
    // Opening the survey again edits that report; closing while changed is refused.
    f.CbSonuc->setCurrentIndex(f.CbSonuc->findData(S("A")));
    emit f.CbSonuc->activated(f.CbSonuc->currentIndex());
    f.reject();
    EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal edin!"));
    f.rapor()[S("ARC_10")] = S("A");
    f.setArama(arama);
    f.BtnSakla->click();
    EXPECT_EQ(f.secrapno(), 1);
    EXPECT_EQ(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).toString(), S("A"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 1);
}

// The survey search: each field finds by its own column with the typed text
// bound; an empty field asks first; the card's "&Sec" moves to the pick.
TEST_F(PhoneReportTest, TheSurveySearchFindsByEachFieldAndHandsBackThePick)
{
    db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI) VALUES ('P1', 'Veli')"));
    const auto rapor = [&](const char* ie, const char* cari, const char* plaka, const QDate& ara, const QDate& gelis) {
        QVariantMap r = SerTelRapYeni(db, ctx);
        r[S("ISEMRI_NO")] = S(ie);
        r[S("CARI_KOD")] = S(cari);
        r[S("PLAKA_NO")] = S(plaka);
        r[S("SASE_NO")] = S("VIN-") + S(ie);
        r[S("PER_KOD")] = S("P1");
        r[S("ARC_10")] = S("A");
        r[S("ARAMA_TRH")] = QDateTime(ara, QTime(0, 0));
        r[S("GELIS_TRH")] = QDateTime(gelis, QTime(0, 0));
        return SerTelRapKaydet(db, r);
    };
    rapor("W000010", "C1", "34ABC01", QDate(2026, 5, 1), QDate(2026, 4, 1));
    rapor("W000011", "C1", "34ABD02", QDate(2026, 5, 2), QDate(2026, 4, 20));
    rapor("W000120", "C'2", "06X%9", QDate(2026, 5, 3), QDate(2026, 4, 10));

    TFormSerTelRapBr f(ctx, 0);
    EXPECT_EQ(f.windowTitle(), S("SERVİS TELEFON RAPORLARI ARAMA"));
    EXPECT_EQ(f.rowCount(), 0); // nothing until a search runs
    EXPECT_FALSE(f.BtnSec->isVisible());
    struct Case {
        const char* name;
        SerTelRapFiltre::Tur tur;
        const char* metin;
        QDate bas, son;
        QList<int> rapNo; // in list order
    };
    const Case cases[] = {
        {"work order prefix", SerTelRapFiltre::IsEmri, "W00001", {}, {}, {1, 2}},
        {"customer, latest arrival first", SerTelRapFiltre::Cari, "C1", {}, {}, {2, 1}},
        {"customer with a quote", SerTelRapFiltre::Cari, "C'2", {}, {}, {3}},
        {"plate, lower case", SerTelRapFiltre::Plaka, "34ab", {}, {}, {1, 2}},
        {"a % in a plate is a %", SerTelRapFiltre::Plaka, "06X%", {}, {}, {3}},
        {"a % alone matches none", SerTelRapFiltre::Plaka, "%", {}, {}, {}},
        {"call days, end day whole", SerTelRapFiltre::Tarih, "", QDate(2026, 5, 2), QDate(2026, 5, 3), {2, 3}},
        {"from a day on", SerTelRapFiltre::Tarih, "", QDate(2026, 5, 3), {}, {3}},
    };
    for (const Case& c : cases) {
        f.EdIsEmri->setText(c.tur == SerTelRapFiltre::IsEmri ? S(c.metin) : QString());
        f.EdCari->setText(c.tur == SerTelRapFiltre::Cari ? S(c.metin) : QString());
        f.EdPlaka->setText(c.tur == SerTelRapFiltre::Plaka ? S(c.metin) : QString());
        workshop::BosTarihSil(f.DtBas);
        workshop::BosTarihSil(f.DtSon);
        if (c.bas.isValid())
            f.DtBas->setDate(c.bas);
        if (c.son.isValid())
            f.DtSon->setDate(c.son);
        f.ara(c.tur);
        QList<int> got;
        for (int r = 0; r < f.rowCount(); ++r) {
            f.Grid->setCurrentIndex(f.Grid->model()->index(r, 0));
            got << f.currentRapNo();
        }
        EXPECT_EQ(got, c.rapNo) << c.name;
    }
    // An empty field asks before listing everything; No keeps the list.
    f.EdPlaka->clear();
    messages.answer(MsgNo);
    f.ara(SerTelRapFiltre::Plaka);
    EXPECT_EQ(messages.lastText(), S("Tüm Kayıtları Görmek İstiyor musunuz?"));
    EXPECT_EQ(f.rowCount(), 1);
    messages.answer(MsgYes);
    f.ara(SerTelRapFiltre::Plaka);
    EXPECT_EQ(f.rowCount(), 3);
    EXPECT_EQ(f.current().value(S("ISCI_ADI")).toString(), S("Veli"));

    // Delete asks; call rows lose the number of the deleted survey.
    f.Grid->setCurrentIndex(f.Grid->model()->index(0, 0)); // by plate: "06X%9" first
    const int silinen = f.currentRapNo();
    EXPECT_EQ(silinen, 3);
    messages.answer(MsgNo);
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 3);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 2);
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM SRTELRAP WHERE RAP_NO = :R"), silinen).toInt(), 0);

    // The card's "&Sec": the search in mode 2 hands back a pick and the card moves to it.
    TFormSerTelRapVarnek kart(ctx, 1);
    EXPECT_EQ(kart.rapor().value(S("RAP_NO")).toInt(), 1);
    EXPECT_TRUE(kart.LblBilgi->text().contains(S("Geliş Tarihi: 01.04.2026")));
    SetModalRunner([&](QDialog& d) {
        auto* br = qobject_cast<TFormSerTelRapBr*>(&d);
        EXPECT_TRUE(br);
        if (!br)
            return int(QDialog::Rejected);
        EXPECT_FALSE(br->BtnYeni->isEnabled());
        EXPECT_FALSE(br->BtnDegistir->isEnabled());
        br->EdIsEmri->setText(S("W000011"));
        br->ara(SerTelRapFiltre::IsEmri);
        br->Grid->setCurrentIndex(br->Grid->model()->index(0, 0));
        br->BtnSec->click();
        return br->result();
    });
    kart.BtnSec->click();
    EXPECT_EQ(kart.rapor().value(S("RAP_NO")).toInt(), 2);
    EXPECT_EQ(kart.rapor().value(S("PLAKA_NO")).toString(), S("34ABD02"));
    // A pending change keeps the card where it is.
    emit kart.CbSonuc->activated(0);
    EXPECT_FALSE(kart.BtnSec->isEnabled());
    EXPECT_FALSE(kart.BtnKapat->isEnabled());

    workshop::TypeIsEmri rec;
    SetModalRunner([&](QDialog&) { return int(QDialog::Rejected); });
    SelectSerTelRap(ctx, 1, rec);
    EXPECT_EQ(rec.RapNo, -1);
}

// The survey list: an empty work-order search answered with Yes lists the
// reports that have a work order; the call result leads the columns and
// reads "Ulaşılamadı" for a customer not reached. The card offers "Sakla"
// and "Vazgeç" only while a change is pending, "Kapat" and "&Sec" only while none is.
TEST_F(PhoneReportTest, TheSurveyListShowsTheResultFirstAndTheCardItsEditState)
{
    const auto rapor = [&](const QVariant& ie, const char* sonuc) {
        QVariantMap r = SerTelRapYeni(db, ctx);
        r[S("ISEMRI_NO")] = ie;
        r[S("CARI_KOD")] = S("C1");
        r[S("PER_KOD")] = S("P1");
        r[S("ARC_10")] = S(sonuc);
        return SerTelRapKaydet(db, r);
    };
    rapor(S("W000010"), "U");
    rapor(QVariant(), "A");
    rapor(S("W000011"), "R");

    TFormSerTelRapBr f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EdIsEmri->setFocus();
    messages.answer(MsgYes);
    QTest::keyClick(f.EdIsEmri, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), S("Tüm Kayıtları Görmek İstiyor musunuz?"));
    QStringList sonuclar;
    const QHeaderView* h = f.Grid->horizontalHeader();
    for (int r = 0; r < f.rowCount(); ++r)
        sonuclar << f.Grid->model()->index(r, h->logicalIndex(0)).data().toString();
    EXPECT_EQ(sonuclar, (QStringList{S("Ulaşılamadı"), S("Görüşme Reddedildi")}));
    QStringList basliklar;
    for (int v = 0; v < 5; ++v)
        basliklar << f.Grid->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{S("Arama Sonucu"), S("Rapor No"), S("İş Emri No"), S("Cari Kod"), S("Cari Adı")}));

    db.exec(S("UPDATE SRTELRAP SET TELEFON = '02121112233', GSM = '05321112233' WHERE RAP_NO = 1"));
    TFormSerTelRapVarnek kart(ctx, 1);
    kart.show();
    // The numbers to call stand on the card with the vehicle and the call date.
    for (const char* t : {"Telefon: 02121112233", "Gsm: 05321112233", "Şase No: ", "Model Yılı: ", "Arama Tarihi: "})
        EXPECT_TRUE(kart.LblBilgi->text().contains(S(t))) << t;
    const auto durum = [&] {
        return QList<bool>{kart.BtnSakla->isEnabled(), kart.BtnVazgec->isEnabled(), kart.BtnKapat->isEnabled(),
                           kart.BtnSec->isEnabled(),   kart.BtnSec1->isEnabled(),   kart.BtnSec2->isEnabled()};
    };
    // A stored report shown browsing; a changed answer starts its edit.
    EXPECT_EQ(durum(), (QList<bool>{false, false, true, true, false, false}));
    kart.CbSonuc->setCurrentIndex(kart.CbSonuc->findData(S("A")));
    emit kart.CbSonuc->activated(kart.CbSonuc->currentIndex());
    EXPECT_EQ(durum(), (QList<bool>{true, true, false, false, true, true}));
    kart.BtnVazgec->click();
    EXPECT_EQ(durum(), (QList<bool>{false, false, true, true, false, false}));
    EXPECT_EQ(kart.CbSonuc->currentData().toString(), S("U"));
    if (SqlLookup(db, S("SELECT COUNT(*) FROM ISCIUSTA")).toInt() == 0)
        db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI) VALUES ('P2', 'Veli')"));
    ctx.AktifKullanici.personel = S("Y");
    SetModalRunner([](QDialog&) { return int(QDialog::Accepted); }); // the first person listed
    kart.BtnDuzenle->click();
    kart.BtnSec1->click();
    const QString secilen = kart.rapor().value(S("PER_KOD")).toString();
    EXPECT_NE(secilen, S("P1"));
    EXPECT_EQ(durum(), (QList<bool>{true, true, false, false, true, true}));
    kart.BtnSakla->click();
    EXPECT_EQ(SqlLookup(db, S("SELECT PER_KOD FROM SRTELRAP WHERE RAP_NO = 1")).toString(), secilen);
    SetModalRunner({});

    // A new report is saved or cancelled: "Kapat" waits, the close box is
    // refused, "Vazgeç" closes it with nothing stored; untouched, it still
    // reaches the list of stored reports ("&Sec").
    TFormSerTelRapVarnek yeni(ctx, -1);
    yeni.show();
    EXPECT_FALSE(yeni.BtnKapat->isEnabled());
    EXPECT_TRUE(yeni.BtnSec->isEnabled());
    EXPECT_FALSE(yeni.close());
    EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal edin!"));
    yeni.BtnVazgec->click();
    EXPECT_FALSE(yeni.isVisible());
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM SRTELRAP")).toInt(), 3);
}

// The survey card on a stored report: it opens browsing (the navigator,
// "Kapat" and "&Sec" enabled, the pickers, "Sakla" and "Vazgeç" not); the
// navigator's edit starts editing, where the close is refused; "Vazgeç" and
// "Sakla" end it. A new report opens editing.
TEST_F(PhoneReportTest, TheSurveyCardBrowsesAStoredReportUntilItsNavigatorsEdit)
{
    const int no = anketKaydet();

    TFormSerTelRapVarnek kart(ctx, no);
    kart.show();
    QApplication::setActiveWindow(&kart);
    // Navigator's edit, "Kapat", "&Sec" | "Sec &1", "Sec &2", "Sakla", "Vazgeç".
    const auto durum = [&] {
        return QList<bool>{kart.BtnDuzenle->isEnabled(), kart.BtnKapat->isEnabled(), kart.BtnSec->isEnabled(),
                           kart.BtnSec1->isEnabled(),    kart.BtnSec2->isEnabled(),  kart.BtnSakla->isEnabled(),
                           kart.BtnVazgec->isEnabled()};
    };
    const QList<bool> gezinme{true, true, true, false, false, false, false};
    const QList<bool> duzenleme{false, false, false, true, true, true, true};
    ASSERT_TRUE(kart.BtnDuzenle->isVisible());
    EXPECT_EQ(durum(), gezinme);

    struct Adim {
        const char* ad;
        std::function<void()> yap;
        QList<bool> beklenen;
        bool kapanir; // the close box is taken afterwards
    };
    const Adim adimlar[] = {
        {"the navigator's edit", [&] { QTest::mouseClick(kart.BtnDuzenle, Qt::LeftButton); }, duzenleme, false},
        {"an answer while editing", [&] {
             kart.CbSonuc->setCurrentIndex(kart.CbSonuc->findData(S("A")));
             emit kart.CbSonuc->activated(kart.CbSonuc->currentIndex());
         }, duzenleme, false},
        {"Vazgeç", [&] { QTest::mouseClick(kart.BtnVazgec, Qt::LeftButton); }, gezinme, true},
        {"the edit again", [&] { QTest::mouseClick(kart.BtnDuzenle, Qt::LeftButton); }, duzenleme, false},
        {"Sakla", [&] {
             kart.CbSonuc->setCurrentIndex(kart.CbSonuc->findData(S("R")));
             QTest::mouseClick(kart.BtnSakla, Qt::LeftButton);
         }, gezinme, true},
    };
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ad);
        messages.clear();
        a.yap();
        EXPECT_EQ(durum(), a.beklenen);
        if (!a.kapanir) {
            EXPECT_FALSE(kart.close());
            EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal edin!"));
            EXPECT_TRUE(kart.isVisible());
        }
    }
    EXPECT_EQ(kart.CbSonuc->currentData().toString(), S("R"));
    EXPECT_EQ(SqlLookup(db, S("SELECT ARC_10 FROM SRTELRAP WHERE RAP_NO = :R"), no).toString(), S("R"));
    EXPECT_TRUE(kart.close());

    // A new report opens editing; untouched, it still reaches the list.
    TFormSerTelRapVarnek yeni(ctx, 0);
    yeni.show();
    EXPECT_EQ((QList<bool>{yeni.BtnDuzenle->isEnabled(), yeni.BtnKapat->isEnabled(), yeni.BtnSec1->isEnabled(),
                           yeni.BtnSec2->isEnabled(), yeni.BtnSakla->isEnabled(), yeni.BtnVazgec->isEnabled()}),
              (QList<bool>{false, false, true, true, true, true}));
}

// The survey card's navigator moves among the stored reports in report-number
// order while the card browses: first and prior stop at the first report,
// next and last at the last; while a report is edited the whole navigator
// waits.
TEST_F(PhoneReportTest, TheSurveyCardsNavigatorMovesAmongTheStoredReports)
{
    for (const char* ie : {"W000010", "W000011", "W000012"})
        anketKaydet(ie);
    TFormSerTelRapVarnek kart(ctx, 2);
    kart.show();
    QApplication::setActiveWindow(&kart);
    ASSERT_TRUE(kart.BtnIlk && kart.BtnOnceki && kart.BtnSonraki && kart.BtnSon);
    for (QPushButton* b : {kart.BtnIlk, kart.BtnOnceki, kart.BtnSonraki, kart.BtnSon})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    // First, prior, next, last, edit.
    const auto gezgin = [&] {
        return QList<bool>{kart.BtnIlk->isEnabled(), kart.BtnOnceki->isEnabled(), kart.BtnSonraki->isEnabled(),
                           kart.BtnSon->isEnabled(), kart.BtnDuzenle->isEnabled()};
    };
    struct Adim {
        const char* ad;
        QPushButton* dugme;
        int rapNo;
        QList<bool> gezgin;
    };
    const Adim adimlar[] = {
        {"first", kart.BtnIlk, 1, {false, false, true, true, true}},
        {"next", kart.BtnSonraki, 2, {true, true, true, true, true}},
        {"last", kart.BtnSon, 3, {true, true, false, false, true}},
        {"prior", kart.BtnOnceki, 2, {true, true, true, true, true}},
    };
    EXPECT_EQ(gezgin(), adimlar[1].gezgin);
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ad);
        QTest::mouseClick(a.dugme, Qt::LeftButton);
        EXPECT_EQ(kart.rapor().value(S("RAP_NO")).toInt(), a.rapNo);
        EXPECT_TRUE(kart.LblBilgi->text().contains(S("İş Emri: W00001") + QString::number(a.rapNo - 1)));
        EXPECT_EQ(gezgin(), a.gezgin);
    }
    // Editing: the navigator waits until "Sakla" or "Vazgeç".
    QTest::mouseClick(kart.BtnDuzenle, Qt::LeftButton);
    EXPECT_EQ(gezgin(), (QList<bool>{false, false, false, false, false}));
    kart.CbSonuc->setCurrentIndex(kart.CbSonuc->findData(S("A")));
    emit kart.CbSonuc->activated(kart.CbSonuc->currentIndex());
    EXPECT_EQ(gezgin(), (QList<bool>{false, false, false, false, false}));
    QTest::mouseClick(kart.BtnSakla, Qt::LeftButton);
    EXPECT_EQ(gezgin(), (QList<bool>{true, true, true, true, true}));
    QTest::mouseClick(kart.BtnSonraki, Qt::LeftButton);
    EXPECT_EQ(kart.rapor().value(S("RAP_NO")).toInt(), 3);
    EXPECT_EQ(SqlLookup(db, S("SELECT ARC_10 FROM SRTELRAP WHERE RAP_NO = 2")).toString(), S("A"));

    // A new report is being entered: the navigator waits.
    TFormSerTelRapVarnek yeni(ctx, 0);
    yeni.show();
    for (QPushButton* b : {yeni.BtnIlk, yeni.BtnOnceki, yeni.BtnSonraki, yeni.BtnSon})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The survey card hands back the report saved in it: a report only moved
// to with "&Sec" (or the navigator), or changed and cancelled, was not saved
// and is not returned; one saved after the move is.
TEST_F(PhoneReportTest, TheSurveyCardReturnsOnlyAReportSavedInIt)
{
    for (const char* ie : {"W000010", "W000011"})
        anketKaydet(ie);
    enum Son { Kapat, VazgecKapat, SaklaKapat };
    const struct {
        const char* ad;
        bool secIle; // moved with "&Sec", else with the navigator's next
        Son son;
        int beklenen;
    } durumlar[] = {
        {"moved with Sec and closed", true, Kapat, -1},
        {"moved with Sec, changed, cancelled", true, VazgecKapat, -1},
        {"moved with the navigator and closed", false, Kapat, -1},
        {"moved with Sec and saved", true, SaklaKapat, 2},
        {"moved with the navigator and saved", false, SaklaKapat, 2},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SetModalRunner([&](QDialog& dlg) {
            if (auto* br = qobject_cast<TFormSerTelRapBr*>(&dlg)) { // the search of "&Sec"
                br->EdIsEmri->setText(S("W000011"));
                br->ara(SerTelRapFiltre::IsEmri);
                br->Grid->setCurrentIndex(br->Grid->model()->index(0, 0));
                br->BtnSec->click();
                return br->result();
            }
            auto* kart = qobject_cast<TFormSerTelRapVarnek*>(&dlg);
            EXPECT_TRUE(kart);
            if (!kart)
                return int(QDialog::Rejected);
            kart->show();
            QApplication::setActiveWindow(kart);
            QTest::mouseClick(d.secIle ? kart->BtnSec : kart->BtnSonraki, Qt::LeftButton);
            EXPECT_EQ(kart->rapor().value(S("RAP_NO")).toInt(), 2);
            if (d.son != Kapat) {
                QTest::mouseClick(kart->BtnDuzenle, Qt::LeftButton);
                kart->CbSonuc->setCurrentIndex(kart->CbSonuc->findData(S("A")));
                emit kart->CbSonuc->activated(kart->CbSonuc->currentIndex());
                QTest::mouseClick(d.son == SaklaKapat ? kart->BtnSakla : kart->BtnVazgec, Qt::LeftButton);
            }
            QTest::mouseClick(kart->BtnKapat, Qt::LeftButton);
            EXPECT_FALSE(kart->isVisible());
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(EditSerTelRap(ctx, 1, 0, QString(), QString(), QDate(), QString(), QVariant(), nullptr), d.beklenen);
        SetModalRunner({});
    }
}

// A report number that cannot be found (another workstation deleted the
// report) leaves the card on no report: nothing to edit or store, closing
// free, and "&Sec" still reaches the stored reports.
TEST_F(PhoneReportTest, TheSurveyCardOpenedForAnUnknownNumberStartsNoNewReport)
{
    QVariantMap r = SerTelRapYeni(db, ctx);
    r[S("CARI_KOD")] = S("C1");
    r[S("PER_KOD")] = S("P1");
    r[S("ARC_10")] = S("U");
    r[S("ACIKLAMA")] = S("ilk");
    const int no = SerTelRapKaydet(db, r);
    ctx.AktifKullanici.per_kod = S("P1");

    for (const bool gec : {false, true}) {
        SCOPED_TRACE(gec ? "moved to a stored report" : "closed at once");
        int kartlar = 0;
        SetModalRunner([&](QDialog& d) {
            auto* kart = qobject_cast<TFormSerTelRapVarnek*>(&d);
            EXPECT_TRUE(kart);
            if (!kart)
                return int(QDialog::Rejected);
            ++kartlar;
            kart->show();
            QApplication::setActiveWindow(kart);
            // Navigator's edit, "Kapat", "&Sec" | "Sec &1", "Sec &2", "Sakla", "Vazgeç" | the fields.
            const auto durum = [&] {
                return QList<bool>{kart->BtnDuzenle->isEnabled(), kart->BtnKapat->isEnabled(),
                                   kart->BtnSec->isEnabled(),     kart->BtnSec1->isEnabled(),
                                   kart->BtnSec2->isEnabled(),    kart->BtnSakla->isEnabled(),
                                   kart->BtnVazgec->isEnabled(),  kart->EdAciklama->isEnabled(),
                                   kart->CbSonuc->isEnabled(),    kart->soru(S("SER_1"))->isEnabled()};
            };
            EXPECT_EQ(durum(), (QList<bool>{false, true, true, false, false, false, false, false, false, false}));
            EXPECT_TRUE(kart->EdAciklama->text().isEmpty());
            EXPECT_EQ(kart->CbSonuc->currentData().toString(), QString());
            QTest::keyClicks(kart->EdAciklama, S("x"));
            EXPECT_TRUE(kart->BtnKapat->isEnabled()) << "typing started an edit of no report";
            if (gec) { // "&Sec" moves the card to a stored report, which it then browses
                EXPECT_TRUE(kart->raporaGit(no));
                EXPECT_EQ(durum(), (QList<bool>{true, true, true, false, false, false, false, true, true, true}));
                EXPECT_EQ(kart->EdAciklama->text(), S("ilk"));
            }
            messages.clear();
            EXPECT_TRUE(kart->close());
            EXPECT_TRUE(messages.texts().isEmpty());
            return int(QDialog::Rejected);
        });
        const int donen = EditSerTelRap(ctx, no + 100, 0, QString(), QString(), QDate(), QString(), QVariant(), nullptr);
        SetModalRunner({});
        EXPECT_EQ(kartlar, 1);
        EXPECT_EQ(donen, -1) << "no report was saved on the card";
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 1);
        EXPECT_EQ(SqlLookup(db, S("SELECT ACIKLAMA FROM SRTELRAP WHERE RAP_NO = :R"), no).toString(), S("ilk"));
    }
}

// A customer whose name has 45 letters: the survey card opened for him is
// saved with "Sakla", the report holding the first 40 letters of the name.
TEST_F(PhoneReportTest, ASurveyForACustomerWithALongNameIsSaved)
{
    const QString ad = S("ÇAĞLAYAN OTOMOTİV SANAYİ VE TİCARET LTD ŞTİ.X");
    ASSERT_EQ(ad.size(), 45);
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C45', :A, '5551112233')"), {{S("A"), ad}});
    ctx.AktifKullanici.per_kod = S("P1");
    SetModalRunner([&](QDialog& d) {
        auto* kart = qobject_cast<TFormSerTelRapVarnek*>(&d);
        if (!kart)
            return int(QDialog::Rejected);
        kart->show();
        QApplication::setActiveWindow(kart);
        kart->CbSonuc->setFocus();
        QTest::keyClick(kart->CbSonuc, Qt::Key_Down);
        EXPECT_EQ(kart->CbSonuc->currentData().toString(), S("A"));
        messages.clear();
        kart->BtnSakla->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        kart->BtnKapat->click();
        return int(QDialog::Accepted);
    });
    const int no = EditSerTelRap(ctx, 0, 0, QString(), S("C45"), QDate(), QString(), QVariant(), nullptr);
    SetModalRunner({});
    ASSERT_GT(no, 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(SqlLookup(db, S("SELECT CARI_AD FROM SRTELRAP WHERE RAP_NO = :R"), no).toString(), ad.left(40));
    EXPECT_EQ(SqlLookup(db, S("SELECT CARI_KOD FROM SRTELRAP WHERE RAP_NO = :R"), no).toString(), S("C45"));
}

// Answers and the remark typed before the staff member is picked with
// "Sec &1" stay on the card and are stored by "Sakla".
TEST_F(PhoneReportTest, PickingTheStaffMemberKeepsTheAnswersTypedBefore)
{
    const int no = anketKaydet();
    if (SqlLookup(db, S("SELECT COUNT(*) FROM ISCIUSTA")).toInt() == 0)
        db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI) VALUES ('P2', 'Veli')"));
    ctx.AktifKullanici.personel = S("Y");

    TFormSerTelRapVarnek kart(ctx, no);
    kart.show();
    auto* soru = kart.findChild<QComboBox*>(S("SER_1"));
    ASSERT_NE(soru, nullptr);
    soru->setCurrentIndex(soru->findText(S("Evet")));
    emit soru->activated(soru->currentIndex());
    QTest::keyClicks(kart.EdAciklama, S("Arac temiz teslim edildi"));
    SetModalRunner([](QDialog&) { return int(QDialog::Accepted); }); // the first person listed
    kart.BtnSec1->click();
    SetModalRunner({});
    const QString secilen = kart.rapor().value(S("PER_KOD")).toString();
    EXPECT_NE(secilen, S("P1"));
    EXPECT_EQ(soru->currentText(), S("Evet"));
    EXPECT_EQ(kart.EdAciklama->text(), S("Arac temiz teslim edildi"));
    kart.BtnSakla->click();
    const auto oku = [&](const char* kolon) {
        return SqlLookup(db, S("SELECT %1 FROM SRTELRAP WHERE RAP_NO = %2").arg(S(kolon)).arg(no)).toString();
    };
    EXPECT_EQ(oku("SER_1"), S("E"));
    EXPECT_EQ(oku("ACIKLAMA"), S("Arac temiz teslim edildi"));
    EXPECT_EQ(oku("PER_KOD"), secilen);
}

TEST_F(PhoneReportTest, TheCallListsSurveyButtonOpensTheSurveyOnTheRow)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe')"));
    const QDate bugun(2026, 6, 8);
    db.exec(S("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, IE_NO, CARI_KOD, REF_TRH, ARAMA_TRH, PERIYOT) "
              "VALUES ('S', 'T', 'W000009', 'C1', :R, :A, 3)"),
            {{S("R"), QDateTime(bugun.addDays(-3), QTime(0, 0))}, {S("A"), QDateTime(bugun, QTime(0, 0))}});
    ctx.AktifKullanici.per_kod = S("P1");
    int surveys = 0;
    SetModalRunner([&](QDialog& d) {
        if (auto* s = qobject_cast<TFormSerTelRapVarnek*>(&d)) {
            ++surveys;
            EXPECT_EQ(s->rapor().value(S("ISEMRI_NO")).toString(), S("W000009"));
            EXPECT_EQ(s->rapor().value(S("CARI_AD")).toString(), S("Ayşe"));
            s->rapor()[S("ARC_10")] = S("A");
            s->CbSonuc->setCurrentIndex(s->CbSonuc->findData(S("A")));
            s->BtnSakla->click();
            return int(QDialog::Accepted);
        }
        auto* f = qobject_cast<TFormSerAramaSorgu*>(&d);
        EXPECT_TRUE(f);
        if (!f)
            return int(QDialog::Rejected);
        EXPECT_TRUE(f->selectRow(0));
        EXPECT_TRUE(f->BtnAnket->isEnabled());
        f->BtnAnket->click();
        return int(QDialog::Rejected);
    });
    AramaSorguGoster(ctx, S("S"), 1, nullptr, bugun);
    EXPECT_EQ(surveys, 1);
    EXPECT_EQ(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).toString(), S("A"));
    EXPECT_EQ(SqlLookup(db, S("SELECT RAP_NO FROM ARAMAPER")).toInt(), 1);
}

// The report list: the cursor starts in the work-order search, "&Değiştir"
// follows the rows, Insert opens a new report and the list is read again
// whenever the window comes back to the front.
TEST_F(PhoneReportTest, TheReportListFollowsItsRowsKeysAndActivation)
{
    TFormTelrpBr f(ctx, 0);
    f.show();
    EXPECT_EQ(f.focusWidget(), f.EdAraIe);
    EXPECT_EQ(f.rowCount(), 0);
    EXPECT_FALSE(f.BtnDegistir->isEnabled());

    int cards = 0;
    SetModalRunner([&](QDialog& d) {
        cards += qobject_cast<TFormTelRap*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    f.Grid->setFocus();
    QTest::keyClick(f.Grid, Qt::Key_Insert);
    EXPECT_EQ(cards, 1);

    // Saved elsewhere while the list stood behind another window.
    QVariantMap r = TelRapYeni(db);
    r[S("AD_SOYAD")] = S("Veli");
    r[S("MYIL")] = 2020;
    r[S("MODEL_KOD")] = S("CLIO");
    const double sno = TelRapKaydet(db, r);
    QEvent etkin(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &etkin);
    EXPECT_EQ(f.rowCount(), 1);
    EXPECT_EQ(f.currentSno(), sno);
    EXPECT_TRUE(f.BtnDegistir->isEnabled());

    TFormTelrpBr secim(ctx, 2);
    EXPECT_FALSE(secim.BtnDegistir->isEnabled()); // a pick list changes nothing
}

// "Aranan Tarih/Saat" shows and takes the time of the call: a save that
// changes only a remark keeps the stored time, and a time set on the card
// is stored with it.
TEST_F(PhoneReportTest, TheComplaintCardKeepsAndTakesTheTimeOfTheCall)
{
    db.exec(S("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('CLIO', 'Clio')"));
    const QDateTime aksam(QDate(2026, 5, 4), QTime(18, 0));
    const double sno = report(aksam, 1, 2020, "CLIO");
    const auto aratrh = [&] { return Query::toDateTime(SqlLookup(db, S("SELECT ARATRH FROM TELRAP WHERE SNO = :S"), sno)); };
    const struct {
        const char* ad;
        QDateTime yeni; // invalid: the time is left as shown
        QDateTime beklenen;
    } cases[] = {{"remark only", QDateTime(), aksam},
                 {"time set", QDateTime(QDate(2026, 5, 5), QTime(9, 45)), QDateTime(QDate(2026, 5, 5), QTime(9, 45))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormTelRap f(ctx, sno);
        f.show();
        EXPECT_EQ(f.DtAraTrh->text(), aratrh().toString(S("dd.MM.yyyy HH:mm")));
        if (c.yeni.isValid())
            f.DtAraTrh->setDateTime(c.yeni);
        QLineEdit* alan = f.alan(S("ACIKLAMA"));
        alan->setFocus();
        QTest::keyClicks(alan, S("x"));
        f.BtnSakla->click();
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
        EXPECT_EQ(aratrh(), c.beklenen);
    }
}

// The complaint card's text fields take no more than their columns hold.
TEST_F(PhoneReportTest, TheComplaintCardsFieldsStopAtTheirColumnsLength)
{
    TFormTelRap f(ctx, 0);
    f.show();
    const std::pair<const char*, int> alanlar[] = {{"EdAD_SOYAD", 36}, {"EdTELNO", 17},    {"EdISEMRINO", 7},
                                                   {"EdARCG_ADSOY", 36}, {"EdGOR_ADSAY", 36}, {"EdPLAKA_NO", 15},
                                                   {"EdMUSTAKIP", 30}, {"EdACIKLAMA", 50}};
    const QString uzun(60, QLatin1Char('x'));
    for (const auto& [ad, boy] : alanlar) {
        auto* e = f.findChild<QLineEdit*>(S(ad));
        ASSERT_TRUE(e) << ad;
        QTest::keyClicks(e, uzun);
        EXPECT_EQ(e->text().size(), boy) << ad;
    }
}

// The report list as a picker: the chosen report's work order and plate go
// into the caller's record with an empty customer; a cancel empties it.
TEST_F(PhoneReportTest, TheReportListPicksIntoTheCallersRecordByMode)
{
    QVariantMap r = TelRapYeni(db);
    r[S("AD_SOYAD")] = S("Veli");
    r[S("ISEMRINO")] = S("W000007");
    r[S("PLAKA_NO")] = S("34AB07");
    r[S("MYIL")] = 2020;
    r[S("MODEL_KOD")] = S("CLIO");
    TelRapKaydet(db, r);
    struct Case {
        const char* name;
        int mode;
        bool enter; // Enter on the row; else "&Kapat"
        bool sec, yeni, degistir; // "&Seç", "&Yeni Kayıt", "&Değiştir" enabled
        const char* isEmri;
        const char* plaka;
    };
    const Case cases[] = {{"pick", 1, true, true, true, true, "W000007", "34AB07"},
                          {"pick only", 2, true, true, false, false, "W000007", "34AB07"},
                          {"cancelled", 1, false, true, true, true, "", "eski"},
                          {"search only", 5, false, false, true, true, "", "eski"}};
    for (const Case& c : cases) {
        workshop::TypeIsEmri rec;
        rec.IsEmriNo = S("eski");
        rec.PlakaNo = S("eski");
        rec.CariKod = S("eski");
        SetModalRunner([&](QDialog& d) {
            auto* f = qobject_cast<TFormTelrpBr*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            EXPECT_EQ(f->BtnSec->isEnabled(), c.sec) << c.name;
            EXPECT_EQ(f->BtnYeni->isEnabled(), c.yeni) << c.name;
            EXPECT_EQ(f->BtnDegistir->isEnabled(), c.degistir) << c.name;
            if (!c.enter)
                return int(QDialog::Rejected);
            f->show();
            f->Grid->setFocus();
            f->Grid->setCurrentIndex(f->Grid->model()->index(0, 0));
            QTest::keyClick(f->Grid, Qt::Key_Return);
            return f->result();
        });
        TelRapSec(ctx, c.mode, rec);
        EXPECT_EQ(rec.IsEmriNo, S(c.isEmri)) << c.name;
        EXPECT_EQ(rec.PlakaNo, S(c.plaka)) << c.name;
        EXPECT_EQ(rec.CariKod, c.enter ? QString() : S("eski")) << c.name;
    }
}

// A save refused for a missing model year or model puts the cursor on that field.
TEST_F(PhoneReportTest, AComplaintSaveRefusedForAMissingFieldFocusesIt)
{
    TFormTelRap f(ctx, 0);
    f.show();
    auto* yil = f.findChild<QLineEdit*>(S("EdMYIL"));
    auto* model = f.findChild<QComboBox*>(S("CbModel"));
    ASSERT_TRUE(yil && model);
    f.findChild<QLineEdit*>(S("EdAD_SOYAD"))->setFocus();
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), kModelYiliYok);
    EXPECT_EQ(f.focusWidget(), yil);
    QTest::keyClicks(yil, S("2021"));
    model->setCurrentIndex(-1);
    f.findChild<QLineEdit*>(S("EdAD_SOYAD"))->setFocus();
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), kModelKoduYok);
    EXPECT_EQ(f.focusWidget(), model);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TELRAP")), 0);
}

// The call list's survey: a work order's vehicle comes with the row, and each
// telephone call of one work order (e.g. after 3 and after 30 days) takes its
// own survey, though a survey chosen by work order stays one per work order.
class CallListSurveyTest : public PhoneReportTest {
protected:
    void SetUp() override
    {
        PhoneReportTest::SetUp();
        ctx.AktifKullanici.per_kod = S("P1");
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe')"));
        db.exec(S("INSERT INTO ARAC (SASE_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('VIN1', '34XY99', 'M1', "
                  "'2021')"));
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, SASI_NO, PLAKA_NO) VALUES ('W000009', 2026, 'C1', "
                  "'VIN1', '34XY99')"));
    }
    void callRow(int period)
    {
        db.exec(S("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, IE_NO, CARI_KOD, REF_TRH, ARAMA_TRH, PERIYOT) "
                  "VALUES ('S', 'T', 'W000009', 'C1', :R, :A, :P)"),
                {{S("R"), QDateTime(bugun.addDays(-period), QTime(0, 0))},
                 {S("A"), QDateTime(bugun, QTime(0, 0))},
                 {S("P"), period}});
    }
    // Opens the call list and presses "&Anket Yap/Gör" on its first row
    // `presses` times; each survey card is handed to `survey`.
    void surveysFromTheList(int presses, const std::function<int(TFormSerTelRapVarnek&)>& survey)
    {
        SetModalRunner([&](QDialog& d) {
            if (auto* s = qobject_cast<TFormSerTelRapVarnek*>(&d))
                return survey(*s);
            auto* f = qobject_cast<TFormSerAramaSorgu*>(&d);
            for (int i = 0; f && i < presses && f->selectRow(0); ++i)
                f->BtnAnket->click();
            return int(QDialog::Rejected);
        });
        AramaSorguGoster(ctx, S("S"), 0, nullptr, bugun);
    }
    const QDate bugun{2026, 6, 8};
};

TEST_F(CallListSurveyTest, ASurveyFromTheCallListTakesTheRowsVehicle)
{
    callRow(3);
    db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) VALUES ('M1', 'Clio Joy', "
              "'RENAULT', 'CLIO', '')"));
    QVariantMap seen;
    QString bilgi;
    surveysFromTheList(1, [&](TFormSerTelRapVarnek& s) {
        seen = s.rapor();
        bilgi = s.LblBilgi->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(bilgi.contains(S("Clio Joy"))) << bilgi.toStdString(); // the model's name, read-only
    // The chassis and the model year are shown on the card too.
    EXPECT_TRUE(bilgi.contains(S("Şase No: VIN1"))) << bilgi.toStdString();
    EXPECT_TRUE(bilgi.contains(S("Model Yılı: 2021"))) << bilgi.toStdString();
    EXPECT_EQ(seen.value(S("SASE_NO")).toString(), S("VIN1"));
    EXPECT_EQ(seen.value(S("PLAKA_NO")).toString(), S("34XY99"));
    EXPECT_EQ(seen.value(S("MODEL_KOD")).toString(), S("M1"));
    EXPECT_EQ(seen.value(S("MODEL_YIL")).toInt(), 2021);
}

TEST_F(CallListSurveyTest, EachTelephoneCallOfAWorkOrderTakesItsSurvey)
{
    callRow(3);
    callRow(30);
    int surveys = 0;
    surveysFromTheList(2, [&](TFormSerTelRapVarnek& s) {
        ++surveys;
        s.rapor()[S("ARC_10")] = S("A");
        s.CbSonuc->setCurrentIndex(s.CbSonuc->findData(S("A")));
        s.BtnSakla->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(surveys, 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE DURUM = 'A'")), 2) << messages.lastText().toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT RAP_NO) FROM ARAMAPER WHERE RAP_NO > 0")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP WHERE ISEMRI_NO = 'W000009'")), 2);

    // A survey whose work order is chosen on its card is still one per work order.
    EXPECT_FALSE(surveyForWorkOrderSaves("W000009"));
    EXPECT_EQ(messages.lastText(), kRaporVar);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SRTELRAP")), 2);

    // Either survey, opened without its call row (the search form's
    // "&Değiştir"), saves a changed answer.
    for (const char* sira : {"MIN", "MAX"}) {
        SCOPED_TRACE(sira);
        const int no = count(S("SELECT %1(RAP_NO) FROM SRTELRAP").arg(S(sira)));
        QVariantMap r = *SerTelRapOku(db, no);
        r[S("SER_1")] = S(sira) == S("MIN") ? S("2") : S("4");
        EXPECT_TRUE(Guard([&] { SerTelRapKaydet(db, r); })) << messages.lastText().toStdString();
        EXPECT_EQ(SqlLookup(db, S("SELECT SER_1 FROM SRTELRAP WHERE RAP_NO = :R"), no).toString(), r.value(S("SER_1")));
    }
    // A stored survey moved to a work order that has one is refused.
    db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD) VALUES ('W000010', 2026, 'C1')"));
    ASSERT_TRUE(surveyForWorkOrderSaves("W000010"));
    QVariantMap r = *SerTelRapOku(db, count(S("SELECT MIN(RAP_NO) FROM SRTELRAP")));
    SerTelRapIsEmriAl(db, r, S("W000010"));
    EXPECT_FALSE(Guard([&] { SerTelRapKaydet(db, r); }));
    EXPECT_EQ(messages.lastText(), kRaporVar);
}

// The customer's name (45 letters), the plate (15) and the chassis (25) of
// the work order are cut to the report's columns rather than stopping the save.
TEST_F(CallListSurveyTest, LongTextsOfTheWorkOrderAreCutToTheReport)
{
    const QString ad = S("ÇAĞLAYAN OTOMOTİV SANAYİ VE TİCARET LTD ŞTİ.");
    ASSERT_EQ(ad.size(), 44);
    const struct {
        const char* ad;
        QString firma, plaka, sasi;
    } cases[] = {{"40 letters", ad.left(40), S("34ABC123"), S("VF1AAAAA000000001")},
                 {"longer texts", ad + S("X"), S("34 ABC 123 XYZ1"), S("VF1AAAAA000000001ABCDEFGH")}};
    int n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString ie = S("W0000%1").arg(++n);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :A)"), {{S("K"), ie}, {S("A"), c.firma}});
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, SASI_NO, PLAKA_NO) VALUES (:IE, 2026, :K, :S, :P)"),
                {{S("IE"), ie}, {S("K"), ie}, {S("S"), c.sasi}, {S("P"), c.plaka}});
        EXPECT_TRUE(surveyForWorkOrderSaves(ie.toLatin1().constData())) << messages.lastText().toStdString();
        EXPECT_EQ(SqlLookup(db, S("SELECT CARI_AD FROM SRTELRAP WHERE ISEMRI_NO = :IE"), ie).toString(), c.firma.left(40));
        EXPECT_EQ(SqlLookup(db, S("SELECT PLAKA_NO FROM SRTELRAP WHERE ISEMRI_NO = :IE"), ie).toString(), c.plaka.left(12));
        EXPECT_EQ(SqlLookup(db, S("SELECT SASE_NO FROM SRTELRAP WHERE ISEMRI_NO = :IE"), ie).toString(), c.sasi.left(20));
    }
}

} // namespace
} // namespace tornaly::aftersales
