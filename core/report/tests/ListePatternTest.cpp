// The criteria dialog contract and the list query: typed values are bound,
// day ranges are half-open, the sort keeps the criteria.
#include "report/ListePattern.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/RowsAhead.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"

#include "money/Money.h"
#include "progress/UzunIs.h"

#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlDatabase>
#include <QWaitCondition>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QTest>
#include <QApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace tornaly;
using namespace tornaly::report;

namespace {

class SampleSorDlg : public TSorguDlg {
public:
    explicit SampleSorDlg(TSorgu& s) : TSorguDlg(s, QStringLiteral("Örnek Sorgusu"))
    {
        auto* l = new QVBoxLayout(body());
        kod = new QLineEdit(body());
        tarih = MakeDateEdit(body(), QStringLiteral("EdtTarih1"));
        l->addWidget(kod);
        l->addWidget(tarih);
    }
    QLineEdit* kod;
    QLineEdit* tarih;

protected:
    bool readControls(TSorgu& s) override
    {
        if (!DateEditValid(tarih))
            return false;
        s.str1 = kod->text();
        s.SorguStrA = tarih->text().remove(QLatin1Char('.')).trimmed().isEmpty() ? QString() : tarih->text();
        return true;
    }
};

class ListePattern : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE TLISTE (KOD VARCHAR(20), TARIH TIMESTAMP, TUTAR DOUBLE PRECISION)"));
        const QList<std::tuple<QString, QDateTime, double>> rows{
            {"A'1", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 10},
            {"B", QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 500)), 20},
            {"C", QDateTime(QDate(2024, 3, 2), QTime(0, 0)), 5}};
        for (const auto& [k, t, v] : rows)
            db.exec(QStringLiteral("INSERT INTO TLISTE VALUES (:K, :T, :V)"),
                    {{QStringLiteral("K"), k}, {QStringLiteral("T"), t}, {QStringLiteral("V"), v}});
    }
    ListQuery base() const
    {
        return ListQuery({QStringLiteral("SELECT KOD, TARIH, TUTAR"), QStringLiteral("FROM TLISTE"),
                          QStringLiteral("WHERE 1=1")});
    }
    QStringList codes(const ListQuery& q)
    {
        Query r(db, q.text());
        r.bindAll(q.binds()).exec();
        QStringList out;
        while (r.next())
            out << r.str(QStringLiteral("KOD"));
        return out;
    }
};

} // namespace

