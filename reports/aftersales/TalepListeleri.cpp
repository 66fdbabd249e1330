/*
 * Builds the warranty claim, expertise and telephone call lists of the after-sales menu. For
 * claims and expertise, a dialog's readControls copies its widgets into fields of a TSorgu. A
 * KriterOku function reads those same fields back into a criteria record, and one SQL builder
 * turns that record into a statement with binds. That statement serves the on-screen list, its
 * totals and the printed report alike. The call reports skip the TSorgu fields: their dialog reads
 * two date ranges and prints or exports directly, so the field names on both sides of TSorgu must
 * stay in step for the other two.
 */
#include "sql/TutarAlanlari.h"
#include "reports/aftersales/TalepListeleri.h"

#include "accounts/cards/brcari2.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "criteria/SorguExport.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "sql/SqlHelpers.h"
#include "workshop/vehicles/forms/Beyan.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Passed to report::RunList by both list functions of this file.
const QString kTalepBos = QStringLiteral("Sorguya Dahil Bilgi Yok");
// Day format used for every date printed here, in subtitles, criteria text and footers.
const QString kTalepGun = QStringLiteral("dd.MM.yyyy");

// Adds a plain labelled line edit as a new form row and returns it; the dialog is its parent.
QLineEdit* TalepAlan(QWidget* dlg, QFormLayout* form, const QString& caption, const char* name)
{
    auto* e = new QLineEdit(dlg);
    e->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, e);
    return e;
}

// A field with a picker button beside it.
QLineEdit* SecimliAlan(QWidget* dlg, QFormLayout* form, const QString& caption, const char* name, const char* button,
                       QPushButton** btn)
{
    auto* e = new QLineEdit(dlg);
    e->setObjectName(QString::fromLatin1(name));
    *btn = new QPushButton(QStringLiteral("..."), dlg);
    (*btn)->setObjectName(QString::fromLatin1(button));
    auto* h = new QHBoxLayout;
    // The edit takes the row's stretch so the picker button keeps its own width; the button goes
    // back through btn for the caller to connect.
    h->addWidget(e, 1);
    h->addWidget(*btn);
    form->addRow(caption, h);
    return e;
}

// The vehicle picker: the chosen vehicle's chassis and plate.
void AracSecimi(QWidget* dlg, const ReportMenuEnv& env, QPushButton* btn, QLineEdit* sase, QLineEdit* plaka)
{
    // ctx is copied out of env, so the slot captures only the pointer and not env itself.
    SessionContext* ctx = env.ctx;
    QObject::connect(btn, &QPushButton::clicked, dlg, Guarded([ctx, dlg, sase, plaka] {
                         workshop::TypeIsEmri bas;
                         // The typed plate goes into the picker's starting record.
                         bas.PlakaNo = plaka->text().trimmed();
                         const workshop::TypeIsEmri t = workshop::AracRuhsatSec(*ctx, bas, 2, dlg);
                         // Both fields empty is taken as no choice and the edits keep their text.
                         // Otherwise both are overwritten, so picking from the chassis button also
                         // replaces the plate.
                         if (t.SasiNo.isEmpty() && t.PlakaNo.isEmpty())
                             return;
                         sase->setText(t.SasiNo);
                         plaka->setText(t.PlakaNo);
                     }));
}

// The account picker of group "S" (experts, insurers): the account's name.
void SGrubuSecimi(QWidget* dlg, const ReportMenuEnv& env, QPushButton* btn, QLineEdit* ad)
{
    SessionContext* ctx = env.ctx;
    QObject::connect(btn, &QPushButton::clicked, dlg, Guarded([ctx, dlg, ad] {
                         // Picker limited to account group S. An empty account code leaves the
                         // edit untouched; otherwise only the name is written, which is what the
                         // expertise filters compare with name columns.
                         const accounts::TypeCari c = accounts::CariSec2Grup(*ctx, 1, QStringLiteral("S"), dlg);
                         if (!c.CariKod.isEmpty())
                             ad->setText(c.CariAd);
                     }));
}

QComboBox* TalepSecim(QWidget* dlg, QFormLayout* form, const QString& caption, const char* name, const QStringList& items)
{
    // Combos are read back by index, so item order is the code the criteria readers expect; every
    // list built here puts Tümü, meaning no filter, at index 0.
    auto* c = new QComboBox(dlg);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    form->addRow(caption, c);
    return c;
}

void TalepSayfaAlti(report::Report& r, const QString& dokum, const QString& sayfa)
{
    // The footer grows to at least 6 so the 4.5-high line fits; a taller footer keeps its height.
    r.pageFooter.height = std::max(r.pageFooter.height, 6.0);
    // Left at x 0 is the caption plus the print time as a day; right at x 150 is the caption plus
    // the current page number.
    r.pageFooter.add(report::Expr(0, 0, 70, 4.5, [dokum](const report::RenderContext& c) {
        return QVariant(dokum + c.printTime().toString(kTalepGun));
    }));
    r.pageFooter.add(report::Expr(150, 0, 40, 4.5, [sayfa](const report::RenderContext& c) {
        return QVariant(sayfa + QString::number(c.page()));
    }));
}

const QStringList& TalepOnayMetinleri()
{
    // The index is the onay code: 0 is no filter, 1 to 5 are the status letters of ClaimSql's
    // durum table, and 6 is claims with no status.
    static const QStringList m{QStringLiteral("Tümü"),         QStringLiteral("Onaylandı"),
                               QStringLiteral("Red"),          QStringLiteral("Düzeltme Yap"),
                               QStringLiteral("Düzeltildi"),   QStringLiteral("Bekliyor"),
                               QStringLiteral("Gönderilmedi")};
    return m;
}
} // namespace

// ---------------------------------------------------------------------------

