/*
 * Builds four criteria-driven lists: customer info records, prospects, newly arrived vehicles, and
 * vehicles on file with the account on their work orders. Each list follows the same chain. A
 * query dialog's readControls writes its controls into TSorgu slots. A KriterOku function parses
 * those slots into a criteria struct, stopping at the first bad date or number. An Sql function
 * turns the criteria into a SELECT with bind values and no ORDER BY. A list form runs that SELECT
 * under the chosen sort, and a Raporu function prints the same SELECT with the form's current
 * order line. The slots a dialog writes must be the same slots its reader reads.
 */
#include "sql/TutarAlanlari.h"
#include "reports/aftersales/MusteriListeleri.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "criteria/SorguExport.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "report/ListReport.h"
#include "messages/Messages.h"
#include "report/ReportDesigner.h"
#include "report/TemplateStore.h"
#include "settings/GridLayout.h"
#include "sql/SqlHelpers.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/ServisOrtak.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Day format shared by the insurance subtitle, the print-date footer and the new-customer dialog's
// default date text.
const QString kMusGun = QStringLiteral("dd.MM.yyyy");

// A row's address as the prints show it: "adres1 adres2 semt/il".
QString MusAdres(const report::RenderContext& c, const char* a1, const char* a2, const char* semt, const char* il)
{
    // Every part is read through c.str and is joined even when blank. Address lines are separated
    // by a space and the district is separated from the province by a slash. For example, "Atatürk
    // Cd." with an empty second line, district "Kadıköy" and province "İstanbul" gives "Atatürk
    // Cd.  Kadıköy/İstanbul", with two spaces.
    return c.str(QString::fromLatin1(a1)) + QLatin1Char(' ') + c.str(QString::fromLatin1(a2)) + QLatin1Char(' ') +
           c.str(QString::fromLatin1(semt)) + QLatin1Char('/') + c.str(QString::fromLatin1(il));
}

// The copies of the name and address under the names the address labels
// read: the grid shows them once, under their own captions.
QStringList etiketAlanlari()
{
    // MusBilgiSql and PotMusSql both alias their label columns to exactly these six names, and
    // both list forms hide them by this list. Renaming an alias on only one side leaves that
    // column visible in the grid.
    return {QStringLiteral("FIRMA_ADI"), QStringLiteral("ADRES_1"), QStringLiteral("ADRES_2"),
            QStringLiteral("PK"),        QStringLiteral("SEMT"),    QStringLiteral("ILI")};
}

} // namespace

// ---------------------------------------------------------------------------

bool MusBilgiKriterOku(const TSorgu& s, MusBilgiKriter* k, QString* hata)
{
    *k = MusBilgiKriter();
    // When the sorgu is not accepted, k stays default-constructed and the read still succeeds, so
    // no filter is built from the slots.
    if (!s.accepted())
        return true;
    // Slot layout matches TFormMusBSor::readControls: P is the model, SecStr the account code, A/B
    // the invoice range, X/Y the delivery range, and Q the model year.
    k->model = s.SorguStrP;
    k->cariKod = s.SorguSecStr;
    // The checks short-circuit, so hata carries only the first failure and any later fields keep
    // their defaults.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->fatBas, &k->fatSon, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->tesBas, &k->tesSon, hata) &&
           TamSayiOku(s.SorguStrQ, QStringLiteral("Model Yılı"), &k->modelYil, hata);
}

// Returns the customer SELECT without ordering and fills binds. Callers append one of
// MusBilgiSiralamalari or the form's order line.
QString MusBilgiSql(const MusBilgiKriter& k, QVariantMap* binds)
{
    // Conditions collected here are appended as text after the fixed "WHERE MBILGFRM.MB_NO IS NOT
    // NULL", and their binds go into the same map as LDTAR.
    Kosullar c(QStringLiteral("MB"));
    // Invoice and delivery dates filter independently; both must pass when both ranges are given.
    c.gunler(QStringLiteral("MBILGFRM.MB_FATTRH"), k.fatBas, k.fatSon);
    c.gunler(QStringLiteral("MBILGFRM.MB_TESTRH"), k.tesBas, k.tesSon);
    c.esit(QStringLiteral("MODEL.MODEL"), k.model);
    // A negative model year means no year was given, so no condition is added for it.
    if (k.modelYil >= 0)
        c.esit(QStringLiteral("ARAC.ARC_MODEL_TRH"), k.modelYil);
    // The dialog collects the customer code; the list honours it.
    c.esit(QStringLiteral("MBILGFRM.MB_KOD"), k.cariKod);
    *binds = c.binds({{QStringLiteral("LDTAR"), QDate(1900, 4, 9).startOfDay()}});
    // Letter codes stored in MB_OGRENIM, rendered by HarfMetniSql as the text column OGRENIM.
    const HarfMetinleri ogrenim{{QStringLiteral("-"), QStringLiteral("-")},
                                {QStringLiteral("D"), QStringLiteral("DİĞER")},
                                {QStringLiteral("L"), QStringLiteral("LİSE")},
                                {QStringLiteral("M"), QStringLiteral("MASTER/DOKTORA")},
                                {QStringLiteral("O"), QStringLiteral("ORTAOKUL")},
                                {QStringLiteral("P"), QStringLiteral("DOÇENT/PROF.")},
                                {QStringLiteral("Ü"), QStringLiteral("ÜNİVERSİTE")},
                                {QStringLiteral("İ"), QStringLiteral("İLKOKUL")}};
    // Builds a scalar subquery for one preference column. MAX picks a single description even if
    // several TERCIHLR rows match. For example, tercih(3, "MB_GAZETE1", "GAZETE") yields "(SELECT
    // MAX(T.T_ACIKLAMA) FROM TERCIHLR T WHERE T.T_TUR=3 AND T.T_NO=MBILGFRM.MB_GAZETE1) AS
    // GAZETE".
    const auto tercih = [](int tur, const char* alan, const char* ad) {
        return QStringLiteral("(SELECT MAX(T.T_ACIKLAMA) FROM TERCIHLR T WHERE T.T_TUR=%1 AND T.T_NO=MBILGFRM.%2) AS %3")
            .arg(tur)
            .arg(QString::fromLatin1(alan), QString::fromLatin1(ad));
    };
    // There are 34 columns, in the same order as TFormMusBList's captions: 27 shown columns, six
    // label copies with empty captions, and MB_NO last as "Form No". Outer joins keep customers
    // whose chassis has no vehicle, model or colour row. DOGUM_TRH is NULL for birth dates before
    // :LDTAR.
    return QStringLiteral("SELECT MBILGFRM.MB_KOD, MBILGFRM.MB_AD, MBILGFRM.MB_FATTRH, MBILGFRM.MB_TESTRH,"
                          " MBILGFRM.MB_SASE, MBILGFRM.MB_PLAKA AS PLAKA, MBILGFRM.MB_ADRES1, MBILGFRM.MB_ADRES2,"
                          " MBILGFRM.MB_ILCE, MBILGFRM.MB_IL, MBILGFRM.MB_TEL1, MBILGFRM.MB_TEL2, MBILGFRM.MB_TEL3,"
                          " MBILGFRM.MB_TEL4, MBILGFRM.MB_SIRFAX, MBILGFRM.MB_EMAIL, MBILGFRM.MB_MESLEK, ") +
           HarfMetniSql(QStringLiteral("MBILGFRM.MB_OGRENIM"), ogrenim, QStringLiteral("OGRENIM")) + QStringLiteral(", ") +
           tercih(2, "MB_TVKANAL1", "TVKANAL") + QStringLiteral(", ") + tercih(3, "MB_GAZETE1", "GAZETE") +
           QStringLiteral(", ") + tercih(4, "MB_DERGI1", "DERGI") +
           QStringLiteral(", CASE WHEN MBILGFRM.MB_DTAR>=:LDTAR THEN MBILGFRM.MB_DTAR END AS DOGUM_TRH,"
                          " ARAC.ARC_MODEL_KODU, ARAC.ARC_RENK_KODU, MODEL.MODEL, RENK.ARC_RENK_ADI, ARAC.ARC_MODEL_TRH,"
                          " MBILGFRM.MB_AD AS FIRMA_ADI, MBILGFRM.MB_ADRES1 AS ADRES_1, MBILGFRM.MB_ADRES2 AS ADRES_2,"
                          " MBILGFRM.MB_PK AS PK, MBILGFRM.MB_ILCE AS SEMT, MBILGFRM.MB_IL AS ILI, MBILGFRM.MB_NO"
                          " FROM MBILGFRM LEFT OUTER JOIN ARAC ON (MBILGFRM.MB_SASE=ARAC.SASE_NO)"
                          " LEFT OUTER JOIN MODEL ON (ARAC.ARC_MODEL_KODU=MODEL.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN RENK ON (ARAC.ARC_RENK_KODU=RENK.ARC_RENK_KODU)"
                          " WHERE MBILGFRM.MB_NO IS NOT NULL") +
           c.sql();
}

