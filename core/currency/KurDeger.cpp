/*
 * Reads and stores the currency rates of KURDEGER, checks codes against DOVIZ, and fetches the
 * central bank's daily XML document to store four of its rates. The fetch path runs
 * KurBelgesiAdresi, KurBelgesiGetir, KurBelgesiOku and KurlariKaydet, and TcmbKurlariAl asks the
 * user between those steps. An invalid document date is the one sign that nothing usable came
 * back. Hand edits go through KurDegerKaydet and KurDegerSil, both behind the rates right. Stock
 * price updates run a routine that another module installs; a mutex guards that shared routine,
 * and a run without it answers -1.
 */
#include "currency/KurDeger.h"
#include "util/GunSiniri.h"
#include "currency/DovizKodlari.h"

#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "settings/Settings.h"

#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QXmlStreamReader>
#include "services/ProgramHooks.h"

namespace tornaly {

QStringList DovizKodlari(const Db& db)
{
    QStringList kodlar;
    Query q(db, QStringLiteral("SELECT DOVIZ_KODU FROM DOVIZ ORDER BY DOVIZ_KODU"));
    q.exec();
    while (q.next())
        kodlar << q.str(QStringLiteral("DOVIZ_KODU"));
    return kodlar;
}

QStringList DovizKodlari(const Db& db, const QString& yerelPara)
{
    // The local currency goes first and any code equal to it is skipped, so it appears once: local
    // "TL" with DOVIZ holding EUR, TL and USD gives TL, EUR, USD. An empty local currency gives an
    // empty first entry.
    QStringList kodlar{yerelPara};
    for (const QString& kod : DovizKodlari(db))
        if (kod != yerelPara)
            kodlar << kod;
    return kodlar;
}

void DovizKoduDenetle(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT DOVIZ_KODU FROM DOVIZ WHERE DOVIZ_KODU = :D"));
    // The code is trimmed for the lookup and for the refusal message, so " USD" passes when USD
    // exists.
    q.bind(QStringLiteral("D"), kod.trimmed()).exec();
    if (!q.next())
        throw IslemReddi(QStringLiteral("Döviz Kodu Bulunamadı : %1").arg(kod.trimmed()), MsgIcon::Warning);
}

QList<KurDegerSatiri> KurDegerleri(const Db& db, const QString& dovizKodu)
{
    Query q(db, QStringLiteral("SELECT DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS FROM KURDEGER "
                               "WHERE DOVIZ_KODU=:D ORDER BY DOVIZ_KODU, TARIH"));
    q.bind(QStringLiteral("D"), dovizKodu).exec();
    QList<KurDegerSatiri> out;
    while (q.next())
        out.append({q.str(QStringLiteral("DOVIZ_KODU")), q.dateTime(QStringLiteral("TARIH")),
                    q.value(QStringLiteral("TLDEGERI_ALIS")), q.value(QStringLiteral("TLDEGERI_SATIS"))});
    return out;
}

QString KurEksikMesaji()
{
    return QStringLiteral("Alış ve satış TL değerleri girilmeden kur değeri kaydedilmez.");
}

namespace {
// The rates window opens for any letter but H; O leaves it read only.
void kurHakki(const SessionContext& ctx)
{
    const QString& hak = ctx.AktifKullanici.dov_kur;
    RequireRight(RightOpens(hak) && hak != QLatin1String("O"));
}
} // namespace

void KurDegerKaydet(const SessionContext& ctx, const Db& db, const KurDegerSatiri& s, const QDateTime& eskiTarih)
{
    kurHakki(ctx);
    // A rate row without both rates would later read as no rate at all.
    if (s.TLDEGERI_ALIS.isNull() || !s.TLDEGERI_ALIS.isValid() || s.TLDEGERI_SATIS.isNull()
        || !s.TLDEGERI_SATIS.isValid())
        throw IslemReddi(KurEksikMesaji(), MsgIcon::Warning);
    // One map serves both statements: E names the row's stored moment for the UPDATE, and the
    // others carry the new values.
    const QVariantMap binds{{QStringLiteral("D"), s.DOVIZ_KODU},
                            {QStringLiteral("T"), s.TARIH},
                            {QStringLiteral("A"), s.TLDEGERI_ALIS.toDouble()},
                            {QStringLiteral("S"), s.TLDEGERI_SATIS.toDouble()},
                            {QStringLiteral("E"), eskiTarih}};
    try {
        Transaction tx(db);
        if (eskiTarih.isValid()) {
            // The row is found by its stored moment, so the moment itself may change along with
            // the rates.
            const int changed = db.exec(QStringLiteral("UPDATE KURDEGER SET TARIH=:T, TLDEGERI_ALIS=:A, TLDEGERI_SATIS=:S "
                                                       "WHERE DOVIZ_KODU=:D AND TARIH=:E"),
                                        binds);
            // Zero rows means another user deleted the row or moved its moment in the meantime;
            // the throw leaves before the commit.
            if (changed != 1)
                throw IslemReddi(QStringLiteral("Değiştirilen kur değeri bulunamadı; başka bir kullanıcı silmiş ya da "
                                                "değiştirmiş olabilir. Değişiklik kaydedilmedi."),
                                 MsgIcon::Warning);
        } else
            db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) "
                                   "VALUES (:D, :T, :A, :S)"),
                    binds);
        tx.commit();
    } catch (const DbError& e) {
        // Only a unique violation is translated, meaning the new or changed moment already exists
        // for this currency; any other database error goes on unchanged.
        if (e.kind() != DbError::Kind::UniqueViolation)
            throw;
        throw IslemReddi(QStringLiteral("Aynı Tarihli Döviz Değeri Vardı. Bu Yüzden Kaydedilmedi."), MsgIcon::Warning);
    }
}

