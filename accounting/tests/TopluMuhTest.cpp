/*
 * Tests the bulk posting of one day's documents into accounting vouchers, run through
 * `TopluMuhasebelestir` and its window `TFormTekMuh`. The `TopluMuhTest` fixture seeds a small
 * chart, a supplier, part and labour cards and a VAT set, and offers helpers that insert invoices
 * and run chosen classes for `TopluGun` as a bookkeeper. Each test then reads FIS (voucher
 * headers), FISAYR (voucher lines) and the FIS_NO mark that each posted document carries.
 * `TopluBankaTest` and `TopluCekSenetTest` extend the fixture with bank accounts and cheque/note
 * slips. Other tests cover cancelling, a program stopped in a child process, several workstations,
 * disk durability (watched through `SyncWatch`, a wrapper around SQLite's default file system) and
 * the window's own boxes.
 */
#include "accounting/tests/FisMetni.h"
#include "accounting/tests/MuhFixture.h"
#include "accounting/bulk/TekMuh.h"
#include "accounting/transfer/MuhKod.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/MahsupFis.h"

#include "connection/DialogRunner.h"
#include "sql/SqlHelpers.h"
#include "testsupport/ChildRun.h"
#include "context/SessionContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace tornaly::accounting::test {
namespace {

// The day every fixture document is dated by default; `calistir` always runs for it, so a document
// dated on any other day is left out of the run, as invoice 1004 dated at midnight of the next day
// shows.
const QDate TopluGun(2026, 5, 4);

// A file system for SQLite that passes everything to the default one and
// notes, per file, whether anything was written to it after its last sync:
// what a power cut would lose. Connections opened while it is the default
// use it; the others keep theirs.
class SyncWatch {
public:
    // Copies the current default file system as a template, so every call not replaced here
    // (delete, access, randomness, time) still reaches the real one; only `xOpen` is swapped, and
    // every file it opens gets the watching methods.
    SyncWatch()
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "tornaly_syncwatch";
        // SQLite allocates `szOsFile` bytes per open file, so the wrapper header `File` plus the
        // real file system's own file object both fit; `open` places the real object right after
        // the header.
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &SyncWatch::open;
        // The copied list link belongs to the real file system's entry; registration links the
        // wrapper by itself.
        s_vfs.pNext = nullptr;
        {
            // Forgets the files of any earlier watch before the new one starts, because the map is
            // static and shared.
            const std::lock_guard<std::mutex> l(s_m);
            s_unsynced.clear();
        }
        // The second argument makes the wrapper the default, so only connections opened after this
        // line use it; connections that are already open keep the real file system.
        sqlite3_vfs_register(&s_vfs, 1);
    }
    // Makes the real file system the default again before removing the wrapper. Connections opened
    // through the wrapper still call `s_methods`, so they have to close first; in the durability
    // test the connection `own` is declared after the watch in the same block and is therefore
    // destroyed before it.
    ~SyncWatch()
    {
        sqlite3_vfs_register(s_real, 1);
        sqlite3_vfs_unregister(&s_vfs);
    }
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;
    // The files written since their last sync.
    static QStringList unsynced()
    {
        // Lists only the names whose latest mark is dirty: a file written and then synced
        // successfully drops out, while a file written after its last sync stays.
        const std::lock_guard<std::mutex> l(s_m);
        QStringList out;
        for (const auto& [name, dirty] : s_unsynced)
            if (dirty)
                out << QString::fromStdString(name);
        return out;
    }
    // Whether the file whose name ends so was written to at all.
    static bool written(const char* end)
    {
        const std::lock_guard<std::mutex> l(s_m);
        // Matches on the end of the name, for example "-wal" against ".../x.db-wal", and ignores
        // the dirty flag, so a file that was only synced also counts. The length test comes first
        // so that a name shorter than the suffix, such as "ab" against "-wal", is skipped instead
        // of being compared from an out-of-range offset.
        for (const auto& f : s_unsynced)
            if (f.first.size() >= std::strlen(end) && f.first.compare(f.first.size() - std::strlen(end), std::string::npos, end) == 0)
                return true;
        return false;
    }

private:
    // `base` must come first so that the pointer SQLite holds to the file is also a pointer to
    // this struct; `real` points just past the struct, at the real file object; `name` keeps up to
    // 479 characters of the path, cut off by `snprintf`.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        char name[480];
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    // Keyed by file name, so every handle on the same file shares one flag and the latest write or
    // successful sync decides it.
    static void mark(sqlite3_file* f, bool dirty)
    {
        const std::lock_guard<std::mutex> l(s_m);
        s_unsynced[reinterpret_cast<File*>(f)->name] = dirty;
    }
    // Opens the real file inside the extra space that `szOsFile` reserved, then points the wrapper
    // at the watching methods.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* w = reinterpret_cast<File*>(f);
        w->real = reinterpret_cast<sqlite3_file*>(w + 1);
        // Temporary files may be opened without a name; they are all stored under the empty name
        // and so share one entry.
        std::snprintf(w->name, sizeof w->name, "%s", name ? name : "");
        const int rc = s_real->xOpen(s_real, name, w->real, flags, outFlags);
        // When the real open leaves no methods (a failed open), the wrapper leaves none either, so
        // SQLite does not call `close` on a file it never opened.
        w->base.pMethods = w->real->pMethods ? &s_methods : nullptr;
        return rc;
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
    // Marks the file dirty before passing the write on, so even a write that fails counts as
    // unsynced.
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
    {
        mark(f, true);
        return real(f)->pMethods->xWrite(real(f), b, n, o);
    }
    // Truncation changes the file on disk, so it marks the file dirty just as a write does.
    static int truncate(sqlite3_file* f, sqlite3_int64 n)
    {
        mark(f, true);
        return real(f)->pMethods->xTruncate(real(f), n);
    }
    // Only a sync that returns `SQLITE_OK` clears the mark; a failed sync leaves the file listed
    // as unsynced.
    static int sync(sqlite3_file* f, int flags)
    {
        const int rc = real(f)->pMethods->xSync(real(f), flags);
        if (rc == SQLITE_OK)
            mark(f, false);
        return rc;
    }
    // The remaining methods forward unchanged and mark nothing; writes made through the
    // shared-memory mapping (`shmMap`) are therefore not seen by the watch.
    static int fileSize(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
    static int lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int reserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
    static int control(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
    static int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int i, int n, int e, void volatile** p)
    {
        return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
    }
    static int shmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
    static int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
    static int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

    // Static state is shared by every instance, so only one watch can be meaningful at a time;
    // copying is deleted for the same reason.
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::mutex s_m;
    static inline std::map<std::string, bool> s_unsynced;
    // Version 3 of the method table, which carries the shared-memory and the memory-mapped
    // fetch/unfetch entries as well as the basic file calls.
    static inline const sqlite3_io_methods s_methods{
        3,        &close,    &read,       &write,    &truncate, &sync,    &fileSize, &lock,   &unlock, &reserved,
        &control, &sector,   &device,     &shmMap,   &shmLock,  &shmBarrier, &shmUnmap, &fetch, &unfetch};
};

// A day of purchases, sales and work-order invoices over a small chart: a
// supplier, parts P1 (every account) and P2 (no discount or warranty
// account), labour L1 whose greatest model carries the accounts.
class TopluMuhTest : public MuhTest {
protected:
    // The chart and cards here are what the invoice helpers rely on: supplier T001 with code
    // 320.01, VAT set K1 for rate 20, part P1 with every account, part P2 without discount or
    // warranty accounts, and two labour rows for L1.
    void SetUp() override
    {
        MuhTest::SetUp();
        // The bookkeeper who runs the day: the accounting and the money-slip rights.
        ctx.AktifKullanici.diger10 = QStringLiteral("Y");
        ctx.AktifKullanici.diger09 = QStringLiteral("Y");
        // Adds these codes to the chart, so that the cards naming them pass the chart check a run
        // performs.
        for (const char* k : {"153.01", "153.02", "191.02", "320.01", "360.01", "610.02", "621.01"})
            hesap(QLatin1String(k));
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('T001', 'Tedarikçi', '320.01')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDV VALUES ('K1', 'Genel')"));
        // K1 has a row only for rate 20; a line with any other VAT rate finds no row and is
        // reported as missing its VAT code (invoice 3007 in `FaultsSkipOnlyTheirDocument`).
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S, MUH_KDV_A_IADE, "
                               "MUH_KDV_S_IADE) VALUES ('K1', 20, '191.01', '391.01', '191.02', '391.02')"));
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_A, MUH_S, MUH_ISK_A, MUH_ISK_S, "
                               "MUH_IADE_A, MUH_IADE_S, MUH_GRSAT, MUH_GRSATISK, MUH_KDV_A) VALUES "
                               "(1, 'P1', '153.01', '600.01', '153.02', '610.01', '621.01', '610.02', '601.01', "
                               "'611.01', 'K1')"));
        // P2 leaves out MUH_ISK_A, MUH_ISK_S, MUH_GRSAT and MUH_GRSATISK, so its discount and
        // warranty postings are reported as faults.
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_A, MUH_S, MUH_IADE_A, "
                               "MUH_IADE_S, MUH_KDV_A) VALUES (2, 'P2', '153.01', '600.02', '621.01', '610.02', 'K1')"));
        // Labour L1 has two model rows: model A carries only the VAT set, while model B carries
        // the accounts that the labour lines are posted to.
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, MUH_KDV_A) VALUES ('L1', 'A', 'BAKIM', 'K1')"));
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, MUH_A, MUH_S, MUH_ISK_S, MUH_GRSAT, "
                               "MUH_GRSATISK, MUH_KDV_A) VALUES ('L1', 'B', 'BAKIM', '153.01', '600.01', '610.01', "
                               "'601.01', '611.01', 'K1')"));
    }

    // A line: 'P' part (stock number) or 'I' labour (code), net and discount, VAT 20.
    struct Satir {
        // 'P' means a part line whose `kod` maps to a stock number through `stokNo`; 'I' means a
        // labour line whose `kod` is stored as the code. `ger` is the net line amount and `isk`
        // its discount.
        char tur;
        const char* kod;
        double ger, isk = 0;
    };
    // Header total at 20% VAT over the net amounts only; a discount adds nothing and a negative
    // line lowers it. For example, P1 100 and L1 -10 give 120 - 12 = 108.
    static double net(const QList<Satir>& satirlar)
    {
        double n = 0;
        for (const auto& s : satirlar)
            n += s.ger * 1.2;
        return n;
    }
    // Any code other than P1 maps to stock number 2, so a "P9" line is stored under P2's card; the
    // two-codes fault case relies on this.
    static QString stokNo(const Satir& s) { return QLatin1String(s.kod) == QLatin1String("P1") ? QStringLiteral("1") : QStringLiteral("2"); }

    // A purchase or sale (table ALIS or SATIS) dated `saat` on the day.
    void fatura(const QString& tablo, double no, const char* tip, const char* cari, const QList<Satir>& satirlar,
                QTime saat = QTime(10, 0), QDate gun = TopluGun, double netFark = 0)
    {
        // The header goes into ALIS or SATIS under key column ALIS_NO or SATIS_NO, with gross,
        // discount rate and VAT left at 0, document number "F-<no>" and ENT_KOD 0. `netFark`
        // shifts only the header total, which lets a test build a document whose lines do not
        // balance.
        const QString anahtar = tablo + QStringLiteral("_NO");
        db.exec(QStringLiteral("INSERT INTO %1 (%2, CARIKOD, TIP, NETTUT, BRUTTUT, INR_YUZD, KDVTUT, FATARIH, FATIRSNO, "
                               "ENT_KOD) VALUES (:N, :C, :T, :NET, 0, 0, 0, :D, :F, 0)")
                    .arg(tablo, anahtar),
                {{QStringLiteral("N"), no}, {QStringLiteral("C"), QLatin1String(cari)},
                 {QStringLiteral("T"), QString::fromUtf8(tip)}, {QStringLiteral("NET"), net(satirlar) + netFark},
                 {QStringLiteral("D"), QDateTime(gun, saat)}, {QStringLiteral("F"), QStringLiteral("F-%1").arg(no)}});
        // Line numbers start at 1 because the counter is incremented before use.
        int sira = 0;
        for (const Satir& s : satirlar)
            db.exec(QStringLiteral("INSERT INTO %1AYR (%2, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, KDV, GER_TUT, ISK_TUT) "
                                   "VALUES (:N, :S, :T, :SN, :K, 20, :G, :I)")
                        .arg(tablo, anahtar),
                    {{QStringLiteral("N"), no}, {QStringLiteral("S"), ++sira},
                     {QStringLiteral("T"), QString(QLatin1Char(s.tur))},
                     {QStringLiteral("SN"), s.tur == 'P' ? QVariant(stokNo(s)) : QVariant(QMetaType(QMetaType::Double))},
                     {QStringLiteral("K"), QLatin1String(s.kod)}, {QStringLiteral("G"), s.ger},
                     {QStringLiteral("I"), s.isk}});
    }
    // Work-order invoices go into SERFAT and SERFATDT under SATIS_NO. Part and labour lines alike
    // store their code in PI_KOD and no stock number; `tur` is FAT_TUR (for example 'I' or 'G')
    // and the document number is "IE-<no>".
    void isEmri(double no, const char* tur, const char* cari, const QList<Satir>& satirlar, QTime saat = QTime(11, 0))
    {
        db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, NET_TUTAR, TARIH, FAT_NO, FAT_TUR, ENT_KOD) "
                               "VALUES (:N, :C, :NET, :T, :F, :TUR, 0)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("C"), QLatin1String(cari)},
                 {QStringLiteral("NET"), net(satirlar)}, {QStringLiteral("T"), QDateTime(TopluGun, saat)},
                 {QStringLiteral("F"), QStringLiteral("IE-%1").arg(no)}, {QStringLiteral("TUR"), QLatin1String(tur)}});
        int sira = 0;
        for (const Satir& s : satirlar)
            db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT, ISK_TUT) "
                                   "VALUES (:N, :S, :T, :K, 20, :G, :I)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("S"), ++sira},
                     {QStringLiteral("T"), QString(QLatin1Char(s.tur))}, {QStringLiteral("K"), QLatin1String(s.kod)},
                     {QStringLiteral("G"), s.ger}, {QStringLiteral("I"), s.isk}});
    }

    // A vehicle model with every account, a car of it, and a vehicle invoice of the day.
    void aracHazirla()
    {
        // Model M1 names an account for every posting a vehicle invoice makes, including ÖTV on
        // purchase (770.01) and on sale (360.01); chassis SASE1 belongs to M1.
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, MUH_A, MUH_S, MUH_ISK_S, "
                                 "MUH_IADE_A, MUH_IADE_S, MUH_OTV_A, MUH_OTV_S, MUH_KDV_A) VALUES ('M1', 'Sedan', 'MRK', "
                                 "'MDL', '-', '153.01', '600.01', '610.01', '621.01', '610.02', '770.01', '360.01', 'K1')"));
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('SASE1', 'M1', 2026)"));
        // The scrap-discount account for sales comes from PARAFAT rather than from the model; the
        // sale case with `indir` 5000 posts it as 653.01 B 5000.
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_OTVIND='653.01'"));
    }

    // The table name selects the customer: C001 for ASATIS, T001 for AALIS. Only a sale gets an
    // OTV_INDIR column; for a purchase the `:IND` binding is still passed without a matching
    // placeholder. `isk` is stored in INR_YUZD and the document number is "A-<no>".
    void aracFaturasi(const char* tablo, double no, const char* tip, double net, double kdv, double otv,
                      double indir = 0, double isk = 0)
    {
        const bool satis = QLatin1String(tablo) == QLatin1String("ASATIS");
        db.exec(QStringLiteral("INSERT INTO %1 (%2, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, NETTUT, KDVTUT, OTV_TUTARI, "
                                 "INR_YUZD, MASRAF%3) VALUES (:N, :T, :C, :D, :F, 'SASE1', :NET, :KDV, :OTV, :ISK, 20%4)")
                      .arg(QLatin1String(tablo), satis ? QStringLiteral("SATIS_NO") : QStringLiteral("ALIS_NO"),
                           satis ? QStringLiteral(", OTV_INDIR") : QString(), satis ? QStringLiteral(", :IND") : QString()),
                  {{QStringLiteral("N"), no}, {QStringLiteral("T"), QLatin1String(tip)},
                   {QStringLiteral("C"), satis ? QStringLiteral("C001") : QStringLiteral("T001")},
                   {QStringLiteral("D"), QDateTime(TopluGun, QTime(9, 30))}, {QStringLiteral("F"), QStringLiteral("A-%1").arg(no)},
                   {QStringLiteral("NET"), net}, {QStringLiteral("KDV"), kdv}, {QStringLiteral("OTV"), otv},
                   {QStringLiteral("ISK"), isk}, {QStringLiteral("IND"), indir}});
    }

    // `c1`, `c2` and `c3` correspond to the window's boxes 1–3. With `on`, both the session's
    // database and the connection passed to the run are `on`, so the run works wholly on its own
    // connection while the test's `db` may hold a transaction or be read by the checks.
    TopluMuhSonucu calistir(QList<TopluSinif> siniflar, bool c1 = false, bool c2 = false, bool c3 = false,
                            const TopluMuhIzleyici& iz = {}, const Db* on = nullptr)
    {
        TopluMuhSecenekleri s;
        s.gun = TopluGun;
        s.siniflar = std::move(siniflar);
        s.birlestir = c1;
        s.yalnizKdv = c2;
        s.faturaBazinda = c3;
        SessionContext c = muhasebeci();
        if (on)
            c.Database1 = *on;
        return TopluMuhasebelestir(c, on ? *on : db, s, iz);
    }
    // Returns 0 for an unposted document through COALESCE. The key column is ALIS_NO only for
    // "ALIS"; every other table given here is looked up by SATIS_NO.
    double fisNoOf(const QString& tablo, double no) const
    {
        return deger(QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM %1 WHERE %2=:N")
                         .arg(tablo, tablo == QLatin1String("ALIS") ? QStringLiteral("ALIS_NO") : QStringLiteral("SATIS_NO")),
                     {{QStringLiteral("N"), no}});
    }
    int fisSayisi() const { return say(QStringLiteral("SELECT COUNT(*) FROM FIS")); }

    // One invoice a case, posted alone by its class under the case's ISK_DUS.
    struct FaturaDurumu {
        const char* ad;
        const char* tablo;
        const char* tip;
        const char* iskDus;
        QList<Satir> satirlar;
        QStringList beklenen; // its voucher's lines, with their texts when `metinle`
        double netFark = 0;   // a negative labour row's VAT is not posted: the header carries it
    };
    // Each case sets ISK_DUS, adds one invoice numbered after the previous case's, and runs only
    // that invoice's class. Earlier invoices are already marked, so each run takes just the new
    // one and yields exactly one voucher.
    void faturalariDene(const QList<FaturaDurumu>& cases, double no, bool metinle)
    {
        for (const FaturaDurumu& c : cases) {
            // ISK_DUS is read by the run, so it is set before the run. From the cases: under 'D'
            // the discount is netted into the line, and under 'H' it is posted on a line of its
            // own.
            db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS=:I"), {{QStringLiteral("I"), QLatin1String(c.iskDus)}});
            ++no;
            const bool alis = QLatin1String(c.tablo) == QLatin1String("ALIS");
            fatura(QLatin1String(c.tablo), no, c.tip, alis ? "T001" : "C001", c.satirlar, QTime(10, 0), TopluGun, c.netFark);
            const TopluMuhSonucu r = calistir({alis ? TopluSinif::Alis : TopluSinif::Satis});
            ASSERT_EQ(r.siniflar.size(), 1) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(r.hatalar.isEmpty()) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
            // `metinle` chooses whether the comparison includes each line's text (`metinli`) or
            // only the code, side and amount (`satirlar`).
            EXPECT_EQ(metinle ? metinli(r.siniflar[0].fisNo) : satirlar(r.siniflar[0].fisNo), c.beklenen) << c.ad;
            // The invoice must carry the very voucher the run reported, which shows the mark is
            // written together with the voucher.
            EXPECT_EQ(fisNoOf(QLatin1String(c.tablo), no), r.siniflar[0].fisNo) << c.ad;
        }
    }

    // The day's two sales, the second to an account without its code, and a
    // work order; the window set to the day with both classes ticked.
    void ikiSatisVeIsEmri(TFormTekMuh& f)
    {
        // Customer C003 has no account code, so the second sale is reported and skipped while the
        // first sale and the work order post. The boxes start unticked, so each click ticks one.
        fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
        fatura(QStringLiteral("SATIS"), 2, "F", "C003", {{'P', "P1", 100}});
        isEmri(3, "I", "C001", {{'P', "P1", 100}});
        f.DateEdit1->setDate(TopluGun);
        f.CheckBoxSatis->click();
        f.CheckBoxIsEmri->click();
    }
};

