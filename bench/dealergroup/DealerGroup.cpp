/*
 * Builds and drives a synthetic dealership company for benchmarks, with its data going through two
 * paths. Build creates the database and opens a session. In one transaction it writes the set-up
 * cards, then bulk-loads ten years of history with recursive INSERT…SELECT statements, with the
 * bulk tables' droppable indexes dropped and rebuilt afterwards. After commit and ANALYZE it makes
 * today's opening purchase and ready work orders through the real services. Open reattaches to
 * such a data set, reads its scale back from BENCH_BOYUT and lists the work orders still waiting
 * for an invoice. Threads calling CounterSale, Purchase, ReadyWorkOrder and InvoiceWorkOrder need
 * their own Clerk set with SetThreadClerk, since the one Messages service answers every dialog
 * from that thread-local clerk.
 */
#include "DealerGroup.h"

#include "accounting/check/DefterKontrol.h"
#include "accounting/transfer/MuhEntegre.h"
#include "accounts/bank/Banka.h"
#include "accounts/cash/Kasa.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/Schema.h"
#include "guard/IslemReddi.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/workorder/IEFatura.h"
#include "login/Kullanici.h"
#include "login/PasswordHash.h"
#include "reports/ReportsSchema.h"
#include "startup/FirstSetup.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/labour/Frt.h"
#include "workshop/partsissue/IsDetay.h"
#include "workshop/workorders/WorkOrders.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cmath>

using namespace tornaly;

