/*
 * Sets up the first company on a PostgreSQL server from a terminal. IlkKurulumKomutu reads the
 * saved settings and arguments, checks that the settings file is writable and that the server is
 * not already set up, then asks for the company name, year, administrator code and password.
 * IlkKurulum validates them and creates a company database named after the year. In one
 * transaction it adds the company, parameter, administrator-rights and staff rows, then registers
 * the database in the catalogue and writes the server settings. A failure after the company
 * database exists drops it, and drops the catalogue too when this run created it.
 */
#include "startup/FirstSetup.h"
#include "company/FirmaKatalog.h"
#include "db/Schema.h"
#include "login/PasswordHash.h"
#include "login/Sifre2.h"
#include "startup/EmbeddedDemo.h"

#include <QCoreApplication>
#include <QDate>
#include <QUuid>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tornaly {

namespace {

// The random UUID suffix gives each open a distinct connection name, so closing by that name
// affects only the connection this code opened.
QString connectionName()
{
    return QStringLiteral("kurulum_") + QUuid::createUuid().toString(QUuid::Id128);
}

// A line typed on the terminal; without echo for passwords.
QString askLine(const QString& prompt, bool secret = false)
{
    // The prompt goes to the error stream, like every other message of the command, and is flushed
    // so it shows before getline blocks.
    std::cerr << prompt.toStdString() << std::flush;
    termios old{};
    // Echo is switched off only when standard input is a terminal whose attributes could be read;
    // piped input is read unchanged.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (secret && tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (secret && tty) {
        // The saved attributes are restored after the line is read, and a newline is printed
        // because the user's Enter was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::cerr << std::endl;
    }
    // Trimming keeps surrounding spaces out of codes and passwords; when input has ended, getline
    // leaves the line empty, so the result is empty.
    return QString::fromStdString(line).trimmed();
}

} // namespace

// Builds the RIGHTS row as a map from column name to value and inserts it with a statement
// generated from the map's own keys. The password is stored only as its hash.
void InsertAdministrator(const Db& db, const QString& login, const QString& name, const QString& password)
{
    // Every right: the scale rights at full access, the yes/no rights yes,
    // the account-list rights at the value that allows them.
    QVariantMap v{{QStringLiteral("LOGIN_NAME"), login},
                  {QStringLiteral("USER_NAME"), name},
                  {QStringLiteral("USER_PASS"), HashPassword(password)},
                  {QStringLiteral("SUPERVIZOR"), QStringLiteral("A")}};
    const char* full[] = {"BEYAN", "ALIS", "SATIS", "AL_SIP", "VER_SIP", "STOK", "CARI", "MALIYET", "ARAC_AL",
                          "ARAC_SAT", "IS_EMRI", "DISPOZ", "CLAIM", "PDI", "SER_STOK", "SEPO_STOK", "PERSONEL",
                          "BARKOD", "EXPER", "FRTFCT", "DIALUP", "PARAM", "FAT_TANIM", "DOVIZ_KUR", "IE_AKTAR",
                          "IEFATURA", "TEKLIF", "IKI_EL_OKU", "IKI_EL_EKLE", "IKI_EL_DEGIS", "IKI_EL_SIL",
                          "IE_ACKAPA", "ARC_GECMISSRG", "IKI_ZARAR_SAT", "IKI_ELSATIS_ONAY"};
    // Each right in the list starts as "Y".
    for (const char* c : full)
        v.insert(QString::fromLatin1(c), QStringLiteral("Y"));
    // The number is padded to two digits, so i = 3 gives DIGER03 and i = 27 gives DIGER27; every
    // one of them starts as "Y".
    for (int i = 1; i <= 27; ++i)
        v.insert(QStringLiteral("DIGER%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Y"));
    // QVariantMap::insert replaces an existing key, so DIGER12, 20, 24 and 25 end as "E" despite
    // the loop above; DIGER15, 16 and 27 are overridden the same way below.
    for (const char* c : {"DIGER12", "DIGER20", "DIGER24", "DIGER25", "ARAC_BEYAN_SIL"})
        v.insert(QString::fromLatin1(c), QStringLiteral("E"));
    v.insert(QStringLiteral("DIGER15"), QStringLiteral("O")); // O opens the work-order list and monitor
    v.insert(QStringLiteral("DIGER16"), QStringLiteral("T"));
    v.insert(QStringLiteral("DIGER27"), QStringLiteral("H")); // H: every clerk's documents are shown
    v.insert(QStringLiteral("CHRK"), QStringLiteral("H"));
    v.insert(QStringLiteral("CARIBA"), QStringLiteral("H"));
    v.insert(QStringLiteral("CHODEKAPAC"), QStringLiteral("H"));
    v.insert(QStringLiteral("CHIZLE"), QStringLiteral("O"));
    // Bit sets: every bit, so the administrator also edits sale prices and
    // opens the price windows (the bit of value 2), not only the work-order ones.
    for (const char* c : {"STOK_ADI", "STOK_FIYAT", "FRT_ADI", "FRT_FIYAT"})
        v.insert(QString::fromLatin1(c), 255);
    v.insert(QStringLiteral("DEPTRANS"), 1);
    v.insert(QStringLiteral("MAX_ISK_PRC"), 100.0);
    v.insert(QStringLiteral("MAX_ISK_ISC"), 100.0);
    v.insert(QStringLiteral("DEPO"), QStringLiteral("1"));
    QStringList names, params;
    // Column names and parameter names are collected in one pass over the map, so position i in
    // both lists refers to the same key; key CARI gives column CARI and parameter :CARI.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db.exec(QStringLiteral("INSERT INTO RIGHTS (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")),
                                                                       params.join(QStringLiteral(", "))),
            v);
}

