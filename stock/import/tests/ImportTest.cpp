#include "accounts/AccountsSchema.h"
#include "guard/FormGuard.h"
#include "stock/import/FytXfer.h"
#include "stock/import/FytXferForm.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstring>
// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct DbfAlan {
    const char* ad;
    DBFFieldType tur;
    int en, ondalik;
};

// A dBase file written with shapelib's writer; "~" stands for a null value.
QString dbfYaz(const QString& yol, const QList<DbfAlan>& alanlar, const QList<QStringList>& satirlar)
{
    DBFHandle h = DBFCreate(QFile::encodeName(yol).constData());
    EXPECT_NE(h, nullptr);
    for (const DbfAlan& a : alanlar)
        DBFAddField(h, a.ad, a.tur, a.en, a.ondalik);
    for (int r = 0; r < satirlar.size(); ++r)
        for (int f = 0; f < alanlar.size(); ++f) {
            const QString v = satirlar[r][f];
            if (v == QLatin1String("~"))
                DBFWriteNULLAttribute(h, r, f);
            else if (alanlar[f].tur == FTDouble)
                DBFWriteDoubleAttribute(h, r, f, v.toDouble());
            else
                DBFWriteStringAttribute(h, r, f, v.toUtf8().constData());
        }
    DBFClose(h);
    return yol;
}

QByteArray ozet(const QString& yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Card P-2 exists; the file brings P-1 twice, P-2, P-3 and a row without a code.
class ImportTest : public DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL) VALUES (50, 'P-2', 'ESKİ AD', 55)"));
        db.exec(S("UPDATE NEWSTOK SET YENINO = 100"));
        dosya = dbfYaz(dir.filePath(S("stok.dbf")),
                       {{"STOK_KOD", FTString, 25, 0}, {"ADI", FTString, 45, 0}, {"FIYAT", FTDouble, 12, 2},
                        {"GRUP", FTString, 30, 0}, {"MARKA", FTString, 15, 0}},
                       {{S("P-1"), S("FREN BALATASI"), S("100"), S("FRENLER"), S("BOSCH")},
                        {S("P-2"), S("YENİ AD"), S("~"), S("~"), S("~")},
                        {S("P-1"), S("İKİNCİ"), S("1"), S("~"), S("~")},
                        {S("~"), S("KODSUZ"), S("1"), S("~"), S("~")},
                        {S("P-3"), S("FİLTRE"), S("80"), S("FRENLER"), S("~")}});
        harita = {{S("STOK_KOD"), S("STOK_KOD_NO")}, {S("ADI"), S("STOK_ADI_TR")}, {S("FIYAT"), S("SAT_FYT_TL")},
                  {S("GRUP"), S("GRUP_NO")}, {S("MARKA"), S("MARKA")}};
    }
    int sayi(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString metin(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toString() : S("?");
    }

    QTemporaryDir dir;
    QString dosya;
    QList<AlanEslesmesi> harita;
};

TEST_F(ImportTest, StagingKeepsOneRowPerCodeAndListsRepeatsAndMissingCards)
{
    const QByteArray once = ozet(dosya);
    const auto kaynak = KaynakTabloAc(dosya);
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    EXPECT_EQ(s.dosyada, 5);
    EXPECT_EQ(s.listede, 3);
    EXPECT_EQ(s.tekrarlananlar, (QStringList{S("P-1"), QString()}));
    EXPECT_EQ(s.olmayanlar, (QStringList{S("P-1"), S("P-3")}));
    EXPECT_EQ(sayi(S("SELECT GER_NO FROM FYTTMP WHERE STOK_KOD_NO = 'P-2'")), 50);
    EXPECT_EQ(ozet(dosya), once); // the source file is never written
    // One group for the name, used by both rows; the brand is recorded.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM GRUP WHERE GRUP_ADI = 'FRENLER'")), 1);
    EXPECT_EQ(sayi(S("SELECT COUNT(DISTINCT GRUP_NO) FROM FYTTMP WHERE GRUP_NO IS NOT NULL")), 1);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM MARKALAR WHERE MARKA_KOD = 'BOSCH'")), 1);
}

TEST_F(ImportTest, UpdateTouchesOnlyMappedColumnsAndAddsOnlyWhenAsked)
{
    const auto kaynak = KaynakTabloAc(dosya);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    GuncellemeSonucu g = KartlariGuncelle(db, AktarimTuru::Stok, harita, false);
    EXPECT_EQ(g.eklenen, 0);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1);
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("YENİ AD"));
    EXPECT_EQ(sayi(S("SELECT SAT_FYT_TL FROM STOK WHERE STOK_NO = 50")), 55); // empty in the file: kept

    g = KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(g.eklenen, 2);
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'P-1'")), 100);
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'P-3'")), 101);
    EXPECT_EQ(sayi(S("SELECT YENINO FROM NEWSTOK")), 102);
    EXPECT_EQ(metin(S("SELECT MARKAKOD FROM STOK WHERE STOK_KOD_NO = 'P-1'")), S("BOSCH"));
    EXPECT_EQ(metin(S("SELECT G.GRUP_ADI FROM STOK S JOIN GRUP G ON G.GRUP_KODU = S.GRUP_NO WHERE S.STOK_KOD_NO = 'P-3'")),
              S("FRENLER"));

    // A second run finds every card and adds nothing.
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    EXPECT_TRUE(s.olmayanlar.isEmpty());
    g = KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(g.eklenen, 0);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 3);
}

