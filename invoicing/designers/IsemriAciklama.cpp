/*
 * Reads, writes and edits the one note kept in column ISMR_ACIKLAMA of table PARAMET. The dialog
 * loads the note into a plain-text memo when it is built and marks it changed on any later edit.
 * Its save button writes only when something changed, and then clears the mark. A write first
 * tries an UPDATE and inserts a row only when no row was updated, all in one transaction.
 */
#include "invoicing/designers/IsemriAciklama.h"
#include "controls/KolonUzunlugu.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::invoicing {

QString IsemriAciklamaOku(const Db& db)
{
    Query q(db, QStringLiteral("SELECT ISMR_ACIKLAMA FROM PARAMET"));
    q.exec();
    // Only the first returned row counts; with no row in PARAMET the note is an empty QString.
    return q.next() ? q.str(QStringLiteral("ISMR_ACIKLAMA")) : QString();
}

void IsemriAciklamaYaz(const Db& db, const QString& note)
{
    // An empty note is stored as NULL, not as an empty string.
    const QVariantMap b{{QStringLiteral("ISMR_ACIKLAMA"), note.isEmpty() ? QVariant() : QVariant(note)}};
    Transaction tr(db);
    // The UPDATE has no WHERE, so it sets every row; only when it touches none, as on an empty
    // table, is a row inserted.
    if (db.exec(QStringLiteral("UPDATE PARAMET SET ISMR_ACIKLAMA=:ISMR_ACIKLAMA"), b) == 0)
        db.exec(QStringLiteral("INSERT INTO PARAMET (ISMR_ACIKLAMA) VALUES (:ISMR_ACIKLAMA)"), b);
    tr.commit();
}

TFrmIsemriAciklama::TFrmIsemriAciklama(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FrmIsemriAciklama"));
    setWindowTitle(QStringLiteral("İşEmri Form Açıklama"));
    auto* lay = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    KolonaSigdir(Memo, m_ctx.Database1, QStringLiteral("PARAMET"), QStringLiteral("ISMR_ACIKLAMA"));
    // The text goes in before textChanged is connected, so loading the note does not mark it
    // changed.
    Memo->setPlainText(IsemriAciklamaOku(m_ctx.Database1));
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] { m_degisti = true; }); // unguarded: ui only
    lay->addWidget(Memo, 1);
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFrmIsemriAciklama::BtnKaydetClick));
    satir->addWidget(BtnKaydet);
    BtnCikis = new QPushButton(QStringLiteral("&Çıkış"), this);
    BtnCikis->setObjectName(QStringLiteral("BtnCikis"));
    connect(BtnCikis, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    satir->addWidget(BtnCikis);
    lay->addLayout(satir);
    resize(560, 320);
}

void TFrmIsemriAciklama::BtnKaydetClick()
{
    // Nothing typed since the last save means no database write.
    if (!m_degisti)
        return;
    IsemriAciklamaYaz(m_ctx.Database1, Memo->toPlainText());
    // If the write throws, this line is not reached and the mark stays set, so a later click
    // writes again.
    m_degisti = false;
}

} // namespace tornaly::invoicing
