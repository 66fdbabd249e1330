/*
 * Shows the order suggestion as a dialog. The constructor lays out a month count, two filter boxes
 * and a 24-column grid, then fills the grid through listeyiAc. listeyiAc runs again on every
 * filter toggle, layout load and recompute. m_liste holds the rows in grid order and the sort
 * callback keeps it in step. m_gosteriliyor is raised around code-made cell writes, so
 * tavsiyeDegisti reacts only to edits the user types, which it validates, stores through
 * TavsiyeDegistir and mirrors into m_liste and the row's amount cell.
 */
#include "invoicing/orders/forms/TavsiyeRapor.h"

#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "guard/IslemReddi.h"
#include "invoicing/orders/forms/SiparisTablo.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {
using text::S;
// Index of the recommendation column, the one cell listeyiAc writes with the trailing true
// argument and the only column tavsiyeDegisti acts on.
constexpr int kTavsiyeSutunu = 9;
} // namespace

TFormAylikRapor::TFormAylikRapor(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormAylikRapor"));
    setWindowTitle(S("Tavsiye Sipariş Raporu"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    SpinAy = new QSpinBox(this);
    SpinAy->setObjectName(S("SpinAy"));
    // Months of sales the recompute looks back over, 1 to 24 and three by default; only
    // BtnHazirlaClick reads it.
    SpinAy->setRange(1, 24);
    SpinAy->setValue(3);
    SpinAy->setToolTip(S("Son belirtilen aylık satış adedini göre hesaplar"));
    ChkTavsiye = new QCheckBox(S("Tavsiye Adet i Olanlar"), this);
    ChkTavsiye->setObjectName(S("ChkTavsiye"));
    ChkHareket = new QCheckBox(S("Hareket Görenler"), this);
    ChkHareket->setObjectName(S("ChkHareket"));
    h->addWidget(new QLabel(S("Ay"), this));
    h->addWidget(SpinAy);
    BtnHazirla = KomutDugmesi(this, h, "BtnHazirla", S("&Yeniden Hazırla"));
    h->addWidget(ChkTavsiye);
    h->addWidget(ChkHareket);
    h->addStretch(1);
    v->addLayout(h);
    Grid = SiparisTablosu(this, "Grid",
                          {S("Stok Kod"), S("Stok Adı"), S("Ana Grup"), S("Toplam Satış"), S("Aylık Satış"), S("Müş BO"),
                           S("Sip. BO"), S("Stok Miktarı"), S("Core Stok"), S("Tavsiye"), S("Tav.Orj."), S("Satış Fiyatı"),
                           S("Tutar"), S("S/A Prm"), S("Sip.Katsayı"), S("Satış Fyt"), S("Marka"), S("Grup"),
                           S("Alt Grup"), S("Açılış Trh"), S("Stok No"), S("Satış Fyt.USD"), S("KDV"), S("Model No")});
    // The computation's parameter, the package multiple and the card's opening
    // day stay hidden, as on the report.
    for (int c : {13, 14, 19})
        Grid->setColumnHidden(c, true);
    // The list follows its rows: a recommendation typed into a row is the row's part's.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_liste, eskiSira); });
    v->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnExcel = KomutDugmesi(this, alt, "BtnExcel", S("&Excele Aktar"));
    BtnGorunumSakla = KomutDugmesi(this, alt, "BtnGorunumSakla", S("Görünümü Sakla"));
    BtnGorunumYukle = KomutDugmesi(this, alt, "BtnGorunumYukle", S("Görünümü Yükle"));
    BtnAktar = KomutDugmesi(this, alt, "BtnAktar", S("Siparişe Aktar"));
    BtnCikis = KomutDugmesi(this, alt, "BtnCikis", S("&Çıkış"));
    v->addLayout(alt);
    connect(BtnHazirla, &QPushButton::clicked, this, Guarded(this, &TFormAylikRapor::BtnHazirlaClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(S("E"), Grid, true); }));
    connect(BtnGorunumSakla, &QPushButton::clicked, this, Guarded(this, &TFormAylikRapor::GorunumSaklaClick));
    connect(BtnGorunumYukle, &QPushButton::clicked, this, Guarded(this, &TFormAylikRapor::GorunumYukleClick));
    connect(BtnAktar, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    connect(BtnCikis, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Either box toggling reloads the whole list using both boxes' current states;
    // GorunumYukleClick blocks these signals so that it can reload once.
    for (QCheckBox* c : {ChkTavsiye, ChkHareket})
        connect(c, &QCheckBox::toggled, this, Guarded([this] { listeyiAc(); }));
    // cellChanged also fires for cells written by code, which is why the fill and tavsiyeDegisti
    // raise m_gosteriliyor around their writes.
    connect(Grid, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { tavsiyeDegisti(r, c); }));
    const QString hak = m_ctx.AktifKullanici.ver_sip;
    // Rights come from the user's ver_sip letter: "Y" may recompute and transfer, and "Y" or "O"
    // may export; any other letter, empty included, leaves these three buttons disabled.
    BtnHazirla->setEnabled(hak == QLatin1String("Y"));
    BtnAktar->setEnabled(hak == QLatin1String("Y"));
    BtnExcel->setEnabled(hak == QLatin1String("Y") || hak == QLatin1String("O"));
    resize(1200, 650);
    // A list that cannot be read (the working table missing) leaves the report empty, still open.
    try {
        listeyiAc();
    } catch (const std::exception&) {
        m_liste.clear();
        Grid->setRowCount(0);
        // listeyiAc raised the flag before the read failed, so it is lowered here; otherwise every
        // later edit would be ignored.
        m_gosteriliyor = false;
    }
}

void TFormAylikRapor::GorunumSaklaClick()
{
    SaveGridLayout(S("TAV_GRID"), Grid);
    // Stored as two letters, E for checked and H for unchecked, recommendation box first: an
    // unchecked recommendation box with a checked movement box gives "HE".
    WriteSetting(S("AYARLAR"), S("GRIDS"), S("TAV_GRID.Filtre"),
                 QString(ChkTavsiye->isChecked() ? u'E' : u'H') + QChar(ChkHareket->isChecked() ? u'E' : u'H'));
}

void TFormAylikRapor::GorunumYukleClick()
{
    RestoreGridLayout(S("TAV_GRID"), Grid, {});
    // The widths loaded are the user's: a later first fill keeps them.
    Grid->setProperty("sutunlarSigdi", true);
    const QString filtre = ReadSetting(S("AYARLAR"), S("GRIDS"), S("TAV_GRID.Filtre"));
    // A missing or malformed value leaves both boxes and the list as they are; only the column
    // layout has been applied.
    if (filtre.size() != 2)
        return;
    // One reopening for both boxes.
    {
        const QSignalBlocker a(ChkTavsiye), b(ChkHareket);
        ChkTavsiye->setChecked(filtre.at(0) == u'E');
        ChkHareket->setChecked(filtre.at(1) == u'E');
    }
    listeyiAc();
}

void TFormAylikRapor::listeyiAc()
{
    // Raised for the whole fill so that tavsiyeDegisti ignores the cellChanged signals these
    // writes cause; if TavsiyeListesi throws, the flag stays raised and the caller must lower it,
    // as the constructor does.
    m_gosteriliyor = true;
    SiralamayiBirak(Grid);
    m_liste = TavsiyeListesi(m_ctx, m_db, ChkTavsiye->isChecked(), ChkHareket->isChecked());
    // Row r is written from m_liste.at(r), so after the fill the grid and the list agree row for
    // row.
    Grid->setRowCount(int(m_liste.size()));
    for (int r = 0; r < m_liste.size(); ++r) {
        const TavsiyeSatir& t = m_liste.at(r);
        SiparisHucre(Grid, r, 0, t.STOK_KOD);
        SiparisHucre(Grid, r, 1, t.STOK_ADI_TR);
        SiparisHucre(Grid, r, 2, PayAdi(t.PAY));
        SiparisHucre(Grid, r, 3, t.TOP_SAT);
        SiparisHucre(Grid, r, 4, t.AOT);
        SiparisHucre(Grid, r, 5, t.MUS_BO);
        SiparisHucre(Grid, r, 6, t.SIP_BO);
        SiparisHucre(Grid, r, 7, t.STOK_MIK);
        SiparisHucre(Grid, r, 8, t.MIN_STOK);
        SiparisHucre(Grid, r, kTavsiyeSutunu, t.TAVSIYE_SIP, true);
        SiparisHucre(Grid, r, 10, t.ESM_AND_MIN);
        SiparisHucre(Grid, r, 11, t.SAT_FYT_TL);
        // The amount shows only when positive; zero or below leaves an empty cell rather than a 0.
        SiparisHucre(Grid, r, 12, t.tutar() > 0 ? QVariant(t.tutar()) : QVariant());
        SiparisHucre(Grid, r, 15, t.FOB);
        SiparisHucre(Grid, r, 16, t.MARKAKOD);
        SiparisHucre(Grid, r, 17, t.GRUP_ADI);
        SiparisHucre(Grid, r, 18, t.ALTGRUP_ADI);
        SiparisHucre(Grid, r, 19, t.KART_AC_TRH);
        SiparisHucre(Grid, r, 20, qlonglong(t.STOK_NO));
        SiparisHucre(Grid, r, 21, t.SAT_FYT_USD);
        SiparisHucre(Grid, r, 22, qlonglong(t.KDV));
        SiparisHucre(Grid, r, 23, t.MODEL_NO);
    }
    m_gosteriliyor = false;
    SiparisSutunlariSigdir(Grid);
}

void TFormAylikRapor::BtnHazirlaClick()
{
    // Uses the session's server date when it holds one, else ServerToday on the connection.
    const QDate bugun = m_ctx.SunucuTarihi.isValid() ? m_ctx.SunucuTarihi.date() : ServerToday(m_db);
    // Reloads the list when this method leaves, whether the procedure returns or throws, so the
    // grid shows what the database holds afterwards.
    const auto sonra = qScopeGuard([this] { listeyiAc(); });
    // The period is derived from today's date and the spin box's month count.
    SP_SIPHAZIRLA(m_ctx, m_db, TavsiyeDonemiHesapla(bugun, SpinAy->value()));
}

void TFormAylikRapor::tavsiyeDegisti(int satir, int sutun)
{
    // Ignored while code writes cells, for any other column, and for a row index outside m_liste.
    if (m_gosteriliyor || sutun != kTavsiyeSutunu || satir < 0 || satir >= m_liste.size())
        return;
    double v = 0;
    // The text is trimmed and parsed as money; text that does not parse, or a value below zero, is
    // refused, while zero is accepted.
    if (!ParseMoney(Grid->item(satir, sutun)->text().trimmed(), &v) || v < 0) {
        // Reloaded before the throw so the cell shows the stored value again instead of the
        // refused text.
        listeyiAc();
        throw IslemReddi(S("Tavsiye miktarı sıfır ya da pozitif bir sayı olmalıdır."), MsgIcon::Warning);
    }
    // The edited recommendation is stored, so the order takes what the clerk sees.
    TavsiyeDegistir(m_ctx, m_db, m_liste.at(satir).STOK_KOD, v);
    // The list copy takes the stored value so that tutar() below uses the new quantity.
    m_liste[satir].TAVSIYE_SIP = v;
    // The row's amount follows the quantity shown; the quantity shows as the
    // list shows what is stored.
    const double tutar = m_liste.at(satir).tutar();
    // Raised because both writes below would otherwise re-enter this method through cellChanged.
    m_gosteriliyor = true;
    // The typed text is replaced by the parsed value in the ",0.00" money format.
    Grid->item(satir, sutun)->setText(FormatMoney(v, QStringLiteral(",0.00")));
    SiparisHucre(Grid, satir, 12, tutar > 0 ? QVariant(tutar) : QVariant());
    m_gosteriliyor = false;
}

bool TavsiyeSipRaporGoster(SessionContext& ctx, QWidget* parent)
{
    TFormAylikRapor f(ctx, parent);
    // The dialog lives on the stack for the modal run only; it is accepted only through BtnAktar.
    return RunModal(f) == QDialog::Accepted;
}

} // namespace tornaly::invoicing
