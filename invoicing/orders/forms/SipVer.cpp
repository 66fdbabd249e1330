/*
 * Edits the outgoing supplier order ("Verilen Siparişler") held in m_sip. The header widgets are
 * written into m_sip by basligiAl and filled from it by basligiGoster; the lines are drawn by
 * satirlariGoster and changed through hucreDuzenlendi; kilitleriUygula enables or disables
 * controls from the send state, the edit mode and the claim flag. While the form fills its own
 * widgets, m_gosteriliyor is true, so the handlers ignore the signals that filling triggers. Most
 * actions follow one sequence: basligiAl so m_sip has the header as typed, then the change,
 * setDegisti, satirlariGoster and kilitleriUygula. Parts come in from the stock panel through
 * stokEkle and parcaEkle.
 */
#include "invoicing/orders/forms/SipVer.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"

#include "accounts/cards/BrCari.h"
#include "aftersales/claims/forms/brClaim.h"
#include "connection/DialogRunner.h"
#include "context/OzelFirma.h"
#include "controls/FormKomutlari.h"
#include "dm/DataTransfer.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "stock/search/SatirArama.h"
#include "guard/IslemReddi.h"
#include "accounts/cards/CariArama.h"
#include "controls/KodAlani.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/orders/VerSipGonder.h"
#include "invoicing/orders/SiparisBaski.h"
#include "invoicing/orders/forms/SipAtil.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "invoicing/orders/forms/SiparisStokPaneli.h"
#include "invoicing/orders/forms/SiparisTablo.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/CentralServices.h"
#include "services/TeklifSecici.h"
#include "sql/SqlHelpers.h"
#include "stock/central/MerkezStokFormlari.h"
#include "util/Utf8.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;

// These are the column indexes of GridSatir, numbered from 0, so sMiktar is 3 and sAciklama is 15.
// They must keep the order of kVerSipKolonlari, because the grid takes its headings from that
// table and the code addresses cells by these numbers.
enum SatirSutun {
    sSira, sKod, sAd, sMiktar, sGelen, sKalan, sFiyat, sIskFiyat, sTutar, sDvzFiyat, sKur, sDoviz, sTeslim, sIsEmri,
    sIeSira, sAciklama
};

// The lines' columns: the quantity is typed until the order is sent, the
// delivery day and the note always. The line number, the discounted price,
// the delivery day and the work order's line are the form's own.
const SatirKolonu<VerSipSatir> kVerSipKolonlari[] = {
    {sSira, "SıraNo"},
    {sKod, "Parça Kod", &VerSipSatir::STOK_KODU, {.salt = true}},
    {sAd, "Parça  Adı", &VerSipSatir::STOK_ADI, {.salt = true}},
    {sMiktar, "Sip. Miktar", &VerSipSatir::SIP_MIK, {.bicim = ",0.00", .sifirGorunur = true}},
    {sGelen, "Gelen Miktar", &VerSipSatir::GELEN_MIK, {.salt = true, .bicim = ",0.00", .sifirGorunur = true}},
    {sKalan, "Kalan", &VerSipSatir::BACK_ORDER, {.salt = true, .bicim = ",0.00", .sifirGorunur = true}},
    {sFiyat, "Birim Fiyatı", &VerSipSatir::BRM_FYT, {.salt = true, .sifirGorunur = true}},
    {sIskFiyat, "İskontolu F."},
    {sTutar, "Sipariş Tutarı", &VerSipSatir::SIP_TUTAR, {.salt = true, .sifirGorunur = true}},
    {sDvzFiyat, "Döviz Fiyat", &VerSipSatir::FYT_DOVIZ, {.salt = true, .sifirGorunur = true}},
    {sKur, "Dvz.Kur", &VerSipSatir::TL_KURDEGER, {.salt = true, .bicim = "0.0####", .sifirGorunur = true}},
    {sDoviz, "Döviz", &VerSipSatir::DOVIZ_KODU, {.salt = true}},
    {sTeslim, "Teslim Tarihi"},
    {sIsEmri, "İş Emri No", &VerSipSatir::IS_EMRI_NO, {.salt = true}},
    {sIeSira, "İE.SıraNo"},
    {sAciklama, "Açıklama", &VerSipSatir::ACIKLAMA, {.uzunluk = 30, .kural = MetinKurali::Kirp}},
};

// The same table supplies the headings, fills a row's fields in alanlariGoster, and writes a typed
// cell back into a line through yaz.
const SatirKolonlari<VerSipSatir> kVerSipTablosu(kVerSipKolonlari);

} // namespace

// Any siparisNo above -1, 0 included, is read from the database, and yukle refuses a number it
// cannot find. A non-empty ieno is kept in m_isEmri so that saving can send a work order's order
// on its own.
TFormsipver::TFormsipver(SessionContext& ctx, const QString& ieno, double siparisNo, QWidget* parent)
    : BelgeFormu("Formsipver", S("Verilen Siparişler"), parent), m_ctx(ctx), m_db(ctx.Database1), m_isEmri(ieno)
{
    // Closing the window with unsaved work is refused: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, S("Değişikliği Saklayın yada İptal Ediniz!"));
    ust()->addWidget(kurBaslik());
    GridSatir = satirGridiKur("GridSatir", kVerSipTablosu.basliklar());
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, S("VERSIPDE"), {{sTeslim, "TESLIM_TRH"}, {sAciklama, "ACIKLAMA"}});
    govde()->removeWidget(GridSatir); // it stands in the splitter, under its search boxes
    // Moving inside the lines gives the depot strip to the current line rather than to the stock
    // list.
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this] {
                m_stokOdak = false;
                depoGoster();
            }));
    govde()->addWidget(SiparisBolmesi(this, GridSatir, S("Aranan Parça Kodu"), S("Aranan Parça Adı"), &EditAranKod, &EditAranAd,
                                      [this](bool kodla) { SatiraGit(kodla); }, [this] { return kurStokPaneli(); }),
                       1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(S("LblToplam"));
    govde()->addWidget(LblToplam);
    kurDugmeler();
    resize(1250, 700);

    if (siparisNo > -1) {
        yukle(siparisNo);
    } else {
        m_sip = YeniVerSip(m_ctx, m_db);
        m_duzenleme = true; // a new order is being inserted
        if (!ieno.isEmpty()) {
            // An order built from a work order takes type "A" before IsEmrindenSiparis fills it.
            m_sip.SIPARIS_TURU = S("A");
            IsEmrindenSiparis(m_ctx, m_db, m_sip, ieno);
        }
        // A blank new order starts unchanged and can be left freely; an order filled from a work
        // order starts changed, so it has to be saved or cancelled.
        setDegisti(!ieno.isEmpty());
        basligiGoster();
        satirlariGoster();
    }
}

