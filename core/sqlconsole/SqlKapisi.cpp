#include "sqlconsole/SqlKapisi.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <functional>

namespace tornaly {

bool TSqlKilidi::tus(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            m_yazilan += QChar(u'A' + (key - Qt::Key_A));
    } else {
        m_yazilan.clear();
    }
    if (m_yazilan == QLatin1String(kKod))
        m_acik = true;
    return m_acik;
}

namespace {

using text::S;

void calistirVeyaAt(QSqlQuery& q, const QString& statement, Backend backend)
{
    if (!q.exec(statement))
        throwDbError(q.lastError(), backend, statement.left(200));
}

} // namespace

bool SqlKapisiAcabilir(const t_user& user) { return user.u_type == QLatin1String("A"); }

QString SqlKapisiYetkiYokMetni()
{
    return S("SQL Kapısını yalnızca yönetici (A tipi) kullanıcılar açabilir.");
}

TSqlKapisi::TSqlKapisi(const SessionContext& ctx) : m_ctx(ctx)
{
    yetkiKontrol();
    m_name = S("FormSQL_") + QUuid::createUuid().toString(QUuid::Id128);
    m_db = Db::open(ctx.Database1.profile(), m_name);
}

TSqlKapisi::~TSqlKapisi()
{
    m_tr.reset();
    m_db = Db();
    Db::close(m_name);
}

void TSqlKapisi::yetkiKontrol() const
{
    if (!SqlKapisiAcabilir(m_ctx.AktifKullanici))
        throw DbError(DbError::Kind::Other, SqlKapisiYetkiYokMetni());
}

bool TSqlKapisi::islemAcik() const { return bool(m_tr); }

bool TSqlKapisi::islemHemenBiter() const { return m_db.backend() == Backend::SQLite; }

namespace {
// An empty console has nothing to run: refused in words, never sent to the database.
void sqlKapisiBosDegil(const QString& metin)
{
    if (metin.trimmed().isEmpty())
        throw IslemReddi(S("Çalıştırılacak sorguyu yazınız."), MsgIcon::Warning);
}

// Makes the connection refuse writes for one reading statement and returns
// what ends that. Without an open transaction the statement gets a read-only
// transaction of its own; inside the one "Sorgu Çalıştır" keeps open it runs
// under a savepoint that is read-only and rolled back afterwards, so it
// neither writes nor spoils the open transaction when it fails.
std::function<void()> okumayaBasla(const Db& db, bool islemAcik)
{
    const Backend b = db.backend();
    QSqlQuery q(db.sql());
    if (islemAcik) {
        calistirVeyaAt(q, S("SAVEPOINT sqlkapisi_oku"), b);
        calistirVeyaAt(q, b == Backend::PostgreSQL ? S("SET LOCAL transaction_read_only = on")
                                                   : S("PRAGMA query_only=ON"), b);
    } else if (b == Backend::PostgreSQL) {
        calistirVeyaAt(q, S("BEGIN READ ONLY"), b);
    } else {
        calistirVeyaAt(q, S("PRAGMA query_only=ON"), b);
        calistirVeyaAt(q, S("BEGIN"), b);
    }
    return [db, b, islemAcik] {
        QSqlQuery k(db.sql());
        if (islemAcik) {
            k.exec(S("ROLLBACK TO SAVEPOINT sqlkapisi_oku"));
            k.exec(S("RELEASE SAVEPOINT sqlkapisi_oku"));
        } else {
            k.exec(S("ROLLBACK"));
        }
        if (b == Backend::SQLite)
            k.exec(S("PRAGMA query_only=OFF"));
    };
}
} // namespace

TSorguSonucu TSqlKapisi::sorguAc(const QString& statement)
{
    yetkiKontrol();
    sqlKapisiBosDegil(statement);
    const Backend b = m_db.backend();
    TSorguSonucu sonuc;
    QSqlQuery q(m_db.sql());
    q.setForwardOnly(true);
    const auto bitir = okumayaBasla(m_db, bool(m_tr));
    try {
        // Prepared, so that the text is one statement: a second one after a
        // ";" (for example a COMMIT ending the read-only transaction) is refused.
        if (!q.prepare(statement) || !q.exec())
            throwDbError(q.lastError(), b, statement.left(200));
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            sonuc.kolonlar << r.fieldName(i).toUpper();
        while (q.next()) {
            if (sonuc.satirlar.size() >= kAzamiSatir) {
                sonuc.kesildi = true;
                break;
            }
            QVariantList satir;
            for (int i = 0; i < r.count(); ++i)
                satir << q.value(i);
            sonuc.satirlar << satir;
        }
        q.finish();
    } catch (...) {
        q.finish();
        bitir();
        throw;
    }
    bitir();
    m_acikSorgu = statement;
    return sonuc;
}

int TSqlKapisi::calistir(const QString& statements)
{
    yetkiKontrol();
    sqlKapisiBosDegil(statements);
    const QStringList parcalar = splitSqlScript(statements);
    if (!m_tr) {
        m_tr = std::make_unique<Transaction>(m_db);
        m_degisen = 0;
        m_calisan = 0;
    }
    int n = 0;
    // A failing statement leaves the transaction open with what ran before
    // it; the user decides to commit or roll back. On PostgreSQL a failed
    // statement spoils the transaction, so a savepoint keeps the earlier ones.
    for (const QString& s : parcalar) {
        QSqlQuery q(m_db.sql());
        const bool pg = m_db.backend() == Backend::PostgreSQL;
        if (pg) {
            QSqlQuery sp(m_db.sql());
            calistirVeyaAt(sp, S("SAVEPOINT sqlkapisi"), m_db.backend());
        }
        if (!q.exec(s)) {
            const QSqlError e = q.lastError();
            if (pg)
                QSqlQuery(m_db.sql()).exec(S("ROLLBACK TO SAVEPOINT sqlkapisi"));
            throwDbError(e, m_db.backend(), s.left(200));
        }
        n += std::max(0, q.numRowsAffected());
        m_degisen += std::max(0, q.numRowsAffected());
        ++m_calisan;
        if (pg) {
            QSqlQuery r(m_db.sql());
            calistirVeyaAt(r, S("RELEASE SAVEPOINT sqlkapisi"), m_db.backend());
        }
    }
    return n;
}

void TSqlKapisi::onayla()
{
    yetkiKontrol();
    if (m_tr) {
        m_tr->commit();
        m_tr.reset();
        m_degisen = 0;
        m_calisan = 0;
    }
}

void TSqlKapisi::geriAl()
{
    if (m_tr) {
        m_tr->rollback();
        m_tr.reset();
        m_degisen = 0;
        m_calisan = 0;
    }
}

QString TSqlKapisi::raporuSakla(const QString& tablo, const QString& statement)
{
    yetkiKontrol();
    const QString ad = tablo.trimmed().toUpper();
    if (!Dialect::isPlainIdentifier(ad) || ad.isEmpty() || ad.at(0).isDigit())
        return S("Tablo adı yalnızca harf, rakam ve _ içerebilir ve harfle başlamalıdır.");
    if (m_db.dialect().tableExists(m_db, ad))
        return S("%1 tablosu zaten var; başka bir ad veriniz.").arg(ad);
    calistir(S("CREATE TABLE %1 AS %2").arg(ad, statement.trimmed().remove(QRegularExpression(S(";\\s*$")))));
    return {};
}

} // namespace tornaly
