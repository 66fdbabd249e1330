// A dealership's day on eight workstations at once. Each clerk logs in on a
// connection of its own and, in an order its seed draws, buys parts, sells
// them over the counter and on dispatch notes, invoices work orders, enters
// bank vouchers, cash transfers, cheques through their states, offset and
// stock slips, deletes documents that are not posted, saves copies another
// save has overtaken, and posts documents one by one while another clerk
// runs the day's bulk posting. Every document goes through the services the
// windows call. Refusals (a stale copy, a posted document, a busy row) are
// expected and counted; any other database error fails the day, and so does
// anything the books check finds afterwards.
//
// TORNALY_GUN_TOHUM sets the seed (it is printed on every failure) and
// TORNALY_GUN_ISLEM the operations per workstation; scripts/bayi-gunu.sh
// runs a long day.
#include "guard/FormGuard.h"
#include "accounting/check/DefterKontrol.h"
#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cards/CariKart.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "counters/Counters.h"
#include "currency/KurDeger.h"
#include "guard/SatirKontrol.h"
#include "guard/IslemReddi.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/workorder/IEFatura.h"
#include "login/Kullanici.h"
#include "login/PasswordHash.h"
#include "reports/ReportsSchema.h"
#include "services/MuhasebeEntegre.h"
#include "startup/FirstSetup.h"
#include "stock/count/Sayim.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/TestSupport.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/labour/Frt.h"
#include "workshop/partsissue/IsDetay.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/workorders/WorkOrders.h"
#include "util/Utf8.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

using namespace tornaly;

namespace {

using tornaly::text::S;

// The number of concurrent workstations. Setup also scales the number of work orders by it.
constexpr int kIstasyon = 8;

// An unparsable or unset TORNALY_GUN_TOHUM falls back to two random_device draws, the first
// shifted into the high 32 bits. "0" parses and seeds with 0.
quint64 tohum()
{
    bool ok = false;
    const quint64 t = qEnvironmentVariable("TORNALY_GUN_TOHUM").toULongLong(&ok);
    return ok ? t : quint64(std::random_device{}()) << 32 | std::random_device{}();
}

// A missing, non-numeric, zero or negative value gives 24 operations per workstation.
int islemSayisi()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TORNALY_GUN_ISLEM", &ok);
    return ok && n > 0 ? n : 24;
}

// The documents whose stale copies the day saves: bank voucher (B), cash
// transfer (P), offset slip (X), account voucher (C), stock slip (H), cheque
// slip (E), work-order invoice (I), sales (S) and purchases (A).
QString eskiKopyaTurleri()
{
    // Each letter is matched against Belge::tur by QString::contains.
    return S("BPXCHEISA");
}

// --- what each workstation is shown and answers ----------------------------------

// The clerk at a workstation: answers the posting question as the seed
// draws, confirms deletes, never bills a work order twice, and gives up
// after a bounded number of "another user is writing" boxes, so that no
// operation can wait for ever. Each thread keeps its own record.
struct Katip {
    // Points at the station's own generator, so posting answers use the same draws as the
    // operation choices.
    std::mt19937_64* zar = nullptr;
    // Reset before each operation, so the cap of 200 busy boxes applies to one operation.
    int mesgulKutusu = 0;
    // Texts of every box except the posting question and the busy box. calis counts them as
    // warnings, and reddedildiyse uses the first as the refusal text.
    QStringList uyarilar;
};
// Each thread sets its own clerk. A null clerk means no texts are recorded and the posting
// question is answered Yes.
thread_local Katip* t_katip = nullptr;

// One instance serves all threads. Its per-thread behaviour comes entirely from t_katip.
class GunMesajlari : public MessageService {
public:
    MsgButton show(MsgIcon, const QString& text, MsgButtons buttons, MsgButton, const QString&) override
    {
        Katip* k = t_katip;
        // The first 200 busy boxes in one operation are answered OK. The 201st and later are
        // answered MsgNone.
        if (text == CounterBusyText()) {
            // A row another workstation holds: OK tries again, a bounded number of times.
            if (k && ++k->mesgulKutusu > 200)
                return MsgNone;
            return MsgOk;
        }
        // The posting question takes one draw: an odd draw answers No and an even draw answers
        // Yes. Without a clerk or generator the answer is Yes. Other Yes/No questions are recorded
        // and answered Yes, except those mentioning "Fatura Kesilmiş", which get No.
        if (buttons & MsgYes) {
            if (text == S("Muhasebe Kaydı Yapılsın mı?"))
                return k && k->zar && ((*k->zar)() & 1) ? MsgNo : MsgYes;
            if (k)
                k->uyarilar << text;
            return text.contains(S("Fatura Kesilmiş")) ? MsgNo : MsgYes;
        }
        // A box without Yes is recorded and answered OK when OK is offered, otherwise Cancel.
        if (k)
            k->uyarilar << text;
        return (buttons & MsgOk) ? MsgOk : MsgCancel;
    }
    // Text prompts keep their initial text, and file dialogs return an empty name, as if
    // cancelled.
    std::optional<QString> askText(const QString&, const QString&, const QString& initial) override { return initial; }
    QString askSaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
};

// --- the documents of the day, shared between the workstations ----------------------

struct Belge {
    QChar tur; // A purchase, S sale or note, I work-order invoice, B bank, P cash transfer,
               // E cheque slip, X offset slip, C account voucher, H stock slip
    double no = 0;
};

// The documents made during the day, shared across threads. The list is guarded by m_kilit.
// isEmirleri is filled during setup before any thread starts and only read afterwards.
class Defter {
public:
    void ekle(QChar tur, double no)
    {
        QMutexLocker l(&m_kilit);
        m_belgeler << Belge{tur, no};
    }
    // Filters by type letters under the lock (empty means any) and returns a copy of one match.
    // Deleted documents stay in the list, so a pick may name one another clerk has removed, and
    // callers must handle that.
    std::optional<Belge> rastgele(std::mt19937_64& zar, const QString& turler = {})
    {
        QMutexLocker l(&m_kilit);
        QList<Belge> l2;
        for (const Belge& b : m_belgeler)
            if (turler.isEmpty() || turler.contains(b.tur))
                l2 << b;
        if (l2.isEmpty())
            return std::nullopt;
        return l2[int(zar() % quint64(l2.size()))];
    }
    QStringList isEmirleri;
    // Hands out work-order indexes one per call across threads. Values past the end fall back to a
    // random pick in isEmriFaturasi.
    std::atomic<int> siradakiIsEmri{0};

private:
    QMutex m_kilit;
    QList<Belge> m_belgeler;
};

// --- outcomes ----------------------------------------------------------------------

class Sonuclar {
public:
    // Counts outcomes by label, such as "banka: yapıldı". hata records failures, which fail the
    // test.
    void say(const QString& ne)
    {
        QMutexLocker l(&m_kilit);
        ++m_sayilar[ne];
    }
    void hata(const QString& ne)
    {
        QMutexLocker l(&m_kilit);
        m_hatalar << ne;
    }
    QStringList hatalar() const
    {
        QMutexLocker l(&m_kilit);
        return m_hatalar;
    }
    // QMap iteration is already ordered by key; the formatted lines are sorted again before
    // joining.
    QString ozet() const
    {
        QMutexLocker l(&m_kilit);
        QStringList s;
        for (auto it = m_sayilar.cbegin(); it != m_sayilar.cend(); ++it)
            s << S("%1: %2").arg(it.key()).arg(it.value());
        s.sort();
        return s.join(QLatin1Char('\n'));
    }

private:
    // mutable so the const readers can lock it.
    mutable QMutex m_kilit;
    QMap<QString, int> m_sayilar;
    QStringList m_hatalar;
};

// Fails the whole program when the day does not end: a hang is a failure, never a wait.
class Bekci {
public:
    // m_is is declared last, so the mutex, condition variable and flag exist before the thread
    // starts waiting.
    Bekci(int saniye, quint64 t, std::function<QString()> durum)
        : m_t(t), m_durum(std::move(durum)), m_is([this, saniye] { bekle(saniye); })
    {
    }
    // The flag is set under the mutex before notifying, so the waiting predicate sees it whether
    // the notify comes before or during the wait.
    ~Bekci()
    {
        {
            std::lock_guard<std::mutex> l(m_m);
            m_bitti = true;
        }
        m_cv.notify_all();
        m_is.join();
    }

private:
    // wait_for with a predicate returns true once m_bitti is set and false only on timeout. The
    // timeout path prints the seed and the status from m_durum, then calls std::_Exit, which skips
    // destructors and atexit handlers; std::endl has flushed the output first.
    void bekle(int saniye)
    {
        std::unique_lock<std::mutex> l(m_m);
        if (m_cv.wait_for(l, std::chrono::seconds(saniye), [this] { return m_bitti; }))
            return;
        std::cerr << "The dealership day did not end within " << saniye << " s (seed " << m_t
                  << ", TORNALY_GUN_TOHUM to repeat it).\n"
                  << m_durum().toStdString() << std::endl;
        std::_Exit(3);
    }
    quint64 m_t;
    std::function<QString()> m_durum;
    std::mutex m_m;
    std::condition_variable m_cv;
    bool m_bitti = false;
    std::thread m_is;
};

// --- the company ---------------------------------------------------------------------

class BayiGunuTest : public test::DbTest {
protected:
    // Registers the reports schema for the fixture's database.
    void registerSchema() override { reports::RegisterSchema(); }
    // The message service is installed first, so every box during setup reaches the clerk logic.
    // The working year and period run from January 1 to December 31 of the server's date.
    void SetUp() override
    {
        test::DbTest::SetUp();
        SetMessageService(&m_mesajlar);
        accounting::MuhasebeBaglantisiniKur();
        gun = workshop::SunucuBugun(db);
        ctx.CalismaYili = QString::number(gun.year());
        ctx.CalismaYiliNo = gun.year();
        ctx.DonemBasTarih = QDate(gun.year(), 1, 1);
        ctx.DonemBitTarih = QDate(gun.year(), 12, 31);
        ctx.Database1 = db;
        SetPasswordIterations(1000);
        kartlar();
        // One administrator per workstation, katip1 to katip8 with password sifre1 to sifre8. The
        // station threads log in as these.
        for (int i = 1; i <= kIstasyon; ++i)
            InsertAdministrator(db, S("katip%1").arg(i), S("Katip %1").arg(i), S("sifre%1").arg(i));
        // The setup itself runs as katip1.
        ASSERT_TRUE(Kullanici(db, S("katip1"), S("sifre1"), ctx.AktifKullanici).ok);
    }
    // Clears the posting hookup and restores the default message service before the base teardown.
    void TearDown() override
    {
        SetMuhasebeEntegre({}, {});
        SetMessageService(&messages);
        test::DbTest::TearDown();
    }

