/*
 * Keeps the price parameter records, one per list date in FYTSTOK, and edits stock prices in a
 * grid. TFormStkFytBr lists the records, opens the card TFormFytStokSakla through FytStokKarti and
 * then moves to the date that was saved. FytStokSakla refuses a second record for a date.
 * TFormFytList shows STOK rows through FytListModeli, which holds typed values for one stock
 * number at a time and writes them when the row changes, the list is sorted or reloaded, or the
 * dialog closes. Written values stay on screen until the model resets. The search boxes place the
 * cursor by asking the database for the nearest code and reading pages up to it.
 */
#include "stock/prices/FytList.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "controls/SatirKolonlari.h"
#include "help/Yardim.h"
#include "controls/KayitListesi.h"
#include "controls/KayitGezgini.h"
#include "sql/TutarAlanlari.h"
#include "controls/Siralama.h"
#include "stock/common/ListeGorunumu.h"
#include "controls/TarihEdit.h"
#include "currency/DovizKodlari.h"
#include "sql/RecordUpdate.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "controls/FormKomutlari.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "util/Utf8.h"

#include <QCloseEvent>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

using text::S;

namespace {


// Every list date is bound as midnight of its day, which is also how FytStokSakla saves it, so
// equality lookups on FYT_TARIH match the stored value.
QDateTime gunBasi(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The refusal of a second record with a list date another record has.
QString AyniTarihMetni() { return S("Aynı Tarihli Kayıt Var."); }

// This one list feeds the SELECT and, split at commas once spaces are removed, the INSERT column
// names. Those names are also the bind keys in FytStokSakla, so a column added here needs a
// matching entry in its bind map.
const char* const kFytKolonlari = "FYT_TARIH, ALISFOB_KAR, ORT_USDTL, PARITEUSD_DVZ, PARITEUSD_TL, KUR_DVZ, BAZKUR";

// The discount group column edits through the groups' names.
class IskGrupDelegate : public QStyledItemDelegate {
public:
    IskGrupDelegate(const Db& db, QObject* parent) : QStyledItemDelegate(parent)
    {
        // The groups are read once, when the delegate is built, in code order. Groups added later
        // appear only in a grid built afterwards.
        Query q(db, S("SELECT ISKGRUP_KOD, ISKGRUP_ADI FROM STOKISKGRUP WHERE 1=1 ORDER BY ISKGRUP_KOD"));
        q.exec();
        while (q.next())
            m_gruplar << qMakePair(q.str(S("ISKGRUP_KOD")), q.str(S("ISKGRUP_ADI")));
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        // A blank first item with a null value lets the user clear the group.
        c->addItem(QString(), QVariant());
        for (const auto& [kod, ad] : m_gruplar)
            c->addItem(ad, kod);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        KayitliKoduGoster(static_cast<QComboBox*>(editor), index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Stores the chosen item's code rather than its shown name; the blank item stores null.
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        for (const auto& [kod, ad] : m_gruplar)
            if (kod == value.toString())
                return ad;
        // A code with no matching group falls back to the default text, which shows the value
        // itself.
        return QStyledItemDelegate::displayText(value, locale);
    }

private:
    QList<QPair<QString, QString>> m_gruplar;
};

} // namespace

// ---------------------------------------------------------------------------
// Parameter records

FytStokKaydi FytStokOku(const Db& db, const QDate& tarih)
{
    FytStokKaydi k;
    Query q(db, S("SELECT %1 FROM FYTSTOK WHERE FYT_TARIH=:T").arg(S(kFytKolonlari)));
    q.bind(S("T"), gunBasi(tarih)).exec();
    // With no record for that day, the record is returned default-constructed.
    if (!q.next())
        return k;
    k.FYT_TARIH = q.date(S("FYT_TARIH"));
    k.ALISFOB_KAR = q.num(S("ALISFOB_KAR"));
    k.ORT_USDTL = q.num(S("ORT_USDTL"));
    k.PARITEUSD_DVZ = q.num(S("PARITEUSD_DVZ"));
    k.PARITEUSD_TL = q.num(S("PARITEUSD_TL"));
    k.KUR_DVZ = q.str(S("KUR_DVZ"));
    k.BAZKUR = q.str(S("BAZKUR"));
    return k;
}

void FytStokSakla(const Db& db, const FytStokKaydi& k, bool yeni, const QDate& eskiTarih)
{
    if (!k.FYT_TARIH.isValid())
        throw IslemReddi(S("Tarih Vermeden Kayıt Saklanamaz."));
    // An empty currency is saved as null and an empty base as 'U'. ESKI falls back to the new
    // date, so an edit without an old date updates the row under the new date.
    const QVariantMap b{{S("FYT_TARIH"), gunBasi(k.FYT_TARIH)},
                        {S("ALISFOB_KAR"), k.ALISFOB_KAR},
                        {S("ORT_USDTL"), k.ORT_USDTL},
                        {S("PARITEUSD_DVZ"), k.PARITEUSD_DVZ},
                        {S("PARITEUSD_TL"), k.PARITEUSD_TL},
                        {S("KUR_DVZ"), k.KUR_DVZ.isEmpty() ? QVariant() : QVariant(k.KUR_DVZ)},
                        {S("BAZKUR"), k.BAZKUR.isEmpty() ? S("U") : k.BAZKUR},
                        {S("ESKI"), gunBasi(eskiTarih.isValid() ? eskiTarih : k.FYT_TARIH)}};
    // The duplicate count and the write share one transaction; any refusal throws before the
    // commit.
    Transaction tr(db);
    // For a new record, any row with the date refuses it. For an edit, the row still under the old
    // date is left out of the count. Example: keeping 1 Mar as 1 Mar counts 0, while moving it to
    // 1 Jun when a 1 Jun record exists counts 1 and is refused.
    Query q(db, yeni ? S("SELECT COUNT(*) FROM FYTSTOK WHERE FYT_TARIH=:T")
                     : S("SELECT COUNT(*) FROM FYTSTOK WHERE FYT_TARIH=:T AND FYT_TARIH<>:ESKI"));
    q.bind(S("T"), b.value(S("FYT_TARIH")));
    if (!yeni)
        q.bind(S("ESKI"), b.value(S("ESKI")));
    q.exec();
    if (q.next() && q.value(0).toInt() > 0)
        throw IslemReddi(AyniTarihMetni());
    try {
        if (yeni)
            db.exec(InsertSql(S("FYTSTOK"), QString::fromLatin1(kFytKolonlari).remove(QLatin1Char(' ')).split(QLatin1Char(','))), b);
        else
            db.exec(S("UPDATE FYTSTOK SET FYT_TARIH=:FYT_TARIH, ALISFOB_KAR=:ALISFOB_KAR, ORT_USDTL=:ORT_USDTL, "
                      "PARITEUSD_DVZ=:PARITEUSD_DVZ, PARITEUSD_TL=:PARITEUSD_TL, KUR_DVZ=:KUR_DVZ, BAZKUR=:BAZKUR "
                      "WHERE FYT_TARIH=:ESKI"),
                    b);
    } catch (const DbError& e) {
        // Another workstation saved the same date in the meantime.
        if (e.kind() == DbError::Kind::UniqueViolation)
            throw IslemReddi(AyniTarihMetni());
        // Any other database error propagates unchanged.
        throw;
    }
    tr.commit();
}

QDate EnYakinListeTarihi(const Db& db, const QDate& gun)
{
    // Example with list dates 1 Mar and 1 Jun: asking for 15 Apr gives 1 Jun. Asking for 1 Jul
    // finds nothing at or after it and falls back to the latest date, 1 Jun.
    Query q(db, S("SELECT MIN(FYT_TARIH) FROM FYTSTOK WHERE FYT_TARIH>=:T"));
    q.bind(S("T"), gunBasi(gun)).exec();
    if (q.next() && !q.value(0).isNull())
        return Query::toDate(q.value(0));
    Query s(db, S("SELECT MAX(FYT_TARIH) FROM FYTSTOK"));
    s.exec();
    return s.next() ? Query::toDate(s.value(0)) : QDate();
}

TFormStkFytBr::TFormStkFytBr(const SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mod(mode)
{
    setObjectName(S("FormStkFytBr"));
    setWindowTitle(S("STOK FİYAT PARAMETRE KAYITLARI"));
    // Mode 1 is the pick mode: it shows Seç, and double-click or Enter on the list return the row
    // instead of opening the card.
    setProperty("Tag", mode);
    auto* ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Aranan Liste Tarihi"), this));
    EditAranan = new QLineEdit(this);
    EditAranan->setObjectName(S("EditAranan"));
    // The mask's shape matches the dd/MM/yyyy parse on Enter; partly filled text does not parse
    // and is ignored.
    EditAranan->setInputMask(S("99/99/9999;_"));
    ust->addWidget(EditAranan);
    ust->addStretch(1);
    ana->addLayout(ust);
    Liste = new BoundQueryModel(this);
    SetSayiAlanlari(*Liste, {S("ALISFOB_KAR"), S("ORT_USDTL")});
    SetSayiBicimleri(*Liste, {{S("PARITEUSD_DVZ"), S(",0.00")}, {S("PARITEUSD_TL"), S(",0.00")}});
    Grid = KayitListesi(this, "Grid", Liste);
    ana->addWidget(Grid, 1);
    auto* gezgin = new QHBoxLayout;
    KayitGezginiKur(Grid, gezgin);
    BtnYenile = GezginDugmesi(this, "BtnYenile", S("↻"), S("Yenile"));
    gezgin->addWidget(BtnYenile);
    gezgin->addStretch(1);
    ana->addLayout(gezgin);
    auto* alt = new QHBoxLayout;
    BtnSec = KomutDugmesi(this, alt, "BtnSec", S("&Seç"));
    BtnYeni = KomutDugmesi(this, alt, "BtnYeni", S("Y&eni Kayıt"));
    BtnYeni->setToolTip(S("Insert Tuşu"));
    BtnDegistir = KomutDugmesi(this, alt, "BtnDegistir", S("&Değiştir"));
    BtnSil = KomutDugmesi(this, alt, "BtnSil", S("Kayıt Si&l  "));
    BtnSil->setToolTip(S("Ctrl Delete Tuşu"));
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    BtnKapat->setToolTip(S("Alt-F4 Tuşu"));
    auto* yardim = KomutDugmesi(this, alt, "BtnYardim", S("&Yardım"));
    yardim->setToolTip(S("F1 Tuşu"));
    ana->addLayout(alt);
    BtnSec->setVisible(mode == 1);
    connect(yardim, &QPushButton::clicked, this, Guarded([this] { YardimAc(this); }));

    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormStkFytBr::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormStkFytBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormStkFytBr::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormStkFytBr::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(BtnYenile, &QPushButton::clicked, this, Guarded(this, &TFormStkFytBr::BtnYenileClick));
    EditAranan->installEventFilter(this);
    Grid->installEventFilter(this);
    // The shortcuts are dialog-wide and run the same handlers as Yeni and Sil.
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this,
            Guarded(this, &TFormStkFytBr::BtnYeniClick));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this,
            Guarded(this, &TFormStkFytBr::BtnSilClick));
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this] {
                if (m_mod == 1)
                    BtnSecClick();
                else
                    BtnDegistirClick();
            }));
    connect(EditAranan, &QLineEdit::returnPressed, this, Guarded([this] {
                const QDate d = QDate::fromString(EditAranan->text(), S("dd/MM/yyyy"));
                if (d.isValid())
                    konumla(d);
            }));
    ac();
    resize(760, 420);
}

