#pragma once
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly::stock {

// The price-band matrix SIPMTRX: the row with FIYAT 0 holds the headings.
struct SipMatrisSatiri {
    double FIYAT = 0;
    std::array<QVariant, 7> A;
};
struct SipMatrisi {
    QStringList basliklar;        // the seven column headings
    QList<SipMatrisSatiri> satirlar; // the rows shown
};
// Headings from the heading row (or, without one, the first row's values),
// and every row but the heading row.
SipMatrisi SipMatrisiOku(const Db& db);
// Replaces the shown rows (the heading row stays) in one transaction.
void SipMatrisiYaz(const Db& db, const QList<SipMatrisSatiri>& satirlar);

// "Stok/Ay Parametre Matrisi".
// Esc, the close box and closing alike ask "Girişleri Saklamak İstiyor
// musunuz?" while typed rows are not saved.
class TFormStokAyPrm : public QWidget, public DegisiklikSorusu {
    Q_OBJECT
public:
    explicit TFormStokAyPrm(SessionContext& ctx, QWidget* parent = nullptr);
    QTableWidget* Grid = nullptr;
    QTableView* GridFiyat = nullptr; // the price column, fixed on the left
    QPushButton* BtnEkle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnYenile = nullptr;
public slots:
    void Yukle();
    void BtnSaklaClick();
    bool degisti() const { return m_degisti; }
protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool kapanisSorusu() override;
private:
    QHBoxLayout* kurGezgin();
    bool m_degisti = false;
    bool m_yukleniyor = false;
    SessionContext& m_ctx;
    Db m_db;
};

} // namespace tornaly::stock
