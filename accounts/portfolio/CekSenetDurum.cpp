/*
 * Builds one table of status transitions for every slip kind and sub-kind, and answers questions
 * about papers from it. `tabloKur` makes the table once, composing each row with `gecis` and then
 * `cari`, `banka` and `geri`; `CSGecisler` keeps it. `CSGecisBul` finds a row, and `CSKabulEder`,
 * `CSYeniDurum`, `CSKonumUygula` and `CSSatirSilinebilir` read only the row handed to them. The
 * caption functions turn the one-letter kind, sub-kind and status codes into the words each screen
 * shows, independent of the table.
 */
#include "accounts/portfolio/CekSenetDurum.h"

#include "util/Utf8.h"

#include <QStringList>

namespace tornaly::accounts {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace csDurumIc {

// Takes the first QChar of a UTF-8 string, so a letter such as "Ç", which is more than one byte,
// comes through whole. Callers turn empty strings into kYok before calling it.
QChar C(const char* s) { return QString::fromUtf8(s).at(0); }

// A default QChar is null and stands for "no status" (yeniDurum, geriDurum) in the rows built
// here.
const QChar kYok;

// csTip is derived from the kind, not passed in: "2" gives 'Ç' and "8" gives 'E'. An empty
// yeniDurum leaves the status null.
CSGecis gecis(const char* bTur, const char* isTur, const char* sahip, const char* giris, const char* yeniDurum)
{
    CSGecis g;
    g.bTur = C(bTur);
    g.isTur = C(isTur);
    g.csTip = CSKagitTipi(g.bTur);
    g.sahip = C(sahip);
    g.girisDurumlari = S(giris);
    g.yeniDurum = *yeniDurum ? C(yeniDurum) : kYok;
    return g;
}

// Changes the row in place and returns it, so the calls nest as geri(cari(g, ...), ...) before the
// row is copied into the table.
CSGecis& cari(CSGecis& g, const char* taraf, const char* tur, const char* metin)
{
    g.cari = CSCariAyna{C(taraf), C(tur), S(metin)};
    return g;
}
CSGecis& banka(CSGecis& g, const char* taraf, const char* tip, const char* metin)
{
    g.banka = CSBankaAyna{C(taraf), C(tip), S(metin)};
    return g;
}
// The default "" leaves geriDurum null, which is what KartSil, SahibeGore and OncekiDurum rows
// carry.
CSGecis& geri(CSGecis& g, CSGeriAlma a, const char* durum = "")
{
    g.geriAlma = a;
    g.geriDurum = *durum ? C(durum) : kYok;
    return g;
}

// Entry kinds: papers keyed in on the slip.
CSGecis giris(const char* bTur, const char* yeniSahip, const char* giris, const char* yeniDurum)
{
    // Entry rows take customer papers ('M') in the statuses given, while papers keyed in get the
    // given owner and always start at 'P'. For example, giris("1", "F", "P", "C") moves picked P
    // papers to C, and a new own paper starts at P. With giris "" no paper can be picked.
    CSGecis g = gecis(bTur, "Y", "M", giris, yeniDurum);
    g.yeniKagitSahibi = C(yeniSahip);
    g.yeniKagitDurumu = QLatin1Char('P');
    return g;
}

// The operations on customer papers, kinds 4 and L, share their shape; only
// the texts differ between cheques and notes.
void musteriIslemleri(QList<CSGecis>& t, const char* bTur, bool cek)
{
    // Picks the cheque text or the note text for the kind being built.
    const auto x = [&](const char* cekMetni, const char* senetMetni) { return cek ? cekMetni : senetMetni; };
    CSGecis g;
    // Each row starts from a fresh gecis, so hayatBitirir, kasaTip and the cari and banka mirrors
    // set for one sub-kind never carry over into the next.
    g = gecis(bTur, "0", "M", "PK9", "I");
    g.hayatBitirir = true;
    t << geri(cari(g, "B", "D", x(" Nolu Bordro ile Borç Dekontu (çek iadesi)", " Nolu Bordro ile Borç Dekontu (senet iadesi)")),
              CSGeriAlma::OncekiDurum);
    g = gecis(bTur, "1", "M", "PK9", "T");
    g.hayatBitirir = true;
    g.kasaTip = QLatin1Char('B');
    t << geri(g, CSGeriAlma::OncekiDurum);
    g = gecis(bTur, "2", "M", "BV", "T");
    g.hayatBitirir = true;
    t << geri(banka(g, "V", "V", x(" Nolu Bordro ile takas çeki", " Nolu Bordro ile takas seneti")),
              CSGeriAlma::OncekiDurum);
    g = gecis(bTur, "3", "M", "BV", "K");
    t << geri(banka(g, "A", "I", x(" Nolu Bordro ile karşılıksız çek iadesi", " Nolu Bordro ile protestolu senet iadesi")),
              CSGeriAlma::OncekiDurum);
    g = gecis(bTur, "4", "M", "P", "K");
    t << geri(g, CSGeriAlma::Sabit, "P");
    g = gecis(bTur, "5", "M", "C", "K");
    t << geri(cari(g, "A", "D",
                   x(" Nolu Bordro ile  Alacak Dekontu(karşılıksız çek iadesi)",
                     " Nolu Bordro ile  Alacak Dekontu(protestolu senet iadesi)")),
              CSGeriAlma::Sabit, "C");
    g = gecis(bTur, "6", "M", "BV", "P");
    t << geri(banka(g, "A", "I", x(" Nolu Bordro ile portfoye çek iadesi", " Nolu Bordro ile portfoye senet iadesi")),
              CSGeriAlma::OncekiDurum);
    g = gecis(bTur, "7", "M", "C", "P");
    t << geri(cari(g, "A", "D",
                   x(" Nolu Bordro ile  Alacak Dekontu(portföye çek iadesi)",
                     " Nolu Bordro ile  Alacak Dekontu(portföye senet iadesi)")),
              CSGeriAlma::Sabit, "C");
    g = gecis(bTur, "8", "M", "C", "T");
    g.hayatBitirir = true;
    g.muhasebesiz = true;
    t << geri(g, CSGeriAlma::Sabit, "C");
    // Papers already in K go to '9' with no accounting, and undoing the line puts them back to K.
    g = gecis(bTur, "9", "M", "K", "9");
    g.muhasebesiz = true;
    t << geri(g, CSGeriAlma::Sabit, "K");
}

// Cheque kinds come first, then notes, so the table follows the kind order. Each kind and sub-kind
// pair is added exactly once, so a first-match lookup is unambiguous.
QList<CSGecis> tabloKur()
{
    QList<CSGecis> t;
    CSGecis g;
    // Cheques.
    g = giris("0", "M", "", "");
    t << geri(cari(g, "A", "Ç", " Nolu Bordro ile çek girişi"), CSGeriAlma::KartSil);
    g = giris("1", "F", "P", "C");
    t << geri(cari(g, "B", "Ç", " Nolu Bordro ile çıkan çekimiz"), CSGeriAlma::SahibeGore);
    g = gecis("2", "Y", "M", "P", "V");
    t << geri(banka(g, "B", "I", " Nolu Bordro ile tahsile verilen çek"), CSGeriAlma::Sabit, "P");
    g = gecis("3", "Y", "M", "P", "B");
    t << geri(banka(g, "B", "T", "  Nolu Bordro ile teminata verilen çek"), CSGeriAlma::Sabit, "P");
    musteriIslemleri(t, "4", true);
    g = gecis("5", "0", "F", "P", "I");
    g.hayatBitirir = true;
    t << geri(cari(g, "A", "D", " Nolu Bordro ile çek çıkışı"), CSGeriAlma::Sabit, "P");
    g = gecis("5", "1", "F", "P", "T");
    g.hayatBitirir = true;
    t << geri(banka(g, "A", "I", " Nolu Bordro ile Çekimizin Tahsili"), CSGeriAlma::Sabit, "P");
    // Notes.
    g = giris("6", "M", "", "");
    t << geri(cari(g, "A", "E", " Nolu Bordro ile senet girişi"), CSGeriAlma::KartSil);
    g = giris("7", "F", "P", "C");
    t << geri(cari(g, "B", "E", " Nolu Bordro ile senet çıkışı"), CSGeriAlma::SahibeGore);
    g = gecis("8", "Y", "M", "P", "V");
    t << geri(banka(g, "B", "I", " Nolu Bordro ile tahsile verilen senet"), CSGeriAlma::Sabit, "P");
    g = gecis("9", "Y", "M", "P", "B");
    t << geri(banka(g, "B", "T", "  Nolu Bordro ile teminata verilen senet"), CSGeriAlma::Sabit, "P");
    musteriIslemleri(t, "L", false);
    g = gecis("R", "0", "F", "P", "I");
    g.hayatBitirir = true;
    t << geri(cari(g, "A", "D", " Nolu Bordro ile iade edilen senet"), CSGeriAlma::Sabit, "P");
    g = gecis("R", "1", "F", "P", "T");
    g.hayatBitirir = true;
    g.kasaTip = QLatin1Char('A');
    t << geri(g, CSGeriAlma::Sabit, "P");
    g = gecis("R", "2", "F", "P", "K");
    g.muhasebesiz = true;
    t << geri(g, CSGeriAlma::Sabit, "P");
    g = gecis("R", "9", "F", "K", "9");
    g.muhasebesiz = true;
    t << geri(g, CSGeriAlma::Sabit, "K");
    return t;
}

} // namespace csDurumIc
using namespace csDurumIc;

// A function-local static, so the table is built on the first call only; every later call returns
// a reference to the same list.
const QList<CSGecis>& CSGecisler()
{
    static const QList<CSGecis> t = tabloKur();
    return t;
}

// Linear search that returns the first match. A 'Y' row also answers a null or blank sub-kind:
// ('2', ' ') finds the '2'/'Y' row, while ('4', ' ') gives nullopt because kind 4 rows carry
// digits.
std::optional<CSGecis> CSGecisBul(QChar bTur, QChar isTur)
{
    for (const CSGecis& g : CSGecisler())
        if (g.bTur == bTur && (g.isTur == isTur || (g.isTur == QLatin1Char('Y') && (isTur.isNull() || isTur == QLatin1Char(' ')))))
            return g;
    return std::nullopt;
}

// A null status is refused, and both the owner and the status must fit the row. A row whose
// girisDurumlari is empty accepts nothing; kind '2', for example, takes only 'M' papers in 'P'.
bool CSKabulEder(const CSGecis& g, QChar sahip, QChar durum)
{
    return !durum.isNull() && sahip == g.sahip && g.girisDurumlari.contains(durum);
}

// The owner argument is not used. A paper keyed in on the slip gets yeniKagitDurumu, and a picked
// paper gets yeniDurum.
QChar CSYeniDurum(const CSGecis& g, QChar, bool yeniKagit)
{
    return yeniKagit ? g.yeniKagitDurumu : g.yeniDurum;
}

// Only the digits '0' to '5' give 'Ç'. Every other kind, including '6' to '9', 'L' and 'R', gives
// 'E'.
QChar CSKagitTipi(QChar bTur)
{
    return (bTur >= QLatin1Char('0') && bTur <= QLatin1Char('5')) ? C("Ç") : QLatin1Char('E');
}

bool CSKodPaneli(QChar bTur)
{
    return !QStringLiteral("45LR").contains(bTur);
}
bool CSBankaTuru(QChar bTur) { return QStringLiteral("2389").contains(bTur); }
bool CSCariTuru(QChar bTur) { return QStringLiteral("0167").contains(bTur); }

// The rules run in order, and a later one overwrites an earlier one. Kind '1' ending in 'C' sets
// CIRO_CKOD. A bank kind such as '2' sets CIRO_CKOD and TEMTAHSP_NO, and a final 'P' clears both
// whatever came before. CARIKOD is only ever set here, never cleared.
CSKonum CSKonumUygula(const CSGecis& g, CSKonum k, QChar durum, const QString& bCariKod, const QString& bHspNo)
{
    const QChar b = g.bTur;
    if (b == QLatin1Char('0') || b == QLatin1Char('6'))
        k.CARIKOD = bCariKod;
    if (b == QLatin1Char('1') || b == QLatin1Char('7')) {
        if (durum == QLatin1Char('C'))
            k.CIRO_CKOD = bCariKod;
        else
            k.CARIKOD = bCariKod;
    }
    if (b == QLatin1Char('4') && g.isTur == QLatin1Char('7'))
        k.CIRO_CKOD.clear();
    if (CSBankaTuru(b)) {
        k.CIRO_CKOD = bCariKod;
        k.TEMTAHSP_NO = bHspNo;
    }
    if (durum == QLatin1Char('P')) {
        k.CIRO_CKOD.clear();
        k.TEMTAHSP_NO.clear();
    }
    return k;
}

// The checks run in order and the first that decides wins. For example, a line dated D on slip 12,
// whose paper has the other lines {opening, D on slip 15}, is neither life-ending nor the card's
// maker and has two others. The loop skips the opening and finds slip 15 later the same day, so
// the line stays.
bool CSSatirSilinebilir(const CSGecis& g, bool kartiniYapti, const QDate& tarih, double bordroNo,
                        const QList<CSDigerSatir>& digerleri)
{
    // A line that ends the paper's life (collected, returned) can always be undone.
    if (g.hayatBitirir || digerleri.isEmpty())
        return true;
    // The line that made the paper (its entry, an own paper's issue, a serial
    // copy) stays while anything else happened to it.
    if (kartiniYapti || g.bTur == QLatin1Char('0') || g.bTur == QLatin1Char('6'))
        return false;
    // The one other line is the paper's entry.
    if (digerleri.size() == 1)
        return true;
    // Otherwise the line goes only while no movement of the paper is later; a
    // same-day slip with a higher number counts as later.
    for (const CSDigerSatir& d : digerleri) {
        // QDate::isValid() is false for a null date, which is how an opening line is stored.
        if (!d.tarih.isValid())
            continue; // an opening line is older than every slip
        if (d.tarih > tarih || (d.tarih == tarih && d.bordroNo > bordroNo))
            return false;
    }
    return true;
}

// ---- captions ----------------------------------------------------------------

QString CSBordroTuruBasligi(QChar bTur, bool gozatma)
{
    // Compares the code point with plain character literals; any kind not listed gets an empty
    // caption.
    switch (bTur.unicode()) {
    case '0': return S("Çek Giriş");
    case '1': return S("Cari Hesaba Çek Çıkışı");
    case '2': return S("Çek Çıkışı (Banka Tahsil)");
    case '3': return S("Çek Çıkışı (Banka Teminat)");
    case '4': return S("Müşteri Çek İşlemleri");
    case '5': return gozatma ? S("Firmamızın Çek İşlemleri") : S("Firamamızın Çek İşlemleri");
    case '6': return S("Senet Girişi");
    case '7': return S("Cari Hesaba Senet Çıkışı");
    case '8': return S("Senet Çıkışı (Banka Tahsil)");
    case '9': return S("Senet Çıkışı (Banka Teminat)");
    case 'L': return S("Müşteri Senet İşlemleri");
    case 'R': return S("Firmamızın Borç Senetleri İşlemleri");
    case 'D': return S("Devir");
    default: return {};
    }
}

QString CSIslemTuruBasligi(QChar bTur, QChar isTur)
{
    // digitValue() gives -1 for a non-digit such as 'Y', and the range check below turns that into
    // an empty caption for kinds 4 and L.
    const int i = isTur.digitValue();
    if (bTur == QLatin1Char('4') || bTur == QLatin1Char('L')) {
        const bool cek = bTur == QLatin1Char('4');
        static const char* const ortak[] = {"Müşteriye İade", "Portföyden Tahsil", "Bankada Tahsil", nullptr, nullptr,
                                            nullptr, "Bankadan Portföye İade", "Müşteriden Portföye İade",
                                            "Cirodan Tahsil", "Tahsil Edilemiyor"};
        if (i < 0 || i > 9)
            return {};
        // Sub-kinds 3 to 5 are handled here, so the null entries in `ortak` never reach S().
        switch (i) {
        case 3: return cek ? S("Bankada Karşılıksız") : S("Bankada Protestolu");
        case 4: return cek ? S("Portföyde Karşılıksız") : S("Portföyde Protestolu");
        case 5: return cek ? S("Müşteriden Karşılıksız İade") : S("Müşteriden Protestolu İade");
        default: return S(ortak[i]);
        }
    }
    // Kinds 5 and R share sub-kinds 0 and 1; sub-kinds 2 and 9 have captions only for R.
    if (bTur == QLatin1Char('5') || bTur == QLatin1Char('R')) {
        switch (i) {
        case 0: return S("Müşteriden İade");
        case 1: return S("Müşteride Tahsil");
        case 2: return bTur == QLatin1Char('R') ? S("Müşteride Protesto") : QString();
        case 9: return bTur == QLatin1Char('R') ? S("Tahsil Edilemiyor") : QString();
        default: return {};
        }
    }
    return {};
}

// Past-tense captions for a paper's history; any sub-kind without its own case falls back to the
// slip form's caption.
QString CSIslemGecmisBasligi(QChar bTur, QChar isTur)
{
    const int i = isTur.digitValue();
    if (bTur == QLatin1Char('4') || bTur == QLatin1Char('L')) {
        // Sub-kinds 3, 4 and 9 keep the slip form's captions.
        switch (i) {
        case 0: return S("Müşteriye İade Edildi");
        case 1: return S("Portföyden Tahsil Edildi");
        case 2: return S("Bankada Tahsil Edildi");
        case 5: return bTur == QLatin1Char('4') ? S("Müşteriden Karşılıksız İade Edildi")
                                                : S("Müşteriden Protestolu İade Edildi");
        case 6: return S("Bankadan Portföye İade Edildi");
        case 7: return S("Müşteriden Portföye İade Edildi");
        case 8: return S("Cirodan Tahsil Edildi");
        default: return CSIslemTuruBasligi(bTur, isTur);
        }
    }
    if (bTur == QLatin1Char('5') || bTur == QLatin1Char('R')) {
        switch (i) {
        case 0: return S("Müşteriden İade Edildi");
        case 1: return S("Müşteride Tahsil Edildi");
        case 2: return bTur == QLatin1Char('R') ? S("Müşteride Protesto Edildi") : QString();
        default: return CSIslemTuruBasligi(bTur, isTur);
        }
    }
    return {};
}

// The same status letter is worded by where it is shown: 'B' reads "Bankaya Teminata verildi" in
// the list, the bulk pick and the register's history, and "Bankaya teminta verildi" in the card
// view. Gecmis always takes the last alternative. 'R' has a caption only in Liste and Aktarma.
QString CSDurumBasligi(QChar d, QChar sahip, QChar csTip, CSDurumYeri yer)
{
    const bool senet = csTip == QLatin1Char('E');
    const bool liste = yer == CSDurumYeri::Liste, aktarma = yer == CSDurumYeri::Aktarma;
    const bool kart = yer == CSDurumYeri::KartGorunum;
    switch (d.unicode()) {
    case 'P':
        if (sahip == QLatin1Char('M'))
            return S("Portföyde");
        // A paper not owned by 'M' is the firm's own; the note wording is used only in the list
        // and the bulk pick, and everywhere else it reads as a cheque.
        return (liste || aktarma) && senet ? S("Borç Senedimiz") : S("Kendi Çekimiz");
    case 'C': return S("Cirolu");
    case 'V':
        return liste ? S("Bankaya Tahsil verildi") : kart ? S("Bankaya tahsil verildi") : S("Bankaya Tahsile verildi");
    case 'B':
        return (liste || aktarma || yer == CSDurumYeri::KayitGecmisi) ? S("Bankaya Teminata verildi")
               : kart             ? S("Bankaya teminta verildi")
                                  : S("Bankaya Teminta verildi");
    case 'T': return liste ? S("Tahsil edildi") : kart ? S("Tahsil edildi") : S("Tahsil Edildi");
    case 'I': return liste ? S("İade Edildi.") : aktarma ? S("İade Edildi") : kart ? S("Müşteriye iade") : S("Müşteriye İade");
    case 'K': return senet ? S("Protestolu") : S("Karşılıksız");
    case '9': return S("Tahsil Edilemiyor");
    case 'R': return liste ? S("Tahsile verildi(Protestolu)") : aktarma ? S("Tahsile Verildi(Protestolu)") : QString();
    default: return {};
    }
}

// A non-blank account code wins: "C1" with account number "200" gives "C1(200 No.lu)", and with a
// blank number just "C1". Without a code the text is built from the kind: ('4', '4') gives
// "Portföyde Karşılıksız M.Çeki İşlem Bordrosu".
QString CSBordroKarsiTarafi(QChar bTur, QChar isTur, const QString& bCariKod, const QString& bHspNo)
{
    if (!bCariKod.trimmed().isEmpty())
        return bHspNo.trimmed().isEmpty() ? bCariKod : bCariKod + S("(") + bHspNo + S(" No.lu)");
    const int i = isTur.digitValue();
    switch (bTur.unicode()) {
    case '4':
        return i == 9 ? S("Tahsil Edilemiyen M.Çeki İşlem Bordrosu")
                      : CSIslemTuruBasligi(bTur, isTur) + S(" M.Çeki İşlem Bordrosu");
    case 'L':
        return i == 9 ? S("Tahsil Edilemeyen M.Senedi İşlem Bordrosu")
                      : CSIslemTuruBasligi(bTur, isTur) + S(" M.Senedi İşlem Bordrosu");
    case '5':
        return i == 0 ? S("Müşteriden İade Firmamız Çek İşlem Bordrosu")
               : i == 1 ? S("Müşteride Tahsil Firmamız Çek İşlem Bordrosu")
                        : QString();
    case 'R':
        switch (i) {
        case 0: return S("Müşteriden İade Firamamız Senedi İşlem Bordrosu");
        case 1: return S("Müşteride Tahsil Firamamız Senedi İşlem Bordrosu");
        case 2: return S("Müşteride Protesto Firamamız Senedi İşlem Bordrosu");
        case 9: return S("Tahsil Edilemeyen Firamamız Senedi İşlem Bordrosu");
        default: return {};
        }
    default: return {};
    }
}

// Any csTip other than 'E' counts as a cheque. An owner that is neither 'M' nor 'F' gets the bare
// word.
QString CSTuruBasligi(QChar csTip, QChar sahip)
{
    const bool cek = csTip != QLatin1Char('E');
    if (sahip == QLatin1Char('M'))
        return cek ? S("Müşteri Çeki") : S("Müşteri Senedi");
    if (sahip == QLatin1Char('F'))
        return cek ? S("Firmamızın Çeki") : S("Firmamızın Senedi");
    return cek ? S("Çek") : S("Senet");
}

} // namespace tornaly::accounts
