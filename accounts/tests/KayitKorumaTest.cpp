#include "accounts/cards/CariKart.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/cash/Kasa.h"
#include "accounts/portfolio/tests/PortfoyFixture.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"

#include <QSqlField>
#include <QSqlRecord>

#include <functional>

// A save keeps what it does not own: each place below stores a record with
// its columns set (those other operations write too), opens it as its window
// does and saves it untouched and with one field changed; every other column
// of every row it touches must stay as stored, and a copy older than the
// stored one is refused.

using namespace tornaly;
using namespace tornaly::accounts;
using tornaly::test::S;

namespace {

// The rows of one table a save touches.
struct Tablo {
    const char* ad;
    const char* kosul; // binds :K, the record's key
    const char* sira;
};

// table -> its rows, one "COLUMN=value" line each
using Satirlar = QMap<QString, QStringList>;

class KayitKorumaTest : public test::PortfoyTest {
public:
    using test::PortfoyTest::ctx;
    using test::PortfoyTest::db;
    using test::PortfoyTest::kagitGir;

    Satirlar satirlar(const QList<Tablo>& tablolar, const QVariant& anahtar, const QStringList& yazilan) const
    {
        Satirlar out;
        for (const Tablo& t : tablolar) {
            Query q(db, S("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(QLatin1String(t.ad), QLatin1String(t.kosul),
                                                                         QLatin1String(t.sira)));
            q.bind(S("K"), anahtar).exec();
            QStringList l;
            while (q.next()) {
                QStringList m;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    const QString ad = r.fieldName(i).toUpper();
                    if (ad != QLatin1String("KAYIT_SURUM") && !yazilan.contains(ad))
                        m << ad + QLatin1Char('=') + q.value(i).toString();
                }
                l << m.join(QLatin1Char('|'));
            }
            out.insert(QLatin1String(t.ad), l);
        }
        return out;
    }

    // Sets every empty column of the rows to a value of its type, as the
    // operations that write them would have; `birak` stays as it is.
    void doldur(const QList<Tablo>& tablolar, const QVariant& anahtar, const QStringList& birak) const
    {
        for (const Tablo& t : tablolar) {
            const QSqlRecord r = db.sql().record(QLatin1String(t.ad));
            QStringList tarihler; // SQLite tells dates only by their declared type
            if (db.sql().driverName() == QLatin1String("QSQLITE")) {
                Query p(db, S("PRAGMA table_info(%1)").arg(QLatin1String(t.ad)));
                p.exec();
                while (p.next())
                    if (p.value(2).toString().contains(S("DATE"), Qt::CaseInsensitive) ||
                        p.value(2).toString().contains(S("TIME"), Qt::CaseInsensitive))
                        tarihler << p.value(1).toString().toUpper();
            }
            for (int i = 0; i < r.count(); ++i) {
                const QString ad = r.fieldName(i).toUpper();
                if (ad == QLatin1String("ID") || ad == QLatin1String("KAYIT_SURUM") || birak.contains(ad))
                    continue;
                QVariant v;
                switch (tarihler.contains(ad) ? int(QMetaType::QDate) : r.field(i).metaType().id()) {
                case QMetaType::QString:
                    v = S("1");
                    break;
                case QMetaType::QDate:
                case QMetaType::QDateTime:
                    v = test::kGun.addDays(-1).startOfDay();
                    break;
                default:
                    v = 1;
                }
                db.exec(S("UPDATE %1 SET %2=:V WHERE (%3) AND %2 IS NULL").arg(QLatin1String(t.ad), ad,
                                                                                 QLatin1String(t.kosul)),
                        {{S("V"), v}, {S("K"), anahtar}});
            }
        }
    }
};

// One place that saves a record. `kur` stores it through the service with
// its columns set and answers its key; `ac` opens it as the window does and
// answers the save of that copy (with one field changed when told);
// `baskasi`, when given, is what another operation changes meanwhile.
struct Yer {
    const char* ad;
    QList<Tablo> tablolar;
    QStringList yazilan; // columns the save is documented to write
    std::function<QVariant(KayitKorumaTest&)> kur;
    std::function<std::function<void(bool degistir)>(KayitKorumaTest&, const QVariant&)> ac;
    std::function<void(KayitKorumaTest&, const QVariant&)> baskasi;
    QStringList degisen; // what the changed field writes
    QStringList birak;   // empty columns whose filling would change what the record is
};

