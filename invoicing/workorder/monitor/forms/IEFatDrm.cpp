/*
 * Implements the work-order invoice-status window, a VehicleListBase list that reads its filter
 * widgets into an IEFatDrmFiltre, passes them to IEFatDrmSorgu and shows the rows through a
 * delegate that formats and tints the amount columns. The constructor hides BtnYeni, BtnDuzenle
 * and BtnSil, lays out the filter grid, wires the buttons and the F5, F6 and Ctrl+C keys through
 * Guarded, and runs the first filter on today's entries of the working year. m_yil carries the
 * working year into each query until the filter is cleared, and from then on every year shows.
 * IsemriDurumSec runs the window modally and returns the row picked with Seç.
 */
#include "invoicing/workorder/monitor/forms/IEFatDrm.h"
#include "guard/FormGuard.h"

#include "controls/Arayuz.h"
#include "accounts/cards/BrCari.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>

namespace tornaly::invoicing {

namespace {
using text::S;

// A NULL value gives an empty string, which the chassis checks below rely on.
QString drmText(const QVariant& v) { return v.toString().trimmed(); }

// Amounts in the money format, the three computed totals whole; the work-order
// and all-invoice totals on light green, the invoice totals on light blue.
class DrmTutarDelegate : public QStyledItemDelegate {
public:
    // The model is not owned; it only maps a column to its field name.
    DrmTutarDelegate(BoundQueryModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(o, index);
        // Upper-cased so the lists below match whatever case the driver reports the names in.
        const QString field = m_model->fieldName(index.column()).toUpper();
        static const QStringList tutarlar{QStringLiteral("PAR_TUT"),    QStringLiteral("G_PAR_TUT"),
                                          QStringLiteral("ISC_TUT"),    QStringLiteral("G_ISC_TUT"),
                                          QStringLiteral("SF_PAR_TUT"), QStringLiteral("SF_PAR_ISK"),
                                          QStringLiteral("SF_ISC_TUT"), QStringLiteral("SF_ISC_ISK"),
                                          QStringLiteral("SF_TOP_TUT"), QStringLiteral("GF_PAR_TUT"),
                                          QStringLiteral("GF_ISC_TUT")};
        static const QStringList toplamlar{QStringLiteral("IE_TOP"), QStringLiteral("GF_TOP"), QStringLiteral("FAT_TOP")};
        // The raw value is read so that formatting starts from the number. NULL cells keep the
        // text the base class gives them.
        const QVariant v = index.data(Qt::EditRole);
        // Plain amounts follow MoneyDisplayFormat, whose decimals depend on the working year. The
        // three totals always use ",0", so 1234.56 shows as "1.235".
        if (tutarlar.contains(field) && !v.isNull())
            o->text = FormatMoney(v.toDouble(), MoneyDisplayFormat());
        else if (toplamlar.contains(field) && !v.isNull())
            o->text = FormatMoney(v.toDouble(), QStringLiteral(",0"));
        // Tinting and alignment do not depend on the value, so empty cells in these columns are
        // coloured too.
        if (field == QLatin1String("IE_TOP") || field == QLatin1String("FAT_TOP"))
            o->backgroundBrush = QColor(0xC0, 0xF0, 0xC0);
        else if (field == QLatin1String("SF_TOP_TUT") || field == QLatin1String("GF_TOP"))
            o->backgroundBrush = QColor(0xC0, 0xE0, 0xF8);
        if (tutarlar.contains(field) || toplamlar.contains(field))
            o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    BoundQueryModel* m_model;
};

// Headers in the SELECT's column order, 32 in all, built once on first use.
const QStringList& drmBasliklar()
{
    static const QStringList b{
        S("İşEmriNo"), S("İETip"), S("Giriş#"), S("Cari Kod"), S("Cari Adı"), S("Model"), S("Model Yılı"),
        S("Şase No"), S("Km"), S("Trf.Çık.Trh"), S("Plaka"), S("Giriş Tarih"), S("Çıkış Tarih"), S("Durum"),
        S("Yıl"), S("Müşteri İsteği 1"), S("Müşteri İsteği 2"), S("Müşteri İsteği 3"), S("İE Parça Tut"),
        S("İE Gar.Par.Tut"), S("İE İşç. Tut"), S("İE Gar.İşç.Tut"), S("Fat.Parça Tut"), S("Fat.Parça İsk."),
        S("Fat.İşç.Tut."), S("Fat.İşç.İsk."), S("Fat.Toplam"), S("Gar.Fat.Par.Tut"), S("Gar.Fat.İşç.Tut."),
        S("İşemri Toplam"), S("Gar.Fat.Top."), S("Faturalar Toplam")};
    return b;
}
} // namespace

// In mode 0 the list only browses and Seç stays hidden; any other mode lets a row be picked.
TFormIEFatDrm::TFormIEFatDrm(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormIEFatDrm"));
    setWindowTitle(S("İŞ EMİRLERİ FATURA DURUMU"));
    // The field names must match the aliases in IEFatDrmSorgu, since these calls name the model's
    // amount, number and whole-total columns.
    SetTutarAlanlari(*Liste, {S("PAR_TUT"), S("G_PAR_TUT"), S("ISC_TUT"), S("G_ISC_TUT"), S("SF_PAR_TUT"),
                              S("SF_PAR_ISK"), S("SF_ISC_TUT"), S("SF_ISC_ISK"), S("SF_TOP_TUT"), S("GF_PAR_TUT"),
                              S("GF_ISC_TUT")});
    SetSayiAlanlari(*Liste, {S("KM")});
    SetSayiBicimleri(*Liste, {{S("IE_TOP"), S(",0")}, {S("GF_TOP"), S(",0")}, {S("FAT_TOP"), S(",0")}});
    BtnYeni->hide();
    BtnDuzenle->hide();
    BtnSil->hide();
    BtnSec->setText(S("&Seç"));
    BtnSec->setVisible(mode != 0);

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // setAutoDefault(false) keeps these buttons from becoming the default button that Enter in a
    // field would press.
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    EdAraNo = edit("EdAraNo");
    EdCari = edit("EdCari");
    EdPlaka = edit("EdPlaka");
    BtnCariSec = button(QStringLiteral("..."), "BtnCariSec");
    BtnCariSec->setToolTip(S("Cari  Seç Ctrl-C"));
    // Ctrl+C picks from wherever the cursor stands, also in the filter fields
    // that would take it to copy.
    PencereKisayolu(BtnCariSec, QKeySequence(QStringLiteral("Ctrl+C")));
    // The date edits can be blank. BosTarih reads a blank edit as an invalid date, which leaves
    // that side of the range open in the query.
    DtGirisBas = workshop::BosTarihEdit(this, "DtGirisBas");
    DtGirisSon = workshop::BosTarihEdit(this, "DtGirisSon");
    DtCikisBas = workshop::BosTarihEdit(this, "DtCikisBas");
    DtCikisSon = workshop::BosTarihEdit(this, "DtCikisSon");
    DtFatBas = workshop::BosTarihEdit(this, "DtFatBas");
    DtFatSon = workshop::BosTarihEdit(this, "DtFatSon");
    ChkKapali = new QCheckBox(S("Kapalı"), this);
    ChkKapali->setObjectName(QStringLiteral("ChkKapali"));
    ChkAcik = new QCheckBox(S("Açık"), this);
    ChkAcik->setObjectName(QStringLiteral("ChkAcik"));
    CbFatDurum = new QComboBox(this);
    CbFatDurum->setObjectName(QStringLiteral("CbFatDurum"));
    // filtre casts the index straight to IEFatDrmFiltre::FatDurum, so these items must keep the
    // enum's order; CbSira and IEBrFiltre::Sira are bound the same way.
    CbFatDurum->addItems({S("Tümü"), S("Fat.Kesilmiş"), S("Fat.Kesilmemiş")});
    CbSira = new QComboBox(this);
    CbSira->setObjectName(QStringLiteral("CbSira"));
    CbSira->addItems({S("İ.E.No"), S("Cari Kod"), S("Grş.Trh.i"), S("Çkş.Trh.i"), S("Plaka"), S("Şase No")});
    BtnFiltrele = button(QStringLiteral("Filtrele F6"), "BtnFiltrele");
    BtnFiltreSil = button(QStringLiteral("Filtre Sil F5"), "BtnFiltreSil");
    BtnAracIE = button(S("Ara&cın İş Emirleri"), "BtnAracIE");
    BtnAracPrcIsc = button(S("Aracın Parça ve İşçilikleri"), "BtnAracPrcIsc");
    BtnIsPlan = button(S("İş Planlaması"), "BtnIsPlan");

    auto* grid = new QGridLayout;
    // Each label sits in column col with its widget in col + 1, and the label's buddy lets its &
    // mnemonic move focus to the widget.
    auto add = [&](const QString& label, QWidget* w, int row, int col) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        grid->addWidget(l, row, col);
        grid->addWidget(w, row, col + 1);
    };
    add(S("Aranan I.E. &No"), EdAraNo, 0, 0);
    add(S("Sıralama Değiş"), CbSira, 1, 0);
    add(S("Cari Koda Göre Filtre"), EdCari, 0, 2);
    grid->addWidget(BtnCariSec, 0, 4);
    add(QStringLiteral("Plaka"), EdPlaka, 1, 2);
    add(S("Giriş Tarih Aralığı"), DtGirisBas, 0, 5);
    grid->addWidget(DtGirisSon, 0, 7);
    add(S("Çıkış Tarih Aralığı"), DtCikisBas, 1, 5);
    grid->addWidget(DtCikisSon, 1, 7);
    add(S("Fatura Tarih Aralığı"), DtFatBas, 2, 5);
    grid->addWidget(DtFatSon, 2, 7);
    auto* durum = new QHBoxLayout;
    auto* durumEtiketi = new QLabel(S("İş emri &Durum"), this);
    // The &Durum mnemonic moves focus to the first of the two state boxes.
    durumEtiketi->setBuddy(ChkKapali);
    durum->addWidget(durumEtiketi);
    durum->addWidget(ChkKapali);
    durum->addWidget(ChkAcik);
    grid->addLayout(durum, 0, 8, 1, 2);
    add(QStringLiteral("Fatura Durum"), CbFatDurum, 1, 8);
    grid->addWidget(BtnFiltrele, 0, 10);
    grid->addWidget(BtnFiltreSil, 1, 10);
    grid->addWidget(BtnAracIE, 2, 10);
    grid->addWidget(BtnAracPrcIsc, 3, 10);
    grid->addWidget(BtnIsPlan, 3, 8, 1, 2);
    SearchRow->addLayout(grid);

    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnFiltreleClick));
    // F6 filters at once, from whichever field has the cursor.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setObjectName(QStringLiteral("TusFiltrele"));
    connect(f6, &QShortcut::activated, this, Guarded(this, &TFormIEFatDrm::BtnFiltreleClick));
    connect(BtnFiltreSil, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnFiltreSilClick));
    // F5, as its caption says, clears the filter from whichever field has the cursor.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setObjectName(QStringLiteral("TusFiltreSil"));
    connect(f5, &QShortcut::activated, this, Guarded(this, &TFormIEFatDrm::BtnFiltreSilClick));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnCariSecClick));
    connect(BtnAracIE, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnAracIEClick));
    connect(BtnAracPrcIsc, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnAracPrcIscClick));
    connect(BtnIsPlan, &QPushButton::clicked, this, Guarded(this, &TFormIEFatDrm::BtnIsPlanClick));
    // Plan is enabled only while the IsPlanGir entry is registered and the list has rows. It is
    // recomputed on registry changes, model resets and row inserts.
    auto planDurumu = [this] {
        BtnIsPlan->setEnabled(Targets().isRegistered(QString::fromLatin1(entry::IsPlanGir)) && Liste->rowCount() > 0);
    };
    connect(&Targets(), &TargetRegistry::changed, this, Guarded(planDurumu));
    connect(Liste, &QAbstractItemModel::modelReset, this, Guarded(planDurumu));
    // The first page comes with the reset, later pages as rows added.
    connect(Liste, &QAbstractItemModel::rowsInserted, this, Guarded(planDurumu));
    // Changing the order reruns the query at once, with all current filters.
    connect(CbSira, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormIEFatDrm::CbSiraChange));
    // Enter in the number search goes to the IS_EMRI_NO that IsEmriNoFromSearch builds from the
    // text; a lower-case "w000003" finds W000003.
    connect(EdAraNo, &QLineEdit::returnPressed, this,
            Guarded([this] { locate(QStringLiteral("IS_EMRI_NO"), workshop::IsEmriNoFromSearch(EdAraNo->text())); }));
    EdAraNo->installEventFilter(this);
    Grid->setItemDelegate(new DrmTutarDelegate(Liste, Grid));

    // Opening: today's receptions of the working year.
    m_yil = m_ctx.CalismaYili.trimmed().toInt();
    // Today comes from the server, and both bounds are set to it, so the first list covers that
    // one day.
    const QDate bugun = workshop::SunucuBugun(m_db);
    DtGirisBas->setDate(bugun);
    DtGirisSon->setDate(bugun);
    BtnFiltreleClick();
    EdAraNo->setFocus();
    resize(1340, 700);
}