// Of five purchases only 1001 and 1003 post: 1002's supplier lacks a code, 1004 falls on the next
// day, and 1005 is of type "İ", which the run leaves out.
TEST_F(TopluMuhTest, ThreePurchasesOneWithoutSupplierCodeGiveOneVoucherOfTwo)
{
    fatura(QStringLiteral("ALIS"), 1001, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("ALIS"), 1002, "F", "C003", {{'P', "P1", 50}});
    // Stamped 23:59:59.500, half a second before midnight, to show that the day's upper bound
    // includes the last fraction of a second.
    fatura(QStringLiteral("ALIS"), 1003, "R", "T001", {{'I', "L1", 10}}, QTime(23, 59, 59, 500));
    fatura(QStringLiteral("ALIS"), 1004, "F", "T001", {{'P', "P1", 7}}, QTime(0, 0), TopluGun.addDays(1));
    fatura(QStringLiteral("ALIS"), 1005, "İ", "T001", {{'P', "P1", 9}});
    const TopluMuhSonucu r = calistir({TopluSinif::Alis});
    ASSERT_EQ(r.siniflar.size(), 1);
    const double f = r.siniflar[0].fisNo;
    ASSERT_GT(f, 0);
    EXPECT_EQ(r.siniflar[0].belgeSayisi, 2);
    // The document number is written with thousands grouping, so 1002 appears as "1.002".
    EXPECT_EQ(r.hatalar, QStringList{QStringLiteral("1.002.Nolu Alışta C003 M.Kodu Eksik ya da Hatalı")});
    // The last second of the day is in it; the next day and the dispatch note are not.
    EXPECT_EQ(fisNoOf(QStringLiteral("ALIS"), 1001), f);
    EXPECT_EQ(fisNoOf(QStringLiteral("ALIS"), 1003), f);
    for (const double no : {1002.0, 1004.0, 1005.0})
        EXPECT_EQ(fisNoOf(QStringLiteral("ALIS"), no), 0) << no;
    // One supplier line, then the stock and VAT lines, for each invoice in turn: 100 net at 20%
    // gives 120 on 320.01, and labour 10 gives 12, for a voucher total of 132 on each side.
    EXPECT_EQ(metinli(f),
              (QStringList{QStringLiteral("320.01 A 120 | T001-Tedarikçi Hesaptan Alış"),
                           QStringLiteral("153.01 B 100 | 1.001 R.Nolu F-1001 No.lu Al.Fat, T001-Tedarikçi, Stok Hrk."),
                           QStringLiteral("191.01 B 20 | 1.001 R.Nolu F-1001 No.lu Al.Fat, T001-Tedarikçi, KDV"),
                           QStringLiteral("320.01 A 12 | T001-Tedarikçi Hesaptan Alış"),
                           QStringLiteral("153.01 B 10 | 1.003 R.Nolu F-1003 No.lu Al.Fat, T001-Tedarikçi, İşçilik."),
                           QStringLiteral("191.01 B 2 | 1.003 R.Nolu F-1003 No.lu Al.Fat, T001-Tedarikçi, KDV")}));
    Query h(db, QStringLiteral("SELECT TUR, ENT_TIP, ENT_REF_NO, ACIKLAMA, BELGENO, INS_USER, BORC, ALACAK FROM FIS WHERE FISNO=:F"));
    h.bind(QStringLiteral("F"), f).exec();
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.str(QStringLiteral("TUR")), QStringLiteral("M"));
    EXPECT_EQ(h.str(QStringLiteral("ENT_TIP")), QStringLiteral("A"));
    // ENT_REF_NO is 0 because the voucher covers several documents rather than one.
    EXPECT_EQ(h.num(QStringLiteral("ENT_REF_NO")), 0);
    // The text uses the default locale's short date, so the expectation is built the same way
    // instead of being written as a fixed date.
    EXPECT_EQ(h.str(QStringLiteral("ACIKLAMA")), QLocale().toString(TopluGun, QLocale::ShortFormat) + QStringLiteral(" Tarihli Alışlar"));
    EXPECT_TRUE(h.isNull(QStringLiteral("BELGENO")));
    EXPECT_TRUE(h.isNull(QStringLiteral("INS_USER")));
    EXPECT_DOUBLE_EQ(h.num(QStringLiteral("BORC")), 132);
    EXPECT_DOUBLE_EQ(h.num(QStringLiteral("ALACAK")), 132);
}

TEST_F(TopluMuhTest, InvoiceLinesByCase)
{
    // Worked numbers for "sale, discount kept apart": P1 90/10 and L1 45/5 under 'H' give customer
    // 162 = 135 × 1.2; debits 162 + 10 + 5 = 177 match credits 100 + 18 + 50 + 9 = 177. In the
    // negative labour case the -10 line's VAT of -2 is not posted, so `netFark` 2 raises the
    // header from 108 to 110 to keep the voucher balanced.
    const QList<FaturaDurumu> cases{
        {"customer return booked as purchase", "ALIS", "A", "D", {{'P', "P1", 100}},
         {"320.01 A 120", "610.02 B 100", "391.02 B 20"}},
        {"purchase, discount kept apart", "ALIS", "F", "H", {{'P', "P1", 90, 10}},
         {"320.01 A 108", "153.02 A 10", "153.01 B 100", "191.01 B 18"}},
        {"negative labour purchase is a credit", "ALIS", "F", "D", {{'P', "P1", 100}, {'I', "L1", -10}},
         {"320.01 A 110", "153.01 B 100", "191.01 B 20", "153.01 A 10"}, 2},
        {"sale net of discount", "SATIS", "F", "D", {{'P', "P1", 90, 10}},
         {"120.01 B 108", "600.01 A 90", "391.01 A 18"}},
        {"sale, discount kept apart", "SATIS", "F", "H", {{'P', "P1", 90, 10}, {'I', "L1", 45, 5}},
         {"120.01 B 162", "610.01 B 10", "600.01 A 100", "391.01 A 18", "610.01 B 5", "600.01 A 50", "391.01 A 9"}},
        {"return to a supplier booked as sale", "SATIS", "E", "D", {{'P', "P2", 50}},
         {"120.01 B 60", "621.01 A 50", "191.02 A 10"}},
    };
    // Case i is numbered 2000 + i, since `faturalariDene` increments before inserting.
    faturalariDene(cases, 2000, false);
}

TEST_F(TopluMuhTest, FaultsSkipOnlyTheirDocument)
{
    // `bozuk` and `onar` are SQL run before and after the case; an empty string skips them.
    // `belge` inserts the faulty document, and `hatalar` lists the exact fault lines expected in
    // order.
    struct Case {
        const char* ad;
        QString bozuk;  // what the clerk left wrong on the cards
        QString onar;   // puts it back for the next case
        std::function<void()> belge;
        TopluSinif sinif;
        QStringList hatalar;
    };
    // The faulty documents are numbered from 3001 to 3008, so the FISAYR check for ENT_REF_NO
    // between 3000 and 4000 finds any line that one of them might have left behind.
    const QList<Case> cases{
        {"sale discount account missing on labour", QStringLiteral("UPDATE FRT SET MUH_ISK_S=NULL"),
         QStringLiteral("UPDATE FRT SET MUH_ISK_S='610.01' WHERE MODEL_KODU='B'"),
         [this] {
             // Runs after the loop has set ISK_DUS to 'D', so this case alone works under 'H',
             // which is where a separate discount account becomes necessary.
             db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS='H'"));
             fatura(QStringLiteral("SATIS"), 3001, "F", "C001", {{'I', "L1", 45, 5}});
         },
         TopluSinif::Satis, {QStringLiteral("3.001.Nolu Satışta L1 Satış İsk. M.Kodu Eksik ya da Hatalı")}},
        {"sale account not in the chart", QStringLiteral("UPDATE STOK SET MUH_S='699.99' WHERE STOK_NO=2"),
         QStringLiteral("UPDATE STOK SET MUH_S='600.02' WHERE STOK_NO=2"),
         [this] { fatura(QStringLiteral("SATIS"), 3002, "F", "C001", {{'P', "P2", 10}}); },
         TopluSinif::Satis, {QStringLiteral("3.002.Nolu Satışta P2 Satış M.Kodu Eksik ya da Hatalı")}},
        {"lines of one card under two codes name the smallest", QStringLiteral("UPDATE STOK SET MUH_S='699.99' WHERE STOK_NO=2"),
         QStringLiteral("UPDATE STOK SET MUH_S='600.02' WHERE STOK_NO=2"),
         [this] { fatura(QStringLiteral("SATIS"), 3008, "F", "C001", {{'P', "P9", 10}, {'P', "P2", 10}}); },
         TopluSinif::Satis, {QStringLiteral("3.008.Nolu Satışta P2 Satış M.Kodu Eksik ya da Hatalı")}},
        {"warranty invoice without warranty accounts", QString(), QString(),
         [this] { isEmri(3003, "G", "C001", {{'P', "P2", 10}}); }, TopluSinif::IsEmri,
         {QStringLiteral("3.003.Nolu İ.E.de P2 Garanti M.Kodu Eksik ya da Hatalı"),
          QStringLiteral("3.003.Nolu İ.E.de P2 Garanti İsk. M.Kodu Eksik ya da Hatalı")}},
        {"work order discount account required under D too", QString(), QString(),
         [this] { isEmri(3004, "I", "C001", {{'P', "P2", 10}}); }, TopluSinif::IsEmri,
         {QStringLiteral("3.004.Nolu İ.E.de P2 İ.E. İsk. M.Kodu Eksik ya da Hatalı")}},
        {"a document whose own lines do not balance", QString(), QString(),
         [this] {
             // A header 5 above its lines (17 against 12) makes the document's own debit and
             // credit differ, which the run reports instead of posting.
             fatura(QStringLiteral("SATIS"), 3005, "F", "C001", {{'P', "P1", 10}}, QTime(10, 0), TopluGun, 5);
         },
         TopluSinif::Satis, {QStringLiteral("3.005.Nolu Satışta Borç-Alacak Tutarı Birbirine Eşit Değil")}},
        {"a VAT rate without a row in the card's set", QString(), QString(),
         [this] {
             fatura(QStringLiteral("SATIS"), 3007, "F", "C001", {{'P', "P1", 10}});
             // The rate is changed after insertion to 10, which has no row in K1, so the line's
             // VAT account cannot be found.
             db.exec(QStringLiteral("UPDATE SATISAYR SET KDV=10 WHERE SATIS_NO=3007"));
         },
         TopluSinif::Satis, {QStringLiteral("3.007.Nolu Satışta P1 Satış KDV M.Kodu Eksik ya da Hatalı")}},
        {"the return VAT account the lines use", QStringLiteral("UPDATE MUHKDVAYR SET MUH_KDV_S_IADE=NULL"),
         QStringLiteral("UPDATE MUHKDVAYR SET MUH_KDV_S_IADE='391.02'"),
         [this] { fatura(QStringLiteral("ALIS"), 3006, "A", "T001", {{'P', "P1", 10}}); },
         TopluSinif::Alis, {QStringLiteral("3.006.Nolu Alışta P1 M.Kodu Eksik ya da Hatalı")}},
    };
    // Good invoices are numbered from 9001 upward, outside the 3000–4000 range used by the faulty
    // ones.
    double iyi = 9000;
    // Each case checks that exactly one document posts and that the fault lines match exactly, so
    // a fault stops only its own document and not the rest of the class.
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS='D'"));
        if (!c.bozuk.isEmpty())
            db.exec(c.bozuk);
        c.belge();
        // One good invoice of the class beside it still posts.
        if (c.sinif == TopluSinif::IsEmri)
            isEmri(++iyi, "I", "C002", {{'P', "P1", 10}});
        else
            fatura(QLatin1String(c.sinif == TopluSinif::Alis ? "ALIS" : "SATIS"), ++iyi, "F",
                   c.sinif == TopluSinif::Alis ? "T001" : "C002", {{'P', "P1", 10}});
        const TopluMuhSonucu r = calistir({c.sinif});
        EXPECT_EQ(r.hatalar, c.hatalar) << c.ad;
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad;
        EXPECT_EQ(r.siniflar[0].belgeSayisi, 1) << c.ad;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE ENT_REF_NO>3000 AND ENT_REF_NO<4000")), 0)
            << c.ad;
        // Repairs the card after the run, so the next case starts from correct cards.
        if (!c.onar.isEmpty())
            db.exec(c.onar);
        // The faulty document waits for a later run; take it away for the next case.
        for (const char* t : {"SATISAYR", "ALISAYR", "SERFATDT"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2>3000 AND %2<4000")
                        .arg(QLatin1String(t), QLatin1String(t) == QLatin1String("ALISAYR") ? QStringLiteral("ALIS_NO") : QStringLiteral("SATIS_NO")));
        // Lines are deleted before headers. Unposted faulty documents would otherwise be taken
        // again by the next case's run and add fault lines to it.
        for (const char* t : {"SATIS", "ALIS", "SERFAT"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2>3000 AND %2<4000")
                        .arg(QLatin1String(t), QLatin1String(t) == QLatin1String("ALIS") ? QStringLiteral("ALIS_NO") : QStringLiteral("SATIS_NO")));
    }
}

TEST_F(TopluMuhTest, InvoiceLineTextsByCase)
{
    const QList<FaturaDurumu> cases{
        {"purchase return of goods", "ALIS", "A", "D", {{'P', "P1", 100}},
         {"320.01 A 120 | T001-Tedarikçi Hesaptan Alış",
          "610.02 B 100 | 4.001 R.Nolu F-4001 No.lu Al.Fat, T001-Tedarikçi, Stok Hrk.-S.İade-",
          "391.02 B 20 | 4.001 R.Nolu F-4001 No.lu Al.Fat, T001-Tedarikçi, KDV -S.İade-"}},
        {"purchase with the discount apart", "ALIS", "F", "H", {{'P', "P1", 90, 10}},
         {"320.01 A 108 | T001-Tedarikçi Hesaptan Alış",
          "153.02 A 10 | 4.002 R.Nolu F-4002 No.lu Al.Fat, T001-Tedarikçiın Stok Hrk.İsk.su",
          "153.01 B 100 | 4.002 R.Nolu F-4002 No.lu Al.Fat, T001-Tedarikçiın Stok Hrk.",
          "191.01 B 18 | 4.002 R.Nolu F-4002 No.lu Al.Fat, T001-Tedarikçi, KDV"}},
        {"sale of goods and labour", "SATIS", "F", "D", {{'P', "P1", 100}, {'I', "L1", 50}},
         {"120.01 B 180 | F-4003 Ft.Nolu Satış, C001-Müşteri C001",
          "600.01 A 100 | F-4003 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 20 | F-4003 No.lu Sat.Fat., C001-Müşteri C001, KDV",
          "600.01 A 50 | F-4003 No.lu Sat.Fat., C001-Müşteri C001, İşçilik.",
          "391.01 A 10 | F-4003 No.lu Sat.Fat., C001-Müşteri C001, KDV"}},
        {"sale with the discount apart", "SATIS", "F", "H", {{'P', "P1", 90, 10}, {'I', "L1", 45, 5}},
         {"120.01 B 162 | F-4004 Ft.Nolu Satış, C001-Müşteri C001",
          "610.01 B 10 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, Stok İsk.su",
          "600.01 A 100 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 18 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, KDV",
          "610.01 B 5 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, İşçilik İsk.su",
          "600.01 A 50 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, İşçilik.",
          "391.01 A 9 | F-4004 No.lu Sat.Fat., C001-Müşteri C001, KDV"}},
        {"return to a supplier", "SATIS", "A", "D", {{'P', "P2", 50}},
         {"120.01 B 60 | F-4005 Ft.Nolu Satış, C001-Müşteri C001",
          "621.01 A 50 | F-4005 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.-A.İade-",
          "191.02 A 10 | F-4005 No.lu Sat.Fat., C001-Müşteri C001, KDV -A.İade-"}},
    };
    // Numbered 4001–4005, which the expected texts quote in "F-400n" and "4.00n".
    faturalariDene(cases, 4000, true);
}

// "Entegre Etme İşaretlileri Entegre Et": the invoices flagged not to be
// transferred are taken instead of the others, and their vouchers carry the
// cost centre "1" on the header and every line; other classes ignore it.
TEST_F(TopluMuhTest, TheTransferFlagBoxTakesTheFlaggedInvoicesOnly)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 2, "F", "C001", {{'P', "P1", 50}});
    // ENT_KOD 1 flags sale 2 as not to be transferred; the "Entegre Etme İşaretlileri Entegre Et"
    // box selects exactly the flagged invoices.
    db.exec(QStringLiteral("UPDATE SATIS SET ENT_KOD=1 WHERE SATIS_NO=2"));
    TFormTekMuh f(ctx);
    f.show();
    f.DateEdit1->setDate(TopluGun);
    // A space key press toggles the box the same way a user would, so the window's own handling of
    // the click runs.
    QTest::keyClick(f.CheckBoxSatis, Qt::Key_Space);
    QTest::keyClick(f.cbEntegreEtmeleriEntegreEt, Qt::Key_Space);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    // Waits for the run the button started to finish before the checks read the database.
    f.bekle();
    EXPECT_TRUE(f.CheckBoxSatis->isChecked());
    EXPECT_TRUE(f.cbEntegreEtmeleriEntegreEt->isChecked());
    EXPECT_EQ(fisNoOf(QStringLiteral("SATIS"), 1), 0);
    const double fis = fisNoOf(QStringLiteral("SATIS"), 2);
    ASSERT_GT(fis, 0);
    // The header carries cost centre "1", and the check on FISAYR that follows finds no line
    // without it.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND MASRAFM_KOD='1'"), {{QStringLiteral("F"), fis}}), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F AND (MASRAFM_KOD IS NULL OR MASRAFM_KOD<>'1')"),
                  {{QStringLiteral("F"), fis}}),
              0);
    // Unticked, the run takes the unflagged invoice, without a cost centre.
    QTest::keyClick(f.cbEntegreEtmeleriEntegreEt, Qt::Key_Space);
    // A second run with the box unticked takes sale 1; sale 2 is already marked, so it is not
    // taken again.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    f.bekle();
    const double ikinci = fisNoOf(QStringLiteral("SATIS"), 1);
    ASSERT_GT(ikinci, 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F AND MASRAFM_KOD IS NOT NULL"),
                  {{QStringLiteral("F"), ikinci}}),
              0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND MASRAFM_KOD IS NULL"), {{QStringLiteral("F"), ikinci}}), 1);
}

