#pragma once
#include "controls/KartDiyalogu.h"
#include <QDialog>
#include <QHash>
#include <functional>

class QFormLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;

namespace tornaly::stock {

// The small card of a code list: labelled boxes, "&Kaydet" and "&Vazgeç".
// `kaydet` returns the refusal message (shown, the card stays open) or an
// empty text, which closes the card.
class KodKartFormu : public KartDiyalogu {
    Q_OBJECT
public:
    KodKartFormu(const QString& baslik, QWidget* parent = nullptr);

    // A title over the fields (the window's panel title).
    void panelBasligi(const QString& metin);
    QLineEdit* kutu(const QString& ad, const QString& etiket, const QString& deger = {}, int uzunluk = 0);
    // A number box showing `deger` with two decimals, or in `bicim` (a price:
    // the session's money format), empty for 0; `sayi` gives back the stored
    // value itself while the shown text is untouched.
    QLineEdit* sayiKutusu(const QString& ad, const QString& etiket, double deger,
                          const QString& bicim = QStringLiteral("0.00"));
    void satirEkle(const QString& etiket, QWidget* w);
    QString metin(const QString& ad) const;
    // A number typed the Turkish way; false (and the message shown) when it does
    // not parse. A number box left as shown gives its stored value unrounded.
    bool sayi(const QString& ad, double* out) const;

    std::function<QString()> kaydet;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnKaydetClick();

private:
    QVBoxLayout* m_ana = nullptr;
    QFormLayout* m_form = nullptr;
    QHash<QString, QLineEdit*> m_kutular;
    struct Okunan {
        QString metin;
        double deger = 0;
    };
    QHash<QString, Okunan> m_sayilar;
};

} // namespace tornaly::stock
