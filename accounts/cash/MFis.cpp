/*
 * Mahsup slip entry: a header holding the kind, date, number, selected account and totals, above a
 * grid with one line per counterpart whose cells are described by kMahsupKolonlari. A cell edit
 * reaches hucreYaz, either through hucreDuzenlendi or through the grid's key filter. hucreYaz
 * first tries the column table and then the kind-specific rules, after which satirHesapla converts
 * the line at the slip's date, satirGoster redraws the line and toplamlariGoster recomputes the
 * totals. Each picker ends in kodSecildi, which fills the line. Saving commits the slip and then
 * posts it to accounting. MahsupFisiGir checks the user's rights, then loads or creates the slip
 * and runs the form modally.
 */
#include "accounts/cash/MFis.h"
#include "controls/KolonUzunlugu.h"
#include "company/Kilit.h"

#include "accounts/bank/BrBanka.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariArama.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/cash/MahsupMakbuz.h"
#include "accounts/receipts/MakbuzSablon.h"
#include "controls/FormKomutlari.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "accounts/receipts/MakbuzTemplate.h"
#include "accounts/receipts/PesinCari.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "accounts/ui/HucreSecimi.h"
#include "accounts/ui/KurSecimi.h"
#include "guard/FormGuard.h"
#include "services/CentralServices.h"
#include "services/IscilikSecici.h"
#include "services/MuhasebeHesapSec.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokBr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tornaly::accounts {

namespace {

using FM = TFormMFis;

// The slip's lines, one row per column: the fields typed in a cell and their
// rules. The line number, kind, code, base, currency and voucher number are
// the form's own.
const SatirKolonu<MahsupSatiri> kMahsupKolonlari[] = {
    {FM::K_SIRA_NO, "SıraNo"},
    {FM::K_TIP, "Tip"},
    {FM::K_KOD, "Kod"},
    {FM::K_ACIKLAMA1, "Açıklama 1", &MahsupSatiri::ACIKLAMA1, {.uzunluk = 50}},
    {FM::K_ACIKLAMA2, "Belge No / Açıklama 2", &MahsupSatiri::ACIKLAMA2, {.uzunluk = 50}},
    {FM::K_MIKTAR, "Miktar", &MahsupSatiri::MIKTAR, {.bicim = ",0.00"}},
    {FM::K_KDV, "Kdv", &MahsupSatiri::KDV, {.bicim = ",0.00"}},
    {FM::K_KDV_TUT, "KDV Tut", &MahsupSatiri::KDV_TUT},
    {FM::K_BORC, "Borç(KDV Dahil)", &MahsupSatiri::BORC, {.yan = Yan::Borc}},
    {FM::K_ALACAK, "Alacak(KDV Dahil)", &MahsupSatiri::ALACAK, {.yan = Yan::Alacak}},
    {FM::K_BORC_USD, "Borç Usd", &MahsupSatiri::BORC_USD, {.yan = Yan::Borc}},
    {FM::K_ALACAK_USD, "Alac.Usd", &MahsupSatiri::ALACAK_USD, {.yan = Yan::Alacak}},
    {FM::K_BORC_DVZ, "Borç Dvz.", &MahsupSatiri::BORC_DVZ, {.yan = Yan::Borc}},
    {FM::K_ALACAK_DVZ, "Alac.Dvz", &MahsupSatiri::ALACAK_DVZ, {.yan = Yan::Alacak}},
    {FM::K_PARA_BAZ, "Para Baz"},
    {FM::K_DOVIZ_CINS, "Döviz Kod"},
    {FM::K_KUR_BAZ, "Kur Doviz", &MahsupSatiri::KUR_BAZ, {.bicim = ",0.######"}},
    {FM::K_KUR_DVZ, "Kur Usd", &MahsupSatiri::KUR_DVZ, {.bicim = ",0.######"}},
    {FM::K_ISIN_TUTARI, "İşin Tutarı", &MahsupSatiri::ISIN_TUTARI},
    {FM::K_VERGI_TUTARI, "Vergi", &MahsupSatiri::VERGI_TUTARI},
    {FM::K_MUH_KARSI, "Hesabın Muh.Kodu", &MahsupSatiri::MUH_KARSI, {.uzunluk = 30, .kural = MetinKurali::Kirp}},
    {FM::K_FIS_NO, "Muh Fiş."},
};

const SatirKolonlari<MahsupSatiri>& mahsupKolonlari()
{
    // The column table is built once, on the first call, from the array above; every later call
    // gets the same instance.
    static const SatirKolonlari<MahsupSatiri> k(kMahsupKolonlari);
    return k;
}

// Only a service's or an expense line's code is typed as it stands; the
// other kinds come from their pickers.
bool koduYazilir(const MahsupSatiri& s)
{
    return s.TIP == QLatin1String("M") || s.TIP == QLatin1String("G");
}

// A current account, a cash box or a walk-in customer may be typed as well
// as picked: the code is looked up.
bool koduAranir(const MahsupSatiri& s)
{
    return s.TIP == QLatin1String("C") || s.TIP == QLatin1String("K") || s.TIP == QLatin1String("P");
}

// The line kinds a slip offers, with their pick-list texts: the walk-in
// customer only on a cash purchase.
QList<QPair<QString, QString>> satirTipleri(const QString& fisTipi)
{
    // Each pair is the text shown in the list and the kind letter stored on the line.
    QList<QPair<QString, QString>> l{{QStringLiteral("K Kasa"), QStringLiteral("K")},
                                     {QStringLiteral("C Cari"), QStringLiteral("C")},
                                     {QStringLiteral("S Stok"), QStringLiteral("S")},
                                     {QStringLiteral("M Hizmet/Masraf"), QStringLiteral("M")},
                                     {QStringLiteral("G Gider Pusulası"), QStringLiteral("G")},
                                     {QStringLiteral("B Banka"), QStringLiteral("B")}};
    // An "A" slip therefore offers seven kinds, while any other slip offers six.
    if (fisTipi == QLatin1String("A"))
        l.append({QStringLiteral("P:Peşin Cari"), QStringLiteral("P")});
    return l;
}

// The kinds a key typed on the kind cell sets; the others come from the list.
bool tusIleTip(const QString& harf, const QString& fisTipi)
{
    // B and G are not in this list, so bank and expense-note lines can only be chosen from the
    // pick list; P is accepted only on an "A" slip.
    static const QStringList harfler{QStringLiteral("C"), QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("S")};
    return harfler.contains(harf) || (harf == QLatin1String("P") && fisTipi == QLatin1String("A"));
}

} // namespace