// ---- the places ------------------------------------------------------------

QVariant cariKur(KayitKorumaTest& t)
{
    CariKartKaydi k = YeniCariKart(t.ctx);
    const auto set = [&k](const char* c, const QVariant& v) { k.cari.insert(QLatin1String(c), v); };
    set("CARI_KOD", S("120.900"));
    set("FIRMA_ADI", S("Ayşe Yılmaz"));
    set("ILI", S("İSTANBUL"));
    set("TEL1", S("(212)555 1234"));
    set("CINSIYET", S("K"));
    set("ACIKLAMA", S("not"));
    k.personel << QVariantMap{{S("CP_PER_AD"), S("Mehmet Öz")}, {S("CP_GOREV"), S("Muhasebe")},
                              {S("CP_GSM1"), S("(532)111 2233")}, {S("CP_ACIKLAMA"), S("ilk")}}
               << QVariantMap{{S("CP_PER_AD"), S("Zeynep Ak")}, {S("CP_GOREV"), S("Satış")}};
    k.bankalar << QVariantMap{{S("CB_NO"), 1}, {S("CB_BANKA"), S("Ziraat")}, {S("CB_HESAP_TUR"), S("V")},
                              {S("CB_IBAN"), S("TR01")}}
               << QVariantMap{{S("CB_NO"), 2}, {S("CB_BANKA"), S("Garanti")}, {S("CB_HESAP_TUR"), S("M")}};
    k.postaKutulari << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:a@x")}, {S("PK_ISIM"), S("A")}, {S("PK_DEFAULT"), 1}}
                    << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:b@x")}, {S("PK_ISIM"), S("B")}, {S("PK_DEFAULT"), 0}};
    CariKartKaydet(t.db, k, true);
    // A mailbox removed earlier leaves a gap in the numbers, as in use.
    t.db.exec(S("DELETE FROM CARIPK WHERE EF_POSTAKUTUSU='urn:mail:a@x'"));
    CariKartKaydi ek = *CariKartOku(t.db, S("120.900"));
    ek.postaKutulari << QVariantMap{{S("EF_POSTAKUTUSU"), S("urn:mail:c@x")}, {S("PK_ISIM"), S("C")}, {S("PK_DEFAULT"), 0}};
    CariKartKaydet(t.db, ek, false);
    return S("120.900");
}

std::function<void(bool)> cariAc(KayitKorumaTest& t, const QVariant& kod)
{
    // The copy is the card's window's: what its widgets hold when it is saved.
    auto form = std::make_shared<TFormCariSakla>(t.ctx, kod.toString(), 0, nullptr);
    return [&t, form](bool degistir) {
        if (degistir)
            form->setText(S("ACIKLAMA"), S("yeni not"));
        CariKartKaydet(t.db, form->kayit(), false);
    };
}

QVariant cekGirisKur(KayitKorumaTest& t)
{
    double bordroNo = 0;
    const double kagit = t.kagitGir(QLatin1Char('0'), 1, test::kGun, 1000, &bordroNo).at(0);
    CSKartBilgisi k = *CSKartOku(t.db, kagit);
    k.BORCLUSU = S("Borçlu");
    k.KESIDEYER = S("Ankara");
    k.KEFIL_1 = S("Kefil");
    CSKartDuzelt(t.ctx, t.db, k);
    return bordroNo;
}

std::function<void(bool)> cekGirisAc(KayitKorumaTest& t, const QVariant& no)
{
    auto b = std::make_shared<CSBordro>(*CSBordroOku(t.db, no.toDouble()));
    return [&t, b](bool degistir) {
        if (degistir)
            b->ACIKLAMA = S("yeni açıklama");
        CSBordroYaz(t.ctx, t.db, *b);
    };
}

