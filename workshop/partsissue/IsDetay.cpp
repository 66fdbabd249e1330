/*
 * Keeps the parts lines of a loaded work order document: loading, entering edit mode, checking and
 * filling single lines, and adding parts from a stock card, the expert's list, a package, a stock
 * count or a labour code's part list. It also deletes lines, refreshes prices, and saves. Every
 * add builds its line from the stock card in `yeniParcaSatiri` and passes `ParcaSatirKontrol`
 * before it joins `b.parcalar`. Adds need `b.duzenleme`, which `YPDuzenle` sets. The save works
 * out each line's delivery against warehouse stock on a copy, under a lock on the work order head,
 * and replaces the document only after a commit.
 */
#include "workshop/common/RowValues.h"
#include "counters/Counters.h"
#include "workshop/partsissue/IsDetay.h"
#include "stock/search/KodAdArama.h"

#include "context/SessionContext.h"
#include "workshop/workorders/WorkOrders.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "services/TeklifSecici.h"
#include "services/KurBul.h"
#include "sql/SqlHelpers.h"

#include <QLocale>
#include <QMap>
#include <stdexcept>

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::str;
using rowvals::num;
// Shortest text that reads back as the same number, e.g. 2.5 gives "2.5" and 3.0 gives "3"; used
// for stock figures in the problem text.
QString kisa(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// Reads one stock card with `where` bound to :V. MIK is the quantity summed over every STOKMIK row
// of the part. Gives an empty map when no card matches; callers treat that as "no card".
QVariantMap stokOku(const Db& db, const QString& where, const QVariant& deger)
{
    Query q(db, QStringLiteral("SELECT S.STOK_NO, S.STOK_ADI_TR, S.STOK_KOD_NO, S.SAT_FYT_TL, S.SAT_FYT_DOVIZ, "
                               "S.FYT_KUR, S.SAT_FYT_USD, S.KDV, S.PAY, S.KRITIK_SEV, S.SERITAKIP, "
                               "(SELECT SUM(MIKTAR) FROM STOKMIK M WHERE M.STOK_NO = S.STOK_NO) AS MIK "
                               "FROM STOK S WHERE ")
                    + where);
    q.bind(K("V"), deger).exec();
    return q.next() ? SatirOku(q) : QVariantMap{};
}
} // namespace

IsDetayBelgesi IsDetayYukle(const Db& db, const SessionContext& ctx, const QString& isEmriNo)
{
    IsDetayBelgesi b;
    // Only the base work order part is replaced; the parts-issue fields keep their defaults until
    // set below.
    static_cast<IsEmriBelgesi&>(b) = IsEmriBelgesiYukle(db, isEmriNo);
    if (!b.yuklu())
        return b;
    b.musteri = MusteriOku(db, b.cariKod());
    // A work order with no parts yet records the current user in YPTESLIMEDEN. It goes into the
    // pending header changes, which the save writes, and into `isemri`, which the window shows.
    if (b.parcalar.isEmpty() && !ctx.AktifKullanici.per_kod.isEmpty()) {
        b.baslikDegisiklikleri.insert(K("YPTESLIMEDEN"), ctx.AktifKullanici.per_kod);
        b.isemri.insert(K("YPTESLIMEDEN"), ctx.AktifKullanici.per_kod);
    }
    return b;
}

bool YPDuzenle(const SessionContext& ctx, IsDetayBelgesi& b, const Soru& sor)
{
    // Refuses a user whose diger20 right is H, a closed or unloaded work order, and one without a
    // vehicle entry date on or after 1 Jan 1900.
    if (ctx.AktifKullanici.diger20 == QLatin1String("H"))
        throw IslemReddi(QStringLiteral("Yedek Parça Düzeltme Yetkiniz Yok..."), MsgIcon::Information);
    if (!b.yuklu() || b.kapali())
        throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"), MsgIcon::Information);
    const QDate giris = b.girisTarihi();
    if (!giris.isValid() || giris < QDate(1900, 1, 1))
        throw IslemReddi(
            QStringLiteral("İşemri Açılış Bölümünden Araç Giriş Tarihini Vermeden Yedek Parça Veremezsiniz!"),
            MsgIcon::Information);
    bool soruldu = false;
    // Every line with a pending delivery has it reset to 0. The question is asked once, before the
    // first reset, so a "no" or a missing `sor` leaves every line unchanged.
    for (auto& r : b.parcalar) {
        if (num(r, "TESLIM_MIKTAR") == 0)
            continue;
        if (!soruldu) {
            const QString soru =
                QStringLiteral("Son Teslim Edilen Miktarlar sıfırlanacaktır,\r\n Değiştirmek İstiyormusunuz?");
            if (!sor || !sor(soru))
                return false;
            soruldu = true;
        }
        r[K("TESLIM_MIKTAR")] = 0.0;
        // Only lines that had a delivery get the default warranty type M here.
        if (str(r, "GARANTI_TIPI").isEmpty())
            r[K("GARANTI_TIPI")] = K("M");
    }
    b.duzenleme = true;
    return true;
}