TEST_F(ListePattern, CriteriaDialogEndsWithTheThreeAnswers)
{
    TSorgu unit;
    unit.str1 = QStringLiteral("eski");
    {
        SampleSorDlg d(unit);
        d.kod->setText(QStringLiteral("120.01"));
        d.tarih->setText(QStringLiteral("05.03.2009"));
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(unit.GeriDon, QLatin1Char('T'));
    EXPECT_EQ(unit.str1.str(), QStringLiteral("120.01"));
    EXPECT_EQ(unit.SorguStrA.str(), QStringLiteral("05.03.2009"));
    EXPECT_EQ(unit.SorguSecLInt, -1);
    {
        SampleSorDlg d(unit);
        d.kod->setText(QStringLiteral("başka"));
        d.LISTEBtn->click();
    }
    EXPECT_EQ(unit.GeriDon, QLatin1Char('H'));
    EXPECT_EQ(unit.str1.str(), QStringLiteral("120.01")); // "&Tümü" stores nothing
    {
        SampleSorDlg d(unit);
        d.show();
        d.close(); // the window's close button counts as cancel
    }
    EXPECT_EQ(unit.GeriDon, QLatin1Char('0'));
    {
        SampleSorDlg d(unit);
        d.tarih->setText(QStringLiteral("31.02.2009"));
        d.OKBtn->click();
        EXPECT_EQ(d.result(), 0); // stays open on a date that is no date
    }
    EXPECT_EQ(unit.GeriDon, QLatin1Char('0'));
}

TEST_F(ListePattern, ADateThatIsNoDateKeepsTheFocusAndABlankOrRealDateLetsItGo)
{
    struct Durum {
        const char* yazilan;
        bool birakir;
    };
    for (const Durum& d : {Durum{"31022024", false}, Durum{"99999999", false}, Durum{"1203", false},
                           Durum{"", true}, Durum{"29022024", true}}) {
        SCOPED_TRACE(d.yazilan);
        TSorgu s;
        SampleSorDlg dlg(s);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        dlg.tarih->setFocus();
        dlg.tarih->selectAll();
        QTest::keyClicks(dlg.tarih, QString::fromLatin1(d.yazilan));
        QTest::keyClick(dlg.tarih, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget() == dlg.tarih, !d.birakir) << dlg.tarih->text().toStdString();
    }
}

TEST_F(ListePattern, RangePickersFillBothEndsFromTheFirstButton)
{
    QWidget w;
    auto* a = new QPushButton(&w);
    auto* b = new QPushButton(&w);
    auto* from = new QLineEdit(&w);
    auto* to = new QLineEdit(&w);
    QString pick = QStringLiteral("320.01");
    BindRangePickers(a, b, from, to, [&] { return pick; });
    a->click();
    EXPECT_EQ(from->text(), pick);
    EXPECT_EQ(to->text(), pick);
    pick = QStringLiteral("320.09");
    b->click();
    EXPECT_EQ(from->text(), QStringLiteral("320.01"));
    EXPECT_EQ(to->text(), pick);
    pick.clear();
    a->click();
    EXPECT_EQ(from->text(), QStringLiteral("320.01"));
}

TEST_F(ListePattern, TypedValuesAreBoundAndDayRangesHalfOpen)
{
    ListQuery q = base();
    q.orderBy(QStringLiteral("ORDER BY KOD"));
    q.range(QStringLiteral("TLISTE.KOD"), QStringLiteral("A'1"), QStringLiteral("A'1"));
    EXPECT_EQ(codes(q), QStringList{QStringLiteral("A'1")});
    EXPECT_FALSE(q.text().contains(QStringLiteral("A'1")));
    EXPECT_TRUE(q.text().endsWith(QStringLiteral("ORDER BY KOD")));

    ListQuery d = base();
    QString err;
    ASSERT_TRUE(d.dateRange(QStringLiteral("TARIH"), QStringLiteral("01.03.2024"), QStringLiteral("01.03.2024"), &err));
    d.orderBy(QStringLiteral("ORDER BY KOD"));
    EXPECT_EQ(codes(d), (QStringList{QStringLiteral("A'1"), QStringLiteral("B")})); // 23:59:59.5 included

    ListQuery bad = base();
    EXPECT_FALSE(bad.dateRange(QStringLiteral("TARIH"), QStringLiteral("31.02.2024"), {}, &err));
    EXPECT_EQ(err, QStringLiteral("Geçersiz tarih: 31.02.2024"));
}

// A criteria date typed into its box without leading zeros is a date, as the
// date fields take it: the box lets the clerk on and the list takes the day.
TEST_F(ListePattern, ACriteriaDateTypedWithoutLeadingZerosIsTheDay)
{
    struct Case {
        const char* yazilan;
        bool gecerli;
        QStringList kodlar;
    };
    const Case cases[] = {
        {"01032024", true, {QStringLiteral("A'1"), QStringLiteral("B")}},
        {"1.3.2024", true, {QStringLiteral("A'1"), QStringLiteral("B")}},
        {"2.3.2024", true, {QStringLiteral("C")}},
        {"31.2.2024", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        QWidget w;
        QLineEdit* tarih = MakeDateEdit(&w, QStringLiteral("EdtTarih1"));
        w.show();
        tarih->setFocus();
        tarih->home(false);
        QTest::keyClicks(tarih, QLatin1String(c.yazilan));
        EXPECT_EQ(DateEditValid(tarih), c.gecerli) << tarih->text().toStdString();
        ListQuery d = base();
        QString err;
        EXPECT_EQ(d.dateRange(QStringLiteral("TARIH"), tarih->text(), tarih->text(), &err), c.gecerli);
        if (!c.gecerli)
            continue;
        d.orderBy(QStringLiteral("ORDER BY KOD"));
        EXPECT_EQ(codes(d), c.kodlar);
    }
}

TEST_F(ListePattern, ListFormSortKeepsCriteriaAndEmptyResultShowsTheMessage)
{
    ListQuery q = base();
    q.range(QStringLiteral("TLISTE.KOD"), QStringLiteral("B"), {});
    TListeForm f(db, QStringLiteral("Örnek Listesi"));
    f.setQuery(q, {{QStringLiteral("Kod"), QStringLiteral("ORDER BY KOD")},
                   {QStringLiteral("Tutar"), QStringLiteral("ORDER BY TUTAR")}});
    f.open();
    ASSERT_EQ(f.rowCount(), 2);
    EXPECT_EQ(f.model()->index(0, 0).data().toString(), QStringLiteral("B"));
    f.SiralamaClick(1);
    EXPECT_EQ(f.rowCount(), 2);
    EXPECT_EQ(f.model()->index(0, 0).data().toString(), QStringLiteral("C"));

    ListQuery none = base();
    none.equals(QStringLiteral("TLISTE.KOD"), QStringLiteral("ZZZ"));
    TListeForm g(db, QStringLiteral("Boş"));
    g.setQuery(none);
    EXPECT_EQ(RunList(g, QStringLiteral("Hareket Bilgisi Yok")), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hareket Bilgisi Yok")});
}

// Holds every footer read at its start, each until the test lets it go.
class FooterGate {
public:
    FooterGate()
    {
        TListeForm::setFooterReadHook([this] {
            QMutexLocker l(&m_lock);
            const int mine = m_arrived++;
            m_changed.wakeAll();
            while (!m_open.contains(mine))
                m_changed.wait(&m_lock);
        });
    }
    ~FooterGate()
    {
        release(-1);
        TListeForm::setFooterReadHook({});
    }
    FooterGate(const FooterGate&) = delete;
    FooterGate& operator=(const FooterGate&) = delete;

    // Whether the read `n` (from 0, in the order they started) is held.
    bool arrived(int n)
    {
        QMutexLocker l(&m_lock);
        // No bound of its own: a read that never comes is caught by the limit of the test's run.
        while (m_arrived <= n)
            m_changed.wait(&m_lock);
        return true;
    }
    // Lets the read `n` go on (-1: every read, now and later).
    void release(int n)
    {
        QMutexLocker l(&m_lock);
        if (n < 0)
            for (int i = 0; i < 1000; ++i)
                m_open.insert(i);
        m_open.insert(n);
        m_changed.wakeAll();
    }

private:
    QMutex m_lock;
    QWaitCondition m_changed;
    int m_arrived = 0;
    QSet<int> m_open;
};

// Waits for every footer read still waiting or running, heard or dropped,
// and shows what the heard ones gave.
void waitForEveryFooterRead()
{
    ArkaOkuyucular::hepsiniBekle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The connections of kept readers open now.
QStringList openReaderConnections()
{
    QStringList out;
    for (const QString& ad : QSqlDatabase::connectionNames())
        if (ArkaOkuyucular::okuyucuBaglantisi(ad))
            out.append(ad);
    out.sort();
    return out;
}

QString footerOf(const BoundQueryModel::Totals& t)
{
    return QStringLiteral("Kayıt : %1    Tutar : %2").arg(t.count).arg(FormatMoney(t.sums.value(0), QStringLiteral(",0.00")));
}

// The footer's sums are read off the window's thread on a kept reader's
// connection: the first page shows with the footer saying they are being
// read, and they fill in when they arrive. A window closed, reordered or
// filtered again meanwhile never shows the sums of the list it left. A
// window's read leaves nothing behind but the session's kept readers (a few
// at most, idle), and the session's end, or its connection opened again,
// leaves none.
TEST_F(ListePattern, TheFooterIsSummedOffTheWindowsThreadAndASumOfAListLeftShowsNowhere)
{
    const auto plain = [this](const QString& where) {
        Query q(db, QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM TLISTE") + where);
        q.exec();
        q.next();
        BoundQueryModel::Totals t;
        t.count = q.value(0).toLongLong();
        t.sums << q.value(1).toDouble();
        return footerOf(t);
    };
    const QString all = plain({}), onlyB = plain(QStringLiteral(" WHERE KOD = 'B'"));
    ASSERT_NE(all, onlyB);
    struct Case {
        const char* name;
        // What the user does while the first sums are read; false when it failed.
        std::function<bool(TListeForm&, FooterGate&)> meanwhile;
        QString shown;
    };
    const QList<Case> cases{
        {"left alone", [](TListeForm&, FooterGate&) { return true; }, all},
        {"closed with Esc",
         [](TListeForm& f, FooterGate&) {
             QTest::keyClick(&f, Qt::Key_Escape);
             return !f.isVisible();
         },
         TListeForm::footerPendingText()},
        {"another order chosen",
         [](TListeForm& f, FooterGate& gate) {
             f.findChildren<QRadioButton*>().at(1)->click();
             if (!gate.arrived(1))
                 return false;
             gate.release(1);
             f.waitForFooter();
             return true;
         },
         all},
        {"filtered again",
         [this](TListeForm& f, FooterGate& gate) {
             ListQuery q = base();
             q.equals(QStringLiteral("TLISTE.KOD"), QStringLiteral("B"));
             f.setQuery(q);
             f.open();
             if (f.LblToplam->text() != TListeForm::footerPendingText() || !gate.arrived(1))
                 return false;
             gate.release(1);
             f.waitForFooter();
             return true;
         },
         onlyB},
    };
    for (const Case& c : cases) {
        FooterGate gate;
        TListeForm f(db, QStringLiteral("Örnek Listesi"));
        f.setQuery(base(), {{QStringLiteral("Kod"), QStringLiteral("ORDER BY KOD")},
                            {QStringLiteral("Tutar"), QStringLiteral("ORDER BY TUTAR")}});
        f.setTotalsFooter({QStringLiteral("TUTAR")}, &footerOf);
        f.show();
        f.open();
        EXPECT_EQ(f.rowCount(), 3) << c.name;
        EXPECT_EQ(f.LblToplam->text(), TListeForm::footerPendingText()) << c.name;
        ASSERT_TRUE(gate.arrived(0)) << c.name;
        EXPECT_TRUE(c.meanwhile(f, gate)) << c.name;
        gate.release(0);
        waitForEveryFooterRead();
        EXPECT_EQ(f.LblToplam->text(), c.shown) << c.name;
        EXPECT_TRUE(qApp->findChildren<TArkaIs*>().isEmpty()) << c.name;
        const QStringList kept = ArkaOkuyucular::baglantilar(db.name());
        EXPECT_FALSE(kept.isEmpty()) << c.name;
        EXPECT_LE(kept.size(), ArkaOkuyucular::kEnFazla) << c.name;
        // A reader opens its connection with its first read: one started
        // while another took the read has none yet.
        const QStringList open = openReaderConnections();
        EXPECT_FALSE(open.isEmpty()) << c.name;
        for (const QString& ad : open)
            EXPECT_TRUE(kept.contains(ad)) << c.name << " " << ad.toStdString();
        for (const QString& ad : QSqlDatabase::connectionNames())
            EXPECT_FALSE(ad.startsWith(QStringLiteral("arkais_"))) << c.name << " " << ad.toStdString();
    }

    // A session of its own: its readers end when its connection is opened
    // again (as for another company or a changed profile) and when it closes.
    const QString session = QStringLiteral("liste_oturumu");
    const QStringList before = openReaderConnections();
    const auto openWithFooter = [&](const Db& on) {
        TListeForm f(on, QStringLiteral("Örnek Listesi"));
        f.setQuery(base());
        f.setTotalsFooter({QStringLiteral("TUTAR")}, &footerOf);
        f.show();
        f.open();
        f.waitForFooter();
        EXPECT_EQ(f.LblToplam->text(), all);
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"opened again", [&] { database->open(session); }},
        {"closed", [&] { Db::close(session); }},
    };
    for (const auto& e : ends) {
        openWithFooter(database->open(session));
        const QStringList mine = ArkaOkuyucular::baglantilar(session);
        EXPECT_FALSE(mine.isEmpty()) << e.name;
        EXPECT_TRUE(std::any_of(mine.cbegin(), mine.cend(), [](const QString& ad) { return QSqlDatabase::contains(ad); }))
            << e.name;
        e.end();
        EXPECT_TRUE(ArkaOkuyucular::baglantilar(session).isEmpty()) << e.name;
        for (const QString& ad : mine)
            EXPECT_FALSE(QSqlDatabase::contains(ad)) << e.name << " " << ad.toStdString();
        // The other session's readers are kept.
        EXPECT_EQ(openReaderConnections(), before) << e.name;
    }
    Db::close(session);
}

// A list opened before it shows (as the menus open one) starts its footer's
// sums once its grid has painted the first page, so that the page never
// shares the machine with them; until then the footer says they are being
// read. A list open on the screen (reordered, filtered again) starts them at
// once, and waiting for the footer starts sums not yet started.
TEST_F(ListePattern, AListOpenedBeforeItShowsSumsItsFooterOnceItsFirstPageIsPainted)
{
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM TLISTE"));
    q.exec();
    q.next();
    BoundQueryModel::Totals t;
    t.count = q.value(0).toLongLong();
    t.sums << q.value(1).toDouble();
    const QString all = footerOf(t);
    enum class Then { Shown, WaitedFor };
    const struct {
        const char* name;
        bool shownFirst;
        Then then;
    } cases[] = {
        {"opened, then shown", false, Then::Shown},
        {"opened, then its footer waited for", false, Then::WaitedFor},
        {"shown, then opened", true, Then::Shown},
    };
    for (const auto& c : cases) {
        FooterGate gate;
        TListeForm f(db, QStringLiteral("Örnek Listesi"));
        f.setQuery(base());
        f.setTotalsFooter({QStringLiteral("TUTAR")}, &footerOf);
        if (c.shownFirst)
            f.show();
        f.open();
        EXPECT_EQ(f.rowCount(), 3) << c.name;
        EXPECT_EQ(f.LblToplam->text(), TListeForm::footerPendingText()) << c.name;
        // No read of the sums made yet unless the window was on the screen.
        EXPECT_EQ(f.findChildren<TArkaOkuma*>().isEmpty(), !c.shownFirst) << c.name;
        if (c.then == Then::WaitedFor) {
            gate.release(0);
            f.waitForFooter();
            EXPECT_EQ(f.LblToplam->text(), all) << c.name;
            continue;
        }
        if (!c.shownFirst) {
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f)) << c.name;
            // The paint's own events, then the start it asked for.
            for (int i = 0; i < 10 && f.findChildren<TArkaOkuma*>().isEmpty(); ++i) {
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents();
            }
        }
        ASSERT_TRUE(gate.arrived(0)) << c.name;
        EXPECT_EQ(f.LblToplam->text(), TListeForm::footerPendingText()) << c.name;
        gate.release(0);
        f.waitForFooter();
        EXPECT_EQ(f.LblToplam->text(), all) << c.name;
    }
}

// "Liste Dökümü" runs the print's statement off the window's thread on a
// connection of its own, under the progress window: "İptal" shows no report
// and leaves the list as it was; run to the end it prints what laying the
// report out over the statement itself prints.
TEST_F(ListePattern, ThePrintsStatementRunsUnderTheProgressWindowAndACancelShowsNothing)
{
    const auto rapor = [this] {
        return ListReportBuilder(QStringLiteral("ÖRNEK LİSTESİ"))
            .source(QuerySource(db, QStringLiteral("SELECT KOD, TUTAR FROM TLISTE WHERE TUTAR >= :EN ORDER BY KOD"),
                                {{QStringLiteral("EN"), 10}}))
            .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 30)
            .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 30)
            .summary(QStringLiteral("Toplam :"))
            .build();
    };
    TListeForm f(db, QStringLiteral("Örnek Listesi"));
    f.setQuery(base());
    f.reportBuilder = rapor;
    f.open();
    f.show();
    QList<Document> shown;
    SetPreviewHook([&](const Document& d) { shown.append(d); });
    const QStringList once = test::DatabaseSnapshot(db);
    {
        test::IptalAdimda iptal(1);
        EXPECT_TRUE(f.BtnListeClick().isEmpty());
        EXPECT_TRUE(iptal.gorundu);
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(messages.lastText(), IptalEdildiMetni());
    EXPECT_EQ(f.rowCount(), 3);
    EXPECT_EQ(test::DatabaseSnapshot(db), once);

    f.BtnListe->click();
    ASSERT_EQ(shown.size(), 1);
    const Document d = shown.first();
    const auto govde = [](const Document& doc) {
        QStringList out;
        for (const QString& line : doc.dump().split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("| Detail |")) || line.contains(QLatin1String("| Summary |")))
                out.append(line);
        return out;
    };
    EXPECT_EQ(govde(d), govde(Render(rapor())));
    EXPECT_TRUE(govde(d).join(QLatin1Char('\n')).contains(QStringLiteral("A'1")));
    SetPreviewHook({});
}

