#include "invoicing/orders/VerSipGonder.h"
#include "services/ProgramHooks.h"

#include "db/BatchInsert.h"
#include "invoicing/orders/VerSip.h"

#include "context/OzelFirma.h"
#include "context/SessionContext.h"
#include "db/DbError.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"
#include "util/WebPages.h"

namespace tornaly::invoicing {

namespace {

using text::S;

std::function<void(const char*)>& gs_adim()
{
    static std::function<void(const char*)>& f = NewProgramHook<std::function<void(const char*)>>();
    return f;
}

void gs_adimda(const char* ad)
{
    if (gs_adim())
        gs_adim()(ad);
}

QString gs_grupAdi(const QString& pay)
{
    static const QHash<QString, QString> adlar{{S("2"), S("2.el")},    {S("A"), S("Aksesuar")}, {S("D"), S("Diğer")},
                                               {S("L"), S("Alet")},    {S("P"), S("Y.Parça")},  {S("S"), S("Sarf")},
                                               {S("T"), S("Lastik")},  {S("Y"), S("Yağ")}};
    return adlar.value(pay.trimmed(), S("-"));
}

QString gs_gonderilmisMesaji()
{
    return S("Gönderilmiş sipariş tekrar gönderilemez!");
}

// Gives the claim back after a failed attempt, so the order can be sent again.
void gs_birak(const Db& db, double siparisNo)
{
    try {
        db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 0, TED_AKUSR = NULL, TED_AKZAMAN = NULL "
                  "WHERE SIPARIS_NO = :N AND TED_AKTAR = 2"),
                {{S("N"), siparisNo}});
    } catch (const DbError&) {
        // The company database is out of reach as well: the same workstation
        // may claim the order again on its next attempt.
    }
}

} // namespace

void SetSipGonderAdimi(std::function<void(const char*)> adim)
{
    gs_adim() = std::move(adim);
}

