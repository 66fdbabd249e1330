/*
 * Edits labour price data in two windows. TFormFrtGrup steps through the price groups one record
 * at a time. Its Yenile reloads them through FrtGruplari and keeps the current group letter,
 * duzenleme switches the fields between read-only and editable, and Kaydet writes the record
 * through FrtGrupKaydet and then reloads. TFormFytListFRT shows the groups and every FRT row in
 * two grids whose cell edits are written at once by grupHucresi and frtHucresi; m_yukleniyor is
 * held true while the code itself fills cells, so those itemChanged signals write nothing. m_f
 * holds the working group prices that fiyatlariOku fills and that each FRT row write receives, and
 * BtnGuncelleClick reprices every row through FrtBirimFiyatGuncelle.
 */
#include "workshop/labour/forms/FrtFiyat.h"

#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "workshop/common/IsEmriSatirlari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {

// Turns a UTF-8 literal into a QString, which the Turkish letters and symbols in the captions
// need.
QString yazi(const char* s) { return QString::fromUtf8(s); }

QPushButton* dugme(QWidget* parent, const char* name, const QString& text, QLayout* lay)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    lay->addWidget(b);
    return b;
}

QString sayiMetni(const QVariant& v, const char* bicim)
{
    // A null value shows as an empty cell or field rather than as 0.
    return v.isNull() ? QString() : FormatMoney(v.toDouble(), QString::fromLatin1(bicim));
}

// The group letter's pick list: "K Kaporta" ... "D Diğer"; the letter is stored.
class GrupKodDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        // The combo box is editable, so a letter outside the five listed can still be typed.
        c->setEditable(true);
        c->addItems({yazi("K Kaporta"), yazi("B Boya"), yazi("M Mekanik"), yazi("G Garanti"), yazi("D Diğer")});
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        const QString harf = index.data().toString();
        // The list entry that starts with the letter and a space is chosen, so B picks B Boya; an
        // unknown letter is shown as typed.
        const int i = c->findText(harf + QLatin1Char(' '), Qt::MatchStartsWith);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(harf);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString t = static_cast<QComboBox*>(editor)->currentText().trimmed();
        // Only the first character is stored, upper-cased: M Mekanik or a typed m both give M, and
        // an empty text gives an empty cell.
        model->setData(index, t.left(1).toUpper());
    }
};

// Positions match the GridFrt headers. The first three columns are made read-only in frtOku, and
// the constructor passes positions 4, 7, 8 and 9 to KolonaSigdir.
const char* const kFrtKolonlari[] = {"FRT_KODU", "MODEL_KODU", "FRT_ADI", "FRT_ZAMAN", "KBMY", "BIRIM_FIYAT_TL",
                                     "BIRIM_FIYAT_DVZ", "DOVIZ_KODU", "FRT_ING_ADI", "FRT_GRP_KODU"};
bool sayiKolonu(const QString& c)
{
    // These columns are parsed as numbers when edited and are right-aligned.
    return c == QLatin1String("FRT_ZAMAN") || c.startsWith(QLatin1String("BIRIM_FIYAT"));
}
// A cell of the labour grid; the unit prices in the session's second money
// format `para4` (whole lira up to a 2004 working year).
QString frtMetni(const QString& c, const QVariant& v, const QString& para4)
{
    if (c.startsWith(QLatin1String("BIRIM_FIYAT")))
        return v.isNull() ? QString() : FormatMoney(v.toDouble(), para4);
    if (c == QLatin1String("FRT_ZAMAN"))
        return sayiMetni(v, "0.##");
    return v.toString();
}

} // namespace

