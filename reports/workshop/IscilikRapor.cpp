/*
 * Builds two labour reports, each with a criteria dialog, a list window and a print: one row per
 * labour line, and one row per technician. It also builds the technician ranking and the detailed
 * summary used by the work-order list. Each dialog's readControls copies its fields into TSorgu
 * strings and checks them by parsing a copy. The matching ...KriterOku turns those strings into a
 * criteria struct, ...Kosullari turns the struct into a Kosullar set of SQL conditions with binds,
 * and the ...Sql function appends that set to a fixed SELECT. The list forms run that statement in
 * a grid with a totals footer, and their reportBuilder rebuilds the print from the same captured
 * criteria.
 */
#include "sql/TutarAlanlari.h"
#include "reports/workshop/IscilikRapor.h"

#include "connection/DonPara.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "personnel/PersonBr.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/criteria/ServisOrtak.h"
#include "reports/workshop/ServisIcmal.h"
#include "workshop/labour/forms/FRTBr.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

namespace {
// Both list entry points hand this text to RunList.
const QString kIscilikBos = QStringLiteral("Sorguya Ait Bilgi Yok");

// Joins two date texts for a subtitle line: "a" and "b" give "a - b", and two empty texts give " -
// ".
QString iscAralik(const QString& a, const QString& b) { return a + QStringLiteral(" - ") + b; }
} // namespace

// ---------------------------------------------------------------------------

bool IscilikKriterOku(const TSorgu& s, IscilikKriter* k, QString* hata)
{
    *k = IscilikKriter();
    // When the criteria were not accepted, only hepsi is set and every other field keeps its
    // default, so IscilikKosullari adds no condition at all.
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    // These TSorgu fields are the ones TFormIscilikSor::readControls fills, so the two must be
    // changed together.
    k->kod = s.SorguStrP;
    k->anaModel = s.SorguStrX;
    k->grup = s.SorguStrY;
    // Both ranges must parse; && stops at a bad opening range, so hata then describes that range
    // and the closing range is not read.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->acBas, &k->acSon, hata) &&
           TarihAraligiOku(s.str3, s.str4, &k->kapBas, &k->kapSon, hata);
}

// With hepsi the set stays empty and the list covers every labour line.
Kosullar IscilikKosullari(const IscilikKriter& k)
{
    Kosullar c(QStringLiteral("IS"));
    if (k.hepsi)
        return c;
    c.esit(QStringLiteral("ISCILIK.ARIZA_KODU"), k.kod);
    // A main model is matched through MODEL: work orders whose ARAC_TIP is any model code of that
    // main model; the value travels as the bind IS_MODEL.
    if (!k.anaModel.isEmpty())
        c.satir(QStringLiteral("ISEMRI.ARAC_TIP IN (SELECT ARC_MODEL_KODU FROM MODEL WHERE MODEL.MODEL=:IS_MODEL)"),
                {{QStringLiteral("IS_MODEL"), k.anaModel}});
    // FRT comes from a LEFT JOIN, so a category condition also drops labour lines with no FRT1
    // row, since their KBMY is NULL.
    c.esit(QStringLiteral("FRT.KBMY"), k.grup);
    // Opening dates filter on ARAC_GIRIS_TRH and closing dates on TAHMINI_TES_TRH.
    c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), k.acBas, k.acSon);
    c.gunler(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"), k.kapBas, k.kapSon);
    return c;
}

