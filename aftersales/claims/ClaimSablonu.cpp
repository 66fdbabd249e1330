#include "aftersales/claims/ClaimSablonu.h"

namespace tornaly::aftersales {

namespace {

using namespace tornaly::report;

double sonClaim(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MAX(CL_CLAIMNO) AS N FROM CLAIMM"));
    q.exec();
    return q.next() ? q.num(QStringLiteral("N")) : 0;
}

// The empty layout the claim form starts with: a header, a detail and a footer band.
Report bosDuzen()
{
    Report r;
    r.name = SablonClaim;
    r.title = QStringLiteral("Garanti Kleym Formu");
    r.page.marginsMm = {6.35, 6.35, 6.35, 6.35};
    r.pageHeader.height = 10;
    r.detail.height = 10;
    r.pageFooter.height = 10;
    return r;
}

} // namespace

PipelineSet ClaimVeriHatlari(const Db& db, double claimNo)
{
    const double no = claimNo > 0 ? claimNo : sonClaim(db);
    const Dialect& d = db.dialect();
    // Year, month and day of the claim's three dates for the form's boxes;
    // a date left at the start of the calendar prints empty.
    QString tarihParcalari;
    for (const auto& [kolon, ad] : {std::pair{"CL_TAMIRTRH", "CL_TAMIR"}, std::pair{"CL_TESLIMTRH", "CL_TESLIM"},
                                    std::pair{"CL_YPOOTRH", "CL_YPOO"}}) {
        const QString k = QStringLiteral("M.") + QLatin1String(kolon);
        const QString a = QLatin1String(ad);
        tarihParcalari += QStringLiteral(", CASE WHEN %1 > :ESIK THEN %2 END AS %3YIL"
                                         ", CASE WHEN %1 > :ESIK THEN %4 END AS %3AY"
                                         ", CASE WHEN %1 > :ESIK THEN %5 END AS %3GUN")
                              .arg(k, d.yearExpr(k), a, d.monthExpr(k), d.dayExpr(k));
    }
    // The claim form's VAT is a fixed 18 percent.
    const QString ara = QStringLiteral("(COALESCE(M.CL_TPLPARCA, 0) + COALESCE(M.CL_TPLISCILIK, 0))");
    PipelineSet s;
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("Claim"),
        QStringLiteral("SELECT M.*, C.FIRMA_ADI, C.ADRES_1, C.ADRES_2, C.ILI, C.TEL1%1, %2 AS CL_TPLARA, "
                       "%2 * 18 / 100.0 AS CL_TPLKDV, %2 * 118 / 100.0 AS CL_TPL "
                       "FROM CLAIMM M LEFT JOIN CARI C ON C.CARI_KOD = M.CL_CARI "
                       "WHERE M.CL_CLAIMNO = :NO")
            .arg(tarihParcalari, ara),
        {{QStringLiteral("NO"), no}, {QStringLiteral("ESIK"), QDateTime(QDate(1902, 9, 26), QTime(0, 0))}}));
    s.pipelines.append(QueryPipeline(db, QStringLiteral("ClaimHata"),
                                     QStringLiteral("SELECT * FROM CLAIMD WHERE CD_CLAIMNO = :CL_CLAIMNO ORDER BY CD_SIRANO"),
                                     {}, QStringLiteral("CL_CLAIMNO")));
    // Net price, amount and operation code of each row, as the claim form reckons them.
    const QString net = QStringLiteral("(100 - COALESCE(D.CS_ISKONTO, 0)) * COALESCE(D.CS_FIYAT, 0) / 100.0");
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("ClaimIscilik"),
        QStringLiteral("SELECT D.*, (SELECT MAX(F.FRT_ADI) FROM FRT F WHERE F.FRT_KODU = D.CS_ISCILIK) AS FRT_AD, "
                       "%1 AS CS_FIYATNET, %1 * COALESCE(D.CS_MIKTAR, 0) * COALESCE(D.CS_SURE, 0) AS CS_TUTAR, "
                       "CASE WHEN D.CS_HARICI = 'E' THEN D.CS_ISCILIK "
                       "ELSE SUBSTR(COALESCE(D.CS_ISCILIK, ''), 1, 5) || COALESCE(D.CS_HARICIKOD, '') END AS CS_ISLEMKOD "
                       "FROM CLAIMDI D WHERE D.CS_CLAIMNO = :CL_CLAIMNO ORDER BY D.CS_SIRANO")
            .arg(net),
        {}, QStringLiteral("CL_CLAIMNO")));
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("ClaimParca"),
        QStringLiteral("SELECT D.*, (SELECT MAX(S.STOK_ADI_TR) FROM STOK S WHERE S.STOK_KOD_NO = D.CS_PARCA) AS STOK_ADI_TR, "
                       "%1 AS CS_FIYATNET, %1 * COALESCE(D.CS_MIKTAR, 0) AS CS_TUTAR "
                       "FROM CLAIMDP D WHERE D.CS_CLAIMNO = :CL_CLAIMNO ORDER BY D.CS_SIRANO")
            .arg(net),
        {}, QStringLiteral("CL_CLAIMNO")));
    // The eight claim code lists, each under the name the form's report knows it by.
    const char* const kodListeleri[] = {"KleimTipi", "OnarKod", "NKod", "CKod", "HariciIscilik", "BoyaHata", "GeriDonus", "Uretici"};
    for (int tip = 1; tip <= 8; ++tip)
        s.pipelines.append(QueryPipeline(db, QLatin1String(kodListeleri[tip - 1]),
                                         QStringLiteral("SELECT CC_KOD, CC_AD FROM CLKODTIP WHERE CC_TIP = %1 ORDER BY CC_KOD").arg(tip)));
    return s;
}

void RegisterClaimSablonu()
{
    TemplateHolder h;
    h.name = SablonClaim;
    h.tip = QStringLiteral("T");
    h.title = QStringLiteral("Garanti Kleym Formu");
    h.builtIn = bosDuzen;
    h.data = [](const Db& db, const QString& key) { return ClaimVeriHatlari(db, key.toDouble()); };
    RegisterTemplateHolder(h);
}

} // namespace tornaly::aftersales
