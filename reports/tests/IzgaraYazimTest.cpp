// A grid shows what was written. Every window the main window's commands open
// on the demo company (the windows they make and the units they run in a loop
// of their own), and every window a double click on the first row of one of
// their lists opens, is walked for its grids with a cell the clerk can type
// in. In each such grid the first cell that takes typing, the first one of
// the other kind (a number after a text), and every other cell of the first
// row that shows a text or nothing (where its editor takes letters) gets a
// value the save rounds, cuts, normalises or refuses (a number with more
// decimals than the column keeps, a text with blanks around it and longer
// than most columns), sent with Enter as the clerk sends it; the row is left for the
// next one (a box that saves each entry as made, "Otomatik Sakla", unticked
// first) and the window's "Kaydet" or "Sakla" pressed, every question
// answered "Evet". Then what the grid shows is compared with what the same
// window opened anew shows: once the row was written, the two must be the
// same; a typed value refused with a message must not stay in the grid as if
// it were stored (a window that still holds it says so again when closed),
// nor be stored, and a refusal speaks the window's words: no box names a
// table's column or gives one of the database layer's own texts (a column's
// name inside the place where a box quotes what was typed or what a cell of
// the line showed, as a code that names no record, is the clerk's words).
// A window that closes as saved is opened again the same way: the typed cell
// shows there what the grid showed at the closing. Each grid whose
// save asked a question is walked again with every question answered
// "Hayır": a window left open whose grid shows what is stored shows the
// stored figures and counts in its labels too, read on the same line, in
// every grid answered so, saved or not (a window that closes shows no labels).
// A refusal shown as the window is closed (its question answered, the save
// it started refused) keeps the window open with the typed cell as it was,
// and speaks the window's words.
// Not walked, each for its reason: rows past the first three (past the first
// for the text cells), as a row's cells take typing alike; a cell that shows
// nothing and whose editor takes no letters, a number's cell the first two
// kinds walk; a cell whose editor is no widget inside the grid (a pick list
// or a window of its own), as nothing is typed in it; a column the grid
// hides, as the clerk cannot reach it (listed in the trace).
// The grids of a window opened for a new record (the windows of the same
// commands and units, each kind once, whose grids that take typing show no
// row as they open) are walked by a test of their own: the window's "Yeni"
// pressed where it shows one, the step the window asks before its grid has a
// line taken (the suggested order's report made, the count's stocks listed),
// a line added as the clerk adds it where it has none (Insert, else
// the window's "Satır Ekle" or "+"), every cell of the line that takes typing
// in place typed left to right (a code the walk's small fixture knows by the
// column's caption, the walk's long text, its letter first, where the editor
// takes letters, a figure with more decimals than a column keeps where the
// cell keeps no text, or where the save's refusal quotes the text typed
// there), and the save pressed, every question answered "Evet" (a window
// with no save command keeps each entry as it is made).
// The texts stored are found in the database (every text column searched for
// the walk's letter, however few characters it keeps): each must be, blanks
// and all, the one its cell shows (a window that closes as saved: what the
// cell showed as the save was pressed), and a window left open shows what the
// same window opened anew shows where it opens on the stored record. A save
// where neither was compared is no walk: it stands on the list with its reason. A refusal keeps the window open with what each
// cell took, and speaks the window's words. The grids where the fixture makes
// no record stand on a list with their reasons. Not walked there, each for
// its reason: a grid that shows no row and is out of sight as its window
// opens (on a tab page not shown, or shown only once a step before it is
// done: the count's corrected lines, the personnel card's education and
// career grids, the damage file's payments and pictures, the stock card's
// and the stock list's models), as the walk opens no tab page and those
// windows open on a stored record, not for a new one.
#include "reports/ReportsEntry.h"
#include "accounts/bank/Banka.h"
#include "accounts/cash/Kasa.h"
#include "db/DbError.h"
#include "reports/ReportsSchema.h"

#include "mainwindow/Commands.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <map>
#include <iostream>

using namespace tornaly;

