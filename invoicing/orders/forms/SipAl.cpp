/*
 * Builds two forms for received (customer) orders. TFormSipAl edits one order held in m_sip.
 * basligiGoster and satirlariGoster copy m_sip into the header widgets and the lines grid, and
 * basligiAl reads the header back. Each header or cell edit then runs AlSipHesapla and redraws.
 * While widgets are being filled, the flag m_gosteriliyor makes signal handlers ignore the changes
 * those fills cause. TFormSipAlBak lists orders through filters and shows the current order's
 * lines with stock availability; ShowSipAl and SelectSipAl open the two forms modally.
 */
#include "invoicing/orders/forms/SipAl.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "context/OzelFirma.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/orders/SiparisBaski.h"
#include "controls/FormKomutlari.h"
#include "dm/DataTransfer.h"
#include "export/TableExport.h"
#include "report/ReportDesigner.h"
#include "stock/central/MerkezStokFormlari.h"
#include "util/WebPages.h"

#include "accounts/cards/BrCari.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "stock/search/SatirArama.h"
#include "guard/IslemReddi.h"
#include "accounts/cards/CariArama.h"
#include "controls/KodAlani.h"
#include "invoicing/orders/forms/SiparisStokPaneli.h"
#include "invoicing/orders/forms/SiparisTablo.h"
#include "stock/cards/StokBr.h"
#include "workshop/workorders/forms/IEBr.h"
#include "invoicing/quotes/Teklif.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/CentralServices.h"
#include "services/TeklifSecici.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;

// Column indices of the lines grid. Each value is both the grid column and the key of its entry in
// kAlSipKolonlari, so the two must name the same columns.
enum AlSutun {
    aSira, aKod, aAd, aMiktar, aTesMik, aFiyat, aKdvDahil, aKdv, aIsk, aKdvsiz, aKdvli, aTutar, aIskTut, aGerTut, aIskFiyat,
    aKalemIsk, aIskluTutar, aKdvliTutar, aDvzFiyat, aDoviz, aTeslim, aAciklama
};

// The lines' columns. The line number and the prices and amounts a line
// works out are the form's own; the name and the price take typing only
// with the user's right to change them.
const SatirKolonu<AlSipSatir> kAlSipKolonlari[] = {
    {aSira, "Sıra"},
    {aKod, "Stok Kodu", &AlSipSatir::STOK_KODU, {.salt = true}},
    {aAd, "Stok Adı", &AlSipSatir::STOK_ADI, {.uzunluk = 60, .kural = MetinKurali::Kirp}},
    {aMiktar, "Sip.Mik", &AlSipSatir::SIP_MIK, {.eksiOlur = true, .bicim = ",0.00", .sifirGorunur = true}},
    {aTesMik, "Tes.Mik", &AlSipSatir::REZERV_MIK, {.salt = true, .bicim = ",0.00", .sifirGorunur = true}},
    {aFiyat, "Birim Fiyat", &AlSipSatir::BRM_FYT, {.eksiOlur = true, .sifirGorunur = true}},
    {aKdvDahil, "KDV Dahil", &AlSipSatir::KDV_DAHIL, {.kural = MetinKurali::Buyuk}},
    {aKdv, "KDV", &AlSipSatir::KDV, {.salt = true, .bicim = ",0.00", .sifirGorunur = true}},
    {aIsk, "İskonto%", &AlSipSatir::ISK_ORAN, {.eksiOlur = true, .bicim = ",0.00", .sifirGorunur = true}},
    {aKdvsiz, "KDV'siz Fiyat"},
    {aKdvli, "KDV'li Fiyat"},
    {aTutar, "Tutar"},
    {aIskTut, "İsk.Tutar", &AlSipSatir::ISK_TUT, {.salt = true, .sifirGorunur = true}},
    {aGerTut, "Gerçek Tutar", &AlSipSatir::GER_TUT, {.salt = true, .sifirGorunur = true}},
    {aIskFiyat, "İsk.lu Brm. Fyt."},
    {aKalemIsk, "Kalem İsk."},
    {aIskluTutar, "İsk.lu Tutar"},
    {aKdvliTutar, "KDV'li Tutar"},
    {aDvzFiyat, "Döviz Fiyat", &AlSipSatir::FYT_DOVIZ, {.eksiOlur = true, .sifirGorunur = true}},
    {aDoviz, "Döviz", &AlSipSatir::DOVIZ_KODU, {.uzunluk = 5, .kural = MetinKurali::Buyuk}},
    {aTeslim, "Teslim Tarihi"},
    {aAciklama, "Açıklama", &AlSipSatir::ACIKLAMA, {.uzunluk = 30, .kural = MetinKurali::Kirp}},
};

// Column table built from the entries above. Its headers label GridSatir, and alanlariGoster and
// hucreyiYaz move text between cells and AlSipSatir fields through it. Entries without a member
// pointer (the line number, the computed money columns and the delivery date) are bound to no
// field, so satirlariGoster and hucreDuzenlendi handle those cells themselves.
const SatirKolonlari<AlSipSatir> kAlSipTablosu(kAlSipKolonlari);

// Statuses in the order both the form's CmbStatu and the list's CmbDurum show them; each item's
// data is the status number itself.
const int kStatuler[] = {AlSipYeni, AlSipVerildi, AlSipStokta, AlSipHazirlaniyor, AlSipHazir, AlSipTeslim};

// The customer orders' list.
const QList<SiparisSutunu<AlSipListeSatir>>& alSipListeKolonlari()
{
    using L = AlSipListeSatir;
    // Function-local static, so the column list is built once on first use and then shared. Order
    // numbers are printed with no decimals, so 1234.0 shows as "1234". A web order number of zero
    // or less shows as an empty cell.
    static const QList<SiparisSutunu<L>> kolonlar = {
        {"Sipariş No", [](const L& s) -> QVariant { return QString::number(s.SIPARIS_NO, 'f', 0); }},
        {"Web Sipariş No",
         [](const L& s) -> QVariant { return s.WEB_SIPNO > 0 ? QString::number(s.WEB_SIPNO, 'f', 0) : QString(); }},
        {"Tarih", [](const L& s) -> QVariant { return s.SIPARIS_TRH; }},
        {"Tür", [](const L& s) -> QVariant { return s.SIPARIS_TURU; }},
        {"Cari Kodu", [](const L& s) -> QVariant { return s.CARI_KODU; }},
        {"Cari Adı", [](const L& s) -> QVariant { return s.FIRMA_ADI; }},
        {"Genel Toplam", [](const L& s) -> QVariant { return s.GENEL_TOPLAM; }},
        {"Plaka", [](const L& s) -> QVariant { return s.PLAKA; }},
        {"Durum", [](const L& s) -> QVariant { return AlSipStatuAdi(s.STATU); }},
    };
    return kolonlar;
}

// A listed order's line, with whether the stock meets it (0 no, 1 in part, 2 whole).
struct AlSipDetay {
    // The order line exactly as AlSipOku returned it.
    AlSipSatir l;
    // Indexes the three labels in alSipDetayKolonlari, so it must stay within 0..2. It is filled
    // from AlSipKarsilanir.
    int karsilama = 0;
};

