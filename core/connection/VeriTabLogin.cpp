/*
 * Asks where the databases are and tests the answer before accepting it. SunucuAyarlariSor fills a
 * TFormVeriTabLogin from the current settings, runs it through RunModal and copies out its DonPara
 * result and the chosen backend. Each change of backend rebuilds the server list from
 * BrowseSqlServers, keeping only names that ServerFitsBackend allows. OK checks the fields and
 * calls TestServerConnection, and only on success fills DonPara with KodStr "1"; Cancel clears the
 * login and sets KodStr "0".
 */
#include "connection/VeriTabLogin.h"
#include "controls/Arayuz.h"
#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "messages/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace tornaly {

// Gives nullopt on success, else the error text. For SQLite the server name is a folder, which is
// created when missing and must end up a writable directory. For PostgreSQL a connection is opened
// and closed again, and the error carries the driver's native code, or "0" when it has none.
std::optional<QString> TestServerConnection(const TConnectionSettings& s, const QString& database)
{
    if (s.Surucu == Backend::SQLite) {
        // The result of mkpath is not checked here; a folder that could not be made fails the
        // isDir test below.
        QDir().mkpath(s.SunucuAdi);
        const QFileInfo fi(s.SunucuAdi);
        if (!fi.isDir() || !fi.isWritable())
            return QStringLiteral("Sunucu Bağlantı Hatası :Veri klasörüne yazılamıyor: %1 [0]").arg(s.SunucuAdi);
        return std::nullopt;
    }
    // A fresh UUID in the connection name keeps the test from clashing with any connection open
    // under another name.
    const QString name = QStringLiteral("baglanti_testi_") + QUuid::createUuid().toString(QUuid::Id128);
    std::optional<QString> error;
    try {
        // The handle is opened only to see whether that throws; it goes out of scope at the end of
        // the try block.
        Db db = Db::open(ProfileFor(s, database), name);
    } catch (const DbError& e) {
        error = QStringLiteral("Sunucu Bağlantı Hatası :") + e.text() + QStringLiteral(" [")
              + (e.nativeCode().isEmpty() ? QStringLiteral("0") : e.nativeCode()) + QStringLiteral("]");
    }
    // Called on both paths, after a failed open as well as a good one.
    Db::close(name);
    return error;
}

// An empty name fits either kind. A name with a slash or backslash counts as a path: SQLite needs
// one, while PostgreSQL takes host names and three socket folders. Example: "db.local" fits only
// PostgreSQL, "C:\data" only SQLite, and "/var/run/postgresql/x" fits both.
bool ServerFitsBackend(const QString& server, Backend backend)
{
    const QString s = server.trimmed();
    if (s.isEmpty())
        return true;
    const bool path = s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('\\'));
    if (backend == Backend::SQLite)
        return path;
    // A PostgreSQL server is a host name, or the folder of its local socket.
    return !path || s.startsWith(QLatin1String("/run/postgresql")) ||
           s.startsWith(QLatin1String("/var/run/postgresql")) || s == QLatin1String("/tmp");
}

// Lists the embedded data folder for SQLite, or "localhost" and this machine's host name (when it
// differs) for PostgreSQL, followed by the remembered servers not already listed.
QStringList BrowseSqlServers(Backend backend)
{
    QStringList out;
    if (backend == Backend::SQLite) {
        out << EmbeddedDataFolder();
    } else {
        out << QStringLiteral("localhost");
        const QString host = QHostInfo::localHostName();
        if (!host.isEmpty() && host != QLatin1String("localhost"))
            out << host;
    }
    // The names confirmed before are of both kinds: offer each only its own.
    for (const QString& s : PreviousServers())
        if (!out.contains(s) && ServerFitsBackend(s, backend))
            out << s;
    return out;
}