// Fills binds from the same Kosullar whose text it appends, so the placeholders in c.sql() always
// have values.
QString IscilikSql(const IscilikKriter& k, QVariantMap* binds)
{
    const Kosullar c = IscilikKosullari(k);
    *binds = c.binds();
    // The discount, the amount without VAT, the VAT and the total follow
    // from the line's own amount; a line without a discount rate has none.
    const QString toplam = QStringLiteral("(ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE*ISCILIK.QTY)");
    // Worked line: price 100, SURE 1.5, QTY 2 give TOPLAM 300; ISK_ORAN 10 gives ISK_TUT 30 and
    // TUTAR 270; KDV 20 gives KDVTUT 54 and NETTUT 324. Dividing by 100.0 keeps an integer rate
    // from truncating, as 10/100 would give 0.
    const QString isk = QStringLiteral("(COALESCE(ISCILIK.ISK_ORAN,0)/100.0*%1)").arg(toplam);
    const QString tutar = QStringLiteral("(%1-%2)").arg(toplam, isk);
    const QString kdv = QStringLiteral("(COALESCE(ISCILIK.KDV,0)/100.0*%1)").arg(tutar);
    // %3 appears twice (TUTAR and NETTUT), and arg() fills both. The 18 selected columns are in
    // the order of TFormIscilikRapor's captions. The INNER JOIN leaves out work orders that have
    // no labour lines. "WHERE 1=1" gives c.sql() a clause to extend.
    return QStringLiteral("SELECT ISCILIK.ARIZA_KODU, ISCILIK.ARIZA_ADI, FRT.KBMY, ISEMRI.IS_EMRI_NO, ISEMRI.PLAKA_NO,"
                          " ISEMRI.ARAC_GIRIS_TRH, ISEMRI.ARAC_TIP, ISEMRI.ARAC_MODEL, ISCILIK.ISCILIK_B_FIYATI,"
                          " ISCILIK.SURE*ISCILIK.QTY AS T_SURE, ISCILIK.KDV, %1 AS TOPLAM, ISCILIK.ISK_ORAN,"
                          " %2 AS ISK_TUT, %3 AS TUTAR, %4 AS KDVTUT, %3+%4 AS NETTUT, ISCILIK.SIRANO"
                          " FROM ISEMRI INNER JOIN ISCILIK ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                          " LEFT OUTER JOIN FRT1 FRT ON (ISCILIK.ARIZA_KODU=FRT.FRT_KODU)"
                          " WHERE 1=1")
               .arg(toplam, isk, tutar, kdv) +
           c.sql();
}

namespace {
// The print groups by ARIZA_KODU, so this order keeps each code's lines together, and within a
// code sorts them by entry date, work order and line number.
const QString kIscilikSira = QStringLiteral("ORDER BY ISCILIK.ARIZA_KODU, ISEMRI.ARAC_GIRIS_TRH, ISEMRI.IS_EMRI_NO,"
                                            " ISCILIK.SIRANO");
}

report::Report IscilikRaporu(const Db& db, const IscilikKriter& k, const TSorgu& s, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The list window uses the same statement with its own order, so the print and the grid show
    // the same rows.
    const QString sql = IscilikSql(k, &binds) + QLatin1Char(' ') + kIscilikSira;
    report::ListReportBuilder b(QStringLiteral("İşçilik Listesi"));
    FirmaBasligi(env, b);
    // The subtitle shows only the closing-date range (str3, str4), not the opening range.
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRIscilik"))
        .subtitle(QStringLiteral("Tarih Aralığı: ") + iscAralik(s.str3, s.str4))
        .groupBy(QStringLiteral("ARIZA_KODU"),
                 [](const report::RenderContext& c) { return c.str(QStringLiteral("ARIZA_KODU")) + QStringLiteral("  ") + c.str(QStringLiteral("ARIZA_ADI")); },
                 [](const report::RenderContext& c) { return c.str(QStringLiteral("ARIZA_KODU")) + QStringLiteral(" Toplam :"); })
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İş Emri No"), 20)
        .date(QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("Giriş Tarihi"), 20)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 24)
        .text(QStringLiteral("ARAC_TIP"), QStringLiteral("Araç Tipi"), 24)
        .text(QStringLiteral("ARAC_MODEL"), QStringLiteral("Model"), 14)
        .money(QStringLiteral("T_SURE"), QStringLiteral("Süre"), 20, true, QStringLiteral(",0.00"))
        .money(QStringLiteral("TOPLAM"), QStringLiteral("Tutar"), 28)
        .summary(QStringLiteral("Genel Toplam :"));
    return b.build();
}

