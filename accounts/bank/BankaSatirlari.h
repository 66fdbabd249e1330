#pragma once
#include "accounts/bank/Banka.h"
#include "browse/SatirDuzenleyici.h"

namespace tornaly::accounts {

// The banks as the bank list's grid edits them: the code only while the
// bank is new, the name and the branch always; saved and deleted through
// the bank's own services.
class BankaSatirDuzenleyici : public SatirDuzenleyici {
public:
    explicit BankaSatirDuzenleyici(const Db& db) : m_db(db) {}
    QString anahtarAlani() const override { return QStringLiteral("BANKA_KOD"); }
    bool duzenlenebilir(const QString& alan, bool yeni) const override;
    std::optional<QVariantMap> oku(const QVariant& anahtar) const override;
    QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) override;
    void sil(const QVariantMap& okunan) override;

private:
    Db m_db;
};

// The accounts of one bank as the account grid edits them: the number, the
// type and the currency only while the account is new; the name, the IBAN
// and the commission always. A new account starts on the bank with the
// local currency.
class BankaHesabiSatirDuzenleyici : public SatirDuzenleyici {
public:
    BankaHesabiSatirDuzenleyici(const SessionContext& ctx, const Db& db) : m_ctx(ctx), m_db(db) {}
    // The bank whose accounts are edited.
    void setBanka(const QString& bankaKod) { m_banka = bankaKod; }
    QString banka() const { return m_banka; }
    QString anahtarAlani() const override { return QStringLiteral("HESAP_NO"); }
    bool duzenlenebilir(const QString& alan, bool yeni) const override;
    QVariantMap yeniKayit() const override;
    std::optional<QVariantMap> oku(const QVariant& anahtar) const override;
    QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) override;
    void sil(const QVariantMap& okunan) override;

private:
    const SessionContext& m_ctx;
    Db m_db;
    QString m_banka;
};

} // namespace tornaly::accounts
