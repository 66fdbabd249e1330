/*
 * Shows one account's movements in a modal window: a table of movements loaded in blocks with a
 * totals row, a one-row totals summary, a due-date summary read in the background, date and
 * payment filters, statement output, and links from a movement to the window that owns it. yukle
 * reads the account name, starts the due-date read, fills the totals and then calls listeyiDoldur,
 * which reopens CariHrkListeModeli with the current m_filtre. The model reads only the row count
 * and totals up front and fetches rows block by block on demand; ac and sort both drop the cache.
 * IlgiliIslemBul turns a movement's type letter into either a voucher to edit or a registered
 * entry point, and IlgiliIslemAcilabilir decides whether that target can be opened. Those two
 * checks gate both the İlgili İşlem button and its click.
 */
#include "accounts/statements/carihrk.h"
#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/CariHark.h"

#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "export/TableExport.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"
#include "util/DateCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <utility>

namespace tornaly::accounts {

namespace {

const QString kBos = QStringLiteral("  .  .    ");

// Invalid or null dates become empty text, so a movement with no due date shows a blank cell.
QString tarih(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Every amount in the grid, the footer and the summary grid goes through the same display format,
// so they line up when compared.
QString tutar(double v)
{
    return FormatMoney(v, MoneyDisplayFormat());
}

// With the mask, the box keeps its dots and shows unfilled digits as '_'. tarihOku strips both
// before deciding whether anything was typed.
QLineEdit* tarihKutusu(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setInputMask(QStringLiteral("99.99.9999;_"));
    e->setMaximumWidth(100);
    return e;
}

// A masked date box: empty when nothing was typed, invalid when the text is no date.
bool tarihOku(const QLineEdit* e, QDate* out)
{
    // A copy is stripped here because TypedDate below still needs the untouched text with its
    // dots.
    QString t = e->text();
    t.remove(QLatin1Char('_'));
    if (t.remove(QLatin1Char('.')).trimmed().isEmpty()) {
        *out = QDate();
        return true;
    }
    *out = TypedDate(e->text());
    return out->isValid();
}

// autoDefault is off so that pressing Enter in a date box does not click a focused button through
// QDialog's default-button handling.
QPushButton* dugme(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only the first character of CRHRK_TUR counts. N opens a voucher locked to "A" when BORC is
// positive, otherwise "B". D without a reference, and F, I, O and V, open a voucher with no lock.
// D with a reference, E and Ç go to the payroll entry. G, H and K go to the bank entry. M goes to
// the offset voucher keyed by reference, a tab and the account code. A goes to purchases. S goes
// to sales or, failing that, the e-invoice view. Any other letter, or an empty type, returns h as
// default-constructed.
IlgiliIslemHedefi IlgiliIslemBul(const CariHrkSatiri& row, const QString& cariKod, bool satisVar)
{
    IlgiliIslemHedefi h;
    const QChar tur = row.CRHRK_TUR.isEmpty() ? QChar() : row.CRHRK_TUR.at(0);
    // A reference counts only when it is non-null, valid and non-zero. It is written with no
    // decimals, so 1234.0 becomes "1234"; without one, the key is an empty string.
    const bool refVar = !row.REF_NO.isNull() && row.REF_NO.isValid() && row.REF_NO.toDouble() != 0;
    const QString ref = refVar ? QString::number(row.REF_NO.toDouble(), 'f', 0) : QString();
    auto fis = [&](const QString& kilit) {
        h.tur = IlgiliIslemHedefi::CariFis;
        h.fisTipi = QString(tur);
        h.kilit = kilit;
        h.cariNo = row.CARI_NO;
    };
    auto kayitli = [&](const char* hedef, const QString& anahtar) {
        h.tur = IlgiliIslemHedefi::Kayitli;
        h.hedef = QLatin1String(hedef);
        h.anahtar = anahtar;
    };
    if (tur == QLatin1Char('N'))
        fis(row.BORC > 0 ? QStringLiteral("A") : QStringLiteral("B"));
    else if (tur == QLatin1Char('D') && !refVar)
        fis(QString());
    else if (tur == QLatin1Char('D') || tur == QLatin1Char('E') || tur == QChar(0x00C7))
        kayitli(entry::BordroHrkGir, ref);
    else if (tur == QLatin1Char('F') || tur == QLatin1Char('I') || tur == QLatin1Char('O') || tur == QLatin1Char('V'))
        fis(QString());
    else if (tur == QLatin1Char('G') || tur == QLatin1Char('H') || tur == QLatin1Char('K')) {
        kayitli(entry::BankaHrkGir, ref);
        // The bank entry also receives the letter itself as a number, for example 'G' gives 71.
        h.kodTipi = tur.unicode();
    } else if (tur == QLatin1Char('M'))
        kayitli(entry::MahsupFisiGir, ref + QLatin1Char('\t') + cariKod);
    else if (tur == QLatin1Char('A'))
        kayitli(entry::AlisAc, ref);
    else if (tur == QLatin1Char('S')) {
        // satisVar comes from the caller. BtnIlgiliClick decides it with a SATIS lookup, while
        // ilgiliDurumu simply tries both values.
        if (satisVar)
            kayitli(entry::SatisGoster, ref);
        else {
            kayitli(entry::IEFaturaGoster, ref);
            h.mod = 2;
        }
    }
    return h;
}

// Voucher targets can always be opened. Registered targets can be opened only when their name is
// registered in Targets(). Yok, and any value not listed, gives false.
bool IlgiliIslemAcilabilir(const IlgiliIslemHedefi& h)
{
    switch (h.tur) {
    case IlgiliIslemHedefi::CariFis:
        return true;
    case IlgiliIslemHedefi::Kayitli:
        return Targets().isRegistered(h.hedef);
    case IlgiliIslemHedefi::Yok:
        break;
    }
    return false;
}

namespace {

struct HrkKolonu {
    const char* alan;
    const char* baslik;
};
// The order of this table is the model's column order. hrkSatirMetni must return its strings in
// the same order, and the footer and sort find columns by the field name stored here.
const HrkKolonu kHrkKolonlari[] = {
    {"TARIH", "Tarih"},           {"REF_NO", "Ref.No"},           {"CRHRK_TUR", "Cari Hrk.Türü"},
    {"ALT_TIP", "Detay"},         {"VADE_TRH", "Vade"},           {"PLAKA_NO", "Plaka"},
    {"BORC", "Borç"},             {"ALACAK", "Alacak"},           {"PORTFOYNO", "Portföy No"},
    {"SON_DURUMU", "ÇEK Durumu"}, {"ACIKLAMA", "Açıklama"},       {"TL_KURDEGER", "Kur"},
    {"TL_USDEGER", "USD Kur"},    {"ODE_KOD", "Ödeme Kodu"},      {"BORC_USD", "Borç $"},
    {"ALACAK_USD", "Alacak $"},   {"BORC_DVZ", "Borç Dvz"},       {"ALACAK_DVZ", "Alacak Dvz"},
    {"DOVIZ_KODU", "Döviz"},      {"PARA_BAZ", "Para Bazı"},      {"CARI_NO", "Cari No"},
};
// 21 columns; columnCount, headerData, sort and data all bound the column index by this count.
constexpr int kHrkKolonSayisi = int(std::size(kHrkKolonlari));

// Alignment is chosen by field-name prefix, so BORC_USD and TL_KURDEGER are right-aligned while
// DOVIZ_KODU and ACIKLAMA are not.
bool hrkSagaYasli(int kolon)
{
    const QLatin1String alan(kHrkKolonlari[kolon].alan);
    return alan.startsWith(QLatin1String("BORC")) || alan.startsWith(QLatin1String("ALACAK")) ||
           alan.startsWith(QLatin1String("TL_"));
}

// Builds every cell's display text once, when its block is read, so data() only returns stored
// strings. A null REF_NO and a zero PORTFOYNO both show as empty, and CARI_NO is shown without
// decimals.
QStringList hrkSatirMetni(const CariHrkSatiri& s)
{
    const QChar tur = s.CRHRK_TUR.isEmpty() ? QChar() : s.CRHRK_TUR.at(0);
    return {
        tarih(s.TARIH.date()),
        s.REF_NO.isNull() ? QString() : QString::number(s.REF_NO.toDouble(), 'f', 0),
        CariHrkTurBasligi(CariHrkEkrani::HareketListesi, tur, s.REF_NO),
        AltTipBasligi(AltTipEkrani::HareketListesi, s.ALT_TIP, tur),
        tarih(s.VADE_TRH.date()),
        s.PLAKA_NO,
        tutar(s.BORC),
        tutar(s.ALACAK),
        s.PORTFOYNO == 0 ? QString() : QString::number(s.PORTFOYNO, 'f', 0),
        s.SON_DURUMU,
        s.Aciklama2,
        tutar(s.TL_KURDEGER),
        tutar(s.TL_USDEGER),
        s.ODE_KOD,
        tutar(s.BORC_USD),
        tutar(s.ALACAK_USD),
        tutar(s.BORC_DVZ),
        tutar(s.ALACAK_DVZ),
        s.DOVIZ_KODU,
        // The statement grid names the currency basis "DOVİZ" (other windows "DÖVİZ").
        s.PARA_BAZ == QLatin1String("D") ? QStringLiteral("DOVİZ") : ParaBazBasligi(s.PARA_BAZ),
        QString::number(s.CARI_NO, 'f', 0),
    };
}

// A process-wide default. The model copies it in ac, so a change made through setBlokBoyu only
// reaches lists opened afterwards.
int gHrkBlokBoyu = 256;

} // namespace

int CariHrkListeModeli::blokBoyu()
{
    return gHrkBlokBoyu;
}

// Values below 1 are raised to 1, which keeps the row division and modulo in blok, satir and data
// away from zero.
void CariHrkListeModeli::setBlokBoyu(int rows)
{
    gHrkBlokBoyu = qMax(1, rows);
}

// The count and totals are read before the reset begins, and the filter, database and block size
// are all replaced inside it. m_sira is kept, so a refiltered list keeps the user's sort order.
void CariHrkListeModeli::ac(const Db& db, const QString& cariKod, const CariHrkFiltre& filtre)
{
    // This summary's count gives rowCount, and its totals fill the footer row.
    const CariHrkListeOzeti ozet = CariHrkListeOzetiOku(db, cariKod, filtre);
    beginResetModel();
    m_db = db;
    m_kod = cariKod;
    m_filtre = filtre;
    m_ozet = ozet;
    m_blokBoyu = gHrkBlokBoyu;
    m_bloklar.clear();
    endResetModel();
}

// Each block is read once and kept until the next ac or sort. Example: size 256, 700 rows, row 600
// gives block 2 with bas 512 and adet 188. Since 700 > 188, it is read from the end at offset
// 700−512−188 = 0. Block 0 (bas 0, adet 256) is read from the start, since 256 is not above 700.
const CariHrkListeModeli::Blok& CariHrkListeModeli::blok(qint64 row) const
{
    const qint64 no = row / m_blokBoyu;
    auto it = m_bloklar.constFind(no);
    if (it != m_bloklar.cend())
        return *it;
    const qint64 bas = no * m_blokBoyu;
    const int adet = int(qMin<qint64>(m_blokBoyu, m_ozet.adet - bas));
    // A block in the list's second half is read from its end, so the last
    // rows (where the grid stands) cost what the first do.
    const bool sondan = bas + adet > m_ozet.adet - bas;
    Blok b;
    b.satirlar = sondan ? CariHrkParcasi(m_db, m_kod, m_filtre, m_ozet.adet - bas - adet, adet, true, m_sira)
                        : CariHrkParcasi(m_db, m_kod, m_filtre, bas, adet, false, m_sira);
    // Rows another workstation took away since the list was counted leave
    // empty rows at the block's end rather than a hole in the grid.
    b.satirlar.resize(adet);
    // Texts are built for the padded rows as well, so every position in the block has a string
    // list for data() to index.
    for (const CariHrkSatiri& s : std::as_const(b.satirlar))
        b.metinler.append(hrkSatirMetni(s));
    return *m_bloklar.insert(no, std::move(b));
}

// The caller must pass a data row below the movement count; the footer row has no block entry.
CariHrkSatiri CariHrkListeModeli::satir(qint64 row) const
{
    return blok(row).satirlar.at(int(row % m_blokBoyu));
}

// Walks the list one block at a time, which leaves every block in the cache afterwards.
QVector<CariHrkSatiri> CariHrkListeModeli::hepsi() const
{
    QVector<CariHrkSatiri> out;
    out.reserve(m_ozet.adet);
    for (qint64 r = 0; r < m_ozet.adet; r += m_blokBoyu)
        out.append(blok(r).satirlar);
    return out;
}

// One extra row holds the totals footer; 700 movements give 701 rows, with the footer at index
// 700. A model never opened with a valid database reports no rows.
int CariHrkListeModeli::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_db.isValid() ? 0 : int(m_ozet.adet) + 1;
}

int CariHrkListeModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kHrkKolonSayisi;
}

QVariant CariHrkListeModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kHrkKolonSayisi)
        return {};
    const int c = index.column();
    // The footer is recognised by its index equalling the movement count, so it never reaches
    // blok().
    if (index.row() == m_ozet.adet) {
        // The footer: the sums of the six amount columns, in bold.
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const CariToplam& t = m_ozet.toplam;
            const QLatin1String alan(kHrkKolonlari[c].alan);
            // Columns other than the six summed amounts stay empty in the footer, though every
            // footer cell is right-aligned.
            const double* deger = alan == QLatin1String("BORC")         ? &t.borc
                                  : alan == QLatin1String("ALACAK")     ? &t.alacak
                                  : alan == QLatin1String("BORC_USD")   ? &t.borcUsd
                                  : alan == QLatin1String("ALACAK_USD") ? &t.alacakUsd
                                  : alan == QLatin1String("BORC_DVZ")   ? &t.borcDvz
                                  : alan == QLatin1String("ALACAK_DVZ") ? &t.alacakDvz
                                                                        : nullptr;
            return deger ? tutar(*deger) : QString();
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const Blok& b = blok(index.row());
        // The same block position as satir uses: with size 256, row 600 is entry 88 of block 2.
        return b.metinler.at(index.row() % m_blokBoyu).at(c);
    }
    case Qt::TextAlignmentRole:
        if (hrkSagaYasli(c))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

// Besides the caption, UserRole gives the column's database field name.
QVariant CariHrkListeModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < kHrkKolonSayisi) {
        if (role == Qt::DisplayRole)
            return QString::fromUtf8(kHrkKolonlari[section].baslik);
        if (role == Qt::UserRole)
            return QString::fromLatin1(kHrkKolonlari[section].alan);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Nothing is sorted in memory. The field name and direction are stored in m_sira, and clearing the
// cache makes every block be read from the database again in that order.
void CariHrkListeModeli::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kHrkKolonSayisi)
        return;
    beginResetModel();
    m_sira = {QString::fromLatin1(kHrkKolonlari[column].alan), order == Qt::DescendingOrder};
    m_bloklar.clear();
    endResetModel();
}

