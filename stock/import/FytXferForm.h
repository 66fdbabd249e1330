#pragma once
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"
#include "stock/import/FytXfer.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace tornaly::stock {

// "Stok veya Cari Bilgileri Transferi": stock or account cards from a dBase
// or Paradox file, in four numbered steps.
class TFormFytXfer : public QDialog {
    Q_OBJECT
public:
    TFormFytXfer(const SessionContext& ctx, QWidget* parent = nullptr);

    QRadioButton* RbStok = nullptr;
    QRadioButton* RbCari = nullptr;
    QPushButton* Btn1 = nullptr;
    QPushButton* Btn3 = nullptr;
    QPushButton* Btn4 = nullptr;
    QPushButton* BtnSonListe = nullptr;
    QPushButton* BtnKapat = nullptr;
    QCheckBox* ChkEkle = nullptr;
    QTableWidget* GridKaynak = nullptr;
    QTableWidget* GridHarita = nullptr;
    QTableView* GridListe = nullptr;
    BoundQueryModel* Liste = nullptr;
    QListWidget* ListOlmayan = nullptr;
    QListWidget* ListTekrar = nullptr;
    QLabel* LblOlmayan = nullptr;
    QLabel* LblTekrar = nullptr;
    QLabel* LblListede = nullptr;
    QLabel* LblDosyada = nullptr;
    QLabel* LblAranan = nullptr;
    QLineEdit* EditAranan = nullptr;
    QPlainTextEdit* MemoHata = nullptr;

    AktarimTuru tur() const;
    // Step 1 with a chosen file (the open dialog's answer).
    void dosyaAc(const QString& yol);
    // The target typed or picked for a source field.
    void hedefVer(const QString& kaynak, const QString& hedef);

    void Btn1Click();
    void Btn3Click();
    void Btn4Click();
    void BtnSonListeClick();

private:
    QWidget* kurUst();
    QWidget* kurListeler();
    void basliklar();
    QList<AlanEslesmesi> eslesmeler() const;
    void listeyiAc();
    // Puts the staged list on the code nearest to the search field's text.
    void konumla();

    const SessionContext& m_ctx;
    std::unique_ptr<KaynakTablo> m_kaynak;
    bool m_secildi = false;
};

void FytXferAc(const SessionContext& ctx, QWidget* parent = nullptr);

// "Fiyat Disketinden Stokları Güncelle": the price list "Stokfyt" of the
// working folder onto the stock cards.
void FiyatDisketiAktar(const SessionContext& ctx, const QString& klasor);

} // namespace tornaly::stock
