// Every door of the program, walked on the demo company as its user with
// every right walks them, on the smallest screen the program is made for
// (1366 × 768, less a title bar and a panel). Every shown tile, colour button and menu item of the main
// window opens its window without an error; the windows they open are walked
// in turn, door by door (buttons, the items of their menus and pop-ups, the
// nodes of their trees), each command of each window class once. Every window
// must fit the screen with its commands in sight and give no key (the Alt
// letter of a caption too) to two of its commands, no door may end in a
// database error or an unexpected failure, and every window class of the
// sources must have been opened by some door: a new window without a door
// fails here. Doors that open only from a particular record or state are
// reached by a short table of routes, each a user's clicks, choices and typing
// from the main window. The few windows no door of this walk can open stand on
// a short list below, each with its reason.
//
// The walk goes in parts, a test each: one user's session and one area of the
// main window to a part, on the demo company; a last test checks
// what the parts saw together (every window class reached, the lists exact).
//
// Questions are answered "Hayır" (or "İptal", or "Tamam" when nothing else is
// offered), text and file requests are cancelled, so the walk changes little
// of the demo; separate programs, printers, browsers and documents are not
// started. A window that runs its own event loop (a dialog's exec(), a
// menu's exec()) is walked and closed from inside that loop: its showing
// posts one event, and the loop delivers it. No timer, no waiting.
#include "settings/Settings.h"
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "accounts/cards/CariKart.h"
#include "accounts/vouchers/CariHrkExcel.h"
#include "invoicing/orders/VerSipGonder.h"

#include "context/SessionContext.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/udbconn.h"
#include "webbrowser/WebBrowser.h"
#include "export/TableExport.h"
#include "dm/DATA1.h"
#include "login/Kullanici.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Commands.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "platform/Desktop.h"
#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportPreview.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TurkceDenetim.h"
#include "testsupport/TusSupport.h"
#include "reports/tests/DemoOturumu.h"
#include "util/Programs.h"
#include "util/WebPages.h"
#include "controls/DBCurEdit.h"
#include "stock/search/SatirArama.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "help/Yardim.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QIntValidator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QThread>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QTreeWidget>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace tornaly;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The screen: set before the application starts, through the offscreen
// platform's screen description.
const QSize kEkran(1366, 768);
// A window manager's title bar and a desktop panel, in pixels.
constexpr int kBaslikCubugu = 30;
constexpr int kPanel = 32;
const bool kEkranHazir = [] {
    static QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("ekran.json"));
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"Ekran\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                               " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(kEkran.width())
                    .arg(kEkran.height())
                    .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + yol.toUtf8());
    return true;
}();

// The windows no door of this walk opens, each with its reason. A window on
// this list that the walk did open fails the test too: the list stays short.
const std::map<QString, const char*> kKapisizlar = {
    {QStringLiteral("TFormPartiSeriNoStok"),
     "the serial and batch picker of a stock slip's line: it opens from the line's \"...\" cell button, which "
     "the walk does not press; the stock slip's form tests drive it"},
    {QStringLiteral("TFormStkFisAktarim"),
     "the review panel of a stock slip's \"Excelden Aktar\": it opens only after a workbook has been read, and "
     "the walk cancels every file request"},
    {QStringLiteral("TFormYPGarKontrol"),
     "the parts' warranty check: its one command, the parts counter's \"YP.Garanti Kontrol\", is kept hidden, "
     "so no user reaches it; the workshop's form tests drive it"},
    {QStringLiteral("TFormBakCihazdanGelen"),
     "the attendance readings of a labour line: the dispositions open it from the line's actual-time cell, a "
     "column the dispositions keep hidden, so no user reaches it"},
    {QStringLiteral("TFormMesajInput"),
     "the free-text question (\"Kullanıcı Giriş\"): it is asked through the message service, which the walk "
     "answers itself as it cancels every text request; core's dialog tests drive the box"},
    {QStringLiteral("TFormGridGoster"),
     "the data grid window of ShowDataGrid: no window of the program hands it a data set yet (the callers named "
     "for it give none); core's dialog tests drive it"},
};

// The windows this walk does not reach yet, each with the door a user takes.
// The walk chooses the first row of every list (and the last where a command
// refuses the first with a warning), presses every shortcut, opens
// every pop-up menu and tab page, double-clicks each cell of a grid's first
// row as the mouse does and asks an empty search list for all its records, as a dealer and again
// as a brand dealer, to a depth of eight windows (a door met at that limit is
// gone through again where it is met nearer the main window), and runs every
// report to its result; besides, it takes the routes of the table below to
// doors that open only from a particular record or state. These need more
// than that.
// The list only shrinks: a window on it that the walk opens fails the test, and
// so does a new window that neither the walk nor a list reaches.
const QSet<QString> kHenuzUlasilmayanlar = {
    // The column chooser of a list's grid, opened from its header's menu.
    QStringLiteral("TKolonSeciciDlg"),
    // Shown before the main window: the company dialog, its server settings,
    // the sign-in dialog and the user list it offers. The main window's
    // "Oturum Kimliğini Değiştir" opens them again, on the workstation's
    // server settings; the walk leaves that command alone, because the new
    // company's sign-in cannot be left without a valid login.
    QStringLiteral("TFormFirmaSec"),
    QStringLiteral("TFormVeriTabLogin"),
    QStringLiteral("TPassWordDlg"),
    QStringLiteral("TFormPass"),
    // Hand entry of attendance readings and its notice: only where readings
    // are numbered by the database (an identity column on PostgreSQL; on
    // SQLite the workstation's [PDKS] ElleGiris=E). The schema numbers no
    // reading, so no setting opens them on PostgreSQL; and the entry form
    // discards its reading after 15 seconds by its own clock, and the notice
    // closes itself after 3 and holds every key and click until then, so a
    // walk through them would depend on how fast the machine is.
    QStringLiteral("TFormPdksEdit"),
    QStringLiteral("TWaitBox"),
};

// Entries that still say they are not ready, each with its reason. Nothing
// else may answer so.
const std::map<QString, const char*> kHazirOlmayanlar = {};

// ---- The window classes of the sources -------------------------------------

bool bizim(const QObject* o) { return TamSinifAdi(o).startsWith(QStringLiteral("tornaly::")); }

// The program's window classes: every class of the sources (tests left out)
// whose bases lead to QDialog, QWidget or QMainWindow, with the file that
// declares it and its bases.
struct KaynakSiniflari {
    std::map<QString, QString> dosya;        // window class -> its file
    std::map<QString, QStringList> tabanlar; // every class -> its bases
    // The class and its ancestors.
    QSet<QString> soyu(const QString& ad) const
    {
        QSet<QString> sonuc;
        QStringList bekleyen{ad};
        while (!bekleyen.isEmpty()) {
            const QString a = bekleyen.takeLast();
            if (sonuc.contains(a))
                continue;
            sonuc.insert(a);
            if (auto it = tabanlar.find(a); it != tabanlar.end())
                bekleyen += it->second;
        }
        return sonuc;
    }
};