// A print's sub-detail rows are read with its statement, off the window's
// thread under the progress window, one step per sub-detail: "İptal" at any
// step shows nothing, and no sub-detail source is made or read on the
// window's thread while the report is laid out. Run to the end, it prints
// what laying out over the sources themselves prints.
TEST_F(ListePattern, ThePrintsSubDetailRowsAreReadAheadAndACancelAtAnyStepShowsNothing)
{
    db.exec(QStringLiteral("CREATE TABLE TALT (KOD VARCHAR(20), SIRA INTEGER, ACIKLAMA VARCHAR(40))"));
    db.exec(QStringLiteral("INSERT INTO TALT VALUES ('A''1', 2, 'ikinci'), ('A''1', 1, 'birinci'), ('B', 1, 'tek')"));
    std::atomic<int> pencerede{0};
    QThread* pencere = QThread::currentThread();
    const auto rapor = [&] {
        Report r = ListReportBuilder(QStringLiteral("ÖRNEK LİSTESİ"))
                       .source(QuerySource(db, QStringLiteral("SELECT KOD, TUTAR FROM TLISTE ORDER BY KOD")))
                       .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 30)
                       .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 30)
                       .build();
        SubDetail kalem;
        kalem.name = QStringLiteral("Kalem");
        kalem.source = [&, d = db](const Record& m) {
            if (QThread::currentThread() == pencere)
                ++pencerede;
            return QuerySource(d, QStringLiteral("SELECT SIRA, ACIKLAMA FROM TALT WHERE KOD=:K ORDER BY SIRA"),
                               {{QStringLiteral("K"), m.value(QStringLiteral("KOD"))}});
        };
        kalem.readAhead = true;
        kalem.detail = Band(BandKind::SubDetail, QStringLiteral("Kalem"), 4);
        kalem.detail.add(Field(10, 0, 40, 4, QStringLiteral("ACIKLAMA")));
        SubDetail grup;
        grup.name = QStringLiteral("Grup");
        const auto grupKaynagi =
            GroupedRows(db, QStringLiteral("SELECT KOD, ACIKLAMA FROM TALT ORDER BY KOD, SIRA"), {},
                        {QStringLiteral("ACIKLAMA")}, QStringLiteral("KOD"), QStringLiteral("KOD"),
                        [](const QVariant& v) { return v.toString(); });
        grup.source = [&, grupKaynagi](const Record& m) {
            if (QThread::currentThread() == pencere)
                ++pencerede;
            return grupKaynagi(m);
        };
        grup.readAhead = true;
        grup.detail = Band(BandKind::SubDetail, QStringLiteral("Grup"), 4);
        grup.detail.add(Field(60, 0, 40, 4, QStringLiteral("ACIKLAMA")));
        r.subDetails << kalem << grup;
        return r;
    };
    TListeForm f(db, QStringLiteral("Örnek Listesi"));
    f.setQuery(base());
    f.reportBuilder = rapor;
    f.open();
    f.show();
    QList<Document> shown;
    SetPreviewHook([&](const Document& d) { shown.append(d); });
    const QStringList once = test::DatabaseSnapshot(db);
    for (int adim : {1, 2, 3}) {
        test::IptalAdimda iptal(adim);
        EXPECT_TRUE(f.BtnListeClick().isEmpty()) << adim;
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_TRUE(shown.isEmpty()) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << adim;
        EXPECT_TRUE(f.BtnListe->isEnabled()) << adim;
    }
    EXPECT_EQ(f.rowCount(), 3);
    EXPECT_EQ(test::DatabaseSnapshot(db), once);

    f.BtnListe->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(pencerede.load(), 0);
    const auto govde = [](const Document& doc) {
        QStringList out;
        for (const QString& line : doc.dump().split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("| Detail |")) || line.contains(QLatin1String("| Kalem |"))
                || line.contains(QLatin1String("| Grup |")))
                out.append(line);
        return out;
    };
    const QStringList beklenen = govde(Render(rapor()));
    EXPECT_GT(pencerede.load(), 0); // laid out over the sources themselves, they are made here
    EXPECT_EQ(govde(shown.first()), beklenen);
    const QString metin = beklenen.join(QLatin1Char('\n'));
    EXPECT_EQ(metin.count(QStringLiteral("birinci")), 2) << metin.toStdString(); // under A'1, once per sub-detail
    EXPECT_EQ(metin.count(QStringLiteral("tek")), 2);
    SetPreviewHook({});
}

