/*
 * Reads, builds, totals, saves, deletes and renumbers warranty claims. Each claim is a CLAIMM
 * header row plus damage (CLAIMD), labour (CLAIMDI) and part (CLAIMDP) rows stored under its
 * number. ClaimYeni and ClaimBostakiEkle collect a work order's warranty lines that no claim holds
 * yet, ClaimToplamHesapla writes the totals into the header map, and ClaimSakla validates and
 * writes everything in one transaction. The CLAIMNO column of the work order tables ISEAYRIN and
 * ISCILIK is the shared state: null means a line is free, and restamp, ClaimSil and ClaimNoDegis
 * keep it in step with the child rows. Saves work on a copy, which replaces the caller's claim
 * only after commit.
 */
#include "aftersales/claims/Claims.h"
#include "aftersales/SatirOkuma.h"
#include "sql/RecordUpdate.h"
#include "aftersales/claims/ClaimNo.h"

#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"

#include <map>

namespace tornaly::aftersales {
namespace {

const QStringList& headerColumns()
{
    // One list serves insertHeader, updateHeader and headerBinds, so a column added here is
    // written on both paths. CL_CLAIMNO is left out because callers add it.
    static const QStringList cols = {
        QStringLiteral("CL_SAYFA"),      QStringLiteral("CL_ISEMRI"),     QStringLiteral("CL_TAMIRTRH"),
        QStringLiteral("CL_TESLIMTRH"),  QStringLiteral("CL_SASE"),       QStringLiteral("CL_CARI"),
        QStringLiteral("CL_PLAKA"),      QStringLiteral("CL_KM"),         QStringLiteral("CL_ARACTIP"),
        QStringLiteral("CL_MOTOR"),      QStringLiteral("CL_GARTIP"),     QStringLiteral("CL_BASTRH"),
        QStringLiteral("CL_BASSAAT"),    QStringLiteral("CL_BITTRH"),     QStringLiteral("CL_BITSAAT"),
        QStringLiteral("CL_ACIKLA"),     QStringLiteral("CL_OZELNOT"),    QStringLiteral("CL_ONAY"),
        QStringLiteral("CL_MER_ONAY"),   QStringLiteral("CL_AKTARILDI"),  QStringLiteral("CL_FATURA"),
        QStringLiteral("CL_DURUM"),      QStringLiteral("CL_GONTRH"),     QStringLiteral("CL_DONUSTRH"),
        QStringLiteral("CL_DONUSNOT"),   QStringLiteral("CL_DONUSKOD"),   QStringLiteral("CL_ONAYTIP1"),
        QStringLiteral("CL_ONAYTIP2"),   QStringLiteral("CL_ONAYKOD"),    QStringLiteral("CL_HARICITIP1"),
        QStringLiteral("CL_HARICITIP2"), QStringLiteral("CL_NKOD"),       QStringLiteral("CL_CKOD"),
        QStringLiteral("CL_TG"),         QStringLiteral("CL_KAMPNO"),     QStringLiteral("CL_ZIYARET"),
        QStringLiteral("CL_YPNO"),       QStringLiteral("CL_YPOOTRH"),    QStringLiteral("CL_YPOKM"),
        QStringLiteral("CL_YPOIE"),      QStringLiteral("CL_YPFIRKOD"),   QStringLiteral("CL_YPFIRMA"),
        QStringLiteral("CL_YP"),         QStringLiteral("CL_PERKOD"),     QStringLiteral("CL_MUDKOD"),
        QStringLiteral("CL_SIKAYETKOD"), QStringLiteral("CL_GERNDNKOD"),  QStringLiteral("CL_DISSNO"),
        QStringLiteral("CL_TPLISSURE"),  QStringLiteral("CL_TPLISCILIK"), QStringLiteral("CL_TPLNORISC"),
        QStringLiteral("CL_TPLHARICI"),  QStringLiteral("CL_TPLPARCA"),
    };
    return cols;
}

// An empty text is stored as no value, so that required columns refuse it.
QVariant stored(const QVariant& v)
{
    // Only a string that is empty after trimming becomes null. For example "  " gives null, while
    // a numeric 0 or any other type passes unchanged.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return v;
}

// Dates of the work order count only when they are past the first day of the date scale.
QVariant realDate(const QVariant& v)
{
    const QDateTime d = Query::toDateTime(v);
    // An invalid value, or a date on or before 31 December 1899, gives null. The time of day is
    // kept for later dates.
    if (!d.isValid() || d.date() <= QDate(1899, 12, 31))
        return {};
    return d;
}

// The single :NO binding used by the child deletes and the invoice look-ups.
QVariantMap noBind(double no) { return {{QStringLiteral("NO"), no}}; }

// One row of a child table under the claim number, empty texts stored as no value.
void insertRow(const Db& db, const char* table, const char* noColumn, double no, const QVariantMap& row)
{
    // The claim number column comes first, then each key of the row in the map's key order.
    // Joining the names with ", :" makes every placeholder equal its column name; for example
    // {CD_CLAIMNO, CD_HATAKOD} gives "VALUES (:CD_CLAIMNO, :CD_HATAKOD)". The keys are therefore
    // used verbatim as column names.
    QStringList cols{QString::fromLatin1(noColumn)};
    QVariantMap binds{{cols.first(), no}};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        cols << it.key();
        binds.insert(it.key(), stored(it.value()));
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                .arg(QLatin1String(table), cols.join(QLatin1String(", ")), cols.join(QLatin1String(", :"))),
            binds);
}

void writeChildren(const Db& db, double no, const Claim& c, const std::function<void(const QString&)>& adim)
{
    // The optional progress callback is called once per table, after all of that table's rows are
    // inserted.
    const auto step = [&](const char* table) {
        if (adim)
            adim(QString::fromLatin1(table));
    };
    // Tables are written in the order damage, labour, parts, and that is the order in which adim
    // is told about them.
    for (const ClaimHata& h : c.hatalar)
        insertRow(db, "CLAIMD", "CD_CLAIMNO", no, ClaimHataKolonlari(h));
    step("CLAIMD");
    for (const ClaimIscilik& r : c.iscilik)
        insertRow(db, "CLAIMDI", "CS_CLAIMNO", no, ClaimIscilikKolonlari(r));
    step("CLAIMDI");
    for (const ClaimParca& r : c.parcalar)
        insertRow(db, "CLAIMDP", "CS_CLAIMNO", no, ClaimParcaKolonlari(r));
    step("CLAIMDP");
}

void deleteChildren(const Db& db, double no)
{
    // ClaimSakla calls this before writeChildren, so the stored rows become exactly the claim's
    // current lists. A removed line therefore leaves no row behind.
    db.exec(QStringLiteral("DELETE FROM CLAIMDP WHERE CS_CLAIMNO = :NO"), noBind(no));
    db.exec(QStringLiteral("DELETE FROM CLAIMDI WHERE CS_CLAIMNO = :NO"), noBind(no));
    db.exec(QStringLiteral("DELETE FROM CLAIMD WHERE CD_CLAIMNO = :NO"), noBind(no));
}

// Lines whose claim rows are gone become free; lines the claim still holds carry its number.
void restamp(const Db& db, double no, const QString& isemri)
{
    const QVariantMap b{{QStringLiteral("NO"), no}, {QStringLiteral("IE"), isemri}};
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET CLAIMNO = NULL WHERE CLAIMNO = :NO AND ISEMRI_NO = :IE"), b);
    db.exec(QStringLiteral("UPDATE ISCILIK SET CLAIMNO = NULL WHERE CLAIMNO = :NO AND ISEMRI_NO = :IE"), b);
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET CLAIMNO = :NO WHERE ISEMRI_NO = :IE AND SIRANO IN "
                           "(SELECT CS_REFSIRA FROM CLAIMDP WHERE CS_CLAIMNO = :NO)"),
            b);
    db.exec(QStringLiteral("UPDATE ISCILIK SET CLAIMNO = :NO WHERE ISEMRI_NO = :IE AND SIRANO IN "
                           "(SELECT CS_REFSIRA FROM CLAIMDI WHERE CS_CLAIMNO = :NO)"),
            b);
}

