#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"

#include <QMap>
#include <cmath>

namespace tornaly::accounting {

namespace {

QString parametreOku(const Db& db, const QString& tablo, const QString& kolon)
{
    Query q(db, QStringLiteral("SELECT %1 FROM %2").arg(kolon, tablo));
    q.exec();
    return q.next() ? q.str(kolon).trimmed() : QString();
}

// One (card, VAT rate) group of a sale's part or labour lines, summed
// exactly; the card's accounts are the smallest of the group.
struct SatisGrubu {
    QString kod;
    double kdv = 0;
    MuhTutar TUT_KDV, TUT_GER, TUT_ISK, TUT_TAM;
    QString MUH_SAT, muhIade, MUH_ISK_SAT, MUH_KDV_SAT, muhKdvIade;
};

void enKucukKod(QString& hedef, const QString& deger)
{
    if (!deger.isEmpty() && (hedef.isEmpty() || deger < hedef))
        hedef = deger;
}

// Part lines group by stock number and rate; labour lines by code and rate,
// with the labour card of the greatest MODEL_KODU. A line without a kind
// posts nothing.
QList<SatisGrubu> satisGruplari(const Db& db, double no, bool parca)
{
    const QString kart =
        parca ? QStringLiteral("LEFT JOIN STOK K ON K.STOK_NO=D.STOK_NO ")
              : QStringLiteral("LEFT JOIN FRT K ON K.FRT_KODU=D.STOK_KODU AND K.MODEL_KODU="
                               "(SELECT MAX(F2.MODEL_KODU) FROM FRT F2 WHERE F2.FRT_KODU=D.STOK_KODU) ");
    const QString anahtar = parca ? QStringLiteral("D.STOK_NO") : QStringLiteral("D.STOK_KODU");
    Query q(db, QStringLiteral("SELECT %1 AS ANAHTAR, D.STOK_KODU, D.KDV, D.GER_TUT, D.ISK_TUT, K.MUH_S, K.MUH_IADE_A, "
                               "K.MUH_ISK_S, V.MUH_KDV_S, V.MUH_KDV_A_IADE FROM SATISAYR D ")
                    .arg(anahtar) +
                    kart +
                    QStringLiteral("LEFT JOIN MUHKDVAYR V ON V.MUHKDV_KOD=K.MUH_KDV_A AND V.KDV=D.KDV "
                                   "WHERE D.SATIS_NO=:N AND D.SAT_TIP=:T ORDER BY %1, D.KDV, D.SIRANO")
                        .arg(anahtar));
    q.bind(QStringLiteral("N"), no).bind(QStringLiteral("T"), parca ? QStringLiteral("P") : QStringLiteral("I")).exec();
    QMap<QPair<QString, qint64>, SatisGrubu> g;
    QList<QPair<QString, qint64>> sira;
    while (q.next()) {
        const double kdv = q.num(QStringLiteral("KDV"));
        const auto key = qMakePair(q.str(QStringLiteral("ANAHTAR")), std::llround(kdv * 1e6));
        if (!g.contains(key)) {
            sira << key;
            g[key].kod = q.str(QStringLiteral("STOK_KODU"));
            g[key].kdv = kdv;
        }
        SatisGrubu& x = g[key];
        const double ger = q.num(QStringLiteral("GER_TUT"));
        const double isk = q.num(QStringLiteral("ISK_TUT"));
        x.TUT_KDV += MuhTutar::fromDouble(ger * kdv * 0.01);
        x.TUT_GER += MuhTutar::fromDouble(ger);
        x.TUT_ISK += MuhTutar::fromDouble(isk);
        x.TUT_TAM += MuhTutar::fromDouble(ger) + MuhTutar::fromDouble(isk);
        enKucukKod(x.MUH_SAT, q.str(QStringLiteral("MUH_S")).trimmed());
        enKucukKod(x.muhIade, q.str(QStringLiteral("MUH_IADE_A")).trimmed());
        enKucukKod(x.MUH_ISK_SAT, q.str(QStringLiteral("MUH_ISK_S")).trimmed());
        enKucukKod(x.MUH_KDV_SAT, q.str(QStringLiteral("MUH_KDV_S")).trimmed());
        enKucukKod(x.muhKdvIade, q.str(QStringLiteral("MUH_KDV_A_IADE")).trimmed());
    }
    QList<SatisGrubu> out;
    for (const auto& k : sira)
        out << g.value(k);
    return out;
}

// The control check over the accounts the posting will use; an empty text
// counts as missing, not only NULL.
bool kodEksik(const SatisGrubu& x, bool iade, bool iskontoAyri)
{
    const bool kdvVar = x.kdv > 0;
    bool m = iade ? (bosKod(x.muhIade) || (kdvVar && bosKod(x.muhKdvIade)))
                  : (bosKod(x.MUH_SAT) || (kdvVar && bosKod(x.MUH_KDV_SAT)));
    if (iskontoAyri)
        m = m || (x.TUT_ISK.isPositive() && bosKod(x.MUH_ISK_SAT));
    return m;
}

} // namespace

MuhHazirlik MuhSatisKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('S'), iade, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('S'));
    h.pencere = true;
    h.eksikler.baslik.basliklar = {QStringLiteral("Cari Kod"), QStringLiteral("Ünvan"), QStringLiteral("Muh. Kod")};
    h.eksikler.parcalar.basliklar = {QStringLiteral("Stok Kod"), QStringLiteral("Muh. Satıs"),
                                     QStringLiteral("Muh. KDV"), QStringLiteral("Muh. Isk"),
                                     QStringLiteral("Muh. Iade")};
    h.eksikler.iscilikler.basliklar = {QStringLiteral("Iscilik Kod"), QStringLiteral("Muh. Satıs"),
                                       QStringLiteral("Muh. KDV"), QStringLiteral("Muh. Isk"),
                                       QStringLiteral("Muh. Iade")};
    Query bas(db, QStringLiteral("SELECT S.CARIKOD, S.BRUTTUT, S.NETTUT, S.KDVTEV_TUT, S.FATARIH, S.FATIRSNO, "
                                 "S.INR_YUZD, S.KDVTUT, S.ENT_KOD, C.MUH_KOD, C.FIRMA_ADI FROM SATIS S "
                                 "LEFT JOIN CARI C ON C.CARI_KOD=S.CARIKOD WHERE S.SATIS_NO=:N"));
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
    const double brut = bas.num(QStringLiteral("BRUTTUT"));
    const double indirim = bas.num(QStringLiteral("INR_YUZD"));
    const double kdvTut = bas.num(QStringLiteral("KDVTUT"));
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("FATARIH"));
    bas.finish();
    h.eksikler.baslik.satirlar << QStringList{cariKod, firma, cariMuh};

    const bool iskontoAyri = parametreOku(db, QStringLiteral("PARAMUH"), QStringLiteral("ISK_DUS")) == QLatin1String("H");
    const QList<SatisGrubu> parcalar = satisGruplari(db, no, true);
    const QList<SatisGrubu> iscilikler = satisGruplari(db, no, false);
    const auto satirMetni = [](const SatisGrubu& x) {
        return QStringList{x.kod, x.MUH_SAT, x.MUH_KDV_SAT, x.MUH_ISK_SAT, x.muhIade};
    };
    for (const auto& x : parcalar)
        if (kodEksik(x, iade, iskontoAyri))
            h.eksikler.parcalar.satirlar << satirMetni(x);
    for (const auto& x : iscilikler)
        if (kodEksik(x, iade, iskontoAyri))
            h.eksikler.iscilikler.satirlar << satirMetni(x);
    h.eksikKod = bosKod(cariMuh) || !h.eksikler.parcalar.satirlar.isEmpty() || !h.eksikler.iscilikler.satirlar.isEmpty();

    QString tevkifatHesabi;
    if (tevkifat > 0) {
        tevkifatHesabi = parametreOku(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_KDVTEV_S"));
        if (bosKod(tevkifatHesabi) || !SeviyeKontroluYap(db, tevkifatHesabi)) {
            h.uyari = SayiMetni(no) + QStringLiteral(".Nolu Satış KDV Tev. Muh Kodu Eksik ya da Hatalı");
            h.eksikKod = true;
        }
    }
    if (h.eksikKod)
        return h;

    const QString D = fatNo + QStringLiteral(" No.lu Sat.Fat., ") + cariKod + QStringLiteral("-") + firma;
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = fatNo;
    fis.ACIKLAMA = D + QStringLiteral(" Cari Hes.a");
    if (entKod > 0)
        fis.MASRAFM_KOD = QString::number(qRound64(entKod));
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    o.AyrHesapGir(cariMuh, net, borc,
                  fatNo + QStringLiteral(", ") + cariKod + QStringLiteral("-") + firma +
                      QStringLiteral(" Cari Hes.a Satış"));
    if (tevkifat > 0)
        o.AyrHesapGir(tevkifatHesabi, tevkifat, borc, D + QStringLiteral(" KDV Tev."));

    QList<const SatisGrubu*> sirali;
    QList<bool> parcaMi;
    QList<IsEmriGrupTutari> tutarlar;
    for (const QList<SatisGrubu>* liste : {&parcalar, &iscilikler})
        for (const auto& x : *liste) {
            IsEmriGrupTutari t;
            if (!iskontoAyri)
                t.mal = x.TUT_GER;
            else if (x.TUT_TAM.isPositive()) {
                t.mal = x.TUT_TAM;
                if (x.TUT_ISK.isPositive())
                    t.isk = x.TUT_ISK;
            }
            t.kdv = x.TUT_KDV;
            sirali << &x;
            parcaMi << (liste == &parcalar);
            tutarlar << t;
        }
    // A sale rounded by the letter Y or A debits its rounded total: the
    // credited amounts are brought to the header's figures.
    if (ctx.FatYuvarTip == QLatin1String("Y") || ctx.FatYuvarTip == QLatin1String("A")) {
        isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::mal, iskontoAyri ? brut : brut - indirim);
        if (iskontoAyri)
            isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::isk, indirim);
        isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::kdv, kdvTut);
    }
    for (qsizetype i = 0; i < sirali.size(); ++i) {
        const SatisGrubu& x = *sirali[i];
        const IsEmriGrupTutari& t = tutarlar[i];
        const bool parca = parcaMi[i];
        const QString G = iade ? x.muhIade : x.MUH_SAT;
        const QString mal3 = parca ? (iade ? QStringLiteral(", Stok Hrk.-A.İade-") : QStringLiteral(", Stok Hrk."))
                                   : (iade ? QStringLiteral(", İşçilik.-A.İade-") : QStringLiteral(", İşçilik."));
        const QString mal5 = parca ? mal3 : (iade ? QStringLiteral(", İşçiliği.-A.İade-") : QStringLiteral(", İşçilik."));
        if (!iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, D + mal3);
        if (iskontoAyri && t.isk.isPositive())
            o.AyrHesapGir(x.MUH_ISK_SAT, t.isk, borc,
                          D + (parca ? QStringLiteral(", Stok İsk.su") : QStringLiteral(", İşçilik İsk.su")));
        if (iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, D + mal5);
        if (t.kdv.isPositive())
            o.AyrHesapGir(iade ? x.muhKdvIade : x.MUH_KDV_SAT, t.kdv, alacak,
                          D + (iade ? QStringLiteral(", KDV -A.İade-") : QStringLiteral(", KDV")));
    }
    return h;
}

} // namespace tornaly::accounting