bool ClaimKriterOku(const TSorgu& s, ClaimKriter* k, QString* hata)
{
    *k = ClaimKriter();
    // An unconfirmed dialog means no filtering: hepsi is set, the other fields keep their
    // defaults, and ClaimSql then adds no condition at all.
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    k->garTip = s.str1;
    k->cari1 = s.SorguSecStr;
    k->cari2 = s.str3;
    k->sase = s.SorguStrY;
    k->plaka = s.SorguStrP;
    // Combo indexes are clamped to their list sizes, fatura to 0..2 and onay to 0..6, so for
    // example 9 becomes 6 and -1 becomes 0.
    k->fatura = qBound(0, s.SorguInt, 2);
    k->onay = qBound(0, s.sec1, 6);
    // The two claim numbers and then the date range are read in order. && stops at the first
    // failure, leaving its message in hata and later fields at their defaults.
    return TamSayiOku(s.str4, QStringLiteral("Talep No"), &k->talep1, hata) &&
           TamSayiOku(s.str5, QStringLiteral("Talep No"), &k->talep2, hata) &&
           TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

QString ClaimSql(const ClaimKriter& k, QVariantMap* binds)
{
    // The conditions gathered in c are appended after the fixed WHERE below, and their binds are
    // handed back through binds.
    Kosullar c(QStringLiteral("CL"));
    if (!k.hepsi) {
        c.esit(QStringLiteral("CLAIMM.CL_GARTIP"), k.garTip);
        c.aralik(QStringLiteral("CLAIMM.CL_CARI"), k.cari1, k.cari2);
        // A claim number bound applies only when above zero, so 0 or an empty field leaves that
        // end open.
        if (k.talep1 > 0)
            c.satir(QStringLiteral("CLAIMM.CL_CLAIMNO>=:CLT1"), {{QStringLiteral("CLT1"), k.talep1}});
        if (k.talep2 > 0)
            c.satir(QStringLiteral("CLAIMM.CL_CLAIMNO<=:CLT2"), {{QStringLiteral("CLT2"), k.talep2}});
        c.gunler(QStringLiteral("CLAIMM.CL_TAMIRTRH"), k.bas, k.son);
        c.esit(QStringLiteral("CLAIMM.CL_SASE"), k.sase);
        c.esit(QStringLiteral("CLAIMM.CL_PLAKA"), k.plaka);
        // Most invoice lines carry no claim number: EXISTS, so that the
        // not-invoiced list is not emptied by them.
        if (k.fatura == 1)
            c.satir(QStringLiteral("EXISTS (SELECT 1 FROM SERFATDT F WHERE F.CLAIM_NO=CLAIMM.CL_CLAIMNO)"));
        else if (k.fatura == 2)
            c.satir(QStringLiteral("NOT EXISTS (SELECT 1 FROM SERFATDT F WHERE F.CLAIM_NO=CLAIMM.CL_CLAIMNO)"));
        // durum maps onay 1..5 to the stored status letter; index 0 is never read, because 0 means
        // no status filter.
        static const char* const durum[] = {nullptr, "O", "R", "D", "U", "B"};
        if (k.onay >= 1 && k.onay <= 5)
            c.esit(QStringLiteral("CLAIMM.CL_DURUM"), QString::fromLatin1(durum[k.onay]));
        else if (k.onay == 6)
            c.satir(QStringLiteral("CLAIMM.CL_DURUM IS NULL OR CLAIMM.CL_DURUM=''"));
    }
    *binds = c.binds();
    // DURUM spells out the status letters, and an unknown letter passes through as stored. Each
    // total sums price times quantity over the claim's part or labour lines, with COALESCE giving
    // 0 when a claim has none. For example, parts 2 x 150 and 1 x 40 give PARCA_TUT 340.
    return QStringLiteral("SELECT CLAIMM.CL_CLAIMNO, CLAIMM.CL_ISEMRI, CLAIMM.CL_TAMIRTRH, CLAIMM.CL_SASE, CLAIMM.CL_PLAKA,"
                          " CLAIMM.CL_CARI, CLAIMM.CL_GARTIP, CLAIMM.CL_KM, CLAIMM.CL_ARACTIP,"
                          " CASE WHEN CLAIMM.CL_DURUM IS NULL OR CLAIMM.CL_DURUM='' THEN 'GÖNDERİLMEDİ'"
                          " WHEN CLAIMM.CL_DURUM='O' THEN 'ONAYLANDI' WHEN CLAIMM.CL_DURUM='R' THEN 'RED'"
                          " WHEN CLAIMM.CL_DURUM='D' THEN 'DÜZELTME YAP' WHEN CLAIMM.CL_DURUM='U' THEN 'DÜZELTİLDİ'"
                          " WHEN CLAIMM.CL_DURUM='B' THEN 'BEKLİYOR' ELSE CLAIMM.CL_DURUM END AS DURUM,"
                          " COALESCE((SELECT SUM(P.CS_FIYAT*P.CS_MIKTAR) FROM CLAIMDP P WHERE P.CS_CLAIMNO=CLAIMM.CL_CLAIMNO),0)"
                          " AS PARCA_TUT,"
                          " COALESCE((SELECT SUM(I.CS_FIYAT*I.CS_MIKTAR) FROM CLAIMDI I WHERE I.CS_CLAIMNO=CLAIMM.CL_CLAIMNO),0)"
                          " AS ISCILIK_TUT, CLAIMM.CL_ACIKLA"
                          " FROM CLAIMM WHERE CLAIMM.CL_CLAIMNO IS NOT NULL") +
           c.sql();
}

QString ClaimKriterMetni(const ClaimKriter& k)
{
    // An unfiltered list has no criteria text, so ClaimRaporu prints no subtitle.
    if (k.hepsi)
        return {};
    // A filtered list always prints the date range, even with a bound unset; an invalid QDate
    // prints as an empty string.
    QString t = QStringLiteral("Tamir Tarih Aralığı:") + k.bas.toString(kTalepGun) + QLatin1Char('-') + k.son.toString(kTalepGun);
    if (k.fatura == 1)
        t += QStringLiteral("Faturalanma Durumu: Faturalanmış");
    else if (k.fatura == 2)
        t += QStringLiteral(" Faturalanma Durumu: Faturalanmamış");
    static const QStringList onay{QString(),
                                  QStringLiteral("Merkez Onaylanma Durumu: Onaylandı"),
                                  QStringLiteral("Merkez Onaylanma Durumu: Red"),
                                  QStringLiteral("Merkez Onaylanma Durumu: Düzeltme Yap"),
                                  QStringLiteral("Merkez Onaylanma Durumu: Düzeltildi"),
                                  QStringLiteral("Merkez Onaylanma Durumu: Bekliyor"),
                                  QStringLiteral("Merkez Onaylanma Durumu: Gönderilmedi")};
    // value() gives an empty string for any index outside the list, and index 0 adds nothing.
    t += onay.value(k.onay);
    return t;
}

ClaimToplam ClaimToplami(const Db& db, const ClaimKriter& k)
{
    QVariantMap b;
    // Totals come from the same filtered claim set as the list: ClaimSql is wrapped as derived
    // table T, and the binds it fills are bound here.
    Query q(db, QStringLiteral("SELECT SUM(PARCA_TUT), SUM(ISCILIK_TUT) FROM (") + ClaimSql(k, &b) + QStringLiteral(") T"));
    q.bindAll(b).exec();
    ClaimToplam t;
    if (q.next()) {
        t.parca = q.value(0).toDouble();
        t.iscilik = q.value(1).toDouble();
    }
    return t;
}

report::Report ClaimRaporu(const Db& db, const ClaimKriter& k, bool ayrintili, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The printed order is by claim number; ClaimSql carries no ORDER BY, so it can also be nested
    // as a subquery.
    const QString sql = ClaimSql(k, &binds) + QStringLiteral(" ORDER BY CLAIMM.CL_CLAIMNO");
    report::ListReportBuilder b(QStringLiteral("GARANTİ TALEP DURUM RAPORU"));
    FirmaBasligi(env, b);
    const QString kriter = ClaimKriterMetni(k);
    if (!kriter.isEmpty())
        b.subtitle(kriter);
    // The report name differs between the plain and detailed forms, and BtnAyrintiClick uses it as
    // the output name.
    b.source(report::QuerySource(db, sql, binds))
        .name(ayrintili ? QStringLiteral("QRClaimAyr") : QStringLiteral("QRClaim"))
        .computed(QStringLiteral("SIRA"), QStringLiteral("S.No"), 10,
                  [](const report::RenderContext& c) { return QVariant(QString::number(c.rowNumber()) + QLatin1Char('.')); })
        .number(QStringLiteral("CL_CLAIMNO"), QStringLiteral("TalepNo"), 18)
        .text(QStringLiteral("CL_ISEMRI"), QStringLiteral("İş Emri No"), 18)
        .date(QStringLiteral("CL_TAMIRTRH"), QStringLiteral("Tarih"), 18)
        .text(QStringLiteral("CL_SASE"), QStringLiteral("Şase No"), 32)
        .text(QStringLiteral("CL_GARTIP"), QStringLiteral("Grn.Tip"), 14)
        .text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 26)
        .money(QStringLiteral("PARCA_TUT"), QStringLiteral("Parça Tutarı"), 24, false)
        .money(QStringLiteral("ISCILIK_TUT"), QStringLiteral("İşçilik Tutar"), 24, false);
    report::Report r = b.build();
    // The detailed form prints each claim's part and labour lines under it, matched by CS_CLAIMNO
    // against CL_CLAIMNO.
    if (ayrintili) {
        // The detail queries reuse the whole claim filter as a subquery, so they fetch lines only
        // for printed claims. binds is refilled from the same criteria, so its keys and values
        // match the master query's.
        const QString ust = QStringLiteral(" WHERE S.CS_CLAIMNO IN (SELECT CL_CLAIMNO FROM (") + ClaimSql(k, &binds) +
                            QStringLiteral(") T) ORDER BY S.CS_CLAIMNO, S.CS_SIRANO");
        // Each column entry reads field, caption, x, width and format; both sections share the
        // layout so quantities, prices and row numbers line up.
        AltSatirlarEkle(r, db, QStringLiteral("Parcalar"),
                        QStringLiteral("SELECT S.CS_CLAIMNO, S.CS_PARCA, S.CS_MIKTAR, S.CS_FIYAT, S.CS_SIRANO FROM CLAIMDP S") + ust,
                        binds, QStringLiteral("CS_CLAIMNO"), QStringLiteral("CL_CLAIMNO"), {},
                        {{"CS_PARCA", "Y.Parça", 20, 40, ""},
                         {"CS_MIKTAR", "Miktarı", 62, 18, ",0.##"},
                         {"CS_FIYAT", "Fiyatı", 82, 24, kParaKolonu},
                         {"CS_SIRANO", "S.No", 108, 12, "#"}});
        AltSatirlarEkle(r, db, QStringLiteral("Iscilikler"),
                        QStringLiteral("SELECT S.CS_CLAIMNO, S.CS_ISCILIK, S.CS_MIKTAR, S.CS_FIYAT, S.CS_SIRANO FROM CLAIMDI S") + ust,
                        binds, QStringLiteral("CS_CLAIMNO"), QStringLiteral("CL_CLAIMNO"), {},
                        {{"CS_ISCILIK", "İşçilik", 20, 40, ""},
                         {"CS_MIKTAR", "Miktarı", 62, 18, ",0.##"},
                         {"CS_FIYAT", "Fiyatı", 82, 24, kParaKolonu},
                         {"CS_SIRANO", "S.No", 108, 12, "#"}});
    }
    // The sums of the rows printed (read with them, ahead of the layout).
    const QString parca = QStringLiteral("ClaimParca"), iscilik = QStringLiteral("ClaimIscilik");
    // Two aggregates over the printed rows, named so the footer lambdas below can ask the render
    // context for c.total(name).
    for (const auto& [ad, alan] : {std::pair{parca, QStringLiteral("PARCA_TUT")}, std::pair{iscilik, QStringLiteral("ISCILIK_TUT")}}) {
        report::Aggregate a;
        a.name = ad;
        a.field = alan;
        r.aggregates.append(a);
    }
    // Each page footer: the totals of the claims printed so far, under the
    // print date and page number.
    const auto satir = [&](double y, const QString& ad, std::function<double(const report::RenderContext&)> v,
                           const char* isim) {
        // Caption at x 100 in bold, with the money value right-aligned at x 142 beside it.
        r.pageFooter.add(report::Bold(report::Label(100, y, 40, 4.6, ad)));
        r.pageFooter.add(report::Named(report::Expr(
                                           142, y, 36, 4.6, [v](const report::RenderContext& c) { return QVariant(v(c)); },
                                           MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter),
                                       QString::fromLatin1(isim)));
    };
    // Rows sit at y 5, 9.6 and 14.2, one 4.6-high line apart, below the date and page line that
    // TalepSayfaAlti puts at y 0. Toplam Tutar adds the two running totals, for example 340 + 120
    // = 460.
    satir(5, QStringLiteral("Parça Toplamı"), [parca](const report::RenderContext& c) { return c.total(parca); },
          "ParcaToplami");
    satir(9.6, QStringLiteral("İşçilik Tutarı"), [iscilik](const report::RenderContext& c) { return c.total(iscilik); },
          "IscilikToplami");
    satir(14.2, QStringLiteral("Toplam Tutar"),
          [parca, iscilik](const report::RenderContext& c) { return c.total(parca) + c.total(iscilik); }, "ToplamTutar");
    // 19 covers the last row: 14.2 + 4.6 = 18.8.
    r.pageFooter.height = std::max(r.pageFooter.height, 19.0);
    TalepSayfaAlti(r, QStringLiteral("Döküm Trh. :"), QStringLiteral("Sayfa No :"));
    return r;
}

