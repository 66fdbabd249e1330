/*
 * Implements the form that types a ledger voucher by hand, and MuhFisGir, which opens it.
 * MuhFisGir reads an existing voucher with ElleFisOku or starts a new one dated inside the working
 * year, runs the form modally and returns the saved FISNO or 0. The form edits its own copy of the
 * voucher (m_fis): every cell edit goes through hucreYaz, which writes the typed text into the
 * line through the column table, redraws that row and the totals, and marks the form changed.
 * Saving reads the header widgets into m_fis, hands it to ElleFisKaydet and closes only when the
 * check accepts; otherwise the refusal is shown and the form stays open.
 */
#include "accounting/ledger/MuhFisGir.h"
#include "controls/KolonUzunlugu.h"

#include "accounting/chart/HesapPlani.h"
#include "accounting/chart/HesapSec.h"
#include "accounts/ui/ListeModeli.h"
#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

using text::S;

// A framed read-only value box at least 90 pixels wide; kurToplamlar widens the totals to 140.
QLabel* degerEtiketi(QWidget* parent, const char* ad)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(ad));
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// A new voucher is dated today, kept inside the working year.
QDate ilkTarih(SessionContext& ctx, const Db& db)
{
    // Today is taken from ServerToday on the database. A today in a later year than the working
    // year gives 31 December of the working year, an earlier year gives 1 January; a CalismaYili
    // of 0 or one that is not a number leaves today.
    const QDate bugun = ServerToday(db);
    const int yil = ctx.CalismaYili.toInt();
    if (yil <= 0 || bugun.year() == yil)
        return bugun;
    return bugun.year() < yil ? QDate(yil, 1, 1) : QDate(yil, 12, 31);
}

using F = TFormMuhFisGir;

// The voucher's lines, one row per column: the code, the text and the
// amounts are typed (one side per line); the line number and the account's
// name are the form's own.
const SatirKolonu<ElleFisSatiri> kFisKolonlari[] = {
    {F::K_SIRA, "Sıra"},
    {F::K_KOD, "Hesap Kodu", &ElleFisSatiri::HSPKODU, {.uzunluk = 30, .kural = MetinKurali::Kirp}},
    {F::K_AD, "Hesap Adı"},
    {F::K_ACIKLAMA, "Açıklama", &ElleFisSatiri::ACIKLAMA, {.uzunluk = 95}},
    {F::K_BORC, "Borç", &ElleFisSatiri::BORC, {.yan = Yan::Borc}},
    {F::K_ALACAK, "Alacak", &ElleFisSatiri::ALACAK, {.yan = Yan::Alacak}},
};

const SatirKolonlari<ElleFisSatiri>& fisKolonlari()
{
    // Built once on first use and shared by every form; it gives the grid's headers and writes
    // typed text into a line's fields.
    static const SatirKolonlari<ElleFisSatiri> k(kFisKolonlari);
    return k;
}

} // namespace

TFormMuhFisGir::TFormMuhFisGir(SessionContext& ctx, const ElleFis& fis, QWidget* parent)
    : BelgeFormu("FormMuhFisGir", fis.FISNO > 0 ? S("Muhasebe Fişi Değiştir") : S("Muhasebe Fişi Girişi"), parent),
      m_ctx(ctx), m_db(ctx.Database1), m_fis(fis)
{
    kapanisKurali(Kapanis::Sorar, S("Değişikliği iptal etmek istiyor musunuz?"));
    if (m_fis.satirlar.isEmpty())
        m_fis.satirlar << ElleFisSatiri{}; // a new voucher starts on its first line
    ust()->addWidget(kurBaslik());
    kurSatirlar();
    govde()->addWidget(kurToplamlar());
    kurDugmeler();
    tumunuGoster();
    // The cursor starts on the first line's code cell.
    GridSatir->setCurrentCell(0, K_KOD);
    resize(1100, 600);
}