TFormMFis::TFormMFis(SessionContext& ctx, const MahsupFisi& fis, const QString& cariKod, const QString& cariAd,
                     QWidget* parent)
    : BelgeFormu("FormMFis", QStringLiteral("Mahsup Fişi Girişi"), parent), m_ctx(ctx), m_db(ctx.Database1), m_fis(fis)
{
    // Closing the window with unsaved lines is refused: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, QStringLiteral("Değişikliği saklayın yada iptal ediniz!"));
    // True when no stored slip has this number; satirSil uses it to decide whether to renumber the
    // lines.
    m_yeni = !MahsupFisOku(m_db, m_fis.HRK_NO).has_value();
    kurBaslik(cariKod, cariAd);
    kurSatirlar();
    kurDugmeler();
    tumunuGoster();
    resize(1200, 560);
}

void TFormMFis::kurBaslik(const QString& cariKod, const QString& cariAd)
{
    LblTipi = baslikEtiketi("LblTipi", MahsupFisTipMetni(m_fis.TIP, true));
    // When the slip has no date, the server's date is used, and the editor's value is written back
    // so the slip and the editor agree before the change handler is connected.
    EditTarih = baslikTarihi(QStringLiteral("Tarih"), m_fis.TARIH.isValid() ? m_fis.TARIH : ServerToday(m_db));
    m_fis.TARIH = EditTarih->date();
    LblHrkNo = baslikEtiketi("LblHrkNo", QStringLiteral("Makbuz No  : ") + DisplayText(m_fis.HRK_NO, true));
    LblSecilenCari = baslikEtiketi("LblSecilenCari",
                                   cariKod.isEmpty() ? QString()
                                                     : QStringLiteral("Seçilen Cari : ") + cariKod + QStringLiteral(" ") + cariAd);
    LblToplam = toplamEtiketi("LblToplam");
    // The day's rates the lines take are those of the slip's date.
    connect(EditTarih, &QDateEdit::dateChanged, this, Guarded([this](const QDate& d) {
                m_fis.TARIH = d;
                for (int r = 0; r < m_fis.satirlar.size(); ++r) {
                    satirHesapla(r);
                    satirGoster(r);
                }
                toplamlariGoster();
            }));
}

