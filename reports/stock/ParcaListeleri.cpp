/*
 * Builds five parts lists for the workshop's stock: parts issued to work orders, the most used
 * parts with the vehicle models they went into, core stock against summed critical levels,
 * work-order lines still waiting for parts, and distributor order lines on backorder. Each list
 * has a SQL builder that serves two outputs. The on-screen list wraps it as `SELECT * FROM (...)
 * L` so its sort keys can use the aliases, while a printed report appends its own ORDER BY.
 * Criteria flow from a query dialog into TSorgu, then into YedekParcaKriter, then into Kosullar
 * conditions and binds. Forms keep their report builder as a lambda that runs when a print is
 * asked for.
 */
#include "reports/stock/ParcaListeleri.h"
#include "controls/Siralama.h"

#include "sql/TutarAlanlari.h"
#include "context/OzelFirma.h"
#include "context/SessionContext.h"
#include "criteria/SorguExport.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/stock/StokListeleri.h"
#include "reports/criteria/ServisOrtak.h"
#include "reports/stock/StokListeleri.h"
#include "stock/cards/StokBr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace tornaly::reports {

namespace {
// Turns this file's UTF-8 literals into QString, so the Turkish letters in captions and SQL come
// through intact.
QString PL(const char* s) { return QString::fromUtf8(s); }
// A print's own page-number caption, the page's number after it.
report::Report sayfaNoBasligi(report::Report r, const QString& baslik)
{
    // Each page-number element of the page header takes the caption followed by the {PAGE}
    // placeholder; other elements are left alone. The report is taken and returned by value.
    for (report::Element& e : r.pageHeader.elements)
        if (e.kind == report::ElementKind::PageNumber)
            e.text = baslik + QStringLiteral("{PAGE}");
    return r;
}
// Lines of figures under a report's closing total: caption and value.
void OzetSatirlari(report::Report& r, const QList<QPair<QString, QString>>& lines)
{
    // Lines start at the summary band's current height and go down 5 units each, and the band then
    // grows to fit with a margin of 2. Nine lines on a band of height 20 end at 65 and leave the
    // band 67 high.
    double y = r.summary.height;
    for (const auto& [caption, value] : lines) {
        r.summary.elements << report::Label(10, y, 90, 5, caption)
                           << report::Label(100, y, 40, 5, value, Qt::AlignRight | Qt::AlignVCenter);
        y += 5;
    }
    r.summary.height = y + 2;
}

// Money text in the session's money display format.
QString paraMetni(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
} // namespace

// ===========================================================================
// Parts consumption

bool YedekParcaKriterOku(const TSorgu& s, YedekParcaKriter* k, QString* hata)
{
    *k = YedekParcaKriter();
    // Every field was reset just above, so a query that was not accepted yields empty criteria and
    // the subtitle for all parts.
    k->sinirlar = PL("Tümü");
    // An unaccepted query is not an error: the list then runs without criteria.
    if (!s.accepted())
        return true;
    // Part code range from the two code boxes; the group and main group are taken untrimmed.
    k->stok1 = s.SorguStrP.str().trimmed();
    k->stok2 = s.str7.str().trimmed();
    k->grup = s.SorguStrQ.str();
    k->anaGrup = s.SorguStrY.str();
    k->recall = s.str5 == PL("R");
    k->marka = s.Marka.trimmed();
    // The type box's ten items follow the work-order list's type letters.
    if (s.sec1 >= 1 && s.sec1 <= 10)
        k->ieTip = IsEmriTipHarfleri().at(s.sec1 - 1);
    // The three date ranges are read in order, and the first bad one stops the read with its
    // message in *hata; the subtitle then keeps its reset value.
    if (!TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->acilis1, &k->acilis2, hata) ||
        !TarihAraligiOku(s.str1, s.str2, &k->cikis1, &k->cikis2, hata) ||
        !TarihAraligiOku(s.str3, s.str4, &k->kapanis1, &k->kapanis2, hata))
        return false;
    // The subtitle repeats the three ranges as typed, one per line.
    k->sinirlar = PL("İ.E. Açılış Trh :") + s.SorguStrA.str() + PL(" - ") + s.SorguStrB.str() +
                  PL("\nY.P. Çıkış Trh :") + s.str1.str() + PL(" - ") + s.str2.str() + PL("\nİ.E. Kapanış Trh :") +
                  s.str3.str() + PL(" - ") + s.str4.str();
    return true;
}

QString YedekParcaSql(const YedekParcaKriter& k, QVariantMap* binds)
{
    // Conditions are appended after WHERE 1=1 and bind their values by name; the binds go back
    // through *binds for the caller to pass with the SQL.
    Kosullar c;
    c.aralik(PL("ISEAYRIN.STOK_KOD_NO"), k.stok1, k.stok2);
    c.esit(PL("STOK.GRUP_NO"), k.grup);
    c.esit(PL("STOK.PAY"), k.anaGrup);
    // The opening range filters on vehicle entry, the issue range on the line's delivery date, and
    // the closing range on the expected delivery date.
    c.gunler(PL("ISEMRI.ARAC_GIRIS_TRH"), k.acilis1, k.acilis2);
    c.gunler(PL("ISEAYRIN.TESLIM_TRH"), k.cikis1, k.cikis2);
    c.gunler(PL("ISEMRI.TAHMINI_TES_TRH"), k.kapanis1, k.kapanis2);
    // Recall limits the list to lines marked EXP = 'R', as fixed SQL with no bind.
    if (k.recall)
        c.satir(PL("ISEAYRIN.EXP='R'"));
    c.esit(PL("STOK.MARKAKOD"), k.marka);
    c.esit(PL("ISEMRI.IE_TIP"), k.ieTip);
    *binds = c.binds();
    // Lines join their work order on number and fiscal year, and the card by code with a LEFT
    // JOIN. Both amount columns multiply by the delivered quantity, not the requested one.
    return PL("SELECT ISEMRI.IS_EMRI_NO, ISEMRI.ARAC_GIRIS_TRH, ISEMRI.SASI_NO, ISEMRI.PLAKA_NO, ISEMRI.MOTOR_NO,"
             " ISEMRI.KM, ISEMRI.IE_TIP, ISEAYRIN.STOK_KOD_NO, ISEAYRIN.YEDEK_P_ADI, ISEAYRIN.GARANTI_TIPI,"
             " ISEAYRIN.STOK_FIYATI AS FIYAT_TL, ISEAYRIN.STOK_MIKTAR AS ISTENEN, ISEAYRIN.VERILEN_MIKTAR AS VERILEN,"
             " ISEAYRIN.STOK_FIYATI * ISEAYRIN.VERILEN_MIKTAR AS TUTAR_VERILEN, ISEAYRIN.DOVIZ_KODU,"
             " ISEAYRIN.FYT_DOVIZ AS FIYAT_DVZ, ISEAYRIN.FYT_DOVIZ * ISEAYRIN.VERILEN_MIKTAR AS TUTAR_VERILEN_DVZ,"
             " ISEAYRIN.FYILI, ISEAYRIN.SIRANO"
             " FROM ISEMRI JOIN ISEAYRIN ON (ISEAYRIN.ISEMRI_NO = ISEMRI.IS_EMRI_NO AND ISEAYRIN.FYILI = ISEMRI.FYILI)"
             " LEFT JOIN STOK ON (STOK.STOK_KOD_NO = ISEAYRIN.STOK_KOD_NO)"
             " WHERE 1=1") +
           c.sql();
}