QWidget* TFormMuhFisGir::kurBaslik()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    LblFisNo = degerEtiketi(w, "LblFisNo");
    // qRound64 shows a voucher number held as a double without decimals; a new voucher shows
    // "Yeni" until it is saved.
    LblFisNo->setText(m_fis.FISNO > 0 ? QString::number(qRound64(m_fis.FISNO)) : S("Yeni"));
    LblFisNumara = degerEtiketi(w, "LblFisNumara");
    LblFisNumara->setText(m_fis.FISNUMARA);
    LblYevmiyeNo = degerEtiketi(w, "LblYevmiyeNo");
    LblYevmiyeNo->setText(m_fis.YEVMIYE_NO > 0 ? QString::number(qRound64(m_fis.YEVMIYE_NO)) : QString());
    EditTarih = new TTarihEdit(m_fis.TARIH, w);
    EditTarih->setObjectName(S("EditTarih"));
    CbTur = new QComboBox(w);
    CbTur->setObjectName(S("CbTur"));
    // Each type's letter is kept as the item's data; KayitliKoduGoster selects the item for the
    // voucher's TUR, and baslikOku reads the letter back on save.
    for (const auto& [harf, ad] : MuhFisTurleri())
        CbTur->addItem(ad, QString(harf));
    KayitliKoduGoster(CbTur, QString(m_fis.TUR));
    EditAciklama = new QLineEdit(m_fis.ACIKLAMA, w);
    EditAciklama->setObjectName(S("EditAciklama"));
    EditAciklama->setMaxLength(95);

    const auto etiket = [&](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, w);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(new QLabel(S("Fiş No"), w), 0, 0);
    g->addWidget(LblFisNo, 0, 1);
    g->addWidget(new QLabel(S("Fiş Numara"), w), 0, 2);
    g->addWidget(LblFisNumara, 0, 3);
    g->addWidget(new QLabel(S("Yevmiye No"), w), 0, 4);
    g->addWidget(LblYevmiyeNo, 0, 5);
    g->addWidget(etiket(S("&Tarih"), EditTarih), 1, 0);
    g->addWidget(EditTarih, 1, 1);
    g->addWidget(etiket(S("Fiş T&ürü"), CbTur), 1, 2);
    g->addWidget(CbTur, 1, 3);
    g->addWidget(etiket(S("&Açıklama"), EditAciklama), 1, 4);
    g->addWidget(EditAciklama, 1, 5, 1, 3);
    g->setColumnStretch(7, 1);
    // Header edits only mark the form changed; their values reach m_fis at save time through
    // baslikOku, so the grid and totals never depend on them.
    const auto degisti = [this] { setDegisti(); };
    connect(EditTarih, &QDateEdit::dateChanged, this, degisti); // unguarded: ui only
    connect(CbTur, &QComboBox::currentIndexChanged, this, degisti); // unguarded: ui only
    connect(EditAciklama, &QLineEdit::textEdited, this, degisti); // unguarded: ui only
    return w;
}

void TFormMuhFisGir::kurSatirlar()
{
    GridSatir = satirGridiKur("GridSatir", fisKolonlari().basliklar());
    GridSatir->setWordWrap(false);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, QStringLiteral("FISAYR"), {{K_KOD, "HSPKODU"}, {K_ACIKLAMA, "ACIKLAMA"}});
    auto* h = GridSatir->horizontalHeader();
    h->setSectionResizeMode(K_ACIKLAMA, QHeaderView::Stretch);
    GridSatir->setColumnWidth(K_SIRA, 50);
    GridSatir->setColumnWidth(K_KOD, 140);
    GridSatir->setColumnWidth(K_AD, 240);
    GridSatir->setColumnWidth(K_BORC, 140);
    GridSatir->setColumnWidth(K_ALACAK, 140);
    // A double click on the code or name column opens the account picker for the current row.
    connect(GridSatir, &QTableWidget::cellDoubleClicked, this, Guarded([this](int, int c) {
                if (c == K_KOD || c == K_AD)
                    BtnHesapSecClick();
            }));
}

bool TFormMuhFisGir::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    // The base form's edit hook; the column number is passed on as a Kolon to hucreYaz.
    return hucreYaz(row, Kolon(kolon), text);
}

QWidget* TFormMuhFisGir::kurToplamlar()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    LblBorc = degerEtiketi(w, "LblBorc");
    LblAlacak = degerEtiketi(w, "LblAlacak");
    LblFark = degerEtiketi(w, "LblFark");
    l->addStretch(1);
    for (const auto& [baslik, deger] : {std::pair{S("Borç Toplamı"), LblBorc}, std::pair{S("Alacak Toplamı"), LblAlacak},
                                        std::pair{S("Fark"), LblFark}}) {
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(140);
        l->addWidget(new QLabel(baslik, w));
        l->addWidget(deger);
        l->addSpacing(12);
    }
    return w;
}

void TFormMuhFisGir::kurDugmeler()
{
    QHBoxLayout* l = komutSatiri();
    // Line commands go left of the stretch and the save and cancel commands right, each set built
    // by KomutlariKur for the active user.
    const FormKomutu<F> satirKomutlari[] = {
        {&F::BtnSatirEkle, "BtnSatirEkle", "Satır &Ekle", {}, {}, &F::satirEkle},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır S&il", {}, {}, [](F* f) {
             // Acts on the current row and asks first; with no current row nothing happens.
             const int r = f->GridSatir->currentRow();
             if (r >= 0 && AskYesNo(S("Satır silinsin mi?")))
                 f->satirSil(r);
         }},
        {&F::BtnHesapSec, "BtnHesapSec", "&Hesap Seç (F4)", Qt::Key_F4, {}, &F::BtnHesapSecClick},
    };
    const FormKomutu<F> fisKomutlari[] = {
        {&F::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, [](F* f) { f->reject(); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, satirKomutlari, l);
    l->addStretch(1);
    KomutlariKur(this, m_ctx.AktifKullanici, fisKomutlari, l);
    // The document form's save, add-line and delete-line keys are bound to these buttons.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    tusBagla(BelgeKomutu::SatirEkle, BtnSatirEkle);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
}

int TFormMuhFisGir::satirEkle()
{
    // The empty line is appended to m_fis first, then the grid gets its row and shows it; the
    // returned index is what BtnHesapSecClick uses when no row is current.
    setDegisti();
    m_fis.satirlar << ElleFisSatiri{};
    const int r = int(m_fis.satirlar.size()) - 1;
    satirAc(r);
    satirGoster(r);
    GridSatir->setCurrentCell(r, K_KOD);
    GridSatir->setFocus();
    return r;
}

bool TFormMuhFisGir::hucreYaz(int row, Kolon kolon, const QString& text)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return false;
    // Only Yazildi counts as accepted and marks the form changed; the row and totals are redrawn
    // either way, so a refused entry shows the stored value again.
    const bool kabul = fisKolonlari().yaz(m_fis.satirlar[row], kolon, text) == HucreSonucu::Yazildi;
    if (kabul)
        setDegisti();
    satirGoster(row);
    toplamlariGoster();
    return kabul;
}

