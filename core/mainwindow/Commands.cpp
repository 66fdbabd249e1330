/*
 * Defines the table of main-window commands, the menu definitions and the tile group captions that
 * the main window is built from. Each Command row is made through the fluent builder B, via the
 * tile, item, button and panel helpers that set its place, and then gets its target, way, rights,
 * form name and request fields through named steps. MainCommands builds the list once on first use
 * and keeps it in a function-local static, so the pointers FindCommand returns stay valid for the
 * whole run. Row order is display order: tiles appear in their groups, items in their menus and
 * buttons along the strip in the order they are added here.
 */
#include "mainwindow/Commands.h"
#include "mainwindow/EntryPoints.h"

namespace tornaly {

namespace {

// Each helper pairs a RightTest with the t_user field it reads; administrator's test reads no
// field, so its field pointer is null.
RightRule notH(RightField f) { return {RightTest::NotH, f}; }
RightRule isO(RightField f) { return {RightTest::IsO, f}; }
RightRule isY(RightField f) { return {RightTest::IsY, f}; }
RightRule rOrT(RightField f) { return {RightTest::RorT, f}; }
RightRule administrator() { return {RightTest::IsA, nullptr}; }

// Builds one table row with named steps.
struct B {
    Command c;
    B(Place place, const QString& id, const QString& caption, Way way, const QString& target = {})
    {
        c.place = place;
        c.id = id;
        c.caption = caption;
        c.way = way;
        c.target = target;
    }
    B& group(int g) { c.group = g; return *this; }
    B& in(const QString& menu) { c.menu = menu; return *this; }
    // The run rule is tested at click time; a user who fails it gets the no-right warning.
    B& runIf(RightRule r) { c.run = r; return *this; }
    // Sets the same run rule but with the silent flag, so a user who fails it gets no warning and
    // nothing opens.
    B& silentIf(RightRule r) { c.run = r; c.silent = true; return *this; }
    // The enable rule greys out menu items and buttons; tiles ignore it and stay enabled.
    B& enableIf(RightRule r) { c.enable = r; return *this; }
    B& visibleIf(RightRule r) { c.visible = r; return *this; }
    B& hidden() { c.hidden = true; return *this; }
    B& brandDealer() { c.brandDealer = true; return *this; }
    // The form name keys a Single form in the kept set and becomes the object name of a
    // CreatedOnce form; rows with the same name share one window.
    B& single(const QString& name) { c.formName = name; return *this; }
    B& mode(int m) { c.mode = m; return *this; }
    B& key(const QString& k) { c.key = k; return *this; }
    B& codeType(int t) { c.codeType = t; return *this; }
    // Makes the open request carry the current date.
    B& today() { c.today = true; return *this; }
    B& shortcut(const QString& s) { c.shortcut = s; return *this; }
    operator Command() const { return c; }
};

// The group number indexes TileGroupCaptions, so only 0 to 3 are valid.
B tile(int g, const QString& id, const QString& caption, Way way, const QString& target = {})
{
    return B(Place::Tile, id, caption, way, target).group(g);
}
// The menu id must be one of the ids in MainMenus, since buildMenus looks the menu up by it.
B item(const QString& menu, const QString& id, const QString& caption, Way way, const QString& target = {})
{
    return B(Place::Menu, id, caption, way, target).in(menu);
}
B button(const QString& id, const QString& caption, Way way, const QString& target = {})
{
    return B(Place::ColourButton, id, caption, way, target);
}
B panel(const QString& id, const QString& caption, Way way, const QString& target = {})
{
    return B(Place::LeftPanel, id, caption, way, target);
}

QList<Command> buildCommands()
{
    using namespace entry;
    // Converts the UTF-8 literals, which hold Turkish letters, into QString.
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    QList<Command> t;

    // Tiles, group by group, in order.
    t << tile(0, S("TileStokKayitlari"), S("Stok Kayıtları"), Way::Routine, StokSec).runIf(notH(&t_user::stok));
    // The tile and the Stok Fişleri menu item share a target, so both reach the same window made
    // once.
    t << tile(0, S("TileStokFisleri"), S("Stok Fişleri"), Way::CreatedOnce, TFormStokFisBak).single(S("FormStokFisBak"));
    t << tile(0, S("TileCariKayitlari"), S("Cari Kayıtları"), Way::Routine, CariSec).runIf(notH(&t_user::cari));
    t << tile(0, S("TileAlisIslemleri"), S("Alış İşlemleri"), Way::ModalOwned, TFormAlisBak).runIf(notH(&t_user::alis));
    t << tile(0, S("TileSatisIslemleri"), S("Satış İşlemleri"), Way::ModalOwned, TFormSatisBak).runIf(notH(&t_user::satis));
    // The quote list has no other door: the old left-hand panel that held
    // "Teklif" stays hidden, so the sales group carries it as a tile.
    t << tile(0, S("TileTeklif"), S("Teklif"), Way::Routine, TeklifSec);

    // Mode 5 is passed through the open request to the work-order routine, as the planning item
    // and the left-panel button also pass it.
    t << tile(1, S("TileIsemirleri"), S("İşemirleri"), Way::Routine, IsemriSec).mode(5).runIf(isO(&t_user::diger15));
    t << tile(1, S("TileIsemriAc"), S("İşemri Aç"), Way::Single, TFormIsEmri).single(S("FormIsEmri")).runIf(notH(&t_user::isemri));
    t << tile(1, S("TileIsemriYedekParca"), S("İşemri Yedek Parça"), Way::Single, TFormIsDetay).single(S("FormIsDetay")).runIf(notH(&t_user::stok));
    t << tile(1, S("TileIsemriKapat"), S("İşemri Kapat"), Way::Single, TFormDispoz).single(S("FormDispoz")).runIf(notH(&t_user::dispoz));
    t << tile(1, S("TileIsemriFatura"), S("İşemri Fatura İşlemleri"), Way::Routine, IEFaturaListeSec).runIf(notH(&t_user::satis));
    t << tile(1, S("TileHasar"), S("Hasar"), Way::Routine, ExpertSec);
    t << tile(1, S("TileAracRuhsat"), S("Araç Ruhsat"), Way::Single, TFrmBeyanList).single(S("FrmBeyanList")).runIf(notH(&t_user::beyan));
    t << tile(1, S("TileIscilikKodlari"), S("İşçilik Kodları"), Way::Routine, FrtSec);
    t << tile(1, S("TileBakimPaketleri"), S("Bakım Paketleri"), Way::Routine, IPaketSec);
    // The campaigns' menu is hidden, so the workshop group carries them as tiles.
    t << tile(1, S("TileKampanya"), S("Kampanya"), Way::Routine, KampanyaBak);
    t << tile(1, S("TileTeknikKampanya"), S("Teknik Kampanya"), Way::Routine, TeknikKampanyaGoster);
    // The warranty claims list, reached from the workshop's tiles.
    t << tile(1, S("TileGarantiTalepleri"), S("Garanti Talepleri"), Way::Routine, ClaimListeSec).runIf(notH(&t_user::claim));
    // The " Planlama " menu stays hidden; the stalls and their live chart are reached from here.
    t << tile(1, S("TileGercekZamanliStall"), S("Gerçek Zamanlı Stall"), Way::Routine, StolGrafikGoster);
    t << tile(1, S("TileStallTanim"), S("Stall Tanım"), Way::Routine, StolSec);

    t << tile(2, S("TileCariKayitlari2"), S("Cari Kayıtları"), Way::Routine, CariSec).runIf(notH(&t_user::cari));
    t << tile(2, S("TileCariHareketleri"), S("Cari Hareketleri"), Way::Routine, CariHrkSec).runIf(notH(&t_user::diger09));
    t << tile(2, S("TileBankaKayitlari"), S("Banka Kayıtları"), Way::Routine, BankaSec).runIf(notH(&t_user::diger10));
    t << tile(2, S("TileBankaHareketleri"), S("Banka Hareketleri"), Way::Routine, BankaHrkSec).runIf(notH(&t_user::diger10));
    t << tile(2, S("TileKasaIslemleri"), S("Kasa İşlemleri"), Way::Routine, KasaHrkSec).runIf(notH(&t_user::diger10));
    t << tile(2, S("TileFisGirisleri"), S("Fiş Girişleri"), Way::Routine, MFisSec).runIf(notH(&t_user::diger10));
    t << tile(2, S("TileCekSenetKarti"), S("Çek/Senet Kartı"), Way::Routine, CekSenetSec).runIf(notH(&t_user::diger09));
    t << tile(2, S("TileCekSenetBordrolari"), S("Çek/Senet Bordroları"), Way::Routine, BordroSec).runIf(notH(&t_user::diger09));
    // Kept: made once and shown modally on each use; the finance item and the colour button open
    // the same window.
    t << tile(2, S("TileDovizKurlari"), S("Döviz Kurları"), Way::Kept, TFormDoviz);

    // The two report and management tiles open a new window on every click.
    t << tile(3, S("TileListeVeRaporlar"), S("Liste Ve Raporlar"), Way::NewModeless, TFormListe);
    t << tile(3, S("TileSistemYonetimi"), S("Sistem Yönetimi"), Way::NewModeless, TBakimForm);

    // Main menu.
    const QString start = S("Baslat1"), cards = S("Kartlar1"), finance = S("FinansIslemleri1"),
                  packages = S("BakimPaketleri1"), pdks = S("PDKS1"), planning = S("Planlama1"),
                  reports = S("Raporlar1"), crm = S("CRM1");
    // Relogin is handled by the main window itself and needs no registered target.
    t << item(start, S("YeniOturum1"), S("Oturum Kimliğini Değiştir"), Way::Relogin).shortcut(S("Ctrl+Alt+O"));
    // The grid switch becomes the one checkable menu action, and its on/off state is saved in the
    // settings.
    t << item(start, S("IzgaraKolonAyarlariniSakla1"), S("Izgara Kolon Ayarlarını Sakla"), Way::GridSwitch);
    // Only visible to a user who passes the administrator test.
    t << item(start, S("SQL1"), S("SQL"), Way::Single, TFormSQL).single(S("FormSQL")).visibleIf(administrator());

    t << item(cards, S("MarkaTanimlari1"), S("Marka Tanımları"), Way::Routine, MarkaSec);
    t << item(cards, S("ModelTanimlari1"), S("Model Tanımları"), Way::Routine, ModelSec).enableIf(notH(&t_user::diger05));
    t << item(cards, S("ModelSegmentTipTanimlari1"), S("Model Segment Tip Tanımları"), Way::Routine, ModelSegmentSec).enableIf(notH(&t_user::diger05));
    t << item(cards, S("RenkTanimlari1"), S("Renk Tanımları"), Way::Routine, RenkSec).enableIf(notH(&t_user::diger05));
    t << item(cards, S("AksesuarTanimlari1"), S("Aksesuar Tanımları"), Way::Routine, AksesuarSec).enableIf(notH(&t_user::diger05));
    t << item(cards, S("AracTanimlari1"), S("Araç Tanımları"), Way::Routine, AracSec);
    t << item(cards, S("Ambalaj1"), S("Ambalaj"), Way::Routine, AmbalajSec);
    t << item(cards, S("StokGrup1"), S("Stok Grup"), Way::Routine, GrupSec);
    t << item(cards, S("Depo1"), S("Depo"), Way::Routine, DepoSec);
    t << item(cards, S("StokResimleri1"), S("Stok Resimleri"), Way::Routine, StokResimSec);
    t << item(cards, S("IscilikHizmetMasraf1"), S("İşçilik-Hizmet-Masraf (RTT)"), Way::Routine, FrtSec).enableIf(notH(&t_user::frtfct));
    // Captions for the eight claim code tables, in order of their code type.
    const char* codeTables[] = {"Kleym Tipleri", "Onay Kodları", "N Kodları ", "C Kodları",
                                "Harici Onarım Kodları", "Boya Arıza Kodları ", "Geri Dönüş Kodları",
                                "Üretici Kodları"};
    // The claims' code tables, one window for the eight kinds.
    for (int tag = 1; tag <= 8; ++tag)
        t << item(cards, S("HasarKod%1").arg(tag), S(codeTables[tag - 1]), Way::Routine, HasarKodSec)
                 .codeType(tag)
                 .silentIf(notH(&t_user::frtfct));
    // The account card's groups, special codes and provinces are kept here.
    t << item(cards, S("CariGrupTanimlari1"), S("Cari Grup Tanımları"), Way::Routine, CariGrupSec)
             .runIf(notH(&t_user::cari));
    t << item(cards, S("CariOzelKodTanimlari1"), S("Cari Özel Kod Tanımları"), Way::Routine, CariOzelGrupAc)
             .mode(1)
             .runIf(notH(&t_user::cari));
    t << item(cards, S("IlIlceTanimlari1"), S("İl / İlçe Tanımları"), Way::Routine, IlIlceSec).mode(1);
    // The warranty claim list, beside the codes that classify the claims.
    t << item(cards, S("GarantiTalep1"), S("Garanti Talep"), Way::Routine, ClaimListeSec).runIf(notH(&t_user::claim));
    // The three hidden rows below never show and are not reached by the main window's widgets.
    t << item(cards, S("TAVTarifeleri1"), S("TAV Tarifeleri"), Way::Routine, TAVSec).hidden();
    // Way::Program starts a separate executable through StartSeparateProgram rather than opening a
    // registered target.
    t << item(cards, S("MuhasebeFirmaTanim1"), S("Muhasebe Firma Tanım"), Way::Program, S("Sarvelo.exe")).hidden();
    t << item(cards, S("Bayiler1"), S("Bayiler"), Way::Routine, BayiSec).hidden();
    t << item(cards, S("StokFisleri1"), S("Stok Fişleri"), Way::CreatedOnce, TFormStokFisBak).single(S("FormStokFisBak"));
    t << item(cards, S("Personel2"), S("Personel"), Way::Routine, PersonelSec);
    t << item(cards, S("VerilenSiparisler1"), S("Verilen Siparişler"), Way::Routine, EskiSipVerSec)
             .enableIf(notH(&t_user::ver_sip));
    t << item(cards, S("AlinanSiparisler1"), S("Alınan Siparişler"), Way::Routine, TFormSipAlBak)
             .enableIf(notH(&t_user::al_sip));
    t << item(cards, S("TavsiyeSiparis1"), S("Tavsiye Sipariş Raporu"), Way::Routine, TavsiyeSipRaporGoster)
             .enableIf(notH(&t_user::ver_sip));

    // Same target as the finance tile and the colour button, so all three share one kept window.
    t << item(finance, S("DovizKurlari1"), S("Döviz Kurları"), Way::Kept, TFormDoviz);
    t << item(finance, S("Banka1"), S("Banka"), Way::Routine, BankaSec).enableIf(notH(&t_user::diger10));
    t << item(finance, S("BankaHareketleri1"), S("Banka Hareketleri"), Way::Routine, BankaHrkSec).enableIf(notH(&t_user::diger10));
    t << item(finance, S("CekSenetBordrolari1"), S("Çek Senet Bordroları"), Way::Routine, BordroSec).enableIf(notH(&t_user::diger09));
    t << item(finance, S("CekSenetKarti1"), S("Çek Senet Kartı"), Way::Routine, CekSenetSec).enableIf(notH(&t_user::diger09));
    t << item(finance, S("Cari1"), S("Cari"), Way::Routine, CariSec);
    t << item(finance, S("CariHareketGirisleri1"), S("Cari Hareket Girişleri"), Way::Routine, CariHrkSec).enableIf(notH(&t_user::diger09));
    t << item(finance, S("KasaKarti1"), S("Kasa Kartı"), Way::Routine, KasaSec).enableIf(notH(&t_user::diger10));
    t << item(finance, S("KasaIslemleri1"), S("Kasa İşlemleri"), Way::Routine, KasaHrkSec).enableIf(notH(&t_user::diger10));
    t << item(finance, S("KasaFisleri1"), S("Kasa Fişleri"), Way::Routine, MFisSec).enableIf(notH(&t_user::diger10));
    // The day's bulk posting, for the bookkeeper with the full accounting right.
    t << item(finance, S("TopluMuhasebe1"), S("Toplu Muhasebeleştirme"), Way::Routine, TekMuhAc)
             .enableIf(isY(&t_user::diger10));

    t << item(packages, S("Kampanya1"), S("Kampanya"), Way::Routine, KampanyaBak);
    t << item(packages, S("PeriyodikBakim1"), S("Periyodik Bakım ve İşçilik Paketleri"), Way::Routine, IPaketSec);
    t << item(packages, S("TeknikKampanya1"), S("Teknik Kampanya"), Way::Routine, TeknikKampanyaGoster);

    // The daily attendance list is opened with the current date in the request.
    t << item(pdks, S("PdksGunluk1"), S("PDKS Günlük Dosya Bilgileri"), Way::Routine, PdksGunlukListeGoster).today();
    t << item(pdks, S("PdksBak1"), S("PDKS Bilgilerine Bak"), Way::Routine, CihazdanGelenBakGoster);
    t << item(pdks, S("PdksOku1"), S("PDKS Bilgilerini Oku Yaz"), Way::Routine, CihazdanOkutGoster);

    // This menu is hidden, so its three items never show; the tiles carry the same targets.
    t << item(planning, S("IsPlanlama1"), S("İş Planlama"), Way::Routine, IsemriSec).mode(5);
    t << item(planning, S("GercekZamanliStall1"), S("Gerçek Zamanlı Stall"), Way::Routine, StolGrafikGoster);
    t << item(planning, S("StallTanim1"), S("Stall Tanım"), Way::Routine, StolSec);

    // Both this item and the survey item below use the same form name and target, so they share
    // one window.
    t << item(reports, S("TelefonRaporlari1"), S("Telefon Raporları"), Way::Single, TFormSerTelRapVarnek).single(S("FormSerTelRapVarnek"));
    // The same rule is used for enabling and for running, so an enabled item never gives the
    // no-right warning.
    t << item(reports, S("MusteriAramaSorgu1"), S("Müşteri Arama Sorgu"), Way::Routine, AramaSorguGoster)
             .key(S("S")).enableIf(rOrT(&t_user::diger16)).silentIf(rOrT(&t_user::diger16));
    // The distributor's stock look-ups, as in the order windows, for a brand dealer only.
    t << item(reports, S("AtilStokSorgu1"), S("Atıl Stok Sorgu"), Way::Routine, BayiStokSorgula).mode(1).brandDealer();
    t << item(reports, S("MerkezYPStok1"), S("Merkezin Yedek Parça Stokları"), Way::Routine, MerkezStokSorgula)
             .brandDealer();
    t << item(reports, S("MusteriSikayetTelefon1"), S("Müşteri Şikayet Telefon Raporları"), Way::Routine, TelRapSec);
    t << item(reports, S("SikayetOrani1"), S("Şikayetlerin Oranı"), Way::Routine, SikayetAracTipiGoster);
    t << item(reports, S("SikayetDagilimi1"), S("Şikayetlerin Dağılımı"), Way::Routine, SikayetDagilimGoster);
    t << item(reports, S("SikayetUrun1"), S("Şikayetlerin Ürüne Göre Dağılımı"), Way::Routine, SikayetUrunGoster);
    t << item(reports, S("SikayetAracTip1"), S("Şikayetlerin Araç Tiplerine Göre Dağılımı"), Way::Routine, SikayetModelGoster);
    t << item(reports, S("SikayetModelYili1"), S("Şikayetlerin Model Yılına Göre Dağılımı"), Way::Routine, SikayetModelYiliGoster);
    // Enabled by the same rule that the work-orders tile needs for running.
    t << item(reports, S("IsemriIzleme1"), S("İşemri İzleme Ekranı"), Way::Routine, IsemriDurumSec).enableIf(isO(&t_user::diger15));

    t << item(crm, S("ServisAnketi1"), S("Servis Anketi"), Way::Single, TFormSerTelRapVarnek).single(S("FormSerTelRapVarnek"));
    t << item(crm, S("ServisAnketRaporu1"), S("Servis Anket Raporu"), Way::Routine, ServisTelRapGoster);
    // Unlike the report item above, this one stays enabled; a user who fails the rule clicks with
    // no effect and no warning.
    t << item(crm, S("ServisSonrasiArama1"), S("Servis Sonrası Arama Listesi"), Way::Routine, AramaSorguGoster)
             .key(S("S")).silentIf(rOrT(&t_user::diger16));

    // Menu-bar rows have no helper and are built with B directly; each becomes an action on the
    // bar itself, not inside a menu.
    t << B(Place::MenuBar, S("Personel1"), S("Personel"), Way::Routine, PersonelSec);
    t << B(Place::MenuBar, S("ProgramHakkinda1"), S("Program Hakkında"), Way::Kept, TAboutBox);
    t << B(Place::MenuBar, S("Cikis1"), S("Çıkış"), Way::Exit);

    // Colour buttons.
    t << button(S("BtnDovizKurlari"), S("Dövi&z Kurları"), Way::Kept, TFormDoviz).enableIf(notH(&t_user::dov_kur));
    // ModalOwned: each click deletes the previous instance and makes a new modal one.
    t << button(S("BtnAlinanSiparis"), S("Alı&nan Sipariş"), Way::ModalOwned, TFormSipAl);
    t << button(S("BtnHakkinda"), S("&Hakkında"), Way::Kept, TAboutBox);
    t << button(S("BtnCikis"), S("Çıkı&ş"), Way::Exit);
    // Help opens the help contents and needs no registered target.
    t << button(S("BtnYardim"), S("&Yardım"), Way::Help);
    t << button(S("BtnRandevu"), S("&Randevu"), Way::Single, TFormRandevu).single(S("FormRandevu"));
    t << button(S("BtnPDI"), S("&PDI"), Way::Single, TFormPDI).single(S("FormPDI")).enableIf(notH(&t_user::pdi));
    t << button(S("BtnCalismaKarti"), S("Çalışma Kartı "), Way::Single, TFormWorkControl).single(S("FormWorkControl"));
    t << button(S("BtnMuhasebe"), S("M&uhasebe"), Way::Single, TFormMuhFisBr).single(S("FormMuhFisBr")).enableIf(notH(&t_user::diger10));
    t << button(S("BtnCekSenet"), S("Çek-Senet"), Way::Routine, BordroSec).enableIf(notH(&t_user::diger09));
    t << button(S("BtnBarkodEtiketi"), S("Ürün Barkod Etiketi"), Way::Single, TFormBarKod).single(S("FormBarKod"));

    // The hidden left-hand panel.
    t << panel(S("BtnTeklif"), S("Teklif"), Way::Routine, TeklifSec).hidden();
    t << panel(S("BtnIsEmirleri"), S("İş Emirleri"), Way::Routine, IsemriSec).mode(5);
    t << panel(S("BtnIsemriAc"), S("İşemri &Aç"), Way::Single, TFormIsEmri).single(S("FormIsEmri"));
    t << panel(S("BtnIEYedekParca"), S("İ.E Ye&dek Parça"), Way::Single, TFormIsDetay).single(S("FormIsDetay"));
    t << panel(S("BtnIsemriKapat"), S("İşemri &Kapat"), Way::Single, TFormDispoz).single(S("FormDispoz"));
    t << panel(S("BtnIsemriFatura"), S("İşemri &Fatura"), Way::Routine, IEFaturaListeSec);
    t << panel(S("BtnHasar"), S("&Hasar"), Way::Routine, ExpertSec).enableIf(notH(&t_user::exper));
    t << panel(S("BtnAracRuhsat"), S("&Araç Ruhsat"), Way::Single, TFrmBeyanList).single(S("FrmBeyanList"));
    t << panel(S("BtnYPStok"), S("Y.P. &Stok"), Way::Routine, StokSec);
    t << panel(S("BtnCari"), S("&Cari"), Way::Routine, CariSec);
    t << panel(S("BtnAlisFatura"), S("Al&ış Fatura İşlemleri"), Way::ModalOwned, TFormAlisBak);
    t << panel(S("BtnSatisFatura"), S("Sa&tış Fatura İşlemleri"), Way::ModalOwned, TFormSatisBak);
    // The reports and management buttons start separate executables rather than registered forms.
    t << panel(S("BtnRaporlar"), S("&Raporlar"), Way::Program, S("Liste.exe"));
    t << panel(S("BtnSistemYonetim"), S("SistemYönetim"), Way::Program, S("Onarvik.exe"));
    t << panel(S("BtnBarkodRafYeri"), S("Barkod Ve Raf Yeri"), Way::Single, TFormBarKod).single(S("FormBarKod")).hidden();
    return t;
}

} // namespace

// Built on the first call and kept for the run; the static's initialisation happens only once,
// even with concurrent callers.
const QList<Command>& MainCommands()
{
    static const QList<Command> commands = buildCommands();
    return commands;
}

const QList<MenuDef>& MainMenus()
{
    // Each MenuDef is id, caption, hidden flag and enable rule; an empty rule is the
    // default-constructed one.
    static const QList<MenuDef> menus = [] {
        const auto S = [](const char* s) { return QString::fromUtf8(s); };
        QList<MenuDef> m;
        m << MenuDef{S("Baslat1"), S("Başlat "), false, {}};
        m << MenuDef{S("Kartlar1"), S("Kartlar"), false, {}};
        m << MenuDef{S("FinansIslemleri1"), S("Finans İşlemleri"), false, {}};
        // Packages and planning stay hidden: their tiles open them. Attendance,
        // the complaint and call reports and the survey have no tile: their
        // menus are shown.
        m << MenuDef{S("BakimPaketleri1"), S("Bakım Paketleri "), true, {}};
        // The attendance menu's bar action is enabled only for users who pass the isY test on the
        // personel field.
        m << MenuDef{S("PDKS1"), S("PDKS"), false, {RightTest::IsY, &t_user::personel}};
        m << MenuDef{S("Planlama1"), S(" Planlama "), true, {}};
        m << MenuDef{S("Raporlar1"), S("Raporlar"), false, {}};
        m << MenuDef{S("CRM1"), S("CRM"), false, {}};
        // The settings and upgrade menus hold no commands in this table and stay hidden.
        m << MenuDef{S("Ayarlar1"), S("Ayarlar"), true, {}};
        m << MenuDef{S("Upgrade1"), S("Upgrade"), true, {}};
        return m;
    }();
    return menus;
}

const QStringList& TileGroupCaptions()
{
    // The order of these captions fixes the tile group numbers: 0 is the first caption, 3 the
    // last.
    static const QStringList captions{QStringLiteral("Müşteri-Satış Yönetimi"), QStringLiteral("Servis Yönetimi"),
                                      QStringLiteral("Ön Muhasebe"), QStringLiteral("Raporlar-Yönetim")};
    return captions;
}

// Linear search of the command table that returns the first row with the id, or null for an
// unknown id; ids must therefore be unique for each row to be reachable.
const Command* FindCommand(const QString& id)
{
    for (const Command& c : MainCommands())
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace tornaly
