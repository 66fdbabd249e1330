/*
 * Edits one account movement voucher: a head (kind, day, receipt number, totals) and its lines,
 * held in `m_fis`. The grid only shows it. A cell edit goes through hucreDuzenlendi and hucreYaz,
 * which parse into `m_fis.satirlar` and redraw the row with satirGoster. Leaving a row runs
 * satirHesapla, which computes the line through CariHrkSatirHesapla. Pickers for the account, the
 * payment plan, the cash box and the rates write straight into the line. kaydet copies the head
 * fields from the widgets and saves with a retry, and BtnSaklaClick then posts to accounting.
 * CariHrkGir and CariHrkFaturaOdeme check rights, number a new voucher and return A_KODU when the
 * dialog is accepted.
 */
#include "accounts/vouchers/CariHark.h"
#include "controls/KolonUzunlugu.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "controls/YazilanHucre.h"
#include "guard/FormGuard.h"

#include "accounts/cards/BrCari.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/plans/OdePlanBr.h"
#include "accounts/portfolio/CSFormAlanlari.h"
#include "accounts/statements/carihrk.h"
#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/CariHrkExcel.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "dialogs/MesajGoster.h"
#include "report/RaporCikti.h"
#include "company/Kilit.h"
#include "accounts/ui/HucreSecimi.h"
#include "accounts/ui/KurSecimi.h"
#include "services/CentralServices.h"
#include "counters/Counters.h"
#include "db/DbError.h"
#include "messages/Messages.h"
#include "report/ReportDesigner.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "util/DateCode.h"

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {

using F = TFormCariHarek;

// The voucher's lines, one row per column. The account's name, the base, the
// currency, the rates, the due date and the line number are the form's own.
const SatirKolonu<CariHrkFisSatiri> kKolonlar[] = {
    {F::K_CARI_KOD, "Cari Kod", &CariHrkFisSatiri::CARI_KOD, {.salt = true}},
    {F::K_CARI_AD, "Firma Adı"},
    {F::K_BORC, "Borç", &CariHrkFisSatiri::BORC, {.yan = Yan::Borc}},
    {F::K_BORC_USD, "Borç USD", &CariHrkFisSatiri::BORC_USD, {.yan = Yan::Borc}},
    {F::K_BORC_DVZ, "Borç Döviz", &CariHrkFisSatiri::BORC_DVZ, {.yan = Yan::Borc}},
    {F::K_ALACAK, "Alacak", &CariHrkFisSatiri::ALACAK, {.yan = Yan::Alacak}},
    {F::K_ALACAK_USD, "Alacak USD", &CariHrkFisSatiri::ALACAK_USD, {.yan = Yan::Alacak}},
    {F::K_ALACAK_DVZ, "Alacak Döviz", &CariHrkFisSatiri::ALACAK_DVZ, {.yan = Yan::Alacak}},
    {F::K_PARA_BAZ, "H.Baz"},
    {F::K_DVZ_KOD, "Döviz"},
    {F::K_KASAKOD, "Kasa Kodu", &CariHrkFisSatiri::KASAKOD, {.salt = true}},
    {F::K_TL_USDEGER, "USD Kuru"},
    {F::K_TL_KURDEGER, "Döviz Kuru"},
    {F::K_ODE_KOD, "Ödeme Planı", &CariHrkFisSatiri::ODE_KOD, {.salt = true}},
    {F::K_BELGE_NO, "Belge No", &CariHrkFisSatiri::BELGE_NO},
    {F::K_VADE_TRH, "Vade Tarihi"},
    {F::K_ACIKLAMA, "Açıklama", &CariHrkFisSatiri::ACIKLAMA},
    {F::K_SIRANO, "Sıra No"},
};

const SatirKolonlari<CariHrkFisSatiri>& kolonlar()
{
    // Built once from kKolonlar on the first call and shared by every form afterwards.
    static const SatirKolonlari<CariHrkFisSatiri> k(kKolonlar);
    return k;
}

// A rate as the cheque forms show it: four decimals, empty for none.
using csFormIc::kurMetni;

// Turns a base letter into its caption, as the list screens show it.
QString bazMetni(QChar baz)
{
    return ParaBazBasligi(QString(baz));
}

bool pozitifMi(const QVariant& v)
{
    // False for a missing, null, zero or negative value. This keeps the accounting voucher label
    // blank until the voucher is posted.
    return v.isValid() && !v.isNull() && v.toDouble() > 0;
}

QString hesapAdi(const Db& db, const QString& kod)
{
    // One query per call. satirGoster calls this for each line, so tumunuGoster runs one name
    // lookup per line.
    return SqlLookup(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD=:K"), kod).toString();
}

} // namespace

TFormCariHarek::TFormCariHarek(SessionContext& ctx, const CariHrkFisi& fis, const QString& kilitTipi,
                               const QString& cariKod, const QString& cariAd, QWidget* parent)
    : BelgeFormu("FormCariHarek", QStringLiteral("Cari Hareketler Girişi"), parent), KILITLETIP(kilitTipi), m_ctx(ctx),
      m_db(ctx.Database1), m_fis(fis), m_secilenKod(cariKod), m_secilenAd(cariAd)
{
    // The default cash box is read only for cash vouchers, and only when PARAFAT exists. Otherwise
    // `m_defKasa` stays empty and new lines get no cash box.
    if (m_fis.TIP == QLatin1String("N") && m_db.dialect().tableExists(m_db, QStringLiteral("PARAFAT")))
        m_defKasa = SqlLookup(m_db, QStringLiteral("SELECT DEF_KASA FROM PARAFAT")).toString();
    kapanisKurali(Kapanis::Sorar, QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
    kurBaslik(cariKod, cariAd);
    kurSatirlar();
    kurDugmeler();
    tumunuGoster();
    // A stored voucher opens on its first line, the foot showing that line's account.
    if (!m_fis.satirlar.isEmpty() && cxGrid->currentRow() < 0)
        cxGrid->setCurrentCell(0, K_CARI_KOD);
    // A voucher not saved yet is being edited from the start.
    setDegisti(!CariHrkFisOku(m_db, m_fis.CARI_NO).has_value());
    resize(1320, 560);
}

// The head: a grid of captions and fields, the totals in its last columns.
void TFormCariHarek::kurBaslik(const QString& cariKod, const QString& cariAd)
{
    const bool nakit = m_fis.TIP == QLatin1String("N");
    auto* grid = new QGridLayout;
    // The collection wording is used when the lock type is "B", or when there is no lock type and
    // the stored credit total is positive. For example, a voucher with ALACAK 500 and no lock type
    // gets the collection caption.
    const bool tahsilat = KILITLETIP == QLatin1String("B") || (KILITLETIP.isEmpty() && m_fis.ALACAK > 0);
    LblTipi = new QLabel(CariHrkTurBasligi(CariHrkEkrani::FisBasligi, m_fis.TIP.isEmpty() ? QChar() : m_fis.TIP.at(0),
                                           {}, tahsilat),
                         this);
    LblTipi->setObjectName(QStringLiteral("LblTipi"));
    QFont f = LblTipi->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LblTipi->setFont(f);
    grid->addWidget(new QLabel(QStringLiteral("Tipi"), this), 0, 0);
    grid->addWidget(LblTipi, 0, 1);
    EditTarih = new TTarihEdit(m_fis.TARIH, this);
    EditTarih->setObjectName(QStringLiteral("TARIH"));
    EditTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EditTarih->setCalendarPopup(true);
    grid->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), this), 1, 0);
    grid->addWidget(EditTarih, 1, 1);
    // A posted voucher shows its accounting number as a whole number; an unposted one shows a
    // blank.
    LblFisNo = new QLabel(pozitifMi(m_fis.FIS_NO) ? QString::number(qint64(m_fis.FIS_NO.toDouble())) : QString(), this);
    LblFisNo->setObjectName(QStringLiteral("FIS_NO"));
    grid->addWidget(new QLabel(QStringLiteral("Muh. Fiş No"), this), 0, 2);
    grid->addWidget(LblFisNo, 0, 3);
    LblCariNo = new QLabel(QString::number(qint64(m_fis.CARI_NO)), this);
    LblCariNo->setObjectName(QStringLiteral("CARI_NO"));
    grid->addWidget(new QLabel(QStringLiteral("Hrk.Ref.No"), this), 1, 2);
    grid->addWidget(LblCariNo, 1, 3);
    LblBelgeNo = new QLabel(QStringLiteral("Makbuz No"), this);
    EditBelgeNo = new QLineEdit(m_fis.BELGE_NO, this);
    EditBelgeNo->setObjectName(QStringLiteral("BELGE_NO"));
    EditBelgeNo->setMaxLength(10);
    // The receipt number, limited to 10 characters, appears only for cash vouchers.
    LblBelgeNo->setVisible(nakit);
    EditBelgeNo->setVisible(nakit);
    grid->addWidget(LblBelgeNo, 2, 0);
    grid->addWidget(EditBelgeNo, 2, 1);
    LblToplamBorc = new QLabel(this);
    LblToplamBorcUsd = new QLabel(this);
    LblToplamAlacak = new QLabel(this);
    LblToplamAlacakUsd = new QLabel(this);
    const QList<QPair<QString, QLabel*>> toplamlar = {{QStringLiteral("Toplam Borç"), LblToplamBorc},
                                                      {QStringLiteral("Toplam Borç USD"), LblToplamBorcUsd},
                                                      {QStringLiteral("Toplam Alacak"), LblToplamAlacak},
                                                      {QStringLiteral("Toplam Alacak USD"), LblToplamAlacakUsd}};
    // The four totals fill rows 0 to 3 of columns 4 and 5, right-aligned.
    for (int i = 0; i < toplamlar.size(); ++i) {
        grid->addWidget(new QLabel(toplamlar.at(i).first, this), i, 4);
        toplamlar.at(i).second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        toplamlar.at(i).second->setMinimumWidth(110);
        grid->addWidget(toplamlar.at(i).second, i, 5);
    }
    LblSecilenCari = new QLabel(QStringLiteral("Seçilen Cari : ") + cariKod + QStringLiteral(" ") + cariAd, this);
    LblSecilenCari->setObjectName(QStringLiteral("LblSecilenCari"));
    LblSecilenCari->setVisible(!cariKod.isEmpty());
    grid->addWidget(LblSecilenCari, 3, 0, 1, 2);
    EditKodAra = new QLineEdit(this);
    EditKodAra->setObjectName(QStringLiteral("EditKodAra"));
    KayittanBagimsiz(EditKodAra);
    grid->addWidget(new QLabel(QStringLiteral("Kod Ara"), this), 3, 2);
    // The button beside the search picks an account and searches for it.
    const FormKomutu<F> araKomutu[] = {{&F::BtnKodAra, "BtnKodAra", "...", {}, {}, [](F* f) {
                                            const QString kod = CariSec(f->m_ctx, 1, f);
                                            if (kod.isEmpty())
                                                return;
                                            f->EditKodAra->setText(kod);
                                            f->EditKodAraEnter();
                                        }}};
    KomutlariKur(this, m_ctx.AktifKullanici, araKomutu);
    BtnKodAra->setFixedWidth(28);
    auto* ara = new QHBoxLayout;
    ara->addWidget(EditKodAra);
    ara->addWidget(BtnKodAra);
    grid->addLayout(ara, 3, 3);
    ust()->addLayout(grid);
    connect(EditKodAra, &QLineEdit::returnPressed, this, Guarded(this, &TFormCariHarek::EditKodAraEnter));

    // Changing the day or the receipt number marks the voucher as changed.
    connect(EditTarih, &QDateEdit::dateChanged, this, Guarded([this] { setDegisti(); }));
    connect(EditBelgeNo, &QLineEdit::textEdited, this, Guarded([this] { setDegisti(); }));
}

