/*
 * Tests how a login fills `t_user` from its RIGHTS row, how stored passwords are checked and
 * re-hashed, how the user list dialogs behave, and how the migration hashes plain-text passwords.
 * The `RightsTest` fixture inserts rows through `addUser`, each with a deliberately weak hash of
 * "pw". `login` adds such a row and runs `Kullanici` on it, so each test states only the columns
 * it cares about. The tests use the `db`, `ctx` and `messages` members of `DbTest`. The last test
 * builds its own older database and runs the migrations on it.
 */
#include "CoreSchema.h"
#include "connection/DialogRunner.h"
#include "login/BrPass.h"
#include "login/Kullanici.h"
#include "login/PasswordHash.h"
#include "messages/Messages.h"
#include "login/Sifre2.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QTest>

namespace tornaly::test {

// Fixture whose helpers write RIGHTS rows with a known password "pw" and log in with it.
class RightsTest : public DbTest {
protected:
    // Inserts one RIGHTS row for `login`, holding a hash of "pw" made with half the current
    // iteration count, plus any extra `columns`.
    void addUser(const QString& login, const QVariantMap& columns = {})
    {
        // A hash weaker than new ones get, as an older installation left it.
        QVariantMap binds{{QStringLiteral("LOGIN_NAME"), login},
                          {QStringLiteral("USER_PASS"), HashPassword(QStringLiteral("pw"), PasswordIterations() / 2)}};
        binds.insert(columns);
        QStringList names;
        QStringList params;
        // Column names and placeholders come from the same pass over the sorted keys, so the nth
        // name always pairs with the nth `:name` bind.
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            names << it.key();
            params << QLatin1Char(':') + it.key();
        }
        // Column names are spliced into the SQL text while values go through binds; the statement
        // has one column per map key.
        db.exec(QStringLiteral("INSERT INTO RIGHTS (%1) VALUES (%2)")
                    .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                binds);
    }
    // Adds the row, then logs in with "pw" and returns the filled user. `EXPECT_TRUE` does not
    // stop the test, so a failed login still returns `u` for the checks that follow.
    t_user login(const QString& name, const QVariantMap& columns = {})
    {
        addUser(name, columns);
        t_user u;
        u.ft_isk_tip = 3; // loaded by the parameters, not by the login
        // `Kullanici` fills `u` in place and reports success in `ok`.
        const TLoginSonucu r = Kullanici(db, name, QStringLiteral("pw"), u);
        EXPECT_TRUE(r.ok);
        return u;
    }
};

// A row holding only the login and the password: every single-letter right falls back to "H", the
// user type to "K", the text rights stay empty and the numeric rights are zero.
TEST_F(RightsTest, RowWithEveryRightEmptyGetsTheDefaults)
{
    const t_user u = login(QStringLiteral("BOS"));
    // The rights that default to the letter "H" when their column is empty.
    const QString letters[] = {u.beyan, u.alis, u.satis, u.al_sip, u.ver_sip, u.stok, u.cari, u.maliyet,
                               u.arac_al, u.arac_sat, u.isemri, u.dispoz, u.claim, u.pdi, u.ser_stok,
                               u.depo_stok, u.personel, u.barkod, u.exper, u.frtfct, u.dial_up, u.parametre,
                               u.fat_tanim, u.dov_kur, u.ie_aktar, u.diger01, u.diger09, u.diger10, u.diger16,
                               u.diger21, u.diger27, u.teklif};
    for (const QString& l : letters)
        EXPECT_EQ(l, QStringLiteral("H"));
    EXPECT_EQ(u.u_type, QStringLiteral("K"));
    // Rights that carry no default and stay empty when their column is NULL.
    for (const QString& s : {u.carihrk, u.caribakiye, u.carichodekapa, u.carihrkizle, u.iefatura, u.depo,
                             u.arac_beyan_sil, u.iki_el_oku, u.ie_ackapat, u.arac_gecmis, u.per_kod})
        EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(u.password, QStringLiteral("pw")); // kept for the session
    EXPECT_EQ(u.per_name, QString()); // no personnel row and no user name
    // A "K" user without a personnel code gets sales authority 0; the case table below covers the
    // other combinations.
    EXPECT_EQ(u.sat_yetki, 0);
    EXPECT_EQ(u.stok_adi, 0);
    EXPECT_FALSE(u.ie_yp_ad || u.ief_yp_ad || u.ie_is_fyt || u.ief_is_fyt || u.DepoTransferOnayi);
    EXPECT_EQ(u.max_isk_prc, 0.0);
    EXPECT_EQ(u.ft_isk_tip, 3);
}

