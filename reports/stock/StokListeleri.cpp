/*
 * Builds the stock movement and stock information reports, plus small helpers that other report
 * dialogs share. For each report a criteria dialog copies its controls into a TSorgu, a KriterOku
 * function turns that into a checked criteria struct, and a Sql function builds one grouped SELECT
 * with its bind values. The same SQL feeds both a printable report from ListReportBuilder and a
 * grid list form, which wraps it as a subquery and adds its own ordering. The menu calls Sorgula
 * to gather criteria and Listele to show the list. Before the dialog closes, readControls runs the
 * criteria reader on a copy of the record and returns false when it reports an error.
 */
#include "reports/stock/StokListeleri.h"
#include "util/GunSiniri.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/TutarAlanlari.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "stock/cards/StokBr.h"
#include "stock/catalog/KodListeleri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace tornaly::reports {

namespace {
QString SL(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Returns the code kept as item data, not the shown text, so the blank first item of these boxes
// yields an empty code.
QString SecilenKod(const QComboBox* c) { return c->currentData().toString(); }

// Grows the page header's AltBaslik element by one line height per newline in its text, and the
// header with it. Example: a height of 4 with text holding two newlines gives ek 8, so the element
// becomes 12 tall. If there is no such element, the report is left unchanged.
void AltBaslikSatirlari(report::Report& r)
{
    report::Element* e = r.pageHeader.element(SL("AltBaslik"));
    if (!e)
        return;
    const double ek = e->rect.height() * e->text.count(QLatin1Char('\n'));
    e->rect.setHeight(e->rect.height() + ek);
    r.pageHeader.height += ek;
}

// Appends one caption and total row per line to the report summary, each backed by its own
// aggregate, and moves down 5 units per row.
void OzetToplamlari(report::Report& r, const QList<OzetToplam>& lines)
{
    constexpr double satir = 5;
    double y = r.summary.height;
    // On an empty summary a rule is drawn first and rows start at 1.6 below it; otherwise the rows
    // go under the existing summary height.
    if (r.summary.elements.isEmpty()) {
        r.summary.add(report::HLine(0, 0.5, 100, 0.35));
        y = 1.6;
    }
    for (const OzetToplam& o : lines) {
        report::Aggregate a;
        // The name is taken from the current aggregate count, so it stays unique across repeated
        // calls: with two aggregates already present, the next one is named Ozet2.
        a.name = SL("Ozet%1").arg(r.aggregates.size());
        a.field = o.field;
        // An empty field turns the line into a Count aggregate, and its total is formatted as a
        // whole number (",0") instead of the money format.
        if (o.field.isEmpty()) {
            a.func = report::AggFunc::Count;
            a.value = [](const report::RenderContext&) { return 0.0; };
        }
        r.aggregates.append(a);
        r.summary.add(report::Bold(report::Label(0, y, 60, satir, o.caption)));
        const QString bicim = o.field.isEmpty() ? SL(",0") : MoneyDisplayFormat();
        r.summary.add(report::Bold(report::TotalEl(60, y, 40, satir, a.name, bicim)));
        y += satir;
    }
    // The summary ends 1 unit below the last row that was added.
    r.summary.height = y + 1;
}

QHBoxLayout* YanYana(QWidget* a, QWidget* b)
{
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    return row;
}

// Built once. The first value of each pair is the one-letter code that the criteria compare
// against STOK.PAY, and the second is the text the box shows.
const QList<QPair<QString, QString>>& AnaGrupMaddeleri()
{
    static const QList<QPair<QString, QString>> g{{SL("P"), SL("Yedek Parça")}, {SL("A"), SL("Aksesuar")},
                                                  {SL("Y"), SL("Yağ")},         {SL("S"), SL("Sarf Malzemesi")},
                                                  {SL("2"), SL("2. El")},       {SL("L"), SL("Alet")},
                                                  {SL("T"), SL("Lastik")},      {SL("D"), SL("Diğer")}};
    return g;
}

// These codes are compared against STOK.ORJ through the orjinal criterion.
const QList<QPair<QString, QString>>& OrjinalYerliMaddeleri()
{
    static const QList<QPair<QString, QString>> g{{SL("O"), SL("Orjinal")},
                                                  {SL("Y"), SL("Yerli")},
                                                  {SL("R"), SL("Orjinal Yan Sanayi")},
                                                  {SL("I"), SL("İthal Yan Sanayi")}};
    return g;
}

// The blank first item has empty data, so choosing it means no filter, and it is also index 0,
// where backspace resets the box.
QComboBox* HarfKutusu(QWidget* parent, const QString& name, const QList<QPair<QString, QString>>& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItem(QString(), QString());
    for (const auto& [v, t] : items)
        c->addItem(t, v);
    return c;
}

// Lists each distinct non-null KAYNAK value of STOK; the second column is empty, so only the code
// itself is shown.
QComboBox* KaynakKutusu(QWidget* parent, const Db& db)
{
    return KodKutusu(parent, SL("cmbMensei"), db,
                     SL("SELECT DISTINCT KAYNAK, '' FROM STOK WHERE KAYNAK IS NOT NULL ORDER BY KAYNAK"));
}

// Creates the brand edit and its "..." button. A pick that returns an empty code leaves the edit
// as it was. The lambda captures the context pointer and the edit by value, so it never refers to
// env after this call returns.
void MarkaSatiri(QWidget* dlg, const ReportMenuEnv& env, QLineEdit** edit, QPushButton** button)
{
    *edit = new QLineEdit(dlg);
    (*edit)->setObjectName(SL("EditMarka"));
    *button = new QPushButton(SL("..."), dlg);
    (*button)->setObjectName(SL("BtnMarka"));
    (*button)->setToolTip(SL("Marka Seç"));
    SessionContext* ctx = env.ctx;
    QLineEdit* e = *edit;
    QObject::connect(*button, &QPushButton::clicked, dlg, Guarded([ctx, dlg, e] {
                         const QString kod = stock::MarkaSec(*ctx, 0, dlg);
                         if (!kod.isEmpty())
                             e->setText(kod);
                     }));
}

// Both range buttons open the stock picker. The picked stock code is returned, or an empty string
// when StokNo is not positive, meaning nothing was chosen.
void StokAraligiPickers(QWidget* dlg, const ReportMenuEnv& env, QPushButton* first, QPushButton* second,
                        QLineEdit* from, QLineEdit* to)
{
    SessionContext* ctx = env.ctx;
    report::BindRangePickers(first, second, from, to, [ctx, dlg] {
        stock::TypeStok t;
        stock::StokSecKayit(*ctx, 1, t, dlg);
        return t.StokNo > 0 ? t.StokKod : QString();
    });
}

namespace {
QLineEdit* duzEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Backspace on a look-up box empties it.
class StokBosaltFiltresi : public QObject {
public:
    using QObject::QObject;
    // Backspace on a combo box resets it to index 0 and consumes the key. Any other key or object
    // goes on to the default handling.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace) {
            if (auto* c = qobject_cast<QComboBox*>(o)) {
                c->setCurrentIndex(0);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

// One filter object, parented to owner, serves all the given boxes and is deleted together with
// owner.
void BackspaceBosaltir(QObject* owner, const QList<QComboBox*>& boxes)
{
    auto* f = new StokBosaltFiltresi(owner);
    for (QComboBox* c : boxes)
        c->installEventFilter(f);
}

// ===========================================================================
// Stock movement totals

bool StokHrkKriterOku(const TSorgu& s, const QString& servisDepo, StokHrkKriter* k, QString* hata)
{
    *k = StokHrkKriter();
    // An unaccepted dialog returns true with empty criteria and the "Tümü" range caption, so the
    // caller goes on with nothing filtered.
    k->aralik = SL("Tümü");
    if (!s.accepted())
        return true;
    k->cari1 = s.SorguSecStr.str().trimmed();
    k->cari2 = s.str3.str().trimmed();
    k->stok1 = s.str1.str().trimmed();
    k->stok2 = s.str2.str().trimmed();
    k->grup = s.SorguStrX.str();
    k->depo = s.SorguStrY.str();
    k->anaGrup = s.str4.str();
    k->orjinal = s.str5.str();
    k->kaynak = s.str6.str();
    k->marka = s.Marka.trimmed();
    k->eskiStok = s.SorguStrQ == SL("E");
    // The flag is set only when a warehouse was chosen and it equals the session's service
    // warehouse code. It hides the D.BAŞI column and shows KALAN in place of ONCEKI_STOK.
    k->servisDeposu = !k->depo.isEmpty() && k->depo == servisDepo;
    // In eskiStok mode the start text is replaced by an empty one, so only the end date is read. A
    // parse failure returns false with hata set.
    if (!TarihAraligiOku(k->eskiStok ? QString() : s.SorguStrA.str(), s.SorguStrB, &k->bas, &k->son, hata))
        return false;
    // The caption reads "start - end"; in eskiStok mode it becomes " - end", since there is no
    // start date.
    k->aralik = s.SorguStrA.str() + SL(" - ") + s.SorguStrB.str();
    if (k->eskiStok)
        k->aralik = SL(" - ") + s.SorguStrB.str();
    return true;
}

QString StokHrkSql(const StokHrkKriter& k, QVariantMap* binds)
{
    // Each criterion is turned into an AND condition after the fixed WHERE DEPOHRK.TIP <> 'D'
    // below, and its bind values are collected in c.
    Kosullar c;
    c.aralik(SL("DEPOHRK.CARIKOD"), k.cari1, k.cari2);
    c.aralik(SL("STOK.STOK_KOD_NO"), k.stok1, k.stok2);
    c.esit(SL("STOK.GRUP_NO"), k.grup);
    c.esit(SL("DEPOHRK.DEPO_KODU"), k.depo);
    // An invalid start date in eskiStok mode leaves only the upper date bound.
    c.gunler(SL("DEPOHRK.TARIH"), k.eskiStok ? QDate() : k.bas, k.son);
    c.esit(SL("STOK.PAY"), k.anaGrup);
    c.esit(SL("STOK.ORJ"), k.orjinal);
    c.esit(SL("STOK.KAYNAK"), k.kaynak);
    c.esit(SL("STOK.MARKAKOD"), k.marka);
    // The opening rows of the warehouse the movements are limited to.
    QString acilisDepo;
    QVariantMap own;
    // The opening-row bind ACW is kept apart and merged in through c.binds(own), because it
    // belongs to the subquery and not to c's conditions.
    if (!k.depo.isEmpty()) {
        acilisDepo = SL(" AND DEPO_KODU = :ACW");
        own.insert(SL("ACW"), k.depo);
    }
    *binds = c.binds(own);
    // Rows are grouped per part. Opening rows (TIP 'D') are kept out of the movement sums and
    // summed on their own in the DB subquery, which is limited only by warehouse. Because DEPOHRK
    // is an inner join, a part with no other matching movement gives no row. Example: opening 10,
    // in 5, out 3 gives KALAN 2 and ONCEKI_STOK 12. ELMIK is the part's total STOKMIK quantity.
    return SL("SELECT STOK.STOK_NO, MIN(STOK.STOK_KOD_NO) AS STOK_KODU, MIN(STOK.STOK_ADI_TR) AS STOK_ADI,"
             " MAX(STOK.SAT_FYT_TL) AS SFIYAT, MAX(STOK.MARKAKOD) AS MARKAKOD, MAX(STOK.RAF_YERI) AS RAF_YERI,"
             " SUM(DEPOHRK.GIRMIK) AS GMIK, SUM(DEPOHRK.CIKMIK) AS CMIK,"
             " SUM(DEPOHRK.GIRMIK) - SUM(DEPOHRK.CIKMIK) AS KALAN,"
             " COALESCE(SUM(DEPOHRK.FIYAT * DEPOHRK.GIRMIK), 0) AS GIR_TUT,"
             " COALESCE(SUM(DEPOHRK.FIYAT * DEPOHRK.CIKMIK), 0) AS CIK_TUT,"
             " COALESCE(MAX(DB.DBMIK), 0) AS DBMIK, COALESCE(MAX(DB.DBTUT), 0) AS DBTUT,"
             " COALESCE(MAX(SM.ELMIK), 0) AS ELMIK,"
             " COALESCE(MAX(DB.DBMIK), 0) + SUM(DEPOHRK.GIRMIK) - SUM(DEPOHRK.CIKMIK) AS ONCEKI_STOK"
             " FROM STOK JOIN DEPOHRK ON (DEPOHRK.STOK_NO = STOK.STOK_NO)"
             " LEFT JOIN (SELECT STOK_NO, SUM(GIRMIK) AS DBMIK, SUM(GIRMIK * FIYAT) AS DBTUT FROM DEPOHRK"
             " WHERE TIP = 'D'") +
           acilisDepo +
           SL(" GROUP BY STOK_NO) DB ON (DB.STOK_NO = STOK.STOK_NO)"
             " LEFT JOIN (SELECT STOK_NO, SUM(MIKTAR) AS ELMIK FROM STOKMIK GROUP BY STOK_NO) SM"
             " ON (SM.STOK_NO = STOK.STOK_NO)"
             " WHERE DEPOHRK.TIP <> 'D'") +
           c.sql() + SL(" GROUP BY STOK.STOK_NO");
}

report::Report StokHrkRaporu(const Db& db, const StokHrkKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The ORDER BY is added here rather than in StokHrkSql because the list form uses that SQL as
    // a subquery and orders it itself.
    const QString sql = StokHrkSql(k, &binds) + SL(" ORDER BY STOK_KODU");
    report::ListReportBuilder b(k.eskiStok ? SL("ESKİ STOK LİSTESİ") : SL("STOK HAREKETLERİ LİSTESİ"));
    FirmaBasligi(env, b);
    b.printDateCaption(SL("Döküm Trh.:"));
    // Builds a column that gives the average price as amount divided by quantity, e.g. GIR_TUT 150
    // over GMIK 3 gives about 50. The tiny addend keeps a zero quantity from dividing by zero, so
    // 0 over 0 shows 0.
    const auto ort = [](const char* tutar, const char* mik) {
        return [t = SL(tutar), m = SL(mik)](const report::RenderContext& r) -> QVariant {
            return r.num(t) / (r.num(m) + 0.00000000001);
        };
    };
    // Columns are widths in report units. The subtitle holds a newline before the warehouse line,
    // which AltBaslikSatirlari accounts for after the build.
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(SL("Tarih Aralığı : ") + k.aralik + SL("\nDepo           : ") + k.depo)
        .computed(SL("SNO"), SL("S.No"), 10,
                  [](const report::RenderContext& r) -> QVariant { return r.rowNumber(); })
        .text(SL("STOK_KODU"), SL("STOK KODU"), 30)
        .text(SL("STOK_ADI"), SL("STOK ADI"), 46)
        .number(SL("DBMIK"), SL("D.BAŞI"), 16, SL(",0"))
        .hidden(k.servisDeposu)
        .number(SL("GMIK"), SL("G.MİK."), 16, SL(",0"))
        .number(SL("CMIK"), SL("Ç.MİK."), 16, SL(",0"))
        .number(k.servisDeposu ? SL("KALAN") : SL("ONCEKI_STOK"), SL("KALAN"), 16, SL(",0"))
        .computed(SL("ORTGIR"), SL("ORT.GİR.FYT."), 22, ort("GIR_TUT", "GMIK"), MoneyDisplayFormat(), Qt::AlignRight)
        .computed(SL("ORTCIK"), SL("ORT.ÇIK.FYT"), 22, ort("CIK_TUT", "CMIK"), MoneyDisplayFormat(), Qt::AlignRight);
    report::Report r = b.build();
    // Must run after build(), because it resizes the header element that the builder created.
    AltBaslikSatirlari(r);
    OzetToplamlari(r, {{SL("Toplam Giriş Tutar :"), SL("GIR_TUT")}, {SL("Toplam Çıkış Tutar :"), SL("CIK_TUT")}});
    return r;
}

// The service warehouse code is kept so that readControls can run the same criteria check that the
// listing will run.
TFromStkHrkSor::TFromStkHrkSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, SL("Stok Hareket Listesi Sorgusu"), parent), m_servisDepo(env.ctx->ServisDepoKodu)
{
    setObjectName(SL("FromStkHrkSor"));
    OKBtn->setText(SL("&Tamam"));
    LISTEBtn->setText(SL("T&ümü"));
    CancelBtn->setText(SL("&Vazgeç"));
    const Db db = env.ctx->Database1;
    auto* form = new QFormLayout(body());
    DateEdit1 = report::MakeDateEdit(this, SL("DateEdit1"));
    DateEdit2 = report::MakeDateEdit(this, SL("DateEdit2"));
    form->addRow(SL("Hareket Tarih Aralığı"), YanYana(DateEdit1, DateEdit2));
    CariAraligi(this, form, env, SL("CariKod"), &Edit2, &Edit4);
    QPushButton *s1 = nullptr, *s2 = nullptr;
    KodAraligiSatiri(this, form, SL("Stok Kod"), SL("Stok"), SL("Stok Seç"), &Edit1, &Edit3, &s1, &s2);
    StokAraligiPickers(this, env, s1, s2, Edit1, Edit3);
    DBLookupComboBoxG = StokGrupKutusu(this, SL("DBLookupComboBoxG"), db, stock::GrupSirasi::Koda);
    form->addRow(SL("Grubu"), DBLookupComboBoxG);
    DBLookupComboBox2 = KodKutusu(this, SL("DBLookupComboBox2"), db,
                                  SL("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    form->addRow(SL("Depo"), DBLookupComboBox2);
    cmbAnaGrup = HarfKutusu(this, SL("cmbAnaGrup"), AnaGrupMaddeleri());
    form->addRow(SL("Ana Grup"), cmbAnaGrup);
    cmbOrjinalYerli = HarfKutusu(this, SL("cmbOrjinalYerli"), OrjinalYerliMaddeleri());
    form->addRow(SL("Orjinal - Yerli"), cmbOrjinalYerli);
    cmbMensei = KaynakKutusu(this, db);
    form->addRow(SL("Menşei"), cmbMensei);
    MarkaSatiri(this, env, &EditMarka, &BtnMarka);
    BtnMarka->setToolTip(SL("Cari Seç"));
    form->addRow(SL("Marka Kodu"), YanYana(EditMarka, BtnMarka));
    cxESKISTOK = new QCheckBox(SL("Verilen Tarihteki Stoklar"), this);
    cxESKISTOK->setObjectName(SL("cxESKISTOK"));
    form->addRow(cxESKISTOK);
    // Finds the label of row 0, the date range row. Its field is the YanYana layout, hence the
    // layout() lookup. The label is retitled when the checkbox changes, and a null result is
    // tolerated.
    auto* tarihEtiketi = qobject_cast<QLabel*>(form->labelForField(form->itemAt(0, QFormLayout::FieldRole)->layout()));
    connect(cxESKISTOK, &QCheckBox::toggled, this, Guarded([this, tarihEtiketi](bool on) {
                // A by-date stock list only needs the end date, so the start date is hidden while
                // the box is ticked.
                DateEdit1->setVisible(!on);
                if (tarihEtiketi)
                    tarihEtiketi->setText(on ? SL("Önceki Stok Tarihi") : SL("Hareket Tarih Aralığı"));
            }));
    // Backspace empties these five look-up boxes back to their blank item.
    BackspaceBosaltir(this, {DBLookupComboBoxG, DBLookupComboBox2, cmbAnaGrup, cmbOrjinalYerli, cmbMensei});
}

// Writes every control into s, then reads and checks a copy marked with GeriDon 'T' through
// StokHrkKriterOku. It returns false when KriterHatasi reports an error; s itself is never changed
// by the check.
bool TFromStkHrkSor::readControls(TSorgu& s)
{
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.SorguSecStr = Edit2->text().trimmed();
    s.str3 = Edit4->text().trimmed();
    s.str1 = Edit1->text().trimmed();
    s.str2 = Edit3->text().trimmed();
    s.SorguStrX = SecilenKod(DBLookupComboBoxG);
    s.SorguStrY = SecilenKod(DBLookupComboBox2);
    s.str4 = SecilenKod(cmbAnaGrup);
    s.str5 = SecilenKod(cmbOrjinalYerli);
    s.str6 = SecilenKod(cmbMensei);
    s.Marka = EditMarka->text().trimmed();
    // Stored as "E" or "H"; StokHrkKriterOku treats only "E" as eskiStok.
    s.SorguStrQ = cxESKISTOK->isChecked() ? SL("E") : SL("H");
    StokHrkKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(StokHrkKriterOku(dene, m_servisDepo, &k, &hata), hata);
}

// The builder lambda holds its own copies of db, k and env, so the print can be built later, long
// after the caller's objects are gone.
TFormDepoHrkList::TFormDepoHrkList(const Db& db, const StokHrkKriter& k, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, k.eskiStok ? SL("Eski Stok Listesi") : SL("Stok Giriş Çıkış Hareketleri"), parent)
{
    setObjectName(SL("FormDepoHrkList"));
    BtnExcel->setText(SL("  Excel"));
    ReportMenuEnv e = env;
    reportBuilder = [db, k, e] { return StokHrkRaporu(db, k, e); };
}

// Returns an empty pointer when the criteria fail to read, so StokHrkListele shows nothing.
std::unique_ptr<TFormDepoHrkList> StokHrkListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    StokHrkKriter k;
    QString hata;
    if (KriterHatasi(StokHrkKriterOku(sorgu, env.ctx->ServisDepoKodu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormDepoHrkList>(db, k, env, env.menu);
    QVariantMap binds;
    // StokHrkSql is wrapped as subquery L, so the list chooses its columns by alias and adds its
    // own ORDER BY. The builder's bind values are handed over through conditions.
    report::ListQuery q(QStringList{SL("SELECT STOK_KODU, STOK_ADI, SFIYAT, DBMIK, GMIK, CMIK, KALAN, ONCEKI_STOK,"
                                      " ELMIK, DBTUT, GIR_TUT, CIK_TUT, RAF_YERI, STOK_NO FROM (") +
                                    StokHrkSql(k, &binds) + SL(") L")});
    q.conditions({}, binds);
    // Marks the quantity, amount and plain number columns so the model formats each kind its own
    // way.
    SetMiktarAlanlari(*f->model(), {SL("DBMIK"), SL("GMIK"), SL("CMIK"), SL("KALAN"), SL("ONCEKI_STOK"), SL("ELMIK")});
    f->setQuery(q, {{SL("Stok Kodu"), SL("ORDER BY STOK_KODU")}}, 0);
    SetTutarAlanlari(*f->model(), {QStringLiteral("CIK_TUT"), QStringLiteral("DBTUT"), QStringLiteral("GIR_TUT"),
                                   QStringLiteral("SFIYAT")});
    SetSayiAlanlari(*f->model(), {QStringLiteral("STOK_NO")});
    f->setOrderKeys({SL("STOK_NO")});
    // The captions follow the SELECT column order one for one, 14 in all, so adding or moving a
    // column means changing both lists together.
    f->setCaptions({SL("Stok Kodu"), SL("Stok Adı"), SL("Satış Fiyatı"), SL("DB.Mik."), SL("Giren"), SL("Çıkan"),
                    SL("Fark"), SL("ÖncekiStok"), SL("Stokta"), SL("DB.tut"), SL("Gir.Tutar"), SL("Çık.Tutar"),
                    SL("Raf Yeri"), SL("Stok No")});
    // Adds a total row for the entry and amount columns named here.
    ToplamSatiri(*f, SL("Kalem"), {{SL("GIR_TUT"), SL("Toplam Giriş Tutar")}, {SL("CIK_TUT"), SL("Toplam Çıkış Tutar")}});
    return f;
}

void StokHrkSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // A function-local static TSorgu that lasts for the whole program and is handed to RunCriteria
    // on every call.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFromStkHrkSor(env, r, env.menu); });
}

void StokHrkListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = StokHrkListesi(env, sorgu);
    // An empty pointer means the criteria were rejected, so no list is opened.
    if (f)
        report::RunList(*f, SL("Hareket Bilgisi Yok"));
}

// ===========================================================================
// Stock information and idle stock

bool StokBilgiKriterOku(const TSorgu& s, const QDate& bugun, StokBilgiKriter* k, QString* hata)
{
    *k = StokBilgiKriter();
    // The caller's date, not the clock, sets the month boundary of the no-movement filter.
    k->bugun = bugun;
    // "-" is the subtitle used when neither idle-stock option is chosen.
    k->altBaslik = SL("-");
    if (!s.accepted())
        return true;
    k->stok1 = s.SorguStrA.str().trimmed();
    k->stok2 = s.SorguStrB.str().trimmed();
    k->raf1 = s.str8.str().trimmed();
    k->raf2 = s.str9.str().trimmed();
    k->depo = s.SorguStrY.str();
    k->grup = s.SorguStrX.str();
    k->altGrup = s.str4.str();
    k->anaGrup = s.str1.str();
    k->orjinal = s.str2.str();
    k->kaynak = s.str3.str();
    k->rekabet = s.sec4;
    k->marka = s.Marka.trimmed();
    // A date that fails to parse stops the read with hata set.
    if (!TarihOku(s.SorguStrP, &k->tarih, hata))
        return false;
    // Both quantity bounds are parsed the same way; on failure the message quotes the trimmed text
    // that could not be read.
    for (const auto& [metin, hedef] : {std::pair{s.SorguSecStr.str(), &k->mik1},
                                       std::pair{s.SorguSecItem.str(), &k->mik2}}) {
        if (!TutarOku(metin, hedef, nullptr)) {
            *hata = SL("Geçerli bir miktar giriniz: %1").arg(metin.trimmed());
            return false;
        }
    }
    // sec1 is the idle-marked box, sec2 the no-movement box without core stock and sec5 the one
    // with it. Either no-movement box sets hareketsiz, and only sec2 excludes core stock. When
    // both kinds are ticked, the no-movement subtitle wins because it is set last.
    k->atil = s.sec1 == 1;
    k->hareketsiz = s.sec2 == 1 || s.sec5 == 1;
    k->coreHaric = s.sec2 == 1;
    // sec3 is the month box index: 0 is all time, and 1 to 4 stand for 3, 6, 9 and 12 months. Any
    // other value becomes 0.
    k->aySecimi = (s.sec3 >= 1 && s.sec3 <= 4) ? s.sec3 : 0;
    if (k->atil)
        k->altBaslik = SL("Atıl Stoklar (Atıl Belirtilmiş)");
    if (k->hareketsiz)
        k->altBaslik = SL("Atıl Stoklar (Hareketsiz)");
    return true;
}

QString StokBilgiSql(const StokBilgiKriter& k, QVariantMap* binds)
{
    Kosullar c;
    c.esit(SL("STOKMIK.DEPO_KOD"), k.depo);
    c.tutarlar(SL("STOKMIK.MIKTAR"), k.mik1, k.mik2);
    c.esit(SL("STOK.GRUP_NO"), k.grup);
    c.esit(SL("STOK.ALTGRUP_NO"), k.altGrup);
    c.aralik(SL("STOK.STOK_KOD_NO"), k.stok1, k.stok2);
    c.aralik(SL("STOKMIK.RAF_YERI"), k.raf1, k.raf2);
    // Only parts whose STOK.WIRACC0 is 'E' are kept.
    if (k.atil)
        c.satir(SL("STOK.WIRACC0='E'"));
    if (k.hareketsiz) {
        if (k.coreHaric)
            c.satir(SL("STOK.KRITIK_SEV=0 OR STOK.KRITIK_SEV IS NULL"));
        if (k.aySecimi > 0)
            c.satir(SL("NOT EXISTS (SELECT 1 FROM DEPOHRK X WHERE X.STOK_NO=STOK.STOK_NO AND X.TIP IN ('S','I','C')"
                      " AND X.TARIH>:KAYSINIR)"),
                    {{SL("KAYSINIR"), k.bugun.addDays(-90 * k.aySecimi).startOfDay()}});
        else
            c.satir(SL("NOT EXISTS (SELECT 1 FROM DEPOHRK X WHERE X.STOK_NO=STOK.STOK_NO AND X.TIP IN ('S','I','C'))"));
    }
    c.esit(SL("STOK.PAY"), k.anaGrup);
    c.esit(SL("STOK.ORJ"), k.orjinal);
    c.esit(SL("STOK.KAYNAK"), k.kaynak);
    // -1 is the blank choice and adds no filter; 0 is a real level ("Diğer"), so it is filtered
    // on.
    if (k.rekabet >= 0)
        c.esit(SL("STOK.REKABET"), k.rekabet);
    c.esit(SL("STOK.MARKAKOD"), k.marka);
    QString tarih;
    QVariantMap own;
    // The balance then counts only the ledger rows before the end-of-day bound of the chosen date
    // from GunSonuSiniri.
    if (k.tarih.isValid()) {
        tarih = SL(" WHERE TARIH < :BTARIH");
        own.insert(SL("BTARIH"), GunSonuSiniri(k.tarih));
    }
    *binds = c.binds(own);
    // B holds one ledger balance per part and warehouse, joined to the matching STOKMIK row and
    // summed over the part's rows. The quantity bounds test STOKMIK.MIKTAR per row, while the
    // shown MIKTAR is this ledger balance. Totals multiply the balance by the unit prices: a
    // balance of 4 with cost 25 and sale 40 gives 100, 160 and a difference of 60.
    const QString mik = SL("SUM(COALESCE(B.BAKIYE, 0))");
    return SL("SELECT STOKMIK.STOK_NO, MAX(STOK.STOK_KOD_NO) AS STOK_KOD_NO, MAX(STOK.STOK_ADI_TR) AS STOK_ADI_TR, ") +
           mik +
           SL(" AS MIKTAR, MAX(STOK.MALIYET_FYT_TL) AS MALIYET_FYT_TL, MAX(STOK.MALIYET_FYT_DOVIZ) AS MALIYET_FYT_DOVIZ,"
             " MAX(STOK.SAT_FYT_TL) AS SAT_FYT_TL, MAX(STOK.SAT_FYT_DOVIZ) AS SAT_FYT_DOVIZ,"
             " MAX(STOKMIK.RAF_YERI) AS RAF_YERI, MAX(STOK.KRITIK_SEV) AS KRITIK_SEV, MAX(STOK.REKABET) AS REKABET,"
             " MAX(STOK.MARKAKOD) AS MARKA, MAX(STOK.KDV) AS KDV, MAX(STOK.PAY) AS PAY, MAX(STOK.MUH_A) AS MUH_A,"
             " MAX(STOK.MUH_S) AS MUH_S, MAX(GRUP.GRUP_ADI) AS GRUPADI, MAX(ALTGRUP.GRUP_ADI) AS ALTGRUPADI, ") +
           mik + SL(" * COALESCE(MAX(STOK.MALIYET_FYT_TL), 0) AS TOP_MALIYET_TL, ") + mik +
           SL(" * COALESCE(MAX(STOK.SAT_FYT_TL), 0) AS TOP_SAT_FYT_TL, ") + mik +
           SL(" * (COALESCE(MAX(STOK.SAT_FYT_TL), 0) - COALESCE(MAX(STOK.MALIYET_FYT_TL), 0)) AS TOP_FARK_FYT_TL, ") +
           mik + SL(" * COALESCE(MAX(STOK.MALIYET_FYT_DOVIZ), 0) AS TOP_MALIYET_DVZ, ") + mik +
           SL(" * COALESCE(MAX(STOK.SAT_FYT_DOVIZ), 0) AS TOP_SAT_FYT_DVZ, ") + mik +
           SL(" * (COALESCE(MAX(STOK.SAT_FYT_DOVIZ), 0) - COALESCE(MAX(STOK.MALIYET_FYT_DOVIZ), 0))"
             " AS TOP_FARK_FYT_DVZ"
             " FROM STOKMIK LEFT JOIN STOK ON (STOK.STOK_NO = STOKMIK.STOK_NO)"
             " LEFT JOIN GRUP ON (GRUP.GRUP_KODU = STOK.GRUP_NO)"
             " LEFT JOIN ALTGRUP ON (ALTGRUP.GRUP_KODU = STOK.GRUP_NO AND ALTGRUP.ALT_GRUP_KODU = STOK.ALTGRUP_NO)"
             " LEFT JOIN (SELECT STOK_NO, DEPO_KODU, SUM(GIRMIK) - SUM(CIKMIK) AS BAKIYE FROM DEPOHRK") +
           tarih +
           SL(" GROUP BY STOK_NO, DEPO_KODU) B ON (B.STOK_NO = STOKMIK.STOK_NO AND B.DEPO_KODU = STOKMIK.DEPO_KOD)"
             " WHERE STOK.STOK_KOD_NO IS NOT NULL") +
           c.sql() + SL(" GROUP BY STOKMIK.STOK_NO");
}

// dovizli switches the unit prices and the totals, both in the columns and in the summary, to the
// currency columns.
report::Report StokBilgiRaporu(const Db& db, const StokBilgiKriter& k, bool dovizli, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = StokBilgiSql(k, &binds) + SL(" ORDER BY STOK_KOD_NO");
    const QString maliyet = dovizli ? SL("TOP_MALIYET_DVZ") : SL("TOP_MALIYET_TL");
    const QString satis = dovizli ? SL("TOP_SAT_FYT_DVZ") : SL("TOP_SAT_FYT_TL");
    // The subtitle carries the idle-stock description chosen by StokBilgiKriterOku.
    report::ListReportBuilder b(dovizli ? SL("STOK BİLGİLERİ(DÖVİZLİ DÖKÜM)") : SL("STOK BİLGİLERİ"));
    FirmaBasligi(env, b);
    b.printDateCaption(SL("Döküm Trh :"));
    b.source(report::QuerySource(db, sql, binds))
        .subtitle(k.altBaslik)
        .computed(SL("SNO"), SL("S.No"), 8,
                  [](const report::RenderContext& r) -> QVariant { return r.rowNumber(); })
        .text(SL("STOK_KOD_NO"), SL("Stok Kodu"), 24)
        .text(SL("STOK_ADI_TR"), SL("Stok Adı"), 36)
        .number(SL("MIKTAR"), SL("Miktarı"), 14, SL(",0"))
        .money(dovizli ? SL("MALIYET_FYT_DOVIZ") : SL("MALIYET_FYT_TL"), SL("Birim Maliyet"), 22, false)
        .money(dovizli ? SL("SAT_FYT_DOVIZ") : SL("SAT_FYT_TL"), SL("Birim Satış"), 20, false)
        .money(maliyet, SL("Toplam Maliyet"), 27, false, SL(",0"))
        .money(satis, SL("Toplam Satış"), 25, false, SL(",0"))
        .text(SL("RAF_YERI"), SL("Raf"), 14);
    report::Report r = b.build();
    // The summary totals follow whichever columns dovizli selected.
    OzetToplamlari(r, {{SL("Maliyet Toplam Tutar :"), maliyet}, {SL("Satış Toplam Tutar :"), satis}});
    return r;
}

TFromStkBilSor::TFromStkBilSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, SL("Stok Bilgileri Sorgusu"), parent)
{
    setObjectName(SL("FromStkBilSor"));
    OKBtn->setText(SL("Tamam"));
    LISTEBtn->setText(SL("&Tümü"));
    CancelBtn->setText(SL(" &Vazgeç"));
    const Db db = env.ctx->Database1;
    auto* form = new QFormLayout(body());
    QPushButton *s1 = nullptr, *s2 = nullptr;
    KodAraligiSatiri(this, form, SL("Stok Kodu"), SL("Stok"), SL("Stok Seç"), &EditILK, &EditSON, &s1, &s2);
    StokAraligiPickers(this, env, s1, s2, EditILK, EditSON);
    EditRafyeri = duzEdit(this, "EditRafyeri");
    EditRafyeri2 = duzEdit(this, "EditRafyeri2");
    form->addRow(SL("Raf Yeri Aralığı"), YanYana(EditRafyeri, EditRafyeri2));
    ce1 = duzEdit(this, "ce1");
    ce2 = duzEdit(this, "ce2");
    // ce1 is the lower and ce2 the upper quantity bound, in that order, read back as mik1 and
    // mik2.
    auto* mikRow = new QHBoxLayout;
    mikRow->addWidget(ce1);
    mikRow->addWidget(new QLabel(SL("<="), this));
    mikRow->addWidget(ce2);
    form->addRow(SL("Miktarı  >="), mikRow);
    DateEdit1 = report::MakeDateEdit(this, SL("DateEdit1"));
    form->addRow(SL("Tarih"), DateEdit1);
    DBLookupComboBox3 = KodKutusu(this, SL("DBLookupComboBox3"), db,
                                  SL("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    form->addRow(SL("Depo"), DBLookupComboBox3);
    DBLookupComboBoxG = StokGrupKutusu(this, SL("DBLookupComboBoxG"), db, stock::GrupSirasi::Koda);
    form->addRow(SL("Grubu"), DBLookupComboBoxG);
    cxLookupComboAG = new QComboBox(this);
    cxLookupComboAG->setObjectName(SL("cxLookupComboAG"));
    cxLookupComboAG->addItem(QString(), QString());
    form->addRow(SL("Alt Grubu"), cxLookupComboAG);
    // Each group change refills the sub-group box from that group's sub-groups; a blank group
    // leaves only the blank item.
    connect(DBLookupComboBoxG, &QComboBox::currentIndexChanged, this, Guarded([this, db](int) {
                cxLookupComboAG->clear();
                cxLookupComboAG->addItem(QString(), QString());
                const QString grup = SecilenKod(DBLookupComboBoxG);
                if (grup.isEmpty())
                    return;
                for (const stock::GrupKodu& a : stock::AltGruplar(db, stock::GrupSirasi::Koda, grup))
                    cxLookupComboAG->addItem(a.kod + SL(" - ") + a.ad, a.kod);
            }));
    cmbAnaGrup = HarfKutusu(this, SL("cmbAnaGrup"), AnaGrupMaddeleri());
    form->addRow(SL("Ana Grup"), cmbAnaGrup);
    cmbOrjinalYerli = HarfKutusu(this, SL("cmbOrjinalYerli"), OrjinalYerliMaddeleri());
    form->addRow(SL("Orjinal - Yerli"), cmbOrjinalYerli);
    cmbMensei = KaynakKutusu(this, db);
    form->addRow(SL("Menşei"), cmbMensei);
    cmbRekabet = new QComboBox(this);
    cmbRekabet->setObjectName(SL("cmbRekabet"));
    // The blank item carries -1, which StokBilgiSql skips; the levels carry 1 to 4 and 0.
    cmbRekabet->addItem(QString(), -1);
    for (const auto& [t, v] : {std::pair{"1: Rekabetsiz", 1}, std::pair{"2: Az Rekabetli", 2},
                               std::pair{"3: Rekabetli", 3}, std::pair{"4: Çok Rekabetli", 4},
                               std::pair{"0: Diğer", 0}})
        cmbRekabet->addItem(SL(t), v);
    form->addRow(SL("Rekabet Seviyesi"), cmbRekabet);
    CheckBox1 = new QCheckBox(SL(" Atıl İşaretli Stok"), this);
    CheckBox1->setObjectName(SL("CheckBox1"));
    CheckBox2 = new QCheckBox(SL(" Hareket Görmemiş Stok (Core Stok Hariç)"), this);
    CheckBox2->setObjectName(SL("CheckBox2"));
    CheckBox3 = new QCheckBox(SL(" Hareket Görmemiş Stok (Core Stok Dahil)"), this);
    CheckBox3->setObjectName(SL("CheckBox3"));
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    form->addRow(CheckBox3);
    RadioGroup1 = new QComboBox(this);
    RadioGroup1->setObjectName(SL("RadioGroup1"));
    RadioGroup1->addItems({SL("Tümü"), SL("3"), SL("6"), SL("9"), SL("12")});
    // Stays disabled until one of the no-movement boxes is ticked.
    RadioGroup1->setEnabled(false);
    form->addRow(SL("Son .. ay Satış, İşemri ve Garanti Hareketi Görmemiş"), RadioGroup1);
    // The two "no movement" boxes exclude each other; the months apply while one is ticked.
    for (auto [bu, obur] : {std::pair{CheckBox2, CheckBox3}, std::pair{CheckBox3, CheckBox2}}) {
        // Reacts to clicked, which user clicks emit but setChecked does not, so unticking the
        // other box here does not run its handler. Unticking this box disables the month choice.
        connect(bu, &QCheckBox::clicked, this, Guarded([this, bu, obur](bool) {
                    if (bu->isChecked())
                        obur->setChecked(false);
                    RadioGroup1->setEnabled(bu->isChecked());
                }));
    }
    MarkaSatiri(this, env, &EditMarka, &BtnMarka);
    form->addRow(SL("Marka"), YanYana(EditMarka, BtnMarka));
    // Only these three boxes get backspace clearing in this dialog.
    BackspaceBosaltir(this, {cmbAnaGrup, cmbOrjinalYerli, cmbMensei});
}

bool TFromStkBilSor::readControls(TSorgu& s)
{
    s.SorguStrA = EditILK->text().trimmed();
    s.SorguStrB = EditSON->text().trimmed();
    s.str8 = EditRafyeri->text().trimmed();
    s.str9 = EditRafyeri2->text().trimmed();
    s.SorguSecStr = ce1->text().trimmed();
    s.SorguSecItem = ce2->text().trimmed();
    s.SorguStrP = TarihMetni(DateEdit1);
    s.SorguStrY = SecilenKod(DBLookupComboBox3);
    s.SorguStrX = SecilenKod(DBLookupComboBoxG);
    s.str4 = SecilenKod(cxLookupComboAG);
    s.str1 = SecilenKod(cmbAnaGrup);
    s.str2 = SecilenKod(cmbOrjinalYerli);
    s.str3 = SecilenKod(cmbMensei);
    // Item data from -1 to 4, where -1 means no competition filter.
    s.sec4 = cmbRekabet->currentData().toInt();
    s.sec1 = CheckBox1->isChecked() ? 1 : 0;
    s.sec2 = CheckBox2->isChecked() ? 1 : 0;
    s.sec5 = CheckBox3->isChecked() ? 1 : 0;
    // The raw index from 0 to 4 is stored; StokBilgiKriterOku maps it to a month count.
    s.sec3 = RadioGroup1->currentIndex();
    s.Marka = EditMarka->text().trimmed();
    StokBilgiKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    // The check uses today's date, the same one StokBilgiListesi passes when it builds the list.
    return !KriterHatasi(StokBilgiKriterOku(dene, QDate::currentDate(), &k, &hata), hata);
}

TFormStokList::TFormStokList(const Db& db, const StokBilgiKriter& k, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, SL("Stok Bilgileri"), parent)
{
    setObjectName(SL("FormStokList"));
    BtnExcel->setText(SL(" Excel"));
    CbDovizli = new QCheckBox(SL("Dövizli Döküm"), this);
    CbDovizli->setObjectName(SL("CbDovizli"));
    commandRow()->addWidget(CbDovizli);
    ReportMenuEnv e = env;
    // Captures this to read CbDovizli only when the print is built, so ticking it after the list
    // opens changes the next print.
    reportBuilder = [this, db, k, e] { return StokBilgiRaporu(db, k, CbDovizli->isChecked(), e); };
}

std::unique_ptr<TFormStokList> StokBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    StokBilgiKriter k;
    QString hata;
    if (KriterHatasi(StokBilgiKriterOku(sorgu, QDate::currentDate(), &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormStokList>(db, k, env, env.menu);
    QVariantMap binds;
    // StokBilgiSql is wrapped as subquery L; the 24 selected columns match the 24 captions set
    // below, in order.
    report::ListQuery q(QStringList{
        SL("SELECT PAY, GRUPADI, ALTGRUPADI, STOK_KOD_NO, STOK_ADI_TR, MIKTAR, SAT_FYT_TL, SAT_FYT_DOVIZ,"
          " MALIYET_FYT_TL, MALIYET_FYT_DOVIZ, TOP_SAT_FYT_TL, TOP_SAT_FYT_DVZ, TOP_MALIYET_TL, TOP_MALIYET_DVZ,"
          " TOP_FARK_FYT_TL, TOP_FARK_FYT_DVZ, MARKA, RAF_YERI, KRITIK_SEV, KDV, REKABET, MUH_A, MUH_S, STOK_NO"
          " FROM (") +
        StokBilgiSql(k, &binds) + SL(") L")});
    q.conditions({}, binds);
    f->setQuery(q, {{SL("Stok Kod"), SL("ORDER BY STOK_KOD_NO")}}, 0);
    SetTutarAlanlari(*f->model(), {QStringLiteral("MALIYET_FYT_DOVIZ"), QStringLiteral("MALIYET_FYT_TL"), QStringLiteral("SAT_FYT_DOVIZ"),
                                   QStringLiteral("SAT_FYT_TL"), QStringLiteral("TOP_FARK_FYT_DVZ"),
                                   QStringLiteral("TOP_FARK_FYT_TL"), QStringLiteral("TOP_MALIYET_DVZ"),
                                   QStringLiteral("TOP_MALIYET_TL"), QStringLiteral("TOP_SAT_FYT_DVZ"),
                                   QStringLiteral("TOP_SAT_FYT_TL")});
    SetSayiAlanlari(*f->model(), {QStringLiteral("KRITIK_SEV"), QStringLiteral("MIKTAR"), QStringLiteral("STOK_NO")});
    f->setOrderKeys({SL("STOK_NO")});
    f->setCaptions({SL("Ana Grup"), SL("Grup Adı"), SL("Alt Grup Adı"), SL("Stok Kod"), SL("Stok Adı"), SL("Miktar"),
                    SL("Satış Fiyatı"), SL("Satış Fiyatı Döviz"), SL("Maliyet"), SL("Maliyet Döviz"), SL("TopSatFytTL"),
                    SL("TopSatFytDvz"), SL("TopMaliyetTL"), SL("TopMaliyet Döviz"), SL("TopFarkFytTL"),
                    SL("TopFarkFyt Dvz"), SL("Marka"), SL("Raf Yeri"), SL("Kritik Sev."), SL("Kdv"),
                    SL("Rekabet Seviyesi"), SL("Muh.Alış"), SL("Muh.Satış"), SL("Stok No")});
    // The list totals always use the local-currency columns, whatever the Dövizli checkbox says.
    ToplamSatiri(*f, SL("Kalem"),
                 {{SL("TOP_MALIYET_TL"), SL("Maliyet Toplam Tutar")}, {SL("TOP_SAT_FYT_TL"), SL("Satış Toplam Tutar")}});
    return f;
}

void StokBilgiSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFromStkBilSor(env, r, env.menu); });
}

void StokBilgiListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = StokBilgiListesi(env, sorgu);
    // The same empty-result text as the movement list is passed to RunList.
    if (f)
        report::RunList(*f, SL("Hareket Bilgisi Yok"));
}

} // namespace tornaly::reports