TFormFrtGrup::TFormFrtGrup(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(yazi("FormFrtGrup"));
    setWindowTitle(yazi("FRT Grupları ve Birim Fiyatları"));
    auto* lay = new QVBoxLayout(this);
    auto* nav = new QHBoxLayout;
    BtnIlk = dugme(this, "BtnIlk", yazi("|◀"), nav);
    BtnOnceki = dugme(this, "BtnOnceki", yazi("◀"), nav);
    BtnSonraki = dugme(this, "BtnSonraki", yazi("▶"), nav);
    BtnSon = dugme(this, "BtnSon", yazi("▶|"), nav);
    BtnDuzenle = dugme(this, "BtnDuzenle", yazi("✎"), nav);
    BtnKaydet = dugme(this, "BtnKaydet", yazi("✔"), nav);
    BtnVazgec = dugme(this, "BtnVazgec", yazi("✖"), nav);
    BtnYenile = dugme(this, "BtnYenile", yazi("↻"), nav);
    // The tooltips are given in the same order as the button list below.
    const QStringList ipucu{yazi("İlk"), yazi("Önceki"), yazi("Sonraki"), yazi("Son"), yazi("Düzenle"), yazi("Kaydet"), yazi("Vazgeç"), yazi("Yenile")};
    int k = 0;
    for (QPushButton* b : {BtnIlk, BtnOnceki, BtnSonraki, BtnSon, BtnDuzenle, BtnKaydet, BtnVazgec, BtnYenile}) {
        b->setToolTip(ipucu[k++]);
        b->setMaximumWidth(40);
    }
    nav->addStretch();
    lay->addLayout(nav);
    auto* form = new QFormLayout;
    const auto alan = [&](const char* name, const QString& cap) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(cap, e);
        return e;
    };
    EdGrupKod = alan("GRUP_KOD", yazi("Grup Kod"));
    // A group code is a single letter, and a group name is at most 15 characters.
    EdGrupKod->setMaxLength(1);
    EdGrupAd = alan("GRUP_AD", yazi("Grup Adı"));
    EdGrupAd->setMaxLength(15);
    EdFiyatTL = alan("BR_FIYAT_TL", yazi("Birim Fiyat TL"));
    EdFiyatUSD = alan("BR_FYT_USD", yazi("Birim Fiyat USD"));
    lay->addLayout(form);
    // The loop index is the direction Git takes: 0 first, 1 previous, 2 next, 3 last.
    for (int yon = 0; yon < 4; ++yon)
        connect(QList<QPushButton*>{BtnIlk, BtnOnceki, BtnSonraki, BtnSon}[yon], &QPushButton::clicked, this,
                Guarded([this, yon] { Git(yon); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { Duzenle(); }));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { Kaydet(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { Vazgec(); }));
    connect(BtnYenile, &QPushButton::clicked, this, Guarded([this] { Yenile(); }));
    // The window opens read-only, with Save and Cancel disabled.
    duzenleme(false);
    resize(380, 200);
}

void TFormFrtGrup::showEvent(QShowEvent* e)
{
    // Reloads each time the window is shown, running under Guard like the button handlers.
    Guard([this] { Yenile(); });
    QDialog::showEvent(e);
}

void TFormFrtGrup::Yenile()
{
    // The current group's letter is taken before the reload so that the same group stays current.
    // If that group is gone, the first row becomes current, and an empty list leaves -1.
    const QString kod = m_i >= 0 && m_i < m_rows.size() ? m_rows[m_i].value(yazi("GRUP_KOD")).toString() : QString();
    m_rows = FrtGruplari(m_ctx.Database1);
    m_i = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].value(yazi("GRUP_KOD")).toString() == kod)
            m_i = i;
    // Any edit in progress is dropped.
    duzenleme(false);
    goster();
}

void TFormFrtGrup::goster()
{
    // With no current row, every field is cleared.
    const QVariantMap r = m_i >= 0 ? m_rows[m_i] : QVariantMap{};
    EdGrupKod->setText(r.value(yazi("GRUP_KOD")).toString());
    EdGrupAd->setText(r.value(yazi("GRUP_AD")).toString());
    // Prices are shown rounded and kept whole until they are typed over.
    SayiGoster(EdFiyatTL, r.value(yazi("BR_FIYAT_TL")).toDouble(),
               sayiMetni(r.value(yazi("BR_FIYAT_TL")), m_duzenle ? "0.####" : "#,##0"));
    SayiGoster(EdFiyatUSD, r.value(yazi("BR_FYT_USD")).toDouble(),
               sayiMetni(r.value(yazi("BR_FYT_USD")), m_duzenle ? "0.##" : "#,##0.00"));
    const int son = int(m_rows.size()) - 1;
    // Navigation is disabled while editing, and also at the matching end of the list.
    BtnIlk->setEnabled(!m_duzenle && m_i > 0);
    BtnOnceki->setEnabled(!m_duzenle && m_i > 0);
    BtnSonraki->setEnabled(!m_duzenle && m_i < son);
    BtnSon->setEnabled(!m_duzenle && m_i < son);
}

