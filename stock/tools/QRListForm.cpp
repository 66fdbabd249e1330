/*
 * Builds and shows a pre-count stock list for one depot. The dialog gathers the criteria,
 * SayimOncesiSorgu turns them into SQL lines with named binds over STOKMIK joined to STOK, and
 * BtnListeleClick loads that statement into the grid's query model. Printing reads the open model
 * row by row into a record set with a leading running number and passes it to the list report
 * builder for preview. Excel export and printing act only on a model a listing has opened;
 * printing runs a listing first when none has been made. ShowQRListForm runs the dialog modally.
 */
#include "stock/tools/QRListForm.h"

#include "export/TableExport.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"

#include "messages/Messages.h"
#include "stock/catalog/Kodlar.h"
#include "controls/Siralama.h"
#include "stock/common/ListeGorunumu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

// STOKMIK is the driving table of a LEFT OUTER JOIN, so a depot row with no matching STOK card is
// still listed, with a null code and name. The depot is always bound; the group is bound only when
// it is non-empty, so an empty group lists every group.
SqlText SayimOncesiSorgu(const SayimListeKriteri& k)
{
    SqlText s;
    s.lines = {QStringLiteral("SELECT STOK.STOK_KOD_NO, STOK.STOK_ADI_TR, STOKMIK.RAF_YERI, STOKMIK.MIKTAR, STOKMIK.SAYIM_MIK"),
               QStringLiteral("FROM STOKMIK LEFT OUTER JOIN STOK ON (STOK.STOK_NO = STOKMIK.STOK_NO)"),
               QStringLiteral("WHERE STOKMIK.DEPO_KOD = :DEPO")};
    s.binds.insert(QStringLiteral("DEPO"), k.depo);
    // Hepsi adds no shelf condition. Olanlar keeps rows whose shelf is neither null nor '', and
    // Olmayanlar keeps rows whose shelf is either, so both ways of having no shelf are covered.
    if (k.raf == SayimListeKriteri::Raf::Olanlar)
        s.lines << QStringLiteral("AND STOKMIK.RAF_YERI IS NOT NULL AND STOKMIK.RAF_YERI <> ''");
    else if (k.raf == SayimListeKriteri::Raf::Olmayanlar)
        s.lines << QStringLiteral("AND (STOKMIK.RAF_YERI IS NULL OR STOKMIK.RAF_YERI = '')");
    // The subquery does not filter by depot: a stock item qualifies if it has any DEPOHRK row at
    // all.
    if (k.hareketGorenler)
        s.lines << QStringLiteral("AND STOKMIK.STOK_NO IN (SELECT STOK_NO FROM DEPOHRK)");
    if (!k.grup.isEmpty()) {
        s.lines << QStringLiteral("AND STOK.GRUP_NO = :GRUP");
        s.binds.insert(QStringLiteral("GRUP"), k.grup);
    }
    // The index follows the item order of CmbSiralama. qBound keeps it inside the array, so -1 (no
    // selection) reads entry 0 and 7 reads entry 3.
    static const char* siralar[] = {"ORDER BY STOKMIK.RAF_YERI, STOK_KOD_NO", "ORDER BY STOKMIK.RAF_YERI, STOK_ADI_TR COLLATE TURKCE",
                                    "ORDER BY STOK_KOD_NO", "ORDER BY STOK_ADI_TR COLLATE TURKCE"};
    s.lines << QString::fromLatin1(siralar[qBound(0, k.siralama, 3)]);
    return s;
}

