#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "controls/TarihEdit.h"
#include "controls/YatayKaydirma.h"
#include "controls/SurukleTasi.h"
#include "controls/KodAlani.h"
#include "controls/BelgeFormu.h"
#include "controls/TutarGenisligi.h"
#include "controls/HucreDugmesi.h"
#include "export/SafeFile.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/DugmeMetinleri.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TurkceDenetim.h"
#include "util/FormHelpers.h"

#include <QApplication>
#include <QFrame>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace tornaly;

namespace {

// The clerk types a date digit by digit into a field, as at the counter.
TEST(TarihEdit, TakesATypedDateIntoABlankField)
{
    for (const QString& yazilan : {QStringLiteral("15032024"), QStringLiteral("15.03.2024")}) {
        TTarihEdit d;
        d.setBosOlabilir(true);
        d.temizle();
        d.show();
        d.setFocus();
        ASSERT_TRUE(d.bos());
        QTest::keyClicks(&d, yazilan);
        EXPECT_EQ(d.tarih(), QDate(2024, 3, 15)) << yazilan.toStdString();
        EXPECT_EQ(d.text(), QStringLiteral("15.03.2024")) << yazilan.toStdString();
    }
}

TEST(TarihEdit, TakesATypedDateOverAnotherDate)
{
    TTarihEdit d(QDate(2020, 1, 2));
    d.show();
    d.setFocus();
    d.selectAll();
    QTest::keyClicks(&d, QStringLiteral("01.12.2025"));
    EXPECT_EQ(d.date(), QDate(2025, 12, 1));
}

TEST(TarihEdit, CalendarOpensOnTodayWhenBlankAndOnTheDateOtherwise)
{
    TTarihEdit d;
    d.setBosOlabilir(true);
    d.temizle();
    d.show();
    QCalendarWidget* c = d.calendarWidget();
    // The arrow opens the popup; its Show event turns the page.
    const QPoint ok = d.rect().topRight() + QPoint(-5, d.height() / 2);
    QTest::mouseClick(&d, Qt::LeftButton, {}, ok);
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(c->monthShown(), QDate::currentDate().month());
    EXPECT_EQ(d.tarih(), QDate()) << "opening the calendar picks no date";
    c->window()->hide();

    d.setTarih(QDate(2019, 7, 4));
    QTest::mouseClick(&d, Qt::LeftButton, {}, ok);
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->yearShown(), 2019);
    EXPECT_EQ(c->monthShown(), 7);
    c->window()->hide();
}

// The calendar is made at the field's first click, not with the field, and
// comes up as it always did: Turkish, weeks from Monday, a grid, on the date.
TEST(TarihEdit, TheCalendarIsMadeAtTheFirstClickAndSetUpAsBefore)
{
    TTarihEdit d(QDate(2021, 3, 15));
    d.show();
    EXPECT_TRUE(d.findChildren<QCalendarWidget*>().isEmpty());
    const QPoint ok = d.rect().topRight() + QPoint(-5, d.height() / 2);
    QTest::mouseClick(&d, Qt::LeftButton, {}, ok);
    const QList<QCalendarWidget*> takvimler = d.findChildren<QCalendarWidget*>();
    ASSERT_EQ(takvimler.size(), 1);
    QCalendarWidget* c = takvimler.first();
    ASSERT_TRUE(c->isVisible());
    EXPECT_TRUE(c->isGridVisible());
    EXPECT_EQ(c->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(c->locale().language(), QLocale::Turkish);
    EXPECT_EQ(c->yearShown(), 2021);
    EXPECT_EQ(c->monthShown(), 3);
    c->window()->hide();
}

// The clerk empties a date with Delete or Backspace over its whole text and
// goes on to the next field: a field that may be empty is empty then and
// reads so; one that may not keeps its date.
TEST(TarihEdit, DeletingTheDateEmptiesAFieldThatMayBeEmpty)
{
    struct Silme {
        const char* ne;
        std::function<void(QWidget*)> tuslar;
    };
    const QList<Silme> silmeler{
        {"Delete over the whole text", [](QWidget* d) {
             QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(d, Qt::Key_Delete);
         }},
        {"Backspace over the whole text", [](QWidget* d) {
             QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(d, Qt::Key_Backspace);
         }},
    };
    for (const Silme& silme : silmeler) {
        for (const bool bosOlabilir : {true, false}) {
            SCOPED_TRACE(testing::Message() << silme.ne << (bosOlabilir ? ", may be empty" : ", may not be empty"));
            QWidget pencere;
            auto* d = new TTarihEdit(&pencere);
            d->setBosOlabilir(bosOlabilir);
            d->setTarih(QDate(2025, 3, 1));
            auto* sonraki = new QLineEdit(&pencere);
            auto* l = new QHBoxLayout(&pencere);
            l->addWidget(d);
            l->addWidget(sonraki);
            pencere.show();
            QApplication::setActiveWindow(&pencere);
            d->setFocus();
            silme.tuslar(d);
            QTest::mouseClick(sonraki, Qt::LeftButton);
            ASSERT_TRUE(sonraki->hasFocus());
            EXPECT_EQ(d->tarih(), bosOlabilir ? QDate() : QDate(2025, 3, 1));
            EXPECT_EQ(d->text().trimmed(), bosOlabilir ? QString() : QStringLiteral("01.03.2025"));
            // A date typed after it is taken as usual.
            d->setFocus();
            QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d, QStringLiteral("02.04.2026"));
            EXPECT_EQ(d->tarih(), QDate(2026, 4, 2));
        }
    }
}

TEST(TarihEdit, SpeaksTurkish)
{
    TTarihEdit d;
    EXPECT_EQ(d.calendarWidget()->locale().language(), QLocale::Turkish);
    EXPECT_EQ(d.calendarWidget()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(d.displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(QLocale().language(), QLocale::Turkish) << "the default locale of the program";
}

TEST(Arayuz, LoadsQtsTurkishTextsWhenTheFileIsThere)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(QtCevirisiniYukle(*app, QDir::tempPath() + QStringLiteral("/yok-boyle-klasor")));
    const QString yer = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(yer + QStringLiteral("/qtbase_tr.qm")))
        GTEST_SKIP() << "Qt's Turkish translations are not installed";
    EXPECT_TRUE(QtCevirisiniYukle(*app, yer));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
}