// Reloads the whole table and selects row 0; callers that need another row call konumla
// afterwards.
void TFormStkFytBr::ac()
{
    // The currency base is shown by its name, as the card's radio group names it.
    Liste->setStatement(m_ctx.Database1,
                        S("SELECT FYT_TARIH, ALISFOB_KAR, ORT_USDTL, PARITEUSD_DVZ, PARITEUSD_TL, KUR_DVZ, "
                          "CASE BAZKUR WHEN 'U' THEN 'USD' WHEN 'D' THEN 'DÖVİZ' WHEN 'T' THEN 'TL' ELSE BAZKUR END "
                          "AS BAZKUR FROM FYTSTOK ORDER BY FYT_TARIH"));
    Liste->setCaptions({S("L.Fyt.Trh"), S("Alış Fob Kar"), S("Ort USD TL"), S("Parite USD-Döviz"),
                        S("Parite USD-TL"), S("Döviz Kuru"), S("Liste Kur Bazı")});
    Liste->open();
    // Every row is fetched, so konumla and gecerli can scan the whole list without any paging.
    Liste->fetchAll();
    if (Liste->rowCount() > 0)
        Grid->selectRow(0);
    Grid->resizeColumnsToContents();
}

QDate TFormStkFytBr::gecerli() const
{
    // The date comes from column 0 of the current row. No current row gives an invalid date, which
    // callers treat as nothing selected.
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return {};
    return Query::toDate(Liste->data(Liste->index(i.row(), 0), Qt::EditRole));
}

