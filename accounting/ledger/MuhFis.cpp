/*
 * Builds, checks, numbers and writes accounting vouchers, with amounts kept as MuhTutar
 * millionths. MuhFisOlusturucu collects a document's lines, merging them by the MuhPolitika it was
 * given. FisTabBeforePost then sets the date and month and checks the lock date, the account codes
 * and the balance, filling the voucher's hesaplar map. MuhFisYaz writes the header and its lines.
 * A new voucher takes its numbers from the NEWFIS and NEWFISAYR counter rows in the caller's
 * transaction, so an unwritten voucher gives them back. A stored voucher keeps its numbers and has
 * its lines deleted and written again. MuhFisNumaralari lets a caller send the counter edits ahead
 * and hand the pending read to MuhFisYaz later.
 */
#include "accounting/ledger/MuhFis.h"

#include "context/SessionContext.h"
#include "db/BatchInsert.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "db/NullIfEmpty.h"

#include <QSet>
#include <cmath>

namespace tornaly::accounting {

namespace {

// Cuts text to a column's width: 95 for descriptions, 25 for document numbers, 32 for the user.
QString kisalt(const QString& s, int n) { return s.size() > n ? s.left(n) : s; }

// A letter column: NULL for no letter (a NUL character is not text).
QVariant harf(QChar c)
{
    return c.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString(c));
}

// A zero or negative amount is written as 0, so the unused side of each line holds 0.
QVariant tutarVeyaNull(MuhTutar t)
{
    return t.isPositive() ? QVariant(t.toDouble()) : QVariant(0.0);
}

// The user's name, or the login when there is no name, cut to 32 characters.
QString kullanici(const SessionContext& ctx)
{
    return kisalt(ctx.AktifKullanici.name.isEmpty() ? ctx.AktifKullanici.login : ctx.AktifKullanici.name, 32);
}

struct Numaralar {
    double fisNo = 0;
    double yevmiyeNo = 0;
    QString fisNumara;
};

// Takes FISNO, the journal number and the printed number in one locked edit of
// the counter row, and `satirAdedi` line ids from the line counter under its
// row lock, inside the voucher's transaction: a voucher that is not written
// gives its numbers back, so accepted vouchers number without gaps. Both
// counters are read back in one statement after their edits.
// The counters' edits, and their read sent ahead.
std::unique_ptr<Query> numaralariGonder(const Db& db, int satirAdedi)
{
    // The update takes the counter row's lock until the transaction ends; a NULL counter counts as
    // 1, so the value after the edit minus one is the number taken.
    db.execLater(QStringLiteral("UPDATE NEWFIS SET YENINO=COALESCE(YENINO,1)+1, "
                                "YEVMIYE_NO=COALESCE(YEVMIYE_NO,1)+1 WHERE ID=1"));
    if (satirAdedi > 0)
        db.execLater(QStringLiteral("UPDATE NEWFISAYR SET YENINO=COALESCE(YENINO,1)+:N"),
                     {{QStringLiteral("N"), satirAdedi}});
    // The LEFT JOIN on 1=1 puts the line counter beside the counter row in one read; a NULL
    // SATIR_YENINO then means there is no line counter row.
    auto q = std::make_unique<Query>(db, satirAdedi > 0 ? QStringLiteral("SELECT F.*, A.YENINO AS SATIR_YENINO FROM NEWFIS F "
                                                                         "LEFT JOIN NEWFISAYR A ON 1=1 WHERE F.ID=1")
                                                        : QStringLiteral("SELECT * FROM NEWFIS WHERE ID=1"));
    q->execAhead();
    return q;
}

// The printed number of a voucher of kind `tur` from the counter row `q`
// holds, moving its series on; empty when the kind has no series. Finishes `q`.
QString seriNumarasi(const Db& db, Query& q, QChar tur)
{
    // TIP "A" gives each voucher kind its own series, "O" one shared series, and any other value
    // no printed number.
    const QString tip = q.str(QStringLiteral("TIP"));
    struct Seri { const char* onek; const char* no; };
    std::optional<Seri> seri;
    if (tip == QLatin1String("A")) {
        switch (tur.unicode()) {
        case 'C': seri = Seri{"TAHSIL_SB", "TAHSILNO1"}; break;
        case 'E': seri = Seri{"TEDIYE_SB", "TEDIYENO1"}; break;
        case 'M': seri = Seri{"MAHSUP_SB", "MAHSUPNO1"}; break;
        case 'O': seri = Seri{"OZEL_SB", "OZEL1"}; break;
        default: break;
        }
    } else if (tip == QLatin1String("O")) {
        seri = Seri{"ORTAK_SB", "ORTAK_NO"};
    }
    QString numara;
    if (seri) {
        const QString kolon = QLatin1String(seri->no);
        // A NULL counter starts the series at 1. Example: prefix "M" and MAHSUPNO1 17 give
        // "M0000017", and the column is set to 18.
        const qint64 no = q.isNull(kolon) ? 1 : qRound64(q.num(kolon));
        numara = FisNumarasiBicimle(q.str(QLatin1String(seri->onek)).trimmed(), no);
        q.finish();
        // The column name comes only from the fixed table above.
        db.execLater(QStringLiteral("UPDATE NEWFIS SET %1=:N WHERE ID=1").arg(kolon), {{QStringLiteral("N"), double(no + 1)}});
    }
    q.finish();
    return numara;
}

// Uses the read a MuhFisNumaralari sent ahead, or sends its own. Example: 3 lines with the line
// counter at 100 read back 103, so ilkSatirId is 100 and the lines get 100, 101 and 102.
Numaralar yeniNumaralar(const Db& db, QChar tur, int satirAdedi, qint64& ilkSatirId, Query* gonderilen)
{
    std::unique_ptr<Query> kendi;
    if (!gonderilen) {
        kendi = numaralariGonder(db, satirAdedi);
        gonderilen = kendi.get();
    }
    Query& q = *gonderilen;
    if (!q.next())
        throw DbError(DbError::Kind::Other, QStringLiteral("Fiş numarası sayacı (NEWFIS) bulunamadı."));
    if (satirAdedi > 0) {
        if (q.isNull(QStringLiteral("SATIR_YENINO")))
            throw DbError(DbError::Kind::Other, QStringLiteral("Fiş satırı sayacı (NEWFISAYR) bulunamadı."));
        ilkSatirId = qRound64(q.num(QStringLiteral("SATIR_YENINO"))) - satirAdedi;
    }
    Numaralar n;
    // YENINO was raised by one before this read, so one less is this voucher's FISNO.
    n.fisNo = q.num(QStringLiteral("YENINO")) - 1;
    n.yevmiyeNo = q.num(QStringLiteral("YEVMIYE_NO")) - 1;
    n.fisNumara = seriNumarasi(db, q, tur);
    return n;
}

// A stored voucher written without a journal or a printed number takes the
// missing ones from the counter row, under its lock, when it is written
// again; numbers it has are kept.
void eksikNumaralariAl(const Db& db, MuhFisi& fis)
{
    // With a journal number present, the ID=ID update only locks the row so the series read below
    // is not taken twice.
    const bool yevmiye = fis.YEVMIYE_NO <= 0;
    if (!yevmiye && !fis.FISNUMARA.trimmed().isEmpty())
        return;
    db.execLater(yevmiye ? QStringLiteral("UPDATE NEWFIS SET YEVMIYE_NO=COALESCE(YEVMIYE_NO,1)+1 WHERE ID=1")
                         : QStringLiteral("UPDATE NEWFIS SET ID=ID WHERE ID=1"));
    Query q(db, QStringLiteral("SELECT * FROM NEWFIS WHERE ID=1"));
    q.exec();
    if (!q.next())
        throw DbError(DbError::Kind::Other, QStringLiteral("Fiş numarası sayacı (NEWFIS) bulunamadı."));
    if (yevmiye)
        fis.YEVMIYE_NO = q.num(QStringLiteral("YEVMIYE_NO")) - 1;
    // A printed number is taken only when missing, and then moves its series on.
    if (fis.FISNUMARA.trimmed().isEmpty())
        fis.FISNUMARA = seriNumarasi(db, q, fis.TUR);
    q.finish();
}

// Line ids for `adet` lines, from the line counter under its row lock.
qint64 satirNumaralari(const Db& db, int adet)
{
    // Same counter edit as numaralariGonder, used when a stored voucher's lines are written again.
    db.execLater(QStringLiteral("UPDATE NEWFISAYR SET YENINO=COALESCE(YENINO,1)+:N"), {{QStringLiteral("N"), adet}});
    Query q(db, QStringLiteral("SELECT YENINO FROM NEWFISAYR"));
    q.exec();
    if (!q.next())
        throw DbError(DbError::Kind::Other, QStringLiteral("Fiş satırı sayacı (NEWFISAYR) bulunamadı."));
    return qRound64(q.value(0).toDouble()) - adet;
}

// ENT_REF_NO rounded to a whole number, used as a line's document number.
QString tamSayi(double v) { return QString::number(qRound64(v)); }

} // namespace