KaynakSiniflari kaynaktakiPencereler()
{
    const QDir kok(test::SourceDir());
    static const QRegularExpression yorum(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bildirim(
        QStringLiteral(R"((?<!enum )\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;()]+)\{)"));
    static const QRegularExpression sablon(QStringLiteral("<[^>]*>"));
    static const QRegularExpression erisim(QStringLiteral(R"(\b(public|protected|private|virtual)\b)"));
    KaynakSiniflari k;
    std::map<QString, QString> dosyalar;
    for (const char* alan : {"core", "accounts", "stock", "workshop", "invoicing", "aftersales", "accounting",
                             "reports", "app"}) {
        QDirIterator it(kok.filePath(QLatin1String(alan)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            if (yol.contains(QStringLiteral("/tests/")) || yol.contains(QStringLiteral("/testsupport/")))
                continue;
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QString metin = QString::fromUtf8(f.readAll());
            metin.remove(yorum);
            for (auto m = bildirim.globalMatch(metin); m.hasNext();) {
                const auto e = m.next();
                QStringList liste;
                for (QString t : e.captured(2).split(QLatin1Char(','))) {
                    t.remove(sablon);
                    t.remove(erisim);
                    t = KisaSinifAdi(t.trimmed());
                    if (!t.isEmpty())
                        liste << t;
                }
                k.tabanlar[e.captured(1)] += liste;
                dosyalar.emplace(e.captured(1), kok.relativeFilePath(yol));
            }
        }
    }
    const QSet<QString> qt{QStringLiteral("QDialog"), QStringLiteral("QWidget"), QStringLiteral("QMainWindow")};
    for (const auto& [ad, t] : k.tabanlar)
        if (!qt.contains(ad) && k.soyu(ad).intersects(qt))
            k.dosya.emplace(ad, dosyalar[ad]);
    return k;
}

// ---- What the walk sees ----------------------------------------------------

// Answers every question as a careful user who does not know the program:
// "Hayır", else "İptal", else "Tamam"; cancels every text and file request.
// Failures that only the guard reports (a database error, an unexpected
// exception) are kept with the door that caused them.
class Cevaplar : public MessageService {
public:
    QString yol;                 // the door being walked
    QStringList hatalar;         // failures: "door: text"
    QSet<QString> basarisizlik;  // the guard's own failure texts
    QStringList hazirDegil;      // doors that said they are not ready: "door: text"
    bool acilista = false;       // a door of the main window is opening its window
    bool kapanista = false;      // the walk is closing a window
    int uyarilar = 0;            // warnings shown so far
    QStringList sonSorular;      // the texts shown since the walk last cleared them

    Cevaplar()
    {
        for (DbError::Kind k : {DbError::Kind::Busy, DbError::Kind::UniqueViolation,
                                DbError::Kind::ConnectionFailed, DbError::Kind::Other})
            basarisizlik.insert(FailureText(std::make_exception_ptr(DbError(k, QStringLiteral("deneme")))));
        basarisizlik.insert(FailureText(std::make_exception_ptr(std::runtime_error("deneme"))));
    }
    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton, const QString&) override
    {
        if (std::getenv("TORNALY_KAPI_IZI"))
            std::cerr << "  ? " << text.simplified().left(160).toStdString() << std::endl;
        if (icon == MsgIcon::Warning)
            ++uyarilar;
        sonSorular << text;
        if (text.endsWith(QStringLiteral(" henüz kullanıma hazır değil.")))
            hazirDegil << yol + QStringLiteral(": ") + text;
        if (basarisizlik.contains(text) || (acilista && icon == MsgIcon::Error))
            hatalar << yol + QStringLiteral(": ") + text + (sonUyari.isEmpty() ? QString() : QStringLiteral(" [") + sonUyari + QLatin1Char(']'));
        // A user who asked for a list with an empty search wants to see it all.
        // ("Tüm Kayıtları Görmek İstiyor musunuz?", "Tüm Stok Kayıtlarını …" and the like).
        static const QRegularExpression tumu(QStringLiteral(R"(^Tüm .*Görmek [İi]stiyor musunuz\?$)"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::UseUnicodePropertiesOption);
        if (tumu.match(text).hasMatch() && (buttons & MsgYes))
            return MsgYes;
        if (evetler.contains(text) && (buttons & MsgYes))
            return MsgYes;
        // Closing, the walk lets unsaved work go: "İptal Edilsin mi?" is
        // answered "Evet", "Saklansın mı? Evet/Hayır/Vazgeç" with "Hayır".
        if (kapanista && buttons == (MsgYes | MsgNo))
            return MsgYes;
        for (MsgButton b : {MsgNo, MsgCancel, MsgOk, MsgAbort, MsgIgnore, MsgYes, MsgRetry})
            if (buttons & b)
                return b;
        return MsgNone;
    }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString askSaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString askOpenFile(const QString&, const QString&) override { return dosya; }
    // A route's user: the questions he answers "Evet", the file he picks.
    QStringList evetler;
    QString dosya;

    QString sonUyari;  // the last warning Qt or the database layer logged
};

Cevaplar* gCevaplar = nullptr;
QtMessageHandler gOncekiYazici = nullptr;

void uyariYakala(QtMsgType tur, const QMessageLogContext& baglam, const QString& metin)
{
    if (gCevaplar && tur == QtWarningMsg && (metin.startsWith(QStringLiteral("database error:"))
                                             || metin.startsWith(QStringLiteral("error:"))))
        gCevaplar->sonUyari = metin.left(400);
    if (gOncekiYazici && tur != QtDebugMsg && tur != QtInfoMsg)
        gOncekiYazici(tur, baglam, metin);
}

// One door of a window: how to go through it and the name it is known by.
struct Kapi {
    QString anahtar;  // the window class and the door's name: each is walked once
    QString ad;       // for the messages
    std::function<bool()> acik;
    std::function<void()> git;
    bool sekme = false;  // it shows another page of the window: the doors are read again after it
    bool dugum = false;  // a node of a tree (the report menu's reports)
};

QString metni(QString s)
{
    s.remove(QLatin1Char('&'));
    return s.simplified();
}

// A command that only closes its window (the walk closes windows itself).
bool kapatir(const QString& ad)
{
    static const QRegularExpression r(
        QStringLiteral(R"(^(Kapat|Çıkış|ÇIKIŞ|Programdan Çıkış|Vazgeç|VAZGEÇ|İptal|Iptal|İ ptal|Close|Cancel)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return r.match(ad).hasMatch();
}

// A command that accepts its window and so ends the walk of it: tried last.
// ("… Raporu Al" takes the report of a criteria window.)
bool kabulEder(const QString& ad)
{
    static const QRegularExpression r(QStringLiteral(R"(^(Tamam|Seç|Sec|Onayla|OK|Listele|Rapor|Yazdır|Önizle|Ön İzle)|Raporu? Al$)"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
    return r.match(ad).hasMatch();
}

// Whether the widget lies in content that scrolls (a grid, a scroll area):
// such content may lie out of sight.
bool kayanIcerikte(const QWidget* w, const QWidget* pencere)
{
    for (const QWidget* p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// Whether the widget lies in a grid's or a list's cells (a user reaches those
// through the grid's own doors, not as buttons of the window).
bool hucrede(const QWidget* w, const QWidget* pencere)
{
    for (const QWidget* p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// A view with rows: its first row is chosen, as a user picks a record before
// a command that works on one.
void ilkSatiriSec(QAbstractItemView* v)
{
    if (!v || !v->model() || v->model()->rowCount() == 0)
        return;
    if (v->currentIndex().isValid())
        return;
    v->setCurrentIndex(v->model()->index(0, 0));
}

// A list that shows its rows only after a search: Enter in its first empty
// search field ("Aranan …"), as a user asks for every record.
void aramayiAc(QWidget* pencere)
{
    QList<QAbstractItemView*> gorunumler;
    for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>())
        if (v->window() == pencere && v->isVisible() && v->model())
            gorunumler << v;
    if (gorunumler.isEmpty()
        || std::any_of(gorunumler.begin(), gorunumler.end(), [](QAbstractItemView* v) { return v->model()->rowCount() > 0; }))
        return;
    for (QLabel* l : pencere->findChildren<QLabel*>()) {
        auto* kutu = qobject_cast<QLineEdit*>(l->buddy());
        if (!kutu || kutu->window() != pencere || !kutu->isVisible() || !kutu->isEnabled() || kutu->isReadOnly()
            || !kutu->text().isEmpty() || !metni(l->text()).startsWith(QStringLiteral("Aran")))
            continue;
        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_Return);
        return;
    }
}

bool kaydetKomutuVar(QWidget* pencere);
bool saklar(const QString& ad);

// Whether what is typed into the box is acted on: a slot on its Enter, its
// change or its leaving.
struct BaglantiSayaci : QLineEdit {
    static bool bagli(const QLineEdit* e)
    {
        const auto* a = static_cast<const BaglantiSayaci*>(e);
        return a->receivers(SIGNAL(returnPressed())) + a->receivers(SIGNAL(textEdited(QString)))
            + a->receivers(SIGNAL(textChanged(QString))) + a->receivers(SIGNAL(editingFinished()))
            > 0;
    }
};

// Whether the window shows a list of its own.
bool listesiVar(const QWidget* pencere)
{
    const auto v = pencere->findChildren<QAbstractItemView*>();
    return std::any_of(v.begin(), v.end(), [pencere](const QAbstractItemView* x) {
        return x->window() == pencere && x->isVisible() && x->model() && !hucrede(x, pencere);
    });
}

// Whether the window saves a record: a "Kaydet"/"Sakla" button, or a
// navigator's save button (its caption a sign, its tip "Sakla").
bool saklayanPencere(const QWidget* pencere)
{
    if (kaydetKomutuVar(const_cast<QWidget*>(pencere)))
        return true;
    const auto butonlar = pencere->findChildren<QAbstractButton*>();
    return std::any_of(butonlar.begin(), butonlar.end(), [pencere](const QAbstractButton* b) {
        return b->window() == pencere && b->isVisible() && !hucrede(b, pencere) && saklar(metni(b->toolTip()));
    });
}

// Whether the box is an entry for a command beside it (in its own layout): a
// code "Ekle" adds, the amounts a calculator's "Hesapla" or "Aktar" takes.
// A box the window marks as only picking what it shows is none.
bool girisKutusu(const QLineEdit* e, const QWidget* pencere)
{
    static const QRegularExpression komut(QStringLiteral(R"((^|\s)(Ekle|Hesapla|Aktar)\b)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    for (QLayout* l : pencere->findChildren<QLayout*>())
        if (l->indexOf(const_cast<QLineEdit*>(e)) >= 0) {
            for (int i = 0; i < l->count(); ++i)
                if (const auto* b = qobject_cast<const QAbstractButton*>(l->itemAt(i)->widget());
                    b && komut.match(metni(b->text())).hasMatch())
                    return true;
            return false;
        }
    return false;
}

// A box the window searches or filters its list with: one known by its name
// (EditAra…, EdStokAra, EditAranKod, Aranan…: "Ara" a word of the name, not
// EditAracTip) or its caption (the word "Ara" or "Aranan", not "Araç …"), the
// box of a part search, or a box of a window with a list (what is typed acted
// on through a connection or an event filter), when it is no field of a
// record (a field bound to its column, or one of a window that saves, a
// navigator's included, that its record holds) and no entry for a command
// beside it. Dates and numbers aside. Not a candidate (nullopt): a box neither
// named as a search, nor acted on, nor in a list window; else empty when it
// is a search box, or why it is not.
std::optional<QString> aramaKutusuDegil(const QLineEdit* e, const QWidget* pencere)
{
    if (e->window() != pencere || qobject_cast<const QAbstractSpinBox*>(e->parentWidget())
        || qobject_cast<const QComboBox*>(e->parentWidget()) || hucrede(e, pencere))
        return std::nullopt;
    static const QRegularExpression arama(QStringLiteral("^(Ed|Edit)\\w*Ara(n|nan)?([A-Z0-9_]|$)|^Aran|Arama"));
    static const QRegularExpression araEtiketi(QStringLiteral(R"(^(Ara|Aranan)\b)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    bool adli = arama.match(e->objectName()).hasMatch();
    for (const QLabel* l : pencere->findChildren<QLabel*>())
        adli = adli || (l->buddy() == e && araEtiketi.match(metni(l->text())).hasMatch());
    for (const stock::SatirArama* a : pencere->findChildren<stock::SatirArama*>())
        adli = adli || a->kutu() == e;
    // A list window's boxes count even when nothing is connected to them: an
    // event filter of the window may search with what is typed.
    const bool listeKutusu =
        listesiVar(pencere) && (KayittanBagimsizMi(e) || !saklayanPencere(pencere));
    if ((!adli && !BaglantiSayaci::bagli(e) && !listeKutusu) || !e->isVisible())
        return std::nullopt;
    if (!e->isEnabled() || e->isReadOnly())
        return QStringLiteral("yazılamaz");
    static const QRegularExpression tarihSayi(QStringLiteral("Tarih|No($|Ara)|Tutar|Yil"));
    QString harfler = QStringLiteral("çİı");
    int yer = 0;
    if (!e->inputMask().isEmpty() || tarihSayi.match(e->objectName()).hasMatch()
        || (e->validator() && e->validator()->validate(harfler, yer) == QValidator::Invalid))
        return QStringLiteral("tarih ya da sayı");
    if (!BagliKolon(e).isEmpty())
        return QStringLiteral("kaydın alanı (kolonuna bağlı)");
    if (!KayittanBagimsizMi(e) && girisKutusu(e, pencere))
        return QStringLiteral("yanındaki komutun girişi");
    if (adli)
        return QString();
    if (saklayanPencere(pencere) && !KayittanBagimsizMi(e))
        return QStringLiteral("kaydın alanı");
    if (!listesiVar(pencere))
        return QStringLiteral("listesiz pencere");
    return QString();
}

// A search kind chooser's entry that searches by name: "Ada Göre", "Firma
// Adı", "Grup Adı", "Model.Seg.Adı".
bool adSecenegi(const QString& metin)
{
    static const QRegularExpression ad(QStringLiteral(R"((^|[\s.])Ad[aıi]?(\s|$))"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return ad.match(metni(metin)).hasMatch();
}

// How many statements the windows have run so far, where the walk counts
// them; and what `bildir` hears of a box whose typing ran one.
std::function<int()> deyimSayisi;
const QString kDeyimCalisti = QStringLiteral("(deyim çalıştı)");

// The searches of a window: for each search box, the text typed and Enter
// pressed; then each name mode of its search kind choosers (a name entry of a
// combo box, a radio button; a part search's name mode) chosen and the boxes
// searched again. `bildir` hears of each box met, with why it is not typed,
// and again, with no reason, of each box as it is typed into; and with
// kDeyimCalisti of each whose typing ran a statement.
std::vector<std::pair<QString, std::function<void()>>>
aramalar(QWidget* pencere, const std::function<void(const QLineEdit*, const QString&)>& bildir = {})
{
    static const QString metin = QStringLiteral("çİı");
    QList<QPointer<QLineEdit>> kutular;
    for (QLineEdit* e : pencere->findChildren<QLineEdit*>()) {
        const auto neden = aramaKutusuDegil(e, pencere);
        if (!neden)
            continue;
        if (bildir)
            bildir(e, neden->isEmpty() ? QStringLiteral("yazılmadan pencere kapandı") : *neden);
        if (neden->isEmpty())
            kutular << e;
    }
    std::vector<std::pair<QString, std::function<void()>>> l;
    if (kutular.isEmpty())
        return l;
    // Each box typed into first (a search as the user types), then typed
    // into again with Enter (a search on Enter, which in a pick window may
    // also pick and close it); erased again after each, as a user leaves the
    // box for the next search.
    const auto yaz = [kutular, bildir] {
        for (const bool enter : {false, true})
            for (const QPointer<QLineEdit>& e : kutular) {
                if (!e || !e->isVisible() || !e->isEnabled())
                    continue;
                if (bildir && !enter)
                    bildir(e, QString());
                QApplication::setActiveWindow(e->window());
                e->setFocus();
                e->selectAll();
                const int once = deyimSayisi ? deyimSayisi() : 0;
                for (const QChar c : metin)
                    if (e)
                        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
                if (e && enter)
                    QTest::keyClick(e, Qt::Key_Return);
                if (e && bildir && deyimSayisi && deyimSayisi() > once)
                    bildir(e, kDeyimCalisti);
                if (e && e->isVisible()) {
                    e->selectAll();
                    QTest::keyClick(e, Qt::Key_Backspace);
                }
            }
    };
    l.emplace_back(QStringLiteral("(arama: %1)").arg(metin), yaz);
    for (QComboBox* k : pencere->findChildren<QComboBox*>()) {
        if (k->window() != pencere || !k->isVisible() || !k->isEnabled())
            continue;
        for (int i = 0; i < k->count(); ++i)
            if (adSecenegi(k->itemText(i))) {
                QPointer<QComboBox> kutu(k);
                l.emplace_back(QStringLiteral("(arama: %1, %2)").arg(metin, k->itemText(i)), [kutu, i, yaz] {
                    if (!kutu)
                        return;
                    kutu->setFocus();
                    QTest::keyClick(kutu, Qt::Key_Home);
                    for (int n = 0; n < i && kutu; ++n)
                        QTest::keyClick(kutu, Qt::Key_Down);
                    yaz();
                });
            }
    }
    for (QRadioButton* r : pencere->findChildren<QRadioButton*>())
        if (r->window() == pencere && r->isVisible() && r->isEnabled() && adSecenegi(r->text())) {
            QPointer<QRadioButton> dugme(r);
            l.emplace_back(QStringLiteral("(arama: %1, %2)").arg(metin, metni(r->text())), [dugme, yaz] {
                if (dugme)
                    dugme->click();
                yaz();
            });
        }
    for (stock::SatirArama* a : pencere->findChildren<stock::SatirArama*>()) {
        QPointer<stock::SatirArama> arama(a);
        l.emplace_back(QStringLiteral("(arama: %1, Ada Göre)").arg(metin), [arama, yaz] {
            if (!arama)
                return;
            if (QAction* e = arama->modEylemi(stock::AramaModu::Ad))
                e->trigger();
            else
                arama->setMod(stock::AramaModu::Ad);
            yaz();
        });
    }
    return l;
}

// ---- Forms that only hold a report --------------------------------------

// A form of ours that holds a report and is never shown itself: the window
// its user sees is the report's preview, or a window the form opened as its
// own. It is reached when that window shows: the form that made the shown
// preview (report::OnizlemeyiYapan), or a window above the shown one that
// has not been shown.
QWidget* raporTutucusu(QWidget* gosterilen)
{
    const auto gosterilmemis = [](QWidget* f) { return f && bizim(f) && f->isWindow() && !f->isVisible(); };
    if (auto* o = qobject_cast<report::TFormOnizleme*>(gosterilen))
        if (auto* f = qobject_cast<QWidget*>(o->yapan()); gosterilmemis(f))
            return f;
    for (QWidget* p = gosterilen->parentWidget(); p; p = p->parentWidget())
        if (gosterilmemis(p))
            return p;
    return nullptr;
}

// ---- Pick windows and the keys captions name ------------------------------

bool aramaKutusu(const QWidget* alan);
bool kaydetKomutuVar(QWidget* pencere);


// A pick window: a dialog of ours in its pick mode (its pick command, the
// kit's `BtnSec`, `BtnSecim` or `btnSelect`, in sight, whatever its caption
// reads: "&Seç", "SEÇ", "Hesap No &Seç", "[F4]"), rows to pick from and
// nothing of its own to save (a list or a search opened to bring back a
// record).
bool seciciPencere(QWidget* w)
{
    if (!w || !qobject_cast<QDialog*>(w) || !bizim(w) || !w->isVisible() || kaydetKomutuVar(w))
        return false;
    static const QRegularExpression secim(QStringLiteral(R"(^(Btn(Sec|Secim)|btnSelect)$)"));
    const auto butonlar = w->findChildren<QAbstractButton*>();
    if (std::none_of(butonlar.begin(), butonlar.end(), [&](QAbstractButton* b) {
            return b->window() == w && b->isVisible() && b->isEnabled() && !hucrede(b, w)
                && secim.match(b->objectName()).hasMatch();
        }))
        return false;
    const auto gorunumler = w->findChildren<QAbstractItemView*>();
    return std::any_of(gorunumler.begin(), gorunumler.end(), [&](QAbstractItemView* v) {
        return v->window() == w && v->isVisible() && v->model() && v->model()->rowCount() > 0;
    });
}

// Children of pick windows where Enter does not pick yet: faults not mended
// yet ("window class/child"). The list only shrinks: one that picks fails the walk.
const QSet<QString> kHenuzSecmeyenler = {};

// A list whose rows follow the current row of another list of the window is
// a detail of that list (the lines of the quote, order or package the browse
// picks, the rates of the currency or the set above). It is told by moving
// the other list's cursor off its row and back: the detail's rows are read
// again.
bool ayrintiListesi(QAbstractItemView* v, QWidget* w)
{
    QAbstractItemModel* m = v->model();
    for (QAbstractItemView* u : w->findChildren<QAbstractItemView*>()) {
        if (u == v || u->window() != w || !u->isVisible() || !u->model() || u->model()->rowCount() == 0
            || !u->selectionModel() || hucrede(u, w))
            continue;
        QPersistentModelIndex once = u->currentIndex();
        if (!once.isValid())
            once = u->model()->index(0, 0);
        bool okundu = false;
        const auto isaretle = [&] { okundu = true; };
        const QList<QMetaObject::Connection> baglar = {
            QObject::connect(m, &QAbstractItemModel::modelReset, isaretle),
            QObject::connect(m, &QAbstractItemModel::rowsInserted, isaretle),
            QObject::connect(m, &QAbstractItemModel::rowsRemoved, isaretle),
            QObject::connect(m, &QAbstractItemModel::layoutChanged, isaretle),
            QObject::connect(m, &QAbstractItemModel::dataChanged, isaretle),
        };
        Guard([&] {
            u->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
            u->selectionModel()->setCurrentIndex(once, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
        for (const QMetaObject::Connection& b : baglar)
            QObject::disconnect(b);
        if (okundu || v->model() != m)
            return true;
    }
    return false;
}

// A detail list whose cells are typed in place (the rates of the currency,
// the accounts of the VAT set): Enter there ends the cell being typed, as in
// every grid that edits its table, and picks nothing. A read-only detail
// list (the lines of the quote, order or package shown) picks its row's
// record, as the list above does.
bool yerindeDuzenlenenAyrinti(QAbstractItemView* v, QWidget* w)
{
    return v->editTriggers() != QAbstractItemView::NoEditTriggers && ayrintiListesi(v, w);
}

// The children of a pick window where Enter picks, as the help says: its
// lists with rows and its search and filter boxes ("Enter listelerde ve
// arama kutularında"); a detail list typed in place is left out.
QList<QWidget*> secimCocuklari(QWidget* w)
{
    static const QRegularExpression filtre(QStringLiteral(R"(^(Tanim|(Ed|Edit)(Ara|Filt)\w*)$)"));
    QList<QWidget*> c;
    for (QWidget* x : w->findChildren<QWidget*>()) {
        if (x->window() != w || !x->isVisible() || !x->isEnabled() || !(x->focusPolicy() & Qt::TabFocus)
            || hucrede(x, w))
            continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(x)) {
            if (v->model() && v->model()->rowCount() > 0 && !yerindeDuzenlenenAyrinti(v, w))
                c << x;
        } else if (auto* e = qobject_cast<QLineEdit*>(x)) {
            if (!e->isReadOnly() && (aramaKutusu(e) || filtre.match(e->objectName()).hasMatch()))
                c << x;
        }
    }
    return c;
}

QString cocukAdi(QWidget* c, QWidget* w)
{
    if (!c->objectName().isEmpty())
        return c->objectName();
    int sira = 0;
    for (QWidget* x : w->findChildren<QWidget*>())
        if (x == c)
            break;
        else if (x->metaObject() == c->metaObject())
            ++sira;
    return QString::fromLatin1(c->metaObject()->className()) + QLatin1Char('#') + QString::number(sira);
}

// The keys a text names: "Kaydet (F2)", "Ctrl+A ile …", "Alt+H", also in the
// old spelling with a dash ("Cari  Seç Ctrl-C", "Alt-X"), and a key joined
// to its caption by a dash ("Seç-F4"). F1 is the help's
// everywhere and stands outside any window.
QList<QKeySequence> metindekiTuslar(const QString& metin)
{
    static const QRegularExpression r(
        QStringLiteral(R"(((?<![\w+-])(?:(?:Ctrl|Alt|Shift)[+-])+(?:F(?:1[0-2]|[1-9])|[A-Z0-9](?!\w)|Del(?:ete)?|Ins(?:ert)?|Home|End)|(?<![\w+])(?<!Ctrl-|Alt-|Shift-)F(?:1[0-2]|[2-9]))(?![\w+-]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression tire(QStringLiteral(R"(\b(Ctrl|Alt|Shift)-)"));
    QList<QKeySequence> tuslar;
    for (auto it = r.globalMatch(metin); it.hasNext();) {
        const QString ad = it.next().captured(1).replace(tire, QStringLiteral("\\1+"));
        const QKeySequence t = QKeySequence::fromString(ad, QKeySequence::PortableText);
        if (!t.isEmpty() && t != QKeySequence(Qt::Key_F1) && !tuslar.contains(t))
            tuslar << t;
    }
    return tuslar;
}

// The fields of the window where the user types. A spin box or a date edit
// is the field itself, not the editor inside it: it holds the focus, and the
// keys typed there go to it first.
QList<QWidget*> yaziAlanlari(QWidget* w)
{
    QList<QWidget*> alanlar;
    for (QWidget* x : w->findChildren<QWidget*>()) {
        if (x->window() != w || !x->isVisible() || !x->isEnabled() || hucrede(x, w))
            continue;
        if (auto* k = qobject_cast<QAbstractSpinBox*>(x)) {
            if (!k->isReadOnly())
                alanlar << x;
        } else if (auto* e = qobject_cast<QLineEdit*>(x)) {
            if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                alanlar << x;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(x)) {
            if (!t->isReadOnly())
                alanlar << x;
        }
    }
    return alanlar;
}

// Counts the shortcut events its objects receive and keeps them from their
// commands: the walk sees a key reach its command without running it.
class KisayolSayaci : public QObject {
public:
    int sayi = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        ++sayi;
        return true;
    }
};

// Watches a key pressed for real from a field of `pencere` when no command of
// the window holds it: a command's shortcut that takes it (held back, as
// above), a window it opens (closed again), and whether the press reached the
// window itself unused (no field, filter or handler of the way took it).
class TusIzleyici : public QObject {
public:
    TusIzleyici(QWidget* pencere, Qt::Key tus) : m_pencere(pencere), m_tus(tus) { qApp->installEventFilter(this); }
    ~TusIzleyici() override { qApp->removeEventFilter(this); }
    int kisayol = 0;
    int acilan = 0;
    bool bostaKaldi = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            ++kisayol;
            return true;
        }
        if (e->type() == QEvent::Show && o->isWidgetType() && o != m_pencere) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && (bizim(w) || qobject_cast<QMenu*>(w) || qobject_cast<QDialog*>(w))) {
                ++acilan;
                if (w->isModal() || qobject_cast<QMenu*>(w))
                    kapat(QPointer<QWidget>(w), QThread::currentThread()->loopLevel());
            }
            return false;
        }
        // At the window itself its own handler has the last word. The
        // presses of the key's modifiers before it are not the key's.
        if (e->type() == QEvent::KeyPress && o == m_pencere && static_cast<QKeyEvent*>(e)->key() == m_tus) {
            auto* k = static_cast<QKeyEvent*>(e);
            QKeyEvent kopya(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
            kopya.accept();
            static_cast<QObject*>(m_pencere)->event(&kopya);
            bostaKaldi = !kopya.isAccepted();
            return true;
        }
        return false;
    }

private:
    void kapat(QPointer<QWidget> w, int seviye)
    {
        QMetaObject::invokeMethod(
            this,
            [this, w, seviye] {
                if (!w || !w->isVisible())
                    return;
                if (QThread::currentThread()->loopLevel() <= seviye) {
                    kapat(w, seviye);
                    return;
                }
                if (auto* d = qobject_cast<QDialog*>(w.data()))
                    d->reject();
                else
                    w->close();
            },
            Qt::QueuedConnection);
    }
    QWidget* m_pencere;
    Qt::Key m_tus;
};

// A key a plain line edit takes itself (copy, undo, select all): the field
// is set up so that its own handling of the key shows; true once that ran.
struct AlanHali {
    QPointer<QLineEdit> alan;
    QString metin;
    QString isaret;
    enum { Yok, Kopya, Geri, Yinele, Tumu, Yapistir } tur = Yok;

    AlanHali(QLineEdit* e, const QKeySequence& tus) : alan(e), metin(e->text())
    {
        const QKeyCombination k = tus[0];
        QKeyEvent ev(QEvent::KeyPress, k.key(), k.keyboardModifiers());
        const QSignalBlocker sus(e);
        if (ev.matches(QKeySequence::Copy) || ev.matches(QKeySequence::Cut)) {
            if (e->text().isEmpty())
                yaz(e);
            e->selectAll();
            isaret = QStringLiteral("\u2063kapı");
            QGuiApplication::clipboard()->setText(isaret);
            if (e->hasSelectedText() && e->echoMode() == QLineEdit::Normal)
                tur = Kopya;
        } else if (ev.matches(QKeySequence::Undo)) {
            if (yaz(e))
                tur = Geri;
        } else if (ev.matches(QKeySequence::Redo)) {
            if (yaz(e)) {
                e->undo();
                if (e->text() == metin && e->isRedoAvailable())
                    tur = Yinele;
            }
        } else if (ev.matches(QKeySequence::SelectAll)) {
            if (e->text().isEmpty())
                yaz(e);
            e->deselect();
            if (!e->text().isEmpty())
                tur = Tumu;
        } else if (ev.matches(QKeySequence::Paste) && !e->validator() && e->inputMask().isEmpty()) {
            tur = Yapistir;
            isaret = QStringLiteral("\u2063");
            QGuiApplication::clipboard()->setText(isaret);
        }
    }
    // Types a change at the end of the field as a user would, with a letter,
    // a digit or by taking the last character off, whichever the field takes,
    // else types a digit over the whole text.
    static bool yaz(QLineEdit* e)
    {
        const QString once = e->text();
        for (const QString& c : {QStringLiteral("x"), QStringLiteral("1")}) {
            e->end(false);
            e->insert(c);
            if (e->text() != once)
                return true;
        }
        e->end(false);
        e->backspace();
        if (e->text() != once)
            return true;
        // A spin box's or a date edit's editor takes a whole new number.
        e->selectAll();
        e->insert(once == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1"));
        return e->text() != once;
    }
    // Whether the field's own handling of the key can be seen.
    bool olcer() const { return tur != Yok; }
    // The field's own handling ran (false where it cannot be seen).
    bool kendisiAldi() const
    {
        if (!alan)
            return false;
        switch (tur) {
        case Kopya:
            return QGuiApplication::clipboard()->text() != isaret;
        case Geri:
            return alan->text() == metin;
        case Yinele:
            return alan->text() != metin;
        case Tumu:
            return alan->hasSelectedText();
        case Yapistir:
            return alan->text().contains(isaret);
        case Yok:
            break;
        }
        return false;
    }
    void geriKoy()
    {
        if (!alan)
            return;
        const QSignalBlocker sus(alan);
        alan->setText(metin);
    }
};

// Whether a plain field of the kind of `alan` (a line edit, a spin box, a
// date edit) keeps the key to itself (it goes no further up).
bool duzAlanAlir(const QKeySequence& tus, const QWidget* alan)
{
    QWidget kap;
    QWidget* e = nullptr;
    if (qobject_cast<const QDateTimeEdit*>(alan))
        e = new QDateEdit(QDate(2020, 5, 15), &kap);
    else if (qobject_cast<const QDoubleSpinBox*>(alan))
        e = new QDoubleSpinBox(&kap);
    else if (qobject_cast<const QAbstractSpinBox*>(alan))
        e = new QSpinBox(&kap);
    else if (qobject_cast<const QLineEdit*>(alan) || qobject_cast<const QPlainTextEdit*>(alan))
        e = new QLineEdit(QStringLiteral("ab"), &kap);
    else
        return false; // no field (the window, a grid): what it keeps for itself never reaches the window
    struct Sayac : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* ev) override
        {
            n += ev->type() == QEvent::KeyPress;
            return false;
        }
    } sayac;
    kap.installEventFilter(&sayac);
    const QKeyCombination k = tus[0];
    QKeyEvent ev(QEvent::KeyPress, k.key(), k.keyboardModifiers());
    QApplication::sendEvent(e, &ev);
    return sayac.n == 0;
}

class Yuruyus : public QObject {
public:
    explicit Yuruyus(Cevaplar& cevaplar) : m_cevaplar(cevaplar) { qApp->installEventFilter(this); }
    ~Yuruyus() override { qApp->removeEventFilter(this); }

    // Classes seen on screen (any widget of ours), with the door that first showed each.
    std::map<QString, QString> gorulen;
    // Classes of ours seen as windows.
    QSet<QString> pencereler;
    // How many times a window of ours was shown.
    int gosterim = 0;
    // Windows that do not fit the screen, or whose commands lie out of sight.
    QStringList sigmayanlar;
    // List grids whose header does not sort, and that give no reason for
    // keeping their order.
    QStringList siralamayanlar;
    // Windows that stayed open after the walk closed them.
    QStringList kapanmayanlar;
    // Windows that give one key to two commands (two captions' Alt key among
    // them), each state of a window as the walk met it.
    QStringList cakisanlar;
    // Captions that underline a letter leading nowhere, and how many underlined captions were looked at.
    QStringList sahipsizHarfler;
    QSet<QString> harfliEtiketler; // window class and caption
    // Windows where a record is typed that let a typed change go on Esc
    // without a question, and the classes whose Esc was tried.
    QStringList sormayanlar;
    // The windows on the list of those not asking yet that asked, and that did not ask.
    QSet<QString> listedeSoranlar, listedeSormayanlar;
    std::map<QString, QString> escDenenen;  // class -> the field typed into and what Esc said
    // Text fields of a record that take more than their column holds, and how
    // many record text fields were looked at, in how many window classes.
    QStringList sigmayanAlanlar;
    // The fields and grid cells of a record whose length is not looked at,
    // each with its reason.
    QStringList uzunlukAtlananlar;
    // The fields and grid cells of figures bound to no column, by window
    // class: not looked at, the column their save writes not known.
    std::map<QString, QSet<QString>> rakamAtlananlar;
    int bakilanAlan = 0, bakilanHucre = 0;
    QSet<QString> alanliPencereler;
    Db db; // the company's, whose columns the fields are held to
    Db merkez; // the distributor's server's, for a brand dealer
    // Pick windows (a dialog in its pick mode with rows to pick) where
    // Enter in a child (the grid, a filter box) did not close them accepted,
    // the pick windows met and the children tried.
    QStringList secmeyenler;
    QStringList listedeSecenler; // on the list of those not picking yet, and picked
    QSet<QString> seciciler;
    int secimDenemesi = 0;
    // Search and filter boxes of pick windows whose first Enter searched,
    // the second, in the box still, picking ("window class (door): box").
    QSet<QString> ikinciEnterdeSecenler;
    // Keys the captions, tooltips and hints of a window name that do not
    // reach their command from a field where the user types; the keys named
    // with a command of the window, and the key presses tried.
    QStringList yenenTuslar;
    QSet<QString> adlananTuslar; // window class and key
    // Keys named on screen whose command was off each time its window was
    // met ("class/key" -> where, the key and the command's caption), and
    // those pressed once a later meeting found their command on.
    std::map<QString, QString> kapaliTuslar;
    QStringList acikDenenenler;
    // Keys named on screen that a field keeps for its own work, as a plain
    // field of its kind does, where that work does not show: not judged
    // there ("class/key" -> the fields).
    std::map<QString, QStringList> yargilanmayanTuslar;
    QSet<QString> atlananTuslar; // other keys not pressed, each with its reason
    int tusDenemesi = 0;
    int kapiSayisi = 0;
    int derinlikSiniri = 8;
    // Off while a route drives its windows itself: the windows it opens are
    // only noted, not walked.
    bool modallariYuru = true;

    // Walks the window, then each window its doors open.
    void gez(QWidget* pencere, const QString& yol, int derinlik);

    // Runs `is`; a window with its own event loop that `is` opens is walked
    // at `derinlik` and closed from inside its loop.
    void modalIzle(const QString& yol, int derinlik, const std::function<void()>& is);

    // Closes a window the walk opened, whatever it answers.
    void kapat(QWidget* w, const QString& yol);

    // A window where a record is typed, met for the first time in a state
    // that lets the clerk type: a change typed into one of its fields, then
    // Esc must ask the window's question (or say its refusal).
    void escSorar(QWidget* w, const QString& yol);

    // A window where a record is typed, met for the first time: each of its
    // text fields takes no more than its column holds.
    void alanlarSigar(QWidget* w, const QString& yol);

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (bizim(o)) {
            const QString ad = KisaSinifAdi(TamSinifAdi(o));
            if (gorulen.emplace(ad, m_yol).second && std::getenv("TORNALY_KAPI_IZI"))
                std::cerr << "  + " << ad.toStdString() << std::endl;
            if (w->isWindow()) {
                ++gosterim;
                pencereler.insert(ad);
            }
            if (QWidget* tutucu = w->isWindow() ? raporTutucusu(w) : nullptr) {
                const QString tutucuAdi = KisaSinifAdi(TamSinifAdi(tutucu));
                gorulen.emplace(tutucuAdi, m_yol);
                pencereler.insert(tutucuAdi);
            }
        }
        // A modal window or a pop-up may run its own loop: it is handled
        // once that loop delivers the event posted here.
        if (modallariYuru && w->isWindow() && (w->isModal() || qobject_cast<QMenu*>(w)) && !m_yigin.contains(w)
            && !m_bekleyen.contains(w)) {
            m_bekleyen.insert(w);
            bekle(QPointer<QWidget>(w), QThread::currentThread()->loopLevel(), m_yol, m_derinlik);
        }
        return false;
    }

private:
    void olcu(QWidget* pencere, const QString& yol);
    // In a pick window, Enter in its next untried child picks.
    void secimDene(QWidget* pencere, const QString& yol);
    // The keys the window's captions and hints name reach their command from
    // every field where the user types.
    void adlananTuslariDene(QWidget* pencere, const QString& yol);
    // A key named on screen that no command of the window holds, pressed for
    // real from every typing field: it must do something.
    void baglanmamisTusuDene(QWidget* pencere, const QString& yol, const QKeySequence& tus,
                             const QList<QWidget*>& alanlar);
    // The window's keys as it stands: no key given to two commands.
    void tuslar(QWidget* pencere, const QString& yol);
    // `acan`: the report-menu node that opened the window, if one did.
    QList<Kapi> kapilar(QWidget* pencere, const QString& acan);
    void bekle(QPointer<QWidget> w, int seviye, const QString& yol, int derinlik);
    void modalGeldi(QPointer<QWidget> w, int seviye, const QString& yol, int derinlik);

    Cevaplar& m_cevaplar;
    QString m_yol;
    int m_derinlik = 1;
    QList<QPointer<QWidget>> m_yigin;  // the windows being walked
    QSet<QWidget*> m_bekleyen;         // modal windows waiting for their loop
    QSet<QString> m_olculen;           // classes whose size was checked
    QSet<QString> m_cakisan;           // the key clashes found, by class
    QSet<QString> m_denenen;           // doors walked
    int m_dugumDerinligi = 0;          // the depth of the window a tree's node is opening
    std::map<QString, int> m_kesik;    // doors whose window lay at the depth limit, with the depth they were met at
    QString m_secilecek;               // the item to choose in the menu the door opens
    std::pair<int, QStringList> m_menu; // the items of a menu a door ran, at its depth
    std::map<QString, QSet<QString>> m_secimCocuklari; // pick window class -> its children tried
    std::map<QString, QSet<QString>> m_secimTumu;      // pick window class -> its children met
    QString m_secimAcilan;             // a pick window the last door opened, with children left to try
    QSet<QString> m_tusBakilan;        // classes whose named keys were tried
    std::map<QString, QSet<QString>> m_bakilanAlanlar; // class -> its text fields and grid columns looked at
    QSet<QString> m_aramaBakilan;      // classes whose searches were typed into
public:
    // The boxes of the windows whose searches were looked at ("class.box"),
    // each with why it was not typed into (empty: typed into).
    std::map<QString, QString> aramaKutulari;
    // The search boxes whose typing ran a statement, looked at for the Turkish
    // fold; the others search the rows the window holds.
    std::set<QString> yargilananKutular;
};

void Yuruyus::bekle(QPointer<QWidget> w, int seviye, const QString& yol, int derinlik)
{
    QMetaObject::invokeMethod(
        this, [this, w, seviye, yol, derinlik] { modalGeldi(w, seviye, yol, derinlik); }, Qt::QueuedConnection);
}

void Yuruyus::modalGeldi(QPointer<QWidget> w, int seviye, const QString& yol, int derinlik)
{
    if (!w || !w->isVisible()) {
        m_bekleyen.remove(w.data());
        return;
    }
    // Delivered before the window's own loop started (someone processed
    // events while it was being shown): closing it now would leave that loop
    // running for ever, so it waits for the next delivery.
    if (QThread::currentThread()->loopLevel() <= seviye) {
        bekle(w, seviye, yol, derinlik);
        return;
    }
    m_bekleyen.remove(w.data());
    // The progress window goes by itself when its work ends: the walk's
    // "İptal" would race with the work, so long work is cancelled at its
    // first step instead (the walk's fixture), and work without steps ends.
    if (auto* ilerleme = qobject_cast<TIlerlemePenceresi*>(w.data())) {
        olcu(ilerleme, yol);
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(w.data())) {
        // The item the walk came to choose; else the items are noted for the
        // door that opened the menu, and the menu closed unchosen.
        QStringList maddeler;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled())
                continue;
            if (!m_secilecek.isEmpty() && metni(a->text()) == m_secilecek) {
                m_secilecek.clear();
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            maddeler << metni(a->text());
        }
        if (m_secilecek.isEmpty() && m_menu.second.isEmpty())
            m_menu = {derinlik, maddeler};
        menu->close();
        return;
    }
    const QString eskiYol = m_yol;
    // A pick window: after its doors, Enter in one of its children must pick
    // (a child each time the window opens; the door is gone through again
    // while children are left).
    const QString sinif = KisaSinifAdi(TamSinifAdi(w));
    if (seciciPencere(w))
        for (QWidget* c : secimCocuklari(w))
            m_secimTumu[sinif].insert(cocukAdi(c, w));
    if (bizim(w))
        gez(w, yol, derinlik);
    if (w && w->isVisible() && seciciPencere(w))
        secimDene(w, yol);
    if (m_secimTumu.count(sinif) && !(m_secimTumu[sinif] - m_secimCocuklari[sinif]).isEmpty())
        m_secimAcilan = sinif;
    kapat(w, yol);
    m_yol = eskiYol;
}

void Yuruyus::kapat(QWidget* w, const QString& yol)
{
    if (!w || !w->isVisible())
        return;
    QPointer<QWidget> p(w);
    const QString ad = KisaSinifAdi(TamSinifAdi(w));
    struct Kapanis {
        bool& bayrak;
        bool eski;
        ~Kapanis() { bayrak = eski; }
    } kapanis{m_cevaplar.kapanista, std::exchange(m_cevaplar.kapanista, true)};
    if (bizim(w)) {
        alanlarSigar(w, yol);
        escSorar(w, yol);
    }
    if (!p || !p->isVisible())
        return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->reject();
        if (p && p->isVisible())
            d->QDialog::done(QDialog::Rejected);
    } else {
        w->close();
    }
    if (p && p->isVisible()) {
        if (bizim(p))
            kapanmayanlar << ad + QStringLiteral(" (") + yol + QLatin1Char(')');
        p->hide();
    }
}

// ---- Typed work on the way out ---------------------------------------------

// A command that saves the record typed in its window ("Kaydet", "Sakla",
// "Sakla - F2", "Sakla ve Yazdır"). A window with such a command in sight holds
// a record being typed and asks before typed work is lost. A window without one
// (a search box, a criteria or options dialog, a picker, a filter) holds
// nothing to lose and closes on Esc as it is.
bool saklar(const QString& ad)
{
    static const QRegularExpression r(QStringLiteral(R"(^(Kaydet|Sakla)\b)"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
    return r.match(ad).hasMatch();
}

// Windows with a save command that rightly let typed text go on Esc, each
// with its reason.
const std::map<QString, const char*> kSormadanKapananlar = {
    {QStringLiteral("TFormBarKod"),
     "the label run writes its typed rows on every way out while \"Otomatik Sakla\" is ticked, and asks "
     "\"Girişleri Saklamak İstiyor musunuz?\" when it is not; the warehouse only picks the rows listed"},
    {QStringLiteral("TFormMikDevret"),
     "the quick count writes its typed rows on every way out while \"Otomatik Sakla\" is ticked, and asks "
     "\"Girişleri Saklamak İstiyor musunuz?\" when it is not; the warehouse only picks the rows listed"},
};

// Windows that still let a typed change go on Esc: faults not mended yet, each
// to be routed through DegisiklikSorusu. The list only shrinks: a window on it
// that asks fails the test.
const std::map<QString, const char*> kHenuzSormayanlar = {
};

// A search box ("Aranan …", EdAra) finds records; it holds none.
bool aramaKutusu(const QWidget* alan)
{
    static const QRegularExpression ad(QStringLiteral("^(Ed|Edit)?Ara(n|$)"));
    if (ad.match(alan->objectName()).hasMatch())
        return true;
    for (const QLabel* l : alan->window()->findChildren<QLabel*>())
        if (l->buddy() == alan && metni(l->text()).startsWith(QStringLiteral("Aran")))
            return true;
    return false;
}

bool kaydetKomutuVar(QWidget* pencere)
{
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (b->window() == pencere && b->isVisible() && !hucrede(b, pencere) && saklar(metni(b->text())))
            return true;
    return false;
}

// The field's value as the window shows it.
QString alanDegeri(QWidget* alan)
{
    if (auto* e = qobject_cast<QLineEdit*>(alan))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(alan))
        return s->text();
    if (auto* c = qobject_cast<QComboBox*>(alan))
        return c->currentText();
    if (auto* b = qobject_cast<QCheckBox*>(alan))
        return b->isChecked() ? QStringLiteral("işaretli") : QStringLiteral("boş");
    if (auto* t = qobject_cast<QPlainTextEdit*>(alan))
        return t->toPlainText();
    return {};
}

// The field takes a typed change: enabled, in sight, not read-only, not a
// part of another field, not in a grid's cells, and a field of the record (not
// one the window marks as only picking what it shows).
// Fields that choose what a command of their window does, not what the record
// holds, each with its reason: a change to one is no change to the record.
const std::map<QString, const char*> kKayitDisiAlanlar = {
    {QStringLiteral("TRaporTasarim.CmbOgeTuru"), "the kind of element \"Ekle\" adds to the design"},
    {QStringLiteral("TRaporTasarim.CBIzgara"), "the design's elements snap to the grid while they are moved"},
    {QStringLiteral("TRaporTasarim.SEIzgara"), "the step of that grid"},
    {QStringLiteral("TRaporTasarim.SEYakinlik"), "how large the page is shown"},
    {QStringLiteral("TRaporTasarim.CBCanli"), "the live preview beside the design, shown or not"},
};

bool yazilir(QWidget* alan, QWidget* pencere)
{
    // A field the card keeps out of its record (which design is open) holds
    // nothing to lose.
    if (alan->window() != pencere || !alan->isVisible() || !alan->isEnabled() || hucrede(alan, pencere)
        || aramaKutusu(alan) || KayittanBagimsizMi(alan)
        || kKayitDisiAlanlar.count(KisaSinifAdi(TamSinifAdi(pencere)) + QLatin1Char('.') + alan->objectName()))
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(alan))
        return !e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(alan->parentWidget())
            && !qobject_cast<QComboBox*>(alan->parentWidget());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(alan))
        return !s->isReadOnly();
    if (auto* c = qobject_cast<QComboBox*>(alan))
        return c->count() > 1;
    if (auto* t = qobject_cast<QPlainTextEdit*>(alan))
        return !t->isReadOnly();
    return qobject_cast<QCheckBox*>(alan) != nullptr;
}

// Types a change into the field as a clerk does: a character at the end of
// a text, a step of a number or date, the next entry of a drop-down, a tick.
// True when the field shows another value.
bool degisiklikYaz(QWidget* alan)
{
    const QString once = alanDegeri(alan);
    alan->setFocus(Qt::TabFocusReason);
    if (qobject_cast<QLineEdit*>(alan) || qobject_cast<QPlainTextEdit*>(alan)) {
        QTest::keyClick(alan, Qt::Key_End);
        for (const char c : {'7', 'K'}) {
            QTest::keyClick(alan, c);
            if (alanDegeri(alan) != once)
                break;
        }
    } else if (qobject_cast<QAbstractSpinBox*>(alan) || qobject_cast<QComboBox*>(alan)) {
        QTest::keyClick(alan, Qt::Key_Down);
        if (alanDegeri(alan) == once)
            QTest::keyClick(alan, Qt::Key_Up);
    } else {
        QTest::keyClick(alan, Qt::Key_Space);
    }
    return alanDegeri(alan) != once;
}

// A cell of a grid typed and left with Enter; true when the cell took it.
bool hucreyeYaz(QTableWidget* t)
{
    if (t->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c) {
            QTableWidgetItem* i = t->item(r, c);
            if (t->isColumnHidden(c) || !i || !(i->flags() & Qt::ItemIsEditable) || !(i->flags() & Qt::ItemIsEnabled))
                continue;
            const QString once = i->text();
            t->setFocus(Qt::TabFocusReason);
            t->scrollToItem(i);
            t->setCurrentItem(i);
            t->editItem(i);
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    editor = e;
            if (!editor)
                return false;
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClick(editor, '7');
            QTest::keyClick(editor, Qt::Key_Return);
            QPointer<QTableWidget> pt(t);
            return pt && t->item(r, c) && t->item(r, c)->text() != once;
        }
    return false;
}

void Yuruyus::escSorar(QWidget* w, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(w));
    if (escDenenen.count(ad) || kSormadanKapananlar.count(ad) || qobject_cast<QMenu*>(w) || !kaydetKomutuVar(w))
        return;
    QPointer<QWidget> p(w);
    // The first field in the window's tab order that takes a change, else a
    // cell of its grids.
    QString alanAdi;
    for (QWidget* a = w->nextInFocusChain(); a && a != w && alanAdi.isEmpty(); a = a->nextInFocusChain()) {
        if (!yazilir(a, w))
            continue;
        QPointer<QWidget> pa(a);
        m_cevaplar.sonSorular.clear();
        if (GuardOr(false, [&] { return degisiklikYaz(a); }) && pa && p && p->isVisible())
            alanAdi = a->objectName().isEmpty() ? QString::fromLatin1(a->metaObject()->className()) : a->objectName();
        if (!p || !p->isVisible())
            return;
        if (!pa)
            break;
    }
    if (alanAdi.isEmpty())
        for (QTableWidget* t : w->findChildren<QTableWidget*>()) {
            if (t->window() != w || !t->isVisible() || !t->isEnabled())
                continue;
            if (GuardOr(false, [&] { return hucreyeYaz(t); }) && p && p->isVisible()) {
                alanAdi = t->objectName() + QStringLiteral(" hücresi");
                break;
            }
            if (!p || !p->isVisible())
                return;
        }
    if (alanAdi.isEmpty())
        return;
    // A suggestion list the typing opened goes first, as the clerk's first Esc does.
    if (QWidget* acilir = QApplication::activePopupWidget())
        QTest::keyClick(acilir, Qt::Key_Escape);
    m_cevaplar.sonSorular.clear();
    QWidget* hedef = w->focusWidget() ? w->focusWidget() : w;
    Guard([&] { QTest::keyClick(hedef, Qt::Key_Escape); });
    QCoreApplication::processEvents();
    const QStringList sorular = std::exchange(m_cevaplar.sonSorular, {});
    const bool acik = p && p->isVisible();
    escDenenen[ad] = alanAdi + QStringLiteral(": ") + (sorular.isEmpty() ? QStringLiteral("-") : sorular.join(QStringLiteral(" | ")));
    if (std::getenv("TORNALY_KAPI_IZI"))
        std::cerr << "  esc " << ad.toStdString() << " " << escDenenen[ad].toStdString() << std::endl;
    if (kHenuzSormayanlar.count(ad)) {
        (sorular.isEmpty() ? listedeSormayanlar : listedeSoranlar).insert(ad);
        return;
    }
    if (sorular.isEmpty())
        sormayanlar << QStringLiteral("%1 (%2): %3 yazıldı, Esc %4").arg(ad, yol, alanAdi,
                                                                       acik ? QStringLiteral("bir şey demedi")
                                                                            : QStringLiteral("sormadan kapattı"));
}

// A field where text is typed: not one that reads a number, an amount or a
// date (SayiOkur; a number's validator), whose text never goes into a text
// column. A field with a validator or an input mask of its own is one where
// text is typed too: what the validator or the mask admits must fit its
// column. A number's validator on a field bound to a text column is held to
// that column as well.
bool metinAlani(const QWidget* alan)
{
    if (auto* e = qobject_cast<const QLineEdit*>(alan)) {
        // A field of digits bound to a text column (a code typed as digits)
        // is a text one.
        if (qobject_cast<const TDBCurrencyEdit*>(e) || SayiOkurMu(e))
            return !BagliKolon(e).isEmpty();
        if (qobject_cast<const QIntValidator*>(e->validator()) || qobject_cast<const QDoubleValidator*>(e->validator()))
            return !BagliKolon(e).isEmpty();
        return true;
    }
    return qobject_cast<const QPlainTextEdit*>(alan) != nullptr;
}

// How many characters the field takes, its validator and its mask as well:
// each of a few characters put on into a copy of the field until it takes
// no more. A field that takes all it is given takes what its length allows.
int alabildigi(const QLineEdit* e)
{
    if (!e->validator() && e->inputMask().isEmpty())
        return e->maxLength();
    const int deneme = std::min(e->maxLength(), 300);
    int en = 0;
    for (const char c : {'9', 'A', 'a', 'Z'}) {
        QLineEdit kopya;
        kopya.setMaxLength(e->maxLength());
        if (!e->inputMask().isEmpty())
            kopya.setInputMask(e->inputMask());
        kopya.setValidator(e->validator());
        // As typing puts each character in: what the validator refuses is taken back.
        for (int n = 0; n < deneme; ++n) {
            const qsizetype once = kopya.text().size();
            kopya.insert(QString(QLatin1Char(c)));
            if (kopya.text().size() == once)
                break;
        }
        if (kopya.text().size() >= deneme)
            return e->maxLength();
        en = std::max(en, int(kopya.text().size()));
    }
    return en;
}

// A cell that holds a figure, an amount or a date: a number in the model,
// set right as figures are, or a text of digits. Its text goes to a column
// of its kind, not into a text column.
bool rakamHucresi(const QModelIndex& i)
{
    switch (i.data(Qt::EditRole).typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        break;
    }
    if (i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
        return true;
    static const QRegularExpression rakam(QStringLiteral(R"(^[-+]?[0-9][0-9.,:/ %]*$)"));
    return rakam.match(i.data(Qt::DisplayRole).toString().trimmed()).hasMatch();
}

// The fault in a field bound to `kolon` ("TABLO.KOLON") that takes `sinir`
// characters (0: a text of several lines, cut where its column ends), if any.
// The column is the company's, or the distributor's server's (`merkez`, when
// the dealer works with one).
QString kolonHatasi(const Db& sirket, const Db& merkez, const QString& kolon, int sinir)
{
    const QString tablo = kolon.section(QLatin1Char('.'), 0, 0);
    const QString ad = kolon.section(QLatin1Char('.'), 1);
    const Db* db = &sirket;
    if (!sirket.dialect().columnExists(sirket, tablo, ad)) {
        if (!merkez.isValid() || !merkez.isOpen() || !merkez.dialect().columnExists(merkez, tablo, ad))
            return QStringLiteral("%1 diye bir kolon yok").arg(kolon);
        db = &merkez;
    }
    const int uzunluk = db->columnSize(tablo, ad);
    if (uzunluk > 0 && sinir > uzunluk)
        return QStringLiteral("%1 karakter alır, %2 %3 tutar").arg(sinir).arg(kolon).arg(uzunluk);
    return {};
}

// Fields of a record whose text the length walk does not hold to a column,
// each with its reason.
const std::map<QString, const char*> kUzunlukDisiAlanlar = {
    {QStringLiteral("TRaporTasarim.CmbYaziTipi"),
     "the font of the chosen element, written into the design's text, which holds any length"},
};

// The text fields of a record: those of a window where a record is typed (a
// save command in sight) that take a change (yazilir: not a search box, nor a
// field the window keeps out of its record, KayittanBagimsiz), on every page
// of the window's tabs, and the text cells of its grids the clerk types into.
// Each is fitted to the column the save writes it into by KolonaSigdir, which
// binds the field (or the grid's column) to that column: the field takes no
// more than the column's declared length, or the column declares none (a
// memo, a template), and the column is one its table has. A field bound to no
// column and held to no length of its own lets the clerk type what the save
// then refuses, naming a database column; a field bound to a column takes no
// more than it holds. A cell that shows a word for a code (KodKolonunaBagla)
// is held to its column by the longest of its codes; one whose codes are not
// given is a fault. A field or cell of figures bound to no column is listed
// as not looked at, the column its save writes not known. A window class met
// with no field to type in (a record only shown) is looked at again where it
// is met next.
void Yuruyus::alanlarSigar(QWidget* w, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(w));
    if (alanliPencereler.contains(ad) || qobject_cast<QMenu*>(w) || !kaydetKomutuVar(w))
        return;
    QPointer<QWidget> p(w);
    QSet<QString>& bakilan = m_bakilanAlanlar[ad];
    int yazilabilir = 0;
    const auto ekle = [&](const QString& alanAdi, const QString& hata) {
        if (!hata.isEmpty())
            sigmayanAlanlar << QStringLiteral("%1 (%2): %3 %4").arg(ad, yol, alanAdi, hata);
    };
    const auto alanlar = [&] {
        for (QWidget* a : w->findChildren<QWidget*>()) {
            if (!yazilir(a, w))
                continue;
            if (!metinAlani(a)) {
                // A field of figures bound to no column: whether its save
                // writes it into a text column is not known.
                if (qobject_cast<QLineEdit*>(a))
                    rakamAtlananlar[ad].insert(cocukAdi(a, w));
                continue;
            }
            ++yazilabilir;
            const QString alanAdi = cocukAdi(a, w);
            if (bakilan.contains(alanAdi))
                continue;
            bakilan.insert(alanAdi);
            ++bakilanAlan;
            const QString kolon = BagliKolon(a);
            const auto* e = qobject_cast<const QLineEdit*>(a);
            // A text of several lines bound to its column is cut where the column ends.
            const int sinir = e ? alabildigi(e) : 0;
            if (kolon.isEmpty())
                ekle(alanAdi, !e || sinir >= QLineEdit().maxLength() ? QStringLiteral("sınırsız") : QString());
            else
                ekle(alanAdi, kolonHatasi(db, merkez, kolon, sinir));
        }
        // A drop-down whose line is typed in: what the line takes goes to its
        // column as a typed field's text does.
        for (QComboBox* k : w->findChildren<QComboBox*>()) {
            QLineEdit* e = k->lineEdit();
            if (!e || !k->isEditable() || k->window() != w || !k->isVisible() || !k->isEnabled() || e->isReadOnly()
                || hucrede(k, w) || aramaKutusu(k) || aramaKutusu(e) || KayittanBagimsizMi(k)
                || kKayitDisiAlanlar.count(ad + QLatin1Char('.') + k->objectName()))
                continue;
            ++yazilabilir;
            const QString alanAdi = cocukAdi(k, w);
            if (bakilan.contains(alanAdi))
                continue;
            bakilan.insert(alanAdi);
            if (const auto neden = kUzunlukDisiAlanlar.find(ad + QLatin1Char('.') + k->objectName());
                neden != kUzunlukDisiAlanlar.end()) {
                uzunlukAtlananlar << QStringLiteral("%1 (%2): %3: %4").arg(ad, yol, alanAdi, QLatin1String(neden->second));
                continue;
            }
            ++bakilanAlan;
            const QString kolon = BagliKolon(e).isEmpty() ? BagliKolon(k) : BagliKolon(e);
            const int sinir = alabildigi(e);
            if (kolon.isEmpty())
                ekle(alanAdi, sinir >= QLineEdit().maxLength() ? QStringLiteral("sınırsız") : QString());
            else
                ekle(alanAdi, kolonHatasi(db, merkez, kolon, sinir));
        }
        // The cells of the first row of each grid the clerk types into: the
        // editor each text cell opens.
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
            if (v->window() != w || !v->isVisible() || !v->isEnabled() || !v->model() || v->model()->rowCount() == 0
                || v->editTriggers() == QAbstractItemView::NoEditTriggers || !qobject_cast<QTableView*>(v)
                || hucrede(v, w))
                continue;
            auto* t = static_cast<QTableView*>(v);
            for (int c = 0; c < t->model()->columnCount() && p && t->isVisible(); ++c) {
                const QModelIndex i = t->model()->index(0, c);
                // A cell of digits bound to a text column (a code typed as
                // digits) is walked as a text one.
                if (t->isColumnHidden(c) || !(i.flags() & Qt::ItemIsEditable) || !(i.flags() & Qt::ItemIsEnabled))
                    continue;
                const QString hucreAdi = cocukAdi(t, w) + QStringLiteral(" sütun ") + QString::number(c);
                if (bakilan.contains(hucreAdi))
                    continue;
                // A cell of figures bound to no column: whether its save
                // writes it into a text column is not known.
                if (rakamHucresi(i) && BagliKolon(t, c).isEmpty()) {
                    rakamAtlananlar[ad].insert(hucreAdi);
                    continue;
                }
                QSet<QWidget*> once;
                for (QWidget* x : t->viewport()->findChildren<QWidget*>())
                    once.insert(x);
                t->scrollTo(i);
                t->setCurrentIndex(i);
                Guard([&] { t->edit(i); });
                QWidget* editor = nullptr;
                for (QWidget* x : t->viewport()->findChildren<QWidget*>())
                    if (!once.contains(x) && x->isVisible() && x->parentWidget() == t->viewport())
                        editor = x;
                if (!editor)
                    continue;
                ++yazilabilir;
                auto* e = qobject_cast<QLineEdit*>(editor);
                if (e && (metinAlani(e) || !BagliKolon(t, c).isEmpty())) {
                    bakilan.insert(hucreAdi);
                    ++bakilanHucre;
                    const QString kolon = BagliKolon(t, c);
                    // A cell that shows a word for its code is held to the
                    // code's column by the form that reads the word: the
                    // longest of the codes it reads the words into fits the
                    // column, the typed word's length not looked at.
                    int sinir = alabildigi(e);
                    if (KodHucresi(t, c)) {
                        const QStringList kodlar = KodHucresiKodlari(t, c);
                        sinir = 0;
                        for (const QString& k : kodlar)
                            sinir = std::max(sinir, int(k.size()));
                        if (kodlar.isEmpty())
                            ekle(hucreAdi, QStringLiteral("bir kelimeyi koda çevirir, kodları bilinmiyor"));
                        uzunlukAtlananlar << QStringLiteral("%1 (%2): %3 %4: shows a word for the code it keeps "
                                                            "(%5), the typed word's length not looked at")
                                                 .arg(ad, yol, hucreAdi, kolon, kodlar.join(QLatin1Char('/')));
                    }
                    if (kolon.isEmpty())
                        ekle(hucreAdi, sinir >= QLineEdit().maxLength() ? QStringLiteral("sınırsız") : QString());
                    else
                        ekle(hucreAdi, kolonHatasi(db, merkez, kolon, sinir));
                }
                QPointer<QWidget> pe(editor);
                Guard([&] { QTest::keyClick(editor, Qt::Key_Escape); });
                if (pe && pe->isVisible())
                    pe->hide();
            }
        }
    };
    // Every page of the window's tabs, and of the tabs on those pages.
    QSet<QTabWidget*> gezilen;
    std::function<void()> sayfalar = [&] {
        alanlar();
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
            if (!p || !p->isVisible())
                return;
            if (t->window() != w || !t->isVisible() || gezilen.contains(t))
                continue;
            gezilen.insert(t);
            QPointer<QTabWidget> pt(t);
            const int once = t->currentIndex();
            for (int i = 0; i < t->count() && pt && p && p->isVisible(); ++i)
                if (i != once && t->isTabEnabled(i) && t->isTabVisible(i)) {
                    Guard([&] { t->setCurrentIndex(i); });
                    if (pt && pt->currentIndex() == i)
                        sayfalar();
                }
            if (pt)
                Guard([&] { pt->setCurrentIndex(once); });
        }
    };
    sayfalar();
    if (yazilabilir > 0)
        alanliPencereler.insert(ad);
}

void Yuruyus::modalIzle(const QString& yol, int derinlik, const std::function<void()>& is)
{
    const QString eskiYol = m_yol;
    const int eskiDerinlik = m_derinlik;
    m_yol = yol;
    m_derinlik = derinlik;
    if (std::getenv("TORNALY_KAPI_IZI"))
        std::cerr << derinlik << " " << yol.toStdString() << std::endl;
    is();
    m_yol = eskiYol;
    m_derinlik = eskiDerinlik;
}

void Yuruyus::olcu(QWidget* pencere, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(pencere));
    if (m_olculen.contains(ad))
        return;
    m_olculen.insert(ad);
    // For a look at each window as it opened: TORNALY_KAPI_RESIM=<folder>.
    if (const QByteArray klasor = qgetenv("TORNALY_KAPI_RESIM"); !klasor.isEmpty())
        pencere->grab().save(QDir(QString::fromLocal8Bit(klasor)).filePath(ad + QStringLiteral(".png")));
    // Every grid of the window sorts by a header click, or says why its rows
    // keep their order (a calendar's days are Qt's own).
    for (const QTableView* t : pencere->findChildren<QTableView*>()) {
        if (t->window() != pencere || t->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        if (!BaslikSiralar(t) && SiralamaYokNedeni(t).isEmpty())
            siralamayanlar << QStringLiteral("%1 (%2): %3 %4 [%5]")
                                  .arg(ad, yol, QString::fromLatin1(t->metaObject()->className()), t->objectName(),
                                       t->model() ? QString::fromLatin1(t->model()->metaObject()->className())
                                                  : QStringLiteral("-"));
    }
    // On a desktop a window manager's title bar stands above the window and a
    // panel takes a strip of the screen: the window itself fits what is left.
    const QRect ekran = (pencere->screen() ? pencere->screen()->availableGeometry() : QRect(QPoint(0, 0), kEkran))
                            .adjusted(0, 0, 0, -(kBaslikCubugu + kPanel));
    const QRect cerceve = pencere->frameGeometry();
    if (cerceve.width() > ekran.width() || cerceve.height() > ekran.height()) {
        sigmayanlar << QStringLiteral("%1 (%2): %3×%4").arg(ad, yol).arg(cerceve.width()).arg(cerceve.height());
        return;
    }
    // The window's commands: every button in sight, but for those in content that scrolls.
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != pencere || kayanIcerikte(b, pencere))
            continue;
        const QRect r(b->mapTo(pencere, QPoint(0, 0)), b->size());
        if (!pencere->rect().contains(r)) {
            sigmayanlar << QStringLiteral("%1 (%2): \"%3\" pencerenin dışında").arg(ad, yol, metni(b->text()));
            break;
        }
    }
}

void Yuruyus::tuslar(QWidget* pencere, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(pencere));
    adlananTuslariDene(pencere, yol);
    for (const QString& c : test::CakisanTuslar(pencere))
        if (!m_cakisan.contains(ad + c)) {
            m_cakisan.insert(ad + c);
            cakisanlar << QStringLiteral("%1 (%2): %3").arg(ad, yol, c);
        }
    QStringList bakilan;
    const QStringList sahipsiz = test::SahipsizHarfler(pencere, &bakilan);
    for (const QString& c : bakilan)
        harfliEtiketler.insert(ad + QLatin1Char('/') + c);
    for (const QString& c : sahipsiz)
        if (!m_cakisan.contains(ad + c)) {
            m_cakisan.insert(ad + c);
            sahipsizHarfler << QStringLiteral("%1 (%2): %3").arg(ad, yol, c);
        }
}

void Yuruyus::secimDene(QWidget* pencere, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(pencere));
    seciciler.insert(ad);
    QSet<QString>& denenen = m_secimCocuklari[ad];
    QWidget* hedef = nullptr;
    QString hedefAdi;
    for (QWidget* c : secimCocuklari(pencere)) {
        const QString n = cocukAdi(c, pencere);
        m_secimTumu[ad].insert(n);
        if (!hedef && !denenen.contains(n)) {
            hedef = c;
            hedefAdi = n;
        }
    }
    if (!hedef)
        return;
    denenen.insert(hedefAdi);
    ++secimDenemesi;
    QPointer<QDialog> d(qobject_cast<QDialog*>(pencere));
    for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>())
        if (v->window() == pencere && v->isVisible())
            ilkSatiriSec(v);
    QApplication::setActiveWindow(pencere);
    hedef->setFocus();
    QPointer<QWidget> alan(hedef);
    Guard([&] { QTest::keyClick(hedef, Qt::Key_Return); });
    // A search or filter box's first Enter applies what it holds; the
    // second (nothing typed since), where the focus went, picks. In the box
    // itself the second Enter only moves the focus to the list, whose Enter
    // (the third) picks: a box whose second Enter picks is a fault.
    if (d && d->isVisible() && alan && alan->isVisible() && qobject_cast<QLineEdit*>(alan.data())) {
        QApplication::setActiveWindow(pencere);
        QPointer<QWidget> odak = QApplication::focusWidget();
        if (!odak || odak->window() != pencere)
            odak = alan;
        const bool kutuda = odak == alan;
        Guard([&] { QTest::keyClick(odak, Qt::Key_Return); });
        if (kutuda && d && !d->isVisible() && d->result() == QDialog::Accepted)
            ikinciEnterdeSecenler.insert(QStringLiteral("%1 (%2): %3").arg(ad, yol, hedefAdi));
        else if (kutuda && d && d->isVisible()) {
            QPointer<QWidget> liste = QApplication::focusWidget();
            if (liste && liste != alan && liste->window() == pencere && qobject_cast<QAbstractItemView*>(liste.data()))
                Guard([&] { QTest::keyClick(liste, Qt::Key_Return); });
        }
    }
    if (d && d->isVisible() && kHenuzSecmeyenler.contains(ad + QLatin1Char('/') + hedefAdi))
        return;
    if (kHenuzSecmeyenler.contains(ad + QLatin1Char('/') + hedefAdi))
        listedeSecenler << ad + QLatin1Char('/') + hedefAdi;
    else if (d && d->isVisible())
        secmeyenler << QStringLiteral("%1 (%2): Enter in %3 did not pick").arg(ad, yol, hedefAdi);
    else if (d && d->result() != QDialog::Accepted)
        secmeyenler << QStringLiteral("%1 (%2): Enter in %3 closed it without a pick").arg(ad, yol, hedefAdi);
}

// The keys README.md's key list gives the editors' shared searches, with no
// caption naming them: "Ctrl+K / Ctrl+A / Ctrl+B | anywhere in the editor,
// the search box too" (the parts issue, the damage file, the package editor
// and the placed order without the barcode key), "Ctrl+Alt+K / Ctrl+Alt+A |
// purchase invoice, quote, package editor, damage file, anywhere (the search
// boxes too)", "Ctrl+K / Ctrl+A | dispositions, anywhere (the labour boxes
// too)". Each is pressed from every typing field of its editor, header fields
// too, as a key named on screen is.
const std::map<QString, QStringList>& elKitabiTuslari()
{
    static const std::map<QString, QStringList> tuslar = [] {
        const QStringList parca{S("Ctrl+K"), S("Ctrl+A")};
        const QStringList barkodlu = parca + QStringList{S("Ctrl+B")};
        const QStringList iscilik{S("Ctrl+Alt+K"), S("Ctrl+Alt+A")};
        return std::map<QString, QStringList>{
            {S("TFormSatisA"), barkodlu},            // sales invoice
            {S("TFormAlisA"), barkodlu + iscilik},   // purchase invoice
            {S("TFormTeklifYaz"), barkodlu + iscilik}, // quote
            {S("TFormIPaketYaz"), parca + iscilik},  // package editor
            {S("TFormExpert"), parca + iscilik},     // damage file
            {S("TFormIsDetay"), parca},              // parts issue
            {S("TFormStkFis"), barkodlu},            // stock slip
            {S("TFormsipver"), parca},               // placed order
            {S("TFormSipAl"), barkodlu},             // received order
            {S("TFormDispoz"), parca},               // dispositions
        };
    }();
    return tuslar;
}

void Yuruyus::adlananTuslariDene(QWidget* pencere, const QString& yol)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(pencere));
    if (!bizim(pencere))
        return;
    // Met again: only the keys whose command was off when it was met before
    // are tried, now that a stored record or a chosen line may have turned
    // it on.
    const bool ilk = !m_tusBakilan.contains(ad);
    const QString onEk = ad + QLatin1Char('/');
    if (!ilk && std::none_of(kapaliTuslar.begin(), kapaliTuslar.end(),
                             [&](const auto& k) { return k.first.startsWith(onEk); }))
        return;
    // The window's menu bar and its menus: their actions are the window's
    // commands, though each menu is a window of its own.
    QList<QAction*> menudekiler;
    const std::function<void(const QList<QAction*>&)> menuyuTopla = [&](const QList<QAction*>& liste) {
        for (QAction* a : liste) {
            if (a->isSeparator() || menudekiler.contains(a))
                continue;
            menudekiler << a;
            if (QMenu* m = a->menu())
                menuyuTopla(m->actions());
        }
    };
    for (QMenuBar* bar : pencere->findChildren<QMenuBar*>())
        if (bar->window() == pencere)
            menuyuTopla(bar->actions());
    // The texts the window shows: captions, tooltips, hints, the title.
    QList<QKeySequence> adlanan = metindekiTuslar(pencere->windowTitle());
    const auto ekle = [&](const QString& metin) {
        for (const QKeySequence& t : metindekiTuslar(metin))
            if (!adlanan.contains(t))
                adlanan << t;
    };
    QList<QWidget*> parcalar = pencere->findChildren<QWidget*>();
    parcalar.prepend(pencere);
    for (QWidget* w : parcalar) {
        if (w->window() != pencere || !w->isVisible())
            continue;
        ekle(w->toolTip());
        ekle(w->statusTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            ekle(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            ekle(l->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            ekle(e->placeholderText());
        for (QAction* a : w->actions())
            if (a->isVisible()) {
                ekle(a->text());
                ekle(a->toolTip());
            }
    }
    for (QAction* a : menudekiler)
        if (a->isVisible()) {
            ekle(a->text());
            ekle(a->toolTip());
        }
    if (const auto el = elKitabiTuslari().find(ad); el != elKitabiTuslari().end())
        for (const QString& t : el->second)
            if (!adlanan.contains(QKeySequence(t)))
                adlanan << QKeySequence(t);
    if (adlanan.isEmpty())
        return;
    // Where no field takes typing (a stored record shown, a list), the keys
    // are pressed from where the keyboard is: the widget holding the focus,
    // else the window itself.
    QList<QWidget*> alanlar = yaziAlanlari(pencere);
    if (alanlar.isEmpty()) {
        QWidget* odak = pencere->focusWidget();
        alanlar << (odak && odak->window() == pencere && odak->isVisible() && odak->isEnabled() ? odak : pencere);
    }
    m_tusBakilan.insert(ad);
    for (const QKeySequence& tus : adlanan) {
        // The window's commands on the key that hold in the whole window;
        // a key of one widget (a grid's Ctrl+Delete) is that widget's.
        // Alt+F4 closes any window: the window manager's, not the window's.
        if (tus == QKeySequence(Qt::ALT | Qt::Key_F4)) {
            atlananTuslar.insert(ad + S(": Alt+F4 (the window manager's, closing any window)"));
            continue;
        }
        const QString anahtar = onEk + tus.toString();
        if (!ilk && !kapaliTuslar.count(anahtar))
            continue;
        QList<QObject*> baglayanlar;
        // A command on the key that is off as the window stands (disabled
        // or out of sight): the key is bound, and rightly does nothing now;
        // it is noted, with the command's caption, and pressed once the
        // window is met with the command on.
        bool kapaliKomutun = false;
        QString kapaliAdi;
        const auto kapali = [&](const QString& baslik, const QObject* o) {
            kapaliKomutun = true;
            if (!kapaliAdi.isEmpty())
                return;
            // A shortcut's command is named by its owner: the owner's
            // caption, else its tooltip, else its name.
            QString baslikAdi = baslik;
            if (baslikAdi.isEmpty())
                if (auto* b = qobject_cast<const QAbstractButton*>(o))
                    baslikAdi = b->text();
            if (baslikAdi.isEmpty())
                if (auto* w = qobject_cast<const QWidget*>(o))
                    baslikAdi = w->toolTip();
            kapaliAdi = baslikAdi.isEmpty() ? o->objectName() : metni(baslikAdi);
        };
        QList<QAction*> eylemler = menudekiler;
        for (QWidget* w : parcalar)
            if (w->window() == pencere)
                for (QAction* a : w->actions())
                    if (!eylemler.contains(a))
                        eylemler << a;
        for (QAction* a : eylemler) {
            if (!a->shortcuts().contains(tus)
                || (a->shortcutContext() != Qt::WindowShortcut && a->shortcutContext() != Qt::ApplicationShortcut)
                || baglayanlar.contains(a))
                continue;
            if (a->isEnabled())
                baglayanlar << a;
            else
                kapali(a->text(), a);
        }
        for (QWidget* w : parcalar) {
            if (w->window() != pencere)
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->shortcut() == tus) {
                if (b->isVisible() && b->isEnabled())
                    baglayanlar << b;
                else
                    kapali(b->text(), b);
            }
        }
        for (QShortcut* s : pencere->findChildren<QShortcut*>()) {
            auto* sahibi = qobject_cast<QWidget*>(s->parent());
            if (!sahibi || sahibi->window() != pencere || !s->keys().contains(tus)
                || (s->context() != Qt::WindowShortcut && s->context() != Qt::ApplicationShortcut))
                continue;
            if (s->isEnabled() && sahibi->isVisible() && sahibi->isEnabled())
                baglayanlar << s;
            else
                kapali(s->whatsThis(), sahibi);
        }
        if (baglayanlar.isEmpty()) {
            if (kapaliKomutun && ilk)
                kapaliTuslar[anahtar] = QStringLiteral("%1 (%2): %3 \"%4\"").arg(ad, yol, tus.toString(), kapaliAdi);
            else if (!kapaliKomutun && ilk)
                baglanmamisTusuDene(pencere, yol, tus, alanlar);
            continue;
        }
        if (kapaliTuslar.erase(anahtar))
            acikDenenenler << QStringLiteral("%1 (%2): %3").arg(ad, yol, tus.toString());
        adlananTuslar.insert(ad + QLatin1Char('/') + tus.toString());
        KisayolSayaci sayac;
        for (QObject* o : baglayanlar)
            o->installEventFilter(&sayac);
        QStringList yiyenler;
        for (QWidget* alan : alanlar) {
            if (!pencere->isVisible() || !alan->isVisible())
                break;
            ++tusDenemesi;
            sayac.sayi = 0;
            QApplication::setActiveWindow(pencere);
            alan->setFocus();
            const QKeyCombination k = tus[0];
            Guard([&] { QTest::keyClick(alan, k.key(), k.keyboardModifiers()); });
            if (sayac.sayi == 0)
                yiyenler << cocukAdi(alan, pencere);
        }
        for (QObject* o : baglayanlar)
            o->removeEventFilter(&sayac);
        if (!yiyenler.isEmpty())
            yenenTuslar << QStringLiteral("%1 (%2): %3 does nothing from %4")
                               .arg(ad, yol, tus.toString(), yiyenler.join(QStringLiteral(", ")));
    }
}

void Yuruyus::baglanmamisTusuDene(QWidget* pencere, const QString& yol, const QKeySequence& tus,
                                   const QList<QWidget*>& alanlar)
{
    const QString ad = KisaSinifAdi(TamSinifAdi(pencere));
    adlananTuslar.insert(ad + QLatin1Char('/') + tus.toString());
    QSet<QWidget*> once;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            once.insert(w);
    QPointer<QWidget> p(pencere);
    QStringList yiyenler;
    const bool eskiModal = modallariYuru;
    modallariYuru = false;
    for (QPointer<QWidget> alan : alanlar) {
        if (!p || !p->isVisible() || !alan || !alan->isVisible())
            break;
        ++tusDenemesi;
        QApplication::setActiveWindow(pencere);
        alan->setFocus();
        // A spin box's or a date edit's own work shows in its editor.
        const bool duzAlaninki = duzAlanAlir(tus, alan);
        auto* kutu = qobject_cast<QAbstractSpinBox*>(alan.data());
        QLineEdit* yazi = kutu ? kutu->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(alan.data());
        std::optional<AlanHali> hal;
        if (yazi && duzAlaninki)
            hal.emplace(yazi, tus);
        // The box's value, put back after the press as the field's text is.
        const QMetaProperty kutuDegeri = kutu ? kutu->metaObject()->userProperty() : QMetaProperty();
        const QVariant degerOnce = kutuDegeri.isValid() ? kutuDegeri.read(kutu) : QVariant();
        m_cevaplar.sonSorular.clear();
        const QKeyCombination k = tus[0];
        TusIzleyici izle(pencere, k.key());
        Guard([&] { QTest::keyClick(alan, k.key(), k.keyboardModifiers()); });
        QCoreApplication::processEvents();
        bool etti = izle.kisayol > 0 || izle.acilan > 0 || !m_cevaplar.sonSorular.isEmpty() || !p || !alan
                    || !p->isVisible();
        if (!etti && !duzAlaninki)
            etti = !izle.bostaKaldi;
        else if (!etti && hal && hal->olcer())
            etti = !hal->kendisiAldi();
        else if (!etti) {
            // A key a plain field of its kind keeps for its own work (a box's
            // step, a cursor's move) whose work does not show: no command key.
            etti = true;
            yargilanmayanTuslar[ad + QLatin1Char('/') + tus.toString()] << cocukAdi(alan, pencere);
        }
        if (!etti && alan)
            yiyenler << cocukAdi(alan, pencere);
        if (hal)
            hal->geriKoy();
        if (kutu && alan && degerOnce.isValid()) {
            const QSignalBlocker sus(kutu);
            kutuDegeri.write(kutu, degerOnce);
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !once.contains(w) && w != pencere && !qobject_cast<QMenu*>(w))
                kapat(w, yol);
    }
    modallariYuru = eskiModal;
    m_cevaplar.sonSorular.clear();
    if (!yiyenler.isEmpty())
        yenenTuslar << QStringLiteral("%1 (%2): %3 (no command of the window holds it) does nothing from %4")
                           .arg(ad, yol, tus.toString(), yiyenler.join(QStringLiteral(", ")));
}

QList<Kapi> Yuruyus::kapilar(QWidget* pencere, const QString& acan)
{
    const QString sinif = KisaSinifAdi(TamSinifAdi(pencere));
    QList<Kapi> once, sonra;
    const auto ekle = [&](const QString& ad, QObject* hedef, std::function<bool()> acik, std::function<void()> git) {
        Kapi k{sinif + QLatin1Char('/') + (hedef && !hedef->objectName().isEmpty() ? hedef->objectName() : ad), ad,
               std::move(acik), std::move(git)};
        // A report's criteria window is shared by many reports: each report
        // is run to its result once.
        if (kabulEder(ad) && !acan.isEmpty())
            k.anahtar += QLatin1Char('@') + acan;
        (kabulEder(ad) ? sonra : once) << k;
    };
    const auto eylemler = [&](QMenu* menu, const QString& onEk) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            QPointer<QAction> p(a);
            ekle(onEk + metni(a->text()), a, [p] { return p && p->isEnabled() && p->isVisible(); },
                 [p] {
                     if (p)
                         p->trigger();
                 });
        }
    };
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
        // Buttons in a scrolling page are doors too (a field's picker beside
        // its field); those in a grid's cells and Qt's own are not.
        if (b->window() != pencere || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)
            || hucrede(b, pencere) || qobject_cast<QTabBar*>(b->parentWidget())
            || b->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        const QString ad = metni(b->text()).isEmpty() ? b->toolTip() : metni(b->text());
        if (kapatir(ad))
            continue;
        QMenu* menu = nullptr;
        if (auto* pb = qobject_cast<QPushButton*>(b))
            menu = pb->menu();
        else if (auto* tb = qobject_cast<QToolButton*>(b))
            menu = tb->menu();
        if (menu) {
            eylemler(menu, ad + QStringLiteral(" > "));
            continue;
        }
        QPointer<QAbstractButton> p(b);
        ekle(ad, b, [p] { return p && p->isVisible() && p->isEnabled(); },
             [p] {
                 if (p)
                     p->click();
             });
    }
    if (auto* mw = qobject_cast<QMainWindow*>(pencere); mw && mw->menuWidget())
        for (QMenu* m : mw->menuWidget()->findChildren<QMenu*>())
            eylemler(m, metni(m->title()) + QStringLiteral(" > "));
    for (QMenuBar* bar : pencere->findChildren<QMenuBar*>())
        for (QMenu* m : bar->findChildren<QMenu*>())
            eylemler(m, metni(m->title()) + QStringLiteral(" > "));
    // The window's own commands with keys (also its pop-up menu).
    for (QAction* a : pencere->actions()) {
        if (a->isSeparator() || a->menu())
            continue;
        QPointer<QAction> p(a);
        ekle(metni(a->text()), a, [p] { return p && p->isEnabled() && p->isVisible(); },
             [p] {
                 if (p)
                     p->trigger();
             });
    }
    // Keys the window answers through its own shortcuts (the F-keys and the
    // like that no button or menu item carries).
    for (QShortcut* s : pencere->findChildren<QShortcut*>()) {
        auto* sahibi = qobject_cast<QWidget*>(s->parent());
        if (!sahibi || sahibi->window() != pencere || s->key().isEmpty())
            continue;
        QPointer<QShortcut> p(s);
        QPointer<QWidget> ps(sahibi);
        const QString tus = s->key().toString(QKeySequence::PortableText);
        Kapi k{sinif + QStringLiteral("/tuş:") + tus, QStringLiteral("tuş ") + tus,
               [p, ps] { return p && ps && p->isEnabled() && ps->isVisible(); },
               [p] {
                   if (p)
                       emit p->activated();
               }};
        once << k;
    }
    // Pop-up menus of grids and fields, asked for as a right click asks.
    for (QWidget* w : pencere->findChildren<QWidget*>()) {
        if (w->window() != pencere || !w->isVisible())
            continue;
        if (w->contextMenuPolicy() == Qt::ActionsContextMenu) {
            // The menu shows the widget's own actions: each is a door.
            for (QAction* a : w->actions()) {
                if (a->isSeparator() || a->menu())
                    continue;
                QPointer<QAction> pa(a);
                QPointer<QWidget> pw(w);
                ekle(QStringLiteral("sağ tık ") + metni(a->text()), a,
                     [pa, pw] { return pa && pw && pw->isVisible() && pa->isEnabled() && pa->isVisible(); },
                     [pa, pw] {
                         if (auto* v = qobject_cast<QAbstractItemView*>(pw.data()))
                             ilkSatiriSec(v);
                         if (pa)
                             pa->trigger();
                     });
            }
            continue;
        }
        if (w->contextMenuPolicy() != Qt::CustomContextMenu)
            continue;
        QPointer<QWidget> pw(w);
        Kapi k{sinif + QStringLiteral("/sağ tık:") + w->objectName(), QStringLiteral("sağ tık ") + w->objectName(),
               [pw] { return pw && pw->isVisible() && pw->isEnabled(); },
               [pw] {
                   QPoint nokta(4, 4);
                   if (auto* v = qobject_cast<QAbstractItemView*>(pw.data())) {
                       ilkSatiriSec(v);
                       if (v->currentIndex().isValid())
                           nokta = v->visualRect(v->currentIndex()).center();
                       // The view asks for its menu from its viewport.
                       if (v->viewport()->contextMenuPolicy() == Qt::CustomContextMenu) {
                           emit v->viewport()->customContextMenuRequested(nokta);
                           return;
                       }
                   }
                   emit pw->customContextMenuRequested(nokta);
               }};
        once << k;
    }
    // The other pages of tabbed windows: each page shown in turn, its doors
    // read again.
    for (QTabWidget* t : pencere->findChildren<QTabWidget*>()) {
        if (t->window() != pencere || !t->isVisible())
            continue;
        QPointer<QTabWidget> pt(t);
        for (int i = 0; i < t->count(); ++i) {
            const QString ad = metni(t->tabText(i));
            Kapi k{sinif + QStringLiteral("/sekme:") + t->objectName() + QLatin1Char(':') + ad,
                   QStringLiteral("sekme ") + ad,
                   [pt, i] { return pt && pt->isVisible() && pt->isTabEnabled(i) && pt->isTabVisible(i); },
                   [pt, i] {
                       if (pt)
                           pt->setCurrentIndex(i);
                   },
                   true};
            once << k;
        }
    }
    // Grids: a double click on each cell of the first row opens what the
    // row (or that column of it) opens.
    for (QTableView* t : pencere->findChildren<QTableView*>()) {
        if (t->window() != pencere || !t->isVisible() || !t->model())
            continue;
        QPointer<QTableView> pt(t);
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            if (t->isColumnHidden(c))
                continue;
            const QString ek = c == 0 ? QString() : QLatin1Char(':') + QString::number(c);
            Kapi k{sinif + QStringLiteral("/grid:") + t->objectName() + ek,
                   QStringLiteral("çift tık ") + t->objectName() + ek,
                   [pt, c] {
                       return pt && pt->isVisible() && pt->isEnabled() && pt->model()->rowCount() > 0
                           && c < pt->model()->columnCount() && !pt->isColumnHidden(c);
                   },
                   [pt, c] {
                       const QModelIndex i = pt->model()->index(0, c);
                       pt->scrollTo(i);
                       // As the mouse gives it: a press and a release that
                       // choose the cell, then the second press (the double
                       // click) and its release. A view answers a double
                       // click only on the cell its last press chose. The
                       // cell is chosen by the press, not before it: a press
                       // on a chosen cell would start the view's timed edit.
                       pt->selectionModel()->clearSelection();
                       const QPoint nokta = pt->visualRect(i).center();
                       QTest::mouseClick(pt->viewport(), Qt::LeftButton, {}, nokta);
                       if (!pt || !pt->isVisible())
                           return;
                       QTest::mouseDClick(pt->viewport(), Qt::LeftButton, {}, nokta);
                       if (pt && pt->isVisible())
                           QTest::mouseRelease(pt->viewport(), Qt::LeftButton, {}, nokta);
                   }};
            once << k;
        }
    }
    // Trees: each leaf is opened with a double click, as the report menu's nodes are.
    for (QTreeWidget* t : pencere->findChildren<QTreeWidget*>()) {
        if (t->window() != pencere || !t->isVisible())
            continue;
        QPointer<QTreeWidget> pt(t);
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            QTreeWidgetItem* item = *it;
            if (item->childCount() > 0)
                continue;
            const QString ad = item->text(0);
            const auto acilir = [pt, ad]() -> QTreeWidgetItem* {
                if (!pt)
                    return nullptr;
                for (QTreeWidgetItemIterator j(pt); *j; ++j)
                    if ((*j)->childCount() == 0 && (*j)->text(0) == ad && !(*j)->isDisabled())
                        return *j;
                return nullptr;
            };
            Kapi k{sinif + QStringLiteral("/node:") + ad, ad, [acilir] { return acilir() != nullptr; },
                   [pt, acilir] {
                       QTreeWidgetItem* i = acilir();
                       if (!i)
                           return;
                       for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
                           p->setExpanded(true);
                       pt->scrollToItem(i);
                       pt->setCurrentItem(i);
                       // The node as the mouse reaches it: the tree lays out
                       // its expanded nodes later, so the signal is given here.
                       emit pt->itemDoubleClicked(i, 0);
                   },
                   false, true};
            once << k;
        }
    }
    return once + sonra;
}