TFormClaimASor::TFormClaimASor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Garanti Talep Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormClaimASor"));
    // LISTEBtn comes from the base dialog; here its caption becomes Tümü, with ü as the
    // accelerator.
    LISTEBtn->setText(QStringLiteral("  T&ümü"));
    auto* form = new QFormLayout(body());
    EditGarTip = TalepAlan(this, form, QStringLiteral("Garanti Tipi"), "EditGarTip");
    CariAraligi(this, form, env, QStringLiteral("EditCari"), &EditCari1, &EditCari2);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Tamir Tarih"));
    // The two claim number edits share one row as the from and to bounds.
    auto* talep = new QHBoxLayout;
    EditTalep1 = new QLineEdit(this);
    EditTalep1->setObjectName(QStringLiteral("EditTalep1"));
    EditTalep2 = new QLineEdit(this);
    EditTalep2->setObjectName(QStringLiteral("EditTalep2"));
    talep->addWidget(EditTalep1);
    talep->addWidget(EditTalep2);
    form->addRow(QStringLiteral("Talep No"), talep);
    EditSase = SecimliAlan(this, form, QStringLiteral("Şase No"), "EditSase", "BtnSaseSec", &BtnSaseSec);
    EditPlaka = SecimliAlan(this, form, QStringLiteral("Plaka No"), "EditPlaka", "BtnPlakaSec", &BtnPlakaSec);
    // Both picker buttons fill both chassis and plate, whichever one was pressed.
    AracSecimi(this, env, BtnSaseSec, EditSase, EditPlaka);
    AracSecimi(this, env, BtnPlakaSec, EditSase, EditPlaka);
    CmbFatura = TalepSecim(this, form, QStringLiteral("Faturalanma Durumu"), "CmbFatura",
                      {QStringLiteral("Tümü"), QStringLiteral("Faturalanmış"), QStringLiteral("Faturalanmamış")});
    // Status combo built from TalepOnayMetinleri, so its index is the onay code ClaimSql decodes.
    CmbOnay = TalepSecim(this, form, QStringLiteral("Merkez Onaylanma Durumu"), "CmbOnay", TalepOnayMetinleri());
}

bool TFormClaimASor::readControls(TSorgu& s)
{
    // Each widget goes to the TSorgu field ClaimKriterOku reads: str1 warranty type, SorguSecStr
    // and str3 the account range, SorguStrA/B dates, str4/str5 claim numbers, SorguStrY chassis,
    // SorguStrP plate, SorguInt invoice and sec1 status. Renaming only one side silently drops
    // that filter.
    s.str1 = EditGarTip->text().trimmed();
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str3 = EditCari2->text().trimmed();
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.str4 = EditTalep1->text().trimmed();
    s.str5 = EditTalep2->text().trimmed();
    s.SorguStrY = EditSase->text().trimmed();
    s.SorguStrP = EditPlaka->text().trimmed();
    s.SorguInt = CmbFatura->currentIndex();
    s.sec1 = CmbOnay->currentIndex();
    // DenetleTamam runs ClaimKriterOku over the record just filled, and its result is what
    // readControls answers.
    return DenetleTamam<ClaimKriter>(s, &ClaimKriterOku);
}

