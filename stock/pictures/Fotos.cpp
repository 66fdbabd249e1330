/*
 * A dialog that lists the pictures in STOKRESM by number and name and shows the current one's
 * image beside the list. The user can add a JPEG file, replace a picture's image, rename it,
 * delete it, or pick one. Each change goes through the picture helpers; listele then reloads the
 * whole list and reselects a number, and resmiGoster refreshes the name box and image from the
 * current row. secilen holds the outcome that StokResimSec returns after exec: a number from
 * BtnSecClick, or -1 from Kapat or an empty list.
 */
#include "stock/pictures/Fotos.h"
#include "guard/FormGuard.h"

#include "messages/Messages.h"
#include "sql/SqlHelpers.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/pictures/ResimKutusu.h"
#include "stock/pictures/StokResim.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

// The dialog's query model; it adds nothing to BoundQueryModel.
class TFormFotos::Model : public BoundQueryModel {
public:
    using BoundQueryModel::BoundQueryModel;
};

namespace {
// The file dialog filter, offering .jpg and .jpeg files.
const QString kFiltre = QStringLiteral("JPEG (*.jpg);;JPEG (*.jpeg)");
} // namespace

// sec only controls whether the Seç button is visible; a double click or Enter on the list still
// picks.
TFormFotos::TFormFotos(const SessionContext& ctx, bool sec, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormFotos"));
    setWindowTitle(QStringLiteral("Stok Resimleri"));
    auto* ana = new QHBoxLayout(this);
    auto* sol = new QVBoxLayout;
    auto* ara = new QHBoxLayout;
    EditAra = new QLineEdit(this);
    EditAra->setObjectName(QStringLiteral("EditAra"));
    auto* araEtiket = new QLabel(QStringLiteral("&Ara"), this);
    araEtiket->setBuddy(EditAra);
    ara->addWidget(araEtiket);
    ara->addWidget(EditAra, 1);
    sol->addLayout(ara);
    auto* ad = new QHBoxLayout;
    EditResimAdi = new QLineEdit(this);
    EditResimAdi->setObjectName(QStringLiteral("EditResimAdi"));
    // Picture names are limited to 40 characters.
    EditResimAdi->setMaxLength(40);
    auto* adEtiket = new QLabel(QStringLiteral("&Resim Adı"), this);
    adEtiket->setBuddy(EditResimAdi);
    ad->addWidget(adEtiket);
    ad->addWidget(EditResimAdi, 1);
    sol->addLayout(ad);
    GridResim = new QTableView(this);
    GridResim->setObjectName(QStringLiteral("GridResim"));
    m_model = new Model(this);
    ListeHazirla(GridResim, m_model, {{{QStringLiteral("RESIM_NO"), QStringLiteral("No")},
                                       {QStringLiteral("RESIM_ADI"), QStringLiteral("Adı")}}});
    SiralanabilirListe(GridResim);
    // The picture and its name follow the current row.
    connect(GridResim->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded(this, &TFormFotos::resmiGoster));
    sol->addWidget(GridResim, 1);
    auto* dugmeler = new QHBoxLayout;
    BtnYeni = new QPushButton(QStringLiteral("Yeni"), this);
    BtnYeni->setObjectName(QStringLiteral("BtnYeni"));
    BtnDegistir = new QPushButton(QStringLiteral("Resmi Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnSil = new QPushButton(QStringLiteral("Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnSec = new QPushButton(QStringLiteral("Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    BtnSec->setVisible(sec);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil, BtnSec, BtnKapat}) {
        // No button becomes the dialog's default, so Enter in the edit boxes does not press one.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    sol->addLayout(dugmeler);
    ana->addLayout(sol, 1);
    auto* sag = new QVBoxLayout;
    ImgResim = new ResimKutusu(this);
    ImgResim->setObjectName(QStringLiteral("ImgResim"));
    // Hidden until data is present but cannot be shown as an image.
    LblDosyaHatasi = new QLabel(DosyaHatasiMesaji(), this);
    LblDosyaHatasi->setObjectName(QStringLiteral("LblDosyaHatasi"));
    LblDosyaHatasi->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LblDosyaHatasi->hide();
    sag->addWidget(LblDosyaHatasi);
    sag->addWidget(ImgResim, 1);
    ana->addLayout(sag, 2);

    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormFotos::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormFotos::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormFotos::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormFotos::BtnSecClick));
    // Kapat always reports no choice before closing.
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] {
        secilen = -1;
        reject();
    }));
    connect(GridResim, &QTableView::doubleClicked, this, Guarded(this, &TFormFotos::BtnSecClick));
    // Enter on the list picks as a double click does, "Seç" shown or not.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), GridResim);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, Guarded(this, &TFormFotos::BtnSecClick));
    }
    // fetchAll runs first so rows not yet fetched are searched too. The search moves to the first
    // row whose name starts with the typed text, case-sensitively; when nothing matches, the
    // current row stays. Empty text matches the first row.
    connect(EditAra, &QLineEdit::textEdited, this, Guarded([this](const QString& t) {
        m_model->fetchAll();
        const int c = m_model->columnOf(QStringLiteral("RESIM_ADI"));
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (m_model->index(r, c).data().toString().startsWith(t)) {
                GridResim->setCurrentIndex(m_model->index(r, 0));
                return;
            }
    }));
    // Enter in the search box moves focus to the list, where a second Enter picks.
    connect(EditAra, &QLineEdit::returnPressed, GridResim, qOverload<>(&QWidget::setFocus)); // unguarded: ui only
    // Writes only when a row is current and the text was edited. Clearing the modified flag stops
    // the next editingFinished from writing again, and listele(no) keeps the renamed row current.
    connect(EditResimAdi, &QLineEdit::editingFinished, this, Guarded([this] {
        const int no = mevcutNo();
        if (no > 0 && EditResimAdi->isModified()) {
            ResimAdiDegistir(m_ctx.Database1, no, EditResimAdi->text());
            EditResimAdi->setModified(false);
            listele(no);
        }
    }));
    listele();
    resize(860, 520);
}