bool ParcaSatirKontrol(const Db& db, const SessionContext& ctx, const IsDetayBelgesi& b, QVariantMap& s,
                       bool kontrol, bool iskontoDegisti)
{
    const QDateTime teslim = Query::toDateTime(s.value(K("TESLIM_TRH")));
    const QDateTime giris = Query::toDateTime(b.isemri.value(K("ARAC_GIRIS_TRH")));
    // Only the dates are compared, so a delivery later on the entry day passes even if its time is
    // earlier.
    if (teslim.isValid() && giris.isValid() && teslim.date() < giris.date())
        throw IslemReddi(QStringLiteral("Teslim Tarihi Araç Giriş Tarihinden Küçük Olamaz!"));
    if (str(s, "DEPO_KODU") == ctx.ServisDepoKodu)
        throw IslemReddi(QStringLiteral("Servis Deposunu seçemezsiniz!"), MsgIcon::Information);
    // A blank warehouse is allowed here; the save counts it against the main warehouse.
    if (const QString depo = str(s, "DEPO_KODU").trimmed(); !depo.isEmpty()) {
        Query q(db, QStringLiteral("SELECT 1 FROM DEPO WHERE DEPO_KODU = :D"));
        q.bind(K("D"), depo).exec();
        if (!q.next())
            throw IslemReddi(QStringLiteral("Depo listesinde böyle bir depo yok!"), MsgIcon::Warning);
    }
    // With `kontrol`, what is given plus what is being delivered may not exceed the ordered
    // quantity. Example: ordered 3, given 2, delivering 2 makes 4, which is more than 3 and is
    // refused.
    if (kontrol && num(s, "STOK_MIKTAR") < num(s, "TESLIM_MIKTAR") + num(s, "VERILEN_MIKTAR"))
        throw IslemReddi(QStringLiteral("Verilen Miktar Sipariş Miktarından Büyük Olamaz"), MsgIcon::Warning);
    // An empty delivery is filled with the rest of the order: ordered 3, given 2 gives 1.
    if (s.value(K("TESLIM_MIKTAR")).isNull() || s.value(K("TESLIM_MIKTAR")).toString().isEmpty())
        s[K("TESLIM_MIKTAR")] = num(s, "STOK_MIKTAR") - num(s, "VERILEN_MIKTAR");
    if (str(s, "GARANTI_TIPI").isEmpty())
        s[K("GARANTI_TIPI")] = K("M");
    // The R mark is kept only on warranty lines (G).
    if (str(s, "GARANTI_TIPI") != QLatin1String("G") && str(s, "EXP") == QLatin1String("R"))
        s[K("EXP")] = QVariant();
    if (!DovizliFiyat(db, ctx, b, s, K("STOK_FIYATI")))
        return false;
    // Only a changed, non-empty discount is passed through `ParcaIskontoSiniri` to limit it.
    if (iskontoDegisti && !s.value(K("ISK_ORAN")).isNull())
        s[K("ISK_ORAN")] = ParcaIskontoSiniri(num(s, "ISK_ORAN"), ctx, b.kampanyaVar, b.bildirim);
    return true;
}

namespace {
// A part may be added: its card was found and the delivery is being typed
// (an empty work order starts "&Düzenle" by itself).
bool eklemeyeHazir(const SessionContext& ctx, IsDetayBelgesi& b, const QVariantMap& st, const YPMuhatap& m)
{
    // An empty card result means the part was not found, and nothing is added.
    if (st.isEmpty() || !b.yuklu())
        return false;
    // A work order with no parts enters edit mode by itself; it has no deliveries, so no question
    // is asked. One that already has parts must already be in edit mode.
    if (!b.duzenleme && b.parcalar.isEmpty() && !YPDuzenle(ctx, b, m.sor))
        return false;
    return b.duzenleme;
}

// The fields of a new parts line from the card (AlisEkle and PaketEkle).
void yeniParcaSatiri(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const QVariantMap& st, QVariantMap& s,
                     const YPMuhatap& m)
{
    const double stokNo = num(st, "STOK_NO");
    s[K("ISEMRI_NO")] = b.no();
    s[K("YEDEK_P_ADI")] = st.value(K("STOK_ADI_TR"));
    s[K("STOK_NO")] = stokNo;
    s[K("STOK_KOD_NO")] = st.value(K("STOK_KOD_NO"));
    s[K("FYT_USD")] = st.value(K("SAT_FYT_USD"));
    // The warning is only shown; the line is still added.
    if (!st.value(K("KRITIK_SEV")).isNull() && num(st, "MIK") < num(st, "KRITIK_SEV"))
        Bildir(m.bildir, MsgIcon::Warning, QStringLiteral("Stok miktarı Kritik seviyenin altında."));
    s[K("STOK_MIKTAR")] = 1.0;
    s[K("STOK_FIYATI")] = num(st, "SAT_FYT_TL");
    const QString kur = str(st, "FYT_KUR");
    // Foreign price, currency and the rate on the vehicle's entry date are set only when the
    // card's currency differs from the local one.
    if (!kur.isEmpty() && kur != ctx.YerelPara) {
        s[K("FYT_DOVIZ")] = num(st, "SAT_FYT_DOVIZ");
        s[K("DOVIZ_KODU")] = kur;
        s[K("TL_KURDEGER")] = KabulKuru(db, kur, b.girisTarihi());
    }
    s[K("KDV")] = num(st, "KDV");
    s[K("GARANTI_TIPI")] = K("M");
    int sira = 0;
    for (const auto& r : b.parcalar)
        sira = qMax(sira, r.value(K("SIRANO")).toInt());
    b.YENI_KALEM = qMax(sira + 1, b.YENI_KALEM + 1);
    s[K("SIRANO")] = b.YENI_KALEM;
    s[K("VERILEN_MIKTAR")] = 0.0;
    s[K("TESLIM_TRH")] = QDateTime(ServerToday(db), QTime(0, 0));
    s[K("FYILI")] = b.fyili();
    s[K("DEPO_KODU")] = AnaDepoKodu();
    // Tracked parts of the configured company get a placeholder serial number, which has to be
    // replaced before delivery.
    if (OzelFirmaMi(ctx) && str(st, "SERITAKIP") == QLatin1String("E"))
        s[K("SERINO")] = SeriNoGiriniz();
}

// The customer's discount of a new line by the part's type (PAY).
void musteriIskontosu(const IsDetayBelgesi& b, const QVariantMap& st, QVariantMap& s)
{
    const QString pay = str(st, "PAY");
    // PAY picks the customer column: A → IND_YUZ_AKS, P → IND_YUZ_PAR, S or Y → IND_YUZ_SRF. Any
    // other PAY gives no discount.
    const char* kolon = pay == QLatin1String("A")                                  ? "IND_YUZ_AKS"
                        : pay == QLatin1String("P")                                ? "IND_YUZ_PAR"
                        : (pay == QLatin1String("S") || pay == QLatin1String("Y")) ? "IND_YUZ_SRF"
                                                                                   : nullptr;
    // A null customer rate leaves ISK_ORAN unset rather than zero.
    if (kolon && !b.musteri.value(K(kolon)).isNull())
        s[K("ISK_ORAN")] = num(b.musteri, kolon);
}

// A line taken from the expert's row: marked "E", in the local currency;
// `rakamlar` also takes the row's quantity, price and discount.
void eksperSatiriYaz(QVariantMap& s, const EksperSatiri& e, bool rakamlar)
{
    if (rakamlar) {
        s[K("STOK_MIKTAR")] = e.miktar;
        s[K("STOK_FIYATI")] = e.fiyat;
        s[K("ISK_ORAN")] = e.iskonto;
    }
    // The currency fields are cleared, so the price is read in the local currency.
    for (const char* c : {"DOVIZ_KODU", "FYT_DOVIZ", "TL_KURDEGER"})
        s[K(c)] = QVariant();
    s[K("EXP")] = K("E");
}

// A new line of a damage work order (type H) whose expert listed its part is
// the expert's (AlisEkle with the row's figures, PaketEkle with the package's).
void eksperinParcasi(const Db& db, const IsDetayBelgesi& b, QVariantMap& s, bool rakamlar)
{
    // Only damage work orders (IE_TIP H) look at the expert's list.
    if (str(b.isemri, "IE_TIP") != QLatin1String("H"))
        return;
    const QString kod = str(s, "STOK_KOD_NO");
    for (const EksperSatiri& e : EksperListesi(db, b.no(), EksperKalem::Parca))
        if (e.kod.trimmed() == kod) {
            eksperSatiriYaz(s, e, rakamlar);
            return;
        }
}
} // namespace

int AlisEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, double stokNo, const YPMuhatap& m)
{
    // The card is read by stock number; -1 means nothing was added.
    const QVariantMap st = stokOku(db, QStringLiteral("S.STOK_NO = :V"), stokNo);
    if (!eklemeyeHazir(ctx, b, st, m))
        return -1;
    bool zorla = false;
    // The configured company gives every add a line of its own.
    const bool herEklemeYeniSatir = OzelFirmaMi(ctx);
    // For other companies, the first line of the same part gets one more instead of a new line.
    for (int i = 0; !herEklemeYeniSatir && i < b.parcalar.size(); ++i) {
        QVariantMap& r = b.parcalar[i];
        if (num(r, "STOK_NO") != stokNo)
            continue;
        // On an expert line (EXP E) the user may choose a new line instead. Declining falls
        // through and raises the expert line's quantity.
        if (str(r, "EXP") == QLatin1String("E") && m.sor
            && m.sor(QStringLiteral("Bu Parça Kaydı var!, Yeni Kayıt Açmak İstermisiniz?"))) {
            zorla = true;
            break;
        }
        // The raised quantity is checked on a copy, so a refusal leaves the stored line as it was.
        QVariantMap yeni = r;
        yeni[K("STOK_MIKTAR")] = num(r, "STOK_MIKTAR") + 1;
        if (!ParcaSatirKontrol(db, ctx, b, yeni))
            return -1;
        r = yeni;
        return i;
    }
    QVariantMap s;
    // A line forced beside the expert's gets neither the customer's discount nor the expert's
    // figures.
    if (!zorla)
        musteriIskontosu(b, st, s);
    yeniParcaSatiri(db, ctx, b, st, s, m);
    // A line asked for beside the expert's is the customer's.
    if (!zorla)
        eksperinParcasi(db, b, s, true);
    if (!ParcaSatirKontrol(db, ctx, b, s))
        return -1;
    b.parcalar << s;
    return b.parcalar.size() - 1;
}