TFormClaimAList::TFormClaimAList(const ReportMenuEnv& env, const ClaimKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Garanti Talep Listesi"), parent), m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormClaimAList"));
    QVariantMap binds;
    // The list query is ClaimSql's text unchanged, and its binds go in through conditions().
    report::ListQuery q(QStringList{ClaimSql(k, &binds)});
    q.conditions({}, binds);
    // A single sort choice, by claim number, selected as index 0.
    setQuery(q, {{QStringLiteral("Talep No"), QStringLiteral("ORDER BY CLAIMM.CL_CLAIMNO")}}, 0);
    // Money and number columns are named by SELECT alias, so they must follow any alias change in
    // ClaimSql.
    SetTutarAlanlari(*model(), {QStringLiteral("ISCILIK_TUT"), QStringLiteral("PARCA_TUT")});
    SetSayiAlanlari(*model(), {QStringLiteral("CL_CLAIMNO"), QStringLiteral("CL_KM")});
    // Captions follow the SELECT column order: thirteen columns, from CL_CLAIMNO to CL_ACIKLA.
    setCaptions({QStringLiteral("Talep No"), QStringLiteral("İş Emri No"), QStringLiteral("Tamir Tarihi"),
                 QStringLiteral("Şase No"), QStringLiteral("Plaka"), QStringLiteral("Cari"), QStringLiteral("Grn.Tip"),
                 QStringLiteral("Km"), QStringLiteral("Araç Tipi"), QStringLiteral("Durum"), QStringLiteral("Parça Tutarı"),
                 QStringLiteral("İşçilik Tutarı"), QStringLiteral("Açıklama")});
    // The footer recomputes the totals over the whole filtered set with ClaimToplami, on the
    // database FooterRead hands in. k is captured by value, so the lambda does not depend on the
    // constructor's argument.
    footer = [k] {
        return FooterRead([k](const Db& own) {
            const ClaimToplam t = ClaimToplami(own, k);
            return QStringLiteral("Parça Toplamı : %1    İşçilik Tutarı : %2    Toplam Tutar : %3")
                .arg(FormatMoney(t.parca, MoneyDisplayFormat()), FormatMoney(t.iscilik, MoneyDisplayFormat()),
                     FormatMoney(t.parca + t.iscilik, MoneyDisplayFormat()));
        });
    };
    // The plain list print. It captures this, so it relies on the form's own m_env and m_k copies.
    reportBuilder = [this] { return ClaimRaporu(m_env.ctx->Database1, m_k, false, m_env); };
    BtnListe->setText(QStringLiteral("    Liste Dökümü"));
    // The detailed print button is inserted first in the command row and runs its own handler
    // rather than reportBuilder.
    BtnAyrinti = KomutDugmesi(this, "BtnAyrinti", QStringLiteral("Ayrıntılı Liste Dökümü"));
    commandRow()->insertWidget(0, BtnAyrinti);
    connect(BtnAyrinti, &QPushButton::clicked, this, Guarded([this] { BtnAyrintiClick(); }));
}

QString TFormClaimAList::BtnAyrintiClick()
{
    report::Report r = ClaimRaporu(m_env.ctx->Database1, m_k, true, m_env);
    // The name is read before r is moved into the output call.
    const QString ad = r.name;
    // The output kind is whatever is currently chosen in the form's CmbCikti combo.
    return report::ReportOutputAhead(this, m_env.ctx->Database1, std::move(r), ad, CmbCikti->currentText());
}

void ClaimSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim is static, so a single record outlives each call and is reused by every opening of
    // this dialog.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormClaimASor(env, r, env.menu); });
}

std::unique_ptr<TFormClaimAList> ClaimListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // A null result, which ClaimListele checks, means no list is shown.
    return KriterliForm<TFormClaimAList, ClaimKriter>(env, sorgu, &ClaimKriterOku);
}

void ClaimListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = ClaimListesi(env, sorgu)) {
        SorguMetniniGoster(2, f->query().text(), f->query().binds()); // the "D" start parameter
        report::RunList(*f, kTalepBos);
    }
}

// ---------------------------------------------------------------------------

