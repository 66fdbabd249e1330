#pragma once
#include "accounting/transfer/FaturaGruplari.h"
#include "accounting/transfer/MuhEntegre.h"

#include <QHash>
#include <functional>
#include <optional>

namespace tornaly::accounting {

inline bool bosKod(const QString& s) { return s.trimmed().isEmpty(); }

// A group of document lines posts to the smallest non-empty account its rows name.
inline void EnKucukKod(QString& hedef, const QString& deger)
{
    if (deger.isEmpty())
        return;
    if (hedef.isEmpty() || deger < hedef)
        hedef = deger;
}

// One column of a one-row parameter table (PARAMUH, PARAFAT), trimmed.
inline QString MuhParametresi(const Db& db, const QString& tablo, const QString& kolon)
{
    Query q(db, QStringLiteral("SELECT %1 FROM %2").arg(kolon, tablo));
    q.exec();
    return q.next() ? q.str(kolon).trimmed() : QString();
}

// Rows of a document outside its head that carry the head's voucher number
// too: its lines and its cash-ledger mirror rows. `anahtar` holds the
// document number; `kosul` (may be empty) keeps to the document's own rows
// among those of other kinds that share the number.
struct BelgeIzi {
    QString tablo;
    QString anahtar;
    QString kosul;
    // The condition on these rows, with the document number(s) given as
    // `anahtarKosulu` (e.g. "=:N" or " IN (...)").
    QString nerede(const QString& anahtarKosulu) const
    {
        return anahtar + anahtarKosulu + (kosul.isEmpty() ? QString() : QStringLiteral(" AND ") + kosul);
    }
};

// Where a posted document keeps its voucher number. Texts are fixed per
// kind, never built from input.
struct KaynakBelge {
    QString tablo;
    QString kosul; // e.g. "CARI_NO=:N"; the document number is bound to :N
    QString fisKolonu = QStringLiteral("FIS_NO");
    // Written with the head's mark in the posting's transaction, and cleared
    // with it when the voucher is deleted; `anahtar` is the head's number
    // column they are found by.
    QList<BelgeIzi> izler = {};
    QString anahtar = {};
};

// One document read and turned into voucher lines, before anything is written.
struct MuhHazirlik {
    explicit MuhHazirlik(QChar tip, bool iade, double refNo)
        : olusturucu(MuhPolitika::BelgeBazinda(), tip, iade, refNo) {}
    bool bulundu = false;
    bool eksikKod = false;      // found by the kind's control check
    bool pencere = false;       // invoice kinds list the missing codes in the window
    QString uyari;              // shown before the missing-codes message, after the rollback
    bool uyariTek = false;      // the missing-codes message joins `uyari` in one warning
    EksikMuhKodlari eksikler;
    MuhFisOlusturucu olusturucu;
    KaynakBelge kaynak;
    // The accounting lock date (MuhasebeKilitTarihi) and the document's
    // voucher number, when the kind read them with the document.
    std::optional<QDate> kilitTarihi;
    std::optional<double> mevcutFisNo;
};

// An invoice kind reads its voucher number (`fisKolonu`, e.g. "S.FIS_NO"),
// the discount switch (PARAMUH.ISK_DUS) and the accounting lock date with its
// header: the columns its SELECT adds (after a comma), and their reading,
// which sets the lock date and the voucher number on `h` and tells whether
// discounts post apart ("H").
QString MuhFaturaAyarKolonlari(const QString& fisKolonu);
bool MuhFaturaAyarlariniOku(const SessionContext& ctx, const Query& q, MuhHazirlik& h);

// The head every invoice kind's posting shares (purchase, counter sale,
// bonus invoice, work-order invoice): the header read, the missing-codes
// check over the invoice's groups and the VAT withholding account. A kind
// gives its recipe, then builds its own lines.
struct FaturaMuhTarifi {
    QChar tip;               // the document kind (KaynakBelgesi)
    QString hesapBasligi;    // the groups' own account in the missing-codes window ("Muh. Alış")
    QString belgeTuru;       // the voucher's BELGE_TUR; empty leaves it
    QString tevkifatKolonu;  // the PARAFAT column of the VAT withholding account
    QString tevkifatUyarisi; // after the document number, when that account is missing or wrong
    // Whether a group misses an account the posting will use (an empty text
    // counts as missing, not only NULL); `iskontoAyri` when discounts post apart.
    std::function<bool(const FaturaGrubu&, bool iskontoAyri)> kodEksik;
    // The group's row in the missing-codes window: its code and the accounts
    // under the window's headings (own, VAT, discount, return).
    std::function<QStringList(const FaturaGrubu&)> satirMetni;
};

// An invoice's header as its posting uses it, with its groups.
struct FaturaBasi {
    QString cariKod, firma, cariMuh, fatNo;
    double net = 0, tevkifat = 0;
    QString tevkifatHesabi;
    bool iskontoAyri = false;
    QList<FaturaGrubu> parcalar, iscilikler;
    // The source text of the invoice's lines: "<no> No.lu Fatura, ".
    QString belge() const { return fatNo + QStringLiteral(" No.lu Fatura, "); }
    // The account's line for the net amount, and the withholding line when
    // there is withholding, both on side `taraf`.
    void cariVeTevkifatGir(MuhFisOlusturucu& o, QChar taraf, const QString& cariMetni,
                           const QString& tevkifatMetni) const;
};

// Reads the header from `bas` (run; its columns CARIKOD, FIRMA_ADI, MUH_KOD,
// FATIRSNO, NETTUT, KDVTEV_TUT, ENT_KOD, FATARIH and MuhFaturaAyarKolonlari)
// and the groups from `gruplar` (sent), `ekOku` reading the kind's own
// columns first. Fills `h`'s missing codes and warning, and on success the
// voucher's date, kind, document number and cost centre. nullopt when the
// invoice is not found or misses a code.
std::optional<FaturaBasi> FaturaBasiOku(const SessionContext& ctx, const Db& db, double no, const FaturaMuhTarifi& t,
                                        Query& bas, FaturaGrupOkumasi& gruplar, MuhHazirlik& h,
                                        const std::function<void(const Query&)>& ekOku = {});

MuhHazirlik MuhCariKayit(const SessionContext& ctx, const Db& db, double no);
MuhHazirlik MuhBankaKayit(const SessionContext& ctx, const Db& db, double no, bool birlestir);
// The name of a bank movement kind (BANKHRK.TIP) in line texts; empty for an unknown letter.
QString BankaHareketAdi(QChar tip);
MuhHazirlik MuhKasaKayit(const SessionContext& ctx, const Db& db, double no);
// The cash and offset slip (kind X); its voucher is marked ENT_TIP M.
MuhHazirlik MuhMasrafKayit(const SessionContext& ctx, const Db& db, double no);
// The cheque and note slip (kind E).
MuhHazirlik MuhCekSenKayit(const SessionContext& ctx, const Db& db, double no);

// A cheque or note slip read and turned into lines by one pass: 'M' by the
// slip's own rules, 'C' a portfolio cheque or note collected in cash, 'E' an
// own note paid in cash. Every account a line uses comes with the fault text
// that names it, after the slip's prefix.
struct CekSenSatiri {
    QString kod;
    double tutar = 0;
    QChar taraf;
    QString metin;
};
struct CekSenKontrolu {
    QString kod, hata;
    bool operator==(const CekSenKontrolu&) const = default;
};
struct CekSenBordrosu {
    bool bulundu = false;
    double no = 0;
    QString bTur, isTur;
    QDate tarih;
    QString aciklama; // the reference text the lines begin with
    QList<CekSenSatiri> satirlar;
    QList<CekSenKontrolu> kontroller;
};
CekSenBordrosu CekSenBordrosuOku(const Db& db, double no, QChar gecis = QLatin1Char('M'));
// The slips of CSBORDRO B a condition on B picks (with its values), in date
// and number order, each built as CekSenBordrosuOku builds one.
QList<CekSenBordrosu> CekSenBordrolariOku(const Db& db, const QString& kosul, const QVariantMap& binds, QChar gecis);
MuhHazirlik MuhIsEmriKayit(const SessionContext& ctx, const Db& db, double no, bool iade);
// The purchase invoice (kind A); `iade` for the return kinds.
MuhHazirlik MuhAlisKayit(const SessionContext& ctx, const Db& db, double no, bool iade);

// Brings the groups' amounts of one kind to the invoice header's figure,
// rounded to the kuruş, on the largest amount; a larger gap is left for the
// balance check.
void isEmriYuvarlamaFarkiniDagit(QList<IsEmriGrupTutari>& tutarlar, MuhTutar IsEmriGrupTutari::*alan,
                                 double baslikTutari);
// A purchase's groups with their amounts brought to its header's figures
// (BRUTTUT, INR_YUZD, KDVTUT, rounded to the kuruş) as above; parts first.
std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> AlisGruplariBasligaGore(const QList<FaturaGrubu>& parcalar,
                                                                         const QList<FaturaGrubu>& iscilikler,
                                                                         bool iskontoAyri, double brut,
                                                                         double indirim, double kdv);

// A counter sale or return (kind S); `iade` posts to the return accounts.
MuhHazirlik MuhSatisKayit(const SessionContext& ctx, const Db& db, double no, bool iade);
// A bonus invoice (kind +, PRIMFAT): posted like a counter sale over its service lines.
MuhHazirlik MuhPrimFatKayit(const SessionContext& ctx, const Db& db, double no, bool iade);

// A counter sale's posting read ahead inside the sale's own transaction,
// before its commit (MuhasebeOnOku): the header with its version and the
// groups. Its voucher is built once, in the posting's transaction.
class SatisOnOkumasi final : public MuhasebeOnOkumasi {
public:
    SatisOnOkumasi(const Db& db, double no, bool iade);
    ~SatisOnOkumasi() override;
    double no() const { return m_no; }
    bool iade() const { return m_iade; }
    // The voucher of the sale as read; none when the sale was not found,
    // misses a code, is posted already or gives no line: the posting then
    // reads it again as always.
    const std::optional<MuhHazirlik>& hazirlik(const SessionContext& ctx, const Db& db);
    // Locks the sale's row only while it is as read (its version, no voucher
    // yet), sent without waiting: a count of 0 tells that it changed.
    LaterCount kilitle(const Db& db) const;

private:
    double m_no;
    bool m_iade;
    qint64 m_surum = -1;
    std::optional<Query> m_bas;
    std::optional<FaturaGrupOkumasi> m_gruplar;
    std::optional<MuhHazirlik> m_hazir;
};
// The reads sent for a document kind that has them (MuhasebeOnOku's hook).
std::shared_ptr<MuhasebeOnOkumasi> MuhasebeOnOkuGonder(const SessionContext& ctx, const Db& db,
                                                       const MuhasebeEntegreIstegi& istek);

// Where each kind keeps its FIS_NO; nullopt for kinds without a routine.
std::optional<KaynakBelge> KaynakBelgesi(QChar tip);
// Every table whose documents a voucher of this ENT_TIP may hold: the bulk
// run marks vehicle sales L like vehicle purchases.
QList<KaynakBelge> FisKaynaklari(QChar entTip);
// Writes a posted document's voucher number (0: none) into its lines and
// mirror rows, inside the posting's transaction.
void BelgeIzleriniYaz(const Db& db, const KaynakBelge& kaynak, double belgeNo, double fisNo);

// A vehicle invoice (AALIS or ASATIS, aliased B) with its model's accounts
// and the VAT set's row of the invoice's rate (kept in MASRAF), read by
// AracFaturaSorgusu; empty amounts count as 0.
struct AracFaturasi {
    double no = 0;
    QDate tarih;
    QString tip, cariKod, firma, fatNo, sase;
    MuhTutar net, kdv, otvKendi, indir, isk;
    QHash<QString, QString> kod; // MUH_KOD, the model's MUH_*, KDV_A, KDV_S, KDV_A_IADE, KDV_S_IADE
    bool iade() const { return tip == QLatin1String("A") || tip == QLatin1String("E"); }
    // The ÖTV credited includes its scrap discount, which is debited apart;
    // the vehicle's own value is what the invoice's ÖTV leaves.
    MuhTutar otv() const { return otvKendi + indir; }
    MuhTutar ger() const { return net - otvKendi - kdv; }
    MuhTutar tam() const { return net + isk - otvKendi - kdv; }
};
QString AracFaturaSorgusu(bool satis, const QString& kosul);
AracFaturasi AracFaturasiOku(const Query& q);

// Vehicle purchase (L) and sale (R) invoices, insurance policies (T).
MuhHazirlik MuhAracAlisKayit(const SessionContext& ctx, const Db& db, double no, bool iade);
MuhHazirlik MuhAracSatisKayit(const SessionContext& ctx, const Db& db, double no, bool iade);
MuhHazirlik MuhSigortaKayit(const SessionContext& ctx, const Db& db, double no, bool iptal);

} // namespace tornaly::accounting