TEST_F(TopluMuhTest, WorkOrderInvoiceLinesAndTexts)
{
    struct Case {
        const char* ad;
        const char* tur;
        const char* iskDus;
        QList<Satir> satirlar;
        QStringList beklenen;
    };
    // Worked check for the warranty case: under 'H', P1 90/10 goes to the warranty accounts
    // 601.01/611.01; debits 168 + 10 = 178 equal credits 100 + 18 + 50 + 10 = 178.
    const QList<Case> cases{
        {"invoice net of discount", "I", "D", {{'P', "P1", 90, 10}, {'I', "L1", 50}},
         {"120.01 B 168 | IE-5001 No.lu Sat.Fat., C001-Müşteri C001",
          "600.01 A 90 | IE-5001 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 18 | IE-5001 No.lu Sat.Fat., C001-Müşteri C001, KDV",
          "600.01 A 50 | IE-5001 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 10 | IE-5001 No.lu Sat.Fat., C001-Müşteri C001, KDV"}},
        {"invoice with the discount apart", "I", "H", {{'P', "P1", 90, 10}},
         {"120.01 B 108 | IE-5002 No.lu Sat.Fat., C001-Müşteri C001",
          "610.01 B 10 | IE-5002 No.lu Sat.Fat., C001-Müşteri C001, Stok İsk.su",
          "600.01 A 100 | IE-5002 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 18 | IE-5002 No.lu Sat.Fat., C001-Müşteri C001, KDV"}},
        {"warranty invoice to the warranty accounts", "G", "H", {{'P', "P1", 90, 10}, {'I', "L1", 50}},
         {"120.01 B 168 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001",
          "611.01 B 10 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001, Stok İsk.su",
          "601.01 A 100 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 18 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001, KDV",
          "601.01 A 50 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001, Stok Hrk.",
          "391.01 A 10 | IE-5003 No.lu Sat.Fat., C001-Müşteri C001, KDV"}},
    };
    // Numbered 5001 upward, matching the "IE-500n" texts in the cases.
    double no = 5000;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS=:I"), {{QStringLiteral("I"), QLatin1String(c.iskDus)}});
        isEmri(++no, c.tur, "C001", c.satirlar);
        const TopluMuhSonucu r = calistir({TopluSinif::IsEmri});
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(metinli(r.siniflar[0].fisNo), c.beklenen) << c.ad;
        // A work-order voucher is of kind 'I' and type 'M'.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND ENT_TIP='I' AND TUR='M'"),
                      {{QStringLiteral("F"), r.siniflar[0].fisNo}}),
                  1)
            << c.ad;
    }
}

TEST_F(TopluMuhTest, MergeOptions)
{
    struct Case {
        const char* ad;
        bool c1, c2, c3;
        QStringList beklenen;
    };
    // Two sales of 120 and 60. Box 1 joins equal account and side across invoices (180/150/30).
    // Adding box 3 keeps the invoices apart, which gives the unmerged lines, because each invoice
    // already has one line per account. Box 2 alone joins only the VAT lines, into one 391.01 A 30
    // placed where the first VAT line stood.
    const QList<Case> cases{
        {"no merge", false, false, false,
         {"120.01 B 120", "600.01 A 100", "391.01 A 20", "120.01 B 60", "600.01 A 50", "391.01 A 10"}},
        {"same account and side", true, false, false, {"120.01 B 180", "600.01 A 150", "391.01 A 30"}},
        {"per invoice", true, false, true,
         {"120.01 B 120", "600.01 A 100", "391.01 A 20", "120.01 B 60", "600.01 A 50", "391.01 A 10"}},
        {"only VAT", false, true, false, {"120.01 B 120", "600.01 A 100", "391.01 A 30", "120.01 B 60", "600.01 A 50"}},
    };
    for (const Case& c : cases) {
        // Clears vouchers, invoices and their lines, so every case starts from sales 1 and 2
        // unposted.
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        db.exec(QStringLiteral("DELETE FROM SATISAYR"));
        db.exec(QStringLiteral("DELETE FROM SATIS"));
        fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
        fatura(QStringLiteral("SATIS"), 2, "F", "C001", {{'P', "P1", 50}});
        const TopluMuhSonucu r = calistir({TopluSinif::Satis}, c.c1, c.c2, c.c3);
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad;
        EXPECT_EQ(satirlar(r.siniflar[0].fisNo), c.beklenen) << c.ad;
    }
}

// The day's bulk run refuses a user without the full accounting right
// itself, whatever window starts it.
TEST_F(TopluMuhTest, ABulkRunRefusesAUserWithoutTheAccountingRight)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    TopluMuhSecenekleri s;
    s.gun = TopluGun;
    s.siniflar = {TopluSinif::Satis};
    // Runs the direct call once for each of the letters H, O, N, D and empty in `diger10`. The run
    // by `muhasebeci` afterwards still finds the sale to post, which shows that none of those
    // calls posted it.
    tornaly::test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger10, {"H", "O", "N", "D", ""},
                                              [&] { TopluMuhasebelestir(ctx, db, s); });
    ASSERT_EQ(calistir({TopluSinif::Satis}).siniflar.size(), 1);
}

TEST_F(TopluMuhTest, ASecondRunPostsNothingNew)
{
    // A sale and a work order post in the first run; the second run must find nothing left and
    // change no voucher or line count.
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    isEmri(2, "I", "C001", {{'P', "P1", 100}});
    const auto ilk = calistir({TopluSinif::Satis, TopluSinif::IsEmri});
    EXPECT_EQ(ilk.siniflar.size(), 2);
    const int fisler = fisSayisi(), satir = say(QStringLiteral("SELECT COUNT(*) FROM FISAYR"));
    const auto ikinci = calistir({TopluSinif::Satis, TopluSinif::IsEmri});
    EXPECT_TRUE(ikinci.siniflar.isEmpty());
    EXPECT_EQ(fisSayisi(), fisler);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR")), satir);
    // A document added later goes into a voucher of its own.
    fatura(QStringLiteral("SATIS"), 3, "F", "C001", {{'P', "P1", 10}});
    // The third invoice is the only unmarked document, so it gets a voucher holding one document.
    const auto ucuncu = calistir({TopluSinif::Satis, TopluSinif::IsEmri});
    ASSERT_EQ(ucuncu.siniflar.size(), 1);
    EXPECT_EQ(ucuncu.siniflar[0].belgeSayisi, 1);
}

TEST_F(TopluMuhTest, CancelDropsTheClassBeingBuiltAndKeepsEarlierOnes)
{
    // Two purchases, two sales, two work orders: documents are asked about in this order.
    fatura(QStringLiteral("ALIS"), 1, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("ALIS"), 2, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 3, "F", "C001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 4, "F", "C001", {{'P', "P1", 100}});
    isEmri(5, "I", "C001", {{'P', "P1", 100}});
    isEmri(6, "I", "C001", {{'P', "P1", 100}});
    struct Case {
        int iptalOncesi; // documents let through before the cancel
        int alis, satis, isEmri; // documents posted per class afterwards
    };
    // `iptalOncesi` documents pass before the cancel. At 2, both purchases pass and the third
    // question, on sale 3, cancels: the purchases stay posted and the sales class is dropped
    // whole. At 99 no question cancels, since only six documents are asked about.
    const QList<Case> cases{{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 2, 0, 0}, {3, 2, 0, 0}, {5, 2, 2, 0}, {99, 2, 2, 2}};
    for (const Case& c : cases) {
        // Resets marks and vouchers, so every case starts with all six documents unposted.
        for (const char* t : {"ALIS", "SATIS", "SERFAT"})
            db.exec(QStringLiteral("UPDATE %1 SET FIS_NO=NULL").arg(QLatin1String(t)));
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        int sorulan = 0;
        TopluMuhIzleyici iz;
        // Returns false for the first `iptalOncesi` questions and true from then on.
        iz.iptalMi = [&] { return sorulan++ >= c.iptalOncesi; };
        const auto r = calistir({TopluSinif::Alis, TopluSinif::Satis, TopluSinif::IsEmri}, false, false, false, iz);
        // The run reports a cancel whenever it was stopped before all six documents had been asked
        // about.
        EXPECT_EQ(r.iptal, c.iptalOncesi < 6) << c.iptalOncesi;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE FIS_NO IS NOT NULL")), c.alis) << c.iptalOncesi;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE FIS_NO IS NOT NULL")), c.satis) << c.iptalOncesi;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE FIS_NO IS NOT NULL")), c.isEmri) << c.iptalOncesi;
        // No voucher without its documents, none half-written.
        EXPECT_EQ(fisSayisi(), (c.alis > 0) + (c.satis > 0) + (c.isEmri > 0)) << c.iptalOncesi;
        // Every document here writes three lines (party, stock and VAT), so the line count is
        // three times the documents posted.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR")), 3 * (c.alis + c.satis + c.isEmri)) << c.iptalOncesi;
    }
}

// "İptal" stops a class waiting on documents another workstation holds: the
// retry asks first, and the run ends without writing the class.
TEST_F(TopluMuhTest, CancelStopsTheRetriesOfABusyClass)
{
    fatura(QStringLiteral("ALIS"), 1, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("ALIS"), 2, "F", "T001", {{'P', "P1", 100}});
    // A second connection for the run, so the test's own `db` can hold the purchases in an open
    // transaction.
    const Db own = database->open(QStringLiteral("kosu"));
    int sorulan = 0;
    TopluMuhIzleyici iz;
    // Always true, so the very first question cancels; the count then shows how many times the run
    // asked.
    iz.iptalMi = [&] { return ++sorulan > 0; }; // pressed while the class waits
    TopluMuhSonucu r;
    {
        // Another workstation holds the purchases (on SQLite the whole database).
        Transaction tx(db);
        // The open transaction now holds a write, which keeps the run's connection waiting on the
        // purchases.
        ASSERT_EQ(db.exec(QStringLiteral("UPDATE ALIS SET FIS_NO=NULL")), 2);
        r = calistir({TopluSinif::Alis}, false, false, false, iz, &own);
    }
    EXPECT_TRUE(r.iptal);
    // Exactly one question: the run asks before retrying, and stops on the answer.
    EXPECT_EQ(sorulan, 1);
    EXPECT_TRUE(r.siniflar.isEmpty());
    EXPECT_EQ(fisSayisi(), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE FIS_NO IS NOT NULL")), 0);
    // Once free, the next run posts the class.
    EXPECT_EQ(calistir({TopluSinif::Alis}).siniflar.size(), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE FIS_NO IS NOT NULL")), 2);
}

TEST_F(TopluMuhTest, AProgramStoppedDuringTheRunLeavesWholeClassesAndTheNextRunPostsTheRest)
{
    fatura(QStringLiteral("ALIS"), 1, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("ALIS"), 2, "F", "T001", {{'P', "P2", 40}});
    fatura(QStringLiteral("SATIS"), 3, "F", "C001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 4, "F", "C002", {{'P', "P1", 60}});
    isEmri(5, "I", "C001", {{'P', "P1", 100}});
    isEmri(6, "I", "C001", {{'P', "P1", 30}, {'I', "L1", 3}});
    const QList<TopluSinif> siniflar{TopluSinif::Alis, TopluSinif::Satis, TopluSinif::IsEmri};
    const QStringList tablolar{QStringLiteral("ALIS"), QStringLiteral("SATIS"), QStringLiteral("SERFAT")};
    struct Case {
        const char* ne;
        TopluSinif sinif; // where the program stops
        bool yazilmis;    // after the class's voucher and marks are written, before its commit
        int bitmis;       // classes committed before it
    };
    // `yazilmis` false stops inside the class's reading (the progress callback), and true stops
    // after its voucher and marks are written but before the commit. `bitmis` is how many classes
    // committed before the stop.
    const QList<Case> cases{
        {"in the first class's reading", TopluSinif::Alis, false, 0},
        {"with the first class written", TopluSinif::Alis, true, 0},
        {"in the second class's reading", TopluSinif::Satis, false, 1},
        {"with the second class written", TopluSinif::Satis, true, 1},
        {"with the last class written", TopluSinif::IsEmri, true, 2},
    };
    for (const Case& c : cases) {
        // Every case starts with all six documents unposted and no vouchers.
        for (const QString& t : tablolar)
            db.exec(QStringLiteral("UPDATE %1 SET FIS_NO=NULL").arg(t));
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        // The run takes place inside `RunInChild` with a connection opened there; ending it by
        // `_exit(9)` at the chosen point stands for the program being stopped, and the test
        // expects the Crashed outcome.
        const tornaly::test::ChildResult r = tornaly::test::RunInChild([&] {
            const Db own = database->open(QStringLiteral("kosu"));
            TopluMuhIzleyici iz;
            // Stops on the chosen class's first progress report, while it is still reading.
            iz.ilerleme = [&](TopluSinif s, int, int) {
                if (!c.yazilmis && s == c.sinif)
                    ::_exit(9);
            };
            // Stops right after the chosen class is written, so its uncommitted voucher and marks
            // must disappear.
            iz.yazildi = [&](TopluSinif s) {
                if (c.yazilmis && s == c.sinif)
                    ::_exit(9);
            };
            calistir(siniflar, false, false, false, iz, &own);
            return QStringLiteral("the run ended");
        });
        ASSERT_EQ(r.outcome, tornaly::test::ChildResult::Crashed) << c.ne << ": " << tornaly::test::Describe(r).toStdString();
        // The classes that committed are whole: every document marked with
        // its class's voucher, three lines each; nothing of the others.
        for (int i = 0; i < tablolar.size(); ++i) {
            const QString& t = tablolar[i];
            const int isaretli = say(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FIS_NO IS NOT NULL").arg(t));
            EXPECT_EQ(isaretli, i < c.bitmis ? 2 : 0) << c.ne << " " << t.toStdString();
            // One distinct FIS_NO for a committed class shows that both of its documents share its
            // voucher; no FIS_NO at all means nothing of that class survived.
            EXPECT_EQ(say(QStringLiteral("SELECT COUNT(DISTINCT FIS_NO) FROM %1").arg(t)), i < c.bitmis ? 1 : 0)
                << c.ne << " " << t.toStdString();
        }
        EXPECT_EQ(fisSayisi(), c.bitmis) << c.ne;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR A WHERE NOT EXISTS (SELECT 1 FROM FIS F WHERE "
                                     "F.FISNO=A.FISNO)")),
                  0)
            << c.ne;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM (SELECT FISNO FROM FISAYR GROUP BY FISNO "
                                     "HAVING ABS(SUM(BORC)-SUM(ALACAK))>0.001) X")),
                  0)
            << c.ne;
        // The next run posts the rest, each class once; on SQLite its classes
        // commit without a sync each, and it leaves the connection syncing
        // every commit again.
        QList<int> senkron;
        TopluMuhIzleyici iz;
        // Samples the run's synchronous setting as each class is written. The expected 1 is
        // SQLite's NORMAL; the 2 read after the run is FULL.
        iz.yazildi = [&](TopluSinif) {
            if (db.backend() == Backend::SQLite)
                senkron << say(QStringLiteral("PRAGMA synchronous"));
        };
        const auto sonraki = calistir(siniflar, false, false, false, iz);
        if (db.backend() == Backend::SQLite) {
            // Builds a list of (3 - `bitmis`) ones, one for each class this run commits; with one
            // class already done it expects {1, 1}.
            EXPECT_EQ(senkron, QList<int>(3 - c.bitmis, 1)) << c.ne;
            EXPECT_EQ(say(QStringLiteral("PRAGMA synchronous")), 2) << c.ne;
        }
        EXPECT_EQ(sonraki.siniflar.size(), 3 - c.bitmis) << c.ne;
        for (const QString& t : tablolar)
            EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FIS_NO IS NULL").arg(t)), 0) << c.ne;
        EXPECT_EQ(fisSayisi(), 3) << c.ne;
        // Zero means the journal numbers are consecutive: for example 5, 6, 7 give 7 - 5 + 1 - 3 =
        // 0.
        EXPECT_EQ(say(QStringLiteral("SELECT MAX(YEVMIYE_NO)-MIN(YEVMIYE_NO)+1-COUNT(*) FROM FIS")), 0) << c.ne;
    }
}

