/*
 * Links income and expense types to ledger accounts. Free functions read the types, read the
 * accounts of one type, and add or delete a link in MUH2GG. The dialog lists the types on the left
 * and the current type's accounts on the right. Moving the current type runs turDegisti, which
 * enables the buttons and the account grid only for a detail type and reloads the accounts. Adding
 * and deleting write straight to the database and then reload the list.
 */
#include "accounting/chart/GGAtama.h"
#include "accounting/chart/HesapSec.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

QList<GelirGiderTuru> GelirGiderTurleri(const Db& db)
{
    Query q(db, QStringLiteral("SELECT GGKOD, GGACIKLAMA, GGSEVIYE FROM GGHESAP ORDER BY GGKOD"));
    q.exec();
    QList<GelirGiderTuru> r;
    while (q.next())
        r.append({q.str(QStringLiteral("GGKOD")), q.str(QStringLiteral("GGACIKLAMA")),
                  q.str(QStringLiteral("GGSEVIYE")).trimmed()});
    return r;
}

QStringList GelirGiderHesaplari(const Db& db, const QString& ggKod)
{
    Query q(db, QStringLiteral("SELECT MUHKOD FROM MUH2GG WHERE GGKOD = :G ORDER BY MUHKOD"));
    q.bind(QStringLiteral("G"), ggKod).exec();
    QStringList r;
    while (q.next())
        r << q.str(QStringLiteral("MUHKOD"));
    return r;
}

// The subquery takes the same values under its own names, G2 and M2, and a null seviye is stored
// as SQL NULL. Returns true when exec reports at least one affected row.
bool GelirGiderHesabiEkle(const Db& db, const QString& ggKod, const QString& muhKod, QChar seviye)
{
    // The key refuses a second row; two workstations adding the same account leave one.
    return db.exec(QStringLiteral("INSERT INTO MUH2GG (GGKOD, MUHKOD, MUHSEVIYE) SELECT :G, :M, :S WHERE NOT EXISTS "
                                  "(SELECT 1 FROM MUH2GG WHERE GGKOD = :G2 AND MUHKOD = :M2)"),
                   {{QStringLiteral("G"), ggKod},
                    {QStringLiteral("M"), muhKod},
                    {QStringLiteral("S"), seviye.isNull() ? QVariant() : QVariant(QString(seviye))},
                    {QStringLiteral("G2"), ggKod},
                    {QStringLiteral("M2"), muhKod}}) > 0;
}

void GelirGiderHesabiSil(const Db& db, const QString& ggKod, const QString& muhKod)
{
    // Deleting a pair that is not stored affects no row and reports nothing.
    db.exec(QStringLiteral("DELETE FROM MUH2GG WHERE GGKOD = :G AND MUHKOD = :M"),
            {{QStringLiteral("G"), ggKod}, {QStringLiteral("M"), muhKod}});
}