// The text shown when the server's catalogue already lists a company; both IlkKurulum and the
// command use it.
QString KuruluSunucuMetni()
{
    return QStringLiteral("Bu sunucuda firma kataloğu zaten kurulu; firmalara dokunulmadı, bu bilgisayarın ayarları "
                          "sunucuya yöneltildi. Programı açıp mevcut bir kullanıcıyla giriş yapınız.");
}

// Returns true only when the catalogue database exists and lists at least one company; an existing
// but empty catalogue counts as not set up. Migrations run before the read so the catalogue has
// the current tables.
bool SunucuKurulu(const TConnectionSettings& s)
{
    const ConnectionProfile catalogue = ProfileFor(s, FirmalarVeritabani);
    if (!DatabaseExists(catalogue))
        return false;
    const QString name = connectionName();
    bool listed = false;
    try {
        const Db db = Db::open(catalogue, name);
        ApplyMigrations(db, DatabaseKind::Catalogue);
        listed = !TFirmaKatalog(db).companies(true).isEmpty();
    } catch (...) {
        // The connection is closed by name on the failing path as well, then the error is rethrown
        // to the caller.
        Db::close(name);
        throw;
    }
    Db::close(name);
    return listed;
}

// Every check (password, code and name, year from 1990 to 2100, writable settings file, server not
// yet set up) runs before any database is created.
void IlkKurulum(const TConnectionSettings& s, const IlkKurulumBilgisi& b, const QString& iniPath)
{
    if (b.yoneticiSifre.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("Yöneticinin parolası boş olamaz."));
    if (b.yoneticiKodu.trimmed().isEmpty() || b.firmaAdi.trimmed().isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("Firma adı ve yönetici kodu boş olamaz."));
    bool yearOk = false;
    // For example, "2026" passes; "20x6" fails toInt and "1985" is out of range, and both are
    // refused with the typed text.
    const int year = b.yil.toInt(&yearOk);
    if (!yearOk || year < 1990 || year > 2100)
        throw DbError(DbError::Kind::Other, QStringLiteral("Çalışma yılı geçerli bir yıl değil: %1").arg(b.yil));
    // The set-up ends by pointing the settings file at the server: a file
    // that cannot be written stops it before anything is made.
    if (!SettingsFileWritable(iniPath))
        throw DbError(DbError::Kind::Other, SettingsFileNotWritableSetupText(iniPath));

    const ConnectionProfile catalogue = ProfileFor(s, FirmalarVeritabani);
    const bool catalogueExisted = DatabaseExists(catalogue);
    // On a server that is already set up, the settings file is still pointed at it. The throw uses
    // UniqueViolation, so callers can tell this case apart from other errors.
    if (catalogueExisted && SunucuKurulu(s)) {
        // The server's login may be new (the set-up script renews it): keep it.
        if (!WriteServerSettings(s, iniPath).file)
            throw DbError(DbError::Kind::Other, SettingsFileNotWritableSetupText(iniPath));
        throw DbError(DbError::Kind::UniqueViolation, KuruluSunucuMetni());
    }

    // Year 2026 gives the database FIRMA1_2026.
    const QString database = QStringLiteral("FIRMA1_%1").arg(year);
    const ConnectionProfile company = ProfileFor(s, database);
    // The creation happens outside the try, so if creation itself fails, the catch below does not
    // drop anything.
    CreateDatabase(company, DatabaseKind::Company);
    try {
        const QString name = connectionName();
        try {
            const Db db = Db::open(company, name);
            // commit is reached only after all five statements succeed; an exception skips it and
            // goes to the close-and-rethrow path.
            Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, YEREL_PARA, YEREL_KURUS) VALUES (:EADI, 'TL', 'KR')"),
                    {{QStringLiteral("EADI"), b.firmaAdi.trimmed()}});
            db.exec(QStringLiteral("INSERT INTO PARAMET (NEGATIF_STOK, MALIYET_UYARI, FATYUVARTIP, DOVIZLI_BKY, "
                                   "BEKLE_GUN, FTISKTIP) VALUES (0, 0, 'H', 0, 5, 0)"));
            // An empty display name falls back to the trimmed code. The login is stored
            // upper-cased, so " yon " becomes YON.
            const QString adi = b.yoneticiAdi.isEmpty() ? b.yoneticiKodu.trimmed() : b.yoneticiAdi;
            InsertAdministrator(db, b.yoneticiKodu.trimmed().toUpper(), adi, b.yoneticiSifre);
            // The administrator is the company's first member of staff, so
            // that the windows that write the clerk's personnel code (stock
            // slips, counts) open for them; users are kept outside this program.
            db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, ISCI_TIP, GRUBU, BOLUMU, GOREVI, "
                                   "LISTE_SIRA, DURUM, IS_BAS_TRH) VALUES ('P001', :AD, 'M', 'S', 'R', :GOREV, 1, "
                                   "'A', :BAS)"),
                    {{QStringLiteral("AD"), adi.left(30)},
                     {QStringLiteral("GOREV"), QStringLiteral("Yönetici")},
                     {QStringLiteral("BAS"), QDate(year, 1, 1).startOfDay()}});
            // The rights row is found by the same trimmed, upper-cased login that
            // InsertAdministrator stored, and is linked to the staff code P001 inserted just
            // above.
            db.exec(QStringLiteral("UPDATE RIGHTS SET PERSONEL_KOD = 'P001' WHERE LOGIN_NAME = :L"),
                    {{QStringLiteral("L"), b.yoneticiKodu.trimmed().toUpper()}});
            tx.commit();
        } catch (...) {
            Db::close(name);
            throw;
        }
        Db::close(name);

        // The catalogue is created only when it did not exist before; an existing empty catalogue
        // is reused, and it is dropped on failure only when this run created it.
        if (!catalogueExisted)
            CreateDatabase(catalogue, DatabaseKind::Catalogue);
        // The catalogue row gives the company database's name both as its alias and as its
        // database name, leaves FIRMA_NO NULL and sets FIRMA_ID to '1'.
        const QString cname = connectionName();
        {
            const Db db = Db::open(catalogue, cname);
            db.exec(QStringLiteral("INSERT INTO FIRMALAR (FIRMA_ADI, FIRMA_NO, YILI, ALIASADI, DATABASE_NAME, "
                                   "FIRMA_ID) VALUES (:A, NULL, :Y, :D, :D2, '1')"),
                    {{QStringLiteral("A"), b.firmaAdi.trimmed()},
                     {QStringLiteral("Y"), QString::number(year)},
                     {QStringLiteral("D"), database},
                     {QStringLiteral("D2"), database}});
        }
        Db::close(cname);
        // Writing the settings is the last step; if it fails, the throw reaches the outer catch,
        // which drops the databases just made.
        if (!WriteServerSettings(s, iniPath).file)
            throw DbError(DbError::Kind::Other, SettingsFileNotWritableSetupText(iniPath));
    } catch (...) {
        // Errors while dropping are swallowed so the caller sees the original exception.
        try {
            DropDatabase(company);
            if (!catalogueExisted)
                DropDatabase(catalogue);
        } catch (...) {
        }
        throw;
    }
    // The company choice and login name are remembered only after the whole set-up has succeeded.
    RememberCompanyChoice(b.firmaAdi.trimmed(), QString::number(year));
    // The new company's login box proposes its administrator, not the last user of another company.
    RememberLoginName(b.firmaAdi.trimmed(), b.yoneticiKodu.trimmed().toUpper());
}

