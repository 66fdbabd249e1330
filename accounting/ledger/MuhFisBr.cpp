/*
 * Implements the voucher browser dialog. The constructor builds a date range, the command buttons
 * and two read-only grids, then lists at once. Listing fills the upper grid with FIS headers in
 * the range, newest first, selects the top row and loads that voucher's FISAYR lines into the
 * lower grid; every change of the current row reloads the lines. "Yeni" and "Değiştir" open the
 * typing form through MuhFisGir, and when it returns a voucher number, fiseGit widens the range to
 * that voucher's year if needed, lists again and selects it. "Sil" asks first, calls MuhFisSil and
 * lists again unless the period is locked.
 */
#include "accounting/ledger/MuhFisBr.h"
#include "util/GunSiniri.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "accounting/ledger/MuhFisGir.h"
#include "accounting/transfer/MuhEntegre.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

// A grid bound to a model for viewing only: sortable, whole-row single selection, no editing, last
// column stretched, no row headers and no word wrap.
QTableView* tablo(QWidget* parent, const QString& ad, BoundQueryModel* model)
{
    auto* t = new QTableView(parent);
    t->setObjectName(ad);
    t->setModel(model);
    SiralanabilirYap(t);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setWordWrap(false);
    return t;
}

// Columns fitted to what they hold; a long description is cut at a width that
// leaves the amounts in view.
void kolonlariSigdir(QTableView* t)
{
    t->resizeColumnsToContents();
    // Only columns wider than 340 pixels are cut; narrower ones keep the width they were fitted
    // to.
    for (int c = 0; c < t->model()->columnCount(); ++c)
        if (t->columnWidth(c) > 340)
            t->setColumnWidth(c, 340);
}

QDateEdit* tarihKutusu(QWidget* parent, const QString& ad, const QDate& tarih)
{
    auto* e = new TTarihEdit(tarih, parent);
    e->setObjectName(ad);
    return e;
}

} // namespace