QVariantMap headerBinds(const Claim& c, double no)
{
    QVariantMap b;
    // A column absent from the claim map binds as no value.
    for (const QString& col : headerColumns())
        b.insert(col, stored(c.m.value(col)));
    b.insert(QStringLiteral("CL_CLAIMNO"), no);
    return b;
}

void insertHeader(const Db& db, const Claim& c, double no)
{
    QStringList cols = headerColumns();
    // Placeholders are named after their columns, matching headerBinds' keys.
    cols.prepend(QStringLiteral("CL_CLAIMNO"));
    QStringList params;
    for (const QString& col : cols)
        params << QLatin1Char(':') + col;
    db.exec(QStringLiteral("INSERT INTO CLAIMM (%1) VALUES (%2)").arg(cols.join(QLatin1String(", ")), params.join(QLatin1String(", "))),
            headerBinds(c, no));
}

void updateHeader(const Db& db, Claim& c, double no)
{
    // The claim as its window read it must still be the stored one. The
    // invoice owns CL_FATURA and the transfer to the centre its approval and
    // answer: the stored values, read under the row lock, stand, and an
    // invoiced or centrally approved claim keeps its transfer mark while any
    // other is to be transferred again.
    static const QStringList merkezin = {QStringLiteral("CL_MER_ONAY"), QStringLiteral("CL_GONTRH"),
                                         QStringLiteral("CL_DONUSTRH"), QStringLiteral("CL_DONUSNOT"),
                                         QStringLiteral("CL_DONUSKOD")};
    // The stored version taken from the copy's KAYIT_SURUM goes in with the columns whose stored
    // values the rest of this method reads back through k.deger.
    const KilitliKayit k = KayitKilitle(db, {QStringLiteral("CLAIMM"), QStringLiteral("CL_CLAIMNO = :N"), {{QStringLiteral("N"), no}}},
                                        KayitSurumuOku(c.m.value(QStringLiteral("KAYIT_SURUM"))),
                                        QStringList{QStringLiteral("CL_FATURA"), QStringLiteral("CL_AKTARILDI"),
                                                    QStringLiteral("CL_DURUM")} + merkezin);
    // The copy takes the version returned here, so the caller's claim carries it once the save
    // succeeds.
    c.m[QStringLiteral("KAYIT_SURUM")] = k.surum;
    c.m[QStringLiteral("CL_FATURA")] = k.deger(QStringLiteral("CL_FATURA"));
    for (const QString& col : merkezin)
        c.m[col] = k.deger(col);
    // For example, an uninvoiced claim whose stored CL_MER_ONAY is 'H' gets CL_AKTARILDI 0, while
    // one approved with 'E' keeps the stored mark.
    if (c.m.value(QStringLiteral("CL_MER_ONAY")).toString() == QLatin1String("E") || c.faturali())
        c.m[QStringLiteral("CL_AKTARILDI")] = k.deger(QStringLiteral("CL_AKTARILDI"));
    else
        c.m[QStringLiteral("CL_AKTARILDI")] = 0;
    // An invoiced claim keeps its answer status, whatever copy is saved.
    if (c.faturali())
        c.m[QStringLiteral("CL_DURUM")] = k.deger(QStringLiteral("CL_DURUM"));
    QStringList sets;
    for (const QString& col : headerColumns())
        sets << col + QLatin1String(" = :") + col;
    // n is taken as the number of rows the update matched. Any count other than one is refused as
    // a record that is gone.
    const int n = db.exec(QStringLiteral("UPDATE CLAIMM SET %1 WHERE CL_CLAIMNO = :CL_CLAIMNO").arg(sets.join(QLatin1String(", "))),
                          headerBinds(c, no));
    if (n != 1)
        throw RecordGone(QStringLiteral("Claim kaydı"));
}

} // namespace