// Each kind of stored right (letters, text, integer bit sets, a flag and a real number) must reach
// its `t_user` field. TEKLIF is the one column that is changed on the way.
TEST_F(RightsTest, EachKindOfRightIsCopiedAsStored)
{
    const t_user u = login(QStringLiteral("DOLU"),
                           {{QStringLiteral("USER_NAME"), QStringLiteral("Ayşe Yılmaz")},
                            {QStringLiteral("SUPERVIZOR"), QStringLiteral("S")},
                            {QStringLiteral("SATIS"), QStringLiteral("K")},
                            {QStringLiteral("IS_EMRI"), QStringLiteral("D")},
                            {QStringLiteral("SEPO_STOK"), QStringLiteral("N")},
                            {QStringLiteral("PARAM"), QStringLiteral("O")},
                            {QStringLiteral("DIGER12"), QStringLiteral("E")},
                            {QStringLiteral("DIGER16"), QStringLiteral("R")},
                            {QStringLiteral("DIGER27"), QStringLiteral("Y")},
                            {QStringLiteral("IEFATURA"), QStringLiteral("K")},
                            {QStringLiteral("TEKLIF"), QStringLiteral("Y")},
                            {QStringLiteral("CHRK"), QStringLiteral("H")},
                            {QStringLiteral("CHIZLE"), QStringLiteral("O")},
                            {QStringLiteral("ARAC_BEYAN_SIL"), QStringLiteral("E")},
                            {QStringLiteral("DEPO"), QStringLiteral("3")},
                            {QStringLiteral("DEPTRANS"), 1},
                            {QStringLiteral("STOK_ADI"), 96},
                            {QStringLiteral("STOK_FIYAT"), 32},
                            {QStringLiteral("FRT_ADI"), 64},
                            {QStringLiteral("FRT_FIYAT"), 0},
                            {QStringLiteral("MAX_ISK_PRC"), 12.5},
                            {QStringLiteral("PERSONEL_KOD"), QStringLiteral("P1")}});
    // The SUPERVIZOR column becomes the user type.
    EXPECT_EQ(u.u_type, QStringLiteral("S"));
    EXPECT_EQ(u.satis, QStringLiteral("K"));
    EXPECT_EQ(u.isemri, QStringLiteral("D"));
    // The SEPO_STOK column is expected in `depo_stok`.
    EXPECT_EQ(u.depo_stok, QStringLiteral("N"));
    EXPECT_EQ(u.parametre, QStringLiteral("O"));
    EXPECT_EQ(u.diger12, QStringLiteral("E"));
    EXPECT_EQ(u.diger16, QStringLiteral("R"));
    EXPECT_EQ(u.diger27, QStringLiteral("Y"));
    EXPECT_EQ(u.iefatura, QStringLiteral("K"));
    EXPECT_EQ(u.teklif, QStringLiteral("YH")); // the column text with H appended
    EXPECT_EQ(u.carihrk, QStringLiteral("H"));
    EXPECT_EQ(u.carihrkizle, QStringLiteral("O"));
    EXPECT_EQ(u.arac_beyan_sil, QStringLiteral("E"));
    EXPECT_EQ(u.depo, QStringLiteral("3"));
    // DEPTRANS 1 turns the transfer-approval flag on.
    EXPECT_TRUE(u.DepoTransferOnayi);
    // The flags below are derived from STOK_ADI 96, STOK_FIYAT 32, FRT_ADI 64 and FRT_FIYAT 0;
    // each flag's expected state is stated one by one.
    EXPECT_TRUE(u.ie_yp_ad);
    EXPECT_TRUE(u.ief_yp_ad);
    EXPECT_TRUE(u.ie_yp_fyt);
    EXPECT_FALSE(u.ief_yp_fyt);
    EXPECT_FALSE(u.ie_is_ad);
    EXPECT_TRUE(u.ief_is_ad);
    EXPECT_FALSE(u.ie_is_fyt || u.ief_is_fyt || u.ie_yp_isk || u.ief_is_isk);
    EXPECT_EQ(u.max_isk_prc, 12.5);
    EXPECT_EQ(u.per_name, QStringLiteral("Ayşe Yılmaz")); // no personnel row: the user's name
    EXPECT_EQ(u.sat_yetki, 2);                             // a personnel code, no sales group
}

