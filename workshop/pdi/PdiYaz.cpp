/*
 * Builds the printed documents of the PDI screens with the report library: the PDI form from a
 * PDIFORMU row and the final check form from a BelgeFormKaydi. The PDI form places everything in
 * one detail band printed for a single record, laying out the check points by a running y position
 * in millimetres. The final check form feeds its questions as records, and the detail band's
 * expressions decide for each row whether to print a heading or a check point with its two boxes.
 * BelgeBaskiAdlariOku reads the model and staff names that the final check form prints.
 */
#include "workshop/pdi/PdiYaz.h"
#include "workshop/pdi/PdiOrtak.h"
#include "workshop/pdi/PdiFormu.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

using namespace pdiortak;

using namespace tornaly::report;

namespace {

// Prints a caption and, right after it, its value in bold, both 5 mm high; bw is the caption width
// and w the value width.
void pdiSatir(Band& b, double x, double y, const QString& baslik, const QString& deger, double bw = 32, double w = 60)
{
    b.add(Label(x, y, bw, 5, baslik));
    b.add(Bold(Label(x + bw, y, w, 5, deger)));
}

QString isaretKutusu(bool isaretli) { return isaretli ? QStringLiteral("X") : QString(); }

// Name of a staff code from ISCIUSTA; an empty code gives an empty name, and an unknown code
// prints the code itself.
QString kisiAdi(const Db& db, const QString& kod)
{
    if (kod.isEmpty())
        return {};
    const QVariantMap r = ReadRow(db, QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :K"),
                                  {{QStringLiteral("K"), kod}});
    return r.isEmpty() ? kod : Trimmed(r, "ISCI_ADI");
}
} // namespace