const QList<SiparisSutunu<AlSipDetay>>& alSipDetayKolonlari()
{
    using D = AlSipDetay;
    // Labels picked by AlSipDetay::karsilama: 0 is unmet, 1 is partly met, 2 is fully met.
    static const QString karsilama[] = {S("Karşılanamaz Sipariş"), S("Kısmi Karşılanabilir Sipariş"),
                                        S("Karşılanabilir Sipariş")};
    // Nine columns. "Karşılama" is column 8, the cell TFormSipAlBak::satirlariGoster colours by
    // index.
    static const QList<SiparisSutunu<D>> kolonlar = {
        {"Sıra", [](const D& d) -> QVariant { return d.l.SIRA_NO; }},
        {"Stok Kodu", [](const D& d) -> QVariant { return d.l.STOK_KODU; }},
        {"Stok Adı", [](const D& d) -> QVariant { return d.l.STOK_ADI; }},
        {"Sip.Mik", [](const D& d) -> QVariant { return d.l.SIP_MIK; }},
        {"Tes.Mik", [](const D& d) -> QVariant { return d.l.REZERV_MIK; }},
        {"KDV'siz Fiyat", [](const D& d) -> QVariant { return d.l.KDVsizBrFyt(); }},
        {"KDV'li Fiyat", [](const D& d) -> QVariant { return d.l.KDVliBrFyt(); }},
        {"KDV'li Tutar", [](const D& d) -> QVariant { return d.l.KdvliTUTAR(); }},
        {"Karşılama", [](const D& d) -> QVariant { return karsilama[d.karsilama]; }},
    };
    return kolonlar;
}

// "Siparişi Alan" / "Siparişi Hazırlayan": a code of the personnel list
// (ISCIUSTA), shown with the name; empty for none.
QComboBox* personelKutusu(const Db& db, QWidget* parent, const char* ad)
{
    // The combo box belongs to parent, so the caller does not delete it.
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(ad));
    // The leading empty item carries an empty code as its data, so choosing it stores "no person".
    // KayitliKoduGoster can also land on it when a stored code is empty.
    c->addItem(QString(), QString());
    // All personnel are read once, when the box is built. Someone added to ISCIUSTA later only
    // appears in a newly opened form.
    Query q(db, S("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
    q.exec();
    while (q.next())
        c->addItem(q.str(S("ISCI_KOD")) + S(" - ") + q.str(S("ISCI_ADI")), q.str(S("ISCI_KOD")));
    return c;
}

} // namespace

// Builds the widgets in a fixed order: header, lines grid, search splitter, total and stock
// labels, then the command row. Only after all of these exist is the order loaded and shown,
// because basligiGoster and satirlariGoster write into every one of them.
TFormSipAl::TFormSipAl(SessionContext& ctx, double siparisNo, QWidget* parent)
    : BelgeFormu("FormSipAl", S("Alınan Siparişler"), parent), m_ctx(ctx), m_db(ctx.Database1)
{
    // Closing the window with unsaved work is refused: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, S("Değişikliği Saklayın yada İptal ediniz!"));
    ust()->addWidget(kurBaslik());
    // Creates the lines grid with the headers taken from kAlSipTablosu, so the grid's columns line
    // up with the AlSipSutun indices.
    GridSatir = satirGridiKur("GridSatir", kAlSipTablosu.basliklar());
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, S("ALSIPDET"),
                 {{aAd, "STOK_ADI"}, {aKdvDahil, "KDV_DAHIL"}, {aDoviz, "DOVIZ_KODU"}, {aTeslim, "TESLIM_TRH"},
                  {aAciklama, "ACIKLAMA"}});
    govde()->removeWidget(GridSatir); // it stands in the splitter, under its search boxes
    // A move of the current line hands the focused part back to the lines grid (m_stokOdak false)
    // for the info buttons and the centre query. The range check skips r == -1 and rows past
    // m_sip.satirlar, which can happen while the grid is being rebuilt.
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                m_stokOdak = false;
                if (r >= 0 && r < m_sip.satirlar.size())
                    stokDurumuGoster(m_sip.satirlar.at(r).STOK_NO);
            }));
    // "Stok Kodu" / "Stok Adı" above the lines: Enter goes to the first line
    // whose code (or name) starts with the text.
    govde()->addWidget(SiparisBolmesi(this, GridSatir, S("Stok Kodu"), S("Stok Adı"), &EditAranKod, &EditAranAd,
                                      [this](bool kodla) { SatiraGit(kodla); }, [this] { return kurStokPaneli(); }),
                       1);
    // Shows the order's totals line, rewritten at the end of every satirlariGoster.
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(S("LblToplam"));
    LblStokDurum = new QLabel(this);
    LblStokDurum->setObjectName(S("LblStokDurum"));
    govde()->addWidget(LblToplam);
    govde()->addWidget(LblStokDurum);
    // The availability of the part in focus is the configured company's only.
    LblStokDurum->setVisible(OzelFirmaMi(m_ctx));
    kurDugmeler();
    resize(1250, 700);

    // A number of zero or less, or one AlSipOku does not find, gives a new order from YeniAlSip.
    // For example, ShowSipAl(ctx, 0, p) always opens a blank order.
    const auto var = siparisNo > 0 ? AlSipOku(m_db, siparisNo) : std::nullopt;
    m_sip = var ? *var : YeniAlSip(m_ctx, m_db);
    // The header is shown before the lines, because the lines' discounted prices read
    // m_sip.ISKONTO, which the header also displays.
    basligiGoster();
    satirlariGoster();
}

void TFormSipAl::SatiraGit(bool kodla)
{
    // Takes the text of the code box or the name box, as kodla says, and matches it against the
    // aKod or aAd column of m_sip's lines.
    SiparisSatirinaGit(GridSatir, m_sip.satirlar, kodla, (kodla ? EditAranKod : EditAranAd)->text(), aKod, aAd);
}

