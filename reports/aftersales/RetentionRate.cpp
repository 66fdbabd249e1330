/*
 * Computes a service retention rate and a visit-frequency list for vehicles, and shows them from a
 * criteria dialog. The dialog turns its text boxes into a RetentionKriter through
 * RetentionKriterOku; the vehicle, visit and frequency condition builders then feed both the
 * counting queries and the list statements. Visits are work orders per chassis number, and model
 * years come from the tenth character of the chassis number through a 30-code cycle. The figures
 * are gathered on a separate connection through RaporVerisiTopla before the report is previewed
 * and the dialog closes.
 */
#include "reports/aftersales/RetentionRate.h"

#include "accounts/cards/brcari2.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "criteria/Sorgu.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "report/ListePattern.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

// The published year codes from 1980 on; the 31st year starts the cycle again.
const QString kRrVinKodlari = QStringLiteral("ABCDEFGHJKLMNPRSTVWXY123456789");
// Display format for the date columns of the work order sub-detail.
const QString kRrGun = QStringLiteral("dd.MM.yyyy");

// An empty box leaves *out as it was and succeeds, so the caller's initial value stands for "not
// given". Zero is accepted and only negatives or non-numbers fail.
bool rrSayiOku(const QString& text, int* out, const QString& mesaj, QString* hata)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0) {
        *hata = mesaj;
        return false;
    }
    *out = v;
    return true;
}

// Counted visits: every work order but PDI ones and cancelled ones, per chassis number.
QString rrZiyaretler(const Kosullar& z)
{
    // One row per chassis number, so an inner join on V never multiplies vehicles. COALESCE keeps
    // work orders with a null type or cancel flag counted. The %1 gets the service date
    // conditions.
    return QStringLiteral("(SELECT ISEMRI.SASI_NO, COUNT(*) AS FREKANS FROM ISEMRI WHERE COALESCE(ISEMRI.IE_TIP,' ')<>'P'"
                          " AND COALESCE(ISEMRI.IPTAL,'H')<>'E'%1 GROUP BY ISEMRI.SASI_NO) V")
        .arg(z.sql());
}

Kosullar rrAracKosullari(const RetentionKriter& k)
{
    // Each condition builder gets its own prefix, and the bind names used here carry it (RV_BAYI),
    // so the vehicle, visit and frequency binds can be merged into one map.
    Kosullar v(QStringLiteral("RV"));
    if (k.kendiSattigi)
        v.satir(QStringLiteral("ARAC.BAYI_KOD=:RV_BAYI"), {{QStringLiteral("RV_BAYI"), k.bayiKod}});
    v.gunler(QStringLiteral("ARAC.FAT_TRH"), k.satBas, k.satSon);
    if (k.modelYilBas > 0) {
        QStringList kodlar;
        // With no end year the start year is used alone. For example, 2005..2007 gives three
        // codes. The loop stops once all 30 codes are collected, because later years only repeat
        // them; contains() skips repeats.
        const int son = k.modelYilSon > 0 ? k.modelYilSon : k.modelYilBas;
        for (int y = k.modelYilBas; y <= son && kodlar.size() < kRrVinKodlari.size(); ++y)
            if (!kodlar.contains(QString(VinYilKodu(y))))
                kodlar << QString(VinYilKodu(y));
        v.icinde(QStringLiteral("SUBSTR(ARAC.SASE_NO,10,1)"), kodlar);
    }
    v.esit(QStringLiteral("ARAC.SASE_NO"), k.sase);
    return v;
}

Kosullar rrZiyaretKosullari(const RetentionKriter& k)
{
    Kosullar z(QStringLiteral("RZ"));
    z.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), k.servBas, k.servSon);
    return z;
}

Kosullar rrFrekansKosullari(const RetentionKriter& k, bool sahip)
{
    Kosullar f(QStringLiteral("RF"));
    // A limit is added only for values of 0 or more, so an empty box must leave the field
    // negative.
    if (k.frekBas >= 0)
        f.satir(QStringLiteral("V.FREKANS>=:RF_BAS"), {{QStringLiteral("RF_BAS"), k.frekBas}});
    if (k.frekSon >= 0)
        f.satir(QStringLiteral("V.FREKANS<=:RF_SON"), {{QStringLiteral("RF_SON"), k.frekSon}});
    // Only DetaySql passes true, so the account range affects the detail list but not the counts
    // or the cross-tab.
    if (sahip)
        f.aralik(QStringLiteral("ARAC.CARI_KOD"), k.cariBas, k.cariSon);
    return f;
}

