#pragma once
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantMap>

namespace tornaly::workshop {

// An instruction of the customer (RANDET).
struct RandevuTalimati {
    int SIRA_NO = 0;
    QString TALIMAT, PER_KOD;
    double SURE = 0;
};

// A work-plan line of an appointment (RANPLAN). SURE_SA is a duration kept
// as a time of day.
struct RandevuPlanSatiri {
    int SIRA_NO = 0;
    QDateTime BAS_TRH, BIT_TRH;
    QTime SURE_SA{1, 0};
    QString ATELYE = QStringLiteral("M"), STALL, PER_KOD, ACIKLAMA, DURUM = QStringLiteral("Y");
};

struct Randevu {
    QVariantMap row; // RANMAST
    bool yeni = true;
    QList<RandevuTalimati> talimatlar;
    QList<RandevuPlanSatiri> plan;
    QString cariGrup; // the owner's account group, for the package list
    double ranNo() const { return row.value(QStringLiteral("RAN_NO")).toDouble(); }
};

// Values that hold only a time (RAN_SAAT, SURE_SA) are stored on the day the
// date scale counts from, 30 December 1899, on both backends.
QDateTime SaatDegeri(const QTime& t);
QTime SaatKismi(const QVariant& stored);

// A new appointment: its number is taken from NEWRAND at once (and stays
// used when the appointment is dropped), recorded now, not arrived.
Randevu RandevuYeni(const Db& db);
Randevu RandevuAc(const Db& db, double ranNo);
// The day's sequence number for a new appointment: the day's count plus one.
int RandevuSiraNo(const Db& db, const QDate& gun);
// Adds an instruction numbered after the last one.
RandevuTalimati& TalimatEkle(Randevu& r);
// Adds a plan line starting at the appointment's date and time, for an hour.
// Refused without a date or a time.
RandevuPlanSatiri& PlanSatiriEkle(Randevu& r);
// Checks the chassis and plate, sums the instructions' durations into
// TOPLAM_SURE and writes the head and its lines in one transaction. A clash
// of a plan line with another appointment's plan on a stall or person is
// refused; any other failure of the write gives the save error.
void RandevuKaydet(const Db& db, Randevu& r);
// Deletes the appointment with its instructions and plan in one transaction.
void RandevuSil(const Db& db, double ranNo);

QString RandevuKayitHatasi();
QString RandevuIsEmriAcildi();
QString RandevuTarihSaatGiriniz();
QString RandevuStolCakismaMetni(const QString& stol, double digerRanNo);
// A plan line (numbered from 1) naming a stall that is not stored.
QString RandevuStolYokMetni(int satirNo, const QString& stol);
QString RandevuPersonelCakismaMetni(const QString& kisi, double digerRanNo);

// The person code a person cell stores from what the clerk picked or typed:
// none for an empty text; the text when it is a person's code; else the code
// of the person of that name (Turkish case folded; the first code where names
// repeat). `servis` takes the service personnel only (the plan's people).
// A text that names no person is refused naming the cell.
QString RandevuPersonelKodu(const Db& db, const QString& yazilan, bool servis);
QString RandevuPersonelYokMetni(const QString& yazilan);

// "İşemri Aç": refused once a work order was opened from the appointment.
void RandevuIsEmriKontrol(const Db& db, double ranNo);
// Marks the appointment arrived, inside the save of the work order it opened.
// Refused when it is marked already (another work order was opened for it);
// an appointment deleted meanwhile is left alone.
void RandevuGeldiYaz(const Db& db, double ranNo);

// The appointment list: by date range, or by a part of the customer's name
// or the plate (the date range then does not apply).
struct RandevuFiltre {
    QDate bas, bit;
    QString musteri, plaka;
};
QList<QVariantMap> RandevuListesi(const Db& db, const RandevuFiltre& f);

// Enter in the chassis (or plate) field: fills the customer, vehicle and
// telephone from the registration; refused with "Bu Araç Beyanda Kayıtlı
// değil" when no vehicle has the value.
void RandevuAracBul(const Db& db, Randevu& r, bool plakaAlani, const QString& deger);

// Whether the vehicle (by chassis or plate) has an appointment on the day.
bool RandevuVarMi(const Db& db, const QString& sase, const QString& plaka, const QDate& gun);

// The appointment plan lines of a day for the chart: by person (the whole
// day) or by stall (08:00-20:00); lines of deleted appointments do not show.
struct RandevuPlanIsi {
    QString kod;
    double ranNo = 0;
    QString plaka;
    QDateTime bas, bit;
};
QList<RandevuPlanIsi> RandevuPlanGunu(const Db& db, const QDate& gun, bool stolIcin);

} // namespace tornaly::workshop
