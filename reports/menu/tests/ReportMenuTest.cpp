/*
 * Tests the report menu without a database: the tree's groups and texts, dispatch through the
 * registry on a double-click and on Enter, the SMS right, the Caps Lock request on every show, and
 * centring on screen. ReportRegistry is static and shared by every test. Each test that registers
 * an entry therefore removes it again, and one that must hide an existing entry saves it and puts
 * it back with a scope guard. Kutular records every message box in messages.texts(), so the menu's
 * info boxes are checked as text instead of blocking.
 */
#include "context/SessionContext.h"
#include "messages/ScriptedMessages.h"
#include "reports/menu/listem.h"
#include "testsupport/CapsLockSupport.h"
#include "testsupport/QtPrinters.h"

#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// The scripted messages answer every box of a test.
struct Kutular : ScriptedMessages {
    // Installed for the object's lifetime and cleared on destruction, so no later code reaches a
    // destroyed message service.
    Kutular() { SetMessageService(this); }
    ~Kutular() override { SetMessageService(nullptr); }
};

QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
{
    // MatchRecursive searches report nodes under their groups as well as the groups themselves.
    // The first exact match is returned, and null when there is none.
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(ReportMenu, TreeHoldsTheFiveGroupsAndANodeForEveryReportText)
{
    Kutular messages;
    SessionContext ctx;
    TFormListe f(ctx);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listeler  (Versiyon 7.0 - 20.07.2009) "));
    // Asserted rather than expected: the loop below indexes five groups and would read past the
    // end of a shorter tree.
    ASSERT_EQ(f.tvListe->topLevelItemCount(), 5);
    QStringList nodes;
    for (int i = 0; i < 5; ++i) {
        // Every group starts collapsed, as the constructor sets with setExpanded(false).
        EXPECT_FALSE(f.tvListe->topLevelItem(i)->isExpanded());
        for (int r = 0; r < f.tvListe->topLevelItem(i)->childCount(); ++r)
            nodes << f.tvListe->topLevelItem(i)->child(r)->text(0);
    }
    EXPECT_EQ(f.tvListe->topLevelItem(2)->text(0), QStringLiteral("Finans Raporları"));
    EXPECT_EQ(f.bbtnKapat->text(), QStringLiteral("&ÇIKIŞ"));
    // The 33 reports of the stored menu keep their places at the head of their groups.
    EXPECT_EQ(f.tvListe->topLevelItem(2)->child(0)->text(0), QStringLiteral("Cari Hesap Listesi"));
    // Index 10 is the eleventh node of the finance group, the last of its stored-menu reports
    // before the ones added after them.
    EXPECT_EQ(f.tvListe->topLevelItem(2)->child(10)->text(0), QStringLiteral("Ayrıntılı Finansal Rapor"));
    // Every text the menu dispatches has exactly one node.
    const char* const texts[] = {
        "İş Emirleri Listesi", "Servisteki Araçlar Listesi", "Servis İşemri Faturaları",
        "Servise Gelen/Gelmeyen Araçlar", "Araçların Serviste Kalış Süreleri",
        "Müşteri Bağlılık (Retention Rate) Raporu", "Hasar Listeleri", "Garanti Talep Raporu", "Araç Sigorta Raporu",
        "Servis Rapor (Garanti)", "Servis Rapor (Tarihe Göre)", "Satış Fat.Banko-İşemri", "Yedek Parça Tüketim",
        "Yedek Parça Stok Hareketleri", "Yedek Parça Alış Faturaları Listesi", "Yedek Parça Stok Bilgileri",
        "Verilen Siparişler Listesi", "Alınan Siparişler Listesi", "En Çok Kullanılan Yedek Parçalar",
        "Bekleyen Parça (Backorder) Listesi", "Parça Bekleyen İşemirleri", "Çekirdek (Core) Stok", "Maliyet Analiz",
        "Envanter Raporu", "Banko Satış Maliyet", "Araç Alış Faturaları Listesi", "Araç Satış Fat.List/S.M.M. Raporu",
        "Alınan Araç Siparişleri Listesi", "Araç Stok Listesi", "Araç Alış Raporu", "Araç Satış Raporu",
        "Cari Hesap Listesi", "Cari Hareketler Listesi", "Borç Kapama Rapor", "Kasa Raporu", "Kasa Ekstresi",
        "Kasa Fişleri Raporu", "Çek Senet Kartları Listesi", "Çek Senet Bordroları Listesi",
        "Banka Hareketleri Listesi", "Gelir-Gider Tablosu", "Ayrıntılı Finansal Rapor", "KDV Raporu", "BA-BS Formu",
        "Personel Bilgileri", "Servis Anket Raporu", "Müşteri Şikayetleri Raporu", "Müşteri Bilgileri",
        "Potansiyel Müşteri Bilgileri", "Satış Telefon Raporları", "Personel - Tamir Listesi",
        "Yapılan İşçilikler Listesi", "Günlük Çalışma Kontrol Listesi", "PDKS Dosya Bilgileri",
        "PDKS Aylık Personel Verimliliği", "Araç Satış Personeli Performansı", "Genel Servis Listeleri",
        "İşemri Dağılım Raporu", "Şaseye Göre Araç Girişleri", "Model Bazında Araç Girişleri",
        "Aylık Servis - Yedek Parça Raporu", "Aylık Y.P. Fatura Toplamları", "Aylık İşemri Yoğunluğu",
        "Aylık İşemri Çalışma Yoğunluğu", "Quick Report", "Report Builder",
        "Tahmini Geliş Zamanı/Ortalama Bakım Km", "Yeni Müşteri Listesi", "Sms Modülü"};
    QStringList expected;
    for (const char* t : texts)
        expected << QString::fromUtf8(t);
    // The literal count catches a text dropped from the array above, which the sorted comparison
    // alone would accept if the tree lost the same node.
    ASSERT_EQ(expected.size(), 69);
    QStringList sortedNodes = nodes, sortedTexts = expected;
    sortedNodes.sort();
    sortedTexts.sort();
    // Sorting both lists compares them as multisets. The tree's order does not matter here, but a
    // missing, extra or repeated text fails.
    EXPECT_EQ(sortedNodes, sortedTexts);
}

TEST(ReportMenu, DoubleClickRunsTheRegisteredEntryOnly)
{
    Kutular messages;
    SessionContext ctx;
    TFormListe f(ctx);
    int lists = 0;
    bool cancel = true;
    ReportRegistry::addPair(
        QStringLiteral("Kasa Fişleri Raporu"),
        [&](ReportMenuEnv&, TSorgu& s) {
            // Empty on each run even though the previous run set it, which proves that every run
            // starts from a fresh TSorgu.
            EXPECT_TRUE(s.str1.isEmpty()); // a fresh record on every run
            s.str1 = QStringLiteral("dolu");
            // '0' makes the run count as cancelled and 'T' lets the list run, as the counts below
            // show.
            s.GeriDon = cancel ? QLatin1Char('0') : QLatin1Char('T');
        },
        [&](ReportMenuEnv&, const TSorgu& s) {
            EXPECT_EQ(s.str1.str(), QStringLiteral("dolu"));
            ++lists;
        });
    int groupRuns = 0;
    ReportRegistry::add(QStringLiteral("Finans Raporları"), [&](ReportMenuEnv&) { ++groupRuns; });
    // Removed right away, so the group text has no entry. Even with one, tvListeDblClick returns
    // for a node without a parent before any dispatch.
    ReportRegistry::remove(QStringLiteral("Finans Raporları"));
    f.refreshNodes(); // as every show of the menu does

    f.tvListe->setCurrentItem(node(f.tvListe, QStringLiteral("Finans Raporları")));
    f.tvListeDblClick();
    EXPECT_EQ(groupRuns, 0);

    f.tvListe->setCurrentItem(node(f.tvListe, QStringLiteral("Kasa Fişleri Raporu")));
    f.tvListeDblClick();
    EXPECT_EQ(lists, 0); // cancelled criteria: no list
    cancel = false;
    f.tvListeDblClick();
    // First run cancelled, so zero lists; after cancel becomes false, one list runs.
    EXPECT_EQ(lists, 1);

    // A report not built yet stays enabled and answers with a message, never silently.
    // Another test may have registered the inventory report: it is put back.
    const QString envanter = QStringLiteral("Envanter Raporu");
    std::optional<ReportEntry> kayitli;
    QStringList kayitliTablolar;
    if (const ReportEntry* e = ReportRegistry::find(envanter)) {
        kayitli = *e;
        kayitliTablolar = ReportRegistry::tables(envanter);
        // Removed only if present, and the scope guard below adds it back with its tables even if
        // an expectation fails in between.
        ReportRegistry::remove(envanter);
    }
    const auto geriKoy = qScopeGuard([&] {
        if (kayitli)
            ReportRegistry::add(envanter, *kayitli, kayitliTablolar);
    });
    f.refreshNodes();
    QTreeWidgetItem* missing = node(f.tvListe, QStringLiteral("Envanter Raporu"));
    EXPECT_FALSE(missing->isDisabled());
    EXPECT_EQ(missing->toolTip(0), RaporHazirDegilMesaji(QStringLiteral("Envanter Raporu")));
    EXPECT_FALSE(node(f.tvListe, QStringLiteral("Kasa Fişleri Raporu"))->isDisabled());
    f.tvListe->setCurrentItem(missing);
    f.tvListeDblClick();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("\"Envanter Raporu\" henüz kullanıma hazır değil."));

    // An entry whose tables this database lacks says so and does not run.
    int ran = 0;
    // This context has no valid database, so the table check fails on the first table before the
    // name is even looked up.
    ReportRegistry::add(QStringLiteral("KDV Raporu"), [&](ReportMenuEnv&) { ++ran; }, {QStringLiteral("KDVRAP_YOK")});
    EXPECT_FALSE(RunReportEntry(ctx, &f, QStringLiteral("KDV Raporu")));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(messages.texts().last(), RaporTablolariYokMesaji(QStringLiteral("KDV Raporu")));
    ReportRegistry::remove(QStringLiteral("KDV Raporu"));

    int reports = 0;
    ReportRegistry::addDateRange(
        QStringLiteral("Servis Rapor (Tarihe Göre)"), [](ReportMenuEnv&, TQtrhDlg& d) { d.Sonuc = 0; },
        [&](ReportMenuEnv&, const TQtrhDlg&) { ++reports; });
    // True because an entry ran, even though the dialog's Sonuc of 0 kept the report itself from
    // running.
    EXPECT_TRUE(RunReportEntry(ctx, &f, QStringLiteral("Servis Rapor (Tarihe Göre)")));
    EXPECT_EQ(reports, 0);
    ReportRegistry::remove(QStringLiteral("Kasa Fişleri Raporu"));
    ReportRegistry::remove(QStringLiteral("Servis Rapor (Tarihe Göre)"));
}