// Qt's own dialogs read Turkish on every button, also where Qt's translation
// files are missing.
TEST(Arayuz, QtsOwnDialogsReadTurkishOnEveryButton)
{
    QMessageBox m(QMessageBox::Question, QStringLiteral("Soru"), QStringLiteral("Silinsin mi?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save |
                      QMessageBox::Discard | QMessageBox::Close | QMessageBox::Abort | QMessageBox::Retry |
                      QMessageBox::Ignore | QMessageBox::Help | QMessageBox::Apply | QMessageBox::Reset |
                      QMessageBox::YesToAll | QMessageBox::NoToAll | QMessageBox::RestoreDefaults);
    m.setDetailedText(QStringLiteral("ayrıntı"));
    QInputDialog girdi;
    girdi.setLabelText(QStringLiteral("Miktar"));
    QFileDialog dosya(nullptr, QStringLiteral("Export Dosyasını Kaydet"));
    dosya.setOption(QFileDialog::DontUseNativeDialog);
    dosya.setAcceptMode(QFileDialog::AcceptSave);
    QColorDialog renk;
    renk.setOption(QColorDialog::DontUseNativeDialog);
    QDialogButtonBox kutu(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                          QDialogButtonBox::No | QDialogButtonBox::Open | QDialogButtonBox::SaveAll);
    for (QWidget* w : std::initializer_list<QWidget*>{&m, &girdi, &dosya, &renk, &kutu}) {
        w->show();
        EXPECT_EQ(test::IngilizceDugmeMetinleri(w), QStringList()) << w->metaObject()->className();
        w->hide();
    }
    EXPECT_EQ(m.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Evet"));
    EXPECT_EQ(m.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Hayır"));
    EXPECT_EQ(m.button(QMessageBox::Ok)->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(m.button(QMessageBox::Cancel)->text(), QStringLiteral("İptal"));
}

// The main window switches Caps Lock on for the clerk's capitals. A file or
// folder dialog has it off while it is open and gives it back afterwards, so
// that a typed name keeps its case on a case-sensitive file system; where the
// clerk had it off, it stays off.
TEST(DosyaDiyaloglari, CapsLockIsOffWhileAFileDialogIsOpen)
{
    bool capsLock = true;
    SetCapsLockHook(
        [&](bool on) {
            capsLock = on;
            return true;
        },
        [&] { return std::optional<bool>(capsLock); });
    const auto geri = qScopeGuard([] { SetCapsLockHook({}); });
    WidgetMessageService ekran;
    const QList<QPair<const char*, std::function<void()>>> diyaloglar{
        {"save", [&] { ekran.askSaveFile(QStringLiteral("Kaydet"), QStringLiteral("Excel (*.xlsx)"), {}, QStringLiteral("xlsx")); }},
        {"open", [&] { ekran.askOpenFile(QStringLiteral("Aç"), QStringLiteral("Tümü (*)")); }},
        {"folder", [] { AskFolder(nullptr, QStringLiteral("Klasör"), QDir::tempPath()); }}};
    for (const bool onceden : {true, false}) {
        for (const auto& [ad, ac] : diyaloglar) {
            SCOPED_TRACE(std::string(ad) + (onceden ? " caps lock on" : " caps lock off"));
            capsLock = onceden;
            std::optional<bool> acikken;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr) << "no file dialog in front";
                acikken = capsLock;
                d->reject();
            });
            ac();
            EXPECT_EQ(acikken, std::optional<bool>(false)) << "while the dialog is open";
            EXPECT_EQ(capsLock, onceden) << "afterwards";
        }
    }
}

// A save dialog proposes the document's name in the user's documents folder,
// or no name at all; never the folder's own name ("Documents").
TEST(DosyaDiyaloglari, ASaveDialogProposesTheDocumentsNameOrNone)
{
    WidgetMessageService ekran;
    SetMessageService(&ekran);
    const auto geri = qScopeGuard([] { SetMessageService(nullptr); });
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    struct Case {
        const char* ad;
        QString baslik; // the document's title
        QString onerilen;
    };
    const Case cases[] = {
        {"a titled document", QStringLiteral("Garanti Kleym Formu"), QStringLiteral("Garanti Kleym Formu.pdf")},
        {"a title with slashes", QStringLiteral("Fatura 12/2026: A*B"), QStringLiteral("Fatura 12 2026 A B.pdf")},
        {"no title", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QString ad, klasor;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << "no file dialog in front";
            if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                ad = e->text();
            klasor = d->directory().absolutePath();
            d->reject();
        });
        EXPECT_EQ(AskExportFile(QStringLiteral("PDF Olarak Sakla"), QStringLiteral("PDF Belgesi (*.pdf)"),
                                QStringLiteral("pdf"), c.baslik),
                  QString());
        EXPECT_EQ(ad, c.onerilen);
        if (QDir(belgeler).exists()) { // a dialog shows no folder that is not there
            EXPECT_EQ(klasor, QDir(belgeler).absolutePath());
        }
    }
}

// A window that opens something which changes the session (the account card
// reloads the chart's parameters into it) is handed the session it may
// change: no code casts away the const of a session, a database or a
// context, nor keeps one mutable behind a const member function.
TEST(Oturum, NoCodeCastsAwayTheConstOfTheSessionOrTheDatabase)
{
    static const QRegularExpression dokum(QStringLiteral(
        R"(const_cast<\s*(const\s+)?(SessionContext|Db)\b|const_cast<[^>]*>\(\s*&?\s*(\w+(->|\.))?(m_)?(ctx|db)\b|mutable\s+(const\s+)?(SessionContext|Db)\b)"));
    const QDir kok(test::SourceDir());
    QStringList yerler;
    int taranan = 0;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/")))
                continue;
            QFile f(kok.filePath(yol));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++taranan;
            const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < satirlar.size(); ++i)
                if (satirlar.at(i).contains(dokum))
                    yerler << yol + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") + satirlar.at(i).trimmed();
        }
    }
    EXPECT_GT(taranan, 100);
    EXPECT_EQ(yerler, QStringList()) << yerler.join(QLatin1Char('\n')).toStdString();
}

