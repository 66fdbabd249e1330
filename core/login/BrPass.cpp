/*
 * Shows the login names and user names from RIGHTS in a sortable grid, filtered by text matched
 * against USER_NAME. The constructor builds the widgets and loads the unfiltered list. Enter in
 * the filter field or the clear button re-runs the query through FiltreUygula, and F11 closes the
 * dialog.
 */
#include "login/BrPass.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "db/Dialect.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly {

TFormPass::TFormPass(const Db& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FormPass"));
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri"));
    EditFiltre = new QLineEdit(this);
    EditFiltre->setObjectName(QStringLiteral("EditFiltre"));
    BtnTemizle = new QPushButton(QStringLiteral("Temizle"), this);
    BtnTemizle->setObjectName(QStringLiteral("BtnTemizle"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_model = new BoundQueryModel(this);
    m_model->setCaptions({QStringLiteral("Kullanıcı Kodu"), QStringLiteral("Kullanıcı Adı")});
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kulllanıcı"), this));
    top->addWidget(EditFiltre);
    top->addWidget(BtnTemizle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid);
    connect(EditFiltre, &QLineEdit::returnPressed, this, Guarded(this, &TFormPass::FiltreUygula));
    connect(BtnTemizle, &QPushButton::clicked, this, Guarded(this, &TFormPass::TemizleClick));
    // Loads the grid at once, with an empty filter, so it opens showing every user.
    FiltreUygula();
}

// An empty or blank filter adds no WHERE clause and lists all rows. Otherwise the text is
// LIKE-escaped so typed % or _ are literal, then wrapped in % for a contains match ("ali" binds
// "%ali%"), and compared through the dialect's case-insensitive LIKE on USER_NAME.
void TFormPass::FiltreUygula()
{
    const QString typed = EditFiltre->text().trimmed();
    QString sql = QStringLiteral("SELECT LOGIN_NAME ,USER_NAME FROM RIGHTS");
    QVariantMap binds;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" WHERE (") + m_db.dialect().ciLike(QStringLiteral("USER_NAME"), QStringLiteral("F"))
             + QStringLiteral(")");
        binds.insert(QStringLiteral("F"), QStringLiteral("%") + Dialect::escapeLike(typed) + QStringLiteral("%"));
    }
    // Rows are ordered by LOGIN_NAME whether or not a filter applies.
    sql += QStringLiteral(" ORDER BY LOGIN_NAME COLLATE TURKCE");
    // The statement and binds must be set before open() runs the query.
    m_model->setStatement(m_db, sql, binds);
    m_model->open();
}

void TFormPass::TemizleClick()
{
    EditFiltre->clear();
    FiltreUygula();
}

// F11 closes the dialog; every other key goes to QDialog, so its usual keys keep working.
void TFormPass::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tornaly
