#include "../../dispositions/tests/DispozFixture.h"
#include "testsupport/HucreTiklama.h"
#include "util/Utf8.h"
#include "workshop/packages/forms/IPaket.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace tornaly::workshop {
namespace paket_satir_kontrol {
using tornaly::text::S;

class PaketSatirKontrolTest : public test::DispozTest {
protected:
    void SetUp() override
    {
        DispozTest::SetUp();
        ctx.Database1 = db;
    }
    // A stored service package with one part and one labour line.
    IPaket paket()
    {
        IPaket p = IPaketAc(db, -1, S("S"));
        p.baslik[S("MODEL")] = S("SEDAN");
        p.baslik[S("ADI")] = S("BAKIM");
        PaketParcaEkle(p, {{S("STOK_KOD_NO"), S("A-3")}, {S("STOK_ADI_TR"), S("Parça A-3")}, {S("SAT_FYT_TL"), 50.0},
                           {S("KDV"), 18.0}});
        PaketIscilikEkle(p, {{S("FRT_KODU"), S("F-1")}, {S("FRT_ADI"), S("Bakım")}, {S("FRT_ZAMAN"), 1.5},
                             {S("BIRIM_FIYAT_TL"), 200.0}, {S("KDV"), 18.0}});
        IPaketKaydet(db, p);
        return p;
    }
    // The package as stored: header and every line field.
    QString saklanan()
    {
        QStringList out;
        for (const char* sql : {"SELECT SURUM, PARTUT, ISCTUT, TUTAR, ISK_TUT, KDV_TUT, GER_TUT FROM IPAKET",
                                "SELECT STOK_KOD_NO, MIKTAR, BRFYT, ISK_ORAN, TUTAR, KDV, GER_TUT FROM IPARCAYR",
                                "SELECT FRT_KODU, FRT_ZAMAN, BRFYT, ISK_ORAN, TUTAR, KDV, GER_TUT FROM IPAKFRT"}) {
            Query q(db, S(sql));
            q.exec();
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    out << q.value(i).toString();
        }
        return out.join(QLatin1Char('|'));
    }
};

// A quantity of zero or less, a time, price or VAT rate below zero, or a
// discount rate outside 0–100 typed into a package line is refused with a
// message that names the line; the cell shows the line's value again, the
// package stays unchanged, and a save with such a value still being typed
// stores nothing.
TEST_F(PaketSatirKontrolTest, ABadFigureTypedIntoALineIsRefusedAndNothingIsWritten)
{
    struct Durum {
        const char* ad;
        bool parca;
        int kolon;
        const char* metin;
        const char* mesaj;
    };
    const Durum durumlar[] = {
        {"part quantity below zero", true, 2, "-2", "1. satırın (A-3) Miktarı sıfırdan büyük olmalıdır !"},
        {"part quantity zero", true, 2, "0", "1. satırın (A-3) Miktarı sıfırdan büyük olmalıdır !"},
        {"part price", true, 3, "-5", "1. satırın (A-3) Birim Fiyatı sıfırdan küçük olamaz !"},
        {"part discount below zero", true, 4, "-10", "1. satırın (A-3) İskonto Oranı 0 ile 100 Arasında Olmalıdır!"},
        {"part discount above 100", true, 4, "150", "1. satırın (A-3) İskonto Oranı 0 ile 100 Arasında Olmalıdır!"},
        {"part VAT rate", true, 6, "-18", "1. satırın (A-3) KDV Oranı sıfırdan küçük olamaz !"},
        {"labour time", false, 2, "-1", "1. satırın (F-1) Süresi sıfırdan küçük olamaz !"},
        {"labour price", false, 3, "-200", "1. satırın (F-1) Birim Fiyatı sıfırdan küçük olamaz !"},
        {"labour discount", false, 4, "-1", "1. satırın (F-1) İskonto Oranı 0 ile 100 Arasında Olmalıdır!"},
        {"labour VAT rate", false, 6, "-1", "1. satırın (F-1) KDV Oranı sıfırdan küçük olamaz !"},
    };
    const IPaket p = paket();
    const QString once = saklanan();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
            e.show();
            QApplication::setActiveWindow(&e);
            QTableWidget* g = d.parca ? e.GridParca : e.GridIscilik;
            const QString gosterilen = g->item(0, d.kolon)->text();
            const QVariantMap satir = (d.parca ? e.Paket.parcalar : e.Paket.iscilikler).at(0);
            messages.clear();
            test::HucreyeYaz(g, 0, d.kolon, S(d.metin));
            EXPECT_EQ(messages.lastText(), S(d.mesaj));
            EXPECT_EQ(g->item(0, d.kolon)->text(), gosterilen);
            EXPECT_EQ((d.parca ? e.Paket.parcalar : e.Paket.iscilikler).at(0), satir);
            EXPECT_FALSE(e.degisti()) << "a refused figure made the package changed";
        }
        {
            // Typed and not yet left: Ctrl+S takes the cell first and stops at its refusal.
            TFormIPaketYaz e(ctx, IPaketAc(db, p.no(), S("S")));
            e.show();
            QApplication::setActiveWindow(&e);
            messages.clear();
            ASSERT_TRUE(test::HucreyeYazarkenKal(d.parca ? e.GridParca : e.GridIscilik, 0, d.kolon, S(d.metin)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(messages.lastText(), S(d.mesaj));
            EXPECT_NE(e.result(), int(QDialog::Accepted));
        }
        EXPECT_EQ(saklanan(), once);
    }
}

} // namespace paket_satir_kontrol
} // namespace tornaly::workshop
