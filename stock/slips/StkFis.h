#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "services/MuhasebeEntegre.h"
#include "stock/search/KodAdArama.h"
#include "stock/slips/StokFisi.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly {
class BoundQueryModel;
class TTarihEdit;
}

namespace tornaly::stock {

class SatirArama;

// The stock slip window ("Stok Fişi"): head, lines, the part list with its
// search and barcode-reader mode, totals, price refresh, import and print.
// Modeless; frees itself when closed.
class TFormStkFis : public BelgeFormu {
    Q_OBJECT
public:
    // hrkno 0 (or a number not found): a new slip of type `tip`.
    TFormStkFis(SessionContext& ctx, double hrkno, QChar tip, QWidget* parent = nullptr);
    ~TFormStkFis() override;

    // How many slip windows are open (the browse allows two).
    static int AcikPencereSayisi();

    QLabel* LblTip = nullptr;
    QLineEdit* EditHrkNo = nullptr;
    QLineEdit* EditOzelKod = nullptr;
    TTarihEdit* EditTarih = nullptr;
    QLineEdit* EditAciklama1 = nullptr;
    // "Aranan Stok Kodu" / "Aranan Stok Adı" above the lines.
    QLineEdit* EditBulKod = nullptr;
    QLineEdit* EditBulAd = nullptr;
    QLineEdit* EditAciklama2 = nullptr;
    QLineEdit* EditAciklama3 = nullptr;
    QLineEdit* EditPerson = nullptr;
    QComboBox* CmbCikDepo = nullptr;
    QComboBox* CmbGirDepo = nullptr;
    QLabel* LblOnay = nullptr;
    QCheckBox* ChkOnay = nullptr;
    // Said on a transfer that waits for approval: it has moved no stock yet.
    QLabel* LblOnayBekliyor = nullptr;
    QLineEdit* EditFisNo = nullptr;
    // The configured company's transfer panel: "Sap Belge No", "Ters Kayıt
    // B.No", "Transfer Statu" (read only).
    QWidget* PanelTransfer = nullptr;
    QLineEdit *EditMbelNo = nullptr, *EditMbelNoTk = nullptr, *EditTxStatu = nullptr;
    QLabel* LblToplam = nullptr;
    QComboBox* CmbYazdir = nullptr;
    QComboBox* CmbFiyat = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnFiyat = nullptr;
    QPushButton* BtnHesap = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnIrsaliyeBas = nullptr;     // "İrsaliye Bas"
    QPushButton* BtnIrsaliyeTasarim = nullptr; // "İrsaliye Tasarım"
    QPushButton* BtnMerkez = nullptr;
    QTableWidget* GridSatir = nullptr;
    QLineEdit* EditAra = nullptr;
    QLabel* LblAraAlan = nullptr;
    QTableView* GridStok = nullptr;
    BoundQueryModel* QStok = nullptr;
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
    QPushButton* BtnBarkod = nullptr;
    QLabel* LblMod = nullptr;
    QTableWidget* GridDepo = nullptr;
    QMenu* MenuAra = nullptr;
    // The grid the pop-up menu was opened on: "Excele Aktar" exports it.
    QTableView* MenuGrid = nullptr;

    // What the window was opened for: a slip number (0: new) and a new slip's type.
    double HRKNOSU = 0;
    QChar TIPSTK;
    // The accounting switch PARAFAT.MUH_KAY as it stood when the window opened.
    MuhasebeAktarimi MuhKytVarmi = MuhasebeAktarimi::Aktarma;

    const StokFisi& fis() const { return m_fis; }
    bool barkodModu() const { return m_barkod; }
    bool kaydedildi() const { return m_kaydedildi; }

public slots:
    void BtnSaklaClick();
    void BtnHesapClick();
    void BtnFiyatClick();
    void BtnIptalClick();
    void BtnYazdirClick();
    void BtnIrsaliyeBasClick();
    void BtnExcelClick();
    void BtnBarkodClick();
    void BtnMerkezClick();
    void EditAraEnter();
    void StokEkle(); // the current row of the part list
    // The batch/serial picker of a line's "Seri/Parti No" (a double click on the cell).
    void SeriNoSec(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* kurBaslik();
    QWidget* kurSatirlar();
    QWidget* kurStokListesi();
    void kurMenu();
    void kurDugmeler();
    void kurTuslar();
    void fisiYukle(double hrkno, QChar tip);
    void basligiGoster();
    void basligiAl();
    void onayNotunuGoster();
    void satirlariGoster(int secili = -1);
    bool satirDegisti(int row, int col, const QString& metin);
    void toplamlariGoster();
    void kurStokAramasi();
    void stokListesiAc(AramaModu mod, const QString& metin);
    void satirBul(bool kodla);
    void stokKaydiEkle(double stokNo, const StokEkleme& e = {});
    void satirSil();
    void barkodModuAyarla(bool acik);
    void barkodBitti();
    // A key that came straight to a grid or the search box (not through the
    // window's shortcuts) runs the window key it names.
    bool pencereTusu(QKeyEvent* e);
    // Unsaved work of a slip that can still be saved.
    void degistir();
    double seciliStokNo() const;
    void depoSeridiGoster(double stokNo);

    SessionContext& m_ctx;
    Db m_db;
    StokFisi m_fis;
    bool m_salt = false;       // date locked: shown only
    bool m_kaydedildi = false;
    bool m_yeniFis = false;    // opened as a new slip, not a stored one
    bool m_yukleniyor = false;
    bool m_merkezAcik = false;
    bool m_barkod = false;
    QWidget* m_sonOdak = nullptr; // the lines or the part list, whichever had the focus last
    SatirArama* m_arama = nullptr;
    QString ARAKOD;
    bool IlkF2Geldi = false, SonF2Geldi = false;
};

} // namespace tornaly::stock
