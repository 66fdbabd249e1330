#pragma once
#include "context/SessionContext.h"
#include "controls/KartDiyalogu.h"
#include "workshop/campaigns/Kampanya.h"

#include <QDate>
#include <QDialog>
#include <QVariantMap>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tornaly::workshop {

// "Servise Gelmeyen Araçlara Göre Kampanya": one service campaign, its
// criteria, its vehicle list and its campaign data. Criteria or campaign data
// typed and not saved are asked about on Esc, "&Vazgeç" and the close box;
// the stored list changes by its own commands.
class TFormKampIEYaz : public KartDiyalogu {
    Q_OBJECT
public:
    TFormKampIEYaz(SessionContext& ctx, double sno, QWidget* parent = nullptr);
    QVariantMap Kampanya;
    bool Yeni = false;

    QGroupBox* PnlKriter = nullptr;
    QLineEdit* EdSNO = nullptr;
    QComboBox* CbModel = nullptr;
    QLineEdit* EdYil = nullptr;
    QLineEdit* EdYil2 = nullptr;
    QComboBox* CbTip = nullptr;
    QDateEdit* EdGelmeBas = nullptr;
    QDateEdit* EdGelmeSon = nullptr;
    QGroupBox* PnlCariGrup = nullptr;
    QButtonGroup* RgCariGrup = nullptr;
    QPushButton* BtnSorgu = nullptr;
    QPushButton* BtnListeSakla = nullptr;
    QPushButton* BtnExcelSase = nullptr;
    QLabel* LblSayi = nullptr;
    QTableWidget* Grid = nullptr;
    QGroupBox* PnlKampanya = nullptr;
    QLineEdit* EdAdi = nullptr;
    QDateEdit* EdKampBas = nullptr;
    QDateEdit* EdKampSon = nullptr;
    QLineEdit* EdAciklama = nullptr;
    QLineEdit* EdIskYp = nullptr;
    QLineEdit* EdIskIsc = nullptr;
    QLineEdit* EdUyari = nullptr;
    QCheckBox* CbDetayli = nullptr;
    QCheckBox* CbKatilimci = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnEtiket = nullptr;
    QComboBox* CbCikti = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnGridExcel = nullptr;

public slots:
    void BtnSorguClick();
    void BtnListeSaklaClick();
    void BtnExcelSaseClick();
    void BtnKaydetClick();
    void BtnEtiketClick();
    void BtnYazdirClick();
    void listeSatiriSil();

private:
    QWidget* kurKriterler();
    QWidget* kurKampanyaPaneli();
    void tipDegisti();
    void kayitliGoster();
    void listeGoster(const QList<QVariantMap>& rows);
    QVariantMap panelden() const;
    KampanyaKriteri kriter() const;
    SessionContext& m_ctx;
    QList<QVariantMap> m_rows;
    std::optional<KampanyaKriteri> m_sorgu; // the criteria of the list shown by the last query
};

// The campaign browser (and "Seç" in mode 1).
class TFormKampIEBak : public QDialog {
    Q_OBJECT
public:
    TFormKampIEBak(SessionContext& ctx, bool secim, QWidget* parent = nullptr);
    double SEC = -1;

    QLineEdit* EdNo = nullptr;
    QLineEdit* EdAdi = nullptr;
    QComboBox* CbSira = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

    const QList<QVariantMap>& rows() const { return m_rows; }

public slots:
    void listele();
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();

protected:
    // Coming back to the window reads the campaigns again.
    void changeEvent(QEvent* e) override;

private:
    int satir() const;
    bool bul(const QString& kolon, const QString& metin);
    SessionContext& m_ctx;
    bool m_secim;
    bool m_etkinOldu = false; // activated once since shown
    QList<QVariantMap> m_rows;
};

// "Servis İş Emrine Göre Hazırlanmış Kampanya Seç".
class TFormKampSec : public QDialog {
    Q_OBJECT
public:
    TFormKampSec(SessionContext& ctx, const QString& sase, const QString& model, int yil, const QDate& tarih,
                 QWidget* parent = nullptr);
    double SEC = -1;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnIptal = nullptr;

public slots:
    void BtnSecClick();

private:
    QList<QVariantMap> m_rows;
};

// "Kampanya": the technical campaigns, their package and their chassis numbers.
// The document on screen, typed and not saved, is asked about on Esc and the
// close box; the document list, the vehicle search and the chassis list
// (stored by their own commands) are no part of it.
class TFormKampanya : public KartDiyalogu {
    Q_OBJECT
public:
    explicit TFormKampanya(SessionContext& ctx, QWidget* parent = nullptr);

    QTableWidget* GridDoc = nullptr;
    QPushButton* BtnDocYeni = nullptr;
    QPushButton* BtnDocSil = nullptr;
    QPushButton* BtnDocSakla = nullptr;
    QPushButton* BtnDocVazgec = nullptr;
    QPushButton* BtnDocYenile = nullptr;
    QLineEdit* EdKampKod = nullptr;
    QDateEdit* EdTarih = nullptr;
    QCheckBox* CbAktif = nullptr;
    QLineEdit* EdPaket = nullptr;
    QPushButton* BtnPaketSec = nullptr;
    QPlainTextEdit* EdYazi = nullptr;
    QLineEdit* EdSaseAra = nullptr;
    QTableWidget* GridArac = nullptr;
    QPushButton* BtnEkle = nullptr;
    QLineEdit* EdListeAra = nullptr;
    QTableWidget* GridListe = nullptr;
    QPushButton* BtnExcelSase = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnYapildi = nullptr;

    // The document on screen (DOC_NO 0 when none); whether it is stored.
    QVariantMap Belge;
    bool Kayitli = false;

public slots:
    void docListele(int git = -1);
    void BtnDocYeniClick();
    void BtnDocSilClick();
    void BtnDocSaklaClick();
    void BtnPaketSecClick();
    void SaseAra();
    void BtnEkleClick();
    void ListeAra();
    void BtnExcelSaseClick();
    void BtnSilClick();
    void BtnYapildiClick();
    // "Yapıldı" picked in a vehicle's cell.
    void YapildiSecildi(QTableWidgetItem* hucre);

private:
    QWidget* kurBelgeler();
    QWidget* kurAraclar();
    QWidget* kurListe();
    void belgeGoster();
    void listeGoster(const QString& git = {});
    void belgeSatiriniSec();
    int docNo() const;
    SessionContext& m_ctx;
    QList<QVariantMap> m_docs, m_araclar, m_liste;
};

// The openers the main window, the work-order forms and the criteria dialogs call.
void KampanyaGoster(SessionContext& ctx, double sno, QWidget* owner = nullptr);
void KampanyaBak(SessionContext& ctx, QWidget* owner = nullptr);
double KampanyaListeSec(SessionContext& ctx, int mode, QWidget* owner = nullptr);
double KampanyaSec(SessionContext& ctx, const QString& sase, const QString& model, int yil, const QDate& tarih,
                   QWidget* owner = nullptr);
void TeknikKampanyaGoster(SessionContext& ctx, QWidget* owner = nullptr);

// "&Excelden Şase Al" of both campaign windows: the first cell of every row
// of the sheet `yol`, the heading row included, stored by `aktar` on a
// connection of its own off the window's thread under the progress window.
// False when "İptal" was pressed (nothing written, the user told).
bool ExceldenSaseAl(QWidget* pencere, const Db& db, const QString& yol,
                    const std::function<void(const Db& own, const QStringList& saseler, IsIzleyici& iz)>& aktar);

} // namespace tornaly::workshop
