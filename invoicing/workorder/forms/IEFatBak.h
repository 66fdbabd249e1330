#pragma once
#include "invoicing/workorder/IEFatListe.h"

#include <QDialog>

class QLineEdit;
class QDateEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class QLabel;
class QGridLayout;
class QHBoxLayout;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// "Eski İş Emri Faturaları": the saved work-order invoices, their lines and
// the delete that undoes a save.
class TFormIEFatBak : public QDialog {
    Q_OBJECT
public:
    TFormIEFatBak(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    double secilen = 0;
    void listele();
    double currentSatisNo() const;

public slots:
    void BtnSilClick();
    void BtnDuzenleClick();
    void BtnYeniClick();
    void FiltreleClick();
    void FiltreKaldirClick();
    void BtnCariSecClick();
    // "İşEmri Seç": a work order into the work-order search (Enter searches).
    void BtnIsEmriSecClick();
    // "Yazıcı": the detailed list of the listed invoices.
    void BtnYaziciClick();
    void KayitGecmisiClick();
    // The e-invoice state commands of the list's menu: one invoice, or every listed one.
    void EFaturaDurumClick(int yeniDurum);
    void EFaturaTopluClick(int yeniDurum);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The window in parts, in the order they are built.
    QGridLayout* kurFiltre();
    QGridLayout* filtreDuzeni(QPushButton* isEmriSec, QPushButton* filtrele, QPushButton* kaldir, QPushButton* cariSec);
    void kurListeler();
    QHBoxLayout* kurDugmeler(int mode);
    void kurSagTikKomutlari();
    void satirlariGoster();
    // Makes the row of an invoice current again after the list was read anew.
    void satiraGit(double satisNo);

    SessionContext& m_ctx;
    QList<IEFatListeSatiri> m_liste;
    bool m_kolonlarAyarli = false;
    void bakiyeGoster();
    void sonKaydedilendenListele();
    QLineEdit *EditSATNO, *EditFATNO, *EditIENO, *EditCARIKOD, *EditPlaka;
    QLabel *LabelKalanBaslik, *LabelKalan;
    QDateEdit *EditTrh1, *EditTrh2;
    QComboBox *RadioGroup1, *RGMUH, *rgDokum;
    QTableWidget *cxGrid1, *cxGridDetay;
    QLabel* LabelKayit;
    QPushButton *BtnYeni, *BtnDuzenle, *BtnSil, *BtnKapat;
};

// Opens the browser modally; the chosen SATIS_NO in a pick mode, else 0.
double SelectIEFatura(SessionContext& ctx, int mode, QWidget* parent = nullptr);
// The main window's "İşemri Fatura" list (caption "İşemri Faturaları").
// The picked invoice's SATIS_NO when the list closed with "Seç" (mode 1), else -1.
double IEFaturaListeSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
