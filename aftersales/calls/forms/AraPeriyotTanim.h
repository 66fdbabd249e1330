#pragma once
#include "aftersales/calls/AramaPer.h"
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace tornaly::aftersales {

// "Müşteri Arama Periyotları Tanımlama": the call periods in a grid. Periods
// typed and not saved are asked about on Esc, "&Kapat" and the close box.
class TFormAraPeriyotTanim : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    explicit TFormAraPeriyotTanim(SessionContext& ctx, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BtnEkle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnKapat = nullptr;

    // The rows as the grid holds them.
    QList<AramaPeriyot> satirlar() const;
    // Sets one cell as a user would: column 0 and 1 take the pick-list text.
    void setCell(int row, int column, const QString& text);
    // Something typed, added or deleted that is not saved.
    bool degisti() const;

public slots:
    void BtnEkleClick();
    void BtnSilClick();
    bool BtnKaydetClick();
    void BtnIptalClick();

protected:
    bool kapanisSorusu() override;

private:
    // What the grid shows, row by row, to tell a change from what was read.
    QStringList gorunen() const;
    void ac();
    void satirEkle(const AramaPeriyot& p);
    SessionContext& m_ctx;
    QList<qint64> m_silinenler;
    QStringList m_okunan;
};

void AraPeriyotGoster(SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::aftersales