namespace izgara_yazimi {

QString S(const char* s) { return QString::fromUtf8(s); }

// A window of the main window's commands, made anew each time it is asked for.
struct Pencere {
    QString ad;
    std::function<QWidget*(SessionContext&, QWidget* sahip)> yap;
};

QList<Pencere> anaPencereninPencereleri()
{
    QList<Pencere> liste;
    QSet<QString> gorulen;
    for (const Command& c : MainCommands()) {
        FormFactory yap = Targets().form(c.target);
        const QString anahtar = c.target + QLatin1Char('/') + QString::number(c.mode) + QLatin1Char('/') + c.key;
        if (!yap || gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        liste << Pencere{c.id, [c, yap](SessionContext& ctx, QWidget* sahip) {
                             OpenRequest r;
                             r.target = c.target;
                             r.ctx = &ctx;
                             r.owner = sahip;
                             r.mode = c.mode;
                             r.key = c.key;
                             r.codeType = c.codeType;
                             if (c.today)
                                 r.day = QDate::currentDate();
                             QWidget* w = yap(r);
                             if (w && !w->isWindow())
                                 w->setWindowFlag(Qt::Window, true);
                             return w;
                         }};
    }
    // The windows registered to be opened that no command of the main window
    // names, opened as a plain request.
    for (const QString& ad : Targets().names()) {
        FormFactory yap = Targets().form(ad);
        if (!yap || gorulen.contains(ad + S("/0/")))
            continue;
        bool komutlu = false;
        for (const QString& g : gorulen)
            komutlu = komutlu || g.startsWith(ad + QLatin1Char('/'));
        if (komutlu)
            continue;
        gorulen.insert(ad + S("/0/"));
        liste << Pencere{ad, [ad, yap](SessionContext& ctx, QWidget* sahip) {
                             OpenRequest r;
                             r.target = ad;
                             r.ctx = &ctx;
                             r.owner = sahip;
                             QWidget* w = yap(r);
                             if (w && !w->isWindow())
                                 w->setWindowFlag(Qt::Window, true);
                             return w;
                         }};
    }
    return liste;
}

// The grids of `pencere` in the order they were made.
QList<QAbstractItemView*> izgaralar(QWidget* pencere)
{
    QList<QAbstractItemView*> liste;
    for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>())
        if (v->window() == pencere && v->model() && !qobject_cast<QHeaderView*>(v)
            && v->metaObject()->className() != QByteArray("QComboBoxListView"))
            liste << v;
    return liste;
}

constexpr int kSatirSiniri = 40;

// What a grid shows, row by row (the first rows only), each row's cells joined.
QStringList gorunen(const QAbstractItemView* v)
{
    QStringList satirlar;
    const QAbstractItemModel* m = v->model();
    for (int r = 0; r < std::min(m->rowCount(), kSatirSiniri); ++r) {
        QStringList hucreler;
        for (int c = 0; c < m->columnCount(); ++c)
            hucreler << m->index(r, c).data(Qt::DisplayRole).toString();
        satirlar << hucreler.join(QLatin1Char('|'));
    }
    return satirlar;
}

// The first cell of the grid's stored rows that takes typing, invalid when none.
// Whether a cell shows a number (or nothing): a number is typed over it.
bool sayiMi(const QModelIndex& i)
{
    const QString yazi = i.data(Qt::DisplayRole).toString().trimmed();
    bool sayi = false;
    QLocale().toDouble(yazi, &sayi);
    return sayi || yazi.isEmpty();
}

// Whether the grid hides column `c` from the clerk: nothing is typed there.
bool gizliKolon(const QAbstractItemView* v, int c)
{
    if (auto* t = qobject_cast<const QTableView*>(v))
        return t->isColumnHidden(c);
    if (auto* t = qobject_cast<const QTreeView*>(v))
        return t->isColumnHidden(c);
    return false;
}

// With `ikinci`, the first such cell of the other kind (a number after a
// text, a text after a number), invalid when none.
QModelIndex yazilanHucre(const QAbstractItemView* v, int ikinci = 0)
{
    if (v->editTriggers() == QAbstractItemView::NoEditTriggers)
        return {};
    const QAbstractItemModel* m = v->model();
    // Past the first two, every cell of the first row that shows a text or
    // nothing (a cell that shows nothing takes a text where its editor takes
    // letters), other than the two cells above.
    if (ikinci >= 2) {
        if (m->rowCount() == 0 || ikinci - 2 >= m->columnCount())
            return {};
        const QModelIndex i = m->index(0, ikinci - 2);
        if (!(m->flags(i) & Qt::ItemIsEditable) || !(m->flags(i) & Qt::ItemIsEnabled) || gizliKolon(v, i.column())
            || (sayiMi(i) && !i.data(Qt::DisplayRole).toString().trimmed().isEmpty())
            || i == yazilanHucre(v, 0) || i == yazilanHucre(v, 1))
            return {};
        return i;
    }
    QModelIndex ilk;
    for (int r = 0; r < std::min(m->rowCount(), 3); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (!(m->flags(i) & Qt::ItemIsEditable) || !(m->flags(i) & Qt::ItemIsEnabled) || gizliKolon(v, c))
                continue;
            if (!ikinci)
                return i;
            if (!ilk.isValid())
                ilk = i;
            else if (sayiMi(i) != sayiMi(ilk))
                return i;
        }
    return {};
}

// The value typed over `shown`: a number gets more decimals than any column
// keeps, a text blanks around it and a length most columns refuse or cut.
QString yazilacak(const QString& shown, bool metin = false)
{
    bool sayi = false;
    QLocale().toDouble(shown.trimmed(), &sayi);
    if (!metin && (sayi || shown.trimmed().isEmpty()))
        return QLocale().toString(7.123456789, 'f', 9);
    return S("  ") + shown.trimmed() + S(" Şİ") + QString(60, QChar(u'ç')) + S("  ");
}

// Whether the cell's editor takes letters.
bool harfAlir(QWidget* editor)
{
    auto* le = qobject_cast<QLineEdit*>(editor);
    if (!le)
        return false;
    if (!le->validator())
        return true;
    QString deneme = S("Şİ");
    int yer = 0;
    return le->validator()->validate(deneme, yer) != QValidator::Invalid;
}

// The window's own save command ("Kaydet", "Sakla"), when it shows one the clerk can press.
QAbstractButton* kaydetDugmesi(QWidget* pencere)
{
    static const QRegularExpression kaydet(S("^(Kaydet|Sakla)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (b->window() == pencere && b->isVisible() && b->isEnabled()
            && (b->text().remove(QLatin1Char('&')).trimmed().contains(kaydet)
                || (b->text().trimmed().size() <= 1 && b->toolTip().trimmed().contains(kaydet))))
            return b;
    return nullptr;
}

// A box that saves each entry as it is made ("Otomatik Sakla") unticked as
// the clerk unticks it, so that the save asks whether to keep the entries.
void otomatikSaklamayiKaldir(QWidget* pencere)
{
    static const QRegularExpression otomatik(S("^Otomatik (Sakla|Kaydet)"));
    for (QCheckBox* b : pencere->findChildren<QCheckBox*>())
        if (b->window() == pencere && b->isVisible() && b->isEnabled() && b->isChecked()
            && b->text().remove(QLatin1Char('&')).trimmed().contains(otomatik)) {
            b->click();
            QApplication::processEvents();
        }
}

// Windows that run their own loop (a dialog's exec()): the one a step waits
// for is handed to that step from inside its loop and closed after it; any
// other is closed from inside its loop as "İptal" would close it. No timer,
// no waiting: the showing posts one event, and the loop delivers it.
class DiyalogKapatici : public QObject {
public:
    std::function<void(QWidget*)> bekleyen;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto* d = qobject_cast<QDialog*>(o);
        if (!d || !d->isModal())
            return false;
        const QPointer<QDialog> dp = d;
        std::function<void(QWidget*)> adim = std::exchange(bekleyen, {});
        QMetaObject::invokeMethod(
            d,
            [dp, adim] {
                if (dp && adim) {
                    QApplication::setActiveWindow(dp);
                    adim(dp);
                }
                if (dp && dp->isVisible())
                    dp->reject();
                // A window that will not be left (its row refused again) is
                // ended as the walk's own: its loop must not wait.
                if (dp && dp->isVisible())
                    dp->QDialog::done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return false;
    }
};

DiyalogKapatici* kapatici = nullptr;

// Runs `adim` on the window a double click on the first row of list `v`
// opens (beside it, or in a loop of its own); false when it opens none.
bool satirdanAc(QAbstractItemView* v, const std::function<void(QWidget*)>& adim)
{
    bool acildi = false;
    const QWidgetList once = QApplication::topLevelWidgets();
    kapatici->bekleyen = [&](QWidget* w) {
        acildi = true;
        adim(w);
    };
    test::HucreyeCiftTikla(v, 0, 0);
    QApplication::processEvents();
    kapatici->bekleyen = {};
    if (acildi)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!once.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
            const QPointer<QWidget> wp = w;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QApplication::setActiveWindow(w);
            adim(w);
            delete wp.data();
            return true;
        }
    return false;
}

// A window of the walk: `ac` makes it anew, runs the step on it while it is
// open and takes it down again.
struct Yol {
    QString ad;
    std::function<void(SessionContext&, QWidget* sahip, const std::function<void(QWidget*)>& adim)> ac;
};

Yol yolu(const Pencere& p)
{
    return {p.ad, [p](SessionContext& ctx, QWidget* sahip, const std::function<void(QWidget*)>& adim) {
                const QPointer<QWidget> w = p.yap(ctx, sahip);
                if (!w)
                    return;
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->show();
                QApplication::setActiveWindow(w);
                adim(w);
                delete w.data();
            }};
}

// The units run in a loop of their own: those the main window's commands run,
// then every other registered unit as a plain request. The step is run on the
// window they show, inside that loop; a unit that throws is passed by.
QList<Yol> rutinYollari(QList<Command> komutlar, bool hepsi)
{
    QList<Yol> liste;
    QSet<QString> gorulen;
    QSet<QString> komutlu;
    for (const Command& c : komutlar)
        komutlu.insert(c.target);
    for (const QString& ad : Targets().names())
        if (hepsi && !komutlu.contains(ad) && Targets().routine(ad)) {
            Command c;
            c.id = ad;
            c.target = ad;
            komutlar << c;
        }
    for (const Command& c : komutlar) {
        RoutineOpener ac = Targets().routine(c.target);
        const QString anahtar = c.target + QLatin1Char('/') + QString::number(c.mode) + QLatin1Char('/') + c.key;
        if (!ac || gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        liste << Yol{c.id, [c, ac](SessionContext& ctx, QWidget* sahip, const std::function<void(QWidget*)>& adim) {
                         OpenRequest r;
                         r.target = c.target;
                         r.ctx = &ctx;
                         r.owner = sahip;
                         r.mode = c.mode;
                         r.key = c.key;
                         r.codeType = c.codeType;
                         if (c.today)
                             r.day = QDate::currentDate();
                         const QWidgetList once = QApplication::topLevelWidgets();
                         bool acildi = false;
                         kapatici->bekleyen = [&](QWidget* w) {
                             acildi = true;
                             adim(w);
                         };
                         try {
                             ac(r);
                         } catch (...) {
                         }
                         kapatici->bekleyen = {};
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (!acildi && !once.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                                 const QPointer<QWidget> wp = w;
                                 acildi = true;
                                 w->setAttribute(Qt::WA_DeleteOnClose, false);
                                 QApplication::setActiveWindow(w);
                                 adim(w);
                                 delete wp.data();
                             }
                     }};
    }
    return liste;
}

// The window's edit mode entered where it has a button for it.
void duzenlemeyeGec(QWidget* w)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QString yazi = b->text().remove(QLatin1Char('&')).trimmed();
        if ((yazi == S("Düzelt") || yazi == S("Değiştir")) && b->isVisible() && b->isEnabled()) {
            b->click();
            QApplication::processEvents();
            return;
        }
    }
}

// The windows that show one stored work order, opened on the open ones of
// the demo company, in their edit mode.
QList<Yol> isEmriYollari(Db& db)
{
    QList<Command> komutlar;
    QList<Yol> liste;
    Query q(db, S("SELECT IS_EMRI_NO, FYILI FROM ISEMRI WHERE COALESCE(KAPANDI, 'H') <> 'E' ORDER BY IS_EMRI_NO"));
    q.exec();
    for (int n = 0; n < 3 && q.next(); ++n) {
        const QString no = q.str(S("IS_EMRI_NO"));
        for (const char* hedef : {entry::TFormDispoz, entry::TFormIsDetay}) {
            const QString ad = QString::fromLatin1(hedef);
            const FormFactory yap = Targets().form(ad);
            if (!yap)
                continue;
            const Yol yol = yolu(Pencere{ad + S(" ") + no, [ad, yap, no](SessionContext& c, QWidget* sahip) {
                                            OpenRequest r;
                                            r.target = ad;
                                            r.ctx = &c;
                                            r.owner = sahip;
                                            r.key = no;
                                            QWidget* w = yap(r);
                                            if (w && !w->isWindow())
                                                w->setWindowFlag(Qt::Window, true);
                                            return w;
                                        }});
            liste << Yol{yol.ad, [yol](SessionContext& c, QWidget* sahip, const std::function<void(QWidget*)>& adim) {
                             yol.ac(c, sahip, [&](QWidget* w) {
                                 duzenlemeyeGec(w);
                                 adim(w);
                             });
                         }};
        }
        Command c;
        c.id = QString::fromLatin1(entry::IsEmriFaturaKes) + S(" ") + no;
        c.target = QString::fromLatin1(entry::IsEmriFaturaKes);
        c.key = no;
        c.mode = q.value(S("FYILI")).toInt();
        komutlar << c;
    }
    q.finish();
    return liste << rutinYollari(komutlar, false);
}

// The boxes of the walk: every question answered "Evet", or in the second
// pass "Hayır" wherever the question offers it.
class Cevaplar : public ScriptedMessages {
public:
    bool hayir = false;

    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton def,
                   const QString& caption) override
    {
        if (hayir && (buttons & MsgNo))
            answer(MsgNo);
        return ScriptedMessages::show(icon, text, buttons, def, caption);
    }
};

class GridWriteTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
        SetMessageService(&mesajlar);
        qApp->installEventFilter(&m_kapatici);
        kapatici = &m_kapatici;
    }

    void TearDown() override
    {
        SetMessageService(&messages);
        kapatici = nullptr;
        qApp->removeEventFilter(&m_kapatici);
        DbTest::TearDown();
    }

    Cevaplar mesajlar;

private:
    DiyalogKapatici m_kapatici;
};

// The names of the columns of the company's tables, in capitals.
QSet<QString> kolonAdlari(Db& db)
{
    QSet<QString> adlar;
    Query q(db, db.backend() == Backend::PostgreSQL
                    ? S("SELECT DISTINCT column_name AS AD FROM information_schema.columns "
                        "WHERE table_schema = current_schema()")
                    : S("SELECT DISTINCT p.name AS AD FROM sqlite_master m, pragma_table_info(m.name) p "
                        "WHERE m.type = 'table'"));
    q.exec();
    while (q.next())
        adlar.insert(q.str(S("AD")).toUpper());
    q.finish();
    return adlar;
}

// Whether the span [bas, son) of `metin` falls inside one of the places
// where `metin` quotes one of `alintilar`.
bool alintida(const QString& metin, qsizetype bas, qsizetype son, const QStringList& alintilar)
{
    for (const QString& tam : alintilar) {
        // The text may be quoted cut to what its column keeps.
        for (qsizetype boy = tam.trimmed().size(); boy >= std::min<qsizetype>(tam.trimmed().size(), 10); --boy) {
            const QString a = tam.trimmed().left(boy);
            if (a.isEmpty())
                break;
            for (qsizetype yer = metin.indexOf(a, 0, Qt::CaseInsensitive); yer >= 0;
                 yer = metin.indexOf(a, yer + 1, Qt::CaseInsensitive))
                if (yer <= bas && son <= yer + a.size())
                    return true;
        }
    }
    return false;
}