report::Report YedekParcaRaporu(const Db& db, const YedekParcaKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // Printed order: work order, then part code, then line order.
    const QString sql = YedekParcaSql(k, &binds) + PL(" ORDER BY ISEMRI.IS_EMRI_NO, ISEAYRIN.STOK_KOD_NO, ISEAYRIN.SIRANO");
    report::ListReportBuilder b(PL("Yedek Parça Tüketim Listesi"));
    FirmaBasligi(env, b);
    b.printDateCaption(PL("Döküm Trh.: "));
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(k.sinirlar)
        .text(PL("IS_EMRI_NO"), PL("İş Emri No"), 20)
        .text(PL("STOK_KOD_NO"), PL("Kod"), 28)
        .text(PL("YEDEK_P_ADI"), PL("Ad"), 44)
        .text(PL("GARANTI_TIPI"), PL("Garanti"), 12)
        .money(PL("FIYAT_TL"), PL("Fiyat TL"), 20, false)
        .number(PL("ISTENEN"), PL("İstenen"), 14, PL(",0.0"))
        .number(PL("VERILEN"), PL("Verilen"), 14, PL(",0.0"))
        .money(PL("TUTAR_VERILEN"), PL("Verilen P. Tut.TL"), 30)
        .money(PL("FIYAT_DVZ"), PL("Fiyat Döviz"), 20, false)
        .text(PL("DOVIZ_KODU"), PL("Döviz"), 10)
        .money(PL("TUTAR_VERILEN_DVZ"), PL("Verilen P. Tut. Dvz"), 32)
        .summary(PL("Genel Toplam :"));
    // Page numbers get their caption after the build, once the page header exists.
    report::Report r = sayfaNoBasligi(b.build(), PL("Sayfa No: "));
    AltBaslikSatirlari(r);
    OzetToplamlari(r, {{PL("Kalem Sayısı:"), {}}});
    return r;
}

// Lays out the parts-query dialog: three date ranges, a part code range with pickers, group, main
// group, work-order type, recall and brand.
TFormYParcaSor::TFormYParcaSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, PL("Parça Sorgusu"), parent)
{
    setObjectName(PL("FormYParcaSor"));
    OKBtn->setText(PL("Tamam"));
    LISTEBtn->setText(PL("&Tümü"));
    CancelBtn->setText(PL(" &Vazgeç"));
    const Db db = env.ctx->Database1;
    auto* form = new QFormLayout(body());
    MaskEdRT1 = report::MakeDateEdit(this, PL("MaskEdRT1"));
    MaskEdRTSON = report::MakeDateEdit(this, PL("MaskEdRTSON"));
    form->addRow(PL("İşemri Açılış"), YanYana(MaskEdRT1, MaskEdRTSON));
    DEParca1 = report::MakeDateEdit(this, PL("DEParca1"));
    DEParca2 = report::MakeDateEdit(this, PL("DEParca2"));
    form->addRow(PL("Y.Parça Çıkış"), YanYana(DEParca1, DEParca2));
    DEKapanis1 = report::MakeDateEdit(this, PL("DEKapanis1"));
    DEKapanis2 = report::MakeDateEdit(this, PL("DEKapanis2"));
    form->addRow(PL("İşemri Kapanış"), YanYana(DEKapanis1, DEKapanis2));
    QPushButton *s1 = nullptr, *s2 = nullptr;
    KodAraligiSatiri(this, form, PL("Stok Kod"), PL("Stok"), PL("Stok Seç"), &Edit1, &Edit2, &s1, &s2);
    StokAraligiPickers(this, env, s1, s2, Edit1, Edit2);
    // The group's code is handed to the condition, its name is what the box shows.
    RxLookupEdit2 = StokGrupKutusu(this, PL("RxLookupEdit2"), db, stock::GrupSirasi::Ada);
    form->addRow(PL("Grubu"), RxLookupEdit2);
    Rg1 = new QComboBox(this);
    Rg1->setObjectName(PL("Rg1"));
    // Each main-group item carries its code as data. The last item, with an empty code, stands for
    // every group and is chosen by default.
    for (const auto& [t, v] : {std::pair{"Yedek Parça", "P"}, std::pair{"Aksesuar", "A"}, std::pair{"Yağ", "Y"},
                               std::pair{"Sarf", "S"}, std::pair{"2.El", "2"}, std::pair{"Alet", "L"},
                               std::pair{"Lastik", "T"}, std::pair{"Diğer", "D"}, std::pair{"Hepsi", ""}})
        Rg1->addItem(PL(t), PL(v));
    Rg1->setCurrentIndex(Rg1->count() - 1);
    form->addRow(PL("Ana Grup"), Rg1);
    cbIETip = new QComboBox(this);
    cbIETip->setObjectName(PL("cbIETip"));
    // Item 0 is blank for no type filter; items 1 to 10 are turned into type letters by
    // YedekParcaKriterOku.
    cbIETip->addItems({QString(), PL("Per.Bakım"), PL("Arıza"), PL("P.Bak/Arıza"), PL("Hasar"), PL("PDI"),
                       PL("Yol Yardım"), PL("Kontrol"), PL("Muhtelif"), PL("Garanti"), PL("Kampanya")});
    form->addRow(PL("İşemri Tip"), cbIETip);
    CheckBoxReCall = new QCheckBox(PL("ReCall den Tüketilen Yedek Paçalar"), this);
    CheckBoxReCall->setObjectName(PL("CheckBoxReCall"));
    form->addRow(CheckBoxReCall);
    MarkaSatiri(this, env, &EditMarka, &BtnMarka);
    form->addRow(PL("Marka Kodu"), YanYana(EditMarka, BtnMarka));
}

