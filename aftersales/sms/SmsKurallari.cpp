/*
 * Builds the request bodies and reads the answers for the SMS gateway kinds. There are three body
 * styles: line-based XML encoded byte-per-character as ISO-8859-9, namespaced UTF-8 XML for a
 * token and a single message, and percent-encoded forms. Phone numbers are reduced to digits and
 * given a country prefix that depends on the kind. Message text is cut to 160 characters. Numeric
 * answer codes go through one table that yields the shown text, whether it is an error, and
 * whether the code is appended.
 */
#include "aftersales/sms/SmsKurallari.h"
#include "util/Utf8.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamWriter>

namespace tornaly::aftersales {

namespace {

using text::S;

// Keeps only ASCII digits, so "0 (532) 111-22-33" gives "05321112233"; other Unicode digits are
// dropped.
QString rakamlar(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// One element on its own line: start tag, the escaped value, end tag.
QString eleman(const QString& ad, const QString& deger)
{
    // The writer emits no XML declaration and no indentation, so out holds just this element, with
    // the value escaped by the writer.
    QString out;
    QXmlStreamWriter w(&out);
    w.writeTextElement(ad, deger);
    return out;
}

// Kind 1 logs in with the user and the dealer code joined by a hyphen, so "ali" and "42" give
// "ali-42"; every other kind uses the trimmed user alone.
QString kullaniciAdi(const SmsIstek& i)
{
    return i.tur == 1 ? i.kullanici.trimmed() + QLatin1Char('-') + i.bayiKodu.trimmed() : i.kullanici.trimmed();
}

// Every line, the last one included, ends with CRLF, and the whole text goes through Iso88599 to
// match the encoding that kBildirim declares.
QByteArray satirlar(const QStringList& l) { return Iso88599(l.join(S("\r\n")) + S("\r\n")); }

const QString kBildirim = S("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>");
const QString kXsi = S("http://www.w3.org/2001/XMLSchema-instance");
const QString kModeller = S("http://schemas.datacontract.org/2004/07/SmsApi.Models");
const QString kDizi = S("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// Names go in unchanged and only values are percent-encoded from their UTF-8 bytes, so the joined
// result is plain ASCII and toLatin1 loses nothing.
QByteArray form(const QList<std::pair<QString, QString>>& degerler)
{
    QStringList parcalar;
    for (const auto& [ad, deger] : degerler)
        parcalar << ad + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(deger));
    return parcalar.join(QLatin1Char('&')).toLatin1();
}

// The gateway's answer codes: each with its text, whether it is an error
// (else a warning) and whether the code follows the text.
struct HataKodu {
    int kod;
    const char* metin;
    bool hata, ekli;
};
const HataKodu kHataKodlari[] = {
    {1, "Hatalı kullanıcı adı – şifre – bayi kodu", true, true},
    {2, "Yetersiz kredi.", true, true},
    {3, "Tanımsız Aksiyon Parametresi.", false, false},
    {4, "Orijinator yok/yanlış", true, false},
    {5, "XML düğümü eksik ya da hatalı.", true, true},
    {6, "Tanımsız Originator Bilgisi.", false, false},
    {7, "Mesaj Kodu (ID) Yok.", false, false},
    {8, "Verilen Tarihler Arasında SMS Gönderimi Yok.", false, false},
    {9, "Tarhi Alanları Boş-Hatalı.", false, false},
    {10, "SMS gönderilemedi.", true, true},
    {11, "Tanımlanamayan hata.", true, true},
    {12, "Admin yetkisiyle ulaşılabilecek bir alana Admin yetkisi olmayan biri ulaşmaya çalıştı.", false, false},
    {13, "Rapor istenen kullanıcı yok.", false, false},
};

// Returns the first entry for kod. Outside a send, only codes 1, 2, 5, 10 and 11 match, and no
// code is appended. A code with no match gives an empty-braced SmsCevap. For a send answer "02"
// the result is "Yetersiz kredi.02" with hata true.
SmsCevap hataKodu(int kod, const QString& ek, bool gonderim)
{
    for (const HataKodu& k : kHataKodlari)
        if (k.kod == kod && (gonderim || (k.kod == 1 || k.kod == 2 || k.kod == 5 || k.kod == 10 || k.kod == 11)))
            return {false, S(k.metin) + (gonderim && k.ekli ? ek : QString()), k.hata};
    return {};
}

} // namespace

// Reads at most 16 characters, keeps their digits, drops one leading zero and takes ten digits
// that must start with 5. "0532 111 22 33" gives "5321112233". "90532…" fails, because its first
// kept digit is 9, and so does anything under ten digits.
std::optional<QString> SmsListeNumarasi(const QString& telefon)
{
    const QString r = rakamlar(telefon.left(16));
    if (r.size() < 10)
        return std::nullopt;
    const QString n = r.startsWith(QLatin1Char('0')) ? r.mid(1, 10) : r.left(10);
    if (n.size() != 10 || !n.startsWith(QLatin1Char('5')))
        return std::nullopt;
    return n;
}

// Kind 3 and digitless input return the bare digits. Otherwise ten digits gain "90" and eleven
// digits starting with 0 gain "9", so "05321112233" becomes "905321112233". Any other length is
// returned unchanged.
QString SmsGonderimNumarasi(const QString& telefon, int tur)
{
    const QString r = rakamlar(telefon.trimmed());
    if (r.isEmpty() || tur == 3)
        return r;
    if (r.size() == 10)
        return S("90") + r;
    if (r.size() == 11 && r.startsWith(QLatin1Char('0')))
        return S("9") + r;
    return r;
}

// Each listed letter is replaced by the letter at the same index in duz, so the two strings must
// keep the same length and order.
QString SmsDuzMetin(const QString& metin)
{
    static const QString turkce = S("ÇÖÜçöüĞğİıŞş");
    static const QString duz = S("COUcouGgIiSs");
    QString out = metin;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = turkce.indexOf(out[i]);
        if (k >= 0)
            out[i] = duz[k];
    }
    return out;
}

// The result is twelve characters: day, month and four-digit year, then four zeros. An invalid
// date gives an empty string.
QString SmsTarihYazisi(const QDate& gun) { return gun.isValid() ? gun.toString(S("ddMMyyyy")) + S("0000") : QString(); }

// The text, one separating character and the cancel text must fit together in 160. A 150-character
// text leaves room for a cancel text of at most 9 characters.
bool SmsUzunlukUygun(const QString& metin, const QString& iptal) { return metin.size() + 1 + iptal.size() <= 160; }

// Each character gives exactly one byte. The six letters take the byte values shown. Latin-1
// characters that would land on those same bytes, and anything above 0xFF, become '?', so a byte
// never has two sources.
QByteArray Iso88599(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case 0x011E: out += char(0xD0); continue; // Ğ
        case 0x0130: out += char(0xDD); continue; // İ
        case 0x015E: out += char(0xDE); continue; // Ş
        case 0x011F: out += char(0xF0); continue; // ğ
        case 0x0131: out += char(0xFD); continue; // ı
        case 0x015F: out += char(0xFE); continue; // ş
        case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: out += '?'; continue;
        default: out += u <= 0xFF ? char(u) : '?';
        }
    }
    return out;
}