// Builds the header box. SiparisBasligiKur gets a getter for the current account code and a setter
// that goes through cariAta, so a typed account also brings in that account's discount.
QWidget* TFormSipAl::kurBaslik()
{
    auto* g = new QGroupBox(this);
    auto* l = new QGridLayout(g);
    SiparisBasligiKur(*this, m_db, g, l, 1, [this] { return m_sip.CARI_KODU; },
                      [this](const QString& kod) { cariAta(kod); });
    EditSaat = new QTimeEdit(g);
    EditSaat->setObjectName(S("EditSaat"));
    EditSaat->setDisplayFormat(S("HH:mm"));
    // Tab goes from the day to the hour, then to the account.
    setTabOrder(EditTarih, EditSaat);
    EditPlaka = new QLineEdit(g);
    EditPlaka->setObjectName(S("EditPlaka"));
    EditAciklama = new QLineEdit(g);
    EditAciklama->setObjectName(S("EditAciklama"));
    const auto alan = [g](QLineEdit*& e, const char* ad) {
        e = new QLineEdit(g);
        e->setObjectName(QString::fromLatin1(ad));
    };
    alan(EditSevkCari, "EditSevkCari");
    // The callback's return value is the refusal text, and an empty return accepts. An unchanged
    // code is accepted without redrawing the ship-to details or marking the form changed.
    KodAramasiBagla(EditSevkCari, [this](const QString& kod) {
        if (kod == m_sip.SEVK_CARI)
            return QString();
        // An unknown ship-to code is refused here with CariKoduRed's text, before any header field
        // is touched.
        if (const QString red = accounts::CariKoduRed(m_db, kod); !red.isEmpty())
            return red;
        sevkCarisiniGoster();
        baslikDegisti();
        return QString();
    });
    // Two separate boxes from the same personnel query: the person who took the order and the
    // person who prepares it. basligiAl stores each one's code into PER_KOD and HAZIRLAYAN.
    CmbPerKod = personelKutusu(m_db, g, "CmbPerKod");
    CmbHazirlayan = personelKutusu(m_db, g, "CmbHazirlayan");
    alan(EditKargoNo, "EditKargoNo");
    alan(EditDosyaNo, "EditDosyaNo");
    BtnSevkCari = new QPushButton(S("..."), g);
    BtnSevkCari->setObjectName(S("BtnSevkCari"));
    BtnSevkCari->setToolTip(S("Sevk Carisi Seç"));
    BtnKargo = new QPushButton(S("Kargom Nerede?"), g);
    BtnKargo->setObjectName(S("BtnKargo"));
    // The cargo tracking button only appears when ModulSevk is exactly 1.
    BtnKargo->setVisible(m_ctx.ModulSevk == 1);
    // The centre's stock and the other dealers' stock, for the line or the list row.
    BtnMerkezSorgula = new QPushButton(S("Merkez Sorgula"), g);
    BtnMerkezSorgula->setObjectName(S("BtnMerkezSorgula"));
    BtnMerkezSorgula->setVisible(m_ctx.MarkaBayiModu);
    auto* merkezMenu = new QMenu(BtnMerkezSorgula);
    // The part of the grid the per-warehouse strip follows: the line's, or the stock list row's.
    const auto parcaKodu = [this] {
        return OdaktakiParcaBul(m_stokOdak, m_stokPaneli ? m_stokPaneli->secili() : nullptr,
                                GridSatir ? GridSatir->currentRow() : -1, m_sip.satirlar)
            .STOK_KODU;
    };
    connect(merkezMenu->addAction(S("Merkez Yedek Parça")), &QAction::triggered, this,
            Guarded([this, parcaKodu] { stock::MerkezStokSorgula(m_ctx, parcaKodu(), this); }));
    connect(merkezMenu->addAction(S("Bayi Stok")), &QAction::triggered, this,
            Guarded([this, parcaKodu] { stock::BayiStokSorgula(m_ctx, 1, parcaKodu(), this); }));
    BtnMerkezSorgula->setMenu(merkezMenu);
    CmbTur = new QComboBox(g);
    CmbTur->setObjectName(S("CmbTur"));
    // An empty first entry lets an order have no type; its data is an empty code.
    CmbTur->addItem(QString(), QString());
    for (const AlSipTipi& t : AlSipTipleri(m_db))
        CmbTur->addItem(t.kod + S(" - ") + t.ad, t.kod);
    CmbStatu = new QComboBox(g);
    CmbStatu->setObjectName(S("CmbStatu"));
    // The item data is the status number, read back with currentData().toInt() in basligiAl.
    for (int s : kStatuler)
        CmbStatu->addItem(AlSipStatuAdi(s), s);
    LblWebSipNo = new QLabel(g);
    LblWebSipNo->setObjectName(S("LblWebSipNo"));
    // The ship-to account's name, phone and address.
    const auto sevkEtiketi = [g](QLabel*& e, const char* ad) {
        e = new QLabel(g);
        e->setObjectName(QString::fromLatin1(ad));
        e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    };
    sevkEtiketi(LblSevkAdi, "LblSevkAdi");
    sevkEtiketi(LblSevkTel, "LblSevkTel");
    sevkEtiketi(LblSevkAdres, "LblSevkAdres");
    l->addWidget(new QLabel(S("Tarih"), g), 0, 2);
    auto* tarihSaat = new QHBoxLayout;
    tarihSaat->addWidget(EditTarih, 1);
    tarihSaat->addWidget(new QLabel(S("Saat"), g));
    tarihSaat->addWidget(EditSaat);
    l->addLayout(tarihSaat, 0, 3);
    // Each entry gives a caption (none for nullptr, used for buttons that sit next to a field),
    // the widget, and its row and column in the header grid.
    BaslikYerlestir(g, l,
                    {{"Durum", CmbStatu, 0, 5},
                     {"Web Sipariş No", LblWebSipNo, 0, 7},
                     {"Sipariş Türü", CmbTur, 1, 7},
                     {"İskonto %", EditIskonto, 2, 1},
                     {"Plaka", EditPlaka, 2, 3},
                     {"Açıklama", EditAciklama, 2, 5},
                     {"Sevk Carisi", EditSevkCari, 3, 1},
                     {nullptr, BtnSevkCari, 3, 2},
                     {"Dosya No", EditDosyaNo, 3, 4},
                     {nullptr, BtnMerkezSorgula, 3, 5},
                     {"Siparişi Alan", CmbPerKod, 4, 1},
                     {"Siparişi Hazırlayan", CmbHazirlayan, 4, 3},
                     {"Kargo No", EditKargoNo, 4, 5},
                     {nullptr, BtnKargo, 4, 6}});
    // The ship-to account's name, phone and address in the box "Detay Bilgiler"
    // under the header, in sight while the header is filled.
    auto* detay = new QGroupBox(S("Detay Bilgiler"), g);
    detay->setObjectName(S("GrpDetay"));
    auto* dl = new QGridLayout(detay);
    BaslikYerlestir(detay, dl,
                    {{"Sevk Adı", LblSevkAdi, 0, 1, 2}, {"Sevk Tel.", LblSevkTel, 0, 4}, {"Sevk Adresi", LblSevkAdres, 0, 6, 2}});
    // The details box takes row 5 across all eight columns of the header grid.
    l->addWidget(detay, 5, 0, 1, 8);
    connect(BtnSevkCari, &QPushButton::clicked, this, Guarded(this, &TFormSipAl::BtnSevkCariClick));
    connect(BtnKargo, &QPushButton::clicked, this, Guarded(this, &TFormSipAl::BtnKargoClick));
    connect(BtnCari, &QPushButton::clicked, this, Guarded(this, &TFormSipAl::BtnCariClick));
    // The discount box only reacts when editing finishes, not on every keystroke, and it is
    // skipped while basligiGoster or cariAta fill it. If the user's limit gives a message, the box
    // is rewritten and the message shown. The header is then re-read and recomputed in every case.
    connect(EditIskonto, &QLineEdit::editingFinished, this, Guarded([this] {
                if (m_gosteriliyor)
                    return;
                double v = iskonto();
                if (const auto m = IskontoSiniri(m_ctx.AktifKullanici, false, v)) {
                    iskontoGoster(v);
                    ShowInfo(*m);
                }
                baslikDegisti();
            }));
    // textEdited fires only on the user's typing, not on setText, so basligiGoster filling these
    // boxes does not mark the form changed.
    for (QLineEdit* e : {EditPlaka, EditAciklama, EditKargoNo, EditDosyaNo})
        connect(e, &QLineEdit::textEdited, this, Guarded([this] { baslikDegisti(); }));
    // activated fires only on a user's choice, so the programmatic selection in basligiGoster does
    // not count as a change.
    for (QComboBox* c : {CmbStatu, CmbTur, CmbPerKod, CmbHazirlayan})
        connect(c, &QComboBox::activated, this, Guarded([this] { baslikDegisti(); }));
    // Limits each header box to the length of its ALSIPMAS column.
    KolonaSigdir(m_db, S("ALSIPMAS"),
                 {{EditCari, "CARI_KODU"}, {EditPlaka, "PLAKA"}, {EditAciklama, "ACIKLAMA"},
                  {EditSevkCari, "SEVK_CARI"}, {EditKargoNo, "KARGO_NO"}, {EditDosyaNo, "DOSYA_NO"}});
    // dateChanged and timeChanged also fire on setDate and setTime from basligiGoster. Those calls
    // are absorbed by the m_gosteriliyor check at the top of baslikDegisti.
    connect(EditTarih, &QDateEdit::dateChanged, this, Guarded([this] { baslikDegisti(); }));
    connect(EditSaat, &QTimeEdit::timeChanged, this, Guarded([this] { baslikDegisti(); }));
    return g;
}

