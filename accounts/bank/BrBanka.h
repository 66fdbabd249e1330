#pragma once
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaSatirlari.h"
#include "controls/DegisiklikSorusu.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace tornaly::accounts {

// "BANKA KAYITLARI": the banks, their accounts with their ledger codes and
// balances, and (mode 1) the picker of an account. Banks and accounts are
// typed in their grids: a row is stored when the clerk moves to another row
// or out of the grid, and one left unsaved is asked about on the way out.
class TFormBankaBr : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TFormBankaBr(SessionContext& ctx, int mode, const QString& tipUyumu, const QString& tipDoviz,
                 QWidget* parent = nullptr);

    QString TipUYUMU, TipDOVIZ;
    TBankParam secim;

    QLineEdit* EditArananKod = nullptr;
    QLineEdit* EditArananAd = nullptr;
    QTableWidget* GridBanka = nullptr;
    QTableWidget* GridHesap = nullptr;
    QTableWidget* GridBankaToplam = nullptr;
    QTableWidget* GridDovizToplam = nullptr;
    QTabWidget* Sayfalar = nullptr;
    QLineEdit* MuhKodlari[9] = {};
    QLineEdit* EditKomisyon = nullptr;
    QPushButton* BtnBankaEkle = nullptr;
    QPushButton* BtnBankaSil = nullptr;
    QPushButton* BtnHesapSil = nullptr;
    QPushButton* BtnHesapHareketleri = nullptr;
    QPushButton* BtnAylikRapor = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

    // Moves to a bank and an account of it (tests and callers).
    void konumlan(const QString& bankaKod, const QString& hesapNo = {});
    QString bankaKod() const;
    QString hesapNo() const;

    // Stores the rows typed and not stored yet; false when one is refused
    // (said, and the row keeps what was typed).
    bool satirlariKaydet();

public slots:
    void BtnBankaEkleClick();
    void BtnBankaSilClick();
    // A new account row under the current bank (the Insert key in the account grid).
    void hesapEkle();
    void BtnHesapSilClick();
    void BtnHesapHareketleriClick();
    void BtnAylikRaporClick();
    void BtnSecClick();

protected:
    bool kapanisSorusu() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A grid typed in: its row being typed and the field of each column
    // (empty for a column not typed in).
    struct Izgara {
        QTableWidget* grid = nullptr;
        TSatirDuzenleme* satir = nullptr;
        QStringList alanlar;
        bool banka = false; // the banks' grid, else the accounts'
    };
    int kayitliSatirSayisi(const Izgara& g) const;
    QString satirAnahtari(const Izgara& g, int row) const;
    void yenidenYukle(Izgara& g, const QString& konum);
    bool satirKaydet(Izgara& g, const QString& sonra = {});
    void satirBirak(Izgara& g);
    // The grid's rows were put in order by a header click: the list follows them.
    void siralandi(Izgara& g, QList<int> eskiSira);
    void hucreYazildi(Izgara& g, QTableWidgetItem* it);
    void hucreleriKur(Izgara& g);
    int duzenlenenSatir(const Izgara& g) const;
    void satiraGecildi(Izgara& g, int yeni, int eski);
    void odakDegisti(QWidget* eski, QWidget* yeni);
    void komisyonYazildi(const QString& t);
    void muhKoduSec(int i);
    QWidget* kurArama();
    QWidget* kurBankalar();
    QWidget* kurHesaplar();
    QLayout* kurDugmeler();
    void bankalariYukle(const QString& konum = {});
    void hesaplariYukle(const QString& konum = {});
    void toplamlariYukle();

    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QList<BankaKaydi> m_bankalar;
    QList<BankaHesabi> m_hesaplar;
    BankaSatirDuzenleyici m_bankaDuzenleyici;
    BankaHesabiSatirDuzenleyici m_hesapDuzenleyici;
    TSatirDuzenleme m_bankaSatiri{m_bankaDuzenleyici};
    TSatirDuzenleme m_hesapSatiri{m_hesapDuzenleyici};
    Izgara m_bankaIzgara, m_hesapIzgara;
    bool m_kaydediliyor = false;
};

// The browse convention: mode 0 maintains, 1 also picks an account; the
// filters restrict what may be picked. An empty BanKodu: nothing chosen.
TBankParam BankaSec(SessionContext& ctx, int mode, const QString& tipUyumu = {}, const QString& tipDoviz = {},
                    QWidget* parent = nullptr);
// The picker of an account, opened on a bank's accounts.
TBankParam BankaHesabiSec(SessionContext& ctx, const QString& bankaKod, QWidget* parent = nullptr);

} // namespace tornaly::accounts