// The list grid keeps what its captions and row numbers measure; it must ask
// for the sizes a plain grid's headers ask for over the same rows, also after
// its captions, font or sort indicator change, and its computed columns given
// when the form is made show after the query's own.
// A print's grouped sub-detail rows whose read fails part way with a
// database error keep nothing: once the fault is gone, the same report laid
// out again shows each row once, whether the failed read was made while the
// report was laid out or while its rows were read ahead.
TEST_F(ListePattern, AGroupedReadThatFailsPartWayLeavesNoRowsBehind)
{
    db.exec(QStringLiteral("CREATE TABLE TALT (KOD VARCHAR(20), SIRA INTEGER, ACIKLAMA VARCHAR(40))"));
    db.exec(QStringLiteral("INSERT INTO TALT VALUES ('A''1', 1, 'birinci'), ('A''1', 2, 'ikinci'), ('B', 1, 'tek')"));
    db.exec(QStringLiteral("CREATE TABLE TBOZ (BOZ INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO TBOZ VALUES (1)"));
    // While TBOZ holds 1 the second row of 'A''1' overflows: the first row
    // is read by then.
    const QString bozuk = QStringLiteral(
        "SELECT KOD, ACIKLAMA, CASE WHEN SIRA = 2 AND (SELECT BOZ FROM TBOZ) = 1 "
        "THEN ABS(SIRA * 0 - 9223372036854775807 - 1) ELSE 0 END AS TASMA FROM TALT");
    const auto grupSatirlari = [](const Document& doc) {
        QStringList out;
        for (const QString& line : doc.dump().split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("| Grup |")))
                out.append(line.section(QLatin1Char('|'), 3, 3).trimmed()); // the text
        return out;
    };
    for (const bool onceden : {false, true}) {
        db.exec(QStringLiteral("UPDATE TBOZ SET BOZ = 1"));
        Report r = ListReportBuilder(QStringLiteral("ÖRNEK LİSTESİ"))
                       .source(QuerySource(db, QStringLiteral("SELECT KOD, TUTAR FROM TLISTE ORDER BY KOD")))
                       .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 30)
                       .build();
        SubDetail grup;
        grup.name = QStringLiteral("Grup");
        grup.source = GroupedRows(db, bozuk, {}, {QStringLiteral("ACIKLAMA")}, QStringLiteral("KOD"),
                                  QStringLiteral("KOD"), [](const QVariant& v) { return v.toString(); });
        grup.readAhead = onceden;
        grup.detail = Band(BandKind::SubDetail, QStringLiteral("Grup"), 4);
        grup.detail.add(Field(60, 0, 40, 4, QStringLiteral("ACIKLAMA")));
        r.subDetails << grup;
        if (onceden)
            EXPECT_THROW(ReadRowsAhead(r, db), DbError);
        else
            EXPECT_THROW(Render(r), DbError);

        db.exec(QStringLiteral("UPDATE TBOZ SET BOZ = 0"));
        QStringList satirlar = grupSatirlari(Render(r));
        satirlar.sort();
        EXPECT_EQ(satirlar, (QStringList{QStringLiteral("birinci"), QStringLiteral("ikinci"), QStringLiteral("tek")}))
            << onceden;
    }
}