// The footer is enabled but not selectable, so a click cannot make it the selected movement.
Qt::ItemFlags CariHrkListeModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.row() == m_ozet.adet)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// The reset handler selects row 0, but listeyiDoldur moves to the last row right after ac. So the
// window opens, and reopens after a filter, on the newest row, and lands on the first row only
// after a sort.
TFormCariHrk::TFormCariHrk(SessionContext& ctx, const QString& cariKod, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_kod(cariKod)
{
    setObjectName(QStringLiteral("FormCariHrk"));
    setWindowTitle(QStringLiteral("Cari Hareketler"));
    // Created before yukle, since vadeOku starts its first read during construction.
    m_vadeOkuma = new TArkaOkuma(this);
    resize(1300, 700);
    auto* top = new QVBoxLayout(this);

    LabelCari = new QLabel(this);
    LabelCari->setObjectName(QStringLiteral("LabelCari"));
    QFont bold = LabelCari->font();
    bold.setBold(true);
    LabelCari->setFont(bold);
    top->addWidget(LabelCari);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->setDefaultSectionSize(20);
    m_model = new CariHrkListeModeli(this);
    cxGrid1->setModel(m_model);
    ModelSiralar(m_model);
    SiralanabilirYap(cxGrid1);
    // Columns are sized to the first block's rows, which the grid reads first.
    cxGrid1->horizontalHeader()->setResizeContentsPrecision(CariHrkListeModeli::blokBoyu());
    top->addWidget(cxGrid1, 1);

    auto* alt = new QHBoxLayout;
    // Six cells, filled in yukle in the order debit, credit, remainder, then the same three in
    // USD; headers 2 and 5 are rewritten with each balance.
    GridTop = new QTableWidget(1, 6, this);
    GridTop->setObjectName(QStringLiteral("GridTop"));
    GridTop->setHorizontalHeaderLabels({QStringLiteral("BORÇLAR TOPLAMI"), QStringLiteral("ALACAK TOPLAMI"),
                                        QStringLiteral("KALAN"), QStringLiteral("BORÇ TOPLAMI $"),
                                        QStringLiteral("ALACAK TOPLAMI $"), QStringLiteral("$ KALAN")});
    GridTop->verticalHeader()->hide();
    GridTop->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTop->setMaximumHeight(60);
    SiralamaYok(GridTop, QStringLiteral("a one-row summary of the account's totals"));
    // Four due-date cells, cleared and refilled by vadeOku.
    GridVade = new QTableWidget(1, 4, this);
    GridVade->setObjectName(QStringLiteral("GridVade"));
    GridVade->setHorizontalHeaderLabels({QStringLiteral("Kap.BorçVd."), QStringLiteral("Alacak Vade"),
                                         QStringLiteral("Kapatan Gün"), QStringLiteral("Kapatan Vade")});
    GridVade->verticalHeader()->hide();
    GridVade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridVade->setMaximumHeight(60);
    SiralamaYok(GridVade, QStringLiteral("a one-row summary of the account's due dates"));
    auto* gridler = new QVBoxLayout;
    gridler->addWidget(GridTop);
    gridler->addWidget(GridVade);
    alt->addLayout(gridler, 3);

    GBFiltre = new QGroupBox(QStringLiteral("FİLTRE"), this);
    GBFiltre->setObjectName(QStringLiteral("GBFiltre"));
    auto* fl = new QGridLayout(GBFiltre);
    EditBasTrh = tarihKutusu("EditBasTrh", GBFiltre);
    EditSonTrh = tarihKutusu("EditSonTrh", GBFiltre);
    EditVadeBas = tarihKutusu("EditVadeBas", GBFiltre);
    EditVadeSon = tarihKutusu("EditVadeSon", GBFiltre);
    RGOdeme = new QComboBox(GBFiltre);
    RGOdeme->setObjectName(QStringLiteral("RGOdeme"));
    RGOdeme->addItems({QStringLiteral("Hepsi"), QStringLiteral("Ödenmişler"), QStringLiteral("Ödenmemişler")});
    BtnFiltrele = dugme(GBFiltre, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = dugme(GBFiltre, "BtnFiltreKaldir", QStringLiteral("&Filtre Kaldır"));
    fl->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), GBFiltre), 0, 0);
    fl->addWidget(EditBasTrh, 0, 1);
    fl->addWidget(EditSonTrh, 0, 2);
    fl->addWidget(new QLabel(QStringLiteral("Vade Tarihi Aralığı"), GBFiltre), 1, 0);
    fl->addWidget(EditVadeBas, 1, 1);
    fl->addWidget(EditVadeSon, 1, 2);
    fl->addWidget(new QLabel(QStringLiteral("Ödeme"), GBFiltre), 2, 0);
    fl->addWidget(RGOdeme, 2, 1);
    fl->addWidget(BtnFiltrele, 3, 1);
    fl->addWidget(BtnFiltreKaldir, 3, 2);
    alt->addWidget(GBFiltre, 2);

    auto* yazim = new QGroupBox(QStringLiteral("Yazım Seçeneği"), this);
    auto* yl = new QVBoxLayout(yazim);
    RGYazim = new QComboBox(yazim);
    RGYazim->setObjectName(QStringLiteral("RGYazim"));
    RGYazim->addItems({QStringLiteral("Ön İzleme"), QStringLiteral("Word"), QStringLiteral("Excel"),
                       QStringLiteral("Text"), QStringLiteral("e-mail")});
    // With no local currency name set, the checkbox reads "TL. Ekstresi".
    const QString yerel = m_ctx.YerelPara.isEmpty() ? QStringLiteral("TL.") : m_ctx.YerelPara;
    CBTL = new QCheckBox(yerel + QStringLiteral(" Ekstresi"), yazim);
    CBTL->setObjectName(QStringLiteral("CBTL"));
    // Checked by default. This box sets yerelPara for the preview and chooses the template in
    // BtnEkstreDizaynClick.
    CBTL->setChecked(true);
    CBDetay = new QCheckBox(QStringLiteral("Detaylı Ekstre"), yazim);
    CBDetay->setObjectName(QStringLiteral("CBDetay"));
    CBBakiyeDetay = new QCheckBox(QStringLiteral("Bakiye Detay"), yazim);
    CBBakiyeDetay->setObjectName(QStringLiteral("CBBakiyeDetay"));
    CBBaslik = new QCheckBox(QStringLiteral("Başlık ve Toplamları Gösterme"), yazim);
    CBBaslik->setObjectName(QStringLiteral("CBBaslik"));
    CBBelgeNo = new QCheckBox(QStringLiteral("Belge No Alanı Görünsün"), yazim);
    CBBelgeNo->setObjectName(QStringLiteral("CBBelgeNo"));
    for (QWidget* w : {static_cast<QWidget*>(RGYazim), static_cast<QWidget*>(CBTL), static_cast<QWidget*>(CBDetay),
                       static_cast<QWidget*>(CBBakiyeDetay), static_cast<QWidget*>(CBBaslik),
                       static_cast<QWidget*>(CBBelgeNo)})
        yl->addWidget(w);
    alt->addWidget(yazim, 1);
    top->addLayout(alt);

    auto* dugmeler = new QHBoxLayout;
    BtnEkstre = dugme(this, "BtnEkstre", QStringLiteral("Cari Ekstre Yazdır"));
    BtnIlgili = dugme(this, "BtnIlgili", QStringLiteral("İlgili İşlem"));
    BtnBorcKapa = dugme(this, "BtnBorcKapa", QStringLiteral("Borç Kapama"));
    BtnBorcKapaDetay = dugme(this, "BtnBorcKapaDetay", QStringLiteral("Borç Kap.Detay"));
    BtnSms = dugme(this, "BtnSms", QStringLiteral("Bakiyeyi SMS ile Gönder"));
    BtnGorunum = dugme(this, "BtnGorunum", QStringLiteral("Görünümü Sakla"));
    BtnEkstreDizayn = dugme(this, "BtnEkstreDizayn", QStringLiteral("Ekstre Dizayn"));
    BtnKapat = dugme(this, "BtnKapat", QStringLiteral("&Kapat"));
    for (QPushButton* b : {BtnEkstre, BtnIlgili, BtnBorcKapa, BtnBorcKapaDetay, BtnSms, BtnGorunum, BtnEkstreDizayn})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(BtnKapat);
    top->addLayout(dugmeler);

    // Both closing buttons, and the SMS button, are enabled only when the routine they open is
    // registered.
    const bool borcKapama = Targets().isRegistered(QLatin1String(entry::HizliBorcKapaAc));
    BtnBorcKapa->setEnabled(borcKapama);
    BtnBorcKapaDetay->setEnabled(borcKapama);
    BtnSms->setEnabled(Targets().isRegistered(QLatin1String(entry::SmsFormAc)));

    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] { BtnFiltreleClick(); }));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] { BtnFiltreKaldirClick(); }));
    connect(BtnEkstre, &QPushButton::clicked, this, Guarded([this] { BtnEkstreClick(); }));
    connect(BtnIlgili, &QPushButton::clicked, this, Guarded([this] { BtnIlgiliClick(); }));
    connect(BtnBorcKapa, &QPushButton::clicked, this, Guarded([this] { BtnBorcKapaClick(); }));
    // The detail button runs the same handler as Borç Kapama.
    connect(BtnBorcKapaDetay, &QPushButton::clicked, this, Guarded([this] { BtnBorcKapaClick(); }));
    connect(BtnSms, &QPushButton::clicked, this, Guarded([this] { BtnSmsClick(); }));
    connect(BtnGorunum, &QPushButton::clicked, this, Guarded([this] { BtnGorunumClick(); }));
    connect(BtnEkstreDizayn, &QPushButton::clicked, this, Guarded([this] { BtnEkstreDizaynClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // Only a reminder is shown; the checkbox's state is read later by secenekler.
    connect(CBBakiyeDetay, &QCheckBox::toggled, this, Guarded([](bool on) {
        if (on)
            ShowInfo(QStringLiteral("Bakiye Detayın Doğru Görünmesi için Borç Kapama çalıştırınız"));
    }));
    // Keeps the İlgili İşlem button in step with the current row.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] { ilgiliDurumu(); }));
    // A list read again in another order stands on its first row.
    connect(m_model, &QAbstractItemModel::modelReset, this, Guarded([this] {
                if (m_model->satirSayisi() > 0)
                    cxGrid1->setCurrentIndex(m_model->index(0, 0));
                ilgiliDurumu();
            }));

    // Runs after the connections, so the first model reset already reaches the reset handler.
    yukle();
    // The stored layout comes back only while "Izgara Kolon Ayarlarını Sakla" is on.
    if (IzgaraAyarSakla())
        RestoreGridLayout(QStringLiteral("FormCariHrk"), cxGrid1, RestoreFlags{});
}

// Also used to refresh after İlgili İşlem and Borç Kapama. When no CARI row matches, m_ad keeps
// its earlier value and the label shows the code followed by a dash.
void TFormCariHrk::yukle()
{
    const Db& db = m_ctx.Database1;
    Query q(db, QStringLiteral("SELECT CARI_KOD,FIRMA_ADI FROM CARI WHERE CARI_KOD=:CARI_KOD"));
    q.bind(QStringLiteral("CARI_KOD"), m_kod).exec();
    if (q.next())
        m_ad = q.str(QStringLiteral("FIRMA_ADI"));
    q.finish();
    LabelCari->setText(m_kod + QLatin1Char('-') + m_ad);
    vadeOku();

    // The account's sums, from its movements.
    const CariToplam t = CariHrkListeOzetiOku(db, m_kod, {}).toplam;
    const double kalan = t.bakiye();
    // Example: borcUsd 100 and alacakUsd 250 give −150. The cell shows 150, and header 5 gets
    // UsdBakiyeBasligi(−150).
    const double kalanUsd = t.borcUsd - t.alacakUsd;
    GridTop->horizontalHeaderItem(2)->setText(BakiyeBasligi(kalan));
    GridTop->horizontalHeaderItem(5)->setText(UsdBakiyeBasligi(kalanUsd));
    const double degerler[6] = {t.borc, t.alacak, std::abs(kalan), t.borcUsd, t.alacakUsd, std::abs(kalanUsd)};
    for (int i = 0; i < 6; ++i) {
        auto* item = new QTableWidgetItem(tutar(degerler[i]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridTop->setItem(0, i, item);
    }
    GridTop->resizeColumnsToContents();
    listeyiDoldur();
}

void TFormCariHrk::vadeOku()
{
    // The due-date figures sum every row of the account: they are read on a
    // connection of their own off the window's thread and shown when they
    // arrive. A read left behind (the window closed or read again) shows nowhere.
    for (int c = 0; c < GridVade->columnCount(); ++c)
        GridVade->setItem(0, c, new QTableWidgetItem(QString()));
    m_vadeOkuma->baslatDeger<VadeToplamlari>(
        m_ctx.Database1, [kod = m_kod](const Db& own) { return VadeToplamlariOku(own, kod); },
        [this](const VadeToplamlari& toplamlar) {
            // Due-day figures are worked out against today's date on the client. A null KGUN is
            // left blank.
            m_vade = VadeOzeti(toplamlar, QDate::currentDate());
            GridVade->setItem(0, 0, new QTableWidgetItem(tarih(m_vade.KBORCVTRH)));
            GridVade->setItem(0, 1, new QTableWidgetItem(tarih(m_vade.ALAVTRH)));
            GridVade->setItem(0, 2, new QTableWidgetItem(m_vade.KGUN.isNull() ? QString() : m_vade.KGUN.toString()));
            GridVade->setItem(0, 3, new QTableWidgetItem(tarih(m_vade.KAPATANVADE)));
            GridVade->resizeColumnsToContents();
        });
}

// Blocks until the due-date read started by vadeOku has finished.
void TFormCariHrk::vadeBekle()
{
    m_vadeOkuma->bekle();
}

// The column width measurement uses the header's content precision, set to the block size in the
// constructor.
void TFormCariHrk::listeyiDoldur()
{
    m_model->ac(m_ctx.Database1, m_kod, m_filtre);
    cxGrid1->resizeColumnsToContents();
    // Selects the last data row, not the footer, and skips this when the list is empty.
    if (m_model->satirSayisi() > 0)
        cxGrid1->setCurrentIndex(m_model->index(int(m_model->satirSayisi()) - 1, 0));
    ilgiliDurumu();
}

// Both mappings are tried because the SATIS lookup that picks between them only runs on click. The
// button is on if either target could open, and off on the footer and on an empty list.
void TFormCariHrk::ilgiliDurumu()
{
    const int row = cxGrid1->currentIndex().row();
    bool acilir = false;
    if (row >= 0 && row < m_model->satirSayisi())
        acilir = IlgiliIslemAcilabilir(IlgiliIslemBul(m_model->satir(row), m_kod, false)) ||
                 IlgiliIslemAcilabilir(IlgiliIslemBul(m_model->satir(row), m_kod, true));
    BtnIlgili->setEnabled(acilir);
}

// The && chain stops at the first unreadable box, leaving later dates unset and gecerli false. A
// combo index of −1 is raised to 0, which gives the first Odeme value.
CariHrkFiltre TFormCariHrk::filtreOku(bool* gecerli) const
{
    CariHrkFiltre f;
    *gecerli = tarihOku(EditBasTrh, &f.bas) && tarihOku(EditSonTrh, &f.son) && tarihOku(EditVadeBas, &f.vadeBas) &&
               tarihOku(EditVadeSon, &f.vadeSon);
    f.odeme = CariHrkFiltre::Odeme(qMax(0, RGOdeme->currentIndex()));
    return f;
}

void TFormCariHrk::BtnFiltreleClick()
{
    bool gecerli = false;
    const CariHrkFiltre f = filtreOku(&gecerli);
    // On a bad date the previous filter and list stay as they were.
    if (!gecerli) {
        ShowWarning(QStringLiteral("Geçerli bir tarih giriniz."));
        return;
    }
    // With every field cleared the filter goes: the list and the statement show all rows.
    m_filtre = f;
    // DispFlt takes the filter's own description of itself.
    DispFlt = m_filtre.aciklama();
    listeyiDoldur();
}

// The boxes, the combo and m_filtre are reset together, so reading the controls again would give
// the same empty filter.
void TFormCariHrk::BtnFiltreKaldirClick()
{
    for (QLineEdit* e : {EditBasTrh, EditSonTrh, EditVadeBas, EditVadeSon})
        e->clear();
    RGOdeme->setCurrentIndex(0);
    m_filtre = CariHrkFiltre();
    DispFlt.clear();
    listeyiDoldur();
}

// Copies the five checkboxes into statement options; the output type comes from RGYazim
// separately.
EkstreSecenekleri TFormCariHrk::secenekler() const
{
    EkstreSecenekleri s;
    s.yerelPara = CBTL->isChecked();
    s.detayli = CBDetay->isChecked();
    s.bakiyeDetay = CBBakiyeDetay->isChecked();
    s.baslikBirKez = CBBaslik->isChecked();
    s.belgeNo = CBBelgeNo->isChecked();
    return s;
}

// The statement always uses the list's current filter. It returns what OutputDocument returns, and
// an empty string for e-mail.
QString TFormCariHrk::BtnEkstreClick()
{
    const EkstreSecenekleri s = secenekler();
    const EkstreVerisi veri = EkstreVerisiOku(m_ctx.Database1, m_kod, m_ad, m_filtre, s);
    const QString cikti = RGYazim->currentText();
    if (cikti == QLatin1String("e-mail")) {
        // The designed statement in the viewer, whose "E-posta ile Gönder" mails it as a PDF.
        QString neden;
        const report::Document doc = report::Render(DizaynliEkstre(m_ctx.Database1, veri, s, &neden));
        // A message from the designed statement is only shown; the preview with mail still opens.
        if (!neden.isEmpty())
            ShowWarning(neden);
        report::MailDraft taslak;
        // The recipient is the account's EMAIL from CARI, trimmed, and may be empty.
        taslak.to = SqlLookup(m_ctx.Database1, QStringLiteral("SELECT EMAIL FROM CARI WHERE CARI_KOD=:K"), m_kod)
                        .toString()
                        .trimmed();
        taslak.subject = QStringLiteral("Cari Hesap Ekstresi - ") + m_ad;
        taslak.body = QStringLiteral("Sayın ") + m_ad + QStringLiteral(",\n\n") + m_kod +
                      QStringLiteral(" kodlu cari hesabınızın ekstresi ektedir.");
        taslak.fileName = QStringLiteral("Ekstre_") + m_kod + QStringLiteral(".pdf");
        report::PreviewWithMail(doc, taslak);
        return {};
    }
    // The combo's text is compared with report::OutputPreview, so the "Ön İzleme" item must match
    // that constant for preview to be chosen. This is the only branch that keeps CBTL's choice.
    if (cikti == report::OutputPreview)
        return report::OutputDocument(EkstreBelgesi(veri, s), report::OutputPreview);
    if (cikti == QLatin1String("Excel")) {
        // For Excel the grid is exported first, then the statement document is written as well.
        GridExport(QStringLiteral("E"), cxGrid1, true);
        EkstreSecenekleri doviz = s;
        doviz.yerelPara = false;
        return report::OutputDocument(EkstreBelgesi(veri, doviz), report::OutputExcel);
    }
    // Word and text write the currency statement, as the statement choice there always did.
    EkstreSecenekleri doviz = s;
    doviz.yerelPara = false;
    return report::OutputDocument(EkstreBelgesi(veri, doviz),
                                  cikti == QLatin1String("Word") ? report::OutputWord : report::OutputText);
}

// Nothing happens without a current data row or when the target cannot be opened.
void TFormCariHrk::BtnIlgiliClick()
{
    const int row = cxGrid1->currentIndex().row();
    if (row < 0 || row >= m_model->satirSayisi())
        return;
    const CariHrkSatiri s = m_model->satir(row);
    bool satisVar = false;
    // The SATIS lookup runs only when the type is exactly "S" and the SATIS table exists. A sale
    // found under REF_NO opens the sales view; otherwise the e-invoice view opens.
    if (s.CRHRK_TUR == QLatin1String("S") && m_ctx.Database1.dialect().tableExists(m_ctx.Database1, QStringLiteral("SATIS"))) {
        Query q(m_ctx.Database1, QStringLiteral("SELECT COUNT(*) AS CNT FROM SATIS WHERE SATIS_NO=:REF_NO"));
        q.bind(QStringLiteral("REF_NO"), s.REF_NO).exec();
        satisVar = q.next() && q.integer(QStringLiteral("CNT")) > 0;
    }
    const IlgiliIslemHedefi h = IlgiliIslemBul(s, m_kod, satisVar);
    if (!IlgiliIslemAcilabilir(h))
        return;
    if (h.tur == IlgiliIslemHedefi::CariFis) {
        CariHrkGir(m_ctx, h.fisTipi, h.kilit, m_kod, m_ad, h.cariNo, this);
    } else {
        OpenRequest r;
        r.target = h.hedef;
        r.ctx = &m_ctx;
        r.owner = this;
        r.key = h.anahtar;
        r.mode = h.mod;
        r.codeType = h.kodTipi;
        // The routine is known to exist, because IlgiliIslemAcilabilir checked the registration
        // just above.
        Targets().routine(h.hedef)(r);
    }
    // Everything is reread because the opened window may have changed movements. The list then
    // stands on its last row again.
    yukle();
}

void TFormCariHrk::BtnBorcKapaClick()
{
    // When the routine is not registered, the click does nothing and nothing is reloaded.
    if (const RoutineOpener ac = Targets().routine(QLatin1String(entry::HizliBorcKapaAc))) {
        OpenRequest r;
        r.target = QLatin1String(entry::HizliBorcKapaAc);
        r.ctx = &m_ctx;
        r.owner = this;
        r.key = m_kod;
        ac(r);
        yukle();
    }
}

void TFormCariHrk::BtnSmsClick()
{
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::SmsFormAc));
    if (!ac)
        return;
    const Db& db = m_ctx.Database1;
    OpenRequest r;
    r.target = QLatin1String(entry::SmsFormAc);
    r.ctx = &m_ctx;
    r.owner = this;
    // The key packs the account code, a tab, and an SMS text built from the name, the server's
    // date and the whole account's balance, with no filter applied.
    r.key = m_kod + QLatin1Char('\t') + BakiyeSmsMetni(m_ad, ServerNow(db).date(), CariToplamOku(db, m_kod).bakiye());
    ac(r);
}

void TFormCariHrk::BtnGorunumClick()
{
    // Saved under the same name the constructor restores from, which it does only while
    // IzgaraAyarSakla is on.
    SaveGridLayout(QStringLiteral("FormCariHrk"), cxGrid1);
}

void TFormCariHrk::BtnEkstreDizaynClick()
{
    // The local-currency template is opened when CBTL is checked, the currency template otherwise.
    report::RaporTasarla(m_ctx.Database1, CBTL->isChecked() ? SablonCariEkstre : SablonDovizliEkstre, this);
}

// The window runs modally and lives on the stack, so it is destroyed when exec returns.
void CariHareketGoster(SessionContext& ctx, const QString& cariKod, QWidget* parent)
{
    TFormCariHrk f(ctx, cariKod, parent);
    f.exec();
}

} // namespace tornaly::accounts