void TFormMFis::kurSatirlar()
{
    GridSatir = satirGridiKur("GridSatir", mahsupKolonlari().basliklar());
    // The kind from its pick list, the currency from the currency list.
    GridSatir->setItemDelegateForColumn(K_TIP, new HucreSecimi(
                                                   [tip = m_fis.TIP] {
                                                       QList<QPair<QString, QString>> l;
                                                       for (const auto& [metin, harf] : satirTipleri(tip))
                                                           l.append({metin, MahsupSatirTipMetni(harf)});
                                                       return l;
                                                   },
                                                   GridSatir));
    DovizHucresi(GridSatir, K_DOVIZ_CINS, m_db, m_ctx.YerelPara);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, QStringLiteral("FISGA"),
                 {{K_KOD, "KOD"}, {K_ACIKLAMA1, "ACIKLAMA1"}, {K_ACIKLAMA2, "ACIKLAMA2"},
                  {K_PARA_BAZ, "PARA_BAZ", true, false, {QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("D")}},
                  {K_MUH_KARSI, "MUH_KARSI"}, {K_FIS_NO, "FIS_NO"}});
    // The keys of the kind and code cells (satirTusu).
    GridSatir->installEventFilter(this);
    // Double-clicking the code or the description opens the picker for the line's kind, the
    // accounting-code column opens the account picker, and either rate column opens the rate
    // picker, with K_KUR_DVZ selecting the USD rate.
    connect(GridSatir, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
                if (c == K_KOD || c == K_ACIKLAMA1)
                    BtnKodSecClick();
                else if (c == K_MUH_KARSI)
                    muhKoduSec(r);
                else if (c == K_KUR_BAZ || c == K_KUR_DVZ)
                    kurSec(r, c == K_KUR_DVZ);
            }));
}

void TFormMFis::muhKoduSec(int row)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    // A cancelled pick changes nothing.
    const QString kod = MuhasebeHesapSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    setDegisti();
    // Truncated to 30 characters, the same length the MUH_KARSI column allows when typed.
    m_fis.satirlar[row].MUH_KARSI = kod.left(30);
    satirGoster(row);
}

void TFormMFis::kurSec(int row, bool usd)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    MahsupSatiri& s = m_fis.satirlar[row];
    const auto kur = SatirKuruSec(m_ctx, s.DOVIZ_CINS, usd);
    // An empty result means the pick was cancelled, and the line is left unchanged.
    if (!kur)
        return;
    setDegisti();
    (usd ? s.KUR_DVZ : s.KUR_BAZ) = *kur;
    satirHesapla(row);
    satirGoster(row);
    toplamlariGoster();
}

bool TFormMFis::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    return hucreYaz(row, Kolon(kolon), text);
}