bool ExperKriterOku(const TSorgu& s, ExperKriter* k, QString* hata)
{
    *k = ExperKriter();
    // The hidden account groups apply whatever the dialog's answer.
    k->gizliGruplar = OturumGizliGruplari();
    // An unconfirmed dialog leaves every filter at its default, but the hidden groups set above
    // still apply.
    if (!s.accepted())
        return true;
    k->cari1 = s.SorguStrP;
    k->cari2 = s.SorguStrQ;
    k->ieNo = s.str1;
    k->plaka = s.SorguStrX;
    k->sase = s.SorguStrY;
    k->marka = s.str2;
    k->exper = s.SorguSecStr;
    k->sigorta = s.str3;
    // Combo indexes are clamped to 0..2, the size of each three-item list.
    k->ieDurum = qBound(0, s.SorguSecLInt1, 2);
    k->fatura = qBound(0, s.sec1, 2);
    // Only the damage date range can fail to read here.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

QString ExperSql(const ExperKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("EX"));
    // There is no hepsi flag here: every condition is handed to c each time, holding the
    // criteria's defaults when the dialog was not confirmed.
    c.aralik(QStringLiteral("EXPER.SERVIS_KODU"), k.cari1, k.cari2);
    c.esit(QStringLiteral("EXPER.EXP_AD_SOYAD"), k.exper);
    c.gunler(QStringLiteral("EXPER.HASAR_TRH"), k.bas, k.son);
    c.esit(QStringLiteral("EXPER.IS_EMRI_NO"), k.ieNo);
    c.esit(QStringLiteral("EXPER.PLAKA_NO"), k.plaka);
    c.esit(QStringLiteral("EXPER.SASE_NO"), k.sase);
    c.esit(QStringLiteral("EXPER.SIGORTA_ADI"), k.sigorta);
    // The chassis must belong to a vehicle whose model has that brand; vehicles missing from ARAC
    // or MODEL never match the IN subquery.
    if (!k.marka.isEmpty())
        c.satir(QStringLiteral("EXPER.SASE_NO IN (SELECT ARAC.SASE_NO FROM ARAC INNER JOIN MODEL"
                               " ON (MODEL.ARC_MODEL_KODU=ARAC.ARC_MODEL_KODU) WHERE MODEL.MARKA=:EXMARKA)"),
                {{QStringLiteral("EXMARKA"), k.marka}});
    // ISEMRI comes from a left join, so an expertise with no matching work order has KAPANDI NULL.
    // Such rows fail both KAPANDI='E' and KAPANDI<>'E' and show only under Tümü.
    if (k.ieDurum == 1)
        c.satir(QStringLiteral("ISEMRI.KAPANDI='E'"));
    else if (k.ieDurum == 2)
        c.satir(QStringLiteral("ISEMRI.KAPANDI<>'E'"));
    // A work order is invoiced when an invoice names it; NOT EXISTS, so that
    // invoices without a work order do not empty the list.
    if (k.fatura == 1)
        c.satir(QStringLiteral("EXISTS (SELECT 1 FROM SERFAT F WHERE F.IS_EMRI_NO=EXPER.IS_EMRI_NO)"));
    else if (k.fatura == 2)
        c.satir(QStringLiteral("NOT EXISTS (SELECT 1 FROM SERFAT F WHERE F.IS_EMRI_NO=EXPER.IS_EMRI_NO)"));
    // Hidden account groups are tested on the CARI row joined by the service code.
    c.gizliGruplar(QStringLiteral("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    *binds = c.binds();
    // The conditions from c are appended after the fixed WHERE on IS_EMRI_NO.
    return QStringLiteral("SELECT EXPER.IS_EMRI_NO, EXPER.PLAKA_NO, EXPER.HASAR_TRH, EXPER.HASAR_TUT, EXPER.T_ISCILIK_TUT,"
                          " EXPER.T_YP_TUT, EXPER.SERVIS_KODU, CARI.FIRMA_ADI, EXPER.SASE_NO, EXPER.MOTOR_NO, EXPER.KM,"
                          " EXPER.SIGORTA_ADI, EXPER.SIG_POLICE_NO, EXPER.SIG_DOSYA_NO, EXPER.EXP_AD_SOYAD,"
                          " EXPER.SIG_AL_TUT, EXPER.KALAN_HASAR_TUT, ISEMRI.KAPANDI"
                          " FROM EXPER LEFT OUTER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=EXPER.IS_EMRI_NO)"
                          " LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=EXPER.SERVIS_KODU)"
                          " WHERE EXPER.IS_EMRI_NO IS NOT NULL") +
           c.sql();
}

report::Report ExperRaporu(const Db& db, const ExperKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = ExperSql(k, &binds) + QStringLiteral(" ORDER BY EXPER.IS_EMRI_NO");
    report::ListReportBuilder b(QStringLiteral("EXPERTİZ LİSTESİ"));
    FirmaBasligi(env, b);
    // The subtitle always shows the damage date range; unset bounds print as empty text.
    b.subtitle(QStringLiteral("Tarih Aralığı:") + k.bas.toString(kTalepGun) + QStringLiteral(" - ") + k.son.toString(kTalepGun));
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("SrExpQR1"))
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İş Emri No"), 22)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka No"), 24)
        .date(QStringLiteral("HASAR_TRH"), QStringLiteral("Hasar Trh"), 22)
        .money(QStringLiteral("HASAR_TUT"), QStringLiteral("Hasar Tutarı"), 30)
        .money(QStringLiteral("T_ISCILIK_TUT"), QStringLiteral("T.İşçilik Tutarı"), 30)
        .money(QStringLiteral("T_YP_TUT"), QStringLiteral("Y.Parça Tutarı"), 30)
        .summary(QStringLiteral("Toplamlar"));
    report::Report r = b.build();
    // The record count goes on a new line under whatever the summary band already holds; for
    // example, a 5-high band puts it at y 5 and grows to 11.
    const double y = r.summary.height;
    r.summary.add(report::Bold(report::Label(0, y, 30, 5, QStringLiteral("Kayıt Sayısı :"))));
    r.summary.add(report::Named(report::Expr(32, y, 20, 5, &SiraNo, QStringLiteral("#")), QStringLiteral("KayitSayisi")));
    r.summary.height = y + 6;
    return r;
}

TExperSorDlg::TExperSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Expertiz Listeleri Sorgusu"), parent)
{
    setObjectName(QStringLiteral("ExperSorDlg"));
    auto* form = new QFormLayout(body());
    CariAraligi(this, form, env, QStringLiteral("EditCari"), &EditCari1, &EditCari2);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("HasarTarihi"));
    EditIE = TalepAlan(this, form, QStringLiteral("İş Emri No"), "EditIE");
    EditPlaka = TalepAlan(this, form, QStringLiteral("Plaka"), "EditPlaka");
    EditSase = TalepAlan(this, form, QStringLiteral("Şase No"), "EditSase");
    // Brand code box filled from the MARKALAR table and read back with KutuKodu in readControls.
    leMARKA = KodKutusuSatiri(this, form, env, QStringLiteral("Marka"), QStringLiteral("leMARKA"),
                        QStringLiteral("SELECT MARKA_KOD FROM MARKALAR ORDER BY MARKA_KOD"));
    EditExper = SecimliAlan(this, form, QStringLiteral("Exper Adı"), "EditExper", "BtnExperSec", &BtnExperSec);
    EditSigorta = SecimliAlan(this, form, QStringLiteral("Sigorta Şirketi"), "EditSigorta", "BtnSigortaSec",
                              &BtnSigortaSec);
    // Both S group pickers write the account's name, matching the name columns EXPER is filtered
    // on.
    SGrubuSecimi(this, env, BtnExperSec, EditExper);
    SGrubuSecimi(this, env, BtnSigortaSec, EditSigorta);
    CmbIEDurum = TalepSecim(this, form, QStringLiteral("İş Emri Durum "), "CmbIEDurum",
                       {QStringLiteral("Tümü"), QStringLiteral("Kapalı"), QStringLiteral("Açık")});
    CmbFatura = TalepSecim(this, form, QStringLiteral("İşemri Faturalanma Durumu"), "CmbFatura",
                      {QStringLiteral("Tümü"), QStringLiteral("Faturalanmış"), QStringLiteral("Faturalanmamış")});
}

bool TExperSorDlg::readControls(TSorgu& s)
{
    // Field mapping mirrors ExperKriterOku: SorguStrP/Q the account range, SorguStrA/B dates, str1
    // work order, SorguStrX plate, SorguStrY chassis, str2 brand, SorguSecStr expert, str3
    // insurer, SorguSecLInt1 work order state and sec1 invoice state.
    s.SorguStrP = EditCari1->text().trimmed();
    s.SorguStrQ = EditCari2->text().trimmed();
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.str1 = EditIE->text().trimmed();
    s.SorguStrX = EditPlaka->text().trimmed();
    s.SorguStrY = EditSase->text().trimmed();
    s.str2 = KutuKodu(leMARKA);
    s.SorguSecStr = EditExper->text().trimmed();
    s.str3 = EditSigorta->text().trimmed();
    s.SorguSecLInt1 = CmbIEDurum->currentIndex();
    s.sec1 = CmbFatura->currentIndex();
    return DenetleTamam<ExperKriter>(s, &ExperKriterOku);
}

