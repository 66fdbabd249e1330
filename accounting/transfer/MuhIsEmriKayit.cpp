#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"
#include "messages/Messages.h"

#include <cstdlib>

namespace tornaly::accounting {

namespace {

// Account columns of a work-order group, in FaturaGrupSorgusu::IsEmri() order.
enum { IsMuhSat, IsMuhIskSat, IsMuhIadeA, IsMuhGrSat, IsMuhGrSatIsk, IsMuhKdvSat, IsMuhKdvAIade };

// The control check: a group misses a code the posting will need. Empty
// texts count as missing, not only NULL.
bool eksik(const FaturaGrubu& x, bool iade, bool garanti, bool iskontoAyri)
{
    const bool kdvVar = x.kdv > 0;
    // The warranty and discount accounts are needed with the return flag too.
    bool m = iade ? (bosKod(x.hesap[IsMuhIadeA]) || (kdvVar && bosKod(x.hesap[IsMuhKdvAIade])))
                  : (bosKod(x.hesap[IsMuhSat]) || (kdvVar && bosKod(x.hesap[IsMuhKdvSat])));
    if (garanti)
        m = m || bosKod(x.hesap[IsMuhGrSat]) || (x.TUT_ISK.isPositive() && iskontoAyri && bosKod(x.hesap[IsMuhGrSatIsk]));
    if (iskontoAyri)
        m = m || (x.TUT_ISK.isPositive() && bosKod(x.hesap[IsMuhIskSat]));
    return m;
}

QStringList satirMetni(const FaturaGrubu& x)
{
    return {x.kod, x.hesap[IsMuhSat], x.hesap[IsMuhKdvSat], x.hesap[IsMuhIskSat], x.hesap[IsMuhIadeA]};
}

} // namespace


// The invoice's header figures are each rounded to the cent while its lines
// are not, so the line sums miss the header by less
// than a cent per figure. The header is what the customer is debited with;
// the credited amounts of one kind are brought to its figure by putting the
// difference on the largest of them (the first one when several are equal).
// A larger difference is no rounding: it is left for the balance check.
void isEmriYuvarlamaFarkiniDagit(QList<IsEmriGrupTutari>& tutarlar, MuhTutar IsEmriGrupTutari::*alan,
                                 double baslikTutari)
{
    constexpr qint64 enFazlaFark = 20000; // millionths: under two cents
    MuhTutar toplam;
    qsizetype enBuyuk = -1;
    for (qsizetype i = 0; i < tutarlar.size(); ++i) {
        const MuhTutar t = tutarlar[i].*alan;
        if (!t.isPositive())
            continue;
        toplam += t;
        if (enBuyuk < 0 || t.millionths() > (tutarlar[enBuyuk].*alan).millionths())
            enBuyuk = i;
    }
    if (enBuyuk < 0)
        return;
    const MuhTutar fark = MuhTutar::fromDouble(baslikTutari) - toplam;
    if (std::llabs(fark.millionths()) >= enFazlaFark)
        return;
    const MuhTutar yeni = (tutarlar[enBuyuk].*alan) + fark;
    if (yeni.isPositive())
        tutarlar[enBuyuk].*alan = yeni;
}

MuhHazirlik MuhIsEmriKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('I'), iade, no);
    bool garanti = false;
    const FaturaMuhTarifi tarif{
        QLatin1Char('I'), QStringLiteral("Muh. Satıs"), QStringLiteral("FT"), QStringLiteral("MUH_KDVTEV_S"),
        QStringLiteral(".Nolu İ.Fatura KDV Tev. Muh Kodu Eksik ya da Hatalı."),
        [&](const FaturaGrubu& x, bool iskontoAyri) { return eksik(x, iade, garanti, iskontoAyri); }, satirMetni};
    Query bas(db, QStringLiteral("SELECT F.CARI_KOD AS CARIKOD, F.NET_TUTAR AS NETTUT, F.TARIH AS FATARIH, "
                                 "F.FAT_NO AS FATIRSNO, F.FAT_TUR, F.KDVTEV_TUT, F.ENT_KOD, F.BRUT_TUTAR, F.INDIRIM, "
                                 "F.TOPLAM_TUTAR, F.KDV_TUTARI, C.MUH_KOD, C.FIRMA_ADI, ") +
                      MuhFaturaAyarKolonlari(QStringLiteral("F.FIS_NO")) +
                      QStringLiteral(" FROM SERFAT F LEFT JOIN CARI C ON C.CARI_KOD=F.CARI_KOD WHERE F.SATIS_NO=:N"));
    // The groups go ahead of the header: both answers in one round trip.
    FaturaGrupOkumasi gruplar(db, FaturaGrupSorgusu::IsEmri(), no);
    bas.bind(QStringLiteral("N"), no).exec();
    double brutTutar = 0, indirim = 0, toplamTutar = 0, kdvTutari = 0;
    const auto b = FaturaBasiOku(ctx, db, no, tarif, bas, gruplar, h, [&](const Query& q) {
        garanti = q.str(QStringLiteral("FAT_TUR")) == QLatin1String("G");
        brutTutar = q.num(QStringLiteral("BRUT_TUTAR"));
        indirim = q.num(QStringLiteral("INDIRIM"));
        toplamTutar = q.num(QStringLiteral("TOPLAM_TUTAR"));
        kdvTutari = q.num(QStringLiteral("KDV_TUTARI"));
    });
    if (!b)
        return h;
    const QString& cariKod = b->cariKod;
    const QString& firma = b->firma;
    const QString& fatNo = b->fatNo;
    const bool iskontoAyri = b->iskontoAyri;
    const auto& parcalar = b->parcalar;
    const auto& iscilikler = b->iscilikler;
    auto& fis = h.olusturucu.fis;
    fis.ACIKLAMA = fatNo + (garanti ? QStringLiteral(" nolu Gar.Fat. ") : QStringLiteral(" nolu İşemri Fat. ")) +
                   cariKod + QStringLiteral("-") + firma + QStringLiteral(" Hes.a Satış");
    const QString D = fatNo + QStringLiteral(" No.lu Sat.Fat., ") + cariKod + QStringLiteral("-") + firma;
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    const QString belge = b->belge();
    b->cariVeTevkifatGir(o, borc, D, D + QStringLiteral(" KDV Tev."));
    const QString stokMetni = D + (iade ? QStringLiteral(", Stok Hrk.-A.İade-") : QStringLiteral(", Stok Hrk."));
    // The amounts each group posts, parts first and then labour; a zero
    // amount posts nothing.
    QList<const FaturaGrubu*> sirali;
    for (const QList<FaturaGrubu>* liste : {&parcalar, &iscilikler})
        for (const auto& x : *liste)
            sirali << &x;
    QList<IsEmriGrupTutari> tutarlar = GrupTutarlari(parcalar, iscilikler, iskontoAyri);
    isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::mal, iskontoAyri ? brutTutar : toplamTutar);
    if (iskontoAyri)
        isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::isk, indirim);
    isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::kdv, kdvTutari);
    for (qsizetype i = 0; i < sirali.size(); ++i) {
        const FaturaGrubu& x = *sirali[i];
        const IsEmriGrupTutari& t = tutarlar[i];
        o.setKaynak(belge + x.kod);
        const QString G = x.hesap[iade ? IsMuhIadeA : (garanti ? IsMuhGrSat : IsMuhSat)];
        const QString K = x.hesap[garanti ? IsMuhGrSatIsk : IsMuhIskSat];
        if (!iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, stokMetni);
        if (iskontoAyri && t.isk.isPositive())
            o.AyrHesapGir(K, t.isk, borc, D + QStringLiteral(", Stok İsk.su"));
        if (iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, stokMetni);
        if (t.kdv.isPositive())
            o.AyrHesapGir(x.hesap[IsMuhKdvSat], t.kdv, alacak, D + QStringLiteral(", KDV"));
    }
    return h;
}

} // namespace tornaly::accounting
