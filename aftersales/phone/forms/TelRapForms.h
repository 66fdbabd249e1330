#pragma once
#include "aftersales/phone/TelRap.h"
#include "context/SessionContext.h"
#include "controls/KartDiyalogu.h"
#include "workshop/vehicles/Registration.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class QChartView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::aftersales {

// "TELEFON ŞİKAYET RAPORU KAYIT": one complaint phone report. A typed change
// is asked about on every way out.
class TFormTelRap : public KartDiyalogu {
    Q_OBJECT
public:
    TFormTelRap(SessionContext& ctx, double sno, QWidget* parent = nullptr);
    const QVariantMap& rapor() const { return m_r; }
    QLineEdit* alan(const QString& kolon) const { return m_alanlar.value(kolon); }
    QCheckBox* bayrak(const QString& kolon) const { return m_bayraklar.value(kolon); }
    QComboBox* CbModel = nullptr;
    QComboBox* CbPersonel = nullptr;
    QDateTimeEdit* DtAraTrh = nullptr;
    QDateEdit* DtKapTrh = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnSaklaClick();
    void PlakaReturn();

private:
    void oku();
    SessionContext& m_ctx;
    QVariantMap m_r;
    QHash<QString, QLineEdit*> m_alanlar;
    QHash<QString, QCheckBox*> m_bayraklar;
};

// "TELEFON RAPORLARI": lists, filters, adds, changes and deletes the reports.
class TFormTelrpBr : public QDialog {
    Q_OBJECT
public:
    TFormTelrpBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    int rowCount() const;
    double currentSno() const;
    QString current(const QString& kolon) const;
    QLineEdit* EdAdSoyad = nullptr;
    QDateEdit* DtAraBas = nullptr;
    QDateEdit* DtAraSon = nullptr;
    QDateEdit* DtKapBas = nullptr;
    QDateEdit* DtKapSon = nullptr;
    QCheckBox* ChkAcildi = nullptr;
    QCheckBox* ChkKapandi = nullptr;
    QComboBox* CbSiralama = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QTableView* Grid = nullptr;
    QLabel* LblSayi = nullptr;
    // Quick search: Enter finds the first listed row that begins with the text
    // (the day for the date); arrow keys move the row.
    QLineEdit* EdAraAd = nullptr;
    QLineEdit* EdAraIe = nullptr;
    QLineEdit* EdAraPlaka = nullptr;
    QDateEdit* DtAraTarih = nullptr;

public slots:
    void BtnFiltreleClick();
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();
    // The row a quick-search field finds; false when none matches.
    bool hizliAra(QWidget* alan);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The arrow keys in "Aranan &Tarih" move the row, not the day.
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Coming back to the front reads the list again (kept on its row).
    bool event(QEvent* e) override;

private:
    void ac(double gidilecek = -1);
    // Moves the list's current row one up or down; false when the list is empty.
    bool satirKaydir(int yon);
    SessionContext& m_ctx;
    const int m_mode;
    TelRapSorgu m_sorgu;
    BoundQueryModel* m_model = nullptr;
};

// The five complaint charts over a date range.
class TFormSikayetGrafik : public QDialog {
    Q_OBJECT
public:
    enum Tur { Dagilim, Urun, Oran, ModelYili, Model };
    TFormSikayetGrafik(SessionContext& ctx, Tur tur, QWidget* parent = nullptr);
    QDateEdit* DtBas = nullptr;
    QDateEdit* DtSon = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QChartView* Grafik = nullptr;
    // What the chart shows: a label and one or two values per bar or slice.
    QList<MemnunSikayetci> degerler() const { return m_degerler; }

public slots:
    void BtnDegistirClick();

private:
    SessionContext& m_ctx;
    Tur m_tur;
    QList<MemnunSikayetci> m_degerler;
};

// The five complaint charts, each under its own name.
class TFormDigSikayetDag : public TFormSikayetGrafik {
public:
    explicit TFormDigSikayetDag(SessionContext& ctx, QWidget* parent = nullptr) : TFormSikayetGrafik(ctx, Dagilim, parent) {}
};
class TFormIsUrun : public TFormSikayetGrafik {
public:
    explicit TFormIsUrun(SessionContext& ctx, QWidget* parent = nullptr) : TFormSikayetGrafik(ctx, Urun, parent) {}
};
class TFormIsDagSikayet : public TFormSikayetGrafik {
public:
    explicit TFormIsDagSikayet(SessionContext& ctx, QWidget* parent = nullptr) : TFormSikayetGrafik(ctx, Oran, parent) {}
};
class TFormIsMYil : public TFormSikayetGrafik {
public:
    explicit TFormIsMYil(SessionContext& ctx, QWidget* parent = nullptr) : TFormSikayetGrafik(ctx, ModelYili, parent) {}
};
class TFormIsModel : public TFormSikayetGrafik {
public:
    explicit TFormIsModel(SessionContext& ctx, QWidget* parent = nullptr) : TFormSikayetGrafik(ctx, Model, parent) {}
};