QWidget* TFormsipver::kurBaslik()
{
    auto* g = new QGroupBox(this);
    auto* l = new QGridLayout(g);
    // SiparisBasligiKur builds the shared header fields used below (number, date, account,
    // discount). The first lambda gives it the current account code, and the second routes a
    // chosen account through cariAta.
    SiparisBasligiKur(*this, m_db, g, l, 2, [this] { return m_sip.CARI_KODU; },
                      [this](const QString& kod) { cariAta(kod); });
    LblKod = new QLabel(g);
    LblKod->setObjectName(S("LblKod"));
    LblDurum = new QLabel(g);
    LblDurum->setObjectName(S("LblDurum"));
    CmbTur = new QComboBox(g);
    CmbTur->setObjectName(S("CmbTur"));
    for (const SipTipi& t : SipTipleri(m_db))
        CmbTur->addItem(t.kod + S(" - ") + t.ad, t.kod);
    // No type is selected until basligiGoster shows the order's own type.
    CmbTur->setCurrentIndex(-1);
    // Tab goes from the day to the type, then to the account.
    setTabOrder(EditTarih, CmbTur);
    ChkVerildi = new QCheckBox(S("Sipariş Verildi"), g);
    ChkVerildi->setObjectName(S("ChkVerildi"));
    EditGondTrh = new TTarihEdit(g);
    EditGondTrh->setObjectName(S("EditGondTrh"));
    // An order never sent has no send date: the field stays blank until it is ticked.
    EditGondTrh->setBosOlabilir(true);
    EditGonderen = new QLineEdit(g);
    EditGonderen->setObjectName(S("EditGonderen"));
    // The supplier's number comes back from the centre; the editor only shows it.
    EditDistSipNo = new QLineEdit(g);
    EditDistSipNo->setObjectName(S("EditDistSipNo"));
    EditDistSipNo->setReadOnly(true);

    BaslikYerlestir(g, l,
                    {{"Sipariş Kodu", LblKod, 0, 3},
                     {nullptr, LblDurum, 0, 4},
                     {"Sipariş Tarihi", EditTarih, 1, 1},
                     {"Sipariş Türü", CmbTur, 1, 3},
                     {"İskonto %", EditIskonto, 1, 5},
                     {nullptr, ChkVerildi, 3, 0},
                     {"Gönderilme Tarihi", EditGondTrh, 3, 3},
                     {"Gönderen", EditGonderen, 3, 5},
                     {"Tedarikçi Sip.No", EditDistSipNo, 4, 1}});

    connect(BtnCari, &QPushButton::clicked, this, Guarded(this, &TFormsipver::BtnCariClick));
    connect(EditTarih, &QDateEdit::dateChanged, this, Guarded([this] { baslikDegisti(); }));
    connect(EditIskonto, &QLineEdit::textEdited, this, Guarded([this] { baslikDegisti(); }));
    connect(EditGonderen, &QLineEdit::textEdited, this, Guarded([this] { baslikDegisti(); }));
    connect(EditGondTrh, &QDateEdit::dateChanged, this, Guarded([this] { baslikDegisti(); }));
    connect(ChkVerildi, &QCheckBox::toggled, this, Guarded([this](bool verildi) {
                // Ticked with no send date: it was sent today, unless the clerk types another day.
                if (verildi && !m_gosteriliyor && EditGondTrh->bos())
                    EditGondTrh->setTarih(ServerToday(m_db));
                baslikDegisti();
            }));
    connect(CmbTur, &QComboBox::activated, this, Guarded([this] {
                // The type proposes its discount; only a warranty order takes a claim.
                for (const SipTipi& t : SipTipleri(m_db))
                    if (t.kod == CmbTur->currentData().toString())
                        iskontoGoster(t.isk);
                baslikDegisti();
            }));
    // A brand dealer and the configured company send the order to the centre;
    // the others mark it sent by hand.
    const bool merkez = merkezeGonderilir();
    for (QWidget* w : {static_cast<QWidget*>(ChkVerildi), static_cast<QWidget*>(EditGondTrh),
                       static_cast<QWidget*>(EditGonderen)})
        BaslikAlaniGoster(w, !merkez);
    BaslikAlaniGoster(EditDistSipNo, merkez);
    // The account and sender boxes take no more characters than their VERSIPMA columns hold.
    KolonaSigdir(m_db, S("VERSIPMA"), {{EditCari, "CARI_KODU"}, {EditGonderen, "GONDEREN"}});
    return g;
}