int EksperdenParcaAktar(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const YPMuhatap& m)
{
    const QString hak = ctx.AktifKullanici.stok;
    // Users whose stok right is H or O may not take over the expert's list.
    if (hak == QLatin1String("H") || hak == QLatin1String("O"))
        throw IslemReddi(QStringLiteral("Yetkiniz yok"), MsgIcon::Warning);
    const QList<EksperSatiri> liste = EksperListesi(db, b.no(), EksperKalem::Parca);
    if (liste.isEmpty())
        throw IslemReddi(QStringLiteral("Aktarılacak Eksper bilgisi yok!"), MsgIcon::Information);
    // The list is taken only into a work order without parts.
    if (!b.parcalar.isEmpty())
        throw IslemReddi(QStringLiteral("Eksper listesini aktarmak için parçaları siliniz"), MsgIcon::Warning);
    int eklenen = 0;
    for (const EksperSatiri& e : liste) {
        const QVariantMap st = stokOku(db, QStringLiteral("S.STOK_KOD_NO = :V"), e.kod);
        if (st.isEmpty())
            continue;
        // Each row goes through `AlisEkle`; a repeated code in the list raises the line already
        // added.
        const int i = Kalemde(m, -1, [&] { return AlisEkle(db, ctx, b, num(st, "STOK_NO"), m); });
        // The line found must carry the row's exact code, since `AlisEkle` matches by stock
        // number.
        if (i < 0 || str(b.parcalar.at(i), "STOK_KOD_NO") != e.kod)
            continue;
        QVariantMap s = b.parcalar.at(i);
        eksperSatiriYaz(s, e, true);
        // A customer's damage discount replaces the file's on spare parts.
        if (str(st, "PAY") == QLatin1String("P") && num(b.musteri, "IND_YUZ_HSR") > 0)
            s[K("ISK_ORAN")] = num(b.musteri, "IND_YUZ_HSR");
        // The order-quantity check is skipped (`kontrol` false), because the expert's quantity
        // replaces the line's.
        if (!Kalemde(m, false, [&] { return ParcaSatirKontrol(db, ctx, b, s, false); }))
            continue;
        b.parcalar[i] = s;
        ++eklenen;
    }
    // Counts only rows whose figures were taken over; rows without a card or refused by a check
    // are not counted.
    return eklenen;
}

int PaketEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const QVariantMap& paketSatiri,
              const YPMuhatap& m)
{
    // The package line is matched to a stock card by its code.
    const QVariantMap st = stokOku(db, QStringLiteral("S.STOK_KOD_NO = :V"), paketSatiri.value(K("STOK_KOD_NO")));
    if (!eklemeyeHazir(ctx, b, st, m))
        return -1;
    bool zorla = false;
    // A part the work order already has gets -1 and no change, unless its line is the expert's and
    // the user asks for a new one.
    for (const QVariantMap& r : std::as_const(b.parcalar)) {
        if (num(r, "STOK_NO") != num(st, "STOK_NO"))
            continue;
        // A part the work order has is left as it is, unless its line came from the expert's list.
        if (str(r, "EXP") != QLatin1String("E") || !m.sor
            || !m.sor(QStringLiteral("Bu Parça Kaydı var!, Yeni Kayıt Açmak İstermisiniz?")))
            return -1;
        zorla = true;
        break;
    }
    QVariantMap s;
    yeniParcaSatiri(db, ctx, b, st, s, m);
    // The package's name, quantity, price, VAT and discount replace the card's.
    s[K("YEDEK_P_ADI")] = paketSatiri.value(K("STOK_ADI_TR"));
    s[K("STOK_MIKTAR")] = num(paketSatiri, "MIKTAR");
    // The package's price is in the local currency.
    s[K("STOK_FIYATI")] = num(paketSatiri, "BRFYT");
    // The currency fields set from the card are removed, so the package's local price stands
    // alone.
    for (const char* c : {"FYT_DOVIZ", "DOVIZ_KODU", "TL_KURDEGER"})
        s.remove(K(c));
    s[K("KDV")] = num(paketSatiri, "KDV");
    s[K("ISK_ORAN")] = num(paketSatiri, "ISK_ORAN");
    // On a damage work order a part from the expert's list is marked E, but it keeps the package's
    // figures (`rakamlar` false).
    if (!zorla)
        eksperinParcasi(db, b, s, false);
    if (!ParcaSatirKontrol(db, ctx, b, s, false))
        return -1;
    b.parcalar << s;
    return b.parcalar.size() - 1;
}

double KampanyaPaketKodu(const Db& db, const QString& sase)
{
    // -1 when the chassis number is blank or the campaign table does not exist.
    if (sase.trimmed().isEmpty() || !db.dialect().tableExists(db, K("KAMPDOC")))
        return -1;
    Query q(db, QStringLiteral("SELECT MAX(D.PAKETKOD) P FROM KAMPDOC D WHERE EXISTS (SELECT 1 FROM KAMPANYA K "
                               "WHERE K.DOC_NO = D.DOC_NO AND K.SASE_NO = :S)"));
    q.bind(K("S"), sase.trimmed()).exec();
    // The highest package code among the campaign documents that list this chassis; -1 when none
    // is found or the code is not above 0.
    return q.next() && !q.isNull(K("P")) && q.num(K("P")) > 0 ? q.num(K("P")) : -1;
}

