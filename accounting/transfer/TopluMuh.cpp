#include "accounting/transfer/TopluMuh.h"
#include "util/GunSiniri.h"
#include "accounting/transfer/FaturaGruplari.h"
#include "accounting/transfer/HucreOku.h"
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"
#include "guard/IslemReddi.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tornaly::accounting {

namespace {

const QChar Borc = QLatin1Char('B');
const QChar Alacak = QLatin1Char('A');

// The current row of a class's statement read by column name; dates come
// from the stored moment without a date-time on the way (a day's run reads
// thousands of rows).
class Satir {
public:
    explicit Satir(Query& q) : m_q(q) {}
    bool next() { return m_q.next(); }
    QString str(const QString& kolon) const { return HucreMetni(m_q, yer(kolon)); }
    double num(const QString& kolon) const { return HucreSayisi(m_q, yer(kolon)); }
    QDate date(const QString& kolon) const
    {
        const int i = yer(kolon);
        qint32 gun = 0, ms = 0;
        if (m_q.stamp(i, &gun, &ms) != Query::StampKind::None)
            return QDate::fromJulianDay(gun);
        return Query::toDate(m_q.value(i));
    }

private:
    // The column of a name. Names written as literals keep their text in
    // one place for the whole run: their column is kept by that place, and
    // found again without hashing the name on every row.
    int yer(const QString& kolon) const
    {
        if (kolon.data_ptr().isMutable())
            return m_q.indexOf(kolon);
        const QChar* metin = kolon.constData();
        for (const auto& [k, i] : m_yerler)
            if (k == metin)
                return i;
        const int i = m_q.indexOf(kolon);
        m_yerler.emplace_back(metin, i);
        return i;
    }

    Query& m_q;
    mutable std::vector<std::pair<const QChar*, int>> m_yerler;
};

// One amount a document posts, before it joins the class voucher; `etiket`
// is the code a fault line names when the account is missing.
struct BelgeSatiri {
    QString kod;
    MuhTutar tutar;
    QChar taraf;
    QString aciklama;
    QString etiket;
};

// One document of a class: its number, what it posts and what is wrong with it.
struct TopluBelge {
    double no = 0;
    QDate tarih;
    QList<BelgeSatiri> satirlar;
    QStringList hatalar;
    bool disarida = false; // not this voucher's: left out without a fault
    int satirSayisi = 1;   // the rows of the class's table its mark goes on
};

// What every class routine sees of the run.
struct Calisma {
    const SessionContext& ctx;
    const Db& db;
    const TopluMuhSecenekleri& s;
    QSet<QString> plan; // the chart's codes, exact
    bool iskontoAyri = false;
    QString iskDus; // PARAMUH.ISK_DUS as stored
    QString tevkifatA, tevkifatS, otvIndirim;

    bool gecerli(const QString& kod) const { return !kod.trimmed().isEmpty() && plan.contains(kod); }
};

// A document's checks and lines; the class frame does the rest.
class BelgeYazici {
public:
    BelgeYazici(const Calisma& c, TopluBelge& b, QString onek) : m_c(c), m_b(b), m_onek(std::move(onek)) {}
    // The check of one account: an empty code, or one the chart does not
    // hold, adds the fault line and skips the document.
    void kontrol(const QString& kod, const QString& metin)
    {
        if (!m_c.gecerli(kod))
            m_b.hatalar << metin;
    }
    void kontrol(const QString& kod, const QString& etiket, const QString& kapanis)
    {
        if (!m_c.gecerli(kod))
            m_b.hatalar << SayiMetni(m_b.no) + m_onek + etiket + kapanis;
    }
    void gir(const QString& kod, MuhTutar tutar, QChar taraf, const QString& aciklama, const QString& etiket = {})
    {
        if (tutar.isPositive())
            m_b.satirlar << BelgeSatiri{kod, tutar, taraf, aciklama, etiket};
    }
    void gir(const QString& kod, double tutar, QChar taraf, const QString& aciklama, const QString& etiket = {})
    {
        gir(kod, MuhTutar::fromDouble(tutar), taraf, aciklama, etiket);
    }
    const QString& onek() const { return m_onek; }

private:
    const Calisma& m_c;
    TopluBelge& m_b;
    QString m_onek;
};

// Every amount's account is checked too, not only those the class's own
// checks name, and a document whose lines do not balance is skipped: it
// would refuse the whole class voucher.
void sonKontrol(const Calisma& c, TopluBelge& b, const QString& onek)
{
    if (!b.hatalar.isEmpty())
        return;
    MuhTutar borc, alacak;
    for (const BelgeSatiri& s : std::as_const(b.satirlar)) {
        if (!c.gecerli(s.kod)) {
            const QString hata = SayiMetni(b.no) + onek + s.etiket + QStringLiteral(" M.Kodu Eksik ya da Hatalı");
            if (!b.hatalar.contains(hata))
                b.hatalar << hata;
        }
        (s.taraf == Alacak ? alacak : borc) += s.tutar;
    }
    if (b.hatalar.isEmpty() && std::llabs((borc - alacak).millionths()) > FisToleransi)
        b.hatalar << SayiMetni(b.no) + onek + QStringLiteral("Borç-Alacak Tutarı Birbirine Eşit Değil");
}

// --- invoice classes ------------------------------------------------------

struct FaturaSinifi {
    QChar tip;
    QString metin;       // header text after the date
    QString tablo;       // ALIS, SATIS, SERFAT
    QString anahtar;     // its document number
    QString tarihKolonu;
    QString cariKolonu;
    QString turKosulu;   // which invoice types the class takes
    QString basKolonlari; // header columns read besides the common ones
    QString onek;        // fault text after the number
    FaturaGrupSorgusu grup;
    std::function<void(const Calisma&, const Satir&, const QList<FaturaGrubu>&, const QList<FaturaGrubu>&,
                       BelgeYazici&)>
        isle;
};

// The day is [00:00, next 00:00): nothing of its last second drops out.
QString gunKosulu(const QString& tarih, const QString& tur, bool entKod = true)
{
    return QStringLiteral("B.%1>=:basTrh AND B.%1<:sonTrh AND B.FIS_NO IS NULL%2%3")
        .arg(tarih, entKod ? QStringLiteral(" AND COALESCE(B.ENT_KOD,0)=:EK") : QString(),
             tur.isEmpty() ? QString() : QStringLiteral(" AND B.") + tur);
}

QVariantMap gunBaglari(const Calisma& c, bool entKod = true)
{
    QVariantMap b{{QStringLiteral("basTrh"), QDateTime(c.s.gun, QTime(0, 0))},
                  {QStringLiteral("sonTrh"), GunSonuSiniri(c.s.gun)}};
    if (entKod)
        b.insert(QStringLiteral("EK"), c.s.entegreEtmeler ? 1 : 0);
    return b;
}

// The day's unposted documents of a class a run may post: on PostgreSQL
// those it locked, in key order; SQLite's write transaction holds the whole
// database, so there every document the class reads is taken.
class Kilitler {
public:
    static Kilitler hepsi()
    {
        Kilitler k;
        k.m_hepsi = true;
        return k;
    }
    void ekle(double no) { m_anahtarlar.insert(qRound64(no)); }
    bool bos() const { return !m_hepsi && m_anahtarlar.isEmpty(); }
    bool icerir(double no) const { return m_hepsi || m_anahtarlar.contains(qRound64(no)); }

private:
    bool m_hepsi = false;
    QSet<qint64> m_anahtarlar;
};

Kilitler kilitle(const Calisma& c, const QString& tablo, const QString& anahtar, const QString& kosul,
                 const QVariantMap& b)
{
    if (c.db.backend() != Backend::PostgreSQL)
        return Kilitler::hepsi();
    Kilitler kilitli;
    Query k(c.db, QStringLiteral("SELECT B.%1 FROM %2 B WHERE %3 ORDER BY B.%1").arg(anahtar, tablo, kosul) +
                      c.db.dialect().rowLockSuffix());
    k.bindAll(b).exec();
    while (k.next())
        kilitli.ekle(k.value(0).toDouble());
    return kilitli;
}

enum { AlMuh, AlIadeS, AlIsk, AlKdv, AlKdvSIade };
enum { SaMuh, SaIadeA, SaIsk, SaKdv, SaKdvAIade };
enum { IeSat, IeIsk, IeIadeA, IeGrSat, IeGrIsk, IeKdv, IeKdvAIade };

void alisIsle(const Calisma& c, const Satir& q, const QList<FaturaGrubu>& okunanParcalar,
              const QList<FaturaGrubu>& okunanIscilikler, BelgeYazici& y)
{
    const auto [parcalar, iscilikler] =
        AlisGruplariBasligaGore(okunanParcalar, okunanIscilikler, c.iskontoAyri, q.num(QStringLiteral("BRUTTUT")),
                                q.num(QStringLiteral("INR_YUZD")), q.num(QStringLiteral("KDVTUT")));
    const QString cariKod = q.str(QStringLiteral("CARIKOD"));
    const QString firma = q.str(QStringLiteral("FIRMA_ADI"));
    const QString cariMuh = q.str(QStringLiteral("MUH_KOD")).trimmed();
    const QString tip = q.str(QStringLiteral("TIP")).trimmed();
    const bool iade = tip == QLatin1String("A") || tip == QLatin1String("E");
    const double tevkifat = q.num(QStringLiteral("KDVTEV_TUT"));
    y.kontrol(cariMuh, cariKod, QStringLiteral(" M.Kodu Eksik ya da Hatalı"));
    if (tevkifat > 0)
        y.kontrol(c.tevkifatA, SayiMetni(q.num(QStringLiteral("NO"))) +
                                   QStringLiteral(".Nolu Alışta KDV Tev. Muh Kodu Eksik ya da Hatalı"));
    for (const auto* liste : {&parcalar, &iscilikler})
        for (const FaturaGrubu& x : *liste) {
            if (iade)
                y.kontrol(x.hesap[AlIadeS], x.kod, QStringLiteral(" Satış İade M.Kodu Eksik ya da Hatalı"));
            else
                y.kontrol(x.hesap[AlMuh], x.kod, QStringLiteral(" Alış M.Kodu Eksik ya da Hatalı"));
            if (x.TUT_KDV.isPositive())
                y.kontrol(x.hesap[AlKdv], x.kod, QStringLiteral(" Alış KDV M.Kodu Eksik ya da Hatalı"));
        }
    const QString T = SayiMetni(q.num(QStringLiteral("NO"))) + QStringLiteral(" R.Nolu ") +
                      q.str(QStringLiteral("FATIRSNO")) + QStringLiteral(" No.lu Al.Fat, ") + cariKod +
                      QStringLiteral("-") + firma;
    y.gir(cariMuh, q.num(QStringLiteral("NETTUT")), Alacak, cariKod + QStringLiteral("-") + firma + QStringLiteral(" Hesaptan Alış"), cariKod);
    if (tevkifat > 0)
        y.gir(c.tevkifatA, tevkifat, Alacak, T + QStringLiteral(" KDV Tev."), QStringLiteral("KDV Tev."));
    for (const bool parca : {true, false})
        for (const FaturaGrubu& x : parca ? parcalar : iscilikler) {
            const QString G = x.hesap[iade ? AlIadeS : AlMuh];
            if (!c.iskontoAyri) {
                const QString net = T + (parca ? (iade ? QStringLiteral(", Stok Hrk.-S.İade-") : QStringLiteral(", Stok Hrk."))
                                               : (iade ? QStringLiteral(", İşçilik.-S.İade-") : QStringLiteral(", İşçilik.")));
                if (x.TUT_GER.isPositive())
                    y.gir(G, x.TUT_GER, Borc, net, x.kod);
                else if (!parca)
                    y.gir(G, MuhTutar() - x.TUT_GER, Alacak, net, x.kod);
            } else {
                const QString tam = T + (iade ? QStringLiteral("ın Stok Hrk.-S.İade-") : QStringLiteral("ın Stok Hrk."));
                if (x.TUT_TAM.isPositive()) {
                    y.gir(x.hesap[AlIsk], x.TUT_ISK, Alacak, T + QStringLiteral("ın Stok Hrk.İsk.su"), x.kod);
                    y.gir(G, x.TUT_TAM, Borc, tam, x.kod);
                } else if (!parca) {
                    y.gir(G, MuhTutar() - x.TUT_TAM, Alacak, tam, x.kod);
                }
            }
            y.gir(x.hesap[iade ? AlKdvSIade : AlKdv], x.TUT_KDV, Borc,
                  T + (iade ? QStringLiteral(", KDV -S.İade-") : QStringLiteral(", KDV")), x.kod);
        }
}

// Sales-side amounts brought to the header's figures, which are rounded to
// the kuruş, as the per-document posting does.
QList<IsEmriGrupTutari> satisTutarlari(const Calisma& c, const QList<FaturaGrubu>& parcalar,
                                       const QList<FaturaGrubu>& iscilikler, double mal, double isk, double kdv)
{
    QList<IsEmriGrupTutari> t = GrupTutarlari(parcalar, iscilikler, c.iskontoAyri);
    isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::mal, mal);
    if (c.iskontoAyri)
        isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::isk, isk);
    isEmriYuvarlamaFarkiniDagit(t, &IsEmriGrupTutari::kdv, kdv);
    return t;
}

