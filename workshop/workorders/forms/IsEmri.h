#pragma once
#include "controls/BelgeFormu.h"
#include "workshop/workorders/IsEmriKart.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QVBoxLayout;

namespace tornaly { class TTarihEdit; }

namespace tornaly::workshop {

// The work-order card: the service adviser receives a vehicle, picks the
// customer, writes the requests and saves a numbered work order.
class TFormIsEmri : public tornaly::BelgeFormu {
    Q_OBJECT
public:
    explicit TFormIsEmri(SessionContext& ctx, QWidget* parent = nullptr);

    IsEmriKart Kart;
    // Opens the work order and starts a change when it may be changed.
    void isemriac(const QString& isEmriNo);
    // A card made to show a work order: its first showing starts no new one.
    void yeniBaslatma() { m_yeniBaslat = false; }

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EdIsEmriNo = nullptr;
    QLineEdit* EdIsEno = nullptr;
    QLineEdit* EdAra = nullptr;
    QComboBox* CbTip = nullptr;
    QLineEdit* EdCariKod = nullptr;
    QLabel* LblCariAdi = nullptr;
    QLabel* LblOzelKod = nullptr;      // "Müş.Özel Kod": CARI.OZEL_KOD_1..3
    QLineEdit* EdPlaka = nullptr;
    QLineEdit* EdSase = nullptr;
    QLineEdit* EdMotor = nullptr;
    QLineEdit* EdKm = nullptr;
    QLabel* LblModel = nullptr;
    QDateEdit* DtTrfCikis = nullptr;
    tornaly::TTarihEdit* DtGiris = nullptr;   // "Araç Giriş Trh/Saat"
    QTimeEdit* TmGiris = nullptr;
    tornaly::TTarihEdit* DtTtt = nullptr;     // "Tah.Tes.Trh/Saat": TTT
    QTimeEdit* TmTtt = nullptr;
    tornaly::TTarihEdit* DtAriza = nullptr;   // "Arıza Bildirim Tarihi"
    QLabel* LblServisKod = nullptr;
    QLabel* LblGarantiBitis = nullptr;
    QLabel* LblKapali = nullptr;
    QLabel* LblUyari = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnIsEmriSec = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QPushButton* BtnAracSec = nullptr;
    QPushButton* BtnAracDegistir = nullptr;   // "Araç Bilgisini Değiştir"
    QLineEdit* EdSigorta = nullptr;           // "Sigorta Şirketi"
    QPushButton* BtnSigortaSec = nullptr;
    QCheckBox* ChkTekrar = nullptr;           // "Tekrar": TEKRAR E/H
    QLabel* LblRenk = nullptr;
    QPushButton* BtnAcilisFormu = nullptr;    // "Açılış Formu"
    QPushButton* BtnGecmis = nullptr;
    QPushButton* BtnTipler = nullptr;
    QPushButton* BtnCariBilgi = nullptr;
    QLineEdit* EdTel1 = nullptr;       // "Müş.Tel/Cep": CARI.TEL1 and TEL3
    QLineEdit* EdTel3 = nullptr;
    QPlainTextEdit* MemoSerNot = nullptr;
    QPushButton* BtnNotuSakla = nullptr;
    QPushButton* BtnYedekParca = nullptr;
    QPushButton* BtnSms = nullptr;
    QPushButton* BtnDokuman = nullptr;
    QPushButton* BtnDigerFormlar = nullptr;   // "Diğer Formlar" with its drop-down
    QPushButton* BtnYetkiliDizayn = nullptr;  // the authorised-service form's design
    QPushButton* BtnKaraListe = nullptr;      // shown only in the extra-checks mode
    QLineEdit* EdKampieNo = nullptr;          // the service campaign the work order takes
    QPushButton* BtnKampanyaSec = nullptr;
    QPushButton* BtnCalismaPlani = nullptr;   // the day's attendance chart
    QAction* ActTeslimAlanSec = nullptr;
    QAction* ActBarkodIleAra = nullptr;

public slots:
    void BtnSaklaClick();
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnIptalClick();
    void BtnKapatClick();
    void BtnIsEmriSecClick();
    void BtnCariSecClick();
    void BtnAracSecClick();
    void BtnAracDegistirClick();
    void BtnSigortaSecClick();
    void BtnGecmisClick();
    void BtnTiplerClick();
    void BtnCariBilgiClick();
    void BtnNotuSaklaClick();
    void BtnYedekParcaClick();
    void BtnKaraListeClick();
    void BtnKampanyaSecClick();
    void TeslimAlanSecClick();
    void BarkodIleAraClick();
    void EdAraKeyPress();
    void EdPlakaKeyPress();
    void EdSaseKeyPress();
    void EdMotorKeyPress();

signals:
    // A work order was saved on the card (the appointment it came from is then marked arrived).
    void kaydedildi(const QString& isEmriNo);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The card's state decides: a work order being typed is unsaved work.
    bool kapanisSorusu() override;

private:
    void loadTypes();
    void toWidgets();
    // False (with a message) when a field holds text the row cannot take.
    bool fromWidgets();
    void durumuGuncelle() override;
    void aracAra(AracAlani alan, QLineEdit* field);
    // The chassis of the card: as typed while entering, else as saved.
    QString kartSasesi() const;
    QWidget* kurServisNotu();
    void kurKomutlar();
    void ozelFirmaGorunumu();
    void ikinciOzelFirmaGorunumu();
    // Opens a window of another area through the registry on this work order.
    void hedefAc(const QString& hedef);
    // "Diğer Formlar": 1 the A4 standard form, 2 the authorised-service form,
    // 3 the opening form from its template.
    void digerForm(int form);