QVariant Deger(const Db& db, const QString& statement, const QVariantMap& binds, const QVariant& def)
{
    // Returns the first column of the first row. With no row, or with a null value such as MAX
    // over no rows, it returns def.
    Query q(db, statement);
    q.bindAll(binds).exec();
    if (!q.next())
        return def;
    const QVariant v = q.value(0);
    return v.isNull() ? def : v;
}

QVariantMap ClaimHataKolonlari(const ClaimHata& h)
{
    // The keys must equal CLAIMD's column names, because insertRow uses them as identifiers. The
    // form's pipelines read the same map.
    return {{QStringLiteral("CD_SIRANO"), h.CD_SIRANO},         {QStringLiteral("CD_HATAKOD"), h.CD_HATAKOD},
            {QStringLiteral("CD_IMALATCI"), h.CD_IMALATCI},     {QStringLiteral("CD_ISLEMTIP"), h.CD_ISLEMTIP},
            {QStringLiteral("CD_HATAACIK"), h.CD_HATAACIK},     {QStringLiteral("CD_TAMIRKOD"), h.CD_TAMIRKOD},
            {QStringLiteral("CD_ONARKOD"), h.CD_ONARKOD},       {QStringLiteral("CD_TPLISCILIK"), h.CD_TPLISCILIK},
            {QStringLiteral("CD_TPLPARCA"), h.CD_TPLPARCA}};
}

QVariantMap ClaimIscilikKolonlari(const ClaimIscilik& r)
{
    // A status of 0 is stored as null. Because ClaimToplamHesapla(..., true) sets 0 before a save,
    // saved labour rows hold a null status.
    return {{QStringLiteral("CS_SIRANO"), r.CS_SIRANO},     {QStringLiteral("CS_ISCILIK"), r.CS_ISCILIK},
            {QStringLiteral("CS_MIKTAR"), r.CS_MIKTAR},     {QStringLiteral("CS_SURE"), r.CS_SURE},
            {QStringLiteral("CS_FIYAT"), r.CS_FIYAT},       {QStringLiteral("CS_ISKONTO"), r.CS_ISKONTO},
            {QStringLiteral("CS_REFSIRA"), r.CS_REFSIRA},   {QStringLiteral("CS_HARICI"), r.CS_HARICI},
            {QStringLiteral("CS_HARICIKOD"), r.CS_HARICIKOD}, {QStringLiteral("CS_BOYAKOD"), r.CS_BOYAKOD},
            {QStringLiteral("CS_STATU"), r.CS_STATU ? QVariant(r.CS_STATU) : QVariant()}};
}

QVariantMap ClaimParcaKolonlari(const ClaimParca& r)
{
    // As with labour, a part status of 0 goes to the database as null.
    return {{QStringLiteral("CS_SIRANO"), r.CS_SIRANO},   {QStringLiteral("CS_PARCA"), r.CS_PARCA},
            {QStringLiteral("CS_MIKTAR"), r.CS_MIKTAR},   {QStringLiteral("CS_FIYAT"), r.CS_FIYAT},
            {QStringLiteral("CS_ISKONTO"), r.CS_ISKONTO}, {QStringLiteral("CS_REFSIRA"), r.CS_REFSIRA},
            {QStringLiteral("CS_VERILEN"), r.CS_VERILEN}, {QStringLiteral("CS_METCOST"), r.CS_METCOST},
            {QStringLiteral("CS_STATU"), r.CS_STATU ? QVariant(r.CS_STATU) : QVariant()}};
}

double Claim::tplAra() const
{
    // The part and labour totals as ClaimToplamHesapla last wrote them; a missing total counts as
    // 0.
    return m.value(QStringLiteral("CL_TPLPARCA")).toDouble() + m.value(QStringLiteral("CL_TPLISCILIK")).toDouble();
}