void Yuruyus::gez(QWidget* pencere, const QString& yol, int derinlik)
{
    QPointer<QWidget> p(pencere);
    // Boxes the walk of a window raises come from its commands, not from its opening.
    struct Acilis {
        bool& bayrak;
        bool eski;
        ~Acilis() { bayrak = eski; }
    } acilis{m_cevaplar.acilista, std::exchange(m_cevaplar.acilista, false)};
    olcu(pencere, yol);
    tuslar(pencere, yol);
    if (derinlik >= derinlikSiniri)
        return;
    m_yigin << p;
    if (p && p->isVisible())
        Guard([&] { aramayiAc(pencere); });
    // A record chosen in each list first, as a user chooses one before
    // "Düzenle", "Seç" or a key that works on it.
    for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>())
        if (v->window() == pencere && v->isVisible())
            Guard([&] { ilkSatiriSec(v); });
    // Goes through one door (or one item of the menu it opens) and walks what it opened.
    const auto gec = [&](const Kapi& k, const QString& kapiYolu, const QString& secilecek) {
        QSet<QWidget*> once;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                once.insert(w);
        const QString eskiYol = m_yol;
        m_yol = kapiYolu;
        m_cevaplar.yol = kapiYolu;
        m_secilecek = secilecek;
        modalIzle(kapiYolu, derinlik + 1, [&] {
            Guard(k.git);
            QCoreApplication::processEvents();
        });
        m_secilecek.clear();
        // A pop-up the door opened: its items are doors of this window.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QList<QPointer<QAction>> eylemler;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->menu() && a->isVisible() && a->isEnabled())
                    eylemler << a;
            menu->close();
            for (const QPointer<QAction>& a : eylemler) {
                const QString anahtar = k.anahtar + QStringLiteral(" > ") + (a ? metni(a->text()) : QString());
                if (!a || m_denenen.contains(anahtar))
                    continue;
                m_denenen.insert(anahtar);
                const QString eylemYolu = kapiYolu + QStringLiteral(" > ") + metni(a->text());
                m_yol = eylemYolu;
                m_cevaplar.yol = eylemYolu;
                modalIzle(eylemYolu, derinlik + 1, [&] {
                    Guard([&] {
                        if (a)
                            a->trigger();
                    });
                    QCoreApplication::processEvents();
                });
            }
        }
        // Windows the door opened beside this one: walked, then closed.
        QList<QPointer<QWidget>> yeniler;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !once.contains(w) && !m_yigin.contains(w) && !qobject_cast<QMenu*>(w))
                yeniler << w;
        for (const QPointer<QWidget>& w : yeniler) {
            if (!w || !w->isVisible())
                continue;
            if (bizim(w))
                modalIzle(kapiYolu, derinlik + 1, [&] { gez(w, kapiYolu, derinlik + 1); });
            modalIzle(kapiYolu, derinlik + 1, [&] { kapat(w, kapiYolu); });
        }
        m_yol = eskiYol;
        m_cevaplar.yol = eskiYol;
    };
    // The window's doors, each walked once; a door that shows another page
    // of the window walks the doors that page shows before the walk goes on.
    std::function<void(bool)> tur = [&](bool sayfada) {
        const QList<Kapi> liste =
            kapilar(pencere, m_dugumDerinligi == derinlik ? yol.section(QStringLiteral(" > "), -1) : QString());
        for (const Kapi& k : liste) {
            if (!p || !p->isVisible())
                break;
            if ((sayfada && k.sekme) || m_denenen.contains(k.anahtar) || !k.acik())
                continue;
            // A door whose window lay at the depth limit is gone through
            // again where its window class is met nearer the main window.
            if (const auto kesik = m_kesik.find(k.anahtar); kesik != m_kesik.end() && kesik->second <= derinlik)
                continue;
            m_denenen.insert(k.anahtar);
            ++kapiSayisi;
            const QString kapiYolu = yol + QStringLiteral(" > ") + k.ad;
            m_menu = {};
            const int gosterimOnce = gosterim;
            const int uyariOnce = m_cevaplar.uyarilar;
            const int dugumDerinligi = std::exchange(m_dugumDerinligi, k.dugum ? derinlik + 1 : 0);
            m_secimAcilan.clear();
            gec(k, kapiYolu, {});
            // A pick window the door opened, with children whose Enter was
            // not tried yet: the door opens it again for each.
            for (int n = 0; n < 16 && !m_secimAcilan.isEmpty() && p && p->isVisible() && k.acik(); ++n) {
                m_secimAcilan.clear();
                gec(k, kapiYolu + QStringLiteral(" (Enter)"), {});
            }
            m_secimAcilan.clear();
            // A command that refused the first record with a warning and
            // opened nothing (a fixed record, one in a state that forbids
            // it): the user picks the last record and tries again.
            if (gosterim == gosterimOnce && m_cevaplar.uyarilar > uyariOnce && p && p->isVisible() && k.acik())
                for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>()) {
                    if (v->window() != pencere || !v->isVisible() || !v->model() || v->model()->rowCount() < 2
                        || v->currentIndex().row() != 0)
                        continue;
                    const int sutun = v->currentIndex().column();
                    QPointer<QAbstractItemView> gorunum(v);
                    v->setCurrentIndex(v->model()->index(v->model()->rowCount() - 1, sutun));
                    gec(k, kapiYolu + QStringLiteral(" (son satır)"), {});
                    if (gorunum && gorunum->model() && gorunum->model()->rowCount() > 0)
                        gorunum->setCurrentIndex(gorunum->model()->index(0, sutun));
                    break;
                }
            m_dugumDerinligi = dugumDerinligi;
            if (derinlik + 1 >= derinlikSiniri && gosterim > gosterimOnce) {
                m_kesik[k.anahtar] = derinlik;
                m_denenen.remove(k.anahtar);
            }
            if ((!p || !p->isVisible()) && std::getenv("TORNALY_KAPI_IZI"))
                std::cerr << "  (closed its window: " << kapiYolu.toStdString() << ")" << std::endl;
            // A menu the door ran in a loop of its own (closed unchosen by
            // the walk): each of its items is chosen in turn, the door opened
            // again for each.
            const auto [menuDerinligi, maddeler] = std::exchange(m_menu, {});
            if (menuDerinligi == derinlik + 1)
                for (const QString& madde : maddeler) {
                    const QString anahtar = k.anahtar + QStringLiteral(" > ") + madde;
                    if (!p || !p->isVisible() || !k.acik())
                        break;
                    if (m_denenen.contains(anahtar))
                        continue;
                    m_denenen.insert(anahtar);
                    gec(k, kapiYolu + QStringLiteral(" > ") + madde, madde);
                }
            if (k.sekme && p && p->isVisible())
                tur(true);
        }
    };
    tur(false);
    // The window's searches, once a class: a text with Turkish letters typed
    // into each search box and Enter pressed, in each name mode too, so that
    // the statements they run are looked at.
    const QString sinif = p ? KisaSinifAdi(TamSinifAdi(p)) : QString();
    if (p && p->isVisible() && !m_aramaBakilan.contains(sinif)) {
        m_aramaBakilan.insert(sinif);
        const auto bildir = [this, sinif, pencere](const QLineEdit* e, const QString& neden) {
            const QString kutu = sinif + QLatin1Char('.') + cocukAdi(const_cast<QLineEdit*>(e), pencere);
            if (neden == kDeyimCalisti)
                yargilananKutular.insert(kutu);
            else if (neden.isEmpty())
                aramaKutulari[kutu].clear();
            else
                aramaKutulari.emplace(kutu, neden);
        };
        for (const auto& [ad, git] : aramalar(pencere, bildir)) {
            if (!p || !p->isVisible())
                break;
            gec(Kapi{sinif + QStringLiteral("/") + ad, ad, [] { return true; }, git}, yol + QStringLiteral(" > ") + ad, {});
        }
    }
    m_yigin.removeAll(p);
}