SayimAktarimi SayimdanEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const SayimTablolari& okunan,
                           const YPMuhatap& m)
{
    SayimAktarimi out;
    // Quantities are formatted with the "#.###" pattern for the list of items not taken over.
    const auto miktarMetni = [](double m) { return FormatMoney(m, QStringLiteral("#.###")); };
    // Rows that could not be read are listed as "barcode (quantity)" and never added.
    for (const HataliSatir& h : okunan.rxHatali)
        out.aktarilamayan << QStringLiteral("%1 (%2)").arg(h.BARKOD, miktarMetni(h.MIKTAR));
    for (const SayimSatiri& r : okunan.rxSayim) {
        const QVariantMap st = stokOku(db, QStringLiteral("S.STOK_KOD_NO = :V"), r.STOK_KOD);
        const int once = b.parcalar.size();
        // A row without a card or with a quantity of 0 or less is listed as not taken over.
        const int i = st.isEmpty() || r.MIKTAR <= 0
                          ? -1
                          : Kalemde(m, -1, [&] { return AlisEkle(db, ctx, b, num(st, "STOK_NO"), m); });
        if (i < 0) {
            out.aktarilamayan << QStringLiteral("%1 (%2)").arg(r.BARKOD, miktarMetni(r.MIKTAR));
            continue;
        }
        // AlisEkle asked for one more (a new line for its own quantity, the
        // expert's on a damage work order): the item's quantity replaces it.
        QVariantMap s = b.parcalar.at(i);
        // An index at or past the old size means `AlisEkle` appended a new line.
        const bool yeni = i >= once;
        // A new line takes the counted quantity. An existing line drops the one `AlisEkle` added
        // and takes the count: it had 3, `AlisEkle` made 4, a count of 5 gives 4 − 1 + 5 = 8.
        s[K("STOK_MIKTAR")] = yeni ? r.MIKTAR : num(s, "STOK_MIKTAR") - 1 + r.MIKTAR;
        if (yeni)
            s[K("TESLIM_MIKTAR")] = QVariant();
        if (!Kalemde(m, false, [&] { return ParcaSatirKontrol(db, ctx, b, s); })) {
            // A refused item undoes `AlisEkle`: the new line is removed, or the added one is taken
            // back.
            if (yeni)
                b.parcalar.removeAt(i);
            else
                b.parcalar[i][K("STOK_MIKTAR")] = num(b.parcalar.at(i), "STOK_MIKTAR") - 1;
            out.aktarilamayan << QStringLiteral("%1 (%2)").arg(r.BARKOD, miktarMetni(r.MIKTAR));
            continue;
        }
        b.parcalar[i] = s;
        ++out.eklenen;
    }
    return out;
}

QString SayimAktarimMesaji(const SayimAktarimi& r)
{
    // Example: "3 kalem aktarıldı." followed by one line for each item not taken over.
    QString m = QStringLiteral("%1 kalem aktarıldı.").arg(r.eklenen);
    if (!r.aktarilamayan.isEmpty())
        m += QStringLiteral("\nAktarılamayan Kalemler:\n") + r.aktarilamayan.join(QLatin1Char('\n'));
    return m;
}

double BarkodluParca(const Db& db, const SessionContext& ctx, const QString& barkod)
{
    const QString yok = QStringLiteral("Aranan Barkod Bir Ürüne Atanmamış.");
    // When several cards share the barcode, the lowest stock number wins.
    Query q(db, QStringLiteral("SELECT STOK_NO FROM STOK WHERE BARKOD = :B ORDER BY STOK_NO"));
    q.bind(K("B"), barkod.trimmed()).exec();
    const QString hak = ctx.AktifKullanici.stok;
    // A user whose stok right is not D, N or Y gets the same not-assigned message as for an
    // unknown barcode.
    if (!q.next() || (hak != QLatin1String("D") && hak != QLatin1String("N") && hak != QLatin1String("Y")))
        throw IslemReddi(yok, MsgIcon::Warning);
    return q.num(K("STOK_NO"));
}

void SeriNoDegisebilir(const IsDetayBelgesi& b, const QVariantMap& satir)
{
    Q_UNUSED(b);
    // A serial or batch number is fixed once any quantity of the line has been given.
    if (num(satir, "VERILEN_MIKTAR") > 0)
        throw IslemReddi(
            QStringLiteral("Teslim edilen seri/parti mevcut! Bunlar iade edilmeden seri/parti değiştirilemez!"));
}

void SeriNoSecilebilir(const Db& db, const IsDetayBelgesi& b, const QVariantMap& satir)
{
    Query q(db, QStringLiteral("SELECT SERITAKIP FROM STOK WHERE STOK_NO = :SNO"));
    q.bind(K("SNO"), satir.value(K("STOK_NO"))).exec();
    // The part's card must track serials (E) before a number can be chosen; the delivery check
    // follows.
    if (!q.next() || q.str(K("SERITAKIP")).trimmed() != QLatin1String("E"))
        throw IslemReddi(QStringLiteral("Bu üründe parti/seri no takibi yok!"), MsgIcon::Information);
    q.finish();
    SeriNoDegisebilir(b, satir);
}

namespace {
// Batches with more in than out; a batch nothing went out of counts too.
const char kPartiKalan[] =
    "SELECT SERINO, SUM(GIRMIK) AS GIRMIK, COALESCE(SUM(CIKMIK), 0) AS CIKMIK, "
    "SUM(GIRMIK) - COALESCE(SUM(CIKMIK), 0) AS KALAN FROM V_SERINO_HRK WHERE STOK_NO = :STOK_NO%1 "
    "GROUP BY SERINO HAVING SUM(GIRMIK) > COALESCE(SUM(CIKMIK), 0)";
} // namespace

// Remainder of one batch of a part. Example: 10 in and 4 out gives 6. A batch with 5 in and 5 out
// is dropped by HAVING, so it gives 0, as does an unknown batch.
double PartiSeriKalan(const Db& db, double stokNo, const QString& seriNo)
{
    Query q(db, QString::fromLatin1(kPartiKalan).arg(QStringLiteral(" AND SERINO = :SERINO")));
    q.bind(K("STOK_NO"), stokNo).bind(K("SERINO"), seriNo).exec();
    return q.next() ? q.num(K("KALAN")) : 0.0;
}