TEST(ReportMenu, EnterOnAReportNodeOpensItAsADoubleClickDoes)
{
    Kutular messages;
    SessionContext ctx;
    TFormListe f(ctx);
    // Shown so that the key clicks reach a visible, focused tree.
    f.show();
    int lists = 0;
    ReportRegistry::addPair(
        QStringLiteral("Kasa Fişleri Raporu"), [](ReportMenuEnv&, TSorgu& s) { s.GeriDon = QLatin1Char('T'); },
        [&](ReportMenuEnv&, const TSorgu&) { ++lists; });
    const auto geriAl = qScopeGuard([] { ReportRegistry::remove(QStringLiteral("Kasa Fişleri Raporu")); });
    QTreeWidgetItem* grup = node(f.tvListe, QStringLiteral("Finans Raporları"));
    grup->setExpanded(true);
    f.tvListe->setFocus();
    // Enter on a group runs nothing.
    f.tvListe->setCurrentItem(grup);
    // Return on a group node runs nothing, since tvListeDblClick ignores nodes without a parent.
    QTest::keyClick(f.tvListe, Qt::Key_Return);
    EXPECT_EQ(lists, 0);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        f.tvListe->setCurrentItem(node(f.tvListe, QStringLiteral("Kasa Fişleri Raporu")));
        QTest::keyClick(f.tvListe, key);
    }
    // One list for Return and one for Enter: both keys open the report.
    EXPECT_EQ(lists, 2);
}