// Copies the controls into `s`, then reads a copy marked with GeriDon 'T', so `s` keeps its own
// GeriDon. Returns true only when that copy's criteria read without error.
bool TFormYParcaSor::readControls(TSorgu& s)
{
    s.SorguStrA = TarihMetni(MaskEdRT1);
    s.SorguStrB = TarihMetni(MaskEdRTSON);
    s.str1 = TarihMetni(DEParca1);
    s.str2 = TarihMetni(DEParca2);
    s.str3 = TarihMetni(DEKapanis1);
    s.str4 = TarihMetni(DEKapanis2);
    s.SorguStrP = Edit1->text().trimmed();
    s.str7 = Edit2->text().trimmed();
    s.SorguStrQ = SecilenKod(RxLookupEdit2);
    s.SorguStrY = SecilenKod(Rg1);
    s.sec1 = cbIETip->currentIndex();
    s.str5 = CheckBoxReCall->isChecked() ? PL("R") : QString();
    s.Marka = EditMarka->text().trimmed();
    YedekParcaKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(YedekParcaKriterOku(dene, &k, &hata), hata);
}

TFormYParcaRapor::TFormYParcaRapor(const Db& db, const YedekParcaKriter& k, const ReportMenuEnv& env,
                                   QWidget* parent)
    : report::TListeForm(db, PL("Yedek Parça Raporu"), parent)
{
    setObjectName(PL("FormYParcaRapor"));
    BtnListe->setText(PL("  Liste Dökümü"));
    BtnExcel->setText(PL("Dışarı Aktar"));
    ReportMenuEnv e = env;
    // The builder holds copies of db, the criteria and env, so a print reproduces the criteria the
    // form was opened with.
    reportBuilder = [db, k, e] { return YedekParcaRaporu(db, k, e); };
}

std::unique_ptr<TFormYParcaRapor> YedekParcaListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    YedekParcaKriter k;
    QString hata;
    // Bad criteria give an empty pointer and no form.
    if (KriterHatasi(YedekParcaKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormYParcaRapor>(db, k, env, env.menu);
    QVariantMap binds;
    // The SQL is wrapped as a subquery so the list's sort keys can use its column aliases; the
    // binds go with it as conditions.
    report::ListQuery q(QStringList{PL("SELECT * FROM (") + YedekParcaSql(k, &binds) + PL(") L")});
    q.conditions({}, binds);
    // A single sort choice: by work order, then part code.
    f->setQuery(q, {{PL("İş Emri No"), PL("ORDER BY IS_EMRI_NO, STOK_KOD_NO")}}, 0);
    SetTutarAlanlari(*f->model(), {QStringLiteral("TUTAR_VERILEN_DVZ"), QStringLiteral("FIYAT_DVZ"), QStringLiteral("FIYAT_TL"),
                                   QStringLiteral("TUTAR_VERILEN")});
    // FYILI and SIRANO fix the reading order within a sort key.
    f->setOrderKeys({PL("FYILI"), PL("SIRANO")});
    SetSayiBicimleri(*f->model(), {{PL("ISTENEN"), PL(",0.0")}, {PL("VERILEN"), PL(",0.0")}, {PL("KM"), PL(",0")}});
    // Nineteen captions, one for each SELECT column in order; the engine number's caption comes
    // from MotorNoBasligi.
    f->setCaptions({PL("İş Emri No"), PL("Giriş Tarih"), PL("Şase No"), PL("Plaka No"), MotorNoBasligi(*env.ctx),
                    PL("Km"), PL("İş Emri Tip"), PL("Y.P. Kod"), PL("Yedek Parça Adı"), PL("Garanti Tipi"),
                    PL("Fiyat TL"), PL("Talep Edilen"), PL("Verilen Adet"), PL("Verilen Tutar"), PL("Döviz"),
                    PL("Fiyat Döviz"), PL("Tutar Döviz"), PL("Yıl"), PL("Sıra")});
    ToplamSatiri(*f, PL("Kalem Sayısı"),
                 {{PL("TUTAR_VERILEN"), PL("Genel Toplam")}, {PL("TUTAR_VERILEN_DVZ"), PL("Döviz Toplam")}});
    return f;
}

void YedekParcaSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // Static, so it lives across calls and is handed to RunCriteria each time.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormYParcaSor(env, r, env.menu); });
}

void YedekParcaListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = YedekParcaListesi(env, sorgu);
    // The list opens only when the criteria could be read; RunList gets the text to show for an
    // empty result.
    if (f)
        report::RunList(*f, PL("Sorguya Ait Bilgi Yok"));
}

// ===========================================================================
// Most used parts

namespace {
// Work-order lines joined to their work order on number and fiscal year. The ranking, the model
// breakdown and the printed report all share this.
const char* const kEnCokFrom = " FROM ISEMRI JOIN ISEAYRIN ON (ISEAYRIN.ISEMRI_NO = ISEMRI.IS_EMRI_NO AND"
                               " ISEAYRIN.FYILI = ISEMRI.FYILI)";
// Vehicle type to model name as a LEFT JOIN, so a type with no model row counts under a null
// model.
const char* const kModelJoin = " LEFT JOIN MODEL M ON (M.ARC_MODEL_KODU = ISEMRI.ARAC_TIP)";

// The work orders closed within the days and, when given, the one part's lines.
QString enCokKosulu(const QDate& bas, const QDate& son, const QString& kod, QVariantMap* binds)
{
    // Only the close date (expected delivery date) and the part code narrow the lines; lines
    // without a stock number never count.
    Kosullar c(PL("E"));
    c.gunler(PL("ISEMRI.TAHMINI_TES_TRH"), bas, son);
    c.esit(PL("ISEAYRIN.STOK_KOD_NO"), kod);
    *binds = c.binds();
    return PL(" WHERE ISEAYRIN.STOK_NO IS NOT NULL") + c.sql();
}
} // namespace

QString EnCokParcaSql(const QDate& bas, const QDate& son, int n, const QString& kod, QVariantMap* binds)
{
    const QString where = enCokKosulu(bas, son, kod, binds);
    // The limit is at least 1, whatever the spin box holds.
    binds->insert(PL("TOPN"), qMax(1, n));
    // Ranked by delivered quantity, with ties broken by STOK_NO, so the LIMIT keeps the same parts
    // on every run.
    return PL("SELECT ISEAYRIN.STOK_NO, MIN(ISEAYRIN.YEDEK_P_ADI) AS ADI, MIN(ISEAYRIN.STOK_KOD_NO) AS KODU,"
             " SUM(ISEAYRIN.VERILEN_MIKTAR) AS VERMIK") +
           PL(kEnCokFrom) + where + PL(" GROUP BY ISEAYRIN.STOK_NO ORDER BY VERMIK DESC, ISEAYRIN.STOK_NO LIMIT :TOPN");
}

