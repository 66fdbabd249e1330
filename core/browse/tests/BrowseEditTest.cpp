#include "browse/DuzenlemeModeli.h"
#include "browse/brListe.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "settings/GridLayout.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace tornaly;

namespace {

const QString kTur = QStringLiteral("DENEME_KOD");

// A kind of record with a card-like save: a versioned save, a bounded amount,
// a code that stays once stored and a delete refused for codes in use.
class KodDuzenleyici : public SatirDuzenleyici {
public:
    explicit KodDuzenleyici(const Db& db) : m_db(db) {}
    QString anahtarAlani() const override { return QStringLiteral("KOD"); }
    bool duzenlenebilir(const QString& alan, bool yeni) const override
    {
        return alan == QLatin1String("ADI") || alan == QLatin1String("TUTAR") || (yeni && alan == QLatin1String("KOD"));
    }
    QVariantMap yeniKayit() const override { return {{QStringLiteral("TUTAR"), 0}}; }
    std::optional<QVariantMap> oku(const QVariant& anahtar) const override
    {
        Query q(m_db, QStringLiteral("SELECT KOD, ADI, TUTAR, KAYIT_SURUM FROM KODLAR WHERE KOD=:K"));
        q.bind(QStringLiteral("K"), anahtar).exec();
        if (!q.next())
            return std::nullopt;
        return QVariantMap{{QStringLiteral("KOD"), q.value(0)},
                           {QStringLiteral("ADI"), q.value(1)},
                           {QStringLiteral("TUTAR"), q.value(2)},
                           {QStringLiteral("KAYIT_SURUM"), q.value(3)}};
    }
    QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) override
    {
        const QString kod = kayit.value(QStringLiteral("KOD")).toString().trimmed();
        bool sayi = false;
        const double tutar = kayit.value(QStringLiteral("TUTAR")).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&sayi);
        if (kod.isEmpty())
            throw IslemReddi(QStringLiteral("Kod boş geçilemez."));
        if (!sayi || tutar < 0)
            throw IslemReddi(QStringLiteral("Tutar sıfırdan küçük olamaz."));
        Transaction tx(m_db);
        const KayitYeri yer{QStringLiteral("KODLAR"), QStringLiteral("KOD=:K"), {{QStringLiteral("K"), kod}}};
        const KilitliKayit k = KayitKilitle(m_db, yer, okunan.isEmpty() ? YeniKayitSurumu
                                                                        : KayitSurumuOku(okunan.value(QStringLiteral("KAYIT_SURUM"))));
        const QVariantMap b{{QStringLiteral("K"), kod}, {QStringLiteral("A"), kayit.value(QStringLiteral("ADI"))},
                            {QStringLiteral("T"), tutar}, {QStringLiteral("V"), k.surum}};
        if (k.mevcut)
            m_db.exec(QStringLiteral("UPDATE KODLAR SET ADI=:A, TUTAR=:T WHERE KOD=:K AND KAYIT_SURUM=:V"), b);
        else
            m_db.exec(QStringLiteral("INSERT INTO KODLAR (KOD, ADI, TUTAR, KAYIT_SURUM) VALUES (:K, :A, :T, :V)"), b);
        tx.commit();
        return kod;
    }
    void sil(const QVariantMap& okunan) override
    {
        const QString kod = okunan.value(QStringLiteral("KOD")).toString();
        if (kod.startsWith(QLatin1Char('B')))
            throw IslemReddi(QStringLiteral("Kayıt ile İlgili İşlem Var.Silinemez!"), MsgIcon::Information);
        Transaction tx(m_db);
        KayitKilitle(m_db, {QStringLiteral("KODLAR"), QStringLiteral("KOD=:K"), {{QStringLiteral("K"), kod}}},
                     KayitSurumuOku(okunan.value(QStringLiteral("KAYIT_SURUM"))));
        m_db.exec(QStringLiteral("DELETE FROM KODLAR WHERE KOD=:K"), {{QStringLiteral("K"), kod}});
        tx.commit();
    }

private:
    Db m_db;
};

class BrowseEditTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE KODLAR (KOD VARCHAR(10) NOT NULL PRIMARY KEY, ADI VARCHAR(30), "
                               "TUTAR DOUBLE PRECISION, KAYIT_SURUM INTEGER DEFAULT 0 NOT NULL)"));
        SatirDuzenleyiciKaydet(kTur, [](const Db& d) { return std::make_unique<KodDuzenleyici>(d); });
        KodDuzenleyici d(db);
        for (const auto& [kod, adi, tutar] : {std::tuple{"A1", "Ankara", 10.0}, {"A2", "İzmir", 20.0},
                                               {"B1", "Bursa", 30.0}, {"C1", "Ankara", 5.0}})
            d.kaydet({}, {{QStringLiteral("KOD"), QString::fromUtf8(kod)},
                          {QStringLiteral("ADI"), QString::fromUtf8(adi)},
                          {QStringLiteral("TUTAR"), tutar}});
    }

    // The list as a window opens it with its rows edited in the grid.
    QPointer<TFormListeBr> ac(int mode = 0, const QString& hak = QStringLiteral("Y"))
    {
        auto* f = new TFormListeBr(db);
        f->setObjectName(QStringLiteral("FormKodDeneme"));
        f->kayitTuru = kTur;
        f->TableBrSql.lines = {QStringLiteral("SELECT KOD, ADI, TUTAR"), QStringLiteral("FROM KODLAR"),
                               QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY KOD")};
        f->TableBr->setCaptions({QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("Tutar")});
        f->setkeyfield(QStringLiteral("KOD"));
        f->applyMode(mode, hak);
        f->createform(false, false, true, true, true);
        return f;
    }

    // The list with 40 more records, opened with pages of 5 rows.
    QPointer<TFormListeBr> sayfaliAc()
    {
        KodDuzenleyici d(db);
        for (int i = 0; i < 40; ++i)
            d.kaydet({}, {{QStringLiteral("KOD"), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))},
                          {QStringLiteral("ADI"), QStringLiteral("Sayfa")},
                          {QStringLiteral("TUTAR"), i}});
        QPointer<TFormListeBr> f = ac();
        f->TableBr->setPageSize(5);
        f->tablerefresh();
        return f;
    }

    static void kapat(QPointer<TFormListeBr>& f)
    {
        delete f.data();
    }

    static QString deger(TFormListeBr& f, int row, int column)
    {
        return f.dbgridbr->model()->index(row, column).data().toString();
    }

    static int satir(TFormListeBr& f, const QString& kod)
    {
        QAbstractItemModel* m = f.dbgridbr->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == kod)
                return r;
        return -1;
    }

    // Clicks a cell as the clerk does.
    static void tikla(TFormListeBr& f, int row, int column)
    {
        const QModelIndex i = f.dbgridbr->model()->index(row, column);
        f.dbgridbr->scrollTo(i);
        QTest::mouseClick(f.dbgridbr->viewport(), Qt::LeftButton, {}, f.dbgridbr->visualRect(i).center());
    }

    // F2 on the current cell, the text typed over what it holds, Enter.
    static void yaz(TFormListeBr& f, const QString& metin)
    {
        QTest::keyClick(f.dbgridbr, Qt::Key_F2);
        hucreyeYaz(f, metin);
    }

    // Whether a cell of the grid has its editor open.
    static bool hucreAcik(TFormListeBr& f)
    {
        const QList<QLineEdit*> editors = f.dbgridbr->viewport()->findChildren<QLineEdit*>();
        return std::any_of(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); });
    }

    // The text typed over what the open cell holds, Enter.
    static void hucreyeYaz(TFormListeBr& f, const QString& metin) { test::AcikHucreyeYaz(f.dbgridbr, metin); }

    QVariant sakli(const QString& kod, const char* alan)
    {
        Query q(db, QStringLiteral("SELECT %1 FROM KODLAR WHERE KOD=:K").arg(QString::fromLatin1(alan)));
        q.bind(QStringLiteral("K"), kod).exec();
        return q.next() ? q.value(0) : QVariant();
    }
};

