/*
 * Runs the dialog where the user picks the company and the working year that open a session.
 * FormShow reads the connection settings and asks for server settings when none are stored or the
 * catalogue will not open. It then opens the catalogue under a connection name unique to this
 * dialog, applies its migrations and fills the company list. run then shows the dialog modally and
 * closes that connection however it ends. Choosing a company reloads its years, and Tamam hands
 * the chosen year row to ApplyCompanyChoice; each path where FormShow returns false sets
 * m_terminated.
 */
#include "company/FirSecO.h"
#include "controls/Arayuz.h"
#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "connection/VeriTabLogin.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "mainwindow/SeparatePrograms.h"
#include "messages/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUuid>
#include <QVBoxLayout>

namespace tornaly {

TFormFirmaSec::TFormFirmaSec(TConnectionSettings& settings, TDbParamLists& lists, SessionContext& ctx,
                             QWidget* parent)
    : QDialog(parent), m_settings(settings), m_lists(lists), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormFirmaSec"));
    setWindowTitle(QStringLiteral("Firma Seçimi"));
    // The UUID suffix gives each dialog instance its own catalogue connection name, so closing it
    // in closeCatalogue touches no connection opened elsewhere under a shared name.
    m_connectionName = QStringLiteral("FirmaSec_") + QUuid::createUuid().toString(QUuid::Id128);
    DBLookupComboBF = new QComboBox(this);
    DBLookupComboBF->setObjectName(QStringLiteral("DBLookupComboBF"));
    DBLookupComboBY = new QComboBox(this);
    DBLookupComboBY->setObjectName(QStringLiteral("DBLookupComboBY"));
    // Company names are long; keep them readable in full.
    DBLookupComboBF->setMinimumWidth(260);
    // The combo grows to its longest company name, and never gets narrower than the minimum set
    // above.
    DBLookupComboBF->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Oturuma Açılan Firma"), DBLookupComboBF);
    form->addRow(QStringLiteral("Çalışılacak Yıl"), DBLookupComboBY);
    EnterIleIlerle({DBLookupComboBF, DBLookupComboBY});
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    // As the default button, Tamam is the one Enter presses inside the dialog.
    BtnTamam->setDefault(true);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnIptal);
    // Stays hidden until fillCompanies finds an empty catalogue.
    LblBosListe = new QLabel(this);
    LblBosListe->setObjectName(QStringLiteral("LblBosListe"));
    LblBosListe->setWordWrap(true);
    LblBosListe->setText(BosFirmaListesiMetni());
    LblBosListe->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LblBosListe);
    layout->addLayout(buttons);

    connect(BtnTamam, &QPushButton::clicked, this, Guarded(this, &TFormFirmaSec::BtnTamamClick));
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Each company change rebuilds the year list. fillCompanies blocks this signal while it
    // refills the combo and calls CompanyChanged itself once.
    connect(DBLookupComboBF, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormFirmaSec::CompanyChanged));
    // A key chord with no visible control: it refills the list including the hidden companies.
    auto* hidden = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Backspace), this);
    connect(hidden, &QShortcut::activated, this, Guarded(this, &TFormFirmaSec::ShowHiddenCompanies));
    // The updater, where the installation has one; not waited for, and its absence is nobody's concern.
    StartOutsideProgramQuietly(QStringLiteral("GuncelTornaly.exe"), {QStringLiteral("1")});
}

// Closing here as well covers a dialog that is destroyed without run ever being called.
TFormFirmaSec::~TFormFirmaSec() { closeCatalogue(); }

void TFormFirmaSec::closeCatalogue() { Db::close(m_connectionName); }

// Returns Rejected without showing anything when FormShow fails, otherwise the modal result. The
// catalogue connection is closed on both paths, so it stays open only while the user is choosing.
int TFormFirmaSec::run()
{
    if (!FormShow()) {
        closeCatalogue();
        return QDialog::Rejected;
    }
    const int result = RunModal(*this);
    closeCatalogue();
    return result;
}

QString TFormFirmaSec::AyarlarGirilmediMetni()
{
    return QStringLiteral("Sunucu bağlantı ayarları girilmedi, bu yüzden firma listesi okunamıyor.\n"
                          "Program şimdi kapanacak; bir sonraki açılışta ayarlar yeniden sorulacaktır.");
}

QString TFormFirmaSec::BosFirmaListesiMetni()
{
    return QStringLiteral("Bu sunucunun firma kataloğunda tanımlı firma yok, bu yüzden oturum açılamaz.\n"
                          "Sistem yöneticinizin firmayı ve çalışma yılını tanımlaması gerekir; "
                          "başka bir sunucuya bağlanmak için programı kapatıp ayarları değiştiriniz.");
}

// Shows the server settings dialog, starting from the stored backend. Only a result code of "1"
// counts as accepted; anything else returns false and leaves m_settings untouched. On acceptance
// the backend, server, user and password are taken over and written. A failed write only shows a
// message: the new settings still hold for this session.
bool TFormFirmaSec::InputDatabaseParams()
{
    TDonPara result;
    Backend backend = m_settings.Surucu;
    SunucuAyarlariSor(1, m_settings.DbKullaniciAdi, {}, m_settings, result, &backend);
    if (result.KodStr != QLatin1String("1"))
        return false;
    m_settings.Surucu = backend;
    m_settings.SunucuAdi = result.str1;
    m_settings.DbKullaniciAdi = result.IlkStr;
    m_settings.DbSifre = result.SonStr;
    const ServerSettingsWritten written = WriteServerSettings(m_settings);
    if (!written.file)
        ShowError(SettingsFileNotWrittenText());
    else if (!written.password)
        ShowWarning(QStringLiteral("Veritabanı şifresi saklanamadı: bir sonraki açılışta yeniden sorulacak."));
    return true;
}

