#include "util/Utf8.h"
#include "services/ProgramHooks.h"
#include "db/NullIfEmpty.h"
#include "guard/MiktarKontrol.h"
#include "invoicing/workorder/IEFatura.h"

#include <QApplication>
#include "accounts/ledger/CariHrk.h"
#include "aftersales/calls/AramaPer.h"
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/SatirKontrol.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "invoicing/numbering/FatNo.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "services/KurBul.h"
#include "services/BelgeKilidi.h"
#include "services/MuhasebeEntegre.h"
#include "invoicing/print/IEFatExcel.h"
#include "sql/SqlHelpers.h"
#include "stock/ledger/DepoHrk.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tornaly::invoicing {

namespace {

using text::S;

double g_sonSatisNo = 0;

const QStringList& serfatKolonlari()
{
    static const QStringList k = {
        S("SATIS_NO"), S("FAT_NO"), S("FAT_TUR"), S("TURU"), S("IS_EMRI_NO"), S("IE_TIP"), S("IE_FAT_SIRA"),
        S("FYILI"), S("MUSTERI_KOD"), S("CARI_KOD"), S("CARI_AD"), S("VDAIRE"), S("VNO"), S("TARIH"), S("SAAT"),
        S("SEVK_TARIH"), S("SEVK_SAAT"), S("VADE_TRH"), S("ODE_KOD"), S("ODE_TIP"), S("ODEME_SEKLI"), S("PER_KOD"),
        S("BRUT_TUTAR"), S("INDIRIM"), S("TOPLAM_TUTAR"), S("KDV_TUTARI"), S("KDVTEV"), S("KDVTEV_TUT"),
        S("NET_TUTAR"), S("GARANTI_TUTAR"), S("IND_TUT_PAR"), S("IND_YUZ_PAR"), S("IND_TUT_ISCI"),
        S("IND_YUZ_ISCI"), S("BRUT_TUTAR_DVZ"), S("INDIRIM_DVZ"), S("TOPLAM_TUTAR_DVZ"), S("KDV_TUTARI_DVZ"),
        S("KDVTEV_TUT_DVZ"), S("IND_TUT_PAR_DVZ"), S("IND_YUZ_PAR_DVZ"), S("IND_TUT_ISCI_DVZ"),
        S("IND_YUZ_ISCI_DVZ"), S("NETTUT_DVZ"), S("DOVIZ_KODU"), S("TL_KURDEGER"), S("USD_KUR"), S("USD_TUTAR"),
        S("FIS_NO"), S("AKTARILDI"), S("ENT_KOD"), S("STATU"), S("EK1"), S("EF_STATU"), S("EF_POSTAKUTUSU"),
        S("EF_GUID"), S("GARANTI_BELGENO"), S("EXTRE_NO"), S("EXCEL_AKTAR")};
    return k;
}

const QStringList& serfatdtKolonlari()
{
    static const QStringList k = {S("SATIS_NO"), S("SIRA"), S("PARCA_ISCILIK"), S("PI_KOD"), S("PI_AD"),
                                  S("BIRIM_FIYAT"), S("MIKTAR"), S("KDV"), S("ISKONTO"), S("GER_TUT"),
                                  S("ISK_TUT"), S("GARANTI_TIP"), S("EXPER"), S("CLAIM_NO"), S("IENO"),
                                  S("REFSIRA"), S("FYT_DOVIZ"), S("DOVIZ_KODU"), S("TL_KURDEGER"), S("PER_KOD"),
                                  S("MALIYET_FYT_TL")};
    return k;
}

IEFatSatir satirOku(const Query& q)
{
    IEFatSatir s;
    s.SIRA = int(q.num(S("SIRA")));
    s.PARCA_ISCILIK = q.str(S("PARCA_ISCILIK"));
    s.PI_KOD = q.str(S("PI_KOD"));
    s.PI_AD = q.str(S("PI_AD"));
    s.BIRIM_FIYAT = q.num(S("BIRIM_FIYAT"));
    s.MIKTAR = q.num(S("MIKTAR"));
    s.KDV = q.num(S("KDV"));
    s.ISKONTO = q.num(S("ISKONTO"));
    s.GER_TUT = q.num(S("GER_TUT"));
    s.ISK_TUT = q.num(S("ISK_TUT"));
    s.GARANTI_TIP = q.str(S("GARANTI_TIP"));
    s.EXPER = q.str(S("EXPER"));
    s.CLAIM_NO = q.num(S("CLAIM_NO"));
    s.IENO = q.str(S("IENO"));
    s.REFSIRA = int(q.num(S("REFSIRA")));
    s.FYT_DOVIZ = q.num(S("FYT_DOVIZ"));
    s.DOVIZ_KODU = q.str(S("DOVIZ_KODU")).trimmed();
    s.TL_KURDEGER = q.num(S("TL_KURDEGER"));
    s.PER_KOD = q.str(S("PER_KOD"));
    s.MALIYET = {q.isNull(S("MALIYET_FYT_TL")) ? QVariant() : QVariant(q.num(S("MALIYET_FYT_TL"))), s.PI_KOD};
    return s;
}

QList<IEFatSatir> satirlariOku(const Db& db, double satisNo)
{
    QList<IEFatSatir> r;
    Query q(db, S("SELECT * FROM SERFATDT WHERE SATIS_NO = :S ORDER BY SIRA"));
    q.bind(S("S"), satisNo).exec();
    while (q.next())
        r << satirOku(q);
    return r;
}

double kurBul(const SessionContext& ctx, const Db& db, const QString& doviz, const QDate& tarih)
{
    if (YerelParaMi(ctx, doviz))
        return 1.0;
    return GetCurrencyRate(db, doviz, false, tarih.isValid() ? tarih : ServerToday(db));
}

bool parcaSatiri(const IEFatSatir& s)
{
    return s.PARCA_ISCILIK == QLatin1String("P");
}

bool parcaStokluSatir(const IEFatSatir& s)
{
    return s.PARCA_ISCILIK == QLatin1String("P") && s.GARANTI_TIP != QLatin1String("G") &&
           s.GARANTI_TIP != QLatin1String("I");
}

bool isaretliSatir(const IEFatSatir& s)
{
    return s.GARANTI_TIP != QLatin1String("G") && s.GARANTI_TIP != QLatin1String("I");
}

void adimBildir(const std::function<void(const QString&)>& adim, const char* ad)
{
    if (adim)
        adim(S(ad));
}

} // namespace

// ---- kinds -------------------------------------------------------------------

QString FatTurHarf(int index)
{
    switch (index) {
    case 0: return S("I");
    case 1: return S("E");
    case 2: return S("G");
    case 3: return S("D");
    default: return {};
    }
}

int FatTurIndex(const QString& harf)
{
    if (harf == QLatin1String("I") || harf.isEmpty())
        return 0;
    if (harf == QLatin1String("E"))
        return 1;
    if (harf == QLatin1String("G"))
        return 2;
    if (harf == QLatin1String("D"))
        return 3;
    return -1;
}

QString FatTurMetni(const QString& harf)
{
    switch (FatTurIndex(harf)) {
    case 0: return S("İŞ EMRİ");
    case 1: return S("EKSPERTİZ");
    case 2: return S("GARANTİ");
    case 3: return S("DİĞER");
    default: return {};
    }
}

double SonIEFatSatisNo()
{
    return g_sonSatisNo;
}

void SetSonIEFatSatisNo(double satisNo)
{
    g_sonSatisNo = satisNo;
}

// ---- the document ------------------------------------------------------------

double IEFatura::satisNo() const
{
    return baslik.value(S("SATIS_NO")).toDouble();
}

QString IEFatura::fatTur() const
{
    const QString t = baslik.value(S("FAT_TUR")).toString();
    return t.isEmpty() ? S("I") : t;
}

QString IEFatura::isEmriNo() const
{
    return baslik.value(S("IS_EMRI_NO")).toString();
}

QDate IEFatura::tarih() const
{
    return Query::toDate(baslik.value(S("TARIH")));
}

double IEFatura::hesapli(const QString& kolon) const
{
    const auto d = [&](const char* k) { return deger(S(k)).toDouble(); };
    if (kolon == QLatin1String("IND_TOP"))
        return d("IND_TUT_PAR") + d("IND_TUT_ISCI");
    if (kolon == QLatin1String("UCR_TUT"))
        return d("NET_TUTAR") - d("GARANTI_TUTAR");
    if (kolon == QLatin1String("TEVSIZ_TUTAR"))
        return d("NET_TUTAR") + d("KDVTEV_TUT");
    if (kolon == QLatin1String("TEVSIZ_TUTAR_DVZ"))
        return d("TL_KURDEGER") != 0 ? hesapli(S("TEVSIZ_TUTAR")) / d("TL_KURDEGER") : 0.0;
    return 0.0;
}

