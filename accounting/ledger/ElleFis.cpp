/*
 * Reads and saves vouchers typed by hand, meaning vouchers that no document wrote. ElleFisOku
 * loads a header from FIS and its lines from FISAYR. It refuses a document's voucher and one dated
 * on or before the lock date. ElleFisKaydet first checks the typed head and lines outside any
 * transaction. Then, in a transaction whose body may run again, it locks and re-reads a stored
 * header, compares its version and checks the old and new dates against the lock. It checks each
 * line against the chart and passes the MuhFisi built by muhFisi to FisTabBeforePost and then
 * MuhFisYaz. Only an accepted save copies the new numbers and version back into the caller's
 * ElleFis.
 */
#include "accounting/ledger/ElleFis.h"

#include "accounting/chart/HesapPlani.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "util/Utf8.h"

#include <algorithm>

namespace tornaly::accounting {

namespace {

using text::S;

// Every refusal of a typed voucher is shown as a warning.
IslemReddi red(const QString& metin) { return IslemReddi(metin, MsgIcon::Warning); }

// Each line is typed on one side, with an amount, on an account the chart
// holds at its lowest level. `no` is the line's place in the window.
void satirKontrol(const Db& db, const HesapParametreleri& p, const ElleFisSatiri& s, int no)
{
    // The trimmed code is what gets looked up, compared and later written, so surrounding spaces
    // typed in the window never reach the ledger.
    const QString kod = s.HSPKODU.trimmed();
    if (s.BORC < 0 || s.ALACAK < 0)
        throw red(S("%1. satırdaki tutar eksi olamaz.").arg(no));
    if (s.BORC > 0 && s.ALACAK > 0)
        throw red(S("%1. satırda hem borç hem alacak var; bir satıra tek taraf yazılır.").arg(no));
    // Reached only with both sides at zero, or with a NaN amount, which the two comparisons above
    // let through.
    if (!(s.BORC > 0) && !(s.ALACAK > 0))
        throw red(S("%1. satırda tutar yok.").arg(no));
    if (kod.isEmpty())
        throw red(S("%1. satırda hesap kodu yok.").arg(no));
    const auto h = HesapOku(db, kod);
    // A row found by the lookup must also carry exactly the typed code; finding some row for it is
    // not enough.
    if (!h || h->HKOD != kod)
        throw red(S("%1. satırdaki \"%2\" hesap kodu hesap planında yok.").arg(no).arg(kod));
    if (!DetayHesapMi(db, p, *h))
        throw red(S("%1. satırdaki \"%2\" hesabı detay hesap değil; fişe yalnız en alt düzeydeki hesaplar yazılır.")
                      .arg(no)
                      .arg(kod));
}

// An invalid lock date or voucher date means no lock; the lock day itself is closed, so with a
// lock of 31.03 a voucher of 31.03 is refused and one of 01.04 is not.
bool kilitli(const SessionContext& ctx, const Db& db, const QDate& tarih)
{
    const QDate kilit = MuhasebeKilitTarihi(ctx, db);
    return kilit.isValid() && tarih.isValid() && tarih <= kilit;
}

} // namespace

// Whitespace counts as nothing; a line with only a description is not empty, so it goes on to
// satirKontrol and is refused there for having no amount.
bool ElleFisSatiri::bos() const
{
    return HSPKODU.trimmed().isEmpty() && ACIKLAMA.trimmed().isEmpty() && BORC == 0 && ALACAK == 0;
}

// Summed through muhFisi, so the totals are the millionth-rounded amounts the engine balances, not
// the raw typed doubles.
double ElleFis::borc() const { return muhFisi().borc().toDouble(); }

double ElleFis::alacak() const { return muhFisi().alacak().toDouble(); }

// Empty lines are dropped here, so the engine's line numbers (HataliKodSatirlari) count only
// filled lines, while satirKontrol counts the window's places including empty ones.
MuhFisi ElleFis::muhFisi() const
{
    MuhFisi f;
    f.FISNO = FISNO;
    f.TARIH = TARIH;
    f.AY = TARIH.month();
    f.TUR = TUR;
    f.ACIKLAMA = ACIKLAMA.trimmed();
    f.FISNUMARA = FISNUMARA;
    f.YEVMIYE_NO = YEVMIYE_NO;
    for (const ElleFisSatiri& s : satirlar) {
        if (s.bos())
            continue;
        MuhFisSatiri m;
        m.HSPKODU = s.HSPKODU.trimmed();
        m.ACIKLAMA = s.ACIKLAMA.trimmed();
        m.BORC = MuhTutar::fromDouble(s.BORC);
        m.ALACAK = MuhTutar::fromDouble(s.ALACAK);
        f.satirlar << m;
    }
    return f;
}

// ElleFisKaydet refuses any TUR letter not listed here.
QList<QPair<QChar, QString>> MuhFisTurleri()
{
    return {{QLatin1Char('M'), S("Mahsup")}, {QLatin1Char('C'), S("Tahsil")}, {QLatin1Char('E'), S("Tediye")},
            {QLatin1Char('O'), S("Özel")}};
}

QString BelgeFisiMesaji()
{
    return S("Bu fiş bir belgenin muhasebe kaydıdır, elle değiştirilemez. Fişi değiştirmek için belgeyi düzeltip "
             "yeniden muhasebeleştiriniz.");
}

QString FisSilinmisMesaji()
{
    return S("Fiş başka bir kullanıcı tarafından silinmiş. Değişiklikleriniz saklanmadı.");
}

QString FisEskiKopyaMesaji() { return KayitEskiKopyaMesaji(); }

// The header query is finished before the lock date is read and the lines are queried on the same
// connection.
std::optional<ElleFis> ElleFisOku(const SessionContext& ctx, const Db& db, double fisNo)
{
    Query q(db, S("SELECT TARIH, TUR, ACIKLAMA, ENT_TIP, FISNUMARA, YEVMIYE_NO, KAYIT_SURUM FROM FIS WHERE FISNO=:F"));
    q.bind(S("F"), fisNo).exec();
    if (!q.next())
        return std::nullopt;
    if (!q.str(S("ENT_TIP")).trimmed().isEmpty())
        throw red(BelgeFisiMesaji());
    ElleFis f;
    f.FISNO = fisNo;
    f.TARIH = q.date(S("TARIH"));
    const QString tur = q.str(S("TUR")).trimmed();
    // A stored voucher with an empty TUR opens as Mahsup.
    f.TUR = tur.isEmpty() ? QLatin1Char('M') : tur.at(0);
    f.ACIKLAMA = q.str(S("ACIKLAMA"));
    f.FISNUMARA = q.str(S("FISNUMARA"));
    f.YEVMIYE_NO = q.num(S("YEVMIYE_NO"));
    f.KAYIT_SURUM = q.integer(S("KAYIT_SURUM"));
    q.finish();
    if (kilitli(ctx, db, f.TARIH))
        throw red(KilitliDonemMesaji());
    Query s(db, S("SELECT HSPKODU, ACIKLAMA, BORC, ALACAK FROM FISAYR WHERE FISNO=:F ORDER BY SIRANO"));
    s.bind(S("F"), fisNo).exec();
    while (s.next())
        f.satirlar << ElleFisSatiri{s.str(S("HSPKODU")), s.str(S("ACIKLAMA")), s.num(S("BORC")), s.num(S("ALACAK"))};
    return f;
}

FisKontrolSonucu ElleFisKaydet(const SessionContext& ctx, const Db& db, ElleFis& fis)
{
    RequireRight(RightOpens(ctx.AktifKullanici.diger10));
    if (!fis.TARIH.isValid())
        throw red(S("Fiş tarihini giriniz."));
    // A working year that does not parse gives 0, which turns the year check off.
    const int yil = ctx.CalismaYili.toInt();
    // A typed date is taken as it stands: one outside the working year is
    // refused rather than moved into it.
    if (yil > 0 && fis.TARIH.year() != yil)
        throw red(S("Fiş tarihi çalışma yılı (%1) içinde olmalıdır.").arg(yil));
    const auto turler = MuhFisTurleri();
    if (std::none_of(turler.cbegin(), turler.cend(), [&](const auto& t) { return t.first == fis.TUR; }))
        throw red(S("Fiş türünü seçiniz."));
    // Also refuses a voucher with no lines at all, since all_of over an empty list is true.
    if (std::all_of(fis.satirlar.cbegin(), fis.satirlar.cend(), [](const ElleFisSatiri& s) { return s.bos(); }))
        throw red(S("Fişe satır girilmemiş."));

    MuhPolitika politika; // every typed line stays a line of its own
    // The typed date is never moved into the working year by FisTabBeforePost; the year check
    // above has already refused it.
    politika.yilaZorla = false;
    FisKontrolSonucu sonuc = FisKontrolSonucu::Kabul;
    MuhFisi yazilan;
    qint64 surum = 0;
    RetryAfterAsking(db, [&] {
        // Reset at the start of each run of the body, so a result left by an earlier try cannot
        // outlive it.
        sonuc = FisKontrolSonucu::Kabul;
        Transaction tx(db);
        const QVariantMap f{{S("F"), fis.FISNO}};
        if (fis.FISNO > 0) {
            // The header is locked before it is read again: a delete or a
            // change from another workstation is either seen here or waits.
            if (db.exec(S("UPDATE FIS SET FISNO=FISNO WHERE FISNO=:F"), f) == 0)
                throw red(FisSilinmisMesaji());
            Query q(db, S("SELECT TARIH, ENT_TIP, KAYIT_SURUM FROM FIS WHERE FISNO=:F"));
            q.bindAll(f).exec();
            // The row exists: the locking update above touched it in this same transaction.
            q.next();
            if (!q.str(S("ENT_TIP")).trimmed().isEmpty())
                throw red(BelgeFisiMesaji());
            // The voucher's write raises the version itself.
            if (q.integer(S("KAYIT_SURUM")) != fis.KAYIT_SURUM)
                throw red(FisEskiKopyaMesaji());
            const QDate eski = q.date(S("TARIH"));
            q.finish();
            // A voucher already in a closed period cannot be moved out of it either; returning
            // before the commit leaves nothing written.
            if (kilitli(ctx, db, eski)) {
                sonuc = FisKontrolSonucu::KilitliDonem;
                return;
            }
        }
        if (kilitli(ctx, db, fis.TARIH)) {
            sonuc = FisKontrolSonucu::KilitliDonem;
            return;
        }
        const HesapParametreleri p = HesapParametreleriOku(db);
        // Lines are checked in window order with their window place, empty lines skipped but still
        // counted.
        for (int i = 0; i < fis.satirlar.size(); ++i)
            if (!fis.satirlar.at(i).bos())
                satirKontrol(db, p, fis.satirlar.at(i), i + 1);
        // Rebuilt on every try, because FisTabBeforePost and MuhFisYaz change the voucher they are
        // given.
        yazilan = fis.muhFisi();
        sonuc = FisTabBeforePost(ctx, db, yazilan, politika);
        if (sonuc != FisKontrolSonucu::Kabul)
            return;
        // FISNO 0 takes new numbers; a stored FISNO is rebuilt in place with its numbers kept.
        MuhFisYaz(ctx, db, yazilan, fis.FISNO);
        Query q(db, S("SELECT KAYIT_SURUM FROM FIS WHERE FISNO=:F"));
        q.bind(S("F"), yazilan.FISNO).exec();
        // Read back after the write so the next save from this copy compares against the version
        // this save produced.
        surum = q.next() ? q.integer(S("KAYIT_SURUM")) : 0;
        q.finish();
        tx.commit();
    });
    // On a refusal fis is left as typed, so the bookkeeper can correct it and save again.
    if (sonuc != FisKontrolSonucu::Kabul)
        return sonuc;
    fis.FISNO = yazilan.FISNO;
    fis.FISNUMARA = yazilan.FISNUMARA;
    fis.YEVMIYE_NO = yazilan.YEVMIYE_NO;
    fis.KAYIT_SURUM = surum;
    // Empty lines are removed so the window holds what was stored.
    fis.satirlar.erase(std::remove_if(fis.satirlar.begin(), fis.satirlar.end(),
                                      [](const ElleFisSatiri& s) { return s.bos(); }),
                       fis.satirlar.end());
    return sonuc;
}

} // namespace tornaly::accounting
