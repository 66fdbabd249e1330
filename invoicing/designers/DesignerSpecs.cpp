// The five layout designers as data: their editors, preview captions,
// ranges and commands.
#include "connection/DialogRunner.h"
#include "invoicing/designers/LayoutDesigner.h"
#include "invoicing/print/IEFatYaz.h"
#include "workshop/prints/IsEmriYaz.h"

namespace tornaly::invoicing {

namespace {

// The item key is read as Latin-1. The S/U limits, slacks and hidden flag keep DesignerPair's
// defaults unless one of the wrappers below changes them.
DesignerPair pair(const QString& caption, const char* item, const QString& label, int tab = 0)
{
    DesignerPair p;
    p.caption = caption;
    p.item = QString::fromLatin1(item);
    p.label = label;
    p.tab = tab;
    return p;
}

// Sets the page slack for both coordinates and raises both minimums to 0.
DesignerPair limited(DesignerPair p, int slackS, int slackU)
{
    p.pageSlackS = slackS;
    p.pageSlackU = slackU;
    p.minS = p.minU = 0;
    return p;
}

// Gives both coordinates the same range. ranged(…, -50, 75) lets each of S and U run from -50 to
// 75.
DesignerPair ranged(DesignerPair p, int lo, int hi)
{
    p.minS = p.minU = lo;
    p.maxS = p.maxU = hi;
    return p;
}

// Hides the item and also clears its label, so nothing is shown for it.
DesignerPair hidden(DesignerPair p)
{
    p.hidden = true;
    p.label.clear();
    return p;
}

// SABIT1 to SABIT3 all share the same hint text.
QList<std::pair<QString, QString>> sabitYazilar()
{
    const QString hint = QStringLiteral("Sabit Yazı Metni");
    return {{QStringLiteral("SABIT1"), hint}, {QStringLiteral("SABIT2"), hint}, {QStringLiteral("SABIT3"), hint}};
}

// Header items of the work-order and closing designers.
QList<DesignerPair> isEmriKalemleri(bool kapanis)
{
    // With kapanis the limited items get slack 3 on both coordinates. Without it they get -1, and
    // the block below then loosens them further.
    const int L = kapanis ? 3 : -1; // the closing designer limits these by the page
    QList<DesignerPair> p{
        ranged(pair(QStringLiteral("Sayfa Başlangıç"), "SAYFA", {}), -50, 75),
        pair(QStringLiteral("Cari Kod"), "CARIKOD", QStringLiteral("CARİ KOD")),
        limited(pair(kapanis ? QStringLiteral("Kurum Adı") : QStringLiteral("Cari Adı"), "KR",
                     kapanis ? QStringLiteral("KURUM ADI") : QStringLiteral("CARİ AD")),
                L, L),
        limited(pair(QStringLiteral("Adres1"), "ADR1", QStringLiteral("ADRES1")), L, L),
        limited(pair(QStringLiteral("Adres2"), "ADR2", QStringLiteral("ADRES2")), L, L),
        limited(pair(QStringLiteral("Telefon"), "ADR3", QStringLiteral("TELEFON")), L, L),
        limited(pair(QStringLiteral("Vergi Dairesi"), "VERD", QStringLiteral("VERGI DAIRESI")), L, L),
        limited(pair(QStringLiteral("Vergi No"), "VERNO", QStringLiteral("VERGI NO")), L, L),
        pair(QStringLiteral("İş Emri No"), "IENO", QStringLiteral("ISEMRI NO"), 1),
    };
    // Indices here depend on the list's order: 2 is KR, and 3 to 7 are ADR1, ADR2, ADR3, VERD and
    // VERNO. Inserting an item before them would move these overrides onto the wrong items. The
    // loop lowers their minimums to -999, which undoes the 0 that limited set.
    if (!kapanis) {
        // The work-order designer leaves the name's left free of the page but within the paper.
        p[2].pageSlackS = p[2].pageSlackU = -1;
        p[2].maxS = 210;
        for (int i = 3; i < 8; ++i)
            p[i].minS = p[i].minU = -999;
        // The barcode item exists only in the work-order designer and sits right after IENO on tab
        // 1.
        p.append(pair(QStringLiteral("İş Emri Barkod"), "IEBARKOD", QStringLiteral("IEBARKOD"), 1));
    }
    p += {
        pair(QStringLiteral("Açılış Trh"), "ACTRH", QStringLiteral("AÇILIŞ TARIH"), 1),
        pair(QStringLiteral("Açılış Saat"), "OZEL2", QStringLiteral("AÇILIŞ SAAT"), 1),
        pair(QStringLiteral("Kapanış Trh"), "KAPTRH", QStringLiteral("KAPANIŞ TARIH"), 1),
        pair(QStringLiteral("Tah. Tes. Trh"), "TAHTRH", QStringLiteral("TAH. TES. TRH"), 1),
        pair(QStringLiteral("Tah. Tes. Saat"), "TAHSAAT", QStringLiteral("TAH. TES. SAAT"), 1),
        pair(QStringLiteral("Tahmini Tutar"), "TAHTUTAR", QStringLiteral("TAHMINI TUTAR"), 1),
        pair(QStringLiteral("Müş. Onay Tutarı"), "ONAYTUT", QStringLiteral("TAHMINI ONAY TUTAR"), 1),
        pair(QStringLiteral("Müşteri Kabul"), "PERS", QStringLiteral("MÜŞTERİ KABUL"), 1),
        pair(QStringLiteral("Teslim Eden"), "IMZA", QStringLiteral("TESLIM EDEN"), 1),
        pair(QStringLiteral("Servis Notu"), "OZEL1", QStringLiteral("SERVIS NOTU"), 1),
        pair(QStringLiteral("Plaka"), "PLAKA", QStringLiteral("PLAKA"), 2),
        pair(QStringLiteral("Renk"), "RENK", QStringLiteral("RENK"), 2),
        pair(QStringLiteral("Şase"), "SASE", QStringLiteral("SASE"), 2),
        pair(QStringLiteral("Motor"), "MOTOR", QStringLiteral("MOTOR"), 2),
        pair(QStringLiteral("Model"), "MODEL", QStringLiteral("MODEL"), 2),
        pair(QStringLiteral("Model Yıl"), "MODYIL", QStringLiteral("MODEL YIL"), 2),
        pair(QStringLiteral("Ruhsat Tarihi"), "RUHTRH", QStringLiteral("RUH. TARIH"), 2),
        pair(QStringLiteral("KM"), "KM", QStringLiteral("KM"), 2),
        pair(QStringLiteral("Yakıt Miktarı"), "YAKIT", QStringLiteral("YAKIT"), 2),
        pair(QStringLiteral("Talepler1..5"), "TALEP1", QStringLiteral("TALEPLER1..5"), 2),
        pair(QStringLiteral("Talepler6..10"), "TALEP2", QStringLiteral("TALEPLER6..7"), 2),
        pair(QStringLiteral("Emanetler"), "EMANET", QStringLiteral("EMANETLER"), 2),
        pair(QStringLiteral("Parça/İşçilik Alanı"), "SUTB", {}, 3),
    };
    // The temporary Latin-1 bytes live until the end of the full expression. pair copies them
    // through fromLatin1 before then.
    for (int i = 1; i <= 3; ++i)
        p.append(pair(QStringLiteral("Sabit Yazı %1").arg(i), QStringLiteral("SABIT%1").arg(i).toLatin1().constData(),
                      QStringLiteral("SABIT%1").arg(i), 3));
    // Only the closing designer has the three totals and the total captions. The captions get
    // slack 3 on S and -1 on U.
    if (kapanis)
        p += {
            pair(QStringLiteral("Parça Toplamı"), "ALAN7", QStringLiteral("PARÇA TOPLAMI"), 3),
            pair(QStringLiteral("İşçilik Toplamı"), "ALAN8", QStringLiteral("İŞÇİLİK TOPLAMI"), 3),
            pair(QStringLiteral("Genel Toplam"), "ALAN9", QStringLiteral("GENEL TOPLAM"), 3),
            limited(pair(QStringLiteral("Toplam Başlıkları"), "TOP", QStringLiteral("TOPLAM HESAP BAŞLIKLAR"), 3), 3,
                    -1),
        };
    return p;
}

QList<DesignerColumn> isEmriSutunlari()
{
    // Both work-order designers share these six columns. Their keys come in the same order that
    // the work-order placement lists them.
    return {{QStringLiteral("Parça No"), QStringLiteral("SIRA"), QStringLiteral("PARÇA NO"), 8, 30},
            {QStringLiteral("Ürün Adı"), QStringLiteral("URUNAD"), QStringLiteral("AÇIKLAMA"), 35, 100},
            {QStringLiteral("Miktar"), QStringLiteral("MIK"), QStringLiteral("MIKTAR"), 8, 30},
            {QStringLiteral("Birim Fiyat"), QStringLiteral("BIRIMF"), QStringLiteral("BR.FİYAT"), 20, 60},
            {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 20, 60},
            {QStringLiteral("Açıklama"), QStringLiteral("ACIKLA"), QStringLiteral("AÇIKLAMA"), 0, 30}};
}

// A pair's tab number indexes this list, so tab 3 is "Satırlar ve Sabitler", the tab that
// columnTab also names.
const QStringList kIsEmriTabs{QStringLiteral("Cari"), QStringLiteral("İş Emri"), QStringLiteral("Araç"),
                              QStringLiteral("Satırlar ve Sabitler")};

template <typename Form>
void goster(SessionContext& ctx, QWidget* parent)
{
    // The form lives on the stack only while RunModal runs.
    Form f(ctx, parent);
    RunModal(f);
}

} // namespace

// Spec for the sales invoice designer. Pairs on tab 1 and the columns go to "Tutarlar ve
// Detaylar". Columns are placed by IEFatMatbuSutunlari, and the page start comes from SAYFA.
DesignerSpec FaturaTasarimSpec()
{
    DesignerSpec s;
    s.objectName = QStringLiteral("ParFatForm");
    s.title = QStringLiteral("SATIŞ FATURASI TASARIMI");
    s.table = &report::InvoiceLayoutTable();
    s.tabs = {QStringLiteral("Başlıklar"), QStringLiteral("Tutarlar ve Detaylar")};
    // The vehicle captions Plaka, Şase and Km are kept under the item keys PK, SEMT and IL. SUTB
    // gets slacks 103 and 73, and TOP gets 3 and -1, unlike the 3 and 3 of the header items.
    // SABIT2, SABIT3 and ALAN5 are hidden and have no label.
    s.pairs = {
        pair(QStringLiteral("Sayfa Başlangıç"), "SAYFA", {}),
        limited(pair(QStringLiteral("Kurum Adı"), "KR", QStringLiteral("KURUM ADI")), 3, 3),
        limited(pair(QStringLiteral("Adres1"), "ADR1", QStringLiteral("ADRES1")), 3, 3),
        limited(pair(QStringLiteral("Adres2"), "ADR2", QStringLiteral("ADRES2")), 3, 3),
        limited(pair(QStringLiteral("Pk/Semt/İl"), "ADR3", QStringLiteral("PK/SEMT/IL")), 3, 3),
        limited(pair(QStringLiteral("Vergi Dairesi"), "VERD", QStringLiteral("VERGI DAIRESI")), 3, 3),
        limited(pair(QStringLiteral("Vergi No"), "VERNO", QStringLiteral("VERGI NO")), 3, 3),
        pair(QStringLiteral("Cari Kod"), "CARIKOD", QStringLiteral("CARİ KOD")),
        pair(QStringLiteral("Telefon 1"), "TEL1", QStringLiteral("TELEFON 1")),
        pair(QStringLiteral("GSM 1"), "GSM", QStringLiteral("GSM 1")),
        pair(QStringLiteral("Sevk Yeri"), "SEVKYER", QStringLiteral("SEVK YERI")),
        pair(QStringLiteral("Sevk Adresi"), "SEVKADRES", QStringLiteral("SEVK ADRES")),
        pair(QStringLiteral("Önceki Bakiye"), "ALAN1", QStringLiteral("ÖNCEKİ BAKİYE")),
        pair(QStringLiteral("Sonraki Bakiye"), "ALAN2", QStringLiteral("SONRAKİ BAKİYE")),
        pair(QStringLiteral("Fatura No"), "FATNO", QStringLiteral("FAT. NO")),
        pair(QStringLiteral("İrsaliye No"), "IRSNO", QStringLiteral("İRS.NO")),
        pair(QStringLiteral("İrsaliye Tarihi"), "FSEVK", QStringLiteral("İRS.TRH")),
        limited(pair(QStringLiteral("Fatura Tarihi"), "TRH", QStringLiteral("TARIH")), 3, 3),
        pair(QStringLiteral("Sevk Tarihi"), "SEVKTRH", QStringLiteral("SEVK TRH")),
        pair(QStringLiteral("Vade Tarihi"), "VADETRH", QStringLiteral("VADE TARIH")),
        pair(QStringLiteral("Sipariş No"), "OZEL1", QStringLiteral("SIP.NO")),
        limited(pair(QStringLiteral("Sütunlar"), "SUTB", {}), 103, 73),
        limited(pair(QStringLiteral("Toplam Başlıkları"), "TOP", QStringLiteral("TOPLAM HESAP BAŞLIKLAR")), 3, -1),
        limited(pair(QStringLiteral("Yazı ile"), "YAZI", QStringLiteral("Yalniz .........TL dir")), 3, 3),
        pair(QStringLiteral("KDV Matrahları"), "KDVMAT", QStringLiteral("KDV MATRAH")),
        pair(QStringLiteral("Plaka"), "PK", QStringLiteral("PLAKA")),
        pair(QStringLiteral("Şase"), "SEMT", QStringLiteral("SASE")),
        pair(QStringLiteral("Km"), "IL", QStringLiteral("KM")),
        pair(QStringLiteral("Brüt Tutar"), "BRUT", QStringLiteral("Brut Tutar"), 1),
        pair(QStringLiteral("Kalem İskonto"), "KISK", QStringLiteral("Kalem İskonto"), 1),
        pair(QStringLiteral("İskonto Oran"), "ISK", QStringLiteral("İsk%"), 1),
        pair(QStringLiteral("İskonto"), "SISKORN", QStringLiteral("İskonto"), 1),
        pair(QStringLiteral("Ara Toplam"), "ARA", QStringLiteral("Ara Toplam"), 1),
        pair(QStringLiteral("Kdv Oran"), "KDVO", QStringLiteral("KDV Oran"), 1),
        pair(QStringLiteral("Kdv Tutar"), "KDV", QStringLiteral("Kdv"), 1),
        pair(QStringLiteral("Tevkifat Tutar"), "ALAN3", QStringLiteral("Tev Tutar"), 1),
        pair(QStringLiteral("Tev.a Dahil Tutar"), "ALAN4", QStringLiteral("Tev.a Dahil Tutar"), 1),
        pair(QStringLiteral("Net Tutar"), "SNETTUT", QStringLiteral("Net Tutar"), 1),
        pair(QStringLiteral("Not/Açıklama"), "NOT", QStringLiteral("NOT"), 1),
        pair(QStringLiteral("Ödeme Tipi"), "ODETIP", QStringLiteral("ODEME TİP"), 1),
        pair(QStringLiteral("Sabit Yazı"), "SABIT1", QStringLiteral("SABIT1"), 1),
        hidden(pair(QStringLiteral("Ek Yazı 2"), "SABIT2", {}, 1)),
        hidden(pair(QStringLiteral("Ek Yazı 3"), "SABIT3", {}, 1)),
        hidden(pair(QStringLiteral("ALAN1"), "ALAN5", {}, 1)),
    };
    // These ten columns carry no width numbers, unlike the work-order columns.
    s.columns = {{QStringLiteral("Sıra No"), QStringLiteral("SNO"), QStringLiteral("SIRA NO")},
                 {QStringLiteral("Ürün Kodu"), QStringLiteral("SIRA"), QStringLiteral("ÜRÜN KODU")},
                 {QStringLiteral("Ürün Adı"), QStringLiteral("URUNAD"), QStringLiteral("ÜRÜN ADI SUTÜNU")},
                 {QStringLiteral("Miktar"), QStringLiteral("MIK"), QStringLiteral("MIKTAR SUTÜNU")},
                 {QStringLiteral("Birim"), QStringLiteral("OLCU"), QStringLiteral("BİRİM")},
                 {QStringLiteral("Birim Fiyat"), QStringLiteral("BIRIMF"), QStringLiteral("BIRIM FIYAT SUTÜNU")},
                 {QStringLiteral("Iskonto"), QStringLiteral("ISKS"), QStringLiteral("İSK.")},
                 {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR SUTÜNU")},
                 {QStringLiteral("Kdv"), QStringLiteral("SKDV"), QStringLiteral("KDV")},
                 {QStringLiteral("Açıklama"), QStringLiteral("ACIKLA"), QStringLiteral("AÇIKLAMA SUTÜNU")}};
    s.columnTab = 1;
    s.texts = sabitYazilar();
    // Of the three constant texts, one is marked as hidden.
    s.hiddenTexts = 1;
    s.readyText = true;
    s.checks = {{QStringLiteral("BASLIK_VSB"), QStringLiteral("Başlıkları Gösterme ")},
                {QStringLiteral("TOPLAM_VSB"), QStringLiteral("Toplam Başlıkları Görünsün ")}};
    s.designType = 2;
    s.pageFromSayfa = true;
    s.placeColumns = IEFatMatbuSutunlari;
    return s;
}

// Spec for the work-order form: widths only, with the columns and constant texts on tab 3,
// designType 1 and page editors turned on.
DesignerSpec IEFormTasarimSpec()
{
    DesignerSpec s;
    s.objectName = QStringLiteral("ParIEForm");
    s.title = QStringLiteral("İŞ EMRİ FORMU TASARIMI");
    s.table = &report::WorkOrderLayoutTable();
    s.tabs = kIsEmriTabs;
    s.pairs = isEmriKalemleri(false);
    s.columns = isEmriSutunlari();
    s.widthsOnly = true;
    s.columnTab = 3;
    s.texts = sabitYazilar();
    s.designType = 1;
    s.pageEditors = true;
    // The work-order designs keep widths: each column 3 mm after the previous one.
    s.placeColumns = [](const report::LayoutRow& row) {
        // The list's order is the left-to-right order of the printed columns. A key missing from
        // it is not placed by this lambda.
        return report::PlaceWidthColumns(row,
                                         {QStringLiteral("SIRA"), QStringLiteral("URUNAD"), QStringLiteral("MIK"),
                                          QStringLiteral("BIRIMF"), QStringLiteral("TUTAR"), QStringLiteral("ACIKLA")},
                                         3);
    };
    return s;
}

// The closing form shares the work-order tabs and columns. It differs in its header items, its
// placement function and in taking the page start from SAYFA, and it leaves designType at its
// default.
DesignerSpec IEKapamaFormTasarimSpec()
{
    DesignerSpec s;
    s.objectName = QStringLiteral("ParIEKapaForm");
    s.title = QStringLiteral("İŞ EMRİ KAPAMA FORMU TASARIMI");
    s.table = &report::ClosingLayoutTable();
    s.tabs = kIsEmriTabs;
    s.pairs = isEmriKalemleri(true);
    s.columns = isEmriSutunlari();
    s.widthsOnly = true;
    s.columnTab = 3;
    s.texts = sabitYazilar();
    s.pageFromSayfa = true;
    s.placeColumns = workshop::IsEmriKapanisSutunlari;
    return s;
}

DesignerSpec BeyannameTasarimSpec()
{
    DesignerSpec s;
    s.objectName = QStringLiteral("BeyannameForm");
    s.title = QStringLiteral("TAV BEYANNAMESİ TASARIMI");
    s.table = &report::DeclarationLayoutTable();
    s.tabs = {QStringLiteral("Alıcı ve Satıcı"), QStringLiteral("Araç")};
    // The page start item SB keeps its values in the columns SB_SX and SB_UX, and may run from -50
    // to 75.
    DesignerPair bas = ranged(pair(QStringLiteral("Sayfa Başlangıç"), "SB", {}), -50, 75);
    bas.colS = QStringLiteral("SB_SX");
    bas.colU = QStringLiteral("SB_UX");
    s.pairs.append(bas);
    // Each entry gives the item key, the caption, and the tab: 0 for buyer and seller, 1 for the
    // vehicle. The caption is UTF-8 text and also serves as the label.
    const QList<std::tuple<const char*, const char*, int>> kalemler{
        {"SAAD", "Al. Adı", 0},         {"SABB", "Al. Baba Adı", 0},      {"SADY", "Al. D.Yeri", 0},
        {"SADT", "Al. D.Tarihi", 0},    {"SAISAD", "Al. İş Adresi", 0},   {"SAADR", "Al. Adresi", 0},
        {"SAVD", "Al. VD.", 0},         {"SAVN", "Al. VNo", 0},           {"SAGV", "Al. Gelir Vergisi", 0},
        {"SATV", "Al. Taşıt Vergisi", 0}, {"SSTA", "Sat. Adı", 0},        {"SSTVD", "Sat. VD.", 0},
        {"SSTVN", "Sat. VNo", 0},       {"SSTADR", "Sat. Adres", 0},      {"SBY", "Beyan Yılı", 0},
        {"SVD", "Vergi Dairesi", 0},    {"SVN", "Hesap No", 0},           {"SP", "Plaka", 1},
        {"STIP", "Tip", 1},             {"SMD", "Model", 1},              {"SSA", "Silindir Adedi", 1},
        {"SSH", "Silindir Hacmi", 1},   {"SMG", "Motor Gücü", 1},         {"SAG", "Ağırlık", 1},
        {"SOY", "Oturma Yeri", 1},      {"SKS", "Kullanma Şekli", 1},     {"SBLG", "Tarife No", 1},
        {"SM", "Motor", 1},             {"SS", "Şase", 1},                {"SC", "Cins", 1},
        {"SMRK", "Marka", 1},           {"SIH", "İstiab Haddi", 1},       {"SSL", "Spor veya Lüks", 1},
        {"SIS1", "İktisap-İthal", 1},   {"SIS2", "İktisap-Devir", 1},     {"SIS3", "İktisap-Diğer", 1},
        {"SBVN1", "Neden-Vergilen.", 1}, {"SBVN2", "Neden-Muafiyet", 1},  {"SR", "Renk", 1},
        {"SAB", "Araç Bedel", 1}};
    for (const auto& [item, caption, tab] : kalemler) {
        DesignerPair p = pair(QString::fromUtf8(caption), item, QString::fromUtf8(caption), tab);
        // Only SAAD and SBY get bounds, from 0 to 210, and only on S. U keeps its defaults.
        if (p.item == QLatin1String("SAAD") || p.item == QLatin1String("SBY")) {
            p.minS = 0;
            p.maxS = 210;
        }
        s.pairs.append(p);
    }
    s.pageFromSayfa = true;
    return s;
}

DesignerSpec GarantiFormTasarimSpec()
{
    DesignerSpec s;
    s.objectName = QStringLiteral("FormGarYaz");
    s.title = QStringLiteral("GARANTİ TALEP  FORMU TASARIMI");
    // The claim form's page start lives in the first work-order design.
    static const report::LayoutTable t = [] {
        report::LayoutTable l = report::WorkOrderLayoutTable();
        l.fileName.clear();
        l.fileColumns.clear();
        l.columns = {QStringLiteral("OZEL3_S"), QStringLiteral("OZEL3_U")};
        return l;
    }();
    s.table = &t;
    // The only item is the page start, kept in OZEL3 and ranging from -75 to 75.
    s.pairs = {ranged(pair(QStringLiteral("Sayfa Başlangıç"), "OZEL3", {}), -75, 75)};
    s.initialCommand = false;
    s.pixelOffsets = true;
    return s;
}

// Each constructor builds its spec afresh and hands it to TLayoutDesigner.
TParFatForm::TParFatForm(SessionContext& ctx, QWidget* parent) : TLayoutDesigner(ctx, FaturaTasarimSpec(), parent) {}
TParIEForm::TParIEForm(SessionContext& ctx, QWidget* parent) : TLayoutDesigner(ctx, IEFormTasarimSpec(), parent) {}
TParIEKapaForm::TParIEKapaForm(SessionContext& ctx, QWidget* parent)
    : TLayoutDesigner(ctx, IEKapamaFormTasarimSpec(), parent)
{
}
TBeyannameForm::TBeyannameForm(SessionContext& ctx, QWidget* parent) : TLayoutDesigner(ctx, BeyannameTasarimSpec(), parent)
{
}
TFormGarYaz::TFormGarYaz(SessionContext& ctx, QWidget* parent) : TLayoutDesigner(ctx, GarantiFormTasarimSpec(), parent) {}

// Each opener builds its form and shows it modally through goster.
void FaturaTasarimGoster(SessionContext& ctx, QWidget* parent) { goster<TParFatForm>(ctx, parent); }
void IEFormTasarimGoster(SessionContext& ctx, QWidget* parent) { goster<TParIEForm>(ctx, parent); }
void IEKapamaFormTasarimGoster(SessionContext& ctx, QWidget* parent) { goster<TParIEKapaForm>(ctx, parent); }
void BeyannameTasarimGoster(SessionContext& ctx, QWidget* parent) { goster<TBeyannameForm>(ctx, parent); }
void GarantiFormTasarimGoster(SessionContext& ctx, QWidget* parent) { goster<TFormGarYaz>(ctx, parent); }

} // namespace tornaly::invoicing
