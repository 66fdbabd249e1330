#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"


namespace tornaly::accounting {

namespace {

// Account columns of a sales group, in FaturaGrupSorgusu::Satis() order.
enum { SatMuh, SatIade, SatIsk, SatKdv, SatKdvIade };

// The control check over the accounts the posting will use; an empty text
// counts as missing, not only NULL.
bool kodEksik(const FaturaGrubu& x, bool iade, bool iskontoAyri)
{
    const bool kdvVar = x.kdv > 0;
    bool m = iade ? (bosKod(x.hesap[SatIade]) || (kdvVar && bosKod(x.hesap[SatKdvIade])))
                  : (bosKod(x.hesap[SatMuh]) || (kdvVar && bosKod(x.hesap[SatKdv])));
    if (iskontoAyri)
        m = m || (x.TUT_ISK.isPositive() && bosKod(x.hesap[SatIsk]));
    return m;
}

// The header's read, made once per kind: `surum` adds the sale's version.
QString basMetniYap(bool prim, bool surum)
{
    return (prim ? QStringLiteral("SELECT S.CARIKOD, S.BRUTTUT, S.NETTUT, S.KDVTEV_TUT, S.FATARIH, "
                                  "S.FATNO AS FATIRSNO, S.INDIRIM AS INR_YUZD, 0 AS KDVTUT, 0 AS ENT_KOD, "
                                  "C.MUH_KOD, C.FIRMA_ADI, ")
                 : QStringLiteral("SELECT S.CARIKOD, S.BRUTTUT, S.NETTUT, S.KDVTEV_TUT, S.FATARIH, S.FATIRSNO, "
                                  "S.INR_YUZD, S.KDVTUT, S.ENT_KOD, C.MUH_KOD, C.FIRMA_ADI, ")) +
           (surum ? QStringLiteral("S.KAYIT_SURUM AS P_SURUM, ") : QString()) +
           MuhFaturaAyarKolonlari(QStringLiteral("S.FIS_NO")) +
           (prim ? QStringLiteral(" FROM PRIMFAT S LEFT JOIN CARI C ON C.CARI_KOD=S.CARIKOD WHERE S.SATIS_NO=:N")
                 : QStringLiteral(" FROM SATIS S LEFT JOIN CARI C ON C.CARI_KOD=S.CARIKOD WHERE S.SATIS_NO=:N"));
}

const QString& basMetni(bool prim, bool surum)
{
    thread_local const QString metinler[2][2] = {{basMetniYap(false, false), basMetniYap(false, true)},
                                                 {basMetniYap(true, false), basMetniYap(true, true)}};
    return metinler[prim][surum];
}

// A counter sale and a bonus invoice post alike: the customer, the VAT
// withholding and the groups of their lines; a bonus invoice has service
// lines only. `bas` is the header read (basMetni) run, `grupOkumasi` the
// groups' read sent; `surum`, when given, receives the header's version.
MuhHazirlik satisKaydi(const SessionContext& ctx, const Db& db, double no, bool iade, bool prim, Query& bas,
                       FaturaGrupOkumasi& grupOkumasi, std::optional<qint64>* surum = nullptr)
{
    const QChar tip = prim ? QLatin1Char('+') : QLatin1Char('S');
    MuhHazirlik h(tip, iade, no);
    const FaturaMuhTarifi tarif{
        tip, QStringLiteral("Muh. Satıs"), prim ? QString() : QStringLiteral("FT"), QStringLiteral("MUH_KDVTEV_S"),
        QStringLiteral(".Nolu Satış KDV Tev. Muh Kodu Eksik ya da Hatalı"),
        [iade](const FaturaGrubu& x, bool iskontoAyri) { return kodEksik(x, iade, iskontoAyri); },
        [](const FaturaGrubu& x) {
            return QStringList{x.kod, x.hesap[SatMuh], x.hesap[SatKdv], x.hesap[SatIsk], x.hesap[SatIade]};
        }};
    double brut = 0, indirim = 0, kdvTut = 0;
    const auto b = FaturaBasiOku(ctx, db, no, tarif, bas, grupOkumasi, h, [&](const Query& q) {
        if (surum)
            *surum = q.integer(QStringLiteral("P_SURUM"));
        brut = q.num(QStringLiteral("BRUTTUT"));
        indirim = q.num(QStringLiteral("INR_YUZD"));
        kdvTut = q.num(QStringLiteral("KDVTUT"));
    });
    if (!b)
        return h;
    const QString& cariKod = b->cariKod;
    const QString& firma = b->firma;
    const QString& fatNo = b->fatNo;
    const bool iskontoAyri = b->iskontoAyri;
    const auto& parcalar = b->parcalar;
    const auto& iscilikler = b->iscilikler;
    auto& fis = h.olusturucu.fis;

    const QString D = fatNo + (prim ? QStringLiteral(" No.lu Prim.Fat., ") : QStringLiteral(" No.lu Sat.Fat., ")) +
                      cariKod + QStringLiteral("-") + firma;
    fis.ACIKLAMA = (prim ? fatNo + QStringLiteral(" No.lu Prim Fat., ") + cariKod + QStringLiteral("-") + firma : D) +
                   QStringLiteral(" Cari Hes.a");
    auto& o = h.olusturucu;
    const QChar borc = QLatin1Char('B'), alacak = QLatin1Char('A');
    const QString belge = b->belge();
    b->cariVeTevkifatGir(o, borc,
                         fatNo + QStringLiteral(", ") + cariKod + QStringLiteral("-") + firma +
                             QStringLiteral(" Cari Hes.a Satış"),
                         D + QStringLiteral(" KDV Tev."));

    QList<const FaturaGrubu*> sirali;
    QList<bool> parcaMi;
    for (const QList<FaturaGrubu>* liste : {&parcalar, &iscilikler})
        for (const auto& x : *liste) {
            sirali << &x;
            parcaMi << (liste == &parcalar);
        }
    QList<IsEmriGrupTutari> tutarlar = GrupTutarlari(parcalar, iscilikler, iskontoAyri);
    // A sale debits its total rounded to the kuruş: the credited amounts are
    // brought to the header's figures.
    if (!prim) {
        isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::mal, iskontoAyri ? brut : brut - indirim);
        if (iskontoAyri)
            isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::isk, indirim);
        isEmriYuvarlamaFarkiniDagit(tutarlar, &IsEmriGrupTutari::kdv, kdvTut);
    }
    for (qsizetype i = 0; i < sirali.size(); ++i) {
        const FaturaGrubu& x = *sirali[i];
        const IsEmriGrupTutari& t = tutarlar[i];
        const bool parca = parcaMi[i];
        o.setKaynak(belge + x.kod);
        const QString G = x.hesap[iade ? SatIade : SatMuh];
        const QString mal3 = parca ? (iade ? QStringLiteral(", Stok Hrk.-A.İade-") : QStringLiteral(", Stok Hrk."))
                                   : (iade ? QStringLiteral(", İşçilik.-A.İade-") : QStringLiteral(", İşçilik."));
        const QString mal5 = parca ? mal3 : (iade ? QStringLiteral(", İşçiliği.-A.İade-") : QStringLiteral(", İşçilik."));
        if (!iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, D + mal3);
        if (iskontoAyri && t.isk.isPositive())
            o.AyrHesapGir(x.hesap[SatIsk], t.isk, borc,
                          D + (parca ? QStringLiteral(", Stok İsk.su") : QStringLiteral(", İşçilik İsk.su")));
        if (iskontoAyri && t.mal.isPositive())
            o.AyrHesapGir(G, t.mal, alacak, D + mal5);
        if (t.kdv.isPositive())
            o.AyrHesapGir(x.hesap[iade ? SatKdvIade : SatKdv], t.kdv, alacak,
                          D + (iade ? QStringLiteral(", KDV -A.İade-") : QStringLiteral(", KDV")));
    }
    return h;
}