qint64 rrSayi(const Db& db, const QString& sql, const QVariantMap& binds)
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    // First column of the first row. A query with no row gives 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

QChar VinYilKodu(int yil)
{
    // The double modulo keeps the index in 0..29 for years before 1980, where C++ % can be
    // negative. For example, 1979 gives (-1 + 30) % 30 = 29, and 2010 gives 0, the same code as
    // 1980.
    const int i = ((yil - 1980) % 30 + 30) % 30;
    return kRrVinKodlari.at(i);
}

int VinKodYili(QChar kod, int sonYil)
{
    // The lookup is case-insensitive here, and VinYiliSql uses UPPER for the same effect.
    const int i = int(kRrVinKodlari.indexOf(kod.toUpper()));
    if (i < 0)
        return 1990;
    const int ilk = 1980 + i;
    // Gives the latest year with this code that is not after sonYil, but never earlier than the
    // code's first year. For example, index 0 with sonYil 2026 gives 1980 + (46 / 30) * 30 = 2010,
    // and with sonYil 2009 it gives 1980.
    return sonYil < ilk ? ilk : ilk + (sonYil - ilk) / 30 * 30;
}

QString VinYiliSql(const QString& saseExpr, int sonYil)
{
    // Builds the decoding in SQL with one WHEN per code, so the year can be a query column (YILI)
    // without reading each row in C++.
    QString s = QStringLiteral("CASE UPPER(SUBSTR(%1,10,1))").arg(saseExpr);
    for (const QChar c : kRrVinKodlari)
        s += QStringLiteral(" WHEN '%1' THEN %2").arg(c).arg(VinKodYili(c, sonYil));
    return s + QStringLiteral(" ELSE 1990 END");
}

bool RetentionKriterOku(const RetentionAlanlari& a, const SessionContext* ctx, RetentionKriter* k, QString* hata)
{
    // The result is built in a local and copied to *k only at the end, so on any error *k is left
    // untouched.
    RetentionKriter r;
    r.cariBas = a.cariBas.trimmed();
    r.cariSon = a.cariSon.trimmed();
    if (!TarihAraligiOku(a.satBas, a.satSon, &r.satBas, &r.satSon, hata)
        || !TarihAraligiOku(a.servBas, a.servSon, &r.servBas, &r.servSon, hata))
        return false;
    const QString yilHata = QStringLiteral("Model yılı bir sayı olmalıdır.");
    if (!rrSayiOku(a.modelYil, &r.modelYilBas, yilHata, hata) || !rrSayiOku(a.modelYil2, &r.modelYilSon, yilHata, hata))
        return false;
    // An end year needs a start year. A start of "0" counts as missing as well.
    if (r.modelYilSon > 0 && r.modelYilBas == 0) {
        *hata = QStringLiteral("Önce başlangıç model yılını giriniz.");
        return false;
    }
    if (r.modelYilSon > 0 && r.modelYilSon < r.modelYilBas) {
        *hata = QStringLiteral("Başlangıç model yılı bitiş model yılından büyük olamaz.");
        return false;
    }
    const QString frekHata = QStringLiteral("Frekans bir sayı olmalıdır.");
    if (!rrSayiOku(a.frekBas, &r.frekBas, frekHata, hata) || !rrSayiOku(a.frekSon, &r.frekSon, frekHata, hata))
        return false;
    r.sase = a.sase.trimmed();
    r.kendiSattigi = a.kendiSattigi;
    // With no session context the dealer code is empty.
    r.bayiKod = ctx ? ctx->UretBKod : QString();
    r.detay = a.detay;
    // Decoding up to next year lets a vehicle carrying next year's code read as that year instead
    // of 30 years earlier.
    r.sonYil = QDate::currentDate().year() + 1;
    *k = r;
    return true;
}