SiparisStokPaneli* TFormsipver::kurStokPaneli()
{
    using K = SiparisStokPaneli::Kolon;
    QList<K> kolonlar = {
        {"Stok Kodu", [](const SipStok& s) -> QVariant { return s.STOK_KOD_NO; }, {}, "STOK_KOD_NO"},
        {"Stok Adı", [](const SipStok& s) -> QVariant { return s.STOK_ADI_TR; }, {}, "STOK_ADI_TR"},
        {"Grup", [](const SipStok& s) -> QVariant { return s.GRUP_NO; }},
        {"Alt Grup", [](const SipStok& s) -> QVariant { return s.ALTGRUP_NO; }},
        {"Satış Fiyat", [](const SipStok& s) -> QVariant { return s.SAT_FYT_TL; }},
        {"KDV", [](const SipStok& s) -> QVariant { return s.KDV; }},
        {"Eski Kod", [](const SipStok& s) -> QVariant { return s.ESKI_PART_NO; }},
        {"Yeni Kod", [](const SipStok& s) -> QVariant { return s.YENI_KOD; }},
        {"En Yeni Kod", [](const SipStok& s) -> QVariant { return s.YENI_KOD_SON; }},
        {"Satış Derecesi",
         [this](const SipStok& s) -> QVariant { return SatisDerecesiMetni(m_satisGunleri.value(s.STOK_NO, -1)); }},
        {"Sat.Fyt.Dvz", [](const SipStok& s) -> QVariant { return s.SAT_FYT_DOVIZ; }},
        {"Döviz", [](const SipStok& s) -> QVariant { return s.FYT_KUR; }},
        {"Kritik Sev.", [](const SipStok& s) -> QVariant { return s.KRITIK_SEV; }},
        {"Katsayı", [](const SipStok& s) -> QVariant { return s.QTY; }},
        {"Barkod", [](const SipStok& s) -> QVariant { return s.BARKOD; }},
    };
    // The search also reads when each part was sold last, for "Satış Derecesi".
    const auto ara = [this](SipStokArama tur, const QString& metin) {
        // The search filters on m_merkez ("M", "O" or whatever is set) and on the order's type,
        // and it refreshes the last-sale days each time it runs.
        QList<SipStok> l = SipStokAra(m_ctx, m_db, tur, metin, m_merkez, m_sip.SIPARIS_TURU);
        m_satisGunleri = SonSatisGunleri(m_db, ServerToday(m_db));
        return l;
    };
    m_stokPaneli = new SiparisStokPaneli(
        m_db, this, {S("Kod a Göre Arama"), S("Ada Göre Arama"), S("Barkod a Göre Arama")}, std::move(kolonlar), ara);
    CmbAramaModu = m_stokPaneli->CmbAramaModu;
    EditAra = m_stokPaneli->EditAra;
    EditAra->setPlaceholderText(S("A&ranan Stok").remove(u'&'));
    GridStok = m_stokPaneli->GridStok;
    GridDepo = m_stokPaneli->GridDepo;
    m_stokArama = m_stokPaneli->arama;
    LblListeModu = m_stokPaneli->LblListeModu;
    BtnListeModu = m_stokPaneli->BtnListeModu;
    connect(m_stokPaneli, &SiparisStokPaneli::secildi, this, Guarded([this](int sira, bool tarama) {
                // A part picked from the list leaves the clerk on its quantity; a scan keeps the box for the next.
                if (stokEkle(sira) && !tarama)
                    GridSatir->setFocus(Qt::OtherFocusReason);
            }));
    connect(m_stokPaneli, &SiparisStokPaneli::satirDegisti, this, Guarded([this] {
                m_stokOdak = true;
                depoGoster();
            }));
    // Each shortcut becomes an action on the given widget with WidgetWithChildrenShortcut context,
    // so its key works only while the focus is inside that widget, here the whole form.
    const auto kisayol = [&](const char* ad, const char* metin, const QKeySequence& tus, QWidget* yer,
                             std::function<void()> is) {
        auto* a = new QAction(S(metin), yer);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        yer->addAction(a);
        connect(a, &QAction::triggered, this, Guarded(std::move(is)));
    };
    // F5 switches between barcode and keyboard search at once, wherever the cursor is;
    // the barcode search has no other key here.
    m_stokArama->setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A), {});
    kisayol("BarkodAramaModu", "Barkod a Göre Arama", QKeySequence(Qt::Key_F5), this,
            [this] { m_stokPaneli->listeModu(!m_stokPaneli->barkodListe()); });
    // The search menu finds the barcode action by the object name set in kisayol, so the two names
    // must match.
    m_stokPaneli->aramaMenusuKur(findChild<QAction*>(S("BarkodAramaModu")));
    // Column 4 gives the old code and any other column gives the new code. With nothing selected
    // the result is an empty string, which KodIleAra ignores.
    const auto satirKodu = [this](int sutun) {
        const SipStok* s = m_stokPaneli->secili();
        if (!s)
            return QString();
        return sutun == 4 ? s->ESKI_PART_NO : s->YENI_KOD;
    };
    kisayol("EskiKodBul", "Parça Eski Kodu Bul", QKeySequence(S("Ctrl+E")), this, [this, satirKodu] {
        KodIleAra(satirKodu(4));
    });
    kisayol("YeniKodBul", "Parça Yeni Kodu Bul", QKeySequence(S("Ctrl+Y")), this, [this, satirKodu] {
        KodIleAra(satirKodu(5));
    });
    // The filter letter is stored in m_merkez and the list is searched again, so every later
    // search uses the same filter.
    kisayol("MerkezKaynakli", "Merkez Kaynaklı Stoklar", QKeySequence(S("Ctrl+M")), this,
            [this] { MerkezFiltresi(S("M")); });
    kisayol("MerkezKaynakliOlmayan", "Merkez Kaynaklı Olmayan Stoklar", QKeySequence(S("Ctrl+O")), this,
            [this] { MerkezFiltresi(S("O")); });
    return m_stokPaneli;
}