namespace dealergroup {
namespace {

// Every literal passes through fromUtf8, so the Turkish letters in texts compared against message
// boxes, such as "Fatura Kesilmiş", decode the same way wherever they are written.
QString S(const char* s) { return QString::fromUtf8(s); }

// Each worker thread's clerk. When it is null, show() still answers, but it bounds no retries,
// records no notes and falls back to Yes for the posting question.
thread_local Clerk* t_clerk = nullptr;

// Answers the program's dialogs as a clerk would, so services that ask questions run without
// anyone at the screen. Which answer is given depends on the message text, the buttons offered and
// the calling thread's clerk.
class Messages final : public MessageService {
public:
    MsgButton show(MsgIcon, const QString& text, MsgButtons buttons, MsgButton, const QString&) override
    {
        Clerk* k = t_clerk;
        // The counter-busy box is answered OK, which makes the counter code try again. busyBoxes
        // is cumulative for the clerk and never reset here, so after 201 such boxes over its life
        // the clerk cancels. Without a clerk the retries are unbounded.
        if (text == CounterBusyText()) {
            // A row another workstation holds: OK tries again, a bounded number of times.
            if (k && ++k->busyBoxes > 200)
                return MsgCancel;
            return MsgOk;
        }
        if (buttons & MsgYes) {
            // The posting question: a clerk's post of 0 or more forces the answer (nonzero gives
            // Yes, zero gives No). A negative post leaves it to the dice, where an odd draw gives
            // No. Each dice answer consumes one draw from the generator the clerk shares with the
            // caller, which shifts every later random choice.
            if (text == S("Muhasebe Kaydı Yapılsın mı?")) {
                if (k && k->post >= 0)
                    return k->post ? MsgYes : MsgNo;
                return k && k->dice && ((*k->dice)() & 1) ? MsgNo : MsgYes;
            }
            // Any other yes/no question is noted and answered Yes, except one that says the
            // invoice is already cut ("Fatura Kesilmiş"), which gets No.
            if (k)
                k->notes << text;
            return text.contains(S("Fatura Kesilmiş")) ? MsgNo : MsgYes;
        }
        // Plain messages are noted too; the box is closed with OK if offered, otherwise Cancel.
        if (k)
            k->notes << text;
        return (buttons & MsgOk) ? MsgOk : MsgCancel;
    }
    // Text prompts accept their initial value. The file dialogs return an empty name, as a
    // cancelled dialog would.
    std::optional<QString> askText(const QString&, const QString&, const QString& initial) override { return initial; }
    QString askSaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
};

// Rounds to the nearest integer and raises it to the floor. For example, scale 0.0005 gives 20000
// × 0.0005 = 10 customers, which is raised to 20.
int atLeast(double v, int floor) { return std::max(floor, int(std::llround(v))); }

// Column names and their ":name" placeholders both come from the map's keys, read in the map's own
// order, so each name lines up with its mark. The row map is then bound as the values. The table
// and key texts go straight into the SQL text.
void insert(const Db& db, const QString& table, const QVariantMap& row)
{
    QStringList names, marks;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
    }
    db.exec(S("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            row);
}

// Runs `sql` over N(I) = 1..rows and K(J) = 1..lines: one statement per table.
void series(const Db& db, int rows, int lines, const QString& sql, const QVariantMap& binds = {})
{
    // The guard is needed because N's base case yields 1 before :ROWS is ever compared. Without
    // it, a size of zero would still insert one row.
    if (rows <= 0)
        return;
    Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS), "
                  "K(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM K WHERE J < :LINES) ") +
                    sql);
    // ROWS and LINES are always bound, because both CTEs are always present. Any other binds are
    // the ones the caller passes.
    q.bind(S("ROWS"), rows).bind(S("LINES"), lines);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// The accounts a part or a labour code posts to.
QVariantMap postingAccounts()
{
    // The same accounts are written into each labour code (FRT) and, as literal columns, into each
    // bulk-loaded part (STOK). The VAT key names the K1 code that cards() creates.
    return {{S("MUH_A"), S("153.01")},      {S("MUH_S"), S("600.01")},      {S("MUH_IADE_S"), S("610.01")},
            {S("MUH_IADE_A"), S("610.01")}, {S("MUH_ISK_A"), S("611.01")},  {S("MUH_ISK_S"), S("611.01")},
            {S("MUH_GRSAT"), S("601.01")},  {S("MUH_GRSATISK"), S("611.01")}, {S("MUH_KDV_A"), S("K1")}};
}

// The chart, VAT, links, cash desks, bank and vehicle catalogue a dealership
// has set up before its first day, as the set-up windows leave them.
void cards(Company& c)
{
    // Writes the set-up rows that the history and today's services look up: the chart, VAT code,
    // suppliers, cash desks, warehouse 3, bank account, rates, posting parameters, periods,
    // vehicle catalogue and labour codes.
    const Db& db = c.db;
    // KEBIR is the code's first three characters read as a number; for example, "153.01" gives
    // 153.
    for (const char* k : {"100.01", "100.02", "101.01", "101.02", "102.01", "103.01", "120.01", "120.02", "121.01",
                          "153.01", "191.01", "320.01", "391.01", "600.01", "600.02", "601.01", "610.01", "611.01",
                          "620.01", "621.01", "653.01", "770.01"})
        insert(db, S("HSPLAN"), {{S("HKOD"), S(k)}, {S("HESAP_ADI"), S("Hesap ") + S(k)}, {S("HSINIF"), 1},
                                 {S("HGRUBU"), 10}, {S("KEBIR"), QString::fromLatin1(k).left(3).toInt()}});
    // The single VAT code K1 has two rates, 18 and 20. Both send purchase VAT to 191.01 and sales
    // VAT to 391.01.
    insert(db, S("MUHKDV"), {{S("MUHKDV_KOD"), S("K1")}, {S("MUHKDV_TANIM"), S("Genel")}});
    for (double rate : {18.0, 20.0})
        insert(db, S("MUHKDVAYR"), {{S("MUHKDV_KOD"), S("K1")}, {S("KDV"), rate}, {S("MUH_KDV_A"), S("191.01")},
                                    {S("MUH_KDV_S"), S("391.01")}, {S("MUH_KDV_A_IADE"), S("391.01")},
                                    {S("MUH_KDV_S_IADE"), S("191.01")}});
    // The two suppliers are the ones that opening(), Purchase() and the history's purchases
    // alternate between.
    for (const auto& [code, account] : {std::pair{"T001", "320.01"}, std::pair{"T002", "320.01"}})
        insert(db, S("CARI"), {{S("CARI_KOD"), S(code)}, {S("FIRMA_ADI"), S("Tedarikçi ") + S(code)},
                               {S("MUH_KOD"), S(account)}, {S("VADEGUN"), 0}});
    accounts::KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa"), {}, {}, {}, S("100.01")}, true);
    accounts::KasaKaydet(db, {S("SUBE"), S("Şube Kasası"), {}, {}, {}, S("100.02")}, true);
    // Warehouse 3 is added only when it is absent, so this step holds whether or not the newly
    // created company already has it.
    if (!Query(db, S("SELECT 1 FROM DEPO WHERE DEPO_KODU='3'")).exec().next())
        insert(db, S("DEPO"), {{S("SIRA"), 3}, {S("DEPO_KODU"), S("3")}, {S("DEPO_ADI"), S("Yan Depo")}});
    accounts::BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
    accounts::BankaHesabi h;
    h.BANKA_KOD = S("ZB");
    h.HESAP_NO = S("100");
    h.HESAR_TURU = S("1");
    h.DOVIZ_KODU = S("TL");
    h.MUH_CHES = S("102.01");
    h.MUH_TAKCEK = S("101.02");
    h.MUH_TEMCEK = S("101.02");
    h.MUH_KESCEK = S("103.01");
    h.MUH_KOMISYON = S("653.01");
    accounts::BankaHesabiKaydet(c.ctx, db, h, true);
    // USD and EUR rates are dated the day before today at midnight, with 39 for buying and 40 for
    // selling.
    for (const char* d : {"USD", "EUR"})
        insert(db, S("KURDEGER"), {{S("DOVIZ_KODU"), S(d)}, {S("TARIH"), QDateTime(c.today.addDays(-1), QTime(0, 0))},
                                   {S("TLDEGERI_ALIS"), 39.0}, {S("TLDEGERI_SATIS"), 40.0}});
    insert(db, S("PARAMUH"), {{S("A_MUH_KAY"), S("S")}, {S("S_MUH_KAY"), S("S")}, {S("IE_MUH_KAY"), S("S")},
                              {S("C_MUH_KAY"), S("S")}, {S("ISK_DUS"), S("D")}});
    QVariantMap parafat{{S("MUH_KAY"), S("S")}, {S("C_MUH_KAY"), S("S")}, {S("S_MUH_KAY"), S("S")}};
    // All listed document-posting parameters point at 101.01, and the two expense ones point at
    // 653.01.
    for (const char* k : {"MUH_ELCEK", "MUH_KESCEK", "MUH_KRSCEK", "MUH_TAHCEK", "MUH_ELSEN", "MUH_BORCSEN",
                          "MUH_PROSEN", "MUH_CHES", "MUH_TAHSEN", "MUH_KESCEKB", "MUH_TAKCEK", "MUH_TEMSEN",
                          "MUH_TEMCEK", "MUH_SENKRED", "MUH_CEKREDI"})
        parafat.insert(S(k), S("101.01"));
    for (const char* k : {"MUH_PROVIZMAS", "MUH_PROTESMAS"})
        parafat.insert(S(k), S("653.01"));
    insert(db, S("PARAFAT"), parafat);
    for (const auto& [per, kind, days] : {std::tuple{"S", "1", 30}, std::tuple{"B", "T", 7}})
        insert(db, S("PERIYOT"), {{S("SAT_SER"), S(per)}, {S("ARA_TIP"), S(kind)}, {S("PER_GUN"), days}});
    insert(db, S("MARKALAR"), {{S("MARKA_KOD"), S("VARNEK")}});
    insert(db, S("MODELKOD"), {{S("MODEL_KOD"), S("SEDAN")}, {S("MODEL_AD"), S("SEDAN")}, {S("MARKA"), S("VARNEK")},
                               {S("ISCILIK_KOD"), S("VS1")}});
    insert(db, S("RENK"), {{S("ARC_RENK_KODU"), S("BYZ")}, {S("ARC_RENK_ADI"), S("BEYAZ")}, {S("RENK_TIP"), S("D")}});
    insert(db, S("MODEL"), {{S("ARC_MODEL_KODU"), S("VRN1600")}, {S("ARC_MODEL_ADI"), S("VARNEK 1.6 SEDAN")},
                            {S("MARKA"), S("VARNEK")}, {S("MODEL"), S("SEDAN")}, {S("OZEL1"), S("VS1")},
                            {S("KDV"), 20.0}, {S("OTV"), 45.0}, {S("SATIS_FIYAT_TL"), 900000.0},
                            {S("MOTOR_HACIM"), S("1598")}, {S("MOTOR_GUC"), 85}, {S("GOVDE_TIP"), S("SD")}});
    // Four labour codes, M101 to M104, are made for model code VS1, each with time 0.5 × i and
    // price 200 × i. ReadyWorkOrder reads the same four back, and the history's ISCILIK rows use
    // the same codes.
    for (int i = 1; i <= 4; ++i) {
        QVariantMap frt{{S("FRT_KODU"), S("M10%1").arg(i)}, {S("MODEL_KODU"), S("VS1")},
                        {S("FRT_ADI"), S("İşçilik %1").arg(i)}, {S("FRT_ZAMAN"), 0.5 * i},
                        {S("BIRIM_FIYAT_TL"), 200.0 * i}, {S("KDV"), 20.0}, {S("KBMY"), S("M")},
                        {S("KLEIM_TURU"), S("A")}, {S("DOVIZ_KODU"), S("TL")}};
        frt.insert(postingAccounts());
        insert(db, S("FRT"), frt);
    }
}

// The history's days: G = 0 is ten years before today, 3649 the day before it.
constexpr int kDays = 3650;

// The tables the history fills in bulk, with their change logs. Their
// indexes are dropped before the load and made again after it, as a bulk
// load is done: one sorted build per index instead of millions of inserts
// into each. A unique index made again checks the loaded rows as it would
// have checked each insert.
const char* const kBulkTables[] = {"ISEMRI",  "ISEAYRIN", "ISCILIK",      "SATIS",        "SATISAYR",
                                   "ALIS",    "ALISAYR",  "DEPOHRK",      "CARIHRK",      "FIS",
                                   "FISAYR",  "ARAC",     "CLOG_ISEMRI",  "CLOG_ISEAYRIN", "CLOG_ISCILIK",
                                   "CLOG_CARIHRK"};

// An index's name and the CREATE statement the engine reports for it, replayed verbatim after the
// load.
struct SavedIndex {
    QString name, definition;
};

QList<SavedIndex> dropBulkIndexes(const Db& db)
{
    // The quoted upper-case names are compared with UPPER(table name), so the catalog's stored
    // case does not matter on either engine.
    QStringList tables;
    for (const char* t : kBulkTables)
        tables << QLatin1Char('\'') + S(t) + QLatin1Char('\'');
    // On SQLite, "sql IS NOT NULL" leaves out the automatic indexes behind PRIMARY KEY and UNIQUE,
    // whose sql column is null. On PostgreSQL, indexes named like a constraint are left out.
    const bool pg = db.backend() == Backend::PostgreSQL;
    // Indexes behind a key or unique constraint stay: they cannot be dropped alone.
    Query q(db, pg ? S("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() AND "
                       "UPPER(tablename) IN (%1) AND indexname NOT IN (SELECT conname FROM pg_constraint)")
                         .arg(tables.join(QLatin1Char(',')))
                   : S("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND "
                       "UPPER(tbl_name) IN (%1)")
                         .arg(tables.join(QLatin1Char(','))));
    q.exec();
    QList<SavedIndex> l;
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    // finish() ends the catalog read before the DROP statements change the schema it was listing.
    q.finish();
    for (const SavedIndex& i : l)
        db.exec(S("DROP INDEX %1").arg(i.name));
    // The drops run inside the caller's transaction (Build's), and the list goes to
    // makeIndexesAgain once the rows are in.
    return l;
}

// Definitions are replayed in the order they were read. A unique index rebuilt here raises a
// database error if the loaded rows break it.
void makeIndexesAgain(const Db& db, const QList<SavedIndex>& indexes)
{
    for (const SavedIndex& i : indexes)
        db.exec(i.definition);
}

// Loads the bulk history in a fixed order: day table, customers, parts, vehicles, work orders with
// their lines, sales and purchases with stock rows, stock totals, account rows, vouchers, indexes
// and counters. step() logs the time since the previous step.
void history(Company& c, const std::function<void(const QString&)>& log)
{
    const Db& db = c.db;
    const Sizes& s = c.sizes;
    QElapsedTimer t;
    t.start();
    const auto step = [&](const QString& what) {
        log(S("%1 (%2 s)").arg(what).arg(t.elapsed() / 1000.0, 0, 'f', 1));
        t.restart();
    };
    // A bulk load's settings for this connection alone: room to sort an index in memory.
    if (db.backend() == Backend::PostgreSQL) {
        // SET LOCAL lasts only until the enclosing transaction ends, so these settings rely on
        // Build's open transaction. Outside one, PostgreSQL does not apply them.
        db.exec(S("SET LOCAL maintenance_work_mem = '512MB'"));
        db.exec(S("SET LOCAL work_mem = '64MB'"));
    } else {
        // A negative cache_size is in KiB: 262144 KiB is a 256 MiB page cache for this connection.
        db.exec(S("PRAGMA cache_size = -262144"));
    }
    const QList<SavedIndex> indexes = dropBulkIndexes(db);
    // BENCH_GUN holds one row per history day. Each bulk statement gets its date, year and month
    // by joining on G instead of computing them.
    db.exec(S("CREATE TABLE BENCH_GUN (G INTEGER PRIMARY KEY, TARIH TIMESTAMP, YIL SMALLINT, AY SMALLINT)"));
    {
        BatchInsert b(db, S("BENCH_GUN"), {S("G"), S("TARIH"), S("YIL"), S("AY")});
        for (int g = 0; g < kDays; ++g) {
            // Day g falls g − 3650 days from today, so g = 0 is 3650 days back and g = 3649 is
            // yesterday, each at 10:00.
            const QDate d = c.today.addDays(g - kDays);
            b.value(g).value(QDateTime(d, QTime(10, 0))).value(d.year()).value(d.month());
            b.endRow();
        }
        b.flush();
    }
    // These letters are the placeholders the bulk statements use for the table sizes, plus D for
    // the number of days.
    const QVariantMap sizes{{S("C"), s.customers},  {S("V"), s.vehicles},    {S("P"), s.parts},
                            {S("W"), s.workOrders}, {S("SN"), s.sales},      {S("AN"), s.purchases},
                            {S("CR"), s.accountRows}, {S("FN"), s.vouchers}, {S("D"), kDays}};
    // Every statement is given only the sizes it names.
    const auto run = [&](int rows, int lines, const QString& sql) {
        QVariantMap b;
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
            if (sql.contains(QRegularExpression(S(":%1\\b").arg(it.key()))))
                b.insert(it.key(), it.value());
        series(db, rows, lines, sql, b);
    };
    // Builds customer codes in SQL the same way Customer(i) does; for example, I = 17 gives 'C17'.
    const QString cust = S("'C' || CAST(%1 AS VARCHAR(10))");
    run(s.customers, 1,
        S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD, VADEGUN, TEL1) SELECT %1, 'Müşteri ' || CAST(I AS "
          "VARCHAR(10)), '120.01', 0, '0532' || CAST(1000000 + I AS VARCHAR(10)) FROM N")
            .arg(cust.arg(S("I"))));
    // The part's posting columns and their quoted values come from one pass over the same map, so
    // each value lands in its own column.
    const QVariantMap accountsOfPart = postingAccounts();
    QStringList partCols, partVals;
    for (auto it = accountsOfPart.cbegin(); it != accountsOfPart.cend(); ++it) {
        partCols << it.key();
        partVals << QLatin1Char('\'') + it.value().toString() + QLatin1Char('\'');
    }
    run(s.parts, 1,
        S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, ALIS_FYT_TL, KDV, PAY, FYT_KUR, %1) "
          "SELECT I, 'P' || CAST(I AS VARCHAR(10)), 'Parça ' || CAST(I AS VARCHAR(10)), 40 + I % 200, 20 + I % 100, 20, "
          "'P', 'TL', %2 FROM N")
            .arg(partCols.join(QLatin1Char(',')), partVals.join(QLatin1Char(','))));
    // The parts counter is reset to one past the last loaded STOK_NO, so a part made later through
    // the services gets a fresh number.
    db.exec(S("DELETE FROM NEWSTOK"));
    insert(db, S("NEWSTOK"), {{S("YENINO"), s.parts + 1}});
    step(S("cards: %1 customers, %2 parts").arg(s.customers).arg(s.parts));
    // Chassis numbers and plates follow Chassis(i) and Plate(i), and the owner is C(1 + I % C).
    // ReadyWorkOrder uses the same formula, so a vehicle and its owner agree with the history.
    run(s.vehicles, 1,
        S("INSERT INTO ARAC (SASE_NO, MOTOR_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU, CARI_KOD) "
          "SELECT 'VH' || CAST(100000000 + I AS VARCHAR(12)), 'MT' || CAST(I AS VARCHAR(10)), "
          "CAST(10 + I % 71 AS VARCHAR(3)) || 'H' || CAST(I AS VARCHAR(10)), 'VRN1600', 2010 + I % 16, 'BYZ', %1 FROM N")
            .arg(cust.arg(S("1 + I % :C"))));
    step(S("vehicles: %1").arg(s.vehicles));
    // Work orders spread evenly over the ten years, each vehicle coming back now and then.
    const QString veh = S("(1 + (CAST(I AS BIGINT) * 7919) % :V)");
    run(s.workOrders, 1,
        S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IS_ENO, IE_TIP, CARI_KOD, SASI_NO, PLAKA_NO, ARAC_TIP, KM, "
          "ARAC_GIRIS_TRH, TESLIM_TRH, KAPANDI, IPTAL, TOP_TUTAR) "
          "SELECT 'Y' || CAST(100000 + I AS VARCHAR(7)), G.YIL, CAST(I % 10000 AS VARCHAR(7)), 'A', %1, "
          "'VH' || CAST(100000000 + %2 AS VARCHAR(12)), CAST(10 + %2 % 71 AS VARCHAR(3)) || 'H' || "
          "CAST(%2 AS VARCHAR(10)), 'VRN1600', 10000 + I % 90000, G.TARIH, G.TARIH, 'E', 'H', 1000 + I % 5000 "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :W")
            .arg(cust.arg(S("1 + %1 % :C").arg(veh)), veh));
    // Six part lines per work order, each on part P(1 + (I × 7 + J × 13) % P). These join the same
    // day as their header, so FYILI matches.
    run(s.workOrders, 6,
        S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, VERILEN_MIKTAR, "
          "STOK_FIYATI, KDV, ISK_ORAN, GARANTI_TIPI) SELECT 'Y' || CAST(100000 + I AS VARCHAR(7)), G.YIL, J, "
          "'P' || CAST(1 + (I * 7 + J * 13) % :P AS VARCHAR(10)), 'Parça', 1, 1, 40 + J, 20, 0, 'M' "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :W CROSS JOIN K"));
    // Four labour lines per work order, with codes M101 to M104 to match the FRT rows. Together
    // with the six part lines this gives the ten lines per order that the log reports.
    run(s.workOrders, 4,
        S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY, ISCILIK_B_FIYATI, KDV, "
          "ISK_ORAN, GARANTI_TIPI) SELECT 'Y' || CAST(100000 + I AS VARCHAR(7)), G.YIL, J, 'M10' || CAST(J AS "
          "VARCHAR(2)), 'İşçilik', 0.5 * J, 1, 200 * J, 20, 0, 'M' "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :W CROSS JOIN K WHERE J <= 4"));
    step(S("work orders: %1 with %2 lines").arg(s.workOrders).arg(s.workOrders * 10));
    // Sales and purchases with their stock rows: numbers above today's counters' start.
    run(s.sales, 1,
        S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, IRS_NO, IRSTARIH) "
          "SELECT I, %1, 'F', 'HS' || CAST(I AS VARCHAR(10)), G.TARIH, 'HS' || CAST(I AS VARCHAR(10)), G.TARIH "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :SN")
            .arg(cust.arg(S("1 + (I * 31) % :C"))));
    run(s.sales, s.saleLines,
        S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, FIYAT, GER_TUT, KDV, DEPO_KODU) "
          "SELECT I, J, 'P', 1 + (I * 11 + J * 17) % :P, 'P' || CAST(1 + (I * 11 + J * 17) % :P AS VARCHAR(10)), 1, "
          "45, 45, 20, '1' FROM N CROSS JOIN K"));
    // Each sale line gets a stock-out row with the same part expression, quantity and customer, so
    // DEPOHRK mirrors SATISAYR one to one.
    run(s.sales, s.saleLines,
        S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, CIKMIK, "
          "FIYAT) SELECT I, 'S', J, %1, 1 + (I * 11 + J * 17) % :P, '1', G.TARIH, G.AY, G.YIL, 0, 1, 45 "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :SN CROSS JOIN K")
            .arg(cust.arg(S("1 + (I * 31) % :C"))));
    // Purchases alternate between suppliers: even numbers go to T001 and odd numbers to T002.
    run(s.purchases, 1,
        S("INSERT INTO ALIS (ALIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, IRS_NO, IRSTARIH) "
          "SELECT I, CASE WHEN I % 2 = 0 THEN 'T001' ELSE 'T002' END, 'F', 'HA' || CAST(I AS VARCHAR(10)), G.TARIH, "
          "'HA' || CAST(I AS VARCHAR(10)), G.TARIH FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :AN"));
    run(s.purchases, s.purchaseLines,
        S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, FIYAT_TL, GER_TUT, KDV, "
          "DEPO_KODU) SELECT I, J, 'P', 1 + (I * 10 + J - 1) % :P, 'P' || CAST(1 + (I * 10 + J - 1) % :P AS "
          "VARCHAR(10)), 20, 20, 400, 20, '1' FROM N CROSS JOIN K"));
    run(s.purchases, s.purchaseLines,
        S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, CIKMIK, "
          "FIYAT) SELECT I, 'A', J, CASE WHEN I % 2 = 0 THEN 'T001' ELSE 'T002' END, 1 + (I * 10 + J - 1) % :P, '1', "
          "G.TARIH, G.AY, G.YIL, 20, 0, 20 FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :AN CROSS JOIN K"));
    // What the warehouses hold is what their rows say.
    db.exec(S("DELETE FROM STOKMIK"));
    // Stock on hand is the sum of ins minus outs per part and warehouse. For example, one purchase
    // line of 20 and two sale lines of 1 leave 18.
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) SELECT STOK_NO, DEPO_KODU, SUM(GIRMIK - CIKMIK) "
              "FROM DEPOHRK GROUP BY STOK_NO, DEPO_KODU"));
    step(S("sales %1, purchases %2, stock rows %3")
             .arg(s.sales)
             .arg(s.purchases)
             .arg(s.sales * s.saleLines + s.purchases * s.purchaseLines));
    // Current-account rows over every customer; a busy account (C1) holds a
    // twentieth of them.
    run(s.accountRows, 1,
        S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, REF_NO, BORC, ALACAK, "
          "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, AY, YIL) SELECT I, 1, CASE WHEN I % 20 = 0 THEN 'C1' ELSE "
          "%1 END, G.TARIH, G.TARIH, 'N', I, CASE WHEN I % 3 = 0 THEN 0 ELSE 100.25 + I % 97 END, CASE WHEN I % 3 = 0 "
          "THEN 80.5 + I % 50 ELSE 0 END, 'TL', 'T', 1, 'Geçmiş hareket', G.AY, G.YIL FROM N JOIN BENCH_GUN G ON "
          "G.G = (CAST(I - 1 AS BIGINT) * :D) / :CR")
            .arg(cust.arg(S("1 + I % :C"))));
    step(S("current-account rows: %1").arg(s.accountRows));
    // Balanced vouchers of two lines each.
    run(s.vouchers, 1,
        S("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK, AY, YEVMIYE_NO, FISNUMARA) SELECT I, G.TARIH, 'M', "
          "100 + I % 900, 100 + I % 900, G.AY, I, 'H' || CAST(I AS VARCHAR(12)) "
          "FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :FN"));
    run(s.vouchers, 2,
        S("INSERT INTO FISAYR (FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, DOVIZ_KOD, TARIH, AY, HSINIF, "
          "HGRUBU, KEBIR, MUAVIN, YEVMIYE_NO, FISNUMARA, TUR) SELECT I, (I - 1) * 2 + J, J, CASE WHEN J = 1 THEN "
          "'770.01' ELSE '100.01' END, 'Geçmiş fiş', CASE WHEN J = 1 THEN 100 + I % 900 ELSE 0 END, CASE WHEN J = 1 "
          "THEN 0 ELSE 100 + I % 900 END, 'TL', G.TARIH, G.AY, 7, 77, CASE WHEN J = 1 THEN 770 ELSE 100 END, '01', I, "
          "'H' || CAST(I AS VARCHAR(12)), 'M' FROM N JOIN BENCH_GUN G ON G.G = (CAST(I - 1 AS BIGINT) * :D) / :FN CROSS JOIN K "
          "WHERE J <= 2"));
    step(S("vouchers: %1").arg(s.vouchers));
    // Indexes are rebuilt only after every bulk table is full, still inside the load transaction.
    makeIndexesAgain(db, indexes);
    step(S("%1 indexes made again").arg(indexes.size()));
    // The counters stand after the numbers the history used.
    const struct {
        const char* counter;
        const char* column;
        const char* table;
        const char* used;
    } counters[] = {{"NEWSATIS", "YENINO", "SATIS", "SATIS_NO"}, {"NEWALIS", "YENINO", "ALIS", "ALIS_NO"},
                    {"NEWFIS", "YENINO", "FIS", "FISNO"},        {"NEWFIS", "YEVMIYE_NO", "FIS", "YEVMIYE_NO"},
                    {"NEWFISAYR", "YENINO", "FISAYR", "FA_ID"},  {"NEWCARI", "YENINO", "CARIHRK", "CARI_NO"}};
    for (const auto& k : counters)
        db.exec(S("UPDATE %1 SET %2 = (SELECT COALESCE(MAX(%4), 0) + 1 FROM %3) WHERE COALESCE(%2, 0) <= "
                  "(SELECT COALESCE(MAX(%4), 0) FROM %3)")
                    .arg(S(k.counter), S(k.column), S(k.table), S(k.used)));
    // The day table serves only the load and does not remain in the data set.
    db.exec(S("DROP TABLE BENCH_GUN"));
}

