#pragma once
#include <optional>
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/forms/VehicleListBase.h"
#include "workshop/workorders/WorkOrders.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QRadioButton;
class QToolButton;

#include <QStyledItemDelegate>

namespace tornaly::workshop {

// Rows drawn in the colour a column's code gives them (none: the usual one):
// damage work orders red and warranty ones green, fixed types grey.
class SatirRengi : public QStyledItemDelegate {
public:
    SatirRengi(const QString& kolon, std::function<QColor(const QString&)> renk, QObject* parent)
        : QStyledItemDelegate(parent), m_kolon(kolon), m_renk(std::move(renk))
    {
    }
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

private:
    QString m_kolon;
    std::function<QColor(const QString&)> m_renk;
};

// "İŞ EMİRLERİ": finds, filters, opens, creates and deletes work orders, and
// hands a chosen one to the form that asked.
class TFormIEBr : public VehicleListBase {
    Q_OBJECT
public:
    TFormIEBr(SessionContext& ctx, int mode, const QString& tipFiltre, QWidget* parent = nullptr);

    QLineEdit* EdAraNo = nullptr;
    QLineEdit* EdAraCari = nullptr;
    QLineEdit* EdAraPlaka = nullptr;
    QDateEdit* DtAraGiris = nullptr;
    QLineEdit* EdFiltCari = nullptr;
    QLineEdit* EdFiltYil = nullptr;
    QLineEdit* EdFiltPlaka = nullptr;
    QComboBox* CbDurum = nullptr;
    QToolButton* CbTip = nullptr;     // multiple choice over the work-order types
    QComboBox* CbFatura = nullptr;
    QComboBox* CbPlan = nullptr;
    QComboBox* CbSira = nullptr;
    QCheckBox* Chk15Gun = nullptr;
    QCheckBox* ChkBackOrder = nullptr;
    QComboBox* CbAtolye = nullptr;    // workshop letter (ATOLYE)
    QComboBox* CbAracDurum = nullptr; // the vehicle's state letter (DURUM)
    QDateEdit* DtGirisBas = nullptr;
    QDateEdit* DtGirisSon = nullptr;
    QDateEdit* DtCikisBas = nullptr;
    QDateEdit* DtCikisSon = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltKaldir = nullptr;
    QPushButton* BtnGecmis = nullptr;
    QPushButton* BtnAracPrcIsc = nullptr;
    QPushButton* BtnYedekParca = nullptr;
    QPushButton* BtnIEKapama = nullptr;
    QPushButton* BtnSipOneri = nullptr;
    QPushButton* BtnKayitGecmisi = nullptr;
    QPushButton* BtnIsPlan = nullptr;
    QAction* ActBarkodlaAra = nullptr;
    // "İş Emri Kalem/Fatura Edilen Kalem Adetleri"
    QGroupBox* PnlFatura = nullptr;
    QLabel* LblMusIs = nullptr;
    QLabel* LblMusFt = nullptr;
    QLabel* LblHsrIs = nullptr;
    QLabel* LblHsrFt = nullptr;
    QLabel* LblGrnIs = nullptr;
    QLabel* LblGrnFt = nullptr;

