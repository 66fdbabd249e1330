#include "invoicing/designers/AracSablonlari.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/ReportDesigner.h"

namespace tornaly::invoicing {

namespace {

using namespace tornaly::report;

bool tabloVar(const Db& db, const QString& table) { return db.dialect().tableExists(db, table); }

void aracHattiEkle(const Db& db, PipelineSet& s, const QString& name, const QString& table, const QString& sql,
          const QString& masterKey = {})
{
    if (tabloVar(db, table))
        s.pipelines.append(QueryPipeline(db, name, sql, {}, masterKey));
}

Report aracBaslangici(const QString& title)
{
    Report r;
    r.name = title;
    r.title = title;
    r.pageHeader.height = 12;
    r.pageHeader.add(Named(Sized(Bold(Label(0, 0, 190, 8, title, Qt::AlignHCenter | Qt::AlignVCenter)), 12),
                           QStringLiteral("BASLIK")));
    r.pageFooter.height = 6;
    r.pageFooter.add(PageNo(150, 0, 40, 5));
    return r;
}

} // namespace

PipelineSet AracSiparisVerisi(const Db& db)
{
    PipelineSet s;
    aracHattiEkle(db, s, QStringLiteral("Siparis"), QStringLiteral("ARCALSIP"), QStringLiteral("SELECT * FROM ARCALSIP"));
    aracHattiEkle(db, s, QStringLiteral("Personel"), QStringLiteral("ISCIUSTA"),
         QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :SATIS_PER"), QStringLiteral("SATIS_PER"));
    aracHattiEkle(db, s, QStringLiteral("Cari"), QStringLiteral("CARI"),
         QStringLiteral("SELECT FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1, TEL2, VD, VN FROM CARI "
                        "WHERE CARI_KOD = :CARI_KOD"),
         QStringLiteral("CARI_KOD"));
    return s;
}

PipelineSet AracFaturaVerisi(const Db& db)
{
    PipelineSet s;
    aracHattiEkle(db, s, QStringLiteral("Fatura"), QStringLiteral("ASATIS"), QStringLiteral("SELECT * FROM ASATIS"));
    aracHattiEkle(db, s, QStringLiteral("Cari"), QStringLiteral("CARI"),
         QStringLiteral("SELECT FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1, TEL2, VD, VN FROM CARI "
                        "WHERE CARI_KOD = :CARI_KOD"),
         QStringLiteral("CARI_KOD"));
    return s;
}

void RegisterAracSablonlari()
{
    const QList<std::tuple<QString, QString, const char*, PipelineSet (*)(const Db&)>> tutucular{
        {QStringLiteral("ARCSIP"), QStringLiteral("Araç Sipariş Formu"), entry::TFormSipDizayn, AracSiparisVerisi},
        {QStringLiteral("FAT"), QStringLiteral("Araç Faturası Tasarımı"), entry::TFormAracFatDizayn, AracFaturaVerisi}};
    for (const auto& [ad, baslik, giris, veri] : tutucular) {
        TemplateHolder h;
        h.name = ad;
        h.tip = QStringLiteral("F");
        h.title = baslik;
        h.builtIn = [baslik = baslik] { return aracBaslangici(baslik); };
        h.data = [veri = veri](const Db& db, const QString&) { return veri(db); };
        RegisterTemplateHolder(h);
        RegisterRoutine(QString::fromLatin1(giris),
                        [ad = ad](const OpenRequest& r) { RaporTasarla(r.ctx->Database1, ad, r.owner); });
    }
}

} // namespace tornaly::invoicing
