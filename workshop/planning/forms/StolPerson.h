#pragma once
#include "context/SessionContext.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace tornaly::workshop {

class TGanttGrafik;

// "Stol ve Personel Dolu Boş Zamanları": the appointment plan of a day, by
// foremen and masters above and by stalls below.
class TFormStolPerson : public QDialog {
    Q_OBJECT
public:
    explicit TFormStolPerson(SessionContext& ctx, QWidget* parent = nullptr);
    QDateEdit* DtGun = nullptr;
    TGanttGrafik* GrafikPersonel = nullptr;
    TGanttGrafik* GrafikStol = nullptr;
    QPushButton* BtnKapat = nullptr;
    int Mod = 2;
    void ciz(const QDate& gun);

private:
    Db m_db;
};

// The attendance chart of a day: each workshop person's recorded intervals by kind.
class TFormPerCalisGrafik : public QDialog {
    Q_OBJECT
public:
    explicit TFormPerCalisGrafik(SessionContext& ctx, QWidget* parent = nullptr);
    QDateEdit* DtGun = nullptr;
    TGanttGrafik* Grafik = nullptr;
    void ciz(const QDate& gun);

private:
    Db m_db;
};

// The colour and legend of an attendance kind (I, C, M, any other).
QColor CalismaRengi(const QString& tipKod);
QString CalismaAciklamasi(const QString& tipKod);

void StolPersonGrafikGoster(SessionContext& ctx, int mode, const QDate& gun, QWidget* owner = nullptr);
void PerCalisGrafikGoster(SessionContext& ctx, QWidget* owner = nullptr);

} // namespace tornaly::workshop
