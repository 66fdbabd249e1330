/*
 * Builds two after-sales vehicle lists and a maintenance forecast. The first list holds sold
 * vehicles that have no work order other than type 'P'. The second holds vehicles that came to
 * service, optionally only those whose latest visit is older than a chosen number of days.
 * TFormSerGelmeyenSor fills a TSorgu record, SerGelmeyenKriterOku turns it into a
 * SerGelmeyenKriter, and SerGelmeyenCikti picks the query and the output: print preview, address
 * labels, Excel, or a copy into SGELMRAP. The forecast part (PeriyodikBakimSql, TFormPBZaman)
 * estimates each chassis's next visit from its 'B'/'E' work orders, with the date arithmetic
 * written per backend.
 */
#include "reports/aftersales/SerGelmeyen.h"
#include "controls/Siralama.h"

#include "aftersales/sms/SmsForm.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "criteria/SorguExport.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/horLabelsr1.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Day choices of the rg1 group, indexed by radio button id: id i stands for kSgGunler[i]. Callers
// read it with value(id, 60), so an id of -1 (nothing checked) gives 60.
const QList<int> kSgGunler{30, 60, 90, 120, 150, 180, 240, 300, 365};
// One format for both the lists' dates and the text written into the end-date box, so what
// GunSecildi fills is what TarihMetni reads back.
const QString kSgGunBicimi = QStringLiteral("dd.MM.yyyy");

// The columns SGELMRAP keeps, as the vehicles-that-came query names them.
const QStringList& sgSaklananKolonlar()
{
    // Built once on first call. The same order serves both the INSERT column list and the SELECT
    // list in SgelmrapSakla, so every name must exist in ServiseGelenSql's output.
    static const QStringList k{
        QStringLiteral("SASI_NO"),     QStringLiteral("ADET"),          QStringLiteral("SON_GELIS"),
        QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("PLAKA"),      QStringLiteral("ARC_MODEL_TRH"),
        QStringLiteral("MODEL"),       QStringLiteral("CARI_KOD"),      QStringLiteral("FIRMA_ADI"),
        QStringLiteral("YETKILI_ADI"), QStringLiteral("YETKILI_SOYAD"), QStringLiteral("ADRES_1"),
        QStringLiteral("ADRES_2"),     QStringLiteral("SEMT"),          QStringLiteral("PK"),
        QStringLiteral("ILI"),         QStringLiteral("TEL1"),          QStringLiteral("TEL2"),
        QStringLiteral("TEL3"),        QStringLiteral("FAKS"),          QStringLiteral("EMAIL")};
    return k;
}

// Shared by both list queries so the report columns and sgAdres find the same customer field names
// whichever query ran.
QString sgCariKolonlari()
{
    return QStringLiteral("CARI.CARI_KOD, CARI.FIRMA_ADI, CARI.YETKILI_ADI, CARI.YETKILI_SOYAD, CARI.ADRES_1,"
                          " CARI.ADRES_2, CARI.SEMT, CARI.PK, CARI.ILI, CARI.TEL1, CARI.TEL2, CARI.TEL3, CARI.FAKS,"
                          " CARI.EMAIL");
}
// A day as the lists show it; SQLite hands a grouped date over as its text.
QString sgTarih(const QVariant& v)
{
    // A null or unparsable value gives an empty cell rather than a bogus date.
    const QDateTime t = Query::toDateTime(v);
    return t.isValid() ? t.date().toString(kSgGunBicimi) : QString();
}

// The address lines, district and city of the customer, on one line.
QVariant sgAdres(const report::RenderContext& c)
{
    // Blank parts are skipped so no ", ," appears: "Cad. 5", "", "Merkez", "Ankara" gives "Cad. 5,
    // Merkez, Ankara".
    QStringList p;
    for (const char* f : {"ADRES_1", "ADRES_2", "SEMT", "ILI"})
        if (const QString t = c.str(QString::fromLatin1(f)).trimmed(); !t.isEmpty())
            p << t;
    return QVariant(p.join(QStringLiteral(", ")));
}
} // namespace

// Starts from a default criteria value. The two list-kind flags are set even when the record is
// not accepted, and then true comes back with no dates read. Only one date range is parsed: sale
// dates when the filter is "within sold vehicles" (sec2 0), visit dates otherwise; the other pair
// keeps its defaults.
bool SerGelmeyenKriterOku(const TSorgu& s, SerGelmeyenKriter* k, QString* hata)
{
    *k = SerGelmeyenKriter();
    k->satilanlar = s.sec2 == 0;
    k->gelmeyenler = s.sec3 == 1;
    if (!s.accepted())
        return true;
    // Out-of-range output kinds are pinned to the ends, e.g. 7 becomes 3 and -2 becomes 0.
    k->cikti = std::clamp(int(s.SorguInt), 0, 3);
    // The day count matters only for the "did not come" status. It stays 0 otherwise, which makes
    // ServiseGelenSql's cutoff the current moment; a negative count is raised to 0.
    if (k->gelmeyenler)
        k->gun = std::max(0, int(s.sec1));
    return k->satilanlar ? TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->satisBas, &k->satisSon, hata)
                         : TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->gelisBas, &k->gelisSon, hata);
}

