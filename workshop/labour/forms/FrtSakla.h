#pragma once
#include "connection/DonPara.h"
#include "context/SessionContext.h"

#include "controls/KartDiyalogu.h"

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tornaly::workshop {

// "RTT TANIM KARTI": one labour operation for one labour model.
class TFormFRTSakla : public KartDiyalogu {
    Q_OBJECT
public:
    TFormFRTSakla(SessionContext& ctx, const QString& kod, const QString& model, bool yeni, QWidget* parent = nullptr);
    TDonPara Sonuc;
    QHash<QString, QLineEdit*> Alanlar; // one editor per column, named as the column
    QComboBox* CbModel = nullptr;
    QButtonGroup* RgTur = nullptr;
    QTableWidget* GridParca = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnParcaEkle = nullptr;
    QHash<QString, QPushButton*> MuhSec; // "Seç" of each ledger-code field, by column
    QCheckBox* ChkAktif = nullptr;        // the distributor's active flag (KLEIM_TURU)
public slots:
    void BtnSaklaClick();
    void BtnVazgecClick();
    void BtnParcaEkleClick();
    void MuhKodSec(const QString& kolon);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    QWidget* kurMuhKodlari();
    void kurAktiflik(QVBoxLayout* lay);
    // The labour model the box stands for: a caption of the list, picked or
    // typed whole, is its code; any other text is the code as typed, and one
    // longer than the column is refused.
    QString kutudakiModel() const;
    void parcalariOku();
    // A part row changed or deleted in the grid is written at once.
    QVariantMap parcaSatiri(int row) const;
    void parcaDegisti(int row);
    void parcaSil();
    SessionContext& m_ctx;
    QVariantMap m_row;
    QList<QVariantMap> m_parcalar; // the grid's rows as stored
    bool m_parcaOkunuyor = false;
    QVariantMap m_okunan;                 // the card as read; empty for a new one
    QHash<QString, QString> m_gosterilen; // field -> the text it was shown with
    bool m_yeni;
    QString m_eskiKod, m_eskiModel;
};

// "RTT": the labour list; mode 1 picks.
class TFormFRTBr1 : public QDialog {
    Q_OBJECT
public:
    TFormFRTBr1(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    TDonPara Sonuc;
    QLineEdit* EdKod = nullptr;
    QLineEdit* EdAd = nullptr;
    QLineEdit* EdModel = nullptr;
    QLineEdit* EdParca = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* LblSayi = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnParcaIscilik = nullptr; // "Parçayla İlgili İşçilikler"
public slots:
    void Ara(int alan);
    void BtnParcaIscilikClick();
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    // A double click or Enter in the list: picks when "&Seç" is shown, else edits.
    void satirSecildi();
    SessionContext& m_ctx;
    int m_mode;
    QList<QVariantMap> m_rows;
    int m_sonAlan = 0;
    bool m_aramaYapildi = false; // Enter ran the search and no other key came since
};

TDonPara FrtKarti(SessionContext& ctx, const QString& kod, const QString& model, bool yeni, QWidget* parent = nullptr);
TDonPara FrtSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::workshop