void BostakiKalemler(const SessionContext& ctx, const Db& db, const QString& isemri, int fyili, int hataSira,
                     int statu, std::vector<ClaimIscilik>& iscilik, std::vector<ClaimParca>& parcalar)
{
    // Both queries use the same binds: the work order number and its working year.
    const QVariantMap b{{QStringLiteral("IE"), isemri}, {QStringLiteral("YIL"), fyili}};
    Query qp(db, QStringLiteral("SELECT STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, STOK_FIYATI, STOK_NO, SIRANO FROM ISEAYRIN "
                                "WHERE ISEMRI_NO = :IE AND FYILI = :YIL AND GARANTI_TIPI IN ('G', 'I') "
                                "AND CLAIMNO IS NULL ORDER BY SIRANO"));
    qp.bindAll(b).exec();
    while (qp.next()) {
        ClaimParca r;
        // Every new line goes under damage row hataSira, with the session's discount and the work
        // order line's SIRANO in CS_REFSIRA, which restamp later matches.
        r.CS_SIRANO = hataSira;
        r.CS_PARCA = qp.str(QStringLiteral("STOK_KOD_NO"));
        r.CS_MIKTAR = qp.num(QStringLiteral("STOK_MIKTAR"));
        r.CS_FIYAT = qp.num(QStringLiteral("STOK_FIYATI"));
        r.CS_ISKONTO = ctx.ClaimPrcIsk;
        r.CS_REFSIRA = int(qp.integer(QStringLiteral("SIRANO")));
        r.CS_STATU = statu;
        parcalar.push_back(r);
    }
    Query qi(db, QStringLiteral("SELECT ARIZA_KODU, ARIZA_ADI, ISCILIK_B_FIYATI, SURE, QTY, A_T, SIRANO FROM ISCILIK "
                                "WHERE ISEMRI_NO = :IE AND FYILI = :YIL AND GARANTI_TIPI IN ('G', 'I') "
                                "AND CLAIMNO IS NULL ORDER BY SIRANO"));
    qi.bindAll(b).exec();
    while (qi.next()) {
        ClaimIscilik r;
        r.CS_SIRANO = hataSira;
        r.CS_ISCILIK = qi.str(QStringLiteral("ARIZA_KODU"));
        r.CS_MIKTAR = qi.num(QStringLiteral("QTY"));
        r.CS_SURE = qi.num(QStringLiteral("SURE"));
        r.CS_FIYAT = qi.num(QStringLiteral("ISCILIK_B_FIYATI"));
        r.CS_ISKONTO = ctx.ClaimIscIsk;
        r.CS_REFSIRA = int(qi.integer(QStringLiteral("SIRANO")));
        r.CS_STATU = statu;
        iscilik.push_back(r);
    }
}

int BostakiKalemSayisi(const Db& db, const QString& isemri)
{
    const QVariantMap b{{QStringLiteral("IE"), isemri}};
    // Unlike BostakiKalemler, this count has no working-year condition and sums labour and part
    // lines.
    return Deger(db, QStringLiteral("SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = :IE AND GARANTI_TIPI IN ('G', 'I') "
                                        "AND CLAIMNO IS NULL"), b).toInt()
        + Deger(db, QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :IE AND GARANTI_TIPI IN ('G', 'I') "
                                       "AND CLAIMNO IS NULL"), b).toInt();
}

std::optional<Claim> ClaimYeni(const SessionContext& ctx, const Db& db, const QString& isemri)
{
    Query q(db, QStringLiteral("SELECT FYILI, ARAC_GIRIS_TRH, TESLIM_TRH, TAHMINI_TES_TRH, ARAC_GIRIS_SAAT, TAH_TES_SAAT, "
                               "SASI_NO, MOTOR_NO, CARI_KOD, PLAKA_NO, KM FROM ISEMRI WHERE IS_EMRI_NO = :IE"));
    q.bind(QStringLiteral("IE"), isemri).exec();
    Claim c;
    // An unknown work order loads no lines, so it ends in the warning below.
    const bool found = q.next();
    if (found) {
        c.fyili = int(q.integer(QStringLiteral("FYILI")));
        // New lines go under damage row 1 with status 0.
        BostakiKalemler(ctx, db, isemri, c.fyili, 1, 0, c.iscilik, c.parcalar);
    }
    // A claim with nothing to claim is not built. The user is warned and the caller gets nullopt.
    if (c.iscilik.empty() && c.parcalar.empty()) {
        ShowWarning(isemri + QLatin1Char(' ') + QStringLiteral("Garantiye ait işçilik/parça bulunamadı!"));
        return std::nullopt;
    }
    auto& m = c.m;
    m[QStringLiteral("CL_ONAY")] = QStringLiteral("H");
    m[QStringLiteral("CL_MER_ONAY")] = QStringLiteral("H");
    m[QStringLiteral("CL_FATURA")] = QStringLiteral("H");
    m[QStringLiteral("CL_AKTARILDI")] = 0;
    m[QStringLiteral("CL_SAYFA")] = 1;
    m[QStringLiteral("CL_ISEMRI")] = isemri;
    m[QStringLiteral("CL_TAMIRTRH")] = realDate(q.value(QStringLiteral("ARAC_GIRIS_TRH")));
    // The start date and the repair date both come from the vehicle's entry date.
    m[QStringLiteral("CL_BASTRH")] = realDate(q.value(QStringLiteral("ARAC_GIRIS_TRH")));
    m[QStringLiteral("CL_TESLIMTRH")] = realDate(q.value(QStringLiteral("TESLIM_TRH")));
    m[QStringLiteral("CL_BITTRH")] = realDate(q.value(QStringLiteral("TAHMINI_TES_TRH")));
    m[QStringLiteral("CL_BASSAAT")] = q.value(QStringLiteral("ARAC_GIRIS_SAAT"));
    m[QStringLiteral("CL_BITSAAT")] = q.value(QStringLiteral("TAH_TES_SAAT"));
    m[QStringLiteral("CL_SASE")] = q.str(QStringLiteral("SASI_NO"));
    m[QStringLiteral("CL_MOTOR")] = q.str(QStringLiteral("MOTOR_NO"));
    m[QStringLiteral("CL_CARI")] = q.str(QStringLiteral("CARI_KOD"));
    m[QStringLiteral("CL_PLAKA")] = q.str(QStringLiteral("PLAKA_NO"));
    m[QStringLiteral("CL_KM")] = q.value(QStringLiteral("KM"));
    // One blank damage row is added for the user to fill in; zorunlulariDenetle refuses to save it
    // while it stays empty.
    c.hatalar.push_back(ClaimHata{});
    ClaimToplamHesapla(c, false);
    return c;
}

