/*
 * Shows the quotes in a modal list, with the current quote's part and labour lines beneath it, and
 * from there adds, opens, deletes and reprices quotes or hands one back to a caller. listeyiAc
 * builds one SELECT from the status radios, the search condition and bound values that Ara leaves
 * in m_kosul and m_binds, and the ORDER BY held in m_siralama, then stands on a given TEKNO. Each
 * change of current row runs satirlariGoster, which reloads both line grids from TEKPARCA and
 * TEKISCI. After they change something, the editing actions reopen the list so it shows what the
 * database now holds. TeklifSec runs the dialog and returns the picked TEKNO.
 */
#include "util/Utf8.h"
#include "controls/Arayuz.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "controls/Siralama.h"
#include "sql/TutarAlanlari.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

// Up and Down in a search field move the list's current row; the field keeps the focus.
class ListeOklari : public QObject {
public:
    // The filter is parented to the search field it is installed on, so it is deleted together
    // with that field.
    ListeOklari(QAbstractItemView* liste, QObject* parent) : QObject(parent), m_liste(liste) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        // Down gives +1, Up gives -1 and any other key 0; a key pressed with any modifier, such as
        // Shift+Down, is passed on to the field untouched.
        const int adim = k->key() == Qt::Key_Down ? 1 : (k->key() == Qt::Key_Up ? -1 : 0);
        if (adim == 0 || k->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(o, e);
        const QAbstractItemModel* m = m_liste->model();
        // With no current row the row is -1, so Down lands on row 0 while Up gives -2 and moves
        // nothing; the column stays where it was, or becomes 0 when there was none.
        const int r = m_liste->currentIndex().row() + adim;
        if (m && r >= 0 && r < m->rowCount())
            m_liste->setCurrentIndex(m->index(r, std::max(0, m_liste->currentIndex().column())));
        // Up and Down are consumed even at the first or last row, so the line edit never receives
        // them.
        return true;
    }

private:
    QAbstractItemView* m_liste;
};

using text::S;

// Grants a right when the first character of the user's right string is one of the allowed
// letters: with "DY" a string starting with D or Y passes, and an empty string never does.
bool bt_hakVar(const QString& harf, const char* izinli) { return !harf.isEmpty() && QString::fromLatin1(izinli).contains(harf.left(1)); }

// Builds a read-only line grid with one column per heading, hidden row numbers and 22-pixel rows.
QTableWidget* bt_satirTablosu(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    SiralanabilirYap(t);
    return t;
}

} // namespace

