/*
 * Tests check-list documents and the PDI form save rules on the `PdiTest` database, with a second
 * test database opened as the central server. `SetUp` gives type 1 a heading, two questions, an
 * inactive question and an inactive heading, and gives type 2 one question. `cevapli` builds an
 * unsaved document with every question that is not a heading answered 1. `IkiSaat` makes the
 * server clock give one time for the central connection and another for every other connection.
 * The cases cover question lists, required answers, running numbers and stamps, saving without the
 * central server, lookup by type, filling from a work order and a vehicle, and refusing saves of
 * bad or outdated PDI forms and documents.
 */
#include "PdiFixture.h"
#include "controls/BelgeFormu.h"
#include "db/udbconn.h"
#include "workshop/pdi/PdiFormu.h"
#include "workshop/vehicles/SaseDegis.h"
#include "sql/RecordUpdate.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

namespace {
using tornaly::text::S;

QStringList metinler(const QList<BelgeSoru>& l)
{
    QStringList out;
    for (const BelgeSoru& s : l)
        out << (s.baslik ? S("# ") : QString()) + s.BS_SORU_TEXT;
    return out;
}

// A document saved again takes its change stamp from the central server, so
// the fixture stands one in, open as the session's central connection.
class BelgeFormTest : public PdiTest {
protected:
    void SetUp() override
    {
        PdiTest::SetUp();
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        // Opened under the central connection name, so saves that need the central server find it.
        central->open(TDBConn::MerkezName);
        addSoru(1, 1, S("DIŞ"), 1);
        // The returned ids stand in for `BS_ID` in the later queries and updates.
        boya = addSoru(1, 2, S("Boya"));
        lastik = addSoru(1, 3, S("Lastik"));
        addSoru(1, 4, S("Eski soru"), 0, 0);
        addSoru(1, 5, S("Eski başlık"), 1, 0);
        addSoru(2, 1, S("Başka tip"));
    }
    BelgeFormKaydi cevapli(int tip = 1)
    {
        BelgeFormKaydi b = BelgeFormYeni(db, ctx, tip);
        b.row[S("BEL_SASE_NO")] = kSase;
        for (BelgeSoru& s : b.sorular)
            if (!s.baslik)
                s.BS_DEGER = 1;
        return b;
    }
    void TearDown() override
    {
        // The connection is closed before its database is reset, and both happen before the base
        // fixture tears down.
        Db::close(TDBConn::MerkezName);
        central.reset();
        PdiTest::TearDown();
    }
    int boya = 0, lastik = 0;
    std::unique_ptr<TestDatabase> central;
};

// The company server's and the central server's clocks, told apart.
class IkiSaat {
public:
    IkiSaat(const QDateTime& sirket, const QDateTime& merkez)
    {
        // The central connection, recognised by its name, gets `merkez`; every other connection
        // gets `sirket`.
        SetServerClock([sirket, merkez](const Db& d) { return d.name() == TDBConn::MerkezName ? merkez : sirket; });
    }
    // An empty function gives the server clock back for the following tests. Copying is deleted,
    // so this happens only once.
    ~IkiSaat() { SetServerClock({}); }
    IkiSaat(const IkiSaat&) = delete;
    IkiSaat& operator=(const IkiSaat&) = delete;
};

} // namespace

TEST_F(BelgeFormTest, TheQuestionListFollowsTheAnsweredStateAndActiveFlag)
{
    BelgeFormKaydi b = cevapli();
    // Not answered yet: the active questions of the type, headings included.
    EXPECT_EQ(metinler(b.sorular), (QStringList{S("# DIŞ"), S("Boya"), S("Lastik")}));
    BelgeFormKaydet(db, ctx, b);
    const int id = b.row.value(S("BEL_ID")).toInt();
    // Later: "Boya" switched off, a new question added, the old heading back.
    db.exec(S("UPDATE BELGEFORMSORU SET BS_AKTIF = 0 WHERE BS_ID = :ID"), {{S("ID"), boya}});
    addSoru(1, 6, S("Yeni soru"));
    // The saved document keeps "Boya" although it is now inactive and lists the inactive heading
    // too, but it does not take on "Yeni soru".
    EXPECT_EQ(metinler(BelgeSorulari(db, id, 1)),
              (QStringList{S("# DIŞ"), S("Boya"), S("Lastik"), S("# Eski başlık")}));
    // A new document gets the questions active now.
    EXPECT_EQ(metinler(BelgeFormYeni(db, ctx, 1).sorular), (QStringList{S("# DIŞ"), S("Lastik"), S("Yeni soru")}));
    EXPECT_EQ(metinler(BelgeFormYeni(db, ctx, 2).sorular), (QStringList{S("Başka tip")}));
}