void TFormsipver::kurDugmeler()
{
    auto* v = new QVBoxLayout;
    // The commands sit in two rows, ust and alt, stacked in one column that takes the command
    // row's stretch.
    komutSatiri()->addLayout(v, 1);
    auto* ust = new QHBoxLayout;
    auto* alt = new QHBoxLayout;
    v->addLayout(ust);
    v->addLayout(alt);
    using F = TFormsipver;
    const FormKomutu<F> ustKomutlar[] = {
        {&F::BtnTavsiye, "BtnTavsiye", "Tavsiye Sip.Hazırla", {}, {}, &F::BtnTavsiyeClick},
        {&F::BtnOneriler, "BtnOneriler", "Önerileri Aktar", {}, {}, &F::BtnOnerileriClick},
        {&F::BtnAlinanSip, "BtnAlinanSip", "Alınan Siparişi Aktar", {}, {}, &F::BtnAlinanSipClick},
        {&F::BtnTeklif, "BtnTeklif", "Teklif Aktar", {}, {}, &F::BtnTeklifClick},
        {&F::BtnEkspertiz, "BtnEkspertiz", "Ekspertizden Aktar", {}, {}, &F::BtnEkspertizClick},
        {&F::BtnGaranti, "BtnGaranti", "Garantiden Aktar", {}, {}, &F::BtnGarantiClick},
        {&F::BtnSorgula, "BtnSorgula", "Sorgula Listeye Ekle", {}, {}, &F::BtnSorgulaClick},
        {&F::BtnExcelden, "BtnExcelden", "Excelden Al", {}, {}, &F::BtnExceldenClick},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, &F::BtnSatirSilClick},
    };
    const FormKomutu<F> altKomutlar[] = {
        {&F::BtnDegistir, "BtnDegistir", "&Değiştir", {}, {}, &F::BtnDegistirClick},
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, &F::BtnVazgecClick},
        {&F::BtnMerkezeAktar, "BtnMerkezeAktar", "Merkeze Aktar", {}, {}, &F::BtnMerkezeAktarClick},
        {&F::BtnBOKontrol, "BtnBOKontrol", "&B.O. Kontrolü", {}, {}, &F::BtnBOKontrolClick},
        {&F::BtnGelenMiktar, "BtnGelenMiktar", "Genel Miktarı Güncelle", {}, {}, &F::BtnGelenMiktarClick},
        {&F::BtnSirala, "BtnSirala", "Kod a göre Sırala", {}, {}, &F::BtnSiralaClick},
        {&F::BtnYazdir, "BtnYazdir", "&Yazdır", {}, {}, &F::BtnYazdirClick},
        {&F::BtnMerkezSorgula, "BtnMerkezSorgula", "Tümünü Merkezden Sorgula"},
        {&F::BtnMerkezYP, "BtnMerkezYP", "Merkezdeki Y.P.Stokları", {}, {}, &F::BtnMerkezYPClick},
        {&F::BtnBayiStok, "BtnBayiStok", "Bayi Stokları"},
        {&F::BtnExcel, "BtnExcel", "Excele Aktar", {}, {}, &F::BtnExcelClick},
        {&F::BtnKalemExcel, "BtnKalemExcel", "Kalemleri Excel'e Aktar", {}, {}, &F::BtnExcelClick},
        {&F::BtnKapat, "BtnKapat", "K&apat"},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, ustKomutlar, ust);
    // The part shown on the stock card and movement buttons is taken from whichever grid had the
    // focus last, as m_stokOdak records.
    const ParcaBilgiDugmeleri bilgi = ParcaBilgiDugmeleriKur(m_ctx, this, ust, [this] {
        return OdaktakiParcaBul(m_stokOdak, m_stokPaneli->secili(), GridSatir->currentRow(), m_sip.satirlar);
    });
    BtnStokKarti = bilgi.BtnStokKarti;
    BtnStokHareket = bilgi.BtnStokHareket;
    // The vehicle types the current stock list part fits.
    const FormKomutu<F> parcaKomutlari[] = {
        {&F::BtnParcaModel, "BtnParcaModel", "Parça-Model Listesi", {}, {},
         [](F* f) { workshop::ParcaAracTipGoster(f->m_ctx, 3, f->GridStok); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, parcaKomutlari, ust);
    // The navigator over all orders in number order.
    int yon = 0;
    for (auto [hedef, ad, metin, ipucu] : {std::tuple{&BtnIlk, "BtnIlk", "|◀", "İlk"}, std::tuple{&BtnOnceki, "BtnOnceki", "◀", "Önceki"},
                                         std::tuple{&BtnSonraki, "BtnSonraki", "▶", "Sonraki"},
                                         std::tuple{&BtnSon, "BtnSon", "▶|", "Son"}}) {
        auto* b = new QPushButton(QString::fromUtf8(metin), this);
        b->setObjectName(QLatin1String(ad));
        b->setToolTip(QString::fromUtf8(ipucu));
        b->setMaximumWidth(36);
        b->setAutoDefault(false);
        alt->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded([this, yon] { Gezin(yon); }));
        *hedef = b;
        ++yon;
    }
    KomutlariKur(this, m_ctx.AktifKullanici, altKomutlar, alt);
    ust->addStretch(1);
    alt->addStretch(1);
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close); // unguarded: ui only
    // The distributor's commands are a brand dealer's (sending the order, the
    // centre's stock, the other dealers' idle stock); they stand on a row of
    // their own, which a 1366 px screen holds beside no other.
    auto* merkezSatiri = new QHBoxLayout;
    // These buttons move to their own row and are visible only in brand-dealer mode.
    for (QPushButton* b : {BtnMerkezeAktar, BtnMerkezSorgula, BtnMerkezYP, BtnBayiStok}) {
        alt->removeWidget(b);
        merkezSatiri->addWidget(b);
        b->setVisible(m_ctx.MarkaBayiModu);
    }
    // The configured company sends its orders too, through its own page.
    BtnMerkezeAktar->setVisible(merkezeGonderilir());
    merkezSatiri->addStretch(1);
    v->addLayout(merkezSatiri);
    connect(BtnMerkezSorgula, &QPushButton::clicked, this, Guarded([this] {
                // The header is read first, so the comparison uses the order as it appears on
                // screen, unsaved changes included.
                basligiAl();
                SipAtilKarsilastir(m_ctx, m_sip, this);
            }));
    connect(BtnBayiStok, &QPushButton::clicked, this,
            Guarded([this] { stock::BayiStokSorgula(m_ctx, 1, QString(), this); }));
    // The key layer: save, print, delete the current line, and Insert adds
    // the part chosen in the stock list.
    tusBagla(BelgeKomutu::Kaydet, BtnKaydet);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    tusBagla(BelgeKomutu::SatirEkle, [this] { StokEkleClick(); });
}

void TFormsipver::yukle(double siparisNo)
{
    const auto s = VerSipOku(m_db, siparisNo);
    // When the number is not found, the throw leaves m_sip and the form as they were.
    if (!s)
        throw IslemReddi(S("Sipariş bulunamadı."));
    m_sip = *s;
    m_duzenleme = false; // an order read is browsed until "&Değiştir" or a change
    m_garantiAlindi = false;
    setDegisti(false);
    basligiGoster();
    satirlariGoster();
}

void TFormsipver::basligiGoster()
{
    // Setting the date, the check box and the other boxes emits their signals; without this flag,
    // baslikDegisti would mark the order changed, and the check box handler would put today into
    // an empty send date.
    m_gosteriliyor = true;
    LblNo->setText(QString::number(m_sip.SIPARIS_NO, 'f', 0));
    LblKod->setText(m_sip.SIP_NO_MAL);
    EditTarih->setDate(m_sip.SIPARIS_TRH);
    KayitliKoduGoster(CmbTur, m_sip.SIPARIS_TURU, -1);
    EditCari->setText(m_sip.CARI_KODU);
    LblCariAdi->setText(SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), m_sip.CARI_KODU).toString());
    iskontoGoster(m_sip.ISKONTO);
    // The box is ticked only for SipGonderildi, while the status label follows gonderildi().
    ChkVerildi->setChecked(m_sip.TED_AKTAR == SipGonderildi);
    EditGondTrh->setTarih(m_sip.GOND_TRH);
    EditGonderen->setText(m_sip.GONDEREN);
    EditDistSipNo->setText(m_sip.DIST_SIPNO);
    LblDurum->setText(m_sip.gonderildi() ? S("GÖNDERİLDİ") : S("GÖNDERİLMEDİ"));
    m_gosteriliyor = false;
    // Locks are applied after the flag is cleared, from the state just shown.
    kilitleriUygula();
}