    // Builds an INSERT from the map. Names and placeholders come from the same key-ordered walk,
    // so they line up.
    void ekle(const QString& tablo, const QVariantMap& satir)
    {
        QStringList ad, yer;
        for (auto it = satir.cbegin(); it != satir.cend(); ++it) {
            ad << it.key();
            yer << QLatin1Char(':') + it.key();
        }
        db.exec(S("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, ad.join(QLatin1Char(',')), yer.join(QLatin1Char(','))),
                satir);
    }

    // Cards, chart and link parameters: what a dealership has set up before its day.
    void kartlar()
    {
        // KEBIR is the code's first three characters as a number; "120.01" gives 120.
        for (const char* k : {"100.01", "100.02", "101.01", "101.02", "102.01", "103.01", "120.01", "120.02", "121.01",
                              "153.01", "191.01", "320.01", "391.01", "600.01", "600.02", "601.01", "610.01", "611.01",
                              "620.01", "621.01", "653.01"})
            ekle(S("HSPLAN"), {{S("HKOD"), S(k)}, {S("HESAP_ADI"), S("Hesap ") + S(k)}, {S("HSINIF"), 1},
                               {S("HGRUBU"), 10}, {S("KEBIR"), QString::fromLatin1(k).left(3).toInt()}});
        // VAT set K1, with one row each for 18 and 20 percent, names the purchase, sale and return
        // VAT accounts.
        ekle(S("MUHKDV"), {{S("MUHKDV_KOD"), S("K1")}, {S("MUHKDV_TANIM"), S("Genel")}});
        for (double oran : {18.0, 20.0})
            ekle(S("MUHKDVAYR"), {{S("MUHKDV_KOD"), S("K1")}, {S("KDV"), oran}, {S("MUH_KDV_A"), S("191.01")},
                                  {S("MUH_KDV_S"), S("391.01")}, {S("MUH_KDV_A_IADE"), S("391.01")},
                                  {S("MUH_KDV_S_IADE"), S("191.01")}});
        // M001 to M003 are customers and T001 and T002 suppliers, each with the account its
        // postings use.
        for (const auto& [kod, muh] : {std::pair{"M001", "120.01"}, std::pair{"M002", "120.02"},
                                       std::pair{"M003", "120.01"}, std::pair{"T001", "320.01"},
                                       std::pair{"T002", "320.01"}})
            ekle(S("CARI"), {{S("CARI_KOD"), S(kod)}, {S("FIRMA_ADI"), S("Firma ") + S(kod)}, {S("MUH_KOD"), S(muh)},
                             {S("VADEGUN"), 0}});
        accounts::KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa"), {}, {}, {}, S("100.01")}, true);
        accounts::KasaKaydet(db, {S("SUBE"), S("Şube Kasası"), {}, {}, {}, S("100.02")}, true);
        // Depot 3 is added only when the DEPO table exists and lacks it. Transfer slips send goods
        // there.
        if (db.dialect().tableExists(db, S("DEPO")) &&
            Query(db, S("SELECT 1 FROM DEPO WHERE DEPO_KODU='3'")).exec().next() == false)
            ekle(S("DEPO"), {{S("SIRA"), 3}, {S("DEPO_KODU"), S("3")}, {S("DEPO_ADI"), S("Yan Depo")}});
        // Bank ZB with account 100 is the one the bank vouchers and cheques use.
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
        accounts::BankaHesabiKaydet(ctx, db, h, true);
        // USD and EUR rates dated the day before.
        for (const char* d : {"USD", "EUR"})
            ekle(S("KURDEGER"), {{S("DOVIZ_KODU"), S(d)}, {S("TARIH"), QDateTime(gun.addDays(-1), QTime(0, 0))},
                                 {S("TLDEGERI_ALIS"), 39.0}, {S("TLDEGERI_SATIS"), 40.0}});
        // Every document asks "Muhasebe Kaydı Yapılsın mı?" after its save; the clerk answers.
        ekle(S("PARAMUH"), {{S("A_MUH_KAY"), S("S")}, {S("S_MUH_KAY"), S("S")}, {S("IE_MUH_KAY"), S("S")},
                            {S("C_MUH_KAY"), S("S")}, {S("ISK_DUS"), S("D")}});
        // Cheque, note and bank link accounts all point to 101.01, and the two expense accounts to
        // 653.01.
        QVariantMap parafat{{S("MUH_KAY"), S("S")}, {S("C_MUH_KAY"), S("S")}, {S("S_MUH_KAY"), S("S")}};
        for (const char* k : {"MUH_ELCEK", "MUH_KESCEK", "MUH_KRSCEK", "MUH_TAHCEK", "MUH_ELSEN", "MUH_BORCSEN",
                              "MUH_PROSEN", "MUH_CHES", "MUH_TAHSEN", "MUH_KESCEKB", "MUH_TAKCEK", "MUH_TEMSEN",
                              "MUH_TEMCEK", "MUH_SENKRED", "MUH_CEKREDI"})
            parafat.insert(S(k), S("101.01"));
        for (const char* k : {"MUH_PROVIZMAS", "MUH_PROTESMAS"})
            parafat.insert(S(k), S("653.01"));
        ekle(S("PARAFAT"), parafat);
        for (const auto& [per, tip, gunSayisi] : {std::tuple{"S", "1", 30}, std::tuple{"B", "T", 7}})
            ekle(S("PERIYOT"), {{S("SAT_SER"), S(per)}, {S("ARA_TIP"), S(tip)}, {S("PER_GUN"), gunSayisi}});
        // Parts and labour with every account they post to.
        const QVariantMap hesaplar{{S("MUH_A"), S("153.01")},      {S("MUH_S"), S("600.01")},
                                   {S("MUH_IADE_S"), S("610.01")}, {S("MUH_IADE_A"), S("610.01")},
                                   {S("MUH_ISK_A"), S("611.01")},  {S("MUH_ISK_S"), S("611.01")},
                                   {S("MUH_GRSAT"), S("601.01")},  {S("MUH_GRSATISK"), S("611.01")},
                                   {S("MUH_KDV_A"), S("K1")}};
        // Parts P-1 to P-3 sell at 40 times and cost 20 times their number; P-2 sells at 80 and
        // costs 40.
        for (int i = 1; i <= 3; ++i) {
            QVariantMap s{{S("STOK_NO"), i},          {S("STOK_KOD_NO"), S("P-%1").arg(i)},
                          {S("STOK_ADI_TR"), S("Parça %1").arg(i)}, {S("SAT_FYT_TL"), 40.0 * i},
                          {S("ALIS_FYT_TL"), 20.0 * i}, {S("KDV"), 18.0},
                          {S("PAY"), S("P")},          {S("FYT_KUR"), S("TL")}};
            for (auto it = hesaplar.cbegin(); it != hesaplar.cend(); ++it)
                s.insert(it.key(), it.value());
            ekle(S("STOK"), s);
        }
        // The card counter stands after the cards, as the card window leaves it.
        db.exec(S("DELETE FROM NEWSTOK"));
        // After three cards, the next number handed out is 4.
        ekle(S("NEWSTOK"), {{S("YENINO"), 4}});
        // The vehicle catalogue the work orders need.
        ekle(S("MARKALAR"), {{S("MARKA_KOD"), S("VARNEK")}});
        ekle(S("MODELKOD"), {{S("MODEL_KOD"), S("SEDAN")}, {S("MODEL_AD"), S("SEDAN")}, {S("MARKA"), S("VARNEK")},
                             {S("ISCILIK_KOD"), S("VS1")}});
        ekle(S("RENK"), {{S("ARC_RENK_KODU"), S("BYZ")}, {S("ARC_RENK_ADI"), S("BEYAZ")}, {S("RENK_TIP"), S("D")}});
        ekle(S("MODEL"), {{S("ARC_MODEL_KODU"), S("VRN1600")}, {S("ARC_MODEL_ADI"), S("VARNEK 1.6 SEDAN")},
                          {S("MARKA"), S("VARNEK")}, {S("MODEL"), S("SEDAN")}, {S("OZEL1"), S("VS1")},
                          {S("KDV"), 20.0}, {S("OTV"), 45.0}, {S("SATIS_FIYAT_TL"), 900000.0},
                          {S("MOTOR_HACIM"), S("1598")}, {S("MOTOR_GUC"), 85}, {S("GOVDE_TIP"), S("SD")}});
        QVariantMap frt{{S("FRT_KODU"), S("M100")},  {S("MODEL_KODU"), S("VS1")}, {S("FRT_ADI"), S("Periyodik bakım")},
                        {S("FRT_ZAMAN"), 1.5},       {S("BIRIM_FIYAT_TL"), 200.0}, {S("KDV"), 18.0},
                        {S("KBMY"), S("M")},         {S("KLEIM_TURU"), S("A")},    {S("DOVIZ_KODU"), S("TL")}};
        for (auto it = hesaplar.cbegin(); it != hesaplar.cend(); ++it)
            frt.insert(it.key(), it.value());
        ekle(S("FRT"), frt);
    }

    // The current thread's recorded texts, attached to assertion messages.
    QString mesajlar() const { return t_katip ? t_katip->uyarilar.join(S(" | ")) : QString(); }

    // The opening stock, bought from a supplier through a purchase invoice.
    void acilisStogu(const SessionContext& c)
    {
        // The document is filled and saved through the same services the day's purchases use.
        invoicing::AlisBelge b = invoicing::YeniAlis(c, c.Database1, 3);
        invoicing::AlisCariAta(c, c.Database1, b, S("T001"));
        b.set(S("FATIRSNO"), S("ACILIS"));
        b.set(S("FATARIH"), QDateTime(gun, QTime(0, 0)));
        b.set(S("IRS_NO"), S("ACILIS"));
        b.set(S("IRSTARIH"), QDateTime(gun, QTime(0, 0)));
        for (int i = 1; i <= 3; ++i) {
            invoicing::AlisSatir l;
            l.SIRANO = b.yeniSiraNo();
            l.STOK_NO = i;
            l.STOK_KODU = S("P-%1").arg(i);
            l.STOK_ADI = S("Parça %1").arg(i);
            l.DEPO_KODU = S("1");
            // 100000 of each part goes into depot 1, against day lines of at most five pieces
            // bought and three sold.
            l.MIKTAR = 100000;
            l.FIYAT_TL = 20.0 * i;
            l.KDV = 18;
            b.satirlar << l;
        }
        invoicing::AlisKaydet(c, c.Database1, b);
    }

    // Work orders ready to invoice: the vehicle, the order, a part issued
    // and a labour line, each through its window's service.
    void isEmirleri(const SessionContext& c, int adet, Defter& d)
    {
        const Db& own = c.Database1;
        for (int i = 0; i < adet; ++i) {
            // Zero-padded to 11 digits: i = 7 gives "VF1GUN00000000007" and plate "34GN007".
            const QString sase = S("VF1GUN%1").arg(i, 11, 10, QLatin1Char('0'));
            QVariantMap arac = workshop::NewAracRow();
            arac[S("SASE_NO")] = sase;
            arac[S("PLAKA")] = S("34GN%1").arg(i, 3, 10, QLatin1Char('0'));
            arac[S("ARC_MODEL_KODU")] = S("VRN1600");
            arac[S("ARC_MODEL_TRH")] = 2024;
            arac[S("ARC_RENK_KODU")] = S("BYZ");
            arac[S("CARI_KOD")] = S("M00%1").arg(i % 3 + 1);
            // An ASSERT here only returns from this helper. The test checks HasFatalFailure
            // afterwards to stop the day.
            ASSERT_TRUE(Guard([&] { workshop::SaveArac(own, c, arac, true); })) << mesajlar().toStdString();
            QVariantMap ie = workshop::YeniIsEmriSatiri(own, c);
            ie[S("IE_TIP")] = S("A");
            ie[S("SASI_NO")] = sase;
            ie[S("PLAKA_NO")] = arac[S("PLAKA")];
            ie[S("CARI_KOD")] = arac[S("CARI_KOD")];
            ie[S("ARAC_TIP")] = S("VRN1600");
            ie[S("KM")] = 10000.0 + i;
            ie[S("TESLIM_TRH")] = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
            ASSERT_EQ(workshop::IsEmriKaydet(own, c, ie, true, 0), workshop::KayitSonucu::Kaydedildi)
                << mesajlar().toStdString();
            const QString no = ie.value(S("IS_EMRI_NO")).toString();
            workshop::IsDetayBelgesi p = workshop::IsDetayYukle(own, c, no);
            // Adds stock card 1 + i modulo 3 to the order, then sets its issued and delivered
            // quantity to 1.
            ASSERT_EQ(workshop::AlisEkle(own, c, p, 1 + i % 3), 0) << mesajlar().toStdString();
            p.parcalar[0][S("STOK_MIKTAR")] = 1.0;
            p.parcalar[0][S("TESLIM_MIKTAR")] = 1.0;
            ASSERT_TRUE(workshop::IsDetayKaydet(own, c, p).kaydedildi) << mesajlar().toStdString();
            workshop::DispozBelgesi dp = workshop::DispozYukle(own, no);
            ASSERT_EQ(workshop::IscilikEkle(own, c, dp, workshop::FrtOku(own, S("M100"), S("VS1"))), 0)
                << mesajlar().toStdString();
            ASSERT_TRUE(workshop::DispozKaydet(own, c, dp)) << mesajlar().toStdString();
            // Stored as "number|year" and split again by isEmriFaturasi.
            d.isEmirleri << no + QLatin1Char('|') + ie.value(S("FYILI")).toString();
        }
    }

    GunMesajlari m_mesajlar;
    QDate gun;
};

// --- one workstation --------------------------------------------------------------------

class Istasyon {
public:
    // Each station has its own copy of the session and connection and its own generator. The
    // ledger and outcomes are shared.
    Istasyon(SessionContext c, QDate gun, quint64 t, Defter& d, Sonuclar& s)
        : ctx(std::move(c)), db(ctx.Database1), m_gun(gun), m_zar(t), m_defter(d), m_sonuc(s)
    {
        m_katip.zar = &m_zar;
    }

