/*
 * Builds the review dialog for a workbook import: two read-only, sortable tables side by side, one
 * of the rows read correctly and one of the faulty rows, each with its own workbook export button,
 * and a bottom row with the cost check box, "Aktar" and "Kapat". The dialog keeps its own copy of
 * the import result. "Aktar" accepts only when that copy has correct rows; otherwise it refuses
 * with a warning and the dialog stays open. After an accepted run the caller reads maliyetiAktar()
 * to know whether costs go along with the rows.
 */
#include "stock/slips/StkFisAktarim.h"
#include "controls/Siralama.h"

#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tornaly::stock {

namespace {

// Makes one list with the columns StokKod, Miktar and Maliyet, plus Hata when hata is set, and one
// row per entry; three faulty rows give a 3 by 4 grid. Quantity shows up to two decimals
// (",0.##"), and cost uses the shared money display format.
QTableWidget* aktarimListesi(QWidget* parent, const char* ad, const QList<FisAktarimSatiri>& satirlar, bool hata)
{
    QStringList basliklar{QStringLiteral("StokKod"), QStringLiteral("Miktar"), QStringLiteral("Maliyet")};
    if (hata)
        basliklar << QStringLiteral("Hata");
    auto* g = new QTableWidget(int(satirlar.size()), int(basliklar.size()), parent);
    g->setObjectName(QString::fromLatin1(ad));
    g->setHorizontalHeaderLabels(basliklar);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    for (int r = 0; r < satirlar.size(); ++r) {
        const FisAktarimSatiri& s = satirlar.at(r);
        QStringList hucreler{s.stokKod, FormatMoney(s.miktar, QStringLiteral(",0.##")),
                             FormatMoney(s.maliyet, MoneyDisplayFormat())};
        if (hata)
            hucreler << s.hata;
        for (int c = 0; c < hucreler.size(); ++c) {
            auto* i = new QTableWidgetItem(hucreler.at(c));
            // Columns 1 and 2 hold the quantity and the cost, so they are right aligned; the code
            // and the error text stay left aligned.
            if (c == 1 || c == 2)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, i);
        }
    }
    // Runs after every item is set, so each column's width fits its longest cell.
    g->resizeColumnsToContents();
    SiralanabilirYap(g);
    return g;
}

QPushButton* aktarimDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    // Not auto-default, so Enter does not press whichever of these buttons last had the focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormStkFisAktarim::TFormStkFisAktarim(const FisAktarimi& aktarim, QWidget* parent)
    : QDialog(parent), m_aktarim(aktarim)
{
    setObjectName(QStringLiteral("FormStkFisAktarim"));
    setWindowTitle(QStringLiteral("Excelden Aktar"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Doğru Okunan Stoklar"), this), 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Hatalı Okunan Stoklar"), this), 0, 1);
    GridDogru = aktarimListesi(this, "GridDogru", aktarim.dogru, false);
    GridHatali = aktarimListesi(this, "GridHatali", aktarim.hatali, true);
    lay->addWidget(GridDogru, 1, 0);
    lay->addWidget(GridHatali, 1, 1);
    BtnDogruExcel = aktarimDugmesi(this, "BtnDogruExcel", QStringLiteral("Excel e Aktar"));
    BtnHataliExcel = aktarimDugmesi(this, "BtnHataliExcel", QStringLiteral("Excel e Aktar"));
    lay->addWidget(BtnDogruExcel, 2, 0);
    lay->addWidget(BtnHataliExcel, 2, 1);
    auto* alt = new QHBoxLayout;
    ChkMaliyet = new QCheckBox(QStringLiteral("Maliyeti Aktar"), this);
    ChkMaliyet->setObjectName(QStringLiteral("ChkMaliyet"));
    ChkMaliyet->setChecked(true);
    BtnAktar = aktarimDugmesi(this, "BtnAktar", QStringLiteral("Aktar"));
    BtnKapat = aktarimDugmesi(this, "BtnKapat", QStringLiteral("Kapat"));
    alt->addWidget(ChkMaliyet);
    alt->addStretch();
    alt->addWidget(BtnAktar);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt, 3, 0, 1, 2);
    // Shared by both export buttons: asks for an .xlsx path and writes the given grid's model. A
    // cancelled file dialog gives an empty path, and then nothing is written.
    const auto disari = [this](QTableWidget* g) {
        const QString dosya =
            Messages().askSaveFile(QStringLiteral("Excele Aktar"), QStringLiteral("Excel (*.xlsx)"), QString(), QStringLiteral("xlsx"));
        if (!dosya.isEmpty())
            ExportModel(*g->model(), ExportFormat::Xlsx, dosya);
    };
    connect(BtnDogruExcel, &QPushButton::clicked, this, Guarded([this, disari] { disari(GridDogru); }));
    connect(BtnHataliExcel, &QPushButton::clicked, this, Guarded([this, disari] { disari(GridHatali); }));
    // An empty correct list throws IslemReddi before accept() is reached, so the dialog stays
    // open; Guarded keeps the throw from leaving the slot.
    connect(BtnAktar, &QPushButton::clicked, this, Guarded([this] {
                if (m_aktarim.dogru.isEmpty())
                    throw IslemReddi(QStringLiteral("Aktarılacak sayım mevcut değil!"), MsgIcon::Warning);
                accept();
            }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(900, 460);
}

// Meant to be read after the dialog closes; it is true unless the user unticked the box, because
// the box starts ticked.
bool TFormStkFisAktarim::maliyetiAktar() const
{
    return ChkMaliyet->isChecked();
}

} // namespace tornaly::stock