// The criteria dialog: labour code with a browser, main model, labour category, and the opening
// and closing date ranges.
TFormIscilikSor::TFormIscilikSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("İşçilik Sorgusu"), parent), m_ctx(env.ctx)
{
    setObjectName(QStringLiteral("FormIscilikSor"));
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(QStringLiteral("Tamam"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    CancelBtn->setText(QStringLiteral("&Vazgeç"));
    auto* form = new QFormLayout(body());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BtnSec = new QPushButton(QStringLiteral("&Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    BtnSec->setAutoDefault(false);
    auto* satir = new QHBoxLayout;
    satir->addWidget(Edit1);
    satir->addWidget(BtnSec);
    form->addRow(QStringLiteral("İşçilik"), satir);
    // The empty first item carries empty data, so leaving it selected adds no model condition. The
    // other items carry MODEL_KOD, which IscilikKosullari compares with MODEL.MODEL.
    RxLookupEdit3 = new QComboBox(this);
    RxLookupEdit3->setObjectName(QStringLiteral("RxLookupEdit3"));
    RxLookupEdit3->addItem(QString(), QString());
    // Without a session the combo holds only the empty item.
    if (env.ctx) {
        Query q(env.ctx->Database1, QStringLiteral("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_KOD"));
        q.exec();
        while (q.next())
            RxLookupEdit3->addItem(q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString(), q.value(0).toString());
    }
    form->addRow(QStringLiteral("Araç Model"), RxLookupEdit3);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The empty item and "Diğer" both carry empty data, so either one adds no category condition.
    ComboBox1->addItem(QString(), QString());
    ComboBox1->addItem(QStringLiteral("Mekanik"), QStringLiteral("M"));
    ComboBox1->addItem(QStringLiteral("Kaporta"), QStringLiteral("K"));
    ComboBox1->addItem(QStringLiteral("Boya"), QStringLiteral("B"));
    ComboBox1->addItem(QStringLiteral("Diğer"), QString());
    form->addRow(QStringLiteral("Ana Grup"), ComboBox1);
    TarihAraligi(this, form, &MaskEdRT1, &MaskEdRTSON, "MaskEdRT1", "MaskEdRTSON", QStringLiteral("İşemri Açılış"));
    TarihAraligi(this, form, &DEKapanis1, &DEKapanis2, "DEKapanis1", "DEKapanis2", QStringLiteral("İşemri Kapanış"));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
}

// Without a session there is no browser to open, and the click does nothing.
void TFormIscilikSor::BtnSecClick()
{
    if (!m_ctx)
        return;
    const TDonPara d = workshop::FRTSec(*m_ctx, 1, this);
    if (!d.KodStr.isEmpty())
        Edit1->setText(d.KodStr);
}

// Returns true only when both date ranges parse. The check runs on a copy with GeriDon 'T', so the
// check itself leaves s's own GeriDon as it is.
bool TFormIscilikSor::readControls(TSorgu& s)
{
    s.SorguStrP = Edit1->text().trimmed();
    s.SorguStrX = RxLookupEdit3->currentData().toString();
    s.SorguStrY = ComboBox1->currentData().toString();
    s.SorguStrA = TarihMetni(MaskEdRT1);
    s.SorguStrB = TarihMetni(MaskEdRTSON);
    s.str3 = TarihMetni(DEKapanis1);
    s.str4 = TarihMetni(DEKapanis2);
    IscilikKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(IscilikKriterOku(dene, &k, &hata), hata);
}

// The grid runs IscilikSql with its binds and offers one ordering, by labour code (kIscilikSira),
// selected as index 0.
TFormIscilikRapor::TFormIscilikRapor(const Db& db, const ReportMenuEnv& env, const IscilikKriter& k, const TSorgu& s,
                                     QWidget* parent)
    : report::TListeForm(db, QStringLiteral("İşçilik Raporu"), parent)
{
    setObjectName(QStringLiteral("FormIscilikRapor"));
    QVariantMap binds;
    report::ListQuery q(QStringList{IscilikSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("İşçilik Kodu"), kIscilikSira}}, 0);
    // Amount columns get the money format, ISK_ORAN two decimals, and KDV and T_SURE the plain
    // number format.
    SetTutarAlanlari(*model(), {QStringLiteral("ISCILIK_B_FIYATI"), QStringLiteral("ISK_TUT"),
                                QStringLiteral("KDVTUT"), QStringLiteral("NETTUT"), QStringLiteral("TOPLAM"),
                                QStringLiteral("TUTAR")});
    SetSayiBicimleri(*model(), {{QStringLiteral("ISK_ORAN"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*model(), {QStringLiteral("KDV"), QStringLiteral("T_SURE")});
    setCaptions({QStringLiteral("İşçilik Kodu"), QStringLiteral("İşçilik Adı"), QStringLiteral("Grup"),
                 QStringLiteral("İş Emri No"), QStringLiteral("Plaka"), QStringLiteral("Giriş Tarihi"),
                 QStringLiteral("Araç Tipi"), QStringLiteral("Model"), QStringLiteral("Birim Fiyat"),
                 QStringLiteral("Süre"), QStringLiteral("Kdv %"), QStringLiteral("Tutar"), QStringLiteral("İsk. %"),
                 QStringLiteral("İsk. Tutarı"), QStringLiteral("Kdv.siz Toplam"), QStringLiteral("Kdv Tutar"),
                 QStringLiteral("Genel Toplam"), QStringLiteral("Sıra")});
    // sums.value(i) follows the order of the field list: index 0 is T_SURE, shown with no
    // decimals, and indexes 1–5 are the money columns from TOPLAM to NETTUT.
    setTotalsFooter({QStringLiteral("T_SURE"), QStringLiteral("TOPLAM"), QStringLiteral("ISK_TUT"),
                                        QStringLiteral("TUTAR"), QStringLiteral("KDVTUT"), QStringLiteral("NETTUT")}, [](const BoundQueryModel::Totals& t) {
        const auto p = [](double v) { return FormatMoney(v, MoneyDisplayFormat()); };
        return QStringLiteral("Kayıt Sayısı : %1    Süre : %2    Tutar : %3    İskonto : %4    Kdv.siz : %5    Kdv : %6"
                              "    Genel Toplam : %7")
            .arg(QString::number(t.count), FormatMoney(t.sums.value(0), QStringLiteral(",0")), p(t.sums.value(1)),
                 p(t.sums.value(2)), p(t.sums.value(3)), p(t.sums.value(4)), p(t.sums.value(5)));
    });
    // db, k, s and env are captured by value, so the print can be built after the constructor's
    // arguments are gone.
    reportBuilder = [db, k, s, env] { return IscilikRaporu(db, k, s, env); };
    BtnExcel->setText(QStringLiteral("Excele Aktar"));
}

// birim is static, so it lasts across every call of this entry point.
void IscilikSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormIscilikSor(env, r, env.menu); });
}

std::unique_ptr<TFormIscilikRapor> IscilikListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    IscilikKriter k;
    QString hata;
    if (KriterHatasi(IscilikKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormIscilikRapor>(env.ctx->Database1, env, k, sorgu, env.menu);
}

// The list is only run when a form was built.
void IscilikListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = IscilikListesi(env, sorgu))
        report::RunList(*f, kIscilikBos);
}

// ---------------------------------------------------------------------------

bool PersonelKriterOku(const TSorgu& s, PersonelKriter* k, QString* hata)
{
    *k = PersonelKriter();
    // As in IscilikKriterOku: when not accepted, no technician or date condition is set.
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    k->personel = s.SorguStrX;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->acBas, &k->acSon, hata) &&
           TarihAraligiOku(s.str3, s.str4, &k->kapBas, &k->kapSon, hata);
}

// Filters by opening date, closing date and technician code (ONARAN_KISI).
Kosullar PersonelKosullari(const PersonelKriter& k)
{
    Kosullar c(QStringLiteral("PI"));
    if (k.hepsi)
        return c;
    c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), k.acBas, k.acSon);
    c.gunler(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"), k.kapBas, k.kapSon);
    c.esit(QStringLiteral("ISCILIK.ONARAN_KISI"), k.personel);
    return c;
}

