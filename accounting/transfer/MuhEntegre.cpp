#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <QLocale>
#include <optional>
#include "services/ProgramHooks.h"

namespace tornaly::accounting {

namespace {

EksikMuhKodGostericiFn& gosterici()
{
    static EksikMuhKodGostericiFn& fn = NewProgramHook<EksikMuhKodGostericiFn>();
    return fn;
}

// A refusal found inside the write transaction; the message is shown after
// the rollback.
struct YazmaReddi {
    FisKontrolSonucu sonuc;
    bool eksikKod = false;
    bool baskaFis = false; // the mark points to a voucher this document does not own
    double satirsizFis = 0; // the posted voucher a rebuild without lines would empty
};

QString satirsizFisMesaji(double fisNo)
{
    return QStringLiteral("Belge muhasebe fişine satır vermiyor; %1 No.lu muhasebe fişi değiştirilmedi.")
        .arg(SayiMetni(fisNo));
}

// The document read ahead no longer gives the voucher: it is read again.
struct OnOkumaGecersiz {};

QString baskaFisMesaji() { return QStringLiteral("İlgili Muhasebe Fişi üzerinde değişiklik yapılamaz!"); }

using KayitRutini = MuhHazirlik (*)(const SessionContext&, const Db&, const MuhasebeEntegreIstegi&);

// The posting routine of each kind letter; a letter without one (the stock
// slip's "H", the offset slip's voucher mark "M") posts nothing.
KayitRutini kayitRutini(QChar belgeTuru)
{
    using C = const SessionContext&;
    using D = const Db&;
    using I = const MuhasebeEntegreIstegi&;
    switch (belgeTuru.unicode()) {
    case 'C': return [](C c, D d, I i) { return MuhCariKayit(c, d, i.kaynakNo); };
    case 'B': return [](C c, D d, I i) { return MuhBankaKayit(c, d, i.kaynakNo, i.iade); };
    case 'P': return [](C c, D d, I i) { return MuhKasaKayit(c, d, i.kaynakNo); };
    case 'X': return [](C c, D d, I i) { return MuhMasrafKayit(c, d, i.kaynakNo); };
    case 'E': return [](C c, D d, I i) { return MuhCekSenKayit(c, d, i.kaynakNo); };
    case 'S': return [](C c, D d, I i) { return MuhSatisKayit(c, d, i.kaynakNo, i.iade); };
    case 'A': return [](C c, D d, I i) { return MuhAlisKayit(c, d, i.kaynakNo, i.iade); };
    case 'L': return [](C c, D d, I i) { return MuhAracAlisKayit(c, d, i.kaynakNo, i.iade); };
    case 'R': return [](C c, D d, I i) { return MuhAracSatisKayit(c, d, i.kaynakNo, i.iade); };
    case 'T': return [](C c, D d, I i) { return MuhSigortaKayit(c, d, i.kaynakNo, i.iade); };
    case '+': return [](C c, D d, I i) { return MuhPrimFatKayit(c, d, i.kaynakNo, i.iade); };
    case 'I': return [](C c, D d, I i) { return MuhIsEmriKayit(c, d, i.kaynakNo, i.iade); };
    default: return nullptr;
    }
}

QString anahtarOku(const Db& db, const QString& tablo, const QString& kolon)
{
    Query q(db, QStringLiteral("SELECT %1 FROM %2").arg(kolon, tablo));
    q.exec();
    return q.next() ? q.str(kolon).trimmed() : QString();
}

} // namespace

void BelgeIzleriniYaz(const Db& db, const KaynakBelge& kaynak, double belgeNo, double fisNo)
{
    const QVariantMap b{{QStringLiteral("N"), belgeNo},
                        {QStringLiteral("F"), fisNo > 0 ? QVariant(fisNo) : QVariant(QMetaType(QMetaType::Double))}};
    for (const BelgeIzi& iz : kaynak.izler)
        db.execLater(QStringLiteral("UPDATE %1 SET FIS_NO=:F WHERE %2").arg(iz.tablo, iz.nerede(QStringLiteral("=:N"))), b);
}

QString SayiMetni(double v)
{
    // As the Turkish locale writes a whole number (its digits in threes
    // parted by a dot, a minus before a negative one), without the locale's
    // look-ups: a day's bulk run writes tens of thousands of these.
    const qint64 n = qRound64(v);
    if (n == 0)
        return {};
    quint64 kalan = n < 0 ? 0 - quint64(n) : quint64(n);
    char16_t metin[32];
    int bas = 32, hane = 0;
    while (kalan != 0) {
        if (hane != 0 && hane % 3 == 0)
            metin[--bas] = u'.';
        metin[--bas] = char16_t(u'0' + kalan % 10);
        kalan /= 10;
        ++hane;
    }
    if (n < 0)
        metin[--bas] = u'-';
    return QString(reinterpret_cast<const QChar*>(metin + bas), 32 - bas);
}

QString EksikMuhKodMesaji()
{
    return QStringLiteral("Eksik Muhasebe Kodları Var. Öncelikle Kodları Kartlardan Tanımlayın. Aksi Takdirde "
                          "Muhasabe Fişi Oluşturulamaz.");
}

void SetEksikMuhKodGosterici(EksikMuhKodGostericiFn fn) { gosterici() = std::move(fn); }

void EksikMuhKodGoster(const EksikMuhKodlari& eksikler)
{
    if (gosterici())
        gosterici()(eksikler);
}

namespace {

// One posting's write transaction, run again on every attempt.
struct MuhYazimi {
    const SessionContext& ctx;
    const Db& db;
    const MuhasebeEntegreIstegi& istek;
    const KaynakBelge& kaynak;
    QVariantMap anahtar;
    SatisOnOkumasi* onceden;
    std::optional<MuhHazirlik> h;
    MuhasebeKaydiSonucu sonuc{MuhasebeSonucu::Yazildi};