bool ClaimBostakiEkle(const SessionContext& ctx, const Db& db, Claim& c)
{
    // A claim opened from the list knows no working year: the work order has it.
    const int fyili = Deger(db, QStringLiteral("SELECT FYILI FROM ISEMRI WHERE IS_EMRI_NO = :IE"),
                                QVariantMap{{QStringLiteral("IE"), c.isemri()}}, 0).toInt();
    // An empty damage list gets a blank row, so front() below is valid.
    if (c.hatalar.empty())
        c.hatalar.push_back(ClaimHata{});
    const int sira = c.hatalar.front().CD_SIRANO;
    // BostakiKalemler appends, so an unchanged line count means nothing was found.
    const size_t before = c.iscilik.size() + c.parcalar.size();
    // Lines added this way get status 1, which a save resets to 0 and so stores as null.
    BostakiKalemler(ctx, db, c.isemri(), fyili, sira, 1, c.iscilik, c.parcalar);
    if (c.iscilik.size() + c.parcalar.size() == before) {
        ShowWarning(c.isemri() + QLatin1Char(' ') + QStringLiteral("Garantiye ait işçilik/parça bulunamadı!"));
        return false;
    }
    ClaimToplamHesapla(c, false);
    return true;
}

void ClaimToplamHesapla(Claim& c, bool saklarken)
{
    // For example, labour rows with amounts 100 (CS_HARICI blank) and 50 (CS_HARICI set) give
    // iscilik 150, normal 100 and harici 50. sure adds quantity times duration for each row.
    double iscilik = 0, normal = 0, harici = 0, sure = 0, parca = 0;
    for (ClaimIscilik& r : c.iscilik) {
        const double t = r.tutar();
        iscilik += t;
        (r.CS_HARICI.trimmed().isEmpty() ? normal : harici) += t;
        sure += r.CS_MIKTAR * r.CS_SURE;
        // Saving resets the line statuses, so the marks set on newly added lines end at the save.
        if (saklarken)
            r.CS_STATU = 0;
    }
    for (ClaimParca& r : c.parcalar) {
        parca += r.tutar();
        if (saklarken)
            r.CS_STATU = 0;
    }
    c.m[QStringLiteral("CL_TPLISCILIK")] = iscilik;
    c.m[QStringLiteral("CL_TPLNORISC")] = normal;
    c.m[QStringLiteral("CL_TPLHARICI")] = harici;
    c.m[QStringLiteral("CL_TPLISSURE")] = sure;
    c.m[QStringLiteral("CL_TPLPARCA")] = parca;
}

double ClaimKdv(const Db& db, const Claim& c)
{
    double firma = 0;
    // The company rate comes from PARAMETRE.DF_KDV when that table exists and the value is
    // positive; otherwise it is 20.
    if (db.dialect().tableExists(db, QStringLiteral("PARAMETRE")))
        firma = Deger(db, QStringLiteral("SELECT DF_KDV FROM PARAMETRE"), {}, 0).toDouble();
    if (firma <= 0)
        firma = 20;
    // Only a missing or null line rate falls back to the company rate. A stored rate of 0 stays 0.
    const auto oran = [&](const QString& sql, const QString& kod) {
        const QVariant v = Deger(db, sql, {{QStringLiteral("K"), kod}});
        return v.isNull() ? firma : v.toDouble();
    };
    // Each line's amount is rounded to the kuruş before it is added to its rate's base, and tax is
    // rounded once per rate. For example, two lines of 10.004 at 20 give a base of 20.00 and tax
    // of 4.00.
    std::map<double, double> matrah; // rate -> the lines' amounts to the kuruş
    for (const ClaimIscilik& r : c.iscilik)
        matrah[oran(QStringLiteral("SELECT KDV FROM FRT WHERE FRT_KODU = :K ORDER BY MODEL_KODU"), r.CS_ISCILIK)] +=
            RoundTo2(r.tutar());
    for (const ClaimParca& r : c.parcalar)
        matrah[oran(QStringLiteral("SELECT KDV FROM STOK WHERE STOK_KOD_NO = :K"), r.CS_PARCA)] += RoundTo2(r.tutar());
    double kdv = 0;
    for (const auto& [o, t] : matrah)
        kdv += RoundTo2(t * o / 100);
    return kdv;
}

QString ClaimParcaTutariVer(ClaimParca& r, double tutar)
{
    // The gross amount is price times quantity; for example 50 x 2 gives 100.
    const double brut = r.CS_FIYAT * r.CS_MIKTAR;
    if (brut <= 0)
        return QStringLiteral("Fiyatı ya da miktarı olmayan parçanın tutarı değiştirilemez!");
    // A half-kuruş tolerance over the gross is allowed. With a gross of 100, 100.004 passes and
    // 101 is refused with the message.
    if (tutar < 0 || tutar > brut + 0.005)
        return QStringLiteral("Tutar 0 ile %1 (Fiyat x Miktar) arasında olmalıdır!").arg(FormatMoney(brut, MoneyDisplayFormat()));
    // The discount percent is set so that the net equals tutar; for example 80 of 100 gives 20. An
    // empty return means the change was made.
    r.CS_ISKONTO = tutar >= brut ? 0 : (brut - tutar) * 100 / brut;
    return {};
}