// Reopens the statement and fetches every row so the search for git sees them all. It selects the
// row whose RESIM_NO equals git and falls back to the first row, e.g. after a delete. resmiGoster
// is called directly so the panel refreshes even when the current row did not change.
void TFormFotos::listele(int git)
{
    m_model->setStatement(m_ctx.Database1, QStringLiteral("SELECT RESIM_NO, RESIM_ADI FROM STOKRESM ORDER BY RESIM_NO"));
    m_model->open();
    m_model->fetchAll();
    KolonlariSigdir(GridResim);
    int satir = m_model->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->index(r, 0).data(Qt::EditRole).toInt() == git)
            satir = r;
    if (satir >= 0)
        GridResim->setCurrentIndex(m_model->index(satir, 0));
    resmiGoster();
}

// Returns -1 when no row is current; otherwise the RESIM_NO in column 0 of that row.
int TFormFotos::mevcutNo() const
{
    const int r = GridResim->currentIndex().row();
    return r < 0 ? -1 : m_model->index(r, 0).data(Qt::EditRole).toInt();
}

// The image is cleared when no row is current or the stored data is empty. The red label appears
// only when data exists but resimGoster fails.
void TFormFotos::resmiGoster()
{
    const int no = mevcutNo();
    LblDosyaHatasi->hide();
    EditResimAdi->setText(no > 0 ? m_model->index(GridResim->currentIndex().row(), 1).data().toString() : QString());
    if (no <= 0) {
        ImgResim->temizle();
        return;
    }
    const QByteArray b = ResimOku(m_ctx.Database1, no);
    if (b.isEmpty()) {
        ImgResim->temizle();
        return;
    }
    if (!ImgResim->resimGoster(b))
        LblDosyaHatasi->show();
}

// The picture is named after the file minus its last extension, e.g. "a.b.jpg" gives "a.b". A
// negative number from ResimEkle means failure, and hata holds the message. On success the new row
// is selected and the name box gets focus for renaming.
void TFormFotos::dosyaEkle(const QString& dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowWarning(DosyaHatasiMesaji());
        return;
    }
    QString hata;
    const int no = ResimEkle(m_ctx.Database1, QFileInfo(dosya).completeBaseName(), f.readAll(), &hata);
    if (no < 0) {
        ShowWarning(hata);
        return;
    }
    listele(no);
    EditResimAdi->setFocus();
}

void TFormFotos::BtnYeniClick()
{
    const QString dosya = Messages().askOpenFile(QStringLiteral("Resim"), kFiltre);
    if (dosya.isEmpty())
        return;
    dosyaEkle(dosya);
}

// The warning shows hata when the helper set it, and the file error message otherwise, which
// covers a file that cannot be opened.
void TFormFotos::BtnDegistirClick()
{
    const int no = mevcutNo();
    if (no <= 0)
        return;
    const QString dosya = Messages().askOpenFile(QStringLiteral("Resim"), kFiltre);
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    QString hata;
    if (!f.open(QIODevice::ReadOnly) || !ResimDegistir(m_ctx.Database1, no, f.readAll(), &hata)) {
        ShowWarning(hata.isEmpty() ? DosyaHatasiMesaji() : hata);
        return;
    }
    resmiGoster();
}

// Asks for confirmation with No as the default answer, then reloads to the first row.
void TFormFotos::BtnSilClick()
{
    const int no = mevcutNo();
    if (no <= 0)
        return;
    if (Messages().show(MsgIcon::Confirmation, QStringLiteral("Silmek İstediğinize Emin misiniz?"), MsgYes | MsgNo,
                        MsgNo, QStringLiteral("Onay!")) != MsgYes)
        return;
    ResimSil(m_ctx.Database1, no);
    listele();
}

// An empty list reports -1 even if mevcutNo would give another value.
void TFormFotos::BtnSecClick()
{
    secilen = m_model->rowCount() == 0 ? -1 : mevcutNo();
    accept();
}

// Runs the dialog modally and returns its secilen.
int StokResimSec(const SessionContext& ctx, bool sec, QWidget* parent)
{
    TFormFotos f(ctx, sec, parent);
    f.exec();
    return f.secilen;
}

} // namespace tornaly::stock
