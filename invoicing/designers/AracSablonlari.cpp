/*
 * Vehicle order and vehicle invoice templates for the report designer. For each document this
 * builds a set of data pipelines and a starting layout, and registers both as a template holder
 * together with a routine that opens the designer. Only the main pipeline of a set gets its own
 * binds: the document number from belge. Every other pipeline is tied to a column of that main row
 * through its master key. A pipeline is added only where its table exists, so a set built on an
 * older database can hold fewer pipelines.
 */
#include "invoicing/designers/AracSablonlari.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/ReportDesigner.h"

namespace tornaly::invoicing {

namespace {

using namespace tornaly::report;

bool tabloVar(const Db& db, const QString& table) { return db.dialect().tableExists(db, table); }

void aracHattiEkle(const Db& db, PipelineSet& s, const QString& name, const QString& table, const QString& sql,
          const QVariantMap& binds = {}, const QString& masterKey = {})
{
    // A pipeline over a missing table is skipped without notice, so the caller never sees an error
    // for it.
    if (tabloVar(db, table))
        s.pipelines.append(QueryPipeline(db, name, sql, binds, masterKey));
}

// The customer of a vehicle document: name, address, telephones, tax data and
// the identity card.
QString cariSorgusu(const QString& key)
{
    // The key names the master row's column whose value fills the parameter. With "CARI_KOD" the
    // text ends in WHERE CARI_KOD = :CARI_KOD, and with "CARIKOD" it ends in :CARIKOD.
    return QStringLiteral("SELECT CARI_KOD, FIRMA_ADI, FIRMA_ADI2, YETKILI_ADI, YETKILI_SOYAD, ADRES_1, ADRES_2, SEMT, "
                          "ILI, PK, ULKE, TEL1, TEL2, TEL3, TEL4, FAKS, EMAIL, VD, VN, KIMLIKNO, BABA_ADI, ANA_ADI, "
                          "DOGUM_YERI, DOGUM_TRH, N_SERI, N_NO, N_IL, N_ILCE, N_CILTNO, N_AILESIRANO, N_SIRANO "
                          "FROM CARI WHERE CARI_KOD = :%1")
        .arg(key);
}

// The one document a print is for: its number, else the latest (the designer's sample).
QVariantMap belge(const Db& db, const QString& table, const QString& column, const QString& key)
{
    bool ok = false;
    // A key that parses as a number is the document number itself, so "1024" binds NO = 1024. Any
    // other key, including an empty one, falls through to the latest number.
    const double no = key.toDouble(&ok);
    if (ok)
        return {{QStringLiteral("NO"), no}};
    // Without the table, NO is bound as null.
    if (!tabloVar(db, table))
        return {{QStringLiteral("NO"), QVariant()}};
    // The table and column are put into the text as they are. The callers below pass only fixed
    // names.
    Query q(db, QStringLiteral("SELECT MAX(%1) AS N FROM %2").arg(column, table));
    q.exec();
    // On an empty table MAX gives null, so NO is null as well.
    return {{QStringLiteral("NO"), q.next() ? q.value(QStringLiteral("N")) : QVariant()}};
}

// One caption and value per line: the document's own (format after the field), then each data's.
struct AracSatiri {
    QString pipeline; // empty: the document
    QString baslik, alan, bicim;
};

Report aracBaslangici(const QString& title, const QList<AracSatiri>& satirlar)
{
    Report r;
    r.name = title;
    r.title = title;
    // The header is 12 high and holds the title centred over 190 wide, named BASLIK. The footer is
    // 6 high and holds the page number at its right end.
    r.pageHeader.height = 12;
    r.pageHeader.add(Named(Sized(Bold(Label(0, 0, 190, 8, title, Qt::AlignHCenter | Qt::AlignVCenter)), 12),
                           QStringLiteral("BASLIK")));
    r.pageFooter.height = 6;
    r.pageFooter.add(PageNo(150, 0, 40, 5));
    for (const AracSatiri& s : satirlar) {
        // A line without a pipeline goes to the document's own detail band. A line with a pipeline
        // always gets a new sub-detail band named after that pipeline, even if an earlier line
        // used the same pipeline.
        Band* b = &r.detail;
        if (!s.pipeline.isEmpty()) {
            SubDetail d;
            d.name = s.pipeline;
            d.detail = Band(BandKind::SubDetail, s.pipeline, 0);
            r.subDetails.append(d);
            b = &r.subDetails.last().detail;
        }
        // Rows stack down the band 5.5 apart: the first at 0 and the second at 5.5, leaving the
        // band 11 high. A new sub-detail band starts at height 0, so its single row sits at 0.
        const double y = b->height;
        b->add(Label(0, y, 40, 5, s.baslik));
        b->add(Field(42, y, 148, 5, s.alan, s.bicim));
        b->height = y + 5.5;
    }
    return r;
}

Report siparisBaslangici()
{
    // Only the order number gets the "#" format. The date takes dd.MM.yyyy, and the other lines
    // have no format.
    const QString tarih = QStringLiteral("dd.MM.yyyy");
    return aracBaslangici(QStringLiteral("Araç Sipariş Formu"),
                          {{{}, QStringLiteral("Sipariş No :"), QStringLiteral("SIP_NO"), QStringLiteral("#")},
                           {{}, QStringLiteral("Sipariş Tarihi :"), QStringLiteral("SIP_TARIH"), tarih},
                           {QStringLiteral("Cari"), QStringLiteral("Müşteri :"), QStringLiteral("FIRMA_ADI"), {}},
                           {QStringLiteral("Personel"), QStringLiteral("Satış Personeli :"), QStringLiteral("ISCI_ADI"), {}},
                           {QStringLiteral("Model"), QStringLiteral("Model :"), QStringLiteral("ARC_MODEL_ADI"), {}},
                           {QStringLiteral("Renk"), QStringLiteral("Renk :"), QStringLiteral("ARC_RENK_ADI"), {}}});
}

Report faturaBaslangici()
{
    const QString tarih = QStringLiteral("dd.MM.yyyy");
    return aracBaslangici(QStringLiteral("Araç Faturası Tasarımı"),
                          {{{}, QStringLiteral("Fatura No :"), QStringLiteral("FATIRSNO"), {}},
                           {{}, QStringLiteral("Fatura Tarihi :"), QStringLiteral("FATARIH"), tarih},
                           {QStringLiteral("Cari"), QStringLiteral("Müşteri :"), QStringLiteral("FIRMA_ADI"), {}},
                           {QStringLiteral("Satici"), QStringLiteral("Satış Personeli :"), QStringLiteral("ISCI_ADI"), {}},
                           {QStringLiteral("Arac"), QStringLiteral("Şase No :"), QStringLiteral("SASE_NO"), {}},
                           {QStringLiteral("Model"), QStringLiteral("Model :"), QStringLiteral("ARC_MODEL_ADI"), {}},
                           {QStringLiteral("Aksesuar"), QStringLiteral("Aksesuar :"), QStringLiteral("AKSESUAR_ADI"), {}}});
}

} // namespace

PipelineSet AracSiparisVerisi(const Db& db, const QString& key)
{
    PipelineSet s;
    // The order pipeline is the master. Personel, Model, Renk and Cari are each tied to one of its
    // columns: SATIS_PER, MOD_KOD1, RENK1 and CARI_KOD.
    aracHattiEkle(db, s, QStringLiteral("Siparis"), QStringLiteral("ARCALSIP"),
                  QStringLiteral("SELECT * FROM ARCALSIP WHERE SIP_NO = :NO ORDER BY SIP_TARIH"),
                  belge(db, QStringLiteral("ARCALSIP"), QStringLiteral("SIP_NO"), key));
    aracHattiEkle(db, s, QStringLiteral("Personel"), QStringLiteral("ISCIUSTA"),
                  QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :SATIS_PER"), {},
                  QStringLiteral("SATIS_PER"));
    // The ordered type and colour, where the orders keep them.
    const bool turlu = db.dialect().columnExists(db, QStringLiteral("ARCALSIP"), QStringLiteral("MOD_KOD1"));
    // The Model and Renk pipelines are added only when ARCALSIP has the MOD_KOD1 column. Otherwise
    // the set has neither of them.
    if (turlu) {
        aracHattiEkle(db, s, QStringLiteral("Model"), QStringLiteral("MODEL"),
                      QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI, SATIS_FIYAT_TL, KDV, TAV_KOD FROM MODEL "
                                     "WHERE ARC_MODEL_KODU = :MOD_KOD1"),
                      {}, QStringLiteral("MOD_KOD1"));
        aracHattiEkle(db, s, QStringLiteral("Renk"), QStringLiteral("RENK"),
                      QStringLiteral("SELECT ARC_RENK_KODU, ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU = :RENK1"), {},
                      QStringLiteral("RENK1"));
    }
    aracHattiEkle(db, s, QStringLiteral("Cari"), QStringLiteral("CARI"), cariSorgusu(QStringLiteral("CARI_KOD")), {},
                  QStringLiteral("CARI_KOD"));
    return s;
}