std::optional<Claim> ClaimOku(const Db& db, double claimNo)
{
    Query q(db, QStringLiteral("SELECT * FROM CLAIMM WHERE CL_CLAIMNO = :NO"));
    q.bind(QStringLiteral("NO"), claimNo).exec();
    if (!q.next())
        return std::nullopt;
    Claim c;
    const QSqlRecord rec = q.record();
    // Field names are upper-cased, so lookups by upper-case column name work whatever case the
    // driver reports.
    for (int i = 0; i < rec.count(); ++i)
        c.m.insert(rec.fieldName(i).toUpper(), rec.value(i));
    // The claim number is set to the one asked for, replacing the value read from the row.
    c.m[QStringLiteral("CL_CLAIMNO")] = claimNo;
    // The working year comes from the claim's work order and is 0 when that order is missing.
    c.fyili = Deger(db, QStringLiteral("SELECT FYILI FROM ISEMRI WHERE IS_EMRI_NO = :IE"),
                        QVariantMap{{QStringLiteral("IE"), c.isemri()}}, 0).toInt();

    const QVariantMap no{{QStringLiteral("NO"), claimNo}};
    SatirlariOku<ClaimHata>(db, QStringLiteral("SELECT * FROM CLAIMD WHERE CD_CLAIMNO = :NO ORDER BY CD_SIRANO"), no,
                            {{"CD_SIRANO", &ClaimHata::CD_SIRANO}, {"CD_HATAKOD", &ClaimHata::CD_HATAKOD},
                             {"CD_IMALATCI", &ClaimHata::CD_IMALATCI}, {"CD_ISLEMTIP", &ClaimHata::CD_ISLEMTIP},
                             {"CD_HATAACIK", &ClaimHata::CD_HATAACIK}, {"CD_TAMIRKOD", &ClaimHata::CD_TAMIRKOD},
                             {"CD_ONARKOD", &ClaimHata::CD_ONARKOD}, {"CD_TPLISCILIK", &ClaimHata::CD_TPLISCILIK},
                             {"CD_TPLPARCA", &ClaimHata::CD_TPLPARCA}},
                            c.hatalar);
    SatirlariOku<ClaimIscilik>(
        db, QStringLiteral("SELECT * FROM CLAIMDI WHERE CS_CLAIMNO = :NO ORDER BY CS_SIRANO, CS_REFSIRA"), no,
        {{"CS_SIRANO", &ClaimIscilik::CS_SIRANO}, {"CS_ISCILIK", &ClaimIscilik::CS_ISCILIK},
         {"CS_MIKTAR", &ClaimIscilik::CS_MIKTAR}, {"CS_SURE", &ClaimIscilik::CS_SURE},
         {"CS_FIYAT", &ClaimIscilik::CS_FIYAT}, {"CS_ISKONTO", &ClaimIscilik::CS_ISKONTO},
         {"CS_REFSIRA", &ClaimIscilik::CS_REFSIRA}, {"CS_HARICI", &ClaimIscilik::CS_HARICI},
         {"CS_HARICIKOD", &ClaimIscilik::CS_HARICIKOD}, {"CS_BOYAKOD", &ClaimIscilik::CS_BOYAKOD},
         {"CS_STATU", &ClaimIscilik::CS_STATU}},
        c.iscilik);
    SatirlariOku<ClaimParca>(
        db, QStringLiteral("SELECT * FROM CLAIMDP WHERE CS_CLAIMNO = :NO ORDER BY CS_SIRANO, CS_REFSIRA"), no,
        {{"CS_SIRANO", &ClaimParca::CS_SIRANO}, {"CS_PARCA", &ClaimParca::CS_PARCA},
         {"CS_MIKTAR", &ClaimParca::CS_MIKTAR}, {"CS_FIYAT", &ClaimParca::CS_FIYAT},
         {"CS_ISKONTO", &ClaimParca::CS_ISKONTO}, {"CS_REFSIRA", &ClaimParca::CS_REFSIRA},
         {"CS_VERILEN", &ClaimParca::CS_VERILEN}, {"CS_METCOST", &ClaimParca::CS_METCOST},
         {"CS_STATU", &ClaimParca::CS_STATU}},
        c.parcalar);
    return c;
}

namespace {
// A required field left empty is refused by its caption before anything is
// written, not by the database.
void zorunluAlan(const QVariant& v, const char* baslik)
{
    // Null or blank text is refused. A numeric 0 passes, since its text "0" is not empty.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("\"%1\" alanı boş bırakılamaz.").arg(QString::fromUtf8(baslik)),
                         MsgIcon::Warning);
}

void zorunlulariDenetle(const Claim& c)
{
    for (const auto& [kolon, baslik] : {std::pair{"CL_SASE", "Şase No"}, std::pair{"CL_KM", "Km"},
                                        std::pair{"CL_ARACTIP", "Model"}, std::pair{"CL_TAMIRTRH", "Onarım Tarihi"},
                                        std::pair{"CL_TESLIMTRH", "Gar.Baş.Tarihi"}})
        zorunluAlan(c.m.value(QString::fromLatin1(kolon)), baslik);
    // Every damage row needs its code, manufacturer and operation type, including the blank row
    // that a new claim starts with.
    for (const ClaimHata& h : c.hatalar) {
        zorunluAlan(h.CD_HATAKOD, "HataKod");
        zorunluAlan(h.CD_IMALATCI, "İmalatçı Kod");
        zorunluAlan(h.CD_ISLEMTIP, "İşlem Tip");
    }
}
} // namespace