void TFormCariHarek::kurSatirlar()
{
    const bool nakit = m_fis.TIP == QLatin1String("N");
    cxGrid = satirGridiKur("cxGrid", kolonlar().basliklar());
    cxGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Only cash vouchers show the cash box column, and they hide the payment plan column. Lock
    // type "B" hides every debit column and "A" hides every credit column.
    cxGrid->setColumnHidden(K_ODE_KOD, nakit);
    cxGrid->setColumnHidden(K_KASAKOD, !nakit);
    for (int k : {K_BORC, K_BORC_USD, K_BORC_DVZ})
        cxGrid->setColumnHidden(k, KILITLETIP == QLatin1String("B"));
    for (int k : {K_ALACAK, K_ALACAK_USD, K_ALACAK_DVZ})
        cxGrid->setColumnHidden(k, KILITLETIP == QLatin1String("A"));
    // The clerk's own column order and widths, kept when grid layouts are kept.
    cxGrid->horizontalHeader()->setSectionsMovable(true);
    // `m_duzenSakli` becomes true only when a stored layout exists for this grid. tumunuGoster
    // then leaves its widths alone.
    if (IzgaraAyarSakla()) {
        RestoreGridLayout(QLatin1String(kDuzenAdi), cxGrid, RestoreFlags{false, true, false, false, true});
        m_duzenSakli = !ReadSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"),
                                    QLatin1String(kDuzenAdi) + QLatin1Char('.') + cxGrid->objectName())
                            .isEmpty();
    }
    // Any column move marks the layout to be saved when the dialog closes.
    connect(cxGrid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { m_kolonSakla = true; }); // unguarded: ui only
    connect(cxGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { // unguarded: ui only
        // Only a width the clerk drags; the form sizes columns to their texts itself.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            m_kolonSakla = true;
    });
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, Guarded(this, &TFormCariHarek::cxGridCellDoubleClicked));
    // A key typed on the account or the payment plan cell opens its picker;
    // so does a double click on the account column below the lines.
    cxGrid->installEventFilter(this);
    cxGrid->viewport()->installEventFilter(this);
    DovizHucresi(cxGrid, K_DVZ_KOD, m_db, m_ctx.YerelPara);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(cxGrid, m_db, QStringLiteral("CARIHRK"),
                 {{K_CARI_KOD, "CARI_KOD"},
                  {K_PARA_BAZ, "PARA_BAZ", true, false, {QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("D")}},
                  {K_KASAKOD, "KASAKOD"}, {K_ODE_KOD, "ODE_KOD"},
                  {K_BELGE_NO, "BELGE_NO", false, true}, {K_VADE_TRH, "VADE_TRH"}, {K_ACIKLAMA, "ACIKLAMA", false, true}});
    // Leaving a row for another computes the row that was left. The `eskiR` size check skips a row
    // that was just deleted. The foot balance then follows the new current row.
    connect(cxGrid, &QTableWidget::currentCellChanged, this, Guarded([this](int r, int, int eskiR, int) {
        if (eskiR >= 0 && eskiR != r && eskiR < m_fis.satirlar.size())
            satirHesapla(eskiR);
        bakiyeGoster();
    }));

    // The current line's account: its debits, credits and balance.
    auto* bakiye = new QHBoxLayout;
    govde()->addLayout(bakiye);
    LblKalanBaslik = new QLabel(QStringLiteral("KALAN"), this);
    LblKalan = new QLabel(this);
    LblKalan->setObjectName(QStringLiteral("KALAN"));
    LblCariBorc = new QLabel(this);
    LblCariBorc->setObjectName(QStringLiteral("BORCT"));
    LblCariAlacak = new QLabel(this);
    LblCariAlacak->setObjectName(QStringLiteral("ALAT"));
    bakiye->addStretch();
    bakiye->addWidget(new QLabel(QStringLiteral("TOPLAM BORÇ TL"), this));
    bakiye->addWidget(LblCariBorc);
    bakiye->addSpacing(16);
    bakiye->addWidget(new QLabel(QStringLiteral("TOPLAM ALACAK TL"), this));
    bakiye->addWidget(LblCariAlacak);
    bakiye->addSpacing(16);
    bakiye->addWidget(LblKalanBaslik);
    bakiye->addWidget(LblKalan);
}