void TFormsipver::basligiAl()
{
    // No order takes an account that does not exist.
    basligiOku(m_db, m_sip);
    m_sip.SIPARIS_TURU = CmbTur->currentData().toString();
    // The manual send fields are written only for orders that are not sent to the centre and not
    // in the SipGonderiliyor state, so the check box never overwrites a state set by sending.
    if (!merkezeGonderilir() && !(m_sip.TED_AKTAR == SipGonderiliyor)) {
        m_sip.TED_AKTAR = ChkVerildi->isChecked() ? SipGonderildi : SipGonderilmedi;
        // the send date is what its field shows, ticked or not
        m_sip.GOND_TRH = EditGondTrh->tarih();
        m_sip.GONDEREN = EditGonderen->text().trimmed();
    }
}

void TFormsipver::satirlariGoster()
{
    m_gosteriliyor = true;
    const Yukleme y(this);
    satirSayisi(int(m_sip.satirlar.size()));
    for (int r = 0; r < m_sip.satirlar.size(); ++r) {
        const VerSipSatir& l = m_sip.satirlar.at(r);
        // The line number cell is set with the same true, true flags as the discounted price, the
        // form's own value, while the delivery day is set without them.
        hucreKoy(r, sSira, QString::number(l.SIRA_NO), true, true);
        alanlariGoster(r, kVerSipTablosu, l);
        // The discounted price is worked out from the header discount each time the grid is drawn
        // and is not read from the line: a price of 200 with a 15% discount shows 200 × 85 / 100 =
        // 170.
        hucreKoy(r, sIskFiyat, FormatMoney(l.BRM_FYT * (100 - m_sip.ISKONTO) / 100, MoneyDisplayFormat()), true, true);
        const bool ieSirasi = l.IE_SIRANO > 0;
        // A work-order line number of 0 or less shows as a blank cell.
        hucreKoy(r, sIeSira, ieSirasi ? QString::number(l.IE_SIRANO) : QString(), true, ieSirasi);
        hucreKoy(r, sTeslim, l.TESLIM_TRH.isValid() ? l.TESLIM_TRH.toString(S("dd.MM.yyyy")) : QString());
        // Once the order is sent, the quantity cell is made read-only, matching the refusal in
        // hucreDuzenlendi.
        if (m_sip.gonderildi())
            GridSatir->item(r, sMiktar)->setFlags(GridSatir->item(r, sMiktar)->flags() & ~Qt::ItemIsEditable);
    }
    m_gosteriliyor = false;
    toplamlariGoster();
    SiparisSutunlariSigdir(GridSatir);
}

void TFormsipver::toplamlariGoster()
{
    const VerSipToplam t = m_sip.toplam();
    const QString f = MoneyDisplayFormat();
    LblToplam->setText(S("Brüt Tutar: %1   İskonto: %2   Net Tutar: %3   KDV: %4   Genel Toplam: %5")
                           .arg(FormatMoney(t.TOPLAM_TUTAR, f), FormatMoney(t.ISK_TUTAR, f), FormatMoney(t.NET_TUTAR, f),
                                FormatMoney(t.KDV_TUTAR, f), FormatMoney(t.GENEL_TOPLAM, f)));
}

void TFormsipver::kilitleriUygula()
{
    // There are two states: gonderildi (sending finished and nothing unsaved) disables only
    // BtnMerkezeAktar, while kilitli (m_sip.gonderildi()) locks the date, account, type and
    // imports.
    const bool gonderildi = m_sip.gonderimBitti() && !degisti();
    const bool kilitli = m_sip.gonderildi();
    for (QWidget* w : {static_cast<QWidget*>(EditTarih), static_cast<QWidget*>(BtnCari)})
        w->setEnabled(!kilitli);
    // After a claim import the order keeps its type and takes no other claim,
    // whether or not the claim gave lines.
    const bool garanti = m_garantiAlindi || m_sip.CLAIMNO > 0;
    CmbTur->setEnabled(!kilitli && !garanti);
    EditCari->setReadOnly(kilitli);
    BtnMerkezeAktar->setEnabled(!gonderildi);
    for (QPushButton* b : {BtnEkspertiz, BtnTavsiye, BtnSorgula, BtnExcelden, BtnSatirSil})
        b->setEnabled(!kilitli);
    // These imports only while the order is inserted or changed; sorting only while it is not.
    for (QPushButton* b : {BtnOneriler, BtnAlinanSip, BtnTeklif})
        b->setEnabled(!kilitli && duzenlemede());
    // A claim is imported only into a type "G" order, and only once, because the import sets
    // m_garantiAlindi.
    BtnGaranti->setEnabled(!kilitli && m_sip.SIPARIS_TURU == QLatin1String("G") && !garanti);
    // Sorting works on the saved rows and reloads them, so it is offered only while nothing is
    // being edited.
    BtnSirala->setEnabled(!duzenlemede());
    BtnDegistir->setEnabled(!duzenlemede());
}

bool TFormsipver::duzenlemede() const
{
    // The form is editing after "&Değiştir", for a new order, or while there are unsaved changes.
    return m_duzenleme || m_sip.yeni || degisti();
}

void TFormsipver::BtnDegistirClick()
{
    m_duzenleme = true;
    kilitleriUygula();
}

void TFormsipver::Gezin(int yon)
{
    if (degisti())
        throw IslemReddi(S("Değişikliği Saklayın yada İptal Ediniz!"), MsgIcon::Warning);
    // A new order has no number yet and navigates from -1. A result of 0 or less means there is
    // nowhere to go, and the form stays on its order.
    const double no = VerSipGezin(m_db, m_sip.yeni ? -1 : m_sip.SIPARIS_NO, yon);
    if (no > 0)
        yukle(no);
}