// The row editor alone: a change is saved over the version read and refused
// over a newer copy, keeping what was typed; fields the kind keeps are not
// typed; a refused delete deletes nothing.
TEST_F(BrowseEditTest, RowEditorSavesThroughTheKindAndRefusesANewerCopy)
{
    auto d = SatirDuzenleyiciOlustur(kTur, db);
    ASSERT_TRUE(d);
    TSatirDuzenleme s(*d);
    s.degistir(QStringLiteral("A1"));
    EXPECT_FALSE(s.yaz(QStringLiteral("KOD"), QStringLiteral("Z9"))) << "a stored code stays";
    EXPECT_TRUE(s.yaz(QStringLiteral("ADI"), QStringLiteral("Ankara")));
    EXPECT_FALSE(s.degisti()) << "the same value is no change";
    EXPECT_TRUE(s.yaz(QStringLiteral("ADI"), QStringLiteral("Ankara Merkez")));
    EXPECT_TRUE(s.degisti());
    // Another window saves the same record meanwhile.
    KodDuzenleyici baska(db);
    baska.kaydet(*baska.oku(QStringLiteral("A1")), {{QStringLiteral("KOD"), QStringLiteral("A1")},
                                                     {QStringLiteral("ADI"), QStringLiteral("Başka")},
                                                     {QStringLiteral("TUTAR"), 11}});
    try {
        s.kaydet();
        ADD_FAILURE() << "a save over a newer copy is refused";
    } catch (const IslemReddi& r) {
        EXPECT_EQ(r.text(), KayitEskiKopyaMesaji());
    }
    EXPECT_EQ(s.deger(QStringLiteral("ADI")).toString(), QStringLiteral("Ankara Merkez")) << "the typed value stays";
    EXPECT_EQ(sakli(QStringLiteral("A1"), "ADI").toString(), QStringLiteral("Başka"));
    s.vazgec();
    s.degistir(QStringLiteral("A1"));
    s.yaz(QStringLiteral("ADI"), QStringLiteral("Ankara Merkez"));
    EXPECT_EQ(s.kaydet().toString(), QStringLiteral("A1"));
    EXPECT_EQ(sakli(QStringLiteral("A1"), "ADI").toString(), QStringLiteral("Ankara Merkez"));
    EXPECT_FALSE(s.acik());

    EXPECT_THROW(s.sil(QStringLiteral("B1")), IslemReddi);
    EXPECT_TRUE(sakli(QStringLiteral("B1"), "KOD").isValid());
    EXPECT_THROW(s.degistir(QStringLiteral("YOK")), IslemReddi) << "a record gone is refused";
}

// The grid of a list opened with its rows edited: a typed cell is saved with
// Enter through the kind's save and read again; a save over a newer copy is
// refused and the row keeps what was typed; a new row is added, a refused
// one keeps its values; a delete goes through the kind's delete and its refusal.
TEST_F(BrowseEditTest, GridEditsInsertsAndDeletesThroughTheKindsServices)
{
    QPointer<TFormListeBr> f = ac();
    ASSERT_TRUE(f && f->editable);
    ASSERT_TRUE(f->isVisible());
    EXPECT_NE(f->dbgridbr->model(), f->TableBr);

    // A change saved with Enter.
    tikla(*f, satir(*f, QStringLiteral("A2")), 2);
    yaz(*f, QStringLiteral("25"));
    EXPECT_EQ(deger(*f, satir(*f, QStringLiteral("A2")), 2), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("A2"), "TUTAR").toDouble(), 20.0) << "nothing is stored before the save";
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("A2"), "TUTAR").toDouble(), 25.0);
    EXPECT_EQ(sakli(QStringLiteral("A2"), "KAYIT_SURUM").toInt(), 1);
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A2")) << "the saved row stays current";

    // A stored code is not typed over.
    const QModelIndex kod = f->dbgridbr->model()->index(satir(*f, QStringLiteral("A2")), 0);
    EXPECT_FALSE(f->dbgridbr->model()->flags(kod) & Qt::ItemIsEditable);

    // Another window saves the row after this one started changing it.
    tikla(*f, satir(*f, QStringLiteral("A1")), 1);
    yaz(*f, QStringLiteral("Ankara Merkez"));
    KodDuzenleyici baska(db);
    baska.kaydet(*baska.oku(QStringLiteral("A1")), {{QStringLiteral("KOD"), QStringLiteral("A1")},
                                                     {QStringLiteral("ADI"), QStringLiteral("Başka")},
                                                     {QStringLiteral("TUTAR"), 10}});
    QApplication::processEvents(); // the list reads itself again after that save
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A1"));
    messages.clear();
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{KayitEskiKopyaMesaji()});
    EXPECT_EQ(deger(*f, satir(*f, QStringLiteral("A1")), 1), QStringLiteral("Ankara Merkez")) << "what was typed stays";
    EXPECT_EQ(sakli(QStringLiteral("A1"), "ADI").toString(), QStringLiteral("Başka"));
    // The clerk drops it on leaving the row.
    messages.clear();
    messages.answer(MsgNo);
    tikla(*f, satir(*f, QStringLiteral("C1")), 1);
    EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
    EXPECT_NE(deger(*f, satir(*f, QStringLiteral("A1")), 1), QStringLiteral("Ankara Merkez"));

    // A new row: a refused save keeps it with what was typed, a good one stores it.
    messages.clear();
    QTest::keyClick(f->dbgridbr, Qt::Key_Insert);
    const int yeni = f->duzenlemeModeli()->yeniSatir();
    ASSERT_EQ(yeni, f->dbgridbr->model()->rowCount() - 1);
    EXPECT_EQ(f->dbgridbr->currentIndex().row(), yeni);
    hucreyeYaz(*f, QStringLiteral("D1")); // the new row opens on its first cell
    tikla(*f, yeni, 2);
    yaz(*f, QStringLiteral("-5"));
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Tutar sıfırdan küçük olamaz.")});
    EXPECT_EQ(deger(*f, yeni, 0), QStringLiteral("D1"));
    EXPECT_FALSE(sakli(QStringLiteral("D1"), "KOD").isValid());
    yaz(*f, QStringLiteral("7"));
    messages.clear();
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("D1"), "TUTAR").toDouble(), 7.0);
    EXPECT_EQ(f->duzenlemeModeli()->yeniSatir(), -1);
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("D1"));

    // Deletes: refused by the kind, then done.
    tikla(*f, satir(*f, QStringLiteral("B1")), 1);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(f->dbgridbr, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Kayıt Silinsin mi?"),
                                             QStringLiteral("Kayıt ile İlgili İşlem Var.Silinemez!")}));
    EXPECT_GE(satir(*f, QStringLiteral("B1")), 0);
    tikla(*f, satir(*f, QStringLiteral("D1")), 1);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(f->dbgridbr, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
    EXPECT_EQ(satir(*f, QStringLiteral("D1")), -1);
    EXPECT_FALSE(sakli(QStringLiteral("D1"), "KOD").isValid());
    kapat(f);
}