// ---- Routes to the doors of a particular record or state --------------------

// One step of a route, done on the window on top (the newest window of ours
// still shown, else the main window), as a user does it.
struct RotaAdimi {
    enum Tur {
        Komut,    // the main window's tile, button or menu item with this caption
        Dugme,    // a button by its text or name ("Yeni Kayıt > Peşin Alış": an item of its menu)
        Dugum,    // a leaf of a tree, opened with a double click
        Secim,    // a drop-down's entry, chosen with the keyboard
        Yazi,     // text typed into a field
        Satir,    // a row of a list chosen with a click ("ilk", "son", else the row showing the text)
        Sekme,    // a page of the window, chosen by its tab's caption
        Enter,    // Enter pressed in a field
        Hucre,    // the cell of a list's current row (else its last) under a caption, double-clicked
    };
    Tur tur;
    QString ad;     // the caption, the text or name of the button, the node, the widget's name
    QString deger;  // the entry chosen, the text typed, the row
    QString metin() const { return deger.isEmpty() ? ad : ad + QStringLiteral(" = ") + deger; }
};

RotaAdimi komut(const char* ad) { return {RotaAdimi::Komut, S(ad), {}}; }
RotaAdimi dugme(const char* ad) { return {RotaAdimi::Dugme, S(ad), {}}; }
RotaAdimi dugum(const char* ad) { return {RotaAdimi::Dugum, S(ad), {}}; }
RotaAdimi secim(const char* ad, const char* deger) { return {RotaAdimi::Secim, S(ad), S(deger)}; }
RotaAdimi yazi(const char* ad, const QString& deger) { return {RotaAdimi::Yazi, S(ad), deger}; }
RotaAdimi satir(const char* ad, const char* deger) { return {RotaAdimi::Satir, S(ad), S(deger)}; }
RotaAdimi satir(const char* ad, const QString& deger) { return {RotaAdimi::Satir, S(ad), deger}; }
RotaAdimi sekme(const char* baslik) { return {RotaAdimi::Sekme, S(baslik), {}}; }
RotaAdimi enter(const char* ad) { return {RotaAdimi::Enter, S(ad), {}}; }
RotaAdimi hucre(const char* ad, const char* baslik) { return {RotaAdimi::Hucre, S(ad), S(baslik)}; }

