/*
 * Keeps the portfolio of cheques and notes (CSKART cards) and the slips that move them (CSBORDRO
 * heads with CSBORAYR lines), together with the account, bank and cash-box rows a slip mirrors.
 * Reading functions build CSBordro and CSKartBilgisi values from the tables. CSBordroKaydet
 * retries CSBordroYaz, which checks the slip, numbers and locks it, puts back papers taken off,
 * writes each line's card, then the head, the lines and their mirrors, and re-posts the voucher in
 * one transaction. CSBordroSil undoes a slip card by card, and opening cards (B_TUR 'D', slip
 * number 0) have their own save, edit and delete.
 */
#include "accounts/portfolio/CekSenet.h"
#include "services/KurBul.h"

#include "accounts/bank/BankaHrk.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "company/Kilit.h"
#include "db/KayitSurumu.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "guard/SatirKontrol.h"
#include "messages/Messages.h"
#include "services/BelgeKilidi.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "db/NullIfEmpty.h"

#include <algorithm>
#include <cmath>

namespace tornaly::accounts {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace csIc {

// Gives a null QChar for an empty string, so callers test single-letter codes with isNull();
// ilk("") is null, ilk("PX") is 'P'.
QChar ilk(const QString& s) { return s.isEmpty() ? QChar() : s.at(0); }

// A null QVariant typed as QDateTime, so a bound parameter goes to the database as a typed NULL
// rather than an untyped one.
QVariant bosTarih() { return QVariant(QMetaType(QMetaType::QDateTime)); }
// An invalid date is written as that typed NULL; a valid one becomes the start of its day.
QVariant tarihDegeri(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : bosTarih(); }

// The card columns in one fixed order. kartOku, kartDegerListesi, kartKolonlari and the INSERT and
// UPDATE built from them all follow this list, so a column added here must be added to each of
// them.
const QString kKartKolonlari = QStringLiteral(
    "PORTFOYNO, CS_TIP, SAHIP, CARIKOD, BORCLUSU, SERI_NO, KESIDEYER, VADETARIH, TANZIMTARIH, TARIH, BANKA_KOD, "
    "BANKA_ADI, HESAP_NO, MUHABIR, TUTAR, TUTAR_USD, TUTAR_DOVIZ, DOVIZ_KOD, BA_DVZ, PARA_BAZ, TL_KURDEGER, "
    "TL_USDEGER, PUL, KEFIL_1, KEFIL_2, MUH_KOD, SON_DURUMU, B_TUR, BORDRONO, CIRO_CKOD, TEMTAHSP_NO");

// Copies one result row into a card by column name; the query must select every column of
// kKartKolonlari, BORDRONO and B_TUR included.
CSKartBilgisi kartOku(const Query& q)
{
    CSKartBilgisi k;
    k.PORTFOYNO = q.num(S("PORTFOYNO"));
    k.CS_TIP = q.str(S("CS_TIP"));
    k.SAHIP = q.str(S("SAHIP"));
    k.CARIKOD = q.str(S("CARIKOD"));
    k.BORCLUSU = q.str(S("BORCLUSU"));
    k.SERI_NO = q.str(S("SERI_NO"));
    k.KESIDEYER = q.str(S("KESIDEYER"));
    k.VADETARIH = q.date(S("VADETARIH"));
    k.TANZIMTARIH = q.date(S("TANZIMTARIH"));
    k.TARIH = q.date(S("TARIH"));
    k.BANKA_KOD = q.str(S("BANKA_KOD"));
    k.BANKA_ADI = q.str(S("BANKA_ADI"));
    k.HESAP_NO = q.str(S("HESAP_NO"));
    k.MUHABIR = q.str(S("MUHABIR"));
    k.TUTAR = q.num(S("TUTAR"));
    k.TUTAR_USD = q.num(S("TUTAR_USD"));
    k.TUTAR_DOVIZ = q.num(S("TUTAR_DOVIZ"));
    k.DOVIZ_KOD = q.str(S("DOVIZ_KOD"));
    k.BA_DVZ = q.str(S("BA_DVZ"));
    k.PARA_BAZ = q.str(S("PARA_BAZ"));
    k.TL_KURDEGER = q.num(S("TL_KURDEGER"));
    k.TL_USDEGER = q.num(S("TL_USDEGER"));
    k.PUL = q.num(S("PUL"));
    k.KEFIL_1 = q.str(S("KEFIL_1"));
    k.KEFIL_2 = q.str(S("KEFIL_2"));
    k.MUH_KOD = q.str(S("MUH_KOD"));
    k.SON_DURUMU = q.str(S("SON_DURUMU"));
    k.B_TUR = q.str(S("B_TUR"));
    k.BORDRONO = q.num(S("BORDRONO"));
    k.CIRO_CKOD = q.str(S("CIRO_CKOD"));
    k.TEMTAHSP_NO = q.str(S("TEMTAHSP_NO"));
    return k;
}

const QStringList& kartKolonlari()
{
    // Split once on ", " and kept for the life of the program; the split depends on that exact
    // separator in kKartKolonlari.
    static const QStringList l = kKartKolonlari.split(S(", "));
    return l;
}

// A card's values in the order of kKartKolonlari.
QVariantList kartDegerListesi(const CSKartBilgisi& k)
{
    // Empty strings become NULL through NullIfEmpty and invalid dates through tarihDegeri; numbers
    // go as they are, so a zero amount is stored as zero, not NULL.
    return {k.PORTFOYNO,
            k.CS_TIP,
            k.SAHIP,
            NullIfEmpty(k.CARIKOD),
            NullIfEmpty(k.BORCLUSU),
            NullIfEmpty(k.SERI_NO),
            NullIfEmpty(k.KESIDEYER),
            tarihDegeri(k.VADETARIH),
            tarihDegeri(k.TANZIMTARIH),
            tarihDegeri(k.TARIH),
            NullIfEmpty(k.BANKA_KOD),
            NullIfEmpty(k.BANKA_ADI),
            NullIfEmpty(k.HESAP_NO),
            NullIfEmpty(k.MUHABIR),
            k.TUTAR,
            k.TUTAR_USD,
            k.TUTAR_DOVIZ,
            NullIfEmpty(k.DOVIZ_KOD),
            NullIfEmpty(k.BA_DVZ),
            NullIfEmpty(k.PARA_BAZ),
            k.TL_KURDEGER,
            k.TL_USDEGER,
            k.PUL,
            NullIfEmpty(k.KEFIL_1),
            NullIfEmpty(k.KEFIL_2),
            NullIfEmpty(k.MUH_KOD),
            NullIfEmpty(k.SON_DURUMU),
            NullIfEmpty(k.B_TUR),
            k.BORDRONO,
            NullIfEmpty(k.CIRO_CKOD),
            NullIfEmpty(k.TEMTAHSP_NO)};
}

// Pairs names and values by index, which needs kartDegerListesi and kartKolonlari() to be the same
// length; both hold 31 entries, so every column gets a key.
QVariantMap kartDegerleri(const CSKartBilgisi& k)
{
    const QVariantList v = kartDegerListesi(k);
    QVariantMap m;
    for (int i = 0; i < kartKolonlari().size(); ++i)
        m.insert(kartKolonlari().at(i), v.at(i));
    return m;
}

// Many rows of one table through one kept INSERT: a row binds the values in
// the order of the columns and goes without waiting for its answer, so a slip
// of many papers neither builds nor looks up its statements row by row.
class SatirEkleyici {
public:
    // The INSERT is built once from the table and column list, and the same Query serves every
    // row.
    SatirEkleyici(const Db& db, const QString& tablo, const QStringList& kolonlar) : m_q(db, InsertSql(tablo, kolonlar))
    {
    }
    // Binds at the next position; callers must give exactly one value per column, in the order
    // given to the constructor, since the count is not checked.
    SatirEkleyici& value(const QVariant& v)
    {
        m_q.bindAt(m_i++, v);
        return *this;
    }
    // Queues the row with execLater and resets the position so the next row binds from 0 again.
    void endRow()
    {
        m_q.execLater();
        m_i = 0;
    }

private:
    Query m_q;
    // Position of the next value within the row being built.
    int m_i = 0;
};

// A writer for CSKART whose columns are kartKolonlari(), the order kartDegerListesi yields.
SatirEkleyici kartYazici(const Db& db) { return SatirEkleyici(db, S("CSKART"), kartKolonlari()); }

// Adds one card on a shared writer, so several new papers of a slip go through one INSERT.
void kartEkle(SatirEkleyici& ins, const CSKartBilgisi& k)
{
    for (const QVariant& v : kartDegerListesi(k))
        ins.value(v);
    ins.endRow();
}

// A single-card insert with its own writer, used by the opening-card save.
void kartEkle(const Db& db, const CSKartBilgisi& k)
{
    SatirEkleyici ins = kartYazici(db);
    kartEkle(ins, k);
}

// The descriptive columns a slip's own new paper may change on a later save.
// Given the card as the slip read it and as it is stored now, a column the
// slip left as read keeps what is stored (a correction made through the card
// meanwhile); the columns the slip sets itself are always written.
void kartGuncelle(const Db& db, const CSKartBilgisi& k, const CSKartBilgisi* okunan = nullptr,
                  const CSKartBilgisi* kayitli = nullptr)
{
    // Columns the slip itself decides; these keep the slip's values even when they equal what the
    // slip read.
    static const QStringList slipinKi = {S("PORTFOYNO"), S("CS_TIP"),   S("SAHIP"),     S("CARIKOD"),    S("TARIH"),
                                         S("SON_DURUMU"), S("BORDRONO"), S("CIRO_CKOD"), S("TEMTAHSP_NO")};
    QVariantMap degerler = kartDegerleri(k);
    // The merge runs only when both the read and the stored card are given; otherwise every column
    // is written from `k`. Example: the slip read BANKA_ADI "A" and the card was changed to "B"
    // since; the slip still holding "A" writes "B", a slip that typed "C" writes "C".
    if (okunan && kayitli) {
        const QVariantMap once = kartDegerleri(*okunan), simdi = kartDegerleri(*kayitli);
        for (auto it = degerler.begin(); it != degerler.end(); ++it)
            if (!slipinKi.contains(it.key()) && it.value() == once.value(it.key()))
                it.value() = simdi.value(it.key());
    }
    // Every column but the key goes into the SET list, bound by name from `degerler`.
    QStringList set;
    for (const QString& c : kKartKolonlari.split(S(", ")))
        if (c != QLatin1String("PORTFOYNO"))
            set << c + S("=:") + c;
    // Queued with execLater like the other writes of a save.
    db.execLater(S("UPDATE CSKART SET ") + set.join(S(", ")) + S(" WHERE PORTFOYNO=:PORTFOYNO"), degerler);
}

// Default ledger codes and the default cash box, as stored in PARAFAT.
struct Parametreler {
    QString MUH_ELCEK, MUH_KESCEK, MUH_ELSEN, MUH_BORCSEN, MUH_PROSEN, MUH_KRSCEK, MUH_TAHCEK, DEF_KASA;
};

// Returns empty codes when PARAFAT is missing or has no row; only the first row is read.
Parametreler parametreler(const Db& db)
{
    Parametreler p;
    if (!db.dialect().tableExists(db, S("PARAFAT")))
        return p;
    Query q(db, S("SELECT MUH_ELCEK, MUH_KESCEK, MUH_ELSEN, MUH_BORCSEN, MUH_PROSEN, MUH_KRSCEK, MUH_TAHCEK, "
                  "DEF_KASA FROM PARAFAT"));
    q.exec();
    if (q.next()) {
        p.MUH_ELCEK = q.str(S("MUH_ELCEK"));
        p.MUH_KESCEK = q.str(S("MUH_KESCEK"));
        p.MUH_ELSEN = q.str(S("MUH_ELSEN"));
        p.MUH_BORCSEN = q.str(S("MUH_BORCSEN"));
        p.MUH_PROSEN = q.str(S("MUH_PROSEN"));
        p.MUH_KRSCEK = q.str(S("MUH_KRSCEK"));
        p.MUH_TAHCEK = q.str(S("MUH_TAHCEK"));
        p.DEF_KASA = q.str(S("DEF_KASA"));
    }
    return p;
}

// Looks up the movement rules for the slip's kind and operation; an unknown pair refuses the save
// with IslemReddi.
CSGecis gecisi(const CSBordro& b)
{
    const auto g = CSGecisBul(b.B_TUR, b.IS_TUR);
    if (!g)
        throw IslemReddi(S("Bordro türü tanınmıyor."));
    return *g;
}

// The paper's other lines, newest first.
QList<CSHareket> digerSatirlar(const Db& db, double portfoyNo, double bordroNo)
{
    // Filters CSHareketleri by slip number, so the order it gives (dated lines newest first, the
    // opening line last) carries over.
    QList<CSHareket> l;
    for (const CSHareket& h : CSHareketleri(db, portfoyNo))
        if (h.BORDRONO != bordroNo)
            l << h;
    return l;
}

QList<CSDigerSatir> digerleri(const QList<CSHareket>& l)
{
    QList<CSDigerSatir> d;
    for (const CSHareket& h : l)
        d << CSDigerSatir{h.B_TUR == QLatin1Char('D') ? QDate() : h.TARIH, h.BORDRONO};
    return d;
}

// True when the line comes after the slip: a later date, or the same date with a higher slip
// number. With slip 12 on 5 March, a line of slip 15 on 5 March or of slip 9 on 6 March is later;
// slip 15 on 4 March is not. Opening and undated lines never count as later.
bool dahaYeni(const CSHareket& h, const QDate& tarih, double bordroNo)
{
    if (h.B_TUR == QLatin1Char('D') || !h.TARIH.isValid())
        return false;
    return h.TARIH > tarih || (h.TARIH == tarih && h.BORDRONO > bordroNo);
}

// A later slip (not the opening line) holds the paper: it decides the card's status.
bool sonrakiBordroTutar(const QList<CSHareket>& diger, double bordroNo)
{
    // Only the first, newest line is looked at, so the list must come ordered as digerSatirlar
    // gives it; with slip 10 and the newest other line from slip 20, this is true.
    return !diger.isEmpty() && diger.first().BORDRONO > bordroNo && diger.first().B_TUR != QLatin1Char('D');
}

std::optional<CSKartBilgisi> kartKilitle(const Db& db, double portfoyNo)
{
    // The same read as CSKartOku with the dialect's row-lock suffix, so the card row is held for
    // the rest of the transaction.
    Query q(db, S("SELECT ") + kKartKolonlari + S(" FROM CSKART WHERE PORTFOYNO=:P") + db.dialect().rowLockSuffix());
    q.bind(S("P"), portfoyNo).exec();
    if (!q.next())
        return std::nullopt;
    return kartOku(q);
}

// Declared ahead because cariAynalariniSil, defined before it, uses it.
int cariSatirSayisi(const CSSatir& s);

// The slip's account rows (the first of a paper, the second for its expense)
// other than those of `kalanlar`, which its save changes in place.
void cariAynalariniSil(const Db& db, const CSGecis& g, double bordroNo, const QList<CSSatir>& kalanlar)
{
    QVariantMap b{{S("R"), bordroNo}, {S("T"), QString(g.cari->crhrkTur)}};
    // PORTFOYNO>0 keeps the deletion to rows tied to a paper.
    QString kosul = S("REF_NO=:R AND PORTFOYNO>0 AND CRHRK_TUR=:T");
    QStringList kalan;
    for (int i = 0; i < kalanlar.size(); ++i) {
        // Each kept paper spares its rows up to its present row count. Papers 101 with an expense
        // and 102 without give NOT ((PORTFOYNO=:P0 AND SIRANO<=:S0) OR (PORTFOYNO=:P1 AND
        // SIRANO<=:S1)) with S0=2 and S1=1, so an expense row left over for 102 is deleted.
        kalan << S("(PORTFOYNO=:P%1 AND SIRANO<=:S%1)").arg(i);
        b.insert(S("P%1").arg(i), kalanlar.at(i).kart.PORTFOYNO);
        b.insert(S("S%1").arg(i), cariSatirSayisi(kalanlar.at(i)));
    }
    // With no kept papers the condition is not extended and every row of this kind for the slip
    // goes.
    if (!kalan.isEmpty())
        kosul += S(" AND NOT (") + kalan.join(S(" OR ")) + QLatin1Char(')');
    CariHrkSatirlariniSil(db, kosul, b);
}

// Removes the mirror rows the slip wrote, by its own kinds only; the account
// rows of the papers in `kalanlar` stay, to be changed in place.
void aynalariSil(const Db& db, const CSGecis& g, double bordroNo, const QList<CSSatir>& kalanlar = {})
{
    const QVariantMap b{{S("R"), bordroNo}};
    if (g.cari)
        cariAynalariniSil(db, g, bordroNo, kalanlar);
    // Bank rows match on CS_TIP and the kind's TIP as well, so rows of other kinds with the same
    // REF_NO stay.
    if (g.banka)
        db.execLater(S("DELETE FROM BANKHRKA WHERE REF_NO=:R AND PORTFOYNO>0 AND CS_TIP=:C AND TIP=:T"),
                {{S("R"), bordroNo}, {S("C"), QString(g.csTip)}, {S("T"), QString(g.banka->tip)}});
    // Cash rows are all deleted for the slip; kasaAynaYaz writes them again from the stored lines.
    if (!g.kasaTip.isNull())
        db.execLater(S("DELETE FROM KASAHRKT WHERE HRKNO=:R AND REF_TIP='E'"), b);
}

// Rounds to a whole number for texts: 1234.6 gives "1235".
QString noMetni(double no) { return QString::number(qRound64(no)); }

// The ledger rows of a line: one, and one more for its expense. The numbers
// come from the block the slip took (`cariNo`, `bankaNo`, moved past the rows).
int cariSatirSayisi(const CSSatir& s) { return s.MASRAF > 0 ? 2 : 1; }
// Kind 'V' writes two bank rows per paper in bankaAynaYaz and every other kind one; the two must
// agree or the number block runs short.
int bankaSatirSayisi(const CSGecis& g) { return g.banka->tip == QLatin1Char('V') ? 2 : 1; }

// The rates of the slip's ledger rows, asked once per currency and rate pair
// (the ledger writer would read the day's rates again for every row alike).
struct SatirKurlariBellegi {
    // One cached answer, keyed by currency, both rates and the date.
    struct Kayit {
        QString doviz;
        double kur, usd;
        QDate tarih;
        SatirKurlari kurlar;
    };
    QList<Kayit> bilinen; // a slip has a few currencies and rates, not many
    // An empty currency is keyed as the local one, so such a row and one naming the local currency
    // share an entry; rates are compared with == exactly.
    SatirKurlari oku(const SessionContext& ctx, const Db& db, const CariHrkYazDegerleri& d)
    {
        const QString doviz = d.DOVIZ_KODU.trimmed().isEmpty() ? ctx.YerelPara : d.DOVIZ_KODU.trimmed();
        const double kur = d.TL_KURDEGER.toDouble(), usd = d.TL_USDEGER.toDouble();
        for (const Kayit& k : bilinen)
            if (k.kur == kur && k.usd == usd && k.tarih == d.TARIH && k.doviz == doviz)
                return k.kurlar;
        // A miss asks SatirKurlariBelirle once and appends the answer for later rows.
        bilinen << Kayit{doviz, kur, usd, d.TARIH, SatirKurlariniBelirle(ctx, db, doviz, kur, usd, d.TARIH)};
        return bilinen.last().kurlar;
    }
};

// Writes the account row of one line and, when MASRAF>0, a second row for the expense; each takes
// the next number from `cariNo`. With cariNo 500 a line with an expense writes 500 and 501 and
// leaves 502 for the next line.
void cariAynaYaz(const SessionContext& ctx, const Db& db, const CSGecis& g, const CSBordro& b, const CSSatir& s,
                 double& cariNo, SatirKurlariBellegi& kurlar, CariHrkYazici& cariHrk, bool yeniBordro)
{
    const CSCariAyna& a = *g.cari;
    CariHrkYazDegerleri d;
    d.CARI_KOD = s.CARIKOD;
    d.CRHRK_TUR = a.crhrkTur;
    d.REF_NO = b.BORDRONO;
    d.TARIH = b.BORDROTRH;
    d.VADE_TRH = tarihDegeri(s.kart.VADETARIH);
    d.PARA_BAZ = s.kart.PARA_BAZ;
    d.DOVIZ_KODU = s.kart.DOVIZ_KOD;
    d.TL_KURDEGER = s.kart.TL_KURDEGER;
    d.TL_USDEGER = s.kart.TL_USDEGER;
    // Read after currency and rates are set on `d`, since the cache is keyed on them.
    d.kurlar = kurlar.oku(ctx, db, d);
    d.eskilerSilindi = yeniBordro; // a new slip has no row to change
    // The document number holds at most the first ten characters of the serial number.
    d.BELGE_NO = NullIfEmpty(s.kart.SERI_NO.left(10));
    d.ACIKLAMA = noMetni(b.BORDRONO) + a.metin;
    d.PORTFOYNO1 = s.kart.PORTFOYNO;
    d.SIRANO = 1;
    // The kind's side decides whether the amounts go to debit or credit.
    const bool borc = a.taraf == QLatin1Char('B');
    (borc ? d.BORC : d.ALACAK) = s.kart.TUTAR;
    (borc ? d.BORC_DVZ : d.ALACAK_DVZ) = s.kart.TUTAR_DOVIZ;
    d.CARI_NO = cariNo++;
    cariHrk.yaz(d);
    if (s.MASRAF > 0) {
        // The expense row starts as a copy of the paper row, then drops the document number and
        // all amounts so only the expense stays, on the same side, in local currency at rate 1.
        CariHrkYazDegerleri m = d;
        m.BELGE_NO = QVariant();
        m.ACIKLAMA = d.ACIKLAMA.toString() + S(" Masraf");
        m.PARA_BAZ = S("T");
        m.DOVIZ_KODU = ctx.YerelPara;
        m.TL_KURDEGER = 1;
        m.kurlar = kurlar.oku(ctx, db, m);
        m.BORC = m.ALACAK = m.BORC_DVZ = m.ALACAK_DVZ = QVariant();
        (borc ? m.BORC : m.ALACAK) = s.MASRAF;
        m.SIRANO = 2;
        m.CARI_NO = cariNo++;
        cariHrk.yaz(m);
    }
}

// One bank row for most kinds; kind 'V' writes a credit and a debit row. Each row takes the next
// number from `bankaNo`.
void bankaAynaYaz(const Db& db, const CSGecis& g, const CSBordro& b, const CSSatir& s, QChar kartDurumu,
                  double& bankaNo)
{
    const CSBankaAyna& a = *g.banka;
    BankaHrkaSatiri r;
    r.SIRANO = 1;
    r.TARIH = b.BORDROTRH;
    r.TIP = QString(a.tip);
    r.BANKA_KOD = s.BANK_KOD;
    r.HESAP_NO = s.HESAP_NO;
    r.DOVIZ_KODU = s.kart.DOVIZ_KOD;
    // A card without PARA_BAZ is written with 'T'.
    r.PARA_BAZ = ilk(s.kart.PARA_BAZ).isNull() ? QLatin1Char('T') : ilk(s.kart.PARA_BAZ);
    r.TL_KURDEGER = s.kart.TL_KURDEGER;
    r.TL_USDEGER = s.kart.TL_USDEGER;
    r.REF_NO = b.BORDRONO;
    r.PORTFOYNO = s.kart.PORTFOYNO;
    r.CS_TIP = QString(g.csTip);
    r.BELGE_NO = s.kart.SERI_NO.left(10);
    // Fills the local, dollar and currency amounts of one side from the card.
    const auto taraf = [&](BankaHrkaSatiri& x, bool borc) {
        (borc ? x.BORC : x.ALACAK) = s.kart.TUTAR;
        (borc ? x.BORC_USD : x.ALACAK_USD) = s.kart.TUTAR_USD;
        (borc ? x.BORC_DVZ : x.ALACAK_DVZ) = s.kart.TUTAR_DOVIZ;
    };
    // A kind other than 'V' writes a single row on the kind's side and returns.
    if (a.tip != QLatin1Char('V')) {
        r.HRK_NO = bankaNo++;
        r.ACIKLAMA = noMetni(b.BORDRONO) + a.metin;
        taraf(r, a.taraf == QLatin1Char('B'));
        BankaHrkaYaz(db, r);
        return;
    }
    // Clearing: the paper leaves the bank's collection and its amount enters the account.
    const bool cek = g.csTip != QLatin1Char('E');
    // The wording names where the card lay before this slip: 'V' and 'B' get their word, anything
    // else gets none, the null status of a new paper included.
    const QString yer = kartDurumu == QLatin1Char('V')   ? S(" takas ")
                        : kartDurumu == QLatin1Char('B') ? S(" teminat ")
                                                         : QString();
    // Credit first, then debit, both copied from the same base row; with bankaNo 70 the credit
    // takes 70 and the debit 71.
    BankaHrkaSatiri alacak = r;
    alacak.HRK_NO = bankaNo++;
    alacak.ACIKLAMA = noMetni(b.BORDRONO) + S(" Bordro ile ") + yer + (cek ? S(" çeki") : S(" senedi"));
    taraf(alacak, false);
    BankaHrkaYaz(db, alacak);
    BankaHrkaSatiri borc = r;
    borc.HRK_NO = bankaNo++;
    borc.ACIKLAMA = noMetni(b.BORDRONO) + S(" Bordro ile ") + yer + (cek ? S(" çeki ") : S(" senedi"));
    taraf(borc, true);
    BankaHrkaYaz(db, borc);
}

// Writes the cash rows with one INSERT ... SELECT over the slip's stored lines of the kind's owner
// and paper type, so it must follow the queued line inserts, as satirlariYaz calls it. SIRANO
// takes the paper number, month and year come from the dialect's expressions over the line date,
// and FIS_NO from the head.
void kasaAynaYaz(const Db& db, const CSGecis& g, double bordroNo)
{
    const Dialect& d = db.dialect();
    db.execLater(S("INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, REFAYRTIP, KASAKOD, KARSIKOD, TIP, "
              "TUTAR, TUTAR_USD, TUTAR_DVZ, TL_KURDEGER, TL_USDEGER, PARA_BAZ, DOVIZ_KOD, ACIKLAMA, AY, YIL, FIS_NO) "
              "SELECT A.TARIH, 'E', A.BORDRONO, A.PORTFOYNO, 'w', A.B_TUR, A.KASAKOD, A.CARIKOD, :TIP, A.TUTAR, "
              "A.TUTAR_USD, A.TUTAR_DOVIZ, K.TL_KURDEGER, K.TL_USDEGER, A.PARA_BAZ, A.DOVIZ_KOD, K.SERI_NO, %1, %2, "
              "H.FIS_NO FROM CSBORAYR A JOIN CSKART K ON K.PORTFOYNO=A.PORTFOYNO "
              "JOIN CSBORDRO H ON H.BORDRONO=A.BORDRONO "
              "WHERE A.BORDRONO=:R AND A.SAHIP=:SAHIP AND A.CS_TIP=:CS")
                .arg(d.monthExpr(S("A.TARIH")), d.yearExpr(S("A.TARIH"))),
            {{S("TIP"), QString(g.kasaTip)},
             {S("R"), bordroNo},
             {S("SAHIP"), QString(g.sahip)},
             {S("CS"), QString(g.csTip)}});
}

// The slip's lines, many at once.
SatirEkleyici satirYazici(const Db& db)
{
    // The 22 line columns, in the order satirEkle chains its values.
    return SatirEkleyici(db, S("CSBORAYR"),
                       {S("BORDRONO"), S("PORTFOYNO"), S("B_TUR"), S("IS_TUR"), S("TARIH"), S("CS_TIP"), S("SAHIP"),
                        S("SON_DURUMU"), S("CARIKOD"), S("BANK_KOD"), S("HESAP_NO"), S("CIRO_CKOD"), S("VADETARIH"),
                        S("KESIDEYER"), S("TUTAR"), S("TUTAR_USD"), S("TUTAR_DOVIZ"), S("DOVIZ_KOD"), S("PARA_BAZ"),
                        S("MASRAF"), S("MUH_KOD"), S("KASAKOD")});
}

// The line's own fields (account, bank, status, ledger code, box) come from CSSatir and the
// paper's data from its card; the line date is the slip date.
void satirEkle(SatirEkleyici& ins, const CSBordro& b, const CSGecis& g, const CSSatir& s)
{
    ins.value(b.BORDRONO)
        .value(s.kart.PORTFOYNO)
        .value(QString(b.B_TUR))
        .value(QString(b.IS_TUR))
        .value(tarihDegeri(b.BORDROTRH))
        .value(QString(g.csTip))
        .value(s.kart.SAHIP)
        .value(s.SON_DURUMU)
        .value(NullIfEmpty(s.CARIKOD))
        .value(NullIfEmpty(s.BANK_KOD))
        .value(NullIfEmpty(s.HESAP_NO))
        .value(NullIfEmpty(s.CIRO_CKOD))
        .value(tarihDegeri(s.kart.VADETARIH))
        .value(NullIfEmpty(s.kart.KESIDEYER))
        .value(s.kart.TUTAR)
        .value(s.kart.TUTAR_USD)
        .value(s.kart.TUTAR_DOVIZ)
        .value(NullIfEmpty(s.kart.DOVIZ_KOD))
        .value(NullIfEmpty(s.kart.PARA_BAZ))
        .value(s.MASRAF)
        .value(NullIfEmpty(s.MUH_KOD))
        .value(NullIfEmpty(s.KASAKOD));
    ins.endRow();
}

// Puts a card back as it was before its line on the slip: the kind's table
// decides the status, the previous line where the paper lay.
void kartiGeriAl(const Db& db, const CSGecis& g, const CSKartBilgisi& k, double bordroNo)
{
    // Card number, bound by the delete the KartSil cases run.
    const QVariantMap p{{S("P"), k.PORTFOYNO}};
    const QList<CSHareket> onceki = digerSatirlar(db, k.PORTFOYNO, bordroNo);
    const auto kartSil = [&] { db.exec(S("DELETE FROM CSKART WHERE PORTFOYNO=:P"), p); };
    // Starts from the kind's fixed return status; the switch may replace it, or delete the card
    // and stop.
    QChar durum = g.geriDurum;
    switch (g.geriAlma) {
    case CSGeriAlma::KartSil: kartSil(); return;
    case CSGeriAlma::SahibeGore:
        // An own paper, or a serial copy this slip made of a customer's paper.
        if (k.SAHIP != QLatin1String("M") || k.BORDRONO == bordroNo) {
            kartSil();
            return;
        }
        // A customer paper that an earlier slip brought stays and goes back to status 'P'.
        durum = QLatin1Char('P');
        break;
    // Takes the status the newest other line left; with no other line, 'P'.
    case CSGeriAlma::OncekiDurum: durum = onceki.isEmpty() ? QLatin1Char('P') : onceki.first().SON_DURUMU; break;
    case CSGeriAlma::Sabit: break;
    }
    // The place starts from the card's present fields and is then set by the status reached.
    CSKonum konum{k.CARIKOD, k.CIRO_CKOD, k.TEMTAHSP_NO};
    const CSHareket* h = onceki.isEmpty() ? nullptr : &onceki.first();
    // 'P' clears endorsee and account; 'V' and 'B' take the previous line's bank (an opening
    // line's CIRO_CKOD when it has one) and account; 'C' takes the previous endorsee, or else that
    // line's account. Any other status keeps the card's fields.
    if (durum == QLatin1Char('P')) {
        konum.CIRO_CKOD.clear();
        konum.TEMTAHSP_NO.clear();
    } else if (h && (durum == QLatin1Char('V') || durum == QLatin1Char('B'))) {
        konum.CIRO_CKOD = h->B_TUR == QLatin1Char('D') && !h->CIRO_CKOD.isEmpty() ? h->CIRO_CKOD : h->BANK_KOD;
        konum.TEMTAHSP_NO = h->HESAP_NO;
    } else if (h && durum == QLatin1Char('C')) {
        konum.CIRO_CKOD = h->CIRO_CKOD.isEmpty() ? h->CARIKOD : h->CIRO_CKOD;
    }
    // CARIKOD is not in the SET list, so the card's account stays as it was.
    db.exec(S("UPDATE CSKART SET SON_DURUMU=:D, CIRO_CKOD=:C, TEMTAHSP_NO=:T WHERE PORTFOYNO=:P"),
            {{S("D"), QString(durum)},
             {S("C"), NullIfEmpty(konum.CIRO_CKOD)},
             {S("T"), NullIfEmpty(konum.TEMTAHSP_NO)},
             {S("P"), k.PORTFOYNO}});
}

// Reads the slip's stored lines by paper number. Only the line fields and the card's number and
// owner are filled; the rest of the card stays default until CSBordroOku reads it.
QList<CSSatir> kayitliSatirlar(const Db& db, double bordroNo)
{
    QList<CSSatir> l;
    Query q(db, S("SELECT A.PORTFOYNO, A.CARIKOD AS L_CARIKOD, A.BANK_KOD, A.HESAP_NO AS L_HESAP_NO, A.CIRO_CKOD AS "
                  "L_CIRO_CKOD, A.MUH_KOD AS L_MUH_KOD, A.KASAKOD, A.MASRAF, A.SON_DURUMU AS L_SON_DURUMU, "
                  "A.SAHIP AS L_SAHIP FROM CSBORAYR A WHERE A.BORDRONO=:B ORDER BY A.PORTFOYNO"));
    q.bind(S("B"), bordroNo).exec();
    while (q.next()) {
        CSSatir s;
        s.kart.PORTFOYNO = q.num(S("PORTFOYNO"));
        s.kart.SAHIP = q.str(S("L_SAHIP"));
        s.CARIKOD = q.str(S("L_CARIKOD"));
        s.BANK_KOD = q.str(S("BANK_KOD"));
        s.HESAP_NO = q.str(S("L_HESAP_NO"));
        s.CIRO_CKOD = q.str(S("L_CIRO_CKOD"));
        s.MUH_KOD = q.str(S("L_MUH_KOD"));
        s.KASAKOD = q.str(S("KASAKOD"));
        s.MASRAF = q.num(S("MASRAF"));
        s.SON_DURUMU = q.str(S("L_SON_DURUMU"));
        l << s;
    }
    return l;
}

} // namespace csIc
using namespace csIc;

QString CSKagitAlinamazMesaji(double portfoyNo)
{
    return noMetni(portfoyNo) +
           S(" No.lu Ç/S bu bordroya alınamaz: durumu değişmiş ya da bordrodan sonra işlem görmüş.");
}

// The sum of the lines' local amounts; 0 for a slip without lines.
double CSBordro::toplam() const
{
    double t = 0;
    for (const CSSatir& s : satirlar)
        t += s.kart.TUTAR;
    return t;
}

// Amount-weighted mean of the days from slip date to due date, added to the slip date. Slip date 1
// January, 1000 due in 30 days and 3000 due in 10 days: (30000+30000)/4000 = 15, giving 16
// January. A paper with no due date adds to the total but no days.
QDateTime CSBordro::ortalamaVade() const
{
    const QDateTime baz = BORDROTRH.startOfDay();
    const double t = toplam();
    // A zero total returns the slip date and avoids dividing by zero.
    if (t == 0)
        return baz;
    double agirlik = 0;
    for (const CSSatir& s : satirlar)
        if (s.kart.VADETARIH.isValid())
            agirlik += s.kart.TUTAR * double(BORDROTRH.daysTo(s.kart.VADETARIH));
    // Rounded to milliseconds, so a fraction of a day shows as a time of day.
    return baz.addMSecs(qint64(std::llround(agirlik / t * 86400000.0)));
}

// ---- reading ---------------------------------------------------------------------

std::optional<CSKartBilgisi> CSKartOku(const Db& db, double portfoyNo)
{
    // Reads without a lock; the save uses kartKilitle instead.
    Query q(db, S("SELECT ") + kKartKolonlari + S(" FROM CSKART WHERE PORTFOYNO=:P"));
    q.bind(S("P"), portfoyNo).exec();
    if (!q.next())
        return std::nullopt;
    return kartOku(q);
}

// All lines of one paper, with single-letter codes read through ilk, so an empty column gives a
// null QChar.
QList<CSHareket> CSHareketleri(const Db& db, double portfoyNo)
{
    QList<CSHareket> l;
    Query q(db, S("SELECT BORDRONO, PORTFOYNO, TARIH, SON_DURUMU, CARIKOD, BANK_KOD, HESAP_NO, B_TUR, CIRO_CKOD, "
                  "IS_TUR FROM CSBORAYR WHERE PORTFOYNO=:P ORDER BY TARIH DESC, BORDRONO DESC"));
    q.bind(S("P"), portfoyNo).exec();
    while (q.next()) {
        CSHareket h;
        h.BORDRONO = q.num(S("BORDRONO"));
        h.PORTFOYNO = q.num(S("PORTFOYNO"));
        h.TARIH = q.date(S("TARIH"));
        h.SON_DURUMU = ilk(q.str(S("SON_DURUMU")));
        h.B_TUR = ilk(q.str(S("B_TUR")));
        h.IS_TUR = ilk(q.str(S("IS_TUR")));
        h.CARIKOD = q.str(S("CARIKOD"));
        h.BANK_KOD = q.str(S("BANK_KOD"));
        h.HESAP_NO = q.str(S("HESAP_NO"));
        h.CIRO_CKOD = q.str(S("CIRO_CKOD"));
        l << h;
    }
    // An opening line has no date: it is the oldest, whatever the backend sorts NULL as.
    std::stable_partition(l.begin(), l.end(), [](const CSHareket& h) { return h.B_TUR != QLatin1Char('D'); });
    return l;
}

// Reads the head, then each line with its card; returns nullopt when no head has this number.
std::optional<CSBordro> CSBordroOku(const Db& db, double bordroNo)
{
    Query h(db, S("SELECT B_TUR, IS_TUR, B_CARIKOD, B_HSPNO, BORDROTRH, ACIKLAMA, FIS_NO, REF_NO, REF_TIP, "
                  "KAYIT_SURUM FROM CSBORDRO WHERE BORDRONO=:B"));
    h.bind(S("B"), bordroNo).exec();
    if (!h.next())
        return std::nullopt;
    CSBordro b;
    b.BORDRONO = bordroNo;
    b.B_TUR = ilk(h.str(S("B_TUR")));
    b.IS_TUR = ilk(h.str(S("IS_TUR")));
    // An empty IS_TUR is read as 'Y'.
    if (b.IS_TUR.isNull())
        b.IS_TUR = QLatin1Char('Y');
    b.B_CARIKOD = h.str(S("B_CARIKOD"));
    b.B_HSPNO = h.str(S("B_HSPNO"));
    b.BORDROTRH = h.date(S("BORDROTRH"));
    b.ACIKLAMA = h.str(S("ACIKLAMA"));
    b.FIS_NO = h.value(S("FIS_NO"));
    b.REF_NO = h.value(S("REF_NO"));
    b.REF_TIP = h.str(S("REF_TIP"));
    b.KAYIT_SURUM = KayitSurumuOku(h.value(S("KAYIT_SURUM")));
    // Releases the head result before the line and card queries run.
    h.finish();
    const auto g = CSGecisBul(b.B_TUR, b.IS_TUR);
    // Each line's card is read whole, and `okunan` keeps that copy for kartGuncelle's merge on the
    // next save. A line whose card is gone keeps only what kayitliSatirlar filled and has no
    // `okunan`.
    for (CSSatir s : kayitliSatirlar(db, bordroNo)) {
        if (auto k = CSKartOku(db, s.kart.PORTFOYNO)) {
            s.kart = *k;
            s.okunan = *k;
        }
        // A line counts as a new paper when the kind keys in papers and the card carries this
        // slip's number.
        s.yeni = g && !g->yeniKagitSahibi.isNull() && s.kart.BORDRONO == bordroNo;
        b.satirlar << s;
    }
    return b;
}

// Builds the WHERE for cards the kind may pick: paper type, any of the kind's entry statuses, and
// its owner. Statuses 'P' and 'K' with owner 'M' give WHERE (CS_TIP='Ç') AND ((SON_DURUMU='P') OR
// (SON_DURUMU='K')) AND (SAHIP='M').
QString CSAktarmaKosulu(QChar bTur, QChar isTur)
{
    const QString tip = CSKagitTipi(bTur) == QLatin1Char('E') ? S("(CS_TIP='E')") : S("(CS_TIP='Ç')");
    const auto g = CSGecisBul(bTur, isTur);
    // An unknown kind or one with no entry statuses yields WHERE 1=0, which selects nothing.
    if (!g || g->girisDurumlari.isEmpty())
        return S("WHERE 1=0");
    QStringList d;
    for (const QChar c : g->girisDurumlari)
        d << S("(SON_DURUMU='") + c + S("')");
    return S("WHERE ") + tip + S(" AND (") + d.join(S(" OR ")) + S(") AND (SAHIP='") + g->sahip + S("')");
}

QList<CSKartBilgisi> CSAktarilabilirKartlar(const Db& db, QChar bTur, QChar isTur)
{
    QList<CSKartBilgisi> l;
    // Ordered by due date, then by card number.
    Query q(db, S("SELECT ") + kKartKolonlari + S(" FROM CSKART ") + CSAktarmaKosulu(bTur, isTur) +
                    S(" ORDER BY VADETARIH, PORTFOYNO"));
    q.exec();
    while (q.next())
        l << kartOku(q);
    return l;
}

// Builds a line for a card picked from the portfolio, with account, bank and ledger code set from
// the kind, the operation and the card's status. Later assignments override earlier ones, so the
// order of these steps counts: kind '5' ends with MUH_KESCEK whatever came before.
CSSatir CSTopluSatir(const Db& db, const CSBordro& b, const CSKartBilgisi& k)
{
    const Parametreler p = parametreler(db);
    const QChar bt = b.B_TUR, it = b.IS_TUR, durum = ilk(k.SON_DURUMU);
    CSSatir s;
    s.kart = k;
    s.CARIKOD = k.CARIKOD;
    s.HESAP_NO = k.HESAP_NO;
    if (bt == QLatin1Char('1'))
        s.MUH_KOD = p.MUH_ELCEK;
    if (bt == QLatin1Char('7'))
        s.MUH_KOD = p.MUH_ELSEN;
    // An endorsed card ('C'), or kind '4' with operation '7', takes the endorsee as the line's
    // account.
    if (durum == QLatin1Char('C') || (bt == QLatin1Char('4') && it == QLatin1Char('7')))
        s.CARIKOD = k.CIRO_CKOD;
    if (bt == QLatin1Char('2') || bt == QLatin1Char('3'))
        s.MUH_KOD = p.MUH_ELCEK;
    if (bt == QLatin1Char('8') || bt == QLatin1Char('9'))
        s.MUH_KOD = p.MUH_ELSEN;
    const bool musteri = bt == QLatin1Char('4') || bt == QLatin1Char('L');
    // For status 'V' or 'B', or a customer kind with operation 2, 3 or 6, the bank is CIRO_CKOD
    // and the account TEMTAHSP_NO; an opening card without CIRO_CKOD falls back to its BANKA_KOD.
    if (durum == QLatin1Char('V') || durum == QLatin1Char('B') ||
        (musteri && (it == QLatin1Char('2') || it == QLatin1Char('3') || it == QLatin1Char('6')))) {
        s.BANK_KOD = k.CIRO_CKOD;
        s.HESAP_NO = k.TEMTAHSP_NO;
        if (k.B_TUR == QLatin1String("D") && s.BANK_KOD.isEmpty())
            s.BANK_KOD = k.BANKA_KOD;
    }
    if (bt == QLatin1Char('5') || bt == QLatin1Char('R')) {
        s.CIRO_CKOD = k.CIRO_CKOD;
        s.BANK_KOD = k.BANKA_KOD;
        s.HESAP_NO = k.HESAP_NO;
    }
    // Only kind '4' uses the cheque codes; kind 'L' uses the note codes.
    const bool cek = bt == QLatin1Char('4');
    if (musteri) {
        const QString portfoy = cek ? p.MUH_ELCEK : p.MUH_ELSEN;
        const QString sorunlu = cek ? p.MUH_KRSCEK : p.MUH_PROSEN;
        switch (it.unicode()) {
        case '0': case '1': case '6': case '7': s.MUH_KOD = durum == QLatin1Char('K') ? sorunlu : portfoy; break;
        // Operation '2' reads the codes of the line's bank account. No such account gives the
        // default code; a found account with a status other than 'V' or 'B' leaves MUH_KOD empty,
        // as no earlier step sets it for these kinds.
        case '2': {
            Query q(db, S("SELECT MUH_TAKCEK, MUH_TEMCEK, MUH_TAHSEN, MUH_TEMSEN FROM BANKAYR "
                          "WHERE BANKA_KOD=:B AND HESAP_NO=:H"));
            q.bind(S("B"), s.BANK_KOD).bind(S("H"), s.HESAP_NO).exec();
            if (!q.next())
                s.MUH_KOD = cek ? p.MUH_TAHCEK : p.MUH_BORCSEN;
            else if (durum == QLatin1Char('V'))
                s.MUH_KOD = q.str(cek ? S("MUH_TAKCEK") : S("MUH_TAHSEN"));
            else if (durum == QLatin1Char('B'))
                s.MUH_KOD = q.str(cek ? S("MUH_TEMCEK") : S("MUH_TEMSEN"));
            break;
        }
        case '3': case '4': case '5': s.MUH_KOD = sorunlu; break;
        default: break;
        }
    }
    if (bt == QLatin1Char('5'))
        s.MUH_KOD = p.MUH_KESCEK;
    if (bt == QLatin1Char('R'))
        s.MUH_KOD = p.MUH_BORCSEN;
    // '-' stands in the line when PARAFAT has no default box.
    s.KASAKOD = p.DEF_KASA.isEmpty() ? S("-") : p.DEF_KASA;
    return s;
}

// A template line for a paper keyed in on the slip. `tutarVar` is false, so CSKartKontrol refuses
// the line until an amount is typed.
CSSatir CSYeniKagit(const SessionContext& ctx, const Db& db, const CSBordro& b, const QString& cariDoviz)
{
    const Parametreler p = parametreler(db);
    const auto g = CSGecisBul(b.B_TUR, b.IS_TUR);
    CSSatir s;
    s.yeni = true;
    s.CARIKOD = b.B_CARIKOD;
    s.HESAP_NO = b.B_HSPNO;
    CSKartBilgisi& k = s.kart;
    k.CS_TIP = QString(CSKagitTipi(b.B_TUR));
    // An unknown kind falls back to owner 'M'.
    k.SAHIP = g ? QString(g->yeniKagitSahibi) : S("M");
    k.DOVIZ_KOD = cariDoviz.isEmpty() ? ctx.YerelPara : cariDoviz;
    // A paper in the account's foreign currency starts at the slip day's rate.
    k.TL_KURDEGER = YerelParaMi(ctx, k.DOVIZ_KOD) ? 1.0 : KurBul(ctx, db, k.DOVIZ_KOD, 2, b.BORDROTRH).value_or(0.0);
    k.CARIKOD = b.B_CARIKOD;
    k.TARIH = b.BORDROTRH;
    k.PARA_BAZ = S("T");
    k.SON_DURUMU = S("P");
    k.tutarVar = false;
    // Kinds '1' and '7' set the debtor to the firm's own name.
    switch (b.B_TUR.unicode()) {
    case '0': s.MUH_KOD = p.MUH_ELCEK; break;
    case '1':
        k.BORCLUSU = ctx.FirmaAdi;
        s.MUH_KOD = p.MUH_KESCEK;
        break;
    case '6': s.MUH_KOD = p.MUH_ELSEN; break;
    case '7':
        k.BORCLUSU = ctx.FirmaAdi;
        s.MUH_KOD = p.MUH_BORCSEN;
        break;
    default: break;
    }
    return s;
}

// ---- saving ----------------------------------------------------------------------

double CSTutarHesapla(const SessionContext& ctx, const Db& db, CSKartBilgisi& k, const QDate& tarih)
{
    // Fills a missing dollar rate, sets or looks up the currency rate, checks both, then derives
    // the two other amounts from the one PARA_BAZ names. Base 'D' with 100 at rate 30 and dollar
    // rate 32 gives TUTAR 3000 and TUTAR_USD 93.75; with PUL_ORAN 0.5 the return is 15.
    if (k.TL_USDEGER == 0.0)
        k.TL_USDEGER = KurBul(ctx, db, S("USD"), 2, tarih).value_or(0.0);
    const bool dovizli = !k.DOVIZ_KOD.trimmed().isEmpty() && !YerelParaMi(ctx, k.DOVIZ_KOD);
    // A rate the card holds (typed, or picked with "Ara") is kept; only a
    // missing one is looked up. The local currency is always 1.
    if (!dovizli)
        k.TL_KURDEGER = 1.0;
    else if (k.TL_KURDEGER <= 0.0)
        k.TL_KURDEGER = KurBul(ctx, db, k.DOVIZ_KOD.trimmed(), 2, tarih).value_or(0.0);
    // Only emptiness is tested here, so a card naming the local currency still gets TUTAR_DOVIZ =
    // TUTAR / 1.
    const bool dovizVar = !k.DOVIZ_KOD.trimmed().isEmpty();
    // The amount typed in the base is never turned into 0 for a rate the day lacks.
    CSKurKontrol(ctx, k, tarih);
    // Dividing by a zero rate gives 0 instead of infinity.
    const auto bol = [](double a, double b) { return b != 0.0 ? a / b : 0.0; };
    if (k.PARA_BAZ == QLatin1String("U")) {
        k.TUTAR = k.TUTAR_USD * k.TL_USDEGER;
        k.TUTAR_DOVIZ = dovizVar ? bol(k.TUTAR, k.TL_KURDEGER) : 0.0;
    } else if (k.PARA_BAZ == QLatin1String("D")) {
        k.TUTAR = k.TUTAR_DOVIZ * k.TL_KURDEGER;
        k.TUTAR_USD = bol(k.TUTAR, k.TL_USDEGER);
    } else {
        k.TUTAR_DOVIZ = dovizVar ? bol(k.TUTAR, k.TL_KURDEGER) : 0.0;
        k.TUTAR_USD = bol(k.TUTAR, k.TL_USDEGER);
    }
    // The stamp rate is 0 when PARAFAT is missing; the result is returned, not stored in the card.
    double pulOrani = 0;
    if (db.dialect().tableExists(db, S("PARAFAT")))
        pulOrani = SqlLookup(db, S("SELECT PUL_ORAN FROM PARAFAT")).toDouble();
    return k.TUTAR * pulOrani / 100.0;
}

// Refuses a foreign currency without a positive rate, and a dollar-based amount without a positive
// dollar rate, naming the currency and date.
void CSKurKontrol(const SessionContext& ctx, const CSKartBilgisi& k, const QDate& kurTarihi)
{
    if (!YerelParaMi(ctx, k.DOVIZ_KOD) && k.TL_KURDEGER <= 0.0)
        throw IslemReddi(KurYokMesaji(k.DOVIZ_KOD, kurTarihi));
    // A dollar amount is the base only with the dollar's rate.
    if (k.PARA_BAZ == QLatin1String("U") && k.TL_USDEGER <= 0.0)
        throw IslemReddi(KurYokMesaji(QStringLiteral("USD"), kurTarihi));
}

// The due date must be valid and not before 1900-01-01.
void CSKartKontrol(const CSKartBilgisi& k)
{
    if (!k.VADETARIH.isValid() || k.VADETARIH < QDate(1900, 1, 1))
        throw IslemReddi(S("Vade yazılmalıdır!"));
    // A paper of no value is no paper: zero is refused with the missing amount.
    if (!k.tutarVar || !(k.TUTAR > 0))
        throw IslemReddi(S("Tutar yazılmalıdır!"));
    // An own cheque ('Ç', owner 'F') must name the bank it is drawn on.
    if (k.CS_TIP == S("Ç") && k.SAHIP == QLatin1String("F") && k.BANKA_KOD.trimmed().isEmpty())
        throw IslemReddi(S("Banka Hesap Kodu Seçilmelidir !"));
}

// Index of the first line whose box is not in KASA, or -1 when the kind writes no cash rows or
// every box exists; boxes "01" and a missing "XX" give 1.
int CSKasasizSatir(const Db& db, const CSBordro& b)
{
    const auto g = CSGecisBul(b.B_TUR, b.IS_TUR);
    if (!g || g->kasaTip.isNull())
        return -1;
    for (int i = 0; i < b.satirlar.size(); ++i)
        if (SqlLookup(db, S("SELECT KASAKOD FROM KASA WHERE KASAKOD=:KasaNe"), b.satirlar.at(i).KASAKOD).isNull())
            return i;
    return -1;
}

// Checks run in this order, which decides the message the user sees first; an unknown kind is
// refused before anything else.
void CSBordroKontrol(const Db& db, const CSBordro& b)
{
    const CSGecis g = gecisi(b);
    if (CSKasasizSatir(db, b) >= 0)
        throw IslemReddi(CSKasaKoduMesaji());
    if (b.satirlar.isEmpty())
        throw IslemReddi(S("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz"));
    if (CSKodPaneli(b.B_TUR) && b.B_CARIKOD.trimmed().isEmpty())
        throw IslemReddi(S("Hesap Kodu Seçilmelidir !"));
    // Every movement that writes a bank row needs the bank and account.
    const bool bankaLazim = g.banka.has_value() && !CSBankaTuru(b.B_TUR);
    if (bankaLazim)
        for (const CSSatir& s : b.satirlar)
            if (s.BANK_KOD.trimmed().isEmpty() || s.HESAP_NO.trimmed().isEmpty())
                throw IslemReddi(S("Eksik Banka Kodları veya B.Hesap Noları Var."));
    // Only new papers are checked for due date and amount; portfolio cards are taken as stored.
    for (const CSSatir& s : b.satirlar)
        if (s.yeni)
            CSKartKontrol(s.kart);
    for (int i = 0; i < b.satirlar.size(); ++i) {
        const CSSatir& s = b.satirlar[i];
        const QString kod = s.kart.SERI_NO.trimmed();
        for (const double t : {s.kart.TUTAR, s.kart.TUTAR_USD, s.kart.TUTAR_DOVIZ})
            TutarKontrol(t, S("Tutarı"), i + 1, kod);
        TutarKontrol(s.MASRAF, S("Masrafı"), i + 1, kod);
    }
}

namespace {
// The account, bank account and boxes a slip names, checked under the save's
// lock: another seat may have deleted one since it was picked.
void bordroKartlari(const Db& db, const CSBordro& b, const CSGecis& g)
{
    // Collects every card the slip names into one list, duplicates included, and has KartlarVar
    // check them all at once.
    QList<KartAnahtari> kartlar;
    if (CSCariTuru(b.B_TUR))
        kartlar.append({KartTuru::Cari, b.B_CARIKOD, {}, {}});
    else if (CSBankaTuru(b.B_TUR))
        kartlar.append({KartTuru::BankaHesabi, b.B_CARIKOD, b.B_HSPNO, {}});
    for (const CSSatir& s : b.satirlar) {
        // An own paper keyed in on the slip names the bank account it is drawn on.
        if (s.yeni && s.kart.SAHIP == QLatin1String("F"))
            kartlar.append({KartTuru::BankaHesabi, s.kart.BANKA_KOD, s.kart.HESAP_NO, {}});
        if (!g.kasaTip.isNull())
            kartlar.append({KartTuru::Kasa, s.KASAKOD, {}, {}});
        if (g.banka.has_value() && !CSBankaTuru(b.B_TUR))
            kartlar.append({KartTuru::BankaHesabi, s.BANK_KOD, s.HESAP_NO, {}});
    }
    KartlarVar(db, kartlar);
}
} // namespace

namespace {
// The head is locked and its mark read again before anything is written.
BelgeKilidi bordroKilitle(const SessionContext& ctx, const Db& db, const CSBordro& b, const CSGecis& g,
                          bool yeniBordro)
{
    // The lock request names the head row, the version read (YeniKayitSurumu for a new slip), the
    // document kind and number, and the date column checked against the locked period.
    BelgeKilidiIstegi istek;
    istek.yer = {S("CSBORDRO"), S("BORDRONO=:B"), {{S("B"), b.BORDRONO}}};
    istek.okunanSurum = yeniBordro ? YeniKayitSurumu : b.KAYIT_SURUM;
    istek.belgeTuru = QLatin1Char('E');
    istek.belgeNo = b.BORDRONO;
    // A slip posted on its own is posted again as its save posts: with the
    // accounting right, for the kinds that post at all.
    istek.kendiFisi = ctx.AktifKullanici.diger10 == QLatin1String("Y") && !g.muhasebesiz ? KendiFisi::YenidenYaz
                                                                                         : KendiFisi::Reddet;
    istek.tarihKolonu = S("BORDROTRH");
    istek.kilitTarihi = ctx.KilitTarihi;
    return BelgeKilitle(db, istek);
}

// Cards are locked in number order so that two slips over the same papers never wait on each other.
void kilitSirasi(CSBordro& b)
{
    std::stable_sort(b.satirlar.begin(), b.satirlar.end(), [](const CSSatir& x, const CSSatir& y) {
        // Papers without a number (0 or less) go after all numbered ones, numbered ones ascending,
        // and the stable sort keeps the new ones in their order: 0, 205, 0, 101 becomes 101, 205,
        // 0, 0.
        const bool xy = x.kart.PORTFOYNO <= 0, yy = y.kart.PORTFOYNO <= 0;
        return xy != yy ? yy : (!xy && x.kart.PORTFOYNO < y.kart.PORTFOYNO);
    });
}

// Papers taken off the slip go back first.
void cikanlariGeriAl(const Db& db, const CSBordro& b, const CSGecis& g, const QList<CSSatir>& eskiler)
{
    // Each stored line whose paper is no longer on the slip is checked and its card restored.
    for (const CSSatir& e : eskiler) {
        const bool kaldi = std::any_of(b.satirlar.cbegin(), b.satirlar.cend(),
                                       [&](const CSSatir& s) { return s.kart.PORTFOYNO == e.kart.PORTFOYNO; });
        if (kaldi)
            continue;
        // A card deleted meanwhile is skipped.
        const auto k = kartKilitle(db, e.kart.PORTFOYNO);
        if (!k)
            continue;
        // A paper with later movements, or whose account rows have payments closed against them,
        // cannot leave the slip.
        if (!CSSatirSilinebilir(g, k->BORDRONO == b.BORDRONO, b.BORDROTRH, b.BORDRONO,
                                digerleri(digerSatirlar(db, e.kart.PORTFOYNO, b.BORDRONO))))
            throw IslemReddi(S("Sonradan İşlem Görmüş Satır Silenemez."));
        if (CSBorcKapamaVar(db, b.BORDRONO, g, e.kart.PORTFOYNO))
            throw IslemReddi(S("Bu Satırın Ödemeleri Kapatılmış Silenemez."));
        kartiGeriAl(db, g, *k, b.BORDRONO);
    }
    // All stored lines go, those that stay too; satirlariYaz writes every line of the slip again.
    db.execLater(S("DELETE FROM CSBORAYR WHERE BORDRONO=:B"), {{S("B"), b.BORDRONO}});
    // Account rows of the papers still on the slip stay for CariHrkYazici to change in place.
    aynalariSil(db, g, b.BORDRONO, b.satirlar);
}

// The owner of a paper keyed in on the slip: the kind's, but a serial copy of
// a paper the kind picks from the portfolio keeps its source's owner.
QChar yeniKagitSahibi(const CSGecis& g, QChar kaynakSahibi)
{
    // A paper whose source owner is the kind's own, where the kind picks from the portfolio, keeps
    // that owner; any other takes the kind's new-paper owner.
    return kaynakSahibi == g.sahip && !g.girisDurumlari.isEmpty() ? g.sahip : g.yeniKagitSahibi;
}

// A paper keyed in on the slip: a new card, or one the slip takes again.
void yeniKagit(const Db& db, const CSBordro& b, const CSGecis& g, CSSatir& s, QChar satirDurumu, double& kartNo,
               SatirEkleyici& yeniKartlar)
{
    CSKartBilgisi& k = s.kart;
    // A kind without a new-paper owner cannot take keyed papers.
    if (g.yeniKagitSahibi.isNull())
        throw IslemReddi(CSKagitAlinamazMesaji(k.PORTFOYNO));
    k.CS_TIP = QString(g.csTip);
    k.BORDRONO = b.BORDRONO;
    k.TARIH = b.BORDROTRH;
    k.SON_DURUMU = QString(satirDurumu);
    // Account, endorsee and account number follow the kind's rules for the line's status.
    const CSKonum yer =
        CSKonumUygula(g, {k.CARIKOD, k.CIRO_CKOD, k.TEMTAHSP_NO}, satirDurumu, b.B_CARIKOD, b.B_HSPNO);
    k.CARIKOD = yer.CARIKOD;
    k.CIRO_CKOD = yer.CIRO_CKOD;
    k.TEMTAHSP_NO = yer.TEMTAHSP_NO;
    // An unnumbered paper takes the next number of the block and is queued on the shared writer; a
    // numbered one, saved again, is locked and updated.
    if (k.PORTFOYNO <= 0) {
        k.PORTFOYNO = kartNo++;
        kartEkle(yeniKartlar, k);
    } else {
        const auto kayitli = kartKilitle(db, k.PORTFOYNO);
        if (!kayitli)
            throw IslemReddi(CSKagitAlinamazMesaji(k.PORTFOYNO));
        // A later slip that moved the paper keeps its status and place: saved
        // again, this slip changes only the paper's own data.
        if (sonrakiBordroTutar(digerSatirlar(db, k.PORTFOYNO, b.BORDRONO), b.BORDRONO)) {
            k.SON_DURUMU = kayitli->SON_DURUMU;
            k.CARIKOD = kayitli->CARIKOD;
            k.CIRO_CKOD = kayitli->CIRO_CKOD;
            k.TEMTAHSP_NO = kayitli->TEMTAHSP_NO;
        }
        // The merge with corrections made meanwhile applies only when the slip read this same
        // card.
        const bool okundu = s.okunan && s.okunan->PORTFOYNO == k.PORTFOYNO;
        kartGuncelle(db, k, okundu ? &*s.okunan : nullptr, &*kayitli);
    }
}

// A paper already in the portfolio: locked, checked and moved to where the
// slip puts it. The status it had before this slip.
QChar kayitliKagit(const Db& db, const CSBordro& b, const CSGecis& g, CSSatir& s, const QList<CSSatir>& eskiler)
{
    const auto eskiMi = [&](double p) {
        return std::any_of(eskiler.cbegin(), eskiler.cend(), [p](const CSSatir& e) { return e.kart.PORTFOYNO == p; });
    };
    CSKartBilgisi& k = s.kart;
    // The card is locked before its other lines are read, so they cannot change under the check.
    const auto kayitli = kartKilitle(db, k.PORTFOYNO);
    if (!kayitli)
        throw IslemReddi(CSKagitAlinamazMesaji(k.PORTFOYNO));
    const QList<CSHareket> diger = digerSatirlar(db, k.PORTFOYNO, b.BORDRONO);
    // Papers already on the stored slip skip the check, as their present status came from this
    // slip.
    if (!eskiMi(k.PORTFOYNO)) {
        // A paper newly put on the slip must still be where the slip found it.
        if (!CSKabulEder(g, ilk(kayitli->SAHIP), ilk(kayitli->SON_DURUMU)) ||
            (!diger.isEmpty() && dahaYeni(diger.first(), b.BORDROTRH, b.BORDRONO)))
            throw IslemReddi(CSKagitAlinamazMesaji(k.PORTFOYNO));
    }
    // The status before this slip: the newest other line's, or the card's own when there is none;
    // bankaAynaYaz words its text with it.
    const QChar onceki = diger.isEmpty() ? ilk(kayitli->SON_DURUMU) : diger.first().SON_DURUMU;
    // The line's card is replaced by the stored one, so keyed changes to a portfolio paper are
    // dropped.
    k = *kayitli;
    // Recomputed as not new, replacing the status kagitlariYaz set.
    s.SON_DURUMU = QString(CSYeniDurum(g, ilk(k.SAHIP), false));
    // The latest slip decides the card's status; an older slip saved again changes nothing on it.
    if (sonrakiBordroTutar(diger, b.BORDRONO))
        return onceki;
    const QChar durum = ilk(s.SON_DURUMU);
    const CSKonum yer = CSKonumUygula(g, {k.CARIKOD, k.CIRO_CKOD, k.TEMTAHSP_NO}, durum, b.B_CARIKOD, b.B_HSPNO);
    db.execLater(S("UPDATE CSKART SET SON_DURUMU=:D, CARIKOD=:K, CIRO_CKOD=:C, TEMTAHSP_NO=:T WHERE PORTFOYNO=:P"),
            {{S("D"), QString(durum)},
             {S("K"), NullIfEmpty(yer.CARIKOD)},
             {S("C"), NullIfEmpty(yer.CIRO_CKOD)},
             {S("T"), NullIfEmpty(yer.TEMTAHSP_NO)},
             {S("P"), k.PORTFOYNO}});
    return onceki;
}

// The slip's papers: each card as the slip leaves it. The status each card
// had before this slip.
QList<QChar> kagitlariYaz(const Db& db, CSBordro& b, const CSGecis& g, const QList<CSSatir>& eskiler)
{
    // New papers take their numbers in one block, inside the transaction.
    const auto yeniKart = [&](const CSSatir& s) { return s.yeni && s.kart.PORTFOYNO <= 0; };
    // Numbers are taken only when the kind allows new papers; otherwise kartNo stays 0 and
    // yeniKagit refuses. Three unnumbered papers with a block starting at 900 get 900, 901 and
    // 902.
    const int yeniKartSayisi = int(std::count_if(b.satirlar.cbegin(), b.satirlar.cend(), yeniKart));
    double kartNo = yeniKartSayisi > 0 && !g.yeniKagitSahibi.isNull()
                        ? double(TakeCounterNumbers(db, S("NEWCSNO"), yeniKartSayisi))
                        : 0;
    QList<QChar> kartDurumlari; // the status each card had before this slip
    SatirEkleyici yeniKartlar = kartYazici(db);
    for (CSSatir& s : b.satirlar) {
        // A bank kind copies the head's bank and account onto every line, an account kind the
        // head's account.
        const bool cari = CSCariTuru(b.B_TUR);
        if (CSBankaTuru(b.B_TUR)) {
            s.BANK_KOD = b.B_CARIKOD;
            s.HESAP_NO = b.B_HSPNO;
        } else if (cari) {
            s.CARIKOD = b.B_CARIKOD;
        }
        if (s.yeni)
            s.kart.SAHIP = QString(yeniKagitSahibi(g, ilk(s.kart.SAHIP)));
        const QChar sahip = ilk(s.kart.SAHIP);
        // The last argument is true only for a new paper carrying the kind's new-paper owner, not
        // a serial copy that kept its source's owner.
        const QChar satirDurumu = CSYeniDurum(g, sahip, s.yeni && sahip == g.yeniKagitSahibi);
        s.SON_DURUMU = QString(satirDurumu);
        if (s.yeni) {
            yeniKagit(db, b, g, s, satirDurumu, kartNo, yeniKartlar);
            // A new paper records a null previous status, one entry per line so the list stays in
            // step with the lines.
            kartDurumlari << QChar();
            continue;
        }
        kartDurumlari << kayitliKagit(db, b, g, s, eskiler);
    }
    return kartDurumlari;
}

// Inserts a new head or updates the stored one; ORTVADE and TUTAR_T are recomputed from the lines
// on each save, and FIS_NO is not written here.
void basligiYaz(const Db& db, const CSBordro& b, bool yeniBordro)
{
    const QVariantMap bas{{S("BORDRONO"), b.BORDRONO},
                          {S("B_TUR"), QString(b.B_TUR)},
                          {S("IS_TUR"), QString(b.IS_TUR)},
                          {S("B_CARIKOD"), NullIfEmpty(b.B_CARIKOD)},
                          {S("B_HSPNO"), NullIfEmpty(b.B_HSPNO)},
                          {S("BORDROTRH"), tarihDegeri(b.BORDROTRH)},
                          {S("ORTVADE"), b.ortalamaVade()},
                          {S("TUTAR_T"), b.toplam()},
                          {S("ACIKLAMA"), NullIfEmpty(b.ACIKLAMA)},
                          {S("REF_NO"), b.REF_NO.isNull() ? QVariant(QMetaType(QMetaType::Double)) : b.REF_NO},
                          {S("REF_TIP"), NullIfEmpty(b.REF_TIP)}};
    if (yeniBordro)
        db.execLater(S("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, B_HSPNO, BORDROTRH, ORTVADE, TUTAR_T, "
                  "ACIKLAMA, REF_NO, REF_TIP) VALUES (:BORDRONO, :B_TUR, :IS_TUR, :B_CARIKOD, :B_HSPNO, :BORDROTRH, "
                  ":ORTVADE, :TUTAR_T, :ACIKLAMA, :REF_NO, :REF_TIP)"),
                bas);
    else
        db.execLater(S("UPDATE CSBORDRO SET B_CARIKOD=:B_CARIKOD, B_HSPNO=:B_HSPNO, BORDROTRH=:BORDROTRH, "
                  "ORTVADE=:ORTVADE, TUTAR_T=:TUTAR_T, ACIKLAMA=:ACIKLAMA, B_TUR=:B_TUR, IS_TUR=:IS_TUR, "
                  "REF_NO=:REF_NO, REF_TIP=:REF_TIP WHERE BORDRONO=:BORDRONO"),
                bas);
}

// The slip's lines and their mirrors in the accounts, banks and boxes.
void satirlariYaz(const SessionContext& ctx, const Db& db, const CSBordro& b, const CSGecis& g,
                  const QList<QChar>& kartDurumlari, bool yeniBordro)
{
    // The mirrors' numbers: one block per counter for the whole slip.
    int cariSatir = 0, bankaSatir = 0;
    // Counts the mirror rows before numbering: three lines, one with an expense, with account rows
    // and bank kind 'V' give 4 account and 6 bank rows.
    for (const CSSatir& s : b.satirlar) {
        cariSatir += g.cari ? cariSatirSayisi(s) : 0;
        bankaSatir += g.banka ? bankaSatirSayisi(g) : 0;
    }
    // One counter block per kind for the whole slip; the writers hand the numbers out in line
    // order.
    double cariNo = cariSatir > 0 ? double(TakeCounterNumbers(db, S("NEWCARI"), cariSatir)) : 0;
    double bankaNo = bankaSatir > 0 ? double(TakeCounterNumbers(db, S("NEWBHRK"), bankaSatir)) : 0;
    SatirKurlariBellegi kurlar;
    SatirEkleyici satirlar = satirYazici(db);
    CariHrkYazici cariHrk(ctx, db);
    // kartDurumlari has one entry per line in the same order, as kagitlariYaz built it.
    for (int i = 0; i < b.satirlar.size(); ++i) {
        const CSSatir& s = b.satirlar.at(i);
        satirEkle(satirlar, b, g, s);
        if (g.cari)
            cariAynaYaz(ctx, db, g, b, s, cariNo, kurlar, cariHrk, yeniBordro);
        if (g.banka)
            bankaAynaYaz(db, g, b, s, kartDurumlari.at(i), bankaNo);
    }
    // Cash rows come after the loop because kasaAynaYaz reads the lines just queued.
    if (!g.kasaTip.isNull())
        kasaAynaYaz(db, g, b.BORDRONO);
}
} // namespace

// Checks run before the transaction; inside it the slip is numbered, locked, its removed papers
// restored, each card written, then the head, the lines and mirrors, and the voucher re-posted.
// `b` is changed on the way (number, line order, cards, version, voucher number), which is why
// CSBordroKaydet passes a copy.
double CSBordroYaz(const SessionContext& ctx, const Db& db, CSBordro& b)
{
    CSBordroKontrol(db, b);
    TarihKilitliyseReddet(ctx, b.BORDROTRH);
    // New papers' rates are checked against the slip date; portfolio cards are not checked here.
    for (const CSSatir& s : b.satirlar)
        if (s.yeni)
            CSKurKontrol(ctx, s.kart, b.BORDROTRH);
    const CSGecis g = gecisi(b);
    const bool yeniBordro = b.BORDRONO <= 0;
    // Any writer begins a slip; only one who may change changes a stored one.
    const QString& hak = ctx.AktifKullanici.diger09;
    RequireRight(yeniBordro ? RightAdds(hak) : RightChanges(hak));
    Transaction tx(db);
    QList<CSSatir> eskiler;
    // A new slip's number is taken inside the transaction.
    if (yeniBordro)
        b.BORDRONO = double(TakeCounterNumber(db, S("NEWCSHRK")));
    const BelgeKilidi kilit = bordroKilitle(ctx, db, b, g, yeniBordro);
    // The stored lines are read under the head's lock, so they match the version just checked.
    if (!yeniBordro)
        eskiler = kayitliSatirlar(db, b.BORDRONO);
    // Sorted before kagitlariYaz locks any card.
    kilitSirasi(b);
    cikanlariGeriAl(db, b, g, eskiler);
    const QList<QChar> kartDurumlari = kagitlariYaz(db, b, g, eskiler);
    bordroKartlari(db, b, g);
    basligiYaz(db, b, yeniBordro);
    satirlariYaz(ctx, db, b, g, kartDurumlari, yeniBordro);
    // Re-posting runs after every row of the slip is queued.
    BelgeyiYenidenMuhasebele(ctx, db, kilit);
    tx.commit();
    // Copied back after commit, so the next save of the same slip passes the version check.
    b.KAYIT_SURUM = kilit.surum;
    b.FIS_NO = kilit.fisNo;
    return b.BORDRONO;
}

double CSBordroKaydet(const SessionContext& ctx, const Db& db, CSBordro& b)
{
    double no = 0;
    const CSBordro giden = b;
    // Each attempt starts from the caller's slip as given, since CSBordroYaz changes its argument:
    // a first attempt that took number 55 and failed retries with the original number and takes a
    // new one. Only a successful attempt is copied back into `b`.
    RetryAfterAsking(db, [&] {
        CSBordro deneme = giden;
        no = CSBordroYaz(ctx, db, deneme);
        b = deneme;
    });
    return no;
}

bool CSBordroMuhasebeyeAktar(const SessionContext& ctx, const Db& db, double bordroNo)
{
    const auto b = CSBordroOku(db, bordroNo);
    // A slip posted before had its voucher rebuilt by its save.
    if (!b || ctx.AktifKullanici.diger10 != QLatin1String("Y") || b->FIS_NO.toDouble() > 0)
        return false;
    // Kinds marked as not posting, and unknown kinds, return false.
    const auto g = CSGecisBul(b->B_TUR, b->IS_TUR);
    if (!g || g->muhasebesiz)
        return false;
    // Cheque slips and note slips follow a switch each.
    if (!MuhasebelensinMi(db, QLatin1Char('E'), g->csTip))
        return false;
    MuhasebeEntegreIstegi istek;
    istek.belgeTuru = QLatin1Char('E');
    istek.mevcutFisNo = b->FIS_NO;
    istek.kaynakNo = bordroNo;
    MuhasebeEntegre(ctx, db, istek);
    return true;
}

// A new slip (number 0 or less) or an unknown kind lets any line be removed.
bool CSSatirSilinebilirMi(const Db& db, const CSBordro& b, const CSSatir& s)
{
    const auto g = CSGecisBul(b.B_TUR, b.IS_TUR);
    if (!g || b.BORDRONO <= 0)
        return true;
    return CSSatirSilinebilir(*g, s.kart.BORDRONO == b.BORDRONO, b.BORDROTRH, b.BORDRONO,
                              digerleri(digerSatirlar(db, s.kart.PORTFOYNO, b.BORDRONO)));
}

bool CSBorcKapamaVar(const Db& db, double bordroNo, const CSGecis& g, double portfoyNo)
{
    // Only kinds writing account rows can have closed payments.
    if (!g.cari)
        return false;
    // A row of this slip, paper and kind whose CARI_NO appears in CODEKAP with KCARI_NO>0 counts
    // as closed.
    return !SqlLookup(db,
                      S("SELECT CARIHRK.CARI_NO FROM CARIHRK, CODEKAP WHERE (CARIHRK.REF_NO=:RefNosu) "
                        "AND (CARIHRK.PORTFOYNO=:prfNo) AND (CARIHRK.CRHRK_TUR=:CTur) "
                        "AND (CARIHRK.CARI_NO=CODEKAP.CARI_NO) AND (CODEKAP.KCARI_NO>0)"),
                      QVariantList{bordroNo, portfoyNo, QString(g.cari->crhrkTur)})
                .isNull();
}

// Refuses deleting a slip that is gone, has a voucher or has closed payments on any line; the
// delete runs it again under its lock.
void CSBordroSilOnKontrol(const Db& db, double bordroNo)
{
    const auto b = CSBordroOku(db, bordroNo);
    if (!b)
        throw IslemReddi(S("Bordro başka bir kullanıcı tarafından silinmiş."));
    if (b->FIS_NO.toDouble() > 0)
        throw IslemReddi(S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    const auto g = CSGecisBul(b->B_TUR, b->IS_TUR);
    if (g)
        for (const CSSatir& s : b->satirlar)
            if (CSBorcKapamaVar(db, bordroNo, *g, s.kart.PORTFOYNO))
                throw IslemReddi(S("Borç Kapama İşlemi Yapılmış Bu Kaydın Silinmesi için Borç Kapama İşlemi Geri "
                                   "Alınmalıdır."));
}

void CSBordroSil(const SessionContext& ctx, const Db& db, double bordroNo)
{
    RequireRight(RightDeletes(ctx.AktifKullanici.diger09));
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        // The head row is locked first, so a save of the same slip waits.
        Query kilit(db, S("SELECT FIS_NO FROM CSBORDRO WHERE BORDRONO=:B") + db.dialect().rowLockSuffix());
        kilit.bind(S("B"), bordroNo).exec();
        if (!kilit.next())
            throw IslemReddi(S("Bordro başka bir kullanıcı tarafından silinmiş."));
        kilit.finish();
        // Checked again under the lock: another workstation may have posted it meanwhile.
        CSBordroSilOnKontrol(db, bordroNo);
        // The head was found under the lock just above and the pre-check found it again.
        const CSBordro b = *CSBordroOku(db, bordroNo);
        TarihKilitliyseReddet(ctx, b.BORDROTRH);
        const CSGecis g = gecisi(b);
        QList<CSKartBilgisi> kartlar;
        // Every card is locked and checked before anything is deleted, so a refused line stops the
        // delete before any row is removed.
        for (const CSSatir& s : b.satirlar) {
            const auto k = kartKilitle(db, s.kart.PORTFOYNO);
            if (!k)
                continue;
            if (!CSSatirSilinebilir(g, k->BORDRONO == b.BORDRONO, b.BORDROTRH, b.BORDRONO,
                                    digerleri(digerSatirlar(db, k->PORTFOYNO, b.BORDRONO))))
                throw IslemReddi(S("Sonradan İşlem Görmüş Satırları var. Silenemez."));
            kartlar << *k;
        }
        // With no kept papers, all the slip's mirror rows of its kinds go.
        aynalariSil(db, g, bordroNo);
        // Cards are restored while the slip's lines still exist; digerSatirlar leaves this slip's
        // lines out.
        for (const CSKartBilgisi& k : kartlar)
            kartiGeriAl(db, g, k, bordroNo);
        db.exec(S("DELETE FROM CSBORAYR WHERE BORDRONO=:B"), {{S("B"), bordroNo}});
        db.exec(S("DELETE FROM CSBORDRO WHERE BORDRONO=:B"), {{S("B"), bordroNo}});
        tx.commit();
    });
}

