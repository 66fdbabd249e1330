/*
 * Shows, recomputes, charts and exports a month's stored service and parts figures. Constant
 * tables of RakamSatiri describe every figure line; rakamKutusu turns one table into a group box
 * of read-only boxes registered in m_alanlar by field name, with chart and detail buttons that
 * call back into the form. BtnGosterClick reads the stored month for d_yil and d_ay and fills
 * every registered box, and BtnHesaplaClick recomputes that month and then refreshes. A stacked
 * widget holds the figures page at index 0 and the chart page after it, and the year and month
 * boxes drive d_yil and d_ay through DonemDegisti.
 */
#include "reports/stock/SrAylikRapor2.h"
#include "reports/stock/srAylikRapList.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "criteria/SorguExport.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportChart.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlField>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
namespace srap2form {

// Turns a UTF-8 literal into a QString so the Turkish labels keep their letters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// One line of figures: its label, its column(s), the chart it draws and the
// detail it opens.
enum class Detay { Yok, Iscilik, Parca };
// One figure line; alan is both the box's object name and its key in the stored figures, so
// BtnGosterClick fills it only when the month holds a value under that name.
struct RakamSatiri {
    const char* etiket;
    const char* alan;
    const char* ikinci = nullptr; // a second figure on the same line
    // Passed unchanged to AylikGrafik, so it may be a plain column or an expression aliased TPLM.
    const char* grafik = nullptr; // the chart's field; null: none
    Detay detay = Detay::Yok;
    DetayKaynagi kaynak = DetayKaynagi::IsEmri;
};

// The last line pairs two counts on one row and has no chart button.
const RakamSatiri kIsEmirleri[] = {
    {"P.B./Arıza İ.E.Sayısı", "IE_TIP_1", nullptr, "IE_TIP_1"},
    {"Hasar İ.E Sayısı", "IE_TIP_2", nullptr, "IE_TIP_2"},
    {"Garanti İ.E Sayısı", "IE_TIP_3", nullptr, "IE_TIP_3"},
    {"Diğer İ.E Sayısı", "IE_TIP_4", nullptr, "IE_TIP_4"},
    {"Toplam İşemri Sayısı", "IE_TPL", nullptr, "IE_TPL"},
    {"Açık/Kapalı İE. Say", "IE_TIP_8", "IE_KAPA"}};
// Each line with a detail source opens the labour detail for that source; the total line has
// neither source nor button.
const RakamSatiri kIscilik[] = {
    {"İşemri İşçilik", "IG_MEK_ATL", nullptr, "IG_MEK_ATL", Detay::Iscilik, DetayKaynagi::IsEmri},
    {"Ekspertiz İşçilik", "IG_KB_ATL", nullptr, "IG_KB_ATL", Detay::Iscilik, DetayKaynagi::Ekspertiz},
    {"Garanti İşçilik", "IG_GAR", nullptr, "IG_GAR", Detay::Iscilik, DetayKaynagi::Garanti},
    {"Banko İşçilik Geliri", "YD_F2", nullptr, "YD_F2", Detay::Iscilik, DetayKaynagi::Banko},
    {"Toplam İşçilik Cirosu", "IG_TPL", nullptr, "IG_TPL"}};
const RakamSatiri kIscilikTurleri[] = {{"Mekanik ", "GENEL_01", nullptr, "GENEL_01"},
                                      {"Kaporta", "GENEL_02", nullptr, "GENEL_02"},
                                      {"Boya", "GENEL_03", nullptr, "GENEL_03"},
                                      {"Diğer", "GENEL_04", nullptr, "GENEL_04"}};
// Lines such as PG_DigerParca and SG_TPL show a stored field but chart an expression built from
// other fields.
const RakamSatiri kParca[] = {
    {"İşemri Y.Parça", "PG_MEK_ATL", nullptr, "PG_MEK_ATL", Detay::Parca, DetayKaynagi::IsEmri},
    {"Ekspertiz Y.Parça", "PG_KB_ATL", nullptr, "PG_KB_ATL", Detay::Parca, DetayKaynagi::Ekspertiz},
    {"Garanti Y.Parça", "PG_GAR", nullptr, "PG_GAR", Detay::Parca, DetayKaynagi::Garanti},
    {"Banko Y.Parça", "PG_DIGER", nullptr, "PG_DIGER", Detay::Parca, DetayKaynagi::Banko},
    {"Toplam Parça Cirosu", "PG_TPL", nullptr, "PG_TPL"},
    {"Yağ Cirosu", "PG_YAG", nullptr, "PG_YAG"},
    {"Sarf Malzeme Cirosu", "PG_SARF", nullptr, "PG_SARF"},
    {"Diğer Parça Ciroları", "PG_DigerParca", nullptr, "PG_TPL-PG_YAG-PG_SARF AS TPLM"},
    {"Servis Prim Fatruraları", "PRIM_FAT", nullptr, "PRIM_FAT"},
    {"Toplam Servis Cirosu", "SG_TPL", nullptr, "IG_TPL+PG_TPL AS TPLM"}};
// Each line's second field fills the "Kalem" column the alimlar box adds.
const RakamSatiri kAlimlar[] = {
    {"Yet.Ted.Parça Alış (Acil)", "PA_ACIL", "YD_I1", "PA_ACIL"},
    {"Yet.Ted.Parça Alış (Stok)", "PA_STOK", "YD_I2", "PA_STOK"},
    {"Yet.Ted.Parça Top.Alış", "PA_TedTop", "PA_TedTopKalem", "PA_ACIL+PA_STOK AS TPLM"},
    {"Yet.Ted.Dışı Top.Par.Alış", "PA_DIGER", "PA_DigerKalem", "PA_DIGER"},
    {"Yet.Ted. Dışı Yağ Alış", "PA_YAG", nullptr, "PA_YAG"},
    {"Yet.Ted. Dışı Sarf Alış", "PA_SARF", nullptr, "PA_SARF"},
    {"Yet.Ted. Dışı Diğer Alışlar", "PA_TedDisiDiger", nullptr, "PA_DIGER-PA_YAG-PA_SARF AS TPLM"},
    {"Toplam Parça Alış", "PA_TPL", "YD_I3", "PA_TPL"},
    {"Yedek Parça Kalem", "YP_STK_KALEM", nullptr, "YP_STK_KALEM"},
    {"Aylık Stok Tutarı", "STK_TUT", nullptr, "STK_TUT"},
    {"Stok Devir Oranı", "STK_DEVIR", nullptr, "STK_DEVIR"},
    {"Parça Bulunma (Stok Sip)", "BUL_STK_SIP", nullptr, "BUL_STK_SIP"},
    {"Parça Bulunma (Acil Sip)", "BUL_ACL_SIP", nullptr, "BUL_ACL_SIP"}};

// Counts get a plain integer format, ratios a percent one and everything else money, e.g.
// PA_TedTopKalem ends in Kalem and shows as ",0", BUL_STK_SIP shows as a percent.
QString bicimi(const QString& alan)
{
    if (alan.startsWith(QLatin1String("IE_")) || alan.startsWith(QLatin1String("YD_I")) ||
        alan.endsWith(QLatin1String("Kalem")) || alan == QLatin1String("YP_STK_KALEM"))
        return QStringLiteral(",0");
    if (alan == QLatin1String("STK_DEVIR") || alan.startsWith(QLatin1String("BUL_")))
        return QStringLiteral("% ,0.00");
    return MoneyDisplayFormat();
}

// Falls back to the field text itself, so an expression field titles its chart with its own SQL
// text.
QString grafikBasligi(const QString& alan)
{
    for (const AylikGrafikAlani& g : AylikGrafikAlanlari())
        if (g.alan == alan)
            return g.baslik;
    return alan;
}

QPushButton* dugme(QWidget* owner, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    // Keeps the button from becoming the dialog's default, so Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace srap2form
} // namespace

TFormServisAylikRapor2::TFormServisAylikRapor2(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    using namespace srap2form;
    setObjectName(QStringLiteral("FormServisAylikRapor2"));
    setWindowTitle(S("Aylık Yedek Parça Raporu"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Creates cbYil and cbAy, which the constructor fills and connects further down.
    kurDugmeler(bar);
    top->addLayout(bar);
    m_sayfalar = new QStackedWidget(this);
    auto* rakamSayfasi = new QWidget(m_sayfalar);
    auto* rl = new QVBoxLayout(rakamSayfasi);
    rl->setContentsMargins(0, 0, 0, 0);
    // Building the boxes fills m_alanlar, which the first BtnGosterClick needs.
    rl->addWidget(kurRakamlar());
    rl->addWidget(kurAlimlar());
    auto* dikkat = new QLabel(
        S("Dikkat: Aylık stok tutarı, seçilen döneme kadarki alış faturalarının KDV hariç iskontolu tutarları ve "
          "açılış tutarları esas alınarak bulunur. Bir ayın iş emirleri veya banko satışları değiştiğinde o ay "
          "\"Hesapla\" ile yeniden hesaplanmalıdır. İş emirleri, açık ve kapalı olanlar birlikte, açılış "
          "tarihlerine göre sayılır. Yağ ve sarf malzeme cirosu toplam parça cirosuna dahildir. Yetkili "
          "tedarikçi alışları, siparişler firma bilgilerindeki tedarikçi cari koduyla açıldığında doğru çıkar. "
          "Diğer tedarikçilerden alınan yağ ve sarf malzemeleri diğer tedarikçi alışlarına dahildir."),
        rakamSayfasi);
    dikkat->setObjectName(QStringLiteral("LblDikkat"));
    dikkat->setWordWrap(true);
    rl->addWidget(dikkat);
    rl->addStretch();
    // Added first, so the figures page is index 0, the index BtnGrafikCikClick returns to.
    m_sayfalar->addWidget(rakamSayfasi);
    m_sayfalar->addWidget(kurGrafik());
    top->addWidget(m_sayfalar, 1);

    // The working year is the one in work from the start, so that the boxes
    // and the computation always agree.
    const int calisma = env.ctx && env.ctx->CalismaYiliNo > 0 ? env.ctx->CalismaYiliNo : QDate::currentDate().year();
    const int bugun = QDate::currentDate().year();
    // Spans ten years before the earlier of the two years to one after the later, e.g. working
    // year Y and current year Y+4 give Y-10 through Y+5.
    for (int y = std::min(calisma, bugun) - 10; y <= std::max(calisma, bugun) + 1; ++y)
        cbYil->addItem(QString::number(y), y);
    for (int a = 1; a <= 12; ++a)
        cbAy->addItem(QString::number(a), a);
    // Selected before the signals are connected, so setup fires no DonemDegisti; d_yil and d_ay
    // are set directly instead.
    cbYil->setCurrentIndex(cbYil->findData(calisma));
    cbAy->setCurrentIndex(QDate::currentDate().month() - 1);
    d_yil = quint16(calisma);
    d_ay = quint16(QDate::currentDate().month());
    connect(cbYil, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormServisAylikRapor2::DonemDegisti));
    connect(cbAy, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormServisAylikRapor2::DonemDegisti));
    // Shows whatever is stored for the starting period at once.
    BtnGosterClick();
    resize(1180, 640);
}

void TFormServisAylikRapor2::kurDugmeler(QHBoxLayout* bar)
{
    using namespace srap2form;
    cbYil = new QComboBox(this);
    cbYil->setObjectName(QStringLiteral("cbYil"));
    cbAy = new QComboBox(this);
    cbAy->setObjectName(QStringLiteral("cbAy"));
    bar->addWidget(new QLabel(S("Yıl"), this));
    bar->addWidget(cbYil);
    bar->addWidget(new QLabel(S("Ay"), this));
    bar->addWidget(cbAy);
    BtnGoster = dugme(this, S("Göster"), QStringLiteral("BtnGoster"));
    BtnHesapla = dugme(this, S("Hesapla"), QStringLiteral("BtnHesapla"));
    BtnServisGelir = dugme(this, S("Servis Gelir"), QStringLiteral("BtnServisGelir"));
    BtnExcel = dugme(this, S("Tümünü Excele Aktar"), QStringLiteral("BtnExcel"));
    BtnListe = dugme(this, S("Liste Ekranı"), QStringLiteral("BtnListe"));
    BtnParcaTakip = dugme(this, S("Parça Takip"), QStringLiteral("BtnParcaTakip"));
    // Created and placed but kept hidden, and no handler is connected to it.
    BtnParcaTakip->hide();
    BtnKapat = dugme(this, S("Kapat"), QStringLiteral("BtnKapat"));
    for (QPushButton* b : {BtnGoster, BtnHesapla, BtnServisGelir, BtnExcel, BtnListe, BtnParcaTakip})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(BtnKapat);
    connect(BtnGoster, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnGosterClick));
    connect(BtnHesapla, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnHesaplaClick));
    connect(BtnServisGelir, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnServisGelirClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnExcelClick));
    connect(BtnListe, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnListeClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

namespace {
namespace srap2form {

// A group of figure lines: label, value(s), "Grafiğini Çizdir", "Detay".
template <size_t N>
QGroupBox* rakamKutusu(TFormServisAylikRapor2* form, QHash<QString, QLineEdit*>& alanlar, const QString& baslik,
                       const RakamSatiri (&satirlar)[N], const QString& ikinciBaslik = {})
{
    // Grid columns: 0 label, 1 value, 2 second value, 3 chart button, 4 detail button; with a
    // second caption, row 0 holds that caption over column 2 and lines start at row 1.
    auto* box = new QGroupBox(baslik, form);
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(2);
    if (!ikinciBaslik.isEmpty())
        g->addWidget(new QLabel(ikinciBaslik, box), 0, 2, Qt::AlignCenter);
    int r = ikinciBaslik.isEmpty() ? 0 : 1;
    // Registers the box under its field name; QHash::insert replaces an earlier box of the same
    // name, which would then never be filled.
    const auto deger = [&](const char* alan) {
        auto* e = new QLineEdit(box);
        e->setObjectName(QString::fromLatin1(alan));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        // Count boxes are narrower than money and percent boxes.
        e->setMinimumWidth(bicimi(QString::fromLatin1(alan)) == QLatin1String(",0") ? 60 : 110);
        alanlar.insert(QString::fromLatin1(alan), e);
        return e;
    };
    for (const RakamSatiri& s : satirlar) {
        g->addWidget(new QLabel(S(s.etiket), box), r, 0);
        g->addWidget(deger(s.alan), r, 1);
        if (s.ikinci)
            g->addWidget(deger(s.ikinci), r, 2);
        if (s.grafik) {
            // Copied into a QString and captured by value so the slot keeps its own field text.
            const QString alan = QString::fromLatin1(s.grafik);
            QPushButton* b = dugme(box, S("Grafiğini Çizdir"), QStringLiteral("BtnGrafik_") + QString::fromLatin1(s.alan));
            QObject::connect(b, &QPushButton::clicked, form,
                             Guarded([form, alan] { form->GrafikCiz(alan, grafikBasligi(alan)); }));
            g->addWidget(b, r, 3);
        }
        if (s.detay != Detay::Yok) {
            QPushButton* b = dugme(box, S("Detay"), QStringLiteral("BtnDetay_") + QString::fromLatin1(s.alan));
            const bool iscilik = s.detay == Detay::Iscilik;
            // Captured by value so each button keeps its own line's kind and source.
            const DetayKaynagi kaynak = s.kaynak;
            QObject::connect(b, &QPushButton::clicked, form,
                             Guarded([form, iscilik, kaynak] { form->DetayClick(iscilik, kaynak); }));
            g->addWidget(b, r, 4);
        }
        ++r;
    }
    // The label column takes the spare width so the values and buttons stay compact.
    g->setColumnStretch(0, 1);
    return box;
}

} // namespace srap2form
} // namespace

QWidget* TFormServisAylikRapor2::kurRakamlar()
{
    using namespace srap2form;
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* sol = new QVBoxLayout;
    sol->addWidget(rakamKutusu(this, m_alanlar, S("İş Emirleri"), kIsEmirleri));
    sol->addWidget(rakamKutusu(this, m_alanlar, S("İşçilik Cirosu (İşemri+Ekpertiz+Garanti Faturaları Toplamı)"),
                               kIscilikTurleri));
    sol->addStretch();
    h->addLayout(sol, 1);
    auto* orta = new QVBoxLayout;
    orta->addWidget(rakamKutusu(this, m_alanlar, S("İşçilik"), kIscilik));
    orta->addStretch();
    h->addLayout(orta, 1);
    auto* sag = new QVBoxLayout;
    sag->addWidget(rakamKutusu(this, m_alanlar, S("Yedek Parça"), kParca));
    sag->addStretch();
    h->addLayout(sag, 1);
    return w;
}

QWidget* TFormServisAylikRapor2::kurAlimlar()
{
    using namespace srap2form;
    // Computed, stored, listed and exported, but not shown on this form.
    PanelAlim = rakamKutusu(this, m_alanlar, S("Parça Alımları (İrsaliye ve İrsaliyeli Fatura Toplamları)"), kAlimlar,
                            S("Kalem"));
    PanelAlim->setObjectName(QStringLiteral("PanelAlim"));
    PanelAlim->hide();
    return PanelAlim;
}

QWidget* TFormServisAylikRapor2::kurGrafik()
{
    using namespace srap2form;
    PanelGrafik = new QWidget(this);
    PanelGrafik->setObjectName(QStringLiteral("PanelGrafik"));
    auto* l = new QVBoxLayout(PanelGrafik);
    Grafik = new QChartView(PanelGrafik);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setRenderHint(QPainter::Antialiasing);
    l->addWidget(Grafik, 1);
    auto* bar = new QHBoxLayout;
    // Leaves the chart page back to the figures page.
    BtnGrafikCik = dugme(PanelGrafik, S("Grafikten Çık"), QStringLiteral("BtnGrafikCik"));
    bar->addStretch();
    bar->addWidget(BtnGrafikCik);
    l->addLayout(bar);
    connect(BtnGrafikCik, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapor2::BtnGrafikCikClick));
    return PanelGrafik;
}