TFormExperList::TFormExperList(const ReportMenuEnv& env, const ExperKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Expetiz Listesi"), parent)
{
    setObjectName(QStringLiteral("FormExperList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{ExperSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("İş Emri No"), QStringLiteral("ORDER BY EXPER.IS_EMRI_NO")}}, 0);
    SetTutarAlanlari(*model(), {QStringLiteral("HASAR_TUT"), QStringLiteral("KALAN_HASAR_TUT"),
                                QStringLiteral("SIG_AL_TUT"), QStringLiteral("T_ISCILIK_TUT"),
                                QStringLiteral("T_YP_TUT")});
    SetSayiAlanlari(*model(), {QStringLiteral("KM")});
    // Eighteen captions, in the order of ExperSql's eighteen SELECT columns.
    setCaptions({QStringLiteral("İş Emri No"), QStringLiteral("Plaka No"), QStringLiteral("Hasar Trh"),
                 QStringLiteral("Hasar Tutarı"), QStringLiteral("T.İşçilik Tutarı"), QStringLiteral("Y.Parça Tutarı"),
                 QStringLiteral("Cari Kodu"), QStringLiteral("Cari Adı"), QStringLiteral("Şase No"), QStringLiteral("Motor No"),
                 QStringLiteral("Km"), QStringLiteral("Sigorta"), QStringLiteral("Poliçe No"), QStringLiteral("Dosya No"),
                 QStringLiteral("Exper"), QStringLiteral("Sigortadan Alınan"), QStringLiteral("Kalan Hasar"),
                 QStringLiteral("Kapandı")});
    // Sums come back in the order of the field list: index 0 is damage, 1 labour and 2 parts.
    // Reordering one list without the other mislabels the totals.
    setTotalsFooter({QStringLiteral("HASAR_TUT"), QStringLiteral("T_ISCILIK_TUT"), QStringLiteral("T_YP_TUT")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Kayıt Sayısı : %1    Hasar : %2    İşçilik : %3    Y.Parça : %4")
            .arg(t.count)
            .arg(FormatMoney(t.sums.value(0), MoneyDisplayFormat()), FormatMoney(t.sums.value(1), MoneyDisplayFormat()),
                 FormatMoney(t.sums.value(2), MoneyDisplayFormat()));
    });
    BtnListe->setText(QStringLiteral("   Liste Dökümü"));
    BtnExcel->setText(QStringLiteral("Excel e Aktar"));
    // env is copied, so the report lambda owns its own environment rather than a reference to the
    // caller's.
    const ReportMenuEnv e = env;
    reportBuilder = [e, k] { return ExperRaporu(e.ctx->Database1, k, e); };
}

void ExpertizSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TExperSorDlg(env, r, env.menu); });
}

std::unique_ptr<TFormExperList> ExpertizListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormExperList, ExperKriter>(env, sorgu, &ExperKriterOku);
}

void ExpertizListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = ExpertizListesi(env, sorgu))
        report::RunList(*f, kTalepBos);
}

// ---------------------------------------------------------------------------

namespace {
Kosullar TelRapKosullari(TelRapor tur, const TelRapKriter& k)
{
    // Each kind filters on two dates of its own table: range 1 (bas1/son1) is the delivery, sale
    // or arrival day, and range 2 (bas2/son2) is the call day.
    Kosullar c(QStringLiteral("TR"));
    if (tur == TelRapor::Sikayet) {
        c.gunler(QStringLiteral("TELRAP.IEKAPATRH"), k.bas1, k.son1);
        c.gunler(QStringLiteral("TELRAP.ARATRH"), k.bas2, k.son2);
    } else if (tur == TelRapor::Satis) {
        // The sale's day from its invoice, the call's day as written.
        c.gunler(QStringLiteral("ASATIS.FATARIH"), k.bas1, k.son1);
        c.gunler(QStringLiteral("STTELRAP.TARIH"), k.bas2, k.son2);
    } else {
        c.gunler(QStringLiteral("SRTELRAP.GELIS_TRH"), k.bas1, k.son1);
        c.gunler(QStringLiteral("SRTELRAP.ARAMA_TRH"), k.bas2, k.son2);
    }
    return c;
}

// alan is the SRTELRAP column holding the answer; metin is the question printed in the summary.
struct TalepSoru {
    const char* alan;
    const char* metin;
};
// This order fixes the column order of the AnketYuzdeleri query and of the printed survey block.
const TalepSoru kTalepSorular[] = {
    {"SER_1", "SERVİS SONRASI ARACIN DURUMUNDAN MEMNUNMUSUNUZ?"},
    {"SER_2", "KOLAY RANDEVU ALABİLDİNİZMİ?"},
    {"SER_3", "SERVİS BELİRTİLEN ZAMANDA TAMAMLANDIMI?"},
    {"SER_4", "SERVİS DANIŞMANI YETERLİ AÇIKLAMA YAPTIMI?\nNAZİKMİYDİ?"},
    {"SER_5", "BEKLEME SALONU TEMİZ VE RAHATMIYDI?"},
    {"SER_6", "SERVİS ÜCRETİ HAKKINDA DETAYLI AÇIKLAMA YAPILDI MI?"},
    {"GNL_1", "SERVİS ÜCRETLERİNİ UYGUN BULUYORMUSUNUZ?"},
    {"GNL_2", "YEDEK PARÇA TEMİNİ VE BEKLEME SÜRELERİ MAKUL MU?"},
};
} // namespace

QString TelRapSql(TelRapor tur, const TelRapKriter& k, QVariantMap* binds)
{
    const Kosullar c = TelRapKosullari(tur, k);
    *binds = c.binds();
    // Complaints read SIKAYETCI=1 as not satisfied (H) and any other value, NULL included, as
    // satisfied (E); they are ordered by call day, then number.
    if (tur == TelRapor::Sikayet)
        return QStringLiteral("SELECT TELRAP.SNO, TELRAP.ARATRH, TELRAP.AD_SOYAD, TELRAP.TELNO, TELRAP.ISEMRINO,"
                              " TELRAP.PERSON_KOD, MODEL.MARKA, MODEL.MODEL, MODEL.ARC_MODEL_ADI, TELRAP.MYIL,"
                              " TELRAP.PLAKA_NO, TELRAP.IEKAPATRH,"
                              " CASE WHEN TELRAP.SIKAYETCI=1 THEN 'H' ELSE 'E' END AS MEMNUN, TELRAP.ACIKLAMA"
                              " FROM TELRAP LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=TELRAP.MODEL_KOD)"
                              " WHERE TELRAP.SNO IS NOT NULL") +
               c.sql() + QStringLiteral(" ORDER BY TELRAP.ARATRH, TELRAP.SNO");
    // Sales calls put calls with no invoice date first (the CASE gives them 0), then order by
    // invoice day and report number; the left join keeps calls without a sale.
    if (tur == TelRapor::Satis)
        return QStringLiteral("SELECT STTELRAP.RAP_NO, STTELRAP.SATIS_TRH, STTELRAP.ARAMA_TRH, STTELRAP.TARIH,"
                              " STTELRAP.CARI_KOD, STTELRAP.CARI_AD, STTELRAP.TELEFON, STTELRAP.PLAKA_NO, STTELRAP.SASE_NO,"
                              " STTELRAP.KM, MODEL.MODEL, STTELRAP.MODEL_YIL, STTELRAP.MODEL_KOD, STTELRAP.SATIS_NO,"
                              " ASATIS.FATARIH, STTELRAP.ACIKLAMA"
                              " FROM STTELRAP LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=STTELRAP.MODEL_KOD)"
                              " LEFT OUTER JOIN ASATIS ON (ASATIS.SATIS_NO=STTELRAP.SATIS_NO)"
                              " WHERE STTELRAP.RAP_NO IS NOT NULL") +
               c.sql() +
               QStringLiteral(" ORDER BY CASE WHEN ASATIS.FATARIH IS NULL THEN 0 ELSE 1 END, ASATIS.FATARIH, STTELRAP.RAP_NO");
    // Service calls carry the survey answers SER_1..GNL_2 that AnketYuzdeleri counts, plus the
    // technician's name and work order fields from left joins.
    return QStringLiteral("SELECT SRTELRAP.ISEMRI_NO, SRTELRAP.CARI_AD, SRTELRAP.PLAKA_NO, SRTELRAP.SASE_NO, MODEL.MODEL,"
                          " SRTELRAP.MODEL_YIL, SRTELRAP.GELIS_TRH, SRTELRAP.ARAMA_TRH, SRTELRAP.RAP_NO, SRTELRAP.CARI_KOD,"
                          " SRTELRAP.TELEFON, SRTELRAP.MODEL_KOD, SRTELRAP.PER_KOD, ISCIUSTA.ISCI_ADI, SRTELRAP.SER_1,"
                          " SRTELRAP.SER_2, SRTELRAP.SER_3, SRTELRAP.SER_4, SRTELRAP.SER_5, SRTELRAP.SER_6, SRTELRAP.GNL_1,"
                          " SRTELRAP.GNL_2, SRTELRAP.ACIKLAMA, ISEMRI.MUSTALIM_1, ISEMRI.TESLIM_EDEN"
                          " FROM SRTELRAP LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU=SRTELRAP.MODEL_KOD)"
                          " LEFT OUTER JOIN ISCIUSTA ON (ISCIUSTA.ISCI_KOD=SRTELRAP.PER_KOD)"
                          " LEFT OUTER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=SRTELRAP.ISEMRI_NO)"
                          " WHERE SRTELRAP.RAP_NO IS NOT NULL") +
           c.sql() + QStringLiteral(" ORDER BY SRTELRAP.ISEMRI_NO, SRTELRAP.RAP_NO");
}