// Builds the stock search panel: a list of parts searched by code, name or barcode through
// SipStokAra, plus a per-warehouse strip. Its widgets are copied into form members so the rest of
// the form can use them directly. The returned panel is placed in the splitter by SiparisBolmesi.
SiparisStokPaneli* TFormSipAl::kurStokPaneli()
{
    using K = SiparisStokPaneli::Kolon;
    QList<K> kolonlar = {
        {"Stok Kodu", [](const SipStok& s) -> QVariant { return s.STOK_KOD_NO; }},
        {"Stok Adı", [](const SipStok& s) -> QVariant { return s.STOK_ADI_TR; }},
        {"Sat.Fyt.TL", [](const SipStok& s) -> QVariant { return s.SAT_FYT_TL; }},
        {"Sat.Fyt.Dvz", [](const SipStok& s) -> QVariant { return s.SAT_FYT_DOVIZ; }},
        {"Döviz", [](const SipStok& s) -> QVariant { return s.FYT_KUR; }},
        {"KDV", [](const SipStok& s) -> QVariant { return s.KDV; }},
        {"AnaGrup", [](const SipStok& s) -> QVariant { return s.PAY; }},
        {"Alış Fyt.TL", [](const SipStok& s) -> QVariant { return s.ALIS_FYT_TL; }},
        {"Alıs Fyt.Dvz", [](const SipStok& s) -> QVariant { return s.ALIS_FYT_DOVIZ; }},
        {"Marka", [](const SipStok& s) -> QVariant { return s.MARKAKOD; }},
    };
    m_stokPaneli = new SiparisStokPaneli(
        m_db, this, {S("Koda Göre Arama"), S("Ada Göre Arama"), S("Barkod a Göre Arama")}, std::move(kolonlar),
        [this](SipStokArama tur, const QString& metin) { return SipStokAra(m_ctx, m_db, tur, metin); });
    // Aliases only: the panel owns these widgets and keeps them alive.
    CmbAramaModu = m_stokPaneli->CmbAramaModu;
    EditAra = m_stokPaneli->EditAra;
    GridStok = m_stokPaneli->GridStok;
    GridDepo = m_stokPaneli->GridDepo;
    // Here a warehouse holding the part reads "name>" even with no shelf.
    GridDepo->setBosRafIsaretli(true);
    m_stokArama = m_stokPaneli->arama;
    LblListeModu = m_stokPaneli->LblListeModu;
    BtnListeModu = m_stokPaneli->BtnListeModu;
    m_stokPaneli->aramaMenusuKur();
    // F5 switches between barcode and keyboard search at once, wherever the
    // cursor is, as the list's button says.
    auto* listeModu = new QAction(this);
    listeModu->setObjectName(S("ListeModuDegistir"));
    listeModu->setShortcut(QKeySequence(Qt::Key_F5));
    // WidgetWithChildrenShortcut keeps F5 live whenever focus is anywhere inside this form,
    // including the lines grid and the header boxes.
    listeModu->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(listeModu);
    connect(listeModu, &QAction::triggered, this,
            Guarded([this] { m_stokPaneli->listeModu(!m_stokPaneli->barkodListe()); }));
    // A scanned barcode only lists its part here; Enter or a double click adds it.
    connect(m_stokPaneli, &SiparisStokPaneli::secildi, this, Guarded([this](int sira, bool tarama) {
                if (!tarama)
                    stokEkle(sira);
            }));
    // Moving in the stock list hands the focused part to that list (m_stokOdak true) and shows its
    // warehouses and availability.
    connect(m_stokPaneli, &SiparisStokPaneli::satirDegisti, this, Guarded([this] {
                m_stokOdak = true;
                if (const SipStok* s = m_stokPaneli->secili())
                    stokDurumuGoster(s->STOK_NO);
            }));
    return m_stokPaneli;
}

