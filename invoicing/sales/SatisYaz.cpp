/*
 * Turns a saved sale into print. SatisBaskiOku reads the sale into the work-order invoice's print
 * data: header values under the invoice's names, ship-to, order numbers and plate, the customer
 * row and balance, VAT bases, lines and the amount in words. SatisMatbuFormu lays that data on the
 * pre-printed invoice design, retitles it and trims it for a sale. SatisMatbuYazdir checks the
 * sale and previews the form. SatisListeRaporu builds the detailed sales list from a caller's
 * statement of sale numbers, one group per sale with its lines below.
 */
#include "invoicing/sales/SatisYaz.h"
#include "invoicing/sales/Satis.h"
#include "workshop/vehicles/RecordIo.h"
#include "invoicing/common/KayitYardimcilari.h"

#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/RaporCikti.h"
#include "report/ReportModel.h"
#include "util/Utf8.h"
#include "words/AmountWords.h"

namespace tornaly::invoicing {

namespace {
using text::S;
} // namespace

IEFatBaskiVerisi SatisBaskiOku(const SessionContext& ctx, const Db& db, double satisNo)
{
    IEFatBaskiVerisi v;
    const Satis s = SatisOku(db, satisNo);
    // A sale that cannot be read returns the print data with found left false.
    if (s.baslik.isEmpty())
        return v;
    v.found = true;
    v.ondalik = ctx.ParaOndalik;
    // The invoice printout's column names for the sale's values.
    const std::pair<const char*, const char*> adlar[] = {
        {"FAT_NO", "FATIRSNO"},   {"TARIH", "FATARIH"},     {"SAAT", "SAAT"},       {"VADE_TRH", "VADETRH"},
        {"CARI_KOD", "CARIKOD"},  {"BRUT_TUTAR", "BRUTTUT"}, {"INDIRIM", "INR_YUZD"}, {"KDV_TUTARI", "KDVTUT"},
        {"KDVTEV", "KDVTEV"},     {"KDVTEV_TUT", "KDVTEV_TUT"}, {"NET_TUTAR", "NETTUT"}, {"SEVK_TARIH", "IRSTARIH"},
        {"DOVIZ_KODU", "DOVIZ_KODU"}, {"TL_KURDEGER", "TL_KURDEGER"}, {"EK1", "ACIKLAMA"}, {"FAT_TUR", "TIP"}};
    // Each pair is the printout's name, then the SATIS column it takes. A column the header lacks
    // gives an invalid QVariant.
    for (const auto& [ie, sat] : adlar)
        v.fatura.set(S(ie), s.deger(S(sat)));
    // TOPLAM_TUTAR is gross less discount: for example, 1000 - 145 = 855.
    v.fatura.set(S("TOPLAM_TUTAR"), s.deger(S("BRUTTUT")).toDouble() - s.deger(S("INR_YUZD")).toDouble());
    // The header items: payment type, note, header discount rate, shipping date and the ship-to account.
    v.odemeTipi = OdeTipMetni(s.deger(S("ODE_TIP")).toString());
    v.notMetni = s.deger(S("ACIKLAMA")).toString().trimmed();
    v.iskontoOrani = s.deger(S("YUZDE"));
    v.sevkTarihi = s.deger(S("SEVK_TARIH"));
    v.irsaliyeNo = s.deger(S("IRS_NO")).toString().trimmed();
    v.kalemIskonto = s.toplamlar.kalemIskonto;
    const QString sevkCari = s.deger(S("SEVK_CARI")).toString().trimmed();
    // The ship-to block is filled only when the sale names a ship-to account.
    if (!sevkCari.isEmpty())
        SevkBilgileriAta(v, SevkBilgileri(db, sevkCari));
    // The customer orders the lines deliver, and the plate an order names.
    QStringList siparisler;
    // Order numbers are collected in line order without decimals and listed once each, so 1205
    // appears once however many lines deliver it.
    for (const SatisSatir& l : s.satirlar)
        if (l.SIP_NO > 0 && !siparisler.contains(QString::number(l.SIP_NO, 'f', 0)))
            siparisler << QString::number(l.SIP_NO, 'f', 0);
    v.fatura.set(S("SIPARIS_NO"), siparisler.join(S(", ")));
    if (!siparisler.isEmpty()) {
        // One statement is rebound for each order in turn. The first order with a non-empty plate
        // gives the plate, and the search stops there.
        Query q(db, S("SELECT PLAKA FROM ALSIPMAS WHERE SIPARIS_NO = :N"));
        for (const QString& no : siparisler) {
            q.bind(S("N"), no.toDouble()).exec();
            const QString plaka = q.next() ? q.str(S("PLAKA")).trimmed() : QString();
            // The statement is finished before it is bound and run again with the next number.
            q.finish();
            if (!plaka.isEmpty()) {
                v.isEmri.insert(S("PLAKA_NO"), plaka);
                break;
            }
        }
    }
    v.fatura.yeni = false;
    v.paraBirimi = ctx.YerelPara;
    v.cari = workshop::ReadRow(db, S("SELECT * FROM CARI WHERE CARI_KOD = :K"), {{S("K"), s.cariKod()}});
    CariVergiNoAta(v.cari); // "VN": a private customer's identity number
    {
        // The customer's debit and credit, each summed over every CARIHRK row of the account.
        Query q(db, S("SELECT SUM(BORC) AS B, SUM(ALACAK) AS A FROM CARIHRK WHERE CARI_KOD = :K"));
        q.bind(S("K"), s.cariKod()).exec();
        if (q.next()) {
            v.borcToplam = q.num(S("B"));
            v.alacakToplam = q.num(S("A"));
        }
    }
    v.tevkifatBasligi = TevkifatBasligi(s.deger(S("KDVTEV")).toString());
    // Rates whose base sums to zero are left out of the VAT table.
    for (const SatisKdvMatrahi& m : SatisKdvMatrahlari(s.satirlar))
        if (m.matrah != 0)
            v.kdvMatrahlari.append(KdvMatrahi{m.KDV, m.matrah});
    // A single statement, prepared outside the loop, gives each part line its unit. Labour lines,
    // text lines and parts without a stock number keep an empty unit.
    Query birim(db, S("SELECT BIRIMI FROM STOK WHERE STOK_NO = :N"));
    for (const SatisSatir& l : s.satirlar) {
        IEFatBaskiSatiri b;
        b.sira = l.SIRANO;
        b.kod = l.STOK_KODU;
        b.ad = l.STOK_ADI;
        b.metin = SatisMetinSatiri(l);
        b.iscilik = l.SAT_TIP == QLatin1String("I");
        b.miktar = l.MIKTAR;
        b.iskonto = l.ISK_ORAN;
        b.kdv = l.KDV;
        // The printed price is VAT-free even for a line entered with VAT included.
        b.fiyat = KDVsizBrFyt(l);
        b.tutar = SatisSatirTutari(l);
        if (l.SAT_TIP == QLatin1String("P") && l.STOK_NO > 0) {
            birim.bind(S("N"), l.STOK_NO).exec();
            b.olcu = birim.next() ? birim.str(S("BIRIMI")).trimmed() : QString();
            birim.finish();
        }
        v.tumSatirlar.append(b);
        v.satirlar.append(b);
    }
    // The words spell out the header's NETTUT in the local currency.
    v.yaziIle = AmountToWordsAzn(ctx, ctx.YerelPara, s.deger(S("NETTUT")).toDouble());
    return v;
}

report::PrePrintedForm SatisMatbuFormu(const report::LayoutRow& row, const report::InvoicePage& sayfa,
                                       const IEFatBaskiVerisi& v, const QString& tip, const QString& irsNo,
                                       double kalemIskonto)
{
    // The work order's vehicle block stays off: a sale's vehicle is the plate of the order it delivers (below).
    IEFatBaskiSecenekleri secenek;
    secenek.plaka = false;
    secenek.kurallar = {5, 6, 3, 5, 18, S("NAKLİ YEKÜN :"), true, true, true};
    // The copy carries the line discount and note number passed in, leaving the caller's data as
    // it was.
    IEFatBaskiVerisi w = v;
    w.kalemIskonto = kalemIskonto;
    w.irsaliyeNo = irsNo;
    report::PrePrintedForm f = IEFatMatbuFormu(row, sayfa, w, secenek);
    // The title is the sale kind's caption instead of the work order's.
    f.title = SatisTipAdi(tip);
    // The sale's own captions on the invoice's places.
    const QHash<QString, QString> basliklar{{S("BRUT_TUTAR_BASLIK"), S("Brüt Tutar       :")},
                                            {S("INDIRIM_BASLIK"), S("İskonto Tutar:")},
                                            {S("TOPLAM_TUTAR_BASLIK"), S("Net Tutar        :")},
                                            {S("KDV_TUTARI_BASLIK"), S("KDV Tutar      :")},
                                            {S("NET_TUTAR_BASLIK"), S("Genel Toplam:")},
                                            {S("TEVSIZ_TUTAR_BASLIK"), S("Tevkifata Dahil Tutar :")},
                                            {S("FAT_NO_BASLIK"), S("Fatura No :")},
                                            {S("VADE_TRH_BASLIK"), S("Vade Tarihi:")}};
    // Captions are replaced on both every page and the last page, wherever the design put them.
    for (QList<report::PrePrintedItem>* l : {&f.everyPage, &f.lastPage})
        for (report::PrePrintedItem& it : *l)
            if (basliklar.contains(it.name))
                it.text = basliklar.value(it.name);
    // A sale has no warranty amount, nor the work order's part and labour sums.
    f.lastPage.removeIf([](const report::PrePrintedItem& it) {
        return it.name.startsWith(QLatin1String("GARANTI_TUTAR")) || it.name.startsWith(QLatin1String("GRUP"));
    });
    // "Brüt Tutar" is left out when there is no discount at all.
    if (v.fatura.deger(S("INDIRIM")).toDouble() == 0)
        f.lastPage.removeIf([](const report::PrePrintedItem& it) { return it.name == QLatin1String("BRUT_TUTAR_BASLIK"); });
    // The sale's own header items, each where the design placed it.
    auto yer = [&row](QList<report::PrePrintedItem>& list, const QString& ad, const QString& kalem, const QString& text,
                      double dx, double width) {
        // A blank text places nothing. Otherwise the item goes to the design position of `kalem`,
        // shifted right by dx.
        if (text.trimmed().isEmpty())
            return;
        report::PrePrintedItem it = report::ItemAt(row, kalem, text.trimmed(), width);
        it.name = ad;
        it.pos += QPointF(dx, 0);
        list.append(it);
    };
    // The order numbers print at the OZEL1 position.
    yer(f.everyPage, S("SIPARIS_NO"), S("OZEL1"), v.fatura.deger(S("SIPARIS_NO")).toString(), 0, 30);
    const QString plaka = v.ieText(S("PLAKA_NO"));
    if (!plaka.isEmpty()) {
        // The "Plaka :" caption is added unless BASLIK_VSB is 1. The plate itself sits 15 to the
        // right of the PK point either way.
        if (row.mm(S("BASLIK_VSB")) != 1)
            yer(f.everyPage, S("PLAKA_BASLIK"), S("PK"), S("Plaka :"), 0, 15);
        yer(f.everyPage, S("PLAKA"), S("PK"), plaka, 15, 50);
    }
    // "Toplam Başlıkları" is the column the totals' captions print in, each at the height of its amount.
    if (row.at(S("TOP")) != QPointF(0, 0))
        for (report::PrePrintedItem& it : f.lastPage)
            if (basliklar.contains(it.name) || it.name == QLatin1String("KALEM_ISK_BASLIK") ||
                it.name == QLatin1String("KDVTEV_TUT_BASLIK"))
                it.pos.setX(row.at(S("TOP")).x());
    // The sale's VAT table rows set their amounts apart by a blank.
    for (report::PrePrintedItem& it : f.lastPage)
        if (it.name.startsWith(QLatin1String("KDV_SATIR"))) {
            // "KDV_SATIR" is nine characters long, so KDV_SATIR2 gives index 1, the second rate.
            // Names beyond the table keep their text.
            const int i = it.name.mid(9).toInt() - 1;
            if (i >= 0 && i < v.kdvMatrahlari.size())
                it.text = SatisKdvSatiri(v.kdvMatrahlari.at(i), v.ondalik);
        }
    if (SatisIrsaliyeTipi(tip)) {
        // A dispatch note carries quantities and prices only.
        int tutarKolonu = -1;
        // The last column whose item is TUTAR is the one blanked, and lines too short to reach it
        // are left alone.
        for (int i = 0; i < f.columns.size(); ++i)
            if (f.columns[i].item == QLatin1String("TUTAR"))
                tutarKolonu = i;
        if (tutarKolonu >= 0)
            for (QStringList& l : f.lines)
                if (tutarKolonu < l.size())
                    l[tutarKolonu].clear();
        // Dropping the line amounts and the whole last page removes every total from the note.
        f.lineAmounts.clear();
        f.lastPage.clear();
    }
    return f;
}

void SatisMatbuYazdir(const SessionContext& ctx, const Db& db, double satisNo, int tasarimId)
{
    const Satis s = SatisOku(db, satisNo);
    // Nothing happens for a sale that cannot be read.
    if (s.baslik.isEmpty())
        return;
    // A positive EF_STATU refuses the printout before any design is read.
    if (s.deger(S("EF_STATU")).toInt() > 0)
        throw IslemReddi(S("E-Fatura Müşterisine Matbu Fatura Kesilemez."), MsgIcon::Warning);
    const report::LayoutRow row = report::ReadLayout(db, report::LayoutInvoice, tasarimId);
    if (!row.found)
        throw IslemReddi(S("Fatura tasarımı tanımlanmamış. Önce fatura tasarımını kaydediniz."), MsgIcon::Warning);
    const IEFatBaskiVerisi v = SatisBaskiOku(ctx, db, satisNo);
    const report::PrePrintedResult r = report::RenderPrePrinted(SatisMatbuFormu(
        row, report::ReadInvoicePage(db), v, s.tip(), s.deger(S("IRS_NO")).toString(), s.toplamlar.kalemIskonto));
    // Items falling off the page are reported as a warning, but the preview still opens.
    if (!r.offPage.isEmpty())
        ShowWarning(report::OffPageMessage(r.offPage));
    report::OutputDocument(r.document, report::OutputPreview);
}

report::Report SatisListeRaporu(const SessionContext& ctx, const Db& db, const QString& listeSql,
                                const QVariantMap& binds, bool dovizli)
{
    using namespace report;
    // `listeSql` must yield a SATIS_NO column. It is wrapped as a subquery and joined to SATIS,
    // and the LEFT JOINs keep sales without lines, customer or stock row. The shelf comes from
    // STOKMIK for the line's own warehouse. For 2 at FIYAT 300 with TL_KURDEGER 30, TUTAR is 600
    // and TUTAR_DVZ is 20.
    Report r;
    r.name = S("SatisAyrintiListe");
    r.title = S("AYRINTILI SATIŞ FATURASI LİSTESİ");
    // TUTAR_DVZ: the line amount in the line's currency when it has a rate.
    r.source = QuerySource(
        db,
        S("SELECT S.SATIS_NO, S.CARIKOD, C.FIRMA_ADI, S.FATARIH, S.FATIRSNO, S.NETTUT, S.NETTUT_DVZ, S.YUZDE, "
          "A.SIRANO, A.STOK_KODU, A.STOK_ADI, A.KDV, A.MIKTAR, A.FIYAT, A.FYT_DOVIZ, A.DEPO_KODU, M.RAF_YERI, "
          "A.MIKTAR * A.FIYAT AS TUTAR, CASE WHEN A.TL_KURDEGER > 0 THEN A.MIKTAR * A.FIYAT / A.TL_KURDEGER "
          "ELSE A.MIKTAR * A.FIYAT END AS TUTAR_DVZ "
          "FROM (") + listeSql +
            S(") L JOIN SATIS S ON S.SATIS_NO = L.SATIS_NO LEFT JOIN CARI C ON C.CARI_KOD = S.CARIKOD "
              "LEFT JOIN SATISAYR A ON A.SATIS_NO = S.SATIS_NO "
              "LEFT JOIN STOKMIK M ON M.STOK_NO = A.STOK_NO AND M.DEPO_KOD = A.DEPO_KODU "
              "ORDER BY S.SATIS_NO DESC, A.SIRANO"),
        binds);
    Band& h = r.pageHeader;
    h.height = 16;
    h.add(Sized(Bold(Label(0, 0, 190, 7, S("AYRINTILI SATIŞ FATURASI LİSTESİ"), Qt::AlignHCenter)), 12));
    h.add(Label(0, 8, 120, 4.5, ctx.FirmaEAdi));
    h.add(PrintDateEl(130, 8, 60, 4.5));
    h.add(HLine(0, 14, 190));

    Group g;
    g.name = S("Satis");
    // Grouping on SATIS_NO holds because the statement orders by it, so each sale's lines are
    // contiguous under one header band.
    g.keyField = S("SATIS_NO");
    g.header = Band(BandKind::GroupHeader, S("SatisBaslik"), 16);
    struct Kolon {
        const char* baslik;
        const char* alan;
        double x, w;
        QString bicim; // a number format right-aligns the column
        Qt::Alignment hiza() const
        {
            // A format beginning with ',' or '0' counts as numeric and aligns right; dates and
            // text align left.
            return bicim.startsWith(u',') || bicim.startsWith(u'0') ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter;
        }
    };
    // `dovizli` switches the amount columns to their currency values: NETTUT_DVZ, FYT_DOVIZ and
    // TUTAR_DVZ.
    const Kolon ust[] = {{"Cari Kodu", "CARIKOD", 0, 22, ""},
               {"Firma Adı", "FIRMA_ADI", 23, 62, ""},
               {"Fatura Tarihi", "FATARIH", 86, 22, "dd.MM.yyyy"},
               {"Fatura/İrs. No", "FATIRSNO", 109, 26, ""},
               {"Fatura Tutarı", dovizli ? "NETTUT_DVZ" : "NETTUT", 136, 30, MoneyDisplayFormat()},
               {"İndirim % ", "YUZDE", 167, 23, ",0.##"}};
    for (const Kolon& k : ust) {
        const Qt::Alignment hiza = k.hiza();
        g.header.add(Bold(Label(k.x, 1, k.w, 4.5, S(k.baslik), hiza)));
        if (QByteArray(k.alan) == "FATARIH") // SQLite hands dates over as text
            g.header.add(Expr(k.x, 5.5, k.w, 4.5,
                              [](const RenderContext& c) { return QVariant(Query::toDate(c.value(S("FATARIH")))); },
                              k.bicim, hiza));
        else
            g.header.add(Field(k.x, 5.5, k.w, 4.5, S(k.alan), k.bicim, hiza));
    }
    const Kolon alt[] = {{"S.No", "SIRANO", 0, 9, "0"},
               {"Stok Kodu", "STOK_KODU", 10, 28, ""},
               {"Stok Adı", "STOK_ADI", 39, 50, ""},
               {"KDV", "KDV", 90, 9, ",0"},
               {"Miktar", "MIKTAR", 100, 15, ",0.##"},
               {"Br.Fiyatı", dovizli ? "FYT_DOVIZ" : "FIYAT", 116, 22, MoneyDisplayFormat()},
               {"Tutar", dovizli ? "TUTAR_DVZ" : "TUTAR", 139, 24, MoneyDisplayFormat()},
               {"Raf No", "RAF_YERI", 164, 14, ""},
               {"Depo", "DEPO_KODU", 179, 11, ""}};
    // Each line column puts its caption into the group header at height 11 and its field into the
    // detail band at the same x, so each caption sits above its values.
    for (const Kolon& k : alt) {
        const Qt::Alignment hiza = k.hiza();
        g.header.add(Label(k.x, 11, k.w, 4.5, S(k.baslik), hiza));
        r.detail.add(Field(k.x, 0, k.w, 4.5, S(k.alan), k.bicim, hiza));
    }
    r.groups << g;
    // The detail band is as tall as its fields, so lines print without gaps.
    r.detail.height = 4.5;
    r.pageFooter.height = 8;
    r.pageFooter.add(PageNo(140, 2, 50, 4.5));
    return r;
}

} // namespace tornaly::invoicing