RetentionSonuc RetentionHesapla(const Db& db, const RetentionKriter& k)
{
    const Kosullar v = rrAracKosullari(k), z = rrZiyaretKosullari(k);
    RetentionSonuc s;
    // Sold: every vehicle that matches the vehicle conditions.
    s.satilan = rrSayi(db, QStringLiteral("SELECT COUNT(*) AS SATILAN FROM ARAC WHERE 1=1") + v.sql(), v.binds());
    // Returned: those vehicles with at least one counted visit in the service date range. The
    // frequency limits play no part here.
    s.gelen = rrSayi(db,
                   QStringLiteral("SELECT COUNT(*) AS GELEN FROM ARAC INNER JOIN %1 ON (V.SASI_NO=ARAC.SASE_NO) WHERE 1=1").arg(rrZiyaretler(z))
                       + v.sql(),
                   v.binds(z.binds()));
    // The labor hours sum joins ISEMRI directly, not V, so z.sql() filters ISEMRI.ARAC_GIRIS_TRH
    // here as well. The PDI and cancel exclusions are repeated inline.
    Query q(db, QStringLiteral("SELECT SUM(ISCILIK.SURE) AS SATILAN_SAAT FROM ARAC INNER JOIN ISEMRI ON (ISEMRI.SASI_NO=ARAC.SASE_NO)"
                               " INNER JOIN ISCILIK ON (ISCILIK.ISEMRI_NO=ISEMRI.IS_EMRI_NO)"
                               " WHERE COALESCE(ISEMRI.IE_TIP,' ')<>'P' AND COALESCE(ISEMRI.IPTAL,'H')<>'E'")
                    + z.sql() + v.sql());
    q.bindAll(v.binds(z.binds())).exec();
    // A SUM over no rows yields NULL, so a missing or null value is read as 0.0 here.
    s.satilanSaat = q.next() ? q.value(0).toDouble() : 0.0;
    return s;
}

QString FrekansSql(const RetentionKriter& k, QVariantMap* binds)
{
    const Kosullar v = rrAracKosullari(k), z = rrZiyaretKosullari(k), f = rrFrekansKosullari(k, false);
    *binds = f.binds(v.binds(z.binds()));
    // YILI is the model year decoded from the chassis number, not the ARC_MODEL_TRH column. The
    // cross-tab uses it for its columns.
    return QStringLiteral("SELECT ARAC.ARC_MODEL_TRH, ARAC.SASE_NO, V.FREKANS, %1 AS YILI FROM ARAC INNER JOIN %2"
                          " ON (V.SASI_NO=ARAC.SASE_NO) WHERE 1=1")
               .arg(VinYiliSql(QStringLiteral("ARAC.SASE_NO"), k.sonYil), rrZiyaretler(z))
        + v.sql() + f.sql();
}

QString DetaySql(const RetentionKriter& k, QVariantMap* binds)
{
    const Kosullar v = rrAracKosullari(k), z = rrZiyaretKosullari(k), f = rrFrekansKosullari(k, true);
    *binds = f.binds(v.binds(z.binds()));
    // INNER JOIN CARI drops vehicles whose account code has no CARI row. The LEFT JOIN keeps
    // vehicles with no MODEL row and leaves MODEL null.
    return QStringLiteral("SELECT ARAC.ARC_MODEL_TRH, ARAC.SASE_NO, V.FREKANS, ARAC.CARI_KOD, CARI.FIRMA_ADI, ARAC.PLAKA,"
                          " CARI.TEL1, MODEL.MODEL FROM ARAC INNER JOIN %1 ON (V.SASI_NO=ARAC.SASE_NO)"
                          " INNER JOIN CARI ON (CARI.CARI_KOD=ARAC.CARI_KOD)"
                          " LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=ARAC.ARC_MODEL_KODU) WHERE 1=1")
               .arg(rrZiyaretler(z))
        + v.sql() + f.sql() + QStringLiteral(" ORDER BY V.FREKANS, ARAC.SASE_NO");
}

report::CrossTab FrekansTablosu(const Db& db, const RetentionKriter& k)
{
    QVariantMap b;
    const QString sql = FrekansSql(k, &b);
    // The cross-tab puts the visit count (FREKANS) in its rows and the decoded year (YILI) in its
    // columns.
    report::CrossTabSpec s;
    s.caption = QStringLiteral("Frekans / Model Yıl");
    s.rowFields = {QStringLiteral("FREKANS")};
    s.rowCaptions = {QStringLiteral("Frekans")};
    s.colFields = {QStringLiteral("YILI")};
    return report::CrossTab::build(s, report::QuerySource(db, sql, b));
}