// Lays out the command row in three groups: document commands with the part info buttons, the
// stock browser, then a stretch that pushes save, cancel and close to the right end.
void TFormSipAl::kurDugmeler()
{
    using F = TFormSipAl;
    QHBoxLayout* h = komutSatiri();
    const FormKomutu<F> kKomutlar[] = {
        {&F::BtnTeklif, "BtnTeklif", "Teklif Aktar", {}, {}, &F::BtnTeklifClick},
        {&F::BtnExcelden, "BtnExcelden", "Excelden Al", {}, {}, &F::BtnExceldenClick},
        {&F::BtnNetHesap, "BtnNetHesap", "Net &Hesap Güncelle", {}, {}, &F::BtnNetHesapClick},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, &F::BtnSatirSilClick},
        {&F::BtnYazdir, "BtnYazdir", "&Yazdır", {}, {}, &F::BtnYazdirClick},
        {&F::BtnDizayn, "BtnDizayn", "Yazdır &Dizayn", {}, {},
         [](F* f) { report::RaporTasarla(f->m_db, SablonSipAl, f); }},
        {&F::BtnExcel, "BtnExcel", "Excele Aktar", {}, {}, [](F* f) { GridExport(S("E"), f->GridSatir, true); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, kKomutlar, h);
    // The info buttons ask for the focused part at click time, so they follow whichever grid last
    // had the user's attention.
    const ParcaBilgiDugmeleri bilgi = ParcaBilgiDugmeleriKur(m_ctx, this, h, [this] {
        return OdaktakiParcaBul(m_stokOdak, m_stokPaneli->secili(), GridSatir->currentRow(), m_sip.satirlar);
    });
    BtnStokKarti = bilgi.BtnStokKarti;
    BtnStokHareket = bilgi.BtnStokHareket;
    // The stock browser, without picking; the save and the closing commands at the right end.
    const FormKomutu<F> kSonKomutlar[] = {
        {&F::BtnStokKayitlari, "BtnStokKayitlari", "Stok Kayıtları", {}, {},
         [](F* f) { stock::StokSec(f->m_ctx, 0, f); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, kSonKomutlar, h);
    // The stock browser is disabled only when the user's stok right starts with "H" in either
    // case. An empty right leaves it enabled.
    BtnStokKayitlari->setEnabled(m_ctx.AktifKullanici.stok.left(1).toUpper() != QLatin1String("H"));
    h->addStretch(1);
    const FormKomutu<F> kKayitKomutlari[] = {
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, &F::BtnVazgecClick},
        {&F::BtnKapat, "BtnKapat", "K&apat"},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, kKayitKomutlari, h);
    // Close has no handler in the command table. It goes through QWidget::close, so the closing
    // rule set in the constructor still warns about unsaved work.
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close); // unguarded: ui only
    // Quote transfer is only offered when TeklifSeciciVar reports a quote picker.
    BtnTeklif->setEnabled(TeklifSeciciVar());
    // The key layer: save, print, delete the current line, and Insert adds
    // the part chosen in the stock list.
    tusBagla(BelgeKomutu::Kaydet, BtnKaydet);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    // Insert runs the same path as the stock list's add command, through m_stokArama.
    tusBagla(BelgeKomutu::SatirEkle, [this] { StokEkleClick(); });
}

// Writes every header field from m_sip. m_gosteriliyor is held true throughout, so signals raised
// by setDate, setTime or the discount box do not mark the form changed or re-read the header
// halfway through.
void TFormSipAl::basligiGoster()
{
    m_gosteriliyor = true;
    LblNo->setText(QString::number(m_sip.SIPARIS_NO, 'f', 0));
    LblWebSipNo->setText(m_sip.WEB_SIPNO > 0 ? QString::number(m_sip.WEB_SIPNO, 'f', 0) : QString());
    EditTarih->setDate(m_sip.SIPARIS_TRH);
    // An order without a valid time shows 00:00. basligiAl then saves that time back into SAAT.
    EditSaat->setTime(m_sip.SAAT.isValid() ? m_sip.SAAT : QTime(0, 0));
    EditCari->setText(m_sip.CARI_KODU);
    // The account name is looked up again from CARI on each display, so it is never stored in
    // m_sip.
    LblCariAdi->setText(SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), m_sip.CARI_KODU).toString());
    iskontoGoster(m_sip.ISKONTO);
    EditPlaka->setText(m_sip.PLAKA);
    EditAciklama->setText(m_sip.ACIKLAMA);
    KayitliKoduGoster(CmbStatu, m_sip.STATU, -1);
    KayitliKoduGoster(CmbTur, m_sip.SIPARIS_TURU);
    EditSevkCari->setText(m_sip.SEVK_CARI);
    sevkCarisiniGoster();
    KayitliKoduGoster(CmbPerKod, m_sip.PER_KOD);
    KayitliKoduGoster(CmbHazirlayan, m_sip.HAZIRLAYAN);
    EditKargoNo->setText(m_sip.KARGO_NO);
    EditDosyaNo->setText(m_sip.DOSYA_NO);
    m_gosteriliyor = false;
}

// Copies the header widgets back into m_sip. Fields are assigned one by one, so a refusal partway
// through leaves the fields before it already updated in m_sip.
void TFormSipAl::basligiAl()
{
    // No order takes an account that does not exist.
    basligiOku(m_db, m_sip);
    m_sip.SAAT = EditSaat->time();
    m_sip.PLAKA = EditPlaka->text().trimmed();
    m_sip.ACIKLAMA = EditAciklama->text().trimmed();
    m_sip.STATU = CmbStatu->currentData().toInt();
    m_sip.SIPARIS_TURU = CmbTur->currentData().toString();
    const QString sevk = EditSevkCari->text().trimmed();
    // The ship-to code is only checked when it differs from the stored one. A stored code is kept
    // as it is, and a refused new code throws before SEVK_CARI is overwritten.
    if (sevk != m_sip.SEVK_CARI)
        if (const QString red = accounts::CariKoduRed(m_db, sevk); !red.isEmpty())
            throw IslemReddi(red, MsgIcon::Warning);
    m_sip.SEVK_CARI = sevk;
    m_sip.PER_KOD = CmbPerKod->currentData().toString();
    m_sip.HAZIRLAYAN = CmbHazirlayan->currentData().toString();
    m_sip.KARGO_NO = EditKargoNo->text().trimmed();
    m_sip.DOSYA_NO = EditDosyaNo->text().trimmed();
}

// CariSec returns an empty code when the user picks nothing, and then the field keeps its old
// value.
void TFormSipAl::BtnSevkCariClick()
{
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    EditSevkCari->setText(kod);
    sevkCarisiniGoster();
    baslikDegisti();
}

void TFormSipAl::sevkCarisiniGoster()
{
    // Reads the code from the edit box rather than from m_sip, so the details follow a code that
    // has been typed or picked but not yet read back.
    const AlSipSevkBilgisi b = AlSipSevkCarisi(m_db, EditSevkCari->text());
    LblSevkAdi->setText(b.ad);
    LblSevkTel->setText(b.telefon);
    LblSevkAdres->setText(b.adres);
}

void TFormSipAl::BtnKargoClick()
{
    // The tracking number is required; a blank one is refused with a warning and nothing is
    // opened.
    const QString no = EditKargoNo->text().trimmed();
    if (no.isEmpty())
        throw IslemReddi(S("Lütfen bir Kargo Numarası giriniz !"), MsgIcon::Warning);
    // The tracking address is PARAMET's TAKIP_LINK with the number appended as is. A link ending
    // in a query parameter and the number 12345 therefore open that parameter with 12345.
    const QString link = SqlLookup(m_db, S("SELECT TAKIP_LINK FROM PARAMET")).toString().trimmed();
    OpenUrl(QUrl(link + no));
}