// Up and Down in the searched date move the list; Enter on the list picks
// its row in pick mode.
bool TFormStkFytBr::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses are handled here; everything else takes the dialog's usual path.
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int tus = static_cast<QKeyEvent*>(e)->key();
    if (o == EditAranan && (tus == Qt::Key_Up || tus == Qt::Key_Down)) {
        // The keys press the dialog's previous and next navigator buttons, found among its
        // children by object name.
        findChild<QPushButton*>(tus == Qt::Key_Up ? S("BtnOnceki") : S("BtnSonraki"))->click();
        return true;
    }
    if (o == Grid && m_mod == 1 && (tus == Qt::Key_Return || tus == Qt::Key_Enter)) {
        BtnSecClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFormStkFytBr::BtnYenileClick()
{
    // The date is taken before ac moves the selection to row 0, so the cursor can return to it
    // afterwards.
    const QDate g = gecerli();
    ac();
    if (g.isValid())
        konumla(g);
}

void TFormStkFytBr::konumla(const QDate& gun)
{
    // The target is the nearest stored date, so a day between two list dates lands on the later
    // one. If no loaded row matches, the selection stays as it is.
    const QDate hedef = EnYakinListeTarihi(m_ctx.Database1, gun);
    for (int r = 0; r < Liste->rowCount(); ++r)
        if (Query::toDate(Liste->data(Liste->index(r, 0), Qt::EditRole)) == hedef) {
            Grid->selectRow(r);
            return;
        }
}

void TFormStkFytBr::BtnYeniClick()
{
    // An empty date opens a blank card; the saved date comes back through kartDondu.
    kartDondu(FytStokKarti(m_ctx, true, {}, this));
}

void TFormStkFytBr::kartDondu(const QDate& d)
{
    // An invalid date means the card was cancelled, so the list is left untouched.
    if (!d.isValid())
        return;
    Grid->setFocus();
    ac();
    konumla(d);
}

void TFormStkFytBr::BtnDegistirClick()
{
    const QDate g = gecerli();
    if (!g.isValid())
        return;
    // m_eski in the card becomes this date, which selects the row to update.
    kartDondu(FytStokKarti(m_ctx, false, g, this));
}

// The list only asks; removing a list date is left to the database tools.
void TFormStkFytBr::BtnSilClick() { Messages().show(MsgIcon::Confirmation, S("Kayıt Silinsin mi?"), MsgYes | MsgNo | MsgCancel, MsgNo, {}); }

void TFormStkFytBr::BtnSecClick()
{
    // Without a current row, secilen stays invalid and the dialog stays open.
    secilen = gecerli();
    if (secilen.isValid())
        accept();
}

// m_eski keeps the date the card was opened with. It selects the row the UPDATE rewrites and is
// left out of the duplicate count.
TFormFytStokSakla::TFormFytStokSakla(const SessionContext& ctx, bool yeni, const QDate& tarih, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_yeni(yeni), m_eski(tarih)
{
    setObjectName(S("FormFytStokSakla"));
    setWindowTitle(S("Stok Liste Tarih ve Değerleri"));
    auto* ana = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* tarihAlani = new TTarihEdit(this);
    tarihAlani->setBosOlabilir(true);
    EditTarih = tarihAlani;
    EditTarih->setObjectName(S("EditTarih"));
    EditTarih->calendarWidget()->setWindowTitle(S("Tarih Seç"));
    // The minimum date stands for "no date". It is shown when the record has none, and
    // BtnSaklaClick reads it back as an invalid date.
    EditTarih->setMinimumDate(QDate(1899, 12, 30));
    form->addRow(S("Liste Tarihi"), EditTarih);
    CmbKur = new QComboBox(this);
    CmbKur->setObjectName(S("CmbKur"));
    // The blank first item lets the currency stay empty, which FytStokSakla saves as null.
    CmbKur->addItem(QString());
    CmbKur->addItems(DovizKodlari(ctx.Database1));
    form->addRow(S("Kuru"), CmbKur);
    auto sayi = [&](QDoubleSpinBox*& e, const char* ad, const char* baslik) {
        e = new QDoubleSpinBox(this);
        e->setObjectName(S(ad));
        e->setRange(-1e9, 1e9);
        e->setDecimals(4);
        form->addRow(S(baslik), e);
    };
    sayi(EditPariteDvz, "EditPariteDvz", "Parite USD-Döviz");
    sayi(EditPariteTl, "EditPariteTl", "Parite USD-TL");
    sayi(EditKar, "EditKar", "Alış ($)FOB Fiyatı  x  % Kar");
    sayi(EditOrtUsd, "EditOrtUsd", "= Satış USD Fiyatı  x  Ort. USD Kuru");
    form->addRow(new QLabel(S("= TL Satış  Fiyatı"), this));
    ana->addLayout(form);
    auto* baz = new QGroupBox(S("Liste Kur Bazı"), this);
    auto* bl = new QHBoxLayout(baz);
    RbUsd = new QRadioButton(S("USD"), baz);
    RbDoviz = new QRadioButton(S("DÖVİZ"), baz);
    RbTl = new QRadioButton(S("TL"), baz);
    bl->addWidget(RbUsd);
    bl->addWidget(RbDoviz);
    bl->addWidget(RbTl);
    ana->addWidget(baz);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnSakla = KomutDugmesi(this, alt, "BtnSakla", S("&Sakla"));
    BtnVazgec = KomutDugmesi(this, alt, "BtnVazgec", S("&Vazgeç"));
    ana->addLayout(alt);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormFytStokSakla::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only

    // A new card starts from a default record; an edit reads the stored one.
    const FytStokKaydi k = yeni ? FytStokKaydi{} : FytStokOku(ctx.Database1, tarih);
    EditTarih->setDate(k.FYT_TARIH.isValid() ? k.FYT_TARIH : EditTarih->minimumDate());
    KayitliMetniGoster(CmbKur, k.KUR_DVZ);
    SayiGoster(EditPariteDvz, k.PARITEUSD_DVZ);
    SayiGoster(EditPariteTl, k.PARITEUSD_TL);
    SayiGoster(EditKar, k.ALISFOB_KAR);
    SayiGoster(EditOrtUsd, k.ORT_USDTL);
    (k.BAZKUR == S("D") ? RbDoviz : k.BAZKUR == S("T") ? RbTl : RbUsd)->setChecked(true);
}

void TFormFytStokSakla::BtnSaklaClick()
{
    FytStokKaydi k;
    // The minimum date turns back into an invalid date here, so a card left at it is refused just
    // below.
    k.FYT_TARIH = EditTarih->date() == EditTarih->minimumDate() ? QDate() : EditTarih->date();
    k.KUR_DVZ = CmbKur->currentText().trimmed();
    // Figures left as shown keep every decimal they were read with.
    k.PARITEUSD_DVZ = SayiDegeri(EditPariteDvz);
    k.PARITEUSD_TL = SayiDegeri(EditPariteTl);
    k.ALISFOB_KAR = SayiDegeri(EditKar);
    k.ORT_USDTL = SayiDegeri(EditOrtUsd);
    k.BAZKUR = RbDoviz->isChecked() ? S("D") : RbTl->isChecked() ? S("T") : S("U");
    // A missing date is checked here so it gets an info message. FytStokSakla refuses the same
    // case by throwing.
    if (!k.FYT_TARIH.isValid()) {
        ShowInfo(S("Tarih Vermeden Kayıt Saklanamaz."));
        return;
    }
    try {
        FytStokSakla(m_ctx.Database1, k, m_yeni, m_eski);
    } catch (const IslemReddi& e) {
        // Only the same-date refusal is shown here, and it keeps the card open for another date.
        // Other refusals propagate to the caller.
        if (e.text() != AyniTarihMetni())
            throw;
        Messages().show(MsgIcon::Warning, e.text(), MsgCancel, MsgCancel, {});
        return;
    }
    // saklanan is set before accept, because FytStokKarti reads it only after an accepted run.
    saklanan = k.FYT_TARIH;
    accept();
}

QDate FytStokSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormStkFytBr f(ctx, mode, parent);
    RunModal(f);
    // Stays invalid when the dialog closes without a pick.
    return f.secilen;
}

QDate FytStokKarti(const SessionContext& ctx, bool yeni, const QDate& tarih, QWidget* parent)
{
    TFormFytStokSakla f(ctx, yeni, tarih, parent);
    // A cancelled card gives an invalid date, which kartDondu treats as nothing saved.
    return RunModal(f) == QDialog::Accepted ? f.saklanan : QDate();
}

// ---------------------------------------------------------------------------
// The price grid

namespace {

// "Filtrele"'s bounds: a code starting with the upper bound is in.
void aralikKosullari(SqlText& t, const FytListeSuzgeci& s)
{
    // Both bounds are trimmed and upper-cased with Dialect::turkishUpper; an empty bound adds no
    // condition.
    const QString alt = Dialect::turkishUpper(s.alt.trimmed());
    const QString ust = Dialect::turkishUpper(s.ust.trimmed());
    if (!alt.isEmpty()) {
        t.lines << S("AND STOK_KOD_NO>=:ALT");
        t.binds.insert(S("ALT"), alt);
    }
    if (!ust.isEmpty()) {
        t.lines << S("AND STOK_KOD_NO<:UST");
        t.binds.insert(S("UST"), PrefixRangeEnd(ust));
    }
}

void arananKosulu(SqlText& t, const FytListeSuzgeci& s)
{
    // Empty text adds nothing. The text is not trimmed here, so callers trim it.
    if (s.aranan.isEmpty())
        return;
    // This is only a lower bound: the codes run from the searched text onward.
    t.lines << S("AND STOK_KOD_NO>=:ARANAN");
    t.binds.insert(S("ARANAN"), Dialect::turkishUpper(s.aranan));
}

} // namespace

SqlText FytListeSorgusu(const FytListeSuzgeci& s)
{
    SqlText t;
    // The column order fixes the indexes used elsewhere. Column 0 is STOK_NO, hidden in the grid
    // and read as the row key by FytListModeli. Column 10 is ISKGRUP, which gets the group
    // delegate. The 13 columns match the width table.
    t.lines << S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, ALIS_FYT_TL, ALIS_FYT_USD, SAT_FYT_TL, SAT_FYT_USD, "
                 "FYT_KUR, ALIS_FYT_DOVIZ, SAT_FYT_DOVIZ, ISKGRUP, KAR_ORAN, MERKEZ FROM STOK WHERE 1=1");
    aralikKosullari(t, s);
    arananKosulu(t, s);
    t.lines << S("ORDER BY STOK_KOD_NO");
    return t;
}