bool TFormFirmaSec::FormShow()
{
    ReadConnectionSettings(m_settings);
    // An empty server name means nothing was set up yet, so the settings are asked for before any
    // connection is tried. A cancel ends the program at once.
    if (m_settings.SunucuAdi.isEmpty() && !InputDatabaseParams()) {
        ShowInfo(AyarlarGirilmediMetni());
        m_terminated = true;
        return false;
    }

    // At most two attempts. A failed open or migration shows the error, asks for the settings
    // again and retries with them. A second failure, or a cancel, ends the program. Example: a
    // mistyped server gives an error and the settings dialog, and a corrected server then opens on
    // attempt 2.
    for (int attempt = 1;; ++attempt) {
        // Rebuilt on each pass because InputDatabaseParams may have changed m_settings after a
        // failure.
        m_lists.FirmalarDbParams = MakeDbParams(m_settings, FirmalarVeritabani);
        try {
            // Drops any connection left under this name, so each attempt opens with the current
            // parameters.
            Db::close(m_connectionName);
            Db catalogue = Db::open(ProfileFromParams(m_lists.FirmalarDbParams), m_connectionName);
            // A DbError thrown by the migrations is handled exactly like a failed open.
            ApplyMigrations(catalogue, DatabaseKind::Catalogue);
            break;
        } catch (const DbError& e) {
            // The connection from the failed attempt is closed before the user is asked again.
            Db::close(m_connectionName);
            ShowError(QStringLiteral("Sunucu Bağlantı Hatası :") + e.text());
            if (attempt >= 2) {
                m_terminated = true;
                return false;
            }
            if (!InputDatabaseParams()) {
                ShowInfo(AyarlarGirilmediMetni());
                m_terminated = true;
                return false;
            }
        }
    }

    try {
        // A query failure while listing companies also ends the program, after showing its text.
        fillCompanies(false);
    } catch (const DbError& e) {
        ShowError(QStringLiteral("Hata :") + e.text());
        m_terminated = true;
        return false;
    }
    return true;
}

// Refills the company combo, including hidden rows when includeHidden is set, then reselects the
// remembered company and year. An empty catalogue disables Tamam, shows the explanatory label and
// clears the years, so no stale year can be accepted.
void TFormFirmaSec::fillCompanies(bool includeHidden)
{
    const QStringList names = TFirmaKatalog(Db::attach(m_connectionName)).companies(includeHidden);
    {
        // The blocker keeps clear and addItems from firing CompanyChanged for every passing index;
        // the years are loaded once, further down.
        const QSignalBlocker block(DBLookupComboBF);
        DBLookupComboBF->clear();
        DBLookupComboBF->addItems(names);
    }
    BtnTamam->setEnabled(!names.isEmpty());
    LblBosListe->setVisible(names.isEmpty());
    if (names.isEmpty()) {
        DBLookupComboBY->clear();
        m_years.clear();
        return;
    }
    // A remembered name missing from the list gives index -1, so the first company is selected
    // instead.
    const QString company = RememberedCompany();
    const int at = names.indexOf(company);
    {
        const QSignalBlocker block(DBLookupComboBF);
        DBLookupComboBF->setCurrentIndex(at >= 0 ? at : 0);
    }
    // Loads the years for the selected company and leaves the latest one selected.
    CompanyChanged();
    const QString year = RememberedYear();
    // Selects the remembered year if this company has it; otherwise the latest year set by
    // CompanyChanged stays selected.
    for (int i = 0; i < m_years.size(); ++i)
        if (m_years.at(i).YILI == year)
            DBLookupComboBY->setCurrentIndex(i);
}

// Reloads m_years for the current company name; an invalid catalogue connection gives no years.
// m_years and the year combo stay index-aligned, which BtnTamamClick relies on.
void TFormFirmaSec::CompanyChanged()
{
    const Db catalogue = Db::attach(m_connectionName);
    m_years = catalogue.isValid() ? TFirmaKatalog(catalogue).years(DBLookupComboBF->currentText())
                                  : QList<TFirmaYili>();
    DBLookupComboBY->clear();
    for (const TFirmaYili& row : std::as_const(m_years))
        DBLookupComboBY->addItem(row.YILI);
    // A company opens on its latest year.
    DBLookupComboBY->setCurrentIndex(int(m_years.size()) - 1);
}

void TFormFirmaSec::ShowHiddenCompanies()
{
    fillCompanies(true);
}

// An index outside m_years (no year selected) does nothing.
void TFormFirmaSec::BtnTamamClick()
{
    const int i = DBLookupComboBY->currentIndex();
    if (i < 0 || i >= m_years.size())
        return;
    switch (ApplyCompanyChoice(m_years.at(i), m_settings, m_ctx, m_lists)) {
    // The dialog stays open so another year can be picked.
    case FirmaSecimSonucu::YearNotNumber:
        ShowError(QStringLiteral("'%1' geçerli bir yıl değil.").arg(m_years.at(i).YILI));
        return;
    // ApplyCompanyChoice has already filled most of the context and stored the choice, but the
    // dialog is rejected.
    case FirmaSecimSonucu::NoDatabase:
        Messages().show(MsgIcon::None, QStringLiteral(" Database Adı Tanımlanmamış."), MsgOk, MsgOk, {});
        reject();
        return;
    case FirmaSecimSonucu::Ok:
        accept();
        return;
    }
}

} // namespace tornaly
