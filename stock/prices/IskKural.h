#pragma once
#include "controls/KartDiyalogu.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "sql/SqlHelpers.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tornaly::stock {

// One discount or special-price rule as GetIskonto reads it: who (account
// or account group), what (part or part discount group), how paid, and the
// rates or prices. Empty texts and a part number of 0 mean "any".
struct IskKurali {
    int KURAL_NO = 0; // 0: a new rule
    QString CARI, CGRUP;
    double STOK_NO = 0;
    QString STOK_ISKGRUP, ODE_KOD;
    double ORAN = 0, ORAN1 = 0, ORAN2 = 0, ORAN3 = 0;
    QString FIYAT_TUR = QStringLiteral("S");
    QString ISLEM = QStringLiteral("-");
    QVariant FIYAT_TL, FIYAT_DOVIZ;
    QString DOVIZ_KOD;
};

IskKurali IskKuraliOku(const Db& db, int kuralNo);
// Checks and saves a rule in one transaction; returns its number. Refuses a
// rule that names nobody and nothing, a code no card has, and a second rule
// for the same account, group, part, part group and payment kind.
int IskKuraliSakla(const Db& db, const IskKurali& k);
void IskKuraliSil(const Db& db, int kuralNo);

// The account picker of the accounts area for the rule card; the accounts
// library installs it. The chosen account code, empty when none.
using CariSeciciFn = std::function<QString(SessionContext&, QWidget* owner)>;
void SetKuralCariSecici(CariSeciciFn secici);

// "İskonto Kuralları": the rules with their account, part and rates.
class TFormIskKuralBr : public QDialog {
    Q_OBJECT
public:
    TFormIskKuralBr(SessionContext& ctx, QWidget* parent = nullptr);

    QTableView* Grid = nullptr;
    BoundQueryModel* Liste = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnKapat = nullptr;

    void ac();
    int gecerli() const;
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();

private:
    SessionContext& m_ctx;
};

// "İskonto Kuralı": one rule.
class TFormIskKuralSakla : public KartDiyalogu {
    Q_OBJECT
public:
    TFormIskKuralSakla(SessionContext& ctx, int kuralNo, QWidget* parent = nullptr);

    QLineEdit* EditCari = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QComboBox* CmbCGrup = nullptr;
    QLineEdit* EditStokKod = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QComboBox* CmbStokIskGrup = nullptr;
    QComboBox* CmbOdeKod = nullptr;
    QDoubleSpinBox* EditOran[4] = {};
    QComboBox* CmbFiyatTur = nullptr;
    QComboBox* CmbIslem = nullptr;
    QLineEdit* EditFiyatTl = nullptr;
    QLineEdit* EditFiyatDoviz = nullptr;
    QComboBox* CmbDoviz = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    int saklanan = 0;

    void BtnSaklaClick();

private:
    QComboBox* kodKutusu(const char* ad, const QString& sql);
    SessionContext& m_ctx;
    int m_no;
};

void IskKuralListesi(SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::stock
