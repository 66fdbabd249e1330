#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"


namespace tornaly::accounting {

namespace {

// Account columns of a purchase group, in FaturaGrupSorgusu::Alis() order.
enum { AlisMuh, AlisIadeS, AlisIsk, AlisKdv, AlisKdvSIade };

// The control check: empty texts count as missing, not only NULL.
bool alisKoduEksik(const FaturaGrubu& x, bool iade, bool iskontoAyri)
{
    const bool kdvVar = x.kdv > 0;
    bool m = iade ? (bosKod(x.hesap[AlisIadeS]) || (kdvVar && bosKod(x.hesap[AlisKdvSIade])))
                  : (bosKod(x.hesap[AlisMuh]) || (kdvVar && bosKod(x.hesap[AlisKdv])));
    if (iskontoAyri)
        m = m || (x.TUT_ISK.isPositive() && bosKod(x.hesap[AlisIsk]));
    return m;
}

MuhTutar alisEksi(MuhTutar t) { return MuhTutar() - t; }

} // namespace

MuhHazirlik MuhAlisKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('A'), iade, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('A'));
    h.pencere = true;
    h.eksikler.baslik.basliklar = {QStringLiteral("Cari Kod"), QStringLiteral("Ünvan"), QStringLiteral("Muh. Kod")};
    const QStringList satirBasligi = {QStringLiteral("Muh. Alış"), QStringLiteral("Muh. KDV"),
                                      QStringLiteral("Muh. Isk"), QStringLiteral("Muh. Iade")};
    h.eksikler.parcalar.basliklar = QStringList{QStringLiteral("Stok Kod")} + satirBasligi;
    h.eksikler.iscilikler.basliklar = QStringList{QStringLiteral("Iscilik Kod")} + satirBasligi;
    Query bas(db, QStringLiteral("SELECT A.CARIKOD, A.NETTUT, A.FATARIH, A.FATIRSNO, A.ENT_KOD, A.KDVTEV_TUT, "
                                 "C.MUH_KOD, C.FIRMA_ADI, ") +
                      MuhFaturaAyarKolonlari(QStringLiteral("A.FIS_NO")) +
                      QStringLiteral(" FROM ALIS A LEFT JOIN CARI C ON C.CARI_KOD=A.CARIKOD WHERE A.ALIS_NO=:N"));
    // The groups go ahead of the header: both answers in one round trip.
    FaturaGrupOkumasi gruplar(db, FaturaGrupSorgusu::Alis(), no);
    bas.bind(QStringLiteral("N"), no).exec();
    if (!bas.next()) {
        h.eksikKod = true;
        return h;
    }
    h.bulundu = true;
    const QString cariKod = bas.str(QStringLiteral("CARIKOD"));
    const QString firma = bas.str(QStringLiteral("FIRMA_ADI"));
    const QString cariMuh = bas.str(QStringLiteral("MUH_KOD")).trimmed();
    const QString fatNo = bas.str(QStringLiteral("FATIRSNO"));
    const double net = bas.num(QStringLiteral("NETTUT"));
    const double tevkifat = bas.num(QStringLiteral("KDVTEV_TUT"));
    const double entKod = bas.num(QStringLiteral("ENT_KOD"));
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("FATARIH"));
    const bool iskontoAyri = MuhFaturaAyarlariniOku(ctx, bas, h);
    bas.finish();
    h.eksikler.baslik.satirlar << QStringList{cariKod, firma, cariMuh};

    const auto [parcalar, iscilikler] = gruplar.oku();
    const auto satirMetni = [](const FaturaGrubu& x) {
        return QStringList{x.kod, x.hesap[AlisMuh], x.hesap[AlisKdv], x.hesap[AlisIsk], x.hesap[AlisIadeS]};
    };
    for (const auto& x : parcalar)
        if (alisKoduEksik(x, iade, iskontoAyri))
            h.eksikler.parcalar.satirlar << satirMetni(x);
    for (const auto& x : iscilikler)
        if (alisKoduEksik(x, iade, iskontoAyri))
            h.eksikler.iscilikler.satirlar << satirMetni(x);
    h.eksikKod = bosKod(cariMuh) || !h.eksikler.parcalar.satirlar.isEmpty() || !h.eksikler.iscilikler.satirlar.isEmpty();

    QString tevkifatHesabi;
    if (tevkifat > 0) {
        tevkifatHesabi = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_KDVTEV_A"));
        if (bosKod(tevkifatHesabi) || !SeviyeKontroluYap(db, tevkifatHesabi)) {
            h.uyari = SayiMetni(no) + QStringLiteral(".Nolu Alış KDV Tev. Muh Kodu Eksik ya da Hatalı");
            h.eksikKod = true;
        }
    }
    if (h.eksikKod)
        return h;

    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = fatNo;
    fis.ACIKLAMA = fatNo + QStringLiteral(" No.lu Alş.Fat ") + cariKod + QStringLiteral("-") + firma +
                   QStringLiteral(" Hesaptan");
    if (entKod > 0)
        fis.MASRAFM_KOD = QString::number(qRound64(entKod));
    const QString D = SayiMetni(no) + QStringLiteral(" R.Nolu ") + fatNo + QStringLiteral(" No.lu Al.Fat, ") + cariKod +
                      QStringLiteral("-") + firma;
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    const QString belge = fatNo + QStringLiteral(" No.lu Fatura, ");
    o.setKaynak(belge + cariKod);
    o.AyrHesapGir(cariMuh, net, alacak, fis.ACIKLAMA + QStringLiteral(" Alış"));
    o.setKaynak(belge + QStringLiteral("KDV Tev."));
    if (tevkifat > 0)
        o.AyrHesapGir(tevkifatHesabi, tevkifat, alacak, D + QStringLiteral(" KDV Tev."));
    for (const bool parca : {true, false}) {
        const QString malMetni =
            D + (parca ? (iade ? QStringLiteral(", Stok Hrk.-S.İade-") : QStringLiteral(", Stok Hrk."))
                       : (iade ? QStringLiteral(", İşçilik.-S.İade-") : QStringLiteral(", İşçilik.")));
        const QString tamMetni = D + (iade ? QStringLiteral("ın Stok Hrk.-S.İade-") : QStringLiteral("ın Stok Hrk."));
        for (const FaturaGrubu& x : parca ? parcalar : iscilikler) {
            o.setKaynak(belge + x.kod);
            const QString G = x.hesap[iade ? AlisIadeS : AlisMuh];
            if (!iskontoAyri) {
                if (x.TUT_GER.isPositive())
                    o.AyrHesapGir(G, x.TUT_GER, borc, malMetni);
                else if (!parca && alisEksi(x.TUT_GER).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.TUT_GER), alacak, malMetni);
            } else {
                if (x.TUT_TAM.isPositive() && x.TUT_ISK.isPositive())
                    o.AyrHesapGir(x.hesap[AlisIsk], x.TUT_ISK, alacak, D + QStringLiteral("ın Stok Hrk.İsk.su"));
                if (x.TUT_TAM.isPositive())
                    o.AyrHesapGir(G, x.TUT_TAM, borc, tamMetni);
                else if (!parca && alisEksi(x.TUT_TAM).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.TUT_TAM), alacak, tamMetni);
            }
            if (x.TUT_KDV.isPositive())
                o.AyrHesapGir(x.hesap[iade ? AlisKdvSIade : AlisKdv], x.TUT_KDV, borc,
                              D + (iade ? QStringLiteral(", KDV -S.İade-") : QStringLiteral(", KDV")));
        }
    }
    return h;
}

} // namespace tornaly::accounting
