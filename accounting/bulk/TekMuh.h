#pragma once
#include "accounting/transfer/TopluMuh.h"

#include <QDialog>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QLabel;

namespace tornaly {
struct SessionContext;
class TArkaIs;
} // namespace tornaly

namespace tornaly::accounting {

// "Toplu Muhasebeleştirme": posts a chosen day's documents class by class.
// The run works on its own connection off the window's thread; "İptal" stops
// it between documents.
class TFormTekMuh : public QDialog {
    Q_OBJECT
public:
    explicit TFormTekMuh(const SessionContext& ctx, QWidget* parent = nullptr);
    ~TFormTekMuh() override;

    QDateEdit* DateEdit1 = nullptr;
    QCheckBox *CheckBoxAlis = nullptr, *CheckBoxSatis = nullptr, *CheckBoxAracAlislar = nullptr,
              *CheckBoxAracSatis = nullptr, *CheckBoxIsEmri = nullptr, *CheckBoxCari = nullptr,
              *CheckBoxBanka = nullptr, *CheckBoxKasa = nullptr, *CheckBoxCekSenet = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QCheckBox* cbEntegreEtmeleriEntegreEt = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BtnIptal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LblSinif = nullptr;

    // Asked on the run's thread before each document besides "İptal"; tests
    // stop a run at a chosen document with it.
    std::function<bool()> IptalKancasi;

    // Waits for a started run and shows its outcome (tests; closing).
    void bekle();
    bool calisiyor() const;
    TopluMuhSecenekleri secenekler() const;

public slots:
    void BitBtn1Click();
    void BtnIptalClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void cbEntegreEtmeleriEntegreEtClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Is;
    QWidget* kurSiniflar();
    QWidget* kurSecenekler();
    QWidget* kurIlerleme();
    void bitti();
    // The run's fault lines into the report and its refused vouchers' warnings.
    void raporla(const TopluMuhSonucu& r);
    void durum(bool calisiyor);
    // The transfer flag the invoice classes select by: 1 while the box is ticked.
    void EntKodUpdate();
    int m_entKod = 0;

    const SessionContext& m_ctx;
    std::shared_ptr<Is> m_is;
    TArkaIs* m_calisan = nullptr;
};

void TekMuhAc(const SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::accounting