TQRListForm::TQRListForm(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("QRListForm"));
    setWindowTitle(QStringLiteral("Sayım Öncesi Ürün Listesi Dökümü"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CmbDepo = new QComboBox(this);
    CmbDepo->setObjectName(QStringLiteral("CmbDepo"));
    CmbGrup = new QComboBox(this);
    CmbGrup->setObjectName(QStringLiteral("CmbGrup"));
    CmbRaf = new QComboBox(this);
    CmbRaf->setObjectName(QStringLiteral("CmbRaf"));
    CmbRaf->addItems({QStringLiteral("Hepsi"), QStringLiteral("Olanlar"), QStringLiteral("Olmayanlar")});
    ChkHareket = new QCheckBox(QStringLiteral("Hareket Görenler"), this);
    ChkHareket->setObjectName(QStringLiteral("ChkHareket"));
    CmbSiralama = new QComboBox(this);
    CmbSiralama->setObjectName(QStringLiteral("CmbSiralama"));
    CmbSiralama->addItems({QStringLiteral("Raf Yeri & Stok Kodu"), QStringLiteral("Raf Yeri & Stok Adı"),
                           QStringLiteral("Stok Kodu "), QStringLiteral("Stok Adı")});
    // The empty first item carries empty data. For the depot it means none is chosen, and
    // BtnListeleClick refuses to list. For the group it means no group condition.
    CmbDepo->addItem(QString(), QString());
    CmbGrup->addItem(QString(), QString());
    {
        // The combo shows the depot name, and the item data holds the code that currentData later
        // returns.
        Query d(ctx.Database1, QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA"));
        d.exec();
        while (d.next())
            CmbDepo->addItem(d.value(1).toString(), d.value(0).toString());
        for (const GrupKodu& g : Gruplar(ctx.Database1, GrupSirasi::Ada))
            CmbGrup->addItem(g.ad, g.kod);
    }
    // Delete or Escape in the group empties it: every group is listed.
    for (const Qt::Key tus : {Qt::Key_Delete, Qt::Key_Escape}) {
        // WidgetShortcut fires only while the group combo has focus. Index 0 is the empty item
        // added above.
        auto* k = new QShortcut(QKeySequence(tus), CmbGrup); // unguarded: ui only
        k->setContext(Qt::WidgetShortcut);
        connect(k, &QShortcut::activated, CmbGrup, [this] { CmbGrup->setCurrentIndex(0); }); // unguarded: ui only
    }
    form->addRow(QStringLiteral("Sayım Deposu"), CmbDepo);
    form->addRow(QStringLiteral("Stok Grubu"), CmbGrup);
    form->addRow(QStringLiteral("RAF_YERİ"), CmbRaf);
    form->addRow(QString(), ChkHareket);
    form->addRow(QStringLiteral("SIRALAMA KRİTERİ"), CmbSiralama);
    v->addLayout(form);
    // The band over the columns, and under it the depot and date of the list.
    auto* bant = new QLabel(QStringLiteral("SAYIM ÖNCESİ DÖKÜMÜ"), this);
    bant->setObjectName(QStringLiteral("LblBant"));
    v->addWidget(bant);
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    v->addWidget(LblBaslik);
    GridListe = new QTableView(this);
    GridListe->setObjectName(QStringLiteral("GridListe"));
    QListe = new BoundQueryModel(this);
    ListeHazirla(GridListe, QListe, {{{QStringLiteral("STOK_KOD_NO"), QStringLiteral("Stok Kodu")},
                                      {QStringLiteral("STOK_ADI_TR"), QStringLiteral("Stok Adı")},
                                      {QStringLiteral("RAF_YERI"), QStringLiteral("Raf Yeri")},
                                      {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
                                      {QStringLiteral("SAYIM_MIK"), QStringLiteral("Sayım Miktar")}}});
    SiralanabilirListe(GridListe);
    v->addWidget(GridListe, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    auto* listele = new QPushButton(QStringLiteral("Listele"), this);
    listele->setObjectName(QStringLiteral("BtnListele"));
    BtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnExcel = new QPushButton(QStringLiteral("Excele Aktar"), this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    for (QPushButton* b : {listele, BtnYazdir, BtnExcel, kapat}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(listele, &QPushButton::clicked, this, Guarded(this, &TQRListForm::BtnListeleClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TQRListForm::BtnYazdirClick));
    // Without an opened listing the click does nothing.
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] {
                if (QListe->isOpen())
                    GridExport(QStringLiteral("E"), GridListe, true);
            }));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(760, 560);
}

// The first item is empty, so an unselected depot stops the listing here with a warning and leaves
// the model as it was.
void TQRListForm::BtnListeleClick()
{
    SayimListeKriteri k;
    k.depo = CmbDepo->currentData().toString();
    if (k.depo.isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen sayım deposu seçiniz!"));
        return;
    }
    k.grup = CmbGrup->currentData().toString();
    // The combo index is cast straight to the enum, so the items Hepsi, Olanlar and Olmayanlar
    // must stay in the enum's order.
    k.raf = static_cast<SayimListeKriteri::Raf>(CmbRaf->currentIndex());
    k.hareketGorenler = ChkHareket->isChecked();
    k.siralama = CmbSiralama->currentIndex();
    // The label is set before the query runs. BtnYazdirClick reuses its text as the report
    // subtitle, so a printout carries the depot and the date of the last listing.
    LblBaslik->setText(QStringLiteral("Depo: %1  Tarih :%2")
                           .arg(CmbDepo->currentText(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    const SqlText s = SayimOncesiSorgu(k);
    // A new listing reads in the order chosen for it.
    SiralamayiBirak(GridListe);
    WaitCursor bekle;
    QListe->setStatement(m_ctx.Database1, s.text(), s.binds);
    QListe->open();
    KolonlariSigdir(GridListe);
}

// If nothing has been listed yet, a listing is attempted. The second check stops printing when
// that attempt was refused, for example because no depot is chosen.
void TQRListForm::BtnYazdirClick()
{
    if (!QListe->isOpen())
        BtnListeleClick();
    if (!QListe->isOpen())
        return;
    QListe->fetchAll();
    QVector<QVector<QVariant>> satirlar;
    const QStringList alanlar{QStringLiteral("STOK_KOD_NO"), QStringLiteral("STOK_ADI_TR"), QStringLiteral("RAF_YERI"),
                              QStringLiteral("MIKTAR"), QStringLiteral("SAYIM_MIK")};
    for (int r = 0; r < QListe->rowCount(); ++r) {
        // Each record starts with its 1-based position as SIRA, so row 0 prints as 1. The five
        // fields are then found by name through columnOf, which makes them independent of the
        // model's column order. Each field's edit-role value is used, not its display text.
        QVector<QVariant> v{r + 1};
        for (const QString& a : alanlar)
            v << QListe->index(r, QListe->columnOf(a)).data(Qt::EditRole);
        satirlar << v;
    }
    // The source's field names are SIRA followed by alanlar, in the same order as each record's
    // values. The summary counts the records, so 37 rows print "Toplam Kalem: 37".
    report::Report rapor =
        report::ListReportBuilder(QStringLiteral("SAYIM ÖNCESİ DÖKÜM"))
            .source(report::RecordsSource(QStringList{QStringLiteral("SIRA")} + alanlar, satirlar))
            .company(m_ctx.FirmaAdi)
            .subtitle(LblBaslik->text())
            .number(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 12)
            .text(QStringLiteral("STOK_KOD_NO"), QStringLiteral("Stok Kodu"), 35)
            .text(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Stok Adı"), 65)
            .text(QStringLiteral("RAF_YERI"), QStringLiteral("Raf Yeri"), 22)
            .money(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 22, false, QStringLiteral(",0.##"))
            .money(QStringLiteral("SAYIM_MIK"), QStringLiteral("Sayım Miktar"), 24, false, QStringLiteral(",0.##"))
            .summary(QStringLiteral("Toplam Kalem: ") + QString::number(satirlar.size()))
            .build();
    // The report goes to preview under the name SAYIMONCESI.
    report::RaporCikti(m_ctx.Database1, rapor, QStringLiteral("SAYIMONCESI"), report::OutputPreview);
}

// The dialog lives on the stack, so it is destroyed as soon as exec returns.
void ShowQRListForm(const SessionContext& ctx, QWidget* parent)
{
    TQRListForm f(ctx, parent);
    f.exec();
}

} // namespace tornaly::stock