bool TFormCariHarek::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    // On a refusal the row is redrawn from `m_fis`, so the cell shows the value the line still
    // holds.
    if (hucreYaz(row, Kolon(kolon), text))
        return true;
    satirGoster(row);
    return false;
}

void TFormCariHarek::kurDugmeler()
{
    const bool nakit = m_fis.TIP == QLatin1String("N");
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSatirEkle, "BtnSatirEkle", "Satır Ekle", {}, {},
         [](F* f) {
             // Adds a line and puts the cursor on its account cell.
             const int r = f->satirEkle();
             f->cxGrid->setCurrentCell(r, K_CARI_KOD);
         }},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, [](F* f) { f->satirSil(f->cxGrid->currentRow()); }},
        {&F::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, &F::BtnVazgecClick},
        {&F::BtnMakbuzYaz, "BtnMakbuzYaz", "Makbuz Yaz", {}, {}, &F::BtnMakbuzYazClick},
        {&F::BtnMakbuzDizayn, "BtnMakbuzDizayn", "Makbuz Dizayn", {}, {},
         [](F* f) { report::RaporTasarla(f->m_db, SablonMakbuz, f); }},
        {&F::BtnDizaynliYaz, "BtnDizaynliYaz", "Dizaynlı Yaz", {}, {}, &F::BtnDizaynliYazClick},
        {&F::BtnExceldenAl, "BtnExceldenAl", "Excelden Al", {}, {}, &F::BtnExceldenAlClick},
        // The movements of the current line's account, read only.
        {&F::BtnCariHareket, "BtnCariHareket", "Cari Hareketleri Göster", {}, {},
         [](F* f) {
             const int r = f->cxGrid->currentRow();
             if (r < 0 || r >= f->m_fis.satirlar.size() || f->m_fis.satirlar.at(r).CARI_KOD.isEmpty())
                 return;
             CariHareketGoster(f->m_ctx, f->m_fis.satirlar.at(r).CARI_KOD, f);
         }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar);
    // The cash receipt is a cash voucher's; the designed one any voucher's.
    BtnMakbuzYaz->setVisible(nakit);
    QHBoxLayout* dugmeler = komutSatiri();
    dugmeler->addWidget(BtnSatirEkle);
    dugmeler->addWidget(BtnSatirSil);
    dugmeler->addWidget(BtnExceldenAl);
    dugmeler->addWidget(BtnMakbuzYaz);
    dugmeler->addWidget(BtnMakbuzDizayn);
    dugmeler->addWidget(BtnDizaynliYaz);
    dugmeler->addWidget(BtnCariHareket);
    dugmeler->addStretch();
    dugmeler->addWidget(BtnSakla);
    dugmeler->addWidget(BtnVazgec);
    // Binds the form's standard key commands to save, receipt printing, adding and deleting lines.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    tusBagla(BelgeKomutu::Yazdir, BtnMakbuzYaz);
    tusBagla(BelgeKomutu::SatirEkle, BtnSatirEkle);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    // A stored voucher dated in the locked period, or posted by a user who may not post it again, keeps its lines.
    if (BelgeKilitli(m_ctx, m_fis.KAYIT_SURUM != YeniKayitSurumu, m_fis.TARIH,
                     m_fis.FIS_NO.toDouble() > 0 &&
                         !(m_ctx.AktifKullanici.diger10 == QLatin1String("Y") && m_fis.TIP != QLatin1String("I"))))
        satirlariKilitle({BtnSatirEkle, BtnSatirSil, BtnExceldenAl});
}

