/*
 * Lists cheque and promissory-note cards on screen and in print. TCekSenSorDlg writes its controls
 * into fields of a TSorgu. CekSenetKriterOku reads those fields into a CekSenetKriter, and
 * CekSenetKosullari turns that into SQL conditions and binds. CekSenetKartSql builds one query
 * from them, and both the scrollable list form (CekSenetKartListesi) and the printed report
 * (CekSenetKartRaporu) use it. The two share the orderings of CekSenetSiralamalari, so a printout
 * from the form follows the form's current sort.
 */
#include "reports/accounts/CekSenet.h"

#include "accounts/cards/brcari2.h"
#include "accounts/portfolio/CSKart.h"
#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <QTableView>

namespace tornaly::reports {

namespace {
// Text handed to report::RunList together with the list form in CekSenetKartListele.
const QString kCekBos = QStringLiteral("Hareket Bilgisi Yok");
// The status letters of "Son Durumu" items 1 to 8.
const char kDurumlar[] = "PCBVKTI9";

// Status letters are compared without trailing blanks: a card stored as
// 'C ' is an endorsed card like one stored as 'C'.
const QString kDurum = QStringLiteral("RTRIM(CSKART.SON_DURUMU)");
} // namespace

// Turns a stored status letter into its display text, keeping the same mapping as the SON_DURUM
// CASE in CekSenetKartSql, so a change to one needs the same change in the other. 'K' depends on
// the card type and 'P' on the owner; for example "K " with csTip "E" gives "Protestolu". An
// unknown letter comes back as passed in, with its blanks left on.
QString CekSenetDurumMetni(const QString& sonDurumu, const QString& csTip, const QString& sahip)
{
    // Trimmed to match the RTRIM used in SQL, so 'C ' reads as 'C'.
    const QString d = sonDurumu.trimmed();
    if (d == QLatin1String("9"))
        return QStringLiteral("Tahsil Edilemiyor");
    if (d == QLatin1String("B"))
        return QStringLiteral("Bankaya Teminta Verildi");
    if (d == QLatin1String("C"))
        return QStringLiteral("Cirolu");
    if (d == QLatin1String("I"))
        return QStringLiteral("Müşteriye İade");
    if (d == QLatin1String("K"))
        return csTip == QLatin1String("E") ? QStringLiteral("Protestolu") : QStringLiteral("Karşılıksız");
    if (d == QLatin1String("P"))
        return sahip == QLatin1String("M") ? QStringLiteral("Portföyde") : QStringLiteral("Kendi Çekimiz");
    if (d == QLatin1String("T"))
        return QStringLiteral("Tahsil Edildi");
    if (d == QLatin1String("V"))
        return QStringLiteral("Bankaya Tahsile verildi");
    return sonDurumu;
}

// Always resets k and fills the hidden groups from the session, even when the query was not
// accepted. In that case it returns true with no other criteria set. The two date ranges are
// parsed with &&, so the second is skipped once the first fails and hata describes the first bad
// range.
bool CekSenetKriterOku(const TSorgu& s, CekSenetKriter* k, QString* hata)
{
    *k = CekSenetKriter();
    k->gizliGruplar = OturumGizliGruplari();
    if (!s.accepted())
        return true;
    k->grup = s.SorguSec1.str().trimmed();
    k->cariBas = s.SorguSecStr;
    k->cariSon = s.str1;
    k->doviz = s.SorguOzel.trimmed();
    // sonDurum, csTip and sahip are combo-box indexes, with 0 meaning "Tümü": sonDurum runs 0 to
    // 8, and the other two run 0 to 2.
    k->sonDurum = s.SorguSecLInt;
    k->csTip = s.SorguInt;
    k->sahip = s.SorguSecLInt1;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->trhBas, &k->trhSon, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->vadeBas, &k->vadeSon, hata);
}