// Lists sold vehicles (SATIS_NO set) with no work order other than type 'P'. COALESCE makes an
// order with a null IE_TIP count as a visit. The sale-date limits collected by Kosullar under the
// "SG" prefix follow the fixed WHERE, and their binds replace whatever `binds` held.
QString ServiseGelmeyenSql(const SerGelmeyenKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SG"));
    c.gunler(QStringLiteral("ARCPRTFY.SATIS_TRH"), k.satisBas, k.satisSon);
    *binds = c.binds();
    return QStringLiteral("SELECT ARCPRTFY.SASE_NO, ARCPRTFY.MOTOR_NO, ARCPRTFY.MODEL_KOD, ARCPRTFY.MODEL_YIL,"
                          " ARCPRTFY.RENK_KOD, ARCPRTFY.ALIS_NO, ARCPRTFY.ALIS_TRH, ARCPRTFY.REZERV, ARCPRTFY.SATIS_NO,"
                          " ARCPRTFY.SATIS_TRH, ARCPRTFY.SATIS_CARI, ARCPRTFY.PLAKA, ") +
           sgCariKolonlari() +
           QStringLiteral(", MODEL.MARKA, MODEL.MODEL, MODEL.ARC_MODEL_ADI"
                          " FROM ARCPRTFY LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ARCPRTFY.SATIS_CARI)"
                          " LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=ARCPRTFY.MODEL_KOD)"
                          " WHERE ARCPRTFY.SATIS_NO IS NOT NULL"
                          " AND NOT EXISTS (SELECT 1 FROM ISEMRI WHERE ISEMRI.SASI_NO=ARCPRTFY.SASE_NO"
                          " AND COALESCE(ISEMRI.IE_TIP,' ')<>'P')") +
           c.sql() + QStringLiteral(" ORDER BY ARCPRTFY.SATIS_TRH, ARCPRTFY.SASE_NO");
}

// Groups work orders per chassis into a visit count and latest entry date within the visit-date
// range. The cutoff filter is always added. For example, with gun 60 only chassis whose latest
// visit is at most 60 days before `simdi` stay; with gun 0 the cutoff is `simdi` itself.
QString ServiseGelenSql(const SerGelmeyenKriter& k, const QDateTime& simdi, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SG"));
    c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), k.gelisBas, k.gelisSon);
    // The latest visit over all the vehicle's work orders, whatever the dates above.
    c.satir(QStringLiteral("ISEMRI.SASI_NO IN (SELECT II.SASI_NO FROM ISEMRI II WHERE II.SASI_NO IS NOT NULL"
                           " GROUP BY II.SASI_NO HAVING MAX(II.ARAC_GIRIS_TRH)<=:SG_SINIR)"),
            {{QStringLiteral("SG_SINIR"), simdi.addDays(-k.gun)}});
    *binds = c.binds();
    // The inner joins drop any chassis that has no ARAC row or whose vehicle has no CARI row, so
    // these lists cover only vehicles with a known owner.
    return QStringLiteral("SELECT G.SASI_NO, G.ADET, G.SON_GELIS, ARAC.ARC_MODEL_KODU, ARAC.PLAKA, ARAC.ARC_MODEL_TRH,"
                          " MODEL.MODEL, ") +
           sgCariKolonlari() +
           QStringLiteral(" FROM (SELECT ISEMRI.SASI_NO, COUNT(*) AS ADET, MAX(ISEMRI.ARAC_GIRIS_TRH) AS SON_GELIS"
                          " FROM ISEMRI WHERE ISEMRI.SASI_NO IS NOT NULL") +
           c.sql() +
           QStringLiteral(" GROUP BY ISEMRI.SASI_NO) G INNER JOIN ARAC ON (ARAC.SASE_NO=G.SASI_NO)"
                          " INNER JOIN CARI ON (CARI.CARI_KOD=ARAC.CARI_KOD)"
                          " LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=ARAC.ARC_MODEL_KODU)"
                          " ORDER BY CARI.CARI_KOD, G.SASI_NO");
}