double CSFaturaBordrosu(const Db& db, double refNo, const QString& refTip)
{
    // Returns 0 when no slip carries this reference.
    return SqlLookup(db, S("SELECT BORDRONO FROM CSBORDRO WHERE REF_NO=:refno AND REF_TIP=:reftip"),
                     QVariantList{refNo, refTip}, 0.0)
        .toDouble();
}

// ---- serial papers ---------------------------------------------------------------

QList<QDate> CSSiraVadeleri(const QDate& kaynak, int adet, QChar kural, int gun)
{
    // Rule 'G' steps `gun` days from the previous date: 15 days from 1 January give 16 January, 31
    // January, 15 February. Any other rule counts months from the source, the day capped at the
    // month's length, so 31 January in a non-leap year gives 28 February, 31 March, 30 April
    // instead of drifting to the 28th.
    QList<QDate> l;
    QDate onceki = kaynak;
    for (int i = 1; i <= adet; ++i) {
        if (kural == QLatin1Char('G')) {
            onceki = onceki.addDays(gun);
        } else {
            const QDate ay = QDate(kaynak.year(), kaynak.month(), 1).addMonths(i);
            onceki = QDate(ay.year(), ay.month(), std::min(kaynak.day(), ay.daysInMonth()));
        }
        l << onceki;
    }
    return l;
}