// Worked VERIM: standard 10 h and actual 8 h give (10−8)·100/10 = 20; actual 12 h gives −20. A
// missing actual time counts as 0 and gives 100, and a standard of 0 gives 0. FIILI_SURE itself
// has no COALESCE, so it is NULL when no line has an actual time. Lines of work orders with IPTAL
// 'E' are left out, and a NULL IPTAL counts as not cancelled. IE_ADET counts distinct work orders.
// An empty order leaves the grouping unordered.
QString PersonelIscilikSql(const Kosullar& c, const QString& order)
{
    // Efficiency is the share of the standard time saved; a technician
    // without standard time has none to save, so 0 rather than a division by zero.
    const QString sure = QStringLiteral("SUM(ISCILIK.SURE*ISCILIK.QTY)");
    const QString fiili = QStringLiteral("COALESCE(SUM(ISCILIK.FIILISURE),0)");
    return QStringLiteral("SELECT ISCILIK.ONARAN_KISI, ISCIUSTA.ISCI_ADI, %1 AS T_SURE, SUM(ISCILIK.FIILISURE) AS FIILI_SURE,"
                          " CASE WHEN COALESCE(%1,0)=0 THEN 0 ELSE (%1-%2)*100.0/%1 END AS VERIM,"
                          " COUNT(*) AS ADET, SUM(ISCILIK.QTY*ISCILIK.SURE*ISCILIK.ISCILIK_B_FIYATI) AS TOPLAM_TUTAR,"
                          " ISCIUSTA.GOREVI, COUNT(DISTINCT ISCILIK.ISEMRI_NO) AS IE_ADET"
                          " FROM ISCILIK INNER JOIN ISCIUSTA ON (ISCILIK.ONARAN_KISI=ISCIUSTA.ISCI_KOD)"
                          " INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                          " WHERE ISEMRI.IS_EMRI_NO IS NOT NULL AND COALESCE(ISEMRI.IPTAL,'H')<>'E'")
               .arg(sure, fiili) +
           c.sql() + QStringLiteral(" GROUP BY ISCILIK.ONARAN_KISI, ISCIUSTA.ISCI_ADI, ISCIUSTA.GOREVI ") + order;
}

// The list's conditions go into an IN subquery over IsEmriFrom, with its joins and aliases. FD is
// joined only when fatDurum is above 0. The subquery's binds go into the outer set, so the
// ranking's own FROM needs none of the list's joins.
Kosullar PersonelSiraKosullari(const IsEmriKriter& k)
{
    const Kosullar liste = IsEmriKosullari(k);
    Kosullar c(QStringLiteral("IE"));
    c.satir(QStringLiteral("ISEMRI.IS_EMRI_NO IN (SELECT ISEMRI.IS_EMRI_NO") + IsEmriFrom(k.fatDurum > 0) +
                QStringLiteral(" WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") + liste.sql() + QLatin1Char(')'),
            liste.binds());
    return c;
}

// One row per technician, with column sums in the summary band. The caller supplies the statement,
// its binds and the date line.
report::Report PersonelIscilikRaporu(const Db& db, const QString& sql, const QVariantMap& binds, const QString& tarih,
                                     const ReportMenuEnv& env)
{
    report::ListReportBuilder b(QStringLiteral("Personel-İşçilik Listesi"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QuickRep1"))
        .subtitle(QStringLiteral("Tarih Aralığı: ") + tarih)
        .text(QStringLiteral("ONARAN_KISI"), QStringLiteral("Personel Kodu"), 22)
        .text(QStringLiteral("ISCI_ADI"), QStringLiteral("Personel Adı"), 40)
        .money(QStringLiteral("T_SURE"), QStringLiteral("Toplam Süre"), 20, true, QStringLiteral(",0.00"))
        .money(QStringLiteral("FIILI_SURE"), QStringLiteral("Toplam Fiili Süre"), 24, true, QStringLiteral(",0.00"))
        .money(QStringLiteral("VERIM"), QStringLiteral("Verimlilik %"), 20, false, QStringLiteral("#,#.#"))
        .number(QStringLiteral("ADET"), QStringLiteral("Adet"), 12)
        .money(QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Tutar"), 26)
        .text(QStringLiteral("GOREVI"), QStringLiteral("Görevi"), 26)
        .summary(QStringLiteral("Toplamlar :"));
    return b.build();
}

// Ranks by standard hours, highest first, with the technician code breaking ties. The date line
// has two ranges on two lines: SorguStrP–SorguStrQ, then SorguStrA–SorguStrB.
report::Report PersonelIscilikSirala(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env)
{
    const Kosullar c = PersonelSiraKosullari(k);
    return PersonelIscilikRaporu(db, PersonelIscilikSql(c, QStringLiteral("ORDER BY SUM(ISCILIK.SURE*ISCILIK.QTY) DESC,"
                                                                              " ISCILIK.ONARAN_KISI")),
                                 c.binds(), iscAralik(s.SorguStrP, s.SorguStrQ) + QLatin1Char('\n') + iscAralik(s.SorguStrA, s.SorguStrB),
                                 env);
}

QList<report::Report> AyrintiliIcmal(QWidget* parent, const Db& db, const IsEmriKriter& k, const TSorgu& s,
                                     const ReportMenuEnv& env)
{
    // The service summary filled with the list's own conditions prints its
    // model distribution; the ranking follows on a page of its own. Both are
    // read first, in one run, so that a cancel prints neither.
    const QString aralik = iscAralik(s.SorguStrP, s.SorguStrQ) + QLatin1Char('\n') + iscAralik(s.SorguStrA, s.SorguStrB);
    // The summary's scope is built from the list's criteria and the same two-line date text as the
    // ranking.
    const ServisIcmalKapsam kapsam = IsEmriKapsami(k, aralik);
    report::Report sira = PersonelIscilikSirala(db, k, s, env);
    ServisIcmalVerisi v;
    // RaporVerisiTopla returns false when the run was stopped. Then neither report is returned,
    // even if the summary's data was already read.
    if (!RaporVerisiTopla(parent, db, [&](const Db& own, IsIzleyici& iz) {
            v = ServisIcmalOku(own, kapsam, [&](int bitti, int toplam) { RaporAdimi(&iz, bitti, toplam); });
            RaporSatirlariniOku(sira, own, iz);
        }))
        return {};
    // The summary form is built from the data already read, and its model-distribution print comes
    // first in the returned list, before the ranking.
    const TFormServisIcmalRapor ozet(db, env, kapsam, v);
    return {ozet.aracTipRaporu(), sira};
}

// The criteria dialog: opening and closing date ranges, and a technician code with a picker.
TSorIsciDlg::TSorIsciDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Personel İşçilik Listesi"), parent), m_ctx(env.ctx)
{
    setObjectName(QStringLiteral("SorIsciDlg"));
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(QStringLiteral("Tamam"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    CancelBtn->setText(QStringLiteral("Vazgeç"));
    auto* form = new QFormLayout(body());
    TarihAraligi(this, form, &DateIlk, &DateSon, "DateIlk", "DateSon", QStringLiteral("İşemri Açılış"));
    TarihAraligi(this, form, &DEKapanis1, &DEKapanis2, "DEKapanis1", "DEKapanis2", QStringLiteral("İşemri Kapanış"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BtnPerSec = new QPushButton(QStringLiteral("Per.Seç"), this);
    BtnPerSec->setObjectName(QStringLiteral("BtnPerSec"));
    BtnPerSec->setAutoDefault(false);
    auto* satir = new QHBoxLayout;
    satir->addWidget(Edit1);
    satir->addWidget(BtnPerSec);
    form->addRow(QStringLiteral("Personel Kodu"), satir);
    connect(BtnPerSec, &QPushButton::clicked, this, Guarded([this] { BtnPerSecClick(); }));
}

// PersonelSec fills d through its reference argument. An empty code leaves the field as it is, and
// without a session nothing opens.
void TSorIsciDlg::BtnPerSecClick()
{
    if (!m_ctx)
        return;
    TDonPara d;
    PersonelSec(*m_ctx, 1, d, this);
    if (!d.KodStr.isEmpty())
        Edit1->setText(d.KodStr);
}

// Same check as TFormIscilikSor::readControls: true only when both date ranges parse, tested on a
// copy with GeriDon 'T'.
bool TSorIsciDlg::readControls(TSorgu& s)
{
    s.SorguStrA = TarihMetni(DateIlk);
    s.SorguStrB = TarihMetni(DateSon);
    s.str3 = TarihMetni(DEKapanis1);
    s.str4 = TarihMetni(DEKapanis2);
    s.SorguStrX = Edit1->text().trimmed();
    PersonelKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(PersonelKriterOku(dene, &k, &hata), hata);
}

namespace {
// The print's order: technician name descending under the TURKCE collation, then code. The print
// applies it straight to the grouping, not to the derived table.
const QString kPersonelSira = QStringLiteral("ORDER BY ISCIUSTA.ISCI_ADI COLLATE TURKCE DESC, ISCILIK.ONARAN_KISI");
}

TFormPersonelRapor::TFormPersonelRapor(const Db& db, const ReportMenuEnv& env, const PersonelKriter& k, const TSorgu& s,
                                       QWidget* parent)
    : report::TListeForm(db, QStringLiteral("Personel İşçilik Raporu"), parent)
{
    setObjectName(QStringLiteral("FormPersonelRapor"));
    const Kosullar c = PersonelKosullari(k);
    // The grouping stays whole inside a derived table, so the list can order it.
    report::ListQuery q(QStringList{QStringLiteral("SELECT * FROM (") + PersonelIscilikSql(c, {}) +
                                    QStringLiteral(") P WHERE 1=1")});
    // The binds belong to the conditions inside the derived table, and the outer WHERE 1=1 adds
    // none of its own.
    q.conditions({}, c.binds());
    // The outer query selects from P, so this ordering must name P's columns, not ISCIUSTA's or
    // ISCILIK's.
    setQuery(q, {{QStringLiteral("Personel Adı"), QStringLiteral("ORDER BY P.ISCI_ADI COLLATE TURKCE DESC, P.ONARAN_KISI")}}, 0);
    SetTutarAlanlari(*model(), {QStringLiteral("TOPLAM_TUTAR")});
    SetSayiAlanlari(*model(), {QStringLiteral("FIILI_SURE"), QStringLiteral("T_SURE"), QStringLiteral("VERIM")});
    setOrderKeys({QStringLiteral("ONARAN_KISI")});
    setCaptions({QStringLiteral("Personel Kodu"), QStringLiteral("Personel Adı"), QStringLiteral("Toplam Süre"),
                 QStringLiteral("Toplam Fiili Süre"), QStringLiteral("Verimlilk%"), QStringLiteral("İşçililk Adet"),
                 QStringLiteral("İşçililk Tutar"), QStringLiteral("Görevi"), QStringLiteral("İş Emri Adet")});
    // sums.value(0..2) follow T_SURE, FIILI_SURE, TOPLAM_TUTAR: both times with two decimals, the
    // amount in the money format.
    setTotalsFooter({QStringLiteral("T_SURE"), QStringLiteral("FIILI_SURE"), QStringLiteral("TOPLAM_TUTAR")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Toplamlar :  Süre : %1    Fiili Süre : %2    Tutar : %3")
            .arg(FormatMoney(t.sums.value(0), QStringLiteral(",0.00")), FormatMoney(t.sums.value(1), QStringLiteral(",0.00")),
                 FormatMoney(t.sums.value(2), MoneyDisplayFormat()));
    });
    // The print's date line is the closing-date range (str3, str4). c is captured by value, so the
    // print uses the same conditions and binds as the grid.
    reportBuilder = [db, c, s, env] {
        return PersonelIscilikRaporu(db, PersonelIscilikSql(c, kPersonelSira), c.binds(), iscAralik(s.str3, s.str4), env);
    };
    BtnExcel->setText(QStringLiteral("Excele Aktar"));
    addCloseButton();
}

void PersonelIscilikSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TSorIsciDlg(env, r, env.menu); });
}

// Like IscilikListesi: null on bad criteria, and env.ctx must not be null.
std::unique_ptr<TFormPersonelRapor> PersonelIscilikListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    PersonelKriter k;
    QString hata;
    if (KriterHatasi(PersonelKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormPersonelRapor>(env.ctx->Database1, env, k, sorgu, env.menu);
}

void PersonelIscilikListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = PersonelIscilikListesi(env, sorgu))
        report::RunList(*f, kIscilikBos);
}

} // namespace tornaly::reports
