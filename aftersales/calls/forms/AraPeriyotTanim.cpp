/*
 * A dialog for editing the call periods as a table. Each row has combo boxes for kind and call
 * type and text cells for days and description, and the days cell's item also carries the period
 * id and survey id. ac reloads from the database, clears pending deletions and snapshots the rows.
 * degisti compares a fresh snapshot against that one and also counts pending deletions. Saving
 * sends satirlar() and the deleted ids to AramaPeriyotlariKaydet and then reloads, Vazgeç reloads
 * without saving, and kapanisSorusu offers to save changes before closing.
 */
#include "aftersales/calls/forms/AraPeriyotTanim.h"

#include "connection/DialogRunner.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {
enum PeriyotSutun { SutunSatSer, SutunAraTip, SutunGun, SutunAd };

// The pick list offers each kind with its letter ("B Satış", "S Servis"); the
// cell shows the word alone.
class HarfliSecenek : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The combo's item data sits in Qt::UserRole, so in the open list "Satış" is drawn as "B
    // Satış". The delegate is set on the popup view only, so the closed box shows the word alone.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (const QString harf = i.data(Qt::UserRole).toString(); !harf.isEmpty())
            o->text = harf + QLatin1Char(' ') + o->text;
    }
};
// The period id and survey id ride on the days cell's item under these roles.
constexpr int kPerIdRol = Qt::UserRole + 1;
constexpr int kAnketRol = Qt::UserRole + 2;

