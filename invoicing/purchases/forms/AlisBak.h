#pragma once
#include "invoicing/purchases/AlisListe.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly {
struct SessionContext;
class TArkaOkuma;
class TTarihEdit;
} // namespace tornaly

namespace tornaly::invoicing {

// "Eski Alışlar": the purchase documents with their payment state, the
// detail of the current one, new and changed documents in purchase windows,
// deletion and the detail print. Mode 0 lists; mode 100 picks an uninvoiced
// waybill of one account (EskiIrsaliyeSec). The list is read page by page as
// it scrolls; a list longer than its first page is counted off the window's
// thread.
class TFormAlisBak : public QDialog {
    Q_OBJECT
public:
    TFormAlisBak(SessionContext& ctx, int mode = 0, QWidget* parent = nullptr);
    // The purchase windows opened from the list outlive it: they pass to the
    // list's own owner, with what is typed in them.
    ~TFormAlisBak() override;

    // The waybill picker's account; set before the list opens.
    void setIrsaliyeCarisi(const QString& cariKod);
    void listele();
    double seciliAlisNo() const;
    double secilen() const { return m_secilen; }
    bool seciliSatiraGit(double alisNo);
    // Waits for a count still running and shows it (tests, benchmarks).
    void sayimiBekle();

    AlisListeModeli* TableBak = nullptr;
    QTableView* GridBak = nullptr;
    QTableWidget* TableDetay = nullptr;
    QLineEdit *EditCariKod, *EditAranan;
    TTarihEdit *EditFatB, *EditFatS, *EditIrsB, *EditIrsS, *EditVadeB, *EditVadeS;
    QComboBox *cbBelgeTipi, *cbMuhasebe, *cbAramaAlani, *cbSipTuru;
    QLabel* LabelKayitSayisi;
    QLabel* lblSira = nullptr; // "Sıralanan Alan"
    QPushButton *BtnYeni, *BtnDuzenle, *BtnSil, *BtnYazdir, *BtnMuhasebe, *BtnKayitGecmisi, *BtnBarkod, *BtnFiltre,
        *BtnFiltreKaldir, *BtnSec;
    QMenu *PopupYeni, *PopupYazdir;

public slots:
    void BtnYeniClick(int tipNo);
    void BtnDuzenleClick();
    void BtnSilClick();
    void YazdirClick(bool dovizli);
    void KayitGecmisiClick();
    // "Barkod Etiketi Bas": the document's part lines become the label counts
    // and the label form opens.
    void BarkodEtiketiClick();
    void FiltreleClick();
    void FiltreKaldirClick();
    void AraClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    QLayout* kurFiltre();
    QLayout* kurDugmeler();
    void detayGoster();
    bool pencereAcilabilir();

    SessionContext& m_ctx;
    int m_mode = 0;
    QString m_irsaliyeCarisi;
    int satirOf(double alisNo) const; // -1 when not read
    TArkaOkuma* m_sayim = nullptr;
    bool m_duzenKayitli = false; // a stored layout keeps its widths
    double m_secilen = 0;
};

// The purchase picker (mode 2) of the label form's "Alış Fat. Seç": the chosen ALIS_NO, 0 on cancel.
double AlisSec(SessionContext& ctx, QWidget* parent = nullptr);
// The waybill picker of "İrsaliye Ekle": the chosen ALIS_NO, 0 on cancel.
double EskiIrsaliyeSec(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