// A box that speaks the database's words to the clerk: a column's name, the
// database layer's own "does not fit" text, or one of its general texts.
QString kolonAdiDiyen(const ScriptedMessages& m, const QSet<QString>& kolonlar, const QStringList& alintilar)
{
    static const QRegularExpression ad(S("[A-Z][A-Z0-9_]{2,}"));
    for (const auto& e : m.entries()) {
        for (const DbError::Kind tur :
             {DbError::Kind::Busy, DbError::Kind::UniqueViolation, DbError::Kind::ConnectionFailed,
              DbError::Kind::DiskFull, DbError::Kind::ReadOnly, DbError::Kind::IoError, DbError::Kind::TooLong,
              DbError::Kind::FileGone, DbError::Kind::Other})
            if (e.text.contains(DbErrorUserText(tur)))
                return e.text;
        // The refusal of a text its column does not hold, which names the column.
        static const QRegularExpression sigmaz(
            QRegularExpression::escape(TooLongError(S("TABLO"), S("KOLON"), 111111, 222222).text())
                .replace(S("KOLON"), S("\\S+"))
                .replace(S("111111"), S("\\d+"))
                .replace(S("222222"), S("\\d+")));
        if (e.text.contains(sigmaz))
            return e.text;
        for (auto i = ad.globalMatch(e.text); i.hasNext();) {
            const QRegularExpressionMatch k = i.next();
            const qsizetype bas = k.capturedStart(), son = k.capturedEnd();
            // A whole word: no letter of the language on either side.
            if ((bas > 0 && (e.text.at(bas - 1).isLetterOrNumber() || e.text.at(bas - 1) == QLatin1Char('_')))
                || (son < e.text.size() && (e.text.at(son).isLetterOrNumber() || e.text.at(son) == QLatin1Char('_'))))
                continue;
            // A box that quotes what the clerk typed or a cell of the line
            // showed ("Kasa Kodu Bulunamadı: ...") names the clerk's words there.
            if (kolonlar.contains(k.captured()) && !alintida(e.text, bas, son, alintilar))
                return e.text;
        }
    }
    return {};
}

// The texts the window's visible labels show.
QStringList etiketler(QWidget* pencere)
{
    QStringList liste;
    for (QLabel* l : pencere->findChildren<QLabel*>())
        if (l->window() == pencere && l->isVisible())
            liste << l->text();
    return liste;
}

// Whether a box said something (went wrong): a question asked is no refusal.
bool reddedildi(const ScriptedMessages& m)
{
    for (const auto& e : m.entries())
        if (e.icon != MsgIcon::Confirmation)
            return true;
    return false;
}

