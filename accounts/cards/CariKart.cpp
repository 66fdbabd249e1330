/*
 * Reads, checks, saves and deletes account cards: a CARI row together with its contact persons
 * (CARIPER), bank rows (CARIBANKA) and mailboxes (CARIPK), plus helpers for input masks and phone
 * values. A CariKartKaydi comes from YeniCariKart, CariKartOku or CariKartKopyala. CariKartKontrol
 * then tidies and checks it, and CariKartKaydet writes it in one transaction after checking the
 * stored version. On an existing card only the CARI columns that changed since the read snapshot
 * (`okunan`) are updated, and each child table is matched to the card by its key. The mask helpers
 * read up to three ";"-separated sections of a mask: the pattern, whether literals are stored, and
 * the blank character. The only shared state is the function-local static lists, each built on
 * first call.
 */
#include "accounts/cards/CariKart.h"
#include "context/User.h"

#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "sql/RecordUpdate.h"

#include <QSet>

namespace tornaly::accounts {

namespace {

// Builds a QStringList from C string literals; the static column lists below are built with it
// once, on first use.
QStringList kolonlar(std::initializer_list<const char*> adlar)
{
    QStringList l;
    for (const char* a : adlar)
        l << QLatin1String(a);
    return l;
}

// A card counts as a company only when CINSIYET is exactly "F"; any other value, empty included,
// takes the person checks.
bool firma(const CariKartKaydi& k)
{
    return k.str("CINSIYET") == QLatin1String("F");
}

// Keys the current row by upper-cased field names, so lookups such as "CARI_KOD" work whatever
// case the driver reports.
QVariantMap satirOku(Query& q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toUpper(), q.value(i));
    return m;
}

// Runs a query whose only bind is :K and collects every row, in the order the SQL's ORDER BY
// gives.
QList<QVariantMap> satirlar(const Db& db, const QString& sql, const QString& kod)
{
    QList<QVariantMap> out;
    Query q(db, sql);
    q.bind(QStringLiteral("K"), kod).exec();
    while (q.next())
        out << satirOku(q);
    return out;
}

// Writes the given columns of one row; the column names come from our own
// lists, never from typed text.
void satirEkle(const Db& db, const QString& tablo, const QStringList& izinli, const QVariantMap& satir)
{
    // Columns absent from `satir` are left out of the statement, so the table's defaults fill
    // them; a key present with a null value is written as null.
    QStringList cols, params;
    QVariantMap binds;
    for (const QString& c : izinli) {
        if (!satir.contains(c))
            continue;
        cols << c;
        params << QLatin1Char(':') + c;
        binds.insert(c, satir.value(c));
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, cols.join(QLatin1String(", ")),
                                                                  params.join(QLatin1String(", "))),
            binds);
}

// Every CARIPER column written on insert; CP_CARI_KOD and CP_PER_AD together are what the save
// matches stored rows on.
const QStringList& personelKolonlari()
{
    static const QStringList l = kolonlar({"CP_CARI_KOD", "CP_PER_AD", "CP_GOREV", "CP_TEL_DAHILI", "CP_GSM1",
                                           "CP_GSM2", "CP_PLAKA", "CP_ACIKLAMA"});
    return l;
}

// All columns of a new bank row, including CB_HESAP_TUR, which updates of existing rows leave as
// stored.
const QStringList& bankaKolonlari()
{
    static const QStringList l = kolonlar({"CARI_KOD", "CB_NO", "CB_BANKA", "CB_SUBE", "CB_HESAP_NO",
                                           "CB_HESAP_DVZ", "CB_HESAP_TUR", "CB_IBAN", "CB_ACIKLAMA"});
    return l;
}

// The bank columns the card shows and writes; the others stay as stored.
const QStringList& kartBankaKolonlari()
{
    static const QStringList l =
        kolonlar({"CB_BANKA", "CB_SUBE", "CB_HESAP_NO", "CB_HESAP_DVZ", "CB_IBAN", "CB_ACIKLAMA"});
    return l;
}

// ID is listed, but the save takes ID out of each mailbox before inserting, so a new row is
// inserted without one.
const QStringList& postaKutusuKolonlari()
{
    static const QStringList l = kolonlar({"ID", "CARI_KOD", "EF_POSTAKUTUSU", "PK_ISIM", "PK_DEFAULT"});
    return l;
}

// True when the query, bound on :K, returns at least one row.
bool varMi(const Db& db, const QString& sql, const QString& kod)
{
    Query q(db, sql);
    q.bind(QStringLiteral("K"), kod).exec();
    return q.next();
}

// One place of a parsed mask: a literal (kept in `karakter`), a required digit or an optional
// digit.
struct MaskeKonumu {
    enum Tur { Literal, Zorunlu, Istege } tur;
    QChar karakter;
};

