/*
 * Builds the printed forms of a saved cheque/note slip read through CSBordroOku: a fixed list
 * report with a head block, and the data and built-in layout behind the designed slip.
 * CSBordroVeriHatlari turns one slip into a one-row master source "Bordro" and a detail source
 * "BordroSatir", whose field names csBordroDuzeni places on the page. RegisterCSBordroSablonu
 * hands that layout and data to the template store for the designer. DizaynliCSBordro prints a
 * stored template over the same data, or falls back to the layout wired to the two pipelines. The
 * counterpart lookup and the kind title serve both the list report and the designed slip.
 */
#include "accounts/portfolio/CSBordroYaz.h"

#include "accounts/portfolio/CekSenet.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "report/TemplateStore.h"
#include "services/KurBul.h"
#include "words/AmountWords.h"

namespace tornaly::accounts {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace csYazIc {

// Trims each part and drops the blank ones before joining, so a missing value leaves no stray
// separator; for example {"212", " ", "555"} with " - " gives "212 - 555".
QString bitisik(const QStringList& parcalar, const QString& ayrac)
{
    QStringList dolu;
    for (const QString& t : parcalar)
        if (!t.trimmed().isEmpty())
            dolu << t.trimmed();
    return dolu.join(ayrac);
}

// The slip's counterpart: an account, or a bank (its name only).
struct KarsiTaraf {
    QString ad, adres1, adres2, semt, il, tel1, tel2, tel3;
    QString telefon() const { return bitisik({tel1, tel2, tel3}, QStringLiteral(" - ")); }
};

// An empty B_CARIKOD gives an empty counterpart. The code is looked up in CARI first, and only
// when no account row matches is it taken as a bank code; a bank fills the name alone, so its
// address and phones print empty.
KarsiTaraf karsiTarafOku(const Db& db, const CSBordro& b)
{
    KarsiTaraf k;
    if (b.B_CARIKOD.isEmpty())
        return k;
    Query q(db, S("SELECT FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1, TEL2, TEL3 FROM CARI WHERE CARI_KOD=:K"));
    q.bind(S("K"), b.B_CARIKOD).exec();
    if (q.next()) {
        k.ad = q.str(S("FIRMA_ADI"));
        k.adres1 = q.str(S("ADRES_1"));
        k.adres2 = q.str(S("ADRES_2"));
        k.semt = q.str(S("SEMT"));
        k.il = q.str(S("ILI"));
        k.tel1 = q.str(S("TEL1"));
        k.tel2 = q.str(S("TEL2"));
        k.tel3 = q.str(S("TEL3"));
    } else {
        k.ad = SqlLookup(db, S("SELECT BANKA_ADI FROM BANKA WHERE BANKA_KOD=:K"), b.B_CARIKOD).toString();
    }
    return k;
}

// The slip kind's title, followed by " / " and the operation's title unless IS_TUR is 'Y' or that
// title is empty.
QString turBasligi(const CSBordro& b)
{
    QString tur = CSBordroTuruBasligi(b.B_TUR);
    if (b.IS_TUR != QLatin1Char('Y') && !CSIslemTuruBasligi(b.B_TUR, b.IS_TUR).isEmpty())
        tur += S(" / ") + CSIslemTuruBasligi(b.B_TUR, b.IS_TUR);
    return tur;
}

} // namespace csYazIc
using namespace csYazIc;

// A missing slip throws IslemReddi as a warning. The LEFT JOIN keeps a paper whose CSKART row is
// absent, printing its debtor, bank, place and serial blank.
report::Report CSBordroRaporu(const Db& db, double bordroNo)
{
    const auto b = CSBordroOku(db, bordroNo);
    if (!b)
        throw IslemReddi(S("Bordro bulunamadı."), MsgIcon::Warning);
    const QString tur = turBasligi(*b);

    const KarsiTaraf k = karsiTarafOku(db, *b);
    report::ListReportBuilder r(S("ÇEK/SENET BORDROSU"));
    r.source(report::QuerySource(db,
                                 S("SELECT A.PORTFOYNO, K.BORCLUSU, K.BANKA_ADI, K.KESIDEYER, K.SERI_NO, A.VADETARIH, "
                                   "A.TUTAR FROM CSBORAYR A LEFT JOIN CSKART K ON K.PORTFOYNO=A.PORTFOYNO "
                                   "WHERE A.BORDRONO=:B ORDER BY A.PORTFOYNO"),
                                 {{S("B"), bordroNo}}))
        .subtitle(tur)
        .number(S("PORTFOYNO"), S("Portföy No"), 18)
        .text(S("BORCLUSU"), S("Borçlusu"), 40)
        .text(S("BANKA_ADI"), S("Banka Adı"), 30)
        .text(S("KESIDEYER"), S("Keşide Yeri"), 20)
        .text(S("SERI_NO"), S("Seri No"), 22)
        .date(S("VADETARIH"), S("Vade"))
        .money(S("TUTAR"), S("Tutar"), 26)
        .summary(S("Toplam"));
    report::Report rapor = r.build();
    rapor.name = S("CSBordroRaporu");

    // The head's lines under the title: the slip on the left, its counterpart on the right.
    report::Band& ph = rapor.pageHeader;
    // The head lines start below whatever the builder already put in the page header; the height
    // then grows by 26 to cover five lines spaced 5 apart, each 4.5 high.
    const double y0 = ph.height;
    // Caption 30 wide, then a named value 62 wide; the right column at x 96 sits 4 past the left
    // one's end at 92.
    const auto satir = [&](double x, double y, const QString& baslik, const QString& deger, const QString& ad) {
        ph.add(report::Label(x, y, 30, 4.5, baslik));
        ph.add(report::Named(report::Label(x + 30, y, 62, 4.5, deger), ad));
    };
    satir(0, y0, S("Bordro No :"), QString::number(qRound64(b->BORDRONO)), S("BordroNo"));
    satir(0, y0 + 5, S("Bordro Tarihi :"), b->BORDROTRH.toString(S("dd.MM.yyyy")), S("BordroTarihi"));
    // A null FIS_NO shows empty rather than 0.
    satir(0, y0 + 10, S("Muh.Fiş No :"), b->FIS_NO.isNull() ? QString() : QString::number(b->FIS_NO.toLongLong()),
          S("FisNo"));
    satir(0, y0 + 15, S("Ort.Vade :"), b->ortalamaVade().date().toString(S("dd.MM.yyyy")), S("OrtVade"));
    satir(0, y0 + 20, S("Açıklama :"), b->ACIKLAMA, S("Aciklama"));
    satir(96, y0, S("Kodu :"), b->B_CARIKOD + (b->B_HSPNO.isEmpty() ? QString() : S(" / ") + b->B_HSPNO), S("Kod"));
    satir(96, y0 + 5, S("Adı :"), k.ad, S("Adi"));
    satir(96, y0 + 10, S("Adres :"), (k.adres1 + S(" ") + k.adres2).trimmed(), S("Adres"));
    satir(96, y0 + 15, S("Semt / İl :"), bitisik({k.semt, k.il}, S(" / ")), S("SemtIl"));
    satir(96, y0 + 20, S("Telefon :"), k.telefon(), S("Telefon"));
    ph.height = y0 + 26;
    return rapor;
}

// The order must match the 16 values built for `bas` in CSBordroVeriHatlari, since records are
// matched to names by position.
const QStringList& CSBordroBasAlanlari()
{
    static const QStringList a{S("FIRMA_ADI"), S("BORDRO_TURU"), S("BORDRONO"), S("BORDROTRH"), S("ORTVADE"),
                               S("ACIKLAMA"),  S("FIS_NO"),      S("CARI_KOD"), S("CARI_ADI"),  S("ADRES_1"),
                               S("ADRES_2"),   S("SEMT"),        S("ILI"),      S("TELEFON"),   S("TUTAR_T"),
                               S("YAZI_ILE")};
    return a;
}

// The order must match the 10 values appended to `satirlar` for each paper.
const QStringList& CSBordroSatirAlanlari()
{
    static const QStringList a{S("PORTFOYNO"), S("SERI_NO"),   S("BORCLUSU"), S("BANKA_ADI"),   S("KESIDEYER"),
                               S("VADETARIH"), S("TUTAR"),     S("TUTAR_DOVIZ"), S("DOVIZ_KOD"), S("YAZI_ILE")};
    return a;
}

report::PipelineSet CSBordroVeriHatlari(const SessionContext& ctx, const Db& db, double bordroNo)
{
    // With no number given the latest slip is taken; on an empty CSBORDRO the lookup gives 0, no
    // slip is read, and both sources stay empty while still carrying their field names.
    const double no = bordroNo > 0 ? bordroNo : SqlLookup(db, S("SELECT MAX(BORDRONO) FROM CSBORDRO")).toDouble();
    QVector<QVector<QVariant>> bas, satirlar;
    if (const auto b = no > 0 ? CSBordroOku(db, no) : std::nullopt) {
        const KarsiTaraf k = karsiTarafOku(db, *b);
        const FirmaBasligi firma = FirmaBasligiOku(db);
        // The company name falls back from EADI to ADI and then to the session's FirmaAdi.
        bas << QVector<QVariant>{!firma.EADI.isEmpty() ? firma.EADI : !firma.ADI.isEmpty() ? firma.ADI : ctx.FirmaAdi,
                                 turBasligi(*b),
                                 qRound64(b->BORDRONO),
                                 b->BORDROTRH,
                                 b->ortalamaVade().date(),
                                 b->ACIKLAMA,
                                 b->FIS_NO,
                                 b->B_CARIKOD + (b->B_HSPNO.isEmpty() ? QString() : S(" / ") + b->B_HSPNO),
                                 k.ad,
                                 k.adres1,
                                 k.adres2,
                                 k.semt,
                                 k.il,
                                 k.telefon(),
                                 b->toplam(),
                                 AmountToWords(db, ctx, ctx.YerelPara, b->toplam())};
        Query q(db, S("SELECT A.PORTFOYNO, K.SERI_NO, K.BORCLUSU, K.BANKA_ADI, K.KESIDEYER, A.VADETARIH, A.TUTAR, "
                      "A.TUTAR_DOVIZ, A.DOVIZ_KOD FROM CSBORAYR A LEFT JOIN CSKART K ON K.PORTFOYNO=A.PORTFOYNO "
                      "WHERE A.BORDRONO=:B ORDER BY A.PORTFOYNO"));
        q.bind(S("B"), no).exec();
        while (q.next()) {
            // A paper in the local currency is read in words by its local amount.
            const QString doviz = q.str(S("DOVIZ_KOD")).trimmed();
            const bool yerel = YerelParaMi(ctx, doviz);
            // A local paper with TUTAR 1500 and TUTAR_DOVIZ 0 is spelled as 1500 in the local
            // currency; a paper in USD with TUTAR_DOVIZ 100 is spelled as 100 under its own code.
            const double tutar = yerel && q.num(S("TUTAR_DOVIZ")) == 0.0 ? q.num(S("TUTAR")) : q.num(S("TUTAR_DOVIZ"));
            satirlar << QVector<QVariant>{qRound64(q.num(S("PORTFOYNO"))), q.str(S("SERI_NO")), q.str(S("BORCLUSU")),
                                          q.str(S("BANKA_ADI")), q.str(S("KESIDEYER")), q.date(S("VADETARIH")),
                                          q.num(S("TUTAR")), q.num(S("TUTAR_DOVIZ")), doviz,
                                          AmountToWords(db, ctx, yerel ? ctx.YerelPara : doviz, tutar)};
        }
    }
    const report::SourcePtr basKaynak = report::RecordsSource(CSBordroBasAlanlari(), bas);
    const report::SourcePtr satirKaynak = report::RecordsSource(CSBordroSatirAlanlari(), satirlar);
    // Each factory ignores the master record it is given and returns the same source; the detail
    // rows are not narrowed by the master, which holds since there is only one master row.
    report::Pipeline m{S("Bordro"), CSBordroBasAlanlari(), [basKaynak](const report::Record*) { return basKaynak; }};
    report::Pipeline d{S("BordroSatir"), CSBordroSatirAlanlari(),
                       [satirKaynak](const report::Record*) { return satirKaynak; }};
    return {{m, d}};
}

namespace csYazIc {

// The layout the designer starts from and that prints while no template is
// stored: the head with the total in words, then one row per paper.
report::Report csBordroDuzeni()
{
    using namespace report;
    // The detail band of height 50 holds the whole head, ending with the rule at 44; the papers
    // follow in the one sub-detail.
    Report r;
    r.name = SablonCSBordro;
    r.title = S("Çek/Senet Bordrosu");
    Band& d = r.detail;
    d.height = 50;
    d.add(Bold(Field(0, 0, 110, 6, S("FIRMA_ADI"))));
    d.add(Bold(Sized(Label(110, 0, 80, 7, S("ÇEK/SENET BORDROSU"), Qt::AlignRight | Qt::AlignVCenter), 12)));
    d.add(Field(110, 8, 80, 5, S("BORDRO_TURU"), {}, Qt::AlignRight | Qt::AlignVCenter));
    const auto satir = [&](double x, double y, const char* baslik, const char* alan, const QString& bicim = {}) {
        d.add(Label(x, y, 28, 5, S(baslik)));
        d.add(Field(x + 28, y, 62, 5, S(alan), bicim));
    };
    satir(0, 14, "Bordro No :", "BORDRONO");
    satir(0, 19, "Bordro Tarihi :", "BORDROTRH", S("dd.MM.yyyy"));
    satir(0, 24, "Ort.Vade :", "ORTVADE", S("dd.MM.yyyy"));
    satir(0, 29, "Açıklama :", "ACIKLAMA");
    satir(100, 14, "Cari Kodu :", "CARI_KOD");
    satir(100, 19, "Adı :", "CARI_ADI");
    satir(100, 24, "Adres :", "ADRES_1");
    satir(100, 29, "Telefon :", "TELEFON");
    d.add(Bold(Label(0, 36, 28, 5, S("Toplam :"))));
    d.add(Bold(Field(28, 36, 40, 5, S("TUTAR_T"), MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter)));
    d.add(Label(72, 36, 15, 5, S("Yalnız")));
    d.add(Field(87, 36, 103, 5, S("YAZI_ILE")));
    d.add(HLine(0, 44, 190));

    SubDetail s;
    s.name = S("BordroSatir");
    s.header = Band(BandKind::SubDetail, S("BordroSatirBaslik"), 6);
    s.detail = Band(BandKind::SubDetail, S("BordroSatirDetay"), 10);
    // Each column's caption and field share x, width and alignment, with 2 between columns;
    // numbers are right-aligned.
    struct Kolon { const char* baslik; const char* alan; double x, w; QString bicim; bool sag; };
    for (const Kolon& k : {Kolon{"Portföy No", "PORTFOYNO", 0, 20, "", true}, Kolon{"Seri No", "SERI_NO", 22, 28, "", false},
                           Kolon{"Borçlusu", "BORCLUSU", 52, 50, "", false}, Kolon{"Banka Adı", "BANKA_ADI", 104, 36, "", false},
                           Kolon{"Vade", "VADETARIH", 142, 20, "dd.MM.yyyy", false},
                           Kolon{"Tutar", "TUTAR", 164, 26, MoneyDisplayFormat(), true}}) {
        const Qt::Alignment hiza = (k.sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        s.header.add(Bold(Label(k.x, 0, k.w, 5, S(k.baslik), hiza)));
        s.detail.add(Field(k.x, 0, k.w, 5, S(k.alan), k.bicim, hiza));
    }
    // Every paper gets a second line, 5 below, with its amount in words starting under Seri No.
    s.detail.add(Label(22, 5, 15, 5, S("Yalnız")));
    s.detail.add(Field(37, 5, 153, 5, S("YAZI_ILE")));
    r.subDetails << s;
    return r;
}

} // namespace csYazIc

void RegisterCSBordroSablonu()
{
    // The holder ties the template name to tip "F", the built-in layout and a data factory the
    // designer calls with a key.
    report::TemplateHolder h;
    h.name = SablonCSBordro;
    h.tip = S("F");
    h.title = S("Makbuz Dizayn");
    h.builtIn = csBordroDuzeni;
    // The designer's sample: the latest slip, its words in the local currency
    // the company keeps.
    h.data = [](const Db& db, const QString& key) {
        // The sample does not depend on any user session: only the local currency and the cents
        // flag are set here, so the sample's words use these values whatever the current session
        // holds.
        SessionContext ctx;
        ctx.YerelPara = S("TL");
        ctx.KurusVar = true;
        return CSBordroVeriHatlari(ctx, db, key.toDouble());
    };
    report::RegisterTemplateHolder(h);
}

// The data is built once and serves both the stored template and the fallback.
report::Report DizaynliCSBordro(const SessionContext& ctx, const Db& db, double bordroNo, QString* note)
{
    const report::PipelineSet veri = CSBordroVeriHatlari(ctx, db, bordroNo);
    return report::LoadReportTemplate(
        db, SablonCSBordro, veri,
        [&] {
            // The fallback relies on CSBordroVeriHatlari returning the master pipeline first and
            // the rows second, and on csBordroDuzeni adding exactly one sub-detail; index 0 and 1
            // would point elsewhere otherwise.
            report::Report r = csBordroDuzeni();
            r.source = veri.pipelines.at(0).rows(nullptr);
            const report::Pipeline satirlar = veri.pipelines.at(1);
            // The rows pipeline is copied into the lambda so the sub-detail can ask for its rows
            // for each master record after this function has returned.
            r.subDetails[0].source = [satirlar](const report::Record& m) { return satirlar.rows(&m); };
            return r;
        },
        note);
}

} // namespace tornaly::accounts