TEST_F(TopluMuhTest, TheRunIsOnDiskWhenItReturnsWhateverAnotherConnectionReads)
{
    // The test watches SQLite's own files, so it runs only on that backend.
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "the server syncs each commit itself";
    fatura(QStringLiteral("ALIS"), 1, "F", "T001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 2, "F", "C001", {{'P', "P1", 60}});
    isEmri(3, "I", "C001", {{'P', "P1", 30}, {'I', "L1", 3}});
    const QList<TopluSinif> siniflar{TopluSinif::Alis, TopluSinif::Satis, TopluSinif::IsEmri};
    QString dosya;
    {
        // The first row of the database list is the main database, whose file name the reader
        // opens directly.
        Query q(db, QStringLiteral("PRAGMA database_list"));
        q.exec();
        ASSERT_TRUE(q.next());
        dosya = q.str(QStringLiteral("file"));
    }
    // Truncates the write-ahead log and reads every result row, so the checkpoint completes before
    // the case goes on.
    const auto checkpoint = [&] {
        Query q(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.exec();
        while (q.next()) {
        }
    };
    // The three reader cases: no reader; a reader begun on a log emptied by the checkpoint; and a
    // reader begun one commit into the log.
    enum class Okuyan { Yok, TamKopyadan, BirKayittan };
    struct Case {
        const char* ne;
        Okuyan okuyan;
    };
    const QList<Case> cases{
        {"with no other connection", Okuyan::Yok},
        {"with a reader begun on a log copied whole", Okuyan::TamKopyadan},
        {"with a reader begun one commit later", Okuyan::BirKayittan},
    };
    for (const Case& c : cases) {
        for (const char* t : {"ALIS", "SATIS", "SERFAT"})
            db.exec(QStringLiteral("UPDATE %1 SET FIS_NO=NULL").arg(QLatin1String(t)));
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        checkpoint();
        // A no-op update commits one frame after the checkpoint, so the reader's snapshot starts
        // partway into the log.
        if (c.okuyan == Okuyan::BirKayittan)
            db.exec(QStringLiteral("UPDATE CARI SET FIRMA_ADI=FIRMA_ADI WHERE CARI_KOD='T001'"));
        sqlite3* okuyan = nullptr;
        if (c.okuyan != Okuyan::Yok) {
            // Opened before the watch exists, so the reader uses the real file system and its own
            // file activity is not recorded.
            ASSERT_EQ(sqlite3_open_v2(dosya.toUtf8().constData(), &okuyan, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            // An open read transaction pins the reader's snapshot for the whole run; it is
            // committed only after the watch has been read.
            ASSERT_EQ(sqlite3_exec(okuyan, "BEGIN; SELECT COUNT(*) FROM FIS", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        TopluMuhSonucu r;
        QStringList yazilmamis;
        bool logaYazdi = false;
        int senkron = 0;
        {
            // The watch and `own` live in this block; `own` is declared after the watch, so it
            // closes first.
            const SyncWatch izle;
            const Db own = database->open(QStringLiteral("kosu"));
            r = calistir(siniflar, false, false, false, {}, &own);
            // What the run wrote and has not synced, while the reader still reads.
            yazilmamis = SyncWatch::unsynced();
            // The run must have gone through the log file; together with the empty unsynced list,
            // this shows the log was synced before the call returned.
            logaYazdi = SyncWatch::written("-wal");
            // The run must leave its connection at FULL (2) even though its classes commit at
            // NORMAL.
            Query q(own, QStringLiteral("PRAGMA synchronous"));
            q.exec();
            senkron = q.next() ? q.value(0).toInt() : -1;
        }
        if (okuyan) {
            EXPECT_EQ(sqlite3_exec(okuyan, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(okuyan);
        }
        EXPECT_EQ(r.siniflar.size(), 3) << c.ne;
        EXPECT_TRUE(r.hatalar.isEmpty()) << c.ne << ": " << r.hatalar.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(logaYazdi) << c.ne;
        EXPECT_EQ(yazilmamis, QStringList()) << c.ne;
        EXPECT_EQ(senkron, 2) << c.ne;
        EXPECT_EQ(fisSayisi(), 3) << c.ne;
    }
}

TEST_F(TopluMuhTest, ALockedDayWritesNothing)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    // A lock date equal to the run's day at midnight is enough to refuse the run; `kilitli` is set
    // and nothing is written.
    db.exec(QStringLiteral("UPDATE PARAMUH SET KILIT_TRH=:D"), {{QStringLiteral("D"), QDateTime(TopluGun, QTime(0, 0))}});
    const auto r = calistir({TopluSinif::Satis});
    EXPECT_TRUE(r.kilitli);
    EXPECT_EQ(fisSayisi(), 0);
    EXPECT_EQ(fisNoOf(QStringLiteral("SATIS"), 1), 0);
}

TEST_F(TopluMuhTest, ADocumentInAClassVoucherIsNotRepostedAlone)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    fatura(QStringLiteral("SATIS"), 2, "F", "C001", {{'P', "P1", 50}});
    const auto r = calistir({TopluSinif::Satis});
    ASSERT_EQ(r.siniflar.size(), 1);
    const QStringList once = satirlar(r.siniflar[0].fisNo);
    messages.clear();
    // A single posting of sale 1, which already sits in the class voucher, is refused with the
    // message, and the voucher's lines stay as they were.
    const auto tek = post(QLatin1Char('S'), 1);
    EXPECT_EQ(tek.sonuc, MuhasebeSonucu::Reddedildi);
    EXPECT_TRUE(messages.contains(QStringLiteral("İlgili Muhasebe Fişi üzerinde değişiklik yapılamaz!")));
    EXPECT_EQ(satirlar(r.siniflar[0].fisNo), once);
    EXPECT_EQ(fisNoOf(QStringLiteral("SATIS"), 1), r.siniflar[0].fisNo);
}

TEST_F(TopluMuhTest, WorkstationsPostingADayInBulkAndSinglyPostEachDocumentOnce)
{
    // Twelve sales and twelve work orders, each pair written alongside the other; the eight
    // workstations all compete for the same 24 documents.
    constexpr int kBelge = 12;
    for (int i = 1; i <= kBelge; ++i) {
        fatura(QStringLiteral("SATIS"), i, "F", "C001", {{'P', "P1", 10.0 * i}});
        isEmri(100 + i, "I", "C002", {{'P', "P1", 5.0 * i}, {'I', "L1", 3}});
    }
    // Even workstations run the bulk posting; odd ones post each document singly. Workstation 3 (k
    // % 3 == 0) posts work orders 101–112, and workstations 1, 5 and 7 post sales 1–12.
    const QStringList failures = tornaly::test::OnWorkstations(database->profile(), 8, [&](const Db& own, int k) {
        SessionContext c = muhasebeci();
        c.Database1 = own;
        if (k % 2 == 0) {
            TopluMuhSecenekleri s;
            s.gun = TopluGun;
            s.siniflar = {TopluSinif::Satis, TopluSinif::IsEmri};
            // Workstations 0 and 4 also merge lines, which lets a merged line name only the first
            // of its documents.
            s.birlestir = k % 4 == 0;
            TopluMuhasebelestir(c, own, s);
        } else {
            for (int i = 1; i <= kBelge; ++i)
                MuhasebeKayit(c, own, MuhasebeEntegreIstegi{k % 3 ? QLatin1Char('S') : QLatin1Char('I'), false, {},
                                                            double(k % 3 ? i : 100 + i)});
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // Every document is posted once, into a voucher that names it.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE FIS_NO IS NULL")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE FIS_NO IS NULL")), 0);
    // SERFAT also keys its documents by SATIS_NO, so one query pattern serves both tables.
    for (const auto& [tablo, tip] : {std::pair{"SATIS", "S"}, std::pair{"SERFAT", "I"}}) {
        // (Merged lines keep the first document's number, so a document
        // need not have a line of its own; its voucher is of its kind.)
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM %1 B WHERE NOT EXISTS (SELECT 1 FROM FIS F "
                                     "WHERE F.FISNO=B.FIS_NO AND F.ENT_TIP=:T)")
                          .arg(QLatin1String(tablo)),
                      {{QStringLiteral("T"), QLatin1String(tip)}}),
                  0)
            << tablo;
        // A voucher line names only documents that point to that voucher.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR A JOIN FIS F ON F.FISNO=A.FISNO WHERE F.ENT_TIP=:T "
                                     "AND NOT EXISTS (SELECT 1 FROM %1 B WHERE B.SATIS_NO=A.ENT_REF_NO AND B.FIS_NO=A.FISNO)")
                          .arg(QLatin1String(tablo)),
                      {{QStringLiteral("T"), QLatin1String(tip)}}),
                  0)
            << tablo;
    }
    // Every voucher balances; journal numbers run without gaps.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ABS(BORC-ALACAK)>0.001")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM (SELECT FISNO FROM FISAYR GROUP BY FISNO "
                                 "HAVING ABS(SUM(BORC)-SUM(ALACAK))>0.001) X")),
              0);
    // No gap in journal numbers even with bulk and single postings interleaved.
    EXPECT_EQ(say(QStringLiteral("SELECT MAX(YEVMIYE_NO)-MIN(YEVMIYE_NO)+1-COUNT(*) FROM FIS")), 0);
    // No voucher header is left without lines.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS F WHERE NOT EXISTS (SELECT 1 FROM FISAYR A WHERE A.FISNO=F.FISNO)")), 0);
}

TEST_F(TopluMuhTest, CurrentAccountMovementsGiveOffsetCollectionAndPaymentVouchers)
{
    cariFis(1, QStringLiteral("V"), {{"C001", 100, 0, ""}, {"C002", 0, 100, ""}}, TopluGun);
    cariFis(2, QStringLiteral("N"), {{"C001", 0, 500, "MERKEZ"}}, TopluGun);
    // Credits one customer and debits another through the same cash box, so it is left out of both
    // the collection and the payment voucher.
    cariFis(3, QStringLiteral("N"), {{"C001", 0, 50, "MERKEZ"}, {"C002", 30, 0, "MERKEZ"}}, TopluGun);
    cariFis(4, QStringLiteral("I"), {{"C001", 10, 0, ""}, {"C002", 0, 10, ""}}, TopluGun);
    // Box BOS has no account, so this movement is reported and skipped.
    cariFis(5, QStringLiteral("N"), {{"C002", 40, 0, "BOS"}}, TopluGun);
    const auto r = calistir({TopluSinif::Cari});
    // The box without an account is listed by both cash passes.
    EXPECT_EQ(r.hatalar, QStringList(2, QStringLiteral("5.Nolu Cari Harekette Kasa M.Kodu Eksik ya da Hatalı")));
    // One offset voucher for movement 1 and one collection voucher for movement 2.
    ASSERT_EQ(r.siniflar.size(), 2);
    EXPECT_EQ(metinli(r.siniflar[0].fisNo), (QStringList{QStringLiteral("120.01 B 100 | 1 Ref. Virman Müşteri C001"),
                                                         QStringLiteral("120.02 A 100 | 1 Ref. Virman Müşteri C002")}));
    EXPECT_EQ(metinli(r.siniflar[1].fisNo), (QStringList{QStringLiteral("120.01 A 500 | 2 Ref. Nakit Müşteri C001"),
                                                         QStringLiteral("100.01 B 500 | 2 Ref. Nakit Müşteri C001")}));
    // The offset voucher is of type 'M' and the collection voucher of type 'C', both of kind 'C'.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE TUR='M' AND ENT_TIP='C'")), 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE TUR='C' AND ENT_TIP='C'")), 1);
    // The mixed cash movement, the opening and the faulty one stay unposted.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM WHERE FIS_NO IS NULL AND CARI_NO IN (3, 4, 5)")), 3);
}

TEST_F(TopluMuhTest, CurrentAccountPaymentsAndTheFaultsOfEachPass)
{
    // C003 has no code, so the offset movement 6 is skipped, and so is the cash movement 7 that
    // debits C003.
    cariFis(6, QStringLiteral("D"), {{"C001", 100, 0, ""}, {"C003", 0, 100, ""}}, TopluGun);
    cariFis(7, QStringLiteral("N"), {{"C003", 20, 0, "MERKEZ"}}, TopluGun);
    cariFis(8, QStringLiteral("N"), {{"C001", 70, 0, "MERKEZ"}}, TopluGun);
    const auto r = calistir({TopluSinif::Cari});
    // Movement 7 is reported by each cash pass that reads it, which is why its fault line appears
    // twice.
    EXPECT_EQ(r.hatalar, (QStringList{QStringLiteral("6.Nolu Cari Harekette C003 Kodlu Carinin M.Kodu Eksik ya da Hatalı"),
                                      QStringLiteral("7.Nolu Cari Harekette Müşteri C003 M.Kodu Eksik ya da Hatalı"),
                                      QStringLiteral("7.Nolu Cari Harekette Müşteri C003 M.Kodu Eksik ya da Hatalı")}));
    ASSERT_EQ(r.siniflar.size(), 1);
    const double f = r.siniflar[0].fisNo;
    EXPECT_EQ(metinli(f), (QStringList{QStringLiteral("120.01 B 70 | 8 Ref. Nakit Müşteri C001"),
                                       QStringLiteral("100.01 A 70 | 8 Ref. Nakit Müşteri C001")}));
    // Movement 8 debits C001 through box MERKEZ, so it goes into a payment voucher of type 'E'
    // whose text names the day.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND TUR='E' AND ENT_TIP='C' AND ACIKLAMA=:A"),
                  {{QStringLiteral("F"), f},
                   {QStringLiteral("A"), QLocale().toString(TopluGun, QLocale::ShortFormat) + QStringLiteral(" Tarihli Cari Hareketler")}}),
              1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM WHERE FIS_NO=:F AND CARI_NO=8"), {{QStringLiteral("F"), f}}), 1);
}

// Transfers saved as the cash window saves them: two rows each (money in,
// money out), posted once from the box that receives against the box that
// pays, both rows marked.
TEST_F(TopluMuhTest, CashTransfersPostTheBoxAgainstItsCounterBox)
{
    // Each transfer is saved as two cash rows marked REF_TIP 'w'. Type B posts the receiving box
    // SUBE (100.02) against MERKEZ's 100.01 with sides opposite to type V; t3 goes to box BOS,
    // which has no account.
    const double t1 = virman(TopluGun, "B", "MERKEZ", "SUBE", 1000);
    const double t2 = virman(TopluGun, "V", "MERKEZ", "SUBE", 200);
    const double t3 = virman(TopluGun, "V", "MERKEZ", "BOS", 5);
    // An opening cash movement, which the cash class leaves unposted.
    accounts::KasaHareketi acilis;
    acilis.TARIH = TopluGun;
    acilis.HRK_TURU = QLatin1Char('A');
    acilis.KASAKOD = QStringLiteral("MERKEZ");
    acilis.TUTAR = 7;
    accounts::KasaHareketKaydet(ctx, db, acilis);
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='w' AND HRK_TURU IN ('B','V')")), 6);
    const auto r = calistir({TopluSinif::Kasa});
    EXPECT_EQ(r.hatalar, QStringList{QStringLiteral("%1.Nolu Kasa Hrk. BOS Kodlu Kasanın M.Kodu Eksik ya da Hatalı")
                                         .arg(t3)});
    ASSERT_EQ(r.siniflar.size(), 1);
    // Two documents, t1 and t2; t3 is reported and the opening is not taken.
    EXPECT_EQ(r.siniflar[0].belgeSayisi, 2);
    const QString bir = QString::number(t1), iki = QString::number(t2);
    EXPECT_EQ(metinli(r.siniflar[0].fisNo), (QStringList{QStringLiteral("100.01 B 1000 | %1 Ref Kasa Virman (Borç)").arg(bir),
                                                         QStringLiteral("100.02 A 1000 | %1 Ref Kasa Virman (Borç)").arg(bir),
                                                         QStringLiteral("100.02 B 200 | %1 Ref Kasa Virman (Borç)").arg(iki),
                                                         QStringLiteral("100.01 A 200 | %1 Ref Kasa Virman (Borç)").arg(iki)}));
    // The voucher totals 1000 + 200 = 1200 on each side.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT BORC FROM FIS WHERE FISNO=:F"), {{QStringLiteral("F"), r.siniflar[0].fisNo}}),
                     1200);
    // Both rows of each posted transfer carry the voucher; the faulty one and the opening wait.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE FIS_NO=:F AND HRKNO IN (:A, :B)"),
                  {{QStringLiteral("F"), r.siniflar[0].fisNo}, {QStringLiteral("A"), t1}, {QStringLiteral("B"), t2}}),
              4);
    // The three waiting rows are t3's two rows and the opening.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE FIS_NO IS NULL")), 3);

    // The same transfer posted singly gives the same lines.
    const double t4 = virman(TopluGun, "V", "MERKEZ", "SUBE", 200);
    // A transfer posted singly through type 'P' must give the same two lines as t2 produced in the
    // bulk run.
    const auto tek = post(QLatin1Char('P'), t4);
    ASSERT_EQ(tek.sonuc, MuhasebeSonucu::Yazildi);
    EXPECT_EQ(satirlar(tek.fisNo), (QStringList{QStringLiteral("100.02 B 200"), QStringLiteral("100.01 A 200")}));
}