bool ParcaSatirSil(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, int idx, const Soru& sor)
{
    // Works only in edit mode with a valid index, and changes only the document; the stored line
    // goes with the next save.
    if (!b.duzenleme || idx < 0 || idx >= b.parcalar.size())
        return false;
    const QVariantMap& r = b.parcalar.at(idx);
    if (num(r, "CLAIMNO") != 0)
        throw IslemReddi(QStringLiteral("Bu kalemin Garanti Talepi var!"), MsgIcon::Information);
    // The configured company refuses to delete a line with a quantity already given.
    if (OzelFirmaMi(ctx) && num(r, "VERILEN_MIKTAR") > 0)
        throw IslemReddi(QStringLiteral("Teslim edilen miktar mevcut! Bunlar iade edilmeden silinemez!"));
    bool siparisVar = false;
    // Open orders are looked for only where the VERSIPDE table exists. With one, the user needs
    // diger25 E and a sharper question.
    if (db.dialect().tableExists(db, K("VERSIPDE"))) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM VERSIPDE WHERE IE_SIRANO = :S AND IS_EMRI_NO = :IE"));
        q.bind(K("S"), r.value(K("SIRANO"))).bind(K("IE"), b.no()).exec();
        siparisVar = q.next() && q.value(0).toInt() > 0;
    }
    if (siparisVar && ctx.AktifKullanici.diger25 != QLatin1String("E"))
        throw IslemReddi(QStringLiteral("Bu kalemin Siparişi var!. Silme yetkiniz yok."), MsgIcon::Information);
    const QString soru = siparisVar ? QStringLiteral("Bu kalemin Siparişi var!. Yine de silmek istiyor musunuz?")
                                    : QStringLiteral("Kayıt Silinsin mi?");
    if (!sor || !sor(soru))
        return false;
    b.parcalar.removeAt(idx);
    return true;
}

bool YPFiyatGuncelle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const YPMuhatap& m)
{
    // Works only in edit mode; expert lines and parts without a card or a lira price keep their
    // prices.
    if (!b.duzenleme)
        return false;
    for (auto& r : b.parcalar) {
        if (str(r, "EXP") == QLatin1String("E"))
            continue;
        Query q(db, QStringLiteral("SELECT SAT_FYT_TL, SAT_FYT_DOVIZ, FYT_KUR FROM STOK WHERE STOK_KOD_NO = :K"));
        q.bind(K("K"), r.value(K("STOK_KOD_NO"))).exec();
        if (!q.next() || q.isNull(K("SAT_FYT_TL")))
            continue;
        QVariantMap s = r;
        s[K("STOK_FIYATI")] = q.num(K("SAT_FYT_TL"));
        const QString kur = q.str(K("FYT_KUR")).trimmed();
        // A card with a currency gives the foreign price and code; the line's exchange rate is
        // left as it was.
        if (!kur.isEmpty()) {
            s[K("FYT_DOVIZ")] = q.num(K("SAT_FYT_DOVIZ"));
            s[K("DOVIZ_KODU")] = kur;
        } else {
            // the card has left its currency: the old foreign price must not
            // overwrite the new lira price
            s[K("FYT_DOVIZ")] = s[K("DOVIZ_KODU")] = s[K("TL_KURDEGER")] = QVariant();
        }
        q.finish();
        // Each line is checked on a copy; a refused line keeps its old prices, and the method
        // still returns true.
        if (Kalemde(m, false, [&] { return ParcaSatirKontrol(db, ctx, b, s, false); }))
            r = s;
    }
    return true;
}

int IscilikParcalariEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const QString& kod,
                         const QString& model, const YPMuhatap& m, QChar merkez)
{
    // M limits the parts to cards with MERKEZ 1; O limits them to the other cards, null included;
    // any other value takes all cards.
    const QString filtre = merkez == u'M'   ? QStringLiteral(" AND S.MERKEZ = 1")
                           : merkez == u'O' ? QStringLiteral(" AND (S.MERKEZ <> 1 OR S.MERKEZ IS NULL)")
                                            : QString();
    Query q(db, QStringLiteral("SELECT IZP_MALZEME FROM TARIZPAR WHERE IZP_KODU = :K AND IZP_ARAC_TIPI = :M "
                               "ORDER BY IZP_MALZEME"));
    q.bind(K("K"), kod).bind(K("M"), model).exec();
    QStringList kodlar;
    // Blank material codes are skipped. The rest are added in code order, each through `AlisEkle`,
    // and only successful adds are counted.
    while (q.next())
        if (!q.str(K("IZP_MALZEME")).trimmed().isEmpty())
            kodlar << q.str(K("IZP_MALZEME")).trimmed();
    int eklenen = 0;
    for (const QString& k : kodlar) {
        const QVariantMap st = stokOku(db, QStringLiteral("S.STOK_KOD_NO = :V") + filtre, k);
        if (!st.isEmpty() && Kalemde(m, -1, [&] { return AlisEkle(db, ctx, b, num(st, "STOK_NO"), m); }) >= 0)
            ++eklenen;
    }
    return eklenen;
}

QString StokAramaSorgusu(const Dialect& dialect, int mod, const QString& metin, QChar merkez, QVariantMap& binds)
{
    stock::AramaIstegi istek;
    // Mode 1 searches names, 2 barcodes, and any other value codes. `binds` is replaced with the
    // search's bind values, to go with the returned text.
    istek.mod = mod == 1 ? stock::AramaModu::Ad : mod == 2 ? stock::AramaModu::Barkod : stock::AramaModu::Kod;
    istek.metin = metin;
    istek.sinir = 0;
    istek.parcaTeslimKodu = true;
    istek.ekKolonlar = {QStringLiteral("STOK_ADI_ING"), QStringLiteral("BARKOD"), QStringLiteral("BIRIMI"),
                        QStringLiteral("SAT_FYT_TL"), QStringLiteral("SAT_FYT_DOVIZ"), QStringLiteral("FYT_KUR"),
                        QStringLiteral("SAT_FYT_USD"), QStringLiteral("KDV"), QStringLiteral("PAY"),
                        QStringLiteral("MODEL_NO"), QStringLiteral("KRITIK_SEV"), QStringLiteral("ESKI_PART_NO"),
                        QStringLiteral("YENI_KOD"), QStringLiteral("YENI_KOD_SON"), QStringLiteral("SERITAKIP")};
    istek.ekKosul = merkez == u'M'   ? QStringLiteral("AND MERKEZ = 1")
                    : merkez == u'O' ? QStringLiteral("AND (MERKEZ <> 1 OR MERKEZ IS NULL)")
                                     : QString();
    const SqlText sql = stock::AramaSorgusu(dialect, istek);
    binds = sql.binds;
    return sql.text();
}

