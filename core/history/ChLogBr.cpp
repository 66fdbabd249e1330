/*
 * Browses the change-log tables: each kind of record with a history is one entry of a fixed table
 * naming its log tables, the SQL that reads them and the grid captions, and TFormChLogBr shows one
 * kind. The upper grid lists the history rows of one record, or of all records once "Tüm
 * Değişiklikleri Gör" is pressed; moving on it reloads the line history below, and for work orders
 * a labor history too, each bound from the current row's columns. ShowChangeLog is the way in: it
 * checks the user's type and that the kind's table exists, builds the form, sets the key filter
 * before createform and loads the lines last. A user of type "A" may empty a kind's log tables
 * from the form.
 */
#include "history/ChLogBr.h"
#include "controls/Siralama.h"
#include "history/ChangeLogSchema.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "export/TableExport.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly {

namespace {

// The upper grid's statement as five lines the form edits by place: the select with the three log
// columns first, the FROM, the key filter at index 2, an empty line, and the newest-first order.
// The key names both the column and its placeholder, so master(cols, "CLOG_ALIS", "ALIS_NO")
// filters "WHERE ALIS_NO=:ALIS_NO".
QStringList master(const QString& cols, const QString& from, const QString& key)
{
    return {QStringLiteral("SELECT LOG_STATE, LOG_DATE, LOG_USER, ") + cols, QStringLiteral("FROM ") + from,
            QStringLiteral("WHERE %1=:%1").arg(key), QString(), QStringLiteral("ORDER BY LOG_DATE DESC")};
}

// A line history's whole statement in one string: the same three log columns ahead of `cols`, then
// the caller's FROM and WHERE, newest first. Its placeholders are filled by name from the current
// upper row in openLineQueries.
QString lines(const QString& cols, const QString& fromWhere)
{
    return QStringLiteral("SELECT LOG_STATE, LOG_DATE, LOG_USER, %1\n%2\nORDER BY LOG_DATE DESC").arg(cols, fromWhere);
}

// Captions begin with those of the three log columns that master and lines put first; the rest
// follow in the order of the select's columns, read as UTF-8 so the Turkish letters survive.
QStringList caps(std::initializer_list<const char*> rest)
{
    QStringList c{QStringLiteral("İşlem Tipi"), QStringLiteral("İşlem Trh."), QStringLiteral("Kullanıcı")};
    for (const char* s : rest)
        c << QString::fromUtf8(s);
    return c;
}

// Built once on the first call and kept for the program's life, so FindChangeLogKind can hand out
// pointers into it. Each entry's captions are written in the order of its select's columns.
const QList<ChangeLogKind>& kinds()
{
    static const QList<ChangeLogKind> list = [] {
        QList<ChangeLogKind> k;
        // Purchases: the line history is bound through :ALIS_NO, filled from the current row's
        // ALIS_NO column.
        k.append({QStringLiteral("ALIS"), QStringLiteral("Alışların Geçmiş Listesi"), QStringLiteral("CLOG_ALIS"),
                  QStringLiteral("ALIS_NO"),
                  master(QStringLiteral("ALIS_NO, FATARIH, SAAT, FATIRSNO, CARIKOD, FIS_NO, BRUTTUT, KDVTUT, YUZDE, "
                                        "INR_YUZD, NETTUT"),
                         QStringLiteral("CLOG_ALIS"), QStringLiteral("ALIS_NO")),
                  lines(QStringLiteral("ALIS_NO, SIRANO, STOK_KODU, STOK_ADI, KDV, FIYAT_DOVIZ, DOVIZ_KODU, FIYAT_TL, MIKTAR"),
                        QStringLiteral("FROM CLOG_ALISAYR\nWHERE ALIS_NO=:ALIS_NO")),
                  {QStringLiteral("CLOG_ALIS"), QStringLiteral("CLOG_ALISAYR")},
                  caps({"Alış No", "Fatura Trh.", "Saat", "Fatura No", "Cari Kodu", "Muh.Fiş No", "Brüt Tut.",
                        "Kdv Tut.", "İsk.", "İsk. Tut.", "Net Tut."}),
                  caps({"Alış No", "Sıra", "Stok Kodu", "Stok Adı", "Kdv", "Fiyat", "Döviz", "Fiyat TL", "Miktar"})});
        // Sales lines get their TUTAR from MIKTAR*FIYAT in the select itself, and the model's
        // TUTAR amount column covers it like a stored one.
        k.append({QStringLiteral("SATIS"), QStringLiteral("Satışların Geçmiş Listesi"), QStringLiteral("CLOG_SATIS"),
                  QStringLiteral("SATIS_NO"),
                  master(QStringLiteral("SATIS_NO, FATARIH, SAAT, FATIRSNO, CARIKOD, FIS_NO, BRUTTUT, KDVTUT, YUZDE, "
                                        "INR_YUZD, NETTUT"),
                         QStringLiteral("CLOG_SATIS"), QStringLiteral("SATIS_NO")),
                  lines(QStringLiteral("SATIS_NO, SIRANO, STOK_KODU, STOK_ADI, KDV, MIKTAR, FIYAT, (MIKTAR*FIYAT) AS TUTAR"),
                        QStringLiteral("FROM CLOG_SATISAYR\nWHERE SATIS_NO=:SATIS_NO")),
                  {QStringLiteral("CLOG_SATIS"), QStringLiteral("CLOG_SATISAYR")},
                  caps({"Satış No", "Fatura Trh.", "Saat", "Fatura No", "Cari Kodu", "Muh.Fiş No", "Brüt Tut.",
                        "Kdv Tut.", "İsk.", "İsk. Tut.", "Net Tut."}),
                  caps({"Satış No", "Sıra", "Stok Kodu", "Stok Adı", "Kdv", "Miktar", "Fiyat", "Tutar"})});
        // Work orders use IS_EMRI_NO in the header log but ISEMRI_NO in the line logs, so the line
        // filter compares ISEMRI_NO with :IS_EMRI_NO, which openLineQueries fills from the current
        // row's IS_EMRI_NO. CLOG_ISCILIK is emptied with the others; its labor history is read in
        // openLineQueries, not through this entry.
        k.append({QStringLiteral("ISEMRI"), QStringLiteral("İşemri Geçmiş Listesi"), QStringLiteral("CLOG_ISEMRI"),
                  QStringLiteral("IS_EMRI_NO"),
                  master(QStringLiteral("IS_EMRI_NO, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, KAPANDI, CARI_KOD, PLAKA_NO, "
                                        "SASI_NO, DEPO_YAP"),
                         QStringLiteral("CLOG_ISEMRI"), QStringLiteral("IS_EMRI_NO")),
                  lines(QStringLiteral("ISEMRI_NO, STOK_KOD_NO, YEDEK_P_ADI, KDV, TESLIM_MIKTAR, STOK_FIYATI"),
                        QStringLiteral("FROM CLOG_ISEAYRIN\nWHERE ISEMRI_NO=:IS_EMRI_NO")),
                  {QStringLiteral("CLOG_ISEMRI"), QStringLiteral("CLOG_ISEAYRIN"), QStringLiteral("CLOG_ISCILIK")},
                  caps({"İşemri No", "Araç Giriş Trh.", "Tahmini Teslim Trh.", "Kapandı", "Cari Kodu", "Plaka No",
                        "Şasi No", "Depo Yap."}),
                  caps({"İşemri No", "Stok Kodu", "Yedek Parça Adı", "Kdv", "Teslim Miktarı", "Stok Fiyatı"})});
        // Work-order invoices key on SATIS_NO as sales do; their keyType SERFAT keeps the two
        // kinds apart in FindChangeLogKind.
        k.append({QStringLiteral("SERFAT"), QStringLiteral("İşemri Fatura Geçmiş Listesi"), QStringLiteral("CLOG_SERFAT"),
                  QStringLiteral("SATIS_NO"),
                  master(QStringLiteral("SATIS_NO, FAT_NO, FAT_TUR, IS_EMRI_NO, TARIH, SAAT, CARI_KOD, CARI_AD, "
                                        "TOPLAM_TUTAR, GARANTI_TUTAR, KDV_TUTARI, FIS_NO, INDIRIM, NET_TUTAR"),
                         QStringLiteral("CLOG_SERFAT"), QStringLiteral("SATIS_NO")),
                  lines(QStringLiteral("SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, PI_AD, MIKTAR, BIRIM_FIYAT, KDV"),
                        QStringLiteral("FROM CLOG_SERFATDT\nWHERE SATIS_NO=:SATIS_NO")),
                  {QStringLiteral("CLOG_SERFAT"), QStringLiteral("CLOG_SERFATDT")},
                  caps({"Satış No", "Fatura No", "Fatura Türü", "İşemri No", "Tarih", "Saat", "Cari Kodu", "Cari Adı",
                        "Toplam Tut.", "Garanti Tut.", "Kdv Tut.", "Muh.Fiş No", "İndirim", "Net Tut."}),
                  caps({"Satış No", "Sıra", "Parça/İşçilik", "Kodu", "Adı", "Miktar", "Birim Fiyat", "Kdv"})});
        // Orders given: the header joins CARI with a LEFT JOIN, so a log row whose cari card is
        // gone still shows, with an empty name. Lines are compared by SIP_NO but bound through
        // :SIPARIS_NO, taken from the current row's SIPARIS_NO.
        ChangeLogKind ver{QStringLiteral("VERSIPMA"), QStringLiteral("Verilen Sipariş Geçmiş Listesi"),
                          QStringLiteral("CLOG_VERSIPMA"), QStringLiteral("SIPARIS_NO"),
                          master(QStringLiteral("SIP_NO_MAL, SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, CARI_KODU, "
                                                "CARI.FIRMA_ADI, TOPLAM_TUTAR, NET_TUTAR, KDV_TUTAR, GENEL_TOPLAM"),
                                 QStringLiteral("CLOG_VERSIPMA LEFT JOIN CARI ON CARI.CARI_KOD=CLOG_VERSIPMA.CARI_KODU"),
                                 QStringLiteral("SIPARIS_NO")),
                          lines(QStringLiteral("SIP_NO, SIRA_NO, STOK_KODU, STOK_ADI, SIP_MIK, GELEN_MIK, BACK_ORDER, "
                                               "BRM_FYT, SIP_TUTAR, IS_EMRI_NO, ACIKLAMA"),
                                QStringLiteral("FROM CLOG_VERSIPDE\nWHERE SIP_NO=:SIPARIS_NO")),
                          {QStringLiteral("CLOG_VERSIPMA"), QStringLiteral("CLOG_VERSIPDE")},
                          caps({"Mal Sipariş No", "Sipariş No", "Sipariş Trh.", "Sipariş Türü", "Cari Kodu", "Cari Adı",
                                "Toplam Tut.", "Net Tut.", "Kdv Tut.", "Genel Toplam"}),
                          caps({"Sipariş No", "Sıra", "Stok Kodu", "Stok Adı", "Sipariş Mik.", "Gelen Mik.", "Back Order",
                                "Birim Fiyat", "Sipariş Tut.", "İşemri No", "Açıklama"})};
        k.append(ver);
        // Stock, cari and personnel cards keep no line history: their line query and line captions
        // are empty, which hides GridAyr and leaves "Yazdır" and "Excele Aktar" without drop-down
        // menus; only their one log table is emptied.
        k.append({QStringLiteral("STOK"), QStringLiteral("Stok Geçmiş Listesi"), QStringLiteral("CLOG_STOK"),
                  QStringLiteral("STOK_NO"),
                  master(QStringLiteral("STOK_NO, STOK_KOD_NO, STOK_ADI_TR, STOK_ADI_ING, BIRIMI, BARKOD, FYT_TRH, KDV, "
                                        "SAT_FYT_TL, ALIS_FYT_TL, SAT_FYT_USD, ALIS_FYT_USD, SAT_FYT_DOVIZ, "
                                        "ALIS_FYT_DOVIZ, FYT_KUR, KAR_ORAN, ESKI_PART_NO, YENI_KOD, YENI_KOD_SON, PAY, "
                                        "ORJ, RAF_YERI, GRUP_NO"),
                         QStringLiteral("CLOG_STOK"), QStringLiteral("STOK_NO")),
                  {}, {QStringLiteral("CLOG_STOK")},
                  caps({"Stok No", "Stok Kodu", "Stok Adı", "Stok Adı (İng.)", "Birimi", "Barkod", "Fiyat Trh.", "Kdv",
                        "Satış Fyt. TL", "Alış Fyt. TL", "Satış Fyt. USD", "Alış Fyt. USD", "Satış Fyt. Döviz",
                        "Alış Fyt. Döviz", "Fiyat Kuru", "Kar Oranı", "Eski Parça No", "Yeni Kod", "Son Yeni Kod", "Pay",
                        "Orj.", "Raf Yeri", "Grup No"}),
                  {}});
        k.append({QStringLiteral("CARI"), QStringLiteral("Cari Geçmiş Listesi"), QStringLiteral("CLOG_CARI"),
                  QStringLiteral("CARI_KOD"),
                  master(QStringLiteral("CARI_KOD, FIRMA_ADI, YETKILI_ADI, TEL1, FAKS, TEL3, CARI_GRP_KOD"),
                         QStringLiteral("CLOG_CARI"), QStringLiteral("CARI_KOD")),
                  {}, {QStringLiteral("CLOG_CARI")},
                  caps({"Cari Kodu", "Cari Adı", "Yetkili", "Telefon 1", "Faks", "GSM 1", "Cari Grup"}), {}});
        // Bank movements write their line statement out in full to join BANKA for the bank's name;
        // as an inner join it lists only lines whose BANKA_KOD has a BANKA row.
        k.append({QStringLiteral("BANKHRK"), QStringLiteral("Banka Hareketi Geçmiş Listesi"),
                  QStringLiteral("CLOG_BANKHRK"), QStringLiteral("HRK_NO"),
                  master(QStringLiteral("HRK_NO, TARIH, BORC, ALACAK, TIP, FIS_NO"), QStringLiteral("CLOG_BANKHRK"),
                         QStringLiteral("HRK_NO")),
                  QStringLiteral("SELECT A.LOG_STATE, A.LOG_DATE, A.LOG_USER, SIRANO, A.BANKA_KOD, B.BANKA_ADI, "
                                 "A.HESAP_NO, A.CARI_KOD, A.ALACAK, A.BORC, A.BORC_USD, A.BORC_DVZ, A.ALACAK_USD, "
                                 "A.ALACAK_DVZ, A.DOVIZ_KODU, A.PARA_BAZ, A.TL_KURDEGER, A.TL_USDEGER, A.ACIKLAMA, "
                                 "A.KASAKOD\nFROM CLOG_BANKHRKA A, BANKA B\n"
                                 "WHERE (A.HRK_NO=:HRK_NO) AND (A.BANKA_KOD=B.BANKA_KOD)\nORDER BY A.LOG_DATE DESC"),
                  {QStringLiteral("CLOG_BANKHRK"), QStringLiteral("CLOG_BANKHRKA")},
                  caps({"Hareket No", "Tarih", "Borç", "Alacak", "Tip", "Muh.Fiş No"}),
                  caps({"Sıra", "Banka Kodu", "Banka Adı", "Hesap No", "Cari Kodu", "Alacak", "Borç", "Borç USD",
                        "Borç Döviz", "Alacak USD", "Alacak Döviz", "Döviz", "Para Baz", "TL Kur Değeri",
                        "USD Kur Değeri", "Açıklama", "Kasa Kodu"})});
        // Stock slips: keyType STKFIS while the log table is CLOG_FISTK, which is why
        // ShowChangeLog tests masterTable rather than "CLOG_" plus the keyType.
        k.append({QStringLiteral("STKFIS"), QStringLiteral("Stok Fişleri Geçmiş Listesi"), QStringLiteral("CLOG_FISTK"),
                  QStringLiteral("HRKNO"),
                  master(QStringLiteral("HRKNO, TIP, TARIH, BRUTTUT, ACIKLAMA1, CIKDEPO, GIRDEPO, KULLANICI, "
                                        "PERSON_KOD, FIS_NO"),
                         QStringLiteral("CLOG_FISTK"), QStringLiteral("HRKNO")),
                  lines(QStringLiteral("HRKNO, SIRANO, STOK_KOD_NO, STOK_ADI, MIKTAR, FIYAT, KDV"),
                        QStringLiteral("FROM CLOG_FISTKAYR\nWHERE HRKNO=:HRKNO")),
                  {QStringLiteral("CLOG_FISTK"), QStringLiteral("CLOG_FISTKAYR")},
                  caps({"Hareket No", "Tip", "Tarih", "Brüt Tut.", "Açıklama", "Çıkış Depo", "Giriş Depo", "Kullanıcı",
                        "Personel Kodu", "Muh.Fiş No"}),
                  caps({"Hareket No", "Sıra", "Stok Kodu", "Stok Adı", "Miktar", "Fiyat", "Kdv"})});
        // Bordro lines select no bordro number column; they are still filtered by BORDRONO through
        // the placeholder filled from the current upper row.
        k.append({QStringLiteral("CSBORDRO"), QStringLiteral("Çek/Senet Bordroları Geçmiş Listesi"),
                  QStringLiteral("CLOG_CSBORDRO"), QStringLiteral("BORDRONO"),
                  master(QStringLiteral("BORDRONO, B_TUR, B_CARIKOD, BORDROTRH, ORTVADE, TUTAR_T, ACIKLAMA, FIS_NO"),
                         QStringLiteral("CLOG_CSBORDRO"), QStringLiteral("BORDRONO")),
                  lines(QStringLiteral("PORTFOYNO, VADETARIH, KESIDEYER, TUTAR, TUTAR_USD, TUTAR_DOVIZ, DOVIZ_KOD, "
                                       "MASRAF, KASAKOD, MUH_KOD, CARIKOD, BANK_KOD, HESAP_NO, CIRO_CKOD"),
                        QStringLiteral("FROM CLOG_CSBORAYR\nWHERE BORDRONO=:BORDRONO")),
                  {QStringLiteral("CLOG_CSBORDRO"), QStringLiteral("CLOG_CSBORAYR")},
                  caps({"Bordro No", "Bordro Türü", "Cari Kodu", "Bordro Trh.", "Ort. Vade", "Tutar", "Açıklama",
                        "Muh.Fiş No"}),
                  caps({"Portföy No", "Vade Trh.", "Keşide Yeri", "Tutar", "Tutar USD", "Tutar Döviz", "Döviz", "Masraf",
                        "Kasa Kodu", "Muh. Kodu", "Cari Kodu", "Banka Kodu", "Hesap No", "Ciro Cari Kodu"})});
        k.append({QStringLiteral("ISCIUSTA"), QStringLiteral("Personel Kartları Geçmiş Listesi"),
                  QStringLiteral("CLOG_ISCIUSTA"), QStringLiteral("ISCI_KOD"),
                  master(QStringLiteral("ISCI_KOD, ISCI_ADI, ISCI_TIP, IS_BAS_TRH, IS_TEC_YIL, AYRILIS_TRH, REFERANSI, "
                                        "CALISTIGI_YERLER, BOLUMU, MEZUNIYET, MEDENI_DURUM, ESKI_KURSLAR, COCUK, GOREVI, "
                                        "DYER, DTAR, TEL1, TEL2, ADRES1, SEMT, IL, GRUBU, CIHAZ_ID, CINSIYET, BEDEN_NO, "
                                        "AYAKKABI_NO, TCKIMLIK_NO, VKIMLIK_NO, KANGRUBU, EMAIL"),
                         QStringLiteral("CLOG_ISCIUSTA"), QStringLiteral("ISCI_KOD")),
                  {}, {QStringLiteral("CLOG_ISCIUSTA")},
                  caps({"Personel Kodu", "Personel Adı", "Tipi", "İşe Başlama Trh.", "Tecrübe (Yıl)", "Ayrılış Trh.",
                        "Referansı", "Çalıştığı Yerler", "Bölümü", "Mezuniyet", "Medeni Durum", "Eski Kurslar", "Çocuk",
                        "Görevi", "Doğum Yeri", "Doğum Trh.", "Telefon 1", "Telefon 2", "Adres", "Semt", "İl", "Grubu",
                        "Cihaz No", "Cinsiyet", "Beden No", "Ayakkabı No", "TC Kimlik No", "Vergi Kimlik No",
                        "Kan Grubu", "E-Posta"}),
                  {}});
        return k;
    }();
    return list;
}

// Shows LOG_STATE as its text.
class LogModel : public BoundQueryModel {
public:
    // The amounts and the other numbers of every log the browser shows.
    explicit LogModel(QObject* parent) : BoundQueryModel(parent)
    {
        // Amount and number columns are named for every kind at once, since this one model class
        // serves each kind's upper grid, line grid and labor grid alike.
        SetTutarAlanlari(*this, {QStringLiteral("ALACAK"), QStringLiteral("ALACAK_DVZ"), QStringLiteral("ALACAK_USD"),
                                 QStringLiteral("ALIS_FYT_DOVIZ"), QStringLiteral("ALIS_FYT_TL"),
                                 QStringLiteral("ALIS_FYT_USD"), QStringLiteral("BORC"), QStringLiteral("BORC_DVZ"),
                                 QStringLiteral("BORC_USD"), QStringLiteral("BRM_FYT"), QStringLiteral("BRUTTUT"),
                                 QStringLiteral("FIYAT"), QStringLiteral("GENEL_TOPLAM"), QStringLiteral("INR_YUZD"),
                                 QStringLiteral("ISCILIK_B_FIYATI"), QStringLiteral("KDVTUT"),
                                 QStringLiteral("KDV_TUTAR"), QStringLiteral("MASRAF"), QStringLiteral("NETTUT"),
                                 QStringLiteral("NET_TUTAR"), QStringLiteral("SAT_FYT_DOVIZ"),
                                 QStringLiteral("SAT_FYT_TL"), QStringLiteral("SAT_FYT_USD"),
                                 QStringLiteral("SIP_TUTAR"), QStringLiteral("STOK_FIYATI"), QStringLiteral("TOPLAM"),
                                 QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("TUTAR"),
                                 QStringLiteral("TUTAR_DOVIZ"), QStringLiteral("TUTAR_T"),
                                 QStringLiteral("TUTAR_USD")});
        SetSayiAlanlari(*this, {QStringLiteral("BACK_ORDER"), QStringLiteral("BORDRONO"), QStringLiteral("FIILISURE"),
                                QStringLiteral("FIS_NO"), QStringLiteral("GELEN_MIK"), QStringLiteral("HRKNO"),
                                QStringLiteral("HRK_NO"), QStringLiteral("IS_TEC_YIL"), QStringLiteral("KAR_ORAN"),
                                QStringLiteral("KDV"), QStringLiteral("MIKTAR"), QStringLiteral("PORTFOYNO"),
                                QStringLiteral("SATIS_NO"), QStringLiteral("SIPARIS_NO"), QStringLiteral("SIP_MIK"),
                                QStringLiteral("SIP_NO"), QStringLiteral("SIRANO"), QStringLiteral("STOK_NO"),
                                QStringLiteral("SURE"), QStringLiteral("TESLIM_MIKTAR"),
                                QStringLiteral("TL_KURDEGER"), QStringLiteral("TL_USDEGER"),
                                QStringLiteral("YUZDE")});
    }
    QVariant data(const QModelIndex& idx, int role) const override
    {
        // Only the shown text changes: every other role keeps LOG_STATE's number, which is read
        // here through EditRole and turned into text, so 1 shows "Değiştirildi".
        if (role == Qt::DisplayRole && idx.column() == columnOf(QStringLiteral("LOG_STATE")))
            return LogStateText(BoundQueryModel::data(idx, Qt::EditRole).toInt());
        return BoundQueryModel::data(idx, role);
    }
};

// Null, blank after trimming, or "0" all mean no record: QVariant(0) and "  " count as empty,
// while " 12 " does not.
bool emptyKey(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return v.isNull() || s.isEmpty() || s == QLatin1String("0");
}

} // namespace

