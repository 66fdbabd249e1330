#include "stock/movements/PartiSeriNoSec.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

QString PartiSeriNoSec(const SessionContext& ctx, double stokNo, QWidget* parent)
{
    TFormPartiSeriNoStok d(parent);
    d.setObjectName(QStringLiteral("FormPartiSeriNoStok"));
    d.setWindowTitle(QStringLiteral("Stoktaki Parti/Seri Nolar"));
    auto* lay = new QVBoxLayout(&d);
    auto* v = new QTableView(&d);
    v->setObjectName(QStringLiteral("GridSeriNo"));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* m = new BoundQueryModel(v);
    m->setCaptions({QStringLiteral("Parti/Seri No"), QStringLiteral("Giriş Tarih"), QStringLiteral("Giriş Miktar"),
                    QStringLiteral("Çıkış Miktar"), QStringLiteral("Stok Miktar")});
    // A batch nothing went out of counts too. Its date is that of its last
    // receipt into the company: a purchase, an opening balance, an in-slip or
    // a count surplus (not a move into the service warehouse).
    m->setStatement(ctx.Database1,
                    QStringLiteral("SELECT SERINO, MAX(CASE WHEN REF_TIP IN ('A', 'D', 'L', 'T') THEN TARIH END) "
                                   "AS GIRIS_TARIH, SUM(GIRMIK) AS GIRMIK, "
                                   "COALESCE(SUM(CIKMIK), 0) AS CIKMIK, "
                                   "SUM(GIRMIK) - COALESCE(SUM(CIKMIK), 0) AS KALAN FROM V_SERINO_HRK "
                                   "WHERE STOK_NO = :STOK_NO GROUP BY SERINO "
                                   "HAVING SUM(GIRMIK) > COALESCE(SUM(CIKMIK), 0) ORDER BY SERINO"),
                    {{QStringLiteral("STOK_NO"), stokNo}});
    // The latest receipt is computed: SQLite gives it without its type.
    SetGunAlanlari(*m, {QStringLiteral("GIRIS_TARIH")});
    m->open();
    v->setModel(m);
    SiralanabilirYap(v);
    v->resizeColumnsToContents();
    if (m->rowCount() > 0)
        v->setCurrentIndex(m->index(0, 0));
    lay->addWidget(v, 1);
    auto* alt = new QHBoxLayout;
    auto* sec = new QPushButton(QStringLiteral("&Seç"), &d);
    sec->setObjectName(QStringLiteral("BtnSec"));
    auto* cik = new QPushButton(QStringLiteral("&Çıkış"), &d);
    cik->setObjectName(QStringLiteral("BtnCikis"));
    alt->addStretch(1);
    alt->addWidget(sec);
    alt->addWidget(cik);
    lay->addLayout(alt);
    QObject::connect(sec, &QPushButton::clicked, &d, &QDialog::accept);   // unguarded: ui only
    QObject::connect(cik, &QPushButton::clicked, &d, &QDialog::reject);   // unguarded: ui only
    QObject::connect(v, &QTableView::doubleClicked, &d, &QDialog::accept); // unguarded: ui only
    EnterIleCiftTikla(v);
    d.resize(520, 360);
    if (RunModal(d) != QDialog::Accepted || !v->currentIndex().isValid())
        return {};
    return m->record(v->currentIndex().row()).value(QStringLiteral("SERINO")).toString().trimmed();
}

} // namespace tornaly::stock