// A user's way from the main window to a window that opens only from a
// particular record or state; the window it ends in is walked as the walk's
// windows are.
struct Rota {
    QString pencere;         // the window class the route ends in
    QString kim;             // the run that takes it ("the dealer", "the brand dealer")
    QList<RotaAdimi> adimlar;
    // The dealer's settings the route needs, set before it and put back after it.
    std::function<void(t_user&)> ayar = {};
    // The questions the route's user answers "Evet", and the workbook he picks when asked for a file.
    QStringList evetler = {};
    std::function<QString()> dosya = {};
    // For a route that changes what other windows show: called before it,
    // keeps what it will change and gives back what puts that back, through
    // the program's own services, once its window has been walked.
    std::function<std::function<void()>(const SessionContext&)> koru = {};
    // Taken after the walk of its run: it leaves settings the walk must not meet.
    bool sonra = false;
};

// A row of the view: the first for "ilk", the last for "son", else the first showing the text in a cell.
QModelIndex rotaSatiri(const QAbstractItemView* v, const QString& deger)
{
    const QAbstractItemModel* m = v->model();
    if (!m || m->rowCount() == 0)
        return {};
    // The first column in sight: a hidden one has no cell to click.
    int sutun = 0;
    if (const auto* t = qobject_cast<const QTableView*>(v))
        while (sutun + 1 < m->columnCount() && t->isColumnHidden(sutun))
            ++sutun;
    if (deger == QStringLiteral("son"))
        return m->index(m->rowCount() - 1, sutun);
    if (deger == QStringLiteral("ilk"))
        return m->index(0, sutun);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().trimmed() == deger)
                return m->index(r, c);
    return {};
}

