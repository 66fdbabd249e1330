/*
 * Reads an invoice's line rows from the database and folds them into groups by document, kind, key
 * and VAT rate. Each group carries summed net, discount, gross and VAT amounts, plus the smallest
 * code and account names. FaturaGrupSorgusu presets name the line table and columns for each
 * invoice type; grupSecimi turns one into SQL, and gruplariOku folds the sorted rows into runs.
 * FaturaGruplari reads one kind at a time, while FaturaGrupOkumasi fetches parts and labour in one
 * UNION statement whose text is cached per thread, and oku then splits the two. GrupTutarlari
 * flattens parts, then labour, into per-group amounts.
 */
#include "accounting/transfer/FaturaGruplari.h"
#include "accounting/transfer/HucreOku.h"
#include "money/Money.h"

#include <QHash>
#include <cmath>

namespace tornaly::accounting {

FaturaGrupSorgusu FaturaGrupSorgusu::Alis()
{
    return {QStringLiteral("ALISAYR"), QStringLiteral("ALIS_NO"), QStringLiteral("SAT_TIP"), QStringLiteral("STOK_NO"),
            QStringLiteral("STOK_NO"), QStringLiteral("STOK_KODU"), QStringLiteral("STOK_KODU"),
            QStringLiteral("SIRANO"),
            {QStringLiteral("MUH_A"), QStringLiteral("MUH_IADE_S"), QStringLiteral("MUH_ISK_A")},
            {QStringLiteral("MUH_KDV_A"), QStringLiteral("MUH_KDV_S_IADE")}};
}

FaturaGrupSorgusu FaturaGrupSorgusu::Satis()
{
    return {QStringLiteral("SATISAYR"), QStringLiteral("SATIS_NO"), QStringLiteral("SAT_TIP"),
            QStringLiteral("STOK_NO"), QStringLiteral("STOK_NO"), QStringLiteral("STOK_KODU"),
            QStringLiteral("STOK_KODU"), QStringLiteral("SIRANO"),
            {QStringLiteral("MUH_S"), QStringLiteral("MUH_IADE_A"), QStringLiteral("MUH_ISK_S")},
            {QStringLiteral("MUH_KDV_S"), QStringLiteral("MUH_KDV_A_IADE")}};
}

FaturaGrupSorgusu FaturaGrupSorgusu::IsEmri()
{
    FaturaGrupSorgusu s{QStringLiteral("SERFATDT"), QStringLiteral("SATIS_NO"), QStringLiteral("PARCA_ISCILIK"),
                        QStringLiteral("PI_KOD"), QStringLiteral("STOK_KOD_NO"), QStringLiteral("PI_KOD"),
                        QStringLiteral("PI_KOD"), QStringLiteral("SIRA"),
                        {QStringLiteral("MUH_S"), QStringLiteral("MUH_ISK_S"), QStringLiteral("MUH_IADE_A"),
                         QStringLiteral("MUH_GRSAT"), QStringLiteral("MUH_GRSATISK")},
                        {QStringLiteral("MUH_KDV_S"), QStringLiteral("MUH_KDV_A_IADE")}};
    // Work-order groups compute VAT at the whole part of the rate, so a rate of 8.5 is taxed at 8
    // (see gruplariOku).
    s.kdvTamKismi = true;
    return s;
}

FaturaGrupSorgusu FaturaGrupSorgusu::PrimFat()
{
    FaturaGrupSorgusu s = Satis();
    s.satirTablosu = QStringLiteral("PRIMFATD");
    // An empty kind column means the table holds labour lines only: FaturaGruplari returns nothing
    // for parts, and FaturaGrupOkumasi reads labour alone.
    s.turKolonu.clear();
    s.parcaAnahtari = s.iscilikAnahtari = s.kodKolonu = QStringLiteral("HIZMET_KODU");
    // The discount here is quantity times price minus the real amount GER_TUT.
    s.iskIfadesi = QStringLiteral("COALESCE(D.MIKTAR,0)*COALESCE(D.TUTAR,0)-COALESCE(D.GER_TUT,0)");
    s.satirKurusu = false;
    return s;
}

namespace {

// The columns of a group row by their place; what a union of both kinds
// adds comes after the accounts.
enum { Belge, Anahtar, Kod, Kdv, GerTut, IskTut, Hesaplar };

// Account columns in SELECT order: card accounts from K, then VAT accounts from V; their total is
// the count gruplariOku reads from position Hesaplar on.
QStringList grupHesapKolonlari(const FaturaGrupSorgusu& s)
{
    QStringList kolonlar;
    for (const QString& k : s.kartHesaplari)
        kolonlar << QStringLiteral("K.") + k;
    for (const QString& k : s.kdvHesaplari)
        kolonlar << QStringLiteral("V.") + k;
    return kolonlar;
}

// The SELECT of one kind's group rows, without their order. `anahtarIfadesi`
// shapes the key column (%1 stands for the key), `ek` adds columns after the
// accounts.
QString grupSecimi(const FaturaGrupSorgusu& s, const QString& kosul, bool parca, const QString& anahtarIfadesi,
                   const QString& ek)
{
    const QString anahtar = QStringLiteral("D.") + (parca ? s.parcaAnahtari : s.iscilikAnahtari);
    // Parts join their stock card. Labour joins the FRT card with the highest MODEL_KODU for its
    // code, so each labour line joins the cards of one model only.
    const QString kart =
        parca ? QStringLiteral("LEFT JOIN STOK K ON K.%1=D.%2 ").arg(s.parcaKartKolonu, s.parcaAnahtari)
              : QStringLiteral("LEFT JOIN FRT K ON K.FRT_KODU=%1 AND K.MODEL_KODU="
                               "(SELECT MAX(F2.MODEL_KODU) FROM FRT F2 WHERE F2.FRT_KODU=%1) ")
                    .arg(anahtar);
    // The kind's letter is part of the text, not a bound value, so that the
    // server's plan depends on the document number alone.
    QString turKosulu;
    if (!s.turKolonu.isEmpty())
        turKosulu = QStringLiteral(" AND D.%1='%2'").arg(s.turKolonu, parca ? QStringLiteral("P") : QStringLiteral("I"));
    // The leading columns follow the enum's order so gruplariOku can read them by position; VAT
    // accounts come from MUHKDVAYR, matched on the card's MUH_KDV_A and the line's rate.
    return QStringLiteral("SELECT D.%1 AS BELGE, %2 AS ANAHTAR, D.%3 AS KOD, D.KDV AS KDV, D.GER_TUT, %4 AS ISK_TUT, %5%6 "
                          "FROM %7 D ")
               .arg(s.belgeKolonu, anahtarIfadesi.arg(anahtar), s.kodKolonu, s.iskIfadesi,
                    grupHesapKolonlari(s).join(QStringLiteral(", ")), ek, s.satirTablosu) +
           kart +
           QStringLiteral("LEFT JOIN MUHKDVAYR V ON V.MUHKDV_KOD=K.MUH_KDV_A AND V.KDV=D.KDV WHERE %1%2")
               .arg(kosul, turKosulu);
}

// A line's real amount, discount and gross; with `kurus` as the invoice
// shows them, to the kuruş.
struct SatirTutarlari {
    MuhTutar ger, isk, tam;
};
SatirTutarlari satirTutarlari(double ger, double isk, bool kurus)
{
    // Without kuruş counting, the gross is simply net plus discount, unrounded.
    if (!kurus)
        return {MuhTutar::fromDouble(ger), MuhTutar::fromDouble(isk),
                MuhTutar::fromDouble(ger) + MuhTutar::fromDouble(isk)};
    // Net and gross are rounded separately and the discount is their difference, so ger plus isk
    // always equals tam exactly after rounding.
    const MuhTutar g = MuhTutar::fromDouble(RoundHalfUp2(ger));
    const MuhTutar t = MuhTutar::fromDouble(RoundHalfUp2(ger + isk));
    return {g, t - g, t};
}

// Reads group rows sorted by document, key and rate (a group is a run of
// them) into out[0], or with a kind column (0 parts, 1 labour) into out[kind].
// `tamKisim`: the VAT is computed at the rate's whole part; `kurus`: the
// lines count to the kuruş (satirTutarlari).
void gruplariOku(Query& q, int hesapSayisi, int turKolonu, bool tamKisim, bool kurus,
                 QMap<double, QList<FaturaGrubu>>* out)
{
    double belge = 0;
    QString sonAnahtar;
    qint64 sonKdv = 0;
    int sonTur = 0;
    bool ilk = true;
    // Rows must arrive sorted so that each group's rows are adjacent; a key that reappears later
    // starts a second group.
    while (q.next()) {
        const int tur = turKolonu < 0 ? 0 : int(HucreSayisi(q, turKolonu));
        const double no = HucreSayisi(q, Belge);
        const QString a = HucreMetni(q, Anahtar);
        const double oran = HucreSayisi(q, Kdv);
        // Rates are compared on a millionth scale so float noise does not split a group: 18 and
        // 18.0000001 both give 18000000.
        const qint64 kdvAnahtari = std::llround(oran * 1e6);
        // Grouping uses the full rate while the VAT uses the truncated one, so 8.5 and 8 stay
        // separate groups, both taxed at 8.
        const double kdv = tamKisim ? std::trunc(oran) : oran;
        QList<FaturaGrubu>& liste = out[tur][no];
        if (ilk || tur != sonTur || no != belge || a != sonAnahtar || kdvAnahtari != sonKdv) {
            FaturaGrubu g;
            g.kdv = kdv;
            g.hesap = QStringList(hesapSayisi, QString());
            liste << g;
            ilk = false;
            sonTur = tur;
            belge = no;
            sonAnahtar = a;
            sonKdv = kdvAnahtari;
        }
        FaturaGrubu& x = liste.last();
        // Faults name the group's smallest code.
        const QString kod = HucreMetni(q, Kod);
        if (!kod.isEmpty() && (x.kod.isEmpty() || kod < x.kod))
            x.kod = kod;
        const SatirTutarlari t = satirTutarlari(HucreSayisi(q, GerTut), HucreSayisi(q, IskTut), kurus);
        // VAT is converted per line and then summed, so the group's VAT is the total of each
        // line's own VAT, not VAT on the summed net.
        x.TUT_KDV += MuhTutar::fromDouble(t.ger.toDouble() * kdv * 0.01);
        x.TUT_GER += t.ger;
        x.TUT_ISK += t.isk;
        x.TUT_TAM += t.tam;
        // Each account keeps the smallest non-empty trimmed value among the group's rows, so a
        // line lacking a card account does not blank it.
        for (int i = 0; i < hesapSayisi; ++i) {
            const QString deger = HucreMetni(q, Hesaplar + i).trimmed();
            QString& hedef = x.hesap[i];
            if (!deger.isEmpty() && (hedef.isEmpty() || deger < hedef))
                hedef = deger;
        }
    }
}

} // namespace

QMap<double, QList<FaturaGrubu>> FaturaGruplari(const Db& db, const FaturaGrupSorgusu& s, const QString& kosul,
                                                const QVariantMap& binds, bool parca)
{
    // A table without a kind column has no parts lines, so parts come back empty without a query.
    if (s.turKolonu.isEmpty() && parca)
        return {};
    const QString anahtar = QStringLiteral("D.") + (parca ? s.parcaAnahtari : s.iscilikAnahtari);
    // Sorting by document, key and rate makes each group a run; the sequence column keeps the
    // lines inside a run in order.
    Query q(db, grupSecimi(s, kosul, parca, QStringLiteral("%1"), {}) +
                    QStringLiteral(" ORDER BY D.%1, %2, D.KDV, D.%3").arg(s.belgeKolonu, anahtar, s.siraKolonu));
    q.bindAll(binds).exec();
    QMap<double, QList<FaturaGrubu>> out;
    gruplariOku(q, int(s.kartHesaplari.size() + s.kdvHesaplari.size()), -1, s.kdvTamKismi, s.satirKurusu, &out);
    return out;
}

QList<FaturaGrubu> FaturaGruplari(const Db& db, const FaturaGrupSorgusu& s, double no, bool parca)
{
    // A number with no rows yields an empty list through value().
    return FaturaGruplari(db, s, QStringLiteral("D.%1=:N").arg(s.belgeKolonu), {{QStringLiteral("N"), no}}, parca)
        .value(no);
}

FaturaGrupOkumasi::FaturaGrupOkumasi(const Db& db, const FaturaGrupSorgusu& s, double no)
    : m_no(no), m_hesapSayisi(int(s.kartHesaplari.size() + s.kdvHesaplari.size())), m_kdvTamKismi(s.kdvTamKismi),
      m_satirKurusu(s.satirKurusu)
{
    // Without a kind column only labour exists, so it is read at once and m_sorgu stays empty,
    // which oku checks.
    if (s.turKolonu.isEmpty()) {
        m_yalnizIscilik = FaturaGruplari(db, s, no, false);
        return;
    }
    // Both kinds in one statement: the key as text for the runs, each kind's
    // own key kept for the order it sorts by alone. The text is made once
    // per kind of invoice: it runs on every posting.
    const QChar ayrac(0x1f);
    // The cache key joins every field that shapes the text, using unit and record separator
    // characters so neighbouring values cannot run together. kdvTamKismi and satirKurusu are left
    // out because they affect the reading, not the SQL.
    const QString kimlik = QStringList{s.satirTablosu, s.belgeKolonu, s.turKolonu, s.parcaAnahtari,
                                       s.parcaKartKolonu, s.iscilikAnahtari, s.kodKolonu, s.siraKolonu,
                                       s.kartHesaplari.join(ayrac), s.kdvHesaplari.join(ayrac), s.iskIfadesi}
                               .join(QChar(0x1e));
    thread_local QHash<QString, QString> metinler;
    auto it = metinler.constFind(kimlik);
    if (it == metinler.constEnd()) {
        const QString kosul = QStringLiteral("D.%1=:N").arg(s.belgeKolonu);
        // Both halves cast the key to text so the union's ANAHTAR column has one type. PSIRA and
        // ISIRA keep the native keys, so for a numeric key 9 still sorts before 10, as in the
        // single-kind query.
        const QString anahtar = QStringLiteral("CAST(%1 AS VARCHAR(60))");
        const QString parca = grupSecimi(s, kosul, true, anahtar,
                                         QStringLiteral(", 0 AS GRUP, D.%1 AS PSIRA, NULL AS ISIRA, D.%2 AS SIRA")
                                             .arg(s.parcaAnahtari, s.siraKolonu));
        const QString iscilik = grupSecimi(s, kosul, false, anahtar,
                                           QStringLiteral(", 1 AS GRUP, NULL AS PSIRA, D.%1 AS ISIRA, D.%2 AS SIRA")
                                               .arg(s.iscilikAnahtari, s.siraKolonu));
        // GRUP sorts parts (0) before labour (1), and gruplariOku reads it as the kind.
        it = metinler.insert(kimlik, parca + QStringLiteral(" UNION ALL ") + iscilik +
                                         QStringLiteral(" ORDER BY GRUP, BELGE, PSIRA, ISIRA, KDV, SIRA"));
    }
    // The statement is bound and run here; its rows are read in oku.
    m_sorgu.emplace(db, *it);
    m_sorgu->bind(QStringLiteral("N"), no).execAhead();
}

std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> FaturaGrupOkumasi::oku()
{
    // Labour-only tables were read in the constructor. A second call, after the query has been
    // reset, also lands here and returns two empty lists.
    if (!m_sorgu)
        return {{}, m_yalnizIscilik};
    QMap<double, QList<FaturaGrubu>> out[2];
    // The GRUP column sits right after the accounts, at Hesaplar plus the account count.
    gruplariOku(*m_sorgu, m_hesapSayisi, Hesaplar + m_hesapSayisi, m_kdvTamKismi, m_satirKurusu, out);
    m_sorgu.reset();
    return {out[0].value(m_no), out[1].value(m_no)};
}

std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> FaturaGruplariIkisi(const Db& db, const FaturaGrupSorgusu& s,
                                                                      double no)
{
    // Builds the reading and takes its result straight away: parts first, labour second.
    return FaturaGrupOkumasi(db, s, no).oku();
}

QList<IsEmriGrupTutari> GrupTutarlari(const QList<FaturaGrubu>& parcalar, const QList<FaturaGrubu>& iscilikler,
                                      bool iskontoAyri)
{
    QList<IsEmriGrupTutari> out;
    // Parts groups come first, then labour, with one entry per group in read order.
    for (const QList<FaturaGrubu>* liste : {&parcalar, &iscilikler})
        for (const auto& x : *liste) {
            IsEmriGrupTutari t;
            // Without a separate discount the goods amount is the net. For example, with net 90
            // and discount 10, mal is 90; with iskontoAyri, mal is 100 and isk is 10.
            if (!iskontoAyri)
                t.mal = x.TUT_GER;
            else if (x.TUT_TAM.isPositive()) {
                // A non-positive gross leaves mal at its default, and a non-positive discount
                // leaves isk at its default.
                t.mal = x.TUT_TAM;
                if (x.TUT_ISK.isPositive())
                    t.isk = x.TUT_ISK;
            }
            // VAT is the group's summed VAT in every case.
            t.kdv = x.TUT_KDV;
            out << t;
        }
    return out;
}

} // namespace tornaly::accounting