void satisIsle(const Calisma& c, const Satir& q, const QList<FaturaGrubu>& parcalar,
               const QList<FaturaGrubu>& iscilikler, BelgeYazici& y)
{
    const QString cariKod = q.str(QStringLiteral("CARIKOD"));
    const QString firma = q.str(QStringLiteral("FIRMA_ADI"));
    const QString cariMuh = q.str(QStringLiteral("MUH_KOD")).trimmed();
    const QString fatNo = q.str(QStringLiteral("FATIRSNO"));
    const QString tip = q.str(QStringLiteral("TIP")).trimmed();
    const bool iade = tip == QLatin1String("A") || tip == QLatin1String("E");
    const double tevkifat = q.num(QStringLiteral("KDVTEV_TUT"));
    y.kontrol(cariMuh, cariKod, QStringLiteral(" M.Kodu Eksik ya da Hatalı"));
    if (tevkifat > 0)
        y.kontrol(c.tevkifatS, SayiMetni(q.num(QStringLiteral("NO"))) +
                                   QStringLiteral(".Nolu Satış KDV Tev. Muh Kodu Eksik ya da Hatalı"));
    for (const auto* liste : {&parcalar, &iscilikler})
        for (const FaturaGrubu& x : *liste) {
            if (iade)
                y.kontrol(x.hesap[SaIadeA], x.kod, QStringLiteral(" Alış İade M.Kodu Eksik ya da Hatalı"));
            else
                y.kontrol(x.hesap[SaMuh], x.kod, QStringLiteral(" Satış M.Kodu Eksik ya da Hatalı"));
            if (c.iskontoAyri && (x.TUT_ISK.isPositive() || x.TUT_TAM.isPositive()))
                y.kontrol(x.hesap[SaIsk], x.kod, QStringLiteral(" Satış İsk. M.Kodu Eksik ya da Hatalı"));
            if (x.TUT_KDV.isPositive())
                y.kontrol(x.hesap[SaKdv], x.kod, QStringLiteral(" Satış KDV M.Kodu Eksik ya da Hatalı"));
        }
    const QString T = fatNo + QStringLiteral(" No.lu Sat.Fat., ") + cariKod + QStringLiteral("-") + firma;
    y.gir(cariMuh, q.num(QStringLiteral("NETTUT")), Borc,
          fatNo + QStringLiteral(" Ft.Nolu Satış, ") + cariKod + QStringLiteral("-") + firma, cariKod);
    if (tevkifat > 0)
        y.gir(c.tevkifatS, tevkifat, Borc, T + QStringLiteral(" KDV Tev."), QStringLiteral("KDV Tev."));
    const double brut = q.num(QStringLiteral("BRUTTUT")), indirim = q.num(QStringLiteral("INR_YUZD"));
    const QList<IsEmriGrupTutari> tutarlar =
        satisTutarlari(c, parcalar, iscilikler, c.iskontoAyri ? brut : brut - indirim, indirim,
                       q.num(QStringLiteral("KDVTUT")));
    qsizetype i = 0;
    for (const bool parca : {true, false})
        for (const FaturaGrubu& x : parca ? parcalar : iscilikler) {
            const IsEmriGrupTutari& t = tutarlar[i++];
            const QString G = x.hesap[iade ? SaIadeA : SaMuh];
            const QString net = T + (parca ? (iade ? QStringLiteral(", Stok Hrk.-A.İade-") : QStringLiteral(", Stok Hrk."))
                                           : (iade ? QStringLiteral(", İşçilik.-A.İade-") : QStringLiteral(", İşçilik.")));
            if (!c.iskontoAyri) {
                y.gir(G, t.mal, Alacak, net, x.kod);
            } else {
                y.gir(x.hesap[SaIsk], t.isk, Borc,
                      T + (parca ? QStringLiteral(", Stok İsk.su") : QStringLiteral(", İşçilik İsk.su")), x.kod);
                y.gir(G, t.mal, Alacak,
                      parca ? net : T + (iade ? QStringLiteral(", İşçiliği.-A.İade-") : QStringLiteral(", İşçilik.")),
                      x.kod);
            }
            y.gir(x.hesap[iade ? SaKdvAIade : SaKdv], t.kdv, Alacak,
                  T + (iade ? QStringLiteral(", KDV -A.İade-") : QStringLiteral(", KDV")), x.kod);
        }
}