template <class T>
T* rotaOgesi(QWidget* pencere, const QString& ad)
{
    for (T* w : pencere->findChildren<T*>())
        if (w->window() == pencere && w->isVisible() && w->isEnabled()
            && (w->objectName() == ad || (ad.isEmpty() && qobject_cast<QAbstractItemView*>(w))))
            return w;
    return nullptr;
}

// Drives one route. A step that opens a window with its own loop goes on
// inside that loop; when the route ends, each window closes in turn.
class RotaSurucu : public QObject {
public:
    RotaSurucu(Yuruyus& yuruyus, Cevaplar& cevaplar, TAnaForm& ana, const Rota& rota)
        : m_yuruyus(yuruyus), m_cevaplar(cevaplar), m_ana(ana), m_rota(rota)
    {
    }
    QString hata;  // empty: the route reached its window

    void calis()
    {
        const QString yol = S("rota ") + m_rota.pencere;
        QSet<QWidget*> once;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                once.insert(w);
        qApp->installEventFilter(this);
        m_yuruyus.modallariYuru = false;
        m_cevaplar.yol = yol;
        m_yuruyus.modalIzle(yol, 1, [&] { devam(); });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !once.contains(w) && w != &m_ana)
                m_yuruyus.kapat(w, yol);
        qApp->removeEventFilter(this);
        m_yuruyus.modallariYuru = true;
        if (hata.isEmpty() && !m_gorulen.contains(m_rota.pencere))
            hata = S("the route ended without ") + m_rota.pencere;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Once the route has ended, the walk of its window handles what opens.
        if (m_bitti || e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !bizim(w) || qobject_cast<QMenu*>(w) || qobject_cast<TIlerlemePenceresi*>(w))
            return false;
        m_gorulen.insert(KisaSinifAdi(TamSinifAdi(w)));
        m_pencereler << w;
        if (w->isModal())
            bekle(QPointer<QWidget>(w), QThread::currentThread()->loopLevel());
        return false;
    }

private:
    void bekle(QPointer<QWidget> w, int seviye)
    {
        QMetaObject::invokeMethod(this, [this, w, seviye] { modalGeldi(w, seviye); }, Qt::QueuedConnection);
    }
    void modalGeldi(QPointer<QWidget> w, int seviye)
    {
        if (!w || !w->isVisible())
            return;
        // Not yet in the window's own loop (see Yuruyus::modalGeldi).
        if (QThread::currentThread()->loopLevel() <= seviye) {
            bekle(w, seviye);
            return;
        }
        devam();
        m_yuruyus.kapat(w, S("rota ") + m_rota.pencere);
    }

    QWidget* ustPencere()
    {
        for (auto it = m_pencereler.crbegin(); it != m_pencereler.crend(); ++it)
            if (*it && (*it)->isVisible())
                return *it;
        return &m_ana;
    }

    // Runs the steps left; the last one's window is walked.
    void devam()
    {
        // A step may open a window that closes before the route's window
        // opens (a list a box is chosen in, then the entry): the route ends
        // where its first step returns, not where such a window closes.
        struct Ic {
            int& n;
            explicit Ic(int& d) : n(++d) {}
            ~Ic() { --n; }
        } ic(m_ic);
        while (!m_bitti && m_adim < m_rota.adimlar.size()) {
            const RotaAdimi& a = m_rota.adimlar.at(m_adim++);
            QWidget* ust = ustPencere();
            const QString yer = KisaSinifAdi(TamSinifAdi(ust));
            if (std::getenv("TORNALY_KAPI_IZI"))
                std::cerr << "  rota " << m_rota.pencere.toStdString() << ": " << a.metin().toStdString() << " ("
                          << yer.toStdString() << ")" << std::endl;
            if (!adimAt(a, ust)) {
                hata = S("step \"%1\" found nothing to use in %2").arg(a.metin(), yer);
                m_bitti = true;
                return;
            }
            QCoreApplication::processEvents();
        }
        if (m_bitti)
            return;
        QWidget* hedef = ustPencere();
        if (KisaSinifAdi(TamSinifAdi(hedef)) != m_rota.pencere && m_ic > 1)
            return;
        m_bitti = true;
        if (KisaSinifAdi(TamSinifAdi(hedef)) != m_rota.pencere)
            return;
        const QString yol = S("rota ") + m_rota.pencere;
        m_yuruyus.modallariYuru = true;
        m_yuruyus.modalIzle(yol, 2, [&] { m_yuruyus.gez(hedef, yol, 2); });
        m_yuruyus.modallariYuru = false;
    }

    bool adimAt(const RotaAdimi& a, QWidget* ust)
    {
        switch (a.tur) {
        case RotaAdimi::Komut:
            for (const Command& c : MainCommands()) {
                if (c.caption != a.ad || !m_ana.isCommandVisible(c.id))
                    continue;
                if (QAbstractButton* b = m_ana.commandButton(c.id))
                    Guard([&] { b->click(); });
                else if (QAction* e = m_ana.menuAction(c.id))
                    Guard([&] { e->trigger(); });
                else
                    continue;
                return true;
            }
            return false;
        case RotaAdimi::Dugme: {
            const QString ilk = metni(a.ad.section(S(" > "), 0, 0));
            const QString madde = a.ad.section(S(" > "), 1);
            for (QAbstractButton* b : ust->findChildren<QAbstractButton*>()) {
                if (b->window() != ust || !b->isVisible() || !b->isEnabled()
                    || (metni(b->text()) != ilk && b->objectName() != ilk))
                    continue;
                if (madde.isEmpty()) {
                    Guard([&] { b->click(); });
                    return true;
                }
                // The item of the button's menu, or of the menu its click pops up.
                auto* pb = qobject_cast<QPushButton*>(b);
                auto* tb = qobject_cast<QToolButton*>(b);
                QMenu* m = pb ? pb->menu() : tb ? tb->menu() : nullptr;
                if (!m) {
                    Guard([&] { b->click(); });
                    m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                }
                if (m)
                    for (QAction* e : m->actions())
                        if (e->isVisible() && e->isEnabled() && metni(e->text()) == madde) {
                            m->close();
                            Guard([&] { e->trigger(); });
                            return true;
                        }
            }
            return false;
        }
        case RotaAdimi::Dugum:
            for (QTreeWidget* t : ust->findChildren<QTreeWidget*>())
                for (QTreeWidgetItemIterator it(t); *it; ++it)
                    if ((*it)->childCount() == 0 && (*it)->text(0) == a.ad && !(*it)->isDisabled()) {
                        QTreeWidgetItem* i = *it;
                        for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
                            p->setExpanded(true);
                        t->scrollToItem(i);
                        t->setCurrentItem(i);
                        Guard([&] { emit t->itemDoubleClicked(i, 0); });
                        return true;
                    }
            return false;
        case RotaAdimi::Secim: {
            auto* k = rotaOgesi<QComboBox>(ust, a.ad);
            if (!k || k->findText(a.deger) < 0)
                return false;
            k->setFocus();
            Guard([&] {
                QTest::keyClick(k, Qt::Key_Home);
                for (int i = 0; i < k->count() && k->currentText() != a.deger; ++i)
                    QTest::keyClick(k, Qt::Key_Down);
            });
            return k->currentText() == a.deger;
        }
        case RotaAdimi::Yazi: {
            auto* w = rotaOgesi<QWidget>(ust, a.ad);
            if (!w)
                return false;
            w->setFocus();
            Guard([&] {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                QTest::keyClicks(w, a.deger);
            });
            return true;
        }
        case RotaAdimi::Enter: {
            auto* w = rotaOgesi<QWidget>(ust, a.ad);
            if (!w)
                return false;
            w->setFocus();
            Guard([&] { QTest::keyClick(w, Qt::Key_Return); });
            return true;
        }
        case RotaAdimi::Satir: {
            auto* v = rotaOgesi<QAbstractItemView>(ust, a.ad);
            const QModelIndex i = v ? rotaSatiri(v, a.deger) : QModelIndex();
            if (!i.isValid())
                return false;
            v->scrollTo(i);
            const QPoint nokta = v->visualRect(i).center();
            v->selectionModel()->clearSelection();
            Guard([&] { QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, nokta); });
            return true;
        }
        case RotaAdimi::Hucre: {
            auto* v = rotaOgesi<QAbstractItemView>(ust, a.ad);
            const QAbstractItemModel* m = v ? v->model() : nullptr;
            if (!m || m->rowCount() == 0)
                return false;
            const int r = v->currentIndex().isValid() ? v->currentIndex().row() : m->rowCount() - 1;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->headerData(c, Qt::Horizontal).toString() != a.deger)
                    continue;
                const QModelIndex i = m->index(r, c);
                v->scrollTo(i);
                const QPoint nokta = v->visualRect(i).center();
                // A double click is a press, a release and a double press: the view hears all three.
                Guard([&] {
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, nokta);
                    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, nokta);
                });
                return true;
            }
            return false;
        }
        case RotaAdimi::Sekme:
            for (QTabBar* t : ust->findChildren<QTabBar*>()) {
                if (t->window() != ust || !t->isVisible())
                    continue;
                for (int i = 0; i < t->count(); ++i)
                    if (metni(t->tabText(i)) == a.ad && t->isTabEnabled(i) && t->isTabVisible(i)) {
                        const QPoint nokta = t->tabRect(i).center();
                        Guard([&] { QTest::mouseClick(t, Qt::LeftButton, {}, nokta); });
                        return t->currentIndex() == i;
                    }
            }
            return false;
        }
        return false;
    }

    Yuruyus& m_yuruyus;
    Cevaplar& m_cevaplar;
    TAnaForm& m_ana;
    const Rota& m_rota;
    int m_adim = 0;
    int m_ic = 0; // the calls of devam() under way
    bool m_bitti = false;
    QList<QPointer<QWidget>> m_pencereler;  // windows of ours the route showed, newest last
    QSet<QString> m_gorulen;                // their classes
};

// A workbook of voucher lines, one for a known customer and one for a code no customer has.
QString bilinmeyenCarili()
{
    static QTemporaryDir klasor;
    const QString yol = klasor.filePath(S("cari.xlsx"));
    QStandardItemModel m(0, 5);
    m.setHorizontalHeaderLabels({S("SNo"), S("CariKod"), S("CariAd"), S("Borc"), S("Alacak")});
    for (const QStringList& satir : {QStringList{S("1"), S("120.101"), S("YILDIZ"), S("100"), S("0")},
                                     QStringList{S("2"), S("999.999"), S("YOK"), S("50"), S("0")}}) {
        QList<QStandardItem*> hucreler;
        for (const QString& h : satir)
            hucreler << new QStandardItem(h);
        m.appendRow(hucreler);
    }
    ExportModel(m, ExportFormat::Xlsx, yol);
    return yol;
}

// The dealer's other company: a second company database of the same dealer,
// under the same dealer code on the distributor's server. It numbers its
// orders from one as the demo company does, so its orders carry the codes the
// demo's orders carry. It sent its open order through "Merkeze Aktar"; the
// code of that order is returned.
QString digerSirketinGonderdigi(const Db& merkez)
{
    test::TestDatabase sube(DatabaseKind::Company);
    const Db db = sube.db();
    const QDate bugun = QDate::currentDate();
    SeedDemoCompany(db, QString::number(bugun.year()));
    SessionContext c;
    c.Database1 = db;
    c.CalismaYili = QString::number(bugun.year());
    c.CalismaYiliNo = bugun.year();
    c.UretBKod = SqlLookup(db, S("SELECT URET_BKOD FROM FIRKIM")).toString();
    c.AktifKullanici.name = S("Şube");
    const double no = SqlLookup(db, S("SELECT MIN(SIPARIS_NO) FROM VERSIPMA WHERE TED_AKTAR = 0")).toDouble();
    if (no <= 0 || !invoicing::MerkezeAktar(c, db, merkez, no))
        return {};
    return SqlLookup(db, S("SELECT SIP_NO_MAL FROM VERSIPMA WHERE SIPARIS_NO = :N"), no).toString();
}

// The order code the dealer's other company already sent (the brand dealer's run).
QString gGonderilmisKod;

// The routes: each from the main window to a window no generic step of the walk opens.
QList<Rota> rotalar(const Db& db)
{
    // The customer of the demo's sale.
    const QString satisCarisi = SqlLookup(db, S("SELECT MIN(CARIKOD) FROM SATIS")).toString();
    const QDate bugun = QDate::currentDate();
    const QString yilBasi = QDate(bugun.year(), 1, 1).toString(S("dd.MM.yyyy"));
    const QString yilSonu = QDate(bugun.year(), 12, 31).toString(S("dd.MM.yyyy"));
    return {
        // The cost analysis shown as a grid: a date range, the output "Izgara", then the list.
        {S("TFormMaliyetList"), S("the dealer"),
         {komut("Liste Ve Raporlar"), dugum("Maliyet Analiz"), yazi("DateEdit1", yilBasi), yazi("DateEdit2", yilSonu),
          secim("ComboBox1", "Izgara"), dugme("Liste Dökümü")}},
        // A new cash entry: its kind from the "Yeni" menu, then its cash box chosen in the list the menu opens.
        {S("TFormKasaHrkYaz"), S("the dealer"),
         {komut("Kasa İşlemleri"), dugme("Yeni > Kasa Virman (Borç)"), satir("dbgridbr", "ilk"), dugme("Seç")}},
        // A cash purchase's walk-in customer: a line of the kind "P:Peşin Cari" picks one.
        {S("TFormPesinCari"), S("the dealer"),
         {komut("Kasa Fişleri"), dugme("Yeni Kayıt > Peşin Alış"), secim("CbSatirTipi", "P:Peşin Cari"),
          dugme("Satır Ekle")}},
        // A further paper copied from a saved slip's paper: the slip opened, its last line chosen.
        {S("TFormSiraCS"), S("the dealer"),
         {komut("Çek/Senet Bordroları"), satir("Grid", "Filo servis faturaları karşılığı"), dugme("Düzenle"),
          satir("Grid", "son"), dugme("Sıra/Çek Senet Oluştur")}},
        // A claim not sent yet gets another form number: the unsent claims listed, the first opened.
        {S("TFormClaimNo"), S("the dealer"),
         {komut("Garanti Talepleri"), secim("RgDurum", "Gönderilmedi"), dugme("Filtrele"), satir("Grid", "ilk"),
          dugme("Düzenle"), dugme("Form No Değiştir")}},
        // The below-cost check of a sale, for a dealer whose parameters ask for it: the demo's sale changed
        // (a stored sale saved with nothing typed is not written again) and saved.
        {S("TFormFiyatKontrol"), S("the dealer"),
         {komut("Satış İşlemleri"), satir("GridBak", "ilk"), dugme("Düzenle"), sekme("Tahsilatlar - Açıklama"), yazi("EditACIKLAMA", S("Kapi")),
          dugme("Kaydet")},
         [](t_user& u) { u.maliyet_uyari = 1; }},
        // A voucher's lines read from a workbook that names an unknown customer: the lines left out are listed.
        {S("TFormMesajGoster"), S("the dealer"),
         {komut("Cari Hareketleri"), dugme("Yeni > Dekont"), dugme("Excelden Al")}, {},
         {accounts::CariHrkExcelSorusu()}, [] { return bilinmeyenCarili(); }},
        // The missing account codes of a sale's posting: the accountant clears the customer's account code on
        // his card, then the demo's sale is changed, saved again and posted. The code is put back afterwards.
        {S("TFormMuhKod"), S("the dealer"),
         {komut("Cari Kayıtları"), yazi("EditKod", satisCarisi), enter("EditKod"), satir("cxGrid1", satisCarisi), dugme("Düzenle"), sekme("Diğer"), yazi("MUH_KOD", {}),
          dugme("Sakla"), komut("Satış İşlemleri"), satir("GridBak", "ilk"), dugme("Düzenle"),
          sekme("Tahsilatlar - Açıklama"), yazi("EditACIKLAMA", S("Kapi yolu")), dugme("Kaydet")},
         {}, {S("Muhasebe Kaydı Yapılsın mı?")}, {},
         [satisCarisi](const SessionContext& c) -> std::function<void()> {
             const Db db = c.Database1;
             const QString eski = accounts::CariKartOku(db, satisCarisi)->str("MUH_KOD");
             return [db, satisCarisi, eski] {
                 accounts::CariKartKaydi kart = *accounts::CariKartOku(db, satisCarisi);
                 kart.cari.insert(S("MUH_KOD"), eski);
                 accounts::CariKartKaydet(db, kart, false);
             };
         }},
        // A brand dealer's order whose code the dealer's other company already sent: "Merkeze Aktar" lists the
        // rows on the distributor's server.
        {S("TFormGonderilenSip"), S("the brand dealer"),
         {komut("Verilen Siparişler"), satir("GridSiparis", gGonderilmisKod), dugme("Düzenle"),
          dugme("Merkeze Aktar")}},
        // The calendar of a rate's moment: "Yeni Kur" adds a rate row, a double click on its moment opens it.
        {S("TTkvmForm"), S("the dealer"), {komut("Döviz Kurları"), dugme("Yeni Kur"), hucre("GridKurDeger", "Kur Tarihi")}},
        // The phone reports' list, asked for from a phone report not changed yet: once a caller or a work
        // order is picked into the report, "Sec" waits for it to be saved.
        {S("TFormSerTelRapBr"), S("the dealer"), {komut("Telefon Raporları"), dugme("Sec")}},
        // The SMS service's web panel in the program's web window: the dealer enters his SMS account, then asks
        // for the panel. Taken after the walk, whose SMS doors would otherwise call the service with that account.
        {S("TFormWebBrowser"), S("the brand dealer"),
         {komut("Liste Ve Raporlar"), dugum("Sms Modülü"), sekme("Kullanıcı Bilgileri"), yazi("editKullanici", S("bayi")),
          yazi("editSifre", S("gizli")), yazi("editSifreTekrar", S("gizli")), dugme("Kaydet"), sekme("Sms Gönder"),
          dugme("Web Sms/Rapor")},
         {}, {}, {}, {}, true},
    };
}