TEST_F(ImportTest, BadInputIsRefusedWithNothingWritten)
{
    QFile metinDosyasi(dir.filePath(S("liste.dbf")));
    ASSERT_TRUE(metinDosyasi.open(QIODevice::WriteOnly));
    metinDosyasi.write("KOD;AD\nP-1;FREN\n");
    metinDosyasi.close();
    struct Case {
        const char* ad;
        std::function<void()> calis;
        QString mesaj;
    };
    const auto kaynak = KaynakTabloAc(dosya);
    QList<AlanEslesmesi> kodsuz = harita;
    kodsuz[0].hedef.clear();
    QList<AlanEslesmesi> sahte = harita;
    sahte[1].hedef = S("STOK_ADI_TR=NULL; DELETE FROM STOK");
    const Case cases[] = {
        {"not a dBase or Paradox file", [&] { KaynakTabloAc(metinDosyasi.fileName()); },
         S("liste.dbf bir dBase (.dbf) ya da Paradox (.db) dosyası değil.")},
        {"map without the code", [&] { DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, kodsuz); },
         S("Stok Kodu olmadan aktarım yapılamaz! Lütfen Stok Kodu alanının başlığına 'STOK_KOD' yazınız.")},
        {"target that is no staging column", [&] { DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, sahte); },
         S("\"STOK_ADI_TR=NULL; DELETE FROM STOK\" aktarılabilecek bir hedef alan değil.")},
        {"update with such a target", [&] { KartlariGuncelle(db, AktarimTuru::Stok, sahte, true); },
         S("\"STOK_ADI_TR=NULL; DELETE FROM STOK\" aktarılabilecek bir hedef alan değil.")},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard(c.calis)) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTTMP")), 0) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1) << c.ad;
    }
}

TEST_F(ImportTest, AnEmptyCounterGivesTheFirstCardNumberOne)
{
    db.exec(S("DELETE FROM NEWSTOK"));
    db.exec(S("DELETE FROM STOK"));
    const auto kaynak = KaynakTabloAc(dosya);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(sayi(S("SELECT MIN(STOK_NO) FROM STOK")), 1);
    EXPECT_EQ(sayi(S("SELECT YENINO FROM NEWSTOK")), 4);
}

TEST_F(ImportTest, AccountCardsComeInThroughTheirOwnStaging)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C1', 'ESKİ', '111')"));
    const QString yol = dbfYaz(dir.filePath(S("cari.dbf")),
                               {{"CARI_KOD", FTString, 11, 0}, {"UNVAN", FTString, 45, 0}, {"TEL", FTString, 17, 0}},
                               {{S("C1"), S("YENİ"), S("~")}, {S("C2"), S("İKİNCİ"), S("222")}});
    const QList<AlanEslesmesi> h{{S("CARI_KOD"), S("CARI_KOD")}, {S("UNVAN"), S("FIRMA_ADI")}, {S("TEL"), S("TEL1")}};
    const auto kaynak = KaynakTabloAc(yol);
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Cari, *kaynak, h);
    EXPECT_EQ(s.olmayanlar, QStringList{S("C2")});
    KartlariGuncelle(db, AktarimTuru::Cari, h, true);
    EXPECT_EQ(metin(S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = 'C1'")), S("YENİ"));
    EXPECT_EQ(metin(S("SELECT TEL1 FROM CARI WHERE CARI_KOD = 'C1'")), S("111"));
    EXPECT_EQ(metin(S("SELECT TEL1 FROM CARI WHERE CARI_KOD = 'C2'")), S("222"));
}

TEST_F(ImportTest, AParadoxTableIsReadLikeADbaseFile)
{
    const QString yol = dir.filePath(S("stok.db"));
    pxdoc_t* px = PX_new();
    auto* alanlar = static_cast<pxfield_t*>(px->malloc(px, 2 * sizeof(pxfield_t), "test"));
    auto ad = [&](const char* s) {
        char* a = static_cast<char*>(px->malloc(px, std::strlen(s) + 1, "test"));
        std::strcpy(a, s);
        return a;
    };
    alanlar[0] = {ad("STOK_KOD"), pxfAlpha, 25, 0};
    alanlar[1] = {ad("ADI"), pxfAlpha, 45, 0};
    ASSERT_EQ(PX_create_file(px, alanlar, 2, QFile::encodeName(yol).constData(), pxfFileTypNonIndexDB), 0);
    QByteArray kayit(PX_get_recordsize(px), '\0');
    const char* satirlar[][2] = {{"P-2", "PARADOX ADI"}, {"P-9", "YENİ PARÇA"}};
    for (const auto& s : satirlar) {
        kayit.fill('\0');
        QByteArray kod(s[0]), isim(s[1]);
        PX_put_data_alpha(px, kayit.data(), 25, kod.data());
        PX_put_data_alpha(px, kayit.data() + 25, 45, isim.data());
        PX_put_record(px, kayit.data());
    }
    PX_close(px);
    PX_delete(px);

    const auto kaynak = KaynakTabloAc(yol);
    ASSERT_EQ(kaynak->satirSayisi(), 2);
    const QList<AlanEslesmesi> h{{S("STOK_KOD"), S("STOK_KOD_NO")}, {S("ADI"), S("STOK_ADI_TR")}};
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, h);
    EXPECT_EQ(s.olmayanlar, QStringList{S("P-9")});
    KartlariGuncelle(db, AktarimTuru::Stok, h, false);
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("PARADOX ADI"));
}