// The numbers of cash transfers, current-account vouchers and offset slips
// come from counters of their own, so a transfer shares its number with the
// cash mirror rows of other documents; the class neither stops on them nor
// marks them.
TEST_F(TopluMuhTest, ATransferSharingItsNumberWithOtherDocumentsMirrorRowsPostsAlone)
{
    // A current-account voucher, an offset slip and a cash transfer, each numbered by its own
    // counter, so all three receive the same number, which the assertions below confirm.
    const double cari = cariFis(0, QStringLiteral("N"), {{"C001", 0, 500, "MERKEZ"}}, TopluGun);
    accounts::MahsupFisi slip;
    slip.TIP = QStringLiteral("N");
    slip.TARIH = TopluGun;
    for (const auto& [tip, kod, borc, alacak] : {std::tuple{"K", "MERKEZ", 50.0, 0.0}, std::tuple{"C", "C002", 0.0, 50.0}}) {
        accounts::MahsupSatiri s;
        s.SIRA_NO = int(slip.satirlar.size()) + 1;
        s.TIP = QLatin1String(tip);
        s.KOD = QLatin1String(kod);
        s.BORC = borc;
        s.ALACAK = alacak;
        slip.satirlar << s;
    }
    // The slip's cash row adds a fourth KASAHRKT row under the shared number.
    const double mahsup = accounts::MahsupFisKaydet(ctx, db, slip);
    const double transfer = virman(TopluGun, "V", "MERKEZ", "SUBE", 300);
    ASSERT_EQ(cari, transfer);
    ASSERT_EQ(mahsup, transfer);
    // Four rows under one number: the transfer's two, the current-account mirror and the slip's
    // mirror.
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=:N"), {{QStringLiteral("N"), transfer}}), 4);

    // The cash class must post only the transfer, and the current-account class only its own
    // voucher, without stopping on the rows of other documents that share the number.
    for (const QList<TopluSinif>& siniflar : {QList<TopluSinif>{TopluSinif::Kasa}, QList<TopluSinif>{TopluSinif::Cari}}) {
        const auto r = calistir(siniflar);
        EXPECT_TRUE(r.hatalar.isEmpty()) << r.hatalar.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.siniflar.size(), 1);
        EXPECT_EQ(r.siniflar[0].belgeSayisi, 1);
    }
    const double kasaFisi = deger(QStringLiteral("SELECT FISNO FROM FIS WHERE ENT_TIP='P'"));
    const double cariFisi = deger(QStringLiteral("SELECT FISNO FROM FIS WHERE ENT_TIP='C'"));
    EXPECT_EQ(satirlar(kasaFisi), (QStringList{QStringLiteral("100.02 B 300"), QStringLiteral("100.01 A 300")}));
    // Each row carries its own document's voucher: the transfer's two, the
    // current-account voucher's mirror and line; the slip is not posted.
    const auto fisi = [&](const char* kosul) {
        // MAX with COALESCE turns "no row marked" into 0 for the chosen row kind.
        return deger(QStringLiteral("SELECT COALESCE(MAX(FIS_NO), 0) FROM KASAHRKT WHERE HRKNO=:N AND ") + QLatin1String(kosul),
                     {{QStringLiteral("N"), transfer}});
    };
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='w' AND FIS_NO=:F"),
                  {{QStringLiteral("F"), kasaFisi}}),
              2);
    EXPECT_EQ(fisi("REF_TIP='C'"), cariFisi);
    EXPECT_EQ(deger(QStringLiteral("SELECT FIS_NO FROM CARIHRK WHERE CARI_NO=:N"), {{QStringLiteral("N"), cari}}), cariFisi);
    // The slip's row stays unmarked, because neither run posts slips.
    EXPECT_EQ(fisi("REF_TIP='M'"), 0);
}

// A document whose rows do not all take the mark (here a row that refuses
// the change) is named in the report with what happened, the others post.
TEST_F(TopluMuhTest, ADocumentWhoseRowsRefuseTheMarkIsNamedAndTheRestPost)
{
    const double iyi = virman(TopluGun, "V", "MERKEZ", "SUBE", 100);
    const double inatci = virman(TopluGun, "V", "SUBE", "MERKEZ", 40);
    // Makes the update of one row of `inatci` (SIRANO -1) do nothing without an error:
    // RAISE(IGNORE) on SQLite, and a trigger returning NULL on the server.
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER TR_KASA_ISARET BEFORE UPDATE OF FIS_NO ON KASAHRKT "
                               "WHEN NEW.HRKNO=%1 AND NEW.SIRANO=-1 BEGIN SELECT RAISE(IGNORE); END")
                    .arg(inatci));
    } else {
        db.exec(QStringLiteral("CREATE FUNCTION FN_KASA_ISARET() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.HRKNO=%1 AND NEW.SIRANO=-1 THEN RETURN NULL; END IF; RETURN NEW; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(inatci));
        db.exec(QStringLiteral("CREATE TRIGGER TR_KASA_ISARET BEFORE UPDATE ON KASAHRKT "
                               "FOR EACH ROW EXECUTE FUNCTION FN_KASA_ISARET()"));
    }
    const auto r = calistir({TopluSinif::Kasa});
    // The run counts how many of the document's rows took the mark, and on a shortfall reports the
    // document and drops it from the voucher.
    EXPECT_EQ(r.hatalar, QStringList{QStringLiteral("%1.Nolu Kasa Hrk. Muhasebe fiş numarası belgenin 2 satırından "
                                                    "yalnız 1 satırına yazılabildi; belge bu fişe alınmadı.")
                                         .arg(inatci)});
    ASSERT_EQ(r.siniflar.size(), 1);
    EXPECT_EQ(r.siniflar[0].belgeSayisi, 1);
    EXPECT_EQ(satirlar(r.siniflar[0].fisNo), (QStringList{QStringLiteral("100.02 B 100"), QStringLiteral("100.01 A 100")}));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=:N AND FIS_NO=:F"),
                  {{QStringLiteral("N"), iyi}, {QStringLiteral("F"), r.siniflar[0].fisNo}}),
              2);
    // Both rows of `inatci` end unmarked, so the one row that did take the mark was put back as
    // well.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=:N AND FIS_NO IS NULL"),
                  {{QStringLiteral("N"), inatci}}),
              2);
    EXPECT_EQ(fisSayisi(), 1);
}