// A snapshot of the widgets; the text fields are trimmed later, in IEFatDrmSorgu.
IEFatDrmFiltre TFormIEFatDrm::filtre() const
{
    IEFatDrmFiltre f;
    f.cariKod = EdCari->text();
    f.yil = m_yil;
    f.plaka = EdPlaka->text();
    f.girisBas = workshop::BosTarih(DtGirisBas);
    f.girisSon = workshop::BosTarih(DtGirisSon);
    f.cikisBas = workshop::BosTarih(DtCikisBas);
    f.cikisSon = workshop::BosTarih(DtCikisSon);
    f.faturaBas = workshop::BosTarih(DtFatBas);
    f.faturaSon = workshop::BosTarih(DtFatSon);
    f.kapali = ChkKapali->isChecked();
    f.acik = ChkAcik->isChecked();
    f.fatDurum = static_cast<IEFatDrmFiltre::FatDurum>(CbFatDurum->currentIndex());
    f.sira = static_cast<workshop::IEBrFiltre::Sira>(CbSira->currentIndex());
    return f;
}

void TFormIEFatDrm::BtnFiltreleClick()
{
    const workshop::Sorgu s = IEFatDrmSorgu(m_db, filtre());
    runList(s.statement, s.binds, drmBasliklar());
    // The record count is written as a grouped whole number, e.g. "Kayıt Sayısı : 1".
    LblSayi->setText(S("Kayıt Sayısı : %1").arg(FormatMoney(double(Liste->totals({}).count), QStringLiteral(",0"))));
}