// Takes the routes of the run; the failures are returned.
QStringList rotalariYuru(SessionContext& ctx, Cevaplar& cevaplar, Yuruyus& yuruyus, TAnaForm& ana, const QString& kim,
                         bool sonra = false)
{
    QStringList hatalar;
    for (const Rota& r : rotalar(ctx.Database1)) {
        if (r.kim != kim || r.sonra != sonra)
            continue;
        const t_user eski = ctx.AktifKullanici;
        const std::function<void()> geriAl = r.koru ? r.koru(ctx) : std::function<void()>();
        if (r.ayar)
            r.ayar(ctx.AktifKullanici);
        cevaplar.evetler = r.evetler;
        cevaplar.dosya = r.dosya ? r.dosya() : QString();
        RotaSurucu surucu(yuruyus, cevaplar, ana, r);
        surucu.calis();
        cevaplar.evetler.clear();
        cevaplar.dosya.clear();
        ctx.AktifKullanici = eski;
        if (geriAl)
            geriAl();
        if (!surucu.hata.isEmpty())
            hatalar << r.pencere + S(": ") + surucu.hata;
    }
    return hatalar;
}

// Long work that only gathers a report's figures, by its progress window's title.
bool raporHazirligi(const QString& baslik)
{
    return baslik == QStringLiteral("Rapor hazırlanıyor...") || baslik == QStringLiteral("Aylık rakamlar hesaplanıyor...");
}

// The walk's company: the demo, the session the start-up opens on it for the
// demo's user and, once a brand dealer's part needs it, the stand-in of the
// distributor's server; made once for a run of the program. The program works
// one company a run, and some of its windows keep the session they were first
// opened with for the run (the exchange-rate picker): every part walked in one
// run works on the same company, as the two users' walks did when the walk was
// one test. A part run as an entry of its own has the company to itself.
struct YuruyusSirketi {
    test::TestDatabase veritabani{DatabaseKind::Company};
    SessionContext ctx;
    std::unique_ptr<test::TestDatabase> merkezSunucu;
    Db merkez;
};
YuruyusSirketi* gSirket = nullptr;

// Closes the company at the end of the run, while the application still runs.
class SirketKapanisi : public ::testing::Environment {
    void TearDown() override
    {
        delete gSirket;
        gSirket = nullptr;
    }
};
const bool kSirketKapanir = [] {
    ::testing::AddGlobalTestEnvironment(new SirketKapanisi);
    return true;
}();

class DoorTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        ASSERT_TRUE(kEkranHazir);
        ASSERT_TRUE(kSirketKapanir);
        reports::RegisterEntryPoints();
        SetMessageService(&messages);
        registerSchema();
        if (!gSirket) {
            auto sirket = std::make_unique<YuruyusSirketi>();
            const QDate bugun = QDate::currentDate();
            const Db d = sirket->veritabani.db();
            SeedDemoCompany(d, QString::number(bugun.year()));
            sirket->ctx.Database1 = d;
            sirket->ctx.FirmaId = 1;
            // The session as the start-up opens it for the demo's user.
            ASSERT_TRUE(DemoOturumuAc(sirket->ctx, d, bugun));
            gSirket = sirket.release();
        }
        db = gSirket->ctx.Database1;
        messages.clear();
        SetProgramStartHook([](const ProgramStart&) { return true; });
        SetOpenUrlHook([](const QUrl&) {});
        // The web window shows what it was asked, but loads nothing: no page of the outside world.
        SetWebBrowserNavigationHook([](const WebIstegi&) {});
        SetOpenDocumentHook([](const QString&) {});
        report::SetPrintHook([](const report::Document&) {});
        // The distributor's counter-code secret: the authorisation dialogs open.
        WriteSetting(S("Kalvesa"), S("Distributor"), S("KarsiKodSirri"), S("kapi-sirri"));
        // The dealer's web pages open as the program opens them.
        SetWebPageOpener([](const WebPageCall& call) {
            OpenWebPage(gSirket->ctx, call.address, call.parameters, call.method, call.appendLogin);
        });
        // The walk never presses a progress window's "İptal": it would race
        // with the work's end. A report's data are read to their end, so the
        // report's result opens every run; other long work (a repair, an
        // import, a transfer) is cancelled at its first step, every run.
        IsIzleyici::setAdimKancasi([](int, int) {
            // Set before the work starts and kept until it ended.
            const TIlerlemePenceresi* p = AcikIlerlemePenceresi();
            if (!p || !raporHazirligi(p->windowTitle()))
                throw IsIptalEdildi();
        });
    }
    void TearDown() override
    {
        IsIzleyici::setAdimKancasi({});
        SetProgramStartHook({});
        SetOpenUrlHook({});
        SetOpenDocumentHook({});
        report::SetPrintHook({});
        SetWebPageOpener({});
        SetWebBrowserNavigationHook({});
        WriteSetting(S("Kalvesa"), S("Distributor"), S("KarsiKodSirri"), {});
        DbTest::TearDown();
    }
};

// ---- The walk in parts ------------------------------------------------------

// A part of the walk: one user's session and a share of the main window's
// doors, walked on the demo company (YuruyusSirketi). Each part is a test of
// its own (its own CTest entry), so that no run of the walk is long; together the
// parts go through every door the main window shows to either user, and take
// every route. What a part saw is kept for the test that checks the whole
// walk (EveryWindowClassHasADoorAndAHelpSection).
struct Pay {
    std::string ad;                              // the test's name and its record's
    QString kim;                                 // the run ("the dealer", "the brand dealer")
    bool markaBayi = false;                      // walked as the brand dealer
    bool rotalar = false;                        // takes the routes of its run
    std::function<bool(const Command&)> kapilar; // the main window's doors it goes through
};

bool grupta(const Command& c, int grup) { return c.place == Place::Tile && c.group == grup; }

bool raporlar(const Command& c) { return c.id == QStringLiteral("TileListeVeRaporlar"); }

bool sistem(const Command& c) { return c.id == QStringLiteral("TileSistemYonetimi") || c.menu == QStringLiteral("Kartlar1"); }

// The areas of the main window, of about the same work each: the routes with
// the finance tiles, each other group of tiles, the lists and reports, the
// system's window with the cards' menu, and the other menus.
const std::vector<Pay>& Paylar()
{
    using Secim = std::function<bool(const Command&)>;
    static const std::vector<Pay> paylar = [] {
        const std::tuple<const char*, bool, Secim> alanlar[] = {
            {"finance", true, [](const Command& c) { return grupta(c, 2); }},
            {"stock_and_sales", false, [](const Command& c) { return grupta(c, 0); }},
            {"workshop", false, [](const Command& c) { return grupta(c, 1); }},
            {"lists_and_reports", false, raporlar},
            {"system_and_cards", false, sistem},
            // Whatever no other area takes.
            {"menus", false,
             [](const Command& c) {
                 return !grupta(c, 0) && !grupta(c, 1) && !grupta(c, 2) && !raporlar(c) && !sistem(c);
             }},
        };
        std::vector<Pay> p;
        for (const bool markaBayi : {false, true})
            for (const auto& [alan, rotalar, kapilar] : alanlar)
                p.push_back({std::string(markaBayi ? "brand_dealer_" : "dealer_") + alan,
                             markaBayi ? S("the brand dealer") : S("the dealer"), markaBayi, rotalar, kapilar});
        return p;
    }();
    return paylar;
}

// What a part saw.
struct PayKaydi {
    std::map<QString, QString> gorulen; // classes seen on screen, with the door that first showed each
    QSet<QString> pencereler;           // classes shown as windows
    // The windows on the list of those not asking yet that asked, and that did not ask.
    QSet<QString> listedeSoranlar, listedeSormayanlar;
    // The keys named on screen pressed with their command on ("class/key"),
    // and those whose command was off wherever the part met their window,
    // with where and the command's caption.
    QSet<QString> basilanTuslar;
    std::map<QString, QString> kapaliTuslar;
};

// Keys named on screen whose command is off in every state the walk meets
// their window in, none of the demo's records turning it on ("class/key" ->
// the reason). The list only shrinks: a key on it pressed by a part fails.
const std::map<QString, QString> kapaliKalanTuslar = {};

// Walks the part's doors of a new main window; the failures are checked here,
// what it saw is added to `kayit`.
void anaPenceredenYuru(SessionContext& ctx, Cevaplar& cevaplar, const Pay& pay, PayKaydi& kayit)
{
    const QString& kim = pay.kim;
    SCOPED_TRACE(pay.ad);
    cevaplar.hatalar.clear();
    cevaplar.hazirDegil.clear();
    Yuruyus yuruyus(cevaplar);
    yuruyus.db = ctx.Database1;
    // Every list the walk opens says of each float column it shows whether
    // it holds money, a quantity or a number of a format of its own.
    QStringList bildirilmemis;
    QSet<QString> gorulenAlanlar;
    BildirilmemisKesirliAlanKancasi() = [&](const BoundQueryModel& liste, const QString& alan) {
        QString sahip;
        for (const QObject* o = &liste; o && sahip.isEmpty(); o = o->parent())
            if (o->isWidgetType() || !o->parent())
                sahip = QLatin1String(o->metaObject()->className());
        const QString anahtar = sahip + S(": ") + alan;
        if (!gorulenAlanlar.contains(anahtar)) {
            gorulenAlanlar.insert(anahtar);
            bildirilmemis << anahtar + S(" (") + cevaplar.yol + S(")");
        }
    };
    struct KancaGeri {
        ~KancaGeri() { BildirilmemisKesirliAlanKancasi() = nullptr; }
    } kancaGeri;
    if (pay.markaBayi)
        yuruyus.merkez = gSirket->merkez;
    // Every statement the windows run on the way, whatever joined its text.
    test::TurkceDenetimi turkce;
    deyimSayisi = [&turkce] { return turkce.bakilan(); };
    struct SayaciBirak {
        ~SayaciBirak() { deyimSayisi = nullptr; }
    } sayaciBirak;
    auto ana = std::make_unique<TAnaForm>(ctx);
    yuruyus.modalIzle(S("açılış"), 1, [&] {
        ana->show();
        QCoreApplication::processEvents();
    });
    // The routes first, on the demo as it was made.
    const QStringList rotaHatalari = pay.rotalar ? rotalariYuru(ctx, cevaplar, yuruyus, *ana, kim) : QStringList();
    EXPECT_TRUE(rotaHatalari.isEmpty()) << "routes:\n" << rotaHatalari.join(QLatin1Char('\n')).toStdString();
    QStringList acmayanlar;
    for (const Command& c : MainCommands()) {
        if (!pay.kapilar(c) || !ana->isCommandVisible(c.id))
            continue;
        // The exit, the change of login and the grid-layout switch open no window.
        if (c.way == Way::Exit || c.way == Way::Relogin || c.way == Way::GridSwitch)
            continue;
        EXPECT_TRUE(ana->isCommandEnabled(c.id)) << c.id.toStdString();
        const QString yol = c.caption;
        cevaplar.yol = yol;
        const int gosterimOnce = yuruyus.gosterim;
        QSet<QWidget*> once;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                once.insert(w);
        bool acildi = false;
        cevaplar.acilista = true;
        yuruyus.modalIzle(yol, 1, [&] {
            // As a user does: the tile or button is clicked, the menu item chosen.
            if (QAbstractButton* b = ana->commandButton(c.id))
                b->click();
            else if (QAction* a = ana->menuAction(c.id))
                a->trigger();
            QCoreApplication::processEvents();
        });
        cevaplar.acilista = false;
        QList<QPointer<QWidget>> yeniler;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !once.contains(w) && w != ana.get())
                yeniler << w;
        acildi = yuruyus.gosterim > gosterimOnce;
        for (const QPointer<QWidget>& w : yeniler) {
            if (w && bizim(w))
                yuruyus.modalIzle(yol, 2, [&] { yuruyus.gez(w, yol, 1); });
            yuruyus.modalIzle(yol, 2, [&] { yuruyus.kapat(w, yol); });
        }
        if (!acildi && c.way != Way::Help)
            acmayanlar << c.caption;
    }
    EXPECT_TRUE(acmayanlar.isEmpty()) << "no window opened: " << acmayanlar.join(S(", ")).toStdString();
    // The routes that leave settings the walk must not meet, last.
    const QStringList sonrakiRotaHatalari =
        pay.rotalar ? rotalariYuru(ctx, cevaplar, yuruyus, *ana, kim, true) : QStringList();
    EXPECT_TRUE(sonrakiRotaHatalari.isEmpty()) << "routes:\n" << sonrakiRotaHatalari.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cevaplar.hatalar.isEmpty()) << cevaplar.hatalar.join(QLatin1Char('\n')).toStdString();
    QStringList hazirDegil;
    for (const QString& h : cevaplar.hazirDegil) {
        const bool bekleniyor = std::any_of(kHazirOlmayanlar.begin(), kHazirOlmayanlar.end(), [&](const auto& e) {
            return h.contains(QStringLiteral("> ") + e.first + QStringLiteral(":"));
        });
        if (!bekleniyor)
            hazirDegil << h;
    }
    EXPECT_TRUE(hazirDegil.isEmpty()) << "not ready:\n" << hazirDegil.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.kapanmayanlar.isEmpty()) << "would not close:\n"
                                                 << yuruyus.kapanmayanlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.sormayanlar.isEmpty()) << yuruyus.sormayanlar.size()
                                               << " windows where a record is typed let a typed change go on Esc:\n"
                                               << yuruyus.sormayanlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.sigmayanlar.isEmpty()) << yuruyus.sigmayanlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.sigmayanAlanlar.isEmpty())
        << yuruyus.sigmayanAlanlar.size() << " text fields of a record that take more than their column holds:\n"
        << yuruyus.sigmayanAlanlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.cakisanlar.isEmpty()) << yuruyus.cakisanlar.size() << " windows that give a key to two commands:\n"
                                              << yuruyus.cakisanlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.sahipsizHarfler.isEmpty())
        << yuruyus.sahipsizHarfler.size() << " captions whose underlined letter leads to no field:\n"
        << yuruyus.sahipsizHarfler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.secmeyenler.isEmpty()) << yuruyus.secmeyenler.size() << " pick windows where Enter does not pick:\n"
                                              << yuruyus.secmeyenler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.listedeSecenler.isEmpty())
        << "Enter picks now, off the list: " << yuruyus.listedeSecenler.join(S(", ")).toStdString();
    EXPECT_TRUE(yuruyus.yenenTuslar.isEmpty()) << yuruyus.yenenTuslar.size()
                                               << " keys named on screen that do nothing from a typing field:\n"
                                               << yuruyus.yenenTuslar.join(QLatin1Char('\n')).toStdString();
    std::cerr << pay.ad << ": pick windows: " << yuruyus.seciciler.size() << ", Enter tried in " << yuruyus.secimDenemesi
              << " of their children; keys named on screen with a command: " << yuruyus.adlananTuslar.size()
              << ", pressed from " << yuruyus.tusDenemesi << " typing fields" << std::endl;
    for (const QString& t : yuruyus.acikDenenenler)
        std::cerr << pay.ad << ": key pressed once its command was on: " << t.toStdString() << std::endl;
    for (const auto& [anahtar, t] : yuruyus.kapaliTuslar)
        std::cerr << pay.ad << ": key not pressed, its command off wherever this part met the window: "
                  << t.toStdString() << std::endl;
    for (const QString& t : yuruyus.atlananTuslar)
        std::cerr << pay.ad << ": key not pressed: " << t.toStdString() << std::endl;
    for (const auto& [anahtar, alanlar] : yuruyus.yargilanmayanTuslar)
        std::cerr << pay.ad << ": key not judged from a field that keeps it for its own work, as a plain field of "
                  << "its kind does: " << anahtar.toStdString() << " from " << alanlar.join(S(", ")).toStdString()
                  << std::endl;
    QStringList ikinci(yuruyus.ikinciEnterdeSecenler.begin(), yuruyus.ikinciEnterdeSecenler.end());
    ikinci.sort();
    EXPECT_TRUE(ikinci.isEmpty()) << ikinci.size()
                                  << " search boxes of pick windows whose second Enter picks instead of moving to the list:\n"
                                  << ikinci.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(yuruyus.siralamayanlar.isEmpty()) << yuruyus.siralamayanlar.size() << " grids that do not sort:\n"
                                                  << yuruyus.siralamayanlar.join(QLatin1Char('\n')).toStdString();
    const QStringList turkceDisi = turkce.bulunanlar();
    EXPECT_TRUE(turkceDisi.isEmpty()) << turkceDisi.size()
                                      << " statements that order or match text outside the Turkish order and fold:\n"
                                      << turkceDisi.join(QLatin1Char('\n')).toStdString();
    std::cerr << pay.ad << ": statements looked at for the Turkish order and fold: " << turkce.bakilan() << std::endl;
    {
        QStringList yazilan, yargilanmayan;
        std::map<QString, QStringList> atlanan; // why -> the boxes
        for (const auto& [kutu, neden] : yuruyus.aramaKutulari)
            if (neden.isEmpty()) {
                yazilan << kutu;
                if (!yuruyus.yargilananKutular.count(kutu))
                    yargilanmayan << kutu;
            } else
                atlanan[neden] << kutu;
        int atlananSayisi = 0;
        for (const auto& [neden, kutular] : atlanan)
            atlananSayisi += kutular.size();
        std::cerr << pay.ad << ": search boxes typed into: " << yazilan.size() << ", skipped: " << atlananSayisi
                  << std::endl
                  << "  typed: " << yazilan.join(S(", ")).toStdString() << std::endl
                  << "  typed, not judged (no statement ran; the window searches the rows it holds): "
                  << yargilanmayan.size() << " (" << yargilanmayan.join(S(", ")).toStdString() << ")" << std::endl;
        for (const auto& [neden, kutular] : atlanan)
            std::cerr << "  skipped, " << neden.toStdString() << ": " << kutular.size() << " ("
                      << kutular.join(S(", ")).toStdString() << ")" << std::endl;
    }
    std::cerr << pay.ad << ": underlined captions looked at: " << yuruyus.harfliEtiketler.size() << " in "
              << yuruyus.pencereler.size() << " window classes" << std::endl;
    std::cerr << pay.ad << ": windows whose Esc was tried with a typed change: " << yuruyus.escDenenen.size()
              << std::endl;
    std::cerr << pay.ad << ": text fields of a record looked at: " << yuruyus.bakilanAlan << ", text cells of grids: "
              << yuruyus.bakilanHucre << ", in " << yuruyus.alanliPencereler.size() << " window classes" << std::endl;
    std::cerr << pay.ad << ": fields and grid cells whose length is not looked at: " << yuruyus.uzunlukAtlananlar.size()
              << "\n" << yuruyus.uzunlukAtlananlar.join(QLatin1Char('\n')).toStdString() << std::endl;
    {
        int sayi = 0;
        QStringList satirlar;
        for (const auto& [sinif, alanlar] : yuruyus.rakamAtlananlar) {
            QStringList l(alanlar.cbegin(), alanlar.cend());
            l.sort();
            sayi += int(l.size());
            satirlar << QStringLiteral("  %1: %2").arg(sinif, l.join(S(", ")));
        }
        std::cerr << pay.ad << ": fields and grid cells of figures bound to no column, not looked at (the column "
                  << "their save writes not known): " << sayi << " in " << yuruyus.rakamAtlananlar.size()
                  << " window classes\n" << satirlar.join(QLatin1Char('\n')).toStdString() << std::endl;
    }
    std::cerr << pay.ad << ": doors walked: " << yuruyus.kapiSayisi
              << ", window classes seen: " << yuruyus.gorulen.size() << std::endl;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != ana.get() && w->isVisible())
            yuruyus.kapat(w, S("son"));
    ana.reset();
    EXPECT_TRUE(bildirilmemis.isEmpty()) << bildirilmemis.size()
                                         << " float columns shown with neither a money, a quantity nor a number format:\n"
                                         << bildirilmemis.join(QLatin1Char('\n')).toStdString();
    kayit.gorulen.merge(yuruyus.gorulen);
    kayit.pencereler += yuruyus.pencereler;
    kayit.listedeSoranlar += yuruyus.listedeSoranlar;
    kayit.listedeSormayanlar += yuruyus.listedeSormayanlar;
    kayit.basilanTuslar += yuruyus.adlananTuslar;
    kayit.kapaliTuslar.insert(yuruyus.kapaliTuslar.begin(), yuruyus.kapaliTuslar.end());
}