namespace {

// Whole-row single selection means currentRow names one type or one account; cells cannot be
// edited in place.
QTableWidget* ggTablo(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setColumnCount(int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QLabel* ggBaslik(QWidget* parent, const QString& metin)
{
    auto* l = new QLabel(metin, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFormGGAtama::TFormGGAtama(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormGGAtama"));
    setWindowTitle(QStringLiteral("FormGGAtama"));
    GridTurler = ggTablo(this, "GridTurler", {QStringLiteral("Kod"), QStringLiteral("Açıklama")});
    GridHesaplar = ggTablo(this, "GridHesaplar", {QStringLiteral("Muhasebe Kodu")});
    // seciliTur and turDegisti index m_turler by the grid's current row, so after a sort the
    // callback reorders m_turler using the rows' previous order to keep the two in step.
    SiralanabilirYap(GridTurler, [this](const QList<int>& eskiSira) { SirayaKoy(m_turler, eskiSira); });
    SiralanabilirYap(GridHesaplar);
    BtnEkle = new QPushButton(QStringLiteral("&Ekle"), this);
    BtnEkle->setObjectName(QStringLiteral("BtnEkle"));
    BtnSil = new QPushButton(QStringLiteral("&Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));

    auto* g = new QGridLayout;
    g->addWidget(ggBaslik(this, QStringLiteral("GELİR - GİDER TÜRÜ")), 0, 0);
    g->addWidget(ggBaslik(this, QStringLiteral("MUHASEBE HESAP KODLARI")), 0, 1);
    g->addWidget(GridTurler, 1, 0);
    g->addWidget(GridHesaplar, 1, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    auto* d = new QHBoxLayout;
    d->addWidget(BtnEkle);
    d->addWidget(BtnSil);
    d->addStretch();
    d->addWidget(BtnKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g, 1);
    l->addLayout(d);

    connect(BtnEkle, &QPushButton::clicked, this, Guarded(this, &TFormGGAtama::BtnEkleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormGGAtama::BtnSilClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Every move of the current cell, including the setCurrentCell below, reloads the accounts.
    connect(GridTurler, &QTableWidget::currentCellChanged, this, Guarded(this, &TFormGGAtama::turDegisti));

    m_turler = GelirGiderTurleri(ctx.Database1);
    GridTurler->setRowCount(int(m_turler.size()));
    for (int i = 0; i < m_turler.size(); ++i) {
        GridTurler->setItem(i, 0, new QTableWidgetItem(m_turler[i].GGKOD));
        GridTurler->setItem(i, 1, new QTableWidgetItem(m_turler[i].GGACIKLAMA));
    }
    GridTurler->resizeColumnToContents(0);
    // With no types there is no current row, and the direct turDegisti call below then disables
    // the buttons and shows an empty account list.
    if (!m_turler.isEmpty())
        GridTurler->setCurrentCell(0, 0);
    turDegisti();
    resize(760, 520);
}

QString TFormGGAtama::seciliTur() const
{
    const int r = GridTurler->currentRow();
    // A row out of range, such as -1 when nothing is current, gives an empty code.
    return r >= 0 && r < m_turler.size() ? m_turler[r].GGKOD : QString();
}

void TFormGGAtama::turDegisti()
{
    const int r = GridTurler->currentRow();
    // Only a type whose trimmed level is D takes accounts; other types grey out the account grid
    // and both buttons.
    const bool detay = r >= 0 && r < m_turler.size() && m_turler[r].detay();
    BtnEkle->setEnabled(detay);
    BtnSil->setEnabled(detay);
    GridHesaplar->setEnabled(detay);
    GridHesaplar->setBackgroundRole(detay ? QPalette::Base : QPalette::Button);
    hesaplariGoster();
}

void TFormGGAtama::hesaplariGoster()
{
    // An empty type code skips the query and clears the grid.
    const QStringList hesaplar = seciliTur().isEmpty() ? QStringList() : GelirGiderHesaplari(m_ctx.Database1, seciliTur());
    SiralamayiBirak(GridHesaplar);
    GridHesaplar->setRowCount(int(hesaplar.size()));

    for (int i = 0; i < hesaplar.size(); ++i)
        GridHesaplar->setItem(i, 0, new QTableWidgetItem(hesaplar[i]));
}

void TFormGGAtama::BtnEkleClick()
{
    const QString tur = seciliTur();
    // The enabled check keeps a direct call from adding to a type that is not a detail type.
    if (tur.isEmpty() || !BtnEkle->isEnabled())
        return;
    const QPair<QChar, QString> secilen = HesapSecTum(m_ctx, this);
    // An empty code from the picker means nothing was chosen.
    if (secilen.second.isEmpty())
        return;
    // The result is ignored, so an account that is already linked is not added again, and the
    // reload shows the list as stored.
    GelirGiderHesabiEkle(m_ctx.Database1, tur, secilen.second, secilen.first);
    hesaplariGoster();
}

void TFormGGAtama::BtnSilClick()
{
    const QString tur = seciliTur();
    const int r = GridHesaplar->currentRow();
    if (tur.isEmpty() || r < 0 || !BtnSil->isEnabled())
        return;
    // Only a Yes answer deletes; No and Cancel both keep the link.
    if (AskYesNoCancel(QStringLiteral("Muhasebe Hesap Kodunu Silmek İstediğinizden Emin misiniz?")) != MsgYes)
        return;
    // The account code is read from the grid cell of the current row.
    GelirGiderHesabiSil(m_ctx.Database1, tur, GridHesaplar->item(r, 0)->text());
    hesaplariGoster();
}

void GGAtamaAc(SessionContext& ctx, QWidget* parent)
{
    TFormGGAtama f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::accounting
