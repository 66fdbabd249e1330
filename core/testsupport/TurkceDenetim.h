#pragma once
// A look at the statements the program runs: every text it orders by a name
// or matches against typed text goes through the Turkish order and fold.
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tornaly::test {

// The pieces of `statement` outside the Turkish order and fold: an ORDER BY
// item on a name column (…ADI, …_AD, UNVAN, ISIM, SOYAD, SEHIR, …_NAME)
// without a COLLATE, and a LIKE of a bound (typed) text whose sides are not
// folded with TR_UPPER (code columns aside: codes, plates, chassis numbers,
// kept in their typed form). Empty when there is none.
QStringList TurkceDisiParcalar(const QString& statement);

// While it lives, every statement any connection prepares is looked at; the
// pieces found are kept, each once, with the statement.
class TurkceDenetimi {
public:
    TurkceDenetimi();
    ~TurkceDenetimi();
    TurkceDenetimi(const TurkceDenetimi&) = delete;
    TurkceDenetimi& operator=(const TurkceDenetimi&) = delete;
    // What was found ("piece  <-  statement"), sorted.
    QStringList bulunanlar() const;
    // How many statements were looked at.
    int bakilan() const;
    void temizle();

private:
    mutable QMutex m_kilit;
    QSet<QString> m_bulunan;
    int m_bakilan = 0;
};

} // namespace tornaly::test