TEST_F(BelgeFormTest, UnansweredCheckPointsBlockTheSave)
{
    BelgeFormKaydi b = cevapli();
    // Index 2 is "Lastik"; index 0 is the "DIŞ" heading.
    b.sorular[2].BS_DEGER = QVariant();
    EXPECT_FALSE(Guard([&] { BelgeFormKaydet(db, ctx, b); }));
    EXPECT_EQ(messages.lastText(), S("Lütfen kontrol noktalarını doldurunuz"));
    // The refused save wrote neither the document nor any answer.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORM")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP")), 0);
    // A failed point with its note is an answer.
    b.sorular[2].BS_DEGER = 0;
    b.sorular[2].BS_BILGI = S("Sol arka lastik düşük");
    BelgeFormKaydet(db, ctx, b);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP")), 2); // headings take no answer row
    EXPECT_EQ(scalar(S("SELECT BS_BILGI FROM BELGEFORMCEVAP WHERE BS_ID = :ID"), {{S("ID"), lastik}}).toString(),
              S("Sol arka lastik düşük"));
}

TEST_F(BelgeFormTest, RunningNumbersFollowEachOtherAcrossTypesAndStampsComeFromTheServers)
{
    const QDateTime sunucu(QDate(2026, 3, 2), QTime(9, 30));
    const QDateTime merkez(QDate(2026, 3, 2), QTime(11, 45, 10));
    IkiSaat saat(sunucu, merkez);
    ctx.AktifKullanici.name = S("AHMET");
    BelgeFormKaydi a = cevapli(1);
    BelgeFormKaydi b = cevapli(2);
    BelgeFormKaydet(db, ctx, b);
    BelgeFormKaydet(db, ctx, a);
    // `b` (type 2) was saved first, so `a` (type 1) got the next number: both types draw from one
    // sequence.
    EXPECT_EQ(a.row.value(S("BEL_SIRA_NO")).toInt(), b.row.value(S("BEL_SIRA_NO")).toInt() + 1);
    EXPECT_NE(a.row.value(S("BEL_ID")), b.row.value(S("BEL_ID")));
    // The user stamp expected is the fixture's value, then "/", then the user name.
    EXPECT_EQ(a.row.value(S("INS_USER")).toString(), S("B1234/AHMET"));
    EXPECT_EQ(Query::toDateTime(a.row.value(S("INS_DATE"))), sunucu);
    // A first save takes its creation time from the company server and leaves the change fields
    // empty.
    EXPECT_TRUE(a.row.value(S("UPD_DATE")).isNull());
    // Saved again: the number stays, the change is stamped by the central server.
    a.sorular[1].BS_DEGER = 0;
    const int sira = a.row.value(S("BEL_SIRA_NO")).toInt();
    BelgeFormKaydet(db, ctx, a);
    EXPECT_EQ(a.row.value(S("BEL_SIRA_NO")).toInt(), sira);
    EXPECT_EQ(Query::toDateTime(a.row.value(S("UPD_DATE"))), merkez);
    EXPECT_EQ(a.row.value(S("UPD_USER")).toString(), S("B1234/AHMET"));
    EXPECT_EQ(Query::toDateTime(a.row.value(S("INS_DATE"))), sunucu);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BEL_ID = :ID AND BS_DEGER = 0"),
                    {{S("ID"), a.row.value(S("BEL_ID"))}}),
              1);
    // The key refuses a running number twice.
    EXPECT_THROW(db.exec(S("UPDATE BELGEFORM SET BEL_SIRA_NO = :S WHERE BEL_ID = :ID"),
                         {{S("S"), sira}, {S("ID"), b.row.value(S("BEL_ID"))}}),
                 DbError);
}