// Up and Down in the number search move through the list.
bool TFormIEFatDrm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdAraNo && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && Liste->rowCount() > 0) {
            // Without a current row, row() is -1, so Down goes to row 0 and Up is clamped to 0. At
            // either end the row stays put, and the column is kept or set to 0.
            const int r = qBound(0, Grid->currentIndex().row() + (key == Qt::Key_Down ? 1 : -1), Liste->rowCount() - 1);
            Grid->setCurrentIndex(Liste->index(r, qMax(0, Grid->currentIndex().column())));
            // Returning true consumes the key, so the line edit never sees it.
            return true;
        }
    }
    return VehicleListBase::eventFilter(o, e);
}

void TFormIEFatDrm::CbSiraChange()
{
    BtnFiltreleClick();
}

// Clears the customer, plate, entry and exit dates, the state boxes, the invoice state and the
// year. The invoice-date range, the order and the number search stay as they are, and the query is
// not run, so the list keeps its rows until Filtrele.
void TFormIEFatDrm::BtnFiltreSilClick()
{
    EdCari->clear();
    EdPlaka->clear();
    for (QDateEdit* d : {DtGirisBas, DtGirisSon, DtCikisBas, DtCikisSon})
        workshop::BosTarihSil(d);
    ChkKapali->setChecked(false);
    ChkAcik->setChecked(false);
    CbFatDurum->setCurrentIndex(0);
    // Nothing in the form sets the year again, so later runs cover every year.
    m_yil = 0;
}

