/*
 * Keeps the SMS account in FIRKIM, with its password encrypted by AES-256-GCM under a key derived
 * with PBKDF2 from a secret every seat shares. Each message is recorded in the SMSGIDEN outbox,
 * and SmsGonderici drives the gateways one request at a time. A public call sets the stage and
 * posts through istekAt; cevapGeldi reads the answer and either posts the next stage (the kind-3
 * token login) or calls bitir. A 30-second timer ends a silent step the same way. bitir writes a
 * send's outcome to its outbox row and emits bitti.
 */
#include "aftersales/sms/SmsGiden.h"
#include "util/Utf8.h"

#include "connection/SecretStore.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "util/WebPages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <openssl/evp.h>

namespace tornaly::aftersales {

namespace {

using text::S;

std::optional<SmsAdresler>& testAdresleri()
{
    // Addresses set through SetSmsAdresleri replace the configured ones while they are set; an
    // empty optional goes back to the settings.
    static std::optional<SmsAdresler> a;
    return a;
}

// These sizes define the stored v2 layout: a 16-byte salt, a 12-byte GCM nonce and a 16-byte tag,
// then the ciphertext. The key derivation runs kTuretmeTuru iterations.
constexpr int kTuzBoyu = 16;
constexpr int kIvBoyu = 12;
constexpr int kEtiketBoyu = 16;
constexpr int kTuretmeTuru = 100000;
constexpr int kSmsSifreAlani = 255; // FIRKIM.SMSSIFRE
const QString kKlasorAnahtari = QStringLiteral("Tornaly.smskey");

QByteArray rastgele(int n)
{
    // Each byte comes from the system generator, bounded to 0..255.
    QByteArray b(n, Qt::Uninitialized);
    for (auto& c : b)
        c = char(QRandomGenerator::system()->bounded(256));
    return b;
}

// The key file of the embedded databases' folder: 32 random bytes, made by
// the first seat that needs them, as readable as the database beside it (a
// seat that may open the database may read it, nobody else), and never
// inside the database, so that a copy of the file alone does not open the
// password. Empty when there is none and `olustur` is false, or it is damaged.
QByteArray klasorAnahtari(const QString& dbDosyasi, bool olustur)
{
    if (dbDosyasi.isEmpty())
        return {};
    const QFileInfo db(dbDosyasi);
    const QString yol = db.dir().filePath(kKlasorAnahtari);
    auto oku = [&]() -> QByteArray {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // At most 128 bytes are read. The 32 key bytes take 44 characters in base64, and any other
        // decoded size counts as damaged.
        const QByteArray k = QByteArray::fromBase64(f.read(128).trimmed());
        return k.size() == 32 ? k : QByteArray();
    };
    QByteArray k = oku();
    // A file that exists but is unreadable or damaged is never replaced, because a new key could
    // not decrypt the passwords stored under the old one. A key is created only when no file
    // exists.
    if (!k.isEmpty() || !olustur || QFileInfo::exists(yol))
        return k;
    QFile f(yol);
    // Another seat making it at the same moment wins; its key is read.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return oku();
    // The file stays owner-only while the key is written, so no one else can read a half-written
    // file.
    constexpr QFileDevice::Permissions sahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    f.setPermissions(sahip);
    k = rastgele(32);
    const bool yazildi = f.write(k.toBase64()) > 0 && f.flush();
    f.close();
    // A failed write removes the file so that a later attempt can create it again.
    if (!yazildi) {
        QFile::remove(yol);
        return {};
    }
    // The database file's read and write bits are then copied without execute bits, and owner
    // rights are always kept; with no database file, the key stays owner-only.
    const QFileDevice::Permissions izin = db.exists() ? db.permissions() : sahip;
    f.setPermissions((izin & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
                     | sahip);
    return k;
}

// What every seat of the company shares and a copy of the database alone
// lacks: on a server, the database login's password each seat keeps in its
// secret store beside the login; for the embedded files, the key file of
// their shared folder.
QByteArray ortakSir(const Db& db, bool olustur)
{
    // The "pg:" and "dosya:" prefixes keep a server password and a key file from ever giving the
    // same secret. The result is empty when the embedded key is missing; SmsSifrele then refuses
    // and SmsSifreCoz returns an empty password.
    const ConnectionProfile& p = db.profile();
    if (p.backend == Backend::PostgreSQL)
        return QByteArrayLiteral("pg:") + p.password.toUtf8();
    const QByteArray k = klasorAnahtari(p.filePath, olustur);
    return k.isEmpty() ? QByteArray() : QByteArrayLiteral("dosya:") + k;
}

// The key of one stored password: its own salt over the shared secret.
// Deriving is slow on purpose (the login's password may be guessable), so
// each derived key is kept for the run.
QByteArray turet(const QByteArray& sir, const QByteArray& tuz)
{
    // Function statics shared by all callers, with the mutex guarding the map across threads.
    static QMutex kilit;
    static QHash<QByteArray, QByteArray> turetilmis;
    // The cache key is the secret's SHA-256 followed by the salt, so the secret itself is not a
    // map key. Each stored password has its own salt and therefore its own entry.
    const QByteArray anahtar = QCryptographicHash::hash(sir, QCryptographicHash::Sha256) + tuz;
    QMutexLocker l(&kilit);
    auto it = turetilmis.constFind(anahtar);
    if (it != turetilmis.constEnd())
        return *it;
    QByteArray k(32, Qt::Uninitialized);
    // PBKDF2-HMAC-SHA256 fills 32 bytes, the AES-256 key size. A failure is not cached and returns
    // an empty key, which sifrele refuses and coz treats as undecryptable.
    if (PKCS5_PBKDF2_HMAC(sir.constData(), int(sir.size()), reinterpret_cast<const unsigned char*>(tuz.constData()),
                          int(tuz.size()), kTuretmeTuru, EVP_sha256(), int(k.size()),
                          reinterpret_cast<unsigned char*>(k.data()))
        != 1)
        return {};
    turetilmis.insert(anahtar, k);
    return k;
}

// The key an older version kept in this seat's own secret store; read only,
// for passwords stored before the key was shared.
QByteArray eskiKoltukAnahtari()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString yol = QDir(dir).filePath(S("Kalvesa.secrets"));
    // Nothing is read when the secrets file is absent and the desktop store cannot be used. A
    // value that does not decode to 32 bytes counts as no key.
    if (!QFileInfo::exists(yol) && !SecretStore::desktopStoreUsable())
        return {};
    const QByteArray k = QByteArray::fromBase64(SecretStore(yol).read(S("sms-key")).toLatin1());
    return k.size() == 32 ? k : QByteArray();
}

// Runs one AES-256-GCM pass in either direction. ok chains every step, so the first failure skips
// the rest, yet the context is always freed. Encrypting fills tag with 16 bytes. Decrypting sets
// tag as the expected value before the final step, which fails on any mismatch of text, nonce or
// key, and then out is emptied.
bool gcm(bool sifrele, const QByteArray& key, const QByteArray& iv, const QByteArray& in, QByteArray& out, QByteArray& tag)
{
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    if (!c)
        return false;
    bool ok = (sifrele ? EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
                       : EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)) == 1;
    // The nonce length has to be set before the second init loads the key and nonce.
    ok = ok && EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, int(iv.size()), nullptr) == 1;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    ok = ok && (sifrele ? EVP_EncryptInit_ex(c, nullptr, nullptr, k, v) : EVP_DecryptInit_ex(c, nullptr, nullptr, k, v)) == 1;
    // GCM output is as long as its input; the 16 extra bytes are only headroom and are trimmed at
    // the end.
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
    // Reads Sms/<key> from local settings and falls back to the built-in address.
    return QUrl(QSettings().value(S("Sms/") + S(anahtar), S(varsayilan)).toString());
}