bool ClaimSakla(const SessionContext& ctx, const Db& db, Claim& c, const std::function<void(const QString&)>& adim)
{
    // Validation runs before any transaction is opened.
    zorunlulariDenetle(c);
    // The save works on a copy, so an exception anywhere leaves the caller's claim as it was.
    Claim work = c;
    ClaimToplamHesapla(work, true);
    // A new claim goes to the centre; a stored one is decided on its stored
    // marks under the lock.
    if (!work.stored())
        work.m[QStringLiteral("CL_AKTARILDI")] = 0;
    // Header, child rows, line marks and the customer's mark are committed together or not at all.
    Transaction tx(db);
    const auto write = [&](double no, bool isNew) {
        if (isNew) {
            insertHeader(db, work, no);
            // A newly inserted header starts at version 0.
            work.m[QStringLiteral("KAYIT_SURUM")] = 0;
        } else
            updateHeader(db, work, no);
        if (adim)
            adim(QStringLiteral("CLAIMM"));
        deleteChildren(db, no);
        writeChildren(db, no, work, adim);
    };
    double no = work.no();
    if (work.stored())
        write(no, false);
    else
        no = StoreWithNewClaimNo(ctx, db, [&](double n) { write(n, true); });
    // This comes after the child rows are written, because restamp's subqueries read them.
    restamp(db, no, work.isemri());
    const QString cari = work.m.value(QStringLiteral("CL_CARI")).toString().trimmed();
    // The claim's customer has its AKTARILDI reset to 0 whenever a claim naming it is saved.
    if (!cari.isEmpty())
        db.exec(QStringLiteral("UPDATE CARI SET AKTARILDI = 0 WHERE CARI_KOD = :CL_CARI"),
                {{QStringLiteral("CL_CARI"), cari}});
    tx.commit();
    // The copy gets its final number and replaces the caller's claim only after commit. Failures
    // leave by exception, so a return here is always true.
    work.m[QStringLiteral("CL_CLAIMNO")] = no;
    c = work;
    return true;
}

QString ClaimModelBilgisi(const Db& db, const QString& modelKodu)
{
    // A blank code or a model that isn't found gives an empty text. Otherwise the result is
    // "<MODEL>  G.Talep Kod: <CLAIM_ARCTIP>", with both values trimmed.
    if (modelKodu.trimmed().isEmpty())
        return {};
    Query q(db, QStringLiteral("SELECT MODEL, CLAIM_ARCTIP FROM MODEL WHERE ARC_MODEL_KODU = :K"));
    q.bind(QStringLiteral("K"), modelKodu.trimmed()).exec();
    if (!q.next())
        return {};
    return q.str(QStringLiteral("MODEL")).trimmed() + QStringLiteral("  G.Talep Kod: ") +
           q.str(QStringLiteral("CLAIM_ARCTIP")).trimmed();
}

QVariantMap ClaimCariBilgi(const Db& db, const QString& cariKod)
{
    QVariantMap r;
    // A blank or unknown code gives an empty map, which the claim form uses to mean the claim has
    // no customer.
    if (cariKod.trimmed().isEmpty())
        return r;
    Query q(db, QStringLiteral("SELECT FIRMA_ADI, ADRES_1, ADRES_2, TEL1, SEMT, ILI FROM CARI WHERE CARI_KOD = :K"));
    q.bind(QStringLiteral("K"), cariKod.trimmed()).exec();
    if (q.next())
        for (const char* c : {"FIRMA_ADI", "ADRES_1", "ADRES_2", "TEL1", "SEMT", "ILI"})
            r.insert(QString::fromLatin1(c), q.str(QString::fromLatin1(c)).trimmed());
    return r;
}

QList<QPair<QString, QString>> ClaimIslemTipleri(const Db& db)
{
    QList<QPair<QString, QString>> out;
    // The code lists below are ordered by code, with each text trimmed.
    Query q(db, QStringLiteral("SELECT CH_KOD, CH_AD FROM CLHATTIP ORDER BY CH_KOD"));
    q.exec();
    while (q.next())
        out << qMakePair(q.str(QStringLiteral("CH_KOD")).trimmed(), q.str(QStringLiteral("CH_AD")).trimmed());
    return out;
}

QList<ClaimGarantiTipi> ClaimGarantiTipleri(const Db& db)
{
    QList<ClaimGarantiTipi> out;
    Query q(db, QStringLiteral("SELECT GT_KOD, GT_AD, GT_SINIF, GT_LIMIT FROM CLGARTIP ORDER BY GT_KOD"));
    q.exec();
    while (q.next())
        out << ClaimGarantiTipi{q.str(QStringLiteral("GT_KOD")).trimmed(), q.str(QStringLiteral("GT_AD")).trimmed(),
                                q.str(QStringLiteral("GT_SINIF")).trimmed(), q.num(QStringLiteral("GT_LIMIT"))};
    return out;
}

QList<QPair<QString, QString>> ClaimKodlari(const Db& db, int tip)
{
    QList<QPair<QString, QString>> out;
    Query q(db, QStringLiteral("SELECT CC_KOD, CC_AD FROM CLKODTIP WHERE CC_TIP = :TIP ORDER BY CC_KOD"));
    q.bind(QStringLiteral("TIP"), tip).exec();
    while (q.next())
        out << qMakePair(q.str(QStringLiteral("CC_KOD")).trimmed(), q.str(QStringLiteral("CC_AD")).trimmed());
    return out;
}

