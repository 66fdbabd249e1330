#pragma once
#include "aftersales/sms/SmsKurallari.h"
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace tornaly::aftersales {

// ---------------------------------------------------------------------------
// Settings (FIRKIM)

struct SmsAyar {
    QString kullanici;
    QString sifre; // in clear, only in memory
    QString orig[3];
    int varsayilanOrig = 0; // 1 to 3; 0 none
    int server = 1;         // 1 to 4
    QString iptal;
};
// A password still under the older seat's own key is stored again under the
// company's key when this seat can read it.
SmsAyar SmsAyarOku(const Db& db);
// "Kaydet" of the settings page: the password is stored encrypted.
// Throws IslemReddi: an empty name or password, a repeat that differs.
void SmsAyarYaz(const Db& db, const SmsAyar& ayar, const QString& tekrar);

// The password as stored: AES-256-GCM under a key every seat of the company
// derives alike and a copy of the database alone cannot: from the database
// login's password (on a server; each seat keeps it in its secret store), or
// from the key file "Tornaly.smskey" beside the embedded databases in their
// shared folder. Throws IslemReddi when it cannot be stored.
QString SmsSifrele(const Db& db, const QString& sifre);
// The stored password in clear; empty when it cannot be read. One an older
// version stored under the seat's own key is read on that seat.
QString SmsSifreCoz(const Db& db, const QString& saklanan);

// Gateway addresses; settings ("Sms/Gateway1" ...), overridable in tests.
struct SmsAdresler {
    QUrl gateway1; // kind 1
    QUrl gateway2; // kind 2
    QUrl api3;     // kind 3, without a path
    QUrl form4;    // kind 4, the root address
    QUrl panel1;   // kind 1's web panel, its login page
    QUrl panel2;   // kind 2's web panel, its home page
};
SmsAdresler SmsAdresleri();
void SetSmsAdresleri(const std::optional<SmsAdresler>& adresler);

// ---------------------------------------------------------------------------
// Outbox (SMSGIDEN)

inline const QString kSmsBekliyor = QStringLiteral("B");
inline const QString kSmsGonderildi = QStringLiteral("G");
inline const QString kSmsHatali = QStringLiteral("H");

// Commits a send before its request leaves (the password is not stored);
// `aramaId` is the call row that is marked "S" once the gateway accepts.
qint64 SmsGidenYaz(const Db& db, const SessionContext& ctx, const SmsIstek& istek, const QVariant& aramaId = {});
// The gateway's answer, in one transaction with the call row's mark.
void SmsGidenSonuc(const Db& db, qint64 smsId, bool kabul, const QString& cevap);
// A stored row as a request again (with the current settings' credentials).
SmsIstek SmsGidenIstek(const Db& db, qint64 smsId);
// The gateway's answer to the user's (`kullanici`, the login) newest accepted send of kind `tur`; empty when
// there is none. A delivery report takes its id from it.
QString SmsSonGonderimCevabi(const Db& db, int tur, const QString& kullanici);

// "Web Sms/Rapor" of kinds 1 and 2: the service's web panel opens as the
// dealer's web pages do, inside the program's web window ("Web Browser").
// The user logs in there: the credentials never go into the address. Throws
// IslemReddi when no address is set.
void SmsWebPaneliAc(int tur);

// ---------------------------------------------------------------------------
// Sending

// Sends asynchronously; one request at a time. Every outcome (answer, failure,
// timeout) reaches the outbox and then `bitti`.
class SmsGonderici : public QObject {
    Q_OBJECT
public:
    SmsGonderici(const Db& db, QNetworkAccessManager* ag, QObject* parent = nullptr);
    bool mesgul() const { return m_mesgul; }
    // The last answer was a kind 3/4 gateway's own text, shown as it came and not interpreted.
    bool hamCevap() const { return m_ham; }
    // The waiting time of a request (milliseconds).
    void setZamanAsimi(int ms) { m_zaman.setInterval(ms); }
    // Sends the outbox row `smsId`.
    void gonder(qint64 smsId, const SmsIstek& istek);
    // Asks for the remaining credit; nothing is stored.
    void kontor(const SmsIstek& istek);
    // Kinds 3 and 4: the delivery report of a send (`raporNo`, SmsRaporNo).
    void rapor(const SmsIstek& istek, const QString& raporNo);
    // Kind 4: the sender titles registered for the account.
    void basliklar(const SmsIstek& istek);

public slots:
    // The request took too long: it is given up and the row stays resendable.
    void zamanAsimi();

signals:
    void bitti(qint64 smsId, bool kabul, const QString& mesaj, bool hata);

private:
    enum class Asama { Yok, Token, Gonder, Kontor, KontorToken, RaporToken, Rapor, Baslik };
    void istekAt(const QUrl& adres, const QByteArray& govde, const QByteArray& tur, bool get = false);
    void cevapGeldi();
    void bitir(bool kabul, const QString& mesaj, bool hata, const QString& cevap);

    Db m_db;
    QNetworkAccessManager* m_ag;
    QTimer m_zaman;
    QPointer<QNetworkReply> m_cevap;
    Asama m_asama = Asama::Yok;
    SmsIstek m_istek;
    QString m_raporNo;
    qint64 m_id = 0;
    bool m_mesgul = false;
    bool m_ham = false;
};

} // namespace tornaly::aftersales
