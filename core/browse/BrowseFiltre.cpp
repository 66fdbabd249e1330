/*
 * Builds two dialogs for the grid: a filter editor whose rows of widgets each hold one condition,
 * and a column chooser that ticks the grid's columns. In the filter dialog, each Satir sits in
 * m_satirlar at the same position as its grid row, and that position is the number its signal
 * handlers capture. kur rebuilds the whole list whenever a row is removed or all rows are cleared,
 * so these numbers never drift. A field change refills the operator list, and an operator change
 * enables or disables the value boxes. kosullar reads the rows back as FiltreKosulu values, which
 * accept checks through FiltreKosullariOlustur before it closes the dialog.
 */
#include "browse/BrowseFiltre.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly {

// Holds the widgets of one condition row. The widgets are children of m_govde, so the struct owns
// none of them, and kur deletes it on its own.
struct TFiltreDlg::Satir {
    QComboBox* alan = nullptr;
    QComboBox* islec = nullptr;
    QLineEdit* deger = nullptr;
    QLineEdit* deger2 = nullptr;
    QToolButton* sil = nullptr;
};

TFiltreDlg::TFiltreDlg(const Dialect& dialect, const QList<FiltreAlani>& alanlar, const QList<FiltreKosulu>& kosullar,
                       QWidget* parent)
    : QDialog(parent), m_dialect(dialect), m_alanlar(alanlar)
{
    setObjectName(QStringLiteral("FormFiltre"));
    setWindowTitle(QStringLiteral("Filtre"));
    resize(720, 300);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Listede yalnız bu koşulların hepsine uyan kayıtlar gösterilir."), this));
    auto* kaydir = new QScrollArea(this);
    kaydir->setWidgetResizable(true);
    m_govde = new QWidget(kaydir);
    auto* govdeLay = new QVBoxLayout(m_govde);
    m_izgara = new QGridLayout;
    govdeLay->addLayout(m_izgara);
    govdeLay->addStretch();
    kaydir->setWidget(m_govde);
    // Stretch factor 1 gives the scroll area all the spare height, so the button row keeps its
    // natural size.
    lay->addWidget(kaydir, 1);
    auto* alt = new QHBoxLayout;
    auto dugme = [&](QPushButton*& b, const char* ad, const QString& yazi) {
        b = new QPushButton(yazi, this);
        b->setObjectName(QString::fromLatin1(ad));
        // With auto-default off, pressing Enter in a value box does not press one of these buttons
        // by default.
        b->setAutoDefault(false);
        alt->addWidget(b);
    };
    dugme(BtnKosulEkle, "BtnKosulEkle", QStringLiteral("Koşul Ekle"));
    dugme(BtnTemizle, "BtnTemizle", QStringLiteral("Temizle"));
    alt->addStretch();
    dugme(BtnTamam, "BtnTamam", QStringLiteral("&Tamam"));
    dugme(BtnVazgec, "BtnVazgec", QStringLiteral("&Vazgeç"));
    lay->addLayout(alt);
    connect(BtnKosulEkle, &QPushButton::clicked, this, Guarded(this, &TFiltreDlg::KosulEkle));
    connect(BtnTemizle, &QPushButton::clicked, this, Guarded(this, &TFiltreDlg::Temizle));
    connect(BtnTamam, &QPushButton::clicked, this, Guarded(this, &TFiltreDlg::accept));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // The starting rows are built only here, because satirEkle places its widgets into m_govde and
    // m_izgara, which must exist first.
    kur(kosullar);
}