// The columns read the field names ServiseGelmeyenSql selects. The summary band gets a label and
// c.rowNumber() placed at the band's old height, and then the band grows by 7 to hold the 5-high
// line.
report::Report ServiseGelmeyenRaporu(const Db& db, const SerGelmeyenKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = ServiseGelmeyenSql(k, &binds);
    report::ListReportBuilder b(QStringLiteral("Servise Gelmeyen Satılan Araçlar"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRGelmeyen1"))
        .landscape()
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 40)
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Kod"), 16)
        .computed(QStringLiteral("YETKILI"), QStringLiteral("Yetkili"), 30,
                  [](const report::RenderContext& c) {
                      return QVariant(QStringList{c.str(QStringLiteral("YETKILI_ADI")), c.str(QStringLiteral("YETKILI_SOYAD"))}
                                          .join(QLatin1Char(' ')).trimmed());
                  })
        .text(QStringLiteral("TEL1"), QStringLiteral("Tel 1"), 20)
        .text(QStringLiteral("TEL2"), QStringLiteral("Tel 2"), 20)
        .text(QStringLiteral("TEL3"), QStringLiteral("Tel 3"), 20)
        .text(QStringLiteral("FAKS"), QStringLiteral("Faks"), 20)
        .text(QStringLiteral("EMAIL"), QStringLiteral("E-Posta"), 30)
        .date(QStringLiteral("SATIS_TRH"), QStringLiteral("Satış Tarihi"), 18)
        .text(QStringLiteral("MODEL"), QStringLiteral("Model"), 18)
        .text(QStringLiteral("MODEL_YIL"), QStringLiteral("Model Yılı"), 12)
        .text(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("Tipi"), 26)
        .text(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), 30)
        .text(QStringLiteral("PLAKA"), QStringLiteral("Plaka"), 18)
        .number(QStringLiteral("SATIS_NO"), QStringLiteral("Satış No"), 14)
        .computed(QStringLiteral("ADRES"), QStringLiteral("Adres"), 60, &sgAdres);
    report::Report r = b.build();
    // Taken before anything is added, so the new items sit below whatever the builder already put
    // in the summary.
    const double y = r.summary.height;
    r.summary.add(report::Bold(report::Label(0, y, 40, 5, QStringLiteral("Müşteri Sayısı :"))));
    r.summary.add(report::Named(
        report::Expr(42, y, 20, 5, [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#")),
        QStringLiteral("MusteriSayisi")));
    r.summary.height = y + 7;
    return r;
}

report::Report ServiseGelenRaporu(const Db& db, const SerGelmeyenKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The cutoff is taken from the database server's clock, so the list does not depend on the
    // client machine's time.
    const QString sql = ServiseGelenSql(k, ServerNow(db), &binds);
    report::ListReportBuilder b(k.gelmeyenler ? QStringLiteral("Servise Tekrar Gelmeyen Araçlar")
                                              : QStringLiteral("Servise Gelen Araçlar"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRGelmeyen2"))
        .landscape()
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 16)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 44)
        .text(QStringLiteral("TEL1"), QStringLiteral("Tel 1"), 20)
        .text(QStringLiteral("TEL2"), QStringLiteral("Tel 2"), 20)
        .text(QStringLiteral("MODEL"), QStringLiteral("Model"), 18)
        .text(QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("Model Yılı"), 16)
        .text(QStringLiteral("PLAKA"), QStringLiteral("Plaka"), 18)
        .computed(QStringLiteral("ADRES"), QStringLiteral("Adres"), 52, &sgAdres)
        .number(QStringLiteral("ADET"), QStringLiteral("Geliş Sayısı"), 20)
        .date(QStringLiteral("SON_GELIS"), QStringLiteral("Son Geliş"), 18)
        .display(&sgTarih)
        .text(QStringLiteral("EMAIL"), QStringLiteral("E-Posta"), 30);
    return b.build();
}

// Runs inside one transaction: it counts the rows the came-to-service query gives, empties
// SGELMRAP, then copies the rows in, skipping conflicting ones. Example: 120 rows counted and 118
// inserted gives eklenen 118 and atlanan 2. The cutoff is this call's server time, taken
// separately from any report run.
SaklamaSonucu SgelmrapSakla(const Db& db, const SerGelmeyenKriter& k)
{
    QVariantMap binds;
    const QString sql = ServiseGelenSql(k, ServerNow(db), &binds);
    const QString kolonlar = sgSaklananKolonlar().join(QStringLiteral(", "));
    SaklamaSonucu s;
    Transaction t(db);
    Query say(db, QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") T"));
    say.bindAll(binds).exec();
    s.satir = say.next() ? say.value(0).toInt() : 0;
    // The count query is finished before the DELETE and INSERT run in the same transaction.
    say.finish();
    db.exec(QStringLiteral("DELETE FROM SGELMRAP"));
    // "WHERE 1=1" keeps SQLite from reading ON CONFLICT as part of the join.
    Query ekle(db, QStringLiteral("INSERT INTO SGELMRAP (") + kolonlar + QStringLiteral(") SELECT ") + kolonlar +
                       QStringLiteral(" FROM (") + sql + QStringLiteral(") T WHERE 1=1 ON CONFLICT DO NOTHING"));
    ekle.bindAll(binds).exec();
    s.eklenen = ekle.rowsAffected();
    s.atlanan = s.satir - s.eklenen;
    t.commit();
    return s;
}

// Reports the rows the query gave (satir), not how many were inserted.
QString SaklamaMesaji(const SaklamaSonucu& s)
{
    return QString::number(s.satir) + QStringLiteral(" kayıt Saklandı!");
}

// ---------------------------------------------------------------------------

TFormSerGelmeyenSor::TFormSerGelmeyenSor(const Db& db, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Servise Gelen / Gelmeyen Araçlar"), parent), m_db(db)
{
    setObjectName(QStringLiteral("FormSerGelmeyenSor"));
    // Starts as '0'; HepsiClick sets 'H'.
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(QStringLiteral("Tamam"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    CancelBtn->setText(QStringLiteral("Vazgeç"));
    // "&Hepsi" keeps the list kind on screen, so it never reuses an earlier run's.
    disconnect(LISTEBtn, &QPushButton::clicked, this, nullptr);
    connect(LISTEBtn, &QPushButton::clicked, this, Guarded([this] { HepsiClick(); }));
    auto* lay = new QVBoxLayout(body());
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    QFont f = LblBaslik->font();
    f.setBold(true);
    LblBaslik->setFont(f);
    lay->addWidget(LblBaslik);
    // Radio ids are the option indexes, so checkedId() maps straight into option lists such as
    // kSgGunler. `varsayilan` must be a valid index: button() gives nullptr for an unknown id.
    const auto grup = [&](const QString& baslik, const QStringList& secenekler, int varsayilan, const char* ad) {
        auto* kutu = new QGroupBox(baslik, this);
        auto* l = new QVBoxLayout(kutu);
        auto* g = new QButtonGroup(this);
        g->setObjectName(QString::fromLatin1(ad));
        for (int i = 0; i < secenekler.size(); ++i) {
            auto* rb = new QRadioButton(secenekler[i], kutu);
            l->addWidget(rb);
            g->addButton(rb, i);
        }
        g->button(varsayilan)->setChecked(true);
        lay->addWidget(kutu);
        return g;
    };
    // Id 0 means "came to service", id 1 means "did not come"; 1 is checked at start.
    rg3 = grup(QStringLiteral("Servise Gelme Durumu"),
               {QStringLiteral("Servise Gelen Araçlar"), QStringLiteral("Servise Gelmeyen Araçlar")}, 1, "rg3");
    // Id 0 filters within sold vehicles (sale dates, ServiseGelmeyenSql); id 1 filters within
    // vehicles that came (visit dates, ServiseGelenSql).
    rg2 = grup(QStringLiteral("Filtre"),
               {QStringLiteral("Satılan Araçlar İçinde"), QStringLiteral("Servise Gelen Araçlar İçinde")}, 1, "rg2");
    QStringList gunler;
    for (int g : kSgGunler)
        gunler << QString::number(g);
    // Default id 1, i.e. 60 days.
    rg1 = grup(QStringLiteral("Son ... Gün Servise Gelmemiş"), gunler, 1, "rg1");
    auto* form = new QFormLayout;
    lay->addLayout(form);
    TarihAraligi(this, form, &MaskEdFB, &MaskEDFS, "MaskEdFB", "MaskEDFS", QStringLiteral("Satış Tarihi"));
    TarihAraligi(this, form, &MaskEdAB, &MaskEdAS, "MaskEdAB", "MaskEdAS", QStringLiteral("Son Servis Tarihi"));
    auto* cikislar = new QHBoxLayout;
    const auto btn = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        cikislar->addWidget(b);
        return b;
    };
    BtnEtiket = btn("BtnEtiket", QStringLiteral("Adr.Etiket"));
    BtnExcel = btn("BtnExcel", QStringLiteral("  Excel"));
    BtnSakla = btn("BtnSakla", QStringLiteral("Merkeze Göndermek İçin Sakla"));
    lay->addLayout(cikislar);
    // "Tamam" prints; the other outputs fill the record the same way.
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded([this] { Cikis(SerGelmeyenKriter::AdresEtiket); }));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { Cikis(SerGelmeyenKriter::Excel); }));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded([this] { Cikis(SerGelmeyenKriter::Sakla); }));
    connect(rg3, &QButtonGroup::idClicked, this, Guarded([this](int) { DurumDegisti(); }));
    connect(rg2, &QButtonGroup::idClicked, this, Guarded([this](int) { FiltreDegisti(); }));
    connect(rg1, &QButtonGroup::idClicked, this, Guarded([this](int) { GunSecildi(); }));
    // Sets the title and, through FiltreDegisti, which boxes and buttons are enabled before the
    // dialog first shows.
    DurumDegisti();
    // The day choice fills the end date at opening and when it is clicked
    // only: a date typed stays when the status or the filter changes.
    GunSecildi();
}