// No window opens a file dialog of its own around that one place.
TEST(DosyaDiyaloglari, EveryFileDialogOpensThroughTheOnePlace)
{
    static const QRegularExpression diyalog(QStringLiteral(R"(QFileDialog::get\w+|\bQFileDialog\s+\w+\s*[({]|new\s+QFileDialog\b)"));
    const QDir kok(test::SourceDir());
    QStringList kendileri;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/"))
                || yol == QLatin1String("core/messages/Messages.cpp"))
                continue;
            QFile f(kok.filePath(yol));
            if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(diyalog))
                kendileri << yol;
        }
    }
    EXPECT_EQ(kendileri, QStringList());
}

// Every search of typed text through the rows a window holds compares in
// Turkish case ("izmir" finds "İZMİR", "ışık" finds "IŞIK"): Qt's own case
// folding pairs neither İ with i nor I with ı. The places below compare what
// is no Turkish text: codes, names of fields, files and currencies.
TEST(TurkceArama, EveryTypedTextSearchFoldsTurkishCase)
{
    static const QRegularExpression arama(QStringLiteral(
        R"(\.(startsWith|endsWith|contains|compare|indexOf)\(\s*(?!QLatin1String|QLatin1Char|QStringLiteral|S\(|u")[^;]*Qt::CaseInsensitive)"));
    static const QMap<QString, QString> metinOlmayan{
        {QStringLiteral("accounting/chart/MasMer.cpp"), QStringLiteral("account codes: digits and dots")},
        {QStringLiteral("accounts/ledger/CariHrkTutar.cpp"), QStringLiteral("a currency code")},
        {QStringLiteral("core/backup/DatabaseBackup.cpp"), QStringLiteral("a table name")},
        {QStringLiteral("core/browse/brListe.cpp"), QStringLiteral("a column name")},
        {QStringLiteral("core/connection/ConnectionSettings.cpp"), QStringLiteral("driver names and settings lines")},
        {QStringLiteral("core/controls/CheckCombo.cpp"), QStringLiteral("field names")},
        {QStringLiteral("core/currency/dovizk.cpp"), QStringLiteral("currency codes")},
        {QStringLiteral("core/export/SafeFile.cpp"), QStringLiteral("a file suffix")},
        {QStringLiteral("core/export/SpreadsheetReader.cpp"), QStringLiteral("column names")},
        {QStringLiteral("core/mainwindow/SeparatePrograms.cpp"), QStringLiteral("file names")},
        {QStringLiteral("core/report/ReportTemplate.cpp"), QStringLiteral("element names")},
        {QStringLiteral("core/services/BelgeKilidi.cpp"), QStringLiteral("column names")},
        {QStringLiteral("core/services/KurBul.cpp"), QStringLiteral("currency codes")},
        {QStringLiteral("core/settings/GridLayout.cpp"), QStringLiteral("field names")},
        {QStringLiteral("core/settings/Settings.cpp"), QStringLiteral("setting names")},
        {QStringLiteral("invoicing/orders/AlSip.cpp"), QStringLiteral("stock codes")},
        {QStringLiteral("stock/cards/StokArama.cpp"), QStringLiteral("column names")},
        {QStringLiteral("stock/common/ListeGorunumu.cpp"), QStringLiteral("field names")},
        {QStringLiteral("stock/import/FytXfer.cpp"), QStringLiteral("file names")},
        {QStringLiteral("stock/slips/StkFis.cpp"), QStringLiteral("a barcode")},
        {QStringLiteral("workshop/labour/forms/FrtFiyat.cpp"), QStringLiteral("labour codes")},
        {QStringLiteral("workshop/vehicles/forms/PAracTip.cpp"), QStringLiteral("field names")}};
    const QDir kok(test::SourceDir());
    QStringList yerler;
    int taranan = 0;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/")) ||
                yol.startsWith(QStringLiteral("core/db/")) || yol.startsWith(QStringLiteral("core/sql/")) ||
                metinOlmayan.contains(yol))
                continue;
            QFile f(kok.filePath(yol));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++taranan;
            const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < satirlar.size(); ++i)
                if (satirlar.at(i).contains(arama))
                    yerler << yol + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") + satirlar.at(i).trimmed();
        }
    }
    EXPECT_GT(taranan, 100);
    EXPECT_EQ(yerler, QStringList()) << yerler.join(QLatin1Char('\n')).toStdString();
}

// Every statement that matches typed text with LIKE folds the Turkish case on
// both sides through the dialect (TR_UPPER): a plain LIKE is case-sensitive on
// PostgreSQL and pairs neither İ with i nor I with ı on SQLite. The columns
// below hold codes, and the typed text is brought to their stored form.
TEST(TurkceArama, EveryTypedTextLikeInAStatementFoldsTurkishCase)
{
    static const QRegularExpression like(QStringLiteral(R"(([A-Za-z_%][\w.]*)\s+LIKE\s+(:\w+|%\d))"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QMap<QString, QString> kodlar{
        {QStringLiteral("accounts/cash/BrMFis.cpp|KOD"), QStringLiteral("account codes: digits and dots")},
        {QStringLiteral("accounts/cards/CariKart.cpp|CARI_KOD"), QStringLiteral("an account code's prefix")},
        {QStringLiteral("accounts/portfolio/CSListeler.cpp|CARIKOD"), QStringLiteral("account codes")},
        {QStringLiteral("stock/central/MerkezStok.cpp|STOK_KOD"), QStringLiteral("part codes")},
        {QStringLiteral("workshop/labour/Frt.cpp|FRT_KODU"), QStringLiteral("labour codes")},
        {QStringLiteral("workshop/campaigns/Kampanya.cpp|SASE_NO"), QStringLiteral("chassis numbers, typed in capitals")},
        {QStringLiteral("workshop/pdi/Pdi.cpp|SASE_NO"), QStringLiteral("chassis numbers, typed in capitals")},
        {QStringLiteral("workshop/vehicles/Registration.cpp|PLAKA"), QStringLiteral("plates, typed in Latin capitals")},
        {QStringLiteral("workshop/vehicles/Registration.cpp|SASE_NO"), QStringLiteral("chassis numbers, typed in capitals")},
        {QStringLiteral("workshop/vehicles/Vehicles.cpp|PLAKA"), QStringLiteral("plates, typed in Latin capitals")},
        {QStringLiteral("workshop/vehicles/Vehicles.cpp|SASE_NO"), QStringLiteral("chassis numbers, typed in capitals")}};
    const QDir kok(test::SourceDir());
    QStringList yerler;
    int eslesen = 0;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/")) ||
                yol.startsWith(QStringLiteral("core/db/")))
                continue;
            QFile f(kok.filePath(yol));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < satirlar.size(); ++i) {
                for (auto m = like.globalMatch(satirlar.at(i)); m.hasNext();) {
                    const QString kolon = m.next().captured(1).section(QLatin1Char('.'), -1).toUpper();
                    ++eslesen;
                    if (!kodlar.contains(yol + QLatin1Char('|') + kolon))
                        yerler << yol + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") +
                                      satirlar.at(i).trimmed();
                }
            }
        }
    }
    EXPECT_GE(eslesen, kodlar.size());
    EXPECT_EQ(yerler, QStringList()) << yerler.join(QLatin1Char('\n')).toStdString();
}

