#pragma once
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/cash/Kasa.h"
#include "accounts/portfolio/CekSenet.h"
#include "testsupport/TestSupport.h"

namespace tornaly::test {

inline QString S(const char* s) { return QString::fromUtf8(s); }

// The day the portfolio tests write their slips on.
inline const QDate kGun(2026, 3, 10);

// A company with two accounts (customer C1, supplier C2), a bank with a
// commercial (100) and a loan (200) account, and a cash box.
class PortfoyTest : public DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.AktifKullanici.diger09 = S("Y");
        ctx.AktifKullanici.diger10 = S("Y");
        ctx.FirmaAdi = S("Tornaly Otomotiv");
        accounts::BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        hesap(S("100"), S("1"));
        hesap(S("200"), S("2"));
        accounts::KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        for (const char* c : {"C1", "C2"})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :K)"), {{S("K"), S(c)}});
    }
    void hesap(const QString& no, const QString& tur, const QString& banka = S("ZB"))
    {
        accounts::BankaHesabi h;
        h.BANKA_KOD = banka;
        h.HESAP_NO = no;
        h.HESAR_TURU = tur;
        h.DOVIZ_KODU = S("TL");
        accounts::BankaHesabiKaydet(ctx, db, h, true);
    }

    double deger(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toDouble() : 0.0;
    }
    QString metin(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toString() : QString();
    }
    int say(const QString& tablo) const { return int(deger(S("SELECT COUNT(*) FROM ") + tablo)); }

    // A slip head of a kind, with the counterpart its panel asks for.
    static accounts::CSBordro bordro(QChar bTur, QChar isTur, const QDate& tarih)
    {
        accounts::CSBordro b;
        b.B_TUR = bTur;
        b.IS_TUR = isTur;
        b.BORDROTRH = tarih;
        if (accounts::CSBankaTuru(bTur)) {
            b.B_CARIKOD = S("ZB");
            b.B_HSPNO = (bTur == QLatin1Char('3') || bTur == QLatin1Char('9')) ? S("200") : S("100");
        } else if (accounts::CSCariTuru(bTur)) {
            b.B_CARIKOD = (bTur == QLatin1Char('0') || bTur == QLatin1Char('6')) ? S("C1") : S("C2");
        }
        return b;
    }

    // Papers keyed in on an entry slip (0, 6 customer; 1, 7 own); returns their numbers.
    QList<double> kagitGir(QChar bTur, int adet, const QDate& tarih, double tutar = 1000, double* bordroNo = nullptr)
    {
        accounts::CSBordro b = bordro(bTur, QLatin1Char('Y'), tarih);
        for (int i = 0; i < adet; ++i) {
            accounts::CSSatir s = accounts::CSYeniKagit(ctx, db, b, {});
            s.kart.VADETARIH = tarih.addDays(30 + i);
            s.kart.TUTAR = tutar;
            s.kart.TUTAR_DOVIZ = tutar;
            s.kart.tutarVar = true;
            s.kart.SERI_NO = S("SR%1").arg(i);
            s.kart.BANKA_KOD = S("ZB");
            s.kart.HESAP_NO = S("100");
            b.satirlar << s;
        }
        accounts::CSBordroYaz(ctx, db, b);
        if (bordroNo)
            *bordroNo = b.BORDRONO;
        QList<double> l;
        for (const auto& s : b.satirlar)
            l << s.kart.PORTFOYNO;
        return l;
    }

    // Puts a paper where a status says it lies, as earlier slips would have.
    void durumaGetir(double portfoyNo, QChar durum)
    {
        const bool bankada = durum == QLatin1Char('V') || durum == QLatin1Char('B');
        db.exec(S("UPDATE CSKART SET SON_DURUMU=:D, CIRO_CKOD=:C, TEMTAHSP_NO=:T WHERE PORTFOYNO=:P"),
                {{S("D"), QString(durum)},
                 {S("C"), durum == QLatin1Char('C') ? S("C2") : bankada ? S("ZB") : QString()},
                 {S("T"), bankada ? S("100") : QString()},
                 {S("P"), portfoyNo}});
    }

    // A slip of a kind moving picked papers as "Toplu Seçim" fills them.
    accounts::CSBordro hareket(QChar bTur, QChar isTur, const QList<double>& kagitlar, const QDate& tarih)
    {
        accounts::CSBordro b = bordro(bTur, isTur, tarih);
        for (double p : kagitlar) {
            accounts::CSSatir s = accounts::CSTopluSatir(db, b, *accounts::CSKartOku(db, p));
            s.KASAKOD = S("MERKEZ");
            b.satirlar << s;
        }
        return b;
    }
};

} // namespace tornaly::test