void TFormsipver::baslikDegisti()
{
    if (m_gosteriliyor)
        return;
    setDegisti(true);
    // The header goes into m_sip at once, so a newly typed discount of 10 shows in the totals
    // straight away.
    basligiAl();
    toplamlariGoster();
    kilitleriUygula();
}

bool TFormsipver::hucreDuzenlendi(int satir, int sutun, const QString& metin)
{
    // The grid redraws itself in satirlariGoster; those writes, and rows outside the order, are
    // not changes.
    if (m_gosteriliyor || satir < 0 || satir >= m_sip.satirlar.size())
        return false;
    VerSipSatir& l = m_sip.satirlar[satir];
    if (sutun == sMiktar) {
        if (m_sip.gonderildi())
            throw IslemReddi(GonderilmisDegisiklikMesaji(), MsgIcon::Warning);
        // A quantity is a figure above zero.
        VerSipSatir yeni = l;
        // The quantity is written to a copy and kept only when it reads and is above zero. Typing
        // "0" or "abc" redraws the old quantity and throws, leaving the line unchanged.
        if (kVerSipTablosu.yaz(yeni, sutun, metin) != HucreSonucu::Yazildi || yeni.SIP_MIK <= 0) {
            satirlariGoster();
            throw IslemReddi(S("Miktar sıfırdan büyük bir sayı olmalıdır."), MsgIcon::Warning);
        }
        l = yeni;
    } else if (sutun == sTeslim) {
        try {
            // If the day does not parse, the throw leaves TESLIM_TRH untouched.
            l.TESLIM_TRH = SiparisTeslimTarihi(metin);
        } catch (...) {
            satirlariGoster(); // the line keeps its day
            throw;
        }
    } else {
        // The other typed columns are written straight into the line, and the result of yaz is not
        // checked.
        kVerSipTablosu.yaz(l, sutun, metin);
    }
    basligiAl();
    // The line is checked against the order's date, which basligiAl has just refreshed from the
    // header.
    VerSipSatirKontrol(m_ctx, m_db, m_sip.SIPARIS_TRH, l);
    setDegisti(true);
    satirlariGoster();
    kilitleriUygula();
    return true;
}

void TFormsipver::parcaEkle(const SipStok& p)
{
    basligiAl();
    const int i = VerSipParcaEkle(m_ctx, m_db, m_sip, p);
    setDegisti(true);
    satirlariGoster();
    kilitleriUygula();
    // The cursor lands on the added line's quantity, at the index VerSipParcaEkle returns.
    GridSatir->setCurrentCell(i, sMiktar);
}

void TFormsipver::AraClick()
{
    m_stokArama->ara();
}

void TFormsipver::MerkezFiltresi(const QString& merkez)
{
    m_merkez = merkez;
    m_stokArama->yenile();
}

void TFormsipver::SatiraGit(bool kodla)
{
    SiparisSatirinaGit(GridSatir, m_sip.satirlar, kodla, (kodla ? EditAranKod : EditAranAd)->text(), sKod, sAd);
}

void TFormsipver::depoGoster()
{
    // When neither grid has a usable row, 0 is passed to the depot strip.
    double stokNo = 0;
    if (m_stokOdak) {
        if (const SipStok* s = m_stokPaneli->secili())
            stokNo = s->STOK_NO;
    } else {
        const int r = GridSatir->currentRow();
        if (r >= 0 && r < m_sip.satirlar.size())
            stokNo = m_sip.satirlar.at(r).STOK_NO;
    }
    GridDepo->goster(stokNo);
}

void TFormsipver::KodIleAra(const QString& kod)
{
    if (kod.trimmed().isEmpty())
        return;
    EditAra->setText(kod.trimmed());
    // A code found from a row always searches by code, whatever mode was selected.
    CmbAramaModu->setCurrentIndex(int(SipStokArama::Kod));
    AraClick();
}

void TFormsipver::StokEkleClick()
{
    m_stokArama->seciliyiEkle();
}

bool TFormsipver::stokEkle(int r)
{
    // An index outside the current stock list adds nothing.
    if (r < 0 || r >= m_stokPaneli->stoklar().size())
        return false;
    const SipStok p = m_stokPaneli->stoklar().at(r);
    // A part replaced by a newer code is never ordered: the list shows the newest code instead.
    if (!p.YENI_KOD_SON.isEmpty() && p.YENI_KOD_SON != p.STOK_KOD_NO) {
        EditAra->setText(p.YENI_KOD_SON);
        // Index 0 is the first mode listed, "Kod a Göre Arama".
        CmbAramaModu->setCurrentIndex(0);
        AraClick();
        return false;
    }
    parcaEkle(p);
    return true;
}

void TFormsipver::BtnCariClick()
{
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    // A cancelled choice returns an empty code and leaves the account unchanged.
    if (!kod.isEmpty())
        cariAta(kod);
}

void TFormsipver::cariAta(const QString& kod)
{
    EditCari->setText(kod);
    LblCariAdi->setText(SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), kod).toString());
    baslikDegisti();
    // The account message check runs after the account is recorded, using the name just looked up.
    CariMesajKontrol(m_ctx, m_db, kod, LblCariAdi->text());
}

void TFormsipver::BtnKaydetClick()
{
    // The sequence is header, save, clear the changed flag, then reload from the database, so the
    // form shows the saved record and its number.
    basligiAl();
    VerSipKaydet(m_ctx, m_db, m_sip);
    setDegisti(false);
    yukle(m_sip.SIPARIS_NO);
    // In brand-dealer mode a work order's order goes to the centre with its save.
    if (m_ctx.MarkaBayiModu && !m_isEmri.isEmpty() && !m_sip.gonderildi()) {
        ShowInfo(S("İş Emri Siparişiniz Otomatik olarak merkeze gönderilecektir!"));
        BtnMerkezeAktarClick();
    }
    if (m_ctx.MarkaBayiModu) {
        const QString yanlis = SipTuruUyumsuzKalemler(m_db, m_sip.SIPARIS_NO, m_sip.SIPARIS_TURU);
        if (!yanlis.isEmpty())
            ShowWarning(S("İlgili Sipariş Türüne Ait Olmayan Parça Mevcut.\r\n") + yanlis);
    }
    // The back-order check runs after every save, whether or not it was sent.
    const auto bo = BOKontrol(m_db, m_sip.SIPARIS_NO);
    if (!bo.isEmpty())
        BOKontrolGoster(bo, this);
}

