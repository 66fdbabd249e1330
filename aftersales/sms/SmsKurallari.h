#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tornaly::aftersales {

// ---------------------------------------------------------------------------
// Numbers and text

// A phone as a card holds it, as the list takes it: its first 16 characters,
// digits only, a leading 0 dropped; accepted when ten digits starting with 5
// remain.
std::optional<QString> SmsListeNumarasi(const QString& telefon);
// A list number as the gateway takes it: kinds 1, 2 and 4 put "90" before ten
// digits and "9" before eleven starting with 0; kind 3 sends the digits as
// they are. Empty when no digit is left.
QString SmsGonderimNumarasi(const QString& telefon, int tur);
// The twelve Turkish letters become their plain letters.
QString SmsDuzMetin(const QString& metin);
// "ddmmyyyy0000"; empty for no date.
QString SmsTarihYazisi(const QDate& gun);
// The message, one blank and the cancel text fit in 160 characters.
bool SmsUzunlukUygun(const QString& metin, const QString& iptal);

inline const QString kSmsYetkiYok =
    QStringLiteral("SMS Modülünü Kullanmaya Yetkiniz Yok!, Kullanıcı Haklarından Bu Yetkinin Atanması Gereklidir");
inline const QString kSmsAyarEksik = QStringLiteral("Sms Kullanıcı Adı ve Şifresi Belirtilmelidir.");
inline const QString kSmsNumaraYok = QStringLiteral("Gönderilecek numara yok");
inline const QString kSmsUzun = QStringLiteral("Mesaj ve sms iptal metni 160 karakteri geçmemelidir!");
inline const QString kSmsSifreHatali = QStringLiteral("Şifre hatalı");
inline const QString kSmsCevapYok = QStringLiteral("SMS servisinden cevap gelmedi.");
inline const QString kSmsRaporNoYok = QStringLiteral("Rapor istenecek gönderim yok: önce bir mesaj gönderiniz.");
inline const QString kSmsBaslikTuru = QStringLiteral("Başlık sorgusunu yalnız AHSU Sms servisi yapar.");
inline const QString kSmsBaglanti = QStringLiteral("Lütfen Önce İnternet Bağlantısını Sağlayın");

// ---------------------------------------------------------------------------
// Requests

// What one send or credit query carries.
struct SmsIstek {
    int tur = 1;           // 1 Mobildev, 2 JetSMS, 3 Artı Mesaj, 4 AHSU
    QString kullanici, sifre, bayiKodu;
    QString metin;         // plain letters, at most 160 characters
    QString iptal;         // the cancel text (kind 4 sends it after the message)
    QStringList numaralar; // as SmsGonderimNumarasi gives them
    QString originator;
    QString basTarih, bitTarih; // SmsTarihYazisi
};

// Text in ISO-8859-9, one byte per character; what the code page lacks becomes "?".
QByteArray Iso88599(const QString& text);

// Kinds 1 and 2: the send body ("MainmsgBody") and the credit body
// ("MainReportRoot"), CRLF-ended lines, values escaped, in ISO-8859-9.
QByteArray SmsGonderXml(const SmsIstek& i);
QByteArray SmsKontorXml(const SmsIstek& i);
// Kind 3: the login body ("User") and the send body ("SingleMessage").
QByteArray SmsTokenXml(const SmsIstek& i);
QByteArray SmsTekMesajXml(const SmsIstek& i);
// A gateway answer's text, decoded by the charset its "Content-Type"
// declares; Latin-1 when it declares none (or one Qt does not know).
QString SmsCevapMetni(const QByteArray& govde, const QByteArray& icerikTuru);
// Kind 3's token: the quoted answer without its quotes; "0" when the answer
// holds no quote (a failed login too).
QString SmsToken(const QString& cevap);
// Kind 4: the form body of a send (scheduled with a start date), a credit query.
QByteArray SmsFormGonder(const SmsIstek& i);
QByteArray SmsFormKontor(const SmsIstek& i);
// Kind 4: the delivery report of a reference ("islem=6") and the list of the
// account's sender titles ("islem=3").
QByteArray SmsFormRapor(const SmsIstek& i, const QString& referans);
QByteArray SmsFormBaslik(const SmsIstek& i);
// The id a delivery report asks for, cut from the gateway's answer to a send:
// kind 3 the 8 characters from the 15th, kind 4 the 7 from the 10th; shorter
// or empty when the answer is.
QString SmsRaporNo(const QString& gonderimCevabi, int tur);

// How a gateway answer reads.
struct SmsCevap {
    bool kabul = false; // the gateway took the message
    QString mesaj;      // what the user is told; empty for nothing
    bool hata = false;  // shown as an error (else information or warning)
};
// Kinds 1 and 2: the first two characters of the trimmed answer.
SmsCevap SmsGonderCevabi(const QString& cevap);
SmsCevap SmsKontorCevabi(const QString& cevap);
// True for the answer texts the gateway's code table shows as a warning.
bool SmsUyariMetni(const QString& mesaj);

} // namespace tornaly::aftersales