bool ClaimDurumVer(const SessionContext& ctx, const Db& db, Claim& c, const QString& durum)
{
    // An invoiced claim's status can't be set; the in-memory mark is checked first, then the
    // stored one.
    if (c.faturali())
        return false;
    // The claim may have been invoiced since the window read it: the stored
    // mark decides, and the save keeps an invoiced claim's status under its lock.
    if (c.stored()
        && Deger(db, QStringLiteral("SELECT CL_FATURA FROM CLAIMM WHERE CL_CLAIMNO = :NO"), noBind(c.no())).toString()
               == QLatin1String("E"))
        return false;
    Claim work = c;
    work.m[QStringLiteral("CL_DURUM")] = durum;
    // The status is written through a full save, so the whole claim as held here is stored with
    // it.
    if (!ClaimSakla(ctx, db, work))
        return false;
    c = work;
    // The result compares the status as saved, because updateHeader keeps the stored status of a
    // claim invoiced meanwhile.
    return work.m.value(QStringLiteral("CL_DURUM")).toString().trimmed() == durum.trimmed();
}

bool ClaimSil(const Db& db, double claimNo, const QString& faturaMesaj)
{
    const QVariantMap b = noBind(claimNo);
    // An invoiced claim is refused before the user is asked anything.
    if (Deger(db, QStringLiteral("SELECT CL_FATURA FROM CLAIMM WHERE CL_CLAIMNO = :NO"), b).toString()
        == QLatin1String("E")) {
        ShowErrorBox(faturaMesaj);
        return false;
    }
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return false;
    Transaction tx(db);
    // The work order is read before the header is deleted, since after that its number can't be
    // found.
    const QString isemri = Deger(db, QStringLiteral("SELECT CL_ISEMRI FROM CLAIMM WHERE CL_CLAIMNO = :NO"), b).toString();
    deleteChildren(db, claimNo);
    db.exec(QStringLiteral("DELETE FROM CLAIMM WHERE CL_CLAIMNO = :NO"), b);
    const QVariantMap bi{{QStringLiteral("NO"), claimNo}, {QStringLiteral("IE"), isemri}};
    // Only this work order's lines that held the claim are freed.
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET CLAIMNO = NULL WHERE CLAIMNO = :NO AND ISEMRI_NO = :IE"), bi);
    db.exec(QStringLiteral("UPDATE ISCILIK SET CLAIMNO = NULL WHERE CLAIMNO = :NO AND ISEMRI_NO = :IE"), bi);
    tx.commit();
    return true;
}

QString ClaimNoDegistirEngel(const Claim& c)
{
    // An empty return means renumbering is allowed. Any status, or a claim approved or invoiced
    // ('E'), blocks it.
    if (!c.m.value(QStringLiteral("CL_DURUM")).toString().trimmed().isEmpty())
        return QStringLiteral("Merkeze Gönderilmiş Talep No Değiştirilemez");
    for (const char* col : {"CL_ONAY", "CL_MER_ONAY", "CL_FATURA"})
        if (c.m.value(QString::fromLatin1(col)).toString() == QLatin1String("E"))
            return QStringLiteral("Onaylanmış yada Faturalanmış Talep No Değiştirilemez");
    return {};
}

bool ClaimNoDegis(const Db& db, double eskiNo, double yeniNo, const std::function<void(int)>& adim)
{
    // Written as !(> 0) so that 0, negative numbers and NaN all return false.
    if (!(yeniNo > 0))
        return false;
    const QVariantMap b{{QStringLiteral("ESKINO"), eskiNo}, {QStringLiteral("YENINO"), yeniNo}};
    Transaction tx(db);
    // Read inside the transaction: the unique key still refuses a number
    // another workstation takes after this look.
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM WHERE CL_CLAIMNO = :NO"), noBind(yeniNo)).toInt() != 0)
        throw IslemReddi(QStringLiteral("Verilen Nolu Claim Mevcut!,Lütfen Yeni bir tane giriniz."));
    // Child rows left under the new number without a claim header go first;
    // the work order's lines follow the claim, so a later delete frees them.
    const QStringList batch = {
        QStringLiteral("DELETE FROM CLAIMDP WHERE CS_CLAIMNO = :YENINO"),
        QStringLiteral("DELETE FROM CLAIMDI WHERE CS_CLAIMNO = :YENINO"),
        QStringLiteral("DELETE FROM CLAIMD WHERE CD_CLAIMNO = :YENINO"),
        QStringLiteral("UPDATE CLAIMDP SET CS_CLAIMNO = :YENINO WHERE CS_CLAIMNO = :ESKINO"),
        QStringLiteral("UPDATE CLAIMDI SET CS_CLAIMNO = :YENINO WHERE CS_CLAIMNO = :ESKINO"),
        QStringLiteral("UPDATE CLAIMD SET CD_CLAIMNO = :YENINO WHERE CD_CLAIMNO = :ESKINO"),
        QStringLiteral("UPDATE ISEAYRIN SET CLAIMNO = :YENINO WHERE CLAIMNO = :ESKINO"),
        QStringLiteral("UPDATE ISCILIK SET CLAIMNO = :YENINO WHERE CLAIMNO = :ESKINO"),
        QStringLiteral("UPDATE CLAIMM SET CL_CLAIMNO = :YENINO, CL_AKTARILDI = 0 WHERE CL_CLAIMNO = :ESKINO"),
    };
    // Each statement gets only the binds its own placeholders name. adim receives the statement's
    // index, 0 to 8, after it runs.
    for (int i = 0; i < batch.size(); ++i) {
        QVariantMap used;
        for (const QString& name : Query::placeholderNames(batch[i]))
            used.insert(name, b.value(name));
        db.exec(batch[i], used);
        if (adim)
            adim(i);
    }
    tx.commit();
    return true;
}

} // namespace tornaly::aftersales