namespace {
// The deliveries of a save, under the head's lock: each line's delivery is
// checked against the stock of its warehouse (the demand of every line of
// the same part and warehouse counted together) and added to what the line
// has had; short or over-returned lines are not delivered and listed in
// `out.sorun`. Lines other workstations saved (`baskalarinin`) keep their
// deliveries: only their quantities count against the stock.
void teslimleriIsle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& kopya, const QSet<int>& baskalarinin,
                    YPKayitSonucu& out)
{
    // Quantity already taken in this pass, keyed by (stock number, warehouse), so several lines of
    // one part draw on the same stock.
    QMap<QPair<double, QString>, double> kullanilan;
    for (auto& r : kopya.parcalar) {
        const double stokNo = num(r, "STOK_NO");
        QString depo = str(r, "DEPO_KODU");
        // A blank warehouse counts as the main warehouse.
        if (depo.isEmpty())
            depo = AnaDepoKodu();
        // Lines saved by other workstations only take their given quantity from the stock; their
        // deliveries are not recomputed.
        if (baskalarinin.contains(r.value(K("SIRANO")).toInt())) {
            kullanilan[{stokNo, depo}] += num(r, "VERILEN_MIKTAR");
            if (num(r, "VERILEN_MIKTAR") < num(r, "STOK_MIKTAR"))
                out.bekleyenVar = true;
            continue;
        }
        const double ver = num(r, "VERILEN_MIKTAR"), tes = num(r, "TESLIM_MIKTAR");
        Query m(db, QStringLiteral("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO = :S AND DEPO_KOD = :D"));
        m.bind(K("S"), stokNo).bind(K("D"), depo).exec();
        // A part with no stock row for the warehouse is not checked; its delivery is not added to
        // what was given.
        if (m.next()) {
            const double stokta = m.num(K("MIKTAR"));
            m.finish();
            // What this work order's own earlier movements took from the warehouse is available again.
            Query h(db, QStringLiteral("SELECT SUM(GIRMIK - CIKMIK) FROM DEPOHRK WHERE ISEMRINO = :NO AND "
                                       "TIP IN ('I', 'G') AND STOK_NO = :S AND DEPO_KODU = :D"));
            h.bind(K("NO"), kopya.no()).bind(K("S"), stokNo).bind(K("D"), depo).exec();
            const double kendi = h.next() ? h.value(0).toDouble() : 0;
            h.finish();
            double& onceki = kullanilan[{stokNo, depo}];
            // Example: 5 in stock, this order's movements took 3 out (−3), nothing used yet gives
            // 8. A line given 3 and delivering 4 needs 7 ≤ 8, so its given quantity becomes 7.
            const double mevcut = stokta - kendi - onceki;
            const double n = ver + tes;
            // A shortage is reported only for a positive delivery. The figure shown is what is
            // left beyond the line's given quantity. Without negative stock the delivery is
            // dropped.
            if (n > mevcut + 1e-9 && tes > 0) {
                out.sorun += QStringLiteral(" %1 .... %2 .. stokta:%3\r\n")
                                 .arg(str(r, "STOK_KOD_NO"), str(r, "YEDEK_P_ADI"), kisa(mevcut - ver));
                if (!ctx.NegatifStok)
                    r[K("TESLIM_MIKTAR")] = 0.0;
            } else if (n < 0) {
                out.sorun += QStringLiteral(" %1 .... %2 .. iade miktar teslim miktardan fazla olamaz!")
                                 .arg(str(r, "STOK_KOD_NO"), str(r, "YEDEK_P_ADI"));
                r[K("TESLIM_MIKTAR")] = 0.0;
            }
            const double t = num(r, "TESLIM_MIKTAR");
            if (t != 0)
                r[K("VERILEN_MIKTAR")] = ver + t;
            // The given quantity, after any drop, is what later lines of the same part and
            // warehouse find used.
            onceki += num(r, "VERILEN_MIKTAR");
        }
        // Any line not fully given marks the save as having pending parts.
        if (num(r, "VERILEN_MIKTAR") < num(r, "STOK_MIKTAR"))
            out.bekleyenVar = true;
    }
    // Tracked parts of the configured company go out only from a batch with
    // enough left.
    if (OzelFirmaMi(ctx)) {
        QString eksik;
        for (const auto& r : kopya.parcalar) {
            if (num(r, "TESLIM_MIKTAR") <= 0 || baskalarinin.contains(r.value(K("SIRANO")).toInt()))
                continue;
            Query t(db, QStringLiteral("SELECT SERITAKIP FROM STOK WHERE STOK_NO = :STOK_NO"));
            t.bind(K("STOK_NO"), r.value(K("STOK_NO"))).exec();
            const bool takip = t.next() && t.str(K("SERITAKIP")).trimmed() == QLatin1String("E");
            t.finish();
            // Tracked parts may go out only from a batch that has the quantity left, allowing 0.01
            // for rounding. The first short line stops the check and refuses the whole save.
            if (takip && num(r, "TESLIM_MIKTAR") > PartiSeriKalan(db, num(r, "STOK_NO"), str(r, "SERINO")) + 0.01) {
                eksik = QStringLiteral(" %1 parti/serili ürün stokta yeterli değil! \r\n").arg(str(r, "STOK_KOD_NO"));
                break;
            }
        }
        if (!eksik.isEmpty()) {
            out.sorun += eksik;
            throw IslemReddi(QStringLiteral("Parti/Seri yetersiz/tanımsız stok"));
        }
    }
}
} // namespace

