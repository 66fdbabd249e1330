/*
 * The backup command and its form: YedekAl checks the chosen folder, offering to create it, then
 * runs BackupDatabase under the shared progress window and reports the outcome in message boxes.
 * TFormBackup turns its check boxes and folder edits into BackupOptions, hands them to YedekAl,
 * then rewrites the folder text and, on success, the last-backup label. The form's choices are
 * kept in the settings under kIni and kSection, keyed by each widget's object name. They are read
 * in the constructor before cbZipClick sets which zip controls are enabled, and written back in
 * the destructor. RegisterBackupEntryPoints lets the system management window open the form
 * modally.
 */
#include "backup/UBackup.h"
#include "guard/FormGuard.h"
#include "context/SessionContext.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "settings/Settings.h"
#include "util/DateCode.h"
#include "util/Programs.h"
#include "util/Teshis.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly {

namespace {

// Keys under this section are the widgets' object names, so renaming an object name loses the
// value saved for it.
const QString kIni = QStringLiteral("bakim");
const QString kSection = QStringLiteral("backup");

// Trims, then adds '/' unless the text already ends in '/' or the native separator: "/data/yedek "
// becomes "/data/yedek/", and "/data/yedek/" stays as it is. An empty or blank text gives an empty
// one, so emptiness checks still see it.
QString folderText(const QString& folder)
{
    QString f = folder.trimmed();
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')) && !f.endsWith(QDir::separator()))
        f += QLatin1Char('/');
    return f;
}

// Returns the edit and hands the row back through `row` for the caller to add. The button's object
// name is the edit's plus "Btn", which is how cbZipClick finds DirectoryEdit2's button.
QLineEdit* folderEdit(QWidget* parent, const QString& name, QHBoxLayout*& row)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto* pick = new QToolButton(parent);
    pick->setText(QStringLiteral("..."));
    pick->setObjectName(name + QStringLiteral("Btn"));
    QObject::connect(pick, &QToolButton::clicked, edit, Guarded([edit] {
        const QString dir = AskFolder(edit, QString(), edit->text());
        // An empty answer from the folder dialog leaves the text unchanged; a chosen folder is
        // shown with native separators and a trailing separator.
        if (!dir.isEmpty())
            edit->setText(folderText(QDir::toNativeSeparators(dir)));
    }));
    row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(pick);
    return edit;
}

// Waits for pg_dump on the work's thread; "İptal" of the progress window stops it.
bool waitOrCancel(QProcess& dump, const IsIzleyici& iz)
{
    // Polls every 200 ms so "İptal" is noticed within that time. waitForFinished also returns
    // false for a program that is no longer running, which the state check turns into a normal end
    // instead of an endless loop.
    while (!dump.waitForFinished(200)) {
        if (dump.state() == QProcess::NotRunning)
            return true;
        if (iz.iptalMi())
            return false;
    }
    // A cancel that arrives during the last wait still counts as stopped, even though the program
    // has ended.
    return !iz.iptalMi();
}

} // namespace

// The checks run in this order: empty folder, missing folder, then the database box. So with the
// box unticked, a missing folder is still offered and created before the refusal.
std::optional<BackupResult> YedekAl(const SessionContext& ctx, const Db& db, BackupOptions o, bool bayiServis,
                                   QWidget* parent)
{
    if (o.folder.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Bir klasör Seçiniz!"));
        return std::nullopt;
    }
    if (!QDir(o.folder.trimmed()).exists()) {
        if (Messages().show(MsgIcon::Error,
                            QStringLiteral("Belirtilen Klasör Bulunamadı!. Oluşturulmasını İster misiniz?"),
                            MsgYes | MsgNo, MsgYes, QString())
            != MsgYes)
            return std::nullopt;
        // mkpath also makes missing parent folders, for example both "yeni" and "alt" of
        // "yeni/alt".
        if (!QDir().mkpath(o.folder.trimmed())) {
            ShowError(QStringLiteral("Klasör Oluşturulamadı!."));
            return std::nullopt;
        }
    }
    if (!bayiServis) {
        ShowWarning(QStringLiteral("Yedeklenecek Veri Tabanı Seçmelisiniz!"));
        return std::nullopt;
    }
    // Started with "D": the names the backup is about to use (the accounting
    // database is never filled, so it shows empty).
    TeshisMesaji(1, QStringLiteral("Bayi db:") + BackupDatabaseName(db.profile()) + QStringLiteral(" Muh.db:") +
                        QStringLiteral(" Tarih:") + DateToYmdText(o.today));
    // Normalised only after the checks. The zip folder is touched only when a zip is asked for,
    // and a blank one stays empty, so BackupDatabase reports it in archiveError rather than
    // failing the backup.
    o.folder = folderText(o.folder);
    if (o.zip)
        o.zipFolder = folderText(o.zipFolder);
    try {
        // The copy runs off the window's thread on a connection of its own,
        // under the shared progress window; "İptal" leaves no file behind.
        BackupResult r;
        // Returns false when the user cancelled; `r` is filled only when the work ran to its end.
        const bool bitti = IlerlemeyleCalistir(
            parent, QStringLiteral("Veritabanı yedekleniyor, lütfen bekleyiniz..."), db.profile(),
            [&](const Db& own, IsIzleyici& iz) {
                // One watcher serves both backends: pg_dump is waited for through waitOrCancel,
                // while the SQLite copy reports its pages and checks it directly.
                r = BackupDatabase(ctx, own, o, [&iz](QProcess& dump) { return waitOrCancel(dump, iz); }, &iz);
            });
        if (!bitti) {
            ShowInfo(QStringLiteral("Yedekleme iptal edildi; yedek dosyası yazılmadı."));
            return std::nullopt;
        }
        // The success message comes first and the archive's refusal after it, and the result is
        // still returned, because the backup file itself was written.
        ShowInfo(BackupDatabaseName(db.profile()) + QStringLiteral(" Veritabanı") + QLatin1Char('\n')
                 + QDir::toNativeSeparators(r.file) + QStringLiteral(" dosyasına yedeklendi."));
        if (!r.archiveError.isEmpty())
            ShowError(r.archiveError);
        return r;
    } catch (const BackupError& e) {
        // A refused backup gives no result, so the form leaves its last-backup label unchanged.
        ShowError(e.text());
    }
    return std::nullopt;
}