// A row written from the grid shows what was stored, as the list opened anew
// shows it, not the text typed (a figure typed "0025,50" is stored 25,5); a
// row whose typing the clerk drops shows the stored record again.
TEST_F(BrowseEditTest, AWrittenRowShowsWhatWasStored)
{
    struct Durum {
        const char* kod;
        int sutun;
        const char* yazilan;
        bool sakla; // saved with Enter; else dropped with "Hayır" on leaving the row
    };
    const Durum durumlar[] = {
        {"A2", 2, "0025,50", true},
        {"A1", 1, "Ankara Merkez", true},
        {"C1", 2, "99", false},
        {"B1", 1, "Bursa Merkez", false},
    };
    QPointer<TFormListeBr> f = ac();
    ASSERT_TRUE(f && f->editable);
    for (const Durum& d : durumlar) {
        const QString kod = QString::fromLatin1(d.kod);
        SCOPED_TRACE(kod.toStdString() + " " + d.yazilan);
        tikla(*f, satir(*f, kod), d.sutun);
        yaz(*f, QString::fromUtf8(d.yazilan));
        messages.clear();
        if (d.sakla) {
            QTest::keyClick(f->dbgridbr, Qt::Key_Return);
        } else {
            messages.answer(MsgNo);
            tikla(*f, satir(*f, kod == QLatin1String("A2") ? QStringLiteral("A1") : QStringLiteral("A2")), d.sutun);
        }
        QApplication::processEvents();
        QPointer<TFormListeBr> yeni = ac();
        ASSERT_TRUE(yeni);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(deger(*f, satir(*f, kod), c), deger(*yeni, satir(*yeni, kod), c)) << "column " << c;
        kapat(yeni);
    }
    kapat(f);
}