// MB_NO closes every ordering so rows with equal keys come out in a fixed order. The first entry,
// by code, is the fallback whenever no order line is given.
Siralamalar MusBilgiSiralamalari()
{
    const QString k = QStringLiteral(", MBILGFRM.MB_NO");
    return {{QStringLiteral("Kodu"), QStringLiteral("ORDER BY MBILGFRM.MB_KOD") + k},
            {QStringLiteral("Adı"), QStringLiteral("ORDER BY MBILGFRM.MB_AD COLLATE TURKCE") + k},
            {QStringLiteral("İli"), QStringLiteral("ORDER BY MBILGFRM.MB_IL") + k}};
}

// Positions 0 to 4 are the layout numbers stored in m_duzen and used as row indexes into
// MusBilgiRaporu's kolonlar.
QStringList MusBilgiDokumleri()
{
    return {QStringLiteral("Müş.Adı/Adresi/Tel/Fax"), QStringLiteral("Müş.Adı/Adresi/Email/Mesleği"),
            QStringLiteral("Müş.Adı/Adresi/İzlediği Tv/Öğrenimi"), QStringLiteral("Müş.Adı/Adresi/Tel/Okuduğu Gazete"),
            QStringLiteral("Müş.Adı/Adresi/Arç.Modeli/Rengi")};
}

// Prints the customer list in one of five layouts. Code, name and joined address are always
// printed, followed by the two columns that duzen picks from kolonlar. A row count is added in the
// summary band.
report::Report MusBilgiRaporu(const Db& db, const MusBilgiKriter& k, int duzen, const ReportMenuEnv& env,
                              const QString& order)
{
    struct Kolon {
        const char* baslik;
        const char* alan;
    };
    // Each row holds the two variable columns of one layout. Layouts 0 and 3 both start with
    // MB_TEL1 and differ only in the second column.
    static const Kolon kolonlar[5][2] = {
        {{"Tel.", "MB_TEL1"}, {"Fax.", "MB_SIRFAX"}},
        {{"E-Mail", "MB_EMAIL"}, {"Mesleği", "MB_MESLEK"}},
        {{"İzlediğ TV", "TVKANAL"}, {"Öğrenimi", "OGRENIM"}},
        {{"Tel.", "MB_TEL1"}, {"Okuduğu Gazete", "GAZETE"}},
        {{"Arç.Modeli", "MODEL"}, {"Rengi", "ARC_RENK_KODU"}},
    };
    // Clamping keeps the kolonlar index in range: for example, 7 becomes 4 and -1 becomes 0.
    duzen = qBound(0, duzen, 4);
    QVariantMap binds;
    // An empty order falls back to the code ordering, so the print is never unordered.
    const QString sql =
        MusBilgiSql(k, &binds) + QLatin1Char(' ') + (order.isEmpty() ? MusBilgiSiralamalari().first().second : order);
    report::ListReportBuilder b(QStringLiteral("Müşteri Bilgileri Listesi"));
    FirmaBasligi(env, b);
    // Each range given names its own dates; the second one is of delivery dates, and says so.
    const QString aralik = AralikBasliklari({{QStringLiteral("Fatura Trh.Aralığı:"), k.fatBas, k.fatSon},
                                             {QStringLiteral("Teslim Trh.Aralığı:"), k.tesBas, k.tesSon}});
    // With no range given, the print has no subtitle line.
    if (!aralik.isEmpty())
        b.subtitle(aralik);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRMusBilgi"))
        .landscape()
        .text(QStringLiteral("MB_KOD"), QStringLiteral("Cari Kodu"), 22)
        .text(QStringLiteral("MB_AD"), QStringLiteral("Cari Adı"), 55)
        .computed(QStringLiteral("ADRES"), QStringLiteral("Adresi"), 100,
                  [](const report::RenderContext& c) { return QVariant(MusAdres(c, "MB_ADRES1", "MB_ADRES2", "MB_ILCE", "MB_IL")); })
        .text(QString::fromLatin1(kolonlar[duzen][0].alan), QString::fromUtf8(kolonlar[duzen][0].baslik), 40)
        .text(QString::fromLatin1(kolonlar[duzen][1].alan), QString::fromUtf8(kolonlar[duzen][1].baslik), 40);
    // The summary band is set after build, 7 units high, with the "Kayıt Sayısı" label at x 0 and
    // the SiraNo expression at x 32, named KayitSayisi.
    report::Report r = b.build();
    r.summary.height = 7;
    r.summary.add(report::Bold(report::Label(0, 1, 30, 5, QStringLiteral("Kayıt Sayısı"))));
    r.summary.add(report::Named(report::Expr(32, 1, 20, 5, &SiraNo, QStringLiteral("#")), QStringLiteral("KayitSayisi")));
    return r;
}

TFormMusBSor::TFormMusBSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Müşteri Bilgi Listeleri Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormMusBSor"));
    // Rows are added in the order they appear. The date pairs and model box come from shared
    // helpers, and the year and account fields are plain line edits.
    auto* form = new QFormLayout(body());
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Fatura Tarihi"));
    TarihAraligi(this, form, &DateEdit3, &DateEdit4, "DateEdit3", "DateEdit4", QStringLiteral("Teslim Tarihi"));
    leMODEL = AnaModelKutusu(this, form, env, QStringLiteral("Model Adı"));
    EditYil = new QLineEdit(this);
    EditYil->setObjectName(QStringLiteral("EditYil"));
    form->addRow(QStringLiteral("Model Yılı"), EditYil);
    EditCari = new QLineEdit(this);
    EditCari->setObjectName(QStringLiteral("EditCari"));
    auto* cari = new QHBoxLayout;
    cari->addWidget(EditCari);
    auto* sec = KomutDugmesi(this, "BtnCariSec", QStringLiteral("Cari Seç"));
    cari->addWidget(sec);
    form->addRow(QStringLiteral("Cari Kod"), cari);
    // Without a session context the picker cannot run, so the click does nothing. An empty code
    // from the picker leaves the typed account unchanged.
    connect(sec, &QPushButton::clicked, this, Guarded([this, env] {
                if (!env.ctx)
                    return;
                const QString kod = CariSec2Kodu(*env.ctx, this);
                if (!kod.isEmpty())
                    EditCari->setText(kod);
            }));
}

// Copies the trimmed control texts into the slots MusBilgiKriterOku reads. The return value is
// DenetleTamam's verdict on that reader for the filled sorgu.
bool TFormMusBSor::readControls(TSorgu& s)
{
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.SorguStrX = TarihMetni(DateEdit3);
    s.SorguStrY = TarihMetni(DateEdit4);
    s.SorguStrP = KutuKodu(leMODEL);
    s.SorguStrQ = EditYil->text().trimmed();
    s.SorguSecStr = EditCari->text().trimmed();
    return DenetleTamam<MusBilgiKriter>(s, &MusBilgiKriterOku);
}