QPushButton* periyotButon(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused button does not become the dialog's default for the Enter
    // key.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFormAraPeriyotTanim::TFormAraPeriyotTanim(SessionContext& ctx, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormAraPeriyotTanim"));
    setWindowTitle(QStringLiteral("Müşteri Arama Periyotları Tanımlama"));
    resize(560, 360);
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Satış/Servis"), QStringLiteral("Arama Şekli"),
                                        QStringLiteral("Periyot(Gün)"), QStringLiteral("Açıklama")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    SiralamaYok(DBGrid1, QStringLiteral("choice boxes stand in its cells; the periods are typed and saved together"));
    // "Açıklama" takes no more than its column holds.
    KolonaSigdir(DBGrid1, SutunAd, ctx.Database1, QStringLiteral("PERIYOT"), QStringLiteral("PER_AD"));
    BtnEkle
 = periyotButon(this, QStringLiteral("Ekle"), "BtnEkle");
    BtnSil = periyotButon(this, QStringLiteral("Sil"), "BtnSil");
    BtnKaydet = periyotButon(this, QStringLiteral("Kaydet"), "BtnKaydet");
    BtnIptal = periyotButon(this, QStringLiteral("Vazgeç"), "BtnIptal");
    BtnKapat = periyotButon(this, QStringLiteral("&Kapat"), "BtnKapat");
    auto* butonlar = new QHBoxLayout;
    for (QPushButton* b : {BtnEkle, BtnSil, BtnKaydet, BtnIptal})
        butonlar->addWidget(b);
    butonlar->addStretch();
    butonlar->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(butonlar);

    connect(BtnEkle, &QPushButton::clicked, this, Guarded([this] { BtnEkleClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { BtnKaydetClick(); }));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded([this] { BtnIptalClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    ac();
}

void TFormAraPeriyotTanim::ac()
{
    m_silinenler.clear();
    DBGrid1->setRowCount(0);
    for (const AramaPeriyot& p : AramaPeriyotlari(m_ctx.Database1))
        satirEkle(p);
    DBGrid1->resizeColumnsToContents();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The snapshot is taken after filling, so a freshly loaded table counts as unchanged.
    m_okunan = gorunen();
}

// Each row becomes one string of: kind code, call type code, days text, description and period id,
// joined by the 0x1f unit separator.
QStringList TFormAraPeriyotTanim::gorunen() const
{
    QStringList out;
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        QStringList hucreler;
        for (int c : {SutunSatSer, SutunAraTip})
            hucreler << static_cast<QComboBox*>(DBGrid1->cellWidget(r, c))->currentData().toString();
        for (int c : {SutunGun, SutunAd}) {
            const QTableWidgetItem* i = DBGrid1->item(r, c);
            hucreler << (i ? i->text() : QString());
        }
        const QTableWidgetItem* gun = DBGrid1->item(r, SutunGun);
        hucreler << QString::number(gun ? gun->data(kPerIdRol).toLongLong() : 0);
        out << hucreler.join(QChar(0x1f));
    }
    return out;
}

// Pending deletions count as a change even when the visible rows match the snapshot.
bool TFormAraPeriyotTanim::degisti() const { return !m_silinenler.isEmpty() || gorunen() != m_okunan; }

bool TFormAraPeriyotTanim::kapanisSorusu()
{
    if (!degisti())
        return true;
    switch (AskYesNoCancel(QStringLiteral("Değişiklikler saklansın mı?"))) {
    // Yes closes only if the save succeeds. No closes and discards the changes, and any other
    // answer keeps the dialog open.
    case MsgYes: return BtnKaydetClick();
    case MsgNo: return true;
    default: return false;
    }
}

void TFormAraPeriyotTanim::satirEkle(const AramaPeriyot& p)
{
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    auto* satSer = new QComboBox(DBGrid1);
    satSer->addItem(QStringLiteral("Satış"), QStringLiteral("B"));
    satSer->addItem(QStringLiteral("Servis"), QStringLiteral("S"));
    satSer->view()->setItemDelegate(new HarfliSecenek(satSer));
    KayitliKoduGoster(satSer, p.SAT_SER);
    auto* araTip = new QComboBox(DBGrid1);
    araTip->addItem(QStringLiteral("Telefon"), QStringLiteral("T"));
    araTip->addItem(QStringLiteral("Mektup"), QStringLiteral("M"));
    KayitliKoduGoster(araTip, p.ARA_TIP);
    DBGrid1->setCellWidget(r, SutunSatSer, satSer);
    DBGrid1->setCellWidget(r, SutunAraTip, araTip);
    // A new row (id 0, 0 days) shows a blank days cell rather than "0".
    auto* gun = new QTableWidgetItem(p.PER_ID > 0 || p.PER_GUN ? QString::number(p.PER_GUN) : QString());
    gun->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gun->setData(kPerIdRol, p.PER_ID);
    gun->setData(kAnketRol, p.ANKET_ID);
    DBGrid1->setItem(r, SutunGun, gun);
    DBGrid1->setItem(r, SutunAd, new QTableWidgetItem(p.PER_AD));
}

QList<AramaPeriyot> TFormAraPeriyotTanim::satirlar() const
{
    QList<AramaPeriyot> out;
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        AramaPeriyot p;
        p.SAT_SER = static_cast<QComboBox*>(DBGrid1->cellWidget(r, SutunSatSer))->currentData().toString();
        p.ARA_TIP = static_cast<QComboBox*>(DBGrid1->cellWidget(r, SutunAraTip))->currentData().toString();
        const QTableWidgetItem* gun = DBGrid1->item(r, SutunGun);
        bool ok = false;
        // An empty or non-numeric days cell becomes 0, which AramaPeriyotEngel rejects when
        // saving.
        p.PER_GUN = gun ? gun->text().trimmed().toInt(&ok) : 0;
        if (!ok)
            p.PER_GUN = 0;
        p.PER_ID = gun ? gun->data(kPerIdRol).toLongLong() : 0;
        p.ANKET_ID = gun ? gun->data(kAnketRol) : QVariant();
        const QTableWidgetItem* ad = DBGrid1->item(r, SutunAd);
        p.PER_AD = ad ? ad->text().trimmed() : QString();
        out << p;
    }
    return out;
}

// Combo cells are matched by their visible word, for example "Servis". A word that is not found
// gives index -1, which leaves an empty code and fails validation.
void TFormAraPeriyotTanim::setCell(int row, int column, const QString& text)
{
    if (column == SutunSatSer || column == SutunAraTip) {
        auto* c = static_cast<QComboBox*>(DBGrid1->cellWidget(row, column));
        c->setCurrentIndex(c->findText(text));
        return;
    }
    // Cells that have no item are left alone.
    if (QTableWidgetItem* i = DBGrid1->item(row, column))
        i->setText(text);
}

void TFormAraPeriyotTanim::BtnEkleClick()
{
    satirEkle(AramaPeriyot{});
    DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, SutunGun);
    // The new row's days cell opens for typing straight away.
    DBGrid1->editItem(DBGrid1->item(DBGrid1->rowCount() - 1, SutunGun));
}

void TFormAraPeriyotTanim::BtnSilClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0)
        return;
    // A row that was never saved (id 0) simply disappears. A saved row's id waits in m_silinenler
    // until the next save or reload.
    const qint64 id = DBGrid1->item(r, SutunGun)->data(kPerIdRol).toLongLong();
    if (id > 0)
        m_silinenler << id;
    DBGrid1->removeRow(r);
}

bool TFormAraPeriyotTanim::BtnKaydetClick()
{
    QList<AramaPeriyot> liste = satirlar();
    int hatali = -1;
    // On failure the rows and pending deletions stay as they are, and the cursor moves to the
    // invalid row.
    if (!AramaPeriyotlariKaydet(m_ctx.Database1, liste, m_silinenler, &hatali)) {
        if (hatali >= 0)
            DBGrid1->setCurrentCell(hatali, SutunGun);
        return false;
    }
    // Reloading picks up the new ids and resets both the snapshot and the deletion list.
    ac();
    return true;
}

// Reloading drops all unsaved edits and pending deletions.
void TFormAraPeriyotTanim::BtnIptalClick() { ac(); }

void AraPeriyotGoster(SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on the stack and is run modally.
    TFormAraPeriyotTanim f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::aftersales