void TFormMFis::kurDugmeler()
{
    QHBoxLayout* l = komutSatiri();
    CbSatirTipi = new QComboBox(this);
    CbSatirTipi->setObjectName(QStringLiteral("CbSatirTipi"));
    for (const auto& [metin, harf] : satirTipleri(m_fis.TIP))
        CbSatirTipi->addItem(metin, harf);
    l->addWidget(CbSatirTipi);
    const FormKomutu<FM> komutlar[] = {
        {&FM::BtnSatirEkle, "BtnSatirEkle", "Satır Ekle", {}, {}, [](FM* f) {
             f->satirEkle(f->CbSatirTipi->currentData().toString());
             f->BtnKodSecClick();
         }},
        {&FM::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, [](FM* f) {
             const int r = f->GridSatir->currentRow();
             // Deletes only when a row is current and the user answers yes.
             if (r >= 0 && AskYesNo(QStringLiteral("Silinsin mi?.")))
                 f->satirSil(r);
         }},
        {&FM::BtnKodSec, "BtnKodSec", "Kod Seç", {}, {}, &FM::BtnKodSecClick},
        {&FM::BtnKdvEkle, "BtnKdvEkle", "KDV Ekle", Qt::CTRL | Qt::Key_D, {}, &FM::BtnKdvEkleClick},
        {&FM::BtnSablon, "BtnSablon", "Şablon Ekle", {}, {}, &FM::BtnSablonClick},
        {&FM::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &FM::BtnSaklaClick},
        {&FM::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, &FM::BtnVazgecClick},
        {&FM::BtnMakbuz, "BtnMakbuz", "Makbuz Yaz", {}, {}, &FM::BtnMakbuzClick},
        {&FM::BtnSayfaAyari, "BtnSayfaAyari", "Sayfa Ayarı", {}, {}, &FM::BtnSayfaAyariClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, l);
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    tusBagla(BelgeKomutu::Yazdir, BtnMakbuz);
    tusBagla(BelgeKomutu::SatirEkle, BtnSatirEkle);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    // The slip's own key: Delete on the lines deletes the current one as well.
    satirTusuBagla(BelgeKomutu::SatirSil, QKeySequence(Qt::Key_Delete));
    // A stored slip dated in the locked period, or posted by a user who may not post it again, keeps its lines.
    if (BelgeKilitli(m_ctx, m_fis.KAYIT_SURUM != YeniKayitSurumu, m_fis.TARIH,
                     m_fis.FIS_NO.toDouble() > 0 && m_ctx.AktifKullanici.diger10 != QLatin1String("Y")))
        satirlariKilitle({BtnSatirEkle, BtnSatirSil, BtnKodSec, BtnKdvEkle, BtnSablon});
}

void TFormMFis::BtnMakbuzClick()
{
    // The receipt is built from the slip as it is currently shown on the form, dated with the
    // server's date.
    report::Report r = MahsupMakbuzRaporu(m_db, m_fis, ServerToday(m_db));
    report::RaporCikti(m_db, r, MahsupMakbuzAnahtari(), report::OutputPreview);
}

void TFormMFis::BtnSayfaAyariClick()
{
    const report::Report r = MahsupMakbuzRaporu(m_db, m_fis, ServerToday(m_db));
    const QMarginsF m = r.page.marginsMm;
    report::ShowPageSetup(m_db, MahsupMakbuzAnahtari(), r.name, windowTitle(), m, QStringLiteral("Y"),
                          QStringLiteral("Kasa Fişleri Makbuz Sayfa Düzeni"));
}

int TFormMFis::satirEkle(const QString& tip)
{
    setDegisti();
    MahsupSatiri s;
    // The new number is one past the highest existing number, not the line count. For example,
    // lines numbered 1, 2 and 5 give the new line number 6, so a number is never reused after a
    // deletion.
    int son = 0;
    for (const auto& x : m_fis.satirlar)
        son = qMax(son, x.SIRA_NO);
    s.SIRA_NO = son + 1;
    s.TIP = tip;
    s.DOVIZ_CINS = m_ctx.YerelPara;
    // A stock line starts with a quantity of 1.
    if (tip == QLatin1String("S"))
        s.MIKTAR = 1;
    m_fis.satirlar << s;
    const int r = int(m_fis.satirlar.size()) - 1;
    satirAc(r);
    satirGoster(r);
    GridSatir->setCurrentCell(r, K_KOD);
    return r;
}

bool TFormMFis::hucreYaz(int row, Kolon kolon, const QString& text)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return false;
    MahsupSatiri& s = m_fis.satirlar[row];
    setDegisti();
    bool kabul = true;
    // Yazildi and Reddedildi come from the column table; Yabanci means the table does not handle
    // that column, so the kind-specific rules below decide.
    switch (mahsupKolonlari().yaz(s, kolon, text)) {
    case HucreSonucu::Yazildi: break;
    case HucreSonucu::Reddedildi: kabul = false; break;
    case HucreSonucu::Yabanci:
        if (kolon == K_KOD && koduYazilir(s)) {
            // A service or expense code is stored as typed, trimmed and cut to 20 characters, with
            // no lookup.
            s.KOD = text.trimmed().left(20);
        } else if (kolon == K_KOD && koduAranir(s)) {
            // Returns straight away: koduYazildi redraws the line and the totals itself, and this
            // path skips satirHesapla here.
            return koduYazildi(row, text.trimmed());
        } else if (kolon == K_PARA_BAZ) {
            kabul = SatirParaBaziYaz(text, m_ctx.YerelPara, s.PARA_BAZ);
        } else if (kolon == K_TIP) {
            kabul = tipYazildi(s, text);
        } else if (kolon == K_DOVIZ_CINS) {
            // Chosen only while balances are not kept in foreign currency.
            kabul = m_ctx.DovizliBky != 1 && SatirDovizYaz(m_db, text, m_ctx.YerelPara, s.DOVIZ_CINS);
        } else {
            kabul = false;
        }
        break;
    }
    if (kabul)
        satirHesapla(row);
    // A rejected value is redrawn too, so the cell shows the line's stored value again instead of
    // the rejected text.
    satirGoster(row);
    toplamlariGoster();
    // The warning follows an accepted cash line that breaks the slip's cash rule; the edit itself
    // is kept.
    if (kabul && s.TIP == QLatin1String("K") && m_fis.kasaKuraliBozuk())
        ShowWarning(KasaKuraliText());
    return kabul;
}

