#pragma once
#include "controls/DegisiklikSorusu.h"
#include "report/TemplateStore.h"

class QComboBox;
class QDoubleSpinBox;
class QLayout;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QUndoStack;

namespace tornaly::report {

class TCanliOnizleme;
class TSayfaTasarim;

// The end-user report designer. Two views of one template: "Sayfa", the drawn
// page (TSayfaTasarim) with a live preview over the holder's sample document
// beside it, and "Tablo", the bands of the template, the items of the chosen
// band (text, field, expression, line, box, image, barcode, page number,
// date, total) with their places in millimetres and the data fields the
// holder offers. Every change in either view is one step of the undo stack.
// "Önizleme" previews the whole sample document; "Sakla" checks every field
// name and stores the whole template with a version check. Leaving with
// changes not stored asks first.
class TRaporTasarim : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TRaporTasarim(const Db& db, const TemplateHolder& holder, QWidget* parent = nullptr);

    Report& report() { return m_report; }
    int version() const { return m_version; }
    // The bands as listed: "Detail", "Yedekparça", ...
    QStringList bandNames() const;
    void selectBand(int index);
    // Adds an item of a kind to the chosen band (where the drawn page was
    // last clicked in it) as one step; returns its row in the table.
    int addItem(ElementKind kind, const QString& textOrField = {}, const QImage& image = {});
    // Runs a change of the template as one step of the undo stack.
    void step(const QString& what, const std::function<void(Report&)>& change);
    QUndoStack& undoStack() { return *m_undo; }

    QTabWidget* SekmeGorunum = nullptr;
    TSayfaTasarim* SayfaTasarim = nullptr;
    TCanliOnizleme* CanliOnizleme = nullptr;
    QComboBox* CmbOgeTuru = nullptr;
    QPushButton* BtnOgeEkle = nullptr;
    QPushButton* BtnOgeSil = nullptr;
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

protected:
    bool kapanisSorusu() override;

private:
    friend class RaporAdimi;
    QWidget* kurSayfa();
    QWidget* kurTablo();
    void kurDugmeler(QLayout* lay);
    // Shows the template again in both views and the live preview after a step.
    void afterStep();
    QString master() const;
    QList<Band*> bands();
    Band* currentBand();
    void fillBands();
    void fillItems();
    void cellChanged(int row, int column);
    // The index in the current band of the element a row shows; -1 for none.
    int ogeSirasi(int row) const;
    void addImage();
    void save(bool overwrite);
    void load();

    Db m_db;
    TemplateHolder m_holder;
    PipelineSet m_data;
    Report m_report;
    int m_version = 0;
    bool m_filling = false;
    bool m_fromTable = false; // a step typed in the table does not refill the table under the typing
    QUndoStack* m_undo = nullptr;
};

// The designer on a holder by name, modally; refuses a name no module holds.
void RaporTasarla(const Db& db, const QString& holderName, QWidget* parent = nullptr);

} // namespace tornaly::report