// The counter edits are queued at construction; MuhFisYaz accepts the pending read only for a new
// voucher with the same line count.
MuhFisNumaralari::MuhFisNumaralari(const Db& db, int satirAdedi)
    : m_satirAdedi(satirAdedi), m_sorgu(numaralariGonder(db, satirAdedi))
{
}

MuhFisNumaralari::~MuhFisNumaralari() = default;

// FISNO is the counter as it stood before the edit (yeniNumaralar).
QString MuhFisNumaralari::fisNoIfadesi() { return QStringLiteral("(SELECT YENINO - 1 FROM NEWFIS WHERE ID=1)"); }

// Rounds to the nearest millionth: 0.1 becomes 100000 millionths.
MuhTutar MuhTutar::fromDouble(double v) { return fromMillionths(std::llround(v * 1e6)); }

MuhTutar MuhFisi::borc() const
{
    MuhTutar t;
    for (const auto& s : satirlar)
        t += s.BORC;
    return t;
}

MuhTutar MuhFisi::alacak() const
{
    MuhTutar t;
    for (const auto& s : satirlar)
        t += s.ALACAK;
    return t;
}

// C and E never merge, B merges only for returns, X merges all codes except those starting 191 or
// 391, and every other kind merges.
bool BelgeBazindaBirlestir(QChar tip, bool iade, const QString& kod)
{
    switch (tip.unicode()) {
    case 'C':
    case 'E':
        return false;
    case 'B':
        return iade;
    case 'X':
        return !kod.startsWith(QLatin1String("191")) && !kod.startsWith(QLatin1String("391"));
    default:
        return true;
    }
}

