#pragma once
#include "context/SessionContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace tornaly { class BoundQueryModel; }

namespace tornaly::invoicing {

// "Teklifler": the quotes with their lines; browses, opens, deletes and
// reprices them, and picks one for a document that takes a quote.
class TFormBakTeklif : public QDialog {
    Q_OBJECT
public:
    TFormBakTeklif(SessionContext& ctx, const QString& filter, QWidget* parent = nullptr);

    double secilen() const { return m_secilen; }
    double currentTekno() const;
    // Opens the list again and stands on `tekno` when it is listed.
    void listeyiAc(double tekno = -1);

public slots:
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnFiyatClick();
    void BtnSecClick();
    void Ara(int alan);

private:
    QWidget* kurAramalar();
    QLayout* kurDugmeler();
    void satirlariGoster();

    SessionContext& m_ctx;
    Db m_db;
    QString m_filter;
    QString m_kosul;
    // Columns the search leaves without NULLs (the list reads them as one range).
    QStringList m_dolu{QStringLiteral("TEKNO")};
    QVariantMap m_binds;
    QString m_siralama = QStringLiteral("TEKNO DESC");
    double m_secilen = -1;

public:
    BoundQueryModel* TableBak = nullptr;
    QTableView* GridTeklif = nullptr;
    QTableWidget* GridParca = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QRadioButton* RadioTumu = nullptr;
    QRadioButton* RadioAktif = nullptr;
    QRadioButton* RadioPasif = nullptr;
    QLineEdit* EditNo = nullptr;
    QLineEdit* EditCariAdi = nullptr;
    QLineEdit* EditPlaka = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnFiyat = nullptr;
    QPushButton* BtnSec = nullptr;
};

// The quote list, modal; the picked TEKNO, -1 when none was picked.
double TeklifSec(SessionContext& ctx, const QString& filter, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