// The look at every statement run: which pieces of a statement order or
// match text outside the Turkish order and fold, whatever joined them.
TEST(TurkceArama, TheRunningStatementsCheckFindsTextOutsideTheTurkishOrderAndFold)
{
    struct Durum {
        const char* sql;
        bool bulunur;
    };
    const Durum durumlar[] = {
        {"SELECT * FROM BAYILER ORDER BY BAYI_KISA_AD", true},
        {"SELECT * FROM BAYILER ORDER BY SEHIR DESC, BAYI_KOD", true},
        {"SELECT * FROM BAYILER ORDER BY BAYI_KISA_AD COLLATE TURKCE", false},
        {"SELECT * FROM CARI C ORDER BY C.FIRMA_ADI COLLATE \"tr-TR-x-icu\" DESC, CARI_KOD", false},
        {"SELECT * FROM CARI ORDER BY TR_UPPER(FIRMA_ADI), CARI_KOD", true},
        {"SELECT * FROM CARI ORDER BY TR_UPPER(FIRMA_ADI) COLLATE TURKCE, CARI_KOD", false},
        {"SELECT * FROM rb_folder ORDER BY folder_name, folder_id", true},
        {"SELECT * FROM TELRAP ORDER BY AD_SOYAD, SNO", true},
        {"SELECT * FROM TEKLIF ORDER BY TEKNO DESC", false},
        {"SELECT * FROM (SELECT * FROM CARI ORDER BY FIRMA_ADI LIMIT 5) X", true},
        {"SELECT * FROM CARI ORDER BY 2, 1", false},
        {"SELECT MODEL.MARKA, MODEL.MODEL, COUNT(*) FROM MODEL GROUP BY MODEL.MARKA, MODEL.MODEL ORDER BY 1, 2", true},
        {"SELECT MODEL_KOD, COUNT(*) AS ADET FROM MODEL GROUP BY MODEL_KOD ORDER BY 1", false},
        {"SELECT X.A, F.FIRMA_ADI AS AD FROM CARI F ORDER BY 2", true},
        {"SELECT X.KOD, F.FIRMA_ADI FROM CARI F ORDER BY 1, 2", true},
        {"SELECT KOD, FIRMA_ADI FROM CARI ORDER BY KOD DESC, 2", true},
        {"SELECT X.KOD, F.FIRMA_ADI COLLATE TURKCE AS AD FROM CARI F ORDER BY 1, 2", false},
        {"SELECT * FROM (SELECT KOD, FIRMA_ADI FROM CARI ORDER BY 2) X", true},
        {"SELECT FIRMA_ADI, KOD FROM (SELECT KOD, FIRMA_ADI FROM CARI) X ORDER BY 2", false},
        {"SELECT KOD, FIRMA_ADI FROM CARI UNION SELECT KOD, AD FROM BAYI ORDER BY 1, 2", true},
        {"SELECT MT_ID, MT_ACIKLA FROM HAZIRMETIN ORDER BY MT_ACIKLA, MT_ID", true},
        {"SELECT * FROM MODEL ORDER BY MARKA, MODEL, ARC_MODEL_ADI COLLATE TURKCE", true},
        {"SELECT * FROM MODEL ORDER BY MARKA COLLATE TURKCE, MODEL COLLATE TURKCE, ARC_MODEL_KODU", false},
        {"SELECT * FROM MODEL ORDER BY MODEL.MODEL, ARAC1.MODEL_KOD", true},
        {"SELECT PA_MODEL FROM PARACTIP GROUP BY PA_MODEL ORDER BY PA_MODEL", true},
        {"SELECT * FROM MODELICRENK L ORDER BY L.IC_RENK", true},
        {"SELECT * FROM CARI WHERE FIRMA_ADI LIKE :AD", true},
        {"SELECT * FROM CARI WHERE UPPER(FIRMA_ADI) LIKE UPPER(:AD)", true},
        {"SELECT * FROM CARI WHERE FIRMA_ADI ILIKE :AD", true},
        {"SELECT * FROM CARI WHERE TR_UPPER(FIRMA_ADI) LIKE TR_UPPER(:AD) ESCAPE '\\'", false},
        {"SELECT * FROM CARI WHERE CARI_KOD LIKE :K", false},
        {"SELECT * FROM CARI WHERE FIRMA_ADI LIKE 'A%'", false},
        {"SELECT * FROM STOK S ORDER BY COALESCE(S.STOK_ADI_TR, ''), S.STOK_NO", true},
        {"SELECT * FROM STOK S ORDER BY COALESCE(S.STOK_ADI_TR, '') COLLATE TURKCE, S.STOK_NO", false},
        {"SELECT * FROM STOK S ORDER BY COALESCE(S.STOK_KOD_NO, ''), S.STOK_NO", false},
        {"SELECT * FROM STOK S WHERE COALESCE(S.STOK_ADI_TR, '') >= :AD", true},
        {"SELECT * FROM STOK S WHERE S.STOK_ADI_TR < :K0 OR S.STOK_NO > 1", true},
        {"SELECT * FROM STOK S WHERE TR_UPPER(S.STOK_ADI_TR)>?", true},
        {"SELECT * FROM STOK S WHERE COALESCE(S.STOK_ADI_TR, '') COLLATE TURKCE >= :AD", false},
        {"SELECT * FROM STOK S WHERE S.STOK_ADI_TR COLLATE \"tr-TR-x-icu\" <= :K0", false},
        {"SELECT * FROM STOK S WHERE S.STOK_KOD_NO >= :KOD AND S.STOK_NO > :NO", false},
        {"SELECT * FROM STOK S WHERE S.STOK_ADI_TR = :AD", false},
        {"SELECT * FROM CARI WHERE TR_UPPER(FIRMA_ADI) >= :ALT AND TR_UPPER(FIRMA_ADI) < :UST", false},
        {"SELECT * FROM CARI WHERE TR_UPPER(FIRMA_ADI) >= :ALT AND TR_UPPER(SEHIR) < :UST", true},
        // A paged list: the positions after the pager's mark only keep a
        // page's rows in place; the list's own positions are its order.
        {"SELECT KOD, FIRMA_ADI FROM CARI ORDER BY KOD, 2\n, /* TORNALY_PAGE_TIES */ 1\nLIMIT :TORNALY_PAGE_LIMIT OFFSET :TORNALY_PAGE_OFFSET", true},
        {"SELECT CARI_KOD, FIRMA_ADI FROM CARI ORDER BY 1, 2\nLIMIT :TORNALY_PAGE_LIMIT OFFSET :TORNALY_PAGE_OFFSET", true},
        {"SELECT KOD, FIRMA_ADI FROM CARI ORDER BY KOD\n, /* TORNALY_PAGE_TIES */ 2, 1\nLIMIT :TORNALY_PAGE_LIMIT OFFSET :TORNALY_PAGE_OFFSET", false},
        {"SELECT * FROM (SELECT KOD, FIRMA_ADI FROM CARI ORDER BY 1, 2) X\nORDER BY 1, /* TORNALY_PAGE_TIES */ 2\nLIMIT :TORNALY_PAGE_LIMIT OFFSET :TORNALY_PAGE_OFFSET", true},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(!test::TurkceDisiParcalar(QString::fromUtf8(d.sql)).isEmpty(), d.bulunur) << d.sql;
}

// Every list ordered on a name (a column of names: ...ADI, ...ADI_TR, ..._AD, UNVAN,
// BORCLUSU, ISIM, SOYAD, SEHIR, ..._NAME) orders it in the Turkish alphabet, Ç among C..D and Ü among
// U..V, not after Z: through the dialect's turkishOrderExpr or COLLATE TURKCE.
TEST(TurkceArama, EveryOrderOnANameFollowsTheTurkishAlphabet)
{
    static const QRegularExpression siralama(QStringLiteral(R"(ORDER BY ([^"]*))"));
    static const QRegularExpression ad(
        QStringLiteral(R"(^(?:\w+\.)?\w*(ADI|ADI_TR|ADI_ING|_AD|UNVAN|UNVANI|BORCLUSU|ISIM|ISMI|SOYAD|SOYADI|SEHIR|_NAME)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir kok(test::SourceDir());
    QStringList yerler;
    int adlar = 0;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting", "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/")) ||
                yol.startsWith(QStringLiteral("core/db/")))
                continue;
            QFile f(kok.filePath(yol));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < satirlar.size(); ++i) {
                const QString& satir = satirlar.at(i);
                if (satir.contains(QStringLiteral("turkishOrderExpr")))
                    continue;
                for (auto m = siralama.globalMatch(satir); m.hasNext();) {
                    for (const QString& oge : m.next().captured(1).split(QLatin1Char(','))) {
                        const QStringList sozler = oge.simplified().split(QLatin1Char(' '));
                        if (!ad.match(sozler.value(0)).hasMatch())
                            continue;
                        ++adlar;
                        if (!oge.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
                            yerler << yol + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ") + oge.trimmed();
                    }
                }
            }
        }
    }
    EXPECT_GT(adlar, 10);
    EXPECT_EQ(yerler, QStringList()) << yerler.join(QLatin1Char('\n')).toStdString();
}