QList<QVariantMap> IsDetayTeslimOnizleme(const Db& db, const SessionContext& ctx, const IsDetayBelgesi& b)
{
    // The deliveries are worked out on a copy and with no other workstation's lines, so nothing in
    // `b` or the database changes.
    IsDetayBelgesi kopya = b;
    YPKayitSonucu yok;
    try {
        // The lines are counted before the batch check throws, so a refusal still leaves figures
        // to preview.
        teslimleriIsle(db, ctx, kopya, {}, yok);
    } catch (const IslemReddi&) {
        // A batch short of stock refuses the whole save; the lines were
        // already counted.
    }
    QList<QVariantMap> gorunen = b.parcalar;
    // Each line gets the quantity this save would give it. Example: given 3 now and 7 after gives
    // 4; a dropped delivery shows 0.
    for (qsizetype i = 0; i < gorunen.size() && i < kopya.parcalar.size(); ++i)
        gorunen[i].insert(QLatin1String(kBekleyenTeslim),
                          num(kopya.parcalar[i], "VERILEN_MIKTAR") - num(b.parcalar[i], "VERILEN_MIKTAR"));
    return gorunen;
}

YPKayitSonucu IsDetayKaydet(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const KayitAdimi& adim)
{
    YPKayitSonucu out;
    // Outside edit mode or without a loaded work order, nothing is saved and the result stays at
    // its defaults.
    if (!b.duzenleme || !b.yuklu())
        return out;
    IsEmriMiktarKontrol(b);
    IsDetayBelgesi kopya = b;
    try {
        // A save the engine rolled back because it and another workstation's
        // waited for each other runs again from the copy, without a word.
        RetryOnConflict(db, [&] {
            // Each attempt starts again from `b`, so a retry does not add deliveries to lines
            // already worked on.
            kopya = b;
            out = {};
            Transaction tx(db);
            // The work order's head first: two saves of one work order wait
            // here for each other instead of colliding on its lines.
            Query kapali(db, QStringLiteral("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :NO") +
                                 db.dialect().rowLockSuffix());
            // The locked head must exist and be open; a closed work order refuses the save.
            kapali.bind(K("NO"), b.no()).exec();
            if (!kapali.next() || kapali.str(K("KAPANDI")) == QLatin1String("E"))
                throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
            kapali.finish();
            // What other workstations saved meanwhile is taken over; the
            // delivery typed here is this save's own, added to what is stored.
            const SatirTazeleme tazele = IsEmriSatirlariniTazele(db, kopya, false, {K("TESLIM_MIKTAR")});
            // Must come after the refresh, so stock is counted against the lines now stored.
            teslimleriIsle(db, ctx, kopya, tazele.baskalarininParcalari, out);
            if (adim)
                adim("kontrol");
            IsEmriYazimi w;
            w.basliklar = b.baslikDegisiklikleri;
            // Only parts lines and the pending header changes are written; labour lines are left
            // alone.
            w.iscilikler = false;
            w.adim = adim;
            IsEmriSatirlariYaz(db, ctx, kopya, w);
            tx.commit();
        });
    } catch (const std::exception& e) {
        // Rolled back: the window tells why.
        out.hata = KayitHataMetni(e);
        return out;
    }
    // On success the written header changes move into `isemri` and the pending list is emptied, so
    // the next save does not write them again.
    for (auto it = b.baslikDegisiklikleri.cbegin(); it != b.baslikDegisiklikleri.cend(); ++it)
        kopya.isemri.insert(it.key(), it.value());
    kopya.baslikDegisiklikleri.clear();
    // The saved lines become the new loaded state, edit mode ends and `b` takes the copy. After a
    // failure, `b` stays exactly as it was.
    kopya.parcalarYuklenen = kopya.parcalar;
    kopya.duzenleme = false;
    b = kopya;
    out.kaydedildi = true;
    return out;
}

QString SorunPaneliMetni(const SessionContext& ctx, const QString& sorun)
{
    // No problems give empty text; otherwise a closing line says whether stock went negative or
    // was short.
    if (sorun.isEmpty())
        return {};
    return sorun + QStringLiteral("\r\n\r\n")
           + (ctx.NegatifStok ? QStringLiteral("STOK MİKTARLARI NEGATİF(-) SEVİYEYE DÜŞTÜ !")
                              : QStringLiteral("STOK MİKTARLARI YETERLİ DEĞİL !"));
}

QString IsciAdi(const Db& db, const QString& kod)
{
    // A blank code or an unknown worker gives empty text.
    if (kod.trimmed().isEmpty())
        return {};
    Query q(db, QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :K"));
    q.bind(QStringLiteral("K"), kod.trimmed()).exec();
    return q.next() ? q.str(QStringLiteral("ISCI_ADI")).trimmed() : QString();
}

} // namespace tornaly::workshop
