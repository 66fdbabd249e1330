/*
 * Drives a work-order card. It holds the edited row, its campaign packages, an appointment number
 * and a state that is either Giris (entry) or Gezinme (browsing). A card is started with
 * yeniKayit, or loaded with ac, which goes on to degistir. Vehicle and customer picks then change
 * row, and sakla or iptal leaves entry. Questions, notices and pickers go through the sorular
 * callbacks and the ruhsatSec and cariKartAc hooks. Any of these may be unset, and an unset hook
 * counts as a "no" or a cancel.
 */
#include "workshop/workorders/IsEmriKart.h"

#include "context/SessionContext.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/CentralServices.h"
#include "sql/SqlHelpers.h"
#include "workshop/vehicles/Vehicles.h"

namespace tornaly::workshop {

namespace {
// Codes are compared and looked up trimmed, so "ABC " and "ABC" count as the same value.
QString kirpilmis(const QVariant& v) { return v.toString().trimmed(); }
}

IsEmriKart::IsEmriKart(SessionContext& ctx) : m_ctx(ctx), m_db(ctx.Database1) {}

void IsEmriKart::bildir(MsgIcon icon, const QString& text) const { Bildir(sorular.bildir, icon, text); }

// Without the new-order right, nothing changes and false is returned. Otherwise the card goes
// straight to entry with a fresh row, no packages, no appointment and a last km of zero.
bool IsEmriKart::yeniKayit()
{
    if (!IsEmriYeniHakki(m_ctx.AktifKullanici.isemri))
        return false;
    row = YeniIsEmriSatiri(m_db, m_ctx);
    paketler.clear();
    randevuNo = 0;
    m_yeni = true;
    m_sonKm = 0;
    m_durum = Durum::Giris;
    return true;
}

bool IsEmriKart::ac(const QString& isEmriNo)
{
    // Refused while in entry, so typed changes are not lost.
    if (giriste()) {
        // Opening another work order would silently drop what was typed.
        bildir(MsgIcon::Warning, QStringLiteral("Değişikliği Saklayın yada İptal Edin!"));
        return false;
    }
    const QVariantMap r = ReadIsEmri(m_db, IsEmriNoFromSearch(isEmriNo));
    if (r.isEmpty())
        return false;
    row = r;
    randevuNo = 0;
    // Packages are loaded only for the configured company. For any other company, the list is
    // empty.
    paketler = OzelFirmaMi(m_ctx) ? IsEmriPaketleri(m_db, kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))))
                                  : QList<IsEmriPaketi>();
    m_yeni = false;
    m_sonKm = SonKm(m_db, kirpilmis(row.value(QStringLiteral("SASI_NO"))), kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))));
    // ac returns true even when degistir refuses. A closed order then stays open for viewing in
    // browse state.
    degistir();
    return true;
}

// Checks run in order: a row must exist and the card must not be in entry, then the order must not
// be closed (reported as an error), then the user needs the change right.
bool IsEmriKart::degistir()
{
    if (row.isEmpty() || giriste())
        return false;
    if (!IsEmriDegistirilebilir(row)) {
        bildir(MsgIcon::Error, IsEmriKapaliMetni());
        return false;
    }
    if (!IsEmriDegistirHakki(m_ctx.AktifKullanici.isemri))
        return false;
    m_durum = Durum::Giris;
    return true;
}

KayitSonucu IsEmriKart::sakla()
{
    if (!giriste())
        return KayitSonucu::Reddedildi;
    // The appointment number goes to the save only for a new order. Existing orders get 0.
    const KayitSonucu r = IsEmriKaydet(m_db, m_ctx, row, m_yeni, m_sonKm, paketler, m_yeni ? randevuNo : 0, sorular);
    if (r == KayitSonucu::Kaydedildi) {
        randevuNo = 0;
        m_yeni = false;
        m_durum = Durum::Gezinme;
        // Re-read after a successful save so the row shows what was stored. On any other result
        // the card stays in entry with the row untouched, for correction.
        row = ReadIsEmri(m_db, kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))));
    }
    return r;
}

void IsEmriKart::iptal()
{
    if (!giriste())
        return;
    randevuNo = 0;
    // A new order is discarded into an empty row. An existing one is re-read, and its packages are
    // reloaded by the same rule as in ac.
    row = m_yeni ? QVariantMap() : ReadIsEmri(m_db, kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))));
    paketler = row.isEmpty() || !OzelFirmaMi(m_ctx)
                   ? QList<IsEmriPaketi>()
                   : IsEmriPaketleri(m_db, kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))));
    m_yeni = false;
    m_durum = Durum::Gezinme;
}