TEST_F(GridWriteTest, EveryEditedGridShowsWhatTheWindowOpenedAnewShows)
{
    QList<Yol> tablo;
    for (const Pencere& p : anaPencereninPencereleri())
        tablo << yolu(p);
    tablo << rutinYollari(MainCommands(), true);
    tablo << isEmriYollari(db);
    ASSERT_FALSE(tablo.isEmpty());
    const qsizetype anaPencereler = tablo.size();
    QSet<QByteArray> siniflar;
    const bool iz = std::getenv("TORNALY_IZGARA_IZI") != nullptr;
    const QSet<QString> kolonlar = kolonAdlari(db);
    ASSERT_TRUE(kolonlar.contains(S("KAYIT_SURUM")));
    int izgara = 0, yazilan = 0, etiketKiyas = 0, kapanisReddi = 0;
    QStringList hatalar, gizliler;
    for (qsizetype t = 0; t < tablo.size(); ++t) {
        const Yol p = tablo.at(t);
        SCOPED_TRACE(p.ad.toStdString());
        QWidget sahip;
        QList<QPair<int, int>> duzenlenenler; // a grid and which of its cells
        p.ac(ctx, &sahip, [&](QWidget* ilk) {
            const QList<QAbstractItemView*> ilkIzgaralar = izgaralar(ilk);
            // The columns the grid hides that would take typing are not
            // typed in: the clerk cannot reach them.
            for (int i = 0; i < ilkIzgaralar.size(); ++i) {
                const QAbstractItemModel* m = ilkIzgaralar.at(i)->model();
                for (int c = 0; m->rowCount() > 0 && c < m->columnCount(); ++c)
                    if (gizliKolon(ilkIzgaralar.at(i), c) && (m->flags(m->index(0, c)) & Qt::ItemIsEditable)
                        && ilkIzgaralar.at(i)->editTriggers() != QAbstractItemView::NoEditTriggers)
                        gizliler << p.ad + S(" #") + QString::number(i) + S(" column ") + QString::number(c)
                                + S(": hidden from the clerk");
            }
            for (int i = 0; i < ilkIzgaralar.size(); ++i)
                for (int ikinci = 0; ikinci < 2 + ilkIzgaralar.at(i)->model()->columnCount(); ++ikinci)
                    if (yazilanHucre(ilkIzgaralar.at(i), ikinci).isValid())
                        duzenlenenler << qMakePair(i, ikinci);
            // A kind of window counts as walked once it showed a grid to type
            // in: one opened empty is walked again when a row opens it.
            if (!duzenlenenler.isEmpty())
                siniflar.insert(ilk->metaObject()->className());
            // A list's row opened as the clerk opens it (a double click): the
            // window it opens is walked in turn, each kind of window once.
            for (int i = 0; t < anaPencereler && i < ilkIzgaralar.size(); ++i) {
                QAbstractItemView* v = izgaralar(ilk).value(i);
                if (!v || !v->isVisible() || v->model()->rowCount() == 0 || duzenlenenler.contains(qMakePair(i, 0)))
                    continue;
                QByteArray sinif;
                satirdanAc(v, [&](QWidget* acilan) { sinif = acilan->metaObject()->className(); });
                mesajlar.clear();
                if (sinif.isEmpty() || siniflar.contains(sinif))
                    continue;
                siniflar.insert(sinif);
                tablo << Yol{p.ad + S(" > ") + QString::fromLatin1(sinif),
                             [p, i](SessionContext& c, QWidget* sahibi, const std::function<void(QWidget*)>& adim) {
                                 p.ac(c, sahibi, [&](QWidget* ust) {
                                     if (QAbstractItemView* g = izgaralar(ust).value(i))
                                         satirdanAc(g, adim);
                                 });
                             }};
            }
        });
        mesajlar.clear();
        // Every question answered "Evet", then again every one "Hayır" in
        // the grids whose save asked one.
        QSet<qsizetype> sorulan;
        for (const bool hayir : {false, true})
        for (qsizetype d = 0; d < duzenlenenler.size(); ++d) {
            if (hayir && !sorulan.contains(d))
                continue;
            const auto& e = duzenlenenler.at(d);
            const int n = e.first;
            const int ikinci = e.second;
            QStringList sonraEtiket, tazeEtiket;
            QString ad, yazilanMetin, gosterilen, sonraHucre, tazeHucre;
            int kolonNo = -1;
            QStringList once, sonra, taze, alanlar;
            int satir = -1, gecerli = -1;
            bool red = false, tutuldu = false, kaydet = false, acildi = false, kapandi = false, kapanirkenDedi = false;
            p.ac(ctx, &sahip, [&](QWidget* w) {
                const QPointer<QAbstractItemView> v = izgaralar(w).value(n);
                if (!v)
                    return;
                const QModelIndex hucre = yazilanHucre(v, ikinci);
                if (!hucre.isValid())
                    return;
                ad = p.ad + S(" ") + v->metaObject()->className() + S(" ") + v->objectName() + S(" #")
                    + QString::number(n) + S(" column ") + QString::number(hucre.column());
                once = gorunen(v);
                gosterilen = hucre.data(Qt::DisplayRole).toString();
                // The other cells of the row, a box may quote to say which
                // line it means.
                alanlar = gorunen(v).value(hucre.row()).split(QLatin1Char('|'));
                const QString yazi = yazilacak(gosterilen, ikinci >= 2);
                yazilanMetin = yazi.trimmed();
                satir = hucre.row();
                const int kolon = hucre.column();
                kolonNo = kolon;
                otomatikSaklamayiKaldir(w);
                mesajlar.clear();
                v->setFocus();
                v->setCurrentIndex(hucre);
                v->edit(hucre);
                const QPointer<QWidget> editor = QApplication::focusWidget();
                if (!editor || !v->isAncestorOf(editor) || editor == v)
                    return;
                // A cell that shows nothing and takes no letters is a number's,
                // walked by the first two cells' kinds.
                if (ikinci >= 2 && !harfAlir(editor))
                    return;
                acildi = true;
                if (auto* le = qobject_cast<QLineEdit*>(editor.data()))
                    le->selectAll();
                else if (auto* sb = qobject_cast<QAbstractSpinBox*>(editor.data()))
                    sb->selectAll();
                test::HarfHarfYaz(editor, yazi);
                if (editor)
                    QTest::keyClick(editor, Qt::Key_Return);
                QApplication::processEvents(); // the delegate hands the cell over once the key is done
                if (v && v->model()->rowCount() > 1)
                    v->setCurrentIndex(v->model()->index(satir == 0 ? 1 : 0, kolon));
                if (QAbstractButton* b = kaydetDugmesi(w)) {
                    kaydet = true;
                    mesajlar.hayir = hayir;
                    b->click();
                    QApplication::processEvents();
                }
                red = reddedildi(mesajlar);
                for (const auto& m : mesajlar.entries())
                    if (m.buttons & MsgNo)
                        sorulan.insert(d);
                // A refusal is said in the window's words, not the database's.
                if (const QString dedi = kolonAdiDiyen(mesajlar, kolonlar, QStringList{yazilanMetin, gosterilen} + alanlar); !dedi.isEmpty())
                    hatalar << ad + S(": said ") + dedi;
                if (iz)
                    std::cerr << "  said: " << mesajlar.texts().join(S(" | ")).toStdString() << std::endl;
                if (!v) {
                    hatalar << ad + S(": the window went away with the grid");
                    return;
                }
                // A window that closes as saved shows its grid no more.
                kapandi = !w->isVisible();
                sonra = gorunen(v);
                sonraHucre = v->model()->index(satir, kolon).data(Qt::DisplayRole).toString();
                sonraEtiket = etiketler(w);
                gecerli = v->currentIndex().row();
                // A refused value the window still holds as unsaved is said
                // again (or asked about) when the window is closed.
                mesajlar.clear();
                w->close();
                kapanirkenDedi = !mesajlar.texts().isEmpty();
                tutuldu = red && kapanirkenDedi;
                // A save the closing question started and refused keeps the
                // window open with what was typed, and says why in its words.
                if (reddedildi(mesajlar)) {
                    ++kapanisReddi;
                    if (iz)
                        std::cerr << "  refused while closing: " << mesajlar.texts().join(S(" | ")).toStdString()
                                  << std::endl;
                    const QString kapanirkenGoren
                        = v ? v->model()->index(satir, kolon).data(Qt::DisplayRole).toString() : QString();
                    if (!w->isVisible())
                        hatalar << ad + S(": refused while closing, yet closed: ") + mesajlar.texts().join(S(" | "));
                    else if (kapanirkenGoren != sonraHucre)
                        hatalar << ad + S(": refused while closing, the cell shows ") + kapanirkenGoren
                                + S(" / typed ") + sonraHucre;
                    if (const QString dedi = kolonAdiDiyen(mesajlar, kolonlar, QStringList{yazilanMetin, gosterilen} + alanlar); !dedi.isEmpty())
                        hatalar << ad + S(": said while closing ") + dedi;
                    // The window is let go as the walk's own.
                    w->hide();
                }
            });
            mesajlar.hayir = false;
            mesajlar.clear();
            if (!acildi)
                continue;
            ++izgara;
            p.ac(ctx, &sahip, [&](QWidget* yeni) {
                QAbstractItemView* v = izgaralar(yeni).value(n);
                if (v)
                    taze = gorunen(v);
                if (v && kolonNo >= 0)
                    tazeHucre = v->model()->index(satir, kolonNo).data(Qt::DisplayRole).toString();
                // The labels of the line that was the current one, as the
                // clerk reads them once the line is clicked.
                if (v && hayir && gecerli >= 0 && gecerli < v->model()->rowCount()) {
                    v->setCurrentIndex(v->model()->index(gecerli, std::max(0, v->currentIndex().column())));
                    QApplication::processEvents();
                }
                tazeEtiket = etiketler(yeni);
            });
            mesajlar.clear();
            const bool yazildi = taze != once;
            if (yazildi)
                ++yazilan;
            if (iz)
                std::cerr << ad.toStdString() << (hayir ? " (Hayır)" : "") << ": " << (yazildi ? "written" : "not written")
                          << (red ? ", refused" : "") << (tutuldu ? " and kept" : "") << (kaydet ? ", saved" : "") << (kapandi ? ", closed" : "")
                          << (sonra == taze ? "" : ", DIFFERS") << std::endl;
            // A window left open on "Hayır" whose grid shows what is stored
            // shows the stored figures and counts in its labels too.
            if (hayir && !kapandi && (yazildi || sonra == taze))
                ++etiketKiyas;
            if (hayir && !kapandi && (yazildi || sonra == taze) && sonraEtiket != tazeEtiket)
                hatalar << ad + S(": after \"Hayır\" the labels show ") + sonraEtiket.join(S("|"))
                        + S(" / opened anew ") + tazeEtiket.join(S("|"));
            // A refused value is not stored.
            if (red && !yazilanMetin.isEmpty() && taze.value(satir).contains(yazilanMetin))
                hatalar << ad + S(": refused, yet stored ") + taze.value(satir);
            // A window that closed as saved is judged by the same window
            // opened again on the record: the typed cell shows what the
            // grid showed there at the closing, but for the blanks around
            // it (the other cells may show what the posting after the save
            // wrote, as the voucher's number).
            if (kapandi && kaydet && !red && sonraHucre.trimmed() != tazeHucre.trimmed())
                hatalar << ad + S(": closed as saved, shown ") + sonraHucre + S(" / stored ") + tazeHucre;
            if (sonra == taze || kapandi)
                continue;
            // Saved without a word, the grid shows what was kept, or the
            // window says so when it is closed.
            if (yazildi || (red && !tutuldu) || (kaydet && !red && !kapanirkenDedi))
                hatalar << ad + S(": ")
                        + (yazildi ? S("shown ") : red ? S("refused, shown ") : S("saved silently, shown "))
                        + sonra.value(satir) + S(" / stored ") + taze.value(satir);
        }
    }
    if (iz)
        std::cerr << "not typed in: " << gizliler.join(S("; ")).toStdString() << std::endl;
    if (iz)
        std::cerr << tablo.size() << " windows, " << izgara << " grids, " << yazilan << " written, "
                  << hatalar.size() << " wrong, labels compared after \"Hayır\" " << etiketKiyas
                  << ", refused while closing " << kapanisReddi << std::endl;
    EXPECT_GT(izgara, 0);
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
}