// Each copy shares the source's amounts and fields; number 0 and `yeni` make the save give each
// its own card.
QList<CSSatir> CSSiraKagitlari(const CSSatir& kaynak, const QList<QDate>& vadeler)
{
    QList<CSSatir> l;
    for (const QDate& v : vadeler) {
        CSSatir s = kaynak;
        s.yeni = true;
        s.kart.PORTFOYNO = 0;
        s.kart.VADETARIH = v;
        l << s;
    }
    return l;
}

// ---- opening cards ------------------------------------------------------------------

void CSDevirDurumAlanlari(CSKartBilgisi& k)
{
    // Clears the place fields the opening status does not use: statuses '9', 'I', 'K', 'T' and 'P'
    // clear account number and endorsee, 'C' keeps the endorsee, and any other status keeps all. A
    // customer paper ('M') also loses its bank and account.
    const QString d = k.SON_DURUMU;
    // An own paper's bank is the account it is drawn on, not where it lies: it stays.
    const bool musteri = k.SAHIP == QLatin1String("M");
    const auto bankasiz = [&] {
        if (musteri) {
            k.HESAP_NO.clear();
            k.BANKA_KOD.clear();
        }
    };
    if (d == QLatin1String("9") || d == QLatin1String("I") || d == QLatin1String("K") || d == QLatin1String("T")) {
        bankasiz();
        k.TEMTAHSP_NO.clear();
        k.CIRO_CKOD.clear();
    } else if (d == QLatin1String("C")) {
        bankasiz();
        k.TEMTAHSP_NO.clear();
    } else if (d == QLatin1String("P")) {
        bankasiz();
        k.TEMTAHSP_NO.clear();
        k.CIRO_CKOD.clear();
    }
}

