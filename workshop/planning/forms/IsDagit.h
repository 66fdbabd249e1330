#pragma once
#include "context/SessionContext.h"
#include "workshop/planning/Planlama.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

class TDBDateTimeEdit;

// "Atölye İş Planlama": the jobs of one work order on stalls and people.
// Line changes stay on the form until "Sakla F2" writes them together.
class TFormIsDagit : public QDialog {
    Q_OBJECT
public:
    TFormIsDagit(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

    enum Kolon { KAtolye, KIs, KStol, KSure, KPersonel, KBas, KBit, KolonSayisi };

    IsPlani Plan;
    QString Sonuc; // the work order when closed with "Sakla F2"

    QLineEdit* EdIsEmriNo = nullptr;
    TDBDateTimeEdit* EdIEBasTrh = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnSatirEkle = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnStolSec = nullptr;
    QPushButton* BtnPersonelSec = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

    // The cell editors the grid's keys lead to (tests call them directly).
    void atolyeTusu(int satir, const QString& tus);
    void tarihHucresiAc(int satir, int kolon);

public slots:
    void BtnSatirEkleClick();
    void BtnSatirSilClick();
    void BtnStolSecClick();
    void BtnPersonelSecClick();
    void BtnYazdirClick();
    void BtnSaklaClick();
    void BtnVazgecClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* kurBilgiler();
    QWidget* kurSatirlar();
    QLayout* kurDugmeler();
    void satirlariGoster();
    void satiriGoster(int satir);
    void hucreDegisti(int satir, int kolon);
    int secili() const;

    SessionContext& m_ctx;
    Db m_db;
    QHash<QString, QString> m_kisiAdlari;
    bool m_dolduruluyor = false;
};

// Opens the plan of a work order; returns the work order when the plan was
// saved with "Sakla F2", else an empty text. The mode changes nothing.
QString IsPlanGir(SessionContext& ctx, const QString& isEmriNo, int mode, QWidget* owner = nullptr);

} // namespace tornaly::workshop
