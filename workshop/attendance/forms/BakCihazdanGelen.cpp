/*
 * Shows, for one labour line of a disposition document, the persons who have 'I' intervals in
 * PEROKUM for that document, and for the chosen person those intervals. Changing the person row
 * refills the interval grid from the database. "&Seç", a double click or Enter passes the selected
 * intervals' SIRANO values to CihazdanGelenSec and keeps its person code and time as the dialog's
 * result. ShowCihazdanGelen runs the dialog modally and answers an empty TypePDKS unless it was
 * accepted.
 */
#include "workshop/attendance/forms/BakCihazdanGelen.h"
#include "controls/Arayuz.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "workshop/attendance/forms/PdksIzgara.h"
#include "controls/Siralama.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace tornaly::workshop {

namespace {
// Reads field k of a row as text; a missing key gives an empty string.
QString pdksSatirAlani(const QVariantMap& m, const char* k) { return m.value(QString::fromLatin1(k)).toString(); }
} // namespace

TFormBakCihazdanGelen::TFormBakCihazdanGelen(SessionContext& ctx, DispozBelgesi& belge, int idx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_belge(belge), m_idx(idx)
{
    setObjectName(QStringLiteral("FormBakCihazdanGelen"));
    setWindowTitle(pdks::U("Cihazdan Okunan Çalışma Saatleri"));
    // An index outside iscilikler leaves the row empty, so the label reads " / " and m_usta is
    // empty, which lists every person.
    const QVariantMap satir = idx >= 0 && idx < belge.iscilikler.size() ? belge.iscilikler[idx] : QVariantMap{};
    m_usta = pdksSatirAlani(satir, "ONARAN_KISI");
    auto* lay = new QVBoxLayout(this);
    LblIscilik = new QLabel(pdksSatirAlani(satir, "ARIZA_KODU") + QStringLiteral(" / ") + pdksSatirAlani(satir, "ARIZA_ADI"), this);
    LblIscilik->setObjectName(QStringLiteral("LblIscilik"));
    lay->addWidget(LblIscilik);
    lay->addWidget(new QLabel(pdks::U("PERSONEL"), this));
    GridPersonel = PdksIzgara(this, "GridPersonel", {pdks::U("Personel Kodu"), pdks::U("Personel Adı")});
    SiralanabilirYap(GridPersonel);
    lay->addWidget(GridPersonel, 1);
    lay->addWidget(new QLabel(pdks::U("YAPILAN İŞÇİLİKLER"), this));
    GridOkuma = PdksIzgara(this, "GridOkuma",
                           {pdks::U("Tarih"), pdks::U("Baş.Saati"), pdks::U("Bit.Saati"), pdks::U("Top.Süre (Dakika)"), pdks::U("Fiili Süre"),
                            pdks::U("Atanmışİşç.Kodu"), pdks::U("KartNo"), pdks::U("Sıra No")},
                           true);
    SiralanabilirYap(GridOkuma);
    lay->addWidget(GridOkuma, 2);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    auto* sec = new QPushButton(pdks::U("&Seç"), this);
    sec->setObjectName(QStringLiteral("BtnSec"));
    auto* kapat = new QPushButton(pdks::U("Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    alt->addWidget(sec);
    alt->addWidget(kapat);
    lay->addLayout(alt);

    // The inner DISTINCT gives one row per person code; the LEFT OUTER JOIN keeps codes absent
    // from ISCIUSTA, with an empty name.
    QString sql = QStringLiteral("SELECT PEROKUP.PER_KOD, ISCI_ADI FROM (SELECT DISTINCT PER_KOD FROM PEROKUM "
                                 "WHERE IENO = :ieno AND TIPKOD = 'I'");
    QVariantMap b{{pdks::U("ieno"), belge.no()}};
    // When the labour line names a repairer, only that person is listed.
    if (!m_usta.isEmpty()) {
        sql += QStringLiteral(" AND PER_KOD = :ikod");
        b.insert(pdks::U("ikod"), m_usta);
    }
    sql += QStringLiteral(") PEROKUP LEFT OUTER JOIN ISCIUSTA ON (PEROKUP.PER_KOD = ISCI_KOD) ORDER BY PEROKUP.PER_KOD");
    Query q(ctx.Database1, sql);
    q.bindAll(b).exec();
    int r = 0;
    while (q.next()) {
        GridPersonel->insertRow(r);
        PdksHucre(GridPersonel, r, 0, q.str(pdks::U("PER_KOD")));
        PdksHucre(GridPersonel, r, 1, q.str(pdks::U("ISCI_ADI")));
        ++r;
    }
    PdksIzgaraBoyutla(GridPersonel);
    connect(GridPersonel, &QTableWidget::currentCellChanged, this, Guarded(this, &TFormBakCihazdanGelen::kisiDegisti));
    connect(GridOkuma, &QTableWidget::cellDoubleClicked, this, Guarded(this, &TFormBakCihazdanGelen::SecClick));
    EnterIleCiftTikla(GridOkuma);
    connect(sec, &QPushButton::clicked, this, Guarded(this, &TFormBakCihazdanGelen::SecClick));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    if (r > 0)
        GridPersonel->selectRow(0);
    // Called directly as well, so the interval grid is reset even when no person row exists; it
    // empties the grid first, so a second run after selectRow is harmless.
    kisiDegisti();
    resize(820, 560);
}

void TFormBakCihazdanGelen::kisiDegisti()
{
    // Sorting is released before the grid is emptied and refilled by row index.
    SiralamayiBirak(GridOkuma);
    GridOkuma->setRowCount(0);

    const int p = GridPersonel->currentRow();
    if (p < 0)
        return;
    // The INNER JOIN also matches CIHAZ_ID, so an interval whose badge differs from the person's
    // ISCIUSTA row is not listed.
    Query q(m_ctx.Database1,
            QStringLiteral("SELECT TARIH, SAATBAS, SAATBIT, FIILISURE, SIRANO, SIRANO_BAS, SIRANO_SON, ARIZA_KODU, "
                           "PEROKUM.CIHAZ_ID, ISCI_ADI FROM PEROKUM INNER JOIN ISCIUSTA ON (PER_KOD = ISCI_KOD AND "
                           "PEROKUM.CIHAZ_ID = ISCIUSTA.CIHAZ_ID) WHERE IENO = :ieno AND PER_KOD = :ikod AND "
                           "TIPKOD = 'I' ORDER BY SAATBAS, SIRANO"));
    q.bind(pdks::U("ieno"), m_belge.no()).bind(pdks::U("ikod"), GridPersonel->item(p, 0)->text()).exec();
    int r = 0;
    while (q.next()) {
        GridOkuma->insertRow(r);
        const double fs = q.num(pdks::U("FIILISURE"));
        // Column 0 carries the interval's SIRANO, which SecClick reads from Qt::UserRole, so a
        // selection still maps to the right interval after the user sorts.
        PdksHucre(GridOkuma, r, 0, PdksTarih(q.dateTime(pdks::U("TARIH"))), int(q.integer(pdks::U("SIRANO"))));
        PdksHucre(GridOkuma, r, 1, PdksSaat(q.dateTime(pdks::U("SAATBAS")), true));
        PdksHucre(GridOkuma, r, 2, PdksSaat(q.dateTime(pdks::U("SAATBIT")), true));
        // FIILISURE is scaled by 60/100 and truncated toward zero: 150 gives 90, 125 gives 75.
        PdksHucre(GridOkuma, r, 3, QString::number(qint64(fs * 60 / 100)));
        PdksHucre(GridOkuma, r, 4, PdksSayi(fs, 2));
        PdksHucre(GridOkuma, r, 5, q.str(pdks::U("ARIZA_KODU")));
        PdksHucre(GridOkuma, r, 6, q.str(pdks::U("CIHAZ_ID")));
        PdksHucre(GridOkuma, r, 7, QString::number(q.integer(pdks::U("SIRANO"))));
        ++r;
    }
    PdksIzgaraBoyutla(GridOkuma);
    // NoUpdate makes row 0 current without selecting it, so SecClick can fall back to the current
    // row when nothing is selected.
    if (r > 0)
        GridOkuma->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void TFormBakCihazdanGelen::SecClick()
{
    const int p = GridPersonel->currentRow();
    if (p < 0 || GridOkuma->rowCount() == 0)
        return;
    // The set keeps the selected rows ascending and unique, so SIRANO values are passed in grid
    // order.
    std::set<int> satirlar;
    for (const QModelIndex& i : GridOkuma->selectionModel()->selectedRows())
        satirlar.insert(i.row());
    if (satirlar.empty() && GridOkuma->currentRow() >= 0)
        satirlar.insert(GridOkuma->currentRow());
    QList<int> secilen;
    for (int r : satirlar)
        secilen << GridOkuma->item(r, 0)->data(Qt::UserRole).toInt();
    // A repairer named on the labour line takes precedence over the person row chosen in the grid.
    const QString kisi = m_usta.isEmpty() ? GridPersonel->item(p, 0)->text() : m_usta;
    const PdksSonuc s = CihazdanGelenSec(m_ctx.Database1, m_belge, m_idx, kisi, secilen);
    m_sonuc = {s.per_kod, s.zaman};
    accept();
}

TypePDKS ShowCihazdanGelen(SessionContext& ctx, DispozBelgesi& belge, int iscilikIdx, QWidget* parent)
{
    TFormBakCihazdanGelen f(ctx, belge, iscilikIdx, parent);
    // A closed or rejected dialog answers a default TypePDKS.
    return RunModal(f) == QDialog::Accepted ? f.sonuc() : TypePDKS{};
}

} // namespace tornaly::workshop
