#pragma once
#include "accounting/chart/MuhKodYaz.h"
#include "controls/DegisiklikSorusu.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tornaly { struct SessionContext; }

namespace tornaly::accounting {

// "Topluca Muhasebe Kodları Atama": rules that name a selection of stock
// cards, labour cards or models and the accounts they get, and the command
// that writes one rule's codes onto its cards after the user confirms how
// many cards change.
class TFormMuhKodYaz : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    explicit TFormMuhKodYaz(SessionContext& ctx, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QTableWidget* Grid[3] = {nullptr, nullptr, nullptr};
    QLineEdit* EdTanim = nullptr;
    QComboBox *CbGrup1 = nullptr, *CbGrup2 = nullptr, *CbGrup3 = nullptr;
    QSpinBox *SpKdv = nullptr, *SpOtv = nullptr;
    QMap<QString, QLineEdit*> Hesap;   // account column -> its field
    QMap<QString, QPushButton*> HesapSecDugmesi;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QPushButton *BtnYaz = nullptr, *BtnYeni = nullptr, *BtnSakla = nullptr, *BtnIptal = nullptr,
                *BtnKopyala = nullptr, *BtnKapat = nullptr;

    int sayfa() const; // 1 stock, 2 labour, 3 models
    bool duzenleniyor() const { return m_duzen; }
    // Picks a code for an account field (the chart picker; the VAT set picker for MUH_KDV_A).
    void hesapSec(const QString& kolon);

public slots:
    void BtnYazClick();
    void BtnYeniClick();
    void BtnSaklaClick();
    void BtnIptalClick();
    void BtnKopyalaClick();

protected:
    // Esc, "Kapat" and the close box alike ask about an unsaved rule.
    bool kapanisSorusu() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* kurSayfalar();
    QWidget* kurKural();
    QWidget* kurHesaplar();
    QLayout* kurDugmeler();
    void sayfaDegisti();
    void kurallariGoster(int secili = 0);
    void kuralSecildi();
    void kuraliGoster(const MuhBag& b);
    MuhBag ekrandanKural() const;
    void grupListeleri();
    void duzen(bool d);

    SessionContext& m_ctx;
    QList<MuhBag> m_kurallar;
    MuhBag m_bag;
    bool m_duzen = false;
    bool m_yukleniyor = false;
    int m_sayfa = 0; // the page whose rules are shown
};

void MuhKodYazAc(SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::accounting