namespace {

GonderilenSatir gs_satir(const Query& q)
{
    return {q.num(S("BAYI_SIPNO")), q.str(S("SIP_TIP")), q.dateTime(S("TARIH")), int(q.integer(S("SIRA_NO"))),
            q.str(S("STOK_KOD")), q.num(S("MIKTAR")), q.integer(S("AKTARILDI")) != 0};
}

// The centre's write permission (null when it has no flag row) and the rows
// of the order already there, in one round trip.
std::pair<QVariant, QList<GonderilenSatir>> gs_merkezDurumu(const Db& central, const QString& bayiKod,
                                                             const QString& sipKod)
{
    Query q(central, S("SELECT F.YAZ_FLAG, B.BAYI_SIPNO, B.SIP_TIP, B.TARIH, B.SIRA_NO, B.STOK_KOD, B.MIKTAR, "
                       "B.AKTARILDI FROM (SELECT YAZ_FLAG FROM BAYIYPSF LIMIT 1) F LEFT OUTER JOIN BAYIYPSP B "
                       "ON (B.BAYI_KOD = :BAYI AND B.SIP_KOD = :SIP) ORDER BY B.SIRA_NO"));
    q.bind(S("BAYI"), bayiKod).bind(S("SIP"), sipKod).exec();
    std::pair<QVariant, QList<GonderilenSatir>> r;
    while (q.next()) {
        r.first = q.value(S("YAZ_FLAG"));
        if (!q.isNull(S("SIRA_NO")))
            r.second.append(gs_satir(q));
    }
    return r;
}

// The claim: one workstation takes an unsent order (or its own earlier
// attempt's, or one whose claim is older than a send takes: an attempt cut
// short left it) before anything reaches the centre; committed at once.
const QString& gs_sahiplenmeKosulu()
{
    static const QString k = S("SIPARIS_NO = :N AND TED_AKTRH IS NULL "
                               "AND (TED_AKTAR = 0 OR (TED_AKTAR = 2 AND (TED_AKUSR = :W OR TED_AKZAMAN IS NULL "
                               "OR TED_AKZAMAN < :ESKI)))");
    return k;
}

const QString& gs_sahiplenmeAtamasi()
{
    static const QString k = S("UPDATE VERSIPMA SET TED_AKTAR = 2, TED_AKUSR = :W, TED_AKZAMAN = :Z WHERE ");
    return k;
}

// How long a claim stands against other workstations.
constexpr qint64 kSahiplenmeSuresiSn = 10 * 60;

// What the send needs of a saved order, header and lines, as they stood
// before the claim, and whether the claim was taken. On PostgreSQL the
// claim rides in the same statement (one round trip); its reading sees the
// order as it was when the statement began.
std::pair<std::optional<VerSip>, bool> gs_okuVeSahiplen(const Db& db, double siparisNo, const QString& istasyon)
{
    static const QString secim =
        S("SELECT M.SIPARIS_NO, M.SIPARIS_TRH, M.SIPARIS_TURU, M.SIP_NO_MAL, M.TED_AKTAR, M.TED_AKTRH, "
          "M.TED_AKUSR, M.ODE_TIP, M.CLAIMNO, M.IENO, M.SASE_NO, D.SIRA_NO AS D_SIRA_NO, "
          "D.STOK_KODU AS D_STOK_KODU, D.SIP_MIK AS D_SIP_MIK, D.CI_SIRANO AS D_CI_SIRANO");
    static const QString kaynak = S(" FROM VERSIPMA M LEFT OUTER JOIN VERSIPDE D ON (D.SIP_NO = M.SIPARIS_NO) "
                                    "WHERE M.SIPARIS_NO = :N ORDER BY D.SIRA_NO");
    const bool birlikte = db.backend() == Backend::PostgreSQL;
    const QDateTime simdi = ServerNow(db);
    const QVariantMap sahiplenme{{S("W"), istasyon}, {S("N"), siparisNo}, {S("Z"), simdi},
                                 {S("ESKI"), simdi.addSecs(-kSahiplenmeSuresiSn)}};
    Query q(db, birlikte ? S("WITH C AS (") + gs_sahiplenmeAtamasi() + gs_sahiplenmeKosulu() +
                               S(" RETURNING SIPARIS_NO) ") + secim + S(", (SELECT COUNT(*) FROM C) AS ALINDI") + kaynak
                         : secim + kaynak);
    if (birlikte)
        q.bindAll(sahiplenme);
    else
        q.bind(S("N"), siparisNo);
    q.exec();
    std::pair<std::optional<VerSip>, bool> sonuc{std::nullopt, false};
    std::optional<VerSip>& r = sonuc.first;
    while (q.next()) {
        if (!r) {
            if (birlikte)
                sonuc.second = q.integer(S("ALINDI")) > 0;
            VerSip& s = r.emplace();
            s.SIPARIS_NO = q.num(S("SIPARIS_NO"));
            s.SIPARIS_TRH = q.dateTime(S("SIPARIS_TRH")).date();
            s.SIPARIS_TURU = q.str(S("SIPARIS_TURU"));
            s.SIP_NO_MAL = q.str(S("SIP_NO_MAL"));
            s.TED_AKTAR = int(q.integer(S("TED_AKTAR")));
            s.TED_AKTRH = q.dateTime(S("TED_AKTRH"));
            s.TED_AKUSR = q.str(S("TED_AKUSR"));
            // The payment type goes to the centre as it is stored: no value
            // stays no value, a blank text stays a text.
            s.ODE_TIP = q.isNull(S("ODE_TIP")) ? QString() : q.str(S("ODE_TIP"));
            if (!q.isNull(S("ODE_TIP")) && s.ODE_TIP.isNull())
                s.ODE_TIP = QString(QLatin1StringView(""));
            s.CLAIMNO = q.num(S("CLAIMNO"));
            s.IENO = q.str(S("IENO"));
            s.SASE_NO = q.str(S("SASE_NO"));
            s.yeni = false;
        }
        if (q.isNull(S("D_SIRA_NO")))
            continue;
        VerSipSatir l;
        l.SIRA_NO = int(q.integer(S("D_SIRA_NO")));
        l.STOK_KODU = q.str(S("D_STOK_KODU"));
        l.SIP_MIK = q.num(S("D_SIP_MIK"));
        l.CI_SIRANO = int(q.integer(S("D_CI_SIRANO")));
        r->satirlar.append(l);
    }
    q.finish();
    if (!birlikte && r)
        sonuc.second = db.exec(gs_sahiplenmeAtamasi() + gs_sahiplenmeKosulu(), sahiplenme) == 1;
    return sonuc;
}

} // namespace