// kurAramalar runs first because the arrow filter below is installed on the search fields it
// creates; listeyiAc runs last, once every grid it fills exists.
TFormBakTeklif::TFormBakTeklif(SessionContext& ctx, const QString& filter, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_filter(filter)
{
    setObjectName(S("FormBakTeklif"));
    setWindowTitle(S("Teklifler"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurAramalar());
    auto* split = new QSplitter(Qt::Vertical, this);
    GridTeklif = new QTableView(split);
    GridTeklif->setObjectName(S("GridTeklif"));
    GridTeklif->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTeklif->setSelectionMode(QAbstractItemView::SingleSelection);
    GridTeklif->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTeklif->verticalHeader()->hide();
    GridTeklif->verticalHeader()->setDefaultSectionSize(22);
    GridTeklif->horizontalHeader()->setStretchLastSection(true);
    // The 14 captions are positional and follow the 14 columns listeyiAc selects, from DURUM to
    // ACIKLAMA; a column added to that SELECT needs its caption here at the same place.
    TableBak = new BoundQueryModel(GridTeklif);
    SetTutarAlanlari(*TableBak, {S("ISCILIK_TUT"), S("PARCA_TUT"), S("BRUT"), S("KDVTUT"), S("NETTUT")});
    SetSayiAlanlari(*TableBak, {S("TEKNO")});
    TableBak->setCaptions({S("Durum"), S("Teklif No"), S("Teklif Trh"), S("Cari Kodu"), S("Cari Adı"), S("Şase No"),
                           S("Plaka"), S("Model"), S("İşçilik Tutarı"), S("Parça Tutarı"), S("Brüt"), S("KDV"),
                           S("Genel Toplam"), S("Açıklama")});
    TableBak->setOrderKeys({S("TEKNO")});
    GridTeklif->setModel(TableBak);
    SiralanabilirYap(GridTeklif);
    // Each move to another quote reloads the part and labour grids for it.
    connect(GridTeklif->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirlariGoster(); }));
    // Up and Down in the search fields move through the list.
    for (QLineEdit* e : {EditNo, EditCariAdi, EditPlaka})
        e->installEventFilter(new ListeOklari(GridTeklif, e));
    auto* alt = new QWidget(split);
    auto* altLay = new QHBoxLayout(alt);
    altLay->setContentsMargins(0, 0, 0, 0);
    GridParca = bt_satirTablosu(alt, "GridParca", {S("Parça Kodu"), S("Parça Adı"), S("Miktar"), S("Birim Fiyat"), S("İsk%")});
    GridIscilik = bt_satirTablosu(alt, "GridIscilik", {S("İşçilik Kodu"), S("İşçilik Adı"), S("Süre"), S("Birim Fiyat"), S("İsk%")});
    altLay->addWidget(GridParca);
    altLay->addWidget(GridIscilik);
    // A double click or Enter on the quote or on one of its lines picks the
    // quote (opens it when the list does not pick).
    for (QAbstractItemView* g : std::initializer_list<QAbstractItemView*>{GridTeklif, GridParca, GridIscilik}) {
        // When the list is opened for picking, BtnSec is shown and a double click returns the
        // quote; otherwise it opens the quote only if the user may edit.
        connect(g, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                    if (BtnSec->isVisible())
                        BtnSecClick();
                    else if (BtnDuzenle->isEnabled())
                        BtnDuzenleClick();
                }));
        EnterIleCiftTikla(g);
    }
    split->addWidget(GridTeklif);
    split->addWidget(alt);
    // The quote list gets three parts of the height and the two line grids one.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    lay->addWidget(split, 1);
    lay->addLayout(kurDugmeler());

    // A filter of "1" starts on active quotes only; any other value, the empty one included,
    // starts on all. setChecked emits no clicked signal, so the list is opened only once, below.
    if (m_filter == QLatin1String("1"))
        RadioAktif->setChecked(true);
    else
        RadioTumu->setChecked(true);
    // listeyiAc reads the radios checked above, so it must come after them.
    resize(1200, 700);
    listeyiAc();
}

// Builds the status radios, the three search fields and the sort radios; the pointers it sets are
// used by the constructor's arrow filter and by listeyiAc.
QWidget* TFormBakTeklif::kurAramalar()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* aktif = new QGroupBox(S(" Aktif "), w);
    auto* al = new QHBoxLayout(aktif);
    RadioTumu = new QRadioButton(S("Tümü"), aktif);
    RadioTumu->setObjectName(S("RadioTumu"));
    RadioAktif = new QRadioButton(S("Aktif"), aktif);
    RadioAktif->setObjectName(S("RadioAktif"));
    RadioPasif = new QRadioButton(S("Pasif"), aktif);
    RadioPasif->setObjectName(S("RadioPasif"));
    for (QRadioButton* r : {RadioTumu, RadioAktif, RadioPasif}) {
        al->addWidget(r);
        // Any status radio reopens the list with the search and the order already in force.
        connect(r, &QRadioButton::clicked, this, Guarded([this] { listeyiAc(); }));
    }
    h->addWidget(aktif);

    auto* ara = new QGroupBox(w);
    auto* arl = new QHBoxLayout(ara);
    // Each field runs Ara on Enter with its own index: 0 for the number, 1 for the account name, 2
    // for the plate.
    const auto edit = [&](QLineEdit*& e, const char* ad, const char* baslik, int alan) {
        e = new QLineEdit(ara);
        e->setObjectName(QString::fromLatin1(ad));
        arl->addWidget(new QLabel(S(baslik), ara));
        arl->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, alan] { Ara(alan); }));
    };
    edit(EditNo, "EditNo", "No", 0);
    edit(EditCariAdi, "EditCariAdi", "Cari Adı", 1);
    edit(EditPlaka, "EditPlaka", "Plaka", 2);
    h->addWidget(ara, 1);

    auto* sira = new QGroupBox(S("Sıralama Değiştir"), w);
    auto* sl = new QHBoxLayout(sira);
    // The second string of each pair goes straight into listeyiAc's ORDER BY, so it must be valid
    // SQL over the selected column names.
    const std::pair<const char*, const char*> siralar[] = {{"Teklif No", "TEKNO DESC"},
                                                           {"Cari Kodu", "CARI_KODU"},
                                                           {"Teklif Trh", "TEKLIFTRH DESC, CARI_KODU"},
                                                           {"Plaka", "PLAKA_NO"}};
    for (const auto& [baslik, order] : siralar) {
        auto* r = new QRadioButton(S(baslik), sira);
        // Object names drop spaces and dots, so "Teklif Trh" gives "SiraTeklifTrh".
        r->setObjectName(S("Sira") + QString::fromUtf8(baslik).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        // Only the radio whose order equals the starting m_siralama, "TEKNO DESC", starts checked.
        r->setChecked(QLatin1String(order) == m_siralama);
        const QString o = QString::fromLatin1(order);
        connect(r, &QRadioButton::clicked, this, Guarded([this, o] {
                    m_siralama = o;
                    // The list reopens in the new order, standing on the quote that was current.
                    listeyiAc(currentTekno());
                }));
        sl->addWidget(r);
    }
    h->addWidget(sira);
    return w;
}

