#include "messages/Messages.h"
#include "messages/ScriptedMessages.h"
#include "stock/StockSchema.h"
#include "controls/Siralama.h"
#include "stock/search/SatirArama.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// A small editor as the document editors are built: a search box, a mode
// label, a result grid and a lines grid that the chosen rows are added to.
struct Editor : QDialog {
    QLineEdit* kutu = new QLineEdit(this);
    QLabel* etiket = new QLabel(this);
    QTableWidget* sonuc = new QTableWidget(this);
    QTableWidget* satirlar = new QTableWidget(0, 1, this);
    SatirArama* arama;
    QStringList eklenen;
    QStringList silinen;

    explicit Editor(const Db& db, bool onceSiralanir = false)
    {
        if (onceSiralanir)
            SiralanabilirYap(sonuc);
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{etiket, kutu, sonuc, satirlar})
            l->addWidget(w);
        arama = new SatirArama(db, AramaKaynagi::Parca, this, kutu, sonuc);
        arama->setKolonlar({{QStringLiteral("STOK_KOD_NO"), QStringLiteral("Stok Kodu")},
                            {QStringLiteral("STOK_ADI_TR"), QStringLiteral("Stok Adı")},
                            {QStringLiteral("SAT_FYT_TL"), QStringLiteral("Fiyat"), SatirArama::Bicim::Para}},
                           {QStringLiteral("SAT_FYT_TL")});
        arama->setModEtiketi(etiket, {QStringLiteral("Kod"), QStringLiteral("Ad"), QStringLiteral("Barkod")});
        arama->setBosAramaSorusu(QStringLiteral("Hepsi listelensin mi?"));
        QObject::connect(arama, &SatirArama::secildi, this, [this](const QVariantMap& r) {
            eklenen << r.value(QStringLiteral("STOK_KOD_NO")).toString();
            const int n = satirlar->rowCount();
            satirlar->insertRow(n);
            satirlar->setItem(n, 0, new QTableWidgetItem(eklenen.last()));
        });
        auto* tuslar = new SatirTuslari(this, satirlar, arama);
        tuslar->setSatirSil([this] {
            if (satirlar->currentRow() >= 0)
                silinen << satirlar->item(satirlar->currentRow(), 0)->text();
        });
    }
};

class AramaPaneliTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        SetMessageService(&mesajlar);
        const char* kartlar[][4] = {{"1", "FIL-10", "Yağ Filtresi", "8690001"},
                                   {"2", "FIL-20", "Hava Filtresi", "8690002"},
                                   {"3", "FIL-30", "Polen Filtresi", "8690003"},
                                   {"4", "AMP-1", "Işık Ampulü", "8690004"}};
        for (const auto& k : kartlar)
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, BARKOD, SAT_FYT_TL) "
                                   "VALUES (:N, :K, :A, 'P', 20, :B, 1234.5)"),
                    {{QStringLiteral("N"), QString::fromUtf8(k[0]).toInt()}, {QStringLiteral("K"), QString::fromUtf8(k[1])},
                     {QStringLiteral("A"), QString::fromUtf8(k[2])}, {QStringLiteral("B"), QString::fromUtf8(k[3])}});
    }
    void TearDown() override
    {
        SetMessageService(nullptr);
        DbTest::TearDown();
    }

    static QWidget* odak() { return QApplication::focusWidget(); }
    // The editor shown and active, the text searched from its box.
    static void gosterVeAra(Editor& e, const QString& metin)
    {
        e.show();
        QApplication::setActiveWindow(&e);
        e.kutu->setFocus();
        QTest::keyClicks(e.kutu, metin);
        tus(Qt::Key_Return);
    }
    // Types a text key by key, Turkish letters included.
    static void yaz(QWidget* w, const QString& metin)
    {
        for (const QChar c : metin)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void tus(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
    }

    ScriptedMessages mesajlar;
};