void TFormsipver::BtnVazgecClick()
{
    // The question is asked only when there are changes; any answer other than yes keeps the form
    // open.
    if (degisti() && AskYesNoCancel(S("Vazgeçmek istiyor musunuz?")) != MsgYes)
        return;
    setDegisti(false);
    reject();
}

bool TFormsipver::merkezeGonderilir() const { return m_ctx.MarkaBayiModu || OzelFirmaMi(m_ctx); }

void TFormsipver::BtnMerkezeAktarClick()
{
    if (degisti())
        throw IslemReddi(S("Siparişi kaydetmeden merkeze gönderemezsiniz!"));
    // The central connection is passed as a function, so it is opened only if MerkezeAktar needs
    // it. A false result stops without a message.
    try {
        // The configured company's order page needs no central connection.
        if (!MerkezeAktar(m_ctx, m_db, std::function<Db()>([this] { return MerkezBaglantisi(m_ctx); }),
                          m_sip.SIPARIS_NO))
            return;
    } catch (const SiparisMerkezde& m) {
        ShowError(m.text());
        GonderilenSipGoster(m.rows(), this);
        return;
    }
    ShowInfo(S("Sipariş Aktarıldı"));
    yukle(m_sip.SIPARIS_NO);
}

void TFormsipver::BtnBOKontrolClick()
{
    BOKontrolGoster(BOKontrol(m_db, m_sip.SIPARIS_NO), this);
}

void TFormsipver::BtnGelenMiktarClick()
{
    // The arrived quantity is written straight to the saved line, so it is refused while there is
    // anything unsaved.
    if (duzenlemede())
        throw IslemReddi(S("Lütfen siparişi sakladıktan sonra işleme devam ediniz!"), MsgIcon::Warning);
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_sip.satirlar.size())
        return;
    const VerSipSatir& l = m_sip.satirlar.at(r);
    // The box proposes the remaining quantity with no decimals, so a remaining quantity of 3
    // proposes "3".
    const auto cevap = Messages().askText(S("Gelen Miktar"), S("Gelen Miktarı Giriniz"),
                                          QString::number(l.BACK_ORDER, 'f', 0));
    // Cancelling the box changes nothing.
    if (!cevap || cevap->trimmed().isEmpty())
        return;
    bool tamam = false;
    // Only a whole number is accepted: "2,5" is refused.
    const int gelen = cevap->trimmed().toInt(&tamam);
    if (!tamam)
        throw IslemReddi(S("'%1' geçerli bir tamsayı değil.").arg(cevap->trimmed()), MsgIcon::Warning);
    VerSipGelenMiktar(m_db, m_sip.SIPARIS_NO, l.SIRA_NO, gelen);
    yukle(m_sip.SIPARIS_NO);
}

void TFormsipver::BtnSiralaClick()
{
    if (degisti())
        throw IslemReddi(S("Devam etmek için değişikliği saklayın yada iptal edin!"));
    // The sort is done in the database by order number, and reloading shows the new order of the
    // rows.
    VerSipKodaGoreSirala(m_db, m_sip.SIPARIS_NO);
    yukle(m_sip.SIPARIS_NO);
}

void TFormsipver::BtnTavsiyeClick()
{
    // The recommended order is built only into an order that has no lines yet, and only after the
    // clerk confirms and the report is accepted.
    if (!m_sip.satirlar.isEmpty())
        throw IslemReddi(S("Otomatik Sipariş Hazırlamak için Yeni Sipariş Açınız"), MsgIcon::Warning);
    if (!AskYesNo(S("Otomatik Sipariş Hazırlamak İstiyor musunuz ?")))
        return;
    if (!TavsiyeSipRaporGoster(m_ctx, this))
        return;
    iceAktar([this](VerSip& s) { TavsiyedenAktar(m_ctx, m_db, s); });
}

void TFormsipver::BtnOnerileriClick()
{
    basligiAl();
    const OneriSonucu sonuc = OnerileriAktar(m_ctx, m_db, m_sip);
    // When there is no recommendation, nothing is marked changed. OneriAlindi shows a notice, and
    // any other result goes on silently.
    if (sonuc == OneriYok) {
        ShowInfo(S("Sipariş Önerisi Bulunamadı!"));
        return;
    }
    if (sonuc == OneriAlindi)
        ShowInfo(S("Önerilen Siparişler Ekleniyor!.."));
    setDegisti(true);
    satirlariGoster();
    kilitleriUygula();
}

void TFormsipver::BtnAlinanSipClick()
{
    const QList<double> nolar = AlinanSipAktarSec(m_ctx, this);
    if (nolar.isEmpty())
        return;
    // The merge question is asked once and applies to every chosen order.
    const bool birlestir = AskYesNo(S("Aynı Parçalar tek kalemde toplansın mı?, (Hayır ise ayrı ayrı gösterilir)"));
    iceAktar([&](VerSip& s) { AlinanSiparisAktar(m_ctx, m_db, s, nolar, birlestir); });
}

// An import into the order: the header is taken first, and the lines are shown
// after it, also when the import stops half way.
void TFormsipver::aktar(const std::function<void()>& is)
{
    basligiAl();
    setDegisti(true);
    const auto goster = [this] {
        satirlariGoster();
        kilitleriUygula();
    };
    // The import works on m_sip in place, so a half-done import stays. Only an IslemReddi redraws
    // before it is rethrown; any other exception leaves the grid unredrawn.
    try {
        is();
    } catch (const IslemReddi&) {
        goster();
        throw;
    }
    goster();
}

void TFormsipver::BtnTeklifClick()
{
    const double tekno = TeklifSecimi(m_ctx, S("1"), this);
    // A negative number means no offer was chosen.
    if (tekno < 0)
        return;
    aktar([this, tekno] { VerSipTekliftenAktar(m_ctx, m_db, m_sip, tekno); });
}

void TFormsipver::BtnEkspertizClick()
{
    const QString ie = workshop::IsemriSec(m_ctx, 1, QString(), this).IsEmriNo;
    if (ie.isEmpty())
        return;
    aktar([this, ie] { EkspertizdenAktar(m_ctx, m_db, m_sip, ie); });
}