QList<GonderilenSatir> MerkezdekiSiparis(const Db& central, const QString& bayiKod, const QString& sipKod)
{
    Query q(central, S("SELECT BAYI_SIPNO, SIP_TIP, TARIH, SIRA_NO, STOK_KOD, MIKTAR, AKTARILDI FROM BAYIYPSP "
                       "WHERE BAYI_KOD = :BAYI AND SIP_KOD = :SIP ORDER BY SIRA_NO"));
    q.bind(S("BAYI"), bayiKod).bind(S("SIP"), sipKod).exec();
    QList<GonderilenSatir> r;
    while (q.next())
        r.append(gs_satir(q));
    return r;
}

QString SipTuruUyumsuzKalemler(const Db& db, double siparisNo, const QString& siparisTuru)
{
    Query q(db, S("SELECT D.STOK_KODU, S.PAY, S.QTY FROM VERSIPDE D JOIN STOK S ON (S.STOK_NO = D.STOK_NO) "
                  "WHERE D.SIP_NO = :N ORDER BY D.SIRA_NO"));
    q.bind(S("N"), siparisNo).exec();
    QString r;
    while (q.next()) {
        const QString pay = q.str(S("PAY"));
        if (SipTuruParcaUyumlu(siparisTuru, pay))
            continue;
        r += q.str(S("STOK_KODU")) + S(" Grup : ") + gs_grupAdi(pay) + S(" / Paket Adedi:") +
             QString::number(q.num(S("QTY"))) + S("\r\n");
    }
    return r;
}

bool MerkezeAktar(const SessionContext& ctx, const Db& db, const Db& central, double siparisNo)
{
    return MerkezeAktar(ctx, db, [&central] { return central; }, siparisNo);
}

