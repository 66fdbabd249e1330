#include "invoicing/sales/SatisYaz.h"
#include "invoicing/sales/Satis.h"
#include "workshop/vehicles/RecordIo.h"

#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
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
    for (const auto& [ie, sat] : adlar)
        v.fatura.set(S(ie), s.deger(S(sat)));
    v.fatura.set(S("TOPLAM_TUTAR"), s.deger(S("BRUTTUT")).toDouble() - s.deger(S("INR_YUZD")).toDouble());
    v.fatura.yeni = false;
    v.paraBirimi = ctx.YerelPara;
    v.cari = workshop::ReadRow(db, S("SELECT * FROM CARI WHERE CARI_KOD = :K"), {{S("K"), s.cariKod()}});
    {
        Query q(db, S("SELECT SUM(BORC) AS B, SUM(ALACAK) AS A FROM CARIHRK WHERE CARI_KOD = :K"));
        q.bind(S("K"), s.cariKod()).exec();
        if (q.next()) {
            v.borcToplam = q.num(S("B"));
            v.alacakToplam = q.num(S("A"));
        }
    }
    v.tevkifatBasligi = TevkifatBasligi(s.deger(S("KDVTEV")).toString());
    for (const SatisKdvMatrahi& m : SatisKdvMatrahlari(s.satirlar))
        if (m.matrah != 0)
            v.kdvMatrahlari.append(KdvMatrahi{m.KDV, m.matrah});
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
    v.yaziIle = AmountToWordsAzn(ctx, ctx.YerelPara, s.deger(S("NETTUT")).toDouble());
    return v;
}

report::PrePrintedForm SatisMatbuFormu(const report::LayoutRow& row, const report::InvoicePage& sayfa,
                                       const IEFatBaskiVerisi& v, const QString& tip, const QString& irsNo,
                                       double kalemIskonto)
{
    IEFatBaskiSecenekleri secenek;
    secenek.plaka = false;
    report::PrePrintedForm f = IEFatMatbuFormu(row, sayfa, v, secenek);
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
    for (QList<report::PrePrintedItem>* l : {&f.everyPage, &f.lastPage})
        for (report::PrePrintedItem& it : *l)
            if (basliklar.contains(it.name))
                it.text = basliklar.value(it.name);
    // A sale has no warranty amount.
    f.lastPage.removeIf([](const report::PrePrintedItem& it) { return it.name.startsWith(QLatin1String("GARANTI_TUTAR")); });
    // "Brüt Tutar" is left out when there is no discount at all.
    if (v.fatura.deger(S("INDIRIM")).toDouble() == 0)
        f.lastPage.removeIf([](const report::PrePrintedItem& it) { return it.name == QLatin1String("BRUT_TUTAR_BASLIK"); });
    if (row.at(S("KISK")) != QPointF(0, 0)) {
        if (row.mm(S("TOPLAM_VSB")) == 1) {
            report::PrePrintedItem b = report::ItemAt(row, S("KISK"), S("Kalem İsk.     :"), 24);
            b.name = S("KALEM_ISK_BASLIK");
            f.lastPage.append(b);
        }
        report::PrePrintedItem it = report::ItemAt(row, S("KISK"), FormatMoney(kalemIskonto, S(",0.00")), 30,
                                                   Qt::AlignRight | Qt::AlignVCenter);
        it.name = S("KALEM_ISK");
        it.pos += QPointF(14, 0);
        f.lastPage.append(it);
    }
    if (!irsNo.trimmed().isEmpty() && row.at(S("IRSNO")) != QPointF(0, 0)) {
        if (row.mm(S("BASLIK_VSB")) != 1) {
            report::PrePrintedItem b = report::ItemAt(row, S("IRSNO"), S("İrsaliye No :"), 18);
            b.name = S("IRS_NO_BASLIK");
            b.pos -= QPointF(18, 0);
            f.everyPage.append(b);
        }
        report::PrePrintedItem it = report::ItemAt(row, S("IRSNO"), irsNo.trimmed(), 35);
        it.name = S("IRS_NO");
        f.everyPage.append(it);
    }
    if (SatisIrsaliyeTipi(tip)) {
        // A dispatch note carries quantities and prices only.
        int tutarKolonu = -1;
        for (int i = 0; i < f.columns.size(); ++i)
            if (f.columns[i].item == QLatin1String("TUTAR"))
                tutarKolonu = i;
        if (tutarKolonu >= 0)
            for (QStringList& l : f.lines)
                if (tutarKolonu < l.size())
                    l[tutarKolonu].clear();
        f.lineAmounts.clear();
        f.lastPage.clear();
    }
    return f;
}

void SatisMatbuYazdir(const SessionContext& ctx, const Db& db, double satisNo, int tasarimId)
{
    const Satis s = SatisOku(db, satisNo);
    if (s.baslik.isEmpty())
        return;
    if (s.deger(S("EF_STATU")).toInt() > 0)
        throw IslemReddi(S("E-Fatura Müşterisine Matbu Fatura Kesilemez."), MsgIcon::Warning);
    const report::LayoutRow row = report::ReadLayout(db, report::LayoutInvoice, tasarimId);
    if (!row.found)
        throw IslemReddi(S("Fatura tasarımı tanımlanmamış. Önce fatura tasarımını kaydediniz."), MsgIcon::Warning);
    const IEFatBaskiVerisi v = SatisBaskiOku(ctx, db, satisNo);
    const report::PrePrintedResult r = report::RenderPrePrinted(SatisMatbuFormu(
        row, report::ReadInvoicePage(db), v, s.tip(), s.deger(S("IRS_NO")).toString(), s.toplamlar.kalemIskonto));
    if (!r.offPage.isEmpty())
        ShowWarning(report::OffPageMessage(r.offPage));
    report::OutputDocument(r.document, report::OutputPreview);
}

} // namespace tornaly::invoicing