void TFormIEFatDrm::BtnCariSecClick()
{
    // An empty result, i.e. nothing picked, leaves the customer field as it was.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        EdCari->setText(kod);
}

void TFormIEFatDrm::BtnAracIEClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // Without a chassis the history cannot be looked up, so the user is warned instead.
    const QString sase = drmText(row.value(QStringLiteral("SASI_NO")));
    if (sase.isEmpty()) {
        ShowWarning(S("Lütfen Şasesi Olan Bir Araç Seçin"));
        return;
    }
    workshop::ShowIEGecmisPaylasilan(m_ctx, sase, this);
}

void TFormIEFatDrm::BtnIsPlanClick()
{
    // The button is enabled only while the list has rows; the work-order number read here is empty
    // when no row is current.
    const QString no = drmText(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    workshop::IsEmriHedefiAc(m_ctx, this, QString::fromLatin1(entry::IsPlanGir), no, 1);
}

void TFormIEFatDrm::BtnAracPrcIscClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const QString sase = drmText(row.value(QStringLiteral("SASI_NO")));
    if (sase.isEmpty()) {
        ShowWarning(S("Lütfen Şase No Yazın"));
        return;
    }
    workshop::ShowIEGecmisPrcIscPaylasilan(m_ctx, sase, drmText(row.value(QStringLiteral("PLAKA_NO"))), this);
}