// Enter in a dialog's search box runs the search and nothing else.
TEST(Arayuz, EnterInADialogsLineEditPressesNoButton)
{
    QDialog d;
    auto* lay = new QHBoxLayout(&d);
    auto* ara = new QLineEdit(&d);
    auto* sec = new QPushButton(QStringLiteral("İş Emri Seç"), &d);
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), &d);
    lay->addWidget(ara);
    lay->addWidget(sec);
    lay->addWidget(kaydet);
    int aramalar = 0, secimler = 0, kayitlar = 0;
    QObject::connect(ara, &QLineEdit::returnPressed, [&] { ++aramalar; });
    QObject::connect(sec, &QPushButton::clicked, [&] { ++secimler; });
    QObject::connect(kaydet, &QPushButton::clicked, [&] { ++kayitlar; });
    d.show();
    ara->setFocus();
    QTest::keyClick(ara, Qt::Key_Return);
    QTest::keyClick(ara, Qt::Key_Return);
    EXPECT_EQ(aramalar, 2);
    EXPECT_EQ(secimler, 0);
    EXPECT_EQ(kayitlar, 0);
    // Enter on a button the clerk tabbed to presses that button.
    kaydet->setFocus();
    QTest::keyClick(kaydet, Qt::Key_Return);
    EXPECT_EQ(kayitlar, 1);
    EXPECT_EQ(secimler, 0);
}

TEST(Arayuz, AButtonTheFormNamesDefaultStaysDefault)
{
    QDialog d;
    auto* lay = new QHBoxLayout(&d);
    auto* e = new QLineEdit(&d);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), &d);
    lay->addWidget(e);
    lay->addWidget(tamam);
    tamam->setDefault(true);
    int n = 0;
    QObject::connect(tamam, &QPushButton::clicked, [&] { ++n; });
    d.show();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(n, 1);
}