// Balance is total debit minus total credit for the account. For example, debits of 500 and
// credits of 200 give 300. It returns 0 when the query yields no row.
double IsEmriKart::CariBakiye(const Db& db, const QString& cariKod)
{
    Query q(db, QStringLiteral("SELECT SUM(BORC) AS BORCT, SUM(ALACAK) AS ALAT FROM CARIHRK WHERE CARI_KOD = :CARI_KOD"));
    q.bind(QStringLiteral("CARI_KOD"), cariKod).exec();
    if (!q.next())
        return 0;
    return q.num(QStringLiteral("BORCT")) - q.num(QStringLiteral("ALAT"));
}

void IsEmriKart::borcUyarisi(const QString& cariKod)
{
    const double kalan = CariBakiye(m_db, cariKod);
    // Only a positive balance, meaning the customer owes money, is reported.
    if (kalan > 0)
        bildir(MsgIcon::Warning, QStringLiteral("Seçtiğiniz Carinin ") + FormatMoney(kalan, MoneyDisplayFormat())
                                     + QLatin1Char(' ') + m_ctx.YerelPara
                                     + QStringLiteral(" Borç Bakiyesi Bulunmaktadır!..."));
}

IsEmriKart::Bulma IsEmriKart::aracAra(AracAlani alan, const QString& typed)
{
    if (!giriste() || typed.trimmed().isEmpty())
        return Bulma::Bos;
    const QList<QVariantMap> found = AracAra(m_db, alan, typed);
    QVariantMap arac;
    // One match is taken as is. Several matches are also taken, first row, unless the search was
    // by plate.
    if (found.size() == 1 || (!found.isEmpty() && alan != AracAlani::Plaka))
        arac = found.first();
    const QString no = kirpilmis(row.value(QStringLiteral("IS_EMRI_NO")));
    bool kopyalandi = false;
    bool sor = false;
    if (found.size() > 1 && alan == AracAlani::Plaka) {
        // Several plates match the pattern: the user picks from the list
        // rather than the first row deciding.
        sor = true;
    } else if (arac.isEmpty()) {
        if (!kirpilmis(row.value(QStringLiteral("CARI_KOD"))).isEmpty()) {
            YeniArac().YeniAracMotorNo = alan == AracAlani::Motor ? typed.trimmed() : kirpilmis(row.value(QStringLiteral("MOTOR_NO")));
            YeniArac().YeniAracSaseNo = alan == AracAlani::Sase ? typed.trimmed() : kirpilmis(row.value(QStringLiteral("SASI_NO")));
            YeniArac().YeniAracPlaka = alan == AracAlani::Plaka ? typed.trimmed() : kirpilmis(row.value(QStringLiteral("PLAKA_NO")));
            YeniArac().YeniAracCariKod = kirpilmis(row.value(QStringLiteral("CARI_KOD")));
            for (const char* c : {"CARI_KOD", "RENK_KOD", "IC_RENK", "SASI_NO", "PLAKA_NO", "MOTOR_NO", "GARANTI_BITIS"})
                row.remove(QString::fromLatin1(c));
        }
        sor = true;
    } else {
        const QString sahip = kirpilmis(arac.value(QStringLiteral("CARI_KOD")));
        if (!sahip.isEmpty()) {
            // If owner, plate, chassis and model all equal the row, nothing is copied and the
            // result is Ayni. Otherwise each vehicle field is copied across under the row's own
            // column name, for example SASE_NO to SASI_NO.
            const bool ayni = sahip == kirpilmis(row.value(QStringLiteral("CARI_KOD")))
                              && kirpilmis(arac.value(QStringLiteral("PLAKA"))) == kirpilmis(row.value(QStringLiteral("PLAKA_NO")))
                              && kirpilmis(arac.value(QStringLiteral("SASE_NO"))) == kirpilmis(row.value(QStringLiteral("SASI_NO")))
                              && kirpilmis(arac.value(QStringLiteral("ARC_MODEL_KODU"))) == kirpilmis(row.value(QStringLiteral("ARAC_TIP")));
            if (!ayni) {
                row[QStringLiteral("CARI_KOD")] = sahip;
                borcUyarisi(sahip);
                row[QStringLiteral("RENK_KOD")] = arac.value(QStringLiteral("ARC_RENK_KODU"));
                row[QStringLiteral("IC_RENK")] = arac.value(QStringLiteral("IC_RENK"));
                row[QStringLiteral("SASI_NO")] = arac.value(QStringLiteral("SASE_NO"));
                row[QStringLiteral("PLAKA_NO")] = arac.value(QStringLiteral("PLAKA"));
                row[QStringLiteral("MOTOR_NO")] = arac.value(QStringLiteral("MOTOR_NO"));
                row[QStringLiteral("TESLIM_TRH")] = arac.value(QStringLiteral("TRF_CIKIS_TRH"));
                row[QStringLiteral("ARAC_TIP")] = arac.value(QStringLiteral("ARC_MODEL_KODU"));
                row[QStringLiteral("ARAC_MODEL")] = kirpilmis(arac.value(QStringLiteral("ARC_MODEL_TRH")));
                row[QStringLiteral("GARANTI_NO")] = arac.value(QStringLiteral("GAR_SERI_NO1"));
                row[QStringLiteral("KAMPANYA")] = arac.value(QStringLiteral("KAMPANYA"));
                const QDateTime gb = Query::toDateTime(arac.value(QStringLiteral("GARANTI_BIT")));
                // An unreadable warranty end is stored as null, not as an invalid date.
                row[QStringLiteral("GARANTI_BITIS")] = gb.isValid() ? QVariant(gb) : QVariant();
                kopyalandi = true;
            }
        } else {
            sor = true;
        }
        // The current order's own number is passed so that it is not reported as an open order of
        // this vehicle.
        const QString acik = AcikIsEmriVar(m_db, kirpilmis(arac.value(QStringLiteral("SASE_NO"))), no);
        if (!acik.isEmpty())
            bildir(MsgIcon::Warning, QStringLiteral("Bu aracın açık işemri mevcut !(ieno:") + acik + QLatin1Char(')'));
        if (!sahip.isEmpty())
            musteriNotu(sahip);
        if (!sahip.isEmpty() && !kopyalandi)
            return Bulma::Ayni;
    }
    if (sor) {
        // A declined or unset question returns Yok when no vehicle was found, and Sahipsiz for a
        // vehicle without an owner.
        if (!(sorular.beyan && sorular.beyan(QStringLiteral("Beyan Kaydını Girmek İster misiniz?"))))
            return arac.isEmpty() ? Bulma::Yok : Bulma::Sahipsiz;
        baslangic = TypeIsEmri();
        baslangic.SasiNo = alan == AracAlani::Sase ? typed.trimmed() : QString();
        baslangic.MotorNo = alan == AracAlani::Motor ? typed.trimmed() : QString();
        baslangic.PlakaNo = alan == AracAlani::Plaka ? typed.trimmed() : QString();
        // The picker starts from only the field that was searched. An empty chassis from it, or an
        // unset picker, counts as a cancel.
        const TypeIsEmri secilen = ruhsatSec ? ruhsatSec(baslangic) : TypeIsEmri();
        if (secilen.SasiNo.isEmpty())
            return arac.isEmpty() ? Bulma::Yok : Bulma::Sahipsiz;
        row[QStringLiteral("SASI_NO")] = secilen.SasiNo;
        // The chosen chassis is searched again. A Kopyalandi result has already run the follow-up
        // warnings, so they run here only for the other results.
        const Bulma tekrar = aracAra(AracAlani::Sase, secilen.SasiNo);
        if (tekrar != Bulma::Kopyalandi)
            sonrakiUyarilar();
        return Bulma::Secildi;
    }
    sonrakiUyarilar();
    return Bulma::Kopyalandi;
}

