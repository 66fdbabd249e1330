/*
 * Turns one purchase invoice (ALIS) into a voucher. FaturaBasiOku reads the header and the part
 * and labour groups in one round trip. AlisGruplariBasligaGore fits the groups' goods, discount
 * and VAT to the header's BRUTTUT, INR_YUZD and KDVTUT. MuhAlisKayit then posts the account and
 * withholding lines, and after them each group's goods and VAT, naming the document text plus the
 * group's code as each group line's source. A return (iade) uses the return accounts in place of
 * the purchase ones.
 */
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"


namespace tornaly::accounting {

namespace {

// Account columns of a purchase group, in FaturaGrupSorgusu::Alis() order.
enum { AlisMuh, AlisIadeS, AlisIsk, AlisKdv, AlisKdvSIade };

// The control check: empty texts count as missing, not only NULL.
bool alisKoduEksik(const FaturaGrubu& x, bool iade, bool iskontoAyri)
{
    // A group at zero VAT needs no VAT account. A return checks the return accounts in place of
    // the purchase ones.
    const bool kdvVar = x.kdv > 0;
    bool m = iade ? (bosKod(x.hesap[AlisIadeS]) || (kdvVar && bosKod(x.hesap[AlisKdvSIade])))
                  : (bosKod(x.hesap[AlisMuh]) || (kdvVar && bosKod(x.hesap[AlisKdv])));
    // The discount account is asked for only when the discount posts on its own line and the group
    // has a positive discount.
    if (iskontoAyri)
        m = m || (x.TUT_ISK.isPositive() && bosKod(x.hesap[AlisIsk]));
    return m;
}

// Negates an amount, so a negative labour group can post its size on the opposite side.
MuhTutar alisEksi(MuhTutar t) { return MuhTutar() - t; }

} // namespace

MuhHazirlik MuhAlisKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('A'), iade, no);
    const FaturaMuhTarifi tarif{
        QLatin1Char('A'), QStringLiteral("Muh. Alış"), QStringLiteral("FT"), QStringLiteral("MUH_KDVTEV_A"),
        QStringLiteral(".Nolu Alış KDV Tev. Muh Kodu Eksik ya da Hatalı"),
        [iade](const FaturaGrubu& x, bool iskontoAyri) { return alisKoduEksik(x, iade, iskontoAyri); },
        [](const FaturaGrubu& x) {
            // The codes listed for a group with missing accounts: its own code, then the purchase,
            // VAT, discount and return accounts.
            return QStringList{x.kod, x.hesap[AlisMuh], x.hesap[AlisKdv], x.hesap[AlisIsk], x.hesap[AlisIadeS]};
        }};
    Query bas(db, QStringLiteral("SELECT A.CARIKOD, A.NETTUT, A.FATARIH, A.FATIRSNO, A.ENT_KOD, A.KDVTEV_TUT, "
                                 "A.BRUTTUT, A.INR_YUZD, A.KDVTUT, C.MUH_KOD, C.FIRMA_ADI, ") +
                      MuhFaturaAyarKolonlari(QStringLiteral("A.FIS_NO")) +
                      QStringLiteral(" FROM ALIS A LEFT JOIN CARI C ON C.CARI_KOD=A.CARIKOD WHERE A.ALIS_NO=:N"));
    // The groups go ahead of the header: both answers in one round trip.
    FaturaGrupOkumasi gruplar(db, FaturaGrupSorgusu::Alis(), no);
    bas.bind(QStringLiteral("N"), no).exec();
    double brut = 0, indirim = 0, kdv = 0;
    // The callback keeps the header totals that AlisGruplariBasligaGore later fits the groups to.
    const auto b = FaturaBasiOku(ctx, db, no, tarif, bas, gruplar, h, [&](const Query& q) {
        brut = q.num(QStringLiteral("BRUTTUT"));
        indirim = q.num(QStringLiteral("INR_YUZD"));
        kdv = q.num(QStringLiteral("KDVTUT"));
    });
    // With no header result, h is returned as FaturaBasiOku left it.
    if (!b)
        return h;
    const QString& cariKod = b->cariKod;
    const QString& firma = b->firma;
    const QString& fatNo = b->fatNo;
    const bool iskontoAyri = b->iskontoAyri;
    const auto [parcalar, iscilikler] =
        AlisGruplariBasligaGore(b->parcalar, b->iscilikler, iskontoAyri, brut, indirim, kdv);
    auto& fis = h.olusturucu.fis;
    fis.ACIKLAMA = fatNo + QStringLiteral(" No.lu Alş.Fat ") + cariKod + QStringLiteral("-") + firma +
                   QStringLiteral(" Hesaptan");
    const QString D = SayiMetni(no) + QStringLiteral(" R.Nolu ") + fatNo + QStringLiteral(" No.lu Al.Fat, ") + cariKod +
                      QStringLiteral("-") + firma;
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    const QString belge = b->belge();
    // The invoice's account and withholding lines come first and are given the credit side; the
    // goods and VAT below are debits.
    b->cariVeTevkifatGir(o, alacak, fis.ACIKLAMA + QStringLiteral(" Alış"), D + QStringLiteral(" KDV Tev."));
    for (const bool parca : {true, false}) {
        const QString malMetni =
            D + (parca ? (iade ? QStringLiteral(", Stok Hrk.-S.İade-") : QStringLiteral(", Stok Hrk."))
                       : (iade ? QStringLiteral(", İşçilik.-S.İade-") : QStringLiteral(", İşçilik.")));
        const QString tamMetni = D + (iade ? QStringLiteral("ın Stok Hrk.-S.İade-") : QStringLiteral("ın Stok Hrk."));
        for (const FaturaGrubu& x : parca ? parcalar : iscilikler) {
            o.setKaynak(belge + x.kod);
            const QString G = x.hesap[iade ? AlisIadeS : AlisMuh];
            // Net goods: a negative parts group posts no goods line, while a negative labour group
            // is credited with its size.
            if (!iskontoAyri) {
                if (x.TUT_GER.isPositive())
                    o.AyrHesapGir(G, x.TUT_GER, borc, malMetni);
                else if (!parca && alisEksi(x.TUT_GER).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.TUT_GER), alacak, malMetni);
            } else {
                // Discount kept apart: the discount is credited to its own account, and the gross
                // goods are debited, both only for a group with a positive gross.
                if (x.TUT_TAM.isPositive() && x.TUT_ISK.isPositive())
                    o.AyrHesapGir(x.hesap[AlisIsk], x.TUT_ISK, alacak, D + QStringLiteral("ın Stok Hrk.İsk.su"));
                if (x.TUT_TAM.isPositive())
                    o.AyrHesapGir(G, x.TUT_TAM, borc, tamMetni);
                else if (!parca && alisEksi(x.TUT_TAM).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.TUT_TAM), alacak, tamMetni);
            }
            // VAT is debited only when positive, to the return VAT account for a return.
            if (x.TUT_KDV.isPositive())
                o.AyrHesapGir(x.hesap[iade ? AlisKdvSIade : AlisKdv], x.TUT_KDV, borc,
                              D + (iade ? QStringLiteral(", KDV -S.İade-") : QStringLiteral(", KDV")));
        }
    }
    return h;
}