TEST(ReportMenu, SmsNeedsTheRight)
{
    Kutular messages;
    SessionContext ctx;
    int opened = 0;
    ReportRegistry::add(SmsNodeText, [&](ReportMenuEnv&) { ++opened; });
    // Both "H" and an empty string are refused; only exactly "E" opens the node.
    for (const QString& right : {QStringLiteral("H"), QString()}) {
        ctx.AktifKullanici.diger12 = right;
        // A null menu makes RunReportEntry build its own TDatM for the run; without a valid
        // database it skips DatMCreate.
        EXPECT_FALSE(RunReportEntry(ctx, nullptr, SmsNodeText));
        // Without the right the node says why instead of doing nothing.
        EXPECT_EQ(messages.texts().last(), NoRightText());
    }
    EXPECT_EQ(opened, 0);
    ctx.AktifKullanici.diger12 = QStringLiteral("E");
    EXPECT_TRUE(RunReportEntry(ctx, nullptr, SmsNodeText));
    EXPECT_EQ(opened, 1);
    ReportRegistry::remove(SmsNodeText);
}

// The menu switches Caps Lock on each time it is shown.
TEST(ReportMenu, ShowingTheMenuSwitchesCapsLockOn)
{
    Kutular messages;
    SessionContext ctx;
    test::CapsLockIstekleri caps;
    TFormListe f(ctx);
    // The constructor requests nothing; only showEvent calls SetCapsLock.
    EXPECT_TRUE(caps.istenen.isEmpty());
    f.show();
    EXPECT_EQ(caps.istenen, QList<bool>{true});
    f.hide();
    f.show();
    // A hide and a second show add a second request, so the request follows every show, not just
    // the first.
    EXPECT_EQ(caps.istenen, (QList<bool>{true, true}));
}

// The menu opens in the middle of the screen, over an owner standing in a corner too.
TEST(ReportMenu, TheMenuOpensInTheMiddleOfTheScreen)
{
    Kutular messages;
    SessionContext ctx;
    test::CapsLockIstekleri caps;
    QWidget sahip;
    // The owner sits in the screen's top-left corner, so a dialog centred on its owner would fail
    // the check below.
    sahip.setGeometry(0, 0, 200, 150);
    sahip.show();
    TFormListe f(ctx, &sahip);
    f.show();
    ASSERT_TRUE(f.screen());
    const QPoint orta = f.screen()->availableGeometry().center();
    // The allowance of 2 pixels in Manhattan distance absorbs the integer rounding of
    // QRect::center on odd sizes.
    EXPECT_LE((f.frameGeometry().center() - orta).manhattanLength(), 2)
        << f.frameGeometry().center().x() << "," << f.frameGeometry().center().y();
}