// Runs after a vehicle lands on the row. It refreshes KM from the last recorded km and then
// reports an expired warranty, a service campaign, campaign messages and an existing appointment.
void IsEmriKart::sonrakiUyarilar()
{
    const QString sase = kirpilmis(row.value(QStringLiteral("SASI_NO")));
    m_sonKm = SonKm(m_db, sase, kirpilmis(row.value(QStringLiteral("IS_EMRI_NO"))));
    row[QStringLiteral("KM")] = m_sonKm;
    const QDateTime gb = row.value(QStringLiteral("GARANTI_BITIS")).toDateTime();
    if (gb.isValid() && gb.date() < QDate::currentDate())
        bildir(MsgIcon::Warning, QStringLiteral("Bu Aracın Garanti Süresi Dolmuştur !"));
    if (row.value(QStringLiteral("KAMPIE_NO")).toDouble() > 0)
        bildir(MsgIcon::Information, QStringLiteral("Servis Kampanyası Mevcut. Lütfen Gerekli İlgiyi Gösteriniz!"));
    if (KampanyaBelgesiVar(m_db, sase)) {
        bildir(MsgIcon::Information, QStringLiteral("Bu Araçla ilgili Mesajlar var !!!"));
        // The configured company takes each open campaign's package with the work order.
        if (OzelFirmaMi(m_ctx))
            for (const IsEmriPaketi& p : KampanyaPaketleri(m_db, sase)) {
                // Packages are merged by paketNo, so a campaign package already on the order is
                // not added twice.
                bool var = false;
                for (const IsEmriPaketi& v : std::as_const(paketler))
                    var = var || v.paketNo == p.paketNo;
                if (!var)
                    paketler << p;
            }
    }
    if (RandevuVar(m_db, sase, kirpilmis(row.value(QStringLiteral("PLAKA_NO"))),
                   Query::toDate(row.value(QStringLiteral("ARAC_GIRIS_TRH")))))
        bildir(MsgIcon::Information, QStringLiteral("Bu Araca Ait Randevu Kaydı Vardır !"));
}