// The base constructor reads env.ctx->Database1, so env.ctx must be set before this form is built.
TFormMusBList::TFormMusBList(const ReportMenuEnv& env, const MusBilgiKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Müşteri Bilgileri Listesi"), parent), m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormMusBList"));
    QVariantMap binds;
    // The list query carries no ORDER BY; setQuery adds the sort list and starts on entry 0, by
    // code.
    report::ListQuery q(QStringList{MusBilgiSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, MusBilgiSiralamalari(), 0);
    // MB_NO is marked as a number field.
    SetSayiAlanlari(*model(), {QStringLiteral("MB_NO")});
    useSortBox();
    showSortHeading(QStringLiteral("Cari Kodu Sıralı Liste"));
    addGridPrint();
    // Captions are positional against MusBilgiSql's 34 columns. The six empty entries fall on the
    // label copies, which hideFields hides next.
    setCaptions({QStringLiteral("Cari Kodu"), QStringLiteral("Cari Adı"), QStringLiteral("Fatura Trh."),
                 QStringLiteral("Teslim Trh."), QStringLiteral("Şasi No"), QStringLiteral("Plaka"),
                 QStringLiteral("Adres 1"), QStringLiteral("Adres 2"), QStringLiteral("İlçe"), QStringLiteral("İl"),
                 QStringLiteral("Tel 1"), QStringLiteral("Tel 2"), QStringLiteral("Tel 3"), QStringLiteral("Tel 4"),
                 QStringLiteral("Fax"), QStringLiteral("E-Mail"), QStringLiteral("Meslek"), QStringLiteral("Öğrenimi"),
                 QStringLiteral("İzlediği TV"), QStringLiteral("Okuduğu Gazete"), QStringLiteral("Okuduğu Dergi"),
                 QStringLiteral("Doğum Tarihi"), QStringLiteral("Tip Kodu"), QStringLiteral("Renk Kodu"),
                 QStringLiteral("Model"), QStringLiteral("Renk"), QStringLiteral("Model Yılı"), {}, {}, {}, {}, {}, {},
                 QStringLiteral("Form No")});
    hideFields(etiketAlanlari());
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Kayıt Sayısı : %1").arg(t.count); });
    // The builder reads m_duzen and orderLine when it runs, so a print follows the latest layout
    // choice and the sort the grid currently uses.
    reportBuilder = [this] { return MusBilgiRaporu(m_env.ctx->Database1, m_k, m_duzen, m_env, orderLine()); };
    BtnExcel->setText(QStringLiteral("Excel"));
    BtnEtiket = KomutDugmesi(this, "BtnEtiket", QStringLiteral("Adres Etiketi"));
    BtnSms = KomutDugmesi(this, "BtnSms", QStringLiteral("SMS Gönder"));
    commandRow()->insertWidget(0, BtnEtiket);
    commandRow()->insertWidget(1, BtnSms);
    // Every connection from BtnListe to this form is dropped first, so a click only opens the
    // layout choice and not also the base handler.
    disconnect(BtnListe, nullptr, this, nullptr);
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeDokumClick(); }));
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded([this] { BtnEtiketClick(); }));
    connect(BtnSms, &QPushButton::clicked, this, Guarded([this] { BtnSmsClick(); }));
}

// Cancelling the choice returns an empty string and prints nothing. m_duzen is stored before
// BtnListeClick because the reportBuilder reads it during that call.
QString TFormMusBList::BtnListeDokumClick()
{
    TFormListeSecenek secenek(m_duzen, this);
    if (RunModal(secenek) != QDialog::Accepted)
        return {};
    m_duzen = secenek.duzen();
    return BtnListeClick();
}

TFormListeSecenek::TFormListeSecenek(int current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormListeSecenek"));
    setWindowTitle(QStringLiteral("Liste Seçenekleri"));
    auto* lay = new QVBoxLayout(this);
    auto* kutu = new QGroupBox(QStringLiteral("Liste Seçenekleri"), this);
    kutu->setObjectName(QStringLiteral("RgListeSecenek"));
    // The option buttons are built from MusBilgiDokumleri, with the current layout preselected.
    m_group = report::SecenekDugmeleri(kutu, MusBilgiDokumleri(), current);
    lay->addWidget(kutu);
    BtnTamam = KomutDugmesi(this, "BtnTamam", QStringLiteral("&Tamam"));
    lay->addWidget(BtnTamam, 0, Qt::AlignRight);
    // Tamam only closes the dialog as accepted; the caller reads duzen() afterwards.
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
}

int TFormListeSecenek::duzen() const
{
    // QButtonGroup::checkedId gives -1 when no button is checked; qMax turns that into layout 0.
    return qMax(0, m_group->checkedId());
}

void TFormMusBList::BtnEtiketClick()
{
    // The labels come out in the list's order.
    QVariantMap binds;
    // An empty order line falls back to the code ordering, as the print does.
    const QString sira = orderLine().isEmpty() ? MusBilgiSiralamalari().first().second : orderLine();
    const QString sql = MusBilgiSql(m_k, &binds) + QLatin1Char(' ') + sira;
    EtiketDokum(m_env, sql, binds, this);
}

// Always ordered by code, whatever the grid's sort. The customer's name column and four phone
// columns are passed for the message list.
void TFormMusBList::BtnSmsClick()
{
    QVariantMap binds;
    const QString sql = MusBilgiSql(m_k, &binds) + QLatin1Char(' ') + MusBilgiSiralamalari().first().second;
    SmsListesi(m_env, sql, binds, QStringLiteral("MB_AD"),
               {QStringLiteral("MB_TEL1"), QStringLiteral("MB_TEL2"), QStringLiteral("MB_TEL3"), QStringLiteral("MB_TEL4")},
               this);
}

void MusteriBilgiSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim is a function-local static, so it outlives each call and is shared by every call of
    // this function.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormMusBSor(env, r, env.menu); });
}

// Parses sorgu with MusBilgiKriterOku and builds the list form from the resulting criteria.
std::unique_ptr<TFormMusBList> MusteriBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormMusBList, MusBilgiKriter>(env, sorgu, &MusBilgiKriterOku);
}

void MusteriBilgiListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null form opens nothing. Otherwise RunList is given the text to show when the query
    // returns no records.
    if (auto f = MusteriBilgiListesi(env, sorgu))
        report::RunList(*f, QStringLiteral("Verilen Sorguya Ait Bilgisi Yok"));
}

// ---------------------------------------------------------------------------

bool PotMusKriterOku(const TSorgu& s, PotMusKriter* k, QString* hata)
{
    *k = PotMusKriter();
    // When the sorgu is not accepted, all prospect filters stay at their defaults.
    if (!s.accepted())
        return true;
    k->per = s.SorguSecStr;
    k->ad = s.SorguStrA;
    k->il = s.SorguStrB;
    k->model1 = s.SorguStrX;
    k->model2 = s.SorguStrY;
    // Only the value 1 turns on the active filter.
    k->aktif = s.sec1 == 1;
    // Type and last status are clamped, so an unselected combo (-1) becomes 0, meaning all.
    k->tip = qBound(0, s.sec2, 2);
    k->sonDurum = qBound(0, s.SorguSecLInt1, 3);
    // The probability is not clamped: anything outside 0 to 4, including the combo's unselected
    // -1, becomes -1 and adds no filter.
    k->ihtimal = s.SorguSecLInt >= 0 && s.SorguSecLInt <= 4 ? s.SorguSecLInt : -1;
    // str1/str2 hold the registration range and str3 the birth date; both parse only if the range
    // succeeds first.
    return TarihAraligiOku(s.str1, s.str2, &k->kayitBas, &k->kayitSon, hata) && TarihOku(s.str3, &k->dogum, hata);
}