bool TFormMFis::tipYazildi(MahsupSatiri& s, const QString& text) const
{
    // Only the first letter counts, in upper case; for example " c" becomes "C". It must be one of
    // the kinds this slip offers, so "P" is refused unless the slip is of kind "A".
    const QString tip = text.trimmed().left(1).toUpper();
    bool sunulur = false;
    for (const auto& t : satirTipleri(m_fis.TIP))
        sunulur = sunulur || t.second == tip;
    if (!sunulur)
        return false;
    // Writing the line's current kind again keeps its code and description.
    if (tip == s.TIP)
        return true;
    // Another kind names another counterpart: what the code brought goes.
    s.TIP = tip;
    s.KOD.clear();
    s.ACIKLAMA1.clear();
    s.STOK_NO = 0;
    s.BANKA_KOD.clear();
    return true;
}

bool TFormMFis::eventFilter(QObject* o, QEvent* e)
{
    // Handles only key presses on the grid while the grid can be edited; every other event goes to
    // the base form.
    if (o != GridSatir || e->type() != QEvent::KeyPress || GridSatir->editTriggers() == QAbstractItemView::NoEditTriggers)
        return BelgeFormu::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const int r = GridSatir->currentRow();
    // A key a cell's editor passed on (Backspace in an empty code) is the editor's.
    const bool yaziliyor = GridSatir->indexWidget(GridSatir->currentIndex()) != nullptr;
    // Keys with modifiers other than Shift or the keypad are passed on, so shortcuts such as
    // Ctrl+D still reach the form's commands.
    if (yaziliyor || r < 0 || r >= m_fis.satirlar.size() || (k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return BelgeFormu::eventFilter(o, e);
    bool alindi = false;
    // Errors raised while the key is handled are caught by Guard, and a key not taken goes on to
    // the base filter.
    Guard([&] { alindi = satirTusu(r, GridSatir->currentColumn(), *k); });
    return alindi || BelgeFormu::eventFilter(o, e);
}

bool TFormMFis::satirTusu(int row, int kolon, const QKeyEvent& k)
{
    const MahsupSatiri& s = m_fis.satirlar.at(row);
    if (kolon == K_TIP && !k.text().isEmpty() && k.text().at(0).isPrint()) {
        // While the line has no code its kind's letter sets the kind; every
        // other key, and any key once the code is there, is ignored.
        const QString harf = k.text().toUpper();
        // For example, "k" on a line with no code sets the kind to K. The key is consumed even
        // when it changes nothing, so it never starts a cell edit.
        if (s.KOD.isEmpty() && tusIleTip(harf, m_fis.TIP))
            hucreYaz(row, K_TIP, harf);
        return true;
    }
    // Enter or Backspace on the code opens the picker of the line's kind; a
    // walk-in customer's number is typed.
    const bool acar = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter || k.key() == Qt::Key_Backspace;
    // A walk-in customer's code is excluded, so Enter or Backspace there stays with typing.
    if (kolon == K_KOD && acar && s.TIP != QLatin1String("P")) {
        BtnKodSecClick();
        return true;
    }
    return false;
}

bool TFormMFis::koduYazildi(int row, const QString& yazilan)
{
    MahsupSatiri& s = m_fis.satirlar[row];
    // The first callback clears what a picker brought; the second looks the code up and returns an
    // error text, or an empty string when the code was found.
    const bool degisti = kodYazildi(
        yazilan, s.KOD,
        [&] {
            // What the picker brought goes with the code.
            s.KOD.clear();
            s.ACIKLAMA1.clear();
            // A cash line keeps its accounting code when its code is cleared.
            if (s.TIP != QLatin1String("K"))
                s.MUH_KARSI.clear();
        },
        [&](const QString& kod) { return koduBul(row, kod); });
    satirGoster(row);
    toplamlariGoster();
    return degisti;
}

QString TFormMFis::koduBul(int row, const QString& kod)
{
    MahsupSatiri& s = m_fis.satirlar[row];
    if (s.TIP == QLatin1String("K")) {
        const auto k = KasaOku(m_db, kod);
        if (!k)
            return QStringLiteral("Kasa Kodu Bulunamadı: ") + kod;
        kodSecildi(row, k->KASAKOD, k->ADI);
        return {};
    }
    if (s.TIP == QLatin1String("P")) {
        // A walk-in customer of an earlier slip comes back with its name and
        // ledger code; a new one is only its number, its name typed beside it.
        const TypeCari c = PesinCariOku(m_db, kod);
        // An unknown number becomes a new walk-in customer: its code is kept and the description
        // is emptied so the name can be typed there.
        if (c.bos()) {
            s.KOD = kod.left(20);
            s.ACIKLAMA1.clear();
            return {};
        }
        kodSecildi(row, c.CariKod, c.CariAd, c.CariMuh);
        CariMesajKontrol(m_ctx, m_db, c.CariKod, c.CariAd);
        return {};
    }
    const TypeCari c = TypeCariOku(m_db, kod);
    // An unknown current account returns the rejection text from CariKoduRed.
    if (c.bos())
        return CariKoduRed(m_db, kod);
    // Takes the account's currency, or the local currency when the account has none.
    kodSecildi(row, c.CariKod, c.CariAd, c.CariMuh, c.caridvz.isEmpty() ? m_ctx.YerelPara : c.caridvz);
    CariMesajKontrol(m_ctx, m_db, c.CariKod, c.CariAd);
    return {};
}

void TFormMFis::kodSecildi(int row, const QString& kod, const QString& ad, const QString& muhKarsi,
                           const QString& doviz, double stokNo, const QString& bankaHesap)
{
    // An empty code is ignored, which is the case for a cancelled pick.
    if (kod.isEmpty() || row < 0 || row >= m_fis.satirlar.size())
        return;
    setDegisti();
    MahsupSatiri& s = m_fis.satirlar[row];
    s.KOD = kod.left(20);
    s.ACIKLAMA1 = ad.left(50);
    // Empty optional arguments, or a stokNo of 0, leave the line's existing values in place.
    if (!muhKarsi.isEmpty())
        s.MUH_KARSI = muhKarsi;
    if (!doviz.isEmpty())
        s.DOVIZ_CINS = doviz;
    if (stokNo > 0)
        s.STOK_NO = stokNo;
    if (!bankaHesap.isEmpty())
        s.BANKA_KOD = bankaHesap;
    satirHesapla(row);
    satirGoster(row);
}

void TFormMFis::satirSil(int row)
{
    setDegisti();
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    m_fis.satirlar.removeAt(row);
    if (m_yeni)
        for (int i = 0; i < m_fis.satirlar.size(); ++i)
            m_fis.satirlar[i].SIRA_NO = i + 1;
    tumunuGoster();
}

void TFormMFis::sablonEkle()
{
    for (const tfistemp& t : SonMakbuzSatirlari()) {
        // Each template line goes through satirEkle, so it receives the next number and the kind's
        // defaults; amounts are copied only when they are positive.
        const int r = satirEkle(t.hes_tur);
        MahsupSatiri& s = m_fis.satirlar[r];
        s.KOD = t.hesap;
        s.ACIKLAMA1 = t.aciklama1.left(50);
        s.ACIKLAMA2 = t.aciklama2.left(50);
        if (t.borc > 0)
            s.BORC = t.borc;
        if (t.alacak > 0)
            s.ALACAK = t.alacak;
        satirHesapla(r);
        satirGoster(r);
    }
    toplamlariGoster();
}

void TFormMFis::satirHesapla(int row)
{
    // Only the amounts are taken: a rate the line did not type is looked up
    // again for the currency and date it is saved with, so the order of
    // typing never decides the stored figures. A line still missing its rate
    // keeps what was typed until the save refuses it.
    MahsupSatiri& s = m_fis.satirlar[row];
    MahsupSatiri c = s;
    MahsupSatiriniCevir(m_ctx, m_db, m_fis.TARIH, c);
    c.KUR_BAZ = s.KUR_BAZ;
    c.KUR_DVZ = s.KUR_DVZ;
    s = c;
}

void TFormMFis::satirGoster(int r)
{
    const MahsupSatiri& s = m_fis.satirlar[r];
    alanlariGoster(r, mahsupKolonlari(), s);
    hucreKoy(r, K_SIRA_NO, QString::number(s.SIRA_NO), true);
    hucreKoy(r, K_TIP, MahsupSatirTipMetni(s.TIP));
    hucreKoy(r, K_KOD, s.KOD, !koduYazilir(s) && !koduAranir(s));
    // A cash purchase works its VAT out itself.
    if (m_fis.TIP == QLatin1String("A"))
        hucreKoy(r, K_KDV_TUT, mahsupKolonlari().metin(s, K_KDV_TUT), true, true);
    hucreKoy(r, K_PARA_BAZ, QString(s.PARA_BAZ));
    // Fixed while balances are kept in foreign currency.
    hucreKoy(r, K_DOVIZ_CINS, s.DOVIZ_CINS, m_ctx.DovizliBky == 1);
    // The accounting voucher the slip was posted on, shown on every line.
    hucreKoy(r, K_FIS_NO, m_fis.FIS_NO.toDouble() > 0 ? QString::number(m_fis.FIS_NO.toDouble(), 'f', 0) : QString(), true);
}

void TFormMFis::tumunuGoster()
{
    // The row count is set before drawing, because satirGoster writes into existing rows.
    satirSayisi(int(m_fis.satirlar.size()));
    for (int r = 0; r < m_fis.satirlar.size(); ++r)
        satirGoster(r);
    GridSatir->resizeColumnsToContents();
    toplamlariGoster();
}

void TFormMFis::toplamlariGoster()
{
    m_fis.toplamlariHesapla();
    // Fark is debit minus credit; for example a debit of 100 and a credit of 80 show 20.
    LblToplam->setText(QStringLiteral("Borç: %1   Alacak: %2   Fark: %3")
                           .arg(FormatMoney(m_fis.BORC, MoneyDisplayFormat()),
                                FormatMoney(m_fis.ALACAK, MoneyDisplayFormat()),
                                FormatMoney(m_fis.BORC - m_fis.ALACAK, MoneyDisplayFormat())));
}

void TFormMFis::BtnKodSecClick()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_fis.satirlar.size())
        return;
    const QString tip = m_fis.satirlar[r].TIP;
    if (tip == QLatin1String("K")) {
        const QString kod = KasaSec(m_ctx, 1, this);
        // Only a code that KasaOku finds fills the line, so a cancelled pick changes nothing.
        if (const auto k = KasaOku(m_db, kod))
            kodSecildi(r, k->KASAKOD, k->ADI);
    } else if (tip == QLatin1String("C")) {
        const TypeCari c = CariSecKayit(m_ctx, 1, {}, this);
        if (!c.bos()) {
            kodSecildi(r, c.CariKod, c.CariAd, c.CariMuh, c.caridvz.isEmpty() ? m_ctx.YerelPara : c.caridvz);
            CariMesajKontrol(m_ctx, m_db, c.CariKod, c.CariAd);
        }
    } else if (tip == QLatin1String("P")) {
        const TypeCari c = PesinCariSec(m_ctx, this);
        if (!c.bos()) {
            kodSecildi(r, c.CariKod, c.CariAd, c.CariMuh);
            CariMesajKontrol(m_ctx, m_db, c.CariKod, c.CariAd);
        }
    } else if (tip == QLatin1String("S")) {
        stock::TypeStok st;
        // The picker fills st; a StokNo above 0 means a stock card was chosen. The line is filled
        // from that card first, and the totals are refreshed because the amounts may have changed.
        stock::StokSecKayit(m_ctx, 1, st, this);
        if (st.StokNo > 0) {
            MahsupStokKartindan(m_db, m_fis.satirlar[r], st.StokNo);
            kodSecildi(r, st.StokKod, st.StokAd, {}, {}, st.StokNo);
            toplamlariGoster();
        }
    } else if (tip == QLatin1String("M") || tip == QLatin1String("G")) {
        // A service, expense or expense-note line names a labour operation.
        const IscilikSecimi i = IscilikSecimiYap(m_ctx, this);
        if (!i.bos())
            kodSecildi(r, i.kod, i.ad, {}, i.doviz);
    } else if (tip == QLatin1String("B")) {
        // The bank list is filtered by the line's currency. The code becomes the bank code, the
        // description becomes the name and account number, and the account number is also stored
        // in BANKA_KOD.
        const TBankParam p = BankaSec(m_ctx, 1, QStringLiteral("1"), m_fis.satirlar[r].DOVIZ_CINS, this);
        if (!p.BanKodu.isEmpty())
            kodSecildi(r, p.BanKodu, p.BankAd + QStringLiteral("/") + p.BankHspNo, p.HspMuhKod, p.DvzKod, 0,
                       p.BankHspNo);
    }
}