// Without the central server a new document is still saved (its stamps are
// the company server's); a saved one that changed is refused and stays as
// it was.
TEST_F(BelgeFormTest, WithoutTheCentralServerOnlyNewDocumentsAreSaved)
{
    IkiSaat saat(QDateTime(QDate(2026, 3, 2), QTime(9, 30)), QDateTime(QDate(2026, 3, 2), QTime(11, 45)));
    // Closing the central connection, with no central server configured, leaves the save with no
    // way to reach it.
    Db::close(TDBConn::MerkezName); // and no central server is configured
    BelgeFormKaydi b = cevapli();
    EXPECT_TRUE(Guard([&] { BelgeFormKaydet(db, ctx, b); })) << messages.lastText().toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORM")), 1);
    EXPECT_TRUE(b.row.value(S("UPD_DATE")).isNull());
    const QStringList once = DatabaseSnapshot(db);
    b.sorular[1].BS_DEGER = 0;
    b.row[S("BEL_ACIKLAMA1")] = S("Değişti");
    EXPECT_FALSE(Guard([&] { BelgeFormKaydet(db, ctx, b); }));
    EXPECT_EQ(messages.lastText(), S("Merkeze bağlanılamadı! Kayıtlı belgedeki değişiklik, değişiklik tarihi "
                                     "merkezden alındığı için merkez bağlantısı olmadan saklanamaz."));
    // The refused save changed nothing in the database.
    EXPECT_EQ(DatabaseSnapshot(db), once);
    // Once the central server answers, the same copy is saved.
    central->open(TDBConn::MerkezName);
    // The copy that was refused before saves unchanged once the central connection is back, and it
    // keeps its typed change.
    EXPECT_TRUE(Guard([&] { BelgeFormKaydet(db, ctx, b); })) << messages.lastText().toStdString();
    EXPECT_EQ(Query::toDateTime(b.row.value(S("UPD_DATE"))), QDateTime(QDate(2026, 3, 2), QTime(11, 45)));
    EXPECT_EQ(b.row.value(S("BEL_ACIKLAMA1")).toString(), S("Değişti"));
}

