/*
 * Builds the voucher lines of cheque and note slips (CSBORDRO heads with CSBORAYR portfolio lines)
 * from rule tables rather than code per kind. CekSenBordrolariOku reads the chosen slips' heads
 * and then all their lines in a second statement, and attaches the lines to slips by number.
 * bordroKur applies the rules of each slip's B_TUR and IS_TUR, giving voucher lines and code
 * checks with their fault texts. The pass letter gecis picks the rule set: 'C' and 'E' the two
 * cash tables, anything else the main table. MuhCekSenKayit posts one slip's lines in order.
 */
#include "accounting/transfer/HucreOku.h"
#include "accounting/transfer/MuhKayitlari.h"

#include "services/MuhYardimci.h"
#include "util/Utf8.h"

#include <cstring>

namespace tornaly::accounting {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace muhCekSenIc {

// One voucher line a slip kind asks for. Accounts: MK the line's code, CK the
// line's account, SK the slip's account, KK the line's cash box, "B:x" column
// x of the line's bank account, "SB:x" of the slip's, "P:x" of PARAFAT.
struct Kural {
    const char* turler;  // B_TUR letters
    const char* isTur;   // IS_TUR, "" for kinds without one
    bool bir;            // once after the lines (else per line)
    char taraf;          // 'B' debit, 'A' credit
    const char* hesap;
    char tutar;          // 'T' line amount, 'M' expense, 'S' slip total
    int bicim;           // text forms 1-5
    // ayrac is the text put after the portfolio number in forms 1 to 3.
    const char* ayrac;
    const char* kosul;   // "", "M" expense above 0, "T" line collected, "13"/"24" bank account types
};

// Rules are applied in table order, so each portfolio line's voucher lines follow this order, and
// the once rules come after all lines. Kind 0 debits each line's amount to its code, then credits
// the slip total once to the slip's account. Kinds 2, 3, 8 and 9 share the per-line credit, and
// each debits the slip's bank account at a different column.
const Kural kKurallar[] = {
    {"06", "", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"06", "", true, 'A', "SK", 'S', 4, "", ""},
    {"17", "", false, 'A', "MK", 'T', 1, " Nolu Port. ", ""},
    {"17", "", true, 'B', "SK", 'S', 4, "", ""},
    {"2389", "", false, 'A', "MK", 'T', 1, " Nolu Port. ", ""},
    {"2", "", true, 'B', "SB:MUH_TAKCEK", 'S', 5, "", ""},
    {"3", "", true, 'B', "SB:MUH_TEMCEK", 'S', 5, "", ""},
    {"8", "", true, 'B', "SB:MUH_TAHSEN", 'S', 5, "", ""},
    {"9", "", true, 'B', "SB:MUH_TEMSEN", 'S', 5, "", ""},
    {"4", "0", false, 'A', "MK", 'T', 1, " Nolu Port. ", ""},
    {"4", "0", false, 'B', "CK", 'T', 2, " Nolu Port. ", ""},
    {"4", "0", false, 'B', "CK", 'M', 2, " Nolu Port. Mas. ", "M"},
    {"4", "0", false, 'A', "P:MUH_PROVIZMAS", 'M', 2, "  Nolu Port. Prov.Mas. ", "M"},
    {"4", "1", false, 'A', "MK", 'T', 1, "  Nolu Port. ", ""},
    {"4", "1", false, 'B', "KK", 'T', 1, "  Nolu Port. ", ""},
    {"4", "2", false, 'A', "MK", 'T', 1, "  Nolu Port. ", ""},
    {"4", "2", false, 'B', "B:MUH_CHES", 'T', 1, "  Nolu Port. ", "T"},
    {"4", "3", false, 'B', "MK", 'T', 1, "  Nolu Port. ", ""},
    {"4", "3", false, 'A', "B:MUH_TAKCEK", 'T', 1, "  Nolu Port. ", "13"},
    {"4", "3", false, 'A', "B:MUH_TEMCEK", 'T', 1, "  Nolu Port. Çek Karş.Kredi ", "24"},
    {"4", "4", false, 'A', "P:MUH_ELCEK", 'T', 1, " Nolu Port. ", ""},
    {"4", "4", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"4", "5", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"4", "5", false, 'A', "CK", 'T', 3, " Nolu Port.", ""},
    {"4", "5", false, 'B', "P:MUH_PROVIZMAS", 'M', 3, " Nolu Port.", "M"},
    {"4", "5", false, 'A', "CK", 'M', 2, " Nolu Port. ", "M"},
    {"4", "6", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"4", "6", false, 'A', "B:MUH_TAKCEK", 'T', 1, " Nolu Port. ", "13"},
    {"4", "6", false, 'A', "B:MUH_TEMCEK", 'T', 1, " Nolu Port. Çek Karş.Kredi ", "24"},
    {"4", "7", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"4", "7", false, 'A', "CK", 'T', 2, " Nolu Port. ", ""},
    {"4", "7", false, 'B', "P:MUH_PROVIZMAS", 'M', 2, " Nolu Port. ", "M"},
    {"4", "7", false, 'A', "CK", 'M', 2, " Nolu Port. ", "M"},
    {"5", "0", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"5", "0", false, 'A', "CK", 'T', 2, " Nolu Port. ", ""},
    {"5", "0", false, 'A', "CK", 'M', 1, " Nolu Port. ", "M"},
    {"5", "0", false, 'B', "P:MUH_PROVIZMAS", 'M', 3, " Nolu Port.", "M"},
    {"5", "1", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"5", "1", false, 'A', "B:MUH_CHES", 'T', 1, " Nolu Port. ", ""},
    {"L", "0", false, 'A', "MK", 'T', 1, " Nolu Port.", ""},
    {"L", "0", false, 'B', "CK", 'T', 2, " Nolu Port.", ""},
    {"L", "0", false, 'B', "CK", 'M', 3, " Nolu Port. Mas.", "M"},
    {"L", "0", false, 'A', "P:MUH_PROTESMAS", 'M', 3, " Nolu Port. Mas.", "M"},
    {"L", "2", false, 'A', "MK", 'T', 1, " Nolu Port.", ""},
    {"L", "2", false, 'B', "B:MUH_CHES", 'T', 1, " Nolu Port.", "13"},
    {"L", "2", false, 'B', "B:MUH_SENKRED", 'T', 1, " Nolu Port. Çek Karş.Kredi ", "24"},
    {"L", "3", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"L", "3", false, 'A', "B:MUH_TAHSEN", 'T', 1, " Nolu Port.", "13"},
    {"L", "3", false, 'A', "B:MUH_TEMSEN", 'T', 1, " Nolu Port. Çek Karş.Kredi ", "24"},
    {"L", "4", false, 'A', "MK", 'T', 1, " Nolu Port. ", ""},
    {"L", "4", false, 'B', "P:MUH_PROSEN", 'T', 3, " Nolu Port.", ""},
    {"L", "5", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"L", "5", false, 'A', "CK", 'T', 2, " Nolu Port. ", ""},
    {"L", "5", false, 'A', "CK", 'M', 1, " Nolu Port. ", "M"},
    {"L", "5", false, 'B', "P:MUH_PROTESMAS", 'M', 3, " Nolu Port.", "M"},
    {"L", "6", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"L", "6", false, 'A', "B:MUH_TAHSEN", 'T', 1, " Nolu Port. ", "13"},
    {"L", "6", false, 'A', "B:MUH_TEMSEN", 'T', 1, " Nolu Port. Çek Karş.Kredi ", "24"},
    {"L", "7", false, 'A', "CK", 'T', 2, " Nolu Port. ", ""},
    {"L", "7", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"L", "7", false, 'A', "CK", 'M', 1, " Nolu Port. ", "M"},
    {"L", "7", false, 'B', "P:MUH_PROTESMAS", 'M', 3, " Nolu Port.", "M"},
    {"R", "0", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""},
    {"R", "0", false, 'A', "CK", 'T', 2, " Nolu Port. ", ""},
    {"R", "0", false, 'A', "CK", 'M', 1, " Nolu Port. ", "M"},
    {"R", "0", false, 'B', "P:MUH_PROTESMAS", 'M', 3, " Nolu Port.", "M"},
};

// One portfolio line with every account its rules may name. mk is its own code, ck its account
// card's code, kk its cash box's, and banka holds its bank account's columns. hesarTuru is that
// bank account's type, which the 13 and 24 conditions test.
struct Satir {
    double portfoy = 0, tutar = 0, masraf = 0;
    QString durum, mk, ck, kk, ad, hesarTuru, cariKod, bankaKod, hesapNo;
    QVariantMap banka;
    bool cariVar = false; // its account has a card
};

// QChar::toLatin1 gives 0 for a null or non-Latin-1 kind, and strchr would find the terminating
// zero for 0, so that case is refused first. An empty isTur in a rule matches any IS_TUR.
bool uyar(const Kural& k, QChar bTur, QChar isTur)
{
    const char tur = bTur.toLatin1();
    if (tur == 0 || !std::strchr(k.turler, tur))
        return false;
    return *k.isTur == 0 || isTur == QLatin1Char(*k.isTur);
}

} // namespace muhCekSenIc
using namespace muhCekSenIc;

namespace muhCekSenIc {

// The fault text of an account a rule uses, after the slip's own prefix.
QString kontrolMetni(const Kural& k, QChar bTur, QChar isTur, const Satir* s, const QString& cari,
                     const QString& hesapNo)
{
    const QString h = S(k.hesap);
    const QString port = s ? SayiMetni(s->portfoy) : QString();
    const QString portfoyde = S(" No.lu Portföyde ");
    const QString hatali = S("Muh.kodu Hatalı ya da Eksik");
    // For the operation kinds 4, 5, L and R the line's code is named as in the portfolio; other
    // kinds use the shorter wording.
    if (h == QLatin1String("MK"))
        return QStringLiteral("45LR").contains(bTur) ? port + portfoyde + hatali
                                                      : port + S(" No.lu Pr.de M.Kodu Eksik ya da Hatalı");
    if (h == QLatin1String("SK"))
        return cari + S(" Cari M.Kodu Eksik ya da Hatalı");
    if (h.startsWith(QLatin1String("SB:")))
        return cari + S("/") + hesapNo + S(" No.lu Bankanın M.Kodu Eksik ya da Hatalı");
    if (h == QLatin1String("CK"))
        return (s ? s->cariKod : QString()) + portfoyde + hatali;
    if (h == QLatin1String("KK"))
        return port + portfoyde + S("Kasa ") + hatali;
    if (h == QLatin1String("P:MUH_PROVIZMAS"))
        return port + portfoyde + S("Provizyon ") + hatali;
    if (h == QLatin1String("P:MUH_ELCEK"))
        return port + portfoyde + S("Eldeki Çekler ") + hatali;
    if (h.startsWith(QLatin1String("P:")))
        return port + portfoyde + S("Protesto ") + hatali;
    // A bank account's code: named by the account where the slip line chose it.
    const bool hesapli = (bTur == QLatin1Char('4') && (isTur == QLatin1Char('3') || isTur == QLatin1Char('6'))) ||
                         (bTur == QLatin1Char('L') && isTur == QLatin1Char('6'));
    // Only these kind pairs name the line's bank and account number. Any other B: spec, or a check
    // with no line, falls back to the portfolio wording.
    if (hesapli && s)
        return s->bankaKod + S("/") + s->hesapNo + S(" No.lu Banka ") + hatali;
    return port + portfoyde + S("Banka ") + hatali;
}

// The bulk run's own rules for slips paid or collected in cash.
const Kural kTahsilat[] = {{"4L", "1", false, 'B', "KK", 'T', 1, " Nolu Port. ", ""},
                           {"4L", "1", false, 'A', "MK", 'T', 1, " Nolu Port. ", ""}};
// Cash payment of own notes (kind R, IS_TUR 1) credits the cash box and debits the note's code.
// The cash rule is listed first, so bordroKur swaps the two checks to put the note's code first.
const Kural kOdeme[] = {{"R", "1", false, 'A', "KK", 'T', 1, " Nolu Port. ", ""},
                        {"R", "1", false, 'B', "MK", 'T', 1, " Nolu Port. ", ""}};

} // namespace muhCekSenIc

namespace muhCekSenIc {

// What a slip's voucher lines are made of: its head row and its portfolio lines.
struct Bordro {
    double no = 0;
    // sk is the code of the slip account's card. cari and hesapNo are the slip's B_CARIKOD and
    // B_HSPNO, which also serve as a bank code and account number.
    QString bTur, isTur, aciklama, sk, cari, hesapNo;
    QDate tarih;
    // toplam is TUTAR_T, the amount every once rule posts.
    double toplam = 0;
    QVariantMap sb; // the slip's own bank account's columns
    QList<Satir> satirlar;
};

// The voucher lines and code checks of one slip by the rules of its kind.
CekSenBordrosu bordroKur(const Bordro& o, const QVariantMap& p, QChar gecis)
{
    CekSenBordrosu b;
    b.bulundu = true;
    b.no = o.no;
    b.bTur = o.bTur;
    b.isTur = o.isTur;
    b.tarih = o.tarih;
    const QChar bTur = b.bTur.isEmpty() ? QChar() : b.bTur.at(0), isTur = b.isTur.isEmpty() ? QChar() : b.isTur.at(0);
    const QString& not_ = o.aciklama;
    const QString& sk = o.sk;
    const QString& cari = o.cari;
    const QString& hesapNo = o.hesapNo;
    const double toplam = o.toplam;
    const QVariantMap& sb = o.sb;
    const bool odeme = gecis == QLatin1Char('E');
    // Every line's text starts with this prefix. A payment pass ('E') names a note here instead of
    // the kind's operation name.
    const QString H = SayiMetni(o.no) + (odeme ? S(" Ref Senet Bor ") : S(" Ref ") + CekSenIslemAdi(b.bTur, b.isTur) + S(" Bor "));
    b.aciklama = H;
    // A slip with an empty kind still counts as found and gets its text, but no lines or checks.
    if (bTur.isNull())
        return b;
    // Operation kinds post only lines whose account exists.
    const bool islem = QStringLiteral("45LR").contains(bTur);
    // For these kinds, lines with no CARI row are dropped, so they post nothing and raise no
    // check.
    QList<Satir> satirlar;
    for (const Satir& s : o.satirlar)
        if (!islem || s.cariVar)
            satirlar << s;

    // Resolves a rule's account spec. A per-line spec on a once rule gives an empty code, and
    // whatever is left after the other specs is a P: column of PARAFAT.
    const auto hesap = [&](const Kural& k, const Satir* s) -> QString {
        const QString h = S(k.hesap);
        if (h == QLatin1String("MK"))
            return s ? s->mk : QString();
        if (h == QLatin1String("CK"))
            return s ? s->ck : QString();
        if (h == QLatin1String("KK"))
            return s ? s->kk : QString();
        if (h == QLatin1String("SK"))
            return sk;
        if (h.startsWith(QLatin1String("SB:")))
            return sb.value(h.mid(3)).toString();
        if (h.startsWith(QLatin1String("B:")))
            return s ? s->banka.value(h.mid(2)).toString() : QString();
        return p.value(h.mid(2)).toString();
    };
    const auto metin = [&](const Kural& k, const Satir* s) {
        // Operation kinds show the portfolio number through SayiMetni, and the others as a rounded
        // whole number, e.g. 15.0 gives 15.
        const QString P = s ? (islem ? SayiMetni(s->portfoy) : QString::number(qRound64(s->portfoy))) : QString();
        // A once rule uses the last kept line's name, or none when no line was kept.
        const QString ad = s ? s->ad : (satirlar.isEmpty() ? QString() : satirlar.last().ad);
        switch (k.bicim) {
        case 1: return H + P + S(k.ayrac) + ad + S(" ") + not_;
        case 2: return H + P + S(k.ayrac) + not_;
        case 3: return H + P + S(k.ayrac);
        case 4: return H + not_;
        default: return H + ad + S(" ") + not_;
        }
    };
    // An empty condition holds for every line. 'T' needs SON_DURUMU to be T, and 13 and 24 test
    // the line's bank account type.
    const auto gecerli = [](const Kural& k, const Satir& s) {
        const QString c = S(k.kosul);
        if (c == QLatin1String("M"))
            return s.masraf > 0;
        if (c == QLatin1String("T"))
            return s.durum == QLatin1String("T");
        if (c == QLatin1String("13"))
            return s.hesarTuru == QLatin1String("1") || s.hesarTuru == QLatin1String("3");
        if (c == QLatin1String("24"))
            return s.hesarTuru == QLatin1String("2") || s.hesarTuru == QLatin1String("4");
        return true;
    };
    const auto ekle = [&](const Kural& k, const Satir* s) {
        const QString kod = hesap(k, s);
        // Once rules take the slip total whatever their amount letter. Per-line rules take the
        // expense for 'M' and the line amount otherwise, and a zero amount still adds a line.
        b.satirlar << CekSenSatiri{kod, s ? (k.tutar == 'M' ? s->masraf : s->tutar) : toplam, QLatin1Char(k.taraf),
                                   metin(k, s)};
        const CekSenKontrolu kontrol{kod, kontrolMetni(k, bTur, isTur, s, cari, hesapNo)};
        // A check with the same code and the same text as an earlier one is kept only once.
        if (!b.kontroller.contains(kontrol))
            b.kontroller << kontrol;
    };
    // The rule set is fixed per pass, so slips in pass 'C' or 'E' get only the two cash rules of
    // that pass.
    const auto kurallar = [&]() -> QList<Kural> {
        if (gecis == QLatin1Char('C'))
            return {std::begin(kTahsilat), std::end(kTahsilat)};
        if (odeme)
            return {std::begin(kOdeme), std::end(kOdeme)};
        return {std::begin(kKurallar), std::end(kKurallar)};
    }();
    for (const Satir& s : satirlar) {
        const qsizetype ilkKontrol = b.kontroller.size();
        for (const Kural& k : kurallar)
            if (!k.bir && uyar(k, bTur, isTur) && gecerli(k, s))
                ekle(k, &s);
        // A portfolio cheque collected in cash and an own note paid in cash
        // are checked by the paper's own code first.
        const bool kagitOnce = (gecis == QLatin1Char('C') && bTur == QLatin1Char('4')) || gecis == QLatin1Char('E');
        // Only when this line added exactly two new checks: kTahsilat and kOdeme list the cash
        // rule first, so its check is moved behind the paper's. Kind 4 in pass C then lists MK's
        // check before KK's, while kind L in pass C keeps the cash check first.
        if (kagitOnce && b.kontroller.size() - ilkKontrol == 2)
            b.kontroller.swapItemsAt(ilkKontrol, ilkKontrol + 1);
    }
    // Once rules run after every line, so the slip-total line comes last.
    for (const Kural& k : kurallar)
        if (k.bir && uyar(k, bTur, isTur))
            ekle(k, nullptr);
    return b;
}


} // namespace muhCekSenIc

// Both statements pick slips by the same subquery and binds, so the caller's condition must name
// CSBORDRO as B. Slips come out ordered by date and then number, each with its lines in portfolio
// order.
QList<CekSenBordrosu> CekSenBordrolariOku(const Db& db, const QString& kosul, const QVariantMap& binds, QChar gecis)
{
    // The slips are those of CSBORDRO B the condition picks.
    const QString secilen = S("(SELECT B.BORDRONO FROM CSBORDRO B WHERE %1)").arg(kosul);
    QList<Bordro> bordrolar;
    {
        // The slip's account comes from CARI by B_CARIKOD. Its own bank account comes from
        // BANKAYR, matched by that same B_CARIKOD as bank code together with B_HSPNO.
        Query bas(db, S("SELECT H.BORDRONO, H.B_TUR, H.IS_TUR, H.B_CARIKOD, H.B_HSPNO, H.BORDROTRH, H.TUTAR_T, "
                        "H.ACIKLAMA, C.MUH_KOD AS SK, B.MUH_TAKCEK, B.MUH_TEMCEK, B.MUH_TAHSEN, B.MUH_TEMSEN "
                        "FROM CSBORDRO H LEFT JOIN CARI C ON C.CARI_KOD=H.B_CARIKOD "
                        "LEFT JOIN BANKAYR B ON B.BANKA_KOD=H.B_CARIKOD AND B.HESAP_NO=H.B_HSPNO "
                        "WHERE H.BORDRONO IN %1 ORDER BY H.BORDROTRH, H.BORDRONO")
                          .arg(secilen));
        bas.bindAll(binds).exec();
        while (bas.next()) {
            Bordro o;
            o.no = HucreSayisi(bas, QStringLiteral("BORDRONO"));
            o.bTur = HucreMetni(bas, QStringLiteral("B_TUR"));
            o.isTur = HucreMetni(bas, QStringLiteral("IS_TUR"));
            o.tarih = bas.date(S("BORDROTRH"));
            o.aciklama = HucreMetni(bas, QStringLiteral("ACIKLAMA"));
            o.sk = HucreMetni(bas, QStringLiteral("SK")).trimmed();
            o.cari = HucreMetni(bas, QStringLiteral("B_CARIKOD"));
            o.hesapNo = HucreMetni(bas, QStringLiteral("B_HSPNO"));
            o.toplam = HucreSayisi(bas, QStringLiteral("TUTAR_T"));
            for (const char* c : {"MUH_TAKCEK", "MUH_TEMCEK", "MUH_TAHSEN", "MUH_TEMSEN"})
                o.sb.insert(S(c), HucreMetni(bas, QLatin1String(c)).trimmed());
            bordrolar << o;
        }
    }
    // With no slip picked, the line query is not run.
    if (bordrolar.isEmpty())
        return {};
    // Lines find their slip by the slip number rounded to a whole number, since the numbers are
    // read as doubles.
    QHash<qint64, qsizetype> yer;
    for (qsizetype i = 0; i < bordrolar.size(); ++i)
        yer.insert(qRound64(bordrolar.at(i).no), i);

    QVariantMap p;
    // Without a PARAFAT table, p stays empty and every P: account resolves to an empty code.
    if (db.dialect().tableExists(db, S("PARAFAT"))) {
        Query q(db, S("SELECT MUH_ELCEK, MUH_PROVIZMAS, MUH_PROSEN, MUH_PROTESMAS FROM PARAFAT"));
        q.exec();
        if (q.next())
            for (const char* c : {"MUH_ELCEK", "MUH_PROVIZMAS", "MUH_PROSEN", "MUH_PROTESMAS"})
                p.insert(S(c), HucreMetni(q, QLatin1String(c)).trimmed());
    }
    Query q(db, S("SELECT A.BORDRONO, A.PORTFOYNO, A.TUTAR, A.MASRAF, A.SON_DURUMU, A.MUH_KOD, A.CARIKOD, A.BANK_KOD, "
                  "A.HESAP_NO, C.CARI_KOD AS CARI_VAR, C.MUH_KOD AS CK, C.FIRMA_ADI, K.MUH_KOD AS KK, B.HESAR_TURU, "
                  "B.MUH_CHES, B.MUH_TAKCEK, B.MUH_TEMCEK, B.MUH_TAHSEN, B.MUH_TEMSEN, B.MUH_SENKRED FROM CSBORAYR A "
                  "LEFT JOIN CARI C ON C.CARI_KOD=A.CARIKOD LEFT JOIN KASA K ON K.KASAKOD=A.KASAKOD "
                  "LEFT JOIN BANKAYR B ON B.BANKA_KOD=A.BANK_KOD AND B.HESAP_NO=A.HESAP_NO "
                  "WHERE A.BORDRONO IN %1 ORDER BY A.BORDRONO, A.PORTFOYNO")
                    .arg(secilen));
    q.bindAll(binds).exec();
    while (q.next()) {
        // A line whose slip is not in the head list is skipped.
        const auto it = yer.constFind(qRound64(HucreSayisi(q, QStringLiteral("BORDRONO"))));
        if (it == yer.cend())
            continue;
        Satir s;
        s.portfoy = HucreSayisi(q, QStringLiteral("PORTFOYNO"));
        s.tutar = HucreSayisi(q, QStringLiteral("TUTAR"));
        s.masraf = HucreSayisi(q, QStringLiteral("MASRAF"));
        s.durum = HucreMetni(q, QStringLiteral("SON_DURUMU"));
        s.mk = HucreMetni(q, QStringLiteral("MUH_KOD")).trimmed();
        s.ck = HucreMetni(q, QStringLiteral("CK")).trimmed();
        s.kk = HucreMetni(q, QStringLiteral("KK")).trimmed();
        s.ad = HucreMetni(q, QStringLiteral("FIRMA_ADI"));
        s.hesarTuru = HucreMetni(q, QStringLiteral("HESAR_TURU"));
        s.cariKod = HucreMetni(q, QStringLiteral("CARIKOD"));
        s.bankaKod = HucreMetni(q, QStringLiteral("BANK_KOD"));
        s.hesapNo = HucreMetni(q, QStringLiteral("HESAP_NO"));
        s.cariVar = !q.isNull(S("CARI_VAR"));
        for (const char* c : {"MUH_CHES", "MUH_TAKCEK", "MUH_TEMCEK", "MUH_TAHSEN", "MUH_TEMSEN", "MUH_SENKRED"})
            s.banka.insert(S(c), HucreMetni(q, QLatin1String(c)).trimmed());
        bordrolar[*it].satirlar << s;
    }
    q.finish();
    QList<CekSenBordrosu> out;
    for (const Bordro& o : std::as_const(bordrolar))
        out << bordroKur(o, p, gecis);
    return out;
}

CekSenBordrosu CekSenBordrosuOku(const Db& db, double no, QChar gecis)
{
    // One slip is read as a bulk read with a single-number condition. When no slip is read, a
    // default CekSenBordrosu is returned.
    const QList<CekSenBordrosu> l = CekSenBordrolariOku(db, S("B.BORDRONO=:N"), {{S("N"), no}}, gecis);
    return l.isEmpty() ? CekSenBordrosu{} : l.first();
}

MuhHazirlik MuhCekSenKayit(const SessionContext&, const Db& db, double no)
{
    MuhHazirlik h(QLatin1Char('E'), false, no);
    h.kaynak = *KaynakBelgesi(QLatin1Char('E'));
    const CekSenBordrosu b = CekSenBordrosuOku(db, no);
    // When the slip is not read, h goes back with bulundu unset and nothing posted.
    if (!b.bulundu)
        return h;
    h.bulundu = true;
    const QChar bTur = b.bTur.isEmpty() ? QChar() : b.bTur.at(0);
    auto& fis = h.olusturucu.fis;
    fis.TARIH = b.tarih;
    fis.TUR = QLatin1Char('M');
    // The document number is the slip number rounded to a whole number.
    fis.BELGENO = QString::number(qRound64(no));
    // Kinds 0 to 5 post as document type CK, and 6 to 9, L and R as SN. Any other kind leaves
    // BELGE_TUR as constructed.
    if (QStringLiteral("012345").contains(bTur) && !bTur.isNull())
        fis.BELGE_TUR = S("CK");
    else if (QStringLiteral("6789LR").contains(bTur) && !bTur.isNull())
        fis.BELGE_TUR = S("SN");
    fis.ACIKLAMA = b.aciklama;
    h.olusturucu.setKaynak(SayiMetni(no) + QStringLiteral(" No.lu Ç/S Bordrosu"));
    // Lines post in the order bordroKur built them, with their own sides and texts.
    for (const CekSenSatiri& s : b.satirlar)
        h.olusturucu.AyrHesapGir(s.kod, s.tutar, s.taraf, s.metin);
    return h;
}

} // namespace tornaly::accounting