// Creates the command buttons, each wired to its slot through Guarded, and enables them from the
// user's quote rights.
QLayout* TFormBakTeklif::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    const auto dugme = [&](QPushButton*& b, const char* ad, const char* metin, void (TFormBakTeklif::*slot)()) {
        b = new QPushButton(S(metin), this);
        b->setObjectName(QString::fromLatin1(ad));
        // autoDefault is off so that no button becomes the dialog's default, and Enter in a search
        // field only runs the search.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        h->addWidget(b);
    };
    dugme(BtnYeni, "BtnYeni", "Yeni", &TFormBakTeklif::BtnYeniClick);
    dugme(BtnDuzenle, "BtnDuzenle", "Düzenle", &TFormBakTeklif::BtnDuzenleClick);
    dugme(BtnSil, "BtnSil", "Sil", &TFormBakTeklif::BtnSilClick);
    dugme(BtnFiyat, "BtnFiyat", "Seçili Kaydın Parça ve İşçilik Fyt.larını Güncelle", &TFormBakTeklif::BtnFiyatClick);
    h->addStretch();
    dugme(BtnSec, "BtnSec", "Seç", &TFormBakTeklif::BtnSecClick);
    auto* kapat = new QPushButton(S("Kapat"), this);
    kapat->setObjectName(S("BtnKapat"));
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    h->addWidget(kapat);
    // New needs D, N or Y as the first letter of the right, Edit needs D or Y, Delete needs Y; the
    // price button is not tied to a right here.
    const QString hak = m_ctx.AktifKullanici.teklif;
    BtnYeni->setEnabled(bt_hakVar(hak, "DNY"));
    BtnDuzenle->setEnabled(bt_hakVar(hak, "DY"));
    BtnSil->setEnabled(bt_hakVar(hak, "Y"));
    // The pick button shows only when a filter was passed; double click and Enter then pick
    // instead of opening.
    BtnSec->setVisible(!m_filter.isEmpty());
    return h;
}

// -1 stands for no quote: the list is empty or nothing is current, and callers test tekno < 0.
double TFormBakTeklif::currentTekno() const
{
    const QModelIndex i = GridTeklif->currentIndex();
    if (!i.isValid())
        return -1;
    return TableBak->record(i.row()).value(S("TEKNO")).toDouble();
}