void TFormSerGelmeyenSor::DurumDegisti()
{
    const bool gelmeyen = rg3->checkedId() == 1;
    LblBaslik->setText(gelmeyen ? QStringLiteral("Servise Gelmeyen Araçlar") : QStringLiteral("Servise Gelen Araçlar"));
    FiltreDegisti();
}

// Only the date pair that the chosen filter uses is enabled. readControls sends empty text for a
// disabled box, so a stale date there is never read. Saving is offered only for the
// came-to-service list, and the day choices only when that list is also limited to vehicles that
// did not come back.
void TFormSerGelmeyenSor::FiltreDegisti()
{
    const bool satilan = rg2->checkedId() == 0;
    const bool gelmeyen = rg3->checkedId() == 1;
    MaskEdFB->setEnabled(satilan);
    MaskEDFS->setEnabled(satilan);
    MaskEdAB->setEnabled(!satilan);
    MaskEdAS->setEnabled(!satilan);
    BtnSakla->setEnabled(!satilan);
    for (auto* b : rg1->buttons())
        b->setEnabled(!satilan && gelmeyen);
}

// Writes server today minus the chosen days into the end of the visit-date range. Example: id 2
// gives 90, so the box shows today less 90 days in dd.MM.yyyy.
void TFormSerGelmeyenSor::GunSecildi()
{
    const int gun = kSgGunler.value(rg1->checkedId(), 60);
    MaskEdAS->setText(ServerToday(m_db).addDays(-gun).toString(kSgGunBicimi));
}

