#pragma once
#include "aftersales/sms/SmsGiden.h"
#include "context/SessionContext.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::aftersales {

// One party and its phones, as a card or a list row hands them over.
struct SmsKisi {
    QString ad;
    QStringList telefonlar;
};

// "Kısa Mesaj Yollama": the phone list, the message, sending through the
// outbox, the credit query and the SMS account settings.
class TFormSmsCek : public QDialog {
    Q_OBJECT
public:
    explicit TFormSmsCek(SessionContext& ctx, QWidget* parent = nullptr);

    // Adds the mobile numbers of the parties that the list lacks.
    void SmsNumaraYukle(const QList<SmsKisi>& kisiler);
    // The call row marked "S" once the gateway takes the message.
    void setAramaId(const QVariant& id) { m_aramaId = id; }
    SmsGonderici* gonderici() const { return m_gonderici; }
    QStringList numaralar() const;
    void outboxYenile();

    QTabWidget* Sayfalar = nullptr;
    QTableWidget* dxTel = nullptr;
    QLineEdit* EditMesaj = nullptr;
    QLabel* lblSayi = nullptr;
    QLabel* lblNum = nullptr;
    QDateEdit* DateEdit1 = nullptr;
    QDateEdit* DateEdit2 = nullptr;
    QComboBox* cbOrig = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BtnSMSGonder = nullptr;
    QPushButton* BtnKontor = nullptr;
    QPushButton* BtnWebRapor = nullptr;
    QPushButton* BtnBaslik = nullptr;
    QPushButton* BtnTelefonEkle = nullptr;
    QPushButton* BtnTumunuSil = nullptr;
    QPushButton* BtnSeciliSil = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    // Settings
    QLineEdit* editKullanici = nullptr;
    QLineEdit* editSifre = nullptr;
    QLineEdit* editSifreTekrar = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* editsmsiptal = nullptr;
    QComboBox* RadioGroup2 = nullptr;
    QComboBox* RgVarsayilan = nullptr;
    QPushButton* btnKullanici = nullptr;
    // Outbox
    QTableView* GridGiden = nullptr;
    QPushButton* BtnTekrarGonder = nullptr;

public slots:
    void BtnSMSGonderClick();
    void BtnKontorClick();
    void Button2Click();
    void BitBtn8Click();
    void BtnTumunuSilClick();
    void BtnExcelClick();
    void BtnSeciliSilClick();
    void btnKullaniciClick();
    void BtnTekrarGonderClick();
    void EditMesajChange();

private:
    QWidget* kurGonder();
    QWidget* kurAyarlar();
    QWidget* kurGiden();
    void ayarlariGoster();
    void setoriginator();
    SmsIstek ayarIstegi() const;
    void numgoster();
    void sonucGeldi(qint64 smsId, bool kabul, const QString& mesaj, bool hata);

    SessionContext& m_ctx;
    Db m_db;
    QNetworkAccessManager* m_ag = nullptr;
    SmsGonderici* m_gonderici = nullptr;
    BoundQueryModel* m_giden = nullptr;
    QVariant m_aramaId;
    bool m_sayimDurdu = false;
};

// The SMS right (`diger12` "E"); without it the message and false.
bool SmsYetkisi(const SessionContext& ctx);
// A card's SMS command: a new form for one party with a suggested text.
// Returns the form (it frees itself when closed); null without the right.
TFormSmsCek* SmsFormAc(SessionContext& ctx, const QString& ad, const QString& tel1, const QString& tel2,
                       const QString& tel3, const QString& tel4, const QString& mesaj, QWidget* parent = nullptr,
                       const QVariant& aramaId = {});
// A list's SMS command: the open form (else a new one) takes the parties' numbers.
TFormSmsCek* SmsNumaraYukle(SessionContext& ctx, const QList<SmsKisi>& kisiler, QWidget* parent = nullptr);

} // namespace tornaly::aftersales