MuhPolitika MuhPolitika::BelgeBazinda()
{
    MuhPolitika p;
    p.birlestir = &BelgeBazindaBirlestir;
    p.seviyeYalnizKebirli = true;
    return p;
}

// The header carries the document's kind and reference; each line added later carries them too.
MuhFisOlusturucu::MuhFisOlusturucu(MuhPolitika politika, QChar tipEntegre, bool iadeMi, double bRefNo)
    : m_politika(std::move(politika)), m_tip(tipEntegre), m_iade(iadeMi), m_refNo(bRefNo)
{
    fis.ENT_TIP = tipEntegre;
    fis.ENT_REF_NO = bRefNo;
    fis.seviyeYalnizKebirli = m_politika.seviyeYalnizKebirli;
}

void MuhFisOlusturucu::AyrHesapGir(const QString& MuhKodu, double Tutar, QChar B_ATip, const QString& AciklaYaz,
                                   const QString& BelgeNo)
{
    AyrHesapGir(MuhKodu, MuhTutar::fromDouble(Tutar), B_ATip, AciklaYaz, BelgeNo);
}

void MuhFisOlusturucu::AyrHesapGir(const QString& MuhKodu, MuhTutar Tutar, QChar B_ATip, const QString& AciklaYaz,
                                   const QString& BelgeNo)
{
    // An empty code blocks the voucher even for a zero amount.
    if (MuhKodu.trimmed().isEmpty() && m_politika.bosKodIsaretle)
        HalaEksikMuhKodVar = true;
    // A zero or negative amount adds no line, though an empty code was already flagged above.
    if (!Tutar.isPositive())
        return;
    const bool alacak = B_ATip == QLatin1Char('A');
    MuhFisSatiri* satir = nullptr;
    // A line is reused only for the same code with an amount already on the same side and, under
    // belgeIcinde, the same reference kind and number. Example: two debits of 10 and 5 on one code
    // become one debit of 15.
    if (m_politika.birlestir && m_politika.birlestir(m_tip, m_iade, MuhKodu)) {
        for (auto& s : fis.satirlar)
            if (s.HSPKODU == MuhKodu && (alacak ? s.ALACAK : s.BORC).isPositive() &&
                (!m_politika.belgeIcinde || (s.ENT_REF_TIP == m_tip && s.ENT_REF_NO == m_refNo))) {
                satir = &s;
                break;
            }
    }
    if (!satir) {
        MuhFisSatiri yeni;
        yeni.HSPKODU = MuhKodu;
        yeni.ENT_REF_NO = m_refNo;
        yeni.ENT_REF_TIP = m_tip;
        yeni.kaynak = m_kaynak;
        fis.satirlar << yeni;
        satir = &fis.satirlar.last();
    }
    (alacak ? satir->ALACAK : satir->BORC) += Tutar;
    // Each added amount overwrites the line's description, so a merged line shows the last one
    // given; a document number is set only when one is passed.
    satir->ACIKLAMA = kisalt(AciklaYaz, 95);
    if (!BelgeNo.isEmpty())
        satir->BELGE_NO = kisalt(BelgeNo, 25);
}