// Positions of an original-platform mask: "0" required digit, "9" optional
// digit, "\" quotes the next character; "!" and the case marks take no place.
QList<MaskeKonumu> maskeKonumlari(const QString& orijinal)
{
    // Only the text before the first ";" is the pattern; the other sections are read by
    // MaskeLiteralSaklar and by the blank-character lookups.
    const QString govde = orijinal.section(QLatin1Char(';'), 0, 0);
    QList<MaskeKonumu> out;
    for (int i = 0; i < govde.size(); ++i) {
        const QChar c = govde.at(i);
        // A backslash makes the next character a literal. A backslash at the very end has nothing
        // to quote, so it falls to the last branch and becomes a literal itself. Example: "\(000\)
        // 000" yields literal "(", three required digits, literal ")", literal " " and three
        // required digits, nine places in all.
        if (c == QLatin1Char('\\') && i + 1 < govde.size()) {
            out.append({MaskeKonumu::Literal, govde.at(++i)});
        } else if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<')) {
            continue;
        } else if (c == QLatin1Char('0')) {
            out.append({MaskeKonumu::Zorunlu, c});
        } else if (c == QLatin1Char('9')) {
            out.append({MaskeKonumu::Istege, c});
        } else {
            out.append({MaskeKonumu::Literal, c});
        }
    }
    return out;
}

} // namespace

// The CARI columns a card writes: inserts take only these, and the update compares these between
// `okunan` and the card.
const QStringList& CariKolonlari()
{
    static const QStringList l = kolonlar(
        {"CARI_KOD",    "FIRMA_ADI",   "FIRMA_ADI2",  "YETKILI_ADI",  "YETKILI_SOYAD", "ADRES_1",      "ADRES_2",
         "PK",          "SEMT",        "ILI",         "ULKE",         "TEL1",          "TEL2",         "TEL3",
         "TEL4",        "FAKS",        "EMAIL",       "URL",          "MESLEK_KOD",    "VD",           "VN",
         "KIMLIKNO",    "CINSIYET",    "CARI_GRP_KOD", "OZEL_KOD_1",  "OZEL_KOD_2",    "OZEL_KOD_3",   "MUH_KOD",
         "MERKEZ_BAYI", "PER_KOD",     "DOVIZ",       "RISK_LIMITI",  "VADEGUN",       "TAH_SEKLI",    "IND_YUZ_PAR",
         "IND_YUZ_AKS", "IND_YUZ_SRF", "IND_YUZ_ISCI", "IND_YUZ_HSR", "IND_YUZ_BKM",   "IND_YUZ_ARZ",  "SERMAYE",
         "TEMINAT_1",   "TEMINAT_2",   "TEM_BANK_1",  "TEM_BANK_2",   "BANKA_1",       "BANKA_2",      "ACIKLAMA",
         "DOGUM_YERI",  "DOGUM_TRH",   "BABA_ADI",    "ANA_ADI",      "DOGUM_YIL",     "N_SERI",       "N_NO",
         "N_IL",        "N_ILCE",      "N_CILTNO",    "N_AILESIRANO", "N_SIRANO",      "KANGRUBU",     "SIGORTA",
         "WEB_AKTAR",   "EF_MUKELLEF", "EF_UNVAN",    "SOKAK",        "KAPI_NO",       "DAIRE_NO",     "AKTARILDI",
         "PMNO"});
    return l;
}

// The columns a copy takes from its source. CARI_KOD is among them, so a copy starts with the
// source's code, and saving it as new is refused as a used code until the code is changed. No
// child rows are copied.
const QStringList& CariKopyaKolonlari()
{
    static const QStringList l = kolonlar(
        {"CARI_KOD",    "FIRMA_ADI",   "YETKILI_ADI", "YETKILI_SOYAD", "ADRES_1",     "ADRES_2",     "PK",
         "SEMT",        "ILI",         "ULKE",        "TEL1",          "TEL2",        "TEL3",        "FAKS",
         "EMAIL",       "URL",         "MESLEK_KOD",  "VD",            "VN",          "CINSIYET",    "BANKA_1",
         "BANKA_2",     "SERMAYE",     "TEMINAT_1",   "TEMINAT_2",     "TEM_BANK_1",  "TEM_BANK_2",  "CARI_GRP_KOD",
         "RISK_LIMITI", "ACIKLAMA",    "IND_YUZ_PAR", "IND_YUZ_AKS",   "IND_YUZ_SRF", "IND_YUZ_ISCI", "IND_YUZ_HSR",
         "IND_YUZ_BKM", "IND_YUZ_ARZ", "DOVIZ",       "BABA_ADI",      "DOGUM_YERI",  "DOGUM_YIL",   "DOGUM_TRH",
         "MUH_KOD",     "VADEGUN",     "SIGORTA",     "TAH_SEKLI",     "TEL4",        "KIMLIKNO",    "PMNO",
         "FIRMA_ADI2",  "OZEL_KOD_1",  "OZEL_KOD_2",  "OZEL_KOD_3"});
    return l;
}

// A new card starts in the session's local currency with WEB_AKTAR 0; its child lists and `okunan`
// stay empty.
CariKartKaydi YeniCariKart(const SessionContext& ctx)
{
    CariKartKaydi k;
    k.cari.insert(QStringLiteral("DOVIZ"), ctx.YerelPara);
    k.cari.insert(QStringLiteral("WEB_AKTAR"), 0);
    return k;
}