// readControls copies m_cikti into SorguInt and puts it back to Yazdir, so a later "Tamam" prints
// again.
void TFormSerGelmeyenSor::Cikis(int cikti)
{
    m_cikti = cikti;
    OKBtnClick();
}

// Keeps only the list kind from the radios. sec1 0 gives a day count of 0, so the cutoff is the
// current moment; the output is a print, and the record is marked 'H' before accepting.
void TFormSerGelmeyenSor::HepsiClick()
{
    TSorgu& s = m_sorgu;
    resetOwnFields(s);
    s.sec2 = rg2->checkedId();
    s.sec3 = rg3->checkedId();
    s.sec1 = 0;
    s.SorguInt = SerGelmeyenKriter::Yazdir;
    s.GeriDon = QLatin1Char('H');
    accept();
}

// Copies the controls into the record and then test-reads it. The test runs on a copy marked 'T',
// leaving s's own GeriDon as it was. It returns false when KriterHatasi reports the failed read.
bool TFormSerGelmeyenSor::readControls(TSorgu& s)
{
    s.SorguInt = m_cikti;
    m_cikti = SerGelmeyenKriter::Yazdir;
    s.SorguStrA = MaskEdFB->isEnabled() ? TarihMetni(MaskEdFB) : QString();
    s.SorguStrB = MaskEDFS->isEnabled() ? TarihMetni(MaskEDFS) : QString();
    s.SorguStrX = MaskEdAB->isEnabled() ? TarihMetni(MaskEdAB) : QString();
    s.SorguStrY = MaskEdAS->isEnabled() ? TarihMetni(MaskEdAS) : QString();
    // Stores the day count itself, not the button id; 60 when no day button is checked.
    s.sec1 = kSgGunler.value(rg1->checkedId(), 60);
    s.sec2 = rg2->checkedId();
    s.sec3 = rg3->checkedId();
    SerGelmeyenKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(SerGelmeyenKriterOku(dene, &k, &hata), hata);
}

void SerGelmeyenSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // One record kept for the program's whole run, handed to RunCriteria together with each call's
    // record.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu,
                        [&](TSorgu& r) { return new TFormSerGelmeyenSor(env.ctx->Database1, r, env.menu); });
}

