#include "aftersales/claims/ClaimSablonu.h"
#include "sql/SqlHelpers.h"

#include <optional>
#include <utility>
#include <vector>

namespace tornaly::aftersales {

namespace {

using namespace tornaly::report;

// The claim's dates whose year, month and day the form prints in boxes.
const std::pair<const char*, const char*> kTarihParcalari[] = {
    {"CL_TAMIRTRH", "CL_TAMIR"}, {"CL_TESLIMTRH", "CL_TESLIM"}, {"CL_YPOOTRH", "CL_YPOO"}};

double sonClaim(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MAX(CL_CLAIMNO) AS N FROM CLAIMM"));
    q.exec();
    return q.next() ? q.num(QStringLiteral("N")) : 0;
}

// The columns a table gives, in its order.
QStringList kolonlar(const Db& db, const char* tablo)
{
    return StatementFields(db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(tablo)));
}

// A source of the rows given, each row's values taken by field name.
Pipeline bellekHatti(const QString& ad, const QStringList& alanlar, const QList<QVariantMap>& satirlar)
{
    QVector<QVector<QVariant>> degerler;
    for (const QVariantMap& satir : satirlar) {
        QVector<QVariant> v;
        for (const QString& alan : alanlar)
            v << satir.value(alan);
        degerler << v;
    }
    Pipeline p;
    p.name = ad;
    p.fields = alanlar;
    p.rows = [alanlar, degerler](const Record*) { return RecordsSource(alanlar, degerler); };
    return p;
}

// The claim with its customer, the year, month and day of its three dates for
// the form's boxes (a date left at the start of the calendar prints empty)
// and its totals; the claim form's VAT is a fixed 18 percent.
QVariantMap claimSatiri(const Db& db, const Claim& c)
{
    QVariantMap m = c.m;
    m.insert(QStringLiteral("CL_CLAIMNO"), c.stored() ? QVariant(c.no()) : QVariant());
    const QVariantMap cari = ClaimCariBilgi(db, c.m.value(QStringLiteral("CL_CARI")).toString());
    for (auto it = cari.cbegin(); it != cari.cend(); ++it)
        m.insert(it.key(), it.value());
    const QDateTime esik(QDate(1902, 9, 26), QTime(0, 0));
    for (const auto& [kolon, ad] : kTarihParcalari) {
        const QDateTime d = Query::toDateTime(c.m.value(QLatin1String(kolon)));
        const bool var = d.isValid() && d > esik;
        const QString a = QLatin1String(ad);
        m.insert(a + QStringLiteral("YIL"), var ? QVariant(d.date().year()) : QVariant());
        m.insert(a + QStringLiteral("AY"), var ? QVariant(d.date().month()) : QVariant());
        m.insert(a + QStringLiteral("GUN"), var ? QVariant(d.date().day()) : QVariant());
    }
    m.insert(QStringLiteral("CL_TPLARA"), c.tplAra());
    const double kdv = ClaimKdv(db, c);
    m.insert(QStringLiteral("CL_TPLKDV"), kdv);
    m.insert(QStringLiteral("CL_TPL"), c.tplAra() + kdv);
    return m;
}

QStringList claimAlanlari(const Db& db)
{
    QStringList alanlar = kolonlar(db, "CLAIMM");
    alanlar << QStringLiteral("FIRMA_ADI") << QStringLiteral("ADRES_1") << QStringLiteral("ADRES_2")
            << QStringLiteral("ILI") << QStringLiteral("TEL1");
    for (const auto& [kolon, ad] : kTarihParcalari)
        for (const char* parca : {"YIL", "AY", "GUN"})
            alanlar << QLatin1String(ad) + QLatin1String(parca);
    return alanlar << QStringLiteral("CL_TPLARA") << QStringLiteral("CL_TPLKDV") << QStringLiteral("CL_TPL");
}

// The rows under the claim's number, as its tables hold them, with what each
// child pipeline adds (names, net prices, amounts, operation codes).
template <class Satir, class Ek>
QList<QVariantMap> satirlar(const std::vector<Satir>& liste, QVariantMap (*kolonlari)(const Satir&), const char* noKolon,
                            const QVariant& no, Ek ek)
{
    QList<QVariantMap> l;
    for (const Satir& r : liste) {
        QVariantMap m = kolonlari(r);
        m.insert(QLatin1String(noKolon), no);
        ek(r, m);
        l << m;
    }
    return l;
}

QStringList musteriAlanlari()
{
    return {QStringLiteral("CARI_KOD"), QStringLiteral("FIRMA_ADI"), QStringLiteral("ADRES_1"), QStringLiteral("ADRES_2"),
            QStringLiteral("TEL1"),     QStringLiteral("SEMT"),      QStringLiteral("ILI")};
}

// The claim's customer as its card holds it: one row, none without a customer.
QList<QVariantMap> musteri(const Db& db, const Claim& c)
{
    const QString kod = c.m.value(QStringLiteral("CL_CARI")).toString().trimmed();
    QVariantMap m = ClaimCariBilgi(db, kod);
    if (m.isEmpty())
        return {};
    m.insert(QStringLiteral("CARI_KOD"), kod);
    return {m};
}

PipelineSet claimHatlari(const Db& db, const Claim* c)
{
    const QVariant no = c && c->stored() ? QVariant(c->no()) : QVariant();
    const Claim bos;
    const Claim& k = c ? *c : bos;
    PipelineSet s;
    s.pipelines << bellekHatti(QStringLiteral("Claim"), claimAlanlari(db),
                               c ? QList<QVariantMap>{claimSatiri(db, *c)} : QList<QVariantMap>{});
    s.pipelines << bellekHatti(QStringLiteral("ClaimHata"), kolonlar(db, "CLAIMD"),
                               satirlar(k.hatalar, &ClaimHataKolonlari, "CD_CLAIMNO", no,
                                        [](const ClaimHata&, QVariantMap&) {}));
    const auto frtAd = [&](const ClaimIscilik& r, QVariantMap& m) {
        m.insert(QStringLiteral("FRT_AD"),
                 SqlLookup(db, QStringLiteral("SELECT MAX(FRT_ADI) FROM FRT WHERE FRT_KODU = :K"), r.CS_ISCILIK));
    };
    const auto stokAdi = [&](const ClaimParca& r, QVariantMap& m) {
        m.insert(QStringLiteral("STOK_ADI_TR"),
                 SqlLookup(db, QStringLiteral("SELECT MAX(STOK_ADI_TR) FROM STOK WHERE STOK_KOD_NO = :K"), r.CS_PARCA));
    };
    const auto net = [](const auto& r, QVariantMap& m) {
        m.insert(QStringLiteral("CS_FIYATNET"), r.fiyatNet());
        m.insert(QStringLiteral("CS_TUTAR"), r.tutar());
    };
    s.pipelines << bellekHatti(
        QStringLiteral("ClaimIscilik"),
        kolonlar(db, "CLAIMDI") << QStringLiteral("FRT_AD") << QStringLiteral("CS_FIYATNET") << QStringLiteral("CS_TUTAR")
                                << QStringLiteral("CS_ISLEMKOD"),
        satirlar(k.iscilik, &ClaimIscilikKolonlari, "CS_CLAIMNO", no, [&](const ClaimIscilik& r, QVariantMap& m) {
            frtAd(r, m);
            net(r, m);
            m.insert(QStringLiteral("CS_ISLEMKOD"), r.islemKod());
        }));
    s.pipelines << bellekHatti(
        QStringLiteral("ClaimParca"),
        kolonlar(db, "CLAIMDP") << QStringLiteral("STOK_ADI_TR") << QStringLiteral("CS_FIYATNET") << QStringLiteral("CS_TUTAR"),
        satirlar(k.parcalar, &ClaimParcaKolonlari, "CS_CLAIMNO", no, [&](const ClaimParca& r, QVariantMap& m) {
            stokAdi(r, m);
            net(r, m);
        }));
    // The names the form's report also reads on their own: the labour
    // operation's, the part's and the customer's.
    s.pipelines << bellekHatti(QStringLiteral("ClaimIscilik1"),
                               {QStringLiteral("CS_CLAIMNO"), QStringLiteral("CS_SIRANO"), QStringLiteral("CS_REFSIRA"),
                                QStringLiteral("CS_ISCILIK"), QStringLiteral("FRT_AD")},
                               satirlar(k.iscilik, &ClaimIscilikKolonlari, "CS_CLAIMNO", no, frtAd));
    s.pipelines << bellekHatti(QStringLiteral("ClaimParca1"),
                               {QStringLiteral("CS_CLAIMNO"), QStringLiteral("CS_SIRANO"), QStringLiteral("CS_REFSIRA"),
                                QStringLiteral("CS_PARCA"), QStringLiteral("STOK_ADI_TR")},
                               satirlar(k.parcalar, &ClaimParcaKolonlari, "CS_CLAIMNO", no, stokAdi));
    s.pipelines << bellekHatti(QStringLiteral("ClaimHata2"), musteriAlanlari(), c ? musteri(db, *c) : QList<QVariantMap>{});
    // The eight claim code lists, each under the name the form's report knows it by.
    const char* const kodListeleri[] = {"KleimTipi", "OnarKod", "NKod", "CKod", "HariciIscilik", "BoyaHata", "GeriDonus", "Uretici"};
    for (int tip = 1; tip <= 8; ++tip)
        s.pipelines.append(QueryPipeline(db, QLatin1String(kodListeleri[tip - 1]),
                                         QStringLiteral("SELECT CC_KOD, CC_AD FROM CLKODTIP WHERE CC_TIP = %1 ORDER BY CC_KOD").arg(tip)));
    return s;
}

// The empty layout the claim form starts with: a header, a detail and a footer band.
Report bosDuzen()
{
    Report r;
    r.name = SablonClaim;
    r.title = QStringLiteral("Garanti Kleym Formu");
    r.page.marginsMm = {6.35, 6.35, 6.35, 6.35};
    r.pageHeader.height = 10;
    r.detail.height = 10;
    r.pageFooter.height = 10;
    return r;
}

} // namespace

PipelineSet ClaimVeriHatlari(const Db& db, const Claim& c)
{
    return claimHatlari(db, &c);
}

PipelineSet ClaimVeriHatlari(const Db& db, double claimNo)
{
    const std::optional<Claim> c = ClaimOku(db, claimNo > 0 ? claimNo : sonClaim(db));
    return claimHatlari(db, c ? &*c : nullptr);
}

void RegisterClaimSablonu()
{
    TemplateHolder h;
    h.name = SablonClaim;
    h.tip = QStringLiteral("T");
    h.title = QStringLiteral("Garanti Kleym Formu");
    h.builtIn = bosDuzen;
    h.data = [](const Db& db, const QString& key) { return ClaimVeriHatlari(db, key.toDouble()); };
    RegisterTemplateHolder(h);
}

} // namespace tornaly::aftersales