// Returns the prospect SELECT without ordering and fills binds. Its 36 columns are the 30
// captioned ones followed by the six label aliases.
QString PotMusSql(const PotMusKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("PM"));
    c.esit(QStringLiteral("POTANMUS.PM_PER"), k.per);
    c.esit(QStringLiteral("POTANMUS.PM_AD"), k.ad);
    c.esit(QStringLiteral("POTANMUS.PM_IL"), k.il);
    c.esit(QStringLiteral("POTANMUS.PM_MODEL1"), k.model1);
    c.esit(QStringLiteral("POTANMUS.PM_MODEL2"), k.model2);
    c.gunler(QStringLiteral("POTANMUS.PM_TRH"), k.kayitBas, k.kayitSon);
    // Passing the birth date as both ends restricts to that single day.
    c.gunler(QStringLiteral("POTANMUS.PM_DTARIH"), k.dogum, k.dogum);
    // The active filter and the probability filter both compare PM_DURUM, so setting both requires
    // both to match the same value.
    if (k.aktif)
        c.satir(QStringLiteral("POTANMUS.PM_DURUM='A'"));
    // Type 1 keeps fleet prospects only. Type 2 keeps the rest, and COALESCE makes a NULL FILOMUS
    // count as non-fleet.
    if (k.tip == 1)
        c.satir(QStringLiteral("POTANMUS.FILOMUS='E'"));
    else if (k.tip == 2)
        c.satir(QStringLiteral("COALESCE(POTANMUS.FILOMUS,'')<>'E'"));
    // Indexed by sonDurum: combo index 1 maps to "B", 2 to "A" and 3 to "R". Slot 0 is never read
    // because of the check below.
    static const char* const durum[] = {nullptr, "B", "A", "R"};
    if (k.sonDurum > 0)
        c.esit(QStringLiteral("POTANMUS.PM_SONDURUM"), QString::fromLatin1(durum[k.sonDurum]));
    // The combo index is compared as text, and a NULL PM_DURUM counts as "0". For example, "%50"
    // is index 2 and matches PM_DURUM '2'.
    if (k.ihtimal >= 0)
        c.esit(QStringLiteral("COALESCE(POTANMUS.PM_DURUM,'0')"), QString::number(k.ihtimal));
    *binds = c.binds();
    // Keyed by the first character of PM_IRTIBAT, which is taken by the SUBSTR below.
    const HarfMetinleri irtibat{{QStringLiteral("D"), QStringLiteral("Diğer")},
                                {QStringLiteral("E"), QStringLiteral("Fuar/Etkinlik/İnternet")},
                                {QStringLiteral("S"), QStringLiteral("Showroom")},
                                {QStringLiteral("T"), QStringLiteral("Telefon")},
                                {QStringLiteral("W"), QStringLiteral("Web")},
                                {QStringLiteral("Y"), QStringLiteral("Yerinde Ziyaret")}};
    // Any other channel is shown as stored followed by a blank.
    QString irtibatSql = HarfMetniSql(QStringLiteral("SUBSTR(POTANMUS.PM_IRTIBAT,1,1)"), irtibat, QStringLiteral("IRTIBAT"));
    // The replacement only takes effect when HarfMetniSql's text contains this exact ELSE branch.
    // For example, a stored "Xyz" then shows as "Xyz ".
    irtibatSql.replace(QStringLiteral(" ELSE '' END AS IRTIBAT"),
                       QStringLiteral(" ELSE POTANMUS.PM_IRTIBAT || ' ' END AS IRTIBAT"));
    // Outer joins keep prospects whose models or staff code have no matching row. Column order
    // must follow TFormPotMList's captions.
    return QStringLiteral("SELECT POTANMUS.PM_PER, ISCIUSTA.ISCI_ADI, POTANMUS.PM_NO, POTANMUS.PM_TRH, POTANMUS.PM_AD,"
                          " POTANMUS.PM_YETAD, POTANMUS.PM_YETSOY, POTANMUS.PM_ADRES1, POTANMUS.PM_ADRES2,"
                          " POTANMUS.PM_SEMT, POTANMUS.PM_IL, POTANMUS.PM_TEL1, POTANMUS.PM_TEL2, POTANMUS.PM_TEL3,"
                          " POTANMUS.PM_TEL4, POTANMUS.PM_MODEL1, M1.ARC_MODEL_ADI AS MODEL_ADI1, POTANMUS.PM_MODEL2,"
                          " M2.ARC_MODEL_ADI AS MODEL_ADI2, POTANMUS.PM_SONDURUM, POTANMUS.PM_DURUM, POTANMUS.FILOMUS, ") +
           irtibatSql +
           QStringLiteral(", POTANMUS.ACIKLAMA1, POTANMUS.ACIKLAMA2, POTANMUS.ACIKLAMA3, POTANMUS.MEVCUTPARK,"
                          " POTANMUS.ARCDEGPERYOT, POTANMUS.PM_DTARIH, POTANMUS.PM_NOT,"
                          " POTANMUS.PM_AD AS FIRMA_ADI, POTANMUS.PM_ADRES1 AS ADRES_1, POTANMUS.PM_ADRES2 AS ADRES_2,"
                          " POTANMUS.PM_PK AS PK, POTANMUS.PM_SEMT AS SEMT, POTANMUS.PM_IL AS ILI"
                          " FROM POTANMUS LEFT OUTER JOIN MODEL M1 ON (M1.ARC_MODEL_KODU=POTANMUS.PM_MODEL1)"
                          " LEFT OUTER JOIN MODEL M2 ON (M2.ARC_MODEL_KODU=POTANMUS.PM_MODEL2)"
                          " LEFT OUTER JOIN ISCIUSTA ON (ISCIUSTA.ISCI_KOD=POTANMUS.PM_PER)"
                          " WHERE POTANMUS.PM_NO IS NOT NULL") +
           c.sql();
}

// PM_NO closes each ordering so equal keys keep a fixed order; the first entry, by staff code, is
// the fallback.
Siralamalar PotMusSiralamalari()
{
    const QString k = QStringLiteral(", POTANMUS.PM_NO");
    return {{QStringLiteral("Personel Kodu"), QStringLiteral("ORDER BY POTANMUS.PM_PER") + k},
            {QStringLiteral("M.Adı"), QStringLiteral("ORDER BY POTANMUS.PM_AD COLLATE TURKCE") + k},
            {QStringLiteral("İli"), QStringLiteral("ORDER BY POTANMUS.PM_IL") + k}};
}

// Type wins over the active flag: an active fleet query shows only "Filo Müşterileri". Type 0
// without the active flag gives an empty subtitle.
QString PotMusAltBaslik(const PotMusKriter& k)
{
    if (k.tip == 1)
        return QStringLiteral("Filo Müşterileri");
    if (k.tip == 2)
        return QStringLiteral("Filo Olamyan Müşteriler");
    return k.aktif ? QStringLiteral("Aktif Müşteriler") : QString();
}

// Prints the prospect list, as a fleet list when filo is set and as a general list otherwise. The
// same criteria apply to both.
report::Report PotMusRaporu(const Db& db, const PotMusKriter& k, bool filo, const ReportMenuEnv& env,
                            const QString& order)
{
    QVariantMap binds;
    QString sql = PotMusSql(k, &binds);
    // The fleet condition is appended as text after PotMusSql's WHERE clause and before the
    // ordering. Combined with type 2 it contradicts the non-fleet condition, so no row prints.
    if (filo)
        sql += QStringLiteral(" AND (POTANMUS.FILOMUS='E')");
    sql += QLatin1Char(' ') + (order.isEmpty() ? PotMusSiralamalari().first().second : order);
    report::ListReportBuilder b(filo ? QStringLiteral("Potansiyel Filo Müşterisi Bilgileri Listesi")
                                     : QStringLiteral("Potansiyel Müşteri Bilgileri Listesi"));
    FirmaBasligi(env, b);
    if (!PotMusAltBaslik(k).isEmpty())
        b.subtitle(PotMusAltBaslik(k));
    b.source(report::QuerySource(db, sql, binds)).name(QStringLiteral("QRPotMus")).landscape();
    b.text(QStringLiteral("PM_PER"), QStringLiteral("Personel Kodu"), 22)
        .text(QStringLiteral("PM_AD"), QStringLiteral("Ptn.Müşteri Adı"), 55);
    // The fleet print replaces address, phone and model with the purchase criteria, current fleet
    // and replacement period.
    if (filo) {
        b.computed(QStringLiteral("KRITER"), QStringLiteral("Araç SatınAlma Kriterleri"), 100,
                   [](const report::RenderContext& c) {
                       // The three description fields are joined with single spaces, even when
                       // some of them are blank.
                       return QVariant(c.str(QStringLiteral("ACIKLAMA1")) + QLatin1Char(' ') + c.str(QStringLiteral("ACIKLAMA2")) +
                                       QLatin1Char(' ') + c.str(QStringLiteral("ACIKLAMA3")));
                   })
            .text(QStringLiteral("MEVCUTPARK"), QStringLiteral("Mevcut Park"), 40)
            .text(QStringLiteral("ARCDEGPERYOT"), QStringLiteral("Araç Değ.Periyodu"), 30);
    } else {
        b.computed(QStringLiteral("ADRES"), QStringLiteral("Adresi"), 110,
                   [](const report::RenderContext& c) { return QVariant(MusAdres(c, "PM_ADRES1", "PM_ADRES2", "PM_SEMT", "PM_IL")); })
            .text(QStringLiteral("PM_TEL1"), QStringLiteral("Tel."), 30)
            .text(QStringLiteral("PM_MODEL1"), QStringLiteral("İlgilendiği Model"), 30);
    }
    return b.build();
}