TEST_F(ListePattern, ListGridHeadersMeasureAsPlainHeadersDo)
{
    TListeForm f(db, QStringLiteral("Örnek Listesi"),
                 {{QStringLiteral("İki Katı"),
                   [](const QSqlRecord& r) { return QVariant(2 * r.value(QStringLiteral("TUTAR")).toDouble()); }}});
    f.setQuery(base(), {{QStringLiteral("Kod"), QStringLiteral("ORDER BY KOD")}});
    f.setCaptions({QStringLiteral("Kod"), QStringLiteral("Tarih"), QStringLiteral("Tutar")});
    f.open();
    ASSERT_EQ(f.rowCount(), 3);
    QAbstractItemModel* m = f.Grid->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("İki Katı"));
    EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("40,00"));

    // Qt's own headers and grid over a copy of what the list shows: the
    // list's model answers its grid's measures, which is what is checked.
    QTableView plain;
    QStandardItemModel copy;
    const auto sameAsPlain = [&](const char* when) {
        SCOPED_TRACE(when);
        plain.setModel(nullptr);
        copy.clear();
        copy.setRowCount(m->rowCount());
        copy.setColumnCount(m->columnCount());
        for (int c = 0; c < m->columnCount(); ++c)
            copy.setHeaderData(c, Qt::Horizontal, m->headerData(c, Qt::Horizontal));
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                for (const int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::FontRole)})
                    copy.setData(copy.index(r, c), m->index(r, c).data(role), role);
        plain.setModel(&copy);
        for (QHeaderView* h : {f.Grid->horizontalHeader(), f.Grid->verticalHeader()}) {
            QHeaderView* p = h->orientation() == Qt::Horizontal ? plain.horizontalHeader() : plain.verticalHeader();
            p->setFont(h->font());
            p->setSortIndicatorShown(h->isSortIndicatorShown());
            EXPECT_EQ(h->sizeHint(), p->sizeHint());
            for (int i = 0; i < h->count(); ++i)
                EXPECT_EQ(h->sectionSizeHint(i), p->sectionSizeHint(i)) << i;
        }
        f.Grid->resizeColumnsToContents();
        plain.resizeColumnsToContents();
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_EQ(f.Grid->columnWidth(c), plain.columnWidth(c)) << c;
    };
    sameAsPlain("first open");
    const int kod = f.Grid->horizontalHeader()->sectionSizeHint(0);

    f.setCaptions({QStringLiteral("Müşteri Kodu Çok Uzun Başlık"), QStringLiteral("Tarih"), QStringLiteral("Tutar")});
    f.open();
    EXPECT_GT(f.Grid->horizontalHeader()->sectionSizeHint(0), kod);
    sameAsPlain("longer caption");

    QFont big = f.Grid->horizontalHeader()->font();
    big.setPointSize(big.pointSize() + 6);
    f.Grid->horizontalHeader()->setFont(big);
    f.Grid->verticalHeader()->setFont(big);
    sameAsPlain("larger font");

    f.Grid->horizontalHeader()->setSortIndicatorShown(true);
    sameAsPlain("sort indicator");

    // Ordering by a computed column is left alone; computed columns can be
    // changed after the form was made.
    m->sort(3, Qt::DescendingOrder);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("A'1"));
    f.setComputedColumns({{QStringLiteral("Yarısı"),
                           [](const QSqlRecord& r) { return QVariant(r.value(QStringLiteral("TUTAR")).toDouble() / 2); }},
                          {QStringLiteral("Kod İlk Harf"),
                           [](const QSqlRecord& r) { return QVariant(r.value(QStringLiteral("KOD")).toString().left(1)); }}});
    f.open();
    ASSERT_EQ(m->columnCount(), 5);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Yarısı"));
    EXPECT_EQ(m->index(2, 3).data().toString(), QStringLiteral("2,50"));
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("A"));
    EXPECT_FALSE(m->index(0, 5).isValid());
    sameAsPlain("computed columns changed");
}