TEST_F(ImportTest, APriceListMatchesByTheWholeCodeSoASecondRunOnlyUpdates)
{
    const QString yol = dbfYaz(dir.filePath(S("Stokfyt.dbf")),
                               {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}, {"KDV", FTDouble, 4, 0},
                                {"FIYAT", FTDouble, 12, 2}, {"ESKIKOD", FTString, 25, 0}, {"YENIKOD", FTString, 25, 0},
                                {"ALTKOD", FTString, 25, 0}, {"MODEL", FTString, 15, 0}},
                               {{S("P-2"), S("FİYATLI AD"), S("20"), S("60"), S("~"), S("~"), S("~"), S("M1")},
                                {S("ABCDEFGHIJKLMNOPQ"), S("UZUN KODLU"), S("20"), S("7"), S("~"), S("~"), S("~"), S("M1")},
                                {S("~"), S("KODSUZ"), S("20"), S("7"), S("~"), S("~"), S("~"), S("~")}});
    EXPECT_EQ(FiyatTablosuYolu(dir.path()), yol);
    const auto liste = KaynakTabloAc(yol);
    const QDate bugun(2026, 6, 1);
    FiyatListesiSonucu s = FiyatListesiniAktar(db, *liste, bugun);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(s.guncellenen, 1);
    EXPECT_EQ(s.reddedilen, 1);
    EXPECT_EQ(sayi(S("SELECT SAT_FYT_TL FROM STOK WHERE STOK_NO = 50")), 60);
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'ABCDEFGHIJKLMNOPQ'")), 100);

    s = FiyatListesiniAktar(db, *liste, bugun);
    EXPECT_EQ(s.eklenen, 0);
    EXPECT_EQ(s.guncellenen, 2);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 2);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM PARACTIP WHERE PA_MODEL = 'M1'")), 2);
}

// "Fiyat Disketinden Stokları Güncelle" without a price table, or with one
// that lacks the fields it needs: the message, and no card changes.
TEST_F(ImportTest, APriceDiskWithoutItsTableChangesNoCard)
{
    QTemporaryDir bos, eksik;
    dbfYaz(eksik.filePath(S("Stokfyt.dbf")), {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}},
           {{S("P-2"), S("YENİ AD")}});
    const struct {
        const char* ad;
        QString klasor;
        QString mesaj;
    } cases[] = {
        {"no table", bos.path(), S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(%1 klasöründe Stokfyt dosyası yok)").arg(bos.path())},
        {"fields missing", eksik.path(),
         S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(KOD, AD, KDV, FIYAT ve YENIKOD alanları olmalı)")},
    };
    for (const auto& c : cases) {
        messages.clear();
        messages.answer(MsgYes);
        Guard([&] { FiyatDisketiAktar(ctx, c.klasor); });
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("ESKİ AD")) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1) << c.ad;
    }
}

TEST_F(ImportTest, TheFormRunsTheStepsOnAChosenFile)
{
    TFormFytXfer f(ctx);
    messages.answerFile(dosya);
    f.Btn1->click();
    for (const AlanEslesmesi& e : harita)
        f.hedefVer(e.kaynak, e.hedef);
    f.Btn3->click();
    EXPECT_EQ(messages.lastText(), S("Stok Kartı Olmayan Adet : 2"));
    EXPECT_EQ(f.ListTekrar->count(), 2);
    f.ChkEkle->setChecked(true);
    f.Btn4->click();
    EXPECT_EQ(messages.lastText(), S("Güncelleme işlemi tamamlandı."));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 3);
}

} // namespace
