/*
 * Builds a detailed financial sheet for a date range. It reads seventeen sums from cash, cheque,
 * bank and current-account movements, each split into the part dated before the first day and the
 * part within the period, and arranges them into nineteen fixed lines of in and out amounts.
 * FinansTablosu reads the sums through FrTopla and builds the lines. FinansalRaporBelgesi turns
 * the lines into a list report grouped by kind. TFormKRapAyr reads the range, runs FinansTablosu
 * under a progress window, shows the lines and keeps them for printing and page setup, so both of
 * those use the lines of the last successful run.
 */
#include "reports/accounting/FinansalRapor.h"

#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/MaliOrtak.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

QString FrS(const char* s) { return QString::fromUtf8(s); }
using FrOpt = std::optional<double>;

// The sums of one query per key, before the first day and within the period.
struct FrIki {
    // Grouped queries store each sum under its trimmed group value. An ungrouped query stores its
    // single sum under the empty key.
    QHash<QString, double> once, donem;
    bool varOnce = false, varDonem = false; // an ungrouped sum returned a row
};

// Runs `select` (key, sum) or (sum) over `from`, for the carried-in and the
// period part; `tarih` is the date column the two parts split on.
FrIki FrTopla(const Db& db, const QString& select, const QString& from, const QString& tarih, const QDate& bas,
          const QDate& son, const QString& grup = {})
{
    FrIki out;
    // Pass 0 limits the rows to those dated before `bas`, and pass 1 to the days from `bas` to
    // `son`. Both passes run the same select, from and grouping.
    for (int p = 0; p < 2; ++p) {
        Kosullar k(QStringLiteral("F"));
        if (p == 0)
            k.once(tarih, bas);
        else
            k.gunler(tarih, bas, son);
        Query q(db, QStringLiteral("SELECT ") + select + QLatin1Char(' ') + from + k.sql() +
                        (grup.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + grup));
        q.bindAll(k.binds()).exec();
        auto& m = p == 0 ? out.once : out.donem;
        while (q.next()) {
            if (grup.isEmpty()) {
                // An ungrouped SUM over no rows returns one NULL row. Skipping it leaves the key
                // absent, so the line shows an empty amount rather than 0, and the flag stays
                // false.
                if (!q.value(0).isNull()) {
                    m.insert(QString(), q.value(0).toDouble());
                    (p == 0 ? out.varOnce : out.varDonem) = true;
                }
            } else {
                m.insert(q.text(0).trimmed(), q.value(1).toDouble());
            }
        }
    }
    return out;
}

// How many sums the sheet reads.
constexpr int kFrToplamSayisi = 17;

// An absent key gives an empty optional. For example, with no cash opening dated before the first
// day, the opening line's carried-in amount stays empty instead of 0.
FrOpt FrAl(const QHash<QString, double>& m, const QString& key)
{
    const auto it = m.constFind(key);
    return it == m.cend() ? FrOpt() : FrOpt(*it);
}

} // namespace

// Empty amounts count as 0. With carried in 100, carried out 30, in 50 and out 20, the result is
// 100 - 30 + 50 - 20 = 100. For a SATIŞ, ALIŞ, SATIŞ İADE or ALIŞ İADE line the same amounts give
// -100.
double FinansSatiri::YarinaDevreden() const
{
    const double v = DevredenGiren.value_or(0) - DevredenCikan.value_or(0) + Giren.value_or(0) - Cikan.value_or(0);
    const bool ters = TIPI == FrS("SATIŞ") || TIPI == FrS("ALIŞ") || TIPI == FrS("SATIŞ İADE") || TIPI == FrS("ALIŞ İADE");
    return ters ? -v : v;
}