// "Bu Kolona Göre Grupla" on a column's header heads each value of the list
// with the group's count and sums in the footer's words; the list's rows are
// still found through currentRow(), what follows the grid's current row keeps
// following it, and "Gruplamayı Kaldır" shows the plain list again.
TEST_F(ListePattern, AListGroupedByAColumnHeadsEachGroupWithItsSumsAndKeepsItsRows)
{
    db.exec(QStringLiteral("INSERT INTO TLISTE VALUES ('B', :T, 7)"),
            {{QStringLiteral("T"), QDateTime(QDate(2024, 3, 3), QTime(9, 0))}});
    TListeForm f(db, QStringLiteral("Örnek"));
    f.setQuery(base(), {{QStringLiteral("Tutar"), QStringLiteral("ORDER BY TUTAR")}}, 0);
    f.setTotalsFooter({QStringLiteral("TUTAR")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Sayı= %1  Tutar: %2").arg(t.count).arg(FormatMoney(t.sums.value(0), QStringLiteral(",0.00")));
    });
    f.open();
    f.show();
    QList<int> izlenen; // what a list connected to the grid's selection before the grouping sees
    QObject::connect(f.Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &f,
                     [&] { izlenen << f.currentRow(); });
    int acilis = 0;
    QObject::connect(&f, &TListeForm::listOpened, &f, [&] { ++acilis; });
    const auto menudenSec = [&f](int section, const char* action) {
        std::unique_ptr<QMenu> m(f.headerMenu(section));
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    };
    {
        std::unique_ptr<QMenu> m(f.headerMenu(0));
        EXPECT_FALSE(m->findChild<QAction*>(QStringLiteral("GruplamayiKaldir"))->isEnabled());
    }
    menudenSec(0, "Grupla");
    EXPECT_EQ(f.groupColumn(), 0);
    EXPECT_EQ(acilis, 1);
    QAbstractItemModel* g = f.Grid->model();
    QStringList satirlar;
    for (int r = 0; r < g->rowCount(); ++r)
        satirlar << g->index(r, 0).data().toString();
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("KOD: A'1    Sayı= 1  Tutar: 10,00"), QStringLiteral("A'1"),
                                     QStringLiteral("KOD: B    Sayı= 2  Tutar: 27,00"), QStringLiteral("B"),
                                     QStringLiteral("B"), QStringLiteral("KOD: C    Sayı= 1  Tutar: 5,00"),
                                     QStringLiteral("C")}));
    EXPECT_EQ(f.Grid->columnSpan(2, 0), g->columnCount());
    // A row of the B group is a B row of the list.
    f.Grid->setCurrentIndex(g->index(4, 1));
    ASSERT_GE(f.currentRow(), 0);
    EXPECT_EQ(f.model()->record(f.currentRow()).value(QStringLiteral("KOD")).toString(), QStringLiteral("B"));
    EXPECT_EQ(izlenen.value(izlenen.size() - 1, -2), f.currentRow());
    f.Grid->setCurrentIndex(g->index(2, 0));
    EXPECT_EQ(f.currentRow(), -1);
    f.setCurrentRow(f.model()->rowCount() - 1);
    EXPECT_EQ(f.Grid->currentIndex().row(), 6);
    EXPECT_EQ(izlenen.last(), f.model()->rowCount() - 1);

    menudenSec(0, "GruplamayiKaldir");
    EXPECT_EQ(f.groupColumn(), -1);
    EXPECT_EQ(acilis, 2);
    EXPECT_EQ(f.Grid->model(), f.model());
    EXPECT_EQ(f.Grid->model()->rowCount(), 4);
    f.Grid->setCurrentIndex(f.model()->index(1, 0));
    EXPECT_EQ(izlenen.last(), 1);
    EXPECT_EQ(f.currentRow(), 1);
}