QString TelRapKriterMetni(TelRapor tur, const TelRapKriter& k)
{
    // The conditions as the form puts them: each typed day, joined by " AND ".
    const char* alan1 = tur == TelRapor::Sikayet ? "IEKAPATRH" : tur == TelRapor::Satis ? "ASATIS.FATARIH" : "GELIS_TRH";
    const char* alan2 = tur == TelRapor::Sikayet ? "ARATRH" : tur == TelRapor::Satis ? "TARIH" : "ARAMA_TRH";
    QStringList t;
    // Unset bounds add nothing. With only son1 and bas2 set, the text is two conditions joined by
    // AND; with no date set it is empty and no subtitle prints.
    const auto kosul = [&](const QDate& gun, const char* alan, const char* op) {
        if (gun.isValid())
            t << QString::fromLatin1(alan) + QString::fromLatin1(op) + QLatin1Char('\'') + gun.toString(kTalepGun) +
                     QLatin1Char('\'');
    };
    kosul(k.bas1, alan1, ">=");
    kosul(k.son1, alan1, "<=");
    kosul(k.bas2, alan2, ">=");
    kosul(k.son2, alan2, "<=");
    return t.join(QStringLiteral(" AND "));
}

QList<AnketSorusu> AnketYuzdeleri(const Db& db, const TelRapKriter& k)
{
    // Service call conditions are always used, since only SRTELRAP holds the answers.
    const Kosullar c = TelRapKosullari(TelRapor::Servis, k);
    // One aggregate row: column 0 counts all calls in range, then a yes and a no count per
    // question. Question n (from 0) sits at columns 1+2n and 2+2n, so GNL_1, the seventh, is at 13
    // and 14.
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const TalepSoru& s : kTalepSorular)
        sql += QStringLiteral(", SUM(CASE WHEN %1='E' THEN 1 ELSE 0 END), SUM(CASE WHEN %1='H' THEN 1 ELSE 0 END)")
                   .arg(QString::fromLatin1(s.alan));
    Query q(db, sql + QStringLiteral(" FROM SRTELRAP WHERE SRTELRAP.RAP_NO IS NOT NULL") + c.sql());
    q.bindAll(c.binds()).exec();
    // An aggregate without GROUP BY returns one row even when nothing matches, so next() lands on
    // it and adet is then 0.
    q.next();
    const qint64 adet = q.value(0).toLongLong();
    QList<AnketSorusu> out;
    int i = 1;
    for (const TalepSoru& s : kTalepSorular) {
        AnketSorusu a{QString::fromLatin1(s.alan), QString::fromUtf8(s.metin), 0, 0};
        // An empty list has no shares: nothing is divided by zero.
        if (adet > 0) {
            // Each percent of all calls is rounded on its own: 7 calls with 3 E and 4 H give 43
            // and 57. Answers other than E or H count toward adet but toward neither share, so the
            // two can sum below 100.
            a.evet = qRound(q.value(i).toDouble() * 100.0 / double(adet));
            a.hayir = qRound(q.value(i + 1).toDouble() * 100.0 / double(adet));
        }
        i += 2;
        out << a;
    }
    return out;
}

report::Report TelRapRaporu(const Db& db, TelRapor tur, const TelRapKriter& k)
{
    QVariantMap binds;
    const QString sql = TelRapSql(tur, k, &binds);
    // Builds a column printing MODEL, a slash and the given year field, since the year column is
    // MYIL for complaints and MODEL_YIL otherwise.
    const auto modelYil = [](const char* yil) {
        return [yil](const report::RenderContext& c) {
            return QVariant(c.str(QStringLiteral("MODEL")) + QStringLiteral(" / ") + c.str(QString::fromLatin1(yil)));
        };
    };
    report::ListReportBuilder b(tur == TelRapor::Sikayet ? QStringLiteral("ŞİKAYET TELEFON RAPORLARI")
                                : tur == TelRapor::Satis ? QStringLiteral("SATIŞ TELEFON RAPORLARI")
                                                         : QStringLiteral("SERVİS TELEFON RAPORLARI"));
    if (const QString kriter = TelRapKriterMetni(tur, k); !kriter.isEmpty())
        b.subtitle(kriter);
    // Landscape page; the x positions used below (150 to 230) sit within its wider width.
    b.source(report::QuerySource(db, sql, binds)).landscape();
    if (tur == TelRapor::Sikayet) {
        b.name(QStringLiteral("QRSikayet"))
            .date(QStringLiteral("ARATRH"), QStringLiteral("Arama Trh."), 20)
            .text(QStringLiteral("AD_SOYAD"), QStringLiteral("Müşteri Adı"), 50)
            .computed(QStringLiteral("MODELYIL"), QStringLiteral("Araç Model / Yıl"), 34, modelYil("MYIL"))
            .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka No"), 22)
            .date(QStringLiteral("IEKAPATRH"), QStringLiteral("Teslim Trh"), 20)
            .text(QStringLiteral("MEMNUN"), QStringLiteral("Memnun"), 14)
            .text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 80);
    } else if (tur == TelRapor::Satis) {
        b.name(QStringLiteral("QRSatTelRap"))
            .date(QStringLiteral("SATIS_TRH"), QStringLiteral("SatışTrh"), 20)
            .date(QStringLiteral("ARAMA_TRH"), QStringLiteral("Arama Trh"), 20)
            .text(QStringLiteral("CARI_AD"), QStringLiteral("Müşteri Adı"), 60)
            .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka No"), 22)
            .text(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), 34)
            .number(QStringLiteral("KM"), QStringLiteral("KM"), 18, QStringLiteral(",0"))
            .computed(QStringLiteral("MODELYIL"), QStringLiteral("Araç Model / Yıl"), 40, modelYil("MODEL_YIL"));
    } else {
        b.name(QStringLiteral("QRSerTelRap"))
            .text(QStringLiteral("ISEMRI_NO"), QStringLiteral("İşemriNo"), 18)
            .text(QStringLiteral("CARI_AD"), QStringLiteral("Müşteri Adı"), 60)
            .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka No"), 22)
            .text(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), 34)
            .computed(QStringLiteral("MODELYIL"), QStringLiteral("Araç Model / Yıl"), 34, modelYil("MODEL_YIL"))
            .date(QStringLiteral("GELIS_TRH"), QStringLiteral("Geliş Trh"), 20)
            .date(QStringLiteral("ARAMA_TRH"), QStringLiteral("Arama Trh"), 20);
    }
    report::Report r = b.build();
    // The print date goes in the title band at x 200, and the band grows to at least 6 so the
    // 4.5-high field fits.
    r.titleBand.height = std::max(r.titleBand.height, 6.0);
    r.titleBand.add(report::Expr(200, 0, 70, 4.5, [](const report::RenderContext& c) {
        return QVariant(QStringLiteral("Döküm Trh.:") + c.printTime().toString(kTalepGun));
    }));
    r.pageFooter.height = std::max(r.pageFooter.height, 6.0);
    r.pageFooter.add(report::Expr(230, 0, 40, 4.5, [](const report::RenderContext& c) {
        return QVariant(QStringLiteral("Sayfa No ") + QString::number(c.page()));
    }));
    // The count row starts 1 below what the summary already holds; y then moves down 7 for the
    // survey block.
    double y = r.summary.height + 1;
    r.summary.add(report::Bold(report::Label(0, y, 30, 5, QStringLiteral("Rapor Adet :"))));
    r.summary.add(report::Named(report::Expr(32, y, 20, 5, &SiraNo, QStringLiteral("#")), QStringLiteral("RaporAdet")));
    y += 7;
    // Only service calls have survey answers, so only they get the yes/no percent table.
    if (tur == TelRapor::Servis) {
        r.summary.add(report::Bold(report::Label(150, y, 25, 5, QStringLiteral("Evet %"), Qt::AlignRight | Qt::AlignVCenter)));
        r.summary.add(report::Bold(report::Label(180, y, 25, 5, QStringLiteral("Hayır %"), Qt::AlignRight | Qt::AlignVCenter)));
        y += 5;
        for (const AnketSorusu& a : AnketYuzdeleri(db, k)) {
            // A question's row is 4.6 high per text line. SER_4 holds one line break, so it takes
            // 2 lines, 9.2 high, and the next question starts that much lower.
            const int satir = int(a.soru.count(QLatin1Char('\n'))) + 1;
            report::Element soru = report::Label(0, y, 145, 4.6 * satir, a.soru);
            soru.wordWrap = true;
            r.summary.add(soru);
            // Each percent label is named by the question column plus _E or _H.
            r.summary.add(report::Named(report::Label(150, y, 25, 4.6, QString::number(a.evet), Qt::AlignRight | Qt::AlignVCenter),
                                        a.alan + QStringLiteral("_E")));
            r.summary.add(report::Named(report::Label(180, y, 25, 4.6, QString::number(a.hayir), Qt::AlignRight | Qt::AlignVCenter),
                                        a.alan + QStringLiteral("_H")));
            y += 4.6 * satir;
        }
    }
    // The band ends 2 below the last row.
    r.summary.height = y + 2;
    return r;
}

