#pragma once
#include "context/Rights.h"
#include "invoicing/orders/forms/SiparisTablo.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tornaly::invoicing {

// The base of the two old-order lists: the orders above, the current order's
// lines below, and "Yeni", "Düzenle", "Sil", "Seç" and "Kapat" enabled by
// the order's right letter. A double click picks in a picker, else opens the
// order when the user may change it. The lists themselves fill the grids and
// open, delete and read their own kind of order.
class SiparisListesiFormu : public QDialog {
    Q_OBJECT
public:
    double secilen() const { return m_secilen; }
    // The number of the current order, -1 when none.
    double currentNo() const;
    virtual void listeyiAc(double siparisNo = -1) = 0;

    QTableWidget* GridSiparis = nullptr;
    QTableWidget* GridDetay = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();

protected:
    SiparisListesiFormu(const char* ad, const QString& baslik, QWidget* parent);

    // The two read-only grids, one above the other, added to `v`.
    void kurListeler(QVBoxLayout* v, const QStringList& siparisBasliklari, const QStringList& detayBasliklari);
    // The command row at the bottom right: New, Edit and Delete by the right
    // letter `hak` of `kullanici`, what `ekKomutlar` adds, then Pick and Close.
    // `kapat` is the caption of Close.
    void kurKomutlar(QVBoxLayout* v, const t_user& kullanici, RightField hak, const char* kapat,
                     const std::function<void(QHBoxLayout*)>& ekKomutlar = {});
    // "&Seç" shown (a list that picks) or hidden; beside it "&Sil" gives up
    // Alt+S and reads "Si&l".
    void secimGoster(bool secer);

    // The order's own editor (-1: a new order) and delete.
    virtual void siparisAc(double siparisNo) = 0;
    virtual void siparisSil(double siparisNo) = 0;
    // The current order's lines into GridDetay.
    virtual void satirlariGoster() = 0;
    // False while the list may not give its current order (looking around).
    virtual bool secilebilir() const { return true; }

    // The orders into GridSiparis by the columns; the row of `siparisNo`
    // (else the first) becomes current and its lines are shown.
    template <class Siparis>
    void siparisleriYaz(const QList<Siparis>& liste, const QList<SiparisSutunu<Siparis>>& kolonlar, double siparisNo)
    {
        m_nolar.clear();
        for (const Siparis& s : liste)
            m_nolar << s.SIPARIS_NO;
        SiparisSatirlariYaz(GridSiparis, liste, kolonlar);
        siparisiGoster(siparisNo);
    }
    void siparisiGoster(double siparisNo);

    // The number of each listed order, in list order.
    QList<double> m_nolar;
    double m_secilen = 0;
};

} // namespace tornaly::invoicing
