/*
 * Builds the printed receipts and voucher slips of current-account movements as report models.
 * CariMakbuzRaporu turns one voucher line and its account's CARI row into a single in-memory
 * record, with fields named by MakbuzAlanlari, and lays it out in one detail band. DizaynliMakbuz
 * passes that same record, wrapped by MakbuzVeriHatti as the "Makbuz" pipeline, to a stored
 * template and falls back to the built-in layout. CariHrkFisRaporu builds a whole voucher's SQL
 * and header texts for FisMakbuzRaporu, which groups the query rows by CARI_KOD and closes each
 * group with the absolute net of debit minus credit, in figures and in words.
 * RegisterMakbuzSablonu registers the designer's default layout and a sample row.
 */
#include "util/Utf8.h"
#include "accounts/vouchers/CariHrkYazdir.h"

#include "accounts/ledger/CariHrkTurleri.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "words/AmountWords.h"

#include <cmath>

namespace tornaly::accounts {

using namespace report;

namespace {
using text::S;

// Caption at x, value from the row beside it.
void satir(Band& b, double x, double y, double capW, double valW, const QString& caption, const QString& field,
           const QString& format = {})
{
    // Both elements are 5 mm tall, and the value starts at x + capW. The value element takes the
    // data field's own name as its element name, so one caption width lines up a whole column of
    // values.
    b.add(Label(x, y, capW, 5, caption));
    b.add(Named(Field(x + capW, y, valW, 5, field, format), field));
}

// The company name is bold 11 pt on a 6 mm line. Each non-blank line among ADI, ADR1–ADR3 and TLF
// follows at 4.5 mm steps, and blank lines leave no gap: with ADR2 blank, TLF starts at 6 + 3 ×
// 4.5 = 19.5 mm. ILI and FAX are read but never printed here.
void firmaBasligi(Band& b, const FirmaBasligi& f, double genislik)
{
    b.add(Bold(Sized(Named(Label(0, 0, genislik, 6, f.EADI), S("FirmaAdi")), 11)));
    double y = 6;
    for (const QString& s : {f.ADI, f.ADR1, f.ADR2, f.ADR3, f.TLF}) {
        if (s.trimmed().isEmpty())
            continue;
        b.add(Label(0, y, genislik, 4.5, s));
        y += 4.5;
    }
}

// The separator is always added, so an empty district and an empty province still print " / ".
QString adresSatiri(const QString& semt, const QString& il)
{
    return semt + S(" / ") + il;
}
} // namespace

// Only the first FIRKIM row is read. With no row, every field stays empty, and firmaBasligi still
// adds the empty name line.
FirmaBasligi FirmaBasligiOku(const Db& db)
{
    FirmaBasligi f;
    Query q(db, S("SELECT EADI, ADI, ADR1, ADR2, ADR3, TLF, ILI, FAX FROM FIRKIM"));
    q.exec();
    if (q.next())
        f = {q.str(S("EADI")), q.str(S("ADI")), q.str(S("ADR1")), q.str(S("ADR2")),
             q.str(S("ADR3")), q.str(S("TLF")), q.str(S("ILI")), q.str(S("FAX"))};
    return f;
}

// Only type "N" gets a title. A positive credit selects the collection title and zero or less
// selects the payment title: tip "N" with alacak 250 gives the collection receipt, and any other
// tip gives an empty string.
QString CariHrkFisBasligi(const QString& tip, double alacak)
{
    if (tip != QLatin1String("N"))
        return {};
    return alacak > 0 ? S(" T A H S İ L A T    M A K B U Z U") : S(" T E D İ Y E    M A K B U Z U");
}

report::Report CariMakbuzRaporu(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis, int satirNo)
{
    const CariHrkFisSatiri& s = fis.satirlar.at(satirNo);
    const double borc = s.BORC.toDouble(), alacak = s.ALACAK.toDouble();
    // The printed amount is the larger side of the line. BORC 0 with ALACAK 500 prints 500, and on
    // a tie the credit is taken.
    const double tutar = alacak >= borc ? alacak : borc;
    const QString yazi = S("Yalnız ") + AmountToWords(db, ctx, ctx.YerelPara, tutar);

    QString firmaAdi, adres2, semt, il, tel1, tel2;
    // The account's details come from its CARI row by the line's own CARI_KOD. With no match they
    // all stay empty, so the address prints only its separators.
    Query q(db, S("SELECT FIRMA_ADI, ADRES_2, SEMT, ILI, TEL1, TEL2 FROM CARI WHERE CARI_KOD=:K"));
    q.bind(S("K"), s.CARI_KOD).exec();
    if (q.next()) {
        firmaAdi = q.str(S("FIRMA_ADI"));
        adres2 = q.str(S("ADRES_2"));
        semt = q.str(S("SEMT"));
        il = q.str(S("ILI"));
        tel1 = q.str(S("TEL1"));
        tel2 = q.str(S("TEL2"));
    }
    // These are 13 field names, and deger below lists its values in the same order: the tenth
    // name, NAKIT, gets the words-and-figures text, and the twelfth, TUTAR, gets the bare number.
    const QStringList& alanlar = MakbuzAlanlari();
    // The receipt's kind follows the voucher header, but kinds 1 and 2 (second-hand
    // vehicle documents) print no kind of their own.
    const QChar tur = fis.TIP.isEmpty() ? QLatin1Char('N') : fis.TIP.at(0);
    // An empty voucher type counts as "N". The caption's credit test uses the voucher's ALACAK,
    // not this line's, so on a mixed voucher every line's receipt carries the same caption.
    const QVector<QVariant> deger = {
        tur == QLatin1Char('1') || tur == QLatin1Char('2')
            ? QString()
            : CariHrkTurBasligi(CariHrkEkrani::FisBasligi, tur, {}, fis.ALACAK > 0),
        fis.TARIH,
        fis.BELGE_NO,
        fis.FIS_NO,
        s.ACIKLAMA,
        s.CARI_KOD,
        firmaAdi,
        adres2 + S("  ") + adresSatiri(semt, il),
        tel1 + S("  ") + tel2,
        yazi + S("  ") + FormatMoney(tutar, MoneyDisplayFormat()) + S(" ") + ctx.YerelPara,
        fis.CARI_NO,
        tutar,
        yazi};

    Report r;
    r.name = S("MAKBUZ");
    r.title = S("Makbuz");
    r.font.pointSize = 10;
    r.source = RecordsSource(alanlar, {deger});
    // Printable width in mm: the page width less the left and right margins. All positions below
    // scale with it; for example, on a 210 mm page with 10 mm margins, w is 190 and the right-hand
    // column starts at 114.
    const double w = r.page.sizeMm.width() - r.page.marginsMm.left() - r.page.marginsMm.right();
    Band& d = r.detail;
    // There is one record, so the whole receipt is one 120 mm detail band rather than a page
    // header.
    d.height = 120;
    firmaBasligi(d, FirmaBasligiOku(db), w * 0.6);
    d.add(PrintDateEl(w * 0.6, 0, w * 0.4, 5));
    d.add(Bold(Sized(Named(Field(w * 0.6, 8, w * 0.4, 7, S("MAKBUZ_TIP"), {}, Qt::AlignRight | Qt::AlignVCenter),
                           S("MAKBUZ_TIP")),
                     12)));
    d.add(Label(w * 0.6, 16, 20, 5, S("Tarih :")));
    d.add(Named(Field(w * 0.6 + 20, 16, w * 0.4 - 20, 5, S("TARIH"), S("dd.MM.yyyy")), S("TARIH")));
    // The field rows start at 36 mm, below the company block and date, and step 7 mm apart; the
    // column beside the receipt number starts at 95 mm.
    const double y0 = 36;
    satir(d, 0, y0, 30, 60, S("Makbuz No  : "), S("BELGE_NO"));
    satir(d, 95, y0, 28, 50, S("Muh. Ref. No:"), S("FIS_NO"), S("#"));
    satir(d, 0, y0 + 7, 30, w - 30, S("Açıklama     :"), S("ACIKLAMA"));
    satir(d, 0, y0 + 14, 30, w - 30, S("Cari Kod      :"), S("CARI_KOD"));
    satir(d, 0, y0 + 21, 30, w - 30, S("Cari Adı       :"), S("FIRMA_ADI"));
    satir(d, 0, y0 + 28, 30, w - 30, S("Adres          :"), S("ADRES"));
    satir(d, 0, y0 + 35, 30, w - 30, S("Telefon        :"), S("TELEFON"));
    d.add(HLine(0, y0 + 43, w));
    d.add(Label(0, y0 + 46, 30, 5, S("Nakit          :")));
    d.add(Bold(Named(Field(30, y0 + 46, w - 30, 10, S("NAKIT")), S("NAKIT"))));
    // elements.last() is the NAKIT field just added, so wrapping applies only to that field's 10
    // mm box.
    d.elements.last().wordWrap = true;
    satir(d, 0, y0 + 60, 20, 40, S("İşlem No:"), S("CARI_NO"), S("#"));
    return r;
}

report::Report CariHrkFisRaporu(const SessionContext& ctx, const Db& db, double cariNo, const QString& cariKod)
{
    const auto fis = CariHrkFisOku(db, cariNo);
    // A voucher that cannot be read becomes a default one. Its empty TIP then gives an empty
    // title, and its other header texts come from default values.
    const CariHrkFisi f = fis.value_or(CariHrkFisi{});
    QString sql = S("SELECT CARIHRK.CARI_NO, CARIHRK.CARI_KOD, CARIHRK.SIRANO, CARIHRK.BORC, CARIHRK.ALACAK, "
                    "CARIHRK.ACIKLAMA, CARI.FIRMA_ADI, CARI.ADRES_1, CARI.ADRES_2, CARI.SEMT, CARI.ILI, CARI.TEL1\n"
                    "FROM CARIHRK, CARI\nWHERE (CARIHRK.CARI_NO=:CARI_NO) AND (CARIHRK.CARI_KOD = CARI.CARI_KOD)");
    QVariantMap binds{{S("CARI_NO"), cariNo}};
    // The account filter goes before ORDER BY. Ordering by CARI_KOD keeps each account's lines
    // together for the "Cari" group, which is keyed on that column.
    if (!cariKod.isEmpty()) {
        sql += S(" AND (CARIHRK.CARI_KOD=:KOD)");
        binds.insert(S("KOD"), cariKod);
    }
    sql += S("\nORDER BY CARIHRK.CARI_KOD, CARIHRK.SIRANO");
    // Unlike the receipt, an empty type is passed as a null character here, not as "N".
    const QChar tur = f.TIP.isEmpty() ? QChar() : f.TIP.at(0);
    FisMakbuzBasi bas;
    bas.rapor = S("Cari Hareket Fişi");
    bas.baslik = CariHrkFisBasligi(f.TIP, f.ALACAK);
    bas.fisTuru = CariHrkTurBasligi(CariHrkEkrani::FisBasligi, tur, {}, f.ALACAK > 0);
    bas.tarih = FormatValue(f.TARIH, S("dd.MM.yyyy"));
    bas.referansNo = FormatValue(f.CARI_NO, S("#"));
    bas.muhRefNo = FormatValue(f.FIS_NO, S("#"));
    return FisMakbuzRaporu(ctx, db, bas, sql, binds);
}

report::Report FisMakbuzRaporu(const SessionContext& ctx, const Db& db, const FisMakbuzBasi& bas, const QString& sql,
                               const QVariantMap& binds)
{
    Report r;
    r.name = S("QuickRep1");
    r.title = bas.rapor;
    r.font.pointSize = 9;
    // The rows are fetched by the report's query source with the given binds, so the caller's SQL
    // must return every column the bands below read.
    r.source = QuerySource(db, sql, binds);
    const double w = r.page.sizeMm.width() - r.page.marginsMm.left() - r.page.marginsMm.right();

    Band& ph = r.pageHeader;
    ph.height = 50;
    firmaBasligi(ph, FirmaBasligiOku(db), w * 0.6);
    ph.add(PrintDateEl(w * 0.6, 0, w * 0.4, 5));
    // The title starts at 45% of the width and is right-aligned, so a long spaced-out title can
    // run further left than the info block below it.
    ph.add(Bold(Sized(Named(Label(w * 0.45, 8, w * 0.55, 7, bas.baslik, Qt::AlignRight | Qt::AlignVCenter),
                            S("Baslik")),
                      12)));
    // Each info row has a 28 mm caption and then its text, filling the right 45% of the width on 5
    // mm rows from 18 to 33 mm.
    const auto bilgi = [&](double y, const QString& caption, const QString& text, const QString& ad) {
        ph.add(Label(w * 0.55, y, 28, 5, caption));
        ph.add(Named(Label(w * 0.55 + 28, y, w * 0.45 - 28, 5, text), ad));
    };
    bilgi(18, S("Fiş Türü"), bas.fisTuru, S("FisTuru"));
    bilgi(23, S("Tarih"), bas.tarih, S("Tarih"));
    bilgi(28, S("Referans No"), bas.referansNo, S("ReferansNo"));
    bilgi(33, S("Muh. Ref. No"), bas.muhRefNo, S("MuhRefNo"));

    Group g;
    g.name = S("Cari");
    // A new group header and footer follow each CARI_KOD value, so each account prints its own
    // header and total.
    g.keyField = S("CARI_KOD");
    g.header = Band{BandKind::GroupHeader, S("CariBaslik"), 30};
    satir(g.header, 0, 1, 25, w - 25, S("Cari Kod"), S("CARI_KOD"));
    satir(g.header, 0, 6, 25, w - 25, S("Cari Adı"), S("FIRMA_ADI"));
    g.header.add(Label(0, 11, 25, 5, S("Adres")));
    // The address is computed per row from ADRES_1 and ADRES_2 joined by one space; the district
    // and province go on a second line.
    g.header.add(Named(Expr(25, 11, w - 25, 5, [](const RenderContext& c) {
                           return QVariant(c.str(S("ADRES_1")) + S(" ") + c.str(S("ADRES_2")));
                       }),
                       S("Adres")));
    g.header.add(Named(Expr(25, 16, w - 25, 5, [](const RenderContext& c) {
                           return QVariant(adresSatiri(c.str(S("SEMT")), c.str(S("ILI"))));
                       }),
                       S("Adres2")));
    satir(g.header, 0, 21, 25, w - 25, S("Tel."), S("TEL1"));
    g.header.add(Bold(Label(0, 26, 35, 4.5, S("Tutarı"), Qt::AlignRight | Qt::AlignVCenter)));
    g.header.add(Bold(Label(40, 26, w - 40, 4.5, S("Açıklama"))));

    // FARK totals BORC − ALACAK over one "Cari" group. Lines of debit 300 and credit 500 give
    // −200, and the footer prints 200.
    Aggregate fark;
    fark.name = S("FARK");
    fark.scope = AggScope::Group;
    fark.group = g.name;
    fark.value = [](const RenderContext& c) { return c.num(S("BORC")) - c.num(S("ALACAK")); };
    r.aggregates.append(fark);

    // The footer expression runs at render time. It therefore captures a pointer to ctx, which
    // must outlive the report, and a copy of the Db handle, not references to the parameters.
    const SessionContext* ctxp = &ctx;
    const Db dbc = db;
    g.footer = Band{BandKind::GroupFooter, S("CariToplam"), 22};
    g.footer.add(HLine(0, 1, w));
    g.footer.add(Bold(Named(Expr(0, 2, w, 10, [ctxp, dbc](const RenderContext& c) {
                                // The sign is dropped, so a net debit and a net credit of the same
                                // size print alike.
                                const double t = std::fabs(c.total(S("FARK")));
                                return QVariant(S("Toplam :") + FormatMoney(t, MoneyDisplayFormat()) + S(" Yanlız ") +
                                                AmountToWords(dbc, *ctxp, ctxp->YerelPara, t));
                            }),
                            S("Toplam"))));
    g.footer.elements.last().wordWrap = true;
    g.footer.add(Label(w - 50, 14, 50, 5, S("Teslim Alan"), Qt::AlignCenter));
    r.groups.append(g);

    Band& d = r.detail;
    d.height = 5;
    // Each detail row prints the larger of its debit and credit in money format, the same rule the
    // receipt uses.
    d.add(Named(Expr(0, 0, 35, 5, [](const RenderContext& c) {
                    return QVariant(std::max(c.num(S("BORC")), c.num(S("ALACAK"))));
                }, MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter),
                S("Tutari")));
    d.add(Named(Field(40, 0, w - 40, 5, S("ACIKLAMA")), S("ACIKLAMA")));
    return r;
}

const QStringList& MakbuzAlanlari()
{
    // The list is built once, on first call, and shared by reference by every caller.
    static const QStringList a{S("MAKBUZ_TIP"), S("TARIH"), S("BELGE_NO"), S("FIS_NO"), S("ACIKLAMA"), S("CARI_KOD"),
                               S("FIRMA_ADI"), S("ADRES"), S("TELEFON"), S("NAKIT"), S("CARI_NO"), S("TUTAR"),
                               S("YAZI_ILE")};
    return a;
}

report::PipelineSet MakbuzVeriHatti(const report::Report& makbuz)
{
    report::Pipeline p;
    p.name = S("Makbuz");
    p.fields = MakbuzAlanlari();
    const report::SourcePtr kaynak = makbuz.source;
    // The row callback ignores the master record it is given and always returns the receipt's own
    // source, shared through the pointer copy.
    p.rows = [kaynak](const report::Record*) { return kaynak; };
    return {{p}};
}

void RegisterMakbuzSablonu()
{
    report::TemplateHolder h;
    h.name = SablonMakbuz;
    h.tip = S("F");
    h.title = S("Makbuz Dizayn");
    // The default layout uses fixed millimetre positions up to 190 mm, unlike CariMakbuzRaporu,
    // which scales with the page width.
    h.builtIn = [] {
        Report r;
        r.name = SablonMakbuz;
        r.title = S("Makbuz");
        r.detail.height = 120;
        r.detail.add(Bold(Sized(Field(0, 0, 90, 7, S("MAKBUZ_TIP")), 12)));
        r.detail.add(Label(120, 0, 25, 5, S("Tarih :")));
        r.detail.add(Field(145, 0, 45, 5, S("TARIH"), S("dd.MM.yyyy")));
        r.detail.add(Label(120, 6, 25, 5, S("Makbuz No :")));
        r.detail.add(Field(145, 6, 45, 5, S("BELGE_NO")));
        r.detail.add(Label(0, 14, 25, 5, S("Cari Adı :")));
        r.detail.add(Field(25, 14, 100, 5, S("FIRMA_ADI")));
        r.detail.add(Label(0, 20, 25, 5, S("Açıklama :")));
        r.detail.add(Field(25, 20, 100, 5, S("ACIKLAMA")));
        r.detail.add(Field(0, 28, 150, 5, S("YAZI_ILE")));
        r.detail.add(Bold(Field(150, 28, 40, 5, S("TUTAR"), MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter)));
        r.detail.add(HLine(0, 34, 190));
        return r;
    };
    // The designer's sample: one empty receipt row.
    h.data = [](const Db&, const QString&) {
        Report bos;
        // The sample row has one null value per field name, 13 in all.
        bos.source = RecordsSource(MakbuzAlanlari(), {QVector<QVariant>(MakbuzAlanlari().size())});
        return MakbuzVeriHatti(bos);
    };
    report::RegisterTemplateHolder(h);
}

Report DizaynliMakbuz(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis, int satir)
{
    // The built-in receipt is built first: its source feeds the template's pipeline, and the
    // report itself is the fallback returned by the lambda.
    const Report yerlesik = CariMakbuzRaporu(ctx, db, fis, satir);
    QString neden;
    Report r = report::LoadReportTemplate(db, SablonMakbuz, MakbuzVeriHatti(yerlesik), [&] { return yerlesik; }, &neden);
    // A non-empty reason is only shown as a warning; the report from LoadReportTemplate is
    // returned either way.
    if (!neden.isEmpty())
        ShowWarning(neden);
    return r;
}

} // namespace tornaly::accounts
