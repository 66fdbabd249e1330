/*
 * Tests the account card layer against a test database: the input masks, the order of the card's
 * save checks, and saving a card with its companion rows. They also cover reading a card back,
 * copying it, refusing stale or deleted copies, deleting, code lookups by prefix, lookups of
 * numbers in use, and the search conditions. CariKartTest builds each card from gecerli, changes
 * only the fields a case is about, and hands it to the service functions with the fixture's db.
 * The fixture's ctx holds the active user's account right letter. Tests that delete or save
 * through ctx set that letter before the call.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/cards/CariArama.h"
#include "accounts/cards/CariKart.h"
#include "db/KayitSurumu.h"
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QTest>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

// The original masks use 0 for a required digit and 9 for an optional one, and Qt reads them the
// other way round, so QtMaskesi swaps them; ";_" makes the underscore Qt's blank character. For
// example, the company tax number becomes nine required digits and one optional digit, so 9 digits
// are complete and 8 are not.
TEST(CariMaske, OriginalMasksSwapRequiredAndOptionalDigitsForQt)
{
    EXPECT_EQ(QtMaskesi(TelefonMaskesi()), QStringLiteral("\\(000\\)999 9999-000;_"));
    EXPECT_EQ(QtMaskesi(FirmaVergiNoMaskesi()), QStringLiteral("9999999990;_"));
    EXPECT_EQ(QtMaskesi(KimlikNoMaskesi()), QStringLiteral("99999999999;_"));
    // The phone value keeps its brackets and space, as the stored values in the cases below show;
    // the personal tax number mask keeps no literals.
    EXPECT_TRUE(MaskeLiteralSaklar(TelefonMaskesi()));
    EXPECT_FALSE(MaskeLiteralSaklar(SahisVergiNoMaskesi()));

    // Only required digits decide completeness: a blank area code "(   )" and a missing extension
    // are still complete, while "(212)55  1234" lacks a digit of the middle group and the empty
    // string lacks all of them.
    struct C {
        const char* deger;
        bool tam;
    } const telefon[] = {{"(212)555 1234", true},       {"(212)555 1234-12", true}, {"(   )555 1234", true},
                         {"(212)555 12", false},         {"", false},                {"(212)55  1234", false}};
    for (const auto& c : telefon)
        EXPECT_EQ(MaskeTamam(TelefonMaskesi(), QString::fromLatin1(c.deger)), c.tam) << c.deger;
    EXPECT_TRUE(MaskeTamam(FirmaVergiNoMaskesi(), QStringLiteral("123456789")));
    EXPECT_FALSE(MaskeTamam(FirmaVergiNoMaskesi(), QStringLiteral("12345678")));
}

// What a user typing into the card's edits gets: the tax number of a company
// takes 9 required digits and a tenth optional one, the phone keeps its
// brackets and an optional extension.
TEST(CariMaske, TypingIntoQtEditsGivesTheStoredValue)
{
    // Ten digits fill the area code and the number; MaskeliDeger turns the display text back into
    // the stored form and leaves out the empty extension.
    QLineEdit tel;
    tel.setInputMask(QtMaskesi(TelefonMaskesi()));
    QTest::keyClicks(&tel, QStringLiteral("2125551234"));
    EXPECT_TRUE(tel.hasAcceptableInput());
    EXPECT_EQ(MaskeliDeger(TelefonMaskesi(), tel.displayText()), QStringLiteral("(212)555 1234"));

    // Five digits leave required GSM positions blank, so both Qt and MaskeTamam reject the value.
    QLineEdit kisa;
    kisa.setInputMask(QtMaskesi(GsmMaskesi()));
    QTest::keyClicks(&kisa, QStringLiteral("53212"));
    EXPECT_FALSE(kisa.hasAcceptableInput());
    EXPECT_FALSE(MaskeTamam(GsmMaskesi(), MaskeliDeger(GsmMaskesi(), kisa.displayText())));

    QLineEdit vn;
    vn.setInputMask(QtMaskesi(FirmaVergiNoMaskesi()));
    // The mask has only ten positions, so the extra four digits are dropped; the letters typed
    // next find no free digit position and change nothing.
    QTest::keyClicks(&vn, QStringLiteral("12345678901234"));
    EXPECT_EQ(MaskeliDeger(FirmaVergiNoMaskesi(), vn.displayText()), QStringLiteral("1234567890"));
    QTest::keyClicks(&vn, QStringLiteral("abc"));
    EXPECT_EQ(MaskeliDeger(FirmaVergiNoMaskesi(), vn.displayText()), QStringLiteral("1234567890"));
}

// The fixture supplies db and ctx; registerSchema adds the accounts tables before each test.
class CariKartTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }

    // Starts from YeniCariKart's defaults and fills just enough (code, name, province, phone 1,
    // gender "K") to pass the lax check, so each case can fail for exactly one reason. Under the
    // strict check this card still lacks an identity number.
    CariKartKaydi gecerli(const QString& kod = QStringLiteral("120.001"))
    {
        CariKartKaydi k = YeniCariKart(ctx);
        k.cari[QStringLiteral("CARI_KOD")] = kod;
        k.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Ayşe Yılmaz");
        k.cari[QStringLiteral("ILI")] = QStringLiteral("İSTANBUL");
        k.cari[QStringLiteral("TEL1")] = QStringLiteral("(212)555 1234");
        k.cari[QStringLiteral("CINSIYET")] = QStringLiteral("K");
        return k;
    }

    // Returns the first column of the first row. Nothing is bound, so callers pass the whole SQL
    // text.
    int say(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
};

TEST_F(CariKartTest, SaveChecksInTheCardsOrder)
{
    using Ayar = std::function<void(CariKartKaydi&)>;
    // Each setter writes the UTF-8 text of deger into the named card field when applied.
    auto set = [](const char* alan, const char* deger) {
        return Ayar([=](CariKartKaydi& k) { k.cari[QLatin1String(alan)] = QString::fromUtf8(deger); });
    };
    struct C {
        const char* ad;
        std::vector<Ayar> ayarlar;
        // Passed as CariKartKontrol's second argument. When true, the cases show the stricter
        // checks: identity number, tax office, a 10-digit company tax number and an address line
        // of at least 10 characters.
        bool eksikAlan;
        const char* mesaj; // empty: accepted
        const char* alan;
    };
    // Listed in the order the card checks them. A foreign country lifts the province rule, and GSM
    // 1 (TEL3) alone is enough. A blank area code in phone 1 or GSM 1 is refused and reported on
    // TEL1. Phone 1 with an area code starting with 5 is refused, and so is phone 2 with one
    // starting with 8.
    const std::vector<C> cases = {
        {"valid person", {}, false, "", ""},
        {"no province", {set("ILI", "")}, false, "İli Alanı Boş Geçilemez.", "ILI"},
        {"foreign account needs no province", {set("ILI", ""), set("ULKE", "ALMANYA")}, false, "", ""},
        {"only GSM 1 complete", {set("TEL1", ""), set("TEL3", "(532)111 2233")}, false, "", ""},
        {"GSM with a blank area code", {set("TEL1", ""), set("TEL3", "(   )532 1234")}, false,
         "Lütfen Telefon 1 veya GSM 1 Alanlarından Birini Giriniz.", "TEL1"},
        {"phone 1 with a blank area code", {set("TEL1", "(   )555 1234")}, false,
         "Lütfen Telefon 1 veya GSM 1 Alanlarından Birini Giriniz.", "TEL1"},
        {"phone 1 without extension", {set("TEL1", "(212)555 1234")}, false, "", ""},
        {"both phones partly filled", {set("TEL1", "(212)555 12"), set("TEL3", "(532)111 22")}, false,
         "Lütfen Telefon 1 veya GSM 1 Alanlarından Birini Giriniz.", "TEL1"},
        {"phone 1 area code 5", {set("TEL1", "(532)555 1234"), set("TEL3", "(532)111 2233")}, false,
         "Lütfen Telefon 1 Alanını Düzgün Giriniz.", "TEL1"},
        {"phone 2 area code 8", {set("TEL2", "(850)555 1234")}, false, "Lütfen Telefon 2 Alanını Düzgün Giriniz.",
         "TEL2"},
        {"person without identity, strict", {}, true, "TC Kimlik No Alanı boş geçilemez.", "KIMLIKNO"},
        {"person without identity, lax", {set("ADRES_1", "Kısa")}, false, "", ""},
        {"tax number without office",
         {set("KIMLIKNO", "12345678901"), set("VN", "1234567890"), set("ADRES_1", "Bağdat Cad. No 5")},
         true, "Vergi Dairesi Alanı boş geçilemez.", "VD"},
        {"company with 9 digits",
         {set("CINSIYET", "F"), set("VN", "123456789"), set("VD", "Kadıköy"), set("ADRES_1", "Bağdat Cad. No 5")},
         true, "Vergi No Alanı 10 haneli olmalı.", "VN"},
        {"short address",
         {set("KIMLIKNO", "12345678901"), set("ADRES_1", "Cad. 5")}, true,
         "Adres Satır 1 alanı en az 10 karakter olmalıdır.", "ADRES_1"},
        {"no code", {set("CARI_KOD", "")}, false, "Cari Kodu Bilgisini Vermeden Kayıt Saklanamaz.", "CARI_KOD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        CariKartKaydi k = gecerli();
        for (const auto& a : c.ayarlar)
            a(k);
        // An empty optional means the card is accepted; otherwise the result carries the message
        // and the field to focus.
        const auto u = CariKartKontrol(k, c.eksikAlan);
        if (!*c.mesaj) {
            // On a wrong refusal the message is streamed so the failure shows which check fired.
            EXPECT_FALSE(u.has_value()) << (u ? u->mesaj.toStdString() : std::string());
            continue;
        }
        // ASSERT stops the case, so u-> below is never reached on an empty optional.
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->mesaj, QString::fromUtf8(c.mesaj));
        EXPECT_EQ(u->alan, QLatin1String(c.alan));
    }

    // A twelve-digit company tax number passes, and the check itself cuts VN to ten digits inside
    // the card it was given.
    CariKartKaydi firma = gecerli();
    firma.cari[QStringLiteral("CINSIYET")] = QStringLiteral("F");
    firma.cari[QStringLiteral("VN")] = QStringLiteral("123456789012");
    EXPECT_FALSE(CariKartKontrol(firma, false).has_value());
    EXPECT_EQ(firma.str("VN"), QStringLiteral("1234567890"));
}

TEST_F(CariKartTest, SaveWritesCardAndCompanionsTogetherAndRefusesADuplicateCode)
{
    CariKartKaydi k = gecerli();
    k.personel << QVariantMap{{QStringLiteral("CP_PER_AD"), QStringLiteral("Mehmet Öz")},
                              {QStringLiteral("CP_GOREV"), QStringLiteral("Muhasebe")}};
    k.bankalar << QVariantMap{{QStringLiteral("CB_BANKA"), QStringLiteral("Ziraat")}}
               << QVariantMap{{QStringLiteral("CB_BANKA"), QStringLiteral("Garanti")}};
    k.postaKutulari << QVariantMap{{QStringLiteral("EF_POSTAKUTUSU"), QStringLiteral("urn:mail:pk@x")},
                                   {QStringLiteral("PK_DEFAULT"), 1}};
    // The third argument true saves a new card. The stored code comes back.
    EXPECT_EQ(CariKartKaydet(db, k, true), QStringLiteral("120.001"));

    const auto okunan = CariKartOku(db, QStringLiteral("120.001"));
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->str("FIRMA_ADI"), QStringLiteral("Ayşe Yılmaz"));
    // A freshly saved card reads back with AKTARILDI at 0.
    EXPECT_EQ(okunan->cari.value(QStringLiteral("AKTARILDI")).toInt(), 0);
    ASSERT_EQ(okunan->bankalar.size(), 2);
    // Bank rows given without CB_NO are numbered in list order, so the second gets 2.
    EXPECT_EQ(okunan->bankalar.at(1).value(QStringLiteral("CB_NO")).toInt(), 2);
    EXPECT_EQ(okunan->personel.size(), 1);
    EXPECT_EQ(okunan->postaKutulari.size(), 1);

    // A copy keeps the source's code until the user changes it: saving it as
    // it is must not overwrite the source.
    CariKartKaydi kopya = CariKartKopyala(ctx, db, QStringLiteral("120.001"));
    EXPECT_EQ(kopya.kod(), QStringLiteral("120.001"));
    // The copy takes the card's own fields, such as TEL1, but no personnel or bank rows and no
    // EF_UNVAN.
    EXPECT_TRUE(kopya.personel.isEmpty());
    EXPECT_TRUE(kopya.bankalar.isEmpty());
    EXPECT_EQ(kopya.str("TEL1"), QStringLiteral("(212)555 1234"));
    EXPECT_FALSE(kopya.cari.contains(QStringLiteral("EF_UNVAN")));
    kopya.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Başka");
    // Saving the copy as new under the same code throws CariKartHatasi with the used-code text,
    // and the stored name stays as before.
    try {
        CariKartKaydet(db, kopya, true);
        FAIL() << "duplicate code saved";
    } catch (const CariKartHatasi& e) {
        EXPECT_EQ(e.text(), CariKoduKullanilmisText());
    }
    EXPECT_EQ(CariKartOku(db, QStringLiteral("120.001"))->str("FIRMA_ADI"), QStringLiteral("Ayşe Yılmaz"));

    // A companion row the database refuses leaves the card unsaved.
    CariKartKaydi bozuk = gecerli(QStringLiteral("120.002"));
    // Two personnel rows with the same name make the database throw DbError. The count of 0 below
    // shows the card row for 120.002 is not left behind either.
    bozuk.personel << QVariantMap{{QStringLiteral("CP_PER_AD"), QStringLiteral("Aynı")}}
                   << QVariantMap{{QStringLiteral("CP_PER_AD"), QStringLiteral("Aynı")}};
    EXPECT_THROW(CariKartKaydet(db, bozuk, true), DbError);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE CARI_KOD='120.002'")), 0);
}

// Two workstations open one card: the older copy is refused, and so is a
// copy of a card deleted since it was opened.
// The card's bank rows carry the columns its grid shows: a save updates the
// rows it keeps by their number, removes the ones taken off and adds the new
// ones; the kind it does not carry stays as stored.
TEST_F(CariKartTest, BankRowsAreUpdatedInPlaceAndKeepTheirKind)
{
    // An empty tur leaves CB_HESAP_TUR out of the row entirely, so the save sees no kind for it.
    const auto banka = [](int no, const char* ad, const char* tur) {
        QVariantMap b{{QStringLiteral("CB_NO"), no}, {QStringLiteral("CB_BANKA"), QString::fromUtf8(ad)}};
        if (*tur)
            b.insert(QStringLiteral("CB_HESAP_TUR"), QLatin1String(tur));
        return b;
    };
    CariKartKaydi k = gecerli();
    // The kinds V, M and K are stored with the first save.
    k.bankalar = {banka(1, "Ziraat", "V"), banka(2, "Garanti", "M"), banka(3, "Akbank", "K")};
    CariKartKaydet(db, k, true);

    CariKartKaydi kart = *CariKartOku(db, k.kod());
    // The reopened card keeps row 1, renames row 3, drops row 2 and adds row 4, none of them
    // carrying a kind, and is saved as an existing card.
    kart.bankalar = {banka(1, "Ziraat", ""), banka(3, "Akbank Kadıköy", ""), banka(4, "Halkbank", "")};
    CariKartKaydet(db, kart, false);
    const auto okunan = CariKartOku(db, k.kod());
    ASSERT_TRUE(okunan);
    QStringList satirlar;
    for (const QVariantMap& b : okunan->bankalar)
        satirlar << b.value(QStringLiteral("CB_NO")).toString() + QLatin1Char('|') +
                        b.value(QStringLiteral("CB_BANKA")).toString() + QLatin1Char('|') +
                        b.value(QStringLiteral("CB_HESAP_TUR")).toString();
    // Row 1 keeps V and row 3 keeps K under its new name. Row 4 has no kind, and row 2 is gone.
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("1|Ziraat|V"), QStringLiteral("3|Akbank Kadıköy|K"),
                                     QStringLiteral("4|Halkbank|")}));
}

TEST_F(CariKartTest, AnOlderCopyOrACopyOfADeletedCardIsRefused)
{
    ASSERT_EQ(CariKartKaydet(db, gecerli(), true), QStringLiteral("120.001"));
    // a and b are read from the same stored version of the card.
    CariKartKaydi a = *CariKartOku(db, QStringLiteral("120.001"));
    CariKartKaydi b = *CariKartOku(db, QStringLiteral("120.001"));
    b.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("İkinci");
    // b's save moves the stored record on, so a is now an older copy.
    CariKartKaydet(db, b, false);
    a.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Birinci");
    try {
        // a is refused with IslemReddi carrying the older-copy message, and the name b saved
        // stays.
        CariKartKaydet(db, a, false);
        FAIL() << "an older copy was saved";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), KayitEskiKopyaMesaji());
    }
    EXPECT_EQ(CariKartOku(db, QStringLiteral("120.001"))->str("FIRMA_ADI"), QStringLiteral("İkinci"));

    const CariKartKaydi silinen = *CariKartOku(db, QStringLiteral("120.001"));
    // CariSil needs the delete right "Y".
    ctx.AktifKullanici.cari = QStringLiteral("Y");
    CariSil(ctx, db, QStringLiteral("120.001"));
    try {
        // A copy read before the delete is refused with the deleted-record message, and no CARI
        // row is re-created.
        CariKartKaydet(db, silinen, false);
        FAIL() << "a deleted card was saved again";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), KayitSilinmisMesaji());
    }
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARI")), 0);
}

TEST_F(CariKartTest, DeleteIsRefusedWhileAnyMovementNamesTheAccount)
{
    CariKartKaydi k = gecerli(QStringLiteral("A1"));
    k.bankalar << QVariantMap{{QStringLiteral("CB_BANKA"), QStringLiteral("Ziraat")}};
    CariKartKaydet(db, k, true);
    CariKartKaydet(db, gecerli(QStringLiteral("A2")), true);
    // This movement row names A2, so A2 cannot be deleted; A1 has none.
    db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, BORC) VALUES (1, 1, 'A2', 5)"));

    ctx.AktifKullanici.cari = QStringLiteral("Y");
    // CariSilKontrol returns the refusal text without throwing, while CariSil throws
    // CariKartHatasi and leaves the row in place.
    EXPECT_EQ(CariSilKontrol(db, QStringLiteral("A2")), CariHareketVarText());
    EXPECT_THROW(CariSil(ctx, db, QStringLiteral("A2")), CariKartHatasi);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE CARI_KOD='A2'")), 1);

    // Only the delete right deletes, whatever window calls the service.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.cari, {"H", "O", "N", "D", ""},
                                     [&] { CariSil(ctx, db, QStringLiteral("A1")); });
    ctx.AktifKullanici.cari = QStringLiteral("Y");
    CariSil(ctx, db, QStringLiteral("A1"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE CARI_KOD='A1'")), 0);
    // Deleting the card also removes its bank rows.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIBANKA WHERE CARI_KOD='A1'")), 0);
}

TEST_F(CariKartTest, LastCodeOfAPrefixTakesTheTypedTextLiterally)
{
    // Inserts codes 12001 to 12057, with the number zero-padded to two digits.
    for (int i = 1; i <= 57; ++i)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD) VALUES (:K)"),
                {{QStringLiteral("K"), QStringLiteral("120%1").arg(i, 2, 10, QLatin1Char('0'))}});
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD) VALUES ('1A99')"));
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD) VALUES ('X''Y')"));
    // SonCariKodu gives the highest code starting with the typed text. "_", "%" and the quote are
    // matched as plain characters, so "1_" does not match "1A99", "%" matches nothing and "X'"
    // finds "X'Y". No code starts with "9".
    EXPECT_EQ(SonCariKodu(db, QStringLiteral("120")), QStringLiteral("12057"));
    EXPECT_EQ(SonCariKodu(db, QStringLiteral("1_")), std::nullopt);
    EXPECT_EQ(SonCariKodu(db, QStringLiteral("%")), std::nullopt);
    EXPECT_EQ(SonCariKodu(db, QStringLiteral("X'")), QStringLiteral("X'Y"));
    EXPECT_EQ(SonCariKodu(db, QStringLiteral("9")), std::nullopt);
}

TEST_F(CariKartTest, NumbersAndDealerCodesUsedByAnotherAccountAreNamed)
{
    CariKartKaydi a = gecerli(QStringLiteral("A1"));
    a.cari[QStringLiteral("KIMLIKNO")] = QStringLiteral("12345678901");
    a.cari[QStringLiteral("MERKEZ_BAYI")] = QStringLiteral("B01");
    CariKartKaydet(db, a, true);
    // The number's owner is named only when it is another account; excluding A1 itself gives
    // nullopt.
    EXPECT_EQ(NumarayiKullananCari(db, QStringLiteral("12345678901"), QStringLiteral("A2")), QStringLiteral("A1"));
    EXPECT_EQ(NumarayiKullananCari(db, QStringLiteral("12345678901"), QStringLiteral("A1")), std::nullopt);
    EXPECT_EQ(KimlikNoKullanilmisText(QStringLiteral("A1")),
              QStringLiteral("Bu kimlik numarası A1 kodlu cari kayıtta kullanılmış.."));
    // For a dealer code, the account's name is returned rather than its code.
    EXPECT_EQ(MerkezBayiKullanan(db, QStringLiteral("B01"), QStringLiteral("A2")), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(MerkezBayiSoruText(QStringLiteral("X")),
              QStringLiteral("Bu Kod [\"X\"] adlı Caride zaten kullanılmaktadır. Yine de atamak istiyor musunuz?"));

    // ANKARA comes with the company, its area code 0312.
    const QString onek = AlanKoduOneki(db, QStringLiteral("ANKARA"));
    EXPECT_EQ(onek, QStringLiteral("(312)"));
    // Only the bracketed area code is replaced; the number and extension stay.
    EXPECT_EQ(TelefonaAlanKodu(onek, QStringLiteral("(212)555 1234-12")), QStringLiteral("(312)555 1234-12"));
    // A province not in the table gives an empty prefix.
    EXPECT_EQ(AlanKoduOneki(db, QStringLiteral("YOK")), QString());
}

TEST_F(CariKartTest, SearchesFoldTurkishLettersAndBindTheTypedText)
{
    const QStringList adlar = {QStringLiteral("İSTANBUL OTO"), QStringLiteral("istasyon ltd"),
                               QStringLiteral("ISTAKOZ"),      QStringLiteral("ılgaz"),
                               QStringLiteral("50% İNDİRİM"),  QStringLiteral("500 OTO"),
                               QStringLiteral("O'Neil")};
    int i = 0;
    for (const QString& ad : adlar)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, YETKILI_ADI) VALUES (:K, :A, :A)"),
                {{QStringLiteral("K"), QStringLiteral("K%1").arg(++i)}, {QStringLiteral("A"), ad}});
    // Builds the condition and order from CariAramaKosuluOlustur into one SELECT and binds its
    // values. The names are sorted so that only which rows match is compared.
    auto ara = [&](CariAramaAlani alan, const QString& text, bool icerir = false) {
        const CariAramaKosulu k = CariAramaKosuluOlustur(db, alan, text, icerir);
        Query q(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE ") + k.kosul + QStringLiteral(" ORDER BY ") +
                        k.siralama);
        q.bindAll(k.binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("FIRMA_ADI"));
        out.sort();
        return out;
    };
    QStringList ist{QStringLiteral("istasyon ltd"), QStringLiteral("İSTANBUL OTO")};
    ist.sort();
    // Lower-case i matches both i and İ but not I, so ISTAKOZ is left out; "IST" finds only
    // ISTAKOZ, and ı matches ılgaz.
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("ist")), ist);
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("IST")), QStringList{QStringLiteral("ISTAKOZ")});
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("ıl")), QStringList{QStringLiteral("ılgaz")});
    // "%" is bound as text, so "500 OTO" does not match "50%".
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("50%")), QStringList{QStringLiteral("50% İNDİRİM")});
    EXPECT_EQ(ara(CariAramaAlani::YetkiliAdi, QStringLiteral("50%")), QStringList{QStringLiteral("50% İNDİRİM")});
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("o'")), QStringList{QStringLiteral("O'Neil")});
    // With icerir true the text may sit anywhere in the name: İSTANBUL OTO and 500 OTO.
    EXPECT_EQ(ara(CariAramaAlani::Ad, QStringLiteral("oto"), true).size(), 2);
    EXPECT_EQ(ara(CariAramaAlani::Kod, QStringLiteral("k1")), QStringList{QStringLiteral("İSTANBUL OTO")});
}

// Every other search of the account list (by contained name, by the contact's
// name or surname, and none at all) lists the names in the Turkish alphabet too.
TEST_F(CariKartTest, EverySearchListsNamesInTurkishOrder)
{
    // Case and Turkish letters are mixed so that only a Turkish collation ignoring case gives the
    // order below: C, Ç, then ı and I, then i and İ, then U, Ü, Z.
    const char* adlar[] = {"ZAFER OTO", "ÜNAL OTO", "ilker oto", "ÇINAR OTO", "UYSAL OTO", "ılgaz oto", "İNCE OTO",
                           "CEYLAN OTO", "IŞIK OTO"};
    int i = 0;
    for (const char* ad : adlar)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD) VALUES (:K, :A, 'Ali', 'Can')"),
                {{QStringLiteral("K"), QStringLiteral("K%1").arg(++i)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
    const QStringList beklenen{QStringLiteral("CEYLAN OTO"), QStringLiteral("ÇINAR OTO"), QStringLiteral("ılgaz oto"),
                               QStringLiteral("IŞIK OTO"),   QStringLiteral("ilker oto"), QStringLiteral("İNCE OTO"),
                               QStringLiteral("UYSAL OTO"),  QStringLiteral("ÜNAL OTO"),  QStringLiteral("ZAFER OTO")};
    struct Case {
        const char* ad;
        CariAramaAlani alan;
        const char* aranan;
        bool icerir;
    };
    // Every row has contact 'Ali Can', so each search matches all nine rows and only the order is
    // tested. An empty search gives an empty condition, which is replaced by "1 = 1".
    for (const Case c : {Case{"no search", CariAramaAlani::Ad, "", false}, Case{"name contains", CariAramaAlani::Ad, "oto", true},
                         Case{"contact's name", CariAramaAlani::YetkiliAdi, "al", false},
                         Case{"contact's surname", CariAramaAlani::YetkiliSoyadi, "CA", false}}) {
        const CariAramaKosulu k = CariAramaKosuluOlustur(db, c.alan, QString::fromUtf8(c.aranan), c.icerir);
        Query q(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE ") + (k.kosul.isEmpty() ? QStringLiteral("1 = 1") : k.kosul) +
                        QStringLiteral(" ORDER BY ") + k.siralama);
        q.bindAll(k.binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("FIRMA_ADI"));
        EXPECT_EQ(out, beklenen) << c.ad;
    }
}

// A name search lists the names in the Turkish alphabet's order, whatever
// their case: Ç after C, Ş after S, İ beside I, all before Z.
TEST_F(CariKartTest, TheNameSearchListsInTurkishOrder)
{
    const char* adlar[] = {"AZİZ OTO", "ACAR OTO", "aşkın oto", "AÇIK OTO", "AİLE OTO", "AĞA OTO", "AIŞE OTO", "BORA"};
    int i = 0;
    for (const char* ad : adlar)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :A)"),
                {{QStringLiteral("K"), QStringLiteral("K%1").arg(++i)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
    const CariAramaKosulu k = CariAramaKosuluOlustur(db, CariAramaAlani::Ad, QStringLiteral("a"));
    Query q(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE ") + k.kosul + QStringLiteral(" ORDER BY ") + k.siralama);
    q.bindAll(k.binds).exec();
    QStringList out;
    while (q.next())
        out << q.str(QStringLiteral("FIRMA_ADI"));
    EXPECT_EQ(out, (QStringList{QStringLiteral("ACAR OTO"), QStringLiteral("AÇIK OTO"), QStringLiteral("AĞA OTO"),
                                QStringLiteral("AIŞE OTO"), QStringLiteral("AİLE OTO"), QStringLiteral("aşkın oto"),
                                QStringLiteral("AZİZ OTO")}));
}

// "Name holds" as the invoice browser asks it: Turkish i's folded, every
// wildcard of either engine typed as plain text, and the names found the
// same after other statements rename, rewrite or delete accounts.
TEST_F(CariKartTest, NameHoldsFoldsTurkishLettersTakesWildcardsAsTextAndFollowsOtherWriters)
{
    const QList<std::pair<const char*, const char*>> cariler{
        {"K1", "İSTANBUL OTO"}, {"K2", "istasyon ltd"}, {"K3", "ISTAKOZ"},   {"K4", "ılgaz"},
        {"K5", "50% İNDİRİM"},  {"K6", "500 OTO"},      {"K7", "A_B*C?D[E]"}, {"K8", nullptr}};
    for (const auto& [kod, ad] : cariler)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :A)"),
                {{QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("A"), ad ? QVariant(QString::fromUtf8(ad)) : QVariant()}});
    auto kodlar = [&](const QString& metin) {
        QVariantMap b;
        // CariAdiIcerenKodlar returns SQL that selects codes and fills b with the values to bind.
        // The codes are sorted and joined with spaces for comparison.
        Query q(db, CariAdiIcerenKodlar(db, metin, QStringLiteral("AD"), b));
        q.bindAll(b).exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        out.sort();
        return out.join(QLatin1Char(' '));
    };
    struct Case {
        const char* metin;
        const char* bulunan;
    };
    const Case cases[]{
        {"stan", "K1"},         // İ of İSTANBUL is no I
        {"İST", "K1 K2"},       // i and İ fold together
        {"ist", "K1 K2"},
        {"IST", "K3"},          // I and ı fold together, apart from i
        {"ılg", "K4"},
        {"lgaz", "K4"},
        {"oto", "K1 K6"},
        {"0%", "K5"},           // "%" is a percent sign, not "anything"
        {"%", "K5"},
        {"0_", ""},             // "_" is an underscore, not "one letter"
        {"a_b", "K7"},
        {"b*c", "K7"},          // the trigram side's own wildcards are text too
        {"*", "K7"},
        {"c?d", "K7"},
        {"d[e]", "K7"},
        {"[", "K7"},
        {"yok", ""},
        {"' OR '1'='1", ""},
        {"o", "K1 K2 K3 K6"},   // shorter than a trigram: still found
    };
    for (const Case& c : cases)
        EXPECT_EQ(kodlar(QString::fromUtf8(c.metin)), QString::fromUtf8(c.bulunan)) << c.metin;

    // Other writers: a plain rename of the code, a new name, a delete.
    db.exec(QStringLiteral("UPDATE CARI SET CARI_KOD = 'K9' WHERE CARI_KOD = 'K6'"));
    db.exec(QStringLiteral("UPDATE CARI SET FIRMA_ADI = 'Işık Oto' WHERE CARI_KOD = 'K3'"));
    db.exec(QStringLiteral("UPDATE CARI SET FIRMA_ADI = 'yeni ad' WHERE CARI_KOD = 'K8'"));
    db.exec(QStringLiteral("DELETE FROM CARI WHERE CARI_KOD = 'K1'"));
    const Case sonra[]{{"oto", "K3 K9"}, {"IŞIK", "K3"}, {"ista", "K2"}, {"yeni", "K8"}, {"stan", ""}};
    for (const Case& c : sonra)
        EXPECT_EQ(kodlar(QString::fromUtf8(c.metin)), QString::fromUtf8(c.bulunan)) << c.metin;
}

} // namespace

namespace {

// The account right is checked by the save itself, whichever window opened
// the card: an add-only user (N) creates accounts but changes none, and the
// stored card stays as it was.
TEST_F(CariKartTest, TheSaveChecksTheAccountRightItself)
{
    struct Durum {
        const char* harf;
        bool degistirir;
    };
    int n = 0;
    // Each letter is tried on a fresh code, from 120.101 to 120.103.
    for (const Durum d : {Durum{"N", false}, Durum{"D", true}, Durum{"Y", true}}) {
        SCOPED_TRACE(d.harf);
        ctx.AktifKullanici.cari = QString::fromLatin1(d.harf);
        const QString kod = QStringLiteral("120.10%1").arg(++n);
        // Every listed letter may create a card through the ctx overload.
        EXPECT_EQ(CariKartKaydet(ctx, db, gecerli(kod), true), kod);
        ASSERT_TRUE(CariKartOku(db, kod));
        CariKartKaydi kart = *CariKartOku(db, kod);
        kart.cari[QStringLiteral("FIRMA_ADI")] = QStringLiteral("Başka Ad");
        // Only D and Y may change an existing card. N gets IslemReddi, and the stored name is left
        // as it was.
        if (d.degistirir)
            EXPECT_EQ(CariKartKaydet(ctx, db, kart, false), kod);
        else
            EXPECT_THROW(CariKartKaydet(ctx, db, kart, false), IslemReddi);
        EXPECT_EQ(CariKartOku(db, kod)->str("FIRMA_ADI"),
                  d.degistirir ? QStringLiteral("Başka Ad") : QStringLiteral("Ayşe Yılmaz"));
    }
}

} // namespace
