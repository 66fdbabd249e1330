#pragma once
#include "controls/KartDiyalogu.h"
#include "db/Database.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::invoicing {

// The fixed note of the A4 work-order form (PARAMET.ISMR_ACIKLAMA).
QString IsemriAciklamaOku(const Db& db);
void IsemriAciklamaYaz(const Db& db, const QString& note);

// "İşEmri Form Açıklama": the note in a memo, "&Kaydet" and "&Çıkış".
class TFrmIsemriAciklama : public KartDiyalogu {
    Q_OBJECT
public:
    explicit TFrmIsemriAciklama(SessionContext& ctx, QWidget* parent = nullptr);
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnCikis = nullptr;

public slots:
    void BtnKaydetClick();

private:
    SessionContext& m_ctx;
    bool m_degisti = false;
};

} // namespace tornaly::invoicing