// Enter on a list's row does what a double click on it does, once per key,
// for that row; a cell being typed keeps its Enter.
TEST(Arayuz, EnterOnAListRowDoesWhatADoubleClickDoes)
{
    QDialog d;
    auto* lay = new QVBoxLayout(&d);
    auto* liste = new QTableWidget(3, 1, &d);
    for (int r = 0; r < 3; ++r)
        liste->setItem(r, 0, new QTableWidgetItem(QStringLiteral("satır %1").arg(r)));
    lay->addWidget(liste);
    QList<int> secilen;
    QObject::connect(liste, &QTableWidget::doubleClicked, [&](const QModelIndex& i) { secilen << i.row(); });
    EnterIleCiftTikla(liste);
    d.show();
    liste->setFocus();
    liste->setCurrentCell(1, 0);
    QTest::keyClick(liste, Qt::Key_Return);
    liste->setCurrentCell(2, 0);
    QTest::keyClick(liste, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(secilen, (QList<int>{1, 2}));
    // A cell being typed takes its Enter: the list sends nothing.
    liste->editItem(liste->item(0, 0));
    auto* hucre = liste->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(hucre, nullptr);
    QTest::keyClicks(hucre, QStringLiteral("x"));
    QTest::keyClick(hucre, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(); // the cell's text goes to its row
    EXPECT_EQ(secilen, (QList<int>{1, 2}));
    EXPECT_EQ(liste->item(0, 0)->text(), QStringLiteral("x"));
}

// Qt's warnings while it lives.
class QtUyarilari {
public:
    QtUyarilari() { s_onceki = qInstallMessageHandler(&QtUyarilari::yaz); }
    ~QtUyarilari() { qInstallMessageHandler(s_onceki); }
    static QStringList& uyarilar()
    {
        static QStringList u;
        return u;
    }

private:
    static void yaz(QtMsgType tur, const QMessageLogContext&, const QString& metin)
    {
        if (tur != QtDebugMsg && tur != QtInfoMsg)
            uyarilar() << metin;
    }
    static inline QtMessageHandler s_onceki = nullptr;
};

// A cell of a column with the "..." button, typed and ended with Enter (or
// Tab): the text goes to its row and the grid says nothing of an editor
// that is not its own.
TEST(HucreDugmesi, EnterInACellBeingTypedEndsTheEditQuietly)
{
    struct Durum {
        const char* ad;
        Qt::Key tus;
        Qt::KeyboardModifiers degistirici;
    };
    const Durum durumlar[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* grid = new QTableWidget(2, 2, &w);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
        lay->addWidget(grid);
        int komut = 0;
        HucreDugmesiKur(grid, {0}, [&](int, int) { ++komut; });
        w.show();
        QApplication::setActiveWindow(&w);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->editItem(grid->item(0, 0));
        auto* hucre = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(hucre, nullptr);
        QtUyarilari::uyarilar().clear();
        {
            const QtUyarilari uyari;
            hucre->selectAll();
            QTest::keyClicks(hucre, QStringLiteral("yeni"));
            QTest::keyClick(hucre, d.tus, d.degistirici);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("yeni"));
        EXPECT_EQ(komut, 0);
        EXPECT_TRUE(QtUyarilari::uyarilar().isEmpty()) << QtUyarilari::uyarilar().join(QLatin1Char('\n')).toStdString();
    }
}

// Enter on a row of a list does what a double click does; Enter in a cell
// being typed only ends the edit and keeps the text.
TEST(Arayuz, EnterOnAListsRowDoesWhatADoubleClickDoes)
{
    QDialog d;
    auto* lay = new QVBoxLayout(&d);
    auto* liste = new QTableWidget(3, 2, &d);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), &d);
    lay->addWidget(liste);
    lay->addWidget(kapat);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            liste->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(r).arg(c)));
    liste->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    EnterIleCiftTikla(liste);
    QList<int> secilen;
    int kapatma = 0;
    QObject::connect(liste, &QTableWidget::cellDoubleClicked, [&](int r, int) { secilen << r; });
    QObject::connect(kapat, &QPushButton::clicked, [&] { ++kapatma; });
    d.show();
    liste->setFocus();
    struct Adim {
        int satir;
        Qt::Key tus;
        Qt::KeyboardModifiers ek;
        QList<int> beklenen;
    };
    const Adim adimlar[] = {
        {1, Qt::Key_Return, Qt::NoModifier, {1}},
        {2, Qt::Key_Enter, Qt::KeypadModifier, {1, 2}},
        {0, Qt::Key_Return, Qt::ShiftModifier, {1, 2}}, // not a plain Enter
    };
    for (const Adim& a : adimlar) {
        liste->setCurrentCell(a.satir, 0);
        QTest::keyClick(liste, a.tus, a.ek);
        EXPECT_EQ(secilen, a.beklenen) << a.satir;
    }
    // Typing into a cell, then Enter: the text is kept and no row is picked.
    liste->setCurrentCell(0, 1);
    QTest::keyClicks(liste, QStringLiteral("Y"));
    QWidget* editor = d.focusWidget();
    ASSERT_NE(editor, liste);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->item(0, 1)->text(), QStringLiteral("Y"));
    EXPECT_EQ(secilen, (QList<int>{1, 2}));
    EXPECT_EQ(kapatma, 0);
}

// A filter row wider than its window scrolls sideways in a frame as high as
// the row: the window stays narrow and the command under the row in sight.
TEST(YatayKaydirma, AWideRowScrollsAndTheCommandsStayInSight)
{
    QDialog d;
    auto* lay = new QVBoxLayout(&d);
    auto* satir = new QHBoxLayout;
    for (int i = 0; i < 30; ++i)
        satir->addWidget(new QLineEdit(QStringLiteral("Filtre %1").arg(i), &d));
    auto* alan = new TYatayKaydirma(satir, &d);
    lay->addWidget(alan);
    lay->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), &d);
    lay->addWidget(kapat);
    const int satirGenisligi = alan->widget()->sizeHint().width();
    ASSERT_GT(satirGenisligi, 1500);
    EXPECT_LT(d.minimumSizeHint().width(), 400);
    d.resize(600, 300);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.width(), 600);
    EXPECT_TRUE(d.rect().contains(QRect(kapat->mapTo(&d, QPoint(0, 0)), kapat->size())));
    // Every field of the row shows its whole height; the rest is reached by scrolling.
    EXPECT_TRUE(alan->horizontalScrollBar()->isVisible());
    EXPECT_GE(alan->viewport()->height(), alan->widget()->sizeHint().height());
    EXPECT_EQ(alan->horizontalScrollBar()->maximum(), satirGenisligi - alan->viewport()->width());
}