QString FytListeEnYakinKod(const Db& db, const FytListeSuzgeci& s)
{
    // The first pass takes the smallest code at or after the text; the second ignores the text and
    // takes the largest code. Example with codes A10, B20, C30: "B" gives B20, while "Z" finds
    // nothing in the first pass and gives C30. An empty range gives an empty string.
    for (const bool sonra : {true, false}) {
        SqlText t;
        t.lines << S("SELECT %1(STOK_KOD_NO) FROM STOK WHERE 1=1").arg(sonra ? S("MIN") : S("MAX"));
        aralikKosullari(t, s);
        if (sonra)
            arananKosulu(t, s);
        Query q(db, t.text());
        q.bindAll(t.binds).exec();
        if (q.next() && !q.value(0).isNull())
            return q.value(0).toString();
    }
    return {};
}

QStringList FytListeYazilanKolonlar()
{
    // Only these columns can be written from the grid; FytListModeli further limits three of them
    // by the currency right.
    return {S("ALIS_FYT_DOVIZ"), S("SAT_FYT_DOVIZ"), S("ISKGRUP"), S("KAR_ORAN")};
}

void FytListeSatiriYaz(const Db& db, double stokNo, const QVariantMap& degerler)
{
    QStringList kolonlar;
    QVariantMap b;
    // Every key is checked before the database is touched, so a single unknown column refuses the
    // whole row.
    for (auto it = degerler.constBegin(); it != degerler.constEnd(); ++it) {
        if (!FytListeYazilanKolonlar().contains(it.key()))
            throw IslemReddi(S("%1 bu listede değiştirilemez.").arg(it.key()));
        kolonlar << it.key();
        b.insert(it.key(), it.value());
    }
    // An empty map writes nothing and opens no transaction.
    if (kolonlar.isEmpty())
        return;
    b.insert(S("STOK_NO"), stokNo);
    Transaction tr(db);
    // Each key serves both as the column name and as the bind name.
    UpdateRecord(db, S("UPDATE STOK SET ") + AssignSql(kolonlar) + S(" WHERE STOK_NO=:STOK_NO"), b, S("Stok kartı"));
    tr.commit();
}