    // Picks each operation by weight from one generator. The weights sum to 74. For example, a
    // draw of 15 passes alış (15 becomes 9) and satış (9 becomes 2), and lands on irsaliye because
    // 2 < 5.
    void calis(int adet, std::atomic<int>& biten)
    {
        // From here on, this thread's message boxes reach this station's clerk.
        t_katip = &m_katip;
        struct Islem {
            const char* ad;
            int agirlik;
            void (Istasyon::*yap)();
        };
        // Static and const, so it is built once and shared read-only by all threads.
        static const Islem islemler[] = {
            {"alış", 6, &Istasyon::alis},           {"satış", 7, &Istasyon::satis},
            {"irsaliye", 5, &Istasyon::irsaliye},   {"iş emri faturası", 5, &Istasyon::isEmriFaturasi},
            {"banka", 7, &Istasyon::banka},         {"kasa virmanı", 6, &Istasyon::virman},
            {"çek/senet", 6, &Istasyon::cekSenet},  {"mahsup", 5, &Istasyon::mahsup},
            {"cari fiş", 4, &Istasyon::cariFis},    {"stok fişi", 4, &Istasyon::stokFisi},
            {"silme", 5, &Istasyon::sil},           {"eski kopya", 6, &Istasyon::eskiKopya},
            {"tek muhasebe", 5, &Istasyon::tekMuhasebe}, {"toplu muhasebe", 3, &Istasyon::topluMuhasebe},
        };
        int toplam = 0;
        for (const Islem& i : islemler)
            toplam += i.agirlik;
        for (int n = 0; n < adet; ++n) {
            int r = int(m_zar() % quint64(toplam));
            const Islem* secilen = &islemler[0];
            for (const Islem& i : islemler) {
                if (r < i.agirlik) {
                    secilen = &i;
                    break;
                }
                r -= i.agirlik;
            }
            // Resets the busy-box count and warnings, so the limit and the refusal text belong to
            // this operation only.
            m_katip.mesgulKutusu = 0;
            m_katip.uyarilar.clear();
            const QString ad = S(secilen->ad);
            // Expected refusals and busy errors are only counted. Any other database error or
            // std::exception becomes a failure that carries the user, error text and driver codes.
            try {
                (this->*secilen->yap)();
                m_sonuc.say(ad + S(": yapıldı"));
            } catch (const IslemReddi& e) {
                m_sonuc.say(ad + S(": reddedildi: ") + e.text());
            } catch (const DbError& e) {
                if (e.isBusy())
                    m_sonuc.say(ad + S(": meşgul"));
                else
                    m_sonuc.hata(S("%1 (%2): %3 [%4] %5").arg(ad, ctx.AktifKullanici.login, e.text(),
                                                              e.nativeCode(), e.driverText()));
            } catch (const std::exception& e) {
                m_sonuc.hata(S("%1: %2").arg(ad, QString::fromUtf8(e.what())));
            }
            // Warnings are counted even after a refusal or failure, labelled with the operation.
            for (const QString& u : std::as_const(m_katip.uyarilar))
                m_sonuc.say(ad + S(": uyarı: ") + u);
            // Read by the watchdog's status line.
            ++biten;
        }
        t_katip = nullptr;
    }

private:
    // A draw in 0 to n-1.
    int zar(int n) { return int(m_zar() % quint64(n)); }
    QDateTime gunBasi() const { return QDateTime(m_gun, QTime(0, 0)); }
    // One of M001, M002 or M003.
    QString musteri() { return S("M00%1").arg(zar(3) + 1); }

    // A refusal the service shows instead of throwing.
    void reddedildiyse(bool kaydedildi, const QString& belge = {})
    {
        if (!kaydedildi)
            throw IslemReddi(m_katip.uyarilar.value(0, S("(mesajsız red%1)").arg(belge.isEmpty() ? QString() : S(" ") + belge)));
    }

    // One or two lines of 1 to 5 pieces. Price is 20 times the part number plus a tenth of a draw
    // below 100: part 2 with draw 37 costs 43.7.
    void alis()
    {
        invoicing::AlisBelge b = invoicing::YeniAlis(ctx, db, 3);
        invoicing::AlisCariAta(ctx, db, b, zar(2) ? S("T001") : S("T002"));
        const QString no = S("A-%1").arg(b.alisNo());
        b.set(S("FATIRSNO"), no);
        b.set(S("FATARIH"), gunBasi());
        b.set(S("IRS_NO"), no);
        b.set(S("IRSTARIH"), gunBasi());
        for (int i = 0, n = zar(2) + 1; i < n; ++i) {
            invoicing::AlisSatir l;
            l.SIRANO = b.yeniSiraNo();
            l.STOK_NO = zar(3) + 1;
            l.STOK_KODU = S("P-%1").arg(l.STOK_NO);
            l.STOK_ADI = l.STOK_KODU;
            l.DEPO_KODU = S("1");
            l.MIKTAR = zar(5) + 1;
            l.FIYAT_TL = 20.0 * l.STOK_NO + zar(100) / 10.0;
            l.KDV = 18;
            b.satirlar << l;
        }
        invoicing::AlisKaydet(ctx, db, b);
        // Recorded only after the save returns, so a refused purchase never enters the ledger.
        m_defter.ekle(u'A', b.alisNo());
    }

