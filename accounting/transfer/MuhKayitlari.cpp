/*
 * Turns current-account, bank and cash documents into voucher preparations (MuhHazirlik), and
 * holds the shared header step used by invoice postings. Each Muh*Kayit reads the document's
 * header row and sets bulundu when it exists. It then fills the voucher header, reads every line
 * and checks its account codes before posting anything. If a code is empty it returns with
 * eksikKod set and no lines; otherwise it passes debit/credit pairs to h.olusturucu, calling
 * setKaynak before the AyrHesapGir calls of each source line. KaynakBelgesi gives each posting the
 * table and key filter of its document, and FaturaBasiOku does the header, settings and group
 * checks shared by invoice kinds.
 */
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"
#include "messages/Messages.h"

namespace tornaly::accounting {

namespace {

// Codes are trimmed before both the missing-code checks and the posting, so spaces around a code
// never reach the voucher.
QString kod(const Query& q, const QString& kolon) { return q.str(kolon).trimmed(); }
// An empty kind gives a null QChar, which no case label matches, so every switch below takes its
// default for it.
QChar ilkHarf(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

// Title of a current-account document kind, used in the voucher's and lines' descriptions; an
// unknown kind gives an empty title and the text simply lacks it.
QString cariBaslik(QChar tip)
{
    switch (tip.unicode()) {
    case 'D': return QStringLiteral("Dekont");
    case 'E': return QStringLiteral("Senet");
    case 'G': return QStringLiteral("Gelen Havaleler");
    case 'H': return QStringLiteral("Gönderilen Havaleler");
    case 'I': return QStringLiteral("İlk Açılış");
    case 'N': return QStringLiteral("Nakit");
    case 'V': return QStringLiteral("Virman");
    case 0x00C7: return QStringLiteral("Çek");
    default: return {};
    }
}

} // namespace

// Name of a bank movement kind, placed after "No.lu Banka Hrk." in the bank voucher's description
// and in lines that have no description of their own; unknown kinds give an empty name.
QString BankaHareketAdi(QChar tip)
{
    switch (tip.unicode()) {
    case 'A': return QStringLiteral("Açılış");
    case 'E': return QStringLiteral("Teminat Senetleri");
    case 'G': return QStringLiteral("Gelen Havaleler");
    case 'H': return QStringLiteral("Gönderilen Havaleler");
    case 'I': return QStringLiteral("Banka-Kasa İşlemleri");
    case 'K': return QStringLiteral("Kredi Kartı İşlemleri");
    case 'M': return QStringLiteral("Diğer Banka İşlemleri");
    case 'R': return QStringLiteral("Kredi Kartı Transferi");
    case 'T': return QStringLiteral("Teminat Çekleri");
    case 'V': return QStringLiteral("Banka Virman");
    default: return {};
    }
}

namespace {

// Title of a cash movement kind, used only in the reference text of the cash voucher's lines.
QString kasaBaslik(QChar tip)
{
    switch (tip.unicode()) {
    case 'A': return QStringLiteral("Kasa Açılış (Alacak)");
    case 'B': return QStringLiteral("Kasa Virman (Borç)");
    case 'I': return QStringLiteral("Kasa Açılış (Borç)");
    case 'V': return QStringLiteral("Kasa Virman (Alacak)");
    default: return {};
    }
}

// Side letters passed to AyrHesapGir: B posts on the debit side, A on the credit side.
const QChar B = QLatin1Char('B');
const QChar A = QLatin1Char('A');

} // namespace

// Tail of an invoice header's select list. The caller's own voucher-number column is aliased
// P_FIS_NO, so MuhFaturaAyarlariniOku reads every invoice table the same way; the work-order
// posting passes "F.FIS_NO".
QString MuhFaturaAyarKolonlari(const QString& fisKolonu)
{
    // First rows, as MuhParametresi and MuhasebeKilitTarihi read them.
    return fisKolonu + QStringLiteral(" AS P_FIS_NO, (SELECT ISK_DUS FROM PARAMUH LIMIT 1) AS P_ISK_DUS, "
                                      "(SELECT KILIT_TRH FROM PARAMUH LIMIT 1) AS P_KILIT_TRH");
}

// Stores the lock date and the voucher the document already points to in h. It returns true
// (discounts post as lines of their own) only when ISK_DUS, trimmed, is "H"; NULL or any other
// text gives false.
bool MuhFaturaAyarlariniOku(const SessionContext& ctx, const Query& q, MuhHazirlik& h)
{
    const QString kilit = QStringLiteral("P_KILIT_TRH");
    // A NULL lock date falls back to the session's lock date; an empty PARAMUH also gives NULL
    // from the subquery, so it falls back too.
    h.kilitTarihi = q.isNull(kilit) ? ctx.KilitTarihi : q.date(kilit);
    h.mevcutFisNo = q.num(QStringLiteral("P_FIS_NO"));
    return q.str(QStringLiteral("P_ISK_DUS")).trimmed() == QLatin1String("H");
}

// Shared header step of the invoice postings. bas must already be executed, and gruplar is created
// by the caller before that. The result is nullopt when the invoice is missing or a code is
// missing, and h.eksikKod is then true. ekOku lets the caller read extra header columns while the
// row is still current.
std::optional<FaturaBasi> FaturaBasiOku(const SessionContext& ctx, const Db& db, double no, const FaturaMuhTarifi& t,
                                        Query& bas, FaturaGrupOkumasi& gruplar, MuhHazirlik& h,
                                        const std::function<void(const Query&)>& ekOku)
{
    h.kaynak = *KaynakBelgesi(t.tip);
    h.pencere = true;
    h.eksikler.baslik.basliklar = {QStringLiteral("Cari Kod"), QStringLiteral("Ünvan"), QStringLiteral("Muh. Kod")};
    // The kind's own sales title heads the first account column; each row made by t.satirMetni
    // must give the code and then these four accounts in this order.
    const QStringList hesaplar = {t.hesapBasligi, QStringLiteral("Muh. KDV"), QStringLiteral("Muh. Isk"),
                                  QStringLiteral("Muh. Iade")};
    h.eksikler.parcalar.basliklar = QStringList{QStringLiteral("Stok Kod")} + hesaplar;
    h.eksikler.iscilikler.basliklar = QStringList{QStringLiteral("Iscilik Kod")} + hesaplar;
    if (!bas.next()) {
        // The invoice not found counts as missing codes.
        h.eksikKod = true;
        return std::nullopt;
    }
    // Set before the code checks, so a found invoice with missing codes stays distinct from one
    // that does not exist.
    h.bulundu = true;
    FaturaBasi b;
    b.cariKod = bas.str(QStringLiteral("CARIKOD"));
    b.firma = bas.str(QStringLiteral("FIRMA_ADI"));
    b.cariMuh = bas.str(QStringLiteral("MUH_KOD")).trimmed();
    b.fatNo = bas.str(QStringLiteral("FATIRSNO"));
    b.net = bas.num(QStringLiteral("NETTUT"));
    b.tevkifat = bas.num(QStringLiteral("KDVTEV_TUT"));
    const double entKod = bas.num(QStringLiteral("ENT_KOD"));
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("FATARIH"));
    // Read before ekOku and finish, while the header row is still current.
    b.iskontoAyri = MuhFaturaAyarlariniOku(ctx, bas, h);
    if (ekOku)
        ekOku(bas);
    // The header result is released before the group rows are read below.
    bas.finish();
    // The header row is always listed in the window, even when its code is present; only the part
    // and labour tables list just the failing groups.
    h.eksikler.baslik.satirlar << QStringList{b.cariKod, b.firma, b.cariMuh};