// Empty and repeated codes are dropped first, so an empty list runs no query and returns an empty
// map.
QHash<QString, HesapSeviyesi> HesapSeviyeleri(const Db& db, const QStringList& kodlar)
{
    QHash<QString, HesapSeviyesi> out;
    QStringList farkli;
    for (const QString& k : kodlar)
        if (!k.isEmpty() && !farkli.contains(k))
            farkli << k;
    // Codes are looked up sixteen at a time through one kept statement, its
    // text made once and its codes bound by place (:K0 ... :K15 in order).
    constexpr int kParca = 16;
    static const QString sql = [] {
        QString t = QStringLiteral("SELECT HKOD, HSINIF, HGRUBU, KEBIR, MUAVIN, TALI, DETAY FROM HSPLAN WHERE HKOD IN (");
        for (int i = 0; i < kParca; ++i)
            t += (i ? QStringLiteral(", :K") : QStringLiteral(":K")) + QString::number(i);
        return t + QLatin1Char(')');
    }();
    // A short last chunk repeats its last code in the spare slots. Example: 18 codes give one full
    // chunk, then a chunk binding codes 17 and 18 followed by 18 fourteen more times.
    for (int bas = 0; bas < farkli.size(); bas += kParca) {
        Query q(db, sql);
        for (int i = 0; i < kParca; ++i)
            q.bindAt(i, farkli.at(qMin(bas + i, int(farkli.size()) - 1)));
        q.exec();
        // The code must match exactly, case included, whatever the collation says.
        while (q.next()) {
            const QString kod = q.str(QStringLiteral("HKOD"));
            if (!farkli.contains(kod))
                continue;
            HesapSeviyesi h;
            h.HKOD = kod;
            h.HSINIF = int(q.integer(QStringLiteral("HSINIF")));
            h.HGRUBU = int(q.integer(QStringLiteral("HGRUBU")));
            h.KEBIR = int(q.integer(QStringLiteral("KEBIR")));
            h.MUAVIN = q.str(QStringLiteral("MUAVIN"));
            h.TALI = q.str(QStringLiteral("TALI"));
            h.DETAY = q.str(QStringLiteral("DETAY"));
            out.insert(kod, h);
        }
    }
    return out;
}

// True only when the exact code is in the plan; an empty code is never looked up, so it gives
// false.
bool SeviyeKontroluYap(const Db& db, const QString& kod)
{
    return HesapSeviyeleri(db, {kod}).contains(kod);
}

// Zeros pad prefix and number to eight characters: "M" and 17 give "M0000017"; a longer prefix and
// number get no zeros.
QString FisNumarasiBicimle(const QString& onek, qint64 no)
{
    const QString sayi = QString::number(no);
    const int sifir = 8 - int(onek.size() + sayi.size());
    return onek + QString(qMax(0, sifir), QLatin1Char('0')) + sayi;
}

