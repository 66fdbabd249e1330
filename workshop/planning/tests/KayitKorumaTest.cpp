#include "PlanFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"
#include "workshop/planning/Planlama.h"
#include "workshop/planning/Randevu.h"
#include "testsupport/HucreTiklama.h"
#include "workshop/planning/forms/IsDagit.h"
#include "workshop/planning/forms/RandevuKayit.h"
#include "workshop/planning/forms/StolBr.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the stalls' and the appointments'
// saves, given the copy their windows hold, leave every column it does not show as stored, and
// refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class PlanKayitKorumaTest : public test::PlanTest {
public:
    using test::PlanTest::ctx;
    using test::PlanTest::db;
    using test::PlanTest::addJob;
    using test::PlanTest::messages;
};

using Yer = test::KorunanYer<PlanKayitKorumaTest>;

QVariant stolKur(PlanKayitKorumaTest& t)
{
    StolKaydet(t.db, S("KR1"), S("M"), S("E"), true, YeniKayitSurumu);
    return S("KR1");
}

// The stall's row in the stalls' list, which writes a row as its cell is
// typed: untouched, nothing is typed; the changed field is its section,
// typed in its cell.
std::function<void(bool)> stolAc(PlanKayitKorumaTest& t, const QVariant& kod)
{
    auto f = std::make_shared<TFormStolBr>(t.ctx, 0);
    f->show();
    int satir = -1;
    for (int r = 0; r < f->Grid->rowCount(); ++r)
        if (f->Grid->item(r, TFormStolBr::KKod)->text() == kod.toString())
            satir = r;
    EXPECT_GE(satir, 0);
    return [&t, f, satir](bool degistir) {
        const qsizetype onceki = t.messages.texts().size();
        if (degistir) {
            const QTableWidgetItem* i = f->Grid->item(satir, TFormStolBr::KBolum);
            test::HucreyeYaz(f->Grid, satir, TFormStolBr::KBolum, i && i->text() == QLatin1String("K") ? S("M") : S("K"));
        }
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant randevuKur(PlanKayitKorumaTest& t)
{
    Randevu r = RandevuYeni(t.db);
    r.row[S("RAN_TARIH")] = QDateTime(QDate(2026, 3, 12), QTime(0, 0));
    r.row[S("RAN_SAAT")] = SaatDegeri(QTime(10, 0));
    r.row[S("PLAKA")] = S("34AB12");
    r.row[S("SASE")] = S("VF1AAA11111111111");
    r.row[S("ACIKLAMA")] = S("not");
    TalimatEkle(r).SURE = 1.5;
    RandevuKaydet(t.db, r);
    return r.ranNo();
}

// The appointment opened in its window, "&Değiştir" pressed and saved with
// its "&Kaydet"; the changed field is its note, typed.
std::function<void(bool)> randevuAc(PlanKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormRandevu>(t.ctx);
    f->ac(no.toDouble());
    f->show();
    f->BtnDegistir->click();
    return [&t, f](bool degistir) {
        if (degistir) {
            QPlainTextEdit* e = f->MemoAciklama;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->toPlainText() == QLatin1String("yeni not") ? S("diger not") : S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

// Meanwhile "İşemri Aç" opens the appointment's work order and marks it
// come; once marked it stays so.
void randevuGeldi(PlanKayitKorumaTest& t, const QVariant& no)
{
    Query q(t.db, S("SELECT GELDI FROM RANMAST WHERE RAN_NO = :K"));
    q.bind(S("K"), no).exec();
    ASSERT_TRUE(q.next());
    if (q.str(S("GELDI")).trimmed() != QLatin1String("E"))
        RandevuGeldiYaz(t.db, no.toDouble());
}

// A work order's plan with one job on a stall and a person.
QVariant planKur(PlanKayitKorumaTest& t)
{
    t.addJob(S("A000001"), 1, S("S1"), S("U1"), 2, QDateTime(QDate(2026, 3, 12), QTime(9, 0)),
             QDateTime(QDate(2026, 3, 12), QTime(11, 0)));
    return S("A000001");
}

// The plan opened in its window and saved with its "Sakla"; the changed
// field is the first job's work, typed in its cell.
std::function<void(bool)> planAc(PlanKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormIsDagit>(t.ctx, no.toString());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            const QTableWidgetItem* i = f->Grid->item(0, TFormIsDagit::KIs);
            test::HucreyeYaz(f->Grid, 0, TFormIsDagit::KIs,
                             i && i->text() == QLatin1String("fren balatası") ? S("yağ değişimi") : S("fren balatası"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        // the plan's own word for a copy older than the stored one
        if (t.messages.texts().mid(onceki).contains(PlanBaskasiSakladiMetni()))
            throw IslemReddi(PlanBaskasiSakladiMetni());
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Stall", {{"STOL", "STOLKOD=:K", "STOLKOD"}}, {}, stolKur, stolAc, {}, {S("BOLUMU")}, {}},
        // the instructions' durations make the total
        {"Randevu", {{"RANMAST", "RAN_NO=:K", "RAN_NO"}}, {S("TOPLAM_SURE")}, randevuKur, randevuAc, randevuGeldi,
         {S("ACIKLAMA")}, {}},
        {"İş planı", {{"IEPLAN", "ISEMRINO=:K", "ISEMRINO"}, {"IEPMEK", "ISEMRINO=:K", "SIRANO"}}, {}, planKur, planAc,
         {}, {S("YAPILACAKIS")}, {}},
    };
    return l;
}

TEST_F(PlanKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
