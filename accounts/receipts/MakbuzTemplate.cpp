/*
 * Shows the receipt templates stored in MAKBUZTMP in a grid and lets the user add, edit and delete
 * them. In mode 1 the user can also pick a template and work out its amounts. The constructor
 * builds the grid, the command buttons and a hidden amount panel, then loads the list through
 * listeyiAc, which each save and delete calls again to reload and reposition. BtnSecClick copies
 * the chosen template into m_sablon and shows the panel, whose edits recompute the labels through
 * tutarlar. BtnAktarClick stores the rows built from the template and amounts in
 * SonMakbuzSatirlari, sets secilen and accepts; MakbuzSablonSec runs the dialog and hands back
 * secilen.
 */
#include "util/Utf8.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "accounts/receipts/MakbuzTemplate.h"

#include "db/DbError.h"
#include "messages/Messages.h"
#include "controls/SayiAlani.h"
#include "money/Money.h"
#include "controls/Arayuz.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace tornaly::accounts {

namespace {
using text::S;
// The one display format for every amount label in the panel and for the pre-VAT amount written
// back into EditGider.
const QString TutarBicimi = QStringLiteral(",0.00##");

// Text that ParseMoney rejects, blank included, counts as 0, so the panel always has numbers to
// compute with; a blank VAT rate simply means no VAT.
double tutarSayi(const QLineEdit* e)
{
    double v = 0;
    return ParseMoney(e->text(), &v) ? v : 0;
}
} // namespace

