#pragma once
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tornaly::accounts {

// The portfolio's status machine: what each slip kind (B_TUR) and sub-kind
// (IS_TUR, 'Y' for kinds without one) does to the papers it moves. Every
// decision about a paper's status is read from this one table.

// A mirror row in the current-account ledger.
struct CSCariAyna {
    QChar taraf;     // 'B' debit (BORC), 'A' credit (ALACAK)
    QChar crhrkTur;  // CARIHRK.CRHRK_TUR: 'Ç', 'E' or 'D'
    QString metin;   // appended to the slip number
};

// A mirror row in the bank ledger; kind V writes a credit and a debit row.
struct CSBankaAyna {
    QChar taraf;     // 'B', 'A'; 'V' for the pair
    QChar tip;       // BANKHRKA.TIP: 'I', 'T' or 'V'
    QString metin;
};

// How a card is put back when its slip is deleted.
enum class CSGeriAlma {
    KartSil,        // the slip created the card: it goes
    SahibeGore,     // own paper: card deleted; customer's paper: back to P
    Sabit,          // a fixed status (geriDurum)
    OncekiDurum,    // the status its line on the previous slip gave
};

struct CSGecis {
    QChar bTur;
    QChar isTur;                 // 'Y' for kinds without sub-kinds
    QChar csTip;                 // 'Ç' cheque, 'E' note
    QChar sahip;                 // owner of the papers picked from the portfolio: 'M', 'F'
    QString girisDurumlari;      // statuses a picked paper may have; empty: none can be picked
    QChar yeniKagitSahibi;       // owner of a paper keyed in on the slip; null: none can be keyed in
    QChar yeniDurum;             // status given to a picked paper
    QChar yeniKagitDurumu;       // status of a paper keyed in on the slip
    std::optional<CSCariAyna> cari;
    std::optional<CSBankaAyna> banka;
    QChar kasaTip;               // cash row: 'B' in, 'A' out; null: none
    CSGeriAlma geriAlma = CSGeriAlma::Sabit;
    QChar geriDurum;             // with CSGeriAlma::Sabit
    bool hayatBitirir = false;   // the line ends the paper's life (collected, returned)
    bool muhasebesiz = false;    // never offered to accounting
};

// The whole table, in the order of the slip kinds.
const QList<CSGecis>& CSGecisler();
// The transition of a kind and sub-kind; nullopt when there is none.
std::optional<CSGecis> CSGecisBul(QChar bTur, QChar isTur);

// Whether a paper of this owner and status may be put on a slip of the kind.
bool CSKabulEder(const CSGecis& g, QChar sahip, QChar durum);
// The status the slip gives a paper (keyed in on it or picked).
QChar CSYeniDurum(const CSGecis& g, QChar sahip, bool yeniKagit);

// CS_TIP of a slip kind: 'Ç' for 0-5, 'E' otherwise.
QChar CSKagitTipi(QChar bTur);
// Kinds that show the counterpart panel: all but 4, 5, L, R.
bool CSKodPaneli(QChar bTur);
bool CSBankaTuru(QChar bTur);   // 2, 3, 8, 9
bool CSCariTuru(QChar bTur);    // 0, 1, 6, 7

// Where a paper now lies: the card's location columns after a line is saved.
struct CSKonum {
    QString CARIKOD, CIRO_CKOD, TEMTAHSP_NO;
};
// Applies the location rules to a card (before: `k`) for a line of the kind
// with counterpart `bCariKod`/`bHspNo` whose card ends with status `durum`.
CSKonum CSKonumUygula(const CSGecis& g, CSKonum k, QChar durum, const QString& bCariKod, const QString& bHspNo);

// The removal rule: whether the line of a paper on slip `bordroNo` dated
// `tarih` may be removed, given the paper's other lines; `kartiniYapti`: the
// line made the paper's card (keyed in on that slip).
struct CSDigerSatir {
    QDate tarih;         // null for an opening line
    double bordroNo = 0;
};
bool CSSatirSilinebilir(const CSGecis& g, bool kartiniYapti, const QDate& tarih, double bordroNo,
                        const QList<CSDigerSatir>& digerleri);

// ---- captions ----------------------------------------------------------------

// The slip browse spells kind 5 "Firmamızın Çek İşlemleri".
QString CSBordroTuruBasligi(QChar bTur, bool gozatma = false); // "Çek Giriş" ...
QString CSIslemTuruBasligi(QChar bTur, QChar isTur);   // slip form: "Müşteriye İade" ...
QString CSIslemGecmisBasligi(QChar bTur, QChar isTur); // history: "Müşteriye İade Edildi" ...
// The status as the register list, the history grids (the register's own:
// KayitGecmisi), the card views or the bulk pick name it.
enum class CSDurumYeri { Liste, Gecmis, KayitGecmisi, KartGorunum, Aktarma };
QString CSDurumBasligi(QChar durum, QChar sahip, QChar csTip, CSDurumYeri yer);
// How the slip browse describes a slip's counterpart.
QString CSBordroKarsiTarafi(QChar bTur, QChar isTur, const QString& bCariKod, const QString& bHspNo);
// "Müşteri Çeki", "Firmamızın Çeki", ...
QString CSTuruBasligi(QChar csTip, QChar sahip);

} // namespace tornaly::accounts