// Saves one opening card: checks it, then in a retried transaction inserts or updates the card
// with B_TUR 'D' and slip number 0, and replaces its single opening line in CSBORAYR.
double CSDevirKaydet(const SessionContext& ctx, const Db& db, CSKartBilgisi k)
{
    // An opening card is a new cheque: the cheque right must add, whichever
    // window calls the save.
    RequireRight(RightAdds(ctx.AktifKullanici.diger09));
    CSDevirDurumAlanlari(k);
    CSKartKontrol(k);
    CSKurKontrol(ctx, k, k.TARIH);
    if (k.CARIKOD.trimmed().isEmpty())
        throw IslemReddi(S("Cari Kodu Seçilmelidir !"));
    if (k.SON_DURUMU.isEmpty())
        throw IslemReddi(S("Durumu İşaretlenmelidir!"));
    if (k.SON_DURUMU == QLatin1String("C") && k.CIRO_CKOD.trimmed().isEmpty())
        throw IslemReddi(S("Cirolandığı Cari Kodu Seçilmelidir!"));
    if (k.CS_TIP == S("Ç") && k.SAHIP == QLatin1String("F") && k.SON_DURUMU == QLatin1String("P") &&
        k.BANKA_KOD.trimmed().isEmpty())
        throw IslemReddi(S("Banka Kodu Seçilmelidir!"));
    // A paper at the bank names the bank it lies at, as later slips read it.
    if ((k.SON_DURUMU == QLatin1String("V") || k.SON_DURUMU == QLatin1String("B") ||
         k.SON_DURUMU == QLatin1String("R")) &&
        k.CIRO_CKOD.trimmed().isEmpty())
        throw IslemReddi(S("İlgili Banka Kodu Seçilmelidir!"));
    double no = 0;
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        // A fresh copy per attempt, so a retry starts from the checked card; the number is
        // returned only after commit.
        CSKartBilgisi kart = k;
        kart.B_TUR = S("D");
        kart.BORDRONO = 0;
        if (kart.PORTFOYNO <= 0) {
            kart.PORTFOYNO = double(TakeCounterNumber(db, S("NEWCSNO")));
            kartEkle(db, kart);
        } else {
            if (!kartKilitle(db, kart.PORTFOYNO))
                throw IslemReddi(CSKagitAlinamazMesaji(kart.PORTFOYNO));
            // Updated without the merge, so every column comes from the card as passed.
            kartGuncelle(db, kart);
        }
        // Deleting before inserting keeps one opening line per card.
        db.exec(S("DELETE FROM CSBORAYR WHERE BORDRONO=0 AND PORTFOYNO=:P"), {{S("P"), kart.PORTFOYNO}});
        db.exec(S("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, B_TUR, IS_TUR, CS_TIP, SAHIP, SON_DURUMU, CARIKOD, "
                  "BANK_KOD, HESAP_NO, CIRO_CKOD, VADETARIH, TUTAR, TUTAR_USD, TUTAR_DOVIZ, DOVIZ_KOD, PARA_BAZ) "
                  "VALUES (0, :P, 'D', 'D', :CS, :SAHIP, :D, :K, :B, :H, :C, :V, :T, :TU, :TD, :DK, :PB)"),
                {{S("P"), kart.PORTFOYNO},
                 {S("CS"), kart.CS_TIP},
                 {S("SAHIP"), kart.SAHIP},
                 {S("D"), kart.SON_DURUMU},
                 {S("K"), NullIfEmpty(kart.CARIKOD)},
                 {S("B"), NullIfEmpty(kart.BANKA_KOD)},
                 {S("H"), NullIfEmpty(kart.HESAP_NO.isEmpty() ? kart.TEMTAHSP_NO : kart.HESAP_NO)},
                 {S("C"), NullIfEmpty(kart.CIRO_CKOD)},
                 {S("V"), tarihDegeri(kart.VADETARIH)},
                 {S("T"), kart.TUTAR},
                 {S("TU"), kart.TUTAR_USD},
                 {S("TD"), kart.TUTAR_DOVIZ},
                 {S("DK"), NullIfEmpty(kart.DOVIZ_KOD)},
                 {S("PB"), NullIfEmpty(kart.PARA_BAZ)}});
        tx.commit();
        no = kart.PORTFOYNO;
    });
    return no;
}

