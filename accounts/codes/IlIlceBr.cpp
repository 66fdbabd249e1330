/*
 * A province list with the districts of the current province beside it, built on the list browser
 * TFormListeBr. The base lists SEHIR rows. A second model, QIlce, holds the ILCE rows whose
 * ILCE_KOD is the current province's plate, and it is reloaded whenever the province model resets
 * or the current row changes. Provinces are added, edited and deleted either in the grid, through
 * SehirSatirDuzenleyici, or through a small card dialog. Both paths use SehirOku, SehirKaydet and
 * SehirSil with the stored version. Districts are added, renamed in their cell and deleted
 * directly.
 */
#include "util/Utf8.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "controls/KolonUzunlugu.h"
#include "guard/FormGuard.h"
#include "accounts/codes/IlIlceBr.h"
#include "accounts/ui/YerindeDegisim.h"

#include "db/DbError.h"
#include "connection/DialogRunner.h"
#include "dm/DATA1.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {
using text::S;
} // namespace

TFormIlIlceBr::TFormIlIlceBr(const SessionContext& ctx, int mode, QWidget* parent)
    : TFormListeBr(ctx.Database1, parent), m_ctx(ctx)
{
    setObjectName(S("FormIlIlceBr"));
    setWindowTitle(S("İl - İlçe Tanımları"));
    setrights(1400);
    // The version column is the save's, not the clerk's: it is not listed.
    TableBrSql.lines = {S("SELECT SEHIR, ALANKODU, PLAKA"), S("FROM SEHIR"), S("WHERE 1=1"), QString(),
                        S("ORDER BY SEHIR COLLATE TURKCE")};
    kayitTuru = S("SEHIR");
    TableBr->setCaptions({S("Şehir"), S("Alan Kodu"), S("Plaka")});
    setkeyfield(S("SEHIR"));
    applyMode(mode, S("Y"));
    // The window only maintains definitions, so the pick button is hidden, and IlIlceSec returns
    // nothing.
    btnSelect->hide();

    // The districts of the current province beside the provinces.
    QIlce = new ListeModeli(this);
    QIlce->setCaptions({S("İlçe Adı")});
    GridIlce = new QTableView(this);
    GridIlce->setObjectName(S("GridIlce"));
    // A district's name is corrected in its cell.
    YerindeDuzenlenir(GridIlce, QIlce, 0, [this](int row, const QString& yeni) {
        // The rename is keyed by the current province's plate and the district's stored name; the
        // name it returns is reselected after the queued reload.
        const QString ad = IlceAdiDegistir(m_db, currentValue(S("PLAKA")).toString(),
                                           QIlce->deger(row, S("ILCE_ADI")).toString(), yeni);
        // The reload is queued, so QIlce is reset only after the cell edit's callback has
        // returned.
        QMetaObject::invokeMethod(this, Guarded([this, ad] { ilceleriAc(ad); }), Qt::QueuedConnection);
    });
    SiralanabilirYap(GridIlce);
    GridIlce->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridIlce->setSelectionMode(QAbstractItemView::SingleSelection);
    GridIlce->verticalHeader()->hide();
    GridIlce->horizontalHeader()->setStretchLastSection(true);
    EditIlce = new QLineEdit(this);
    EditIlce->setObjectName(S("EditIlce"));
    EditIlce->setMaxLength(25);
    BtnIlceEkle = KomutDugmesi(this, "BtnIlceEkle", S("İlçe Ekle"));
    BtnIlceSil = KomutDugmesi(this, "BtnIlceSil", S("İlçe Sil"));
    auto* sag = new QVBoxLayout;
    sag->addWidget(GridIlce, 1);
    auto* el = new QHBoxLayout;
    el->addWidget(EditIlce, 1);
    el->addWidget(BtnIlceEkle);
    el->addWidget(BtnIlceSil);
    sag->addLayout(el);
    // The base layout is taken to be a QVBoxLayout that holds dbgridbr. The province grid is taken
    // out and put back at the same index, inside a row shared with the district pane, with stretch
    // 3 to 2.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    const int yer = lay->indexOf(dbgridbr);
    lay->removeWidget(dbgridbr);
    auto* orta = new QHBoxLayout;
    orta->addWidget(dbgridbr, 3);
    orta->addLayout(sag, 2);
    lay->insertLayout(yer, orta, 1);

    connect(btnDelete, &QPushButton::clicked, this, Guarded(this, &TFormIlIlceBr::btnDeleteClick));
    connect(BtnIlceEkle, &QPushButton::clicked, this, Guarded(this, &TFormIlIlceBr::BtnIlceEkleClick));
    connect(EditIlce, &QLineEdit::returnPressed, this, Guarded(this, &TFormIlIlceBr::BtnIlceEkleClick));
    connect(BtnIlceSil, &QPushButton::clicked, this, Guarded(this, &TFormIlIlceBr::BtnIlceSilClick));
    connect(TableBr, &QAbstractItemModel::modelReset, this, Guarded([this] {
        // A reset that leaves no current row moves to the first province, so the district pane
        // shows that province's districts rather than nothing.
        if (TableBr->rowCount() > 0 && !dbgridbr->currentIndex().isValid())
            dbgridbr->setCurrentIndex(TableBr->index(0, 0));
        ilceleriAc();
    }));
    // A change of current province reloads the districts with no name to reselect.
    connect(this, &TFormListeBr::gecerliSatirDegisti, this, Guarded([this] { ilceleriAc(); }));
    // The shared province list is read again once the window closes.
    connect(this, &QDialog::finished, this, Guarded([] { TanimlariYenile(S("SEHIR")); }));
    // The province list is first opened here, after the district pane and its connections are in
    // place.
    openTable();
    // The area code typed in its cell takes no more than its column holds.
    KolonaSigdir(dbgridbr, TableBr->columnOf(S("ALANKODU")), m_db, S("SEHIR"), S("ALANKODU"));
    resize(760, 480);
}