report::Report RetentionRaporu(const Db& db, const RetentionKriter& k, const QString& firma)
{
    // Runs the counts and the cross-tab on the given connection, then builds the page through the
    // overload below.
    const RetentionSonuc s = RetentionHesapla(db, k);
    return RetentionRaporu(s, FrekansTablosu(db, k), firma);
}

// Builds the cross-tab page and adds four summary lines under it.
report::Report RetentionRaporu(const RetentionSonuc& s, const report::CrossTab& frekans, const QString& firma)
{
    report::CrossTabPrint p;
    p.title = QStringLiteral("Geri Dönüş Oranı (Retention Rate)");
    p.company = firma;
    p.landscape = false;
    report::Report r = report::CrossTabReport(p, {frekans});
    r.name = QStringLiteral("QRRetention");
    const QList<QPair<QString, QString>> satirlar{
        {QStringLiteral("Toplam Satılan"), report::FormatValue(double(s.satilan), QStringLiteral("#,0;-#,0"))},
        {QStringLiteral("Toplam Gelen"), report::FormatValue(double(s.gelen), QStringLiteral("#,0;-#,0"))},
        {QStringLiteral("Geri Dönüş Oranı"), report::FormatValue(s.rr(), QStringLiteral("0.00")) + QStringLiteral(" %")},
        {QStringLiteral("Satılan Saat"), report::FormatValue(s.satilanSaat, QStringLiteral("#,0.00;-#,0.00")) + QStringLiteral(" TU.")}};
    // Lines start at 4 and step 5.5. After four lines y is 26, so the band height is 28.
    double y = 4;
    for (const auto& [ad, deger] : satirlar) {
        // The label is also named by its caption, which identifies each summary label.
        r.summary.add(report::Named(report::Bold(report::Label(0, y, 45, 5, ad)), ad));
        r.summary.add(report::Label(45, y, 40, 5, deger, Qt::AlignRight | Qt::AlignVCenter));
        y += 5.5;
    }
    r.summary.height = y + 2;
    return r;
}

report::Report FrekansRaporu(const Db& db, const RetentionKriter& k, const QString& firma)
{
    QVariantMap b;
    const QString sql = DetaySql(k, &b);
    report::ListReportBuilder lb(QStringLiteral("Frekans Raporu"));
    lb.company(firma)
        .source(report::QuerySource(db, sql, b))
        .name(QStringLiteral("QRFrekans"))
        .landscape()
        .text(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), 38)
        .number(QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("Model Yılı"), 16)
        .text(QStringLiteral("MODEL"), QStringLiteral("Model"), 28)
        .number(QStringLiteral("FREKANS"), QStringLiteral("Frekans"), 16)
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 24)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma Adı"), 70)
        .text(QStringLiteral("PLAKA"), QStringLiteral("Plaka"), 24)
        .text(QStringLiteral("TEL1"), QStringLiteral("Telefon"), 30);
    report::Report r = lb.build();
    if (k.detay) {
        report::SubDetail sd;
        sd.name = QStringLiteral("QIsemri");
        const QString isemri = QStringLiteral("SELECT IS_EMRI_NO, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, KM, MUSTALIM_1, MUSTALIM_2,"
                                              " MUSTALIM_3 FROM ISEMRI WHERE SASI_NO=:SASE_NO ORDER BY IS_EMRI_NO");
        // The lambda copies db and the statement text and runs once per master row, binding that
        // row's SASE_NO. This sub-detail lists every work order of the vehicle, with no PDI or
        // cancel filter.
        sd.source = [db, isemri](const report::Record& m) {
            return report::QuerySource(db, isemri, {{QStringLiteral("SASE_NO"), m.value(QStringLiteral("SASE_NO"))}});
        };
        sd.readAhead = true;
        sd.header = report::Band(report::BandKind::SubDetail, QStringLiteral("QIsemriBaslik"), 5);
        sd.detail = report::Band(report::BandKind::SubDetail, QStringLiteral("QIsemriSatir"), 4.5);
        const QList<std::tuple<QString, QString, double, QString>> kolonlar{
            {QStringLiteral("İşemriNo"), QStringLiteral("IS_EMRI_NO"), 26, {}},
            {QStringLiteral("Giriş Trh."), QStringLiteral("ARAC_GIRIS_TRH"), 22, kRrGun},
            {QStringLiteral("Teslim Trh."), QStringLiteral("TAHMINI_TES_TRH"), 22, kRrGun},
            {QStringLiteral("Km"), QStringLiteral("KM"), 18, QStringLiteral(",0")},
            {QStringLiteral("Talep 1"), QStringLiteral("MUSTALIM_1"), 60, {}},
            {QStringLiteral("Talep 2"), QStringLiteral("MUSTALIM_2"), 60, {}},
            {QStringLiteral("Talep 3"), QStringLiteral("MUSTALIM_3"), 60, {}}};
        // Columns are laid left to right from x = 10. The widths add up to 268, so the last column
        // ends at 278.
        double x = 10;
        for (const auto& [baslik, alan, w, format] : kolonlar) {
            sd.header.add(report::Bold(report::Label(x, 0, w, 5, baslik)));
            sd.detail.add(report::Field(x, 0, w, 4.5, alan, format));
            x += w;
        }
        sd.footer = report::Band(report::BandKind::SubDetail, QStringLiteral("QIsemriSon"), 2);
        r.subDetails << sd;
    }
    return r;
}