// Bank accounts: ZB with its commission account, YK without one, BS without
// any account; a bank movement of the day with its rows.
class TopluBankaTest : public TopluMuhTest {
protected:
    void SetUp() override
    {
        TopluMuhTest::SetUp();
        // `chopped(1)` removes the closing parenthesis so that HESAR_TURU '1' can be appended:
        // "('ZB', '1', '102.01', '653.01')" becomes "('ZB', '1', '102.01', '653.01', '1')". ZB has
        // a commission account, YK has none, and BS has no account at all.
        for (const char* v : {"('ZB', '1', '102.01', '653.01')", "('YK', '2', '102.02', NULL)", "('BS', '3', NULL, NULL)"})
            db.exec(QStringLiteral("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, MUH_CHES, MUH_KOMISYON, HESAR_TURU) VALUES ") +
                    QLatin1String(v).chopped(1) + QStringLiteral(", '1')"));
        hesap(QStringLiteral("102.02"));
        hesap(QStringLiteral("780.01"));
    }
    // One bank voucher row: bank, debit, credit, then optional customer, cash box, counter
    // account, commission rate and text; an empty text lets the run write its own.
    struct Satir {
        const char* banka;
        double borc, alacak;
        const char* cari = "";
        const char* kasa = "";
        const char* karsi = "";
        double komisyon = 0;
        const char* aciklama = "";
    };
    // A bank voucher saved by its window's service.
    void hareket(double no, const char* tip, const QList<Satir>& satirlar)
    {
        // Saved through `BankaHrkKaydet`, the same service the window uses, so any check that
        // service makes, such as refusing an unbalanced virman, applies here too.
        accounts::BankaHrkFisi f;
        f.HRK_NO = no;
        f.TIP = QLatin1String(tip);
        f.TARIH = TopluGun;
        for (const Satir& s : satirlar) {
            const QLatin1String banka(s.banka);
            accounts::BankaHrkaSatiri l;
            l.SIRANO = double(f.satirlar.size() + 1);
            l.BANKA_KOD = banka;
            // Account numbers follow the fixture: ZB is "1", YK is "2", and anything else is "3".
            l.HESAP_NO = banka == QLatin1String("ZB")   ? QStringLiteral("1")
                         : banka == QLatin1String("YK") ? QStringLiteral("2")
                                                        : QStringLiteral("3");
            l.CARI_KOD = QLatin1String(s.cari);
            l.KASAKOD = QLatin1String(s.kasa);
            l.BORC = s.borc;
            l.ALACAK = s.alacak;
            l.MUH_KARSI = QLatin1String(s.karsi);
            l.KOMISYON = s.komisyon;
            l.ACIKLAMA = QString::fromUtf8(s.aciklama);
            f.satirlar << l;
        }
        accounts::BankaHrkKaydet(ctx, db, f);
    }
    // Returns 0 when the movement carries no voucher.
    double fisi(double no) const
    {
        return deger(QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM BANKHRK WHERE HRK_NO=:N"), {{QStringLiteral("N"), no}});
    }
};

TEST_F(TopluBankaTest, EachKindPostsItsLinesInItsVoucher)
{
    struct Case {
        const char* ad;
        const char* tip;
        QList<Satir> satirlar;
        char fis;               // 'M', 'C', 'E' the voucher taking it; 0 none
        QStringList beklenen;   // its lines; with no voucher, the fault lines
    };
    // The commission line is the rate applied to the amount: ZB's 10000 at rate 2 gives 653.01 B
    // 200, and the bank receives 102.01 B 9800. Kinds T, E and A are never taken, with no fault
    // line.
    const QList<Case> cases{
        {"incoming transfer", "G", {{"ZB", 1000, 0, "C001"}}, 'M',
         {"102.01 B 1000 | %1 No.lu Banka Hrk.Gelen Havaleler 1 No.lu Satır",
          "120.01 A 1000 | %1 No.lu Banka Hrk.Gelen Havaleler 1 No.lu Satır"}},
        {"outgoing transfer", "H", {{"YK", 0, 70, "C002", "", "", 0, "KİRA"}}, 'M',
         {"102.02 A 70 | KİRA", "120.02 B 70 | KİRA"}},
        {"card rows post their debit and their refund", "K", {{"ZB", 40, 0, "C001"}, {"ZB", 5, 3, "C001"}, {"ZB", 0, 7, "C001"}}, 'M',
         {"102.01 B 40 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 1 No.lu Satır",
          "120.01 A 40 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 1 No.lu Satır",
          "102.01 B 5 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 2 No.lu Satır",
          "120.01 A 5 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 2 No.lu Satır",
          "102.01 A 3 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 2 No.lu Satır",
          "120.01 B 3 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 2 No.lu Satır",
          "102.01 A 7 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 3 No.lu Satır",
          "120.01 B 7 | %1 No.lu Banka Hrk.Kredi Kartı İşlemleri 3 No.lu Satır"}},
        {"card transfer with commission", "R", {{"YK", 0, 10000, "", "", "", 0, "POS"}, {"ZB", 10000, 0, "", "", "", 2, "POS"}},
         'M', {"102.02 A 10000 | POS", "653.01 B 200 | POS", "102.01 B 9800 | POS"}},
        {"bank to bank", "V", {{"ZB", 0, 500}, {"YK", 500, 0}}, 'M',
         {"102.01 A 500 | %1 No.lu Banka Hrk.Banka Virman 1 No.lu Satır",
          "102.02 B 500 | %1 No.lu Banka Hrk.Banka Virman 2 No.lu Satır"}},
        {"other bank operation", "M", {{"ZB", 0, 30, "", "", "780.01", 0, "Masraf"}}, 'M',
         {"102.01 A 30 | Masraf", "780.01 B 30 | Masraf"}},
        {"cash deposit", "I", {{"ZB", 500, 0, "", "MERKEZ"}}, 'E',
         {"100.01 A 500 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 1 No.lu Satır",
          "102.01 B 500 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 1 No.lu Satır"}},
        {"cash withdrawal", "I", {{"ZB", 0, 200, "", "SUBE", "", 0, "Çekim"}}, 'C',
         {"100.02 B 200 | Çekim", "102.01 A 200 | Çekim"}},
        {"transfer from a customer without a code", "G", {{"ZB", 10, 0, "C003"}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Carinin M.Kodu Eksik ya da Hatalı"}},
        {"bank account without a code", "V", {{"ZB", 0, 15}, {"BS", 15, 0}}, 0,
         {"%1.Nolu Banka Hrk. 2 No.lu Satırda M.Kodu Eksik ya da Hatalı"}},
        {"commission without its account", "R", {{"ZB", 0, 100}, {"YK", 100, 0, "", "", "", 3}}, 0,
         {"%1.Nolu Banka Hrk. 2 No.lu Satırda Komisyon M.Kodu Eksik ya da Hatalı"}},
        {"other operation without a counter account", "M", {{"ZB", 25, 0}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Bnk.M.Kodu Eksik ya da Hatalı"}},
        {"counter account not in the chart", "M", {{"ZB", 25, 0, "", "", "999.99"}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Bnk.M.Kodu Eksik ya da Hatalı"}},
        {"cash box without a code", "I", {{"ZB", 0, 50, "", "BOS"}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Kasa M.Kodu Eksik ya da Hatalı"}},
        {"cash box checked before the bank account", "I", {{"BS", 0, 50, "", "BOS"}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Kasa M.Kodu Eksik ya da Hatalı",
          "%1.Nolu Banka Hrk. 1 No.lu Satırda M.Kodu Eksik ya da Hatalı"}},
        {"guarantee cheques are never taken", "T", {{"ZB", 80, 0}}, 0, {}},
        {"guarantee notes are never taken", "E", {{"ZB", 80, 0}}, 0, {}},
        {"opening is never taken", "A", {{"ZB", 80, 0}}, 0, {}},
        {"cash both ways goes whole into the payment voucher", "I",
         {{"ZB", 0, 20, "", "MERKEZ"}, {"ZB", 30, 0, "", "MERKEZ"}}, 'E',
         {"100.01 B 20 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 1 No.lu Satır",
          "102.01 A 20 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 1 No.lu Satır",
          "100.01 A 30 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 2 No.lu Satır",
          "102.01 B 30 | %1 No.lu Banka Hrk.Banka-Kasa İşlemleri 2 No.lu Satır"}},
        {"cash both ways names its faults once", "I", {{"ZB", 0, 20, "", "BOS"}, {"ZB", 30, 0, "", "BOS"}}, 0,
         {"%1.Nolu Banka Hrk. 1 No.lu Satırda Kasa M.Kodu Eksik ya da Hatalı",
          "%1.Nolu Banka Hrk. 2 No.lu Satırda Kasa M.Kodu Eksik ya da Hatalı"}},
    };
    double no = 0;
    for (const Case& c : cases) {
        ++no;
        // Movements are numbered 1, 2, … in case order, which is the number that `%1` stands for.
        hareket(no, c.tip, c.satirlar);
        const auto r = calistir({TopluSinif::Banka});
        QStringList beklenen;
        for (const QString& b : c.beklenen)
            beklenen << (b.contains(QLatin1String("%1")) ? b.arg(no) : b);
        // A case without a voucher expects exactly its fault lines, and no class, and no mark.
        if (!c.fis) {
            EXPECT_EQ(r.hatalar, beklenen) << c.ad;
            EXPECT_TRUE(r.siniflar.isEmpty()) << c.ad;
            EXPECT_EQ(fisi(no), 0) << c.ad;
            // A faulty movement is deleted, so it cannot come back in the next case's run; posted
            // ones stay, already marked.
            accounts::BankaHrkSil(ctx, db, no);
            continue;
        }
        EXPECT_TRUE(r.hatalar.isEmpty()) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad;
        EXPECT_EQ(metinli(r.siniflar[0].fisNo), beklenen) << c.ad;
        EXPECT_EQ(fisi(no), r.siniflar[0].fisNo) << c.ad;
        // Every bank voucher is of kind 'B'; its type is the case's `fis` letter.
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND ENT_TIP='B' AND TUR=:T"),
                        {{QStringLiteral("F"), r.siniflar[0].fisNo}, {QStringLiteral("T"), QString(QLatin1Char(c.fis))}}),
                  1) << c.ad;
    }
    // A virman whose rows do not balance is refused by its save and never reaches a run.
    EXPECT_THROW(hareket(++no, "V", {{"ZB", 0, 60}}), IslemReddi);
}

TEST_F(TopluBankaTest, ADayGivesThreeVouchersAndAFaultySlipStaysOut)
{
    hareket(1, "G", {{"ZB", 1000, 0, "C001"}});
    // A virman of 0.00 is refused by its save and never reaches a run.
    EXPECT_THROW(hareket(2, "V", {{"ZB", 0, 0}}), IslemReddi);
    hareket(3, "H", {{"ZB", 0, 70, "C003"}});
    hareket(4, "I", {{"ZB", 0, 200, "", "MERKEZ"}});
    hareket(5, "I", {{"ZB", 500, 0, "", "MERKEZ"}});
    hareket(6, "T", {{"ZB", 80, 0}});
    // Movement 2 was refused by its save, 3 has a customer without a code, and 6 is of kind T;
    // only 1, 4 and 5 post.
    const auto r = calistir({TopluSinif::Banka});
    EXPECT_EQ(r.hatalar, QStringList{QStringLiteral("3.Nolu Banka Hrk. 1 No.lu Satırda Carinin M.Kodu Eksik ya da Hatalı")});
    // Offset, collection and payment in that order: movement 4 (a credit of the bank into cash)
    // lands in the second voucher and the cash deposit 5 in the third.
    ASSERT_EQ(r.siniflar.size(), 3);
    EXPECT_EQ(r.siniflar[0].belgeSayisi, 1);
    EXPECT_EQ(fisi(1), r.siniflar[0].fisNo);
    EXPECT_EQ(fisi(4), r.siniflar[1].fisNo);
    EXPECT_EQ(fisi(5), r.siniflar[2].fisNo);
    for (const double kalan : {3, 6})
        EXPECT_EQ(fisi(kalan), 0) << kalan;
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_TIP='B'")), 3);
    // The cash mirror rows of the bank-cash movements carry their movement's voucher.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT K JOIN BANKHRK B ON B.HRK_NO=K.HRKNO "
                                 "WHERE K.REF_TIP='B' AND K.FIS_NO=B.FIS_NO")),
              2);
    // Only the two bank-cash movements write cash mirror rows, and both carry their movement's
    // voucher.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='B'")), 2);
    // A second run posts nothing new.
    const int satir = say(QStringLiteral("SELECT COUNT(*) FROM FISAYR"));
    const auto ikinci = calistir({TopluSinif::Banka});
    EXPECT_TRUE(ikinci.siniflar.isEmpty());
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR")), satir);
    EXPECT_EQ(fisSayisi(), 3);
}

TEST_F(TopluBankaTest, CancelDropsOnlyTheVoucherBeingBuilt)
{
    // Documents are asked about in this order: 1, 2 (offset), 3 and 4
    // (collection, which takes only 3), 4 (payment: 3 is posted by then).
    hareket(1, "G", {{"ZB", 1000, 0, "C001"}});
    hareket(2, "H", {{"ZB", 0, 70, "C002"}});
    hareket(3, "I", {{"ZB", 0, 200, "", "MERKEZ"}});
    hareket(4, "I", {{"ZB", 500, 0, "", "MERKEZ"}});
    struct Case {
        int iptalOncesi;
        int fisler;       // vouchers committed
        QList<double> isaretli;
    };
    // Worked: at 2, movements 1 and 2 pass and the third question (3, in the collection pass)
    // cancels, so only the offset voucher commits. At 4, the fifth question (4, in the payment
    // pass) cancels, so the collection voucher with 3 stays.
    const QList<Case> cases{{0, 0, {}},        {1, 0, {}},          {2, 1, {1, 2}},          {3, 1, {1, 2}},
                            {4, 2, {1, 2, 3}}, {99, 3, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE BANKHRK SET FIS_NO=NULL"));
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        int sorulan = 0;
        TopluMuhIzleyici iz;
        iz.iptalMi = [&] { return sorulan++ >= c.iptalOncesi; };
        const auto r = calistir({TopluSinif::Banka}, false, false, false, iz);
        // Five questions in all, so any limit under 5 ends in a cancel.
        EXPECT_EQ(r.iptal, c.iptalOncesi < 5) << c.iptalOncesi;
        EXPECT_EQ(fisSayisi(), c.fisler) << c.iptalOncesi;
        for (double no = 1; no <= 4; ++no)
            EXPECT_EQ(fisi(no) != 0, c.isaretli.contains(no)) << c.iptalOncesi << " " << no;
        // Two lines per bank movement posted.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR")), 2 * int(c.isaretli.size())) << c.iptalOncesi;
    }
}

// Cheque and note slips of the day, one portfolio line each for customer C001.
class TopluCekSenetTest : public TopluMuhTest {
protected:
    void SetUp() override
    {
        TopluMuhTest::SetUp();
        // Sets the returned-cheque expense account and clears the protest expense account, which
        // the protest case then reports as missing.
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_PROVIZMAS='653.01', MUH_PROTESMAS=NULL"));
        // ZB has bank code 102.01; BS has none, for the bank-collected cheque fault.
        db.exec(QStringLiteral("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAR_TURU, MUH_CHES) VALUES ('ZB', '1', '1', "
                               "'102.01'), ('BS', '3', '1', NULL)"));
    }
    // Defaults give a portfolio line on 102.01 with status "P", no cash box, no bank and no
    // expense.
    struct Portfoy {
        const char* muh = "102.01";
        const char* kasa = "";
        const char* durum = "P";
        const char* banka = "";
        double masraf = 0;
    };
    void bordro(double no, const char* bTur, const char* isTur, const char* cari) { bordro(no, bTur, isTur, cari, Portfoy{}); }
    void bordro(double no, const char* bTur, const char* isTur, const char* cari, const Portfoy& p)
    {
        // Every slip totals 1000 with text "not". An empty `isTur` is stored as NULL rather than
        // as an empty string.
        db.exec(QStringLiteral("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, BORDROTRH, TUTAR_T, ACIKLAMA) "
                               "VALUES (:N, :B, :I, :C, :T, 1000, 'not')"),
                {{QStringLiteral("N"), no}, {QStringLiteral("B"), QLatin1String(bTur)},
                 {QStringLiteral("I"), *isTur ? QVariant(QLatin1String(isTur)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("C"), QLatin1String(cari)}, {QStringLiteral("T"), QDateTime(TopluGun, QTime(15, 0))}});
        const QLatin1String banka(p.banka);
        // The portfolio number is `no` × 10 + 1, so slip 3 names portfolio 31 in its texts.
        db.exec(QStringLiteral("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, CARIKOD, TUTAR, MASRAF, MUH_KOD, SON_DURUMU, "
                               "KASAKOD, BANK_KOD, HESAP_NO) VALUES (:N, :P, 'C001', 1000, :M, :K, :D, :KA, :B, :H)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("P"), no * 10 + 1}, {QStringLiteral("M"), p.masraf},
                 {QStringLiteral("K"), QLatin1String(p.muh)}, {QStringLiteral("D"), QLatin1String(p.durum)},
                 {QStringLiteral("KA"), QLatin1String(p.kasa)}, {QStringLiteral("B"), banka},
                 {QStringLiteral("H"), banka == QLatin1String("ZB") ? QStringLiteral("1") : QStringLiteral("3")}});
    }
    double fisi(double no) const
    {
        return deger(QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM CSBORDRO WHERE BORDRONO=:N"), {{QStringLiteral("N"), no}});
    }
};

TEST_F(TopluCekSenetTest, EachSlipGoesToItsPassOrIsSkipped)
{
    struct Case {
        const char* ad;
        const char* bTur;
        const char* isTur;
        const char* cari;
        Portfoy p;
        char fis;             // 'M', 'C', 'E'; 0 none
        QStringList beklenen; // its lines; with no voucher, the fault lines (%1 slip, %2 portfolio)
    };
    // Debits and credits of each case must match: the returned cheque with expense 50 adds 120.01
    // A 50 against 653.01 B 50. "collected by the bank but not yet in" keeps status "P" and is
    // reported as unbalanced.
    const QList<Case> cases{
        {"cheque entry", "0", "Y", "C001", {}, 'M', {"102.01 B 1000", "120.01 A 1000"}},
        {"cheque returned with expense", "5", "0", "C001", {"102.01", "", "P", "", 50}, 'M',
         {"102.01 B 1000", "120.01 A 1000", "120.01 A 50", "653.01 B 50"}},
        {"cheque collected by the bank", "4", "2", "C001", {"102.01", "", "T", "ZB"}, 'M', {"102.01 A 1000", "102.01 B 1000"}},
        {"customer cheque collected in cash", "4", "1", "C001", {"102.01", "MERKEZ"}, 'C', {"100.01 B 1000", "102.01 A 1000"}},
        {"customer note collected in cash", "L", "1", "C001", {"102.01", "SUBE"}, 'C', {"100.02 B 1000", "102.01 A 1000"}},
        {"own note paid in cash", "R", "1", "C001", {"102.01", "MERKEZ"}, 'E', {"100.01 A 1000", "102.01 B 1000"}},
        {"entry from an account without a code", "0", "Y", "C003", {}, 0, {"%1.Nolu Ç/S Hrk. C003 Cari M.Kodu Eksik ya da Hatalı"}},
        {"portfolio code not in the chart", "0", "Y", "C001", {"999.99"}, 0,
         {"%1.Nolu Ç/S Hrk. %2 No.lu Pr.de M.Kodu Eksik ya da Hatalı"}},
        {"bank without a code for a collected cheque", "4", "2", "C001", {"102.01", "", "T", "BS"}, 0,
         {"%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Banka Muh.kodu Hatalı ya da Eksik"}},
        {"protest expense without its account", "L", "0", "C001", {"102.01", "", "P", "", 20}, 0,
         {"%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Protesto Muh.kodu Hatalı ya da Eksik"}},
        {"cash box without a code, both codes checked", "4", "1", "C001", {"", "BOS"}, 0,
         {"%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Muh.kodu Hatalı ya da Eksik",
          "%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Kasa Muh.kodu Hatalı ya da Eksik"}},
        {"own note paid in cash checks the paper before the cash box", "R", "1", "C001", {"", "BOS"}, 0,
         {"%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Muh.kodu Hatalı ya da Eksik",
          "%1.Nolu Ç/S Hrk. %2 No.lu Portföyde Kasa Muh.kodu Hatalı ya da Eksik"}},
        {"collected by the bank but not yet in", "4", "2", "C001", {"102.01", "", "P", "ZB"}, 0,
         {"%1.Nolu Ç/S Hrk. Borç-Alacak Tutarı Birbirine Eşit Değil"}},
        {"cheque given back to the bank is never taken", "4", "9", "C001", {}, 0, {}},
        {"own note to the bank is never taken", "R", "2", "C001", {}, 0, {}},
        {"operation without a kind is never taken", "4", "", "C001", {}, 0, {}},
    };
    double no = 0;
    for (const Case& c : cases) {
        ++no;
        // Slips are numbered 1, 2, … in case order, and their single portfolio line is `no` × 10 +
        // 1.
        bordro(no, c.bTur, c.isTur, c.cari, c.p);
        const auto r = calistir({TopluSinif::CekSenet});
        QStringList beklenen;
        // `%1` and `%2` are replaced textually with `SayiMetni`, the number format the run itself
        // uses, rather than with `arg`.
        for (const QString& b : c.beklenen)
            beklenen << (b.contains(QLatin1String("%1")) ? QString(b).replace(QLatin1String("%1"), SayiMetni(no))
                                                                  .replace(QLatin1String("%2"), SayiMetni(no * 10 + 1))
                                                           : b);
        if (!c.fis) {
            EXPECT_EQ(r.hatalar, beklenen) << c.ad;
            EXPECT_TRUE(r.siniflar.isEmpty()) << c.ad;
            EXPECT_EQ(fisi(no), 0) << c.ad;
            // A faulty slip is removed, so it does not return in the next case's run.
            db.exec(QStringLiteral("DELETE FROM CSBORAYR"));
            db.exec(QStringLiteral("DELETE FROM CSBORDRO"));
            continue;
        }
        EXPECT_TRUE(r.hatalar.isEmpty()) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad;
        EXPECT_EQ(satirlar(r.siniflar[0].fisNo), beklenen) << c.ad;
        EXPECT_EQ(fisi(no), r.siniflar[0].fisNo) << c.ad;
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND ENT_TIP='E' AND TUR=:T"),
                        {{QStringLiteral("F"), r.siniflar[0].fisNo}, {QStringLiteral("T"), QString(QLatin1Char(c.fis))}}),
                  1) << c.ad;
    }
}

TEST_F(TopluCekSenetTest, ADayGivesThreeVouchersOnceAndCancelKeepsFinishedOnes)
{
    bordro(1, "0", "Y", "C001");
    bordro(2, "4", "1", "C001", {"102.01", "MERKEZ"});
    bordro(3, "R", "1", "C001", {"102.01", "MERKEZ"});
    bordro(4, "0", "Y", "C003");
    // Slip 5 has no operation kind, so it is not taken and stays unmarked.
    bordro(5, "4", "", "C001");
    // Offset, collection and payment vouchers come in that order, so slips 1, 2 and 3 match
    // `siniflar` 0, 1 and 2.
    const auto r = calistir({TopluSinif::CekSenet});
    EXPECT_EQ(r.hatalar, QStringList{QStringLiteral("4.Nolu Ç/S Hrk. C003 Cari M.Kodu Eksik ya da Hatalı")});
    ASSERT_EQ(r.siniflar.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fisi(i + 1), r.siniflar[i].fisNo) << i;
    EXPECT_EQ(fisi(4), 0);
    EXPECT_EQ(fisi(5), 0);
    EXPECT_EQ(metinli(r.siniflar[2].fisNo),
              (QStringList{QStringLiteral("100.01 A 1000 | 3 Ref Senet Bor 31 Nolu Port. Müşteri C001 not"),
                           QStringLiteral("102.01 B 1000 | 3 Ref Senet Bor 31 Nolu Port. Müşteri C001 not")}));
    // All three vouchers cover the day rather than one slip, so ENT_REF_NO is 0.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_TIP='E' AND ENT_REF_NO=0 AND ACIKLAMA LIKE "
                                   "'% Tarihli Çek/Senet Hareketleri'")),
              3);
    const int satir = say(QStringLiteral("SELECT COUNT(*) FROM FISAYR"));
    // The second run finds nothing new and writes no line.
    EXPECT_TRUE(calistir({TopluSinif::CekSenet}).siniflar.isEmpty());
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR")), satir);

    // Slips are asked about in this order: 1 and 4 (offset), 2 (collection), 3 (payment).
    struct Case {
        int iptalOncesi;
        QList<double> isaretli;
    };
    // Questions go 1, 4, 2, 3. At 2, slip 1 and faulty 4 pass and the question on 2 cancels, so
    // the offset voucher holds 1 alone; at 3, the payment pass is cancelled.
    const QList<Case> cases{{0, {}}, {1, {}}, {2, {1}}, {3, {1, 2}}, {99, {1, 2, 3}}};
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE CSBORDRO SET FIS_NO=NULL"));
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        int sorulan = 0;
        TopluMuhIzleyici iz;
        iz.iptalMi = [&] { return sorulan++ >= c.iptalOncesi; };
        const auto k = calistir({TopluSinif::CekSenet}, false, false, false, iz);
        EXPECT_EQ(k.iptal, c.iptalOncesi < 4) << c.iptalOncesi;
        EXPECT_EQ(fisSayisi(), int(c.isaretli.size())) << c.iptalOncesi;
        for (double no = 1; no <= 4; ++no)
            EXPECT_EQ(fisi(no) != 0, c.isaretli.contains(no)) << c.iptalOncesi << " " << no;
    }
}

TEST_F(TopluMuhTest, VehicleInvoicesOfADayGiveTwoVouchersOfKindL)
{
    aracHazirla();
    struct Case {
        const char* ad;
        const char* tablo;
        const char* tip;
        const char* iskDus;
        double net, kdv, otv, indir, isk;
        QStringList beklenen; // empty: skipped with `hata`
        QString hata;
    };
    // Worked: net 138000 = 100000 + VAT 18000 + ÖTV 20000. The ÖTV line is 20000 + scrap 5000 =
    // 25000, balanced by 653.01 B 5000, so each side comes to 143000. Under 'H' the discount 2000
    // moves to 610.01 and raises the sales line to 102000.
    const QList<Case> cases{
        {"sale under D", "ASATIS", "F", "D", 118000, 18000, 0, 0, 0, {"120.01 B 118000", "600.01 A 100000", "391.01 A 18000"}, {}},
        {"sale with ÖTV and scrap discount", "ASATIS", "F", "D", 138000, 18000, 20000, 5000, 0,
         {"120.01 B 138000", "600.01 A 100000", "391.01 A 18000", "360.01 A 25000", "653.01 B 5000"}, {}},
        {"sale with discount kept apart", "ASATIS", "F", "H", 118000, 18000, 0, 0, 2000,
         {"120.01 B 118000", "610.01 B 2000", "600.01 A 102000", "391.01 A 18000"}, {}},
        {"sale while ISK_DUS is empty", "ASATIS", "F", "", 118000, 18000, 0, 0, 0, {},
         QStringLiteral("%1.Nolu Satışta Borç-Alacak Tutarı Birbirine Eşit Değil")},
        {"purchase with ÖTV", "AALIS", "F", "D", 138000, 18000, 20000, 0, 0,
         {"320.01 A 138000", "153.01 B 100000", "191.01 B 18000", "770.01 B 20000"}, {}},
        {"returned purchase", "AALIS", "A", "D", 11800, 1800, 0, 0, 0, {"320.01 A 11800", "610.02 B 10000", "191.01 B 1800"}, {}},
    };
    // Numbered 501 upward, so 501 is the first sale, whose voucher is deleted at the end.
    double no = 500;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS=:I"), {{QStringLiteral("I"), QLatin1String(c.iskDus)}});
        aracFaturasi(c.tablo, ++no, c.tip, c.net, c.kdv, c.otv, c.indir, c.isk);
        // Both vehicle classes run each time; only the new invoice is unposted, so one voucher
        // results.
        const auto r = calistir({TopluSinif::AracAlis, TopluSinif::AracSatis});
        if (c.beklenen.isEmpty()) {
            EXPECT_EQ(r.hatalar, QStringList{c.hata.arg(no)}) << c.ad;
            EXPECT_TRUE(r.siniflar.isEmpty()) << c.ad;
            // Only the sale case fails, so only ASATIS needs clearing; posted invoices stay
            // marked.
            db.exec(QStringLiteral("DELETE FROM ASATIS WHERE SATIS_NO=:N"), {{QStringLiteral("N"), no}});
            continue;
        }
        EXPECT_TRUE(r.hatalar.isEmpty()) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad;
        EXPECT_EQ(satirlar(r.siniflar[0].fisNo), c.beklenen) << c.ad;
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE FISNO=:F AND ENT_TIP='L'"),
                        {{QStringLiteral("F"), r.siniflar[0].fisNo}}),
                  1) << c.ad;
    }
    // The voucher list's delete clears the mark of a vehicle sale posted as L.
    const double satisFisi = deger(QStringLiteral("SELECT FIS_NO FROM ASATIS WHERE SATIS_NO=501"));
    // Deleting the voucher through the voucher list must clear the sale's FIS_NO.
    EXPECT_EQ(MuhFisSil(muhasebeci(), db, satisFisi), FisSilmeSonucu::Silindi);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM ASATIS WHERE SATIS_NO=501 AND FIS_NO IS NULL")), 1);
}

