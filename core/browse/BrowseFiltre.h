#pragma once
#include "browse/BrowseRules.h"

#include <QDialog>
#include <QList>

class QGridLayout;
class QListWidget;
class QPushButton;
class QTableView;

namespace tornaly {

// A column the grid filter may narrow: its field, caption, SQL source and kind.
struct FiltreAlani {
    QString alan;
    QString baslik;
    QString kolon;
    AramaTuru tur = AramaTuru::Metin;
};

// The grid's filter dialog: one row per condition (column, operator, value
// and, for "Arasında", the second value), all of which must hold. "Koşul
// Ekle" adds a row, "X" removes one, "Temizle" removes them all; "&Tamam"
// refuses values that do not fit their column's kind, with a message.
class TFiltreDlg : public QDialog {
    Q_OBJECT
public:
    TFiltreDlg(const Dialect& dialect, const QList<FiltreAlani>& alanlar, const QList<FiltreKosulu>& kosullar,
               QWidget* parent = nullptr);

    // The conditions the rows hold now.
    QList<FiltreKosulu> kosullar() const;
    int satirSayisi() const { return int(m_satirlar.size()); }

    QPushButton* BtnKosulEkle = nullptr;
    QPushButton* BtnTemizle = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void accept() override;
    void KosulEkle();
    void Temizle();

private:
    struct Satir;
    void kur(const QList<FiltreKosulu>& kosullar);
    void satirEkle(const FiltreKosulu& k, int no);
    void alanDegisti(int no);
    void islecDegisti(int no);
    Dialect m_dialect;
    QList<FiltreAlani> m_alanlar;
    QWidget* m_govde = nullptr;
    QGridLayout* m_izgara = nullptr;
    QList<Satir*> m_satirlar;
};

// The grid's column chooser: every column with a tick, shown when ticked.
// "&Tamam" refuses to hide every column.
class TKolonSeciciDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKolonSeciciDlg(QTableView* grid, QWidget* parent = nullptr);

    QListWidget* LstKolonlar = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void accept() override;

private:
    QTableView* m_grid = nullptr;
};

} // namespace tornaly