void TFormFrtGrup::duzenleme(bool acik)
{
    m_duzenle = acik;
    for (QLineEdit* e : {EdGrupKod, EdGrupAd, EdFiyatTL, EdFiyatUSD})
        e->setReadOnly(!acik);
    // Edit needs a current record.
    BtnDuzenle->setEnabled(!acik && m_i >= 0);
    BtnKaydet->setEnabled(acik);
    BtnVazgec->setEnabled(acik);
}

void TFormFrtGrup::Git(int yon)
{
    if (m_rows.isEmpty() || m_duzenle)
        return;
    const int son = int(m_rows.size()) - 1;
    // Steps clamp at the ends: on the last of 4 rows, Next keeps index 3.
    m_i = yon == 0 ? 0 : yon == 1 ? std::max(0, m_i - 1) : yon == 2 ? std::min(son, m_i + 1) : son;
    goster();
}

void TFormFrtGrup::Duzenle()
{
    if (m_i < 0)
        return;
    duzenleme(true);
    goster();
}

void TFormFrtGrup::Kaydet()
{
    // Save does anything only while a record is being edited.
    if (!m_duzenle || m_i < 0)
        return;
    QVariant tl, usd;
    // A price that is no number gets the message and nothing is written.
    if (!SayiOku(EdFiyatTL->text(), &tl)) {
        EdFiyatTL->setFocus();
        return;
    }
    if (!SayiOku(EdFiyatUSD->text(), &usd)) {
        EdFiyatUSD->setFocus();
        return;
    }
    // An empty price stays null; otherwise the value SayiDegeri gives for the field is written,
    // not the parsed text.
    const auto tam = [](const QLineEdit* e, const QVariant& okunan) {
        return okunan.isNull() ? okunan : QVariant(SayiDegeri(e));
    };
    QVariantMap r{{yazi("GRUP_KOD"), EdGrupKod->text().trimmed().toUpper()},
                  {yazi("GRUP_AD"), EdGrupAd->text().trimmed()},
                  {yazi("BR_FIYAT_TL"), tam(EdFiyatTL, tl)},
                  {yazi("BR_FYT_USD"), tam(EdFiyatUSD, usd)}};
    // The letter as stored before editing goes with the new row, so the write is keyed to the
    // record that was read even when its letter was changed.
    FrtGrupKaydet(m_ctx.Database1, m_rows[m_i].value(yazi("GRUP_KOD")).toString(), r);
    // Storing the new row first lets Yenile find the group by its new letter and keep it current.
    m_rows[m_i] = r;
    Yenile();
}

void TFormFrtGrup::Vazgec()
{
    // Leaving edit mode and redrawing from m_rows discards what was typed.
    duzenleme(false);
    goster();
}

