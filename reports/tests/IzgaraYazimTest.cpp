// A grid shows what was written. Every window the main window's commands open
// on the demo company (the windows they make and the units they run in a loop
// of their own), and every window a double click on the first row of one of
// their lists opens, is walked for its grids with a cell the clerk can type
// in. In each such grid the first cell that takes typing gets a value the
// save rounds, cuts, normalises or refuses (a number with more decimals than
// the column keeps, a text with blanks around it and longer than most
// columns), sent with Enter as the clerk sends it; the row is left for the
// next one and the window's "Kaydet" or "Sakla" pressed, every question
// answered "Evet". Then what the grid shows is compared with what the same
// window opened anew shows: once the row was written, the two must be the
// same; a typed value refused with a message must not stay in the grid as if
// it were stored (a window that still holds it says so again when closed).
// A window that closes as saved shows no grid to compare.
#include "reports/tests/PencereYolu.h"
#include "testsupport/HucreTiklama.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iostream>

using namespace tornaly;

namespace izgara_yazimi {

using namespace pencere_yolu;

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
QModelIndex yazilanHucre(const QAbstractItemView* v)
{
    if (v->editTriggers() == QAbstractItemView::NoEditTriggers)
        return {};
    const QAbstractItemModel* m = v->model();
    for (int r = 0; r < std::min(m->rowCount(), 3); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if ((m->flags(i) & Qt::ItemIsEditable) && (m->flags(i) & Qt::ItemIsEnabled))
                return i;
        }
    return {};
}

// The value typed over `shown`: a number gets more decimals than any column
// keeps, a text blanks around it and a length most columns refuse or cut.
QString yazilacak(const QString& shown)
{
    bool sayi = false;
    QLocale().toDouble(shown.trimmed(), &sayi);
    if (sayi || shown.trimmed().isEmpty())
        return QLocale().toString(7.123456789, 'f', 9);
    return S("  ") + shown.trimmed() + S(" Şİ") + QString(60, QChar(u'ç')) + S("  ");
}

using GridWriteTest = PencereYoluTest;

TEST_F(GridWriteTest, EveryEditedGridShowsWhatTheWindowOpenedAnewShows)
{
    QList<Yol> tablo;
    for (const Pencere& p : anaPencereninPencereleri())
        tablo << yolu(p);
    tablo << rutinYollari();
    ASSERT_FALSE(tablo.isEmpty());
    const qsizetype anaPencereler = tablo.size();
    QSet<QByteArray> siniflar;
    const bool iz = std::getenv("TORNALY_IZGARA_IZI") != nullptr;
    int izgara = 0, yazilan = 0;
    QStringList hatalar;
    for (qsizetype t = 0; t < tablo.size(); ++t) {
        const Yol p = tablo.at(t);
        SCOPED_TRACE(p.ad.toStdString());
        QWidget sahip;
        QList<int> duzenlenenler;
        p.ac(ctx, &sahip, [&](QWidget* ilk) {
            siniflar.insert(ilk->metaObject()->className());
            const QList<QAbstractItemView*> ilkIzgaralar = izgaralar(ilk);
            for (int i = 0; i < ilkIzgaralar.size(); ++i)
                if (yazilanHucre(ilkIzgaralar.at(i)).isValid())
                    duzenlenenler << i;
            // A list's row opened as the clerk opens it (a double click): the
            // window it opens is walked in turn, each kind of window once.
            for (int i = 0; t < anaPencereler && i < ilkIzgaralar.size(); ++i) {
                QAbstractItemView* v = izgaralar(ilk).value(i);
                if (!v || !v->isVisible() || v->model()->rowCount() == 0 || duzenlenenler.contains(i))
                    continue;
                QByteArray sinif;
                satirdanAc(v, [&](QWidget* acilan) { sinif = acilan->metaObject()->className(); });
                messages.clear();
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
        messages.clear();
        for (const int n : duzenlenenler) {
            QString ad;
            QStringList once, sonra, taze;
            int satir = -1;
            bool red = false, tutuldu = false, kaydet = false, acildi = false, kapandi = false;
            p.ac(ctx, &sahip, [&](QWidget* w) {
                const QPointer<QAbstractItemView> v = izgaralar(w).value(n);
                if (!v)
                    return;
                const QModelIndex hucre = yazilanHucre(v);
                if (!hucre.isValid())
                    return;
                ad = p.ad + S(" ") + v->metaObject()->className() + S(" ") + v->objectName() + S(" #")
                    + QString::number(n);
                once = gorunen(v);
                const QString yazi = yazilacak(hucre.data(Qt::DisplayRole).toString());
                satir = hucre.row();
                const int kolon = hucre.column();
                messages.clear();
                v->setFocus();
                v->setCurrentIndex(hucre);
                v->edit(hucre);
                const QPointer<QWidget> editor = QApplication::focusWidget();
                if (!editor || !v->isAncestorOf(editor) || editor == v)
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
                    b->click();
                    QApplication::processEvents();
                }
                red = reddedildi(messages);
                if (iz)
                    std::cerr << "  said: " << messages.texts().join(S(" | ")).toStdString() << std::endl;
                if (!v) {
                    hatalar << ad + S(": the window went away with the grid");
                    return;
                }
                // A window that closes as saved shows its grid no more.
                kapandi = !w->isVisible();
                sonra = gorunen(v);
                // A refused value the window still holds as unsaved is said
                // again (or asked about) when the window is closed.
                messages.clear();
                w->close();
                tutuldu = red && !messages.texts().isEmpty();
            });
            messages.clear();
            if (!acildi)
                continue;
            ++izgara;
            p.ac(ctx, &sahip, [&](QWidget* yeni) {
                if (QAbstractItemView* v = izgaralar(yeni).value(n))
                    taze = gorunen(v);
            });
            messages.clear();
            const bool yazildi = taze != once;
            if (yazildi)
                ++yazilan;
            if (iz)
                std::cerr << ad.toStdString() << ": " << (yazildi ? "written" : "not written")
                          << (red ? ", refused" : "") << (tutuldu ? " and kept" : "") << (kaydet ? ", saved" : "") << (kapandi ? ", closed" : "")
                          << (sonra == taze ? "" : ", DIFFERS") << std::endl;
            if (sonra == taze || kapandi)
                continue;
            if (yazildi || (red && !tutuldu))
                hatalar << ad + S(": ") + (yazildi ? S("shown ") : S("refused, shown ")) + sonra.value(satir)
                        + S(" / stored ") + taze.value(satir);
        }
    }
    if (iz)
        std::cerr << tablo.size() << " windows, " << izgara << " grids, " << yazilan << " written, "
                  << hatalar.size() << " wrong" << std::endl;
    EXPECT_GT(izgara, 0);
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
}

} // namespace izgara_yazimi