// WHERE 1=1 lets each condition be appended as " AND ...": the status first, then the search
// condition from Ara, whose named values come from m_binds.
void TFormBakTeklif::listeyiAc(double tekno)
{
    QString sql = S("SELECT CASE T.DURUM WHEN 'O' THEN 'Onaylandı' WHEN 'R' THEN 'Onaylanmadı' WHEN 'B' THEN 'Beklemede' "
                    "ELSE '' END AS DURUM, T.TEKNO, T.TEKLIFTRH, T.CARI_KODU, C.FIRMA_ADI, T.SASE_NO, T.PLAKA_NO, "
                    "T.MODEL, T.ISCILIK_TUT, T.PARCA_TUT, T.BRUT, T.KDVTUT, T.NETTUT, T.ACIKLAMA "
                    "FROM TEKLIF T LEFT OUTER JOIN CARI C ON (T.CARI_KODU = C.CARI_KOD) WHERE 1=1");
    // Passive covers STATU 0 and also rows where STATU was never set.
    if (RadioAktif->isChecked())
        sql += S(" AND T.STATU = 1");
    else if (RadioPasif->isChecked())
        sql += S(" AND (T.STATU = 0 OR T.STATU IS NULL)");
    sql += m_kosul + S(" ORDER BY ") + m_siralama;
    TableBak->setStatement(m_db, sql, m_binds);
    TableBak->setNeverNull(m_dolu);
    TableBak->open();
    GridTeklif->resizeColumnsToContents();
    // Stands on the first row unless tekno is listed; a tekno of -1 skips the search. Column 1 is
    // TEKNO, so the cursor lands on the number.
    int satir = TableBak->rowCount() > 0 ? 0 : -1;
    for (int r = 0; tekno >= 0 && r < TableBak->rowCount(); ++r)
        if (TableBak->record(r).value(S("TEKNO")).toDouble() == tekno) {
            satir = r;
            break;
        }
    if (satir >= 0)
        GridTeklif->setCurrentIndex(TableBak->index(satir, 1));
    // Called even when the list is empty, so the line grids are cleared rather than left showing
    // an earlier quote.
    satirlariGoster();
}

// Refills the part and labour grids for the current quote; with no current quote both are left
// empty.
void TFormBakTeklif::satirlariGoster()
{
    const double tekno = currentTekno();
    const auto doldur = [&](QTableWidget* t, const QString& sql, const QStringList& kolonlar) {
        // Sorting by the user is dropped before the rows are rebuilt, so they appear in the
        // query's order.
        SiralamayiBirak(t);
        t->setRowCount(0);
        if (tekno < 0)
            return;
        Query q(m_db, sql);
        q.bind(S("TEKNO"), tekno).exec();
        while (q.next()) {
            const int r = t->rowCount();
            t->insertRow(r);
            for (int c = 0; c < kolonlar.size(); ++c) {
                // Values are read by column name, so each list must name columns that exist in its
                // table.
                const QVariant v = q.value(kolonlar.at(c));
                // Columns 0 and 1 hold code and name as text, and column 3, the unit price, uses
                // the money format; columns 2 and 4 show up to two decimals, so a quantity of 2.50
                // reads "2.5" and a discount of 10 reads "10".
                const QString bicim = c == 3 ? MoneyDisplayFormat() : S("0.##");
                auto* it = new QTableWidgetItem(c < 2 ? v.toString() : FormatMoney(v.toDouble(), bicim));
                if (c >= 2)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                t->setItem(r, c, it);
            }
        }
        t->resizeColumnsToContents();
    };
    doldur(GridParca, S("SELECT * FROM TEKPARCA WHERE TEKNO = :TEKNO ORDER BY STOK_KOD_NO"),
           {S("STOK_KOD_NO"), S("STOK_ADI_TR"), S("MIKTAR"), S("BRFYT"), S("ISKONTO")});
    doldur(GridIscilik, S("SELECT * FROM TEKISCI WHERE TEKNO = :TEKNO ORDER BY FRT_KODU"),
           {S("FRT_KODU"), S("FRT_ADI"), S("FRT_ZAMAN"), S("BRMFYT"), S("ISKONTO")});
}