    // Groups whose code check fails are listed through t.satirMetni; every group, failing or not,
    // is kept in b for posting.
    std::tie(b.parcalar, b.iscilikler) = gruplar.oku();
    for (const auto& x : b.parcalar)
        if (t.kodEksik(x, b.iskontoAyri))
            h.eksikler.parcalar.satirlar << t.satirMetni(x);
    for (const auto& x : b.iscilikler)
        if (t.kodEksik(x, b.iskontoAyri))
            h.eksikler.iscilikler.satirlar << t.satirMetni(x);
    // Assigned outright from the customer code and the two tables; the withholding check below can
    // only add to it.
    h.eksikKod = bosKod(b.cariMuh) || !h.eksikler.parcalar.satirlar.isEmpty() ||
                 !h.eksikler.iscilikler.satirlar.isEmpty();

    // The withholding account is needed only when the invoice carries withholding. An empty
    // account, or one failing the level check, sets a warning of the invoice number's text plus
    // the kind's message, e.g. number 1234 gives "1.234" first.
    if (b.tevkifat > 0) {
        b.tevkifatHesabi = MuhParametresi(db, QStringLiteral("PARAFAT"), t.tevkifatKolonu);
        if (bosKod(b.tevkifatHesabi) || !SeviyeKontroluYap(db, b.tevkifatHesabi)) {
            h.uyari = SayiMetni(no) + t.tevkifatUyarisi;
            h.eksikKod = true;
        }
    }
    // Voucher kind, document kind and number are filled only for a posting that goes on; the date
    // was set above.
    if (h.eksikKod)
        return std::nullopt;