TEST_F(TopluMuhTest, VehicleInvoiceTextsAndFaultLines)
{
    aracHazirla();
    struct Case {
        const char* ad;
        const char* tablo;
        const char* tip;
        const char* iskDus;
        double net, kdv, otv, indir, isk;
        QString bozuk; // what is missing on the cards; its fault lines instead of the voucher
        QStringList beklenen;
    };
    // A fault case puts its fault lines in place of the voucher lines; their numbers 1.605 and
    // 1.606 use the grouped format.
    const QList<Case> cases{
        {"sale", "ASATIS", "F", "D", 138000, 18000, 20000, 5000, 0, {},
         {"120.01 B 138000 | A-1601 Ft.nolu Araç Satış", "600.01 A 100000 | A-1601 Ft.nolu Araç Satış, Araç Hrk.",
          "391.01 A 18000 | A-1601 Ft.nolu Araç Satış, KDVsi", "360.01 A 25000 | A-1601 Ft.nolu Araç Satış, ÖTV",
          "653.01 B 5000 | A-1601 Ft.nolu Araç Satış, ÖTV Hurda İndirimi"}},
        {"returned sale with the discount apart", "ASATIS", "A", "H", 118000, 18000, 0, 0, 2000, {},
         {"120.01 B 118000 | A-1602 Ft.nolu Araç Satış", "610.01 B 2000 | A-1602 Ft.nolu Araç Satış, Araç Hrk.İsk.su",
          "621.01 A 102000 | A-1602 Ft.nolu Araç Satış, Araç Hrk.-S.İade-",
          "391.01 A 18000 | A-1602 Ft.nolu Araç Satış, KDVsi"}},
        {"purchase", "AALIS", "F", "D", 138000, 18000, 20000, 0, 0, {},
         {"320.01 A 138000 | A-1603 Ft.nolu Araç Alış", "153.01 B 100000 | A-1603 Ft.nolu Araç Alış, Araç Hrk.",
          "191.01 B 18000 | A-1603 Ft.nolu Araç Alış, KDVsi", "770.01 B 20000 | A-1603 Ft.nolu Araç Alış,ÖTV"}},
        {"returned purchase", "AALIS", "A", "D", 11800, 1800, 0, 0, 0, {},
         {"320.01 A 11800 | A-1604 Ft.nolu Araç Alış", "610.02 B 10000 | A-1604 Ft.nolu Araç Alış, Araç Hrk.-S.İade-",
          "191.01 B 1800 | A-1604 Ft.nolu Araç Alış, KDVsi"}},
        {"purchase of a model without accounts", "AALIS", "A", "D", 138000, 18000, 20000, 0, 0,
         QStringLiteral("UPDATE MODEL SET MUH_A=NULL, MUH_OTV_A=NULL, MUH_IADE_S='999'"),
         {"1.605.Nolu Alışta SASE1 No.lu Şasenin Alış M.Kodu Eksik ya da Hatalı",
          "1.605.Nolu Alışta SASE1 No.lu Şasenin Alış ÖTV M.Kodu Eksik ya da Hatalı",
          "1.605.Nolu Alışta SASE1 No.lu Şasenin Alış İade M.Kodu Eksik ya da Hatalı"}},
        {"sale without its VAT set and scrap account", "ASATIS", "F", "D", 138000, 18000, 20000, 5000, 0,
         QStringLiteral("UPDATE MODEL SET MUH_KDV_A=NULL, MUH_OTV_S=NULL; UPDATE PARAFAT SET MUH_OTVIND=NULL"),
         {"1.606.Nolu Satışta SASE1 No.lu Şasenin Satış KDV M.Kodu Eksik ya da Hatalı",
          "1.606.Nolu Satışta SASE1 No.lu Şasenin Satış ÖTV M.Kodu Eksik ya da Hatalı",
          "1.606.Nolu Satışta ÖTV İndirim M.Kodu Eksik ya da Hatalı"}},
    };
    double no = 1600;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS=:I"), {{QStringLiteral("I"), QLatin1String(c.iskDus)}});
        // The corruption can hold several statements; each runs on its own, split at ';'. The
        // changes are not undone afterwards.
        for (const QString& b : c.bozuk.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.exec(b.trimmed());
        aracFaturasi(c.tablo, ++no, c.tip, c.net, c.kdv, c.otv, c.indir, c.isk);
        const auto r = calistir({TopluSinif::AracAlis, TopluSinif::AracSatis});
        QStringList beklenen;
        for (const QString& b : c.beklenen)
            beklenen << b;
        // A corrupted case expects its faults and no voucher, then deletes its own invoice.
        if (!c.bozuk.isEmpty()) {
            EXPECT_EQ(r.hatalar, beklenen) << c.ad;
            EXPECT_TRUE(r.siniflar.isEmpty()) << c.ad;
            // The skipped invoice waits for a later run; take it away for the next case.
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=:N")
                        .arg(QLatin1String(c.tablo), QLatin1String(c.tablo) == QLatin1String("AALIS") ? QStringLiteral("ALIS_NO")
                                                                                                      : QStringLiteral("SATIS_NO")),
                    {{QStringLiteral("N"), no}});
            continue;
        }
        // Only a posted case reaches this line, and its voucher's lines must match the texts.
        ASSERT_EQ(r.siniflar.size(), 1) << c.ad << r.hatalar.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(metinli(r.siniflar[0].fisNo), beklenen) << c.ad;
    }
}

TEST_F(TopluMuhTest, VehicleAndPolicyInvoicesPostOneByOne)
{
    aracHazirla();
    aracFaturasi("ASATIS", 1, "F", 138000, 18000, 20000, 5000);
    aracFaturasi("AALIS", 2, "A", 11800, 1800, 0);
    // Policy accounts for insurer SIG: insurer, the two taxes and commission.
    db.exec(QStringLiteral("INSERT INTO POLIKOM (SIGCARI_KOD, MUH_SIG, MUH_VER1, MUH_VER2, MUH_KOM) "
                           "VALUES ('SIG', '320.01', '360.01', '391.02', '600.02')"));
    // Worked: net 1100 = 1000 premium + taxes 60 + 40. The commission 150 adds 320.01 B 150
    // against 600.02 A 150, so each side comes to 1250.
    db.exec(QStringLiteral("INSERT INTO POLICE (POL_NO, POL_CARIKOD, POL_SIGCARI, POL_TRH, POL_POLNO, POL_NETTUT, POL_TUTAR, "
                           "POL_VERGITUT1, POL_VERGITUT2, POL_KOMISYON) VALUES (3, 'C001', 'SIG', :T, 'P-3', 1100, 1000, "
                           "60, 40, 150)"),
            {{QStringLiteral("T"), QDateTime(TopluGun, QTime(10, 0))}});
    struct Case {
        const char* ad;
        QChar tur;
        double no;
        bool iade;
        QStringList beklenen;
    };
    const QList<Case> cases{
        {"vehicle sale with scrap discount", QLatin1Char('R'), 1, false,
         {"120.01 B 138000", "600.01 A 100000", "391.01 A 18000", "360.01 A 25000", "653.01 B 5000"}},
        {"returned vehicle purchase", QLatin1Char('L'), 2, true, {"320.01 A 11800", "610.02 B 10000", "391.02 B 1800"}},
        {"policy with commission", QLatin1Char('T'), 3, false,
         {"120.01 B 1100", "360.01 A 60", "391.02 A 40", "320.01 A 1000", "320.01 B 150", "600.02 A 150"}},
        {"cancelled policy", QLatin1Char('T'), 3, true,
         {"120.01 A 1100", "360.01 B 60", "391.02 B 40", "320.01 B 1000", "320.01 A 150", "600.02 B 150"}},
    };
    for (const Case& c : cases) {
        // Posted singly by kind: 'R' vehicle sale, 'L' vehicle purchase, 'T' policy; `iade` posts
        // the return or the cancellation.
        const auto r = post(c.tur, c.no, c.iade);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad;
        EXPECT_EQ(satirlar(r.fisNo), c.beklenen) << c.ad;
    }
    // Posting a policy marks it in POL_FISNO.
    EXPECT_GT(deger(QStringLiteral("SELECT POL_FISNO FROM POLICE WHERE POL_NO=3")), 0);
}

// Every line a vehicle invoice, a policy and a bonus invoice writes, posted
// one by one: its text, the document number and the currency.
TEST_F(TopluMuhTest, VehiclePolicyAndBonusLinesCarryTheirTexts)
{
    aracHazirla();
    aracFaturasi("ASATIS", 1, "F", 138000, 18000, 20000, 5000);
    aracFaturasi("AALIS", 2, "A", 11800, 1800, 0);
    aracFaturasi("AALIS", 3, "F", 138000, 18000, 20000);
    db.exec(QStringLiteral("INSERT INTO POLIKOM (SIGCARI_KOD, MUH_SIG, MUH_VER1, MUH_VER2, MUH_KOM) "
                           "VALUES ('SIG', '320.01', '360.01', '391.02', '600.02')"));
    db.exec(QStringLiteral("INSERT INTO POLICE (POL_NO, POL_CARIKOD, POL_SIGCARI, POL_TRH, POL_POLNO, POL_NETTUT, POL_TUTAR, "
                           "POL_VERGITUT1, POL_VERGITUT2, POL_KOMISYON) VALUES (4, 'C001', 'SIG', :T, 'P-4', 1100, 1000, "
                           "60, 40, 150)"),
            {{QStringLiteral("T"), QDateTime(TopluGun, QTime(10, 0))}});
    // A bonus invoice of 1000 plus 20% VAT, totalling 1200, with one labour-service line L1.
    db.exec(QStringLiteral("INSERT INTO PRIMFAT (SATIS_NO, CARIKOD, FATARIH, FATNO, BRUTTUT, INDIRIM, NETTUT, KDVTEV_TUT) "
                           "VALUES (5, 'C001', :T, 'PF-5', 1000, 0, 1200, 0)"),
            {{QStringLiteral("T"), QDateTime(TopluGun, QTime(9, 0))}});
    db.exec(QStringLiteral("INSERT INTO PRIMFATD (SATIS_NO, SIRANO, HIZMET_KODU, KOM_TIP, MIKTAR, TUTAR, ISKONTO, KDV, "
                           "GER_TUT) VALUES (5, 1, 'L1', 'H', 1, 1000, 0, 20, 1000)"));
    struct Case {
        const char* ad;
        QChar tur;
        double no;
        bool iade;
        QString baslik;       // "TUR ENT_TIP | ACIKLAMA | BELGE_TUR | BELGENO | MASRAFM_KOD"
        QString belge;        // every line's BELGE_NO
        QStringList beklenen; // "code side amount | ACIKLAMA"
    };
    // The texts shared by several lines; `alisD` takes the invoice number.
    const QString satisD = QStringLiteral("A-1 Ft.nolu Araç Satış"), alisD = QStringLiteral("A-%1 Ft.nolu Araç Alış");
    const QString primD = QStringLiteral("PF-5 No.lu Prim.Fat., C001-Müşteri C001");
    const QList<Case> cases{
        {"vehicle sale with ÖTV and its scrap discount", QLatin1Char('R'), 1, false,
         QStringLiteral("M R | A-1 Ft.nolu Araç Satış, C001-Müşteri C001 | FT | A-1 | "), QStringLiteral("A-1"),
         {"120.01 B 138000.00 | " + satisD, "600.01 A 100000.00 | " + satisD + ", Araç Hrk.",
          "391.01 A 18000.00 | " + satisD + ", KDVsi", "360.01 A 25000.00 | " + satisD + ", ÖTV",
          "653.01 B 5000.00 | " + satisD + ", ÖTV Hurda İndirimi"}},
        {"returned vehicle purchase", QLatin1Char('L'), 2, true,
         QStringLiteral("M L | A-2 Ft.nolu Araç Alış, T001-Tedarikçi | FT | A-2 | "), QStringLiteral("A-2"),
         {"320.01 A 11800.00 | " + alisD.arg(2), "610.02 B 10000.00 | " + alisD.arg(2) + ", Araç Hrk.-S.İade-",
          "391.02 B 1800.00 | " + alisD.arg(2) + ", KDVsi -S.İade-"}},
        {"vehicle purchase with ÖTV", QLatin1Char('L'), 3, false,
         QStringLiteral("M L | A-3 Ft.nolu Araç Alış, T001-Tedarikçi | FT | A-3 | "), QStringLiteral("A-3"),
         {"320.01 A 138000.00 | " + alisD.arg(3), "153.01 B 100000.00 | " + alisD.arg(3) + ", Araç Hrk.",
          "191.01 B 18000.00 | " + alisD.arg(3) + ", KDVsi", "770.01 B 20000.00 | " + alisD.arg(3) + ",ÖTV"}},
        {"policy", QLatin1Char('T'), 4, false, QStringLiteral("M T | P-4 nolu Poliçe |  | P-4 | "), QStringLiteral("P-4"),
         {"120.01 B 1100.00 | P-4 nolu Poliçe", "360.01 A 60.00 | P-4 nolu Poliçe", "391.02 A 40.00 | P-4 nolu Poliçe",
          "320.01 A 1000.00 | P-4 nolu Poliçe", "320.01 B 150.00 | P-4 nolu Poliçe", "600.02 A 150.00 | P-4 nolu Poliçe"}},
        {"cancelled policy", QLatin1Char('T'), 4, true, QStringLiteral("M T | P-4 nolu Poliçe İptal |  | P-4 | "),
         QStringLiteral("P-4"),
         {"120.01 A 1100.00 | P-4 nolu Poliçe İptal", "360.01 B 60.00 | P-4 nolu Poliçe İptal",
          "391.02 B 40.00 | P-4 nolu Poliçe İptal", "320.01 B 1000.00 | P-4 nolu Poliçe İptal",
          "320.01 A 150.00 | P-4 nolu Poliçe İptal", "600.02 B 150.00 | P-4 nolu Poliçe İptal"}},
        {"bonus invoice", QLatin1Char('+'), 5, false,
         QStringLiteral("M + | PF-5 No.lu Prim Fat., C001-Müşteri C001 Cari Hes.a |  | PF-5 | "), QStringLiteral("PF-5"),
         {"120.01 B 1200.00 | PF-5, C001-Müşteri C001 Cari Hes.a Satış", "600.01 A 1000.00 | " + primD + ", İşçilik.",
          "391.01 A 200.00 | " + primD + ", KDV"}},
    };
    for (const Case& c : cases) {
        const auto r = post(c.tur, c.no, c.iade);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << messages.texts().join(QLatin1Char('|')).toStdString();
        QStringList beklenen;
        for (const QString& x : c.beklenen)
            beklenen << x + QStringLiteral(" | ") + c.belge + QStringLiteral(" | TL |  | ") + QString(c.tur);
        // Every line ends with the case's document number, currency TL, an empty field and the
        // posting kind, as the loop above appends.
        EXPECT_EQ(FisSatirMetinleri(db, r.fisNo), beklenen) << c.ad;
        // Header fields in the order the `baslik` comment gives; vehicle vouchers carry document
        // type FT, while policy and bonus vouchers leave it empty.
        EXPECT_EQ(FisBasligi(db, r.fisNo), c.baslik) << c.ad;
    }
}