TEST_F(BelgeFormTest, FindingADocumentLooksAtTheCallersTypeOnly)
{
    addWorkOrder(S("S000050"), kSase, 100);
    BelgeFormKaydi ikinci = cevapli(2);
    BelgeFormKaydet(db, ctx, ikinci);
    struct Case {
        const char* ad;
        int tip;
        QString ie, sase;
        bool bulunur;
    };
    // Each case gives the asked type, the work order number, the chassis, and whether a document
    // should be found. Only the type-2 document exists at this point.
    const QList<Case> cases{
        {"chassis of a type-2 document, type 1 asked", 1, QString(), kSase, false},
        {"chassis of a type-2 document, type 2 asked", 2, QString(), kSase, true},
        {"nothing given", 2, QString(), QString(), false},
        {"another chassis", 2, QString(), S("XXX"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BelgeFormBul(db, c.tip, c.ie, c.sase) > 0, c.bulunur) << c.ad;
    BelgeFormKaydi ie = cevapli(1);
    BelgeIsemriDoldur(db, ie.row, S("S000050"));
    BelgeFormKaydet(db, ctx, ie);
    // The type-1 document filled from the work order is found by the work order number alone, and
    // the result is its `BEL_ID`.
    EXPECT_EQ(BelgeFormBul(db, 1, S("S000050"), QString()), ie.row.value(S("BEL_ID")).toInt());
}

TEST_F(BelgeFormTest, TheWorkOrderAndTheVehicleFillTheDocument)
{
    addCustomer(S("M002"), S("ORHAN"));
    db.exec(S("UPDATE CARI SET FIRMA_ADI2 = 'KAYA', TEL1 = '0212', TEL3 = '0532', VD = 'KADIKÖY', VN = '123', "
              "YETKILI_ADI = 'Ali', YETKILI_SOYAD = 'Veli' WHERE CARI_KOD = 'M002'"));
    addWorkOrder(S("S000051"), kSase, 1500);
    db.exec(S("UPDATE ISEMRI SET CARI_KOD = 'M002', ARAC_MODEL = 'YOK', ARAC_TIP = 'VRN1600' WHERE IS_EMRI_NO = 'S000051'"));
    BelgeFormKaydi b = BelgeFormYeni(db, ctx, 1);
    BelgeIsemriDoldur(db, b.row, S("S000051"));
    // The name joins `FIRMA_ADI` and `FIRMA_ADI2`; the second phone comes from `TEL3`, and the km
    // reading from the work order.
    EXPECT_EQ(b.row.value(S("BEL_CARI_AD")).toString(), S("ORHAN KAYA"));
    EXPECT_EQ(b.row.value(S("BEL_CARI_IRT")).toString(), S("Ali Veli"));
    EXPECT_EQ(b.row.value(S("BEL_CARI_TEL2")).toString(), S("0532"));
    EXPECT_EQ(b.row.value(S("BEL_KM")).toDouble(), 1500);
    // A model year that is no number leaves year and age empty, without a message.
    EXPECT_FALSE(b.row.contains(S("BEL_MODEL_YIL")));
    EXPECT_TRUE(messages.texts().isEmpty());

    EXPECT_FALSE(Guard([&] { BelgeIsemriDoldur(db, b.row, S("S999999")); }));
    EXPECT_EQ(messages.lastText(), S("İş Emri Bulunamadı!"));
    // An unknown work order leaves the fields filled from the earlier one.
    EXPECT_EQ(b.row.value(S("BEL_ISEMRI")).toString(), S("S000051"));
    EXPECT_FALSE(Guard([&] { BelgeAracDoldur(db, b.row, S("YOKYOKYOK")); }));
    EXPECT_EQ(messages.lastText(), S("Araç Bulunamadı!"));

    BelgeAracDoldur(db, b.row, kSase);
    EXPECT_EQ(b.row.value(S("BEL_MODEL_YIL")).toInt(), 2024);
    EXPECT_EQ(b.row.value(S("BEL_ARAC_YAS")).toInt(), ServerToday(db).year() - 2024);
    // Filling from the vehicle sets model year and age, and clears the km taken from the work
    // order.
    EXPECT_TRUE(b.row.value(S("BEL_KM")).isNull());
    EXPECT_TRUE(BelgeAracUyumlu(db, b.row));
    b.row[S("BEL_MODEL")] = S("BASKA");
    // The document matches its vehicle only while `BEL_MODEL` agrees with it.
    EXPECT_FALSE(BelgeAracUyumlu(db, b.row));
}

TEST_F(BelgeFormTest, ThePdiFormOpensTheLatestDateAndRefusesBadChassis)
{
    const QDateTime d1(QDate(2026, 1, 5), QTime(0, 0)), d2(QDate(2026, 2, 7), QTime(0, 0));
    // `d2` is saved first, so the latest date comes from comparing dates, not from the order of
    // saving.
    for (const QDateTime& d : {d2, d1})
        PdiFormuKaydet(db, {{S("SASI_NO"), kSase}, {S("TARIH"), d}, {S("K1_MNOSIPK"), S("E")}}, true);
    EXPECT_EQ(PdiFormuSonTarih(db, kSase), d2);
    EXPECT_FALSE(PdiFormuSonTarih(db, S("YOK")).isValid());
    QVariantMap row{{S("SASI_NO"), kSase}};
    // With `true`, brand and model are written into the row, and the names come back for the
    // labels.
    const PdiFormuArac a = PdiFormuAracOku(db, row, true);
    EXPECT_EQ(a.modelAdi, S("VARNEK 1.6 SEDAN"));
    EXPECT_EQ(a.renkAdi, S("BEYAZ"));
    EXPECT_EQ(row.value(S("MARKA")).toString(), S("VARNEK"));
    EXPECT_EQ(row.value(S("MODEL")).toString(), S("SEDAN"));
    struct Case {
        const char* ad;
        QVariantMap row;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"blank inside", {{S("SASI_NO"), S("VNK1SED 026000901")}, {S("TARIH"), d1}},
         "ŞASE de Hatalı yada Boşluklu Karakter kullandınız."},
        {"short", {{S("SASI_NO"), S("VNK1")}, {S("TARIH"), d1}}, "Şase 17 hane olmalı!"},
        {"no date", {{S("SASI_NO"), S("VNK1SED2026000909")}}, "Şase ve Tarih Yazılmadan Kayıt Saklanamaz"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Guard([&] { PdiFormuKaydet(db, c.row, true); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
    }
    // None of the refused rows was written; only the two forms saved at the start remain.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIFORMU")), 2);
}

// A PDI form whose vehicle got a new chassis number while the form stood open
// finds no row under its old key: the save says so instead of reporting
// success for nothing.
TEST_F(BelgeFormTest, APdiFormWhoseChassisChangedMeanwhileIsNotSavedForNothing)
{
    const QDateTime d(QDate(2026, 1, 5), QTime(0, 0));
    PdiFormuKaydet(db, {{S("SASI_NO"), kSase}, {S("TARIH"), d}, {S("K1_MNOSIPK"), S("E")}}, true);
    const QString yeni = S("VNK1SED2026000999");
    ASSERT_TRUE(SaseDegistirIslemi(db, kSase, yeni).hata.isEmpty());
    // Stands for a form opened before the chassis changed: its old-key fields still hold the
    // previous chassis.
    const QVariantMap acik{{S("SASI_NO"), kSase}, {S("TARIH"), d}, {S("ESKI_SASE"), kSase}, {S("ESKI_TARIH"), d},
                           {S("K1_MNOSIPK"), S("H")}};
    // Cleared so that the save below must give exactly one message.
    messages.clear();
    EXPECT_FALSE(Guard([&] { PdiFormuKaydet(db, acik, false); }));
    EXPECT_EQ(messages.texts(), QStringList{RecordGoneText(S("PDI formu"))});
    // The stored form, now under the new chassis, keeps its "E" mark.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIFORMU WHERE SASI_NO = :S AND K1_MNOSIPK = 'E'"), {{S("S"), yeni}}), 1);
}

// Two workstations open the same check-list document, or the same pre-sale
// PDI form: the save from the copy read before the other's save is refused
// and the other's answers stay; the first copy saves again.
TEST_F(BelgeFormTest, ASaveOverAnOlderCopyOfADocumentOrAFormIsRefused)
{
    BelgeFormKaydi b = cevapli();
    BelgeFormKaydet(db, ctx, b);
    const int id = b.row.value(S("BEL_ID")).toInt();
    BelgeFormKaydi x = BelgeFormOku(db, id, 1);
    BelgeFormKaydi y = BelgeFormOku(db, id, 1);
    x.sorular[1].BS_DEGER = 0;
    BelgeFormKaydet(db, ctx, x);
    y.sorular[2].BS_DEGER = 0;
    // `y` was read before `x`'s save, so its save is refused.
    EXPECT_FALSE(Guard([&] { BelgeFormKaydet(db, ctx, y); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BEL_ID = :ID AND BS_DEGER = 0"), {{S("ID"), id}}), 1);
    // The single failed answer is "Boya", from `x`; the failed "Lastik" answer from `y` was not
    // written.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BS_ID = :B AND BS_DEGER = 0"), {{S("B"), boya}}), 1);
    x.sorular[2].BS_DEGER = 0;
    // `x` saves again from the same copy, so its version was brought up to date by the save
    // before.
    EXPECT_TRUE(Guard([&] { BelgeFormKaydet(db, ctx, x); })) << messages.lastText().toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BEL_ID = :ID AND BS_DEGER = 0"), {{S("ID"), id}}), 2);

    const QDateTime gun(QDate(2026, 3, 2), QTime(0, 0));
    PdiFormuKaydet(db, {{S("SASI_NO"), kSase}, {S("TARIH"), gun}, {S("K1_MNOSIPK"), S("E")}}, true);
    // Reads the form and sets the old-key fields the way `rowAc` does for an opened form.
    const auto oku = [&] {
        QVariantMap r = PdiFormuOku(db, kSase, gun);
        r[S("ESKI_SASE")] = r.value(S("SASI_NO"));
        r[S("ESKI_TARIH")] = r.value(S("TARIH"));
        return r;
    };
    QVariantMap p = oku();
    QVariantMap q = oku();
    p[S("KM")] = 15;
    PdiFormuKaydet(db, p, false);
    q[S("KM")] = 25;
    EXPECT_FALSE(Guard([&] { PdiFormuKaydet(db, q, false); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    // `count` returns the first column, which here is the stored km value.
    EXPECT_EQ(count(S("SELECT KM FROM PDIFORMU WHERE SASI_NO = :S"), {{S("S"), kSase}}), 15);
    // Unlike the document, the form copy is read again before its next save.
    p = oku();
    p[S("KM")] = 35;
    EXPECT_TRUE(Guard([&] { PdiFormuKaydet(db, p, false); })) << messages.lastText().toStdString();
    EXPECT_EQ(count(S("SELECT KM FROM PDIFORMU WHERE SASI_NO = :S"), {{S("S"), kSase}}), 35);
}

// The check-list document and the document windows' base each keep a name of
// their own: a file that sees both namespaces, as a test batch does, names
// either without qualifying it.
TEST(BelgeFormAdlari, TheCheckListDocumentAndTheWindowBaseAreNamedApart)
{
    // Checked at compile time; `SUCCEED` gives the test a run-time assertion as well.
    static_assert(!std::is_same_v<BelgeFormu, BelgeFormKaydi>);
    static_assert(std::is_base_of_v<QWidget, BelgeFormu>);
    SUCCEED();
}