// Stores "v2:" plus base64 of prefix, nonce, tag and ciphertext, with a fresh random nonce on each
// call. For an 8-byte password with the 16-byte salt as prefix, that is 16+12+16+8 = 52 bytes, 72
// base64 characters and 75 stored characters.
QString sifrele(const QByteArray& anahtar, const QByteArray& onEk, const QString& sifre)
{
    const QByteArray iv = rastgele(kIvBoyu);
    QByteArray sifreli, tag;
    if (anahtar.isEmpty() || !gcm(true, anahtar, iv, sifre.toUtf8(), sifreli, tag))
        throw IslemReddi(S("Şifre saklanamadı."));
    return S("v2:") + QString::fromLatin1((onEk + iv + tag + sifreli).toBase64());
}

QString coz(const QByteArray& anahtar, const QByteArray& b)
{
    // Here b starts at the nonce: 12 nonce bytes, then the 16-byte tag, then the ciphertext. Any
    // failure, including a wrong key, gives an empty string.
    QByteArray acik, tag = b.mid(kIvBoyu, kEtiketBoyu);
    if (anahtar.isEmpty() || !gcm(false, anahtar, b.left(kIvBoyu), b.mid(kIvBoyu + kEtiketBoyu), acik, tag))
        return {};
    return QString::fromUtf8(acik);
}

} // namespace

