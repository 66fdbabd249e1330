#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"

#include <QMap>
#include <cmath>

namespace tornaly::accounting {

namespace {

// One (part or labour code, VAT rate) group of a purchase's lines; the
// card's accounts are the smallest of the group.
struct AlisGrubu {
    QString kod;
    double kdv = 0;
    MuhTutar tutKdv, tutGer, tutIsk, tutTam;
    QString muhAl, muhIadeS, muhIskAl, muhKdvAl, muhKdvSIade;
};

QList<AlisGrubu> alisGruplari(const Db& db, double no, bool parca)
{
    const QString kart =
        parca ? QStringLiteral("LEFT JOIN STOK S ON S.STOK_NO=D.STOK_NO ")
              : QStringLiteral("LEFT JOIN FRT S ON S.FRT_KODU=D.STOK_KODU AND S.MODEL_KODU="
                               "(SELECT MAX(F2.MODEL_KODU) FROM FRT F2 WHERE F2.FRT_KODU=D.STOK_KODU) ");
    const QString anahtar = parca ? QStringLiteral("D.STOK_NO") : QStringLiteral("D.STOK_KODU");
    Query q(db, QStringLiteral("SELECT %1 AS ANAHTAR, D.STOK_KODU, D.KDV, D.GER_TUT, D.ISK_TUT, S.MUH_A, "
                               "S.MUH_IADE_S, S.MUH_ISK_A, K.MUH_KDV_A, K.MUH_KDV_S_IADE FROM ALISAYR D ")
                    .arg(anahtar) +
                    kart +
                    QStringLiteral("LEFT JOIN MUHKDVAYR K ON K.MUHKDV_KOD=S.MUH_KDV_A AND K.KDV=D.KDV "
                                   "WHERE D.ALIS_NO=:N AND D.SAT_TIP=:T ORDER BY %1, D.KDV, D.SIRANO")
                        .arg(anahtar));
    q.bind(QStringLiteral("N"), no).bind(QStringLiteral("T"), parca ? QStringLiteral("P") : QStringLiteral("I")).exec();
    QMap<QPair<QString, qint64>, AlisGrubu> g;
    QList<QPair<QString, qint64>> sira;
    while (q.next()) {
        const QString a = q.value(QStringLiteral("ANAHTAR")).toString();
        const double kdv = q.num(QStringLiteral("KDV"));
        const auto key = qMakePair(a, std::llround(kdv * 1e6));
        if (!g.contains(key)) {
            sira << key;
            g[key].kod = q.str(QStringLiteral("STOK_KODU"));
            g[key].kdv = kdv;
        }
        AlisGrubu& x = g[key];
        const double ger = q.num(QStringLiteral("GER_TUT"));
        const double isk = q.num(QStringLiteral("ISK_TUT"));
        x.tutKdv += MuhTutar::fromDouble(ger * kdv * 0.01);
        x.tutGer += MuhTutar::fromDouble(ger);
        x.tutIsk += MuhTutar::fromDouble(isk);
        x.tutTam += MuhTutar::fromDouble(ger) + MuhTutar::fromDouble(isk);
        EnKucukKod(x.muhAl, q.str(QStringLiteral("MUH_A")).trimmed());
        EnKucukKod(x.muhIadeS, q.str(QStringLiteral("MUH_IADE_S")).trimmed());
        EnKucukKod(x.muhIskAl, q.str(QStringLiteral("MUH_ISK_A")).trimmed());
        EnKucukKod(x.muhKdvAl, q.str(QStringLiteral("MUH_KDV_A")).trimmed());
        EnKucukKod(x.muhKdvSIade, q.str(QStringLiteral("MUH_KDV_S_IADE")).trimmed());
    }
    QList<AlisGrubu> out;
    for (const auto& k : sira)
        out << g.value(k);
    return out;
}

// The control check: empty texts count as missing, not only NULL.
bool alisKoduEksik(const AlisGrubu& x, bool iade, bool iskontoAyri)
{
    const bool kdvVar = x.kdv > 0;
    bool m = iade ? (bosKod(x.muhIadeS) || (kdvVar && bosKod(x.muhKdvSIade)))
                  : (bosKod(x.muhAl) || (kdvVar && bosKod(x.muhKdvAl)));
    if (iskontoAyri)
        m = m || (x.tutIsk.isPositive() && bosKod(x.muhIskAl));
    return m;
}

MuhTutar alisEksi(MuhTutar t) { return MuhTutar() - t; }

} // namespace

MuhHazirlik MuhAlisKayit(const SessionContext&, const Db& db, double no, bool iade)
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
                                 "C.MUH_KOD, C.FIRMA_ADI FROM ALIS A LEFT JOIN CARI C ON C.CARI_KOD=A.CARIKOD "
                                 "WHERE A.ALIS_NO=:N"));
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
    bas.finish();
    h.eksikler.baslik.satirlar << QStringList{cariKod, firma, cariMuh};

    const bool iskontoAyri = MuhParametresi(db, QStringLiteral("PARAMUH"), QStringLiteral("ISK_DUS")) == QLatin1String("H");
    const QList<AlisGrubu> parcalar = alisGruplari(db, no, true);
    const QList<AlisGrubu> iscilikler = alisGruplari(db, no, false);
    const auto satirMetni = [](const AlisGrubu& x) {
        return QStringList{x.kod, x.muhAl, x.muhKdvAl, x.muhIskAl, x.muhIadeS};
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
    o.AyrHesapGir(cariMuh, net, alacak, fis.ACIKLAMA + QStringLiteral(" Alış"));
    if (tevkifat > 0)
        o.AyrHesapGir(tevkifatHesabi, tevkifat, alacak, D + QStringLiteral(" KDV Tev."));
    for (const bool parca : {true, false}) {
        const QString malMetni =
            D + (parca ? (iade ? QStringLiteral(", Stok Hrk.-S.İade-") : QStringLiteral(", Stok Hrk."))
                       : (iade ? QStringLiteral(", İşçilik.-S.İade-") : QStringLiteral(", İşçilik.")));
        const QString tamMetni = D + (iade ? QStringLiteral("ın Stok Hrk.-S.İade-") : QStringLiteral("ın Stok Hrk."));
        for (const AlisGrubu& x : parca ? parcalar : iscilikler) {
            const QString G = iade ? x.muhIadeS : x.muhAl;
            if (!iskontoAyri) {
                if (x.tutGer.isPositive())
                    o.AyrHesapGir(G, x.tutGer, borc, malMetni);
                else if (!parca && alisEksi(x.tutGer).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.tutGer), alacak, malMetni);
            } else {
                if (x.tutTam.isPositive() && x.tutIsk.isPositive())
                    o.AyrHesapGir(x.muhIskAl, x.tutIsk, alacak, D + QStringLiteral("ın Stok Hrk.İsk.su"));
                if (x.tutTam.isPositive())
                    o.AyrHesapGir(G, x.tutTam, borc, tamMetni);
                else if (!parca && alisEksi(x.tutTam).isPositive())
                    o.AyrHesapGir(G, alisEksi(x.tutTam), alacak, tamMetni);
            }
            if (x.tutKdv.isPositive())
                o.AyrHesapGir(iade ? x.muhKdvSIade : x.muhKdvAl, x.tutKdv, borc,
                              D + (iade ? QStringLiteral(", KDV -S.İade-") : QStringLiteral(", KDV")));
        }
    }
    return h;
}

} // namespace tornaly::accounting