// Empty when the environment carries no data module.
QString TFormServisAylikRapor2::firma() const { return m_env.datm ? m_env.datm->FirmaBaslik() : QString(); }

QString TFormServisAylikRapor2::alanMetni(const QString& alan) const
{
    // Empty for a field with no box.
    const QLineEdit* e = m_alanlar.value(alan);
    return e ? e->text() : QString();
}

void TFormServisAylikRapor2::DonemDegisti()
{
    // Reads both boxes each time either changes, then shows the new period's stored figures.
    d_yil = quint16(cbYil->currentData().toInt());
    d_ay = quint16(cbAy->currentData().toInt());
    BtnGosterClick();
}

void TFormServisAylikRapor2::BtnGosterClick()
{
    // With no stored month every box is cleared; a field absent from the stored values is also
    // cleared rather than left with the previous month's text.
    m_rakam = AylikRakamOku(m_env.ctx->Database1, d_yil, d_ay);
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const bool var = m_rakam && m_rakam->deger.contains(it.key());
        it.value()->setText(var ? AylikRakamMetni(m_rakam->deger.value(it.key()), srap2form::bicimi(it.key()))
                                : QString());
    }
}

bool TFormServisAylikRapor2::BtnHesaplaClick()
{
    const Db& db = m_env.ctx->Database1;
    // Asks only when the month is already stored; any answer but Yes leaves it untouched and
    // returns false.
    if (AylikRakamOku(db, d_yil, d_ay) &&
        AskYesNoCancel(srap2form::S("Bu Ay a ait önceden hesaplanmış değerler silinecektir!. Devam Etmek İstiyor musunuz?")) !=
            MsgYes)
        return false;
    // Worked out off the window's thread under the progress window, the store
    // in one transaction with the steps: "İptal" at any step leaves the month
    // as it was.
    const int yil = d_yil, ay = d_ay;
    // A false result, including a cancel, shows the cancelled message and skips the refresh.
    if (!IlerlemeyleCalistir(this, srap2form::S("Aylık rakamlar hesaplanıyor..."), db.profile(),
                             [&](const Db& own, IsIzleyici& iz) {
                                 Transaction tx(own);
                                 AylikRakamSakla(own, yil, ay, [&](int n) {
                                     // Reports step n of AylikAdimSayisi and checks for a cancel
                                     // after each step, before the commit is reached.
                                     iz.ilerleme(n, AylikAdimSayisi);
                                     iz.iptalDenetle();
                                 });
                                 tx.commit();
                             })) {
        ShowInfo(IptalEdildiMetni());
        return false;
    }
    // Shows the newly stored figures only after a successful commit.
    BtnGosterClick();
    return true;
}