void TFormMuhFisGir::satirSil(int row)
{
    if (row < 0 || row >= m_fis.satirlar.size())
        return;
    setDegisti();
    // After removeAt the following lines move up, so the whole grid is redrawn and Sıra
    // renumbered.
    m_fis.satirlar.removeAt(row);
    tumunuGoster();
}

void TFormMuhFisGir::satirGoster(int r)
{
    const ElleFisSatiri& s = m_fis.satirlar.at(r);
    QString ad;
    // The account name is read from the chart on every redraw; an empty code or one not found
    // leaves the name cell empty.
    if (!s.HSPKODU.isEmpty())
        if (const auto h = HesapOku(m_db, s.HSPKODU))
            ad = h->HESAP_ADI;
    // Sıra is the position plus one, not a stored value, so it follows inserts and deletes.
    hucreKoy(r, K_SIRA, QString::number(r + 1), true, true);
    alanlariGoster(r, fisKolonlari(), s);
    hucreKoy(r, K_AD, ad, true);
}

void TFormMuhFisGir::tumunuGoster()
{
    satirSayisi(int(m_fis.satirlar.size()));
    for (int r = 0; r < m_fis.satirlar.size(); ++r)
        satirGoster(r);
    toplamlariGoster();
}

void TFormMuhFisGir::toplamlariGoster()
{
    // Fark is debit minus credit: 150 debit and 100 credit show 50, a credit surplus shows a
    // negative amount.
    const double borc = m_fis.borc(), alacak = m_fis.alacak();
    LblBorc->setText(FormatMoney(borc, MoneyDisplayFormat()));
    LblAlacak->setText(FormatMoney(alacak, MoneyDisplayFormat()));
    LblFark->setText(FormatMoney(borc - alacak, MoneyDisplayFormat()));
}

void TFormMuhFisGir::baslikOku()
{
    m_fis.TARIH = EditTarih->date();
    const QString tur = CbTur->currentData().toString();
    // Empty item data falls back to 'M'; only the first letter is kept.
    m_fis.TUR = tur.isEmpty() ? QLatin1Char('M') : tur.at(0);
    m_fis.ACIKLAMA = EditAciklama->text();
}

void TFormMuhFisGir::BtnHesapSecClick()
{
    // With no current row a new line is added, so a picked code always has a line to land in.
    int r = GridSatir->currentRow();
    if (r < 0 || r >= m_fis.satirlar.size())
        r = satirEkle();
    const QString kod = HesapSec(m_ctx, 1, this);
    // Typing goes on in the grid where the picker was opened.
    activateWindow();
    GridSatir->setFocus();
    if (kod.isEmpty())
        return;
    // The code goes through hucreYaz like a typed one, so the column rule applies and the form is
    // marked changed; the cursor then moves to the description.
    hucreYaz(r, K_KOD, kod);
    GridSatir->setCurrentCell(r, K_ACIKLAMA);
}

void TFormMuhFisGir::BtnSaklaClick()
{
    baslikOku();
    // On any result but Kabul the refusal is shown and the form stays open with the lines as
    // typed.
    const FisKontrolSonucu sonuc = ElleFisKaydet(m_ctx, m_db, m_fis);
    if (sonuc != FisKontrolSonucu::Kabul) {
        FisKontrolMesaji(sonuc, m_fis.muhFisi());
        return;
    }
    // The changed mark is cleared before accept.
    setDegisti(false);
    accept();
}

double MuhFisGir(SessionContext& ctx, double fisNo, QWidget* parent)
{
    ElleFis fis;
    if (fisNo > 0) {
        const auto okunan = ElleFisOku(ctx, ctx.Database1, fisNo);
        // A number given but no longer in the ledger is refused by throwing IslemReddi with the
        // deleted-voucher message to the caller.
        if (!okunan)
            throw IslemReddi(FisSilinmisMesaji(), MsgIcon::Warning);
        fis = *okunan;
    } else {
        fis.TARIH = ilkTarih(ctx, ctx.Database1);
    }
    TFormMuhFisGir f(ctx, fis, parent);
    // The number is read from the form's voucher after the save; leaving through Vazgeç or closing
    // returns 0.
    return RunModal(f) == QDialog::Accepted ? f.fis().FISNO : 0;
}

} // namespace tornaly::accounting