TEST_F(AramaPaneliTest, EnterSearchesEnterAgainGoesToTheResultsAndEnterAddsTheLine)
{
    Editor e(db);
    e.show();
    QApplication::setActiveWindow(&e);
    e.kutu->setFocus();
    QTest::keyClicks(e.kutu, QStringLiteral("FIL"));
    tus(Qt::Key_Return);
    ASSERT_EQ(e.sonuc->rowCount(), 3);
    EXPECT_EQ(e.sonuc->item(0, 2)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(odak(), e.kutu);        // the first Enter only searched
    tus(Qt::Key_Down);                 // arrows from the box move in the results
    tus(Qt::Key_Down);
    tus(Qt::Key_Down);
    EXPECT_EQ(e.sonuc->currentRow(), 2);
    tus(Qt::Key_Up);
    EXPECT_EQ(e.sonuc->currentRow(), 1);
    EXPECT_EQ(odak(), e.kutu);
    tus(Qt::Key_Return);               // the second Enter goes to the results
    EXPECT_EQ(odak(), e.sonuc);
    EXPECT_EQ(e.sonuc->currentRow(), 1);
    EXPECT_TRUE(e.eklenen.isEmpty());
    tus(Qt::Key_Return);               // Enter on a result adds it and returns to the box
    EXPECT_EQ(e.eklenen, QStringList{QStringLiteral("FIL-20")});
    EXPECT_EQ(odak(), e.kutu);
    // Typing anew searches anew: the next Enter does not jump to the old results.
    QTest::keyClicks(e.kutu, QStringLiteral("amp-"));
    tus(Qt::Key_Return);
    EXPECT_EQ(odak(), e.kutu);
    ASSERT_EQ(e.sonuc->rowCount(), 1);
    tus(Qt::Key_Return);
    tus(Qt::Key_Return);
    EXPECT_EQ(e.eklenen, (QStringList{QStringLiteral("FIL-20"), QStringLiteral("AMP-1")}));
    // A search that finds nothing keeps the focus in the box on every Enter.
    QTest::keyClicks(e.kutu, QStringLiteral("yok"));
    tus(Qt::Key_Return);
    tus(Qt::Key_Return);
    EXPECT_EQ(odak(), e.kutu);
    EXPECT_EQ(e.sonuc->rowCount(), 0);
}

TEST_F(AramaPaneliTest, ModeKeysWorkFromTheSearchBoxAndBarcodeAddsAtOnce)
{
    Editor e(db);
    e.show();
    QApplication::setActiveWindow(&e);
    e.kutu->setFocus();
    yaz(e.kutu, QStringLiteral("ışık"));
    tus(Qt::Key_A, Qt::ControlModifier);   // taken by the window, not by the box's select-all
    EXPECT_EQ(e.arama->mod(), AramaModu::Ad);
    EXPECT_EQ(e.etiket->text(), QStringLiteral("Ad"));
    EXPECT_EQ(e.kutu->selectedText(), QString());
    tus(Qt::Key_Return);
    ASSERT_EQ(e.sonuc->rowCount(), 1);
    EXPECT_EQ(e.sonuc->item(0, 0)->text(), QStringLiteral("AMP-1"));

    tus(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(e.etiket->text(), QStringLiteral("Barkod"));
    e.kutu->clear();
    QTest::keyClicks(e.kutu, QStringLiteral("8690003"));
    tus(Qt::Key_Return);                    // a scanned barcode is added at once
    EXPECT_EQ(e.eklenen, QStringList{QStringLiteral("FIL-30")});
    EXPECT_EQ(e.kutu->text(), QString());
    EXPECT_EQ(odak(), e.kutu);
    QTest::keyClicks(e.kutu, QStringLiteral("999"));
    tus(Qt::Key_Return);                    // an unknown barcode adds nothing; the box waits for the next scan
    EXPECT_EQ(e.eklenen.size(), 1);
    EXPECT_EQ(e.kutu->text(), QString());
    EXPECT_EQ(e.sonuc->rowCount(), 0);

    tus(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(e.arama->mod(), AramaModu::Kod);
    EXPECT_EQ(e.etiket->text(), QStringLiteral("Kod"));
}

TEST_F(AramaPaneliTest, CtrlLAndCtrlUJumpBetweenLinesAndResults)
{
    Editor e(db);
    e.show();
    QApplication::setActiveWindow(&e);
    e.kutu->setFocus();
    QTest::keyClicks(e.kutu, QStringLiteral("FIL-1"));
    tus(Qt::Key_Return);
    tus(Qt::Key_Return);
    tus(Qt::Key_Return);
    ASSERT_EQ(e.satirlar->rowCount(), 1);
    tus(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(odak(), e.satirlar);
    EXPECT_EQ(e.satirlar->currentRow(), 0);
    tus(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e.silinen, QStringList{QStringLiteral("FIL-10")});
    tus(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(odak(), e.sonuc);
    tus(Qt::Key_Return);
    EXPECT_EQ(e.eklenen, (QStringList{QStringLiteral("FIL-10"), QStringLiteral("FIL-10")}));
    EXPECT_EQ(odak(), e.kutu);
}

TEST_F(AramaPaneliTest, AnEmptySearchAsksFirst)
{
    Editor e(db);
    e.show();
    QApplication::setActiveWindow(&e);
    e.kutu->setFocus();
    mesajlar.answer(MsgNo);
    tus(Qt::Key_Return);
    EXPECT_EQ(mesajlar.lastText(), QStringLiteral("Hepsi listelensin mi?"));
    EXPECT_EQ(e.sonuc->rowCount(), 0);
    mesajlar.answer(MsgYes);
    tus(Qt::Key_Return);
    EXPECT_EQ(e.sonuc->rowCount(), 4);
    EXPECT_EQ(mesajlar.count(), 2);
}

// Two boxes side by side, code and name (as the labour searches of the quote,
// the package editor and the dispositions): each box searches in its own mode
// and keeps its own two-Enter rule, the name key goes to the name box, and the
// focus returns to the box that found the line.
TEST_F(AramaPaneliTest, ACodeBoxAndANameBoxEachSearchTheirOwnWay)
{
    Editor e(db);
    auto* adKutu = new QLineEdit(&e);
    e.layout()->addWidget(adKutu);
    e.arama->setModTuslari(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), {});
    e.arama->setAdKutusu(adKutu);
    e.show();
    QApplication::setActiveWindow(&e);
    e.kutu->setFocus();
    QTest::keyClicks(e.kutu, QStringLiteral("FIL"));
    tus(Qt::Key_Return);
    EXPECT_EQ(e.sonuc->rowCount(), 3);
    tus(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);  // from the code box to the name box
    ASSERT_EQ(odak(), adKutu);
    yaz(adKutu, QStringLiteral("hava"));
    tus(Qt::Key_Return);  // a search by name, not a step into the code box's results
    ASSERT_EQ(e.sonuc->rowCount(), 1);
    EXPECT_EQ(odak(), adKutu);
    tus(Qt::Key_Return);
    EXPECT_EQ(odak(), e.sonuc);
    tus(Qt::Key_Return);
    EXPECT_EQ(e.eklenen, QStringList{QStringLiteral("FIL-20")});
    EXPECT_EQ(odak(), adKutu);
    EXPECT_EQ(e.arama->mod(), AramaModu::Kod);  // the code box keeps its mode
    tus(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(odak(), e.kutu);
    tus(Qt::Key_Return);  // the code box's text again: searched anew after the name box's search
    EXPECT_EQ(e.sonuc->rowCount(), 3);
    EXPECT_EQ(odak(), e.kutu);
}

// Results sorted by a header click: Enter on a row adds the part shown in it,
// whether the search or the window made the table sortable.
TEST_F(AramaPaneliTest, ASortedResultAddsThePartShownInItsRow)
{
    for (const bool pencereSiralar : {false, true}) {
        SCOPED_TRACE(pencereSiralar ? "the window's own sorting" : "the search's sorting");
        Editor e(db, pencereSiralar);
        gosterVeAra(e, QStringLiteral("FIL"));
        ASSERT_EQ(e.sonuc->rowCount(), 3);
        QHeaderView* h = e.sonuc->horizontalHeader();
        for (int i = 0; i < 2; ++i) {
            QApplication::processEvents();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2));
        }
        QStringList kodlar;
        for (int r = 0; r < e.sonuc->rowCount(); ++r)
            kodlar << e.sonuc->item(r, 0)->text();
        ASSERT_EQ(kodlar, (QStringList{QStringLiteral("FIL-30"), QStringLiteral("FIL-20"), QStringLiteral("FIL-10")}));
        if (!pencereSiralar) {
            EXPECT_EQ(e.arama->satirlar().first().value(QStringLiteral("STOK_KOD_NO")).toString(), QStringLiteral("FIL-30"));
        }
        e.sonuc->setFocus();
        e.sonuc->setCurrentCell(0, 0);
        tus(Qt::Key_Return);
        EXPECT_EQ(e.eklenen, QStringList{QStringLiteral("FIL-30")});
        // A new search comes in its own order again.
        e.kutu->setFocus();
        QTest::keyClicks(e.kutu, QStringLiteral("FIL"));
        tus(Qt::Key_Return);
        EXPECT_EQ(e.sonuc->item(0, 0)->text(), QStringLiteral("FIL-10"));
        EXPECT_EQ(h->sortIndicatorSection(), -1);
    }
}

} // namespace