// A linear search by keyType; the pointer returned points into the static list and stays valid,
// and an unknown keyType gives nullptr.
const ChangeLogKind* FindChangeLogKind(const QString& keyType)
{
    for (const auto& k : kinds())
        if (k.keyType == keyType)
            return &k;
    return nullptr;
}

// The three states a log row records: 0 new, 1 changed, 2 deleted. Any other value shows as its
// number, so 5 shows "5".
QString LogStateText(int state)
{
    switch (state) {
    case 0: return QStringLiteral("Yeni");
    case 1: return QStringLiteral("Değiştirildi");
    case 2: return QStringLiteral("Silindi");
    default: return QString::number(state);
    }
}

TFormChLogBr::TFormChLogBr(const SessionContext& ctx, const ChangeLogKind& kind, QWidget* parent)
    : TFormListeBr(ctx.Database1, parent), scr_id(kind.keyType), m_ctx(ctx), m_kind(kind)
{
    setObjectName(QStringLiteral("FormChLogBr"));
    setWindowTitle(kind.caption);
    // The base form's model is replaced by a LogModel before any statement is set, so the upper
    // grid too shows LOG_STATE as text and formats its amounts.
    delete TableBr;
    TableBr = new LogModel(this);
    dbgridbr->setModel(TableBr);
    TableBr->setCaptions(kind.masterCaptions);
    // TableBrSql.lines starts as the kind's five master lines; setKeyValue and cxButton1Click then
    // rewrite the filter at index 2.
    TableBrSql.lines = kind.masterLines;

    auto* lay = static_cast<QVBoxLayout*>(layout());
    QAyr = new LogModel(this);
    QAyr->setCaptions(kind.lineCaptions);
    GridAyr = new QTableView(this);
    GridAyr->setObjectName(QStringLiteral("GridAyr"));
    GridAyr->setModel(QAyr);
    GridAyr->setVisible(!kind.lineQuery.isEmpty());
    // The two grids and the button row go in at places 2, 3 and 4 of the base form's layout, in
    // that order, each place counting the insertion before it; the grids share the spare height
    // with a stretch of 1.
    lay->insertWidget(2, GridAyr, 1);
    Qiscillik = new LogModel(this);
    GridIscilik = new QTableView(this);
    GridIscilik->setObjectName(QStringLiteral("GridIscilik"));
    GridIscilik->setModel(Qiscillik);
    // Only the work-order kind, the one keyed on IS_EMRI_NO, shows the labor grid.
    GridIscilik->setVisible(kind.keyField == QLatin1String("IS_EMRI_NO"));
    lay->insertWidget(3, GridIscilik, 1);
    // The line histories sort in the database; they are read again in that
    // order for each record.
    SiralanabilirYap(GridAyr);
    SiralanabilirYap(GridIscilik);

    auto* row = new QHBoxLayout;
    cxButton1 = new QPushButton(QStringLiteral("Tüm Değişiklikleri Gör"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    BtnDeleteAll = new QPushButton(QStringLiteral("Kayıt Geçmişini Sil"), this);
    BtnDeleteAll->setObjectName(QStringLiteral("BtnDeleteAll"));
    // Stays hidden until cxButton1Click shows it, and then only for a user of type "A".
    BtnDeleteAll->hide();
    row->addWidget(cxButton1);
    row->addWidget(BtnDeleteAll);
    row->addStretch();
    lay->insertLayout(4, row);
    if (!kind.lineQuery.isEmpty()) {
        // With a line history, "Yazdır" and "Excele Aktar" drop down: the list or its lines.
        auto* printMenu = new QMenu(btnPrint);
        // A push button with a menu opens the menu instead of clicking, so the button's own
        // command comes back as the menu's first entry, under the button's text.
        printMenu->addAction(btnPrint->text(), this, Guarded([this] { btnPrintClick(); }));
        DetayYazdir = printMenu->addAction(QStringLiteral("Detay Yazdır"), this,
                                           Guarded([this] { printGrid(GridAyr); }));
        DetayYazdir->setObjectName(QStringLiteral("DetayYazdir"));
        btnPrint->setMenu(printMenu);
        auto* exportMenu = new QMenu(btnExport);
        exportMenu->addAction(btnExport->text(), this, Guarded([this] { btnExportClick(); }));
        DetayAktar = exportMenu->addAction(QStringLiteral("Detay Aktar"), this, Guarded([this] { DetayAktarClick(); }));
        DetayAktar->setObjectName(QStringLiteral("DetayAktar"));
        btnExport->setMenu(exportMenu);
    }
    connect(cxButton1, &QPushButton::clicked, this, Guarded(this, &TFormChLogBr::cxButton1Click));
    connect(BtnDeleteAll, &QPushButton::clicked, this, Guarded(this, &TFormChLogBr::BtnDeleteAllClick));
    // A click and a move of the current row both reload the lines, so clicking the row already
    // current refreshes them as well.
    connect(dbgridbr, &QTableView::clicked, this, Guarded([this] { openLines(); }));
    connect(dbgridbr->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] { openLines(); }));
}