TFormTelRap::TFormTelRap(const ReportMenuEnv& env, TelRapor tur, QWidget* parent)
    : QDialog(parent), m_env(env), m_tur(tur)
{
    setObjectName(tur == TelRapor::Sikayet ? QStringLiteral("FromSikayetRap")
                  : tur == TelRapor::Satis ? QStringLiteral("FromSatTelRapSor")
                                           : QStringLiteral("FromSerTelRapSorVarnek"));
    setWindowTitle(tur == TelRapor::Sikayet ? QStringLiteral("Şikayet Raporu") : QStringLiteral("Telefon Raporu"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    // The first range's caption names the date the first pair filters: delivery for complaints,
    // sale for sales, arrival for service.
    TarihAraligi(this, form, &d1, &d2, "d1", "d2",
               tur == TelRapor::Sikayet ? QStringLiteral("Araç Teslim Tarihi")
               : tur == TelRapor::Satis ? QStringLiteral("Araç Satış Tarihi")
                                        : QStringLiteral("Ser.e Geliş Tarihi"));
    TarihAraligi(this, form, &d3, &d4, "d3", "d4", QStringLiteral("Arama Tarihi"));
    auto* row = new QHBoxLayout;
    BtnTamam = KomutDugmesi(this, "BtnTamam", QStringLiteral("Tamam"));
    BtnExcel = KomutDugmesi(this, "BtnExcel", QStringLiteral("Excel"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", QStringLiteral("&Vazgeç"));
    row->addStretch();
    row->addWidget(BtnTamam);
    row->addWidget(BtnExcel);
    row->addWidget(BtnVazgec);
    lay->addLayout(row);
    connect(BtnTamam, &QPushButton::clicked, this, Guarded([this] { BtnTamamClick(); }));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { BtnExcelClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { reject(); }));
}

bool TFormTelRap::kriterOku(TelRapKriter* k) const
{
    QString hata;
    *k = TelRapKriter();
    // The ranges are read in order, and && skips the call range when the first fails, so hata
    // carries the message of the range that failed first.
    return !KriterHatasi(TarihAraligiOku(TarihMetni(d1), TarihMetni(d2), &k->bas1, &k->son1, &hata) &&
                             TarihAraligiOku(TarihMetni(d3), TarihMetni(d4), &k->bas2, &k->son2, &hata),
                         hata);
}

void TFormTelRap::BtnTamamClick()
{
    TelRapKriter k;
    // On a bad date the dialog stays open for correction.
    if (!kriterOku(&k))
        return;
    // Prints to preview, then closes as accepted, which TelRapGoster takes as not cancelled.
    report::Report r = TelRapRaporu(m_env.ctx->Database1, m_tur, k);
    report::RaporCikti(m_env.ctx->Database1, r, r.name, report::OutputPreview);
    accept();
}

QString TFormTelRap::BtnExcelClick()
{
    TelRapKriter k;
    if (!kriterOku(&k))
        return {};
    QVariantMap binds;
    // A model local to this call: fetchAll pulls every row before the export, and the dialog stays
    // open afterwards with the returned message.
    BoundQueryModel m;
    m.setStatement(m_env.ctx->Database1, TelRapSql(m_tur, k, &binds), binds);
    m.open();
    m.fetchAll();
    return SorguExceleAktar(m);
}

namespace {
void TelRapGoster(ReportMenuEnv& env, TSorgu& sorgu, TelRapor tur)
{
    // The form fills nothing of the caller's record but a cancel.
    static TSorgu birim[3];
    // One stored record per report kind, picked by the enum's value.
    TSorgu& b = birim[int(tur)];
    TFormTelRap f(env, tur, env.menu);
    // Only a cancel writes to the stored record, setting GeriDon to '0'; sorgu then receives a
    // copy of that record.
    if (f.exec() != QDialog::Accepted)
        b.GeriDon = QLatin1Char('0');
    sorgu = b;
}
} // namespace

// Menu entry points, one per call report kind, all sharing TelRapGoster.
void SikayetSorgu(ReportMenuEnv& env, TSorgu& sorgu) { TelRapGoster(env, sorgu, TelRapor::Sikayet); }
void ServisTelRapGoster(ReportMenuEnv& env, TSorgu& sorgu) { TelRapGoster(env, sorgu, TelRapor::Servis); }
void SatisTelRapGoster(ReportMenuEnv& env, TSorgu& sorgu) { TelRapGoster(env, sorgu, TelRapor::Satis); }

} // namespace tornaly::reports