report::Report PdiFormuYaz(const QVariantMap& row, const QString& modelAdi, const QString& renkAdi,
                           const QString& teknisyen)
{
    Report r;
    r.name = QStringLiteral("PdiFormuYaz");
    r.title = QStringLiteral("PDI Formu");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 7.5, false, false};
    // A single record with one field, so the detail band, which holds the whole form, is printed
    // once.
    r.source = RecordsSource({"ID"}, {{1}});
    Band& d = r.detail;
    d.height = 277;
    d.add(Sized(Bold(Label(0, 0, 190, 8, QStringLiteral("SATIŞ ÖNCESİ BAKIMI (PDI) FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)),
                12));
    // Header rows sit at y 11, 16 and 21; y then moves to 28 for the EVET/HAYIR headings, and the
    // first section title starts at 33.
    double y = 11;
    pdiSatir(d, 0, y, QStringLiteral("Form No :"), metin(row, "FORMNO"));
    pdiSatir(d, 98, y, QStringLiteral("Tarih :"), rowvals::tarihMetni(row.value(K("TARIH"))));
    pdiSatir(d, 0, y + 5, QStringLiteral("Model :"), modelAdi);
    pdiSatir(d, 98, y + 5, QStringLiteral("Renk :"), renkAdi);
    pdiSatir(d, 0, y + 10, QStringLiteral("Şase No :"), metin(row, "SASI_NO"));
    pdiSatir(d, 98, y + 10, QStringLiteral("Motor No :"), metin(row, "MOTOR_NO"));
    y += 17;
    d.add(Bold(Label(160, y, 15, 5, QStringLiteral("EVET"), Qt::AlignHCenter | Qt::AlignVCenter)));
    d.add(Bold(Label(175, y, 15, 5, QStringLiteral("HAYIR"), Qt::AlignHCenter | Qt::AlignVCenter)));
    y += 5;
    int bolum = -1;
    for (const PdiFormuMaddesi& m : PdiFormuMaddeleri()) {
        // A new section title is printed whenever the section changes. It takes 6 mm: 5 for the
        // text and 1 below its line.
        if (m.bolum != bolum) {
            bolum = m.bolum;
            d.add(Bold(Label(0, y, 190, 5, PdiFormuBolumleri().at(bolum))));
            d.add(HLine(0, y + 5, 190));
            y += 6;
        }
        // A text longer than 105 characters gets 8 mm for two lines, others get 5; each point adds
        // 1 mm of space, so a long point at y 40 moves the next one to 49.
        const double h = m.baslik.size() > 105 ? 8 : 5;
        d.add(Memo(0, y, 158, h, m.baslik, false));
        const QString v = row.value(m.kolon).toString().trimmed();
        // The 8 mm boxes at 163 and 178 sit centred under the 15 mm EVET and HAYIR headings at 160
        // and 175 (centres 167 and 182, against 167.5 and 182.5).
        d.add(Box(163, y + 0.5, 8, 4));
        d.add(Box(178, y + 0.5, 8, 4));
        // E marks the EVET box and H marks the HAYIR box; any other value leaves both boxes empty.
        d.add(Label(163, y + 0.5, 8, 4, isaretKutusu(v == QLatin1String("E")), Qt::AlignCenter));
        d.add(Label(178, y + 0.5, 8, 4, isaretKutusu(v == QLatin1String("H")), Qt::AlignCenter));
        y += h + 1;
    }
    y += 6;
    pdiSatir(d, 0, y, QStringLiteral("PDI Teknisıeni Adı Soyadı :"), teknisyen, 45, 60);
    d.add(Label(120, y, 70, 5, QStringLiteral("İmza :")));
    return r;
}

BelgeBaskiAdlari BelgeBaskiAdlariOku(const Db& db, const QVariantMap& row)
{
    BelgeBaskiAdlari a;
    const QVariantMap m = ReadRow(db, QStringLiteral("SELECT ARC_MODEL_ADI FROM MODEL WHERE ARC_MODEL_KODU = :K"),
                                  {{QStringLiteral("K"), metin(row, "BEL_MODEL")}});
    // Without a model card, the model code itself is printed.
    a.modelAdi = m.isEmpty() ? metin(row, "BEL_MODEL") : Trimmed(m, "ARC_MODEL_ADI");
    a.hazirlayan = kisiAdi(db, metin(row, "BEL_PER_KOD"));
    a.onaylayan = kisiAdi(db, metin(row, "BEL_ONAY_PER"));
    return a;
}

report::Report SonKontrolYaz(const BelgeFormKaydi& b, const BelgeBaskiAdlari& adlar)
{
    Report r;
    r.name = QStringLiteral("SonKontrolYaz");
    r.title = QStringLiteral("SON KONTROL BAKIM FORMU");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 8, false, false};
    QVector<QVector<QVariant>> satirlar;
    // Each question becomes one record, with BASLIK set to 1 for a heading. An empty answer stays
    // null so that neither box is marked; toInt would turn it into 0, which would mark EKSİK.
    for (const BelgeSoru& s : b.sorular)
        satirlar.append({s.BS_SORU_NO, s.BS_SORU_TEXT, s.baslik ? 1 : 0,
                         s.BS_DEGER.isNull() ? QVariant() : QVariant(s.BS_DEGER.toInt())});
    r.source = RecordsSource({"NO", "METIN", "BASLIK", "DEGER"}, satirlar);

    Band& t = r.titleBand;
    t.height = 40;
    t.add(Sized(Bold(Label(0, 0, 190, 8, QStringLiteral("SON KONTROL BAKIM FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    const QVariantMap& w = b.row;
    // Four rows of caption pairs, at 10, 15, 20 and 25 mm, fill the 40 mm title band.
    pdiSatir(t, 0, 10, QStringLiteral("Şase No :"), metin(w, "BEL_SASE_NO"));
    pdiSatir(t, 98, 10, QStringLiteral("Tarih :"), rowvals::tarihMetni(w.value(K("BEL_TARIH"))));
    pdiSatir(t, 0, 15, QStringLiteral("Plaka No :"), metin(w, "BEL_PLAKA"));
    pdiSatir(t, 98, 15, QStringLiteral("İŞLEM SAYISI    :"), metin(w, "BEL_SIRA_NO"));
    pdiSatir(t, 0, 20, QStringLiteral("Model :"), adlar.modelAdi);
    pdiSatir(t, 98, 20, QStringLiteral("Form No :"), metin(w, "BEL_ID"));
    pdiSatir(t, 0, 25, QStringLiteral("Hazırlayan :"), adlar.hazirlayan);
    pdiSatir(t, 98, 25, QStringLiteral("Onaylayan :"), adlar.onaylayan);

    Band& ch = r.columnHeader;
    ch.height = 7;
    ch.add(Bold(Label(0, 1, 12, 5, QStringLiteral("S.No"))));
    ch.add(Bold(Label(12, 1, 140, 5, QStringLiteral("AÇIKLAMA"))));
    ch.add(Bold(Label(155, 1, 17, 5, QStringLiteral("TAMAM"), Qt::AlignCenter)));
    ch.add(Bold(Label(173, 1, 17, 5, QStringLiteral("EKSİK"), Qt::AlignCenter)));
    ch.add(HLine(0, 6.5, 190));

    Band& d = r.detail;
    d.height = 6;
    auto baslikMi = [](const RenderContext& c) { return c.num(QStringLiteral("BASLIK")) == 1; };
    // Heading rows print no number.
    d.add(Expr(0, 0.5, 12, 5, [baslikMi](const RenderContext& c) {
        return baslikMi(c) ? QVariant() : c.value(QStringLiteral("NO"));
    }));
    // A heading row is printed in bold across the line, a check point plain
    // with its two boxes.
    d.add(Named(Bold(Expr(0, 0.5, 150, 5, [baslikMi](const RenderContext& c) {
                    return baslikMi(c) ? c.value(QStringLiteral("METIN")) : QVariant();
                })),
                QStringLiteral("Baslik")));
    d.add(Expr(12, 0.5, 140, 5, [baslikMi](const RenderContext& c) {
        return baslikMi(c) ? QVariant() : c.value(QStringLiteral("METIN"));
    }));
    // Makes the text of one box: X when the answer equals deger, empty otherwise, and nothing at
    // all for headings or unanswered points; 1 is TAMAM and 0 is EKSİK.
    auto kutuMetni = [baslikMi](int deger) {
        return [baslikMi, deger](const RenderContext& c) -> QVariant {
            if (baslikMi(c) || c.value(QStringLiteral("DEGER")).isNull())
                return {};
            return c.num(QStringLiteral("DEGER")) == deger ? QStringLiteral("X") : QString();
        };
    };
    d.add(Expr(155, 0.5, 17, 5, kutuMetni(1), {}, Qt::AlignCenter));
    d.add(Expr(173, 0.5, 17, 5, kutuMetni(0), {}, Qt::AlignCenter));
    d.add(HLine(0, 5.8, 190, 0.1));
    return r;
}

} // namespace tornaly::workshop