void TFormChLogBr::setKeyValue(const QVariant& value)
{
    // No key: the filter becomes "WHERE 1=1" and every bind is dropped, so the grid lists all
    // records' history. A key is bound under keyField, the same name master gave the placeholder
    // in its WHERE line.
    if (emptyKey(value)) {
        TableBrSql.lines[2] = QStringLiteral("WHERE 1=1");
        TableBrSql.binds.clear();
    } else {
        TableBrSql.binds.insert(m_kind.keyField, value);
    }
}

void TFormChLogBr::openLines()
{
    Guard([this] { openLineQueries(); });
}

void TFormChLogBr::openLineQueries()
{
    // Kinds without a line history load nothing here, the labor grid included; only the work-order
    // kind has one, and it has a line history.
    if (m_kind.lineQuery.isEmpty())
        return;
    // The line history follows the current history row's columns of the same name.
    QVariantMap binds;
    // Where the current row gives no valid value for a placeholder's name, the key field's value
    // of that row is bound in its place.
    for (const QString& p : Query::placeholderNames(m_kind.lineQuery))
        binds.insert(p, currentValue(p).isValid() ? currentValue(p)
                                                  : currentValue(m_kind.keyField));
    QAyr->setStatement(m_ctx.Database1, m_kind.lineQuery, binds);
    QAyr->open();
    // isVisible is false until the form is shown, so the keyField test lets the labor history load
    // from ShowChangeLog's call before the form appears.
    if (GridIscilik->isVisible() || m_kind.keyField == QLatin1String("IS_EMRI_NO")) {
        // The labor history is bound under ISEMRI_NO, the column CLOG_ISCILIK filters on, with the
        // current row's key field value.
        Qiscillik->setStatement(m_ctx.Database1,
                                QStringLiteral("SELECT LOG_STATE, LOG_DATE, LOG_USER, ISEMRI_NO, ARIZA_KODU, ARIZA_ADI, A_T, "
                                               "QTY, SURE, KDV, ISCILIK_B_FIYATI, TOPLAM, FIILISURE, EXP, ONARAN_KISI, "
                                               "BOLUM_KODU, ARIZA\nFROM CLOG_ISCILIK\nWHERE ISEMRI_NO=:ISEMRI_NO\n"
                                               "ORDER BY LOG_DATE DESC"),
                                {{QStringLiteral("ISEMRI_NO"), currentValue(m_kind.keyField)}});
        Qiscillik->setCaptions({QStringLiteral("İşlem Tipi"), QStringLiteral("İşlem Trh."), QStringLiteral("Kullanıcı"),
                                QStringLiteral("İşemri No"), QStringLiteral("Arıza Kodu"), QStringLiteral("Arıza Adı"),
                                QStringLiteral("A/T"), QStringLiteral("Adet"), QStringLiteral("Süre"), QStringLiteral("Kdv"),
                                QStringLiteral("İşçilik B.Fiyatı"), QStringLiteral("Toplam"), QStringLiteral("Fiili Süre"),
                                QStringLiteral("Exp"), QStringLiteral("Onaran Kişi"), QStringLiteral("Bölüm Kodu"),
                                QStringLiteral("Arıza")});
        Qiscillik->open();
    }
}

