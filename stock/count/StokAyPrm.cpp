/*
 * Reads and writes the SIPMTRX price-band matrix and shows it in an editable window. SipMatrisiOku
 * takes the headings from the first row by FIYAT and every nonzero-price row, and SipMatrisiYaz
 * replaces those rows in one transaction. Yukle fills the grid with cells that keep their read
 * value beside their shown text, so BtnSaklaClick saves untouched cells unrounded and parses only
 * edited ones. m_degisti records edits, m_yukleniyor keeps Yukle's own cell writes from counting
 * as edits, and kapanisSorusu asks before closing while edits are unsaved.
 */
#include "stock/count/StokAyPrm.h"
#include "controls/KayitGezgini.h"
#include "controls/SabitKolon.h"
#include "controls/Siralama.h"
#include "controls/YazilanHucre.h"
#include "util/Utf8.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tornaly::stock {

namespace {
using text::S;

// A null or invalid value shows as an empty cell, so an empty matrix entry is never displayed as
// 0.
QString siparisSayiMetni(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : FormatMoney(v.toDouble(), S(",0.####"));
}

// A cell showing a stored value: the value itself is kept beside the text,
// so that a cell left as shown is saved unrounded.
constexpr int kOkunanDeger = Qt::UserRole;
// The text shown at load, which hucreDegeri compares with the current text to tell whether the
// cell was touched.
constexpr int kOkunanMetin = Qt::UserRole + 1;
QTableWidgetItem* degerHucresi(const QString& metin, const QVariant& deger)
{
    auto* i = new QTableWidgetItem(metin);
    i->setData(kOkunanDeger, deger);
    i->setData(kOkunanMetin, metin);
    return i;
}
// The cell's value: the stored one while its text is as shown, else the
// number typed (false when it is none).
bool hucreDegeri(const QTableWidgetItem* i, const QString& metin, QVariant* deger)
{
    // The full cell text is compared, not `metin`: a price of 1234.56 shown as "1.235 TL" and left
    // alone is saved as 1234.56, not as 1235.
    if (i && i->data(kOkunanMetin).isValid() && i->text().trimmed() == i->data(kOkunanMetin).toString().trimmed()) {
        *deger = i->data(kOkunanDeger);
        return true;
    }
    double v = 0;
    // Typed text that is no number fails here, and the caller refuses the whole save.
    if (!ParseMoney(metin, &v))
        return false;
    *deger = v;
    return true;
}
} // namespace

SipMatrisi SipMatrisiOku(const Db& db)
{
    SipMatrisi m;
    // Headings from the heading row, or without one from the first row.
    Query b(db, S("SELECT A1, A2, A3, A4, A5, A6, A7 FROM SIPMTRX ORDER BY FIYAT"));
    b.exec();
    // Null heading columns give empty headings; with no rows at all the headings fall back to A1
    // to A7.
    if (b.next())
        for (int i = 0; i < 7; ++i)
            m.basliklar << (b.value(i).isNull() ? QString() : QString::number(b.value(i).toDouble()));
    else
        for (int i = 1; i <= 7; ++i)
            m.basliklar << S("A%1").arg(i);
    // Ends the heading query before the row query runs on the same connection.
    b.finish();
    // FIYAT<>0 keeps the heading row out of the editable rows.
    Query q(db, S("SELECT FIYAT, A1, A2, A3, A4, A5, A6, A7 FROM SIPMTRX WHERE FIYAT<>0 ORDER BY FIYAT"));
    q.exec();
    while (q.next()) {
        SipMatrisSatiri r;
        r.FIYAT = q.num(S("FIYAT"));
        for (int i = 0; i < 7; ++i)
            r.A[i] = q.value(i + 1);
        m.satirlar << r;
    }
    return m;
}