TFormMuhFisBr::TFormMuhFisBr(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_fisler(new BoundQueryModel(this)), m_satirlar(new BoundQueryModel(this))
{
    setObjectName(QStringLiteral("FormMuhFisBr"));
    setWindowTitle(QStringLiteral("Muhasebe Fişleri"));
    // The default range is the whole working year, or the current calendar year when CalismaYiliNo
    // is 0 or below.
    const int yil = m_ctx.CalismaYiliNo > 0 ? m_ctx.CalismaYiliNo : QDate::currentDate().year();
    EditBasTarih = tarihKutusu(this, QStringLiteral("EditBasTarih"), QDate(yil, 1, 1));
    EditBitTarih = tarihKutusu(this, QStringLiteral("EditBitTarih"), QDate(yil, 12, 31));
    BtnListele = new QPushButton(QStringLiteral("&Listele"), this);
    BtnListele->setObjectName(QStringLiteral("BtnListele"));
    BtnYeni = new QPushButton(QStringLiteral("Yeni"), this);
    BtnYeni->setObjectName(QStringLiteral("BtnYeni"));
    BtnDegistir = new QPushButton(QStringLiteral("Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnSil = new QPushButton(QStringLiteral("Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // The editing buttons are enabled unless the user's diger10 is "H"; Listele and Kapat stay
    // enabled for every user.
    const bool yetki = m_ctx.AktifKullanici.diger10 != QLatin1String("H");
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil})
        b->setEnabled(yetki);
    GridFis = tablo(this, QStringLiteral("GridFis"), m_fisler);
    GridSatir = tablo(this, QStringLiteral("GridSatir"), m_satirlar);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    ust->addWidget(EditBasTarih);
    ust->addWidget(new QLabel(QStringLiteral("-"), this));
    ust->addWidget(EditBitTarih);
    ust->addWidget(BtnListele);
    ust->addStretch(1);
    ust->addWidget(BtnYeni);
    ust->addWidget(BtnDegistir);
    ust->addWidget(BtnSil);
    ust->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(GridFis, 3);
    lay->addWidget(GridSatir, 2);

    connect(BtnListele, &QPushButton::clicked, this, Guarded([this] { BtnListeleClick(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded([this] { BtnDegistirClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close); // unguarded: ui only
    // Moving to another voucher row reloads the lower grid with that voucher's lines.
    connect(GridFis->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirlariGoster(); }));
    resize(1240, 660);
    // The first list runs as soon as the dialog is built, with the default range.
    Guard([this] { BtnListeleClick(); });
}

void TFormMuhFisBr::BtnListeleClick()
{
    // Half-open day range: the last day is whole.
    m_fisler->setStatement(m_ctx.Database1,
                           QStringLiteral("SELECT FISNO, TARIH, TUR, FISNUMARA, YEVMIYE_NO, BELGENO, ACIKLAMA, BORC, "
                                          "ALACAK, ENT_TIP, ENT_REF_NO FROM FIS WHERE TARIH >= :BAS AND TARIH < :BIT "
                                          "ORDER BY TARIH DESC, FISNO DESC"),
                           {{QStringLiteral("BAS"), QDateTime(EditBasTarih->date(), QTime(0, 0))},
                            {QStringLiteral("BIT"), GunSonuSiniri(EditBitTarih->date())}});
    m_fisler->setOrderKeys({QStringLiteral("FISNO")});
    SetTutarAlanlari(*m_fisler, {QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    SetSayiAlanlari(*m_fisler, {QStringLiteral("FISNO"), QStringLiteral("YEVMIYE_NO"), QStringLiteral("ENT_REF_NO")});
    m_fisler->setCaptions({QStringLiteral("Fiş No"), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                           QStringLiteral("Fiş Numara"), QStringLiteral("Yevmiye No"), QStringLiteral("Belge No"),
                           QStringLiteral("Açıklama"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
                           QStringLiteral("Ent.Tip"), QStringLiteral("Ent.Ref.No")});
    m_fisler->open();
    kolonlariSigdir(GridFis);
    // Newest first: the voucher just posted is the one the user comes to see.
    if (m_fisler->rowCount() > 0)
        GridFis->selectRow(0);
    // Called directly so the lower grid is refreshed even when the list is empty; seciliFisNo then
    // gives 0 and the lines are queried for FISNO 0.
    satirlariGoster();
}

double TFormMuhFisBr::seciliFisNo() const
{
    // The current index is the row the cursor is on; any column of it gives that row's FISNO.
    const QModelIndex i = GridFis->currentIndex();
    if (!i.isValid())
        return 0;
    return m_fisler->record(i.row()).value(QStringLiteral("FISNO")).toDouble();
}

bool TFormMuhFisBr::fiseGit(double fisNo)
{
    // Only the voucher's date is read, to decide whether the shown range already holds it.
    Query q(m_ctx.Database1, QStringLiteral("SELECT TARIH FROM FIS WHERE FISNO = :F"));
    q.bind(QStringLiteral("F"), fisNo).exec();
    if (!q.next())
        return false;
    const QDate tarih = q.date(QStringLiteral("TARIH"));
    q.finish();
    // A date outside the range replaces the range with the whole calendar year of the voucher; an
    // invalid date leaves the range as it was.
    if (tarih.isValid() && (tarih < EditBasTarih->date() || tarih > EditBitTarih->date())) {
        EditBasTarih->setDate(QDate(tarih.year(), 1, 1));
        EditBitTarih->setDate(QDate(tarih.year(), 12, 31));
    }
    BtnListeleClick();
    // Walks the rows one by one and fetches more from the model when the loaded ones run out, so a
    // voucher beyond the first batch is still found; false once every row is read without a match.
    // The match is exact equality of the FISNO values.
    for (int r = 0;; ++r) {
        if (r >= m_fisler->rowCount() && m_fisler->canFetchMore())
            m_fisler->fetchMore();
        if (r >= m_fisler->rowCount())
            return false;
        if (m_fisler->record(r).value(QStringLiteral("FISNO")).toDouble() == fisNo) {
            GridFis->selectRow(r);
            satirlariGoster();
            return true;
        }
    }
}

void TFormMuhFisBr::satirlariGoster()
{
    // The statement is reset on each call with the current voucher number, lines in SIRANO order.
    m_satirlar->setStatement(m_ctx.Database1,
                             QStringLiteral("SELECT SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, BELGE_NO FROM FISAYR "
                                            "WHERE FISNO = :F ORDER BY SIRANO"),
                             {{QStringLiteral("F"), seciliFisNo()}});
    SetTutarAlanlari(*m_satirlar, {QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    m_satirlar->setCaptions({QStringLiteral("Sıra"), QStringLiteral("Hesap Kodu"), QStringLiteral("Açıklama"),
                             QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("Belge No")});
    m_satirlar->open();
    kolonlariSigdir(GridSatir);
}

void TFormMuhFisBr::BtnYeniClick()
{
    // With 0, MuhFisGir opens an empty voucher; it returns the saved FISNO, or 0 when the form was
    // left without saving.
    const double no = MuhFisGir(m_ctx, 0, this);
    if (no > 0)
        fiseGit(no);
}

void TFormMuhFisBr::BtnDegistirClick()
{
    const double no = seciliFisNo();
    if (no <= 0)
        return;
    // Listing and selecting again after a save shows the changed header totals and lines.
    if (MuhFisGir(m_ctx, no, this) > 0)
        fiseGit(no);
}

void TFormMuhFisBr::BtnSilClick()
{
    const double no = seciliFisNo();
    if (no <= 0)
        return;
    // Nothing is deleted unless the user answers yes.
    if (!AskYesNo(QStringLiteral("%1 nolu fiş silinsin mi?").arg(SayiMetni(no)), MsgNo))
        return;
    // A voucher in a closed period is refused with the lock message by the delete itself.
    if (MuhFisSil(m_ctx, m_ctx.Database1, no) == FisSilmeSonucu::KilitliDonem)
        return;
    // Every other result lists again, so the deleted voucher leaves the grid and the first row is
    // selected.
    BtnListeleClick();
}

} // namespace tornaly::accounting