int TFormCariHarek::satirEkle(const QString& cariKod)
{
    CariHrkFisSatiri s;
    int son = 0;
    for (const CariHrkFisSatiri& x : m_fis.satirlar)
        son = qMax(son, x.SIRANO);
    s.SIRANO = son + 1;
    s.PARA_BAZ = QLatin1Char('T');
    s.CARI_KOD = !cariKod.isEmpty() ? cariKod : !m_secilenKod.isEmpty() ? m_secilenKod : m_sonCari;
    if (m_fis.TIP == QLatin1String("N"))
        s.KASAKOD = m_defKasa;
    const QString dvz = s.CARI_KOD.isEmpty()
        ? QString()
        : SqlLookup(m_db, QStringLiteral("SELECT DOVIZ FROM CARI WHERE CARI_KOD=:K"), s.CARI_KOD).toString();
    s.DOVIZ_KODU = dvz.isEmpty() ? m_ctx.YerelPara : dvz;
    m_fis.satirlar << s;
    setDegisti();
    // Appends a grid row at the end, assuming the grid has one row per line.
    satirAc(cxGrid->rowCount());
    satirGoster(int(m_fis.satirlar.size()) - 1);
    return int(m_fis.satirlar.size()) - 1;
}

bool TFormCariHarek::hucreYaz(int row, Kolon kolon, const QString& text)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return false;
    CariHrkFisSatiri& s = m_fis.satirlar[row];
    // Empty text clears the amount to null. Text that does not parse gives a warning and leaves
    // the field as it was.
    auto tutar = [&](QVariant& hedef) {
        const QString t = text.trimmed();
        if (t.isEmpty()) {
            hedef = QVariant();
            return true;
        }
        double v = 0;
        if (!ParseMoney(t, &v)) {
            ShowWarning(QStringLiteral("Geçersiz tutar: ") + t);
            return false;
        }
        hedef = v;
        return true;
    };
    // One side per line: while the other side holds an amount, this side takes nothing.
    if (const auto* k = kolonlar().bul(kolon); k && k->kural.yan != Yan::Yok && !text.trimmed().isEmpty()) {
        const Yan karsi = k->kural.yan == Yan::Borc ? Yan::Alacak : Yan::Borc;
        if (kolonlar().yanDolu(s, karsi)) {
            QApplication::beep();
            return false;
        }
    }
    bool ok = true;
    switch (kolon) {
    case K_CARI_KOD:
        // Only the code is stored here. The account's name appears when satirGoster redraws the
        // row, and the due date and currency are left as they were.
        s.CARI_KOD = text.trimmed();
        break;
    case K_BORC: ok = tutar(s.BORC); break;
    case K_BORC_USD: ok = tutar(s.BORC_USD); break;
    case K_BORC_DVZ: ok = tutar(s.BORC_DVZ); break;
    case K_ALACAK: ok = tutar(s.ALACAK); break;
    case K_ALACAK_USD: ok = tutar(s.ALACAK_USD); break;
    case K_ALACAK_DVZ: ok = tutar(s.ALACAK_DVZ); break;
    case K_PARA_BAZ:
        ok = SatirParaBaziYaz(text, m_ctx.YerelPara, s.PARA_BAZ);
        if (!ok)
            satirGoster(row); // the cell shows the base the line keeps
        break;
    case K_DVZ_KOD:
        // Chosen only where balances are kept in foreign currency.
        ok = m_ctx.DovizliBky == 1 && SatirDovizYaz(m_db, text, m_ctx.YerelPara, s.DOVIZ_KODU);
        break;
    case K_TL_USDEGER:
    case K_TL_KURDEGER: {
        QVariant v;
        ok = tutar(v);
        if (ok)
            (kolon == K_TL_USDEGER ? s.TL_USDEGER : s.TL_KURDEGER) = v.toDouble();
        break;
    }
    case K_BELGE_NO: s.BELGE_NO = text; break;
    case K_ACIKLAMA: s.ACIKLAMA = text; break;
    case K_VADE_TRH: {
        const QString t = text.trimmed();
        // Text made only of spaces and dots, as an empty date mask leaves behind, clears the due
        // date.
        if (t.isEmpty() || t.count(QLatin1Char(' ')) + t.count(QLatin1Char('.')) == t.size()) {
            s.VADE_TRH = QDate();
            break;
        }
        const QDate d = TypedDate(t);
        if (!d.isValid()) {
            QApplication::beep();
            ok = false;
            break;
        }
        s.VADE_TRH = d;
        break;
    }
    // Columns with no case here, such as the account name or the line number, refuse every edit.
    default: ok = false; break;
    }
    // Each accepted edit marks the voucher changed, redraws the row and recomputes the head
    // totals.
    if (ok) {
        setDegisti();
        satirGoster(row);
        toplamlariGoster();
    }
    return ok;
}

