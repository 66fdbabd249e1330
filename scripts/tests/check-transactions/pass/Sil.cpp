// Samples that ask before the transaction, or after it has ended.
#include "db/Database.h"
#include "messages/Messages.h"

bool sorupSil(const Db& db, bool kapali)
{
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?")))
        return false;
    enum { Tamam, Kapali } neden = Tamam;
    {
        Transaction tx(db);
        /* ShowInfo("in a comment") */
        const QString metin = QStringLiteral("ShowError(\"in a string\")"); // ShowWarning( in a comment
        if (kapali)
            neden = Kapali;
        else
            tx.commit();
    }
    if (neden == Kapali)
        ShowWarning(QStringLiteral("Kapalı kayıt silinemez !"));
    return neden == Tamam;
}

void kaydet(const Db& db)
{
    Transaction tr(db);
    tr.commit();
    ShowInfo(QStringLiteral("Kaydedildi."));
}

void geriAl(const Db& db)
{
    Transaction tr(db);
    tr.rollback();
    if (AskYesNo(QStringLiteral("Yeniden denensin mi?")))
        kaydet(db);
}

void sonra(const Db& db, std::function<void()>& bildir)
{
    Transaction tr(db);
    bildir = [] { ShowInfo(QStringLiteral("Bitti.")); }; // no transaction open here
    tr.commit();
}

// A Transaction mentioned in a comment opens nothing: ShowInfo("x") after it.
void yorum() { ShowInfo(QStringLiteral("Transaction t(db);")); }

bool dalIcinde(const Db& db, bool kapali)
{
    Transaction tx(db);
    if (kapali) {
        tx.rollback();
        ShowError(QStringLiteral("Kapalı!"));
        return false;
    }
    tx.commit();
    return true;
}

void formdanSonra(const Db& db)
{
    TFormOnay f(nullptr);
    if (f.exec() != QDialog::Accepted)
        return;
    Query q(db, QStringLiteral("SELECT 1"));
    Transaction tx(db);
    q.exec();
    tx.commit();
}