PipelineSet AracFaturaVerisi(const Db& db, const QString& key)
{
    PipelineSet s;
    // The invoice row is the master. The pipeline for its customer is tied to its CARIKOD column,
    // and the Satici, Arac, Model and Aksesuar pipelines to its SATIS_NO and SASE_NO columns.
    aracHattiEkle(db, s, QStringLiteral("Fatura"), QStringLiteral("ASATIS"),
                  QStringLiteral("SELECT * FROM ASATIS WHERE SATIS_NO = :NO"),
                  belge(db, QStringLiteral("ASATIS"), QStringLiteral("SATIS_NO"), key));
    aracHattiEkle(db, s, QStringLiteral("Cari"), QStringLiteral("CARI"), cariSorgusu(QStringLiteral("CARIKOD")), {},
                  QStringLiteral("CARIKOD"));
    // The salesperson of the vehicle order delivered with the same sale number (the latest such order).
    if (db.dialect().columnExists(db, QStringLiteral("ARCALSIP"), QStringLiteral("SATIS_NO")))
        aracHattiEkle(db, s, QStringLiteral("Satici"), QStringLiteral("ARCALSIP"),
                      QStringLiteral("SELECT P.SIP_NO, P.SATIS_PER, I.ISCI_ADI FROM ARCALSIP P "
                                     "LEFT JOIN ISCIUSTA I ON I.ISCI_KOD = P.SATIS_PER WHERE P.SATIS_NO = :SATIS_NO "
                                     "AND P.SIP_TARIH = (SELECT MAX(P2.SIP_TARIH) FROM ARCALSIP P2 "
                                     "WHERE P2.SATIS_NO = P.SATIS_NO)"),
                      {}, QStringLiteral("SATIS_NO"));
    aracHattiEkle(db, s, QStringLiteral("Arac"), QStringLiteral("ARAC"),
                  QStringLiteral("SELECT * FROM ARAC WHERE SASE_NO = :SASE_NO"), {}, QStringLiteral("SASE_NO"));
    // MODEL is reached through ARAC, because the invoice row is tied by chassis number and not by
    // model code.
    aracHattiEkle(db, s, QStringLiteral("Model"), QStringLiteral("MODEL"),
                  QStringLiteral("SELECT M.* FROM MODEL M INNER JOIN ARAC A ON A.ARC_MODEL_KODU = M.ARC_MODEL_KODU "
                                 "WHERE A.SASE_NO = :SASE_NO"),
                  {}, QStringLiteral("SASE_NO"));
    aracHattiEkle(db, s, QStringLiteral("Aksesuar"), QStringLiteral("ARCAKS"),
                  QStringLiteral("SELECT K.AKS_KOD, A.AKSESUAR_ADI FROM ARCAKS K "
                                 "LEFT JOIN AKSESUAR A ON A.AKSESUAR_KODU = K.AKS_KOD WHERE K.SASE_NO = :SASE_NO "
                                 "ORDER BY K.AKS_KOD"),
                  {}, QStringLiteral("SASE_NO"));
    return s;
}