void TFiltreDlg::kur(const QList<FiltreKosulu>& kosullar)
{
    for (Satir* s : std::as_const(m_satirlar)) {
        for (QWidget* w : {static_cast<QWidget*>(s->alan), static_cast<QWidget*>(s->islec),
                           static_cast<QWidget*>(s->deger), static_cast<QWidget*>(s->deger2),
                           static_cast<QWidget*>(s->sil)})
        {
            // A row's own "X" may be what asked for this: its widgets go once the click is over.
            m_izgara->removeWidget(w);
            // Clearing the name stops a dying widget from answering a lookup by name such as
            // BtnSil0, which a rebuilt row below takes again before the old widget is deleted.
            // Hiding it makes the old row vanish at once.
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        // Only the Satir struct is freed here; its widgets go through deleteLater above.
        delete s;
    }
    m_satirlar.clear();
    // Rows are renumbered 0..n-1 by position, so each new handler's captured no equals its index
    // in m_satirlar.
    for (int i = 0; i < kosullar.size(); ++i)
        satirEkle(kosullar.at(i), i);
}

void TFiltreDlg::satirEkle(const FiltreKosulu& k, int no)
{
    auto* s = new Satir;
    s->alan = new QComboBox(m_govde);
    // The row number in each object name lets a row's widgets be found by name, e.g. CmbAlan2 for
    // the third row.
    s->alan->setObjectName(QStringLiteral("CmbAlan%1").arg(no));
    // Each item shows the caption, or the field name when there is no caption, and carries the
    // field name as data for the findData below.
    for (const FiltreAlani& a : std::as_const(m_alanlar))
        s->alan->addItem(a.baslik.isEmpty() ? a.alan : a.baslik, a.alan);
    s->islec = new QComboBox(m_govde);
    s->islec->setObjectName(QStringLiteral("CmbIslec%1").arg(no));
    s->deger = new QLineEdit(k.deger, m_govde);
    s->deger->setObjectName(QStringLiteral("EditDeger%1").arg(no));
    s->deger2 = new QLineEdit(k.deger2, m_govde);
    s->deger2->setObjectName(QStringLiteral("EditDeger2%1").arg(no));
    s->sil = new QToolButton(m_govde);
    s->sil->setObjectName(QStringLiteral("BtnSil%1").arg(no));
    s->sil->setText(QStringLiteral("X"));
    s->sil->setToolTip(QStringLiteral("Koşulu Sil"));
    // The row must be in m_satirlar before alanDegisti and islecDegisti run, because they look it
    // up by no.
    m_satirlar << s;
    m_izgara->addWidget(s->alan, no, 0);
    m_izgara->addWidget(s->islec, no, 1);
    m_izgara->addWidget(s->deger, no, 2);
    m_izgara->addWidget(s->deger2, no, 3);
    m_izgara->addWidget(s->sil, no, 4);
    const int alan = s->alan->findData(k.alan);
    // A field not found among m_alanlar gives -1 from findData, so the row falls back to the first
    // field.
    s->alan->setCurrentIndex(qMax(0, alan));
    alanDegisti(no);
    // alanDegisti has already filled in the operators for the field's kind. An operator that kind
    // does not offer, such as İçerir on a number, is not found, and the operator alanDegisti chose
    // stays.
    const int islec = s->islec->findData(int(k.islec));
    if (islec >= 0)
        s->islec->setCurrentIndex(islec);
    islecDegisti(no);
    // These are connected only after the starting values are set, so setting those values does not
    // run the handlers a second time.
    connect(s->alan, &QComboBox::currentIndexChanged, this, Guarded([this, no] { alanDegisti(no); }));
    connect(s->islec, &QComboBox::currentIndexChanged, this, Guarded([this, no] { islecDegisti(no); }));
    // Removing a row reads every row back, drops entry no and rebuilds all rows, so later rows
    // move up and are renumbered. Example: deleting row 1 of three rebuilds rows 0 and 1 from the
    // former rows 0 and 2.
    connect(s->sil, &QToolButton::clicked, this, Guarded([this, no] {
        QList<FiltreKosulu> kalan = kosullar();
        kalan.removeAt(no);
        kur(kalan);
    }));
}

void TFiltreDlg::alanDegisti(int no)
{
    Satir* s = m_satirlar.at(no);
    const int a = s->alan->currentIndex();
    // No selection, or an index past the end of m_alanlar, is treated as a text field.
    const AramaTuru tur = a >= 0 && a < m_alanlar.size() ? m_alanlar.at(a).tur : AramaTuru::Metin;
    const QVariant onceki = s->islec->currentData();
    // Signals stay blocked while the list is cleared and refilled, so islecDegisti does not run on
    // a half-built list; it is called once at the end instead.
    QSignalBlocker b(s->islec);
    s->islec->clear();
    for (FiltreIslec i : FiltreIslecleri(tur))
        s->islec->addItem(FiltreIslecAdi(i), int(i));
    // The previous operator is kept if the new kind still offers it; otherwise the first, Eşit, is
    // chosen. Example: moving from a text field set to İçerir to a date field lands on Eşit.
    const int yer = s->islec->findData(onceki);
    s->islec->setCurrentIndex(qMax(0, yer));
    islecDegisti(no);
}

void TFiltreDlg::islecDegisti(int no)
{
    Satir* s = m_satirlar.at(no);
    const auto i = FiltreIslec(s->islec->currentData().toInt());
    // Boş and Boş Değil need no value, and only Arasında uses the second box. kosullar reads a
    // disabled box as empty, so these flags also decide which values are passed on.
    const bool deger = i != FiltreIslec::Bos && i != FiltreIslec::BosDegil;
    s->deger->setEnabled(deger);
    s->deger2->setEnabled(i == FiltreIslec::Arasinda);
}

QList<FiltreKosulu> TFiltreDlg::kosullar() const
{
    QList<FiltreKosulu> out;
    for (const Satir* s : m_satirlar) {
        const int a = s->alan->currentIndex();
        // A row with no valid field chosen gives no condition.
        if (a < 0 || a >= m_alanlar.size())
            continue;
        const FiltreAlani& alan = m_alanlar.at(a);
        FiltreKosulu k;
        k.alan = alan.alan;
        k.baslik = alan.baslik;
        k.kolon = alan.kolon;
        k.tur = alan.tur;
        k.islec = FiltreIslec(s->islec->currentData().toInt());
        // Text left in a disabled box is dropped rather than passed on.
        k.deger = s->deger->isEnabled() ? s->deger->text() : QString();
        k.deger2 = s->deger2->isEnabled() ? s->deger2->text() : QString();
        out << k;
    }
    return out;
}

void TFiltreDlg::KosulEkle()
{
    // With no fields there is nothing for a row to pick, so no row is added.
    if (m_alanlar.isEmpty())
        return;
    FiltreKosulu k;
    const FiltreAlani& a = m_alanlar.constFirst();
    k.alan = a.alan;
    k.tur = a.tur;
    // Text fields start on İçerir; every other kind, Yok included, starts on Eşit.
    k.islec = a.tur == AramaTuru::Metin ? FiltreIslec::Icerir : FiltreIslec::Esit;
    // The new row's number is the current count, which is its position at the end of m_satirlar.
    satirEkle(k, int(m_satirlar.size()));
    m_satirlar.constLast()->deger->setFocus();
}

void TFiltreDlg::Temizle()
{
    kur({});
}

void TFiltreDlg::accept()
{
    // The SQL built here serves only as a check. On an error the message is shown and the dialog
    // stays open with its rows intact.
    const AramaKosulu k = FiltreKosullariOlustur(m_dialect, kosullar());
    if (!k.gecerli()) {
        ShowWarning(k.hata);
        return;
    }
    QDialog::accept();
}

TKolonSeciciDlg::TKolonSeciciDlg(QTableView* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("FormKolonSecici"));
    setWindowTitle(QStringLiteral("Kolon Seçici"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Gösterilecek kolonlar"), this));
    LstKolonlar = new QListWidget(this);
    LstKolonlar->setObjectName(QStringLiteral("LstKolonlar"));
    const QHeaderView* h = grid->horizontalHeader();
    // The header is walked in visual order, so the list matches the column order on screen after
    // columns are moved. The logical index stored in UserRole is what setColumnHidden needs.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        // Header captions are read from the grid's model, so the grid must have a model when the
        // dialog is built.
        auto* item = new QListWidgetItem(grid->model()->headerData(logical, Qt::Horizontal).toString(), LstKolonlar);
        item->setData(Qt::UserRole, logical);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Ticks start from the grid's current hidden state.
        item->setCheckState(h->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
    }
    lay->addWidget(LstKolonlar, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    alt->addWidget(BtnTamam);
    alt->addWidget(BtnVazgec);
    lay->addLayout(alt);
    connect(BtnTamam, &QPushButton::clicked, this, Guarded(this, &TKolonSeciciDlg::accept));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void TKolonSeciciDlg::accept()
{
    bool biri = false;
    // Confirms that at least one column is ticked before anything on the grid is changed.
    for (int i = 0; i < LstKolonlar->count(); ++i)
        biri = biri || LstKolonlar->item(i)->checkState() == Qt::Checked;
    if (!biri) {
        ShowWarning(QStringLiteral("En az bir kolon gösterilmelidir."));
        return;
    }
    for (int i = 0; i < LstKolonlar->count(); ++i) {
        const QListWidgetItem* item = LstKolonlar->item(i);
        // Every column is set from its tick, shown or hidden, not only the ones that changed.
        m_grid->setColumnHidden(item->data(Qt::UserRole).toInt(), item->checkState() != Qt::Checked);
    }
    QDialog::accept();
}

} // namespace tornaly
