#pragma once
#include "controls/KartDiyalogu.h"
#include "parameters/Parametreler.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tornaly {

struct SessionContext;

// "ŞİRKET BİLGİLERİ": the company record and its logo.
class TEczBilgiForm : public KartDiyalogu {
    Q_OBJECT
public:
    explicit TEczBilgiForm(SessionContext& ctx, QWidget* parent = nullptr);

    QLineEdit* alan(const QString& kolon) const { return m_alanlar.value(kolon); }
    QCheckBox* DBCheckBoxACE = nullptr;  // "SENKRONİZASYON YAP"
    QMenu* PopupACE = nullptr;           // its pop-up menu: "sync", "non sync"
    QLabel* DBImage1 = nullptr;
    QPushButton* BtnYukle = nullptr;
    QPushButton* BtnTemizle = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnYukleClick();
    void BtnTemizleClick();
    void BtnSaklaClick();
    void BtnVazgecClick();
    void syncClick();
    void nonSyncClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void logoGoster(const QByteArray& resim);
    SessionContext& m_ctx;
    Db m_db;
    QHash<QString, QLineEdit*> m_alanlar;
    // The texts as loaded: a field left as it was is not written back, so a
    // null stays null and a stored text longer than its field is not cut.
    QHash<QString, QString> m_yuklenen;
    bool m_kayitVar = false;
    std::optional<QByteArray> m_logo; // pending change of the logo
};

} // namespace tornaly