void SipMatrisiYaz(const Db& db, const QList<SipMatrisSatiri>& satirlar)
{
    Transaction tx(db);
    // Only priced rows are deleted; the heading row stays as it is.
    db.exec(S("DELETE FROM SIPMTRX WHERE FIYAT <> 0"));
    Query ekle(db, S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (:F, :A1, :A2, :A3, :A4, :A5, :A6, :A7)"));
    for (const SipMatrisSatiri& r : satirlar) {
        // A row priced 0 throws before commit, so the delete above is never committed and the
        // table keeps its rows.
        if (r.FIYAT == 0)
            throw IslemReddi(S("Fiyat 0 olan satır başlık satırıdır; lütfen fiyat giriniz."), MsgIcon::Warning);
        ekle.bind(S("F"), r.FIYAT);
        for (int i = 0; i < 7; ++i)
            ekle.bind(S("A%1").arg(i + 1), r.A[i].isValid() ? r.A[i] : QVariant(QMetaType(QMetaType::Double)));
        ekle.exec();
    }
    tx.commit();
}

TFormStokAyPrm::TFormStokAyPrm(SessionContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormStokAyPrm"));
    setWindowTitle(S("Stok/Ay Parametre Matrisi"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    QHBoxLayout* gezgin = kurGezgin();
    lay->addLayout(gezgin);
    Grid = new QTableWidget(0, 8, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    SiralamaYok(Grid, S("the rows are the matrix's price steps"));
    lay->addWidget(Grid, 1);
    // In brand-dealer mode the matrix is read-only: editing buttons are disabled and cells cannot
    // be typed into, while cancel and refresh still reload.
    const bool salt = ctx.MarkaBayiModu;
    for (QPushButton* b : {BtnEkle, BtnSil, BtnDuzenle, BtnSakla})
        b->setEnabled(!salt);
    if (salt)
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The price stays in sight beside the columns scrolled to.
    GridFiyat = IlkKolonuSabitle(Grid, QStringLiteral("GridFiyat"));
    SiralamaYok(GridFiyat, S("the price column of the matrix beside it, in its order"));
    // first, prior, next, last before the matrix's own commands
    auto* adimlar = new QHBoxLayout;
    KayitGezginiKur(Grid, adimlar);
    // The first/prior/next/last buttons go ahead of the matrix's own commands.
    gezgin->insertLayout(0, adimlar);
    connect(BtnDuzenle, &QPushButton::clicked, this, [this] { // unguarded: ui only
        if (Grid->currentIndex().isValid()) // the price is typed where it shows
            (Grid->currentColumn() == 0 ? GridFiyat : Grid)->edit(Grid->currentIndex());
    });
    connect(BtnEkle, &QPushButton::clicked, this, [this] { // unguarded: ui only
        Grid->insertRow(Grid->rowCount());
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
        // A new empty row counts as an edit, so closing asks before it is lost.
        m_degisti = true;
    });
    connect(BtnSil, &QPushButton::clicked, this, [this] { // unguarded: ui only
        if (Grid->currentRow() >= 0) {
            Grid->removeRow(Grid->currentRow());
            m_degisti = true;
        }
    });
    connect(Grid, &QTableWidget::itemChanged, this, [this] { // unguarded: ui only
        // Yukle sets m_yukleniyor while it fills cells, so loading never marks the form as
        // changed.
        if (!m_yukleniyor)
            m_degisti = true;
    });
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormStokAyPrm::BtnSaklaClick));
    // Cancel reloads from the table, discarding every unsaved row.
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &TFormStokAyPrm::Yukle));
    connect(BtnYenile, &QPushButton::clicked, this, Guarded(this, &TFormStokAyPrm::Yukle));
    resize(760, 420);
}