bool MerkezeAktar(const SessionContext& ctx, const Db& db, const std::function<Db()>& merkezeBaglan, double siparisNo)
{
    const QString istasyon = SetWorkstationId(ctx.AktifKullanici).text;
    // The claim is taken with the reading; a refusal below gives back a claim
    // this attempt took, never one an earlier attempt left (its rows may be
    // on the centre already).
    gs_adimda("sahiplen");
    const auto [okunan, alindi] = gs_okuVeSahiplen(db, siparisNo, istasyon);
    if (!okunan)
        throw IslemReddi(S("Siparişi kaydetmeden merkeze gönderemezsiniz!"));
    const VerSip& s = *okunan;
    const bool yeniAlindi = alindi && s.TED_AKTAR != SipGonderiliyor;
    const auto birak = [&] {
        if (yeniAlindi)
            gs_birak(db, siparisNo);
    };
    const auto reddet = [&](const QString& metin, MsgIcon ikon = MsgIcon::Error) {
        birak();
        throw IslemReddi(metin, ikon);
    };
    if (s.TED_AKTAR == SipGonderildi || s.TED_AKTRH.isValid())
        reddet(gs_gonderilmisMesaji());
    // Another workstation's claim stands while it is fresh; a stale one was taken over above.
    if (!alindi)
        reddet(S("Sipariş başka bir istasyondan merkeze gönderiliyor."), MsgIcon::Warning);
    if (ctx.MarkaBayiModu) {
        const QString yanlis = SipTuruUyumsuzKalemler(db, siparisNo, s.SIPARIS_TURU);
        if (!yanlis.isEmpty())
            reddet(S("İlgili Sipariş Türüne Ait Olmayan Parça Mevcut.\r\n") + yanlis, MsgIcon::Warning);
    }
    if (ctx.CalismaYili.toInt() <= 2010)
        reddet(S("Geçmiş yıl için bağlantı yapamazsınız."), MsgIcon::Warning);
    if (OzelFirmaMi(ctx)) {
        birak();
        OpenDefinedWebPage(db, S("siparis_gonder"), QString::number(s.SIPARIS_NO, 'f', 0), S("get"));
        return false;
    }
    // The centre is reached only after the checks that need it not.
    Db central;
    try {
        central = merkezeBaglan();
    } catch (...) {
        birak();
        throw;
    }
    if (!(central.isValid() && central.isOpen()))
        reddet(S("Merkez Bağlantısı Kurulamadı!"), MsgIcon::Warning);
    if (s.satirlar.isEmpty())
        reddet(S("Aktarılacak Parça Bilgisi Bulunamadı!"));
    std::pair<QVariant, QList<GonderilenSatir>> durum;
    try {
        durum = gs_merkezDurumu(central, ctx.UretBKod, s.SIP_NO_MAL);
    } catch (...) {
        birak();
        throw;
    }
    auto& [izin, merkezde] = durum;
    if (izin.isNull() || izin.toInt() == 0)
        reddet(S("Sipariş Kayıt Dosyası Meşgul!. Lütfen 15-30 saniye sonra tekrar deneyiniz."));
    const QString mukerrer = S("Bu Sipariş Daha Önce Gönderilmiş, Lütfen Sip. No yu Kontrol Ediniz.!");
    const auto damgala = [&] {
        gs_adimda("damga");
        // The stamp takes the server's clock in its own statement; a stand-in
        // clock (tests) is bound instead.
        const QDateTime sabit = ServerNowAsRead(db, QVariant());
        QVariantMap b{{S("W"), istasyon}, {S("N"), siparisNo}};
        if (sabit.isValid())
            b.insert(S("T"), sabit);
        db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1, TED_AKTRH = %1, TED_AKUSR = :W WHERE SIPARIS_NO = :N")
                    .arg(sabit.isValid() ? S(":T") : db.dialect().nowExpr()),
                b);
    };
    {
        // An earlier attempt (this workstation's, or a stale claim taken
        // over) reached the centre but not the stamp: finish it.
        if (!merkezde.isEmpty() && s.TED_AKTAR == SipGonderiliyor) {
            damgala();
            return true;
        }
        if (!merkezde.isEmpty()) {
            birak();
            throw SiparisMerkezde(mukerrer, merkezde);
        }
    }

    try {
        Transaction tr(central);
        // The lines go as one batch: a document's rows travel in one round trip.
        BatchInsert ins(central, S("BAYIYPSP"),
                        {S("BAYI_KOD"), S("SIP_KOD"), S("CARI_KOD"), S("BAYI_SIPNO"), S("TARIH"), S("SIP_TIP"),
                         S("SIRA_NO"), S("STOK_KOD"), S("MIKTAR"), S("ODE_TIP"), S("INS_USER"), S("VERSIYON"),
                         S("SON_SATIR"), S("YIL"), S("CLAIMNO"), S("IENO"), S("SASE_NO"), S("CI_SIRANO")});
        const auto bos = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); };
        const QVariant tarih = s.SIPARIS_TRH.isValid() ? QVariant(QDateTime(s.SIPARIS_TRH, QTime(0, 0))) : QVariant();
        for (int i = 0; i < s.satirlar.size(); ++i) {
            const VerSipSatir& l = s.satirlar.at(i);
            gs_adimda("satir");
            ins.value(ctx.UretBKod)
                .value(s.SIP_NO_MAL)
                .value(ctx.TedBKod)
                .value(s.SIPARIS_NO)
                .value(tarih)
                .value(s.SIPARIS_TURU)
                .value(l.SIRA_NO)
                .value(l.STOK_KODU)
                .value(l.SIP_MIK)
                .value(s.ODE_TIP.isNull() ? QVariant() : QVariant(s.ODE_TIP))
                .value(istasyon)
                .value(1)
                .value(i + 1 == s.satirlar.size() ? 1 : 0)
                .value(ctx.CalismaYili.toInt())
                .value(s.CLAIMNO > 0 ? QVariant(s.CLAIMNO) : QVariant())
                .value(bos(s.IENO))
                .value(bos(s.SASE_NO))
                .value(l.CI_SIRANO > 0 ? QVariant(l.CI_SIRANO) : QVariant());
            ins.endRow();
        }
        ins.flush();
        if (s.CLAIMNO > 0) {
            gs_adimda("claim");
            central.exec(S("UPDATE CLAIMM SET CL_VERSIP_NO = :pCL_VERSIP_NO WHERE CL_BAYI = :pCL_BAYI "
                           "AND CL_CLAIMNO = :pCL_CLAIMNO"),
                         {{S("pCL_VERSIP_NO"), s.SIPARIS_NO}, {S("pCL_BAYI"), ctx.UretBKod}, {S("pCL_CLAIMNO"), s.CLAIMNO}});
        }
        gs_adimda("merkezOnay");
        tr.commit();
    } catch (const DbError& e) {
        gs_birak(db, siparisNo);
        if (e.isUniqueViolation())
            throw SiparisMerkezde(mukerrer, MerkezdekiSiparis(central, ctx.UretBKod, s.SIP_NO_MAL));
        throw;
    } catch (...) {
        gs_birak(db, siparisNo);
        throw;
    }

    // The rows are on the centre: a failure from here on leaves the claim in
    // place, and the next attempt of this workstation finds the rows there.
    damgala();
    return true;
}

} // namespace tornaly::invoicing