// The message is trimmed and cut to 160, the numbers are comma-joined and the password is trimmed;
// eleman escapes every value.
QByteArray SmsGonderXml(const SmsIstek& i)
{
    return satirlar({kBildirim,
                     S("<MainmsgBody xmlns:sql=\"urn:schemas-microsoft-com:xml-sql\" "
                       "xmlns:updg=\"urn:schemas-microsoft-com:xml-updategram\">"),
                     eleman(S("UserName"), kullaniciAdi(i)), eleman(S("PassWord"), i.sifre.trimmed()),
                     S("<Action>0</Action>"), eleman(S("Mesgbody"), i.metin.trimmed().left(160)),
                     eleman(S("Numbers"), i.numaralar.join(QLatin1Char(','))), eleman(S("Originator"), i.originator),
                     eleman(S("SDate"), i.basTarih), eleman(S("EDate"), i.bitTarih), S("</MainmsgBody>")});
}

QByteArray SmsKontorXml(const SmsIstek& i)
{
    return satirlar({kBildirim, S("<MainReportRoot>"), eleman(S("UserName"), kullaniciAdi(i)),
                     eleman(S("PassWord"), i.sifre.trimmed()), S("<Action>4</Action>"), S("</MainReportRoot>")});
}

// Unlike the line-based bodies, this one carries no declaration, and the user and password are not
// trimmed.
QByteArray SmsTokenXml(const SmsIstek& i)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeNamespace(kXsi, S("i"));
    w.writeDefaultNamespace(kModeller);
    w.writeStartElement(kModeller, S("User"));
    w.writeTextElement(kModeller, S("Origin"), i.originator);
    w.writeTextElement(kModeller, S("Password"), i.sifre);
    w.writeTextElement(kModeller, S("Username"), i.kullanici);
    w.writeEndElement();
    return out.toUtf8();
}

// Date is written empty and IsTurkish false. Each number becomes a string element in the arrays
// namespace, which is declared on Numbers.
QByteArray SmsTekMesajXml(const SmsIstek& i)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeNamespace(kXsi, S("i"));
    w.writeDefaultNamespace(kModeller);
    w.writeStartElement(kModeller, S("SingleMessage"));
    w.writeTextElement(kModeller, S("Date"), QString());
    w.writeTextElement(kModeller, S("IsTurkish"), S("false"));
    w.writeTextElement(kModeller, S("MessageText"), i.metin.trimmed().left(160));
    w.writeStartElement(kModeller, S("Numbers"));
    w.writeNamespace(kDizi, S("d2p1"));
    for (const QString& n : i.numaralar)
        w.writeTextElement(kDizi, S("string"), n);
    w.writeEndElement();
    w.writeTextElement(kModeller, S("Orginator"), i.originator);
    w.writeEndElement();
    return out.toUtf8();
}

