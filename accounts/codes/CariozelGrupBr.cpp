/*
 * A dialog for maintaining the special account codes of one of three groups, stored as CARIG rows
 * keyed by CG_NO and CG_KOD. The checked filter button gives the group number. Every list load,
 * add, delete and in-cell rename reads that number through grupNo, so switching the filter reloads
 * the grid for the other group. After each change the grid is reloaded through listeyiAc, which
 * tries to land on the code just touched. When the dialog finishes, the shared CARIG definitions
 * are read again.
 */
#include "accounts/codes/CariozelGrupBr.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"

#include "accounts/codes/CariKodlari.h"
#include "accounts/ui/YerindeDegisim.h"
#include "db/DbError.h"
#include "connection/DialogRunner.h"
#include "dm/DATA1.h"
#include "messages/Messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

TFormCariozelGrupBr::TFormCariozelGrupBr(const SessionContext& ctx, int grupNo, QWidget* parent)
    : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormCariozelGrupBr"));
    setWindowTitle(QStringLiteral("Cari Grup Tanımları"));
    auto* kutu = new QGroupBox(QStringLiteral("Filtre"), this);
    kutu->setObjectName(QStringLiteral("RgFiltre"));
    auto* kl = new QHBoxLayout(kutu);
    Filtre = new QButtonGroup(this);
    // The button ids are the group numbers 1 to 3 themselves, which is what grupNo returns and
    // what CG_NO is matched against.
    for (int n = 1; n <= 3; ++n) {
        auto* r = new QRadioButton(QStringLiteral("Grup %1").arg(n), kutu);
        Filtre->addButton(r, n);
        kl->addWidget(r);
    }
    // A group number outside 1 to 3 is clamped before a button is checked, so a group is always
    // selected: 0 checks Grup 1 and 7 checks Grup 3.
    Filtre->button(qBound(1, grupNo, 3))->setChecked(true);
    // Clicking a filter button reloads the list with no code to keep, so the first row of the new
    // group becomes current.
    connect(Filtre, &QButtonGroup::idClicked, this, Guarded([this] { listeyiAc(); }));

    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Cari Grubu")});
    dbgridbr = new QTableView(this);
    dbgridbr->setObjectName(QStringLiteral("dbgridbr"));
    // A code is corrected in its cell, on the accounts that carry it too.
    YerindeDuzenlenir(dbgridbr, TableBr, 0, [this](int row, const QString& yeni) {
        // The rename goes through CariOzelKodDegistir with the row's stored code and the typed
        // one; the code it returns is the one reselected after the reload.
        const QString kod =
            CariOzelKodDegistir(m_db, this->grupNo(), TableBr->deger(row, QStringLiteral("CG_KOD")).toString(), yeni);
        // The reload is queued, so the model is reset only after the cell edit's callback has
        // returned, not while the view is still inside it.
        QMetaObject::invokeMethod(this, Guarded([this, kod] { listeyiAc(kod); }), Qt::QueuedConnection);
    });
    SiralanabilirYap(dbgridbr);
    dbgridbr->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridbr->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridbr->verticalHeader()->hide();
    dbgridbr->horizontalHeader()->setStretchLastSection(true);

    EditYeniKod = new QLineEdit(this);
    EditYeniKod->setObjectName(QStringLiteral("EditYeniKod"));
    EditYeniKod->setMaxLength(20);
    BtnEkle = KomutDugmesi(this, "BtnEkle", QStringLiteral("&Ekle"));
    BtnSil = KomutDugmesi(this, "BtnSil", QStringLiteral("&Sil"));
    BtnGetir = KomutDugmesi(this, "BtnGetir", QStringLiteral("Cari Kartlardaki Grupları Getir"));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    connect(EditYeniKod, &QLineEdit::returnPressed, this, Guarded(this, &TFormCariozelGrupBr::BtnEkleClick));
    connect(BtnEkle, &QPushButton::clicked, this, Guarded(this, &TFormCariozelGrupBr::BtnEkleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormCariozelGrupBr::BtnSilClick));
    connect(BtnGetir, &QPushButton::clicked, this, Guarded(this, &TFormCariozelGrupBr::BtnGetirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // The shared special-code list is read again once the window closes.
    connect(this, &QDialog::finished, this, Guarded([] { TanimlariYenile(QStringLiteral("CARIG")); }));

    auto* el = new QHBoxLayout;
    el->addWidget(new QLabel(QStringLiteral("Cari Grubu"), this));
    el->addWidget(EditYeniKod, 1);
    el->addWidget(BtnEkle);
    el->addWidget(BtnSil);
    auto* dl = new QHBoxLayout;
    dl->addWidget(BtnGetir);
    dl->addStretch();
    dl->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kutu);
    lay->addWidget(dbgridbr, 1);
    lay->addLayout(el);
    lay->addLayout(dl);
    // The first load comes after the grid and the filter exist, because listeyiAc reads both.
    listeyiAc();
    resize(480, 420);
}

