#pragma once
#include "reports/menu/ReportRegistry.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace tornaly {
class TDatM;
}

namespace tornaly::reports {

// A group of the report menu and the texts of its reports.
struct ReportMenuGroup {
    QString text;
    int image = 0;
    QStringList reports;
};
// The menu's tree, in its order: every text the menu dispatches has a node.
const QList<ReportMenuGroup>& ReportMenuTree();
// What a node without a report yet, or without its tables, answers.
QString RaporHazirDegilMesaji(const QString& text);
QString RaporTablolariYokMesaji(const QString& text);

// The text of the node that opens the SMS form (only for users with the right).
inline const QString SmsNodeText = QStringLiteral("Sms Modülü");

// The report menu: a tree of report groups; a double-click on a report
// opens it through the registry.
class TFormListe : public QDialog {
    Q_OBJECT
public:
    explicit TFormListe(SessionContext& ctx, QWidget* parent = nullptr);
    ~TFormListe() override;

    QTreeWidget* tvListe = nullptr;
    QPushButton* bbtnKapat = nullptr;
    // The "MARKA" value of the form's stored settings.
    QString Marka;
    // The report data module, created anew with each menu form.
    std::unique_ptr<TDatM> DatM;
    // Tool tips of the report nodes: which ones have no report yet.
    void refreshNodes();

public slots:
    void tvListeDblClick();
    void bbtnKapatClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    SessionContext& m_ctx;
    bool m_loaded = false; // the stored settings were read, so they are written back
};

// Runs the entry of a node text as a double-click does; false (after its
// message) when nothing ran.
bool RunReportEntry(SessionContext& ctx, QWidget* menu, const QString& text);

// The main window's "Liste Ve Raporlar": a new menu form, shown modeless.
TFormListe* ListeVeRaporlarGoster(SessionContext& ctx, QWidget* mainWindow);

} // namespace tornaly::reports
