/*
 * Builds two workshop reports over work orders: the vehicles in service, open or closed, and how
 * long closed work orders stayed in service. For each report, an SQL builder turns criteria into a
 * SELECT plus bind values through Kosullar. The same text feeds both the on-screen list form and
 * the printed report, so grid and print select the same rows. The open/closed list opens without a
 * dialog and prints from its own buttons. The time-in-service report goes through a criteria
 * dialog and KalisSureKriterOku, then a list form whose chosen sort also orders the print.
 */
#include "reports/workshop/ServisSure.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ServisOrtak.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

namespace {
// kAcikBos is the empty-list message of the vehicles-in-service form, kSureBos that of the
// time-in-service list.
const QString kAcikBos = QStringLiteral("Sorguya Ait Bilgi Yok");
const QString kSureBos = QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok");
// Day format of the dates in the closed list's subtitle.
const QString kGun = QStringLiteral("dd.MM.yyyy");
} // namespace

// Returns the SELECT for open (kapali false) or closed work orders and fills binds with the values
// its conditions need; callers append their own ORDER BY. Dates are applied only to closed orders,
// so bas and son are ignored for the open list.
QString ServistekiAraclarSql(const Db& db, bool kapali, const QDate& bas, const QDate& son, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SA"));
    // An order is open unless KAPANDI is 'E': a NULL KAPANDI becomes 'H' through COALESCE, so an
    // order never marked either way shows on the open list and never on the closed one.
    c.satir(kapali ? QStringLiteral("ISEMRI.KAPANDI='E'") : QStringLiteral("COALESCE(ISEMRI.KAPANDI,'H')<>'E'"));
    if (kapali)
        c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), bas, son);
    *binds = c.binds();
    // The fixed WHERE keeps only numbered orders, and the Kosullar text follows it. GUN_FARKI is
    // the day difference GunFarkiSql builds for this database. TalimatSql adds the instruction
    // columns last, after the 16 named ones.
    return QStringLiteral("SELECT ISEMRI.IS_EMRI_NO, ISEMRITIP.ISEMRI_TIP_ADI AS IE_TIP_ADI, ISEMRI.YABANCI_ARAC,"
                          " ISEMRI.TEKRAR, ISEMRI.PLAKA_NO, CARI.FIRMA_ADI, ISEMRI.ARAC_MODEL, ISEMRI.ARAC_GIRIS_TRH,"
                          " ISEMRI.TAHMINI_TES_TRH, ISEMRI.SASI_NO, ") +
           GunFarkiSql(db) +
           QStringLiteral(" AS GUN_FARKI, ISEMRI.IS_ENO, ISEMRI.KAPANDI, ISEMRI.ARAC_TIP, MODEL.MODEL, ISEMRI.IE_TIP, ") +
           TalimatSql() +
           QStringLiteral(" FROM ISEMRI LEFT OUTER JOIN CARI ON (ISEMRI.CARI_KOD=CARI.CARI_KOD)"
                          " LEFT OUTER JOIN MODEL ON (ISEMRI.ARAC_TIP=MODEL.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN ISEMRITIP ON (ISEMRITIP.ISEMRI_TIP=ISEMRI.IE_TIP)"
                          " WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") +
           c.sql();
}

