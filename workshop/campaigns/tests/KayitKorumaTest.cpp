#include "../../workorders/tests/WorkOrderFixture.h"
#include "db/udbconn.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/vehicles/KaraListe.h"
#include "workshop/vehicles/forms/KaraListe.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the technical campaign documents' and
// the black list's saves, given the copy their windows hold, leave every
// column they do not show as stored, and refuse a copy older than the
// stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

// This dealer "B01" on a stand-in central server for the black list.
class KampKayitKorumaTest : public test::WorkOrderTest {
public:
    using test::WorkOrderTest::ctx;
    using test::WorkOrderTest::db;
    using test::WorkOrderTest::messages;
    Db merkez;

protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        ctx.Database1 = db;
        ctx.UretBKod = S("B01");
        ctx.AktifKullanici.per_kod = S("P07");
        central = std::make_unique<test::TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
    }
    void TearDown() override
    {
        Db::close(TDBConn::MerkezName);
        merkez = Db();
        central.reset();
        WorkOrderTest::TearDown();
    }
    std::unique_ptr<test::TestDatabase> central;
};

using Yer = test::KorunanYer<KampKayitKorumaTest>;

QVariant kampDocKur(KampKayitKorumaTest& t)
{
    QVariantMap d = KampDocYeni(t.db);
    d[S("KAMPKOD")] = S("K-2026-01");
    d[S("YAZI")] = S("fren hortumu değişimi");
    // a date with its hour, as a document carried over from elsewhere has it
    d[S("TARIH")] = QDateTime(QDate(2026, 3, 9), QTime(10, 25));
    KampDocKaydet(t.db, d);
    return d.value(S("DOC_NO"));
}

// The document chosen in the campaigns' window and saved with its
// "Sakla"; the changed field is its text, typed.
std::function<void(bool)> kampDocAc(KampKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormKampanya>(t.ctx);
    f->show();
    f->docListele(no.toInt());
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EdYazi->setFocus();
            f->EdYazi->selectAll();
            QTest::keyClicks(f->EdYazi, f->EdYazi->toPlainText() == QLatin1String("yeni metin") ? S("diger metin")
                                                                                               : S("yeni metin"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnDocSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant karaListeKur(KampKayitKorumaTest& t)
{
    QVariantMap r = KaraListeYeni(t.ctx, S("AHMET YILMAZ"));
    r[S("KISA_NOT")] = S("VNK1SED2026000901");
    r[S("ACIKLAMA")] = S("ödemedi");
    KaraListeKaydet(t.merkez, t.ctx, r);
    Query q(t.merkez, S("SELECT MAX(REC_ID) FROM KARALISTE"));
    q.exec();
    EXPECT_TRUE(q.next());
    return q.value(0);
}

// The entry opened in its window and saved with its "Kaydet"; the changed
// field is its note, typed.
std::function<void(bool)> karaListeAc(KampKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormKaraListeEdit>(t.ctx, t.merkez, KaraListeOku(t.merkez, no.toInt()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->MemoAciklama->setFocus();
            f->MemoAciklama->selectAll();
            QTest::keyClicks(f->MemoAciklama, f->MemoAciklama->toPlainText() == QLatin1String("yeni not")
                                                  ? S("diger not")
                                                  : S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

TEST_F(KampKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    static const QList<Yer> sirket = {
        {"Teknik kampanya", {{"KAMPDOC", "DOC_NO=:K", "DOC_NO"}}, {}, kampDocKur, kampDocAc, {}, {S("YAZI")}, {}},
    };
    test::HerKayitKorunur(*this, db, sirket, QDate(2026, 3, 10));
    // the black list lives on the distributor's server
    static const QList<Yer> merkezde = {
        {"Kara liste", {{"KARALISTE", "REC_ID=:K", "REC_ID"}}, {}, karaListeKur, karaListeAc, {}, {S("ACIKLAMA")}, {}},
    };
    test::HerKayitKorunur(*this, merkez, merkezde, QDate(2026, 3, 10));
}

} // namespace