// The navigator's commands after first, prior, next and last: insert,
// delete, edit, post, cancel, refresh.
QHBoxLayout* TFormStokAyPrm::kurGezgin()
{
    auto* d = new QHBoxLayout;
    BtnEkle = GezginDugmesi(this, "BtnEkle", S("+"), S("Ekle"));
    BtnSil = GezginDugmesi(this, "BtnSil", S("-"), S("Sil"));
    BtnDuzenle = GezginDugmesi(this, "BtnDuzenle", S("✎"), S("Düzenle"));
    BtnSakla = GezginDugmesi(this, "BtnSakla", S("✓"), S("Sakla"));
    BtnVazgec = GezginDugmesi(this, "BtnVazgec", S("✗"), S("Vazgeç"));
    BtnYenile = GezginDugmesi(this, "BtnYenile", S("↻"), S("Yenile"));
    for (QPushButton* b : {BtnEkle, BtnSil, BtnDuzenle, BtnSakla, BtnVazgec, BtnYenile})
        d->addWidget(b);
    d->addStretch();
    return d;
}

void TFormStokAyPrm::showEvent(QShowEvent* e)
{
    // The headings are read anew every time the form is shown.
    Guard([this] { Yukle(); });
    QWidget::showEvent(e);
}

void TFormStokAyPrm::Yukle()
{
    const SipMatrisi m = SipMatrisiOku(m_db);
    m_yukleniyor = true;
    // The first heading is the price column; the seven matrix headings follow.
    Grid->setHorizontalHeaderLabels(QStringList{S("Fiyat")} + m.basliklar);
    Grid->setRowCount(int(m.satirlar.size()));
    for (int r = 0; r < m.satirlar.size(); ++r) {
        Grid->setItem(r, 0, degerHucresi(FormatMoney(m.satirlar[r].FIYAT, S(",0")) + S(" TL"), m.satirlar[r].FIYAT));
        for (int i = 0; i < 7; ++i)
            Grid->setItem(r, i + 1, degerHucresi(siparisSayiMetni(m.satirlar[r].A[i]), m.satirlar[r].A[i]));
    }
    m_yukleniyor = false;
    m_degisti = false;
    Grid->resizeColumnsToContents();
}

void TFormStokAyPrm::BtnSaklaClick()
{
    QList<SipMatrisSatiri> satirlar;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        SipMatrisSatiri s;
        auto metin = [&](int c) { return Grid->item(r, c) ? Grid->item(r, c)->text().trimmed() : QString(); };
        QString f = metin(0);
        // Strips the currency suffix and spaces so a typed "2.500 TL" parses like "2.500".
        f.remove(S("TL")).remove(QLatin1Char(' '));
        QVariant fiyat;
        // A price of 0 would be taken for the heading row.
        if (!hucreDegeri(Grid->item(r, 0), f, &fiyat) || fiyat.toDouble() == 0)
            throw IslemReddi(S("Geçersiz fiyat: ") + metin(0), MsgIcon::Warning);
        s.FIYAT = fiyat.toDouble();
        for (int i = 0; i < 7; ++i) {
            const QString t = metin(i + 1);
            // An empty cell leaves A[i] invalid, which SipMatrisiYaz writes as NULL.
            if (t.isEmpty())
                continue;
            if (!hucreDegeri(Grid->item(r, i + 1), t, &s.A[i]))
                throw IslemReddi(S("Geçersiz değer: ") + t, MsgIcon::Warning);
        }
        satirlar << s;
    }
    SipMatrisiYaz(m_db, satirlar);
    // Reloading shows the saved values rounded again and clears m_degisti.
    Yukle();
}

bool TFormStokAyPrm::kapanisSorusu()
{
    // The cell being typed counts as typed (the price's too, typed over the grid).
    if (!YazilanHucreyiAl(Grid->model()))
        return false;
    if (!m_degisti)
        return true;
    switch (AskYesNoCancel(S("Girişleri Saklamak İstiyor musunuz?"))) {
    case MsgYes:
        BtnSaklaClick();
        return true;
    case MsgNo:
        return true;
    default:
        // Cancel, or any answer other than yes or no, keeps the window open.
        return false;
    }
}

void TFormStokAyPrm::closeEvent(QCloseEvent* e)
{
    if (!kapatilabilir()) {
        // Ignoring the event leaves the window open and its typed rows in place.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TFormStokAyPrm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc goes through close(), so it meets the same unsaved-changes question as the close
        // box.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace tornaly::stock