void TFormIlIlceBr::ilceleriAc(const QString& konum)
{
    // The plate is read as text and converted to a number: "06" becomes 6, and an empty plate, as
    // when no province is current, becomes 0.
    const QString plaka = currentValue(S("PLAKA")).toString();
    QIlce->setStatement(m_db, S("SELECT ILCE_ADI FROM ILCE WHERE ILCE_KOD=:K ORDER BY ILCE_ADI COLLATE TURKCE"),
                        {{S("K"), plaka.toInt()}});
    QIlce->open();
    QIlce->fetchAll();
    // Only a non-empty konum is searched for; otherwise no district is made current.
    for (int r = 0; !konum.isEmpty() && r < QIlce->rowCount(); ++r)
        if (QIlce->deger(r, S("ILCE_ADI")).toString() == konum)
            GridIlce->setCurrentIndex(GridIlce->model()->index(r, 0));
}

std::optional<QString> TFormIlIlceBr::sehirKaydet(const Sehir& s, bool yeni)
{
    // A copy is written, so a new province gets YeniKayitSurumu as its version while the caller's
    // value stays as given.
    Sehir kayit = s;
    if (yeni)
        kayit.KAYIT_SURUM = YeniKayitSurumu;
    try {
        SehirKaydet(m_db, kayit);
    } catch (const IslemReddi& r) {
        return r.text();
    }
    openTable();
    // The saved province is made current by its trimmed name, so " ANKARA" is found as "ANKARA".
    locatekeyvalue(s.SEHIR.trimmed());
    return std::nullopt;
}

void TFormIlIlceBr::sehirDuzenle(bool yeni)
{
    Sehir s;
    if (!yeni) {
        const QString sehir = currentValue(S("SEHIR")).toString();
        if (sehir.isEmpty())
            return;
        // The card holds the province as stored now, with its version.
        const std::optional<Sehir> okunan = SehirOku(m_db, sehir);
        // A province deleted since the list was loaded is not opened as an empty card; the
        // deleted-record message is raised instead.
        if (!okunan)
            throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
        s = *okunan;
    }
    QDialog d(this);
    d.setWindowTitle(S("Şehir"));
    auto* form = new QFormLayout(&d);
    auto* sehir = new QLineEdit(s.SEHIR, &d);
    sehir->setObjectName(S("SEHIR"));
    sehir->setMaxLength(25);
    sehir->setReadOnly(!yeni); // the key the accounts' addresses carry
    auto* alan = new QLineEdit(s.ALANKODU, &d);
    alan->setObjectName(S("ALANKODU"));
    alan->setMaxLength(9);
    auto* plaka = new QLineEdit(s.PLAKA, &d);
    plaka->setObjectName(S("PLAKA"));
    plaka->setMaxLength(3);
    plaka->setReadOnly(!yeni); // the districts hang on it
    form->addRow(S("Şehir"), sehir);
    form->addRow(S("Alan Kodu"), alan);
    form->addRow(S("Plaka"), plaka);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(bb);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept); // unguarded: ui only
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    // A refused or failed save is shown and the dialog opens again with what was typed.
    while (d.exec() == QDialog::Accepted) {
        std::optional<QString> hata;
        // Guard returning false means the save threw something other than a refusal; the loop
        // reopens the dialog without a message of its own.
        if (!Guard([&] { hata = sehirKaydet({sehir->text(), alan->text(), plaka->text(), s.KAYIT_SURUM}, yeni); }))
            continue;
        // No message means the save went through, and sehirKaydet has already reloaded the list
        // and located the province.
        if (!hata)
            return;
        ShowWarning(*hata);
    }
}

void TFormIlIlceBr::btnNewClick()
{
    // The enabled state is checked again, so calling this slot while the button is disabled does
    // nothing.
    if (!btnNew->isEnabled())
        return;
    // Editable mode adds the row in the grid; otherwise the card dialog opens for a new province.
    if (editable)
        satirEkle(); // the province is typed in the grid
    else
        sehirDuzenle(true);
}