// Today's first work: the opening purchase of the parts the day sells.
void opening(Company& c)
{
    // Supplier T001 brings in 100000 of each of up to 40 parts. CounterSale and ReadyWorkOrder
    // draw only from these first 40, so today's issues find stock.
    invoicing::AlisBelge b = invoicing::YeniAlis(c.ctx, c.db, 3);
    invoicing::AlisCariAta(c.ctx, c.db, b, S("T001"));
    b.set(S("FATIRSNO"), S("ACILIS"));
    b.set(S("FATARIH"), QDateTime(c.today, QTime(0, 0)));
    b.set(S("IRS_NO"), S("ACILIS"));
    b.set(S("IRSTARIH"), QDateTime(c.today, QTime(0, 0)));
    for (int i = 1; i <= std::min(40, c.sizes.parts); ++i) {
        invoicing::AlisSatir l;
        l.SIRANO = b.yeniSiraNo();
        l.STOK_NO = PartNo(i);
        l.STOK_KODU = PartCode(i);
        l.STOK_ADI = l.STOK_KODU;
        l.DEPO_KODU = S("1");
        l.MIKTAR = 100000;
        l.FIYAT_TL = 20;
        l.KDV = 20;
        b.satirlar << l;
    }
    invoicing::AlisKaydet(c.ctx, c.db, b);
}

} // namespace