    // The irsaliye number and date are set only for types SatisIrsaliyeTipi accepts.
    invoicing::Satis yeniSatis(const QString& tip)
    {
        invoicing::Satis s = invoicing::YeniSatis(ctx, db);
        s.set(S("FATARIH"), gunBasi());
        invoicing::SatisCariAta(ctx, db, s, musteri());
        invoicing::SatisTipSec(ctx, db, s, tip);
        if (invoicing::SatisIrsaliyeTipi(tip)) {
            s.set(S("IRS_NO"), S("IRS-%1").arg(s.satisNo()));
            s.set(S("IRSTARIH"), gunBasi());
        }
        return s;
    }
    // One or two lines of 1 to 3 pieces at the list price, 40 times the part number. Totals are
    // recomputed after the lines are added.
    void satirEkle(invoicing::Satis& s)
    {
        for (int i = 0, n = zar(2) + 1; i < n; ++i) {
            invoicing::SatisSatir l;
            l.SIRANO = invoicing::SatisYeniSira(s);
            l.STOK_NO = zar(3) + 1;
            l.STOK_KODU = S("P-%1").arg(l.STOK_NO);
            l.STOK_ADI = l.STOK_KODU;
            l.MIKTAR = zar(3) + 1;
            l.FIYAT = 40.0 * l.STOK_NO;
            l.KDV = 18;
            l.DEPO_KODU = S("1");
            s.satirlar << l;
        }
        invoicing::UpdateTotals(ctx, db, s);
    }
    void satisKaydet(invoicing::Satis& s)
    {
        // A save that returns unsaved becomes a refusal, and the document is not recorded.
        const invoicing::SatisKayitSonucu r = invoicing::SatisKaydet(ctx, db, s);
        reddedildiyse(r.kaydedildi);
        m_defter.ekle(u'S', s.satisNo());
    }

    void satis()
    {
        invoicing::Satis s = yeniSatis(S("R"));
        satirEkle(s);
        satisKaydet(s);
    }

    // A dispatch note; now and then the customer's open notes become an invoice.
    void irsaliye()
    {
        // Half the time a new dispatch note is saved. Otherwise an invoice pulls in one of the
        // customer's notes whose lines carry no invoice number yet.
        if (zar(2)) {
            invoicing::Satis s = yeniSatis(invoicing::SatisIrsaliyeHarfi());
            satirEkle(s);
            satisKaydet(s);
            return;
        }
        invoicing::Satis f = yeniSatis(S("F"));
        Query q(db, S("SELECT DISTINCT S.SATIS_NO FROM SATIS S JOIN SATISAYR A ON A.SATIS_NO=S.SATIS_NO WHERE S.TIP=:T "
                      "AND S.CARIKOD=:C AND COALESCE(A.FAT_NO,0)=0 ORDER BY S.SATIS_NO"));
        q.bind(S("T"), invoicing::SatisIrsaliyeHarfi()).bind(S("C"), f.cariKod()).exec();
        QList<double> notlar;
        while (q.next())
            notlar << q.value(0).toDouble();
        q.finish();
        // With no open note, nothing is saved and the operation still counts as done.
        if (notlar.isEmpty())
            return;
        invoicing::SatisIrsaliyeEkle(ctx, db, f, notlar[zar(int(notlar.size()))]);
        invoicing::UpdateTotals(ctx, db, f);
        satisKaydet(f);
    }

    void isEmriFaturasi()
    {
        // Now and then a clerk takes a work order another one is billing.
        int i = m_defter.siradakiIsEmri.fetch_add(1);
        // Once every order has been handed out, or one time in six, a random order is taken. Two
        // clerks can then bill the same work order.
        if (i >= m_defter.isEmirleri.size() || zar(6) == 0)
            i = zar(int(m_defter.isEmirleri.size()));
        const QStringList p = m_defter.isEmirleri[i].split(QLatin1Char('|'));
        invoicing::IEFatura f = invoicing::YeniIEFatura(ctx, db, S("I"));
        f.set(S("TARIH"), gunBasi());
        // A refused creation throws here. An order whose lines were all billed yields no lines and
        // a refusal of its own.
        reddedildiyse(invoicing::IsEmriFaturaOlustur(ctx, db, f, p[0], p[1].toInt()));
        if (f.satirlar.isEmpty())
            throw IslemReddi(S("Faturalanacak satır kalmadı"));
        reddedildiyse(invoicing::IEFaturaKaydet(ctx, db, f));
        m_defter.ekle(u'I', f.satisNo());
    }

    // A one-line voucher on ZB/100 in TL at rate 40.
    accounts::BankaHrkaSatiri bankaSatiri(double borc, double alacak, const QString& cari, const QString& kasa)
    {
        accounts::BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = borc;
        s.ALACAK = alacak;
        s.CARI_KOD = cari;
        s.KASAKOD = kasa;
        s.DOVIZ_KODU = S("TL");
        s.TL_USDEGER = 40;
        return s;
    }
    void banka()
    {
        accounts::BankaHrkFisi f;
        f.TARIH = m_gun;
        // An amount from 100 to 999.
        const double tutar = 100 + zar(900);
        switch (zar(3)) {
        case 0: // a customer's transfer comes in
            f.TIP = S("G");
            f.satirlar << bankaSatiri(tutar, 0, musteri(), {});
            break;
        case 1: // a supplier is paid
            f.TIP = S("H");
            f.satirlar << bankaSatiri(0, tutar, S("T001"), {});
            break;
        default: // cash drawn from the bank
            f.TIP = S("I");
            f.satirlar << bankaSatiri(0, tutar, {}, S("MERKEZ"));
            break;
        }
        accounts::BankaHrkKaydet(ctx, db, f);
        // Recorded before posting, so a posting failure still leaves the saved voucher for later
        // deletes, copies and postings.
        m_defter.ekle(u'B', f.HRK_NO);
        accounts::BankaHrkMuhasebeyeAktar(ctx, db, f, false);
    }

    void virman()
    {
        accounts::KasaHareketi h;
        h.TARIH = m_gun;
        h.HRK_TURU = u'B';
        // A coin chooses the direction: SUBE gets from MERKEZ or the other way round, 50 to 549.
        const bool merkezden = zar(2);
        h.KASAKOD = merkezden ? S("SUBE") : S("MERKEZ");
        h.KARSIKOD = merkezden ? S("MERKEZ") : S("SUBE");
        h.TUTAR = 50 + zar(500);
        const double no = accounts::KasaHareketKaydet(ctx, db, h);
        m_defter.ekle(u'P', no);
        accounts::KasaVirmanMuhasebeyeAktar(ctx, db, no);
    }

    // A customer's cheque comes in; one in the portfolio goes to the bank
    // or is cashed; one at the bank is collected.
    void cekSenet()
    {
        // Picks a random customer-owned paper in the given state, or 0 when none is.
        const auto kagit = [&](const char* durum) -> double {
            Query q(db, S("SELECT PORTFOYNO FROM CSKART WHERE SON_DURUMU=:D AND SAHIP='M' ORDER BY PORTFOYNO"));
            q.bind(S("D"), S(durum)).exec();
            QList<double> l;
            while (q.next())
                l << q.value(0).toDouble();
            return l.isEmpty() ? 0 : l[zar(int(l.size()))];
        };
        accounts::CSBordro b;
        b.BORDROTRH = m_gun;
        const int ne = zar(4);
        // Draw 0 brings a new cheque in. 1 and 2 take a paper in state "P", and 3 one in state
        // "V". When no paper is in the needed state, a new cheque comes in instead.
        const double portfoy = ne == 1 || ne == 2 ? kagit("P") : ne == 3 ? kagit("V") : 0;
        if (portfoy <= 0) {
            b.B_TUR = u'0';
            b.B_CARIKOD = musteri();
            accounts::CSSatir s = accounts::CSYeniKagit(ctx, db, b, {});
            // Due in 30 days, worth 500 to 1999 in both amount fields.
            s.kart.VADETARIH = m_gun.addDays(30);
            s.kart.TUTAR = 500 + zar(1500);
            s.kart.TUTAR_DOVIZ = s.kart.TUTAR;
            s.kart.tutarVar = true;
            s.kart.SERI_NO = S("SR%1").arg(zar(1000000));
            s.kart.BANKA_KOD = S("ZB");
            s.kart.HESAP_NO = S("100");
            b.satirlar << s;
        } else {
            // Draw 1 sends the paper to bank ZB/100. Draws 2 and 3 use bordro type 4, with IS_TUR
            // 1 or 2.
            if (ne == 1) {
                b.B_TUR = u'2';
                b.B_CARIKOD = S("ZB");
                b.B_HSPNO = S("100");
            } else {
                b.B_TUR = u'4';
                b.IS_TUR = ne == 2 ? u'1' : u'2';
            }
            accounts::CSSatir s = accounts::CSTopluSatir(db, b, *accounts::CSKartOku(db, portfoy));
            s.KASAKOD = S("MERKEZ");
            // The bank and account are filled only when the paper's row leaves them empty.
            if (s.BANK_KOD.isEmpty())
                s.BANK_KOD = S("ZB");
            if (s.HESAP_NO.isEmpty())
                s.HESAP_NO = S("100");
            b.satirlar << s;
        }
        const double no = accounts::CSBordroKaydet(ctx, db, b);
        // Recorded before posting, as with the bank voucher.
        m_defter.ekle(u'E', no);
        accounts::CSBordroMuhasebeyeAktar(ctx, db, no);
    }

    accounts::MahsupSatiri mahsupSatiri(const char* tip, const QString& kod, double borc, double alacak)
    {
        accounts::MahsupSatiri s;
        s.TIP = S(tip);
        s.KOD = kod;
        s.ACIKLAMA1 = kod;
        s.BORC = borc;
        s.ALACAK = alacak;
        s.DOVIZ_CINS = S("TL");
        s.KUR_DVZ = 40;
        return s;
    }
    // Two balanced lines of 10 to 309. "N" debits the cash box and credits a customer. "V" debits
    // a customer and credits supplier T001.
    void mahsup()
    {
        accounts::MahsupFisi m;
        m.TARIH = m_gun;
        const double t = 10 + zar(300);
        if (zar(2)) {
            m.TIP = S("N"); // cash in from a customer
            m.satirlar = {mahsupSatiri("K", S("MERKEZ"), t, 0), mahsupSatiri("C", musteri(), 0, t)};
        } else {
            m.TIP = S("V");
            m.satirlar = {mahsupSatiri("C", musteri(), t, 0), mahsupSatiri("C", S("T001"), 0, t)};
        }
        // Line numbers start at 1.
        for (int i = 0; i < m.satirlar.size(); ++i)
            m.satirlar[i].SIRA_NO = i + 1;
        const double no = accounts::MahsupFisKaydet(ctx, db, m);
        m_defter.ekle(u'X', no);
        accounts::MahsupFisMuhasebeyeAktar(ctx, db, m);
    }