    void yaz();
    LaterCount belgeyiKilitle();
    void hazirlikYap();
    void kontrolEt(MuhFisi& fis);
    double mevcutFisNo();
    void mevcutFisiDenetle(double mevcut);
    double fisiYaz(MuhFisi& fis, double mevcut, std::optional<MuhFisNumaralari>& numaralar);
    void fisNoyuIsaretle(double fisNo, int adet, bool numaraliYazildi, const LaterCount& onceYazilan);
};

void MuhYazimi::yaz()
{
    sonuc = {MuhasebeSonucu::Yazildi};
    Transaction tx(db);
    // Read ahead, the voucher is built from the sale's version that its
    // lock below then asks for.
    if (onceden && !onceden->hazirlik(ctx, db))
        throw OnOkumaGecersiz{};
    const LaterCount kilit = belgeyiKilitle();
    hazirlikYap();
    MuhFisi& fis = h->olusturucu.fis;
    // A document posted for the first time takes its voucher's
    // numbers in the round trip of the checks' read.
    // Its mark goes with them, so that its row count is known by
    // then too.
    std::optional<MuhFisNumaralari> numaralar;
    LaterCount onceYazilan;
    if (h->mevcutFisNo && *h->mevcutFisNo <= 0 && !fis.satirlar.isEmpty()) {
        numaralar.emplace(db, int(fis.satirlar.size()));
        onceYazilan = Query(db, QStringLiteral("UPDATE %1 SET %3=%4 WHERE %2")
                                    .arg(kaynak.tablo, kaynak.kosul, kaynak.fisKolonu,
                                         MuhFisNumaralari::fisNoIfadesi()))
                          .bindAll(anahtar)
                          .execLaterCounted();
    }
    kontrolEt(fis);
    const int adet = kilit.value();
    if (adet == 0) {
        if (onceden)
            throw OnOkumaGecersiz{};
        throw YazmaReddi{FisKontrolSonucu::Kabul};
    }
    const double mevcut = mevcutFisNo();
    mevcutFisiDenetle(mevcut);
    const double fisNo = fisiYaz(fis, mevcut, numaralar);
    fisNoyuIsaretle(fisNo, adet, numaralar.has_value(), onceYazilan);
    // The document's lines and mirror rows carry the head's number.
    BelgeIzleriniYaz(db, kaynak, istek.kaynakNo, fisNo);
    tx.commit();
    sonuc.fisNo = fisNo;
}

// The document row is locked before its voucher number is read:
// a second workstation waits here and then rebuilds this voucher.
// Its count is read with the kind's first read.
LaterCount MuhYazimi::belgeyiKilitle()
{
    return onceden ? onceden->kilitle(db)
                   : Query(db, QStringLiteral("UPDATE %1 SET %3=%3 WHERE %2")
                                   .arg(kaynak.tablo, kaynak.kosul, kaynak.fisKolonu))
                         .bindAll(anahtar)
                         .execLaterCounted();
}

// Built under the lock and again on every attempt, so the voucher
// always shows the document as it is stored now (or, read ahead, as
// it was stored while its row still holds that version).
void MuhYazimi::hazirlikYap()
{
    if (onceden)
        h.emplace(*onceden->hazirlik(ctx, db));
    else
        h.emplace(kayitRutini(istek.belgeTuru)(ctx, db, istek));
    if (!h->bulundu && !h->eksikKod)
        throw YazmaReddi{FisKontrolSonucu::Kabul};
    if (h->eksikKod || h->olusturucu.HalaEksikMuhKodVar)
        throw YazmaReddi{FisKontrolSonucu::Kabul, true};
}

// Its chart read is the round trip that brings the lock's count and
// the numbers.
void MuhYazimi::kontrolEt(MuhFisi& fis)
{
    const auto kontrol = FisTabBeforePost(ctx, db, fis, h->olusturucu.politika(), h->kilitTarihi);
    if (kontrol != FisKontrolSonucu::Kabul) {
        if (onceden)
            throw OnOkumaGecersiz{};
        throw YazmaReddi{kontrol};
    }
}

// The voucher number as the kind read it with its header, or read here.
double MuhYazimi::mevcutFisNo()
{
    double mevcut = h->mevcutFisNo.value_or(0);
    if (!h->mevcutFisNo) {
        Query q(db, QStringLiteral("SELECT MAX(%3) FROM %1 WHERE %2").arg(kaynak.tablo, kaynak.kosul, kaynak.fisKolonu));
        q.bindAll(anahtar).exec();
        if (q.next())
            mevcut = q.value(0).toDouble();
    }
    return mevcut;
}

void MuhYazimi::mevcutFisiDenetle(double mevcut)
{
    if (mevcut <= 0)
        return;
    Query q(db, QStringLiteral("SELECT TARIH, ENT_REF_NO FROM FIS WHERE FISNO=:F"));
    q.bind(QStringLiteral("F"), mevcut).exec();
    if (!q.next())
        return;
    // A voucher of a day's bulk run (or of another document)
    // holds other documents too: one of them never rebuilds it.
    if (qRound64(q.num(QStringLiteral("ENT_REF_NO"))) != qRound64(istek.kaynakNo))
        throw YazmaReddi{FisKontrolSonucu::Kabul, false, true};
    const QDate kilit = h->kilitTarihi ? *h->kilitTarihi : MuhasebeKilitTarihi(ctx, db);
    if (kilit.isValid() && q.date(QStringLiteral("TARIH")) <= kilit)
        throw YazmaReddi{FisKontrolSonucu::KilitliDonem};
}

double MuhYazimi::fisiYaz(MuhFisi& fis, double mevcut, std::optional<MuhFisNumaralari>& numaralar)
{
    if (!fis.satirlar.isEmpty())
        return MuhFisYaz(ctx, db, fis, mevcut, true, numaralar && mevcut <= 0 ? &*numaralar : nullptr);
    // A posted document that now gives no line keeps its voucher and its
    // mark: a posting never deletes a voucher, and the clerk is told.
    if (mevcut > 0)
        throw YazmaReddi{FisKontrolSonucu::Kabul, false, false, mevcut};
    // A document that gives no line is not marked as posted: a
    // header-only voucher would hide it from every later transfer.
    sonuc.sonuc = MuhasebeSonucu::SatirYok;
    return 0;
}

void MuhYazimi::fisNoyuIsaretle(double fisNo, int adet, bool numaraliYazildi, const LaterCount& onceYazilan)
{
    int yazilan = 0;
    if (numaraliYazildi) {
        yazilan = onceYazilan.value();
    } else {
        QVariantMap b = anahtar;
        b.insert(QStringLiteral("F"), fisNo > 0 ? QVariant(fisNo) : QVariant(QMetaType(QMetaType::Double)));
        yazilan = db.exec(
            QStringLiteral("UPDATE %1 SET %3=:F WHERE %2").arg(kaynak.tablo, kaynak.kosul, kaynak.fisKolonu), b);
    }
    if (yazilan != adet)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Muhasebe fiş numarası belgeye yazılamadı (%1/%2 satır).")
                          .arg(yazilan)
                          .arg(adet));
}

// A sale read ahead by its own transaction: while its row is as read,
// the voucher is built from that and costs no read of its own. Any
// refusal, and a sale changed meanwhile, leave it for the read as always.
SatisOnOkumasi* satisOnOkumasi(const MuhasebeEntegreIstegi& istek, bool islemde)
{
    auto* onceden = islemde ? nullptr : dynamic_cast<SatisOnOkumasi*>(istek.onOkuma.get());
    if (onceden && (istek.belgeTuru != QLatin1Char('S') || onceden->no() != istek.kaynakNo ||
                    onceden->iade() != istek.iade))
        onceden = nullptr;
    return onceden;
}

// Inside a save's transaction a refusal goes out as its text.
MuhasebeKaydiSonucu islemdeReddet(const YazmaReddi& r, const std::optional<MuhHazirlik>& h)
{
    if (r.baskaFis)
        throw IslemReddi(baskaFisMesaji(), MsgIcon::Warning);
    if (r.satirsizFis > 0)
        throw IslemReddi(satirsizFisMesaji(r.satirsizFis), MsgIcon::Warning);
    if (r.eksikKod) {
        const QString uyari = h && !h->uyari.isEmpty() ? h->uyari + QLatin1Char('\n') : QString();
        throw IslemReddi(uyari + EksikMuhKodMesaji(), MsgIcon::Warning);
    }
    if (r.sonuc == FisKontrolSonucu::Kabul)
        return {MuhasebeSonucu::BelgeYok};
    throw IslemReddi(FisKontrolMetni(r.sonuc, h ? h->olusturucu.fis : MuhFisi{}), MsgIcon::Warning);
}

// The transaction is rolled back by now: the messages may be shown.
MuhasebeKaydiSonucu reddiGoster(const YazmaReddi& r, const std::optional<MuhHazirlik>& h)
{
    if (r.baskaFis) {
        ShowWarning(baskaFisMesaji());
        return {MuhasebeSonucu::Reddedildi};
    }
    if (r.satirsizFis > 0) {
        ShowWarning(satirsizFisMesaji(r.satirsizFis));
        return {MuhasebeSonucu::Reddedildi, r.satirsizFis};
    }
    if (r.eksikKod) {
        if (h->uyariTek) {
            Messages().show(MsgIcon::Warning, h->uyari + QLatin1Char('\n') + EksikMuhKodMesaji(), MsgOk, MsgOk, {});
        } else {
            if (!h->uyari.isEmpty())
                ShowWarning(h->uyari);
            Messages().show(MsgIcon::Warning, EksikMuhKodMesaji(), MsgOk, MsgOk, {});
        }
        if (h->pencere)
            EksikMuhKodGoster(h->eksikler);
        return {MuhasebeSonucu::EksikKod};
    }
    if (r.sonuc == FisKontrolSonucu::Kabul)
        return {MuhasebeSonucu::BelgeYok};
    FisKontrolMesaji(r.sonuc, h ? h->olusturucu.fis : MuhFisi{});
    return {MuhasebeSonucu::Reddedildi};
}

// The posting's body. `islemde`: inside a save's open transaction, where
// nothing may be shown or asked: a refusal throws IslemReddi with its text,
// and a busy row goes to the save's own retry.
MuhasebeKaydiSonucu muhasebeKaydi(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek,
                                  bool islemde)
{
    const auto kaynak = KaynakBelgesi(istek.belgeTuru);
    if (!kaynak || !kayitRutini(istek.belgeTuru))
        return {MuhasebeSonucu::TurYok};
    MuhYazimi y{ctx, db, istek, *kaynak, {{QStringLiteral("N"), istek.kaynakNo}}, satisOnOkumasi(istek, islemde), {},
                {MuhasebeSonucu::Yazildi}};
    if (islemde) {
        try {
            y.yaz();
        } catch (const YazmaReddi& r) {
            return islemdeReddet(r, y.h);
        }
        return y.sonuc;
    }
    try {
        for (;;) {
            try {
                RetryAfterAsking(db, [&] { y.yaz(); });
                break;
            } catch (const OnOkumaGecersiz&) {
                y.onceden = nullptr; // rolled back: read as always
            }
        }
    } catch (const YazmaReddi& r) {
        return reddiGoster(r, y.h);
    }
    return y.sonuc;
}

// A voucher another document or a day's bulk run made: its reference is not
// this document, or another document of the kind carries its number too.
bool paylasilanFis(const Db& db, QChar belgeTuru, double belgeNo, double fisNo)
{
    const auto kaynak = KaynakBelgesi(belgeTuru);
    if (!kaynak)
        return false;
    Query q(db, QStringLiteral("SELECT ENT_REF_NO FROM FIS WHERE FISNO=:F"));
    q.bind(QStringLiteral("F"), fisNo).exec();
    if (q.next() && qRound64(q.num(QStringLiteral("ENT_REF_NO"))) != qRound64(belgeNo))
        return true;
    q.finish();
    Query baska(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %3=:F AND NOT (%2)")
                        .arg(kaynak->tablo, kaynak->kosul, kaynak->fisKolonu));
    baska.bind(QStringLiteral("F"), fisNo).bind(QStringLiteral("N"), belgeNo).exec();
    return baska.next() && baska.value(0).toLongLong() > 0;
}

} // namespace