TFormFytListFRT::TFormFytListFRT(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(yazi("FormFytListFRT"));
    setWindowTitle(yazi("RTT Fiyatlandırma"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* grupKutusu = new QVBoxLayout;
    GridGrup = new QTableWidget(0, 3, this);
    GridGrup->setObjectName(yazi("GridGrup"));
    GridGrup->setHorizontalHeaderLabels({yazi("Gr.Kod"), yazi("Grup Adı"), yazi("Birim Fiyat")});
    // The group letter is chosen from a pick list, while the name and price columns edit as plain
    // text.
    GridGrup->setItemDelegateForColumn(0, new GrupKodDelegate(GridGrup));
    GridGrup->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridGrup->setMinimumWidth(330);
    GridGrup->setMaximumHeight(170);
    // Sorting reorders m_gruplar in step, so grid row r keeps addressing m_gruplar[r] in the cell
    // handlers.
    SiralanabilirYap(GridGrup, [this](const QList<int>& eskiSira) { SirayaKoy(m_gruplar, eskiSira); });
    grupKutusu->addWidget(GridGrup);
    auto* grupDugme = new QHBoxLayout;
    BtnGrupEkle = dugme(this, "BtnGrupEkle", yazi("Grup Ekle"), grupDugme);
    BtnGrupSil = dugme(this, "BtnGrupSil", yazi("Grup Sil"), grupDugme);
    grupDugme->addStretch();
    grupKutusu->addLayout(grupDugme);
    ust->addLayout(grupKutusu);
    auto* sag = new QVBoxLayout;
    auto* grupsuz = new QHBoxLayout;
    grupsuz->addWidget(new QLabel(yazi("Grubu Olmayan\nİşçilikler Birim Fiyatı"), this));
    EdGrupsuz = new QLineEdit(this);
    EdGrupsuz->setObjectName(yazi("EdGrupsuz"));
    // A unit price carries four decimals at most.
    EdGrupsuz->setValidator(new QRegularExpressionValidator(QRegularExpression(yazi("[0-9.]*(,[0-9]{0,4})?")), EdGrupsuz));
    grupsuz->addWidget(EdGrupsuz);
    sag->addLayout(grupsuz);
    auto* uyari = new QLabel(yazi("Masraf ve Hizmet Kayıtları Otomatik Fiyatlandırma İşlemine Dahil Değildir!!!"), this);
    uyari->setStyleSheet(yazi("color: #b00000; font-weight: bold"));
    uyari->setWordWrap(true);
    sag->addWidget(uyari);
    auto* arama = new QHBoxLayout;
    arama->addWidget(new QLabel(yazi("Aranan İşçilik Kodu"), this));
    EdAranan = new QLineEdit(this);
    EdAranan->setObjectName(yazi("EdAranan"));
    arama->addWidget(EdAranan);
    sag->addLayout(arama);
    auto* dugmeler = new QHBoxLayout;
    BtnGuncelle = dugme(this, "BtnGuncelle", yazi("Birim Fiyatları &Güncelle"), dugmeler);
    BtnKapat = dugme(this, "BtnKapat", yazi("&Kapat"), dugmeler);
    sag->addLayout(dugmeler);
    sag->addStretch();
    ust->addLayout(sag, 1);
    lay->addLayout(ust);
    GridFrt = new QTableWidget(0, int(std::size(kFrtKolonlari)), this);
    GridFrt->setObjectName(yazi("GridFrt"));
    GridFrt->setHorizontalHeaderLabels({yazi("İşçilik Kodu"), yazi("Model"), yazi("İşçilik Adı"), yazi("Süre"), yazi("İşç.Grp"),
                                        yazi("Birim Fiyatı"), yazi("Döviz Birim Fiyatı"), yazi("Döviz Kodu"),
                                        yazi("İşçilik Adı ING"), yazi("Grup")});
    GridFrt->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Filtered for Ctrl+Delete, which deletes the current labour row.
    GridFrt->installEventFilter(this);
    // KolonaSigdir is given the group name column with FRTFYT.GRUP_AD, and four labour columns
    // with the FRT columns of the same name.
    KolonaSigdir(GridGrup, 1, m_ctx.Database1, yazi("FRTFYT"), yazi("GRUP_AD"));
    for (const int c : {4, 7, 8, 9})
        KolonaSigdir(GridFrt, c, m_ctx.Database1, yazi("FRT"), QString::fromLatin1(kFrtKolonlari[c]));
    SiralanabilirYap(GridFrt, [this](const QList<int>& eskiSira) { SirayaKoy(m_frt, eskiSira); });
    lay->addWidget(GridFrt, 1);
    connect(BtnGuncelle, &QPushButton::clicked, this, Guarded([this] { BtnGuncelleClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    connect(BtnGrupEkle, &QPushButton::clicked, this, Guarded([this] { GrupEkle(); }));
    connect(BtnGrupSil, &QPushButton::clicked, this, Guarded([this] { GrupSil(); }));
    // editingFinished fires on Enter or on leaving the field, and either one reformats the
    // no-group price.
    connect(EdGrupsuz, &QLineEdit::editingFinished, this, Guarded([this] { GrupsuzCikis(); }));
    connect(EdAranan, &QLineEdit::returnPressed, this, Guarded([this] { AranaGit(); }));
    // Every cell change goes to its grid's save handler; the handlers return early while
    // m_yukleniyor is set.
    connect(GridGrup, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* i) { grupHucresi(i); }));
    connect(GridFrt, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* i) { frtHucresi(i); }));
    resize(1000, 620);
}

void TFormFytListFRT::showEvent(QShowEvent* e)
{
    // Groups are read first, then the working prices, then the labour rows, each fresh from the
    // database.
    Guard([this] {
        gruplariOku();
        fiyatlariOku();
        frtOku();
    });
    QDialog::showEvent(e);
}

void TFormFytListFRT::gruplariOku()
{
    // Set while the items are created, so itemChanged signals from the fill post nothing.
    m_yukleniyor = true;
    m_gruplar = FrtGruplari(m_ctx.Database1);
    SiralamayiBirak(GridGrup);
    GridGrup->setRowCount(int(m_gruplar.size()));
    for (int r = 0; r < m_gruplar.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            GridGrup->setItem(r, c, new QTableWidgetItem);
        grupSatiriniYaz(r, m_gruplar[r]);
    }
    m_yukleniyor = false;
}

// The working prices: the groups' and, when the field holds one above 0, the no-group price.
void TFormFytListFRT::fiyatlariOku()
{
    double grupsuz = 0;
    ParseMoney(EdGrupsuz->text(), &grupsuz);
    FrtGrupFiyatlariOku(m_ctx.Database1, m_f, grupsuz);
}

void TFormFytListFRT::frtOku()
{
    m_yukleniyor = true;
    m_frt.clear();
    Query q(m_ctx.Database1, yazi("SELECT FRT_KODU, MODEL_KODU, FRT_ADI, FRT_ZAMAN, KBMY, BIRIM_FIYAT_TL, BIRIM_FIYAT_DVZ, "
                               "DOVIZ_KODU, FRT_ING_ADI, FRT_GRP_KODU, KAYIT_SURUM FROM FRT ORDER BY FRT_KODU, MODEL_KODU"));
    q.exec();
    while (q.next())
        m_frt << SatirOku(q);
    SiralamayiBirak(GridFrt);
    GridFrt->setRowCount(int(m_frt.size()));
    for (int r = 0; r < m_frt.size(); ++r)
        for (int c = 0; c < int(std::size(kFrtKolonlari)); ++c) {
            const QString kolon = QString::fromLatin1(kFrtKolonlari[c]);
            auto* item = new QTableWidgetItem(frtMetni(kolon, m_frt[r].value(kolon), m_ctx.ParaFormat4));
            // Code, model and name cannot be edited here; code and model are also what FrtSil
            // deletes by.
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (sayiKolonu(kolon))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridFrt->setItem(r, c, item);
        }
    GridFrt->resizeColumnsToContents();
    m_yukleniyor = false;
}

void TFormFytListFRT::grupSatiriniYaz(int r, const QVariantMap& g)
{
    m_yukleniyor = true;
    GridGrup->item(r, 0)->setText(g.value(yazi("GRUP_KOD")).toString());
    GridGrup->item(r, 1)->setText(g.value(yazi("GRUP_AD")).toString());
    // The group price is shown with three decimals.
    GridGrup->item(r, 2)->setText(sayiMetni(g.value(yazi("BR_FIYAT_TL")), ",0.000"));
    m_yukleniyor = false;
}

// A changed cell posts its group row at once; a price that is no number puts
// the row back as stored.
void TFormFytListFRT::grupHucresi(QTableWidgetItem* item)
{
    // Skips changes made by the code itself and rows the list does not hold.
    if (m_yukleniyor || !item || item->row() >= m_gruplar.size())
        return;
    const int r = item->row();
    const auto metin = [&](int c) { return GridGrup->item(r, c) ? GridGrup->item(r, c)->text().trimmed() : QString(); };
    // The cell shows the price rounded: it is read back only when it is the
    // cell changed (or the row is not stored yet), else the stored price stays.
    const bool yeniSatir = m_gruplar[r].value(yazi("GRUP_KOD")).toString().isEmpty();
    QVariant fiyat = m_gruplar[r].value(yazi("BR_FIYAT_TL"));
    // A new row's price is checked whatever cell changed, since it has no stored price to keep.
    if ((item->column() == 2 || yeniSatir) && !SayiOku(metin(2), &fiyat)) {
        grupSatiriniYaz(r, m_gruplar[r]);
        return;
    }
    if (metin(0).isEmpty())
        return; // a new row is posted once it has its letter
    QVariantMap row = m_gruplar[r];
    row[yazi("GRUP_KOD")] = metin(0).toUpper();
    row[yazi("GRUP_AD")] = metin(1);
    row[yazi("BR_FIYAT_TL")] = fiyat;
    try {
        // Keyed by the stored letter, which is empty for a row not yet posted.
        FrtGrupKaydet(m_ctx.Database1, m_gruplar[r].value(yazi("GRUP_KOD")).toString(), row);
    } catch (...) {
        // On failure the row shows its stored values again before the error goes on to Guarded.
        grupSatiriniYaz(r, m_gruplar[r]);
        throw;
    }
    m_gruplar[r] = row;
    grupSatiriniYaz(r, row);
    // A group price changed, so the working prices are read again for later labour row writes.
    fiyatlariOku();
}

void TFormFytListFRT::frtHucresi(QTableWidgetItem* item)
{
    if (m_yukleniyor || !item || item->row() >= m_frt.size())
        return;
    const int r = item->row();
    // The column is looked up by its position in kFrtKolonlari, the order the grid was filled in.
    const QString kolon = QString::fromLatin1(kFrtKolonlari[item->column()]);
    QVariantMap row = m_frt[r];
    const auto geriAl = [&] {
        m_yukleniyor = true;
        // geriAl restores the cell from m_frt without triggering another write.
        item->setText(frtMetni(kolon, m_frt[r].value(kolon), m_ctx.ParaFormat4));
        m_yukleniyor = false;
    };
    if (sayiKolonu(kolon)) {
        QVariant v;
        if (!SayiOku(item->text(), &v)) {
            geriAl();
            return;
        }
        row[kolon] = v;
    } else {
        // KBMY is stored upper-case, and the other text columns are only trimmed.
        row[kolon] = kolon == QLatin1String("KBMY") ? item->text().trimmed().toUpper() : item->text().trimmed();
    }
    try {
        // The working group prices in m_f go with the row. On failure the cell reverts and the
        // error is rethrown.
        FrtFiyatSatiriKaydet(m_ctx.Database1, row, m_f);
    } catch (...) {
        geriAl();
        throw;
    }
    m_frt[r] = row;
    m_yukleniyor = true;
    // Every cell is redrawn from the saved row, so a typed price is shown again in ParaFormat4.
    for (int c = 0; c < int(std::size(kFrtKolonlari)); ++c) {
        const QString k = QString::fromLatin1(kFrtKolonlari[c]);
        GridFrt->item(r, c)->setText(frtMetni(k, row.value(k), m_ctx.ParaFormat4));
    }
    m_yukleniyor = false;
}

void TFormFytListFRT::GrupEkle()
{
    m_yukleniyor = true;
    const int r = GridGrup->rowCount();
    // The blank row is added to the grid and, as an empty map, to m_gruplar, so the two keep the
    // same length.
    GridGrup->insertRow(r);
    for (int c = 0; c < 3; ++c)
        GridGrup->setItem(r, c, new QTableWidgetItem);
    m_gruplar << QVariantMap{};
    m_yukleniyor = false;
    // Focus goes to the letter cell, since grupHucresi posts nothing until the letter is set.
    GridGrup->setCurrentCell(r, 0);
}

void TFormFytListFRT::GrupSil()
{
    const int r = GridGrup->currentRow();
    if (r < 0 || r >= m_gruplar.size())
        return;
    const QString kod = m_gruplar[r].value(yazi("GRUP_KOD")).toString();
    // A row never posted has no letter, so it is dropped without asking by the reload below.
    if (!kod.isEmpty()) {
        if (AskYesNoCancel(yazi("Kayıt Silinsin mi?")) != MsgYes)
            return;
        FrtGrupSil(m_ctx.Database1, kod);
    }
    // Reloading also drops any other blank rows not yet posted.
    gruplariOku();
    fiyatlariOku();
}

void TFormFytListFRT::FrtSil()
{
    const int r = GridFrt->currentRow();
    if (r < 0 || r >= m_frt.size())
        return;
    if (AskYesNoCancel(yazi("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // A labour row is deleted by its code and its model code.
    FrtSatiriSil(m_ctx.Database1, m_frt[r].value(yazi("FRT_KODU")).toString(), m_frt[r].value(yazi("MODEL_KODU")).toString());
    frtOku();
}

void TFormFytListFRT::GrupsuzCikis()
{
    QVariant v;
    // An unreadable text leaves m_f.ef unchanged.
    if (!SayiOku(EdGrupsuz->text(), &v))
        return;
    // A price read as empty sets the no-group price to 0 and leaves the text empty; a number is
    // shown again with two to four decimals.
    m_f.ef = v.toDouble();
    if (!v.isNull())
        EdGrupsuz->setText(FormatMoney(m_f.ef, yazi(",0.00##")));
}

void TFormFytListFRT::AranaGit()
{
    // The first code at or after the typed one, else the last code, in
    // whatever order the list is shown.
    const QString aranan = EdAranan->text().trimmed();
    const auto kod = [this](int r) { return m_frt[r].value(yazi("FRT_KODU")).toString(); };
    int hedef = -1, son = -1;
    for (int r = 0; r < m_frt.size(); ++r) {
        // With codes A100, B200 and C300, a search for B1 finds B200. A search for Z finds nothing
        // at or after it, so the last code, C300, is chosen, and an empty text finds the smallest
        // code.
        if (kod(r).compare(aranan, Qt::CaseInsensitive) >= 0
            && (hedef < 0 || kod(r).compare(kod(hedef), Qt::CaseInsensitive) < 0))
            hedef = r;
        if (son < 0 || kod(r).compare(kod(son), Qt::CaseInsensitive) >= 0)
            son = r;
    }
    if (hedef < 0)
        hedef = son;

    // Only an empty list has no target.
    if (hedef < 0)
        return;
    GridFrt->setCurrentCell(hedef, 0);
    GridFrt->scrollToItem(GridFrt->item(hedef, 0));
}

void TFormFytListFRT::BtnGuncelleClick()
{
    // Asks before reading the no-group price; an unreadable price then stops with no write.
    if (AskYesNoCancel(yazi("Tüm İşçilik Birim Fiyatları Verilen Değerlere Değiştirilecektir. Devam Etmek İstiyor musunuz?"))
        != MsgYes)
        return;
    double grupsuz = 0;
    if (!SayiOku(EdGrupsuz->text(), &grupsuz))
        return;
    try {
        FrtBirimFiyatGuncelle(m_ctx.Database1, grupsuz);
        ShowInfo(yazi("İşçilik Birim Fiyatları Güncellendi!"));
    } catch (...) {
        // The grid is read again whether the update succeeded or failed, before the error goes on.
        frtOku();
        throw;
    }
    frtOku();
}

bool TFormFytListFRT::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's own delete command: Ctrl+Delete.
    if (watched == GridFrt && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            // Runs under Guard like the button handlers, and the key is consumed whatever FrtSil
            // does.
            Guard([this] { FrtSil(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterLabourPriceForms()
{
    // Opened from the system-management window without a modal wait; a
    // second command brings the open window forward.
    RegisterForm(QString::fromLatin1(entry::TFormFrtGrup), [](const OpenRequest& r) -> QWidget* {
        // The lookup uses the object name set in the constructor, so the two names must stay the
        // same.
        if (QWidget* w = FindFormByName(yazi("FormFrtGrup")))
            return w;
        auto* f = new TFormFrtGrup(*r.ctx, r.owner);
        // The window is deleted when closed, so the next command builds a new one.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterForm(QString::fromLatin1(entry::TFormFytListFRT), [](const OpenRequest& r) -> QWidget* {
        if (QWidget* w = FindFormByName(yazi("FormFytListFRT")))
            return w;
        auto* f = new TFormFytListFRT(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
}

} // namespace tornaly::workshop