// Rebuilds the whole lines grid from m_sip, then the totals label. m_gosteriliyor stops the cell
// writes from being taken as user edits by hucreDuzenlendi.
void TFormSipAl::satirlariGoster()
{
    m_gosteriliyor = true;
    const Yukleme y(this);
    satirSayisi(int(m_sip.satirlar.size()));
    // Bit 8 of the user's rights decides whether names and prices can be typed. For example,
    // stok_adi 12 (8+4) leaves the name editable, while 4 makes it read-only.
    const bool adYazilir = (m_ctx.AktifKullanici.stok_adi & 8) != 0;
    const bool fiyatYazilir = (m_ctx.AktifKullanici.stok_fiyat & 8) != 0;
    for (int r = 0; r < m_sip.satirlar.size(); ++r) {
        const AlSipSatir& l = m_sip.satirlar.at(r);
        hucreKoy(r, aSira, QString::number(l.SIRA_NO), true, true);
        alanlariGoster(r, kAlSipTablosu, l);
        // The money columns are derived from the line on every redraw. The discounted unit price
        // and the discounted amount also take the order's header discount m_sip.ISKONTO, so
        // changing the header discount alone changes them.
        for (const auto& [kolon, tutar] :
             {std::pair{aKdvsiz, l.KDVsizBrFyt()}, std::pair{aKdvli, l.KDVliBrFyt()}, std::pair{aTutar, l.TUTAR()},
              std::pair{aIskFiyat, l.ISK_FIYAT(m_sip.ISKONTO)}, std::pair{aKalemIsk, l.KALEM_ISK()},
              std::pair{aIskluTutar, l.ISKLU_TUTAR(m_sip.ISKONTO)}, std::pair{aKdvliTutar, l.KdvliTUTAR()}})
            hucreKoy(r, kolon, FormatMoney(tutar, MoneyDisplayFormat()), true, true);
        // Delivery dates are written as dd.MM.yyyy, and an invalid date gives an empty cell. This
        // is the text SiparisTeslimTarihi reads back in hucreDuzenlendi.
        hucreKoy(r, aTeslim, l.TESLIM_TRH.isValid() ? l.TESLIM_TRH.toString(S("dd.MM.yyyy")) : QString());
        // Without the right, the name and both price cells lose their editable flag, row by row,
        // whatever the column table allows.
        for (const auto& [kolon, yazilir] :
             {std::pair{aAd, adYazilir}, std::pair{aFiyat, fiyatYazilir}, std::pair{aDvzFiyat, fiyatYazilir}})
            if (!yazilir)
                GridSatir->item(r, kolon)->setFlags(GridSatir->item(r, kolon)->flags() & ~Qt::ItemIsEditable);
    }
    m_gosteriliyor = false;
    // The totals come from m_sip.toplam() over the lines as they now stand, formatted with the
    // shared money display format.
    const AlSipToplam t = m_sip.toplam();
    const QString f = MoneyDisplayFormat();
    LblToplam->setText(S("Toplam Tutarı: %1   İskonto: %2   KDV: %3   Genel Toplam: %4")
                           .arg(FormatMoney(t.TOPLAM_TUTAR, f), FormatMoney(t.ISK_TUTAR, f), FormatMoney(t.KDV_TUTAR, f),
                                FormatMoney(t.GENEL_TOPLAM, f)));
    SiparisSutunlariSigdir(GridSatir);
}

// Applies a typed cell to its line. It returns false when the edit is ignored: while the form is
// being filled, for a row outside m_sip, or when hucreyiYaz does not take the column. Otherwise it
// returns true after recomputing and redrawing the whole order.
bool TFormSipAl::hucreDuzenlendi(int satir, int sutun, const QString& metin)
{
    if (m_gosteriliyor || satir < 0 || satir >= m_sip.satirlar.size())
        return false;
    AlSipSatir& l = m_sip.satirlar[satir];
    // A copy of the line before the edit, so any failure below can restore it.
    const AlSipSatir once = l;
    try {
        // The delivery date has no field binding in the column table, so it is parsed here by
        // SiparisTeslimTarihi.
        if (sutun == aTeslim)
            l.TESLIM_TRH = SiparisTeslimTarihi(metin);
        else if (!hucreyiYaz(kAlSipTablosu, l, sutun, metin))
            return false;
        // A line of another currency takes its rate and local price now: a
        // currency without a rate of the order's day is refused here.
        if (sutun == aDoviz || sutun == aDvzFiyat)
            AlSipSatirKontrol(m_ctx, m_db, m_sip.SIPARIS_TRH, m_sip.ISKONTO, l);
    } catch (...) {
        // On any exception, the line gets its old values back and the grid is redrawn, so the
        // refused text does not stay in the cell. The exception is then passed on to the caller's
        // guard.
        l = once;
        satirlariGoster(); // the line keeps what it had
        throw;
    }
    // An emptied quantity is one piece.
    if (sutun == aMiktar && metin.trimmed().isEmpty())
        l.SIP_MIK = 1;
    // A discount over the user's limit only brings a message here; the typed rate stays on the
    // line.
    if (sutun == aIsk)
        if (const auto m = IskontoSiniri(m_ctx.AktifKullanici, false, l.ISK_ORAN))
            ShowInfo(*m);
    // The header is read before AlSipHesapla so the recomputation uses the discount and date on
    // screen. basligiAl runs after the try block, so a refusal from it leaves the edited line with
    // its new value.
    basligiAl();
    AlSipHesapla(m_ctx, m_db, m_sip);
    setDegisti();
    satirlariGoster();
    return true;
}

// Marks the order changed, reads the header and recomputes all lines. setDegisti comes first, so
// even a refusal from basligiAl leaves the form counted as changed.
void TFormSipAl::baslikDegisti()
{
    if (m_gosteriliyor)
        return;
    setDegisti();
    basligiAl();
    AlSipHesapla(m_ctx, m_db, m_sip);
    satirlariGoster();
}

void TFormSipAl::stokDurumuGoster(double stokNo)
{
    // The warehouse strip always follows the part. The availability label below is only read from
    // the database when it is visible.
    GridDepo->goster(stokNo);
    if (LblStokDurum->isHidden())
        return;
    // Reserved and stock quantities come from AlSipStokDurum, and the sellable quantity is worked
    // out by the returned record's satilabilir().
    const AlSipStokDurumu d = AlSipStokDurum(m_db, stokNo);
    const QString f = S("0.##");
    LblStokDurum->setText(S("Rezerv Mik: %1   Stok Mik: %2   Satılabilir Mik: %3")
                              .arg(FormatMoney(d.rezerv, f), FormatMoney(d.stok, f), FormatMoney(d.satilabilir(), f)));
}

void TFormSipAl::AraClick()
{
    // Runs the panel's search with its current mode and text.
    m_stokArama->ara();
}

void TFormSipAl::StokEkleClick()
{
    // Adds the stock list's selected part through the panel, the same path as the secildi signal.
    m_stokArama->seciliyiEkle();
}

// Adds the part in row r of the stock list to the order. Rows outside the list are ignored. The
// header is read first so the new line is priced against the current date and discount.
void TFormSipAl::stokEkle(int r)
{
    if (r < 0 || r >= m_stokPaneli->stoklar().size())
        return;
    basligiAl();
    // AlSipParcaEkle returns the line index to move to, or a negative value when no line is to be
    // focused.
    const int i = AlSipParcaEkle(m_ctx, m_db, m_sip, m_stokPaneli->stoklar().at(r).STOK_NO);
    setDegisti();
    satirlariGoster();
    if (i >= 0) {
        // Focus goes to the new line's quantity cell, so the user can type the amount straight
        // away.
        GridSatir->setCurrentCell(i, aMiktar);
        GridSatir->setFocus(Qt::OtherFocusReason);
    }
}

