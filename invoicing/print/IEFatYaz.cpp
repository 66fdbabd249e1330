/*
 * Reads a work-order invoice together with its account, work order, balances, company heading, VAT
 * bases and printable lines into one IEFatBaskiVerisi, through IEFatBaskiOku. That data is then
 * laid out three ways: a pre-printed form positioned by a stored design row, an A4 report, and a
 * disposition form. Amounts reach the layouts through IEFatBaskiVerisi::tutar, which switches to
 * the currency twin columns when the invoice prints in a foreign currency. The commands at the end
 * read the data, build the form or report and send the rendered document to preview. The
 * pre-printed command also closes the work order, and IEFatYazdirilabilir decides, with warnings
 * and a confirmation, whether an invoice may be printed at all.
 */
#include "invoicing/print/IEFatYaz.h"
#include "invoicing/sales/Satis.h"
#include "workshop/vehicles/RecordIo.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "workshop/workorders/WorkOrders.h"

#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "util/Utf8.h"
#include "words/AmountWords.h"

#include <cmath>

namespace tornaly::invoicing {

namespace {

using text::S;
using report::LayoutRow;
using report::PrePrintedItem;

// Dates and times as the stored value gives them (SQLite keeps text).
QString fatYazTarih(const QVariant& v)
{
    // The stored value goes through Query::toDateTime first, so text dates and real date values
    // print alike as dd.MM.yyyy.
    return report::FormatValue(Query::toDateTime(v), S("dd.MM.yyyy"));
}

QString fatYazSaat(const QVariant& v)
{
    return report::FormatValue(Query::toDateTime(v), S("HH:mm"));
}

// The money format with the working year's decimals.
QString fatYazPara(double v, int ondalik)
{
    // The format follows the decimals count. With ondalik 2 the format is ",0.00"; with 0 or a
    // negative count it is ",0" and no decimals are shown.
    return FormatMoney(v, ondalik > 0 ? S(",0.") + QString(ondalik, QLatin1Char('0')) : S(",0"));
}

QString fatYazMiktar(double v)
{
    // Quantities use ",0.##" and rates "0.##". Neither depends on the working year's decimals.
    return FormatMoney(v, S(",0.##"));
}

QString fatYazOran(double v)
{
    return FormatMoney(v, S("0.##"));
}

const QHash<QString, QString>& dovizIkizleri()
{
    // Maps each lira column to its currency twin. NET_TUTAR maps to NETTUT_DVZ, so a twin's name
    // cannot be built by appending _DVZ. Built once, on the first call.
    static const QHash<QString, QString> m{
        {S("BRUT_TUTAR"), S("BRUT_TUTAR_DVZ")},     {S("INDIRIM"), S("INDIRIM_DVZ")},
        {S("TOPLAM_TUTAR"), S("TOPLAM_TUTAR_DVZ")}, {S("KDV_TUTARI"), S("KDV_TUTARI_DVZ")},
        {S("KDVTEV_TUT"), S("KDVTEV_TUT_DVZ")},     {S("NET_TUTAR"), S("NETTUT_DVZ")},
        {S("IND_TUT_PAR"), S("IND_TUT_PAR_DVZ")},   {S("IND_YUZ_PAR"), S("IND_YUZ_PAR_DVZ")},
        {S("IND_TUT_ISCI"), S("IND_TUT_ISCI_DVZ")}, {S("IND_YUZ_ISCI"), S("IND_YUZ_ISCI_DVZ")}};
    return m;
}

} // namespace

double IEFatBaskiVerisi::tutar(const QString& kolon) const
{
    // TEVSIZ_TUTAR is not a stored column. It is NET_TUTAR plus KDVTEV_TUT, each resolved by the
    // rules below, so in currency mode both come from their twins. Example: net 1000 and
    // withholding 36 give 1036.
    if (kolon == QLatin1String("TEVSIZ_TUTAR"))
        return tutar(S("NET_TUTAR")) + tutar(S("KDVTEV_TUT"));
    // In lira mode every column is read as stored.
    if (!dovizli)
        return fatura.deger(kolon).toDouble();
    const QString ikiz = dovizIkizleri().value(kolon);
    if (!ikiz.isEmpty())
        return fatura.deger(ikiz).toDouble();
    // A lira value without a currency twin (the warranty amount) is converted at the invoice rate.
    const double kur = fatura.deger(S("TL_KURDEGER")).toDouble();
    // Example: GARANTI_TUTAR 3000 at rate 30 gives 100. A zero or missing rate gives 0 rather than
    // a division by zero.
    return kur > 0 ? fatura.deger(kolon).toDouble() / kur : 0;
}

QString IEFatBaskiVerisi::cariText(const QString& column) const
{
    return cari.value(column).toString().trimmed();
}

QString IEFatBaskiVerisi::ieText(const QString& column) const
{
    return isEmri.value(column).toString().trimmed();
}

double IEFatBaskiVerisi::oncekiBakiye() const
{
    // Debit minus credit over all of the account's movements, less this invoice's lira NET_TUTAR.
    // Example: debit 5000, credit 2000, net 1000 gives 2000. The amount is read directly, not
    // through tutar, so it is always in lira.
    return borcToplam - alacakToplam - fatura.deger(S("NET_TUTAR")).toDouble();
}

double IEFatBaskiVerisi::sonBakiye() const
{
    // Positive means the account owes; BakiyeMetni turns the sign into (B) or (A).
    return borcToplam - alacakToplam;
}

void SevkBilgileriAta(IEFatBaskiVerisi& v, const QStringList& sevk)
{
    // The list is expected as ship-to place, address, phone. Fewer than three items leaves both
    // ship-to fields untouched. Only the place is trimmed: {A, B, C} gives sevkYeri "A" and
    // sevkAdres "B    Tel: C".
    if (sevk.size() < 3)
        return;
    v.sevkYeri = sevk.at(0).trimmed();
    v.sevkAdres = sevk.at(1) + S("    Tel: ") + sevk.at(2);
}

IEFatBaskiVerisi IEFatBaskiOku(const SessionContext& ctx, const Db& db, double satisNo,
                               const IEFatBaskiSecenekleri& secenek)
{
    // Each step below fills part of v. A missing invoice returns right after the read, with found
    // still false and everything else at its defaults.
    IEFatBaskiVerisi v;
    v.fatura = IEFaturaOku(db, satisNo);
    if (v.fatura.baslik.isEmpty())
        return v;
    v.found = true;
    v.ondalik = ctx.ParaOndalik;
    {
        Query p(db, S("SELECT ISC_MARK FROM PARAMET"));
        p.exec();
        // When PARAMET has a row, its trimmed ISC_MARK is used even if it is empty. The session's
        // mark is only the fallback for a missing row.
        v.iscMark = p.next() ? p.str(S("ISC_MARK")).trimmed() : ctx.IscMark;
    }
    const QString doviz = v.fatura.deger(S("DOVIZ_KODU")).toString().trimmed();
    const double kur = v.fatura.deger(S("TL_KURDEGER")).toDouble();
    // Currency printing needs three things: the caller's option, a non-empty currency code, and a
    // code other than the local currency. Otherwise the invoice prints in lira even when the
    // option asks for currency.
    v.dovizli = secenek.dovizli && !doviz.isEmpty() && doviz != ctx.YerelPara;
    v.paraBirimi = v.dovizli ? doviz : ctx.YerelPara;
    const QString cariKod = v.fatura.deger(S("CARI_KOD")).toString();
    v.cari = workshop::ReadRow(db, S("SELECT * FROM CARI WHERE CARI_KOD = :K"), {{S("K"), cariKod}});
    // Works on the row read just above, so it has to follow ReadRow.
    CariVergiNoAta(v.cari); // "VN": a private customer's identity number
    if (!v.fatura.isEmriNo().isEmpty())
        v.isEmri = workshop::ReadIsEmri(db, v.fatura.isEmriNo());
    {
        Query q(db, S("SELECT SUM(BORC) AS B, SUM(ALACAK) AS A FROM CARIHRK WHERE CARI_KOD = :K"));
        // Both sums cover every CARIHRK movement of the account. They feed oncekiBakiye and
        // sonBakiye.
        q.bind(S("K"), cariKod).exec();
        if (q.next()) {
            v.borcToplam = q.num(S("B"));
            v.alacakToplam = q.num(S("A"));
        }
    }
    {
        Query q(db, S("SELECT EADI, OZEL1, ADR1, ADR2, ADR3, ILI, TLF, VERGIDAIRE, VERGINO FROM FIRKIM"));
        q.exec();
        if (q.next()) {
            v.firmaAdi = q.str(S("EADI")).trimmed();
            v.firmaOzel1 = q.str(S("OZEL1")).trimmed();
            QStringList adres;
            // Empty address parts are skipped. The rest are joined by two spaces, and the phone is
            // appended as "Tel: …" only when it is set.
            for (const char* k : {"ADR1", "ADR2", "ADR3", "ILI"})
                if (!q.str(QLatin1String(k)).trimmed().isEmpty())
                    adres << q.str(QLatin1String(k)).trimmed();
            if (!q.str(S("TLF")).trimmed().isEmpty())
                adres << S("Tel: ") + q.str(S("TLF")).trimmed();
            v.firmaAdres = adres.join(S("  "));
            // The tax line is built only when VERGINO is set; the tax office may still be blank
            // then.
            if (!q.str(S("VERGINO")).trimmed().isEmpty())
                v.firmaVergi = S("V.D. : ") + q.str(S("VERGIDAIRE")).trimmed() + S("   V.N. : ") + q.str(S("VERGINO")).trimmed();
        }
    }
    // Checking for the table first lets databases without RESIMLER print; the logo then stays
    // empty.
    if (db.dialect().tableExists(db, S("RESIMLER"))) {
        Query q(db, S("SELECT RESIM FROM RESIMLER WHERE KOD = 'LOGO' AND TIP = 'L'"));
        q.exec();
        if (q.next())
            v.logo = q.value(0).toByteArray();
    }
    v.tevkifatBasligi = TevkifatBasligi(v.fatura.deger(S("KDVTEV")).toString());
    // The header items: the payment type (from the payment plan where the invoice keeps none), the note,
    // the vehicle's owner as the ship-to, the shipping date and the discounts.
    QString odeTip = v.fatura.deger(S("ODE_TIP")).toString().trimmed();
    // Only an invoice with no ODE_TIP of its own takes the type from the payment plan named by
    // ODE_KOD.
    if (odeTip.isEmpty())
        odeTip = OdemePlaniTipi(db, v.fatura.deger(S("ODE_KOD")).toString().trimmed());
    v.odemeTipi = OdeTipMetni(odeTip);
    v.notMetni = v.fatura.deger(S("EK1")).toString().trimmed();
    const QString musteri = v.fatura.deger(S("MUSTERI_KOD")).toString().trimmed();
    // The ship-to comes from the vehicle owner (MUSTERI_KOD) when set, otherwise from the invoice
    // account.
    SevkBilgileriAta(v, SevkBilgileri(db, musteri.isEmpty() ? cariKod : musteri));
    v.sevkTarihi = v.fatura.deger(S("SEVK_TARIH"));
    // Both go through tutar, so they follow currency mode. Example: INDIRIM 150 and BRUT_TUTAR
    // 1000 give a rate of 15. A gross of zero or less leaves iskontoOrani null, and the
    // pre-printed form then skips its YUZDE item.
    v.kalemIskonto = v.tutar(S("INDIRIM"));
    if (v.tutar(S("BRUT_TUTAR")) > 0)
        v.iskontoOrani = v.tutar(S("INDIRIM")) * 100.0 / v.tutar(S("BRUT_TUTAR"));

    // The printed VAT bases: customer, goodwill and campaign lines, by rate,
    // each line to the kuruş as the invoice's totals count it.
    {
        FaturaSatirToplami oranlar;
        for (const IEFatSatir& s : v.fatura.satirlar)
            if (s.GARANTI_TIP == QLatin1String("M") || s.GARANTI_TIP == QLatin1String("I") ||
                s.GARANTI_TIP == QLatin1String("K"))
                oranlar.ekle(0, SatirNetTutar(s), s.KDV);
        for (const FaturaSatirToplami::KdvDilimi& d : oranlar.dilimler()) {
            KdvMatrahi m{d.oran, d.matrah};
            // Text lines form a group of nothing; it would take one of the three rows from a real rate.
            if (std::fabs(m.matrah) < 0.005)
                continue;
            if (v.dovizli)
                m.matrah = kur > 0 ? m.matrah / kur : 0;
            v.kdvMatrahlari.append(m);
        }
    }

    // Units from the stock cards, claim chassis numbers for warranty invoices.
    QHash<QString, QString> birimler;
    // FAT_TUR "G" invoices get a claim heading row before their claim groups.
    const bool garanti = v.fatura.fatTur() == QLatin1String("G");
    const bool claimVar = garanti && db.dialect().tableExists(db, S("CLAIMM"));
    double sonClaim = -1;
    for (const IEFatSatir& s : v.fatura.satirlar) {
        const bool basilir = s.GARANTI_TIP == QLatin1String("M") || s.GARANTI_TIP == QLatin1String("I") ||
                             s.GARANTI_TIP == QLatin1String("K");
        // A heading is inserted whenever CLAIM_NO differs from the previous printable line's.
        // sonClaim starts at -1, so the first printable line always gets one. Claims 5, 5, 7, 5
        // give headings before the first 5, before 7, and before the last 5.
        if (basilir && garanti && s.CLAIM_NO != sonClaim) {
            sonClaim = s.CLAIM_NO;
            IEFatBaskiSatiri b;
            b.claimBasligi = true;
            b.claimNo = s.CLAIM_NO;
            // The chassis is looked up only when CLAIMM exists. Otherwise the heading prints with
            // an empty chassis.
            if (claimVar) {
                Query q(db, S("SELECT CL_SASE FROM CLAIMM WHERE CL_CLAIMNO = :C"));
                q.bind(S("C"), s.CLAIM_NO).exec();
                if (q.next())
                    b.claimSase = q.str(S("CL_SASE")).trimmed();
            }
            v.satirlar.append(b);
        }
        IEFatBaskiSatiri b;
        b.sira = s.SIRA;
        b.kod = s.PI_KOD;
        b.ad = s.PI_AD;
        b.metin = MetinSatiri(s);
        b.iscilik = s.PARCA_ISCILIK == QLatin1String("I");
        b.miktar = s.MIKTAR;
        b.iskonto = s.ISKONTO;
        b.kdv = s.KDV;
        b.aciklama = SatirAciklama(s);
        b.garantiTip = s.GARANTI_TIP;
        if (v.dovizli) {
            // The line amount in the invoice currency is its price in that currency times the quantity.
            b.fiyat = s.FYT_DOVIZ != 0 ? s.FYT_DOVIZ : (kur > 0 ? s.BIRIM_FIYAT / kur : 0);
            b.tutar = b.fiyat * b.miktar;
        } else {
            b.fiyat = s.BIRIM_FIYAT;
            b.tutar = SatirTutar(s);
        }
        // The VAT-inclusive values come from the lira line in both modes.
        b.fiyatKdvli = SatirFiyatKdvli(s);
        b.tutarKdvli = SatirTutarKdvli(s);
        // Units are looked up only for part lines that have a code. Each code is queried once and
        // cached in birimler; a missing stock card is cached as empty, so it is not asked again.
        if (s.PARCA_ISCILIK == QLatin1String("P") && !s.PI_KOD.isEmpty()) {
            if (!birimler.contains(s.PI_KOD)) {
                Query q(db, S("SELECT BIRIMI FROM STOK WHERE STOK_KOD_NO = :K"));
                q.bind(S("K"), s.PI_KOD).exec();
                birimler.insert(s.PI_KOD, q.next() ? q.str(S("BIRIMI")).trimmed() : QString());
            }
            b.olcu = birimler.value(s.PI_KOD);
        }
        v.tumSatirlar.append(b);
        if (basilir)
            v.satirlar.append(b);
    }

    // In currency mode the words spell the currency net NETTUT_DVZ in that currency. Otherwise
    // NET_TUTAR is spelled in the local currency through AmountToWordsAzn.
    if (v.dovizli)
        v.yaziIle = AmountToWords(db, ctx, doviz, v.fatura.deger(S("NETTUT_DVZ")).toDouble());
    else
        v.yaziIle = AmountToWordsAzn(ctx, ctx.YerelPara, v.fatura.deger(S("NET_TUTAR")).toDouble());
    return v;
}

namespace {

QString kdvSatiriBicimli(const KdvMatrahi& m, int ondalik, const QString& ara, int matrahGenisligi)
{
    // The result is "%", the rate right-justified to 2, the base right-justified to
    // matrahGenisligi, then the VAT right-justified to 14, so rows line up in a fixed-pitch font.
    // A rate of 8 prints as "% 8". rightJustified pads but does not cut, so a longer amount pushes
    // the later field right.
    const QString oran = FormatMoney(m.oran, S(",0"));
    return S("%") + oran.rightJustified(2) + ara + fatYazPara(m.matrah, ondalik).rightJustified(matrahGenisligi) + ara +
           fatYazPara(m.kdv(), ondalik).rightJustified(14);
}

} // namespace

// Fields run together, with the base 15 wide.
QString KdvSatiri(const KdvMatrahi& m, int ondalik) { return kdvSatiriBicimli(m, ondalik, QString(), 15); }

// Fields are separated by one space, with the base 16 wide.
QString SatisKdvSatiri(const KdvMatrahi& m, int ondalik) { return kdvSatiriBicimli(m, ondalik, S(" "), 16); }

QString BakiyeMetni(const QString& baslik, double bakiye, bool basliksiz, int ondalik)
{
    // The amount always prints unsigned, and the sign becomes the marker: zero or more gives (B),
    // less than zero gives (A). Example: -250 with caption "Önc.Bakiye " gives "Önc.Bakiye :(A)
    // 250" plus the decimals. With basliksiz only the amount remains, and the sign is not shown.
    const QString tutar = fatYazPara(std::fabs(bakiye), ondalik);
    if (basliksiz)
        return tutar;
    return baslik + (bakiye >= 0 ? S(":(B)  ") : S(":(A)  ")) + tutar;
}

// ---- pre-printed -------------------------------------------------------------

namespace {

// Line columns of the pre-printed invoice, in the order of a line's cells.
enum MatbuKolon {
    // Each value is the index of a cell in a line's QStringList and of its placed column, and
    // mkKolonSayisi is their count. matbuKolonlari and matbuSatirlari both rely on this order.
    mkClaimBaslik, mkClaimSase, mkClaimNoBaslik, mkClaimNo, mkIscMark, mkSno, mkKod, mkAd, mkKdvIsaret, mkKdv,
    mkMiktar, mkOlcu, mkFiyat, mkIskIsaret, mkIsk, mkTutar, mkAciklama, mkKolonSayisi
};

struct MatbuKolonlar {
    QList<report::PlacedColumn> kolonlar;
    QList<Qt::Alignment> hizalar;
};

MatbuKolonlar matbuKolonlari(const LayoutRow& row, const IEFatMatbuKurallari& kural = {})
{
    // Reads design values in mm. For a *_S entry, a left below 1 means "unset", and the column is
    // placed right after the one it follows.
    auto mm = [&](const char* c) { return double(row.mm(QString::fromLatin1(c))); };
    QVector<report::PlacedColumn> k(mkKolonSayisi);
    QVector<Qt::Alignment> h(mkKolonSayisi, Qt::AlignLeft | Qt::AlignVCenter);
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    auto yer = [&](int i, const char* ad, double sol, double en, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        // Negative widths are clamped to 0, which hides the column.
        k[i] = report::PlacedColumn{QString::fromLatin1(ad), sol, qMax(0.0, en)};
        h[i] = a;
    };
    // SUTB_S is the left edge of the line block. The claim heading parts sit at fixed offsets from
    // 3 mm left of it: 0, 9, 46 and 62 mm, with widths 9, 36, 16 and 25.
    const double sutb = mm("SUTB_S");
    // The claim heading of warranty invoices.
    yer(mkClaimBaslik, "CLAIM_SASI_BASLIK", sutb - 3, 9);
    yer(mkClaimSase, "CL_SASE", sutb - 3 + 9, 36);
    yer(mkClaimNoBaslik, "CLAIM_NO_BASLIK", sutb - 3 + 46, 16);
    yer(mkClaimNo, "CLAIM_NO", sutb - 3 + 62, 25);
    yer(mkIscMark, "ISC_MARK", sutb - 2, 2);
    // A left of 0 puts the line number first in the block, and the code after it.
    const bool snoBlokta = mm("SNO_S") < 1 && mm("SNO_U") > 0;
    // A negative SNO_S or SNO_U hides the line number with zero width.
    if (mm("SNO_S") >= 0 && mm("SNO_U") >= 0)
        yer(mkSno, "SNO", snoBlokta ? sutb : mm("SNO_S"), mm("SNO_U"), sag);
    else
        yer(mkSno, "SNO", 0, 0);
    const double kodSol = mm("SIRA_S") >= 1 ? mm("SIRA_S") : snoBlokta ? sutb + mm("SNO_U") + 1 : sutb;
    yer(mkKod, "SIRA", kodSol, mm("SIRA_U"));
    // The name follows the code by 1 mm unless URUNAD_S is set.
    const double adSol = mm("URUNAD_S") < 1 ? kodSol + mm("SIRA_U") + 1 : mm("URUNAD_S");
    yer(mkAd, "URUNAD", adSol, mm("URUNAD_U"));
    const double adSon = adSol + mm("URUNAD_U");
    const double kdvEn = mm("SKDV_U");
    // With SKDV_S unset, the sign sits 3 mm and the rate 1 mm before the name's end. A zero SKDV_U
    // gives the sign no width and the rate 4 mm.
    if (mm("SKDV_S") < 1) {
        yer(mkKdvIsaret, "SKDV_ISARET", adSon - 3, kdvEn > 0 ? 2 : 0);
        yer(mkKdv, "SKDV", adSon - 1, kdvEn > 0 ? kdvEn : 4, sag);
    } else {
        // With SKDV_S set, the sign sits 4 mm to the left of the rate and is 4 mm wide.
        yer(mkKdvIsaret, "SKDV_ISARET", mm("SKDV_S") - 4, kdvEn > 0 ? 4 : 0);
        yer(mkKdv, "SKDV", mm("SKDV_S"), kdvEn, sag);
    }
    // An unset MIK_S puts the quantity after the name's end by the rule's miktarArti. The rule's
    // miktarEnEksi shortens its width.
    const double mikSol = mm("MIK_S") < 1 ? adSon + kural.miktarArti : mm("MIK_S");
    const double mikEn = mm("MIK_U") - kural.miktarEnEksi;
    yer(mkMiktar, "MIK", mikSol, mikEn, sag);
    yer(mkOlcu, "OLCU", mm("OLCU_S") < 1 ? adSon + 5 : mm("OLCU_S"), mm("OLCU_U"));
    // An unset BIRIMF_S puts the price 4 mm after the quantity ends. The quantity width is clamped
    // to 0 here as well.
    const double fiyatSol = mm("BIRIMF_S") < 1 ? mikSol + qMax(0.0, mikEn) + 4 : mm("BIRIMF_S");
    yer(mkFiyat, "BIRIMF", fiyatSol, mm("BIRIMF_U"), sag);
    const double fiyatSon = fiyatSol + mm("BIRIMF_U");
    const double iskSol = mm("ISKS_S") < 1 ? fiyatSon + 1 : mm("ISKS_S");
    yer(mkIsk, "ISKS", iskSol, mm("ISKS_U"), sag);
    // With ISKS_S unset, the discount starts 1 mm after the price and its % sign 2 mm after it.
    // With ISKS_S set, the sign moves iskIsaretGeri to the left of the discount.
    yer(mkIskIsaret, "ISKS_ISARET", mm("ISKS_S") < 1 ? fiyatSon + 2 : iskSol - kural.iskIsaretGeri,
        mm("ISKS_U") > 0 ? 2 : 0);
    // tutarIskontodan decides whether the amount follows the discount column or the price column
    // when TUTAR_S is unset.
    const double tutarArdi = kural.tutarIskontodan ? iskSol + mm("ISKS_U") : fiyatSon;
    const double tutarSol = mm("TUTAR_S") < 1 ? tutarArdi + 1 : mm("TUTAR_S");
    yer(mkTutar, "TUTAR", tutarSol, mm("TUTAR_U"), sag);
    yer(mkAciklama, "ACIKLA", mm("ACIKLA_S") < 1 ? tutarSol + mm("TUTAR_U") + 1 : mm("ACIKLA_S"), mm("ACIKLA_U"));
    return {QList<report::PlacedColumn>(k.begin(), k.end()), QList<Qt::Alignment>(h.begin(), h.end())};
}

} // namespace

// Uses the default rules, so quantity, discount sign and amount get no rule offsets.
QList<report::PlacedColumn> IEFatMatbuSutunlari(const LayoutRow& row) { return matbuKolonlari(row).kolonlar; }

namespace {

// What every part of the printed form needs: the design, the invoice's data,
// the two heading choices, and how a text is placed.
struct MatbuBaglam {
    // All three references are held, not copied, so a MatbuBaglam must not outlive the row, the
    // data or the rules it was built from.
    const LayoutRow& row;
    const IEFatBaskiVerisi& v;
    bool toplamBasliklari;
    bool basliksiz;
    const IEFatMatbuKurallari& kural;