// The paper's card corrected through its own window after the slip was opened.
void cekKartiDuzelt(KayitKorumaTest& t, const QVariant& no)
{
    const double kagit = CSBordroOku(t.db, no.toDouble())->satirlar.at(0).kart.PORTFOYNO;
    CSKartBilgisi k = *CSKartOku(t.db, kagit);
    k.KESIDEYER = S("İzmir");
    k.SERI_NO = S("DZ-1");
    CSKartDuzelt(t.ctx, t.db, k);
}

QVariant kasaVirmanKur(KayitKorumaTest& t)
{
    KasaKaydet(t.db, {S("YAN"), S("Yan Kasa")}, true);
    KasaHareketi h;
    h.TARIH = test::kGun;
    h.HRK_TURU = QLatin1Char('V');
    h.KASAKOD = S("MERKEZ");
    h.KARSIKOD = S("YAN");
    h.BELGE_NO = S("B-1");
    h.ACIKLAMA = S("virman");
    h.TUTAR = 500;
    KasaTutarHesapla(t.ctx, t.db, h);
    return KasaHareketKaydet(t.ctx, t.db, h);
}

std::function<void(bool)> kasaVirmanAc(KayitKorumaTest& t, const QVariant& no)
{
    auto h = std::make_shared<KasaHareketi>(*KasaHareketOku(t.db, no.toDouble(), QLatin1Char('V')));
    return [&t, h](bool degistir) {
        if (degistir)
            h->ACIKLAMA = S("yeni açıklama");
        KasaHareketKaydet(t.ctx, t.db, *h);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Cari Kayıt",
         {{"CARI", "CARI_KOD=:K", "CARI_KOD"},
          {"CARIPER", "CP_CARI_KOD=:K", "CP_PER_AD"},
          {"CARIBANKA", "CARI_KOD=:K", "CB_NO"},
          {"CARIPK", "CARI_KOD=:K", "ID"}},
         {S("AKTARILDI")},
         cariKur,
         cariAc,
         {},
         {S("ACIKLAMA")},
         {}},
        {"Çek/Senet giriş bordrosu",
         {{"CSBORDRO", "BORDRONO=:K", "BORDRONO"},
          {"CSKART", "BORDRONO=:K", "PORTFOYNO"}},
         {},
         cekGirisKur,
         cekGirisAc,
         cekKartiDuzelt,
         {S("ACIKLAMA")},
         {S("FIS_NO"), S("REF_NO"), S("REF_TIP"), S("CIRO_CKOD"), S("TEMTAHSP_NO")}},
        {"Kasa virmanı", {{"KASAHRKT", "HRKNO=:K AND REF_TIP='w'", "SIRANO"}}, {}, kasaVirmanKur, kasaVirmanAc, {}, {S("ACIKLAMA")},
         {S("FIS_NO")}},
    };
    return l;
}

TEST_F(KayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    for (const Yer& y : yerler()) {
        SCOPED_TRACE(y.ad);
        const QVariant anahtar = y.kur(*this);
        doldur(y.tablolar, anahtar, y.birak);
        for (const bool degistir : {false, true}) {
            SCOPED_TRACE(degistir ? "one field changed" : "untouched");
            const auto kaydet = y.ac(*this, anahtar);
            if (y.baskasi)
                y.baskasi(*this, anahtar);
            QStringList haric = y.yazilan;
            if (degistir)
                haric << y.degisen;
            const Satirlar once = satirlar(y.tablolar, anahtar, haric);
            ASSERT_NO_THROW(kaydet(degistir));
            const Satirlar sonra = satirlar(y.tablolar, anahtar, haric);
            for (const Tablo& tb : y.tablolar)
                EXPECT_EQ(sonra.value(QLatin1String(tb.ad)), once.value(QLatin1String(tb.ad))) << tb.ad;
        }
        // Two seats open it; the one that saves second had the older copy.
        const auto birinci = y.ac(*this, anahtar);
        const auto ikinci = y.ac(*this, anahtar);
        ikinci(true);
        const Satirlar once = satirlar(y.tablolar, anahtar, {});
        EXPECT_THROW(birinci(false), IslemReddi);
        EXPECT_EQ(satirlar(y.tablolar, anahtar, {}), once);
    }
}

} // namespace