// Returns 0 on success, 1 on any reported error or an already set-up server, and 2 when input ends
// while asking for the password.
int IlkKurulumKomutu()
{
    TConnectionSettings s;
    ReadConnectionSettings(s, KalvesaIniPath());
    // An embedded installation's folder is no server name.
    if (s.Surucu != Backend::PostgreSQL || s.SunucuAdi.isEmpty())
        s.SunucuAdi = QStringLiteral("localhost");
    s.Surucu = Backend::PostgreSQL;
    const QStringList args = QCoreApplication::arguments();
    // The i + 1 bound ensures each flag has a value after it; a trailing flag with no value is
    // ignored, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sunucu"))
            s.SunucuAdi = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--kullanici"))
            s.DbKullaniciAdi = args.at(i + 1);
    }
    // The database password comes only from the environment; when the variable is unset it is
    // empty.
    s.DbSifre = qEnvironmentVariable("TORNALY_DB_PASSWORD");

    std::cerr << "Tornaly: PostgreSQL sunucusunda ilk kurulum (" << s.SunucuAdi.toStdString() << ", kullanıcı "
              << s.DbKullaniciAdi.toStdString() << ")" << std::endl;
    // The settings file can be written and the server is reached (and found
    // empty) before anything is asked.
    if (!SettingsFileWritable(KalvesaIniPath())) {
        std::cerr << SettingsFileNotWritableSetupText(KalvesaIniPath()).toStdString() << std::endl;
        return 1;
    }
    try {
        // SunucuKurulu can throw, for example when the server cannot be reached; that error is
        // printed and the command exits with 1.
        if (SunucuKurulu(s)) {
            const bool yazildi = WriteServerSettings(s, KalvesaIniPath()).file;
            std::cerr << (yazildi ? KuruluSunucuMetni() : SettingsFileNotWritableSetupText(KalvesaIniPath())).toStdString()
                      << std::endl;
            return 1;
        }
    } catch (const DbError& e) {
        std::cerr << e.text().toStdString() << std::endl;
        return 1;
    }
    IlkKurulumBilgisi b;
    b.firmaAdi = askLine(QStringLiteral("Firma adı: "));
    const QString thisYear = QString::number(QDate::currentDate().year());
    // An empty answer takes the current year. The range is checked later, in IlkKurulum.
    b.yil = askLine(QStringLiteral("Çalışma yılı [%1]: ").arg(thisYear));
    if (b.yil.isEmpty())
        b.yil = thisYear;
    b.yoneticiKodu = askLine(QStringLiteral("Yönetici kullanıcı kodu [YONETICI]: "));
    if (b.yoneticiKodu.isEmpty())
        b.yoneticiKodu = QStringLiteral("YONETICI");
    for (;;) {
        b.yoneticiSifre = askLine(QStringLiteral("Yöneticinin parolası: "), true);
        const QString again = askLine(QStringLiteral("Parola (tekrar): "), true);
        // Checked after both reads: once input has ended, askLine keeps returning empty strings,
        // so the loop would otherwise repeat for ever.
        if (!std::cin.good())
            return 2;
        if (b.yoneticiSifre.isEmpty())
            std::cerr << "Parola boş olamaz." << std::endl;
        else if (b.yoneticiSifre != again)
            std::cerr << "Parolalar aynı değil." << std::endl;
        else
            break;
    }
    try {
        IlkKurulum(s, b, KalvesaIniPath());
    } catch (const DbError& e) {
        std::cerr << e.text().toStdString() << std::endl;
        return 1;
    }
    // The code is printed upper-cased because that is how the login was stored.
    std::cerr << "Kurulum tamam: \"" << b.firmaAdi.toStdString() << "\" " << b.yil.toStdString()
              << ". Programı açıp " << b.yoneticiKodu.toUpper().toStdString()
              << " kullanıcısıyla giriş yapabilirsiniz." << std::endl;
    return 0;
}

} // namespace tornaly