// Only mode 1 shows BtnSec, and that visibility is later the switch between picking and editing on
// a double-click.
TFormMakbuzTemplate::TFormMakbuzTemplate(const SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormMakbuzTemplate"));
    setWindowTitle(S("Makbuz Şablonları"));
    TableBr = new ListeModeli(this);
    SetSayiAlanlari(*TableBr, {QStringLiteral("HSP_KDV_ORAN"), QStringLiteral("HSP_STP_ORAN")});
    // The ten captions follow the column order of the SELECT in listeyiAc; a column added there
    // needs its caption here at the same position.
    TableBr->setCaptions({S("No"), S("Tanım"), S("Gider Hes"), S("KDV%"), S("KDV Hes"), S("Kasa Hes"), S("Stop.%"),
                          S("Stopaj Hes"), S("Stopaj Karşı Hsp"), S("Varsayılan Açıklama")});
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(S("cxGrid"));
    cxGrid->setModel(TableBr);
    SiralanabilirYap(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only; every change to a template goes through the editor built in
    // sablonDuzenle.
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    // A double-click picks the template when the dialog was opened as a picker and opens the
    // editor otherwise, because BtnSec is visible only in mode 1.
    connect(cxGrid, &QTableView::doubleClicked, this, Guarded([this] {
        if (BtnSec->isVisible())
            BtnSecClick();
        else
            sablonDuzenle(false);
    }));
    EnterIleCiftTikla(cxGrid);

    BtnYeni = KomutDugmesi(this, "BtnYeni", S("&Yeni"));
    BtnDuzenle = KomutDugmesi(this, "BtnDuzenle", S("&Düzenle"));
    BtnSil = KomutDugmesi(this, "BtnSil", S("&Sil"));
    BtnSec = KomutDugmesi(this, "BtnSec", S("Sec"));
    BtnSec->setVisible(mode == 1);
    BtnKapat = KomutDugmesi(this, "BtnKapat", S("Kapat"));
    // Yeni opens the editor on an empty template; Düzenle opens it on the current row.
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { sablonDuzenle(true); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { sablonDuzenle(false); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormMakbuzTemplate::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormMakbuzTemplate::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only

    // The amount panel under the list, opened by "Sec".
    PanelTutar = new QWidget(this);
    PanelTutar->setObjectName(S("PanelTutar"));
    auto* pl = new QGridLayout(PanelTutar);
    // Each panel field recomputes the labels on textEdited, which Qt emits only for typing by the
    // user and not for setText, so code that fills a field must call tutarlariGoster itself.
    const auto edit = [&](QLineEdit*& e, const char* ad) {
        e = new QLineEdit(PanelTutar);
        e->setObjectName(QLatin1String(ad));
        e->setAlignment(Qt::AlignRight);
        connect(e, &QLineEdit::textEdited, this, Guarded(this, &TFormMakbuzTemplate::tutarlariGoster));
    };
    const auto etiket = [&](QLabel*& l, const char* ad) {
        l = new QLabel(PanelTutar);
        l->setObjectName(QLatin1String(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // The fixed minimum width keeps the result labels from shrinking when they are empty.
        l->setMinimumWidth(120);
    };
    edit(EditGider, "EditGider");
    edit(EditKdvOran, "EditKdvOran");
    edit(EditStopajOran, "EditStopajOran");
    etiket(LblKdv, "LblKdv");
    etiket(LblKasa, "LblKasa");
    etiket(LblStopaj, "LblStopaj");
    etiket(LblNet, "LblNet");
    pl->addWidget(new QLabel(S("Gider Hesabı"), PanelTutar), 0, 0);
    pl->addWidget(EditGider, 0, 1);
    pl->addWidget(new QLabel(S("KDV Oran"), PanelTutar), 1, 0);
    pl->addWidget(EditKdvOran, 1, 1);
    pl->addWidget(new QLabel(S("Stopaj Oranı"), PanelTutar), 2, 0);
    pl->addWidget(EditStopajOran, 2, 1);
    pl->addWidget(new QLabel(S("KDV Hesabı"), PanelTutar), 0, 2);
    pl->addWidget(LblKdv, 0, 3);
    pl->addWidget(new QLabel(S("Kasa Hesabı"), PanelTutar), 1, 2);
    pl->addWidget(LblKasa, 1, 3);
    pl->addWidget(new QLabel(S("Stopaj Hesabı"), PanelTutar), 2, 2);
    pl->addWidget(LblStopaj, 2, 3);
    pl->addWidget(new QLabel(S("Net Ücret"), PanelTutar), 3, 2);
    pl->addWidget(LblNet, 3, 3);
    BtnKdvHaric = KomutDugmesi(PanelTutar, "BtnKdvHaric", S("KDV Dahilden Hariç Hesapla"));
    BtnAktar = KomutDugmesi(PanelTutar, "BtnAktar", S("Aktar"));
    BtnIptal = KomutDugmesi(PanelTutar, "BtnIptal", S("İptal"));
    pl->addWidget(BtnKdvHaric, 3, 0, 1, 2);
    auto* pd = new QHBoxLayout;
    pd->addStretch();
    pd->addWidget(BtnAktar);
    pd->addWidget(BtnIptal);
    pl->addLayout(pd, 4, 0, 1, 4);
    connect(BtnKdvHaric, &QPushButton::clicked, this, Guarded(this, &TFormMakbuzTemplate::BtnKdvHaricClick));
    connect(BtnAktar, &QPushButton::clicked, this, Guarded(this, &TFormMakbuzTemplate::BtnAktarClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormMakbuzTemplate::BtnIptalClick));
    // The panel starts hidden; BtnSecClick and BtnAktarClick read isHidden to know whether a
    // template has been loaded into it.
    PanelTutar->hide();

    auto* dl = new QHBoxLayout;
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil})
        dl->addWidget(b);
    dl->addStretch();
    dl->addWidget(BtnSec);
    dl->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxGrid, 1);
    lay->addWidget(PanelTutar);
    lay->addLayout(dl);
    // Loads the list before the dialog is shown, so a current row exists from the start whenever
    // the table has rows.
    listeyiAc();
    resize(980, 460);
}

// Reloads the whole table and makes current the row whose MAK_ID equals konum, or the first row
// when none matches. For example, after a save returns 7 the row of template 7 is selected.
void TFormMakbuzTemplate::listeyiAc(int konum)
{
    TableBr->setStatement(m_db, S("SELECT MAK_ID, MAK_TANIM, HSP_GIDER, HSP_KDV_ORAN, HSP_KDV, HSP_KASA, HSP_STP_ORAN, "
                                  "HSP_STOPAJ, HSP_STP_KARSI, MAK_ACIKLAMA FROM MAKBUZTMP ORDER BY MAK_ID"));
    TableBr->open();
    TableBr->fetchAll();
    KolonlariAyarla(cxGrid);
    // -1 marks an empty table, for which no current index is set.
    int satir = TableBr->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < TableBr->rowCount(); ++r)
        if (TableBr->deger(r, S("MAK_ID")).toInt() == konum)
            satir = r;
    if (satir >= 0)
        cxGrid->setCurrentIndex(TableBr->index(satir, 0));
}

// The MAK_ID of the current row, read through the same column name as the SELECT. BtnSilClick
// treats a value of 0 or less as nothing selected.
int TFormMakbuzTemplate::seciliNo() const
{
    return TableBr->deger(cxGrid->currentIndex().row(), S("MAK_ID")).toInt();
}

// Builds a modal editor for each call. It returns false when the chosen template cannot be read or
// the user cancels, and true once a save has gone through. With yeni set, the editor starts from a
// default-constructed MakbuzSablonu.
bool TFormMakbuzTemplate::sablonDuzenle(bool yeni)
{
    MakbuzSablonu s;
    if (!yeni) {
        const auto o = MakbuzSablonOku(m_db, seciliNo());
        if (!o)
            return false;
        s = *o;
    }
    QDialog d(this);
    d.setWindowTitle(S("Makbuz Şablonu"));
    auto* form = new QFormLayout(&d);
    // maxLength stops typing at the given length, 50 for both text fields here.
    const auto satir = [&](const char* ad, const QString& baslik, const QString& deger, int uzunluk) {
        auto* e = new QLineEdit(deger, &d);
        e->setObjectName(QLatin1String(ad));
        e->setMaxLength(uzunluk);
        form->addRow(baslik, e);
        return e;
    };
    // Rates are held to 0–100 with two decimals; QDoubleSpinBox clamps a stored value outside that
    // range when it is set.
    const auto oran = [&](const char* ad, const QString& baslik, double deger) {
        auto* e = new QDoubleSpinBox(&d);
        e->setObjectName(QLatin1String(ad));
        e->setRange(0, 100);
        e->setDecimals(2);
        e->setValue(deger);
        form->addRow(baslik, e);
        return e;
    };
    // A code is chosen from its list, shown by name; a stored code no list holds stays.
    const auto kod = [&](const char* ad, const QString& baslik, const QString& deger, const char* tur) {
        auto* e = new QComboBox(&d);
        e->setObjectName(QLatin1String(ad));
        // The empty first entry carries an empty code, so a template may leave any account unset
        // and currentData then reads back an empty string.
        e->addItem(QString(), QString());
        // Each entry shows "code - name" but carries only the code as its data, which is what the
        // loop below stores in the template.
        for (const auto& [k, isim] : MakbuzHesapSecenekleri(m_db, QLatin1String(tur)))
            e->addItem(k + S(" - ") + isim, k);
        KayitliKoduGoster(e, deger);
        form->addRow(baslik, e);
        return e;
    };
    auto* tanim = satir("MAK_TANIM", S("Tanım"), s.MAK_TANIM, 50);
    auto* gider = kod("HSP_GIDER", S("Gider Hes"), s.HSP_GIDER, "M");
    auto* kdvOran = oran("HSP_KDV_ORAN", S("KDV%"), s.HSP_KDV_ORAN);
    auto* kdv = kod("HSP_KDV", S("KDV Hes"), s.HSP_KDV, "M");
    auto* kasa = kod("HSP_KASA", S("Kasa Hes"), s.HSP_KASA, "K");
    auto* stpOran = oran("HSP_STP_ORAN", S("Stop.%"), s.HSP_STP_ORAN);
    auto* stopaj = kod("HSP_STOPAJ", S("Stopaj Hes"), s.HSP_STOPAJ, "C");
    auto* karsi = kod("HSP_STP_KARSI", S("Stopaj Karşı Hsp"), s.HSP_STP_KARSI, "M");
    auto* aciklama = satir("MAK_ACIKLAMA", S("Varsayılan Açıklama"), s.MAK_ACIKLAMA, 50);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(bb);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept); // unguarded: ui only
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    // Cancel or close ends the loop with false. The editor's widgets persist between exec calls,
    // so a second round shows what was typed in the first.
    while (d.exec() == QDialog::Accepted) {
        s.MAK_TANIM = tanim->text();
        s.HSP_GIDER = gider->currentData().toString();
        s.HSP_KDV_ORAN = kdvOran->value();
        s.HSP_KDV = kdv->currentData().toString();
        s.HSP_KASA = kasa->currentData().toString();
        s.HSP_STP_ORAN = stpOran->value();
        s.HSP_STOPAJ = stopaj->currentData().toString();
        s.HSP_STP_KARSI = karsi->currentData().toString();
        s.MAK_ACIKLAMA = aciklama->text();
        // A refused or failed save is shown and the dialog opens again with what was typed.
        if (Guard([&] { listeyiAc(MakbuzSablonKaydet(m_db, s)); }))
            return true;
    }
    return false;
}