void TFormCariHarek::hesapVadesi(CariHrkFisSatiri& s, bool yazildi)
{
    // A due date still empty, or before the voucher's date, follows the chosen account.
    const QDate tarih = EditTarih->date();
    if (s.VADE_TRH.isValid() && !(tarih > s.VADE_TRH))
        return;
    const bool vadeli = m_fis.TIP == QLatin1String("D") || m_fis.TIP == QLatin1String("I") ||
                        m_fis.TIP == QLatin1String("O");
    if (!yazildi && !vadeli) {
        s.VADE_TRH = tarih;
        return;
    }
    // For example, the voucher's day D and an account with VADEGUN 30 give a due date of D plus
    // 30. An account without the value adds 0 days.
    const int gun = SqlLookup(m_db, QStringLiteral("SELECT VADEGUN FROM CARI WHERE CARI_KOD=:K"), s.CARI_KOD).toInt();
    s.VADE_TRH = tarih.addDays(gun);
}

void TFormCariHarek::satirSil(int row)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    m_fis.satirlar.removeAt(row);
    setDegisti();
    // A voucher not saved yet numbers its lines again; a saved one keeps them.
    if (CariHrkFisOku(m_db, m_fis.CARI_NO) == std::nullopt)
        for (int i = 0; i < m_fis.satirlar.size(); ++i)
            m_fis.satirlar[i].SIRANO = i + 1;
    tumunuGoster();
}

void TFormCariHarek::satirHesapla(int row)
{
    // `row` must be a valid line index; the callers check it.
    CariHrkFisSatiri& s = m_fis.satirlar[row];
    if (s.CARI_KOD.isEmpty())
        return;
    // The voucher's day is taken from the editor first, because the line computation reads the
    // voucher.
    m_fis.TARIH = EditTarih->date();
    try {
        const int vade = SqlLookup(m_db, QStringLiteral("SELECT VADEGUN FROM CARI WHERE CARI_KOD=:K"), s.CARI_KOD).toInt();
        CariHrkSatirHesapla(m_ctx, m_db, m_fis, s, vade);
    } catch (const CariHrkFisHatasi& e) {
        ShowWarning(e.text());
    }
    m_sonCari = s.CARI_KOD;
    satirGoster(row);
    toplamlariGoster();
}

void TFormCariHarek::satirGoster(int row)
{
    const CariHrkFisSatiri& s = m_fis.satirlar.at(row);
    const Yukleme y(this);
    alanlariGoster(row, kolonlar(), s);
    hucreKoy(row, K_CARI_AD, hesapAdi(m_db, s.CARI_KOD), true);
    hucreKoy(row, K_PARA_BAZ, bazMetni(s.PARA_BAZ));
    hucreKoy(row, K_DVZ_KOD, s.DOVIZ_KODU, m_ctx.DovizliBky != 1);
    hucreKoy(row, K_TL_USDEGER, kurMetni(s.TL_USDEGER), false, true);
    hucreKoy(row, K_TL_KURDEGER, kurMetni(s.TL_KURDEGER), false, true);
    hucreKoy(row, K_VADE_TRH, TarihYazi(s.VADE_TRH));
    hucreKoy(row, K_SIRANO, QString::number(s.SIRANO), true, true);
}

void TFormCariHarek::tumunuGoster()
{
    // Sets the grid's row count to the number of lines, then redraws each line.
    satirSayisi(int(m_fis.satirlar.size()));
    for (int r = 0; r < m_fis.satirlar.size(); ++r)
        satirGoster(r);
    if (!m_duzenSakli) { // a stored layout keeps its widths
        // Without a stored layout, columns fit their texts and the description column takes the
        // remaining width.
        cxGrid->resizeColumnsToContents();
        cxGrid->horizontalHeader()->setSectionResizeMode(K_ACIKLAMA, QHeaderView::Stretch);
    }
    toplamlariGoster();
    bakiyeGoster();
}