// Walks one part on the fixture's demo company, with the walk's answers;
// `sonra` answers once the walk is over.
void payiYuru(SessionContext& ctx, const Pay& pay, PayKaydi& kayit, MessageService& sonra)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kEkran);
    Cevaplar cevaplar;
    SetMessageService(&cevaplar);
    gCevaplar = &cevaplar;
    gOncekiYazici = qInstallMessageHandler(uyariYakala);
    struct Geri {
        MessageService& sonra;
        ~Geri()
        {
            qInstallMessageHandler(gOncekiYazici);
            gCevaplar = nullptr;
            SetMessageService(&sonra);
        }
    } geri{sonra};
    if (!pay.markaBayi) {
        anaPenceredenYuru(ctx, cevaplar, pay, kayit);
        return;
    }
    // A brand dealer works with the distributor's server besides: its doors
    // (the central look-ups, the vehicle's history at the centre) are walked
    // with a stand-in of that server.
    if (!gSirket->merkezSunucu) {
        gSirket->merkezSunucu = std::make_unique<test::TestDatabase>(DatabaseKind::Central);
        gSirket->merkez = gSirket->merkezSunucu->open(TDBConn::MerkezName);
        RunCentralDemoSeeds(gSirket->merkez);
    }
    if (pay.rotalar && gGonderilmisKod.isEmpty()) {
        gGonderilmisKod = digerSirketinGonderdigi(gSirket->merkez);
        ASSERT_FALSE(gGonderilmisKod.isEmpty());
    }
    // The second switch the work-order card reads (its "Kara Liste" door
    // to the distributor's black list) is walked in the same run.
    ctx.MarkaBayiModu = true;
    ctx.EkKontrolModu = true;
    anaPenceredenYuru(ctx, cevaplar, pay, kayit);
    ctx.MarkaBayiModu = false;
    ctx.EkKontrolModu = false;
}

// The parts walked in this run of the program, by name.
std::map<std::string, PayKaydi> gYurunenler;

// The folder where each part's test leaves its record for the test of the
// whole walk, when they run as separate entries (TORNALY_PARTS_DIR); empty
// when the program runs whole, and the records stay in gYurunenler.
QString payKaydi(const Pay& pay)
{
    const QString klasor = qEnvironmentVariable("TORNALY_PARTS_DIR");
    return klasor.isEmpty() ? QString() : QDir(klasor).filePath(QString::fromStdString(pay.ad) + S(".txt"));
}

// One line per class: its set ("gorulen", "pencere", "soran", "sormayan"),
// the class and, for "gorulen", the door that showed it; tab-separated.
bool payKaydiniYaz(const PayKaydi& k, const QString& yol)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringList satirlar;
    for (const auto& [ad, kapi] : k.gorulen)
        satirlar << S("gorulen\t") + ad + QLatin1Char('\t') + kapi;
    for (const auto& [kume, adlar] : {std::pair{"pencere", &k.pencereler}, std::pair{"soran", &k.listedeSoranlar},
                                      std::pair{"sormayan", &k.listedeSormayanlar}})
        for (const QString& ad : *adlar)
            satirlar << QLatin1String(kume) + QLatin1Char('\t') + ad;
    for (const QString& t : k.basilanTuslar)
        satirlar << S("basilan\t") + t;
    for (const auto& [anahtar, t] : k.kapaliTuslar)
        satirlar << S("kapali\t") + anahtar + QLatin1Char('\t') + t;
    f.write((satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

std::optional<PayKaydi> payKaydiniOku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    PayKaydi k;
    for (const QString& satir : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = satir.split(QLatin1Char('\t'));
        if (p.value(0) == S("gorulen"))
            k.gorulen.emplace(p.value(1), p.value(2));
        else if (p.value(0) == S("pencere"))
            k.pencereler.insert(p.value(1));
        else if (p.value(0) == S("soran"))
            k.listedeSoranlar.insert(p.value(1));
        else if (p.value(0) == S("sormayan"))
            k.listedeSormayanlar.insert(p.value(1));
        else if (p.value(0) == S("basilan"))
            k.basilanTuslar.insert(p.value(1));
        else if (p.value(0) == S("kapali"))
            k.kapaliTuslar.emplace(p.value(1), p.value(2));
    }
    return k;
}

// Walks the part, unless this run walked it already; false after a fatal
// failure. A run of the program whole (no TORNALY_PARTS_DIR) walks every part
// the first time one is asked for, in their order: each user's routes then
// find the demo as it was made, and the brand dealer's parts follow the
// dealer's, as when the walk was one test.
bool yuru(const Pay& pay, MessageService& sonra)
{
    const bool hepsi = qEnvironmentVariable("TORNALY_PARTS_DIR").isEmpty();
    for (const Pay& p : Paylar()) {
        if ((!hepsi && &p != &pay) || gYurunenler.count(p.ad))
            continue;
        PayKaydi k;
        payiYuru(gSirket->ctx, p, k, sonra);
        if (::testing::Test::HasFatalFailure())
            return false;
        gYurunenler.emplace(p.ad, std::move(k));
    }
    return true;
}

// The keys read from a caption: a dash joins a key to its caption or a
// modifier to its key.
TEST(DoorKeys, KeysNamedInATextAreReadWithEitherDash)
{
    const struct {
        const char* metin;
        QList<QKeySequence> tuslar;
    } durumlar[] = {
        {"Seç-F4", {QKeySequence(Qt::Key_F4)}},
        {"Kaydet (F2)", {QKeySequence(Qt::Key_F2)}},
        {"Cari  Seç Ctrl-C", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {"Çıkış Alt-X", {QKeySequence(Qt::ALT | Qt::Key_X)}},
        {"Kapat Ctrl-F4", {QKeySequence(Qt::CTRL | Qt::Key_F4)}},
        {"Ctrl+Shift-F5", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)}},
        {"Yardım F1", {}},
        {"MF4 ürünü", {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(metindekiTuslar(QString::fromUtf8(d.metin)), d.tuslar) << d.metin;
}

// The search boxes the walk types into: known by their name or caption (the
// word "Ara" or "Aranan", not a field captioned "Araç …" nor EditAracTip), or
// by a window with a list (what is typed acted on, by a connection or an
// event filter); a field of a record (a navigator's card included), an entry
// for a command beside it, a date or number, and a box of a window without a
// list are passed by, each with its reason.
TEST(DoorSearchBoxes, BoxesAreFoundByWhatTheWindowDoesWithThemNotByTheirNames)
{
    const auto kutu = [](QWidget& w, const char* ad, const char* etiket = nullptr, bool bagli = true) {
        auto* e = new QLineEdit(&w);
        e->setObjectName(QLatin1String(ad));
        w.layout()->addWidget(e);
        if (etiket) {
            auto* l = new QLabel(S(etiket), &w);
            l->setBuddy(e);
            w.layout()->addWidget(l);
        }
        if (bagli)
            QObject::connect(e, &QLineEdit::returnPressed, &w, [] {});
        return e;
    };
    const auto liste = [](QWidget& w) {
        auto* v = new QTableView(&w);
        v->setModel(new QStandardItemModel(1, 1, v));
        w.layout()->addWidget(v);
    };
    QDialog listePenceresi;
    new QVBoxLayout(&listePenceresi);
    liste(listePenceresi);
    QLineEdit* firma = kutu(listePenceresi, "Tanim");
    QLineEdit* bagsiz = kutu(listePenceresi, "EdNot", nullptr, false);
    QLineEdit* ara = kutu(listePenceresi, "EdX", "Ara", false);
    QLineEdit* tarih = kutu(listePenceresi, "EdTarih1");
    QLineEdit* sayi = kutu(listePenceresi, "EdMiktar");
    sayi->setValidator(new QIntValidator(sayi));
    QDialog kart;
    new QVBoxLayout(&kart);
    liste(kart);
    auto* kaydet = new QPushButton(S("Kaydet"), &kart);
    kart.layout()->addWidget(kaydet);
    QLineEdit* aracModeli = kutu(kart, "EdARC_MODEL", "Araç Modeli");
    QLineEdit* aracSeri = kutu(kart, "EdARC_SERI", "Araç Seri");
    QLineEdit* aranan = kutu(kart, "EdY", "Aranan Kod", false);
    QLineEdit* iscilikAdi = kutu(kart, "EditIscAd");
    KayittanBagimsiz(iscilikAdi);
    QLineEdit* aracTipi = kutu(kart, "EditAracTip", nullptr, false);
    QDialog kriter;
    new QVBoxLayout(&kriter);
    QLineEdit* cari = kutu(kriter, "EdCari");
    QLineEdit* kriterNotu = kutu(kriter, "EdNot", nullptr, false);
    // A list window's box its window searches with through an event filter.
    QLineEdit* modelAdi = kutu(listePenceresi, "EdModelAdi", nullptr, false);
    modelAdi->installEventFilter(&listePenceresi);
    // Named as searches: "Ara" a word of the name.
    QLineEdit* stokAra = kutu(listePenceresi, "EdStokAra", nullptr, false);
    QLineEdit* aranKod = kutu(listePenceresi, "EditAranKod", nullptr, false);
    QLineEdit* araMuhRef = kutu(listePenceresi, "EditAraMuhRef", nullptr, false);
    // A card that saves through its navigator: a sign for a caption, "Sakla"
    // its tip.
    QDialog gezginli;
    new QVBoxLayout(&gezginli);
    liste(gezginli);
    auto* sakla = new QToolButton(&gezginli);
    sakla->setText(S("✓"));
    sakla->setToolTip(S("Sakla"));
    gezginli.layout()->addWidget(sakla);
    QLineEdit* sase = kutu(gezginli, "EdSASE_NO");
    QLineEdit* aku = kutu(gezginli, "EdAKU_MARKASI");
    QLineEdit* arananSasi = kutu(gezginli, "Edit2", "Aranan Şa&si");
    // Entries for a command beside them, whatever their names: a code "Ekle"
    // adds to the list, a calculator's amounts.
    const auto giris = [](QDialog& w, const char* ad, const char* komut) {
        auto* satir = new QHBoxLayout;
        static_cast<QBoxLayout*>(w.layout())->addLayout(satir);
        auto* e = new QLineEdit(&w);
        e->setObjectName(QLatin1String(ad));
        QObject::connect(e, &QLineEdit::returnPressed, &w, [] {});
        satir->addWidget(e);
        satir->addWidget(new QPushButton(S(komut), &w));
        return e;
    };
    QLineEdit* yeniKod = giris(listePenceresi, "EditYeniKod", "&Ekle");
    QLineEdit* gider = giris(listePenceresi, "EditGider", "KDV Dahilden Hariç Hesapla");
    QLineEdit* kdvOran = giris(listePenceresi, "EditKdvOran", "Aktar");
    QLineEdit* yeniAra = giris(listePenceresi, "EditAraYeni", "Ekle");
    QLineEdit* satirAra = giris(listePenceresi, "EditAD", "Claim Ekle");
    KayittanBagimsiz(satirAra);
    for (QDialog* d : {&listePenceresi, &kart, &kriter, &gezginli})
        d->show();
    const struct {
        QLineEdit* kutu;
        std::optional<QString> neden;
    } durumlar[] = {
        {firma, QString()},
        {bagsiz, QString()},
        {ara, QString()},
        {tarih, S("tarih ya da sayı")},
        {sayi, S("tarih ya da sayı")},
        {aracModeli, S("kaydın alanı")},
        {aracSeri, S("kaydın alanı")},
        {aranan, QString()},
        {iscilikAdi, QString()},
        {cari, S("listesiz pencere")},
        {kriterNotu, std::nullopt},
        {modelAdi, QString()},
        {aracTipi, std::nullopt},
        {stokAra, QString()},
        {aranKod, QString()},
        {araMuhRef, QString()},
        {sase, S("kaydın alanı")},
        {aku, S("kaydın alanı")},
        {arananSasi, QString()},
        {yeniKod, S("yanındaki komutun girişi")},
        {gider, S("yanındaki komutun girişi")},
        {kdvOran, S("yanındaki komutun girişi")},
        {yeniAra, S("yanındaki komutun girişi")},
        {satirAra, QString()},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(aramaKutusuDegil(d.kutu, d.kutu->window()), d.neden) << d.kutu->objectName().toStdString();
    // The search kind entries that search by name.
    for (const char* ad : {"Ada Göre", "Firma Adı", "Grup Adı", "Kasa Adı", "Model.Seg.Adı", "Ad"})
        EXPECT_TRUE(adSecenegi(S(ad))) << ad;
    for (const char* ad : {"Adres", "Adet", "Soyadı", "Fatura No", "Cari Kod", "Koda Göre"})
        EXPECT_FALSE(adSecenegi(S(ad))) << ad;
}

class DoorWalk : public DoorTest, public ::testing::WithParamInterface<size_t> {};

// Every door of the part opens its window without an error; every window fits
// the screen, closes, sorts its lists and asks its question on Esc.
TEST_P(DoorWalk, EveryDoorOpensItsWindowWithoutAnErrorAndItFitsTheScreen)
{
    const Pay& pay = Paylar()[GetParam()];
    const QString yol = payKaydi(pay);
    if (!yol.isEmpty())
        QFile::remove(yol);
    ASSERT_TRUE(yuru(pay, messages));
    if (!yol.isEmpty()) {
        EXPECT_TRUE(payKaydiniYaz(gYurunenler.at(pay.ad), yol)) << yol.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kapilar, DoorWalk, ::testing::Range(size_t(0), Paylar().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return Paylar()[i.param].ad; });

// Every window class of the sources was opened by some part of the walk, but
// those on the lists; a window on the list of those not asking yet asked
// nowhere; and every window has its help section. The parts' records come
// from their own entries; a program run whole walks here the parts it has not
// walked yet.
TEST_F(DoorTest, EveryWindowClassHasADoorAndAHelpSection)
{
    // Run as CTest's entries, the parts' entries are the ones this program
    // walks: a name it does not know would run nothing and pass.
    if (!qEnvironmentVariable("TORNALY_PARTS_DIR").isEmpty()) {
        QStringList bilinen;
        for (const Pay& pay : Paylar())
            bilinen << QString::fromStdString(pay.ad);
        QStringList verilen = qEnvironmentVariable("TORNALY_PARTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        bilinen.sort();
        verilen.sort();
        EXPECT_EQ(verilen, bilinen) << "the parts CTest runs differ from the parts of the walk";
    }
    PayKaydi hepsi;
    for (const Pay& pay : Paylar()) {
        SCOPED_TRACE(pay.ad);
        const QString yol = payKaydi(pay);
        if (yol.isEmpty()) {
            ASSERT_TRUE(yuru(pay, messages));
        } else if (!gYurunenler.count(pay.ad)) {
            std::optional<PayKaydi> okunan = payKaydiniOku(yol);
            ASSERT_TRUE(okunan) << "no record of the part: its entry did not walk it (" << yol.toStdString() << ")";
            gYurunenler.emplace(pay.ad, std::move(*okunan));
        }
        const auto kayit = gYurunenler.find(pay.ad);
        const PayKaydi& k = kayit->second;
        hepsi.gorulen.insert(k.gorulen.begin(), k.gorulen.end());
        hepsi.pencereler += k.pencereler;
        hepsi.listedeSoranlar += k.listedeSoranlar;
        hepsi.listedeSormayanlar += k.listedeSormayanlar;
        hepsi.basilanTuslar += k.basilanTuslar;
        hepsi.kapaliTuslar.insert(k.kapaliTuslar.begin(), k.kapaliTuslar.end());
    }
    // A key named on screen whose command was off where one part met its
    // window was pressed, with the command on, where another met it (a stored
    // record open, a line chosen); one no part pressed stays only for a
    // reason of its own.
    QStringList basilmayan;
    for (const auto& [anahtar, t] : hepsi.kapaliTuslar) {
        if (hepsi.basilanTuslar.contains(anahtar))
            continue;
        if (kapaliKalanTuslar.count(anahtar))
            std::cerr << "key not pressed: " << t.toStdString() << ": " << kapaliKalanTuslar.at(anahtar).toStdString()
                      << std::endl;
        else
            basilmayan << t;
    }
    QStringList listedeBasilan;
    for (const auto& [anahtar, neden] : kapaliKalanTuslar)
        if (hepsi.basilanTuslar.contains(anahtar))
            listedeBasilan << anahtar;
    EXPECT_TRUE(listedeBasilan.isEmpty()) << "keys pressed with their command on, off the list of keys never on: "
                                          << listedeBasilan.join(S(", ")).toStdString();
    EXPECT_TRUE(basilmayan.isEmpty()) << basilmayan.size()
                                      << " keys named on screen whose command is off wherever the walk meets their "
                                         "window (a route opening it in the state that turns it on is missing):\n"
                                      << basilmayan.join(QLatin1Char('\n')).toStdString();
    const std::map<QString, QString>& gorulen = hepsi.gorulen;

    // Every window class of the sources was opened, but those on the list.
    // A base class counts as opened with any of its descendants.
    const KaynakSiniflari kaynak = kaynaktakiPencereler();
    QSet<QString> acilan;
    for (const auto& [ad, yol] : gorulen)
        acilan.unite(kaynak.soyu(ad));
    QStringList kapisiz, listedeFazla;
    for (const auto& [ad, dosya] : kaynak.dosya)
        if (!acilan.contains(ad) && !kKapisizlar.count(ad) && !kHenuzUlasilmayanlar.contains(ad))
            kapisiz << ad + S(" (") + dosya + S(")");
    for (const auto& [ad, neden] : kKapisizlar)
        if (acilan.contains(ad) || !kaynak.dosya.count(ad))
            listedeFazla << ad;
    for (const QString& ad : kHenuzUlasilmayanlar)
        if (acilan.contains(ad) || !kaynak.dosya.count(ad))
            listedeFazla << ad;
    EXPECT_TRUE(kapisiz.isEmpty()) << kapisiz.size() << " window classes without a door:\n"
                                   << kapisiz.join(QLatin1Char('\n')).toStdString();
    // A window on the list of those not asking yet that asked wherever it was tried leaves the list.
    QStringList sorar = (hepsi.listedeSoranlar - hepsi.listedeSormayanlar).values();
    sorar.sort();
    EXPECT_TRUE(sorar.isEmpty()) << "they ask now, off the list: " << sorar.join(S(", ")).toStdString();
    EXPECT_TRUE(listedeFazla.isEmpty()) << "opened or gone, off the list: " << listedeFazla.join(S(", ")).toStdString();
    // Every window the walk opened, and every window on the lists, has its help section (F1).
    QSet<QString> yardimli = hepsi.pencereler + kHenuzUlasilmayanlar;
    for (const auto& [ad, neden] : kKapisizlar)
        yardimli.insert(ad);
    QStringList yardimsiz;
    for (const QString& ad : yardimli)
        if (!YardimBolumuVar(ad))
            yardimsiz << ad;
    yardimsiz.sort();
    EXPECT_TRUE(yardimsiz.isEmpty()) << yardimsiz.size() << " windows without a help section:\n"
                                     << yardimsiz.join(QLatin1Char('\n')).toStdString();
    std::cerr << "window classes seen: " << gorulen.size() << ", window classes in the sources: " << kaynak.dosya.size()
              << std::endl;
}

} // namespace