TFormPotMSor::TFormPotMSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Potansiyel Müşteri Bilgi Listeleri Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormPotMSor"));
    auto* form = new QFormLayout(body());
    EditPer = PersonelAlani(this, form, env);
    EditAd = new QLineEdit(this);
    EditAd->setObjectName(QStringLiteral("EditAd"));
    form->addRow(QStringLiteral("Müşteri Adı"), EditAd);
    EditIl = new QLineEdit(this);
    EditIl->setObjectName(QStringLiteral("EditIl"));
    form->addRow(QStringLiteral("İli"), EditIl);
    // One lookup query feeds both model boxes, so they offer the same codes.
    const QString tipler = QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI FROM MODEL ORDER BY ARC_MODEL_KODU");
    leMODEL1 = KodKutusuSatiri(this, form, env, QStringLiteral("İlgilendiği Model 1"), QStringLiteral("leMODEL1"), tipler);
    leMODEL2 = KodKutusuSatiri(this, form, env, QStringLiteral("İlgilendiği Model 2"), QStringLiteral("leMODEL2"), tipler);
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    form->addRow(QStringLiteral("Kayıt Tarih Baş."), DateEdit1);
    DateEdit2 = report::MakeDateEdit(this, QStringLiteral("DateEdit2"));
    form->addRow(QStringLiteral("Kayıt Tarih Bitiş"), DateEdit2);
    DateEdit3 = report::MakeDateEdit(this, QStringLiteral("DateEdit3"));
    form->addRow(QStringLiteral("Doğum Tarihi"), DateEdit3);
    CheckAktif = new QCheckBox(QStringLiteral("Aktif Müşteri"), this);
    CheckAktif->setObjectName(QStringLiteral("CheckAktif"));
    form->addRow(CheckAktif);
    CmbTip = new QComboBox(this);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    CmbTip->addItems({QStringLiteral("Tümü"), QStringLiteral("Filo Müşterisi"), QStringLiteral("Filo Olmayanlar")});
    form->addRow(QStringLiteral("Tip"), CmbTip);
    CmbSonDurum = new QComboBox(this);
    CmbSonDurum->setObjectName(QStringLiteral("CmbSonDurum"));
    CmbSonDurum->addItems({QStringLiteral("Tümü"), QStringLiteral("Beklemede"), QStringLiteral("Araç Satıldı"),
                           QStringLiteral("Rakip Firmadan Aldı")});
    form->addRow(QStringLiteral("Son Durum"), CmbSonDurum);
    CmbIhtimal = new QComboBox(this);
    CmbIhtimal->setObjectName(QStringLiteral("CmbIhtimal"));
    CmbIhtimal->addItems({QStringLiteral("%0"), QStringLiteral("%25"), QStringLiteral("%50"), QStringLiteral("%75"),
                          QStringLiteral("%100")});
    // With nothing selected the index is -1, which PotMusKriterOku turns into no probability
    // filter.
    CmbIhtimal->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Satınalma İhtimali"), CmbIhtimal);
}

// Slot layout matches PotMusKriterOku: SecStr is staff, A name, B province, X/Y models, str1 to
// str3 dates, sec1 active, sec2 type, SorguSecLInt1 last status, SorguSecLInt probability.
bool TFormPotMSor::readControls(TSorgu& s)
{
    s.SorguSecStr = EditPer->text().trimmed();
    s.SorguStrA = EditAd->text().trimmed();
    s.SorguStrB = EditIl->text().trimmed();
    s.SorguStrX = KutuKodu(leMODEL1);
    s.SorguStrY = KutuKodu(leMODEL2);
    s.str1 = TarihMetni(DateEdit1);
    s.str2 = TarihMetni(DateEdit2);
    s.str3 = TarihMetni(DateEdit3);
    s.sec1 = CheckAktif->isChecked() ? 1 : 0;
    s.sec2 = CmbTip->currentIndex();
    s.SorguSecLInt1 = CmbSonDurum->currentIndex();
    s.SorguSecLInt = CmbIhtimal->currentIndex();
    return DenetleTamam<PotMusKriter>(s, &PotMusKriterOku);
}

// env.ctx must be set here, as in the customer list, since the base constructor reads its
// database.
TFormPotMList::TFormPotMList(const ReportMenuEnv& env, const PotMusKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Potansiyel Müşteri Bilgileri Listesi"), parent), m_env(env),
      m_k(k)
{
    setObjectName(QStringLiteral("FormPotMList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{PotMusSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, PotMusSiralamalari(), 0);
    SetSayiAlanlari(*model(), {QStringLiteral("PM_NO")});
    useSortBox();
    showSortHeading(QStringLiteral("Personel Kodu Sıralı Liste"));
    setCaptions({QStringLiteral("Personel Kodu"), QStringLiteral("Personel Adı"), QStringLiteral("No"),
                 QStringLiteral("Kayıt Tarihi"), QStringLiteral("Müşteri Adı"), QStringLiteral("Yetkili Adı"),
                 QStringLiteral("Yetkili Soyadı"), QStringLiteral("Adres 1"), QStringLiteral("Adres 2"),
                 QStringLiteral("Semt"), QStringLiteral("İl"), QStringLiteral("Tel 1"), QStringLiteral("Tel 2"),
                 QStringLiteral("Tel 3"), QStringLiteral("Tel 4"), QStringLiteral("Model 1"), QStringLiteral("Model 1 Adı"),
                 QStringLiteral("Model 2"), QStringLiteral("Model 2 Adı"), QStringLiteral("Son Durum"),
                 QStringLiteral("Durum"), QStringLiteral("Filo"), QStringLiteral("İrtibat"),
                 QStringLiteral("Açıklama 1"), QStringLiteral("Açıklama 2"), QStringLiteral("Açıklama 3"),
                 QStringLiteral("Mevcut Park"), QStringLiteral("Araç Değ. Periyodu"), QStringLiteral("Doğum Tarihi"),
                 QStringLiteral("Not")});
    hideFields(etiketAlanlari());
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Kayıt Sayısı : %1").arg(t.count); });
    // The list's own print is always the general layout; the fleet layout has its own button.
    reportBuilder = [this] { return PotMusRaporu(m_env.ctx->Database1, m_k, false, m_env, orderLine()); };
    BtnExcel->setText(QStringLiteral(" Excel"));
    BtnFilo = KomutDugmesi(this, "BtnFilo", QStringLiteral("Filo Müşterisi Bilgileri Dökümü"));
    BtnEtiket = KomutDugmesi(this, "BtnEtiket", QStringLiteral("Adres Etiketi"));
    BtnSms = KomutDugmesi(this, "BtnSms", QStringLiteral("SMS Gönder"));
    commandRow()->insertWidget(0, BtnFilo);
    commandRow()->insertWidget(1, BtnEtiket);
    commandRow()->insertWidget(2, BtnSms);
    connect(BtnFilo, &QPushButton::clicked, this, Guarded([this] { BtnFiloClick(); }));
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded([this] { BtnEtiketClick(); }));
    connect(BtnSms, &QPushButton::clicked, this, Guarded([this] { BtnSmsClick(); }));
}

// Uses the same criteria and the grid's current order, and sends the fleet print to the output
// chosen in CmbCikti. The result of RaporCikti is returned.
QString TFormPotMList::BtnFiloClick()
{
    report::Report r = PotMusRaporu(m_env.ctx->Database1, m_k, true, m_env, orderLine());
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

void TFormPotMList::BtnEtiketClick()
{
    // The labels come out in the list's order.
    QVariantMap binds;
    // An empty order line falls back to the staff-code ordering.
    const QString sira = orderLine().isEmpty() ? PotMusSiralamalari().first().second : orderLine();
    const QString sql = PotMusSql(m_k, &binds) + QLatin1Char(' ') + sira;
    EtiketDokum(m_env, sql, binds, this);
}

void TFormPotMList::BtnSmsClick()
{
    QVariantMap binds;
    const QString sql = PotMusSql(m_k, &binds) + QLatin1Char(' ') + PotMusSiralamalari().first().second;
    // Ordered by staff code regardless of the grid. The phone columns are passed as TEL2, TEL1,
    // TEL3, TEL4, unlike the customer list, which starts with TEL1.
    SmsListesi(m_env, sql, binds, QStringLiteral("PM_AD"),
               {QStringLiteral("PM_TEL2"), QStringLiteral("PM_TEL1"), QStringLiteral("PM_TEL3"), QStringLiteral("PM_TEL4")},
               this);
}

void PotMusteriSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormPotMSor(env, r, env.menu); });
}