void KurDegerSil(const SessionContext& ctx, const Db& db, const QString& dovizKodu, const QDateTime& tarih)
{
    kurHakki(ctx);
    // One statement, with no transaction and no check of the count, so deleting a moment that is
    // already gone changes nothing.
    db.exec(QStringLiteral("DELETE FROM KURDEGER WHERE DOVIZ_KODU=:D AND TARIH=:T"),
            {{QStringLiteral("D"), dovizKodu}, {QStringLiteral("T"), tarih}});
}

namespace {
QVariant sayi(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::Double));
}
} // namespace

KurBelgesi KurBelgesiOku(const QByteArray& xml)
{
    KurBelgesi b;
    QXmlStreamReader r(xml);
    // Points at the currency being read. It is set at each Currency start and cleared at its end,
    // so buying and selling elements outside a Currency are ignored.
    KurBelgesi::Doviz* cur = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("Tarih_Date")) {
                b.Tarih = QDate::fromString(r.attributes().value(QLatin1String("Tarih")).toString().trimmed(),
                                            QStringLiteral("dd.MM.yyyy"));
            } else if (name == QLatin1String("Currency")) {
                QString kod = r.attributes().value(QLatin1String("Kod")).toString().trimmed();
                // The code is taken from Kod, or from CurrencyCode only when Kod is missing or
                // blank.
                if (kod.isEmpty())
                    kod = r.attributes().value(QLatin1String("CurrencyCode")).toString().trimmed();
                b.dovizler.append({kod, {}, {}});
                cur = &b.dovizler.last();
            } else if (cur && name == QLatin1String("BanknoteBuying")) {
                cur->BanknoteBuying = sayi(r.readElementText());
            } else if (cur && name == QLatin1String("BanknoteSelling")) {
                cur->BanknoteSelling = sayi(r.readElementText());
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("Currency")) {
            cur = nullptr;
        }
    }
    // A document that breaks before any currency counts as not read, even if its date came
    // through; one that breaks later keeps the currencies read so far.
    if (r.hasError() && b.dovizler.isEmpty())
        b.Tarih = QDate();
    return b;
}

QString KurBelgesiAdresi()
{
    const QString a = ReadSetting(QString(), QStringLiteral("KURLAR"), QStringLiteral("TCMB_ADRES")).trimmed();
    // An empty or blank setting falls back to the built-in address.
    return a.isEmpty() ? QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.xml") : a;
}

QByteArray KurBelgesiGetir(const QString& adres, QString* hata, int zamanAsimiMs)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(adres)};
    // AlwaysNetwork skips any cached copy, so each call asks the server for the current document.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The single-shot timer aborts the reply after zamanAsimiMs. An aborted reply still emits
    // finished, so the loop ends, and the error branch below fills hata.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(zamanAsimiMs);
    // A reply that finished before the loop started has already emitted finished; waiting on it
    // then would never end.
    if (!reply->isFinished())
        loop.exec();
    QByteArray data;
    // Data is read only when there is no error; on failure the result is empty and hata, when
    // given, receives the reply's error text.
    if (reply->error() == QNetworkReply::NoError)
        data = reply->readAll();
    else if (hata)
        *hata = reply->errorString();
    reply->deleteLater();
    return data;
}