    TypeIsEmri secilen() const { return m_secilen; }
    IEBrFiltre filtre() const;
    void setFiltre(const IEBrFiltre& f);
    QStringList seciliTipler() const;
    void tipleriSec(const QStringList& tipler);

public slots:
    void BtnFiltreleClick();
    void BtnFiltKaldirClick();
    void BtnYeniClick() override;
    void BtnDuzenleClick() override;
    void BtnSilClick() override;
    void BtnSecClick() override;
    void BtnGecmisClick();
    void BtnAracPrcIscClick();
    void BtnYedekParcaClick();
    void BtnIEKapamaClick();
    void BtnSipOneriClick();
    void BtnKayitGecmisiClick();
    void BtnIsPlanClick();
    void BarkodlaAraClick();
    void DtAraGirisChange();

protected:
    QString keyColumn() const override { return QStringLiteral("IS_EMRI_NO"); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The filter box and text of the last filter Enter applied: Enter again
    // there, nothing typed since, picks the row found.
    QLineEdit* m_sonFiltKutu = nullptr;
    QString m_sonFiltMetin;
    void kurFiltreler();
    void kurKomutlar();
    void faturaPaneli();
    void tipYazisi();
    void cariSecIle(QLineEdit* alan);
    void satirGuncelle();
    void SiralamaDegisti();
    // Runs the list with the filters `f` and keeps them as the ones applied.
    void listele(const IEBrFiltre& f);
    // Reopens the list after a follow-on form and returns to the work order.
    void yenile();
    void yenileVeDon(const QString& isEmriNo);

    TypeIsEmri m_secilen;
    QString m_tipFiltre;
    std::optional<IEBrFiltre> m_uygulanan; // the filters of the list shown
    QHBoxLayout* m_filtreSatiri = nullptr; // the filters and the status panel
};

// A date edit whose lowest date shows blank and stands for "no date"; the
// work-order lists use it for the ends of their ranges.
QDateEdit* BosTarihEdit(QWidget* parent, const char* name);
QDate BosTarih(const QDateEdit* d);
void BosTarihSil(QDateEdit* d);
// Opens a listed work order in the shared card; a closed one asks first.
void IsEmriKartindaAc(SessionContext& ctx, const QVariantMap& row, QWidget* parent);

// The work-order list: mode 1 picks, 2 picks without new or change, 5 browses,
// 10 picks closed work orders for invoicing. An empty IsEmriNo on cancel.
TypeIsEmri IsemriSec(SessionContext& ctx, int mode, const QString& tipFiltre, QWidget* parent = nullptr);

// "Geçmiş İş Emirlerinde Kullanılan Parça ve İşçiliklerin Tümü": every work
// order, part and labour line of a chassis or plate.
class TFormIEGecmisPrcIsc : public QDialog {
    Q_OBJECT
public:
    TFormIEGecmisPrcIsc(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent = nullptr);
    BoundQueryModel* IsEmirleri = nullptr;
    BoundQueryModel* Parcalar = nullptr;
    BoundQueryModel* Iscilikler = nullptr;
    // Reads the three lists again for another chassis or plate.
    void yukle(const QString& sase, const QString& plaka);
private:
    Db m_db;
};
// Without a chassis: "Lütfen Şasesi Olan Bir Araç Seçin".
void ShowIEGecmisPrcIsc(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent = nullptr);
// The one shared window of the work-order list and the invoice-status monitor:
// made when none is open, else brought forward with the new chassis' lists.
void ShowIEGecmisPrcIscPaylasilan(SessionContext& ctx, const QString& sase, const QString& plaka,
                                  QWidget* parent = nullptr);

// "YEDEK PARÇA SİPARİŞ ÖNERİLERİ" of a work order; a warning when it has none.
void SipOneriGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

// "İşemri Tipleri": the types, with the names of C and D editable.
class TFormIsemriTipBr : public VehicleListBase {
    Q_OBJECT
public:
    TFormIsemriTipBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    void tablo();
public slots:
    void BtnDuzenleClick() override;
protected:
    QString keyColumn() const override { return QStringLiteral("ISEMRI_TIP"); }
};
QString IsemriTipSec(SessionContext& ctx, const QString& baslangic, int mode, QWidget* parent = nullptr);

// "Geçmiş İş Emirleri": the past work orders of a chassis or plate.
class TFormIEGecmis : public VehicleListBase {
    Q_OBJECT
public:
    TFormIEGecmis(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent = nullptr);
    // The chosen work order's parts and labour lines.
    BoundQueryModel* Parcalar = nullptr;
    BoundQueryModel* Iscilikler = nullptr;
    QTableView* GridParca = nullptr;
    QTableView* GridIscilik = nullptr;
    // Lists the work orders of another chassis or plate.
    void yukle(const QString& sase, const QString& plaka);
public slots:
    void BtnSecClick() override;
protected:
    QString keyColumn() const override { return QStringLiteral("IS_EMRI_NO"); }
private:
    void satirlariGoster();
};
void ShowIEGecmis(SessionContext& ctx, const QString& sase, const QString& plaka, bool secilebilir,
                  QWidget* parent = nullptr);
// The one shared past-work-orders window of the work-order list, the
// invoice-status monitor and the parts counter, "&Seç" enabled where the
// caller takes a choice (`secilebilir`).
void ShowIEGecmisPaylasilan(SessionContext& ctx, const QString& sase, QWidget* parent = nullptr,
                            bool secilebilir = true);

// "Yedek Parça Garanti Kontrolü": the same parts fitted again within the period.
class TFormYPGarKontrol : public VehicleListBase {
    Q_OBJECT
public:
    TFormYPGarKontrol(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);
    QRadioButton* Rb12 = nullptr;
    QRadioButton* Rb24 = nullptr;
    QRadioButton* RbDiger = nullptr;
    QSpinBox* SpAy = nullptr;
public slots:
    void BtnSorgulaClick();
protected:
    QString keyColumn() const override { return QStringLiteral("IS_EMRI_NO"); }
private:
    QString m_isEmriNo;
};
void YPGarKontrolGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

// "Kayıt Silinsin mi?" as the list asks it before a delete: Yes, No and
// Cancel, No by default; only Yes deletes.
Soru IsEmriSilSorusu();

} // namespace tornaly::workshop
