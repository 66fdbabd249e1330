/*
 * Reads and writes the vehicle catalogue's code tables: segments, tariffs, colours and models,
 * plus a model's accessory, exterior and interior colour links and its picture. The four card
 * saves trim their codes and refuse missing fields with IslemReddi. They then go through
 * writeCodeRow, which checks for duplicate keys, locks a stored row over its read version and
 * turns a unique-key clash into the same message. Deletes return a message instead of throwing:
 * empty when done or when no code was given, otherwise why the row stays. Each write runs in a
 * Transaction that is committed only at the end of its success path.
 */
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/VehicleRules.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "currency/DovizKodlari.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "sql/RecordUpdate.h"
#include "settings/Settings.h"

#include <QImage>

namespace tornaly::workshop {

namespace {

// One text for both ways a key clash is found: the check before writing and the database's
// unique-key refusal.
const QString kDuplicate = QStringLiteral("Aynı Kodlu Kayıt Var.");

bool exists(const Db& db, const QString& statement, const QVariantMap& binds)
{
    Query q(db, statement);
    q.bindAll(binds).exec();
    // True when the statement yields at least one row; the selected columns do not matter.
    return q.next();
}

// Inserts or updates one code-table row. A key already taken by another row
// gets the shared duplicate message; the row is left for the user to mend. A
// stored row is changed only over the version (KAYIT_SURUM) `row` was read
// at. Returns the version the save leaves.
qint64 writeCodeRow(const Db& db, const QString& table, const QString& keyColumn, const QVariantMap& row,
                    const QStringList& columns, bool isNew, const QVariant& oldKey, const QVariantMap& okunan = {})
{
    const QString key = row.value(keyColumn).toString();
    // A stored row whose key differs from the one it was read under counts as renamed. For
    // example, oldKey "A1" with key "A2" makes the duplicate check run for "A2".
    const bool renamed = !isNew && oldKey.toString() != key;
    // An unchanged key of a stored row skips the check, since the row itself would match it.
    if ((isNew || renamed) &&
        exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :K").arg(table, keyColumn), {{QStringLiteral("K"), key}}))
        throw IslemReddi(kDuplicate, MsgIcon::Warning, MsgCancel);
    try {
        Transaction tx(db);
        // Stays 0 for an insert, and that is what the caller gets back for a new row.
        qint64 surum = 0;
        if (isNew)
            InsertRow(db, table, row, columns);
        else {
            // The row is found by its old key, falling back to the current key when no old one is
            // known. A rename therefore updates the stored row rather than looking for the new
            // code.
            const QVariantMap anahtar{{QStringLiteral("ESKI_KOD"), oldKey.isValid() ? oldKey : QVariant(key)}};
            surum = KayitKilitle(db, {table, keyColumn + QStringLiteral(" = :ESKI_KOD"), anahtar},
                                 KayitSurumuOku(row.value(QStringLiteral("KAYIT_SURUM"))))
                        .surum;
            // Only the columns that differ from what was read are written, and the WHERE uses the
            // old key, so the key column itself can change.
            UpdateRow(db, table, row, ChangedColumns(okunan, row, columns), {{keyColumn, anahtar.value(QStringLiteral("ESKI_KOD"))}});
        }
        tx.commit();
        return surum;
    } catch (const DbError& e) {
        // Other database errors pass on unchanged, leaving the block before commit.
        if (e.kind() != DbError::Kind::UniqueViolation)
            throw;
        // Another workstation saved the same key meanwhile.
        throw IslemReddi(kDuplicate, MsgIcon::Warning, MsgCancel);
    }
}

// Takes the row by value and returns a copy with only the listed columns trimmed. Absent or null
// columns stay as they are, so a null is not turned into an empty string.
QVariantMap trimmedCodes(QVariantMap row, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString k = QString::fromLatin1(c);
        if (row.contains(k) && !row.value(k).isNull())
            row.insert(k, row.value(k).toString().trimmed());
    }
    return row;
}

QList<CheckItem> checkItems(const Db& db, const QString& statement, const QVariantMap& binds, const char* codeCol,
                            const char* nameCol, const char* linkCol)
{
    QList<CheckItem> items;
    for (const QVariantMap& r : ReadRows(db, statement, binds)) {
        CheckItem it;
        it.code = Trimmed(r, codeCol);
        // The code is padded to eight places so the names line up: code "AB" with name "Kırmızı"
        // gives "AB      -Kırmızı".
        it.text = QStringLiteral("%1-%2").arg(it.code.leftJustified(8, QLatin1Char(' ')), Trimmed(r, nameCol));
        // Checked when the LEFT OUTER JOIN found a link row, that is when the link column is not
        // null.
        it.checked = !r.value(QString::fromLatin1(linkCol)).isNull();
        items << it;
    }
    return items;
}

} // namespace

// --- Segments --------------------------------------------------------------

QStringList SegmentColumns()
{
    return {QStringLiteral("MODEL_KOD"), QStringLiteral("MODEL_AD"), QStringLiteral("MARKA"),
            QStringLiteral("ISCILIK_KOD")};
}

qint64 SaveSegment(const Db& db, QVariantMap row, bool isNew)
{
    row = trimmedCodes(row, {"MODEL_KOD", "MARKA", "ISCILIK_KOD"});
    // Checked after trimming, so a code made only of spaces is refused.
    if (Trimmed(row, "MODEL_KOD").isEmpty())
        throw IslemReddi(QStringLiteral("Araç Tip Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Information);
    // Without ESKI_KOD the current code counts as the old one, so the row is treated as not
    // renamed.
    return writeCodeRow(db, QStringLiteral("MODELKOD"), QStringLiteral("MODEL_KOD"), row, SegmentColumns(), isNew,
                        row.value(QStringLiteral("ESKI_KOD"), row.value(QStringLiteral("MODEL_KOD"))));
}

QString DeleteSegment(const Db& db, const QString& code)
{
    // A blank code returns an empty message without touching the database.
    if (code.trimmed().isEmpty())
        return {};
    // A segment named in any model's MODEL column is not deleted.
    if (exists(db, QStringLiteral("SELECT ARC_MODEL_KODU FROM MODEL WHERE MODEL = :MKod"),
               {{QStringLiteral("MKod"), code.trimmed()}}))
        return QStringLiteral("Bu Kayıt Model Kayıtlarına İşlenmiş.Silinemez!");
    Transaction tx(db);
    // No row deleted means the code is already gone; returning here skips the commit.
    if (db.exec(QStringLiteral("DELETE FROM MODELKOD WHERE MODEL_KOD = :K"), {{QStringLiteral("K"), code.trimmed()}}) == 0)
        return KayitSilinmisMesaji();
    tx.commit();
    return {};
}

QList<QVariantMap> SegmentsOfBrand(const Db& db, const QString& marka)
{
    return ReadRows(db,
                    QStringLiteral("SELECT ISCILIK_KOD, MODEL_KOD, MODEL_AD, MARKA FROM MODELKOD "
                                   "WHERE MARKA = :MARKA OR COALESCE(MARKA, '') IN ('', 'ZZ', 'DIGER') "
                                   "ORDER BY MARKA COLLATE TURKCE, MODEL_AD COLLATE TURKCE"),
                    {{QStringLiteral("MARKA"), marka.trimmed()}});
}

// --- Tariffs ---------------------------------------------------------------

QStringList TariffColumns()
{
    return {QStringLiteral("TARIFE_KOD"), QStringLiteral("TARIFE_AD"), QStringLiteral("MODEL_YIL"),
            QStringLiteral("TAV"),        QStringLiteral("EKTAV"),     QStringLiteral("EKP"),
            QStringLiteral("CKF"),        QStringLiteral("SIGORTA"),   QStringLiteral("BANDROL"),
            QStringLiteral("TESCIL"),     QStringLiteral("KDV"),       QStringLiteral("DIGER1"),
            QStringLiteral("DIGER2")};
}

qint64 SaveTariff(const Db& db, QVariantMap row, bool isNew)
{
    row = trimmedCodes(row, {"TARIFE_KOD"});
    if (Trimmed(row, "TARIFE_KOD").isEmpty())
        throw IslemReddi(QStringLiteral("Tarife Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Information);
    // Same old-key fallback as segments: ESKI_KOD if present, else the tariff code itself.
    return writeCodeRow(db, QStringLiteral("TAVERGI"), QStringLiteral("TARIFE_KOD"), row, TariffColumns(), isNew,
                        row.value(QStringLiteral("ESKI_KOD"), row.value(QStringLiteral("TARIFE_KOD"))));
}

QString DeleteTariff(const Db& db, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    // A tariff referenced by any model's TAV_KOD is kept.
    if (exists(db, QStringLiteral("SELECT 1 FROM MODEL WHERE TAV_KOD = :TARIFE_KOD"),
               {{QStringLiteral("TARIFE_KOD"), code.trimmed()}}))
        return QStringLiteral("Bu Kayıt Model Kartında Kullanılmakta. Silinemez!");
    Transaction tx(db);
    if (db.exec(QStringLiteral("DELETE FROM TAVERGI WHERE TARIFE_KOD = :TARIFE_KOD"),
                {{QStringLiteral("TARIFE_KOD"), code.trimmed()}})
        == 0)
        return KayitSilinmisMesaji();
    tx.commit();
    return {};
}

// --- Colours ---------------------------------------------------------------

QStringList ColourColumns()
{
    return {QStringLiteral("ARC_RENK_KODU"), QStringLiteral("ARC_RENK_ADI"), QStringLiteral("ANA_RENK"),
            QStringLiteral("RENK_TIP")};
}

QString RenkEksigi(const QVariantMap& row)
{
    // The checks stop at the first gap, so only one message comes back.
    if (Trimmed(row, "ARC_RENK_KODU").isEmpty())
        return QStringLiteral("Renk Kodu Bilgisi Boş Geçilemez.");
    if (Trimmed(row, "ARC_RENK_ADI").isEmpty())
        return QStringLiteral("Renk Adı Bilgisi Boş Geçilemez.");
    const QString tip = Trimmed(row, "RENK_TIP");
    // The type must be exactly D or I, the values the exterior and interior colour lists select.
    // Any other value, e.g. "d", gets the same message as an empty one.
    if (tip != QLatin1String("D") && tip != QLatin1String("I"))
        return QStringLiteral("Renk Tipi Bilgisi Boş Geçilemez.");
    return {};
}

qint64 SaveColour(const Db& db, QVariantMap row, bool isNew)
{
    // RENK_TIP is trimmed before RenkEksigi, so " D" passes.
    row = trimmedCodes(row, {"ARC_RENK_KODU", "RENK_TIP"});
    const QString eksik = RenkEksigi(row);
    if (!eksik.isEmpty())
        throw IslemReddi(eksik, MsgIcon::Warning);
    // The code of an existing colour is read only on the card.
    if (!isNew)
        row.remove(QStringLiteral("ESKI_KOD"));
    // The current code is passed as the old key, so a stored colour is never seen as renamed.
    return writeCodeRow(db, QStringLiteral("RENK"), QStringLiteral("ARC_RENK_KODU"), row, ColourColumns(), isNew,
                        row.value(QStringLiteral("ARC_RENK_KODU")));
}

QString DeleteColour(const Db& db, const QString& code)
{
    const QString k = code.trimmed();
    if (k.isEmpty())
        return {};
    // A colour is in use on a vehicle as its exterior or its interior colour.
    if (exists(db, QStringLiteral("SELECT SASE_NO FROM ARAC WHERE ARC_RENK_KODU = :K OR IC_RENK = :K"),
               {{QStringLiteral("K"), k}}))
        return QStringLiteral("Bu Renk Kodu Araç Kayıtlarına İşlenmiş.Silinemez!");
    Transaction tx(db);
    // Model links to a colour that no longer exists would come back to life
    // with a new colour of the same code.
    db.exec(QStringLiteral("DELETE FROM MODELICRENK WHERE RENK_KOD = :K OR IC_RENK = :K"), {{QStringLiteral("K"), k}});
    db.exec(QStringLiteral("DELETE FROM MODELRNK WHERE RENK_KOD = :K"), {{QStringLiteral("K"), k}});
    if (db.exec(QStringLiteral("DELETE FROM RENK WHERE ARC_RENK_KODU = :K"), {{QStringLiteral("K"), k}}) == 0)
        return KayitSilinmisMesaji(); // rolled back: the links stay as they were
    tx.commit();
    return {};
}

// --- Models ----------------------------------------------------------------

QStringList ModelColumns()
{
    // The columns a model save may write; writeCodeRow uses them for the insert and for the
    // changed-column list.
    static const char* cols[] = {
        "ARC_MODEL_KODU", "ARC_MODEL_ADI", "MARKA", "MODEL", "OZEL1", "CINS", "ARC_SERI", "TRIM_TIP", "GOVDE_TIP",
        "MOTOR_TIP", "MOTOR_HACIM", "MOTOR_GUC", "SANZIMAN_TIPI", "MOTOR_SILIN_SAY", "SUBAP_ADET", "VITES",
        "YAKIT_TIPI", "AKTARMA", "ARAC_GRUP", "SINIFI", "TIP_ONAYNO", "BOY", "EN", "YUKSEKLIK", "AGIRLIK",
        "AZAMI_YUKLU_KUTLE", "KATAR_YUKLU_KUTLE", "OZEL2", "OTURMA_YERI", "DEPO_HACIM", "BAGAJ_HACIM", "YAKIT_TUK1",
        "YAKIT_TUK2", "MBAK_PER_KM", "KDV", "OTV", "TAV_KOD", "CLAIM_ARCTIP", "ALISFIYAT_TL", "ALISFIYAT_USD",
        "ALISFIYAT_DOVIZ", "MALIYET_FYT_TL", "MALIYET_FYT_USD", "MALIYET_FYT_DOVIZ", "SATIS_FIYAT_TL",
        "SATIS_FIYAT_USD", "SATIS_FIYAT_DOVIZ", "FYT_KUR", "KAR_ORANI", "D_BASI_STK_MIK", "D_BASI_STK_DEGERI",
        "SIP_VERILEBILIR", "POQ_VER", "MUH_S", "MUH_A", "MUH_ISK_S", "MUH_ISK_A", "MUH_IADE_S", "MUH_IADE_A",
        "MUH_KDV_A", "MUH_OTV_S", "MUH_OTV_A"};
    QStringList out;
    for (const char* c : cols)
        out << QString::fromLatin1(c);
    return out;
}

void ModelSegmentChosen(QVariantMap& model, const QVariantMap& segment)
{
    // No segment chosen leaves the model as it is.
    if (segment.isEmpty())
        return;
    model.insert(QStringLiteral("MODEL"), Trimmed(segment, "MODEL_KOD"));
    const QString marka = Trimmed(segment, "MARKA");
    // A segment of every brand leaves the model's own brand alone.
    const bool herMarka = marka.isEmpty() || marka == QLatin1String("ZZ") || marka == QLatin1String("DIGER");
    // A model of brand R given a segment of brand D takes brand D; a segment of brand ZZ leaves R.
    if (!herMarka && Trimmed(model, "MARKA") != marka)
        model.insert(QStringLiteral("MARKA"), marka);
    // The labour code always follows the chosen segment, even when that code is empty.
    if (Trimmed(model, "OZEL1") != Trimmed(segment, "ISCILIK_KOD"))
        model.insert(QStringLiteral("OZEL1"), Trimmed(segment, "ISCILIK_KOD"));
}

void ModelBrandChanged(QVariantMap& model, const QList<QVariantMap>& brandSegments)
{
    const QString current = Trimmed(model, "MODEL");
    // The segment stays only if the new brand's list still holds it; an empty segment always ends
    // cleared, along with OZEL1.
    for (const QVariantMap& s : brandSegments)
        if (Trimmed(s, "MODEL_KOD") == current && !current.isEmpty())
            return;
    // Clearing both makes SaveModel's required checks ask for a segment again.
    model.insert(QStringLiteral("MODEL"), QString());
    model.insert(QStringLiteral("OZEL1"), QString());
}

qint64 SaveModel(const Db& db, QVariantMap row, bool isNew, const QVariantMap& okunan)
{
    row = trimmedCodes(row, {"ARC_MODEL_KODU", "MARKA", "MODEL", "OZEL1"});
    if (Trimmed(row, "ARC_MODEL_KODU").isEmpty())
        throw IslemReddi(QStringLiteral("Model Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Information);
    // The table requires these; a clear word beats the database's refusal.
    const QList<QPair<const char*, QString>> required = {
        {"ARC_MODEL_ADI", QStringLiteral("Model Adı")},
        {"MARKA", QStringLiteral("Marka")},
        {"MODEL", QStringLiteral("Modelin Segment Kodu")},
        {"OZEL1", QStringLiteral("Segmentin İşçilik Kodu")}};
    // Required fields are checked before defaults are merged, so a default never fills a field the
    // user left empty.
    for (const auto& r : required)
        if (Trimmed(row, r.first).isEmpty())
            throw IslemReddi(QStringLiteral("%1 Bilgisini Vermeden Kayıt Saklanamaz.").arg(r.second), MsgIcon::Warning);
    // The series is an upper-case column.
    if (const QVariant seri = row.value(QStringLiteral("ARC_SERI")); !seri.isNull())
        row.insert(QStringLiteral("ARC_SERI"), Dialect::turkishUpper(seri.toString()));
    // The price currency typed on the card must be a code of the currency
    // list; a code the card was read with is kept.
    if (const QString kur = Trimmed(row, "FYT_KUR");
        !kur.isEmpty() && (isNew || !okunan.isEmpty()) && ValueChanged(okunan.value(QStringLiteral("FYT_KUR")), row.value(QStringLiteral("FYT_KUR"))))
        DovizKoduDenetle(db, kur);
    // A new model gets NewModelRow's value for each column still null after the checks.
    if (isNew) {
        const QVariantMap defaults = NewModelRow();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (row.value(it.key()).isNull())
                row.insert(it.key(), it.value());
    }
    // okunan reaches writeCodeRow, so an update writes only the columns changed since reading.
    return writeCodeRow(db, QStringLiteral("MODEL"), QStringLiteral("ARC_MODEL_KODU"), row, ModelColumns(), isNew,
                        row.value(QStringLiteral("ESKI_KOD"), row.value(QStringLiteral("ARC_MODEL_KODU"))), okunan);
}

// Shared text for a model still named on vehicles, work orders or forms.
QString ModelKullanildiMetni() { return QStringLiteral("Bu Model Araç Kayıtlarında Kullanılmış.Silinemez!"); }

QString ModelSil(const Db& db, const QString& code)
{
    const QVariantMap b{{QStringLiteral("ARC_MODEL_KODU"), code.trimmed()}};
    // The card is held first, so that the check sees every vehicle and document saved meanwhile.
    Transaction tx(db);
    // A card already gone gives the deleted-record message.
    if (!SilinecekKaydiKilitle(db, {QStringLiteral("MODEL"), QStringLiteral("ARC_MODEL_KODU = :ARC_MODEL_KODU"), b}))
        return KayitSilinmisMesaji();
    // Use is looked for in ARAC.ARC_MODEL_KODU, ISEMRI.ARAC_TIP and BELGEFORM.BEL_MODEL.
    if (KartKullaniliyor(db, {{"ARAC", "ARC_MODEL_KODU"}, {"ISEMRI", "ARAC_TIP"}, {"BELGEFORM", "BEL_MODEL"}},
                         code.trimmed()))
        return ModelKullanildiMetni(); // rolled back here: no box waits with the lock held
    // The colour links go before the model row, in the same transaction.
    db.exec(QStringLiteral("DELETE FROM MODELICRENK WHERE MODEL_KOD = :ARC_MODEL_KODU"), b);
    db.exec(QStringLiteral("DELETE FROM MODELRNK WHERE MODEL_KOD = :ARC_MODEL_KODU"), b);
    db.exec(QStringLiteral("DELETE FROM MODEL WHERE ARC_MODEL_KODU = :ARC_MODEL_KODU"), b);
    tx.commit();
    return {};
}

QString DeleteModel(const Db& db, const QString& code)
{
    const QString k = code.trimmed();
    // A blank code returns an empty message, so ModelSil is reached only with a trimmed, non-empty
    // code.
    if (k.isEmpty())
        return {};
    return ModelSil(db, k);
}

QList<CheckItem> ModelAccessoryItems(const Db& db, const QString& model)
{
    return checkItems(db,
                      QStringLiteral("SELECT AKSESUAR.AKSESUAR_KODU, AKSESUAR.AKSESUAR_ADI, L.MODEL_KOD FROM AKSESUAR "
                                     "LEFT OUTER JOIN (SELECT MODEL_KOD, AKS_KOD FROM MODELAKS WHERE MODEL_KOD = :M) L "
                                     "ON (AKSESUAR.AKSESUAR_KODU = L.AKS_KOD) ORDER BY AKSESUAR.AKSESUAR_KODU"),
                      {{QStringLiteral("M"), model.trimmed()}}, "AKSESUAR_KODU", "AKSESUAR_ADI", "MODEL_KOD");
}

void SaveModelAccessories(const Db& db, const QString& model, const QList<CheckItem>& items)
{
    Transaction tx(db);
    // All links are replaced: the model's rows are deleted, then each checked item is inserted, so
    // unchecked items end unlinked.
    db.exec(QStringLiteral("DELETE FROM MODELAKS WHERE MODEL_KOD = :M"), {{QStringLiteral("M"), model.trimmed()}});
    for (const CheckItem& it : items)
        if (it.checked)
            db.exec(QStringLiteral("INSERT INTO MODELAKS (MODEL_KOD, AKS_KOD, SIP_GIZLE) VALUES (:M, :A, 'H')"),
                    {{QStringLiteral("M"), model.trimmed()}, {QStringLiteral("A"), it.code}});
    tx.commit();
}

QList<CheckItem> ModelExteriorItems(const Db& db, const QString& model, bool markaBayiModu)
{
    QString sql = QStringLiteral("SELECT RENK.ARC_RENK_KODU, RENK.ARC_RENK_ADI, L.MODEL_KOD FROM RENK "
                                 "LEFT OUTER JOIN (SELECT MODEL_KOD, RENK_KOD FROM MODELRNK WHERE MODEL_KOD = :M) L "
                                 "ON (L.RENK_KOD = RENK.ARC_RENK_KODU) WHERE RENK_TIP = 'D' ");
    if (markaBayiModu)
        sql += QStringLiteral("AND LENGTH(TRIM(RENK.ARC_RENK_KODU)) = 4 ");
    sql += QStringLiteral("ORDER BY ARC_RENK_KODU");
    return checkItems(db, sql, {{QStringLiteral("M"), model.trimmed()}}, "ARC_RENK_KODU", "ARC_RENK_ADI",
                      "MODEL_KOD");
}

void SaveModelExteriors(const Db& db, const QString& model, const QList<CheckItem>& items)
{
    const QString m = model.trimmed();
    Transaction tx(db);
    for (const CheckItem& it : items) {
        const QVariantMap b{{QStringLiteral("M"), m}, {QStringLiteral("R"), it.code}};
        // Each item is compared with what is stored, so only changes are written and the interior
        // links of untouched exteriors survive.
        const bool has = exists(db, QStringLiteral("SELECT 1 FROM MODELRNK WHERE MODEL_KOD = :M AND RENK_KOD = :R"), b);
        if (it.checked && !has)
            db.exec(QStringLiteral("INSERT INTO MODELRNK (MODEL_KOD, RENK_KOD) VALUES (:M, :R)"), b);
        else if (!it.checked && has) {
            // Unlinking an exterior also removes the interior colours chosen under it for this
            // model.
            db.exec(QStringLiteral("DELETE FROM MODELICRENK WHERE MODEL_KOD = :M AND RENK_KOD = :R"), b);
            db.exec(QStringLiteral("DELETE FROM MODELRNK WHERE MODEL_KOD = :M AND RENK_KOD = :R"), b);
        }
    }
    tx.commit();
}

QList<CheckItem> ModelInteriorItems(const Db& db, const QString& model, const QString& exterior)
{
    // Interior colours (RENK_TIP 'I') are marked checked for this model and exterior pair only.
    return checkItems(db,
                      QStringLiteral("SELECT RENK.ARC_RENK_KODU, RENK.ARC_RENK_ADI, L.MODEL_KOD FROM RENK "
                                     "LEFT OUTER JOIN (SELECT MODEL_KOD, RENK_KOD, IC_RENK FROM MODELICRENK "
                                     "WHERE MODEL_KOD = :M AND RENK_KOD = :R) L ON (L.IC_RENK = RENK.ARC_RENK_KODU) "
                                     "WHERE RENK_TIP = 'I' ORDER BY RENK.ARC_RENK_KODU"),
                      {{QStringLiteral("M"), model.trimmed()}, {QStringLiteral("R"), exterior.trimmed()}},
                      "ARC_RENK_KODU", "ARC_RENK_ADI", "MODEL_KOD");
}

void SaveModelInteriors(const Db& db, const QString& model, const QString& exterior, const QList<CheckItem>& items)
{
    const QVariantMap b{{QStringLiteral("M"), model.trimmed()}, {QStringLiteral("R"), exterior.trimmed()}};
    Transaction tx(db);
    // The pair's interior links are replaced as a whole, in the same way as the accessory save.
    db.exec(QStringLiteral("DELETE FROM MODELICRENK WHERE MODEL_KOD = :M AND RENK_KOD = :R"), b);
    for (const CheckItem& it : items)
        if (it.checked) {
            QVariantMap r = b;
            r.insert(QStringLiteral("I"), it.code);
            db.exec(QStringLiteral("INSERT INTO MODELICRENK (MODEL_KOD, RENK_KOD, IC_RENK) VALUES (:M, :R, :I)"), r);
        }
    tx.commit();
}

void SaveModelPicture(const Db& db, const QString& model, const QByteArray& bytes)
{
    // Bytes that Qt cannot decode as an image are refused before anything is written.
    if (QImage::fromData(bytes).isNull())
        throw IslemReddi(QStringLiteral("Seçilen dosya bir resim değil."), MsgIcon::Warning);
    const QVariantMap b{{QStringLiteral("KOD"), model.trimmed()}, {QStringLiteral("TIP"), QStringLiteral("M")},
                        {QStringLiteral("RESIM"), bytes}};
    Transaction tx(db);
    // Update first; when no row matched, the picture is inserted, keeping one row per code with
    // type 'M'.
    if (db.exec(QStringLiteral("UPDATE RESIMLER SET RESIM = :RESIM WHERE KOD = :KOD AND TIP = :TIP"), b) == 0)
        db.exec(QStringLiteral("INSERT INTO RESIMLER (KOD, TIP, RESIM) VALUES (:KOD, :TIP, :RESIM)"), b);
    tx.commit();
}

QByteArray ModelPicture(const Db& db, const QString& model)
{
    const QVariantMap r = ReadRow(db, QStringLiteral("SELECT RESIM FROM RESIMLER WHERE KOD = :KOD AND TIP = 'M'"),
                                  {{QStringLiteral("KOD"), model.trimmed()}});
    // With no picture stored the RESIM value is absent and an empty byte array comes back.
    return r.value(QStringLiteral("RESIM")).toByteArray();
}

bool MarkaBayiModuAcik(const SessionContext& ctx)
{
    // The session flag wins. Otherwise the SERVIS setting decides, where "1", or "E" in either
    // case, turns the mode on.
    if (ctx.MarkaBayiModu)
        return true;
    const QString v = ReadSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("MarkaBayiModu"));
    return v == QLatin1String("1") || v.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
}

} // namespace tornaly::workshop