QStringList KurlariKaydet(const Db& db, const KurBelgesi& belge)
{
    QStringList stored;
    if (!belge.Tarih.isValid())
        return stored;
    // Every row from one document gets the same moment, so fetching the same document again hits
    // the same key and overwrites the rows instead of adding new ones.
    const QDateTime gecerli = GunSonuSiniri(belge.Tarih);
    Transaction tx(db);
    for (const char* code : {"USD", "GBP", "EUR", "JPY"}) {
        const QString kod = QString::fromLatin1(code);
        const KurBelgesi::Doviz* d = nullptr;
        for (const auto& x : belge.dovizler)
            if (x.kod == kod) {
                d = &x;
                break;
            }
        // A rate the document does not give in full is not stored as empty.
        if (!d || d->BanknoteBuying.isNull() || d->BanknoteSelling.isNull())
            continue;
        // A code missing from DOVIZ is skipped, so KURDEGER never receives a rate for an unknown
        // currency.
        Query known(db, QStringLiteral("SELECT DOVIZ_KODU FROM DOVIZ WHERE DOVIZ_KODU=:D"));
        known.bind(QStringLiteral("D"), kod).exec();
        if (!known.next())
            continue;
        // The conflict key is currency plus moment, which keeps one row per currency and moment.
        Query up(db, db.dialect().upsert(QStringLiteral("KURDEGER"),
                                         {QStringLiteral("DOVIZ_KODU"), QStringLiteral("TARIH")},
                                         {QStringLiteral("DOVIZ_KODU"), QStringLiteral("TARIH"),
                                          QStringLiteral("TLDEGERI_ALIS"), QStringLiteral("TLDEGERI_SATIS")}));
        up.bind(QStringLiteral("DOVIZ_KODU"), kod)
            .bind(QStringLiteral("TARIH"), gecerli)
            .bind(QStringLiteral("TLDEGERI_ALIS"), d->BanknoteBuying)
            .bind(QStringLiteral("TLDEGERI_SATIS"), d->BanknoteSelling)
            .exec();
        stored << kod;
    }
    tx.commit();
    return stored;
}

bool TcmbKurlariAl(const Db& db, const QDate& bugun)
{
    QString hata;
    const QByteArray xml = KurBelgesiGetir(KurBelgesiAdresi(), &hata);
    const KurBelgesi belge = KurBelgesiOku(xml);
    if (!belge.Tarih.isValid()) {
        ShowWarning(QStringLiteral("Kurlara ulaşılamadı. Lütfen internet bağlantınızı kontrol ediniz."));
        return false;
    }
    // A document older than yesterday counts as stale. With bugun on the 10th, a document of the
    // 9th is stored at once, one of the 8th needs Yes, and No is the default answer.
    if (belge.Tarih < bugun.addDays(-1)
        && Messages().show(MsgIcon::Warning, QStringLiteral("TCMB Kurları eski tarihli. Yine de güncellemek istiyor musunuz?"),
                           MsgYes | MsgNo, MsgNo, QString())
               != MsgYes)
        return false;
    // An empty list means none of the four currencies was both in the document, with both rates,
    // and in DOVIZ.
    if (KurlariKaydet(db, belge).isEmpty()) {
        ShowWarning(QStringLiteral("TCMB kurlarında kaydedilecek döviz bulunamadı. Kur değerleri değişmedi."));
        return false;
    }
    return true;
}

namespace {
QMutex g_stokMutex;
StokFiyatGuncelleyici& stokFiyat()
{
    // The function-local static obtains the slot once, on first use; later calls return the same
    // slot.
    static StokFiyatGuncelleyici& f = NewProgramHook<StokFiyatGuncelleyici>();
    return f;
}
} // namespace

void SetStokFiyatGuncelleyici(StokFiyatGuncelleyici f)
{
    QMutexLocker l(&g_stokMutex);
    stokFiyat() = std::move(f);
}

bool StokFiyatGuncelleyiciVar()
{
    QMutexLocker l(&g_stokMutex);
    return bool(stokFiyat());
}

int SP_SET_STOKFYT(const Db& db, const QDate& gun, const QString& ASKUR)
{
    StokFiyatGuncelleyici f;
    {
        QMutexLocker l(&g_stokMutex);
        // The routine is copied under the lock and run outside it. Installing another routine
        // therefore does not wait for a long database run, and the run keeps the copy it started
        // with.
        f = stokFiyat();
    }
    if (!f)
        return -1;
    Transaction tx(db);
    // Any ASKUR other than "A" runs as selling rates, so "a" or "" both become "S". The routine's
    // writes are committed together.
    const int n = f(db, gun, ASKUR == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("S"));
    tx.commit();
    return n;
}

bool KurFiyatlarinaGoreStokGuncelle(const Db& db, const QDate& gun, bool alisKuru)
{
    // Without the stock module's routine nothing would change: never report a success then.
    if (!StokFiyatGuncelleyiciVar()) {
        ShowWarning(QStringLiteral("Stok fiyatı güncellemesi bu kurulumda yüklü değil. Stok fiyatları değişmedi."));
        return false;
    }
    // The checks come before the question, so the user is never asked to confirm a run that cannot
    // start.
    if (!gun.isValid()) {
        ShowWarning(QStringLiteral("Lütfen Fiyat Güncellemek için Kur Tarihi Giriniz."));
        return false;
    }
    if (!AskYesNo(QStringLiteral("Tüm Stokların Fiyatlarını Güncellemek İstiyormusunuz?")))
        return false;
    const int n = SP_SET_STOKFYT(db, gun, alisKuru ? QStringLiteral("A") : QStringLiteral("S"));
    // Zero or below covers a run that found no card, and also the -1 of a routine removed after
    // the check above.
    if (n <= 0) {
        ShowWarning(QStringLiteral("Kur değerlerine göre güncellenecek stok fiyatı bulunamadı."));
        return false;
    }
    ShowInfo(QStringLiteral("Stok Fiyatları Güncellemesi Tamamlandı"));
    return true;
}

} // namespace tornaly