QString SmsSifrele(const Db& db, const QString& sifre)
{
    // An empty password is stored as empty. Anything else may create the shared key file here, and
    // each call draws a new salt, so the same password never stores the same way twice.
    if (sifre.isEmpty())
        return {};
    const QByteArray sir = ortakSir(db, true);
    if (sir.isEmpty())
        throw IslemReddi(S("Şifre saklanamadı: veritabanı klasöründeki SMS anahtar dosyası (%1) okunamadı ya da "
                           "yazılamadı.")
                             .arg(kKlasorAnahtari));
    const QByteArray tuz = rastgele(kTuzBoyu);
    const QString saklanan = sifrele(turet(sir, tuz), tuz, sifre);
    // The column holds 255 characters. Its 252 base64 characters after "v2:" carry 189 bytes, and
    // taking away 44 bytes of salt, nonce and tag leaves room for 145 bytes of UTF-8 password.
    if (saklanan.size() > kSmsSifreAlani)
        throw IslemReddi(S("Şifre çok uzun."), MsgIcon::Warning);
    return saklanan;
}

QString SmsSifreCoz(const Db& db, const QString& saklanan)
{
    // Decrypting never creates the key file. A v2 value needs at least 44 decoded bytes, and a v1
    // value needs 28 and uses the old per-seat key. Any other prefix, an empty value included,
    // gives an empty password, which callers treat as missing settings.
    if (saklanan.startsWith(QLatin1String("v2:"))) {
        const QByteArray b = QByteArray::fromBase64(saklanan.mid(3).toLatin1());
        if (b.size() < kTuzBoyu + kIvBoyu + kEtiketBoyu)
            return {};
        const QByteArray sir = ortakSir(db, false);
        return sir.isEmpty() ? QString() : coz(turet(sir, b.left(kTuzBoyu)), b.mid(kTuzBoyu));
    }
    if (saklanan.startsWith(QLatin1String("v1:"))) {
        const QByteArray b = QByteArray::fromBase64(saklanan.mid(3).toLatin1());
        if (b.size() < kIvBoyu + kEtiketBoyu)
            return {};
        return coz(eskiKoltukAnahtari(), b);
    }
    return {};
}