// Sets the search condition, its bound values and the order, then reopens the list. m_binds is
// cleared first, so no value bound by an earlier search is left over.
void TFormBakTeklif::Ara(int alan)
{
    m_binds.clear();
    switch (alan) {
    case 0: {
        const QString metin = EditNo->text().trimmed();
        // An empty number field drops the search: all quotes, newest number first.
        if (metin.isEmpty()) {
            m_kosul.clear();
            m_dolu = {S("TEKNO")};
            m_siralama = S("TEKNO DESC");
            break;
        }
        bool tamam = false;
        const double no = metin.toDouble(&tamam);
        // Text that is not a number stops the search with a warning.
        if (!tamam)
            throw IslemReddi(S("Teklif No olarak bir sayı giriniz."), MsgIcon::Warning);
        m_kosul = S(" AND T.TEKNO = :NO");
        m_dolu = {S("TEKNO")};
        m_binds[S("NO")] = no;
        m_siralama = S("TEKNO");
        break;
    }
    case 1:
        // Account names match from the start and case-insensitively through the dialect: "ab"
        // becomes the pattern "ab%", and escapeLike makes a typed % or _ match itself.
        m_kosul = S(" AND ") + m_db.dialect().ciLike(S("C.FIRMA_ADI"), S("AD"));
        m_dolu = {S("TEKNO"), S("FIRMA_ADI")};
        m_binds[S("AD")] = Dialect::escapeLike(EditCariAdi->text().trimmed()) + QLatin1Char('%');
        // Found accounts are ordered by the dialect's Turkish ordering of the name.
        m_siralama = m_db.dialect().turkishOrderExpr(S("FIRMA_ADI"));
        break;
    // Any index other than 0 and 1 searches by plate, with the same prefix matching.
    default:
        m_kosul = S(" AND ") + m_db.dialect().ciLike(S("T.PLAKA_NO"), S("PL"));
        m_dolu = {S("TEKNO"), S("PLAKA_NO")};
        m_binds[S("PL")] = Dialect::escapeLike(EditPlaka->text().trimmed()) + QLatin1Char('%');
        m_siralama = S("PLAKA_NO");
        break;
    }
    // A search shows what it finds in its own order.
    SiralamayiBirak(GridTeklif);
    listeyiAc();
}

// TeklifAc with -1 opens an empty quote and returns the saved number, or -1 when nothing was
// saved, in which case the list stands on its first row.
void TFormBakTeklif::BtnYeniClick()
{
    // Rights are checked again here because the slot is public and can be called without the
    // button.
    if (!BtnYeni->isEnabled())
        return;
    const double no = TeklifAc(m_ctx, -1, this);
    listeyiAc(no);
}

void TFormBakTeklif::BtnDuzenleClick()
{
    const double tekno = currentTekno();
    if (!BtnDuzenle->isEnabled() || tekno < 0)
        return;
    // The editor's return value is not needed; the list reopens on the same quote whether it was
    // saved or not.
    TeklifAc(m_ctx, tekno, this);
    listeyiAc(tekno);
}

void TFormBakTeklif::BtnSilClick()
{
    const double tekno = currentTekno();
    if (!BtnSil->isEnabled() || tekno < 0)
        return;
    // Both questions default to No; the second is asked only when the quote has been used in a
    // sale.
    if (!AskYesNo(S("Kayıt Silinsin mi?"), MsgNo))
        return;
    if (TeklifSatistaKullanildi(m_db, tekno) &&
        !AskYesNo(S("Bu teklif bir satışa aktarılmış; silinirse satış olmayan bir teklifi gösterecek. Yine de silinsin mi?"),
                  MsgNo))
        return;
    TeklifSil(m_ctx, m_db, tekno);
    // The list reopens on its first row, since the deleted quote is gone.
    listeyiAc();
}

void TFormBakTeklif::BtnFiyatClick()
{
    const double tekno = currentTekno();
    if (tekno < 0)
        return;
    TeklifFiyatGuncelle(m_ctx, m_db, tekno);
    // The quote's number is written into the No field, 1234 as "1234", without running a search;
    // the list then reopens on that quote.
    EditNo->setText(FormatMoney(tekno, S("0")));
    listeyiAc(tekno);
}

void TFormBakTeklif::BtnSecClick()
{
    const double tekno = currentTekno();
    if (tekno < 0)
        return;
    // The number is kept for secilen before the dialog closes as accepted.
    m_secilen = tekno;
    accept();
}

// accept is called only from BtnSecClick, so any other way of closing returns -1.
double TeklifSec(SessionContext& ctx, const QString& filter, QWidget* parent)
{
    TFormBakTeklif f(ctx, filter, parent);
    return RunModal(f) == QDialog::Accepted ? f.secilen() : -1;
}

} // namespace tornaly::invoicing
