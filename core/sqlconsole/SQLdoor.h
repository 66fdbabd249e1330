#pragma once
#include "controls/DegisiklikSorusu.h"
#include "sqlconsole/SqlKapisi.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly {

struct SessionContext;

// "SQL Kapısı": an administrator's statements on the company database.
class TFormSQL : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    // Throws DbError when the user is not an administrator.
    explicit TFormSQL(SessionContext& ctx, QWidget* parent = nullptr);
    ~TFormSQL() override;

    QPlainTextEdit* Memo1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSorguAc = nullptr;       // "Sorgu &Aç"
    QPushButton* BtnSorguCalistir = nullptr; // "S&orgu Çalıştır"
    QPushButton* BtnOnayla = nullptr;        // "İşlemi O&nayla"
    QPushButton* BtnGeriAl = nullptr;        // "İşlemi &Geri Al"
    QPushButton* BtnYukle = nullptr;         // "Sorgu &Yükle"
    QPushButton* BtnSakla = nullptr;         // "Sorgu &Sakla"
    QPushButton* BtnRaporSakla = nullptr;    // "&Raporu Sakla"
    QLabel* LblDurum = nullptr;
    TSqlKapisi& kapi() { return *m_kapi; }
    const TSqlKilidi& kilit() const { return m_kilit; }

public slots:
    void BtnSorguAcClick();
    void BtnSorguCalistirClick();
    void BtnOnaylaClick();
    void BtnGeriAlClick();
    void BtnYukleClick();
    void BtnSaklaClick();
    void BtnRaporSaklaClick();

protected:
    // Esc, "Kapat" and the close box alike roll an unconfirmed transaction
    // back and say so: a hidden console never keeps rows locked. The window's
    // place and size are kept for its next opening.
    bool kapanisSorusu() override;
    // The window sees every key before its controls: letters typed with Ctrl
    // held build the code that opens "S&orgu Çalıştır".
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void durumGoster(const QString& metin);
    void hemenBitir(const QString& soru);
    std::unique_ptr<TSqlKapisi> m_kapi;
    TSqlKilidi m_kilit;
    QStandardItemModel* m_model = nullptr;
};

} // namespace tornaly