// Scale 1 gives 20000 customers, 400000 work orders and 5000000 account rows. The floors keep tiny
// scales workable; for example, 0.001 gives 20 customers, 30 vehicles, 60 parts rather than 40,
// 400 work orders and 5000 account rows.
Sizes Sizes::of(double scale)
{
    Sizes s;
    s.scale = scale;
    s.customers = atLeast(20000 * scale, 20);
    s.vehicles = atLeast(30000 * scale, 30);
    s.parts = atLeast(40000 * scale, 60);
    s.workOrders = atLeast(400000 * scale, 40);
    s.sales = atLeast(200000 * scale, 20);
    s.purchases = atLeast(100000 * scale, 10);
    s.accountRows = atLeast(5000000 * scale, 500);
    s.vouchers = atLeast(200000 * scale, 20);
    s.readyWorkOrders = atLeast(2000 * scale, 20);
    return s;
}

QString Sizes::text() const
{
    // The counts follow what history() loads: ten lines per work order (six parts and four labour)
    // and one stock row per sale or purchase line.
    return S("scale %1: %2 customers, %3 vehicles, %4 parts, %5 work orders with %6 lines, %7 sales and %8 purchases, "
             "%9 stock rows, %10 current-account rows, %11 vouchers")
        .arg(scale)
        .arg(customers)
        .arg(vehicles)
        .arg(parts)
        .arg(workOrders)
        .arg(workOrders * 10)
        .arg(sales)
        .arg(purchases)
        .arg(sales * saleLines + purchases * purchaseLines)
        .arg(accountRows)
        .arg(vouchers);
}