std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> AlisGruplariBasligaGore(const QList<FaturaGrubu>& parcalar,
                                                                         const QList<FaturaGrubu>& iscilikler,
                                                                         bool iskontoAyri, double brut,
                                                                         double indirim, double kdv)
{
    // One amount triple per group, parts first and then labour. The loop below walks both lists in
    // that same order, so the running index i stays aligned with t.
    QList<IsEmriGrupTutari> t = GrupTutarlari(parcalar, iscilikler, iskontoAyri);
    // The goods target is the gross total when the discount is kept apart, else the gross less the
    // discount: BRUTTUT 1000 and INR_YUZD 50 give 950 for net goods.
    isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::mal, iskontoAyri ? brut : brut - indirim);
    if (iskontoAyri)
        isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::isk, indirim);
    isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::kdv, kdv);
    std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> out{parcalar, iscilikler};
    qsizetype i = 0;
    for (QList<FaturaGrubu>* liste : {&out.first, &out.second})
        for (FaturaGrubu& x : *liste) {
            const IsEmriGrupTutari& g = t[i++];
            // Only a group with a positive goods amount takes the fitted value and keeps its own
            // otherwise; VAT is always replaced.
            if (!iskontoAyri) {
                if (x.TUT_GER.isPositive())
                    x.TUT_GER = g.mal;
            } else if (x.TUT_TAM.isPositive()) {
                x.TUT_TAM = g.mal;
                if (x.TUT_ISK.isPositive())
                    x.TUT_ISK = g.isk;
            }
            x.TUT_KDV = g.kdv;
        }
    return out;
}

} // namespace tornaly::accounting