    // A zero side is left unset instead of being written as 0.
    accounts::CariHrkFisSatiri cariSatir(const QString& kod, double borc, double alacak, const QString& kasa = {})
    {
        accounts::CariHrkFisSatiri s;
        s.CARI_KOD = kod;
        if (borc > 0)
            s.BORC = borc;
        if (alacak > 0)
            s.ALACAK = alacak;
        s.KASAKOD = kasa;
        return s;
    }
    // "N" is one line crediting a customer, with cash box MERKEZ. "V" debits a customer and
    // credits supplier T002.
    void cariFis()
    {
        accounts::CariHrkFisi f;
        f.TARIH = m_gun;
        const double t = 10 + zar(500);
        if (zar(2)) {
            f.TIP = S("N"); // cash collected from a customer
            f.satirlar = {cariSatir(musteri(), 0, t, S("MERKEZ"))};
        } else {
            f.TIP = S("V");
            f.satirlar = {cariSatir(musteri(), t, 0), cariSatir(S("T002"), 0, t)};
        }
        accounts::CariHrkFisKaydet(ctx, db, f);
        m_defter.ekle(u'C', f.CARI_NO);
        accounts::CariHrkMuhasebeyeAktar(ctx, db, f);
    }

    void stokFisi()
    {
        const bool transfer = zar(2);
        // A transfer slip moves goods from depot 1 to depot 3. The other kind only takes them out
        // of depot 1.
        stock::StokFisi f = stock::YeniStokFisi(ctx, db, transfer ? u'O' : u'F');
        f.TARIH = gunBasi();
        f.ACIKLAMA1 = S("Gün");
        f.PERSON_KOD = S("P01"); // the clerk names who is responsible, as the slip asks
        f.CIKDEPO = S("1");
        f.GIRDEPO = transfer ? S("3") : QString();
        f.ONAY = true;
        const double stok = zar(3) + 1;
        // One line of 1 to 3 pieces of a random part, at price 10.
        const int i = stock::StokFisineEkle(ctx, f, *stock::StokKartiOzeti(db, stok), {double(zar(3) + 1), std::nullopt, true});
        f.satirlar[i].FIYAT = 10;
        stock::StokFisiKaydet(ctx, db, f);
        m_defter.ekle(u'H', f.HRKNO);
    }

    // Deletes a document of the day as its list's "Sil" does: a posted one is refused.
    void sil()
    {
        // The pick may be a document already deleted or posted. The service's refusal or exception
        // decides the outcome.
        const auto b = m_defter.rastgele(m_zar);
        if (!b)
            return;
        switch (b->tur.unicode()) {
        // Sales, purchases and work-order invoices report refusal by a false result, which
        // reddedildiyse turns into an exception.
        case 'A': reddedildiyse(invoicing::AlisSil(ctx, db, b->no), S("alış")); break;
        case 'S': reddedildiyse(invoicing::SatisSil(ctx, db, b->no), S("satış")); break;
        case 'I': reddedildiyse(invoicing::IEFaturaSil(ctx, db, b->no), S("iş emri faturası")); break;
        case 'B': accounts::BankaHrkSil(ctx, db, b->no); break;
        case 'P': {
            // The cash list checks the mark of the row it shows, then deletes.
            const auto h = accounts::KasaHareketOku(db, b->no, u'B');
            // A transfer already deleted elsewhere ends the operation quietly.
            if (!h)
                return;
            if (const auto red = accounts::KasaHareketSilKontrol(h->FIS_NO, S("w")))
                throw IslemReddi(*red);
            accounts::KasaHareketSil(ctx, db, b->no);
            break;
        }
        // Cheque slips and stock slips run their delete pre-check before the delete, as their
        // lists do.
        case 'E':
            accounts::CSBordroSilOnKontrol(db, b->no);
            accounts::CSBordroSil(ctx, db, b->no);
            break;
        case 'X': accounts::MahsupFisSil(ctx, db, b->no); break;
        case 'C': accounts::CariHrkFisSil(ctx, db, b->no); break;
        case 'H':
            stock::StokFisiSilinebilir(ctx, db, b->no);
            stock::StokFisiSil(ctx, db, b->no);
            break;
        default: break;
        }
    }

    // Two copies of one document are opened; the second is changed and
    // saved, then the first: its save must be refused.
    void eskiKopya()
    {
        const auto b = m_defter.rastgele(m_zar, eskiKopyaTurleri());
        if (!b)
            return;
        // Reads the document twice, saves a change to the second copy, then changes and saves the
        // first. Any refusal throws out of the lambda. The failure is recorded only when the stale
        // save returns normally. A document that can no longer be read is skipped.
        const auto ikiKez = [&](auto oku, auto degistir, auto kaydet) {
            auto eski = oku();
            auto yeni = oku();
            if (!eski || !yeni)
                return;
            degistir(*yeni);
            kaydet(*yeni);
            degistir(*eski);
            kaydet(*eski);
            m_sonuc.hata(S("eski kopya kabul edildi: %1 %2 (%3)").arg(b->tur).arg(b->no).arg(ctx.AktifKullanici.login));
        };
        switch (b->tur.unicode()) {
        case 'B':
            ikiKez([&] { return accounts::BankaHrkOku(db, b->no); },
                   [&](accounts::BankaHrkFisi& f) {
                       // Raises whichever side of each line is in use: a line with BORC 250
                       // becomes 251.
                       for (auto& s : f.satirlar)
                           (s.BORC > 0 ? s.BORC : s.ALACAK) += 1;
                   },
                   [&](accounts::BankaHrkFisi& f) { accounts::BankaHrkKaydet(ctx, db, f); });
            break;
        case 'P':
            ikiKez([&] { return accounts::KasaHareketOku(db, b->no, u'B'); },
                   [&](accounts::KasaHareketi& h) { h.TUTAR += 1; },
                   [&](accounts::KasaHareketi& h) { accounts::KasaHareketKaydet(ctx, db, h); });
            break;
        case 'X':
            ikiKez([&] { return accounts::MahsupFisOku(db, b->no); },
                   [&](accounts::MahsupFisi& m) { m.ACIKLAMA = S("Değişti %1").arg(zar(1000)); },
                   [&](accounts::MahsupFisi& m) { accounts::MahsupFisKaydet(ctx, db, m); });
            break;
        case 'C':
            ikiKez([&] { return accounts::CariHrkFisOku(db, b->no); },
                   [&](accounts::CariHrkFisi& f) { f.BELGE_NO = S("D%1").arg(zar(1000)); },
                   [&](accounts::CariHrkFisi& f) { accounts::CariHrkFisKaydet(ctx, db, f); });
            break;
        case 'H':
            ikiKez([&] { return stock::StokFisiOku(db, b->no); },
                   [&](stock::StokFisi& f) { f.ACIKLAMA2 = S("Değişti %1").arg(zar(1000)); },
                   [&](stock::StokFisi& f) { stock::StokFisiKaydet(ctx, db, f); });
            break;
        case 'S':
            ikiKez(
                [&]() -> std::optional<invoicing::Satis> {
                    if (!invoicing::SatisVar(db, b->no))
                        return std::nullopt;
                    return invoicing::SatisOku(db, b->no);
                },
                [&](invoicing::Satis& s) { s.set(S("ACIKLAMA"), S("Değişti %1").arg(zar(1000))); },
                [&](invoicing::Satis& s) {
                    // Saved without the posting hand-over, so only the stale-copy check is
                    // exercised.
                    invoicing::SatisKayitSecenekleri sec;
                    sec.muhasebe = false;
                    reddedildiyse(invoicing::SatisKaydet(ctx, db, s, sec).kaydedildi);
                });
            break;
        case 'E':
            ikiKez([&] { return accounts::CSBordroOku(db, b->no); },
                   [&](accounts::CSBordro& f) { f.ACIKLAMA = S("Değişti %1").arg(zar(1000)); },
                   [&](accounts::CSBordro& f) { accounts::CSBordroKaydet(ctx, db, f); });
            break;
        case 'I':
            ikiKez(
                [&]() -> std::optional<invoicing::IEFatura> {
                    if (!invoicing::IEFaturaVar(db, b->no))
                        return std::nullopt;
                    return invoicing::IEFaturaOku(db, b->no);
                },
                [&](invoicing::IEFatura& f) { f.set(S("EK1"), S("Değişti %1").arg(zar(1000))); },
                [&](invoicing::IEFatura& f) { reddedildiyse(invoicing::IEFaturaKaydet(ctx, db, f)); });
            break;
        case 'A':
            ikiKez(
                [&]() -> std::optional<invoicing::AlisBelge> {
                    // An empty header means the purchase no longer exists.
                    invoicing::AlisBelge a = invoicing::AlisOku(db, b->no);
                    if (a.baslik.isEmpty())
                        return std::nullopt;
                    return a;
                },
                [&](invoicing::AlisBelge& a) { a.set(S("ACIKLAMA"), S("Değişti %1").arg(zar(1000))); },
                [&](invoicing::AlisBelge& a) { invoicing::AlisKaydet(ctx, db, a); });
            break;
        default: break;
        }
    }