// The clerk is thread-local, so each worker thread must set its own before using the services.
// Build sets one around its own service calls and clears it afterwards.
void SetThreadClerk(Clerk* c) { t_clerk = c; }
Clerk* ThreadClerk() { return t_clerk; }
// One Messages instance serves every thread; answers differ between threads only through each
// thread's t_clerk.
MessageService& ClerkMessages()
{
    static Messages m;
    return m;
}

QString Customer(int i) { return S("C%1").arg(i); }
QString Chassis(int i) { return S("VH%1").arg(100000000 + i); }
QString Plate(int i) { return S("%1H%2").arg(10 + i % 71).arg(i); }
double PartNo(int i) { return i; }
QString PartCode(int i) { return S("P%1").arg(i); }

// Both Db handles that refer to the named connection are released before it is closed. The
// database is dropped only when dropAtEnd is set and the profile names one.
Company::~Company()
{
    db = Db();
    ctx.Database1 = Db();
    if (!connection.isEmpty())
        Db::close(connection);
    if (dropAtEnd && !profile.database.isEmpty())
        DropDatabase(profile);
}

ConnectionProfile Profile(const QString& folder, const QString& target)
{
    // With no target given, PostgreSQL runs get a fresh database name, "dealergroup_" followed by
    // ten characters of a new UUID, so separate builds do not collide. SQLite runs use
    // dealergroup.sqlite in the folder.
    if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres")) {
        const QString name = target.isEmpty()
                                 ? S("dealergroup_") + QUuid::createUuid().toString(QUuid::Id128).left(10)
                                 : target;
        return ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                           qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"), name,
                                           qEnvironmentVariable("TORNALY_TEST_PGUSER"));
    }
    return ConnectionProfile::sqlite(target.isEmpty() ? folder + S("/dealergroup.sqlite") : target);
}