TEST(SayiAlani, RefusesTextThatIsNoNumber)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    struct Case {
        const char* yazilan;
        bool kabul;
        QVariant deger;
    };
    const QList<Case> cases{
        {"12a5x", false, {}},      {"1a0,5b", false, {}}, {"abc", false, {}},    {"1,2,3", false, {}},
        {"", true, QVariant()},    {"  ", true, QVariant()}, {"12500", true, 12500.0}, {"12.500", true, 12500.0},
        {"10,5", true, 10.5},      {"-3", true, -3.0},    {"1.250,75", true, 1250.75},
    };
    for (const Case& c : cases) {
        messages.clear();
        QVariant v = QStringLiteral("önceki");
        const QString t = QString::fromUtf8(c.yazilan);
        EXPECT_EQ(SayiOku(t, &v), c.kabul) << c.yazilan;
        if (c.kabul) {
            EXPECT_EQ(v, c.deger) << c.yazilan;
            EXPECT_EQ(messages.count(), 0) << c.yazilan;
        } else {
            EXPECT_EQ(v, QVariant(QStringLiteral("önceki"))) << c.yazilan << ": nothing is taken";
            EXPECT_EQ(messages.lastText(), SayiDegilMesaji(t)) << c.yazilan;
        }
    }
}

// A figure shown with fewer decimals than it holds is kept while the clerk
// leaves its box alone; whatever the clerk types is taken, even the very
// figure the box showed.
TEST(SayiAlani, AFigureTypedIntoItsBoxIsTakenEvenWhenTheBoxShowedIt)
{
    struct Case {
        const char* ne;
        const char* yazilan; // nullptr: the box is left alone
        double deger;
    };
    const QList<Case> cases{
        {"left alone", nullptr, 0.948},
        {"typed as shown", "0,95", 0.95},
        {"typed anew", "0,9", 0.9},
    };
    for (const Case& c : cases) {
        QLineEdit metin;
        SayiGoster(&metin, 0.948, QStringLiteral("0,95"));
        QDoubleSpinBox kutu;
        kutu.setDecimals(2);
        SayiGoster(&kutu, 0.948);
        for (QWidget* w : {static_cast<QWidget*>(&metin), static_cast<QWidget*>(&kutu)}) {
            w->show();
            w->setFocus();
            if (c.yazilan) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(w, QString::fromUtf8(c.yazilan));
                QTest::keyClick(w, Qt::Key_Tab);
            }
        }
        EXPECT_DOUBLE_EQ(SayiDegeri(&metin), c.deger) << "line edit, " << c.ne;
        EXPECT_DOUBLE_EQ(SayiDegeri(&kutu), c.deger) << "spin box, " << c.ne;
    }
}

} // namespace

namespace {

// A clerk types a code into a code field and leaves it with Tab or Enter:
// a known code fills its neighbour as the picker would, an unknown one is
// refused with the message and keeps the focus; an empty field is left alone.
TEST(KodAlaniTest, ATypedCodeIsLookedUpWhenTheFieldIsLeft)
{
    ScriptedMessages m;
    SetMessageService(&m);
    QDialog d;
    auto* kod = new QLineEdit(&d);
    auto* ad = new QLineEdit(&d);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(kod);
    l->addWidget(ad);
    QStringList sorulan;
    KodAramasiBagla(
        kod,
        [&](const QString& k) {
            sorulan << k;
            if (k != QStringLiteral("M001"))
                return QStringLiteral("Kod bulunamadı: ") + k;
            ad->setText(QStringLiteral("Müşteri Bir"));
            return QString();
        });
    d.show();
    QApplication::setActiveWindow(&d);
    kod->setFocus();
    QTest::keyClicks(kod, QStringLiteral(" M001"));
    QTest::keyClick(kod, Qt::Key_Tab);
    EXPECT_EQ(ad->text(), QStringLiteral("Müşteri Bir"));
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("M001")});
    EXPECT_EQ(m.count(), 0);

    kod->setFocus();
    kod->selectAll();
    QTest::keyClicks(kod, QStringLiteral("X9"));
    QTest::keyClick(kod, Qt::Key_Return);
    EXPECT_EQ(m.texts(), QStringList{QStringLiteral("Kod bulunamadı: X9")});
    EXPECT_EQ(QApplication::focusWidget(), kod);
    EXPECT_EQ(kod->selectedText(), QStringLiteral("X9"));
    EXPECT_EQ(ad->text(), QStringLiteral("Müşteri Bir"));

    kod->clear();
    QTest::keyClick(kod, Qt::Key_Return);
    EXPECT_EQ(sorulan.size(), 2);
    SetMessageService(nullptr);
}

} // namespace

// Amount cells are wide enough for their amounts: a column of small amounts
// sized to its contents still shows 1.234.567,89 whole, in the shared line
// grid and in a plain grid that takes the rule; text columns keep their own
// width, and a grid's own delegate is kept.
namespace {

enum { TK_KOD, TK_TUTAR };
const SatirKolonu<QVariantMap> kTutarKolonlari[] = {
    {TK_KOD, "K", KayitAlani{"KOD"}},
    {TK_TUTAR, "T", KayitAlani{"TUTAR", true}, {.sifirGorunur = true}},
};

// An editor's line grid, made by the kit.
class TutarFormu : public BelgeFormu {
public:
    TutarFormu() : BelgeFormu("FormTutar", QStringLiteral("Tutar")), m_kolonlar(kTutarKolonlari)
    {
        Grid = satirGridiKur("GridSatir", m_kolonlar.basliklar());
    }
    void goster(const QList<QVariantMap>& satirlar) { satirlariGoster(Grid, m_kolonlar, satirlar); }
    QTableWidget* Grid = nullptr;

private:
    SatirKolonlari<QVariantMap> m_kolonlar;
};

} // namespace

TEST(TutarGenisligi, AnAmountColumnSizedToItsContentsHoldsSevenDigits)
{
    TutarFormu satirGrid;
    QTableWidget duz(1, 2);
    TutarHucreleriniSigdir(&duz);
    duz.setItem(0, 0, new QTableWidgetItem(QStringLiteral("A")));
    auto* tutar = new QTableWidgetItem(QStringLiteral("5,00"));
    tutar->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    duz.setItem(0, 1, tutar);
    for (QTableWidget* g : {satirGrid.Grid, &duz}) {
        SCOPED_TRACE(g == &duz ? "plain grid" : "line grid");
        if (g == satirGrid.Grid)
            satirGrid.goster({{{QStringLiteral("KOD"), QStringLiteral("A")}, {QStringLiteral("TUTAR"), 5.0}}});
        g->window()->show();
        g->resizeColumnsToContents();
        const int gerek = g->fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,89"));
        EXPECT_GT(g->columnWidth(1), gerek);
        EXPECT_LT(g->columnWidth(0), gerek);  // a text column: its own width
        g->window()->hide();
    }
    QTableWidget kendi(1, 1);
    class Ozel : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
    };
    auto* ozel = new Ozel(&kendi);
    kendi.setItemDelegate(ozel);
    TutarHucreleriniSigdir(&kendi);
    EXPECT_EQ(kendi.itemDelegate(), ozel);
}

