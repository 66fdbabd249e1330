#pragma once
#include "workshop/vehicles/forms/VehicleCardBase.h"

class QComboBox;
class QRadioButton;

namespace tornaly::workshop {

// "Model Segmenti Tip Kayıt": one segment of MODELKOD.
class TFormTypeSakla : public VehicleCardBase {
    Q_OBJECT
public:
    TFormTypeSakla(SessionContext& ctx, QWidget* parent = nullptr);
    QComboBox* CmbMarka = nullptr;
    // Shows the brand of the row read. In brand-dealer mode a segment of the
    // brand "VARNEK" is read only, and other segments cannot choose that brand.
    void markaGoster(const QVariantMap& row);

protected:
    bool save(QVariantMap& row) override;
    bool degismedenKapanir() const override { return true; }
    QString keyColumn() const override { return QStringLiteral("MODEL_KOD"); }
    bool collect(QVariantMap& row) override;
    // Delete in the brand drop-down clears the brand.
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "Araç Alım Vergilendirme Tarifeleri": one tariff of TAVERGI.
class TFormTAVSakla : public VehicleCardBase {
    Q_OBJECT
public:
    TFormTAVSakla(SessionContext& ctx, QWidget* parent = nullptr);

protected:
    bool save(QVariantMap& row) override;
    bool degismedenKapanir() const override { return true; }
    QString keyColumn() const override { return QStringLiteral("TARIFE_KOD"); }
};

// "Renk Kayıt": one colour of RENK.
class TFormRenkSakla : public VehicleCardBase {
    Q_OBJECT
public:
    TFormRenkSakla(SessionContext& ctx, QWidget* parent = nullptr);
    QRadioButton* RbDis = nullptr;
    QRadioButton* RbIc = nullptr;

protected:
    bool save(QVariantMap& row) override;
    bool degismedenKapanir() const override { return true; }
    QString keyColumn() const override { return QStringLiteral("ARC_RENK_KODU"); }
    bool collect(QVariantMap& row) override;
};

// The openers: the card on a code (or a new row); the saved code, empty on cancel.
QString ModelSegmentKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent = nullptr);
QString TAVKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent = nullptr);
QString RenkKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent = nullptr);

// The brands of the shared brand list, for drop-downs; without `haric` when given.
QStringList BrandCodes(const Db& db, const QString& haric = {});

} // namespace tornaly::workshop