void TFormIlIlceBr::btnEditClick()
{
    if (!btnEdit->isEnabled())
        return;
    if (editable)
        satiriDuzenle();
    else
        sehirDuzenle(false);
}

void TFormIlIlceBr::btnDeleteClick()
{
    // In the editable grid the delete goes through the grid's own row delete, without the checks
    // below.
    if (editable) {
        satiriSil(); // the grid's delete, through the same service
        return;
    }
    const QString sehir = currentValue(S("SEHIR")).toString();
    if (sehir.isEmpty() || !btnDelete->isEnabled())
        return;
    // The stored row and its version are read before asking, so the version sent to SehirSil is
    // the one read before the question was put.
    const std::optional<Sehir> okunan = SehirOku(m_db, sehir);
    // Only Yes deletes; No and Cancel both leave the province in place.
    if (AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // A province that is already gone is reported only after the clerk answers Yes.
    if (!okunan)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    SehirSil(m_db, *okunan);
    openTable();
}

void TFormIlIlceBr::BtnIlceEkleClick()
{
    const QString plaka = currentValue(S("PLAKA")).toString();
    const QString ilce = EditIlce->text().trimmed();
    if (plaka.isEmpty() || ilce.isEmpty())
        return;
    // Existing districts are looked up by the province's name, while the insert uses its plate. A
    // name already listed is not inserted, and the edit is cleared in both cases.
    if (!Ilceler(m_db, currentValue(S("SEHIR")).toString()).contains(ilce))
        IlceEkle(m_db, plaka, ilce);
    EditIlce->clear();
    ilceleriAc();
}

void TFormIlIlceBr::BtnIlceSilClick()
{
    const QString ilce = QIlce->deger(GridIlce->currentIndex().row(), S("ILCE_ADI")).toString();
    // An empty district name stops before the question; only Yes deletes, keyed by plate and name.
    if (ilce.isEmpty() || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    IlceSil(m_db, currentValue(S("PLAKA")).toString(), ilce);
    ilceleriAc();
}

namespace {

// The grid's editor of provinces: the same services as the province card.
class SehirSatirDuzenleyici : public SatirDuzenleyici {
public:
    explicit SehirSatirDuzenleyici(const Db& db) : m_db(db) {}
    QString anahtarAlani() const override { return S("SEHIR"); }
    bool duzenlenebilir(const QString& alan, bool yeni) const override
    {
        // The name and the plate only while the province is new, as on the card.
        return alan == QLatin1String("ALANKODU") || (yeni && (alan == QLatin1String("SEHIR") || alan == QLatin1String("PLAKA")));
    }
    // A key that is no longer stored gives nullopt; otherwise the four fields, with KAYIT_SURUM
    // kept for kaydet and sil.
    std::optional<QVariantMap> oku(const QVariant& anahtar) const override
    {
        const std::optional<Sehir> s = SehirOku(m_db, anahtar.toString());
        if (!s)
            return std::nullopt;
        return QVariantMap{{S("SEHIR"), s->SEHIR},
                           {S("ALANKODU"), s->ALANKODU},
                           {S("PLAKA"), s->PLAKA},
                           {S("KAYIT_SURUM"), s->KAYIT_SURUM}};
    }
    QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) override
    {
        // An empty okunan marks a new row, which takes YeniKayitSurumu; an existing row sends back
        // the version it was read with. Only the name is trimmed.
        Sehir s{kayit.value(S("SEHIR")).toString().trimmed(), kayit.value(S("ALANKODU")).toString(),
                kayit.value(S("PLAKA")).toString(),
                okunan.isEmpty() ? YeniKayitSurumu : KayitSurumuOku(okunan.value(S("KAYIT_SURUM")))};
        SehirKaydet(m_db, s);
        // The trimmed name is returned as the row's key, so a row typed as " BURSA" is found again
        // as "BURSA".
        return s.SEHIR;
    }
    void sil(const QVariantMap& okunan) override
    {
        // A delete sends only the key and the version it was read with; the area code and the
        // plate are left empty.
        SehirSil(m_db, {okunan.value(S("SEHIR")).toString(), {}, {}, KayitSurumuOku(okunan.value(S("KAYIT_SURUM")))});
    }

private:
    Db m_db;
};

} // namespace

void SehirSatirDuzenleyicisiniKaydet()
{
    // The factory builds a new SehirSatirDuzenleyici on the Db it is passed.
    SatirDuzenleyiciKaydet(S("SEHIR"), [](const Db& db) { return std::make_unique<SehirSatirDuzenleyici>(db); });
}

void IlIlceSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    // The provinces are edited in the grid itself.
    if (mode > 0) {
        TFormIlIlceBr f(ctx, mode, parent);
        f.hazirla(false, true, true, true);
        RunModal(f);
        return;
    }
    // Otherwise the form is created on the heap, handed to createform and not deleted here.
    auto* f = new TFormIlIlceBr(ctx, mode, parent);
    f->createform(false, false, true, true, true);
}

} // namespace tornaly::accounts