void TFormChLogBr::DetayAktarClick()
{
    // Exports the line grid: the "Detay Aktar" entry of the export menu.
    Guard([this] { GridExport(QStringLiteral("E"), GridAyr, true); });
}

void TFormChLogBr::cxButton1Click()
{
    // Lists every record's history: the model is closed, the key filter replaced by "WHERE 1=1"
    // and only the key's bind removed before the table opens again.
    TableBr->close();
    TableBrSql.lines[2] = QStringLiteral("WHERE 1=1");
    TableBrSql.binds.remove(m_kind.keyField);
    // When the open fails, no row is selected and the delete button keeps its state.
    if (!Guard([this] { openTable(); }))
        return;
    // Making the first row current moves the current row, and its signal reloads that row's lines.
    if (TableBr->rowCount() > 0)
        dbgridbr->setCurrentIndex(TableBr->index(0, 0));
    // The delete button shows only for a user of type "A", and only once the whole history is
    // listed.
    BtnDeleteAll->setVisible(m_ctx.AktifKullanici.u_type == QLatin1String("A"));
}

void TFormChLogBr::BtnDeleteAllClick()
{
    // The type is checked again here, not left to the button's visibility alone.
    if (m_ctx.AktifKullanici.u_type != QLatin1String("A"))
        return;
    if (AskYesNoCancel(QStringLiteral("Tüm kayıt geçmişi silinecektir. Devam etmek istiyor musunuz?")) != MsgYes)
        return;
    // Every table of truncateTables is emptied, for work orders CLOG_ISCILIK among them. The grids
    // are refreshed whether or not it worked; the message shows only when it did.
    const bool emptied = Guard([this] { ClearChangeLogTables(m_ctx, m_ctx.Database1, m_kind.truncateTables); });
    tablerefresh();
    openLines();
    if (emptied)
        ShowInfo(QStringLiteral("Kayıt geçmişi silindi!"));
}

