#pragma once
#include "db/Database.h"
#include "invoicing/orders/SipAtil.h"
#include "report/ReportModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// "Sipariş/Atıl Stok/Merkez Stok Karşılaştırması": the centre's statement of
// each ordered part and the idle stock other dealers offer of them.
class TFormSipVerAtil : public QDialog {
    Q_OBJECT
public:
    TFormSipVerAtil(const SessionContext& ctx, const Db& central, double siparisNo, QWidget* parent = nullptr);

    void Yenile();
    const QList<MerkezStokDurum>& merkez() const { return m_merkez; }
    const QList<AtilStokSatir>& atil() const { return m_atil; }

    QTableWidget* GridMerkez = nullptr;
    QTableWidget* GridAtil = nullptr;
    QPushButton* BtnYenile = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;

private:
    void BtnYazdirClick();

    const SessionContext& m_ctx;
    Db m_central;
    double m_siparisNo = 0;
    QList<MerkezStokDurum> m_merkez;
    QList<AtilStokSatir> m_atil;
};

// The printout "Sipariş / Atıl Stok Karşılaştırma Listesi" of the idle rows.
report::Report AtilStokRaporu(const QList<AtilStokSatir>& satirlar);

// "Tümünü Merkezden Sorgula": the order's parts compared over the central connection.
void SipAtilKarsilastir(const SessionContext& ctx, const VerSip& s, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