// Builds the form: backend kind, editable server list, read-only database name, login, password, a
// hidden waiting label and the two buttons. Enter steps from field to field, and the window's
// context menu holds the action that unlocks the database name.
TFormVeriTabLogin::TFormVeriTabLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVeriTabLogin"));
    setWindowTitle(QStringLiteral("Sunucu Bağlantı Ayarları"));
    auto* form = new QFormLayout;
    EditTur = new QComboBox(this);
    EditTur->setObjectName(QStringLiteral("EditTur"));
    EditTur->addItem(QStringLiteral("Gömülü Veri Tabanı (SQLite)"));
    EditTur->addItem(QStringLiteral("PostgreSQL Sunucusu"));
    EditServer = new QComboBox(this);
    EditServer->setObjectName(QStringLiteral("EditServer"));
    EditServer->setEditable(true);
    EditDatabase = new QLineEdit(this);
    EditDatabase->setObjectName(QStringLiteral("EditDatabase"));
    EditDatabase->setReadOnly(true);
    EditAdi = new QLineEdit(this);
    EditAdi->setObjectName(QStringLiteral("EditAdi"));
    EditSifre = new QLineEdit(this);
    EditSifre->setObjectName(QStringLiteral("EditSifre"));
    EditSifre->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Veri Tabanı Türü"), EditTur);
    form->addRow(QStringLiteral("Sunucu (Ana Bilgisayar) Adı"), EditServer);
    form->addRow(QStringLiteral("Veri Tabanı Adı"), EditDatabase);
    form->addRow(QStringLiteral("Veri Tabanı &Kullanıcı Adı"), EditAdi);
    form->addRow(QStringLiteral("Veri Tabanı Şifresi"), EditSifre);
    EnterIleIlerle({EditTur, EditServer, EditDatabase, EditAdi, EditSifre});

    Panel2 = new QLabel(QStringLiteral("Ana Bilgisayar Aranıyor Lütfen Bekleyiniz ...."), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();

    OKBtn = new QPushButton(QStringLiteral("Tamam"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Vazgeç"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Panel2);
    layout->addLayout(buttons);

    // The database name is fixed unless the user asks to change it.
    auto* dbNameAction = new QAction(QStringLiteral("Veri Tabanı Adı"), this);
    dbNameAction->setObjectName(QStringLiteral("VeriTabaniAdi"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(dbNameAction);
    connect(dbNameAction, &QAction::triggered, this, Guarded(this, &TFormVeriTabLogin::VeriTabaniAdiClick));

    connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TFormVeriTabLogin::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TFormVeriTabLogin::CancelBtnClick));
    connect(EditTur, &QComboBox::currentIndexChanged, this, Guarded([this] { fillServerList(); }));
    connect(EditAdi, &QLineEdit::returnPressed, EditSifre, qOverload<>(&QWidget::setFocus)); // unguarded: ui only
    connect(EditDatabase, &QLineEdit::returnPressed, EditAdi, qOverload<>(&QWidget::setFocus)); // unguarded: ui only
}

Backend TFormVeriTabLogin::backend() const
{
    // Index 1 is the second item added in the constructor, PostgreSQL; every other index counts as
    // SQLite.
    return EditTur->currentIndex() == 1 ? Backend::PostgreSQL : Backend::SQLite;
}

void TFormVeriTabLogin::setBackend(Backend b) { EditTur->setCurrentIndex(b == Backend::PostgreSQL ? 1 : 0); }

void TFormVeriTabLogin::fillServerList()
{
    // The typed text is saved before the list is cleared and put back afterwards, unless it does
    // not suit the chosen kind. With nothing to keep, a lone offered server is preselected;
    // otherwise the box is left blank.
    QString typed = EditServer->currentText();
    // A data folder of the embedded kind means nothing to a server, and a
    // host name nothing to the embedded kind: a change of kind drops it.
    if (!ServerFitsBackend(typed, backend()))
        typed.clear();
    EditServer->clear();
    const QStringList found = BrowseSqlServers(backend());
    EditServer->addItems(found);
    if (!typed.isEmpty())
        EditServer->setCurrentText(typed);
    else
        EditServer->setCurrentText(found.size() == 1 ? found.first() : QString());
}

void TFormVeriTabLogin::VeriTabaniAdiClick()
{
    // Lets the user type a database name other than the one SunucuAyarlariSor filled in.
    EditDatabase->setReadOnly(false);
    EditServer->setEnabled(true);
}

void TFormVeriTabLogin::OKBtnClick()
{
    // The server and user name must be non-blank after trimming, while the password may be empty.
    // The test settings hold only these fields, so every other member keeps its default.
    const QString server = EditServer->currentText().trimmed();
    const QString user = EditAdi->text().trimmed();
    if (server.isEmpty() || user.isEmpty()) {
        ShowWarning(QStringLiteral(" %1 alanı devam etmek için gereklidir.")
                        .arg(QStringLiteral("Sunucu Adı") + QStringLiteral("/") + QStringLiteral("Kullanıcı Adı")));
        return;
    }
    TConnectionSettings s;
    s.Surucu = backend();
    s.SunucuAdi = server;
    s.DbKullaniciAdi = user;
    s.DbSifre = EditSifre->text();
    // A failed test shows the error and leaves the dialog open for another try.
    if (const auto error = TestServerConnection(s, EditDatabase->text())) {
        ShowError(*error);
        return;
    }
    // The password is stored untrimmed, as it was tested; KodStr "1" marks a confirmed answer.
    DonPara.IlkStr = user;
    DonPara.SonStr = EditSifre->text();
    DonPara.str1 = server;
    DonPara.str2 = EditDatabase->text();
    DonPara.KodStr = QStringLiteral("1");
    accept();
}

void TFormVeriTabLogin::CancelBtnClick()
{
    // Cancel also closes through accept(), so callers tell it from OK only by KodStr "0".
    DonPara.IlkStr.clear();
    DonPara.SonStr.clear();
    DonPara.KodStr = QStringLiteral("0");
    accept();
}

void SunucuAyarlariSor(int mode, const QString& user, const QString& caption, const TConnectionSettings& current,
                       TDonPara& result, Backend* chosenBackend)
{
    // DonPara starts empty with KodStr "0", so closing the window without a button also reads as
    // cancelled. Only mode 1 fills in the user, caption, backend, server list, current server and
    // companies database; other modes open blank.
    TFormVeriTabLogin dlg;
    dlg.DonPara = TDonPara();
    dlg.DonPara.KodStr = QStringLiteral("0");
    if (mode == 1) {
        dlg.EditAdi->setText(user);
        if (!caption.isEmpty())
            dlg.setWindowTitle(caption);
        dlg.setBackend(current.Surucu);
        // setBackend rebuilds the list only if the index actually changes; this call covers
        // SQLite, which is already index 0.
        dlg.fillServerList();
        // Set after the rebuild, so the rebuild cannot drop it.
        if (!current.SunucuAdi.isEmpty())
            dlg.EditServer->setCurrentText(current.SunucuAdi);
        dlg.EditDatabase->setText(FirmalarVeritabani);
    }
    RunModal(dlg);
    // chosenBackend may be null; when given, it receives the backend even on cancel.
    result = dlg.DonPara;
    if (chosenBackend)
        *chosenBackend = dlg.backend();
}

} // namespace tornaly