TFormChLogBr* ShowChangeLog(const SessionContext& ctx, const QString& keyType, const QVariant& keyValue)
{
    const QString type = ctx.AktifKullanici.u_type;
    // Only user types "A" and "S" may look at histories; any other gets a warning and no form.
    if (type != QLatin1String("A") && type != QLatin1String("S")) {
        ShowWarning(QStringLiteral("Yetkiniz yok!"));
        return nullptr;
    }
    const ChangeLogKind* kind = FindChangeLogKind(keyType);
    // The table tested is the one the kind reads (stock slips read CLOG_FISTK).
    const QString tested = kind ? kind->masterTable : QStringLiteral("CLOG_") + keyType;
    // The name is checked as a plain identifier before tableExists sees it, since an unknown
    // keyType builds it from the caller's text: "STKFIS" tests CLOG_FISTK, an unknown "XYZ" tests
    // CLOG_XYZ.
    if (!Dialect::isPlainIdentifier(tested) || !ctx.Database1.dialect().tableExists(ctx.Database1, tested)) {
        // Every kind's table is made with the company's tables: only a kind
        // the program does not keep a history of gets here.
        ShowWarning(QStringLiteral("Kayıt geçmişini aktif etmek için. Veri tabanı güncelleme modülünde "
                                   "\"Kayıt geçmişi tablolarını aç\" ı işaretleyip güncelleme yapınız!"));
        return nullptr;
    }
    // A table that exists but has no kind entry opens nothing and warns of nothing.
    if (!kind)
        return nullptr;
    auto* f = new TFormChLogBr(ctx, *kind);
    // The key filter is set before createform, and the line grids load last, from whichever upper
    // row is current by then.
    f->setKeyValue(keyValue);
    f->setkeyfield(kind->keyField);
    f->disablebuttons();
    f->btnPrint->show();
    f->btnExport->show();
    f->createform(false, false, true, true, false);
    f->setkeyfield(kind->keyField);
    f->openLines();
    // The form is made with no parent; the caller receives it, and nullptr whenever it was
    // refused.
    return f;
}

} // namespace tornaly
