#pragma once
#include "report/TemplateStore.h"

#include <QDialog>

class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tornaly::report {

// The end-user report designer: the bands of a template, the items of the
// chosen band (text, field, expression, line, box, image, barcode, page
// number, date, total) with their places in millimetres, the data fields the
// holder offers, a preview over a sample document, and "Sakla", which checks
// every field name and stores the whole template with a version check.
class TRaporTasarim : public QDialog {
    Q_OBJECT
public:
    TRaporTasarim(const Db& db, const TemplateHolder& holder, QWidget* parent = nullptr);

    Report& report() { return m_report; }
    int version() const { return m_version; }
    // The bands as listed: "Detail", "Yedekparça", ...
    QStringList bandNames() const;
    void selectBand(int index);
    // Adds an item of a kind to the chosen band; returns its row in the table.
    int addItem(ElementKind kind, const QString& textOrField = {});

    QListWidget* ListBantlar = nullptr;
    QTableWidget* GridOgeler = nullptr;
    QListWidget* ListAlanlar = nullptr;
    QDoubleSpinBox* SEYukseklik = nullptr;
    QPushButton* BtnOnizleme = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnStandart = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnOnizlemeClick();
    void BtnSaklaClick();
    void BtnStandartClick();
    void BtnSilClick();

private:
    QList<Band*> bands();
    Band* currentBand();
    void fillBands();
    void fillItems();
    void cellChanged(int row, int column);
    void addImage();
    void save(bool overwrite);
    void load();

    Db m_db;
    TemplateHolder m_holder;
    PipelineSet m_data;
    Report m_report;
    int m_version = 0;
    bool m_filling = false;
};

// The designer on a holder by name, modally; refuses a name no module holds.
void RaporTasarla(const Db& db, const QString& holderName, QWidget* parent = nullptr);

} // namespace tornaly::report
