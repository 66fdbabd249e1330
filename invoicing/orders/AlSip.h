#pragma once
#include "db/Database.h"
#include "stock/cards/StokArama.h"
#include "export/SpreadsheetReader.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tornaly { struct SessionContext; struct t_user; }

namespace tornaly::invoicing {

// One line of a customer order, with the values the editor shows.
struct AlSipSatir {
    int SIRA_NO = 0;
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI;
    double SIP_MIK = 1, REZERV_MIK = 0;
    double BRM_FYT = 0, FYT_DOVIZ = 0, TL_KURDEGER = 0, FYT_USD = 0, KDV = 0;
    QString DOVIZ_KODU;
    QString KDV_DAHIL = QStringLiteral("H");
    double ISK_ORAN = 0, ISK_TUT = 0, GER_TUT = 0, SIP_TUTAR = 0;
    QDate TESLIM_TRH;
    QString ACIKLAMA;

    // Shown, not stored.
    double KDVsizBrFyt() const;
    double KDVliBrFyt() const;
    double TUTAR() const { return SIP_MIK * KDVsizBrFyt(); }
    double KALEM_ISK() const { return SIP_MIK * KDVsizBrFyt() * ISK_ORAN / 100; }
    // The unit price behind GER_TUT: the price without VAT after the line's and the header's discounts.
    double ISK_FIYAT(double baslikIskonto) const
    {
        return KDVsizBrFyt() * (1 - ISK_ORAN / 100) * (1 - baslikIskonto / 100);
    }
    double ISKLU_TUTAR(double baslikIskonto) const { return SIP_MIK * ISK_FIYAT(baslikIskonto); }
    double KdvliTUTAR() const { return SIP_MIK * KDVliBrFyt(); }
};

struct AlSipToplam {
    double TOPLAM_TUTAR = 0, ISK_TUTAR = 0, KDV_TUTAR = 0, GENEL_TOPLAM = 0;
};

// Customer order states.
enum AlSipStatu { AlSipYeni = 0, AlSipVerildi = 2, AlSipStokta = 4, AlSipHazirlaniyor = 6, AlSipHazir = 8, AlSipTeslim = 9 };
QString AlSipStatuAdi(int statu);

struct AlSip {
    double SIPARIS_NO = -1;
    QDate SIPARIS_TRH;
    QTime SAAT;
    QString SIPARIS_TURU, CARI_KODU, SEVK_CARI, ACIKLAMA, PLAKA, DOSYA_NO, PER_KOD, HAZIRLAYAN, KARGO_NO, ODE_KOD;
    double WEB_SIPNO = 0;
    int STATU = AlSipYeni;
    double ISKONTO = 0;
    qint64 KAYIT_SURUM = 0; // as read; a save over an older copy is refused
    QList<AlSipSatir> satirlar;
    bool yeni = true;

    AlSipToplam toplam() const;
    int satirSirasi(const QString& stokKodu) const; // without regard to case
    int sonrakiSiraNo() const;
};

// The line check: VAT flag, empty quantities, the currency rule, the line's
// amount and its discount after the line's and then the header's rate.
void AlSipSatirKontrol(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, double baslikIskonto,
                       AlSipSatir& s);
// Every line checked again with the header's current discount.
void AlSipHesapla(const SessionContext& ctx, const Db& db, AlSip& s);

// The customer order types ("Sipariş Türü", ALSIPTIP) in code order.
struct AlSipTipi {
    QString kod, ad;
};
QList<AlSipTipi> AlSipTipleri(const Db& db);

AlSip YeniAlSip(const SessionContext& ctx, const Db& db);
std::optional<AlSip> AlSipOku(const Db& db, double siparisNo);
// "&Kaydet": header and lines in one transaction; a customer is required.
void AlSipKaydet(const SessionContext& ctx, const Db& db, AlSip& s);
// Refuses an order whose lines were delivered in part.
void AlSipSil(const SessionContext& ctx, const Db& db, double siparisNo);

// Adds a part from the stock list (an existing line of the code is only found).
int AlSipParcaEkle(const SessionContext& ctx, const Db& db, AlSip& s, double stokNo);
// The customer's parts discount, lowered to the user's cap.
double AlSipCariIskontosu(const SessionContext& ctx, const Db& db, const QString& cariKod, QString* mesaj);
// The parts lines of a quote: a part on the order takes the quote's quantity on top.
void AlSipTekliftenAktar(const SessionContext& ctx, const Db& db, AlSip& s, double tekno);

// The ship-to account as the editor shows it: name, phone TEL1 and the address
// ADRES_1, ADRES_2, SEMT "/" ILI; empty for an unknown code.
struct AlSipSevkBilgisi {
    QString ad, telefon, adres;
};
AlSipSevkBilgisi AlSipSevkCarisi(const Db& db, const QString& cariKod);

// "Excelden Al": the columns the sheet must have, as the clerk is told first.
QString AlSipExcelFormatMesaji();
// One line per sheet row whose code has a stock card (other rows are skipped):
// code, quantity, local price, foreign price and currency (the local currency
// when either cannot be read), rate (1 when it cannot be read) and the line
// discount (0 when it cannot be read; above the user's cap it is lowered to
// the cap, and the cap's message is returned).
std::optional<QString> AlSipExceldenAktar(const SessionContext& ctx, const Db& db, AlSip& s, const SheetTable& sayfa);

// The stock availability of a part: open customer-order quantity, stock and what can be sold.
using AlSipStokDurumu = stock::StokRezervi;
inline AlSipStokDurumu AlSipStokDurum(const Db& db, double stokNo) { return stock::StokRezerviOku(db, stokNo); }

// The customer orders list: back order 0 all, 1 with an undelivered line,
// 2 without; the customer and a part of the plate narrow it.
// The web number, a part of the file number and a part code narrow it too.
struct AlSipFiltre {
    int backOrder = 1;
    QString cariKodu, plaka, dosyaNo, stokKodu;
    double siparisNo = 0, webSipNo = 0;
    int statu = -1;            // "Durum"; -1 any
    QDate basTarih, bitTarih;  // order days, both ends included; invalid: open
};
struct AlSipListeSatir {
    double SIPARIS_NO = 0, WEB_SIPNO = 0, GENEL_TOPLAM = 0;
    QDate SIPARIS_TRH;
    QString SIPARIS_TURU, CARI_KODU, FIRMA_ADI, PLAKA;
    int STATU = 0;
    // "Sevk Edilmiş Sipariş": the sales lines taken from the order add up to what was ordered.
    bool sevkEdildi = false;
};
QList<AlSipListeSatir> AlSipListesi(const Db& db, const AlSipFiltre& f);

// Whether a line can be served from the stock that documents moved:
// 2 in full, 1 in part, 0 not.
int AlSipKarsilanir(const Db& db, double stokNo, double sipMik);

} // namespace tornaly::invoicing
