/*
 * Builds the vouchers of vehicle purchase and sale invoices and of insurance policies.
 * AracFaturaSorgusu gives one SQL text for either vehicle invoice table, and AracFaturasiOku turns
 * its current row into an AracFaturasi. aracBaslat runs the query for one document and marks one
 * not found as missing codes. Each posting checks the accounts it will use before it writes any
 * line, and returns with eksikKod set if one is blank.
 */
#include "accounting/transfer/HucreOku.h"
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"

#include <optional>

namespace tornaly::accounting {

namespace {

// Reads the invoice of a vehicle posting; one not found counts as missing codes.
std::optional<AracFaturasi> aracBaslat(MuhHazirlik& h, const Db& db, bool satis, double no);

// Reads a policy account code with its surrounding spaces removed.
QString polKodu(const Query& q, const char* kolon) { return q.str(QLatin1String(kolon)).trimmed(); }

} // namespace

// Purchase and sale rows share one column list: the number column is aliased NO, OTV_INDIR is 0
// for purchases, and null amounts read as 0. The chassis number leads through ARAC to the model's
// accounts. The VAT account set is the MUHKDVAYR row of the model's MUH_KDV_A code at the
// invoice's MASRAF rate. CARI is an inner join, so an invoice without its account row is not
// returned.
QString AracFaturaSorgusu(bool satis, const QString& kosul)
{
    return QStringLiteral("SELECT B.%1 AS NO, B.TIP, B.CARIKOD, B.FATARIH, B.FATIRSNO, B.SASE_NO, "
                          "COALESCE(B.NETTUT,0) AS NETTUT, COALESCE(B.KDVTUT,0) AS KDVTUT, "
                          "COALESCE(B.OTV_TUTARI,0) AS OTV_TUTARI, %2 AS OTV_INDIR, COALESCE(B.INR_YUZD,0) AS INR_YUZD, "
                          "C.MUH_KOD, C.FIRMA_ADI, M.MUH_A, M.MUH_S, M.MUH_ISK_S, M.MUH_IADE_A, M.MUH_IADE_S, "
                          "M.MUH_OTV_A, M.MUH_OTV_S, V.MUH_KDV_A AS KDV_A, V.MUH_KDV_S AS KDV_S, "
                          "V.MUH_KDV_A_IADE AS KDV_A_IADE, V.MUH_KDV_S_IADE AS KDV_S_IADE "
                          "FROM %3 B JOIN CARI C ON C.CARI_KOD=B.CARIKOD "
                          "LEFT JOIN ARAC A ON A.SASE_NO=B.SASE_NO "
                          "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU=A.ARC_MODEL_KODU "
                          "LEFT JOIN MUHKDVAYR V ON V.MUHKDV_KOD=M.MUH_KDV_A AND V.KDV=B.MASRAF WHERE %4")
        .arg(satis ? QStringLiteral("SATIS_NO") : QStringLiteral("ALIS_NO"),
             satis ? QStringLiteral("COALESCE(B.OTV_INDIR,0)") : QStringLiteral("0"),
             satis ? QStringLiteral("ASATIS") : QStringLiteral("AALIS"), kosul);
}

// Reads every column by name through HucreOku, so any row with AracFaturaSorgusu's columns will
// do.
AracFaturasi AracFaturasiOku(const Query& q)
{
    AracFaturasi f;
    f.no = HucreSayisi(q, QStringLiteral("NO"));
    f.tarih = q.date(QStringLiteral("FATARIH"));
    f.tip = HucreMetni(q, QStringLiteral("TIP")).trimmed();
    f.cariKod = HucreMetni(q, QStringLiteral("CARIKOD"));
    f.firma = HucreMetni(q, QStringLiteral("FIRMA_ADI"));
    f.fatNo = HucreMetni(q, QStringLiteral("FATIRSNO"));
    f.sase = HucreMetni(q, QStringLiteral("SASE_NO")).trimmed();
    f.net = MuhTutar::fromDouble(HucreSayisi(q, QStringLiteral("NETTUT")));
    f.kdv = MuhTutar::fromDouble(HucreSayisi(q, QStringLiteral("KDVTUT")));
    f.otvKendi = MuhTutar::fromDouble(HucreSayisi(q, QStringLiteral("OTV_TUTARI")));
    f.indir = MuhTutar::fromDouble(HucreSayisi(q, QStringLiteral("OTV_INDIR")));
    f.isk = MuhTutar::fromDouble(HucreSayisi(q, QStringLiteral("INR_YUZD")));
    // Account codes go into f.kod, trimmed, under the query's column aliases; the postings look
    // them up by those same names.
    for (const char* k : {"MUH_KOD", "MUH_A", "MUH_S", "MUH_ISK_S", "MUH_IADE_A", "MUH_IADE_S", "MUH_OTV_A", "MUH_OTV_S",
                          "KDV_A", "KDV_S", "KDV_A_IADE", "KDV_S_IADE"})
        f.kod.insert(QLatin1String(k), HucreMetni(q, QLatin1String(k)).trimmed());
    return f;
}

namespace {

std::optional<AracFaturasi> aracBaslat(MuhHazirlik& h, const Db& db, bool satis, double no)
{
    // The source kind is 'R' for a sale and 'L' for a purchase, matching the kind the callers give
    // MuhHazirlik.
    h.kaynak = *KaynakBelgesi(satis ? QLatin1Char('R') : QLatin1Char('L'));
    Query q(db, AracFaturaSorgusu(satis, satis ? QStringLiteral("B.SATIS_NO=:N") : QStringLiteral("B.ALIS_NO=:N")));
    q.bind(QStringLiteral("N"), no).exec();
    // An invoice not found is reported as missing codes, and bulundu stays as constructed.
    if (!q.next()) {
        h.eksikKod = true;
        return std::nullopt;
    }
    h.bulundu = true;
    return AracFaturasiOku(q);
}

} // namespace

MuhHazirlik MuhAracAlisKayit(const SessionContext&, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('L'), iade, no);
    const auto okunan = aracBaslat(h, db, false, no);
    if (!okunan)
        return h;
    const AracFaturasi& f = *okunan;
    const auto kodu = [&f](const char* k) { return f.kod.value(QLatin1String(k)); };
    const MuhTutar kdv = f.kdv, otv = f.otv();
    const QString cariMuh = kodu("MUH_KOD");
    // A return also needs the sales-return account, and its VAT account when VAT is positive. The
    // VAT and ÖTV accounts are needed only for positive amounts.
    h.eksikKod = bosKod(cariMuh) || bosKod(kodu("MUH_A")) || (kdv.isPositive() && bosKod(kodu("KDV_A"))) ||
                 (iade && kdv.isPositive() && (bosKod(kodu("MUH_IADE_S")) || bosKod(kodu("KDV_S_IADE")))) ||
                 (otv.isPositive() && bosKod(kodu("MUH_OTV_A")));
    if (h.eksikKod)
        return h;
    auto& fis = h.olusturucu.fis;
    fis.TARIH = f.tarih;
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = f.fatNo;
    fis.ACIKLAMA = f.fatNo + QStringLiteral(" Ft.nolu Araç Alış, ") + f.cariKod + QStringLiteral("-") + f.firma;
    const QString D = f.fatNo + QStringLiteral(" Ft.nolu Araç Alış");
    auto& o = h.olusturucu;
    o.setKaynak(f.fatNo + QStringLiteral(" No.lu Araç Faturası, ") + f.cariKod);
    // The vendor's account is credited the net amount and the vehicle's account debited f.ger();
    // VAT and ÖTV are debited when positive. The vehicle lines name the chassis number as their
    // source.
    o.AyrHesapGir(cariMuh, f.net, QLatin1Char('A'), D);
    o.setKaynak(f.fatNo + QStringLiteral(" No.lu Araç Faturası, ") + f.sase);
    o.AyrHesapGir(kodu(iade ? "MUH_IADE_S" : "MUH_A"), f.ger(), QLatin1Char('B'),
                  D + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")));
    if (kdv.isPositive())
        o.AyrHesapGir(kodu(iade ? "KDV_S_IADE" : "KDV_A"), kdv, QLatin1Char('B'),
                      D + (iade ? QStringLiteral(", KDVsi -S.İade-") : QStringLiteral(", KDVsi")));
    if (otv.isPositive())
        o.AyrHesapGir(kodu("MUH_OTV_A"), otv, QLatin1Char('B'), D + QStringLiteral(",ÖTV"));
    return h;
}

MuhHazirlik MuhAracSatisKayit(const SessionContext&, const Db& db, double no, bool iade)
{
    MuhHazirlik h(QLatin1Char('R'), iade, no);
    const auto okunan = aracBaslat(h, db, true, no);
    if (!okunan)
        return h;
    const AracFaturasi& f = *okunan;
    const auto kodu = [&f](const char* k) { return f.kod.value(QLatin1String(k)); };
    const MuhTutar net = f.net, kdv = f.kdv, indir = f.indir, otv = f.otv(), isk = f.isk, ger = f.ger(), tam = f.tam();
    const QString cariMuh = kodu("MUH_KOD");
    // The ÖTV scrap deduction account is a PARAFAT setting, not a model column.
    const QString otvIndirim = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_OTVIND"));
    h.eksikKod = bosKod(cariMuh) || bosKod(kodu("MUH_S")) || (kdv.isPositive() && bosKod(kodu("KDV_S"))) ||
                 (isk.isPositive() && bosKod(kodu("MUH_ISK_S"))) || (indir.isPositive() && bosKod(otvIndirim)) ||
                 (iade && (bosKod(kodu("MUH_IADE_A")) || (kdv.isPositive() && bosKod(kodu("KDV_A_IADE"))))) ||
                 (otv.isPositive() && bosKod(kodu("MUH_OTV_S")));
    if (h.eksikKod)
        return h;
    auto& fis = h.olusturucu.fis;
    const QString fatNo = f.fatNo;
    fis.TARIH = f.tarih;
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("FT");
    fis.BELGENO = fatNo;
    fis.ACIKLAMA = fatNo + QStringLiteral(" Ft.nolu Araç Satış, ") + f.cariKod + QStringLiteral("-") + f.firma;
    const QString D = fatNo + QStringLiteral(" Ft.nolu Araç Satış");
    // ISK_DUS "H" keeps the discount on its own line; any other value posts the goods net.
    const bool iskontoAyri = MuhParametresi(db, QStringLiteral("PARAMUH"), QStringLiteral("ISK_DUS")) == QLatin1String("H");
    const QString G = kodu(iade ? "MUH_IADE_A" : "MUH_S");
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    o.setKaynak(fatNo + QStringLiteral(" No.lu Araç Faturası, ") + f.cariKod);
    // The customer is debited the net amount. The lines below credit goods, VAT and ÖTV, and debit
    // the discount and the scrap deduction.
    o.AyrHesapGir(cariMuh, net, borc, D);
    o.setKaynak(fatNo + QStringLiteral(" No.lu Araç Faturası, ") + f.sase);
    // Goods post either net as f.ger(), or, with the discount kept apart, as f.tam() with the
    // discount debited; each only when positive.
    if (!iskontoAyri && ger.isPositive())
        o.AyrHesapGir(G, ger, alacak, D + (iade ? QStringLiteral(", Araç Hrk.-A.İade-") : QStringLiteral(", Araç Hrk.")));
    if (iskontoAyri && tam.isPositive()) {
        if (isk.isPositive())
            o.AyrHesapGir(kodu("MUH_ISK_S"), isk, borc, D + QStringLiteral(", Araç Hrk.İsk.su"));
        o.AyrHesapGir(G, tam, alacak, D + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")));
    }
    if (kdv.isPositive())
        o.AyrHesapGir(kodu(iade ? "KDV_A_IADE" : "KDV_S"), kdv, alacak,
                      D + (iade ? QStringLiteral(", KDVsi -A.İade-") : QStringLiteral(", KDVsi")));
    if (otv.isPositive())
        o.AyrHesapGir(kodu("MUH_OTV_S"), otv, alacak, D + QStringLiteral(", ÖTV"));
    if (indir.isPositive())
        o.AyrHesapGir(otvIndirim, indir, borc, D + QStringLiteral(", ÖTV Hurda İndirimi"));
    return h;
}

// Posts a policy. A missing policy row sets eksikKod, and each tax or commission account is needed
// only for a positive amount.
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
    // The query's COALESCE makes an absent amount read as 0, so the checks for above 0 skip it.
    const double net = q.num(QStringLiteral("NETTUT")), tutar = q.num(QStringLiteral("TUTAR"));
    const double vergi1 = q.num(QStringLiteral("VERGI1")), vergi2 = q.num(QStringLiteral("VERGI2"));
    const double komisyon = q.num(QStringLiteral("KOMISYON"));
    const QString cariMuh = polKodu(q, "MUH_KOD"), sig = polKodu(q, "MUH_SIG");
    h.eksikKod = bosKod(cariMuh) || bosKod(sig) || (komisyon > 0 && bosKod(polKodu(q, "MUH_KOM"))) ||
                 (vergi1 > 0 && bosKod(polKodu(q, "MUH_VER1"))) || (vergi2 > 0 && bosKod(polKodu(q, "MUH_VER2")));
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
    // Not cancelled, the customer is debited the net, and the taxes and the insurer's amount are
    // credited. A commission of 10 then debits the insurer 10 and credits the commission account
    // 10.
    o.AyrHesapGir(cariMuh, net, S, D);
    if (vergi1 > 0)
        o.AyrHesapGir(polKodu(q, "MUH_VER1"), vergi1, O, D);
    if (vergi2 > 0)
        o.AyrHesapGir(polKodu(q, "MUH_VER2"), vergi2, O, D);
    o.AyrHesapGir(sig, tutar, O, D);
    if (komisyon > 0) {
        o.AyrHesapGir(sig, komisyon, S, D);
        o.AyrHesapGir(polKodu(q, "MUH_KOM"), komisyon, O, D);
    }
    return h;
}

} // namespace tornaly::accounting