// The lock date from PARAMUH's first row, or the session's when there is no row or the column is
// NULL.
QDate MuhasebeKilitTarihi(const SessionContext& ctx, const Db& db)
{
    Query q(db, QStringLiteral("SELECT KILIT_TRH FROM PARAMUH"));
    q.exec();
    if (q.next() && !q.isNull(QStringLiteral("KILIT_TRH")))
        return q.date(QStringLiteral("KILIT_TRH"));
    return ctx.KilitTarihi;
}

// Steps run in order and the first failure is returned: date, lock, codes, balance. okunanKilit
// lets a caller pass a lock date it has already read.
FisKontrolSonucu FisTabBeforePost(const SessionContext& ctx, const Db& db, MuhFisi& fis, const MuhPolitika& politika,
                                  const std::optional<QDate>& okunanKilit)
{
    if (politika.yilaZorla) {
        const int yil = ctx.CalismaYili.toInt();
        if (yil > 0 && fis.TARIH.isValid() && fis.TARIH.year() != yil) {
            // Same month and day in the working year; 29 February moved into a non-leap year is
            // invalid and refuses the voucher.
            const QDate tasinan(yil, fis.TARIH.month(), fis.TARIH.day());
            if (!tasinan.isValid())
                return FisKontrolSonucu::GecersizTarih;
            fis.TARIH = tasinan;
        }
    }
    fis.AY = fis.TARIH.month();
    const QDate kilit = okunanKilit ? *okunanKilit : MuhasebeKilitTarihi(ctx, db);
    if (kilit.isValid() && fis.TARIH.isValid() && fis.TARIH <= kilit)
        return FisKontrolSonucu::KilitliDonem;

    QStringList kodlar;
    for (const auto& s : fis.satirlar)
        kodlar << s.HSPKODU;
    // Kept on the voucher so MuhFisYaz looks up only codes it has not seen.
    fis.hesaplar = HesapSeviyeleri(db, kodlar);
    const auto& plan = fis.hesaplar;
    bool hatali = false;
    // Every line is marked, not only the first bad one, so the message can list them all.
    for (auto& s : fis.satirlar) {
        s.hataliKod = s.HSPKODU.isEmpty() || !plan.contains(s.HSPKODU);
        hatali = hatali || s.hataliKod;
    }
    if (hatali)
        return FisKontrolSonucu::HataliKod;
    // Balanced within FisToleransi millionths, not exactly.
    if (std::llabs((fis.borc() - fis.alacak()).millionths()) > FisToleransi)
        return FisKontrolSonucu::Dengesiz;
    return FisKontrolSonucu::Kabul;
}

// One entry per bad line, numbered from 1 and followed by the line's source when it has one.
QStringList HataliKodSatirlari(const MuhFisi& fis)
{
    QStringList out;
    for (qsizetype i = 0; i < fis.satirlar.size(); ++i) {
        const MuhFisSatiri& s = fis.satirlar.at(i);
        if (!s.hataliKod)
            continue;
        const QString kod = s.HSPKODU.trimmed();
        QString satir = QStringLiteral("%1. satır").arg(i + 1);
        if (!s.kaynak.isEmpty())
            satir += QStringLiteral(" (") + s.kaynak + QStringLiteral(")");
        out << satir + (kod.isEmpty() ? QStringLiteral(": Hesap Kodu boş")
                                      : QStringLiteral(": \"%1\" Hesap Planında yok").arg(s.HSPKODU));
    }
    return out;
}