// m_db is the session's Database1, used for every backup this form takes.
TFormBackup::TFormBackup(const SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Yedek"));
    auto* root = new QVBoxLayout(this);

    auto* warning = new QLabel(
        QStringLiteral("Dikkat : Yedekleme İşlemini Ana Bilgisayardan Yapmalısınız ve Diğer Kullanıcıların Kalvesa "
                       "ve Muhasebe Programlarını Kullanmadığından emin olunuz.!\nMuhasebe veritabanın doğru "
                       "olduğundan emin olmak için, Firma Tanımları ekranındaki 'Alias adı' kısmı ile Kalvesa Bakım "
                       "Destek te Muhasebe Parametreleri kısmındaki  Muhasebe 'Alias Adı'  aynı olup olmadığını  "
                       "kontrol edin. "),
        this);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #a01010;"));
    root->addWidget(warning);

    auto* group = new QGroupBox(QStringLiteral("Yedek Alınacak &Veritabanlarını İşaetleyiniz"), this);
    auto* gl = new QVBoxLayout(group);
    CheckBox1 = new QCheckBox(QStringLiteral("Bayi/Servis"), group);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    gl->addWidget(CheckBox1);
    root->addWidget(group);

    auto* l1 = new QLabel(QStringLiteral("Yedeklerin Alınacağı &Klasörü Seçiniz"), this);
    root->addWidget(l1);
    QHBoxLayout* row = nullptr;
    DirectoryEdit1 = folderEdit(this, QStringLiteral("DirectoryEdit1"), row);
    l1->setBuddy(DirectoryEdit1);
    root->addLayout(row);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("En Son Yedekleme:"), this));
    Label5 = new QLabel(QStringLiteral("-"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    last->addWidget(Label5, 1);
    root->addLayout(last);

    CheckBox3 = new QCheckBox(QStringLiteral("Dosya var ise Üzerine yaz"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setChecked(true);
    root->addWidget(CheckBox3);
    cbTarih = new QCheckBox(QStringLiteral("Dosya Sonuna Tarih Ekle"), this);
    cbTarih->setObjectName(QStringLiteral("cbTarih"));
    cbTarih->setChecked(true);
    root->addWidget(cbTarih);

    // The archive is written by the program itself; no outside zip program is needed.
    cbZip = new QCheckBox(QStringLiteral("&Zip Dosyası oluştur"), this);
    cbZip->setObjectName(QStringLiteral("cbZip"));
    root->addWidget(cbZip);
    auto* l2 = new QLabel(QStringLiteral("Zip Dosyasının yer alacağı K&lasörü seçiniz"), this);
    root->addWidget(l2);
    DirectoryEdit2 = folderEdit(this, QStringLiteral("DirectoryEdit2"), row);
    l2->setBuddy(DirectoryEdit2);
    root->addLayout(row);
    cbziptrh = new QCheckBox(QStringLiteral("Zip Dosyası Sonuna Tarih Ekle"), this);
    cbziptrh->setObjectName(QStringLiteral("cbziptrh"));
    cbziptrh->setChecked(true);
    root->addWidget(cbziptrh);
    cbzipover = new QCheckBox(QStringLiteral("Zip Dosyası var ise Üzerine yaz"), this);
    cbzipover->setObjectName(QStringLiteral("cbzipover"));
    cbzipover->setChecked(true);
    root->addWidget(cbzipover);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnYedekAl = new QPushButton(QStringLiteral("Ye&dek Al"), this);
    BtnYedekAl->setObjectName(QStringLiteral("BtnYedekAl"));
    BtnYedekAl->setDefault(true);
    buttons->addWidget(BtnYedekAl);
    auto* close = new QPushButton(QStringLiteral("Ka&pat"), this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    buttons->addWidget(close);
    root->addLayout(buttons);

    connect(BtnYedekAl, &QPushButton::clicked, this, Guarded(this, &TFormBackup::BtnYedekAlClick));
    connect(close, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(cbZip, &QCheckBox::toggled, this, Guarded(this, &TFormBackup::cbZipClick));

    // The toggled connection exists by now, but it fires only when a restored value changes the
    // box, so cbZipClick is also called directly to set the zip controls' starting state.
    restoreSettings();
    cbZipClick();
    resize(560, sizeHint().height());
}

// Saving here keeps the choices however the dialog closes, including "Kapat", and also for a form
// that is never shown.
TFormBackup::~TFormBackup()
{
    saveSettings();
}

// `today` keeps its default, the current date; the folders are passed untrimmed because YedekAl
// trims them itself.
BackupOptions TFormBackup::options() const
{
    BackupOptions o;
    o.folder = DirectoryEdit1->text();
    o.overwrite = CheckBox3->isChecked();
    o.dateSuffix = cbTarih->isChecked();
    o.zip = cbZip->isChecked();
    o.zipFolder = DirectoryEdit2->text();
    o.zipDateSuffix = cbziptrh->isChecked();
    o.zipOverwrite = cbzipover->isChecked();
    return o;
}

void TFormBackup::BtnYedekAlClick()
{
    const BackupOptions o = options();
    const auto result = YedekAl(m_ctx, m_db, o, CheckBox1->isChecked(), this);
    // An empty folder puts the cursor back in the folder edit. Otherwise the edit shows the
    // normalised folder even when the backup was refused.
    if (o.folder.trimmed().isEmpty()) {
        DirectoryEdit1->setFocus();
        return;
    }
    DirectoryEdit1->setText(folderText(o.folder));
    if (result)
        Label5->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFormBackup::cbZipClick()
{
    // The button is looked up by the object name folderEdit gave it, because folderEdit returns
    // only the edit.
    const bool on = cbZip->isChecked();
    DirectoryEdit2->setEnabled(on);
    if (auto* pick = findChild<QToolButton*>(QStringLiteral("DirectoryEdit2Btn")))
        pick->setEnabled(on);
    cbziptrh->setEnabled(on);
    cbzipover->setEnabled(on);
}

void TFormBackup::restoreSettings()
{
    // A missing setting reads as empty and keeps the constructor's tick; any stored value other
    // than "1" unticks the box.
    const auto flag = [](QCheckBox* box) {
        const QString v = ReadSetting(kIni, kSection, box->objectName());
        if (!v.isEmpty())
            box->setChecked(v == QLatin1String("1"));
    };
    for (QCheckBox* b : {CheckBox1, CheckBox3, cbTarih, cbZip, cbziptrh, cbzipover})
        flag(b);
    DirectoryEdit1->setText(ReadSetting(kIni, kSection, DirectoryEdit1->objectName()));
    DirectoryEdit2->setText(ReadSetting(kIni, kSection, DirectoryEdit2->objectName()));
    // With nothing stored, the label keeps its "-".
    const QString last = ReadSetting(kIni, kSection, Label5->objectName());
    if (!last.isEmpty())
        Label5->setText(last);
}

void TFormBackup::saveSettings() const
{
    for (QCheckBox* b : {CheckBox1, CheckBox3, cbTarih, cbZip, cbziptrh, cbzipover})
        WriteSetting(kIni, kSection, b->objectName(), b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteSetting(kIni, kSection, DirectoryEdit1->objectName(), DirectoryEdit1->text());
    WriteSetting(kIni, kSection, DirectoryEdit2->objectName(), DirectoryEdit2->text());
    WriteSetting(kIni, kSection, Label5->objectName(), Label5->text());
}

void ShowBackupForm(const SessionContext& ctx, QWidget* owner)
{
    // exec blocks until the dialog closes, and the form's destructor then saves its settings.
    TFormBackup form(ctx, owner);
    form.exec();
}

void RegisterBackupEntryPoints()
{
    // The request must carry a session context, since it is dereferenced without a check.
    RegisterRoutine(QString::fromLatin1(entry::ShowBackupForm),
                    [](const OpenRequest& r) { ShowBackupForm(*r.ctx, r.owner); });
}

} // namespace tornaly