// All seventeen queries run, in this order, before any line is built. The lines then come out in
// TIPI blocks: KASA, ÇEK, BANKA, then one line each for ALIŞ, SATIŞ İADE, ALIŞ İADE and SATIŞ.
QVector<FinansSatiri> FinansTablosu(const Db& db, const QDate& bas, const QDate& son, IsIzleyici* iz)
{
    // Each sum is a step of the run.
    int bitti = 0;
    // Each finished query counts as one step out of kFrToplamSayisi, so adding or removing a topla
    // call must change that constant to keep the progress right.
    const auto topla = [&](const QString& select, const QString& from, const QString& tarih, const QDate& b,
                           const QDate& s, const QString& grup = {}) {
        FrIki x = FrTopla(db, select, from, tarih, b, s, grup);
        RaporAdimi(iz, ++bitti, kFrToplamSayisi, FrS("Toplamlar okunuyor..."));
        return x;
    };
    const QString K = QStringLiteral("K");
    // Cash: the opening and transfer lines by movement kind, whatever the
    // document behind them; the ordinary movements by their document kind.
    const FrIki kasaGirTur = topla(QStringLiteral("HRK_TURU, SUM(TUTAR)"), QStringLiteral("FROM KASAHRKT WHERE TIP='B'"),
                               QStringLiteral("TARIH"), bas, son, QStringLiteral("HRK_TURU"));
    // The kasa lines use the TIP='B' sums as their in side and the TIP='A' sums as their out side.
    const FrIki kasaCikTur = topla(QStringLiteral("HRK_TURU, SUM(TUTAR)"), QStringLiteral("FROM KASAHRKT WHERE TIP='A'"),
                               QStringLiteral("TARIH"), bas, son, QStringLiteral("HRK_TURU"));
    const FrIki kasaGirRef = topla(QStringLiteral("REF_TIP, SUM(TUTAR)"), QStringLiteral("FROM KASAHRKT WHERE TIP='B'"),
                               QStringLiteral("TARIH"), bas, son, QStringLiteral("REF_TIP"));
    const FrIki kasaCikRef = topla(QStringLiteral("REF_TIP, SUM(TUTAR)"), QStringLiteral("FROM KASAHRKT WHERE TIP='A'"),
                               QStringLiteral("TARIH"), bas, son, QStringLiteral("REF_TIP"));
    // Only the statuses P, B and V are read. They become in-side lines whose out side stays empty.
    const FrIki cek = topla(QStringLiteral("SON_DURUMU, SUM(TUTAR)"),
                        QStringLiteral("FROM CSKART WHERE SAHIP='M' AND SON_DURUMU IN ('P','B','V')"),
                        QStringLiteral("TARIH"), bas, son, QStringLiteral("SON_DURUMU"));
    // Endorsed own-portfolio cheques and the firm's own pending cheques are single ungrouped sums,
    // and they fill only the out side.
    const FrIki ciro = topla(QStringLiteral("SUM(TUTAR)"), QStringLiteral("FROM CSKART WHERE SAHIP='M' AND SON_DURUMU='C'"),
                         QStringLiteral("TARIH"), bas, son);
    const FrIki kendi = topla(QStringLiteral("SUM(TUTAR)"), QStringLiteral("FROM CSKART WHERE SAHIP='F' AND SON_DURUMU='P'"),
                          QStringLiteral("TARIH"), bas, son);
    // Bank: kind R (card transfers) is read too, so that its line is not always empty.
    const QString bankaFrom =
        QStringLiteral("FROM BANKHRKA WHERE (TIP IN ('G','H','A','K','R') OR (TIP='I' AND CS_TIP IS NOT NULL))");
    // The same bank rows are read twice. The BORC sums fill the in side and the ALACAK sums fill
    // the out side. Each line then picks one TIP key per side.
    const FrIki bankaB = topla(QStringLiteral("TIP, SUM(BORC)"), bankaFrom, QStringLiteral("TARIH"), bas, son,
                           QStringLiteral("TIP"));
    const FrIki bankaA = topla(QStringLiteral("TIP, SUM(ALACAK)"), bankaFrom, QStringLiteral("TARIH"), bas, son,
                           QStringLiteral("TIP"));
    // The condition is appended after a from clause that already has its WHERE. Each "paid" query
    // is therefore its base query narrowed to paid entries.
    const QString odendi = QStringLiteral(" AND H.ODENDI_MI='E'");
    // ALIS documents of TIP A or E count as sales returns. SATIS documents of TIP A or E count as
    // purchase returns.
    const QString alisFrom = QStringLiteral("FROM CARIHRK H JOIN ALIS A ON A.ALIS_NO=H.REF_NO WHERE H.CRHRK_TUR='A' AND "
                                            "A.TIP NOT IN ('A','E')");
    const QString satisIadeFrom = QStringLiteral("FROM CARIHRK H JOIN ALIS A ON A.ALIS_NO=H.REF_NO WHERE H.CRHRK_TUR='A' "
                                                 "AND A.TIP IN ('A','E')");
    const QString alisIadeFrom = QStringLiteral("FROM CARIHRK H JOIN SATIS A ON A.SATIS_NO=H.REF_NO WHERE H.CRHRK_TUR='S' "
                                                "AND A.TIP IN ('A','E')");
    // Sales leave out the purchase returns written as sales documents: they have a line of their own.
    const QString satisFrom = QStringLiteral("FROM CARIHRK H WHERE H.CRHRK_TUR='S' AND NOT EXISTS (SELECT 1 FROM SATIS A "
                                             "WHERE A.SATIS_NO=H.REF_NO AND A.TIP IN ('A','E'))");
    const QString t = QStringLiteral("H.TARIH");
    const FrIki alis = topla(QStringLiteral("SUM(H.ALACAK)"), alisFrom, t, bas, son);
    const FrIki alisOd = topla(QStringLiteral("SUM(H.ALACAK)"), alisFrom + odendi, t, bas, son);
    const FrIki sIade = topla(QStringLiteral("SUM(H.ALACAK)"), satisIadeFrom, t, bas, son);
    const FrIki sIadeOd = topla(QStringLiteral("SUM(H.ALACAK)"), satisIadeFrom + odendi, t, bas, son);
    const FrIki aIade = topla(QStringLiteral("SUM(H.BORC)"), alisIadeFrom, t, bas, son);
    const FrIki aIadeOd = topla(QStringLiteral("SUM(H.BORC)"), alisIadeFrom + odendi, t, bas, son);
    const FrIki satis = topla(QStringLiteral("SUM(H.BORC)"), satisFrom, t, bas, son);
    const FrIki satisOd = topla(QStringLiteral("SUM(H.BORC)"), satisFrom + odendi, t, bas, son);

    QVector<FinansSatiri> out;
    // The amounts are taken as carried-in in, period in, carried-in out, period out. The brace
    // list then puts them into the struct's order: DevredenGiren, DevredenCikan, Giren, Cikan.
    const auto ekle = [&](const char* aciklama, const char* tipi, const char* htipi, FrOpt dg, FrOpt g, FrOpt dc, FrOpt c) {
        out.append({FrS(aciklama), FrS(tipi), FrS(htipi), dg, dc, g, c});
    };
    const auto kasa = [&](const char* aciklama, const char* h, const FrIki& gir, const QString& gk, const FrIki& cik,
                          const QString& ck) {
        ekle(aciklama, "KASA", h, FrAl(gir.once, gk), FrAl(gir.donem, gk), FrAl(cik.once, ck), FrAl(cik.donem, ck));
    };
    // The opening and transfer lines use different movement kinds on each side, for example 'I'
    // for opening money in and 'A' for opening money out.
    kasa("Kasa Açılışı", "I", kasaGirTur, QStringLiteral("I"), kasaCikTur, QStringLiteral("A"));
    kasa("Kasa Virman ", "V", kasaGirTur, QStringLiteral("B"), kasaCikTur, QStringLiteral("V"));
    // The document-kind lines look up the same REF_TIP key on both sides.
    kasa("Kasa Nakit Tahsilat/Ödeme", "C", kasaGirRef, QStringLiteral("C"), kasaCikRef, QStringLiteral("C"));
    kasa("Çek/Senet Tahsili/Ödemesi", "E", kasaGirRef, QStringLiteral("E"), kasaCikRef, QStringLiteral("E"));
    kasa("Bankadan Çekilen/Yatırılan", "B", kasaGirRef, QStringLiteral("B"), kasaCikRef, QStringLiteral("B"));
    // Each cheque status fills only the in side. Its out side is always empty.
    for (const auto& [aciklama, d] : {std::pair{"Portföydeki Çekler", "P"}, std::pair{"Bankada Takastaki Çekler", "V"},
                                      std::pair{"Bankada Teminattaki Çekler", "B"}})
        ekle(aciklama, "ÇEK", d, FrAl(cek.once, FrS(d)), FrAl(cek.donem, FrS(d)), {}, {});
    // Both lines read their ungrouped sum under the empty key, and both carry "C" as htipi.
    ekle("Ciro Edilen Çekler", "ÇEK", "C", {}, {}, FrAl(ciro.once, {}), FrAl(ciro.donem, {}));
    ekle("Ödenecek Firmamız Çekleri", "ÇEK", "C", {}, {}, FrAl(kendi.once, {}), FrAl(kendi.donem, {}));
    const auto banka = [&](const char* aciklama, const char* h, const QString& gk, const QString& ck) {
        ekle(aciklama, "BANKA", h, FrAl(bankaB.once, gk), FrAl(bankaB.donem, gk), FrAl(bankaA.once, ck), FrAl(bankaA.donem, ck));
    };
    // Incoming transfers are TIP G and outgoing transfers are TIP H. The other bank lines use the
    // same TIP on both sides.
    banka("Gelen/Gönderilen Havaleler", "B", QStringLiteral("G"), QStringLiteral("H"));
    banka("Kredi Kartı ile Tahsil Edilen/Ödenen", "B", K, K);
    banka("Kredi Kartı Transferi", "B", QStringLiteral("R"), QStringLiteral("R"));
    banka("Banka Açılış", "B", QStringLiteral("A"), QStringLiteral("A"));
    banka("Banka Çek Tahsili/Ödemesi", "I", QStringLiteral("I"), QStringLiteral("I"));
    // Returns one part of an ungrouped sum. The result is empty when that part's query returned
    // NULL.
    const auto bir = [](const FrIki& x, bool once) { return FrAl(once ? x.once : x.donem, {}); };
    // For purchases the in side holds all purchases and the out side holds the paid ones.
    ekle("Alışlar/Ödenenler", "ALIŞ", "A", bir(alis, true), bir(alis, false), bir(alisOd, true), bir(alisOd, false));
    ekle("Satış İade/Ödenenler", "SATIŞ İADE", "A", bir(sIade, true), bir(sIade, false), bir(sIadeOd, true),
         bir(sIadeOd, false));
    // The sides are swapped here: the collected returns go on the in side and all returns on the
    // out side.
    ekle("Alış İade/Tahsil Edilenler", "ALIŞ İADE", "S", bir(aIadeOd, true), bir(aIadeOd, false), bir(aIade, true),
         bir(aIade, false));
    // Sales less sales returns, each difference only when the sales query returned a row.
    const auto fark = [&](const FrIki& a, const FrIki& b, bool once) -> FrOpt {
        // For example, collected sales 500 less collected returns 80 gives 420. With no returns
        // the result is 500. With no sales row it is empty, even when returns exist.
        const FrOpt x = bir(a, once);
        return x ? FrOpt(*x - bir(b, once).value_or(0)) : FrOpt();
    };
    // Like purchase returns, the in side holds the collected net amounts and the out side holds
    // the total net amounts.
    ekle("Satışlar/Tahsil Edilenler", "SATIŞ", "S", fark(satisOd, sIadeOd, true), fark(satisOd, sIadeOd, false),
         fark(satis, sIade, true), fark(satis, sIade, false));
    return out;
}