void TFormServisAylikRapor2::GrafikCiz(const QString& field, const QString& caption)
{
    // Charts the chosen field over the year in the year box, not just the current month.
    m_grafik = AylikGrafik(m_env.ctx->Database1, cbYil->currentData().toInt(), {field, caption});
    QFont f = font();
    QChart* chart = report::BuildChart(m_grafik, f);
    QChart* eski = Grafik->chart();
    // QChartView releases the previous chart on setChart, so it is deleted here after being
    // swapped out.
    Grafik->setChart(chart);
    delete eski;
    m_sayfalar->setCurrentWidget(PanelGrafik);
}

void TFormServisAylikRapor2::BtnGrafikCikClick() { m_sayfalar->setCurrentIndex(0); }

void TFormServisAylikRapor2::DetayClick(bool iscilik, DetayKaynagi kaynak)
{
    const Db& db = m_env.ctx->Database1;
    // Detail of the current period for the line's source, labour or parts by the button's kind.
    const AylikDetay d = iscilik ? IscilikDetayi(db, d_yil, d_ay, kaynak) : ParcaDetayi(db, d_yil, d_ay, kaynak);
    report::Report r = AylikDetayRaporu(d, firma());
    report::RaporCikti(db, r, r.name, report::OutputPreview);
}

void TFormServisAylikRapor2::BtnServisGelirClick()
{
    const Db& db = m_env.ctx->Database1;
    // Uses the year of the figures on screen when there are any, otherwise the chosen year.
    const int yil = m_rakam ? m_rakam->yil : int(d_yil);
    QString kod, ad;
    if (m_env.datm) {
        // Code and name are trimmed and stay empty when there is no data module.
        kod = m_env.datm->QFirma.value(QStringLiteral("URET_BKOD")).toString().trimmed();
        ad = m_env.datm->QFirma.value(QStringLiteral("EADI")).toString().trimmed();
    }
    report::Report r = ServisGelirRaporu(ServisGelirYili(db, yil), yil, kod, ad);
    report::RaporCikti(db, r, r.name, report::OutputPreview);
}