    QString para(double x) const { return fatYazPara(x, v.ondalik); }
    void at(QList<PrePrintedItem>& list, const QString& ad, const QString& kalem, const QString& text, double dx = 0,
            double dy = 0, double width = 60, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) const
    {
        // Every item prints at its pair from the page start, one at 0, 0 too.
        if (text.isEmpty())
            return;
        // ItemAt places the text at the design's position for kalem, and dx, dy then shift it.
        // This lets several items share one design position: ADR3 holds PK, SEMT and ILI at 0, 13
        // and 36 mm.
        PrePrintedItem it = report::ItemAt(row, kalem, text, width, a);
        it.name = ad;
        it.pos += QPointF(dx, dy);
        list.append(it);
    }
};

// The customer's name and address, and the vehicle's plate, chassis and km.
void matbuCari(const MatbuBaglam& b, report::PrePrintedForm& f, const IEFatBaskiSecenekleri& secenek)
{
    // everyPage items repeat on each page of a multi-page invoice.
    QList<PrePrintedItem>& ust = f.everyPage;
    b.at(ust, S("FIRMA_ADI"), S("KR"), b.v.cariText(S("FIRMA_ADI")), 0, 0, 100);
    // The second name line shares KR with the first, 4 mm lower.
    b.at(ust, S("FIRMA_ADI2"), S("KR"), b.v.cariText(S("FIRMA_ADI2")), 0, 4, 100);
    b.at(ust, S("ADRES_1"), S("ADR1"), b.v.cariText(S("ADRES_1")), 0, 0, 100);
    b.at(ust, S("ADRES_2"), S("ADR2"), b.v.cariText(S("ADRES_2")), 0, 0, 100);
    b.at(ust, S("PK"), S("ADR3"), b.v.cariText(S("PK")), 0, 0, 12);
    b.at(ust, S("SEMT"), S("ADR3"), b.v.cariText(S("SEMT")), 13, 0, 22);
    b.at(ust, S("ILI"), S("ADR3"), b.v.cariText(S("ILI")), 36, 0, 40);
    // Vehicle data is left off warranty invoices and printed only when the plaka option is on.
    // Each tuple is design item, caption, item name, value. The value always sits 15 mm right of
    // the item, with or without its caption; a null KM gives empty text and no item.
    if (b.v.fatura.fatTur() != QLatin1String("G") && secenek.plaka) {
        const QList<std::tuple<QString, QString, QString, QString>> arac{
            {S("PK"), S("Plaka :"), S("PLAKA"), b.v.ieText(S("PLAKA_NO"))},
            {S("SEMT"), S("Şase  :"), S("SASE"), b.v.ieText(S("SASI_NO"))},
            {S("IL"), S("Km    :"), S("KM"),
             b.v.isEmri.value(S("KM")).isNull() ? QString()
                                                : FormatMoney(b.v.isEmri.value(S("KM")).toDouble(), S(",0"))}};
        for (const auto& [kalem, baslik, ad, deger] : arac) {
            if (!b.basliksiz)
                b.at(ust, ad + S("_BASLIK"), kalem, baslik, 0, 0, 15);
            b.at(ust, ad, kalem, deger, 15, 0, 50);
        }
    }
}

// The invoice's days, numbers, tax office, notes and shipping.
void matbuBelge(const MatbuBaglam& b, report::PrePrintedForm& f, const IEFatBaskiSecenekleri& secenek)
{
    QList<PrePrintedItem>& ust = f.everyPage;
    b.at(ust, S("SEVK_TARIH"), S("FSEVK"), fatYazTarih(b.v.fatura.deger(S("SEVK_TARIH"))), 0, 0, 20);
    // The time follows the date's end (18 mm wide) by the rule's distance.
    b.at(ust, S("TARIH"), S("TRH"), fatYazTarih(b.v.fatura.deger(S("TARIH"))), 0, 0, 18);
    // The time starts where the 18 mm date ends, plus the rule's saatArti.
    b.at(ust, S("SAAT"), S("TRH"), fatYazSaat(b.v.fatura.deger(S("SAAT"))), 18 + b.kural.saatArti, 0, 12);
    // Fixed text and explanation run to the paper's right edge.
    const double sabitEn = qMax(60.0, f.page.pageSizeMm().width() - f.pageStart.x() - b.row.mm(S("SABIT1_S")) - 3);
    b.at(ust, S("SABIT1"), S("SABIT1"), b.row.text(S("SABIT1")).trimmed(), 0, 0, sabitEn);
    b.at(ust, S("VDAIRE"), S("VERD"), b.v.cariText(S("VD")), 0, 0, 45);
    b.at(ust, S("VNO"), S("VERNO"), b.v.cariText(S("VN")), 0, 0, 35);
    b.at(ust, S("CARI_KOD"), S("CARIKOD"), b.v.fatura.deger(S("CARI_KOD")).toString().trimmed(), 0, 0, 30);
    b.at(ust, S("IS_EMRI_NO"), S("OZEL1"), b.v.fatura.isEmriNo(), 0, 0, 30);
    b.at(ust, S("FAT_NO"), S("FATNO"), b.v.fatura.deger(S("FAT_NO")).toString().trimmed(), 0, 0, 35);
    if (!b.basliksiz)
        b.at(ust, S("FAT_NO_BASLIK"), S("FATNO"), S("Fatura No:"), -b.kural.fatNoGeri, 0, 20);
    b.at(ust, S("VADE_TRH"), S("VADETRH"), fatYazTarih(b.v.fatura.deger(S("VADE_TRH"))), 0, 0, 20);
    // The due-date caption prints even when other captions are hidden, 18 mm to the left of the
    // date.
    b.at(ust, S("VADE_TRH_BASLIK"), S("VADETRH"), S("Vade Tar.:"), -18, 0, 17);
    if (secenek.aciklama)
        b.at(ust, S("EK1"), S("SABIT1"), b.v.fatura.deger(S("EK1")).toString().trimmed(), 0, 0, sabitEn);
    // The customer's phones, the payment type, the note, the ship-to, the shipping date, the dispatch note.
    b.at(ust, S("TEL1"), S("TEL1"), b.v.cariText(S("TEL1")), 0, 0, 35);
    b.at(ust, S("TEL3"), S("GSM"), b.v.cariText(S("TEL3")), 0, 0, 35);
    b.at(ust, S("ODE_TIP"), S("ODETIP"), b.v.odemeTipi.trimmed(), 0, 0, 35);
    b.at(ust, S("ACIKLAMA"), S("NOT"), b.v.notMetni.trimmed(), 0, 0, 100);
    b.at(ust, S("SEVK_YERI"), S("SEVKYER"), b.v.sevkYeri.trimmed(), 0, 0, 100);
    b.at(ust, S("SEVK_ADRES"), S("SEVKADRES"), b.v.sevkAdres.trimmed(), 0, 0, 150);
    b.at(ust, S("SEVK_TRH"), S("SEVKTRH"), fatYazTarih(b.v.sevkTarihi), 0, 0, 20);
    // Dispatch note items appear only when irsaliyeNo is set; the caption sits 18 mm to its left.
    if (!b.v.irsaliyeNo.trimmed().isEmpty()) {
        if (!b.basliksiz)
            b.at(ust, S("IRS_NO_BASLIK"), S("IRSNO"), S("İrsaliye No :"), -18, 0, 18);
        b.at(ust, S("IRS_NO"), S("IRSNO"), b.v.irsaliyeNo.trimmed(), 0, 0, 35);
    }
}

// The lines, page after page, with the carried totals between pages.
void matbuSatirlari(const MatbuBaglam& b, report::PrePrintedForm& f)
{
    const MatbuKolonlar mk = matbuKolonlari(b.row, b.kural);
    f.columns = mk.kolonlar;
    f.columnAlign = mk.hizalar;
    // Lines start at SUTB_U and are 4.5 mm apart.
    f.linesTop = b.row.mm(S("SUTB_U"));
    f.lineHeight = 4.5;
    const int topU = b.row.mm(S("TOP_U"));
    // TOP_U becomes the lines' bottom only when it lies below their top; otherwise linesBottom
    // keeps its default.
    if (topU > f.linesTop)
        f.linesBottom = topU;
    for (const IEFatBaskiSatiri& s : b.v.satirlar) {
        // One cell per MatbuKolon; cells left unset stay empty.
        QStringList c(mkKolonSayisi);
        // A claim heading fills only the four claim cells and adds 0 to lineAmounts, so it does
        // not change the carried totals.
        if (s.claimBasligi) {
            c[mkClaimBaslik] = S("Sasi :");
            c[mkClaimSase] = s.claimSase;
            c[mkClaimNoBaslik] = S("Claim No:");
            c[mkClaimNo] = FormatMoney(s.claimNo, S("0"));
            f.lines.append(c);
            f.lineAmounts.append(0);
            continue;
        }
        if (s.iscilik)
            c[mkIscMark] = b.v.iscMark;
        c[mkSno] = QString::number(s.sira);
        c[mkKod] = s.kod;
        c[mkAd] = s.ad;
        // Text lines show only the line number, code, name and explanation; they add 0 to the
        // amounts.
        if (!s.metin) {
            c[mkKdvIsaret] = S("%");
            // The rate is truncated before formatting, so 18.9 prints as 18.
            c[mkKdv] = fatYazOran(std::trunc(s.kdv));
            c[mkMiktar] = fatYazMiktar(s.miktar);
            c[mkOlcu] = s.olcu;
            c[mkFiyat] = b.para(s.fiyat);
            // The discount and its % sign print only for a non-zero discount.
            if (s.iskonto != 0) {
                c[mkIsk] = fatYazOran(s.iskonto);
                c[mkIskIsaret] = S("%");
            }
            c[mkTutar] = b.para(s.tutar);
        }
        c[mkAciklama] = s.aciklama;
        f.lines.append(c);
        // lineAmounts gets exactly one entry for each line appended, so the two lists stay
        // index-aligned.
        f.lineAmounts.append(s.metin ? 0 : s.tutar);
    }
    // The carried caption comes from the rules and the foot caption is fixed. Both sit in the
    // BIRIMF column, 30 mm wide, with the amount in TUTAR.
    f.carriedCaption = b.kural.nakliYekun;
    f.carriedFootCaption = S("ARA TOPLAM :");
    f.carriedCaptionColumn = S("BIRIMF");
    f.carriedCaptionWidth = 30;
    f.carriedAmountColumn = S("TUTAR");
}

// The totals of the last page.
void matbuToplamlar(const MatbuBaglam& b, report::PrePrintedForm& f)
{
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    QList<PrePrintedItem>& alt = f.lastPage;
    // "YALNIZ " goes before the words when total captions are on or the rule's yalnizHep asks for
    // it.
    const bool yalniz = b.toplamBasliklari || b.kural.yalnizHep;
    b.at(alt, S("YAZI"), S("YAZI"), (yalniz ? S("YALNIZ ") : QString()) + b.v.yaziIle, 0, 0, 170);
    const QList<std::tuple<QString, QString, QString>> toplamlar{
        {S("BRUT"), S("Brüt Tutar :"), S("BRUT_TUTAR")},  {S("SISKORN"), S("Iskonto Tut:"), S("INDIRIM")},
        {S("ARA"), S("Net Tutar  :"), S("TOPLAM_TUTAR")}, {S("KDV"), S("KDV Tutar  :"), S("KDV_TUTARI")},
        {S("SNETTUT"), S("G.Toplam   :"), S("NET_TUTAR")}};
    // Each caption is 24 mm wide at its design item. The value sits 14 mm right of the item, 30 mm
    // wide and right-aligned, and is read through tutar, so it follows currency mode.
    for (const auto& [kalem, baslik, kolon] : toplamlar) {
        if (b.toplamBasliklari)
            b.at(alt, kolon + S("_BASLIK"), kalem, baslik, 0, 0, 24);
        b.at(alt, kolon, kalem, b.para(b.v.tutar(kolon)), 14, 0, 30, sag);
    }
    // The withholding rows depend on the lira KDVTEV_TUT even in currency mode.
    if (b.v.fatura.deger(S("KDVTEV_TUT")).toDouble() > 0) {
        // A non-zero ALAN3_S gives the withholding its own items, ALAN3 and ALAN4. Otherwise both
        // print under the KDV item, 5 and 10 mm lower.
        const bool alan3 = b.row.mm(S("ALAN3_S")) != 0;
        const QString tevKalem = alan3 ? S("ALAN3") : S("KDV");
        const QString tevsizKalem = alan3 ? S("ALAN4") : S("KDV");
        const double tevDy = alan3 ? 0 : 5, tevsizDy = alan3 ? 0 : 10;
        if (b.toplamBasliklari) {
            b.at(alt, S("KDVTEV_TUT_BASLIK"), tevKalem, S("Tevkifat KDV (") + b.v.tevkifatBasligi + S("):"), 0,
                 tevDy, 30);
            b.at(alt, S("TEVSIZ_TUTAR_BASLIK"), tevsizKalem, S("Tev.a Dahil Tutar :"), 0, tevsizDy, 30);
        }
        b.at(alt, S("KDVTEV_TUT"), tevKalem, b.para(b.v.tutar(S("KDVTEV_TUT"))), 14, tevDy, 30, sag);
        b.at(alt, S("TEVSIZ_TUTAR"), tevsizKalem, b.para(b.v.tutar(S("TEVSIZ_TUTAR"))), 14, tevsizDy, 30, sag);
    }
    // The line discounts together and the header discount rate.
    if (b.toplamBasliklari)
        b.at(alt, S("KALEM_ISK_BASLIK"), S("KISK"), S("Kalem İsk.     :"), 0, 0, 24);
    b.at(alt, S("KALEM_ISK"), S("KISK"), b.para(b.v.kalemIskonto), 14, 0, 30, sag);
    // Skipped when the gross is not positive, because the rate is then null.
    if (!b.v.iskontoOrani.isNull())
        b.at(alt, S("YUZDE"), S("ISK"), FormatMoney(b.v.iskontoOrani.toDouble(), S(",0.00")), 14, 0, 30, sag);
    const auto bakiye = [&](const char* baslik, double tutar) {
        return BakiyeMetni(S(baslik), tutar, b.basliksiz, b.v.ondalik);
    };
    // The balances use lira amounts, not tutar, whatever the currency mode.
    b.at(alt, S("ONCEKI_BAKIYE"), S("ALAN1"), bakiye("Önc.Bakiye ", b.v.oncekiBakiye()), 0, 0, 60);
    b.at(alt, S("SON_BAKIYE"), S("ALAN2"), bakiye("Son.Bakiye ", b.v.sonBakiye()), 0, 0, 60);
    if (b.toplamBasliklari)
        b.at(alt, S("GARANTI_TUTAR_BASLIK"), S("TOP"), S("Garanti Tutar:"), 0, 0, 24);
    // GARANTI_TUTAR has no twin, so in currency mode tutar divides it by the rate. Its value sits
    // 15 mm right, not 14.
    b.at(alt, S("GARANTI_TUTAR"), S("TOP"), b.para(b.v.tutar(S("GARANTI_TUTAR"))), 15, 0, 30, sag);
}

// VAT table: at most three rates, in rate order.
void matbuKdvTablosu(const MatbuBaglam& b, report::PrePrintedForm& f)
{
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    QList<PrePrintedItem>& alt = f.lastPage;
    // With kdvBasligiBaslikla, the heading follows the caption switch and is hidden only by
    // basliksiz. Without it, the heading follows the total captions.
    const bool kdvBasligi = b.kural.kdvBasligiBaslikla ? !b.basliksiz : b.toplamBasliklari;
    if (kdvBasligi) {
        PrePrintedItem baslik = report::ItemAt(b.row, S("KDVMAT"), S("KDV         Matrah     KDV Tutar"), 72);
        baslik.name = S("KDVMAT_BASLIK");
        // Fixed pitch keeps KdvSatiri's padded fields in columns.
        baslik.fixedPitch = true;
        alt.append(baslik);
    }
    // At most three rates are printed, 4.3 mm apart under the heading; later entries are dropped
    // from the table.
    for (int i = 0; i < qMin(3, int(b.v.kdvMatrahlari.size())); ++i) {
        PrePrintedItem r = report::ItemAt(b.row, S("KDVMAT"), KdvSatiri(b.v.kdvMatrahlari.at(i), b.v.ondalik), 72);
        r.name = S("KDV_SATIR%1").arg(i + 1);
        r.pos += QPointF(0, 4.3 * (i + 1));
        r.fixedPitch = true;
        alt.append(r);
    }
    // The "KDV Oran" item: the document's VAT rate, the last one read.
    if (!b.v.kdvMatrahlari.isEmpty()) {
        PrePrintedItem oran =
            report::ItemAt(b.row, S("KDVO"), FormatMoney(b.v.kdvMatrahlari.last().oran, S("0.##")), 15);
        oran.name = S("KDV_ORAN");
        alt.append(oran);
    }
    // Group sums beside the VAT table.
    const QList<std::pair<QString, double>> gruplar{
        {S("Par.Tut.:"), b.v.tutar(S("IND_TUT_PAR"))},
        {S("Par.Isk.:"), b.v.tutar(S("IND_YUZ_PAR"))},
        {S("Par.Net.:"), b.v.tutar(S("IND_TUT_PAR")) - b.v.tutar(S("IND_YUZ_PAR"))},
        {S("Isç.Tut.:"), b.v.tutar(S("IND_TUT_ISCI"))},
        {S("Isç.Isk.:"), b.v.tutar(S("IND_YUZ_ISCI"))},
        {S("Isç.Net.:"), b.v.tutar(S("IND_TUT_ISCI")) - b.v.tutar(S("IND_YUZ_ISCI"))}};
    // Six rows, 4 mm apart: the caption at 73 mm and the value at 83 mm right of KDVMAT. Each net
    // is sum minus discount: IND_TUT_PAR 1000 and IND_YUZ_PAR 100 give Par.Net 900.
    for (int i = 0; i < gruplar.size(); ++i) {
        if (!b.basliksiz)
            // Wider than the 10 mm up to the value: the value is right-aligned and leaves the room free.
            b.at(alt, S("GRUP%1_BASLIK").arg(i + 1), S("KDVMAT"), gruplar.at(i).first, 73, 4 * i, 16);
        b.at(alt, S("GRUP%1").arg(i + 1), S("KDVMAT"), b.para(gruplar.at(i).second), 83, 4 * i, 25, sag);
    }
}

} // namespace

report::PrePrintedForm IEFatMatbuFormu(const LayoutRow& row, const report::InvoicePage& sayfa,
                                       const IEFatBaskiVerisi& v, const IEFatBaskiSecenekleri& secenek)
{
    report::PrePrintedForm f;
    f.title = S("İş Emri Faturası");
    f.page = sayfa.page;
    // Design positions are absolute mm from the page start, so the page keeps no margins.
    f.page.marginsMm = {0, 0, 0, 0};
    f.pageStart = row.pageStart();
    // The invoice page's font is applied only when it is set for the whole report.
    if (sayfa.fontForWholeReport)
        f.font = sayfa.font;
    // TOPLAM_VSB 1 turns on the total captions, and BASLIK_VSB 1 sets basliksiz, which hides the
    // other captions.
    const MatbuBaglam b{row, v, row.mm(S("TOPLAM_VSB")) == 1, row.mm(S("BASLIK_VSB")) == 1, secenek.kurallar};
    matbuCari(b, f, secenek);
    matbuBelge(b, f, secenek);
    matbuSatirlari(b, f);
    const int ond = v.ondalik;
    // ond is captured by value, so carried totals use the same decimals as the lines.
    f.amountText = [ond](double x) { return fatYazPara(x, ond); };
    matbuToplamlar(b, f);
    matbuKdvTablosu(b, f);
    return f;
}

// ---- A4 and dispositions ------------------------------------------------------

namespace {

using namespace tornaly::report;

SourcePtr satirKaynagi(const QList<IEFatBaskiSatiri>& satirlar, bool sadeceParca)
{
    // Cells follow the eleven source columns. A claim heading fills only AD. Text lines keep their
    // code, name, unit and guarantee, with the numbers null so their fields print blank.
    // sadeceParca drops claim headings, labour and text lines.
    QVector<QVector<QVariant>> rows;
    for (const IEFatBaskiSatiri& s : satirlar) {
        if (s.claimBasligi) {
            if (!sadeceParca)
                rows.append({QString(), S("Sasi : ") + s.claimSase + S("   Claim No: ") + FormatMoney(s.claimNo, S("0")),
                             QVariant(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QString(), QVariant(),
                             QVariant()});
            continue;
        }
        if (sadeceParca && (s.iscilik || s.metin))
            continue;
        const bool m = s.metin;
        rows.append({s.kod, s.ad, m ? QVariant() : QVariant(s.miktar), s.olcu, m ? QVariant() : QVariant(s.fiyat),
                     m || s.iskonto == 0 ? QVariant() : QVariant(s.iskonto), m ? QVariant() : QVariant(std::trunc(s.kdv)),
                     m ? QVariant() : QVariant(s.tutar), s.garantiTip, m ? QVariant() : QVariant(s.fiyatKdvli),
                     m ? QVariant() : QVariant(s.tutarKdvli)});
    }
    return RecordsSource({"KOD", "AD", "MIKTAR", "OLCU", "FIYAT", "ISKONTO", "KDV", "TUTAR", "GARANTI_TIP",
                          "FIYAT_KDVLI", "TUTAR_KDVLI"},
                         rows);
}

void a4Satir(Band& b, double x, double y, const QString& baslik, const QString& deger, double bw, double w)
{
    // The caption takes bw mm, and the value starts right after it.
    b.add(Label(x, y, bw, 4.5, baslik));
    b.add(Label(x + bw, y, w, 4.5, deger));
}

struct RaporKolonu {
    const char* alan;
    const char* baslik;
    double x, w;
    QString format;
    bool sagaYasli;
};

// Captions in the column header, fields in the detail band, a rule under the captions.
void kolonlariEkle(Report& r, const QList<RaporKolonu>& kolonlar)
{
    // Captions are 5 mm high in a 6 mm header, with a rule at 5.5 mm under them.
    r.columnHeader.height = 6;
    r.detail.height = 4.5;
    for (const RaporKolonu& k : kolonlar) {
        const Qt::Alignment a = (k.sagaYasli ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.add(Bold(Label(k.x, 0, k.w, 5, S(k.baslik), a)));
        // Each field is named after its column, so it can be found by that name.
        r.detail.add(Named(Field(k.x, 0, k.w, 4.5, QString::fromLatin1(k.alan), k.format, a), QString::fromLatin1(k.alan)));
    }
    r.columnHeader.add(HLine(0, 5.5, 190));
}

} // namespace

report::Report IEFatA4Raporu(const IEFatBaskiVerisi& v, bool firmaBasligiYok)
{
    // An A4 invoice. firmaBasligiYok leaves out the logo, company name, address and tax line;
    // everything else prints in both cases.
    Report r;
    r.name = S("IEFatA4");
    r.title = S("FATURA");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{S("DejaVu Sans"), 8, false, false};
    r.source = satirKaynagi(v.satirlar, false);
    const int ond = v.ondalik;
    // Same format rule as fatYazPara.
    const QString paraFmt = ond > 0 ? S(",0.") + QString(ond, QLatin1Char('0')) : S(",0");

    Band& h = r.pageHeader;
    h.height = 66;
    if (!firmaBasligiYok) {
        QImage logo;
        // The logo appears only when the stored bytes load as an image; unreadable data is
        // skipped.
        if (!v.logo.isEmpty() && logo.loadFromData(v.logo))
            h.add(Named(Picture(0, 0, 40, 20, logo), S("Logo")));
        h.add(Named(Sized(Bold(Label(45, 2, 100, 7, (v.firmaAdi + S(" ") + v.firmaOzel1).trimmed())), 11),
                    S("FirmaBaslik")));
        h.add(Named(Memo(45, 9, 82, 9, v.firmaAdres, false), S("FirmaAdres")));
        h.add(Named(Label(45, 18, 82, 4.5, v.firmaVergi), S("FirmaVergi")));
    }
    h.add(Sized(Bold(Label(130, 0, 60, 8, S("FATURA"), Qt::AlignRight | Qt::AlignVCenter)), 14));
    a4Satir(h, 130, 10, S("Fatura No    :"), v.fatura.deger(S("FAT_NO")).toString(), 25, 35);
    a4Satir(h, 130, 15, S("Fatura Tarihi:"), fatYazTarih(v.fatura.deger(S("TARIH"))) + S(" ") +
                                                  fatYazSaat(v.fatura.deger(S("SAAT"))), 25, 35);
    a4Satir(h, 130, 20, S("Vade Tarihi  :"), fatYazTarih(v.fatura.deger(S("VADE_TRH"))), 25, 35);
    a4Satir(h, 130, 25, S("İş Emri No   :"), v.fatura.isEmriNo(), 25, 35);
    a4Satir(h, 130, 30, S("Cari Kod     :"), v.fatura.deger(S("CARI_KOD")).toString(), 25, 35);
    h.add(Box(0, 24, 120, 32));
    h.add(Bold(Label(2, 25, 116, 5, v.cariText(S("FIRMA_ADI")))));
    h.add(Label(2, 30, 116, 4.5, v.cariText(S("FIRMA_ADI2"))));
    h.add(Label(2, 34.5, 116, 4.5, v.cariText(S("ADRES_1"))));
    h.add(Label(2, 39, 116, 4.5, v.cariText(S("ADRES_2"))));
    // simplified folds the spaces left by empty postcode, district or city parts.
    h.add(Label(2, 43.5, 116, 4.5,
                QStringList{v.cariText(S("PK")), v.cariText(S("SEMT")), v.cariText(S("ILI"))}.join(S(" ")).simplified()));
    h.add(Label(2, 48, 116, 4.5, S("V.D. : ") + v.cariText(S("VD")) + S("   V.N. : ") + v.cariText(S("VN"))));
    // Unlike the pre-printed form, the vehicle lines need no option here; only warranty invoices
    // leave them out.
    if (v.fatura.fatTur() != QLatin1String("G")) {
        a4Satir(h, 130, 37, S("Plaka :"), v.ieText(S("PLAKA_NO")), 15, 45);
        a4Satir(h, 130, 41.5, S("Şase  :"), v.ieText(S("SASI_NO")), 15, 45);
        a4Satir(h, 130, 46, S("km      :"),
                v.isEmri.value(S("KM")).isNull() ? QString() : FormatMoney(v.isEmri.value(S("KM")).toDouble(), S(",0")),
                15, 45);
        a4Satir(h, 130, 50.5, S("Motor  :"), v.ieText(S("MOTOR_NO")), 15, 45);
    }
    h.add(PageNo(130, 58, 60, 4.5));

    // Each caption fits its column in the header's bold type, so none runs into the next.
    const QList<RaporKolonu> kolonlar{{"KOD", "Kod", 0, 30, {}, false},
                                {"AD", "Açıklama", 31, 58, {}, false},
                                {"MIKTAR", "Miktar", 90, 14, S(",0.##"), true},
                                {"OLCU", "Birim", 105, 10, {}, false},
                                {"FIYAT", "Birim Fiyat", 116, 22, paraFmt, true},
                                {"ISKONTO", "İsk.%", 139, 13, S("0.##"), true},
                                {"KDV", "KDV%", 153, 13, S("0"), true},
                                {"TUTAR", "Tutar", 167, 23, paraFmt, true}};
    kolonlariEkle(r, kolonlar);

    Band& s = r.summary;
    s.height = 52;
    s.add(HLine(0, 1, 190));
    s.add(Named(Memo(0, 3, 120, 9, S("YALNIZ ") + v.yaziIle, false), S("YAZI")));
    // A monospace font keeps the padded VAT columns aligned.
    Element kb = Label(0, 13, 80, 4.5, S("KDV         Matrah     KDV Tutar"));
    kb.font.family = S("DejaVu Sans Mono");
    s.add(Named(kb, S("KDVMAT_BASLIK")));
    for (int i = 0; i < qMin(3, int(v.kdvMatrahlari.size())); ++i) {
        Element e = Label(0, 17.5 + 4.3 * i, 80, 4.5, KdvSatiri(v.kdvMatrahlari.at(i), ond));
        e.font.family = S("DejaVu Sans Mono");
        s.add(Named(e, S("KDV_SATIR%1").arg(i + 1)));
    }
    QList<std::pair<QString, QString>> toplamlar{{S("Brüt Tutar :"), S("BRUT_TUTAR")},
                                                 {S("Iskonto Tut:"), S("INDIRIM")},
                                                 {S("Net Tutar  :"), S("TOPLAM_TUTAR")},
                                                 {S("KDV Tutar  :"), S("KDV_TUTARI")}};
    // Withholding rows go in before the grand total, so the last row, the one set in bold, is
    // always G.Toplam. Rows are 5 mm apart from y 3, so with withholding there are seven rows, the
    // last at y 33. Each value is followed by the currency code.
    if (v.fatura.deger(S("KDVTEV_TUT")).toDouble() > 0) {
        toplamlar.append({S("Tevkifat KDV (") + v.tevkifatBasligi + S("):"), S("KDVTEV_TUT")});
        toplamlar.append({S("Tev.a Dahil Tutar :"), S("TEVSIZ_TUTAR")});
    }
    toplamlar.append({S("G.Toplam   :"), S("NET_TUTAR")});
    for (int i = 0; i < toplamlar.size(); ++i) {
        const bool son = i == toplamlar.size() - 1;
        Element b = Label(125, 3 + 5 * i, 35, 4.5, toplamlar.at(i).first);
        Element d = Named(Label(160, 3 + 5 * i, 30, 4.5, fatYazPara(v.tutar(toplamlar.at(i).second), ond) + S(" ") +
                                                               v.paraBirimi,
                                Qt::AlignRight | Qt::AlignVCenter),
                          toplamlar.at(i).second);
        s.add(son ? Bold(b) : b);
        s.add(son ? Bold(d) : d);
    }
    // The note prints only when EK1 is set.
    if (!v.fatura.deger(S("EK1")).toString().trimmed().isEmpty())
        s.add(Named(Memo(0, 32, 120, 9, v.fatura.deger(S("EK1")).toString().trimmed(), false), S("EK1")));
    return r;
}

report::Report DispozisyonRaporu(const IEFatBaskiVerisi& v)
{
    // Built from tumSatirlar: the detail shows part lines only, and labour lines are listed in the
    // summary with the totals. Amounts are the lira VAT-inclusive ones.
    Report r;
    r.name = S("Dispozisyon");
    r.title = S("DİSPOZİSYON FORMU");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{S("DejaVu Sans"), 8, false, false};
    r.source = satirKaynagi(v.tumSatirlar, true);
    const QString paraFmt = v.ondalik > 0 ? S(",0.") + QString(v.ondalik, QLatin1Char('0')) : S(",0");

    Band& h = r.pageHeader;
    h.height = 40;
    h.add(Sized(Bold(Label(0, 0, 190, 8, S("DİSPOZİSYON FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 13));
    a4Satir(h, 0, 10, S("İş Emri No :"), v.fatura.isEmriNo(), 25, 60);
    a4Satir(h, 0, 15, S("Cari Kod   :"), v.fatura.deger(S("CARI_KOD")).toString(), 25, 60);
    // The invoice's own CARI_AD wins; the account's FIRMA_ADI is used when it is blank.
    a4Satir(h, 0, 20, S("Cari Adı   :"), v.fatura.deger(S("CARI_AD")).toString().trimmed().isEmpty()
                                              ? v.cariText(S("FIRMA_ADI"))
                                              : v.fatura.deger(S("CARI_AD")).toString().trimmed(),
            25, 70);
    a4Satir(h, 0, 25, S("Giriş Tarihi:"), fatYazTarih(v.isEmri.value(S("ARAC_GIRIS_TRH"))), 25, 60);
    a4Satir(h, 100, 10, S("Şase No  :"), v.ieText(S("SASI_NO")), 22, 68);
    a4Satir(h, 100, 15, S("Plaka    :"), v.ieText(S("PLAKA_NO")), 22, 68);
    a4Satir(h, 100, 20, S("Motor No :"), v.ieText(S("MOTOR_NO")), 22, 68);
    h.add(PageNo(100, 25, 90, 4.5));

    const QList<RaporKolonu> kolonlar{{"MIKTAR", "Miktar", 0, 14, S(",0.##"), true},
                                {"KOD", "Parça Kodu", 16, 32, {}, false},
                                {"AD", "Parça Adı", 49, 70, {}, false},
                                {"GARANTI_TIP", "Gar.", 120, 10, {}, false},
                                {"FIYAT_KDVLI", "Fiyat (KDV'li)", 131, 28, paraFmt, true},
                                {"TUTAR_KDVLI", "Tutar (KDV'li)", 160, 30, paraFmt, true}};
    kolonlariEkle(r, kolonlar);

    // Labour from the invoice's own labour lines: the printout does not depend on another open window.
    double parca = 0, iscilik = 0;
    QList<const IEFatBaskiSatiri*> iscilikler;
    for (const IEFatBaskiSatiri& s : v.tumSatirlar) {
        // Claim headings and text lines are skipped. Every other line counts, whatever its
        // GARANTI_TIP, into labour or parts by its VAT-inclusive amount.
        if (s.claimBasligi || s.metin)
            continue;
        if (s.iscilik) {
            iscilik += s.tutarKdvli;
            iscilikler.append(&s);
        } else {
            parca += s.tutarKdvli;
        }
    }
    Band& s = r.summary;
    // The summary grows 4.5 mm for each labour line so the list and the totals fit.
    s.height = 30 + 4.5 * iscilikler.size();
    s.add(HLine(0, 1, 190));
    double y = 3;
    if (!iscilikler.isEmpty()) {
        s.add(Bold(Label(0, y, 100, 4.5, S("İŞÇİLİKLER"))));
        y += 5;
        for (const IEFatBaskiSatiri* l : iscilikler) {
            s.add(Label(16, y, 32, 4.5, l->kod));
            s.add(Label(49, y, 70, 4.5, l->ad));
            s.add(Label(120, y, 10, 4.5, l->garantiTip));
            s.add(Label(160, y, 30, 4.5, fatYazPara(l->tutarKdvli, v.ondalik), Qt::AlignRight | Qt::AlignVCenter));
            y += 4.5;
        }
        y += 1;
    }
    const QList<std::pair<QString, double>> toplamlar{
        {S("PARÇA TOPLAM (KDV'li) :"), parca},
        {S("İŞÇİLİK TOPLAM (KDV'li) :"), iscilik},
        {S("GARANTİ TOPLAM :"), v.fatura.deger(S("GARANTI_TUTAR")).toDouble()},
        {S("ÜCRET TUTARI :"), v.fatura.deger(S("NET_TUTAR")).toDouble() - v.fatura.deger(S("GARANTI_TUTAR")).toDouble()}};
    // The totals are read as stored in lira. ÜCRET is NET_TUTAR minus GARANTI_TUTAR: 5000 and 3000
    // give 2000.
    for (const auto& [baslik, deger] : toplamlar) {
        s.add(Bold(Label(100, y, 58, 4.5, baslik, Qt::AlignRight | Qt::AlignVCenter)));
        s.add(Bold(Label(160, y, 30, 4.5, fatYazPara(deger, v.ondalik), Qt::AlignRight | Qt::AlignVCenter)));
        y += 5;
    }
    return r;
}

// ---- commands -----------------------------------------------------------------

bool IEFatYazdirilabilir(const IEFatura& f, bool degisiklikVar)
{
    // An invoice with no header is refused without a message.
    if (f.baslik.isEmpty())
        return false;
    // EF_STATU 1 or more marks an e-invoice customer, which cannot get a pre-printed invoice.
    if (f.deger(S("EF_STATU")).toInt() >= 1) {
        ShowWarning(S("E-Fatura Müşterisine Matbu Fatura Kesilemez."));
        return false;
    }
    // Unsaved changes or a new invoice block printing until it is saved.
    if (degisiklikVar || f.yeni) {
        ShowWarning(S("Faturayı kaydettikten sonra kesiniz!"));
        return false;
    }
    // A zero net amount asks for confirmation; No is the default, and anything but Yes stops
    // printing.
    if (f.deger(S("NET_TUTAR")).toDouble() == 0 &&
        Messages().show(MsgIcon::Error, S("Fatura Tutarı (Sıfır) ; Devam Etmek istiyor musunuz?"), MsgYes | MsgNo,
                        MsgNo, QString()) != MsgYes)
        return false;
    return true;
}

QList<QPair<int, QString>> FaturaTasarimlari(const Db& db)
{
    QList<QPair<int, QString>> out;
    // Designs come back ordered by ID, with their names trimmed.
    Query q(db, S("SELECT ID, FATFORM_ADI FROM KOORFAT ORDER BY ID"));
    q.exec();
    while (q.next())
        out.append({int(q.integer(S("ID"))), q.str(S("FATFORM_ADI")).trimmed()});
    return out;
}

namespace {

void fatYazIsEmriKapat(const Db& db, const IEFatura& f)
{
    const QString ie = f.isEmriNo();
    // Warranty invoices and invoices without a work order leave the work order alone.
    if (ie.isEmpty() || f.fatTur() == QLatin1String("G"))
        return;
    Transaction tr(db);
    // Only a work order that is still open is updated. Its estimated completion date is set to the
    // server's today at midnight.
    db.exec(S("UPDATE ISEMRI SET KAPANDI = 'E', TAHMINI_TES_TRH = :T "
              "WHERE IS_EMRI_NO = :IE AND (KAPANDI IS NULL OR KAPANDI <> 'E')"),
            {{S("T"), QDateTime(ServerToday(db), QTime(0, 0))}, {S("IE"), ie}});
    tr.commit();
}

} // namespace

void IEFaturaMatbuYazdir(const SessionContext& ctx, const Db& db, double satisNo, int tasarimId,
                         const IEFatBaskiSecenekleri& secenek)
{
    // The design is checked first, so a missing one stops before any invoice data is read.
    const LayoutRow row = report::ReadLayout(db, report::LayoutInvoice, tasarimId);
    if (!row.found) {
        ShowWarning(S("Fatura tasarımı tanımlanmamış. Önce fatura tasarımını kaydediniz."));
        return;
    }
    const IEFatBaskiVerisi v = IEFatBaskiOku(ctx, db, satisNo, secenek);
    if (!v.found) {
        ShowWarning(S("Fatura bulunamadı."));
        return;
    }
    const report::PrePrintedResult r =
        report::RenderPrePrinted(IEFatMatbuFormu(row, report::ReadInvoicePage(db), v, secenek));
    // Items that fall off the page are reported, but the document is still sent to preview.
    if (!r.offPage.isEmpty())
        ShowWarning(report::OffPageMessage(r.offPage));
    report::OutputDocument(r.document, report::OutputPreview);
    // Runs after the document has been handed to preview.
    fatYazIsEmriKapat(db, v.fatura);
}

void IEFaturaA4Yazdir(const SessionContext& ctx, const Db& db, double satisNo, const IEFatBaskiSecenekleri& secenek)
{
    const IEFatBaskiVerisi v = IEFatBaskiOku(ctx, db, satisNo, secenek);
    if (!v.found) {
        ShowWarning(S("Fatura bulunamadı."));
        return;
    }
    // The invoice page setting decides whether the A4 copy leaves out the company header.
    report::Report r = IEFatA4Raporu(v, report::ReadInvoicePage(db).noCompanyHeader);
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

void IEFatDispozisyonYazdir(const SessionContext& ctx, const Db& db, double satisNo)
{
    // Called without options, so the default IEFatBaskiSecenekleri decide the currency mode.
    const IEFatBaskiVerisi v = IEFatBaskiOku(ctx, db, satisNo);
    if (!v.found) {
        ShowWarning(S("Fatura bulunamadı."));
        return;
    }
    report::Report r = DispozisyonRaporu(v);
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

} // namespace tornaly::invoicing