FytListModeli::FytListModeli(const Db& db, bool dovizHakki, QObject* parent)
    : BoundQueryModel(parent), m_db(db), m_dovizHakki(dovizHakki)
{
    // A list read again shows what is stored.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_yazilan.clear(); }); // unguarded: ui only
}

void FytListModeli::sort(int column, Qt::SortOrder order)
{
    // Pending edits are written before the rows are reordered.
    satiriYaz();
    BoundQueryModel::sort(column, order);
}

bool FytListModeli::duzenlenir(const QString& kolon) const
{
    // KAR_ORAN is always editable. The other writable columns need m_dovizHakki, which
    // TFormFytList takes from bit 2 of the user's stok_fiyat.
    if (kolon == QLatin1String("KAR_ORAN"))
        return true;
    return m_dovizHakki && FytListeYazilanKolonlar().contains(kolon);
}

Qt::ItemFlags FytListModeli::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = BoundQueryModel::flags(index);
    const QString kolon = fieldName(index.column()).toUpper();
    // The editable flag is removed even when the base model would set it.
    return duzenlenir(kolon) ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable;
}

bool FytListModeli::liraKolonu(int column) const
{
    // The lira column indexes are cached and recomputed only when columnsVersion changes, so
    // data() does not look them up by name for each cell.
    if (m_kolonSurumu != columnsVersion()) {
        m_liraKolonlari = {columnOf(S("ALIS_FYT_TL")), columnOf(S("SAT_FYT_TL"))};
        m_kolonSurumu = columnsVersion();
    }
    return m_liraKolonlari.contains(column);
}

