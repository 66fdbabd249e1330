/*
 * Handles the vehicle card: reading, checking, saving and deleting ARAC rows, building the SQL and
 * binds for the vehicle pick lists, and pulling a vehicle's data from a central database. SaveArac
 * runs CheckAracForSave and depoKontrol and fills warranty defaults. It then inserts, or writes
 * only the changed columns under a version lock, all in one transaction. AracSil locks the card
 * before it looks for documents that use it, then deletes the declaration and the vehicle
 * together. The presets returned by YeniArac are shared program-wide state, and NewAracRow reads
 * them.
 */
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/VehicleRules.h"
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "sql/RecordUpdate.h"

namespace tornaly::workshop {

YeniAracBilgisi& YeniArac()
{
    // A function-local static: the presets live for the whole run, and every caller sees the same
    // object.
    static YeniAracBilgisi presets;
    return presets;
}

QStringList AracColumns()
{
    static const char* cols[] = {
        "SASE_NO", "MOTOR_NO", "ARC_MODEL_KODU", "ARC_MODEL_TRH", "CARI_KOD", "PLAKA", "DEPO_KODU", "BARKODU",
        "ANAHTAR_NO", "OTPA", "ARC_RENK_KODU", "IC_RENK", "TRF_CIKIS_TRH", "GARANTI_BAS", "GARANTI_BIT",
        "EK_GARANTIGUN", "SGBASTRH", "SGBITRH", "MUAYENE_TRH", "MUAYENE_BITTRH", "EKSOZ_TRH", "EKSOZ_BITTRH",
        "KASKA_TRH", "KASKO_BITTRH", "ALIS_FAT_NO", "AL_FAT_TRH", "SIP_NO", "SIP_TRH", "BAYI_KOD", "FATURA_NO",
        "FAT_TRH", "MALIYET_FYT_TL", "NOTLAR", "ARAC_BEDEL", "OTV", "OTV_TUT", "OTV_IST", "KDV", "KDV_SIZ",
        "MAS_TOP", "ATF", "AKTIF", "KIRA_FYT_SAAT", "KIRA_FYT_GUN", "KIRA_FYT_HAFTA", "KIRA_FYT_AY", "KIRA_FYT_YIL",
        "GEC_FAIZ_SAAT", "GEC_FAIZ_GUN", "GEC_FAIZ_HAFTA", "GEC_FAIZ_AY", "OZEL", "STATU1", "STATU2"};
    // A new QStringList is built from the static array on each call.
    QStringList out;
    for (const char* c : cols)
        out << QString::fromLatin1(c);
    return out;
}

QVariantMap ReadArac(const Db& db, const QString& saseNo)
{
    return ReadRow(db, QStringLiteral("SELECT * FROM ARAC WHERE SASE_NO = :SASE_NO"),
                   {{QStringLiteral("SASE_NO"), saseNo.trimmed()}});
}

QVariantMap ReadAracModel(const Db& db, const QString& modelKodu)
{
    return ReadRow(db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = :M"),
                   {{QStringLiteral("M"), modelKodu.trimmed()}});
}

QString RenkAdi(const Db& db, const QString& renkKodu)
{
    // A blank code returns an empty name without a query; an unknown code also yields an empty
    // name, because the row read is empty.
    if (renkKodu.trimmed().isEmpty())
        return {};
    return Trimmed(ReadRow(db, QStringLiteral("SELECT ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU = :K"),
                           {{QStringLiteral("K"), renkKodu.trimmed()}}),
                   "ARC_RENK_ADI");
}

QVariantMap NewAracRow()
{
    QVariantMap row;
    const YeniAracBilgisi& p = YeniArac();
    // Only non-empty presets are put in, so with no presets the new row is an empty map.
    if (!p.YeniAracMotorNo.isEmpty())
        row.insert(QStringLiteral("MOTOR_NO"), p.YeniAracMotorNo);
    if (!p.YeniAracSaseNo.isEmpty())
        row.insert(QStringLiteral("SASE_NO"), p.YeniAracSaseNo);
    if (!p.YeniAracPlaka.isEmpty())
        row.insert(QStringLiteral("PLAKA"), p.YeniAracPlaka);
    return row;
}

void CheckAracForSave(const Db& db, const SessionContext& ctx, const QVariantMap& arac, bool isNew)
{
    const QString sase = arac.value(QStringLiteral("SASE_NO")).toString();
    // The length is tested on the trimmed text and only in brand-dealer mode: a 16-character
    // chassis is refused there and accepted otherwise.
    if (MarkaBayiModuAcik(ctx) && sase.trimmed().size() != 17)
        throw IslemReddi(QStringLiteral("Şase 17 hane olmalı!"), MsgIcon::Warning);
    if (!IsUpperAlnumCode(sase) || sase.trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (!IsUpperAlnumCode(arac.value(QStringLiteral("PLAKA")).toString()))
        throw IslemReddi(QStringLiteral("PLAKA' da Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (Trimmed(arac, "ARC_MODEL_KODU").isEmpty())
        throw IslemReddi(QStringLiteral("Araç Model Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Warning);
    // toInt turns non-numeric text into 0, so a model year that is missing or not a number is
    // refused here.
    if (arac.value(QStringLiteral("ARC_MODEL_TRH")).toInt() <= 0)
        throw IslemReddi(QStringLiteral("Araç Model Yılı Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Warning);
    // This lookup runs only for a new card and goes through ReadArac, which trims, so a padded
    // duplicate is also caught.
    if (isNew && !ReadArac(db, sase).isEmpty())
        throw IslemReddi(QStringLiteral("Bu Şase No ile Kayıtlı Araç Var."), MsgIcon::Warning);
}

QString AracKaydiAdi(const QString& saseNo)
{
    return QStringLiteral("%1 şase numaralı araç kaydı").arg(saseNo.trimmed());
}

namespace {
// A warehouse given or changed must be one of the warehouses; a code stored
// before (whose warehouse may have gone since) is written back as it was.
void depoKontrol(const Db& db, const QVariantMap& arac, bool isNew, const QVariantMap& okunan)
{
    const QString depo = Trimmed(arac, "DEPO_KODU");
    // A blank code is accepted; for an existing card, a code equal to the one read is accepted
    // without a lookup.
    if (depo.isEmpty() || (!isNew && depo == Trimmed(okunan, "DEPO_KODU")))
        return;
    if (ReadRow(db, QStringLiteral("SELECT DEPO_KODU FROM DEPO WHERE DEPO_KODU = :D"), {{QStringLiteral("D"), depo}}).isEmpty())
        throw IslemReddi(QStringLiteral("Depo Kodu Bulunamadı : %1").arg(depo), MsgIcon::Warning);
}
} // namespace

void SaveArac(const Db& db, const SessionContext& ctx, QVariantMap arac, bool isNew, const QVariantMap& okunan)
{
    CheckAracForSave(db, ctx, arac, isNew);
    depoKontrol(db, arac, isNew, okunan);
    // The chassis is read before ApplyWarrantyDefaults and is used only to name the record in the
    // update's message.
    const QString sase = arac.value(QStringLiteral("SASE_NO")).toString();
    ApplyWarrantyDefaults(arac);
    QStringList columns;
    // Only columns present in the map are written, so an absent column keeps its stored value on
    // update and gets no value on insert.
    for (const QString& c : AracColumns())
        if (arac.contains(c))
            columns << c;
    try {
        Transaction tx(db);
        if (isNew)
            InsertRow(db, QStringLiteral("ARAC"), arac, columns);
        else {
            // The card as it was read must still be the stored one.
            KayitKilitle(db, {QStringLiteral("ARAC"), QStringLiteral("SASE_NO = :SASE_NO"),
                              {{QStringLiteral("SASE_NO"), arac.value(QStringLiteral("SASE_NO"))}}},
                         KayitSurumuOku(arac.value(QStringLiteral("KAYIT_SURUM"))));
            // Only the columns that differ from the read copy remain. SASE_NO is dropped because
            // it is the row's key, not a value to set.
            columns = ChangedColumns(okunan, arac, columns);
            columns.removeAll(QStringLiteral("SASE_NO"));
            UpdateRow(db, QStringLiteral("ARAC"), arac, columns,
                      {{QStringLiteral("SASE_NO"), arac.value(QStringLiteral("SASE_NO"))}}, AracKaydiAdi(sase));
        }
        tx.commit();
    } catch (const DbError& e) {
        // Every other database error is rethrown unchanged; only a unique violation becomes the
        // duplicate-chassis refusal.
        if (e.kind() != DbError::Kind::UniqueViolation)
            throw;
        // Another workstation saved the same chassis number meanwhile.
        throw IslemReddi(QStringLiteral("Bu Şase No ile Kayıtlı Araç Var."), MsgIcon::Warning);
    }
}

void AracExteriorPicked(QVariantMap& arac, const QString& renk)
{
    // A different exterior colour sets IC_RENK to a null string value; picking the same colour
    // again leaves the interior colour as it is.
    if (Trimmed(arac, "ARC_RENK_KODU") != renk.trimmed())
        arac.insert(QStringLiteral("IC_RENK"), QVariant(QMetaType(QMetaType::QString)));
    arac.insert(QStringLiteral("ARC_RENK_KODU"), renk.trimmed());
}

QString AracKullanildiMetni() { return QStringLiteral("Bu Araç İşemrinde ve/veya Araç Faturalarında Var!. Silinemez!"); }

// Returns an empty string once the deletion is committed, or the text of AracKullanildiMetni when
// the card is still in use.
QString AracSil(const Db& db, const QString& saseNo)
{
    const QVariantMap b{{QStringLiteral("SASE_NO"), saseNo.trimmed()}};
    // The card is held first, so that the check sees every document saved meanwhile.
    Transaction tx(db);
    SilinecekKaydiKilitle(db, {QStringLiteral("ARAC"), QStringLiteral("SASE_NO = :SASE_NO"), b});
    if (KartKullaniliyor(db, {{"ISEMRI", "SASI_NO"}, {"ARCPRTFY", "SASE_NO"}, {"BELGEFORM", "BEL_SASE_NO"}},
                         b.value(QStringLiteral("SASE_NO"))))
        return AracKullanildiMetni(); // rolled back here: no box waits with the lock held
    // The declaration row goes before the vehicle row, both in the same transaction.
    db.exec(QStringLiteral("DELETE FROM BEYAN WHERE SASE_NO = :SASE_NO"), b);
    db.exec(QStringLiteral("DELETE FROM ARAC WHERE SASE_NO = :SASE_NO"), b);
    tx.commit();
    return {};
}


namespace {
// The statement has no WHERE clause, so callers append either ORDER BY or " WHERE ...".
const QString kListColumns = QStringLiteral(
    "SELECT Arac.SASE_NO, Arac.MOTOR_NO, Arac.PLAKA, Arac.ARC_MODEL_KODU, Model.MODEL, Model.MARKA, "
    "Arac.ARC_MODEL_TRH, Arac.CARI_KOD, Arac.TRF_CIKIS_TRH, Model.ARC_MODEL_ADI "
    "FROM ARAC Arac LEFT OUTER JOIN MODEL Model ON (Arac.ARC_MODEL_KODU = Model.ARC_MODEL_KODU)");
}

AracListeSorgusu AracListeSorgu(const Db&, bool ilk50)
{
    // The Db argument is not used; there are no binds, and with ilk50 the list stops at the 50
    // lowest chassis numbers.
    return {kListColumns + (ilk50 ? QStringLiteral(" ORDER BY Arac.SASE_NO LIMIT 50") : QStringLiteral(" ORDER BY Arac.SASE_NO")),
            {}};
}

AracListeSorgusu AracAramaSorgu(const Db& db, AracAramaAlani alan, const QString& typed)
{
    AracListeSorgusu s;
    QString condition;
    QString text;
    if (alan == AracAramaAlani::Motor) {
        // Engine numbers are kept as written: fold the case on both sides.
        text = typed.trimmed();
        condition = db.dialect().ciLike(QStringLiteral("Arac.MOTOR_NO"), QStringLiteral(":ARANAN"));
    } else {
        // Chassis numbers and plates are stored in Latin capitals without
        // blanks, so the typed text is brought to that form and compared
        // as it is (an index on the column can serve it).
        text = NormalizeVehicleCode(typed);
        condition = alan == AracAramaAlani::Sase ? QStringLiteral("Arac.SASE_NO LIKE :ARANAN ESCAPE '\\'")
                                                 : QStringLiteral("Arac.PLAKA LIKE :ARANAN ESCAPE '\\'");
    }
    s.statement = kListColumns + QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY Arac.SASE_NO");
    // Every field is matched as "%text%", so the text may appear anywhere in the value.
    s.binds.insert(QStringLiteral("ARANAN"), QLatin1Char('%') + Dialect::escapeLike(text) + QLatin1Char('%'));
    return s;
}

AracListeSorgusu AracSaseFiltreSorgu(const Db&, const QString& sase)
{
    AracListeSorgusu s;
    s.statement = kListColumns + QStringLiteral(" WHERE Arac.SASE_NO LIKE :SASE ESCAPE '\\' ORDER BY Arac.SASE_NO");
    // No wildcard is added to the escaped text, so the LIKE here compares against the whole
    // normalised chassis number.
    s.binds.insert(QStringLiteral("SASE"), Dialect::escapeLike(NormalizeVehicleCode(sase)));
    return s;
}

TDonPara AracSecimi(const QVariantMap& row)
{
    TDonPara d;
    // Only these three fields of TDonPara are set; the rest keep their default values.
    d.IlkStr = Trimmed(row, "SASE_NO");
    d.SonStr = Trimmed(row, "MOTOR_NO");
    d.KodStr = Trimmed(row, "ARC_MODEL_KODU");
    return d;
}

bool AracBilgisiMerkezdenCek(const Db& central, QVariantMap& arac)
{
    const QVariantMap r = ReadRow(central, QStringLiteral("SELECT * FROM ARACBILGI WHERE SASE_NO = :SASE_NO"),
                                  {{QStringLiteral("SASE_NO"), Trimmed(arac, "SASE_NO")}});
    // When the central database has no row for the chassis, arac is left untouched and false is
    // returned.
    if (r.isEmpty())
        return false;
    // These four columns are copied even when the central value is null, which overwrites what the
    // card held.
    for (const char* c : {"MOTOR_NO", "ARC_MODEL_KODU", "ARC_MODEL_TRH", "ARC_RENK_KODU"})
        arac.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    if (!Trimmed(r, "PLAKA").isEmpty())
        arac.insert(QStringLiteral("PLAKA"), Trimmed(r, "PLAKA"));
    // Warranty dates are taken only when the central value is not an empty date serial; otherwise
    // the card keeps its own dates.
    for (const char* c : {"GARANTI_BAS", "GARANTI_BIT"})
        if (!IsEmptyDateSerial(r.value(QString::fromLatin1(c))))
            arac.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    return true;
}

} // namespace tornaly::workshop