void RegisterAracSablonlari()
{
    // Each entry gives the holder's name, its title, the name of its entry point, the data builder
    // and the starting layout.
    const QList<std::tuple<QString, QString, const char*, PipelineSet (*)(const Db&, const QString&), Report (*)()>>
        tutucular{{QStringLiteral("ARCSIP"), QStringLiteral("Araç Sipariş Formu"), entry::TFormSipDizayn, AracSiparisVerisi,
                    siparisBaslangici},
                   {QStringLiteral("FAT"), QStringLiteral("Araç Faturası Tasarımı"), entry::TFormAracFatDizayn,
                    AracFaturaVerisi, faturaBaslangici}};
    for (const auto& [ad, baslik, giris, veri, baslangic] : tutucular) {
        TemplateHolder h;
        h.name = ad;
        h.tip = QStringLiteral("F");
        h.title = baslik;
        h.builtIn = baslangic;
        h.data = veri;
        RegisterTemplateHolder(h);
        // The init-capture copies the name, so the routine keeps it after the local list is gone.
        // Opening always uses the session's Database1.
        RegisterRoutine(QString::fromLatin1(giris),
                        [ad = ad](const OpenRequest& r) { RaporTasarla(r.ctx->Database1, ad, r.owner); });
    }
}

} // namespace tornaly::invoicing
