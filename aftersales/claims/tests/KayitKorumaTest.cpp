#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "aftersales/phone/TelRap.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "sql/SqlHelpers.h"
#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"
#include "aftersales/claims/tests/GarantiliIsEmri.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the warranty claim's, the service
// follow-up report's and the complaint report's saves, given the copy their windows hold, leave every
// column they do not show and every column other operations write as stored,
// and refuse a copy older than the stored one.

namespace tornaly::aftersales {
namespace {

#define S QStringLiteral

// A customer and a work order with one warranty part line, as the claims'
// other tests have them.
class SonrasiKayitKorumaTest : public test::DbTest {
public:
    using test::DbTest::ctx;
    using test::DbTest::db;
    using test::DbTest::messages;

protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        ctx.ClaimKodNo = 7;
        test::GarantiliIsEmriYaz(db);
    }
};

using Yer = test::KorunanYer<SonrasiKayitKorumaTest>;
const QDate kGun(2026, 3, 10);

// A note other than the one shown: a window writes no record left as it was.
void yeniNotYaz(QLineEdit* e)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, e->text() == QLatin1String("yeni not") ? S("diger not") : S("yeni not"));
}

QVariant claimKurIsEmrinden(SonrasiKayitKorumaTest& t, const QString& isEmri)
{
    std::optional<Claim> c = ClaimYeni(t.ctx, t.db, isEmri);
    EXPECT_TRUE(c.has_value());
    c->m[S("CL_ARACTIP")] = S("GOLF");
    c->hatalar.front().CD_HATAKOD = S("H01");
    ClaimSakla(t.ctx, t.db, *c);
    Query q(t.db, S("SELECT CL_CLAIMNO FROM CLAIMM WHERE CL_ISEMRI = :I"));
    q.bind(S("I"), isEmri).exec();
    EXPECT_TRUE(q.next());
    return q.value(0);
}

QVariant claimKur(SonrasiKayitKorumaTest& t) { return claimKurIsEmrinden(t, S("IE1")); }

QVariant onaylanacakClaimKur(SonrasiKayitKorumaTest& t)
{
    test::GarantiliIsEmriEkle(t.db, S("IE2"));
    return claimKurIsEmrinden(t, S("IE2"));
}

// The claim opened in its window and saved with its "Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> claimAc(SonrasiKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormClaim2>(t.ctx, 2, QString(), no.toDouble());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            yeniNotYaz(f->alan(S("CL_ACIKLA")));
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

// Meanwhile the transfer to the centre, outside the program, approves the
// claim, marks it transferred and writes the answer, without touching the
// record version.
void claimOnaylandi(SonrasiKayitKorumaTest& t, const QVariant& no)
{
    t.db.exec(S("UPDATE CLAIMM SET CL_MER_ONAY = 'E', CL_AKTARILDI = :A, CL_DONUSNOT = 'merkez cevabı', "
                "CL_DONUSKOD = 'C1' WHERE CL_CLAIMNO = :K"),
              {{S("A"), 1}, {S("K"), no}});
}


QVariant telRapKur(SonrasiKayitKorumaTest& t)
{
    QVariantMap r = SerTelRapYeni(t.db, t.ctx);
    r[S("PER_KOD")] = S("P1");
    r[S("CARI_KOD")] = S("C1");
    r[S("ARC_10")] = S("A");
    r[S("ACIKLAMA")] = S("not");
    return SerTelRapKaydet(t.db, r);
}

// The report opened in its card, the navigator's edit pressed and saved
// with its "&Sakla"; the changed field is its note, typed.
std::function<void(bool)> telRapAc(SonrasiKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormSerTelRapVarnek>(t.ctx, no.toInt());
    f->show();
    f->BtnDuzenle->click();
    return [&t, f](bool degistir) {
        if (degistir)
            yeniNotYaz(f->EdAciklama);
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant sikayetKur(SonrasiKayitKorumaTest& t)
{
    QVariantMap r = TelRapYeni(t.db);
    r[S("ARATRH")] = QDateTime(kGun, QTime(10, 0));
    r[S("SIKAYETCI")] = 1;
    r[S("MYIL")] = 2020;
    r[S("MODEL_KOD")] = S("GOLF");
    r[S("ACIKLAMA")] = S("not");
    return TelRapKaydet(t.db, r);
}


// The report opened in its card and saved with its "&Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> sikayetAc(SonrasiKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormTelRap>(t.ctx, no.toDouble());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            yeniNotYaz(f->alan(S("ACIKLAMA")));
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Garanti talebi",
         {{"CLAIMM", "CL_CLAIMNO=:K", "CL_CLAIMNO"},
          {"CLAIMD", "CD_CLAIMNO=:K", "CD_SIRANO"},
          {"CLAIMDI", "CS_CLAIMNO=:K", "CS_SIRANO"},
          {"CLAIMDP", "CS_CLAIMNO=:K", "CS_SIRANO"}},
         // a line's "added, not saved yet" mark: the save clears it; the
         // totals follow the lines; a claim saved must be sent again
         {S("CS_STATU"), S("CL_AKTARILDI"), S("CL_TPLISSURE"), S("CL_TPLISCILIK"), S("CL_TPLNORISC"),
          S("CL_TPLHARICI"), S("CL_TPLPARCA")},
         claimKur,
         claimAc,
         {},
         {S("CL_ACIKLA")},
         {}},
        {"Merkezce onaylanmış garanti talebi",
         {{"CLAIMM", "CL_CLAIMNO=:K", "CL_CLAIMNO"},
          {"CLAIMD", "CD_CLAIMNO=:K", "CD_SIRANO"},
          {"CLAIMDI", "CS_CLAIMNO=:K", "CS_SIRANO"},
          {"CLAIMDP", "CS_CLAIMNO=:K", "CS_SIRANO"}},
         // an approved claim keeps its transfer mark
         {S("CS_STATU"), S("CL_TPLISSURE"), S("CL_TPLISCILIK"), S("CL_TPLNORISC"), S("CL_TPLHARICI"),
          S("CL_TPLPARCA")},
         onaylanacakClaimKur,
         claimAc,
         claimOnaylandi,
         {S("CL_ACIKLA")},
         {},
         {S("CL_AKTARILDI")}},
        {"Servis takip raporu", {{"SRTELRAP", "RAP_NO=:K", "RAP_NO"}},
         {S("AKTARILDI")}, // a report saved must be sent again
         telRapKur, telRapAc, {}, {S("ACIKLAMA")}, {}},
        {"Telefon şikayet raporu", {{"TELRAP", "SNO=:K", "SNO"}}, {}, sikayetKur, sikayetAc, {}, {S("ACIKLAMA")}, {},
         // the card's tick boxes
         {S("ULASILAMADI"), S("MTAKFACIL"), S("MTAKAPA"), S("ISTTAMKALITE"), S("MUSDAVRAN"), S("PERSON"), S("FIYAT"),
          S("RANDEVU"), S("ZAMANTES"), S("PARCA"), S("MKATALAN"), S("GRNIYET"), S("DIGDEPT"), S("URUN"), S("MOTOR"),
          S("SANZMAN"), S("ELKTRIK"), S("DIREKSIYON"), S("KLIMA"), S("AKSESUAR"), S("SES"), S("LASTIK"), S("KAPORTA"),
          S("BOYA")}},
    };
    return l;
}

#undef S

TEST_F(SonrasiKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
} // namespace tornaly::aftersales