void TFormSipAl::BtnCariClick()
{
    // An empty result, where the picker gave no account, leaves the current account unchanged.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        cariAta(kod);
}

// Sets the order's account. The account's discount is put into the discount box under
// m_gosteriliyor, so that redraw is not taken as a user edit. baslikDegisti then reads both into
// m_sip and reprices every line. Any note from AlSipCariIskontosu is shown before the
// recomputation, and CariMesajKontrol runs last with the displayed name.
void TFormSipAl::cariAta(const QString& kod)
{
    QString mesaj;
    const double isk = AlSipCariIskontosu(m_ctx, m_db, kod, &mesaj);
    m_gosteriliyor = true;
    EditCari->setText(kod);
    iskontoGoster(isk);
    m_gosteriliyor = false;
    LblCariAdi->setText(SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), kod).toString());
    if (!mesaj.isEmpty())
        ShowInfo(mesaj);
    baslikDegisti();
    CariMesajKontrol(m_ctx, m_db, kod, LblCariAdi->text());
}

void TFormSipAl::BtnTeklifClick()
{
    // A negative result means no quote was chosen, and the order is left as it is.
    const double tekno = TeklifSecimi(m_ctx, S("1"), this);
    if (tekno < 0)
        return;
    // The quote's lines are brought into the order through iceAktar, which reads the header,
    // redraws, and marks the form changed.
    iceAktar([&](AlSip& s) { AlSipTekliftenAktar(m_ctx, m_db, s, tekno); });
}

void TFormSipAl::BtnExceldenClick()
{
    // No sheet (nullopt) means the user cancelled the file choice.
    const std::optional<SheetTable> t = SiparisExceli(AlSipExcelFormatMesaji());
    if (!t)
        return;
    std::optional<QString> sinir;
    // The import may return a limit message, which is shown only after the grid has been redrawn.
    iceAktar([&](AlSip& s) { sinir = AlSipExceldenAktar(m_ctx, m_db, s, *t); });
    if (sinir)
        ShowInfo(*sinir);
}

void TFormSipAl::iceAktar(const std::function<void(AlSip&)>& al)
{
    // Hands the order and four steps to SiparisIceAktar: mark changed, read the header, run the
    // import on the order, and redraw. Both quote and spreadsheet imports share this path.
    SiparisIceAktar<AlSip>(m_sip, [this] { setDegisti(); }, [this] { basligiAl(); }, al, [this] { satirlariGoster(); });
}

// Recomputes and redraws all lines from the header on screen. It does not call setDegisti itself.
void TFormSipAl::BtnNetHesapClick()
{
    basligiAl();
    AlSipHesapla(m_ctx, m_db, m_sip);
    satirlariGoster();
}

void TFormSipAl::BtnSatirSilClick()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_sip.satirlar.size())
        return;
    // A line with a delivered (reserved) quantity above zero cannot be removed.
    if (m_sip.satirlar.at(r).REZERV_MIK > 0)
        throw IslemReddi(S("Teslim edilmiş kalem silinemez!"), MsgIcon::Warning);
    // The line leaves only m_sip; the database changes when the order is saved.
    m_sip.satirlar.removeAt(r);
    setDegisti();
    satirlariGoster();
}

void TFormSipAl::BtnKaydetClick()
{
    // The header is read first, so a refused account or ship-to code stops the save before
    // AlSipKaydet.
    basligiAl();
    // An empty account only moves focus to the account box; AlSipKaydet is still called and
    // decides whether to refuse.
    if (m_sip.CARI_KODU.isEmpty())
        EditCari->setFocus();
    AlSipKaydet(m_ctx, m_db, m_sip);
    // The changed flag is cleared before accept(), so the closing rule does not warn about work
    // that has just been saved.
    setDegisti(false);
    // The order is committed before the question, so the print reads what was saved.
    if (AskYesNo(S("Siparişi yazdırmak ister misiniz?")))
        AlSipYazdir(m_db, m_sip.SIPARIS_NO);
    accept();
}

void TFormSipAl::BtnYazdirClick()
{
    // The print reads the order from the database: what is on screen must be saved.
    if (m_sip.yeni || degisti())
        throw IslemReddi(SiparisYazdirmaMesaji(), MsgIcon::Information);
    AlSipYazdir(m_db, m_sip.SIPARIS_NO);
}

void TFormSipAl::BtnVazgecClick()
{
    // Clearing the changed flag lets reject() close without the unsaved-work warning. Edits to
    // m_sip are dropped with the form.
    setDegisti(false);
    reject();
}

// Opens the order form modally after checking the user's al_sip right. The return value is -1 on
// both paths.
double ShowSipAl(SessionContext& ctx, double siparisNo, QWidget* parent)
{
    if (!RightOpens(ctx.AktifKullanici.al_sip)) {
        ShowError(S("Yetkiniz yok!"));
        return -1;
    }
    TFormSipAl f(ctx, siparisNo, parent);
    RunModal(f);
    return -1;
}

// ---- the customer orders list ------------------------------------------------------------