// Only the first charset parameter is tried, with its quotes removed. An unknown charset or a
// decoding error falls back to Latin-1, which maps every byte.
QString SmsCevapMetni(const QByteArray& govde, const QByteArray& icerikTuru)
{
    for (const QByteArray& parca : icerikTuru.split(';')) {
        const QByteArray p = parca.trimmed();
        if (!p.toLower().startsWith("charset="))
            continue;
        QByteArray ad = p.mid(8).trimmed();
        if (ad.size() >= 2 && ad.startsWith('"') && ad.endsWith('"'))
            ad = ad.mid(1, ad.size() - 2);
        QStringDecoder d(ad.constData());
        if (!d.isValid())
            break;
        const QString metin = d.decode(govde);
        if (!d.hasError())
            return metin;
        break;
    }
    return QString::fromLatin1(govde);
}

// The answer is read as a quoted string, and its first and last characters are dropped: "\"abc\""
// gives abc. An answer with no double quote, or a lone quote, gives "0".
QString SmsToken(const QString& cevap)
{
    if (!cevap.contains(QLatin1Char('"')) || cevap.size() < 2)
        return S("0");
    return cevap.mid(1, cevap.size() - 2);
}

// The cut text, a space and the trimmed cancel text form the message; SmsUzunlukUygun's +1 counts
// this space. With a start date, tarih and islem 7 come first; otherwise islem 1 does.
QByteArray SmsFormGonder(const SmsIstek& i)
{
    const QString mesaj = i.metin.trimmed().left(160) + QLatin1Char(' ') + i.iptal.trimmed();
    QList<std::pair<QString, QString>> d;
    if (!i.basTarih.isEmpty())
        d << std::pair{S("tarih"), i.basTarih} << std::pair{S("islem"), S("7")};
    else
        d << std::pair{S("islem"), S("1")};
    d << std::pair{S("user"), i.kullanici.trimmed()} << std::pair{S("pass"), i.sifre.trimmed()}
      << std::pair{S("baslik"), i.originator} << std::pair{S("numaralar"), i.numaralar.join(QLatin1Char(','))}
      << std::pair{S("mesaj"), mesaj};
    return form(d);
}

QByteArray SmsFormKontor(const SmsIstek& i)
{
    return form({{S("islem"), S("2")}, {S("user"), i.kullanici.trimmed()}, {S("pass"), i.sifre.trimmed()}});
}

// referans is sent unchanged as ref, for example a number taken by SmsRaporNo.
QByteArray SmsFormRapor(const SmsIstek& i, const QString& referans)
{
    return form({{S("islem"), S("6")},
                 {S("user"), i.kullanici.trimmed()},
                 {S("pass"), i.sifre.trimmed()},
                 {S("ref"), referans}});
}

QByteArray SmsFormBaslik(const SmsIstek& i)
{
    return form({{S("islem"), S("3")}, {S("user"), i.kullanici.trimmed()}, {S("pass"), i.sifre.trimmed()}});
}

// The positions are fixed: kind 3 takes 8 characters from index 14, the others 7 from index 9. A
// shorter answer gives a shorter or empty string.
QString SmsRaporNo(const QString& gonderimCevabi, int tur)
{
    return tur == 3 ? gonderimCevabi.mid(14, 8) : gonderimCevabi.mid(9, 7);
}

// Only the first two characters of the trimmed answer count. Two digits go through the table and
// may be appended to its text, and "ID" means accepted. Anything else is an error that names those
// two characters.
SmsCevap SmsGonderCevabi(const QString& cevap)
{
    const QString iki = cevap.trimmed().left(2);
    bool sayi = false;
    const int kod = iki.toInt(&sayi);
    if (sayi)
        return hataKodu(kod, iki, true);
    if (iki == QLatin1String("ID"))
        return {true, S("Mesajınız sunucuya iletildi."), false};
    return {false, S("Bilinmeyen bir hata oluştu. Hata Kodu: #") + iki, true};
}

// True only for a text equal to an entry whose hata is false; none of these entries appends its
// code, so an exact match works.
bool SmsUyariMetni(const QString& mesaj)
{
    for (const HataKodu& k : kHataKodlari)
        if (!k.hata && mesaj == S(k.metin))
            return true;
    return false;
}

// With two or more non-empty lines, the first line is the credit. A single numeric line goes
// through the restricted table; any other single line gives "Hata:" followed by that line, not
// flagged as an error.
SmsCevap SmsKontorCevabi(const QString& cevap)
{
    const QStringList l = cevap.trimmed().split(QRegularExpression(S("[\r\n]+")), Qt::SkipEmptyParts);
    if (l.size() >= 2)
        return {true, S("Kalan Kontörünüz: ") + l.first().trimmed(), false};
    bool sayi = false;
    const int kod = l.isEmpty() ? 0 : l.first().trimmed().toInt(&sayi);
    if (sayi)
        return hataKodu(kod, {}, false);
    return {false, S("Hata:") + (l.isEmpty() ? QString() : l.first().trimmed()), false};
}

} // namespace tornaly::aftersales
