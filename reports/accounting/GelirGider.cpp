/*
 * Calculates, stores and prints a monthly income-expense table. GelirGiderHesapla rebuilds one
 * month's GGTABLO rows inside a transaction in three passes. Detail codes come from voucher lines,
 * formula codes from fixed combinations, counts and sums of stored rows, and totals from rows
 * already stored, so the pass order matters. GelirGiderTablosu reads every GGHESAP code with that
 * month's stored amount. GelirGiderBelgesi prints either the expense or the income table from
 * those lines. TFormGGRap reloads the lines whenever the year or month changes, recalculates after
 * a confirmation, and prints from the lines last loaded.
 */
#include "reports/accounting/GelirGider.h"

#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/MaliOrtak.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace tornaly::reports {

namespace {

QString GgS(const char* s) { return QString::fromUtf8(s); }

QVariantMap GgDonem(int yil, int ay)
{
    return {{QStringLiteral("YIL"), yil}, {QStringLiteral("AY"), ay}};
}

// Inserts without checking for an existing row. It relies on GelirGiderHesapla having deleted the
// month first.
void GgYaz(const Db& db, int yil, int ay, const QString& kod, double tutar)
{
    QVariantMap b = GgDonem(yil, ay);
    b.insert(QStringLiteral("GGKOD"), kod);
    b.insert(QStringLiteral("TUTAR"), tutar);
    db.exec(QStringLiteral("INSERT INTO GGTABLO (YIL, AY, GGKOD, TUTAR) VALUES (:YIL, :AY, :GGKOD, :TUTAR)"), b);
}

double GgToplam(const Db& db, const QString& sql, const QVariantMap& b)
{
    Query q(db, sql);
    q.bindAll(b).exec();
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace

QVector<GGSatir> GelirGiderTablosu(const Db& db, int yil, int ay)
{
    // The LEFT JOIN keeps every account even when the month has no stored amount, so the view
    // lists all codes in text order.
    Query q(db, QStringLiteral("SELECT H.GGKOD, H.GGACIKLAMA, T.TUTAR, T.ACIKLAMA, H.GGSEVIYE, H.GGANA, H.GGTUR, H.GGTIP "
                               "FROM GGHESAP H LEFT JOIN GGTABLO T ON T.GGKOD=H.GGKOD AND T.YIL=:YIL AND T.AY=:AY "
                               "ORDER BY H.GGKOD"));
    q.bindAll(GgDonem(yil, ay)).exec();
    QVector<GGSatir> out;
    while (q.next()) {
        GGSatir s;
        s.GGKOD = q.text(0).trimmed();
        s.GGACIKLAMA = q.text(1).trimmed();
        // A missing amount stays an empty optional, which separates "not calculated" from a stored
        // 0.
        if (!q.value(2).isNull())
            s.TUTAR = q.value(2).toDouble();
        s.ACIKLAMA = q.text(3).trimmed();
        s.GGSEVIYE = q.text(4).trimmed();
        s.GGANA = q.text(5).trimmed();
        s.GGTUR = q.text(6).trimmed();
        s.GGTIP = q.text(7).trimmed();
        out.append(s);
    }
    return out;
}

void GelirGiderHesapla(const Db& db, int yil, int ay, IsIzleyici* iz)
{
    const QDate bas(yil, ay, 1);
    const QVariantMap donem = GgDonem(yil, ay);
    // This is a half-open range from the month's first day to the next month's first day, so the
    // whole last day counts. For month 12 the end rolls into January of the next year.
    const QVariantMap aralik{{QStringLiteral("B"), bas.startOfDay()}, {QStringLiteral("S"), bas.addMonths(1).startOfDay()}};
    Transaction tx(db);
    // The delete runs inside the transaction, so the month's old rows are only gone once the new
    // ones are committed.
    db.exec(QStringLiteral("DELETE FROM GGTABLO WHERE YIL=:YIL AND AY=:AY"), donem);

    // Detail lines: credit minus debit of the month's voucher lines whose
    // account begins with one of the type's ledger accounts.
    QMap<QString, double> detay;
    {
        // A voucher line counts for a mapping when the mapping's MUHKOD is a prefix of the line's
        // account. For example, MUHKOD "600" matches "600.01". Credit minus debit leaves income
        // positive and expense negative.
        Query q(db, QStringLiteral("SELECT M.GGKOD, SUM(COALESCE(L.ALACAK,0)-COALESCE(L.BORC,0)) FROM MUH2GG M "
                                   "JOIN FISAYR L ON SUBSTR(L.HSPKODU,1,LENGTH(M.MUHKOD))=M.MUHKOD "
                                   "JOIN FIS F ON F.FISNO=L.FISNO WHERE F.TARIH>=:B AND F.TARIH<:S GROUP BY M.GGKOD"));
        q.bindAll(aralik).exec();
        while (q.next())
            detay.insert(q.text(0).trimmed(), q.value(1).toDouble());
    }
    RaporAdimi(iz, 1, 4, GgS("Fiş satırları toplandı."));
    QStringList kodlar[3]; // detail, formula, total lines, highest code first
    {
        // Every list keeps this descending text order. Level D goes to the detail list, level F
        // except 91 to the formula list, and level M plus code 91 to the total list.
        Query q(db, QStringLiteral("SELECT GGKOD, GGSEVIYE FROM GGHESAP ORDER BY GGKOD DESC"));
        q.exec();
        while (q.next()) {
            const QString kod = q.text(0).trimmed(), seviye = q.text(1).trimmed();
            if (seviye == QLatin1String("D"))
                kodlar[0] << kod;
            else if (seviye == QLatin1String("F") && kod != QLatin1String("91"))
                kodlar[1] << kod;
            if (seviye == QLatin1String("M") || kod == QLatin1String("91"))
                kodlar[2] << kod;
        }
    }
    QMap<QString, double> deger;
    // A detail code with no matching voucher lines is stored as 0.
    for (const QString& kod : std::as_const(kodlar[0])) {
        const double t = detay.value(kod);
        GgYaz(db, yil, ay, kod, t);
        deger.insert(kod, t);
    }
    RaporAdimi(iz, 2, 4, GgS("Detay satırları yazıldı."));

    // Formula lines read the detail lines as they stand after the first pass.
    const auto x = [&](const char* kod) { return deger.value(QString::fromLatin1(kod)); };
    double donemSonucu = 0;
    for (const QString& kod : std::as_const(kodlar[1])) {
        double t = 0;
        // For example, with 11 = 200 and 21 = -150, code 31 stores 50.
        if (kod == QLatin1String("31"))
            t = x("11") + x("21");
        else if (kod == QLatin1String("32"))
            t = x("12") + x("22") + x("24");
        else if (kod == QLatin1String("33"))
            t = x("13") + x("23");
        else if (kod == QLatin1String("34"))
            t = x("14");
        else if (kod == QLatin1String("10"))
            t = GgToplam(db, QStringLiteral("SELECT COUNT(*) FROM ASATIS WHERE FATARIH>=:B AND FATARIH<:S"), aralik);
        else if (kod == QLatin1String("6") || kod == QLatin1String("9")) {
            QVariantMap b = donem;
            b.insert(QStringLiteral("KOD"), kod);
            // Sums the month's stored detail rows whose code sorts before this code as text and
            // does not begin with 3. For code 6, "52" is counted but "60" is not, since "6" sorts
            // before "60".
            t = GgToplam(db, QStringLiteral("SELECT SUM(T.TUTAR) FROM GGTABLO T JOIN GGHESAP H ON H.GGKOD=T.GGKOD "
                                          "WHERE T.YIL=:YIL AND T.AY=:AY AND H.GGSEVIYE='D' AND T.GGKOD<:KOD "
                                          "AND SUBSTR(T.GGKOD,1,1)<>'3'"),
                       b);
            // Only code 6's result is kept. The total pass uses it as the period result for code
            // 91.
            if (kod == QLatin1String("6"))
                donemSonucu = t;
        }
        GgYaz(db, yil, ay, kod, t);
    }
    RaporAdimi(iz, 3, 4, GgS("Formül satırları yazıldı."));

    // Totals, from the highest code down, so that a total's children are stored before it.
    for (const QString& kod : std::as_const(kodlar[2])) {
        double t = 0;
        // Code 91 accumulates: this month's result plus last month's stored 91. For example, 300 +
        // 1200 = 1500. January, or a month whose previous month was never calculated, starts from
        // this month's result alone.
        if (kod == QLatin1String("91")) {
            t = donemSonucu;
            if (ay > 1) {
                QVariantMap b = GgDonem(yil, ay - 1);
                t += GgToplam(db, QStringLiteral("SELECT TUTAR FROM GGTABLO WHERE YIL=:YIL AND AY=:AY AND GGKOD='91'"), b);
            }
        } else {
            QVariantMap b = donem;
            b.insert(QStringLiteral("KOD"), kod);
            // Sums the stored rows whose parent is this code. Code 10 is left out because it holds
            // a count.
            t = GgToplam(db, QStringLiteral("SELECT SUM(T.TUTAR) FROM GGTABLO T JOIN GGHESAP H ON H.GGKOD=T.GGKOD "
                                          "WHERE T.YIL=:YIL AND T.AY=:AY AND H.GGANA=:KOD AND T.GGKOD<>'10'"),
                       b);
        }
        GgYaz(db, yil, ay, kod, t);
    }
    // The last chance to cancel: the month is stored whole or not at all.
    RaporAdimi(iz, 4, 4, GgS("Toplamlar yazıldı."));
    tx.commit();
}

// Adds the lines under parent 5, without 5 itself, and negates the sum because expenses are stored
// as credit minus debit. For example, -400 and -100 give 500.
double GiderGenelToplami(const QVector<GGSatir>& satirlar)
{
    double t = 0;
    for (const GGSatir& s : satirlar)
        if (s.GGANA == QLatin1String("5") && s.GGKOD != QLatin1String("5"))
            t += s.TUTAR.value_or(0);
    return -t;
}

report::Report GelirGiderBelgesi(const QVector<GGSatir>& satirlar, bool gider, int yil, int ay,
                                 const ReportMenuEnv& env)
{
    QVector<QVector<QVariant>> rows;
    for (const GGSatir& s : satirlar) {
        const bool al = gider ? (s.GGTUR == QLatin1String("D") || s.GGTUR == QLatin1String("I"))
                              : (s.GGTUR == QLatin1String("E") || s.GGTUR == QLatin1String("D"));
        if (!al)
            continue;
        // Expense groups are keyed by the first two code characters, income groups by the first
        // one.
        const QString grup = s.GGKOD.left(gider ? 2 : 1);
        // These lines are hidden from the detail rows. For expenses these are the lines under
        // parent 5. For income they are level-M lines and codes beginning at '6' or above.
        const bool basma = gider ? s.GGANA == QLatin1String("5")
                                 : (s.GGTIP == QLatin1String("M") || (!s.GGKOD.isEmpty() && s.GGKOD.at(0) >= QLatin1Char('6')));
        // Expenses (codes 2 and 5) print as positive amounts.
        double t = s.TUTAR.value_or(0);
        if (s.GGKOD.startsWith(QLatin1Char('2')) || s.GGKOD.startsWith(QLatin1Char('5')))
            t = std::fabs(t);
        // A line with no stored amount stays null rather than printing 0.
        rows.append({grup, s.GGKOD, s.GGACIKLAMA, s.TUTAR ? QVariant(t) : QVariant(), basma});
    }
    const QDate bas(yil, ay, 1);
    report::ListReportBuilder b(gider ? GgS("GİDER TABLOSU") : GgS("GELİR TABLOSU"));
    FirmaBasligi(env, b);
    b.name(QStringLiteral("QuickRep1"))
        .subtitle(bas.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                  bas.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")))
        .source(report::RecordsSource({QStringLiteral("GRUP"), QStringLiteral("GGKOD"), QStringLiteral("GGACIKLAMA"),
                                       QStringLiteral("TUTAR"), QStringLiteral("BASMA")},
                                      rows))
        .text(QStringLiteral("GGKOD"), GgS("Kod"), 20)
        .text(QStringLiteral("GGACIKLAMA"), GgS("Açıklama"), 110)
        .money(QStringLiteral("TUTAR"), GgS("Tutar"), 40, false)
        .groupBy(
            QStringLiteral("GRUP"),
            [](const report::RenderContext& c) {
                // The group header prints the code, description and amount of the line that opens
                // the group.
                return c.str(QStringLiteral("GGKOD")) + QLatin1Char(' ') + c.str(QStringLiteral("GGACIKLAMA")) +
                       QStringLiteral("  ") + FormatMoney(c.num(QStringLiteral("TUTAR")), MoneyDisplayFormat());
            },
            {})
        .rowCondition([](const report::RenderContext& c) { return !c.value(QStringLiteral("BASMA")).toBool(); });
    report::Report r = b.build();
    // A line left out of the print still heads its group and may close it:
    // the result lines ("6", "91") are printed by their groups' bands.
    r.detail.hiddenRowsKeepGroups = true;
    // The builder's group footer is replaced by a bold description and amount, printed only when
    // the current line is code 91.
    report::Band& son = r.groups[0].footer;
    son.elements.clear();
    son.height = 7;
    son.printIf = [](const report::RenderContext& c) { return c.str(QStringLiteral("GGKOD")) == QLatin1String("91"); };
    son.add(report::Bold(report::Named(report::Field(20, 1, 110, 5, QStringLiteral("GGACIKLAMA")),
                                       QStringLiteral("GrupSonAciklama"))));
    son.add(report::Bold(report::Named(report::Field(130, 1, 40, 5, QStringLiteral("TUTAR"), MoneyDisplayFormat(),
                                                     Qt::AlignRight | Qt::AlignVCenter),
                                       QStringLiteral("GrupSonTutar"))));
    // The expense table adds a GENEL TOPLAM row. It is computed from all given lines, including
    // those hidden from the detail rows.
    if (gider) {
        r.summary.height = 8;
        report::Element l;
        l.kind = report::ElementKind::Label;
        l.text = GgS("GENEL TOPLAM");
        l.rect = QRectF(20, 1, 110, 6);
        l.font.bold = true;
        r.summary.add(l);
        l.text = FormatMoney(GiderGenelToplami(satirlar), MoneyDisplayFormat());
        l.rect = QRectF(130, 1, 40, 6);
        l.align = Qt::AlignRight | Qt::AlignVCenter;
        r.summary.add(l);
    }
    return r;
}

// ---------------------------------------------------------------------------

TFormGGRap::TFormGGRap(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormGGRap"));
    setWindowTitle(GgS("Gelir-Gider Tablosu"));
    resize(760, 560);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    CmbYil = new QComboBox(this);
    CmbYil->setObjectName(QStringLiteral("CmbYil"));
    // Falls back to the current year when the session has no working year.
    const int calisma = m_env.ctx->CalismaYiliNo > 0 ? m_env.ctx->CalismaYiliNo : QDate::currentDate().year();
    // The years around the working year, not a fixed range that runs out.
    for (int y = calisma - 10; y <= calisma + 1; ++y)
        CmbYil->addItem(QString::number(y), y);
    CmbAy = new QComboBox(this);
    CmbAy->setObjectName(QStringLiteral("CmbAy"));
    for (int a = 1; a <= 12; ++a)
        CmbAy->addItem(QString::number(a), a);
    const QDate bugun = QDate::currentDate();
    // Selects the current year when it is listed. Otherwise it selects the working year, which is
    // always listed.
    CmbYil->setCurrentIndex(qMax(0, CmbYil->findData(bugun.year())));
    if (CmbYil->findData(bugun.year()) < 0)
        CmbYil->setCurrentIndex(CmbYil->findData(calisma));
    // The month items start at 1, so index month - 1 selects the current month.
    CmbAy->setCurrentIndex(bugun.month() - 1);
    BtnGoster = new QPushButton(GgS("Göster"), this);
    BtnGoster->setObjectName(QStringLiteral("BtnGoster"));
    BtnHesapla = new QPushButton(GgS("Hesapla"), this);
    BtnHesapla->setObjectName(QStringLiteral("BtnHesapla"));
    BtnGider = new QPushButton(GgS("Gider Yazdır"), this);
    BtnGider->setObjectName(QStringLiteral("BtnGider"));
    BtnGelir = new QPushButton(GgS("Gelir Yazdır"), this);
    BtnGelir->setObjectName(QStringLiteral("BtnGelir"));
    BtnKapat = new QPushButton(GgS("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    bar->addWidget(new QLabel(GgS("Yıl"), this));
    bar->addWidget(CmbYil);
    bar->addWidget(new QLabel(GgS("Ay"), this));
    bar->addWidget(CmbAy);
    for (QPushButton* b : {BtnGoster, BtnHesapla, BtnGider, BtnGelir, BtnKapat})
        bar->addWidget(b);
    top->addLayout(bar);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_model = new QStandardItemModel(this);
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    top->addWidget(Grid, 1);
    connect(BtnGoster, &QPushButton::clicked, this, Guarded(this, &TFormGGRap::BtnGosterClick));
    connect(BtnHesapla, &QPushButton::clicked, this, Guarded(this, &TFormGGRap::BtnHesaplaClick));
    connect(BtnGider, &QPushButton::clicked, this, Guarded([this] { YazdirClick(true); }));
    connect(BtnGelir, &QPushButton::clicked, this, Guarded([this] { YazdirClick(false); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    // These connections come after the initial selections, so construction loads the table only
    // once, through the explicit call below.
    connect(CmbYil, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormGGRap::BtnGosterClick));
    connect(CmbAy, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormGGRap::BtnGosterClick));
    BtnGosterClick();
}

int TFormGGRap::yil() const { return CmbYil->currentData().toInt(); }
int TFormGGRap::ay() const { return CmbAy->currentData().toInt(); }

void TFormGGRap::BtnGosterClick()
{
    // Replaces the stored lines, so printing always uses the year and month last shown.
    m_satirlar = GelirGiderTablosu(m_env.ctx->Database1, yil(), ay());
    m_model->clear();
    m_model->setHorizontalHeaderLabels({GgS("Kod"), GgS("Açıklama"), GgS("Tutar")});
    for (const GGSatir& s : std::as_const(m_satirlar)) {
        m_model->appendRow({new QStandardItem(s.GGKOD), new QStandardItem(s.GGACIKLAMA), ParaHucresi(s.TUTAR)});
    }
    SiralamayiBirak(Grid);
    KolonlariSigdir(Grid);
}

bool TFormGGRap::BtnHesaplaClick()
{
    // Any answer other than Yes, including Cancel, leaves the stored month untouched.
    if (AskYesNoCancel(GgS("Bu Ay a ait önceden hesaplanmış değerler silinecektir!. Devam Etmek İstiyor musunuz?")) != MsgYes)
        return false;
    // Worked out off the window's thread under the progress window, in one
    // transaction of the run's own connection: "İptal" keeps the stored month.
    const int y = yil(), a = ay();
    if (!RaporVerisiTopla(this, m_env.ctx->Database1,
                          [&](const Db& own, IsIzleyici& iz) { GelirGiderHesapla(own, y, a, &iz); }))
        return false;
    // Reloads the table to show the newly committed amounts.
    BtnGosterClick();
    return true;
}

void TFormGGRap::YazdirClick(bool gider)
{
    // Uses the lines loaded for the current combo values, because every change of year or month
    // reloads them.
    report::Report r = GelirGiderBelgesi(m_satirlar, gider, yil(), ay(), m_env);
    report::RaporCikti(m_env.ctx->Database1, r, QStringLiteral("GGRap"), report::OutputPreview);
}

void GelirGiderGoster(ReportMenuEnv& env)
{
    // The dialog runs modally, with the menu as its parent, and is destroyed on return.
    TFormGGRap f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