Kosullar CekSenetKosullari(const CekSenetKriter& k)
{
    Kosullar c;
    c.esit(QStringLiteral("CARI.CARI_GRP_KOD"), k.grup);
    c.aralik(QStringLiteral("CSKART.CARIKOD"), k.cariBas, k.cariSon);
    c.gunler(QStringLiteral("CSKART.TARIH"), k.trhBas, k.trhSon);
    c.gunler(QStringLiteral("CSKART.VADETARIH"), k.vadeBas, k.vadeSon);
    c.esit(QStringLiteral("CSKART.BA_DVZ"), k.doviz);
    // Index 1 to 8 picks kDurumlar[index-1] and compares it with the right-trimmed column. For
    // example, 2 ("Cirolanmış") gives 'C', and 8 gives '9'. Index 0 adds no status condition.
    if (k.sonDurum >= 1 && k.sonDurum <= 8)
        c.esit(kDurum, QString(QLatin1Char(kDurumlar[k.sonDurum - 1])));
    // Index 1 ("Çek") is stored as 'Ç' and index 2 ("Senet") as 'E'; 0 adds nothing.
    if (k.csTip == 1)
        c.esit(QStringLiteral("CSKART.CS_TIP"), QStringLiteral("Ç"));
    else if (k.csTip == 2)
        c.esit(QStringLiteral("CSKART.CS_TIP"), QStringLiteral("E"));
    // Index 1 ("Firmamız") is stored as 'F' and 2 ("Müşteri") as 'M'; 0 adds nothing.
    if (k.sahip == 1)
        c.esit(QStringLiteral("CSKART.SAHIP"), QStringLiteral("F"));
    else if (k.sahip == 2)
        c.esit(QStringLiteral("CSKART.SAHIP"), QStringLiteral("M"));
    c.gizliGruplar(QStringLiteral("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// Overwrites *binds with the condition binds, so the caller's map must not hold anything else it
// needs. "WHERE 1=1" lets the condition text follow directly, and `order` is appended after a
// space, so an empty order leaves the rows unsorted. The 21 selected columns line up one to one
// with the 21 captions given in CekSenetKartListesi, so adding or moving a column needs the
// captions changed too.
QString CekSenetKartSql(const CekSenetKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = CekSenetKosullari(k);
    *binds = c.binds();
    return QStringLiteral("SELECT CSKART.PORTFOYNO, CARI.FIRMA_ADI, CSKART.CARIKOD, CSKART.SERI_NO, CSKART.VADETARIH,"
                          " CSKART.TARIH, ") +
           HarfMetniSql(QStringLiteral("CSKART.CS_TIP"), {{QStringLiteral("E"), QStringLiteral("S")},
                                                          {QStringLiteral("Ç"), QStringLiteral("Ç")}},
                        QStringLiteral("CS_TIPI")) +
           QStringLiteral(", ") +
           HarfMetniSql(QStringLiteral("CSKART.SAHIP"), {{QStringLiteral("F"), QStringLiteral("Firmamız")},
                                                         {QStringLiteral("M"), QStringLiteral("Müşteri")}},
                        QStringLiteral("SAHIBI")) +
           QStringLiteral(", CASE ") + kDurum +
           QStringLiteral(" WHEN '9' THEN 'Tahsil Edilemiyor' WHEN 'B' THEN 'Bankaya Teminta Verildi'"
                          " WHEN 'C' THEN 'Cirolu' WHEN 'I' THEN 'Müşteriye İade'"
                          " WHEN 'K' THEN CASE WHEN CSKART.CS_TIP='E' THEN 'Protestolu' ELSE 'Karşılıksız' END"
                          " WHEN 'P' THEN CASE WHEN CSKART.SAHIP='M' THEN 'Portföyde' ELSE 'Kendi Çekimiz' END"
                          " WHEN 'T' THEN 'Tahsil Edildi' WHEN 'V' THEN 'Bankaya Tahsile verildi'"
                          " ELSE CSKART.SON_DURUMU END AS SON_DURUM,"
                          " CSKART.TUTAR, CSKART.TANZIMTARIH, CSKART.CIRO_CKOD, ") +
           HarfMetniSql(QStringLiteral("CARI.CARI_GRP_KOD"),
                        {{QStringLiteral("D"), QStringLiteral("Distrib.")}, {QStringLiteral("F"), QStringLiteral("Filo")},
                         {QStringLiteral("K"), QStringLiteral("Müşteri")}, {QStringLiteral("R"), QStringLiteral("Şirket")},
                         {QStringLiteral("T"), QStringLiteral("Tedarikçi")}, {QStringLiteral("Z"), QStringLiteral("Diğer")}},
                        QStringLiteral("CARI_GRUBU")) +
           QStringLiteral(", CSKART.BANKA_KOD, CSKART.BANKA_ADI, CSKART.HESAP_NO, CSKART.BORCLUSU, CSKART.BORDRONO,"
                          " CSKART.TUTAR_USD, CSKART.TUTAR_DOVIZ, CSKART.DOVIZ_KOD"
                          " FROM CSKART INNER JOIN CARI ON (CSKART.CARIKOD=CARI.CARI_KOD) WHERE 1=1") +
           c.sql() + QLatin1Char(' ') + order;
}

// Pairs a caption with its ORDER BY text. The first entry is the default for the printed report
// and the form's starting order. All entries except "Prt.No" end with PORTFOYNO, so rows tied on
// the main keys keep a fixed order. Names sort with COLLATE TURKCE.
QList<QPair<QString, QString>> CekSenetSiralamalari()
{
    const QString k = QStringLiteral(",CSKART.PORTFOYNO");
    return {{QStringLiteral("Cari Kod"), QStringLiteral("ORDER BY CSKART.CARIKOD,CSKART.TARIH") + k},
            {QStringLiteral("Cari Adı"), QStringLiteral("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE,CSKART.TARIH") + k},
            {QStringLiteral("Tarih"), QStringLiteral("ORDER BY CSKART.TARIH,CARI.FIRMA_ADI COLLATE TURKCE") + k},
            {QStringLiteral("Vade"), QStringLiteral("ORDER BY CSKART.VADETARIH,CARI.FIRMA_ADI COLLATE TURKCE") + k},
            {QStringLiteral("Prt.No"), QStringLiteral("ORDER BY CSKART.PORTFOYNO")},
            {QStringLiteral("Tutar"), QStringLiteral("ORDER BY CSKART.TUTAR") + k}};
}

namespace {

// The page footer: "Toplam İşlem Hacmi" under the amounts and "Toplam İşlem
// Hacmi($)" under the dollars, each summed from the first page.
void IslemHacmiDipte(report::Report& r)
{
    // Only the two amount columns in this table get a footer line; the title text is taken as
    // UTF-8.
    const struct {
        const char* alan;
        const char* baslik;
    } satirlar[] = {{"TUTAR", "Toplam İşlem Hacmi"}, {"TUTAR_USD", "Toplam İşlem Hacmi($)"}};
    report::Band& dip = r.pageFooter;
    double sag = 0;
    // The rule spans from 0 to the rightmost detail edge; with no detail elements it has zero
    // length.
    for (const report::Element& e : std::as_const(r.detail.elements))
        sag = std::max(sag, e.rect.right());
    dip.add(report::HLine(0, 0.3, sag, 0.35));
    double y = 0.8;
    for (const auto& s : satirlar) {
        const QString alan = QString::fromLatin1(s.alan);
        // A column missing from the detail band adds no aggregate and no footer line. Each one
        // found adds a right-aligned title ending 2 units left of the column and a bold grand
        // total placed exactly under it.
        for (const report::Element& e : std::as_const(r.detail.elements)) {
            if (e.name != alan)
                continue;
            report::Aggregate a;
            a.name = report::ListReportBuilder::grandTotal(alan);
            a.field = alan;
            r.aggregates.append(a);
            dip.add(report::Bold(report::Label(0, y, e.rect.x() - 2, e.rect.height(), QString::fromUtf8(s.baslik),
                                               Qt::AlignRight | Qt::AlignVCenter)));
            dip.add(report::Bold(report::Named(report::TotalEl(e.rect.x(), y, e.rect.width(), e.rect.height(), a.name,
                                                               e.format),
                                               alan)));
            y += e.rect.height();
        }
    }
    // y starts at 0.8 and grows by each found column's height. With both columns 4 high, for
    // example, y goes 0.8, 4.8, 8.8 and the footer is 9.8 high; with neither it is 1.8.
    dip.height = y + 1;
}

} // namespace

report::Report CekSenetKartRaporu(const Db& db, const CekSenetKriter& k, const ReportMenuEnv& env, const QString& order)
{
    QVariantMap binds;
    // An empty order falls back to the first ordering ("Cari Kod").
    const QString sql = CekSenetKartSql(k, order.isEmpty() ? CekSenetSiralamalari().first().second : order, &binds);
    // "Tümü" is shown only when both dates are invalid. If just one is invalid, Qt formats it as
    // empty text, leaving one side of the dash blank.
    const auto aralik = [](const QDate& a, const QDate& b) {
        return (a.isValid() || b.isValid()) ? a.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
                                                  b.toString(QStringLiteral("dd.MM.yyyy"))
                                            : QStringLiteral("Tümü");
    };
    report::ListReportBuilder b(QStringLiteral("ÇEK SENET KARTLARI LİSTESİ"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(QStringLiteral("Hareket Tarih Aralığı : ") + aralik(k.trhBas, k.trhSon) +
                  QStringLiteral("    Vade Tarih Aralığı : ") + aralik(k.vadeBas, k.vadeSon))
        .text(QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 44)
        .number(QStringLiteral("PORTFOYNO"), QStringLiteral("Portföy No"), 16)
        .text(QStringLiteral("SERI_NO"), QStringLiteral("Seri No"), 18)
        .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
        .date(QStringLiteral("VADETARIH"), QStringLiteral("Vade"))
        .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 24)
        .money(QStringLiteral("TUTAR_USD"), QStringLiteral("Tutar($)"), 20)
        .text(QStringLiteral("SON_DURUM"), QStringLiteral("Son Durumu"), 30)
        .text(QStringLiteral("CS_TIPI"), QStringLiteral("Ç/S"), 8)
        .text(QStringLiteral("SAHIBI"), QStringLiteral("Tip"), 16)
        .text(QStringLiteral("BANKA_ADI"), QStringLiteral("Banka Adı"), 30);
    // IslemHacmiDipte reads r.detail.elements, so it must run after build() has laid out the
    // columns.
    report::Report r = b.build();
    IslemHacmiDipte(r);
    return r;
}

TCekSenSorDlg::TCekSenSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Çek Senet Kartları Listeleri Sorgusu"), parent)
{
    setObjectName(QStringLiteral("CekSenSorDlg"));
    // The dialog starts the query with GeriDon set to '0'.
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(QStringLiteral(" &Tamam"));
    CancelBtn->setText(QStringLiteral(" &Vazgeç"));
    auto* form = new QFormLayout(body());
    LCGrup = CariGrupKutusu(this, form, env);
    LCDoviz = new QComboBox(this);
    LCDoviz->setObjectName(QStringLiteral("LCDoviz"));
    // The leading empty item carries empty data, which gives an empty currency criterion. Currency
    // items are added only when env.datm is set.
    LCDoviz->addItem(QString(), QString());
    if (env.datm)
        for (const auto& [kod, ad] : env.datm->QDoviz())
            LCDoviz->addItem(kod, kod);
    CariAraligi(this, form, env, QStringLiteral("Cari"), &EditCari1, &EditCari2);
    const auto ikiTarih = [&](QLineEdit*& a, QLineEdit*& b, const char* n1, const char* n2, const QString& caption) {
        a = report::MakeDateEdit(this, QString::fromLatin1(n1));
        b = report::MakeDateEdit(this, QString::fromLatin1(n2));
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        form->addRow(caption, row);
    };
    ikiTarih(EditTrh1, EditTrh2, "EditTrh1", "EditTrh2", QStringLiteral("Hareket Tarih Aralığı"));
    ikiTarih(EditVade1, EditVade2, "EditVade1", "EditVade2", QStringLiteral("Vade Tarih Aralığı"));
    form->addRow(QStringLiteral("Döviz"), LCDoviz);
    RGSonDurum = new QComboBox(this);
    RGSonDurum->setObjectName(QStringLiteral("RGSonDurum"));
    // Item order matters: item i (1 to 8) selects kDurumlar[i-1] in CekSenetKosullari, so the
    // items and that string must stay in step.
    RGSonDurum->addItems({QStringLiteral("Tümü"), QStringLiteral("Portföyde/Kendi Çekimiz"), QStringLiteral("Cirolanmış"),
                          QStringLiteral("Bankaya teminata verilenler"), QStringLiteral("Bankaya tahsile verilenler"),
                          QStringLiteral("Protestolu/Karşılıksız"), QStringLiteral("Tahsil Edilenler"),
                          QStringLiteral("İade edilenler"), QStringLiteral("Tahsil Edilemiyenler")});
    form->addRow(QStringLiteral("Son Durumu"), RGSonDurum);
    RGCsTip = new QComboBox(this);
    RGCsTip->setObjectName(QStringLiteral("RGCsTip"));
    RGCsTip->addItems({QStringLiteral("Tümü"), QStringLiteral("Çek"), QStringLiteral("Senet")});
    form->addRow(QStringLiteral("Çek mi Senet mi?"), RGCsTip);
    RGTipi = new QComboBox(this);
    RGTipi->setObjectName(QStringLiteral("RGTipi"));
    RGTipi->addItems({QStringLiteral("Tümü"), QStringLiteral("Firmamız"), QStringLiteral("Müşteri")});
    form->addRow(QStringLiteral("Ti&pi"), RGTipi);
}

// Writes each control into the TSorgu field that CekSenetKriterOku reads back. Dates pass through
// MaskedDateText only when the edit holds a valid date; otherwise the raw text is stored, so the
// parse below reports it.
bool TCekSenSorDlg::readControls(TSorgu& s)
{
    s.SorguSec1 = LCGrup->currentData().toString();
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str1 = EditCari2->text().trimmed();
    const auto tarih = [](QLineEdit* e) {
        return report::DateEditValid(e) ? MaskedDateText(e->text()) : e->text();
    };
    s.SorguStrA = tarih(EditTrh1);
    s.SorguStrB = tarih(EditTrh2);
    s.SorguStrX = tarih(EditVade1);
    s.SorguStrY = tarih(EditVade2);
    s.SorguOzel = LCDoviz->currentData().toString();
    s.SorguSecLInt = RGSonDurum->currentIndex();
    s.SorguInt = RGCsTip->currentIndex();
    s.SorguSecLInt1 = RGTipi->currentIndex();
    CekSenetKriter k;
    QString hata;
    // The check parses a copy with GeriDon set to 'T', leaving s's own GeriDon unchanged; only the
    // result and error text are used, and k is thrown away. A false return comes from KriterHatasi
    // reporting the failed parse.
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(CekSenetKriterOku(dene, &k, &hata), hata);
}

void CekSenetKartSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // Function-local static: one TSorgu lives for the whole run and is shared by every call of
    // this menu entry.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TCekSenSorDlg(env, r, env.menu); });
}

std::unique_ptr<TFormCekSenKartList> CekSenetKartListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    CekSenetKriter k;
    QString hata;
    // A criteria error gives a null form, which CekSenetKartListele checks for.
    if (KriterHatasi(CekSenetKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormCekSenKartList>(db, QStringLiteral("Çek Senet Kartları Listesi"), env.menu);
    f->setObjectName(QStringLiteral("FormCekSenKartList"));
    QVariantMap binds;
    // The SQL is built with an empty order, and setQuery then gets the orderings with index 0
    // selected.
    report::ListQuery q(QStringList{CekSenetKartSql(k, {}, &binds)});
    q.conditions({}, binds);
    f->setQuery(q, CekSenetSiralamalari(), 0);
    SetSayiBicimleri(*f->model(), {{QStringLiteral("KUR_DVZ"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*f->model(), {QStringLiteral("BORDRONO"), QStringLiteral("FIS_NO"), QStringLiteral("HRK_NO"),
                                  QStringLiteral("KDV"), QStringLiteral("KUR_BAZ"), QStringLiteral("MIKTAR"),
                                  QStringLiteral("PORTFOYNO"), QStringLiteral("REF_NO"), QStringLiteral("SIRANO")});
    SetTutarAlanlari(*f->model(), {QStringLiteral("ALACAK_DVZ"), QStringLiteral("ALACAK_USD"),
                                   QStringLiteral("ALACAK_USD_1"), QStringLiteral("BAKIYE"),
                                   QStringLiteral("BORC_DVZ"), QStringLiteral("BORC_USD"),
                                   QStringLiteral("BORC_USD_1"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR_USD"),
                                   QStringLiteral("TUTAR_DOVIZ")});
    f->setOrderKeys({QStringLiteral("PORTFOYNO")});
    f->setCaptions({QStringLiteral("Portföy No"), QStringLiteral("Firma Adı"), QStringLiteral("Cari Kodu"),
                    QStringLiteral("Seri No"), QStringLiteral("Vade"), QStringLiteral("Tarih"), QStringLiteral("Ç/S"),
                    QStringLiteral("Firmamız/Müşteri"), QStringLiteral("Son Durumu"), QStringLiteral("Tutar"),
                    QStringLiteral("Tan.Trh."), QStringLiteral("Cirolandığı Cari Kod"), QStringLiteral("Cari Grubu"),
                    QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı"), QStringLiteral("Banka Hesap No"),
                    QStringLiteral("Borçlusu/Alacaklısı"), QStringLiteral("K.Bordro No"), QStringLiteral("Tut $"),
                    QStringLiteral("Tutar Dvz"), QStringLiteral("Döviz")});
    // The raw form pointer is captured below. reportBuilder is a member of the form, and the
    // button connection uses the form as its context, so neither can run after the form is
    // destroyed.
    report::TListeForm* form = f.get();
    // The sums follow the field list in order: index 0 is TUTAR and 1 is TUTAR_USD.
    f->setTotalsFooter({QStringLiteral("TUTAR"), QStringLiteral("TUTAR_USD")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Kayıt : %1    Toplam İşlem Hacmi : %2    Toplam İşlem Hacmi($) : %3")
            .arg(t.count)
            .arg(FormatMoney(t.sums.value(0), MoneyDisplayFormat()), FormatMoney(t.sums.value(1), MoneyDisplayFormat()));
    });
    // env, k and db are captured by value, so the builder does not depend on the caller's env
    // outliving the call. orderLine() gives the form's current sort, so the printout follows what
    // is on screen.
    ReportMenuEnv e = env;
    f->reportBuilder = [db, k, e, form] { return CekSenetKartRaporu(db, k, e, form->orderLine()); };
    f->excelGridFirst = true;
    // "Çek Senet Gör": the current card.
    auto* gor = new QPushButton(QStringLiteral("Çek Senet Gör"), f.get());
    gor->setObjectName(QStringLiteral("BtnCekSenetGor"));
    f->commandRow()->addWidget(gor);
    SessionContext* ctx = env.ctx;
    QObject::connect(gor, &QPushButton::clicked, f.get(), Guarded([form, ctx] {
                         // A row below 0 means no current row, and then nothing opens. Otherwise
                         // the card is looked up by the PORTFOYNO of that row, read as a double.
                         const int row = form->currentRow();
                         if (row >= 0)
                             accounts::CekSenetKartiGoster(
                                 *ctx, form->model()->record(row).value(QStringLiteral("PORTFOYNO")).toDouble(), form);
                     }));
    return f;
}

void CekSenetKartListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Null when the criteria failed to parse, in which case no list is run.
    auto f = CekSenetKartListesi(env, sorgu);
    if (f)
        report::RunList(*f, kCekBos);
}

} // namespace tornaly::reports
