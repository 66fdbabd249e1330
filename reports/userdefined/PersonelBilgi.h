#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <QWidget>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::reports {

// The marital state as the personnel print shows it: "E" married, "B"
// single, "D" widowed; other letters print as stored.
QString MedeniDurumYazisi(const QString& harf);

// "PERSONEL BİLGİLERİ": every personnel card, in the personnel list's order.
report::Report PersonelBilgiRaporu(const Db& db);

// The form the menu previews the personnel print through.
class TFormPersonelBilgi : public QWidget {
    Q_OBJECT
public:
    explicit TFormPersonelBilgi(SessionContext& ctx, QWidget* parent = nullptr);
    report::Report QuickRep1() const;
    void onizle();

private:
    SessionContext& m_ctx;
};

// The menu's "Personel Bilgileri": the form made once per run, then its preview.
TFormPersonelBilgi* PersonelBilgiGoster(SessionContext& ctx, QWidget* owner);

} // namespace tornaly::reports