QVariant FytListModeli::data(const QModelIndex& index, int role) const
{
    // The lira prices show whole, their thousands grouped ("1.235").
    if (role == Qt::DisplayRole && index.isValid() && liraKolonu(index.column())) {
        // Only the display role is rounded; the edit role keeps the stored figure, and a null
        // price shows nothing.
        const QVariant v = BoundQueryModel::data(index, Qt::EditRole);
        return v.isNull() ? QVariant() : QVariant(QLocale(QLocale::Turkish).toString(v.toDouble(), 'f', 0));
    }
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.isValid()
        && (!m_bekleyen.isEmpty() || !m_yazilan.isEmpty())) {
        // Overlay values are keyed by STOK_NO from column 0, so they follow the stock rather than
        // its row position.
        const double stok = BoundQueryModel::data(this->index(index.row(), 0), Qt::EditRole).toDouble();
        const QString kolon = fieldName(index.column()).toUpper();
        // The figure being typed, else the one written since the list was read.
        const auto yazilan = m_yazilan.constFind(stok);
        // A value being typed for this stock wins over one written earlier. A column in neither
        // map falls through to the stored data.
        const QVariantMap* degerler = stok == m_bekleyenStok && m_bekleyen.contains(kolon) ? &m_bekleyen
                                      : yazilan != m_yazilan.cend() && yazilan->contains(kolon)
                                          ? &*yazilan
                                          : nullptr;
        if (degerler) {
            const QVariant v = degerler->value(kolon);
            if (role != Qt::DisplayRole)
                return v;
            // The prices typed show as money, the profit rate with its decimals.
            return kolon == QLatin1String("KAR_ORAN") ? KayitHucreMetni(v) : DisplayText(v);
        }
    }
    return BoundQueryModel::data(index, role);
}