void TFormCariHarek::toplamlariGoster()
{
    // Recomputes the head totals from the lines before showing them.
    m_fis.toplamlariHesapla();
    LblToplamBorc->setText(TutarYazi(m_fis.BORC));
    LblToplamBorcUsd->setText(TutarYazi(m_fis.BORC_USD));
    LblToplamAlacak->setText(TutarYazi(m_fis.ALACAK));
    LblToplamAlacakUsd->setText(TutarYazi(m_fis.ALACAK_USD));
}

void TFormCariHarek::bakiyeGoster()
{
    const int r = cxGrid->currentRow();
    // No current row, or a line without an account, shows empty totals instead of querying.
    const QString kod = r >= 0 && r < m_fis.satirlar.size() ? m_fis.satirlar.at(r).CARI_KOD : QString();
    const CariToplamlari t = kod.isEmpty() ? CariToplamlari{} : CariToplamlariOku(m_db, kod);
    LblKalanBaslik->setText(t.kalanBasligi());
    LblKalan->setText(TutarYazi(t.kalan()));
    LblCariBorc->setText(TutarYazi(t.BORCT));
    LblCariAlacak->setText(TutarYazi(t.ALAT));
}

bool TFormCariHarek::kaydet()
{
    // The head fields are copied from the widgets before saving, because the save writes `m_fis`.
    m_fis.TARIH = EditTarih->date();
    m_fis.BELGE_NO = EditBelgeNo->text();
    try {
        // A counter or row another workstation holds: asked after the rollback, then saved again.
        RetryAfterAsking(m_db, [&] { A_KODU = CariHrkFisKaydet(m_ctx, m_db, m_fis); });
    } catch (const CariHrkFisHatasi& e) {
        // Errors are shown by their text. A text starting with "Uyarı:" gets an error box. The
        // "cash box must be chosen" text gets a warning with Cancel. Other texts get a plain
        // warning, and an empty text shows nothing.
        if (e.text().startsWith(QStringLiteral("Uyarı:")))
            Messages().show(MsgIcon::Error, e.text(), MsgOk, MsgOk, windowTitle());
        else if (e.text() == KasaSecilmeliText())
            Messages().show(MsgIcon::Warning, e.text(), MsgCancel, MsgCancel, windowTitle());
        else if (!e.text().isEmpty())
            ShowWarning(e.text());
        cxGrid->setFocus();
        return false;
    }
    // The number is shown again from `m_fis` after the save.
    LblCariNo->setText(QString::number(qint64(m_fis.CARI_NO)));
    tumunuGoster();
    setDegisti(false);
    return true;
}

void TFormCariHarek::BtnSaklaClick()
{
    if (!kaydet())
        return;
    // Posting to accounting runs only after a successful save. A clerk who stays in the form finds
    // Sakla disabled.
    CariHrkMuhasebeyeAktar(m_ctx, m_db, m_fis);
    if (AskYesNo(QStringLiteral("Kayıt saklandı. Şimdi çıkmak istiyor musunuz?")))
        accept();
    else
        BtnSakla->setEnabled(false);
}

void TFormCariHarek::done(int r)
{
    // The base class closes the dialog first. The layout is saved only when the clerk moved or
    // dragged a column and grid layouts are kept.
    BelgeFormu::done(r);
    if (!m_kolonSakla || !IzgaraAyarSakla())
        return;
    // The flag is cleared before saving, so a second call does not save the layout again.
    m_kolonSakla = false;
    // A layout that cannot be stored is no reason to keep the window open.
    try {
        SaveGridLayout(QLatin1String(kDuzenAdi), cxGrid);
    } catch (...) {
    }
}

void TFormCariHarek::BtnVazgecClick()
{
    // Nothing typed since the voucher was opened or saved: nothing to discard.
    if (!degisti()) {
        reject();
        return;
    }
    if (AskYesNoCancel(QStringLiteral("Değişikliği iptal etmek istiyor musunuz?")) == MsgYes) {
        setDegisti(false);
        reject();
    }
}

bool TFormCariHarek::eventFilter(QObject* o, QEvent* e)
{
    // A grid that cannot be edited, as after satirlariKilitle may be the case, gets none of the
    // picker shortcuts below.
    if (cxGrid->editTriggers() == QAbstractItemView::NoEditTriggers)
        return BelgeFormu::eventFilter(o, e);
    if (o == cxGrid->viewport() && e->type() == QEvent::MouseButtonDblClick)
        return bosaCiftTiklandi(static_cast<QMouseEvent*>(e)->position().toPoint()) || BelgeFormu::eventFilter(o, e);
    if (o != cxGrid || e->type() != QEvent::KeyPress)
        return BelgeFormu::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // A grid without lines stands on its account column.
    const int col = m_fis.satirlar.isEmpty() ? int(K_CARI_KOD) : cxGrid->currentColumn(), row = cxGrid->currentRow();
    // Only a printable key, with no modifier other than Shift, on the account, payment plan or
    // cash box column opens a picker. Any other key goes to the grid as usual.
    if ((col != K_CARI_KOD && col != K_ODE_KOD && col != K_KASAKOD) || k->text().isEmpty() ||
        !k->text().at(0).isPrint() || (k->modifiers() & ~Qt::ShiftModifier))
        return BelgeFormu::eventFilter(o, e);
    // The key goes into the picker's search, where the clerk goes on typing;
    // the cash box's cell, read-only, opens its picker on any key too.
    Guard([&] {
        if (col == K_ODE_KOD || col == K_KASAKOD)
            hucreSecicisi(row, col, k->text());
        else
            hesapSec(row, true, k->text());
    });
    // Returning true keeps the key out of the cell, since it was handed to the picker's search.
    return true;
}