QString TFormServisAylikRapor2::BtnExcelClick()
{
    const int yil = m_rakam ? m_rakam->yil : int(d_yil);
    // A local model, released when the export returns.
    BoundQueryModel m;
    // The month's figures as they are stored, each a number of its own.
    SetSayiAlanlari(m, {QStringLiteral("BUL_ACL_SIP"), QStringLiteral("BUL_ORAN"), QStringLiteral("BUL_STK_SIP"),
                        QStringLiteral("GENEL_01"), QStringLiteral("GENEL_02"), QStringLiteral("GENEL_03"),
                        QStringLiteral("GENEL_04"), QStringLiteral("GENEL_05"), QStringLiteral("IG_DIGER"),
                        QStringLiteral("IG_GAR"), QStringLiteral("IG_KB_ATL"), QStringLiteral("IG_MEK_ATL"),
                        QStringLiteral("IG_TPL"), QStringLiteral("ORT_STK_MIK"), QStringLiteral("PA_ACIL"),
                        QStringLiteral("PA_DIGER"), QStringLiteral("PA_SARF"), QStringLiteral("PA_STOK"),
                        QStringLiteral("PA_TPL"), QStringLiteral("PA_YAG"), QStringLiteral("PG_DIGER"),
                        QStringLiteral("PG_GAR"), QStringLiteral("PG_KB_ATL"), QStringLiteral("PG_MEK_ATL"),
                        QStringLiteral("PG_SARF"), QStringLiteral("PG_TPL"), QStringLiteral("PG_YAG"),
                        QStringLiteral("PRIM_FAT"), QStringLiteral("PS_BANKO"), QStringLiteral("PS_GAR"),
                        QStringLiteral("PS_GAR_FAT"), QStringLiteral("PS_IE"), QStringLiteral("PS_IE_FAT"),
                        QStringLiteral("PS_TPL"), QStringLiteral("PS_TPL_2"), QStringLiteral("STK_DEVIR"),
                        QStringLiteral("STK_MLYT"), QStringLiteral("STK_TUT"), QStringLiteral("YD_F1"),
                        QStringLiteral("YD_F2"), QStringLiteral("YD_F3"), QStringLiteral("YP_STK_ADET"),
                        QStringLiteral("SG_TPL")});
    // Every stored row of the year, bound as Y.
    m.setStatement(m_env.ctx->Database1, ServisGelirYiliSql(), {{QStringLiteral("Y"), yil}});
    m.open();
    // Fetches all rows before exporting so the spreadsheet holds the whole year.
    m.fetchAll();
    return SorguExceleAktar(m);
}

void TFormServisAylikRapor2::BtnListeClick()
{
    // The list screen is modal and lives on the stack.
    TFormServisAylikRapList f(m_env, this);
    RunModal(f);
}

void AylikRaporGoster(ReportMenuEnv& env, int mode)
{
    TFormServisAylikRapor2 f(env, env.menu);
    // Stores the menu's mode as the dialog's Tag property before it is shown.
    f.setProperty("Tag", mode);
    RunModal(f);
}

} // namespace tornaly::reports