// Sales authority and personnel name depend on the user type and on the ISCIUSTA row of the
// personnel code, including its GRUBU group.
TEST_F(RightsTest, SalesAuthorityAndPersonnelName)
{
    // Three staff: M1 in group 'A', M2 with no group, and M3 in group 'G'.
    db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, ISCI_TIP, GRUBU) VALUES "
                           "('M1', 'Satışçı Mehmet', 'M', 'A'), ('M2', 'Usta', 'M', NULL), ('M3', 'Genel', 'M', 'G')"));
    struct Case {
        const char* login;
        QVariantMap columns;
        int satYetki;
        QString perName;
    };
    // Expected results: an "A" user, or staff with any group, get 1; staff with no group, or a
    // code with no ISCIUSTA row, get 2; an "S" user gets 0. The name comes from ISCI_ADI only when
    // the row exists.
    const Case cases[] = {
        {"A1", {{QStringLiteral("SUPERVIZOR"), QStringLiteral("A")}}, 1, QString()},
        {"A2", {{QStringLiteral("PERSONEL_KOD"), QStringLiteral("M1")}}, 1, QStringLiteral("Satışçı Mehmet")},
        {"A3", {{QStringLiteral("PERSONEL_KOD"), QStringLiteral("M3")}}, 1, QStringLiteral("Genel")},
        {"A4", {{QStringLiteral("PERSONEL_KOD"), QStringLiteral("M2")}}, 2, QStringLiteral("Usta")},
        {"A5", {{QStringLiteral("PERSONEL_KOD"), QStringLiteral("YOK")}}, 2, QString()},
        {"A6", {{QStringLiteral("SUPERVIZOR"), QStringLiteral("S")}}, 0, QString()},
    };
    // Each case uses its own login, so the rows added by earlier cases do not collide with it, and
    // the streamed login names the failing case.
    for (const Case& c : cases) {
        const t_user u = login(QString::fromLatin1(c.login), c.columns);
        EXPECT_EQ(u.sat_yetki, c.satYetki) << c.login;
        EXPECT_EQ(u.per_name, c.perName) << c.login;
    }
}

