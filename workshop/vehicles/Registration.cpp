/*
 * Saves the registration form: the vehicle row, with its plate carried to two other tables, and
 * its tax declaration row, both in one transaction. It also builds the SQL and binds for the
 * registration pick lists and checks whether a picked row may be chosen. SaveBeyan runs checkCodes
 * and checkBeyanFigures before the transaction opens. It then locks the declaration against the
 * version the window read, writes the vehicle through writeArac, and inserts or updates the
 * declaration. The declaration is inserted after its defaults from NewBeyanRow are merged in, or
 * updated when it already exists. The list builders share condition, which returns the SQL
 * fragment and fills the LIKE pattern through its out parameter.
 */
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/VehicleRules.h"
#include "workshop/vehicles/Vehicles.h"
#include "company/Kilit.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "util/DateCode.h"
#include "sql/RecordUpdate.h"

namespace tornaly::workshop {

namespace {
void checkCodes(const QVariantMap& arac)
{
    // The character tests run before the emptiness test, so a chassis that fails IsUpperAlnumCode
    // gets that message rather than the "choose a vehicle" one.
    if (!IsUpperAlnumCode(arac.value(QStringLiteral("SASE_NO")).toString()))
        throw IslemReddi(QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (!IsUpperAlnumCode(arac.value(QStringLiteral("PLAKA")).toString()))
        throw IslemReddi(QStringLiteral("PLAKA' da Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (Trimmed(arac, "SASE_NO").isEmpty())
        throw IslemReddi(QStringLiteral("Önce Araç Seçiniz."), MsgIcon::Warning);
}

// The declaration keeps its figures as padded text; a figure whose text is
// longer than its column holds is refused naming the field it comes from.
void checkBeyanFigures(const QVariantMap& arac, const QVariantMap& beyan)
{
    // The check works on a prepared copy, so the caller's map is untouched and lengths are
    // measured in the form that will be written.
    QVariantMap yazilacak = beyan;
    PrepareBeyanForWrite(yazilacak, arac);
    struct Alan {
        const char* kolon;
        int genislik;
        QString baslik;
    };
    const Alan alanlar[] = {{"OTV_MAT", 17, QStringLiteral("Arac Bedel")},
                            {"OTV", 4, QStringLiteral("ÖTV %")},
                            {"OTV_IST", 17, QStringLiteral("ÖTV İstisnası")},
                            {"TEXT_5", 50, QStringLiteral("İhraç Kayd. Tecil ÖTV")},
                            {"OTV_TUT", 17, QStringLiteral("ÖTV")},
                            {"TEXT_4", 50, QStringLiteral("ÖTV Tutarı")}};
    // The width is compared with the prepared text's length, so a prepared OTV of 5 characters is
    // refused against its width of 4, while 4 characters pass.
    for (const Alan& a : alanlar)
        if (yazilacak.value(QString::fromLatin1(a.kolon)).toString().size() > a.genislik)
            throw IslemReddi(QStringLiteral("\"%1\" alanındaki tutar beyannameye sığmıyor: en çok %2 karakter yazılabilir.")
                                 .arg(a.baslik)
                                 .arg(a.genislik),
                             MsgIcon::Warning);
}

const QStringList& beyanAracColumns()
{
    // These are the only ARAC columns writeArac writes; a function-local static builds the list
    // once and every call shares it.
    static const QStringList cols = {QStringLiteral("MOTOR_NO"), QStringLiteral("PLAKA"), QStringLiteral("CARI_KOD"),
                                     QStringLiteral("FAT_TRH"),  QStringLiteral("NOTLAR"), QStringLiteral("ARAC_BEDEL"),
                                     QStringLiteral("OTV"),      QStringLiteral("OTV_TUT"), QStringLiteral("OTV_IST"),
                                     QStringLiteral("KDV"),      QStringLiteral("KDV_SIZ"), QStringLiteral("MAS_TOP"),
                                     QStringLiteral("ATF")};
    return cols;
}

// The vehicle columns the window changed since it read `okunan` (its
// figures worked out alike on both copies), written over that copy's version
// only; nothing changed writes nothing, so another workstation's save of the
// vehicle meanwhile stays. Without a read copy every column is written.
void writeArac(const Db& db, QVariantMap& arac, const QVariantMap& okunan, const QString& previousPlate)
{
    // Both the edited copy and the read copy get their totals worked out the same way, so a
    // derived figure does not count as changed merely because only one copy was computed.
    ApplyBeyanToplam(arac);
    const QString sase = Trimmed(arac, "SASE_NO");
    QStringList kolonlar = beyanAracColumns();
    if (!okunan.isEmpty()) {
        QVariantMap once = okunan;
        ApplyBeyanToplam(once);
        kolonlar = ChangedColumns(once, arac, kolonlar);
        // Returning here also skips the plate carry-over below, even when previousPlate differs.
        if (kolonlar.isEmpty())
            return;
        // The version lock is taken only when a read copy exists; without one the update below
        // runs with no version check.
        KayitKilitle(db, {QStringLiteral("ARAC"), QStringLiteral("SASE_NO = :SASE_NO"), {{QStringLiteral("SASE_NO"), sase}}},
                     KayitSurumuOku(okunan.value(QStringLiteral("KAYIT_SURUM"))));
    }
    UpdateRow(db, QStringLiteral("ARAC"), arac, kolonlar, {{QStringLiteral("SASE_NO"), sase}}, AracKaydiAdi(sase));
    const QString plate = Trimmed(arac, "PLAKA");
    // Plates are compared after trimming on both sides, so a change in padding alone does not
    // count as a new plate.
    if (plate != previousPlate.trimmed()) {
        const QVariantMap b{{QStringLiteral("PLAKA"), plate}, {QStringLiteral("SASE_NO"), sase}};
        db.exec(QStringLiteral("UPDATE ARCPRTFY SET PLAKA = :PLAKA WHERE SASE_NO = :SASE_NO"), b);
        // Besides taking the new plate, the customer form rows get MB_AKTARILDI reset to 0.
        db.exec(QStringLiteral("UPDATE MBILGFRM SET MB_PLAKA = :PLAKA, MB_AKTARILDI = 0 WHERE MB_SASE = :SASE_NO"), b);
    }
}
} // namespace

QStringList BeyanColumns()
{
    // This static list is filled on the first call and returned by value. The numbered columns go
    // in interleaved: MUK_TIP_1, IST_1, VEREN_1, then MUK_TIP_2, and so on, followed by
    // TEXT_1..TEXT_6 and the two TIK columns.
    static QStringList cols;
    if (cols.isEmpty()) {
        const char* fixed[] = {"SASE_NO", "TARIH", "TRH_GUN", "TRH_AY", "TRH_YIL", "CINS", "MARKA", "TIP", "MODEL",
                               "SIL_HACIM", "MOTOR_NO", "MOTOR_GUC", "AGIRLIK", "RENK", "ISTIHAP", "SINIFI",
                               "TIP_ONAYNO", "AZAMI_YUKLU_KUTLE", "KATAR_YUKLU_KUTLE", "ARAC_GRUP", "OTURMA_YERI",
                               "MUK_VKN", "MUK_UNVAN", "MUK_ADI", "MUK_TEL", "VEREN_UNVAN", "VD", "VD_IL", "VD_KOD",
                               "OTV_MAT", "OTV_TUT", "OTV_IST", "OTV", "AL_VKN", "AL_UNVAN", "AL_ADI", "AL_BABAADI",
                               "AL_ANAADI", "AL_DYERI", "AL_DTAR", "AL_DT_GUN", "AL_DT_AY", "AL_DT_YIL", "AL_UYRUGU",
                               "KANGRUBU", "AL_IKADR1", "AL_IKADR2", "AL_IKPK", "AL_IKTEL", "AL_ISADR1", "AL_ISADR2",
                               "AL_ISPK", "AL_ISTEL", "NUM_1"};
        for (const char* c : fixed)
            cols << QString::fromLatin1(c);
        for (int i = 1; i <= 5; ++i)
            cols << QStringLiteral("MUK_TIP_%1").arg(i) << QStringLiteral("IST_%1").arg(i)
                 << QStringLiteral("VEREN_%1").arg(i);
        for (int i = 1; i <= 6; ++i)
            cols << QStringLiteral("TEXT_%1").arg(i);
        cols << QStringLiteral("TIK_1") << QStringLiteral("TIK_2");
    }
    return cols;
}

QVariantMap ReadBeyan(const Db& db, const QString& saseNo)
{
    // The chassis number is trimmed before it is bound, so padded input still finds the row.
    return ReadRow(db, QStringLiteral("SELECT * FROM BEYAN WHERE SASE_NO = :S"), {{QStringLiteral("S"), saseNo.trimmed()}});
}

QVariantMap NewBeyanRow(const Db& db, const QVariantMap& arac, const QDate& today)
{
    QVariantMap b;
    b.insert(QStringLiteral("SASE_NO"), Trimmed(arac, "SASE_NO"));
    // No WHERE clause is used, so the first row FIRKIM returns supplies the taxpayer fields. With
    // an empty table every Trimmed value below is an empty string.
    const QVariantMap firma = ReadRow(db, QStringLiteral("SELECT * FROM FIRKIM"), {});
    b.insert(QStringLiteral("MUK_VKN"), Trimmed(firma, "VERGINO"));
    b.insert(QStringLiteral("MUK_UNVAN"), Trimmed(firma, "EADI"));
    b.insert(QStringLiteral("MUK_ADI"), Trimmed(firma, "OZEL1"));
    // The phone is cut to at most its first 10 characters after ExtractDigits.
    b.insert(QStringLiteral("MUK_TEL"), ExtractDigits(firma.value(QStringLiteral("TLF")).toString()).left(10));
    b.insert(QStringLiteral("TEXT_1"), Trimmed(firma, "MAIL"));
    // The first taxpayer-type box is marked "X"; the other type, IST and VEREN boxes are filled
    // with a single blank.
    b.insert(QStringLiteral("MUK_TIP_1"), QStringLiteral("X"));
    for (int i = 2; i <= 5; ++i)
        b.insert(QStringLiteral("MUK_TIP_%1").arg(i), QStringLiteral(" "));
    for (int i = 1; i <= 5; ++i) {
        b.insert(QStringLiteral("IST_%1").arg(i), QStringLiteral(" "));
        b.insert(QStringLiteral("VEREN_%1").arg(i), QStringLiteral(" "));
    }
    // The date is stored as midnight of the given day.
    b.insert(QStringLiteral("TARIH"), QDateTime(today, QTime(0, 0)));
    // The tax office fields come from one declaration with the latest TARIH; ties are broken by
    // the highest VD. With no declarations the three values are invalid QVariants.
    const QVariantMap son = ReadRow(db,
                                    QStringLiteral("SELECT VD, VD_IL, VD_KOD FROM BEYAN "
                                                   "WHERE TARIH = (SELECT MAX(TARIH) FROM BEYAN) ORDER BY VD DESC LIMIT 1"),
                                    {});
    for (const char* c : {"VD", "VD_IL", "VD_KOD"})
        b.insert(QString::fromLatin1(c), son.value(QString::fromLatin1(c)));

    const QVariantMap model = ReadAracModel(db, Trimmed(arac, "ARC_MODEL_KODU"));
    b.insert(QStringLiteral("MOTOR_NO"), Trimmed(arac, "MOTOR_NO").left(20));
    b.insert(QStringLiteral("MARKA"), Trimmed(model, "MARKA"));
    b.insert(QStringLiteral("TIP"), Trimmed(model, "ARC_MODEL_ADI").left(30));
    b.insert(QStringLiteral("SIL_HACIM"), Trimmed(model, "MOTOR_HACIM"));
    // The model year is right-justified to 4 characters without truncation: "98" becomes "  98",
    // while "12345" stays 5 long.
    b.insert(QStringLiteral("MODEL"), arac.value(QStringLiteral("ARC_MODEL_TRH")).toString().rightJustified(4, QLatin1Char(' ')));
    b.insert(QStringLiteral("MOTOR_GUC"), model.value(QStringLiteral("MOTOR_GUC")).toString().left(4));
    b.insert(QStringLiteral("AGIRLIK"), model.value(QStringLiteral("AGIRLIK")).toString().left(4));
    b.insert(QStringLiteral("RENK"), RenkAdi(db, Trimmed(arac, "ARC_RENK_KODU")).left(20));
    b.insert(QStringLiteral("ISTIHAP"), Trimmed(model, "OZEL2").left(6));
    b.insert(QStringLiteral("TEXT_6"), Trimmed(model, "GOVDE_TIP"));
    // These columns share their names in MODEL and BEYAN, so each is copied across by the same
    // name.
    for (const char* c : {"SINIFI", "TIP_ONAYNO", "AZAMI_YUKLU_KUTLE", "KATAR_YUKLU_KUTLE", "ARAC_GRUP", "OTURMA_YERI"})
        b.insert(QString::fromLatin1(c), Trimmed(model, c));
    return b;
}

void SaveBeyan(const Db& db, QVariantMap arac, QVariantMap beyan, const QString& previousPlate, const QDate& today,
               const QVariantMap& aracOkunan)
{
    // Both checks throw IslemReddi before the transaction opens, so a refused save touches
    // nothing.
    checkCodes(arac);
    checkBeyanFigures(arac, beyan);
    {
        Transaction tx(db);
        const QString sase = Trimmed(arac, "SASE_NO");
        // The declaration as the window read it must still be the stored one;
        // a window that read none finds none made meanwhile.
        const qint64 okunan = beyan.contains(QStringLiteral("KAYIT_SURUM"))
                                  ? KayitSurumuOku(beyan.value(QStringLiteral("KAYIT_SURUM")))
                                  : YeniKayitSurumu;
        const bool yeni =
            !KayitKilitle(db, {QStringLiteral("BEYAN"), QStringLiteral("SASE_NO = :SASE_NO"), {{QStringLiteral("SASE_NO"), sase}}},
                          okunan)
                 .mevcut;
        // The vehicle is written after the declaration lock and before the declaration itself,
        // inside the same transaction.
        writeArac(db, arac, aracOkunan, previousPlate);
        if (yeni) {
            // The defaults are applied once, when the row is made; what the
            // form already holds (NUM_1 typed before the first save) stays.
            QVariantMap fresh = NewBeyanRow(db, arac, today);
            // Only non-null form values override the defaults, so a field the form left null keeps
            // its default from NewBeyanRow.
            for (auto it = beyan.cbegin(); it != beyan.cend(); ++it)
                if (!it.value().isNull())
                    fresh.insert(it.key(), it.value());
            beyan = fresh;
        }
        // The key is set from the trimmed vehicle chassis, so the declaration row always matches
        // the vehicle just written.
        beyan.insert(QStringLiteral("SASE_NO"), sase);
        // The form is prepared after the merge, so the defaults go through the same preparation as
        // typed values.
        PrepareBeyanForWrite(beyan, arac);
        // Both branches write the full BeyanColumns list; the update matches the row by chassis
        // number alone.
        if (yeni)
            InsertRow(db, QStringLiteral("BEYAN"), beyan, BeyanColumns());
        else
            UpdateRow(db, QStringLiteral("BEYAN"), beyan, BeyanColumns(), {{QStringLiteral("SASE_NO"), sase}});
        tx.commit();
    }
}

void SaveBeyanArac(const Db& db, QVariantMap arac, const QString& previousPlate, const QVariantMap& aracOkunan)
{
    // Only the code checks run here. The declaration figures are not checked and no declaration
    // row is written.
    checkCodes(arac);
    Transaction tx(db);
    writeArac(db, arac, aracOkunan, previousPlate);
    tx.commit();
}

namespace {
// In the order of the list's columns; the father's name is read, not shown.
const QString kRuhsatColumns = QStringLiteral(
    "SELECT ARAC.SASE_NO, ARAC.MOTOR_NO, ARAC.PLAKA, MODEL.MODEL, ARAC.ARC_MODEL_TRH, MODEL.ARC_MODEL_ADI, ARAC.CARI_KOD, "
    "CARI.FIRMA_ADI, CARI.SEMT, CARI.ILI, CARI.TEL1, CARI.TEL2, CARI.TEL3, CARI.TEL4, ARAC.TRF_CIKIS_TRH, CARI.BABA_ADI "
    "FROM ARAC LEFT OUTER JOIN CARI ON (ARAC.CARI_KOD = CARI.CARI_KOD) "
    "LEFT OUTER JOIN MODEL ON (ARAC.ARC_MODEL_KODU = MODEL.ARC_MODEL_KODU) WHERE 1=1");

// Chassis numbers and plates are compared in their stored form; names and
// engine numbers fold the Turkish case.
QString condition(const Db& db, RuhsatAramaAlani alan, const QString& typed, QString* pattern, bool light)
{
    // Each case fills *pattern and returns an " AND ..." fragment to follow "WHERE 1=1"; Yok
    // returns an empty string and leaves pattern unset.
    switch (alan) {
    case RuhsatAramaAlani::Plaka:
        *pattern = Dialect::escapeLike(NormalizeVehicleCode(typed)) + QLatin1Char('%');
        return QStringLiteral(" AND ARAC.PLAKA LIKE :ARANAN ESCAPE '\\'");
    case RuhsatAramaAlani::CariAd:
        *pattern = (light ? QStringLiteral("%") : QString()) + Dialect::escapeLike(typed.trimmed()) + QLatin1Char('%');
        return QStringLiteral(" AND ") + db.dialect().ciLike(QStringLiteral("CARI.FIRMA_ADI"), QStringLiteral(":ARANAN"));
    case RuhsatAramaAlani::Sase:
        *pattern = light ? QLatin1Char('%') + Dialect::escapeLike(NormalizeVehicleCode(typed))
                         : Dialect::escapeLike(NormalizeVehicleCode(typed)) + QLatin1Char('%');
        return QStringLiteral(" AND ARAC.SASE_NO LIKE :ARANAN ESCAPE '\\'");
    case RuhsatAramaAlani::Motor:
        *pattern = light ? QLatin1Char('%') + Dialect::escapeLike(typed.trimmed())
                         : Dialect::escapeLike(typed.trimmed()) + QLatin1Char('%');
        return QStringLiteral(" AND ") + db.dialect().ciLike(QStringLiteral("ARAC.MOTOR_NO"), QStringLiteral(":ARANAN"));
    case RuhsatAramaAlani::Yok:
        break;
    }
    return {};
}
} // namespace

RuhsatSorgusu RuhsatListeSorgu(const Db& db, RuhsatAramaAlani alan, const QString& typed, bool ilk50)
{
    RuhsatSorgusu s;
    s.statement = kRuhsatColumns;
    // Blank text, or the Yok field, leaves the statement unfiltered and binds nothing.
    if (!typed.trimmed().isEmpty()) {
        QString pattern;
        const QString c = condition(db, alan, typed, &pattern, false);
        if (!c.isEmpty()) {
            s.statement += c;
            s.binds.insert(QStringLiteral("ARANAN"), pattern);
        }
    }
    s.statement += QStringLiteral(" ORDER BY ARAC.SASE_NO");
    // LIMIT 50 is appended after ORDER BY, so it keeps the 50 lowest chassis numbers.
    if (ilk50)
        s.statement += QStringLiteral(" LIMIT 50");
    return s;
}

RuhsatSorgusu BeyanListe2Sorgu(const Db& db, RuhsatAramaAlani alan, const QString& typed)
{
    RuhsatSorgusu s;
    s.statement = QStringLiteral("SELECT ARAC.SASE_NO, ARAC.MOTOR_NO, ARAC.PLAKA, ARAC.CARI_KOD, CARI.FIRMA_ADI, "
                                 "CARI.ILI, CARI.TEL1, CARI.BABA_ADI FROM ARAC LEFT OUTER JOIN CARI "
                                 "ON (ARAC.CARI_KOD = CARI.CARI_KOD) WHERE 1=1");
    // Unlike RuhsatListeSorgu, this list has no row limit.
    if (!typed.trimmed().isEmpty()) {
        QString pattern;
        const QString c = condition(db, alan, typed, &pattern, true);
        if (!c.isEmpty()) {
            s.statement += c;
            s.binds.insert(QStringLiteral("ARANAN"), pattern);
        }
    }
    s.statement += QStringLiteral(" ORDER BY ARAC.SASE_NO");
    return s;
}

void RuhsatSecilebilir(int mode, const QVariantMap& row)
{
    // Any mode other than 2, not only 1, requires both a plate and an owner code.
    if (mode != 2 && (Trimmed(row, "PLAKA").isEmpty() || Trimmed(row, "CARI_KOD").isEmpty()))
        throw IslemReddi(QStringLiteral("Bu Aracın Cari yada Plakası yok!"), MsgIcon::Warning);
}

} // namespace tornaly::workshop