// Does nothing for a cancelled record or criteria that do not read. The list kind picks the query,
// and then the output kind picks labels, Excel, saving or the preview. Only saving returns text
// (the message shown); every other path returns empty.
QString SerGelmeyenCikti(ReportMenuEnv& env, const TSorgu& sorgu)
{
    SerGelmeyenKriter k;
    QString hata;
    if (sorgu.cancelled() || KriterHatasi(SerGelmeyenKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db& db = env.ctx->Database1;
    QVariantMap binds;
    const QString sql = k.satilanlar ? ServiseGelmeyenSql(k, &binds) : ServiseGelenSql(k, ServerNow(db), &binds);
    switch (k.cikti) {
    case SerGelmeyenKriter::AdresEtiket:
        report::AdresEtiketDokum(db, report::QuerySource(db, sql, binds), env.menu);
        return {};
    case SerGelmeyenKriter::Excel: {
        BoundQueryModel m;
        m.setStatement(db, sql, binds);
        m.open();
        m.fetchAll();
        SorguExceleAktar(m);
        return {};
    }
    // Saving applies only to the came-to-service list. On the sold list it breaks out and falls
    // through to the print preview, as the Yazdir kind does.
    case SerGelmeyenKriter::Sakla:
        if (!k.satilanlar) {
            const QString mesaj = SaklamaMesaji(SgelmrapSakla(db, k));
            ShowInfo(mesaj);
            return mesaj;
        }
        break;
    default:
        break;
    }
    report::Report r = k.satilanlar ? ServiseGelmeyenRaporu(db, k, env) : ServiseGelenRaporu(db, k, env);
    report::RaporCikti(db, r, r.name, report::OutputPreview);
    return {};
}

// Asks for the criteria and then produces the chosen output from the same record.
void SerGelmeyen(ReportMenuEnv& env)
{
    TSorgu s;
    SerGelmeyenSorgula(env, s);
    SerGelmeyenCikti(env, s);
}

// ---------------------------------------------------------------------------

namespace {
// Days between two moments, as a decimal.
QString sgGunFarki(const Db& db, const QString& bas, const QString& son)
{
    // Gives fractional days from `bas` to `son`. SQLite subtracts julianday values; other backends
    // divide the epoch-second difference by 86400, so 36 hours gives 1.5.
    if (db.backend() == Backend::SQLite)
        return QStringLiteral("(julianday(%2)-julianday(%1))").arg(bas, son);
    return QStringLiteral("(CAST(EXTRACT(EPOCH FROM (%2)-(%1)) AS DOUBLE PRECISION)/86400)").arg(bas, son);
}
// Adds a possibly fractional day count. SQLite returns text with milliseconds; other backends add
// a multiple of a one-day interval.
QString sgGunEkle(const Db& db, const QString& an, const QString& gun)
{
    if (db.backend() == Backend::SQLite)
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', julianday(%1)+(%2))").arg(an, gun);
    return QStringLiteral("(%1+(%2)*INTERVAL '1 day')").arg(an, gun);
}
} // namespace

// Per chassis, over 'B'/'E' orders that have an entry date, it finds the first and last km and
// entry, the visit count, and average gaps over count-1. Example: 3 visits between km 10000 and
// 30000 spread over 360 days give PERIYOT_KM 10000 and PERIYOT_GUN 180, so SONRAKI_GELIS is the
// last entry plus 180 days. A single visit gives 0 periods and no SONRAKI_GELIS.
QString PeriyodikBakimSql(const Db& db, bool tumu, int gun, const QDateTime& simdi, QVariantMap* binds)
{
    // Cleared first, so with `tumu` set the caller's map ends up empty.
    binds->clear();
    const QString aralik = sgGunFarki(db, QStringLiteral("MIN(ARAC_GIRIS_TRH)"), QStringLiteral("MAX(ARAC_GIRIS_TRH)"));
    const QString periyotGun = QStringLiteral("CASE WHEN COUNT(*)>1 THEN %1/(COUNT(*)-1) ELSE 0 END").arg(aralik);
    QString having;
    if (!tumu) {
        // Two visits at different moments, and the next one due within
        // `gun` days either side of now.
        const QString simdiSql = db.backend() == Backend::SQLite ? QStringLiteral(":SIMDI")
                                                                 : QStringLiteral("CAST(:SIMDI AS TIMESTAMP)");
        // Keeps a chassis when its days since the last visit are within `gun` of its period.
        // Example: last visit 170 days ago, period 180 and gun 30 give |170-180| = 10 < 30, so it
        // stays. Equal first and last moments are excluded.
        having = QStringLiteral(" HAVING MIN(ARAC_GIRIS_TRH)<>MAX(ARAC_GIRIS_TRH) AND ABS(%1-%2)<:GUN")
                     .arg(sgGunFarki(db, QStringLiteral("MAX(ARAC_GIRIS_TRH)"), simdiSql), periyotGun);
        binds->insert(QStringLiteral("SIMDI"), simdi);
        binds->insert(QStringLiteral("GUN"), gun);
    }
    return QStringLiteral("SELECT MODEL.MODEL, ARAC.ARC_MODEL_TRH, B.SASI_NO, ARAC.PLAKA, CARI.FIRMA_ADI, B.ILK_KM,"
                          " B.SON_KM, B.ILK_GIRIS, B.SON_GIRIS, B.BAKIM_ADET, B.PERIYOT_KM, B.PERIYOT_GUN,"
                          " CASE WHEN B.BAKIM_ADET>1 THEN %1 END AS SONRAKI_GELIS, CARI.TEL1, CARI.TEL2, CARI.TEL3,"
                          " CARI.TEL4, CARI.EMAIL, ARAC.ARC_MODEL_KODU, MODEL.ARC_MODEL_ADI"
                          " FROM (SELECT SASI_NO, MIN(KM) AS ILK_KM, MAX(KM) AS SON_KM,"
                          " MIN(ARAC_GIRIS_TRH) AS ILK_GIRIS, MAX(ARAC_GIRIS_TRH) AS SON_GIRIS, COUNT(*) AS BAKIM_ADET,"
                          " CASE WHEN COUNT(*)>1 THEN (MAX(KM)-MIN(KM))/(COUNT(*)-1) ELSE 0 END AS PERIYOT_KM,"
                          " %2 AS PERIYOT_GUN"
                          " FROM ISEMRI WHERE IE_TIP IN ('B','E') AND ARAC_GIRIS_TRH IS NOT NULL AND SASI_NO IS NOT NULL"
                          " GROUP BY SASI_NO%3) B"
                          " LEFT OUTER JOIN ARAC ON (ARAC.SASE_NO=B.SASI_NO)"
                          " LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ARAC.CARI_KOD)"
                          " LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=ARAC.ARC_MODEL_KODU)"
                          " ORDER BY SONRAKI_GELIS, B.SASI_NO")
        .arg(sgGunEkle(db, QStringLiteral("B.SON_GIRIS"), QStringLiteral("B.PERIYOT_GUN")), periyotGun, having);
}

// Prints from the SQL and binds it is given, so the print matches what the grid last queried, not
// the current controls. The summary adds a row count below the existing band, which grows by 7.
report::Report PeriyodikBakimRaporu(const Db& db, const QString& sql, const QVariantMap& binds, const ReportMenuEnv& env)
{
    report::ListReportBuilder b(QStringLiteral("Tahmini Periyodik Bakım Zamanı Raporu"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRPBZaman"))
        .landscape()
        .date(QStringLiteral("SONRAKI_GELIS"), QStringLiteral("Tahmini Geliş"), 20)
        .display(&sgTarih)
        .text(QStringLiteral("TEL1"), QStringLiteral("Tel 1"), 24)
        .text(QStringLiteral("TEL2"), QStringLiteral("Tel 2"), 24)
        .text(QStringLiteral("TEL3"), QStringLiteral("Cep No"), 24)
        .text(QStringLiteral("PLAKA"), QStringLiteral("Plaka"), 18)
        .date(QStringLiteral("ILK_GIRIS"), QStringLiteral("İlk Geliş"), 18)
        .display(&sgTarih)
        .number(QStringLiteral("ILK_KM"), QStringLiteral("KM"), 14, QStringLiteral(",0"))
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 36)
        .text(QStringLiteral("EMAIL"), QStringLiteral("E-Posta"), 24)
        .date(QStringLiteral("SON_GIRIS"), QStringLiteral("Son Geliş"), 18)
        .display(&sgTarih)
        .number(QStringLiteral("SON_KM"), QStringLiteral("KM"), 14, QStringLiteral(",0"))
        .number(QStringLiteral("PERIYOT_GUN"), QStringLiteral("Periyot Gün"), 18, QStringLiteral(",0"))
        .number(QStringLiteral("PERIYOT_KM"), QStringLiteral("Periyot KM"), 18, QStringLiteral(",0"));
    report::Report r = b.build();
    const double y = r.summary.height;
    r.summary.add(report::Bold(report::Label(0, y, 30, 5, QStringLiteral("İşemri Adet"))));
    r.summary.add(report::Named(
        report::Expr(32, y, 20, 5, [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#")),
        QStringLiteral("Adet")));
    r.summary.height = y + 7;
    return r;
}

TFormPBZaman::TFormPBZaman(const ReportMenuEnv& env, QWidget* parent)
    : QDialog(parent), m_env(env), m_db(env.ctx->Database1)
{
    setObjectName(QStringLiteral("FormPBZaman"));
    setWindowTitle(QStringLiteral("Tahmini Periyodik Bakım Zamanı"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ChkTum = new QCheckBox(QStringLiteral("Tüm Araçlar"), this);
    ChkTum->setObjectName(QStringLiteral("ChkTum"));
    ust->addWidget(ChkTum);
    ust->addWidget(new QLabel(QStringLiteral("+/-"), this));
    SpinGun = new QSpinBox(this);
    SpinGun->setObjectName(QStringLiteral("SpinGun"));
    // Forecast window of 0 to 3650 days around now, 30 at start.
    SpinGun->setRange(0, 3650);
    SpinGun->setValue(30);
    ust->addWidget(SpinGun);
    ust->addWidget(new QLabel(QStringLiteral("Gün içinde gelecek araçlar"), this));
    BtnSorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    BtnSorgula->setObjectName(QStringLiteral("BtnSorgula"));
    ust->addWidget(BtnSorgula);
    ust->addStretch();
    lay->addLayout(ust);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_model = new BoundQueryModel(this);
    SetSayiAlanlari(*m_model, {QStringLiteral("ILK_KM"), QStringLiteral("PERIYOT_GUN"), QStringLiteral("PERIYOT_KM"),
                               QStringLiteral("SON_KM")});
    // Captions go by position against PeriyodikBakimSql's select list, 20 each. A column added
    // there needs a caption at the same place here.
    m_model->setCaptions({QStringLiteral("Model"), QStringLiteral("Model Yılı"), QStringLiteral("Şase No"),
                          QStringLiteral("Plaka"), QStringLiteral("Müşteri"), QStringLiteral("İlk KM"),
                          QStringLiteral("Son KM"), QStringLiteral("İlk Giriş"), QStringLiteral("Son Giriş"),
                          QStringLiteral("Giriş Adet"), QStringLiteral("Geliş KM Periyodu"),
                          QStringLiteral("Geliş Gün Periyodu"), QStringLiteral("Tamini Geliş"), QStringLiteral("Tel 1"),
                          QStringLiteral("Tel 2"), QStringLiteral("Tel 3"), QStringLiteral("Tel 4"),
                          QStringLiteral("E-Posta"), QStringLiteral("Model Kodu"), QStringLiteral("Model Adı")});
    SetTarihAlanlari(*m_model, {QStringLiteral("ILK_GIRIS"), QStringLiteral("SON_GIRIS"), QStringLiteral("SONRAKI_GELIS")});
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    const auto btn = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        alt->addWidget(b);
        return b;
    };
    BtnListe = btn("BtnListe", QStringLiteral("Liste Dökümü"));
    BtnExcel = btn("BtnExcel", QStringLiteral("Excele Aktar"));
    BtnSms = btn("BtnSms", QStringLiteral("SMS Gönder"));
    alt->addStretch();
    auto* kapat = btn("BtnKapat", QStringLiteral("&Kapat"));
    lay->addLayout(alt);
    connect(BtnSorgula, &QPushButton::clicked, this, Guarded([this] { SorgulaClick(); }));
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { ListeClick(); }));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { ExcelClick(); }));
    connect(BtnSms, &QPushButton::clicked, this, Guarded([this] { SmsClick(); }));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(1100, 600);
}

// Rebuilds the query from the checkbox, the day count and server time, and keeps m_sql and m_binds
// for the list print and SMS before reopening the grid.
void TFormPBZaman::SorgulaClick()
{
    m_model->close();
    m_sql = PeriyodikBakimSql(m_db, ChkTum->isChecked(), SpinGun->value(), ServerNow(m_db), &m_binds);
    m_model->setStatement(m_db, m_sql, m_binds);
    m_model->open();
}

// Runs a query first if none has run yet. After that it prints the last queried statement, even if
// the controls have changed since.
QString TFormPBZaman::ListeClick()
{
    if (m_sql.isEmpty())
        SorgulaClick();
    report::Report r = PeriyodikBakimRaporu(m_db, m_sql, m_binds, m_env);
    return report::RaporCikti(m_db, r, r.name, report::OutputPreview);
}

// Nothing to export until a query has opened the model. fetchAll pulls every row first, so the
// export is not limited to rows already fetched for the grid.
QString TFormPBZaman::ExcelClick()
{
    if (!m_model->isOpen())
        return {};
    m_model->fetchAll();
    return SorguExceleAktar(*m_model);
}

// Needs a query run and a session context. The numbers come from the last queried statement, not
// from the grid's current sort.
void TFormPBZaman::SmsClick()
{
    if (m_sql.isEmpty() || !m_env.ctx)
        return;
    aftersales::SmsNumaraYukle(*m_env.ctx, SmsKisileri(m_db, m_sql, m_binds), this);
}

// The dialog lives on the stack for the modal run only.
void PeriyodikBakimGoster(ReportMenuEnv& env)
{
    TFormPBZaman f(env, env.menu);
    RunModal(f);
}

} // namespace tornaly::reports