// Only a paper not owned by a customer, with at most one line (its opening), may have its bank
// changed.
bool CSBankasiDegisebilir(const CSKartBilgisi& k, int hareketSayisi)
{
    return k.SAHIP != QLatin1String("M") && hareketSayisi <= 1;
}

// Changes only the descriptive columns of a card; amounts, status, place and currency are not
// written.
void CSKartDuzelt(const SessionContext& ctx, const Db& db, const CSKartBilgisi& k)
{
    if (!RightChanges(ctx.AktifKullanici.diger09))
        throw IslemReddi(NoRightText(), MsgIcon::Warning);
    Transaction tx(db);
    const auto kayitli = kartKilitle(db, k.PORTFOYNO);
    if (!kayitli)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    // The account a paper is drawn on changes only where its card may pick another.
    const int hareket = SqlLookup(db, S("SELECT COUNT(*) FROM CSBORAYR WHERE PORTFOYNO=:P"), k.PORTFOYNO).toInt();
    // Otherwise the stored bank and account are written back unchanged.
    const CSKartBilgisi& banka = CSBankasiDegisebilir(*kayitli, hareket) ? k : *kayitli;
    db.exec(S("UPDATE CSKART SET BORCLUSU=:BORCLUSU, SERI_NO=:SERI_NO, KESIDEYER=:KESIDEYER, BANKA_KOD=:BANKA_KOD, "
              "BANKA_ADI=:BANKA_ADI, HESAP_NO=:HESAP_NO, MUHABIR=:MUHABIR, KEFIL_1=:KEFIL_1, KEFIL_2=:KEFIL_2, "
              "TANZIMTARIH=:TANZIMTARIH, PUL=:PUL WHERE PORTFOYNO=:PORTFOYNO"),
            {{S("BORCLUSU"), NullIfEmpty(k.BORCLUSU)},
             {S("SERI_NO"), NullIfEmpty(k.SERI_NO)},
             {S("KESIDEYER"), NullIfEmpty(k.KESIDEYER)},
             {S("BANKA_KOD"), NullIfEmpty(banka.BANKA_KOD)},
             {S("BANKA_ADI"), NullIfEmpty(k.BANKA_ADI)},
             {S("HESAP_NO"), NullIfEmpty(banka.HESAP_NO)},
             {S("MUHABIR"), NullIfEmpty(k.MUHABIR)},
             {S("KEFIL_1"), NullIfEmpty(k.KEFIL_1)},
             {S("KEFIL_2"), NullIfEmpty(k.KEFIL_2)},
             {S("TANZIMTARIH"), tarihDegeri(k.TANZIMTARIH)},
             {S("PUL"), k.PUL},
             {S("PORTFOYNO"), k.PORTFOYNO}});
    tx.commit();
}

