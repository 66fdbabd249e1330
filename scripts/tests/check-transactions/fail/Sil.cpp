// Samples that wait for the user with a write transaction open.
#include "db/Database.h"
#include "messages/Messages.h"

// The warning is shown while tx is still uncommitted; the early return leaves tx to its
// destructor.
bool kapaliIseUyar(const Db& db, bool kapali)
{
    Transaction tx(db);
    if (kapali) {
        ShowWarning(QStringLiteral("Kapalı kayıt silinemez !"));
        return false;
    }
    tx.commit();
    return true;
}

// When tamam is false, AskYesNo waits for the user with tr still open.
bool kosulluOnay(const Db& db, bool tamam)
{
    Transaction tr(db);
    if (tamam) {
        tr.commit();
        return true;
    }
    return AskYesNo(QStringLiteral("Yine de silinsin mi?"));
}

void tekrarla(const Db& db)
{
    RetryAfterAsking(db, [&] {
        Transaction t{db};
        if (Messages().show(MsgIcon::Confirmation, QStringLiteral("Devam?"), MsgYes | MsgNo, MsgNo, {}) != MsgYes)
            return;
        t.commit();
    });
}

// With ac true the information box is shown while tx is open; with ac false no transaction is
// open.
void istegeBagli(const Db& db, bool ac)
{
    std::optional<Transaction> tx;
    if (ac)
        tx.emplace(db);
    QMessageBox::information(nullptr, QStringLiteral("Bilgi"), QStringLiteral("Açık"));
}

bool daldanSonra(const Db& db, bool kapali)
{
    Transaction tx(db);
    if (kapali) {
        tx.rollback();
        return false;
    }
    // Only the rollback branch ends tx before returning; on the other path ShowInfo runs before
    // the commit.
    ShowInfo(QStringLiteral("Hâlâ açık."));
    tx.commit();
    return true;
}

void formla(const Db& db)
{
    Transaction tx(db);
    TFormOnay f(nullptr);
    if (f.exec() != QDialog::Accepted)
        return;
    tx.commit();
}