// Covers checking the hashed password, re-hashing a weak hash once, rights to the user list, and
// the list's filter.
TEST_F(RightsTest, PasswordsAreHashedCaseSensitiveAndNeverListed)
{
    addUser(QStringLiteral("VELI"), {{QStringLiteral("USER_NAME"), QStringLiteral("100% Veli")}});
    addUser(QStringLiteral("ZEKI"), {{QStringLiteral("USER_NAME"), QStringLiteral("Zeki")}});
    // Overrides the default hash with an empty stored password.
    addUser(QStringLiteral("BOS"), {{QStringLiteral("USER_PASS"), QString()}});
    // Reads the stored USER_PASS text of one login, so the test can see whether a login rewrote
    // it.
    const auto stored = [&](const char* login) {
        return SqlLookup(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME=:L"),
                         QString::fromLatin1(login))
            .toString();
    };
    const QString weak = stored("VELI");
    t_user u;
    // Passwords are case-sensitive: "PW" does not match "pw".
    EXPECT_FALSE(Kullanici(db, QStringLiteral("VELI"), QStringLiteral("PW"), u).ok);
    // An unknown login fails like a wrong password.
    EXPECT_FALSE(Kullanici(db, QStringLiteral("YOK"), QStringLiteral("pw"), u).ok);
    // An empty password is refused, also for a user who has none.
    EXPECT_FALSE(Kullanici(db, QStringLiteral("BOS"), QString(), u).ok);
    EXPECT_FALSE(Kullanici(db, QStringLiteral("VELI"), QString(), u).ok);
    // None of the failed logins wrote a password into `u`.
    EXPECT_TRUE(u.password.isEmpty());
    EXPECT_EQ(stored("VELI"), weak); // nothing written before a login succeeds

    // A weaker hash is replaced at the login; the new one carries the stronger parameters.
    EXPECT_TRUE(Kullanici(db, QStringLiteral("VELI"), QStringLiteral("pw"), u).ok);
    const QString strong = stored("VELI");
    EXPECT_NE(strong, weak);
    // The new hash starts with the scheme name and the current iteration count, separated by "$".
    EXPECT_TRUE(strong.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordIterations())));
    EXPECT_FALSE(PasswordNeedsRehash(strong));
    // A second login with the now-strong hash must not rewrite it.
    EXPECT_TRUE(Kullanici(db, QStringLiteral("VELI"), QStringLiteral("pw"), u).ok);
    EXPECT_EQ(stored("VELI"), strong); // strong enough: left alone
    // A single changed letter case fails again after the re-hash.
    EXPECT_FALSE(Kullanici(db, QStringLiteral("VELI"), QStringLiteral("Pw"), u).ok);

    // The user list: supervisors of a logged-in session only, without passwords.
    t_user plain;
    t_user boss;
    boss.u_type = QStringLiteral("A");
    // `CanManageUsers` needs both an "A" user and a logged-in session.
    EXPECT_FALSE(CanManageUsers(boss, false));
    EXPECT_FALSE(CanManageUsers(plain, true));
    EXPECT_TRUE(CanManageUsers(boss, true));
    ctx.AktifKullanici = boss;
    {
        // A dialog opened before login (false) refuses the user list with the no-right message,
        // even for an "A" user.
        TPassWordDlg first(ctx, false);
        first.UserGosterClick();
        EXPECT_EQ(messages.lastText(), NoRightText());
    }
    // The list shows the three users added above in two columns, and USER_PASS is not among them.
    TFormPass list(db);
    EXPECT_EQ(list.model()->columnCount(), 2);
    EXPECT_EQ(list.model()->columnOf(QStringLiteral("USER_PASS")), -1);
    EXPECT_EQ(list.model()->rowCount(), 3);
    // The filter is taken literally: % matches itself.
    list.EditFiltre->setText(QStringLiteral("100%"));
    list.FiltreUygula();
    EXPECT_EQ(list.model()->rowCount(), 1);
    // Quote and comment text is matched as a plain filter value; the row count of 3 after clearing
    // shows the table is still there.
    list.EditFiltre->setText(QStringLiteral("'; DROP TABLE RIGHTS; --"));
    list.FiltreUygula();
    EXPECT_EQ(list.model()->rowCount(), 0);
    // Clearing the filter brings back every row.
    list.TemizleClick();
    EXPECT_EQ(list.model()->rowCount(), 3);
}