    fis.TUR = QLatin1Char('M');
    if (!t.belgeTuru.isEmpty())
        fis.BELGE_TUR = t.belgeTuru;
    fis.BELGENO = b.fatNo;
    // A zero or negative ENT_KOD leaves MASRAFM_KOD unchanged; a positive one is rounded, so 12.0
    // gives "12".
    if (entKod > 0)
        fis.MASRAFM_KOD = QString::number(qRound64(entKod));
    return b;
}

// Posts the net amount to the customer's account and, when there is withholding, the withholding
// amount to its account, both on the side taraf. Each uses its own source label, so the voucher
// line can be traced to the customer or to the withholding.
void FaturaBasi::cariVeTevkifatGir(MuhFisOlusturucu& o, QChar taraf, const QString& cariMetni,
                                   const QString& tevkifatMetni) const
{
    o.setKaynak(belge() + cariKod);
    o.AyrHesapGir(cariMuh, net, taraf, cariMetni);
    // The withholding label is set even when no withholding line follows; the caller's next
    // setKaynak replaces it.
    o.setKaynak(belge() + QStringLiteral("KDV Tev."));
    if (tevkifat > 0)
        o.AyrHesapGir(tevkifatHesabi, tevkifat, taraf, tevkifatMetni);
}

// Maps a document kind to its table and key filter, where :N is the document number. Some kinds
// also get their mark column, the tables tracing them and their key column. Unknown kinds give
// nullopt.
std::optional<KaynakBelge> KaynakBelgesi(QChar tip)
{
    // The cash-ledger mirror rows a document writes name it by HRKNO and
    // its own REF_TIP; transfers (REF_TIP w) are the cash kind's own rows.
    const auto ayna = [](const char* refTip) {
        return BelgeIzi{QStringLiteral("KASAHRKT"), QStringLiteral("HRKNO"),
                        QStringLiteral("REF_TIP='%1'").arg(QLatin1String(refTip))};
    };
    switch (tip.unicode()) {
    case 'C':
        return KaynakBelge{QStringLiteral("CARIHRKM"), QStringLiteral("CARI_NO=:N"), QStringLiteral("FIS_NO"),
                           {BelgeIzi{QStringLiteral("CARIHRK"), QStringLiteral("CARI_NO"), {}}, ayna("C")}, QStringLiteral("CARI_NO")};
    case 'B':
        return KaynakBelge{QStringLiteral("BANKHRK"), QStringLiteral("HRK_NO=:N"), QStringLiteral("FIS_NO"), {ayna("B")},
                           QStringLiteral("HRK_NO")};
    case 'P': return KaynakBelge{QStringLiteral("KASAHRKT"), QStringLiteral("HRKNO=:N AND REF_TIP='w'")};
    case 'I': return KaynakBelge{QStringLiteral("SERFAT"), QStringLiteral("SATIS_NO=:N")};
    case 'S': return KaynakBelge{QStringLiteral("SATIS"), QStringLiteral("SATIS_NO=:N")};
    case 'A': return KaynakBelge{QStringLiteral("ALIS"), QStringLiteral("ALIS_NO=:N")};
    case 'L': return KaynakBelge{QStringLiteral("AALIS"), QStringLiteral("ALIS_NO=:N")};
    case 'R': return KaynakBelge{QStringLiteral("ASATIS"), QStringLiteral("SATIS_NO=:N")};
    case '+': return KaynakBelge{QStringLiteral("PRIMFAT"), QStringLiteral("SATIS_NO=:N")};
    case 'T': return KaynakBelge{QStringLiteral("POLICE"), QStringLiteral("POL_NO=:N"), QStringLiteral("POL_FISNO")};
    case 'E':
        return KaynakBelge{QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=:N"), QStringLiteral("FIS_NO"), {ayna("E")},
                           QStringLiteral("BORDRONO")};
    // The slip posts as X and marks its voucher M.
    case 'X':
    case 'M':
        return KaynakBelge{QStringLiteral("FISG"), QStringLiteral("HRK_NO=:N"), QStringLiteral("FIS_NO"),
                           {BelgeIzi{QStringLiteral("FISGA"), QStringLiteral("HRK_NO"), {}}, ayna("M")}, QStringLiteral("HRK_NO")};
    default: return std::nullopt;
    }
}

// Tables in which to look for the documents of a voucher kind: kind L also gets kind R's table. An
// unknown kind gives an empty list.
QList<KaynakBelge> FisKaynaklari(QChar entTip)
{
    QList<KaynakBelge> out;
    if (const auto k = KaynakBelgesi(entTip))
        out << *k;
    if (entTip == QLatin1Char('L'))
        out << *KaynakBelgesi(QLatin1Char('R'));
    return out;
}

// Reads the CARIHRKM header and its CARIHRK lines. Other kinds post each line to the customer's
// account on its own side; cash kind N pairs each amount with the cash box account on the opposite
// side. All lines are checked first, so one missing code posts nothing.
MuhHazirlik MuhCariKayit(const SessionContext&, const Db& db, double no)
{
    MuhHazirlik h(QLatin1Char('C'), false, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('C'));
    Query bas(db, QStringLiteral("SELECT TARIH, TIP FROM CARIHRKM WHERE CARI_NO=:N"));
    bas.bind(QStringLiteral("N"), no).exec();
    // Not found: bulundu stays false and no line is posted.
    if (!bas.next())
        return h;
    h.bulundu = true;
    const QChar tip = ilkHarf(bas.str(QStringLiteral("TIP")));
    const bool nakit = tip == QLatin1Char('N');
    const QString baslik = cariBaslik(tip);
    const QString noMetni = SayiMetni(no);
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("TARIH"));
    fis.TUR = QLatin1Char('M');
    fis.ACIKLAMA = noMetni + QStringLiteral(" No.lu Cari Hrk. ") + baslik + QStringLiteral(" Fişi");
    // Only cash documents carry a document kind and number on the voucher; number 57 gives BELGENO
    // "57".
    if (nakit) {
        fis.BELGE_TUR = QStringLiteral("CR");
        fis.BELGENO = QString::number(qRound64(no));
    }
    Query q(db, QStringLiteral("SELECT H.SIRANO, H.ALACAK, H.BORC, H.ACIKLAMA, C.MUH_KOD, C.FIRMA_ADI, "
                               "K.MUH_KOD AS KASA_MUH_KOD FROM CARIHRK H "
                               "LEFT JOIN CARI C ON C.CARI_KOD=H.CARI_KOD "
                               "LEFT JOIN KASA K ON K.KASAKOD=H.KASAKOD "
                               "WHERE H.CARI_NO=:N ORDER BY H.SIRANO"));
    q.bind(QStringLiteral("N"), no).exec();
    struct Satir { QString muh, kasa, aciklama; double alacak, borc; QString kaynak; };
    QList<Satir> satirlar;
    while (q.next()) {
        Satir s{kod(q, QStringLiteral("MUH_KOD")), kod(q, QStringLiteral("KASA_MUH_KOD")),
                q.str(QStringLiteral("ACIKLAMA")), q.num(QStringLiteral("ALACAK")), q.num(QStringLiteral("BORC")),
                noMetni + QStringLiteral(" No.lu Cari Hrk. ") + SayiMetni(q.num(QStringLiteral("SIRANO"))) +
                    QStringLiteral(". satır")};
        // A line without a description is referenced by the customer's company name.
        if (s.aciklama.isEmpty())
            s.aciklama = q.str(QStringLiteral("FIRMA_ADI"));
        // The cash box code is required only for the cash kind, the only one that posts to it.
        if (bosKod(s.muh) || (nakit && bosKod(s.kasa)))
            h.eksikKod = true;
        satirlar << s;
    }
    if (h.eksikKod)
        return h;
    for (const auto& s : satirlar) {
        h.olusturucu.setKaynak(s.kaynak);
        const QString r = noMetni + QStringLiteral(" Ref. ") + baslik + QStringLiteral(" ") + s.aciklama;
        if (!nakit) {
            if (s.alacak > 0)
                h.olusturucu.AyrHesapGir(s.muh, s.alacak, A, r);
            if (s.borc > 0)
                h.olusturucu.AyrHesapGir(s.muh, s.borc, B, r);
            continue;
        }
        // The voucher kind follows the last posted cash amount. A collection sets C and a payment
        // sets E, so a line with both amounts ends as E, and with several lines the last one
        // decides.
        if (s.alacak > 0) {
            h.olusturucu.AyrHesapGir(s.muh, s.alacak, A, r);
            h.olusturucu.AyrHesapGir(s.kasa, s.alacak, B, r);
            fis.TUR = QLatin1Char('C');
            fis.ACIKLAMA = noMetni + QStringLiteral(" No.lu Cari Hrk.Fişi Nakit Tahsilat");
        }
        if (s.borc > 0) {
            h.olusturucu.AyrHesapGir(s.muh, s.borc, B, r);
            h.olusturucu.AyrHesapGir(s.kasa, s.borc, A, r);
            fis.TUR = QLatin1Char('E');
            fis.ACIKLAMA = noMetni + QStringLiteral(" No.lu Cari Hrk.Fişi Nakit Ödeme");
        }
    }
    return h;
}