// ---- The grids of a window opened for a new record -------------------------

// The texts the walk typed that the database holds: every text column of
// every table searched for the walk's first letter (a column that keeps no
// more than a few characters keeps it too), each value found once, as
// stored.
QStringList yazilanlarSaklanan(Db& db)
{
    QMap<QString, QStringList> tablolar;
    {
        Query q(db, db.backend() == Backend::PostgreSQL
                        ? S("SELECT table_name AS TABLO, column_name AS AD FROM information_schema.columns "
                            "WHERE table_schema = current_schema() "
                            "AND data_type IN ('character varying', 'character', 'text')")
                        : S("SELECT m.name AS TABLO, p.name AS AD FROM sqlite_master m, pragma_table_info(m.name) p "
                            "WHERE m.type = 'table' AND (UPPER(p.type) LIKE '%CHAR%' OR UPPER(p.type) LIKE '%TEXT%')"));
        q.exec();
        while (q.next())
            tablolar[q.str(S("TABLO"))] << q.str(S("AD"));
        q.finish();
    }
    QStringList bulunan;
    for (auto t = tablolar.cbegin(); t != tablolar.cend(); ++t) {
        QStringList kosul;
        for (const QString& k : t.value())
            kosul << S("\"") + k + S("\" LIKE '%Ş%'");
        Query q(db, S("SELECT * FROM \"") + t.key() + S("\" WHERE ") + kosul.join(S(" OR ")));
        q.exec();
        while (q.next())
            for (const QString& k : t.value()) {
                const QString d = q.str(k);
                if (d.contains(S("Ş")))
                    bulunan << d;
            }
        q.finish();
    }
    return bulunan;
}