// Reads the document under the caller's lock and builds its voucher.
MuhHazirlik satisKaydi(const SessionContext& ctx, const Db& db, double no, bool iade, bool prim)
{
    Query bas(db, basMetni(prim, false));
    // The groups go ahead of the header: both answers in one round trip.
    FaturaGrupOkumasi grupOkumasi(db, prim ? FaturaGrupSorgusu::PrimFat() : FaturaGrupSorgusu::Satis(), no);
    bas.bind(QStringLiteral("N"), no).exec();
    return satisKaydi(ctx, db, no, iade, prim, bas, grupOkumasi);
}

} // namespace

MuhHazirlik MuhSatisKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    return satisKaydi(ctx, db, no, iade, false);
}

MuhHazirlik MuhPrimFatKayit(const SessionContext& ctx, const Db& db, double no, bool iade)
{
    return satisKaydi(ctx, db, no, iade, true);
}

SatisOnOkumasi::SatisOnOkumasi(const Db& db, double no, bool iade) : m_no(no), m_iade(iade)
{
    // The groups' plan does not depend on the sale's number (its key), and
    // planning the union anew costs more than running it: the server keeps
    // one plan for it, for the rest of the sale's transaction (these reads
    // come last before its commit).
    db.execLater(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
    m_bas.emplace(db, basMetni(false, true));
    m_bas->bind(QStringLiteral("N"), no).execAhead();
    m_gruplar.emplace(db, FaturaGrupSorgusu::Satis(), no);
}

SatisOnOkumasi::~SatisOnOkumasi() = default;

const std::optional<MuhHazirlik>& SatisOnOkumasi::hazirlik(const SessionContext& ctx, const Db& db)
{
    if (m_bas) {
        std::optional<qint64> surum;
        m_hazir.emplace(satisKaydi(ctx, db, m_no, m_iade, false, *m_bas, *m_gruplar, &surum));
        m_surum = surum.value_or(-1);
        m_bas.reset();
        m_gruplar.reset();
        // Only a sale found, with every code, and not posted yet.
        const MuhHazirlik& h = *m_hazir;
        if (!h.bulundu || h.eksikKod || h.olusturucu.HalaEksikMuhKodVar || !h.mevcutFisNo ||
            *h.mevcutFisNo > 0 || h.olusturucu.fis.satirlar.isEmpty() || !surum)
            m_hazir.reset();
    }
    return m_hazir;
}

LaterCount SatisOnOkumasi::kilitle(const Db& db) const
{
    // The sale's row as the voucher was built from it: its version, and no
    // voucher of its own yet.
    return Query(db, QStringLiteral("UPDATE SATIS SET FIS_NO=FIS_NO WHERE SATIS_NO=:N AND KAYIT_SURUM=:V "
                                    "AND COALESCE(FIS_NO, 0)<=0"))
        .bind(QStringLiteral("N"), m_no)
        .bind(QStringLiteral("V"), m_surum)
        .execLaterCounted();
}

std::shared_ptr<MuhasebeOnOkumasi> MuhasebeOnOkuGonder(const SessionContext&, const Db& db,
                                                       const MuhasebeEntegreIstegi& istek)
{
    // Only where reads sent ahead share a round trip, and for the counter
    // sale, which posts right after its commit.
    if (istek.belgeTuru != QLatin1Char('S') || db.backend() != Backend::PostgreSQL || !db.inTransaction())
        return nullptr;
    return std::make_shared<SatisOnOkumasi>(db, istek.kaynakNo, istek.iade);
}

} // namespace tornaly::accounting