bool FytListModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString kolon = fieldName(index.column()).toUpper();
    if (!duzenlenir(kolon))
        return false;
    const double stok = BoundQueryModel::data(this->index(index.row(), 0), Qt::EditRole).toDouble();
    // Typing into another stock's row first writes the previous stock's pending values, so at most
    // one stock is pending at a time.
    if (stok != m_bekleyenStok) {
        satiriYaz();
        m_bekleyenStok = stok;
    }
    QVariant v = value;
    if (kolon != QLatin1String("ISKGRUP")) {
        bool ok = true;
        const QString t = value.toString().trimmed();
        // The text is parsed in Turkish first, so "12,5" gives 12.5, then in the C locale. Text
        // that neither parse accepts is rejected and leaves the pending values unchanged. Empty
        // text becomes null.
        v = t.isEmpty() ? QVariant() : QVariant(QLocale(QLocale::Turkish).toDouble(t, &ok));
        if (!ok)
            v = QVariant(t.toDouble(&ok));
        if (!ok)
            return false;
    } else if (value.toString().isEmpty()) {
        // The group column keeps the delegate's code as given; an empty code becomes null.
        v = QVariant();
    }
    m_bekleyen.insert(kolon, v);
    // The cell is repainted from the pending overlay.
    emit dataChanged(index, index);
    return true;
}

void FytListModeli::satiriYaz()
{
    if (m_bekleyen.isEmpty())
        return;
    // If the write throws, the pending values and their stock number are kept, so the next call
    // tries again.
    FytListeSatiriYaz(m_db, m_bekleyenStok, m_bekleyen);
    // The written values stay on screen until the list is read again.
    QVariantMap& yazilan = m_yazilan[m_bekleyenStok];
    for (auto it = m_bekleyen.cbegin(); it != m_bekleyen.cend(); ++it)
        yazilan.insert(it.key(), it.value());
    m_bekleyen.clear();
    // -1 marks that nothing is pending, for the stock comparison in setData.
    m_bekleyenStok = -1;
}