namespace {
// Installs the clerk message service process-wide and sets password hashing to 1000 iterations for
// every later login. It then opens the main connection and takes the working year and the
// January-to-December period from the server's today.
void session(Company& c)
{
    reports::RegisterSchema();
    SetMessageService(&ClerkMessages());
    accounting::MuhasebeBaglantisiniKur();
    SetPasswordIterations(1000);
    c.connection = S("dealergroup_main");
    c.db = Db::open(c.profile, c.connection);
    c.today = workshop::SunucuBugun(c.db);
    c.ctx.CalismaYili = QString::number(c.today.year());
    c.ctx.CalismaYiliNo = c.today.year();
    c.ctx.DonemBasTarih = QDate(c.today.year(), 1, 1);
    c.ctx.DonemBitTarih = QDate(c.today.year(), 12, 31);
    c.ctx.Database1 = c.db;
}
} // namespace

// The order is fixed: create the database, open the session, then do the administrator, cards,
// history and size marker in one transaction, which history's SET LOCAL needs. The commit comes
// before ANALYZE, so statistics see the loaded rows. Logging in comes before today's service-made
// documents.
void Build(Company& c, const Sizes& sizes, const std::function<void(const QString&)>& log)
{
    reports::RegisterSchema();
    CreateDatabase(c.profile, DatabaseKind::Company);
    session(c);
    c.sizes = sizes;
    QElapsedTimer t;
    t.start();
    {
        Transaction tx(c.db);
        InsertAdministrator(c.db, S("yonetici"), S("Yönetici"), S("yonetici"));
        cards(c);
        history(c, log);
        // The sizes, for a run that opens the company later.
        c.db.exec(S("CREATE TABLE BENCH_BOYUT (OLCEK DOUBLE PRECISION)"));
        // Stores the scale so that Open can rebuild the same Sizes later.
        c.db.exec(S("INSERT INTO BENCH_BOYUT (OLCEK) VALUES (:S)"), {{S("S"), sizes.scale}});
        tx.commit();
    }
    c.db.exec(S("ANALYZE"));
    log(S("history committed and analysed (%1 s)").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    if (!Kullanici(c.db, S("yonetici"), S("yonetici"), c.ctx.AktifKullanici).ok)
        throw std::runtime_error("administrator login refused");
    t.restart();
    Clerk setUp;
    // A fixed seed makes the same scale produce the same ready work orders and posting answers on
    // every build. Each ready work order is given six parts.
    std::mt19937_64 dice(20261213);
    setUp.dice = &dice;
    SetThreadClerk(&setUp);
    opening(c);
    for (int i = 0; i < sizes.readyWorkOrders; ++i)
        c.readyWorkOrders << ReadyWorkOrder(c.ctx, c.db, sizes, dice, 6);
    SetThreadClerk(nullptr);
    log(S("today: opening purchase and %1 work orders ready to invoice, through the services (%2 s)")
            .arg(sizes.readyWorkOrders)
            .arg(t.elapsed() / 1000.0, 0, 'f', 1));
}

// Opening keeps the data set: dropAtEnd is cleared, so the Company destructor will not drop it.
// Migrations run before anything is read.
void Open(Company& c)
{
    session(c);
    c.dropAtEnd = false;
    // As the program does when it logs into a company: a data set made by an
    // older program gets the schema steps made since.
    ApplyMigrations(c.db, DatabaseKind::Company);
    Query q(c.db, S("SELECT OLCEK FROM BENCH_BOYUT"));
    q.exec();
    // A database without a BENCH_BOYUT row is refused, since its scale, and with it the random
    // ranges, would be unknown.
    if (!q.next())
        throw std::runtime_error("not a dealer-group data set");
    c.sizes = Sizes::of(q.value(0).toDouble());
    if (!Kullanici(c.db, S("yonetici"), S("yonetici"), c.ctx.AktifKullanici).ok)
        throw std::runtime_error("administrator login refused");
    // Today's work orders still waiting for their invoice.
    Query w(c.db, S("SELECT I.IS_EMRI_NO, I.FYILI FROM ISEMRI I WHERE I.IS_EMRI_NO NOT LIKE 'Y%' AND "
                    "COALESCE(I.KAPANDI, 'H') <> 'E' AND EXISTS (SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = "
                    "I.IS_EMRI_NO AND A.FATURANO IS NULL) ORDER BY I.IS_EMRI_NO"));
    w.exec();
    while (w.next())
        c.readyWorkOrders << w.value(0).toString() + QLatin1Char('|') + w.value(1).toString();
}

// Station logins are istasyon1 to istasyonN with password sifreN. Existing ones are skipped, so
// running again on the same data set adds only the missing ones.
void AddClerks(const Db& db, int count)
{
    for (int i = 1; i <= count; ++i)
        if (!Query(db, S("SELECT 1 FROM RIGHTS WHERE LOGIN_NAME = :L"))
                 .bind(S("L"), S("istasyon%1").arg(i))
                 .exec()
                 .next())
            InsertAdministrator(db, S("istasyon%1").arg(i), S("İstasyon %1").arg(i), S("sifre%1").arg(i));
}

// Takes a copy of the company context with the thread's own connection swapped in, so each
// station's work runs on its own connection under its own login. A refused login throws.
SessionContext LogIn(const Company& c, const Db& own, int station)
{
    SessionContext ctx = c.ctx;
    ctx.Database1 = own;
    const TLoginSonucu r =
        Kullanici(own, S("istasyon%1").arg(station), S("sifre%1").arg(station), ctx.AktifKullanici);
    if (!r.ok)
        throw std::runtime_error("login refused");
    own.dialect().setHistoryUser(own, r.login_name);
    return ctx;
}

// An empty list means the books check reported no findings.
QStringList BooksCheck(const SessionContext& ctx, const Db& db)
{
    const accounting::DefterKontrolSonucu r = accounting::DefterleriKontrolEt(ctx, db);
    QStringList l;
    for (const accounting::DefterBulgusu& b : r.bulgular)
        l << b.metin();
    return l;
}

// Returns one row count per table in a single line, as "CARI 20, ARAC 30, …".
QString Counts(const Db& db)
{
    QStringList l;
    for (const char* t : {"CARI", "ARAC", "STOK", "ISEMRI", "ISEAYRIN", "ISCILIK", "SATIS", "ALIS", "SERFAT",
                          "DEPOHRK", "CARIHRK", "FIS", "FISAYR"}) {
        Query q(db, S("SELECT COUNT(*) FROM %1").arg(S(t)));
        q.exec();
        q.next();
        l << S("%1 %2").arg(S(t)).arg(q.value(0).toLongLong());
    }
    return l.join(S(", "));
}

// Sells to any customer, using only the first 40 parts the opening purchase stocked, with
// quantities from 1 to 3 at a price of 45. Each call takes 1 + 2 × lines draws. It returns 0 when
// the sale is not saved and the sale number otherwise.
double CounterSale(const SessionContext& ctx, const Db& db, const Sizes& s, std::mt19937_64& dice, int lines)
{
    invoicing::Satis sale = invoicing::YeniSatis(ctx, db);
    sale.set(S("FATARIH"), QDateTime(workshop::SunucuBugun(db), QTime(0, 0)));
    invoicing::SatisCariAta(ctx, db, sale, Customer(1 + int(dice() % quint64(s.customers))));
    invoicing::SatisTipSec(ctx, db, sale, S("R"));
    for (int i = 0; i < lines; ++i) {
        invoicing::SatisSatir l;
        l.SIRANO = invoicing::SatisYeniSira(sale);
        const int part = 1 + int(dice() % quint64(std::min(40, s.parts)));
        l.STOK_NO = PartNo(part);
        l.STOK_KODU = PartCode(part);
        l.STOK_ADI = l.STOK_KODU;
        l.MIKTAR = 1 + double(dice() % 3);
        l.FIYAT = 45;
        l.KDV = 20;
        l.DEPO_KODU = S("1");
        sale.satirlar << l;
    }
    invoicing::UpdateTotals(ctx, db, sale);
    if (!invoicing::SatisKaydet(ctx, db, sale).kaydedildi)
        return 0;
    return sale.satisNo();
}

double Purchase(const SessionContext& ctx, const Db& db, const Sizes& s, std::mt19937_64& dice, int lines)
{
    invoicing::AlisBelge b = invoicing::YeniAlis(ctx, db, 3);
    invoicing::AlisCariAta(ctx, db, b, dice() & 1 ? S("T001") : S("T002"));
    const QString no = S("A-%1").arg(b.alisNo());
    const QDateTime today(workshop::SunucuBugun(db), QTime(0, 0));
    b.set(S("FATIRSNO"), no);
    b.set(S("FATARIH"), today);
    b.set(S("IRS_NO"), no);
    b.set(S("IRSTARIH"), today);
    for (int i = 0; i < lines; ++i) {
        invoicing::AlisSatir l;
        l.SIRANO = b.yeniSiraNo();
        const int part = 1 + int(dice() % quint64(s.parts));
        l.STOK_NO = PartNo(part);
        l.STOK_KODU = PartCode(part);
        l.STOK_ADI = l.STOK_KODU;
        l.DEPO_KODU = S("1");
        l.MIKTAR = 1 + double(dice() % 5);
        l.FIYAT_TL = 20 + double(dice() % 100) / 10.0;
        l.KDV = 20;
        b.satirlar << l;
    }
    invoicing::AlisKaydet(ctx, db, b);
    return b.alisNo();
}

// Opens a work order for a random vehicle with the owner the history gave it, issues distinct
// parts and adds the four labour codes. Any refused save throws IslemReddi. It returns
// "number|year" for InvoiceWorkOrder.
QString ReadyWorkOrder(const SessionContext& ctx, const Db& db, const Sizes& s, std::mt19937_64& dice, int parts)
{
    const int v = 1 + int(dice() % quint64(s.vehicles));
    QVariantMap ie = workshop::YeniIsEmriSatiri(db, ctx);
    ie[S("IE_TIP")] = S("A");
    ie[S("SASI_NO")] = Chassis(v);
    ie[S("PLAKA_NO")] = Plate(v);
    ie[S("CARI_KOD")] = Customer(1 + v % s.customers);
    ie[S("ARAC_TIP")] = S("VRN1600");
    ie[S("KM")] = 200000.0 + double(dice() % 1000);
    ie[S("TESLIM_TRH")] = QDateTime(workshop::SunucuBugun(db).addDays(1), QTime(0, 0));
    if (workshop::IsEmriKaydet(db, ctx, ie, true, 0) != workshop::KayitSonucu::Kaydedildi)
        throw IslemReddi(S("İş emri kaydedilemedi"));
    const QString no = ie.value(S("IS_EMRI_NO")).toString();
    workshop::IsDetayBelgesi p = workshop::IsDetayYukle(db, ctx, no);
    // Distinct parts of those the opening purchase brought, one of each issued.
    const int stocked = std::min(40, s.parts), first = int(dice() % quint64(stocked));
    for (int i = 0; i < std::min(parts, stocked); ++i) {
        const int line = workshop::AlisEkle(db, ctx, p, PartNo(1 + (first + i) % stocked));
        // A part the detail screen would not add is skipped, so the work order may end with fewer
        // parts than asked.
        if (line < 0)
            continue;
        p.parcalar[line][S("STOK_MIKTAR")] = 1.0;
        p.parcalar[line][S("TESLIM_MIKTAR")] = 1.0;
    }
    if (!workshop::IsDetayKaydet(db, ctx, p).kaydedildi)
        throw IslemReddi(S("Parça çıkışı kaydedilemedi"));
    workshop::DispozBelgesi dp = workshop::DispozYukle(db, no);
    for (int i = 1; i <= 4; ++i)
        workshop::IscilikEkle(db, ctx, dp, workshop::FrtOku(db, S("M10%1").arg(i), S("VS1")));
    if (!workshop::DispozKaydet(db, ctx, dp))
        throw IslemReddi(S("İşçilik kaydedilemedi"));
    return no + QLatin1Char('|') + ie.value(S("FYILI")).toString();
}

double InvoiceWorkOrder(const SessionContext& ctx, const Db& db, const QString& ready)
{
    // A string without "|year" gives year 0 through value(1).toInt(). The result is 0 when the
    // invoice cannot be built, has no lines or is not saved.
    const QStringList p = ready.split(QLatin1Char('|'));
    invoicing::IEFatura f = invoicing::YeniIEFatura(ctx, db, S("I"));
    f.set(S("TARIH"), QDateTime(workshop::SunucuBugun(db), QTime(0, 0)));
    if (!invoicing::IsEmriFaturaOlustur(ctx, db, f, p[0], p.value(1).toInt()) || f.satirlar.isEmpty())
        return 0;
    if (!invoicing::IEFaturaKaydet(ctx, db, f))
        return 0;
    return f.satisNo();
}

} // namespace dealergroup