void TFormMFis::BtnKdvEkleClick()
{
    // The slip is marked changed even when there is no current row and nothing is added.
    setDegisti();
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_fis.satirlar.size())
        return;
    MahsupSatiri& s = m_fis.satirlar[r];
    // A VAT rate of zero or less adds nothing.
    if (s.KDV <= 0)
        return;
    MahsupKdvEkle(s);
    satirHesapla(r);
    satirGoster(r);
    toplamlariGoster();
}

void TFormMFis::BtnSablonClick()
{
    if (MakbuzSablonSec(m_ctx, 1, this) > 0)
        sablonEkle();
}

void TFormMFis::BtnSaklaClick()
{
    // Accounting runs after the slip is committed, on its own.
    kaydetSonraMuhasebele(
        [this] {
            m_fis.TARIH = EditTarih->date();
            sonuc = MahsupFisKaydet(m_ctx, m_db, m_fis);
        },
        [this] { MahsupFisMuhasebeyeAktar(m_ctx, m_db, *MahsupFisOku(m_db, sonuc)); });
}

void TFormMFis::BtnVazgecClick()
{
    // Only "yes" closes the form. The changed flag is cleared first, so the closing rule does not
    // refuse the reject.
    if (AskYesNoCancel(QStringLiteral("Değişikliği iptal etmek istiyor musunuz?")) == MsgYes) {
        setDegisti(false);
        reject();
    }
}

double MahsupFisiGir(SessionContext& ctx, const QString& tip, const QString& cariKod, const QString& cariAd,
                     double hrkNo, QWidget* parent)
{
    // Adding and changing slips are both checked against the user's diger21 rights.
    const QString& hak = ctx.AktifKullanici.diger21;
    MahsupFisi fis;
    // A positive number edits a stored slip; a slip that is missing, or a user without the change
    // right, returns 0 without showing the form.
    if (hrkNo > 0) {
        const auto f = MahsupFisOku(ctx.Database1, hrkNo);
        if (!f || !RightChanges(hak))
            return 0;
        fis = *f;
    } else {
        if (!RightAdds(hak))
            return 0;
        // A new slip gets a fresh number, the requested kind and the server's date.
        fis.HRK_NO = YeniMahsupFisNo(ctx.Database1);
        fis.TIP = tip;
        fis.TARIH = ServerToday(ctx.Database1);
    }
    TFormMFis f(ctx, fis, cariKod, cariAd, parent);
    // Returns 0 when the form is cancelled, and sonuc when it is accepted.
    return f.exec() == QDialog::Accepted ? f.sonuc : 0;
}

} // namespace tornaly::accounts
