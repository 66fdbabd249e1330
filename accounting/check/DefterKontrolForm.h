#pragma once
#include "accounting/check/DefterKontrol.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly {
struct SessionContext;
class TArkaIs;
} // namespace tornaly

namespace tornaly::accounting {

// "Defterlerin Tutarlılık Kontrolü": runs the books check on a connection of
// its own that may only read, off the window's thread, and lists what
// disagrees; the list can be exported. "İptal" stops it between comparisons.
class TFormDefterKontrol : public QDialog {
    Q_OBJECT
public:
    explicit TFormDefterKontrol(const SessionContext& ctx, QWidget* parent = nullptr);
    ~TFormDefterKontrol() override;

    QPushButton *BtnKontrol = nullptr, *BtnIptal = nullptr, *BtnExcel = nullptr, *BtnKapat = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LblAdim = nullptr;
    QLabel* LblSonuc = nullptr;
    QTableView* Grid = nullptr;

    // Waits for a started check and shows its outcome (tests; closing).
    void bekle();
    bool calisiyor() const;
    const QList<DefterBulgusu>& bulgular() const { return m_bulgular; }

public slots:
    void BtnKontrolClick();
    void BtnIptalClick();
    void BtnExcelClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Is;
    QWidget* kurUst();
    QWidget* kurAlt();
    void bitti();
    void durum(bool calisiyor);
    void listele();

    const SessionContext& m_ctx;
    std::shared_ptr<Is> m_is;
    TArkaIs* m_calisan = nullptr;
    QStandardItemModel* m_model = nullptr;
    QList<DefterBulgusu> m_bulgular;
};

void DefterKontroluAc(const SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::accounting