std::unique_ptr<TFormPotMList> PotMusteriListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormPotMList, PotMusKriter>(env, sorgu, &PotMusKriterOku);
}

void PotMusteriListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // The prospect list opens even when it is empty.
    if (auto f = PotMusteriListesi(env, sorgu)) {
        // This bypasses RunList, so no no-records message is checked before the form is shown.
        f->open();
        f->exec();
    }
}

// ---------------------------------------------------------------------------

bool YeniMusKriterOku(const TSorgu& s, YeniMusKriter* k, QString* hata)
{
    *k = YeniMusKriter();
    // No accepted() check here: the fields are always read, and an unset day count stays as sec1
    // holds it.
    k->gun = s.sec1;
    k->model = s.str1;
    // Both years use the same label, so a bad value in either one gives the same error wording.
    return TamSayiOku(s.str2, QStringLiteral("Model Yılı"), &k->yilBas, hata) &&
           TamSayiOku(s.str3, QStringLiteral("Model Yılı"), &k->yilSon, hata) && TarihOku(s.str4, &k->trafik, hata);
}

// Lists vehicles with recent work orders and the account of their latest qualifying order. The
// date bugun is passed in, so callers decide whose today is used.
QString YeniMusSql(const YeniMusKriter& k, const QDate& bugun, QVariantMap* binds)
{
    // The work orders that count: within the days, the registration limit,
    // the model; a vehicle is new when none of its work orders entered
    // before the first of those days.
    Kosullar ie(QStringLiteral("YI"));
    // The traffic date sets only an upper bound on the work order's delivery date; the lower end
    // is left open.
    if (k.trafik.isValid())
        ie.gunler(QStringLiteral("I.TESLIM_TRH"), {}, k.trafik);
    // Matches every vehicle type whose model group equals the chosen model.
    if (k.model.size())
        ie.satir(QStringLiteral("I.ARAC_TIP IN (SELECT MODEL.ARC_MODEL_KODU FROM MODEL WHERE MODEL.MODEL=:YIMODEL)"),
                 {{QStringLiteral("YIMODEL"), k.model}});
    // Model-year bounds apply to the vehicle itself, in the outer WHERE, and each bound is
    // independent.
    Kosullar arac(QStringLiteral("YA"));
    if (k.yilBas >= 0)
        arac.satir(QStringLiteral("ARAC.ARC_MODEL_TRH>=:YAYIL1"), {{QStringLiteral("YAYIL1"), k.yilBas}});
    if (k.yilSon >= 0)
        arac.satir(QStringLiteral("ARAC.ARC_MODEL_TRH<=:YAYIL2"), {{QStringLiteral("YAYIL2"), k.yilSon}});
    // Bind maps from both condition sets, with different prefixes, are merged before GUN is added.
    QVariantMap b = ie.binds(arac.binds());
    QString gunKosulu;
    // GUN is midnight of today minus gun days. For example, with today the 10th and gun 7, GUN is
    // the 3rd at 00:00. Any vehicle with a work order entering before that is excluded, and the
    // latest entry must fall on or after it.
    if (k.gun > 0) {
        b.insert(QStringLiteral("GUN"), bugun.addDays(-k.gun).startOfDay());
        gunKosulu = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ISEMRI E WHERE E.SASI_NO=ARAC.SASE_NO"
                                   " AND E.ARAC_GIRIS_TRH<:GUN)");
    }
    *binds = b;
    // The latest qualifying entry time per vehicle. When no work order qualifies, the subquery is
    // NULL, the equality join fails, and the vehicle drops out.
    const QString son = QStringLiteral("(SELECT MAX(I.ARAC_GIRIS_TRH) FROM ISEMRI I WHERE I.SASI_NO=ARAC.SASE_NO") +
                        ie.sql() + (k.gun > 0 ? QStringLiteral(" AND I.ARAC_GIRIS_TRH>=:GUN") : QString()) +
                        QLatin1Char(')');
    // The inner join keeps only the work order at that latest entry time. Two orders sharing that
    // timestamp both stay, since DISTINCT cannot merge different IS_EMRI_NO values. Column order
    // matches the captions, including TEL3 before TEL2.
    return QStringLiteral("SELECT DISTINCT ISEMRI.SASI_NO, ISEMRI.PLAKA_NO, ISEMRI.ARAC_GIRIS_TRH AS SON_GELIS,"
                          " MODEL.MODEL, MODEL.ARC_MODEL_ADI, ISEMRI.ARAC_MODEL, ISEMRI.KM, CARI.FIRMA_ADI COLLATE TURKCE AS FIRMA_ADI,"
                          " CARI.ADRES_1, CARI.ADRES_2, CARI.SEMT, CARI.ILI, CARI.TEL1, CARI.TEL3, CARI.TEL2, CARI.TEL4,"
                          " CARI.PK, ISEMRI.IS_EMRI_NO"
                          " FROM ARAC INNER JOIN ISEMRI ON (ISEMRI.SASI_NO=ARAC.SASE_NO AND ISEMRI.ARAC_GIRIS_TRH=") +
           son +
           QStringLiteral(") LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=ISEMRI.ARAC_TIP)"
                          " LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ISEMRI.CARI_KOD)"
                          " WHERE ARAC.SASE_NO IS NOT NULL") +
           gunKosulu + arac.sql();
}