void TFormIEFatDrm::BtnDuzenleClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The shared card handles a closed work order by asking first whether to view it.
    workshop::IsEmriKartindaAc(m_ctx, row, this);
}

void TFormIEFatDrm::BtnSecClick()
{
    const QVariantMap row = currentRow();
    // The visibility check keeps mode 0, where Seç is hidden, from picking a row.
    if (row.isEmpty() || !BtnSec->isVisible())
        return;
    // Reset first, so fields not copied below do not keep an earlier pick.
    m_secilen = workshop::TypeIsEmri();
    m_secilen.IsEmriNo = drmText(row.value(QStringLiteral("IS_EMRI_NO")));
    m_secilen.IsEmriTip = drmText(row.value(QStringLiteral("IE_TIP")));
    m_secilen.CariKod = drmText(row.value(QStringLiteral("CARI_KOD")));
    m_secilen.PlakaNo = drmText(row.value(QStringLiteral("PLAKA_NO")));
    m_secilen.SasiNo = drmText(row.value(QStringLiteral("SASI_NO")));
    m_secilen.Kapandi = drmText(row.value(QStringLiteral("KAPANDI")));
    m_result = m_secilen.IsEmriNo;
    accept();
}

// A default TypeIsEmri, with an empty IsEmriNo, comes back when the window is closed without Seç.
workshop::TypeIsEmri IsemriDurumSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormIEFatDrm f(ctx, mode, parent);
    if (RunModal(f) == QDialog::Accepted)
        return f.secilen();
    return {};
}

} // namespace tornaly::invoicing
