/*
 * Turns label settings and address records into a report of label sheets. The preset table gives
 * each "Etiket Boyutu" entry its sheet measurements; for the user-defined entry, EtiketOlcusuOf
 * builds them from the typed fields instead. EtiketSayfasi turns "Sayfa" into paper size and
 * margins. AdresEtiketRaporu reads the source once and places each record's text by its index into
 * rows with one column per label across. It then lays out one word-wrapped text box per column in
 * the detail band.
 */
#include "report/AdresEtiket.h"

#include "guard/IslemReddi.h"

#include <cmath>

namespace tornaly::report {

namespace {

// One entry of "Etiket Boyutu": its shown text, the preset it selects and its sheet. The
// user-defined entry's sheet is left at its defaults, since EtiketOlcusuOf builds that one from
// the options.
struct EtiketPreset {
    const char* entry;
    THLabel preset;
    EtiketOlcusu olcu;
};

const QList<EtiketPreset>& etiketPresetleri()
{
    // Built once on first use. The list position is the entry index used by EtiketBoyutu and
    // EtiketAyar::boyut.
    static const QList<EtiketPreset> p{
        {"Avery L7149  A4 3x8 (33.90 - 66.90)", THLabel::L7159, {3, 33.9, 66.9, 6.4, 13.8, 0}},
        {"Avery L7149  A4 3x7 (38.20 - 66.10)", THLabel::L7160, {3, 38.2, 66.1, 7.2, 16.1, 0}},
        {"Avery L7149  A4 3x6 (46.60 - 66.00)", THLabel::L7161, {3, 46.6, 66.0, 7.2, 9.5, 0}},
        {"HP 92996 L  A4 2x8 (38.10 - 101.60)", THLabel::HP1, {2, 38.1, 101.6, 4.7, 15.9, 0}},
        {"HP 92996 M  A4 2x7 (33.90 - 101.60)", THLabel::HP2, {2, 33.9, 101.6, 4.7, 13.7, 0}},
        {"A4 3X10", THLabel::A1, {3, 28.7, 66.0, 7.0, 5.0, 0}},
        {"A4 2X10", THLabel::A2, {2, 28.7, 101.6, 7.0, 5.0, 0}},
        {"Kullanıcı Tanımlı", THLabel::KT, {}}};
    return p;
}

QString etiketAlani(const Record& r, const char* alan) { return r.value(QString::fromLatin1(alan)).toString(); }

// The three text boxes of a row of labels.
constexpr const char* kMemos[] = {"QRMemo1", "QRMemo2", "QRMemo3"};

// The page's right margin stays at the design value.
constexpr double kSagKenar = 1.0;

} // namespace

QStringList EtiketBoyutlari()
{
    QStringList out;
    for (const EtiketPreset& p : etiketPresetleri())
        out << QString::fromUtf8(p.entry);
    return out;
}

THLabel EtiketBoyutu(int entry)
{
    const QList<EtiketPreset>& p = etiketPresetleri();
    // An index outside the list, such as -1 for no choice, falls back to the first preset.
    return entry >= 0 && entry < p.size() ? p.at(entry).preset : THLabel::L7159;
}

QStringList EtiketSayfalari()
{
    return {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("175X228"), QStringLiteral("250X228"),
            QStringLiteral("Kullanıcı Tanımlı")};
}

EtiketOlcusu EtiketOlcusuOf(const EtiketAyar& ayar)
{
    const QList<EtiketPreset>& p = etiketPresetleri();
    // The default boyut of -1 ends here, with the request to choose a size.
    if (ayar.boyut < 0 || ayar.boyut >= p.size())
        throw IslemReddi(QStringLiteral("Lütfen Etiket Boyutunu Seçiniz."), MsgIcon::Information);
    if (p.at(ayar.boyut).preset != THLabel::KT)
        return p.at(ayar.boyut).olcu;
    EtiketOlcusu o;
    // Any column text other than "2", an empty one included, gives three across.
    o.across = ayar.sutun.trimmed() == QLatin1String("2") ? 2 : 3;
    o.height = ayar.yukseklik;
    o.width = ayar.genislik;
    // The option named for the right margin fills the sheet's left margin.
    o.left = ayar.sagMarjin;
    o.top = ayar.ustMarjin;
    o.bottom = ayar.altMarjin;
    return o;
}

PageSettings EtiketSayfasi(const EtiketAyar& ayar, const EtiketOlcusu& olcu)
{
    PageSettings p;
    const QString s = ayar.sayfa.trimmed();
    if (s == QLatin1String("A4")) {
        p.paperId = QPageSize::A4;
        p.sizeMm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
        p.printerPaperCode = 9;
    } else if (s == QLatin1String("Letter")) {
        p.paperId = QPageSize::Letter;
        p.sizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
        p.printerPaperCode = 45;
    } else {
        p.paperId = QPageSize::Custom;
        // A page text that is none of A4, Letter or the two fixed sizes takes its size from en and
        // boy, whether it is "Kullanıcı Tanımlı" or anything typed.
        if (s == QLatin1String("175X228"))
            p.sizeMm = QSizeF(175, 228);
        else if (s == QLatin1String("250X228"))
            p.sizeMm = QSizeF(250, 228);
        else
            p.sizeMm = QSizeF(ayar.en, ayar.boy);
        p.printerPaperCode = 256;
        // The printer takes the paper in tenths of a millimetre.
        p.printerSizeMm = QSizeF(std::round(p.sizeMm.width() * 10) / 10, std::round(p.sizeMm.height() * 10) / 10);
    }
    // Left, top and bottom come from the sheet, while the right margin stays at kSagKenar.
    p.marginsMm = QMarginsF(olcu.left, olcu.top, kSagKenar, olcu.bottom);
    return p;
}

QString EtiketMetni(const Record& r)
{
    QStringList satirlar{QStringLiteral("Sn. ") + etiketAlani(r, "FIRMA_ADI")};
    for (const char* a : {"ADRES_1", "ADRES_2"})
        if (!etiketAlani(r, a).trimmed().isEmpty())
            satirlar << etiketAlani(r, a);
    QString il = etiketAlani(r, "ILI");
    // Characters two to eight are compared, so both ISTANBUL and İSTANBUL print as İSTANBUL.
    if (il.mid(1, 7) == QLatin1String("STANBUL"))
        il = QStringLiteral("İSTANBUL");
    // The last line reads "PK  SEMT / ILI". It is added even when all three fields are empty.
    satirlar << etiketAlani(r, "PK") + QStringLiteral("  ") + etiketAlani(r, "SEMT") + QStringLiteral(" / ") + il;
    return satirlar.join(QLatin1Char('\n'));
}

EtiketYeri EtiketYerleri(int atla, int across, int k)
{
    // A negative skip count acts as zero. For example, atla 2, across 3 and k 4 give slot 10,
    // which is row 3, column 1; rows 0 and 1 stay empty.
    const int slot = qMax(0, atla) * across + k;
    return {slot / across, slot % across};
}

int AtlanacakSatir(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, and an empty or non-numeric text such as "2a" is refused. A
    // negative number passes here and is treated as zero by EtiketYerleri.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw IslemReddi(QStringLiteral("'%1' geçerli bir tam sayı değildir.").arg(text));
    return n;
}

Report AdresEtiketRaporu(const SourcePtr& source, const EtiketAyar& ayar)
{
    const EtiketOlcusu olcu = EtiketOlcusuOf(ayar);
    const int atla = AtlanacakSatir(ayar.atla);

    // A row of the report is a row of labels, each slot filled by its index.
    QStringList fields;
    for (int c = 0; c < olcu.across; ++c)
        fields << QStringLiteral("ETIKET_%1").arg(c);
    QVector<QVector<QVariant>> rows;
    if (source) {
        source->open();
        Record r;
        for (int k = 0; source->next(r); ++k) {
            const EtiketYeri y = EtiketYerleri(atla, olcu.across, k);
            // Rows are appended up to the record's row, each prefilled with empty labels. That way
            // the skipped rows and the unused slots of the last row print blank.
            while (rows.size() <= y.satir)
                rows.append(QVector<QVariant>(olcu.across, QString()));
            rows[y.satir][y.sutun] = EtiketMetni(r);
        }
    }

    Report rep;
    rep.name = QStringLiteral("AdresEtiket");
    rep.title = QStringLiteral("Adres Etiket Döküm");
    rep.page = EtiketSayfasi(ayar, olcu);
    rep.font.pointSize = ayar.fontBoyu;
    rep.font.bold = ayar.kalin;
    rep.font.italic = ayar.italik;
    if (!ayar.fontAdi.trimmed().isEmpty())
        rep.font.family = ayar.fontAdi;
    rep.source = RecordsSource(fields, std::move(rows));
    rep.detail.name = QStringLiteral("QRBand1");
    rep.detail.height = olcu.height;
    // Each text box starts at i × width + the whole indent: the labels abut.
    const double girinti = std::trunc(ayar.sagBos);
    // Each box starts at the whole millimetres of sagBos but narrows by its full value. For
    // example, width 66.9 and sagBos 5.7 put box 1 at 71.9 with a width of 61.2. ustBos likewise
    // lowers the top and shortens the height.
    for (int c = 0; c < olcu.across; ++c) {
        Element e = Field(c * olcu.width + girinti, ayar.ustBos, olcu.width - ayar.sagBos, olcu.height - ayar.ustBos,
                          fields.at(c), {}, Qt::AlignLeft | Qt::AlignTop);
        // across is 2 or 3 for every preset and for the user-defined sheet, so the index stays
        // within the three names.
        e.name = QString::fromLatin1(kMemos[c]);
        e.wordWrap = true;
        rep.detail.add(e);
    }
    return rep;
}

Report AdresEtiketRaporu(const SourcePtr& source)
{
    EtiketAyar ayar;
    // Entry 0 is the first preset; every other option keeps its default.
    ayar.boyut = 0;
    return AdresEtiketRaporu(source, ayar);
}

} // namespace tornaly::report
