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
    PipelineSet s;
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Claim"),
                                     QStringLiteral("SELECT M.*, C.FIRMA_ADI, C.ADRES_1, C.ADRES_2, C.ILI, C.TEL1 "
                                                    "FROM CLAIMM M LEFT JOIN CARI C ON C.CARI_KOD = M.CL_CARI "
                                                    "WHERE M.CL_CLAIMNO = :NO"),
                                     {{QStringLiteral("NO"), no}}));
    s.pipelines.append(QueryPipeline(db, QStringLiteral("ClaimHata"),
                                     QStringLiteral("SELECT * FROM CLAIMD WHERE CD_CLAIMNO = :CL_CLAIMNO ORDER BY CD_SIRANO"),
                                     {}, QStringLiteral("CL_CLAIMNO")));
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("ClaimIscilik"),
        QStringLiteral("SELECT D.*, (SELECT MAX(F.FRT_ADI) FROM FRT F WHERE F.FRT_KODU = D.CS_ISCILIK) AS FRT_AD "
                       "FROM CLAIMDI D WHERE D.CS_CLAIMNO = :CL_CLAIMNO ORDER BY D.CS_SIRANO"),
        {}, QStringLiteral("CL_CLAIMNO")));
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("ClaimParca"),
        QStringLiteral("SELECT D.*, (SELECT MAX(S.STOK_ADI_TR) FROM STOK S WHERE S.STOK_KOD_NO = D.CS_PARCA) AS STOK_ADI_TR "
                       "FROM CLAIMDP D WHERE D.CS_CLAIMNO = :CL_CLAIMNO ORDER BY D.CS_SIRANO"),
        {}, QStringLiteral("CL_CLAIMNO")));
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