    // A document of the day is posted alone, as the hand-over after its save does.
    void tekMuhasebe()
    {
        // Stock slips (H) are never posted here. The check after it admits the same eight letters.
        const auto b = m_defter.rastgele(m_zar, S("ASIBPEXC"));
        if (!b)
            return;
        const QChar tur = b->tur == u'S' || b->tur == u'A' || b->tur == u'I' || b->tur == u'B' || b->tur == u'P' ||
                                  b->tur == u'E' || b->tur == u'X' || b->tur == u'C'
                              ? b->tur
                              : QChar();
        if (tur.isNull())
            return;
        bool iade = false;
        // Only sale invoices are posted, and a return type is passed as iade.
        if (tur == u'S') {
            if (!invoicing::SatisVar(db, b->no))
                return;
            const invoicing::Satis s = invoicing::SatisOku(db, b->no);
            if (!invoicing::SatisFaturaTipi(s.tip()))
                return; // a dispatch note is not posted
            iade = invoicing::SatisIadeTipi(s.tip());
        }
        MuhasebeEntegre(ctx, db, MuhasebeEntegreIstegi{tur, iade, {}, b->no});
    }

    void topluMuhasebe()
    {
        accounting::TopluMuhSecenekleri s;
        s.gun = m_gun;
        // All seven classes are posted. birlestir is set half the time. yalnizKdv is possible only
        // without it and faturaBazinda only with it, each then at even odds, so each happens a
        // quarter of the time.
        s.siniflar = {accounting::TopluSinif::Alis,  accounting::TopluSinif::Satis, accounting::TopluSinif::IsEmri,
                      accounting::TopluSinif::Cari,  accounting::TopluSinif::Banka, accounting::TopluSinif::Kasa,
                      accounting::TopluSinif::CekSenet};
        s.birlestir = zar(2);
        s.yalnizKdv = !s.birlestir && zar(2);
        s.faturaBazinda = s.birlestir && zar(2);
        const accounting::TopluMuhSonucu r = accounting::TopluMuhasebelestir(ctx, db, s);
        // Documents the bulk run skips are only counted during the day.
        for (const QString& h : r.hatalar)
            m_sonuc.say(S("toplu muhasebe: atlanan belge: ") + h);
    }

public:
    // Public so the workstation lambda could reach them. The station's own methods use them
    // throughout.
    SessionContext ctx;
    Db db;

private:
    QDate m_gun;
    std::mt19937_64 m_zar;
    Defter& m_defter;
    Sonuclar& m_sonuc;
    Katip m_katip;
};

TEST_F(BayiGunuTest, EightWorkstationsKeepTheBooksInAgreement)
{
    const quint64 t = tohum();
    const int adet = islemSayisi();
    SCOPED_TRACE(QStringLiteral("seed %1 (TORNALY_GUN_TOHUM=%1 TORNALY_GUN_ISLEM=%2 repeats this day)")
                     .arg(t)
                     .arg(adet)
                     .toStdString());
    // Both outlive the workstation threads, which hold references to them.
    Defter defter;
    Sonuclar sonuc;
    {
        // Setup has its own clerk with a generator seeded from the day's seed, so its posting
        // answers repeat with the seed.
        Katip kurulum;
        std::mt19937_64 z(t);
        kurulum.zar = &z;
        t_katip = &kurulum;
        acilisStogu(ctx);
        // With the default 24 operations: 8 × 24 / 12 + 2 = 18 work orders.
        isEmirleri(ctx, kIstasyon * adet / 12 + 2, defter);
        t_katip = nullptr;
        // Stops here if an ASSERT inside the setup helpers failed.
        ASSERT_FALSE(HasFatalFailure());
    }

    std::atomic<int> biten{0};
    {
        // The watchdog's 900-second limit covers only this block. Its destructor runs once the
        // workstations have returned and stops it.
        Bekci bekci(900, t, [&] { return S("%1 of %2 operations ended\n").arg(biten.load()).arg(kIstasyon * adet) + sonuc.ozet(); });
        // Each workstation runs on its own connection, with k from 0. The error texts it returns
        // are added as failures.
        const QStringList hatalar = test::OnWorkstations(database->profile(), kIstasyon, [&](const Db& own, int k) {
            SessionContext c = ctx;
            c.Database1 = own;
            // Workstation k logs in as katip(k+1) with its own password.
            const TLoginSonucu giris = Kullanici(own, S("katip%1").arg(k + 1), S("sifre%1").arg(k + 1), c.AktifKullanici);
            if (!giris.ok)
                throw std::runtime_error("login refused");
            own.dialect().setHistoryUser(own, giris.login_name);
            // Each station's seed is offset by k × 7919; for k = 2 that is t + 15838.
            Istasyon ist(c, gun, t + quint64(k) * 7919, defter, sonuc);
            ist.calis(adet, biten);
        });
        for (const QString& h : hatalar)
            sonuc.hata(h);
    }
    std::cout << "Seed " << t << ", " << adet << " operations per workstation:\n" << sonuc.ozet().toStdString() << "\n";
    // Any failure in any thread fails the test, and its text lists them all.
    EXPECT_TRUE(sonuc.hatalar().isEmpty()) << sonuc.hatalar().join(QLatin1Char('\n')).toStdString();

    // The books as the day left them, and again after the evening's bulk run.
    const auto bulgular = [&](const char* ne) {
        const accounting::DefterKontrolSonucu r = accounting::DefterleriKontrolEt(ctx, db);
        QStringList l;
        for (const accounting::DefterBulgusu& b : r.bulgular)
            l << b.metin();
        EXPECT_TRUE(l.isEmpty()) << ne << ":\n" << l.join(QLatin1Char('\n')).toStdString();
    };
    bulgular("after the day");
    // The evening clerk has no generator, so every posting question is answered Yes.
    Katip aksam;
    t_katip = &aksam;
    accounting::TopluMuhSecenekleri s;
    s.gun = gun;
    s.siniflar = {accounting::TopluSinif::Alis,  accounting::TopluSinif::Satis, accounting::TopluSinif::IsEmri,
                  accounting::TopluSinif::Cari,  accounting::TopluSinif::Banka, accounting::TopluSinif::Kasa,
                  accounting::TopluSinif::CekSenet};
    const accounting::TopluMuhSonucu r = accounting::TopluMuhasebelestir(ctx, db, s);
    t_katip = nullptr;
    // Unlike during the day, a document skipped by the evening bulk run is a failure.
    EXPECT_TRUE(r.hatalar.isEmpty()) << r.hatalar.join(QLatin1Char('\n')).toStdString();
    bulgular("after the evening's bulk run");
}

// --- documents that name missing cards or carry values out of bounds --------------------

// The company of the day, one clerk: each money and stock document is made
// as its window makes it (its number taken when it opens), then saved.
class BelgeSiniriTest : public BayiGunuTest {
protected:
    // Puts the default service back, so expected refusal texts can be read from messages.
    void SetUp() override
    {
        BayiGunuTest::SetUp();
        SetMessageService(&messages);
    }

    // A case builds its document (numbers are taken here, as the windows take
    // them on opening) and gives the save the window's button runs.
    using Kayit = std::function<void()>;
    // A case's name, the builder that makes its document and returns the save, and the expected
    // message.
    struct Durum {
        const char* ad;
        std::function<Kayit()> belge;
        QString mesaj;
    };
    // Each document is built in its turn, just before its save runs, so the numbers it takes
    // follow the earlier cases.
    void hepsiReddedilir(const QList<Durum>& durumlar)
    {
        for (const Durum& d : durumlar) {
            const Kayit kaydet = d.belge();
            EXPECT_TRUE(test::RefusedWithNothingWritten(db, messages, kaydet, d.mesaj)) << d.ad;
        }
    }

    // One line of part stokNo into depot 1. Defaults to 2 pieces at 20.
    invoicing::AlisBelge alis(double fiyat = 20, double miktar = 2, int stokNo = 1)
    {
        invoicing::AlisBelge b = invoicing::YeniAlis(ctx, db, 3);
        invoicing::AlisCariAta(ctx, db, b, S("T001"));
        b.set(S("FATIRSNO"), S("A-%1").arg(b.alisNo()));
        b.set(S("FATARIH"), QDateTime(gun, QTime(0, 0)));
        b.set(S("IRS_NO"), S("A-%1").arg(b.alisNo()));
        b.set(S("IRSTARIH"), QDateTime(gun, QTime(0, 0)));
        invoicing::AlisSatir l;
        l.SIRANO = 1;
        l.STOK_NO = stokNo;
        l.STOK_KODU = S("P-%1").arg(stokNo);
        l.STOK_ADI = l.STOK_KODU;
        l.DEPO_KODU = S("1");
        l.MIKTAR = miktar;
        l.FIYAT_TL = fiyat;
        l.KDV = 18;
        b.satirlar << l;
        return b;
    }
    Kayit alisKaydi(invoicing::AlisBelge b)
    {
        // The closure holds its own copy of the document, and mutable lets the save change that
        // copy.
        return [this, b]() mutable { invoicing::AlisKaydet(ctx, db, b); };
    }

    invoicing::Satis satis(double fiyat = 40, int stokNo = 1)
    {
        invoicing::Satis s = invoicing::YeniSatis(ctx, db);
        s.set(S("FATARIH"), QDateTime(gun, QTime(0, 0)));
        invoicing::SatisCariAta(ctx, db, s, S("M001"));
        invoicing::SatisTipSec(ctx, db, s, S("F"));
        invoicing::SatisSatir l;
        l.SIRANO = invoicing::SatisYeniSira(s);
        l.STOK_NO = stokNo;
        l.STOK_KODU = S("P-%1").arg(stokNo);
        l.STOK_ADI = l.STOK_KODU;
        l.MIKTAR = 1;
        l.FIYAT = fiyat;
        l.KDV = 18;
        l.DEPO_KODU = S("1");
        s.satirlar << l;
        invoicing::UpdateTotals(ctx, db, s);
        return s;
    }
    // Saves without the posting hand-over.
    Kayit satisKaydi(invoicing::Satis s)
    {
        return [this, s]() mutable {
            invoicing::SatisKayitSecenekleri sec;
            sec.muhasebe = false;
            invoicing::SatisKaydet(ctx, db, s, sec);
        };
    }

