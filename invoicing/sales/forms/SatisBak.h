#pragma once
#include "context/SessionContext.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly {
class BoundQueryModel;
class TArkaOkuma;
} // namespace tornaly

namespace tornaly::invoicing {

// "Eski Satışlar": the sales documents with their lines; opens, makes and
// deletes them, and picks a customer's dispatch note (mode 100).
class TFormSatisBak : public QDialog {
    Q_OBJECT
public:
    TFormSatisBak(SessionContext& ctx, int mode, const QString& cariKod = {}, QWidget* parent = nullptr);

    double secilen() const { return m_secilen; }
    double currentSatisNo() const;
    // Opens the list again and stands on `satisNo` when it is listed.
    void listeyiAc(double satisNo = -1);
    void kayitSayisiniYaz();
    // The list's statement (conditions bound), for tests and benchmarks.
    QString listeSql() const;
    // The list's sales without their columns: the sales table, its account
    // when `cariIle`, and the list's conditions.
    QString kaynakSql(bool cariIle) const;
    // How many sales the whole list holds.
    qint64 kayitSayisi() const;
    // Waits for the count of a long list still running and shows it (tests, benchmarks).
    void sayimiBekle();
    QVariantMap listeBinds() const { return m_binds; }

public slots:
    void BtnFiltreClick();
    void BtnFiltreKaldirClick();
    void BtnSecClick();
    void BtnYeniClick();
    void BtnSilClick();
    void CariSecClick();
    void Ara();
    void YazdirClick(bool dovizli);
    void KayitGecmisiClick();
    // "Muhasebe": the program's own voucher list on the current document's voucher.
    void MuhasebeClick();
    // The e-invoice state of the current document, or of every listed one.
    void EFaturaDurumClick(int yeniDurum);
    void EFaturaTopluClick(int yeniDurum);
    void GorunumSaklaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // A sale window shown or saved since: the list is read again on that
    // sale and the search goes by invoice number.
    void sonSatisiGoster();
    QWidget* kurFiltre();
    QLayout* kurDugmeler();
    void satirlariGoster();
    QVariantMap tumBaglar() const; // the list's binds with the user's and the picker's
    QList<double> listelenenler() const; // every listed SATIS_NO, beyond the pages read

    SessionContext& m_ctx;
    Db m_db;
    int m_mode = 0;
    QString m_pickCari;
    QStringList m_gizliGruplar; // the account groups the user may not see
    QString m_kosul;
    QVariantMap m_binds;
    double m_secilen = 0;
    bool m_genislikler = false; // the column widths were measured
    bool m_duzenKayitli = false; // a saved layout gave the widths
    bool m_acilis = false;      // the list is being opened: it reads the lines itself
    QString kayitSayisiSql() const;
    TArkaOkuma* m_sayim = nullptr; // the whole count of a long list

public:
    BoundQueryModel* TableBak = nullptr;
    QTableView* GridBak = nullptr;
    QTableWidget* Table1 = nullptr;
    QComboBox* CmbTip = nullptr;
    QLineEdit* EditCARI = nullptr;
    QComboBox* CmbOdeme = nullptr;
    QDateEdit* EditFtrhB = nullptr;
    QDateEdit* EditFtrhS = nullptr;
    QDateEdit* EditIrsB = nullptr;  // dispatch date
    QDateEdit* EditIrsS = nullptr;
    QDateEdit* EditVadeB = nullptr; // due date
    QDateEdit* EditVadeS = nullptr;
    QComboBox* CmbDokum = nullptr;  // "Döküm Durumu"
    QComboBox* CmbMuhasebe = nullptr;
    QComboBox* cbAramaSec = nullptr;
    QLineEdit* Tanim = nullptr;
    QLabel* LblSayi = nullptr;
    QLabel* lblSira = nullptr; // "Sıralanan Alan"
    QPushButton* BtnFiltre = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnMuhasebe = nullptr;
    QPushButton* BtnSecim = nullptr; // "Seç" in pick mode
    QPushButton* BtnYazdir = nullptr; // "TL Yazdır" / "Dövizli Yazdır"
    QPushButton* BtnKayitGecmisi = nullptr;
};

// The customer's dispatch notes with uninvoiced lines; the chosen SATIS_NO, 0 when none.
double SelectIrsaliye(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
