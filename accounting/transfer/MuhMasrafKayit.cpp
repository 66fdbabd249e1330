/*
 * Builds the voucher lines of a cash slip (kind X) without writing anything. MuhMasrafKayit reads
 * the slip's head from FISG and stops when its existing voucher belongs to another document.
 * Otherwise it sets the voucher's kind, document and text from the slip's TIP. masrafSatirlari
 * then reads every FISGA row joined with the card that supplies its accounts, and masrafSatiri
 * turns each row into a MasrafSatiri. masrafKayitlari feeds those rows to the MuhFisOlusturucu one
 * row kind at a time: K, then M, G, B, S and finally C with P.
 */
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"

namespace tornaly::accounting {

namespace {

// One slip row with the accounts its card gives.
struct MasrafSatiri {
    QString tip, kod, aciklama1, aciklama2, karsi;
    // G rows post ISIN_TUTARI in place of BORC or ALACAK as their gross amount, and credit
    // VERGI_TUTARI to the counter account as a separate line.
    double borc = 0, alacak = 0, kdvTut = 0, isin = 0, vergi = 0;
    QString muhA, muhS, kdvA, kdvS; // card accounts (muhA also the account of K, C, P and B rows)
    QString kaynak;                 // the slip line, as a refusal names it
};

// Trimming makes a code of only spaces empty, which the empty checks on `karsi` rely on when
// falling back to a card's account.
QString masrafKodu(const Query& q, const char* kolon) { return q.str(QLatin1String(kolon)).trimmed(); }

// A voucher another document owns is never rebuilt from this slip.
bool baskaBelgeninFisi(const Db& db, double eskiFisNo, double no)
{
    // A zero or negative number means the slip has no voucher yet, so there is nothing another
    // document could own.
    if (eskiFisNo <= 0)
        return false;
    Query f(db, QStringLiteral("SELECT ENT_REF_NO FROM FIS WHERE FISNO=:F"));
    f.bind(QStringLiteral("F"), eskiFisNo).exec();
    // Both numbers are compared after rounding to whole numbers, so 1234.0 and 1234 match. When no
    // FIS row has that number, next() fails and the slip may be rebuilt.
    return f.next() && qRound64(f.num(QStringLiteral("ENT_REF_NO"))) != qRound64(no);
}

// The voucher's kind, document and text by the slip's kind.
void fisBasligi(MuhFisi& fis, const QString& tip, double no)
{
    // Every cash slip's voucher is marked ENT_TIP M, whatever the slip's kind.
    fis.ENT_TIP = QLatin1Char('M');
    QString baslik;
    // A and M are payments (TUR E, MF) and N is a collection (TUR C, KS); both carry the slip
    // number as BELGENO. V is an offset that sets only TUR M. Any other letter leaves the title
    // word empty and TUR untouched.
    if (tip == QLatin1String("A") || tip == QLatin1String("M")) {
        baslik = QStringLiteral("Tediye");
        fis.TUR = QLatin1Char('E');
        fis.BELGENO = QString::number(qRound64(no));
        fis.BELGE_TUR = QStringLiteral("MF");
    } else if (tip == QLatin1String("N")) {
        baslik = QStringLiteral("Tahsil");
        fis.TUR = QLatin1Char('C');
        fis.BELGENO = QString::number(qRound64(no));
        fis.BELGE_TUR = QStringLiteral("KS");
    } else if (tip == QLatin1String("V")) {
        baslik = QStringLiteral("Mahsup");
        fis.TUR = QLatin1Char('M');
    }
    fis.ACIKLAMA = SayiMetni(no) + QStringLiteral(" No.lu Kasa ") + baslik + QStringLiteral(" Fişi");
}

// One slip row with the accounts its card gives.
MasrafSatiri masrafSatiri(const Query& q, double no)
{
    MasrafSatiri s;
    // The refusal text names the slip and the row through their numbers, for example slip 57, row
    // 3.
    s.kaynak = SayiMetni(no) + QStringLiteral(" No.lu Kasa Fişi ") + SayiMetni(q.num(QStringLiteral("SIRA_NO"))) +
               QStringLiteral(". satır");
    s.tip = q.str(QStringLiteral("TIP"));
    s.kod = q.str(QStringLiteral("KOD"));
    s.aciklama1 = q.str(QStringLiteral("ACIKLAMA1"));
    s.aciklama2 = q.str(QStringLiteral("ACIKLAMA2"));
    s.karsi = masrafKodu(q, "MUH_KARSI");
    s.borc = q.num(QStringLiteral("BORC"));
    s.alacak = q.num(QStringLiteral("ALACAK"));
    s.kdvTut = q.num(QStringLiteral("KDV_TUT"));
    s.isin = q.num(QStringLiteral("ISIN_TUTARI"));
    s.vergi = q.num(QStringLiteral("VERGI_TUTARI"));
    // K takes the cash card's account unless the row names a counter account. M and G take the
    // expense card's accounts, S the stock card's, and C and P the customer's account unless a
    // counter one is given. VAT accounts come from the rate set joined in the query. B has only
    // the counter account, which stays empty if the row gives none.
    if (s.tip == QLatin1String("K")) {
        s.muhA = s.karsi.isEmpty() ? masrafKodu(q, "KASA_MUH") : s.karsi;
    } else if (s.tip == QLatin1String("M") || s.tip == QLatin1String("G")) {
        s.muhA = masrafKodu(q, "FRT_A");
        s.muhS = masrafKodu(q, "FRT_S");
        s.kdvA = masrafKodu(q, "F_KDV_A");
        s.kdvS = masrafKodu(q, "F_KDV_S");
    } else if (s.tip == QLatin1String("S")) {
        s.muhA = masrafKodu(q, "STOK_A");
        s.muhS = masrafKodu(q, "STOK_S");
        s.kdvA = masrafKodu(q, "S_KDV_A");
        s.kdvS = masrafKodu(q, "S_KDV_S");
    } else if (s.tip == QLatin1String("C") || s.tip == QLatin1String("P")) {
        s.muhA = s.karsi.isEmpty() ? masrafKodu(q, "CARI_MUH") : s.karsi;
        s.kdvA = masrafKodu(q, "P_KDV_A");
        s.kdvS = masrafKodu(q, "P_KDV_S");
    } else if (s.tip == QLatin1String("B")) {
        s.muhA = s.karsi;
    }
    return s;
}

QList<MasrafSatiri> masrafSatirlari(const Db& db, double no)
{
    // Each LEFT JOIN is limited by A.TIP, so other kinds get NULL columns. FRT picks the card with
    // the highest MODEL_KODU when a code exists under several models. The VAT sets match the row's
    // KDV rate. PARAFAT is joined with no key, as a one-row table.
    Query q(db, QStringLiteral(
                    "SELECT A.SIRA_NO, A.TIP, A.KOD, A.ACIKLAMA1, A.ACIKLAMA2, A.MUH_KARSI, A.BORC, A.ALACAK, A.KDV_TUT, "
                    "A.ISIN_TUTARI, A.VERGI_TUTARI, K.MUH_KOD AS KASA_MUH, C.MUH_KOD AS CARI_MUH, "
                    "F.MUH_A AS FRT_A, F.MUH_S AS FRT_S, S.MUH_A AS STOK_A, S.MUH_S AS STOK_S, "
                    "VF.MUH_KDV_A AS F_KDV_A, VF.MUH_KDV_S AS F_KDV_S, VS.MUH_KDV_A AS S_KDV_A, "
                    "VS.MUH_KDV_S AS S_KDV_S, VP.MUH_KDV_A AS P_KDV_A, VP.MUH_KDV_S AS P_KDV_S "
                    "FROM FISGA A "
                    "LEFT JOIN KASA K ON A.TIP='K' AND K.KASAKOD=A.KOD "
                    "LEFT JOIN CARI C ON A.TIP IN ('C', 'P') AND C.CARI_KOD=A.KOD "
                    "LEFT JOIN FRT F ON A.TIP IN ('M', 'G') AND F.FRT_KODU=A.KOD AND F.MODEL_KODU="
                    "(SELECT MAX(F2.MODEL_KODU) FROM FRT F2 WHERE F2.FRT_KODU=A.KOD) "
                    "LEFT JOIN STOK S ON A.TIP='S' AND S.STOK_NO=A.STOK_NO "
                    "LEFT JOIN MUHKDVAYR VF ON VF.MUHKDV_KOD=F.MUH_KDV_A AND VF.KDV=A.KDV "
                    "LEFT JOIN MUHKDVAYR VS ON VS.MUHKDV_KOD=S.MUH_KDV_A AND VS.KDV=A.KDV "
                    "LEFT JOIN PARAFAT P ON A.TIP IN ('C', 'P') "
                    "LEFT JOIN MUHKDVAYR VP ON VP.MUHKDV_KOD=P.MUH_KDV_A AND VP.KDV=A.KDV "
                    "WHERE A.HRK_NO=:N ORDER BY A.SIRA_NO"));
    // Rows are read in SIRA_NO order, so lines of the same kind keep the slip's order.
    q.bind(QStringLiteral("N"), no).exec();
    QList<MasrafSatiri> satirlar;
    while (q.next())
        satirlar << masrafSatiri(q, no);
    return satirlar;
}

// Each kind of row posts its own way, the kinds one after another.
void masrafKayitlari(MuhFisOlusturucu& o, const QList<MasrafSatiri>& satirlar)
{
    const QChar B = QLatin1Char('B'), A = QLatin1Char('A');
    // Each call makes a full pass over the rows for its kinds, so the voucher groups lines by kind
    // in the order of the calls below, not in slip order. setKaynak runs before each row so the
    // builder's reports name that row and its code.
    const auto turdeki = [&](const QStringList& turler, const std::function<void(const MasrafSatiri&, const QString&)>& f) {
        for (const auto& s : satirlar)
            if (turler.contains(s.tip)) {
                o.setKaynak(s.kaynak + QStringLiteral(", ") + s.kod);
                f(s, s.kod + QStringLiteral(" ") + s.aciklama1 + QStringLiteral(" ") + s.aciklama2);
            }
    };
    // A credit amount wins over a debit one; a row with neither amount positive posts nothing.
    turdeki({QStringLiteral("K")}, [&](const MasrafSatiri& s, const QString& d) {
        if (s.alacak > 0)
            o.AyrHesapGir(s.muhA, s.alacak, A, d);
        else if (s.borc > 0)
            o.AyrHesapGir(s.muhA, s.borc, B, d);
    });
    // Expenses, stock and bank rows: the net amount to the card (or the row's
    // own counter account), the VAT to the account of its rate.
    const auto netVeKdv = [&](const MasrafSatiri& s, const QString& d, const QString& alis, const QString& satis) {
        if (s.borc > 0) {
            // The VAT is taken out of the gross amount. For example, BORC 118 with KDV 18 debits
            // 100 to the purchase account and 18 to the VAT account. A G row with ISIN 150 debits
            // 132 instead.
            o.AyrHesapGir(alis, (s.tip == QLatin1String("G") ? s.isin : s.borc) - s.kdvTut, B, d + QStringLiteral(" Alış"));
            if (s.kdvTut > 0)
                o.AyrHesapGir(s.kdvA, s.kdvTut, B, d + QStringLiteral(" Alış KDV"));
        } else if (s.alacak > 0) {
            o.AyrHesapGir(satis, (s.tip == QLatin1String("G") ? s.isin : s.alacak) - s.kdvTut, A, d + QStringLiteral(" Satış"));
            if (s.kdvTut > 0)
                o.AyrHesapGir(s.kdvS, s.kdvTut, A, d + QStringLiteral(" Satış KDV"));
        }
    };
    turdeki({QStringLiteral("M")}, [&](const MasrafSatiri& s, const QString& d) {
        netVeKdv(s, d, s.karsi.isEmpty() ? s.muhA : s.karsi, s.karsi.isEmpty() ? s.muhS : s.karsi);
    });
    turdeki({QStringLiteral("G")}, [&](const MasrafSatiri& s, const QString& d) {
        netVeKdv(s, d, s.muhA, s.muhS);
        // For G rows, netVeKdv ignores the counter account; it receives only the tax, and only
        // when it is set and the tax is non-zero.
        if (!s.karsi.isEmpty() && s.vergi != 0)
            o.AyrHesapGir(s.karsi, s.vergi, A, d + QStringLiteral(" Vergi"));
    });
    turdeki({QStringLiteral("B")}, [&](const MasrafSatiri& s, const QString& d) { netVeKdv(s, d, s.muhA, s.muhA); });
    turdeki({QStringLiteral("S")}, [&](const MasrafSatiri& s, const QString& d) {
        netVeKdv(s, d, s.karsi.isEmpty() ? s.muhA : s.karsi, s.karsi.isEmpty() ? s.muhS : s.karsi);
    });
    turdeki({QStringLiteral("C"), QStringLiteral("P")}, [&](const MasrafSatiri& s, const QString& d) {
        // Unlike netVeKdv, the credit side is checked first here. For example, ALACAK 1180 with
        // KDV 180 credits 1000 to the customer and 180 to the sales VAT account.
        if (s.alacak > 0) {
            o.AyrHesapGir(s.muhA, s.alacak - s.kdvTut, A, d + QStringLiteral(" Tahsilatı"));
            if (s.kdvTut > 0)
                o.AyrHesapGir(s.kdvS, s.kdvTut, A, d + QStringLiteral(" Satış KDV"));
        } else if (s.borc > 0) {
            o.AyrHesapGir(s.muhA, s.borc - s.kdvTut, B, d + QStringLiteral(" Ödemesi"));
            if (s.kdvTut > 0)
                o.AyrHesapGir(s.kdvA, s.kdvTut, B, d + QStringLiteral(" Alış KDV"));
        }
    });
}

} // namespace

MuhHazirlik MuhMasrafKayit(const SessionContext&, const Db& db, double no)
{
    MuhHazirlik h(QLatin1Char('X'), false, no);
    // The source is set before the lookup, so even a not-found result says where the kind keeps
    // its voucher number.
    h.kaynak = *KaynakBelgesi(QLatin1Char('X'));
    Query bas(db, QStringLiteral("SELECT TARIH, TIP, FIS_NO FROM FISG WHERE HRK_NO=:N"));
    bas.bind(QStringLiteral("N"), no).exec();
    // For a slip that is not found, `bulundu` stays false and the voucher has no lines.
    if (!bas.next())
        return h;
    h.bulundu = true;
    const double eskiFisNo = bas.num(QStringLiteral("FIS_NO"));
    const QString tip = bas.str(QStringLiteral("TIP"));
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("TARIH"));
    // Closes the head read before the voucher and row reads are sent on the same connection.
    bas.finish();
    if (baskaBelgeninFisi(db, eskiFisNo, no)) {
        // Marking the slip as missing a code stops the posting. `uyariTek` shows the refusal
        // alone, as one warning.
        h.eksikKod = true;
        h.uyari = QStringLiteral("İlgili Muhasebe Fişi üzerinde değişiklik yapılamaz!");
        h.uyariTek = true;
        return h;
    }
    // The voucher's head is filled only after the ownership check, so a refused slip leaves it as
    // it was.
    fisBasligi(fis, tip, no);
    masrafKayitlari(h.olusturucu, masrafSatirlari(db, no));
    // An empty code does not stop the builder here: the voucher's save check
    // refuses it with its own message.
    h.olusturucu.HalaEksikMuhKodVar = false;
    return h;
}

} // namespace tornaly::accounting