// Reads the BANKHRK header and its BANKHRKA lines, joined with the bank account, customer and cash
// box codes. The codes required per line depend on the kind. Every missing code is collected, one
// message per line and code, and joined into h.uyari before anything is posted.
MuhHazirlik MuhBankaKayit(const SessionContext&, const Db& db, double no, bool birlestir)
{
    MuhHazirlik h(QLatin1Char('B'), birlestir, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('B'));
    Query bas(db, QStringLiteral("SELECT TARIH, TIP FROM BANKHRK WHERE HRK_NO=:N"));
    bas.bind(QStringLiteral("N"), no).exec();
    if (!bas.next())
        return h;
    h.bulundu = true;
    const QChar tip = ilkHarf(bas.str(QStringLiteral("TIP")));
    const QString noMetni = SayiMetni(no);
    const QString H = noMetni + QStringLiteral(" No.lu Banka Hrk.") + BankaHareketAdi(tip) + QStringLiteral(" ");
    auto& fis = h.olusturucu.fis;
    fis.TARIH = bas.date(QStringLiteral("TARIH"));
    fis.TUR = QLatin1Char('M');
    fis.BELGE_TUR = QStringLiteral("BN");
    fis.BELGENO = QString::number(qRound64(no));
    fis.ACIKLAMA = H;

    Query q(db, QStringLiteral("SELECT A.SIRANO, A.ALACAK, A.BORC, A.ACIKLAMA, A.BELGE_NO, A.MUH_KARSI, A.KOMISYON, "
                               "B.MUH_CHES AS B_MUH_CHES, B.MUH_KOMISYON, C.MUH_KOD AS C_MUH_KOD, "
                               "K.MUH_KOD AS KASA_MUH_KOD FROM BANKHRKA A "
                               "LEFT JOIN BANKAYR B ON B.BANKA_KOD=A.BANKA_KOD AND B.HESAP_NO=A.HESAP_NO "
                               "LEFT JOIN CARI C ON C.CARI_KOD=A.CARI_KOD "
                               "LEFT JOIN KASA K ON K.KASAKOD=A.KASAKOD "
                               "WHERE A.HRK_NO=:N ORDER BY A.SIRANO"));
    q.bind(QStringLiteral("N"), no).exec();
    struct Satir {
        double sira, alacak, borc, komisyon;
        QString aciklama, belgeNo, karsi, banka, komisyonHsp, cari, kasa;
    };
    QList<Satir> satirlar;
    QStringList eksikler;
    while (q.next()) {
        Satir s{q.num(QStringLiteral("SIRANO")), q.num(QStringLiteral("ALACAK")), q.num(QStringLiteral("BORC")),
                q.num(QStringLiteral("KOMISYON")), q.str(QStringLiteral("ACIKLAMA")), q.str(QStringLiteral("BELGE_NO")),
                kod(q, QStringLiteral("MUH_KARSI")), kod(q, QStringLiteral("B_MUH_CHES")),
                kod(q, QStringLiteral("MUH_KOMISYON")), kod(q, QStringLiteral("C_MUH_KOD")),
                kod(q, QStringLiteral("KASA_MUH_KOD"))};
        // Each empty code is named with its line, so that the user knows
        // which card, or which cell of the voucher, to fill.
        const QString satirda =
            noMetni + QStringLiteral(" No.lu Banka Hrk. ") + SayiMetni(s.sira) + QStringLiteral(" No.lu Satırda ");
        const auto gerek = [&](const QString& k, const QString& ad) {
            if (!bosKod(k))
                return;
            h.eksikKod = true;
            eksikler << satirda + ad + QStringLiteral(" Eksik");
        };
        const QString bankaKodu = QStringLiteral("Banka Hesabının M.Kodu");
        switch (tip.unicode()) {
        case 'R': gerek(s.komisyonHsp, QStringLiteral("Komisyon M.Kodu")); break;
        case 'G':
        case 'H':
        case 'K':
            gerek(s.banka, bankaKodu);
            gerek(s.cari, QStringLiteral("Carinin M.Kodu"));
            break;
        case 'I': gerek(s.kasa, QStringLiteral("Kasa M.Kodu")); break;
        case 'M':
            gerek(s.banka, bankaKodu);
            gerek(s.karsi, QStringLiteral("Karşı Hesabın Muh.Kodu"));
            break;
        default: gerek(s.banka, bankaKodu); break;
        }
        satirlar << s;
    }
    if (h.eksikKod) {
        h.uyari = eksikler.join(QLatin1Char('\n'));
        return h;
    }
    auto& o = h.olusturucu;
    for (const auto& s : satirlar) {
        const QString satirNo = SayiMetni(s.sira) + QStringLiteral(" No.lu Satır");
        // A line's own description is its reference; an empty one falls back to the header text
        // plus the line number.
        const QString r = s.aciklama.isEmpty() ? H + satirNo : s.aciklama;
        o.setKaynak(noMetni + QStringLiteral(" No.lu Banka Hrk. ") + satirNo);
        switch (tip.unicode()) {
        case 'G':
            o.AyrHesapGir(s.banka, s.borc, B, r, s.belgeNo);
            o.AyrHesapGir(s.cari, s.borc, A, r, s.belgeNo);
            break;
        case 'H':
            o.AyrHesapGir(s.banka, s.alacak, A, r, s.belgeNo);
            o.AyrHesapGir(s.cari, s.alacak, B, r, s.belgeNo);
            break;
        case 'K':
            // A card line posts only when exactly one of its two amounts is filled; a line with
            // both or neither posts nothing.
            if (s.borc > 0 && s.alacak == 0) {
                o.AyrHesapGir(s.banka, s.borc, B, r, s.belgeNo);
                o.AyrHesapGir(s.cari, s.borc, A, r, s.belgeNo);
            } else if (s.alacak > 0 && s.borc == 0) {
                o.AyrHesapGir(s.banka, s.alacak, A, r, s.belgeNo);
                o.AyrHesapGir(s.cari, s.alacak, B, r, s.belgeNo);
            }
            break;
        case 'V':
        case 'R':
        case 'M':
            // Each filled amount posts on its own: the credit amount on A with its counter entry
            // on B, the debit amount the other way round, so one line can post both.
            for (const auto& [tutar, yan, karsiYan] : {std::tuple{s.alacak, A, B}, std::tuple{s.borc, B, A}}) {
                if (tutar <= 0)
                    continue;
                if (tip == QLatin1Char('R')) {
                    // The commission part and the bank part are computed from one
                    // exact amount so that they add up to the row.
                    const MuhTutar tum = MuhTutar::fromDouble(tutar);
                    // Worked case: a row of 1000.00 at 2.5% gives commission 25.00 and bank
                    // 975.00; the bank part is taken as the exact difference.
                    const MuhTutar kom = MuhTutar::fromDouble(tutar * s.komisyon / 100.0);
                    if (s.komisyon > 0)
                        o.AyrHesapGir(s.komisyonHsp, kom, yan, r, s.belgeNo);
                    o.AyrHesapGir(s.banka, s.komisyon > 0 ? tum - kom : tum, yan, r, s.belgeNo);
                } else {
                    // V and R write only the bank line here; M adds the counter account on the
                    // opposite side.
                    o.AyrHesapGir(s.banka, tutar, yan, r, s.belgeNo);
                    if (tip == QLatin1Char('M'))
                        o.AyrHesapGir(s.karsi, tutar, karsiYan, r, s.belgeNo);
                }
            }
            break;
        case 'I':
            // The cash line's reference is the header text alone, the bank line's adds the line
            // number; as with cash current-account lines, the last posted side sets the voucher
            // kind to C or E.
            if (s.alacak > 0) {
                o.AyrHesapGir(s.kasa, s.alacak, B, H, s.belgeNo);
                o.AyrHesapGir(s.banka, s.alacak, A, H + satirNo, s.belgeNo);
                fis.TUR = QLatin1Char('C');
            }
            if (s.borc > 0) {
                o.AyrHesapGir(s.kasa, s.borc, A, H, s.belgeNo);
                o.AyrHesapGir(s.banka, s.borc, B, H + satirNo, s.belgeNo);
                fis.TUR = QLatin1Char('E');
            }
            break;
        default:
            break;
        }
    }
    return h;
}