QString ParcaModelSql(const QDate& bas, const QDate& son, double stokNo, const QString& kod, QVariantMap* binds)
{
    const QString where = enCokKosulu(bas, son, kod, binds);
    // The same lines as the ranking, narrowed to one part and summed per model and model year; the
    // biggest come first, with ties in Turkish collation.
    binds->insert(PL("PSTOK"), stokNo);
    return PL("SELECT M.MODEL, ISEMRI.ARAC_MODEL, SUM(ISEAYRIN.VERILEN_MIKTAR) AS VERMIK") + PL(kEnCokFrom) +
           PL(kModelJoin) + where +
           PL(" AND ISEAYRIN.STOK_NO = :PSTOK GROUP BY M.MODEL, ISEMRI.ARAC_MODEL"
             " ORDER BY VERMIK DESC, M.MODEL COLLATE TURKCE, ISEMRI.ARAC_MODEL COLLATE TURKCE");
}

TFormEnCokParca::TFormEnCokParca(const ReportMenuEnv& env, QWidget* parent, const QDate& bugun)
    : QDialog(parent), m_env(env), m_db(env.ctx->Database1)
{
    setObjectName(PL("FormEnCokParca"));
    setWindowTitle(PL("En Çok Kullanılan Yedek Parçalar"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DateEditTrhBasF = report::MakeDateEdit(this, PL("DateEditTrhBasF"));
    DateEditSonF = report::MakeDateEdit(this, PL("DateEditSonF"));
    form->addRow(PL("İ.E.Teslim Tarih Aralığı"), YanYana(DateEditTrhBasF, DateEditSonF));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(PL("SpinEdit1"));
    SpinEdit1->setRange(1, 5000);
    SpinEdit1->setValue(10);
    SpinEdit1->setSuffix(PL(" Parça"));
    form->addRow(PL("En Çok Kulanılan ilk"), SpinEdit1);
    EParca = new QLineEdit(this);
    EParca->setObjectName(PL("EParca"));
    BtnStokSec = new QPushButton(PL("Stok Seç"), this);
    BtnStokSec->setObjectName(PL("BtnStokSec"));
    form->addRow(PL("Parça Kod"), YanYana(EParca, BtnStokSec));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(PL("ComboBox1"));
    ComboBox1->addItems({PL("Ön İzleme"), PL("Word"), PL("Excel"), PL("Text")});
    form->addRow(PL("Yazım Seçenekleri"), ComboBox1);
    lay->addLayout(form);
    auto* cmd = new QHBoxLayout;
    BtnSorgu = new QPushButton(PL("Sorguyu Değiştir"), this);
    BtnSorgu->setObjectName(PL("BtnSorgu"));
    BtnListele = new QPushButton(PL("  Listele"), this);
    BtnListele->setObjectName(PL("BtnListele"));
    BtnOzet = new QPushButton(PL(" Özet Listele"), this);
    BtnOzet->setObjectName(PL("BtnOzet"));
    BtnKapat = new QPushButton(PL(" Kapat"), this);
    BtnKapat->setObjectName(PL("BtnKapat"));
    for (QPushButton* b : {BtnSorgu, BtnListele, BtnOzet, BtnKapat})
        cmd->addWidget(b);
    lay->addLayout(cmd);
    // SorguyuDegistir sets the box's title to match the list size.
    PanelListe = new QGroupBox(PL("TOP 10 LİST"), this);
    PanelListe->setObjectName(PL("PanelListe"));
    auto* pl = new QVBoxLayout(PanelListe);
    GridParca = new QTableView(PanelListe);
    GridParca->setObjectName(PL("GridParca"));
    GridParca->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridParca->setSelectionMode(QAbstractItemView::SingleSelection);
    GridModel = new QTableView(PanelListe);
    GridModel->setObjectName(PL("GridModel"));
    pl->addWidget(GridParca, 3);
    pl->addWidget(GridModel, 2);
    lay->addWidget(PanelListe, 1);
    // STOK_NO and VERMIK are formatted as numbers. STOK_NO is hidden in the grid but read by
    // ParcaDegisti.
    m_parca = new BoundQueryModel(this);
    SetSayiAlanlari(*m_parca, {QStringLiteral("STOK_NO"), QStringLiteral("VERMIK")});
    m_parca->setCaptions({PL("Stok No"), PL("Stok Adı"), PL("Stok Kodu"), PL("İ.E.de Kullanılan Miktar")});
    m_model = new BoundQueryModel(this);
    SetSayiAlanlari(*m_model, {QStringLiteral("STOK_NO"), QStringLiteral("VERMIK")});
    m_model->setCaptions({PL("Model (Kasa Tipi)"), PL("Yılı"), PL("İ.E.de Kullanılan Miktar")});
    GridParca->setModel(m_parca);
    SiralanabilirYap(GridParca);
    GridModel->setModel(m_model);
    SiralanabilirYap(GridModel);
    // Column 0 is STOK_NO, kept only to query the selected part's models.
    GridParca->hideColumn(0);

    SessionContext* ctx = env.ctx;
    // A chosen part fills in its code and sets the list size to one part; the lists change only
    // after SorguyuDegistir runs.
    connect(BtnStokSec, &QPushButton::clicked, this, Guarded([this, ctx] {
                stock::TypeStok t;
                stock::StokSecKayit(*ctx, 1, t, this);
                if (t.StokNo > 0) {
                    EParca->setText(t.StokKod);
                    SpinEdit1->setValue(1);
                }
            }));
    connect(BtnSorgu, &QPushButton::clicked, this, Guarded([this] { SorguyuDegistir(); }));
    connect(BtnListele, &QPushButton::clicked, this, Guarded([this] { Listele(false); }));
    connect(BtnOzet, &QPushButton::clicked, this, Guarded([this] { Listele(true); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { close(); }));
    // Moving to another part in the ranking reloads the model grid.
    connect(GridParca->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex&, const QModelIndex&) { ParcaDegisti(); }));

    ComboBox1->setCurrentIndex(0);
    // The default window is the last 180 days up to `bugun`, and the lists fill at once.
    DateEditTrhBasF->setText(bugun.addDays(-180).toString(PL("dd.MM.yyyy")));
    DateEditSonF->setText(bugun.toString(PL("dd.MM.yyyy")));
    SorguyuDegistir();
    resize(680, 620);
}

// Reads the dialog into the stored criteria and refills both grids. Returns false when the dates
// do not read, and the grids then keep their last contents.
bool TFormEnCokParca::SorguyuDegistir()
{
    QDate bas, son;
    QString hata;
    if (KriterHatasi(TarihAraligiOku(TarihMetni(DateEditTrhBasF), TarihMetni(DateEditSonF), &bas, &son, &hata), hata))
        return false;
    m_kod = EParca->text().trimmed();
    // A part code always gives a one-row ranking.
    if (!m_kod.isEmpty())
        SpinEdit1->setValue(1);
    m_n = SpinEdit1->value();
    // The report and the model grid use these stored values rather than the boxes, so edits take
    // effect only after this runs again.
    m_bas = bas;
    m_son = son;
    PanelListe->setTitle(PL("TOP ") + QString::number(m_n) + PL(" LİST"));
    QVariantMap b;
    const QString sql = EnCokParcaSql(m_bas, m_son, m_n, m_kod, &b);
    m_parca->setStatement(m_db, sql, b);
    m_parca->open();
    // Every row is fetched, so rowCount is the full ranking before a row is selected.
    m_parca->fetchAll();
    if (m_parca->rowCount() > 0)
        GridParca->selectRow(0);
    KolonlariSigdir(GridParca);
    // Called directly so the model grid follows the new ranking even when the current row does not
    // change.
    ParcaDegisti();
    return true;
}

void TFormEnCokParca::ParcaDegisti()
{
    // With no valid current row, the first row is used.
    const int row = GridParca->currentIndex().isValid() ? GridParca->currentIndex().row() : 0;
    if (m_parca->rowCount() == 0) {
        m_model->clear();
        return;
    }
    // The hidden STOK_NO column picks the part.
    const double stokNo = m_parca->index(row, 0).data().toDouble();
    QVariantMap b;
    m_model->setStatement(m_db, ParcaModelSql(m_bas, m_son, stokNo, m_kod, &b), b);
    m_model->open();
    KolonlariSigdir(GridModel);
}

QString TFormEnCokParca::Listele(bool ozet)
{
    report::Report r = Rapor(ozet);
    // Index 0 previews; any other item passes its caption as the output kind. Returns what
    // RaporCikti returns.
    return report::RaporCikti(m_db, r, PL("EnCokParca"), ComboBox1->currentIndex() == 0 ? report::OutputPreview
                                                                                        : ComboBox1->currentText());
}

report::Report TFormEnCokParca::Rapor(bool ozet) const
{
    QVariantMap pb, mb;
    const QString parcalar = EnCokParcaSql(m_bas, m_son, m_n, m_kod, &pb);
    const QString baslik = m_bas.toString(PL("dd.MM.yy")) + PL(" - ") + m_son.toString(PL("dd.MM.yy")) +
                           PL(" Trh.Arasında En Çok Kullanılan Yedek Parçalar ") + PL("TOP ") + QString::number(m_n) +
                           PL(" LİSTESİ");
    report::ListReportBuilder b(baslik);
    FirmaBasligi(m_env, b);
    b.printDateCaption(PL("Döküm Trh.:"));
    // The summary version prints the ranking alone.
    if (ozet) {
        b.source(report::QuerySource(m_db, parcalar, pb))
            .text(PL("ADI"), PL("Stok Adı"), 70)
            .text(PL("KODU"), PL("Stok Kodu"), 40)
            .number(PL("VERMIK"), PL("İ.E.de Kullanılan Miktar"), 40, PL(",0.##"));
    } else {
        // Every ranked part with the models it went into, in the ranking's order.
        const QString where = enCokKosulu(m_bas, m_son, m_kod, &mb);
        // Model sums per part over the same lines; the join to the ranking keeps only its top N
        // parts.
        const QString modeller =
            PL("SELECT ISEAYRIN.STOK_NO, M.MODEL, ISEMRI.ARAC_MODEL, SUM(ISEAYRIN.VERILEN_MIKTAR) AS MVERMIK") +
            PL(kEnCokFrom) + PL(kModelJoin) + where + PL(" GROUP BY ISEAYRIN.STOK_NO, M.MODEL, ISEMRI.ARAC_MODEL");
        // Both bind maps come from enCokKosulu with the same dates and code, so merging them
        // overwrites names with equal values; TOPN comes from pb.
        QVariantMap binds = pb;
        for (auto it = mb.cbegin(); it != mb.cend(); ++it)
            binds.insert(it.key(), it.value());
        const QString sql = PL("SELECT P.STOK_NO, P.ADI, P.KODU, P.VERMIK, X.MODEL, X.ARAC_MODEL, X.MVERMIK FROM (") +
                            parcalar + PL(") P JOIN (") + modeller +
                            PL(") X ON (X.STOK_NO = P.STOK_NO) ORDER BY P.VERMIK DESC, P.STOK_NO, X.MVERMIK DESC,"
                              " X.MODEL COLLATE TURKCE, X.ARAC_MODEL COLLATE TURKCE");
        // Grouped by part: the group header shows the part's name, code and total, and the detail
        // lines show its models.
        b.source(report::QuerySource(m_db, sql, binds))
            .groupBy(
                PL("STOK_NO"),
                [](const report::RenderContext& r) {
                    return PL("Stok Adı : ") + r.str(PL("ADI")) + PL("    Stok Kodu : ") + r.str(PL("KODU")) +
                           PL("    İ.E.de Kullanılan Miktar : ") + FormatMoney(r.num(PL("VERMIK")), PL(",0.##"));
                },
                {})
            .text(PL("MODEL"), PL("Model (Kasa Tipi)"), 60)
            .text(PL("ARAC_MODEL"), PL("Yılı"), 30)
            .number(PL("MVERMIK"), PL("İ.E.de Kullanılan Miktar"), 40, PL(",0.##"));
    }
    return sayfaNoBasligi(b.build(), PL("Sayfa No "));
}

void EnCokParcaGoster(ReportMenuEnv& env)
{
    TFormEnCokParca f(env, env.menu);
    f.exec();
}

// ===========================================================================
// Core stock

QString CoreStokSql(CoreFiltre f, const QString& servisDepo, QVariantMap* binds)
{
    // The service warehouse is bound once, and its stock is left out of the quantities.
    binds->insert(PL("SRV"), servisDepo);
    QString having;
    // Eksik keeps codes with less stock than the summed critical level, treating no stock as 0.
    // Fazla keeps codes with more, and a code without any stock row never passes it.
    if (f == CoreFiltre::Eksik)
        having = PL(" AND COALESCE(M.MIKTAR, 0) < G.KRITIK_SEV");
    else if (f == CoreFiltre::Fazla)
        having = PL(" AND M.MIKTAR > G.KRITIK_SEV");
    // Each side is summed on its own, so a part kept in several warehouses
    // does not count its critical level once per warehouse.
    const QString mik = PL("COALESCE(M.MIKTAR, 0)");
    // G sums the critical levels of cards that share a YENI_KOD_SON, and S2 is the card whose own
    // code is that value; codes without such a card, or with a summed level of 0, are not listed.
    // For example, critical levels 2 and 3 pointing to one code, with 2 kept outside the service
    // warehouse, give KRITIK_SEV 5, CORE_FARK 3, CORE_EKSIK 3, CORE_FAZLA null and CORE_VAR 1.
    return PL("SELECT S2.STOK_NO, S2.STOK_KOD_NO, S2.STOK_ADI_TR, S2.SAT_FYT_TL, S2.MALIYET_FYT_TL,"
             " S2.KRITIK_SEV AS YKRITIK, G.KRITIK_SEV, ") +
           mik + PL(" AS MIKTAR, G.KRITIK_SEV - ") + mik + PL(" AS CORE_FARK, CASE WHEN ") + mik +
           PL(" > G.KRITIK_SEV THEN ") + mik + PL(" - G.KRITIK_SEV END AS CORE_FAZLA, CASE WHEN ") + mik +
           PL(" < G.KRITIK_SEV THEN G.KRITIK_SEV - ") + mik + PL(" END AS CORE_EKSIK, CASE WHEN ") + mik +
           PL(" > 0 THEN 1 END AS CORE_VAR, CASE WHEN ") + mik +
           PL(" <= 0 THEN 1 END AS CORE_YOK"
             " FROM (SELECT YENI_KOD_SON AS KOD, SUM(COALESCE(KRITIK_SEV, 0)) AS KRITIK_SEV FROM STOK"
             " WHERE YENI_KOD_SON IS NOT NULL AND YENI_KOD_SON <> '' GROUP BY YENI_KOD_SON) G"
             " JOIN STOK S2 ON (S2.STOK_KOD_NO = G.KOD)"
             " LEFT JOIN (SELECT S1.YENI_KOD_SON AS KOD, SUM(S3.MIKTAR) AS MIKTAR FROM STOK S1"
             " JOIN STOKMIK S3 ON (S3.STOK_NO = S1.STOK_NO) WHERE S3.DEPO_KOD <> :SRV GROUP BY S1.YENI_KOD_SON) M"
             " ON (M.KOD = G.KOD)"
             " WHERE G.KRITIK_SEV > 0") +
           having + PL(" ORDER BY S2.STOK_KOD_NO");
}

report::Report CoreStokRaporu(const Db& db, CoreFiltre f, const QString& servisDepo, const QString& filtreMetni,
                              const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = CoreStokSql(f, servisDepo, &binds);
    report::ListReportBuilder b(PL("CORE STOK LİSTESİ"));
    FirmaBasligi(env, b);
    b.printDateCaption(PL("Döküm Trh.:"));
    b.source(report::QuerySource(db, sql, binds))
        .subtitle(filtreMetni)
        .text(PL("STOK_KOD_NO"), PL("Stok Kodu"), 30)
        .text(PL("STOK_ADI_TR"), PL("Stok Adı"), 46)
        .money(PL("SAT_FYT_TL"), PL("Satış Fiyatı (YTL)"), 24, false)
        .number(PL("KRITIK_SEV"), PL("Core St."), 14, PL(",0"))
        .number(PL("CORE_FARK"), PL("C.S.Fark"), 14, PL(",#"))
        .number(PL("MIKTAR"), PL("Miktar"), 14, PL(",0"))
        .money(PL("MALIYET_FYT_TL"), PL("Maliyet Fyt. (YTL)"), 24, false);
    report::Report r = b.build();
    // The summary's figures, summed by the server over the listed rows.
    Query q(db, PL("SELECT COUNT(*), SUM(SAT_FYT_TL * KRITIK_SEV), SUM(MALIYET_FYT_TL * KRITIK_SEV),"
                  " SUM(CORE_EKSIK * SAT_FYT_TL), SUM(CORE_FAZLA * SAT_FYT_TL), SUM(SAT_FYT_TL * CORE_FARK),"
                  " SUM(MIKTAR * MALIYET_FYT_TL) FROM (") +
                    sql.section(PL(" ORDER BY "), 0, 0) + PL(") X"));
    // The list's SQL is reused up to its ORDER BY with the same binds, so the figures cover
    // exactly the listed rows; the single result row is read once.
    q.bindAll(binds).exec();
    q.next();
    const auto v = [&q](int i) { return q.value(i).toDouble(); };
    OzetSatirlari(r, {{PL("Core Stok Kalem"), FormatMoney(v(0), PL(",0"))},
                      {PL("Core Stok Satış Tutarı"), paraMetni(v(1))},
                      {PL("Core Stok Maliyet Tutarı :"), paraMetni(v(2))},
                      {PL("Varolan Core Stok Satış Tutarı :"), paraMetni(v(1))},
                      {PL("Varolan Core Stok Maliyet Tutarı :"), paraMetni(v(2))},
                      {PL("Eksik Core Stok Tutarı"), paraMetni(v(3))},
                      {PL("Fazla Core Stok Tutarı"), paraMetni(v(4))},
                      {PL("Core Stok Farkı Tutarı :"), paraMetni(v(5))},
                      {PL("Stok Maliyet Tutarı :"), paraMetni(v(6))}});
    return r;
}

TFromCoreStkBilSor::TFromCoreStkBilSor(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(PL("FromCoreStkBilSor"));
    setWindowTitle(PL("Stok Bilgileri Sorgusu"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    rgKriter1 = new QComboBox(this);
    rgKriter1->setObjectName(PL("rgKriter1"));
    // The item order is cast straight to CoreFiltre, so it must follow that enum's order.
    rgKriter1->addItems({PL("Tümü"), PL("Core Stok Eksiği "), PL("Core Stok Fazlası ")});
    form->addRow(PL("Filtre Türü"), rgKriter1);
    lay->addLayout(form);
    auto* cmd = new QHBoxLayout;
    OKBtn = new QPushButton(PL("Tamam"), this);
    OKBtn->setObjectName(PL("OKBtn"));
    BtnExcel = new QPushButton(PL("Excel"), this);
    BtnExcel->setObjectName(PL("BtnExcel"));
    CancelBtn = new QPushButton(PL(" &Vazgeç"), this);
    CancelBtn->setObjectName(PL("CancelBtn"));
    for (QPushButton* b : {OKBtn, BtnExcel, CancelBtn})
        cmd->addWidget(b);
    lay->addLayout(cmd);
    connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TFromCoreStkBilSor::OKBtnClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { BtnExcelClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, Guarded([this] { reject(); }));
}

void TFromCoreStkBilSor::OKBtnClick()
{
    // The filter's caption becomes the report's subtitle.
    report::Report r = CoreStokRaporu(m_env.ctx->Database1, CoreFiltre(rgKriter1->currentIndex()),
                                      m_env.ctx->ServisDepoKodu, rgKriter1->currentText(), m_env);
    report::RaporCikti(m_env.ctx->Database1, r, PL("CoreStok"), report::OutputPreview);
}

// Exports the same rows as the printed list with all thirteen columns, their captions in SELECT
// order, and returns SorguExceleAktar's result.
QString TFromCoreStkBilSor::BtnExcelClick()
{
    QVariantMap binds;
    BoundQueryModel m;
    m.setStatement(m_env.ctx->Database1,
                   CoreStokSql(CoreFiltre(rgKriter1->currentIndex()), m_env.ctx->ServisDepoKodu, &binds), binds);
    m.setCaptions({PL("Stok No"), PL("Stok Kodu"), PL("Stok Adı"), PL("Satış Fiyatı"), PL("Maliyet"), PL("Kritik Sev."),
                   PL("Core St."), PL("Miktar"), PL("CoreFark"), PL("CoreFazla"), PL("CoreEksik"), PL("CoreVar"),
                   PL("CoreYok")});
    SetTutarAlanlari(m, {QStringLiteral("SAT_FYT_TL"), QStringLiteral("MALIYET_FYT_TL")});
    SetSayiAlanlari(m, {QStringLiteral("STOK_NO"), QStringLiteral("YKRITIK"), QStringLiteral("MIKTAR"), QStringLiteral("KRITIK_SEV"),
                        QStringLiteral("CORE_FARK"), QStringLiteral("CORE_EKSIK"), QStringLiteral("CORE_FAZLA")});
    m.open();
    m.fetchAll();
    return SorguExceleAktar(m);
}

void CoreStokGoster(ReportMenuEnv& env, TSorgu&)
{
    TFromCoreStkBilSor f(env, env.menu);
    f.exec();
}

// ===========================================================================
// Work orders waiting for parts

QString IEBackOrderSql(bool kapalilarDahil, QVariantMap* binds, int yil)
{
    // Only work orders of the given fiscal year are listed.
    binds->insert(PL("FYILI"), yil);
    // A line waits while its delivered quantity (null as 0) is below the requested one, and KALAN
    // is what is still owed. The inner join on summed STOKMIK drops lines whose part has no stock
    // rows, and MIKTAR is the stock summed over every warehouse.
    return PL("SELECT ISEMRI.KAPANDI, ISEMRI.IS_EMRI_NO, ISEMRI.ARAC_GIRIS_TRH, ISEMRI.PLAKA_NO, ISEMRI.CARI_KOD,"
             " CARI.FIRMA_ADI, ISEAYRIN.STOK_KOD_NO,"
             " COALESCE(ISEAYRIN.STOK_KOD_NO, '') || ' , ' || COALESCE(ISEAYRIN.YEDEK_P_ADI, '') AS YEDEK_P_ADI,"
             " ISEAYRIN.STOK_MIKTAR, ISEAYRIN.VERILEN_MIKTAR,"
             " ISEAYRIN.STOK_MIKTAR - COALESCE(ISEAYRIN.VERILEN_MIKTAR, 0) AS KALAN, SM.MIKTAR,"
             " ISEAYRIN.FYILI, ISEAYRIN.SIRANO"
             " FROM ISEMRI JOIN ISEAYRIN ON (ISEAYRIN.ISEMRI_NO = ISEMRI.IS_EMRI_NO AND ISEAYRIN.FYILI = ISEMRI.FYILI)"
             " LEFT JOIN CARI ON (CARI.CARI_KOD = ISEMRI.CARI_KOD)"
             " JOIN (SELECT STOK_NO, SUM(MIKTAR) AS MIKTAR FROM STOKMIK GROUP BY STOK_NO) SM"
             " ON (SM.STOK_NO = ISEAYRIN.STOK_NO)"
             " WHERE COALESCE(ISEAYRIN.VERILEN_MIKTAR, 0) < ISEAYRIN.STOK_MIKTAR") +
           // An open work order has no mark yet: only 'E' closes it.
           (kapalilarDahil ? QString() : PL(" AND COALESCE(ISEMRI.KAPANDI, '') <> 'E'")) +
           PL(" AND ISEMRI.FYILI = :FYILI");
}

TFormIEBackOrderList::TFormIEBackOrderList(const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, PL("İş Emri BackOrder Listesi"),
                         {{PL("Bekleme (Gün)"),
                           [](const QSqlRecord& r) -> QVariant {
                               // Waiting days run from vehicle entry to today, and are null when
                               // the entry date is not valid.
                               const QDate giris = Query::toDateTime(r.value(PL("ARAC_GIRIS_TRH"))).date();
                               return giris.isValid() ? QVariant(giris.daysTo(QDate::currentDate())) : QVariant();
                           }}},
                         parent),
      m_env(env)
{
    setObjectName(PL("FormIEBackOrderList"));
    BtnExcel->setText(PL(" Excel"));
    CbKapali = new QCheckBox(PL("Kapalı İşemirleri Dahil"), this);
    CbKapali->setObjectName(PL("CbKapali"));
    commandRow()->addWidget(CbKapali);
    ReportMenuEnv e = env;
    // Captures `this`, so a print reads the closed-orders box as it stands at print time.
    reportBuilder = [this, e] {
        QVariantMap binds;
        const QString sql = IEBackOrderSql(CbKapali->isChecked(), &binds, e.ctx->CalismaYiliNo) +
                            PL(" ORDER BY ISEMRI.ARAC_GIRIS_TRH, ISEMRI.IS_EMRI_NO, ISEAYRIN.SIRANO");
        report::ListReportBuilder b(PL("Parça Bekleyen İşemirleri"));
        FirmaBasligi(e, b);
        b.printDateCaption(PL("Döküm Trh :"));
        b.source(report::QuerySource(e.ctx->Database1, sql, binds))
            .landscape()
            .text(PL("IS_EMRI_NO"), PL("İş Emri"), 16)
            .date(PL("ARAC_GIRIS_TRH"), PL("Giriş Trh"))
            .text(PL("PLAKA_NO"), PL("Plaka"), 20)
            .text(PL("FIRMA_ADI"), PL("Müş.Adı"), 50)
            .text(PL("STOK_KOD_NO"), PL("Stok Kodu"), 28)
            .text(PL("YEDEK_P_ADI"), PL("Stok Adı"), 90)
            .number(PL("STOK_MIKTAR"), PL("Talep"), 14, PL(",0.##"))
            .number(PL("KALAN"), PL("Kalan"), 14, PL(",0.##"))
            .number(PL("MIKTAR"), PL("Stok Mik."), 18, PL(",0.##"));
        return b.build();
    };
    // Toggling the box rebuilds and reopens the list.
    connect(CbKapali, &QCheckBox::toggled, this, Guarded([this](bool) { Yenile(); }));
    // The order keys only settle the reading order; the waiting days stand
    // between "Kalan Mik." and "StokMik".
    connect(this, &report::TListeForm::listOpened, this, [this] {
        // The check needs all fifteen columns: fourteen from the SQL, and waiting days at 14.
        const int kolon = Grid->model() ? Grid->model()->columnCount() : 0;
        if (kolon < 15)
            return;
        // Columns 12 and 13 are FYILI and SIRANO, kept only as order keys.
        Grid->setColumnHidden(12, true);
        Grid->setColumnHidden(13, true);
        QHeaderView* h = Grid->horizontalHeader();
        // The target is just after KALAN, column 10. In logical order the target is 11 and section
        // 14 moves there; on the next open section 14 already sits at 11, so nothing moves.
        const int yer = h->visualIndex(10) + (h->visualIndex(14) < h->visualIndex(10) ? 0 : 1);
        if (h->visualIndex(14) != yer)
            h->moveSection(h->visualIndex(14), yer);
    }); // unguarded: ui only
    // The list is filled on construction.
    Yenile();
}

// Rebuilds the list query from the box and the session's working year, then reopens it.
void TFormIEBackOrderList::Yenile()
{
    QVariantMap binds;
    report::ListQuery q(QStringList{PL("SELECT * FROM (") +
                                    IEBackOrderSql(CbKapali->isChecked(), &binds, m_env.ctx->CalismaYiliNo) +
                                    PL(") L")});
    q.conditions({}, binds);
    setQuery(q, {{PL("Giriş Trh"), PL("ORDER BY ARAC_GIRIS_TRH, IS_EMRI_NO")}}, 0);
    SetSayiAlanlari(*model(), {QStringLiteral("KALAN"), QStringLiteral("MIKTAR"), QStringLiteral("STOK_MIKTAR"),
                               QStringLiteral("VERILEN_MIKTAR")});
    setOrderKeys({PL("FYILI"), PL("SIRANO")});
    // Fourteen captions, one for each SQL column in order.
    setCaptions({PL("Kapalı İ.E."), PL("İşEmriNo"), PL("Araç Giriş Trh"), PL("Plaka"), PL("Cari Kod"), PL("Müşteri Adı"),
                 PL("Stok Kod"), PL("Y.P.Adı"), PL("Talep Mik"), PL("Verilen Mik"), PL("Kalan Mik."), PL("StokMik"),
                 PL("Yıl"), PL("Sıra")});
    open();
}

void IEBackOrderGoster(ReportMenuEnv& env)
{
    // The wait cursor shows only while the form builds and opens its list, and is released before
    // the modal loop.
    std::optional<WaitCursor> bekle(std::in_place);
    TFormIEBackOrderList f(env, env.menu);
    bekle.reset();
    f.exec();
}

// ===========================================================================
// Distributor order lines on backorder

QString BackOrderSql()
{
    // Order lines with a positive backorder quantity; the name is the line's own part name, else
    // the card's.
    return PL("SELECT VERSIPDE.STOK_KODU, COALESCE(VERSIPDE.STOK_ADI, STOK.STOK_ADI_TR) AS STOK_ADI,"
             " VERSIPMA.SIPARIS_TRH, VERSIPMA.SIP_NO_MAL, VERSIPMA.SIPARIS_NO, VERSIPMA.SIPARIS_TURU,"
             " VERSIPDE.SIP_MIK, VERSIPDE.GELEN_MIK, VERSIPDE.BACK_ORDER, STOK.MARKAKOD, VERSIPDE.SIRA_NO"
             " FROM VERSIPMA JOIN VERSIPDE ON (VERSIPDE.SIP_NO = VERSIPMA.SIPARIS_NO)"
             " LEFT JOIN STOK ON (STOK.STOK_NO = VERSIPDE.STOK_NO)"
             " WHERE VERSIPDE.BACK_ORDER > 0");
}

TFormBackOrderList::TFormBackOrderList(const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, PL("Verilen Sipariş Bekleyen Parça (Backorder) Listesi"), parent)
{
    setObjectName(PL("FormBackOrderList"));
    BtnListe->setText(PL(" Liste Dökümü"));
    BtnExcel->setText(PL(" Excel"));
    ReportMenuEnv e = env;
    reportBuilder = [e] {
        report::ListReportBuilder b(PL("Sipariş Back Order Listesi"));
        FirmaBasligi(e, b);
        b.printDateCaption(PL("Döküm Trh :"));
        // Printed order: part code, order code, order number, then line number.
        b.source(report::QuerySource(e.ctx->Database1,
                                     BackOrderSql() + PL(" ORDER BY VERSIPDE.STOK_KODU, VERSIPMA.SIP_NO_MAL,"
                                                        " VERSIPMA.SIPARIS_NO, VERSIPDE.SIRA_NO")))
            .landscape()
            .text(PL("STOK_KODU"), PL("Stok Kodu"), 28)
            .text(PL("STOK_ADI"), PL("Stok Adı"), 48)
            .number(PL("SIPARIS_NO"), PL("Sp.No"), 14)
            .text(PL("SIP_NO_MAL"), PL("Sp.Kod"), 20)
            .date(PL("SIPARIS_TRH"), PL("Sp.Tarih"))
            .text(PL("SIPARIS_TURU"), PL("Tür"), 10)
            .number(PL("SIP_MIK"), PL("Sp.Miktar"), 16, PL(",0.##"))
            .number(PL("GELEN_MIK"), PL("Gelen M."), 16, PL(",0.##"))
            .number(PL("BACK_ORDER"), PL("B.Order"), 16, PL(",0.##"));
        return b.build();
    };
    // No conditions or binds: the list always shows every open backorder line.
    report::ListQuery q(QStringList{PL("SELECT * FROM (") + BackOrderSql() + PL(") L")});
    setQuery(q, {{PL("Stok Kod"), PL("ORDER BY STOK_KODU, SIP_NO_MAL")}}, 0);
    SetSayiAlanlari(*model(), {QStringLiteral("BACK_ORDER"), QStringLiteral("GELEN_MIK"), QStringLiteral("SIPARIS_NO"),
                               QStringLiteral("SIP_MIK")});
    // Order number and line number fix the reading order.
    setOrderKeys({PL("SIPARIS_NO"), PL("SIRA_NO")});
    setCaptions({PL("Stok Kod"), PL("Stok Adı"), PL("Sp.Tarih"), PL("SipNo"), PL("SipSıraNo"), PL("SipTür"),
                 PL("Sipariş Mik"), PL("Gelen"), PL("Kalan"), PL("Marka"), PL("Sıra")});
    open();
}

void BackOrderGoster(ReportMenuEnv& env)
{
    TFormBackOrderList f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