// A line added to a grid that was never sized to its contents (a new
// document's first line) shows its amount whole at once: the amount column
// widens as the cell is set, and never narrows a wider one.
TEST(TutarGenisligi, ANewLinesAmountColumnWidensWithoutAResize)
{
    QTableWidget g(0, 3);
    TutarHucreleriniSigdir(&g);
    g.setColumnWidth(0, 30); // columns as narrow as their headings
    g.setColumnWidth(1, 30);
    g.setColumnWidth(2, 400);
    g.show();
    const int gerek = g.fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,89"));
    ASSERT_LT(g.columnWidth(1), gerek);
    g.insertRow(0);
    g.setItem(0, 0, new QTableWidgetItem(QStringLiteral("120.002")));
    for (int c : {1, 2}) {
        auto* tutar = new QTableWidgetItem(QStringLiteral("1.234.567,89"));
        tutar->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g.setItem(0, c, tutar);
    }
    EXPECT_GE(g.columnWidth(1), gerek);
    EXPECT_TRUE(test::TekSatirda(&g, 0, 1)) << "the amount drawn on one line";
    EXPECT_EQ(g.columnWidth(2), 400);
    EXPECT_EQ(g.columnWidth(0), 30) << "a text column keeps its width";
}

// A drop-down shows the value a record stores whether or not its list holds
// it: the value read back is the one stored, never the empty item or another.
TEST(KayitliKod, AStoredValueTheListDoesNotHoldIsKept)
{
    struct Case {
        const char* ne;
        bool bosIle;    // the list starts with an empty item
        bool metinle;   // the captions are the values
        QString deger;
        QString okunan; // what a save reads back
        int oge;        // the items afterwards
        int bosken = 0; // what an empty value shows in a list without an empty item
    };
    const QList<Case> cases{
        {"a listed code", true, false, QStringLiteral("B"), QStringLiteral("B"), 3},
        {"a code the list lacks", true, false, QStringLiteral("646"), QStringLiteral("646"), 4},
        {"a code the list lacks, no empty item", false, false, QStringLiteral("646"), QStringLiteral("646"), 3},
        {"no code", true, false, QString(), QString(), 3},
        {"no code, no empty item: the first", false, false, QString(), QStringLiteral("A"), 2},
        {"no code, no empty item: none asked", false, false, QString(), QString(), 2, -1},
        {"a listed caption", true, true, QStringLiteral("Bir"), QStringLiteral("Bir"), 3},
        {"a caption the list lacks", true, true, QStringLiteral("Üç"), QStringLiteral("Üç"), 4},
        {"no caption", true, true, QString(), QString(), 3},
    };
    for (const Case& c : cases) {
        QComboBox kutu;
        if (c.bosIle)
            kutu.addItem(QString(), QString());
        kutu.addItem(QStringLiteral("Bir"), QStringLiteral("A"));
        kutu.addItem(QStringLiteral("İki"), QStringLiteral("B"));
        kutu.setCurrentIndex(kutu.count() - 1); // whatever the box showed before
        if (c.metinle)
            KayitliMetniGoster(&kutu, c.deger, c.bosken);
        else
            KayitliKoduGoster(&kutu, c.deger, c.bosken);
        EXPECT_EQ(c.metinle ? kutu.currentText() : kutu.currentData().toString(), c.okunan) << c.ne;
        EXPECT_EQ(kutu.count(), c.oge) << c.ne;
        // Shown again, it is not added twice.
        c.metinle ? KayitliMetniGoster(&kutu, c.deger, c.bosken) : KayitliKoduGoster(&kutu, c.deger, c.bosken);
        EXPECT_EQ(kutu.count(), c.oge) << c.ne;
    }
    // Numbered states: a number the list lacks is kept as a number.
    QComboBox durum;
    durum.addItem(QStringLiteral("Yeni"), 0);
    durum.addItem(QStringLiteral("Onaylı"), 1);
    KayitliKoduGoster(&durum, 7);
    EXPECT_EQ(durum.currentData(), QVariant(7));
    EXPECT_EQ(durum.currentText(), QStringLiteral("7"));
    KayitliKoduGoster(&durum, 0);
    EXPECT_EQ(durum.currentText(), QStringLiteral("Yeni"));
    EXPECT_EQ(durum.count(), 3);
}

// A panel made draggable moves with the mouse pressed on its own area: out of
// its layout, over its window, by the distance dragged and no further than
// the window's edge; a press on a child that takes it moves nothing.
TEST(SurukleTasinir, APanelFollowsTheMouseOverItsWindow)
{
    QWidget pencere;
    pencere.resize(400, 300);
    auto* lay = new QVBoxLayout(&pencere);
    auto* ic = new QWidget(&pencere);
    auto* icLay = new QVBoxLayout(ic);
    auto* panel = new QFrame(ic);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedSize(120, 60);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(6, 6, 6, 6);
    auto* dugme = new QPushButton(QStringLiteral("Kapat"), panel);
    pl->addWidget(dugme);
    icLay->addWidget(panel);
    lay->addWidget(ic);
    SurukleTasinir(panel);
    pencere.show();
    QApplication::processEvents();
    const QPoint once = panel->mapTo(&pencere, QPoint(0, 0));

    QTest::mousePress(dugme, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(dugme, QPoint(45, 25));
    QTest::mouseRelease(dugme, Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(panel->mapTo(&pencere, QPoint(0, 0)), once) << "a press on the button moved the panel";

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(panel, QPoint(42, 22));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(42, 22));
    EXPECT_EQ(panel->parentWidget(), &pencere);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), once + QPoint(40, 20));
    EXPECT_EQ(icLay->indexOf(panel), -1);

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(panel, QPoint(2000, 2000));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(2000, 2000));
    EXPECT_EQ(panel->pos(), QPoint(pencere.width() - panel->width(), pencere.height() - panel->height()));
}