    // The card's parts, top to bottom.
    QLayout* kurBaslik();
    QWidget* kurKabulSayfasi();
    QWidget* kurAracMusteri(QWidget* kabul);
    QWidget* kurIsEmriTarihleri(QWidget* kabul);
    QWidget* kurEmanetler(QWidget* kabul);
    void kurIstekSayfalari();
    void kurDugmeler();
    // A text field of the row (none when `kolon` is empty), cut to `uzunluk`.
    QLineEdit* alan(const char* ad, const QString& kolon, int uzunluk = 0);
    void isEmriYazdir();

    SessionContext& m_ctx;
    QWidget* kurAracBilgileri();
    // A number field of the row, shown in `bicim` (",0.000"), an amount in the
    // session's money format when none is given; empty stores nothing.
    QLineEdit* sayiAlani(const char* ad, const QString& kolon, const QString& bicim = {});
    static QString sayiMetni(const QVariant& v, const QString& bicim);
    QHash<QString, std::pair<QLineEdit*, QString>> m_sayilar;
    QHash<QString, QLineEdit*> m_text;
    QHash<QString, QCheckBox*> m_checks;
    QList<QWidget*> m_emanetAlanlari; // fuel, damage, other items, with their labels
    QHash<QString, QComboBox*> m_letters;
    bool m_shown = false;
    bool m_yeniBaslat = true;
};

// Opens another area's window on a work order through the registry; nothing
// happens while that window is not registered.
void IsEmriHedefiAc(SessionContext& ctx, QWidget* owner, const QString& hedef, const QString& isEmriNo, int mode);
// The SMS window on a stored work order's customer: it is handed the
// customer's code, never the work-order number (a customer's code may read
// like one). The card's SMS says the work order is open; the others greet
// the customer ("SAYIN " + name).
enum class SmsMetni { Selam, IsEmriAcildi };
void IsEmriSmsAc(SessionContext& ctx, QWidget* owner, const QString& isEmriNo, SmsMetni metin = SmsMetni::Selam);
// The same for the customer and plate a work order holds, stored or not.
void IsEmriSmsAc(SessionContext& ctx, QWidget* owner, const QString& cariKod, const QString& plaka, SmsMetni metin);

// The shared card ("FormIsEmri"), made and shown when it is not open.
// A card made here starts a new work order, as the card does when it opens.
TFormIsEmri* PaylasilanIsEmriKarti(SessionContext& ctx, QWidget* parent = nullptr, bool* yeniAcildi = nullptr);

// The shared card on a work order: the open card takes it (and refuses while
// it holds unsaved input); a card made here shows it and starts nothing new.
TFormIsEmri* IsEmriKartindaGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

// The card's notices and questions as its window shows them, in the message
// service's boxes.
IsEmriSorulari IsEmriKartSorulari();

// Opens a new card window on the work order (the phone reports and the PDI form).
TFormIsEmri* IsemriKartAc(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

} // namespace tornaly::workshop