bool TFormCariHarek::bosaCiftTiklandi(const QPoint& nokta)
{
    const int col = cxGrid->columnAt(nokta.x());
    // Only a point with no cell under it, in the account code or name column, counts.
    if (cxGrid->indexAt(nokta).isValid() || (col != K_CARI_KOD && col != K_CARI_AD))
        return false;
    // Row -1 makes hesapSec add a new line for the account picked.
    Guard([&] { hesapSec(-1, false); });
    return true;
}

void TFormCariHarek::hesapSec(int row, bool yazildi, const QString& aranan)
{
    // A cancelled pick returns an empty code and leaves the line unchanged.
    const QString kod = CariSec(m_ctx, 1, this, aranan);
    if (kod.isEmpty())
        return;
    // A row out of range gets a new line that already carries the picked code, and the cursor
    // moves to it.
    if (row < 0 || row >= m_fis.satirlar.size()) {
        row = satirEkle(kod);
        cxGrid->setCurrentCell(row, K_CARI_KOD);
    }
    CariHrkFisSatiri& s = m_fis.satirlar[row];
    s.CARI_KOD = kod;
    // Only a pick that did not start from a typed key refreshes the currency from the account's
    // card and extends the description. A typed key keeps both as they were.
    if (!yazildi) {
        const QString dvz = SqlLookup(m_db, QStringLiteral("SELECT DOVIZ FROM CARI WHERE CARI_KOD=:K"), kod).toString();
        s.DOVIZ_KODU = dvz.isEmpty() ? m_ctx.YerelPara : dvz;
        const QString baslik = CariHrkTurBasligi(CariHrkEkrani::FisBasligi,
                                                 m_fis.TIP.isEmpty() ? QChar() : m_fis.TIP.at(0), {},
                                                 KILITLETIP == QLatin1String("B"));
        // For example, an empty description, code "120" and name "X" give "120-X Carinin <caption>
        // İşlemi."; the trim removes the leading space.
        s.ACIKLAMA = (s.ACIKLAMA + QLatin1Char(' ') + kod + QLatin1Char('-') + hesapAdi(m_db, kod) +
                      QStringLiteral(" Carinin ") + baslik + QStringLiteral(" İşlemi."))
                         .trimmed();
        // The account's note, offered as the invoices offer it.
        CariMesajKontrol(m_ctx, m_db, kod, hesapAdi(m_db, kod));
    }
    // Runs on every pick. A valid due date that is not before the voucher's day is kept.
    hesapVadesi(s, yazildi);
    setDegisti();
    satirGoster(row);
    bakiyeGoster();
}

void TFormCariHarek::cxGridCellDoubleClicked(int row, int col)
{
    // A double click on any cell opens that column's picker. Columns with no picker do nothing.
    hucreSecicisi(row, col, {});
}

void TFormCariHarek::hucreSecicisi(int row, int col, const QString& aranan)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    // The account code and name columns reopen the account picker for this line.
    if (col == K_CARI_KOD || col == K_CARI_AD) {
        hesapSec(row, false);
        return;
    }
    CariHrkFisSatiri& s = m_fis.satirlar[row];
    if (col == K_TL_KURDEGER || col == K_TL_USDEGER) {
        // The rates window on the line's currency, or on the dollar; a closed
        // window changes nothing.
        const bool usd = col == K_TL_USDEGER;
        const auto kur = SatirKuruSec(m_ctx, s.DOVIZ_KODU, usd);
        if (!kur)
            return;
        (usd ? s.TL_USDEGER : s.TL_KURDEGER) = *kur;
    } else if (col == K_KASAKOD) {
        // The cash box picker gets no search text, so a typed key only opens it.
        const QString kasa = KasaSec(m_ctx, 1, this);
        if (kasa.isEmpty())
            return;
        s.KASAKOD = kasa;
    } else if (col == K_ODE_KOD) {
        const TOdeParam p = OdePlanSec(m_ctx, 1, this, aranan);
        if (p.Kodu.isEmpty())
            return;
        s.ODE_KOD = p.Kodu;
    } else {
        // Other columns change nothing and do not mark the voucher changed.
        return;
    }
    setDegisti();
    satirGoster(row);
    bakiyeGoster();
}

void TFormCariHarek::EditKodAraEnter()
{
    // Only an exact match of the trimmed text counts, and the first matching line wins. With no
    // match, nothing moves.
    for (int r = 0; r < m_fis.satirlar.size(); ++r)
        if (m_fis.satirlar.at(r).CARI_KOD == EditKodAra->text().trimmed()) {
            cxGrid->setCurrentCell(r, K_CARI_KOD);
            return;
        }
}

void TFormCariHarek::BtnMakbuzYazClick() { makbuzYaz(false); }

void TFormCariHarek::BtnDizaynliYazClick() { makbuzYaz(true); }