// Deletes an opening card and its opening line; a missing card returns quietly, and a card with
// any other kind of line is refused.
void CSKartSil(const SessionContext& ctx, const Db& db, double portfoyNo)
{
    if (!RightDeletes(ctx.AktifKullanici.diger09))
        throw IslemReddi(NoRightText(), MsgIcon::Warning);
    const auto k = CSKartOku(db, portfoyNo);
    if (!k)
        return;
    if (k->B_TUR != QLatin1String("D"))
        throw IslemReddi(S("Bu Ç/S ile ilgili İşlem var. İlk önce işlemleri siliniz..."));
    Transaction tx(db);
    // Checked again inside the transaction, as a line may have been added since the card was read.
    if (!SqlLookup(db, S("SELECT PORTFOYNO FROM CSBORAYR WHERE (PORTFOYNO=:PrtNo) AND (B_TUR<>'D')"), portfoyNo).isNull())
        throw IslemReddi(S("Bu Ç/S ile ilgili İşlem var.Silinemez!"));
    db.exec(S("DELETE FROM CSKART WHERE (PORTFOYNO=:PrtNo) AND (B_TUR='D')"), {{S("PrtNo"), portfoyNo}});
    db.exec(S("DELETE FROM CSBORAYR WHERE BORDRONO=0 AND PORTFOYNO=:P"), {{S("P"), portfoyNo}});
    tx.commit();
}

} // namespace tornaly::accounts