// "Yeni" and "&Değiştir" of a list edited in the grid do what Insert and F2
// do: a new row at the end, typed and stored; the current row's cell into
// edit, typed and stored. Both leave the focus in the grid.
TEST_F(BrowseEditTest, YeniAndDegistirButtonsAddAndEditRowsInTheGrid)
{
    QPointer<TFormListeBr> f = ac();
    ASSERT_TRUE(f);
    QTest::mouseClick(f->btnNew, Qt::LeftButton);
    const int yeni = f->duzenlemeModeli()->yeniSatir();
    ASSERT_EQ(yeni, f->dbgridbr->model()->rowCount() - 1) << "\"Yeni\" added no row";
    EXPECT_TRUE(hucreAcik(*f)) << "the new row opens on its first cell";
    hucreyeYaz(*f, QStringLiteral("E1"));
    tikla(*f, yeni, 2);
    yaz(*f, QStringLiteral("3"));
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("E1"), "TUTAR").toDouble(), 3.0);

    tikla(*f, satir(*f, QStringLiteral("A2")), 2);
    QTest::mouseClick(f->btnEdit, Qt::LeftButton);
    ASSERT_TRUE(hucreAcik(*f)) << "\"&Değiştir\" put no row into edit";
    hucreyeYaz(*f, QStringLiteral("26"));
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("A2"), "TUTAR").toDouble(), 26.0);
    EXPECT_TRUE(f->focusWidget() == f->dbgridbr || f->dbgridbr->isAncestorOf(f->focusWidget()))
        << "the grid keeps the focus";
    kapat(f);

    // A list that only looks adds nothing from the button.
    f = ac(0, QStringLiteral("O"));
    QTest::mouseClick(f->btnNew, Qt::LeftButton);
    EXPECT_EQ(f->duzenlemeModeli()->yeniSatir(), -1);
    kapat(f);
}

// The commands follow the list's rights: without "&Düzenle" no stored row is
// typed, without "Yeni" no row is added, without "&Sil" nothing is deleted.
TEST_F(BrowseEditTest, GridEditingFollowsTheListsRights)
{
    QPointer<TFormListeBr> f = ac(0, QStringLiteral("N"));
    ASSERT_TRUE(f);
    QAbstractItemModel* m = f->dbgridbr->model();
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    QTest::keyClick(f->dbgridbr, Qt::Key_Insert);
    EXPECT_GE(f->duzenlemeModeli()->yeniSatir(), 0) << "\"N\" adds";
    f->satiriSil(); // the new row, not stored, goes
    EXPECT_EQ(f->duzenlemeModeli()->yeniSatir(), -1);
    tikla(*f, 0, 1);
    messages.answer(MsgYes);
    QTest::keyClick(f->dbgridbr, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(sakli(QStringLiteral("A1"), "KOD").isValid());
    kapat(f);

    f = ac(0, QStringLiteral("O"));
    QTest::keyClick(f->dbgridbr, Qt::Key_Insert);
    EXPECT_EQ(f->duzenlemeModeli()->yeniSatir(), -1) << "\"O\" only looks";
    kapat(f);
}

// Leaving a row with unsaved changes asks: "Vazgeç" stays on it with what was
// typed, "Evet" saves it and goes on to the row clicked; every way out of
// the window asks the same and stays open on "Vazgeç".
TEST_F(BrowseEditTest, LeavingAnEditedRowAsks)
{
    QPointer<TFormListeBr> f = ac();
    ASSERT_TRUE(f);
    tikla(*f, satir(*f, QStringLiteral("A1")), 1);
    yaz(*f, QStringLiteral("Ankara Merkez"));

    messages.answer(MsgCancel);
    tikla(*f, satir(*f, QStringLiteral("C1")), 1);
    EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(deger(*f, satir(*f, QStringLiteral("A1")), 1), QStringLiteral("Ankara Merkez"));
    messages.clear();
    messages.answer(MsgCancel);
    QTest::keyClick(f->dbgridbr, Qt::Key_Down);
    EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()}) << "the keys move no further";
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A1"));

    test::HerYoldaSorar(f, f->btnClose, messages, SatirDegisiklikSorusu(), MsgCancel);

    messages.clear();
    messages.answer(MsgYes);
    tikla(*f, satir(*f, QStringLiteral("C1")), 1);
    EXPECT_EQ(sakli(QStringLiteral("A1"), "ADI").toString(), QStringLiteral("Ankara Merkez"));
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("C1"));

    // Saved: the window closes without a word.
    messages.clear();
    f->btnClose->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(f && f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kapat(f);
}

// A paged list stays paged: the edited row is read again by its key and the
// save reads no page the clerk did not ask for.
TEST_F(BrowseEditTest, PagedListStaysPagedThroughAnEdit)
{
    QPointer<TFormListeBr> f = sayfaliAc();
    ASSERT_TRUE(f->TableBr->canFetchMore());
    tikla(*f, 1, 2);
    yaz(*f, QStringLiteral("99"));
    QTest::keyClick(f->dbgridbr, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sakli(QStringLiteral("A2"), "TUTAR").toDouble(), 99.0);
    EXPECT_TRUE(f->TableBr->canFetchMore()) << "the rest of the list is not read";
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A2"));
    kapat(f);
}