void TFormsipver::BtnYazdirClick()
{
    // The printout is made from the saved order by number, so a new or changed order is refused.
    if (m_sip.yeni || degisti())
        throw IslemReddi(SiparisYazdirmaMesaji(), MsgIcon::Information);
    SipVerYazdir(m_ctx, m_db, m_sip.SIPARIS_NO);
}

void TFormsipver::BtnMerkezYPClick()
{
    // The working year is read as a number: 2007 or earlier is refused, and so is a year that does
    // not read, since it gives 0.
    if (m_ctx.CalismaYili.toInt() <= 2007)
        throw IslemReddi(S("Geçmiş yıl için bağlantı yapamazsınız."), MsgIcon::Warning);
    // The part of the grid that had the focus last: the order line or the stock list row.
    QString kod;
    const SipStok* s = m_stokPaneli->secili();
    const int ll = GridSatir->currentRow();
    if (m_stokOdak && s)
        kod = s->STOK_KOD_NO;
    else if (ll >= 0 && ll < m_sip.satirlar.size())
        kod = m_sip.satirlar.at(ll).STOK_KODU;
    stock::MerkezStokSorgula(m_ctx, kod, this);
}

void TFormsipver::BtnExcelClick()
{
    GridExport(S("E"), GridSatir, true);
}

void TFormsipver::BtnGarantiClick()
{
    aftersales::TypeClaim c;
    // A cancelled choice, or a claim number of 0 or less, imports nothing.
    if (!aftersales::ClaimListeGoster(m_ctx, 3, c, this) || c.ClaimNo <= 0)
        return;
    basligiAl();
    GarantidenAktar(m_ctx, m_db, m_sip, c.ClaimNo, c.IENO, c.SaseNo);
    // The flag stays set until the next yukle, and it locks the type and the claim button even if
    // the claim gave no lines.
    m_garantiAlindi = true;
    setDegisti(true);
    satirlariGoster();
    kilitleriUygula();
}

void TFormsipver::BtnSorgulaClick()
{
    const auto k = SipListeSorgu(m_ctx, this);
    if (!k)
        return;
    iceAktar([&](VerSip& s) { StokSeviyesindenAktar(m_ctx, m_db, s, *k); });
}

void TFormsipver::BtnExceldenClick()
{
    const std::optional<SheetTable> t = SiparisExceli(VerSipExcelFormatMesaji());
    if (!t)
        return;
    // A sheet that does not read changes nothing; rows the add refuses are
    // named after the rows that fit came in.
    basligiAl();
    // The sheet is imported into a copy that already carries the header. m_sip is replaced only
    // when the import succeeds or skips rows; any other failure leaves m_sip as it was.
    VerSip kopya = m_sip;
    const auto al = [this, &kopya] {
        m_sip = std::move(kopya);
        setDegisti();
        satirlariGoster();
        kilitleriUygula();
    };
    try {
        VerSipExceldenAktar(m_ctx, m_db, kopya, *t);
    } catch (const SatirlarAtlandi&) {
        al();
        throw;
    }
    al();
}

void TFormsipver::iceAktar(const std::function<void(VerSip&)>& al)
{
    // SiparisIceAktar receives the order, then the mark-changed, header-read, import and redraw
    // steps, in that order of arguments.
    SiparisIceAktar<VerSip>(m_sip, [this] { setDegisti(); }, [this] { basligiAl(); }, al, [this] {
        satirlariGoster();
        kilitleriUygula();
    });
}

void TFormsipver::BtnSatirSilClick()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_sip.satirlar.size())
        return;
    if (m_sip.gonderildi())
        throw IslemReddi(GonderilmisDegisiklikMesaji(), MsgIcon::Warning);
    // Later rows move up one place, and the stored line numbers are not touched here.
    m_sip.satirlar.removeAt(r);
    setDegisti(true);
    satirlariGoster();
    kilitleriUygula();
}

double SipVerGir(SessionContext& ctx, const QString& ieno, double siparisNo, QWidget* parent)
{
    // A "ver_sip" right of "H", or an empty one, refuses the form before it is built.
    if (ctx.AktifKullanici.ver_sip == QLatin1String("H") || ctx.AktifKullanici.ver_sip.isEmpty()) {
        ShowError(S("Yetkiniz yok!"));
        return -1;
    }
    TFormsipver f(ctx, ieno, siparisNo, parent);
    RunModal(f);
    // The result is -1 whether or not the form ran.
    return -1;
}

TFormGonderilenSip::TFormGonderilenSip(const QList<GonderilenSatir>& satirlar, QWidget* parent) : QDialog(parent)
{
    setObjectName(S("FormGonderilenSip"));
    setWindowTitle(S("Gönderilmiş Sipariş Bilgileri"));
    auto* v = new QVBoxLayout(this);
    // The dialog is a read-only list of lines already at the centre, with clickable sorting, shown
    // when sending is refused.
    Grid = SiparisTablosu(this, "GridGonderilen",
                          {S("Sip.No"), S("Sip.Tipi"), S("Tarih"), S("Sıra No"), S("Stok Kodu"), S("Miktar"),
                           S("Ana Sisteme Aktarıldı")});
    Grid->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const GonderilenSatir& s = satirlar.at(r);
        SiparisHucre(Grid, r, 0, QString::number(s.BAYI_SIPNO, 'f', 0));
        SiparisHucre(Grid, r, 1, s.SIP_TIP);
        SiparisHucre(Grid, r, 2, s.TARIH.date());
        SiparisHucre(Grid, r, 3, s.SIRA_NO);
        SiparisHucre(Grid, r, 4, s.STOK_KOD);
        SiparisHucre(Grid, r, 5, s.MIKTAR);
        SiparisHucre(Grid, r, 6, s.AKTARILDI ? S("Evet") : S("Hayır"));
    }
    SiparisSutunlariSigdir(Grid);
    SiralanabilirYap(Grid);
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    auto* kapat = KomutDugmesi(this, h, "BtnKapat", S("&Kapat"));
    v->addLayout(h);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(700, 400);
}

void GonderilenSipGoster(const QList<GonderilenSatir>& satirlar, QWidget* parent)
{
    TFormGonderilenSip f(satirlar, parent);
    RunModal(f);
}

} // namespace tornaly::invoicing
