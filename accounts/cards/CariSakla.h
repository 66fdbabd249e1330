#pragma once
#include "accounts/cards/CariKart.h"
#include "context/SessionContext.h"
#include "controls/KartDiyalogu.h"

#include <QHash>

#include <cstddef>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace tornaly::accounts {

// "Cari Kayıt": creates, copies and changes one account card with its
// contact persons, bank accounts and e-invoice mailboxes. Every field widget
// carries its CARI column name as objectName. A typed change is asked about
// on Esc, "İptal" and the close box.
class TFormCariSakla : public KartDiyalogu {
    Q_OBJECT
public:
    // mode 0 change (a missing code starts a new row), 1 new (copy of `kod` when given).
    TFormCariSakla(SessionContext& ctx, const QString& kod, int mode, QWidget* parent = nullptr);

    // One field of the card as a row of a field table.
    struct KartAlani;

    // The card as the widgets hold it.
    CariKartKaydi kayit() const;
    void kayitYukle(const CariKartKaydi& k);
    QWidget* alan(const QString& kolon) const { return m_alanlar.value(kolon); }
    void setText(const QString& kolon, const QString& deger);
    QString text(const QString& kolon) const;

    bool yeniKayit() const { return m_yeni; }
    QString sonuc;

    QTabWidget* PageControl = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnSonKod = nullptr;
    QPushButton* BtnIlIlce = nullptr; // "İl/İlçe Tanımları"
    QPushButton* BtnMerkezBayi = nullptr;
    QPushButton* BtnMuhKod = nullptr; // "Seç" beside "Muhasebe Kodu"
    QPushButton* BtnCariGrup = nullptr; // "..." beside the group: the group list
    QPushButton* BtnOzelKod1 = nullptr; // "..." beside each special code: its definitions
    QPushButton* BtnOzelKod2 = nullptr;
    QPushButton* BtnOzelKod3 = nullptr;
    QLabel* LblVnUzunluk = nullptr;
    QTableWidget* GridPersonel = nullptr;
    QTableWidget* GridBanka = nullptr;
    QTableWidget* GridPostaKutusu = nullptr;
    QPushButton* BtnPersonelEkle = nullptr;
    QPushButton* BtnBankaEkle = nullptr;
    QPushButton* BtnPostaKutusuEkle = nullptr;
    QPushButton* BtnDokuman = nullptr;

public slots:
    void BtnSaklaClick();
    void BtnIptalClick();
    void BtnSonKodClick();
    void BtnIlIlceClick();
    void BtnMuhKodClick();
    void BtnCariGrupClick();
    void OzelKodTanimlari(int grupNo);
    void BtnPersonelEkleClick();
    void BtnBankaEkleClick();
    void BtnPostaKutusuEkleClick();
    void BtnDokumanClick();
    void VNExit();
    void KIMLIKNOExit();
    void ILIExit();
    void CINSIYETChange();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* alanEkle(QWidget* sayfa, QGridLayout* lay, int row, int col, const QString& kolon,
                      const QString& baslik, int uzunluk, bool zorunlu = false);
    QComboBox* secimEkle(QWidget* sayfa, QGridLayout* lay, int row, int col, const QString& kolon,
                         const QString& baslik, bool duzenlenir, bool zorunlu = false);
    // The card's parts, top to bottom, and what ties them together.
    QWidget* kurKart();
    void kurNufus();
    void kurIskonto();
    void kurOzel();
    void kurBanka();
    void kurDiger();
    void kurPersonel();
    void kurEFatura();
    QLayout* kurDugmeler();
    void kurMaskeler();
    void kurBaglantilar();
    // Mode 0 opens `kod` to change it, mode 1 a new card (a copy of `kod` when given).
    void kartiAc(const QString& kod, int mode);
    void alanlariKur(QWidget* sayfa, QGridLayout* g, const KartAlani* alanlar, std::size_t sayi);
    QWidget* sayfa(const QString& baslik, const char* ad);
    // A page of one grid with an "Ekle" button under it.
    void tabloSayfasi(const QString& baslik, const char* sayfaAdi, const char* tabloAdi,
                      const QList<QPair<QString, QString>>& kolonlar, const char* dugmeAdi, QTableWidget** grid,
                      QPushButton** ekle);
    QComboBox* secim(const QString& kolon) const;
    void illeriDoldur(QComboBox* il);
    void maskele(const QString& kolon, const QString& maske);
    void ilceleriDoldur(const QString& ilKolon, const QString& ilceKolon);

    SessionContext& m_ctx;
    Db m_db;
    bool m_yeni = false;
    QHash<QString, QWidget*> m_alanlar;
    QHash<QString, QString> m_maskeler; // column -> original mask
    QVariantMap m_tasinan;              // columns kept but not shown
    QVariantMap m_okunan;               // the stored card as read; empty for a new one
    QHash<QString, QString> m_gosterilen; // column -> the text it was shown with
    QString m_girisIli;
};

// Opens the card modally; the saved code, or empty when cancelled or refused.
QString CariKartAc(SessionContext& ctx, const QString& kod, int mode, QWidget* parent = nullptr);
inline QString CariKartYetkiYokText() { return QStringLiteral("Cari Kart Açmaya Yetkiniz Yok!"); }

} // namespace tornaly::accounts