// In a cell being typed, End is the cell's: the text cursor goes to the end
// of what is typed and the row stays. Neither End nor Ctrl+End reads more of
// the list there: the grid being typed in keeps the keys' own meaning.
TEST_F(BrowseEditTest, EndKeysInACellBeingTypedReadNoMoreOfTheList)
{
    QPointer<TFormListeBr> f = sayfaliAc();
    QLineEdit* hucre = test::HucreyeYazarkenKal(f->dbgridbr, 1, 1, QStringLiteral("Kusadasi"));
    ASSERT_TRUE(hucre);
    hucre->setCursorPosition(0);
    QTest::keyClick(hucre, Qt::Key_End);
    EXPECT_TRUE(hucre->isVisible());
    EXPECT_EQ(hucre->cursorPosition(), hucre->text().size());
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("A2"));
    EXPECT_TRUE(f->TableBr->canFetchMore()) << "the rest of the list is not read";

    QTest::keyClick(hucre, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(f->TableBr->canFetchMore()) << "the rest of the list is not read";
    kapat(f);
}

// A column's header dragged onto the strip above the grid groups the list by
// it (as the header's menu does, kept with the layout); the grouped column
// dragged out of the strip ungroups. A drag ending elsewhere changes nothing.
TEST_F(BrowseEditTest, DraggingAHeaderOntoTheStripGroupsAndOutUngroups)
{
    auto f = std::make_unique<TFormListeBr>(db);
    f->TableBrSql.lines = {QStringLiteral("SELECT KOD, ADI, TUTAR"), QStringLiteral("FROM KODLAR"),
                           QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY KOD")};
    f->TableBr->setCaptions({QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("Tutar")});
    f->setkeyfield(QStringLiteral("KOD"));
    f->setTotals({QStringLiteral("TUTAR")});
    f->openTable();
    f->resize(900, 500);
    f->show();
    QHeaderView* h = f->dbgridbr->horizontalHeader();
    QWidget* hv = h->viewport();
    const auto surukle = [](QWidget* kaynak, QPoint bas, QWidget* hedef) {
        const QPoint son = kaynak->mapFromGlobal(hedef->mapToGlobal(hedef->rect().center()));
        QTest::mousePress(kaynak, Qt::LeftButton, {}, bas);
        QTest::mouseMove(kaynak, bas + QPoint(3, 3));
        QTest::mouseMove(kaynak, son);
        QTest::mouseRelease(kaynak, Qt::LeftButton, {}, son);
    };
    const QPoint adi(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    const QString siralanan = f->SortField->text();

    surukle(hv, adi, f->dbgridbr->viewport()); // dropped on the rows: nothing
    EXPECT_EQ(f->grupAlani(), QString());
    EXPECT_EQ(f->SortField->text(), siralanan) << "a drag is no click";
    EXPECT_TRUE(f->GrupKolonu->isHidden());

    surukle(hv, adi, f->GrupSeridi);
    EXPECT_EQ(f->grupAlani(), QStringLiteral("ADI"));
    EXPECT_EQ(f->dbgridbr->property(GroupFieldProperty).toString(), QStringLiteral("ADI")) << "kept with the layout";
    EXPECT_FALSE(f->GrupKolonu->isHidden());
    EXPECT_EQ(f->GrupKolonu->text(), QStringLiteral("Adı"));
    QAbstractItemModel* m = f->dbgridbr->model();
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Adı: Ankara    Kayıt Sayısı: 2    Tutar: 15,00"));
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("A1"));

    surukle(f->GrupKolonu, f->GrupKolonu->rect().center(), f->GrupSeridi); // let go on the strip: stays
    EXPECT_EQ(f->grupAlani(), QStringLiteral("ADI"));
    surukle(f->GrupKolonu, f->GrupKolonu->rect().center(), f->dbgridbr->viewport());
    EXPECT_EQ(f->grupAlani(), QString());
    EXPECT_EQ(f->dbgridbr->model(), f->TableBr);
    EXPECT_TRUE(f->GrupKolonu->isHidden());

    // A click on the header still orders the list.
    QTest::mouseClick(hv, Qt::LeftButton, {}, adi);
    EXPECT_EQ(f->SortField->text(), QStringLiteral("Adı"));
}

} // namespace