TFormFytList::TFormFytList(const SessionContext& ctx, QWidget* parent) : DuzenlemeDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(S("FormFytList"));
    setWindowTitle(S("Stok Fiyatlandırma"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto kutu = [&](QLineEdit*& e, const char* ad, const char* baslik) {
        ust->addWidget(new QLabel(S(baslik), this));
        e = new QLineEdit(this);
        e->setObjectName(S(ad));
        ust->addWidget(e);
        // textEdited fires only when the user types, so clearing the boxes in BtnFiltreKaldirClick
        // does not move the cursor.
        connect(e, &QLineEdit::textEdited, this, Guarded([this](const QString&) { konumla(); }));
    };
    kutu(EditAranan, "EditAranan", "Aranan Stok Kodu");
    auto* aralik = new QGroupBox(S("Stok Kod Aralığı Filtrele"), this);
    auto* al = new QHBoxLayout(aralik);
    ust->addWidget(aralik);
    EditAlt = new QLineEdit(aralik);
    EditAlt->setObjectName(S("EditAlt"));
    EditUst = new QLineEdit(aralik);
    EditUst->setObjectName(S("EditUst"));
    al->addWidget(EditAlt);
    al->addWidget(EditUst);
    for (QLineEdit* e : {EditAlt, EditUst})
        connect(e, &QLineEdit::textEdited, this, Guarded([this](const QString&) { konumla(); }));
    BtnFiltrele = KomutDugmesi(aralik, al, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(aralik, al, "BtnFiltreKaldir", S("Filtre Kaldır"));
    ust->addStretch(1);
    ana->addLayout(ust);

    const bool hak = (ctx.AktifKullanici.stok_fiyat & 2) != 0;
    Model = new FytListModeli(ctx.Database1, hak, this);
    Grid = new QTableView(this);
    Grid->setObjectName(S("Grid"));
    Grid->setModel(Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    // Column 10 is ISKGRUP in the query's column order.
    Grid->setItemDelegateForColumn(10, new IskGrupDelegate(ctx.Database1, Grid));
    SiralanabilirListe(Grid);
    ana->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    BtnOtomatik = KomutDugmesi(this, alt, "BtnOtomatik", S("Fiyat Listesi Otomatik Güncelle"));
    BtnOtomatik->hide();
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    ana->addLayout(alt);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormFytList::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormFytList::BtnFiltreKaldirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    ac();
    // Leaving a row writes that row's pending edits.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex&, const QModelIndex&) { Model->satiriYaz(); }));
    // Codes and names in full; the prices side by side.
    const int genislik[] = {0, 115, 230, 85, 85, 85, 85, 75, 85, 85, 130, 75, 60};
    // The loop starts at 1 because column 0 is hidden.
    for (int c = 1; c < int(std::size(genislik)); ++c)
        Grid->setColumnWidth(c, genislik[c]);
    resize(1260, 640);
}

void TFormFytList::ac()
{
    // Pending edits are written before the query is replaced and the list is read again.
    Model->satiriYaz();
    const SqlText t = FytListeSorgusu(m_suzgec);
    BoundQueryModel* k = Model->kaynak();
    k->setStatement(m_ctx.Database1, t.text(), t.binds);
    k->setOrderKeys({S("STOK_KOD_NO")});
    k->setCaptions({S("Stok No"), S("Stok Kodu"), S("Stok Adı"), S("Alış Fyt.TL"), S("Alış Fyt.$"), S("Sat.Fyt.TL"),
                    S("Sat.Fyt.$"), S("Döviz Cinsi"), S("Al.Fyt.Dvz"), S("St.Fyt.DVZ"), S("İskonto Grubu"),
                    S("Kar Oranı"), S("Merkez")});
    // Rows are read in pages of 64; konumla fetches further pages on demand.
    k->setPageSize(64);
    SetTutarAlanlari(*k, {S("ALIS_FYT_TL"), S("SAT_FYT_TL"), S("ALIS_FYT_USD"), S("SAT_FYT_USD"), S("ALIS_FYT_DOVIZ"),
                          S("SAT_FYT_DOVIZ")});
    SetSayiAlanlari(*k, {S("KAR_ORAN"), S("STOK_NO")});
    k->open();
    Grid->setColumnHidden(0, true);
    if (Model->rowCount() > 0)
        Grid->setCurrentIndex(Model->index(0, 1));
}

void TFormFytList::konumla()
{
    // The database names the nearest code (the first at or after the text,
    // else the last); the open list reads its pages only up to that row, and
    // the codes before it stay in the list.
    FytListeSuzgeci s = m_suzgec;
    s.aranan = EditAranan->text().trimmed();
    if (s.aranan.isEmpty())
        return;
    Model->satiriYaz();
    BoundQueryModel* k = Model->kaynak();
    const int kol = k->columnOf(S("STOK_KOD_NO"));
    // The nearest code is searched within the bounds last applied.
    const QString kod = FytListeEnYakinKod(m_ctx.Database1, s);
    if (kol < 0 || kod.isEmpty())
        return;
    for (int r = 0;; ++r) {
        // Pages are fetched until row r exists or none remain; example: with pages of 64, a code
        // on row 150 needs 192 rows loaded.
        while (r >= k->rowCount() && k->canFetchMore())
            k->fetchMore();
        // When every page has been read without finding the code, the cursor stays where it was.
        if (r >= k->rowCount())
            return;
        if (k->data(k->index(r, kol), Qt::EditRole).toString() == kod) {
            Grid->setCurrentIndex(Model->index(r, 1));
            // The found row is scrolled to the top, and column 1 is used because column 0 is
            // hidden.
            Grid->scrollTo(Model->index(r, 1), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void TFormFytList::BtnFiltreleClick()
{
    // The bounds are taken raw; aralikKosullari trims them and upper-cases them.
    m_suzgec.alt = EditAlt->text();
    m_suzgec.ust = EditUst->text();
    ac();
}

void TFormFytList::BtnFiltreKaldirClick()
{
    EditAranan->clear();
    EditAlt->clear();
    EditUst->clear();
    // The search text is also cleared, so the reloaded list starts from its first code.
    m_suzgec = {};
    ac();
}

bool TFormFytList::kapanisSorusu()
{
    // Pending edits are written before the dialog may close. True lets it close, while a refused
    // write throws out of here instead.
    Model->satiriYaz();
    return true;
}

} // namespace tornaly::stock
