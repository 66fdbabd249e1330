/*
 * Shows the service follow-up calls stored for one work order and lets the user rebuild or delete
 * them. ShowServisAramaPer first completes the document's date and customer from the stored
 * record, then runs the dialog modally. ac fills the grid from ARAMAPER and runs again after each
 * change. Each row keeps its call's ARAMA_ID in the first cell's UserRole, which BtnSilClick uses
 * to delete.
 */
#include "aftersales/calls/forms/ServisAramaPer.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::aftersales {

TFormServisAramaPer::TFormServisAramaPer(const SessionContext& ctx, const ServisAramaBelge& belge, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_belge(belge)
{
    setObjectName(QStringLiteral("FormServisAramaPer"));
    setWindowTitle(QStringLiteral("Müşteri Arama Periyotları"));
    resize(520, 300);
    // Four read-only display columns; the call key is kept in item data, not in a column.
    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Arama Şekli"), QStringLiteral("Ref.Tarih"),
                                     QStringLiteral("Periyot(Gün)"), QStringLiteral("Arama Tarihi")});
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row carries its call's key: a sorted row still deletes the call it shows.
    SiralanabilirYap(Grid);
    BtnYenidenDuzenle = new QPushButton(QStringLiteral("Yeniden Düzenle"), this);
    BtnYenidenDuzenle->setObjectName(QStringLiteral("BtnYenidenDuzenle"));
    BtnSil = new QPushButton(QStringLiteral("Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(BtnYenidenDuzenle);
    butonlar->addWidget(BtnSil);
    butonlar->addStretch();
    butonlar->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Grid, 1);
    lay->addLayout(butonlar);
    connect(BtnYenidenDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnYenidenDuzenleClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // Without an invoice date there is nothing to count the periods from.
    BtnYenidenDuzenle->setEnabled(m_belge.tarih.isValid());
    ac();
}

void TFormServisAramaPer::ac()
{
    // The calls come back in the order of their days.
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);
    Query q(m_ctx.Database1, QStringLiteral("SELECT ARAMA_ID, ARA_TIP, REF_TRH, PERIYOT, ARAMA_TRH FROM ARAMAPER "
                                            "WHERE MUS_TIP = 'S' AND IE_NO = :IE ORDER BY ARAMA_TRH, ARAMA_ID"));
    // Only service calls (MUS_TIP 'S') of the document's work order are read.
    q.bind(QStringLiteral("IE"), m_belge.ieNo).exec();
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        auto* tip = new QTableWidgetItem(AraTipAdi(q.str(QStringLiteral("ARA_TIP"))));
        tip->setData(Qt::UserRole, q.integer(QStringLiteral("ARAMA_ID")));
        Grid->setItem(r, 0, tip);
        Grid->setItem(r, 1, new QTableWidgetItem(DisplayText(QVariant(q.date(QStringLiteral("REF_TRH"))))));
        auto* per = new QTableWidgetItem(PeriyotAdi(q.value(QStringLiteral("PERIYOT"))));
        per->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(r, 2, per);
        Grid->setItem(r, 3, new QTableWidgetItem(DisplayText(QVariant(q.date(QStringLiteral("ARAMA_TRH"))))));
    }
    // The first row becomes current so Sil has a row to work on; an empty result leaves none, and
    // Sil then returns at once.
    if (Grid->rowCount())
        Grid->setCurrentCell(0, 0);
}

void TFormServisAramaPer::BtnYenidenDuzenleClick()
{
    // The grid comes back whatever happened to the rows.
    Guard([this] { ServisAramalariYenidenDuzenle(m_ctx.Database1, m_belge); });
    ac();
}

void TFormServisAramaPer::BtnSilClick()
{
    const int r = Grid->currentRow();
    if (r < 0)
        return;
    if (AskYesNoCancel(QStringLiteral("Silmek İstediğinizden Emin misiniz?")) != MsgYes)
        return;
    // After a Yes, AramaSil removes the call by its key and ac rereads the grid.
    AramaSil(m_ctx.Database1, Grid->item(r, 0)->data(Qt::UserRole).toLongLong());
    ac();
}

int ShowServisAramaPer(const SessionContext& ctx, const ServisAramaBelge& belge, QWidget* parent)
{
    ServisAramaBelge b = belge;
    // The stored document is read only when the date or customer is missing. A missing satisNo
    // alone does not cause the read, but is filled when it happens: a document with tarih and
    // cariKod set and satisNo null opens with satisNo still null.
    if (!b.tarih.isValid() || b.cariKod.isEmpty()) {
        const ServisAramaBelge kayitli = ServisAramaBelgesi(ctx.Database1, b.ieNo);
        if (!b.tarih.isValid())
            b.tarih = kayitli.tarih;
        if (b.cariKod.isEmpty())
            b.cariKod = kayitli.cariKod;
        if (b.satisNo.isNull())
            b.satisNo = kayitli.satisNo;
    }
    TFormServisAramaPer f(ctx, b, parent);
    // Returns RunModal's result; Kapat accepts the dialog.
    return RunModal(f);
}

} // namespace tornaly::aftersales
