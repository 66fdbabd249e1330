#pragma once
#include "controls/KartDiyalogu.h"
#include "accounts/ui/SecimListesi.h"

#include <functional>

class QLineEdit;

namespace tornaly::accounts {

// "Cari Grup Tanımları": the account groups; only the names of groups that
// are not fixed can be changed.
class TFormCariGrupBr : public SecimListesi {
    Q_OBJECT
public:
    TFormCariGrupBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
public slots:
    void btnEditClick() override;
};

// "Cari Grup Kartı": the name of one group, its letter read only. The same
// card names a row of another list of codes (the work-order types) when it
// is given that list's save (`sakla`: the code and the new name; a refusal
// throws and keeps the card open).
class TFormCarigrupSakla : public KartDiyalogu {
    Q_OBJECT
public:
    using Sakla = std::function<void(const QString& kod, const QString& ad)>;
    TFormCarigrupSakla(SessionContext& ctx, const QString& kod, const QString& ad, QWidget* parent = nullptr,
                       Sakla sakla = {});

    QLineEdit* EditKod = nullptr;
    QLineEdit* EditAd = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnKaydetClick();

private:
    Db m_db;
    Sakla m_sakla;
};

// Mode 1 waits and returns the picked group letter (empty when none); other
// modes show the list without waiting and return empty at once.
QString CariGrupSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);
// Opens the group card on a group; true when the name was saved.
bool CariGrupKarti(SessionContext& ctx, const QString& kod, QWidget* parent = nullptr);

} // namespace tornaly::accounts