// Each line becomes one record in the field order named in RecordsSource below. YarinaDevreden is
// computed here rather than stored. TIPI groups the records, and FinansTablosu emits each TIPI's
// lines next to each other.
report::Report FinansalRaporBelgesi(const QVector<FinansSatiri>& satirlar, const QString& baslik,
                                    const ReportMenuEnv& env)
{
    QVector<QVector<QVariant>> rows;
    // An empty amount becomes a null QVariant rather than 0.
    const auto v = [](const FrOpt& o) { return o ? QVariant(*o) : QVariant(); };
    for (const FinansSatiri& s : satirlar)
        rows.append({s.TIPI, s.ACIKLAMA, v(s.DevredenGiren), v(s.DevredenCikan), v(s.Giren), v(s.Cikan),
                     s.YarinaDevreden()});
    report::ListReportBuilder b(baslik);
    FirmaBasligi(env, b);
    // The name "QuickRep1", together with "KRapor" in the dialog, is the pair BtnSayfaClick passes
    // to the page setup.
    b.name(QStringLiteral("QuickRep1"))
        .subtitle(FrS("Döküm Trh : ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
        .source(report::RecordsSource({QStringLiteral("TIPI"), QStringLiteral("ACIKLAMA"), QStringLiteral("DevredenGiren"),
                                       QStringLiteral("DevredenCikan"), QStringLiteral("Giren"), QStringLiteral("Cikan"),
                                       QStringLiteral("YarinaDevreden")},
                                      rows))
        .text(QStringLiteral("ACIKLAMA"), FrS("Açıklama"), 56)
        .money(QStringLiteral("DevredenGiren"), FrS("Devreden Giren"), 26, false)
        .money(QStringLiteral("DevredenCikan"), FrS("Devreden Çıkan"), 26, false)
        .money(QStringLiteral("Giren"), FrS("Giren"), 26, false)
        .money(QStringLiteral("Cikan"), FrS("Çıkan"), 26, false)
        // Carried forward prints only in the group and closing sums.
        .money(QStringLiteral("YarinaDevreden"), QString(), 26)
        .display([](const QVariant&) { return QString(); })
        .groupBy(
            QStringLiteral("TIPI"), [](const report::RenderContext& c) { return c.str(QStringLiteral("TIPI")); },
            [](const report::RenderContext&) { return FrS("Yarına Devreden :"); })
        .summary(FrS("Toplam Yarına Devreden :"));
    return b.build();
}

// ---------------------------------------------------------------------------

TFormKRapAyr::TFormKRapAyr(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormKRapAyr"));
    setWindowTitle(FrS("Ayrıntılı Finansal Rapor"));
    resize(900, 560);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* form = new QFormLayout;
    EditIlk = report::MakeDateEdit(this, QStringLiteral("EditIlk"));
    EditSon = report::MakeDateEdit(this, QStringLiteral("EditSon"));
    // Defaults to the session's period start date, or to the first day of the current year when
    // that date is invalid.
    const QDate donem = m_env.ctx->DonemBasTarih.isValid() ? m_env.ctx->DonemBasTarih
                                                           : QDate(QDate::currentDate().year(), 1, 1);
    EditIlk->setText(donem.toString(QStringLiteral("dd.MM.yyyy")));
    EditSon->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    form->addRow(FrS("İlk Tarih"), EditIlk);
    form->addRow(FrS("Son Tarih"), EditSon);
    bar->addLayout(form);
    CmbCikti = new QComboBox(this);
    CmbCikti->setObjectName(QStringLiteral("CmbCikti"));
    CmbCikti->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    auto* cikti = new QFormLayout;
    cikti->addRow(FrS("Yazım Seçenekleri"), CmbCikti);
    bar->addLayout(cikti);
    BtnHesapla = new QPushButton(FrS("Hesapla"), this);
    BtnHesapla->setObjectName(QStringLiteral("BtnHesapla"));
    BtnYazdir = new QPushButton(FrS("Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnSayfa = new QPushButton(FrS("Sayfa Ayarı"), this);
    BtnSayfa->setObjectName(QStringLiteral("BtnSayfa"));
    BtnKapat = new QPushButton(FrS("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    for (QPushButton* b : {BtnHesapla, BtnYazdir, BtnSayfa, BtnKapat})
        bar->addWidget(b);
    top->addLayout(bar);
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    top->addWidget(LblBaslik);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_model = new QStandardItemModel(this);
    Grid->setModel(m_model);
    SiralamaYok(Grid, QStringLiteral("the sheet's fixed lines, grouped by kind"));
    top->addWidget(Grid, 1);
    connect(BtnHesapla, &QPushButton::clicked, this, Guarded(this, &TFormKRapAyr::BtnHesaplaClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormKRapAyr::BtnYazdirClick));
    connect(BtnSayfa, &QPushButton::clicked, this, Guarded(this, &TFormKRapAyr::BtnSayfaClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

bool TFormKRapAyr::BtnHesaplaClick()
{
    QDate bas, son;
    QString hata;
    // When the dates do not parse, KriterHatasi shows the message and the grid and stored lines
    // stay unchanged.
    if (KriterHatasi(TarihAraligiOku(EditIlk->text(), EditSon->text(), &bas, &son, &hata), hata))
        return false;
    // The raw texts are kept for the title, so a blank date stays blank there while the query uses
    // the fallback below.
    const QString ilkMetin = EditIlk->text(), sonMetin = EditSon->text();
    const QDate bugun = QDate::currentDate();
    // A date left empty becomes a bound 3650 days before or after today, which leaves the range
    // effectively open on that side.
    if (!bas.isValid())
        bas = bugun.addDays(-3650);
    if (!son.isValid())
        son = bugun.addDays(3650);
    // The sums are read off the window's thread under the progress window;
    // "İptal" leaves the sheet as it was.
    QVector<FinansSatiri> satirlar;
    // The run fills the local `satirlar` through its reference capture. They replace m_satirlar
    // only after the run succeeds.
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            satirlar = FinansTablosu(own, bas, son, &iz);
        }))
        return false;
    LblBaslik->setText(ilkMetin + QStringLiteral("  ") + sonMetin + FrS(" Tarihleri Arası Finansal Rapor"));
    m_satirlar = std::move(satirlar);
    m_model->clear();
    // The grid shows Tipi as the last column, while the print uses it for grouping.
    m_model->setHorizontalHeaderLabels({FrS("Açıklama"), FrS("Dvr.den Giren"), FrS("Dvr.Cikan"), FrS("Giren"), FrS("Çıkan"),
                                        FrS("Yarına Devreden"), FrS("Tipi")});
    const auto para = [](const FrOpt& v) { return ParaHucresi(v); };
    for (const FinansSatiri& s : std::as_const(m_satirlar))
        m_model->appendRow({new QStandardItem(s.ACIKLAMA), para(s.DevredenGiren), para(s.DevredenCikan), para(s.Giren),
                            para(s.Cikan), para(s.YarinaDevreden()), new QStandardItem(s.TIPI)});
    KolonlariSigdir(Grid);
    return true;
}

// Builds the report from the last calculated lines and the current title. Before any calculation
// it prints an empty sheet. It returns whatever RaporCikti returns.
QString TFormKRapAyr::BtnYazdirClick()
{
    report::Report r = FinansalRaporBelgesi(m_satirlar, LblBaslik->text(), m_env);
    return report::RaporCikti(m_env.ctx->Database1, r, QStringLiteral("KRapor"), CmbCikti->currentText());
}

void TFormKRapAyr::BtnSayfaClick()
{
    // A new setup starts from the report's own margins.
    const QMarginsF m = FinansalRaporBelgesi(m_satirlar, LblBaslik->text(), m_env).page.marginsMm;
    // The margins are passed in the order bottom, top, left, right, each truncated to whole
    // millimetres.
    report::ShowPageSetup(m_env.ctx->Database1, QStringLiteral("KRapor"), QStringLiteral("QuickRep1"), windowTitle(),
                          int(m.bottom()), int(m.top()), int(m.left()), int(m.right()), QStringLiteral("D"),
                          FrS("Kasa Defteri Sayfa Düzeni"));
}

void FinansalRaporGoster(ReportMenuEnv& env)
{
    // The dialog runs modally, with the menu as its parent, and is destroyed on return.
    TFormKRapAyr f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