int TFormCariozelGrupBr::grupNo() const
{
    // A button is checked from the constructor on, and the radio buttons of the group are
    // exclusive, so this is one of 1, 2 or 3.
    return Filtre->checkedId();
}

void TFormCariozelGrupBr::listeyiAc(const QString& konum)
{
    // Only the current group's codes are loaded, sorted by CG_KOD.
    TableBr->setStatement(m_db, QStringLiteral("SELECT CG_KOD FROM CARIG WHERE CG_NO=:N ORDER BY CG_KOD"),
                          {{QStringLiteral("N"), grupNo()}});
    TableBr->open();
    TableBr->fetchAll();
    // The first row is current by default; an empty list leaves -1, and nothing is selected.
    int satir = TableBr->rowCount() > 0 ? 0 : -1;
    // Every row is checked and the last match wins; a konum found in no row keeps row 0 current.
    for (int r = 0; r < TableBr->rowCount(); ++r)
        if (TableBr->deger(r, QStringLiteral("CG_KOD")).toString() == konum)
            satir = r;
    if (satir >= 0)
        dbgridbr->setCurrentIndex(dbgridbr->model()->index(satir, 0));
}

QString TFormCariozelGrupBr::secili() const
{
    // Reads CG_KOD at the grid's current row; the delete and fetch buttons use it to act on, or
    // keep, the highlighted code.
    return TableBr->deger(dbgridbr->currentIndex().row(), QStringLiteral("CG_KOD")).toString();
}

void TFormCariozelGrupBr::BtnEkleClick()
{
    // Surrounding spaces are dropped, so "  VIP " is stored and searched as "VIP"; blank input
    // does nothing.
    const QString kod = EditYeniKod->text().trimmed();
    if (kod.isEmpty())
        return;
    // A code already in the group is not inserted again; it is only selected, and the typed text
    // stays in the edit.
    if (CariOzelKodlari(m_db, grupNo()).contains(kod)) {
        listeyiAc(kod);
        return;
    }
    CariOzelKodEkle(m_db, grupNo(), kod);
    // The edit is cleared only after an insert, ready for the next code.
    EditYeniKod->clear();
    listeyiAc(kod);
}

void TFormCariozelGrupBr::BtnSilClick()
{
    const QString kod = secili();
    if (kod.isEmpty())
        return;
    // As a record list's delete asks before a row goes.
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?")))
        return;
    // CariOzelKodSil reports a refusal as a message instead of throwing; the message is shown and
    // the list stays as it was.
    if (const auto hata = CariOzelKodSil(m_db, grupNo(), kod)) {
        ShowWarning(*hata);
        return;
    }
    // After a delete there is no code to return to, so the reload lands on the first row.
    listeyiAc();
}

void TFormCariozelGrupBr::BtnGetirClick()
{
    if (!AskYesNo(QStringLiteral("Cari kartlara girdiğiniz Özel Kodları Listeye Eklemek istiyor musunuz?")))
        return;
    CariKartlardakiGruplariGetir(m_db);
    // secili is evaluated before listeyiAc resets the model, so the code that was current stays
    // current if it is still listed.
    listeyiAc(secili());
}

void CariOzelGrupAc(const SessionContext& ctx, int grupNo, QWidget* parent)
{
    // The dialog lives on the stack for the modal run and is destroyed when CariOzelGrupAc
    // returns.
    TFormCariozelGrupBr f(ctx, grupNo, parent);
    RunModal(f);
}

} // namespace tornaly::accounts