bool IsEmriKart::kimlikUygun(const QString& cariKod)
{
    const Dialect& d = m_db.dialect();
    const QString cari = QStringLiteral("CARI");
    // If any of the three identity columns is missing from CARI, the check is skipped and passes.
    if (!d.columnExists(m_db, cari, QStringLiteral("CINSIYET")) || !d.columnExists(m_db, cari, QStringLiteral("VN"))
        || !d.columnExists(m_db, cari, QStringLiteral("KIMLIKNO")))
        return true;
    Query q(m_db, QStringLiteral("SELECT CINSIYET, VN, KIMLIKNO FROM CARI WHERE CARI_KOD = :K"));
    q.bind(QStringLiteral("K"), cariKod).exec();
    // An account code with no CARI row fails the check.
    if (!q.next())
        return false;
    // A CINSIYET of "F" needs a 10-character VN. Any other value needs an 11-character KIMLIKNO,
    // so a trimmed KIMLIKNO "1234567890" (10 characters) fails.
    if (q.str(QStringLiteral("CINSIYET")) == QLatin1String("F"))
        return q.str(QStringLiteral("VN")).trimmed().size() == 10;
    return q.str(QStringLiteral("KIMLIKNO")).trimmed().size() == 11;
}

void IsEmriKart::musteriNotu(const QString& cariKod)
{
    if (cariKod.isEmpty())
        return;
    // The firm name is looked up only to pass it, trimmed, to the account message check.
    const QString ad = SqlLookup(m_db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD=:KOD"), cariKod).toString();
    CariMesajKontrol(m_ctx, m_db, cariKod, ad.trimmed());
}

void IsEmriKart::cariSecildi(const QString& cariKod)
{
    if (cariKod.isEmpty())
        return;
    // Set first so the note, the debt warning and the identity check all apply to this account.
    row[QStringLiteral("CARI_KOD")] = cariKod;
    musteriNotu(cariKod);
    borcUyarisi(cariKod);
    if (!kimlikUygun(cariKod)) {
        // Yes opens the account's card to mend it; the customer stays only
        // when the card comes back with a code. No takes the customer off.
        QString kod;
        if (sorular.kimlik
            && sorular.kimlik(QStringLiteral("Lütfen Seçtiğiniz Cari Firma ise Vergi Nosunu, Şahıs ise TC.Kimlik "
                                             "Numarasını Düzgün Giriniz!\r\nŞimdi Girmek İster misiniz?"))
            && cariKartAc)
            kod = cariKartAc(cariKod).trimmed();
        // kod stays empty when the question is unset or declined, when no card hook exists, or
        // when the card returns a blank code. In each of those cases the customer is removed from
        // the row.
        if (kod.isEmpty())
            row.remove(QStringLiteral("CARI_KOD"));
        else
            row[QStringLiteral("CARI_KOD")] = kod;
    }
}

} // namespace tornaly::workshop
