#include "reports/ReportsSchema.h"
#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"

#include <QMap>
#include <QSet>

// The save-keeps-columns walks cover every table whose records carry a
// version (KAYIT_SURUM) in the schema as the running engine has it, so a new
// one cannot be forgotten.

using namespace tornaly;

namespace {

class KayitKorumaEnvanteri : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
};

// Tables with a version whose saves the walks do not cover yet, each with
// what it holds.
const QMap<QString, QString>& yurunmeyenler()
{
    static const QMap<QString, QString> m;
    return m;
}

TEST_F(KayitKorumaEnvanteri, EveryTableWithARecordVersionIsWalked)
{
    const bool sqlite = db.sql().driverName() == QLatin1String("QSQLITE");
    Query q(db, sqlite ? QStringLiteral("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS "
                                        "(SELECT 1 FROM pragma_table_info(m.name) c WHERE UPPER(c.name) = 'KAYIT_SURUM')")
                       : QStringLiteral("SELECT table_name FROM information_schema.columns WHERE table_schema = "
                                        "current_schema() AND UPPER(column_name) = 'KAYIT_SURUM'"));
    q.exec();
    QSet<QString> surumlu;
    while (q.next())
        surumlu << q.value(0).toString().toUpper();
    ASSERT_FALSE(surumlu.isEmpty());
    for (const QString& t : surumlu)
        EXPECT_TRUE(test::KorunanTablolar().contains(t) || yurunmeyenler().contains(t))
            << t.toStdString() << " keeps a record version but no walk covers its save";
    for (auto it = yurunmeyenler().cbegin(); it != yurunmeyenler().cend(); ++it) {
        if (!it.value().contains(QLatin1String("distributor's server"))) {
            EXPECT_TRUE(surumlu.contains(it.key())) << it.key().toStdString() << " no longer keeps a record version";
        }
        EXPECT_FALSE(test::KorunanTablolar().contains(it.key())) << it.key().toStdString() << " is walked now";
    }
}

} // namespace