// The list button is hidden, so this dialog offers only Tamam and Vazgeç.
TFormYeniMusteri::TFormYeniMusteri(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Yeni Müşteri Raporu"), parent)
{
    setObjectName(QStringLiteral("FormYeniMusteri"));
    OKBtn->setText(QStringLiteral("Tamam"));
    CancelBtn->setText(QStringLiteral(" Vazgeç"));
    LISTEBtn->hide();
    auto* form = new QFormLayout(body());
    RGGun = new QButtonGroup(this);
    auto* gunler = new QHBoxLayout;
    // Each radio's id is its day count, and the one for 7 days starts checked.
    for (int g : YeniMusGunleri) {
        auto* r = new QRadioButton(QString::number(g), this);
        r->setObjectName(QStringLiteral("RGGun%1").arg(g));
        RGGun->addButton(r, g);
        gunler->addWidget(r);
        r->setChecked(g == 7);
    }
    form->addRow(QStringLiteral("Son ... Gün İçinde Servise Gelmiş"), gunler);
    leMODEL = AnaModelKutusu(this, form, env);
    auto* yil = new QHBoxLayout;
    EditYil1 = new QLineEdit(this);
    EditYil1->setObjectName(QStringLiteral("EditYil1"));
    EditYil2 = new QLineEdit(this);
    EditYil2->setObjectName(QStringLiteral("EditYil2"));
    yil->addWidget(EditYil1);
    yil->addWidget(EditYil2);
    form->addRow(QStringLiteral("Model Yılı"), yil);
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    // The default traffic date is seven days back from the server's today, or from the local date
    // when there is no session.
    const QDate bugun = env.ctx ? ServerToday(env.ctx->Database1) : QDate::currentDate();
    DateEdit1->setText(bugun.addDays(-7).toString(kMusGun));
    form->addRow(QStringLiteral("Trafiğe Çıkış Trh. <="), DateEdit1);
}

bool TFormYeniMusteri::readControls(TSorgu& s)
{
    // checkedId is -1 with no choice, so 7 days is used instead.
    s.sec1 = RGGun->checkedId() > 0 ? RGGun->checkedId() : 7;
    s.str1 = KutuKodu(leMODEL);
    s.str2 = EditYil1->text().trimmed();
    s.str3 = EditYil2->text().trimmed();
    s.str4 = TarihMetni(DateEdit1);
    return DenetleTamam<YeniMusKriter>(s, &YeniMusKriterOku);
}

TFormYeniMustList::TFormYeniMustList(const ReportMenuEnv& env, const YeniMusKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Yeni Müşteri Raporu"), parent)
{
    setObjectName(QStringLiteral("FormYeniMustList"));
    const Db& db = env.ctx->Database1;
    QVariantMap binds;
    // The server's date is used for today, so the day window does not depend on the workstation's
    // clock.
    report::ListQuery q(QStringList{YeniMusSql(k, ServerToday(db), &binds)});
    q.conditions({}, binds);
    // The only ordering is account name then chassis, the same one the template sample uses.
    setQuery(q, {{QStringLiteral("Cari Adı"), QStringLiteral("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE, ISEMRI.SASI_NO")}}, 0);
    SetSayiAlanlari(*model(), {QStringLiteral("KM")});
    setCaptions({QStringLiteral("Şasi No"), QStringLiteral("Plaka"), QStringLiteral("Son Geliş"), QStringLiteral("Model"),
                 QStringLiteral("Model Adı"), QStringLiteral("Model Yılı"), QStringLiteral("Km"), QStringLiteral("Cari Adı"),
                 QStringLiteral("Adres 1"), QStringLiteral("Adres 2"), QStringLiteral("Semt"), QStringLiteral("İl"),
                 QStringLiteral("Tel 1"), QStringLiteral("Tel 3"), QStringLiteral("Tel 2"), QStringLiteral("Tel 4"),
                 QStringLiteral("Posta Kodu"), QStringLiteral("İş Emri No")});
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Kayıt Sayısı : %1").arg(t.count); });
    // Opens the designer for the stored new-customer template against this database.
    BtnAyarla = new QPushButton(QStringLiteral(" Ayarla"), this);
    BtnAyarla->setObjectName(QStringLiteral("BtnAyarla"));
    commandRow()->addWidget(BtnAyarla);
    connect(BtnAyarla, &QPushButton::clicked, this,
            Guarded([this, db] { report::RaporTasarla(db, SablonYeniMusteri, this); }));
    // Prints whatever rows the grid model holds, in its current sort, under the stored design when
    // one loads. Otherwise it uses YeniMusteriDokumu bound to the same model.
    reportBuilder = [this, db] {
        // The print of the rows the list shows, in the stored design when there is one.
        report::Pipeline satirlar;
        satirlar.name = QStringLiteral("YeniMusteri");
        // Field names come from each column's FieldNameRole, uppercased, so template fields match
        // the SQL aliases.
        for (int c = 0; c < model()->columnCount(); ++c)
            satirlar.fields << model()->headerData(c, Qt::Horizontal, FieldNameRole).toString().toUpper();
        const QAbstractItemModel* m = model();
        satirlar.rows = [m](const report::Record*) { return report::ModelSource(m); };
        QString neden;
        report::Report r = report::LoadReportTemplate(db, SablonYeniMusteri, {{satirlar}},
                                                      [m] {
                                                          report::Report b = YeniMusteriDokumu();
                                                          b.source = report::ModelSource(m);
                                                          return b;
                                                      },
                                                      &neden);
        // A load problem is reported as a warning, but the returned report is still printed.
        if (!neden.isEmpty())
            ShowWarning(neden);
        return r;
    };
}

// The built-in design. Its fields are aliases from YeniMusSql, and it is named after the template
// so stored and built-in designs share one name.
report::Report YeniMusteriDokumu()
{
    report::ListReportBuilder b(QStringLiteral("Yeni Müşteri"));
    b.landscape().name(QStringLiteral("QRYeniMusteri"));
    b.text(QStringLiteral("SASI_NO"), QStringLiteral("Şasi No"), 30)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 20)
        .date(QStringLiteral("SON_GELIS"), QStringLiteral("Son Geliş"), 20)
        .text(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("Model Adı"), 35)
        .text(QStringLiteral("ARAC_MODEL"), QStringLiteral("Model Yılı"), 14)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 55)
        .text(QStringLiteral("TEL1"), QStringLiteral("Tel 1"), 25)
        .text(QStringLiteral("TEL3"), QStringLiteral("Tel 3"), 25);
    report::Report r = b.build();
    r.name = SablonYeniMusteri;
    return r;
}

void RegisterYeniMusteriSablonu()
{
    report::TemplateHolder h;
    h.name = SablonYeniMusteri;
    h.tip = QStringLiteral("F");
    h.title = QStringLiteral("Yeni Müşteri Raporu Dizayn");
    // The designer falls back to this built-in design.
    h.builtIn = &YeniMusteriDokumu;
    // The designer's sample: the new customers of the last 30 days.
    h.data = [](const Db& db, const QString&) {
        // Only the day window is set. Other criteria keep their defaults, and the same ordering as
        // the list form is used.
        YeniMusKriter k;
        k.gun = 30;
        QVariantMap b;
        const QString sql = YeniMusSql(k, ServerToday(db), &b) + QStringLiteral(" ORDER BY CARI.FIRMA_ADI COLLATE TURKCE, ISEMRI.SASI_NO");
        // The pipeline is named "YeniMusteri", as in the list's reportBuilder, so a design made on
        // this sample reads the grid rows too.
        return report::PipelineSet{{report::QueryPipeline(db, QStringLiteral("YeniMusteri"), sql, b)}};
    };
    report::RegisterTemplateHolder(h);
}

void YeniMusteriSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormYeniMusteri(env, r, env.menu); });
}

std::unique_ptr<TFormYeniMustList> YeniMusteriListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormYeniMustList, YeniMusKriter>(env, sorgu, &YeniMusKriterOku);
}

void YeniMusteriListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null form opens nothing. Otherwise RunList is given the no-records text.
    if (auto f = YeniMusteriListesi(env, sorgu))
        report::RunList(*f, QStringLiteral("Verilen Sınırlara Dahil Kayıt Yok"));
}

// ---------------------------------------------------------------------------

bool SrArcKriterOku(const TSorgu& s, SrArcKriter* k, QString* hata)
{
    *k = SrArcKriter();
    // When the sorgu is not accepted, hepsi is set and every filter keeps its default.
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    k->model = s.SorguStrP;
    k->cari1 = s.SorguSecStr;
    // The second account code is read from str3, the slot TFormAracCarisiSor::readControls writes
    // it to.
    k->cari2 = s.str3;
    // Model year comes first, then the insurance start range, then the insurance end range; the
    // first failure stops the rest.
    return TamSayiOku(s.SorguStrQ, QStringLiteral("Model Yılı"), &k->modelYil, hata) &&
           TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->sgBas1, &k->sgBas2, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->sgBit1, &k->sgBit2, hata);
}