// Reads one row of a cash movement of REF_TIP 'w'. Only transfer kinds post: B debits the box and
// credits the counter box, and V does the reverse. Opening kinds get the voucher header but no
// line.
MuhHazirlik MuhKasaKayit(const SessionContext&, const Db& db, double no)
{
    MuhHazirlik h(QLatin1Char('P'), false, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('P'));
    // A transfer between boxes is stored as two rows; the one of kind "B"
    // (SIRANO 0) is read, both give the same voucher.
    Query q(db, QStringLiteral("SELECT T.TARIH, T.HRK_TURU, T.TUTAR, T.BELGE_NO, T.KARSIKOD, K.MUH_KOD, "
                               "KK.MUH_KOD AS KARSI_MUH_KOD FROM KASAHRKT T "
                               "LEFT JOIN KASA K ON K.KASAKOD=T.KASAKOD "
                               "LEFT JOIN KASA KK ON KK.KASAKOD=T.KARSIKOD "
                               "WHERE T.HRKNO=:N AND T.REF_TIP='w' ORDER BY T.SIRANO DESC"));
    q.bind(QStringLiteral("N"), no).exec();
    if (!q.next())
        return h;
    h.bulundu = true;
    const QChar tur = ilkHarf(q.str(QStringLiteral("HRK_TURU")));
    // Both halves of a transfer, B and V, require the counter box's code.
    const bool virman = tur == QLatin1Char('B') || tur == QLatin1Char('V');
    const QString kasa = kod(q, QStringLiteral("MUH_KOD"));
    const QString karsi = kod(q, QStringLiteral("KARSI_MUH_KOD"));
    // Openings have no counter box; only a transfer needs its account.
    if (bosKod(kasa) || (virman && bosKod(karsi))) {
        h.eksikKod = true;
        return h;
    }
    const QString noMetni = SayiMetni(no);
    auto& fis = h.olusturucu.fis;
    fis.TARIH = q.date(QStringLiteral("TARIH"));
    fis.TUR = QLatin1Char('M');
    fis.ACIKLAMA = noMetni + QStringLiteral(" No.lu Kasa Hrk.Fişi");
    fis.BELGE_TUR = QStringLiteral("KS");
    fis.BELGENO = q.str(QStringLiteral("BELGE_NO"));
    // An empty document number falls back to the movement number, e.g. 88 gives "88".
    if (fis.BELGENO.isEmpty())
        fis.BELGENO = QString::number(qRound64(no));
    const QString r = noMetni + QStringLiteral(" Ref ") + kasaBaslik(tur);
    const double tutar = q.num(QStringLiteral("TUTAR"));
    h.olusturucu.setKaynak(noMetni + QStringLiteral(" No.lu Kasa Hrk."));
    if (tur == QLatin1Char('B')) {
        h.olusturucu.AyrHesapGir(kasa, tutar, B, r);
        h.olusturucu.AyrHesapGir(karsi, tutar, A, r);
    } else if (tur == QLatin1Char('V')) {
        h.olusturucu.AyrHesapGir(kasa, tutar, A, r);
        h.olusturucu.AyrHesapGir(karsi, tutar, B, r);
    }
    return h;
}

} // namespace tornaly::accounting
