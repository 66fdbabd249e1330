#pragma once
#include "controls/KartDiyalogu.h"
#include "context/SessionContext.h"

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

// "Kara Liste": the shared black list, searched by customer name and chassis
// on the central connection.
class TFormKaralisteBr : public QDialog {
    Q_OBJECT
public:
    TFormKaralisteBr(SessionContext& ctx, const Db& central, QWidget* parent = nullptr);
    QLineEdit* EdMusAdi = nullptr;
    QLineEdit* EdSase = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* LblToplam = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnCikis = nullptr;
    QList<QVariantMap> Satirlar;

public slots:
    // Searches with the typed name and chassis; a search too short is refused.
    void Ara();
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();

private:
    void doldur();
    // The entry under the cursor; empty when none.
    QVariantMap secili() const;
    SessionContext& m_ctx;
    Db m_central;
    bool m_kesildi = false; // the last search matched more entries than it shows
};

// "Kara Liste": one entry of this dealer.
class TFormKaraListeEdit : public KartDiyalogu {
    Q_OBJECT
public:
    TFormKaraListeEdit(SessionContext& ctx, const Db& central, QVariantMap kayit, QWidget* parent = nullptr);
    QLabel* LblRecId = nullptr;
    QLabel* LblTarih = nullptr;
    QLabel* LblBayi = nullptr;
    QLabel* LblBayiPer = nullptr;
    QLabel* LblDurum = nullptr;
    QLineEdit* EdMusAdi = nullptr;
    QLineEdit* EdSase = nullptr;
    QComboBox* CbRisk = nullptr;
    QPlainTextEdit* MemoAciklama = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;
    // The saved customer name; empty until saved.
    QString Kaydedilen;

public slots:
    void BtnKaydetClick();

private:
    SessionContext& m_ctx;
    Db m_central;
    QVariantMap m_kayit;
};

// Opens the black list modally on the trimmed name and chassis as its first
// search; "Merkeze Bağlanılamadı!" when the central connection is missing.
void KaraListeBak(SessionContext& ctx, const QString& musteriAdi, const QString& sase, QWidget* owner = nullptr);
// Opens the entry `recId` (0: a new entry named `varsayilanAd`); returns the
// saved name, empty when left with "&Vazgeç".
QString KaraListeKaydi(SessionContext& ctx, int recId, const QString& varsayilanAd, QWidget* owner = nullptr);

} // namespace tornaly::workshop
