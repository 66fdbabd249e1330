// Amounts of the order editors and their prints show in the working year's
// money format: whole lira up to 2004, two decimals after; the quantities
// beside them keep their decimals.
#include "OrderFixture.h"

#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/SiparisBaski.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "util/Utf8.h"

#include <QLabel>
#include <QTableWidget>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

namespace {

// The column of a grid under a caption.
int siparisKolonu(const QTableWidget* t, const QString& baslik)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c) && t->horizontalHeaderItem(c)->text() == baslik)
            return c;
    ADD_FAILURE() << baslik.toStdString();
    return 0;
}

// The first page of the print that `yazdir` previews.
QStringList onizlenenSayfa(const std::function<void()>& yazdir)
{
    QStringList sayfa;
    report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
    yazdir();
    report::SetPreviewHook({});
    return sayfa;
}

} // namespace

TEST_F(OrderTest, OrderMoneyShowsTheWorkingYearsDecimals)
{
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 1234.56 WHERE STOK_KOD_NO = 'PASPAS'"));
    const VerSip ver = kayitli({S("PASPAS")});
    ASSERT_EQ(ver.satirlar.size(), 1);
    AlSip al = YeniAlSip(ctx, db);
    al.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, al, kart(S("PASPAS")).STOK_NO);
    ASSERT_EQ(al.satirlar.size(), 1);
    al.satirlar[0].SIP_MIK = 2.5;
    al.satirlar[0].ISK_ORAN = 12.5;
    AlSipKaydet(ctx, db, al);
    ASSERT_EQ(al.satirlar.size(), 1);
    const double verToplam = ver.toplam().TOPLAM_TUTAR, alToplam = al.toplam().GENEL_TOPLAM;
    const double alTutar = al.satirlar.at(0).TUTAR(), fiyat = ver.satirlar.at(0).BRM_FYT;
    ASSERT_DOUBLE_EQ(fiyat, 1234.56);

    struct Case {
        const char* yil;
        const char* bicim; // the money format the year shows with
        const char* fiyat;
    } const cases[] = {{"2004", ",0", "1.235"}, {"2005", ",0.00", "1.234,56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = S(c.yil);
        SetupMoneyFormats(ctx);
        const auto para = [&](double v) { return FormatMoney(v, S(c.bicim)); };

        // The parts order: its discounted price and its totals.
        {
            TFormsipver f(ctx, {}, ver.SIPARIS_NO);
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("İskontolu F.")))->text(), S(c.fiyat));
            EXPECT_TRUE(f.LblToplam->text().contains(S("Brüt Tutar: ") + para(verToplam) + S("   İskonto")))
                << f.LblToplam->text().toStdString();
            // Its quantities are no money: two decimals in every year.
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Sip. Miktar")))->text(), S("1,00"));
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Gelen Miktar")))->text(), S("0,00"));
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Kalan")))->text(),
                      FormatMoney(ver.satirlar.at(0).BACK_ORDER, S(",0.00")));
        }
        // The customer order: its line amount and its totals.
        {
            TFormSipAl f(ctx, al.SIPARIS_NO);
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("KDV'siz Fiyat")))->text(),
                      para(al.satirlar.at(0).KDVsizBrFyt()));
            EXPECT_EQ(f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Tutar")))->text(), para(alTutar));
            EXPECT_TRUE(f.LblToplam->text().endsWith(S("Genel Toplam: ") + para(alToplam)))
                << f.LblToplam->text().toStdString();
            // Its quantities and rates are no money: two decimals in every year.
            const QStringList sayilar{f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Sip.Mik")))->text(),
                                      f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("Tes.Mik")))->text(),
                                      f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("KDV")))->text(),
                                      f.GridSatir->item(0, siparisKolonu(f.GridSatir, S("İskonto%")))->text()};
            EXPECT_EQ(sayilar, (QStringList{S("2,50"), FormatMoney(al.satirlar.at(0).REZERV_MIK, S(",0.00")),
                                            FormatMoney(al.satirlar.at(0).KDV, S(",0.00")), S("12,50")}));
        }
        // The receipt transfer's lines (the quantity keeps its decimals) and the customer orders to transfer.
        {
            TFormSipAktar aktar(ctx, S("D001"));
            aktar.siparisEkle(ver.SIPARIS_NO);
            ASSERT_EQ(aktar.GridDetay->rowCount(), 1);
            const QStringList satir{aktar.GridDetay->item(0, 5)->text(), aktar.GridDetay->item(0, 6)->text(),
                                    aktar.GridDetay->item(0, 7)->text()};
            EXPECT_EQ(satir, (QStringList{S("1,00"), S(c.fiyat), para(ver.satirlar.at(0).SIP_TUTAR)}));
            TFormSipAktarSat satis(ctx);
            ASSERT_EQ(satis.Grid->rowCount(), 1);
            EXPECT_EQ(satis.Grid->item(0, 6)->text(), para(alToplam));
        }
        // Both order prints: the line's price and the order's totals; the quantity keeps its decimals.
        const QStringList verSayfa = onizlenenSayfa([&] { SipVerYazdir(ctx, db, ver.SIPARIS_NO); });
        const QStringList alSayfa = onizlenenSayfa([&] { AlSipYazdir(db, al.SIPARIS_NO); });
        for (const auto& [sayfa, metin] : {std::pair{verSayfa, S(c.fiyat)}, std::pair{verSayfa, para(verToplam)},
                                           std::pair{alSayfa, para(alTutar)}, std::pair{alSayfa, para(alToplam)},
                                           std::pair{alSayfa, S("2,5")}})
            EXPECT_TRUE(sayfa.contains(metin)) << metin.toStdString() << " in " << sayfa.join(S("|")).toStdString();
    }
}

// The order print names who sent an order marked sent by hand by his
// name; a code no personnel card holds prints as it is.
TEST_F(OrderTest, ThePrintoutNamesTheOrdersSender)
{
    db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI) VALUES ('PX9', 'Depo Sorumlusu')"));
    const std::pair<const char*, const char*> cases[] = {{"PX9", "04.05.2026 / Depo Sorumlusu"},
                                                         {"KARTSIZ", "04.05.2026 / KARTSIZ"}};
    for (const auto& [gonderen, beklenen] : cases) {
        SCOPED_TRACE(gonderen);
        VerSip s = kayitli({S("FILTRE")});
        s.TED_AKTAR = SipGonderildi;
        s.GOND_TRH = QDate(2026, 5, 4);
        s.GONDEREN = S(gonderen);
        VerSipKaydet(ctx, db, s);
        const QStringList sayfa = onizlenenSayfa([&] { SipVerYazdir(ctx, db, s.SIPARIS_NO); });
        EXPECT_TRUE(sayfa.contains(S(beklenen))) << sayfa.join(S("|")).toStdString();
    }
}

} // namespace tornaly::test