void isEmriIsle(const Calisma& c, const Satir& q, const QList<FaturaGrubu>& parcalar,
                const QList<FaturaGrubu>& iscilikler, BelgeYazici& y)
{
    const QString cariKod = q.str(QStringLiteral("CARIKOD"));
    const QString firma = q.str(QStringLiteral("FIRMA_ADI"));
    const QString cariMuh = q.str(QStringLiteral("MUH_KOD")).trimmed();
    const bool garanti = q.str(QStringLiteral("TIP")).trimmed() == QLatin1String("G");
    const double tevkifat = q.num(QStringLiteral("KDVTEV_TUT"));
    y.kontrol(cariMuh, cariKod, QStringLiteral(" M.Kodu Eksik ya da Hatalı"));
    if (tevkifat > 0)
        y.kontrol(c.tevkifatS, SayiMetni(q.num(QStringLiteral("NO"))) +
                                   QStringLiteral(".Nolu İ.Fatura KDV Tev. Muh Kodu Eksik ya da Hatalı"));
    const int G = garanti ? IeGrSat : IeSat, D = garanti ? IeGrIsk : IeIsk;
    for (const auto* liste : {&parcalar, &iscilikler})
        for (const FaturaGrubu& x : *liste) {
            y.kontrol(x.hesap[G], x.kod,
                      garanti ? QStringLiteral(" Garanti M.Kodu Eksik ya da Hatalı")
                              : QStringLiteral(" İ.E. M.Kodu Eksik ya da Hatalı"));
            y.kontrol(x.hesap[D], x.kod,
                      garanti ? QStringLiteral(" Garanti İsk. M.Kodu Eksik ya da Hatalı")
                              : QStringLiteral(" İ.E. İsk. M.Kodu Eksik ya da Hatalı"));
            y.kontrol(x.hesap[IeKdv], x.kod, QStringLiteral(" İ.E. KDV M.Kodu Eksik ya da Hatalı"));
        }
    const QString T = q.str(QStringLiteral("FATIRSNO")) + QStringLiteral(" No.lu Sat.Fat., ") + cariKod +
                      QStringLiteral("-") + firma;
    y.gir(cariMuh, q.num(QStringLiteral("NETTUT")), Borc, T, cariKod);
    if (tevkifat > 0)
        y.gir(c.tevkifatS, tevkifat, Borc, T + QStringLiteral(" KDV Tev."), QStringLiteral("KDV Tev."));
    const QList<IsEmriGrupTutari> tutarlar =
        satisTutarlari(c, parcalar, iscilikler,
                       c.iskontoAyri ? q.num(QStringLiteral("BRUTTUT")) : q.num(QStringLiteral("TOPLAM_TUTAR")),
                       q.num(QStringLiteral("INR_YUZD")), q.num(QStringLiteral("KDVTUT")));
    qsizetype i = 0;
    for (const auto* liste : {&parcalar, &iscilikler})
        for (const FaturaGrubu& x : *liste) {
            const IsEmriGrupTutari& t = tutarlar[i++];
            if (c.iskontoAyri)
                y.gir(x.hesap[D], t.isk, Borc, T + QStringLiteral(", Stok İsk.su"), x.kod);
            y.gir(x.hesap[G], t.mal, Alacak, T + QStringLiteral(", Stok Hrk."), x.kod);
            y.gir(x.hesap[IeKdv], t.kdv, Alacak, T + QStringLiteral(", KDV"), x.kod);
        }
}

const FaturaSinifi& faturaSinifi(TopluSinif s)
{
    static const FaturaSinifi alis{QLatin1Char('A'), QStringLiteral(" Tarihli Alışlar"), QStringLiteral("ALIS"),
                                   QStringLiteral("ALIS_NO"), QStringLiteral("FATARIH"), QStringLiteral("CARIKOD"),
                                   QStringLiteral("TIP IN ('F','R','E','A')"),
                                   QStringLiteral("B.TIP, B.FATIRSNO, B.NETTUT, B.KDVTEV_TUT, B.BRUTTUT, "
                                                  "B.INR_YUZD, B.KDVTUT"),
                                   QStringLiteral(".Nolu Alışta "), FaturaGrupSorgusu::Alis(), &alisIsle};
    static const FaturaSinifi satis{QLatin1Char('S'), QStringLiteral(" Tarihli Satışlar"), QStringLiteral("SATIS"),
                                    QStringLiteral("SATIS_NO"), QStringLiteral("FATARIH"), QStringLiteral("CARIKOD"),
                                    QStringLiteral("TIP IN ('F','R','E','A')"),
                                    QStringLiteral("B.TIP, B.FATIRSNO, B.NETTUT, B.KDVTEV_TUT, B.BRUTTUT, "
                                                   "B.INR_YUZD, B.KDVTUT"),
                                    QStringLiteral(".Nolu Satışta "), FaturaGrupSorgusu::Satis(), &satisIsle};
    static const FaturaSinifi isEmri{QLatin1Char('I'), QStringLiteral(" Tarihli İş Emirleri"),
                                     QStringLiteral("SERFAT"), QStringLiteral("SATIS_NO"), QStringLiteral("TARIH"),
                                     QStringLiteral("CARI_KOD"), QString(),
                                     QStringLiteral("B.FAT_TUR AS TIP, B.FAT_NO AS FATIRSNO, B.NET_TUTAR AS NETTUT, "
                                                    "B.KDVTEV_TUT, B.BRUT_TUTAR AS BRUTTUT, B.INDIRIM AS INR_YUZD, "
                                                    "B.TOPLAM_TUTAR, B.KDV_TUTARI AS KDVTUT"),
                                     QStringLiteral(".Nolu İ.E.de "), FaturaGrupSorgusu::IsEmri(), &isEmriIsle};
    switch (s) {
    case TopluSinif::Alis: return alis;
    case TopluSinif::Satis: return satis;
    default: return isEmri;
    }
}

// --- the class frame -------------------------------------------------------

struct Iptal {};
// Some documents could not take the mark: rebuild the class. Each one named
// is left out of the next build with its fault line (`birakilan`); one
// posted by another operation meanwhile drops out of the selection itself.
struct YenidenKur {
    QHash<qint64, QString> birakilan;
    QStringList baskaFiste;
    QString genel; // when no document could be named
};

struct SinifVerisi {
    QChar tip;
    QString metin, tablo, anahtar;
    bool masrafMerkezi = false; // the transfer flag marks the voucher
    QList<TopluBelge> belgeler;
    QChar tur = QLatin1Char('M');
    QString onek = {};         // a fault line's text after the document number
    QString isaretKosulu = {}; // keeps the mark to the document's own rows of `tablo`
};

// Reads the day's unposted invoices of a class, locked in key order.
SinifVerisi faturalariOku(const Calisma& c, const FaturaSinifi& f)
{
    SinifVerisi v{f.tip, f.metin, f.tablo, f.anahtar, c.s.entegreEtmeler, {}};
    v.onek = f.onek;
    const QVariantMap b = gunBaglari(c);
    const QString kosul = gunKosulu(f.tarihKolonu, f.turKosulu);
    const Kilitler kilitli = kilitle(c, f.tablo, f.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    const QString belgeKosulu =
        QStringLiteral("D.%1 IN (SELECT B.%1 FROM %2 B WHERE %3)").arg(f.anahtar, f.tablo, kosul);
    const auto parcalar = FaturaGruplari(c.db, f.grup, belgeKosulu, b, true);
    const auto iscilikler = FaturaGruplari(c.db, f.grup, belgeKosulu, b, false);
    Query sorgu(c.db, QStringLiteral("SELECT B.%1 AS NO, B.%2 AS TARIH, B.%3 AS CARIKOD, %4, C.MUH_KOD, C.FIRMA_ADI "
                                 "FROM %5 B JOIN CARI C ON C.CARI_KOD=B.%3 WHERE %6 ORDER BY B.%2, B.%1")
                      .arg(f.anahtar, f.tarihKolonu, f.cariKolonu, f.basKolonlari, f.tablo, kosul));
    sorgu.bindAll(b).exec();
    Satir q(sorgu);
    while (q.next()) {
        const double no = q.num(QStringLiteral("NO"));
        if (!kilitli.icerir(no))
            continue;
        TopluBelge belge;
        belge.no = no;
        belge.tarih = q.date(QStringLiteral("TARIH"));
        BelgeYazici y(c, belge, f.onek);
        f.isle(c, q, parcalar.value(no), iscilikler.value(no), y);
        sonKontrol(c, belge, f.onek);
        v.belgeler << belge;
    }
    return v;
}

// --- money classes -----------------------------------------------------------

QString cariTipAdi(const QString& tip)
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("D"), QStringLiteral("Dekont")},       {QStringLiteral("E"), QStringLiteral("Senet")},
        {QStringLiteral("G"), QStringLiteral("Gelen Havaleler")}, {QStringLiteral("H"), QStringLiteral("Gönderilen Havaleler")},
        {QStringLiteral("I"), QStringLiteral("İlk Açılış")},   {QStringLiteral("N"), QStringLiteral("Nakit")},
        {QStringLiteral("V"), QStringLiteral("Virman")},       {QStringLiteral("Ç"), QStringLiteral("Çek")}};
    return adlar.value(tip);
}