// F24 in the password field opens the user list without waiting for it,
// for whom "UserGoster" opens it; F24 in the name field opens nothing.
TEST_F(RightsTest, F24InThePasswordFieldOpensTheUserListNotModal)
{
    addUser(QStringLiteral("VELI"));
    t_user boss;
    boss.u_type = QStringLiteral("A");
    ctx.AktifKullanici = boss;
    // Every modal dialog fails the test while this runner is in place; the previous runner is kept
    // so it can be restored at the end.
    const ModalRunner before = SetModalRunner([](QDialog& d) {
        ADD_FAILURE() << "nothing modal expected: " << d.metaObject()->className();
        return int(QDialog::Rejected);
    });
    // The same key presses run once before login and once in a logged-in session.
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        TPassWordDlg dlg(ctx, loggedIn);
        dlg.show();
        // Cleared after `show`, so only messages caused by the key presses are counted.
        messages.clear();
        // `EditADI` is the name field: F24 there opens no list and shows no message.
        QTest::keyClick(dlg.EditADI, Qt::Key_F24);
        EXPECT_EQ(dlg.findChild<TFormPass*>(), nullptr);
        EXPECT_EQ(messages.count(), 0);
        // `Edit1` is the password field.
        QTest::keyClick(dlg.Edit1, Qt::Key_F24);
        auto* list = dlg.findChild<TFormPass*>();
        // The list opens only in a logged-in session; before login the no-right message appears
        // instead.
        ASSERT_EQ(list != nullptr, loggedIn);
        EXPECT_EQ(messages.texts(), loggedIn ? QStringList() : QStringList{NoRightText()});
        if (list) {
            EXPECT_TRUE(list->isVisible());
            // The list is not modal, so the login dialog stays usable while it is open.
            EXPECT_EQ(list->windowModality(), Qt::NonModal);
            EXPECT_EQ(list->model()->columnOf(QStringLiteral("USER_PASS")), -1);
            EXPECT_GE(list->model()->rowCount(), 1);
            // A second F24 brings the same list forward.
            QTest::keyClick(dlg.Edit1, Qt::Key_F24);
            EXPECT_EQ(dlg.findChildren<TFormPass*>().size(), 1);
        }
    }
    SetModalRunner(before);
}

} // namespace tornaly::test

namespace tornaly::test {

// Plain-text passwords of an older database are hashed by the migration that
// brings it up to date; the logins then work with the same passwords.
TEST(PasswordMigration, PlainTextPasswordsAreHashedOnce)
{
    // Builds a company database and applies only the core schema steps below version 61, which
    // leaves RIGHTS able to hold plain-text passwords. Rows are inserted into that schema, and
    // then `ApplyMigrations` brings it up to date.
    core::RegisterSchema();
    TestDatabase database(DatabaseKind::Company, false);
    const Db db = database.db();
    QList<SchemaStep> older;
    for (const SchemaStep& step : schemaSteps(QStringLiteral("core"), db.backend()))
        if (step.version < 61)
            older << step;
    ApplySchemaSteps(db, QStringLiteral("core"), older);
    // Three rows: a plain password with non-ASCII letters, an empty string, and SQL NULL (a null
    // `QVariant` of string type).
    for (const auto& [login, pass] : {std::pair{"ALI", QVariant(QStringLiteral("Gizli Şifre"))},
                                      std::pair{"BOS", QVariant(QString())},
                                      std::pair{"YOK", QVariant(QMetaType(QMetaType::QString))}})
        db.exec(QStringLiteral("INSERT INTO RIGHTS (LOGIN_NAME, USER_PASS) VALUES (:L, :P)"),
                {{QStringLiteral("L"), QString::fromLatin1(login)}, {QStringLiteral("P"), pass}});
    ApplyMigrations(db, DatabaseKind::Company);

    const QString hashed =
        SqlLookup(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME='ALI'")).toString();
    // Only the non-empty password is turned into a hash; the empty string and the NULL are left as
    // they were.
    EXPECT_TRUE(IsPasswordHash(hashed));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Gizli Şifre"), hashed));
    EXPECT_TRUE(SqlLookup(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME='BOS'")).toString().isEmpty());
    EXPECT_TRUE(SqlLookup(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME='YOK'")).isNull());
    t_user u;
    EXPECT_TRUE(Kullanici(db, QStringLiteral("ALI"), QStringLiteral("Gizli Şifre"), u).ok);
    // Keeping the empty value does not let an empty password log in.
    EXPECT_FALSE(Kullanici(db, QStringLiteral("BOS"), QString(), u).ok);
    // A second run changes nothing.
    ApplyMigrations(db, DatabaseKind::Company);
    // The hash is unchanged after the second run, so an already hashed value is not hashed again.
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME='ALI'")).toString(), hashed);
}

} // namespace tornaly::test
