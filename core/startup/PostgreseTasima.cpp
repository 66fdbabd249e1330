/*
 * Copies an embedded SQLite installation to a PostgreSQL server. PostgreseTasi lists the catalogue
 * and every company-year database and refuses when any is missing at the source or already exists
 * on the server. For each one it then creates the target, copies the data and totals the copied
 * rows. For a company year with a readable year and a supplied check, it runs the books check on
 * both sides through sessions built by yilOturumu. Any exception drops every database made so far.
 * PostgreseTasiKomutu builds the source and target from the saved settings and the arguments, and
 * prints the result lines or the error.
 */
#include "startup/PostgreseTasima.h"
#include "company/FirmaKatalog.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "db/VeriTasima.h"
#include "dm/DATA1.h"
#include "messages/Messages.h"
#include "util/Utf8.h"

#include <QCoreApplication>
#include <QUuid>

#include <iostream>

namespace tornaly {

namespace postgreseTasimaIc {

using tornaly::text::S;

// One database of the move: its name and kind.
struct Tasinan {
    QString ad;
    DatabaseKind tur;
    // Stays 0 for the catalogue and for a year that cannot be read as a number; such entries skip
    // the books check.
    int yil = 0;
};

// A connection of its own, closed when the object ends.
class Baglanti {
public:
    // m_ad is declared before m_db, so the unique name is ready when the initializer opens the
    // connection under it.
    explicit Baglanti(const ConnectionProfile& p)
        : m_ad(S("tasima_") + QUuid::createUuid().toString(QUuid::Id128)), m_db(Db::open(p, m_ad))
    {
    }
    ~Baglanti()
    {
        // The member handle is reset before the close by name, so this object no longer holds the
        // connection being closed.
        m_db = Db();
        Db::close(m_ad);
    }
    // Copying is deleted so that only one object closes each named connection.
    Baglanti(const Baglanti&) = delete;
    Baglanti& operator=(const Baglanti&) = delete;
    const Db& db() const { return m_db; }

private:
    QString m_ad;
    Db m_db;
};

// The session the books check reads: the company's working year and parameters.
SessionContext yilOturumu(const Db& db, int yil)
{
    SessionContext ctx;
    ctx.CalismaYiliNo = yil;
    ctx.CalismaYili = QString::number(yil);
    // The period covers the whole calendar year, so yil 2024 runs from 2024-01-01 to 2024-12-31.
    ctx.DonemBasTarih = QDate(yil, 1, 1);
    ctx.DonemBitTarih = QDate(yil, 12, 31);
    ctx.Database1 = db;
    // The three parameter reads fill ctx through the module, which is why ctx is returned only
    // after them.
    TDM1 dm(ctx, {}, {});
    dm.getfirmaparams();
    dm.getMuhasebeParam();
    dm.getParams();
    return ctx;
}

// A terminal has no boxes: what the copy or the check would show is written
// to the error stream, and a question takes its default answer.
class TerminalMesajlari : public MessageService {
public:
    // A question returns the caller's default button; text prompts get no answer and file dialogs
    // get an empty path.
    MsgButton show(MsgIcon, const QString& text, MsgButtons, MsgButton defaultButton, const QString&) override
    {
        std::cerr << text.toStdString() << std::endl;
        return defaultButton;
    }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString askSaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
};

} // namespace postgreseTasimaIc

QStringList PostgreseTasi(const TConnectionSettings& kaynak, const TConnectionSettings& hedef,
                          const QString& iniPath, const TasimaDefterKontrolu& kontrol, bool* ayarlarYazildi)
{
    using namespace postgreseTasimaIc;
    // Only the direction from SQLite to PostgreSQL is allowed.
    if (kaynak.Surucu != Backend::SQLite || hedef.Surucu != Backend::PostgreSQL)
        throw DbError(DbError::Kind::Other, S("Taşıma gömülü veritabanından bir PostgreSQL sunucusuna yapılır."));
    const ConnectionProfile kaynakKatalog = ProfileFor(kaynak, FirmalarVeritabani);
    if (!DatabaseExists(kaynakKatalog))
        throw DbError(DbError::Kind::Other,
                      S("%1 klasöründe firma kataloğu bulunamadı; taşınacak bir şirket yok.").arg(kaynak.SunucuAdi));

    // What moves: the catalogue and every company and year it lists.
    QList<Tasinan> liste{{FirmalarVeritabani, DatabaseKind::Catalogue, 0}};
    {
        Baglanti k(kaynakKatalog);
        const TFirmaKatalog katalog(k.db());
        for (const QString& firma : katalog.companies(true))
            for (const TFirmaYili& y : katalog.years(firma)) {
                // DATABASE_NAME is preferred; ALIASADI is used when it is empty.
                const QString ad = y.DATABASE_NAME.isEmpty() ? y.ALIASADI : y.DATABASE_NAME;
                // Every source database is checked before anything is written to the server.
                if (!DatabaseExists(ProfileFor(kaynak, ad)))
                    throw DbError(DbError::Kind::Other,
                                  S("\"%1\" %2 yılının veritabanı (%3) bulunamadı; taşıma yapılmadı.")
                                      .arg(firma, y.YILI, ad));
                bool ok = false;
                const int yil = y.YILI.toInt(&ok);
                // YILI "2025" gives 2025; an unreadable year gives 0, and that database is copied
                // without the books check.
                liste << Tasinan{ad, DatabaseKind::Company, ok ? yil : 0};
            }
    }
    // Only to a server that holds none of them.
    for (const Tasinan& t : liste)
        if (DatabaseExists(ProfileFor(hedef, t.ad)))
            throw DbError(DbError::Kind::Other,
                          S("Sunucuda %1 veritabanı zaten var: taşıma yalnızca bu veritabanlarını tutmayan bir "
                            "sunucuya yapılır. Hiçbir şey yazılmadı.")
                              .arg(t.ad));

    QStringList satirlar;
    QList<ConnectionProfile> yapilan;
    try {
        for (const Tasinan& t : liste) {
            const ConnectionProfile hp = ProfileFor(hedef, t.ad);
            CreateDatabase(hp, t.tur);
            // Each profile is recorded right after its database is created, so a failure during
            // that database's copy drops it too.
            yapilan << hp;
            // Both connections close at the end of each iteration, when the Baglanti objects go
            // out of scope.
            Baglanti k(ProfileFor(kaynak, t.ad));
            Baglanti h(hp);
            const QList<TasinanTablo> tablolar = VeritabaniniKopyala(k.db(), h.db());
            qint64 satir = 0;
            for (const TasinanTablo& r : tablolar)
                satir += r.hedef;
            QString satirMetni = S("%1: %2 tablo, %3 satır taşındı, sayılar tuttu").arg(t.ad).arg(tablolar.size()).arg(satir);
            if (t.tur == DatabaseKind::Company && t.yil > 0 && kontrol) {
                const QStringList once = kontrol(yilOturumu(k.db(), t.yil), k.db());
                const QStringList sonra = kontrol(yilOturumu(h.db(), t.yil), h.db());
                // The lists are compared in order. The message lists only target findings that are
                // absent at the source, at most 20 of them.
                if (once != sonra) {
                    QStringList farklar;
                    for (const QString& s : sonra)
                        if (!once.contains(s))
                            farklar << s;
                    throw DbError(DbError::Kind::Other,
                                  S("%1: defter kontrolü sunucuda farklı sonuç verdi; taşıma geri alındı.\n%2")
                                      .arg(t.ad, farklar.mid(0, 20).join(QLatin1Char('\n'))));
                }
                // When both sides return the same 3 findings, the line ends with the count 3
                // instead of saying the books are clean.
                satirMetni += once.isEmpty()
                                  ? S(", defter kontrolü temiz")
                                  : S(", defter kontrolü iki tarafta aynı %1 bulguyu verdi").arg(once.size());
            }
            satirlar << satirMetni + QLatin1Char('.');
        }
    } catch (...) {
        // A failing drop is ignored so the remaining databases are still dropped and the original
        // exception is rethrown.
        for (const ConnectionProfile& p : yapilan) {
            try {
                DropDatabase(p);
            } catch (const DbError&) {
            }
        }
        throw;
    }
    bool yazildi = false;
    // An empty iniPath skips the settings, and the reported flag stays false.
    if (!iniPath.isEmpty()) {
        const ServerSettingsWritten w = WriteServerSettings(hedef, iniPath);
        if (!w.file)
            satirlar << SettingsFileNotWrittenText(iniPath);
        else if (!w.password)
            satirlar << S("Veritabanı şifresi saklanamadı: program açılışta sunucunun şifresini soracak.");
        yazildi = bool(w);
    }
    if (ayarlarYazildi)
        *ayarlarYazildi = yazildi;
    return satirlar;
}

// The terminal message service is installed for the whole run and removed again on both the error
// and the success path.
int PostgreseTasiKomutu(const TasimaDefterKontrolu& kontrol)
{
    using postgreseTasimaIc::S;
    postgreseTasimaIc::TerminalMesajlari mesajlar;
    SetMessageService(&mesajlar);
    TConnectionSettings ayar;
    ReadConnectionSettings(ayar, KalvesaIniPath());
    // The embedded folder the settings name, else the embedded data folder;
    // the server the settings name, else this machine.
    TConnectionSettings kaynak = ayar;
    kaynak.Surucu = Backend::SQLite;
    // Without embedded settings or a saved folder, the source becomes the embedded data folder;
    // --kaynak below can override it.
    if (ayar.Surucu != Backend::SQLite || ayar.SunucuAdi.isEmpty())
        kaynak.SunucuAdi = EmbeddedDataFolder();
    TConnectionSettings hedef = ayar;
    hedef.Surucu = Backend::PostgreSQL;
    if (ayar.Surucu != Backend::PostgreSQL || ayar.SunucuAdi.isEmpty())
        hedef.SunucuAdi = S("localhost");
    const QStringList args = QCoreApplication::arguments();
    // A later flag overrides an earlier one; --kaynak sets the source folder, the others set the
    // target.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sunucu"))
            hedef.SunucuAdi = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--kullanici"))
            hedef.DbKullaniciAdi = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--kaynak"))
            kaynak.SunucuAdi = args.at(i + 1);
    }
    hedef.DbSifre = qEnvironmentVariable("TORNALY_DB_PASSWORD");
    std::cerr << "Tornaly: " << kaynak.SunucuAdi.toStdString() << " klasöründeki şirketler PostgreSQL sunucusuna ("
              << hedef.SunucuAdi.toStdString() << ", kullanıcı " << hedef.DbKullaniciAdi.toStdString()
              << ") taşınıyor..." << std::endl;
    bool ayarlar = false;
    try {
        for (const QString& s : PostgreseTasi(kaynak, hedef, KalvesaIniPath(), kontrol, &ayarlar))
            std::cerr << s.toStdString() << std::endl;
    } catch (const DbError& e) {
        SetMessageService(nullptr);
        std::cerr << e.text().toStdString() << std::endl;
        // The driver's own text, when there is any, is printed on a line of its own below the
        // message.
        if (!e.driverText().isEmpty())
            std::cerr << e.driverText().toStdString() << std::endl;
        return 1;
    }
    SetMessageService(nullptr);
    if (ayarlar)
        std::cerr << "Taşıma tamam. Gömülü dosyalara dokunulmadı; bu bilgisayarın ayarları artık sunucuyu "
                     "gösteriyor. Programı açıp aynı kullanıcıyla giriş yapabilirsiniz."
                  << std::endl;
    else
        std::cerr << "Taşıma tamam. Gömülü dosyalara dokunulmadı; bu bilgisayarın ayarları sunucuyu göstermiyor "
                     "(yukarıda): programın sunucu ayarlarında sunucuyu seçiniz."
                  << std::endl;
    return 0;
}

} // namespace tornaly