std::optional<CariKartKaydi> CariKartOku(const Db& db, const QString& kod)
{
    // SELECT * also brings columns outside CariKolonlari, such as the KAYIT_SURUM the save passes
    // to the version check.
    Query q(db, QStringLiteral("SELECT * FROM CARI WHERE CARI_KOD=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (!q.next())
        return std::nullopt;
    CariKartKaydi k;
    k.cari = satirOku(q);
    // The row as read; the save writes only the columns whose values differ from this snapshot.
    k.okunan = k.cari;
    // Contact persons are ordered by name under the TURKCE collation; bank rows come by number and
    // mailboxes by ID.
    k.personel = satirlar(db, QStringLiteral("SELECT * FROM CARIPER WHERE CP_CARI_KOD=:K ORDER BY CP_PER_AD COLLATE TURKCE"), kod);
    k.bankalar = satirlar(db, QStringLiteral("SELECT * FROM CARIBANKA WHERE CARI_KOD=:K ORDER BY CB_NO"), kod);
    k.postaKutulari = satirlar(db, QStringLiteral("SELECT * FROM CARIPK WHERE CARI_KOD=:K ORDER BY ID"), kod);
    return k;
}

CariKartKaydi CariKartKopyala(const SessionContext& ctx, const Db& db, const QString& kaynakKod)
{
    CariKartKaydi yeni = YeniCariKart(ctx);
    // When the source code is not found, the plain new card is returned. A copy has no KAYIT_SURUM
    // or `okunan`, so it saves as a new record.
    const auto kaynak = CariKartOku(db, kaynakKod);
    if (!kaynak)
        return yeni;
    for (const QString& c : CariKopyaKolonlari())
        yeni.cari.insert(c, kaynak->cari.value(c));
    return yeni;
}

// Returns the first check that fails, with its message, the field to focus and an icon; returns
// nullopt when all pass. The order of the checks decides which message shows. The card may be
// changed: a company's long VN is shortened.
std::optional<CariKartUyari> CariKartKontrol(CariKartKaydi& k, bool eksikAlanUyari)
{
    const auto uyari = [](const char* mesaj, const char* alan, MsgIcon ikon = MsgIcon::Warning) {
        return std::optional<CariKartUyari>(CariKartUyari{QString::fromUtf8(mesaj), QLatin1String(alan), ikon});
    };
    // A company's VN longer than 10 characters is trimmed and cut to its first 10.
    if (firma(k) && k.str("VN").size() > 10)
        k.cari.insert(QStringLiteral("VN"), k.str("VN").trimmed().left(10));

    // The province may stay empty only when a country is given.
    if (k.str("ULKE").trimmed().isEmpty() && k.str("ILI").trimmed().isEmpty())
        return uyari("İli Alanı Boş Geçilemez.", "ILI");

    const QString tel1 = k.str("TEL1"), tel2 = k.str("TEL2"), tel3 = k.str("TEL3");
    // A phone is complete with its area code and number; the extension may stay empty.
    const auto alanKoduDolu = [](const QString& t) {
        // Positions 1 to 3 must be digits, as in "(212…", where position 0 is the opening
        // parenthesis.
        return t.size() >= 4 && t.at(1).isDigit() && t.at(2).isDigit() && t.at(3).isDigit();
    };
    // A number is complete when its mask's required digits are all typed and its area code is
    // filled. TEL3 is checked against the GSM mask.
    const bool tel1Tam = MaskeTamam(TelefonMaskesi(), tel1) && alanKoduDolu(tel1),
               tel3Tam = MaskeTamam(GsmMaskesi(), tel3) && alanKoduDolu(tel3);
    // Refused when both TEL1 and TEL3 are shorter than 13 characters, or when neither is complete;
    // one full number is enough.
    if ((tel1.size() < 13 && tel3.size() < 13) || (!tel1Tam && !tel3Tam))
        return uyari("Lütfen Telefon 1 veya GSM 1 Alanlarından Birini Giriniz.", "TEL1");
    const auto alanKoduDogru = [](const QString& t) {
        // The first digit of the area code must be 2, 3 or 4. A value shorter than two characters
        // passes, so an empty TEL2 is accepted.
        return t.size() < 2 || QStringLiteral("234").contains(t.at(1));
    };
    if (!alanKoduDogru(tel1))
        return uyari("Lütfen Telefon 1 Alanını Düzgün Giriniz.", "TEL1");
    if (!alanKoduDogru(tel2))
        return uyari("Lütfen Telefon 2 Alanını Düzgün Giriniz.", "TEL2");

    // Only when asked: a person needs an 11-character KIMLIKNO, a VN needs a VD, a company's
    // trimmed VN must be 10 digits long, and ADRES_1 needs at least 10 characters.
    if (eksikAlanUyari) {
        if (!firma(k) && k.str("KIMLIKNO").size() != 11)
            return uyari("TC Kimlik No Alanı boş geçilemez.", "KIMLIKNO");
        if (!k.str("VN").trimmed().isEmpty() && k.str("VD").trimmed().isEmpty())
            return uyari("Vergi Dairesi Alanı boş geçilemez.", "VD");
        if (firma(k) && k.str("VN").trimmed().size() != 10)
            return uyari("Vergi No Alanı 10 haneli olmalı.", "VN");
        if (k.str("ADRES_1").size() < 10)
            return uyari("Adres Satır 1 alanı en az 10 karakter olmalıdır.", "ADRES_1");
    }
    // The code is checked last, with an information icon, so a missing code is reported only once
    // every other check passes.
    if (k.kod().isEmpty())
        return uyari("Cari Kodu Bilgisini Vermeden Kayıt Saklanamaz.", "CARI_KOD", MsgIcon::Information);
    return std::nullopt;
}

QString CariKartKaydet(const SessionContext& ctx, const Db& db, const CariKartKaydi& k, bool yeni)
{
    // Only changes to existing cards need the change right here; a new card goes straight to the
    // save.
    if (!yeni && !RightChanges(ctx.AktifKullanici.cari))
        throw IslemReddi(NoRightText(), MsgIcon::Warning);
    return CariKartKaydet(db, k, yeni);
}

// Throws CariKartHatasi when the code is empty or a new card's code is already used. Otherwise it
// writes CARI and then the three child tables in one transaction, committed only at the end.
QString CariKartKaydet(const Db& db, const CariKartKaydi& k, bool yeni)
{
    const QString kod = k.kod();
    if (kod.isEmpty())
        throw CariKartHatasi(QStringLiteral("Cari Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    Transaction tx(db);
    // Checked inside the transaction, so the choice between insert and update uses the same view
    // as the writes that follow.
    const bool mevcut = varMi(db, QStringLiteral("SELECT 1 FROM CARI WHERE CARI_KOD=:K"), kod);
    if (yeni && mevcut)
        throw CariKartHatasi(CariKoduKullanilmisText());
    // The card as the window read it must still be the stored one.
    KayitKilitle(db, {QStringLiteral("CARI"), QStringLiteral("CARI_KOD=:K"), {{QStringLiteral("K"), kod}}},
                 yeni ? YeniKayitSurumu : KayitSurumuOku(k.cari.value(QStringLiteral("KAYIT_SURUM"))));

    // A working copy, so the key is forced to `kod` and AKTARILDI is reset to 0 without touching
    // the caller's card.
    QVariantMap cari = k.cari;
    cari.insert(QStringLiteral("CARI_KOD"), kod);
    cari.insert(QStringLiteral("AKTARILDI"), 0);
    if (mevcut) {
        QStringList sets;
        QVariantMap binds;
        // Only the columns that changed since the read are set. AKTARILDI is added even when it
        // did not change, so every save clears the transferred mark.
        QStringList kolonlar = ChangedColumns(k.okunan, cari, CariKolonlari());
        if (!kolonlar.contains(QStringLiteral("AKTARILDI")))
            kolonlar << QStringLiteral("AKTARILDI"); // a changed card is transferred again
        for (const QString& c : std::as_const(kolonlar)) {
            // The code is the WHERE key and is bound separately, never set.
            if (c == QLatin1String("CARI_KOD"))
                continue;
            sets << QStringLiteral("%1=:%1").arg(c);
            binds.insert(c, cari.value(c));
        }
        binds.insert(QStringLiteral("CARI_KOD"), kod);
        db.exec(QStringLiteral("UPDATE CARI SET %1 WHERE CARI_KOD=:CARI_KOD").arg(sets.join(QLatin1String(", "))),
                binds);
    } else {
        // A new account is inserted with every listed column the card holds.
        satirEkle(db, QStringLiteral("CARI"), CariKolonlari(), cari);
    }

    const QVariantMap kodBind{{QStringLiteral("K"), kod}};
    // Contact persons are kept by their name and updated in place; the ones
    // taken off the card go. A name given twice is refused by the key.
    {
        // Removes the persons whose names are no longer on the card. Each name is bound as :A0,
        // :A1 and so on; for example, Ali and Ayşe give "AND CP_PER_AD NOT IN (:A0, :A1)". With no
        // persons on the card, all of them go.
        QStringList adParam;
        QVariantMap adBind = kodBind;
        for (const QVariantMap& p : k.personel) {
            const QString ad = QStringLiteral("A%1").arg(adParam.size());
            adParam << QLatin1Char(':') + ad;
            adBind.insert(ad, p.value(QStringLiteral("CP_PER_AD")));
        }
        db.exec(QStringLiteral("DELETE FROM CARIPER WHERE CP_CARI_KOD=:K") +
                    (adParam.isEmpty() ? QString()
                                       : QStringLiteral(" AND CP_PER_AD NOT IN (%1)").arg(adParam.join(QLatin1String(", ")))),
                adBind);
    }
    // The names still stored after the delete. Each name is taken out of this set on its first
    // match, so a second person with the same name goes to the insert.
    QSet<QString> kayitliAdlar;
    {
        Query q(db, QStringLiteral("SELECT CP_PER_AD FROM CARIPER WHERE CP_CARI_KOD=:K"));
        q.bind(QStringLiteral("K"), kod).exec();
        while (q.next())
            kayitliAdlar.insert(q.value(0).toString());
    }
    // The SET clause covers every person column except the two key columns.
    QStringList personelSet;
    for (const QString& c : personelKolonlari())
        if (c != QLatin1String("CP_CARI_KOD") && c != QLatin1String("CP_PER_AD"))
            personelSet << QStringLiteral("%1=:%1").arg(c);
    for (QVariantMap p : k.personel) {
        p.insert(QStringLiteral("CP_CARI_KOD"), kod);
        // A name not stored is inserted. A stored name is updated in place, keyed by code and
        // name.
        if (!kayitliAdlar.remove(p.value(QStringLiteral("CP_PER_AD")).toString())) {
            satirEkle(db, QStringLiteral("CARIPER"), personelKolonlari(), p);
            continue;
        }
        QVariantMap binds;
        for (const QString& c : personelKolonlari())
            binds.insert(c, p.contains(c) ? p.value(c) : QVariant(QMetaType(QMetaType::QString)));
        db.exec(QStringLiteral("UPDATE CARIPER SET %1 WHERE CP_CARI_KOD=:CP_CARI_KOD AND CP_PER_AD=:CP_PER_AD")
                    .arg(personelSet.join(QLatin1String(", "))),
                binds);
    }
    // Bank rows are kept by their number and updated in place, so that the
    // columns the card does not carry (the account's kind) stay as stored.
    QList<QVariantMap> bankalar;
    QStringList bankaNolari;
    int sonNo = 0;
    for (QVariantMap b : k.bankalar) {
        b.insert(QStringLiteral("CARI_KOD"), kod);
        // Bank numbers are made strictly increasing in card order: a number not above the previous
        // one becomes previous plus one. For example, 0, 0, 5, 3 become 1, 2, 5, 6. A new row with
        // no number reads as 0.
        if (b.value(QStringLiteral("CB_NO")).toInt() <= sonNo)
            b.insert(QStringLiteral("CB_NO"), sonNo + 1);
        sonNo = b.value(QStringLiteral("CB_NO")).toInt();
        // The numbers are integers from QString::number, put straight into the NOT IN list rather
        // than bound.
        bankaNolari << QString::number(sonNo);
        bankalar << b;
    }
    // Removes the stored bank rows whose numbers are not on the card; with no bank rows, all of
    // them go.
    db.exec(QStringLiteral("DELETE FROM CARIBANKA WHERE CARI_KOD=:K") +
                (bankaNolari.isEmpty() ? QString()
                                       : QStringLiteral(" AND CB_NO NOT IN (%1)").arg(bankaNolari.join(QLatin1Char(',')))),
            kodBind);
    QSet<int> kayitliNolar;
    {
        Query q(db, QStringLiteral("SELECT CB_NO FROM CARIBANKA WHERE CARI_KOD=:K"));
        q.bind(QStringLiteral("K"), kod).exec();
        while (q.next())
            kayitliNolar.insert(q.value(0).toInt());
    }
    // Updates write only the card's bank columns, so CB_HESAP_TUR keeps its stored value.
    QStringList bankaSet;
    for (const QString& c : kartBankaKolonlari())
        bankaSet << QStringLiteral("%1=:%1").arg(c);
    for (const QVariantMap& b : std::as_const(bankalar)) {
        // A number not stored for this account is inserted with all bank columns.
        if (!kayitliNolar.contains(b.value(QStringLiteral("CB_NO")).toInt())) {
            satirEkle(db, QStringLiteral("CARIBANKA"), bankaKolonlari(), b);
            continue;
        }
        QVariantMap binds{{QStringLiteral("CARI_KOD"), kod}, {QStringLiteral("CB_NO"), b.value(QStringLiteral("CB_NO"))}};
        for (const QString& c : kartBankaKolonlari())
            binds.insert(c, b.contains(c) ? b.value(c) : QVariant(QMetaType(QMetaType::QString)));
        db.exec(QStringLiteral("UPDATE CARIBANKA SET %1 WHERE CARI_KOD=:CARI_KOD AND CB_NO=:CB_NO")
                    .arg(bankaSet.join(QLatin1String(", "))),
                binds);
    }
    // Mailboxes are kept by their ID and updated in place; the ones taken off
    // the card go and new ones take a new ID.
    QStringList pkNolari;
    // Only mailboxes with an ID can already be stored; the rest are new and take no part in the
    // delete.
    for (const QVariantMap& p : k.postaKutulari)
        if (!p.value(QStringLiteral("ID")).isNull())
            pkNolari << QString::number(p.value(QStringLiteral("ID")).toLongLong());
    db.exec(QStringLiteral("DELETE FROM CARIPK WHERE CARI_KOD=:K") +
                (pkNolari.isEmpty() ? QString()
                                    : QStringLiteral(" AND ID NOT IN (%1)").arg(pkNolari.join(QLatin1Char(',')))),
            kodBind);
    QSet<qint64> kayitliKutular;
    {
        Query q(db, QStringLiteral("SELECT ID FROM CARIPK WHERE CARI_KOD=:K"));
        q.bind(QStringLiteral("K"), kod).exec();
        while (q.next())
            kayitliKutular.insert(q.value(0).toLongLong());
    }
    // Without an ID, or with an ID not stored for this account, the mailbox is inserted without
    // the ID. A stored ID is taken out of the set on its first match, so a repeated ID is inserted
    // too.
    for (QVariantMap p : k.postaKutulari) {
        p.insert(QStringLiteral("CARI_KOD"), kod);
        const QVariant id = p.take(QStringLiteral("ID"));
        if (id.isNull() || !kayitliKutular.remove(id.toLongLong())) {
            satirEkle(db, QStringLiteral("CARIPK"), postaKutusuKolonlari(), p);
            continue;
        }
        // Updated by ID alone. PK_DEFAULT is bound as an integer, and a missing field becomes a
        // typed null.
        QVariantMap binds{{QStringLiteral("ID"), id.toLongLong()}};
        for (const char* c : {"EF_POSTAKUTUSU", "PK_ISIM"})
            binds.insert(QLatin1String(c), p.contains(QLatin1String(c)) ? p.value(QLatin1String(c))
                                                                        : QVariant(QMetaType(QMetaType::QString)));
        binds.insert(QStringLiteral("PK_DEFAULT"), p.contains(QStringLiteral("PK_DEFAULT"))
                                                       ? QVariant(p.value(QStringLiteral("PK_DEFAULT")).toInt())
                                                       : QVariant(QMetaType(QMetaType::Int)));
        db.exec(QStringLiteral("UPDATE CARIPK SET EF_POSTAKUTUSU=:EF_POSTAKUTUSU, PK_ISIM=:PK_ISIM, "
                               "PK_DEFAULT=:PK_DEFAULT WHERE ID=:ID"),
                binds);
    }
    // Nothing is committed before this point; an exception anywhere above skips the commit.
    tx.commit();
    return kod;
}

// The greatest code starting with `onek`, whose % and _ are escaped so they match themselves.
// Codes compare as text, so "C9" ranks above "C10". Returns nullopt when no code matches.
std::optional<QString> SonCariKodu(const Db& db, const QString& onek)
{
    Query q(db, QStringLiteral("SELECT MAX(CARI_KOD) AS NEW_KOD FROM CARI WHERE CARI_KOD LIKE :ANA_KOD ESCAPE '\\'"));
    q.bind(QStringLiteral("ANA_KOD"), Dialect::escapeLike(onek) + QLatin1Char('%')).exec();
    if (q.next() && !q.isNull(QStringLiteral("NEW_KOD")))
        return q.str(QStringLiteral("NEW_KOD"));
    return std::nullopt;
}

// Another account whose VN or KIMLIKNO equals the trimmed number, the lowest code first. The
// account `kod` itself is excluded, and a blank number finds nothing.
std::optional<QString> NumarayiKullananCari(const Db& db, const QString& numara, const QString& kod)
{
    if (numara.trimmed().isEmpty())
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT CARI_KOD FROM CARI WHERE (VN=:vno OR KIMLIKNO=:vno) AND (CARI_KOD<>:kodu) "
                               "ORDER BY CARI_KOD"));
    q.bind(QStringLiteral("vno"), numara.trimmed()).bind(QStringLiteral("kodu"), kod).exec();
    if (q.next())
        return q.str(QStringLiteral("CARI_KOD"));
    return std::nullopt;
}

QString KimlikNoKullanilmisText(const QString& kod)
{
    return QStringLiteral("Bu kimlik numarası ") + kod + QStringLiteral(" kodlu cari kayıtta kullanılmış..");
}

QString VergiNoKullanilmisText(const QString& kod)
{
    return QStringLiteral("Bu vergi numarası ") + kod + QStringLiteral(" kodlu cari kayıtta kullanılmış..");
}

// The name of another account that already holds the same MERKEZ_BAYI, if one does.
std::optional<QString> MerkezBayiKullanan(const Db& db, const QString& bayiKod, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE MERKEZ_BAYI=:MERKEZ_BAYI AND CARI_KOD<>:K"));
    q.bind(QStringLiteral("MERKEZ_BAYI"), bayiKod).bind(QStringLiteral("K"), kod).exec();
    if (q.next())
        return q.str(QStringLiteral("FIRMA_ADI"));
    return std::nullopt;
}

QString MerkezBayiSoruText(const QString& firmaAdi)
{
    return QStringLiteral("Bu Kod [\"") + firmaAdi
        + QStringLiteral("\"] adlı Caride zaten kullanılmaktadır. Yine de atamak istiyor musunuz?");
}

// The city's area code in parentheses, without its leading 0 and padded to three places. For
// example, "0212" becomes "(212)". An unknown city or a blank code gives "(   )", and so returns
// empty.
QString AlanKoduOneki(const Db& db, const QString& sehir)
{
    Query q(db, QStringLiteral("SELECT ALANKODU FROM SEHIR WHERE SEHIR=:S"));
    q.bind(QStringLiteral("S"), sehir).exec();
    QString kod = q.next() ? q.str(QStringLiteral("ALANKODU")).trimmed() : QString();
    if (kod.startsWith(QLatin1Char('0')))
        kod.remove(0, 1);
    const QString onek = QLatin1Char('(') + kod.leftJustified(3, QLatin1Char(' ')) + QLatin1Char(')');
    return onek == QLatin1String("(   )") ? QString() : onek;
}

QString TelefonaAlanKodu(const QString& onek, const QString& telefon)
{
    if (onek.isEmpty())
        return telefon;
    // The first five characters, the "(xxx)" part, are replaced by the prefix and up to 13
    // characters after them are kept. For example, "(   ) 555-1234" becomes "(212) 555-1234".
    return onek + telefon.mid(5, 13);
}

std::optional<QString> CariSilKontrol(const Db& db, const QString& kod)
{
    // Every table that names an account; those of subsystems not installed are skipped.
    static const QList<QPair<const char*, const char*>> referanslar = {
        {"CARIHRK", "CARI_KOD"}, {"ISEMRI", "CARI_KOD"}, {"CSKART", "CARIKOD"},  {"CSBORAYR", "CARIKOD"},
        {"ALIS", "CARIKOD"},     {"SATIS", "CARIKOD"},   {"SERFAT", "CARI_KOD"}, {"BANKHRKA", "CARI_KOD"},
        {"DEPOHRK", "CARIKOD"},  {"FISGA", "KOD"},      {"BELGEFORM", "BEL_CARI_KOD"}, {"SERFAT", "MUSTERI_KOD"}};
    const Dialect& d = db.dialect();
    // Stops at the first table with a row naming the account. SERFAT is checked under two columns.
    for (const auto& [tablo, kolon] : referanslar) {
        const QString t = QLatin1String(tablo), c = QLatin1String(kolon);
        if (!d.tableExists(db, t) || !d.columnExists(db, t, c))
            continue;
        if (varMi(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:K").arg(t, c), kod))
            return CariHareketVarText();
    }
    return std::nullopt;
}

void CariSil(const SessionContext& ctx, const Db& db, const QString& kod)
{
    // The delete right is required before anything is touched. The row is locked before the
    // reference check, so the check and the deletes see the same account.
    RequireRight(RightDeletes(ctx.AktifKullanici.cari));
    Transaction tx(db);
    SilinecekKaydiKilitle(db, {QStringLiteral("CARI"), QStringLiteral("CARI_KOD=:K"), {{QStringLiteral("K"), kod}}});
    if (const auto m = CariSilKontrol(db, kod))
        throw CariKartHatasi(*m, MsgIcon::Information);
    const QVariantMap b{{QStringLiteral("K"), kod}};
    // Child rows go before the CARI row, all in the one transaction.
    db.exec(QStringLiteral("DELETE FROM CARIPER WHERE CP_CARI_KOD=:K"), b);
    db.exec(QStringLiteral("DELETE FROM CARIBANKA WHERE CARI_KOD=:K"), b);
    db.exec(QStringLiteral("DELETE FROM CARIPK WHERE CARI_KOD=:K"), b);
    db.exec(QStringLiteral("DELETE FROM CARI WHERE CARI_KOD=:K"), b);
    tx.commit();
}

// Converts the mask to Qt's input-mask form. Digits swap meaning: the original "0" (required)
// becomes Qt's "9", and "9" (optional) becomes Qt's "0". Qt's own mask characters are escaped, and
// the blank character defaults to "_". For example, "!\(000\) 000;1;_" becomes "\(999\) 999;_".
QString QtMaskesi(const QString& orijinal)
{
    const QString govde = orijinal.section(QLatin1Char(';'), 0, 0);
    const QString bos = orijinal.section(QLatin1Char(';'), 2, 2);
    QString out;
    for (int i = 0; i < govde.size(); ++i) {
        const QChar c = govde.at(i);
        if (c == QLatin1Char('\\') && i + 1 < govde.size()) {
            out += QLatin1Char('\\');
            out += govde.at(++i);
        } else if (c == QLatin1Char('!')) {
            continue;
        } else if (c == QLatin1Char('0')) {
            out += QLatin1Char('9'); // required digit
        } else if (c == QLatin1Char('9')) {
            out += QLatin1Char('0'); // optional digit
        } else if (QStringLiteral("AaNnXxDdHhBb#[]{}<>").contains(c)) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out + QLatin1Char(';') + (bos.isEmpty() ? QStringLiteral("_") : bos.left(1));
}

// Literals are stored unless the second section is exactly "0"; a missing section counts as
// stored.
bool MaskeLiteralSaklar(const QString& orijinal)
{
    const QString s = orijinal.section(QLatin1Char(';'), 1, 1);
    return s.isEmpty() ? true : s != QLatin1String("0");
}

// Walks the mask places against the value. The value index advances over literals only when
// literals are stored. A missing character counts as a blank, so a short value fails at its first
// required digit. Optional places accept anything.
bool MaskeTamam(const QString& orijinal, const QString& deger)
{
    const QList<MaskeKonumu> konumlar = maskeKonumlari(orijinal);
    const bool literaller = MaskeLiteralSaklar(orijinal);
    int j = 0;
    for (const MaskeKonumu& k : konumlar) {
        if (k.tur == MaskeKonumu::Literal) {
            if (literaller)
                ++j;
            continue;
        }
        const QChar c = j < deger.size() ? deger.at(j) : QChar(QLatin1Char(' '));
        ++j;
        if (k.tur == MaskeKonumu::Zorunlu && !c.isDigit())
            return false;
    }
    return true;
}

// The shown text has one character per mask place, literals included. Blank characters become
// spaces, literals are kept only when the mask stores them, and text with no digit at all gives
// empty. The result is trimmed by TelefonDegeri.
QString MaskeliDeger(const QString& orijinal, const QString& gosterilen)
{
    const QList<MaskeKonumu> konumlar = maskeKonumlari(orijinal);
    const QString bos = orijinal.section(QLatin1Char(';'), 2, 2);
    const QChar bosKarakter = bos.isEmpty() ? QChar(QLatin1Char('_')) : bos.at(0);
    const bool literaller = MaskeLiteralSaklar(orijinal);
    QString out;
    bool rakamVar = false;
    for (int i = 0; i < konumlar.size(); ++i) {
        QChar c = i < gosterilen.size() ? gosterilen.at(i) : QChar(QLatin1Char(' '));
        if (konumlar.at(i).tur == MaskeKonumu::Literal) {
            if (literaller)
                out += konumlar.at(i).karakter;
            continue;
        }
        if (c == bosKarakter)
            c = QLatin1Char(' ');
        rakamVar = rakamVar || c.isDigit();
        out += c;
    }
    if (!rakamVar)
        return {};
    return TelefonDegeri(out);
}

QString TelefonDegeri(const QString& deger)
{
    // What follows the last digit is the mask's own (blanks, the dash of an
    // extension never typed).
    qsizetype son = deger.size() - 1;
    // When there is no digit at all, `son` ends at -1 and the cut value is empty.
    while (son >= 0 && !deger.at(son).isDigit())
        --son;
    const QString kesilmis = deger.left(son + 1);
    // An area code with no number after it is what choosing the province put there.
    if (kesilmis.startsWith(QLatin1Char('('))) {
        const qsizetype kapanis = kesilmis.indexOf(QLatin1Char(')'));
        if (kapanis < 0 || kapanis == kesilmis.size() - 1)
            return {};
    }
    return kesilmis;
}

// Normalises every stored phone column with TelefonDegeri and returns the sum of the counts that
// db.exec returns for the updates. A value that becomes empty is written as NULL.
int CariTelefonlariniTemizle(const Db& db)
{
    int degisen = 0;
    for (const char* k : {"TEL1", "TEL2", "TEL3", "TEL4", "FAKS"}) {
        const QString kolon = QLatin1String(k);
        QList<QPair<QString, QString>> duzelen;
        Query q(db, QStringLiteral("SELECT CARI_KOD, %1 AS TEL FROM CARI WHERE %1 IS NOT NULL").arg(kolon));
        q.exec();
        // Each column's reads finish before any of its updates run; only the values that change
        // are kept for the update.
        while (q.next()) {
            const QString eski = q.str(QStringLiteral("TEL"));
            const QString yeni = TelefonDegeri(eski);
            if (yeni != eski)
                duzelen.append({q.str(QStringLiteral("CARI_KOD")), yeni});
        }
        for (const auto& [kod, yeni] : duzelen)
            degisen += db.exec(QStringLiteral("UPDATE CARI SET %1=:T WHERE CARI_KOD=:K").arg(kolon),
                               {{QStringLiteral("T"), yeni.isEmpty() ? QVariant() : QVariant(yeni)},
                                {QStringLiteral("K"), kod}});
    }
    return degisen;
}

const QList<QPair<QString, QString>>& TahsilSekilleri()
{
    // Pairs of shown name and stored code; the empty first pair is the "none" choice.
    static const QList<QPair<QString, QString>> l = {
        {QString(), QString()},
        {QStringLiteral("Nakit"), QStringLiteral("N")},
        {QStringLiteral("Havale"), QStringLiteral("H")},
        {QStringLiteral("Çek"), QStringLiteral("C")},
        {QStringLiteral("Senet"), QStringLiteral("S")},
        {QStringLiteral("Kredi Kartı"), QStringLiteral("K")}};
    return l;
}

const QStringList& Meslekler()
{
    // The empty first entry is the "none" choice.
    static const QStringList l = {QString(),
                                  QStringLiteral("AŞÇI"),
                                  QStringLiteral("DOKTOR"),
                                  QStringLiteral("ECZACI"),
                                  QStringLiteral("EMEKLİ"),
                                  QStringLiteral("EV K."),
                                  QStringLiteral("GARSON"),
                                  QStringLiteral("HEMŞİRE"),
                                  QStringLiteral("HİZMETLİ"),
                                  QStringLiteral("İŞÇİ"),
                                  QStringLiteral("MÜHENDİS"),
                                  QStringLiteral("OYUNCU"),
                                  QStringLiteral("ÖĞERTİM GÖREVLİSİ"),
                                  QStringLiteral("ÖĞRETMEN"),
                                  QStringLiteral("SANATÇI"),
                                  QStringLiteral("SERBEST MESLEK"),
                                  QStringLiteral("SPİKER"),
                                  QStringLiteral("ŞARKICI"),
                                  QStringLiteral("TÜCCAR"),
                                  QStringLiteral("YAPIMCI"),
                                  QStringLiteral("YÖNETMEN")};
    return l;
}

namespace {

// Runs a query that is already built and bound, and returns its first column.
QStringList ilkKolon(Query& q)
{
    QStringList out;
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

QStringList CariBankaAdlari(const Db& db)
{
    // Once each: grouped, so that the Turkish order may sort it.
    Query q(db, QStringLiteral("SELECT BANKA_ADI FROM BANKA WHERE BANKA_ADI IS NOT NULL AND BANKA_ADI <> '' "
                               "GROUP BY BANKA_ADI ORDER BY %1")
                    .arg(db.dialect().turkishOrderExpr(QStringLiteral("BANKA_ADI"))));
    return ilkKolon(q);
}

// Codes are trimmed and names are kept as stored, ordered by Turkish name and then by code.
QList<QPair<QString, QString>> CariTemsilcileri(const Db& db)
{
    Query q(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY %1, ISCI_KOD")
                    .arg(db.dialect().turkishOrderExpr(QStringLiteral("ISCI_ADI"))));
    q.exec();
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

// The mailboxes EF_MUKELLEF lists for the trimmed tax number, in ID order; a blank number gives an
// empty list.
QStringList KayitliPostaKutulari(const Db& db, const QString& vergiNo)
{
    if (vergiNo.trimmed().isEmpty())
        return {};
    Query q(db, QStringLiteral("SELECT POSTA_KUTUSU FROM EF_MUKELLEF WHERE VERGI_NO=:VN AND POSTA_KUTUSU IS NOT NULL "
                               "ORDER BY ID"));
    q.bind(QStringLiteral("VN"), vergiNo.trimmed());
    return ilkKolon(q);
}

} // namespace tornaly::accounts