SmsAdresler SmsAdresleri()
{
    // Test addresses win; otherwise each address can be overridden in local settings under Sms/.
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
    // Only the first FIRKIM row counts, and with no row a default SmsAyar comes back. A password
    // that cannot be decrypted reads as empty.
    Query q(db, S("SELECT SMSKULADI, SMSSIFRE, SMS_ORIG1, SMS_ORIG2, SMS_ORIG3, SMS_DEF_ORIG, SMS_SERVER, SMS_IPTAL FROM FIRKIM"));
    q.exec();
    if (!q.next())
        return a;
    a.kullanici = q.str(S("SMSKULADI")).trimmed();
    const QString saklanan = q.str(S("SMSSIFRE")).trimmed();
    a.sifre = SmsSifreCoz(db, saklanan);
    a.orig[0] = q.str(S("SMS_ORIG1")).trimmed();
    a.orig[1] = q.str(S("SMS_ORIG2")).trimmed();
    a.orig[2] = q.str(S("SMS_ORIG3")).trimmed();
    a.varsayilanOrig = int(q.integer(S("SMS_DEF_ORIG")));
    a.server = int(q.integer(S("SMS_SERVER")));
    // A missing or zero server kind reads as 1.
    if (a.server <= 0)
        a.server = 1;
    a.iptal = q.str(S("SMS_IPTAL")).trimmed();
    q.finish();
    // A password an older version stored under this seat's own key moves to
    // the company's key, so that every seat reads it from now on. Another
    // seat storing a new one meanwhile keeps its own.
    if (saklanan.startsWith(QLatin1String("v1:")) && !a.sifre.isEmpty())
        db.exec(S("UPDATE FIRKIM SET SMSSIFRE = :Y WHERE SMSSIFRE = :E"),
                {{S("Y"), SmsSifrele(db, a.sifre)}, {S("E"), saklanan}});
    return a;
}

void SmsAyarYaz(const Db& db, const SmsAyar& a, const QString& tekrar)
{
    // Validation comes before any database work: a blank user, an empty password or a repeat that
    // differs is refused.
    if (a.kullanici.trimmed().isEmpty() || a.sifre.isEmpty())
        throw IslemReddi(S("Kullanıcı Adı yada Şifre boş olamaz!"), MsgIcon::Warning);
    if (a.sifre != tekrar)
        throw IslemReddi(S("Tekrar girilen şifre farklı!"), MsgIcon::Warning);
    const QVariantMap b{{S("K"), a.kullanici.trimmed()},  {S("P"), SmsSifrele(db, a.sifre)}, {S("O1"), a.orig[0]},
                        {S("O2"), a.orig[1]},             {S("O3"), a.orig[2]},          {S("D"), a.varsayilanOrig},
                        {S("SV"), a.server},              {S("I"), a.iptal}};
    Transaction tr(db);
    const QString set = S("SMSKULADI = :K, SMSSIFRE = :P, SMS_ORIG1 = :O1, SMS_ORIG2 = :O2, SMS_ORIG3 = :O3, "
                          "SMS_DEF_ORIG = :D, SMS_SERVER = :SV, SMS_IPTAL = :I");
    // The update and the insert share one transaction, and a row is inserted only when the update
    // touched none.
    if (db.exec(S("UPDATE FIRKIM SET ") + set, b) == 0)
        db.exec(S("INSERT INTO FIRKIM (SMSKULADI, SMSSIFRE, SMS_ORIG1, SMS_ORIG2, SMS_ORIG3, SMS_DEF_ORIG, SMS_SERVER, "
                  "SMS_IPTAL) VALUES (:K, :P, :O1, :O2, :O3, :D, :SV, :I)"),
                b);
    tr.commit();
}