// The receipt of the current line: built in, or from the stored "MAKBUZ" template.
void TFormCariHarek::makbuzYaz(bool dizaynli)
{
    // The built-in receipt is only for cash vouchers. Neither receipt prints for a voucher without
    // lines.
    if ((!dizaynli && m_fis.TIP != QLatin1String("N")) || m_fis.satirlar.isEmpty())
        return;
    // The built-in receipt refuses while there are unsaved changes.
    if (!dizaynli && degisti()) {
        ShowWarning(MakbuzOnceSaklaText());
        return;
    }
    // The designed receipt prints the voucher as it stands: the cell being
    // typed is taken and the current line posted first.
    if (dizaynli && !YazilanHucreyiAl(cxGrid))
        return;
    const int r = qBound(0, cxGrid->currentRow(), int(m_fis.satirlar.size()) - 1);
    if (dizaynli)
        satirHesapla(r);
    report::Report makbuz = dizaynli ? DizaynliMakbuz(m_ctx, m_db, m_fis, r) : CariMakbuzRaporu(m_ctx, m_db, m_fis, r);
    // Both receipts go to the preview.
    report::RaporCikti(m_db, makbuz, QStringLiteral("CariHark"), report::OutputPreview);
}

void TFormCariHarek::BtnExceldenAlClick()
{
    const QString dosya = Messages().askOpenFile(QStringLiteral("Excelden Al"),
                                                 QStringLiteral("Excel Belgesi (*.xlsx *.xls)"));
    if (dosya.isEmpty())
        return;
    SheetTable sayfa;
    try {
        // A file that cannot be read is reported, and nothing is added.
        sayfa = ReadSpreadsheet(dosya);
    } catch (const SpreadsheetError& e) {
        ShowWarning(e.text());
        return;
    }
    // The clerk must confirm, and the sheet must pass CariHrkExcelKullanilabilir, before any line
    // is added.
    if (!AskYesNo(CariHrkExcelSorusu()) || !CariHrkExcelKullanilabilir(sayfa))
        return;
    exceldenAl(sayfa);
}

void TFormCariHarek::exceldenAl(const SheetTable& sayfa)
{
    const CariHrkExcelSonucu sonuc = CariHrkExceldenSatirlar(m_ctx, m_db, sayfa);
    // Repaints are paused while the lines are added, then everything is drawn once.
    cxGrid->setUpdatesEnabled(false);
    for (const CariHrkFisSatiri& yeni : sonuc.satirlar) {
        // Each imported line is added through satirEkle, then overwritten by the imported values.
        // The new SIRANO and the default cash box are kept, and the line is computed.
        const int r = satirEkle(yeni.CARI_KOD);
        CariHrkFisSatiri& s = m_fis.satirlar[r];
        const int sira = s.SIRANO;
        const QString kasa = s.KASAKOD;
        s = yeni;
        s.SIRANO = sira;
        s.KASAKOD = kasa;
        satirHesapla(r);
    }
    cxGrid->setUpdatesEnabled(true);
    tumunuGoster();
    // Rows the import rejected are listed after the accepted ones are shown.
    if (!sonuc.reddedilen.isEmpty())
        ShowTextPanel(AktarilamayanText() + QLatin1Char('\n') + sonuc.reddedilen.join(QLatin1Char('\n')));
}

bool CariHrkAcilabilir(SessionContext& ctx, const CariHrkFisi& fis, bool yeni)
{
    const QString& hak = ctx.AktifKullanici.diger09;
    // A new voucher needs only the add right. A stored one needs the change right and a day
    // outside the locked period.
    if (yeni)
        return RightAdds(hak);
    if (!RightChanges(hak))
        return false;
    return !IsDateLocked(ctx, true, fis.TARIH);
}

double CariHrkGir(SessionContext& ctx, const QString& tip, const QString& kilitTipi, const QString& cariKod,
                  const QString& cariAd, double cariNo, QWidget* parent)
{
    const Db& db = ctx.Database1;
    CariHrkFisi fis;
    bool yeni = true;
    // A positive number opens the stored voucher, and returns 0 if it no longer exists. Any other
    // number starts a new voucher of the given kind, dated the server's today.
    if (cariNo > 0) {
        const auto f = CariHrkFisOku(db, cariNo);
        if (!f)
            return 0;
        fis = *f;
        yeni = false;
    } else {
        fis.TIP = tip;
        fis.TARIH = ServerToday(db);
    }
    if (!CariHrkAcilabilir(ctx, fis, yeni))
        return 0;
    if (yeni)
        fis.CARI_NO = double(TakeCounterNumber(db, QStringLiteral("NEWCARI")));
    TFormCariHarek f(ctx, fis, kilitTipi, cariKod, cariAd, parent);
    // Returns A_KODU, as set by the save, when the dialog is accepted; otherwise 0, as for a
    // refused right or a missing voucher.
    return f.exec() == QDialog::Accepted ? f.A_KODU : 0;
}

double CariHrkFaturaOdeme(SessionContext& ctx, const QString& refTip, const QString& tip,
                          const QString& kilitTipi, double tutar, const QString& cariAd, const QString& kasaKod,
                          const QString& cariKod, const QString& belgeNo, double refNo, QWidget* parent)
{
    const Db& db = ctx.Database1;
    CariHrkFisi fis = FaturaOdemeFisiHazirla(ctx, db, refTip, tip, kilitTipi, tutar, kasaKod, cariKod, belgeNo, refNo);
    // A prepared voucher with no positive number counts as new, and is checked against the add
    // right instead of the change right.
    const bool yeni = fis.CARI_NO <= 0;
    if (!CariHrkAcilabilir(ctx, fis, yeni))
        return 0;
    if (yeni)
        fis.CARI_NO = double(TakeCounterNumber(db, QStringLiteral("NEWCARI")));
    TFormCariHarek f(ctx, fis, kilitTipi, cariKod, cariAd, parent);
    return f.exec() == QDialog::Accepted ? f.A_KODU : 0;
}

} // namespace tornaly::accounts
