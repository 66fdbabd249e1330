// A refused save keeps the typed work. Every window the main window's
// commands open on the demo company, and every window a double click on the
// first row of one of their lists opens, that shows a save command ("Kaydet",
// "Sakla", "Kartı Kaydet", F2) and a text field the clerk can type in, gets a
// value typed into its first such field while every other such field is
// emptied as the clerk empties it (a required code or name left blank); the
// save is pressed and every box answered. When the save is refused with a
// message, the window must still be open, still take typing where it took it
// before, and every field must still hold what it held when the save was
// pressed.
//
// Each window is walked so once for each kind of typed work a save may be
// refused on (Yazim): a required field emptied; a date that is no date typed
// into a date field beside a text typed in another field; a line of a grid
// being typed (its cell's editor still open) when the save is pressed with
// the mouse; a long text typed into every text field bound to a column (as
// much as the field takes). A save that takes the long texts stores each as
// the window shows it; one that refuses them names a field by its caption,
// not the database column. (The refusals of the other kinds are looked at for
// the typed work they keep, not for their wording: a field left empty or a
// date mistyped is refused with the window's own message for it.)
// Whatever the save does with the line being typed, it is not dropped: the
// grid still shows it, in the line or in its open editor, or the save that
// closed the window stored it in the column its grid's column is bound to (a
// grid's column bound to none is listed as not looked at). A date that is no
// date is refused: a save that takes it stores what was not typed.
#include "reports/tests/PencereYolu.h"

#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "sql/SqlHelpers.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <map>
#include <iostream>

using namespace tornaly;