// ---------------------------------------------------------------------------

TFormRetentionRate::TFormRetentionRate(SessionContext& ctx, const QString& firma, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_firma(firma)
{
    setObjectName(QStringLiteral("FormRetentionRate"));
    setWindowTitle(QStringLiteral("Retention Rate"));
    auto* form = new QFormLayout;
    // Creates a named line edit owned by the dialog.
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Puts a pair of boxes on one form row, in the order a, extra1, b, extra2, so each account
    // picker button follows its own box.
    const auto cift = [&](QLineEdit* a, QLineEdit* b, const QString& caption, QWidget* extra1 = nullptr,
                          QWidget* extra2 = nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        if (extra1)
            row->addWidget(extra1);
        row->addWidget(b);
        if (extra2)
            row->addWidget(extra2);
        form->addRow(caption, row);
    };
    Edit5 = edit("Edit5");
    Edit6 = edit("Edit6");
    BtnCari1 = new QPushButton(QStringLiteral("Cari Seç"), this);
    BtnCari1->setObjectName(QStringLiteral("BtnCari1"));
    BtnCari2 = new QPushButton(QStringLiteral("Cari Seç"), this);
    BtnCari2->setObjectName(QStringLiteral("BtnCari2"));
    cift(Edit5, Edit6, QStringLiteral("Cari kod"), BtnCari1, BtnCari2);
    MaskEdFB = report::MakeDateEdit(this, QStringLiteral("MaskEdFB"));
    MaskEDFS = report::MakeDateEdit(this, QStringLiteral("MaskEDFS"));
    cift(MaskEdFB, MaskEDFS, QStringLiteral("Satış Tarihi"));
    de1 = report::MakeDateEdit(this, QStringLiteral("de1"));
    de2 = report::MakeDateEdit(this, QStringLiteral("de2"));
    cift(de1, de2, QStringLiteral("Servis Tarihi"));
    Edit1 = edit("Edit1");
    Edit7 = edit("Edit7");
    cift(Edit1, Edit7, QStringLiteral("Model Yılı"));
    Edit2 = edit("Edit2");
    form->addRow(QStringLiteral("Şase"), Edit2);
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    cift(Edit3, Edit4, QStringLiteral("Frekans"));
    CheckBox1 = new QCheckBox(QStringLiteral("Kendi Sattığı"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("İşemri Detayı"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    BtnRR = new QPushButton(QStringLiteral("RR Rapor"), this);
    BtnRR->setObjectName(QStringLiteral("BtnRR"));
    BtnFrekans = new QPushButton(QStringLiteral("Frekans Raporu"), this);
    BtnFrekans->setObjectName(QStringLiteral("BtnFrekans"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* row = new QHBoxLayout;
    row->addWidget(BtnRR);
    row->addWidget(BtnFrekans);
    row->addStretch();
    row->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(row);
    // Entering either frequency limit disables "RR Rapor"; see frekansDegisti.
    connect(Edit3, &QLineEdit::textChanged, this, Guarded([this] { frekansDegisti(); }));
    connect(Edit4, &QLineEdit::textChanged, this, Guarded([this] { frekansDegisti(); }));
    // Each picker button fills its own account box with the account picked in CariSec2.
    report::BindRangePickers(BtnCari1, BtnCari2, Edit5, Edit6, [this] { return accounts::CariSec2(m_ctx, 1, this); });
    connect(BtnRR, &QPushButton::clicked, this, Guarded([this] { BtnRRClick(); }));
    connect(BtnFrekans, &QPushButton::clicked, this, Guarded([this] { BtnFrekansClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
}

void TFormRetentionRate::frekansDegisti()
{
    // The rate counts every vehicle; frequency limits belong to the list.
    BtnRR->setEnabled(Edit3->text().trimmed().isEmpty() && Edit4->text().trimmed().isEmpty());
}

bool TFormRetentionRate::kriter(RetentionKriter* k)
{
    RetentionAlanlari a;
    a.cariBas = Edit5->text();
    a.cariSon = Edit6->text();
    // The masked date texts go through MaskedDateText before RetentionKriterOku reads the ranges.
    a.satBas = MaskedDateText(MaskEdFB->text());
    a.satSon = MaskedDateText(MaskEDFS->text());
    a.servBas = MaskedDateText(de1->text());
    a.servSon = MaskedDateText(de2->text());
    a.modelYil = Edit1->text();
    a.modelYil2 = Edit7->text();
    a.sase = Edit2->text();
    a.frekBas = Edit3->text();
    a.frekSon = Edit4->text();
    a.kendiSattigi = CheckBox1->isChecked();
    a.detay = CheckBox2->isChecked();
    QString hata;
    // Gives true only when KriterHatasi reports no error for the read result and its message.
    return !KriterHatasi(RetentionKriterOku(a, &m_ctx, k, &hata), hata);
}

bool TFormRetentionRate::BtnRRClick()
{
    RetentionKriter k;
    // The enabled check is repeated because the method can also be called directly, while
    // frequency limits are entered.
    if (!BtnRR->isEnabled() || !kriter(&k))
        return false;
    // The figures are read off the window's thread: "İptal" shows nothing
    // and keeps the window open.
    RetentionSonuc s;
    // The cross-tab is collected into a list so that it can be returned from the lambda. first()
    // relies on RaporVerisiTopla returning true only after the lambda has finished.
    QList<report::CrossTab> frekans;
    if (!RaporVerisiTopla(this, m_ctx.Database1, [&](const Db& own, IsIzleyici& iz) {
            s = RetentionHesapla(own, k);
            // Progress is reported as step 1 of 2 after the counts and step 2 of 2 after the
            // cross-tab.
            RaporAdimi(&iz, 1, 2);
            frekans << FrekansTablosu(own, k);
            RaporAdimi(&iz, 2, 2);
        }))
        return false;
    report::Report r = RetentionRaporu(s, frekans.first(), m_firma);
    report::RaporCikti(m_ctx.Database1, r, r.name, report::OutputPreview);
    // The dialog closes only after a successful preview. A failed or cancelled collection returns
    // false and keeps it open.
    accept();
    return true;
}

bool TFormRetentionRate::BtnFrekansClick()
{
    RetentionKriter k;
    if (!kriter(&k))
        return false;
    // The report is laid out with the main connection, and its rows are then read on the worker's
    // own connection by RaporSatirlariniOku.
    report::Report r = FrekansRaporu(m_ctx.Database1, k, m_firma);
    if (!RaporVerisiTopla(this, m_ctx.Database1,
                          [&](const Db& own, IsIzleyici& iz) { RaporSatirlariniOku(r, own, iz); }))
        return false;
    report::RaporCikti(m_ctx.Database1, r, r.name, report::OutputPreview);
    accept();
    return true;
}

void RetentionRateSorgu(ReportMenuEnv& env)
{
    // The company heading comes from the data module when there is one, and is empty otherwise.
    // The dialog is modal and parented to the menu.
    TFormRetentionRate f(*env.ctx, env.datm ? env.datm->FirmaBaslik() : QString(), env.menu);
    RunModal(f);
}

} // namespace tornaly::reports