    // A customer's transfer comes in (G), or cash is drawn from the bank (I).
    accounts::BankaHrkFisi banka(double tutar = 100, const char* tip = "G")
    {
        accounts::BankaHrkFisi f;
        f.HRK_NO = accounts::YeniBankaHrkNo(db);
        f.TIP = S(tip);
        f.TARIH = gun;
        accounts::BankaHrkaSatiri l;
        l.SIRANO = 1;
        l.BANKA_KOD = S("ZB");
        l.HESAP_NO = S("100");
        l.BORC = tutar;
        l.CARI_KOD = f.TIP == QLatin1String("G") ? S("M001") : QString();
        l.KASAKOD = f.TIP == QLatin1String("I") ? S("MERKEZ") : QString();
        l.DOVIZ_KODU = S("TL");
        l.TL_USDEGER = 40;
        f.satirlar << l;
        return f;
    }
    Kayit bankaKaydi(accounts::BankaHrkFisi f)
    {
        return [this, f]() mutable { accounts::BankaHrkKaydet(ctx, db, f); };
    }

    accounts::KasaHareketi virman(double tutar = 50)
    {
        accounts::KasaHareketi h;
        // The number is taken from the NEWKASA counter when the transfer is made.
        h.HRKNO = double(TakeCounterNumber(db, S("NEWKASA")));
        h.TARIH = gun;
        h.HRK_TURU = u'B';
        h.KASAKOD = S("SUBE");
        h.KARSIKOD = S("MERKEZ");
        h.TUTAR = tutar;
        return h;
    }
    Kayit virmanKaydi(accounts::KasaHareketi h)
    {
        return [this, h]() mutable { accounts::KasaHareketKaydet(ctx, db, h); };
    }

    // Cash in from a customer: the box takes the debit, the account the credit.
    accounts::MahsupFisi mahsup(double borc = 10, double alacak = 10)
    {
        accounts::MahsupFisi m;
        m.HRK_NO = accounts::YeniMahsupFisNo(db);
        m.TARIH = gun;
        m.TIP = S("N");
        for (const auto& [tip, kod, b, a] : {std::tuple{"K", "MERKEZ", borc, 0.0}, std::tuple{"C", "M001", 0.0, alacak}}) {
            accounts::MahsupSatiri l;
            l.SIRA_NO = int(m.satirlar.size()) + 1;
            l.TIP = S(tip);
            l.KOD = S(kod);
            l.BORC = b;
            l.ALACAK = a;
            l.DOVIZ_CINS = S("TL");
            l.KUR_DVZ = 40;
            m.satirlar << l;
        }
        return m;
    }
    Kayit mahsupKaydi(accounts::MahsupFisi m)
    {
        return [this, m]() mutable { accounts::MahsupFisKaydet(ctx, db, m); };
    }