// Any answer other than yes, cancel included, leaves the record alone. After a delete the list is
// reloaded.
void TFormMakbuzTemplate::BtnSilClick()
{
    const int no = seciliNo();
    if (no <= 0 || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    MakbuzSablonSil(m_db, no);
    listeyiAc();
}

// A second press while the panel is open acts as Aktar. Otherwise the current template is copied
// into m_sablon, the expense field is cleared and its two rates are filled in.
void TFormMakbuzTemplate::BtnSecClick()
{
    if (!PanelTutar->isHidden()) {
        BtnAktarClick();
        return;
    }
    const auto s = MakbuzSablonOku(m_db, seciliNo());
    if (!s)
        return;
    m_sablon = *s;
    EditGider->clear();
    EditKdvOran->setText(FormatMoney(m_sablon.HSP_KDV_ORAN, S("0.##")));
    EditStopajOran->setText(FormatMoney(m_sablon.HSP_STP_ORAN, S("0.##")));
    PanelTutar->show();
    // The fields were filled with setText, which emits no textEdited, so the labels are recomputed
    // here.
    tutarlariGoster();
    EditGider->setFocus();
}

// Hides the panel without clearing m_sablon; the next Sec reloads the template anyway.
void TFormMakbuzTemplate::BtnIptalClick()
{
    PanelTutar->hide();
    cxGrid->setFocus();
}

// Both the labels and BtnAktarClick get their amounts here, so what is transferred always comes
// from the same three inputs that were shown.
MakbuzTutarlari TFormMakbuzTemplate::tutarlar() const
{
    return MakbuzHesapla(tutarSayi(EditGider), tutarSayi(EditKdvOran), tutarSayi(EditStopajOran));
}

// Writes the four results of tutarlar into the four labels, all in TutarBicimi.
void TFormMakbuzTemplate::tutarlariGoster()
{
    const MakbuzTutarlari t = tutarlar();
    LblKdv->setText(FormatMoney(t.V, TutarBicimi));
    LblKasa->setText(FormatMoney(t.C, TutarBicimi));
    LblStopaj->setText(FormatMoney(t.W, TutarBicimi));
    LblNet->setText(FormatMoney(t.N, TutarBicimi));
}

// Replaces the expense with KdvHaricTutar of the current expense and VAT rate. Pressing it twice
// applies it twice, since the field then holds the reduced amount.
void TFormMakbuzTemplate::BtnKdvHaricClick()
{
    EditGider->setText(FormatMoney(KdvHaricTutar(tutarSayi(EditGider), tutarSayi(EditKdvOran)), TutarBicimi));
    tutarlariGoster();
}

// Does nothing until a template is loaded into the open panel. Any of the three fields that
// SayiAlanlariGecerli rejects also stops the transfer.
void TFormMakbuzTemplate::BtnAktarClick()
{
    if (PanelTutar->isHidden() || m_sablon.MAK_ID <= 0)
        return;
    if (!SayiAlanlariGecerli({EditGider, EditKdvOran, EditStopajOran}))
        return;
    // The rates typed in the panel belong to the template itself.
    const double kdvOran = tutarSayi(EditKdvOran), stpOran = tutarSayi(EditStopajOran);
    // The rates are compared exactly as doubles, and the template is saved only when one of them
    // differs, so the next pick of it starts from the new rates.
    if (kdvOran != m_sablon.HSP_KDV_ORAN || stpOran != m_sablon.HSP_STP_ORAN) {
        m_sablon.HSP_KDV_ORAN = kdvOran;
        m_sablon.HSP_STP_ORAN = stpOran;
        MakbuzSablonKaydet(m_db, m_sablon);
    }
    // The rows built from the template and amounts go into the storage SonMakbuzSatirlari returns,
    // for the caller to read after the dialog closes. Each account code is named through
    // MakbuzHesapAdi on the same database.
    SonMakbuzSatirlari() = MakbuzSatirlari(m_sablon, tutarlar(), [this](const QString& tur, const QString& kod) {
        return MakbuzHesapAdi(m_db, tur, kod);
    });
    // secilen is set before accept so that MakbuzSablonSec can return it.
    secilen = m_sablon.MAK_ID;
    accept();
}

// Returns the picked MAK_ID, or 0 when the dialog closes any other way. In the code here the
// dialog accepts only from BtnAktarClick.
int MakbuzSablonSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormMakbuzTemplate f(ctx, mode, parent);
    return f.exec() == QDialog::Accepted ? f.secilen : 0;
}

} // namespace tornaly::accounts
