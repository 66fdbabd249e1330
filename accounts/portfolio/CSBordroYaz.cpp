#include "accounts/portfolio/CSBordroYaz.h"

#include "accounts/portfolio/CekSenet.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

namespace tornaly::accounts {

using text::S;

report::Report CSBordroRaporu(const Db& db, double bordroNo)
{
    const auto b = CSBordroOku(db, bordroNo);
    if (!b)
        throw IslemReddi(S("Bordro bulunamadı."), MsgIcon::Warning);
    const QChar bTur = b->B_TUR, isTur = b->IS_TUR;
    QString tur = CSBordroTuruBasligi(bTur);
    if (isTur != QLatin1Char('Y') && !CSIslemTuruBasligi(bTur, isTur).isEmpty())
        tur += S(" / ") + CSIslemTuruBasligi(bTur, isTur);

    // The counterpart: an account, or a bank with its account number.
    QString ad, adres1, adres2, semt, il, tel1, tel2, tel3;
    if (!b->B_CARIKOD.isEmpty()) {
        Query q(db, S("SELECT FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1, TEL2, TEL3 FROM CARI WHERE CARI_KOD=:K"));
        q.bind(S("K"), b->B_CARIKOD).exec();
        if (q.next()) {
            ad = q.str(S("FIRMA_ADI"));
            adres1 = q.str(S("ADRES_1"));
            adres2 = q.str(S("ADRES_2"));
            semt = q.str(S("SEMT"));
            il = q.str(S("ILI"));
            tel1 = q.str(S("TEL1"));
            tel2 = q.str(S("TEL2"));
            tel3 = q.str(S("TEL3"));
        } else {
            ad = SqlLookup(db, S("SELECT BANKA_ADI FROM BANKA WHERE BANKA_KOD=:K"), b->B_CARIKOD).toString();
        }
    }

    report::ListReportBuilder r(S("ÇEK/SENET BORDROSU"));
    r.source(report::QuerySource(db,
                                 S("SELECT A.PORTFOYNO, K.BORCLUSU, K.BANKA_ADI, K.KESIDEYER, K.SERI_NO, A.VADETARIH, "
                                   "A.TUTAR FROM CSBORAYR A LEFT JOIN CSKART K ON K.PORTFOYNO=A.PORTFOYNO "
                                   "WHERE A.BORDRONO=:B ORDER BY A.PORTFOYNO"),
                                 {{S("B"), bordroNo}}))
        .subtitle(tur)
        .number(S("PORTFOYNO"), S("Portföy No"), 18)
        .text(S("BORCLUSU"), S("Borçlusu"), 40)
        .text(S("BANKA_ADI"), S("Banka Adı"), 30)
        .text(S("KESIDEYER"), S("Keşide Yeri"), 20)
        .text(S("SERI_NO"), S("Seri No"), 22)
        .date(S("VADETARIH"), S("Vade"))
        .money(S("TUTAR"), S("Tutar"), 26)
        .summary(S("Toplam"));
    report::Report rapor = r.build();
    rapor.name = S("CSBordroRaporu");

    // The head's lines under the title: the slip on the left, its counterpart on the right.
    report::Band& ph = rapor.pageHeader;
    const double y0 = ph.height;
    const auto satir = [&](double x, double y, const QString& baslik, const QString& deger, const QString& ad) {
        ph.add(report::Label(x, y, 30, 4.5, baslik));
        ph.add(report::Named(report::Label(x + 30, y, 62, 4.5, deger), ad));
    };
    satir(0, y0, S("Bordro No :"), QString::number(qRound64(b->BORDRONO)), S("BordroNo"));
    satir(0, y0 + 5, S("Bordro Tarihi :"), b->BORDROTRH.toString(S("dd.MM.yyyy")), S("BordroTarihi"));
    satir(0, y0 + 10, S("Muh.Fiş No :"), b->FIS_NO.isNull() ? QString() : QString::number(b->FIS_NO.toLongLong()),
          S("FisNo"));
    satir(0, y0 + 15, S("Ort.Vade :"), b->ortalamaVade().date().toString(S("dd.MM.yyyy")), S("OrtVade"));
    satir(0, y0 + 20, S("Açıklama :"), b->ACIKLAMA, S("Aciklama"));
    satir(96, y0, S("Kodu :"), b->B_CARIKOD + (b->B_HSPNO.isEmpty() ? QString() : S(" / ") + b->B_HSPNO), S("Kod"));
    satir(96, y0 + 5, S("Adı :"), ad, S("Adi"));
    satir(96, y0 + 10, S("Adres :"), (adres1 + S(" ") + adres2).trimmed(), S("Adres"));
    QStringList yer;
    for (const QString& t : {semt, il})
        if (!t.trimmed().isEmpty())
            yer << t.trimmed();
    satir(96, y0 + 15, S("Semt / İl :"), yer.join(S(" / ")), S("SemtIl"));
    QStringList teller;
    for (const QString& t : {tel1, tel2, tel3})
        if (!t.trimmed().isEmpty())
            teller << t.trimmed();
    satir(96, y0 + 20, S("Telefon :"), teller.join(S(" - ")), S("Telefon"));
    ph.height = y0 + 26;
    return rapor;
}

} // namespace tornaly::accounts