namespace kayit_reddi {

using namespace pencere_yolu;

// The window's save command: its caption names saving, or F2 presses it;
// one the clerk can press, or (`kapali`) one closed until the record is in edit.
QAbstractButton* saklaDugmesi(QWidget* pencere, bool kapali = false)
{
    static const QRegularExpression kaydet(S("\\b(Kaydet|Sakla)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
        if (b->window() != pencere || !b->isVisible() || b->isEnabled() == kapali || qobject_cast<QCheckBox*>(b))
            continue;
        const QString yazi = b->text().remove(QLatin1Char('&')).trimmed();
        if (yazi.contains(kaydet) || b->shortcut() == QKeySequence(Qt::Key_F2)
            || (yazi.size() <= 1 && b->toolTip().contains(kaydet)))
            return b;
    }
    return nullptr;
}

// The window's command that puts it in edit ("Yeni", "Düzelt", "Değiştir"),
// by its caption or, on a button that shows a sign, by its tip.
QAbstractButton* duzenDugmesi(QWidget* pencere)
{
    static const QRegularExpression duzen(S("^(Yeni|Düzelt|Değiştir)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
        if (b->window() != pencere || !b->isVisible() || !b->isEnabled())
            continue;
        const QString yazi = b->text().remove(QLatin1Char('&')).trimmed();
        if (yazi.contains(duzen) || (yazi.size() <= 1 && b->toolTip().trimmed().contains(duzen)))
            return b;
    }
    return nullptr;
}

// Whether `w` is one of the window's own fields, not a grid's cell editor.
bool kendiAlani(QWidget* pencere, QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;
    return w->window() == pencere;
}

// The text fields the clerk can type in, in the order they were made.
QList<QLineEdit*> yazilanAlanlar(QWidget* pencere)
{
    QList<QLineEdit*> liste;
    for (QLineEdit* e : pencere->findChildren<QLineEdit*>())
        if (kendiAlani(pencere, e) && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()))
            liste << e;
    return liste;
}

// What every field of the window holds, and whether it takes typing.
QStringList alanlar(QWidget* pencere)
{
    QStringList liste;
    for (QWidget* w : pencere->findChildren<QWidget*>()) {
        if (!kendiAlani(pencere, w) || !w->isVisible())
            continue;
        const QString ad = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        const QString duzen = w->isEnabled() ? S("") : S(" (closed)");
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget()))
            liste << ad + duzen + (e->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            liste << ad + duzen + S(": ") + c->currentText();
        else if (auto* k = qobject_cast<QCheckBox*>(w))
            liste << ad + duzen + S(": ") + QString::number(k->checkState());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            liste << ad + duzen + (t->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + t->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            liste << ad + duzen + (t->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + t->toPlainText();
    }
    return liste;
}

// The lines in which the two lists differ.
QStringList farklar(const QStringList& once, const QStringList& sonra)
{
    QStringList liste;
    for (qsizetype i = 0; i < std::max(once.size(), sonra.size()); ++i)
        if (once.value(i) != sonra.value(i))
            liste << S("was \"") + once.value(i) + S("\", is \"") + sonra.value(i) + S("\"");
    return liste;
}

// Whether the save was refused: a box warned or said an error (a question
// asked or a note that the record was stored is no refusal).
bool reddetti(const ScriptedMessages& m)
{
    for (const auto& e : m.entries())
        if (e.icon == MsgIcon::Warning || e.icon == MsgIcon::Error)
            return true;
    return false;
}

// A field that reads a date: it reads what is typed (a date, a number) and
// shows a date or asks for one, or its mask is a date's.
QLineEdit* tarihAlani(QWidget* pencere)
{
    static const QRegularExpression tarih(S(R"(^\d{2}[./]\d{2}[./]\d{4})"));
    for (QLineEdit* e : pencere->findChildren<QLineEdit*>())
        if (kendiAlani(pencere, e) && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && ((SayiOkurMu(e) && (e->text().trimmed().contains(tarih) || e->placeholderText() == S("gg.aa.yyyy")))
                || e->inputMask().startsWith(S("99.99.9999")) || e->inputMask().startsWith(S("99/99/9999"))))
            return e;
    return nullptr;
}

// The line being typed: `metin` typed into the first text cell (not one that
// holds a figure) of the first grid the clerk types in, its editor left open.
struct Satir {
    QPointer<QTableView> izgara;
    QPersistentModelIndex hucre;
    QPointer<QLineEdit> editor;
};

Satir satirAc(QWidget* pencere, const QString& metin)
{
    for (QTableView* t : pencere->findChildren<QTableView*>()) {
        if (t->window() != pencere || !t->isVisible() || !t->isEnabled() || !t->model()
            || t->model()->rowCount() == 0 || t->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const QModelIndex i = t->model()->index(0, c);
            static const QRegularExpression rakam(S(R"(^[-+]?[0-9][0-9.,:/ %]*$)"));
            if (t->isColumnHidden(c) || !(i.flags() & Qt::ItemIsEditable) || !(i.flags() & Qt::ItemIsEnabled)
                || i.data(Qt::EditRole).typeId() != QMetaType::QString
                || (i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
                || rakam.match(i.data(Qt::DisplayRole).toString().trimmed()).hasMatch())
                continue;
            t->setFocus();
            t->scrollTo(i);
            t->setCurrentIndex(i);
            t->edit(i);
            for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !SayiOkurMu(e)) {
                    e->setFocus();
                    e->selectAll();
                    test::HarfHarfYaz(e, metin);
                    // A cell that takes no letters (a figure) is no line's text.
                    if (e->text() == metin)
                        return {t, i, e};
                    break;
                }
            if (QWidget* f = QApplication::focusWidget(); f && f != t && t->isAncestorOf(f))
                QTest::keyClick(f, Qt::Key_Escape);
        }
    }
    return {};
}

// Whether the grid still shows `metin` in the line's column: in a line, or in
// an editor open on it.
bool satirdaVar(const Satir& s, const QString& metin)
{
    if (!s.izgara)
        return false;
    if (s.editor && s.editor->isVisible() && s.editor->text().contains(metin))
        return true;
    const QAbstractItemModel* m = s.izgara->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, s.hucre.column()).data(Qt::DisplayRole).toString().contains(metin))
            return true;
    return false;
}

// The text of the line being typed: four letters of its own for each window
// walked, so that the line stored by one window's save is told from another's.
QString& satirMetni()
{
    static QString metin = S("DAAA");
    return metin;
}

void sonrakiSatirMetni()
{
    QString& m = satirMetni();
    for (qsizetype i = m.size() - 1; i > 0; --i) {
        if (m[i] != QLatin1Char('Z')) {
            m[i] = QChar(m[i].unicode() + 1);
            return;
        }
        m[i] = QLatin1Char('A');
    }
}

// How many rows of the table hold `metin` in the column the grid's column is
// bound to ("TABLO.KOLON"); -1 where the grid's column is bound to none.
int saklananSatirlar(const Db& db, const QString& kolon, const QString& metin)
{
    if (kolon.isEmpty())
        return -1;
    return SqlLookup(db,
                     S("SELECT COUNT(*) FROM %1 WHERE TRIM(%2) = :M").arg(kolon.section(QLatin1Char('.'), 0, 0),
                                                                  kolon.section(QLatin1Char('.'), 1)),
                     metin)
        .toInt();
}

// The captions of the window's fields: the labels that name a field (their
// buddy), without the shortcut's mark and the colon.
QStringList alanBasliklari(QWidget* pencere)
{
    QStringList out;
    for (QLabel* l : pencere->findChildren<QLabel*>())
        if (l->buddy() && l->window() == pencere) {
            const QString b = l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
            if (!b.isEmpty())
                out << b;
        }
    return out;
}

// Fields whose stored text the long-text kind does not compare with what the
// window shows (window class, column), each with its reason.
const std::map<std::pair<QString, QString>, const char*> kKarsilastirilmayanlar = {};

// A kind of typed work a save is pressed on: what it types (false where the
// window has no place for it), whether the save is pressed with the mouse,
// and whether a save that takes it is a fault (it stores what was not typed).
struct Yazim {
    QString ad;
    std::function<bool(QWidget*, Satir*)> yaz;
    bool fareyle = false;
    bool reddedilmeli = false;
};

const QList<Yazim>& yazimlar()
{
    static const QString uzun = QString(S("Uzun bir metin ")).repeated(10);
    static const QList<Yazim> liste = {
        {S("a required field emptied"),
         [](QWidget* w, Satir*) {
             const QPointer<QWidget> pencere = w;
             const QList<QLineEdit*> yazilanlar = yazilanAlanlar(w);
             if (yazilanlar.isEmpty())
                 return false;
             test::HarfHarfYaz(yazilanlar.first(), S("Dene"));
             for (QLineEdit* e : yazilanlar.mid(1))
                 if (pencere && e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->text().isEmpty()) {
                     e->setFocus();
                     e->selectAll();
                     QTest::keyClick(e, Qt::Key_Backspace);
                 }
             return true;
         }},
        {S("a date that is no date"),
         [](QWidget* w, Satir*) {
             QLineEdit* tarih = tarihAlani(w);
             const QList<QLineEdit*> yazilanlar = yazilanAlanlar(w);
             if (!tarih)
                 return false;
             for (QLineEdit* e : yazilanlar)
                 if (e != tarih && !SayiOkurMu(e)) {
                     e->setFocus();
                     test::HarfHarfYaz(e, S("Dene"));
                     break;
                 }
             if (!tarih->isVisible())
                 return false;
             tarih->setFocus();
             tarih->selectAll();
             test::HarfHarfYaz(tarih, S("31.02.2020a"));
             return true;
         },
         false, true},
        {S("a line being typed"),
         [](QWidget* w, Satir* s) {
             *s = satirAc(w, satirMetni());
             return s->editor != nullptr;
         },
         true},
        {S("a text longer than its column"),
         [](QWidget* w, Satir*) {
             const QPointer<QWidget> pencere = w;
             const QList<QLineEdit*> yazilanlar = yazilanAlanlar(w);
             if (yazilanlar.isEmpty())
                 return false;
             // Every field bound to a column (the first field where none is),
             // each with a text of its own as long as the field takes.
             QList<QLineEdit*> yazilacak;
             for (QLineEdit* e : yazilanlar)
                 if (!BagliKolon(e).isEmpty() && !SayiOkurMu(e))
                     yazilacak << e;
             if (yazilacak.isEmpty())
                 yazilacak << yazilanlar.first();
             for (QLineEdit* e : yazilacak) {
                 if (!pencere || !e->isVisible() || !e->isEnabled() || e->isReadOnly())
                     continue;
                 e->setFocus();
                 e->selectAll();
                 test::HarfHarfYaz(e, (satirMetni() + uzun).left(e->maxLength()));
             }
             return true;
         }},
    };
    return liste;
}

using RefusedSaveTest = PencereYoluTest;

TEST_F(RefusedSaveTest, ARefusedSaveLeavesTheWindowInEditWithEverythingTyped)
{
    QList<Yol> tablo;
    for (const Pencere& p : anaPencereninPencereleri())
        tablo << yolu(p);
    tablo << rutinYollari();
    ASSERT_FALSE(tablo.isEmpty());
    const qsizetype anaPencereler = tablo.size();
    QSet<QByteArray> siniflar;
    const bool iz = std::getenv("TORNALY_RED_IZI") != nullptr;
    QStringList hatalar;
    // The windows whose stored line is not looked at, each with its reason.
    QStringList atlananlar;
    int karsilastirilan = 0;
    for (qsizetype y = 0; y < yazimlar().size(); ++y) {
        const Yazim& yazim = yazimlar().at(y);
        SCOPED_TRACE(yazim.ad.toStdString());
        int yurunen = 0, reddedilen = 0;
        for (qsizetype t = 0; t < tablo.size(); ++t) {
            const Yol p = tablo.at(t);
            SCOPED_TRACE(p.ad.toStdString());
            if (iz)
                std::cerr << yazim.ad.toStdString() << ": " << p.ad.toStdString() << std::endl;
            QWidget sahip;
            p.ac(ctx, &sahip, [&](QWidget* w) {
                const QPointer<QWidget> pencere = w;
                siniflar.insert(w->metaObject()->className());
                // The windows the window's lists open, each kind of window once.
                const QList<QAbstractItemView*> listeler = izgaralar(w);
                for (int i = 0; y == 0 && t < anaPencereler && i < listeler.size(); ++i) {
                    QAbstractItemView* v = izgaralar(w).value(i);
                    if (!v || !v->isVisible() || v->model()->rowCount() == 0
                        || v->editTriggers() != QAbstractItemView::NoEditTriggers)
                        continue;
                    QByteArray sinif;
                    satirdanAc(v, [&](QWidget* acilan) { sinif = acilan->metaObject()->className(); });
                    messages.clear();
                    if (!pencere)
                        return;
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
                // A window that shows its record closed for typing is put in edit.
                if (yazilanAlanlar(w).isEmpty())
                    if (QAbstractButton* d = duzenDugmesi(w)) {
                        d->click();
                        QApplication::processEvents();
                        messages.clear();
                        if (!pencere)
                            return;
                    }
                // A window whose record shows no save or no place for the kind is put in edit too.
                Satir satir;
                if (!saklaDugmesi(w) && !saklaDugmesi(w, true))
                    return;
                if (!saklaDugmesi(w) || !yazim.yaz(w, &satir)) {
                    QAbstractButton* d = duzenDugmesi(w);
                    if (!d)
                        return;
                    d->click();
                    QApplication::processEvents();
                    messages.clear();
                    if (!pencere || !saklaDugmesi(w) || !yazim.yaz(w, &satir))
                        return;
                }
                QApplication::processEvents();
                QAbstractButton* sakla = pencere ? saklaDugmesi(w) : nullptr;
                // A cell that refused the text as it was typed (no date, no
                // figure) holds no line being typed.
                if (!sakla || (satir.izgara && reddetti(messages)))
                    return;
                ++yurunen;
                const QStringList once = alanlar(w);
                // The bound fields' texts as the window shows them at the save.
                QList<std::pair<QString, QString>> yazilanMetinler;
                if (y == yazimlar().size() - 1)
                    for (QLineEdit* e : yazilanAlanlar(w))
                        if (!BagliKolon(e).isEmpty() && e->text().startsWith(satirMetni().left(e->maxLength()))) {
                            const auto neden = kKarsilastirilmayanlar.find({QString::fromLatin1(w->metaObject()->className()),
                                                                            BagliKolon(e)});
                            if (neden == kKarsilastirilmayanlar.end())
                                yazilanMetinler << std::pair{BagliKolon(e), e->text().trimmed()};
                            else
                                atlananlar << p.ad + S(": ") + BagliKolon(e) + S(": ") + QString::fromUtf8(neden->second);
                        }
                // The column the line being typed is stored in, and how many
                // rows held its text before the save.
                const QString satirKolonu = satir.izgara ? BagliKolon(satir.izgara, satir.hucre.column()) : QString();
                const int saklananOnce = satir.izgara ? saklananSatirlar(db, satirKolonu, satirMetni()) : -1;
                messages.clear();
                if (yazim.fareyle)
                    QTest::mouseClick(sakla, Qt::LeftButton);
                else
                    sakla->click();
                QApplication::processEvents();
                const bool red = reddetti(messages);
                const QString mesajlar = messages.texts().join(S(" | "));
                if (iz)
                    std::cerr << yazim.ad.toStdString() << ": " << p.ad.toStdString() << ": "
                              << (red ? "refused: " : "saved: ") << mesajlar.toStdString() << std::endl;
                if (satir.izgara && pencere && w->isVisible() && !satirdaVar(satir, satirMetni()))
                    hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar
                                   + S("): the line being typed is gone from the grid (column \"")
                                   + satir.izgara->model()->headerData(satir.hucre.column(), Qt::Horizontal).toString()
                                   + S("\")");
                // A save that closes the window has stored the line being typed.
                if (satir.izgara && !red && (!pencere || !w->isVisible())) {
                    if (saklananOnce < 0)
                        atlananlar << p.ad + S(": the grid's column \"")
                                          + satir.hucre.model()->headerData(satir.hucre.column(), Qt::Horizontal).toString()
                                          + S("\" is bound to no column, the stored line not looked at");
                    else if (saklananSatirlar(db, satirKolonu, satirMetni()) <= saklananOnce)
                        hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar + S("): the save closed the window, ")
                                       + satirKolonu + S(" holds no line \"") + satirMetni() + S("\"");
                }
                // A save that takes the texts stores each as the window shows it;
                // one that refuses them names a field by its caption (a label
                // that names a field), not the column. A column's name within
                // a caption ("Hasar KM") is the caption's.
                karsilastirilan += int(yazilanMetinler.size());
                QString basliksiz = mesajlar;
                if (red && !yazilanMetinler.isEmpty()) {
                    for (const QString& b : alanBasliklari(w))
                        basliksiz.remove(QRegularExpression(S("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(b)),
                                                            QRegularExpression::CaseInsensitiveOption
                                                                | QRegularExpression::UseUnicodePropertiesOption));
                    if (basliksiz == mesajlar)
                        hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar
                                       + S("): the refusal names no field by its caption");
                }
                for (const auto& [kolon, metin] : yazilanMetinler) {
                    const QString ad = kolon.section(QLatin1Char('.'), 1);
                    if (red && basliksiz.contains(QRegularExpression(S("\\b%1\\b").arg(ad))))
                        hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar + S("): the refusal names the column ")
                                       + ad;
                    else if (!red && saklananSatirlar(db, kolon, metin) < 1)
                        hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar + S("): ") + kolon
                                       + S(" does not hold \"") + metin + S("\" the window showed");
                }
                if (!red && yazim.reddedilmeli)
                    hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar
                                   + S("): the save took it without a word");
                if (!red)
                    return;
                ++reddedilen;
                if (!pencere || !w->isVisible()) {
                    hatalar << yazim.ad + S(": ") + p.ad + S(": the window closed on a refused save");
                    return;
                }
                const QStringList fark = farklar(once, alanlar(w));
                if (!fark.isEmpty())
                    hatalar << yazim.ad + S(": ") + p.ad + S(" (") + mesajlar + S("): ") + fark.join(S("; "));
                messages.clear();
            });
            messages.clear();
            sonrakiSatirMetni();
        }
        if (iz)
            std::cerr << yazim.ad.toStdString() << ": " << tablo.size() << " windows, " << yurunen << " typed, "
                      << reddedilen << " refused" << std::endl;
        EXPECT_GT(yurunen, 0);
    }
    std::cerr << "bound text fields typed long and compared with what was stored: " << karsilastirilan << std::endl;
    std::cerr << "windows whose stored line or text is not looked at: " << atlananlar.size() << "\n"
              << atlananlar.join(S("\n")).toStdString() << std::endl;
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
}

} // namespace kayit_reddi