    stock::StokFisi stokFisi(double fiyat = 10, int stokNo = 1)
    {
        stock::StokFisi f = stock::YeniStokFisi(ctx, db, u'F');
        f.TARIH = QDateTime(gun, QTime(0, 0));
        f.ACIKLAMA1 = S("Gün");
        f.PERSON_KOD = S("P01");
        f.CIKDEPO = S("1");
        f.ONAY = true;
        // The line is built from card 1, then given stokNo's number and code, so a missing part
        // can be named.
        const int i = stock::StokFisineEkle(ctx, f, *stock::StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
        f.satirlar[i].STOK_NO = stokNo;
        f.satirlar[i].STOK_KOD_NO = S("P-%1").arg(stokNo);
        f.satirlar[i].FIYAT = fiyat;
        return f;
    }
    Kayit stokFisiKaydi(stock::StokFisi f)
    {
        return [this, f]() mutable { stock::StokFisiKaydet(ctx, db, f); };
    }

    // The bound the refusal names matches the 9e13 amounts the bound test saves.
    static QString sinirAsimi(const QString& ne)
    {
        return ne + S(" en çok 90.000.000.000.000,00 olabilir !");
    }
};

// A card deleted by another seat after the clerk picked it, or a code typed
// that no card has: each save is refused in its transaction and writes nothing.
TEST_F(BelgeSiniriTest, DocumentsNamingMissingCardsAreRefused)
{
    // Each case changes one code of a valid document to one no card has.
    const QList<Durum> durumlar{
        {"purchase from a missing supplier",
         [&] {
             auto b = alis();
             b.set(S("CARIKOD"), S("YOK999"));
             return alisKaydi(b);
         },
         S("Cari kart bulunamadı: YOK999")},
        {"purchase of a missing part", [&] { return alisKaydi(alis(20, 2, 999)); }, S("Stok kartı bulunamadı: P-999")},
        {"sale to a missing customer",
         [&] {
             auto s = satis();
             s.set(S("CARIKOD"), S("YOK999"));
             return satisKaydi(s);
         },
         S("Cari kart bulunamadı: YOK999")},
        {"sale of a missing part", [&] { return satisKaydi(satis(40, 999)); }, S("Stok kartı bulunamadı: P-999")},
        {"bank voucher of a missing customer",
         [&] {
             auto f = banka();
             f.satirlar[0].CARI_KOD = S("YOK999");
             return bankaKaydi(f);
         },
         S("Cari kart bulunamadı: YOK999")},
        {"bank voucher of a missing bank",
         [&] {
             auto f = banka();
             f.satirlar[0].BANKA_KOD = S("XX");
             return bankaKaydi(f);
         },
         S("Banka hesabı bulunamadı: XX / 100")},
        {"bank voucher of a missing bank account",
         [&] {
             auto f = banka();
             f.satirlar[0].HESAP_NO = S("999");
             return bankaKaydi(f);
         },
         S("Banka hesabı bulunamadı: ZB / 999")},
        {"bank-cash voucher of a missing box",
         [&] {
             auto f = banka(100, "I");
             f.satirlar[0].KASAKOD = S("YOKKASA");
             return bankaKaydi(f);
         },
         S("Kasa Kodu Seçilmelidir !")},
        {"cash transfer from a missing box",
         [&] {
             auto h = virman();
             h.KASAKOD = S("YOKKASA");
             return virmanKaydi(h);
         },
         S("Kasa kartı bulunamadı: YOKKASA")},
        {"cash transfer to a missing box",
         [&] {
             auto h = virman();
             h.KARSIKOD = S("YOKKASA");
             return virmanKaydi(h);
         },
         S("Kasa kartı bulunamadı: YOKKASA")},
        {"offset slip of a missing account",
         [&] {
             auto m = mahsup();
             m.satirlar[1].KOD = S("YOK999");
             return mahsupKaydi(m);
         },
         S("Cari kart bulunamadı: YOK999")},
        {"offset slip of a missing box",
         [&] {
             auto m = mahsup();
             m.satirlar[0].KOD = S("YOKKASA");
             return mahsupKaydi(m);
         },
         S("Kasa kartı bulunamadı: YOKKASA")},
        {"offset slip of a missing bank",
         [&] {
             auto m = mahsup();
             m.satirlar[1].TIP = S("B");
             m.satirlar[1].KOD = S("XX");
             m.satirlar[1].BANKA_KOD = S("100");
             return mahsupKaydi(m);
         },
         S("Banka hesabı bulunamadı: XX / 100")},
        {"offset slip of a missing part",
         [&] {
             auto m = mahsup();
             m.satirlar[1].TIP = S("S");
             m.satirlar[1].KOD = S("P-999");
             m.satirlar[1].STOK_NO = 999;
             m.satirlar[1].MIKTAR = 1;
             return mahsupKaydi(m);
         },
         S("Stok kartı bulunamadı: P-999")},
        {"stock slip of a missing part", [&] { return stokFisiKaydi(stokFisi(10, 999)); },
         S("Stok kartı bulunamadı: P-999")},
    };
    hepsiReddedilir(durumlar);
}

// The window refuses through its guard: the clerk reads the refusal, the
// voucher stays open as typed and nothing is written.
TEST_F(BelgeSiniriTest, TheBankVoucherWindowShowsACardDeletedAfterItsPick)
{
    // Inserted directly so CariSil can remove it after the window has picked it.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('GECICI', 'Geçici Müşteri')"));
    accounts::BankaHrkFisi f = banka();
    // The window starts with no lines, and one is added as the clerk would add it.
    f.satirlar.clear();
    accounts::TFormBankaHrk w(ctx, f);
    w.show();
    const int r = w.satirEkle();
    w.bankaSecildi(r, accounts::TBankParam{S("ZB"), S("Ziraat Bankası"), S("100"), 0, S("1"), S("TL"), S("Merkez"), {}},
                   true);
    w.cariSecildi(r, S("GECICI"));
    ASSERT_TRUE(w.hucreYaz(r, accounts::TFormBankaHrk::K_BORC, S("100,00")));
    accounts::CariSil(ctx, db, S("GECICI")); // another seat deletes the card meanwhile
    // Taken after the card is deleted, so the comparison shows the click wrote nothing.
    const QStringList once = test::DatabaseSnapshot(db);
    w.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), S("Cari kart bulunamadı: GECICI"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(test::DatabaseSnapshot(db), once);
}

// Values no document may carry: a negative price, a payment of 0,00, an
// amount a double no longer holds to the cent, a slip that can never be
// posted, a date outside the working period.
TEST_F(BelgeSiniriTest, LineValuesOutOfBoundsAreRefused)
{
    // A day before the 1900 minimum, and outside the working period set in SetUp.
    const QDate eski(1899, 12, 31);
    const QList<Durum> durumlar{
        {"purchase at a negative price", [&] { return alisKaydi(alis(-20)); },
         S("1. satırın (P-1) Fiyatı sıfırdan küçük olamaz !")},
        {"purchase at 1e15", [&] { return alisKaydi(alis(1e15)); }, sinirAsimi(S("1. satırın (P-1) Fiyatı"))},
        {"purchase of 1e15 pieces", [&] { return alisKaydi(alis(20, 1e15)); },
         sinirAsimi(S("1. satırın (P-1) Miktarı"))},
        {"purchase dated 1899",
         [&] {
             auto b = alis();
             b.set(S("FATARIH"), QDateTime(eski, QTime(0, 0)));
             return alisKaydi(b);
         },
         CalismaDonemiMetni()},
        {"sale at a negative price", [&] { return satisKaydi(satis(-40)); },
         S("1. satırın (P-1) Fiyatı sıfırdan küçük olamaz !")},
        {"sale at 1e15", [&] { return satisKaydi(satis(1e15)); }, sinirAsimi(S("1. satırın (P-1) Fiyatı"))},
        {"bank voucher of 0,00", [&] { return bankaKaydi(banka(0)); },
         S("1. satırın (ZB) Tutarı sıfırdan büyük olmalıdır !")},
        {"bank voucher of a negative amount", [&] { return bankaKaydi(banka(-100)); }, S("Tutar sıfırdan küçük olamaz !")},
        {"bank voucher of 1e15", [&] { return bankaKaydi(banka(1e15)); }, sinirAsimi(S("1. satırın (ZB) Tutarı"))},
        {"bank voucher dated 1899",
         [&] {
             auto f = banka();
             f.TARIH = eski;
             return bankaKaydi(f);
         },
         CalismaDonemiMetni()},
        {"cash transfer of 0,00", [&] { return virmanKaydi(virman(0)); }, S("Tutar Yazın.")},
        {"cash transfer of 1e15", [&] { return virmanKaydi(virman(1e15)); }, sinirAsimi(S("Tutar"))},
        {"cash transfer dated 1899",
         [&] {
             auto h = virman();
             h.TARIH = eski;
             return virmanKaydi(h);
         },
         CalismaDonemiMetni()},
        {"offset slip of negative amounts", [&] { return mahsupKaydi(mahsup(-10, -10)); },
         S("1. satırın (MERKEZ) Tutarı sıfırdan küçük olamaz !")},
        {"offset slip of 1e15", [&] { return mahsupKaydi(mahsup(1e15, 1e15)); },
         sinirAsimi(S("1. satırın (MERKEZ) Tutarı"))},
        {"offset slip dated 1899",
         [&] {
             auto m = mahsup();
             m.TARIH = eski;
             return mahsupKaydi(m);
         },
         CalismaDonemiMetni()},
        {"stock slip at a negative price", [&] { return stokFisiKaydi(stokFisi(-10)); },
         S("1. satırın (P-1) Fiyatı sıfırdan küçük olamaz !")},
        {"stock slip at 1e15", [&] { return stokFisiKaydi(stokFisi(1e15)); }, sinirAsimi(S("1. satırın (P-1) Fiyatı"))},
    };
    hepsiReddedilir(durumlar);
}

// The largest amounts a line may carry are saved, and the books still agree
// to the cent: every balance and total equals its rows.
TEST_F(BelgeSiniriTest, AmountsAtTheBoundAreSavedAndTheBooksAgree)
{
    // 9e13 is the bound named by sinirAsimi. The purchase and sale carry one piece at 7.5e13.
    const double t = 9e13;
    invoicing::AlisBelge a = alis(7.5e13, 1);
    invoicing::AlisKaydet(ctx, db, a);
    invoicing::Satis s = satis(7.5e13);
    invoicing::SatisKayitSecenekleri sec;
    sec.muhasebe = false;
    ASSERT_TRUE(invoicing::SatisKaydet(ctx, db, s, sec).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    accounts::BankaHrkFisi b = banka(t);
    accounts::BankaHrkKaydet(ctx, db, b);
    accounts::KasaHareketi k = virman(t);
    accounts::KasaHareketKaydet(ctx, db, k);
    accounts::MahsupFisi m = mahsup(t, t);
    accounts::MahsupFisKaydet(ctx, db, m);
    // Slips whose totals differ, or are 0,00, are saved as typed: "Fark" shows the difference.
    for (const auto& [borc, alacak] : {std::pair{10.0, 5.0}, std::pair{0.0, 0.0}}) {
        accounts::MahsupFisi d = mahsup(borc, alacak);
        accounts::MahsupFisKaydet(ctx, db, d);
    }
    QStringList bulgular;
    for (const accounting::DefterBulgusu& f : accounting::DefterleriKontrolEt(ctx, db).bulgular)
        bulgular << f.metin();
    EXPECT_TRUE(bulgular.isEmpty()) << bulgular.join(QLatin1Char('\n')).toStdString();
}

// A text one character longer than its column is refused naming the column,
// and nothing is written; a text as long as the column is stored whole.
TEST_F(BelgeSiniriTest, TextsLongerThanTheirColumnAreRefusedNamingItAndAtTheWidthStoredWhole)
{
    // Each case gives a builder taking the text, the column named in the refusal, its width and
    // the query that reads the stored text back.
    const struct {
        const char* ad;
        std::function<Kayit(const QString&)> belge;
        const char* kolon;
        int genislik;
        const char* oku; // the stored text
    } durumlar[] = {
        {"bank voucher line's document number",
         [&](const QString& t) {
             auto f = banka();
             f.satirlar[0].BELGE_NO = t;
             return bankaKaydi(f);
         },
         "BELGE_NO", 10, "SELECT BELGE_NO FROM BANKHRKA"},
        {"offset slip line's description",
         [&](const QString& t) {
             auto m = mahsup();
             m.satirlar[1].ACIKLAMA1 = t;
             return mahsupKaydi(m);
         },
         "ACIKLAMA1", 50, "SELECT ACIKLAMA1 FROM FISGA WHERE TIP = 'C'"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // 'ş' is a two-byte character in UTF-8, so the check tells a character limit apart from a
        // byte limit. For BELGE_NO, 11 characters are refused, naming 10 and 11.
        const QString uzun(d.genislik + 1, u'ş');
        EXPECT_TRUE(test::RefusedWithNothingWritten(
            db, messages, d.belge(uzun),
            S("%1 alanına en çok %2 karakter yazılabilir; yazılan metin %3 karakter. Kayıt yapılamadı.")
                .arg(QLatin1String(d.kolon))
                .arg(d.genislik)
                .arg(d.genislik + 1)));
        const QString tam(d.genislik, u'ş');
        EXPECT_TRUE(Guard(d.belge(tam))) << messages.lastText().toStdString();
        // Reads the first row the query returns; only the width-sized text has been saved.
        Query q(db, QString::fromLatin1(d.oku));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), tam.toStdString());
    }
}

// Every service that writes or posts asks for the right of the window that
// saves there; a user without it writes nothing.
TEST_F(BelgeSiniriTest, ServicesThatWriteOrPostNeedTheirWindowsRight)
{
    // u is a reference to the setup user's rights, so changing a letter changes what the services
    // see.
    t_user& u = ctx.AktifKullanici;
    accounts::BankaHrkFisi kayitliBanka = banka();
    accounts::BankaHrkKaydet(ctx, db, kayitliBanka);
    accounts::KasaHareketi kayitliVirman = virman();
    accounts::KasaHareketKaydet(ctx, db, kayitliVirman);
    accounts::MahsupFisi kayitliMahsup = mahsup();
    accounts::MahsupFisKaydet(ctx, db, kayitliMahsup);
    invoicing::AlisBelge kayitliAlis = alis();
    invoicing::AlisKaydet(ctx, db, kayitliAlis);
    const QDateTime kurAni(gun, QTime(9, 0));
    // A rate at 09:00 that the changed and deleted rate cases work on.
    KurDegerKaydet(ctx, db, {S("USD"), kurAni, 41.0, 42.0});

    struct Hak {
        const char* ad;
        QString* harf;
        std::initializer_list<const char*> harfler;
        std::function<Kayit()> islem;
    };
    // Each entry gives the right's field, the letters under which the operation must be refused,
    // and the operation.
    const QList<Hak> haklar{
        {"new purchase", &u.alis, {"H", "O", ""}, [&] { return alisKaydi(alis()); }},
        {"changed purchase", &u.alis, {"N"}, [&] { return alisKaydi(kayitliAlis); }},
        {"new bank voucher", &u.diger09, {"H", "O", ""}, [&] { return bankaKaydi(banka()); }},
        {"changed bank voucher", &u.diger09, {"N"}, [&] { return bankaKaydi(kayitliBanka); }},
        {"new cash transfer", &u.diger21, {"H", "O", ""}, [&] { return virmanKaydi(virman()); }},
        {"changed cash transfer", &u.diger21, {"N"}, [&] { return virmanKaydi(kayitliVirman); }},
        {"new offset slip", &u.diger21, {"H", "O", ""}, [&] { return mahsupKaydi(mahsup()); }},
        {"changed offset slip", &u.diger21, {"N"}, [&] { return mahsupKaydi(kayitliMahsup); }},
        {"stock slip", &u.diger06, {"H", "O", "N", "D", ""}, [&] { return stokFisiKaydi(stokFisi()); }},
        {"count-difference slips", &u.diger06, {"H", "O", "N", "D", ""},
         [&]() -> Kayit {
             return [&] {
                 stock::SayimFarkiFisleriOlustur(ctx, db, S("1"), stock::SayimKarsilastirma::Simdiki, 0, S("Sayım"),
                                                 false);
             };
         }},
        {"new rate", &u.dov_kur, {"H", "O", ""},
         [&]() -> Kayit { return [&] { KurDegerKaydet(ctx, db, {S("EUR"), kurAni, 44.0, 45.0}); }; }},
        {"changed rate", &u.dov_kur, {"H", "O", ""},
         [&]() -> Kayit { return [&] { KurDegerKaydet(ctx, db, {S("USD"), kurAni, 43.0, 44.0}, kurAni); }; }},
        {"deleted rate", &u.dov_kur, {"H", "O", ""},
         [&]() -> Kayit { return [&] { KurDegerSil(ctx, db, S("USD"), kurAni); }; }},
        {"posting", &u.diger10, {"H", "O", ""},
         [&]() -> Kayit {
             return [&] { accounting::MuhasebeKayit(ctx, db, MuhasebeEntegreIstegi{u'B', false, {}, kayitliBanka.HRK_NO}); };
         }},
    };
    for (const Hak& h : haklar) {
        SCOPED_TRACE(h.ad);
        // The letter is saved and restored for each case, so every case starts from the setup
        // user's rights.
        const QString onceki = *h.harf;
        const Kayit islem = h.islem();
        test::ExpectRefusedForEachLetter(db, messages, *h.harf, h.harfler, islem);
        *h.harf = onceki;
    }
}

} // namespace