// Print of the open or closed list, newest entry date first and, within one entry date, highest
// order number first.
report::Report ServistekiAraclarRaporu(const Db& db, bool kapali, const QDate& bas, const QDate& son,
                                       const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = ServistekiAraclarSql(db, kapali, bas, son, &binds) +
                        QStringLiteral(" ORDER BY ISEMRI.ARAC_GIRIS_TRH DESC, ISEMRI.IS_EMRI_NO DESC");
    report::ListReportBuilder b(kapali ? QStringLiteral("İ.E. Kapalı olan Servisteki Araçlar Listesi")
                                       : QStringLiteral("İ.E. Açık Olan Servisteki Araçlar Listesi"));
    FirmaBasligi(env, b);
    // The date line appears only on the closed print, and only when at least one date is set. An
    // unset date prints as empty text, so 01.03.2026 alone reads "Giriş Tarihi : 01.03.2026 - ".
    if (kapali && (bas.isValid() || son.isValid()))
        b.subtitle(QStringLiteral("Giriş Tarihi : ") + bas.toString(kGun) + QStringLiteral(" - ") + son.toString(kGun));
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRServisRapor"))
        .landscape()
        .computed(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 10,
                  [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#"),
                  Qt::AlignRight)
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İENo"), 15)
        .text(QStringLiteral("IE_TIP_ADI"), QStringLiteral("İ.E. Tip"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri Adı"), 50)
        .text(QStringLiteral("ARAC_MODEL"), QStringLiteral("Model Yılı"), 14)
        .text(QStringLiteral("MODEL"), QStringLiteral("Model Tipi"), 20)
        .date(QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("Giriş Tarihi"), 18)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 18)
        .number(QStringLiteral("GUN_FARKI"), QStringLiteral("Gün Farkı"), 14)
        .date(QStringLiteral("TAHMINI_TES_TRH"), QStringLiteral("Tahmini Çıkış Tarihi"), 24)
        .text(QStringLiteral("MUSTALIM_1"), QStringLiteral("Talimat"), 60);
    // The summary band is fixed at 7 units for the label and the vehicle count. The count is the
    // render context's row number, the same counter the Sıra column shows.
    report::Report r = b.build();
    r.summary.height = 7;
    r.summary.add(report::Bold(report::Label(0, 1, 70, 5, QStringLiteral("Toplam Servisteki Araç Sayısı :"))));
    r.summary.add(report::Named(
        report::Expr(72, 1, 20, 5, [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#")),
        QStringLiteral("AracSayisi")));
    return r;
}

// List form of the open orders; the closed orders are reached only as a print, through BtnKapali.
TFormServisRapor::TFormServisRapor(const Db& db, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, QStringLiteral("Servisteki Araçlar Raporu"), parent), m_db(db), m_env(env)
{
    setObjectName(QStringLiteral("FormServisRapor"));
    QVariantMap binds;
    // Open orders without dates: the grid always shows the open list, whatever the date fields
    // hold.
    report::ListQuery q(QStringList{ServistekiAraclarSql(db, false, {}, {}, &binds)});
    q.conditions({}, binds);
    // A single sort choice, entry date newest first, selected as index 0.
    setQuery(q, {{QStringLiteral("Giriş Tarihi"), QStringLiteral("ORDER BY ISEMRI.ARAC_GIRIS_TRH DESC, ISEMRI.IS_EMRI_NO DESC")}},
             0);
    QStringList basliklar{QStringLiteral("İş Emri No"), QStringLiteral("Tip"), QStringLiteral("Yab.Araç"),
                          QStringLiteral("Tekrar"), QStringLiteral("Plaka"), QStringLiteral("Müşteri"),
                          QStringLiteral("Model Yılı"), QStringLiteral("Giriş Tarihi"), QStringLiteral("Çıkış Tarihi"),
                          QStringLiteral("Şase No"), QStringLiteral("Ser.Kalış (Gün)"), QStringLiteral("Giriş No"),
                          QStringLiteral("Kapandı"), QStringLiteral("Model Kodu"), QStringLiteral("Model"),
                          QStringLiteral("Tip Kodu")};
    // Ten "Talimat n" captions follow the 16 above, for the columns TalimatSql appends after the
    // 16 named ones.
    for (int i = 1; i <= 10; ++i)
        basliklar << QStringLiteral("Talimat %1").arg(i);
    setCaptions(basliklar);
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Kayıt Sayısı : %1").arg(t.count); });
    // The form's generic print is the open list, the same report BtnAcik prints.
    reportBuilder = [this] { return ServistekiAraclarRaporu(m_db, false, {}, {}, m_env); };
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = report::MakeDateEdit(this, QStringLiteral("DateEdit2"));
    BtnAcik = new QPushButton(QStringLiteral("Açık İ.E. Liste Dökümü"), this);
    BtnAcik->setObjectName(QStringLiteral("BtnAcik"));
    BtnKapali = new QPushButton(QStringLiteral("Kapalı İ.E. Liste Dökümü"), this);
    BtnKapali->setObjectName(QStringLiteral("BtnKapali"));
    commandRow()->insertWidget(0, BtnAcik);
    commandRow()->insertWidget(1, new QLabel(QStringLiteral("Araç Giriş Tarihi"), this));
    commandRow()->insertWidget(2, DateEdit1);
    commandRow()->insertWidget(3, DateEdit2);
    commandRow()->insertWidget(4, BtnKapali);
    BtnListe->hide();
    connect(BtnAcik, &QPushButton::clicked, this, Guarded([this] { BtnAcikClick(); }));
    connect(BtnKapali, &QPushButton::clicked, this, Guarded([this] { BtnKapaliClick(); }));
}

// Prints the open list to the output chosen in CmbCikti and returns RaporCikti's result.
QString TFormServisRapor::BtnAcikClick()
{
    report::Report r = ServistekiAraclarRaporu(m_db, false, {}, {}, m_env);
    return report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
}

QString TFormServisRapor::BtnKapaliClick()
{
    QDate bas, son;
    QString hata;
    // Reads both masked date fields as one range. On a bad date or a reversed range, KriterHatasi
    // reports hata and nothing is printed; the result is then an empty string.
    if (KriterHatasi(TarihAraligiOku(MaskedDateText(DateEdit1->text()), MaskedDateText(DateEdit2->text()), &bas, &son,
                                     &hata),
                     hata))
        return {};
    report::Report r = ServistekiAraclarRaporu(m_db, true, bas, son, m_env);
    return report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
}

std::unique_ptr<TFormServisRapor> ServistekiAraclarFormu(ReportMenuEnv& env)
{
    // The form uses the session's Database1 and has the report menu as parent; the caller owns the
    // returned form.
    return std::make_unique<TFormServisRapor>(env.ctx->Database1, env, env.menu);
}

void ServistekiAraclarGoster(ReportMenuEnv& env)
{
    auto f = ServistekiAraclarFormu(env);
    report::RunList(*f, kAcikBos);
}

// ---------------------------------------------------------------------------

bool KalisSureKriterOku(const TSorgu& s, KalisSureKriter* k, QString* hata)
{
    *k = KalisSureKriter();
    // A query that was not accepted means all rows: the criterion keeps its defaults with hepsi
    // set, and true is returned without reading any field.
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    // Model, plate and chassis are taken from SorguStrP, SorguStrX and SorguStrQ as typed. Only
    // the dates are checked, and that check is the function's result.
    k->model = s.SorguStrP;
    k->plaka = s.SorguStrX;
    k->sase = s.SorguStrQ;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

// Selects closed work orders only, each joined to its vehicle by chassis, to the vehicle's model
// and to the account. The inner joins drop an order whose chassis, model or account has no row.
// With hepsi set no condition is added, so dates, plate, chassis and model are ignored.
QString KalisSureSql(const Db& db, const KalisSureKriter& k, const QString& order, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("KS"));
    if (!k.hepsi) {
        c.gunler(QStringLiteral("Isemri.ARAC_GIRIS_TRH"), k.bas, k.son);
        c.esit(QStringLiteral("Isemri.PLAKA_NO"), k.plaka);
        c.esit(QStringLiteral("Isemri.SASI_NO"), k.sase);
        c.esit(QStringLiteral("MODEL.MODEL"), k.model);
    }
    *binds = c.binds();
    // order follows a space and may be empty, as it is for the list form's base query and for the
    // count query in KalisSureRaporu.
    return QStringLiteral("SELECT Isemri.CARI_KOD, Cari.FIRMA_ADI, Isemri.PLAKA_NO, Isemri.ARAC_GIRIS_TRH,"
                          " Isemri.TAHMINI_TES_TRH, ") +
           GunFarkiSql(db, QStringLiteral("Isemri")) +
           QStringLiteral(" AS GUN_FARKI, Isemri.ARAC_GIRIS_SAAT, Isemri.TAH_TES_SAAT, Isemri.SASI_NO, MODEL.MARKA,"
                          " MODEL.MODEL, MODEL.ARC_MODEL_ADI, MODEL.ARC_MODEL_KODU, Arac.ARC_MODEL_TRH,"
                          " Cari.YETKILI_ADI, Cari.YETKILI_SOYAD, Isemri.IS_EMRI_NO"
                          " FROM ISEMRI Isemri INNER JOIN ARAC Arac ON (Arac.SASE_NO=Isemri.SASI_NO)"
                          " INNER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=Arac.ARC_MODEL_KODU)"
                          " INNER JOIN CARI Cari ON (Isemri.CARI_KOD=Cari.CARI_KOD)"
                          " WHERE Isemri.KAPANDI='E'") +
           c.sql() + QLatin1Char(' ') + order;
}

// Sort choices of the list form as caption and ORDER BY pairs; the first one, account name, is
// also the print's default.
QList<QPair<QString, QString>> KalisSureSiralamalari()
{
    // Every choice ends on the order number, so rows that are equal on the chosen key still come
    // out in one fixed order.
    const QString k = QStringLiteral(", Isemri.IS_EMRI_NO");
    return {{QStringLiteral("Cari Adı"), QStringLiteral("ORDER BY Cari.FIRMA_ADI COLLATE TURKCE") + k},
            {QStringLiteral("Plaka"), QStringLiteral("ORDER BY Arac.PLAKA") + k},
            {QStringLiteral("Model"), QStringLiteral("ORDER BY MODEL.MARKA COLLATE TURKCE, MODEL.MODEL COLLATE TURKCE") + k},
            {QStringLiteral("Araç Giriş Tarihi"), QStringLiteral("ORDER BY Isemri.ARAC_GIRIS_TRH, Isemri.TAHMINI_TES_TRH") + k},
            {QStringLiteral("Süre"), QStringLiteral("ORDER BY GUN_FARKI, Isemri.ARAC_GIRIS_SAAT DESC") + k},
            {QStringLiteral("Cari Kodu"), QStringLiteral("ORDER BY Isemri.CARI_KOD") + k}};
}

report::Report KalisSureRaporu(const Db& db, const KalisSureKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                               const QString& order)
{
    QVariantMap binds;
    // An empty order falls back to the first choice, "ORDER BY Cari.FIRMA_ADI COLLATE TURKCE,
    // Isemri.IS_EMRI_NO".
    const QString sql = KalisSureSql(db, k, order.isEmpty() ? KalisSureSiralamalari().first().second : order, &binds);
    report::ListReportBuilder b(QStringLiteral("Araçların Serviste Kalış Süreleri"));
    FirmaBasligi(env, b);
    // The subtitle shows the query's date texts as they stand, not the parsed dates.
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRKalisSure"))
        .landscape()
        .subtitle(QStringLiteral("Araç Giriş Trh. : ") + s.SorguStrA.str() + QStringLiteral(" - ") + s.SorguStrB.str())
        .date(QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("Giriş Trh."), 20)
        .computed(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 10,
                  [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#"),
                  Qt::AlignRight)
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 56)
        .date(QStringLiteral("TAHMINI_TES_TRH"), QStringLiteral("Teslim Trh."), 20)
        .money(QStringLiteral("GUN_FARKI"), QStringLiteral("Süre(Gün)"), 18, true, QStringLiteral(",0"))
        .text(QStringLiteral("ARAC_GIRIS_SAAT"), QStringLiteral("Giriş Saati"), 18)
        .display([](const QVariant& v) { return v.toDateTime().toString(QStringLiteral("hh:mm:ss")); })
        .text(QStringLiteral("MARKA"), QStringLiteral("Marka"), 18)
        .text(QStringLiteral("MODEL"), QStringLiteral("Kasa Tipi"), 22)
        .text(QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("Model Yılı"), 14)
        .summary(QStringLiteral("Toplam Süre (Gün) :"));
    report::Report r = b.build();
    // Count and average come from the server over the same conditions.
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(GUN_FARKI) FROM (") + KalisSureSql(db, k, {}, &binds) +
                    QStringLiteral(") T"));
    // KalisSureSql is built again from the same criterion, so binds receives the values the list
    // query used, and the subquery carries no ORDER BY.
    q.bindAll(binds).exec();
    qint64 n = 0;
    double top = 0;
    if (q.next()) {
        n = q.value(0).toLongLong();
        top = q.value(1).toDouble();
    }
    // Both extra lines start at the height the built summary band already has, so they sit below
    // its existing contents; each line is 4.6 units high.
    const double y = r.summary.height;
    r.summary.add(report::Named(report::Label(0, y, 60, 4.6, QStringLiteral("Araç Sayısı:")), QStringLiteral("OzetBaslik")));
    r.summary.add(report::Named(report::Label(62, y, 30, 4.6, QString::number(n), Qt::AlignRight | Qt::AlignVCenter),
                                QStringLiteral("AracSayisi")));
    r.summary.add(report::Named(report::Label(0, y + 4.6, 60, 4.6, QStringLiteral("Ortalama Serviste Kalış Süre (Gün) :")),
                                QStringLiteral("OzetBaslik")));
    // Average days per vehicle. For example, three orders of 2, 4 and 9 days give top 15 and 15 /
    // 3 = 5. With n 0, including when no row comes back, the field is left blank rather than
    // dividing by zero.
    r.summary.add(report::Named(report::Label(62, y + 4.6, 30, 4.6, n > 0 ? FormatMoney(top / n, QStringLiteral("#,#.##")) : QString(),
                                              Qt::AlignRight | Qt::AlignVCenter),
                                QStringLiteral("Ortalama")));
    // Two lines of 4.6 take 9.2 units, so the band grows by 10 to hold them.
    r.summary.height = y + 10;
    return r;
}

// Criteria dialog of the time-in-service report: model, entry date range, plate and chassis.
TFormAracKalSureSor::TFormAracKalSureSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Araçların Serviste Kalış Süreleri Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormAracKalSureSor"));
    // GeriDon is reset to '0' each time the dialog is built.
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(QStringLiteral("Tamam"));
    LISTEBtn->setText(QStringLiteral("  &Tümü"));
    CancelBtn->setText(QStringLiteral(" Vazgeç"));
    auto* form = new QFormLayout(body());
    leMODEL = new QComboBox(this);
    leMODEL->setObjectName(QStringLiteral("leMODEL"));
    leMODEL->setEditable(true);
    // The empty first item leaves the model unset by default. Each following item has MODEL_KOD as
    // both text and data, and readControls reads it back as text.
    leMODEL->addItem(QString(), QString());
    if (env.ctx) {
        Query q(env.ctx->Database1, QStringLiteral("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_KOD"));
        q.exec();
        while (q.next())
            leMODEL->addItem(q.value(0).toString(), q.value(0).toString());
    }
    form->addRow(QStringLiteral("Model"), leMODEL);
    TarihAraligi(this, form, &DateEditSGBAS1, &DateEditSGBAS2, "DateEditSGBAS1", "DateEditSGBAS2",
               QStringLiteral("Araç Giriş Trh. Aralığı"));
    EditPlaka = new QLineEdit(this);
    EditPlaka->setObjectName(QStringLiteral("EditPlaka"));
    form->addRow(QStringLiteral("Plaka No"), EditPlaka);
    EditSASE = new QLineEdit(this);
    EditSASE->setObjectName(QStringLiteral("EditSASE"));
    form->addRow(QStringLiteral("Şase No"), EditSASE);
}

// Copies the controls into s, then checks the dates on a copy marked 'T', so KalisSureKriterOku
// reads them instead of taking the all-rows path. A bad or reversed range is reported and false is
// returned; s itself keeps its GeriDon.
bool TFormAracKalSureSor::readControls(TSorgu& s)
{
    s.SorguStrP = leMODEL->currentText().trimmed();
    s.SorguStrA = TarihMetni(DateEditSGBAS1);
    s.SorguStrB = TarihMetni(DateEditSGBAS2);
    s.SorguStrX = EditPlaka->text();
    s.SorguStrQ = EditSASE->text();
    KalisSureKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(KalisSureKriterOku(dene, &k, &hata), hata);
}

// List form of the chosen closed orders. The criterion k and the query s, both already read, are
// copied into the print builder.
TFormAracKalSureLis::TFormAracKalSureLis(const Db& db, const ReportMenuEnv& env, const KalisSureKriter& k,
                                         const TSorgu& s, QWidget* parent)
    : report::TListeForm(db, QStringLiteral("Araçların Serviste Kalış Süreleri Raporu"), parent)
{
    setObjectName(QStringLiteral("FormAracKalSureLis"));
    QVariantMap binds;
    // Base query without ORDER BY; setQuery adds the chosen sort line, starting with the first
    // choice.
    report::ListQuery q(QStringList{KalisSureSql(db, k, {}, &binds)});
    q.conditions({}, binds);
    setQuery(q, KalisSureSiralamalari(), 0);
    setSortCaption(QStringLiteral("Sıralama Değiştirme Kriteri"));
    BtnExcel->setText(QStringLiteral("  Excel"));
    setOrderKeys({QStringLiteral("IS_EMRI_NO")});
    // 17 captions, one for each column of KalisSureSql's select, in the same order.
    setCaptions({QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Plaka"),
                 QStringLiteral("Giriş Tarihi"), QStringLiteral("Çıkış Tarihi"), QStringLiteral("Gün"),
                 QStringLiteral("Giriş Saati"), QStringLiteral("Çıkış Saati"), QStringLiteral("Şase No"),
                 QStringLiteral("Marka"), QStringLiteral("Ana Model"), QStringLiteral("Model Adı"),
                 QStringLiteral("Model Kodu"), QStringLiteral("Model Yılı"), QStringLiteral("Yetkili Adı"),
                 QStringLiteral("Yetkili Soyadı"), QStringLiteral("İ.E. No")});
    // The footer shows the record count and the GUN_FARKI sum, the only summed column, read as
    // sums.value(0). ",0" formats both without decimals.
    setTotalsFooter({QStringLiteral("GUN_FARKI")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Kayıt Sayısı = %1    Gün : %2")
            .arg(FormatMoney(double(t.count), QStringLiteral(",0")), FormatMoney(t.sums.value(0), QStringLiteral(",0")));
    });
    // The print follows the sort picked in the form, read through orderLine() when the print is
    // built.
    reportBuilder = [this, db, k, s, env] { return KalisSureRaporu(db, k, s, env, orderLine()); };
}

void AracKalisSureSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim is static, so it lives for the whole run and is the same object on every call;
    // RunCriteria gets it together with the caller's query.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracKalSureSor(env, r, env.menu); });
}

// Returns null when the criteria fail, after KriterHatasi has reported the message; the caller
// owns the form.
std::unique_ptr<TFormAracKalSureLis> AracKalisSureListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    KalisSureKriter k;
    QString hata;
    if (KriterHatasi(KalisSureKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormAracKalSureLis>(env.ctx->Database1, env, k, sorgu, env.menu);
}

void AracKalisSureListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = AracKalisSureListesi(env, sorgu);
    // Nothing is shown when the criteria were rejected; otherwise RunList gets kSureBos as the
    // empty-list message.
    if (f)
        report::RunList(*f, kSureBos);
}

} // namespace tornaly::reports