void FisKontrolMesaji(FisKontrolSonucu sonuc, const MuhFisi& fis)
{
    switch (sonuc) {
    case FisKontrolSonucu::Kabul:
        return;
    case FisKontrolSonucu::Dengesiz:
        Messages().show(MsgIcon::Warning,
                        QStringLiteral("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz"),
                        MsgCancel, MsgCancel, {});
        ShowInfo(QStringLiteral("Borç : ") + FormatMoney(fis.borc().toDouble(), QStringLiteral(",0.##")) +
                 QStringLiteral("  Alacak : ") + FormatMoney(fis.alacak().toDouble(), QStringLiteral(",0.##")));
        return;
    case FisKontrolSonucu::HataliKod:
        Messages().show(MsgIcon::Warning, FisKontrolMetni(sonuc, fis), MsgCancel, MsgCancel, {});
        return;
    case FisKontrolSonucu::KilitliDonem:
        ShowWarning(KilitliDonemMesaji());
        return;
    case FisKontrolSonucu::GecersizTarih:
        ShowWarning(QStringLiteral("Belge tarihi (%1) çalışma yılında bulunmuyor. Fiş Kaydı Yapılamaz")
                        .arg(fis.TARIH.toString(QStringLiteral("dd.MM.yyyy"))));
        return;
    }
}

// Same cases as FisKontrolMesaji, returned as text instead of shown.
QString FisKontrolMetni(FisKontrolSonucu sonuc, const MuhFisi& fis)
{
    switch (sonuc) {
    case FisKontrolSonucu::Kabul:
        return {};
    case FisKontrolSonucu::Dengesiz:
        return QStringLiteral("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz\n") +
               QStringLiteral("Borç : ") + FormatMoney(fis.borc().toDouble(), QStringLiteral(",0.##")) +
               QStringLiteral("  Alacak : ") + FormatMoney(fis.alacak().toDouble(), QStringLiteral(",0.##"));
    case FisKontrolSonucu::HataliKod: {
        const QStringList satirlar = HataliKodSatirlari(fis);
        return satirlar.isEmpty() ? HataliKodMesaji()
                                  : HataliKodMesaji() + QStringLiteral(":\n") + satirlar.join(QLatin1Char('\n'));
    }
    case FisKontrolSonucu::KilitliDonem:
        return KilitliDonemMesaji();
    case FisKontrolSonucu::GecersizTarih:
        return QStringLiteral("Belge tarihi (%1) çalışma yılında bulunmuyor. Fiş Kaydı Yapılamaz")
            .arg(fis.TARIH.toString(QStringLiteral("dd.MM.yyyy")));
    }
    return {};
}

