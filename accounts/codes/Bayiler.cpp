/*
 * Shows the dealers in BAYILER in a read-only grid and lets the user move to a dealer by name or
 * by code. In mode 1 the user can also pick one. Radio buttons set the sort column, and each click
 * reruns the query with a different ORDER BY. Every handler that reads data goes through Guarded.
 * BayiSec runs the dialog modally and turns the picked row's code and short name into a TypeCari,
 * or returns an empty one when the dialog is closed without a pick.
 */
#include "accounts/ui/ListeModeli.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "accounts/codes/Bayiler.h"

#include "accounts/codes/CariKodlari.h"
#include "controls/Arayuz.h"
#include "db/Dialect.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

TFormBayiler::TFormBayiler(const SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormBayiler"));
    setWindowTitle(QStringLiteral("Bayiler Listesi"));
    EditBayiAdi = new QLineEdit(this);
    EditBayiAdi->setObjectName(QStringLiteral("EditBayiAdi"));
    EditBayiKodu = new QLineEdit(this);
    EditBayiKodu->setObjectName(QStringLiteral("EditBayiKodu"));
    auto* ust = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("&Bayi Adı"), this);
    l1->setBuddy(EditBayiAdi);
    auto* l2 = new QLabel(QStringLiteral("Bayi K&odu"), this);
    l2->setBuddy(EditBayiKodu);
    ust->addWidget(l1, 0, 0);
    ust->addWidget(EditBayiAdi, 0, 1);
    ust->addWidget(l2, 0, 2);
    ust->addWidget(EditBayiKodu, 0, 3);
    RgSirala = new QButtonGroup(this);
    // The labels and kolonlar are matched by index, because button id i reopens the list with
    // kolonlar[i]. Both lists must keep the same length and order, and button 0, checked below,
    // must match kolonlar.first(), which the list opens with.
    const QStringList siralar = {QStringLiteral("Ad'a Göre Sırala"), QStringLiteral("Kod'a Göre Sırala"),
                                 QStringLiteral("Şehir'e Göre Sırala")};
    // Names and cities in the Turkish alphabet.
    const QStringList kolonlar = {m_db.dialect().turkishOrderExpr(QStringLiteral("BAYI_KISA_AD")), QStringLiteral("BAYI_KOD"),
                                  m_db.dialect().turkishOrderExpr(QStringLiteral("SEHIR"))};
    auto* rl = new QHBoxLayout;
    for (int i = 0; i < siralar.size(); ++i) {
        auto* r = new QRadioButton(siralar.at(i), this);
        RgSirala->addButton(r, i);
        rl->addWidget(r);
    }
    RgSirala->button(0)->setChecked(true);
    // kolonlar is captured by value, so the lambda keeps its own copy after the constructor
    // returns.
    connect(RgSirala, &QButtonGroup::idClicked, this, Guarded([this, kolonlar](int id) { listeyiAc(kolonlar.at(id)); }));

    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Bayi Kod"), QStringLiteral("Bayi Ad"), QStringLiteral("Şehir"),
                          QStringLiteral("Telefon 1"), QStringLiteral("Telefon 2"), QStringLiteral("Telefon 3"),
                          QStringLiteral("Faks")});
    cxGrid = new QTableView(this);
    cxGrid->setModel(TableBr);
    SiralanabilirYap(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    connect(cxGrid, &QTableView::doubleClicked, this, Guarded(this, &TFormBayiler::BtnSecClick));
    EnterIleCiftTikla(cxGrid);
    // The name search moves the current row on every keystroke, and Enter in the name box then
    // picks that row. The code search runs only when Enter is pressed.
    connect(EditBayiAdi, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { konumlan(t, false); }));
    connect(EditBayiAdi, &QLineEdit::returnPressed, this, Guarded(this, &TFormBayiler::BtnSecClick));
    connect(EditBayiKodu, &QLineEdit::returnPressed, this, Guarded([this] { konumlan(EditBayiKodu->text(), true); }));

    BtnSec = KomutDugmesi(this, "BtnSec", QStringLiteral("&Seç"));
    // Hiding Seç outside mode 1 also disables the double-click and Enter paths, since BtnSecClick
    // returns early while the button is hidden.
    BtnSec->setVisible(mode == 1);
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormBayiler::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* dl = new QHBoxLayout;
    dl->addStretch();
    dl->addWidget(BtnSec);
    dl->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(rl);
    lay->addWidget(cxGrid, 1);
    lay->addLayout(dl);
    listeyiAc(kolonlar.first());
    resize(820, 480);
}

void TFormBayiler::listeyiAc(const QString& siralama)
{
    TableBr->setStatement(m_db, QStringLiteral("SELECT BAYI_KOD, BAYI_KISA_AD, SEHIR, TEL1, TEL2, TEL3, FAX\nFROM "
                                               "BAYILER\nORDER BY ") + siralama);
    TableBr->open();
    // Every row is fetched, so konumlan, which scans only up to rowCount, sees the whole table.
    TableBr->fetchAll();
    KolonlariAyarla(cxGrid);
}

bool TFormBayiler::konumlan(const QString& aranan, bool kodaGore)
{
    // The first row shown, in the order the list shows, whose short name (or
    // code) starts with the text, letters in any case.
    const QString kolon = kodaGore ? QStringLiteral("BAYI_KOD") : QStringLiteral("BAYI_KISA_AD");
    // The search text and each cell are folded the same way, so a difference in letter case does
    // not stop a match. An empty text matches the first row.
    const QString katli = Dialect::turkishUpper(aranan);
    for (int r = 0; r < TableBr->rowCount(); ++r)
        if (Dialect::turkishUpper(TableBr->deger(r, kolon).toString()).startsWith(katli)) {
            cxGrid->setCurrentIndex(TableBr->index(r, 0));
            return true;
        }
    // When nothing matches, the current row is left where it was.
    return false;
}

void TFormBayiler::BtnSecClick()
{
    if (!BtnSec->isVisible())
        return;
    const int r = cxGrid->currentIndex().row();
    const QString kod = TableBr->deger(r, QStringLiteral("BAYI_KOD")).toString();
    // When the current row yields no code, the dialog stays open and nothing is picked.
    if (kod.isEmpty())
        return;
    // Only the code and the short name are filled in; the other four fields stay empty.
    secilen = TypeCariOlustur(kod, TableBr->deger(r, QStringLiteral("BAYI_KISA_AD")).toString(), {}, {}, {}, {});
    accept();
}

TypeCari BayiSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormBayiler f(ctx, mode, parent);
    // secilen is read after exec returns and before f goes out of scope.
    return f.exec() == QDialog::Accepted ? f.secilen : TypeCari{};
}

} // namespace tornaly::accounts