// The window's own command that starts a new record ("Yeni", "Yeni Kayıt",
// with or without its key, "Yeni- F3"), by its caption or, on a button that
// shows a sign, by its tip; a command that makes a record of another kind
// ("Yeni Stok Kartı") is not it.
QAbstractButton* yeniDugmesi(QWidget* pencere)
{
    static const QRegularExpression yeni(S("^Yeni( Kayıt)?\\s*-?\\s*(\\(?F\\d+\\)?)?$"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (b->window() == pencere && b->isVisible() && b->isEnabled()
            && (b->text().remove(QLatin1Char('&')).trimmed().contains(yeni)
                || (b->text().trimmed().size() <= 1 && b->toolTip().trimmed().contains(yeni))))
            return b;
    return nullptr;
}

// The text typed in column `c` of a new line: blanks around it, the walk's
// letter first (so a column that keeps five characters keeps it), the
// column's number, and more than most columns keep.
QString yeniYazi(int c)
{
    return S("  Ş") + QString::number(c) + S("İ") + QString(60, QChar(u'ç')) + S("  ");
}

// Whether a stored text `d` is what was left of the text typed in column `c`.
bool yeniYazidan(const QString& d, int c)
{
    const QString t = yeniYazi(c).trimmed(), b = d.trimmed();
    return b.size() >= 2 && (t.startsWith(b) || t.toUpper().startsWith(b));
}

// The grids of the window that show no row as it opens and take typing.
QList<int> bosIzgaralar(QWidget* w)
{
    QList<int> liste;
    const QList<QAbstractItemView*> v = izgaralar(w);
    for (int i = 0; i < v.size(); ++i)
        if (v.at(i)->isVisible() && v.at(i)->model()->rowCount() == 0
            && v.at(i)->editTriggers() != QAbstractItemView::NoEditTriggers)
            liste << i;
    return liste;
}

// The step a clerk takes in a window opened for a new record before its grid
// has a line to type in, by the window's class: the suggested order's report
// made ("&Yeniden Hazırla"), the count's stocks listed (Enter in its stock
// code box); the second, whether the window opened anew shows its stored
// lines only after the same step (the count's page listed again).
const std::map<QByteArray, std::pair<std::function<void(QWidget*)>, bool>> kSatirOncesi = {
    {QByteArrayLiteral("tornaly::invoicing::TFormAylikRapor"),
     {[](QWidget* w) {
         for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
             if (b->isVisible() && b->isEnabled() && b->text() == S("&Yeniden Hazırla")) {
                 b->click();
                 QApplication::processEvents();
                 return;
             }
     }, false}},
    {QByteArrayLiteral("tornaly::stock::TFormMikDevret"),
     {[](QWidget* w) {
         if (auto* e = w->findChild<QLineEdit*>(S("EditKod")); e && e->isVisible()) {
             e->setFocus();
             QTest::keyClick(e, Qt::Key_Return);
             QApplication::processEvents();
         }
     }, true}},
};

// The grids of windows opened for a new record where the walk's small
// fixture makes no stored line, each with its reason (the window's class and
// its grid). A grid that does save, or one not on the list that does not,
// fails the walk: the list only shrinks.
const std::map<QString, const char*> kYeniKayitsizlar = {
    {S("tornaly::invoicing::TFormSipAl GridSatir"),
     "the received order's lines come from the stock panel beside them (a stock chosen and added), not from "
     "the line grid: Insert there adds none"},
    {S("tornaly::invoicing::TFormAlisA cxGrid1"),
     "the purchase's lines come from a stock or labour chosen in the lists beside the grid (Insert there opens "
     "a new stock or labour card): no line is added in the grid"},
    {S("tornaly::accounts::TFormCSBordroHrk Grid"),
     "the slip's lines come from the cheque entry window, a window of its own: no line is added in the grid"},
    {S("tornaly::invoicing::TFormIEFatura cxGrid1"),
     "the work order's invoice shows the lines of the work order it is opened on: opened with none, it has none to add"},
    {S("tornaly::workshop::TFormIsDagit Grid"),
     "a plan line's start is not typed in place: it comes with the clerk chosen for the line (\"Seçili Satır "
     "İçin En Ugun Personeli Seç\", a window of its own); the save refuses \"1. satır: Başlangıç tarih ve saati "
     "girilmeden satır saklanamaz!\""},
    {S("tornaly::accounts::TFormMFis GridSatir"),
     "the voucher's new line opens no editor in place: its kind is set by a letter key and its code picked with "
     "Enter from the list of that kind, a window of its own"},
    {S("tornaly::invoicing::TFormSatisA GridSatir"),
     "the sales invoice shown is a stored one: opened with none, it has no line to add"},
    {S("tornaly::invoicing::TFormSipAktar GridDetay"), "the transfer's lines are those of the orders chosen above them: none is added by hand"},
    {S("tornaly::stock::TFormFytXfer GridHarita"), "the price transfer's lists are filled from the price file read: none is added by hand"},
    {S("tornaly::stock::TFormFytXfer ListOlmayan"), "the price transfer's lists are filled from the price file read: none is added by hand"},
    {S("tornaly::stock::TFormFytXfer ListTekrar"), "the price transfer's lists are filled from the price file read: none is added by hand"},
};

TEST_F(GridWriteTest, EveryNewRecordGridShowsWhatWasSaved)
{
    QList<Yol> tablo;
    for (const Pencere& p : anaPencereninPencereleri())
        tablo << yolu(p);
    // A unit the registry opens with the kind of record its list's command
    // gives it: the bank movement as the bank list's "Banka-Kasa İşlemleri" opens it.
    QList<Command> komutlar = MainCommands();
    Command banka;
    banka.id = QString::fromLatin1(entry::BankaHrkGir);
    banka.target = banka.id;
    banka.codeType = 'I';
    komutlar << banka;
    // The work plan as the work order's command opens it: on an open work
    // order that has no plan yet.
    {
        Query q(db, S("SELECT IS_EMRI_NO FROM ISEMRI WHERE COALESCE(KAPANDI, 'H') <> 'E' "
                      "AND IS_EMRI_NO NOT IN (SELECT ISEMRINO FROM IEPLAN) ORDER BY IS_EMRI_NO"));
        q.exec();
        if (q.next()) {
            Command plan;
            plan.id = QString::fromLatin1(entry::IsPlanGir);
            plan.target = plan.id;
            plan.key = q.str(S("IS_EMRI_NO"));
            plan.mode = 1;
            komutlar << plan;
        }
        q.finish();
    }
    tablo << rutinYollari(komutlar, true);
    const bool iz = std::getenv("TORNALY_IZGARA_IZI") != nullptr;
    const QSet<QString> kolonlar = kolonAdlari(db);
    // The walk's small fixture: the codes a new line's cells take, by the
    // column's caption (a bank of one account, so no picker opens).
    QMap<QString, QString> fikstur;
    accounts::BankaKaydet(db, {S("IZB"), S("Izgara Bankası"), {}}, true);
    accounts::BankaHesabi hesap;
    hesap.BANKA_KOD = S("IZB");
    hesap.HESAP_NO = S("100");
    hesap.HESAR_TURU = S("1");
    accounts::BankaHesabiKaydet(ctx, db, hesap, true);
    fikstur.insert(S("Banka Kodu"), S("IZB"));
    accounts::KasaKaydet(db, {S("IZK"), S("Izgara Kasası")}, true);
    fikstur.insert(S("Kasa Kodu"), S("IZK"));
    QSet<QByteArray> siniflar;
    QStringList hatalar, yapilamayan;
    QStringList onceki = yazilanlarSaklanan(db);
    int izgara = 0, saklanan = 0;
    for (const Yol& p : tablo) {
        SCOPED_TRACE(p.ad.toStdString());
        QWidget sahip;
        QList<int> bos;
        p.ac(ctx, &sahip, [&](QWidget* w) {
            const QByteArray sinif = w->metaObject()->className();
            if (siniflar.contains(sinif))
                return;
            bos = bosIzgaralar(w);
            if (!bos.isEmpty())
                siniflar.insert(sinif);
        });
        mesajlar.clear();
        for (const int n : bos) {
            QString ad, neden, anahtar, dedi;
            QStringList sonraHepsi;
            QList<QPair<int, QString>> yazilanlar; // a cell's column and what was typed there
            QStringList sonra;
            bool red = false, kaydet = false, kapandi = false, yazildi = false;
            p.ac(ctx, &sahip, [&](QWidget* w) {
                if (QAbstractButton* b = yeniDugmesi(w)) {
                    b->click();
                    QApplication::processEvents();
                }
                otomatikSaklamayiKaldir(w);
                const QPointer<QAbstractItemView> v = izgaralar(w).value(n);
                if (!v)
                    return;
                anahtar = QString::fromLatin1(w->metaObject()->className()) + S(" ") + v->objectName();
                ad = p.ad + S(" ") + anahtar + S(" #") + QString::number(n);
                // The step the window asks before its grid has a line.
                if (const auto adim = kSatirOncesi.find(w->metaObject()->className()); adim != kSatirOncesi.end()) {
                    adim->second.first(w);
                    mesajlar.clear();
                }
                // A line added as the clerk adds it: Insert in the grid.
                if (v && v->model()->rowCount() == 0) {
                    v->setFocus();
                    QTest::keyClick(v, Qt::Key_Insert);
                    QApplication::processEvents();
                }
                // Or the window's own command for it ("Satır Ekle", "Ekle").
                static const QRegularExpression satirEkleyen(S("^(Satır Ekle|Ekle$|Yeni Satır)"));
                if (v->model()->rowCount() == 0)
                    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                        if (b->window() == w && b->isVisible() && b->isEnabled()
                            && satirEkleyen
                                   .match(b->text().trimmed().size() <= 1 ? b->toolTip().trimmed()
                                                                          : b->text().remove(QLatin1Char('&')).trimmed())
                                   .hasMatch()) {
                            b->click();
                            QApplication::processEvents();
                            break;
                        }
                if (!v || v->model()->rowCount() == 0) {
                    neden = S("no line is added");
                    if (!mesajlar.texts().isEmpty())
                        neden += S(": ") + mesajlar.texts().join(S(" | "));
                    return;
                }
                mesajlar.clear();
                // Every cell of the line that takes typing in place, left to
                // right: a code the fixture knows by the column's caption, the
                // walk's text where the editor takes letters, and a figure
                // where the cell took no letters.
                const auto yaz = [&](const QModelIndex& hucre, const QString& yazi) -> bool {
                    v->setFocus();
                    v->setCurrentIndex(hucre);
                    v->edit(hucre);
                    const QPointer<QWidget> editor = QApplication::focusWidget();
                    if (!editor || !v->isAncestorOf(editor) || editor == v || !harfAlir(editor))
                        return false;
                    if (auto* le = qobject_cast<QLineEdit*>(editor.data()))
                        le->selectAll();
                    test::HarfHarfYaz(editor, yazi);
                    if (editor)
                        QTest::keyClick(editor, Qt::Key_Return);
                    QApplication::processEvents();
                    return true;
                };
                for (int c = 0; v && v->model()->rowCount() > 0 && c < v->model()->columnCount(); ++c) {
                    const QModelIndex hucre = v->model()->index(0, c);
                    const Qt::ItemFlags f = v->model()->flags(hucre);
                    if (!(f & Qt::ItemIsEditable) || !(f & Qt::ItemIsEnabled) || gizliKolon(v, c))
                        continue;
                    const QString baslik = v->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                    if (iz)
                        std::cerr << "  column " << c << " " << baslik.toStdString() << std::endl;
                    if (fikstur.contains(baslik)) {
                        yaz(hucre, fikstur.value(baslik));
                        mesajlar.clear();
                        continue;
                    }
                    if (!yaz(hucre, yeniYazi(c)) || !v)
                        continue;
                    yazildi = true;
                    const QString aldigi = v->model()->index(0, c).data(Qt::DisplayRole).toString();
                    if (aldigi.contains(S("Ş")))
                        yazilanlar << qMakePair(c, aldigi);
                    else if (aldigi.trimmed().isEmpty() || sayiMi(v->model()->index(0, c)))
                        yaz(v->model()->index(0, c), yazilacak(QString()));
                    mesajlar.clear();
                }
                if (!v || !yazildi) {
                    neden = S("no cell of the new line takes typing");
                    return;
                }
                mesajlar.clear();
                QAbstractButton* b = kaydetDugmesi(w);
                // A window with no save command keeps each entry as it is
                // made (the suggested order's amounts).
                kaydet = true;
                if (b)
                    b->click();
                QApplication::processEvents();
                // A refusal that quotes a text typed in a cell of figures (a
                // price): the cell gets a figure and the save is pressed again.
                for (int tekrar = 0; tekrar < 10 && v && reddedildi(mesajlar) && kaydetDugmesi(w); ++tekrar) {
                    bool sayiHucresi = false;
                    for (qsizetype k = yazilanlar.size() - 1; k >= 0; --k)
                        if (mesajlar.texts().join(S("\n")).contains(yazilanlar.at(k).second.trimmed().left(20))) {
                            sayiHucresi = true;
                            yaz(v->model()->index(0, yazilanlar.at(k).first), yazilacak(QString()));
                            yazilanlar.removeAt(k);
                        }
                    if (!sayiHucresi || !v)
                        break;
                    mesajlar.clear();
                    if (QAbstractButton* yine = kaydetDugmesi(w))
                        yine->click();
                    QApplication::processEvents();
                }
                red = reddedildi(mesajlar);
                if (iz)
                    std::cerr << ad.toStdString() << " said: " << mesajlar.texts().join(S(" | ")).toStdString()
                              << std::endl;
                dedi = mesajlar.texts().join(S(" | "));
                QStringList alinti;
                for (const auto& y : yazilanlar)
                    alinti << y.second;
                if (const QString kolonDedi = kolonAdiDiyen(mesajlar, kolonlar, alinti); !kolonDedi.isEmpty())
                    hatalar << ad + S(": said ") + kolonDedi;
                kapandi = !w->isVisible();
                if (v && !kapandi)
                    sonraHepsi = gorunen(v);
                for (const auto& y : yazilanlar)
                    sonra << (v && !kapandi && v->model()->rowCount() > 0
                                  ? v->model()->index(0, y.first).data(Qt::DisplayRole).toString()
                                  : QString());
                mesajlar.clear();
                w->hide();
            });
            mesajlar.clear();
            if (ad.isEmpty())
                continue;
            ++izgara;
            // What this walk stored of the texts it typed.
            QStringList saklanmis = yazilanlarSaklanan(db);
            for (const QString& d : std::as_const(onceki))
                saklanmis.removeOne(d);
            onceki += saklanmis;
            const bool saklandi = !saklanmis.isEmpty() || (kaydet && !red);
            if (kaydet && !saklandi)
                neden = S("the save refuses: ") + dedi;
            // A window left open on its saved record, opened anew: where it
            // opens on what was stored, its grid is compared with the one
            // the save left (the figures typed too).
            QStringList taze;
            if (kaydet && saklandi && !kapandi) {
                p.ac(ctx, &sahip, [&](QWidget* yeni) {
                    if (const auto adim = kSatirOncesi.find(yeni->metaObject()->className());
                        adim != kSatirOncesi.end() && adim->second.second) {
                        adim->second.first(yeni);
                        mesajlar.clear();
                    }
                    if (QAbstractItemView* v = izgaralar(yeni).value(n))
                        taze = gorunen(v);
                });
                mesajlar.clear();
            }
            bool metinKiyas = false;
            for (const QString& d : std::as_const(saklanmis))
                for (const auto& y : std::as_const(yazilanlar))
                    metinKiyas = metinKiyas || yeniYazidan(d, y.first);
            if (neden.isEmpty() && kaydet && saklandi && !metinKiyas && taze.isEmpty())
                neden = S("saved, yet no text typed is stored and the window opened anew shows no line to compare");
            if (iz)
                std::cerr << ad.toStdString() << ": " << (neden.isEmpty() ? "saved" : neden.toStdString())
                          << (kapandi ? ", closed" : "") << ", stored " << saklanmis.join(S(" | ")).toStdString()
                          << std::endl;
            if (!neden.isEmpty())
                yapilamayan << ad + S(": ") + neden;
            if (neden.isEmpty() == kYeniKayitsizlar.contains(anahtar))
                hatalar << ad + (neden.isEmpty() ? S(": saved, yet listed as making no record")
                                                 : S(": makes no record (") + neden + S("), not listed"));
            if (!kaydet)
                continue;
            // A refused save keeps the window open with what the cells took.
            for (qsizetype k = 0; !saklandi && k < yazilanlar.size(); ++k)
                if (kapandi || sonra.at(k) != yazilanlar.at(k).second)
                    hatalar << ad + S(": refused, the typed text is gone from column ")
                            + QString::number(yazilanlar.at(k).first) + S(": ") + sonra.at(k);
            if (!saklandi || !neden.isEmpty())
                continue;
            ++saklanan;
            // The grid shows what was written: each typed cell shows the
            // text stored from it (a window that closed as saved, what the
            // cell showed as the save was pressed: opened again, it shows
            // what is stored), and every stored text the walk typed is the
            // one its cell shows.
            for (qsizetype k = 0; k < yazilanlar.size(); ++k) {
                const QString gosterilen = kapandi ? yazilanlar.at(k).second : sonra.at(k);
                QStringList bu;
                for (const QString& d : std::as_const(saklanmis))
                    if (yeniYazidan(d, yazilanlar.at(k).first))
                        bu << d;
                if ((gosterilen.contains(S("Ş")) || !bu.isEmpty())
                    && (bu.isEmpty() || bu.count(gosterilen) != bu.size()))
                    hatalar << ad + S(": column ") + QString::number(yazilanlar.at(k).first) + S(" shows ")
                            + gosterilen + S(" / stored ") + bu.join(S(" | "));
            }
            // A window left open on its saved record shows what the same
            // window opened anew shows, where it opens on what was stored.
            if (kapandi)
                continue;
            if (!taze.isEmpty() && taze != sonraHepsi)
                hatalar << ad + S(": saved, shown ") + sonraHepsi.join(S(" / ")) + S("; opened anew ")
                        + taze.join(S(" / "));
        }
    }
    if (iz)
        std::cerr << izgara << " new-record grids, " << saklanan << " saved; not saved:\n  "
                  << yapilamayan.join(S("\n  ")).toStdString() << std::endl;
    EXPECT_GT(izgara, 0);
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
}

} // namespace izgara_yazimi
