#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"

namespace tornaly::accounting {

namespace {

// The vehicle invoice with its model's accounts and the VAT set's row of
// the invoice's rate (kept in MASRAF); empty amounts count as 0.
Query aracFaturasiOku(const Db& db, bool satis, double no)
{
    Query q(db, QStringLiteral("SELECT B.CARIKOD, B.FATARIH, B.FATIRSNO, COALESCE(B.NETTUT,0) AS NETTUT, "
                               "COALESCE(B.KDVTUT,0) AS KDVTUT, COALESCE(B.OTV_TUTARI,0) AS OTV_TUTARI, "
                               "%1 AS OTV_INDIR, COALESCE(B.INR_YUZD,0) AS INR_YUZD, C.MUH_KOD, C.FIRMA_ADI, "
                               "M.MUH_A, M.MUH_S, M.MUH_ISK_S, M.MUH_IADE_A, M.MUH_IADE_S, M.MUH_OTV_A, M.MUH_OTV_S, "
                               "V.MUH_KDV_A AS KDV_A, V.MUH_KDV_S AS KDV_S, V.MUH_KDV_A_IADE AS KDV_A_IADE, "
                               "V.MUH_KDV_S_IADE AS KDV_S_IADE FROM %2 B JOIN CARI C ON C.CARI_KOD=B.CARIKOD "
                               "LEFT JOIN ARAC A ON A.SASE_NO=B.SASE_NO "
                               "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU=A.ARC_MODEL_KODU "
                               "LEFT JOIN MUHKDVAYR V ON V.MUHKDV_KOD=M.MUH_KDV_A AND V.KDV=B.MASRAF "
                               "WHERE B.%3=:N")
                    .arg(satis ? QStringLiteral("COALESCE(B.OTV_INDIR,0)") : QStringLiteral("0"),
                         satis ? QStringLiteral("ASATIS") : QStringLiteral("AALIS"),
                         satis ? QStringLiteral("SATIS_NO") : QStringLiteral("ALIS_NO")));
    q.bind(QStringLiteral("N"), no).exec();
    return q;
}

QString aracKodu(const Query& q, const char* kolon) { return q.str(QLatin1String(kolon)).trimmed(); }

} // namespace

MuhHazirlik MuhAracAlisKayit(const SessionContext&, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('L'), iade, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('L'));
    Query q = aracFaturasiOku(db, false, no);
    if (!q.next()) {
        h.eksikKod = true;
        return h;
    }
    h.bulundu = true;
    const MuhTutar net = MuhTutar::fromDouble(q.num(QStringLiteral("NETTUT")));
    const MuhTutar kdv = MuhTutar::fromDouble(q.num(QStringLiteral("KDVTUT")));
    const MuhTutar otv = MuhTutar::fromDouble(q.num(QStringLiteral("OTV_TUTARI")));
    const QString cariMuh = aracKodu(q, "MUH_KOD");
    h.eksikKod = bosKod(cariMuh) || bosKod(aracKodu(q, "MUH_A")) || (kdv.isPositive() && bosKod(aracKodu(q, "KDV_A"))) ||
                 (iade && kdv.isPositive() && (bosKod(aracKodu(q, "MUH_IADE_S")) || bosKod(aracKodu(q, "KDV_S_IADE")))) ||
                 (otv.isPositive() && bosKod(aracKodu(q, "MUH_OTV_A")));
    if (h.eksikKod)
        return h;
    auto& fis = h.olusturucu.fis;
    const QString fatNo = q.str(QStringLiteral("FATIRSNO"));
    fis.TARIH = q.date(QStringLiteral("FATARIH"));
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = fatNo;
    fis.ACIKLAMA = fatNo + QStringLiteral(" Ft.nolu Araç Alış, ") + q.str(QStringLiteral("CARIKOD")) +
                   QStringLiteral("-") + q.str(QStringLiteral("FIRMA_ADI"));
    const QString D = fatNo + QStringLiteral(" Ft.nolu Araç Alış");
    auto& o = h.olusturucu;
    o.AyrHesapGir(cariMuh, net, QLatin1Char('A'), D);
    o.AyrHesapGir(aracKodu(q, iade ? "MUH_IADE_S" : "MUH_A"), net - otv - kdv, QLatin1Char('B'),
                  D + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")));
    if (kdv.isPositive())
        o.AyrHesapGir(aracKodu(q, iade ? "KDV_S_IADE" : "KDV_A"), kdv, QLatin1Char('B'),
                      D + (iade ? QStringLiteral(", KDVsi -S.İade-") : QStringLiteral(", KDVsi")));
    if (otv.isPositive())
        o.AyrHesapGir(aracKodu(q, "MUH_OTV_A"), otv, QLatin1Char('B'), D + QStringLiteral(",ÖTV"));
    return h;
}

MuhHazirlik MuhAracSatisKayit(const SessionContext&, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('R'), iade, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('R'));
    Query q = aracFaturasiOku(db, true, no);
    if (!q.next()) {
        h.eksikKod = true;
        return h;
    }
    h.bulundu = true;
    const MuhTutar net = MuhTutar::fromDouble(q.num(QStringLiteral("NETTUT")));
    const MuhTutar kdv = MuhTutar::fromDouble(q.num(QStringLiteral("KDVTUT")));
    const MuhTutar indir = MuhTutar::fromDouble(q.num(QStringLiteral("OTV_INDIR")));
    // The ÖTV credited includes its scrap discount, which is debited apart;
    // the vehicle's own value is what the invoice's ÖTV leaves.
    const MuhTutar otvKendi = MuhTutar::fromDouble(q.num(QStringLiteral("OTV_TUTARI")));
    const MuhTutar otv = otvKendi + indir;
    const MuhTutar isk = MuhTutar::fromDouble(q.num(QStringLiteral("INR_YUZD")));
    const MuhTutar ger = net - otvKendi - kdv;
    const MuhTutar tam = net + isk - otvKendi - kdv;
    const QString cariMuh = aracKodu(q, "MUH_KOD");
    const QString otvIndirim = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_OTVIND"));
    h.eksikKod = bosKod(cariMuh) || bosKod(aracKodu(q, "MUH_S")) || (kdv.isPositive() && bosKod(aracKodu(q, "KDV_S"))) ||
                 (isk.isPositive() && bosKod(aracKodu(q, "MUH_ISK_S"))) || (indir.isPositive() && bosKod(otvIndirim)) ||
                 (iade && (bosKod(aracKodu(q, "MUH_IADE_A")) || (kdv.isPositive() && bosKod(aracKodu(q, "KDV_A_IADE"))))) ||
                 (otv.isPositive() && bosKod(aracKodu(q, "MUH_OTV_S")));
    if (h.eksikKod)
        return h;
    auto& fis = h.olusturucu.fis;
    const QString fatNo = q.str(QStringLiteral("FATIRSNO"));
    fis.TARIH = q.date(QStringLiteral("FATARIH"));
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = fatNo;
    fis.ACIKLAMA = fatNo + QStringLiteral(" Ft.nolu Araç Satış, ") + q.str(QStringLiteral("CARIKOD")) +
                   QStringLiteral("-") + q.str(QStringLiteral("FIRMA_ADI"));
    const QString D = fatNo + QStringLiteral(" Ft.nolu Araç Satış");
    const bool iskontoAyri = MuhParametresi(db, QStringLiteral("PARAMUH"), QStringLiteral("ISK_DUS")) == QLatin1String("H");
    const QString G = aracKodu(q, iade ? "MUH_IADE_A" : "MUH_S");
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    o.AyrHesapGir(cariMuh, net, borc, D);
    if (!iskontoAyri && ger.isPositive())
        o.AyrHesapGir(G, ger, alacak, D + (iade ? QStringLiteral(", Araç Hrk.-A.İade-") : QStringLiteral(", Araç Hrk.")));
    if (iskontoAyri && tam.isPositive()) {
        if (isk.isPositive())
            o.AyrHesapGir(aracKodu(q, "MUH_ISK_S"), isk, borc, D + QStringLiteral(", Araç Hrk.İsk.su"));
        o.AyrHesapGir(G, tam, alacak, D + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")));
    }
    if (kdv.isPositive())
        o.AyrHesapGir(aracKodu(q, iade ? "KDV_A_IADE" : "KDV_S"), kdv, alacak,
                      D + (iade ? QStringLiteral(", KDVsi -A.İade-") : QStringLiteral(", KDVsi")));
    if (otv.isPositive())
        o.AyrHesapGir(aracKodu(q, "MUH_OTV_S"), otv, alacak, D + QStringLiteral(", ÖTV"));
    if (indir.isPositive())
        o.AyrHesapGir(otvIndirim, indir, borc, D + QStringLiteral(", ÖTV Hurda İndirimi"));
    return h;
}

MuhHazirlik MuhSigortaKayit(const SessionContext&, const Db& db, double no, bool iptal)
{
    MuhHazirlik h(QLatin1Char('T'), iptal, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('T'));
    Query q(db, QStringLiteral("SELECT P.POL_TRH, P.POL_POLNO, COALESCE(P.POL_NETTUT,0) AS NETTUT, "
                               "COALESCE(P.POL_TUTAR,0) AS TUTAR, COALESCE(P.POL_VERGITUT1,0) AS VERGI1, "
                               "COALESCE(P.POL_VERGITUT2,0) AS VERGI2, COALESCE(P.POL_KOMISYON,0) AS KOMISYON, "
                               "C.MUH_KOD, K.MUH_SIG, K.MUH_VER1, K.MUH_VER2, K.MUH_KOM FROM POLICE P "
                               "LEFT JOIN POLIKOM K ON K.SIGCARI_KOD=P.POL_SIGCARI "
                               "LEFT JOIN CARI C ON C.CARI_KOD=P.POL_CARIKOD WHERE P.POL_NO=:N"));
    q.bind(QStringLiteral("N"), no).exec();
    if (!q.next()) {
        h.eksikKod = true;
        return h;
    }
    h.bulundu = true;
    const double net = q.num(QStringLiteral("NETTUT")), tutar = q.num(QStringLiteral("TUTAR"));
    const double vergi1 = q.num(QStringLiteral("VERGI1")), vergi2 = q.num(QStringLiteral("VERGI2"));
    const double komisyon = q.num(QStringLiteral("KOMISYON"));
    const QString cariMuh = aracKodu(q, "MUH_KOD"), sig = aracKodu(q, "MUH_SIG");
    h.eksikKod = bosKod(cariMuh) || bosKod(sig) || (komisyon > 0 && bosKod(aracKodu(q, "MUH_KOM"))) ||
                 (vergi1 > 0 && bosKod(aracKodu(q, "MUH_VER1"))) || (vergi2 > 0 && bosKod(aracKodu(q, "MUH_VER2")));
    if (h.eksikKod)
        return h;
    auto& fis = h.olusturucu.fis;
    const QString polNo = q.str(QStringLiteral("POL_POLNO"));
    fis.TARIH = q.date(QStringLiteral("POL_TRH"));
    fis.TUR = QLatin1Char('M');
    fis.BELGENO = polNo;
    const QString D = polNo + (iptal ? QStringLiteral(" nolu Poliçe İptal") : QStringLiteral(" nolu Poliçe"));
    fis.ACIKLAMA = D;
    // A cancellation posts every line on the other side.
    const QChar S = iptal ? QLatin1Char('A') : QLatin1Char('B');
    const QChar O = iptal ? QLatin1Char('B') : QLatin1Char('A');
    auto& o = h.olusturucu;
    o.AyrHesapGir(cariMuh, net, S, D);
    if (vergi1 > 0)
        o.AyrHesapGir(aracKodu(q, "MUH_VER1"), vergi1, O, D);
    if (vergi2 > 0)
        o.AyrHesapGir(aracKodu(q, "MUH_VER2"), vergi2, O, D);
    o.AyrHesapGir(sig, tutar, O, D);
    if (komisyon > 0) {
        o.AyrHesapGir(sig, komisyon, S, D);
        o.AyrHesapGir(aracKodu(q, "MUH_KOM"), komisyon, O, D);
    }
    return h;
}

} // namespace tornaly::accounting