QString SrArcSql(const SrArcKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SR"));
    // The account code is limited to the range between the two codes.
    c.aralik(QStringLiteral("Isemri.CARI_KOD"), k.cari1, k.cari2);
    c.gunler(QStringLiteral("Arac.SGBASTRH"), k.sgBas1, k.sgBas2);
    c.gunler(QStringLiteral("Arac.SGBITRH"), k.sgBit1, k.sgBit2);
    c.esit(QStringLiteral("MODEL.MODEL"), k.model);
    if (k.modelYil >= 0)
        c.esit(QStringLiteral("Arac.ARC_MODEL_TRH"), k.modelYil);
    *binds = c.binds();
    // Inner joins drop vehicles lacking a work order, a model or an account. DISTINCT folds
    // repeated work orders of the same vehicle and account into one row, but a vehicle serviced
    // under two accounts gives two rows. Column order matches the 20 captions.
    return QStringLiteral("SELECT DISTINCT Arac.SASE_NO, Arac.ARC_RENK_KODU, Arac.PLAKA, Isemri.CARI_KOD,"
                          " Cari.FIRMA_ADI COLLATE TURKCE AS FIRMA_ADI,"
                          " Cari.YETKILI_ADI, Cari.YETKILI_SOYAD, Cari.ADRES_1, Cari.ADRES_2, Cari.TEL1, Cari.SEMT, Cari.PK,"
                          " Cari.ILI, Arac.ARC_MODEL_KODU, MODEL.MODEL, MODEL.MARKA, Arac.ARC_MODEL_TRH,"
                          " MODEL.ARC_MODEL_ADI, Arac.SGBASTRH, Arac.SGBITRH"
                          " FROM ARAC Arac INNER JOIN ISEMRI Isemri ON (Arac.SASE_NO=Isemri.SASI_NO)"
                          " INNER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=Arac.ARC_MODEL_KODU)"
                          " INNER JOIN CARI Cari ON (Cari.CARI_KOD=Isemri.CARI_KOD)"
                          " WHERE Arac.SASE_NO IS NOT NULL") +
           c.sql();
}

// Chassis and account code close every ordering; the first entry, by account name, is the
// fallback.
Siralamalar SrArcSiralamalari()
{
    const QString k = QStringLiteral(", Arac.SASE_NO, Isemri.CARI_KOD");
    return {{QStringLiteral("Cari Adı"), QStringLiteral("ORDER BY Cari.FIRMA_ADI COLLATE TURKCE") + k},
            {QStringLiteral("Plaka"), QStringLiteral("ORDER BY Arac.PLAKA") + k},
            {QStringLiteral("Sgrt.BaşTrh"), QStringLiteral("ORDER BY Arac.SGBASTRH") + k},
            {QStringLiteral("Sgrt.Bit.Trh"), QStringLiteral("ORDER BY Arac.SGBITRH") + k},
            {QStringLiteral("Cari Kodu"), QStringLiteral("ORDER BY Isemri.CARI_KOD") + k}};
}

report::Report SrArcRaporu(const Db& db, const SrArcKriter& k, const ReportMenuEnv& env, const QString& order)
{
    QVariantMap binds;
    // An empty order falls back to ordering by account name.
    const QString sql =
        SrArcSql(k, &binds) + QLatin1Char(' ') + (order.isEmpty() ? SrArcSiralamalari().first().second : order);
    report::ListReportBuilder b(QStringLiteral("Servise Kayıtlı Araç Cari Raporu"));
    FirmaBasligi(env, b);
    // The range printed is of insurance end dates, and says so.
    b.subtitle(QStringLiteral("Sigorta Bit. Trh. : ") + k.sgBit1.toString(kMusGun) + QStringLiteral(" - ") +
               k.sgBit2.toString(kMusGun));
    // SIRA is computed by SiraNo as a right-aligned running number column.
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRAracCari"))
        .computed(QStringLiteral("SIRA"), QStringLiteral("No"), 10, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("Tip Adı"), 35)
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 60)
        .date(QStringLiteral("SGBASTRH"), QStringLiteral("Sg.Baş Trh"), 20)
        .date(QStringLiteral("SGBITRH"), QStringLiteral("Sg.Bit.Trh"), 20);
    report::Report r = b.build();
    // The footer height is raised to at least 6 so the 4.5-high date line fits; a taller footer is
    // kept as it is.
    r.pageFooter.height = std::max(r.pageFooter.height, 6.0);
    r.pageFooter.add(report::Expr(0, 0, 80, 4.5, [](const report::RenderContext& c) {
        // The print date comes from the render context's print time, not from the query.
        return QVariant(QStringLiteral("Döküm Trh.: ") + c.printTime().toString(kMusGun));
    }));
    return r;
}

TFormAracCarisiSor::TFormAracCarisiSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Servise Kayıtlı Araç Cari Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormAracCarisiSor"));
    OKBtn->setText(QStringLiteral("Tamam"));
    LISTEBtn->setText(QStringLiteral("  &Tümü"));
    CancelBtn->setText(QStringLiteral(" Vazgeç"));
    auto* form = new QFormLayout(body());
    leMODEL = AnaModelKutusu(this, form, env);
    EditYil = new QLineEdit(this);
    EditYil->setObjectName(QStringLiteral("EditYil"));
    form->addRow(QStringLiteral("Model Yılı"), EditYil);
    // The account range builds the two EditCari fields that readControls reads into SorguSecStr
    // and str3.
    CariAraligi(this, form, env, QStringLiteral("EditCari"), &EditCari1, &EditCari2);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Sigorta Baş. Trh."));
    TarihAraligi(this, form, &DateEdit3, &DateEdit4, "DateEdit3", "DateEdit4", QStringLiteral("Sigorta Bit. Trh."));
}

// Slot layout matches SrArcKriterOku: P model, Q year, SecStr and str3 account range, A/B
// insurance start, X/Y insurance end.
bool TFormAracCarisiSor::readControls(TSorgu& s)
{
    s.SorguStrP = KutuKodu(leMODEL);
    s.SorguStrQ = EditYil->text().trimmed();
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str3 = EditCari2->text().trimmed();
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.SorguStrX = TarihMetni(DateEdit3);
    s.SorguStrY = TarihMetni(DateEdit4);
    return DenetleTamam<SrArcKriter>(s, &SrArcKriterOku);
}

TFormAracCariLis::TFormAracCariLis(const ReportMenuEnv& env, const SrArcKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Servise Kayıtlı Araç Cari Raporu"), parent),
      m_vt(env.ctx->Database1)
{
    setObjectName(QStringLiteral("FormAracCariLis"));
    QVariantMap binds;
    report::ListQuery q(QStringList{SrArcSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, SrArcSiralamalari(), 0);
    useSortBox();
    setCaptions({QStringLiteral("Şasi No"), QStringLiteral("Renk"), QStringLiteral("Plaka"), QStringLiteral("Cari Kodu"),
                 QStringLiteral("Cari Adı"), QStringLiteral("Yetkili Adı"), QStringLiteral("Yetkili Soyadı"),
                 QStringLiteral("Adres 1"), QStringLiteral("Adres 2"), QStringLiteral("Tel 1"), QStringLiteral("Semt"),
                 QStringLiteral("Posta Kodu"), QStringLiteral("İl"), QStringLiteral("Tip Kodu"), QStringLiteral("Model"),
                 QStringLiteral("Marka"), QStringLiteral("Model Yılı"), QStringLiteral("Tip Adı"),
                 QStringLiteral("Sigorta Baş."), QStringLiteral("Sigorta Bit.")});
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Kayıt Sayısı : %1").arg(t.count); });
    const ReportMenuEnv e = env;
    // The builder captures copies of env and the criteria and reads orderLine when run, so prints
    // follow the grid's current sort.
    reportBuilder = [this, e, k] { return SrArcRaporu(e.ctx->Database1, k, e, orderLine()); };
    BtnListe->setText(QStringLiteral(" Liste Dökümü"));
    BtnExcel->setText(QStringLiteral("  Excel"));
    // "  Excel" writes the list's query, not the grid.
    disconnect(BtnExcel, &QPushButton::clicked, this, nullptr);
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormAracCariLis::BtnExcelClick));
}

// Re-runs the list's query text with its binds in a fresh model and fetches every row before
// exporting. The export therefore holds all matching records, whatever the grid has loaded.
QString TFormAracCariLis::BtnExcelClick()
{
    BoundQueryModel m;
    m.setStatement(m_vt, query().text(), query().binds());
    m.open();
    m.fetchAll();
    return SorguExceleAktar(m);
}

void SrArcSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim is a function-local static, kept across calls and shared by every call of this
    // function.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracCarisiSor(env, r, env.menu); });
}

std::unique_ptr<TFormAracCariLis> SrArcListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormAracCariLis, SrArcKriter>(env, sorgu, &SrArcKriterOku);
}

void SrArcListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null form opens nothing. Otherwise RunList is given the no-records text.
    if (auto f = SrArcListesi(env, sorgu))
        report::RunList(*f, QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok"));
}

} // namespace tornaly::reports