IEFatura IEFaturaOku(const Db& db, double satisNo)
{
    IEFatura f;
    Query q(db, S("SELECT * FROM SERFAT WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    if (!q.next())
        return f;
    const QSqlRecord r = q.record();
    for (const QString& k : serfatKolonlari()) {
        const int i = r.indexOf(k);
        if (i >= 0)
            f.baslik.insert(k, r.value(i));
    }
    // The version as read goes back with the save; the save never writes it from the copy.
    f.set(S("KAYIT_SURUM"), KayitSurumuOku(q.value(S("KAYIT_SURUM"))));
    q.finish();
    f.yeni = false;
    f.satirlar = satirlariOku(db, satisNo);
    IEFatToplamGirdisi g;
    g.KDVTEV = f.deger(S("KDVTEV")).toString();
    g.TL_KURDEGER = f.deger(S("TL_KURDEGER")).toDouble();
    f.toplamlar = IEFatToplamHesapla(f.satirlar, g);
    return f;
}

bool IEFaturaVar(const Db& db, double satisNo)
{
    Query q(db, S("SELECT 1 FROM SERFAT WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    return q.next();
}

double IsEmriFaturasi(const Db& db, const QString& isEmriNo, const QString& fatTur)
{
    Query q(db, S("SELECT SATIS_NO FROM SERFAT WHERE IS_EMRI_NO = :IE AND FAT_TUR = :T ORDER BY SATIS_NO"));
    q.bind(S("IE"), isEmriNo).bind(S("T"), fatTur).exec();
    return q.next() ? q.num(S("SATIS_NO")) : 0;
}

IEFatura YeniIEFatura(const SessionContext& ctx, const Db& db, const QString& fatTur)
{
    IEFatura f;
    f.yeni = true;
    const QDateTime simdi = ServerNow(db);
    f.set(S("SATIS_NO"), SatisNoAl(db));
    f.set(S("TARIH"), gun(simdi.date()));
    f.set(S("SAAT"), simdi);
    f.set(S("TURU"), S("F"));
    f.set(S("KDVTEV"), S("0"));
    f.set(S("FAT_TUR"), fatTur);
    f.set(S("PER_KOD"), ctx.AktifKullanici.per_kod);
    f.set(S("DOVIZ_KODU"), ctx.YerelPara);
    f.set(S("TL_KURDEGER"), 1.0);
    f.set(S("EF_STATU"), 0);
    if (fatTur == QLatin1String("G")) {
        f.set(S("IS_EMRI_NO"), S("GARANTI"));
        f.set(S("IE_TIP"), S("G"));
        if (!ctx.DistCKod.isEmpty())
            IEFatCariAta(ctx, db, f, ctx.DistCKod);
    }
    return f;
}

namespace {
// The due date from the invoice date and the account's days (`gunSayisi`,
// asked only when they are needed): always (`her`), or only when the due date
// is empty or before the invoice date.
void ieFatVadesiHesapla(IEFatura& f, const std::function<int()>& gunSayisi, bool her)
{
    const QDate tarih = f.tarih();
    if (!tarih.isValid())
        return;
    const QDate vade = Query::toDate(f.deger(S("VADE_TRH")));
    if (her || !vade.isValid() || tarih > vade)
        f.set(S("VADE_TRH"), gun(tarih.addDays(gunSayisi())));
}

// The currency follows the account; an account without one is billed
// locally. A foreign currency takes its rate of the invoice day. True when
// the invoice's currency or rate changed.
bool dovizKontrol(const SessionContext& ctx, const Db& db, IEFatura& f, const QString& cariDoviz)
{
    const QString doviz = cariDoviz.trimmed().isEmpty() ? ctx.YerelPara : cariDoviz.trimmed();
    if (f.deger(S("DOVIZ_KODU")).toString().trimmed() == doviz && f.deger(S("TL_KURDEGER")).toDouble() > 0)
        return false;
    f.set(S("DOVIZ_KODU"), doviz);
    const double kur = YerelParaMi(ctx, doviz) ? 1.0 : kurBul(ctx, db, doviz, f.tarih());
    f.set(S("TL_KURDEGER"), kur > 0 ? kur : 0.0);
    return true;
}
} // namespace

bool IEFatDovizKontrol(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    const CariBilgi c = cariOku(db, f.deger(S("CARI_KOD")).toString());
    return c.var && dovizKontrol(ctx, db, f, c.DOVIZ);
}

void IEFatCariAta(const SessionContext& ctx, const Db& db, IEFatura& f, const QString& cariKod, bool vadeGunuyle)
{
    f.set(S("CARI_KOD"), cariKod);
    const CariBilgi c = cariOku(db, cariKod);
    if (!c.var) {
        f.set(S("IND_YUZ_PAR"), 0.0);
        f.set(S("IND_YUZ_ISCI"), 0.0);
        f.set(S("INDIRIM"), 0.0);
        return;
    }
    dovizKontrol(ctx, db, f, c.DOVIZ);
    f.set(S("IND_YUZ_PAR"), c.IND_YUZ_PAR);
    f.set(S("IND_YUZ_ISCI"), c.IND_YUZ_ISCI);
    f.set(S("CARI_AD"), c.FIRMA_ADI.left(40));
    f.set(S("VDAIRE"), c.VD);
    f.set(S("VNO"), c.VN);
    if (c.EF_MUKELLEF == 1) {
        if (f.deger(S("EF_STATU")).toInt() < 1)
            f.set(S("EF_STATU"), 1);
        const QStringList kutular = CariPostaKutulari(db, cariKod);
        f.set(S("EF_POSTAKUTUSU"), kutular.size() == 1 ? kutular.first() : QString());
    } else if (f.deger(S("EF_STATU")).toInt() == 1) {
        f.set(S("EF_STATU"), 0);
    }
    ieFatVadesiHesapla(f, [&] { return c.VADEGUN; }, vadeGunuyle); // the card just read
}

void IEFatVadeHesapla(const Db& db, IEFatura& f)
{
    // The account's payment days date an invoice (kind "F") only; every kind
    // keeps a due date not before the invoice date.
    if (f.deger(S("TURU")).toString() == QLatin1String("F"))
        ieFatVadesiHesapla(f, [&] { return cariOku(db, f.deger(S("CARI_KOD")).toString()).VADEGUN; }, false);
    const QDate tarih = f.tarih();
    const QDate vade = Query::toDate(f.deger(S("VADE_TRH")));
    if (tarih.isValid() && (!vade.isValid() || tarih > vade))
        f.set(S("VADE_TRH"), gun(tarih));
}

// ---- lines from the work order -------------------------------------------------

IsEmriKampanyasi IsEmriKampanyasiOku(const Db& db, double kampieNo)
{
    IsEmriKampanyasi k;
    if (kampieNo <= 0 || !db.dialect().tableExists(db, S("KAMPIE")))
        return k;
    Query q(db, S("SELECT ADI, ISK_YP, ISK_ISC FROM KAMPIE WHERE SNO = :SNO"));
    q.bind(S("SNO"), kampieNo).exec();
    if (!q.next())
        return k;
    k.ADI = q.str(S("ADI"));
    k.ISK_YP = q.num(S("ISK_YP"));
    k.ISK_ISC = q.num(S("ISK_ISC"));
    return k;
}

namespace {

// The work order an invoice is made from, and which of its lines are open.
struct IsEmriKaynagi {
    QString no;
    QString tur;
    QString ieTip;
    QString cariKod;
    int fyili = 0;
    double kampieNo = 0;
    QString acikSatirlar; // WHERE clause of the lines still open for this kind of invoice
};

struct Parca {
    IEFatSatir s;
    double istenen = 0;
};

IsEmriKaynagi isEmriKaynagiOku(const Db& db, const QString& isEmriNo, const QString& tur, int fyili)
{
    Query ie(db, S("SELECT IE_TIP, CARI_KOD, KAPANDI, FYILI, KAMPIE_NO FROM ISEMRI WHERE IS_EMRI_NO = :N"));
    ie.bind(S("N"), isEmriNo).exec();
    if (!ie.next())
        throw IslemReddi(S("İş emri bulunamadı!"));
    IsEmriKaynagi k;
    k.no = isEmriNo;
    k.tur = tur;
    k.ieTip = ie.str(S("IE_TIP"));
    k.cariKod = ie.str(S("CARI_KOD"));
    k.fyili = fyili == 0 ? int(ie.num(S("FYILI"))) : fyili;
    k.kampieNo = ie.num(S("KAMPIE_NO"));
    ie.finish();
    return k;
}

// The lines still open for invoicing; warranty, goodwill and service
// lines stay selectable after an invoice.
QString acikSatirKosulu(const QString& tur)
{
    QString kosul;
    if (tur == QLatin1String("I"))
        kosul = S(" AND (EXP IS NULL OR EXP <> 'E') AND (GARANTI_TIPI IS NULL OR GARANTI_TIPI <> 'D')");
    else if (tur == QLatin1String("D"))
        kosul = S(" AND GARANTI_TIPI = 'D'");
    else
        kosul = S(" AND EXP = 'E'");
    // Lines written before the fiscal year was kept on them (empty FYILI) are offered too.
    const QString acik =
        S(" WHERE   (ISEMRI_NO =:no and (FYILI=:FYili OR FYILI IS NULL)) AND (FATURANO IS NULL OR GARANTI_TIPI IN ('G','I','S'))");
    return acik + kosul;
}

// The fields a part line and a labour line both take from their work-order line.
void kaynakAlanlari(const Query& q, const IsEmriKaynagi& ie, IEFatSatir& s)
{
    s.GARANTI_TIP = ie.tur == QLatin1String("D") ? S("M") : q.str(S("GARANTI_TIPI"));
    if (s.GARANTI_TIP.isEmpty())
        s.GARANTI_TIP = S("M");
    s.EXPER = q.str(S("EXP"));
    s.REFSIRA = int(q.num(S("SIRANO")));
    s.IENO = ie.no;
}

void kaynakDovizi(const SessionContext& ctx, const Query& q, IEFatSatir& s)
{
    const QString dvz = q.str(S("DOVIZ_KODU")).trimmed();
    if (!dvz.isEmpty() && !YerelParaMi(ctx, dvz)) {
        s.FYT_DOVIZ = q.num(S("FYT_DOVIZ"));
        s.DOVIZ_KODU = dvz;
    }
}

QList<Parca> parcalariOku(const SessionContext& ctx, const Db& db, const IsEmriKaynagi& ie)
{
    QList<Parca> parcalar;
    Query q(db, S("SELECT SIRANO, YEDEK_P_ADI, STOK_KOD_NO, STOK_MIKTAR, VERILEN_MIKTAR, STOK_FIYATI, KDV, "
                  "GARANTI_TIPI, EXP, ISK_ORAN, FYT_DOVIZ, DOVIZ_KODU, PER_KOD FROM ISEAYRIN") +
                ie.acikSatirlar + S(" ORDER BY SIRANO"));
    q.bind(S("no"), ie.no).bind(S("FYili"), ie.fyili).exec();
    while (q.next()) {
        Parca p;
        p.istenen = q.num(S("STOK_MIKTAR"));
        IEFatSatir& s = p.s;
        s.PARCA_ISCILIK = S("P");
        s.PI_KOD = q.str(S("STOK_KOD_NO"));
        s.PI_AD = q.str(S("YEDEK_P_ADI")).left(45);
        s.ISKONTO = q.num(S("ISK_ORAN"));
        s.BIRIM_FIYAT = q.num(S("STOK_FIYATI"));
        s.MIKTAR = q.num(S("VERILEN_MIKTAR"));
        s.KDV = q.num(S("KDV"));
        kaynakAlanlari(q, ie, s);
        s.PER_KOD = q.str(S("PER_KOD"));
        kaynakDovizi(ctx, q, s);
        parcalar << p;
    }
    return parcalar;
}

// Parts given out short of what was asked: a clerk is refused, a supervisor or
// an administrator is asked. False when the question is declined.
bool bekleyenParcaOnayi(const SessionContext& ctx, const QList<Parca>& parcalar)
{
    bool bekleyen = false;
    for (const Parca& p : parcalar)
        bekleyen = bekleyen || p.s.MIKTAR < p.istenen;
    if (bekleyen) {
        const QString tip = ctx.AktifKullanici.u_type;
        if (tip == QLatin1String("K"))
            throw IslemReddi(S("Bekleyen Parça var Bu Faturayı düzenleyebilmek için Süpervizör Yetkiniz Olmalı!"));
        if ((tip == QLatin1String("S") || tip == QLatin1String("A")) &&
            !AskYesNo(S("Bekleyen Parça var Devam etmek istiyor musunuz?"), MsgNo))
            return false;
    }
    return true;
}

void basligiIsEmrindenDoldur(const SessionContext& ctx, const Db& db, IEFatura& f, const IsEmriKaynagi& ie)
{
    f.satirlar.clear();
    f.set(S("IE_FAT_SIRA"), 1);
    f.set(S("IS_EMRI_NO"), ie.no);
    f.set(S("FYILI"), ie.fyili);
    f.set(S("IE_TIP"), ie.ieTip);
    f.set(S("MUSTERI_KOD"), ie.cariKod);
    IEFatCariAta(ctx, db, f, ie.cariKod);
    if (f.deger(S("EF_STATU")).toInt() < 1) {
        f.onerilenFatNo = FatNoOku(db).numara();
        f.set(S("FAT_NO"), f.onerilenFatNo);
    }
}

using KurBulucu = std::function<double(const QString&)>;

// Adds the parts given out, numbered from 1; returns the last number used.
int parcaSatirlariniEkle(const SessionContext& ctx, IEFatura& f, QList<Parca>& parcalar,
                         const IsEmriKampanyasi& kampanya, const KurBulucu& kur)
{
    int sira = 0;
    for (Parca& p : parcalar) {
        if (!(p.s.MIKTAR > 0))
            continue;
        p.s.SIRA = ++sira;
        if (kampanya.uygulanir())
            p.s.ISKONTO = kampanya.ISK_YP;
        SatirHazirla(p.s, ctx.YerelPara, kur);
        f.satirlar << p.s;
    }
    return sira;
}

// Adds the open labour lines numbered after `sira`; returns how many there were.
int iscilikSatirlariniEkle(const SessionContext& ctx, const Db& db, IEFatura& f, const IsEmriKaynagi& ie,
                           const IsEmriKampanyasi& kampanya, const KurBulucu& kur, int sira)
{
    Query q(db, S("SELECT SIRANO, ARIZA_KODU, ARIZA_ADI, ARIZA_GRUP, SURE, QTY, ISCILIK_B_FIYATI, KDV, "
                  "GARANTI_TIPI, EXP, ISK_ORAN, FYT_DOVIZ, DOVIZ_KODU FROM ISCILIK") +
                ie.acikSatirlar + S(" ORDER BY SIRANO"));
    q.bind(S("no"), ie.no).bind(S("FYili"), ie.fyili).exec();
    int iscilikSayisi = 0;
    while (q.next()) {
        ++iscilikSayisi;
        IEFatSatir s;
        s.SIRA = ++sira;
        s.PARCA_ISCILIK = q.str(S("ARIZA_GRUP")).trimmed() == QLatin1String("A") ? S("A") : S("I");
        s.PI_KOD = q.str(S("ARIZA_KODU"));
        s.ISKONTO = kampanya.uygulanir() ? kampanya.ISK_ISC : q.num(S("ISK_ORAN"));
        s.PI_AD = q.str(S("ARIZA_ADI")).left(45);
        s.BIRIM_FIYAT = q.num(S("ISCILIK_B_FIYATI"));
        const double adet = q.isNull(S("QTY")) ? 1.0 : q.num(S("QTY"));
        s.MIKTAR = adet * q.num(S("SURE"));
        s.KDV = q.num(S("KDV"));
        kaynakAlanlari(q, ie, s);
        kaynakDovizi(ctx, q, s);
        SatirHazirla(s, ctx.YerelPara, kur);
        f.satirlar << s;
    }
    q.finish();
    return iscilikSayisi;
}

} // namespace

namespace {
std::function<void()>& bakiyeBipi()
{
    static std::function<void()>& bip = NewProgramHook<std::function<void()>>();
    return bip;
}
} // namespace

bool IsEmriFaturaOlustur(const SessionContext& ctx, const Db& db, IEFatura& f, const QString& isEmriNo, int fyili)
{
    if (ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz vardır!"), MsgIcon::Warning);
    const QString tur = f.fatTur();
    if (tur == QLatin1String("G") || isEmriNo.isEmpty())
        return false;

    IsEmriKaynagi ie = isEmriKaynagiOku(db, isEmriNo, tur, fyili);

    if (IsEmriFaturasi(db, isEmriNo, tur) > 0 &&
        !AskYesNo(S("[") + isEmriNo + S("] Bu İşEmrine Fatura Kesilmiş!!! Devam etmek istiyormusunuz?"), MsgNo))
        return false;

    ie.acikSatirlar = acikSatirKosulu(tur);
    QList<Parca> parcalar = parcalariOku(ctx, db, ie);
    if (parcalar.isEmpty())
        ShowInfo(S("Faturalanacak Parça Yok"));
    if (!bekleyenParcaOnayi(ctx, parcalar))
        return false;

    basligiIsEmrindenDoldur(ctx, db, f, ie);
    const IsEmriKampanyasi kampanya = IsEmriKampanyasiOku(db, ie.kampieNo);
    if (kampanya.uygulanir())
        ShowInfo(S("Bu işemri ") + kampanya.ADI + S(" na dahildir. İşçilikte %") + FormatMoney(kampanya.ISK_ISC, S("0.##")) +
                 S(", Parçada %") + FormatMoney(kampanya.ISK_YP, S("0.##")) + S(" isk. uygulanacaktır."));

    const KurBulucu kur = [&](const QString& d) { return kurBul(ctx, db, d, f.tarih()); };
    const int sira = parcaSatirlariniEkle(ctx, f, parcalar, kampanya, kur);
    if (iscilikSatirlariniEkle(ctx, db, f, ie, kampanya, kur, sira) == 0)
        ShowInfo(S("Faturalanacak İşçilik Yok"));

    IEFatToplamGuncelle(ctx, db, f);

    const accounts::CariBakiye b = accounts::CariBakiyeOku(db, ie.cariKod);
    if (b.borc > b.alacak) {
        if (bakiyeBipi())
            bakiyeBipi()();
        else
            QApplication::beep();
        ShowInfo(S("Müşterinin Önceki Bakiyesini Kontrol Ediniz!"));
    }
    return true;
}

void SetIEFatBakiyeBipi(std::function<void()> bip)
{
    bakiyeBipi() = std::move(bip);
}

void IEFatToplamGuncelle(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    const double kur = f.deger(S("TL_KURDEGER")).toDouble();
    if (ctx.AktifKullanici.iefatura != QLatin1String("K"))
        DovizFiyatDoldur(f.satirlar, f.deger(S("DOVIZ_KODU")).toString(), ctx.YerelPara, kur);
    IEFatToplamGirdisi g;
    g.KDVTEV = f.deger(S("KDVTEV")).toString();
    g.FatYuvarTip = ctx.FatYuvarTip;
    g.TL_KURDEGER = kur;
    Query p(db, S("SELECT GARANTI_BEDELSIZ FROM PARAMET"));
    p.exec();
    g.garantiBedelsiz = p.next() && p.str(S("GARANTI_BEDELSIZ")) == QLatin1String("E");
    p.finish();
    f.toplamlar = IEFatToplamHesapla(f.satirlar, g, f.toplamlar);
    const IEFatToplamlar& t = f.toplamlar;
    const std::pair<const char*, double> degerler[] = {
        {"BRUT_TUTAR", t.BRUT_TUTAR}, {"GARANTI_TUTAR", t.GARANTI_TUTAR}, {"INDIRIM", t.INDIRIM},
        {"TOPLAM_TUTAR", t.TOPLAM_TUTAR}, {"KDV_TUTARI", t.KDV_TUTARI}, {"IND_TUT_PAR", t.IND_TUT_PAR},
        {"IND_YUZ_PAR", t.IND_YUZ_PAR}, {"IND_TUT_ISCI", t.IND_TUT_ISCI}, {"IND_YUZ_ISCI", t.IND_YUZ_ISCI},
        {"KDVTEV_TUT", t.KDVTEV_TUT}, {"NET_TUTAR", t.NET_TUTAR}, {"BRUT_TUTAR_DVZ", t.BRUT_TUTAR_DVZ},
        {"INDIRIM_DVZ", t.INDIRIM_DVZ}, {"TOPLAM_TUTAR_DVZ", t.TOPLAM_TUTAR_DVZ},
        {"KDV_TUTARI_DVZ", t.KDV_TUTARI_DVZ}, {"IND_TUT_PAR_DVZ", t.IND_TUT_PAR_DVZ},
        {"IND_YUZ_PAR_DVZ", t.IND_YUZ_PAR_DVZ}, {"IND_TUT_ISCI_DVZ", t.IND_TUT_ISCI_DVZ},
        {"IND_YUZ_ISCI_DVZ", t.IND_YUZ_ISCI_DVZ}, {"KDVTEV_TUT_DVZ", t.KDVTEV_TUT_DVZ},
        {"NETTUT_DVZ", t.NETTUT_DVZ}};
    for (const auto& [ad, deger] : degerler)
        f.set(S(ad), deger);
}

// ---- saving ----------------------------------------------------------------------

namespace {

void kontroller(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    const QDate tarih = f.tarih();
    const QString tur = f.fatTur();
    if (tur == QLatin1String("I") && ctx.DonemBasTarih.isValid() && ctx.DonemBitTarih.isValid() &&
        (!tarih.isValid() || tarih < ctx.DonemBasTarih || tarih > ctx.DonemBitTarih)) {
        throw IslemReddi(S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), MsgIcon::Warning);
    }
    const int ef = f.deger(S("EF_STATU")).toInt();
    if (ef > 0 && f.deger(S("EF_POSTAKUTUSU")).toString().trimmed().isEmpty()) 
        throw IslemReddi(S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"), MsgIcon::Warning);
    const QString fatNo = f.deger(S("FAT_NO")).toString().trimmed();
    if (ef < 1 && fatNo.isEmpty()) 
        throw IslemReddi(S("Fatura No Yazılmadan Kayıt Saklanamaz."), MsgIcon::Warning);
    if (f.deger(S("CARI_KOD")).toString().trimmed().isEmpty()) 
        throw IslemReddi(S("Cari Kodu Verilmeden Satış Saklanmaz."), MsgIcon::Warning);
    if (!tarih.isValid()) 
        throw IslemReddi(S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), MsgIcon::Warning);
    if (IsDateLocked(ctx, false, tarih))
        throw IslemReddi(S("İlgili tarih için işlem yapılamaz!"), MsgIcon::Warning);
    if (const QString kilit = FaturaKilitMesaji(ctx, db, tarih); !kilit.isEmpty())
        throw IslemReddi(kilit);
    IEFatVadeHesapla(db, f);
    // A saved invoice is due the account's payment days after its date,
    // whatever due date it had: one dated afresh is due afresh.
    if (f.deger(S("TURU")).toString() == QLatin1String("F")) {
        const int vadeGun = cariOku(db, f.deger(S("CARI_KOD")).toString()).VADEGUN;
        if (vadeGun >= 1)
            f.set(S("VADE_TRH"), gun(tarih.addDays(vadeGun)));
    }

    IEFatToplamGuncelle(ctx, db, f);
    if (f.toplamlar.nulltoplam) 
        throw IslemReddi(S("Birim Fiyat yada Miktar sıfır olamaz !"));
    // Nothing below zero is billed, and an invoice with nothing left to bill
    // is no invoice: it would be a 0.00 invoice that uses up its number.
    bool satirVar = false;
    for (const IEFatSatir& s : f.satirlar) {
        if (MetinSatiri(s))
            continue;
        MiktarKontrol(s.MIKTAR, s.SIRA, s.PI_KOD);
        satirVar = true;
    }
    if (!satirVar)
        throw IslemReddi(SatirsizFaturaMetni(), MsgIcon::Warning);
    // A foreign amount is never booked at a made-up rate.
    const QString doviz = f.deger(S("DOVIZ_KODU")).toString();
    if (!YerelParaMi(ctx, doviz) && !(f.deger(S("TL_KURDEGER")).toDouble() > 0)) 
        throw IslemReddi(KurYokMesaji(doviz, tarih));
    for (const IEFatSatir& s : f.satirlar)
        if (!s.DOVIZ_KODU.isEmpty() && !YerelParaMi(ctx, s.DOVIZ_KODU) && !(s.TL_KURDEGER > 0) && !MetinSatiri(s)) 
        throw IslemReddi(KurYokMesaji(s.DOVIZ_KODU, tarih));

    // A number left as proposed is settled under the series lock at save time
    // (another workstation may have taken it meanwhile); only a typed one is
    // refused here.
    const bool oneriyleAyni = f.yeni && !f.onerilenFatNo.isEmpty() && fatNo == f.onerilenFatNo;
    if (!fatNo.isEmpty() && !oneriyleAyni) {
        const FatNoKullanim k = FatNoKullanimi(db, fatNo, f.satisNo());
        if (k.kullanildi) 
        throw IslemReddi(FatNoKullanimMesaji(k));
    }
}

// Under the series lock: a number the user left as proposed that another
// workstation took meanwhile becomes the series' next free number; a number
// typed by the user that is taken refuses the save. The series moves on only
// when its own number is used. The lock, what `kilitAltinda` sends and the
// number's use are one round trip; gives the server's clock as read with them.
QDateTime faturaNumarasi(const Db& db, IEFatura& f, const std::function<void()>& kilitAltinda)
{
    const bool efatura = f.deger(S("EF_STATU")).toInt() >= 1;
    QString fatNo = efatura ? QString() : f.deger(S("FAT_NO")).toString().trimmed();
    FatNoKullanim ilk;
    const FatNoSeri seri = FatNoKilitleVeDene(db, fatNo, f.satisNo(), ilk, kilitAltinda);
    const QDateTime simdi = seri.simdi.isValid() ? seri.simdi : ServerNow(db);
    if (efatura)
        return simdi;
    const bool oneriyleAyni = f.yeni && !f.onerilenFatNo.isEmpty() && fatNo == f.onerilenFatNo;
    const QString yazilan = fatNo;
    const FatNoKullanim k = FatNoYerlestir(db, seri, fatNo, f.satisNo(), f.yeni, oneriyleAyni, ilk);
    if (k.kullanildi)
        throw IslemReddi(FatNoKullanimMesaji(k));
    if (fatNo != yazilan)
        f.set(S("FAT_NO"), fatNo);
    return simdi;
}

void aramaTarihleri(const Db& db, const IEFatura& f)
{
    if (!db.dialect().tableExists(db, S("ARAMAPER")))
        return;
    aftersales::ServisAramalariYaz(db, {f.isEmriNo(), f.tarih(), f.deger(S("CARI_KOD")).toString(), f.satisNo()});
}

void claimIsaretle(const Db& db, const QList<IEFatSatir>& satirlar, const QString& deger)
{
    if (!db.dialect().tableExists(db, S("CLAIMM")))
        return;
    QSet<double> claimler;
    for (const IEFatSatir& s : satirlar)
        if (s.CLAIM_NO > 0)
            claimler.insert(s.CLAIM_NO);
    for (double c : claimler)
        db.exec(S("UPDATE CLAIMM SET CL_FATURA = :D WHERE CL_CLAIMNO = :C"), {{S("D"), deger}, {S("C"), c}});
}

// Clears the invoice's marks on the work orders its lines name.
void faturaIsaretleriniKaldir(const Db& db, double satisNo, const QSet<QString>& isEmirleri)
{
    for (const QString& ie : isEmirleri) {
        const QVariantMap b{{S("IE"), ie}, {S("S"), satisNo}};
        db.execLater(S("UPDATE ISEAYRIN SET FATURANO = NULL WHERE ISEMRI_NO = :IE AND FATURANO = :S"), b);
        db.execLater(S("UPDATE ISCILIK SET FATURANO = NULL WHERE ISEMRI_NO = :IE AND FATURANO = :S"), b);
    }
}

// Locks the work orders the invoice bills, so that two invoices of one work
// order are saved one after the other.
// SQLite's write transaction holds the whole database already; on
// PostgreSQL the row locks are sent without waiting for their answer, and
// the statements after them run once the locks are held.
void isEmirleriniKilitle(const Db& db, const QSet<QString>& isEmirleri)
{
    const QString kilit = db.dialect().rowLockSuffix();
    if (kilit.isEmpty())
        return;
    QStringList sirali(isEmirleri.cbegin(), isEmirleri.cend());
    sirali.sort(); // one order on every workstation: two saves wait, never deadlock
    for (const QString& ie : sirali)
        db.execLater(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :IE") + kilit, {{S("IE"), ie}});
}

QString baskaFaturaMesaji()
{
    return S("Bu iş emrinin satırları başka bir faturada faturalanmış. Faturayı iş emrinden yeniden oluşturunuz.");
}

// A work-order line is marked only while no other invoice holds it (service
// lines stay open to further invoices); when the mark does not take, another
// workstation billed the line first and the whole save is refused. The lines
// of one work order and kind are marked by one statement that answers with
// the lines it marked.
void faturaIsaretle(const Db& db, const IEFatura& f)
{
    const QVariant fyili = f.deger(S("FYILI"));
    const QString fy = fyili.isNull() || fyili.toInt() == 0 ? QString() : S(" AND FYILI = :FY");
    const QString bos = S(" AND (FATURANO IS NULL OR GARANTI_TIPI = 'S')");
    const auto tablo = [](const IEFatSatir& s) {
        return s.PARCA_ISCILIK == QLatin1String("P") ? S("ISEAYRIN") : S("ISCILIK");
    };
    // (table, work order) -> its lines, each once in the order given
    std::map<std::pair<QString, QString>, QList<int>> gruplar;
    QList<const IEFatSatir*> tekrarlar;
    for (const IEFatSatir& s : f.satirlar) {
        if (!isaretliSatir(s) || s.IENO.isEmpty() || s.REFSIRA == 0)
            continue;
        QList<int>& sira = gruplar[{tablo(s), s.IENO}];
        if (sira.contains(s.REFSIRA))
            tekrarlar << &s;
        else
            sira << s.REFSIRA;
    }
    // With the fiscal year the lines' key is whole: each named line is one
    // row, so the count of rows marked tells whether every line took its
    // mark, and the counts of every group are read in one round trip.
    std::vector<std::pair<LaterCount, qsizetype>> sayilar;
    for (const auto& [anahtar, siralar] : gruplar) {
        QStringList yerler;
        QVariantMap b{{S("S"), f.satisNo()}, {S("IE"), anahtar.second}};
        for (int i = 0; i < siralar.size(); ++i) {
            yerler << S(":R%1").arg(i);
            b.insert(S("R%1").arg(i), siralar.at(i));
        }
        if (!fy.isEmpty())
            b.insert(S("FY"), fyili.toInt());
        const QString sql = S("UPDATE %1 SET FATURANO = :S WHERE ISEMRI_NO = :IE AND SIRANO IN (%2)")
                                .arg(anahtar.first, yerler.join(QLatin1Char(','))) +
                            fy + bos;
        if (!fy.isEmpty()) {
            Query q(db, sql);
            sayilar.emplace_back(q.bindAll(b).execLaterCounted(), siralar.size());
            continue;
        }
        Query q(db, sql + S(" RETURNING SIRANO"));
        q.bindAll(b).exec();
        QList<int> isaretlenen;
        while (q.next())
            isaretlenen << int(q.integer(S("SIRANO")));
        std::sort(isaretlenen.begin(), isaretlenen.end());
        QList<int> beklenen = siralar;
        std::sort(beklenen.begin(), beklenen.end());
        if (isaretlenen != beklenen)
            throw IslemReddi(baskaFaturaMesaji());
    }
    for (const auto& [sayi, beklenen] : sayilar)
        if (sayi.value() != beklenen)
            throw IslemReddi(baskaFaturaMesaji());
    // A line named twice is marked once more, as one statement per line did.
    for (const IEFatSatir* s : tekrarlar) {
        Query q(db, S("UPDATE %1 SET FATURANO = :S WHERE ISEMRI_NO = :IE AND SIRANO = :R").arg(tablo(*s)) + fy + bos);
        q.bind(S("S"), f.satisNo()).bind(S("IE"), s->IENO).bind(S("R"), s->REFSIRA);
        if (!fy.isEmpty())
            q.bind(S("FY"), fyili.toInt());
        if (q.exec().rowsAffected() != 1)
            throw IslemReddi(baskaFaturaMesaji());
    }
}

void cariHareket(const SessionContext& ctx, const Db& db, const IEFatura& f)
{
    const QString tur = f.fatTur();
    const QString fatNo = f.deger(S("FAT_NO")).toString();
    const QString odeme = f.deger(S("ODEME_SEKLI")).toString();
    QString metin;
    if (tur == QLatin1String("E"))
        metin = fatNo + S(" No.lu Ekspertiz Fat.") + S(" ") + odeme;
    else if (tur == QLatin1String("G"))
        metin = fatNo + S(" No.lu Garanti Fat.");
    else
        metin = fatNo + S(" No.lu Servis Fat.") + S(" ") + odeme;
    const QString turu = f.deger(S("TURU")).toString();
    if (turu == S("İ") || turu == QLatin1String("L")) {
        accounts::CariHrkSil(db, QLatin1Char('S'), f.satisNo());
        return;
    }
    accounts::CariHrkYazDegerleri d;
    d.CARI_KOD = f.deger(S("CARI_KOD")).toString();
    d.CRHRK_TUR = QLatin1Char('S');
    d.REF_NO = f.satisNo();
    d.TARIH = f.tarih();
    d.VADE_TRH = f.deger(S("VADE_TRH"));
    d.BORC = f.deger(S("NET_TUTAR"));
    d.BORC_DVZ = f.deger(S("NETTUT_DVZ"));
    d.DOVIZ_KODU = f.deger(S("DOVIZ_KODU")).toString();
    d.PARA_BAZ = S("D");
    d.ACIKLAMA = metin.trimmed().left(60);
    d.TL_KURDEGER = f.deger(S("TL_KURDEGER"));
    d.BELGE_NO = NullIfBlankAsTyped(fatNo);
    d.ALT_TIP = tur;
    d.numaraSunucuda = true; // nobody here reads the row's number
    d.eskilerSilindi = f.yeni; // a new invoice has no row to replace
    accounts::CariHrkYaz(ctx, db, d);
}

// Marks other operations own: the voucher (posting), the e-invoice exchange's
// identifier, the Excel copy and the claim statement. A save never writes
// them from its copy; a new invoice starts them empty. The transfer mark is
// the exception: every save clears it, so the outside transfer takes the
// invoice again.
bool baskasininKolonu(const QString& k)
{
    static const QSet<QString> k_ = {S("FIS_NO"), S("AKTARILDI"), S("EF_GUID"), S("EXCEL_AKTAR"), S("EXTRE_NO"),
                                     S("USD_KUR"), S("USD_TUTAR")};
    return k_.contains(k);
}

// The stored invoice, locked for the rest of the transaction: its marks
// decide whether the copy on screen may still be saved.
void kayitliFaturaKilitle(const Db& db, IEFatura& f)
{
    BelgeKilidiIstegi istek;
    istek.yer = {S("SERFAT"), S("SATIS_NO = :S"), {{S("S"), f.satisNo()}}};
    istek.okunanSurum = KayitSurumuOku(f.deger(S("KAYIT_SURUM")));
    istek.belgeTuru = QLatin1Char('I');
    istek.belgeNo = f.satisNo();
    istek.kendiFisiMesaji = S("Muhasebeleşmiş kayıt değiştirilemez!");
    istek.kolonlar = {S("AKTARILDI"), S("EF_STATU"), S("EF_GUID"), S("EXCEL_AKTAR")};
    const BelgeKilidi k = BelgeKilitle(db, istek);
    // "Beklemede" and "Onaylandı" lock the invoice; a rejected or cancelled
    // one is corrected and saved again.
    const int ef = k.deger(S("EF_STATU")).toInt();
    if (ef == 3 || ef == 4)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
    // The form moves the e-invoice state only between none and 1; a later
    // state set meanwhile by the exchange stays.
    if (ef >= 2)
        f.set(S("EF_STATU"), k.deger(S("EF_STATU")));
    for (const char* c : {"FIS_NO", "AKTARILDI", "EF_GUID", "EXCEL_AKTAR"})
        f.set(S(c), k.deger(S(c)));
    f.set(S("KAYIT_SURUM"), k.surum);
}

void basligiYaz(const Db& db, IEFatura& f)
{
    f.set(S("SEVK_TARIH"), f.deger(S("TARIH")));
    f.set(S("SEVK_SAAT"), f.deger(S("SAAT")));
    if (f.deger(S("FAT_NO")).toString().trimmed().isEmpty())
        f.set(S("FAT_NO"), QVariant());
    if (f.yeni) {
        for (const QString& k : serfatKolonlari())
            if (baskasininKolonu(k))
                f.set(k, QVariant());
    }
    f.set(S("AKTARILDI"), false);
    QStringList kolonlar;
    for (const QString& k : serfatKolonlari())
        if (!baskasininKolonu(k) || k == QLatin1String("AKTARILDI"))
            kolonlar << k;
    // The stored row is locked by now (kayitliFaturaKilitle): the update
    // meets it, and its answer comes with the save's next wait. The values
    // are bound in the statement's order, straight from the document.
    QStringList atanan = kolonlar;
    if (!f.yeni)
        atanan.removeAll(S("SATIS_NO"));
    Query q(db, f.yeni ? InsertSql(S("SERFAT"), kolonlar)
                       : S("UPDATE SERFAT SET ") + AssignSql(atanan) + S(" WHERE SATIS_NO = :SATIS_NO"));
    for (const QString& k : kolonlar)
        q.bind(k, f.deger(k));
    q.execLater();
}

void satirlariYaz(const Db& db, const IEFatura& f)
{
    if (!f.yeni)
        db.execLater(S("DELETE FROM SERFATDT WHERE SATIS_NO = :S"), {{S("S"), f.satisNo()}});
    BatchInsert ins(db, S("SERFATDT"), serfatdtKolonlari());
    for (const IEFatSatir& s : f.satirlar) {
        ins.value(f.satisNo()).value(s.SIRA).value(s.PARCA_ISCILIK).value(NullIfBlankAsTyped(s.PI_KOD));
        ins.value(NullIfBlankAsTyped(s.PI_AD)).value(s.BIRIM_FIYAT).value(s.MIKTAR).value(s.KDV).value(s.ISKONTO);
        ins.value(s.GER_TUT).value(s.ISK_TUT).value(NullIfBlankAsTyped(s.GARANTI_TIP)).value(NullIfBlankAsTyped(s.EXPER));
        ins.value(NullIfZero(s.CLAIM_NO)).value(NullIfBlankAsTyped(s.IENO)).value(s.REFSIRA == 0 ? QVariant() : QVariant(s.REFSIRA));
        ins.value(NullIfZero(s.FYT_DOVIZ)).value(NullIfBlankAsTyped(s.DOVIZ_KODU)).value(NullIfZero(s.TL_KURDEGER));
        ins.value(NullIfBlankAsTyped(s.PER_KOD)).value(s.MALIYET.fiyat);
        ins.endRow();
    }
    ins.flush();
}

// The part numbers of the lines' codes, asked in one statement sent ahead:
// its rows come with the save's next wait. None when no line names a part.
std::unique_ptr<Query> stokNumaralariSor(const Db& db, const QList<IEFatSatir>& satirlar)
{
    QStringList kodlar;
    for (const IEFatSatir& s : satirlar)
        if (parcaStokluSatir(s) && !s.PI_KOD.isEmpty() && !kodlar.contains(s.PI_KOD))
            kodlar << s.PI_KOD;
    if (kodlar.isEmpty())
        return {};
    QStringList yerler;
    QVariantMap b;
    for (int i = 0; i < kodlar.size(); ++i) {
        yerler << S(":K%1").arg(i);
        b.insert(S("K%1").arg(i), kodlar.at(i));
    }
    auto q = std::make_unique<Query>(db, S("SELECT STOK_KOD_NO, STOK_NO FROM STOK WHERE STOK_KOD_NO IN (") +
                                             yerler.join(QLatin1Char(',')) + QLatin1Char(')'));
    q->bindAll(b).execAhead();
    return q;
}

void stokCikisi(const SessionContext& ctx, const Db& db, const IEFatura& f, const std::unique_ptr<Query>& stokSorgusu)
{
    QHash<QString, double> stokNo;
    if (stokSorgusu) {
        while (stokSorgusu->next())
            stokNo.insert(stokSorgusu->str(S("STOK_KOD_NO")), stokSorgusu->num(S("STOK_NO")));
        stokSorgusu->finish();
    }
    QList<stock::DepoHrkSatiri> satirlar;
    QList<KartAnahtari> parcalar;
    const QString cari = f.deger(S("CARI_KOD")).toString();
    const QDateTime tarih = gun(f.tarih());
    for (const IEFatSatir& s : f.satirlar) {
        if (!parcaStokluSatir(s) || !stokNo.contains(s.PI_KOD))
            continue;
        // A zero quantity has no unit price: the row gets 0, not a division by zero.
        const double fiyat = s.MIKTAR != 0 ? s.GER_TUT / s.MIKTAR : 0.0;
        stock::DepoHrkSatiri r = stock::DepoHrkHareket(QLatin1Char('C'), s.SIRA, cari, stokNo.value(s.PI_KOD),
                                                       ctx.ServisDepoKodu, tarih, s.MIKTAR, fiyat, 0.0);
        r.ISEMRINO = f.isEmriNo();
        satirlar << r;
        parcalar.append({KartTuru::Stok, stokNo.value(s.PI_KOD), {}, s.PI_KOD});
    }
    KartlarVar(db, parcalar);
    stock::DepoHrkBelge belge = stock::DepoHrkBelge::Belge(f.satisNo(), QLatin1Char('C'));
    belge.yeni = f.yeni; // saved for the first time in this transaction: no rows to replace
    stock::DepoHrkYaz(db, belge, satirlar);
}

void isEmriKapat(const Db& db, const IEFatura& f, const QDate& bugun)
{
    const QString ie = f.isEmriNo();
    if (ie.isEmpty() || f.fatTur() == QLatin1String("G"))
        return;
    // Closing sets the delivery day; TESLIM_TRH is the vehicle's registration date and stays.
    db.execLater(S("UPDATE ISEMRI SET KAPANDI = 'E', TAHMINI_TES_TRH = :T "
              "WHERE IS_EMRI_NO = :IE AND (KAPANDI IS NULL OR KAPANDI <> 'E')"),
            {{S("T"), gun(bugun)}, {S("IE"), ie}});
}

QSet<QString> isEmirleri(const QList<IEFatSatir>& a, const QList<IEFatSatir>& b)
{
    QSet<QString> r;
    for (const IEFatSatir& s : a)
        if (!s.IENO.isEmpty())
            r.insert(s.IENO);
    for (const IEFatSatir& s : b)
        if (!s.IENO.isEmpty())
            r.insert(s.IENO);
    return r;
}

// `okunanAnahtar`, when given, is the switch as the invoice's transaction read it.
void muhasebeyeAktar(const SessionContext& ctx, const Db& db, const IEFatura& f,
                     const std::function<MuhasebeAktarimi()>& okunanAnahtar)
{
    if (ctx.AktifKullanici.diger10 != QLatin1String("Y"))
        return;
    const MuhasebeAktarimi a = okunanAnahtar ? okunanAnahtar() : MuhasebeAktarimSecimi(db, QLatin1Char('I'));
    if (a == MuhasebeAktarimi::Aktarma)
        return;
    if (a == MuhasebeAktarimi::Sor && !AskYesNo(S("Muhasebe Kaydı Yapılsın mı?")))
        return;
    MuhasebeEntegreIstegi istek;
    istek.belgeTuru = QLatin1Char('I');
    istek.iade = false;
    istek.mevcutFisNo = f.deger(S("FIS_NO"));
    istek.kaynakNo = f.satisNo();
    MuhasebeEntegre(ctx, db, istek);
}

// The folder of the Excel copy (PARAMET.FILE_PATH), sent with the invoice's
// commit rather than in a round trip of its own after it.
std::shared_ptr<Query> excelKlasoruGonder(const Db& db)
{
    auto q = std::make_shared<Query>(db, S("SELECT FILE_PATH FROM PARAMET"));
    q->execAhead();
    return q;
}

QString excelKlasoru(Query& q)
{
    const QString klasor = q.next() ? q.str(S("FILE_PATH")).trimmed() : QString();
    q.finish();
    return klasor;
}

// The Excel copy of the day's or week's invoices into the folder; only a
// committed invoice gets here, and its failure leaves the invoice stored.
void faturaExcelKopyasi(const SessionContext& ctx, const Db& db, const IEFatura& f, const QString& klasor)
{
    if (klasor.isEmpty())
        return;
    InvoiceExportExcel(ctx, db, klasor, EFaturaMukellefi(db, f.deger(S("CARI_KOD")).toString()));
}

// The postings of one save, inside its transaction, after the locks.
void kaydet(const SessionContext& ctx, const Db& db, IEFatura& taslak, const QList<IEFatSatir>& eskiSatirlar,
            const QDate& bugun, const IEFatKayitSecenekleri& sec)
{
    const QString tur = taslak.fatTur();
    SatirMaliyetleriniAl(db, taslak.satirlar, &IEFatSatir::PI_KOD, parcaSatiri, &IEFatSatir::MALIYET);
    const std::unique_ptr<Query> stokSorgusu = stokNumaralariSor(db, taslak.satirlar);
    if (tur == QLatin1String("G"))
        claimIsaretle(db, eskiSatirlar, S("H"));
    if (tur == QLatin1String("I") || tur == QLatin1String("E"))
        aramaTarihleri(db, taslak);
    adimBildir(sec.adim, "arama");
    // A new invoice's number was never saved: no line carries its mark.
    if (!taslak.yeni)
        faturaIsaretleriniKaldir(db, taslak.satisNo(), isEmirleri(eskiSatirlar, taslak.satirlar));
    // The accounts the invoice names are held until it is stored (its parts in stokCikisi).
    KartlarVar(db, {{KartTuru::Cari, taslak.deger(S("CARI_KOD")), {}, {}},
                    {KartTuru::Cari, taslak.deger(S("MUSTERI_KOD")), {}, {}}});
    cariHareket(ctx, db, taslak);
    adimBildir(sec.adim, "cari");
    basligiYaz(db, taslak);
    satirlariYaz(db, taslak);
    adimBildir(sec.adim, "fatura");
    if (tur == QLatin1String("G"))
        claimIsaretle(db, taslak.satirlar, S("E"));
    stokCikisi(ctx, db, taslak, stokSorgusu);
    adimBildir(sec.adim, "stok");
    faturaIsaretle(db, taslak);
    isEmriKapat(db, taslak, bugun);
    adimBildir(sec.adim, "isemri");
}

} // namespace

bool IEFaturaKaydet(const SessionContext& ctx, const Db& db, IEFatura& f, const IEFatKayitSecenekleri& sec)
{
    kontroller(ctx, db, f);
    IEFatura taslak = f;
    std::function<MuhasebeAktarimi()> anahtar;
    std::shared_ptr<Query> klasorSorgusu;
    try {
        RetryAfterAsking(db, [&] {
            taslak = f;
            anahtar = {};
            klasorSorgusu.reset();
            Transaction tr(db);
            // Locks in one order: the number series, the stored invoice, the
            // work orders. A new invoice has no stored row, so its work
            // orders' locks go in the series' round trip.
            const auto isEmriKilitleri = [&](const QList<IEFatSatir>& eskiSatirlar) {
                QSet<QString> kilitlenecek = isEmirleri(eskiSatirlar, taslak.satirlar);
                if (!taslak.isEmriNo().isEmpty())
                    kilitlenecek.insert(taslak.isEmriNo());
                isEmirleriniKilitle(db, kilitlenecek);
            };
            const bool yeni = taslak.yeni;
            const QDateTime simdi = faturaNumarasi(db, taslak, [&] {
                if (yeni)
                    isEmriKilitleri({});
            });
            QList<IEFatSatir> eskiSatirlar;
            if (!yeni) {
                kayitliFaturaKilitle(db, taslak);
                eskiSatirlar = satirlariOku(db, taslak.satisNo());
                isEmriKilitleri(eskiSatirlar);
            }
            kaydet(ctx, db, taslak, eskiSatirlar, simdi.date(), sec);
            // What the steps after the commit read first (the Excel copy's
            // folder, the accounting switch) goes with the commit.
            klasorSorgusu = excelKlasoruGonder(db);
            if (ctx.AktifKullanici.diger10 == QLatin1String("Y"))
                anahtar = MuhasebeAktarimSecimiGonder(db, QLatin1Char('I'));
            tr.commit();
        });
    } catch (const accounts::CariHrkHatasi& e) {
        // The ledger's refusal is the save's refusal, rolled back by now.
        throw IslemReddi(e.text());
    }
    taslak.yeni = false;
    f = taslak;

    SetSonIEFatSatisNo(f.satisNo());
    // After the commit only, each step on its own: a failure there leaves the
    // stored invoice as it is.
    QString klasor;
    Guard([&] { klasor = excelKlasoru(*klasorSorgusu); });
    Guard([&] {
        if (ctx.AktifKullanici.maliyet_uyari == 1 && sec.fiyatKontrolGoster &&
            !FiyatKontrolSatirlari(db, QLatin1Char('I'), f.satisNo()).isEmpty()) {
            anahtar = {}; // a window stood open meanwhile: the switch is read again
            sec.fiyatKontrolGoster(f.satisNo());
        }
    });
    if (!klasor.isEmpty())
        anahtar = {}; // the copy may take its time and show its messages
    Guard([&] { faturaExcelKopyasi(ctx, db, f, klasor); });
    Guard([&] { muhasebeyeAktar(ctx, db, f, anahtar); });
    return true;
}

// ---- deleting --------------------------------------------------------------------

namespace {

// The refusals of a delete by the invoice's date and its posting.
void tarihVeMuhasebeSilinebilir(const SessionContext& ctx, const Db& db, const QVariant& fisNo, const QDate& tarih)
{
    // The lock date as stored now: one set after login holds at once.
    if (const QString kilit = FaturaKilitMesaji(ctx, db, tarih); !kilit.isEmpty())
        throw IslemReddi(kilit, MsgIcon::Warning);
    if (IsDateLocked(ctx, false, tarih))
        throw IslemReddi(S("İlgili tarih için işlem yapılamaz!"), MsgIcon::Warning);
    if (!fisNo.isNull() && fisNo.toDouble() != 0)
        throw IslemReddi(S("Muhasebeleşmiş Kayıt Silinemez !"));
}

void efaturaSilinebilir(int efStatu)
{
    if (efStatu == 3 || efStatu == 4)
        throw IslemReddi(S("Bu statüdeki E-Faturayı silemezsiniz!"), MsgIcon::Warning);
}

// The refusals of a delete, on the stored row; inside the transaction the row
// is locked, so a posting made meanwhile on another workstation is seen.
void silinebilir(const SessionContext& ctx, const Db& db, const QVariant& fisNo, int efStatu, const QDate& tarih)
{
    tarihVeMuhasebeSilinebilir(ctx, db, fisNo, tarih);
    efaturaSilinebilir(efStatu);
}

// A brand dealer deletes a warranty invoice only with the distributor's
// counter code; false when the user does not get it now or the code given
// was not right.
bool garantiSilmeKarsiKodu(const SessionContext& ctx, const IEFatura& f, const GarantiSilmeKarsiKodu& karsiKod)
{
    const QString tur = f.fatTur();
    if (!ctx.MarkaBayiModu || tur != QLatin1String("G"))
        return true;
    if (!AskYesNo(S("Garanti faturalarını silmek için distribütörün satış sonrası biriminden karşı kod almanız "
                    "gerekir. Karşı kodu şimdi almak istiyor musunuz?")))
        return false;
    return karsiKod && karsiKod(qRound64(f.satisNo()), tur.at(0));
}

// The cash payments taken on the invoice go with it, each voucher whole (head,
// lines and cash mirrors); a payment posted to accounting refuses the delete.
void odemeFisleriniSil(const SessionContext& ctx, const Db& db, double satisNo)
{
    QList<double> fisler;
    Query q(db, S("SELECT CARI_NO FROM CARIHRKM WHERE REF_NO = :S AND REF_TIP = 'I'"));
    q.bind(S("S"), satisNo).exec();
    while (q.next())
        fisler << q.num(S("CARI_NO"));
    q.finish();
    for (double no : fisler)
        accounts::OdemeFisiniSil(ctx, db, no);
}

} // namespace

bool IEFaturaSil(const SessionContext& ctx, const Db& db, double satisNo, const std::function<void(const QString&)>& adim,
                 const GarantiSilmeKarsiKodu& karsiKod, bool sor)
{
    RequireRight(ctx.AktifKullanici.iefatura == QLatin1String("Y"));
    const IEFatura f = IEFaturaOku(db, satisNo);
    if (f.baslik.isEmpty())
        return false;
    tarihVeMuhasebeSilinebilir(ctx, db, f.deger(S("FIS_NO")), f.tarih());
    if (!garantiSilmeKarsiKodu(ctx, f, karsiKod))
        return false;
    efaturaSilinebilir(f.deger(S("EF_STATU")).toInt());
    if (sor && !AskYesNo(S("Satış Silinsin mi?")))
        return false;

    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        {
            Query k(db, S("SELECT FIS_NO, EF_STATU, TARIH FROM SERFAT WHERE SATIS_NO = :S") +
                            db.dialect().rowLockSuffix());
            k.bind(S("S"), satisNo).exec();
            if (!k.next())
                return; // deleted meanwhile elsewhere: nothing left to undo
            silinebilir(ctx, db, k.value(S("FIS_NO")), int(k.num(S("EF_STATU"))), k.date(S("TARIH")));
        }
        const QString tur = f.fatTur();
        const QString ie = f.isEmriNo();
        if (tur == QLatin1String("G")) {
            claimIsaretle(db, f.satirlar, S("H"));
        } else if (db.dialect().tableExists(db, S("ARAMAPER"))) {
            // The call-backs belong to the work order: they go only with its
            // last work-order or expertise invoice.
            Query q(db, S("SELECT 1 FROM SERFAT WHERE IS_EMRI_NO = :IE AND SATIS_NO <> :S "
                          "AND (FAT_TUR IN ('I','E') OR FAT_TUR IS NULL)"));
            q.bind(S("IE"), ie).bind(S("S"), satisNo).exec();
            const bool baska = q.next();
            q.finish();
            if (!baska)
                db.exec(S("DELETE FROM ARAMAPER WHERE IE_NO = :IE AND MUS_TIP = 'S'"), {{S("IE"), ie}});
        }
        faturaIsaretleriniKaldir(db, satisNo, isEmirleri(f.satirlar, {}));
        // The invoice issued its parts from the service warehouse: only those
        // issues go; a row of it in another warehouse is not its own.
        stock::DepoHrkBelge cikis = stock::DepoHrkBelge::Belge(satisNo, QLatin1Char('C'));
        cikis.DEPO_KODU = ctx.ServisDepoKodu;
        stock::DepoHrkSil(db, cikis);
        adimBildir(adim, "stok");
        db.exec(S("DELETE FROM SERFATDT WHERE SATIS_NO = :S"), {{S("S"), satisNo}});
        db.exec(S("DELETE FROM SERFAT WHERE SATIS_NO = :S"), {{S("S"), satisNo}});
        odemeFisleriniSil(ctx, db, satisNo);
        accounts::CariHrkSil(db, QLatin1Char('S'), satisNo);
        accounts::CariHrkSil(db, QLatin1Char('N'), satisNo);
        adimBildir(adim, "cari");
        tr.commit();
    });
    return true;
}

// ---- below-cost check ------------------------------------------------------------

QList<MaliyetAltiSatir> FiyatKontrolSatirlari(const Db& db, QChar tur, double satisNo)
{
    QList<MaliyetAltiSatir> r;
    QString sql;
    if (tur == QLatin1Char('I')) {
        // Lines without quantity have no unit price to compare.
        sql = S("SELECT SA.PI_KOD AS STOK_KODU, SA.PI_AD AS STOK_ADI, SA.GER_TUT / SA.MIKTAR AS FIYAT, "
                "ST.MALIYET_FYT_TL FROM SERFATDT SA JOIN STOK ST ON ST.STOK_KOD_NO = SA.PI_KOD "
                "WHERE SA.SATIS_NO = :S AND SA.PARCA_ISCILIK = 'P' AND SA.GARANTI_TIP IN ('M','I','K') "
                "AND SA.MIKTAR > 0 AND SA.GER_TUT / SA.MIKTAR < COALESCE(ST.MALIYET_FYT_TL, 0) ORDER BY SA.SIRA");
    } else if (tur == QLatin1Char('B')) {
        if (!db.dialect().tableExists(db, S("SATISAYR")))
            return r;
        sql = S("SELECT ST.STOK_KOD_NO AS STOK_KODU, ST.STOK_ADI_TR AS STOK_ADI, SA.GER_TUT / SA.MIKTAR AS FIYAT, "
                "ST.MALIYET_FYT_TL FROM SATISAYR SA JOIN STOK ST ON ST.STOK_NO = SA.STOK_NO "
                "WHERE SA.SATIS_NO = :S AND SA.SAT_TIP = 'P' AND SA.MIKTAR > 0 "
                "AND SA.GER_TUT / SA.MIKTAR < COALESCE(ST.MALIYET_FYT_TL, 0)");
    } else {
        return r;
    }
    Query q(db, sql);
    q.bind(S("S"), satisNo).exec();
    while (q.next())
        r << MaliyetAltiSatir{q.str(S("STOK_KODU")).left(15), q.str(S("STOK_ADI")), q.num(S("FIYAT")),
                              q.num(S("MALIYET_FYT_TL"))};
    return r;
}

double KomsuIEFatura(const Db& db, double satisNo, bool sonraki)
{
    Query q(db, sonraki ? S("SELECT SATIS_NO FROM SERFAT WHERE SATIS_NO>:SATIS_NO ORDER BY SATIS_NO ASC")
                        : S("SELECT SATIS_NO FROM SERFAT WHERE SATIS_NO<:SATIS_NO ORDER BY SATIS_NO DESC"));
    q.bind(S("SATIS_NO"), satisNo).exec();
    return q.next() ? q.num(S("SATIS_NO")) : 0;
}

void IEFatKurDegeriSec(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    QString doviz = f.deger(S("DOVIZ_KODU")).toString().trimmed();
    if (doviz.isEmpty() || YerelParaMi(ctx, doviz)) {
        f.set(S("DOVIZ_KODU"), doviz.isEmpty() ? ctx.YerelPara : doviz);
        f.set(S("TL_KURDEGER"), 1.0);
        return;
    }
    const double kur = kurBul(ctx, db, doviz, f.tarih());
    if (kur > 0)
        f.set(S("TL_KURDEGER"), kur);
}

QStringList CariPostaKutulari(const Db& db, const QString& cariKod)
{
    Query pk(db, S("SELECT EF_POSTAKUTUSU FROM CARIPK WHERE CARI_KOD = :K ORDER BY PK_DEFAULT DESC, ID"));
    pk.bind(S("K"), cariKod).exec();
    QStringList kutular;
    while (pk.next())
        kutular << pk.value(0).toString();
    return kutular;
}

QString FaturaSabitMetni(const Db& db)
{
    Query q(db, S("SELECT SABIT1 FROM KOORFAT ORDER BY ID"));
    q.exec();
    return q.next() ? q.str(S("SABIT1")) : QString();
}

QString EfStatuMetni(int statu)
{
    static const char* const metinler[] = {"",        "1:E-Faturaya Tabi", "2:Gönderilmeye Hazır", "3:Beklemede",
                                           "4:Onaylandı", "5:Red",             "6:İptal"};
    return statu >= 1 && statu <= 6 ? S(metinler[statu]) : QString();
}

QStringList IsEmriSikayetleri(const Db& db, const QString& isEmriNo)
{
    QStringList kolonlar;
    for (int i = 1; i <= 10; ++i)
        kolonlar << S("MUSTALIM_%1").arg(i);
    Query q(db, S("SELECT ") + kolonlar.join(S(", ")) + S(" FROM ISEMRI WHERE IS_EMRI_NO = :N"));
    q.bind(S("N"), isEmriNo).exec();
    QStringList r;
    if (q.next())
        for (const QString& k : kolonlar)
            r << q.str(k);
    return r;
}

void IEFatSatirYaz(const SessionContext& ctx, const Db& db, IEFatura& f, int satir)
{
    SatirHazirla(f.satirlar[satir], ctx.YerelPara, [&](const QString& d) { return kurBul(ctx, db, d, f.tarih()); });
}

void IEFatFiyatlariGuncelle(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    Query q(db, S("SELECT SAT_FYT_TL, SAT_FYT_DOVIZ, FYT_KUR FROM STOK WHERE STOK_KOD_NO = :K"));
    const auto kur = [&](const QString& d) { return kurBul(ctx, db, d, f.tarih()); };
    for (IEFatSatir& s : f.satirlar) {
        if (s.PARCA_ISCILIK != QLatin1String("P") || s.EXPER == QLatin1String("E"))
            continue;
        q.bind(S("K"), s.PI_KOD).exec();
        if (q.next()) {
            if (!q.isNull(S("SAT_FYT_TL")))
                s.BIRIM_FIYAT = q.num(S("SAT_FYT_TL"));
            const QString fytKur = q.str(S("FYT_KUR")).trimmed();
            if (!fytKur.isEmpty() && !YerelParaMi(ctx, fytKur)) {
                s.FYT_DOVIZ = q.num(S("SAT_FYT_DOVIZ"));
                s.DOVIZ_KODU = fytKur;
            } else {
                s.FYT_DOVIZ = 0;
                s.DOVIZ_KODU.clear();
            }
            s.TL_KURDEGER = 0;
        }
        q.finish();
        // Posting the line gives a foreign price today's rate and its lira price.
        SatirHazirla(s, ctx.YerelPara, kur);
    }
    IEFatToplamGuncelle(ctx, db, f);
}

QStringList IEFatCariIskontolari(const SessionContext& ctx, const Db& db, IEFatura& f)
{
    Query c(db, S("SELECT IND_YUZ_ARZ, IND_YUZ_BKM, IND_YUZ_HSR, IND_YUZ_AKS, IND_YUZ_PAR, IND_YUZ_SRF FROM CARI "
                  "WHERE CARI_KOD = :K"));
    c.bind(S("K"), f.deger(S("CARI_KOD")).toString()).exec();
    QHash<QString, double> oran;
    if (c.next())
        for (const char* k : {"IND_YUZ_ARZ", "IND_YUZ_BKM", "IND_YUZ_HSR", "IND_YUZ_AKS", "IND_YUZ_PAR", "IND_YUZ_SRF"})
            oran.insert(S(k), c.num(S(k)));
    c.finish();
    const QString ieTip = f.deger(S("IE_TIP")).toString().trimmed();
    const auto iscilikOrani = [&]() -> double {
        if (ieTip == QLatin1String("A") || ieTip == QLatin1String("E") || ieTip == QLatin1String("Y"))
            return oran.value(S("IND_YUZ_ARZ"));
        if (ieTip == QLatin1String("B"))
            return oran.value(S("IND_YUZ_BKM"));
        if (ieTip == QLatin1String("H"))
            return oran.value(S("IND_YUZ_HSR"));
        return 0;
    };
    QStringList uyarilar;
    Query pay(db, S("SELECT PAY FROM STOK WHERE STOK_KOD_NO = :K"));
    for (IEFatSatir& s : f.satirlar) {
        if (MetinSatiri(s))
            continue; // a text line carries no amount
        if (s.PARCA_ISCILIK != QLatin1String("P")) {
            if (ieTip.isEmpty())
                continue;
            s.ISKONTO = iscilikOrani();
        } else {
            pay.bind(S("K"), s.PI_KOD).exec();
            const QString grup = pay.next() ? pay.str(S("PAY")).trimmed() : QString();
            pay.finish();
            if (grup.isEmpty()) {
                uyarilar << s.PI_KOD + S(" nolu stoğun grubu belirsiz!");
                continue;
            }
            s.ISKONTO = grup == QLatin1String("A")   ? oran.value(S("IND_YUZ_AKS"))
                        : grup == QLatin1String("P") ? oran.value(S("IND_YUZ_PAR"))
                        : grup == QLatin1String("S") || grup == QLatin1String("Y") ? oran.value(S("IND_YUZ_SRF"))
                                                                                 : 0.0;
        }
        SatirTutarlariniHesapla(s);
    }
    IEFatToplamGuncelle(ctx, db, f);
    return uyarilar;
}

void IEFatClaimEkle(const SessionContext& ctx, const Db& db, IEFatura& f, double claimNo)
{
    int sira = 0;
    for (const IEFatSatir& s : f.satirlar) {
        if (s.CLAIM_NO == claimNo)
            throw IslemReddi(S("Seçilen Garanti Talebi Faturada Mevcut !"), MsgIcon::Error);
        sira = qMax(sira, s.SIRA);
    }
    const auto kur = [&](const QString& d) { return kurBul(ctx, db, d, f.tarih()); };
    Query frt(db, S("SELECT FRT_ADI, KDV FROM FRT WHERE FRT_KODU = :K ORDER BY MODEL_KODU"));
    Query isc(db, S("SELECT D.CS_CLAIMNO, D.CS_ISCILIK, D.CS_MIKTAR, D.CS_SURE, D.CS_FIYAT, D.CS_ISKONTO, D.CS_REFSIRA, "
                    "M.CL_ISEMRI, I.EXP FROM CLAIMDI D JOIN CLAIMM M ON M.CL_CLAIMNO = D.CS_CLAIMNO "
                    "LEFT OUTER JOIN ISCILIK I ON (D.CS_ISCILIK = I.ARIZA_KODU AND M.CL_ISEMRI = I.ISEMRI_NO "
                    "AND I.EXP = 'R') WHERE D.CS_CLAIMNO = :C ORDER BY D.CS_SIRANO"));
    isc.bind(S("C"), claimNo).exec();
    QList<IEFatSatir> yeni;
    while (isc.next()) {
        IEFatSatir s;
        s.SIRA = ++sira;
        s.PARCA_ISCILIK = S("I");
        s.CLAIM_NO = isc.num(S("CS_CLAIMNO"));
        s.PI_KOD = isc.str(S("CS_ISCILIK"));
        s.BIRIM_FIYAT = isc.num(S("CS_FIYAT"));
        s.GARANTI_TIP = S("M");
        s.EXPER = isc.str(S("EXP"));
        s.MIKTAR = isc.num(S("CS_SURE")) * isc.num(S("CS_MIKTAR"));
        s.ISKONTO = isc.num(S("CS_ISKONTO"));
        s.REFSIRA = int(isc.num(S("CS_REFSIRA")));
        s.IENO = isc.str(S("CL_ISEMRI"));
        yeni << s;
    }
    isc.finish();
    for (IEFatSatir& s : yeni) {
        frt.bind(S("K"), s.PI_KOD).exec();
        if (frt.next()) {
            s.PI_AD = frt.str(S("FRT_ADI")).left(45);
            s.KDV = frt.num(S("KDV"));
        }
        frt.finish();
    }
    Query par(db, S("SELECT D.CS_CLAIMNO, D.CS_PARCA, D.CS_MIKTAR, D.CS_FIYAT, D.CS_ISKONTO, D.CS_REFSIRA, M.CL_ISEMRI, "
                    "K.STOK_ADI_TR, K.KDV, A.EXP FROM CLAIMDP D JOIN CLAIMM M ON M.CL_CLAIMNO = D.CS_CLAIMNO "
                    "LEFT OUTER JOIN STOK K ON K.STOK_KOD_NO = D.CS_PARCA "
                    "LEFT OUTER JOIN ISEAYRIN A ON (D.CS_PARCA = A.STOK_KOD_NO AND M.CL_ISEMRI = A.ISEMRI_NO "
                    "AND A.EXP = 'R') WHERE D.CS_CLAIMNO = :C ORDER BY D.CS_SIRANO"));
    par.bind(S("C"), claimNo).exec();
    while (par.next()) {
        IEFatSatir s;
        s.SIRA = ++sira;
        s.PARCA_ISCILIK = S("P");
        s.CLAIM_NO = par.num(S("CS_CLAIMNO"));
        s.PI_KOD = par.str(S("CS_PARCA"));
        s.PI_AD = par.str(S("STOK_ADI_TR")).left(45);
        s.KDV = par.num(S("KDV"));
        s.BIRIM_FIYAT = par.num(S("CS_FIYAT"));
        s.GARANTI_TIP = S("M");
        s.EXPER = par.str(S("EXP"));
        s.MIKTAR = par.num(S("CS_MIKTAR"));
        s.ISKONTO = par.num(S("CS_ISKONTO"));
        s.REFSIRA = int(par.num(S("CS_REFSIRA")));
        s.IENO = par.str(S("CL_ISEMRI"));
        yeni << s;
    }
    par.finish();
    for (IEFatSatir& s : yeni) {
        SatirHazirla(s, ctx.YerelPara, kur);
        f.satirlar << s;
    }
    IEFatToplamGuncelle(ctx, db, f);
}

IEFatSilme IEFatSatirSilinebilir(const SessionContext& ctx, const IEFatura& f, int satir, bool kaydedilebilir)
{
    if (ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    if (satir < 0 || satir >= f.satirlar.size() || !kaydedilebilir)
        return IEFatSilme::Hicbiri;
    if (f.fatTur() == QLatin1String("G")) {
        const double claim = f.satirlar[satir].CLAIM_NO;
        const QString no = claim > 0 ? QString::number(claim, 'f', 0) : QString();
        return AskYesNoCancel(S("'") + no + S("' nolu Garanti Talep Kalemlerinin hepsini silmek istiyor musunuz?")) ==
                       MsgYes
                   ? IEFatSilme::Talep
                   : IEFatSilme::Hicbiri;
    }
    const QString tip = ctx.AktifKullanici.u_type;
    return tip == QLatin1String("S") || tip == QLatin1String("A") ? IEFatSilme::Satir : IEFatSilme::Hicbiri;
}

void IEFatSatirSil(const SessionContext& ctx, const Db& db, IEFatura& f, int satir, bool kaydedilebilir)
{
    const IEFatSilme ne = IEFatSatirSilinebilir(ctx, f, satir, kaydedilebilir);
    if (ne == IEFatSilme::Hicbiri)
        return;
    if (ne == IEFatSilme::Talep) {
        const double claim = f.satirlar[satir].CLAIM_NO;
        f.satirlar.removeIf([claim](const IEFatSatir& s) { return s.CLAIM_NO == claim; });
    } else {
        f.satirlar.removeAt(satir);
    }
    IEFatToplamGuncelle(ctx, db, f);
}

QHash<QString, QString> StokBirimleri(const Db& db, const QList<IEFatSatir>& satirlar)
{
    QHash<QString, QString> birim;
    Query q(db, S("SELECT BIRIMI FROM STOK WHERE STOK_KOD_NO = :K"));
    for (const IEFatSatir& s : satirlar) {
        if (s.PARCA_ISCILIK != QLatin1String("P") || s.PI_KOD.isEmpty() || birim.contains(s.PI_KOD))
            continue;
        q.bind(S("K"), s.PI_KOD).exec();
        birim.insert(s.PI_KOD, q.next() ? q.str(S("BIRIMI")) : QString());
        q.finish();
    }
    return birim;
}

QString SatirBirimi(const IEFatSatir& s, const QHash<QString, QString>& stokBirimleri)
{
    if (s.PARCA_ISCILIK == QLatin1String("P"))
        return stokBirimleri.value(s.PI_KOD);
    return s.PARCA_ISCILIK == QLatin1String("I") ? S("TU") : QString();
}

QString OdemePlaniTipi(const Db& db, const QString& odeKod)
{
    Query q(db, S("SELECT ODE_TIP FROM ODEPLAN WHERE ODE_KOD = :K"));
    q.bind(S("K"), odeKod).exec();
    return q.next() ? q.str(S("ODE_TIP")).trimmed() : QString();
}

QString OdemePlaniHesabi(const Db& db, const QString& odeKod)
{
    Query q(db, S("SELECT HESAP_KOD FROM ODEPLAN WHERE ODE_KOD = :K"));
    q.bind(S("K"), odeKod).exec();
    return q.next() ? q.str(S("HESAP_KOD")).trimmed() : QString();
}

OdemePlaniBankasi OdemePlaniBanka(const Db& db, const QString& odeKod)
{
    Query q(db, S("SELECT HESAP_KOD, HESAP_NO FROM ODEPLAN WHERE ODE_KOD = :K AND ODE_TIP = 'B'"));
    q.bind(S("K"), odeKod).exec();
    if (!q.next())
        return {};
    return {q.str(S("HESAP_KOD")).trimmed(), q.str(S("HESAP_NO")).trimmed()};
}

QString IEFatBankaOdemeAnahtari(const IEFatura& f, const OdemePlaniBankasi& banka)
{
    // Numbers in the C form with every digit, so the amount arrives unrounded.
    return QStringList{S("I"),
                       S("B"),
                       S("K"),
                       QString::number(f.deger(S("NET_TUTAR")).toDouble(), 'g', 17),
                       banka.hesapNo,
                       banka.bankaKod,
                       f.deger(S("CARI_KOD")).toString(),
                       f.deger(S("FAT_NO")).toString(),
                       QString::number(f.satisNo(), 'f', 0)}
        .join(QLatin1Char('\t'));
}

void IEFatKilitKontrol(const Db& db, double satisNo)
{
    Query q(db, S("SELECT FIS_NO, EF_STATU FROM SERFAT WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    if (!q.next())
        return;
    if (q.num(S("FIS_NO")) > 0)
        throw IslemReddi(S("Muhasebeleşmiş kayıt değiştirilemez!"));
    const int ef = int(q.num(S("EF_STATU")));
    if (ef == 3 || ef == 4)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
}

QString OdemeDurumu(double odenen, double net)
{
    const double o = std::round(odenen * 100.0), n = std::round(net * 100.0);
    if (o == n)
        return S("KAPALI");
    if (o == 0)
        return S("AÇIK");
    return S("KISMI ÖDEME");
}

QString GarantiTipMetni(const QString& harf)
{
    static const QHash<QString, QString> metinler{
        {S("M"), S("M (Müşteri)")}, {S("I"), S("I (İyi Niyet Grn)")}, {S("K"), S("K (Kampanya)")},
        {S("D"), S("D (Diğer)")},   {S("G"), S("G (Garanti)")},       {S("S"), S("S (Servis)")}};
    return metinler.value(harf.trimmed(), harf);
}

QString GarantiTipTusu(const QString& tus, bool* kabul)
{
    QString h = tus.left(1);
    if (h == S("ı") || h == S("i") || h == S("İ"))
        h = S("I");
    h = h.toUpper();
    const bool gecerli = h.size() == 1 && QStringLiteral("DGIKMS").contains(h);
    if (kabul)
        *kabul = gecerli;
    return gecerli ? h : S("M");
}

QString ExperTusu(const QString& tus, bool* kabul)
{
    const QString h = tus.left(1).toUpper();
    const bool gecerli = h.isEmpty() || h == S(" ") || h == S("E");
    if (kabul)
        *kabul = gecerli;
    return h == S("E") ? h : QString();
}

} // namespace tornaly::invoicing