// A mevcutFisNo with no FIS row is written as a new voucher with new numbers. damga false leaves
// the user column NULL.
double MuhFisYaz(const SessionContext& ctx, const Db& db, MuhFisi& fis, double mevcutFisNo, bool damga,
                 MuhFisNumaralari* numaralar)
{
    bool mevcut = false;
    if (mevcutFisNo > 0) {
        Query q(db, QStringLiteral("SELECT FISNO, YEVMIYE_NO, FISNUMARA FROM FIS WHERE FISNO=:F"));
        q.bind(QStringLiteral("F"), mevcutFisNo).exec();
        if (q.next()) {
            mevcut = true;
            fis.FISNO = mevcutFisNo;
            fis.YEVMIYE_NO = q.num(QStringLiteral("YEVMIYE_NO"));
            fis.FISNUMARA = q.str(QStringLiteral("FISNUMARA"));
        }
    }
    const QVariant user = damga ? QVariant(kullanici(ctx)) : QVariant(QMetaType(QMetaType::QString));
    QVariantMap b{{QStringLiteral("TARIH"), QDateTime(fis.TARIH, QTime(0, 0))},
                  {QStringLiteral("TUR"), harf(fis.TUR)},
                  {QStringLiteral("BORC"), fis.borc().toDouble()},
                  {QStringLiteral("ALACAK"), fis.alacak().toDouble()},
                  {QStringLiteral("AY"), fis.AY},
                  {QStringLiteral("ENT_REF_NO"), fis.ENT_REF_NO},
                  {QStringLiteral("ENT_TIP"), harf(fis.ENT_TIP)},
                  {QStringLiteral("ACIKLAMA"), NullIfEmpty(kisalt(fis.ACIKLAMA, 95))},
                  {QStringLiteral("MASRAFM_KOD"), NullIfEmpty(fis.MASRAFM_KOD)},
                  {QStringLiteral("BELGENO"), NullIfEmpty(kisalt(fis.BELGENO, 25))},
                  {QStringLiteral("BELGE_TUR"), NullIfEmpty(fis.BELGE_TUR)},
                  {QStringLiteral("USR"), user}};
    // Nothing below reads the answers of the writes: they join the
    // connection's pipeline up to the next read or the commit.
    const int satirAdedi = int(fis.satirlar.size());
    qint64 id = 0;
    if (mevcut) {
        if (numaralar) // they would be left unused: a gap in the numbers
            throw DbError(DbError::Kind::Other, QStringLiteral("Fiş numaraları var olan bir fiş için alınmış."));
        b.insert(QStringLiteral("FISNO"), fis.FISNO);
        // Fills a missing journal or printed number before they are bound to the header.
        eksikNumaralariAl(db, fis);
        b.insert(QStringLiteral("YEVMIYE_NO"), fis.YEVMIYE_NO > 0 ? QVariant(fis.YEVMIYE_NO) : QVariant(QMetaType(QMetaType::Double)));
        b.insert(QStringLiteral("FISNUMARA"), NullIfEmpty(fis.FISNUMARA));
        // The old lines are deleted and the header updated in place; the lines are then written
        // again with new line ids.
        db.execLater(QStringLiteral("DELETE FROM FISAYR WHERE FISNO=:F"), {{QStringLiteral("F"), fis.FISNO}});
        db.execLater(QStringLiteral("UPDATE FIS SET TARIH=:TARIH, TUR=:TUR, BORC=:BORC, ALACAK=:ALACAK, AY=:AY, "
                               "ENT_REF_NO=:ENT_REF_NO, ENT_TIP=:ENT_TIP, ACIKLAMA=:ACIKLAMA, "
                               "MASRAFM_KOD=:MASRAFM_KOD, BELGENO=:BELGENO, BELGE_TUR=:BELGE_TUR, UPD_USER=:USR, "
                               "YEVMIYE_NO=:YEVMIYE_NO, FISNUMARA=:FISNUMARA, "
                               "KAYIT_SURUM=KAYIT_SURUM+1 WHERE FISNO=:FISNO"),
                b);
        if (satirAdedi > 0)
            id = satirNumaralari(db, satirAdedi);
    } else {
        // Numbers sent ahead were taken for this many lines; taking others
        // too would leave a gap.
        if (numaralar && numaralar->satirAdedi() != satirAdedi)
            throw DbError(DbError::Kind::Other, QStringLiteral("Fiş numaraları başka bir satır sayısı için alınmış."));
        // Numbers sent ahead are used only here; their count was checked just above.
        const Numaralar n = yeniNumaralar(db, fis.TUR, satirAdedi, id, numaralar ? &numaralar->sorgu() : nullptr);
        fis.FISNO = n.fisNo;
        fis.YEVMIYE_NO = n.yevmiyeNo;
        fis.FISNUMARA = n.fisNumara;
        b.insert(QStringLiteral("FISNO"), fis.FISNO);
        b.insert(QStringLiteral("YEVMIYE_NO"), fis.YEVMIYE_NO);
        b.insert(QStringLiteral("FISNUMARA"), NullIfEmpty(fis.FISNUMARA));
        db.execLater(QStringLiteral("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK, AY, ENT_REF_NO, ENT_TIP, "
                               "YEVMIYE_NO, ACIKLAMA, MASRAFM_KOD, FISNUMARA, BELGENO, BELGE_TUR, INS_USER) "
                               "VALUES (:FISNO, :TARIH, :TUR, :BORC, :ALACAK, :AY, :ENT_REF_NO, :ENT_TIP, "
                               ":YEVMIYE_NO, :ACIKLAMA, :MASRAFM_KOD, :FISNUMARA, :BELGENO, :BELGE_TUR, :USR)"),
                b);
    }
    // A voucher without lines is only a header, and no line ids were taken for it.
    if (fis.satirlar.isEmpty())
        return fis.FISNO;

    QStringList kodlar;
    for (const auto& s : fis.satirlar)
        if (!fis.hesaplar.contains(s.HSPKODU))
            kodlar << s.HSPKODU;
    if (!kodlar.isEmpty())
        fis.hesaplar.insert(HesapSeviyeleri(db, kodlar));
    const auto& plan = fis.hesaplar;
    // For these document kinds a line with no document number gets the reference number.
    const bool belgeNoDoldur = fis.BELGE_TUR == QLatin1String("BN") || fis.BELGE_TUR == QLatin1String("MF") ||
                               fis.BELGE_TUR == QLatin1String("KS");
    BatchInsert ins(db, QStringLiteral("FISAYR"),
                    {QStringLiteral("FISNO"), QStringLiteral("FA_ID"), QStringLiteral("SIRANO"),
                     QStringLiteral("HSPKODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"),
                     QStringLiteral("ALACAK"), QStringLiteral("DOVIZ_KOD"), QStringLiteral("TARIH"),
                     QStringLiteral("AY"), QStringLiteral("ENT_REF_NO"), QStringLiteral("ENT_REF_TIP"),
                     QStringLiteral("HSINIF"), QStringLiteral("HGRUBU"), QStringLiteral("KEBIR"),
                     QStringLiteral("MUAVIN"), QStringLiteral("TALI"), QStringLiteral("DETAY"),
                     QStringLiteral("YEVMIYE_NO"), QStringLiteral("MASRAFM_KOD"), QStringLiteral("FISNUMARA"),
                     QStringLiteral("TUR"), QStringLiteral("BELGE_TUR"), QStringLiteral("BELGE_NO")});
    const QString doviz = ctx.YerelPara.isEmpty() ? QStringLiteral("TL") : ctx.YerelPara;
    const QDateTime tarih(fis.TARIH, QTime(0, 0));
    const QVariant nullInt(QMetaType(QMetaType::Int));
    int sira = 0;
    for (const auto& s : fis.satirlar) {
        // The line's own number first, then the header's, then the rounded reference number.
        QString belgeNo = s.BELGE_NO.isEmpty() ? fis.BELGENO : s.BELGE_NO;
        if (belgeNo.isEmpty() && belgeNoDoldur)
            belgeNo = tamSayi(fis.ENT_REF_NO);
        const auto h = plan.value(s.HSPKODU);
        // Level columns are filled only for a code found in the plan and, when seviyeYalnizKebirli
        // is set, only when its KEBIR is above 0; otherwise they stay NULL.
        const bool seviyeli = plan.contains(s.HSPKODU) && (h.KEBIR > 0 || !fis.seviyeYalnizKebirli);
        // A line with no reference kind takes the header's.
        ins.value(fis.FISNO).value(id++).value(++sira).value(s.HSPKODU).value(NullIfEmpty(s.ACIKLAMA))
            .value(tutarVeyaNull(s.BORC)).value(tutarVeyaNull(s.ALACAK)).value(doviz).value(tarih).value(fis.AY)
            .value(s.ENT_REF_NO).value(harf(s.ENT_REF_TIP.isNull() ? fis.ENT_TIP : s.ENT_REF_TIP))
            .value(seviyeli ? QVariant(h.HSINIF) : nullInt).value(seviyeli ? QVariant(h.HGRUBU) : nullInt)
            .value(seviyeli ? QVariant(h.KEBIR) : nullInt).value(seviyeli ? NullIfEmpty(h.MUAVIN) : NullIfEmpty({}))
            .value(seviyeli ? NullIfEmpty(h.TALI) : NullIfEmpty({}))
            .value(seviyeli ? NullIfEmpty(h.DETAY) : NullIfEmpty({}))
            .value(fis.YEVMIYE_NO).value(NullIfEmpty(fis.MASRAFM_KOD)).value(NullIfEmpty(fis.FISNUMARA))
            .value(harf(fis.TUR)).value(NullIfEmpty(fis.BELGE_TUR)).value(NullIfEmpty(belgeNo));
        ins.endRow();
    }
    ins.flush();
    return fis.FISNO;
}

// Lines before the header; there is no version or lock date check here.
void MuhFisKaydiniSil(const Db& db, double fisNo)
{
    db.exec(QStringLiteral("DELETE FROM FISAYR WHERE FISNO=:F"), {{QStringLiteral("F"), fisNo}});
    db.exec(QStringLiteral("DELETE FROM FIS WHERE FISNO=:F"), {{QStringLiteral("F"), fisNo}});
}

} // namespace tornaly::accounting
