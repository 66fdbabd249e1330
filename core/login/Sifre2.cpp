/*
 * A login dialog that checks a user name and password against the session's Database1 and, on
 * success, makes that user the session's active user. It also sets the change-history user and
 * remembers the login name both globally and per company in registry settings. The remembered name
 * is looked up per company, falling back to older settings only when there is no company name. A
 * user list from RIGHTS opens modally from the context menu or non-modally with F24 in the
 * password field, both only for users allowed to manage users.
 */
#include "login/Sifre2.h"
#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "history/ChangeLogSchema.h"
#include "login/BrPass.h"
#include "login/Kullanici.h"
#include "messages/Messages.h"
#include "settings/Settings.h"
#include "util/FormHelpers.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly {

namespace {
// "X/Y" becomes "X_Y", one key under "Login Users" per company.
QString loginKeyOf(const QString& company)
{
    // A slash would open a settings group.
    return QString(company).replace(QLatin1Char('/'), QLatin1Char('_'));
}
} // namespace

// Without a company name, nothing is read and an empty string is returned.
QString RememberedLoginName(const QString& company)
{
    if (company.isEmpty())
        return {};
    return ReadSetting({}, QStringLiteral("Login Users"), loginKeyOf(company), StoreRegistry);
}

// Without a company name, nothing is stored.
void RememberLoginName(const QString& company, const QString& loginName)
{
    if (!company.isEmpty())
        WriteSetting({}, QStringLiteral("Login Users"), loginKeyOf(company), loginName, StoreRegistry);
}

// Function-local statics shared across the process; the dialog constructor clears this one and
// ProposedAccountCode.
QString& ProposedAccountName()
{
    static QString s;
    return s;
}
QString& ProposedAccountCode()
{
    static QString s;
    return s;
}

TPassWordDlg::TPassWordDlg(SessionContext& ctx, bool loggedIn, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_loggedIn(loggedIn)
{
    setObjectName(QStringLiteral("PassWordDlg"));
    setWindowTitle(QStringLiteral("Şifre Onay"));
    EditADI = new QLineEdit(this);
    EditADI->setObjectName(QStringLiteral("EditADI"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı &Adı"), EditADI);
    form->addRow(QStringLiteral("&Kullanıcı Şifresi"), Edit1);
    OKBtn = new QPushButton(QStringLiteral("Tamam"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Neither button takes Enter itself, so Enter reaches keyPressEvent, which confirms even when
    // Cancel has focus.
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Vazgeç"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    auto* userList = new QAction(QStringLiteral("UserGoster"), this);
    userList->setObjectName(QStringLiteral("UserGoster"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(userList);
    connect(userList, &QAction::triggered, this, Guarded(this, &TPassWordDlg::UserGosterClick));
    connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TPassWordDlg::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // F24 in the password field opens the same list without waiting for it.
    Edit1->installEventFilter(this);

    // Another company's last user is not proposed: each company remembers its own.
    QString remembered = RememberedLoginName(m_ctx.FirmaAdi);
    // The global last name and the legacy stored text are tried only when the session has no
    // company name.
    if (remembered.isEmpty() && m_ctx.FirmaAdi.isEmpty()) {
        remembered = ReadSetting({}, QStringLiteral("Login"), QStringLiteral("User Name"), StoreRegistry);
        if (remembered.isEmpty())
            remembered = ReadSetting({}, QStringLiteral("TPassWordDlg"), QStringLiteral("EditADI_Text"), StoreLegacy);
    }
    EditADI->setText(remembered);
    // geldi stays false unless OKBtnClick succeeds, so closing or cancelling leaves it false.
    geldi = false;
    ProposedAccountName().clear();
    ProposedAccountCode().clear();
    if (!remembered.isEmpty())
        Edit1->setFocus();
}

void TPassWordDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter anywhere in the dialog confirms.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OKBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TPassWordDlg::OKBtnClick()
{
    // Kullanici fills a copy; the session user is replaced only after a successful check, so a
    // failed attempt leaves it unchanged.
    t_user user = m_ctx.AktifKullanici;
    TLoginSonucu result;
    try {
        result = Kullanici(m_ctx.Database1, EditADI->text(), Edit1->text(), user);
    } catch (const DbError& e) {
        ShowError(e.text());
        return;
    }
    if (!result.ok) {
        ShowWarning(QStringLiteral("Geçersiz Şifre veya Kullanıcı Adı"));
        Edit1->setFocus();
        return;
    }
    m_ctx.AktifKullanici = user;
    // The stored login name keeps at most 255 characters.
    m_ctx.GirisKullaniciAdi = EditADI->text().left(255);
    // Change-history rows name the user who made the change.
    try {
        // If this throws, AktifKullanici is already set, but no name is saved and the dialog stays
        // open.
        SetChangeLogUser(m_ctx.Database1, user.login);
    } catch (const DbError& e) {
        ShowError(e.text());
        return;
    }
    // The global value is the fallback read for sessions without a company name.
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("User Name"), EditADI->text(), StoreRegistry);
    RememberLoginName(m_ctx.FirmaAdi, EditADI->text());
    yetkiseviye = result.yetkiseviye;
    login_name = result.login_name;
    geldi = true;
    accept();
}

bool TPassWordDlg::eventFilter(QObject* watched, QEvent* e)
{
    // Only F24 presses in the password field are caught. Returning true keeps the key from the
    // line edit.
    if (watched == Edit1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F24) {
        Guard([this] { KullaniciListesiAc(); });
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Shows the no-right warning itself, so callers only need to return on false.
bool TPassWordDlg::listeIzinli() const
{
    if (CanManageUsers(m_ctx.AktifKullanici, m_loggedIn))
        return true;
    ShowWarning(NoRightText());
    return false;
}

void TPassWordDlg::UserGosterClick()
{
    if (!listeIzinli())
        return;
    // A fresh modal list each time, destroyed when this function returns.
    TFormPass list(m_ctx.Database1, this);
    RunModal(list);
}

void TPassWordDlg::KullaniciListesiAc()
{
    if (!listeIzinli())
        return;
    // A single non-modal list is created only while m_liste is empty, and it deletes itself when
    // closed.
    if (!m_liste) {
        m_liste = new TFormPass(m_ctx.Database1, this);
        m_liste->setAttribute(Qt::WA_DeleteOnClose);
    }
    BringForward(m_liste);
}

} // namespace tornaly