double EditTelRap(SessionContext& ctx, double sno, QWidget* parent = nullptr);
void TelRapSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);
// The list as a picker: mode 1 picks, mode 2 only picks (no new or changed
// reports), mode 5 only searches. A pick writes the report's work order and
// plate with an empty customer code into the record; a cancel empties its
// work order.
void TelRapSec(SessionContext& ctx, int mode, workshop::TypeIsEmri& rec, QWidget* parent = nullptr);
void SikayetGrafikGoster(SessionContext& ctx, TFormSikayetGrafik::Tur tur, QWidget* parent = nullptr);

// "Servis Telefon Raporu": one follow-up survey; for a call-list row its
// outcome goes back to that row in the same save.
class TFormSerTelRapVarnek : public QDialog {
    Q_OBJECT
public:
    TFormSerTelRapVarnek(SessionContext& ctx, int rapNo, QWidget* parent = nullptr);
    void setArama(const QVariant& aramaId) { m_aramaId = aramaId; }
    QVariantMap& rapor() { return m_r; }
    void goster();
    int secrapno() const { return m_secrapno; }
    QComboBox* soru(const QString& kolon) const { return m_sorular.value(kolon); }
    QComboBox* CbSonuc = nullptr;
    QLineEdit* EdAciklama = nullptr;
    QLabel* LblBilgi = nullptr;
    QPushButton* BtnSec1 = nullptr;
    QPushButton* BtnSec2 = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnSec = nullptr;      // "&Sec": another report through the search
    QPushButton* BtnIsEmri = nullptr;   // "İş Emrini Göster"
    QPushButton* BtnCari = nullptr;     // "Cari Kartı Göster"
    // The record navigator: first, prior, next and last of the stored
    // reports in report-number order, and edit.
    QPushButton* BtnIlk = nullptr;
    QPushButton* BtnOnceki = nullptr;
    QPushButton* BtnSonraki = nullptr;
    QPushButton* BtnSon = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    // A stored report is shown browsing; editing starts with the navigator's
    // edit (or a changed answer) and ends with "Sakla" or "Vazgeç".
    bool duzenleniyor() const { return m_degisti || (!m_yok && m_r.value(QStringLiteral("RAP_NO")).toInt() <= 0); }

public slots:
    void BtnSaklaClick();
    void BtnSec2Click();
    void BtnSecClick();
    void isEmriSec(const QString& isEmriNo);
    // Moves the card to a stored report; false (and a beep) when there is none.
    bool raporaGit(int rapNo);

    // Closing while a change is pending is refused.
    void reject() override;

private:
    void oku();
    void degisti(bool d);
    SessionContext& m_ctx;
    QVariantMap m_r;
    QVariant m_aramaId;
    QHash<QString, QComboBox*> m_sorular;
    int m_secrapno = -1;
    bool m_degisti = false;
    bool m_yok = false; // opened for a report number that cannot be found: on no report
};

// "SERVİS TELEFON RAPORLARI ARAMA": finds the follow-up surveys by work
// order, customer, plate or call date; adds, changes and deletes them; in the
// pick modes (1, and 2 without new and change) "&Seç" hands one back.
class TFormSerTelRapBr : public QDialog {
    Q_OBJECT
public:
    TFormSerTelRapBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    int rowCount() const;
    QVariantMap current() const;
    int currentRapNo() const;
    QLineEdit* EdIsEmri = nullptr;
    QLineEdit* EdCari = nullptr;
    QLineEdit* EdPlaka = nullptr;
    QDateEdit* DtBas = nullptr;
    QDateEdit* DtSon = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QTableView* Grid = nullptr;
    QLabel* LblSayi = nullptr;

public slots:
    // A search of one kind, as Enter in its field runs it.
    void ara(aftersales::SerTelRapFiltre::Tur tur);
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();
    void BtnSecClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ac(int gidilecek = -1);
    void gridSecildi();
    SessionContext& m_ctx;
    int m_mode;
    TelRapSorgu m_sorgu;
    BoundQueryModel* m_model = nullptr;
    bool m_aradi = false; // the last key was the Enter that searched
};

// Picks a follow-up survey: its work order, customer, plate, chassis and
// number into `rec`; `rec.RapNo` is -1 when nothing was picked.
void SelectSerTelRap(SessionContext& ctx, int mode, workshop::TypeIsEmri& rec, QWidget* parent = nullptr);

// Opens the survey of a report (0: a new one, filled from the work order,
// customer and chassis given); returns the saved report's number, -1 when none.
int EditSerTelRap(SessionContext& ctx, int rapNo, int anketId, const QString& vin, const QString& cariKod,
                  const QDate& refTarih, const QString& isEmriNo, const QVariant& aramaId, QWidget* parent = nullptr);

} // namespace tornaly::aftersales