qint64 SmsGidenYaz(const Db& db, const SessionContext& ctx, const SmsIstek& i, const QVariant& aramaId)
{
    // The row is committed before any network traffic, with status 'B', zero attempts, the
    // database's current time and the login cut to 20 characters. The numbers are joined with
    // commas, and the id comes back through RETURNING for SmsGidenSonuc to update later.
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
    // The status becomes sent or failed, the answer is cut to 255 characters, the attempt count
    // rises by one and the send time is set. A resend of the same row therefore adds to DENEME.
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
    // A missing row gives an empty request, and its empty user makes the resend refuse. The
    // credentials and cancel text come from today's settings, not from the first send, and the
    // numbers are split on commas, skipping empty parts.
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

QString SmsSonGonderimCevabi(const Db& db, int tur, const QString& kullanici)
{
    // Finds the newest accepted send of this kind by this user; the login is cut to 20 characters
    // as SmsGidenYaz stored it. The result is empty when there is none.
    Query q(db, S("SELECT CEVAP FROM SMSGIDEN WHERE ISLEM = 'G' AND DURUM = :D AND TUR = :T AND KULLANICI = :K "
                  "ORDER BY SMS_ID DESC"));
    q.bindAll({{S("D"), kSmsGonderildi}, {S("T"), tur}, {S("K"), kullanici.left(20)}}).exec();
    return q.next() ? q.str(S("CEVAP")) : QString();
}

void SmsWebPaneliAc(int tur)
{
    const SmsAdresler a = SmsAdresleri();
    // Kind 2 opens the second panel, and every other kind the first.
    const QUrl adres = tur == 2 ? a.panel2 : a.panel1;
    if (!adres.isValid() || adres.isEmpty())
        throw IslemReddi(S("SMS servisinin web sayfası adresi tanımlı değil."), MsgIcon::Warning);
    OpenWebPageCall({adres.toString(), {}, S("get"), false});
}

// ---------------------------------------------------------------------------

SmsGonderici::SmsGonderici(const Db& db, QNetworkAccessManager* ag, QObject* parent)
    : QObject(parent), m_db(db), m_ag(ag)
{
    m_zaman.setSingleShot(true);
    // Each request step gets 30 seconds. istekAt restarts the timer, so a token login and the call
    // after it are timed separately.
    m_zaman.setInterval(30000);
    connect(&m_zaman, &QTimer::timeout, this, &SmsGonderici::zamanAsimi);
}

namespace {

// A request body that can be read only once. The network layer sends a
// request again when it cannot read the answer or the connection closes
// before one comes; with this body it cannot, and the request fails instead,
// so that a gateway never gets the same message twice.
class TekOkunanGovde final : public QIODevice {
public:
    explicit TekOkunanGovde(const QByteArray& govde) : m_govde(govde) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Counts the unread bytes of the body plus whatever QIODevice itself has buffered.
    qint64 bytesAvailable() const override { return m_govde.size() - m_okunan + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* hedef, qint64 en) override
    {
        // At the end this returns -1 rather than 0, marking the stream as finished; being
        // sequential, the device cannot seek back to the start.
        const qint64 n = qMin(en, qint64(m_govde.size()) - m_okunan);
        if (n <= 0)
            return -1;
        std::memcpy(hedef, m_govde.constData() + m_okunan, size_t(n));
        m_okunan += n;
        return n;
    }
    // The device is read-only, so every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_govde;
    qint64 m_okunan = 0;
};

} // namespace

void SmsGonderici::istekAt(const QUrl& adres, const QByteArray& govde, const QByteArray& tur, bool get)
{
    // Starts one request and keeps its reply as the current one; cevapGeldi picks it up on
    // finished, and the timer restarts for this step.
    QNetworkRequest r(adres);
    r.setHeader(QNetworkRequest::ContentTypeHeader, tur);
    r.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Tornaly"));
    if (get) {
        m_cevap = m_ag->get(r);
    } else {
        // Every post leaves once: the body is handed over unbuffered, as a
        // stream that cannot be read a second time.
        r.setHeader(QNetworkRequest::ContentLengthHeader, govde.size());
        r.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* aygit = new TekOkunanGovde(govde);
        m_cevap = m_ag->post(r, aygit);
        // From here the body device belongs to the reply and is freed with it.
        aygit->setParent(m_cevap);
    }
    connect(m_cevap, &QNetworkReply::finished, this, &SmsGonderici::cevapGeldi);
    m_zaman.start();
}

void SmsGonderici::gonder(qint64 smsId, const SmsIstek& istek)
{
    // While a request is running, a new one is dropped silently. Kind 3 logs in for a token first,
    // kind 4 posts a form to form4, kind 2 posts to the second gateway and every other kind to the
    // first.
    if (m_mesgul)
        return;
    m_mesgul = true;
    // m_ham starts false, and only the kind-3 and kind-4 send and credit answers set it.
    m_ham = false;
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
    m_ham = false;
    // The id is 0, so bitir writes no outbox row for a credit query.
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
    m_ham = false;
    m_id = 0;
    m_istek = istek;
    m_raporNo = raporNo;
    const SmsAdresler a = SmsAdresleri();
    // Kind 3 fetches a token first, and every other kind posts the report form to form4. The
    // report number is kept for the step after the token.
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
    m_ham = false;
    m_id = 0;
    m_istek = istek;
    m_asama = Asama::Baslik;
    // This always uses the form gateway; the form only calls it for kind 4.
    istekAt(SmsAdresleri().form4, SmsFormBaslik(istek), "application/x-www-form-urlencoded");
}

void SmsGonderici::zamanAsimi()
{
    if (!m_mesgul)
        return;
    if (m_cevap) {
        // Disconnecting first keeps the aborted reply's finished signal from reaching cevapGeldi.
        // The step then ends as not accepted, with the connection message shown and "Zaman aşımı"
        // stored as the answer.
        disconnect(m_cevap, nullptr, this, nullptr);
        m_cevap->abort();
        m_cevap->deleteLater();
    }
    bitir(false, kSmsBaglanti, false, S("Zaman aşımı"));
}

void SmsGonderici::cevapGeldi()
{
    QNetworkReply* r = m_cevap;
    // A finished signal with no current reply is ignored. The body is read before the error check,
    // then the reply is released and cleared.
    if (!r)
        return;
    m_zaman.stop();
    r->deleteLater();
    m_cevap = nullptr;
    const QString govde = SmsCevapMetni(r->readAll(), r->rawHeader("Content-Type"));
    if (r->error() != QNetworkReply::NoError) {
        // The failure is shown; nothing counts as sent.
        const QString neden = r->errorString();
        bitir(false, kSmsBaglanti, false, neden);
        return;
    }
    const SmsAdresler a = SmsAdresleri();
    switch (m_asama) {
    case Asama::Token:
    case Asama::KontorToken:
    case Asama::RaporToken: {
        const QString token = SmsToken(govde.trimmed());
        // A token of "0" means the login was refused, so the step ends with the wrong-password
        // message as an error.
        if (token == QLatin1String("0")) {
            bitir(false, kSmsSifreHatali, true, kSmsSifreHatali);
            return;
        }
        // The next kind-3 stage is send, customer units or report, with the token percent-encoded
        // into the query and the report number added for a report. The credit stage is a GET; the
        // others post, the report with an empty body.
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
        // For kinds 3 and 4, any non-empty answer counts as taken and an empty one as an error.
        // m_ham tells the form to leave the text in Memo1 without a dialog.
        if (m_istek.tur == 3 || m_istek.tur == 4) {
            m_ham = true;
            const bool kabul = !govde.trimmed().isEmpty();
            bitir(kabul, govde.trimmed(), !kabul, govde.trimmed());
            return;
        }
        // Kinds 1 and 2 have their answer parsed, while the outbox keeps the raw trimmed body.
        const SmsCevap c = SmsGonderCevabi(govde);
        bitir(c.kabul, c.mesaj, c.hata, govde.trimmed());
        return;
    }
    case Asama::Kontor: {
        if (m_istek.tur == 3 || m_istek.tur == 4) {
            m_ham = true;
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
    // State is reset first, so a slot on bitti may start the next request at once, and the
    // password copy is cleared. Only sends carry an id above 0, so only they update the outbox,
    // with the raw answer or else the message.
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