QString kasaTipAdi(const QString& tip)
{
    static const QHash<QString, QString> adlar{{QStringLiteral("A"), QStringLiteral("Kasa Açılış (Alacak)")},
                                               {QStringLiteral("B"), QStringLiteral("Kasa Virman (Borç)")},
                                               {QStringLiteral("I"), QStringLiteral("Kasa Açılış (Borç)")},
                                               {QStringLiteral("V"), QStringLiteral("Kasa Virman (Alacak)")}};
    return adlar.value(tip);
}

// Transfers between cash boxes (kind P): the box against its counter box.
// A transfer is stored as two rows of one HRKNO, the money coming in (B,
// SIRANO 0) and going out (V, its partner): it is posted once, from its B
// row as the single posting does, and both rows take the mark. Rows of
// other documents that share the number (mirror rows) are not its own.
SinifVerisi kasalariOku(const Calisma& c)
{
    SinifVerisi v{QLatin1Char('P'), QStringLiteral(" Tarihli Kasa Hareketleri"), QStringLiteral("KASAHRKT"),
                  QStringLiteral("HRKNO"), false, {}};
    v.onek = QStringLiteral(".Nolu Kasa Hrk. ");
    v.isaretKosulu = QStringLiteral("REF_TIP='w' AND HRK_TURU IN ('B','V')");
    const QVariantMap b = gunBaglari(c, false);
    const QString kosul =
        gunKosulu(QStringLiteral("TARIH"), QStringLiteral("REF_TIP='w' AND B.HRK_TURU IN ('B','V')"), false);
    const Kilitler kilitli = kilitle(c, v.tablo, v.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    // A box that is gone is kept, so that its fault names it.
    Query sorgu(c.db, QStringLiteral("SELECT B.HRKNO, B.TARIH, B.HRK_TURU, B.TUTAR, B.KASAKOD, B.KARSIKOD, "
                                 "K.MUH_KOD AS MUH1, K2.MUH_KOD AS MUH2 FROM KASAHRKT B "
                                 "LEFT JOIN KASA K ON K.KASAKOD=B.KASAKOD LEFT JOIN KASA K2 ON K2.KASAKOD=B.KARSIKOD "
                                 "WHERE %1 ORDER BY B.TARIH, B.HRKNO, B.SIRANO DESC")
                      .arg(kosul));
    sorgu.bindAll(b).exec();
    Satir q(sorgu);
    while (q.next()) {
        const double no = q.num(QStringLiteral("HRKNO"));
        if (!kilitli.icerir(no))
            continue;
        if (!v.belgeler.isEmpty() && v.belgeler.last().no == no) {
            ++v.belgeler.last().satirSayisi; // the partner row
            continue;
        }
        TopluBelge belge;
        belge.no = no;
        belge.tarih = q.date(QStringLiteral("TARIH"));
        const QString tur = q.str(QStringLiteral("HRK_TURU")).trimmed();
        const QString kasa = q.str(QStringLiteral("KASAKOD")), karsi = q.str(QStringLiteral("KARSIKOD"));
        const QString muh1 = q.str(QStringLiteral("MUH1")).trimmed(), muh2 = q.str(QStringLiteral("MUH2")).trimmed();
        BelgeYazici y(c, belge, v.onek);
        const QString kapanis = QStringLiteral(" Kodlu Kasanın M.Kodu Eksik ya da Hatalı");
        y.kontrol(muh1, kasa, kapanis);
        y.kontrol(muh2, karsi, kapanis);
        const QString metin = SayiMetni(belge.no) + QStringLiteral(" Ref ") + kasaTipAdi(tur);
        const double tutar = q.num(QStringLiteral("TUTAR"));
        const bool borc = tur == QLatin1String("B");
        y.gir(muh1, tutar, borc ? Borc : Alacak, metin, kasa);
        y.gir(muh2, tutar, borc ? Alacak : Borc, metin, karsi);
        sonKontrol(c, belge, y.onek());
        v.belgeler << belge;
    }
    return v;
}

// Current-account movements (kind C): offset movements (TUR M), then cash
// ones that only receive (C) and that only pay (E).
SinifVerisi carileriOku(const Calisma& c, QChar fisTuru)
{
    SinifVerisi v{QLatin1Char('C'), QStringLiteral(" Tarihli Cari Hareketler"), QStringLiteral("CARIHRKM"),
                  QStringLiteral("CARI_NO"), false, {}, fisTuru};
    const bool nakit = fisTuru != QLatin1Char('M');
    const QVariantMap b = gunBaglari(c, false);
    const QString kosul = gunKosulu(QStringLiteral("TARIH"),
                                    nakit ? QStringLiteral("TIP='N'")
                                          : QStringLiteral("TIP IS NOT NULL AND B.TIP NOT IN ('N','O','I')"),
                                    false);
    const Kilitler kilitli = kilitle(c, v.tablo, v.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    // Offset movements name no cash box.
    Query sorgu(c.db, QStringLiteral("SELECT B.CARI_NO, B.TARIH AS BTARIH, B.TIP, H.CARI_KOD, H.ALACAK, H.BORC, H.ACIKLAMA, "
                                 "H.KASAKOD, C.MUH_KOD, C.FIRMA_ADI, %1 AS KASA_MUH FROM CARIHRKM B "
                                 "JOIN CARIHRK H ON H.CARI_NO=B.CARI_NO JOIN CARI C ON C.CARI_KOD=H.CARI_KOD %2"
                                 "WHERE %3 ORDER BY B.TARIH, B.CARI_NO, H.SIRANO")
                      .arg(nakit ? QStringLiteral("K.MUH_KOD") : QStringLiteral("NULL"),
                           nakit ? QStringLiteral("JOIN KASA K ON K.KASAKOD=H.KASAKOD ") : QString(), kosul));
    sorgu.bindAll(b).exec();
    Satir q(sorgu);
    const QString onek = QStringLiteral(".Nolu Cari Harekette ");
    v.onek = onek;
    TopluBelge* belge = nullptr;
    QSet<QString> kasalar;
    while (q.next()) {
        const double no = q.num(QStringLiteral("CARI_NO"));
        if (!kilitli.icerir(no))
            continue;
        if (!belge || belge->no != no) {
            if (belge)
                sonKontrol(c, *belge, onek);
            v.belgeler << TopluBelge{no, q.date(QStringLiteral("BTARIH")), {}, {}, false};
            belge = &v.belgeler.last();
            kasalar.clear();
        }
        BelgeYazici y(c, *belge, onek);
        const QString cariKod = q.str(QStringLiteral("CARI_KOD"));
        const QString cariMuh = q.str(QStringLiteral("MUH_KOD")).trimmed();
        const QString firma = q.str(QStringLiteral("FIRMA_ADI"));
        const QString aciklama = q.str(QStringLiteral("ACIKLAMA")).trimmed();
        const QString metin = SayiMetni(no) + QStringLiteral(" Ref. ") + cariTipAdi(q.str(QStringLiteral("TIP")).trimmed()) +
                              QStringLiteral(" ") + (aciklama.isEmpty() ? firma : aciklama);
        const double alacak = q.num(QStringLiteral("ALACAK")), borc = q.num(QStringLiteral("BORC"));
        if (!nakit) {
            y.kontrol(cariMuh, cariKod, QStringLiteral(" Kodlu Carinin M.Kodu Eksik ya da Hatalı"));
            y.gir(cariMuh, alacak, Alacak, metin, cariKod);
            y.gir(cariMuh, borc, Borc, metin, cariKod);
            continue;
        }
        const QString kasa = q.str(QStringLiteral("KASAKOD"));
        const QString kasaMuh = q.str(QStringLiteral("KASA_MUH")).trimmed();
        if (!kasalar.contains(kasa)) {
            kasalar.insert(kasa);
            y.kontrol(kasaMuh, SayiMetni(no) + QStringLiteral(".Nolu Cari Harekette Kasa M.Kodu Eksik ya da Hatalı"));
        }
        y.kontrol(cariMuh, firma, QStringLiteral(" M.Kodu Eksik ya da Hatalı"));
        // A cash movement goes only into the voucher of its one direction.
        if (fisTuru == QLatin1Char('C') ? borc > 0 : alacak > 0)
            belge->disarida = true;
        if (fisTuru == QLatin1Char('C')) {
            y.gir(cariMuh, alacak, Alacak, metin, firma);
            y.gir(kasaMuh, alacak, Borc, metin, kasa);
        } else {
            y.gir(cariMuh, borc, Borc, metin, firma);
            y.gir(kasaMuh, borc, Alacak, metin, kasa);
        }
    }
    if (belge)
        sonKontrol(c, *belge, onek);
    return v;
}

// --- bank movements -------------------------------------------------------------

// Bank movements (kind B): transfers, card operations, bank-to-bank and other
// bank operations in the offset voucher (M); bank and cash box movements in a
// collection (C) voucher, taking the movements whose rows all go into the
// cash box, and a payment (E) voucher, taking every other one with all its
// rows. Openings and guarantee cheques and notes are never taken.
SinifVerisi bankalariOku(const Calisma& c, QChar fisTuru)
{
    const bool kasa = fisTuru != QLatin1Char('M');
    SinifVerisi v{QLatin1Char('B'),
                  kasa ? QStringLiteral(" Tarihli Banka İşlemleri") : QStringLiteral(" Tarihli Banka Hareketleri"),
                  QStringLiteral("BANKHRK"), QStringLiteral("HRK_NO"), false, {}, fisTuru};
    const QVariantMap b = gunBaglari(c, false);
    const QString kosul = gunKosulu(QStringLiteral("TARIH"),
                                    kasa ? QStringLiteral("TIP='I'")
                                         : QStringLiteral("TIP IN ('G','H','K','V','R','M')"),
                                    false);
    const Kilitler kilitli = kilitle(c, v.tablo, v.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    // Rows whose bank account, current account or cash box is gone are kept,
    // so that the missing code skips their movement rather than a part of it.
    Query sorgu(c.db, QStringLiteral("SELECT B.HRK_NO, B.TARIH AS BTARIH, B.TIP, H.SIRANO, H.ALACAK, H.BORC, H.ACIKLAMA, "
                                 "H.MUH_KARSI, H.KOMISYON, Y.MUH_CHES, Y.MUH_KOMISYON, C.MUH_KOD AS CARI_MUH, "
                                 "K.MUH_KOD AS KASA_MUH FROM BANKHRK B JOIN BANKHRKA H ON H.HRK_NO=B.HRK_NO "
                                 "LEFT JOIN BANKAYR Y ON Y.BANKA_KOD=H.BANKA_KOD AND Y.HESAP_NO=H.HESAP_NO "
                                 "LEFT JOIN CARI C ON C.CARI_KOD=H.CARI_KOD LEFT JOIN KASA K ON K.KASAKOD=H.KASAKOD "
                                 "WHERE %1 ORDER BY B.TARIH, B.HRK_NO, H.SIRANO")
                      .arg(kosul));
    sorgu.bindAll(b).exec();
    Satir q(sorgu);
    const QString onek = QStringLiteral(".Nolu Banka Hrk. ");
    v.onek = onek;
    const QString satirda = QStringLiteral(" No.lu Satırda");
    const QString eksik = QStringLiteral(" M.Kodu Eksik ya da Hatalı");
    TopluBelge* belge = nullptr;
    bool satirli = false; // the movement has a row of this voucher's direction
    const auto bitir = [&] {
        if (!belge)
            return;
        if (kasa && (!satirli || belge->disarida)) {
            // Its faults are named by the voucher that takes it.
            belge->disarida = true;
            belge->hatalar.clear();
            belge->satirlar.clear();
        }
        sonKontrol(c, *belge, onek);
    };
    while (q.next()) {
        const double no = q.num(QStringLiteral("HRK_NO"));
        if (!kilitli.icerir(no))
            continue;
        const QString tip = q.str(QStringLiteral("TIP")).trimmed();
        if (!belge || belge->no != no) {
            bitir();
            v.belgeler << TopluBelge{no, q.date(QStringLiteral("BTARIH")), {}, {}, false};
            belge = &v.belgeler.last();
            satirli = false;
        }
        BelgeYazici y(c, *belge, onek);
        const QString sira = SayiMetni(q.num(QStringLiteral("SIRANO")));
        const QString etiket = sira + satirda;
        const QString aciklama = q.str(QStringLiteral("ACIKLAMA")).trimmed();
        const QString metin = aciklama.isEmpty() ? SayiMetni(no) + QStringLiteral(" No.lu Banka Hrk.") +
                                                       BankaHareketAdi(tip.isEmpty() ? QChar() : tip.at(0)) + QStringLiteral(" ") + sira +
                                                       QStringLiteral(" No.lu Satır")
                                                 : aciklama;
        const QString banka = q.str(QStringLiteral("MUH_CHES")).trimmed();
        const double alacak = q.num(QStringLiteral("ALACAK")), borc = q.num(QStringLiteral("BORC"));
        if (kasa) {
            const QString kasaMuh = q.str(QStringLiteral("KASA_MUH")).trimmed();
            // A movement with rows both ways goes whole into the payment
            // voucher, whose number its one FIS_NO can name.
            const bool tahsilatFisi = fisTuru == QLatin1Char('C');
            if (tahsilatFisi && borc > 0)
                belge->disarida = true;
            const double giren = alacak, cikan = tahsilatFisi ? 0 : borc;
            if ((tahsilatFisi ? giren : cikan) > 0)
                satirli = true;
            if (giren <= 0 && cikan <= 0)
                continue;
            y.kontrol(kasaMuh, etiket, QStringLiteral(" Kasa M.Kodu Eksik ya da Hatalı"));
            y.kontrol(banka, etiket, eksik);
            y.gir(kasaMuh, giren, Borc, metin, etiket + QStringLiteral(" Kasa"));
            y.gir(banka, giren, Alacak, metin, etiket);
            y.gir(kasaMuh, cikan, Alacak, metin, etiket + QStringLiteral(" Kasa"));
            y.gir(banka, cikan, Borc, metin, etiket);
            continue;
        }
        y.kontrol(banka, etiket, eksik);
        if (tip == QLatin1String("G") || tip == QLatin1String("H") || tip == QLatin1String("K")) {
            const QString cari = q.str(QStringLiteral("CARI_MUH")).trimmed();
            y.kontrol(cari, etiket, QStringLiteral(" Carinin M.Kodu Eksik ya da Hatalı"));
            // G takes the debit, H the credit; a card row posts its debit and
            // its credit (a refund) both, so that no amount of it is lost.
            const bool kart = tip == QLatin1String("K");
            if (tip == QLatin1String("G") || kart) {
                y.gir(banka, borc, Borc, metin, etiket);
                y.gir(cari, borc, Alacak, metin, etiket + QStringLiteral(" Carinin"));
            }
            if (tip == QLatin1String("H") || kart) {
                y.gir(banka, alacak, Alacak, metin, etiket);
                y.gir(cari, alacak, Borc, metin, etiket + QStringLiteral(" Carinin"));
            }
            continue;
        }
        const double komisyon = q.num(QStringLiteral("KOMISYON"));
        const QString komisyonHsp = q.str(QStringLiteral("MUH_KOMISYON")).trimmed();
        const QString karsi = q.str(QStringLiteral("MUH_KARSI")).trimmed();
        const bool r = tip == QLatin1String("R"), m = tip == QLatin1String("M");
        if (r && komisyon > 0)
            y.kontrol(komisyonHsp, etiket, QStringLiteral(" Komisyon M.Kodu Eksik ya da Hatalı"));
        if (m)
            y.kontrol(karsi, etiket, QStringLiteral(" Bnk.M.Kodu Eksik ya da Hatalı"));
        for (const auto& [tutar, yan, karsiYan] : {std::tuple{alacak, Alacak, Borc}, std::tuple{borc, Borc, Alacak}}) {
            if (tutar <= 0)
                continue;
            if (r && komisyon > 0) {
                // Both shares come from one exact amount so that they add up to the row.
                const MuhTutar tum = MuhTutar::fromDouble(tutar);
                const MuhTutar kom = MuhTutar::fromDouble(tutar * komisyon / 100.0);
                y.gir(komisyonHsp, kom, yan, metin, etiket + QStringLiteral(" Komisyon"));
                y.gir(banka, tum - kom, yan, metin, etiket);
            } else {
                y.gir(banka, tutar, yan, metin, etiket);
                if (m)
                    y.gir(karsi, tutar, karsiYan, metin, etiket + QStringLiteral(" Bnk."));
            }
        }
    }
    bitir();
    return v;
}

// --- cheque and note slips -------------------------------------------------------

// Cheque and note slips (kind E): the offset voucher (M) by each slip's own
// rules, then portfolio cheques and notes collected in cash (C) and own notes
// paid in cash (E). Kinds that move nothing (4/8, 4/9, L/8, L/9, R/2, R/9)
// and kinds without IS_TUR are taken by no pass.
SinifVerisi cekSenetleriOku(const Calisma& c, QChar fisTuru)
{
    SinifVerisi v{QLatin1Char('E'), QStringLiteral(" Tarihli Çek/Senet Hareketleri"), QStringLiteral("CSBORDRO"),
                  QStringLiteral("BORDRONO"), false, {}, fisTuru};
    const QVariantMap b = gunBaglari(c, false);
    QString tur;
    if (fisTuru == QLatin1Char('M'))
        tur = QStringLiteral("BORDRONO IS NOT NULL"
                             " AND NOT ((B.B_TUR='R') AND ((B.IS_TUR='2') OR (B.IS_TUR='9')))"
                             " AND NOT ((B.B_TUR='L') AND ((B.IS_TUR='8') OR (B.IS_TUR='9')))"
                             " AND NOT ((B.B_TUR='4') AND ((B.IS_TUR='8') OR (B.IS_TUR='9')))"
                             " AND NOT ((B.B_TUR='4') AND ((B.IS_TUR='1')))"
                             " AND NOT ((B.B_TUR='L') AND ((B.IS_TUR='1')))"
                             " AND NOT ((B.B_TUR='R') AND ((B.IS_TUR='1')))");
    else if (fisTuru == QLatin1Char('C'))
        tur = QStringLiteral("B_TUR IN ('4','L') AND B.IS_TUR='1'");
    else
        tur = QStringLiteral("B_TUR='R' AND B.IS_TUR='1'");
    const QString kosul = gunKosulu(QStringLiteral("BORDROTRH"), tur, false);
    const Kilitler kilitli = kilitle(c, v.tablo, v.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    const QString onek = QStringLiteral(".Nolu Ç/S Hrk. ");
    v.onek = onek;
    for (const CekSenBordrosu& bordro : CekSenBordrolariOku(c.db, kosul, b, fisTuru)) {
        const double no = bordro.no;
        if (!kilitli.icerir(no))
            continue;
        TopluBelge belge;
        belge.no = no;
        belge.tarih = bordro.tarih;
        BelgeYazici y(c, belge, onek);
        for (const CekSenKontrolu& k : bordro.kontroller)
            y.kontrol(k.kod, k.hata, QString());
        for (const CekSenSatiri& s : bordro.satirlar)
            y.gir(s.kod, s.tutar, s.taraf, s.metin);
        sonKontrol(c, belge, onek);
        v.belgeler << belge;
    }
    return v;
}

// --- vehicle invoices ----------------------------------------------------------

// The day's vehicle purchases or sales (kind L for both): one vehicle each,
// posted to its model's accounts.
SinifVerisi araclariOku(const Calisma& c, bool satis)
{
    SinifVerisi v{QLatin1Char('L'), satis ? QStringLiteral(" Tarihli Araç Satışları") : QStringLiteral(" Tarihli Araç Alışları"),
                  satis ? QStringLiteral("ASATIS") : QStringLiteral("AALIS"),
                  satis ? QStringLiteral("SATIS_NO") : QStringLiteral("ALIS_NO"), false, {}};
    const QVariantMap b = gunBaglari(c, false);
    const QString kosul = gunKosulu(QStringLiteral("FATARIH"), QStringLiteral("TIP IN ('F','R','E','A')"), false);
    const Kilitler kilitli = kilitle(c, v.tablo, v.anahtar, kosul, b);
    if (kilitli.bos())
        return v;
    Query sorgu(c.db, AracFaturaSorgusu(satis, kosul) + QStringLiteral(" ORDER BY B.FATARIH, B.%1").arg(v.anahtar));
    sorgu.bindAll(b).exec();
    const QString onek = satis ? QStringLiteral(".Nolu Satışta ") : QStringLiteral(".Nolu Alışta ");
    v.onek = onek;
    while (sorgu.next()) {
        const AracFaturasi f = AracFaturasiOku(sorgu);
        if (!kilitli.icerir(f.no))
            continue;
        TopluBelge belge;
        belge.no = f.no;
        belge.tarih = f.tarih;
        BelgeYazici y(c, belge, onek);
        const auto kod = [&f](const char* k) { return f.kod.value(QLatin1String(k)); };
        const bool iade = f.iade();
        const QString cariKod = f.cariKod, sase = f.sase;
        const QString sasem = sase + QStringLiteral(" No.lu Şasenin ");
        const MuhTutar net = f.net, kdv = f.kdv, indir = f.indir, otv = f.otv(), isk = f.isk, ger = f.ger(), tam = f.tam();
        const QString T = f.fatNo + (satis ? QStringLiteral(" Ft.nolu Araç Satış") : QStringLiteral(" Ft.nolu Araç Alış"));
        y.kontrol(kod("MUH_KOD"), cariKod, QStringLiteral(" Carinin M.Kodu Eksik ya da Hatalı"));
        if (!satis) {
            y.kontrol(kod("MUH_A"), sasem, QStringLiteral("Alış M.Kodu Eksik ya da Hatalı"));
            y.kontrol(kod("KDV_A"), sasem, QStringLiteral("Alış KDV M.Kodu Eksik ya da Hatalı"));
            if (otv.isPositive())
                y.kontrol(kod("MUH_OTV_A"), sasem, QStringLiteral("Alış ÖTV M.Kodu Eksik ya da Hatalı"));
            if (iade)
                y.kontrol(kod("MUH_IADE_S"), sasem, QStringLiteral("Alış İade M.Kodu Eksik ya da Hatalı"));
            y.gir(kod("MUH_KOD"), net, Alacak, T, cariKod);
            y.gir(kod(iade ? "MUH_IADE_S" : "MUH_A"), ger, Borc,
                  T + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")), sase);
            y.gir(kod("KDV_A"), kdv, Borc, T + QStringLiteral(", KDVsi"), sase);
            y.gir(kod("MUH_OTV_A"), otv, Borc, T + QStringLiteral(",ÖTV"), sase);
        } else {
            y.kontrol(kod("MUH_S"), sasem, QStringLiteral("Satış M.Kodu Eksik ya da Hatalı"));
            y.kontrol(kod("KDV_S"), sasem, QStringLiteral("Satış KDV M.Kodu Eksik ya da Hatalı"));
            if (otv.isPositive())
                y.kontrol(kod("MUH_OTV_S"), sasem, QStringLiteral("Satış ÖTV M.Kodu Eksik ya da Hatalı"));
            if (indir.isPositive())
                y.kontrol(c.otvIndirim, SayiMetni(belge.no) + QStringLiteral(".Nolu Satışta ÖTV İndirim M.Kodu Eksik ya da Hatalı"));
            if (isk.isPositive())
                y.kontrol(kod("MUH_ISK_S"), sasem, QStringLiteral("Satış İsk. M.Kodu Eksik ya da Hatalı"));
            if (iade)
                y.kontrol(kod("MUH_IADE_A"), sasem, QStringLiteral("Alış İade M.Kodu Eksik ya da Hatalı"));
            const QString G = kod(iade ? "MUH_IADE_A" : "MUH_S");
            y.gir(kod("MUH_KOD"), net, Borc, T, cariKod);
            // Only "D" and "H" post the sale itself: any other letter leaves
            // the invoice unbalanced, and it is skipped with its fault line.
            if (c.iskDus == QLatin1String("D"))
                y.gir(G, ger, Alacak, T + (iade ? QStringLiteral(", Araç Hrk.-A.İade-") : QStringLiteral(", Araç Hrk.")), sase);
            else if (c.iskDus == QLatin1String("H") && (isk.isPositive() || tam.isPositive())) {
                y.gir(kod("MUH_ISK_S"), isk, Borc, T + QStringLiteral(", Araç Hrk.İsk.su"), sase);
                y.gir(G, tam, Alacak, T + (iade ? QStringLiteral(", Araç Hrk.-S.İade-") : QStringLiteral(", Araç Hrk.")), sase);
            }
            y.gir(kod("KDV_S"), kdv, Alacak, T + QStringLiteral(", KDVsi"), sase);
            y.gir(kod("MUH_OTV_S"), otv, Alacak, T + QStringLiteral(", ÖTV"), sase);
            y.gir(c.otvIndirim, indir, Borc, T + QStringLiteral(", ÖTV Hurda İndirimi"), QStringLiteral("ÖTV İndirim"));
        }
        sonKontrol(c, belge, onek);
        v.belgeler << belge;
    }
    return v;
}

// The class routines, one voucher each (three for current accounts).
SinifVerisi AlislariMuhlas(const Calisma& c) { return faturalariOku(c, faturaSinifi(TopluSinif::Alis)); }
SinifVerisi SatislariMuhlas(const Calisma& c) { return faturalariOku(c, faturaSinifi(TopluSinif::Satis)); }
SinifVerisi IsEmirleriMuhlas(const Calisma& c) { return faturalariOku(c, faturaSinifi(TopluSinif::IsEmri)); }
SinifVerisi AracAlislariMuhlas(const Calisma& c) { return araclariOku(c, false); }
SinifVerisi AracSatislariMuhlas(const Calisma& c) { return araclariOku(c, true); }
SinifVerisi KasalariMuhlas(const Calisma& c) { return kasalariOku(c); }
SinifVerisi CarileriMuhlas(const Calisma& c, QChar fisTuru) { return carileriOku(c, fisTuru); }
SinifVerisi BankalariMuhlas(const Calisma& c, QChar fisTuru) { return bankalariOku(c, fisTuru); }
SinifVerisi CekSenetleriMuhlas(const Calisma& c, QChar fisTuru) { return cekSenetleriOku(c, fisTuru); }

using SinifOkuyucu = std::function<SinifVerisi(const Calisma&)>;

// Bound key lists of one shape (the last key repeated to fill a list), for
// the statements that go over a class's documents.
constexpr int kListe = 100;
const QString& anahtarListesi()
{
    static const QString liste = [] {
        QString l;
        for (int i = 0; i < kListe; ++i)
            l += (i ? QStringLiteral(",:N") : QStringLiteral(":N")) + QString::number(i);
        return l;
    }();
    return liste;
}

// Runs `sql` (with :N0… for the keys after any other placeholders it has,
// bound by `once`) once per list of keys; calls `satir` for each row it reads
// and returns the rows it changed.
int listelerle(const Db& db, const QString& sql, const QList<double>& anahtarlar,
               const std::function<int(Query&)>& once, const std::function<void(Query&)>& satir = {})
{
    Query q(db, sql);
    int degisen = 0;
    for (qsizetype bas = 0; bas < anahtarlar.size(); bas += kListe) {
        const int ilk = once(q);
        for (int i = 0; i < kListe; ++i)
            q.bindAt(ilk + i, anahtarlar.at(qMin(bas + i, anahtarlar.size() - 1)));
        q.exec();
        if (satir)
            while (q.next())
                satir(q);
        else
            degisen += q.rowsAffected();
    }
    return degisen;
}

// The mark did not reach the rows a class read of its documents: which
// documents, and why. A document another operation posted meanwhile (its
// rows name another voucher) drops out when the class is built again; one
// whose rows changed otherwise is left out with a fault line that says so.
YenidenKur isaretFarki(const Calisma& c, const SinifVerisi& v, const QHash<qint64, int>& beklenen, double fisNo)
{
    struct Sayim {
        int bizim = 0, toplam = 0;
        double baska = 0;
    };
    QHash<qint64, Sayim> sayim;
    QList<double> anahtarlar;
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
        anahtarlar << double(it.key());
    std::sort(anahtarlar.begin(), anahtarlar.end());
    listelerle(
        c.db,
        QStringLiteral("SELECT %1, FIS_NO FROM %2 WHERE %1 IN (%3)%4")
            .arg(v.anahtar, v.tablo, anahtarListesi(),
                 v.isaretKosulu.isEmpty() ? QString() : QStringLiteral(" AND ") + v.isaretKosulu),
        anahtarlar, [](Query&) { return 0; },
        [&](Query& q) {
            Sayim& s = sayim[qRound64(q.value(0).toDouble())];
            ++s.toplam;
            const double f = q.value(1).toDouble();
            if (qRound64(f) == qRound64(fisNo))
                ++s.bizim;
            else if (f > 0)
                s.baska = f;
        });
    YenidenKur y;
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
        const Sayim s = sayim.value(it.key());
        if (s.bizim == it.value() && s.toplam == it.value())
            continue;
        const QString no = SayiMetni(double(it.key())) + v.onek;
        if (s.baska > 0)
            y.baskaFiste << no + QStringLiteral("Bu sırada başka bir işlemle %1 No.lu muhasebe fişine aktarıldı.")
                                     .arg(qRound64(s.baska));
        else
            y.birakilan.insert(it.key(), no + QStringLiteral("Muhasebe fiş numarası belgenin %1 satırından yalnız %2 "
                                                             "satırına yazılabildi; belge bu fişe alınmadı.")
                                                  .arg(it.value())
                                                  .arg(s.bizim));
    }
    if (y.birakilan.isEmpty() && y.baskaFiste.isEmpty())
        y.genel = QLocale().toString(c.s.gun, QLocale::ShortFormat) + v.metin +
                  QStringLiteral(": belgelere muhasebe fiş numarası yazılamadı; fiş kaydedilmedi.");
    return y;
}

void sinifiYaz(const Calisma& c, TopluSinif sinif, const SinifOkuyucu& oku, const TopluMuhIzleyici& iz,
               TopluMuhSonucu& sonuc)
{
    QHash<qint64, QString> birakilan; // documents left out of this class, with their fault line
    for (int deneme = 0;; ++deneme) {
        // "İptal" stops the retries too: the classes before stay posted.
        if (deneme > 0 && iz.iptalMi && iz.iptalMi())
            throw Iptal{};
        TopluSinifSonucu ss;
        ss.sinif = sinif;
        QStringList hatalar;
        try {
            Transaction tx(c.db);
            const SinifVerisi v = oku(c);
            if (v.belgeler.isEmpty())
                return;
            const QChar TipEntegre = v.tip;
            MuhFisOlusturucu o(TopluPolitika(c.s, TipEntegre), TipEntegre, false, 0);
            MuhFisi& fis = o.fis;
            fis.TUR = v.tur;
            fis.ENT_REF_NO = 0;
            fis.TARIH = v.belgeler.first().tarih;
            fis.ACIKLAMA = QLocale().toString(fis.TARIH, QLocale::ShortFormat) + v.metin;
            if (v.masrafMerkezi)
                fis.MASRAFM_KOD = QStringLiteral("1");
            QList<double> yazilan;
            QHash<qint64, int> beklenen; // the rows each written document's mark must reach
            int satirlar = 0;
            const int toplam = int(v.belgeler.size());
            for (int i = 0; i < toplam; ++i) {
                if (iz.iptalMi && iz.iptalMi())
                    throw Iptal{};
                if (iz.ilerleme)
                    iz.ilerleme(sinif, i, toplam);
                const TopluBelge& b = v.belgeler[i];
                if (!b.hatalar.isEmpty()) {
                    hatalar << b.hatalar;
                    continue;
                }
                if (b.disarida)
                    continue;
                if (const auto it = birakilan.constFind(qRound64(b.no)); it != birakilan.constEnd()) {
                    hatalar << *it;
                    continue;
                }
                const double BRefNo = b.no;
                o.setBelge(BRefNo);
                for (const BelgeSatiri& s : b.satirlar) {
                    o.setKaynak((SayiMetni(b.no) + v.onek + s.etiket).trimmed());
                    o.AyrHesapGir(s.kod, s.tutar, s.taraf, s.aciklama);
                }
                yazilan << b.no;
                beklenen.insert(qRound64(b.no), b.satirSayisi);
                satirlar += b.satirSayisi;
            }
            if (iz.ilerleme)
                iz.ilerleme(sinif, toplam, toplam);
            if (fis.satirlar.isEmpty()) {
                sonuc.hatalar << hatalar;
                return;
            }
            const FisKontrolSonucu kontrol = FisTabBeforePost(c.ctx, c.db, fis, o.politika());
            if (kontrol == FisKontrolSonucu::HataliKod) {
                // The class's own checks let a code through that the chart
                // refuses: the report names the lines, nothing is written.
                sonuc.hatalar << hatalar << HataliKodMesaji() + QStringLiteral(":") << HataliKodSatirlari(fis);
                return;
            }
            const bool FisKaydiYap = kontrol == FisKontrolSonucu::Kabul;
            if (!FisKaydiYap) {
                ss.dengesiz = true;
                ss.borc = fis.borc();
                ss.alacak = fis.alacak();
                sonuc.hatalar << hatalar;
                sonuc.siniflar << ss;
                return;
            }
            ss.fisNo = MuhFisYaz(c.ctx, c.db, fis, 0, false);
            // Only the documents' own rows still unposted take the mark, and
            // every one of them must; :FisNosu is the first placeholder, the
            // keys follow in order.
            const auto fisNosu = [&ss](Query& q) {
                q.bindAt(0, ss.fisNo);
                return 1;
            };
            const int isaretlenen = listelerle(
                c.db,
                QStringLiteral("UPDATE %1 SET FIS_NO=:FisNosu WHERE %2 IN (%3)%4 AND FIS_NO IS NULL")
                    .arg(v.tablo, v.anahtar, anahtarListesi(),
                         v.isaretKosulu.isEmpty() ? QString() : QStringLiteral(" AND ") + v.isaretKosulu),
                yazilan, fisNosu);
            if (isaretlenen != satirlar)
                throw isaretFarki(c, v, beklenen, ss.fisNo);
            // The documents' lines and mirror rows carry the number too.
            if (const auto kaynak = KaynakBelgesi(v.tip))
                for (const BelgeIzi& bi : kaynak->izler)
                    listelerle(c.db,
                               QStringLiteral("UPDATE %1 SET FIS_NO=:FisNosu WHERE %2")
                                   .arg(bi.tablo, bi.nerede(QStringLiteral(" IN (%1)").arg(anahtarListesi()))),
                               yazilan, fisNosu);
            if (iz.yazildi)
                iz.yazildi(sinif);
            tx.commit();
            ss.belgeSayisi = int(yazilan.size());
            sonuc.hatalar << hatalar;
            sonuc.siniflar << ss;
            return;
        } catch (const YenidenKur& y) {
            // Rolled back: the class is built again without the documents
            // that changed. If it keeps failing, the class is not written
            // and its report says which documents and why.
            birakilan.insert(y.birakilan);
            if (deneme >= 3 || !y.genel.isEmpty()) {
                sonuc.hatalar << y.baskaFiste;
                for (const QString& h : std::as_const(birakilan))
                    sonuc.hatalar << h;
                if (!y.genel.isEmpty())
                    sonuc.hatalar << y.genel;
                return;
            }
        } catch (const DbError& e) {
            // A lock another workstation held: the class is built again once it is free.
            if (!e.isBusy() || deneme >= 20)
                throw;
        }
    }
}

// SQLite's log commits each class whole without a sync of its own while the
// run lasts; the run's end makes one more commit with the connection back to
// a sync per commit. That commit syncs the log file, and with it every
// class's commit before it, whatever other connections are reading: a
// checkpoint would sync nothing while a reader holds the log.
class KosuSenkronu {
public:
    explicit KosuSenkronu(const Db& db)
        : m_db(db), m_acik(db.backend() == Backend::SQLite && !db.inTransaction() && !db.readOnly() && logda(db))
    {
        if (m_acik)
            m_db.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    ~KosuSenkronu()
    {
        try {
            bitir(true);
        } catch (...) {
            // The connection is broken: it syncs no more commits of its own.
        }
    }
    KosuSenkronu(const KosuSenkronu&) = delete;
    KosuSenkronu& operator=(const KosuSenkronu&) = delete;
    // `yazildi`: a class committed during the run. Throws DbError when the
    // closing commit fails: the run is then not known to be on disk.
    void bitir(bool yazildi)
    {
        if (!m_acik)
            return;
        m_acik = false;
        m_db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        if (!yazildi)
            return;
        // The closing commit rewrites the file's header page with the value
        // it holds (nothing reads or writes this number otherwise), so that
        // the commit writes to the log and syncs it.
        for (int deneme = 1;; ++deneme) {
            try {
                Transaction tx(m_db);
                Query q(m_db, QStringLiteral("PRAGMA user_version"));
                q.exec();
                const qint64 surum = q.next() ? q.value(0).toLongLong() : 0;
                q.finish();
                m_db.exec(QStringLiteral("PRAGMA user_version=%1").arg(surum));
                tx.commit();
                return;
            } catch (const DbError& e) {
                // Another connection wrote between the read and the write.
                if (!e.isBusy() || deneme >= 20)
                    throw;
            }
        }
    }

private:
    // Only the write-ahead log keeps a commit whole without its sync; a
    // file in another journal mode keeps a sync per commit.
    static bool logda(const Db& db)
    {
        Query q(db, QStringLiteral("PRAGMA journal_mode"));
        q.exec();
        return q.next() && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }

    Db m_db;
    bool m_acik;
};

} // namespace

MuhPolitika TopluPolitika(const TopluMuhSecenekleri& s, QChar tip)
{
    MuhPolitika p;
    const bool hepsi = s.birlestir, kdv = s.yalnizKdv;
    p.birlestir = [hepsi, kdv](QChar, bool, const QString& kod) {
        return hepsi || (kdv && (kod.startsWith(QLatin1String("191")) || kod.startsWith(QLatin1String("391"))));
    };
    p.bosKodIsaretle = false;
    p.yilaZorla = false;
    p.kullaniciDamgasi = false;
    p.seviyeYalnizKebirli = true;
    // Only invoices keep their amounts apart; for other classes the option merges as the first.
    p.belgeIcinde = s.faturaBazinda && QStringLiteral("AIS").contains(tip) && !tip.isNull();
    return p;
}

QString TopluSinifAdi(TopluSinif s)
{
    switch (s) {
    case TopluSinif::Alis: return QStringLiteral("Alışlar");
    case TopluSinif::Satis: return QStringLiteral("Satışlar");
    case TopluSinif::AracAlis: return QStringLiteral("Araç Alışları");
    case TopluSinif::AracSatis: return QStringLiteral("Araç Satışları");
    case TopluSinif::IsEmri: return QStringLiteral("İş Emirleri");
    case TopluSinif::Cari: return QStringLiteral("Cari Hareketler");
    case TopluSinif::Banka: return QStringLiteral("Banka Hareketleri");
    case TopluSinif::Kasa: return QStringLiteral("Kasa Hareketler");
    case TopluSinif::CekSenet: return QStringLiteral("Çek Senet Hareketleri");
    }
    return {};
}

QStringList TopluMuhOzeti(const TopluMuhSonucu& sonuc)
{
    QStringList satirlar;
    int fisler = 0, belgeler = 0;
    for (const TopluSinifSonucu& s : sonuc.siniflar) {
        if (s.dengesiz || s.fisNo <= 0) {
            satirlar << TopluSinifAdi(s.sinif) + QStringLiteral(": dengesiz fiş kaydedilmedi.");
            continue;
        }
        ++fisler;
        belgeler += s.belgeSayisi;
        satirlar << TopluSinifAdi(s.sinif) + QStringLiteral(": %1 No.lu fiş, %2 belge.")
                                                  .arg(SayiMetni(s.fisNo))
                                                  .arg(s.belgeSayisi);
    }
    satirlar << QStringLiteral("Toplam: %1 fiş, %2 belge muhasebeleşti; %3 hata satırı.")
                    .arg(fisler)
                    .arg(belgeler)
                    .arg(sonuc.hatalar.size());
    return satirlar;
}

bool TopluSinifHazir(TopluSinif)
{
    return true;
}

TopluMuhSonucu TopluMuhasebelestir(const SessionContext& ctx, const Db& db, const TopluMuhSecenekleri& secenekler,
                                   const TopluMuhIzleyici& izleyici)
{
    TopluMuhSonucu sonuc;
    TopluMuhasebelestir(ctx, db, secenekler, izleyici, sonuc);
    return sonuc;
}

void TopluMuhasebelestir(const SessionContext& ctx, const Db& db, const TopluMuhSecenekleri& secenekler,
                         const TopluMuhIzleyici& izleyici, TopluMuhSonucu& sonuc)
{
    RequireRight(ctx.AktifKullanici.diger10 == QLatin1String("Y"));
    const QDate kilit = MuhasebeKilitTarihi(ctx, db);
    if (kilit.isValid() && secenekler.gun <= kilit) {
        sonuc.kilitli = true;
        return;
    }
    Calisma c{ctx, db, secenekler, {}, false, {}, {}, {}, {}};
    {
        Query q(db, QStringLiteral("SELECT HKOD FROM HSPLAN"));
        q.exec();
        while (q.next())
            c.plan.insert(q.str(QStringLiteral("HKOD")));
    }
    KosuSenkronu senkron(db);
    c.iskDus = MuhParametresi(db, QStringLiteral("PARAMUH"), QStringLiteral("ISK_DUS"));
    c.iskontoAyri = c.iskDus == QLatin1String("H");
    c.otvIndirim = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_OTVIND"));
    c.tevkifatA = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_KDVTEV_A"));
    c.tevkifatS = MuhParametresi(db, QStringLiteral("PARAFAT"), QStringLiteral("MUH_KDVTEV_S"));
    for (const TopluSinif s : {TopluSinif::Alis, TopluSinif::Satis, TopluSinif::AracAlis, TopluSinif::AracSatis,
                               TopluSinif::IsEmri, TopluSinif::Cari, TopluSinif::Banka, TopluSinif::Kasa,
                               TopluSinif::CekSenet}) {
        if (!secenekler.siniflar.contains(s) || !TopluSinifHazir(s))
            continue;
        try {
            switch (s) {
            case TopluSinif::Alis: sinifiYaz(c, s, &AlislariMuhlas, izleyici, sonuc); break;
            case TopluSinif::Satis: sinifiYaz(c, s, &SatislariMuhlas, izleyici, sonuc); break;
            case TopluSinif::AracAlis: sinifiYaz(c, s, &AracAlislariMuhlas, izleyici, sonuc); break;
            case TopluSinif::AracSatis: sinifiYaz(c, s, &AracSatislariMuhlas, izleyici, sonuc); break;
            case TopluSinif::IsEmri: sinifiYaz(c, s, &IsEmirleriMuhlas, izleyici, sonuc); break;
            case TopluSinif::Cari:
                for (const QChar tur : {QLatin1Char('M'), QLatin1Char('C'), QLatin1Char('E')})
                    sinifiYaz(c, s, [tur](const Calisma& x) { return CarileriMuhlas(x, tur); }, izleyici, sonuc);
                break;
            case TopluSinif::Banka:
                for (const QChar tur : {QLatin1Char('M'), QLatin1Char('C'), QLatin1Char('E')})
                    sinifiYaz(c, s, [tur](const Calisma& x) { return BankalariMuhlas(x, tur); }, izleyici, sonuc);
                break;
            case TopluSinif::Kasa: sinifiYaz(c, s, &KasalariMuhlas, izleyici, sonuc); break;
            case TopluSinif::CekSenet:
                for (const QChar tur : {QLatin1Char('M'), QLatin1Char('C'), QLatin1Char('E')})
                    sinifiYaz(c, s, [tur](const Calisma& x) { return CekSenetleriMuhlas(x, tur); }, izleyici, sonuc);
                break;
            default: break;
            }
        } catch (const Iptal&) {
            sonuc.iptal = true;
            senkron.bitir(!sonuc.siniflar.isEmpty());
            return;
        }
    }
    senkron.bitir(!sonuc.siniflar.isEmpty());
}

} // namespace tornaly::accounting