TEST_F(TopluMuhTest, BonusInvoicesPostLikeASaleOverTheirServices)
{
    struct Case {
        const char* ad;
        const char* iskDus;
        const char* hizmet;
        double tutar, ger; // price of the single unit and the line's net
        QStringList beklenen; // empty: refused for a missing code
    };
    // TUTAR is the single unit's price and the difference from the line's net is its discount:
    // 1100 against 1000 gives a discount of 100. Under 'D' it is netted away; under 'H' it posts
    // as 610.01 B 100 with sales of 1100.
    const QList<Case> cases{
        {"service at its price", "D", "L1", 1000, 1000, {"120.01 B 1200", "600.01 A 1000", "391.01 A 200"}},
        {"discount netted", "D", "L1", 1100, 1000, {"120.01 B 1200", "600.01 A 1000", "391.01 A 200"}},
        {"discount kept apart", "H", "L1", 1100, 1000, {"120.01 B 1200", "610.01 B 100", "600.01 A 1100", "391.01 A 200"}},
        {"service without a card", "D", "YOK", 1000, 1000, {}},
    };
    double no = 0;
    for (const Case& c : cases) {
        ++no;
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS=:I"), {{QStringLiteral("I"), QLatin1String(c.iskDus)}});
        // Numbered 1, 2, … in case order, and the header carries the same gross, discount and net
        // as the line.
        db.exec(QStringLiteral("INSERT INTO PRIMFAT (SATIS_NO, CARIKOD, FATARIH, FATNO, BRUTTUT, INDIRIM, NETTUT, KDVTEV_TUT) "
                               "VALUES (:N, 'C001', :T, :F, :B, :I, :NET, 0)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("T"), QDateTime(TopluGun, QTime(9, 0))},
                 {QStringLiteral("F"), QStringLiteral("PF-%1").arg(no)}, {QStringLiteral("B"), c.tutar},
                 {QStringLiteral("I"), c.tutar - c.ger}, {QStringLiteral("NET"), c.ger * 1.2}});
        db.exec(QStringLiteral("INSERT INTO PRIMFATD (SATIS_NO, SIRANO, HIZMET_KODU, KOM_TIP, MIKTAR, TUTAR, ISKONTO, KDV, "
                               "GER_TUT) VALUES (:N, 1, :H, 'H', 1, :T, :I, 20, :G)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("H"), QLatin1String(c.hizmet)},
                 {QStringLiteral("T"), c.tutar}, {QStringLiteral("I"), c.tutar - c.ger}, {QStringLiteral("G"), c.ger}});
        // A missing code shows the missing-codes window; the test closes it.
        // The window is the program's own, whatever an earlier test left set.
        int kodPenceresi = 0;
        // Sets the program's own missing-codes window, so the case does not depend on a viewer
        // another test may have left set.
        SetEksikMuhKodGosterici(&TFormMuhKodGoster);
        // Counts every modal window the posting opens and closes it at once.
        const ModalRunner onceki = SetModalRunner([&](QDialog&) {
            ++kodPenceresi;
            return 0;
        });
        const auto r = post(QLatin1Char('+'), no);
        // The previous runner and viewer are restored before the checks, which may end the case
        // early.
        SetModalRunner(onceki);
        SetEksikMuhKodGosterici({});
        const double isaret = deger(QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM PRIMFAT WHERE SATIS_NO=:N"),
                                    {{QStringLiteral("N"), no}});
        // A service without a card is refused as missing a code, shows the window once, and leaves
        // the bonus invoice unmarked.
        if (c.beklenen.isEmpty()) {
            EXPECT_EQ(r.sonuc, MuhasebeSonucu::EksikKod) << c.ad;
            EXPECT_EQ(kodPenceresi, 1) << c.ad;
            EXPECT_EQ(isaret, 0) << c.ad;
            continue;
        }
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(satirlar(r.fisNo), c.beklenen) << c.ad;
        EXPECT_EQ(isaret, r.fisNo) << c.ad;
        // A bonus voucher is of kind '+', and its text names the invoice.
        Query q(db, QStringLiteral("SELECT ENT_TIP, ACIKLAMA FROM FIS WHERE FISNO=:F"));
        q.bind(QStringLiteral("F"), r.fisNo).exec();
        ASSERT_TRUE(q.next()) << c.ad;
        EXPECT_EQ(q.str(QStringLiteral("ENT_TIP")), QStringLiteral("+")) << c.ad;
        EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")),
                  QStringLiteral("PF-%1 No.lu Prim Fat., C001-Müşteri C001 Cari Hes.a").arg(no)) << c.ad;
    }
}

TEST_F(TopluMuhTest, MergeBoxesAreCoupled)
{
    // The day starts as the server's today, whatever the workstation's clock says.
    SetServerClock([](const Db&) { return QDateTime(QDate(2031, 7, 9), QTime(8, 0)); });
    // Clears the server clock when the test ends, even when a check fails.
    struct Saat {
        ~Saat() { SetServerClock({}); }
    } saat;
    TFormTekMuh f(ctx);
    struct Case {
        const char* ad;
        QList<int> tiklar; // boxes clicked in turn (1, 2, 3)
        bool c1, c2, c3;
    };
    // Box 1 and box 2 untick each other, and ticking box 3 ticks box 1. Worked for {2, 3, 1}: 2 is
    // on; 3 ticks 1, which unticks 2; clicking 1 unticks it, leaving only 3.
    const QList<Case> cases{
        {"all start unticked", {}, false, false, false},
        {"1 unticks 2", {2, 1}, true, false, false},
        {"2 unticks 1", {1, 2}, false, true, false},
        {"3 ticks 1", {3}, true, false, true},
        {"2 after 3 leaves 3: VAT merges per invoice", {3, 2}, false, true, true},
        {"unticking 3 changes nothing else", {3, 3}, true, false, false},
        {"unticking 1 changes nothing else", {2, 3, 1}, false, false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from all three boxes unticked; the couplings then come only from
        // `click()`.
        for (QCheckBox* k : {f.CheckBox1, f.CheckBox2, f.CheckBox3})
            k->setChecked(false);
        for (const int t : c.tiklar)
            (t == 1 ? f.CheckBox1 : t == 2 ? f.CheckBox2 : f.CheckBox3)->click();
        EXPECT_EQ(f.CheckBox1->isChecked(), c.c1) << c.ad;
        EXPECT_EQ(f.CheckBox2->isChecked(), c.c2) << c.ad;
        EXPECT_EQ(f.CheckBox3->isChecked(), c.c3) << c.ad;
    }
    for (QCheckBox* k : {f.CheckBoxAlis, f.CheckBoxSatis, f.CheckBoxIsEmri, f.CheckBoxAracAlislar, f.CheckBoxCari,
                         f.cbEntegreEtmeleriEntegreEt})
        EXPECT_FALSE(k->isChecked()) << k->objectName().toStdString();
    // The date starts at the server's day, not the workstation's.
    EXPECT_EQ(f.DateEdit1->date(), QDate(2031, 7, 9));
}

TEST_F(TopluMuhTest, TheWindowShowsItsBoxesAndARunWithoutAClassOnlyEnds)
{
    TFormTekMuh f(ctx);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Toplu Muhsebeleştirme"));
    // All box texts and the button, each of which must also be enabled.
    const std::pair<QAbstractButton*, const char*> basliklar[] = {
        {f.CheckBoxAlis, "Alışlar"},
        {f.CheckBoxSatis, "Satışlar"},
        {f.CheckBoxAracAlislar, "Araç Alışları"},
        {f.CheckBoxAracSatis, "Araç Satışları"},
        {f.CheckBoxIsEmri, "İş Emirleri"},
        {f.CheckBoxCari, "Cari Hareketler"},
        {f.CheckBoxBanka, "Banka Hareketleri"},
        {f.CheckBoxKasa, "Kasa Hareketler"},
        {f.CheckBoxCekSenet, "Çek Senet Hareketleri"},
        {f.CheckBox1, "Aynı Muh.Hesap Kodlu Satırları Birleştir."},
        {f.CheckBox2, "Yalnız KDV Hesaplarını Birleştir."},
        {f.CheckBox3, "Fatura Bazında Hesapları Birleştir"},
        {f.cbEntegreEtmeleriEntegreEt, "Entegre Etme İşaretlileri Entegre Et"},
        {f.BitBtn1, "Seçili Hareketleri Sınıflarına Göre Topluca Muhasebeleştir"},
    };
    for (const auto& [k, metin] : basliklar) {
        EXPECT_EQ(k->text(), QString::fromUtf8(metin));
        EXPECT_TRUE(k->isEnabled()) << metin;
    }
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    f.show();
    f.DateEdit1->setDate(TopluGun);
    // No class box is ticked, so the run writes nothing, leaves the report empty and shows only
    // its end message.
    f.BitBtn1->click();
    f.bekle();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Toplu muhasebeleştirme işlemi bitti!")});
    EXPECT_EQ(fisSayisi(), 0);
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
}

TEST_F(TopluMuhTest, TheWindowRunsOffItsThreadAndListsTheFaults)
{
    TFormTekMuh f(ctx);
    ikiSatisVeIsEmri(f);
    // Earlier text in the report is kept, with the new faults and totals below it.
    f.Memo1->setPlainText(QStringLiteral("önceki çalışma"));
    f.BitBtn1->click();
    // The button is disabled while the run works in the background, and enabled again after
    // `bekle`.
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    // The report shows the faults first, then one line per class posted, then the totals.
    f.bekle();
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_TRUE(f.cbEntegreEtmeleriEntegreEt->isEnabled());
    // Earlier faults stay above the new ones; the run ends with what it posted.
    EXPECT_EQ(f.Memo1->toPlainText(),
              QStringLiteral("önceki çalışma\n2.Nolu Satışta C003 M.Kodu Eksik ya da Hatalı\n"
                             "Satışlar: %1 No.lu fiş, 1 belge.\nİş Emirleri: %2 No.lu fiş, 1 belge.\n"
                             "Toplam: 2 fiş, 2 belge muhasebeleşti; 1 hata satırı.")
                  .arg(fisNoOf(QStringLiteral("SATIS"), 1))
                  .arg(deger(QStringLiteral("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO=3"))));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Toplu muhasebeleştirme işlemi bitti!"));
    EXPECT_GT(fisNoOf(QStringLiteral("SATIS"), 1), 0);
    EXPECT_EQ(fisNoOf(QStringLiteral("SATIS"), 2), 0);
    EXPECT_GT(deger(QStringLiteral("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO=3")), 0);
}

TEST_F(TopluMuhTest, CancelFromTheWindowKeepsFinishedClasses)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    isEmri(2, "I", "C001", {{'P', "P1", 100}});
    isEmri(3, "I", "C001", {{'P', "P1", 100}});
    TFormTekMuh f(ctx);
    f.DateEdit1->setDate(TopluGun);
    f.CheckBoxSatis->click();
    f.CheckBoxIsEmri->click();
    // "İptal" is pressed while the second work order is next.
    auto sorulan = std::make_shared<std::atomic<int>>(0);
    // The hook is called from the run, which works off the window's thread, so the counter is
    // atomic and is shared by value. The questions go sale 1, work order 2, work order 3, so the
    // third cancels the work orders.
    f.IptalKancasi = [sorulan] { return (*sorulan)++ >= 2; };
    f.BitBtn1->click();
    f.bekle();
    EXPECT_GT(fisNoOf(QStringLiteral("SATIS"), 1), 0);
    // The work-order class is dropped whole, including order 2, which had already passed.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE FIS_NO IS NOT NULL")), 0);
    EXPECT_EQ(fisSayisi(), 1);
    EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("iptal")));
    EXPECT_TRUE(f.BitBtn1->isEnabled());
}

// A database error in a later class ends the run with its message; the
// classes posted before it stay posted, and the documents they skipped are
// named in the report all the same.
TEST_F(TopluMuhTest, ADatabaseErrorInALaterClassKeepsTheFaultsOfTheClassesPosted)
{
    TFormTekMuh f(ctx);
    ikiSatisVeIsEmri(f);
    // The disk fails before the work order, after both sales were read.
    const QString diskHatasi = QStringLiteral("Disk okunamadı.");
    auto sorulan = std::make_shared<std::atomic<int>>(0);
    // Throws a disk error on the third question, which is the first work order after both sales
    // were read.
    f.IptalKancasi = [sorulan, diskHatasi] {
        if ((*sorulan)++ >= 2)
            throw DbError(DbError::Kind::IoError, diskHatasi);
        return false;
    };
    f.BitBtn1->click();
    f.bekle();
    // The report ends with what the classes before the error posted.
    EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("2.Nolu Satışta C003 M.Kodu Eksik ya da Hatalı\n"
                                                     "Satışlar: %1 No.lu fiş, 1 belge.\n"
                                                     "Toplam: 1 fiş, 1 belge muhasebeleşti; 1 hata satırı.")
                                          .arg(fisNoOf(QStringLiteral("SATIS"), 1)));
    // The message box shows only the error's text, without the end message.
    EXPECT_EQ(messages.texts(), QStringList{diskHatasi});
    EXPECT_GT(fisNoOf(QStringLiteral("SATIS"), 1), 0);
    EXPECT_EQ(fisNoOf(QStringLiteral("SATIS"), 2), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE FIS_NO IS NOT NULL")), 0);
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_TRUE(f.cbEntegreEtmeleriEntegreEt->isEnabled());
}

TEST_F(TopluMuhTest, ALockedDayIsRefusedFromTheWindow)
{
    fatura(QStringLiteral("SATIS"), 1, "F", "C001", {{'P', "P1", 100}});
    // A lock date three days after the run's day also refuses the run from the window.
    db.exec(QStringLiteral("UPDATE PARAMUH SET KILIT_TRH=:D"), {{QStringLiteral("D"), QDateTime(TopluGun.addDays(3), QTime(0, 0))}});
    TFormTekMuh f(ctx);
    f.DateEdit1->setDate(TopluGun);
    f.CheckBoxSatis->click();
    f.BitBtn1->click();
    f.bekle();
    // The window shows the refusal as its last message.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("İlgili tarih için işlem yapılamaz!"));
    EXPECT_EQ(fisSayisi(), 0);
}


TEST_F(TopluCekSenetTest, PassVouchersCarryTheDayAndSlipsMergeByTheOptions)
{
    // Two entry slips of one customer and a slip of no kind.
    bordro(11, "0", "Y", "C001");
    // B_TUR 6 with operation Y is also an entry, so both slips go into the offset voucher.
    bordro(12, "6", "Y", "C001");
    bordro(13, "", "", "C001");
    // The helper stored the empty kind as NULL; this makes both kinds empty strings.
    db.exec(QStringLiteral("UPDATE CSBORDRO SET B_TUR='', IS_TUR='' WHERE BORDRONO=13"));
    // With box 1 only, lines of equal account and side join across slips.
    const auto r = calistir({TopluSinif::CekSenet}, true);
    EXPECT_TRUE(r.hatalar.isEmpty()) << r.hatalar.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.siniflar.size(), 1);
    const double f = r.siniflar[0].fisNo;
    // The pass voucher is of type 'M' and kind 'E', covers the day rather than one slip, and has
    // no document number or type.
    Query q(db, QStringLiteral("SELECT TUR, ENT_TIP, ENT_REF_NO, BELGENO, BELGE_TUR, ACIKLAMA, TARIH FROM FIS WHERE FISNO=:F"));
    q.bind(QStringLiteral("F"), f).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("TUR")), QStringLiteral("M"));
    EXPECT_EQ(q.str(QStringLiteral("ENT_TIP")), QStringLiteral("E"));
    EXPECT_EQ(q.num(QStringLiteral("ENT_REF_NO")), 0);
    EXPECT_TRUE(q.str(QStringLiteral("BELGENO")).isEmpty());
    EXPECT_TRUE(q.str(QStringLiteral("BELGE_TUR")).isEmpty());
    EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")),
              QLocale().toString(TopluGun, QLocale::ShortFormat) + QStringLiteral(" Tarihli Çek/Senet Hareketleri"));
    EXPECT_EQ(q.date(QStringLiteral("TARIH")), TopluGun);
    // Lines of one account and side join across slips and keep the last text.
    EXPECT_EQ(metinli(f), (QStringList{QStringLiteral("102.01 B 2000 | 12 Ref Senet Giriş Bor 121 Nolu Port. Müşteri C001 not"),
                                       QStringLiteral("120.01 A 2000 | 12 Ref Senet Giriş Bor not")}));
    // Without the option every line stands alone.
    db.exec(QStringLiteral("DELETE FROM FISAYR"));
    db.exec(QStringLiteral("DELETE FROM FIS"));
    // Clears the marks so the run can take all three slips again.
    db.exec(QStringLiteral("UPDATE CSBORDRO SET FIS_NO=NULL"));
    const auto ayri = calistir({TopluSinif::CekSenet});
    ASSERT_EQ(ayri.siniflar.size(), 1);
    EXPECT_EQ(satirlar(ayri.siniflar[0].fisNo), (QStringList{QStringLiteral("102.01 B 1000"), QStringLiteral("120.01 A 1000"),
                                                             QStringLiteral("102.01 B 1000"), QStringLiteral("120.01 A 1000")}));
    // Each line names its own slip.
    for (double no : {11, 12})
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F AND ENT_REF_TIP='E' AND ENT_REF_NO=:N"),
                      {{QStringLiteral("F"), ayri.siniflar[0].fisNo}, {QStringLiteral("N"), no}}),
                  2) << no;
    db.exec(QStringLiteral("DELETE FROM FISAYR"));
    db.exec(QStringLiteral("DELETE FROM FIS"));
    db.exec(QStringLiteral("UPDATE CSBORDRO SET FIS_NO=NULL"));
    // Merging again, to check which slips the merged voucher marks.
    const auto yeniden = calistir({TopluSinif::CekSenet}, true);
    ASSERT_EQ(yeniden.siniflar.size(), 1);
    const double f2 = yeniden.siniflar[0].fisNo;
    // The slip of no kind is marked with the others.
    for (double no : {11, 12, 13})
        EXPECT_EQ(fisi(no), f2) << no;
}

TEST_F(TopluCekSenetTest, MergingWithinOneInvoiceActsAsMergingForSlips)
{
    // "Fatura Bazında" keeps invoice amounts apart; slips are no invoices, so
    // their lines join across slips as with the first option alone.
    bordro(31, "0", "Y", "C001");
    bordro(32, "0", "Y", "C001");
    // Boxes 1 and 3 together still join the two slips' lines into 2000 on each side.
    const auto r = calistir({TopluSinif::CekSenet}, true, false, true);
    ASSERT_EQ(r.siniflar.size(), 1);
    EXPECT_EQ(satirlar(r.siniflar[0].fisNo), (QStringList{QStringLiteral("102.01 B 2000"), QStringLiteral("120.01 A 2000")}));
}

TEST_F(TopluCekSenetTest, ASlipOfNoKindAloneWritesNoVoucherAndStaysUnposted)
{
    bordro(21, "", "", "C001");
    // Both kinds become empty strings, as in the slip of no kind above.
    db.exec(QStringLiteral("UPDATE CSBORDRO SET B_TUR='', IS_TUR=''"));
    // Alone, the slip of no kind yields no voucher and stays unmarked; beside other slips it took
    // their voucher's mark.
    const auto r = calistir({TopluSinif::CekSenet});
    EXPECT_TRUE(r.siniflar.isEmpty());
    EXPECT_EQ(fisSayisi(), 0);
    EXPECT_EQ(fisi(21), 0);
}

} // namespace
} // namespace tornaly::accounting::test
