#include "aftersales/sms/SmsGiden.h"
#include "util/Utf8.h"

#include "connection/SecretStore.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "util/WebPages.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <openssl/evp.h>

namespace tornaly::aftersales {

namespace {

using text::S;

QByteArray& testAnahtari()
{
    static QByteArray k;
    return k;
}

std::optional<SmsAdresler>& testAdresleri()
{
    static std::optional<SmsAdresler> a;
    return a;
}

// The installation's key: made once and kept in the secret store, never in
// the company database that holds the encrypted password.
QByteArray anahtar()
{
    if (!testAnahtari().isEmpty())
        return testAnahtari();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    const SecretStore store(QDir(dir).filePath(S("Kalvesa.secrets")));
    QByteArray k = QByteArray::fromBase64(store.read(S("sms-key")).toLatin1());
    if (k.size() != 32) {
        k.resize(32);
        for (auto& c : k)
            c = char(QRandomGenerator::system()->bounded(256));
        store.write(S("sms-key"), QString::fromLatin1(k.toBase64()));
    }
    return k;
}

bool gcm(bool sifrele, const QByteArray& key, const QByteArray& iv, const QByteArray& in, QByteArray& out, QByteArray& tag)
{
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    if (!c)
        return false;
    bool ok = (sifrele ? EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
                       : EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, int(iv.size()), nullptr) == 1;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    ok = ok && (sifrele ? EVP_EncryptInit_ex(c, nullptr, nullptr, k, v) : EVP_DecryptInit_ex(c, nullptr, nullptr, k, v)) == 1;
    out.resize(in.size() + 16);
    int n = 0, son = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    const auto* i = reinterpret_cast<const unsigned char*>(in.constData());
    if (sifrele) {
        ok = ok && EVP_EncryptUpdate(c, o, &n, i, int(in.size())) == 1;
        ok = ok && EVP_EncryptFinal_ex(c, o + n, &son) == 1;
        tag.resize(16);
        ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1;
    } else {
        ok = ok && EVP_DecryptUpdate(c, o, &n, i, int(in.size())) == 1;
        ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
        ok = ok && EVP_DecryptFinal_ex(c, o + n, &son) == 1;
    }
    out.resize(ok ? n + son : 0);
    EVP_CIPHER_CTX_free(c);
    return ok;
}

QUrl ayarAdresi(const char* anahtar, const char* varsayilan)
{
    return QUrl(QSettings().value(S("Sms/") + S(anahtar), S(varsayilan)).toString());
}

} // namespace

QString SmsSifrele(const QString& sifre)
{
    if (sifre.isEmpty())
        return {};
    QByteArray iv(12, Qt::Uninitialized);
    for (auto& c : iv)
        c = char(QRandomGenerator::system()->bounded(256));
    QByteArray sifreli, tag;
    if (!gcm(true, anahtar(), iv, sifre.toUtf8(), sifreli, tag))
        throw IslemReddi(S("Şifre saklanamadı."));
    return S("v1:") + QString::fromLatin1((iv + tag + sifreli).toBase64());
}

QString SmsSifreCoz(const QString& saklanan)
{
    if (!saklanan.startsWith(QLatin1String("v1:")))
        return {};
    const QByteArray b = QByteArray::fromBase64(saklanan.mid(3).toLatin1());
    if (b.size() < 28)
        return {};
    QByteArray acik, tag = b.mid(12, 16);
    if (!gcm(false, anahtar(), b.left(12), b.mid(28), acik, tag))
        return {};
    return QString::fromUtf8(acik);
}

void SetSmsAnahtari(const QByteArray& a) { testAnahtari() = a; }

SmsAdresler SmsAdresleri()
{
    if (testAdresleri())
        return *testAdresleri();
    return {ayarAdresi("Gateway1", "https://gateway.mobildev.com/com.mobilus"),
            ayarAdresi("Gateway2", "https://service.jetsms.com.tr/gateway/f85/xml/"),
            ayarAdresi("Api3", "https://api.artimesaj.com"), ayarAdresi("Form4", "https://sms.ahsu.com.tr"),
            ayarAdresi("Panel1", "https://panel.mobildev.com/login.asp"),
            ayarAdresi("Panel2", "https://www.jetsms.com.tr/index.php")};
}

void SetSmsAdresleri(const std::optional<SmsAdresler>& a) { testAdresleri() = a; }

SmsAyar SmsAyarOku(const Db& db)
{
    SmsAyar a;
    Query q(db, S("SELECT SMSKULADI, SMSSIFRE, SMS_ORIG1, SMS_ORIG2, SMS_ORIG3, SMS_DEF_ORIG, SMS_SERVER, SMS_IPTAL FROM FIRKIM"));
    q.exec();
    if (!q.next())
        return a;
    a.kullanici = q.str(S("SMSKULADI")).trimmed();
    a.sifre = SmsSifreCoz(q.str(S("SMSSIFRE")).trimmed());
    a.orig[0] = q.str(S("SMS_ORIG1")).trimmed();
    a.orig[1] = q.str(S("SMS_ORIG2")).trimmed();
    a.orig[2] = q.str(S("SMS_ORIG3")).trimmed();
    a.varsayilanOrig = int(q.integer(S("SMS_DEF_ORIG")));
    a.server = int(q.integer(S("SMS_SERVER")));
    if (a.server <= 0)
        a.server = 1;
    a.iptal = q.str(S("SMS_IPTAL")).trimmed();
    return a;
}

void SmsAyarYaz(const Db& db, const SmsAyar& a, const QString& tekrar)
{
    if (a.kullanici.trimmed().isEmpty() || a.sifre.isEmpty())
        throw IslemReddi(S("Kullanıcı Adı yada Şifre boş olamaz!"), MsgIcon::Warning);
    if (a.sifre != tekrar)
        throw IslemReddi(S("Tekrar girilen şifre farklı!"), MsgIcon::Warning);
    const QVariantMap b{{S("K"), a.kullanici.trimmed()},  {S("P"), SmsSifrele(a.sifre)}, {S("O1"), a.orig[0]},
                        {S("O2"), a.orig[1]},             {S("O3"), a.orig[2]},          {S("D"), a.varsayilanOrig},
                        {S("SV"), a.server},              {S("I"), a.iptal.left(100)}};
    Transaction tr(db);
    const QString set = S("SMSKULADI = :K, SMSSIFRE = :P, SMS_ORIG1 = :O1, SMS_ORIG2 = :O2, SMS_ORIG3 = :O3, "
                          "SMS_DEF_ORIG = :D, SMS_SERVER = :SV, SMS_IPTAL = :I");
    if (db.exec(S("UPDATE FIRKIM SET ") + set, b) == 0)
        db.exec(S("INSERT INTO FIRKIM (SMSKULADI, SMSSIFRE, SMS_ORIG1, SMS_ORIG2, SMS_ORIG3, SMS_DEF_ORIG, SMS_SERVER, "
                  "SMS_IPTAL) VALUES (:K, :P, :O1, :O2, :O3, :D, :SV, :I)"),
                b);
    tr.commit();
}

qint64 SmsGidenYaz(const Db& db, const SessionContext& ctx, const SmsIstek& i, const QVariant& aramaId)
{
    Transaction tr(db);
    Query q(db, S("INSERT INTO SMSGIDEN (TUR, ISLEM, METIN, NUMARALAR, ORIGINATOR, BAS_TRH, BIT_TRH, DURUM, DENEME, "
                  "KAYIT_TRH, KULLANICI, ARAMA_ID) VALUES (:T, 'G', :M, :N, :O, :B, :E, 'B', 0, ") +
                  db.dialect().nowExpr() + S(", :K, :A) RETURNING SMS_ID"));
    q.bindAll({{S("T"), i.tur},
               {S("M"), i.metin},
               {S("N"), i.numaralar.join(QLatin1Char(','))},
               {S("O"), i.originator},
               {S("B"), i.basTarih},
               {S("E"), i.bitTarih},
               {S("K"), ctx.AktifKullanici.login.left(20)},
               {S("A"), aramaId}})
        .exec();
    q.next();
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    tr.commit();
    return id;
}

void SmsGidenSonuc(const Db& db, qint64 smsId, bool kabul, const QString& cevap)
{
    Transaction tr(db);
    db.exec(S("UPDATE SMSGIDEN SET DURUM = :D, CEVAP = :C, DENEME = DENEME + 1, GONDERIM_TRH = ") + db.dialect().nowExpr() +
                S(" WHERE SMS_ID = :ID"),
            {{S("D"), kabul ? kSmsGonderildi : kSmsHatali}, {S("C"), cevap.left(255)}, {S("ID"), smsId}});
    // A call row counts as texted only once the gateway has taken the message.
    if (kabul)
        db.exec(S("UPDATE ARAMAPER SET DURUM = 'S' WHERE ARAMA_ID = (SELECT ARAMA_ID FROM SMSGIDEN WHERE SMS_ID = :ID)"),
                {{S("ID"), smsId}});
    tr.commit();
}

SmsIstek SmsGidenIstek(const Db& db, qint64 smsId)
{
    Query q(db, S("SELECT TUR, METIN, NUMARALAR, ORIGINATOR, BAS_TRH, BIT_TRH FROM SMSGIDEN WHERE SMS_ID = :ID"));
    q.bind(S("ID"), smsId).exec();
    SmsIstek i;
    if (!q.next())
        return i;
    const SmsAyar a = SmsAyarOku(db);
    i.tur = int(q.integer(S("TUR")));
    i.metin = q.str(S("METIN"));
    i.numaralar = q.str(S("NUMARALAR")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    i.originator = q.str(S("ORIGINATOR"));
    i.basTarih = q.str(S("BAS_TRH"));
    i.bitTarih = q.str(S("BIT_TRH"));
    i.kullanici = a.kullanici;
    i.sifre = a.sifre;
    i.iptal = a.iptal;
    return i;
}

QString SmsSonGonderimCevabi(const Db& db, int tur)
{
    Query q(db, S("SELECT CEVAP FROM SMSGIDEN WHERE ISLEM = 'G' AND DURUM = :D AND TUR = :T ORDER BY SMS_ID DESC"));
    q.bindAll({{S("D"), kSmsGonderildi}, {S("T"), tur}}).exec();
    return q.next() ? q.str(S("CEVAP")) : QString();
}

void SmsWebPaneliAc(int tur)
{
    const SmsAdresler a = SmsAdresleri();
    const QUrl adres = tur == 2 ? a.panel2 : a.panel1;
    if (!adres.isValid() || adres.isEmpty())
        throw IslemReddi(S("SMS servisinin web sayfası adresi tanımlı değil."), MsgIcon::Warning);
    OpenUrl(adres);
}

// ---------------------------------------------------------------------------

SmsGonderici::SmsGonderici(const Db& db, QNetworkAccessManager* ag, QObject* parent)
    : QObject(parent), m_db(db), m_ag(ag)
{
    m_zaman.setSingleShot(true);
    m_zaman.setInterval(30000);
    connect(&m_zaman, &QTimer::timeout, this, &SmsGonderici::zamanAsimi);
}

void SmsGonderici::istekAt(const QUrl& adres, const QByteArray& govde, const QByteArray& tur, bool get)
{
    QNetworkRequest r(adres);
    r.setHeader(QNetworkRequest::ContentTypeHeader, tur);
    r.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Tornaly"));
    m_cevap = get ? m_ag->get(r) : m_ag->post(r, govde);
    connect(m_cevap, &QNetworkReply::finished, this, &SmsGonderici::cevapGeldi);
    m_zaman.start();
}

void SmsGonderici::gonder(qint64 smsId, const SmsIstek& istek)
{
    if (m_mesgul)
        return;
    m_mesgul = true;
    m_id = smsId;
    m_istek = istek;
    const SmsAdresler a = SmsAdresleri();
    switch (istek.tur) {
    case 3:
        m_asama = Asama::Token;
        istekAt(a.api3.resolved(QUrl(S("/api/login/"))), SmsTokenXml(istek), "text/xml");
        break;
    case 4:
        m_asama = Asama::Gonder;
        istekAt(a.form4, SmsFormGonder(istek), "application/x-www-form-urlencoded");
        break;
    default:
        m_asama = Asama::Gonder;
        istekAt(istek.tur == 2 ? a.gateway2 : a.gateway1, SmsGonderXml(istek), "application/x-www-form-urlencoded");
    }
}

void SmsGonderici::kontor(const SmsIstek& istek)
{
    if (m_mesgul)
        return;
    m_mesgul = true;
    m_id = 0;
    m_istek = istek;
    const SmsAdresler a = SmsAdresleri();
    switch (istek.tur) {
    case 3:
        m_asama = Asama::KontorToken;
        istekAt(a.api3.resolved(QUrl(S("/api/login/"))), SmsTokenXml(istek), "text/xml");
        break;
    case 4:
        m_asama = Asama::Kontor;
        istekAt(a.form4, SmsFormKontor(istek), "application/x-www-form-urlencoded");
        break;
    default:
        m_asama = Asama::Kontor;
        istekAt(istek.tur == 2 ? a.gateway2 : a.gateway1, SmsKontorXml(istek), "application/x-www-form-urlencoded");
    }
}

void SmsGonderici::rapor(const SmsIstek& istek, const QString& raporNo)
{
    if (m_mesgul)
        return;
    m_mesgul = true;
    m_id = 0;
    m_istek = istek;
    m_raporNo = raporNo;
    const SmsAdresler a = SmsAdresleri();
    if (istek.tur == 3) {
        m_asama = Asama::RaporToken;
        istekAt(a.api3.resolved(QUrl(S("/api/login/"))), SmsTokenXml(istek), "text/xml");
    } else {
        m_asama = Asama::Rapor;
        istekAt(a.form4, SmsFormRapor(istek, raporNo), "application/x-www-form-urlencoded");
    }
}

void SmsGonderici::basliklar(const SmsIstek& istek)
{
    if (m_mesgul)
        return;
    m_mesgul = true;
    m_id = 0;
    m_istek = istek;
    m_asama = Asama::Baslik;
    istekAt(SmsAdresleri().form4, SmsFormBaslik(istek), "application/x-www-form-urlencoded");
}

void SmsGonderici::zamanAsimi()
{
    if (!m_mesgul)
        return;
    if (m_cevap) {
        disconnect(m_cevap, nullptr, this, nullptr);
        m_cevap->abort();
        m_cevap->deleteLater();
    }
    bitir(false, kSmsBaglanti, false, S("Zaman aşımı"));
}

void SmsGonderici::cevapGeldi()
{
    QNetworkReply* r = m_cevap;
    if (!r)
        return;
    m_zaman.stop();
    r->deleteLater();
    m_cevap = nullptr;
    const QString govde = QString::fromLatin1(r->readAll());
    if (r->error() != QNetworkReply::NoError) {
        // The failure is shown; nothing counts as sent.
        const QString neden = r->errorString();
        bitir(false, kSmsBaglanti + S(" (") + neden + S(")"), false, neden);
        return;
    }
    const SmsAdresler a = SmsAdresleri();
    switch (m_asama) {
    case Asama::Token:
    case Asama::KontorToken:
    case Asama::RaporToken: {
        const QString token = SmsToken(govde.trimmed());
        if (token == QLatin1String("0")) {
            bitir(false, kSmsSifreHatali, true, kSmsSifreHatali);
            return;
        }
        const QString yol = m_asama == Asama::Token         ? S("/api/singletextmessage")
                            : m_asama == Asama::KontorToken ? S("/api/customerunits")
                                                            : S("/api/report");
        QUrl adres = a.api3.resolved(QUrl(yol));
        QString sorgu = S("authToken=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
        if (m_asama == Asama::RaporToken)
            sorgu += S("&reportId=") + QString::fromLatin1(QUrl::toPercentEncoding(m_raporNo));
        adres.setQuery(sorgu);
        if (m_asama == Asama::Token) {
            m_asama = Asama::Gonder;
            istekAt(adres, SmsTekMesajXml(m_istek), "text/xml");
        } else if (m_asama == Asama::KontorToken) {
            m_asama = Asama::Kontor;
            istekAt(adres, {}, "text/xml", true);
        } else {
            m_asama = Asama::Rapor;
            istekAt(adres, {}, "text/xml");
        }
        return;
    }
    case Asama::Rapor:
    case Asama::Baslik: {
        // Shown as the gateway wrote it; an empty answer says nothing came back.
        const QString metin = govde.trimmed();
        if (metin.isEmpty()) {
            bitir(false, kSmsCevapYok, true, {});
            return;
        }
        bitir(true, metin, false, metin);
        return;
    }
    case Asama::Gonder: {
        if (m_istek.tur == 3 || m_istek.tur == 4) {
            const bool kabul = !govde.trimmed().isEmpty();
            bitir(kabul, govde.trimmed(), !kabul, govde.trimmed());
            return;
        }
        const SmsCevap c = SmsGonderCevabi(govde);
        bitir(c.kabul, c.mesaj, c.hata, govde.trimmed());
        return;
    }
    case Asama::Kontor: {
        if (m_istek.tur == 3 || m_istek.tur == 4) {
            bitir(true, govde.trimmed(), false, govde.trimmed());
            return;
        }
        const SmsCevap c = SmsKontorCevabi(govde);
        bitir(c.kabul, c.mesaj, c.hata, govde.trimmed());
        return;
    }
    case Asama::Yok: return;
    }
}

void SmsGonderici::bitir(bool kabul, const QString& mesaj, bool hata, const QString& cevap)
{
    m_zaman.stop();
    m_asama = Asama::Yok;
    m_mesgul = false;
    const qint64 id = m_id;
    m_id = 0;
    m_istek.sifre.clear();
    // Runs from the network's signal: a database failure is shown, and the row
    // then stays waiting, visible and resendable.
    if (id > 0)
        Guard([&] { SmsGidenSonuc(m_db, id, kabul, cevap.isEmpty() ? mesaj : cevap); });
    emit bitti(id, kabul, mesaj, hata);
}

} // namespace tornaly::aftersales
