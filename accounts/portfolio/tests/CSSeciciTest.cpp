// The register of cheques and notes and the slip list as pickers: their keys,
// and the register's order by account.
#include "PortfoyFixture.h"

#include "accounts/portfolio/CSListeler.h"
#include "accounts/ui/ListeModeli.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;
using test::S;
using test::kGun;

namespace {

class CSSeciciTest : public test::PortfoyTest {
protected:
    // An opening card of a customer's cheque, as "Yeni Kayıt (Devir)" saves it.
    double acilis(const char* cari, int vadeGunu)
    {
        CSKartBilgisi k;
        k.CS_TIP = S("Ç");
        k.SAHIP = S("M");
        k.CARIKOD = S(cari);
        k.VADETARIH = kGun.addDays(vadeGunu);
        k.TUTAR = 1500;
        k.TUTAR_DOVIZ = 1500;
        k.DOVIZ_KOD = S("TL");
        k.SERI_NO = S("S-%1").arg(vadeGunu);
        k.SON_DURUMU = S("P");
        k.TARIH = kGun.addDays(-5);
        return CSDevirKaydet(ctx, db, k);
    }
};

// In either picker ("&Seç" shown) Alt+S presses "&Seç" alone, for a user who
// may delete too: "Sil" keeps its own key there (Ctrl+Del in the register,
// Delete in the slip list) and gives Alt+S up. Outside the picker "&Sil"
// keeps its Alt+S.
TEST_F(CSSeciciTest, InThePickersAltSPressesSecAlone)
{
    acilis("C1", 30);
    kagitGir(QLatin1Char('0'), 1, kGun);
    struct Case {
        const char* ad;
        std::function<std::unique_ptr<QDialog>(int mode)> ac;
    };
    const Case cases[] = {
        {"register", [this](int mode) { return std::make_unique<TFormCekSenBr>(ctx, mode); }},
        {"slip list", [this](int mode) { return std::make_unique<TFormBordroBr>(ctx, mode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        {
            const std::unique_ptr<QDialog> f = c.ac(1);
            f->show();
            QApplication::setActiveWindow(f.get());
            auto* sec = f->findChild<QPushButton*>(S("BtnSec"));
            auto* sil = f->findChild<QPushButton*>(S("BtnSil"));
            ASSERT_TRUE(sec && sil);
            ASSERT_TRUE(sil->isEnabled());
            std::map<QPushButton*, std::unique_ptr<QSignalSpy>> basilan;
            for (QPushButton* b : f->findChildren<QPushButton*>())
                basilan[b] = std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed);
            f->findChild<QAbstractItemView*>(S("Grid"))->setFocus();
            QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
            for (const auto& [b, spy] : basilan)
                EXPECT_EQ(spy->count(), b == sec ? 1 : 0) << b->objectName().toStdString();
        }
        const std::unique_ptr<QDialog> f = c.ac(0);
        EXPECT_EQ(f->findChild<QPushButton*>(S("BtnSil"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    }
}

// In the register opened to pick, Enter picks the current history line from
// the history itself; in a search box the first Enter searches, the second
// moves to the list and Enter there picks.
TEST_F(CSSeciciTest, RegisterPickerEnterInTheHistoryAndTheSearchBoxesPicks)
{
    acilis("C1", 30);
    const double p = acilis("C2", 20);
    const QList<CSHareket> h = CSHareketleri(db, p);
    ASSERT_FALSE(h.isEmpty());
    struct Case {
        const char* alan;
        QString metin;
        int enterSayisi;
    };
    const Case cases[] = {
        {"GridHareket", {}, 1},
        {"EditAraPortfoy", QString::number(p, 'f', 0), 3},
        {"EditAraCariKod", S("C2"), 3},
        {"EditAraSeriNo", S("S-20"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alan);
        TFormCekSenBr r(ctx, 1);
        r.show();
        QApplication::setActiveWindow(&r);
        if (c.metin.isEmpty())
            r.listeyiAc(p);
        auto* alan = r.findChild<QWidget*>(S(c.alan));
        ASSERT_NE(alan, nullptr);
        alan->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(alan))
            QTest::keyClicks(e, c.metin);
        for (int i = 1; i < c.enterSayisi; ++i) {
            QTest::keyClick(alan, Qt::Key_Return);
            EXPECT_TRUE(r.isVisible()) << "Enter " << i << " in the box does not pick";
        }
        if (c.enterSayisi > 1) {
            EXPECT_EQ(r.focusWidget(), r.Grid) << "the second Enter moves to the list";
        }
        QTest::keyClick(r.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(r.result(), int(QDialog::Accepted));
        EXPECT_EQ(r.secim, h.first().BORDRONO);
        EXPECT_EQ(r.portfoyNo(), p);
    }
}

// "Sıralama Değiş" "Cari K." lists each account's papers by due date, read
// page by page in that order.
TEST_F(CSSeciciTest, CariKOrdersAnAccountsPapersByDueDate)
{
    QList<double> c1;
    for (const int vade : {40, 10, 25, 10})
        c1 << acilis("C1", vade);
    const double c2 = acilis("C2", 5);
    TFormCekSenBr r(ctx, 0);
    auto* m = qobject_cast<ListeModeli*>(r.Grid->model());
    ASSERT_NE(m, nullptr);
    m->setPageSize(2);
    r.CbSiralama->setCurrentIndex(r.CbSiralama->findData(S("CARIKOD")));
    while (m->canFetchMore())
        m->fetchMore();
    QList<double> sira;
    for (int i = 0; i < m->rowCount(); ++i)
        sira << m->deger(i, S("PORTFOYNO")).toDouble();
    EXPECT_EQ(sira, (QList<double>{c1[1], c1[3], c1[2], c1[0], c2}));
}

} // namespace
