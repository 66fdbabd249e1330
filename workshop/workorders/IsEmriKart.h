#pragma once
#include "workshop/vehicles/Registration.h"
#include "workshop/workorders/WorkOrders.h"

#include <functional>

namespace tornaly { struct SessionContext; }

namespace tornaly::workshop {

// What the work-order card does, without its widgets: the row, the new and
// change states, the vehicle look-up with its warnings, the customer pick and
// the save. The card form only wires its editors to this, and hands in how
// the warnings are shown and the questions asked (`sorular`).
class IsEmriKart {
public:
    explicit IsEmriKart(SessionContext& ctx);

    enum class Durum { Gezinme, Giris };
    Durum durum() const { return m_durum; }
    bool giriste() const { return m_durum == Durum::Giris; }
    bool yeni() const { return m_yeni; }
    double sonKm() const { return m_sonKm; }

    QVariantMap row;
    // The package links of the configured company's work order, written with the save.
    QList<IsEmriPaketi> paketler;
    // The registration list in pick mode 1, started from the record; the
    // chosen vehicle comes back in SasiNo (empty when none).
    std::function<TypeIsEmri(const TypeIsEmri&)> ruhsatSec;
    TypeIsEmri baslangic;
    // The current-account card opened on the code; the saved code comes
    // back (empty when cancelled).
    std::function<QString(const QString&)> cariKartAc;
    // The window's notices and questions; without them nothing is shown and
    // a question is not answered yes.
    IsEmriSorulari sorular;
    // The appointment this new work order was opened from ("İşemri Aç"): the
    // save marks it arrived. A new start, an opened work order, "İptal" and
    // the save itself forget it.
    double randevuNo = 0;

    // "Yeni Kayıt - F3": a new row with its defaults and proposed numbers.
    bool yeniKayit();
    // isemriac: opens the work order and starts a change when it may be
    // changed. While unsaved input is on the card it is refused (a warning).
    bool ac(const QString& isEmriNo);
    // "Değiştir - F7": a closed work order is refused (an error).
    bool degistir();
    // "Sakla - F2".
    KayitSonucu sakla();
    // "İptal - F6": the row as stored (or empty for a new one).
    void iptal();

    enum class Bulma { Bos, Kopyalandi, Ayni, Sahipsiz, Yok, Secildi };
    // Enter in the plate, chassis or engine field.
    Bulma aracAra(AracAlani alan, const QString& typed);
    // "Cari Seç": the picked account with the balance the picker computed.
    void cariSecildi(const QString& cariKod);

    // The balance of an account (debits minus credits).
    static double CariBakiye(const Db& db, const QString& cariKod);

private:
    void bildir(MsgIcon icon, const QString& text) const;
    void sonrakiUyarilar();
    void borcUyarisi(const QString& cariKod);
    // The account's note, where the company offers the notes.
    void musteriNotu(const QString& cariKod);
    bool kimlikUygun(const QString& cariKod);

    SessionContext& m_ctx;
    Db m_db;
    Durum m_durum = Durum::Gezinme;
    bool m_yeni = false;
    double m_sonKm = 0;
};

} // namespace tornaly::workshop