TFormSipAlBak::TFormSipAlBak(SessionContext& ctx, int mode, const QString& cariKod, QWidget* parent)
    : SiparisListesiFormu("FormSipAlBak", S("Eski Alınan Siparişler"), parent), m_ctx(ctx), m_db(ctx.Database1)
{
    // The hourglass while the list is built and read.
    const WaitCursor bekle;
    auto* v = new QVBoxLayout(this);
    auto* f = new QHBoxLayout;
    CmbBackOrder = new QComboBox(this);
    CmbBackOrder->setObjectName(S("CmbBackOrder"));
    CmbBackOrder->addItems({S("Hepsi"), S("B/O Olan"), S("B/O Olmayan")});
    // Back-order choice by index: 0 all, 1 only with back orders, 2 only without. The list opens
    // on 1, and listeyiAc passes the index as it is.
    CmbBackOrder->setCurrentIndex(1);
    EditCari = new QLineEdit(cariKod, this);
    EditCari->setObjectName(S("EditCari"));
    EditPlaka = new QLineEdit(this);
    EditPlaka->setObjectName(S("EditPlaka"));
    BtnCariSec = new QPushButton(S("..."), this);
    BtnCariSec->setObjectName(S("BtnCariSec"));
    BtnCariSec->setToolTip(S("Cari  Seç Ctrl-C"));
    // Ctrl+C opens the account picker from anywhere in the window.
    PencereKisayolu(BtnCariSec, QKeySequence(Qt::CTRL | Qt::Key_C));
    f->addWidget(new QLabel(S("Back Order"), this));
    f->addWidget(CmbBackOrder);
    f->addWidget(new QLabel(S("Cari Kod"), this));
    f->addWidget(EditCari);
    f->addWidget(BtnCariSec);
    f->addWidget(new QLabel(S("Plaka"), this));
    f->addWidget(EditPlaka);
    // Each search field gets a caption and a box in the first row, and Enter in it reruns the
    // list.
    const auto arama = [&](QLineEdit*& e, const char* ad, const char* baslik) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        f->addWidget(new QLabel(S(baslik), this));
        f->addWidget(e);
    };
    arama(EditSipNo, "EditSipNo", "Sipariş No");
    arama(EditWebSipNo, "EditWebSipNo", "Web Sip.No");
    arama(EditDosyaNo, "EditDosyaNo", "Dosya No");
    arama(EditStokKodu, "EditStokKodu", "Stok Kodu");
    BtnStokSec = new QPushButton(S("..."), this);
    BtnStokSec->setObjectName(S("BtnStokSec"));
    BtnStokSec->setToolTip(S("Stok Sec"));
    f->addWidget(BtnStokSec);
    f->addStretch(1);
    v->addLayout(f);
    // The filter row: state and order days, applied with "Filtrele".
    auto* f2 = new QHBoxLayout;
    CmbDurum = new QComboBox(this);
    CmbDurum->setObjectName(S("CmbDurum"));
    // An empty first state carries -1 as its data, which listeyiAc puts into f.statu when no state
    // is chosen.
    CmbDurum->addItem(QString(), -1);
    for (int st : kStatuler)
        CmbDurum->addItem(AlSipStatuAdi(st), st);
    DtBas = workshop::BosTarihEdit(this, "DtBas");
    DtBit = workshop::BosTarihEdit(this, "DtBit");
    f2->addWidget(new QLabel(S("Durum"), this));
    f2->addWidget(CmbDurum);
    f2->addWidget(new QLabel(S("Fatura Tarihi"), this));
    f2->addWidget(DtBas);
    f2->addWidget(DtBit);
    BtnFiltrele = KomutDugmesi(this, f2, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(this, f2, "BtnFiltreKaldir", S("&Filtre Kaldır"));
    f2->addStretch(1);
    v->addLayout(f2);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] { listeyiAc(); }));
    // Removing the filter clears the account, both dates, the state and the back-order choice, but
    // keeps the plate, numbers and stock code.
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] {
                EditCari->clear();
                workshop::BosTarihSil(DtBas);
                workshop::BosTarihSil(DtBit);
                CmbDurum->setCurrentIndex(0);
                CmbBackOrder->setCurrentIndex(0);
                listeyiAc();
            }));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] {
                const QString kod = accounts::CariSec(m_ctx, 1, this);
                if (kod.isEmpty())
                    return;
                EditCari->setText(kod);
                listeyiAc();
            }));
    connect(BtnStokSec, &QPushButton::clicked, this, Guarded([this] {
                stock::TypeStok k;
                // StokSecKayit fills k; an empty stock code means nothing was picked.
                stock::StokSecKayit(m_ctx, 1, k, this);
                if (k.StokKod.isEmpty())
                    return;
                EditStokKodu->setText(k.StokKod);
                listeyiAc();
            }));
    connect(CmbBackOrder, &QComboBox::activated, this, Guarded([this] { listeyiAc(); }));
    for (QLineEdit* e : {EditCari, EditPlaka, EditSipNo, EditWebSipNo, EditDosyaNo, EditStokKodu})
        connect(e, &QLineEdit::returnPressed, this, Guarded([this] { listeyiAc(); }));
    kurListeler(v, SiparisBasliklari(alSipListeKolonlari()), SiparisBasliklari(alSipDetayKolonlari()));
    kurKomutlar(v, m_ctx.AktifKullanici, &t_user::al_sip, "Kapat");
    // Picking for a customer: only that customer's open orders.
    secimGoster(mode == 1);
    if (mode == 1) {
        CmbBackOrder->setCurrentIndex(1);
        CmbBackOrder->setEnabled(false);
        EditCari->setEnabled(false);
        BtnCariSec->setEnabled(false);
        BtnFiltreKaldir->setEnabled(false);
    }
    resize(1100, 650);
    listeyiAc();
}

// Reads every filter box into AlSipFiltre and writes the matching orders into GridSiparis.
// siparisNo is passed on to siparisleriYaz.
void TFormSipAlBak::listeyiAc(double siparisNo)
{
    AlSipFiltre f;
    f.backOrder = CmbBackOrder->currentIndex();
    f.cariKodu = EditCari->text().trimmed();
    f.plaka = EditPlaka->text().trimmed();
    f.siparisNo = EditSipNo->text().trimmed().toDouble();
    f.webSipNo = EditWebSipNo->text().trimmed().toDouble();
    f.dosyaNo = EditDosyaNo->text().trimmed();
    f.stokKodu = EditStokKodu->text().trimmed();
    f.statu = CmbDurum->currentData().toInt();
    f.basTarih = workshop::BosTarih(DtBas);
    f.bitTarih = workshop::BosTarih(DtBit);
    const QList<AlSipListeSatir> liste = AlSipListesi(m_db, f);
    siparisleriYaz(liste, alSipListeKolonlari(), siparisNo);
    // Shipped orders stand in grey.
    for (int r = 0; r < liste.size(); ++r)
        if (liste.at(r).sevkEdildi)
            for (int c = 0; c < GridSiparis->columnCount(); ++c) {
                GridSiparis->item(r, c)->setBackground(QColor(0xd0, 0xd0, 0xd0));
                GridSiparis->item(r, c)->setToolTip(S("Sevk Edilmiş Sipariş"));
            }
}

// Shows the current list row's order lines with availability. With no current order (number 0 or
// less, or not found), the details grid is emptied.
void TFormSipAlBak::satirlariGoster()
{
    using D = AlSipDetay;
    const double no = currentNo();
    // Sorting is released before the rows are written, so row i stays satirlar[i] for the
    // colouring below.
    SiralamayiBirak(GridDetay);
    const auto s = no > 0 ? AlSipOku(m_db, no) : std::nullopt;
    QList<D> satirlar;
    if (s)
        for (const AlSipSatir& l : s->satirlar)
            satirlar.append({l, AlSipKarsilanir(m_db, l.STOK_NO, l.SIP_MIK)});
    SiparisSatirlariYaz(GridDetay, satirlar, alSipDetayKolonlari());
    for (int i = 0; i < satirlar.size(); ++i)
        if (const int k = satirlar.at(i).karsilama; k > 0)
            GridDetay->item(i, 8)->setBackground(k == 2 ? QColor(0xc8, 0xe6, 0xc9) : QColor(0xff, 0xf5, 0x9d));
    SiparisSutunlariSigdir(GridDetay);
}

// Opens the order in the edit form, modally over this list.
void TFormSipAlBak::siparisAc(double siparisNo) { ShowSipAl(m_ctx, siparisNo, this); }

// Deletes the order through AlSipSil, which is given the session as well.
void TFormSipAlBak::siparisSil(double siparisNo) { AlSipSil(m_ctx, m_db, siparisNo); }

double SelectSipAl(SessionContext& ctx, int mode, const QString& cariKod, QWidget* parent)
{
    TFormSipAlBak f(ctx, mode, cariKod, parent);
    // Returns 0 unless the list was closed by accepting. Otherwise it returns the chosen order's
    // number from secilen().
    if (RunModal(f) != QDialog::Accepted)
        return 0;
    return f.secilen();
}

} // namespace tornaly::invoicing