MuhasebeKaydiSonucu MuhasebeKayit(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek)
{
    // Posting is the accounting right's in full, whichever window asks.
    RequireRight(ctx.AktifKullanici.diger10 == QLatin1String("Y"));
    return muhasebeKaydi(ctx, db, istek, false);
}

FisSilmeSonucu MuhFisSil(const SessionContext& ctx, const Db& db, double fisNo)
{
    RequireRight(RightOpens(ctx.AktifKullanici.diger10));
    FisSilmeSonucu sonuc = FisSilmeSonucu::Silindi;
    const QVariantMap f{{QStringLiteral("F"), fisNo}};
    RetryAfterAsking(db, [&] {
        sonuc = FisSilmeSonucu::Silindi;
        Transaction tx(db);
        // The header is locked first: a posting that rebuilds this voucher at
        // the same moment waits, and then finds it gone.
        if (db.exec(QStringLiteral("UPDATE FIS SET FISNO=FISNO WHERE FISNO=:F"), f) == 0) {
            sonuc = FisSilmeSonucu::FisYok;
            return;
        }
        Query q(db, QStringLiteral("SELECT TARIH, ENT_TIP FROM FIS WHERE FISNO=:F"));
        q.bindAll(f).exec();
        q.next();
        const QDate tarih = q.date(QStringLiteral("TARIH"));
        const QString entTip = q.str(QStringLiteral("ENT_TIP")).trimmed();
        q.finish();
        const QDate kilit = MuhasebeKilitTarihi(ctx, db);
        if (kilit.isValid() && tarih.isValid() && tarih <= kilit) {
            sonuc = FisSilmeSonucu::KilitliDonem;
            return;
        }
        // Every document of the kind that points to this voucher loses its
        // mark, whatever its own number: a voucher may be shared.
        for (const KaynakBelge& kaynak : entTip.isEmpty() ? QList<KaynakBelge>{} : FisKaynaklari(entTip.at(0))) {
            // Lines and mirror rows first, while the heads still name the voucher.
            for (const BelgeIzi& iz : kaynak.izler)
                db.exec(QStringLiteral("UPDATE %1 SET FIS_NO=NULL WHERE %2")
                            .arg(iz.tablo, iz.nerede(QStringLiteral(" IN (SELECT %1 FROM %2 WHERE %3=:F)")
                                                         .arg(kaynak.anahtar, kaynak.tablo, kaynak.fisKolonu))),
                        f);
            Query say(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:F").arg(kaynak.tablo, kaynak.fisKolonu));
            say.bindAll(f).exec();
            const qint64 isaretli = say.next() ? say.value(0).toLongLong() : 0;
            say.finish();
            const int temizlenen = db.exec(
                QStringLiteral("UPDATE %1 SET %2=NULL WHERE %2=:F").arg(kaynak.tablo, kaynak.fisKolonu), f);
            if (temizlenen != isaretli)
                throw DbError(DbError::Kind::Other,
                              QStringLiteral("Muhasebe fiş numarası belgeden silinemedi (%1/%2 satır).")
                                  .arg(temizlenen)
                                  .arg(isaretli));
        }
        MuhFisKaydiniSil(db, fisNo);
        tx.commit();
    });
    if (sonuc == FisSilmeSonucu::KilitliDonem)
        FisKontrolMesaji(FisKontrolSonucu::KilitliDonem, MuhFisi{});
    return sonuc;
}

namespace {

// Where a document kind's transfer switch is kept: table and column.
std::optional<std::pair<QString, QString>> anahtarYeri(QChar belgeTuru, QChar kagitTipi)
{
    const QString paramuh = QStringLiteral("PARAMUH"), parafat = QStringLiteral("PARAFAT");
    switch (belgeTuru.unicode()) {
    case 'A': return std::make_pair(paramuh, QStringLiteral("A_MUH_KAY"));
    case 'L': return std::make_pair(paramuh, QStringLiteral("AA_MUH_KAY"));
    case 'S': return std::make_pair(paramuh, QStringLiteral("S_MUH_KAY"));
    case 'R': return std::make_pair(paramuh, QStringLiteral("SA_MUH_KAY"));
    case 'I': return std::make_pair(paramuh, QStringLiteral("IE_MUH_KAY"));
    case 'C':
    case 'P':
    case 'X': return std::make_pair(paramuh, QStringLiteral("C_MUH_KAY"));
    case 'B':
    case 'H': return std::make_pair(parafat, QStringLiteral("MUH_KAY")); // bank rows, stock slips
    case 'E':
        return std::make_pair(parafat, kagitTipi == QLatin1Char('E') ? QStringLiteral("S_MUH_KAY") : QStringLiteral("C_MUH_KAY"));
    default: return std::nullopt;
    }
}

MuhasebeAktarimi anahtarDegeri(const QString& deger)
{
    if (deger == QLatin1String("O") || deger == QLatin1String("E"))
        return MuhasebeAktarimi::Aktar;
    if (deger == QLatin1String("S"))
        return MuhasebeAktarimi::Sor;
    return MuhasebeAktarimi::Aktarma;
}

} // namespace

MuhasebeAktarimi MuhasebeAnahtari(const Db& db, QChar belgeTuru, QChar kagitTipi)
{
    const auto yer = anahtarYeri(belgeTuru, kagitTipi);
    return anahtarDegeri(yer ? anahtarOku(db, yer->first, yer->second) : QString());
}

std::function<MuhasebeAktarimi()> MuhasebeAnahtariGonder(const Db& db, QChar belgeTuru, QChar kagitTipi)
{
    const auto yer = anahtarYeri(belgeTuru, kagitTipi);
    if (!yer)
        return [] { return MuhasebeAktarimi::Aktarma; };
    // Read as anahtarOku reads it: the first row's value, trimmed.
    auto q = std::make_shared<Query>(db, QStringLiteral("SELECT %1 FROM %2").arg(yer->second, yer->first));
    q->execAhead();
    auto deger = std::make_shared<std::optional<MuhasebeAktarimi>>();
    return [q, deger, kolon = yer->second] {
        if (!*deger) {
            *deger = anahtarDegeri(q->next() ? q->str(kolon).trimmed() : QString());
            q->finish();
        }
        return **deger;
    };
}

void MuhasebeBaglantisiniKur()
{
    SetMuhasebeEntegre(
        [](const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek) {
            const MuhasebeKaydiSonucu r = MuhasebeKayit(ctx, db, istek);
            if (istek.yazilanFisNo && (r.sonuc == MuhasebeSonucu::Yazildi || r.sonuc == MuhasebeSonucu::SatirYok))
                *istek.yazilanFisNo = r.fisNo;
        },
        &MuhasebeAnahtari);
    SetMuhasebeIslemIcinde(&paylasilanFis, [](const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek) {
        const MuhasebeKaydiSonucu r = muhasebeKaydi(ctx, db, istek, true);
        if (istek.yazilanFisNo && (r.sonuc == MuhasebeSonucu::Yazildi || r.sonuc == MuhasebeSonucu::SatirYok))
            *istek.yazilanFisNo = r.fisNo;
    });
    SetMuhasebeAnahtariGonderici(&MuhasebeAnahtariGonder);
    SetMuhasebeOnOkuyucu(&MuhasebeOnOkuGonder);
}

} // namespace tornaly::accounting
